/*
 * Runs one dynamic-positioning step for a body, from its measured position to the thrusters'
 * allocated demands. The exported functions are thin entries into two shared routines, dynpos and
 * admdp, where a flag selects the record format. dynpos gets a reference velocity from REFDP,
 * passes it to the demand calculation and ends with the allocation; the order matters because each
 * stage uses results of the one before. Filter histories, controller states and the set-point live
 * in the body's work block and records, so they carry over from step to step. A failing stage ends
 * the step and is reported under its own label.
 */
#include "stationkeeping/dp_controller.h"

#include <array>
#include <cmath>

#include "base/errmes.h"
#include "base/views.h"
#include "extlink/hla_objects.h"
#include "numerics/coordinate_transforms.h"
#include "numerics/lowpass_filter.h"
#include "numerics/position_estimator.h"
#include "runadmin/dp_records.h"
#include "runadmin/sysdb_positioning.h"
#include "stationkeeping/dp_controllers.h"
#include "stationkeeping/dp_reference.h"
#include "stationkeeping/external_dp.h"
#include "stationkeeping/measured_hawsers.h"
#include "stationkeeping/thrust_allocation.h"
#include "store/dms.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace ip = sysdb::ipdms;
namespace sy = sysdb::isys;
namespace kd = sysdb::kdyn;
namespace rd = sysdb::rdyn;

namespace rk = sysdb::rdyn::kalman;

// The body's DP records as views of their kinds.
kd::Record<I32> kdyn_of(const DpBodyCall& c) {
  // The view refers to the caller's storage, so writes through it change the body's record even
  // though the call structure is passed as const.
  return layout::record_view(kd::kLayout, View1<I32>(c.kdyn));
}
rd::Record<float> rdyn_of(const DpBodyCall& c) {
  return layout::record_view(rd::kLayout, View1<float>(c.rdyn));
}
// Controller kinds and their channels: count and first controller-block word.
constexpr I32 kPid = 1, kKalman = 2, kExternal = 3, kLink = 4, kVelocity = 5;
// Feed-forward options and wind flags.
constexpr I32 kVectors = 1, kHawsers = 4, kNoWind = 1, kFilteredWind = 3;
constexpr I32 kManualOn = 2;
// Compared with the call's program mode, not with the kMode word of the integer record, which
// selects the feed-forward option.
constexpr I32 kDynamicProgram = 3;

namespace dw = dpwork;

// The Kalman-filter data from their first word IP of the real record, before its lines.
constexpr I32 kKalmanWords = rk::kLines.position();
constexpr I32 kFirstFormatKalman = rd::word(rd::kControllerBlock.position());

// The co-simulation's manual-DP read: the DP mode, then the commanded force.
constexpr I32 kCosimLabel = 6000;

// Channels of each controller kind (count, first controller-block word).
struct Channels {
  // i0 counts from the start of the controller block, not of the work block: i0 76 is work word 60
  // + 76 - 1 = 135.
  I32 n, i0;
};
// The PID range, words 76 to 87, covers the last nine filter-state words and the three integral
// states. The Kalman range, 10 to 33, covers the 21 estimate words and the three innovations.
// Moving words in the block layouts means changing these pairs too.
constexpr Channels kPidChannels{12, 76}, kKalmanChannels{24, 10}, kExternalChannels{36, 1};

// The body's work block.
dw::Record<float> work_of(const DpBodyCall& c) {
  return layout::record_view(dw::kLayout, View1<float>(c.work));
}

// Word IP of the Kalman data in the real record: 46 in the first format; in the second behind
// the thruster table, as the simulation set-up finds it. 0 when the words lie outside the records.
I32 kalman_start(const DpBodyCall& c, bool second) {
  const kd::Record<I32> k = kdyn_of(c);
  std::int64_t ip = kFirstFormatKalman;
  if (second) {
    // Words counted in 64 bits from the list count: the counts come from the records.
    const std::int64_t nl = k.get_or(kd::kListCount, -1);
    const std::int64_t ih = kd::hawser_count_from_list(nl);
    const std::int64_t nhaw = layout::get_or(k, kd::kListCount, ih, 0);
    // The first entry plus the product of two table sizes is the last word before the Kalman data,
    // hence the final 1: an entry of 200 and sizes 5 and 10 give word 251.
    ip = std::int64_t{k.get_or(kd::kContLayoutCount, 0)} +
         std::int64_t{layout::get_or(k, kd::kListCount, ih + kd::layout_factor(nhaw, 1), 0)} *
             layout::get_or(k, kd::kListCount, ih + kd::layout_factor(nhaw, 2), 0) +
         1;
    if (nl < 0) return 0;
  }
  // Both ends are tested in 64 bits before the result is narrowed, so a corrupt count yields 0
  // here instead of a wrapped index.
  if (ip < 1 || ip + kKalmanWords - 1 > static_cast<std::int64_t>(c.rdyn.size())) return 0;
  return static_cast<I32>(ip);
}

// The Kalman-filter controller: one sample of the estimator with its control law.
bool kalman(const DpBodyCall& c, bool second, std::span<const float> P, std::span<const float> FFF,
            std::span<float> VREF, std::span<float> F) {
  namespace kw = dw::kalman;
  // A start of 0 means that the data do not fit the record; the caller turns the false return into
  // label 2000.
  const I32 ip = kalman_start(c, second);
  const auto cb = layout::record_view(kw::kLayout, work_of(c).from(dw::kController));
  constexpr I32 kBlockWords = kw::kSetPoint.position() + 2;
  if (ip == 0 || cb.size() < kBlockWords) return false;
  const rd::Record<float> rdyn = rdyn_of(c);
  // The offset counts the words to skip, so word ip becomes word 1 of the view; for the first
  // format's 46 that is 45 words.
  const auto block = layout::record_at(rk::kLayout, rdyn.words(), ip - 1);
  // The gains are scaled by the time step in a local copy. Scaling them in the record would
  // multiply them by dt again on every step.
  std::array<float, 18> kest{};
  for (I32 i = 1; i <= 18; ++i) View1{kest}(i) = block.at(rk::kFilterGains, i - 1) * c.dt;
  // Steps count from 1 but samples from 0, so the first step passes 0.
  I32 nsamp = c.istep - 1;
  DYNPO(cb.span(kw::kEstimate, 21), P, rdyn.span(rd::kReference, 3),
        rdyn.span(rd::kReferencePoint, 2), rdyn.span(rd::kThrusterTotal, 3), FFF,
        block.span(rk::kMasses, 3), block.span(rk::kDrag, 2), block(rk::kNominalVelocity),
        block.span(rk::kControlGains, 6), std::span(kest).first(15), cb.span(kw::kStiffness, 9),
        c.dt, 1, kdyn_of(c)(kd::kBiasModel), nsamp, F, cb.span(kw::kInnovations, 3),
        cb.span(kw::kAdaptation, 14), VREF, c.kdyn, c.rdyn, 1, cb.span(kw::kSetPoint, 3));
  return true;
}

// PIDSIM (kind 1) or VELPID (kind 5) on the controller block.
void feedback(const DpBodyCall& c, I32 kind, std::span<const float> P, std::span<const float> VREF,
              std::span<float> F) {
  namespace pw = dw::pid;
  // Word 1 of this view is work word 60, so the filters at block word 28 start at work word 87.
  const auto w = layout::record_view(pw::kLayout, work_of(c).from(dw::kController));
  const rd::Record<float> rdyn = rdyn_of(c);
  // n words from word k (from 0) of the block at `word`.
  const auto m = [&](layout::word_t<pw::kLayout> word, I32 k, I32 n) {
    // k counts from 0 and span from 1, hence k + 1: m(pw::kGains, 9, 9) is block words 10 to 18,
    // the second gain matrix.
    return w.from(word).span(k + 1, n);
  };
  const std::span<float> set_point = rdyn.span(rd::kReference, 3);
  const std::span<float> point = rdyn.span(rd::kReferencePoint, 2);
  const auto f = pw::kFilters, s = pw::kFilterStates;
  if (kind == kPid) {
    // Each of the five filters takes six words, split 4 and 2, so the offsets into f advance by 6.
    // The state spans point into the work block, which is how the filters and the integral keep
    // their memory between steps.
    PIDSIM(P, set_point, point, m(pw::kGains, 0, 9), m(pw::kGains, 9, 9), m(pw::kGains, 18, 9),
           m(f, 0, 4), m(f, 4, 2), m(f, 6, 4), m(f, 10, 2), m(f, 12, 4), m(f, 16, 2), m(f, 18, 4),
           m(f, 22, 2), m(f, 24, 4), m(f, 28, 2), m(s, 0, 3), m(s, 3, 6), m(s, 9, 3), m(s, 12, 6),
           m(s, 18, 3), m(s, 21, 3), m(s, 24, 3), m(pw::kIntegralState, 0, 3), c.dt, VREF, F);
  } else {
    // Unlike PIDSIM, this controller takes only the first two gain matrices; block words 19 to 27
    // are not passed.
    VELPID(P, set_point, point, m(pw::kGains, 0, 9), m(pw::kGains, 9, 9), m(f, 0, 4), m(f, 4, 2),
           m(f, 6, 4), m(f, 10, 2), m(f, 12, 4), m(f, 16, 2), m(f, 18, 4), m(f, 22, 2), m(f, 24, 4),
           m(f, 28, 2), m(s, 0, 3), m(s, 3, 6), m(s, 9, 3), m(s, 12, 6), m(s, 18, 3), m(s, 21, 3),
           m(s, 24, 3), m(pw::kIntegralState, 0, 3), c.dt, VREF, F);
  }
}

// The commanded force of manual DP from the co-simulation (mode 2), else zero; false after a
// failed read.
bool manual_command(const DpBodyCall& c, std::span<float> F) {
  const HlaObjects& o = hla_objects();
  const I32 object = o.manual_dp.at(c.ibdy);
  std::array<double, 3> point{};
  I32 status = 0;
  hla_get(object, o.attributes.attack_point, point, status);
  if (status != 0) return false;
  // The mode arrives as a floating-point number in the first component. Adding 0.1 before
  // truncation keeps a value just below an integer from dropping by one: 1.9999 becomes 2.0999 and
  // gives 2.
  const I32 mode = static_cast<I32>(static_cast<float>(point[0]) + 0.1f);
  // Stored for the next step, because admdp has already read its own copy of the flag. A stored
  // mode below 1 also stops these reads until the word is set again.
  kdyn_of(c)(kd::kManualDp) = mode;
  // From here the controller's demand is discarded; any mode other than 2 leaves a zero demand.
  std::fill(F.begin(), F.end(), 0.0f);
  if (mode != kManualOn) return true;
  std::array<double, 6> force{};
  hla_get(object, o.attributes.force, force, status);
  // Without the set-up's force factor the commanded force has no scale.
  if (status != 0 || !(o.HLA_FORCE_FACTOR > 0.0f)) return false;
  std::array<float, 3> fg{}, mg{}, fb{}, mb{};
  for (std::size_t i = 0; i < 3; ++i) {
    fg[i] = static_cast<float>(force[i]) / o.HLA_FORCE_FACTOR;
    mg[i] = static_cast<float>(force[i + 3]) / o.HLA_FORCE_FACTOR;
  }
  // Force and moment arrive in global axes and are turned into body axes, the axes of the demand.
  TRLOC(c.tbody, fg, fb);
  TRLOC(c.tbody, mg, mb);
  const rd::Record<float> rdyn = rdyn_of(c);
  const float rx = rdyn(rd::kReferencePoint), ry = rdyn.at(rd::kReferencePoint, 1);
  F[0] = fb[0];
  F[1] = fb[1];
  // Adds the moment of the horizontal force acting at the reference point. With rx 20, ry 0 and a
  // sway force of 10, the yaw moment grows by 200.
  F[2] = mb[2] + (rx * fb[1] - ry * fb[0]);
  return true;
}

// Builds the feed-forward, lets manual DP override the set-point, runs the controller and finally
// lets a co-simulation command replace the demand. On success ierr is left untouched, so the
// caller must clear it beforehand.
void admdp(const DpBodyCall& c, bool second, std::span<const float> P, std::span<float> VREF,
           std::span<float> F, I32& N, I32& I0, I32 IPRI, I32& ierr) {
  constexpr std::string_view kName = "ADMDP";
  const kd::Record<I32> kdyn = kdyn_of(c);
  const rd::Record<float> rdyn = rdyn_of(c);
  const dw::Record<float> work = work_of(c);
  const View1<const float> a(c.a), b(c.b), cc(c.c);
  const I32 manual = kdyn(kd::kManualDp);
  const auto fail = [&](I32 label) {
    ierr = -1;
    ERRMES(kName, label, IPRI, ierr);
  };

  std::array<float, 3> fff{};
  const I32 wind = kdyn(kd::kWindMode);
  // The six-component vectors hold the yaw moment in component 6, so surge, sway and yaw are
  // components 1, 2 and 6.
  if (wind != kNoWind) fff = {a(1), a(2), a(6)};
  if (wind == kFilteredWind) {
    for (I32 q = 1; q <= 3; ++q) {
      // Offset of this component's six words: for sway h is 6, so its inputs are work words 12 to
      // 14 and its outputs 15 to 17.
      const I32 h = 6 * (q - 1);
      const View1<float> x = work.part(dw::kWindHistories, 18).part(h + 1, 3),
                         y = work.part(dw::kWindHistories, 18).part(h + 4, 3);
      // The new sample goes into the first input word before the filter runs, and the filtered
      // value is taken from the first output word afterwards. The three components share one set
      // of coefficients.
      x(1) = View1{fff}(q);
      I32 status = 0;
      LP2BW(c.dt, rdyn(rd::kWindFilterPeriod), c.istep - 1, x.all(), y.all(),
            work.span(dw::kWindNumerator, 3), work.span(dw::kWindDenominator, 2), IPRI, status);
      if (status < 0) return fail(100);
      View1{fff}(q) = y(1);
    }
  }
  const I32 option = kdyn(kd::kMode);
  if (option == kVectors) {
    for (I32 q = 1; q <= 3; ++q) {
      const I32 k = q == 3 ? 6 : q;
      View1{fff}(q) += b(k) + cc(k);
    }
  } else if (option == kHawsers) {
    std::array<float, 3> measured{};
    const auto isys = layout::record_view(sysdb::isys::kLayout, View1<const I32>(c.counters));
    const std::span<const I32> kcpl = dms::array_view<const I32>(c.iwa, ip::KCPL).all();
    const std::span<const double> rcpl = dms::array_view<const double>(c.iwa, ip::RCPL).all();
    (second ? MEHAF2 : MEHAF)(c.state, c.kdyn, c.rdyn, kcpl, rcpl, isys(sy::NIKCPL), measured);
    for (std::size_t q = 0; q < 3; ++q) fff[q] += measured[q];
  }

  if (manual == kManualOn) {
    // Moves the set-point to the body's present position and zeroes the reference velocity, so the
    // controller sees no offset to correct. This must come after REFDP and before the controller,
    // or the reference would not be the present position.
    for (I32 q = 1; q <= 3; ++q) {
      rdyn.at(rd::kReference, q - 1) = View1{P}(q);
      View1{VREF}(q) = 0.0f;
    }
  }

  switch (kdyn(kd::kController)) {
    case kPid:
    case kVelocity:
      feedback(c, kdyn(kd::kController), P, VREF, F);
      N = kPidChannels.n;
      I0 = kPidChannels.i0;
      break;
    case kKalman:
      if (!kalman(c, second, P, fff, VREF, F)) return fail(2000);
      N = kKalmanChannels.n;
      I0 = kKalmanChannels.i0;
      break;
    case kExternal: {
      // P is read-only, so the external routine is given its own copy of the position.
      std::array<float, 3> position = {P[0], P[1], P[2]};
      I32 status = 0;
      EXDPFO(c.iwa, kdyn(kd::user_word(kd::users::kControllerUser)), c.ibdy, position, c.rdyn,
             rdyn.from(rd::kReferencePoint).all(), c.work, VREF, F, IPRI, status);
      if (status < 0) return fail(3000);
      N = kExternalChannels.n;
      I0 = kExternalChannels.i0;
      break;
    }
    default:
      // Label 900: the caller reports it.
      ierr = -1;
      return;
  }

  // Tests the flag as it was at the start of the step. The controller has already run, so its
  // states have advanced and N and I0 are set even when the command replaces F.
  if (manual >= 1 && c.mode == kDynamicProgram && c.iexport == 1 && c.ihla == 1) {
    if (!manual_command(c, F)) return fail(kCosimLabel);
  }
}

void dynpos(const DpBodyCall& c, bool second, I32& N, I32& I0, I32 IPRI, I32& ierr) {
  constexpr std::string_view kName = "DYNPOS";
  const kd::Record<I32> kdyn = kdyn_of(c);
  // The external link returns before the allocation as well, so the thruster records are not
  // touched here.
  if (kdyn(kd::kController) == kLink) {
    N = 0;
    I0 = 1;
    return;
  }
  const auto fail = [&](I32 label) {
    ierr = -1;
    ERRMES(kName, label, IPRI, ierr);
  };
  // Stays zero when the DP switch is off; the allocation below still runs, with this zero demand.
  std::array<float, 3> demand{};
  I32 status = 0;
  if (kdyn(kd::kState) >= 1) {
    const View1<const float> s(c.state);
    const std::array<float, 3> p = {s(1), s(2), s(6)};
    std::array<float, 3> vref{};
    const dw::Record<float> w = work_of(c);
    REFDP(c.iwa, w.span(dw::kReferenceInputs, 9), w.span(dw::kReferenceOutputs, 9),
          w.span(dw::kReferenceA, 9), w.span(dw::kReferenceB, 6), c.ibdy, c.istep, c.ihla, c.kdyn,
          c.rdyn, p, c.kgui, c.rway, c.state, c.tbody, c.xrefb, c.tref, c.dt, vref, IPRI, status);
    if (status < 0) return fail(100);
    (second ? ADMDP2 : ADMDP)(c, p, vref, demand, N, I0, IPRI, status);
    // An unknown controller kind also ends here: admdp returns -1 without a message, and label 200
    // is its only report.
    if (status < 0) return fail(200);
  }
  if (second) {
    // The second format's allocation also takes the real record, which the first format's does
    // not.
    ADMALO2(c.kthr, c.rthr, c.ithr, c.irthr, c.kdyn, c.rdyn, demand, c.nthr, c.ldw, c.alloc,
            IPRI, status);
  } else {
    ADMALO(c.kthr, c.rthr, c.ithr, c.irthr, c.kdyn, demand, c.nthr, c.ldw, c.alloc, IPRI,
           status);
  }
  if (status < 0) return fail(300);
}

}  // namespace

void ADMDP(const DpBodyCall& call, std::span<const float> P, std::span<float> VREF,
           std::span<float> F, I32& N, I32& I0, I32 IPRI, I32& ierr) {
  admdp(call, false, P, VREF, F, N, I0, IPRI, ierr);
}

void ADMDP2(const DpBodyCall& call, std::span<const float> P, std::span<float> VREF,
            std::span<float> F, I32& N, I32& I0, I32 IPRI, I32& ierr) {
  admdp(call, true, P, VREF, F, N, I0, IPRI, ierr);
}

// The false flag selects ADMDP and ADMALO, and through ADMDP the hawser routine MEHAF and the
// fixed Kalman start.
void DYNPOS(const DpBodyCall& call, I32& N, I32& I0, I32 IPRI, I32& ierr) {
  dynpos(call, false, N, I0, IPRI, ierr);
}

void DYNPOS2(const DpBodyCall& call, I32& N, I32& I0, I32 IPRI, I32& ierr) {
  dynpos(call, true, N, I0, IPRI, ierr);
}

}  // namespace orva
