// Stand-ins for routines of the reading sequence that are not built yet. Each is silent with
// status 0 when the system read does not use it; otherwise it prints
// "*** ERROR ***  OPTION NOT YET IMPLEMENTED :" with its name and returns -1.
#pragma once

#include <cstdint>
#include <string_view>

namespace orva::not_yet_built {

// `used`: whether the system read needs the routine. Returns the status (0 or -1).
std::int32_t stand_in(std::string_view routine, bool used, std::int32_t lpu);

}  // namespace orva::not_yet_built
