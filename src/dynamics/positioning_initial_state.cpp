#include "dynamics/positioning_initial_state.h"

#include <array>
#include <cmath>

#include "base/errmes.h"
#include "base/views.h"
#include "numerics/lowpass_filter.h"
#include "numerics/small_matrices.h"
#include "records/print_helpers.h"
#include "runadmin/body_mass.h"
#include "runadmin/sysdb_layout.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace sy = sysdb::isys;
namespace kb = sysdb::kbdy;

constexpr float kTwoPi = 6.2831855F;

// Words of a body's positioning records used here (offsets from its record positions).
constexpr I32 kType = 2, kWindFilter = 5, kDragInput = 6;
constexpr I32 kContOffset = 20, kContTables = 23;
constexpr I32 kRefX = 4, kRefY = 5, kWindCutOff = 12, kForce0 = 13;
constexpr I32 kFilteredWind = 3;
constexpr I32 kFirstLayout = 1;

// Block words.
constexpr I32 kWindCoefficients = 1, kThrust = 24, kGains = 60, kFilters = 87;
constexpr I32 kInitialStates = 117, kIntegralState = 144;

}  // namespace

I32 dp_block_length(I32 type) {
  switch (type) {
    case 2: return 109;  // the estimator's set point in the last three words
    case 3: return 95;
    case 4: return 59;
    default: return 146;
  }
}

void dp_filter_set(float W, float DT, bool WAVE, float SW, std::span<float> OUT) {
  const View1<float> out(OUT);
  const float a = 0.7F * W;
  const float d = std::sqrt(W * W - a * a);
  const float e = std::exp(-a * DT), c = std::cos(d * DT), s = std::sin(d * DT);
  const float p11 = e * (c - (a / d) * s), p22 = e * (c + (a / d) * s);
  if (WAVE) {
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
  const View1<const I32> isys(ISYS), kdyn_all(KDYN);
  const View1<const float> rdyn_all(RDYN), rthr(RTHR), amas(AMAS);
  const View1<I32> ipdpst(IPDPST);
  const View1<float> dpstat(DPSTAT);
  const I32 list_start = isys(sy::NFIXBD) + 2 * isys(sy::MAXELM) + isys(sy::MAXTHR);
  I32 next = 1;
  for (I32 b = 1; b <= NBDY; ++b) {
    const View1<const I32> kbdy = sysdb::record(View1<const I32>(KBDY), b, NIKBDY);
    if (sysdb::record(View1<const I32>(RBDY), b, NIRBDY)(sysdb::irbdy::kDpGroup) != 1) continue;
    // KBDY words 72 and 73 are the positions of the records' word 1.
    const View1<const I32> kdyn = kdyn_all.from(kbdy(kb::kDpRecord));
    const View1<const float> rdyn = rdyn_all.from(kbdy(kb::kDpRealRecord));
    const I32 type = kdyn(kType);
    const I32 length = dp_block_length(type);
    I32 status = 0;
    const View1<float> block = dpstat.subview(next, length, status);
    if (status < 0) {
      ierr = -1;
      ERRMES("INIDYN", 100, LPU, ierr);
      return;
    }
    std::fill(block.begin(), block.end(), 0.0F);
    // Thrust at the start.
    float fx = 0.0F, fy = 0.0F, mz = 0.0F;
    for (I32 k = 1; k <= kbdy(kb::kThrusterCount); ++k) {
      const I32 v = kbdy(list_start + k);
      // Word w of the thruster's real record, whose word 1 lies at v.
      const auto r = [&](layout::word_t<sysdb::rthr::kLayout> w, I32 off = 0) {
        return rthr(v + w - 1 + off);
      };
      const float x = r(sysdb::rthr::kPosition), y = r(sysdb::rthr::kPosition, 1),
                  alpha = r(sysdb::rthr::kDirection), t = r(sysdb::rthr::kThrust);
      fx += t * std::cos(alpha);
      fy += t * std::sin(alpha);
      mz += x * t * std::sin(alpha) - y * t * std::cos(alpha);
    }
    block(kThrust) = fx;
    block(kThrust + 1) = fy;
    block(kThrust + 2) = mz;
    if (kdyn(kWindFilter) == kFilteredWind) {
      std::array<float, 3> x{}, y{}, num{};
      std::array<float, 2> den{};
      LP2BW(DT, rdyn(kWindCutOff), 0, x, y, num, den, LPU, status);
      if (status < 0) {
        ierr = -1;
        ERRMES("INIDYN", 200, LPU, ierr);
        return;
      }
      std::copy(num.begin(), num.end(), block.ptr(kWindCoefficients));
      std::copy(den.begin(), den.end(), block.ptr(kWindCoefficients + 3));
    }
    // The offset of the controller values.
    I32 o = 45;
    if (kbdy(kb::kDpGroupKind) != kFirstLayout) {
      I32 j = 24;
      if (type == 2) {
        j = 24 + 2 * kdyn(kContTables);
        j += 3 * kdyn(j);
      }
      o = kdyn(kContOffset) + kdyn(j + 1) * kdyn(j + 2);
    }
    const View1<const double> state = sysdb::record(View1<const double>(STATE), b, 12);
    const float x0 = static_cast<float>(state(1)), y0 = static_cast<float>(state(2)),
                psi0 = static_cast<float>(state(6));
    const float f0x = rdyn(kForce0), f0y = rdyn(kForce0 + 1), m0 = rdyn(kForce0 + 2);
    if (type == 2) {
      block(69) = x0;
      block(70) = y0;
      block(71) = psi0;
      // The estimator's bias is the environmental load: minus the initial DP force.
      if (kdyn(kDragInput) == 0) {
        for (I32 k = 0; k < 2; ++k) {
          const float drag = rdyn(o + 1 + k);
          const float r = drag <= 1e-5F ? 1.0F : -(k == 0 ? f0x : f0y) / drag;
          block(75 + k) = std::copysign(std::sqrt(std::abs(r)), r);
        }
      } else {
        block(75) = -f0x;
        block(76) = -f0y;
      }
      block(77) = -m0;
      for (I32 k = 84; k <= 86; ++k) block(k) = RAD(360.0F) / rdyn(o + 5);
      for (I32 k = 0; k <= 8; ++k) block(kGains + k) = rdyn(o + 7 + k);
    } else if (type != 3 && type != 4) {
      const View1<const float> rmas = sysdb::record(View1<const float>(RMAS), b, 7);
      const View1<const float> cog = sysdb::record(View1<const float>(COG), b, 3);
      // A body without added-mass data has none: its AMAS start points nowhere.
      const std::array<float, 36> no_added{};
      const bool added =
          sysdb::record(View1<const I32>(RBDY), b, NIRBDY)(sysdb::irbdy::kAddedMass) != 0;
      const View1<const float> am =
          added ? amas.from(kbdy(sysdb::kbdy::kAmasStart)) : View1<const float>(no_added);
      const float m = rmas(1), i33 = rmas(7), xg = cog(1), yg = cog(2);
      const float m11 = m + am(1), m21 = am(2), m22 = m + am(5);
      const float m31 = am(12) - m * yg, m32 = am(15) + m * xg;
      const float lx = rdyn(kRefX), ly = rdyn(kRefY);
      const float c13 = m11 * ly - m21 * lx + m31, c23 = m21 * ly - m22 * lx + m32;
      const float c33 = ly * ly * m11 + lx * lx * m22 - 2.0F * lx * ly * m21 + 2.0F * ly * m31 -
                        2.0F * lx * m32 + i33 + am(36);
      const std::array<float, 9> mref = {m11, m21, c13, m21, m22, c23, c13, c23, c33};
      const View1<const float> mr(mref);
      for (I32 k = 0; k < 3; ++k) {
        std::array<float, 9> diag{};
        for (I32 i = 0; i < 3; ++i) {
          View1<float>{diag}(4 * i + 1) = rdyn(o + 1 + 3 * k + i) / mr(4 * i + 1);
        }
        MULT(mref, diag, block.span(kGains + 9 * k, 9), 3, 3, 3, 3, 3, 3);
      }
      // The integral state that reproduces the initial force.
      const View1<float> g3 = block.part(kGains + 18, 9);
      std::array<float, 9> inverse{};
      const View1<float> inv(inverse);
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
      MULT(inverse, f0, block.span(kIntegralState, 3), 3, 3, 1, 3, 3, 3);
      // Filters: two wave filters at 1 and 1.5 times the centre frequency, then the low-pass
      // filters of surge, sway and yaw.
      const float fw = rdyn(o + 10), sw = rdyn(o + 14);
      dp_filter_set(kTwoPi * fw, DT, true, sw, block.span(kFilters, 6));
      dp_filter_set(1.5F * kTwoPi * fw, DT, true, sw, block.span(kFilters + 6, 6));
      for (I32 k = 0; k < 3; ++k) {
        dp_filter_set(kTwoPi * rdyn(o + 11 + k), DT, false, 0.0F,
                      block.span(kFilters + 12 + 6 * k, 6));
      }
      const float ub = x0 * std::cos(psi0) + y0 * std::sin(psi0);
      const float vb = -x0 * std::sin(psi0) + y0 * std::cos(psi0);
      const std::array<float, 27> initial = {x0, y0, psi0, x0, 0, y0, 0, psi0, 0,
                                             x0, y0, psi0, x0, 0, y0, 0, psi0, 0,
                                             ub, ub, 0, vb, vb, 0, psi0, psi0, 0};
      std::copy(initial.begin(), initial.end(), block.ptr(kInitialStates));
    }
    ipdpst(b) = next;
    next += length;
  }
}

}  // namespace orva
