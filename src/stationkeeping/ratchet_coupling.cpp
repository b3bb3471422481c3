/*
 * Turns the positions and velocities of a coupling's two ends into one scalar force along the line
 * between them. The call for the lower-numbered body does the work: it updates the ratchet length,
 * adds spring and damper terms, tests for breaking and stores the opposite force in the coupling's
 * record. The call for the other body only reads that stored force, so at each time it must come
 * second. Length, activation, last rate and last time live in the records between calls, which
 * makes the result depend on the calls before it.
 */
#include "stationkeeping/ratchet_coupling.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <string_view>

#include "base/errmes.h"
#include "extlink/hla_objects.h"
#include "numerics/vector_helpers.h"
#include "runadmin/sysdb_couplings.h"
#include "stationkeeping/coupling_ends.h"

namespace orva {

namespace {

using I32 = std::int32_t;
using Three = std::array<double, 3>;
namespace kc = sysdb::kcpl;
namespace rt = sysdb::rcpl::words::ratchet;
namespace rc = sysdb::rcpl::words;

constexpr std::string_view kName = "FOCPL9";
constexpr double kTiny = 1e-8;

}  // namespace

void FOCPL9(const CouplingModel& m, I32& ierr) {
  const CouplingStart opening(m, kName, ierr);
  const auto fail = [&](I32 label) { opening.fail(label); };
  const View1<double> res = opening.res;
  const auto k = opening.k;
  const auto r = opening.r;
  if (!opening.of_kind(kc::kRatchet, 90)) return;

  // Without coupling points the ends are always found.
  std::array<CouplingEnd, 2> ends;
  coupling_ends(m, rt::kPoint1, rt::kPoint2, false, ends);
  if (ends[0].body == ends[1].body) return fail(110);

  // A broken ratchet carries nothing for the rest of the run.
  const bool can_fail = k(kc::kFailureMode) != 0;
  if (can_fail && k(kc::kActiveAtStart) == 0) return;

  const bool first_low = ends[0].body < ends[1].body;
  // References into ends, so the positions and velocities filled in by the loop below are seen
  // through lo and hi too.
  CouplingEnd& lo = ends[first_low ? 0 : 1];
  CouplingEnd& hi = ends[first_low ? 1 : 0];

  // The higher-numbered body gets what the lower-numbered body's call kept.
  assert(m.ibody == lo.body || m.ibody == hi.body);
  if (m.ibody == hi.body) {
    return kept_result(m, hi, r(rt::kForce),
                       {r(rt::kKeptForce), r.at(rt::kKeptForce, 1), r.at(rt::kKeptForce, 2)});
  }

  for (CouplingEnd& end : ends) place_end(m, end);
  Three d{};
  // The vector runs from hi to lo, which makes a positive rate below mean that the line is
  // lengthening.
  for (std::size_t i = 0; i < 3; ++i) d[i] = lo.pos[i] - hi.pos[i];
  const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  double rate = 0.0;
  // Coincident points have no direction, so the rate stays 0 and the division is avoided.
  if (len >= kTiny) {
    for (std::size_t i = 0; i < 3; ++i) rate += (lo.vel[i] - hi.vel[i]) * d[i];
    rate /= len;
  }

  const double t = m.time;
  // Used as a sign: 1 for tension, -1 for compression, so that s * rate > 0 means motion the
  // ratchet resists.
  const double s = k(kc::ratchet::kRatchetType);
  const double fmin = r(rt::kMinimumForce);
  const double tstart = r(rt::kActivationTime);
  double& ratchet = r(rt::kLength);
  I32& activated = k(kc::ratchet::kActiveFromStart);
  if (activated == 1 && t <= 0.0) ratchet = len;
  // Activation waits for the line to turn the ratchet's way after its start time.
  if (t > r(rt::kLastTime) && activated == 0 && s * r(rt::kLastRate) <= 0.0 && s * rate >= 0.0 &&
      t >= tstart) {
    activated = 1;
    ratchet = len;
  }
  // Tension keeps the shortest length met, compression the longest. This also runs before
  // activation, which then overwrites the length with the current one.
  if (s == 1.0 ? len < ratchet : len > ratchet) ratchet = len;

  double force = s * fmin;
  bool damped = false;
  if (t <= 0.0) {
    ratchet = len;
  } else if (t >= tstart && activated == 1) {
    const double spring = r(rt::kStiffness) * (len - ratchet);
    if (s == 1.0) {
      force = fmin + spring;
      if (force < fmin) {
        force = fmin;
      } else {
        damped = rate > 0.0;
      }
    } else {
      force = std::min(spring - fmin, -fmin);
      damped = rate < 0.0;
    }
  }
  if (damped) {
    // Below the minimum velocity a power below 1 gives way to a straight line.
    double c = r(rt::kDamping);
    double e = r(rt::kExponent);
    const double vemic = r(rt::kMinimumVelocity);
    // The line meets the power curve at vemic: c 50, e 0.5 and vemic 0.04 give a slope of 250, and
    // both yield 10 at 0.04. A zero vemic never enters here, so nothing is divided by it.
    if (std::fabs(rate) < vemic && e < 1.0) {
      c = c * std::pow(vemic, e) / vemic;
      e = 1.0;
    }
    force += c * (rate < 0.0 ? -1.0 : 1.0) * std::pow(std::max(std::fabs(rate), kTiny), e);
  }

  // The magnitude is compared, so both ratchet types can break. Returning here leaves the result
  // and the kept force unwritten; the higher body's call then stops at the flag.
  if (can_fail && t >= r(rc::kFailureTime) && std::fabs(force) > r(rc::kBreakingStrength)) {
    k(kc::kActiveAtStart) = 0;
    return;
  }

  // A positive force pulls the two points together.
  Three f{};
  if (len >= kTiny) {
    for (std::size_t i = 0; i < 3; ++i) f[i] = -force * d[i] / len;
  }
  res(1) = force;
  for (I32 i = 0; i < 3; ++i) {
    // The lower body gets f, and its reaction is kept for the higher body's call.
    res(2 + i) = f[static_cast<std::size_t>(i)];
    r.at(rt::kKeptForce, i) = -f[static_cast<std::size_t>(i)];
  }
  // The next computing call compares these with its own rate and time to detect the turn that
  // activates the ratchet.
  r(rt::kLastRate) = rate;
  r(rt::kLastTime) = t;
  r(rt::kForce) = force;
  end_result(m, lo, f);

  if (m.module != 3 || m.visual != 1) return;
  const I32 object = opening.object(110);
  if (object < 0) return;
  const HlaObjects& objects = hla_objects();
  I32 status = 0;
  std::array<double, 6> points{};
  // Published in the record's order of ends, not by body number.
  std::copy(ends[0].pos.begin(), ends[0].pos.end(), points.begin());
  std::copy(ends[1].pos.begin(), ends[1].pos.end(), points.begin() + 3);
  const std::array<double, 1> values = {force * objects.HLA_FORCE_FACTOR};
  hla_publish_slender(object, points, values, status);
  if (status != 0) return fail(110);
}

}  // namespace orva
