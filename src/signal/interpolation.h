// Table search and interpolation: linear in one- and two-argument tables, linear along a whole
// curve, and cubic splines with derivatives. Single precision; tables are 1-based in the
// routines' own terms, passed as spans with their lengths. Matrices are stored column by column.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace orva {

// j with XV between X(j) and X(j+1) of a monotone (ascending or descending) table: 0 below the
// table, N at or beyond its end, 0 for N < 1.
std::int32_t LOCATF(std::span<const float> X, std::int32_t N, float XV);

// The same in double precision.
std::int32_t DP_LOCATF(std::span<const double> X, std::int32_t N, double XV);

// Value YV and slope DYDX of the table (X, Y) of N points at XV, extrapolating linearly from the
// first or last interval. One point: YV = Y(1) and, when X(1) != 0, the slope of the line
// through the origin. N < 1 (label 7000), or an interval of zero width that must be used
// (label 7020: YV becomes the nearer point's value, DYDX 0), gives ierr = -1 with a report on
// LUNPRI. ierr is left unchanged on success. NDIM is not used.
void LINT1(std::span<const float> X, std::span<const float> Y, std::int32_t N, std::int32_t NDIM,
           float XV, float& YV, float& DYDX, std::int32_t LUNPRI, std::int32_t& ierr);

// The same in double precision (reported under the name "LINT1 " too).
void DP_LINT1(std::span<const double> X, std::span<const double> Y, std::int32_t N,
              std::int32_t NDIM, double XV, double& YV, double& DYDX, std::int32_t LUNPRI,
              std::int32_t& ierr);

// Value ZV and slopes of the table Z(NX, NY) (leading dimension NDIM; column j belongs to Y(j))
// at (XV, YV). NY < 1 gives label 7010, a failure along a column label 7000, and two equal Y
// values around YV label 7030 (ZV from the nearer column, DZDY 0); each sets ierr = -1.
void LINT2(std::span<const float> X, std::span<const float> Y, std::span<const float> Z,
           std::int32_t NX, std::int32_t NDIM, std::int32_t NY, float XV, float YV, float& ZV,
           float& DZDX, float& DZDY, std::int32_t LUNPRI, std::int32_t& ierr);

// The searches of LINT2 for one point (XV, YV) on one grid (X, Y): a caller interpolating several
// tables over the same grid at the same point passes one of these to every call, and only the
// first call searches (-1: not searched yet).
struct Lint2Search {
  std::int32_t column = -1;
  std::int32_t row = -1;
};

// LINT2 keeping its searches in `search`, which must have come from calls with the same X, Y,
// NX, NY, XV and YV (or be fresh): the results are those of LINT2.
void LINT2(std::span<const float> X, std::span<const float> Y, std::span<const float> Z,
           std::int32_t NX, std::int32_t NDIM, std::int32_t NY, float XV, float YV, float& ZV,
           float& DZDX, float& DZDY, std::int32_t LUNPRI, std::int32_t& ierr, Lint2Search& search);

// LINT2's value ZV alone, with the same bits, for several tables on one grid read at one point
// (`search` as for LINT2). False, with ZV untouched, where LINT2 would report or take another
// path (fewer than two points along X, none along Y, equal arguments around the point): the
// caller then calls LINT2.
bool lint2_value(std::span<const float> X, std::span<const float> Y, std::span<const float> Z,
                 std::int32_t NX, std::int32_t NDIM, std::int32_t NY, float XV, float YV,
                 float& ZV, Lint2Search& search);

// lint2_value for each table Z(t) on that grid at that point into ZV(t): the same bits, table by
// table, with the terms the tables share computed once. False, with ZV untouched, where
// lint2_value would be false (it is then false for every table).
bool lint2_values(std::span<const float> X, std::span<const float> Y,
                  std::span<const std::span<const float>> Z, std::int32_t NX, std::int32_t NDIM,
                  std::int32_t NY, float XV, float YV, std::span<float> ZV, Lint2Search& search);

// YOUT(j) = the curve (X, Y) of N points at XOUT(j), j = 1..NOUT, extrapolating linearly beyond
// the ends. With ICHK = 0 the input is checked first (X strictly increasing, label 1011; XOUT
// too when NOUT != 1, label 1012) and ICHK becomes 1 so that later calls skip the checks. A
// one-point curve gives Y(1) everywhere; an empty one ierr = -1 (label 1010).
void LININT(std::span<const float> Y, std::span<float> YOUT, std::span<const float> X,
            std::span<const float> XOUT, std::int32_t N, std::int32_t NOUT, std::int32_t& ICHK,
            std::int32_t LUNPRI, std::int32_t& ierr);

// LININT at one point x in two parts, for several curves over the same arguments X (N >= 2,
// already checked): linint_interval places x (0 below X(1), N + 1 at or above X(N), otherwise the
// upper end 2..N of its interval, as LININT's search finds it), and linint_value gives the
// value of the curve Y there, the same bits as LININT's.
std::int32_t linint_interval(std::span<const float> X, std::int32_t N, float x);
float linint_value(std::span<const float> Y, std::span<const float> X, std::int32_t N,
                   std::int32_t where, float x);

// The same on a double-precision curve (Y, X), computed in double; the output points are widened
// and the values stored in single precision.
void DP_LININT(std::span<const double> Y, std::span<float> YOUT, std::span<const double> X,
               std::span<const float> XOUT, std::int32_t N, std::int32_t NOUT,
               std::int32_t& ICHK, std::int32_t LUNPRI, std::int32_t& ierr);

// Cubic spline through (X, Y), N points strictly increasing, with values, first and second
// derivatives at XOUT(1..NOUT). WORK (two columns, leading dimension NDIM) keeps the knot slopes
// (column 1) and second derivatives (column 2); ICALC >= 1 evaluates with WORK as it is.
// ICALC = -1: second derivative linear over the two end intervals (YPP1 = YPPN = 0 written
// back); otherwise the end second derivatives are YPP1 and YPPN. Outside the knots the curve
// goes on straight, with the slope chosen by IEXT: 2 the end interval's difference quotient,
// 3 DYDX1 / DYDXN, else the spline's own end slope. DYOUT holds y' and y'' in two columns of
// leading dimension NDIMD. Fewer than 4 points: ierr = -1; X not increasing: ierr = -2.
void SPLIN3(std::int32_t N, std::int32_t NDIM, std::span<const float> X, std::span<const float> Y,
            std::span<float> WORK, float& YPP1, float& YPPN, std::int32_t IEXT, float DYDX1,
            float DYDXN, std::int32_t ICALC, std::int32_t NOUT, std::int32_t NDIMD,
            std::span<const float> XOUT, std::span<float> YOUT, std::span<float> DYOUT,
            std::int32_t LUNPRI, std::int32_t& ierr);

// The interpolation routines' report lines on LUNPRI (nothing for LUNPRI <= 0): a table of
// n < 1 points ("INTERPOLATION,  NX1 = " with which = "NX1"), and two equal arguments around
// the interpolation point, the argument being `value`.
void interpolation_dimension_lines(std::string_view which, std::int32_t n, std::int32_t lunpri);
void interpolation_equal_arguments_line(float value, std::int32_t lunpri);

}  // namespace orva
