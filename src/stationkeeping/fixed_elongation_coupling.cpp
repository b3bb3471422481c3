#include "stationkeeping/fixed_elongation_coupling.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <string_view>

#include "base/errmes.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "extlink/hla_objects.h"
#include "numerics/table_interpolation.h"
#include "numerics/vector_helpers.h"
#include "runadmin/sysdb_couplings.h"
#include "signal/interpolation.h"
#include "stationkeeping/coupling_ends.h"

namespace orva {

namespace {

using I32 = std::int32_t;
using Three = std::array<double, 3>;
namespace kc = sysdb::kcpl;
namespace kp = sysdb::kcpt;
namespace rp = sysdb::rcpt;
namespace tb = sysdb::rcpt::tensioner_block;
namespace rw = sysdb::rcpl::words::elongation;
namespace rc = sysdb::rcpl::words;

constexpr std::string_view kName = "FOCPL1";
constexpr double kTiny = 1e-8;
constexpr I32 kBreaks = CouplingStart::kBreaks;
constexpr I32 kActivates = CouplingStart::kActivates;
constexpr I32 kMaxWarnings = 100;

// Extrapolation warnings of all fixed-elongation couplings in this run.
struct Warnings {
  I32 printed = 0;
};
void reset_warnings();
Warnings& warnings() { return module_instance<Warnings>(reset_warnings); }
void reset_warnings() { warnings() = {}; }

// y at x in the table (xt, yt): the straight segments, or parabolas through three points.
bool interpolate(bool parabolic, View1<const double> xt, View1<const double> yt, double x,
                 double& y, I32 lpu) {
  I32 status = 0;
  if (parabolic) {
    D_PARINT(x, xt.size(), xt.all(), yt.all(), y, lpu, status);
  } else {
    double slope = 0.0;
    DP_LINT1(xt.all(), yt.all(), xt.size(), xt.size(), x, y, slope, lpu, status);
  }
  return status >= 0;
}

void warn(I32 icpl, double e, double first, double last, I32 lpu) {
  if (warnings().printed >= kMaxWarnings) return;
  ++warnings().printed;
  write_line(lpu, Line().a(" WARNING - FIXEd ELONgation COUPling. ICPL =").i(icpl, 4).str());
  write_line(lpu, Line().x(5).a("Distance ").f(e, 10, 2).a(" => Lin. extrapolation").str());
  write_line(lpu, Line().x(5).a("Dist1 =").f(first, 10, 2).x(5).a("Dist2 =").f(last, 10, 2).str());
}

}  // namespace

void FOCPL1(const CouplingModel& m, I32& ierr) {
  const CouplingStart opening(m, kName, ierr);
  const auto fail = [&](I32 label) { opening.fail(label); };
  const View1<double> res = opening.res;
  const auto k = opening.k;
  const auto r = opening.r;
  if (!opening.of_kind(kc::kFixedElongation, 90)) return;

  // 1. The ends: at a coupling point, its body and position; else the body and the local point
  // of the record.
  std::array<CouplingEnd, 2> ends;
  if (!coupling_ends(m, rw::kEnd1, rw::kEnd2, true, ends)) return fail(100);
  if (ends[0].body == ends[1].body) return fail(110);

  // 3. A broken coupling, or one before its activation time, carries nothing.
  const I32 mode = opening.mode();
  if (opening.broken() || opening.before_activation()) return;

  const bool first_low = ends[0].body < ends[1].body;
  CouplingEnd& lo = ends[first_low ? 0 : 1];
  CouplingEnd& hi = ends[first_low ? 1 : 0];

  // 4. The higher-numbered body gets what the lower-numbered body's call kept.
  assert(m.ibody == lo.body || m.ibody == hi.body);
  if (m.ibody == hi.body) {
    return kept_result(m, hi, r(rw::kTension),
                       {r(rw::kKeptForce), r.at(rw::kKeptForce, 1), r.at(rw::kKeptForce, 2)});
  }

  // 5. Positions and velocities of the ends, global axes.
  for (CouplingEnd& end : ends) place_end(m, end);
  Three dv{};
  for (std::size_t i = 0; i < 3; ++i) dv[i] = lo.pos[i] - hi.pos[i];
  const double dist = std::sqrt(dv[0] * dv[0] + dv[1] * dv[1] + dv[2] * dv[2]);

  // 6. Elongation: less the wire the points' winches and motion controls have paid out, and
  // the length of a heave compensator (the one on the higher-numbered body when both have one).
  double e = dist;
  double compensator = 0.0;
  for (const CouplingEnd* end : {&lo, &hi}) {
    if (end->point == 0) continue;
    const auto kpt = end->kpt;
    if (layout::record_view(kp::kDeviceLayout, kpt.words())(kp::kWinch) > 0) e -= m.rcpt(end->s + rp::kPaidOutLength);
    if (kpt(kp::kControl) > 0) e -= m.rcpt(end->s + rp::kMotionControlLength);
    if (kpt(kp::kCompensatorModel) > 0) {
      compensator = tb::of(m.rcpt, end->s, kpt(kp::kTensionerPlace))(tb::kCompensatorLength);
    }
  }
  e -= compensator;

  // 7. Axial velocity, positive while the ends move apart.
  double vr = 0.0;
  if (dist >= kTiny) {
    for (std::size_t i = 0; i < 3; ++i) vr += dv[i] * (lo.vel[i] - hi.vel[i]);
    vr /= dist;
  }

  // 8. Spring force from the extended tables (two points below the characteristic, one above).
  const I32 n = k(kc::kPoints);
  const I32 method = k(kc::elongation::kInterpolation);
  const bool parabolic_force = method == 3 || method == 4;
  const bool parabolic_damping = method == 2 || method == 4;
  I32 status = 0;
  const auto column = [&](I32 c) { return r.subview(rw::extended_word(n, c, 1), n + 3, status); };
  const View1<const double> distances = column(1), forces = column(2), dampings = column(3);
  if (status < 0) return fail(120);
  double force = 0.0;
  if (!interpolate(parabolic_force, distances, forces, e, force, m.lpu)) return fail(120);

  // 9. The stroke position of a tensioner at the coupling's point (of the two, the one with the
  // higher number). A heave compensator's point keeps that word: there it is the compensator's
  // own data, not a stroke.
  const CouplingEnd* stroke_end = nullptr;
  for (const CouplingEnd* end : {&lo, &hi}) {
    if (end->point != 0 && (stroke_end == nullptr || end->point > stroke_end->point)) {
      stroke_end = end;
    }
  }
  if (stroke_end != nullptr && stroke_end->kpt(kp::kTensioner) == kp::kTensionerOn) {
    const View1<const double> strokes = column(4);
    if (status < 0) return fail(130);
    double stroke = 0.0;
    if (!interpolate(parabolic_force, distances, strokes, e, stroke, m.lpu)) return fail(130);
    tb::of(m.rcpt, stroke_end->s, stroke_end->kpt(kp::kTensionerPlace))(tb::kStrokePosition) =
        static_cast<float>(stroke);
  }

  // 10. Outside the tables the characteristic goes on straight.
  if (e < distances(1) || e > distances(n + 3)) warn(m.icpl, e, distances(1), distances(n + 3), m.lpu);

  // 11. Damping; below the minimum velocity a power below 1 gives way to a straight line.
  double c = 0.0;
  if (!interpolate(parabolic_damping, distances, dampings, e, c, m.lpu)) return fail(170);
  double p = r(rw::kDampingExponent);
  const double vemic = r(rw::kMinimumVelocity);
  if (vemic > std::fabs(vr) && p < 1.0) {
    c = c * std::pow(vemic, p) / vemic;
    p = 1.0;
  }
  const double damping = c * (vr < 0.0 ? -1.0 : 1.0) * std::pow(std::max(kTiny, std::fabs(vr)), p);

  // 12, 13. Tension; breaking, or waiting for activation.
  const double tension = force + damping;
  res(1) = tension;
  const auto carry_nothing = [&] {
    std::fill(res.begin(), res.end(), 0.0);
    for (I32 i = 0; i < 4; ++i) r.at(rw::kTension, i) = 0.0;
  };
  if (mode == kBreaks && m.time >= r(rc::kFailureTime) &&
      std::fabs(tension) > r(rc::kBreakingStrength)) {
    k(kc::kActiveAtStart) = 0;
    return carry_nothing();
  }
  if (mode == kActivates && k(kc::kActiveAtStart) == 0) {
    if (std::fabs(tension) > r(rc::kBreakingStrength)) return carry_nothing();
    k(kc::kActiveAtStart) = 1;
  }

  // 14, 15. A positive tension pulls the lower-numbered body towards the other end.
  Three f{};
  if (dist >= kTiny) {
    for (std::size_t i = 0; i < 3; ++i) f[i] = -tension * dv[i] / dist;
  }
  for (I32 i = 0; i < 3; ++i) {
    res(2 + i) = f[static_cast<std::size_t>(i)];
    r.at(rw::kKeptForce, i) = -f[static_cast<std::size_t>(i)];
  }
  r(rw::kTension) = tension;
  end_result(m, lo, f);

  // 16. Co-simulation: both ends and the tension.
  if (!opening.published(true)) return;
  const I32 object = opening.object(170);
  if (object < 0) return;
  const HlaObjects& objects = hla_objects();
  std::array<double, 6> points{};
  std::copy(ends[0].pos.begin(), ends[0].pos.end(), points.begin());
  std::copy(ends[1].pos.begin(), ends[1].pos.end(), points.begin() + 3);
  const std::array<double, 1> values = {tension * objects.HLA_FORCE_FACTOR};
  hla_publish_slender(object, points, values, status);
  if (status != 0) return fail(170);
}

}  // namespace orva
