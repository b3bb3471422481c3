// The quadratic through three samples of a stored series, evaluated inside a time step: the
// stored series exist only at the step times, the integrator evaluates forces at sub-steps.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// For each of N components, the parabola through the samples XL, XM, XU taken DT apart, about
// the reference sample OPTION selects (1 the first, 2 the middle, 3 the last), at the offset
// (ISUB - 1) H from it: VALUE and its time derivative DERIV. An OPTION outside 1..3: ierr -1 and
// ERRMES "FOINT " label 8000 (components before the failing one are already written). N <= 0
// writes nothing.
void FOINT(std::int32_t N, double DT, double H, std::int32_t ISUB, std::int32_t OPTION,
           std::span<const float> XL, std::span<const float> XM, std::span<const float> XU,
           std::span<float> VALUE, std::span<float> DERIV, std::int32_t LPU, std::int32_t& ierr);

// The gravity force of a body and its moment about the body origin, body axes (6 doubles): the
// weight RMAS(1) G along global -z, turned by the transpose of GAMMA (body to global), with the
// moment of the centre of gravity COG (3 values, body axes).
void FOGRAV(std::span<const float> COG, std::span<const float> RMAS, float G,
            std::span<const double> GAMMA, std::span<double> F);

}  // namespace orva
