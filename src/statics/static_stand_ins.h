// Static routines not built yet. Each reports "*** ERROR ***  OPTION NOT YET IMPLEMENTED :" with
// its name and sets ierr -1 when it is called, which happens only when a system or a menu item
// uses it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "statics/static_solver.h"

namespace orva {

// The eigenvalue analysis over the six pieces of the scratch area (mass and stiffness matrices,
// eigenvalues, eigenvectors, excursions, mode-selection flags), for NBDY bodies.
void EIGVAL(std::span<std::int32_t> IWA, std::int32_t NBDY, std::span<float> EIMA,
            std::span<float> EIST, std::span<float> EIGV, std::span<float> EIVEC,
            std::span<float> EXCUR, std::span<std::int32_t> ICAL, const StaticDialogue& DIA,
            std::string_view SYSID, std::string_view INIID, std::string_view RUNDAT,
            const TestPrint& TP, std::int32_t ITERM, std::int32_t LPU, std::int32_t& ierr);

// The mooring optimisation.
void ADMOPT(std::span<std::int32_t> IWA, const StaticDialogue& DIA, const TestPrint& TP,
            std::int32_t ITERM, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
