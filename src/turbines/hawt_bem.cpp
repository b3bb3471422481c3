/*
 * Computes the aerodynamic loads of a horizontal-axis rotor for one time step by blade element
 * momentum theory. BEMTIMESTEP drives the stages in a fixed order: element velocities, section
 * loads from the airfoil tables, tip loss, dynamic stall, momentum balance, inflow delay and
 * skewed wake. Results pass between stages through the arrays of HawtBemState, and the induced
 * velocities, separation states and inflow filters left there are the starting point of the next
 * step. Errors are counted by number in the horizontal-axis log, and a negative ierr tells the
 * caller to stop.
 */
#include "turbines/hawt_bem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/format.h"
#include "base/units.h"
#include "turbines/bem_error_log.h"
#include "turbines/rotor_vectors.h"

namespace orva::hawt_bem {

namespace {

using I32 = std::int32_t;

// Error numbers of the log.
constexpr I32 kMatrixSizes = 1;
constexpr I32 kVectorLengths = 2;
constexpr I32 kSearchNotConverged = 18;
constexpr I32 kOutsideBounds = 19;
constexpr I32 kInterpolation = 20;
constexpr I32 kSpanwise = 21;
constexpr I32 kWakeOption = 33;
constexpr I32 kSteadyLoads = 35;
constexpr I32 kDynamicStall = 49;
constexpr I32 kZeroLift = 50;

// The pair lies on the momentum curve ct = 4a(1 - a): 4 * 0.32546 * 0.67454 = 0.87815. Change one
// without the other and the induction would jump where stage 5 leaves the curve.
constexpr double kCtKnee = 0.8781475126464082;  // thrust coefficient where the line starts
constexpr double kAKnee = 0.3254631218383979;   // momentum induction there

// A (3, n) array as a matrix.
Matrix1<double> vectors(std::span<double> v) {
  return Matrix1<double>(v, 3, static_cast<I32>(v.size() / 3));
}
Matrix1<const double> vectors(std::span<const double> v) {
  return Matrix1<const double>(v, 3, static_cast<I32>(v.size() / 3));
}
Matrix1<double> vectors(std::vector<double>& v) { return vectors(std::span<double>(v)); }
// The 3 x 3 matrix of element k of a (3, 3, element) array.
Matrix1<const double> matrix_of(std::span<const double> m, I32 k) {
  return Matrix1<const double>(View1<const double>(m).part(9 * (k - 1) + 1, 9), 3, 3);
}

double norm3(double a, double b, double c) { return std::sqrt(a * a + b * b + c * c); }

// acos of a ratio that rounding may carry just past 1.
double safe_acos(double x) { return std::acos(std::clamp(x, -1.0, 1.0)); }

void clear(std::span<double> v) { std::fill(v.begin(), v.end(), 0.0); }

// The diagnostic table of a coefficient look-up.
struct Bracket {
  // The endings lo and hi mean the lower and upper Reynolds-number block. A trailing 1 means the
  // upper angle of the bracket in that block. Each array holds lift, drag and moment coefficient
  // in this order.
  double re_lo, re_hi, a_lo, a_lo1, a_hi, a_hi1;
  std::array<double, 3> x_lo, x_lo1, x_hi, x_hi1;
};
void print_interpolation(I32 LPU, const Bracket& b, double Re, double alpha_low, double alpha,
                         double alpha_high, const std::array<double, 3>& low,
                         const std::array<double, 3>& value, const std::array<double, 3>& high) {
  const std::string dashes = " " + std::string(36, '-');
  const std::string spacer = " |                                  |";
  auto block = [&](double re, double a1, double a2, const std::array<double, 3>& x1,
                   const std::array<double, 3>& x2) {
    write_line(LPU, Line().a(" | ").es(re, 8, 2).x(2).f(a1, 6, 1).x(10).f(a2, 6, 1).a(" |").str());
    for (std::size_t c = 0; c < 3; ++c) {
      write_line(LPU, Line().a(" |           ").f(x1[c], 6, 3).x(10).f(x2[c], 6, 3).a(" |").str());
    }
  };
  write_line(LPU, "");
  write_line(LPU, dashes);
  write_line(LPU, " |  Coefficient Interpolation:      |");
  block(b.re_hi, b.a_hi, b.a_hi1, b.x_hi, b.x_hi1);
  write_line(LPU, spacer);
  write_line(LPU, Line()
                      .a(" | ")
                      .es(Re, 8, 2)
                      .x(2)
                      .f(alpha_low, 6, 1)
                      .x(2)
                      .f(alpha, 6, 1)
                      .x(2)
                      .f(alpha_high, 6, 1)
                      .a(" |")
                      .str());
  for (std::size_t c = 0; c < 3; ++c) {
    write_line(LPU, Line()
                        .a(" |           ")
                        .f(low[c], 6, 3)
                        .x(2)
                        .f(value[c], 6, 3)
                        .x(2)
                        .f(high[c], 6, 3)
                        .a(" |")
                        .str());
  }
  write_line(LPU, spacer);
  block(b.re_lo, b.a_lo, b.a_lo1, b.x_lo, b.x_lo1);
  write_line(LPU, dashes);
}

// The checks after a search of the look-up: false (error counted) when it failed.
bool search_ok(I32 ierr) {
  // Only the two codes of BISECTSEARCH count as failures; the code itself stays in the caller's
  // status.
  if (ierr == -1) {
    LOGERROR(kSearchNotConverged);
    return false;
  }
  if (ierr == -2) {
    LOGERROR(kOutsideBounds);
    return false;
  }
  return true;
}

// Stage 2 and its two routines: ZERO_Z ignores the spanwise velocity.
void section_loads(const SectionLoadsArgs& a, std::span<const double> STALLLIMITS, bool zero_z,
                   I32 LPU, I32 PRINT, I32& ierr) {
  const Matrix1<const double> ivl = vectors(a.INDUCEDVELLOCAL);
  const Matrix1<const double> fsl = vectors(a.FREESTREAMLOCAL);
  const Matrix1<const double> rvl = vectors(a.ROTATIONVELLOCAL);
  const View1<const double> chord(a.CHORD);
  const View1<double> lift(a.LIFT), drag(a.DRAG), moment(a.PITCHMOMENT), aoa(a.AOA);
  for (I32 k = 1; k <= a.NELEMENTS; ++k) {
    // In BEMTIMESTEP the free stream is wind - element velocity + rotation. Taking the rotation
    // off again leaves induced + wind - element velocity, which is the flow the section meets.
    const double v1 = fsl(1, k) + ivl(1, k) - rvl(1, k);
    const double v2 = fsl(2, k) + ivl(2, k) - rvl(2, k);
    const double v3 = zero_z ? 0.0 : fsl(3, k) + ivl(3, k) - rvl(3, k);
    const double vxy = std::sqrt(v1 * v1 + v2 * v2);
    // The section loads use the flow in the section plane alone. A spanwise part above a tenth of
    // it is counted, for example 6 against 50, but the calculation goes on.
    if (vxy > 0.1 && std::abs(v3) / vxy > 0.1) LOGERROR(kSpanwise);
    double alpha = 0.0;
    if (vxy >= 0.1) {
      alpha = std::atan2(v2, v1) * kDegreesPerRadianSingle;
    } else if (!zero_z) {
      // Below 0.1 the flow direction has no useful meaning, so the angle is put one degree past
      // the upper stall limit. The form without spanwise velocity passes no stall limits and keeps
      // an angle of 0, so it must not reach this line.
      alpha = Matrix1<const double>(STALLLIMITS, 2, a.NELEMENTS)(1, k) + 1.0;
    }
    aoa(k) = alpha;
    const double re = a.RHO * vxy * chord(k) / a.VISCOSITY;
    double cl = 0.0, cd = 0.0, cm = 0.0;
    INTERPOLATECOEFFICIENTS(re, alpha, a.tables.element(k), cl, cd, cm, LPU, PRINT, ierr);
    if (ierr < 0) {
      // Element k keeps its earlier loads, as do the elements after it, so the caller must not use
      // the load arrays after a negative status.
      LOGERROR(kInterpolation);
      return;
    }
    // The chord is already a factor here, so lift and drag are per unit of span. The moment takes
    // the chord a second time, and the element length comes in when the loads are summed.
    const double q = 0.5 * a.RHO * vxy * vxy * chord(k);
    lift(k) = cl * q;
    drag(k) = cd * q;
    moment(k) = cm * q * chord(k);
    if (zero_z && vxy < 0.1) lift(k) = drag(k) = moment(k) = 0.0;
  }
}

// The wake direction with the axial induced velocity of element k from `axial`.
template <class Axial>
void wake_direction(I32 OPTION, I32 NELEMENTS, I32 NBLADES, std::span<const double> FREESTREAM,
                    Axial&& axial, std::span<const double> RADIUS, double RHUB, double RTIP,
                    std::span<double> WAKE, double& ANGLE, double& AZIMUTH, I32 LPU, I32 PRINT,
                    I32& ierr) {
  // Averages the free stream over all elements, adds the axial induced velocity at one reference
  // radius and derives from them the wake vector and its angle to the rotor axis.
  const Matrix1<const double> fs = vectors(FREESTREAM);
  double x = 0.0, y = 0.0, z = 0.0;
  for (I32 k = 1; k <= NELEMENTS; ++k) {
    x += fs(1, k);
    y += fs(2, k);
    z += fs(3, k);
  }
  if (NELEMENTS > 0) {
    x /= NELEMENTS;
    y /= NELEMENTS;
    z /= NELEMENTS;
  }
  const double v0 = norm3(x, y, z);
  // Reference radius: with a tip radius of 10, a hub of 1 gives 7. A hub of 5 is above 0.4 * 10
  // and gives the midpoint 7.5, which keeps the radius clear of a large hub.
  const double rref = RHUB > 0.4 * RTIP ? (RTIP + RHUB) / 2.0 : 0.7 * RTIP;
  const I32 stations = NBLADES > 0 ? NELEMENTS / NBLADES : 0;
  const View1<const double> radius(RADIUS);
  // Finds the station whose interval from the previous radius up to its own contains rref. Radii
  // 2, 4, 6, 8 with rref 7 give station 4. If none contains it, station 1 stays.
  I32 o = 1;
  double below = RHUB;
  for (I32 j = 1; j <= stations; ++j) {
    if (below < rref && rref <= radius(j)) o = j;
    below = radius(j);
  }
  double w = 0.0;
  // The stations of one blade lie together, so the same radius on the next blade is `stations`
  // places further on.
  for (I32 b = 1; b <= NBLADES; ++b) w += axial(o + (b - 1) * stations);
  if (NBLADES > 0) w /= NBLADES;
  // A free stream along the axis has no in-plane direction; its azimuth is set to 0.
  const double azimuth =
      std::abs(x) > 1e-6 || std::abs(y) > 1e-6 ? std::atan2(y, x) : 0.0;
  const View1<double> wake(WAKE);
  if (OPTION == 1) {
    // Option 1 takes the wake along free stream plus induced velocity. An in-plane part of 3 and
    // an axial part of 4 give acos(0.8), about 36.9 degrees.
    wake(1) = x;
    wake(2) = y;
    wake(3) = z + w;
    const double m = norm3(x, y, z + w);
    ANGLE = m > 0.1 ? safe_acos((z + w) / m) : 0.0;
    AZIMUTH = azimuth;
  } else if (OPTION == 2) {
    // Option 2 widens the free stream's own skew angle by the induced velocity. A skew of 30
    // degrees with |w| / v0 = 0.3 becomes 30 * 1.18 = 35.4 degrees. The limit of 90 degrees that
    // follows bounds the tangent of the half angle at 1.
    double chi = v0 >= 0.1 ? safe_acos(z / v0) * (1.0 + 0.6000000238418579 * std::abs(w) / v0)
                           : 0.0;
    if (std::abs(chi) >= kHalfPiSingle) chi = std::copysign(kHalfPiSingle, chi);
    ANGLE = chi;
    AZIMUTH = azimuth;
    const double t = std::tan(chi / 2.0) * w;
    wake(1) = x + std::cos(azimuth) * t;
    wake(2) = y + std::sin(azimuth) * t;
    wake(3) = z + w;
  } else {
    // An unknown option leaves the wake vector and both angles as the caller had them.
    LOGERROR(kWakeOption);
    ierr = -1;
    return;
  }
  if (PRINT == 1) {
    const std::string dashes = " " + std::string(62, '-');
    write_line(LPU, "");
    write_line(LPU, dashes);
    write_line(LPU, " | radius   Vi@rad            V wake          wakeAng wakeAzi |");
    const double to_degrees = 180.0 / kPiSingle;
    write_line(LPU, Line()
                        .a(" | ")
                        .f(stations > 0 ? radius(o) : 0.0, 6, 2)
                        .x(1)
                        .f(w, 8, 3)
                        .x(1)
                        .f(wake(1), 8, 3)
                        .x(1)
                        .f(wake(2), 8, 3)
                        .x(1)
                        .f(wake(3), 8, 3)
                        .x(1)
                        .f(ANGLE * to_degrees, 7, 2)
                        .x(1)
                        .f(AZIMUTH * to_degrees, 7, 2)
                        .a(" |")
                        .str());
    write_line(LPU, dashes);
  }
}

// A quasi-steady mean kept away from zero, with its sign (+ for 0).
double away_from_zero(double v) {
  if (std::abs(v) < 0.01) return v >= 0.0 ? 0.01 : -0.01;
  return v;
}

}  // namespace

// --- Vector helpers ---------------------------------------------------------------------------

double MAGNITUDE(std::span<const double> v) {
  double s = 0.0;
  for (const double x : v) s += x * x;
  return std::sqrt(s);
}

void CROSS(std::span<double> c, std::span<const double> a, std::span<const double> b) {
  // Unequal lengths only add to the error log. No status is returned, and the same holds for the
  // two matrix helpers below.
  if (!rotor_vectors::cross_product(c, a, b)) LOGERROR(kVectorLengths);
}

void MATVECMULT(std::span<double> y, Matrix1<const double> A, std::span<const double> x, I32 n) {
  if (!rotor_vectors::matrix_times_vector(y, A, x, n)) LOGERROR(kMatrixSizes);
}

void MATMATMULT(Matrix1<double> C, Matrix1<const double> A, Matrix1<const double> B, I32 m,
                I32 n) {
  if (!rotor_vectors::matrix_times_matrix(C, A, B, m, n)) LOGERROR(kMatrixSizes);
}

// --- Table look-up ----------------------------------------------------------------------------

void BISECTSEARCH(View1<const double> list, I32 n, double x, I32& lower, I32& upper,
                  I32& ierr) {
  // A single value brackets nothing, so a table with one Reynolds-number block fails the look-up
  // with -2. On success ierr is not written, which means callers must enter with 0 or an old
  // failure will look like a new one.
  if (n == 1) {
    lower = upper = 1;
    ierr = -2;
    return;
  }
  // A list of no values, or longer than its storage, brackets nothing.
  if (n < 1 || n > list.size() || !(x >= list(1) && x <= list(n))) {
    // A NaN also ends here, because the range test is negated and both of its comparisons are
    // false.
    ierr = -2;
    return;
  }
  if (n == 2) {
    lower = 1;
    upper = 2;
    return;
  }
  // The loop keeps list(lower) <= x <= list(upper). For the list 0, 5, 10, 20 and x = 12 the
  // middle 2 moves lower to 2, the middle 3 moves it to 3, and the result is 3 and 4. A value
  // equal to the last entry ends in the last interval.
  lower = 1;
  upper = n;
  I32 mid = n / 2;
  for (int iteration = 0; iteration < 100; ++iteration) {
    if (list(mid) > x) {
      upper = mid;
    } else {
      lower = mid;
    }
    mid = (lower + upper) / 2;
    if (upper - lower == 1) return;
  }
  ierr = -1;
}

void INTERPOLATE(double x1, double y1, double x2, double y2, double x, double& y) {
  // The two x values must differ. Outside them the line is simply continued.
  y = (x - x1) / (x2 - x1) * (y2 - y1) + y1;
}

void INTERPOLATECOEFFICIENTS(double Re, double alpha, const ElementTables& t, double& Cl,
                             double& Cd, double& Cm, I32 LPU, I32 PRINT, I32& ierr) {
  // The two Reynolds-number blocks may list different angles, so alpha is bracketed in each of
  // them separately. Any failed search returns before the coefficients are written.
  I32 lo = 1, hi = 1;
  BISECTSEARCH(t.RENUMBERS, t.NREBLOCKS, Re, lo, hi, ierr);
  if (!search_ok(ierr)) return;
  I32 a = 1, a1 = 1, c = 1, c1 = 1;
  BISECTSEARCH(t.AOATABLE.column(lo), t.NAOAPOINTS(lo), alpha, a, a1, ierr);
  if (!search_ok(ierr)) return;
  BISECTSEARCH(t.AOATABLE.column(hi), t.NAOAPOINTS(hi), alpha, c, c1, ierr);
  if (!search_ok(ierr)) return;
  // The same weight blends the bracket's angles and its coefficients, so they stay matched.
  // Halfway between two blocks with brackets 4..6 and 4..8 the blended bracket is 4..7, and alpha
  // = 5.5 then gives s = 0.5.
  const double w = (Re - t.RENUMBERS(lo)) / (t.RENUMBERS(hi) - t.RENUMBERS(lo));
  const Matrix1<const double>& aoa = t.AOATABLE;
  const double alpha_low = aoa(a, lo) + w * (aoa(c, hi) - aoa(a, lo));
  const double alpha_high = aoa(a1, lo) + w * (aoa(c1, hi) - aoa(a1, lo));
  const double s = (alpha - alpha_low) / (alpha_high - alpha_low);
  const std::array<const Matrix1<const double>*, 3> tables = {&t.CLTABLE, &t.CDTABLE,
                                                                &t.CMTABLE};
  std::array<double, 3> low{}, high{}, value{};
  for (std::size_t i = 0; i < 3; ++i) {
    const Matrix1<const double>& x = *tables[i];
    low[i] = x(a, lo) + w * (x(c, hi) - x(a, lo));
    high[i] = x(a1, lo) + w * (x(c1, hi) - x(a1, lo));
    value[i] = low[i] + s * (high[i] - low[i]);
  }
  Cl = value[0];
  Cd = value[1];
  Cm = value[2];
  if (PRINT == 1) {
    Bracket b{t.RENUMBERS(lo), t.RENUMBERS(hi), aoa(a, lo), aoa(a1, lo), aoa(c, hi), aoa(c1, hi),
              {}, {}, {}, {}};
    for (std::size_t i = 0; i < 3; ++i) {
      const Matrix1<const double>& x = *tables[i];
      b.x_lo[i] = x(a, lo);
      b.x_lo1[i] = x(a1, lo);
      b.x_hi[i] = x(c, hi);
      b.x_hi1[i] = x(c1, hi);
    }
    print_interpolation(LPU, b, Re, alpha_low, alpha, alpha_high, low, value, high);
  }
}

// --- Section loads ----------------------------------------------------------------------------

void STEADYAEROSECTIONLOADS(const SectionLoadsArgs& a, std::span<const double> STALLLIMITS,
                            I32 LPU, I32 PRINT, I32& ierr) {
  section_loads(a, STALLLIMITS, false, LPU, PRINT, ierr);
}

void STEADYAEROSECTIONLOADSZEROVRELZ(const SectionLoadsArgs& a, I32 LPU, I32 PRINT,
                                     I32& ierr) {
  section_loads(a, {}, true, LPU, PRINT, ierr);
}

// --- Dynamic stall ----------------------------------------------------------------------------

void INITIALIZEDYNAMICSTALL(double Re, const ElementTables& t, double& ALPHA0,
                            View1<double> LIFTSLOPES, View1<double> STALLLIMITS, I32& ierr) {
  // Stall parameters given by the file take precedence and are interpolated over the Reynolds
  // number alone. Otherwise they are derived from the lift curve further down.
  if (t.STALLPARAMFLAG != 0) {
    I32 lo = 1, hi = 1, search = 0;
    BISECTSEARCH(t.RENUMBERS, t.NREBLOCKS, Re, lo, hi, search);
    if (search == -2) {
      // A Reynolds number outside the blocks leaves all the outputs as they were and counts no
      // error here; the caller learns of it from ierr.
      ierr = -2;
      return;
    }
    if (search == -1) ierr = -1;
    const double w = (Re - t.RENUMBERS(lo)) / (t.RENUMBERS(hi) - t.RENUMBERS(lo));
    auto between = [&](View1<const double> v) { return v(lo) + w * (v(hi) - v(lo)); };
    ALPHA0 = between(t.ALPHA0TABLE);
    LIFTSLOPES(1) = between(t.SLOPEABOVE);
    LIFTSLOPES(2) = between(t.SLOPEBELOW);
    STALLLIMITS(1) = between(t.UPPERLIMIT);
    STALLLIMITS(2) = between(t.LOWERLIMIT);
    return;
  }
  // From the lift curve.
  double cd = 0.0, cm = 0.0;
  auto lift = [&](double alpha, double& cl) {
    INTERPOLATECOEFFICIENTS(Re, alpha, t, cl, cd, cm, 0, 0, ierr);
  };
  auto failed = [&] {
    if (ierr == 0) return false;
    LOGERROR(kDynamicStall);
    return true;
  };
  // Search for the zero-lift angle, starting between -8 and 2 degrees. An end is moved outward by
  // one degree while the lift has the same sign at both ends, then the interval is halved. From a
  // width of 10, eight halvings reach 0.039, below the limit of 0.05.
  double aa = -8.0, ab = 2.0, cla = 0.0, clb = 0.0;
  lift(aa, cla);
  if (failed()) return;
  lift(ab, clb);
  if (failed()) return;
  ALPHA0 = (aa + ab) / 2.0;
  while (ab - aa >= 0.05) {
    // An end that has moved past 30 degrees means the curve has no zero-lift angle in a usable
    // range, and this also ends the outward steps.
    if (std::abs(ab) > 30.0 || std::abs(aa) > 30.0) {
      LOGERROR(kZeroLift);
      ierr = -1;
      return;
    }
    if (clb < 0.0) {
      ab += 1.0;
      lift(ab, clb);
    } else if (cla > 0.0) {
      aa -= 1.0;
      lift(aa, cla);
    } else {
      double clm = 0.0;
      lift(ALPHA0, clm);
      if (failed()) return;
      // Keeps lift that is not positive at the lower end and positive at the new upper end, so the
      // zero stays between them.
      if (clm > 0.0) {
        ab = ALPHA0;
        clb = clm;
      } else {
        aa = ALPHA0;
        cla = clm;
      }
    }
    ALPHA0 = (aa + ab) / 2.0;
  }
  // Each side: the stall limit where the lift has fallen to a quarter of the straight line
  // through the zero-lift angle with the largest secant slope met so far.
  auto side = [&](I32 i, double step, double end) {
    // A tiny positive start keeps the division by the slope defined even if the first lift values
    // have the wrong sign.
    LIFTSLOPES(i) = 1e-6;
    // The walk begins two degrees off the zero-lift angle, where the secant slope is no longer a
    // quotient of two tiny numbers. It then moves in half-degree steps.
    double alpha = ALPHA0 + 2.0 * step;
    while (step > 0.0 ? alpha <= end : alpha >= end) {
      STALLLIMITS(i) = alpha;
      double cl = 0.0;
      lift(alpha, cl);
      if (failed()) return false;
      LIFTSLOPES(i) = std::max(LIFTSLOPES(i), cl / (alpha - ALPHA0));
      // A quarter matches OYE, whose lift at full separation is a quarter of the attached line.
      // With ALPHA0 = -2, slope 0.1 and lift 0.5 at 18 degrees, the line value is -2 + 20 = 18 and
      // the walk stops there.
      const double line = ALPHA0 + 4.0 * cl / LIFTSLOPES(i);
      if (step > 0.0 ? alpha >= line : alpha <= line) return true;
      alpha += 0.5 * step;
    }
    // A curve that never falls so far gets the end of the range as its limit.
    STALLLIMITS(i) = end;
    return true;
  };
  if (!side(1, 1.0, 180.0)) return;
  side(2, -1.0, -180.0);
}

// Dynamic stall with a single state per element: 0 is attached flow and 1 or -1 full separation on
// the side of its sign. The static value e0 is found from the table lift, the state moves toward
// it with time constant tau, and the lift is rebuilt from the state. The caller keeps e between
// steps.
void OYE(bool FIRST, double alpha, double ClS, double alpha0, View1<const double> slopes,
         View1<const double> limits, double dt, double tau, double& Cl, double& e) {
  const double s = alpha >= alpha0 ? slopes(1) : slopes(2);
  double e0 = 0.0;
  if (alpha > limits(1)) {
    e0 = 1.0;
  } else if (alpha < limits(2)) {
    e0 = -1.0;
  } else if (std::abs(alpha - alpha0) < 2.0) {
    // Near the zero-lift angle both lift and attached line go to zero and their ratio says
    // nothing, so the flow counts as attached.
    e0 = 0.0;
  } else {
    const double sign = ClS >= 0.0 ? 1.0 : -1.0;
    const double ratio = ClS / ((alpha - alpha0) * s);
    if (ratio >= 0.0) {
      // Inverts the lift formula used at the end. A lift of 0.64 times the attached line gives g =
      // 0.8 and e0 = 1 - 0.6 * 0.6 = 0.64. Going back, h = 1 + 0.6 = 1.6 and h * h / 4 = 0.64.
      const double g = std::sqrt(ratio);
      // A lift well above the attached-flow line (or a zero slope) would take the state
      // beyond its range of -1..1.
      e0 = std::clamp(sign * (1.0 - (2.0 * g - 1.0) * (2.0 * g - 1.0)), -1.0, 1.0);
    } else {
      // A lift of the other sign than the attached-flow line has no separation point on it:
      // fully separated on the side of the lift.
      e0 = sign;
    }
  }
  // The first step has no earlier state, so it starts at the static value and shows no delay.
  if (FIRST) e = e0;
  double state = e0;
  // The exponential is the exact solution over dt for a constant e0, so a large step cannot
  // overshoot. From ten time constants on, the remainder is under 0.00005 and the static value is
  // used.
  if (dt < 10.0 * tau) state = e0 + (e - e0) * std::exp(-dt / tau);
  const double h = 1.0 + std::sqrt(1.0 - std::abs(state));
  if (limits(2) <= alpha && alpha <= limits(1)) {
    // State 0 gives h = 2 and the full attached line, state 1 gives h = 1 and a quarter of it.
    // Past the stall limits the table lift takes the place of that quarter.
    Cl = s * 0.25 * (alpha - alpha0) * h * h;
  } else {
    Cl = h * h * ClS;
  }
  e = state;
}

// --- Inflow, tip loss, wake -------------------------------------------------------------------

void INFLOWDELAY(bool& FIRST, I32 NBLADES, I32 NELEMBLADE, double RTIP,
                 std::span<const double> RADIUS, std::span<double> INFLOWFILTER,
                 std::span<const double> FREESTREAM, std::span<const double> INDUCEDVELQS,
                 double DT, std::span<const double> AZIMUTH, std::span<double> INDUCEDVEL,
                 I32 LPU, I32 PRINT) {
  const bool start = FIRST;
  // Cleared at once, while the copy above still tells this call to seed the filters.
  FIRST = false;
  const Matrix1<const double> fs = vectors(FREESTREAM), qs = vectors(INDUCEDVELQS);
  const Matrix1<double> iv = vectors(INDUCEDVEL);
  // Rows 1 to 3 hold the axial part at a station: the last quasi-steady value, the intermediate
  // value and the delayed value. Rows 4 to 6 hold the same for the tangential part.
  const Matrix1<double> filter(INFLOWFILTER, 6, NELEMBLADE);
  const View1<const double> radius(RADIUS), azimuth(AZIMUTH);
  auto dashes = [] { return " " + std::string(101, '-'); };
  if (PRINT != 0) {
    write_line(LPU, "");
    write_line(LPU, dashes());
    write_line(LPU, " | iel    r      a       T1      T2     Viaxqs   Vitqs    Viax      Vit"
                    "               Vi             |");
  }
  const double n = NBLADES;
  for (I32 j = 1; j <= NELEMBLADE; ++j) {
    double v0 = 0.0, va_qs = 0.0, vt_qs = 0.0;
    for (I32 b = 1; b <= NBLADES; ++b) {
      const I32 k = j + (b - 1) * NELEMBLADE;
      v0 += norm3(fs(1, k), fs(2, k), fs(3, k));
      va_qs += qs(3, k);
      // Projects the vector on the direction of rotation at this azimuth, so blades at different
      // positions can be averaged.
      vt_qs += std::cos(azimuth(k)) * qs(2, k) - std::sin(azimuth(k)) * qs(1, k);
    }
    v0 /= n;
    // Both means are divisors when the vectors are rescaled below, so neither may be close to
    // zero.
    va_qs = away_from_zero(va_qs / n);
    vt_qs = away_from_zero(vt_qs / n);
    if (start) {
      // With all three entries equal to the quasi-steady value, the first step returns that value
      // without delay.
      for (I32 i = 1; i <= 3; ++i) filter(i, j) = va_qs;
      for (I32 i = 4; i <= 6; ++i) filter(i, j) = vt_qs;
    }
    v0 = std::max(v0, 0.1);
    // The cap of 0.5 keeps 1 - 1.3a at 0.35 or more, so the time constant stays positive. With a =
    // 0.3, RTIP = 50 and v0 = 10, tau1 is 1.1 / 0.61 * 5 = 9.0.
    const double a = std::min(std::sqrt(va_qs * va_qs + vt_qs * vt_qs) / v0, 0.5);
    const double tau1 = 1.1 / (1.0 - 1.3 * a) * RTIP / v0;
    const double rr = radius(j) / RTIP;
    // The second constant shrinks toward the tip: 0.39 of tau1 at the centre, 0.26 at 70 percent
    // radius and 0.13 at the tip.
    const double tau2 = (0.39 - 0.26 * rr * rr) * tau1;
    const double w1 = std::exp(-DT / tau1), w2 = std::exp(-DT / tau2);
    auto advance = [&](double v_qs, I32 first_entry, double& v_int, double& v) {
      // Two first-order filters in series. The first is driven by the quasi-steady value plus a
      // share of its rate of change, the second follows the first. DT divides the change, so it
      // must not be zero.
      const double h = v_qs + 0.6 * tau1 * (v_qs - filter(first_entry, j)) / DT;
      v_int = h + (filter(first_entry + 1, j) - h) * w1;
      v = v_int + (filter(first_entry + 2, j) - v_int) * w2;
    };
    double va_int = 0.0, va = 0.0, vt_int = 0.0, vt = 0.0;
    advance(va_qs, 1, va_int, va);
    advance(vt_qs, 4, vt_int, vt);
    for (I32 b = 1; b <= NBLADES; ++b) {
      const I32 k = j + (b - 1) * NELEMBLADE;
      // Each blade's own vector is scaled by the ratio of delayed to quasi-steady mean. A mean of
      // -3 delayed to -2.4 multiplies the axial part by 0.8 and leaves differences between blades
      // in proportion.
      iv(1, k) = qs(1, k) * vt / vt_qs;
      iv(2, k) = qs(2, k) * vt / vt_qs;
      iv(3, k) = qs(3, k) * va / va_qs;
      if (PRINT != 0) {
        Line row;
        row.a(" | ").i(k, 3).x(1).f(radius(k), 6, 2);
        for (const double x : {a, tau1, tau2}) row.x(1).f(x, 7, 3);
        for (const double x : {va_qs, vt_qs, va, vt, iv(1, k), iv(2, k), iv(3, k)}) {
          row.x(1).f(x, 8, 3);
        }
        write_line(LPU, row.a(" |").str());
      }
    }
    // Stored last, because both filters above still need the values of the previous step.
    filter(1, j) = va_qs;
    filter(2, j) = va_int;
    filter(3, j) = va;
    filter(4, j) = vt_qs;
    filter(5, j) = vt_int;
    filter(6, j) = vt;
  }
  if (PRINT != 0) write_line(LPU, dashes());
}

// Tip and root loss factors from the inflow angle at radius r, multiplied into F. Either can be
// switched off, and below a tangential speed of 0.1 both stay at 1.
void PRANDTL(I32 TIP, I32 ROOT, I32 OPTION, double Vp, double V0, double Va, double chi,
             I32 NBLADES, double r, double RHUB, double RTIP, double& F, I32 LPU, I32 PRINT) {
  double sin_phi = 0.0, ftip = 1.0, froot = 1.0;
  if (Vp >= 0.1) {
    if (OPTION == 1) {
      // Option 1 splits the free stream by the skew angle chi into an axial and an in-plane part;
      // otherwise all of V0 counts as axial.
      const double a = V0 * std::cos(chi) + Va, t = V0 * std::sin(chi) + Vp;
      sin_phi = std::abs(a / std::sqrt(a * a + t * t));
    } else {
      const double a = V0 + Va;
      sin_phi = std::abs(a / std::sqrt(a * a + Vp * Vp));
    }
    const double n = NBLADES;
    if (TIP == 1 && sin_phi >= 0.001) {
      // Three blades, r = 45, RTIP = 50 and sin_phi = 0.1 give exp(-1.667) = 0.189 and a factor of
      // 0.88. For r beyond the tip the exponential exceeds 1, and without the limit acos would
      // return NaN.
      ftip = kTwoOverPi * std::acos(std::min(1.0, std::exp(n * (r - RTIP) / (2.0 * r * sin_phi))));
    }
    if (ROOT == 1 && sin_phi >= 0.001) {
      froot =
          kTwoOverPi * std::acos(std::min(1.0, std::exp(n * (RHUB - r) / (2.0 * r * sin_phi))));
    }
  }
  // Each factor is held at 0.1 or more, since the momentum balance divides by the loss factor.
  ftip = std::max(0.1, ftip);
  froot = std::max(0.1, froot);
  F = ftip * froot;
  if (PRINT == 1) {
    write_line(LPU, "");
    write_line(LPU, Line()
                        .a(" phi:")
                        .f(std::asin(std::min(sin_phi, 1.0)), 7, 4)
                        .a("   tip:")
                        .f(ftip, 6, 3)
                        .a("   root:")
                        .f(froot, 6, 3)
                        .a("   f:")
                        .f(F, 6, 3)
                        .str());
  }
}

void WAKEDIRECTION(I32 OPTION, I32 NELEMENTS, I32 NBLADES, std::span<const double> FREESTREAM,
                   std::span<const double> AXIAL, std::span<const double> RADIUS, double RHUB,
                   double RTIP, std::span<double> WAKE, double& ANGLE, double& AZIMUTH, I32 LPU,
                   I32 PRINT, I32& ierr) {
  // AXIAL needs one value per element of all blades, not one per station, because the reference
  // station is read on each blade.
  const View1<const double> axial(AXIAL);
  wake_direction(OPTION, NELEMENTS, NBLADES, FREESTREAM, [&](I32 k) { return axial(k); },
                 RADIUS, RHUB, RTIP, WAKE, ANGLE, AZIMUTH, LPU, PRINT, ierr);
}

// --- One evaluation ---------------------------------------------------------------------------

void BEMTIMESTEP(const RotorInput& in, HawtBemState& s, bool& FIRSTINFLOW, bool& FIRSTSTEP,
                 std::span<double> ROTORLOADS, std::span<double> ELEMLOADS, I32& ierr) {
  // Element k is station j of blade b with k = j + (b - 1) * ns: with 10 stations, station 3 of
  // blade 2 is element 13. The loops need NELEMENTS to equal NBLADES * NELEMBLADE.
  const I32 ne = in.NELEMENTS, nb = in.NBLADES, ns = in.NELEMBLADE;
  const AirfoilTables tables = s.tables();
  const View1<const double> chord(in.CHORD), radius(in.RADIUS), length(in.ELEMLENGTH),
      area(in.ANNULUSAREA);
  const Matrix1<const double> position = vectors(in.POSITION), wind = vectors(in.WINDVEL),
                              elemvel = vectors(in.ELEMVEL);
  const Matrix1<double> induced = vectors(s.INDUCEDVEL), freestream = vectors(s.FREESTREAM),
                        relvel = vectors(s.RELVELOCITY), rotation = vectors(s.ROTATIONVEL),
                        qs = vectors(s.INDUCEDVELQS), meanfs = vectors(s.MEANFREESTREAM);
  const Matrix1<double> stall_limits(s.STALLLIMITS, 2, ne), slopes(s.LIFTSLOPES, 2, ne);
  const View1<double> azimuth(s.AZIMUTH), redyn(s.REDYNSTALL), alpha0(s.ALPHA0),
      separation(s.SEPARATION), lift(s.LIFT), drag(s.DRAG), moment(s.PITCHMOMENT), aoa(s.AOA),
      axial(s.AXIALINDUCED), tangential(s.TANGINDUCED), skew(s.SKEWANGLE), tiploss(s.TIPLOSS),
      meanaoa(s.MEANAOA), meanstall(s.MEANSTALL);
  const Matrix1<double> elemloads(ELEMLOADS, 6, ne);
  const View1<double> rotorloads(ROTORLOADS);
  auto column = [](std::span<double> v, I32 k) { return View1<double>(v).part(3 * (k - 1) + 1, 3).all(); };
  auto ccolumn = [](std::span<const double> v, I32 k) {
    return View1<const double>(v).part(3 * (k - 1) + 1, 3).all();
  };

  // Stage 1: element kinematics.
  for (I32 k = 1; k <= ne; ++k) {
    const double psi = std::atan2(position(2, k), position(1, k));
    azimuth(k) = psi;
    const double r = radius(k);
    rotation(1, k) = -std::sin(psi) * r * in.OMEGA;
    rotation(2, k) = std::cos(psi) * r * in.OMEGA;
    rotation(3, k) = 0.0;
    for (I32 i = 1; i <= 3; ++i) {
      // The free stream adds the rotation to take the element's turning speed out again, while the
      // relative velocity keeps that speed and adds the induced velocity left by the previous
      // step.
      freestream(i, k) = wind(i, k) - elemvel(i, k) + rotation(i, k);
      relvel(i, k) = induced(i, k) + wind(i, k) - elemvel(i, k);
    }
    const double re = in.RHO * chord(k) * norm3(relvel(1, k), relvel(2, k), relvel(3, k)) /
                      in.VISCOSITY;
    // Stall parameters are renewed on the first step and when the Reynolds number has moved by
    // more than a tenth. After 1.0e6, a value of 1.05e6 keeps them and 1.15e6 renews them. The
    // reference changes only on renewal, so slow drift still adds up to one.
    if (FIRSTSTEP || std::abs(re - redyn(k)) > 0.1 * redyn(k)) {
      // A failure here does not stop the loop. Its negative status stays in ierr and makes the
      // first look-up of stage 2 fail.
      INITIALIZEDYNAMICSTALL(re, tables.element(k), alpha0(k), slopes.column(k),
                             stall_limits.column(k), ierr);
      redyn(k) = re;
    }
    const Matrix1<const double> t = matrix_of(in.TSECTION, k);
    // Stage 2 works in the section's own axes, so the three velocities are turned there before it
    // runs.
    MATVECMULT(column(s.INDUCEDVELLOCAL, k), t, ccolumn(s.INDUCEDVEL, k), 3);
    MATVECMULT(column(s.FREESTREAMLOCAL, k), t, ccolumn(s.FREESTREAM, k), 3);
    MATVECMULT(column(s.ROTATIONVELLOCAL, k), t, ccolumn(s.ROTATIONVEL, k), 3);
  }

  // Stage 2: quasi-steady section loads.
  SectionLoadsArgs sl;
  sl.NELEMENTS = ne;
  sl.tables = tables;
  sl.RHO = in.RHO;
  sl.VISCOSITY = in.VISCOSITY;
  sl.CHORD = in.CHORD;
  sl.INDUCEDVELLOCAL = s.INDUCEDVELLOCAL;
  sl.FREESTREAMLOCAL = s.FREESTREAMLOCAL;
  sl.ROTATIONVELLOCAL = s.ROTATIONVELLOCAL;
  sl.LIFT = s.LIFT;
  sl.DRAG = s.DRAG;
  sl.PITCHMOMENT = s.PITCHMOMENT;
  sl.AOA = s.AOA;
  STEADYAEROSECTIONLOADS(sl, s.STALLLIMITS, 0, 0, ierr);
  if (ierr < 0) {
    // Returning here leaves the caller's loads, the induced velocities and both first-step flags
    // as they were before the call.
    LOGERROR(kSteadyLoads);
    return;
  }

  // Stage 3: blade averages and tip loss.
  const double n = nb;
  for (I32 j = 1; j <= ns; ++j) {
    meanaoa(j) = axial(j) = meanstall(j) = 0.0;
    for (I32 i = 1; i <= 3; ++i) meanfs(i, j) = 0.0;
    for (I32 b = 1; b <= nb; ++b) {
      const I32 k = j + (b - 1) * ns;
      meanaoa(j) += std::abs(aoa(k));
      axial(j) += induced(3, k);
      for (I32 i = 1; i <= 3; ++i) meanfs(i, j) += freestream(i, k);
      meanstall(j) += meanaoa(j) > 0.0 ? std::abs(stall_limits(1, k)) : std::abs(stall_limits(2, k));
    }
    meanaoa(j) /= n;
    axial(j) /= n;
    meanstall(j) /= n;
    for (I32 i = 1; i <= 3; ++i) meanfs(i, j) /= n;
    const double v0 = norm3(meanfs(1, j), meanfs(2, j), meanfs(3, j));
    // Skew angle between the averaged free stream and the rotor axis; a nearly still stream has no
    // direction and counts as unskewed.
    const double chi = v0 >= 0.1 ? safe_acos(meanfs(3, j) / v0) : 0.0;
    skew(j) = chi;
    const double r = radius(j);
    const double vt = std::abs(in.OMEGA) * r;
    // Ten degrees or more past stall, or with the blade almost at rest, the loss model is not
    // applied and the factor is 1.
    if (meanaoa(j) >= meanstall(j) + 10.0 || vt <= 0.1) {
      tiploss(j) = 1.0;
      continue;
    }
    double f = 1.0;
    PRANDTL(1, 0, 1, vt, v0, axial(j), chi, nb, r, in.RHUB, in.RTIP, f, 0, 0);
    if (meanstall(j) < meanaoa(j) && meanaoa(j) < meanstall(j) + 10.0) {
      // Fades the loss out over the first ten degrees past stall, so the factor does not jump.
      // Five degrees past stall turns 0.8 into 0.9.
      f = f + (meanaoa(j) - meanstall(j)) / 10.0 * (1.0 - f);
    }
    // Does the same for slow rotation: at vt = 5.05 half of the loss is left, and from 10 on all
    // of it.
    if (0.1 < vt && vt < 10.0) f = 1.0 - (vt - 0.1) / 9.9 * (1.0 - f);
    tiploss(j) = f;
  }

  // Stage 4: dynamic stall and element loads.
  clear(ROTORLOADS);
  for (I32 k = 1; k <= ne; ++k) {
    const double vm = std::max(norm3(relvel(1, k), relvel(2, k), relvel(3, k)), 0.1);
    const double qm = 0.5 * in.RHO * chord(k);
    // Divides the quasi-steady lift by the relative speed to get back a coefficient for OYE. The
    // same qm and vm are used to turn the dynamic coefficient into a force again.
    const double cls = lift(k) / (qm * vm * vm);
    // The delay is the time the flow takes to pass 3.7 chords: 0.074 for a chord of 1 at a speed
    // of 50.
    const double tau = 3.7 * chord(k) / vm;
    double cl = 0.0;
    OYE(FIRSTSTEP, aoa(k), cls, alpha0(k), slopes.column(k), stall_limits.column(k), in.DT, tau,
        cl, separation(k));
    // The state's lift is now the dynamic one. Drag and moment keep their quasi-steady values.
    lift(k) = cl * qm * vm * vm;
    const double ar = aoa(k) * kPiSingle / 180.0;
    const double dr = length(k);
    // The flow points along (cos, sin) in section axes: drag acts along it and lift at right
    // angles to it.
    const std::array<double, 3> lvec = {-lift(k) * std::sin(ar), lift(k) * std::cos(ar), 0.0};
    const std::array<double, 3> dvec = {drag(k) * std::cos(ar), drag(k) * std::sin(ar), 0.0};
    const double m = in.PITCHMOMENTSWITCH == 1 ? -moment(k) * dr : 0.0;
    const std::array<double, 3> mvec = {0.0, 0.0, m};
    std::array<double, 3> fl{}, fd{}, fm{};
    const Matrix1<const double> t = matrix_of(in.TROTOR, k);
    MATVECMULT(fl, t, lvec, 3);
    MATVECMULT(fd, t, dvec, 3);
    MATVECMULT(fm, t, mvec, 3);
    std::array<double, 3> force{}, arm{};
    for (I32 i = 1; i <= 3; ++i) {
      const std::size_t c = static_cast<std::size_t>(i - 1);
      force[c] = fl[c] * dr + fd[c] * dr;
      elemloads(i, k) = force[c];
      elemloads(i + 3, k) = fm[c];
    }
    // The rotor moment is the section's own pitching moment plus the moment of its force about the
    // origin of POSITION.
    CROSS(arm, ccolumn(in.POSITION, k), force);
    for (I32 i = 1; i <= 3; ++i) {
      const std::size_t c = static_cast<std::size_t>(i - 1);
      rotorloads(i) += force[c];
      rotorloads(i + 3) += fm[c] + arm[c];
    }
  }
  // The separation states now hold values, so the next call moves on from them instead of starting
  // at the static ones.
  FIRSTSTEP = false;

  // Stage 5: momentum balance.
  for (I32 j = 1; j <= ns; ++j) {
    double thrust = 0.0, inplane = 0.0;
    for (I32 b = 1; b <= nb; ++b) {
      const I32 k = j + (b - 1) * ns;
      thrust += elemloads(3, k);
      // Takes the force component along the direction of rotation, the counterpart of the
      // tangential induced velocity.
      inplane += -elemloads(1, k) * std::sin(azimuth(k)) + elemloads(2, k) * std::cos(azimuth(k));
    }
    const double f = tiploss(j);
    const double v0 = norm3(meanfs(1, j), meanfs(2, j), meanfs(3, j));
    // Uses the axial velocity from before this balance. The balance is not iterated here; it
    // settles over successive time steps.
    const double vp = norm3(meanfs(1, j), meanfs(2, j), meanfs(3, j) + f * axial(j));
    // Without a noticeable stream, or with the blades past stall on average, the balance is
    // skipped and no velocity is induced at this station.
    if (f * v0 < 0.1 || meanaoa(j) > meanstall(j)) {
      axial(j) = 0.0;
      tangential(j) = 0.0;
      continue;
    }
    // Above the knee the induction follows a straight line that touches the momentum curve there:
    // its slope 0.94185 / 0.67454 = 1.396 equals 4 - 8a at a = 0.32546. It reaches a = 1 at ct =
    // 1.82.
    const double ct = 2.0 * thrust / (in.RHO * area(j) * f * v0 * v0);
    const double ae =
        (1.0 / f) * (kAKnee + 0.6745368781616021 * (ct - kCtKnee) / 0.9418524873535918);
    if (vp >= 0.1) {
      const double d = 2.0 * in.RHO * area(j) * f * vp;
      const double vi = -thrust / d;
      // Momentum balance gives vi the opposite sign to the thrust. The line takes over only when
      // the loading is high and vi exceeds it: ct = 1.2 with f = 1 gives ae = 0.556, so at v0 = 10
      // the velocity is held at -5.56.
      axial(j) = ct > kCtKnee && -vi / v0 > ae ? -v0 * ae : vi;
      tangential(j) = -inplane / d;
    } else {
      // Here vp is too small to divide by, so the axial part comes from the line alone.
      tangential(j) = 0.0;
      axial(j) = -v0 * ae;
    }
  }

  // Stage 6: quasi-steady induced velocity vectors.
  for (I32 j = 1; j <= ns; ++j) {
    for (I32 b = 1; b <= nb; ++b) {
      const I32 k = j + (b - 1) * ns;
      // Turns the two ring values into a vector at each blade's azimuth, the inverse of the
      // projection in INFLOWDELAY.
      qs(1, k) = -tangential(j) * std::sin(azimuth(k));
      qs(2, k) = tangential(j) * std::cos(azimuth(k));
      qs(3, k) = axial(j);
    }
  }

  // Stage 7: dynamic inflow.
  INFLOWDELAY(FIRSTINFLOW, nb, ns, in.RTIP, in.RADIUS, s.INFLOWFILTER, s.FREESTREAM,
              s.INDUCEDVELQS, in.DT, s.AZIMUTH, s.INDUCEDVEL, 0, 0);

  // Stage 8: skewed wake.
  std::array<double, 3> wake{};
  double chi = 0.0, psi_w = 0.0;
  I32 wake_status = 0;
  // Option 1 cannot report an error, so the status is not examined. The induced velocities are
  // read here before they are scaled below.
  wake_direction(1, ne, nb, s.FREESTREAM, [&](I32 k) { return induced(3, k); }, in.RADIUS,
                 in.RHUB, in.RTIP, wake, chi, psi_w, 0, 0, wake_status);
  // A wake that leaves toward negative z is measured from that side: 150 degrees becomes 30. This
  // keeps the half angle at 45 degrees or less.
  if (chi > kPiSingle / 2.0) chi = kPiSingle - chi;
  const double half = std::tan(chi / 2.0);
  for (I32 k = 1; k <= ne; ++k) {
    // At the tip with a wake angle of 30 degrees the factor is 1.27 on the side the wake leans to
    // and 0.73 opposite. INFLOWDELAY rewrites the induced velocities in each step, so the factors
    // do not pile up over time.
    const double factor = 1.0 + (radius(k) / in.RTIP) * half * std::cos(azimuth(k) - psi_w);
    for (I32 i = 1; i <= 3; ++i) induced(i, k) *= factor;
  }
}

}  // namespace orva::hawt_bem
