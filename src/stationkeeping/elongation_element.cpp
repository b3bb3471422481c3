/*
 * Computes the force of one line between a point on a body and a fixed anchor. FOELM1 works in
 * body axes: it finds the elongation from the geometry, interpolates force and damping from the
 * record's table, adds them into a signed tension, then applies limits, breaking and activation.
 * The records carry state between calls: the zero-elongation length, the active flag and the last
 * tension.
 */
#include "stationkeeping/elongation_element.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/errmes.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "extlink/hla_objects.h"
#include "numerics/matrix_products.h"
#include "numerics/table_interpolation.h"
#include "records/array_helpers.h"
#include "runadmin/sysdb_positioning.h"
#include "signal/interpolation.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace ke = sysdb::kelm;
namespace re = sysdb::relm;
constexpr std::string_view kName = "FOELM1";
constexpr I32 kWarnings = 100;

struct ElongationState {
  I32 warnings = 0;  // shared by every force-elongation element for the whole run
};
void reset_elongation_state();
ElongationState& elongation_state() {
  return module_instance<ElongationState>(reset_elongation_state);
}
void reset_elongation_state() { elongation_state() = {}; }

using V3 = std::array<float, 3>;

// Column-stored GAMMA times v (TRANS 0) or its transpose times v (TRANS 1), in single precision.
V3 turn(std::span<const double> GAMMA, const V3& v, bool transpose) {
  const Matrix1<const double> g(GAMMA, 3, 3);
  V3 out{};
  for (I32 i = 1; i <= 3; ++i) {
    double s = 0.0;
    for (I32 j = 1; j <= 3; ++j) s += (transpose ? g(j, i) : g(i, j)) * View1{v}(j);
    View1{out}(i) = static_cast<float>(s);
  }
  return out;
}

// Y at X of the table column Y by the interpolation method: linear (LINEAR) or parabolic.
void interpolate(bool linear, float x, I32 n, std::span<const float> xt, std::span<const float> yt,
                 float& y, I32 LPU, I32& status) {
  if (linear) {
    float slope = 0.0f;
    LINT1(xt, yt, n, n, x, y, slope, LPU, status);
  } else {
    PARINT(x, n, xt, yt, y, LPU, status);
  }
}

}  // namespace

std::int32_t elongation_warnings() { return elongation_state().warnings; }

void FOELM1(double TIME, std::span<I32> KELM, std::span<float> RELM, std::span<const double> STATE,
            std::span<const double> GAMMA, std::span<const double> VELLOC, std::span<double> F,
            double& TENS, I32 ITER, I32 IHLA, I32 IVIS, I32 MODULE, I32 IBODY, I32 NOBJ, I32 LPU,
            I32& ierr) {
  const auto k = layout::record_view(ke::kLayout, View1<I32>(KELM));
  const auto r = layout::record_view(re::kLayout, View1<float>(RELM));
  const View1<const double> state(STATE), vel(VELLOC);
  std::fill(F.begin(), F.end(), 0.0);
  TENS = 0.0;
  I32 label = 100;
  // Reads label when called, not when defined, so label has to move on before each stage that can
  // fail.
  const auto fail = [&] {
    ierr = -1;
    ERRMES(kName, label, LPU, ierr);
  };
  if (k(ke::ITYELM) != ke::kForceElongation) return fail();
  const I32 mode = k(ke::kFailureMode);
  const float time = static_cast<float>(TIME);
  // These returns leave F and TENS at zero but do not touch the records, whose tension and angles
  // keep their last values.
  if ((mode == 1 && k(ke::kActiveAtStart) == 0) ||
      (mode == 2 && time < r(re::kFailureTime))) {
    return;
  }

  label = 110;
  const I32 n = k(ke::NPTH);
  const re::ConeWords t = re::cone_words(n, 1);
  const V3 ra{r(re::kFairlead), r.at(re::kFairlead, 1), r.at(re::kFairlead, 2)};
  V3 rel{};
  for (I32 i = 1; i <= 3; ++i) {
    View1{rel}(i) = static_cast<float>(static_cast<double>(r.at(re::kAnchor, i - 1)) - state(i));
  }
  V3 v = turn(GAMMA, rel, true);
  // From here v runs from the attachment point to the anchor in body axes, so a positive tension
  // along it pulls the body towards the anchor.
  for (I32 i = 1; i <= 3; ++i) View1{v}(i) -= View1{ra}(i);
  const float d = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  const V3 vg = turn(GAMMA, v, false);
  const V3 wg = turn(GAMMA, {static_cast<float>(vel(4)), static_cast<float>(vel(5)),
                             static_cast<float>(vel(6))}, false);

  label = 120;
  // The table's words, placed by the cone layout.
  const std::span<const float> xt = r.span(t.radial(1, 1), n);
  const std::span<const float> ft = r.span(t.force(1, 1), n);
  const std::span<const float> ct = r.span(t.damping(1, 1), n);
  float& L0 = r(t.zero_length());
  float l0 = L0;
  const float e = d - l0;
  const I32 imeth = k(ke::elongation::kInterpolation);
  I32 status = 0;
  float f0 = 0.0f;
  // Methods 1 and 2 interpolate the force linearly, 1 and 3 the damping; any other value makes
  // both parabolic.
  interpolate(imeth == 1 || imeth == 2, e, n, xt, ft, f0, LPU, status);
  if (status < 0) return fail();
  if (e < xt.front() || e > xt.back()) {
    I32& count = elongation_state().warnings;
    if (count < kWarnings && LPU > 0) {
      write_line(LPU, Line().a(" WARNING - Fixed force elongation").a("  Distance ").f(e, 10, 2)
                          .a(" => Lin. extrapolation").str());
    }
    if (count < kWarnings) ++count;
  }

  label = 170;
  // The elongation rate: the attachment point's velocity along the line.
  float rate = 0.0f;
  if (d > 0.0f) {
    const V3 rg = turn(GAMMA, ra, false);
    V3 w{};
    CRSPRD(wg, rg, w);
    float dot = 0.0f;
    for (I32 i = 1; i <= 3; ++i) {
      dot += (static_cast<float>(state(6 + i)) + View1{w}(i)) * View1{vg}(i);
    }
    // vg points to the anchor, so moving towards it shortens the line, hence the minus: a point
    // receding straight from the anchor at 2 gives dot -2d and rate 2.
    rate = -dot / d;
  }
  float c = 0.0f;
  interpolate(imeth == 1 || imeth == 3, e, n, xt, ct, c, LPU, status);
  if (status < 0) return fail();
  const float p = r(re::elongation::kDampingExponent);
  const float w = r(re::elongation::kFrictionVelocity);
  float fd = 0.0f;
  // With an exponent below 1 the power law is infinitely steep at zero rate. For c 10, p 0.5 and w
  // 0.04 the force at the limit is 10 x 0.2 = 2, so a rate of 0.02 gives 1.
  if (p < 1.0f && std::abs(rate) < w) {
    // Below the limit the damping is linear, matching the power law at the limit.
    fd = c * std::pow(w, p) / w * rate;
  } else if (rate != 0.0f) {
    fd = std::copysign(c * std::pow(std::abs(rate), p), rate);
  }
  float T = f0 + fd;
  if (k(ke::IMODE) == 5) {
    // T includes the damping here. The new l0 puts the present distance exactly at the table's
    // end: with d 105 and a last elongation of 3 it becomes 102.
    if (T > ft.back()) {
      T = ft.back();
      l0 = d - xt.back();
    } else if (T < ft.front()) {
      T = ft.front();
      l0 = d - xt.front();
    }
  }
  if (ITER == 0) L0 = l0;
  V3 fb{};
  if (d > 0.0f) {
    for (I32 i = 1; i <= 3; ++i) View1{fb}(i) = View1{v}(i) * T / d;
  } else {
    T = 0.0f;
  }
  // F and TENS are still zero, so the break already counts in this evaluation; the cleared flag
  // makes later calls return at the top.
  if (mode == 1 && time >= r(re::kFailureTime) && std::abs(T) > r(re::kBreakingStrength)) {
    k(ke::kActiveAtStart) = 0;
    r(re::kPretension) = 0.0f;
    return;
  }
  if (mode == 2 && k(ke::kActiveAtStart) == 0) {
    if (std::abs(T) > r(re::kBreakingStrength)) {
      r(re::kPretension) = 0.0f;
      return;
    }
    k(ke::kActiveAtStart) = 1;
  }
  r(re::kPretension) = T;
  const V3 fg = turn(GAMMA, fb, false);
  r(re::kDirection) = ARCTAN(fg[1], fg[0]);
  // Dividing by the signed T gives the angle of the line, not of the force: a global z force of 50
  // at tension 100 gives asin(-0.5), about -0.52 rad. The clamp catches a ratio that rounding
  // takes just past 1, where asin has no value.
  r(re::kVerticalAngle) = T == 0.0f ? 0.0f : std::asin(std::clamp(-fg[2] / T, -1.0f, 1.0f));
  V3 m{};
  CRSPRD(ra, fb, m);
  const View1<double> f(F);
  for (I32 i = 1; i <= 3; ++i) {
    f(i) = View1{fb}(i);
    f(i + 3) = View1{m}(i);
  }
  TENS = T;

  if (MODULE == 3 && ((IHLA == 1 && k(ke::elongation::kHlaExport) == 1) || IVIS == 1)) {
    HlaObjects& o = hla_objects();
    const I32 object = o.positioning.at(IBODY, NOBJ);
    // label is still 170, so a publication failure is reported under it, with F and TENS already
    // set.
    if (object < 0) return fail();
    const V3 rg = turn(GAMMA, ra, false);
    std::array<double, 6> points{};
    for (I32 i = 1; i <= 3; ++i) {
      View1{points}(i) = static_cast<double>(View1{rg}(i)) + state(i);
      View1{points}(i + 3) = r.at(re::kAnchor, i - 1);
    }
    const std::array<double, 1> tension{static_cast<double>(r(re::kPretension)) *
                                        o.HLA_FORCE_FACTOR};
    hla_publish_slender(object, points, tension, status);
    if (status != 0) return fail();
  }
}

}  // namespace orva
