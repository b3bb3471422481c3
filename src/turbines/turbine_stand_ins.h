// Wind-turbine rotors of the dynamic program. Not built yet: each call reports "*** ERROR ***
// OPTION NOT YET IMPLEMENTED :" with the routine's name on LPU and sets ierr -1; the programs
// call them only for systems that hold turbines.
#pragma once

#include <cstdint>
#include <string_view>

namespace orva {

// Starts the rotor model and controller of the turbine of body IBODY (time step DT).
void INIT_ORVA2_SENKIL(std::int32_t IBODY, float DT, std::string_view CONTROL_FILE,
                       std::string_view AERO_FILE, std::int32_t LPU, std::int32_t& ierr);
// The same for a vertical-axis turbine.
void INIT_ORVA2_VTURB(std::int32_t IBODY, std::string_view AERO_FILE,
                      std::string_view CONTROL_FILE, std::int32_t LPU, std::int32_t& ierr);

// Release the horizontal- and vertical-axis turbine states: with no rotor model built there is
// nothing to release, so they set ierr 0 and print nothing.
void DEALLOC_BEM_VARIABLES(std::int32_t LPU, std::int32_t& ierr);
void DEALLOC_VAWTBEM_VARIABLES(std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
