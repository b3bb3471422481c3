/*
 * Factorises the sparse symmetric matrix front by front, solves with the factor and summarises its
 * diagonal. SM starts with NEQ diagonal words, followed by one packed block of pivot columns per
 * supernode, which SPRFC1 overwrites with the factor. The factor has the form L D L^T with unit L,
 * and D sits on the diagonals of the blocks. SPRFS1 and then SPRBS1 work in place on the same B,
 * and both need the blocks left by SPRFC1. The steps take the supernode tree from MSPAR, MTREES
 * and MSIFA, and a negative status word stops them before any computing.
 */
#include "solvers/sparse_factor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/format.h"
#include "base/units.h"
#include "solvers/one_based.h"
#include "solvers/sparse_control.h"
#include "solvers/sparse_front.h"
#include "solvers/sparse_messages.h"

namespace orva {

using solvers_detail::CIVec;
using solvers_detail::IVec;
using I32 = std::int32_t;
using I64 = std::int64_t;

namespace {

// Offset (0-based) of column k (0-based) in a packed lower triangle of order n.
inline I64 col_off(I64 k, I64 n) { return k * n - k * (k - 1) / 2; }

// The segments of MTREES and MSIFA that describe the supernodes, addressed from 1. The pointer
// segments have ns + 1 entries, so s + 1 is valid for the last supernode too. A front list in
// fronts names the pivot equations first and the remaining rows after them.
struct Tree {
  I32 ns, neq;
  CIVec first_eq, child_ptr, child_list, front_ptr, fronts, block_start;
  I64 nfront(I32 s) const { return front_ptr(s + 1) - front_ptr(s); }
  I64 npiv(I32 s) const { return first_eq(s + 1) - first_eq(s); }
};

// With ns = 2 the MTREES segments start at words 1, 4, 7 and 10 and the last one ends at 12, which
// is the 4 * ns + 4 that SPRFC1 demands.
Tree tree_of(layout::RecordOf<mspar::kLayout, I32> mspar, const CIVec& mt, const CIVec& msifa) {
  const I32 ns = mspar(mspar::kNsuper);
  const I32 lfront = mspar(mspar::kLfront);
  return Tree{ns,
              mspar(mspar::kNeq),
              mt.from(1),
              mt.from(ns + 2),
              mt.from(2 * ns + 3),
              mt.from(3 * ns + 4),
              msifa.from(1),
              msifa.from(lfront + 1)};
}

// The multifrontal loop. Returns 0, or the reason (-10, -20, -30, -40) with the equation.
I32 multifrontal(const Tree& tr, double* sm, I64 lfactor, double* rwork, I64 lrwork, I32* iwork,
                 sparse_front::PivotState& st, double& diag_sum, I32& failed_eq) {
  const I64 neq = tr.neq;
  double* blocks = sm + neq;  // factor area, block starts are 1-based in it
  const sparse_front::Isa isa = sparse_front::best_isa();
  diag_sum = 0.0;
  // Saves the assembled diagonals and their sum before the main loop, which replaces the blocks by
  // factor entries. In a block of order 4 the diagonals lie at offsets 0, 4 and 7.
  for (I32 s = 1; s <= tr.ns; ++s) {
    const I64 n = tr.nfront(s);
    double* blk = blocks + (tr.block_start(s) - 1);
    for (I64 k = 0; k < tr.npiv(s); ++k) {
      sm[tr.first_eq(s) - 1 + k] = blk[col_off(k, n)];
      diag_sum += blk[col_off(k, n)];
    }
  }
  // Update matrices waiting for their parent occupy rwork from top to lrwork. The stack grows
  // downward, so the newest one starts at top.
  I64 top = lrwork;  // 0-based index just past the stack's top item
  I64 factor_used = 0;
  for (I32 s = 1; s <= tr.ns; ++s) {
    const I64 n = tr.nfront(s), p = tr.npiv(s);
    // A packed front is its p pivot columns followed by the update triangle. For n = 5 and p = 2
    // that is 15 words, 9 of them pivot columns and 6 update.
    const I64 e_words = n * (n + 1) / 2;
    const I64 u_words = (n - p) * (n - p + 1) / 2;
    const I64 f_words = e_words - u_words;
    const I32 eq0 = tr.first_eq(s);
    // The front is built directly below the stack, so the children's updates above it stay intact
    // while they are added. A negative start means the work space is too short.
    const I64 t = top - e_words;
    if (t < 0) {
      failed_eq = eq0;
      return -10;
    }
    double* front = rwork + t;
    const double* blk = blocks + (tr.block_start(s) - 1);
    std::memcpy(front, blk, static_cast<std::size_t>(f_words) * sizeof(double));
    // Children's updates, the last child's on top. When that child's rows are exactly this
    // front's non-pivot rows, its update matrix is the front's update part word for word and is
    // copied in; otherwise the update part starts from zero.
    const I32* fl = tr.fronts.ptr(tr.front_ptr(s));
    // Children are taken last to first because the stack gives back the newest update first. This
    // relies on supernodes being numbered so that a parent's children are on top when it is
    // reached.
    I32 cq = tr.child_ptr(s + 1) - 1;
    bool copied = false;
    if (u_words > 0 && cq >= tr.child_ptr(s)) {
      const I32 c = tr.child_list(cq);
      // Comparing the count and the first row is enough: the child's rows all lie in this front in
      // the same order, so n - p of them starting at fl[p] must be exactly the non-pivot rows.
      if (tr.nfront(c) - tr.npiv(c) == n - p && tr.fronts(tr.front_ptr(c) + tr.npiv(c)) == fl[p]) {
        // The front ends where the child's update begins, so source and target cannot overlap.
        std::memcpy(front + f_words, rwork + top,
                    static_cast<std::size_t>(u_words) * sizeof(double));
        top += u_words;
        --cq;
        copied = true;
      }
    }
    if (!copied) std::fill(front + f_words, front + e_words, 0.0);
    for (; cq >= tr.child_ptr(s); --cq) {
      const I32 c = tr.child_list(cq);
      const I64 m = tr.nfront(c) - tr.npiv(c);
      const I64 m_words = m * (m + 1) / 2;
      const double* upd = rwork + top;
      // As many rows as the front itself means the same rows, so both triangles match word for
      // word.
      if (m == n) {
        for (I64 i = 0; i < m_words; ++i) front[i] += upd[i];
      } else {
        // Relative position of each update row in this front (one merge scan).
        const I32* cl = tr.fronts.ptr(tr.front_ptr(c) + tr.npiv(c));
        // pos only moves forward, which relies on the child's rows being in this front and in the
        // same order. Front rows 4, 5, 7, 9 and child rows 5, 9 give positions 1 and 3.
        I64 pos = 0;
        for (I64 i = 0; i < m; ++i) {
          while (fl[pos] != cl[i]) ++pos;
          iwork[i] = static_cast<I32>(pos);
        }
        const double* u = upd;
        for (I64 jc = 0; jc < m; ++jc) {
          const I64 jj = iwork[jc];
          // Shifting by jj lets col be indexed by row position. For n = 4 and jj = 1, col[3] is
          // front[4 - 1 + 3], the last entry of the second column.
          double* col = front + col_off(jj, n) - jj;
          for (I64 ic = jc; ic < m; ++ic) col[iwork[ic]] += *u++;
        }
      }
      top += m_words;
    }
    // Partial factorisation of the front: the pivot columns, then the rest of the front.
    for (I64 i = 0; i <= n; ++i) iwork[i] = static_cast<I32>(col_off(i, n) + 1);
    const I64 bad = sparse_front::factor_front(front, n, p, sm + (eq0 - 1), st, isa);
    if (bad >= 0) {
      // The result counts pivots from 0 within the front: pivot 2 of a supernode starting at
      // equation 7 is equation 9.
      failed_eq = eq0 + static_cast<I32>(bad);
      return -30;
    }
    if (factor_used + f_words > lfactor) {
      failed_eq = eq0;
      return -20;
    }
    // Only the pivot columns go back to SM, into the place they were read from; the solves read
    // them there.
    std::memcpy(blocks + (tr.block_start(s) - 1), front,
                static_cast<std::size_t>(f_words) * sizeof(double));
    factor_used += f_words;
    // The update matrix becomes the new top of the stack.
    if (u_words > 0) {
      // The update lies at the end of the front, and popping children has raised top, so it must
      // move up to close the gap. With t = 20, 9 factor words and 6 update words, src is 29. If a
      // 3-word child was popped, top is 38 and dst 32, the ranges overlap and memmove is needed.
      // Without children dst equals src and nothing moves.
      const I64 src = t + f_words;
      const I64 dst = top - u_words;
      if (src + u_words <= dst) {
        std::memcpy(rwork + dst, rwork + src, static_cast<std::size_t>(u_words) * sizeof(double));
      } else if (top < t + e_words) {
        failed_eq = eq0;
        return -40;
      } else if (dst != src) {
        std::memmove(rwork + dst, rwork + src, static_cast<std::size_t>(u_words) * sizeof(double));
      }
      top = dst;
    }
  }
  return 0;
}

}  // namespace

// TOL(1) goes in as the pivot tolerance; TOL(2) and TOL(3) come back as measures of the
// factorisation and are set only on success. SM is overwritten, so another factorisation needs the
// matrix assembled again.
void SPRFC1(std::span<I32> mspar_s, std::span<const I32> mtrees_s, std::span<const I32> msifa_s,
            std::span<double> sm, std::span<double> tol, std::span<I32> iwork,
            std::span<double> rwork, I32 lpu, I32& ierr) {
  const auto mspar = layout::record_view(mspar::kLayout, View1<I32>(mspar_s));
  const CIVec mt(mtrees_s), msifa(msifa_s);
  if (mspar(mspar::kStatus) < 0) {
    mspar(mspar::kStatus) = -6;
    ierr = -1;
    SPRERR(30, "SPRFC1", 0, 0, 0, lpu, ierr);
    return;
  }
  const I32 ns = mspar(mspar::kNsuper), neq = mspar(mspar::kNeq);
  // The usable length is the smaller of the length recorded in MSPAR and the size of the span.
  const I64 given_mtrees = std::min<I64>(mspar(mspar::kLmtrees), mt.size());
  const I64 given_msifa = std::min<I64>(mspar(mspar::kLmsifa), msifa.size());
  const I64 need_mtrees = 4 * static_cast<I64>(ns) + 4;
  const I64 need_msifa = static_cast<I64>(mspar(mspar::kLfront)) + 2 * static_cast<I64>(ns) + 2 +
                         mspar(mspar::kNblocks);
  // The loop over column starts in multifrontal writes n + 1 words for a front of order n, hence
  // the extra word.
  const I64 need_iwork =
      std::max<I64>(mspar(mspar::kMaxPivots), static_cast<I64>(mspar(mspar::kMaxFront)) + 1);
  if (refuse_short({{"MTREES too small", given_mtrees, need_mtrees},
                    {"MSIFA too small", given_msifa, need_msifa}},
                   static_cast<I64>(sm.size()) < static_cast<I64>(neq) + mspar(mspar::kLfactor) ||
                       static_cast<I64>(iwork.size()) < need_iwork ||
                       static_cast<I64>(rwork.size()) < mspar(mspar::kLrwork) || tol.size() < 3,
                   " *** ERROR from SPRFC1", 36, "SPRFC1", lpu, mspar(mspar::kStatus), ierr)) {
    return;
  }
  mspar(mspar::kStatus) = 6;
  ierr = 0;
  const Tree tr = tree_of(mspar, mt, msifa);
  sparse_front::PivotState st;
  st.tol1 = tol[0];
  double diag_sum = 0.0;
  I32 failed_eq = 0;
  const I32 reason = multifrontal(tr, sm.data(), mspar(mspar::kLfactor), rwork.data(),
                                  mspar(mspar::kLrwork), iwork.data(), st, diag_sum, failed_eq);
  if (reason != 0) {
    ierr = -3;
    mspar(mspar::kFailedEquation) = failed_eq;
    SPRERR(40, "SPRFC1", 0, failed_eq, reason, lpu, ierr);
    return;
  }
  mspar(mspar::kNegativePivots) = st.negatives;
  double w = 0.0;
  // The signed minimum, not the smallest magnitude. With no equations w stays 0, and the test
  // below then avoids the division.
  for (I32 i = 0; i < neq; ++i) w = i == 0 ? sm[0] : std::min(w, sm[i]);
  tol[1] = st.tol2 != 0.0 ? 1.0 / st.tol2 : 0.0;
  tol[2] = w != 0.0 ? diag_sum / w : 0.0;
}

namespace {

enum class Sweep { Forward, Back };

// Shared body of both sweeps, which differ in the supernode order, the arithmetic and what is
// written back to B.
void substitute(Sweep sweep, std::span<I32> mspar_s, std::span<const I32> mtrees_s,
                std::span<const I32> msifa_s, std::span<const double> sm, std::span<double> b,
                I32 ldb, I32 nrhs, std::span<I32> iwork, std::span<double> rwork, I32 lpu,
                I32& ierr) {
  const auto mspar = layout::record_view(mspar::kLayout, View1<I32>(mspar_s));
  const CIVec mt(mtrees_s), msifa(msifa_s);
  const bool fwd = sweep == Sweep::Forward;
  if (mspar(mspar::kStatus) < 0) {
    mspar(mspar::kStatus) = -7;
    ierr = -1;
    SPRERR(30, fwd ? "SPRFS1" : "SPRBS1", 0, 0, 0, lpu, ierr);
    return;
  }
  const I32 ns = mspar(mspar::kNsuper), neq = mspar(mspar::kNeq);
  const I64 given_mtrees = std::min<I64>(mspar(mspar::kLmtrees), mt.size());
  const I64 given_msifa = std::min<I64>(mspar(mspar::kLmsifa), msifa.size());
  const I64 need_mtrees = 4 * static_cast<I64>(ns) + 4;
  const I64 need_msifa = mspar(mspar::kLfront);
  // The last column needs only NEQ words, not LDB: with LDB = 10, NEQ = 8 and three columns, 28
  // words are enough. LDB < NEQ is left to its own message.
  const bool short_b = nrhs > 0 && ldb >= neq &&
                       static_cast<I64>(b.size()) < static_cast<I64>(nrhs - 1) * ldb + neq;
  if (refuse_short({{fwd ? "MTREES too small" : "MTREES TOO SHORT", given_mtrees, need_mtrees},
                    {fwd ? "MSIFA too small" : "MSIFA TOO SHORT", given_msifa, need_msifa},
                    {"LDB < NEQ ", ldb, neq}},
                   short_b ||
                       static_cast<I64>(sm.size()) < static_cast<I64>(neq) + mspar(mspar::kLfactor) ||
                       static_cast<I64>(rwork.size()) < mspar(mspar::kMaxFront),
                   fwd ? " *** ERROR from SPRFS1" : " *** ERROR FROM SPRBS1", 37,
                   fwd ? "SPRFS1" : "SPRBS1", lpu, mspar(mspar::kStatus), ierr)) {
    return;
  }
  (void)iwork;
  mspar(mspar::kStatus) = 7;
  ierr = 0;
  const Tree tr = tree_of(mspar, mt, msifa);
  const double* blocks = sm.data() + neq;
  double* x = rwork.data();
  for (I32 col = 0; col < nrhs; ++col) {
    double* bc = b.data() + static_cast<I64>(col) * ldb;
    for (I32 si = 0; si < tr.ns; ++si) {
      // Forward goes from children to parents and back substitution from parents to children, so
      // the values a supernode depends on are ready when it is reached.
      const I32 s = fwd ? si + 1 : tr.ns - si;
      const I64 n = tr.nfront(s), p = tr.npiv(s);
      const I32* fl = tr.fronts.ptr(tr.front_ptr(s));
      const double* blk = blocks + (tr.block_start(s) - 1);
      for (I64 i = 0; i < n; ++i) x[i] = bc[fl[i] - 1];
      if (fwd) {
        for (I64 k = 0; k < p; ++k) {
          const double* colk = blk + col_off(k, n) - k;
          const double xk = x[k];
          // A zero entry changes nothing below it, so sparse right-hand sides save work.
          if (xk != 0.0) {
            for (I64 r = k + 1; r < n; ++r) x[r] -= colk[r] * xk;
          }
        }
        // Division by D happens here, once per equation; the elimination above needs the undivided
        // values. With L21 = 0.5, D = (4, 2) and b = (4, 6), elimination gives (4, 4) and division
        // (1, 2). The back sweep then gives 1 - 0.5 * 2 = 0, so x = (0, 2).
        for (I64 k = 0; k < p; ++k) x[k] /= blk[col_off(k, n)];
        // The non-pivot rows are written back too, since they carry this supernode's contribution
        // to its ancestors.
        for (I64 i = 0; i < n; ++i) bc[fl[i] - 1] = x[i];
      } else {
        // Runs downward because x[k] needs the final values of the rows below it in the front.
        // Those past the pivots were finished by the ancestors.
        for (I64 k = p - 1; k >= 0; --k) {
          const double* colk = blk + col_off(k, n) - k;
          double sum = 0.0;
          for (I64 r = k + 1; r < n; ++r) sum += colk[r] * x[r];
          x[k] -= sum;
        }
        for (I64 i = 0; i < p; ++i) bc[fl[i] - 1] = x[i];
      }
    }
  }
}

}  // namespace

void SPRFS1(std::span<I32> mspar, std::span<const I32> mtrees, std::span<const I32> msifa,
            std::span<const double> sm, std::span<double> b, I32 ldb, I32 nrhs,
            std::span<I32> iwork, std::span<double> rwork, I32 lpu, I32& ierr) {
  substitute(Sweep::Forward, mspar, mtrees, msifa, sm, b, ldb, nrhs, iwork, rwork, lpu, ierr);
}

// B must hold the result of SPRFS1, already divided by D.
void SPRBS1(std::span<I32> mspar, std::span<const I32> mtrees, std::span<const I32> msifa,
            std::span<const double> sm, std::span<double> b, I32 ldb, I32 nrhs,
            std::span<I32> iwork, std::span<double> rwork, I32 lpu, I32& ierr) {
  substitute(Sweep::Back, mspar, mtrees, msifa, sm, b, ldb, nrhs, iwork, rwork, lpu, ierr);
}

// Adds log10 of the magnitudes, so the sign of the determinant is lost: d = (100, -0.01, 10) gives
// logdet 1 and ratio 0.0001. With neq <= 0 only logdet is set, and ierr is written only on
// failure, so the caller must set it beforehand.
void SPRDET(double& ratio, double& logdet, std::span<const double> d, I32 neq, I32 lpu,
            I32& ierr) {
  logdet = 0.0;
  if (neq <= 0) return;
  double dmin = std::fabs(d[0]), dmax = dmin;
  for (I32 i = 0; i < neq; ++i) {
    const double a = std::fabs(d[i]);
    logdet += std::log10(a);
    dmin = std::min(dmin, a);
    dmax = std::max(dmax, a);
  }
  // Returns before the division, so ratio keeps its old value, while logdet has already been
  // overwritten.
  if (dmax < 1.0e-38) {
    ierr = -1;
    if (lpu > 0) {
      write_line(lpu, "");
      write_line(lpu, "");
      write_line(lpu, "***ERROR IN SUBROUTINE SPRDET" +
                          std::string("DIAGONAL TERMS IN STIFFNESS MATRIX IS UNREASONABLE LOW") +
                          fmt_e(dmax, 12, 5));
    }
    return;
  }
  ratio = dmin / dmax;
}

}  // namespace orva
