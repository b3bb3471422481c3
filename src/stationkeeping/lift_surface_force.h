// The force of a lift-and-drag surface (a rudder or a fin) of a body from the flow it meets:
// current, the body's own motion at the surface and a thruster's slip stream.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// The surface of records KLSU (its integer record) and RLSU (its real record from the first
// word, NIRLSU fixed words and then its coefficient table) on the body at POS (global) with
// transformation matrix GAMMA and body-axis velocities VEL: F (6 doubles, force and moment about
// the body origin in body axes). ICUR >= 1 takes the current at the surface point and TIME;
// VSLIP is the slip-stream velocity in body axes. WORK holds NWORK values for the spline
// coefficients. A failure: ierr -1 and ERRMES "FOLSU" at 100 (current) or 500 (coefficients).
void FOLSU(std::int32_t ICUR, float TIME, std::span<const double> GAMMA,
           std::span<const std::int32_t> KLSU, std::span<const float> RLSU,
           std::int32_t NIRLSU, std::span<const float> VSLIP, std::span<const double> POS,
           std::span<const double> VEL, std::int32_t NWORK, std::span<float> WORK,
           std::span<double> F, std::int32_t LPU, std::int32_t& ierr);

// The NC coefficients C of the table TAB (N angles, then NC columns of N values) at the angle
// ALPHA: IMETH 1 linear, 2 cubic spline (WORK of NWORK values, at least 2 N). Failure: ierr -1
// and ERRMES "DRAGFN".
void DRAGFN(float ALPHA, std::int32_t NC, std::int32_t N, std::span<const float> TAB,
            std::int32_t IMETH, std::span<float> C, std::span<float> WORK, std::int32_t NWORK,
            std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
