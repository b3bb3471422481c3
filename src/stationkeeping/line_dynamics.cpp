/*
 * SINDYN advances one line's tension state by a step: PRECOR integrates the internal coordinate in
 * double precision, then the new inputs are stored as the previous values of the next call. The
 * calls for one STATE must therefore follow the time steps in order.
 */
#include "stationkeeping/line_dynamics.h"

#include <cmath>

#include "base/errmes.h"
#include "base/views.h"

namespace orva {

namespace {

// The velocity that the drag allows for the force e per unit drag: sign(e)·sqrt(|e|).
double rate(double e) { return std::copysign(std::sqrt(std::abs(e)), e); }

}  // namespace

double PRECOR(double DT, double KE, double XP, double CP, double KP, double YP, double X,
              double C, double K) {
  // The drags are divisors further down. With either one zero, the balance of stiffnesses gives y
  // alone, which needs a non-zero K; SINDYN checks that beforehand.
  if (CP == 0.0 || C == 0.0) return ((X - XP) * KE + KP * YP) / K;
  constexpr int kPasses = 50;
  constexpr double kTolerance = 1.0e-7;
  const double ya = rate((KE * XP - KP * YP) / CP);
  double ys = YP + DT * ya;
  double y = ys;
  for (int pass = 1; pass <= kPasses; ++pass) {
    const double yb = rate((KE * X - K * ys) / C);
    y = YP + DT * (ya + yb) / 2.0;
    if (std::abs(y - ys) <= kTolerance) break;
    ys = y;
  }
  return y;
}

void SINDYN(float H, float C, std::span<float> STATE, float DS, float K1, float K3, std::int32_t LPU,
            std::int32_t& ierr) {
  const View1<float> s(STATE);
  if ((s(3) == 0.0f || K1 == 0.0f) && K3 == 0.0f) {
    ierr = -1;
    return ERRMES("SINDYN", 100, LPU, ierr);
  }
  const double y = PRECOR(H, C, s(2), s(3), s(4), s(1), DS, K1, K3);
  s(1) = static_cast<float>(y);
  s(2) = DS;
  s(3) = K1;
  s(4) = K3;
  s(6) = static_cast<float>((DS - y) * C);
}

}  // namespace orva
