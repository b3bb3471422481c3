/*
 * Tracks whether a table's rows keep the direction the second row set, and reverses rows in place,
 * column by column, so that a caller can store a decreasing table increasing.
 */
#include "sysdesc/depth_tables.h"

#include <utility>

namespace orva {

bool RowDirection::next(std::int32_t j, float previous, float z) {
  if (j < 2) return true;
  if (j == 2) {
    direction_ = z > previous ? 1 : -1;
    return true;
  }
  return direction_ > 0 ? z > previous : z <= previous;
}

void reverse_rows(View1<float> table, std::int32_t n, std::int32_t columns) {
  for (std::int32_t c = 1; c <= columns; ++c) {
    const View1<float> column = table.part((c - 1) * n + 1, n);
    for (std::int32_t j = 1; j <= n / 2; ++j) std::swap(column(j), column(n + 1 - j));
  }
}

}  // namespace orva
