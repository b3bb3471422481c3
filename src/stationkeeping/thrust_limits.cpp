/*
 * Brings allocated thrusts inside each thruster's bounds and moves a rudder thruster's direction
 * out of the sectors of its record. The thruster records serve as input and as scratch space:
 * types, weights, directions and bounds are altered so that ALLINI solves a changed configuration,
 * and a guard object puts them back when the routine returns. LIMIT_MAGN shifts excess thrust
 * between thrusters without changing the allocated forces, and scales down only what cannot be
 * shifted. LIMIT_DIR holds the thruster at either edge of the sector it points into, runs a new
 * allocation and LIMIT_MAGN for each edge, and keeps the best trial.
 */
#include "stationkeeping/thrust_limits.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/format.h"
#include "base/lapack.h"
#include "base/units.h"
#include "base/views.h"
#include "numerics/rotations.h"
#include "runadmin/sysdb_positioning.h"
#include "stationkeeping/thrust_allocation.h"
#include "stationkeeping/thrust_polar.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace kt = sysdb::kthr;
namespace rt = sysdb::rthr;

constexpr I32 kMax = kMaxAllocThrusters;
constexpr I32 kLd = kAllocLd;

// The record words the limits read and change, thruster by thruster.
struct Records {
  // These views are writable because the limits steer ALLINI by editing the records; the position
  // lists are only read.
  View1<I32> kthr;
  View1<float> rthr;
  View1<const I32> ithr, irthr;

  // Thruster i's records, from their positions in the thruster lists.
  layout::RecordOf<kt::kLayout, I32> k(I32 i) const {
    // ithr(i) is the 1-based position of word 1, so one is subtracted to get the offset: position
    // 1 becomes offset 0.
    return layout::record_at(kt::kLayout, kthr, ithr(i) - 1);
  }
  layout::RecordOf<rt::kLayout, float> r(I32 i) const {
    return layout::record_at(rt::kLayout, rthr, irthr(i) - 1);
  }
  I32& type(I32 i) const { return k(i)(kt::kType); }
  I32 word(I32 i, layout::word_t<kt::kLayout> w) const { return k(i)(w); }
  float& real(I32 i, layout::word_t<rt::kLayout> w) const { return r(i)(w); }
  I32 set(I32 i) const { return word(i, kt::kLimitSet); }
  float& weight(I32 i) const { return real(i, rt::kThrustState); }
  float& direction(I32 i) const { return real(i, rt::kDirection); }
  // The bounds are those of the limit set selected in the thruster's integer record. A reference
  // is returned, so an assignment changes the record itself.
  float& tmin(I32 i) const { return real(i, rt::min_thrust(set(i))); }
  float& tmax(I32 i) const { return real(i, rt::max_thrust(set(i))); }
};

// Types, weights, directions and bounds of the thrusters as they came in, put back on every
// return of the routine that made the guard (and on demand).
class RecordGuard {
 public:
  // n must not exceed kMax, the size of the arrays that hold the saved values; both routines check
  // N before they make a guard.
  RecordGuard(const Records& r, I32 n) : r_(r), n_(n) {
    for (I32 i = 1; i <= n_; ++i) {
      View1{type_}(i) = r_.type(i);
      View1{weight_}(i) = r_.weight(i);
      View1{direction_}(i) = r_.direction(i);
      View1{tmin_}(i) = r_.tmin(i);
      View1{tmax_}(i) = r_.tmax(i);
    }
  }
  // This runs on the error returns too, so a failure halfway through a trial leaves no altered
  // type or bound in the records.
  ~RecordGuard() { restore(); }
  // A copy would write the saved values back a second time, at the end of its own life, over
  // whatever the records held by then.
  RecordGuard(const RecordGuard&) = delete;
  RecordGuard& operator=(const RecordGuard&) = delete;
  // May be called before the guard ends; the destructor then writes the same saved values again.
  // The bounds go back to the limit set selected at that moment, so the set must not change while
  // a guard lives.
  void restore() const {
    for (I32 i = 1; i <= n_; ++i) {
      r_.type(i) = View1{type_}(i);
      r_.weight(i) = View1{weight_}(i);
      r_.direction(i) = View1{direction_}(i);
      r_.tmin(i) = View1{tmin_}(i);
      r_.tmax(i) = View1{tmax_}(i);
    }
  }
  float direction(I32 i) const { return View1{direction_}(i); }
  float tmin(I32 i) const { return View1{tmin_}(i); }
  I32 type(I32 i) const { return View1{type_}(i); }

 private:
  // Holds views and not data: the saved values go back into the caller's arrays, which must
  // outlive the guard.
  Records r_;
  I32 n_;
  std::array<I32, kMax> type_{};
  std::array<float, kMax> weight_{}, direction_{}, tmin_{}, tmax_{};
};

// The allocation of ALLINI with its outputs, and F = P DEMAND (+ Q BIAS).
struct Allocation {
  // P has leading dimension kLd and B is packed with leading dimension 3; views on them must use
  // the same values.
  std::array<float, 3 * kLd> p{}, b{};
  std::array<float, kLd> w{}, f{};
  std::array<float, kLd * kLd> q{};

  // KTHR and RTHR must be the arrays that r views. Only then does ALLINI see the edits made
  // through r just before the call.
  void allocate(const Records& r, std::span<const I32> KTHR, std::span<const float> RTHR, I32 n,
                std::span<const I32> IFO, I32 ipri, I32& ierr) {
    ALLINI(KTHR, RTHR, r.ithr.all(), r.irthr.all(), n, kLd, IFO, p, b, w, ipri, ierr);
  }
  // F = P d for the 2n components.
  void forces(I32 n, View1<const float> d) {
    // Rows 2i-1 and 2i of P give the x and y components of thruster i. P must come from the latest
    // allocate call, otherwise the forces belong to an earlier state of the records.
    const Matrix1<const float> pm(p, 2 * n, 3, kLd);
    for (I32 j = 1; j <= 2 * n; ++j) {
      View1{f}(j) = pm(j, 1) * d(1) + pm(j, 2) * d(2) + pm(j, 3) * d(3);
    }
  }
  // F += Q BIAS when any bias component exceeds 0.1.
  void add_bias(I32 n, View1<const float> bias) {
    bool any = false;
    for (I32 j = 1; j <= 2 * n; ++j) any = any || std::fabs(bias(j)) > 0.1f;
    if (!any) return;
    // Q is I - P B, so what is added here produces nothing in the allocated freedoms and the
    // demand stays met. P and B must belong to the same allocation.
    ALLOCBIAS(p, b, q, 2 * n, kLd, kLd);
    const Matrix1<const float> qm(q, 2 * n, 2 * n, kLd);
    std::array<float, kLd> add{};
    for (I32 i = 1; i <= 2 * n; ++i) {
      float s = 0.0f;
      for (I32 j = 1; j <= 2 * n; ++j) s += qm(i, j) * bias(j);
      View1{add}(i) = s;
    }
    for (I32 i = 1; i <= 2 * n; ++i) View1{f}(i) += View1{add}(i);
  }
};

void report(std::string_view name, I32 label, I32 ipri, I32& ierr) {
  ierr = -1;
  ERRMES(name, label, ipri, ierr);
}

// The n x n symmetric positive-definite system A X = B (nrhs columns) by Cholesky, in place;
// false when A is not positive definite.
bool cholesky_solve(I32 n, I32 nrhs, std::span<float> a, I32 lda, std::span<float> b, I32 ldb) {
  // An empty system counts as solved. The redistribution relies on this when no thruster is over
  // its bound and its pinned set is empty.
  if (n <= 0) return true;
  lapack::fortran_int fn = n, fr = nrhs, fa = lda, fb = ldb, info = 0;
  // sposv overwrites a with its factor and b with the solution, so a caller that needs the matrix
  // again passes a copy. With "U" only the upper triangle is read.
  lapack::sposv_("U", &fn, &fr, a.data(), &fa, b.data(), &fb, &info, 1);
  return info == 0;
}

// The weighted null space of the allocated freedoms over the active thrusters and what the
// redistribution builds on it. Indexes c = 1..na run over the active thrusters act(c).
struct NullSpace {
  // na counts the active thrusters, m the allocated freedoms, and v = na - m the independent ways
  // to change thrusts without changing the allocated forces. Six active thrusters and three
  // freedoms give v = 3; v can be zero or negative.
  I32 na = 0, m = 0, v = 0;
  std::array<I32, kMax> act{};
  std::array<double, 3 * kMax> rows{};     // m x na, orthonormal
  std::array<double, kMax * kMax> nmat{};  // na x v
  std::array<float, kMax * kMax> r{}, s{};  // R = N^T D N and S = R^-1 (v x v)
  std::array<double, kMax> dinv{};          // D = diag(1 / w) over the active thrusters

  Matrix1<double> u() { return Matrix1<double>(rows, 3, na, 3); }
  // The dimensions are raised to at least 1 because this view is also made when no thruster is
  // active or v is not positive.
  Matrix1<double> n() { return Matrix1<double>(nmat, std::max(na, 1), std::max(v, 1), kMax); }
};

}  // namespace

// T and ALPHA come in as the allocated thrusts and directions and go out limited. FACTOR stays 1
// unless thrusts had to be scaled down. DEMAND changes only in the fallback at the end, which MODE
// 2 allows; BIAS enters only when a thruster is taken out and the rest are allocated again.
void LIMIT_MAGN(std::span<I32> KTHR, std::span<float> RTHR, std::span<const I32> ITHR,
                std::span<const I32> IRTHR, I32 N, std::span<float> DEMAND, I32 MODE,
                std::span<const I32> IFO, std::span<float> T, std::span<float> ALPHA,
                std::span<const float> BIAS, float& FACTOR, I32 IPRI, I32& ierr) {
  if (N > kMax) {
    write_line(kConsoleOutput, " LIMIT_MAGN: To little local memory");
    ierr = -1;
    return;
  }
  const I32 n = std::max(N, 0);
  const Records rec{View1{KTHR}, View1{RTHR}, View1{ITHR}, View1{IRTHR}};
  const View1<float> t(T), alpha(ALPHA), demand(DEMAND);
  const View1<const I32> ifo(IFO);
  const View1<const float> bias(BIAS);
  const auto fail = [&](I32 label) { report("LIMIT_MAGN", label, IPRI, ierr); };
  const auto name_thruster = [&](std::string_view what, I32 i) {
    write_line(IPRI, Line().a(" *** LIMIT_MAGN: ").a(what).a(" THRUSTER").i(i, 4).str());
  };

  FACTOR = 1.0f;
  bool violated = false;
  // The comparisons are strict: a thrust exactly on its bound is accepted, and if all are within
  // bounds nothing is touched.
  for (I32 i = 1; i <= n; ++i) violated = violated || t(i) > rec.tmax(i) || t(i) < rec.tmin(i);
  if (!violated) return;
  const RecordGuard guard(rec, n);
  Allocation al;

  // Zero bounds: a thruster that may not push in the sense asked leaves the allocation.
  std::array<bool, kMax> removed{};
  bool any_removed = false;
  for (I32 i = 1; i <= n; ++i) {
    const bool over = t(i) > rec.tmax(i), under = t(i) < rec.tmin(i);
    const float bound = over ? rec.tmax(i) : rec.tmin(i);
    // Example: bounds 0 to 80 and a thrust of -5 give under with bound 0, so the thruster leaves.
    // With bounds -40 to 80 and a thrust of -50 it stays and is limited further down.
    if ((over || under) && std::fabs(bound) < 0.001f) {
      rec.weight(i) = 0.0f;
      View1{removed}(i) = true;
      any_removed = true;
    }
  }
  if (any_removed) {
    // The remaining thrusters take over the share of those removed, so T and ALPHA are formed anew
    // before the directions are frozen.
    al.allocate(rec, KTHR, RTHR, n, IFO, IPRI, ierr);
    if (ierr < 0) return fail(300);
    al.forces(n, demand);
    al.add_bias(n, bias);
    POLARTHRUST(KTHR, RTHR, ITHR, IRTHR, n, al.f, T, ALPHA);
  }

  // Freeze the directions: every thruster becomes a fixed one in its allocated direction.
  for (I32 i = 1; i <= n; ++i) {
    // Types from 4 up can turn. As type 2 such a thruster has one unknown, its thrust along the
    // direction, and column 2i-1 of B describes it completely.
    if (rec.type(i) >= 4) {
      rec.type(i) = 2;
      rec.direction(i) = alpha(i);
    }
  }
  al.allocate(rec, KTHR, RTHR, n, IFO, IPRI, ierr);
  // B already holds the frozen directions, so the record directions can go back at once; the types
  // follow at guard.restore().
  for (I32 i = 1; i <= n; ++i) rec.direction(i) = guard.direction(i);
  if (ierr < 0) return fail(400);
  std::array<double, 3 * kMax> bstore{};
  const Matrix1<double> b(bstore, 3, std::max(n, 1), 3);
  const Matrix1<const float> ball(al.b, 3, std::max(2 * n, 1), 3);
  NullSpace ns;
  for (I32 i = 1; i <= n; ++i) {
    const float w = View1{al.w}(2 * i - 1);
    // A thruster without weight (removed here, or failed) takes no part.
    if (View1{removed}(i) || !(w > 0.0f)) continue;
    // Columns of thrusters that take no part stay zero in b, so they add nothing to the force sums
    // formed later from all n thrusters.
    for (I32 k = 1; k <= 3; ++k) b(k, i) = ball(k, 2 * i - 1);
    ++ns.na;
    View1{ns.act}(ns.na) = i;
    View1{ns.dinv}(ns.na) = 1.0 / w;
  }

  // Working thrusts and bounds; a thruster pushing backwards is turned round.
  std::array<double, kMax> tw{}, lo{}, hi{};
  std::array<bool, kMax> reversed{};
  for (I32 i = 1; i <= n; ++i) {
    View1{tw}(i) = t(i);
    View1{lo}(i) = rec.tmin(i);
    View1{hi}(i) = rec.tmax(i);
    if (t(i) < 0.0f) {
      View1{reversed}(i) = true;
      View1{tw}(i) = -t(i);
      // Turning both the thrust and its column leaves the force unchanged, and the magnitude can
      // then be tested against an upper bound alone. Example: thrust -5 within -8 to 10 becomes 5
      // with upper bound 8.
      for (I32 k = 1; k <= 3; ++k) b(k, i) = -b(k, i);
      View1{lo}(i) = -rec.tmax(i);
      View1{hi}(i) = -rec.tmin(i);
    }
  }
  const auto twv = View1{tw};
  const auto hiv = View1{hi};
  // The active thrusters above ratio x their upper bound, as indexes c.
  std::array<I32, kMax> aset{};
  I32 na_set = 0;
  const auto collect = [&](double ratio) {
    // The set is rebuilt from nothing at each call. It holds active indexes c, not thruster
    // numbers; act(c) translates.
    na_set = 0;
    for (I32 c = 1; c <= ns.na; ++c) {
      const I32 i = View1{ns.act}(c);
      if (twv(i) > ratio * hiv(i)) View1{aset}(++na_set) = c;
    }
  };
  collect(1.0);

  // The null space of the allocated freedoms over the active thrusters.
  for (I32 k = 1; k <= 3; ++k) ns.m += ifo(k) != 0 ? 1 : 0;
  // With no spare freedom the thrusts are fully determined by the demand, and only the scaling
  // further down can help.
  ns.v = ns.na - ns.m;
  if (ns.v >= 1) {
    const Matrix1<double> u = ns.u();
    I32 row = 0;
    for (I32 k = 1; k <= 3; ++k) {
      if (ifo(k) == 0) continue;
      ++row;
      double norm0 = 0.0;
      for (I32 c = 1; c <= ns.na; ++c) {
        u(row, c) = b(k, View1{ns.act}(c));
        norm0 += u(row, c) * u(row, c);
      }
      // Gram-Schmidt: the parts along the earlier rows are taken out, so what is left of this row
      // is its independent share.
      for (I32 q = 1; q < row; ++q) {
        double dot = 0.0;
        for (I32 c = 1; c <= ns.na; ++c) dot += u(row, c) * u(q, c);
        for (I32 c = 1; c <= ns.na; ++c) u(row, c) -= dot * u(q, c);
      }
      double norm = 0.0;
      for (I32 c = 1; c <= ns.na; ++c) norm += u(row, c) * u(row, c);
      // A row that keeps no more than 1e-10 of its squared length depends on the earlier ones.
      // Thrusters that all push exactly along x, for instance, leave a zero sway row. The negated
      // comparisons also catch NaN.
      if (!(norm > 1e-10 * norm0) || !(norm > 0.0)) {
        write_line(IPRI, Line().a(" *** LIMIT_MAGN: THE THRUSTERS GIVE NO INDEPENDENT FORCE IN"
                                  " FREEDOM").i(k, 2).str());
        return fail(700);
      }
      norm = std::sqrt(norm);
      for (I32 c = 1; c <= ns.na; ++c) u(row, c) /= norm;
    }
    std::array<double, kMax> leverage{};
    for (I32 c = 1; c <= ns.na; ++c) {
      // The rows are orthonormal, so this sum lies between 0 and 1: it is the part of a unit
      // change of thruster c that the allocated freedoms feel. A low value leaves a long
      // null-space vector.
      for (I32 q = 1; q <= ns.m; ++q) View1{leverage}(c) += u(q, c) * u(q, c);
    }
    std::array<bool, kMax> chosen{};
    const Matrix1<double> nm = ns.n();
    for (I32 col = 1; col <= ns.v; ++col) {
      I32 pick = 0;
      // Starts above the largest possible leverage, so the first thruster not yet chosen is always
      // a candidate.
      double least = 1000.0;
      for (I32 c = 1; c <= ns.na; ++c) {
        if (!View1{chosen}(c) && View1{leverage}(c) < least) {
          least = View1{leverage}(c);
          pick = c;
        }
      }
      if (pick == 0) {
        name_thruster("NO NULL-SPACE DIRECTION LEFT AFTER", View1{ns.act}(1));
        return fail(710);
      }
      View1{chosen}(pick) = true;
      // A unit change of the picked thruster loses its part in the allocated freedoms, then its
      // part along the earlier columns. What remains moves thrust between thrusters without
      // changing those forces.
      for (I32 c = 1; c <= ns.na; ++c) nm(c, col) = c == pick ? 1.0 : 0.0;
      for (I32 q = 1; q <= ns.m; ++q) {
        const double dot = u(q, pick);
        for (I32 c = 1; c <= ns.na; ++c) nm(c, col) -= dot * u(q, c);
      }
      for (I32 p = 1; p < col; ++p) {
        double dot = 0.0;
        for (I32 c = 1; c <= ns.na; ++c) dot += nm(c, col) * nm(c, p);
        for (I32 c = 1; c <= ns.na; ++c) nm(c, col) -= dot * nm(c, p);
      }
      double norm = 0.0;
      for (I32 c = 1; c <= ns.na; ++c) norm += nm(c, col) * nm(c, col);
      if (!(norm > 1e-10)) {
        name_thruster("NO NULL-SPACE DIRECTION FOR", View1{ns.act}(pick));
        return fail(710);
      }
      norm = std::sqrt(norm);
      for (I32 c = 1; c <= ns.na; ++c) nm(c, col) /= norm;
    }
    const Matrix1<float> rm(ns.r, ns.v, ns.v, kMax);
    for (I32 x = 1; x <= ns.v; ++x) {
      for (I32 y = 1; y <= ns.v; ++y) {
        double sum = 0.0;
        // R is the weighted cost of a step in the null space. It is positive definite because the
        // weights are positive and the columns independent, as the Cholesky solution requires.
        for (I32 c = 1; c <= ns.na; ++c) sum += nm(c, x) * View1{ns.dinv}(c) * nm(c, y);
        rm(x, y) = static_cast<float>(sum);
      }
    }
  }
  const Matrix1<double> nm = ns.n();
  // g = N^T D x for a vector x over all thrusters (read at the active ones).
  const auto weighted = [&](const auto& x, std::array<float, kMax>& g) {
    for (I32 col = 1; col <= ns.v; ++col) {
      double sum = 0.0;
      for (I32 c = 1; c <= ns.na; ++c) sum += nm(c, col) * View1{ns.dinv}(c) * x(View1{ns.act}(c));
      View1{g}(col) = static_cast<float>(sum);
    }
  };
  const auto add_null = [&](const std::array<float, kMax>& z) {
    for (I32 c = 1; c <= ns.na; ++c) {
      double sum = 0.0;
      for (I32 col = 1; col <= ns.v; ++col) sum += nm(c, col) * View1{z}(col);
      // Every column of N is orthogonal to the allocated rows of b, so any z may be added and the
      // allocated forces remain.
      twv(View1{ns.act}(c)) += sum;
    }
  };
  const auto singular_rr = [&](I32 label) {
    write_line(IPRI, " *** SINGULAR MATRIX: RR ***");
    fail(label);
  };

  // Redistribution: pin the thrusters over their bound to it, least weighted change.
  if (ns.v >= 1 && na_set <= ns.v) {
    // Each pinned thruster uses up one spare freedom, so at most v can be pinned. The solution
    // destroys its matrix, and ns.r is needed again below, hence the copy.
    std::array<float, kMax * kMax> rcopy = ns.r;
    const Matrix1<float> sm(ns.s, ns.v, ns.v, kMax);
    for (I32 x = 1; x <= ns.v; ++x) {
      // With the identity as right-hand side, the solution is the inverse of R.
      for (I32 y = 1; y <= ns.v; ++y) sm(x, y) = x == y ? 1.0f : 0.0f;
    }
    if (!cholesky_solve(ns.v, ns.v, rcopy, kMax, ns.s, kMax)) return singular_rr(1000);
    // Each pass minimises the weighted squares of the thrusts while the pinned ones land on their
    // bounds. Example, surge only: two thrusters along x, equal weights, thrusts 60 and 60, bounds
    // 50 and 100. N is (0.707, -0.707), C is 0.5 and the step is -10, so the multiplier is -20 and
    // z is -14.14. The thrusts become 50 and 70, still 120 in sum.
    for (I32 pass = 1; pass <= ns.na + 1; ++pass) {
      // NA S NA^T, C^-1 (NA g + dA) with g = S N^T D t.
      std::array<float, kMax> g{}, sg{}, rhs{}, z{};
      weighted(twv, g);
      for (I32 x = 1; x <= ns.v; ++x) {
        float sum = 0.0f;
        for (I32 y = 1; y <= ns.v; ++y) sum += sm(x, y) * View1{g}(y);
        View1{sg}(x) = sum;
      }
      std::array<float, kMax * kMax> cmat{};
      const Matrix1<float> cm(cmat, na_set, na_set, kMax);
      for (I32 a1 = 1; a1 <= na_set; ++a1) {
        const I32 c1 = View1{aset}(a1);
        double sum = 0.0;
        for (I32 x = 1; x <= ns.v; ++x) sum += nm(c1, x) * View1{sg}(x);
        const I32 i1 = View1{ns.act}(c1);
        View1{rhs}(a1) = static_cast<float>(sum + (hiv(i1) - twv(i1)));
        for (I32 a2 = 1; a2 <= na_set; ++a2) {
          const I32 c2 = View1{aset}(a2);
          double cs = 0.0;
          for (I32 x = 1; x <= ns.v; ++x) {
            for (I32 y = 1; y <= ns.v; ++y) cs += nm(c1, x) * sm(x, y) * nm(c2, y);
          }
          cm(a1, a2) = static_cast<float>(cs);
        }
      }
      // Pins that are not independent make C singular. The thrusts then stay as they are, and the
      // set, still not empty, leads to the step after the loop.
      if (!cholesky_solve(na_set, 1, cmat, kMax, rhs, kMax)) break;
      // z = S NA^T C^-1 (NA g + dA) - S N^T D t.
      for (I32 x = 1; x <= ns.v; ++x) {
        double sum = 0.0;
        for (I32 y = 1; y <= ns.v; ++y) {
          double na_c = 0.0;
          for (I32 a1 = 1; a1 <= na_set; ++a1) na_c += nm(View1{aset}(a1), y) * View1{rhs}(a1);
          sum += sm(x, y) * na_c;
        }
        View1{z}(x) = static_cast<float>(sum - View1{sg}(x));
      }
      add_null(z);
      // The tolerance keeps rounding from counting a thruster on its bound as over it. If one is
      // really over, the 0.999 collection also gathers those pinned earlier, so they stay pinned
      // in the next pass. With bound 50, a thrust of 50 is not above 50.05 but is above 49.95.
      collect(1.001);
      if (na_set == 0) break;
      collect(0.999);
      if (na_set > ns.v) break;
    }
  }
  // Still over with too few spare freedoms: move every thruster towards its upper bound.
  if (na_set > 0 && ns.v >= 1) {
    std::array<float, kMax * kMax> rcopy = ns.r;
    std::array<double, kMax> margin{};
    for (I32 i = 1; i <= n; ++i) View1{margin}(i) = hiv(i) - twv(i);
    std::array<float, kMax> y{};
    weighted(View1{margin}, y);
    // This solves for the null-space step that comes closest, in the weighted sense, to putting
    // all active thrusters on their upper bounds.
    if (!cholesky_solve(ns.v, 1, rcopy, kMax, y, kMax)) return singular_rr(2000);
    add_null(y);
  }

  // Scale down what is still over, then fill the margins as far as the demand allows.
  double f = 0.0;
  bool over = false;
  for (I32 i = 1; i <= n; ++i) {
    if (!(twv(i) > hiv(i))) continue;
    if (!(hiv(i) > 0.0)) {
      name_thruster("NO POSITIVE THRUST BOUND TO SCALE TO FOR", i);
      return fail(1010);
    }
    over = true;
    f = std::max(f, twv(i) / hiv(i));
  }
  if (over) {
    // The worst ratio sets one common scale, so the force produced keeps its direction. A thrust
    // of 120 on a bound of 100 gives f = 1.2 and FACTOR 0.833. Filling the margins afterwards does
    // not raise FACTOR.
    FACTOR = std::min(1.0f, static_cast<float>(1.0 / f));
    for (I32 i = 1; i <= n; ++i) twv(i) *= FACTOR;
    std::array<double, 3> r{}, h{};
    for (I32 k = 1; k <= 3; ++k) {
      View1{r}(k) = demand(k);
      for (I32 i = 1; i <= n; ++i) {
        // r is the demand not yet met, and h is what filling every margin completely would add.
        View1{r}(k) -= b(k, i) * twv(i);
        View1{h}(k) += b(k, i) * (hiv(i) - twv(i));
      }
    }
    double smin = 1.0;
    bool all_positive = true;
    for (I32 k = 1; k <= 3; ++k) {
      // The ratio is the share of the margins this freedom can use: 20 missing and 50 available
      // give 0.4. The value 1e6 marks a freedom that sets no limit. A negative ratio means that
      // filling would lead away from the demand, and then no margin is filled.
      const double s = ifo(k) != 0 && View1{h}(k) != 0.0 ? View1{r}(k) / View1{h}(k) : 1e6;
      all_positive = all_positive && s > 0.0;
      smin = std::min(smin, s);
    }
    if (all_positive) {
      // Only the thrusters still in the allocation take up their margins.
      for (I32 c = 1; c <= ns.na; ++c) {
        const I32 i = View1{ns.act}(c);
        twv(i) += smin * (hiv(i) - twv(i));
      }
    }
  }
  // The fallback needs the original types, weights and directions, so the restore cannot wait for
  // the guard's destructor.
  guard.restore();
  for (I32 i = 1; i <= n; ++i) {
    t(i) = static_cast<float>(View1{reversed}(i) ? -twv(i) : twv(i));
  }
  if (!(FACTOR < 1.0f && MODE == 2 && ifo(1) != 0 && ifo(2) != 0 && ifo(3) != 0)) return;

  // Direction-keeping fallback: scale the horizontal demand, keep the moment.
  al.allocate(rec, KTHR, RTHR, n, IFO, IPRI, ierr);
  if (ierr < 0) return fail(1200);
  const double dh = std::hypot(static_cast<double>(demand(1)), static_cast<double>(demand(2)));
  // Without a horizontal demand there is no direction to keep, and the range search is skipped.
  const double ux = dh > 0.0 ? demand(1) / dh : 0.0, uy = dh > 0.0 ? demand(2) / dh : 0.0;
  const Matrix1<const float> pm(al.p, std::max(2 * n, 1), 3, kLd);
  double lower = -1e30, upper = 1e30;
  bool ranges = dh > 0.0;
  for (I32 i = 1; ranges && i <= n; ++i) {
    const I32 jx = 2 * i - 1, jy = 2 * i;
    const double ax = pm(jx, 1) * ux + pm(jx, 2) * uy, ay = pm(jy, 1) * ux + pm(jy, 2) * uy;
    // The thruster's force is s a + b: a for a unit horizontal demand, b for the full yaw moment.
    // The loop intersects the ranges of s in which each thruster stays within its bounds.
    const double bx = pm(jx, 3) * demand(3), by = pm(jy, 3) * demand(3);
    const double tmax = rec.tmax(i), tmin = rec.tmin(i);
    double l = -1e30, h = 1e30;
    if (rec.type(i) >= 4) {
      // |s a + b| <= Tmax; a thruster taking no part in the horizontal force (a = 0) is not
      // bound by s and fits when its moment share does.
      const double aa = ax * ax + ay * ay, ab = ax * bx + ay * by;
      // The limit is aa s^2 + 2 ab s + cc <= 0. Example: a = (0.5, 0), b = (10, 0), Tmax 60 give
      // aa 0.25, ab 5, cc -3500 and disc 900, so s runs from -140 to 100; at s = 100 the force is
      // 60.
      const double cc = bx * bx + by * by - tmax * tmax;
      if (aa > 0.0) {
        const double disc = ab * ab - aa * cc;
        if (disc < 0.0) {
          ranges = false;
        } else {
          l = (-ab - std::sqrt(disc)) / aa;
          h = (-ab + std::sqrt(disc)) / aa;
        }
      } else if (cc > 0.0) {
        ranges = false;
      }
    } else if (ax != 0.0) {
      // A negative ax swaps which bound limits s from above, so the two values are sorted.
      const double s1 = (tmax - bx) / ax, s2 = (tmin - bx) / ax;
      l = std::min(s1, s2);
      h = std::max(s1, s2);
    } else if (bx > tmax || bx < tmin) {
      ranges = false;
    }
    lower = std::max(lower, l);
    upper = std::min(upper, h);
  }
  // An upper end that no thruster has limited is still near 1e30 and is not usable as a demand.
  if (ranges && lower <= upper && upper < 1e29) {
    // The shortened horizontal demand goes back to the caller through DEMAND; the moment stays as
    // asked.
    demand(1) = static_cast<float>(upper * ux);
    demand(2) = static_cast<float>(upper * uy);
    al.forces(n, demand);
    POLARTHRUST(KTHR, RTHR, ITHR, IRTHR, n, al.f, T, ALPHA);
    return;
  }
  al.allocate(rec, KTHR, RTHR, n, IFO, IPRI, ierr);
  if (ierr < 0) return fail(1300);
  al.forces(n, demand);
  POLARTHRUST(KTHR, RTHR, ITHR, IRTHR, n, al.f, T, ALPHA);
  std::array<double, kMax> use{};
  double mean = 0.0;
  for (I32 i = 1; i <= n; ++i) {
    // The larger bound magnitude counts as capacity. With capacity 60, a thrust of 30 has use 0.5,
    // and dividing by it gives 60 with the sign kept.
    const double capacity = std::max(std::fabs(rec.tmin(i)), std::fabs(rec.tmax(i)));
    View1{use}(i) = capacity > 0.0 ? std::fabs(t(i)) / capacity : 0.0;
    mean += View1{use}(i);
  }
  mean /= std::max(n, 1);
  for (I32 i = 1; i <= n; ++i) {
    const double ui = View1{use}(i);
    if (rec.type(i) >= 4 || ui > 0.5 * mean) {
      // Full capacity in its direction; a thruster at zero thrust has no direction and stays.
      if (ui > 0.0) t(i) = static_cast<float>(t(i) / ui);
    } else {
      // std::clamp requires an upper limit not below the lower one, which the inner max ensures.
      t(i) = std::clamp(t(i), rec.tmin(i), std::max(rec.tmin(i), rec.tmax(i)));
    }
  }
  CARTESIANTHRUST(KTHR, ITHR, n, al.f, T, ALPHA);
  const Matrix1<const float> bm(al.b, 3, std::max(2 * n, 1), 3);
  double moment = 0.0;
  for (I32 j = 1; j <= 2 * n; ++j) moment += bm(3, j) * View1{al.f}(j);
  if (std::fabs(moment) > std::fabs(demand(3))) {
    // The thrusts can only shrink here. If they give a moment of 1000 where 400 is asked, each is
    // multiplied by 0.4.
    const float scale = static_cast<float>(std::fabs(demand(3)) / std::fabs(moment));
    for (I32 i = 1; i <= n; ++i) t(i) *= scale;
  }
}

// T and ALPHA are replaced only if a trial was stored. A direction outside every sector, or
// exactly on an edge, leaves them as they came in.
void LIMIT_DIR(std::span<I32> KTHR, std::span<float> RTHR, std::span<const I32> ITHR,
               std::span<const I32> IRTHR, I32 N, std::span<float> DEMAND, std::span<float> T,
               std::span<float> ALPHA, std::span<const float> BIAS, I32 MODE,
               std::span<const I32> IFO, I32 IPRI, I32& ierr) {
  if (N > kMax) {
    write_line(kConsoleOutput, "LIMIT_DIR");
    write_line(kConsoleOutput, " Too little local space (MTHR) reserved");
    ierr = -1;
    return;
  }
  const I32 n = std::max(N, 0);
  const Records rec{View1{KTHR}, View1{RTHR}, View1{ITHR}, View1{IRTHR}};
  const View1<float> t(T), alpha(ALPHA);
  const auto fail = [&](I32 label) { report("LIMIT_DIR", label, IPRI, ierr); };
  const RecordGuard guard(rec, n);
  double best_cost = 1e20;
  float best_factor = 0.0f;
  bool feasible = false, found = false;
  std::array<float, kMax> best_t{}, best_alpha{}, trial_t{}, trial_alpha{};
  Allocation al;
  I32 rudder = 0;
  for (I32 i = 1; i <= n; ++i) {
    const I32 type = rec.type(i), sectors = rec.word(i, kt::kSectors);
    if ((type != 6 && type != 7) || sectors <= 0) continue;
    // Only one thruster of type 6 or 7 with sectors can be handled. A second one is refused even
    // if the first points into no sector.
    if (rudder != 0) return fail(8000);
    rudder = i;
    const I32 s = rec.set(i), points = rec.word(i, kt::kTablePoints);
    const float c = rec.real(i, rt::rudder_coefficient(s, points, sectors));
    // The coefficient divides the sine of the direction below, so zero must be refused first.
    if (!(c != 0.0f)) {
      write_line(IPRI, Line().a(" *** LIMIT_DIR: NO RUDDER COEFFICIENT OF THRUSTER").i(i, 4).str());
      return fail(8010);
    }
    float a = PIPI(alpha(i));
    // Sectors are given in rudder angle, so the direction is converted: with c = 0.8, a direction
    // whose sine is 0.4 gives 0.5. Directions beyond a quarter turn are set to the quarter turn.
    a = a < -kHalfPiF ? -kHalfPiF : (a > kHalfPiF ? kHalfPiF : std::sin(a) / c);
    for (I32 j = 1; j <= sectors; ++j) {
      const float s1 = rec.real(i, rt::sector_start(s, points, j));
      const float s2 = rec.real(i, rt::sector_stop(s, points, sectors, j));
      if (!(s1 < a && a < s2)) continue;
      // As a fixed type the thruster keeps the edge direction, while the allocation still decides
      // its thrust.
      rec.type(i) = 2;
      for (const float limit : {s1, s2}) {
        const float tmin_before = rec.tmin(i), tmax_before = rec.tmax(i);
        // The direction of rudder angle L; beyond the reach of the rudder it saturates.
        rec.direction(i) = -kHalfPiF < limit && limit < kHalfPiF
                               ? std::asin(std::clamp(c * limit, -1.0f, 1.0f))
                               : limit;
        // With a lower bound of zero the thruster cannot push against the edge direction.
        rec.tmin(i) = 0.0f;
        // An edge at half a turn means pushing astern, so the magnitude of the astern bound
        // becomes the limit: a minimum of -40 gives a maximum of 40.
        if (std::fabs(std::fabs(limit) - kPiF) < 0.003f) rec.tmax(i) = std::fabs(tmin_before);
        al.allocate(rec, KTHR, RTHR, n, IFO, IPRI, ierr);
        if (ierr < 0) return fail(8100);
        al.forces(n, View1{DEMAND});
        POLARTHRUST(KTHR, RTHR, ITHR, IRTHR, n, al.f, trial_t, trial_alpha);
        float factor = 1.0f;
        // LIMIT_MAGN makes its own guard, which saves and restores the trial's type and bounds, so
        // the settings made here survive the call.
        LIMIT_MAGN(KTHR, RTHR, ITHR, IRTHR, n, DEMAND, MODE, IFO, trial_t, trial_alpha, BIAS,
                   factor, IPRI, ierr);
        if (ierr < 0) return fail(8200);
        // A factor of 1 means the trial needed no scaling. Such trials compete on cost, the sum of
        // squared force over weight; components without weight are left out to avoid dividing by
        // zero.
        if (factor >= 1.0f) {
          CARTESIANTHRUST(KTHR, ITHR, n, al.f, trial_t, trial_alpha);
          double cost = 0.0;
          for (I32 k = 1; k <= 2 * n; ++k) {
            const float fk = View1{al.f}(k), wk = View1{al.w}(k);
            if (std::fabs(fk) > 1e-6f && wk > 0.0f) cost += static_cast<double>(fk) * fk / wk;
          }
          if (cost < best_cost) {
            best_cost = cost;
            best_t = trial_t;
            best_alpha = trial_alpha;
            found = true;
          }
          // From here on a trial that had to be scaled can no longer replace the stored result.
          // One stored earlier is overwritten by the first unscaled trial whose cost is below the
          // large starting value.
          feasible = true;
        } else if (!feasible && factor > best_factor) {
          best_factor = factor;
          best_t = trial_t;
          best_alpha = trial_alpha;
          found = true;
        }
        // The second edge must start from the original direction and bounds; otherwise it would
        // read the zero minimum set for the first edge as the astern bound.
        rec.direction(i) = guard.direction(i);
        rec.tmin(i) = tmin_before;
        rec.tmax(i) = tmax_before;
      }
      rec.type(i) = guard.type(i);
    }
  }
  if (!found) return;
  for (I32 i = 1; i <= n; ++i) {
    t(i) = View1{best_t}(i);
    alpha(i) = View1{best_alpha}(i);
  }
}

}  // namespace orva
