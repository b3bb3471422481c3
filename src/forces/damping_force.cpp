#include "forces/damping_force.h"

#include <cmath>
#include <cstdint>

#include "base/views.h"

namespace orva {
namespace {

template <class Rate>
void damp(std::span<const float> M, std::span<const double> V, std::span<double> F, Rate rate) {
  const Matrix1<const float> m(M, 6, 6);
  const View1 v{V};
  const View1 f{F};
  for (std::int32_t i = 1; i <= 6; ++i) {
    double sum = 0.0;
    for (std::int32_t k = 1; k <= 6; ++k) sum += static_cast<double>(m(i, k)) * rate(v(k));
    f(i) = -sum;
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
