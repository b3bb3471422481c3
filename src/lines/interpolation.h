// Table interval search and linear interpolation shared across the suite: the interval of a
// monotonic table (LOCATE, DLOCATE), interpolation with explicit rules outside the table
// (LINEEX with a status, LINI1 without; LINI2Y and LINI3Y for two and three value columns),
// value and slope (LIDEX, DLIDEX), the two-point line (EXILIN, SLOPE), the line through two
// points (LINCOF), a spring force curve (SPRIFO) and the distance of a point from a plane (PPDIS).
//
// A table is an abscissa column XX(1..N), strictly monotonic, with value columns of the same
// length; it is ascending when XX(N) > XX(1) and descending otherwise (equal ends included).
// Only the first N elements of each span are read; N below 1 reads nothing.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// J = 0 when X lies before the first abscissa (in table order), N when it lies at or beyond the
// last one, otherwise the largest index with XX(J) <= X (ascending) or XX(J) >= X (descending).
// N below 1 gives 0.
void LOCATE(std::span<const float> XX, std::int32_t N, float X, std::int32_t& J);
void DLOCATE(std::span<const double> XX, std::int32_t N, double X, std::int32_t& J);

// The line Y = A X + B through (X1, Y1) and (X2, Y2). Equal abscissae give ierr -1 with a
// message on iunit (none when iunit is negative) and leave A and B unchanged.
void LINCOF(float X1, float Y1, float X2, float Y2, float& A, float& B, std::int32_t iunit,
            std::int32_t& ierr);

// Y at X in the table. Inside it linear between neighbouring points; before the first point by
// IEXL, at or beyond the last by IEXU: 0 the end value at the end abscissa itself and an error
// elsewhere (ierr -1 below, -2 above), 1 the line through the two end points, 2 the end value,
// 3 YLOW or YUP; other codes give ierr -3. Every failure sets Y = 0 and prints its message on
// iunit unless iunit is negative; success sets ierr = 0. A one-point table extrapolates its
// one value with code 1; an empty table gives YLOW or YUP for code 3 and 0 otherwise.
void LINEEX(std::span<const float> XX, std::span<const float> YY, std::int32_t N, float X,
            float YLOW, float YUP, std::int32_t IEXL, std::int32_t IEXU, float& Y,
            std::int32_t iunit, std::int32_t& ierr);
// As LINEEX without a status: codes 1, 2 and 3 as there; any other code draws the line through
// the origin and the end point when the end lies on the far side of 0 (XX(1) > 0 below,
// XX(N) < 0 above), else gives YLOW or YUP. Empty and one-point tables as in LINEEX.
void LINI1(std::span<const float> XX, std::span<const float> YY, std::int32_t N, float X,
           float YLOW, float YUP, std::int32_t IEXL, std::int32_t IEXU, float& Y);

// y at x on the line through (x1, y1) and (x2, y2); y1 when x1 == x2.
float EXILIN(float x1, float y1, float x2, float y2, float x);
// The same in double precision; the abscissae must differ.
double DEXILIN(double x1, double y1, double x2, double y2, double x);
// (y2 - y1) / (x2 - x1); the abscissae must differ.
float SLOPE(float x1, float y1, float x2, float y2);
double DSLOPE(double x1, double y1, double x2, double y2);

// Two and three value columns over one abscissa column. Before the first abscissa by lowopt
// (1 the line through points 1 and 2, 2 the first values, else ylow in every output), at or
// beyond the last by highopt (1 the line through points n-1 and n, 2 the last values, else
// yhigh). A one-point table gives its values whatever the options; an empty one gives ylow.
void LINI2Y(std::span<const float> x, std::span<const float> y1, std::span<const float> y2,
            std::int32_t n, float xv, float ylow, float yhigh, std::int32_t lowopt,
            std::int32_t highopt, float& y1v, float& y2v);
void LINI3Y(std::span<const float> x, std::span<const float> y1, std::span<const float> y2,
            std::span<const float> y3, std::int32_t n, float xv, float ylow, float yhigh,
            std::int32_t lowopt, std::int32_t highopt, float& y1v, float& y2v, float& y3v);

// Value and slope of the piecewise-linear column, extrapolated linearly at both ends. A
// one-point table gives its value and slope 0, an empty one 0 and 0.
void LIDEX(std::span<const float> x, std::span<const float> y, std::int32_t n, float xv,
           float& yv, float& dydx);
void DLIDEX(std::span<const double> x, std::span<const double> y, std::int32_t n, double xv,
            double& yv, double& dydx);

// Spring force and the absolute value of its slope at position x: nsp = 1 a linear spring
// (coord(1) the force-free position, force(1) the stiffness), nsp >= 2 the force curve by
// LIDEX, nsp <= 0 no spring (0 and 0).
void SPRIFO(std::int32_t nsp, std::span<const float> coord, std::span<const float> force,
            float x, float& f, float& stiffness);

// Signed distance of (x, y, z) from the plane a x + b y + c z + d = 0, positive on the side the
// normal (a, b, c) points to.
float PPDIS(float a, float b, float c, float d, float x, float y, float z);
double DPPDIS(double a, double b, double c, double d, double x, double y, double z);

}  // namespace orva
