// Time-dependent masses of a body: point masses and tanks filled or emptied by a tabulated rate,
// and the ballast tank system of the body object. TDMASS advances them and rebuilds the body's
// rigid-body mass matrix; FOTDM gives their gravity force.
//
// KTDM is the whole table of entries (ten words each) and RTDM the whole real table; the body's
// entries start at KBDY word 132 and number KBDY word 133. Mass arrays hold 6 x 6 matrices as
// four 3 x 3 blocks (translation-translation, rotation-translation, translation-rotation,
// rotation-rotation), each column by column.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Advances the body's point masses and tanks to TIME and rebuilds MASS words 1-36 from the fixed
// part (words 73-108) plus every entry. Nothing is done while ITDM is below 1. NTANK and MAXPOR
// (tanks with geometry over the system, their largest portion count) go to the tank geometry.
// STATEW holds the body's x, y, z, roll, pitch, yaw. With IPRINT 1 each tank evaluation prints
// its volume and centre on LPU, and on LSECU too when ISECU is 0. ierr -1 with ERRMES "TDMASS" at
// the label counter on a failure.
void TDMASS(std::int32_t IBODY, std::int32_t NTANK, std::int32_t MAXPOR, double TIME,
            std::span<const double> GAMMA, std::span<float> MASS,
            std::span<const std::int32_t> KBDY, std::int32_t ITDM,
            std::span<const double> STATEW, std::span<std::int32_t> KTDM,
            std::span<double> RTDM, std::int32_t ISECU, std::int32_t IPRINT, std::int32_t LSECU,
            std::int32_t LPU, std::int32_t& ierr);

// Gravity force and moment (body axes, about the body origin) of the masses the last TDMASS left.
void FOTDM(std::int32_t IBODY, std::span<const double> GAMMA, std::span<const std::int32_t> KBDY,
           std::int32_t ITDM, std::span<const std::int32_t> KTDM, std::span<const double> RTDM,
           float G, std::span<double> F, std::int32_t LPU, std::int32_t& ierr);

// Liquid centre of gravity of one tank (KTDM and RTDM its entry) at the body attitude POS
// (6 values) and transformation T (body to global, 9 values), into its RTDM words.
void GETCOG(std::span<const float> POS, std::int32_t NTANK, std::int32_t MAXPOR,
            std::span<const float> T, std::span<const std::int32_t> KTDM,
            std::span<double> RTDM, std::int32_t LPU, std::int32_t& ierr);

// Adds the point mass XM at (X, Y, Z) to the 36-word mass matrix AM.
void CAMASS(float X, float Y, float Z, float XM, std::span<float> AM, std::int32_t LPU,
            std::int32_t& ierr);

}  // namespace orva
