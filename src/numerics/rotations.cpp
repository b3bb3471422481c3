#include "numerics/rotations.h"

#include <cmath>

#include "base/constants.h"
#include "base/views.h"

namespace orva {
namespace {

// T of the cosines and sines of roll (f), pitch (t) and yaw (p).
template <class R>
void rotation_of(R cf, R sf, R ct, R st, R cp, R sp, std::span<R> T) {
  const Matrix1<R> t(T, 3, 3);
  t(1, 1) = ct * cp;
  t(2, 1) = ct * sp;
  t(3, 1) = -st;
  t(1, 2) = sf * st * cp - cf * sp;
  t(2, 2) = cf * cp + sf * st * sp;
  t(3, 2) = sf * ct;
  t(1, 3) = cf * st * cp + sf * sp;
  t(2, 3) = cf * st * sp - sf * cp;
  t(3, 3) = cf * ct;
}

template <class R>
void rotation_matrix(std::span<const R> E, std::span<R> T) {
  const View1<const R> e(E);
  rotation_of(std::cos(e(1)), std::sin(e(1)), std::cos(e(2)), std::sin(e(2)), std::cos(e(3)),
              std::sin(e(3)), T);
}

template <class R>
void euler_rates(std::span<const R> E, std::span<const R> W, std::span<R> EDOT) {
  const View1<const R> e(E), w(W);
  const View1<R> rates(EDOT);
  const R cf = std::cos(e(1)), sf = std::sin(e(1));
  const R st = std::sin(e(2));
  const R p = w(1), q = w(2), r = w(3);
  if (std::fabs(st) >= R(1)) {
    // Gimbal lock: cos(pitch) is 0 (or a rounding of it), so roll and yaw move together; hold
    // roll and give the whole turn about the body x-axis to yaw.
    rates(1) = R(0);
    rates(2) = q * cf - r * sf;
    rates(3) = -p / st;
    return;
  }
  const R ct = std::cos(e(2));
  const R g = q * sf + r * cf;
  rates(1) = p + g * std::tan(e(2));
  rates(2) = q * cf - r * sf;
  rates(3) = g / ct;
}

}  // namespace

void TRAMAT(std::span<const float> E, std::span<float> T) { rotation_matrix(E, T); }
void D_TRAMAT(std::span<const double> E, std::span<double> T) { rotation_matrix(E, T); }

void D_TRAMAT_LEVEL(std::span<const double> E, std::span<double> T, std::span<double> TLEVEL) {
  const View1<const double> e(E);
  const double cf = std::cos(e(1)), sf = std::sin(e(1));
  const double ct = std::cos(e(2)), st = std::sin(e(2));
  rotation_of(cf, sf, ct, st, std::cos(e(3)), std::sin(e(3)), T);
  // cos 0 and sin 0 are exactly 1 and +0: what D_TRAMAT takes for a yaw of 0.
  rotation_of(cf, sf, ct, st, 1.0, 0.0, TLEVEL);
}

void TRDEUL2(std::span<const float> E, std::span<const float> W, std::span<float> EDOT) {
  euler_rates(E, W, EDOT);
}
void D_TRDEUL2(std::span<const double> E, std::span<const double> W, std::span<double> EDOT) {
  euler_rates(E, W, EDOT);
}

void ROT2EUL(std::span<const double> R, std::span<double> E) {
  const Matrix1<const double> r(R, 3, 3);
  const View1<double> e(E);
  const double r31 = r(3, 1);
  if (std::fabs(r31) < 1.0) {
    e(2) = -std::asin(r31);
    e(1) = std::atan2(r(3, 2), r(3, 3));
    e(3) = std::atan2(r(2, 1), r(1, 1));
    return;
  }
  // Gimbal lock (also a rounded |R(3,1)| just above 1): only roll - yaw (pitch +90) or
  // roll + yaw (pitch -90) is fixed by R. With roll 0:
  //   pitch +90: R(1,2) =  sin(roll - yaw), R(1,3) =  cos(roll - yaw)
  //   pitch -90: R(1,2) = -sin(roll + yaw), R(1,3) = -cos(roll + yaw)
  e(1) = 0.0;
  if (r31 < 0.0) {
    e(2) = std::asin(1.0);
    e(3) = -std::atan2(r(1, 2), r(1, 3));
  } else {
    e(2) = -std::asin(1.0);
    e(3) = std::atan2(-r(1, 2), -r(1, 3));
  }
}

float PIPI(float A) {
  const float x1 = A - std::trunc(A / kTwoPiF) * kTwoPiF;
  return x1 - kTwoPiF * std::trunc(x1 / kPiF);
}

float RAD2PI(float A) {
  if (A >= 0.0f && A < kTwoPiF) return A;
  const float r = std::fmod(A, kTwoPiF);
  return r < 0.0f ? r + kTwoPiF : r;
}

void INSECTOR(float ANG, float A1, float A2, std::int32_t& INSIDE, float& ANEAR) {
  INSIDE = 0;
  const float c = RAD2PI(ANG);
  const float d1 = std::fabs(PIPI(A1 - c));
  const float d2 = std::fabs(PIPI(A2 - c));
  ANEAR = d1 < d2 ? A1 : A2;
  if ((A1 < c && c < A2) || (A1 < c - kTwoPiF && c - kTwoPiF < A2)) INSIDE = -1;
}

void TRANS(float X, float Y, float& XR, float& YR, float ANG) {
  const float c = std::cos(ANG), s = std::sin(ANG);
  XR = X * c - Y * s;
  YR = X * s + Y * c;
}

}  // namespace orva
