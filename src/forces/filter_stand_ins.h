// The low-pass filter of the hydrodynamic system and the release of the nonlinear correction's
// panel objects. Not built yet: a call that needs them reports "*** ERROR ***  OPTION NOT YET
// IMPLEMENTED :" with the routine's name on LPU and sets ierr -1.
#pragma once

#include <cstdint>
#include <string>

namespace orva {

// Sets up the filter of method METHOD (0: none, silent) for NBDY bodies with period PERIOD at
// the sub-step DT.
void INIT_LPFILT(std::int32_t METHOD, std::int32_t NBDY, float PERIOD, float DT, std::int32_t LPU,
                 std::int32_t& ierr);
// Releases the panel objects of the pre-generation; MSG receives the failure's text.
void FREE_NMRWF_MEM_ORVA(std::int32_t LPU, std::int32_t& ierr, std::string& MSG);

}  // namespace orva
