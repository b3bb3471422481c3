#include "waves/first_order_fft.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <vector>

#include "base/test_support.h"

namespace orva::first_order_fft_test {
namespace {

using I32 = std::int32_t;
using C = std::complex<float>;

constexpr I32 kOut = 6;
// A regular wave of T 10.24 s: bin 100 of NT 4096 with DT 0.25.
constexpr I32 kNt = 4096, kBins = kNt / 2 + 1, kBin = 100;
constexpr float kDt = 0.25f;
const float kDw = 2.0f * 3.1415927f / (kNt * kDt);

// Phase w t_n of bin 100 at sample n, exact.
double phase_at(I32 n) { return 2.0 * 3.141592653589793 * ((kBin * n) % kNt) / kNt; }

// One wave component A sin(wt) travelling along x, and a table of two directions and two
// frequencies whose value is 2 + i for every degree of freedom.
struct FirstOrderCase {
  std::vector<float> dir1{0.0f}, dir2{};
  std::vector<C> a1, a2{};
  std::array<float, 5> freq{kDw, kBin * kDw, 0.0f, 0.0f, 0.0f};
  std::array<float, 2> f1dir{0.0f, 0.5f}, tffreq{0.1f, 2.0f};
  std::array<I32, 7> blocks{1, 1, 1, 1, 1, 1, 1};
  std::vector<float> table;
  std::vector<float> out, scratch;

  explicit FirstOrderCase(float amplitude)
      : a1{C(0.0f, -amplitude * std::sqrt(static_cast<float>(kNt)) / 2.0f)} {
    for (I32 k = 0; k < 4; ++k) table.insert(table.end(), {2.0f, 1.0f});
  }
  I32 run(const std::vector<I32>& codes, float x = 0.0f, float heading = 0.0f) {
    out.assign(codes.size() * (kNt + 2), 9.0f);
    scratch.assign(kNt + 2, 0.0f);
    I32 ierr = 0;
    WAVF1(kNt, 9.81f, 50.0f, x, 0.0f, heading, kBin, 0, kBins, 1, 0, 1, 0, dir1, dir2, a1, a2,
          freq, static_cast<I32>(codes.size()), codes, 2, 2, blocks, f1dir, tffreq, table, out,
          scratch, kOut, ierr);
    return ierr;
  }
  float sample(I32 channel, I32 n) const {
    return out[static_cast<std::size_t>((channel - 1) * (kNt + 2) + n)];
  }
};

class FirstOrderFftTest : public test_support::FolderConsoleTest {};

TEST_F(FirstOrderFftTest, ARegularWaveThroughAConstantTransferFunction) {
  FirstOrderCase f(1.0f);
  ASSERT_EQ(f.run({1, 10, 18, 29, 3}), 0) << output();
  for (I32 n = 0; n < kNt; n += 37) {
    const double p = phase_at(n);
    EXPECT_NEAR(f.sample(1, n), 2.0 * std::sin(p) + std::cos(p), 1e-5) << n;
    EXPECT_EQ(f.sample(5, n), f.sample(1, n));
    for (I32 zero = 2; zero <= 4; ++zero) EXPECT_EQ(f.sample(zero, n), 0.0f);
  }
  // The inputs come back.
  EXPECT_EQ(f.dir1[0], 0.0f);
  EXPECT_NEAR(f.a1[0].imag(), -32.0f, 1e-5f);
  EXPECT_NEAR(f.a1[0].real(), 0.0f, 1e-5f);
}

TEST_F(FirstOrderFftTest, TheSwellIsAddedFromItsOwnBins) {
  // A swell of amplitude 0.5 at bin 50 beside the wind sea at bin 100.
  FirstOrderCase f(1.0f);
  f.dir2 = {0.25f};
  f.a2 = {C(0.0f, -0.5f * std::sqrt(static_cast<float>(kNt)) / 2.0f)};
  f.freq[3] = 50 * kDw;
  f.out.assign(kNt + 2, 0.0f);
  f.scratch.assign(kNt + 2, 0.0f);
  const std::array<I32, 1> codes{2};
  I32 ierr = 0;
  WAVF1(kNt, 9.81f, 50.0f, 0.0f, 0.0f, 0.0f, kBin, 50, kBins, 1, 1, 1, 1, f.dir1, f.dir2, f.a1,
        f.a2, f.freq, 1, codes, 2, 2, f.blocks, f.f1dir, f.tffreq, f.table, f.out, f.scratch, kOut,
        ierr);
  ASSERT_EQ(ierr, 0) << output();
  for (I32 n = 0; n < kNt; n += 43) {
    const double p = phase_at(n), q = 2.0 * 3.141592653589793 * ((50 * n) % kNt) / kNt;
    EXPECT_NEAR(f.sample(1, n), 2.0 * std::sin(p) + std::cos(p) + std::sin(q) + 0.5 * std::cos(q),
                1e-5);
  }
  EXPECT_EQ(f.dir2[0], 0.25f);
}

TEST_F(FirstOrderFftTest, ABodyAtX100SeesThePhaseOfItsPosition) {
  FirstOrderCase f(1.0f);
  const C before = f.a1[0];
  ASSERT_EQ(f.run({1}, 100.0f, -0.2f), 0) << output();
  // k 100 from the dispersion relation in depth 50; the heading changes no constant table.
  for (I32 n = 0; n < kNt; n += 41) {
    const double p = phase_at(n) - 3.9835;
    EXPECT_NEAR(f.sample(1, n), 2.0 * std::sin(p) + std::cos(p), 2e-4);
  }
  EXPECT_NEAR(std::abs(f.a1[0] - before), 0.0f, 1e-4f);
  EXPECT_NEAR(f.dir1[0], 0.0f, 1e-6f);
}

// Transfer functions that differ by direction (0 and 0.5 rad, the same at both frequencies): a
// wave meeting the body between them gets the amplitude and the phase interpolated linearly
// between the two directions. A response R at phase f to the unit wave gives R sin(wt + f).
TEST_F(FirstOrderFftTest, AWaveBetweenTwoTableDirectionsGetsTheInterpolatedAmplitudeAndPhase) {
  constexpr double kRad = 3.141592653589793 / 180.0;
  struct Case {
    const char* what;
    double r1, f1, r2, f2;  // amplitude and phase (degrees) at 0 and at 0.5 rad
    float heading;          // the wave comes from 0, so it meets the body at -heading
    double r, f;            // by hand: linear in the direction
  };
  const Case cases[] = {
      // Halfway (0.25 rad): amplitude 2, phase (0 + 60) / 2.
      {"phases differ", 2.0, 0.0, 2.0, 60.0, -0.25f, 2.0, 30.0},
      // A quarter of the way (0.125 rad): amplitude 1 + (3 - 1) / 4, phase 40.
      {"amplitudes differ", 1.0, 40.0, 3.0, 40.0, -0.125f, 1.5, 40.0},
      // Halfway from -20 to 40 degrees: amplitude 4, phase 10.
      {"phases either side of 0", 4.0, -20.0, 4.0, 40.0, -0.25f, 4.0, 10.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FirstOrderCase f(1.0f);
    const C h1 = std::polar(static_cast<float>(c.r1), static_cast<float>(c.f1 * kRad));
    const C h2 = std::polar(static_cast<float>(c.r2), static_cast<float>(c.f2 * kRad));
    f.table.clear();
    for (I32 k = 0; k < 2; ++k) {
      f.table.insert(f.table.end(), {h1.real(), h1.imag(), h2.real(), h2.imag()});
    }
    ASSERT_EQ(f.run({1}, 0.0f, c.heading), 0) << output();
    for (I32 n = 0; n < kNt; n += 53) {
      EXPECT_NEAR(f.sample(1, n), c.r * std::sin(phase_at(n) + c.f * kRad), 2e-5 * c.r) << n;
    }
  }
}

TEST_F(FirstOrderFftTest, WarningsAndRefusals) {
  FirstOrderCase f(1.0f);
  EXPECT_EQ(f.run({}), 1);
  EXPECT_TRUE(shown("     *** WARNING ***: NCH1F =   0")) << output();
  EXPECT_TRUE(shown("     IE. No first order wave response will be calculated"));
  // A wave from 90 degrees on a table that ends at 0.5 rad.
  f.dir1[0] = 1.5707964f;
  EXPECT_EQ(f.run({1}), -1);
  EXPECT_TRUE(shown("     Environment dir(  1)  = ")) << output();
  EXPECT_TRUE(shown("     must be >= F1DIR(1)      =   0.000     (deg) and"));
  EXPECT_TRUE(shown(" *** AT OR NEAR LABEL 8050"));
  // A block past the table is refused, not read.
  FirstOrderCase g(1.0f);
  g.blocks[0] = 7;
  EXPECT_EQ(g.run({1}), -1);
  EXPECT_EQ(g.sample(1, 3), 0.0f);
}

// A table from 0 to 270 degrees cannot cover a sea direction 15 degrees to the other side of
// the heading: the report names that direction as 345 degrees (not -15, which the table would
// cover) beside the table's range, whether the heading or the sea puts it there.
TEST_F(FirstOrderFftTest, ADirectionOutsideTheTableIsNamedWithinTheTablesTurn) {
  const float deg = 3.1415927f / 180.0f;
  for (const auto& [sea, heading] : {std::pair{-15.0f, 0.0f}, {30.0f, 45.0f}}) {
    clear_output();
    FirstOrderCase f(1.0f);
    f.f1dir = {0.0f, 270.0f * deg};
    f.dir1 = {sea * deg};
    EXPECT_EQ(f.run({1}, 0.0f, heading * deg), -1);
    EXPECT_TRUE(shown("     *** ERROR *** The wave force table's directions,    0.0 to  270.0 "
                      "(deg) from the body's heading,\n"
                      "     do not cover the wind sea direction   1 of   1:  345.0 (deg) from the "
                      "heading\n"
                      "     Environment dir(  1)  =   345.0     (deg)\n"
                      "     must be >= F1DIR(1)      =   0.000     (deg) and\n"
                      "             <= F1DIR(NF1DR)  =   270.0     (deg)\n"))
        << sea << " " << heading << "\n" << output();
    EXPECT_TRUE(shown(" *** AT OR NEAR LABEL 8050"));
  }
}

}  // namespace
}  // namespace orva::first_order_fft_test
