/*
 * Packs one working block per dynamically positioned body into DPSTAT and gives each the values
 * its controller starts from. INIDYN sizes a block with dp_block_length, clears it, and fills in
 * the starting thrust and any wind filter. It then sets either the estimator's state or the gains,
 * integral state and filters of the PID form, whose filter coefficients come from dp_filter_set.
 * The estimator's bias and the PID integral are both derived from the same initial force, so that
 * the controller begins in balance with it.
 */
#include "dynamics/positioning_initial_state.h"

#include <array>
#include <cmath>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/views.h"
#include "numerics/lowpass_filter.h"
#include "numerics/small_matrices.h"
#include "records/print_helpers.h"
#include "runadmin/body_mass.h"
#include "runadmin/body_records.h"
#include "runadmin/dp_records.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_positioning.h"
#include "stationkeeping/dp_controller.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace sy = sysdb::isys;
namespace kb = sysdb::kbdy;
namespace kd = sysdb::kdyn;
namespace rd = sysdb::rdyn;
namespace bs = body_state;


constexpr I32 kKalman = 2, kFilteredWind = 3;
// With this group kind the controller values start at a fixed word of the real record; any other
// kind makes INIDYN work out their offset.
constexpr I32 kFirstLayout = 1;
namespace dw = dpwork;

}  // namespace

// INIDYN advances through DPSTAT by this length, so it must cover every word written for the type.
// Types 2, 4 and 2 in turn start at words 1, 110 and 169. Types not listed get the longest block,
// matching the PID branch they take.
I32 dp_block_length(I32 type) {
  switch (type) {
    case 2: return 109;  // the estimator's set point in the last three words
    case 3: return 95;
    case 4: return 59;
    default: return 146;
  }
}

// Words 1 to 4 are the transition over one step DT of a second-order system with natural frequency
// W and damping ratio 0.7; words 5 and 6 are one minus word 1 and minus word 2. W must be above
// zero, since d divides. Example: W 1 and DT 0.1 give a 0.7, d about 0.714, word 1 about 0.865 and
// word 5 about 0.135.
void dp_filter_set(float W, float DT, bool WAVE, float SW, std::span<float> OUT) {
  const View1<float> out(OUT);
  const float a = 0.7F * W;
  const float d = std::sqrt(W * W - a * a);
  const float e = std::exp(-a * DT), c = std::cos(d * DT), s = std::sin(d * DT);
  const float p11 = e * (c - (a / d) * s), p22 = e * (c + (a / d) * s);
  if (WAVE) {
    // With a at 0.7 W, b comes to W * (0.002 + SW). The 0.699 thus keeps b off zero at strength 0,
    // where word 3 would otherwise divide by zero. Example: W 1 and SW 0.5 give zeta 0.449 and b
    // 0.502.
    const float zeta = 0.699F - 0.5F * SW;
    const float b = 2.0F * (a - zeta * W);
    out(1) = p11;
    out(2) = -e * s * b / d;
    out(3) = e * s * W * W / (d * b);
    out(4) = p22;
    out(5) = 1.0F - p11;
    out(6) = e * s * b / d;
  } else {
    out(1) = p11;
    out(2) = -e * s * W * W / d;
    out(3) = e * s / d;
    out(4) = p22;
    out(5) = 1.0F - p11;
    out(6) = e * s * W * W / d;
  }
}

void INIDYN(std::span<const I32> ISYS, I32 NIKBDY, std::span<const I32> KBDY, I32 NIRBDY,
            std::span<const I32> RBDY, std::span<const double> STATE, std::span<const float> RMAS,
            std::span<const float> AMAS, std::span<const float> COG, std::span<const I32> KDYN,
            std::span<const float> RDYN, float DT, I32 NBDY, std::span<const float> RTHR,
            std::span<I32> IPDPST, std::span<float> DPSTAT, I32 LPU, I32& ierr) {
  const auto isys = layout::record_view(sysdb::isys::kLayout, View1<const I32>(ISYS));
  const View1<const I32> kdyn_all(KDYN);
  const View1<const float> rdyn_all(RDYN), rthr(RTHR), amas(AMAS);
  const View1<I32> ipdpst(IPDPST);
  const View1<float> dpstat(DPSTAT);
  // The thrusters' real-record positions: the list behind the element and thruster lists.
  const auto list_start =
      sysdb::kbdy::thruster_real_word(isys(sy::NFIXBD), isys(sy::MAXELM), isys(sy::MAXTHR), 0);
  // First free word of DPSTAT. Bodies without positioning take no space, and their IPDPST entry is
  // left as it was.
  I32 next = 1;
  for (I32 b = 1; b <= NBDY; ++b) {
    const auto kbdy = sysdb::record(sysdb::kbdy::kLayout, View1<const I32>(KBDY), b, NIKBDY);
    if (sysdb::record(sysdb::irbdy::kLayout, View1<const I32>(RBDY), b,
                      NIRBDY)(sysdb::irbdy::kDpGroup) != 1)
      continue;
    // KBDY words 72 and 73 are the positions of the records' word 1.
    const auto kdyn = layout::record_at(kd::kLayout, kdyn_all, kbdy(kb::kDpRecord) - 1);
    const auto rdyn = layout::record_at(rd::kLayout, rdyn_all, kbdy(kb::kDpRealRecord) - 1);
    const I32 type = kdyn(kd::kController);
    const I32 length = dp_block_length(type);
    I32 status = 0;
    const dw::Record<float> block =
        layout::record_view(dw::kLayout, dpstat.subview(next, length, status));
    // A block that cannot be taken from DPSTAT ends the set-up; bodies already done keep their
    // blocks and starts.
    if (status < 0) {
      ierr = -1;
      ERRMES("INIDYN", 100, LPU, ierr);
      return;
    }
    // Words not set below must start at zero; for types 3 and 4 that is all but the thrust and any
    // wind filter.
    std::fill(block.words().begin(), block.words().end(), 0.0F);
    // Thrust at the start.
    float fx = 0.0F, fy = 0.0F, mz = 0.0F;
    for (I32 k = 1; k <= kbdy(kb::kThrusterCount); ++k) {
      const I32 v = kbdy.at(list_start, k);
      // Word w of the thruster's real record, whose word 1 lies at v: each word is checked
      // alone, since v comes from the body's list and its record may not lie whole in RTHR.
      const auto r = [&](layout::word_t<sysdb::rthr::kLayout> w, I32 off = 0) {
        return rthr(static_cast<I32>(layout::word_index(v, w, off)));
      };
      const float x = r(sysdb::rthr::kPosition), y = r(sysdb::rthr::kPosition, 1),
                  alpha = r(sysdb::rthr::kDirection), t = r(sysdb::rthr::kThrust);
      fx += t * std::cos(alpha);
      fy += t * std::sin(alpha);
      // The moment is x times the lateral force minus y times the longitudinal one, with alpha in
      // radians. Thrust 100 at a quarter turn, with x -40 and y 2, gives a lateral force of 100
      // and a moment of -4000.
      mz += x * t * std::sin(alpha) - y * t * std::cos(alpha);
    }
    block(dw::kThrust) = fx;
    block.at(dw::kThrust, 1) = fy;
    block.at(dw::kThrust, 2) = mz;
    if (kdyn(kd::kWindMode) == kFilteredWind) {
      std::array<float, 3> x{}, y{}, num{};
      std::array<float, 2> den{};
      // The arrays x and y only serve this call; the block receives just the coefficients.
      LP2BW(DT, rdyn(rd::kWindFilterPeriod), 0, x, y, num, den, LPU, status);
      if (status < 0) {
        ierr = -1;
        ERRMES("INIDYN", 200, LPU, ierr);
        return;
      }
      std::copy(num.begin(), num.end(), block.ptr(dw::kWindNumerator));
      std::copy(den.begin(), den.end(), block.ptr(dw::kWindDenominator));
    }
    // The offset of the controller values: behind the controlled thrusters in the second
    // layout, whose counts lie behind the Kalman filter's lines and hawsers (none for the others).
    I32 o = rd::kControllerBlock.position();
    // The hawser block's place depends on the line count, and the two factors lie behind its nh
    // entries, so the steps must run in this order. A layout count of 20 with factors 4 and 6
    // gives o = 44.
    if (kbdy(kb::kDpGroupKind) != kFirstLayout) {
      const I32 nl = type == kKalman ? kdyn(kd::kListCount) : 0;
      const auto ih = kd::hawser_block(nl);
      const I32 nh = type == kKalman ? kdyn(ih) : 0;
      o = kdyn(kd::kContLayoutCount) +
          kdyn.at(ih, kd::layout_factor(nh, 1)) * kdyn.at(ih, kd::layout_factor(nh, 2));
    }
    const bs::Record<const double> state = sysdb::record(bs::kLayout, View1<const double>(STATE), b, bs::kWords);
    const float x0 = static_cast<float>(state(bs::kX)), y0 = static_cast<float>(state(bs::kY)),
                psi0 = static_cast<float>(state(bs::kYaw));
    const float f0x = rdyn(rd::kIntegralStart), f0y = rdyn.at(rd::kIntegralStart, 1),
                m0 = rdyn.at(rd::kIntegralStart, 2);
    if (type == kKalman) {
      namespace kw = dw::kalman;
      const auto kalman = layout::record_at(rd::kalman::kLayout, rdyn.words(), o);
      const auto ctl = layout::record_view(kw::kLayout, block.from(dw::kController));
      ctl(kw::kEstimate) = x0;
      ctl.at(kw::kEstimate, 1) = y0;
      ctl.at(kw::kEstimate, 2) = psi0;
      // The estimator's bias is the environmental load: minus the initial DP force.
      if (kdyn(kd::kBiasModel) == 0) {
        // In this model the bias entry is a signed root: its square times the drag, with its sign,
        // gives back the load. A force of -200 with drag 50 gives r 4 and entry 2; a force of +200
        // gives -2. A drag of 1e-5 or less is not divided by, and the entry becomes 1.
        for (I32 k = 0; k < 2; ++k) {
          const float drag = kalman.at(rd::kalman::kDrag, k);
          const float r = drag <= 1e-5F ? 1.0F : -(k == 0 ? f0x : f0y) / drag;
          ctl.at(kw::kEstimate, 6 + k) = std::copysign(std::sqrt(std::abs(r)), r);
        }
      } else {
        // Here the entries hold the load itself; the yaw entry below does so in both models.
        ctl.at(kw::kEstimate, 6) = -f0x;
        ctl.at(kw::kEstimate, 7) = -f0y;
      }
      ctl.at(kw::kEstimate, 8) = -m0;
      // One full turn over the period gives an angular frequency, the same for all three entries:
      // a period of 10 gives about 0.628. The period must not be zero.
      for (I32 k = 15; k <= 17; ++k) {
        ctl.at(kw::kEstimate, k) = RAD(360.0F) / kalman(rd::kalman::kStartPeriod);
      }
      for (I32 k = 0; k <= 8; ++k) ctl.at(kw::kStiffness, k) = kalman.at(rd::kalman::kStiffness, k);
    } else if (type != 3 && type != 4) {
      namespace pw = dw::pid;
      const auto pid = layout::record_at(rd::pid::kLayout, rdyn.words(), o);
      const auto ctl = layout::record_view(pw::kLayout, block.from(dw::kController));
      const View1<const float> rmas = sysdb::record(View1<const float>(RMAS), b, 7);
      const View1<const float> cog = sysdb::record(View1<const float>(COG), b, 3);
      // A body without added-mass data has none: its AMAS start points nowhere.
      const std::array<float, 36> no_added{};
      const bool added = sysdb::record(sysdb::irbdy::kLayout, View1<const I32>(RBDY), b,
                                       NIRBDY)(sysdb::irbdy::kAddedMass) != 0;
      const View1<const float> am =
          added ? amas.from(kbdy(sysdb::kbdy::kAmasStart)) : View1<const float>(no_added);
      const float m = rmas(1), i33 = rmas(7), xg = cog(1), yg = cog(2);
      const float m11 = m + am(1), m21 = am(2), m22 = m + am(5);
      const float m31 = am(12) - m * yg, m32 = am(15) + m * xg;
      const float lx = rdyn(rd::kReferencePoint), ly = rdyn.at(rd::kReferencePoint, 1);
      // Moves the mass matrix from the body origin to the reference point (lx, ly). Example: mass
      // 100, xg 10, yg 0, no added mass and lx 10, ly 0 give m32 1000, so c23 = -1000 + 1000 = 0
      // and c33 = i33 - 10000, the inertia about the centre of gravity.
      const float c13 = m11 * ly - m21 * lx + m31, c23 = m21 * ly - m22 * lx + m32;
      const float c33 = ly * ly * m11 + lx * lx * m22 - 2.0F * lx * ly * m21 + 2.0F * ly * m31 -
                        2.0F * lx * m32 + i33 + am(36);
      const std::array<float, 9> mref = {m11, m21, c13, m21, m22, c23, c13, c23, c33};
      const View1<const float> mr(mref);
      // Each gain is divided by its diagonal mass term before the product with the full matrix.
      // The diagonal of the result is therefore the given gain, while the other terms carry the
      // coupling in proportion to the mass. The diagonal mass terms must not be zero.
      for (I32 k = 0; k < 3; ++k) {
        std::array<float, 9> diag{};
        for (I32 i = 0; i < 3; ++i) {
          View1<float>{diag}(4 * i + 1) = pid.at(rd::pid::kPositionGain, 3 * k + i) / mr(4 * i + 1);
        }
        MULT(mref, diag, ctl.span(pw::kGains, 27).subspan(static_cast<std::size_t>(9 * k), 9), 3, 3,
             3, 3, 3, 3);
      }
      // The integral state that reproduces the initial force.
      const View1<float> g3 = ctl.part(pw::kGains, 27).part(19, 9);
      std::array<float, 9> inverse{};
      const View1<float> inv(inverse);
      // A zero integral gain makes this matrix singular, so it is inverted only if all three
      // diagonal terms are nonzero. Otherwise the coupling is dropped: a force of 200 with gain 50
      // gives state 4, and a component without gain gets state 0.
      if (g3(1) * g3(5) * g3(9) != 0.0F) {
        M3INV(g3.all(), inverse, LPU, status);
        if (status < 0) {
          ierr = status;
          return;
        }
      } else {
        for (I32 i = 0; i < 3; ++i) {
          const float g = g3(4 * i + 1);
          inv(4 * i + 1) = g != 0.0F ? 1.0F / g : 0.0F;
        }
      }
      const std::array<float, 3> f0 = {f0x, f0y, m0};
      MULT(inverse, f0, ctl.span(pw::kIntegralState, 3), 3, 3, 1, 3, 3, 3);
      // Filters: two wave filters at 1 and 1.5 times the centre frequency, then the low-pass
      // filters of surge, sway and yaw.
      const float fw = pid(rd::pid::kWaveFilterFrequency), sw = pid(rd::pid::kWaveFilterStrength);
      const View1<float> filters = ctl.part(pw::kFilters, 30);
      // The filter frequencies are in cycles per unit time, hence the factor of two pi. The five
      // sets fill words 1 to 30, six words each.
      dp_filter_set(kTwoPiF * fw, DT, true, sw, filters.span(1, 6));
      dp_filter_set(1.5F * kTwoPiF * fw, DT, true, sw, filters.span(7, 6));
      for (I32 k = 0; k < 3; ++k) {
        dp_filter_set(kTwoPiF * pid.at(rd::pid::kFilterFrequency, k), DT, false, 0.0F,
                      filters.span(13 + 6 * k, 6));
      }
      // Position in axes turned by the heading, for the low-pass filters. At a quarter turn, x0 3
      // and y0 5 give ub 5 and vb -3.
      const float ub = x0 * std::cos(psi0) + y0 * std::sin(psi0);
      const float vb = -x0 * std::sin(psi0) + y0 * std::cos(psi0);
      // The filters start at the present position with their second states at zero, rather than
      // having to climb from zero. The first nine values appear twice, once for each wave filter.
      const std::array<float, 27> initial = {x0, y0, psi0, x0, 0, y0, 0, psi0, 0,
                                             x0, y0, psi0, x0, 0, y0, 0, psi0, 0,
                                             ub, ub, 0, vb, vb, 0, psi0, psi0, 0};
      std::copy(initial.begin(), initial.end(), ctl.ptr(pw::kFilterStates));
    }
    // The start is recorded only once the block is complete, so a body that fails keeps its old
    // entry.
    ipdpst(b) = next;
    next += length;
  }
}

}  // namespace orva
