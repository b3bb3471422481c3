#include "stationkeeping/simple_wire_coupling.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <string_view>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "extlink/hla_objects.h"
#include "numerics/small_matrices.h"
#include "numerics/vector_helpers.h"
#include "runadmin/body_records.h"
#include "runadmin/force_slots.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_couplings.h"
#include "stationkeeping/coupling_ends.h"

namespace orva {

namespace {

using I32 = std::int32_t;
using V3 = CouplingVector;
namespace kc = sysdb::kcpl;
namespace kp = sysdb::kcpt;
namespace rp = sysdb::rcpt;
namespace tb = sysdb::rcpt::tensioner_block;
namespace rw = sysdb::rcpl::words::wire;
namespace rc = sysdb::rcpl::words;
namespace bs = body_state;

constexpr std::string_view kName = "FOCPL2";
constexpr I32 kBreaks = CouplingStart::kBreaks;
constexpr I32 kActivates = CouplingStart::kActivates;
constexpr I32 kConnecting = 1;
constexpr I32 kConnected = 2;
// Guide statuses.
constexpr double kFree = -2.0;
constexpr double kBearing = 2.0;
constexpr double kPassing = 3.0;
// An end enters or leaves a guide whose plane its segment meets within the hole radius plus
// this, while the end itself lies closer than that or kNear to the centre.
constexpr double kSlack = 0.01;
constexpr double kNear = 0.1;
constexpr double kShortSquared = 1e-10;

V3 minus(const V3& a, const V3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double dot(const V3& a, const V3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The unit vector from A to B; zero when they nearly coincide.
V3 unit_towards(const V3& a, const V3& b) {
  const V3 d = minus(b, a);
  const double l2 = dot(d, d);
  if (l2 <= kShortSquared) return {0.0, 0.0, 0.0};
  const double l = std::sqrt(l2);
  return {d[0] / l, d[1] / l, d[2] / l};
}

// One guide point of the wire: its place among the wire's reals and its point's data.
struct Guide {
  layout::word_t<rw::kLayout> word = rw::kGuides;  // its point number; its status follows
  layout::RecordOf<kp::kLayout, const I32> kpt;
  I32 s = 0;
};

class SimpleWire {
 public:
  SimpleWire(const CouplingModel& m, I32& ierr) : c_(m, kName, ierr), m_(m), k_(c_.k), r_(c_.r) {}
  void run();

 private:
  void fail(I32 label) { c_.fail(label); }
  I32 guides() const { return k_(kc::kGuidePoints); }
  double& status(I32 j) {
    return r_.at(rw::guide_word(j), 1);
  }
  bool engaged(I32 j) { return status(j) == kBearing || status(j) == kPassing; }
  bool guide(I32 j, Guide& g);
  V3 point3(I32 j, layout::word_t<rp::kLayout> w);
  void store3(I32 j, layout::word_t<rp::kLayout> w, const V3& v);
  V3 centre(I32 j) { return point3(j, rp::kGuideCentreGlobal); }
  V3 contact(I32 j) { return point3(j, rp::kContactGlobal); }
  double radius(I32 j) { return point3(j, rp::kGuideRadius)[0]; }
  // The first engaged guide after J (before J with STEP -1), 0 none.
  I32 next_engaged(I32 j, I32 step) {
    for (I32 i = j + step; i >= 1 && i <= guides(); i += step) {
      if (engaged(i)) return i;
    }
    return 0;
  }
  bool place_guides();
  void enter(I32 from, I32 to, I32 step, const V3& end, const V3& vertex, bool& entered);
  void leave(I32 first, I32 step, const V3& end, const V3& other_end);
  void contact_points();
  void message(I32 j, std::string_view what);
  double path_length();
  void carry_nothing();
  void guide_forces(double tension);
  void publish(bool zero, I32 label);

  const CouplingStart c_;
  const CouplingModel& m_;
  layout::RecordOf<kc::kLayout, I32> k_;
  layout::RecordOf<rw::kLayout, double> r_;
  std::array<CouplingEnd, 2> ends_;
  Guide g_;
};

bool SimpleWire::guide(I32 j, Guide& g) {
  I32 status = 0;
  g.word = rw::guide_word(j);
  g.kpt = sysdb::record(kp::kLayout, m_.kcpt, static_cast<I32>(r_(g.word)),
                        m_.nikcpt, status);
  if (status < 0) return false;
  g.s = g.kpt(kp::kRealStart);
  const View1<float> reals = m_.rcpt.subview(g.s, rp::kContactGlobal.position() + 3, status);
  return status >= 0 && reals.size() > 0;
}

// The guide point's reals start at its word g_.s.
V3 SimpleWire::point3(I32 j, layout::word_t<rp::kLayout> w) {
  guide(j, g_);
  const auto p = layout::record_at(rp::kLayout, m_.rcpt, g_.s - 1);
  return {p.at(w, 0), p.at(w, 1), p.at(w, 2)};
}

void SimpleWire::store3(I32 j, layout::word_t<rp::kLayout> w, const V3& v) {
  guide(j, g_);
  const auto p = layout::record_at(rp::kLayout, m_.rcpt, g_.s - 1);
  for (I32 i = 0; i < 3; ++i) p.at(w, i) = static_cast<float>(v[static_cast<std::size_t>(i)]);
}

// Hole centres and normals in global axes; the wire starts through the centres.
bool SimpleWire::place_guides() {
  Guide g;
  for (I32 j = 1; j <= guides(); ++j) {
    if (!guide(j, g)) return false;
    if (status(j) != kFree && !engaged(j)) continue;
    CouplingEnd hole;
    hole.body = g.kpt(kp::kBody);
    const auto pt = layout::record_at(rp::kLayout, m_.rcpt, g.s - 1);
    hole.local = {pt(rp::kX), pt(rp::kY), pt(rp::kZ)};
    place_end(m_, hole, false);
    V3 n = {pt.at(rp::kGuideNormal, 0), pt.at(rp::kGuideNormal, 1), pt.at(rp::kGuideNormal, 2)};
    TV3(n, body_matrix(m_, hole.body));
    store3(j, rp::kGuideCentreGlobal, hole.pos);
    store3(j, rp::kGuideNormalGlobal, n);
    store3(j, rp::kContactLocal, hole.local);
    store3(j, rp::kContactGlobal, hole.pos);
  }
  return true;
}

void SimpleWire::message(I32 j, std::string_view what) {
  Guide g;
  guide(j, g);
  FixedText id(32);
  I32 status = 0;
  GET_CHID(g.kpt(kp::kPointName), id, ORVA_NAMESPACE::kCouplingPoints, status);
  write_line(m_.lpu, "");
  write_line(m_.lpu, Line().x(1).a(id.view()).a(what).i(m_.icpl, 3).a(" at t =").f(m_.time, 13, 3).str());
}

// The free guides FROM..TO (by STEP) are entered by the wire's END when its segment towards
// VERTEX crosses a guide's plane close to the centre while the end is near it.
void SimpleWire::enter(I32 from, I32 to, I32 step, const V3& end, const V3& vertex,
                       bool& entered) {
  for (I32 j = from; step > 0 ? j <= to : j >= to; j += step) {
    if (status(j) != kFree) continue;
    const V3 c = centre(j), n = point3(j, rp::kGuideNormalGlobal);
    V3 x{};
    double dx = 0.0, da = 0.0;
    I32 side = 0;
    LIPLAC(end, vertex, c, n, x, dx, da, side);
    const double d = radius(j);
    if (side == 1 && dx <= d + kSlack && da < std::max(d + kSlack, kNear)) {
      status(j) = kBearing;
      entered = true;
      message(j, " ENTERING coupling");
    }
  }
}

// The wire's END leaves the engaged guide FIRST when the end has come back through the hole:
// it lies on the same side as the next vertex (towards OTHER_END, by STEP), near the centre.
void SimpleWire::leave(I32 first, I32 step, const V3& end, const V3& other_end) {
  if (first == 0) return;
  const I32 after = next_engaged(first, step);
  const V3 vertex = after != 0 ? centre(after) : other_end;
  const V3 c = centre(first), n = point3(first, rp::kGuideNormalGlobal);
  V3 x{};
  double dx = 0.0, da = 0.0;
  I32 side = 0;
  LIPLAC(end, vertex, c, n, x, dx, da, side);
  const double d = radius(first);
  if (side == 0 && dx <= d + kSlack && da < std::max(d + kSlack, kNear)) {
    status(first) = kFree;
    message(first, "  LEAVING coupling");
  }
}

// Where the wire touches each engaged guide: the crossing of the plane inside the hole (the
// wire passes), or else the hole's rim on the side of the crossing (the wire bears on it).
void SimpleWire::contact_points() {
  V3 previous = ends_[0].pos;
  for (I32 j = next_engaged(0, 1); j != 0; j = next_engaged(j, 1)) {
    const I32 after = next_engaged(j, 1);
    const V3 vertex = after != 0 ? centre(after) : ends_[1].pos;
    const V3 c = centre(j), n = point3(j, rp::kGuideNormalGlobal);
    V3 x{};
    double dx = 0.0, da = 0.0;
    I32 side = 0;
    LIPLAC(previous, vertex, c, n, x, dx, da, side);
    const double d = radius(j);
    V3 at = x;
    if (side == 1 && dx <= d) {
      status(j) = kPassing;
    } else {
      status(j) = kBearing;
      V3 u{};
      if (dx > 0.0) {
        u = unit_towards(c, x);
      } else if (std::fabs(n[0]) > 0.001 || std::fabs(n[1]) > 0.001) {
        const double l = std::sqrt(n[0] * n[0] + n[1] * n[1]);
        u = {n[1] / l, -n[0] / l, 0.0};
      } else {
        u = {1.0, 0.0, 0.0};
      }
      for (std::size_t i = 0; i < 3; ++i) at[i] = c[i] + d * u[i];
    }
    Guide g;
    guide(j, g);
    const I32 body = g.kpt(kp::kBody);
    const bs::Record<const double> st =
        sysdb::record(bs::kLayout, View1<const double>(m_.state), body, bs::kWords);
    V3 local = {at[0] - st(bs::kX), at[1] - st(bs::kY), at[2] - st(bs::kZ)};
    TTV3(local, body_matrix(m_, body));
    store3(j, rp::kContactGlobal, at);
    store3(j, rp::kContactLocal, local);
    previous = at;
  }
}

// From end 1 to end 2 over the contact points of the guides the wire bears on.
double SimpleWire::path_length() {
  double s = 0.0;
  V3 from = ends_[0].pos;
  const auto add = [&](const V3& to) {
    const V3 d = minus(to, from);
    const double l2 = dot(d, d);
    if (l2 > kShortSquared) s += std::sqrt(l2);
    from = to;
  };
  for (I32 j = 1; j <= guides(); ++j) {
    if (status(j) == kBearing) add(contact(j));
  }
  add(ends_[1].pos);
  return s;
}

void SimpleWire::carry_nothing() {
  std::fill(m_.result.begin(), m_.result.end(), 0.0);
  r_(rw::kTension) = 0.0;
  for (I32 i = 0; i < 3; ++i) r_.at(rw::kKeptForce, i) = 0.0;
}

// The wire's pull on each engaged guide, along both its legs, into the guide body's row.
void SimpleWire::guide_forces(double tension) {
  V3 previous = ends_[0].pos;
  for (I32 j = next_engaged(0, 1); j != 0; j = next_engaged(j, 1)) {
    const I32 after = next_engaged(j, 1);
    const V3 at = contact(j);
    const V3 next = after != 0 ? contact(after) : ends_[1].pos;
    const V3 u1 = unit_towards(at, previous), u2 = unit_towards(at, next);
    V3 f = {tension * (u1[0] + u2[0]), tension * (u1[1] + u2[1]), tension * (u1[2] + u2[2])};
    Guide g;
    guide(j, g);
    const I32 body = g.kpt(kp::kBody);
    TTV3(f, body_matrix(m_, body));
    const V3 mom = cross(point3(j, rp::kContactLocal), f);
    const View1<double> row = sysdb::record(View1<double>(m_.ftab), body, 6 * m_.nslot)
                                  .part(6 * (force_slot::kCouplings - 1) + 1, 6);
    for (I32 i = 1; i <= 3; ++i) {
      row(i) += View1{std::span(f)}(i);
      row(3 + i) += View1{std::span(mom)}(i);
    }
    previous = at;
  }
}

// The wire's points and segment tensions to the co-simulation: end 1, the guides' contact
// points (a guide the wire does not run through repeats the point before it), end 2; without
// guides the lower-numbered body's end first. ZERO: every point at the origin.
void SimpleWire::publish(bool zero, I32 label) {
  if (!c_.published(false)) return;
  const I32 object = c_.object(label);
  if (object < 0) return;
  HlaObjects& objects = hla_objects();
  I32 status = 0;
  const I32 ng = guides();
  const auto npoints = static_cast<std::size_t>(ng + 2);
  if (objects.points.size() < 3 * npoints) objects.points.resize(3 * npoints);
  if (objects.values.size() < npoints - 1) objects.values.resize(npoints - 1);
  const View1<double> pts{std::span(objects.points).first(3 * npoints)};
  const View1<double> vals{std::span(objects.values).first(npoints - 1)};
  std::fill(pts.begin(), pts.end(), 0.0);
  std::fill(vals.begin(), vals.end(), r_(rw::kTension) * objects.HLA_FORCE_FACTOR);
  if (!zero) {
    const auto put = [&](I32 p, const V3& v) {
      for (I32 i = 0; i < 3; ++i) pts(3 * (p - 1) + 1 + i) = v[static_cast<std::size_t>(i)];
    };
    if (ng == 0) {
      const bool first_low = ends_[0].body < ends_[1].body;
      put(1, ends_[first_low ? 0 : 1].pos);
      put(2, ends_[first_low ? 1 : 0].pos);
    } else {
      V3 last = ends_[0].pos;
      put(1, last);
      for (I32 j = 1; j <= ng; ++j) {
        if (engaged(j)) last = contact(j);
        put(j + 1, last);
      }
      put(ng + 2, ends_[1].pos);
    }
  }
  hla_publish_slender(object, pts.all(), vals.all(), status);
  if (status != 0) fail(label);
}

void SimpleWire::run() {
  if (!c_.of_kind(kc::kSimpleWire, 100)) return;
  // A restoring coupling holds only in the static program.
  if (k_(kc::kRestoring) == 1 && m_.module == 3) return;

  // 2. An end still unconnected: no wire yet.
  if (k_(kc::kConnection1) == 0 || k_(kc::kConnection2) == 0) {
    carry_nothing();
    return publish(true, 100);
  }

  // 3, 4. The ends; the higher-numbered body takes what the other's call kept.
  if (!coupling_ends(m_, rw::kEnd1, rw::kEnd2, true, ends_)) return fail(120);
  if (ends_[0].body == ends_[1].body) return fail(110);
  const I32 mode = c_.mode();
  if (c_.broken()) return;
  for (CouplingEnd& end : ends_) place_end(m_, end, false);
  const bool first_low = ends_[0].body < ends_[1].body;
  CouplingEnd& lo = ends_[first_low ? 0 : 1];
  CouplingEnd& hi = ends_[first_low ? 1 : 0];
  assert(m_.ibody == lo.body || m_.ibody == hi.body);
  if (m_.ibody == hi.body) {
    return kept_result(m_, hi, r_(rw::kTension),
                       {r_.at(rw::kKeptForce, 0), r_.at(rw::kKeptForce, 1), r_.at(rw::kKeptForce, 2)});
  }

  // 5-9. The guides: placed, entered and left by the free ends, and where the wire touches.
  const I32 ng = guides();
  if (ng >= 1) {
    if (!place_guides()) return fail(120);
    I32 lead = 0;  // the last guide of the leading run of free guides
    while (lead < ng && status(lead + 1) == kFree) ++lead;
    I32 trail = ng + 1;  // the first guide of the trailing run
    if (lead < ng || ng == 1) {
      while (trail > 1 && status(trail - 1) == kFree) --trail;
    }
    const V3& p1 = ends_[0].pos;
    const V3& p2 = ends_[1].pos;
    bool entered1 = false, entered2 = false;
    if (lead >= 1) {
      const I32 after = next_engaged(lead, 1);
      enter(1, lead, 1, p1, after != 0 ? centre(after) : p2, entered1);
    }
    if (trail <= ng) {
      const I32 before = next_engaged(trail, -1);
      enter(ng, trail, -1, p2, before != 0 ? centre(before) : p1, entered2);
    }
    if (!entered1) leave(next_engaged(0, 1), 1, p1, p2);
    if (!entered2) leave(next_engaged(ng + 1, -1), -1, p2, p1);
    if (k_(kc::kGuidesCounted) != 0 && next_engaged(0, 1) != 0) contact_points();
  }

  // 10-12. The wire's path and its unstretched length.
  const double s = path_length();
  if (c_.before_activation()) return;
  double length = r_(rw::kLength);
  const CouplingEnd* compensated = nullptr;
  const CouplingEnd* tensioner = nullptr;
  for (const CouplingEnd* end : {&lo, &hi}) {
    if (end->point == 0) continue;
    const auto kpt = end->kpt;
    if (layout::record_view(kp::kDeviceLayout, kpt.words())(kp::kWinch) > 0) {
      length += m_.rcpt(end->s + rp::kPaidOutLength);
    }
    if (kpt(kp::kControl) > 0) length += m_.rcpt(end->s + rp::kMotionControlLength);
    if (kpt(kp::kCompensatorModel) > 0) compensated = end;
    if (kpt(kp::kTensioner) == kp::kTensionerOn) tensioner = end;
  }
  const auto tensioner_data = [&](const CouplingEnd& end) {
    return tb::of(m_.rcpt, end.s, end.kpt(kp::kTensionerPlace));
  };
  if (compensated != nullptr) length += tensioner_data(*compensated)(tb::kCompensatorLength);
  length = std::max(0.0, length);

  // 13. An end connecting waits for the wire to come slack.
  if (k_(kc::kConnection1) == kConnecting || k_(kc::kConnection2) == kConnecting) {
    if (s > length) {
      carry_nothing();
      return publish(true, 110);
    }
    for (I32 j = 0; j < 2; ++j) {
      if (k_.at(kc::kConnection1, j) == kConnecting) k_.at(kc::kConnection1, j) = kConnected;
    }
  }

  // 14. The wire law; a wire run in to nothing without flexibility would be rigid.
  const double ea = r_(rw::kStiffness);
  const double compliance = r_(rw::kFlexibility) * ea + length;
  if (compliance <= 0.0) {
    FixedText id(8);
    I32 status = 0;
    GET_CHID(m_.icpl, id, ORVA_NAMESPACE::kCouplings, status);
    write_line(m_.lpu, "*** ERROR, Winch of coupling <" + std::string(id.trimmed()) +
                           "> has been run to far (RLEN=0)");
    return fail(120);
  }
  const double stiffness = ea / compliance;
  const double e = s - length;
  double tension = std::max(0.0, stiffness * e);

  // 15. A tensioner gives way along its stroke between its lower and upper force.
  if (tensioner != nullptr) {
    const auto q = tensioner_data(*tensioner);
    const double f0 = q(tb::kPretension), k0 = q(tb::kStiffness);
    const double stroke = q(tb::kStroke);
    const double f = q(tb::kCurrent);
    // Without a pretension as read the stiffness is taken unscaled.
    const double kt = std::max(1.0, f0 != 0.0 ? k0 * f / f0 : k0);
    const double half = 0.5 * stroke * kt;
    const double lower = std::max(0.0, f - half), upper = f + half;
    double position = 0.0;
    if (lower < tension) {
      const double ks = stiffness * kt / (kt + stiffness);
      const double el = lower / stiffness;
      const double ef = (upper - lower) / ks + el;
      if (e >= ef) {
        position = stroke;
        tension = upper + (e - ef) * stiffness;
      } else {
        position = e - el;
        tension = lower + (e - el) * ks;
      }
    }
    q(tb::kStrokePosition) = static_cast<float>(position);
  }

  // 16. Breaking.
  if (mode == kBreaks && m_.time >= r_(rc::kFailureTime) && tension > r_(rc::kBreakingStrength)) {
    k_(kc::kActiveAtStart) = 0;
    return carry_nothing();
  }

  // 18. Damping from the elongation rate since the last update, added while the wire stays
  // taut; then activation.
  const double spring = tension;
  if (k_(kc::wire::kDampingReady) == 0) {
    r_(rw::kDampingTime) = 0.0;
    r_(rw::kDampingElongation) = s - length;
    r_(rw::kDampingForce) = 0.0;
    k_(kc::wire::kDampingReady) = 1;
  }
  double damping = r_(rw::kDampingForce);
  if (m_.time > r_(rw::kDampingTime)) {
    damping = length == 0.0 ? 0.0
                            : r_(rw::kDamping) * (e - r_(rw::kDampingElongation)) /
                                  (length * (m_.time - r_(rw::kDampingTime)));
    r_(rw::kDampingTime) = m_.time;
    r_(rw::kDampingElongation) = e;
    r_(rw::kDampingForce) = damping;
  }
  if (tension > 0.0 && r_(rw::kTension) > 0.0) tension += damping;
  tension = std::max(0.0, tension);
  if (mode == kActivates && k_(kc::kActiveAtStart) == 0) {
    if (tension > r_(rc::kBreakingStrength)) return carry_nothing();
    r_(rw::kLength) = s;
    k_(kc::kActiveAtStart) = 1;
  }
  const View1<double> res(m_.result);
  res(1) = tension;

  // 17. The guides bear the undamped tension.
  guide_forces(spring);

  // 19. Each end is pulled towards its neighbouring point of the wire.
  const auto neighbour = [&](const CouplingEnd& end) {
    const bool end1 = &end == &ends_[0];
    const I32 j = end1 ? next_engaged(0, 1) : next_engaged(ng + 1, -1);
    if (j != 0) return contact(j);
    return (end1 ? ends_[1] : ends_[0]).pos;
  };
  const V3 ulo = unit_towards(lo.pos, neighbour(lo));
  const V3 uhi = unit_towards(hi.pos, neighbour(hi));
  const V3 f = {tension * ulo[0], tension * ulo[1], tension * ulo[2]};
  for (I32 i = 0; i < 3; ++i) {
    res(2 + i) = f[static_cast<std::size_t>(i)];
    r_.at(rw::kKeptForce, i) = tension * uhi[static_cast<std::size_t>(i)];
  }
  r_(rw::kTension) = tension;
  end_result(m_, lo, f);

  // 20.
  publish(false, 110);
}

}  // namespace

void FOCPL2(const CouplingModel& m, I32& ierr) { SimpleWire(m, ierr).run(); }

}  // namespace orva
