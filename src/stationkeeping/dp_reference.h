// The set-point of a body's dynamic-positioning controller for one time step: a fixed global
// reference, one from a user routine or the co-simulation, a moving set-point on a waypoint path
// (lines joined by circular arcs, or line-of-sight steering), or the nearest point of a circle,
// optionally relative to another body and low-pass filtered. Single precision throughout.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Rate limiter: moves V towards TARGET by at most |A DT| (to TARGET when that is nearer) and
// returns TARGET minus the old V; with A 0 nothing changes and the result is 0.
float GETREFVEL(float TARGET, float& V, float A, float DT);

// Set-point R1-R3 of RDYN and the reference velocity VREF (surge, sway, yaw rate; left as passed
// by a reference kind that does not set it) of body IBDY at step ISTEP (from 1), by the keyword
// in KDYN (records from their first words). XF, YF, AF, BF: the reference filters' input and
// output histories (three filters of three words each, from DP work-block words 27 and 36),
// a-coefficients (from word 45, sets two words apart) and b-coefficients (from word 54).
// IHLA 1: the co-simulation is active. XB the measured x, y, heading; KGUI the guidance record;
// RWAY the body's waypoints from its first; STATE the body's 12 state values and TBODY its
// rotation matrix; XREFB and TREF position and angles (6) and matrix of the reference body.
// IWA (the work array) reaches only the external reference routine.
// Failures: ierr -1 with ERRMES "REFDP" at 2000 (reference filter: cut-off period not above
// 2 DT), 4000 (co-simulation read), 5100 or 5200 (guidance: fewer than two waypoints, or the
// path generator failed); EXTREF returns the external routine's status.
void REFDP(std::span<std::int32_t> IWA, std::span<float> XF, std::span<float> YF,
           std::span<float> AF, std::span<float> BF, std::int32_t IBDY, std::int32_t ISTEP,
           std::int32_t IHLA, std::span<std::int32_t> KDYN, std::span<float> RDYN,
           std::span<const float> XB, std::span<std::int32_t> KGUI, std::span<float> RWAY,
           std::span<const float> STATE, std::span<const float> TBODY,
           std::span<const float> XREFB, std::span<const float> TREF, float DT,
           std::span<float> VREF, std::int32_t IPRI, std::int32_t& ierr);

// One step of the set-point along the waypoints RWAY (KGUI word 2 of them) of the guidance
// record KGUI: straight legs joined by arcs of the waypoints' turning radii. Updates RDYN and
// KGUI. A zero turning radius at a waypoint where the path turns: a line naming the waypoint,
// ierr -1 and ERRMES "TURNINGARC" at 1000.
void TURNINGARC(std::span<std::int32_t> KGUI, std::span<const float> RWAY, std::span<float> RDYN,
                float DT, std::int32_t IPRI, std::int32_t& ierr);

// The same by line-of-sight steering towards a point the look-ahead length ahead on the leg.
// A leg of zero length: ierr -1 and ERRMES "LOS" at 1000.
void LOS(std::span<std::int32_t> KGUI, std::span<const float> RWAY, std::span<float> RDYN,
         float DT, std::int32_t IPRI, std::int32_t& ierr);

}  // namespace orva
