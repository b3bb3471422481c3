// The adapters of the nonlinear panel correction that are not built yet: a call that needs one
// reports "*** ERROR ***  OPTION NOT YET IMPLEMENTED :" with the routine's name on LPU, sets
// IERR -1 and puts the routine's name in MSG.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace orva {

// Releases the panel objects of the pre-generation.
void FREE_NMRWF_MEM_ORVA(std::int32_t LPU, std::int32_t& ierr, std::string& MSG);
// Global positions (3 per point) of the NOPANEL panels and the NOWLE water-line elements of the
// body at STATE (x, y, z, three angles).
void PANEL_POSITION_NMRWF_ORVA(std::int32_t NOPANEL, std::span<const float> STATE,
                               std::span<float> GPP, std::int32_t LPU, std::int32_t& IERR,
                               std::string& MSG);
void WLE_POSITION_NMRWF_ORVA(std::int32_t NOWLE, std::span<const float> STATE,
                             std::span<float> GWP, std::int32_t LPU, std::int32_t& IERR,
                             std::string& MSG);
// The restoring and incident-wave correction F (6, body axes) on the wetted panels.
void NMFORCE_NMRWF_ORVA(std::int32_t NOPANEL, std::int32_t NOWLE, std::span<const float> GPP,
                        std::span<const float> ZETA_P, std::span<const float> GWP,
                        std::span<const float> ZETA_W, std::span<float> F, std::int32_t LPU,
                        std::int32_t& IERR, std::string& MSG);

}  // namespace orva
