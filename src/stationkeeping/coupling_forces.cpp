/*
 * Dispatches one coupling for one body and adds the outcome to that body's row of the force table.
 * FOCPL looks up the coupling's records, gathers them with the call's motion into a CouplingModel,
 * and lets the type choose the model that fills RESULT. FOCP10, the moment coupling, keeps its
 * filtered rate, rotation and both bodies' moments in the coupling's real record between calls.
 * The lower-numbered body must therefore be called first, since the other call reads what was
 * kept.
 */
#include "stationkeeping/coupling_forces.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/errmes.h"
#include "base/views.h"
#include "extlink/gec_data.h"
#include "numerics/vector_helpers.h"
#include "runadmin/force_slots.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_couplings.h"
#include "stationkeeping/bumper_model.h"
#include "stationkeeping/docking_cone_coupling.h"
#include "stationkeeping/external_coupling.h"
#include "stationkeeping/fender_model.h"
#include "stationkeeping/fixed_elongation_coupling.h"
#include "stationkeeping/lifting_line.h"
#include "stationkeeping/multiple_wire_coupling.h"
#include "stationkeeping/ratchet_coupling.h"
#include "stationkeeping/simple_wire_coupling.h"
#include "store/dms.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace ip = sysdb::ipdms;
namespace sy = sysdb::isys;
namespace kc = sysdb::kcpl;
namespace mw = sysdb::rcpl::words::moment;

constexpr std::string_view kName = "FOCPL ";
constexpr I32 kWrongType = 950;
constexpr I32 kModelFailed = 960;
constexpr I32 kNoIdentifier = 930;

// Number of generic external control systems; none when the system has no such record.
I32 control_systems(std::span<I32> iwa) {
  const View1<I32> kgec = dms::array_view<I32>(iwa, ip::KGEC);
  // An array too short to hold the count means no control systems, and the count is then not read.
  if (kgec.size() < kgec::NGEC.position()) return 0;
  return GEC_DATA_MOD::GET_NGEC(kgec);
}

using Three = std::array<double, 3>;

Three three(View1<const double> v, I32 first) { return {v(first), v(first + 1), v(first + 2)}; }
Three three(layout::RecordOf<mw::kLayout, const double> r, layout::word_t<mw::kLayout> first) {
  return {r.at(first, 0), r.at(first, 1), r.at(first, 2)};
}

double dot(const Three& a, const Three& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

}  // namespace

void FOCP10(const CouplingModel& m) {
  const auto r = m.rcpl;
  const View1<double> res(m.result);
  const View1<const double> vel(m.velloc), gam(m.gamma);
  const I32 b1 = m.kcpl(kc::kBody1), b2 = m.kcpl(kc::kBody2);
  const auto matrix = [&](I32 b) { return sysdb::record(gam, b, 9).all(); };
  const auto omega = [&](I32 b) { return three(sysdb::record(vel, b, 6), 4); };
  // Body 1's axis in body-2 axes.
  const auto to_body2 = [&](Three v) {
    // The route runs through global axes: body 1 to global, then global to body 2.
    TV3(v, matrix(b1));
    TTV3(v, matrix(b2));
    return v;
  };
  // A time step this large is no step of a time integration (the static program's call).
  const double dt = m.dt <= 100.0 ? m.dt : 0.0;
  // Trial evaluations and the higher-numbered body skip this block, so the filter and the rotation
  // advance once per committed evaluation.
  if (m.iter <= 0 && m.ibody == std::min(b1, b2)) {
    const Three a = three(r, mw::kAxis);
    const double w = dot(omega(b1), a) - dot(omega(b2), to_body2(a));
    // A filter over the new relative rate and the last two filtered ones. Its weights sum to one,
    // 15 / (12 + 4 - 1), so a steady rate passes unchanged; from rest, w = 0.2 first gives 3 / 12
    // = 0.25.
    const double wf = (15.0 * w - 4.0 * r(mw::kRate) + r(mw::kCleared)) / 12.0;
    // With dt 0 the rotation stays as stored, though the filtered rate still moves on.
    const double theta = dt * wf + r(mw::kRotation);
    double moment = r(mw::kInitialMoment) - r(mw::kStiffness) * theta;
    if (m.module != 2) {
      // Damping opposes the rotation on either side. A rate of exactly zero takes the second
      // branch, where an exponent of 0 gives pow(0, 0) = 1 and so the full negative coefficient.
      if (wf > 0.0) {
        moment -= r(mw::kPositiveDamping) * std::pow(wf, r(mw::kPositiveExponent));
      } else {
        moment += r(mw::kNegativeDamping) * std::pow(std::fabs(wf), r(mw::kNegativeExponent));
      }
    }
    r(mw::kMoment) = moment;
    // Body 2 gets the opposite moment, stored in its own axes so that its call needs no further
    // turning for results 5-7.
    const Three on2 = to_body2({-moment * a[0], -moment * a[1], -moment * a[2]});
    for (I32 i = 1; i <= 3; ++i) {
      r.at(mw::kMomentOn1, i - 1) = moment * View1{std::span(a)}(i);
      r.at(mw::kMomentOn2, i - 1) = View1{std::span(on2)}(i);
    }
    // The older rate must be saved before kRate is overwritten, or the filter would lose its
    // second past value.
    r(mw::kCleared) = r(mw::kRate);
    r(mw::kRate) = wf;
    r(mw::kRotation) = theta;
    r(mw::kUpdateTime) = m.time;
  }
  Three v = three(r, m.ibody == b1 ? mw::kMomentOn1 : mw::kMomentOn2);
  res(1) = std::fabs(r(mw::kMoment));
  // Results 5-7 take the moment in body axes before TV3 turns v in place; results 2-4 then take it
  // in global axes.
  for (I32 i = 1; i <= 3; ++i) res(4 + i) = View1{std::span(v)}(i);
  TV3(v, matrix(m.ibody));
  for (I32 i = 1; i <= 3; ++i) res(1 + i) = View1{std::span(v)}(i);
}

void FOCPL(const CouplingCall& call, I32 IBODY, I32 ICPL, std::span<const double> STATE,
           std::span<const double> VELLOC, std::span<const double> GAMMA, std::span<double> RESULT,
           I32 NSLOT, std::span<double> FTAB, I32 IPRI, std::string& CHID, I32& ierr) {
  // Early returns below thus leave a zero result. A successful call does not touch ierr, so the
  // caller sets it beforehand.
  std::fill(RESULT.begin(), RESULT.end(), 0.0);
  const I32 ngec = control_systems(call.iwa);
  const auto isys = layout::record_view(sysdb::isys::kLayout,
                                        View1<const I32>(dms::array_view<I32>(call.iwa, ip::ISYS)));
  const auto kcpl = sysdb::record(sysdb::kcpl::kLayout, dms::array_view<I32>(call.iwa, ip::KCPL),
                                  ICPL, isys(sy::NIKCPL));
  const I32 type = kcpl(kc::kType);
  const View1<double> rcpl_all = dms::array_view<double>(call.iwa, ip::RCPL);
  if (IPRI > 0) {
    I32 status = 0;
    // The string gets its eight characters first because GET_CHID writes into the span over them.
    CHID.assign(8, ' ');
    GET_CHID(ICPL, std::span<char>(CHID.data(), CHID.size()), ORVA_NAMESPACE::kCouplings,
             status);
    if (status != 0) {
      ierr = -1;
      ERRMES(kName, kNoIdentifier, call.lpu, ierr);
      return;
    }
  }
  if (type < kc::kFixedElongation || type > kc::kMoment) {
    ierr = -1;
    ERRMES(kName, kWrongType, call.lpu, ierr);
    return;
  }

  CouplingModel m;
  m.ibody = IBODY;
  m.icpl = ICPL;
  m.kcpl = kcpl;
  // The view runs from the coupling's first real to the end of RCPL. Positions count from 1, hence
  // the + 1: size 100 and start 41 give 60 values.
  m.rcpl = layout::record_view(
      sysdb::rcpl::words::kCommonLayout,
      rcpl_all.subview(kcpl(kc::kRealStart), rcpl_all.size() - kcpl(kc::kRealStart) + 1));
  m.state = STATE;
  m.velloc = VELLOC;
  m.gamma = GAMMA;
  m.own_velloc = call.own_velloc.empty() ? VELLOC : call.own_velloc;
  m.nikcpt = isys(sy::NIKCPT);
  m.kcpt = dms::array_view<const I32>(call.iwa, ip::KCPT);
  m.rcpt = dms::array_view<float>(call.iwa, ip::RCPT);
  m.time = call.time;
  m.dt = call.dt;
  m.iter = call.iter;
  m.module = call.module;
  m.store = call.store;
  m.cosim = call.cosim;
  m.visual = call.visual;
  m.lpu = call.lpu;
  m.result = RESULT;
  m.iwa = call.iwa;
  m.nslot = NSLOT;
  m.ftab = FTAB;

  // Each group has six components, so group 18 covers values 103 to 108 of the body's row.
  const View1<double> row = sysdb::record(View1<double>(FTAB), IBODY, 6 * NSLOT)
                                .part(6 * (force_slot::kCouplings - 1) + 1, 6);
  const View1<const double> res(RESULT);
  if (type == kc::kMoment) {
    // A moment only; it neither fails nor goes to the measurements.
    FOCP10(m);
    // The moment coupling has its moment in results 5-7, where the other types have their force,
    // so it is shifted into components 4-6 here; the general loop below would add it as a force.
    for (I32 i = 4; i <= 6; ++i) row(i) += res(i + 1);
    return;
  }
  I32 status = 0;
  switch (type) {
    case kc::kFixedElongation: FOCPL1(m, status); break;
    case kc::kSimpleWire: FOCPL2(m, status); break;
    case kc::kMultipleWire: FOCPL3(m, status); break;
    case kc::kUserCoupling: FOCPL4(m, status); break;
    case kc::kFender: FOCPL5(m, status); break;
    case kc::kBumper: FOCPL6(m, status); break;
    case kc::kLiftLine: FOCPL7(m, status); break;
    case kc::kDockCone: FOCPL8(m, status); break;
    case kc::kRatchet: FOCPL9(m, status); break;
  }
  // Returning here keeps a failed model's results out of the sums below.
  if (status < 0) {
    ierr = -1;
    ERRMES(kName, kModelFailed, call.lpu, ierr);
    return;
  }
  // Adding rather than assigning lets several couplings on one body share the group.
  for (I32 i = 1; i <= 6; ++i) row(i) += res(i + 4);
  if (ngec > 0) {
    const View1<double> values =
        sysdb::record(dms::array_view<double>(call.iwa, sysdb::ipdms::kCouplingEndForces), ICPL, 6);
    // End 1 owns values 1-3 and end 2 values 4-6, whichever body number is lower. They are
    // assigned, not summed, and hold the body-axis force without the moment.
    const I32 first = IBODY == kcpl(kc::kBody2) ? 4 : 1;
    for (I32 i = 0; i < 3; ++i) values(first + i) = res(5 + i);
  }
}

}  // namespace orva
