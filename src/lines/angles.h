// Angle utilities of the line routines: single-precision radians, kept in a standard range and
// compared the short way round.
#pragma once

#include <cstdint>
#include <span>

#include "base/constants.h"  // the single-precision constants the line routines compute with

namespace orva {

// A brought into [-pi, pi].
float ANGNOR(float A);
// When A and B have opposite signs, 2 pi is added to the negative one (both written back), so
// that their mean and difference are taken the short way round.
void ANGESI(float& A, float& B);
// A - B in [-pi, pi], the short way round.
float ANGDIF(float A, float B);
// A brought into [0, 2 pi].
float POSANG(float A);
// Quadrant 1..4 of A.
std::int32_t IQUAD(float A);
// U(1) = cos A, U(2) = sin A.
void ANGUV2(float A, std::span<float, 2> U);
// U(1) V(1) + U(2) V(2).
float DOTPR2(std::span<const float, 2> U, std::span<const float, 2> V);

}  // namespace orva
