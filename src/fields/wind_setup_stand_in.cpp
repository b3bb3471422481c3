/*
 * Reports every wind set-up call as an option not yet implemented, without reading the condition's
 * data.
 */
#include "fields/wind_setup_stand_in.h"

#include "base/errmes.h"

namespace orva {

void INIWIND(std::int32_t ICOND, std::int32_t MODEL, std::span<const std::int32_t> KWIND,
             std::int32_t NIRWIN, std::int32_t LPU, std::int32_t& ierr) {
  (void)ICOND, (void)MODEL, (void)KWIND, (void)NIRWIN;
  option_not_yet_implemented("INIWIND", LPU, ierr);
}

}  // namespace orva
