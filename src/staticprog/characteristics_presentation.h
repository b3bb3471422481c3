// Presentation of the force characteristics of the positioning elements.
#pragma once

#include <cstdint>
#include <span>

#include "staticprog/modify_system.h"

namespace orva {

// Not built yet: reports "*** ERROR ***  OPTION NOT YET IMPLEMENTED :" with its name on LPU and
// sets ierr -1.
void CHAPLT(std::span<std::int32_t> IWA, PlotDevices& PLOT, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t ITERM, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
