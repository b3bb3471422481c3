#include "stationkeeping/heave_compensator.h"

#include <algorithm>
#include <cmath>

#include "base/errmes.h"
#include "runadmin/body_records.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/sysdb_couplings.h"
#include "store/dms.h"

namespace orva {

namespace {
using I32 = std::int32_t;
namespace kp = sysdb::kcpt;
namespace rp = sysdb::rcpt;
namespace hc = sysdb::rcpt::compensator;
namespace bs = body_state;

// 1 - exp(-h / tc): the share of a step of length h a first-order lag of time constant tc
// follows; a lag of no time constant follows at once.
float lag_share(float h, float tc) { return tc > 0.0f ? 1.0f - std::exp(-h / tc) : 1.0f; }
}  // namespace

void HCOMP1(View1<float> RCPT, I32 B, double TIME, float H, float DT, I32 TYPE, I32 NA, I32 NB,
            I32 LPU, I32& ierr) {
  const auto at = layout::record_at(hc::kLayout, RCPT, B);
  if (H <= 0.0f || DT <= 0.0f || NA == 0 || NB == 0 || at(hc::kCylinderArea) == 0.0f) {
    ierr = -1;
    return ERRMES("HCOMP1", 100, LPU, ierr);
  }
  const float av = lag_share(H, at(hc::kValveTime));
  const float af = lag_share(H, at(hc::kFilterTime));
  if (TIME <= 0.0) {
    at(hc::kReferenceHeight) = at(hc::kMeasuredHeight);
    for (I32 i = 0; i <= hc::kWireAcceleration.position() - hc::kError1.position(); ++i) {
      at.at(hc::kError1, i) = 0.0f;
    }
    for (I32 i = 0; i <= hc::kScaledError.position() - hc::kPiston.position(); ++i) {
      at.at(hc::kPiston, i) = 0.0f;
    }
  }
  // The motion error, scaled and clipped by the type.
  float j = at(hc::kMeasuredHeight) - at(hc::kReferenceHeight);
  const float gain = at(hc::kGain);
  if ((TYPE == 1 || TYPE == 2) && gain < 1.0f) j *= gain;
  float rate = 0.0f, accel = 0.0f;
  const float limit = at(hc::kMotionLimit);
  if (TYPE > 1 && std::fabs(j) > limit) {
    j = std::copysign(limit, j);
  } else {
    rate = (j - at(hc::kError1)) / H;
    accel = (j - 2.0f * at(hc::kError1) + at(hc::kError2)) / (H * H);
  }
  // Feedback of the error against the piston, filtered; feed-forward of its rates.
  const float ratio = static_cast<float>(NA) / static_cast<float>(NB);
  const float u = j * ratio - at(hc::kPiston1);
  float& c = at(hc::kFilteredRate);
  c += ((u - at(hc::kDemand1)) / H - c) * af;
  float& ff = at(hc::kFeedForward);
  ff += ((rate + accel * at(hc::kAccelerationWeight)) * at(hc::kFeedForwardGain) - ff) * af;
  const float demand = (at(hc::kDerivativeWeight) * c + u) * at(hc::kLoopGain) + ff;
  // The valve follows the demand with its lag; the piston integrates the flow within its stroke.
  const float v1 = at(hc::kValve1);
  const float v = std::clamp(v1 + av * (demand - v1), -1.0f, 1.0f);
  const float half = 0.5f * at(hc::kStroke);
  const float x1 = at(hc::kPiston1);
  const float x =
      std::clamp(x1 + (v1 + v) * at(hc::kValveGain) * H / at(hc::kCylinderArea), -half, half);
  // The wire side, with its rate and acceleration over the time step.
  const float wire = x * static_cast<float>(NB) / static_cast<float>(NA);
  const float w1 = at(hc::kWire1), w2 = at(hc::kWire2);
  at(hc::kPiston) = x;
  at(hc::kPistonVelocity) = (x - x1) / H;
  at(hc::kWireDisplacement) = wire;
  at(hc::kScaledError) = j * ratio;
  at(hc::kWireRate) = (wire - w1) / DT;
  at(hc::kWireAcceleration) = std::clamp((wire - 2.0f * w1 + w2) / (DT * DT), -1.0f, 1.0f);
  at(hc::kError2) = at(hc::kError1);
  at(hc::kError1) = j;
  at(hc::kDemand1) = u;
  at(hc::kValve1) = v;
  at(hc::kPiston1) = x;
  at(hc::kWire2) = w1;
  at(hc::kWire1) = wire;
}

void HC_T(std::span<const double> TRANS, std::span<const double> STATE, double TIME, float H,
          float DT, I32 NCPT, I32 NIKCPT, std::span<const I32> KCPT, std::span<float> RCPT, I32 LPU,
          I32& ierr) {
  // Records too short for the compensator words carry no compensator.
  if (NIKCPT < kp::kCylinderWires.position()) return;
  const View1<const I32> kcpt(KCPT);
  const View1<float> r(RCPT);
  for (I32 p = 1; p <= NCPT; ++p) {
    const auto k = sysdb::record(kp::kLayout, kcpt, p, NIKCPT);
    if (k(kp::kCompensatorModel) <= 0) continue;
    const I32 body = k(kp::kBody);
    const bs::Record<const double> s =
        sysdb::record(bs::kLayout, View1<const double>(STATE), body, bs::kWords);
    const View1<const double> t = sysdb::record(View1<const double>(TRANS), body, 9);
    const I32 ip = k(kp::kRealStart);
    const I32 b = ip + static_cast<I32>(hc::block(k(kp::kTensionerPlace)));
    // The point's height: the z row of the body's matrix times its local coordinates.
    const auto point = layout::record_at(rp::kLayout, r, ip - 1);  // ip: its first word
    layout::record_at(hc::kLayout, r, b)(hc::kMeasuredHeight) = static_cast<float>(
        s(bs::kZ) + t(3) * point(rp::kX) + t(6) * point(rp::kY) + t(9) * point(rp::kZ));
    I32 status = 0;
    HCOMP1(r, b, TIME, H, DT, k(kp::kLimitMode), k(kp::kWireParts), k(kp::kCylinderWires), LPU,
           status);
    if (status != 0) {
      ierr = -1;
      return ERRMES("HC_T", 1000 + p, LPU, ierr);
    }
  }
}

void advance_compensators(std::span<I32> IWA, double TIME, float H, I32 LPU, I32& ierr) {
  namespace ip = sysdb::ipdms;
  namespace sy = sysdb::isys;
  const auto isys =
      layout::record_view(sysdb::isys::kLayout, dms::array_view<const I32>(IWA, ip::ISYS));
  const I32 ncpt = isys(sy::NCPT);
  if (ncpt < 1) return;
  const float dt =
      layout::record_view(dynarr::intreal::kLayout,
                          dms::array_view<const float>(IWA, dynarr::kIntegrationReals))
          .get_or(dynarr::intreal::DT, 0.0f);
  HC_T(dms::array_view<const double>(IWA, dynarr::BODTRA).all(),
       dms::array_view<const double>(IWA, dynarr::STATE).all(), TIME, H, dt, ncpt,
       isys(sy::NIKCPT), dms::array_view<const I32>(IWA, ip::KCPT).all(),
       dms::array_view<float>(IWA, ip::RCPT).all(), LPU, ierr);
}

}  // namespace orva
