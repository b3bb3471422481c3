#include "numerics/lowpass_filter.h"

#include <cmath>

#include "base/constants.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"

namespace orva {
namespace {

// The single-precision square root of 2 the coefficients have always been computed with.
constexpr float kSqrt2 = 1.4142135f;

void filter_step(RealView x, RealView y, RealView a, RealView b) {
  const float x0 = x(1), x1 = x(2), x2 = x(3), y1 = y(2), y2 = y(3);
  const float out = a(1) * x0 + a(2) * x1 + a(3) * x2 - b(1) * y1 - b(2) * y2;
  x(3) = x1;
  x(2) = x0;
  y(3) = y1;
  y(2) = out;
  y(1) = out;
}

}  // namespace

void LP2BW(float DT, float TC, std::int32_t IFLAG, std::span<float> X, std::span<float> Y,
           std::span<float> A, std::span<float> B, std::int32_t LUNPRI, std::int32_t& ierr) {
  const RealView x(X), y(Y), a(A), b(B);
  if (IFLAG != 0) {
    filter_step(x, y, a, b);
    return;
  }
  // At TC = 2 DT the tangent below reaches pi/2; beyond it the coefficients are meaningless.
  if (!(DT > 0.0f) || !(TC > 2.0f * DT)) {
    write_line(LUNPRI, Line()
                           .a(" LP2BW: CUT-OFF PERIOD TC =")
                           .pe(TC, 12, 4)
                           .a(" NOT ABOVE TWICE THE TIME STEP DT =")
                           .pe(DT, 12, 4)
                           .str());
    ierr = -1;
    return;
  }
  const float wc = kTwoPiF / TC;
  const float wa = (2.0f / DT) * std::tan(wc * DT / 2.0f);
  const float wadt = wa * DT;
  const float v = wadt * wadt;
  const float t = 4.0f * DT * wa / kSqrt2;
  const float w = v + t + 4.0f;
  a(1) = v / w;
  a(2) = 2.0f * v / w;
  a(3) = v / w;
  b(1) = (2.0f * v - 8.0f) / w;
  b(2) = (v - t + 4.0f) / w;
  x(2) = x(3) = y(2) = y(3) = x(1);
  filter_step(x, y, a, b);
}

}  // namespace orva
