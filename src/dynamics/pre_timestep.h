// What runs before every sub-step of the dynamic program. The generic control systems are not
// built yet: silent with status 0 while the system has none (store array 173 empty), otherwise
// "*** ERROR ***  OPTION NOT YET IMPLEMENTED :" with the routine's name and ierr -1.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Before sub-step M (of NEXTRA, length H) of step N at time T.
void ORVA_PRE_TIMESTEP(double T, std::span<const std::int32_t> IWA, std::int32_t N,
                       std::int32_t KSTEP, float DT, std::int32_t M, double H, std::int32_t NEXTRA,
                       std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
