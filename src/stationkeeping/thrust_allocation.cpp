/*
 * Shares a demanded surge force, sway force and yaw moment among thrusters by a weighted
 * pseudo-inverse. ADMALO and ADMALO2 drive a step: ALLINI or ALLINI2 builds the matrix P from the
 * thruster data, ALLOC_THR or ALLOC_THR2 multiplies it by the demand and converts the result to
 * thrust and angle, and the driver stores the pairs in RTHR. The first pair of routines reads
 * thrusters from KTHR and RTHR, the second from the DP records. WORK carries P and the last
 * demands from call to call. ALLOCA, ALLOCBIAS and CARTESIANTHRUST are standalone companions using
 * the same column conventions.
 */
#include "stationkeeping/thrust_allocation.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "numerics/matrix_products.h"
#include "numerics/small_matrices.h"
#include "runadmin/dp_records.h"
#include "runadmin/sysdb_positioning.h"
#include "stationkeeping/thrust_polar.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace kt = sysdb::kthr;
namespace kt2 = sysdb::kthr2;
namespace rt = sysdb::rthr;
namespace kd = sysdb::kdyn;

// Stage labels of ADMALO and ADMALO2.
constexpr I32 kLabelConfiguration = 100;
constexpr I32 kLabelDemands = 2000;

// Both ends of the range count: types 4, 5, 6 and 7 get two free force components, the others one
// along a fixed direction.
bool turns(I32 type) { return type >= 4 && type <= 7; }

// A DP force in freedom k (1 surge, 2 sway, 3 yaw) is allocated.
bool allocated(View1<const I32> ifo, I32 k) { return ifo(k) != 0; }

// One thruster as the allocation sees it.
struct AllocThruster {
  // The position is the lever arm for yaw and the direction is in radians. A larger weight draws a
  // larger share of the demand, and a weight of 0 takes the thruster out of the allocation.
  float x = 0, y = 0, direction = 0, weight = 0;
  bool turns = false;
};

// Columns 2i-1 and 2i of B and their weights: a turnable thruster pushes freely in x and y,
// a fixed one only along its direction.
void set_columns(I32 i, const AllocThruster& t, const Matrix1<float>& b, View1<float> w) {
  // Thruster 3 owns columns 5 and 6. Row 3 is the yaw moment x * Fy - y * Fx for a unit force,
  // hence -y for a push in x and +x for a push in y.
  const I32 c1 = 2 * i - 1, c2 = 2 * i;
  if (t.turns) {
    b(1, c1) = 1.0f, b(2, c1) = 0.0f, b(3, c1) = -t.y;
    b(1, c2) = 0.0f, b(2, c2) = 1.0f, b(3, c2) = t.x;
    w(c1) = t.weight, w(c2) = t.weight;
  } else {
    // A fixed thruster at x = 10, y = 0 pointing along 90 degrees gives the column (0, 1, 10). Its
    // second column and weight are zero, so the second component comes out as 0 and the pair
    // layout stays the same for both kinds.
    const float c = std::cos(t.direction), s = std::sin(t.direction);
    b(1, c1) = c, b(2, c1) = s, b(3, c1) = t.x * s - t.y * c;
    b(1, c2) = 0.0f, b(2, c2) = 0.0f, b(3, c2) = 0.0f;
    w(c1) = t.weight, w(c2) = 0.0f;
  }
}

// Only prints and sets the status; the ERRMES call is left to ADMALO or ADMALO2, which see the
// negative ierr.
void too_many_thrusters(I32 ipri, I32& ierr) {
  write_line(ipri, "     *** ERROR ***");
  write_line(ipri, Line().x(8).a("Routine: ").a("ALLINI").a(" Max. number of thrusters =")
                       .i(kMaxAllocThrusters, 3).str());
  ierr = -1;
}

// P = W B^T M^-1 with M = B W B^T over the flagged rows of B (the others cleared first; their
// diagonal of M is 1 and of M^-1 0). M is formed and inverted in double precision and judged
// singular relative to its own scale: |det M| not above 1e-8 times the product of the flagged
// diagonal elements, which bounds |det M| for a positive semi-definite M and does not change
// when a freedom's unit (force or moment) or all weights are scaled. Singular: P = 0.
void pseudo_inverse(I32 n2, View1<const I32> ifo, const Matrix1<float>& b, View1<const float> w,
                    const Matrix1<float>& p) {
  // This changes the caller's B. Clearing the row also makes the off-diagonal elements of M for
  // that freedom zero, so it cannot couple into the flagged ones.
  for (I32 k = 1; k <= 3; ++k) {
    if (allocated(ifo, k)) continue;
    for (I32 j = 1; j <= n2; ++j) b(k, j) = 0.0f;
  }
  std::array<double, 9> mstore{};
  const Matrix1<double> m(mstore, 3, 3);
  for (I32 r = 1; r <= 3; ++r) {
    for (I32 s = 1; s <= 3; ++s) {
      double sum = 0.0;
      for (I32 j = 1; j <= n2; ++j) sum += static_cast<double>(b(r, j)) * w(j) * b(s, j);
      m(r, s) = sum;
    }
  }
  // Only flagged diagonals enter the scale, because the others are replaced by 1, which leaves the
  // determinant equal to that of the flagged block.
  double scale = 1.0;
  for (I32 k = 1; k <= 3; ++k) {
    if (allocated(ifo, k)) {
      scale *= m(k, k);
    } else {
      m(k, k) = 1.0;
    }
  }
  const double det = m(1, 1) * (m(2, 2) * m(3, 3) - m(2, 3) * m(3, 2)) -
                     m(1, 2) * (m(2, 1) * m(3, 3) - m(2, 3) * m(3, 1)) +
                     m(1, 3) * (m(2, 1) * m(3, 2) - m(2, 2) * m(3, 1));
  // P is cleared before the singularity test so that the early return leaves zeros, which turn any
  // finite demand into zero thrust without raising an error.
  for (I32 j = 1; j <= n2; ++j) {
    for (I32 s = 1; s <= 3; ++s) p(j, s) = 0.0f;
  }
  // Written as a negated comparison so that a NaN determinant also counts as singular. With all
  // weights 0 both sides are 0 and the function returns here too.
  if (!(std::fabs(det) > 1e-8 * std::fabs(scale))) return;
  // Inverse from the adjugate: inv(r, s) = cofactor(s, r) / det, cyclic indexes.
  std::array<double, 9> istore{};
  const Matrix1<double> inv(istore, 3, 3);
  // Wraps within 1 to 3: next(3, 1) is 1 and next(2, 2) is 1. Taking the minor's rows and columns
  // in cyclic order builds the cofactor sign in, so no separate sign factor is needed.
  const auto next = [](I32 i, I32 k) { return (i - 1 + k) % 3 + 1; };
  for (I32 r = 1; r <= 3; ++r) {
    for (I32 s = 1; s <= 3; ++s) {
      const I32 r1 = next(s, 1), r2 = next(s, 2), c1 = next(r, 1), c2 = next(r, 2);
      inv(r, s) = (m(r1, c1) * m(r2, c2) - m(r1, c2) * m(r2, c1)) / det;
    }
  }
  for (I32 k = 1; k <= 3; ++k) {
    if (!allocated(ifo, k)) inv(k, k) = 0.0;
  }
  // With only surge flagged and two turnable thrusters of weights 1 and 3, M(1, 1) is 4 and the
  // surge column of P holds 0.25 and 0.75 in their x components. A surge demand of 100 then splits
  // into 25 and 75.
  for (I32 j = 1; j <= n2; ++j) {
    for (I32 s = 1; s <= 3; ++s) {
      double sum = 0.0;
      for (I32 r = 1; r <= 3; ++r) sum += static_cast<double>(b(r, j)) * inv(r, s);
      p(j, s) = static_cast<float>(w(j) * sum);
    }
  }
}

// u = P tau for 2N components.
void apply(I32 n2, const Matrix1<const float>& p, View1<const float> tau, View1<float> u) {
  // The result holds x and y components for a turnable thruster, and the signed thrust and a zero
  // for a fixed one.
  for (I32 j = 1; j <= n2; ++j) {
    u(j) = p(j, 1) * tau(1) + p(j, 2) * tau(2) + p(j, 3) * tau(3);
  }
}

// Returns true when the caller must stop. The check has to come before the fixed-size local arrays
// are filled, since they hold kMaxAllocThrusters entries per component.
bool demands_too_many(I32 n, I32 ipri, I32& ierr) {
  if (n <= kMaxAllocThrusters) return false;
  ierr = -1;
  ERRMES("ALLOC_THR", 8001, ipri, ierr);
  write_line(ipri, Line().x(8).a("Max. number of thrusters =").i(kMaxAllocThrusters, 3).str());
  return true;
}

// Where the controlled thrusters of the second model lie in the DP records.
struct ControlledThrusters {
  kd::Record<const I32> kdyn;
  sysdb::rdyn::Record<const float> rdyn;
  kd::Word ih = kd::hawser_block(0);  // the hawser count
  I32 nhaw = 0;   // measured hawsers
  I32 words = 0;  // RDYN words per thruster
  I32 table = 0;  // RDYN word after which the thrusters' blocks begin

  ControlledThrusters(std::span<const I32> KDYN, std::span<const float> RDYN)
      : kdyn(layout::record_view(kd::kLayout, View1<const I32>(KDYN))),
        rdyn(layout::record_view(sysdb::rdyn::kLayout, View1<const float>(RDYN))) {
    // The order matters: the list count locates the hawser block, the count read there gives nhaw,
    // and nhaw in turn locates the words per thruster. The accessors below rely on all of these
    // being set.
    ih = kd::hawser_block(kdyn(kd::kListCount));
    nhaw = kdyn(ih);
    words = kdyn.at(ih, kd::layout_factor(nhaw, 2));
    table = kdyn(kd::kContLayoutCount);
  }
  I32 count() const { return kdyn.at(ih, kd::thruster_count(nhaw)); }
  I32 number(I32 i) const { return kdyn.at(ih, kd::thruster_number(nhaw, i)); }
  // Thruster i's block.
  sysdb::rdyn::thruster::Record<const float> block(I32 i) const {
    // The offset counts the words before the block: with table 200 and 20 words per thruster,
    // block 3 has the offset 240.
    return layout::record_at(sysdb::rdyn::thruster::kLayout, rdyn.words(), table + (i - 1) * words);
  }
  AllocThruster thruster(I32 i) const {
    namespace th = sysdb::rdyn::thruster;
    const th::Record<const float> b = block(i);
    AllocThruster t;
    t.x = b(th::kPosition);
    t.y = b.at(th::kPosition, 1);
    t.direction = b(th::kDirection);
    // The absolute value keeps the weight non-negative whatever the signs of its factors, which
    // pseudo_inverse needs for M to be positive semi-definite.
    t.weight = std::fabs(b(th::kWeightFactor) * b.at(th::kForceRange, 1));
    // Here the thruster's mode in KDYN decides whether it turns, not its type as in ALLINI.
    t.turns = kdyn.at(ih, kd::thruster_mode(nhaw, i)) == 2;
    return t;
  }
};

std::array<I32, 3> allocation_flags(kd::Record<const I32> kdyn) {
  return {kdyn(kd::kAllocationFlags), kdyn.at(kd::kAllocationFlags, 1),
          kdyn.at(kd::kAllocationFlags, 2)};
}

}  // namespace

void ALLINI(std::span<const I32> KTHR, std::span<const float> RTHR, std::span<const I32> ITHR,
            std::span<const I32> IRTHR, I32 N, I32 LD, std::span<const I32> IFO,
            std::span<float> P, std::span<float> B, std::span<float> W, I32 IPRI, I32& ierr) {
  // Refused before P, B or W is touched, since the caller's B and W may be sized for the maximum.
  // A negative N is treated as no thrusters.
  if (N > kMaxAllocThrusters) {
    too_many_thrusters(IPRI, ierr);
    return;
  }
  const I32 n = std::max(N, 0);
  const View1<const I32> kthr(KTHR), ithr(ITHR), irthr(IRTHR);
  const View1<const float> rthr(RTHR);
  const Matrix1<float> b(B, 3, 2 * n, 3);
  const View1<float> w(W);
  for (I32 i = 1; i <= n; ++i) {
    const auto k = layout::record_view(kt::kLayout, kthr.from(ithr(i)));
    const auto r = layout::record_view(rt::kLayout, rthr.from(irthr(i)));
    AllocThruster t;
    t.x = r(rt::kPosition);
    t.y = r.at(rt::kPosition, 1);
    t.direction = r(rt::kDirection);
    // The limit set stored in KTHR selects which RTHR word scales the thrust state, and the
    // product's size becomes the weight.
    t.weight = std::fabs(r(rt::kThrustState) * r(rt::allocation_factor(k(kt::kLimitSet))));
    t.turns = turns(k(kt::kType));
    set_columns(i, t, b, w);
  }
  pseudo_inverse(2 * n, View1{IFO}, b, w, Matrix1<float>(P, 2 * n, 3, LD));
}

void ALLOC_THR(std::span<const I32> KTHR, std::span<const float> RTHR, std::span<const I32> ITHR,
               std::span<const I32> IRTHR, I32 N, I32 LD, std::span<const float> P,
               std::span<const float> DEMAND, std::span<float> TD, I32 IPRI, I32& ierr) {
  if (demands_too_many(N, IPRI, ierr)) return;
  const I32 n = std::max(N, 0);
  std::array<float, 2 * kMaxAllocThrusters> u{};
  std::array<float, kMaxAllocThrusters> t{}, alpha{};
  // DEMAND is the three-component force and moment, and P must be the matrix ALLINI built for the
  // same thrusters in the same order with the same LD.
  apply(2 * n, Matrix1<const float>(P, 2 * n, 3, LD), View1{DEMAND}, View1{u});
  POLARTHRUST(KTHR, RTHR, ITHR, IRTHR, n, u, t, alpha);
  const View1<float> td(TD);
  for (I32 i = 1; i <= n; ++i) {
    // TD interleaves the results: thruster 2 has its thrust in word 3 and its angle in word 4.
    td(2 * i - 1) = View1{t}(i);
    td(2 * i) = View1{alpha}(i);
  }
}

void ADMALO(std::span<const I32> KTHR, std::span<float> RTHR, std::span<const I32> ITHR,
            std::span<const I32> IRTHR, std::span<const I32> KDYN, std::span<const float> DEMAND,
            I32 NTHR, I32 LDW, std::span<float> WORK, I32 IPRI, I32& ierr) {
  const auto kdyn = layout::record_view(kd::kLayout, View1<const I32>(KDYN));
  const I32 n = std::max(NTHR, 0);
  // WORK is stored by columns with LDW rows: columns 1 to 3 hold P and column 4 the thrust and
  // angle pairs. LDW must therefore be at least 2 * NTHR.
  const Matrix1<float> work(WORK, LDW, 4, LDW);
  const View1<float> demands = work.column(4);
  const bool on = kdyn(kd::kState) >= 1;
  // Three cases follow. Active with the switch set computes new demands; active with the switch
  // off leaves column 4 alone, so the demands of an earlier call are written again; inactive
  // clears them. WORK must keep its content between calls for the second case.
  if (on && kdyn(kd::kAllocationSwitch) >= 1) {
    std::fill_n(work.data(), static_cast<std::size_t>(4) * static_cast<std::size_t>(LDW), 0.0f);
    const std::array<I32, 3> ifo = allocation_flags(kdyn);
    std::array<float, 3 * 2 * kMaxAllocThrusters> b{};
    std::array<float, 2 * kMaxAllocThrusters> w{};
    const std::span<float> p(work.data(), static_cast<std::size_t>(3) * static_cast<std::size_t>(LDW));
    // B and W are only needed while P is built, so they stay local. Any failure returns before
    // RTHR is written, and its demand words keep their earlier values.
    ALLINI(KTHR, RTHR, ITHR, IRTHR, n, LDW, ifo, p, b, w, IPRI, ierr);
    if (ierr < 0) {
      ierr = -1;
      ERRMES("ADMALO", kLabelConfiguration, IPRI, ierr);
      return;
    }
    ALLOC_THR(KTHR, RTHR, ITHR, IRTHR, n, LDW, p, DEMAND, demands.span(1, 2 * n), IPRI, ierr);
    if (ierr < 0) {
      ierr = -1;
      ERRMES("ADMALO", kLabelDemands, IPRI, ierr);
      return;
    }
  }
  if (!on) {
    for (I32 j = 1; j <= 2 * n; ++j) demands(j) = 0.0f;
  }
  const View1<const I32> irthr(IRTHR);
  const View1<float> rthr(RTHR);
  for (I32 i = 1; i <= n; ++i) {
    const auto r = layout::record_view(rt::kLayout, rthr.from(irthr(i)));
    r.at(rt::kDemand, 0) = demands(2 * i - 1);
    r.at(rt::kDemand, 1) = demands(2 * i);
  }
}

void ALLINI2(std::span<const I32> KDYN, std::span<const float> RDYN, I32 N, I32 LD,
             std::span<const I32> IFO, std::span<float> P, std::span<float> B, std::span<float> W,
             I32 IPRI, I32& ierr) {
  if (N > kMaxAllocThrusters) {
    too_many_thrusters(IPRI, ierr);
    return;
  }
  const I32 n = std::max(N, 0);
  // The thruster data come from the controller's own list in KDYN and RDYN, so index i is a place
  // in that list and not a place in KTHR.
  const ControlledThrusters ct(KDYN, RDYN);
  const Matrix1<float> b(B, 3, 2 * n, 3);
  const View1<float> w(W);
  for (I32 i = 1; i <= n; ++i) set_columns(i, ct.thruster(i), b, w);
  pseudo_inverse(2 * n, View1{IFO}, b, w, Matrix1<float>(P, 2 * n, 3, LD));
}

void ALLOC_THR2(std::span<const I32> KDYN, std::span<const float> RDYN, I32 N, I32 LD,
                std::span<const float> P, std::span<const float> DEMAND, std::span<float> TD,
                I32 IPRI, I32& ierr) {
  if (demands_too_many(N, IPRI, ierr)) return;
  const I32 n = std::max(N, 0);
  std::array<float, 2 * kMaxAllocThrusters> u{};
  std::array<float, kMaxAllocThrusters> t{}, alpha{};
  apply(2 * n, Matrix1<const float>(P, 2 * n, 3, LD), View1{DEMAND}, View1{u});
  // The same steps as ALLOC_THR, but the polar conversion also takes its thruster data from the DP
  // records.
  POLARTHRUST2(KDYN, RDYN, n, u, t, alpha);
  const View1<float> td(TD);
  for (I32 i = 1; i <= n; ++i) {
    td(2 * i - 1) = View1{t}(i);
    td(2 * i) = View1{alpha}(i);
  }
}

void ADMALO2(std::span<const I32> KTHR, std::span<float> RTHR, std::span<const I32> ITHR,
             std::span<const I32> IRTHR, std::span<const I32> KDYN, std::span<const float> RDYN,
             std::span<const float> DEMAND, I32 NTHR, I32 LDW, std::span<float> WORK, I32 IPRI,
             I32& ierr) {
  const ControlledThrusters ct(KDYN, RDYN);
  const auto kdyn = ct.kdyn;
  // The allocation runs over the controlled thrusters counted in KDYN, so LDW must be at least
  // twice this count. NTHR only bounds the search through KTHR at the end.
  const I32 nc = std::max(ct.count(), 0);
  const Matrix1<float> work(WORK, LDW, 4, LDW);
  const View1<float> demands = work.column(4);
  const bool on = kdyn(kd::kState) >= 1;
  if (on && kdyn(kd::kAllocationSwitch) >= 1) {
    std::fill_n(work.data(), static_cast<std::size_t>(4) * static_cast<std::size_t>(LDW), 0.0f);
    const std::array<I32, 3> ifo = allocation_flags(kdyn);
    std::array<float, 3 * 2 * kMaxAllocThrusters> b{};
    std::array<float, 2 * kMaxAllocThrusters> w{};
    const std::span<float> p(work.data(), static_cast<std::size_t>(3) * static_cast<std::size_t>(LDW));
    ALLINI2(KDYN, RDYN, nc, LDW, ifo, p, b, w, IPRI, ierr);
    if (ierr < 0) {
      ierr = -1;
      ERRMES("ADMALO", kLabelConfiguration, IPRI, ierr);
      return;
    }
    ALLOC_THR2(KDYN, RDYN, nc, LDW, p, DEMAND, demands.span(1, 2 * nc), IPRI, ierr);
    if (ierr < 0) {
      ierr = -1;
      ERRMES("ADMALO", kLabelDemands, IPRI, ierr);
      return;
    }
  }
  if (!on) {
    for (I32 j = 1; j <= 2 * nc; ++j) demands(j) = 0.0f;
  }
  const View1<const I32> kthr(KTHR), ithr(ITHR), irthr(IRTHR);
  const View1<float> rthr(RTHR);
  for (I32 l = 1; l <= nc; ++l) {
    const I32 number = ct.number(l);
    for (I32 j = 1; j <= std::max(NTHR, 0); ++j) {
      // The controlled list and KTHR may be ordered differently, so they are matched by number.
      // The search does not stop at the first hit: each thruster with this number gets the demand,
      // and one without a match keeps its old kDemand2 words.
      if (layout::record_view(kt::kLayout, kthr.from(ithr(j)))(kt2::kName) != number) continue;
      const auto r = layout::record_view(rt::kLayout, rthr.from(irthr(j)));
      r.at(rt::kDemand2, 0) = demands(2 * l - 1);
      r.at(rt::kDemand2, 1) = demands(2 * l);
    }
  }
}

// Corrects an existing force set so that it meets a new target with the smallest weighted change:
// FNEW = FOLD + P (TARGET - B FOLD). N counts columns of B, not thrusters, and each work array
// needs 3 * N words. B loses its unflagged rows.
void ALLOCA(I32 N, std::span<float> B, std::span<const float> W, std::span<const float> FOLD,
            std::span<const float> TARGET, std::span<const I32> IFO, std::span<float> FNEW,
            std::span<float> WK1, std::span<float> WK2, std::span<float> WK3, I32 IPRI,
            I32& ierr) {
  const I32 n = std::max(N, 0);
  const std::size_t n3 = static_cast<std::size_t>(3) * static_cast<std::size_t>(n);
  std::fill_n(WK1.begin(), n3, 0.0f);
  std::fill_n(WK2.begin(), n3, 0.0f);
  std::fill_n(WK3.begin(), n3, 0.0f);
  const View1<const I32> ifo(IFO);
  const Matrix1<float> b(B, 3, n, 3);
  for (I32 k = 1; k <= 3; ++k) {
    if (allocated(ifo, k)) continue;
    for (I32 j = 1; j <= n; ++j) b(k, j) = 0.0f;
  }
  std::array<float, 9> m{};
  ABATD(B, W, m, 3, n, 3, 3);
  const Matrix1<float> mm(m, 3, 3);
  // A cleared row leaves a zero diagonal that would make M singular; the 1 lets M3INV invert it
  // and is removed again afterwards.
  for (I32 k = 1; k <= 3; ++k) {
    if (!allocated(ifo, k)) mm(k, k) = 1.0f;
  }
  M3INV(m, m, IPRI, ierr);
  if (ierr < 0) {
    ierr = -1;
    ERRMES("ALLOCA", 1100, IPRI, ierr);
    return;
  }
  for (I32 k = 1; k <= 3; ++k) {
    if (!allocated(ifo, k)) mm(k, k) = 0.0f;
  }
  // P = W B^T M^-1: B^T in WK1, B^T M^-1 in WK2, its rows weighted in WK3.
  MTRSP(B, WK1, 3, n, 3, std::max(n, 1));
  MULT(WK1, m, WK2, n, 3, 3, std::max(n, 1), 3, std::max(n, 1));
  MULTD(W, WK2, WK3, n, 3, std::max(n, 1), std::max(n, 1));
  std::array<float, 3> r{};
  const View1<const float> target(TARGET), fold(FOLD);
  // The residual is what the old forces still lack. For an unflagged freedom it is the whole
  // target, but the matching column of P is zero, so it has no effect.
  for (I32 k = 1; k <= 3; ++k) {
    float s = target(k);
    for (I32 j = 1; j <= n; ++j) s -= b(k, j) * fold(j);
    View1{r}(k) = s;
  }
  const Matrix1<const float> p(std::span<const float>(WK3), n, 3, std::max(n, 1));
  const View1<float> fnew(FNEW);
  for (I32 j = 1; j <= n; ++j) {
    // With surge alone flagged, two unit columns of weights 1 and 3, old forces 10 and 10 and a
    // target of 40, the residual is 20 and the new forces are 15 and 25.
    fnew(j) = fold(j) + p(j, 1) * View1{r}(1) + p(j, 2) * View1{r}(2) + p(j, 3) * View1{r}(3);
  }
}

// Forms Q = I - P B, which strips from a bias the part that P would produce for its net force.
// With P = (0.25, 0.75) and B = (1, 1), a bias of (4, 0) becomes (3, -3), whose sum is 0. A zero P
// gives the identity.
void ALLOCBIAS(std::span<const float> P, std::span<const float> B, std::span<float> Q, I32 M,
               I32 LDP, I32 LDQ) {
  const Matrix1<const float> p(P, M, 3, LDP), b(B, 3, M, 3);
  const Matrix1<float> q(Q, M, M, LDQ);
  for (I32 j = 1; j <= M; ++j) {
    for (I32 i = 1; i <= M; ++i) {
      const float pb = p(i, 1) * b(1, j) + p(i, 2) * b(2, j) + p(i, 3) * b(3, j);
      q(i, j) = (i == j ? 1.0f : 0.0f) - pb;
    }
  }
}

void CARTESIANTHRUST(std::span<const I32> KTHR, std::span<const I32> ITHR, I32 N,
                     std::span<float> F, std::span<const float> T, std::span<const float> ALPHA) {
  const View1<const I32> kthr(KTHR), ithr(ITHR);
  const View1<const float> t(T), alpha(ALPHA);
  const View1<float> f(F);
  for (I32 i = 1; i <= N; ++i) {
    // The inverse of the polar step, in the pair layout of set_columns: thrust 10 at 90 degrees
    // gives (0, 10) for a turnable thruster, while a fixed one keeps its signed thrust in the
    // first word and its angle is ignored.
    if (turns(layout::record_at(kt::kLayout, kthr, ithr(i) - 1)(kt::kType))) {
      f(2 * i - 1) = t(i) * std::cos(alpha(i));
      f(2 * i) = t(i) * std::sin(alpha(i));
    } else {
      f(2 * i - 1) = t(i);
      f(2 * i) = 0.0f;
    }
  }
}

}  // namespace orva
