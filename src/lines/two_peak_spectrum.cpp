/*
 * Splits a sea into two peaks and sums their densities on a frequency grid. DPSPAR compares the
 * period with 6.6 times the cube root of the height to choose the swell or the wind branch, and
 * shares the height so that the squares of the two parts add up to its square. SPTH1 hands both
 * peaks to SPTH2, which turns each into a normalised shape scaled by height and period.
 */
#include "lines/two_peak_spectrum.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>

#include "base/constants.h"
#include "base/format.h"
#include "base/views.h"
#include "dialogue/text_questions.h"

namespace orva {
namespace {

constexpr float kG = 9.81f;

// The factor that gives the shape Y^-N exp(-(N/M) Y^-M) unit area over Y.
float shape_normaliser(float n, float m) {
  const float a = (n - 1.0f) / m;
  return m * std::pow(n / m, a) / std::tgamma(a);
}

// The terminal lines of one peak, after its heading lines.
void show_peak(std::int32_t nbefore, std::initializer_list<std::string> headings, float hs,
               float tp, float gamma, float n, float m) {
  // The column titles and the values take two of the four places, so at most two headings fit.
  std::array<std::string, 4> lines;
  std::size_t k = 0;
  for (const std::string& h : headings) lines[k++] = h;
  lines[k++] = "     Hm0       Tp        Gamma      N        M";
  lines[k++] = Line().x(2).f(hs, 7, 2).f(tp, 9, 2).f(gamma, 12, 3).f(n, 8, 2).f(m, 9, 2).str();
  DISTEX(nbefore, 1, static_cast<std::int32_t>(k), std::span<const std::string>(lines.data(), k));
}

}  // namespace

void SPTH1(std::int32_t IOPT, std::int32_t NFREQ, float FSTART, float DF, std::span<float> S,
           float HS, float TP) {
  // The negated test also sends a NaN height or period to the zero spectrum.
  if (!(HS > 0.0f && TP > 0.0f)) {
    const View1<float> s(S);
    for (std::int32_t i = 1; i <= NFREQ; ++i) s(i) = 0.0f;
    return;
  }
  float hs1 = 0, tp1 = 0, g1 = 0, n1 = 0, m1 = 0, hs2 = 0, tp2 = 0, g2 = 0, n2 = 0, m2 = 0;
  std::int32_t isea = 0;
  DPSPAR(0, HS, TP, hs1, tp1, g1, n1, m1, hs2, tp2, g2, n2, m2, isea);
  // This call clears S and the next one adds to it, so their order matters.
  SPTH2(IOPT, 0, hs1, tp1, g1, n1, m1, FSTART, DF, NFREQ, S);
  SPTH2(IOPT, 1, hs2, tp2, g2, n2, m2, FSTART, DF, NFREQ, S);
}

void SPTH2(std::int32_t IOPT, std::int32_t IADD, float HS, float TP, float GAMMA, float N,
           float M, float FSTART, float DF, std::int32_t NFREQ, std::span<float> S) {
  const View1<float> s(S);
  if (IADD != 1) {
    for (std::int32_t i = 1; i <= NFREQ; ++i) s(i) = 0.0f;
  }
  if (!(TP > 0.0f && GAMMA > 0.0f)) return;
  float fp = 1.0f / TP;
  const float g0 = shape_normaliser(N, M);
  const float e = (2.2f * std::pow(M, -3.3f) + 0.57f) * std::pow(N, 0.53f - 0.58f * std::pow(M, 0.37f)) +
                  0.94f - 1.04f * std::pow(M, -1.9f);
  const float lng = std::log(GAMMA);
  // std::pow of a negative base with a fractional exponent is NaN, hence the power of the
  // magnitude with the sign put back. GAMMA 1 gives 0 here and so agamma 1.
  const float lng_e = std::copysign(std::pow(std::fabs(lng), e), lng);
  const float agamma =
      (1.0f + 4.1f * std::pow(N - 2.0f * std::pow(M, 0.28f) + 5.3f, 0.96f - 1.45f * std::pow(M, 0.1f)) *
                  lng_e) /
      GAMMA;
  float s0 = g0 * agamma * HS * HS * TP / 16.0f;
  if (IOPT == 1) {
    // y has no unit, so only the peak frequency and the density scale change; dividing by 2 pi
    // keeps the area the same.
    fp = kTwoPiF / TP;
    s0 = s0 / kTwoPiF;
  }
  float f = FSTART - DF;
  for (std::int32_t i = 1; i <= NFREQ; ++i) {
    f += DF;
    // At 0 the product below would be infinity times 0, which is NaN.
    if (f <= 0.0f) {
      s(i) = 0.0f;
      continue;
    }
    const float y = f / fp;
    const float sigma = y < 1.0f ? 0.07f : 0.09f;
    // peak is 1 at y = 1, where the full GAMMA applies, and falls towards 0 on both sides, where
    // the factor tends to 1.
    const float peak = std::exp(-(y - 1.0f) * (y - 1.0f) / (2.0f * sigma * sigma));
    s(i) += s0 * std::pow(y, -N) * std::exp(-(N / M) * std::pow(y, -M)) * std::pow(GAMMA, peak);
  }
}

void DPSPAR(std::int32_t IDISP, float HS, float TP, float& HS1, float& TP1, float& GAM1,
            float& N1, float& M1, float& HS2, float& TP2, float& GAM2, float& N2, float& M2,
            std::int32_t& ISEA) {
  ISEA = 0;
  const float tpf = 6.6f * std::pow(HS, 1.0f / 3.0f);
  const float n = 0.5f * std::sqrt(HS) + 3.2f;
  // HS 4 gives tpf of about 10.48, so TP 15 is swell and TP 8 is wind; equality counts as wind.
  const bool swell = TP > tpf;
  float ratio = 0.0f;
  if (swell) {
    // eps grows from 0 at tpf to 1 at a period of 25, and the 24.9 guard keeps the divisor away
    // from 0. HS 4 and TP 15 give eps 0.311 and ratio 0.736.
    const float eps = tpf > 24.9f ? 1.0f : std::min(1.0f, (TP - tpf) / (25.0f - tpf));
    ratio = 0.6f + 0.4f * std::exp(-(eps / 0.3f) * (eps / 0.3f));
    HS1 = ratio * HS;
    TP1 = TP;
    GAM1 = std::min(50.0f, 35.0f * (1.0f + 3.5f * std::exp(-HS)) *
                               std::pow(kTwoPiF * HS / (kG * tpf * tpf), 0.857f) *
                               (1.0f + 6.0f * eps));
  } else {
    ISEA = 1;
    const float tl = 2.0f * std::sqrt(HS);
    // eps is 0 at tpf and 1 at tl: HS 4 and TP 8 give 0.382 and ratio 0.867.
    const float eps = (tpf - TP) / (tpf - tl);
    ratio = 0.7f + 0.3f * std::exp(-(2.0f * eps) * (2.0f * eps));
    HS1 = ratio * HS;
    TP1 = TP;
    // Unlike the swell branch, this uses the peak's own height and period, and sets no upper
    // limit.
    GAM1 = 35.0f * (1.0f + 3.5f * std::exp(-HS)) *
           std::pow(kTwoPiF * HS1 / (kG * TP * TP), 0.857f);
  }
  N1 = n;
  M1 = 4.0f;
  if (IDISP > 0)
    show_peak(1, {swell ? "      Swell dominated sea" : "      Wind dominated sea", "        Primary peak"},
              HS1, TP1, GAM1, N1, M1);
  // A ratio of 0.736 at HS 4 leaves 2.71 for the second peak.
  HS2 = std::sqrt(1.0f - ratio * ratio) * HS;
  GAM2 = 1.0f;
  N2 = n;
  if (swell) {
    M2 = 4.0f * (1.0f - 0.7f * std::exp(-HS / 3.0f));
    const float s4 = 0.08f * (1.0f - std::exp(-HS / 3.0f));
    // Solves for the period at which this peak's power-law tail, Y^-N without the exponential, has
    // the density s4 at 0.4 Hz. The floor of 0.1 also covers HS2 0.
    TP2 = std::max(0.1f, std::pow(shape_normaliser(N2, M2) * HS2 * HS2 /
                                      (16.0f * s4 * std::pow(0.4f, N2)),
                                  1.0f / (N2 - 1.0f)));
  } else {
    M2 = 4.0f;
    TP2 = tpf + 2.0f;
  }
  if (IDISP > 0) show_peak(0, {"        Secondary peak"}, HS2, TP2, GAM2, N2, M2);
}

float GAMMA(float X) {
  // Abramowitz and Stegun 6.1.34: 1/Gamma(x) = sum of c_k x^k, k = 1..26.
  static constexpr std::array<float, 26> c = {
      1.0f,
      0.5772156649015329f,
      -0.6558780715202538f,
      -0.0420026350340952f,
      0.1665386113822915f,
      -0.0421977345555443f,
      -0.0096219715278770f,
      0.0072189432466630f,
      -0.0011651675918591f,
      -0.0002152416741149f,
      0.0001280502823882f,
      -0.0000201348547807f,
      -0.0000012504934821f,
      0.0000011330272320f,
      -0.0000002056338417f,
      0.0000000061160950f,
      0.0000000050020075f,
      -0.0000000011812746f,
      0.0000000001043427f,
      0.0000000000077823f,
      -0.0000000000036968f,
      0.0000000000005100f,
      -0.0000000000000206f,
      -0.0000000000000054f,
      0.0000000000000014f,
      0.0000000000000001f,
  };
  if (X < 2.5f) {
    float sum = 0.0f;
    // Horner's scheme from the highest power down; multiplying after each addition gives c[0] the
    // power 1. The test decrements the unsigned k before use, so index 0 is still reached.
    for (std::size_t k = c.size(); k-- > 0;) sum = (sum + c[k]) * X;
    return 1.0f / sum;
  }
  const float x2 = X * X;
  return 2.5066283f * std::pow(X, X - 0.5f) * std::exp(-X) *
         (1.0f + 1.0f / (12.0f * X) + 1.0f / (288.0f * x2) - 139.0f / (51840.0f * x2 * X) -
          571.0f / (2488320.0f * x2 * x2));
}

}  // namespace orva
