#include "waves/sea_spectra.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/test_support.h"

namespace orva::sea_spectra_test {
namespace {

constexpr std::int32_t kOut = 6;
constexpr float kG = 9.81f;

class SeaSpectraTest : public test_support::FolderConsoleTest {
 protected:
  // The internal code and parameters of an input code.
  std::int32_t map(std::int32_t iwasp, std::vector<float> input, float g = kG) {
    input.resize(7, 0.0f);
    std::int32_t n = 1, ispec = 0, ierr = 0;
    float dw = 0.05f, wmin = 0.0f, wmax = 0.0f, s = 0.0f;
    WAMSPC(iwasp, n, input, 0, ispec, g, std::span<float>(&s, 1), dw, wmin, wmax, par, kOut, ierr);
    EXPECT_EQ(ierr, 0);
    return ispec;
  }
  // Trapezoidal integral of the internal spectrum over 0..40 rad/s.
  double m0(std::int32_t ispec, float g = kG) {
    constexpr int kSteps = 400000;
    const double h = 40.0 / kSteps;
    double sum = 0.0;
    for (int k = 1; k < kSteps; ++k) {
      float s = 0.0f;
      std::int32_t ierr = 0;
      SPECVI(s, static_cast<float>(k * h), par, g, ispec, 0, kOut, ierr);
      sum += s;
    }
    return sum * h;
  }
  std::array<float, kSpectrumParameters> par{};
};

// Hs 4 gives m0 = Hs^2/16 = 1 up to each form's own excess.
TEST_F(SeaSpectraTest, SpectraCarryTheirSeasEnergy) {
  struct Case {
    std::int32_t iwasp;
    std::vector<float> input;
    double want;
  };
  for (const Case& c : {Case{11, {4.0f}, 1.0026}, Case{12, {4.0f, 8.0f}, 1.0014},
                        Case{23, {4.0f, 10.0f, 3.3f}, 1.0024}}) {
    const std::int32_t ispec = map(c.iwasp, c.input);
    EXPECT_NEAR(m0(ispec), c.want, 1e-3) << c.iwasp;
  }
}

// The same sea written in feet: Hs 4 m = 13.123 ft, gravity 9.81 m/s^2 = 32.185 ft/s^2, periods
// unchanged. Its spectrum is the metres' spectrum times 3.2808^2 at every frequency, so
// 4 sqrt(m0) is the same Hs in each unit (about 4 m, each form's excess as above), and the
// peak-enhancement rule of code 22 picks the same gamma.
TEST_F(SeaSpectraTest, SeaInFeetIsTheSameSea) {
  constexpr float kFoot = 0.3048f;
  constexpr float kGFeet = kG / kFoot;
  struct Case {
    std::int32_t iwasp;
    std::vector<float> metres;  // Hs first, then periods and gamma
  };
  for (const Case& c : {Case{11, {4.0f}}, Case{22, {4.0f, 9.0f}}, Case{23, {4.0f, 10.0f, 3.3f}}}) {
    SCOPED_TRACE(c.iwasp);
    const std::int32_t ispec = map(c.iwasp, c.metres);
    const std::array<float, kSpectrumParameters> par_metres = par;
    const double hs_metres = 4.0 * std::sqrt(m0(ispec));
    std::vector<float> feet = c.metres;
    feet[0] /= kFoot;
    EXPECT_EQ(map(c.iwasp, feet, kGFeet), ispec);
    const double hs_feet = 4.0 * std::sqrt(m0(ispec, kGFeet));
    EXPECT_NEAR(hs_metres, 4.0, 0.01);
    EXPECT_NEAR(hs_feet * kFoot, hs_metres, 1e-4 * hs_metres);
    if (ispec == kSpectrumJonswap) {
      EXPECT_NEAR(par[1], par_metres[1], 1e-6f * par_metres[1]);  // alpha is dimensionless
      EXPECT_NEAR(par[3], par_metres[3], 1e-5f * par_metres[3]);
    }
  }
}

TEST_F(SeaSpectraTest, InputCodesMapToTheirParameters) {
  EXPECT_EQ(map(22, {4.0f, 9.0f}), kSpectrumJonswap);
  EXPECT_NEAR(par[3], 1.548f, 1e-3f);
  EXPECT_NEAR(par[1], 1.0795e-2f, 1e-5f);
  EXPECT_FLOAT_EQ(par[0], 6.2831855f / 9.0f);
  map(22, {4.0f, 10.0f});  // Tp = 5 sqrt(Hs)
  EXPECT_EQ(par[3], 1.0f);
  EXPECT_FLOAT_EQ(par[1], 5.061f * 16.0f / 1e4f);
  map(22, {4.0f, 7.2f});  // Tp = 3.6 sqrt(Hs)
  EXPECT_EQ(par[3], 5.0f);
  // Code 23 with gamma 1 is code 22 at the same gamma.
  map(23, {4.0f, 10.0f, 1.0f});
  EXPECT_FLOAT_EQ(par[1], 5.061f * 16.0f / 1e4f);
  EXPECT_EQ(map(13, {4.0f, 10.0f}), kSpectrumPmTwoParameter);
  EXPECT_FLOAT_EQ(par[1], 10.864f);
  EXPECT_EQ(map(11, {4.0f}), kSpectrumPmOneParameter);
  EXPECT_EQ(map(24, {4.0f, 12.0f}), kSpectrumDoublePeak);
  EXPECT_EQ(output(), "");
}

TEST_F(SeaSpectraTest, UnknownInputCodeFailsAtLabel100) {
  std::array<float, 7> input{4.0f};
  std::int32_t n = 1, ispec = 0, ierr = 0;
  float dw = 0.05f, wmin = 0.0f, wmax = 0.0f, s = 0.0f;
  WAMSPC(14, n, input, 1, ispec, kG, std::span<float>(&s, 1), dw, wmin, wmax, par, kOut, ierr);
  EXPECT_EQ(ierr, -1);
  const auto lines = output_lines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "     *** ERROR *** Wave spectrum type code , IWASP =    14 Illegal value");
  EXPECT_TRUE(shown("WAMSPC")) << output();
  EXPECT_TRUE(shown(" 100,")) << output();
}

class GridTest : public SeaSpectraTest {
 protected:
  void SetUp() override {
    SeaSpectraTest::SetUp();
    par = {0.6f, 0.01f, 1.25f, 3.3f, 0.07f, 0.09f, 0.0f};
  }
  std::vector<float> s = std::vector<float>(200, -1.0f);
  std::int32_t ierr = 0;
};

TEST_F(GridTest, BandCaseCoversTheSpectrumsOwnBand) {
  std::int32_t n = 100;
  float wmin = 100.0f, wmax = 0.0f, dw = 0.05f;
  SISPEC(s, n, wmin, wmax, dw, par, kG, kSpectrumJonswap, 0, 3.1415927f, kOut, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(n, 48);
  EXPECT_FLOAT_EQ(wmin, 0.30f);
  EXPECT_FLOAT_EQ(wmax, 2.65f);
  float want = 0.0f;
  SPECVI(want, wmin + 10.0f * dw, par, kG, kSpectrumJonswap, 0, kOut, ierr);
  EXPECT_EQ(s[10], want);
  EXPECT_EQ(output(), "");

  // Forty points do not cover the band 0.3 .. 2.7: the shorter grid stands, with a warning.
  n = 40;
  wmin = 100.0f;
  wmax = 0.0f;
  SISPEC(s, n, wmin, wmax, dw, par, kG, kSpectrumJonswap, 0, 3.1415927f, kOut, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(n, 34);  // the band's upper index is bounded by the count too
  EXPECT_FLOAT_EQ(wmax, 1.95f);
  EXPECT_TRUE(shown("\n       *** WARNING FROM SISPEC -\n")) << output();
  EXPECT_TRUE(shown("\n           (   40 *   0.0500 =   2.0000 ) is less than \n")) << output();
  EXPECT_TRUE(shown("\n           wave frequency range (   0.3000 -   2.7000 )\n")) << output();
}

TEST_F(GridTest, FixedAndSingleGrids) {
  std::int32_t n = 37;
  float wmin = -0.2f, wmax = -2.0f, dw = 0.05f;
  SISPEC(s, n, wmin, wmax, dw, par, kG, kSpectrumJonswap, 0, 3.1415927f, kOut, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(n, 37);
  EXPECT_EQ(wmin, 0.2f);
  EXPECT_EQ(wmax, 2.0f);
  float want = 0.0f;
  SPECVI(want, 0.2f, par, kG, kSpectrumJonswap, 0, kOut, ierr);
  EXPECT_EQ(s[0], want);
  EXPECT_EQ(s[37], -1.0f);

  n = 1;
  wmin = 0.7f;
  wmax = 5.0f;
  SISPEC(s, n, wmin, wmax, dw, par, kG, kSpectrumJonswap, 0, 3.1415927f, kOut, ierr);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(dw, 0.7f);
  SPECVI(want, 0.7f, par, kG, kSpectrumJonswap, 0, kOut, ierr);
  EXPECT_EQ(s[0], want);
  EXPECT_EQ(output(), "");  // neither warns
}

TEST_F(GridTest, BandNeverStartsBelowOneStep) {
  // A Pierson-Moskowitz sea of period 1000: its band edge and the caller's first frequency are 0.
  const std::array<float, 7> pm = {4.0f, 1000.0f};
  std::int32_t n = 100;
  float wmin = 0.0f, wmax = 0.0f, dw = 0.05f;
  SISPEC(s, n, wmin, wmax, dw, pm, kG, kSpectrumPmTwoParameter, 0, 3.1415927f, kOut, ierr);
  EXPECT_EQ(wmin, dw);
}

TEST_F(GridTest, NoSeaAndInconsistentLimits) {
  const std::array<float, 7> calm = {0.0f, 8.0f};
  std::int32_t n = 100;
  float wmin = 100.0f, wmax = 0.0f, dw = 0.05f;
  SISPEC(s, n, wmin, wmax, dw, calm, kG, kSpectrumPmTwoParameter, 0, 3.1415927f, kOut, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(s[0], 0.0f);
  EXPECT_EQ(output(), "");

  n = 100;
  wmin = -0.2f;
  wmax = 2.0f;
  SISPEC(s, n, wmin, wmax, dw, par, kG, kSpectrumJonswap, 0, 3.1415927f, kOut, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("SISPEC")) << output();
  EXPECT_TRUE(shown("\n      INCONSISTENT SIGNS OF PARAMETERS WMIN AND WMAX\n")) << output();
}

// The double-peak form fills the grid in one go; each ordinate is what the form gives at that
// single frequency.
TEST_F(GridTest, DoublePeakOnTheGridAndAtOneFrequency) {
  const std::array<float, 7> input = {4.0f, 12.0f};
  std::int32_t n = 100, ispec = 0;
  float wmin = 100.0f, wmax = 0.0f, dw = 0.05f;
  WAMSPC(24, n, input, 1, ispec, kG, s, dw, wmin, wmax, par, kOut, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(ispec, kSpectrumDoublePeak);
  ASSERT_GT(n, 20);
  float peak = 0.0f;
  for (std::int32_t i = 0; i < n; ++i) peak = std::max(peak, s[i]);
  EXPECT_GT(peak, 0.0f);
  for (std::int32_t i = 0; i < n; ++i) {
    float v = -1.0f;
    SPECVI(v, wmin + static_cast<float>(i) * dw, par, kG, kSpectrumDoublePeak, 0, kOut, ierr);
    EXPECT_NEAR(v, s[i], 1e-4f * peak) << i;
  }
  EXPECT_EQ(output(), "");
}

TEST_F(SeaSpectraTest, TabulatedSpectrumOnTheGrid) {
  // Two directions; the table starts below one step and ends on the grid frequency 40 DW.
  const std::vector<float> w = {0.02f, 1.0f, 2.0f};
  const std::vector<float> table = {0.0f, 1.0f, 0.0f, 0.0f, 2.0f, 0.0f};
  std::vector<float> s(100, -1.0f);
  std::int32_t n = 60, ierr = 0;
  float wmin = 0.0f, wmax = 0.0f;
  WANSPC(3, 2, w, table, n, s, 0.05f, wmin, wmax, kOut, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(wmin, 0.05f);
  EXPECT_FLOAT_EQ(wmax, 2.0f);
  EXPECT_EQ(n, 40);
  // w = 1.0 is grid point 20: its two directions side by side.
  EXPECT_NEAR(s[2 * 19], 1.0f, 1e-5f);
  EXPECT_NEAR(s[2 * 19 + 1], 2.0f, 1e-5f);
  EXPECT_EQ(s[80], -1.0f);

  // A table ending between grid points ends the grid on the next one, extrapolated and clipped.
  const std::vector<float> w2 = {0.1f, 2.02f};
  const std::vector<float> falling = {1.0f, 0.0f};
  n = 60;
  WANSPC(2, 1, w2, falling, n, s, 0.05f, wmin, wmax, kOut, ierr);
  EXPECT_EQ(n, 40);
  EXPECT_FLOAT_EQ(wmax, 2.05f);
  EXPECT_EQ(s[39], 0.0f);

  // An entry bound below the first index leaves no grid.
  n = 1;
  WANSPC(2, 1, w2, falling, n, s, 0.05f, wmin, wmax, kOut, ierr);
  EXPECT_LE(n, 0);

  WANSPC(0, 1, w2, falling, n, s, 0.05f, wmin, wmax, kOut, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("WANSPC")) << output();
}

}  // namespace
}  // namespace orva::sea_spectra_test
