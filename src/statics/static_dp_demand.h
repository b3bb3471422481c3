// The static demand of a body held by dynamic positioning: the surge force, sway force and yaw
// moment (body axes) that its thrusters must give so that the body, at rest, is pulled towards
// its reference and the slowly varying environment is balanced. The static part of the
// controller acts on the position error; the environmental forces already summed are taken off;
// the force that balances the environmental load (minus the load) is kept as the initial DP force
// of the dynamic run, whose controller starts its integral action from it; the thrust allocation then sets the thrusters' commands. STADP serves the DP
// data of the first kind, STADP2 the second (controller settings per operating mode).
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// KDYN, RDYN: the body's DP records from their word 1. STATEW: its 12 state values, GAMMA its
// rotation matrix (column by column). AMASS, AINER: surge mass and yaw inertia (rigid plus
// added). WIND, DRIFT, CURR, ELEM, CPL: six-component forces in body axes (wind, wave drift with
// drift damping, current with the small-body force, positioning elements, couplings); only
// components 1, 2 and 6 are used. KTHR, RTHR: all thruster records; IKTHR, IRTHR: the positions
// of the body's NTHR thrusters; MAXTH2: 2 MAXTHR, the leading dimension of the allocation work
// area SCRATCH (MAXTH2 x 4 reals).
// Changes RDYN words 1-3 (reference "GBCIRCLE", placed against the body's present x, y) and
// 13-15 (the initial DP force: minus the load taken in), and the thrusters' command words through the allocation.
// Controller kind 5 changes nothing. A failed allocation: ierr -1, ERRMES "STADP" at 0.
void STADP(std::span<std::int32_t> KDYN, std::span<float> RDYN, std::span<const double> STATEW,
           std::span<const double> GAMMA, float AMASS, float AINER, std::span<const double> WIND,
           std::span<const double> DRIFT, std::span<const double> CURR,
           std::span<const double> ELEM, std::span<const double> CPL, std::span<std::int32_t> KTHR,
           std::span<float> RTHR, std::span<const std::int32_t> IKTHR,
           std::span<const std::int32_t> IRTHR, std::int32_t NTHR, std::int32_t MAXTH2,
           std::span<float> SCRATCH, std::int32_t LPU, std::int32_t& ierr);
void STADP2(std::span<std::int32_t> KDYN, std::span<float> RDYN, std::span<const double> STATEW,
            std::span<const double> GAMMA, float AMASS, float AINER, std::span<const double> WIND,
            std::span<const double> DRIFT, std::span<const double> CURR,
            std::span<const double> ELEM, std::span<const double> CPL, std::span<std::int32_t> KTHR,
            std::span<float> RTHR, std::span<const std::int32_t> IKTHR,
            std::span<const std::int32_t> IRTHR, std::int32_t NTHR, std::int32_t MAXTH2,
            std::span<float> SCRATCH, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
