/*
 * Advances the winches and user-library compensators of the coupling points to the current time,
 * keeping their state in the KCPT and RCPT records. advance_winches takes the sizes and arrays
 * from the work array, works out the first user-routine slot and hands over to RUNWI. For each
 * point RUNWI first calls the user compensator, if it is due, and then steps the winch from its
 * last update time to now. Run velocity, run length and update time are written back into the
 * record, so a step builds on the one before, and an error ends the loop with the earlier points
 * already advanced.
 */
#include "stationkeeping/winch_run.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/errmes.h"
#include "base/module_state.h"
#include "base/views.h"
#include "extlink/ext_states.h"
#include "extlink/hla_objects.h"
#include "base/units.h"
#include "extlink/user_libraries.h"
#include "runadmin/body_records.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"
#include "store/dms.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace kp = sysdb::kcpt;
namespace rp = sysdb::rcpt;
namespace bs = body_state;

// The blocks every coupling point hands to its user compensator: 10 integers and 20 reals,
// kept between calls; they only grow.
struct CompensatorBlocks {
  std::vector<I32> ints;
  std::vector<float> reals;
};
// Declared ahead because the accessor passes it on while its own body calls the accessor.
void reset_compensator_blocks();
CompensatorBlocks& compensator_blocks() {
  return module_instance<CompensatorBlocks>(reset_compensator_blocks);
}
void reset_compensator_blocks() { compensator_blocks() = CompensatorBlocks{}; }

constexpr I32 kIntBlock = 10, kRealBlock = 20;
constexpr I32 kUserCompensator = 2;
constexpr I32 kReferenceKept = 1;
constexpr I32 kLabel = 100;
constexpr double kStill = 1.0e-9;

// The user compensator of point w: its height change handed to hcomp_, its result stored.
void compensate(std::span<I32> iwa, I32 slot, I32 w, layout::RecordOf<kp::kLayout, I32> k,
                View1<float> r, I32 ip,
                std::span<const double> state, std::span<const double> trans, I32& ierr) {
  const I32 body = k(kp::kBody);
  const bs::Record<const double> s =
      sysdb::record(bs::kLayout, View1<const double>(state), body, bs::kWords);
  const View1<const double> t = sysdb::record(View1<const double>(trans), body, 9);
  // Height of the point: the z row of the body's matrix times its local coordinates.
  // ip is the point's first real word.
  const auto point = layout::record_at(rp::kLayout, r, ip - 1);
  const double z = s(bs::kZ) + t(3) * point(rp::kX) + t(6) * point(rp::kY) + t(9) * point(rp::kZ);
  const auto winch = point;
  I32 mode = k(kp::kCompensatorMode);
  // Unless the mode is 1, the present height becomes the reference and dz is exactly 0, since both
  // sides are the same rounded float. Once the user routine has returned mode 1 the reference
  // stays: with 12.0 kept, a height of 12.5 gives dz = 0.5.
  if (mode != kReferenceKept) winch(rp::kReferenceHeight) = static_cast<float>(z);
  float dz = static_cast<float>(z) - winch(rp::kReferenceHeight);

  CompensatorBlocks& b = compensator_blocks();
  const std::size_t need_i = static_cast<std::size_t>(w) * kIntBlock;
  const std::size_t need_r = static_cast<std::size_t>(w) * kRealBlock;
  if (b.ints.size() < need_i) b.ints.resize(need_i, 0);
  if (b.reals.size() < need_r) b.reals.resize(need_r, 0.0f);
  // Taken only after the resizing, which may move the storage. Point 3 needs 30 integers and 60
  // reals and gets the elements from 20 and from 40 on.
  I32* iblock = b.ints.data() + need_i - kIntBlock;
  float* rblock = b.reals.data() + need_r - kRealBlock;

  // The point's current points among the library users: count and first column.
  std::array<I32, 2> nelem = {0, 1};
  const I32 user = k(kp::kLibraryUser);
  if (user >= 1 && !dms::array_view<const I32>(iwa, sysdb::ipdms::DRLF).empty()) {
    const View1<const I32> drlf = dms::array_view<const I32>(iwa, sysdb::ipdms::DRLF);
    if (user < drlf.size()) {
      // The table holds running totals: entries 4 and 7 for this user and the next give 3 points
      // from column 5, so their coordinates start 12 floats into the arrays.
      nelem[0] = drlf(user + 1) - drlf(user);
      nelem[1] = drlf(user) + 1;
    }
  }
  float none[3] = {0.0f, 0.0f, 0.0f};
  const Matrix1<float> pos = EXTSTATES::EXT_ELEM_POS(), cur = EXTSTATES::EXT_ELEM_CUR();
  const bool placed = nelem[0] > 0 && pos.data() != nullptr && cur.data() != nullptr;
  // Without points, or without both arrays, the two pointers share one zeroed local triple, so the
  // routine still gets valid addresses.
  float* elpos = placed ? pos.data() + 3 * std::size_t(nelem[1] - 1) : none;
  float* elcur = placed ? cur.data() + 3 * std::size_t(nelem[1] - 1) : none;

  EXTSTATES::UPD_EXT_BODY(body);
  const View1<EXTFUNC_HANDLE> handles = EXTSTATES::EXTFUNC_HANDLES();
  const EXTFUNC_HANDLE handle = handles.get_or(slot, nullptr);
  auto* ints = iwa.data();
  auto* reals = reinterpret_cast<float*>(iwa.data());
  auto* doubles = reinterpret_cast<double*>(iwa.data());
  // A local copy goes out, so a change the routine makes to this word does not reach the record.
  // The mode is also a copy, but it is stored back after success.
  I32 word13 = k(kp::kLibraryName);
  float result = r(ip + rp::kMotionControlLength);
  I32 status = 0, call = 0;
  ORVA_HCOMP_FPROX(handle, call, ints, reals, doubles, ints, EXTSTATES::EXT_ISTATE().data(),
                   EXTSTATES::EXT_RSTATE().data(), nelem.data(), elpos, elcur,
                   EXTSTATES::EXT_BODY_D12A().data(), EXTSTATES::EXT_BODY_D9().data(),
                   EXTSTATES::EXT_BODY_D6().data(), &word13, &mode, iblock, rblock, &dz, &result,
                   &status);
  // A failed call outranks the routine's own status. Either way the stored result and mode stay as
  // they were, though the reference height may already be renewed.
  if (call < 0 || status < 0) {
    ierr = call < 0 ? call : status;
    return;
  }
  r(ip + rp::kMotionControlLength) = result;
  k(kp::kCompensatorMode) = mode;
}

}  // namespace

void RUNWI(std::span<I32> IWA, I32 HCOMP_SLOT, double TIME, I32 ISUB, I32 ITER, I32 NIKCPT,
           I32 NCPT, std::span<I32> KCPT, std::span<float> RCPT, std::span<const double> STATE,
           std::span<const double> TRANS, bool HLA, I32 LPU, I32& ierr) {
  const View1<I32> kcpt(KCPT);
  const View1<float> r(RCPT);
  const float t = static_cast<float>(TIME);
  for (I32 w = 1; w <= NCPT; ++w) {
    const auto k = sysdb::record(kp::kLayout, kcpt, w, NIKCPT);
    const I32 ip = k(kp::kRealStart);
    if (k(kp::kControl) == kUserCompensator && ISUB <= 1 && ITER <= 0) {
      compensate(IWA, HCOMP_SLOT + w - 1, w, k, r, ip, STATE, TRANS, ierr);
      // compensate sets ierr only when it fails, so the caller must not come in with a negative
      // value.
      if (ierr < 0) {
        return report_user_routine_failure(HCOMP_SLOT + w - 1, extfunc::kHcomp, ierr,
                                           kConsoleOutput, LPU);
      }
    }
    const I32 type = layout::record_view(kp::kDeviceLayout, k.words())(kp::kWinch);
    if (type <= 0) continue;
    const I32 n = k(kp::kTensionerPlace);
    const auto winch = layout::record_at(rp::kWinchLayout, r, ip - 1);
    const float a = winch(rp::kWinchAcceleration), vmax = winch(rp::kWinchVelocity);
    const float c = winch(rp::kDrumAdd), d = winch(rp::kDrumLength);
    // f, last and v refer to words of RCPT, so assigning to them is what carries the winch state
    // to the next call.
    float& f = r(ip + rp::kPaidOutLength);
    float& last = winch(rp::kLastUpdate);
    float& v = winch(rp::kRunSpeed);
    const View1<float> start = winch.part(rp::kRunIntervals, n);
    const View1<float> stop = winch.from(rp::kRunIntervals).part(1 + n, n);
    const View1<float> speed = winch.from(rp::kRunIntervals).part(1 + 2 * n, n);
    float t_last = last;
    // Time before the first run start must not count towards the ramp.
    if (n > 0 && start(1) > t_last) t_last = start(1);
    const float dt = std::max(0.0f, t - t_last);
    // The band of velocities reachable in this step: with v = 0.2, a = 0.1, dt = 0.5 and vmax = 1
    // it is 0.15 to 0.25. A repeated evaluation at the same time has dt = 0 and cannot change the
    // speed further.
    const float hi = std::min(vmax, v + a * dt), lo = std::max(-vmax, v - a * dt);
    const auto limited = [&](float length) { return std::min(d, std::max(length, -c)); };

    const I32 object = hla_objects().winches.at(w);
    if (type == kp::kWinchCosimulation && HLA && object >= 0) {
      const HlaAttributeHandles& h = hla_objects().attributes;
      std::array<double, 1> value{};
      I32 status = 0;
      hla_get(object, h.winch_value, value, status);
      if (status != 0) {
        ierr = -1;
        return ERRMES("RUNWI", kLabel, LPU, ierr);
      }
      v = std::clamp(static_cast<float>(value[0]), lo, hi);
      f = limited(f + (t - t_last) * v);
      last = t;
      const std::array<double, 2> feedback{v, f};
      hla_update(object, h.winch_feedback, feedback, status);
      if (status != 0) {
        ierr = -1;
        return ERRMES("RUNWI", kLabel, LPU, ierr);
      }
      // By now the new state is stored and the feedback set, so a failing send does not undo the
      // step.
      hla_send(object, status);
      if (status != 0) {
        ierr = status;
        return;
      }
    } else if (type == kp::kWinchCosimulation || type == kp::kWinchExternal) {
      // t_last is a copy, so last may be renewed before the step length is used. No command is
      // read here; the run goes on at the stored velocity, also for a co-simulation winch without
      // an active link or object.
      last = t;
      v = std::clamp(v, lo, hi);
      f = limited(f + (t - t_last) * v);
    } else if (type == kp::kWinchRunning && n > 0) {
      I32 j = 0;
      for (I32 i = 1; i <= n; ++i) {
        // Picks the interval whose start lies strictly before t and whose successor has not begun.
        // With starts 10 and 50, t = 10 gives none, t = 50 gives the first and t = 51 the second.
        if (start(i) < t && (i == n || t <= start(i + 1))) j = i;
      }
      if (j == 0) continue;
      const bool outside = f < -c || f > d;
      // Past the stop time the target is zero, but the clamp below still ramps the speed down, so
      // the wire runs on for a while after the stop.
      const float want = t > stop(j) || outside ? 0.0f : speed(j);
      v = std::clamp(want, lo, hi);
      // The whole step is taken at the new velocity, counted from the interval's start if that is
      // later than the last update.
      f += v * (t - std::max(t_last, start(j)));
      // The drum stops at its limits instead of overrunning them by the ramp-down.
      if (f < -c || f > d) {
        // With d = 40, a length of 39.9 and a step of 0.5 would reach 40.4; it is set to 40 and
        // the run velocity to zero.
        f = limited(f);
        v = 0.0f;
      }
      // At standstill the clock moves ahead to the next start, so idle time gives no ramp. Stopped
      // at 30 with the next start at 50, a call at 40 has dt = 0 and one at 50.5 has dt = 0.5. A
      // winch halted at a drum limit therefore also rests until the next interval.
      last = j < n && std::abs(v) < kStill ? start(j + 1) : t;
    }
  }
}

void advance_winches(std::span<I32> IWA, double TIME, I32 ISUB, I32 ITER, I32 LPU, I32& ierr) {
  namespace ip = sysdb::ipdms;
  namespace sy = sysdb::isys;
  const auto isys =
      layout::record_view(sysdb::isys::kLayout, dms::array_view<const I32>(IWA, ip::ISYS));
  const I32 ncpt = isys(sy::NCPT), nikcpt = isys(sy::NIKCPT);
  if (ncpt < 1) return;
  // The user-routine slots before the coupling points': the bodies, the library forces of the
  // bodies with external forces, the couplings.
  const I32 nbdy = isys(sy::NBDY), nikbdy = isys(sy::NIKBDY), nirbdy = isys(sy::NIRBDY);
  // With 2 bodies, 1 coupling and 3 library forces on one body, the first coupling point gets slot
  // 2 + 1 + 1 + 3 = 7. This sum must follow the order in which the handle table is filled, or
  // points would call another's routine.
  I32 slot = nbdy + isys(sy::NCPL) + 1;
  if (!dms::array_view<const I32>(IWA, ip::IRBDY).empty()) {
    const View1<const I32> kbdy = dms::array_view<const I32>(IWA, ip::KBDY);
    const View1<const I32> irbdy = dms::array_view<const I32>(IWA, ip::IRBDY);
    for (I32 b = 1; b <= nbdy; ++b) {
      // A body's force count is added only if its external force group is 1.
      if (sysdb::record(sysdb::irbdy::kLayout, irbdy, b,
                        nirbdy)(sysdb::irbdy::kExternalForceGroup) == 1) {
        slot +=
            sysdb::record(sysdb::kbdy::kLayout, kbdy, b, nikbdy)(sysdb::kbdy::kExternalForceCount);
      }
    }
  }
  const bool hla = isys(sysdb::isys_reader::kHlaLinked) == 1;
  // The KCPT and RCPT views lie inside IWA, so what RUNWI stores lands directly in the data base.
  RUNWI(IWA, slot, TIME, ISUB, ITER, nikcpt, ncpt, dms::array_view<I32>(IWA, ip::KCPT).all(),
        dms::array_view<float>(IWA, ip::RCPT).all(),
        dms::array_view<const double>(IWA, dynarr::STATE).all(),
        dms::array_view<const double>(IWA, dynarr::BODTRA).all(), hla, LPU, ierr);
}

}  // namespace orva
