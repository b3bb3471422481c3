#include "geometry/panel_integration.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/constants.h"
#include "base/views.h"
#include "geometry/list_output.h"
#include "numerics/rotations.h"

namespace orva {
namespace {

// The angle term of the snapping tolerance may not exceed this many times tol * maxEdge: a
// sliver triangle (an angle near pi) would otherwise make the tolerance larger than the mesh
// and snap every corner to the water plane.
constexpr double kSnapCapFactor = 10.0;

Vec3 sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

// a x b, as CROSS_V3DIM, kept here so the per-triangle code can inline it.
inline Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// M^T (v - s): the corner placed in global axes.
Vec3 place(const double* v, const Vec3& s, const Mat3& M) {
  const double d1 = v[0] - s[0];
  const double d2 = v[1] - s[1];
  const double d3 = v[2] - s[2];
  Vec3 w;
  const View1 out(w);
  for (int c = 1; c <= 3; ++c) out(c) = m3(M, 1, c) * d1 + m3(M, 2, c) * d2 + m3(M, 3, c) * d3;
  return w;
}

// M^T n: a normal turned into global axes.
Vec3 turn(const double* n, const Mat3& M) {
  Vec3 w;
  const View1 out(w);
  for (int c = 1; c <= 3; ++c) out(c) = m3(M, 1, c) * n[0] + m3(M, 2, c) * n[1] + m3(M, 3, c) * n[2];
  return w;
}

// Sums over the corners of a flat triangle: with F = f1 + f2 + f3 and so on,
// pair(f, g) = sum over m, p of (1 + [m = p]) f_m g_p (12 / A times the integral of f g), and
// triple(f, g, h) = sum over m, p, q of c(m, p, q) f_m g_p h_q (60 / A times the integral of
// f g h), c = 6, 2, 1 for three, two, no equal indexes.
double pair(const Vec3& f, const Vec3& g) {
  return (f[0] + f[1] + f[2]) * (g[0] + g[1] + g[2]) + (f[0] * g[0] + f[1] * g[1] + f[2] * g[2]);
}

double triple(const Vec3& f, const Vec3& g, const Vec3& h) {
  const double F = f[0] + f[1] + f[2];
  const double G = g[0] + g[1] + g[2];
  const double H = h[0] + h[1] + h[2];
  const double fg = f[0] * g[0] + f[1] * g[1] + f[2] * g[2];
  const double gh = g[0] * h[0] + g[1] * h[1] + g[2] * h[2];
  const double fh = f[0] * h[0] + f[1] * h[1] + f[2] * h[2];
  const double fgh = f[0] * g[0] * h[0] + f[1] * g[1] * h[1] + f[2] * g[2] * h[2];
  return F * G * H + fg * H + gh * F + fh * G + 2.0 * fgh;
}

// Vectors and 3 x 3 matrices alike.
template <std::size_t N>
void add(std::array<double, N>& to, const std::array<double, N>& v) {
  for (std::size_t i = 0; i < N; ++i) to[i] += v[i];
}

// Accumulates the integrals of one call.
struct Sums {
  const INTEGRATION_CONTROL& request;
  Vec3& pressureForce;
  Vec3& pressureMoment;
  std::array<double, 2>& waterplaneArea;
  std::array<double, 2>& waterplaneFirstMoments;
  std::array<double, 3>& waterplaneSecondMoments;
  Vec3& volume;
  Vec3& volumeFirstMoments;
  Mat3& volumeSecondMoments;

  void pressure(const Triangle3& t) {
    Vec3 f;
    Vec3 m;
    DIRECTPRESSUREINTEGRATION(t, f, m);
    add(pressureForce, f);
    add(pressureMoment, m);
  }
  void moments(const Triangle3& t) {
    Vec3 v;
    Vec3 first;
    Mat3 second;
    VOLUMEMOMENTS(t, v, first, second, request.volumeMoments);
    add(volume, v);
    add(volumeFirstMoments, first);
    add(volumeSecondMoments, second);
  }
  // The waterline segment from a to b (x and y of the points).
  void segment(const Vec3& a, const Vec3& b) {
    std::array<double, 2> area;
    std::array<double, 2> first;
    std::array<double, 3> second;
    AREAMOMENTS({a[0], b[0]}, {a[1], b[1]}, area, first, second, request.areaMoments);
    add(waterplaneArea, area);
    add(waterplaneFirstMoments, first);
    add(waterplaneSecondMoments, second);
  }
};

}  // namespace

double snapping_tolerance(double maxEdge, double minEdge, double minAngle, double tol) {
  const double floor = tol * maxEdge;
  double angle_term = 0.5 * tol * minEdge * std::tan((kPiSingle - minAngle) / 2.0);
  if (!(angle_term >= 0.0)) angle_term = 0.0;  // negative past pi/2, or not a number
  angle_term = std::min(angle_term, kSnapCapFactor * floor);
  return std::max(angle_term, floor);
}

void HYDROSTATICPROPERTIES(std::span<const double> corners, std::span<const double> normals,
                           std::int32_t n, const Vec3& s, const Mat3& M, double maxEdge,
                           double minEdge, double minAngle, double tol, Vec3& pressureForce,
                           Vec3& pressureMoment, std::array<double, 2>& waterplaneArea,
                           std::array<double, 2>& waterplaneFirstMoments,
                           std::array<double, 3>& waterplaneSecondMoments, Vec3& volume,
                           Vec3& volumeFirstMoments, Mat3& volumeSecondMoments,
                           const INTEGRATION_CONTROL& request) {
  pressureForce = {};
  pressureMoment = {};
  waterplaneArea = {};
  waterplaneFirstMoments = {};
  waterplaneSecondMoments = {};
  volume = {};
  volumeFirstMoments = {};
  volumeSecondMoments = {};
  const std::size_t count = n > 0 ? static_cast<std::size_t>(n) : 0;
  if (corners.size() / 9 < count || normals.size() / 3 < count) {
    write_stdout_error(
        "Error in HYDROSTATICPROPERTIES (panel_integration_mod) : the corner and normal arrays "
        "are shorter than the triangle count");
    return;
  }
  Sums sums{request,        pressureForce,          pressureMoment,
            waterplaneArea, waterplaneFirstMoments, waterplaneSecondMoments,
            volume,         volumeFirstMoments,     volumeSecondMoments};
  auto corner_of = [&](std::size_t triangle, std::size_t m) {
    return place(corners.data() + 9 * triangle + 3 * m, s, M);
  };
  // Is any corner dry, is any wet? A body at the water answers from a few corners spread over
  // the mesh; only a body wholly in or out of the water needs them all.
  bool any_dry = false;
  bool any_wet = false;
  auto look_at = [&](std::size_t j) {
    if (place(corners.data() + 3 * j, s, M)[2] > 0.0) {
      any_dry = true;
    } else {
      any_wet = true;
    }
  };
  const std::size_t ncorners = 3 * count;
  constexpr std::size_t kSamples = 64;
  for (std::size_t k = 0; k < kSamples && ncorners > 0; ++k) look_at(k * ncorners / kSamples);
  for (std::size_t j = 0; j < ncorners && !(any_dry && any_wet); ++j) look_at(j);
  const bool use_pressure = request.pressureMethod == 1;
  const std::int32_t flag_sum = request.areaMoments[0] + request.areaMoments[1] +
                                request.areaMoments[2] + request.volumeMoments[0] +
                                request.volumeMoments[1] + request.volumeMoments[2];
  const bool any_flag = flag_sum > 0;

  if (!any_dry) {
    // Wholly submerged: every triangle whole, nothing snapped, no water plane.
    for (std::size_t i = 0; i < count; ++i) {
      const Triangle3 t = {corner_of(i, 0), corner_of(i, 1), corner_of(i, 2)};
      if (use_pressure) {
        sums.pressure(t);
      } else if (any_flag) {
        sums.moments(t);
      }
    }
    return;
  }
  if (!any_wet) return;

  const double eps = snapping_tolerance(maxEdge, minEdge, minAngle, tol);
  for (std::size_t i = 0; i < count; ++i) {
    const Triangle3 original = {corner_of(i, 0), corner_of(i, 1), corner_of(i, 2)};
    // Away from the water plane a triangle is either wholly wet or wholly dry; clipping would
    // give the same.
    const double z1 = original[0][2];
    const double z2 = original[1][2];
    const double z3 = original[2][2];
    if (z1 <= -eps && z2 <= -eps && z3 <= -eps && z1 < 0.0 && z2 < 0.0 && z3 < 0.0) {
      if (use_pressure) {
        sums.pressure(original);
      } else if (any_flag) {
        sums.moments(original);
      }
      continue;
    }
    if (z1 >= eps && z2 >= eps && z3 >= eps && z1 > 0.0 && z2 > 0.0 && z3 > 0.0) continue;
    Triangle3 t = original;
    bool snapped = false;
    for (Vec3& p : t) {
      if (std::fabs(p[2]) < eps) {
        p[2] = 0.0;
        snapped = true;
      }
    }
    if (snapped) {
      // Keep the orientation the triangle had: the stored normal says which it is, or, when the
      // file gave none, the winding of the corners before snapping.
      Vec3 reference = turn(normals.data() + 3 * i, M);
      if (reference[0] == 0.0 && reference[1] == 0.0 && reference[2] == 0.0) {
        reference = cross(sub(original[1], original[0]), sub(original[2], original[0]));
      }
      const double d = dot(cross(sub(t[1], t[0]), sub(t[2], t[0])), reference);
      if (d < 0.0) {
        std::swap(t[1], t[2]);
      } else if (!(d > 0.0)) {
        continue;  // degenerate after snapping
      }
    }
    Polygon4 q;
    std::int32_t k = 0;
    bool waterline = false;
    WETTEDFACET(t, q, k, waterline);
    switch (k) {
      case 2:
        if (any_flag) sums.segment(q[1], q[0]);
        break;
      case 3:
        if (use_pressure) {
          sums.pressure({q[0], q[1], q[2]});
        } else if (any_flag) {
          sums.moments({q[0], q[1], q[2]});
          if (waterline) sums.segment(q[2], q[1]);
        }
        break;
      case 4:
        if (use_pressure) {
          sums.pressure({q[0], q[2], q[3]});
          sums.pressure({q[0], q[1], q[2]});
        } else if (any_flag) {
          sums.moments({q[0], q[2], q[3]});
          sums.moments({q[0], q[1], q[2]});
          sums.segment(q[3], q[2]);
        }
        break;
      default:
        break;
    }
  }
}

void FINDIN1DARRAY(const std::array<std::int32_t, 3>& flags, std::array<std::int32_t, 2>& indices) {
  std::int32_t found[2] = {0, 0};
  int nfound = 0;
  for (std::int32_t m = 1; m <= 3 && nfound < 2; ++m) {
    if (View1(flags)(m) == 1) found[nfound++] = m;
  }
  if (nfound == 0) return;
  if (found[0] == 1 && found[1] == 3) {
    indices = {3, 1};
  } else {
    indices = {found[0], found[1]};
  }
}

void WETTEDFACET(const Triangle3& triangle, Polygon4& polygon, std::int32_t& k, bool& waterline) {
  polygon = {};
  k = 0;
  waterline = false;
  std::array<std::int32_t, 3> above{};
  std::array<std::int32_t, 3> on{};
  std::array<std::int32_t, 3> below{};
  for (std::size_t m = 0; m < 3; ++m) {
    const double z = triangle[m][2];
    above[m] = z > 0.0 ? 1 : 0;
    on[m] = z == 0.0 ? 1 : 0;
    below[m] = z < 0.0 ? 1 : 0;
  }
  const int a = above[0] + above[1] + above[2];
  const int o = on[0] + on[1] + on[2];
  const int b = below[0] + below[1] + below[2];
  const View1 P(triangle);
  // Where the edge from corner p (below) to corner q (above) crosses the plane.
  auto X = [&](std::int32_t p, std::int32_t q) {
    const Vec3& lo = P(p);
    const Vec3& hi = P(q);
    const double r = lo[2] / (lo[2] - hi[2]);
    return Vec3{lo[0] - r * (lo[0] - hi[0]), lo[1] - r * (lo[1] - hi[1]), 0.0};
  };
  auto only = [](const std::array<std::int32_t, 3>& flags) {
    std::array<std::int32_t, 2> ix = {0, 0};
    FINDIN1DARRAY(flags, ix);
    return ix[0];
  };
  auto next = [](std::int32_t m) { return m % 3 + 1; };

  // A corner that is neither above, on nor below the plane (not a number) leaves the triangle
  // without a wetted part, instead of a polygon built from a corner that is not there.
  if (a + o + b != 3 || a == 3 || o == 3) return;
  if (o + b == 3) {
    k = 3;
    polygon = {triangle[0], triangle[1], triangle[2], Vec3{}};
    return;
  }
  waterline = true;
  if (o + a == 3) {
    if (o == 2) {
      std::array<std::int32_t, 2> ix = {0, 0};
      FINDIN1DARRAY(on, ix);
      k = 2;
      polygon = {P(ix[1]), P(ix[0]), Vec3{}, Vec3{}};
    }
    return;
  }
  if (a == 1 && o == 1 && b == 1) {
    const std::int32_t ib = only(below);
    const std::int32_t ion = only(on);
    const std::int32_t ia = only(above);
    k = 3;
    if (next(ib) == ion) {
      polygon = {P(ib), P(ion), X(ib, ia), Vec3{}};
    } else {
      polygon = {P(ib), X(ib, ia), P(ion), Vec3{}};
    }
    return;
  }
  if (a == 2 && b == 1) {
    const std::int32_t ib = only(below);
    std::array<std::int32_t, 2> ix = {0, 0};
    FINDIN1DARRAY(above, ix);
    k = 3;
    polygon = {P(ib), X(ib, ix[0]), X(ib, ix[1]), Vec3{}};
    return;
  }
  // a == 1, b == 2
  const std::int32_t ia = only(above);
  std::array<std::int32_t, 2> ix = {0, 0};
  FINDIN1DARRAY(below, ix);
  k = 4;
  polygon = {P(ix[0]), P(ix[1]), X(ix[1], ia), X(ix[0], ia)};
}

void VOLUMEMOMENTS(const Triangle3& triangle, Vec3& volume, Vec3& firstMoments, Mat3& secondMoments,
                   const std::array<std::int32_t, 3>& flags) {
  volume = {};
  firstMoments = {};
  secondMoments = {};
  const Vec3& p1 = triangle[0];
  const Vec3& p2 = triangle[1];
  const Vec3& p3 = triangle[2];
  const Vec3 N = cross(sub(p2, p1), sub(p3, p1));
  const Vec3 x = {p1[0], p2[0], p3[0]};
  const Vec3 y = {p1[1], p2[1], p3[1]};
  const Vec3 z = {p1[2], p2[2], p3[2]};
  if (flags[0] == 1) {
    volume = {N[0] * (x[0] + x[1] + x[2]) / 6.0, N[1] * (y[0] + y[1] + y[2]) / 6.0,
              N[2] * (z[0] + z[1] + z[2]) / 6.0};
  }
  if (flags[1] == 1) {
    auto q = [](const Vec3& f) {
      return f[0] * f[0] + f[1] * f[1] + f[2] * f[2] + f[0] * f[1] + f[0] * f[2] + f[1] * f[2];
    };
    firstMoments = {N[0] * q(x) / 24.0, N[1] * q(y) / 24.0, N[2] * q(z) / 24.0};
  }
  if (flags[2] == 1) {
    auto h3 = [](const Vec3& f) {
      return f[0] * f[0] * f[0] + f[1] * f[1] * f[1] + f[2] * f[2] * f[2] + f[0] * f[0] * f[1] +
             f[0] * f[0] * f[2] + f[1] * f[1] * f[0] + f[1] * f[1] * f[2] + f[2] * f[2] * f[0] +
             f[2] * f[2] * f[1] + f[0] * f[1] * f[2];
    };
    m3(secondMoments, 1, 1) = N[0] * h3(x) / 60.0;
    m3(secondMoments, 2, 2) = N[1] * h3(y) / 60.0;
    m3(secondMoments, 3, 3) = N[2] * h3(z) / 60.0;
    // Integral of f g h n_i over the triangle, halved: N_i triple(f, g, h) / 240.
    m3(secondMoments, 1, 2) = N[0] * triple(x, x, y) / 240.0;
    m3(secondMoments, 2, 1) = N[1] * triple(x, y, y) / 240.0;
    m3(secondMoments, 1, 3) = N[0] * triple(x, x, z) / 240.0;
    m3(secondMoments, 3, 1) = N[2] * triple(x, z, z) / 240.0;
    m3(secondMoments, 2, 3) = N[1] * triple(y, y, z) / 240.0;
    m3(secondMoments, 3, 2) = N[2] * triple(y, z, z) / 240.0;
  }
}

void DIRECTPRESSUREINTEGRATION(const Triangle3& triangle, Vec3& force, Vec3& moment) {
  const Vec3& p1 = triangle[0];
  const Vec3& p2 = triangle[1];
  const Vec3& p3 = triangle[2];
  const Vec3 N = cross(sub(p2, p1), sub(p3, p1));
  const Vec3 x = {p1[0], p2[0], p3[0]};
  const Vec3 y = {p1[1], p2[1], p3[1]};
  const Vec3 z = {p1[2], p2[2], p3[2]};
  const double zsum = z[0] + z[1] + z[2];
  force = {N[0] * zsum / 6.0, N[1] * zsum / 6.0, N[2] * zsum / 6.0};
  // Integral of f g n_i over the triangle: N_i pair(f, g) / 24.
  const double zy = pair(z, y);
  const double zz = pair(z, z);
  const double zx = pair(z, x);
  moment = {(N[2] * zy - N[1] * zz) / 24.0, (N[0] * zz - N[2] * zx) / 24.0,
            (N[1] * zx - N[0] * zy) / 24.0};
}

void AREAMOMENTS(const std::array<double, 2>& xs, const std::array<double, 2>& ys,
                 std::array<double, 2>& area, std::array<double, 2>& firstMoments,
                 std::array<double, 3>& secondMoments, const std::array<std::int32_t, 3>& flags) {
  area = {};
  firstMoments = {};
  secondMoments = {};
  const double xA = xs[0];
  const double xB = xs[1];
  const double yA = ys[0];
  const double yB = ys[1];
  if (flags[0] == 1) {
    area = {(xA - xB) * (yA + yB) / 2.0, (xA + xB) * (yB - yA) / 2.0};
  }
  if (flags[1] == 1) {
    const double g = xA * yB - xB * yA;
    firstMoments = {(xA + xB) * g / 6.0, (yA + yB) * g / 6.0};
  }
  if (flags[2] == 1) {
    secondMoments = {
        (xA - xB) * (yA + yB) * (yA * yA + yB * yB) / 12.0,
        (xA + xB) * (yB - yA) * (xA * xA + xB * xB) / 12.0,
        (2.0 * xA * xB * (yB * yB - yA * yA) + xA * xA * (3.0 * yA * yA + 2.0 * yA * yB + yB * yB) -
         xB * xB * (yA * yA + 2.0 * yA * yB + 3.0 * yB * yB)) /
            24.0};
  }
}

void TRAMATD(const Vec3& angles, Mat3& T) { D_TRAMAT(angles, T); }

std::int32_t DBLE_LOCATF(std::span<const double> X, std::int32_t n, double v) {
  n = static_cast<std::int32_t>(std::min<std::int64_t>(n, static_cast<std::int64_t>(X.size())));
  if (n < 1) return 0;
  const View1 at(X);
  const bool ascending = at(n) > at(1);
  std::int32_t lo = 0;
  std::int32_t hi = n + 1;
  while (hi - lo > 1) {
    const std::int32_t mid = (lo + hi) / 2;
    if (ascending ? at(mid) > v : v > at(mid)) {
      hi = mid;
    } else {
      lo = mid;
    }
  }
  return lo;
}

}  // namespace orva
