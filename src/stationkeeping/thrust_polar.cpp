/*
 * Turns force pairs into a thrust and a direction per thruster, for two record models, and turns
 * allocated forces into commands. The two polar conversions read the forces and write separate
 * outputs, while THRCMD overwrites its force array in place. THRCMD works thruster by thruster
 * (conversion, sector shift through THRZON, bounds) and applies the total limit in a second pass,
 * once the whole sum is known.
 */
#include "stationkeeping/thrust_polar.h"

#include <algorithm>
#include <cmath>

#include "base/views.h"
#include "numerics/rotations.h"
#include "records/array_helpers.h"
#include "runadmin/dp_records.h"
#include "runadmin/sysdb_positioning.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace kt = sysdb::kthr;
namespace rt = sysdb::rthr;
namespace kd = sysdb::kdyn;

// Types 6 and 7 count as turning here, whereas THRCMD converts types 4 and 5 only.
bool turns(I32 type) { return type >= 4 && type <= 7; }

}  // namespace

void POLARTHRUST(std::span<const I32> KTHR, std::span<const float> RTHR,
                 std::span<const I32> ITHR, std::span<const I32> IRTHR, I32 N,
                 std::span<const float> F, std::span<float> T, std::span<float> ALPHA) {
  const View1<const I32> kthr(KTHR), ithr(ITHR), irthr(IRTHR);
  const View1<const float> rthr(RTHR), f(F);
  const View1<float> t(T), alpha(ALPHA);
  for (I32 i = 1; i <= N; ++i) {
    const float fx = f(2 * i - 1), fy = f(2 * i);
    if (turns(layout::record_at(kt::kLayout, kthr, ithr(i) - 1)(kt::kType))) {
      // Forces (3, 4) give thrust 5 at about 0.927 rad; the thrust is never negative here, unlike
      // the signed fixed case below.
      t(i) = std::sqrt(fx * fx + fy * fy);
      alpha(i) = ARCTAN(fy, fx);
    } else {
      t(i) = fx;
      alpha(i) = layout::record_at(rt::kLayout, rthr, irthr(i) - 1)(rt::kDirection);
    }
  }
}

void POLARTHRUST2(std::span<const I32> KDYN, std::span<const float> RDYN, I32 N,
                  std::span<const float> F, std::span<float> T, std::span<float> ALPHA) {
  namespace th = sysdb::rdyn::thruster;
  const auto kdyn = layout::record_view(kd::kLayout, View1<const I32>(KDYN));
  const View1<const float> rdyn(RDYN), f(F);
  const View1<float> t(T), alpha(ALPHA);
  const auto ih = kd::hawser_block(kdyn(kd::kListCount));
  const I32 m = kdyn(ih);
  // Stride between thruster blocks: thruster 3 starts 2 * wt words after the first one.
  const I32 wt = kdyn.at(ih, kd::layout_factor(m, 2));
  const I32 table = kdyn(kd::kContLayoutCount);
  for (I32 i = 1; i <= N; ++i) {
    const float fx = f(2 * i - 1), fy = f(2 * i);
    if (kdyn.at(ih, kd::thruster_mode(m, i)) == 2) {
      t(i) = std::sqrt(fx * fx + fy * fy);
      alpha(i) = ARCTAN(fy, fx);
    } else {
      t(i) = fx;
      // The thruster's fixed direction.
      alpha(i) = layout::record_at(th::kLayout, rdyn, table + (i - 1) * wt)(th::kDirection);
    }
  }
}

void THRZON(I32 NS, std::span<const float> SEC1, std::span<const float> SEC2, float ANGLE,
            float& ANGOUT, I32& INZONE) {
  ANGOUT = ANGLE;
  INZONE = 0;
  // The reduced angle serves the sector test only; without a hit the caller gets ANGLE back
  // unreduced.
  const float a = RAD2PI(ANGLE);
  for (I32 j = 1; j <= NS; ++j) {
    I32 inside = 0;
    float nearest = 0.0f;
    INSECTOR(a, View1{SEC1}(j), View1{SEC2}(j), inside, nearest);
    if (inside != 0) {
      ANGOUT = nearest;
      INZONE = 1;
      return;
    }
  }
}

// Not repeatable on the same F: for types 4 and 5 the second word of a pair holds an angle
// afterwards, no longer a force.
void THRCMD(std::span<const I32> KTHR, std::span<const float> RTHR, std::span<const I32> ITHR,
            std::span<const I32> IRTHR, I32 N, std::span<float> F, std::span<const I32> IFO,
            I32 ILIM, float TMAX, I32 IZONE, I32 IPRI, I32& ierr) {
  (void)IPRI, (void)ierr;  // nothing here fails
  const View1<const I32> kthr(KTHR), ithr(ITHR), irthr(IRTHR), ifo(IFO);
  const View1<const float> rthr(RTHR);
  const View1<float> f(F);
  const I32 flags = (ifo(1) == 1 ? 1 : 0) + (ifo(2) == 1 ? 1 : 0) + (ifo(3) == 1 ? 1 : 0);
  float total = 0.0f;
  for (I32 i = 1; i <= N; ++i) {
    const auto k = layout::record_view(kt::kLayout, kthr.from(ithr(i)));
    const auto r = layout::record_view(rt::kLayout, rthr.from(irthr(i)));
    const I32 n6 = k(kt::kLimitSet), n7 = k(kt::kTablePoints), ns = k(kt::kSectors);
    // Without table points there is no efficiency to read, so the bounds apply unscaled.
    const float e = n7 == 0 ? 1.0f : r(rt::table_efficiency(n6, n7, 1));
    const I32 type = k(kt::kType);
    if (type == 4 || type == 5) {
      const float fx = f(2 * i - 1), fy = f(2 * i);
      const float t = std::sqrt(fx * fx + fy * fy);
      float alpha = ARCTAN(fy, fx);
      if (ns > 0 && IZONE > 0) {
        I32 inzone = 0;
        THRZON(ns, r.span(rt::sector_start(n6, n7, 1), ns),
               r.span(rt::sector_stop(n6, n7, ns, 1), ns), alpha, alpha, inzone);
      }
      f(2 * i - 1) = t;
      f(2 * i) = alpha;
    }
    total += f(2 * i - 1);
    // Bounds apply only while fewer than two freedoms are flagged with exactly 1.
    if (type != 6 && type != 7 && flags < 2) {
      // The bounds: the minimum thrust of the limit set and the word after it.
      const float low = e * r(rt::min_thrust(n6)), high = e * r.at(rt::min_thrust(n6), 1);
      // std::clamp needs low <= high; with low 20 and high 10 the range collapses to 20..20, so
      // the lower bound wins.
      f(2 * i - 1) = std::clamp(f(2 * i - 1), low, std::max(low, high));
    }
  }
  if (ILIM > 0 && total > TMAX) {
    // Only thrusts shrink, directions stay: TMAX 100 against a total of 400 multiplies each by
    // 0.25.
    for (I32 i = 1; i <= N; ++i) f(2 * i - 1) *= TMAX / total;
  }
}

}  // namespace orva
