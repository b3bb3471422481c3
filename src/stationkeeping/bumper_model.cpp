/*
 * Turns the distance between two straight segments into a pushing force with damping and returns
 * it as opposite loads on the two ends. The template bumper holds the geometry and the force law;
 * D_FOBUMP and FOBUMP run it in double and single precision. FOCPL6 and FOELM3 view their records
 * as a BumperData, evaluate it, copy the forces to the result record, keep part of them in the
 * real record and may publish them. The kept words link the two FOCPL6 calls of a coupling, so the
 * lower-numbered body's call has to come first.
 */
#include "stationkeeping/bumper_model.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "base/errmes.h"
#include "base/units.h"
#include "base/views.h"
#include "extlink/hla_objects.h"
#include "runadmin/body_records.h"
#include "runadmin/sysdb_couplings.h"
#include "runadmin/sysdb_positioning.h"
#include "stationkeeping/contact_precision.h"
#include "stationkeeping/coupling_ends.h"
#include "stationkeeping/tensioner_step.h"

namespace orva {

namespace {

using I32 = std::int32_t;
using contact::Body;
using contact::V3;
using contact::operator+;
using contact::operator-;
using contact::operator*;

// What the two precisions of the bumper differ in besides the arithmetic.
struct DoubleBumper : contact::DoubleKind {
  static constexpr std::string_view kName = "D_FOBU";
  static constexpr double kParallel = 1.0e-10;  // |U x W|^2 at or below it: parallel
  static double ptl(const V3<double>& x, const V3<double>& a, const V3<double>& u, double& t) {
    double dist = 0.0;
    D_PTL(x, a, u, dist, t);
    return dist;
  }
};
struct SingleBumper : contact::SingleKind {
  static constexpr std::string_view kName = "FOBUMP";
  static constexpr float kParallel = 0.0f;
  static float ptl(const V3<float>& x, const V3<float>& a, const V3<float>& u, float& t) {
    float dist = 0.0f;
    PTL(x, a, u, dist, t);
    return dist;
  }
};

// Finds the contact points ca on A and cb on B and the unit normal N from A to B, then the force
// at their distance, then the loads on both ends. A return without failure before that means no
// force and leaves out at zero. ierr is written on failure only, so the caller must clear it
// first.
template <class K>
void bumper(const ContactEnd& e1, const ContactEnd& e2, const BumperData<typename K::Real>& bd,
            BumperResult<typename K::Real>& out, I32 lpu, I32& ierr) {
  using R = typename K::Real;
  using contact::cross;
  using contact::dot;
  using contact::norm;
  out = {};
  const auto fail = [&](I32 label) {
    ierr = -1;
    ERRMES(K::kName, label, lpu, ierr);
  };
  const Body<R> b1(e1), b2(e2);
  const V3<R> a1 = b1.point(contact::three(bd.a1)), a2 = b1.point(contact::three(bd.a2));
  const V3<R> p1 = b2.point(contact::three(bd.b1)), p2 = b2.point(contact::three(bd.b2));
  // Points on A are a1 + u U and points on B are p1 + v W, with u and v between 0 and 1 inside the
  // segments.
  const V3<R> U = a2 - a1, W = p2 - p1, Rv = p1 - a1;
  V3<R> q1 = p1, q2 = p2;  // segment B's ends in the order used
  const R dn = View1<const R>(bd.d)(bd.npt);

  // The common normal; parallel segments take the perpendicular through the middle between the
  // start of B and the end of A.
  V3<R> N = cross(U, W);
  const R nn = dot(N, N);
  const bool skew = nn > K::kParallel;
  R u = 0, v = 0;
  V3<R> ca{}, cb{};
  if (skew) {
    N = (1 / std::sqrt(nn)) * N;
  } else {
    // The part of Rv perpendicular to U, scaled by |U|^2. It vanishes when B's start lies on A's
    // line, which leaves no direction to push in.
    N = cross(cross(U, Rv), U);
    if (dot(N, N) <= 0) {
      write_line(lpu, "");
      write_line(lpu, " Lines are overlapping");
      return fail(110);
    }
    // B is turned to run the same way as A. With A from x = 0 to 4 and B from 2 to 6, the middle
    // is at x = 3, so u = 0.75 and v = 0.25.
    if (dot(U, W) < 0) std::swap(q1, q2);
    const V3<R> middle = R{0.5} * (q1 + a2);
    const R la = norm(U);
    const V3<R> ua = (1 / la) * U;
    u = dot(middle - a1, ua) / la;
    v = dot(middle - q1, ua) / norm(q2 - q1);
    ca = a1 + u * U;
    cb = q1 + v * (q2 - q1);
    N = (1 / norm(cb - ca)) * (cb - ca);
  }
  // The projection is the signed distance between the two infinite lines. A negative one means
  // that N points from B to A; the force signs below need the opposite.
  R delta = dot(Rv, N);
  if (delta < 0) {
    N = R{-1} * N;
    delta = -delta;
  }
  if (delta >= dn) return;

  if (skew) {
    // u U - v W = R - delta N from the two components with the largest determinant.
    const V3<R> rhs = Rv - delta * N;
    // Each determinant is a component of U x W up to sign, and the largest gives the best
    // conditioned pair. U = (2, 0, 0), W = (0, 2, 0) and rhs = (1, -1, 0) pick the third, -4, and
    // yield u = v = 0.5.
    const std::array<R, 3> det = {U[2] * W[1] - U[1] * W[2], U[2] * W[0] - U[0] * W[2],
                                  U[1] * W[0] - U[0] * W[1]};
    constexpr std::array<std::pair<std::size_t, std::size_t>, 3> rows = {
        std::pair<std::size_t, std::size_t>{1, 2}, {0, 2}, {0, 1}};
    std::size_t pick = 0;
    if (std::abs(det[1]) > std::abs(det[pick])) pick = 1;
    if (std::abs(det[2]) > std::abs(det[pick])) pick = 2;
    const R dt = det[pick];
    // In double precision, |U x W|^2 above 1e-10 keeps the largest determinant above 5e-6, so this
    // limit can stop the single-precision run only.
    if (std::abs(dt) < static_cast<R>(1.0e-12)) return fail(130);
    const auto [i, j] = rows[pick];
    u = (W[i] * rhs[j] - rhs[i] * W[j]) / dt;
    v = (U[i] * rhs[j] - rhs[i] * U[j]) / dt;
    ca = a1 + u * U;
    cb = p1 + v * W;
  }

  if (!(u > 0 && u < 1 && v > 0 && v < 1)) {
    // The contact is at an end: the nearest of eight end-point distances.
    const R lu = norm(U), lw = norm(W);
    const V3<R> ua = (1 / lu) * U, ub = (1 / lw) * W;
    const R big = dn + 1;
    std::array<R, 4> t{};
    // A's ends to B's line, B's ends to A's line, then end to end; points below must keep this
    // order. The ptl calls also fill t, the foot of each perpendicular. For A from (1, 0, 0) to
    // (2, 0, 0) and B from (0, -1, 0.5) to (0, 1, 0.5), the first wins with 1.118 at t = 1.
    std::array<R, 8> cand = {K::ptl(a1, q1, ub, t[0]), K::ptl(a2, q1, ub, t[1]),
                             K::ptl(q1, a1, ua, t[2]), K::ptl(q2, a1, ua, t[3]),
                             norm(q1 - a1),            norm(q2 - a1),
                             norm(q1 - a2),            norm(q2 - a2)};
    for (std::size_t c = 0; c < 4; ++c) {
      const R length = c < 2 ? lw : lu;
      // A perpendicular whose foot misses the other segment is no contact. It becomes dn + 1, so
      // even if it wins, the distance test after the search returns without force.
      if (!skew || t[c] < 0 || t[c] > length) cand[c] = big;
    }
    std::size_t best = 0;
    for (std::size_t c = 1; c < 8; ++c) {
      if (cand[c] < cand[best]) best = c;
    }
    delta = cand[best];
    if (delta >= dn) return;
    const std::array<std::pair<V3<R>, V3<R>>, 8> points = {{{a1, q1 + t[0] * ub},
                                                            {a2, q1 + t[1] * ub},
                                                            {a1 + t[2] * ua, q1},
                                                            {a1 + t[3] * ua, q2},
                                                            {a1, q1},
                                                            {a1, q2},
                                                            {a2, q1},
                                                            {a2, q2}}};
    ca = points[best].first;
    cb = points[best].second;
    const R length = norm(cb - ca);
    const R diagonal = static_cast<R>(0.5773503);
    // Coinciding points have no direction between them; the unit diagonal avoids a division by
    // zero.
    N = length < static_cast<R>(1.0e-10) ? V3<R>{diagonal, diagonal, diagonal}
                                         : (1 / length) * (cb - ca);
  }
  // Touching segments get no force, since a zero distance does not tell which side to push to.
  if (delta < static_cast<R>(1.0e-10)) return;

  // Positive when the contact points move apart, because N points from A to B.
  const R vn = dot(b2.velocity_at(cb) - b1.velocity_at(ca), N);
  R fs = 0, c = 0;
  if (const I32 label =
          contact::characteristic<K>(bd.method, delta, bd.npt, bd.d, bd.f, bd.c, fs, c, lpu);
      label != 0) {
    return fail(label);
  }
  const R fn = fs + contact::damping_force(c, bd.exponent, bd.vlim, vn);
  // The bumper never pulls: a negative sum of table force and damping counts as no force.
  if (fn <= 0) return;
  const V3<R> on1 = (-fn) * N;
  out.values = {fn, on1[0], on1[1], on1[2], R{0}};
  contact::end_result(b1, on1, b1.local_point(ca), out.end1);
  contact::end_result(b2, fn * N, b2.local_point(cb), out.end2);
}

}  // namespace

double D_PTL(std::span<const double, 3> X, std::span<const double, 3> A,
             std::span<const double, 3> U, double& DIST, double& T) {
  // Pythagoras, with vv the squared length of X - A and p its part along U. X = (3, 4, 0), A = 0
  // and U = (0.6, 0.8, 0) give vv = 25 and p = 5, hence DIST 0.
  double vv = 0.0, p = 0.0;
  for (std::size_t i = 0; i < 3; ++i) {
    const double v = X[i] - A[i];
    vv += v * v;
    p += v * U[i];
  }
  T = p;
  DIST = std::sqrt(std::max(0.0, vv - p * p));
  return p * p;
}

void D_FOBUMP(const ContactEnd& body1, const ContactEnd& body2, const BumperData<double>& data,
              BumperResult<double>& out, I32 lpu, I32& ierr) {
  bumper<DoubleBumper>(body1, body2, data, out, lpu, ierr);
}

void FOBUMP(const ContactEnd& body1, const ContactEnd& body2, const BumperData<float>& data,
            BumperResult<float>& out, I32 lpu, I32& ierr) {
  bumper<SingleBumper>(body1, body2, data, out, lpu, ierr);
}

namespace {

namespace kc = sysdb::kcpl;
namespace rb = sysdb::rcpl::words::bumper;
namespace ke = sysdb::kelm;
namespace kb = sysdb::kelm::bumper;
namespace eb = sysdb::relm::bumper;

// The four segment ends in global axes, three doubles each.
template <class R>
std::array<double, 12> segment_points(const Body<R>& one, std::span<const R> a,
                                      const Body<R>& two, std::span<const R> b) {
  const std::array<V3<R>, 4> p = {one.point(contact::three(a)),
                                  one.point(contact::three(a.subspan(3))),
                                  two.point(contact::three(b)),
                                  two.point(contact::three(b.subspan(3)))};
  std::array<double, 12> out{};
  for (std::size_t i = 0; i < 4; ++i) {
    for (std::size_t j = 0; j < 3; ++j) out[3 * i + j] = p[i][j];
  }
  return out;
}

}  // namespace

void FOCPL6(const CouplingModel& m, I32& ierr) {
  constexpr std::string_view kName = "FOCPL6";
  const CouplingStart opening(m, kName, ierr);
  const View1<double> res = opening.res;
  const auto k = opening.k;
  const auto r = opening.r;
  const auto fail = [&] { opening.fail(100); };
  const I32 b1 = k(kc::kBody1), b2 = k(kc::kBody2);
  // The kept force acts on the coupling's first body, so its negative is the force on the second.
  // Nothing is recomputed: the words hold what the last successful call for the lower-numbered
  // body stored.
  if (m.ibody != std::min(b1, b2)) {
    res(1) = r(rb::kKeptNormal);
    for (I32 i = 1; i <= 3; ++i) res(1 + i) = -r.at(rb::kKeptForce, i - 1);
    for (I32 i = 1; i <= 6; ++i) res(4 + i) = r.at(rb::kKeptOther, i - 1);
    return;
  }

  const I32 n = k(kc::kPoints);
  const View1<const double> st(m.state), vl(m.velloc), gm(m.gamma);
  const auto end = [&](I32 body) {
    return ContactEnd{
        0, sysdb::record(body_state::kLayout, st, body, body_state::kWords).words().all(),
        sysdb::record(gm, body, 9).all(), sysdb::record(vl, body, 6).all()};
  };
  // The table follows the velocity limit.
  const View1<double> table = r.from(rb::kVelocityLimit).from(2);
  // The spans look straight into the record. The table is stored by column: with n = 2 it is two
  // distances, two forces, two dampings.
  const BumperData<double> bd{
      .a1 = r.span(rb::kSegment1, 3),
      .a2 = r.from(rb::kSegment1).span(4, 3),
      .b1 = r.span(rb::kSegment2, 3),
      .b2 = r.from(rb::kSegment2).span(4, 3),
      .vlim = r(rb::kVelocityLimit),
      .exponent = r(rb::kDampingExponent),
      .method = k(kc::elongation::kInterpolation),
      .npt = n,
      .d = table.span(1, n),
      .f = table.span(1 + n, n),
      .c = table.span(1 + 2 * n, n),
  };
  BumperResult<double> out;
  I32 status = 0;
  D_FOBUMP(end(b1), end(b2), bd, out, m.lpu, status);
  if (status != 0) return fail();
  // The record may name the higher-numbered body first, so the computing body can be either end.
  const bool first_end = m.ibody == b1;
  const std::array<double, 6>& mine = first_end ? out.end1 : out.end2;
  const std::array<double, 6>& other = first_end ? out.end2 : out.end1;
  // The normal force and the force components are stored as one run from kKeptNormal, but read
  // back from kKeptForce, so these words must stay adjacent.
  for (I32 i = 1; i <= 4; ++i) {
    res(i) = View1{out.values}(i);
    r.at(rb::kKeptNormal, i - 1) = res(i);
  }
  for (I32 i = 1; i <= 6; ++i) {
    res(4 + i) = View1{mine}(i);
    r.at(rb::kKeptOther, i - 1) = View1{other}(i);
  }

  // The higher-numbered body's call has already returned, so it never publishes a second time. A
  // failed publication leaves the results and kept words in place.
  if (!opening.published(true)) return;
  const I32 object = opening.object(100);
  if (object < 0) return;
  const HlaObjects& objects = hla_objects();
  const auto points = segment_points<double>(Body<double>(end(b1)), r.span(rb::kSegment1, 6),
                                             Body<double>(end(b2)), r.span(rb::kSegment2, 6));
  const double shown = r(rb::kKeptNormal) * objects.HLA_FORCE_FACTOR;
  const std::array<double, 2> values = {shown, shown};
  hla_publish_slender(object, points, values, status);
  if (status != 0) return fail();
}

void FOELM3(double TIME, std::span<I32> KELM, std::span<float> RELM, std::span<const double> STATE,
            std::span<const double> GAMMA, std::span<const double> VELLOC,
            std::span<double> RESULT, I32 ITER, I32 IHLA, I32 IVIS, I32 MODULE, I32 IBODY,
            I32 NOBJ, I32 LPU, I32& ierr) {
  (void)TIME, (void)ITER;
  constexpr std::string_view kName = "FOELM3";
  // Clearing first leaves zeros after a failed evaluation and in the last two of the nine words,
  // which nothing below writes.
  std::fill(RESULT.begin(), RESULT.end(), 0.0);
  const auto fail = [&] {
    ierr = -1;
    ERRMES(kName, 0, LPU, ierr);
  };
  const auto k = layout::record_view(ke::kLayout, View1<I32>(KELM));
  const auto r = layout::record_view(sysdb::relm::kLayout, View1<float>(RELM));
  const I32 n = k(ke::NPTH);
  const ContactEnd body{0, STATE, GAMMA, VELLOC};
  // The 1 marks earth, which needs no state, matrix or velocity.
  const ContactEnd earth{1, {}, {}, {}};
  const auto table = eb::kTable;
  const BumperData<float> bd{
      .a1 = r.span(eb::kBodySegment, 3),
      .a2 = r.from(eb::kBodySegment).span(4, 3),
      .b1 = r.span(eb::kEarthSegment, 3),
      .b2 = r.from(eb::kEarthSegment).span(4, 3),
      .vlim = r(eb::kVelocityLimit),
      .exponent = r(eb::kDampingExponent),
      .method = k(kb::kInterpolation),
      .npt = n,
      .d = r.span(table, n),
      .f = r.from(table).span(1 + n, n),
      .c = r.from(table).span(1 + 2 * n, n),
  };
  BumperResult<float> out;
  I32 status = 0;
  FOBUMP(body, earth, bd, out, LPU, status);
  if (status < 0) return fail();
  // No contact stores 0 here, while a failed evaluation has returned above and leaves the earlier
  // value.
  r(eb::kNormalForce) = out.values[0];
  const View1<double> res(RESULT);
  res(1) = out.values[0];
  for (I32 i = 1; i <= 6; ++i) res(1 + i) = View1{out.end1}(i);

  if (MODULE != 3 || !((IHLA == 1 && k(kb::kHlaExport) == 1) || IVIS == 1)) return;
  HlaObjects& objects = hla_objects();
  const I32 object = objects.positioning.at(IBODY, NOBJ);
  if (object < 0) return fail();
  const auto points = segment_points<float>(Body<float>(body), r.span(eb::kBodySegment, 6),
                                            Body<float>(earth), r.span(eb::kEarthSegment, 6));
  const double shown = static_cast<double>(out.values[0]) * objects.HLA_FORCE_FACTOR;
  const std::array<double, 2> values = {shown, shown};
  hla_publish_slender(object, points, values, status);
  if (status != 0) return fail();
}

}  // namespace orva
