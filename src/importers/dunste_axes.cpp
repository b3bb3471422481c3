#include "importers/dunste_axes.h"

#include <array>

#include "base/views.h"

namespace orva {

namespace {
// The listing's place of each suite degree of freedom.
constexpr std::array<std::int32_t, 6> kListingDof = {1, 3, 2, 4, 6, 5};
// Sway and pitch: the degrees of freedom whose axes point the other way in the listing.
constexpr bool flipped(std::int32_t k) { return k == 2 || k == 5; }
}  // namespace

void DUNORVA(std::int32_t n, std::int32_t m, std::span<const float> source,
             std::span<float> result, std::span<float> work) {
  const View1<const std::int32_t> listing(kListingDof);
  const Matrix1<const float> src(source, n, m);
  const Matrix1<float> w(work, n, m);
  const Matrix1<float> res(result, n, m);
  // The exchange goes through the work area, so that `result` may be `source` itself.
  for (std::int32_t j = 1; j <= m; ++j)
    for (std::int32_t i = 1; i <= n; ++i) w(i, j) = src(i, m == 6 ? listing(j) : j);
  for (std::int32_t j = 1; j <= m; ++j)
    for (std::int32_t i = 1; i <= n; ++i) res(i, j) = w(n == 6 ? listing(i) : i, j);
}

void DUNSIGN(std::span<float> matrix) {
  const Matrix1<float> a(matrix, 6, 6);
  for (std::int32_t j = 1; j <= 6; ++j)
    for (std::int32_t i = 1; i <= 6; ++i)
      if (flipped(i) != flipped(j)) a(i, j) = -a(i, j);
}

void DUNSYM(std::span<float> matrix) {
  const Matrix1<float> a(matrix, 6, 6);
  for (std::int32_t j = 2; j <= 6; ++j)
    for (std::int32_t i = 1; i < j; ++i) {
      const float mean = (a(i, j) + a(j, i)) / 2.0f;
      a(i, j) = mean;
      a(j, i) = mean;
    }
}

}  // namespace orva
