/*
 * Evaluates a start-up ramp from a table of polynomials, and separately turns three equally spaced
 * samples into difference coefficients while moving the sample history on by one.
 */
#include "numerics/load_ramp.h"

#include <algorithm>

#include "base/views.h"

namespace orva {

float CLUTSP(float TRAMP, float T, std::int32_t IORDER) {
  if (T <= 0.0F) return 0.0F;
  // Past this test 0 < T < TRAMP, so the division is sound; a zero or negative TRAMP, or a NaN,
  // returns 1 here.
  if (!(T < TRAMP)) return 1.0F;
  const float x = T / TRAMP;
  const float x2 = x * x;
  float f = 0.0F;
  switch (IORDER) {
    case 1: f = x2 * (3.0F - 2.0F * x); break;
    case 2: f = x2 * ((3.0F * x - 8.0F) * x + 6.0F); break;
    case 3: f = x2 * (((-4.0F * x + 15.0F) * x - 20.0F) * x + 10.0F); break;
    case 4: f = x2 * x * ((6.0F * x - 15.0F) * x + 10.0F); break;
    case 5: f = x2 * x * (((-10.0F * x + 36.0F) * x - 45.0F) * x + 20.0F); break;
    case 6: f = x2 * x2 * (((-20.0F * x + 70.0F) * x - 84.0F) * x + 35.0F); break;
    case 7: f = x2 * x2 * x * ((15.0F * x - 35.0F) * x + 21.0F); break;
    case 8: f = x2 * x2 * x2 * ((21.0F * x - 48.0F) * x + 28.0F); break;
    default: return 0.0F;
  }
  // Each polynomial reaches 1 at x = 1, so clipping only removes rounding overshoot.
  return std::clamp(f, 0.0F, 1.0F);
}

void UPEXTR(float DT, std::int32_t ISKIP, std::span<float> XPREV, std::span<float> XCUR,
            std::span<float> C1, std::span<float> C2, std::span<const float> XNEXT) {
  if (ISKIP != 0) return;
  const View1<float> prev(XPREV), cur(XCUR), c1(C1), c2(C2);
  const View1<const float> next(XNEXT);
  for (std::int32_t j = 1; j <= 6; ++j) {
    // Both coefficients need the old samples, so they precede the shift: 1, 4, 9 with DT = 1 give
    // 5 and 1.
    c1(j) = (next(j) - cur(j)) / DT;
    c2(j) = (prev(j) + next(j) - 2.0F * cur(j)) / (2.0F * DT * DT);
    prev(j) = cur(j);
    cur(j) = next(j);
  }
}

}  // namespace orva
