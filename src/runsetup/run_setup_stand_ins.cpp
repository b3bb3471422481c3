/*
 * Both routines only pass their name to option_not_yet_implemented, which reports on LPU; no file
 * is opened.
 */
#include "runsetup/run_setup_stand_ins.h"

#include "base/errmes.h"

namespace orva {

void DEFDYN(std::int32_t LPU, std::int32_t& ierr) { option_not_yet_implemented("DEFDYN", LPU, ierr); }

void READRUNPAR2(std::string_view FILNAM, std::int32_t LPU, std::int32_t& ierr) {
  (void)FILNAM;
  option_not_yet_implemented("READRUNPAR2", LPU, ierr);
}

}  // namespace orva
