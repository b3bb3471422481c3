// The thrust allocation's Cartesian thruster forces in polar form (thrust and direction per
// thruster), and thruster commands with forbidden sectors, thrust bounds and a total limit.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// First-model thrusters: ITHR(i), IRTHR(i) the first words of thruster i's records in KTHR and
// RTHR, i = 1..N; F the 2N Cartesian forces (x, y per thruster, body axes). Rotatable and
// rudder thrusters (types 4-7) give T = |F| at ALPHA = atan2(Fy, Fx); a fixed thruster gives its
// signed force along its axis, T = Fx, at its record direction.
void POLARTHRUST(std::span<const std::int32_t> KTHR, std::span<const float> RTHR,
                 std::span<const std::int32_t> ITHR, std::span<const std::int32_t> IRTHR,
                 std::int32_t N, std::span<const float> F, std::span<float> T,
                 std::span<float> ALPHA);
// Second-model thrusters, whose data lie in the body's DP records (from their first words):
// direction mode 2 is rotatable, any other takes the fixed direction of the thruster's block.
void POLARTHRUST2(std::span<const std::int32_t> KDYN, std::span<const float> RDYN, std::int32_t N,
                  std::span<const float> F, std::span<float> T, std::span<float> ALPHA);

// Commands of N first-model thrusters from their Cartesian forces F (in: 2N forces; out: per
// thruster thrust and direction for rotatable ones, the force along the axis otherwise). IFO the
// three allocation flags; ILIM > 0 scales all thrusts down to the total TMAX; IZONE > 0 moves a
// direction out of a forbidden sector to the sector's nearer limit.
void THRCMD(std::span<const std::int32_t> KTHR, std::span<const float> RTHR,
            std::span<const std::int32_t> ITHR, std::span<const std::int32_t> IRTHR,
            std::int32_t N, std::span<float> F, std::span<const std::int32_t> IFO,
            std::int32_t ILIM, float TMAX, std::int32_t IZONE, std::int32_t IPRI,
            std::int32_t& ierr);

// Forbidden-sector test of ANGLE against NS sectors SEC1(j)..SEC2(j) (radians, start below stop):
// INZONE 1 and ANGOUT the nearer limit of the first sector holding the angle strictly; else
// INZONE 0 and ANGOUT = ANGLE.
void THRZON(std::int32_t NS, std::span<const float> SEC1, std::span<const float> SEC2,
            float ANGLE, float& ANGOUT, std::int32_t& INZONE);

}  // namespace orva
