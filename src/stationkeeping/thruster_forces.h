// Thruster forces: the force and moment of one thruster on its body from its present thrust and
// direction, after one step of the thruster's dynamics when the caller asks for it, published to
// the co-simulation federation in the dynamic program; and the slip-stream speed behind a
// thruster.
#pragma once

#include <cstdint>
#include <span>

#include "stationkeeping/thruster_models.h"

namespace orva {

// Slip-stream speed V of thrust T in water of density RHO: sqrt(T / (RHO pi D^2 / 4)) /
// (0.149 x + 0.89) / sqrt(2), D and x RTHR words 14 and 13; 0 for negative thrust.
void THRVEL(float RHO, std::span<const float> RTHR, float T, float& V);

// The thruster of records KTHR, RTHR (from their first words) on body IBODY: F (6 doubles, the
// force and its moment about the body origin in body axes) and PAIR (present thrust and
// direction). A failed thruster gives zeros. IDYN 1 first advances its dynamics by DT (THRDYN;
// its status reaches ierr). In the dynamic program (MODULE 3), with the co-simulation export
// switch IHLA 1 and the thruster's export flag 1, or with the visualisation switch IVIS 1, the
// force and moment in global axes (GAMMA, body to global) times the force factor go to the
// thruster's object (body IBODY, thruster ITHR). A failed publication: ierr -1 and ERRMES
// "FOTHR" at 2000; the force stays.
void FOTHR(std::span<std::int32_t> KTHR, std::span<float> RTHR, std::span<double> F,
           std::span<double> PAIR, float DT, std::span<const double> GAMMA, std::int32_t MODULE,
           std::int32_t IDYN, std::int32_t IBODY, std::int32_t ITHR, std::int32_t IHLA,
           std::int32_t IVIS, std::int32_t LPU, std::int32_t& ierr);

// The same for a second-model thruster: its dynamics THRDYN2 get TIME, RHO, the body's matrix
// GAMMA4, velocities VEL4 and origin POS4 in single precision, the system counters ISYS, and
// the body's switch 35 with SLOT, where the wave kinematics at the thrusters are; their failure
// gives ierr -1 and ERRMES "FOTHR" at 1000. PAIR in single precision.
void FOTHR2(std::span<std::int32_t> KTHR, std::span<float> RTHR, std::span<double> F,
            std::span<float> PAIR, float DT, float TIME, float RHO,
            std::span<const double> GAMMA, std::span<const float> GAMMA4,
            std::span<const float> VEL4, std::span<const float> POS4,
            std::span<const std::int32_t> ISYS, std::int32_t SWITCH35,
            const WaveKinematicsSlot& SLOT, std::int32_t MODULE,
            std::int32_t IDYN, std::int32_t IBODY, std::int32_t ITHR, std::int32_t IHLA,
            std::int32_t IVIS, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
