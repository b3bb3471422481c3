#include "lines/two_peak_spectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/test_support.h"

namespace orva::two_peak_spectrum_test {
namespace {

using TwoPeakSpectrumTest = test_support::FolderConsoleTest;

struct Peaks {
  float hs1 = 0, tp1 = 0, g1 = 0, n1 = 0, m1 = 0, hs2 = 0, tp2 = 0, g2 = 0, n2 = 0, m2 = 0;
  std::int32_t sea = -1;
};
Peaks peaks(float hs, float tp, std::int32_t display = 0) {
  Peaks p;
  DPSPAR(display, hs, tp, p.hs1, p.tp1, p.g1, p.n1, p.m1, p.hs2, p.tp2, p.g2, p.n2, p.m2, p.sea);
  return p;
}

TEST_F(TwoPeakSpectrumTest, SwellAndWindDominatedSeas) {
  const Peaks swell = peaks(4.0f, 15.0f);
  EXPECT_EQ(swell.sea, 0);
  EXPECT_NEAR(swell.hs1 / 4.0f, 0.736f, 5e-4f);
  EXPECT_NEAR(swell.hs1, 2.94f, 5e-3f);
  EXPECT_EQ(swell.tp1, 15.0f);
  EXPECT_NEAR(swell.g1, 4.27f, 5e-3f);
  EXPECT_NEAR(swell.n1, 4.2f, 1e-6f);
  EXPECT_EQ(swell.n2, swell.n1);
  EXPECT_EQ(swell.m1, 4.0f);
  EXPECT_NEAR(swell.m2, 3.26f, 5e-3f);
  EXPECT_NEAR(swell.hs2, 2.71f, 5e-3f);
  EXPECT_NEAR(swell.tp2, 9.85f, 5e-3f);
  EXPECT_EQ(swell.g2, 1.0f);

  const Peaks wind = peaks(4.0f, 8.0f);
  EXPECT_EQ(wind.sea, 1);
  EXPECT_NEAR(wind.hs1 / 4.0f, 0.867f, 5e-4f);
  EXPECT_NEAR(wind.hs1, 3.47f, 5e-3f);
  EXPECT_NEAR(wind.g1, 2.09f, 5e-3f);
  EXPECT_NEAR(wind.hs2, 1.99f, 5e-3f);
  EXPECT_NEAR(wind.tp2, 12.48f, 5e-3f);
  EXPECT_EQ(wind.m1, 4.0f);
  EXPECT_EQ(wind.m2, 4.0f);
  EXPECT_EQ(wind.g2, 1.0f);

  // The period of a fully developed sea itself counts as wind dominated, all in one peak.
  const Peaks edge = peaks(4.0f, 6.6f * std::pow(4.0f, 1.0f / 3.0f));
  EXPECT_EQ(edge.sea, 1);
  EXPECT_EQ(edge.hs1, 4.0f);
  EXPECT_EQ(edge.hs2, 0.0f);
  EXPECT_EQ(output(), "");
}

// Each line on the terminal starts with a blank.
TEST_F(TwoPeakSpectrumTest, PeaksShownOnRequest) {
  peaks(4.0f, 15.0f, 1);
  EXPECT_EQ(output(),
            " \n"
            "       Swell dominated sea\n"
            "         Primary peak\n"
            "      Hm0       Tp        Gamma      N        M\n"
            "      2.94    15.00       4.268    4.20     4.00\n"
            " \n"
            "         Secondary peak\n"
            "      Hm0       Tp        Gamma      N        M\n"
            "      2.71     9.85       1.000    4.20     3.26\n"
            " \n");
}

// Sum of S over the grid times the step.
float area(const std::vector<float>& s, float df) {
  double sum = 0.0;
  for (float v : s) sum += v;
  return static_cast<float>(sum * df);
}

TEST_F(TwoPeakSpectrumTest, PeakAreasAndFrequencyUnits) {
  // A gamma-1 peak holds Hs^2/16, whatever its exponents.
  const float df = 0.0005f;
  std::vector<float> s(4000);
  for (const float m : {4.0f, 3.26f}) {
    SPTH2(0, 0, 3.0f, 10.0f, 1.0f, 4.2f, m, df, df, 4000, s);
    EXPECT_NEAR(area(s, df), 9.0f / 16.0f, 1e-3f * 9.0f / 16.0f) << m;
  }
  // A sharper peak holds a few per cent more; adding a second peak adds its area.
  SPTH2(0, 0, 3.0f, 10.0f, 3.3f, 4.2f, 4.0f, df, df, 4000, s);
  const float sharp = area(s, df);
  EXPECT_GT(sharp, 9.0f / 16.0f);
  EXPECT_LT(sharp, 1.05f * 9.0f / 16.0f);
  SPTH2(0, 1, 2.0f, 6.0f, 1.0f, 4.2f, 4.0f, df, df, 4000, s);
  EXPECT_NEAR(area(s, df), sharp + 4.0f / 16.0f, 2e-3f);

  // Density per rad/s at omega is the density per Hz at omega / 2 pi over 2 pi.
  for (const float w : {0.3f, 0.6f, 0.9f, 1.5f}) {
    float per_rad = 0.0f, per_hz = 0.0f;
    SPTH1(1, 1, w, 0.0f, std::span<float>(&per_rad, 1), 4.0f, 15.0f);
    SPTH1(0, 1, w / 6.2831855f, 0.0f, std::span<float>(&per_hz, 1), 4.0f, 15.0f);
    EXPECT_GT(per_hz, 0.0f);
    EXPECT_NEAR(per_rad, per_hz / 6.2831855f, 1e-5f * per_hz) << w;
  }
}

TEST_F(TwoPeakSpectrumTest, NoDensityAtOrBelowZeroAndWithoutASea) {
  std::vector<float> s(5, -1.0f);
  SPTH1(1, 5, -0.2f, 0.1f, s, 4.0f, 8.0f);  // -0.2, -0.1, 0, 0.1, 0.2
  EXPECT_EQ(s[0], 0.0f);
  EXPECT_EQ(s[1], 0.0f);
  EXPECT_EQ(s[2], 0.0f);
  EXPECT_GE(s[3], 0.0f);
  EXPECT_GT(s[4], 0.0f);
  for (const float hs : {0.0f, -1.0f}) {
    std::vector<float> calm(4, -1.0f);
    SPTH1(1, 4, 0.5f, 0.1f, calm, hs, 8.0f);
    EXPECT_EQ(calm, std::vector<float>(4, 0.0f)) << hs;
  }
  // A gamma below 1 lowers the peak and stays finite.
  SPTH2(0, 0, 3.0f, 10.0f, 0.5f, 4.2f, 4.0f, 0.05f, 0.05f, 5, s);
  for (float v : s) EXPECT_TRUE(std::isfinite(v));
}

TEST_F(TwoPeakSpectrumTest, GammaFunctionOfTheLibrary) {
  // Both series hold about five digits where they meet, at 2.5.
  for (const float x : {0.3f, 0.5f, 1.0f, 1.7f, 2.4f, 2.5f, 3.0f, 4.5f, 8.0f}) {
    EXPECT_NEAR(GAMMA(x), std::tgamma(x), 1e-5f * std::tgamma(x)) << x;
  }
}

}  // namespace
}  // namespace orva::two_peak_spectrum_test
