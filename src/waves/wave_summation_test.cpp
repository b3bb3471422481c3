#include "waves/wave_summation.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"

namespace orva::wave_summation_test {
namespace {

using I32 = std::int32_t;
using C = std::complex<float>;

constexpr I32 kOut = 6;
constexpr float kPi = 3.1415927f;
constexpr float kK = 0.041528f;  // T 10 s in 50 m

class WaveSummationTest : public test_support::FolderConsoleTest {
 protected:
  // One wind-sea frequency (T 10 s, k for 50 m) with `dirs` directions (going to), amplitudes a.
  std::vector<float> dir;
  std::vector<C> amp;
  std::array<float, 6> freq{0.1f, 2.0f * kPi / 10.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  std::array<float, 1> wk{kK};
  std::array<I32, 100> isys{};
  std::vector<float> el, va;
  std::vector<C> wel{std::vector<C>(8)}, wva{std::vector<C>(8)};

  void sea(const std::vector<float>& dirs, const std::vector<C>& a) {
    const std::size_t n = dirs.size();
    dir.assign(3 * n, 0.0f);
    for (std::size_t d = 0; d < n; ++d) {
      dir[d] = dirs[d];
      dir[n + d] = std::sin(dirs[d]);
      dir[2 * n + d] = std::cos(dirs[d]);
    }
    amp = a;
    View1{isys}(91) = 1;
  }
  I32 eval(float x, float y, float z, const std::vector<I32>& ichel, const std::vector<I32>& ichva,
           float depth = 50.0f) {
    el.assign(ichel.size(), -99.0f);
    va.assign(ichva.size(), -99.0f);
    I32 per_el = 0, tot_el = 0, per_va = 0, tot_va = 0;
    for (I32 c : ichel) (c == 0 ? tot_el : per_el) = 1;
    for (I32 c : ichva) (c / 10 == 0 ? tot_va : per_va) = 1;
    if (!ichva.empty() && ichva[0] > 10000) tot_va = 1;
    const I32 ndir = static_cast<I32>(amp.size());
    I32 ierr = 99;
    WTDEVA(depth, x, y, z, isys, {}, {}, wk, {}, 1, 1, 0, ndir, 0, dir, {}, amp, {}, freq,
           static_cast<I32>(ichel.size()), static_cast<I32>(ichva.size()), per_el, tot_el, per_va,
           tot_va, ichel, ichva, wel, wva, el, va, kOut, ierr);
    return ierr;
  }
};

TEST_F(WaveSummationTest, OneComponentFollowsLinearTheory) {
  sea({0.0f}, {C(1.0f, 0.0f)});
  ASSERT_EQ(eval(0, 0, 0, {0}, {1, 3, 4}), 0);
  EXPECT_FLOAT_EQ(el[0], 1.0f);
  EXPECT_NEAR(va[1], 0.0f, 1e-7f);  // w leads by a quarter period
  EXPECT_NEAR(va[2], 0.0f, 1e-7f);  // a_x too
  // At z -10 in 50 m: u = N w at the crest, w = O w a quarter period later (amplitude -i).
  ASSERT_EQ(eval(0, 0, -10, {}, {1}), 0);
  EXPECT_NEAR(va[0], 0.43661f, 2e-5f);
  sea({0.0f}, {C(0.0f, -1.0f)});
  ASSERT_EQ(eval(0, 0, -10, {}, {3}), 0);
  EXPECT_NEAR(va[0], 0.40621f, 2e-5f);
  // z 0.0005 is used as given; above 0.001 the point counts at the surface, with the depth
  // factors of z = 0 (as the FFT kinematics): u 0.64839, not w 0.62832.
  sea({0.0f}, {C(1.0f, 0.0f)});
  ASSERT_EQ(eval(0, 0, 0.0005f, {}, {1}), 0);
  const float u_half = va[0];
  ASSERT_EQ(eval(0, 0, 0.002f, {}, {1}), 0);
  const float u_above = va[0];
  EXPECT_NEAR(u_above, 0.64839f, 2e-5f);
  ASSERT_EQ(eval(0, 0, 0.0f, {}, {1}), 0);
  EXPECT_EQ(va[0], u_above);
  EXPECT_GT(u_half, u_above);  // half a millimetre above the surface, exponentially more
}

TEST_F(WaveSummationTest, DepthLimits) {
  sea({0.0f}, {C(1.0f, 0.0f)});
  ASSERT_EQ(eval(0, 0, -51.0f, {0}, {1, 3}), 0);  // 1.02 d: no kinematics, no error
  EXPECT_EQ(va, (std::vector<float>{0.0f, 0.0f}));
  EXPECT_FLOAT_EQ(el[0], 1.0f);
  EXPECT_EQ(eval(0, 0, -53.0f, {0}, {1}), -1);  // 1.06 d
  EXPECT_TRUE(shown("       Water depth       =   50.00    ")) << output();
  EXPECT_TRUE(shown("       Vertical position =  -53.00    "));
  EXPECT_TRUE(shown("WTDEVA"));
  clear_output();
  EXPECT_EQ(eval(0, 0, 0, {0}, {1}, 0.0f), -1);
  EXPECT_TRUE(shown(" must be > 0 ")) << output();
  clear_output();
  EXPECT_EQ(eval(0, 0, 0, {}, {}), 1);
  EXPECT_TRUE(shown("       *** WARNING ***: NCHEL =   0 NCHVA =   0")) << output();
  EXPECT_TRUE(shown("ie. no wave elevation or particle motion will be calculated"));
}

TEST_F(WaveSummationTest, CodesPickTotalsDirectionsAndTheStripOrder) {
  // Two directions, 0 and 90 degrees, amplitudes 1 and 0.5, at the origin at t 0.
  sea({0.0f, kPi / 2.0f}, {C(1.0f, 0.0f), C(0.5f, 0.0f)});
  ASSERT_EQ(eval(0, 0, -10, {0, 2, 5}, {3, 13, 23, 1, 11, 22, 9}), 0);
  EXPECT_FLOAT_EQ(el[0], 1.5f);
  EXPECT_FLOAT_EQ(el[1], 0.5f);
  EXPECT_EQ(el[2], 0.0f);  // a code that matches no direction
  EXPECT_NEAR(va[0], 0.0f, 1e-6f);
  EXPECT_NEAR(va[3], 0.43661f, 2e-5f);  // x velocity: direction 1 only
  EXPECT_NEAR(va[4], 0.43661f, 2e-5f);
  EXPECT_NEAR(va[5], 0.5f * 0.43661f, 2e-5f);  // y velocity of direction 2
  EXPECT_EQ(va[6], 0.0f);
  // Strip codes: the fixed order u, v, w, a_x, a_y, a_z and the total elevation.
  ASSERT_EQ(eval(0, 0, -10, {10007}, {10001, 10002, 10003, 10004, 10005, 10006}), 0);
  EXPECT_FLOAT_EQ(el[0], 1.5f);
  EXPECT_NEAR(va[0], 0.43661f, 2e-5f);
  EXPECT_NEAR(va[1], 0.5f * 0.43661f, 2e-5f);
  EXPECT_NEAR(va[5], -1.5f * 0.40621f * 0.62832f, 2e-5f);
}

TEST_F(WaveSummationTest, WorkTablesAreClearedAtEachCall) {
  sea({0.0f, kPi / 2.0f}, {C(1.0f, 0.0f), C(0.5f, 0.0f)});
  ASSERT_EQ(eval(0, 0, 0, {2}, {21}), 0);
  EXPECT_FLOAT_EQ(el[0], 0.5f);
  ASSERT_EQ(eval(0, 0, 0, {3}, {31}), 0);
  EXPECT_EQ(el[0], 0.0f);
  EXPECT_EQ(va[0], 0.0f);
}

TEST_F(WaveSummationTest, TheListTwinSumsTheSameWaves) {
  sea({0.3f, 2.0f}, {C(1.0f, 0.2f), C(0.5f, -0.4f)});
  ASSERT_EQ(eval(12.0f, -7.0f, -4.0f, {0}, {1, 2, 3, 4, 5, 6}), 0);
  const std::vector<float> el1 = el, va1 = va;
  const std::array<float, 2> w{freq[1], freq[1]}, k{kK, kK};
  const std::array<float, 2> kx{kK * std::cos(0.3f), kK * std::cos(2.0f)};
  const std::array<float, 2> ky{kK * std::sin(0.3f), kK * std::sin(2.0f)};
  const std::array<float, 6> dirt{0.3f, 2.0f, std::cos(0.3f), std::cos(2.0f), std::sin(0.3f),
                                  std::sin(2.0f)};
  const std::vector<I32> ichel{0}, ichva{1, 2, 3, 4, 5, 6};
  I32 ierr = 99;
  WVIEVA(50.0f, 12.0f, -7.0f, -4.0f, 2, w, amp, kx, ky, k, dirt, 1, 6, 0, 1, 0, 1, ichel, ichva,
         wel, wva, el, va, kOut, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_NEAR(el[0], el1[0], 1e-5f);
  for (std::size_t c = 0; c < 6; ++c) EXPECT_NEAR(va[c], va1[c], 1e-5f) << c;
}

}  // namespace
}  // namespace orva::wave_summation_test
