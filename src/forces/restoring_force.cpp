#include "forces/restoring_force.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "base/views.h"
#include "numerics/small_matrices.h"
#include "numerics/vector_helpers.h"

namespace orva {

void FOSTIF(std::span<const float> STIF, std::span<const double> STATE, std::span<const double> R,
            std::span<float> KOUT, std::span<double> F) {
  constexpr float kPi = 3.1415927f;
  const View1 stif{STIF};
  const View1 state{STATE};
  std::array<float, 6> u{};
  const View1 disp{u};
  for (std::int32_t j = 1; j <= 6; ++j) disp(j) = static_cast<float>(state(j)) - stif(j);
  // One turn either way: the angles of a state are already near their reference.
  for (std::int32_t j = 4; j <= 6; ++j) {
    if (disp(j) < -kPi) {
      disp(j) += 2.0f * kPi;
    } else if (disp(j) >= kPi) {
      disp(j) -= 2.0f * kPi;
    }
  }
  const float psi = static_cast<float>(state(6));
  const float c = std::cos(psi), s = std::sin(psi);
  const float u1 = disp(1), u2 = disp(2);
  disp(1) = c * u1 + s * u2;
  disp(2) = -s * u1 + c * u2;
  std::array<float, 6> q{};
  const auto k = stif.span(7, 36);
  MULT(k, u, q, 6, 6, 1, 6, 6, 6);
  const View1 kout{KOUT};
  for (std::int32_t j = 1; j <= 36; ++j) kout(j) = View1{k}(j);
  const View1 f{F};
  for (std::int32_t j = 1; j <= 6; ++j) f(j) = -static_cast<double>(View1{q}(j));
  TTV6(F, R);
}

}  // namespace orva
