// What the parts of the current-field module share inside the library.
#pragma once

#include <cstdint>

#include "fields/felkor.h"

namespace orva::FELKOR::detail {

// The module's one state, writable.
State& field();
// A table of `cols` columns as it is held: a field keeps only the arrays its type uses, so the
// rows are those the array has.
inline Matrix1<const float> held(const std::vector<float>& v, std::int32_t cols) {
  return {v.data(), static_cast<std::int32_t>(v.size() / static_cast<std::size_t>(cols)), cols};
}
// After a set-up error: no field, nothing allocated.
void drop_field(State& s);
// Sizes the query's work tables to the field just set up (npoints, the type's needs).
void size_query_work(State& s);

}  // namespace orva::FELKOR::detail
