/*
 * Evaluates a line between two bodies through a user routine and shares the result between the two
 * bodies' calls. The call for the lower-numbered body works out the line length and end
 * kinematics, runs the routine and stores both end forces in the coupling's real record. The call
 * for the other body only reads its end's stored force, so it has to come second in each
 * evaluation. Both calls then turn the force to body axes and add its moment. Integer state and a
 * small block per coupling live in this module between calls.
 */
#include "stationkeeping/external_coupling.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "base/errmes.h"
#include "base/module_state.h"
#include "base/units.h"
#include "extlink/ext_states.h"
#include "extlink/hla_objects.h"
#include "extlink/user_libraries.h"
#include "numerics/vector_helpers.h"
#include "runadmin/body_records.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"
#include "stationkeeping/coupling_ends.h"
#include "store/dms.h"

namespace orva {

namespace {

using I32 = std::int32_t;
using Three = std::array<double, 3>;
using Three32 = std::array<float, 3>;
namespace kc = sysdb::kcpl;
namespace kp = sysdb::kcpt;
namespace rp = sysdb::rcpt;
namespace rl = sysdb::rcpl::words::line;
namespace rc = sysdb::rcpl::words;
namespace ip = sysdb::ipdms;
namespace sy = sysdb::isys;
namespace bs = body_state;

constexpr std::string_view kName = "FOCPL4";
constexpr I32 kBreaks = CouplingStart::kBreaks, kActivates = CouplingStart::kActivates;
constexpr std::size_t kMessageWidth = 60;

// The integer blocks of the external couplings, by coupling number, and the integer state of
// the external-function users (three words per state word, as the real state); they only grow.
struct Blocks {
  std::vector<I32> words;
  std::vector<I32> state;
};
void reset_blocks();
Blocks& blocks() { return module_instance<Blocks>(reset_blocks); }
void reset_blocks() { blocks() = Blocks{}; }

Three plus(const Three& a, const Three& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Three32 single(const Three& a) {
  return {static_cast<float>(a[0]), static_cast<float>(a[1]), static_cast<float>(a[2])};
}

// local is in body axes, arm and x are in global axes. The single-precision vectors are what the
// routine receives; they start at zero, so an acceleration that is not computed goes out as zero.
struct End {
  I32 body = 0;
  I32 point = 0;
  layout::RecordOf<kp::kLayout, const I32> kpt;
  I32 s = 0;  // first of the point's reals
  Three local{}, arm{}, x{};
  Three32 pos{}, vel{}, own{}, acc{};
};

}  // namespace

void FOCPL4(const CouplingModel& m, I32& ierr) {
  const CouplingStart opening(m, kName, ierr);
  const auto fail = [&](I32 label) { opening.fail(label); };
  // 1. The body is the user routine's current body.
  if (EXTSTATES::allocated().nb >= m.ibody) EXTSTATES::UPD_EXT_BODY(m.ibody);
  const View1<double> res = opening.res;
  const auto k = opening.k;
  const auto r = opening.r;
  if (!opening.of_kind(kc::kUserCoupling, 100)) return;
  // The rest of the routine tells the ends apart by body number, which needs two different bodies.
  if (k(kc::kBody1) == k(kc::kBody2)) return fail(110);
  const I32 mode = opening.mode();
  if (opening.broken()) return;

  // 4. The ends: at a coupling point its body and place, else the record's.
  std::array<CouplingEnd, 2> found;
  if (!coupling_ends(m, rl::kEnd1, rl::kEnd2, true, found)) return fail(120);
  std::array<End, 2> ends;
  for (I32 j = 0; j < 2; ++j) {
    End& end = ends[static_cast<std::size_t>(j)];
    const CouplingEnd& at = found[static_cast<std::size_t>(j)];
    end.body = at.body;
    end.point = at.point;
    end.kpt = at.kpt;
    end.s = at.s;
    end.local = at.local;
  }
  const View1<const double> st(m.state), vl(m.velloc), gam(m.gamma);
  const auto matrix = [&](I32 b) { return sysdb::record(gam, b, 9).all(); };
  for (End& end : ends) {
    end.arm = end.local;
    TV3(end.arm, matrix(end.body));
    const bs::Record<const double> s = sysdb::record(bs::kLayout, st, end.body, bs::kWords);
    for (std::size_t i = 0; i < 3; ++i) {
      end.x[i] = s.at(bs::kX, static_cast<I32>(i)) + end.arm[i];
    }
    end.pos = single(end.x);
  }
  // lo and hi go by body number, not by height or end order: with end 1 on body 3 and end 2 on
  // body 2, lo is end 2.
  const bool first_low = ends[0].body < ends[1].body;
  End& lo = ends[first_low ? 0 : 1];
  End& hi = ends[first_low ? 1 : 0];
  // Each end keeps four words, the magnitude and then the three global components; clearing eight
  // from the first covers both ends.
  const auto kept = [&](I32 j) { return j == 0 ? rl::kEndForce1 : rl::kEndForce2; };
  const auto clear_kept = [&] {
    for (I32 i = 0; i < 8; ++i) r.at(rl::kEndForce1, i) = 0.0;
  };

  if (m.ibody == lo.body) {
    // 6. The length of line: the segment and what the points' winches and controls pay out.
    const double w0 = r(rl::kSegmentLength);
    double length = w0;
    for (const End& end : ends) {
      if (end.point <= 0) continue;
      if (layout::record_view(kp::kDeviceLayout, end.kpt.words())(kp::kWinch) > 0) length += m.rcpt(end.s + rp::kPaidOutLength);
      if (end.kpt(kp::kControl) > 0) length += m.rcpt(end.s + rp::kMotionControlLength);
    }
    // Hauling in cannot bring the length to zero or below: a segment of 15 with 20 hauled in goes
    // out as 0.15.
    if (length < 0.01 * w0) length = 0.01 * w0;

    // 7. Nothing before the activation time, and no call.
    if (opening.before_activation()) return clear_kept();

    // 8. End kinematics, global axes: from the coupling's motion and from the force sum's own
    // velocities; the upper end's own velocity is held by its body's word.
    const bool accelerations = m.module == 3 && k(kc::line::kAcceleration) == 1;
    const auto isys =
        layout::record_view(sysdb::isys::kLayout, dms::array_view<const I32>(m.iwa, ip::ISYS));
    const View1<const double> accloc = dms::array_view<const double>(m.iwa, dynarr::ACCLOC);
    const View1<const double> own(m.own_velloc.empty() ? m.velloc : m.own_velloc);
    const auto end_velocity = [&](const End& end, View1<const double> all) {
      std::array<double, 6> v{};
      const View1<const double> b = sysdb::record(all, end.body, 6);
      std::copy(b.begin(), b.end(), v.begin());
      TV6(v, matrix(end.body));
      return plus({v[0], v[1], v[2]}, cross({v[3], v[4], v[5]}, end.arm));
    };
    for (End& end : ends) {
      // The translational velocity of the state is global already; the body-axis one turned
      // to global is the same.
      const bs::Record<const double> s = sysdb::record(bs::kLayout, st, end.body, bs::kWords);
      const View1<const double> b = sysdb::record(vl, end.body, 6);
      Three w = {b(4), b(5), b(6)};
      TV3(w, matrix(end.body));
      // Velocity of the end as v + w x arm: v (1, 0, 0), w (0, 0, 0.5) and arm (1, 0, 0) give (1,
      // 0.5, 0).
      end.vel = single(plus({s(bs::kXDot), s(bs::kYDot), s(bs::kZDot)}, cross(w, end.arm)));
      end.own = single(end_velocity(end, own));
      if (!accelerations) continue;
      I32 status = 0;
      const View1<const double> a = sysdb::record(accloc, end.body, 6, status);
      // A body without an acceleration record is no failure; its end keeps zero acceleration.
      if (status < 0) continue;
      std::array<double, 6> g{};
      std::copy(a.begin(), a.end(), g.begin());
      TV6(g, matrix(end.body));
      // The end's acceleration adds the tangential and centripetal parts: alpha 0.2 and w 0.5
      // about z with arm (1, 0, 0) give (-0.25, 0.2, 0).
      const Three alpha = {g[3], g[4], g[5]};
      end.acc = single(plus(plus({g[0], g[1], g[2]}, cross(alpha, end.arm)),
                            cross(w, cross(w, end.arm))));
    }
    // Here the ends are told apart by height, and at equal heights neither is the upper one. This
    // comes after the loop, which would overwrite the zeroed velocity; vel keeps the real motion.
    if (ends[0].x[2] != ends[1].x[2]) {
      End& upper = ends[0].x[2] > ends[1].x[2] ? ends[0] : ends[1];
      const View1<const I32> irbdy = dms::array_view<const I32>(m.iwa, ip::IRBDY);
      I32 status = 0;
      const auto kbdy2 =
          sysdb::record(sysdb::irbdy::kLayout, irbdy, upper.body, isys(sy::NIRBDY), status);
      if (status == 0 && kbdy2(sysdb::irbdy::kUpperEndHeld) > 0) upper.own = {0.0f, 0.0f, 0.0f};
    }

    // 9. The ends must differ in height by a tenth of the segment.
    if (std::fabs(ends[0].x[2] - ends[1].x[2]) < 0.1 * w0) {
      if (m.lpu > 0) {
        std::string text = " *** ERROR, vertical dist. is too small";
        text.resize(kMessageWidth, ' ');
        write_line(m.lpu, "");
        write_line(m.lpu, text);
      }
      return fail(300);
    }

    // 10. The user routine, with the end on the lower-numbered body first. The coupling's
    // external-function state: its length and first word from the cumulative state table, the
    // real part in EXT_ELEM_POS and the integer part kept here, both from that word on.
    const I32 slot = m.icpl + isys(sy::NBDY) + isys(sysdb::isys_reader::kExternalForceTotal);
    const EXTFUNC_HANDLE handle = EXTSTATES::EXTFUNC_HANDLES().get_or(slot, nullptr);
    I32 nstate = 0, first = 1;
    const I32 user = k(kc::external::kLibraryUser);
    if (user >= 1 && isys(sy::kDrlfWords) >= user) {
      const View1<const I32> drlf = dms::array_view<const I32>(m.iwa, ip::DRLF);
      if (drlf.size() > user) {
        // Entries are running totals, so a user's state lies between its own and the next: totals
        // 0 and 3 give three words from word 1. The size test guards the read of the next entry.
        nstate = drlf(user + 1) - drlf(user);
        first = drlf(user) + 1;
      }
    }
    std::array<float, 3> none{};
    std::array<I32, 3> no_ints{};
    const Matrix1<float> pos = EXTSTATES::EXT_ELEM_POS();
    const std::int64_t ne = EXTSTATES::allocated().ne;
    // The whole state must fit in the allocated table. If not, the routine gets length 0 and
    // pointers to three local zero words, never a null pointer. The sum is taken in 64 bits so
    // that it cannot overflow.
    const bool placed = nstate > 0 && first >= 1 && pos.data() != nullptr &&
                        static_cast<std::int64_t>(first) + nstate - 1 <= ne;
    if (!placed) nstate = 0;
    std::vector<I32>& int_state = blocks().state;
    if (placed && int_state.size() < 3 * static_cast<std::size_t>(ne)) {
      int_state.resize(3 * static_cast<std::size_t>(ne), 0);
    }
    float* xstate = placed ? pos.data() + 3 * std::size_t(first - 1) : none.data();
    I32* kstate = placed ? int_state.data() + 3 * std::size_t(first - 1) : no_ints.data();
    std::vector<I32>& words = blocks().words;
    const std::size_t need = static_cast<std::size_t>(m.icpl) * kExternalCouplingBlock;
    if (words.size() < need) words.resize(need, 0);
    // Taken after the resize, which may move the storage. Coupling 2 needs 22 words and starts 11
    // words in.
    I32* block = words.data() + need - kExternalCouplingBlock;

    const auto envr =
        layout::record_view(sysdb::env::kLayout, dms::array_view<float>(m.iwa, ip::kEnvironment));
    const auto reals = layout::record_view(
        dynarr::intreal::kLayout, dms::array_view<float>(m.iwa, dynarr::kIntegrationReals));
    float grav = envr.get_or(sysdb::env::GRAV, 0.0f), rhow = envr.get_or(sysdb::env::RHOW, 0.0f);
    float period = reals.get_or(dynarr::intreal::kCharacteristicPeriod, 0.0f);
    // The routine gets the address of the stored value itself where the record is long enough, so
    // a change it makes there lasts; otherwise it gets the local copy.
    float* pgrav = envr.size() >= sysdb::env::GRAV.position() ? &envr(sysdb::env::GRAV) : &grav;
    float* prhow = envr.size() >= sysdb::env::RHOW.position() ? &envr(sysdb::env::RHOW) : &rhow;
    float* pperiod =
        reals.size() >= dynarr::intreal::kCharacteristicPeriod.position() ? &reals(dynarr::intreal::kCharacteristicPeriod) : &period;
    float s = static_cast<float>(length);
    // The body numbers go out in end order, while the kinematics and forces go in lo, hi order;
    // the routine has to match them up by number.
    I32 b1 = ends[0].body, b2 = ends[1].body, icpl = m.icpl;
    std::array<float, 3> flo{}, fhi{};
    I32 call = 0, status = 0;
    auto* iwa = m.iwa.data();
    ORVA_CPEXFO_FPROX(handle, call, iwa, reinterpret_cast<float*>(iwa),
                      reinterpret_cast<double*>(iwa), iwa, EXTSTATES::EXT_ISTATE().data(),
                      EXTSTATES::EXT_RSTATE().data(), &b1, &b2, &icpl, lo.pos.data(),
                      lo.vel.data(), lo.own.data(), lo.acc.data(), hi.pos.data(), hi.vel.data(),
                      hi.own.data(), hi.acc.data(), k.words().data(), r.words().data(), pgrav, prhow, pperiod, &s,
                      &nstate, xstate, kstate, block, flo.data(), fhi.data(), &status);

    // 11. The forces kept by end; then breaking or activation.
    const std::array<float, 3>& f1 = first_low ? flo : fhi;
    // Back from body order to end order, as the record stores them.
    const std::array<float, 3>& f2 = first_low ? fhi : flo;
    for (I32 j = 0; j < 2; ++j) {
      const std::array<float, 3>& f = j == 0 ? f1 : f2;
      double sum = 0.0;
      for (std::size_t i = 0; i < 3; ++i) {
        r.at(kept(j), 1 + static_cast<I32>(i)) = f[i];
        sum += static_cast<double>(f[i]) * f[i];
      }
      r(kept(j)) = std::sqrt(sum);
    }
    // The forces are stored before this test, so they remain in the record after a failure. A
    // failed call takes precedence over the routine's own status.
    if (call < 0 || status < 0) {
      report_user_routine_failure(slot, extfunc::kCpexfo, call < 0 ? call : status, kConsoleOutput,
                                  m.lpu);
      return fail(500);
    }
    const double biggest = std::max(r(rl::kEndForce1), r(rl::kEndForce2));
    // Either end can break the line, and only by exceeding the strength: at strength 100 a force
    // of 100 holds and 100.5 breaks it.
    if (mode == kBreaks && m.time >= r(rc::kFailureTime) &&
        r(rc::kBreakingStrength) < biggest) {
      k(kc::kActiveAtStart) = 0;
      return clear_kept();
    }
    // After the activation time the routine is called even while the line waits, since its forces
    // decide whether the line may start. Once the flag is set, this test is passed over for good.
    if (mode == kActivates && k(kc::kActiveAtStart) == 0) {
      if (r(rc::kBreakingStrength) < biggest) return clear_kept();
      k(kc::kActiveAtStart) = 1;
    }
  }

  // 12. The result for this body from its end's kept force.
  const I32 j = m.ibody == ends[0].body ? 0 : 1;
  Three f = {r.at(kept(j), 1), r.at(kept(j), 2), r.at(kept(j), 3)};
  // Words 1 to 4 hold the magnitude and the global force. They come from the record, as f is
  // turned to body axes next for words 5 to 7.
  for (I32 i = 0; i < 4; ++i) res(1 + i) = r.at(kept(j), i);
  TTV3(f, matrix(m.ibody));
  // Uses the body-axis arm with the body-axis force: (1, 0, 0) x (0, 0, -100) gives (0, 100, 0).
  const Three mom = cross(ends[static_cast<std::size_t>(j)].local, f);
  for (I32 i = 0; i < 3; ++i) {
    res(5 + i) = f[static_cast<std::size_t>(i)];
    res(8 + i) = mom[static_cast<std::size_t>(i)];
  }

  // 13. Co-simulation, in the lower-numbered body's call: both ends, the middle, the tensions.
  if (!opening.published(false) || m.ibody != lo.body) return;
  const I32 object = opening.object(3000);
  if (object < 0) return;
  const HlaObjects& objects = hla_objects();
  I32 status = 0;
  std::array<double, 9> points{};
  for (std::size_t i = 0; i < 3; ++i) {
    points[i] = ends[0].x[i];
    points[3 + i] = 0.5 * (ends[0].x[i] + ends[1].x[i]);
    points[6 + i] = ends[1].x[i];
  }
  const std::array<double, 2> values = {r(rl::kEndForce1) * objects.HLA_FORCE_FACTOR,
                                        r(rl::kEndForce2) * objects.HLA_FORCE_FACTOR};
  hla_publish_slender(object, points, values, status);
  // The body's results are already set, so a failed publication leaves them in place.
  if (status != 0) fail(3000);
}

}  // namespace orva
