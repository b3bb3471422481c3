// Small vector helpers shared by both computing programs: transformations of 3- and 6-vectors and
// of a symmetric 3 x 3 matrix by a 3 x 3 matrix T (column by column), a cross product, zeroing,
// angle reduction, the local frame of straight elements and the expansion of an equation
// solution to every degree of freedom.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// v := T v, v := T' v (double).
void TV3(std::span<double> v, std::span<const double> T);
void TTV3(std::span<double> v, std::span<const double> T);
// The same for each 3-block of a 6-vector.
void TV6(std::span<double> v, std::span<const double> T);
void TTV6(std::span<double> v, std::span<const double> T);

// A := T' A T for a symmetric single-precision 3 x 3 A; only its upper triangle is read, all
// nine values are written.
void STTAT3(std::span<float> A, std::span<const float> T);

// c := a x b; c may be a or b.
void DP_XVECPR(std::span<const double> a, std::span<const double> b, std::span<double> c);

// The first N x M values of A set to 0 (nothing when N x M is not positive).
void DZERO(std::span<double> A, std::int32_t N, std::int32_t M);

// Angle of the point (x, y) in -pi..pi; 0 at the origin.
double DP_ARCTAN(double y, double x);

// a reduced to -pi..pi; an odd multiple of pi gives -pi when positive and +pi when negative.
double DP_PIPI(double a);

// Local frames of N straight elements, 9 values each (the rows e1, e2, e3 as columns: global to
// local), from a table of rows of L words: words 3-5 end 1, 6-8 end 2, 9-11 a reference point
// (single precision). An element whose ends coincide, or whose reference point lies on its
// axis, gives ierr = -1 with a report on LUNPRI; the frames before it are set, those after it 0.
void TRASTR(std::span<float> T, std::int32_t L, std::span<const float> table, std::int32_t N,
            std::int32_t LUNPRI, std::int32_t& ierr);

// The full vector R(1..N) from the reduced solution X by the equation number code(i) of each
// degree of freedom: < 0 prescribed (P(-k)), 0 fixed, > 0 free. MODE 0 sets every R(i); a
// negative MODE subtracts X(k) from a free R(i), a positive one adds X(i); fixed ones stay.
void REXPAN(std::int32_t N, std::int32_t unused, std::span<double> R, std::span<const double> X,
            std::int32_t MODE, std::span<const std::int32_t> code, std::span<const double> P);

}  // namespace orva
