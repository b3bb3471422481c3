// Dynamic positioning and the external positioning link as the time loop calls them before every
// step. Not built yet: a call reports "*** ERROR ***  OPTION NOT YET IMPLEMENTED :" with the
// routine's name on LPU and sets ierr -1; they are called only with DP or the external link on.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

void ORVADP(std::span<std::int32_t> IWA, double TIME, std::int32_t KSLOT, std::int32_t LPU,
            std::int32_t& ierr);
void KRILCO(std::span<std::int32_t> IWA, double TIME, std::int32_t KSLOT, std::int32_t LPU,
            std::int32_t& ierr);

}  // namespace orva
