// Dynamic positioning as the time loop calls it before every step. Not built yet: a call
// reports "*** ERROR ***  OPTION NOT YET IMPLEMENTED :" with the routine's name on LPU and sets
// ierr -1; it is called only with DP on.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

void ORVADP(std::span<std::int32_t> IWA, double TIME, std::int32_t KSLOT, std::int32_t LPU,
            std::int32_t& ierr);

}  // namespace orva
