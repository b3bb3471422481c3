// The dynamic run set-up: the dialogs of the simulation, analysis, method and storage
// parameters and the run-parameter file reader. Not built yet: each call reports "*** ERROR ***
// OPTION NOT YET IMPLEMENTED :" with the routine's name on LPU and sets ierr -1; the dynamic
// program calls them only when the run needs them.
#pragma once

#include <cstdint>
#include <string_view>

namespace orva {

// Sets the simulation parameters of the run (records 650 to 658 ...).
void DEFDYN(std::int32_t LPU, std::int32_t& ierr);
// Reads the run-parameter file FILNAM.
void READRUNPAR2(std::string_view FILNAM, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
