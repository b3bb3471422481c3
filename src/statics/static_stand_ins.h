// Static routines not built yet. Each reports "*** ERROR ***  OPTION NOT YET IMPLEMENTED :" with
// its name and sets ierr -1 when it is called, which happens only when a system or a menu item
// uses it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "statics/static_solver.h"

namespace orva {

// The mooring optimisation.
void ADMOPT(std::span<std::int32_t> IWA, const StaticDialogue& DIA, const TestPrint& TP,
            std::int32_t ITERM, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
