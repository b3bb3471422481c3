/*
 * Checks the band estimate, the range message and the peak period against numbers worked out by
 * hand. The fixture captures what is printed, so silence can be tested as well as the exact text.
 * Some outputs are given a value such as 7 or 3 beforehand to show that a call leaves them alone.
 */
#include "waves/band_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <complex>
#include <vector>

#include "base/test_support.h"

namespace orva::band_checks_test {
namespace {

constexpr std::int32_t kOut = 6;
constexpr float kTwoPi = 6.2831855f;

using BandChecksTest = test_support::FolderConsoleTest;

TEST_F(BandChecksTest, BandEstimateByInputCode) {
  std::int32_t ierr = 7;
  float wmin = 0.0f, wmax = 0.0f;
  const std::array<float, 7> hs4 = {4.0f};
  CWMIMA(11, hs4, wmin, wmax, kOut, ierr);
  EXPECT_NEAR(wmin, 0.32555f, 1e-5f);
  EXPECT_NEAR(wmax, 3.25554f, 1e-5f);
  EXPECT_EQ(ierr, 7);
  const std::array<float, 7> jonswap = {4.0f, 10.0f, 3.3f};
  // Code 23 has no case of its own, so the default branch applies, with the factors 0.5 and 4.5.
  CWMIMA(23, jonswap, wmin, wmax, kOut, ierr);
  EXPECT_FLOAT_EQ(wmin, 0.5f * kTwoPi / 10.0f);
  EXPECT_FLOAT_EQ(wmax, 4.5f * kTwoPi / 10.0f);
  const std::array<float, 7> peak = {0.6f};
  CWMIMA(21, peak, wmin, wmax, kOut, ierr);
  EXPECT_FLOAT_EQ(wmin, 0.3f);
  const std::array<float, 7> tz = {4.0f, 10.0f};
  CWMIMA(13, tz, wmin, wmax, kOut, ierr);
  // The centre period is 1.0864 * 10 = 10.864, and code 13 takes the upper factor 4.
  EXPECT_FLOAT_EQ(wmax, 4.0f * kTwoPi / 10.864f);
}

TEST_F(BandChecksTest, RangeMessageOnlyWhenTheBandReachesOutside) {
  const std::array<std::int32_t, 14> sea = {11};
  const std::array<float, 7> hs4 = {4.0f};
  std::int32_t ierr = 0;
  // The band 0.32555 .. 3.25554 rad/s inside the transfer functions' range: silent.
  const std::vector<float> wide = {0.3f, 1.0f, 3.3f};
  TRFINF("BARGE", "FIRST ORDER WAVE FORCE TRANSFER FUNCTIONS", 0.0f, 0.0f, sea, hs4, wide, 3, 2, 2,
         kOut, kOut, ierr);
  EXPECT_EQ(output(), "");
  // The transfer functions start 0.01 Hz above the band.
  const std::vector<float> late = {0.32555f + 0.01f * kTwoPi, 3.3f};
  // Both units are the same, so just one print amount is 2; with two the message would appear
  // twice.
  TRFINF("BARGE", "FIRST ORDER WAVE FORCE TRANSFER FUNCTIONS", 0.0f, 0.0f, sea, hs4, late, 2, 2, 0,
         kOut, kOut, ierr);
  EXPECT_EQ(ierr, 0);
  // The table's ends are 0.388 / 2 pi = 0.062 and 3.3 / 2 pi = 0.525; the band's are 0.052 and
  // 0.518.
  const std::vector<std::string> want = {
      "",
      "      Body : BARGE   ",
      "      FIRST ORDER WAVE FORCE TRANSFER FUNCTIONS   ",
      "",
      "      Specified frequency range for transfer functions:  0.062 -  0.525 Hz",
      "      Frequency range for the calculated wave spectrum:  0.052 -  0.518 Hz",
      "",
      "      Responses will be calculated",
      "      with linear extrapolation on TRFs below . . . . :  0.062 Hz",
      "      with TRFs equal to zero above . . . . . . . . . :  0.525 Hz",
      "",
      ""};
  EXPECT_EQ(output_lines(), want);
  // Low print amounts on both units: nothing. A numeric spectrum uses the band given.
  clear_output();
  TRFINF("BARGE", "T", 0.0f, 0.0f, sea, hs4, late, 2, 1, 1, kOut, kOut, ierr);
  const std::array<std::int32_t, 14> numeric = {100};
  // Code 100 keeps the band 0.5 to 3.0, which lies inside 0.388 to 3.3, so here the range and not
  // the print amount gives silence.
  TRFINF("BARGE", "T", 0.5f, 3.0f, numeric, hs4, late, 2, 2, 0, kOut, kOut, ierr);
  EXPECT_EQ(output(), "");
}

TEST_F(BandChecksTest, PeakPeriodFromTheStrongestLines) {
  using C = std::complex<float>;
  // Ten lines of two directions from 0.5 rad/s in steps of 0.1.
  std::vector<C> c(20, C(0.6f, 0.8f));
  const std::array<float, 5> frec = {0.1f, 0.5f, 1.4f, 0.0f, 0.0f};
  std::vector<float> work(10, 0.0f);
  std::int32_t ierr = 0;
  float tp = 0.0f;
  c[2 * 5] = c[2 * 5 + 1] = C(0.0f, 1.2f);  // line 6 more than 5 % above the rest
  SPEAK(1, 10, 2, c, frec, tp, work, kOut, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_FLOAT_EQ(tp, kTwoPi / 1.0f);

  // A flat top over lines 5 and 6 gives the period of its centre; the swell's record is used.
  c[2 * 4] = c[2 * 4 + 1] = C(0.0f, 1.2f);
  const std::array<float, 5> swell = {0.1f, 0.0f, 0.0f, 0.5f, 1.4f};
  // Without this the sums of the first call would carry over into the second.
  std::fill(work.begin(), work.end(), 0.0f);
  SPEAK(2, 10, 2, c, swell, tp, work, kOut, ierr);
  EXPECT_FLOAT_EQ(tp, kTwoPi / 0.95f);

  tp = 3.0f;
  SPEAK(1, 0, 2, c, frec, tp, work, kOut, ierr);
  EXPECT_EQ(tp, 3.0f);
  EXPECT_EQ(ierr, 0);
  SPEAK(1, 10, 0, c, frec, tp, work, kOut, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("\n       NDIR1 =     0 FOURIER COMPONENTS OF WIND SEA MUST \n\n BE > 0 \n"))
      << output();
  EXPECT_TRUE(shown("SPEAK")) << output();
  EXPECT_TRUE(shown(" 100,")) << output();
}

}  // namespace
}  // namespace orva::band_checks_test
