// The dynamic program's visualisation link. Not built yet: INIT_VIS_COM reports "*** ERROR ***
// OPTION NOT YET IMPLEMENTED :" with its name and sets ierr -1 (it is called only with
// visualisation on).
#pragma once

#include <cstdint>
#include <span>

namespace orva {

void INIT_VIS_COM(std::span<std::int32_t> IWA, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
