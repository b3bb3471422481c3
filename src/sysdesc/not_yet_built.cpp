#include "sysdesc/not_yet_built.h"

#include <string>

#include "base/units.h"

namespace orva::not_yet_built {

std::int32_t stand_in(std::string_view routine, bool used, std::int32_t lpu) {
  if (!used) return 0;
  write_line(lpu, "*** ERROR ***  OPTION NOT YET IMPLEMENTED : " + std::string(routine));
  return -1;
}

}  // namespace orva::not_yet_built
