/*
 * Finds the table interval that holds a value by bisection and interpolates linearly in it, with
 * selectable rules outside the table. The table routines first ask LOCATE or DLOCATE for an index
 * from 0 to N, and that index alone decides between the inside formula, the lower rule and the
 * upper rule. Templates carry the work shared by the float and double forms and by the two- and
 * three-column forms. Nothing is kept between calls; results and statuses go back through
 * reference arguments.
 */
#include "lines/interpolation.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/format.h"
#include "base/units.h"
#include "base/views.h"

namespace orva {

namespace {

// Bisection between two virtual rows, 0 and N + 1, which are never read. Row jl has always been
// reached by X and row ju has not, so jl is the answer once they are neighbours. For {1, 2, 3} and
// X = 2.5: jm = 2 moves jl to 2, jm = 3 moves ju to 3, and J = 2. A NaN fails both comparisons and
// ends at J = 0.
template <class T>
void locate(std::span<const T> table, std::int32_t N, double X, std::int32_t& J) {
  J = 0;
  if (N < 1) return;
  const View1<const T> xx(table);
  // Only the two end values set the direction; a flat table therefore takes the descending
  // comparison.
  const bool increasing = xx(N) > xx(1);
  std::int32_t jl = 0;
  std::int32_t ju = N + 1;
  while (ju - jl > 1) {
    const std::int32_t jm = (ju + jl) / 2;
    const double xm = static_cast<double>(xx(jm));
    if (increasing ? X >= xm : X <= xm)
      jl = jm;
    else
      ju = jm;
  }
  J = jl;
}

// A negative unit silences the message and leaves the caller's status as it is.
void print(std::int32_t iunit, std::string_view line) {
  if (iunit >= 0) write_line(iunit, line);
}

// The out-of-range report of LINEEX: the value, and the table end it passed.
void print_out_of_range(std::int32_t iunit, std::string_view side, std::string_view code,
                        float X, std::int32_t i, float xi, std::int32_t N) {
  print(iunit, Line().a("X is out of range , ").a(side).a(" side").str());
  print(iunit, Line().a(side).a(" side extrapolation not allowed (").a(code).a("=0)").str());
  print(iunit, Line()
                   .a("X= ")
                   .e(X, 10, 4)
                   .a(" I= ")
                   .i(i, 8)
                   .a(" XX(I)= ")
                   .e(xi, 10, 4)
                   .a(" N= ")
                   .i(N, 8)
                   .str());
}

// The column values of rows ja and jb (equal for a one-point table) on their line at x.
template <std::size_t K>
void line_through_rows(std::span<const float> x, const std::array<std::span<const float>, K>& y,
                       std::int32_t ja, std::int32_t jb, float xv,
                       const std::array<float*, K>& out) {
  const View1<const float> xx(x);
  for (std::size_t k = 0; k < K; ++k) {
    const View1<const float> yy(y[k]);
    *out[k] = EXILIN(xx(ja), yy(ja), xx(jb), yy(jb), xv);
  }
}

// Picks the rows once and applies them to K columns, so the columns share one interval search.
template <std::size_t K>
void lini_columns(std::span<const float> x, const std::array<std::span<const float>, K>& y,
                  std::int32_t n, float xv, float ylow, float yhigh, std::int32_t lowopt,
                  std::int32_t highopt, const std::array<float*, K>& out) {
  auto fill = [&](float v) {
    for (float* o : out) *o = v;
  };
  if (n < 1) return fill(ylow);
  auto row = [&](std::int32_t j) {
    for (std::size_t k = 0; k < K; ++k) *out[k] = View1<const float>(y[k])(j);
  };
  // This has to come before the options: rows 2 and n - 1 used by the lines below do not exist in
  // a one-point table.
  if (n == 1) return row(1);
  std::int32_t j = 0;
  LOCATE(x, n, xv, j);
  // The test j < n is strict, so xv equal to the last abscissa already falls under highopt. With
  // highopt 3 it gives yhigh, not the last row, while xv equal to the first abscissa counts as
  // inside.
  if (j >= 1 && j < n) return line_through_rows(x, y, j, j + 1, xv, out);
  if (j == 0) {
    if (lowopt == 1) return line_through_rows(x, y, 1, 2, xv, out);
    if (lowopt == 2) return row(1);
    return fill(ylow);
  }
  if (highopt == 1) return line_through_rows(x, y, n - 1, n, xv, out);
  if (highopt == 2) return row(n);
  fill(yhigh);
}

// Uses the nearest end interval when xv is outside, which makes the extrapolation and its slope
// those of the first or last piece.
template <class T>
void lidex(std::span<const T> x, std::span<const T> y, std::int32_t n, T xv, T& yv, T& dydx) {
  yv = 0;
  dydx = 0;
  if (n < 1) return;
  const View1<const T> xx(x);
  const View1<const T> yy(y);
  if (n == 1) {
    yv = yy(1);
    return;
  }
  std::int32_t j = 0;
  if constexpr (std::is_same_v<T, float>)
    LOCATE(x, n, xv, j);
  else
    DLOCATE(x, n, xv, j);
  // Row ja + 1 must exist, so for n = 3 the indices j = 0, 1, 2, 3 become ja = 1, 1, 2, 2.
  const std::int32_t ja = j == 0 ? 1 : (j == n ? n - 1 : j);
  if constexpr (std::is_same_v<T, float>) {
    yv = EXILIN(xx(ja), yy(ja), xx(ja + 1), yy(ja + 1), xv);
    dydx = SLOPE(xx(ja), yy(ja), xx(ja + 1), yy(ja + 1));
  } else {
    yv = DEXILIN(xx(ja), yy(ja), xx(ja + 1), yy(ja + 1), xv);
    dydx = DSLOPE(xx(ja), yy(ja), xx(ja + 1), yy(ja + 1));
  }
}

}  // namespace

// Widening float to double is exact, so the shared search compares just as it would in float.
void LOCATE(std::span<const float> XX, std::int32_t N, float X, std::int32_t& J) {
  locate(XX, N, static_cast<double>(X), J);
}

void DLOCATE(std::span<const double> XX, std::int32_t N, double X, std::int32_t& J) {
  locate(XX, N, X, J);
}

void LINCOF(float X1, float Y1, float X2, float Y2, float& A, float& B, std::int32_t iunit,
            std::int32_t& ierr) {
  const float dx = X2 - X1;
  const float dy = Y2 - Y1;
  // On the regular path ierr is reset here, so a caller need not clear it. Points (1, 10) and (2,
  // 20) give A = 10 and B = 10 - 10 * 1 = 0.
  if (dx != 0.0f) {
    A = dy / dx;
    B = Y1 - A * X1;
    ierr = 0;
    return;
  }
  ierr = -1;
  print(iunit, "** Error in routine LINCOF **");
  print(iunit, "Impossible to calculate line coeff. ,");
  print(iunit, dy != 0.0f ? "X-coord of input points are equal" : "Input points are equal");
}

// Sets Y and ierr first, then lets j select the inside line or one call of outside with the end
// row, its neighbour and the code for that side. The error statuses differ by side, -1 below and
// -2 above, while -3 stands for a bad code or a line that cannot be drawn.
void LINEEX(std::span<const float> XX, std::span<const float> YY, std::int32_t N, float X,
            float YLOW, float YUP, std::int32_t IEXL, std::int32_t IEXU, float& Y,
            std::int32_t iunit, std::int32_t& ierr) {
  ierr = 0;
  Y = 0.0f;
  std::int32_t j = 0;
  LOCATE(XX, N, X, j);
  if (N < 1) {
    // Nothing to read: only the given outside values exist.
    if (IEXL == 3) Y = YLOW;
    return;
  }
  const View1<const float> xx(XX);
  const View1<const float> yy(YY);
  // The line through rows ja and jb at X; a one-point table keeps its value.
  auto line = [&](std::int32_t ja, std::int32_t jb) {
    if (ja == jb) {
      Y = yy(ja);
      return;
    }
    float a = 0.0f;
    float b = 0.0f;
    LINCOF(xx(ja), yy(ja), xx(jb), yy(jb), a, b, iunit, ierr);
    // LINCOF reports -1, which here would mean below the table, so it is replaced by -3.
    if (ierr != 0) {
      // LINCOF has printed its own lines first.
      ierr = -3;
      print(iunit, "** Error in routine LINEEX **");
      return;
    }
    Y = a * X + b;
  };
  // Outside the table at end `iend` (its neighbour `inext`) by extrapolation code `code`.
  auto outside = [&](std::int32_t iend, std::int32_t inext, std::int32_t code,
                     std::string_view code_name, std::string_view side, float yout,
                     std::int32_t out_of_range_status) {
    switch (code) {
      case 0:
        // LOCATE returns N for X equal to the last abscissa, so code 0 must still accept that
        // point. At the lower end j = 0 already excludes equality.
        if (X == xx(iend)) {
          Y = yy(iend);
        } else {
          ierr = out_of_range_status;
          print(iunit, "** Error in routine LINEEX **");
          print_out_of_range(iunit, side, code_name, X, iend, xx(iend), N);
        }
        break;
      case 1:
        // The rows go to line in table order at both ends. With N = 1 they are equal, and line
        // returns the single value without calling LINCOF.
        if (iend < inext)
          line(iend, inext);
        else
          line(inext, iend);
        break;
      case 2: Y = yy(iend); break;
      case 3: Y = yout; break;
      default: {
        ierr = -3;
        std::string lower(side);
        // Works for the two names passed in, which both start with an ASCII capital: Upper becomes
        // upper for the message.
        lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
        print(iunit, "** Error in routine LINEEX **");
        print(iunit, Line().a("Undefined ").a(lower).a(" side extrapolation parmeter").str());
        print(iunit, Line().a(code_name).a(" = ").i(code, 8).str());
      }
    }
  };
  if (j > 0 && j < N)
    line(j, j + 1);
  else if (j == N)
    outside(N, N > 1 ? N - 1 : N, IEXU, "IEXU", "Upper", YUP, -2);
  else
    outside(1, N > 1 ? 2 : 1, IEXL, "IEXL", "Lower", YLOW, -1);
  if (ierr != 0) Y = 0.0f;
}

// Follows the same three-way choice as LINEEX but draws its lines with EXILIN, so equal abscissae
// give a value instead of a status.
void LINI1(std::span<const float> XX, std::span<const float> YY, std::int32_t N, float X,
           float YLOW, float YUP, std::int32_t IEXL, std::int32_t IEXU, float& Y) {
  Y = 0.0f;
  std::int32_t j = 0;
  LOCATE(XX, N, X, j);
  if (N < 1) {
    if (IEXL == 3) Y = YLOW;
    return;
  }
  const View1<const float> xx(XX);
  const View1<const float> yy(YY);
  if (j > 0 && j < N) {
    Y = EXILIN(xx(j), yy(j), xx(j + 1), yy(j + 1), X);
  } else if (j == N) {
    switch (IEXU) {
      case 1: Y = N > 1 ? EXILIN(xx(N - 1), yy(N - 1), xx(N), yy(N), X) : yy(N); break;
      case 2: Y = yy(N); break;
      case 3: Y = YUP; break;
      // The origin must lie beyond the last point for this line. X is not limited to the stretch
      // before 0: the end (-1, 20) and X = 1 give -20.
      default: Y = xx(N) < 0.0f ? EXILIN(xx(N), yy(N), 0.0f, 0.0f, X) : YUP;
    }
  } else {
    switch (IEXL) {
      case 1: Y = N > 1 ? EXILIN(xx(1), yy(1), xx(2), yy(2), X) : yy(1); break;
      case 2: Y = yy(1); break;
      case 3: Y = YLOW; break;
      // With a first point (2, 10) and X = 1 the line from the origin gives (0 * 1 + 1 * 10) / 2 =
      // 5.
      default: Y = xx(1) > 0.0f ? EXILIN(0.0f, 0.0f, xx(1), yy(1), X) : YLOW;
    }
  }
}

// Each ordinate is weighted by the distance to the other point, which also holds outside the
// interval. The equality test keeps twin abscissae from dividing by zero.
float EXILIN(float x1, float y1, float x2, float y2, float x) {
  if (x2 == x1) return y1;
  return (y1 * (x2 - x) + (x - x1) * y2) / (x2 - x1);
}

double DEXILIN(double x1, double y1, double x2, double y2, double x) {
  return ((x2 - x) * y1 + (x - x1) * y2) / (x2 - x1);
}

float SLOPE(float x1, float y1, float x2, float y2) { return (y2 - y1) / (x2 - x1); }

double DSLOPE(double x1, double y1, double x2, double y2) { return (y2 - y1) / (x2 - x1); }

void LINI2Y(std::span<const float> x, std::span<const float> y1, std::span<const float> y2,
            std::int32_t n, float xv, float ylow, float yhigh, std::int32_t lowopt,
            std::int32_t highopt, float& y1v, float& y2v) {
  lini_columns<2>(x, {y1, y2}, n, xv, ylow, yhigh, lowopt, highopt, {&y1v, &y2v});
}

void LINI3Y(std::span<const float> x, std::span<const float> y1, std::span<const float> y2,
            std::span<const float> y3, std::int32_t n, float xv, float ylow, float yhigh,
            std::int32_t lowopt, std::int32_t highopt, float& y1v, float& y2v, float& y3v) {
  lini_columns<3>(x, {y1, y2, y3}, n, xv, ylow, yhigh, lowopt, highopt, {&y1v, &y2v, &y3v});
}

void LIDEX(std::span<const float> x, std::span<const float> y, std::int32_t n, float xv,
           float& yv, float& dydx) {
  lidex(x, y, n, xv, yv, dydx);
}

void DLIDEX(std::span<const double> x, std::span<const double> y, std::int32_t n, double xv,
            double& yv, double& dydx) {
  lidex(x, y, n, xv, yv, dydx);
}

// The force keeps its sign and the stiffness does not: one spring at 2 with k = -3 and x = 3 gives
// f = -3 and stiffness 3.
void SPRIFO(std::int32_t nsp, std::span<const float> coord, std::span<const float> force,
            float x, float& f, float& stiffness) {
  f = 0.0f;
  stiffness = 0.0f;
  if (nsp <= 0) return;
  if (nsp == 1) {
    const float k = View1<const float>(force)(1);
    f = (x - View1<const float>(coord)(1)) * k;
    stiffness = std::fabs(k);
    return;
  }
  float slope = 0.0f;
  LIDEX(coord, force, nsp, x, f, slope);
  stiffness = std::fabs(slope);
}

// Dividing by the length of the normal makes the result independent of the plane's scaling: 2z - 4
// = 0 at z = 5 gives 6 / 2 = 3. The normal must not be zero.
float PPDIS(float a, float b, float c, float d, float x, float y, float z) {
  return (((a * x + b * y) + c * z) + d) / std::sqrt(a * a + b * b + c * c);
}

double DPPDIS(double a, double b, double c, double d, double x, double y, double z) {
  return (((a * x + b * y) + c * z) + d) / std::sqrt(a * a + b * b + c * c);
}

}  // namespace orva
