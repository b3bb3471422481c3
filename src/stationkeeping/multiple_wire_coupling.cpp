/*
 * Several wires, each a coupling of its own, meet at a massless branch point, and this code finds
 * where their pulls balance. The call for the reference wire solves the branch: wire lengths and
 * stiffnesses, a search for the balance point, at most one half Newton step, then storage of the
 * position and of each intact wire's tension, force and damping state. The calls for the other
 * wires take their force from their own record, so the reference wire has to come first in a time
 * step. Trial values live in scratch arrays shared by the branches and are valid just for the
 * latest evaluation.
 */
#include "stationkeeping/multiple_wire_coupling.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "extlink/hla_objects.h"
#include "numerics/small_matrices.h"
#include "records/keyed_records.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_couplings.h"
#include "stationkeeping/coupling_ends.h"
#include "stationkeeping/multi_wire.h"
#include "store/dms.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace ip = sysdb::ipdms;
namespace sy = sysdb::isys;
namespace kc = sysdb::kcpl;
namespace kp = sysdb::kcpt;
namespace rp = sysdb::rcpt;
namespace tb = sysdb::rcpt::tensioner_block;
namespace rb = sysdb::rcpl::words::branch;
namespace rc = sysdb::rcpl::words;
namespace kr = sysdb::kbra;

constexpr std::string_view kName = "FOCPL3";
constexpr I32 kFailed = 100;
// As the third coordinate of the branch point this marks a branch that has not been solved yet,
// and the search then starts from the wire ends.
constexpr float kUnplaced = -9999.0f;
// A small downward load gives the search a direction when no wire pulls. With every wire slack the
// residual is exactly this weight, 1, which also meets the kBalanced limit; the search has to tell
// that case apart by the number of taut wires.
constexpr float kWeight = 1.0f;    // of the branch point, in force units
constexpr float kBalanced = 1.0f;  // residual accepted as balance
constexpr float kNoBest = 1e10f;
constexpr I32 kIterations = 500;
constexpr I32 kMaxWarnings = 1000;
// Kinds of motion control at a wire's coupling point.
constexpr I32 kCompensator = 1;
constexpr I32 kMotionControl = 2;

// The per-wire values of one solution; they grow to the largest branch once.
struct BranchScratch {
  // Arrays have one entry per wire, and P and U three. After a larger branch they are longer than
  // the present one needs, so loops must stop at the branch's own wire count.
  std::vector<I32> skip;
  std::vector<float> k, l, s, t, p, u;
  I32 warnings = 0;  // branches left unbalanced in this run
};
// Declared ahead because scratch() passes it on while its body calls scratch().
void reset_scratch();
BranchScratch& scratch() { return module_instance<BranchScratch>(reset_scratch); }
void reset_scratch() { scratch() = BranchScratch{}; }

using F3 = std::array<float, 3>;

// What the wires do with the branch at one trial point.
struct Trial {
  F3 r{};           // their pull, without the weight
  float rabs = 0.0f;
  F3 w{};           // the residual: the pull less the weight
  float wabs = 0.0f;
  float tmax = 0.0f;
  I32 taut = 0;
};

// One object serves one FOCPL3 call. The record views point into the run's arrays, so writing
// through them changes the stored couplings, and ierr_ refers to the caller's status.
// refresh_points must run before solve or end, which read the wire ends it updates.
class Branch {
 public:
  Branch(const CouplingModel& m, I32& ierr);
  bool fail() {
    ierr_ = -1;
    ERRMES(kName, kFailed, m_.lpu, ierr_);
    return false;
  }
  layout::RecordOf<kc::kLayout, I32> wire(I32 i) {
    return sysdb::record(kc::kLayout, kcpl_, kbra_.at(kr::kFirstWire, i - 1), nikcpl_);
  }
  layout::RecordOf<rb::kLayout, double> reals(I32 i) {
    return layout::record_view(rb::kLayout, rcpl_.from(wire(i)(kc::kRealStart)));
  }
  I32 wires() const { return nw_; }
  bool active() const { return kbra_(kr::kChecked) != 0; }
  F3 position() const { return {rbra_(1), rbra_(2), rbra_(3)}; }
  void refresh_points();
  bool solve();
  CouplingEnd end(layout::RecordOf<kc::kLayout, const I32> k,
                  layout::RecordOf<rb::kLayout, const double> r);

 private:
  Trial evaluate(const F3& x, bool may_be_best = true);
  bool lengths();
  F3 search();
  void store(const F3& x);
  void warn(const Trial& last);

  const CouplingModel& m_;
  I32& ierr_;
  I32 nikcpl_ = 0;
  View1<I32> kcpl_;
  View1<double> rcpl_;
  layout::RecordOf<kr::kLayout, I32> kbra_;
  View1<float> rbra_;
  I32 nw_ = 0;
  BranchScratch& w_;
  // Set by search when the branch had no earlier position. It changes the step size, the
  // acceptance of slack points and what may count as the best point.
  bool fresh_ = false;
  F3 best_{};
  float best_rabs_ = kNoBest;
};

Branch::Branch(const CouplingModel& m, I32& ierr) : m_(m), ierr_(ierr), w_(scratch()) {
  const auto isys = layout::record_view(sysdb::isys::kLayout,
                                        View1<const I32>(dms::array_view<I32>(m.iwa, ip::ISYS)));
  nikcpl_ = isys(sy::NIKCPL);
  kcpl_ = dms::array_view<I32>(m.iwa, ip::KCPL);
  rcpl_ = dms::array_view<double>(m.iwa, ip::RCPL);
  // For this kind of coupling the first body word holds the number of the branch point, not of a
  // body; the second holds the body at the wire's other end.
  const I32 b = m.kcpl(kc::kBody1);
  kbra_ = sysdb::record(kr::kLayout, dms::array_view<I32>(m.iwa, ip::KBRA), b,
                        kr::record_words(isys(sy::NCPL)));
  rbra_ = sysdb::record(dms::array_view<float>(m.iwa, ip::RBRA), b, 3);
  nw_ = kbra_(kr::kWires);
  const auto n = static_cast<std::size_t>(nw_);
  // The arrays are resized together, so the size of one stands for the rest.
  if (w_.skip.size() < n) {
    w_.skip.resize(n);
    for (auto* v : {&w_.k, &w_.l, &w_.s, &w_.t}) v->resize(n);
    w_.p.resize(3 * n);
    w_.u.resize(3 * n);
  }
}

CouplingEnd Branch::end(layout::RecordOf<kc::kLayout, const I32> k,
                        layout::RecordOf<rb::kLayout, const double> r) {
  CouplingEnd e;
  e.body = k(kc::kBody2);
  e.local = {r.at(rb::kEnd, 0), r.at(rb::kEnd, 1), r.at(rb::kEnd, 2)};
  place_end(m_, e, false);
  return e;
}

// Wires ending at a coupling point follow the point's body and position.
void Branch::refresh_points() {
  // This runs in the call of each wire, not just the reference wire, because the body and local
  // end read later for the result come from the same words.
  for (I32 i = 1; i <= nw_; ++i) {
    const auto k = wire(i);
    if (k(kc::kPoint2) == 0) continue;
    const auto kpt = sysdb::record(kp::kLayout, m_.kcpt, k(kc::kPoint2), m_.nikcpt);
    k(kc::kBody2) = kpt(kp::kBody);
    const auto r = reals(i);
    const auto point = layout::record_at(rp::kLayout, m_.rcpt, kpt(kp::kRealStart) - 1);
    for (I32 j = 0; j < 3; ++j) r.at(rb::kEnd, j) = point.at(rp::kX, j);
  }
}

// Step 4: each intact wire's unstretched length (with what its winch and motion control pay
// out), stiffness and end point.
bool Branch::lengths() {
  const View1<I32> skip{std::span(w_.skip)};
  const View1<float> k{std::span(w_.k)}, l{std::span(w_.l)}, p{std::span(w_.p)};
  for (I32 i = 1; i <= nw_; ++i) {
    const auto c = wire(i);
    const layout::RecordOf<rb::kLayout, const double> r = reals(i);
    const CouplingEnd e = end(c, r);
    // The end point is stored even for a failed wire, since a fresh search averages the ends of
    // all wires and would otherwise use leftovers from another branch.
    for (I32 j = 1; j <= 3; ++j) p(3 * (i - 1) + j) = static_cast<float>(View1{std::span(e.pos)}(j));
    skip(i) = c(kc::kFailureMode) == 1 && c(kc::kActiveAtStart) == 0 ? 1 : 0;
    if (skip(i) != 0) continue;
    double length = r(rb::kLength);
    if (const I32 point = c(kc::kPoint2); point != 0) {
      const auto kpt = sysdb::record(kp::kLayout, m_.kcpt, point, m_.nikcpt);
      const I32 s = kpt(kp::kRealStart);
      if (layout::record_view(kp::kDeviceLayout, kpt.words())(kp::kWinch) > 0) length += m_.rcpt(s + rp::kPaidOutLength);
      if (kpt(kp::kControl) == kCompensator) {
        length += tb::of(m_.rcpt, s, kpt(kp::kTensionerPlace))(tb::kCompensatorLength);
      } else if (kpt(kp::kControl) == kMotionControl) {
        length += m_.rcpt(s + rp::kMotionControlLength);
      }
    }
    // A winch paid in past the wire's end leaves no wire, not a negative length.
    length = std::max(0.0, length);
    // The wire and its end flexibility act as springs in series. With EA = 1000, length 9 and
    // flexibility 0.001, the stiffness is 1000 / (1 + 9) = 100. A length of 0 still works with a
    // flexibility, giving 1 / 0.001 = 1000; with both zero the divisor vanishes, hence the error
    // stop.
    const double flex = r(rb::kFlexibility), ea = r(rb::kStiffness);
    if (length == 0.0 && flex == 0.0) {
      FixedText id(8);
      I32 status = 0;
      GET_CHID(kbra_.at(kr::kFirstWire, i - 1), id, ORVA_NAMESPACE::kCouplings, status);
      write_line(m_.lpu, "*** ERROR, Winch of coupling <" + std::string(id.trimmed()) +
                             "> has been run to far (RLEN=0)");
      return fail();
    }
    l(i) = static_cast<float>(length);
    k(i) = static_cast<float>(ea / (flex * ea + length));
  }
  return true;
}

// Each call overwrites the scratch lengths, directions and tensions. The best point is ranked by
// the pull without the weight and needs a taut wire, because a wholly slack branch has a pull of
// zero and would win every comparison.
Trial Branch::evaluate(const F3& x, bool may_be_best) {
  Trial t;
  MUWIFO(nw_, kbra_.words().all(), nikcpl_, kcpl_.all(), rcpl_.all(), w_.skip, x, w_.p, w_.k, w_.l,
         m_.time, t.r, t.tmax, t.taut, w_.s, w_.u, w_.t, t.rabs);
  if (may_be_best && t.rabs < best_rabs_ && t.taut >= 1) {
    best_rabs_ = t.rabs;
    best_ = x;
  }
  t.w = {t.r[0], t.r[1], t.r[2] - kWeight};
  t.wabs = std::sqrt(t.w[0] * t.w[0] + t.w[1] * t.w[1] + t.w[2] * t.w[2]);
  return t;
}

// The zero of the line through (a, ra) and (b, rb), as a step from a; none (0, false) when the
// two residuals hardly differ.
bool secant(float a, float ra, float b, float rb, float& step) {
  if (std::fabs(rb - ra) <= 0.1f) return false;
  step = -ra * (b - a) / (rb - ra);
  return true;
}

// Moves along the residual force. A residual of exactly zero still gives a step, -d, so the second
// point for the secant differs from the first.
float toward(float residual, float d) { return residual > 0.0f ? d : -d; }

// Steps 5-9: a vertical search from the last position (or, fresh, from the middle of the
// ends), then a coordinate search by secant steps.
F3 Branch::search() {
  F3 x = position();
  fresh_ = x[2] == kUnplaced;
  if (fresh_) {
    x = {0.0f, 0.0f, 0.0f};
    const View1<const float> p{std::span(w_.p)};
    for (I32 i = 1; i <= nw_; ++i) {
      for (I32 j = 0; j < 3; ++j) x[static_cast<std::size_t>(j)] += p(3 * (i - 1) + j + 1);
    }
    for (float& v : x) v /= static_cast<float>(nw_);
  }
  // A fresh start may be far from the balance and takes coarse vertical steps; later time steps
  // begin close to it.
  float dz = fresh_ ? 0.2f : 0.01f, dx = 0.1f, dy = 0.1f;

  // 7. Vertical search.
  Trial e;
  Trial before;
  float last = 0.0f;
  bool moved = false;
  // The point follows the vertical residual until a taut wire pulls it upwards: a slack branch
  // sinks under the weight until a wire catches it. From a known position a balanced point is
  // returned at once, which includes a wholly slack one. A fresh branch accepts balance only with
  // a taut wire and after a move.
  for (;;) {
    e = evaluate(x, !fresh_);
    if (e.wabs <= kBalanced) {
      if (!fresh_) return x;
      if (e.taut >= 1 && moved) {
        // Steps back to the point before the balance and restores that point's trial, so X and E
        // belong together when the coordinate search starts from them.
        x[2] -= last;
        e = before;
        break;
      }
    }
    if (e.w[2] > 0.0f && e.taut >= 1) break;
    last = toward(e.w[2], dz);
    x[2] += last;
    moved = true;
    before = e;
  }

  // 8. Coordinate search.
  F3 est = x;
  Trial ep;
  // Each pass probes x, y and z in turn and uses the residuals of two points for a secant step.
  // The step sizes never grow: each becomes the smaller of itself and the latest secant step,
  // which narrows the search around the balance. From the fourth pass on, the x and y steps are
  // also clamped to the present step size.
  for (I32 it = 1; it <= kIterations; ++it) {
    F3 t1 = est;
    t1[0] += toward(e.w[0], dx);
    const Trial e1 = evaluate(t1);
    float step = 0.0f;
    if (it >= 4 && secant(est[0], e.w[0], t1[0], e1.w[0], step)) {
      step = std::clamp(step, -dx, dx);
      est[0] += step;
      dx = std::min(dx, std::fabs(step));
    }
    F3 t2 = est;
    t2[1] += toward(e1.w[1], dy);
    const Trial e2 = evaluate(t2);
    if (secant(t1[1], e1.w[1], t2[1], e2.w[1], step)) {
      if (it >= 4) step = std::clamp(step, -dy, dy);
      t1[1] += step;
      dy = std::min(dy, std::fabs(step));
    }
    F3 p = t1;
    ep = evaluate(p);
    F3 t3;
    Trial e3;
    // A vertical probe that leaves every wire slack says nothing about stiffness, so the step is
    // cut to a third and tried again. Starting from 0.2 this takes at most five cuts, to about
    // 0.0008, before the probe is accepted as it is.
    for (;;) {
      t3 = p;
      t3[2] += toward(ep.w[2], dz);
      e3 = evaluate(t3);
      if (e3.taut != 0 || dz <= 0.001f) break;
      dz /= 3.0f;
    }
    // On a branch with a known position, tensions all below 1 mean that the wires hang practically
    // slack, and there is no balance worth refining.
    if (!fresh_ && e3.tmax < kBalanced) return t3;
    if (secant(p[2], ep.w[2], t3[2], e3.w[2], step)) {
      p[2] += step;
      dz = std::min(dz, std::fabs(step));
    }
    ep = evaluate(p);
    if (it < kIterations && ep.wabs <= kBalanced) return p;
    est = p;
    e = ep;
  }
  warn(ep);
  return est;
}

// An unbalanced branch does not stop the run: solve continues with the last point or a better one
// met on the way. The count is kept in the scratch and limits the output to 1000 warnings.
void Branch::warn(const Trial& last) {
  if (w_.warnings >= kMaxWarnings) return;
  ++w_.warnings;
  std::string id;
  HOLCHA(id, kbra_.span(kr::kName, kr::kNameWords), kr::kNameWords);
  write_line(m_.lpu, "");
  write_line(m_.lpu, " *** WARNING, EQUILIBRIUM OF BRANCH POINT <" + id + "> NOT FOUND");
  write_line(m_.lpu, Line()
                         .a(" Time =")
                         .f(m_.time, 11, 3)
                         .a(" Unbal. force =")
                         .e(last.wabs, 12, 4)
                         .a(" Limit =")
                         .e(kBalanced, 12, 4)
                         .str());
}

// Step 12: the branch's position and every intact wire's damping state, tension and force;
// breaking wires, and a branch left reaching fewer than two bodies.
void Branch::store(const F3& x) {
  // The tensions, lengths and directions used below come from the scratch, so the last evaluation
  // before this call must have been made at this same X.
  for (I32 j = 1; j <= 3; ++j) rbra_(j) = View1{std::span(x)}(j);
  const View1<const I32> skip{std::span(w_.skip)};
  const View1<const float> l{std::span(w_.l)}, s{std::span(w_.s)}, t{std::span(w_.t)},
      u{std::span(w_.u)};
  bool broke = false;
  for (I32 i = 1; i <= nw_; ++i) {
    if (skip(i) != 0) continue;
    const auto c = wire(i);
    const auto r = reals(i);
    const double elongation = static_cast<double>(s(i)) - l(i);
    // The first solution makes the present elongation the reference. The update below then finds
    // no change in elongation and starts with a damping force of zero instead of a jump.
    if (c(kc::wire::kDampingReady) == 0) {
      r(rb::kDampingTime) = 0.0;
      r(rb::kDampingForce) = 0.0;
      r(rb::kDampingElongation) = elongation;
      c(kc::wire::kDampingReady) = 1;
    }
    // A repeated solution at the same time leaves the damping state alone. MUWIFO then finds a
    // time that is not later than the stored one and applies the stored damping force.
    if (m_.time > r(rb::kDampingTime)) {
      const double damping =
          t(i) < 1.0f || l(i) == 0.0f
              ? 0.0
              : r(rb::kDamping) * (elongation - r(rb::kDampingElongation)) /
                    (l(i) * (m_.time - r(rb::kDampingTime)));
      r(rb::kDampingTime) = m_.time;
      r(rb::kDampingElongation) = elongation;
      r(rb::kDampingForce) = damping;
    }
    r(rb::kTension) = t(i);
    for (I32 j = 0; j < 3; ++j) r.at(rb::kWireForce, j) = t(i) * u(3 * (i - 1) + j + 1);
    if (c(kc::kFailureMode) == 1 && m_.time >= r(rc::kFailureTime) &&
        t(i) > r(rc::kBreakingStrength)) {
      // The cleared flag makes lengths skip this wire from the next solution on. The position just
      // stored was still found with the wire in place; the remaining wires find their new balance
      // in the next solve.
      c(kc::kActiveAtStart) = 0;
      for (I32 j = 0; j < 4; ++j) r.at(rb::kTension, j) = 0.0;
      broke = true;
    }
  }
  if (!broke) return;
  // A branch whose remaining wires end on a single body no longer connects anything. With wires to
  // bodies 1, 1 and 2, losing the third leaves body 1 alone, and the cleared word makes active()
  // false, so later calls return without a force.
  I32 first = 0;
  bool two = false;
  for (I32 i = 1; i <= nw_; ++i) {
    const auto c = wire(i);
    if (c(kc::kFailureMode) == 1 && c(kc::kActiveAtStart) == 0) continue;
    if (first == 0) first = c(kc::kBody2);
    if (c(kc::kBody2) != first) two = true;
  }
  if (!two) kbra_(kr::kChecked) = 0;
}

bool Branch::solve() {
  if (!lengths()) return false;
  F3 x = search();
  // 10. The best point met on the way when it balances better.
  Trial last = evaluate(x);
  // The scratch has to match the chosen point, so each change of X in this method is followed by a
  // new evaluation.
  if (best_rabs_ < last.rabs) {
    x = best_;
    last = evaluate(x);
  }
  // 11. With every intact wire taut, half a Newton step.
  const auto intact = static_cast<I32>(std::count(w_.skip.begin(), w_.skip.begin() + nw_, 0));
  // The linear correction assumes that each intact wire pulls. This condition also keeps wires of
  // length zero out of BPPOS, where the length is a divisor, since such a wire is never counted as
  // taut.
  if (last.taut == intact) {
    I32 status = 0;
    BPPOS(x, nw_, w_.skip, w_.k, w_.u, w_.t, w_.s, last.r, m_.lpu, status);
    if (status < 0) return fail();
    last = evaluate(x);
  }
  store(x);
  return true;
}

}  // namespace

// Builds the stiffness of the wires at X and moves X by half of the inverse stiffness times the
// pull R. Each unskipped wire needs a non-zero length S. If the matrix cannot be inverted, ierr is
// -1 and X is unchanged.
void BPPOS(std::span<float> X, I32 NW, std::span<const I32> SKIP, std::span<const float> K,
           std::span<const float> U, std::span<const float> T, std::span<const float> S,
           std::span<const float> R, I32 LPU, I32& ierr) {
  const View1<const I32> skip(SKIP);
  const View1<const float> k(K), u(U), t(T), s(S);
  std::array<float, 9> a{};
  const View1<float> am{std::span(a)};
  for (I32 w = 1; w <= NW; ++w) {
    if (skip(w) != 0) continue;
    for (I32 j = 1; j <= 3; ++j) {
      for (I32 i = 1; i <= 3; ++i) am(3 * (j - 1) + i) += k(w) * u(3 * (w - 1) + i) * u(3 * (w - 1) + j);
      // Indices 1, 5 and 9 are the diagonal. T / S is the sideways stiffness of a tensioned wire:
      // a vertical wire with K = 100, T = 50 and S = 10 gives 5, 5 and 105. A horizontal pull of 1
      // then moves X by 0.5 × 1 / 5 = 0.1.
      am(4 * j - 3) += t(w) / s(w);
    }
  }
  std::array<float, 9> inverse{};
  I32 status = 0;
  M3INV(a, inverse, LPU, status);
  if (status < 0) {
    write_line(LPU, "");
    write_line(LPU, "     *** ERROR *** in routine BPPOS");
    write_line(LPU, "     Call to routine M3INV");
    write_line(LPU, "");
    ierr = -1;
    return;
  }
  std::array<float, 3> dx{};
  MULT(inverse, R.first(3), dx, 3, 3, 1, 3, 3, 3);
  const View1<float> x(X);
  // Half the step guards against overshoot where the stiffness changes along the way.
  for (I32 i = 1; i <= 3; ++i) x(i) += 0.5f * View1{std::span(dx)}(i);
}

void FOCPL3(const CouplingModel& m, I32& ierr) {
  const CouplingStart opening(m, kName, ierr);
  const auto k = opening.k;
  const auto r = opening.r;
  if (!opening.of_kind(kc::kMultipleWire, kFailed)) return;
  Branch branch(m, ierr);
  branch.refresh_points();
  // Leaves before the force is set when the branch is inactive, or when the restoring word is 1 in
  // module 3.
  if ((k(kc::kRestoring) == 1 && m.module == 3) || !branch.active()) return;
  // A failed solution has already set ierr and printed its message, so nothing more is published
  // or returned.
  if (k(kc::kReferenceWire) == 1 && !branch.solve()) return;

  const CouplingEnd end = branch.end(k, r);
  if (opening.published(false)) {
    const I32 object = opening.object(kFailed);
    if (object < 0) return;
    const HlaObjects& objects = hla_objects();
    I32 status = 0;
    const std::array<float, 3> x = branch.position();
    // The published line runs from the branch point to this wire's end on the body.
    const std::array<double, 6> points = {x[0], x[1], x[2], end.pos[0], end.pos[1], end.pos[2]};
    const std::array<double, 1> values = {r(rb::kTension) * objects.HLA_FORCE_FACTOR};
    hla_publish_slender(object, points, values, status);
    if (status != 0) return (void)branch.fail();
  }
  // The stored force is the tension times the direction from the wire's end towards the branch
  // point, which is the pull on the body at that end.
  kept_result(m, end, r(rb::kTension),
              {r.at(rb::kWireForce, 0), r.at(rb::kWireForce, 1), r.at(rb::kWireForce, 2)});
}

}  // namespace orva
