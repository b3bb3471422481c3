#include "stationkeeping/measured_hawsers.h"

#include <cmath>

#include "base/constants.h"
#include "base/views.h"
#include "runadmin/dp_records.h"
#include "runadmin/sysdb_couplings.h"
#include "runadmin/sysdb_positioning.h"
#include "signal/random.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace kd = sysdb::kdyn;
namespace kc = sysdb::kcpl;

// A standard-normal pair by Box-Muller from the hawser's own seed: the uniform generator is
// restarted from the seed, so the pair depends on nothing drawn before; the seed advances.
void normal_pair(I32& seed, float& n1, float& n2) {
  float u1 = RANDOM(0.0f, 1.0f, 0, seed);
  float u2 = RANDOM(0.0f, 1.0f, 1, seed);
  while (u1 == 0.0f) {
    u1 = u2;
    u2 = RANDOM(0.0f, 1.0f, 1, seed);
  }
  const float r = std::sqrt(-2.0f * std::log(u1));
  const float a = kTwoPiF * u2;
  n1 = r * std::cos(a);
  n2 = r * std::sin(a);
}

// The hawsers' words lie in the Kalman filter's block that starts at RDYN offset `ip`, behind
// its lines' `line_words` words.
void measure(std::span<const float> STATE, std::span<I32> KDYN, std::span<const float> RDYN,
             std::span<const I32> KCPL, std::span<const double> RCPL, I32 NIKCPL,
             std::span<float> RESULT, I32 ip, I32 line_words) {
  namespace rk = sysdb::rdyn::kalman;
  const View1<float> res(RESULT);
  res(1) = res(2) = res(3) = 0.0f;
  const auto kdyn = layout::record_view(kd::kLayout, View1<I32>(KDYN));
  const View1<const float> rdyn(RDYN);
  const I32 nl = kdyn(kd::kListCount);
  const auto ih = kd::hawser_block(nl);
  const I32 m_count = kdyn(ih);
  if (m_count <= 0) return;
  const View1<const I32> kcpl(KCPL);
  const View1<const double> rcpl(RCPL);
  const float psi = View1{STATE}(6);
  const float c = std::cos(psi), s = std::sin(psi);
  for (I32 m = 1; m <= m_count; ++m) {
    I32& seed = kdyn.at(ih, kd::hawser_seed(m));
    float n1 = 0.0f, n2 = 0.0f;
    normal_pair(seed, n1, n2);
    const I32 coupling = kdyn.at(ih, kd::hawser_coupling(m));
    const float f = static_cast<float>(kdyn.at(ih, kd::hawser_sign(m)));
    // A coupling the records do not hold measures nothing.
    if (coupling < 1 || static_cast<std::int64_t>(coupling) * NIKCPL > kcpl.size()) continue;
    const auto k =
        layout::record_view(kc::kLayout, kcpl.part((coupling - 1) * NIKCPL + 1, NIKCPL));
    const I32 p = k(kc::kRealStart);
    const I32 type = k(kc::kType);
    if (type != kc::kFixedElongation && type != kc::kSimpleWire) continue;
    const auto force = type == kc::kSimpleWire ? sysdb::rcpl::wire::kHorizontalForce
                                               : sysdb::rcpl::fixed::kHorizontalForce;
    // The force's two words (the record's first word, offset 0, is word p) lie in the reals.
    const std::int64_t at = layout::word_index(p, force);
    if (at < 1 || at + 1 > rcpl.size()) continue;
    const auto reals = layout::record_at(sysdb::rcpl::fixed::kLayout, rcpl, p - 1);
    // The noise's standard deviation, then the body x, y of the attachment.
    const auto block = layout::record_at(rk::kLayout, rdyn, ip);
    const std::int64_t w = rk::hawser_words(line_words, m);
    const float sigma = block.at(rk::kLines, w), xm = block.at(rk::kLines, w + 1),
                ym = block.at(rk::kLines, w + 2);
    const float fx = f * static_cast<float>(reals(force)) + sigma * n1;
    const float fy = f * static_cast<float>(reals.at(force, 1)) + sigma * n2;
    const float x = fx * c + fy * s, y = fy * c - fx * s;
    res(1) += x;
    res(2) += y;
    res(3) += xm * y - ym * x;
  }
}

// S: the reals of the Kalman filter's nonlinear lines.
I32 line_reals(kd::Record<const I32> kdyn) {
  const I32 nl = kdyn(kd::kListCount);
  I32 s = 0;
  for (I32 j = 1; j <= nl; ++j) s += 2 * kdyn.at(kd::kListCount, j) + 4;
  return s;
}

}  // namespace

void MEHAF(std::span<const float> STATE, std::span<I32> KDYN, std::span<const float> RDYN,
           std::span<const I32> KCPL, std::span<const double> RCPL, I32 NIKCPL,
           std::span<float> RESULT) {
  const I32 s = line_reals(layout::record_view(kd::kLayout, View1<const I32>(KDYN)));
  measure(STATE, KDYN, RDYN, KCPL, RCPL, NIKCPL, RESULT, sysdb::rdyn::kControllerBlock.position(),
          s);
}

void MEHAF2(std::span<const float> STATE, std::span<I32> KDYN, std::span<const float> RDYN,
            std::span<const I32> KCPL, std::span<const double> RCPL, I32 NIKCPL,
            std::span<float> RESULT) {
  const auto kdyn = layout::record_view(kd::kLayout, View1<const I32>(KDYN));
  const I32 s = line_reals(kdyn);
  const auto ih = kd::hawser_block(kdyn(kd::kListCount));
  const I32 m_count = kdyn(ih);
  const I32 nt = kdyn.at(ih, kd::layout_factor(m_count, 1));
  const I32 wt = kdyn.at(ih, kd::layout_factor(m_count, 2));
  // The Kalman filter's block behind the controlled thrusters' blocks.
  measure(STATE, KDYN, RDYN, KCPL, RCPL, NIKCPL, RESULT, kdyn(kd::kContLayoutCount) + nt * wt, s);
}

}  // namespace orva
