#include "stationkeeping/dp_controller.h"

#include <array>
#include <cmath>

#include "base/errmes.h"
#include "base/views.h"
#include "extlink/hla_objects.h"
#include "numerics/coordinate_transforms.h"
#include "numerics/lowpass_filter.h"
#include "numerics/position_estimator.h"
#include "runadmin/sysdb_layout.h"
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

// DP record words (from word 1).
constexpr I32 kSwitch = kd::word(kd::kState), kKind = kd::word(kd::kController);
constexpr I32 kFeedForward = kd::word(kd::kMode), kWindFlag = kd::word(kd::kWindMode);
constexpr I32 kBiasMode = kd::word(kd::kBiasModel), kManual = kd::word(kd::kManualDp);
constexpr I32 kSetPoint = rd::word(rd::kReference), kPoint = rd::word(rd::kReferencePoint);
constexpr I32 kWindCutOff = rd::word(rd::kWindFilterPeriod), kThrust = rd::word(rd::kThrusterTotal);
// Controller kinds and their channels: count and first controller-block word.
constexpr I32 kPid = 1, kKalman = 2, kExternal = 3, kLink = 4, kVelocity = 5;
// Feed-forward options and wind flags.
constexpr I32 kVectors = 1, kHawsers = 4, kNoWind = 1, kFilteredWind = 3;
constexpr I32 kManualOn = 2;
constexpr I32 kDynamicProgram = 3;

// Work-block words: the wind filter and the reference filters, and the controller block.
constexpr I32 kWindNumerator = 1, kWindDenominator = 4, kWindHistories = 6;
constexpr I32 kController = 60;

// The Kalman-filter data from their first word IP of the real record: the drag coefficients
// (IP, IP + 1), the nominal velocity (IP + 3), the masses (IP + 15), the control gains (IP + 18)
// and the gain set of the estimator (IP + 24, eighteen values).
constexpr I32 kNominalSpeed = 3, kMasses = 15, kGains = 18, kEstimatorGains = 24;
constexpr I32 kKalmanWords = 42;
constexpr I32 kFirstFormatKalman = rd::word(rd::kControllerBlock);

// Words of the controller block of the Kalman-filter controller; the estimator's set point is
// kept per body beside its state.
constexpr I32 kStiffness = 1, kEstimate = 10, kInnovations = 31, kAdaptation = 34;
constexpr I32 kEstimatorSetPoint = 48;

// The co-simulation's manual-DP read: the DP mode, then the commanded force.
constexpr I32 kCosimLabel = 6000;

// Channels of each controller kind (count, first controller-block word).
struct Channels {
  I32 n, i0;
};
constexpr Channels kPidChannels{12, 76}, kKalmanChannels{24, 10}, kExternalChannels{36, 1};

// The controller block of the work block (its word 1 is block word 60).
View1<float> controller_block(const DpBodyCall& c) { return View1{c.work}.from(kController); }

// Word IP of the Kalman data in the real record: 46 in the first format; in the second behind
// the thruster table, as the simulation set-up finds it. 0 when the words lie outside the records.
I32 kalman_start(const DpBodyCall& c, bool second) {
  const View1<const I32> k(c.kdyn);
  std::int64_t ip = kFirstFormatKalman;
  if (second) {
    // Words counted in 64 bits: the counts come from the records.
    const auto word = [](std::int64_t offset) { return offset + 1; };
    const std::int64_t nl = k.get_or(word(kd::kListCount), -1);
    const std::int64_t ih = kd::hawser_count(nl);
    const std::int64_t nhaw = k.get_or(word(ih), 0);
    ip = std::int64_t{k.get_or(word(kd::kContLayoutCount), 0)} +
         std::int64_t{k.get_or(word(ih + kd::layout_factor(nhaw, 1)), 0)} *
             k.get_or(word(ih + kd::layout_factor(nhaw, 2)), 0) +
         1;
    if (nl < 0) return 0;
  }
  if (ip < 1 || ip + kKalmanWords - 1 > static_cast<std::int64_t>(c.rdyn.size())) return 0;
  return static_cast<I32>(ip);
}

// The Kalman-filter controller: one sample of the estimator with its control law.
bool kalman(const DpBodyCall& c, bool second, std::span<const float> P, std::span<const float> FFF,
            std::span<float> VREF, std::span<float> F) {
  const I32 ip = kalman_start(c, second);
  const View1<float> cb = controller_block(c);
  constexpr I32 kBlockWords = kEstimatorSetPoint + 2;
  if (ip == 0 || cb.size() < kBlockWords) return false;
  const View1<float> rdyn(c.rdyn);
  std::array<float, 18> kest{};
  for (I32 i = 1; i <= 18; ++i) View1{kest}(i) = rdyn(ip + kEstimatorGains + i - 1) * c.dt;
  I32 nsamp = c.istep - 1;
  DYNPO(cb.span(kEstimate, 21), P, rdyn.span(kSetPoint, 3), rdyn.span(kPoint, 2),
        rdyn.span(kThrust, 3), FFF, rdyn.span(ip + kMasses, 3), rdyn.span(ip, 2),
        rdyn(ip + kNominalSpeed), rdyn.span(ip + kGains, 6), std::span(kest).first(15),
        cb.span(kStiffness, 9), c.dt, 1, View1{c.kdyn}(kBiasMode), nsamp, F,
        cb.span(kInnovations, 3), cb.span(kAdaptation, 14), VREF, c.kdyn, c.rdyn, 1,
        cb.span(kEstimatorSetPoint, 3));
  return true;
}

// PIDSIM (kind 1) or VELPID (kind 5) on the controller block.
void feedback(const DpBodyCall& c, I32 kind, std::span<const float> P, std::span<const float> VREF,
              std::span<float> F) {
  const View1<float> w = controller_block(c);
  const View1<float> rdyn(c.rdyn);
  const auto m = [&](I32 word, I32 n) { return w.span(word, n); };
  if (kind == kPid) {
    PIDSIM(P, rdyn.span(kSetPoint, 3), rdyn.span(kPoint, 2), m(1, 9), m(10, 9), m(19, 9),
           m(28, 4), m(32, 2), m(34, 4), m(38, 2), m(40, 4), m(44, 2), m(46, 4), m(50, 2),
           m(52, 4), m(56, 2), m(58, 3), m(61, 6), m(67, 3), m(70, 6), m(76, 3), m(79, 3),
           m(82, 3), m(85, 3), c.dt, VREF, F);
  } else {
    VELPID(P, rdyn.span(kSetPoint, 3), rdyn.span(kPoint, 2), m(1, 9), m(10, 9), m(28, 4),
           m(32, 2), m(34, 4), m(38, 2), m(40, 4), m(44, 2), m(46, 4), m(50, 2), m(52, 4),
           m(56, 2), m(58, 3), m(61, 6), m(67, 3), m(70, 6), m(76, 3), m(79, 3), m(82, 3),
           m(85, 3), c.dt, VREF, F);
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
  const I32 mode = static_cast<I32>(static_cast<float>(point[0]) + 0.1f);
  View1{c.kdyn}(kManual) = mode;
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
  TRLOC(c.tbody, fg, fb);
  TRLOC(c.tbody, mg, mb);
  const View1<const float> rdyn(c.rdyn);
  const float rx = rdyn(kPoint), ry = rdyn(kPoint + 1);
  F[0] = fb[0];
  F[1] = fb[1];
  F[2] = mb[2] + (rx * fb[1] - ry * fb[0]);
  return true;
}

void admdp(const DpBodyCall& c, bool second, std::span<const float> P, std::span<float> VREF,
           std::span<float> F, I32& N, I32& I0, I32 IPRI, I32& ierr) {
  constexpr std::string_view kName = "ADMDP";
  const View1<I32> kdyn(c.kdyn);
  const View1<float> rdyn(c.rdyn), work(c.work);
  const View1<const float> a(c.a), b(c.b), cc(c.c);
  const I32 manual = kdyn(kManual);
  const auto fail = [&](I32 label) {
    ierr = -1;
    ERRMES(kName, label, IPRI, ierr);
  };

  std::array<float, 3> fff{};
  const I32 wind = kdyn(kWindFlag);
  if (wind != kNoWind) fff = {a(1), a(2), a(6)};
  if (wind == kFilteredWind) {
    for (I32 q = 1; q <= 3; ++q) {
      const I32 h = kWindHistories + 6 * (q - 1);
      const View1<float> x = work.part(h, 3), y = work.part(h + 3, 3);
      x(1) = View1{fff}(q);
      I32 status = 0;
      LP2BW(c.dt, rdyn(kWindCutOff), c.istep - 1, x.all(), y.all(),
            work.span(kWindNumerator, 3), work.span(kWindDenominator, 2), IPRI, status);
      if (status < 0) return fail(100);
      View1{fff}(q) = y(1);
    }
  }
  const I32 option = kdyn(kFeedForward);
  if (option == kVectors) {
    for (I32 q = 1; q <= 3; ++q) {
      const I32 k = q == 3 ? 6 : q;
      View1{fff}(q) += b(k) + cc(k);
    }
  } else if (option == kHawsers) {
    std::array<float, 3> measured{};
    const View1<const I32> isys(c.counters);
    const std::span<const I32> kcpl = dms::array_view<const I32>(c.iwa, ip::KCPL).all();
    const std::span<const double> rcpl = dms::array_view<const double>(c.iwa, ip::RCPL).all();
    (second ? MEHAF2 : MEHAF)(c.state, c.kdyn, c.rdyn, kcpl, rcpl, isys(sy::NIKCPL), measured);
    for (std::size_t q = 0; q < 3; ++q) fff[q] += measured[q];
  }

  if (manual == kManualOn) {
    for (I32 q = 1; q <= 3; ++q) {
      rdyn(kSetPoint + q - 1) = View1{P}(q);
      View1{VREF}(q) = 0.0f;
    }
  }

  switch (kdyn(kKind)) {
    case kPid:
    case kVelocity:
      feedback(c, kdyn(kKind), P, VREF, F);
      N = kPidChannels.n;
      I0 = kPidChannels.i0;
      break;
    case kKalman:
      if (!kalman(c, second, P, fff, VREF, F)) return fail(2000);
      N = kKalmanChannels.n;
      I0 = kKalmanChannels.i0;
      break;
    case kExternal: {
      std::array<float, 3> position = {P[0], P[1], P[2]};
      I32 status = 0;
      EXDPFO(c.iwa, kdyn(kd::word(kd::users::kControllerUser)), c.ibdy, position, c.rdyn,
             rdyn.from(kPoint).all(), c.work, VREF, F, IPRI, status);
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

  if (manual >= 1 && c.mode == kDynamicProgram && c.iexport == 1 && c.ihla == 1) {
    if (!manual_command(c, F)) return fail(kCosimLabel);
  }
}

void dynpos(const DpBodyCall& c, bool second, I32& N, I32& I0, I32 IPRI, I32& ierr) {
  constexpr std::string_view kName = "DYNPOS";
  const View1<I32> kdyn(c.kdyn);
  if (kdyn(kKind) == kLink) {
    N = 0;
    I0 = 1;
    return;
  }
  const auto fail = [&](I32 label) {
    ierr = -1;
    ERRMES(kName, label, IPRI, ierr);
  };
  std::array<float, 3> demand{};
  I32 status = 0;
  if (kdyn(kSwitch) >= 1) {
    const View1<const float> s(c.state);
    const std::array<float, 3> p = {s(1), s(2), s(6)};
    std::array<float, 3> vref{};
    const View1<float> w(c.work);
    REFDP(c.iwa, w.span(27, 9), w.span(36, 9), w.span(45, 9), w.span(54, 6), c.ibdy, c.istep,
          c.ihla, c.kdyn, c.rdyn, p, c.kgui, c.rway, c.state, c.tbody, c.xrefb, c.tref, c.dt,
          vref, IPRI, status);
    if (status < 0) return fail(100);
    (second ? ADMDP2 : ADMDP)(c, p, vref, demand, N, I0, IPRI, status);
    if (status < 0) return fail(200);
  }
  if (second) {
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

void DYNPOS(const DpBodyCall& call, I32& N, I32& I0, I32 IPRI, I32& ierr) {
  dynpos(call, false, N, I0, IPRI, ierr);
}

void DYNPOS2(const DpBodyCall& call, I32& N, I32& I0, I32 IPRI, I32& ierr) {
  dynpos(call, true, N, I0, IPRI, ierr);
}

}  // namespace orva
