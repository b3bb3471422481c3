// Vertical-axis wind-turbine rotors of the dynamic program. Not built yet: each call reports
// "*** ERROR ***  OPTION NOT YET IMPLEMENTED :" with the routine's name on LPU and sets ierr -1;
// the programs call them only for systems that hold turbines.
#pragma once

#include <cstdint>
#include <string_view>

namespace orva {

// Starts the rotor model and controller of the vertical-axis turbine of body IBODY.
void INIT_ORVA2_VTURB(std::int32_t IBODY, std::string_view AERO_FILE,
                      std::string_view CONTROL_FILE, std::int32_t LPU, std::int32_t& ierr);

// Release the vertical-axis turbine state: with no rotor model built there is nothing to
// release, so it sets ierr 0 and prints nothing.
void DEALLOC_VAWTBEM_VARIABLES(std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
