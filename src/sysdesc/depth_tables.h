// Tables given against depth or vertical position, column after column: the rows may come
// increasing or decreasing (the second row sets the direction) and are stored increasing.
#pragma once

#include <cstdint>

#include "base/views.h"

namespace orva {

// The direction of a table as its rows come in.
class RowDirection {
 public:
  // Row j (from 1) at position z after the row at `previous`; false when it breaks the
  // direction the second row set (equal positions count as decreasing).
  bool next(std::int32_t j, float previous, float z);
  bool decreasing() const { return direction_ < 0; }
  bool increasing() const { return direction_ > 0; }

 private:
  std::int32_t direction_ = 0;
};

// Reverses the order of the n rows of every one of `columns` columns of `table` (column c,
// row j at word j + (c - 1) n).
void reverse_rows(View1<float> table, std::int32_t n, std::int32_t columns);

}  // namespace orva
