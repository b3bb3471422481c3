// The quadratic through three samples of a pregenerated series, evaluated inside a time step.
// Not built yet: a call reports "*** ERROR ***  OPTION NOT YET IMPLEMENTED :" with the routine's
// name and sets ierr -1 (only bodies with pregenerated wave-frequency motion reach it).
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// For each of N components, the quadratic through the samples XL, XM, XU taken DT apart, at the
// offset (ISUB - 1) H: OPTION 1 forward, 2 central, 3 backward; VALUE and DERIV out.
void FOINT(std::int32_t N, float DT, float H, std::int32_t ISUB, std::int32_t OPTION,
           std::span<const float> XL, std::span<const float> XM, std::span<const float> XU,
           std::span<float> VALUE, std::span<float> DERIV, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
