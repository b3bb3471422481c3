/*
 * Returns 0 without printing for a routine that is not used, and otherwise the status set by the
 * common "not yet implemented" report.
 */
#include "sysdesc/not_yet_built.h"

#include <string>

#include "base/errmes.h"
#include "base/units.h"

namespace orva::not_yet_built {

std::int32_t stand_in(std::string_view routine, bool used, std::int32_t lpu) {
  if (!used) return 0;
  std::int32_t ierr = 0;
  option_not_yet_implemented(routine, lpu, ierr);
  return ierr;
}

}  // namespace orva::not_yet_built
