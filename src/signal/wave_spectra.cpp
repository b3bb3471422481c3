/*
 * Evaluates spectral densities at a single W from several formulas or from a table, and supplies
 * the integrals and solvers that go with them. Each spectrum function works alone and returns one
 * value, with negligible results cut to 0; OCSPEC also relies on GAMMF for its normalization.
 * MOMENT integrates sampled values and is the one routine that remembers anything between calls,
 * namely where its last grid ended, so the order of continuing calls matters until reset_moment.
 * Failures come back through ierr, except that OCSPEC throws ProgramStop.
 */
#include "signal/wave_spectra.h"

#include <cmath>

#include "base/constants.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/module_state.h"
#include "base/process.h"
#include "base/units.h"
#include "base/views.h"
#include "records/messages.h"
#include "records/print_helpers.h"

namespace orva {
namespace {

constexpr float kTiny = 1e-10f;
// exp(-160) is about 3e-70, which is 0 in single precision. The callers test !(x <= kExpLimit)
// rather than x > kExpLimit so that a NaN exponent also takes the early return of 0.
constexpr float kExpLimit = 160.0f;

inline float pow4(float x) {
  const float x2 = x * x;
  return x2 * x2;
}
inline float pow5(float x) { return pow4(x) * x; }
// Negative values become 0 too, but a NaN passes through because the comparison is false.
inline float cut_tiny(float s, float tiny = kTiny) { return s < tiny ? 0.0f : s; }

// Where the last equidistant MOMENT grid ended, for calls that continue it.
class MomentState {
 public:
  bool has_grid = false;
  float grid_end = 0.0f;
  void reset() { *this = MomentState(); }
};

MomentState& moment_state() {
  return module_instance<MomentState>(reset_moment);
}

}  // namespace

// The area under the curve over W > 0 is HS^2 / 16. W = 0 makes b infinite and returns 0 before
// the division by W^5.
float BRSPEC(float HS, float T, float W) {
  const float a = HS * HS / (4.0f * pow4(T));
  const float b = 1.0f / pow4(T * W);
  if (!(b <= kExpLimit)) return 0.0f;
  return cut_tiny(a / pow5(W) * std::exp(-b));
}

float PMSPEC(float HS, float T, float& W, std::int32_t MODE, float G) {
  float a, b;
  // MODE 2 ignores T and derives both coefficients from HS and G; any other MODE ignores G.
  if (MODE != 2) {
    a = 173.0f * HS * HS / pow4(T);
    b = 691.0f / pow4(T);
  } else {
    // 3.11 is 0.0324 g^2 with g = 9.81 m/s^2: taken to the gravity G of the system's units,
    // exactly 3.11 when G is 9.81.
    const float r = G > 0.0f ? G / 9.81f : 1.0f;
    a = 0.0081f * G * G;
    b = 3.11f * (r * r) / (HS * HS);
  }
  // Written back to the caller's W, unlike JOSPEC, which floors a local copy.
  if (W <= 0.0f) W = 1e-4f;
  const float e = b / pow4(W);
  if (!(e <= kExpLimit)) return 0.0f;
  return cut_tiny(a * std::exp(-e) / pow5(W));
}

// Non-positive shape parameters are replaced by defaults in the caller's variables, so later calls
// see them. The peak factor GAMMA^r is folded into the exponent as r * log(GAMMA): at w = WP, r is
// 1 and the full factor GAMMA applies, and r falls towards 0 on both sides, with SIGA setting the
// width below WP and SIGB above.
float JOSPEC(float WP, float& ALPHA, float& BETA, float& GAMMA, float& SIGA, float& SIGB,
             float W, float G) {
  if (ALPHA <= 0.0f) ALPHA = 0.008f;
  if (BETA <= 0.0f) BETA = 1.25f;
  if (GAMMA <= 0.0f) GAMMA = 3.3f;
  if (SIGA <= 0.0f) SIGA = 0.07f;
  if (SIGB <= 0.0f) SIGB = 0.09f;
  const float w = W > 0.0f ? W : 1e-4f;
  const float e = BETA * pow4(WP / w);
  const float dw2 = (w - WP) * (w - WP);
  float r;
  if (w <= WP) {
    r = std::exp(-dw2 / (2.0f * SIGA * SIGA * WP * WP));
  } else {
    const float arg = dw2 / (2.0f * SIGB * SIGB * WP * WP);
    r = arg > 50.0f ? 0.0f : std::exp(-arg);
  }
  return cut_tiny(ALPHA * G * G / pow5(w) * std::exp(r * std::log(GAMMA) - e));
}

float DSSPEC(float& P1, float& P2, float& P3, float HS, float WP, float& P6, float& P7, float W,
             std::int32_t LUNPRI, std::int32_t& ierr) {
  if (P1 <= 0.0f) P1 = 0.214f;
  if (P2 <= 0.0f) P2 = 0.065f;
  if (P3 <= 0.0f) P3 = 0.26f;
  if (P6 <= 0.0f) P6 = -0.26f;
  if (P7 <= 0.0f) P7 = 1.65f;
  // With P6 at its default -0.26, P3 = 0.2 sums to -0.06 and is refused, while the default P3 =
  // 0.26 sums to 0 and passes. The strict x > P6 below then keeps x + P3 positive.
  if (P3 + P6 < 0.0f) {
    // Inside the band x + P3 would turn negative and the root below would have no value.
    ierr = -1;
    ERRORM("DSSPEC", 100, LUNPRI, ierr);
    if (LUNPRI > 0) {
      write_line(LUNPRI, Line()
                             .x(7)
                             .a("P3 + P6 IS NEGATIVE,  P3 = ")
                             .pe(P3, 12, 5)
                             .a("  P6 = ")
                             .pe(P6, 12, 5)
                             .str());
    }
    return 0.0f;
  }
  const float x = W - WP;
  float s = 0.0f;
  if (x == 0.0f) {
    s = P1 * HS * HS;
  } else if (x > P6 && x < P7) {
    s = P1 * HS * HS * std::exp(-std::sqrt(x * x / (P2 * (x + P3))));
  }
  return cut_tiny(s);
}

float OCSPEC(std::span<const float> HS, std::span<const float> WM,
             std::span<const float> LAMBDA, float W) {
  float sum = 0.0f;
  for (std::size_t j = 0; j < 2; ++j) {
    const float lambda = LAMBDA[j];
    std::int32_t ierr = 0;
    // GAMMF(X) is Gamma(X + 1), so this is Gamma(lambda). It runs before the W test, so lambda = 0
    // stops the program even when W contributes nothing.
    const float gamma = GAMMF(lambda - 1.0f, ierr);
    if (ierr < 0) throw ProgramStop(1, "OCSPEC: gamma function at a pole");
    if (W <= 0.0f) continue;
    const float c = (4.0f * lambda + 1.0f) / 4.0f;
    const float arg = c * pow4(WM[j] / W);
    // Beyond this the exponential is far below the smallest single-precision value; stopping
    // here also keeps W^(4 lambda + 1) from underflowing into 0 * infinity.
    if (!(arg <= kExpLimit)) continue;
    sum += std::pow(c * pow4(WM[j]), lambda) / gamma * HS[j] * HS[j] /
           std::pow(W, 4.0f * lambda + 1.0f) * std::exp(-arg);
  }
  return cut_tiny(sum / 4.0f, 1e-9f);
}

// IPOS carries the interval found by the last call, so a sweep of rising W resumes there instead
// of searching from the start; a smaller W restarts at 1. Frequencies must not decrease. For
// frequencies 0.2, 0.4, 0.8 with values 1, 3, 5, W = 0.6 gives i = 2 and 3 + 0.2 * 2 / 0.4 = 4.
float MESPEC(std::span<const float> FS, float W, std::int32_t& IPOS, std::int32_t N) {
  if (N < 1) return 0.0f;
  // N frequencies, then their N spectral values.
  const Matrix1<const float> table(FS, N, 2);
  const auto f = [&](std::int32_t i) { return table(i, 1); };
  const auto s = [&](std::int32_t i) { return table(i, 2); };
  if (W < f(1) || W > f(N)) return 0.0f;
  const std::int32_t last = N > 1 ? N - 1 : 1;
  std::int32_t i = IPOS < 1 ? 1 : (IPOS > last ? last : IPOS);
  if (W < f(i)) i = 1;
  while (i < last && W >= f(i + 1)) ++i;
  IPOS = i;
  // With N = 1 this always returns, so entry 2, which does not exist, is never read.
  if (W == f(i)) return s(i);
  if (W == f(i + 1)) return s(i + 1);
  return s(i) + (W - f(i)) * (s(i + 1) - s(i)) / (f(i + 1) - f(i));
}

// g is fixed here, so U and F must use its units. As F grows, tanh nears 1 and the result levels
// off at 0.283 U^2 / g.
float SIGH(float U, float F) {
  if (U == 0.0f) return 0.0f;
  const float g = 32.16f;
  return 0.283f * (U * U / g) * std::tanh(0.0125f * std::pow(g * F / (U * U), 0.42f));
}

float SIGT(float U, float F) {
  if (U == 0.0f) return 0.0f;
  const float g = 32.16f;
  return 1.2f * (2.0f * kPiF * U / g) * std::tanh(0.077f * std::pow(g * F / (U * U), 0.25f));
}

// Trapezoidal moments of f^k * S for k = 0 to 4, starting from zero on each call. IOPT 2 reads the
// frequencies from F, IOPT 1 starts an even grid at F1, and other values start at the previous
// call's last frequency, or at F1 if there is none. S = 1, 1 at frequencies 1 and 3 gives M0 = 2,
// M2 = 10, M4 = 82 and EPS2 = 1 - 100/164, about 0.39.
void MOMENT(std::span<const float> S, std::span<const float> F, float F1, std::int32_t N,
            float DF, std::int32_t IOPT, float& M0, float& M1, float& M2, float& M3, float& M4,
            float& EPS2, std::int32_t /*LUNPRI*/, std::int32_t& ierr) {
  MomentState& state = moment_state();
  const float start = (IOPT == 1 || !state.has_grid) ? F1 : state.grid_end;
  const auto freq = [&](std::int32_t i) {  // 1-based
    if (IOPT == 2) return View1(F)(i);
    return start + static_cast<float>(i - 1) * DF;
  };
  float m[5] = {0, 0, 0, 0, 0};
  const View1 spectrum(S);
  for (std::int32_t i = 1; i < N; ++i) {
    const float fa = freq(i), fb = freq(i + 1);
    const float sa = spectrum(i), sb = spectrum(i + 1);
    float pa = 1.0f, pb = 1.0f;
    for (int k = 0; k < 5; ++k) {
      m[k] += 0.5f * (pa * sa + pb * sb) * (fb - fa);
      pa *= fa;
      pb *= fb;
    }
  }
  if (N >= 1) {
    state.has_grid = true;
    state.grid_end = freq(N);
  }
  M0 = m[0];
  M1 = m[1];
  M2 = m[2];
  M3 = m[3];
  M4 = m[4];
  if (M0 <= 1e-5f || M0 * M4 <= 0.0f) {
    // No energy, or all of it at frequency 0: the width parameter has no value; 1 as for none.
    EPS2 = 1.0f;
  } else {
    EPS2 = 1.0f - M2 * M2 / (M0 * M4);
    if (EPS2 < 0.0f) EPS2 = 0.0f;
  }
  ierr = 0;
}

void reset_moment() { moment_state().reset(); }

// Gamma(X + 1): the recurrence moves X into 0..1, collecting factors in g, and a polynomial covers
// the rest. X = 3.5 gives 3.5 * 2.5 * 1.5 = 13.125 times Gamma(1.5). ierr is set only at a pole
// and never cleared, so the caller must zero it first.
float GAMMF(float X, std::int32_t& ierr) {
  // Above this Gamma(X + 1) overflows single precision (and X - 1 == X for huge X).
  if (X > 35.0f) return HUGE_VALF;
  float y = X;
  float g = 1.0f;
  bool pole = false;
  if (y >= 0.0f) {
    while (y >= 1.0f) {
      g *= y;
      y -= 1.0f;
    }
  } else if (y == std::trunc(y)) {
    // Tested before the -40 cutoff, so every negative whole X is reported and the division by y
    // below cannot meet 0.
    pole = true;
  } else if (y < -40.0f) {
    return 0.0f;  // 1 / Gamma below the smallest single-precision value
  } else {
    while (y < 0.0f) {
      y += 1.0f;
      g /= y;
    }
  }
  if (pole) {
    const std::int32_t term = ISETMC(mc::kTerminalOut);
    write_line(term, "");
    write_line(term, "");
    write_line(term, "");
    write_line(term, Line()
                         .x(5)
                         .a("*** ATTEMPTED TO TAKE GAMMA FUNCTION OF")
                         .e(X, 14, 7)
                         .a(" ***")
                         .str());
    ierr = -1;
    return 0.0f;
  }
  const float b = y;
  const float p =
      1.0f +
      b * (-0.57719165f +
           b * (0.9882059f +
                b * (-0.89705694f +
                     b * (0.9182069f +
                          b * (-0.7567041f + b * (0.4821994f + b * (-0.19352782f +
                                                                    b * 0.03586834f)))))));
  return g * p;
}

float WAVNUM(float PI, float W, float G, float H, std::int32_t LUNPRI, std::int32_t& ierr) {
  ierr = 0;
  if (W == 0.0f) return 0.0f;
  if (!(H > 0.0f) || !(G > 0.0f)) {
    ierr = -1;
    ERRORM("WAVNUM", 2, LUNPRI, ierr);
    if (LUNPRI > 0) {
      VARR1("G     ", G, LUNPRI);
      VARR1("H     ", H, LUNPRI);
    }
    return 0.0f;
  }
  const float k0 = W * W / G;
  if (k0 == 0.0f) return 0.0f;  // W^2 below the single-precision range
  // In deep water tanh(k0 * H) is 1 to single precision, so k0 is already the root.
  if (2.0f * PI / (k0 * H) < 0.3f) return k0;
  float k = k0;
  for (std::int32_t iit = 1; iit <= 25; ++iit) {
    const float kh = k * H;
    const float t = kh >= 160.0f ? 1.0f : std::tanh(kh);
    // Newton step on k - k0 / tanh(k * H) = 0. With k0 = 0.1 and H = 10 the first step goes from
    // 0.1 to about 0.118, and the root is near 0.12.
    const float knew = k - (k - k0 / t) / (1.0f + H * k0 * (1.0f - t * t) / (t * t));
    if (std::fabs((knew - k) / k) < 1e-4f) return knew;
    k = knew;
    if (iit == 25) {
      // A positive status marks no convergence; the last estimate is still returned.
      ierr = 1;
      ERRORM("WAVNUM", 1, LUNPRI, ierr);
      if (LUNPRI > 0) {
        VARR1("W     ", W, LUNPRI);
        VARR1("H     ", H, LUNPRI);
        VARI1("IIT   ", iit, LUNPRI);
        VARR1("WN2   ", k, LUNPRI);
      }
    }
  }
  return k;
}

}  // namespace orva
