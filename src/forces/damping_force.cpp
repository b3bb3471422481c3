#include "forces/damping_force.h"

#include <array>
#include <cmath>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/views.h"
#include "forces/two_floats.h"

namespace orva {
namespace {

#if defined(__SSE2__)
using two_floats::load_two;
#endif

// F(i) = -sum_k M(i, k) r(k), each sum from zero over k in order, in double; r(k) = rate(V(k)).
template <class Rate>
void damp(std::span<const float> M, std::span<const double> V, std::span<double> F, Rate rate) {
  const View1 v{V};
  const View1 f{F};
  std::array<double, 6> r{};
  const View1 rk{std::span<double>(r)};
  for (std::int32_t k = 1; k <= 6; ++k) rk(k) = rate(v(k));
#if defined(__SSE2__)
  // Rows (1, 2), (3, 4) and (5, 6) side by side, one row in each lane: every row takes the
  // scalar steps below (the matrix element widened, times r(k), added in k order).
  const float* const a = View1{M}.span(1, 36).data();
  const View1 out{f.span(1, 6)};
  for (std::int32_t i = 0; i < 6; i += 2) {
    __m128d sum = _mm_setzero_pd();
    for (std::int32_t k = 0; k < 6; ++k) {
      const __m128d mk = _mm_cvtps_pd(load_two(a + 6 * k + i));
      sum = _mm_add_pd(sum, _mm_mul_pd(mk, _mm_set1_pd(rk(k + 1))));
    }
    const __m128d negated = _mm_xor_pd(sum, _mm_set1_pd(-0.0));
    _mm_storeu_pd(out.ptr(i + 1), negated);
  }
#else
  const Matrix1<const float> m(M, 6, 6);
  for (std::int32_t i = 1; i <= 6; ++i) {
    double sum = 0.0;
    for (std::int32_t k = 1; k <= 6; ++k) {
      sum += static_cast<double>(m(i, k)) * rk(k);
    }
    f(i) = -sum;
  }
#endif
}

}  // namespace

void FODMPL(std::span<const float> D, std::span<const double> V, std::span<double> F) {
  damp(D, V, F, [](double x) { return x; });
}

void FODMPQ(std::span<const float> Q, std::span<const double> V, std::span<double> F) {
  damp(Q, V, F, [](double x) { return x * std::abs(x); });
}

}  // namespace orva
