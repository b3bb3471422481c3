// What the dynamic core's routines share to reach the store: typed views of its numbered arrays
// in the work array, and a report line on a unit (none when the unit is 0).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "base/units.h"
#include "base/views.h"
#include "store/dms.h"

namespace orva::dyn {

// Data array `number` as a view of T: dms::array_view, the one accessor of the dynamic core.
// The time step's routines take their views from the run's (runadmin/run_views.h) instead.
template <class T>
[[gnu::always_inline]] inline View1<T> arr(std::span<std::int32_t> iwa, std::int32_t number) {
  return dms::array_view<T>(iwa, number);
}

inline void say(std::int32_t unit, const std::string& line) {
  if (unit > 0) write_line(unit, line);
}

}  // namespace orva::dyn
