// Mathematical constants in the precisions the programs compute with. A name says its type and
// rounding: the F names are single precision (what single-precision arithmetic makes of the
// single-precision pi), the others double. Where stored or printed figures were made with
// another rounding of the same constant, that rounding has its own name here and says so; a
// site never swaps one for another, since the results would no longer match to the bit.
#pragma once

#include <numbers>

namespace orva {

// Double precision.
inline constexpr double kPi = std::numbers::pi;                  // 3.141592653589793
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;         // 6.283185307179586
inline constexpr double kHalfPi = std::numbers::pi / 2.0;        // 1.5707963267948966
inline constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;  // 57.29577951308232
inline constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;  // 0.017453292519943295

// Single precision: the float nearest pi, and its multiples as single-precision arithmetic
// forms them.
inline constexpr float kPiF = std::numbers::pi_v<float>;  // 3.1415927f
inline constexpr float kTwoPiF = 2.0f * kPiF;             // 6.2831855f
inline constexpr float kHalfPiF = kPiF / 2.0f;            // 1.5707964f
inline constexpr float kQuarterPiF = kPiF / 4.0f;         // 0.7853982f
inline constexpr float kThreeHalfPiF = 3.0f * kPiF / 2.0f;  // 4.712389f
inline constexpr float kRadiansPerDegreeF = kPiF / 180.0f;  // 0.017453292f
// Degrees per radian: 180 over the single-precision pi, in single precision
// (57.2957763671875, written 57.295776 in places).
inline constexpr float kDegreesPerRadianF = 180.0f / kPiF;

// The single-precision pi widened to double (3.1415927410125732): the routines that compute in
// double precision from the single-precision constant keep its value.
inline constexpr double kPiSingle = static_cast<double>(kPiF);
inline constexpr double kHalfPiSingle = static_cast<double>(kHalfPiF);  // 1.5707963705062866
// 180 over the widened single-precision pi, in double precision (57.29577791868205).
inline constexpr double kDegreesPerRadianSingle = 180.0 / kPiSingle;

// Other roundings that stored or printed figures depend on.
// The float nearest 180 / pi, written 57.29578 (57.295780181884766: one unit in the last place
// above kDegreesPerRadianF).
inline constexpr float kNearestDegreesPerRadianF = 57.29578f;
// 57.2958 in single precision: the plot editor's shear angle.
inline constexpr float kShearDegreesPerRadianF = 57.2958f;
// 3.1416 in single precision, widened to double: the compartment report's angles.
inline constexpr double kPiFourDecimals = static_cast<double>(3.1416f);

}  // namespace orva
