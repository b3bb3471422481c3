#include "numerics/position_estimator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/errmes.h"
#include "base/machine_constants.h"
#include "base/views.h"
#include "numerics/rotations.h"
#include "signal/interpolation.h"

namespace orva {
namespace {

// Words of the positioning system's integer record that the low-frequency model reads.
namespace dyn_word {
constexpr std::int32_t kModel = 4;       // 4: the model includes the mooring lines
constexpr std::int32_t kLineCount = 23;  // N; then N point counts and N starts in the real record
}  // namespace dyn_word
constexpr std::int32_t kModelWithLines = 4;

constexpr std::int32_t kStartupSamples = 20;  // counters 0..20 only average
constexpr std::int32_t kAdaptFrom = 300;
constexpr std::int32_t kCounterLimit = 301;
constexpr float kLambda = 0.995f;
constexpr float kRegularisation = 1e-10f;

// Increments of one Heun stage at the state s = (x, y, heading, dx/dt, dy/dt, yaw rate).
void lf_increments(std::span<const std::int32_t> idp, std::span<const float> rdp, const float s[6],
                   std::span<const float> bias, std::span<const float> fapp,
                   std::span<const float> fff, std::span<const float> setpoint,
                   std::span<const float> dmas, std::span<const float> cq, float vref,
                   std::span<const float> lfmat, std::int32_t ibias, float dt, float inc[6]) {
  const float psi = s[2];
  inc[0] = dt * s[3];
  inc[1] = dt * s[4];
  inc[2] = dt * s[5];

  float vx, vy, fdx, fdy;
  if (ibias == 0) {
    TRANS(s[3] - bias[0], s[4] - bias[1], vx, vy, -psi);
    fdx = -cq[0] * std::fabs(vx) * vx;
    fdy = -cq[1] * std::fabs(vy) * vy;
  } else {
    TRANS(s[3], s[4], vx, vy, -psi);
    fdx = -2.0f * cq[0] * vref * vx + bias[0];
    fdy = -2.0f * cq[1] * vref * vy + bias[1];
  }
  const float fdz = -cq[2] * std::fabs(s[5]) * s[5] + bias[2];

  const float dp[3] = {s[0] - setpoint[0], s[1] - setpoint[1], psi - setpoint[2]};
  float f[3];
  for (std::size_t i = 0; i < 3; ++i) {
    f[i] = lfmat[i] * dp[0] + lfmat[3 + i] * dp[1] + lfmat[6 + i] * dp[2];
  }
  float frx, fry;
  TRANS(f[0], f[1], frx, fry, -psi);
  const float frz = f[2];

  float flx = 0.0f, fly = 0.0f, flz = 0.0f;
  const auto word = [&](std::int32_t w) { return View1(idp).get_or(w, 0); };
  const std::int32_t nlines = word(dyn_word::kLineCount);
  if (word(dyn_word::kModel) == kModelWithLines && nlines > 0) {
    const float xb[3] = {s[0], s[1], psi};
    // Line j's start is integer word 23 + N + j: only lines whose start lies in the record can
    // be read, which also bounds the loop when the count itself is damaged.
    const std::int64_t readable =
        static_cast<std::int64_t>(idp.size()) - dyn_word::kLineCount - std::int64_t{nlines};
    const std::int32_t last_line = static_cast<std::int32_t>(
        std::min<std::int64_t>(nlines, std::max<std::int64_t>(readable, 0)));
    for (std::int32_t j = 1; j <= last_line; ++j) {
      const std::int32_t npts = word(dyn_word::kLineCount + j);
      const std::int32_t start = word(dyn_word::kLineCount + nlines + j);
      // A line whose data would reach outside the real record is left out.
      const std::int64_t end = static_cast<std::int64_t>(start) + 3 + 2 * std::int64_t{npts};
      if (start < 1 || npts < 0 || end > static_cast<std::int64_t>(rdp.size())) continue;
      const auto at = [&](std::int32_t offset, std::int32_t count) {
        return View1(rdp).span(start + offset, count);
      };
      float fl[3] = {0.0f, 0.0f, 0.0f};
      std::int32_t ierr = 0;  // a line that fails adds nothing and its report stands
      ESTNLF(xb, at(0, 2), at(2, 2), at(4, npts), at(4 + npts, npts), fl, npts,
             ISETMC(mc::kPrintUnit), ierr);
      flx += fl[0];
      fly += fl[1];
      flz += fl[2];
    }
    TRANS(flx, fly, flx, fly, -psi);
  }

  const float ax = dt * (fdx + fapp[0] + fff[0] + frx + flx) / dmas[0];
  const float ay = dt * (fdy + fapp[1] + fff[1] + fry + fly) / dmas[1];
  const float az = dt * (fdz + fapp[2] + fff[2] + frz + flz) / dmas[2];
  TRANS(ax, ay, inc[3], inc[4], psi);
  inc[5] = az;
}

}  // namespace

void DYNPO(std::span<float> X, std::span<const float> ZM, std::span<const float> XD,
           std::span<const float> OFF, std::span<const float> FAPP, std::span<const float> FFF,
           std::span<const float> DMAS, std::span<const float> CQ, float VREF,
           std::span<const float> GAIN, std::span<const float> KEST, std::span<const float> LFMAT,
           float DT, std::int32_t ICTRL, std::int32_t IBIAS, std::int32_t& NSAMP,
           std::span<float> TAU, std::span<float> INNOV, std::span<float> G,
           std::span<const float> VD, std::span<const std::int32_t> IDP,
           std::span<const float> RDP, std::int32_t IADAPT, std::span<float> S) {
  const View1 x(X), g(G);
  const View1 zm(ZM), kest(KEST);
  const std::int32_t n = NSAMP;
  if (n <= kStartupSamples) {
    // Running means of the first measurements; heading increments wrapped.
    const float d = PIPI(zm(3) - x(3));
    const float w = 1.0f / static_cast<float>(n + 1);
    const float nw = static_cast<float>(n) * w;
    x(1) = nw * x(1) + w * zm(1);
    x(2) = nw * x(2) + w * zm(2);
    x(3) = PIPI(x(3) + w * d);
    for (std::int32_t i : {4, 5, 6, 10, 11, 12, 13, 14, 15}) x(i) = 0.0f;
    for (std::int32_t i = 3; i <= 8; ++i) g(i) = 0.0f;
    g(12) = 0.25f;
    g(13) = 0.25f;
    g(14) = 0.0003f;
    const float mean = (x(16) + x(17) + x(18)) / 3.0f;
    g(1) = 0.4f * mean;
    g(2) = 1.25f * mean;
    for (std::int32_t i = 9; i <= 11; ++i) g(i) = 0.01f * mean * mean;
    for (std::size_t i = 0; i < 3; ++i) TAU[i] = FAPP[i];
  } else {
    const float h = x(3) + x(12);
    float a, b;
    TRANS(zm(1) - x(1), zm(2) - x(2), a, b, -h);
    INNOV[0] = a - x(10);
    INNOV[1] = b - x(11);
    INNOV[2] = PIPI(PIPI(zm(3)) - h);
    const View1 innov(INNOV);
    for (std::int32_t i = 1; i <= 3; ++i) {
      const float e = innov(i);
      g(11 + i) = kLambda * g(11 + i) + (1.0f - kLambda) * e * e;
    }

    STAUP(X, INNOV, KEST, VREF, IBIAS, IADAPT);

    if (n >= kAdaptFrom && IADAPT == 1) {
      PARUP(X.subspan(9, 9), g(1), g(2), KEST, DT, INNOV, G.subspan(2, 6), G.subspan(8, 3),
            kLambda, G.subspan(11, 3), kRegularisation);
    }

    if (ICTRL != 0) {
      std::array<float, 3> w{};
      const View1 weights(w);
      for (std::int32_t i = 1; i <= 3; ++i) weights(i) = kest(6 + i) > 0.0f ? x(6 + i) : 0.0f;
      CONTR(X, w, X.subspan(18, 3), FFF, XD, OFF, GAIN, CQ, IBIAS, TAU, VD);
      std::copy_n(XD.begin(), 3, S.begin());
    } else {
      for (std::size_t i = 0; i < 3; ++i) TAU[i] = FAPP[i];
    }

    LFMOD(IDP, RDP, X, X.subspan(6, 3), FAPP, FFF, S, DMAS, CQ, VREF, LFMAT, IBIAS, DT);
    HFMOD(X.subspan(9, 9), DT);
  }
  NSAMP = std::min(n + 1, kCounterLimit);
}

void HFMOD(std::span<float> XH, float DT) {
  for (std::size_t k = 0; k < 3; ++k) {
    const float q = XH[k], r = XH[3 + k], w = XH[6 + k];
    if (w == 0.0f) {  // the limit of the harmonic motion as the frequency goes to zero
      XH[k] = q + r * DT;
      continue;
    }
    const float a = w * DT;
    const float c = std::cos(a), s = std::sin(a);
    XH[k] = q * c + r * s / w;
    XH[3 + k] = r * c - w * q * s;
  }
}

void CONTR(std::span<const float> X, std::span<const float> W, std::span<float> E,
           std::span<const float> F0, std::span<const float> XD, std::span<const float> OFF,
           std::span<const float> GAIN, std::span<const float> CQ, std::int32_t IBIAS,
           std::span<float> TAU, std::span<const float> VD) {
  const float heading = X[2];
  float ox, oy;
  TRANS(OFF[0], OFF[1], ox, oy, heading);
  float e[3] = {X[0] + ox - XD[0], X[1] + oy - XD[1], PIPI(X[2] - XD[2])};
  float v[3] = {X[3] - VD[0], X[4] - VD[1], X[5] - VD[2]};
  TRANS(e[0], e[1], e[0], e[1], -heading);
  TRANS(v[0], v[1], v[0], v[1], -heading);
  for (std::size_t i = 0; i < 3; ++i) E[i] = e[i];
  for (std::size_t i = 0; i < 3; ++i) TAU[i] = GAIN[i] * e[i] + GAIN[3 + i] * v[i] - F0[i];
  if (IBIAS != 0) {
    for (std::size_t i = 0; i < 3; ++i) TAU[i] = TAU[i] - W[i];
  } else {
    float wx, wy;
    TRANS(W[0], W[1], wx, wy, -heading);
    TAU[0] = TAU[0] - CQ[0] * std::fabs(wx) * wx;
    TAU[1] = TAU[1] - CQ[1] * std::fabs(wy) * wy;
    TAU[2] = TAU[2] - W[2];
  }
}

void ESTNLF(std::span<const float> XB, std::span<const float> XA, std::span<const float> XF,
            std::span<const float> XTAB, std::span<const float> YTAB, std::span<float> F,
            std::int32_t N, std::int32_t IUNIT, std::int32_t& ierr) {
  ierr = 0;
  float px, py;
  TRANS(XF[0], XF[1], px, py, XB[2]);
  px = XB[0] + px;
  py = XB[1] + py;
  const float dx = px - XA[0], dy = py - XA[1];
  const float length = std::sqrt(dx * dx + dy * dy);
  F[0] = F[1] = F[2] = 0.0f;
  if (length == 0.0f) {
    ierr = -1;
    ERRMES("ESTNLF", 100, IUNIT, ierr);
    return;
  }
  float tension = 0.0f, slope = 0.0f;
  LINT1(XTAB, YTAB, N, N, length, tension, slope, IUNIT, ierr);
  if (ierr < 0) return;
  F[0] = -tension * dx / length;
  F[1] = -tension * dy / length;
  F[2] = (px - XB[0]) * F[1] - (py - XB[1]) * F[0];
}

void STAUP(std::span<float> X, std::span<const float> INNOV, std::span<const float> KEST,
           float VREF, std::int32_t IBIAS, std::int32_t IADAPT) {
  const View1 x(X);
  const View1 k(KEST);
  const float e1 = INNOV[0], e2 = INNOV[1], e3 = INNOV[2];
  x(3) = PIPI(x(3) + k(3) * e3);
  const float a = x(3) + x(12);
  x(6) = x(6) + k(6) * e3;
  float gx, gy;
  TRANS(k(1) * e1, k(2) * e2, gx, gy, a);
  x(1) = x(1) + gx;
  x(2) = x(2) + gy;
  TRANS(k(4) * e1, k(5) * e2, gx, gy, a);
  x(4) = x(4) + gx;
  x(5) = x(5) + gy;
  if (IADAPT == 1) {
    x(12) = PIPI(x(12) + k(12) * e3);
    x(15) = PIPI(x(15) + k(15) * e3);
    x(10) = x(10) + k(10) * e1;
    x(11) = x(11) + k(11) * e2;
    x(13) = x(13) + k(13) * e1;
    x(14) = x(14) + k(14) * e2;
  }
  float b1 = k(7) * e1, b2 = k(8) * e2;
  x(9) = x(9) + k(9) * e3;
  if (IBIAS < 1) {
    TRANS(b1, b2, b1, b2, a);
    // A current velocity: the correction is divided by its speed, never by less than VREF; with
    // no speed and no VREF there is nothing to scale by and the component is left alone.
    const float d7 = std::max(std::fabs(x(7)), VREF);
    const float d8 = std::max(std::fabs(x(8)), VREF);
    if (d7 > 0.0f) x(7) = x(7) + b1 / d7;
    if (d8 > 0.0f) x(8) = x(8) + b2 / d8;
  } else {
    x(7) = x(7) + b1;
    x(8) = x(8) + b2;
  }
}

void PARUP(std::span<float> XH, float G, float GMAX, std::span<const float> KEST, float DT,
           std::span<const float> INNOV, std::span<float> SENS, std::span<float> PCOV,
           float LAMBDA, std::span<const float> VAR, float EPS) {
  for (std::size_t k = 0; k < 3; ++k) {
    const float x1 = XH[k], x2 = XH[3 + k];
    float theta = XH[6 + k];
    const float phi1 = SENS[k], phi2 = SENS[3 + k];
    const float r = VAR[k];
    float p = PCOV[k];
    p = (p - p * p * phi1 * phi1 / (phi1 * phi1 * p + LAMBDA * r) - EPS * p * p) / LAMBDA;
    theta = theta + p * phi1 * INNOV[k] / r;
    theta = std::max(std::min(theta, GMAX), G);
    const float c = std::cos(theta * DT), s = std::sin(theta * DT);
    const float j = 1.0f - KEST[9 + k];
    SENS[k] = c * j * phi1 + (s / theta) * phi2 - DT * s * x1 +
              (theta * DT * c - s) * x2 / (theta * theta);
    SENS[3 + k] = -theta * s * j * phi1 + c * phi2 - (s + theta * DT * c) * x1 - DT * s * x2;
    PCOV[k] = p;
    XH[6 + k] = theta;
  }
}

void LFMOD(std::span<const std::int32_t> IDP, std::span<const float> RDP, std::span<float> X,
           std::span<const float> XBIAS, std::span<const float> FAPP, std::span<const float> FFF,
           std::span<const float> S, std::span<const float> DMAS, std::span<const float> CQ,
           float VREF, std::span<const float> LFMAT, std::int32_t IBIAS, float DT) {
  float s0[6], s1[6], inc1[6], inc2[6];
  for (std::size_t i = 0; i < 6; ++i) s0[i] = X[i];
  lf_increments(IDP, RDP, s0, XBIAS, FAPP, FFF, S, DMAS, CQ, VREF, LFMAT, IBIAS, DT, inc1);
  for (std::size_t i = 0; i < 6; ++i) s1[i] = s0[i] + inc1[i];
  lf_increments(IDP, RDP, s1, XBIAS, FAPP, FFF, S, DMAS, CQ, VREF, LFMAT, IBIAS, DT, inc2);
  for (std::size_t i = 0; i < 6; ++i) X[i] = s0[i] + (inc1[i] + inc2[i]) / 2.0f;
}

}  // namespace orva
