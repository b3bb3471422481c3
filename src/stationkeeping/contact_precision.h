// What the fender and bumper models share between their two precisions: small vector
// arithmetic, an end's motion in the model's precision, the interpolation and rotation routines
// of each precision, and the damping law. Internal to those models.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <span>

#include "numerics/rotations.h"
#include "numerics/table_interpolation.h"
#include "signal/interpolation.h"
#include "stationkeeping/contact_end.h"

namespace orva::contact {

template <class R>
using V3 = std::array<R, 3>;

template <class R>
V3<R> three(std::span<const R> v) {
  return {v[0], v[1], v[2]};
}
template <class R>
V3<R> operator+(const V3<R>& a, const V3<R>& b) {
  return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}
template <class R>
V3<R> operator-(const V3<R>& a, const V3<R>& b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
template <class R>
V3<R> operator*(R s, const V3<R>& a) {
  return {s * a[0], s * a[1], s * a[2]};
}
template <class R>
R dot(const V3<R>& a, const V3<R>& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
template <class R>
V3<R> cross(const V3<R>& a, const V3<R>& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
template <class R>
R norm(const V3<R>& a) {
  return std::sqrt(dot(a, a));
}

// T v and T-transposed v for a 3 x 3 matrix stored column by column.
template <class R>
V3<R> turn(const std::array<R, 9>& t, const V3<R>& v) {
  V3<R> out{};
  for (std::size_t i = 0; i < 3; ++i) {
    R s = 0;
    for (std::size_t j = 0; j < 3; ++j) s += t[i + 3 * j] * v[j];
    out[i] = s;
  }
  return out;
}
template <class R>
V3<R> turn_back(const std::array<R, 9>& t, const V3<R>& v) {
  V3<R> out{};
  for (std::size_t i = 0; i < 3; ++i) {
    R s = 0;
    for (std::size_t j = 0; j < 3; ++j) s += t[j + 3 * i] * v[j];
    out[i] = s;
  }
  return out;
}

// An end's motion in the model's precision; an earth end stays at rest with the unit matrix.
template <class R>
struct Body {
  bool earth = true;
  V3<R> x{}, angles{}, velocity{}, spin{};  // spin: angular velocity, body axes
  std::array<R, 9> t{1, 0, 0, 0, 1, 0, 0, 0, 1};

  explicit Body(const ContactEnd& e) : earth(e.earth == 1) {
    if (earth) return;
    for (std::size_t i = 0; i < 3; ++i) {
      x[i] = static_cast<R>(e.state[i]);
      angles[i] = static_cast<R>(e.state[3 + i]);
      velocity[i] = static_cast<R>(e.state[6 + i]);
      spin[i] = static_cast<R>(e.velloc[3 + i]);
    }
    for (std::size_t i = 0; i < 9; ++i) t[i] = static_cast<R>(e.gamma[i]);
  }
  // A point or vector given in the body's axes (global axes for earth), in global axes.
  V3<R> point(const V3<R>& p) const { return earth ? p : x + turn(t, p); }
  V3<R> vector(const V3<R>& v) const { return earth ? v : turn(t, v); }
  // A global point or vector in the body's axes.
  V3<R> local_point(const V3<R>& g) const { return earth ? g : turn_back(t, g - x); }
  V3<R> local_vector(const V3<R>& g) const { return earth ? g : turn_back(t, g); }
  // Velocity of the body's material point at global position g (zero for earth).
  V3<R> velocity_at(const V3<R>& g) const {
    if (earth) return {};
    return velocity + cross(turn(t, spin), g - x);
  }
};

// The force and moment about the body's origin, in its axes, of a global force acting at the
// point ARM (body axes); nothing for earth.
template <class R>
void end_result(const Body<R>& b, const V3<R>& global_force, const V3<R>& arm,
                std::array<R, 6>& out) {
  if (b.earth) return;
  const V3<R> f = b.local_vector(global_force);
  const V3<R> m = cross(arm, f);
  for (std::size_t i = 0; i < 3; ++i) {
    out[i] = f[i];
    out[3 + i] = m[i];
  }
}

// The routines of each precision. Interpolation returns false on a failure the routine reported.
struct DoubleKind {
  using Real = double;
  static bool linear(double x, std::int32_t n, std::span<const double> xt,
                     std::span<const double> yt, double& y, std::int32_t& ichk, std::int32_t lpu) {
    std::array<float, 1> out{};
    const std::array<float, 1> at = {static_cast<float>(x)};
    std::int32_t status = 0;
    DP_LININT(yt, out, xt, at, n, 1, ichk, lpu, status);
    y = out[0];
    return status >= 0;
  }
  static bool parabolic(double x, std::int32_t n, std::span<const double> xt,
                        std::span<const double> yt, double& y, std::int32_t lpu) {
    std::int32_t status = 0;
    D_PARINT(x, n, xt, yt, y, lpu, status);
    return status >= 0;
  }
  static std::array<double, 9> rotation(const V3<double>& angles) {
    std::array<double, 9> t{};
    D_TRAMAT(angles, t);
    return t;
  }
};
struct SingleKind {
  using Real = float;
  static bool linear(float x, std::int32_t n, std::span<const float> xt, std::span<const float> yt,
                     float& y, std::int32_t& ichk, std::int32_t lpu) {
    std::array<float, 1> out{};
    const std::array<float, 1> at = {x};
    std::int32_t status = 0;
    LININT(yt, out, xt, at, n, 1, ichk, lpu, status);
    y = out[0];
    return status >= 0;
  }
  static bool parabolic(float x, std::int32_t n, std::span<const float> xt,
                        std::span<const float> yt, float& y, std::int32_t lpu) {
    std::int32_t status = 0;
    PARINT(x, n, xt, yt, y, lpu, status);
    return status >= 0;
  }
  static std::array<float, 9> rotation(const V3<float>& angles) {
    std::array<float, 9> t{};
    TRAMAT(angles, t);
    return t;
  }
};

// Force and damping coefficient of the characteristic at distance x by the interpolation
// method (force linear for 1 and 2, damping linear for 1 and 3). The check flag is cleared
// before the force and kept for the damping. Returns 0, or the failed stage's label.
template <class K, class R = typename K::Real>
std::int32_t characteristic(std::int32_t method, R x, std::int32_t n, std::span<const R> d,
                            std::span<const R> f, std::span<const R> c, R& force, R& damping,
                            std::int32_t lpu) {
  std::int32_t ichk = 0;
  if (method == 1 || method == 2) {
    if (!K::linear(x, n, d, f, force, ichk, lpu)) return 112;
  } else if (!K::parabolic(x, n, d, f, force, lpu)) {
    return 114;
  }
  if (method == 1 || method == 3) {
    if (!K::linear(x, n, d, c, damping, ichk, lpu)) return 122;
  } else if (!K::parabolic(x, n, d, c, damping, lpu)) {
    return 124;
  }
  return 0;
}

// The damping force at normal speed vn (positive while the ends part): -c |vn|^e sign(vn), made
// linear below vlim when e < 1 so that it is continuous there.
template <class R>
R damping_force(R c, R e, R vlim, R vn) {
  if (vn == 0) return 0;
  R cc = c, ee = e;
  if (e < 1 && std::abs(vn) < vlim) {
    cc = c * std::pow(vlim, e) / vlim;
    ee = 1;
  }
  const R d = cc * std::pow(std::abs(vn), ee);
  return vn > 0 ? -d : d;
}

}  // namespace orva::contact
