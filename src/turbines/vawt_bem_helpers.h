// The vector helpers and the error log of the vertical-axis rotor model. They are the
// horizontal-axis model's own in all but two points: a matrix product of mismatched sizes gives
// zero and counts nothing, and the failures go to a log of their own whose last message is about
// the deep-stall angle.
#pragma once

#include <cstdint>
#include <span>

#include "base/views.h"
#include "turbines/bem_error_log.h"
#include "turbines/hawt_bem.h"

namespace orva::vawt_bem {

// Message numbers the vertical-axis routines count.
inline constexpr std::int32_t kVectorLengths = 2;
inline constexpr std::int32_t kSearchNotConverged = 18;
inline constexpr std::int32_t kOutsideLibrary = 19;
inline constexpr std::int32_t kInterpolation = 20;
inline constexpr std::int32_t kDynamicStall = 49;
inline constexpr std::int32_t kZeroLiftAngle = 50;
inline constexpr std::int32_t kDeepStallAngle = 53;

// The vertical-axis model's log (one per program), apart from the horizontal-axis one.
BemErrorLog& vawt_error_log();

// Euclidean norm, shared with the horizontal-axis model.
using hawt_bem::MAGNITUDE;

// y(1:n) = A x; when the columns of A differ from the length of x or its rows from n,
// y(1:n) = 0.
void MATVECMULT(std::span<double> y, Matrix1<const double> A, std::span<const double> x,
                std::int32_t n);
// C(1:m, 1:n) = A B; on any mismatch of the sizes C(1:m, 1:n) = 0.
void MATMATMULT(Matrix1<double> C, Matrix1<const double> A, Matrix1<const double> B,
                std::int32_t m, std::int32_t n);
// Sum of a(i) b(i); lengths that differ or are 0 give 0 and error 2.
double DOT(std::span<const double> a, std::span<const double> b);
// c = a x b; operands not of length 3 give c = 0 and error 2.
void CROSS(std::span<double> c, std::span<const double> a, std::span<const double> b);

}  // namespace orva::vawt_bem
