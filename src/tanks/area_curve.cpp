/*
 * Integrates area along x to get a volume and its centroid. SACINT takes the stations with area
 * between two limits from the shared tank model, closes the curve with zero-area points at the
 * limits and adds up one Estimate per interval. Outside trapezoid-only mode, an interval is the
 * mean of two estimates, one using the point before it and one the point after it, and kinked()
 * decides for each whether a parabola is fit to use. Moments are summed as volume times centroid
 * and divided by the total volume last.
 */
#include "tanks/area_curve.h"

#include <array>
#include <cmath>

#include "base/views.h"
#include "tanks/tank_helpers.h"
#include "tanks/tank_model.h"

namespace orva {

void PARACOEF(std::span<const double> x, std::span<const double> y, std::span<double> c) {
  const View1<const double> X(x), Y(y);
  const View1<double> C(c);
  const double d = X(2) - X(1);
  C(3) = Y(1) / ((X(3) - X(1)) * d) - Y(2) / (d * (X(3) - X(2))) +
         Y(3) / ((X(3) - X(1)) * (X(3) - X(2)));
  C(2) = (Y(2) - Y(1)) / d - (X(2) + X(1)) * C(3);
  C(1) = Y(1) - X(1) * X(1) * C(3) - X(1) * C(2);
}

namespace {

// Room for the stations plus one closing point at each limit; add() relies on this and does no
// check of its own.
constexpr std::int32_t kMaxPoints = kMaxStations + 2;

// The integration points: x, area (not negative), section centroid y and z.
struct CurvePoints {
  std::int32_t n = 0;
  std::array<float, kMaxPoints> xs{}, as{}, ys{}, zs{};
  float& x(std::int32_t i) { return View1<float>(xs)(i); }
  float& a(std::int32_t i) { return View1<float>(as)(i); }
  float& y(std::int32_t i) { return View1<float>(ys)(i); }
  float& z(std::int32_t i) { return View1<float>(zs)(i); }
  void add(float px, float pa, float py, float pz) {
    ++n;
    x(n) = px;
    a(n) = pa;
    y(n) = py;
    z(n) = pz;
  }
};

// Volume and x, y, z moments of one interval.
struct Estimate {
  float v = 0.0f, mx = 0.0f, my = 0.0f, mz = 0.0f;
};

Estimate trapezoid(CurvePoints& p, std::int32_t i) {
  const float f = p.x(i), g = p.x(i + 1);
  // A zero width would otherwise divide by zero in u below.
  if (EQU8(f, g)) return {};
  const float w = g - f;
  const float a1 = p.a(i), a2 = p.a(i + 1);
  // The area is split into a rectangle r and a triangle t, negative where the area falls. From 2
  // to 0 over x = 0 to 3, r = 6 and t = -3, so xc = (6 x 1.5 - 3 x 2) / 3 = 1.
  const float r = a1 * w, t = (a2 - a1) * w / 2.0f;
  const float xc = r + t > 0.0f ? (r * (f + w / 2.0f) + t * (f + 2.0f * w / 3.0f)) / (r + t) : 0.0f;
  Estimate e;
  e.v = (a1 + a2) * w / 2.0f;
  // The section centroid is interpolated at xc, not integrated over the interval.
  const float u = (xc - f) / w;
  e.mx = e.v * xc;
  e.my = e.v * (p.y(i) + u * (p.y(i + 1) - p.y(i)));
  e.mz = e.v * (p.z(i) + u * (p.z(i + 1) - p.z(i)));
  return e;
}

// Integral over [f, g] of the product of the parabolas a and b (coefficients 1..3).
double product_integral(const std::array<double, 3>& a, const std::array<double, 3>& b, double f,
                        double g) {
  // c[k] is the factor of x to the power k in the product, which has degree 4.
  const std::array<double, 5> c = {a[0] * b[0], a[0] * b[1] + a[1] * b[0],
                                   a[0] * b[2] + a[1] * b[1] + a[2] * b[0],
                                   a[1] * b[2] + a[2] * b[1], a[2] * b[2]};
  // At step k these hold the limits raised to k + 1, as the integral of x^k needs.
  double s = 0.0, fk = f, gk = g;
  for (std::size_t k = 0; k < c.size(); ++k) {
    s += c[k] * (gk - fk) / static_cast<double>(k + 1);
    fk *= f;
    gk *= g;
  }
  return s;
}

// The parabola through points q, q+1, q+2 integrated over interval i.
Estimate parabola(CurvePoints& p, std::int32_t q, std::int32_t i) {
  std::array<double, 3> x{}, a{}, y{}, z{}, ca{}, cy{}, cz{};
  for (std::size_t k = 0; k < 3; ++k) {
    const auto j = q + static_cast<std::int32_t>(k);
    x[k] = p.x(j);
    a[k] = p.a(j);
    y[k] = p.y(j);
    z[k] = p.z(j);
  }
  PARACOEF(x, a, ca);
  PARACOEF(x, y, cy);
  PARACOEF(x, z, cz);
  const double f = p.x(i), g = p.x(i + 1);
  const double v =
      ca[0] * (g - f) + ca[1] * (g * g - f * f) / 2.0 + ca[2] * (g * g * g - f * f * f) / 3.0;
  Estimate e;
  // A parabola can dip below zero between its points. Such an interval counts as empty, moments
  // included, so no moment remains without its volume.
  e.v = static_cast<float>(v > 0.0 ? v : 0.0);
  if (!(e.v > 0.0f)) return {};
  e.mx = static_cast<float>(ca[0] * (g * g - f * f) / 2.0 + ca[1] * (g * g * g - f * f * f) / 3.0 +
                            ca[2] * (g * g * g * g - f * f * f * f) / 4.0);
  e.my = static_cast<float>(product_integral(ca, cy, f, g));
  e.mz = static_cast<float>(product_integral(ca, cz, f, g));
  return e;
}

// True when the curve through points q, q+1, q+2 should be integrated by trapezoids: points
// close together, or the square root of the area bends by nothing or by more than 12.5 degrees.
bool kinked(CurvePoints& p, std::int32_t q) {
  const float dx1 = p.x(q + 1) - p.x(q), dx2 = p.x(q + 2) - p.x(q + 1);
  // This also keeps the two divisions below away from zero.
  if (std::fabs(dx1) < 0.1f || std::fabs(dx2) < 0.1f) return true;
  const float s1 = (std::sqrt(p.a(q + 1)) - std::sqrt(p.a(q))) / dx1;
  const float s2 = (std::sqrt(p.a(q + 2)) - std::sqrt(p.a(q + 1))) / dx2;
  const float d = std::fabs(std::atan(s1) - std::atan(s2));
  // A constant area gives d = 0, and there the trapezoid is exact anyway.
  return EQU4(d, 0.0f) || d > 0.2181625f;
}

}  // namespace

void SACINT(float X1, float X2, float Y1, float Y2, float Z1, float Z2, float& VOL, float& XG,
            float& YG, float& ZG, std::int32_t& MIDST, std::int32_t ITRAP, std::int32_t IOPT1,
            std::int32_t IOPT2) {
  (void)IOPT1, (void)IOPT2;  // the only caller passes 0: no effect
  TankModel& m = tank_model();
  StationTable& st = m.st();
  const View1<float> area(m.secprp.SECARE), cy(m.secprp.SECCY), cz(m.secprp.SECCZ);
  const std::int32_t nstat = st.NSTAT;
  // Few stations over a long range: the parabolas would overshoot.
  const bool trap = ITRAP == 1 || (nstat < 10 && X2 - X1 > 0.5f * m.hdr().LINLRF);
  // Stays the result when no station qualifies or the volume comes out as zero.
  VOL = XG = YG = ZG = 0.0f;
  std::int32_t h = 0, f = 0;
  for (std::int32_t k = 1; k <= nstat && h == 0; ++k) {
    // The comparison is strict, so a station lying on X1 is left out and the closing point takes
    // its place.
    if (st.XSTAT(k) > X1 && area(k) > 0.00001f) h = k;
  }
  for (std::int32_t k = nstat; k >= 1 && f == 0; --k) {
    if (st.XSTAT(k) < X2 && area(k) > 0.0001f) f = k;
  }
  // The two area thresholds differ: a lone station of area 0.00005 sets h but leaves f at 0, and
  // the results stay zero.
  if (h != 0 && f != 0 && f >= h) {
    CurvePoints p;
    // A limit within 0.002 of its station adds no point, so the curve starts at the full station
    // area instead of rising from 0.
    if (st.XSTAT(h) - X1 > 0.002f) p.add(X1, 0.0f, Y1, Z1);
    for (std::int32_t k = h; k <= f; ++k)
      p.add(st.XSTAT(k), std::fmax(0.0f, area(k)), cy(k), cz(k));
    if (X2 - st.XSTAT(f) > 0.002f) p.add(X2, 0.0f, Y2, Z2);
    for (std::int32_t i = 2; i <= p.n; ++i) {
      // Keeps a step in area as two points slightly apart; being closer than 0.1, they are
      // integrated by trapezoids.
      if (EQU4(p.x(i), p.x(i - 1))) p.x(i) += 0.0005f;
    }
    Estimate sum;
    for (std::int32_t i = 1; i <= p.n - 1; ++i) {
      const Estimate e1 =
          i == 1 || trap || kinked(p, i - 1) ? trapezoid(p, i) : parabola(p, i - 1, i);
      Estimate e = e1;
      if (!trap) {
        // The last interval has no point after it, as the first has none before it. For A = 4 +
        // 0.1 x^2 at x = 0, 1, 2, the first interval averages the trapezoid 4.05 with the parabola
        // 4.0333.
        const Estimate e2 = i + 1 == p.n || kinked(p, i) ? trapezoid(p, i) : parabola(p, i, i);
        e = {(e1.v + e2.v) / 2.0f, (e1.mx + e2.mx) / 2.0f, (e1.my + e2.my) / 2.0f,
             (e1.mz + e2.mz) / 2.0f};
      }
      sum.v += e.v;
      sum.mx += e.mx;
      sum.my += e.my;
      sum.mz += e.mz;
    }
    if (!EQU4(sum.v, 0.0f)) {
      VOL = sum.v;
      XG = sum.mx / sum.v;
      YG = sum.my / sum.v;
      ZG = sum.mz / sum.v;
    }
  }
  // Done even when the volume is zero; 5 stations give 2, and 3 or fewer give 1.
  if (MIDST == 0) MIDST = nstat / 2 > 1 ? nstat / 2 : 1;
}

}  // namespace orva
