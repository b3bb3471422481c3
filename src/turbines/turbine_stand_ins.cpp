/*
 * Two calls with no state behind them: the start hands its name, LPU and ierr to a shared report,
 * the release just clears ierr.
 */
#include "turbines/turbine_stand_ins.h"

#include "base/errmes.h"

namespace orva {

void INIT_ORVA2_VTURB(std::int32_t IBODY, std::string_view AERO_FILE,
                      std::string_view CONTROL_FILE, std::int32_t LPU, std::int32_t& ierr) {
  (void)IBODY, (void)AERO_FILE, (void)CONTROL_FILE;
  option_not_yet_implemented("INIT_ORVA2_VTURB", LPU, ierr);
}

void DEALLOC_VAWTBEM_VARIABLES(std::int32_t /*LPU*/, std::int32_t& ierr) { ierr = 0; }

}  // namespace orva
