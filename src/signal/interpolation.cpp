/*
 * Finds where a point lies in a table of rising or falling arguments and computes a value from the
 * neighbouring entries, by straight lines or by a cubic spline. The two-argument routine runs the
 * one-argument one down two neighbouring columns and then interpolates across them; a position
 * outside the table is clamped to an end interval, which gives extrapolation. The curve routines
 * carry the last interval from one output point to the next. State between calls belongs to the
 * caller: the saved grid search, the ICHK flag and the spline's WORK columns, each meaningful only
 * for the arguments it came from.
 */
#include "signal/interpolation.h"

#include <array>

#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "records/messages.h"

namespace orva {
namespace {

template <class R>
void increasing_order_lines(std::span<const R> args, std::int32_t n, std::int32_t lunpri) {
  if (lunpri <= 0) return;
  write_line(lunpri, Line().x(7).a("ARGUMENTS NOT IN INCREASING ORDER").str());
  write_line(lunpri, Line().x(7).a("ARGUMENTS:").str());
  write_line(lunpri, "");
  for (std::int32_t i = 1; i <= n; ++i) {
    write_line(lunpri, Line().x(20).e(View1(args)(i), 12, 5).str());
  }
}

// True for n below 2, where there is no pair to compare. The negated comparison also rejects a
// NaN, which a test for "less or equal" would let through.
template <class R>
bool strictly_increasing(std::span<const R> a, std::int32_t n) {
  for (std::int32_t i = 1; i < n; ++i) {
    if (!(View1(a)(i + 1) > View1(a)(i))) return false;
  }
  return true;
}

}  // namespace

void interpolation_dimension_lines(std::string_view which, std::int32_t n, std::int32_t lunpri) {
  if (lunpri <= 0) return;
  write_line(lunpri, "");
  write_line(lunpri, Line().x(7).a("ERROR INPUT TO ROUTINE, DIMENSION OF ARRAY FOR").str());
  write_line(lunpri, Line().x(7).a("INTERPOLATION,  ").a(which).a(" = ").i(n, 5).str());
}

void interpolation_equal_arguments_line(float value, std::int32_t lunpri) {
  if (lunpri <= 0) return;
  write_line(lunpri, "");
  write_line(lunpri, Line()
                         .x(7)
                         .a("EQUAL ARGUMENTS AROUND THE INTERPOLATION POINT, X = ")
                         .pe(value, 12, 5)
                         .str());
}

namespace {

// Bisection of 0..N + 1, the direction chosen once outside the loop (lower + upper is never
// negative, so a shift halves it as a division would).
template <class R>
std::int32_t locate(std::span<const R> X, std::int32_t N, R XV) {
  if (N < 1) return 0;
  const View1 x(X);
  // 0 and N + 1 are sentinels that are never read, because mid lies strictly between the two
  // bounds. For X = (0, 1, 3) and XV = 1, mid = 2 raises lower to 2, mid = 3 brings upper down to
  // 3, and the result is 2.
  std::int32_t lower = 0, upper = N + 1;
  // The end values alone decide the direction, so the table must be monotone. A single point, or a
  // table with equal ends, takes the descending branch.
  if (x(N) > x(1)) {
    while (upper - lower > 1) {
      const std::int32_t mid = (upper + lower) >> 1;
      // An argument equal to XV counts as below it, so among repeated arguments the search ends at
      // the last: (0, 1, 1, 2) at XV = 1 gives 3, and the interval that follows has a width.
      if (XV < x(mid)) {
        upper = mid;
      } else {
        lower = mid;
      }
    }
  } else {
    while (upper - lower > 1) {
      const std::int32_t mid = (upper + lower) >> 1;
      if (XV > x(mid)) {
        upper = mid;
      } else {
        lower = mid;
      }
    }
  }
  return lower;
}

// `located`, when given, keeps the search's result for XV between calls on the same X (-1:
// not searched yet), so that several curves over one X are searched once.
template <class R>
void lint1(std::string_view name, std::span<const R> X, std::span<const R> Y, std::int32_t N,
           R XV, R& YV, R& DYDX, std::int32_t LUNPRI, std::int32_t& ierr,
           std::int32_t* located = nullptr) {
  if (N == 1) {
    YV = View1(Y)(1);
    // With X(1) = 0 there is no line through the origin to take a slope from, and DYDX keeps
    // whatever the caller had in it.
    if (View1(X)(1) != R{0}) DYDX = View1(Y)(1) / View1(X)(1);
    return;
  }
  if (N < 1) {
    interpolation_dimension_lines("NX1", N, LUNPRI);
    ierr = -1;
    ERRORM(name, 7000, LUNPRI, ierr);
    return;
  }
  std::int32_t j = 0;
  if (located != nullptr && *located >= 0) {
    j = *located;
  } else {
    j = locate(X, N, XV);
    // The raw result 0..N is stored, before clamping. 0 is a real answer (below the table), which
    // is why the "not searched" mark has to be negative.
    if (located != nullptr) *located = j;
  }
  // A position of 0 or N has no interval of its own; moving it to 1 or N - 1 makes the formula
  // below extrapolate from the end interval. N is at least 2 here, so both j and j + 1 are
  // entries.
  if (j < 1) j = 1;
  if (j > N - 1) j = N - 1;
  const R dx = View1(X)(j + 1) - View1(X)(j);
  if (dx == R{0}) {
    // Only a point outside the table, or a table that is not monotone, lands here.
    const bool upper = (XV >= View1(X)(j + 1)) == (View1(X)(N) >= View1(X)(1));
    // Comparing two truth values lets one test serve both directions. For X = (0, 1, 1) and XV = 2
    // both are true, so Y(3) is used; for X = (2, 1, 1) and XV = 0 both are false, so Y(3) is used
    // again.
    YV = upper ? View1(Y)(j + 1) : View1(Y)(j);
    DYDX = R{0};
    // The report line takes a float, so a double-precision argument is narrowed for printing only.
    interpolation_equal_arguments_line(static_cast<float>(View1(X)(j)), LUNPRI);
    ierr = -1;
    ERRORM(name, 7020, LUNPRI, ierr);
    return;
  }
  DYDX = (View1(Y)(j + 1) - View1(Y)(j)) / dx;
  YV = View1(Y)(j) + (XV - View1(X)(j)) * DYDX;
}

}  // namespace

std::int32_t LOCATF(std::span<const float> X, std::int32_t N, float XV) { return locate(X, N, XV); }

std::int32_t DP_LOCATF(std::span<const double> X, std::int32_t N, double XV) {
  return locate(X, N, XV);
}

void LINT1(std::span<const float> X, std::span<const float> Y, std::int32_t N,
           std::int32_t /*NDIM*/, float XV, float& YV, float& DYDX, std::int32_t LUNPRI,
           std::int32_t& ierr) {
  lint1<float>("LINT1 ", X, Y, N, XV, YV, DYDX, LUNPRI, ierr);
}

void DP_LINT1(std::span<const double> X, std::span<const double> Y, std::int32_t N,
              std::int32_t /*NDIM*/, double XV, double& YV, double& DYDX, std::int32_t LUNPRI,
              std::int32_t& ierr) {
  lint1<double>("LINT1 ", X, Y, N, XV, YV, DYDX, LUNPRI, ierr);
}

namespace {

// The lower of the two columns around YV, searched once and kept for the tables that follow.
void keep_column(std::span<const float> Y, std::int32_t NY, float YV, Lint2Search& search) {
  // A column already found is kept without looking at YV, so one search object must not be reused
  // for another point or grid.
  if (search.column >= 0) return;
  std::int32_t found = NY == 1 ? 1 : LOCATF(Y, NY, YV);
  // The order of the two clamps matters: with NY = 1 this one gives 0 and the next restores 1. For
  // larger NY they leave j and j + 1 both valid columns.
  if (found > NY - 1) found = NY - 1;
  if (found < 1) found = 1;
  search.column = found;
}

}  // namespace

void LINT2(std::span<const float> X, std::span<const float> Y, std::span<const float> Z,
           std::int32_t NX, std::int32_t NDIM, std::int32_t NY, float XV, float YV, float& ZV,
           float& DZDX, float& DZDY, std::int32_t LUNPRI, std::int32_t& ierr) {
  Lint2Search search;
  LINT2(X, Y, Z, NX, NDIM, NY, XV, YV, ZV, DZDX, DZDY, LUNPRI, ierr, search);
}

void LINT2(std::span<const float> X, std::span<const float> Y, std::span<const float> Z,
           std::int32_t NX, std::int32_t NDIM, std::int32_t NY, float XV, float YV, float& ZV,
           float& DZDX, float& DZDY, std::int32_t LUNPRI, std::int32_t& ierr,
           Lint2Search& search) {
  if (NY < 1) {
    interpolation_dimension_lines("NX2", NY, LUNPRI);
    ierr = -1;
    ERRORM("LINT2 ", 7010, LUNPRI, ierr);
    return;
  }
  keep_column(Y, NY, YV, search);
  const std::int32_t j = search.column;
  // Column c starts at element NDIM * (c - 1) + 1, for example 21 for NDIM = 10 and c = 3. The
  // product is formed in 64 bits so that a large table does not overflow it.
  const auto column = [&](std::int32_t c) {
    return View1<const float, std::int64_t>(Z).from(std::int64_t{NDIM} * (c - 1) + 1).all();
  };
  // The zeros matter: with one point along X and X(1) = 0, lint1 leaves the slope alone, and DZDX
  // then comes out as 0.
  float z1 = 0.0f, s1 = 0.0f;
  // lint1 does not clear its error argument on success, so a separate one starting at 0 keeps an
  // error value the caller already had from looking like a failed column.
  std::int32_t inner = 0;
  std::int32_t& at = search.row;  // both columns, and later tables, share X: one search
  lint1<float>("LINT1 ", X, column(j), NX, XV, z1, s1, LUNPRI, inner, &at);
  // The column results are still in locals, so ZV, DZDX and DZDY are unchanged on this return.
  if (inner != 0) {
    ierr = -1;
    ERRORM("LINT2 ", 7000, LUNPRI, ierr);
    return;
  }
  if (NY == 1) {
    ZV = z1;
    DZDX = s1;
    if (View1(Y)(1) != 0.0f) DZDY = z1 / View1(Y)(1);
    return;
  }
  float z2 = 0.0f, s2 = 0.0f;
  lint1<float>("LINT1 ", X, column(j + 1), NX, XV, z2, s2, LUNPRI, inner, &at);
  if (inner != 0) {
    ierr = -1;
    ERRORM("LINT2 ", 7000, LUNPRI, ierr);
    return;
  }
  // Equal Y values are caught before the divisions by dy; the nearer column is chosen by the same
  // two-way comparison as in lint1.
  const float dy = View1(Y)(j + 1) - View1(Y)(j);
  if (dy == 0.0f) {
    const bool upper = (YV >= View1(Y)(j + 1)) == (View1(Y)(NY) >= View1(Y)(1));
    ZV = upper ? z2 : z1;
    DZDX = upper ? s2 : s1;
    DZDY = 0.0f;
    interpolation_equal_arguments_line(View1(Y)(j), LUNPRI);
    ierr = -1;
    ERRORM("LINT2 ", 7030, LUNPRI, ierr);
    return;
  }
  // With z1 = 10, z2 = 14, Y(j) = 2, Y(j + 1) = 4 and YV = 3, t is 0.5, DZDY is 2 and ZV is 12;
  // column slopes of 1 and 3 give DZDX = 2. ZV is built from DZDY rather than t, and lint2_values
  // repeats that order to get the same bits.
  const float t = (YV - View1(Y)(j)) / dy;
  DZDY = (z2 - z1) / dy;
  ZV = z1 + DZDY * (YV - View1(Y)(j));
  DZDX = s1 + t * (s2 - s1);
}

bool lint2_value(std::span<const float> X, std::span<const float> Y, std::span<const float> Z,
                 std::int32_t NX, std::int32_t NDIM, std::int32_t NY, float XV, float YV,
                 float& ZV, Lint2Search& search) {
  const std::array<std::span<const float>, 1> tables = {Z};
  return lint2_values(X, Y, tables, NX, NDIM, NY, XV, YV, std::span<float>(&ZV, 1), search);
}

bool lint2_values(std::span<const float> X, std::span<const float> Y,
                  std::span<const std::span<const float>> Z, std::int32_t NX, std::int32_t NDIM,
                  std::int32_t NY, float XV, float YV, std::span<float> ZV, Lint2Search& search) {
  // Leaves before any search, so `search` is unchanged for these sizes.
  if (NX < 2 || NY < 1) return false;
  keep_column(Y, NY, YV, search);
  // Stores the unclamped position, exactly as lint1 does through `located`, so the same search
  // object can pass between this function and LINT2 in either order.
  if (search.row < 0) search.row = locate(X, NX, XV);
  std::int32_t i = search.row;
  if (i < 1) i = 1;
  if (i > NX - 1) i = NX - 1;
  const View1 x(X), y(Y);
  const float dx = x(i + 1) - x(i);
  if (dx == 0.0f) return false;
  // LINT1 down the column (both columns), then across, each in LINT2's order of operations.
  const std::int32_t j = search.column;
  // Element number of row i in column j: NDIM = 10, j = 3 and i = 4 give 24, and the same row of
  // the next column is NDIM further on, at 34.
  const std::int64_t lower = std::int64_t{NDIM} * (j - 1) + i;
  const float along = XV - x(i);
  const View1<const std::span<const float>> tables(Z);
  const View1<float> out(ZV);
  if (NY == 1) {
    // ZV needs room for one value per table; the loop is bounded by the number of tables alone.
    for (std::int32_t t = 1; t <= tables.size(); ++t) {
      const View1<const float, std::int64_t> z(tables(t));
      out(t) = z(lower) + along * ((z(lower + 1) - z(lower)) / dx);
    }
    return true;
  }
  const float dy = y(j + 1) - y(j);
  // Both width tests come before the first write to ZV, which is what keeps it untouched on false.
  // The positions already saved in `search` remain good for the LINT2 call that follows.
  if (dy == 0.0f) return false;
  const float across = YV - y(j);
  const std::int64_t upper = lower + NDIM;
  for (std::int32_t t = 1; t <= tables.size(); ++t) {
    const View1<const float, std::int64_t> z(tables(t));
    // The quotient is taken first and then multiplied, as in lint1. Regrouping the terms could
    // change the rounding and break the bit-for-bit match.
    const float z1 = z(lower) + along * ((z(lower + 1) - z(lower)) / dx);
    const float z2 = z(upper) + along * ((z(upper + 1) - z(upper)) / dx);
    const float dzdy = (z2 - z1) / dy;
    out(t) = z1 + dzdy * across;
  }
  return true;
}

namespace {

// Where x lies on the strictly increasing X(1..N), N >= 2: 0 below X(1), N + 1 at or above
// X(N), otherwise the upper end e of its interval, searched upwards from the previous point's
// `from` (from the start when x lies below that interval).
template <class R>
std::int32_t interval_of(std::span<const R> X, std::int32_t N, R x, std::int32_t from) {
  // The last knot itself counts as beyond the table; value_at then adds a zero offset to Y(N) and
  // returns it exactly.
  if (x >= View1(X)(N)) return N + 1;
  if (x < View1(X)(1)) return 0;
  // `from` is only a starting hint. For X = (0, 1, 3, 4), from = 3 and x = 3.5 the scan moves on
  // to 4; a hint outside 2..N starts it at 2.
  std::int32_t e = from >= 2 && from <= N ? from : 2;
  if (x < View1(X)(e - 1)) e = 2;  // output points out of order: search from the start
  while (e < N && !(View1(X)(e) > x)) ++e;
  return e;
}

// The curve's value at x in the interval interval_of gave, extrapolated beyond the ends.
template <class R>
R value_at(std::span<const R> Y, std::span<const R> X, std::int32_t N, std::int32_t e, R x) {
  if (e > N) {
    const R last_slope = (View1(Y)(N) - View1(Y)(N - 1)) / (View1(X)(N) - View1(X)(N - 1));
    return View1(Y)(N) + (x - View1(X)(N)) * last_slope;
  }
  if (e < 2) {
    const R first_slope = (View1(Y)(2) - View1(Y)(1)) / (View1(X)(2) - View1(X)(1));
    return View1(Y)(1) + (x - View1(X)(1)) * first_slope;
  }
  // Here the product is formed before the division, unlike the end branches above and lint1, so
  // the last bits can differ from those of LINT1 on the same table.
  return View1(Y)(e - 1) + (x - View1(X)(e - 1)) * (View1(Y)(e) - View1(Y)(e - 1)) /
                               (View1(X)(e) - View1(X)(e - 1));
}

// R is the precision of the table and of the arithmetic; the output points and values are single.
template <class R>
void linint(std::span<const R> Y, std::span<float> YOUT, std::span<const R> X,
            std::span<const float> XOUT, std::int32_t N, std::int32_t NOUT, std::int32_t& ICHK,
            std::int32_t LUNPRI, std::int32_t& ierr) {
  ierr = 0;
  if (N < 1) {
    ierr = -1;
    ERRORM("LININT", 1010, LUNPRI, ierr);
    if (LUNPRI > 0) {
      write_line(LUNPRI, Line().x(7).a("NUMBER OF CURVE POINTS IS ").i(N, 5).str());
    }
    return;
  }
  // Handled before the order checks, so ICHK is not set by a one-point curve.
  if (N < 2) {
    const View1 yout(YOUT);
    for (std::int32_t j = 1; j <= NOUT; ++j) yout(j) = static_cast<float>(View1(Y)(1));
    return;
  }
  if (ICHK == 0) {
    if (!strictly_increasing(X, N)) {
      ierr = -1;
      ERRORM("LININT", 1011, LUNPRI, ierr);
      increasing_order_lines(X, N, LUNPRI);
      return;
    }
    // The scan itself copes with falling output points by starting over; this order is demanded
    // only while ICHK is 0.
    if (NOUT != 1 && !strictly_increasing(XOUT, NOUT)) {
      ierr = -1;
      ERRORM("LININT", 1012, LUNPRI, ierr);
      increasing_order_lines(XOUT, NOUT, LUNPRI);
      return;
    }
    // Set only after both checks pass, so a rejected input is checked again next time. The flag
    // does not record which arrays were checked: a caller changing X must reset it to 0.
    ICHK = 1;
  }
  const View1 yout(YOUT);
  std::int32_t e = 2;  // upper end of the interval of the previous output point
  for (std::int32_t j = 1; j <= NOUT; ++j) {
    const R x = View1(XOUT)(j);
    const std::int32_t at = interval_of(X, N, x, e);
    // Results 0 and N + 1 are not intervals, so the last real one is kept as the next starting
    // place.
    if (at >= 2 && at <= N) e = at;
    yout(j) = static_cast<float>(value_at(Y, X, N, at, x));
  }
}

}  // namespace

void LININT(std::span<const float> Y, std::span<float> YOUT, std::span<const float> X,
            std::span<const float> XOUT, std::int32_t N, std::int32_t NOUT, std::int32_t& ICHK,
            std::int32_t LUNPRI, std::int32_t& ierr) {
  linint<float>(Y, YOUT, X, XOUT, N, NOUT, ICHK, LUNPRI, ierr);
}

std::int32_t linint_interval(std::span<const float> X, std::int32_t N, float x) {
  // interval_of's scan from the start, by bisection: on rising arguments (the caller has
  // checked them) the scan stops at the first e in 2..N with X(e) > x, where the arguments above
  // x begin.
  const View1 a(X);
  // These two tests establish the invariant of the bisection below, which needs X(1) not above x
  // and X(N) above it. For X = (0, 1, 3, 4) and x = 1 it narrows to lower = 2, upper = 3 and
  // returns 3, so a knot belongs to the interval above it.
  if (x >= a(N)) return N + 1;
  if (x < a(1)) return 0;
  std::int32_t lower = 1, upper = N;  // a(lower) is not above x; a(upper) is
  while (upper - lower > 1) {
    const std::int32_t mid = (upper + lower) >> 1;
    if (a(mid) > x) {
      upper = mid;
    } else {
      lower = mid;
    }
  }
  return upper;
}

// `where` must come from linint_interval for the same X, N and x. It is not checked against x:
// another interval would silently give the value of that interval's line.
float linint_value(std::span<const float> Y, std::span<const float> X, std::int32_t N,
                   std::int32_t where, float x) {
  return value_at(Y, X, N, where, x);
}

void DP_LININT(std::span<const double> Y, std::span<float> YOUT, std::span<const double> X,
               std::span<const float> XOUT, std::int32_t N, std::int32_t NOUT,
               std::int32_t& ICHK, std::int32_t LUNPRI, std::int32_t& ierr) {
  linint<double>(Y, YOUT, X, XOUT, N, NOUT, ICHK, LUNPRI, ierr);
}

// Works in two stages: unless ICALC is 1 or more, it solves for the second derivatives at the
// knots and derives the slopes from them, filling WORK; then it evaluates each output point from
// WORK. A later call with ICALC >= 1 therefore needs the same X, Y and WORK as the call that
// filled it.
void SPLIN3(std::int32_t N, std::int32_t NDIM, std::span<const float> X, std::span<const float> Y,
            std::span<float> WORK, float& YPP1, float& YPPN, std::int32_t IEXT, float DYDX1,
            float DYDXN, std::int32_t ICALC, std::int32_t NOUT, std::int32_t NDIMD,
            std::span<const float> XOUT, std::span<float> YOUT, std::span<float> DYOUT,
            std::int32_t LUNPRI, std::int32_t& ierr) {
  ierr = 0;
  // Column 1: knot slopes y'(i); column 2: knot second derivatives M(i).
  const Matrix1<float> work(WORK, N, 2, NDIM);
  const auto slope = [&](std::int32_t i) -> float& { return work(i, 1); };
  const auto curv = [&](std::int32_t i) -> float& { return work(i, 2); };
  const auto h = [&](std::int32_t i) { return View1(X)(i + 1) - View1(X)(i); };
  const auto d = [&](std::int32_t i) { return (View1(Y)(i + 1) - View1(Y)(i)) / h(i); };
  const View1 yout(YOUT);
  const Matrix1<float> dyout(DYOUT, NOUT, 2, NDIMD);
  const auto put = [&](std::int32_t j, float y, float y1, float y2) {
    yout(j) = y;
    dyout(j, 1) = y1;
    dyout(j, 2) = y2;
  };

  if (N == 1) {
    for (std::int32_t j = 1; j <= NOUT; ++j) put(j, View1(Y)(1), 0.0f, 0.0f);
    return;
  }
  // Evaluation needs just one interval. Solving needs four knots, which makes rows 2 and N - 1
  // different rows, so no row has to absorb both end conditions.
  if (N < (ICALC >= 1 ? 2 : 4)) {
    ierr = -1;
    ERRORM("SPLIN3", 7000, LUNPRI, ierr);
    if (LUNPRI > 0) {
      write_line(LUNPRI,
                 Line().x(7).a("LESS THAN 4 INPUT POINTS GIVEN - NO OF POINTS : ").i(N, 2).str());
      write_line(LUNPRI, "");
      write_line(LUNPRI, "");
    }
    return;
  }

  if (ICALC < 1) {
    for (std::int32_t i = 1; i < N; ++i) {
      // Checked before WORK is written. It also guarantees that every h is positive, and so the
      // divisions by h below.
      if (!(View1(X)(i + 1) > View1(X)(i))) {
        ierr = -2;
        ERRORM("SPLIN3", 7000, LUNPRI, ierr);
        if (LUNPRI > 0) {
          write_line(LUNPRI, Line()
                                 .x(7)
                                 .a("X(IN) = ")
                                 .e(View1(X)(i), 21, 14)
                                 .a(" X(IN+1) = ")
                                 .e(View1(X)(i + 1), 21, 14)
                                 .str());
        }
        return;
      }
    }
    // Rows i = 2..N-1: lambda M(i-1) + M(i) + mu M(i+1) = 3 (d(i) - d(i-1)) / (h(i-1) + h(i)),
    // solved by forward elimination (modified upper diagonal kept in column 1, right-hand side
    // in column 2) and back substitution.
    const bool linear_ends = ICALC == -1;
    if (linear_ends) {
      YPP1 = 0.0f;
      YPPN = 0.0f;
    }
    for (std::int32_t i = 2; i <= N - 1; ++i) {
      const float hsum = h(i - 1) + h(i);
      // lambda + mu is always one half: widths 1 and 3 give 0.125 and 0.375. Against a diagonal of
      // 1 this keeps the pivots away from zero, so no row exchange is needed.
      const float lambda = h(i - 1) / (2.0f * hsum);
      const float mu = 0.5f - lambda;
      float a = lambda, b = 1.0f, c = mu;
      float r = 3.0f * (d(i) - d(i - 1)) / hsum;
      if (i == 2) {
        if (linear_ends) {  // M(1) = M(2) + (M(2) - M(3)) h1/h2
          const float q = h(1) / h(2);
          // Substituting the end condition folds M(1) into the coefficients of M(2) and M(3). With
          // equal widths q = 1 and lambda = mu = 0.25, which gives b = 1.5 and c = 0.
          b += lambda * (1.0f + q);
          c -= lambda * q;
        } else {
          // M(1) is known here, so its term moves to the right-hand side.
          r -= lambda * YPP1;
        }
        a = 0.0f;
      }
      if (i == N - 1) {
        if (linear_ends) {  // M(N) = M(N-1) + (M(N-1) - M(N-2)) h(N-1)/h(N-2)
          const float q = h(N - 1) / h(N - 2);
          b += mu * (1.0f + q);
          a -= mu * q;
        } else {
          r -= mu * YPPN;
        }
        c = 0.0f;
      }
      // Row 2 has no row above it, and slope(1) has not been set at this stage, so it must not be
      // read.
      const float den = i == 2 ? b : b - a * slope(i - 1);
      slope(i) = c / den;
      curv(i) = i == 2 ? r / den : (r - a * curv(i - 1)) / den;
    }
    // Starts at N - 2 because c = 0 in the last row has already made curv(N - 1) final.
    for (std::int32_t i = N - 2; i >= 2; --i) curv(i) = curv(i) - slope(i) * curv(i + 1);
    if (linear_ends) {
      // Needs the finished interior values: the end values continue the straight line through the
      // two nearest ones.
      curv(1) = curv(2) + (curv(2) - curv(3)) * h(1) / h(2);
      curv(N) = curv(N - 1) + (curv(N - 1) - curv(N - 2)) * h(N - 1) / h(N - 2);
    } else {
      curv(1) = YPP1;
      curv(N) = YPPN;
    }
    for (std::int32_t i = 1; i < N; ++i) {
      // Overwrites the elimination factors in column 1, so it must follow the back substitution.
      // Check with y = x^2 between 1 and 2: d = 3, h = 1 and both M = 2 give 3 - (2/3 + 1/3) = 2,
      // the true slope at 1.
      slope(i) = d(i) - h(i) * (curv(i) / 3.0f + curv(i + 1) / 6.0f);
    }
    // The last knot has no interval to its right, so its slope comes from the one on its left,
    // with the weights swapped and the sign reversed.
    slope(N) = d(N - 1) + h(N - 1) * (curv(N - 1) / 6.0f + curv(N) / 3.0f);
  }

  // Kept across output points and moved either way, so XOUT need not be sorted. It stops at N - 1,
  // so knot i + 1 exists.
  std::int32_t i = 1;
  for (std::int32_t j = 1; j <= NOUT; ++j) {
    const float x = View1(XOUT)(j);
    // Points exactly on an end knot count as inside and get the spline's own derivatives, whatever
    // IEXT says.
    if (x < View1(X)(1) || x > View1(X)(N)) {
      const bool below = x < View1(X)(1);
      const std::int32_t k = below ? 1 : N;
      float s;
      if (IEXT == 2) {
        s = below ? d(1) : d(N - 1);
      } else if (IEXT == 3) {
        s = below ? DYDX1 : DYDXN;
      } else {
        s = slope(k);
      }
      put(j, View1(Y)(k) + s * (x - View1(X)(k)), s, 0.0f);
      continue;
    }
    while (i > 1 && x < View1(X)(i)) --i;
    while (i < N - 1 && x > View1(X)(i + 1)) ++i;
    const float t = x - View1(X)(i);
    const float hi = h(i);
    const float mi = curv(i), dm = curv(i + 1) - curv(i);
    // Expansion about knot i, with the second derivative running linearly from M(i) to M(i + 1).
    // For y = x^2 from knot 1 with t = 0.5: 1 + 2 * 0.5 + 2 * 0.25 / 2 = 2.25. The next two lines
    // are its derivatives.
    const float y = View1(Y)(i) + slope(i) * t + mi * t * t / 2.0f + dm * t * t * t / (6.0f * hi);
    const float y1 = slope(i) + mi * t + dm * t * t / (2.0f * hi);
    const float y2 = mi + dm * t / hi;
    put(j, y, y1, y2);
  }
}

}  // namespace orva
