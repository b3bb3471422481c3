/*
 * Moves the active tensioners one time step along their pretension ramps and has PTCHA1 rework the
 * matching tables in RCPL. The state kept between calls lives in the tensioner's RCPT block, where
 * the current pretension and the update time are read, advanced and stored back.
 * advance_tensioners fetches the arrays from IWA and hands them to PT_F, while PTL is a separate
 * geometric helper.
 */
#include "stationkeeping/tensioner_step.h"

#include <algorithm>
#include <cmath>

#include "base/errmes.h"
#include "base/views.h"
#include "lines/passive_tensioner.h"
#include "runadmin/sysdb_couplings.h"
#include "store/dms.h"

namespace orva {

using I32 = std::int32_t;
namespace kp = sysdb::kcpt;
namespace tb = sysdb::rcpt::tensioner_block;
namespace kc = sysdb::kcpl;

void PT_F(double TIME, I32 NCPT, I32 NIKCPT, std::span<const I32> KCPT, std::span<float> RCPT,
          I32 NIKCPL, std::span<const I32> KCPL, std::span<double> RCPL, I32 NRPRI,
          std::span<const std::string> PRINAM, std::span<const I32> IPRAMT, I32 LPU, I32& ierr) {
  const View1<const I32> kcpt(KCPT), kcpl(KCPL);
  const View1<float> rcpt(RCPT);
  const View1<double> rcpl(RCPL);
  const float t = static_cast<float>(TIME);
  I32 handled = 0;
  for (I32 w = 1; w <= NCPT; ++w) {
    const auto k = sysdb::record(kp::kLayout, kcpt, w, NIKCPT);
    const I32 icpl = k(kp::kCoupling);
    if (k(kp::kTensioner) != kp::kTensionerOn || icpl <= 0) continue;
    ++handled;
    const auto b = tb::of(rcpt, k(kp::kRealStart), k(kp::kTensionerPlace));
    // The clock moves even when nothing ramps, so a target set later ramps from that moment and
    // not from the last movement. A time at or before the stored one only resets the clock.
    if (b(tb::kTarget) == b(tb::kCurrent) || t <= b(tb::kUpdate)) {
      b(tb::kUpdate) = t;
      continue;
    }
    const float step = b(tb::kRate) * (t - b(tb::kUpdate));
    const float target = b(tb::kTarget), now = b(tb::kCurrent);
    // With rate 5, 2 time units elapsed, current 100 and target 108, the step is 10 and min stops
    // it at 108.
    b(tb::kCurrent) = target > now ? std::min(target, now + step) : std::max(target, now - step);
    b(tb::kUpdate) = t;
    const auto c = sysdb::record(sysdb::kcpl::kLayout, kcpl, icpl, NIKCPL);
    if (c(kc::kType) == kc::kSimpleWire) continue;
    const auto fail = [&] {
      ierr = -1;
      ERRMES("PT_F", 1000 + handled, LPU, ierr);
    };
    // The stiffness scales with the pretension as read: none to scale by refuses the step.
    if (b(tb::kPretension) == 0.0f) return fail();
    float pt_f = b(tb::kCurrent);
    // A read pretension of 100, stiffness 50 and current pretension 108 give 54.
    float pt_k = pt_f * b(tb::kStiffness) / b(tb::kPretension);
    float stroke = b(tb::kStroke);
    const I32 n = c(kc::kPoints);
    const View1<double> r = rcpl.from(c(kc::kRealStart));
    namespace rf = sysdb::rcpl::fixed;
    const auto rec = layout::record_view(rf::kLayout, r);
    // This t is the table number and hides the time t above.
    const auto table = [&](I32 t) { return rec.span(rf::tensioner_table_word(n, t), n + 3); };
    I32 status = 0;
    PTCHA1(n, rec.span(rf::kElongations, n), rec.span(rf::forces_word(n), n),
           rec.span(rf::dampings_word(n), n), pt_f, pt_k, stroke, n + 3, table(1), table(2),
           table(3), table(4), NRPRI, PRINAM, IPRAMT, LPU, status);
    if (status < 0) return fail();
  }
}

void advance_tensioners(std::span<I32> IWA, double TIME, I32 LPU, I32& ierr) {
  namespace ip = sysdb::ipdms;
  namespace sy = sysdb::isys;
  const auto isys =
      layout::record_view(sysdb::isys::kLayout, dms::array_view<const I32>(IWA, ip::ISYS));
  const I32 ncpt = isys(sy::NCPT);
  if (ncpt < 1) return;
  PT_F(TIME, ncpt, isys(sy::NIKCPT), dms::array_view<const I32>(IWA, ip::KCPT).all(),
       dms::array_view<float>(IWA, ip::RCPT).all(), isys(sy::NIKCPL),
       dms::array_view<const I32>(IWA, ip::KCPL).all(),
       dms::array_view<double>(IWA, ip::RCPL).all(), 0, {}, {}, LPU, ierr);
}

float PTL(std::span<const float, 3> P, std::span<const float, 3> O, std::span<const float, 3> D,
          float& DIST, float& T) {
  float vv = 0.0f, p = 0.0f;
  for (std::size_t i = 0; i < 3; ++i) {
    const float v = P[i] - O[i];
    vv += v * v;
    p += v * D[i];
  }
  T = p;
  // For P - O = (3, 4, 0) and D = (1, 0, 0), vv is 25 and p is 3, so DIST is 4 and 9 is returned.
  DIST = std::sqrt(std::max(0.0f, vv - p * p));
  return p * p;
}

}  // namespace orva
