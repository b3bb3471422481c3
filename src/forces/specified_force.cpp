/*
 * Sums the time functions that are switched on in a force record and spreads the sum over six
 * body-axis components. FOSPEF clears its outputs, adds up the components in single precision,
 * stores the sum in S and then places it by method: on one degree of freedom, or along a direction
 * with the matching moment. Publishing comes last because it sends the finished F.
 */
#include "forces/specified_force.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/views.h"
#include "extlink/hla_objects.h"
#include "numerics/vector_helpers.h"
#include "runadmin/sysdb_body.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace ks = sysdb::kspf;
namespace rs = sysdb::rspf;
constexpr std::string_view kName = "FOSPEF";

// Block numbers in RSPF: each block holds one value per component, so with 3 components the
// magnitude of component 2 is word 6 + 2 * 3 + 2 = 14.
enum Block : I32 { kOn = 1, kOff = 2, kMagnitude = 3, kPeriod = 4, kPhase = 5 };

// The force's attack point and its force and moment (global axes, times the force factor) to
// its co-simulation object.
void publish(layout::RecordOf<rs::kLayout, const float> r, std::span<const double> F,
             std::span<const double> GAMMA, I32 IBODY, I32 J, I32 LPU, I32& ierr) {
  HlaObjects& o = hla_objects();
  const I32 object = o.specified_forces.at(IBODY, J);
  // A negative object number skips the updates and the send, and ends in label 950.
  I32 status = object < 0 ? -1 : 0;
  if (status == 0) {
    const std::array<double, 3> p = {r(rs::kAttackPoint), r.at(rs::kAttackPoint, 1),
                                     r.at(rs::kAttackPoint, 2)};
    hla_update(object, o.attributes.attack_point, p, status);
  }
  if (status == 0) {
    // Turning and scaling work on a copy, so the caller's F stays in body axes and unscaled.
    std::array<double, 6> g{};
    std::copy_n(F.begin(), 6, g.begin());
    TV6(g, GAMMA);
    for (double& v : g) v *= o.HLA_FORCE_FACTOR;
    hla_update(object, o.attributes.force, g, status);
  }
  if (status == 0) hla_send(object, status);
  if (status != 0) {
    ierr = -1;
    ERRMES(kName, 950, LPU, ierr);
  }
}

}  // namespace

void FOSPEF(std::span<const I32> KSPF, std::span<const float> RSPF, double TIME,
            std::span<const double> GAMMA, I32 IBODY, I32 J, I32 ICOSIM, I32 IEXPALL, I32 IPROG,
            std::span<double> F, float& S, I32 LPU, I32& ierr) {
  const auto k = layout::record_view(ks::kLayout, View1<const I32>(KSPF));
  const auto r = layout::record_view(rs::kLayout, View1<const float>(RSPF));
  std::fill(F.begin(), F.end(), 0.0);
  S = 0.0f;
  const I32 n = k(ks::NCOMP);
  const auto t = static_cast<float>(TIME);
  const auto value = [&](I32 block, I32 j) { return r(rs::component_word(block, n, j)); };

  float sum = 0.0f;
  for (I32 j = 1; j <= n; ++j) {
    const I32 type = k.at(ks::kComponentTypes, j - 1);
    // The type is checked before the interval, so an unknown type fails even while its component
    // is switched off.
    if (type < 1 || type > 3) {
      ierr = -1;
      return ERRMES(kName, 400, LPU, ierr);
    }
    const float on = value(kOn, j);
    // The interval includes its start and excludes its end: 1 to 5 acts at 1.0 but no longer at
    // 5.0.
    if (t < on || t >= value(kOff, j)) continue;
    const float a = value(kMagnitude, j);
    if (type == 1) {
      sum += a;
    } else if (type == 2) {
      // The phase runs with the absolute time, not with the time since switching on.
      sum += a * std::cos(2.0f * kPiF * t / value(kPeriod, j) + value(kPhase, j));
    } else {
      sum += a * (t - on);
    }
  }
  S = sum;

  const View1<double> f(F);
  const I32 method = k(ks::IMETH);
  if (method == 1) {
    const I32 dof = k(ks::IDOF);
    if (dof < 1 || dof > 6) {
      ierr = -1;
      return ERRMES(kName, 950, LPU, ierr);
    }
    f(dof) = sum;
  } else if (method == 2 || method == 3) {
    std::array<double, 3> d = {r(rs::kDirection), r.at(rs::kDirection, 1), r.at(rs::kDirection, 2)};
    if (method == 3) TTV3(d, GAMMA);
    for (double& v : d) v = static_cast<float>(v) * sum;
    // A non-zero IDOF makes the sum a pure moment in words 4 to 6, and the attack point plays no
    // part.
    if (k(ks::IDOF) != 0) {
      std::copy(d.begin(), d.end(), F.begin() + 3);
    } else {
      std::copy(d.begin(), d.end(), F.begin());
      const std::array<double, 3> p = {r(rs::kAttackPoint), r.at(rs::kAttackPoint, 1),
                                       r.at(rs::kAttackPoint, 2)};
      // Lever arm (0, 0, -3) with force (2, 0, 0) gives the moment (0, -6, 0).
      DP_XVECPR(p, d, F.subspan(3, 3));
    }
  } else {
    ierr = -1;
    return ERRMES(kName, 950, LPU, ierr);
  }

  if (IPROG == 3 && ((ICOSIM == 1 && k(ks::EHLA) == 1) || IEXPALL == 1))
    publish(r, F, GAMMA, IBODY, J, LPU, ierr);
}

}  // namespace orva
