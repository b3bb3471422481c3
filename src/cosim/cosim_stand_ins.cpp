/*
 * Answers the visualisation set-up with a not-implemented report and leaves the work array
 * untouched.
 */
#include "cosim/cosim_stand_ins.h"

#include "base/errmes.h"

namespace orva {

void INIT_VIS_COM(std::span<std::int32_t> IWA, std::int32_t LPU, std::int32_t& ierr) {
  (void)IWA;
  option_not_yet_implemented("INIT_VIS_COM", LPU, ierr);
}


}  // namespace orva
