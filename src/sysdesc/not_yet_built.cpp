#include "sysdesc/not_yet_built.h"

#include "base/units.h"
#include "runadmin/print_pages.h"

namespace orva::not_yet_built {

std::int32_t stand_in(std::string_view routine, bool used, std::int32_t lpu) {
  if (!used) return 0;
  PRILFD(1, lpu);
  write_line(lpu, " *** ERROR ***  OPTION NOT YET IMPLEMENTED :");
  PRITEX(routine, lpu);
  return -1;
}

}  // namespace orva::not_yet_built
