#include "importers/restoring_coefficients.h"

#include <cstdint>

#include "base/views.h"

namespace orva {

void PUSTIF(std::span<float> matrix, std::span<const float> c) {
  const Matrix1<float> m(matrix, 6, 6);
  const View1<const float> cv(c);
  // (row, column) of the eight coefficients, in their order in `c`.
  static constexpr int kPlaces[8][2] = {{3, 3}, {3, 4}, {3, 5}, {4, 4},
                                        {4, 5}, {4, 6}, {5, 5}, {5, 6}};
  std::int32_t k = 0;
  for (const auto& place : kPlaces) {
    ++k;
    m(place[0], place[1]) = cv(k);
    m(place[1], place[0]) = cv(k);
  }
}

}  // namespace orva
