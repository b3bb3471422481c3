// General lines as the time loop drives them at every evaluation of the accelerations. Their
// model is not built yet: the routine is silent with status 0 while the system has none, and
// otherwise reports "*** ERROR ***  OPTION NOT YET
// IMPLEMENTED :" with its name and sets ierr -1. IWA is the work array holding the data base.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// General-line forces at time TIME (MODULE 3 dynamic, 2 static): used whenever the system has
// general lines.
void GELIFO(std::int32_t MODULE, std::int32_t IDYN, std::span<const std::int32_t> IWA, double TIME,
            float H, std::int32_t ISUB, std::int32_t ITER, std::int32_t NEWTIM, std::int32_t LPU,
            std::int32_t& ierr);

}  // namespace orva
