/*
 * Checks the Newman drift routines on seas whose answer is known in closed form or from a direct
 * double sum. The fixture owns the three series arrays that NEWMAN works in, so a test reads them
 * right after the call that filled them, before the next call overwrites them. The last test goes
 * one level up and runs WAVF2 and WAVDF on one regular wave with a constant coefficient table,
 * where both must give D A^2, then checks the warning and error returns with their printed text.
 */
#include "waves/newman_drift.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <random>
#include <vector>

#include "base/test_support.h"

namespace orva::newman_drift_test {
namespace {

using I32 = std::int32_t;
using C = std::complex<float>;

constexpr I32 kOut = 6;
constexpr I32 kNt = 4096, kBins = kNt / 2 + 1;
constexpr float kDt = 0.25f;
// The series lasts 4096 * 0.25 = 1024 s, so one bin is 2 pi / 1024 = 0.0061359 rad/s and bin 100
// lies at 0.614 rad/s.
const float kDw = 2.0f * 3.1415927f / (kNt * kDt);
// With 4096 steps this is 64 / 2 = 32, so a wave of amplitude 1.5 enters as a complex number of
// size 48.
const float kRoot = std::sqrt(static_cast<float>(kNt)) / 2.0f;

// The component of a cos(w t + phi) at the FFT's scale.
C component(float a, float phi) { return std::polar(a * kRoot, phi); }

class NewmanDriftTest : public test_support::FolderConsoleTest {
 protected:
  // kNt + 2 reals take the same room as the 2049 complex bins.
  std::vector<float> out = std::vector<float>(kNt + 2), b = out, work = out;
  I32 newman(I32 imean, I32 k, const std::vector<C>& c, const std::vector<float>& d) {
    I32 ierr = 0;
    NEWMAN(imean, kNt, k, kBins, static_cast<I32>(c.size()), c, d, out, b, work, kOut, ierr);
    return ierr;
  }
};

TEST_F(NewmanDriftTest, ClosedForms) {
  // One component A sin(wt): the mean drift of a regular wave, D A^2; without the mean, zero.
  ASSERT_EQ(newman(0, 100, {component(1.5f, -1.5707964f)}, {3.0f}), 0);
  for (I32 n = 0; n < kNt; n += 53) EXPECT_NEAR(out[static_cast<std::size_t>(n)], 6.75f, 1e-4f);
  ASSERT_EQ(newman(1, 100, {component(1.5f, -1.5707964f)}, {3.0f}), 0);
  for (I32 n = 0; n < kNt; n += 53) EXPECT_NEAR(out[static_cast<std::size_t>(n)], 0.0f, 1e-4f);
  EXPECT_NEAR(b[7], 6.75f, 1e-4f);
  // Bins 100 and 110, D 2 and 8, amplitudes 1 and 0.5: 4 + 4 cos(dw t), dw = 10 bins.
  std::vector<C> two(11, C(0));
  std::vector<float> d(11, 0.0f);
  two[0] = component(1.0f, 0.0f), two[10] = component(0.5f, 0.0f);
  d[0] = 2.0f, d[10] = 8.0f;
  // The steady part is 2 * 1 + 8 * 0.25 = 4 and the cross term 2 * sqrt(2 * 8) * 1 * 0.5 = 4.
  ASSERT_EQ(newman(0, 100, two, d), 0);
  for (I32 n = 0; n < kNt; n += 29) {
    // Taking 10 n modulo kNt in integers holds the angle within one turn without changing its
    // cosine.
    const double p = 2.0 * 3.141592653589793 * ((10 * n) % kNt) / kNt;  // 0.061359 t
    EXPECT_NEAR(out[static_cast<std::size_t>(n)], 4.0 + 4.0 * std::cos(p), 1e-4);
  }
  // Opposite signs add no cross term: 2 - 8 / 4 = 0 at every time.
  d[10] = -8.0f;
  ASSERT_EQ(newman(0, 100, two, d), 0);
  for (I32 n = 0; n < kNt; n += 29) EXPECT_NEAR(out[static_cast<std::size_t>(n)], 0.0f, 1e-4f);
}

TEST_F(NewmanDriftTest, TwentyRandomComponentsMatchTheDoubleSum) {
  std::mt19937 gen(11);
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  const I32 n = 20, k = 80;
  std::vector<C> c;
  std::vector<float> d, a, phi;
  for (I32 j = 0; j < n; ++j) {
    a.push_back(0.2f + u(gen));
    phi.push_back(6.2831855f * u(gen));
    // Coefficients run from -1 to 3, so both signs are expected in the sum, about one in four
    // negative.
    d.push_back(4.0f * u(gen) - 1.0f);
    c.push_back(component(a.back(), phi.back()));
  }
  ASSERT_EQ(newman(0, k, c, d), 0);
  double largest = 0.0;
  std::vector<double> direct;
  for (I32 s = 0; s < kNt; s += 61) {
    const double t = s * static_cast<double>(kDt);
    double f = 0.0;
    // The terms with i = j give the mean, D a^2 per component. Just the bin difference i - j
    // enters the cosine, so the first bin k drops out of the expected value.
    for (std::size_t i = 0; i < a.size(); ++i) {
      for (std::size_t j = 0; j < a.size(); ++j) {
        if ((d[i] > 0) != (d[j] > 0)) continue;
        const double sign = d[i] > 0 ? 1.0 : -1.0;
        f += sign * std::sqrt(static_cast<double>(d[i]) * d[j]) * a[i] * a[j] *
             std::cos((static_cast<double>(i) - static_cast<double>(j)) * kDw * t + phi[i] - phi[j]);
      }
    }
    direct.push_back(f);
    largest = std::max(largest, std::abs(f));
  }
  for (std::size_t s = 0; s < direct.size(); ++s) {
    EXPECT_NEAR(out[s * 61], direct[s], 1e-4 * largest) << s;
  }
}

TEST_F(NewmanDriftTest, DriftSeriesOfOneSeaAndItsMethods) {
  // A regular wave of amplitude 2 from 0.1 rad on a table of the constant coefficient 3.
  std::vector<float> dir{0.1f};
  std::vector<C> a{component(2.0f, 0.4f)};
  const std::array<float, 2> freq{kDw, 100 * kDw};
  // The wave's frequency, 0.614 rad/s, and its direction relative to the body lie inside this two
  // by two table, so no edge of it comes into play.
  const std::array<float, 2> cdir{0.0f, 0.5f}, cfreq{0.1f, 2.0f};
  const std::array<float, 4> table{3.0f, 3.0f, 3.0f, 3.0f};
  const std::array<I32, 6> blocks{1, 1, 1, 1, 1, 1};
  // Code 8 names no degree of freedom, so the second slot must come out as a zero series.
  const std::array<I32, 2> codes{1, 8};
  // The fill value 5 makes a slot that the routine leaves unwritten show up in the checks below.
  std::vector<float> series(2 * (kNt + 2), 5.0f), rwork(kNt + 2);
  std::vector<C> s1(1), s2(1), s5(1), cwork(kBins);
  const auto drift = [&](I32 method) {
    I32 ierr = 0;
    WAVF2(method, kNt, 9.81f, 50.0f, 20.0f, 0.0f, 0.05f, 100, kBins, 1, 1, dir, a, freq, 2, codes,
          2, 2, blocks, cdir, cfreq, table, series, s1, s2, s5, cwork, rwork, kOut, ierr);
    return ierr;
  };
  ASSERT_EQ(drift(2), 0) << output();
  for (I32 n = 0; n < kNt; n += 97) {
    EXPECT_NEAR(series[static_cast<std::size_t>(n)], 12.0f, 1e-3f);
    EXPECT_EQ(series[static_cast<std::size_t>(kNt + 2 + n)], 0.0f);
  }
  // The call shifts and turns the sea in place and then undoes it, so the inputs come back to
  // within rounding, not bit for bit.
  EXPECT_NEAR(dir[0], 0.1f, 1e-6f);
  EXPECT_NEAR(std::abs(a[0] - component(2.0f, 0.4f)), 0.0f, 1e-4f);
  // The drift damping twin reads its ninth block as the others.
  {
    const std::array<I32, 9> nine{1, 1, 1, 1, 1, 1, 1, 1, 1};
    const std::array<I32, 2> damping{19, 0};
    I32 ierr = 0;
    WAVDF(kNt, 9.81f, 50.0f, 20.0f, 0.0f, 0.05f, 100, kBins, 1, 1, dir, a, freq, 2, damping, 2, 2,
          nine, cdir, cfreq, table, series, s1, s2, s5, cwork, rwork, kOut, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_NEAR(series[5], 12.0f, 1e-3f);
    WAVDF(kNt, 9.81f, 50.0f, 20.0f, 0.0f, 0.05f, 100, kBins, 1, 1, dir, a, freq, 0, damping, 2, 2,
          nine, cdir, cfreq, table, series, s1, s2, s5, cwork, rwork, kOut, ierr);
    EXPECT_EQ(ierr, 1);
    EXPECT_TRUE(shown("       *** WARNING ***: NCHWD =   0")) << output();
  }
  // Method 3 (the coefficients extended to a quadratic transfer function) gives zero series.
  ASSERT_EQ(drift(3), 0);
  EXPECT_EQ(series[10], 0.0f);
  EXPECT_EQ(drift(1), -1);
  EXPECT_TRUE(shown("     Method =     1 must be = 2 ")) << output();
  EXPECT_TRUE(shown("     Ie. the only implemented method is the Newman appr."));
  EXPECT_TRUE(shown(" *** ERROR RETURN FROM ROUTINE - WAVF2"));
  EXPECT_TRUE(shown(" *** AT OR NEAR LABEL  200"));
}

}  // namespace
}  // namespace orva::newman_drift_test
