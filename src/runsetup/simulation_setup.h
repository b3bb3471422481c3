// Item 2 of the dynamic program: setting the simulation parameters of the run.
#pragma once

#include <cstdint>

namespace orva {

// Sets the simulation parameters of the run (arrays 650 to 717 of the store). Not built yet:
// reports "*** ERROR ***  OPTION NOT YET IMPLEMENTED :" and its name on LPU, ierr -1.
void DEFDYN(std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
