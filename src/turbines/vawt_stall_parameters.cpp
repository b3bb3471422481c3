/*
 * Finds the stall parameters of one blade element by one of two routes: linear interpolation in
 * ready tables, or searches on the interpolated lift curve. The searches depend on their order,
 * since the slopes are measured from the zero-lift angle and the deep-stall angles need both. A
 * failure returns at once and leaves results already written in the output arguments, so they
 * count only when ierr reports success.
 */
#include "turbines/vawt_stall_parameters.h"

#include <algorithm>
#include <cmath>

#include "turbines/vawt_bem_helpers.h"
#include "turbines/vawt_section_models.h"

namespace orva::vawt_bem {

namespace {

using I32 = std::int32_t;

// Interpolated parameters from the file's per-block tables.
void from_tables(double RE, const ElementTables& t, double& ALPHA0, View1<double> SLOPES,
                 View1<double> LIMITS, I32& ierr) {
  I32 status = 0, b1 = 1, b2 = 1;
  BISECTSEARCH(t.RENUMBERS, t.NREBLOCKS, RE, b1, b2, status);
  if (status != 0) {
    ierr = status;
    return;
  }
  // The same weight serves all five values: RE 1e6 between blocks at 0 and 4e6 gives 0.25, so
  // table values -1 and -3 yield -1.5.
  const double w = (RE - t.RENUMBERS(b1)) / (t.RENUMBERS(b2) - t.RENUMBERS(b1));
  auto at = [&](View1<const double> v) { return v(b1) + w * (v(b2) - v(b1)); };
  ALPHA0 = at(t.ALPHA0TABLE);
  SLOPES(1) = at(t.SLOPEABOVE);
  SLOPES(2) = at(t.SLOPEBELOW);
  LIMITS(1) = at(t.UPPERLIMIT);
  LIMITS(2) = at(t.LOWERLIMIT);
}

}  // namespace

void INITIALIZEDYNAMICSTALL(double RE, const ElementTables& t, double& ALPHA0,
                            View1<double> SLOPES, View1<double> LIMITS, I32 STALLTABLEMODE,
                            I32& ierr) {
  if (STALLTABLEMODE != 0) {
    from_tables(RE, t, ALPHA0, SLOPES, LIMITS, ierr);
    return;
  }
  // The lift coefficient at alpha; false (error 49 counted, ierr set) when the look-up fails.
  auto lift = [&](double alpha, double& cl) {
    I32 status = 0;
    double cd = 0.0, cm = 0.0;
    INTERPOLATECOEFFICIENTSVAWT(1, RE, alpha, t, cl, cd, cm, status);
    if (status == 0) return true;
    LOGERROR(vawt_error_log(), kDynamicStall);
    ierr = status;
    return false;
  };

  // Zero-lift angle: bisection on the sign of the lift, the bracket moved out while both ends
  // lie on one side.
  double l = -5.0, u = 5.0, cl_l = 0.0, cl_u = 0.0, cl_m = 0.0;
  if (!lift(l, cl_l) || !lift(u, cl_u)) return;
  double m = 0.5 * (l + u);
  while (u - l >= 0.001) {
    if (std::abs(u) > 20.0 || std::abs(l) > 20.0) {
      ALPHA0 = m;
      LOGERROR(vawt_error_log(), kZeroLiftAngle);
      ierr = -1;
      return;
    }
    if (cl_u < 0.0) {
      u += 4.0;
    } else if (cl_l > 0.0) {
      l -= 4.0;
    } else {
      if (!lift(m, cl_m)) return;
      // Zero lift counts as the lower side, so a flat stretch of zero lift resolves to its upper
      // end.
      if (cl_m > 0.0) {
        u = m;
        cl_u = cl_m;
      } else {
        l = m;
        cl_l = cl_m;
      }
    }
    m = 0.5 * (l + u);
  }
  ALPHA0 = m;
  const double a0 = ALPHA0;

  // Slopes: the steepest secant from the zero-lift angle out to 10 degrees on each side.
  SLOPES(1) = 1e-6;
  // Starting 2 degrees out keeps the divisor well away from zero. The exit test follows the
  // look-up, so the first angle past 10 still counts.
  for (double alpha = a0 + 2.0;; alpha += 0.5) {
    double cl = 0.0;
    if (!lift(alpha, cl)) return;
    SLOPES(1) = std::max(SLOPES(1), cl / (alpha - a0));
    if (alpha > 10.0) break;
  }
  SLOPES(2) = 1e-6;
  for (double alpha = a0 - 2.0;; alpha -= 0.5) {
    double cl = 0.0;
    if (!lift(alpha, cl)) return;
    // Lift and angle difference are both negative on a normal curve here, so the slope comes out
    // positive.
    SLOPES(2) = std::max(SLOPES(2), cl / (alpha - a0));
    if (alpha < -10.0) break;
  }

  // Upper deep-stall angle: alpha = a0 + 4 Cl(alpha) / slope.
  const double s1 = SLOPES(1), s2 = SLOPES(2);
  auto g = [&](double cl) { return a0 + 4.0 * cl / s1; };
  l = 10.0;
  u = 40.0;
  if (!lift(l, cl_l) || !lift(u, cl_u)) return;
  m = 0.5 * (l + u);
  bool flat = false;
  while (u - l >= 0.001) {
    if (u > 180.0 || l < -180.0) {
      LIMITS(1) = m;
      LOGERROR(vawt_error_log(), kDeepStallAngle);
      ierr = -1;
      return;
    }
    if (s1 <= 0.001) {
      LIMITS(1) = 0.0;
      flat = true;
      break;
    }
    if (g(cl_u) > u) {
      u += 4.0;
    } else if (l > g(cl_l)) {
      l -= 4.0;
    } else {
      if (!lift(m, cl_m)) return;
      // Lift under the separated line puts the crossing at a smaller angle. With a0 = 0, s1 = 0.1
      // and Cl = 2.25 - 0.05 alpha, m = 25 gives g = 40 and raises l; m = 32.5 gives g = 25 and
      // lowers u, closing in on 30.
      if (m > g(cl_m)) {
        u = m;
        cl_u = cl_m;
      } else {
        l = m;
        cl_l = cl_m;
      }
    }
    m = 0.5 * (l + u);
  }
  // A flat side keeps its 0 instead of the bracket's midpoint.
  if (!flat) LIMITS(1) = m;

  // Lower deep-stall angle: alpha = a0 + 4 Cl(alpha) / slope below.
  auto h = [&](double cl) { return a0 + 4.0 * cl / s2; };
  double a = -40.0, b = -10.0, cl_a = 0.0, cl_b = 0.0;
  if (!lift(a, cl_a) || !lift(b, cl_b)) return;
  m = 0.5 * (a + b);
  while (b - a >= 0.001) {
    if (a < -180.0 || b > 180.0) {
      LIMITS(2) = m;
      LOGERROR(vawt_error_log(), kDeepStallAngle);
      ierr = -1;
      return;
    }
    if (s2 <= 0.001) {
      LIMITS(2) = 0.0;
      return;
    }
    if (a > h(cl_a)) {
      a -= 4.0;
    } else if (h(cl_b) > b) {
      b += 4.0;
    } else {
      if (!lift(m, cl_m)) return;
      // Mirror image of the upper search: an h above m means the crossing lies nearer zero, so the
      // lower end moves up.
      if (h(cl_m) > m) {
        a = m;
        cl_a = cl_m;
      } else {
        b = m;
        cl_b = cl_m;
      }
    }
    m = 0.5 * (a + b);
  }
  LIMITS(2) = m;
}

}  // namespace orva::vawt_bem
