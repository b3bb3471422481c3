#include "stationkeeping/ratchet_coupling.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <string_view>

#include "base/errmes.h"
#include "extlink/hla_objects.h"
#include "numerics/vector_helpers.h"
#include "runadmin/sysdb_layout.h"

namespace orva {

namespace {

using I32 = std::int32_t;
using Three = std::array<double, 3>;
namespace kc = sysdb::kcpl;
namespace rt = sysdb::rcpl::words::ratchet;
namespace rc = sysdb::rcpl::words;

constexpr std::string_view kName = "FOCPL9";
constexpr double kTiny = 1e-8;

struct End {
  I32 body = 0;
  Three local{};
  Three pos{};
  Three vel{};
};

Three cross(const Three& a, const Three& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Body-axis force F on the end's body: results 5-7 and its moment 8-10.
void body_axes(const View1<double> res, Three f, const Three& local, std::span<const double> g) {
  TTV3(f, g);
  const Three mom = cross(local, f);
  for (I32 i = 0; i < 3; ++i) {
    res(5 + i) = f[static_cast<std::size_t>(i)];
    res(8 + i) = mom[static_cast<std::size_t>(i)];
  }
}

}  // namespace

void FOCPL9(const CouplingModel& m, I32& ierr) {
  const View1<double> res(m.result);
  std::fill(res.begin(), res.end(), 0.0);
  const auto fail = [&](I32 label) {
    ierr = -1;
    ERRMES(kName, label, m.lpu, ierr);
  };
  const View1<I32> k = m.kcpl;
  const View1<double> r = m.rcpl;
  if (k(kc::kType) != kc::kRatchet) return fail(90);

  std::array<End, 2> ends;
  for (I32 j = 0; j < 2; ++j) {
    End& end = ends[static_cast<std::size_t>(j)];
    end.body = k(kc::kBody1 + j);
    const I32 from = j == 0 ? rt::kPoint1 : rt::kPoint2;
    end.local = {r(from), r(from + 1), r(from + 2)};
  }
  if (ends[0].body == ends[1].body) return fail(110);

  // A broken ratchet carries nothing for the rest of the run.
  const bool can_fail = k(kc::kFailureMode) != 0;
  if (can_fail && k(kc::kActiveAtStart) == 0) return;

  const bool first_low = ends[0].body < ends[1].body;
  End& lo = ends[first_low ? 0 : 1];
  End& hi = ends[first_low ? 1 : 0];
  const View1<const double> gam(m.gamma);
  const auto matrix = [&](I32 b) { return sysdb::record(gam, b, 9).all(); };

  // The higher-numbered body gets what the lower-numbered body's call kept.
  assert(m.ibody == lo.body || m.ibody == hi.body);
  if (m.ibody == hi.body) {
    const Three f = {r(rt::kKeptForce), r(rt::kKeptForce + 1), r(rt::kKeptForce + 2)};
    res(1) = r(rt::kForce);
    for (I32 i = 0; i < 3; ++i) res(2 + i) = f[static_cast<std::size_t>(i)];
    body_axes(res, f, hi.local, matrix(hi.body));
    return;
  }

  const View1<const double> st(m.state), vl(m.velloc);
  for (End& end : ends) {
    const View1<const double> s = sysdb::record(st, end.body, 12);
    const View1<const double> v = sysdb::record(vl, end.body, 6);
    Three arm = end.local;
    TV3(arm, matrix(end.body));
    Three w = {v(4), v(5), v(6)};
    TV3(w, matrix(end.body));
    const Three spin = cross(w, arm);
    for (std::size_t i = 0; i < 3; ++i) {
      end.pos[i] = s(static_cast<I32>(i) + 1) + arm[i];
      end.vel[i] = s(static_cast<I32>(i) + 7) + spin[i];
    }
  }
  Three d{};
  for (std::size_t i = 0; i < 3; ++i) d[i] = lo.pos[i] - hi.pos[i];
  const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  double rate = 0.0;
  if (len >= kTiny) {
    for (std::size_t i = 0; i < 3; ++i) rate += (lo.vel[i] - hi.vel[i]) * d[i];
    rate /= len;
  }

  const double t = m.time;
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
    if (std::fabs(rate) < vemic && e < 1.0) {
      c = c * std::pow(vemic, e) / vemic;
      e = 1.0;
    }
    force += c * (rate < 0.0 ? -1.0 : 1.0) * std::pow(std::max(std::fabs(rate), kTiny), e);
  }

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
    res(2 + i) = f[static_cast<std::size_t>(i)];
    r(rt::kKeptForce + i) = -f[static_cast<std::size_t>(i)];
  }
  r(rt::kLastRate) = rate;
  r(rt::kLastTime) = t;
  r(rt::kForce) = force;
  body_axes(res, f, lo.local, matrix(lo.body));

  if (m.module != 3 || m.visual != 1) return;
  const HlaObjects& objects = hla_objects();
  const I32 object = objects.couplings.at(m.icpl);
  I32 status = 0;
  if (object < 0) {
    option_not_yet_implemented(kName, m.lpu, status);
    return fail(110);
  }
  std::array<double, 6> points{};
  std::copy(ends[0].pos.begin(), ends[0].pos.end(), points.begin());
  std::copy(ends[1].pos.begin(), ends[1].pos.end(), points.begin() + 3);
  const std::array<double, 1> values = {force * objects.HLA_FORCE_FACTOR};
  hla_publish_slender(object, points, values, status);
  if (status != 0) return fail(110);
}

}  // namespace orva
