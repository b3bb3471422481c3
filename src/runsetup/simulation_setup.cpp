#include "runsetup/simulation_setup.h"

#include "base/errmes.h"

namespace orva {

void DEFDYN(std::int32_t LPU, std::int32_t& ierr) { option_not_yet_implemented("DEFDYN", LPU, ierr); }

}  // namespace orva
