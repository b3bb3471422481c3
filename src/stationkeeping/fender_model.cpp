/*
 * Computes the force of a fender, a point on one body pressing against a bounded plane on another,
 * and passes it on as a coupling force or a positioning element force. FOCPL5 (two bodies, double)
 * and FOELM2 (one body against earth, single) map their records onto a FenderData and call the
 * shared template fender() through D_FOFEN or FOFEN. That template decides on contact,
 * interpolates the normal force, adds damping and then friction, whose history lives in the
 * FenderData spans between calls. Calls with iteration 0 move the friction history on during
 * contact. FOCPL5 computes at the lower-numbered body and replays the kept result for the other,
 * so that body must come first.
 */
#include "stationkeeping/fender_model.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "base/errmes.h"
#include "base/units.h"
#include "base/views.h"
#include "extlink/hla_objects.h"
#include "runadmin/body_records.h"
#include "runadmin/sysdb_couplings.h"
#include "runadmin/sysdb_positioning.h"
#include "stationkeeping/contact_precision.h"
#include "stationkeeping/coupling_ends.h"

namespace orva {

namespace {

using I32 = std::int32_t;
using contact::Body;
using contact::V3;
using contact::operator+;
using contact::operator-;
using contact::operator*;
constexpr std::string_view kModel = "FOFEN ";
// A never-evaluated fender is turned into an active one on entry, so the state written back is
// either kInactive or kActive. Inactive means that the point got past the plane without pressing
// on it and gives no force until it has been free again.
constexpr I32 kInactive = -1, kActive = 0, kNeverEvaluated = -2;
constexpr I32 kSticking = 0, kSliding = 1;
constexpr I32 kRoller = 2;

// Writes three values from the start of the span, which must hold at least three.
template <class R>
void put(std::span<R> to, const V3<R>& v) {
  std::copy(v.begin(), v.end(), to.begin());
}

// K selects the real type together with the matching rotation and interpolation routines. The unit
// normal ng points from the plane on body 2 towards the fender point on body 1, so a smaller
// distance d means more compression. The normal and the roller axis must have length one, since
// the projections below do not divide by it.
template <class K>
void fender(const ContactEnd& e1, const ContactEnd& e2, FenderData<typename K::Real>& fd,
            FenderResult<typename K::Real>& out, I32 lpu, I32& ierr) {
  using R = typename K::Real;
  using contact::dot;
  // Cleared first, so that an error exit leaves zero forces.
  out = {};
  const R tiny = static_cast<R>(1.0e-20);
  I32 s = fd.contact;
  const bool first = s == kNeverEvaluated;
  if (first) s = kActive;
  bool outside = false;
  const View1<const R> dist(fd.d);
  // The sign of the last distance selects the friction scheme. With dn above 0 the fender has a
  // thickness (gap) and friction works on a stored elongation; otherwise it works on a stick point
  // in the plane.
  const R d1 = dist(1), dn = dist(fd.npt);
  const bool gap = dn > 0;

  // This exit comes before any state is stored, so the fender data stay as they were.
  if (e1.earth == 1 && e2.earth == 1) {
    write_line(lpu, " *** ERROR - Both bodies cannot be \"earth\"");
    ierr = -1;
    ERRMES(kModel, 100, lpu, ierr);
    return;
  }
  const Body<R> b1(e1), b2(e2);

  // The plane and the fender point in global axes.
  const V3<R> qg = b2.point(contact::three(fd.plane));
  const V3<R> ng = b2.vector(contact::three(fd.normal));
  const V3<R> ag = b2.vector(contact::three(fd.xaxis));
  const V3<R> bg = b2.vector(contact::three(fd.yaxis));
  const V3<R> pg = b1.point(contact::three(fd.point));
  const V3<R> gap_vector = pg - qg;
  // The plane is a rectangle centred on its point Q. A point exactly on the edge still counts as
  // inside: with hx = 2, an offset of 2.0 is inside and 2.1 is outside.
  if (std::abs(dot(ag, gap_vector)) > fd.hx || std::abs(dot(bg, gap_vector)) > fd.hy) {
    outside = true;
  }
  const R d = dot(gap_vector, ng);
  const V3<R> pp = pg - d * ng;  // the fender point projected onto the plane

  I32 free = fd.free;
  // On the first evaluation without gap there is no history yet, so the free flag comes from the
  // present distance and the stick point starts right under the fender point, giving no friction
  // at first.
  if (!gap && fd.first_call == 0) {
    free = d > dn ? 1 : 0;
    put(fd.stick, b2.local_point(pp));
  }

  bool contact = false;
  // The order of these tests matters. With distances from 0.2 to 1.0, a first call at d = 0.1
  // makes the fender inactive instead of giving a large force. An inactive fender is reactivated
  // only if it was free earlier and is now over the plane at d of at least 0.2; even then contact
  // stays false in this call, so force can start at the next one.
  if (first && d < d1) {
    s = kInactive;
  } else if (s == kInactive) {
    if (free == 1 && !outside && d >= d1) s = kActive;
  } else if (outside) {
    // Beside the plane, a point that is also nearer than dn becomes inactive, so that sliding back
    // in sideways from behind or beside the plane does not cause a sudden force.
    s = d >= dn ? kActive : kInactive;
  } else if (d < dn) {
    contact = true;
  }

  // Stored at the end of every call that got this far, a failed interpolation included.
  const auto finish = [&] {
    fd.contact = s;
    // Changed at iteration 0 only, so calls with another iteration number decide on reactivation
    // from the same flag.
    if (fd.iter == 0) fd.free = outside || d > dn ? 1 : 0;
    fd.first_call = 1;
  };
  // Used both without contact and when damping cancels the normal force. It resets the friction
  // history for any iteration number, so a later contact starts in sliding with no elongation, or
  // with the stick point at the present projection.
  const auto no_force = [&] {
    out = {};
    fd.stick_flag = kSliding;
    if (gap) {
      std::fill(fd.stick.begin(), fd.stick.end(), R{0});
    } else {
      put(fd.stick, b2.local_point(pp));
    }
    finish();
  };
  if (!contact) return no_force();

  // Normal force: the characteristic plus damping of the normal speed, the plane's velocity
  // taken at its point Q.
  const R vn = dot(b1.velocity_at(pg) - b2.velocity_at(qg), ng);
  R fs = 0, c = 0;
  if (const I32 label = contact::characteristic<K>(fd.method, d, fd.npt, fd.d, fd.f, fd.c, fs,
                                                   c, lpu);
      label != 0) {
    ierr = -1;
    ERRMES(kModel, label, lpu, ierr);
    return finish();
  }
  const R fn = fs + contact::damping_force(c, fd.exponent, fd.vlim, vn);
  // A fender can push but not pull, so a net normal force of zero or less counts as no contact.
  if (fn <= 0) return no_force();

  // During contact, the stick point or elongation and the reference positions move on at iteration
  // 0 only; other iterations measure from the same start and can be repeated without adding up
  // slip.
  const bool update = fd.iter == 0;
  const bool friction = fd.mus > 0;
  if (!friction) fd.stick_flag = kSliding;
  // Contact point and lever arms: with gap the projection, without gap the fender point itself
  // on body 1 and its projection on body 2.
  const V3<R> cpoint = gap ? pp : pg;
  const V3<R> arm1 = b1.local_point(cpoint);
  const V3<R> arm2 = b2.local_point(pp);
  const auto keep_references = [&] {
    if (!b1.earth) {
      put(fd.ref1.first(3), b1.x);
      put(fd.ref1.subspan(3, 3), b1.angles);
    }
    if (!b2.earth) {
      put(fd.ref2.first(3), b2.x);
      put(fd.ref2.subspan(3, 3), b2.angles);
    }
  };

  R f = 0;                  // the friction force
  V3<R> friction_force{};   // on body 1, global axes
  // Two limits give hysteresis. With fn = 100, mus = 0.5 and mud = 0.3 the limits are 50 and 30: a
  // spring force of 40 holds while sticking, but a fender already sliding stays sliding at 30
  // until the spring force falls below 30.
  const R fd_limit = fd.mud * fn, fs_limit = fd.mus * fn;
  if (!gap) {
    // A stick point on the plane, in body-2 axes.
    const V3<R> p = b2.local_point(pp);
    V3<R> delta = contact::three(std::span<const R>(fd.stick)) - p;
    R sigma = 1, eps = 0;
    if (fd.model == kRoller) {
      const V3<R> r = contact::three(fd.roller);
      // A roller resists along its axis only, so the offset across the axis is dropped. The sign
      // goes into sigma because eps must be a positive length.
      const R t = dot(delta, r);
      delta = t * r;
      sigma = t < 0 ? -1 : 1;
      eps = std::abs(t);
    } else {
      eps = contact::norm(delta);
    }
    const R spring = fd.kf * eps;
    if (fd.stick_flag == kSliding) {
      if (fd_limit <= std::abs(spring)) {
        f = fd_limit;
      } else {
        f = spring;
        if (update) fd.stick_flag = kSticking;
      }
      // Drags the stick point along so that its remaining offset carries just the force f. With kf
      // = 100, an offset of 0.5 and a limit of 30, the new stick point lies 0.3 from p. The tiny
      // test avoids dividing by a zero offset.
      if (update) put(fd.stick, eps <= tiny ? p : p + (f / fd.kf / eps) * delta);
    } else if (std::abs(spring) <= fs_limit) {
      f = spring;
    } else {
      // The stick point stays put in this call; the sliding branch drags it along at the next
      // update.
      f = fd_limit;
      if (update) fd.stick_flag = kSliding;
    }
    if (update) keep_references();
    if (fd.model == kRoller) {
      friction_force = (f * sigma) * b2.vector(contact::three(fd.roller));
    } else if (eps > tiny) {
      friction_force = (f / eps) * b2.vector(delta);
    }
  } else if (friction) {
    // The friction spring's elongation: where the two material points now at the contact point
    // were at the last update, plus the stored elongation, in the plane.
    const auto was = [&](const Body<R>& b, std::span<const R> ref, const V3<R>& arm) {
      // Earth has not moved, so its material point is still at the contact point.
      if (b.earth) return cpoint;
      const std::array<R, 9> t = K::rotation(contact::three(ref.subspan(3, 3)));
      return contact::three(ref.first(3)) + contact::turn(t, arm);
    };
    const V3<R> c1 = was(b1, fd.ref1, arm1), c2 = was(b2, fd.ref2, arm2);
    // If body 1 has moved 0.2 along the plane and body 2 stood still, c1 - c2 is -0.2 in that
    // direction, so the friction on body 1 pulls it back. The stored elongation is kept in body-2
    // axes and turns with the plane.
    V3<R> delta = c1 - c2 + b2.vector(contact::three(std::span<const R>(fd.stick)));
    // Motion along the normal belongs to the normal force and must not stretch the friction
    // spring.
    delta = delta - dot(delta, ng) * ng;
    const R eps = contact::norm(delta);
    const R spring = fd.kf * eps;
    const auto elongation = [&](R scale) { put(fd.stick, b2.local_vector(scale * delta)); };
    if (fd.stick_flag == kSliding) {
      if (std::abs(spring) > fd_limit) {
        f = fd_limit;
        // Shortens the stored elongation to what the sliding force can hold: a spring force of 50
        // against a limit of 30 scales it by 0.6.
        if (update) elongation(fd_limit / std::abs(spring));
      } else {
        f = spring;
        if (update) {
          fd.stick_flag = kSticking;
          elongation(1);
        }
      }
    } else if (std::abs(spring) <= fs_limit) {
      f = spring;
      if (update) elongation(1);
    } else {
      f = fd_limit;
      if (update) {
        fd.stick_flag = kSliding;
        elongation(fd_limit / std::abs(spring));
      }
    }
    // Must come after the old references were used above. The motion up to now is then held in the
    // stored elongation, and the next call adds only what follows.
    if (update) keep_references();
    if (eps > tiny) friction_force = (f / eps) * delta;
  }

  const V3<R> force = fn * ng + friction_force;
  // Total force, its three global components as they act on body 1, the normal force and the
  // friction force. Body 2 receives the opposite force at its own arm.
  out.values = {contact::norm(force), force[0], force[1], force[2], fn, f};
  contact::end_result(b1, force, arm1, out.end1);
  contact::end_result(b2, R{-1} * force, arm2, out.end2);
  finish();
}

}  // namespace

// Double precision entry, for the coupling records.
void D_FOFEN(const ContactEnd& body1, const ContactEnd& body2, FenderData<double>& fender_data,
             FenderResult<double>& out, I32 lpu, I32& ierr) {
  fender<contact::DoubleKind>(body1, body2, fender_data, out, lpu, ierr);
}

// Single precision entry, for the positioning element records.
void FOFEN(const ContactEnd& body1, const ContactEnd& body2, FenderData<float>& fender_data,
           FenderResult<float>& out, I32 lpu, I32& ierr) {
  fender<contact::SingleKind>(body1, body2, fender_data, out, lpu, ierr);
}

namespace {

namespace kc = sysdb::kcpl;
namespace rf = sysdb::rcpl::words::fender;
namespace ke = sysdb::kelm;
namespace kf = sysdb::kelm::fender;
namespace ef = sysdb::relm::fender;

// The four points a fender shows: the fender point, a point L along the normal from it, the
// plane point and a point L behind the plane, L the span of the characteristic.
template <class R>
std::array<double, 12> fender_points(const V3<R>& pg, const V3<R>& qg, const V3<R>& ng, R span) {
  // The span of the characteristic sets the drawn length: distances from 0.2 to 1.0 give L = 0.8.
  const std::array<V3<R>, 4> p = {pg, pg + span * ng, qg, qg - span * ng};
  std::array<double, 12> out{};
  for (std::size_t i = 0; i < 4; ++i) {
    for (std::size_t j = 0; j < 3; ++j) out[3 * i + j] = p[i][j];
  }
  return out;
}

}  // namespace

// RESULT words 1 to 4 hold the total force and its components on end 1, whichever body asks; 5 to
// 10 hold the load on the asking body, 11 the normal force and 12 the friction.
void FOCPL5(const CouplingModel& m, I32& ierr) {
  constexpr std::string_view kName = "FOCPL5";
  const CouplingStart opening(m, kName, ierr);
  const View1<double> res = opening.res;
  const auto k = opening.k;
  const View1<double> r = opening.r.words();  // its computed words
  const auto named = opening.r;
  const auto fail = [&] { opening.fail(100); };
  const I32 b1 = k(kc::kBody1), b2 = k(kc::kBody2);
  const I32 n = k(kc::kPoints);
  const I32 b = static_cast<I32>(rf::b(n));
  // The words behind the table, counted from B.
  const auto behind = layout::record_at(rf::tail::kLayout, r, b);
  // The table follows the velocity limit.
  const View1<double> table = named.from(rf::kVelocityLimit).from(2);
  const View1<const double> st(m.state), vl(m.velloc), gm(m.gamma);
  const auto end = [&](I32 body) {
    return ContactEnd{
        0, sysdb::record(body_state::kLayout, st, body, body_state::kWords).words().all(),
        sysdb::record(gm, body, 9).all(), sysdb::record(vl, body, 6).all()};
  };

  // Both ends come from one evaluation, because a second one at iteration 0 would move the
  // friction history on twice.
  if (m.ibody == std::min(b1, b2)) {
    namespace tail = rf::tail;
    // The spans point into the coupling's own record, so the stick vector and reference positions
    // are updated in place. The table holds n distances, then n forces, then n dampings: for n =
    // 4, words 1 to 4, 5 to 8 and 9 to 12.
    FenderData<double> fd{
        .contact = k(kc::fender::kContactState),
        .free = k(kc::fender::kFreeFlag),
        .stick_flag = k(kc::fender::kStickFlag),
        .first_call = k(kc::fender::kFirstCall),
        .stick = behind.span(tail::kStickVector, 3),
        .ref1 = named.span(rf::positions_word(n, 1), 6),
        .ref2 = named.span(rf::positions_word(n, 2), 6),
        .point = named.span(rf::kFenderPoint, 3),
        .plane = named.span(rf::kPlanePoint, 3),
        .normal = behind.span(tail::kNormal, 3),
        .xaxis = behind.span(tail::kPlaneX, 3),
        .yaxis = behind.span(tail::kPlaneY, 3),
        .hx = behind(tail::kHalfLengths),
        .hy = behind.at(tail::kHalfLengths, 1),
        .roller = behind.span(tail::kRollerAxis, 3),
        .vlim = named(rf::kVelocityLimit),
        .kf = behind(tail::kStiffness),
        // The two frictions lie at and before the base word b, ahead of the tail's record.
        .mus = r(static_cast<I32>(layout::word_index(b + 1, tail::kStaticFriction))),
        .mud = r(static_cast<I32>(layout::word_index(b + 1, tail::kSlidingFriction))),
        .exponent = named(rf::kDampingExponent),
        .model = k(kc::fender::kFenderModel),
        .method = k(kc::elongation::kInterpolation),
        .iter = m.iter,
        .npt = n,
        .d = table.span(1, n),
        .f = table.span(1 + n, n),
        .c = table.span(1 + 2 * n, n),
    };
    FenderResult<double> out;
    I32 status = 0;
    D_FOFEN(end(b1), end(b2), fd, out, m.lpu, status);
    if (status != 0) return fail();
    const bool first_end = m.ibody == b1;
    const std::array<double, 6>& mine = first_end ? out.end1 : out.end2;
    const std::array<double, 6>& other = first_end ? out.end2 : out.end1;
    for (I32 i = 1; i <= 4; ++i) {
      res(i) = View1{out.values}(i);
      named.at(rf::kKept, i - 1) = res(i);
    }
    for (I32 i = 1; i <= 6; ++i) {
      res(4 + i) = View1{mine}(i);
      named.at(rf::kKeptOther, i - 1) = View1{other}(i);
    }
    named(rf::kKeptNormal) = out.values[4];
    named(rf::kKeptFriction) = out.values[5];
    res(11) = out.values[4];
    res(12) = out.values[5];
    return;
  }

  // The ten words read in a row from kKept take in the four kept force values and then the other
  // end's six loads, so those two groups must stay adjacent in the record.
  for (I32 i = 1; i <= 10; ++i) res(i) = named.at(rf::kKept, i - 1);
  res(11) = named(rf::kKeptNormal);
  res(12) = named(rf::kKeptFriction);
  // Reached only in the replaying call, so the fender is published once per coupling and not once
  // per body.
  if (!opening.published(true)) return;
  const I32 object = opening.object(100);
  if (object < 0) return;
  const HlaObjects& objects = hla_objects();
  I32 status = 0;
  const Body<double> one(end(b1)), two(end(b2));
  const View1<const double> d = table.part(1, n);
  const auto points = fender_points<double>(
      one.point(contact::three(std::span<const double>(named.span(rf::kFenderPoint, 3)))),
      two.point(contact::three(std::span<const double>(named.span(rf::kPlanePoint, 3)))),
      two.vector(contact::three(std::span<const double>(behind.span(rf::tail::kNormal, 3)))),
      d(n) - d(1));
  const double shown = named(rf::kKept) * objects.HLA_FORCE_FACTOR;
  const std::array<double, 2> values = {shown, shown};
  hla_publish_slender(object, points, values, status);
  if (status != 0) return fail();
}

// RESULT gets the total force in word 1, the six loads on the body in 2 to 7, the normal force in
// 8 and the friction in 9. It is zeroed first, so a failed evaluation leaves zeros.
void FOELM2(double TIME, std::span<I32> KELM, std::span<float> RELM, std::span<const double> STATE,
            std::span<const double> GAMMA, std::span<const double> VELLOC,
            std::span<double> RESULT, I32 ITER, I32 IHLA, I32 IVIS, I32 MODULE, I32 IBODY,
            I32 NOBJ, I32 LPU, I32& ierr) {
  (void)TIME;
  constexpr std::string_view kName = "FOELM2";
  std::fill(RESULT.begin(), RESULT.end(), 0.0);
  const auto k = layout::record_view(ke::kLayout, View1<I32>(KELM));
  const auto r = layout::record_view(sysdb::relm::kLayout, View1<float>(RELM));
  const I32 n = k(ke::NPTH);
  const auto three = [&](layout::word_t<sysdb::relm::kLayout> first) { return r.span(first, 3); };
  // Location 1: the fender point on the body, the plane fixed in earth; 0 the other way round.
  const bool point_on_body = k(kf::kPointFixed) == 1;
  const ContactEnd body{0, STATE, GAMMA, VELLOC};
  const ContactEnd earth{1, {}, {}, {}};
  // Stands in for the reference state of the earth end, which fender() neither reads nor writes.
  // It must live as long as fd, which holds a span to it.
  std::array<float, 6> unused{};
  const std::span<float> reference = r.span(ef::kReferenceState, 6);
  const auto table = ef::kTable;
  FenderData<float> fd{
      .contact = k(kf::kContactState),
      .free = k(kf::kFreeFlag),
      .stick_flag = k(kf::kStickFlag),
      .first_call = k(kf::kFirstCall),
      .stick = three(ef::kStickVector),
      .ref1 = point_on_body ? reference : std::span<float>(unused),
      .ref2 = point_on_body ? std::span<float>(unused) : reference,
      .point = three(ef::kFenderPoint),
      .plane = three(ef::kPlanePoint),
      .normal = three(ef::kNormal),
      .xaxis = three(ef::kPlaneX),
      .yaxis = three(ef::kPlaneY),
      .hx = r(ef::kHalfLengths),
      .hy = r.at(ef::kHalfLengths, 1),
      .roller = three(ef::kRollerAxis),
      .vlim = r(ef::kVelocityLimit),
      .kf = r(ef::kStiffness),
      .mus = r(ef::kStaticFriction),
      .mud = r(ef::kSlidingFriction),
      .exponent = r(ef::kDampingExponent),
      .model = k(kf::kFenderModel),
      .method = k(kf::kInterpolation),
      .iter = ITER,
      .npt = n,
      .d = r.span(table, n),
      .f = r.from(table).span(1 + n, n),
      .c = r.from(table).span(1 + 2 * n, n),
  };
  FenderResult<float> out;
  I32 status = 0;
  if (point_on_body) {
    FOFEN(body, earth, fd, out, LPU, status);
  } else {
    FOFEN(earth, body, fd, out, LPU, status);
  }
  if (status < 0) {
    ierr = -1;
    ERRMES(kName, 0, LPU, ierr);
    return;
  }
  // Only the load on the body is returned; the reaction on earth is dropped.
  const std::array<float, 6>& mine = point_on_body ? out.end1 : out.end2;
  const View1<double> res(RESULT);
  res(1) = out.values[0];
  for (I32 i = 1; i <= 6; ++i) res(1 + i) = View1{mine}(i);
  res(8) = out.values[4];
  res(9) = out.values[5];

  // Publishing needs module 3 and either visualisation, or HLA switched on both for the run and
  // for this element.
  if (MODULE != 3 || !((IHLA == 1 && k(kf::kHlaExport) == 1) || IVIS == 1)) return;
  HlaObjects& objects = hla_objects();
  const I32 object = objects.positioning.at(IBODY, NOBJ);
  if (object < 0) {
    ierr = -1;
    ERRMES(kName, 0, LPU, ierr);
    return;
  }
  const Body<float> on_body(body), fixed(earth);
  // The roles must match the order of the ends in the FOFEN call above, or the points would be
  // placed with the wrong body's position.
  const Body<float>& fender_body = point_on_body ? on_body : fixed;
  const Body<float>& plane_body = point_on_body ? fixed : on_body;
  const View1<const float> d = r.part(table, n);
  const auto points = fender_points<float>(
      fender_body.point(contact::three(std::span<const float>(three(ef::kFenderPoint)))),
      plane_body.point(contact::three(std::span<const float>(three(ef::kPlanePoint)))),
      plane_body.vector(contact::three(std::span<const float>(three(ef::kNormal)))),
      d(n) - d(1));
  const double shown = out.values[0] * objects.HLA_FORCE_FACTOR;
  const std::array<double, 2> values = {shown, shown};
  hla_publish_slender(object, points, values, status);
  if (status != 0) {
    ierr = -1;
    ERRMES(kName, 0, LPU, ierr);
  }
}

}  // namespace orva
