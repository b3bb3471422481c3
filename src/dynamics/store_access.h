// What the dynamic core's routines share besides the store's views (dms::array_view; the time
// step's routines take theirs from the run's, runadmin/run_views.h): a report line on a unit
// (none when the unit is 0).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "base/units.h"
#include "base/views.h"
#include "store/dms.h"

namespace orva::dyn {

inline void say(std::int32_t unit, const std::string& line) {
  if (unit > 0) write_line(unit, line);
}

}  // namespace orva::dyn
