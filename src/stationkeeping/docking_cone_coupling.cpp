/*
 * Turns the position of a pin relative to a cone into a wall force and shares it between the two
 * bodies. The lower-numbered body's call resolves the gap into axial and radial parts, advances
 * the contact state, interpolates force and damping, adds friction and keeps the opposite force in
 * the coupling's real record. The higher-numbered body's call only reads that record, so it must
 * come after the other call or it returns an earlier force. In a dynamic run the contact state
 * carries over between evaluations, so the force depends on the pin's path as well as its
 * position.
 */
#include "stationkeeping/docking_cone_coupling.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <string_view>

#include "base/errmes.h"
#include "extlink/hla_objects.h"
#include "numerics/vector_helpers.h"
#include "runadmin/sysdb_couplings.h"
#include "runadmin/sysdb_positioning.h"
#include "signal/interpolation.h"
#include "stationkeeping/coupling_ends.h"

namespace orva {

namespace {

using I32 = std::int32_t;
using Three = std::array<double, 3>;
namespace kc = sysdb::kcpl;
namespace rc = sysdb::rcpl::words;
namespace rw = sysdb::rcpl::words::cone;

constexpr std::string_view kName = "FOCPL8";
constexpr double kTiny = 1e-8;
constexpr I32 kBreaks = CouplingStart::kBreaks;
constexpr I32 kActivates = CouplingStart::kActivates;
constexpr I32 kMissed = -1, kFree = 0, kEngaged = 1;
// The kept force: its magnitude, then three words on the higher-numbered body (global axes).
constexpr auto kKeptMagnitude = rw::kKeptMagnitude;
constexpr auto kKeptForce = rw::kKeptForce;

double dot(const Three& a, const Three& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double norm(const Three& a) { return std::sqrt(dot(a, a)); }

using End = CouplingEnd;

// The station's force and damping at radial distance x.
bool characteristic(View1<const double> r, const sysdb::cone::Layout& t, I32 station, double x,
                    double& force, double& damping, I32 lpu) {
  const I32 n = static_cast<I32>(t.n);
  const std::span<const double> radial = r.part(static_cast<I32>(t.radial(station, 1)), n).all();
  std::array<float, 1> out{};
  const std::array<float, 1> at = {static_cast<float>(x)};
  I32 ichk = 1, status = 0;
  DP_LININT(r.part(static_cast<I32>(t.force(station, 1)), n).all(), out, radial, at, n, 1, ichk,
            lpu, status);
  force = out[0];
  DP_LININT(r.part(static_cast<I32>(t.damping(station, 1)), n).all(), out, radial, at, n, 1,
            ichk, lpu, status);
  damping = out[0];
  return status >= 0;
}

// The wall radius of a station: the distance just before the first point (from point 2) that
// pushes, or the last distance when none does.
double wall_radius(View1<const double> r, const sysdb::cone::Layout& t, I32 station) {
  // With distances 0, 1, 2 and forces 0, 0, 100, point 3 is the first that pushes, so the radius
  // is 1.
  const I32 n = static_cast<I32>(t.n);
  for (I32 j = 2; j <= n; ++j) {
    if (r(static_cast<I32>(t.force(station, j))) > 0.0) {
      return r(static_cast<I32>(t.radial(station, j - 1)));
    }
  }
  return r(static_cast<I32>(t.radial(station, n)));
}

}  // namespace

void FOCPL8(const CouplingModel& m, I32& ierr) {
  const CouplingStart opening(m, kName, ierr);
  const auto fail = [&](I32 label) { opening.fail(label); };
  const View1<double> res = opening.res;
  const auto k = opening.k;
  const View1<double> r = opening.r.words();  // its computed table words
  const auto named = opening.r;
  if (!opening.of_kind(kc::kDockCone, 90)) return;
  std::array<End, 2> ends;  // the pin on body 1, the cone end on body 2
  coupling_ends(m, rw::kEnd1, rw::kEnd2, false, ends);
  if (ends[0].body == ends[1].body) return fail(110);

  const I32 mode = opening.mode();
  if (opening.broken() || opening.before_activation()) return;

  End& pin = ends[0];
  End& cone = ends[1];
  const bool pin_low = pin.body < cone.body;
  End& lo = pin_low ? pin : cone;
  End& hi = pin_low ? cone : pin;
  const View1<const double> gam(m.gamma), vl(m.velloc);
  const auto matrix = [&](I32 b) { return sysdb::record(gam, b, 9).all(); };
  for (End& end : ends) place_end(m, end);
  const View1<const double> v1 = sysdb::record(vl, pin.body, 6);
  Three w1 = {v1(4), v1(5), v1(6)};  // body 1's angular velocity, global axes
  TV3(w1, matrix(pin.body));
  Three gap{};  // cone end to pin, global axes
  for (std::size_t i = 0; i < 3; ++i) gap[i] = pin.pos[i] - cone.pos[i];

  // The arm of a result on body 2 moves to the pin while the pin is engaged.
  const auto moment_arm = [&](const End& end) {
    // The wall pushes where the pin is. With the cone end at its body origin and the pin at (1.5,
    // 0, 1), a force of (50, 0, 0) gives a moment of 50 about y.
    Three arm = end.local;
    if (&end == &cone && k(kc::cone::kCleared) == kEngaged) {
      Three shift = gap;
      TTV3(shift, matrix(cone.body));
      for (std::size_t i = 0; i < 3; ++i) arm[i] += shift[i];
    }
    return arm;
  };
  const auto finish = [&](const End& end, Three f) {
    for (I32 i = 0; i < 3; ++i) res(2 + i) = f[static_cast<std::size_t>(i)];
    TTV3(f, matrix(end.body));
    const Three mom = cross(moment_arm(end), f);
    for (I32 i = 0; i < 3; ++i) {
      res(5 + i) = f[static_cast<std::size_t>(i)];
      res(8 + i) = mom[static_cast<std::size_t>(i)];
    }
  };

  assert(m.ibody == lo.body || m.ibody == hi.body);
  if (m.ibody == hi.body) {
    res(1) = named(kKeptMagnitude);
    return finish(hi, {named.at(kKeptForce, 0), named.at(kKeptForce, 1), named.at(kKeptForce, 2)});
  }

  // Axial and radial position of the pin in the cone.
  const I32 n = k(kc::kPoints);
  const I32 na = k(kc::cone::kStations);
  const sysdb::cone::Layout t{n, na, sysdb::cone::kCouplingBase};
  Three axis = {r(static_cast<I32>(t.direction())), r(static_cast<I32>(t.direction()) + 1),
                r(static_cast<I32>(t.direction()) + 2)};
  TV3(axis, matrix(cone.body));
  // z is positive inside the cone. The radial part below is at right angles to the axis only if
  // the stored direction has unit length.
  const double z = dot(gap, axis);
  Three radial{};
  for (std::size_t i = 0; i < 3; ++i) radial[i] = gap[i] - z * axis[i];
  const double rho2 = dot(radial, radial);
  const double rho = rho2 > 0.0 ? std::sqrt(rho2) : 0.0;

  I32 state = k(kc::cone::kCleared);
  bool contact = false;
  // The entry radius is tested only when a free pin reaches z above 0; an engaged pin may later
  // move beyond it and stay engaged. A missed pin stays missed, even back within the radius, until
  // z drops below 0.
  switch (state) {
    case kMissed:
      if (z < 0.0) state = kFree;
      break;
    case kFree:
      if (z <= 0.0) break;
      if (rho > r(static_cast<I32>(t.radmax()))) {
        state = kMissed;
        break;
      }
      state = kEngaged;
      contact = true;
      break;
    case kEngaged:
      if (z < 0.0) {
        state = kFree;
      } else {
        contact = true;
      }
      break;
    default:
      if (z < 0.0) state = kFree;
      break;
  }

  Three f{};
  if (contact) {
    // Station below the pin; ahead of the first station the first one's characteristic holds.
    const View1<const double> stations = r.part(static_cast<I32>(t.station(1)), na);
    const I32 i = na < 2 ? 1 : std::max(1, DP_LOCATF(stations.all(), na, z));
    const bool single = na < 2 || i == na || z < stations(1);
    // The wall from station i to i + 1 takes the slope stored with station i + 1.
    const double slope = i < na ? r(static_cast<I32>(t.slope(i + 1))) : 0.0;
    double fn = 0.0, c = 0.0;
    if (single) {
      if (!characteristic(r, t, i, rho, fn, c, m.lpu)) return fail(110);
    } else if (stations(i + 1) != stations(i)) {
      const double w = (z - stations(i)) / (stations(i + 1) - stations(i));
      const double ri = wall_radius(r, t, i), rj = wall_radius(r, t, i + 1);
      // Both tables are read at the same penetration, so walls of different radius blend without a
      // false push. With radii 1 and 0.5 and w = 0.5 the wall is at 0.75; a pin at 1.25 penetrates
      // 0.5, and the tables are read at 1.5 and 1.0.
      const double penetration = rho - (ri + w * (rj - ri));
      double fi = 0.0, ci = 0.0, fj = 0.0, cj = 0.0;
      if (!characteristic(r, t, i, ri + penetration, fi, ci, m.lpu) ||
          !characteristic(r, t, i + 1, rj + penetration, fj, cj, m.lpu)) {
        return fail(110);
      }
      fn = fi + w * (fj - fi);
      c = ci + w * (cj - ci);
    }

    // On the axis the push has no direction, so rho = 0 gives no force; past this test f is
    // non-zero and can be divided by its length.
    if (fn > 0.0 && rho > 0.0) {
      Three v{};
      const Three drag = cross(w1, gap);
      for (std::size_t j = 0; j < 3; ++j) v[j] = pin.vel[j] - cone.vel[j] - drag[j];
      // f is the force on the calling body: the wall pushes the pin inwards (-1) and the pin
      // pushes the cone outwards (+1). A slope of -0.25 with fn = 50 puts -12.5 along the axis on
      // the pin.
      const double sign = m.ibody == pin.body ? -1.0 : 1.0;
      const double axial = -slope * fn;
      for (std::size_t j = 0; j < 3; ++j) f[j] = sign * (fn * radial[j] / rho + axial * axis[j]);
      double mag = norm(f);
      Three u{};
      for (std::size_t j = 0; j < 3; ++j) u[j] = f[j] / mag;
      const double vn = dot(v, u);
      Three vt{};
      for (std::size_t j = 0; j < 3; ++j) vt[j] = v[j] - vn * u[j];
      if (c > 0.0) {
        double p = named(rw::kDampingExponent);
        const double vemic = named(rw::kVelocityLimit);
        double cc = c;
        // An exponent below 1 makes damping rise infinitely steeply from zero speed, so below
        // vemic a straight line through the force at vemic replaces it. With c = 10, p = 0.5 and
        // vemic = 0.04, cc is 50 and both forms give 2 at 0.04.
        if (std::fabs(vn) < vemic && p < 1.0) {
          cc = c * std::pow(vemic, p) / vemic;
          p = 1.0;
        }
        const double d = cc * std::pow(std::max(std::fabs(vn), kTiny), p);
        // u points along the wall push, so for the pin a negative vn means moving into the wall;
        // the two signs then combine to strengthen the push, while moving away weakens it.
        const double sn = vn < 0.0 ? -1.0 : 1.0;
        for (std::size_t j = 0; j < 3; ++j) f[j] += sn * sign * d * u[j];
        mag = norm(f);
      }
      const double vtm = norm(vt);
      if (vtm > kTiny && mag > 0.0) {
        const double mu = r(static_cast<I32>(t.friction()));
        for (std::size_t j = 0; j < 3; ++j) f[j] += sign * mu * mag * vt[j] / vtm;
      }
    }
  }
  const double magnitude = norm(f);
  // Stored before finish runs, because moment_arm reads it. The static program keeps free, so each
  // of its evaluations applies the entry test afresh.
  k(kc::cone::kCleared) = m.module == 2 ? kFree : state;

  const auto carry_nothing = [&] {
    std::fill(res.begin(), res.end(), 0.0);
    for (I32 i = 0; i < 4; ++i) named.at(kKeptMagnitude, i) = 0.0;
  };
  if (mode == kBreaks && m.time >= named(rc::kFailureTime) && magnitude > named(rc::kBreakingStrength)) {
    k(kc::kActiveAtStart) = 0;
    return carry_nothing();
  }
  // The strength is an upper limit for activation here: with 40, a contact of 50 keeps the
  // coupling off and one of 20 turns it on.
  if (mode == kActivates && k(kc::kActiveAtStart) == 0) {
    if (magnitude > named(rc::kBreakingStrength)) return carry_nothing();
    k(kc::kActiveAtStart) = 1;
  }

  res(1) = magnitude;
  named(kKeptMagnitude) = magnitude;
  for (I32 i = 0; i < 3; ++i) named.at(kKeptForce, i) = -f[static_cast<std::size_t>(i)];
  finish(lo, f);

  // Co-simulation: the pin with a point behind it, the cone end with a point on its axis.
  if (!opening.published(true)) return;
  const I32 object = opening.object(110);
  if (object < 0) return;
  const HlaObjects& objects = hla_objects();
  I32 status = 0;
  Three tail = {r(static_cast<I32>(t.direction())), r(static_cast<I32>(t.direction()) + 1),
                r(static_cast<I32>(t.direction()) + 2)};
  Three tip = tail;
  TV3(tail, matrix(pin.body));
  TV3(tip, matrix(cone.body));
  // One unit past the last station, so the published axis has length even when that station is at
  // 0.
  const double reach = r(static_cast<I32>(t.station(na))) + 1.0;
  std::array<double, 12> points{};
  for (std::size_t i = 0; i < 3; ++i) {
    points[i] = pin.pos[i];
    points[3 + i] = pin.pos[i] - tail[i];
    points[6 + i] = cone.pos[i];
    points[9 + i] = cone.pos[i] + reach * tip[i];
  }
  const double shown = named(kKeptMagnitude) * objects.HLA_FORCE_FACTOR;
  const std::array<double, 2> values = {shown, shown};
  hla_publish_slender(object, points, values, status);
  if (status != 0) return fail(110);
}

}  // namespace orva
