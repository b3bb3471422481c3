// The positioning system of a body in one evaluation of the dynamic force sum: its positioning
// elements (force-elongation elements, fenders, catenary lines, bumpers) and its thrusters with
// the lift-and-drag surfaces in their slip streams, summed, stored and reported to the body's
// dynamic-positioning record.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Body IBODY of the data base in the work array IWA: F (9 doubles, the first six the body's
// positioning total in body axes, the last three 0) and FTHR (6 singles, the thrusters' share).
// GAMMA the body's transformation matrix, STATE its motion record, VELLOC its body-axis
// velocities; SWITCHES its force-component switch row; ISTORE bit 0 stores the results in the
// step's buffer slot IT (groups 20 and 26) and publishes to the co-simulation; ITER 0 lets element and thruster states advance;
// ISTEP the step, ISUB the sub-step (from 1). A failure: ierr -1 and ERRMES "FOPOSI" with the
// stage label (1050 an element type outside 1..7, 1100, 1200, 1400 + k, 1500 the element
// models, 1600 a thruster, 1700 its surface).
void FOPOSI(std::span<std::int32_t> IWA, std::int32_t IBODY, std::span<const double> GAMMA,
            std::span<const double> STATE, std::span<const double> VELLOC, double TIME, double DT,
            double DTSUB, std::span<const std::int32_t> SWITCHES, std::int32_t ISTORE,
            std::int32_t ITER, std::int32_t ISTEP, std::int32_t ISUB, std::int32_t IT,
            std::span<double> F, std::span<float> FTHR, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
