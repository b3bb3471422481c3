/*
 * Each controller call advances one time step: estimate() runs the filters and observers, the
 * controller forms its errors in the axes of the filtered heading and sums gain times error,
 * result() moves the force to the body origin, and keep() stores the inputs. All memory between
 * calls lies in the caller's spans, which are updated in place, so a body needs its own set and
 * one call per step. Nothing here reports an error or checks a span's length.
 */
#include "stationkeeping/dp_controllers.h"

#include <array>
#include <cmath>

#include "base/views.h"
#include "numerics/small_matrices.h"

namespace orva {

namespace {

using I32 = std::int32_t;
using Span = std::span<float>;
using CSpan = std::span<const float>;

// s := A s + B u for the two states at s.
void step(CSpan A, CSpan B, Span s, float u) {
  // The product goes to a temporary because both new states depend on both old ones. A is stored
  // by columns: A[1] is row 2, column 1.
  std::array<float, 2> as{};
  MULT(A, s, as, 2, 2, 1, 2, 2, 2);
  s[0] = as[0] + B[0] * u;
  s[1] = as[1] + B[1] * u;
}

// What both controllers share: the filtered state in the axes of the filtered heading.
struct Estimate {
  std::array<float, 3> h{};  // first-stage outputs
  float r3 = 0.0f;           // filtered heading input of the observer
  float x_axis = 0.0f, y_axis = 0.0f;  // filtered position in filtered-heading axes
  float psi = 0.0f, omega = 0.0f, xf = 0.0f, yf = 0.0f;
  std::array<float, 3> ev{};  // velocity errors of the positioned point
};

Estimate estimate(CSpan XM, CSpan XR, CSpan A1, CSpan B1, CSpan A2, CSpan B2, CSpan A3, CSpan B3,
                  CSpan A4, CSpan B4, CSpan A5, CSpan B5, Span PREV, Span S1, Span H, Span S2,
                  Span OBSU, Span OBSV, Span OBSR, CSpan VREF) {
  Estimate e;
  std::array<float, 3> r{};
  for (std::size_t q = 0; q < 3; ++q) {
    // Each of x, y and heading owns two consecutive words in both filter stages, while the
    // matrices are shared.
    const Span s1 = S1.subspan(2 * q, 2), s2 = S2.subspan(2 * q, 2);
    step(A1, B1, s1, (XM[q] + PREV[q]) / 2.0f);
    // The stage's output is the input less its second state, already advanced to this step.
    e.h[q] = XM[q] - s1[1];
    step(A2, B2, s2, (e.h[q] + H[q]) / 2.0f);
    r[q] = e.h[q] - s2[1];
  }
  e.r3 = r[2];
  // The heading observer must run before the rotation below, which uses its new angle. Word 0 of
  // an observer is the held input, word 1 the position and word 2 the rate.
  step(A5, B5, OBSR.subspan(1, 2), (r[2] + OBSR[0]) / 2.0f);
  e.psi = OBSR[1];
  e.omega = OBSR[2];
  const float c = std::cos(e.psi), s = std::sin(e.psi);
  e.x_axis = r[0] * c + r[1] * s;
  e.y_axis = -r[0] * s + r[1] * c;
  step(A3, B3, OBSU.subspan(1, 2), (e.x_axis + OBSU[0]) / 2.0f);
  step(A4, B4, OBSV.subspan(1, 2), (e.y_axis + OBSV[0]) / 2.0f);
  e.xf = OBSU[1];
  e.yf = OBSV[1];
  const View1<const float> xr(XR), vref(VREF);
  // Turning moves the positioned point: with omega 0.1, xr = (10, 0), no sway velocity and zero
  // VREF, the sway error is -(0 + 0.1 * 10) = -1.
  e.ev = {vref(1) - (OBSU[2] - e.omega * xr(2)), vref(2) - (OBSV[2] + e.omega * xr(1)),
          vref(3) - e.omega};
  return e;
}

// The inputs of the next step.
void keep(const Estimate& e, CSpan XM, Span PREV, Span H, Span OBSU, Span OBSV, Span OBSR) {
  // Must follow estimate(), which still needs the old values for its means.
  for (std::size_t q = 0; q < 3; ++q) {
    PREV[q] = XM[q];
    H[q] = e.h[q];
  }
  OBSU[0] = e.x_axis;
  OBSV[0] = e.y_axis;
  OBSR[0] = e.r3;
}

// F += G v.
void feed(CSpan G, const std::array<float, 3>& v, std::array<float, 3>& f) {
  std::array<float, 3> gv{};
  MULT(G, v, gv, 3, 3, 1, 3, 3, 3);
  // Adds to f, so the caller starts it at zero.
  for (std::size_t i = 0; i < 3; ++i) f[i] += gv[i];
}

// The forces act at the positioned point: their moment about the body origin is added.
void result(const std::array<float, 3>& f, CSpan XR, Span F) {
  const View1<const float> xr(XR);
  F[0] = f[0];
  F[1] = f[1];
  // For f = (2, 3, 0) and xr = (10, 1) the moment is 0 - 1 * 2 + 10 * 3 = 28.
  F[2] = f[2] - xr(2) * f[0] + xr(1) * f[1];
}

}  // namespace

void PIDSIM(CSpan XM, CSpan REF, CSpan XR, CSpan G1, CSpan G2, CSpan G3, CSpan A1, CSpan B1,
            CSpan A2, CSpan B2, CSpan A3, CSpan B3, CSpan A4, CSpan B4, CSpan A5, CSpan B5,
            Span PREV, Span S1, Span H, Span S2, Span OBSU, Span OBSV, Span OBSR, Span INTEG,
            float DT, CSpan VREF, Span F) {
  const Estimate e = estimate(XM, XR, A1, B1, A2, B2, A3, B3, A4, B4, A5, B5, PREV, S1, H, S2,
                              OBSU, OBSV, OBSR, VREF);
  const View1<const float> ref(REF), xr(XR);
  const float c = std::cos(e.psi), s = std::sin(e.psi);
  // At zero heading, reference x 11, filtered x 1 and xr(1) = 2 give a surge error of 8.
  const std::array<float, 3> ep = {(ref(1) * c + ref(2) * s) - (e.xf + xr(1)),
                                   (-ref(1) * s + ref(2) * c) - (e.yf + xr(2)),
                                   ref(3) - e.psi};
  // Updated before use, so the demand already includes this step's error.
  for (std::size_t i = 0; i < 3; ++i) INTEG[i] += DT * ep[i];
  const std::array<float, 3> integ = {INTEG[0], INTEG[1], INTEG[2]};
  std::array<float, 3> f{};
  feed(G1, ep, f);
  feed(G2, e.ev, f);
  feed(G3, integ, f);
  result(f, XR, F);
  keep(e, XM, PREV, H, OBSU, OBSV, OBSR);
}

void VELPID(CSpan XM, CSpan REF, CSpan XR, CSpan G1, CSpan G2, CSpan A1, CSpan B1, CSpan A2,
            CSpan B2, CSpan A3, CSpan B3, CSpan A4, CSpan B4, CSpan A5, CSpan B5, Span PREV,
            Span S1, Span H, Span S2, Span OBSU, Span OBSV, Span OBSR, Span INTEG, float DT,
            CSpan VREF, Span F) {
  (void)REF;  // the velocity controller has no position reference
  const Estimate e = estimate(XM, XR, A1, B1, A2, B2, A3, B3, A4, B4, A5, B5, PREV, S1, H, S2,
                              OBSU, OBSV, OBSR, VREF);
  // Here the integral is of velocity error: -0.5 held for 10 steps of 0.1 adds -0.5.
  for (std::size_t i = 0; i < 3; ++i) INTEG[i] += DT * e.ev[i];
  const std::array<float, 3> integ = {INTEG[0], INTEG[1], INTEG[2]};
  std::array<float, 3> f{};
  feed(G1, e.ev, f);
  feed(G2, integ, f);
  result(f, XR, F);
  keep(e, XM, PREV, H, OBSU, OBSV, OBSR);
}

}  // namespace orva
