#include "signal/wave_spectra.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <vector>

#include "base/process.h"
#include "base/test_support.h"
#include "base/units.h"

namespace orva::wave_spectra_test {
namespace {

constexpr double kPi = 3.14159265358979;
constexpr float kG = 9.81f;

// Trapezoidal m0 of the ordinates on a fine grid, accumulated in double.
double zeroth_moment(const std::function<float(float)>& s, double w0, double w1, int n = 40000) {
  const double h = (w1 - w0) / n;
  double sum = 0.5 * (s(static_cast<float>(w0)) + s(static_cast<float>(w1)));
  for (int i = 1; i < n; ++i) sum += s(static_cast<float>(w0 + i * h));
  return sum * h;
}

using SpectraTest = test_support::FolderConsoleTest;

// The area under each spectrum is the variance Hs^2/16, as closely as its constants allow:
// Bretschneider and Ochi-Hubble exactly; the two Pierson-Moskowitz forms by their rounded
// constants (173/(4*691) and 0.0081 g^2/(4*3.11) in place of 1/16); JONSWAP with the usual
// alpha(Hs, Tp, gamma) to within that formula's 1 %; Scott by its fitted shape.
TEST_F(SpectraTest, EverySpectrumIntegratesToItsVariance) {
  for (float hs : {2.0f, 4.0f, 8.0f}) {
    for (float tp : {6.0f, 10.0f, 14.0f}) {
      const double variance = hs * hs / 16.0;
      SCOPED_TRACE(testing::Message() << "Hs " << hs << " T " << tp);
      const double br = zeroth_moment([&](float w) { return BRSPEC(hs, tp, w); }, 0.01, 12.0);
      EXPECT_NEAR(br / variance, 1.0, 1e-3);

      const double pm1 = zeroth_moment(
          [&](float w) { return PMSPEC(hs, tp, w, 1, kG); }, 0.01, 12.0);
      EXPECT_NEAR(pm1 / (173.0 / (4.0 * 691.0) * hs * hs), 1.0, 1e-3);
      EXPECT_NEAR(pm1 / variance, 1.0, 2e-3);

      const double pm2 = zeroth_moment(
          [&](float w) { return PMSPEC(hs, tp, w, 2, kG); }, 0.01, 12.0);
      EXPECT_NEAR(pm2 / (0.0081 * kG * kG / (4.0 * 3.11) * hs * hs), 1.0, 1e-3);
      EXPECT_NEAR(pm2 / variance, 1.0, 3e-3);

      for (float gamma : {1.0f, 2.0f, 3.3f, 5.0f}) {
        const float wp = static_cast<float>(2.0 * kPi / tp);
        const float alpha_hs = static_cast<float>(5.0 / 16.0 * hs * hs * std::pow(wp, 4.0) /
                                                  (kG * kG) * (1.0 - 0.287 * std::log(gamma)));
        const double jo = zeroth_moment(
            [&](float w) {
              float alpha = alpha_hs, beta = 1.25f, g = gamma, siga = 0, sigb = 0;
              return JOSPEC(wp, alpha, beta, g, siga, sigb, w, kG);
            },
            0.01, 12.0);
        EXPECT_NEAR(jo / variance, 1.0, 1e-2) << "gamma " << gamma;
      }

      const float wp = static_cast<float>(2.0 * kPi / tp);
      const double ds = zeroth_moment(
          [&](float w) {
            float p1 = 0, p2 = 0, p3 = 0, p6 = 0, p7 = 0;
            std::int32_t ierr = 0;
            return DSSPEC(p1, p2, p3, hs, wp, p6, p7, w, 6, ierr);
          },
          0.0, wp + 2.0, 200000);
      EXPECT_NEAR(ds / variance, 1.0, 1e-2);
    }
  }
  // Ochi-Hubble: two components, each with its own variance.
  const float hs2[] = {3.0f, 2.0f}, wm[] = {0.5f, 1.1f};
  for (float l1 : {1.0f, 2.5f, 6.0f}) {
    const float lambda[] = {l1, 2.0f};
    const double oc = zeroth_moment([&](float w) { return OCSPEC(hs2, wm, lambda, w); }, 0.01,
                                    12.0);
    EXPECT_NEAR(oc / ((9.0 + 4.0) / 16.0), 1.0, 1e-3) << "lambda " << l1;
  }
}

TEST(Spectra, PiersonMoskowitzOneParameterValueAndSmallFrequencies) {
  float w = 0.5f;
  const double expected = 0.0081 * 96.2361 * 32.0 * std::exp(-3.11 / 16.0 / 0.0625);
  EXPECT_NEAR(PMSPEC(4.0f, 0.0f, w, 2, kG), expected, 1e-5 * expected);
  // Not positive: replaced by 1e-4 and written back; the exponent limit gives 0.
  w = 0.0f;
  EXPECT_EQ(PMSPEC(4.0f, 8.0f, w, 1, kG), 0.0f);
  EXPECT_EQ(w, 1e-4f);
  float tiny = 1e-3f;
  EXPECT_EQ(PMSPEC(4.0f, 8.0f, tiny, 2, kG), 0.0f);
  EXPECT_EQ(BRSPEC(4.0f, 8.0f, 1e-3f), 0.0f);
  EXPECT_EQ(BRSPEC(4.0f, 8.0f, 0.0f), 0.0f);
}

TEST(Spectra, JonswapDefaultsAreWrittenBackAndGammaOneIsPiersonMoskowitzShape) {
  float alpha = 0, beta = -1, gamma = 0, siga = 0, sigb = 0;
  JOSPEC(0.6f, alpha, beta, gamma, siga, sigb, 0.7f, kG);
  EXPECT_EQ(alpha, 0.008f);
  EXPECT_EQ(beta, 1.25f);
  EXPECT_EQ(gamma, 3.3f);
  EXPECT_EQ(siga, 0.07f);
  EXPECT_EQ(sigb, 0.09f);
  for (float w : {0.3f, 0.6f, 0.9f, 2.0f}) {
    float a = 0.01f, b = 1.25f, g = 1.0f, sa = 0.07f, sb = 0.09f;
    const double pm = 0.01 * kG * kG * std::pow(w, -5.0) * std::exp(-1.25 * std::pow(0.6 / w, 4));
    EXPECT_NEAR(JOSPEC(0.6f, a, b, g, sa, sb, w, kG), pm, 1e-5 * pm) << w;
  }
  // A frequency that is not positive is taken as 1e-4 but left as it was.
  float a = 0, b = 0, g = 0, sa = 0, sb = 0;
  EXPECT_EQ(JOSPEC(0.6f, a, b, g, sa, sb, -1.0f, kG), 0.0f);
}

TEST_F(SpectraTest, ScottSpectrumBandAndRefusedParameters) {
  float p1 = 0, p2 = 0, p3 = 0, p6 = 0.0f, p7 = 0;
  std::int32_t ierr = 0;
  EXPECT_FLOAT_EQ(DSSPEC(p1, p2, p3, 3.0f, 0.8f, p6, p7, 0.8f, 6, ierr), 0.214f * 9.0f);
  EXPECT_EQ(p1, 0.214f);
  EXPECT_EQ(p2, 0.065f);
  EXPECT_EQ(p3, 0.26f);
  EXPECT_EQ(p6, -0.26f);
  EXPECT_EQ(p7, 1.65f);
  EXPECT_EQ(DSSPEC(p1, p2, p3, 3.0f, 0.8f, p6, p7, 0.8f + 1.65f, 6, ierr), 0.0f);
  EXPECT_EQ(DSSPEC(p1, p2, p3, 3.0f, 0.8f, p6, p7, 0.8f - 0.27f, 6, ierr), 0.0f);
  EXPECT_EQ(ierr, 0);
  // P3 = 0.1 with P6 = -0.26: x + P3 < 0 inside the band. Refused, never a NaN.
  float q3 = 0.1f, q6 = -1.0f;
  const float s = DSSPEC(p1, p2, q3, 3.0f, 0.8f, q6, p7, 0.8f - 0.2f, 6, ierr);
  EXPECT_EQ(s, 0.0f);
  EXPECT_EQ(ierr, -1);
  EXPECT_NE(output().find("ERROR RETURN FROM ROUTINE - DSSPEC"), std::string::npos);
  EXPECT_NE(output().find("P3 + P6 IS NEGATIVE"), std::string::npos) << output();
}

TEST(Spectra, OchiHubbleAtZeroFrequencyIsZero) {
  const float hs[] = {3.0f, 2.0f}, wm[] = {0.5f, 1.1f}, lambda[] = {3.0f, 2.0f};
  EXPECT_EQ(OCSPEC(hs, wm, lambda, 0.0f), 0.0f);
  EXPECT_EQ(OCSPEC(hs, wm, lambda, 1e-6f), 0.0f);
  EXPECT_GT(OCSPEC(hs, wm, lambda, 0.5f), 0.0f);
}

TEST_F(SpectraTest, OchiHubbleStopsTheRunAtAGammaPole) {
  const float hs[] = {3.0f, 2.0f}, wm[] = {0.5f, 1.1f}, lambda[] = {0.0f, 2.0f};
  EXPECT_THROW(OCSPEC(hs, wm, lambda, 0.5f), ProgramStop);
  EXPECT_NE(output().find("*** ATTEMPTED TO TAKE GAMMA FUNCTION OF"), std::string::npos);
}

TEST(Spectra, TabulatedSpectrumSearchesUpwardAndInterpolates) {
  const std::vector<float> fs = {0.2f, 0.4f, 0.6f, 1.0f, /* ordinates */ 1.0f, 3.0f, 2.0f, 0.0f};
  std::int32_t ipos = 1;
  EXPECT_EQ(MESPEC(fs, 0.1f, ipos, 4), 0.0f);  // below: 0, IPOS unchanged
  EXPECT_EQ(ipos, 1);
  EXPECT_EQ(MESPEC(fs, 0.2f, ipos, 4), 1.0f);
  EXPECT_FLOAT_EQ(MESPEC(fs, 0.3f, ipos, 4), 2.0f);
  EXPECT_EQ(MESPEC(fs, 0.4f, ipos, 4), 3.0f);  // exact hit
  EXPECT_EQ(ipos, 2);
  EXPECT_FLOAT_EQ(MESPEC(fs, 0.8f, ipos, 4), 1.0f);
  EXPECT_EQ(ipos, 3);
  EXPECT_EQ(MESPEC(fs, 1.0f, ipos, 4), 0.0f);
  EXPECT_EQ(MESPEC(fs, 1.01f, ipos, 4), 0.0f);
  // A lower frequency after a higher one is found again, not extrapolated.
  ipos = 3;
  EXPECT_FLOAT_EQ(MESPEC(fs, 0.3f, ipos, 4), 2.0f);
  EXPECT_EQ(ipos, 1);
}

TEST(Spectra, HindcastTendsToTheFullyDevelopedSea) {
  const float u = 40.0f;  // ft/s
  EXPECT_NEAR(SIGH(u, 1e12f), 0.283f * u * u / 32.16f, 1e-4);
  EXPECT_NEAR(SIGT(u, 1e12f), 1.2f * 2.0f * 3.1415927f * u / 32.16f, 1e-4);
  EXPECT_LT(SIGH(u, 1e5f), SIGH(u, 1e7f));
  EXPECT_EQ(SIGH(0.0f, 1e5f), 0.0f);
  EXPECT_EQ(SIGT(0.0f, 0.0f), 0.0f);
}

TEST_F(SpectraTest, MomentsOfTabulatedSpectra) {
  const int n = 2001;
  std::vector<float> s(n, 1.0f), f(n);
  for (int i = 0; i < n; ++i) f[i] = static_cast<float>(i) / (n - 1);
  float m0, m1, m2, m3, m4, eps2;
  std::int32_t ierr = 5;
  MOMENT(s, f, 0.0f, n, 0.0f, 2, m0, m1, m2, m3, m4, eps2, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_NEAR(m0, 1.0, 1e-5);
  EXPECT_NEAR(m1, 1.0 / 2, 1e-5);
  EXPECT_NEAR(m2, 1.0 / 3, 1e-5);
  EXPECT_NEAR(m3, 1.0 / 4, 1e-5);
  EXPECT_NEAR(m4, 1.0 / 5, 1e-5);
  EXPECT_NEAR(eps2, 1.0 - (1.0 / 9) / (1.0 / 5), 1e-4);

  // The same grid equidistant in one call, and in two calls of which the second continues
  // where the first ended.
  const float df = 1.0f / (n - 1);
  float a0, a1, a2, a3, a4, e;
  MOMENT(s, f, 0.0f, n, df, 1, a0, a1, a2, a3, a4, e, 6, ierr);
  EXPECT_NEAR(a4, m4, 1e-5);
  const int half = 1001;
  float b0, b1, b2, b3, b4, c0, c1, c2, c3, c4;
  MOMENT(s, f, 0.0f, half, df, 1, b0, b1, b2, b3, b4, e, 6, ierr);
  MOMENT(std::span<const float>(s).subspan(half - 1), f, 123.0f, n - half + 1, df, 0, c0, c1, c2,
         c3, c4, e, 6, ierr);
  EXPECT_NEAR(b2 + c2, m2, 1e-4);
  EXPECT_NEAR(b4 + c4, m4, 1e-4);

  // Nothing there: m0 = 0 and EPS2 = 1.
  std::vector<float> zero(n, 0.0f);
  MOMENT(zero, f, 0.0f, n, df, 1, m0, m1, m2, m3, m4, eps2, 6, ierr);
  EXPECT_EQ(m0, 0.0f);
  EXPECT_EQ(eps2, 1.0f);
}

TEST_F(SpectraTest, GammaFunctionValuesAndPoles) {
  struct Case {
    float x;
    double gamma_x_plus_1;
  };
  for (const Case& c : {Case{0.0f, 1.0}, Case{1.0f, 1.0}, Case{-0.5f, std::sqrt(kPi)},
                        Case{0.5f, std::sqrt(kPi) / 2}, Case{4.0f, 24.0}, Case{3.7f, std::tgamma(4.7)},
                        Case{-2.5f, std::tgamma(-1.5)}, Case{-0.25f, std::tgamma(0.75)}}) {
    std::int32_t ierr = 0;
    EXPECT_NEAR(GAMMF(c.x, ierr), c.gamma_x_plus_1, 1e-6 * std::fabs(c.gamma_x_plus_1) + 1e-7)
        << c.x;
    EXPECT_EQ(ierr, 0);
  }
  for (float pole : {-1.0f, -3.0f}) {
    std::int32_t ierr = 0;
    EXPECT_EQ(GAMMF(pole, ierr), 0.0f);
    EXPECT_EQ(ierr, -1);
  }
  EXPECT_NE(output().find("\n\n\n     *** ATTEMPTED TO TAKE GAMMA FUNCTION OF-0.1000000E+01 ***\n"),
            std::string::npos)
      << output();
}

TEST_F(SpectraTest, WaveNumberSatisfiesTheDispersionRelation) {
  const float pi = 3.1415927f;
  struct Case {
    float w, h;
  };
  // Deep, intermediate and shallow water.
  for (const Case& c : {Case{1.2f, 200.0f}, Case{0.6f, 30.0f}, Case{0.4f, 20.0f},
                        Case{0.3f, 5.0f}, Case{0.1f, 2.0f}, Case{2.0f, 0.5f}}) {
    std::int32_t ierr = 9;
    const float k = WAVNUM(pi, c.w, kG, c.h, 6, ierr);
    EXPECT_EQ(ierr, 0);
    const double lhs = static_cast<double>(c.w) * c.w;
    const double rhs = kG * k * std::tanh(static_cast<double>(k) * c.h);
    EXPECT_NEAR(rhs / lhs, 1.0, 1e-4) << c.w << " " << c.h;
  }
  // Deep water returns w^2/g without iterating; no frequency, no wave number.
  std::int32_t ierr = 0;
  EXPECT_EQ(WAVNUM(pi, 1.2f, kG, 200.0f, 6, ierr), 1.2f * 1.2f / kG);
  EXPECT_EQ(WAVNUM(pi, 0.0f, kG, 20.0f, 6, ierr), 0.0f);
  EXPECT_EQ(ierr, 0);
}

TEST_F(SpectraTest, WaveNumberReportsBadDepthAndNonConvergence) {
  const float pi = 3.1415927f;
  std::int32_t ierr = 0;
  EXPECT_EQ(WAVNUM(pi, 0.5f, kG, 0.0f, 6, ierr), 0.0f);
  EXPECT_EQ(ierr, -1);
  // A frequency that is not a number never converges: a warning with the last values.
  const float k = WAVNUM(pi, std::numeric_limits<float>::quiet_NaN(), kG, 20.0f, 6, ierr);
  EXPECT_TRUE(std::isnan(k));
  EXPECT_EQ(ierr, 1);
  const std::string out = output();
  EXPECT_NE(out.find("*** WARNING FROM ROUTINE - WAVNUM"), std::string::npos) << out;
  EXPECT_NE(out.find("IIT    :       25"), std::string::npos) << out;
}

}  // namespace
}  // namespace orva::wave_spectra_test
