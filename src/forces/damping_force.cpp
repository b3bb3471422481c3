#include "forces/damping_force.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "base/views.h"
#include "numerics/lanes.h"

namespace orva {
namespace {

using lanes::D2;

// F(i) = -sum_k M(i, k) r(k), each sum from zero over k in order, in double; r(k) = rate(V(k)).
template <class Rate>
void damp(std::span<const float> M, std::span<const double> V, std::span<double> F, Rate rate) {
  const View1 v{V};
  const View1 f{F};
  std::array<double, 6> r{};
  const View1 rk{std::span<double>(r)};
  for (std::int32_t k = 1; k <= 6; ++k) rk(k) = rate(v(k));
  // Rows (1, 2), (3, 4) and (5, 6) side by side, one row in each lane: every row its sum from
  // zero of the matrix element widened times r(k), in k order, negated.
  const float* const a = View1{M}.span(1, 36).data();
  const View1 out{f.span(1, 6)};
  for (std::int32_t i = 0; i < 6; i += 2) {
    D2 sum = D2::zero();
    for (std::int32_t k = 0; k < 6; ++k) {
      sum = sum + D2::widen(a + 6 * k + i) * D2::splat(rk(k + 1));
    }
    (-sum).store(out.ptr(i + 1));
  }
}

}  // namespace

void FODMPL(std::span<const float> D, std::span<const double> V, std::span<double> F) {
  damp(D, V, F, [](double x) { return x; });
}

void FODMPQ(std::span<const float> Q, std::span<const double> V, std::span<double> F) {
  damp(Q, V, F, [](double x) { return x * std::abs(x); });
}

}  // namespace orva
