/*
 * Checks the spectral kernels against hand-worked values and exact printed text. The SPECTX cases
 * cover smoothing, a length that is not a power of two and a refused series; the ACSPEC case runs
 * the whole cycle of counting up and averaging; MAXRSP and TXTS40 follow with one case each.
 * Several output variables start at odd negative values, so one left unwritten, or written after a
 * refusal, shows.
 */
#include "postproc/spectral_kernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"

namespace orva::spectral_kernels_test {
namespace {

using I32 = std::int32_t;
using SpectralKernelsTest = test_support::FolderConsoleTest;

constexpr double kPi = 3.14159265358979323846;

// x = 2 sin(w0 t) on frequency line 32 of 1024 samples at DT 0.5, with two spare values.
std::vector<float> sine_on_line_32() {
  std::vector<float> x(1024 + 2, 0.0f);
  // 32 whole periods of 32 samples each fill the record, so the energy falls on one line instead
  // of leaking to its neighbours.
  for (int j = 0; j < 1024; ++j) x[j] = static_cast<float>(2.0 * std::sin(2.0 * kPi * 32 * j / 1024));
  return x;
}

TEST_F(SpectralKernelsTest, SmoothedSpectrumOfASineSpreadsItsLineOverThreeOutputs) {
  std::vector<float> x = sine_on_line_32();
  float frq1 = -1, df = -1;
  I32 ns = -1, ierr = -5;
  SPECTX(1024, 0.5f, frq1, df, x, 2, ns, 0, 6, ierr);
  EXPECT_EQ(ierr, 0);
  // 512 raw values and MSM 2 give (512 - 1) / 2 - 1 = 254.
  EXPECT_EQ(ns, 254);
  const double dw = 2.0 * kPi / 512.0;
  EXPECT_NEAR(df, 2.0 * dw, 1e-6);
  EXPECT_NEAR(frq1, 2.0 * dw, 1e-6);
  // Raw ordinate A^2 N DT / (4 pi) = 512/pi on line 32, shared by outputs 15, 16 and 17
  // (windows of five raw values advancing by two), at j MSM dw = 0.3682, 0.3927, 0.4172.
  const double line = 512.0 / kPi;
  EXPECT_NEAR(line, 162.97, 0.005);
  const View1 out(x);
  for (I32 j = 1; j <= ns; ++j) {
    const double expected = (j >= 15 && j <= 17) ? line / 5.0 : 0.0;
    EXPECT_NEAR(out(j), expected, 1e-3) << j;
  }
  EXPECT_NEAR(frq1 + 14 * df, 0.3682, 1e-4);
  EXPECT_NEAR(frq1 + 16 * df, 0.4172, 1e-4);
  EXPECT_EQ(output(), "");
}

TEST_F(SpectralKernelsTest, LengthNotAPowerOfTwoUsesTheFirstPowerOfTwoValues) {
  std::vector<float> x(1002, 0.0f);
  for (int j = 0; j < 1000; ++j) x[j] = static_cast<float>(std::cos(0.1 * j));
  float frq1 = -1, df = -1;
  I32 ns = -1, ierr = -5;
  SPECTX(1000, 0.2f, frq1, df, x, 0, ns, 0, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(ns, 256);
  EXPECT_EQ(frq1, 0.0f);
  EXPECT_NEAR(df, 2.0 * kPi / (512 * 0.2), 1e-6);
  // The whole text is compared, so a change to the wording or column widths in SPECTX has to be
  // made here as well.
  EXPECT_EQ(output(),
            "\n\n"
            "   *** WARNING FROM SUBROUTINE SPECTX ***\n"
            "       INPUT SERIES FOR SPECTRAL ANALYSIS CONTAINS      1000 VALUES\n"
            "       THE ANALYSIS INCUDES ONLY THE        512 FIRST VALUES.\n"
            "\n");
}

TEST_F(SpectralKernelsTest, SeriesTooShortForTheSmoothingIsRefusedUntouched) {
  // N = 12 sits exactly on the limit 4 * 2 + 4; the vector has the two extra places on top.
  std::vector<float> x(14);
  for (int j = 0; j < 14; ++j) x[j] = static_cast<float>(j);
  const std::vector<float> before = x;
  float frq1 = -1, df = -2;
  I32 ns = -3, ierr = -5;
  SPECTX(12, 0.1f, frq1, df, x, 2, ns, 0, 6, ierr);
  EXPECT_EQ(ierr, 2);
  EXPECT_EQ(x, before);
  EXPECT_EQ(ns, -3);
  EXPECT_EQ(frq1, -1.0f);
  EXPECT_EQ(df, -2.0f);
  EXPECT_EQ(output(),
            "\n"
            "     *** ERROR IN SUBROUTINE SPECTX ***\n"
            "     INPUT SERIES CONTAINS ONLY        12 VALUES\n"
            "     SMOOTHING PARAMETER M =   2\n"
            "     NO ANALYSIS IS CARRIED OUT\n"
            "\n");
}

TEST_F(SpectralKernelsTest, AccumulationAveragesAndKeepsTheTwoValuesPastTheSeries) {
  // Two series of the same sine with amplitudes 2 and 4: the average line is (1 + 4)/2 times
  // that of amplitude 2.
  std::vector<float> spec(513, -1.0f);
  // Counter 0 makes the first call clear SPEC, whose -1 fill would otherwise remain in the sums.
  I32 counter = 0, ns = 0, ierr = 0;
  float frq1 = 0, df = 0;
  for (float scale : {1.0f, 2.0f}) {
    std::vector<float> x = sine_on_line_32();
    for (float& v : x) v *= scale;
    // For 1024 samples the transform writes into these two places, so the marks survive only if
    // ACSPEC puts them back.
    x[1024] = 7.0f;
    x[1025] = -8.0f;
    ACSPEC(counter, 6, 0, 0, 0, 1024, 0.5f, x, ns, frq1, df, spec, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(x[1024], 7.0f);
    EXPECT_EQ(x[1025], -8.0f);
  }
  EXPECT_EQ(counter, 2);
  EXPECT_EQ(ns, 512);
  counter = -counter;
  // Counter -2 halves the sums. The averaging branch does not look at X, so an empty span is
  // accepted.
  ACSPEC(counter, 6, 0, 0, 0, 1024, 0.5f, {}, ns, frq1, df, spec, ierr);
  EXPECT_NEAR(spec[32], 2.5 * 512.0 / kPi, 0.01);
  EXPECT_NEAR(spec[31], 0.0, 1e-3);
  // A refused series adds nothing and still counts.
  std::vector<float> s(14, 1.0f);
  counter = 0;
  ACSPEC(counter, 6, 0, 2, 0, 12, 0.1f, s, ns, frq1, df, spec, ierr);
  EXPECT_EQ(ierr, 2);
  EXPECT_EQ(counter, 1);
  // The reset set NS to 12 / 2 + 1 = 7 before SPECTX refused, and those seven values were cleared.
  EXPECT_EQ(ns, 7);
  for (I32 i = 0; i < 7; ++i) EXPECT_EQ(spec[i], 0.0f);
}

TEST_F(SpectralKernelsTest, ResponseParametersOfANarrowSpectrum) {
  // A level spectrum of 10 on 0.9, 1.0, 1.1 rad/s by the trapezoid rule: m0 = 2, m1 = 2,
  // m2 = 0.05 (8.1 + 10) + 0.05 (10 + 12.1) = 2.01.
  const std::vector<float> f = {0.9f, 1.0f, 1.1f};
  const std::vector<float> s = {10.0f, 10.0f, 10.0f};
  const std::vector<float> dur = {1000.0f, 0.5f};
  std::vector<float> resp(7, -1.0f), mom(5, -1.0f);
  MAXRSP(3, f, s, 2, dur, resp, mom, 6);
  EXPECT_NEAR(mom[0], 2.0, 1e-5);
  EXPECT_NEAR(mom[1], 2.0, 1e-5);
  EXPECT_NEAR(mom[2], 2.01, 1e-5);
  EXPECT_NEAR(resp[0], std::sqrt(2.0), 1e-6);
  EXPECT_NEAR(resp[2], 2.0 * kPi, 1e-4);
  const double tz = 2.0 * kPi / std::sqrt(1.005);
  EXPECT_NEAR(resp[3], tz, 1e-4);
  EXPECT_NEAR(resp[4], std::sqrt(kPi), 1e-5);
  const double d = std::sqrt(std::log(1000.0 / tz));
  // sqrt(2 m0) is 2 here; with 1000 / tz about 159.6 and d about 2.25 the expected value is about
  // 4.76.
  EXPECT_NEAR(resp[5], 2.0 * (d + 0.5772 / (2.0 * d)), 1e-4);
  EXPECT_EQ(resp[6], 0.0f);  // fewer than one crossing in the duration
  // No energy: every period 0.
  const std::vector<float> zero = {0.0f, 0.0f, 0.0f};
  // The vectors still hold the first call's results, so the zeros below must come from this call.
  MAXRSP(3, f, zero, 2, dur, resp, mom, 6);
  EXPECT_EQ(resp[0], 0.0f);
  EXPECT_EQ(resp[2], 0.0f);
  EXPECT_EQ(resp[3], 0.0f);
  EXPECT_EQ(resp[5], 0.0f);
}

TEST_F(SpectralKernelsTest, SmoothingParameterReport) {
  I32 ierr = -7;
  TXTS40(3, 0, 1, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(output(), "       Smoothing parameter               :     3\n");
  clear_output();
  TXTS40(-2, 0, 1, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("TXTS40"));
  EXPECT_TRUE(shown("       Negative smoothing parameter given, MSM =   -2\n"
                    "   *** DATA GROUP IGNORED!\n"));
  // The two trailing blanks and the capital S match the report line but not the message for a
  // negative value.
  EXPECT_FALSE(shown("Smoothing parameter  "));
  // The plot text without a current plot fails: reported, and no print line.
  clear_output();
  TXTS40(3, 1, 9, 6, ierr);
  EXPECT_EQ(ierr, -1000);
  EXPECT_TRUE(shown("TXTS40"));
  EXPECT_FALSE(shown("Smoothing parameter  "));
}

}  // namespace
}  // namespace orva::spectral_kernels_test
