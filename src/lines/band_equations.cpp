/*
 * Numbers, assembles and solves symmetric banded equations. GENMFA turns status codes into the
 * equation numbers that the other steps share; BANSYS finds the bandwidth they need, DADES, DADEF
 * and their variants add element contributions, DBANGAU factorises and solves in place, and DUPCO
 * adds the solution to the nodal values. Assembly must come before factorisation, which overwrites
 * the band with multipliers and reciprocal pivots. Views count from 1, as do the equation numbers.
 */
#include "lines/band_equations.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/views.h"

namespace orva {

void GENMFA(std::span<const std::int32_t> codes, std::int32_t n, std::span<std::int32_t> eqn,
            std::int32_t& neq, std::int32_t& nneg, std::int32_t& nsup) {
  neq = 0;
  nneg = 0;
  nsup = 0;
  const View1<const std::int32_t> c(codes);
  const View1<std::int32_t> e(eqn);
  for (std::int32_t i = 1; i <= n; ++i) {
    if (c(i) == 0) {
      e(i) = ++neq;
    } else if (c(i) == 1) {
      e(i) = 0;
      ++nsup;
    } else if (c(i) < 0) {
      // The code stays in the table, and being negative it is passed over wherever a positive
      // equation is asked for.
      e(i) = c(i);
      ++nneg;
    }
  }
}

void BANEL(std::span<const std::int32_t> list, std::int32_t n, std::int32_t& mb) {
  const View1<const std::int32_t> l(list);
  mb = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (l(i) <= 0) continue;
    // A missing l(j) needs no test: with l(i) at least 1 the width comes to 0 or less and cannot
    // raise mb.
    for (std::int32_t j = 1; j <= n; ++j) mb = std::max(mb, l(j) - l(i) + 1);
  }
}

void BANSYS(std::span<const std::int32_t> mnod, std::int32_t nel, std::span<const std::int32_t> eqn,
            std::int32_t npe, std::int32_t ndpe, std::int32_t& mb) {
  mb = 0;
  // The local list has room for kMaxElementDofs entries, so a larger element is turned away before
  // GEMEFA writes to it.
  if (ndpe > kMaxElementDofs) {
    mb = -1;
    return;
  }
  const View1<const std::int32_t> nodes(mnod);
  std::array<std::int32_t, kMaxElementDofs> list{};
  for (std::int32_t iel = 1; iel <= nel; ++iel) {
    GEMEFA(eqn, nodes.span((iel - 1) * npe + 1, npe), npe, ndpe, list);
    std::int32_t m = 0;
    BANEL(list, ndpe, m);
    mb = std::max(mb, m);
  }
}

void GEMEFA(std::span<const std::int32_t> eqn, std::span<const std::int32_t> elnod,
            std::int32_t npe, std::int32_t ndpe, std::span<std::int32_t> list) {
  const View1<const std::int32_t> e(eqn);
  const View1<const std::int32_t> nodes(elnod);
  const View1<std::int32_t> l(list);
  const std::int32_t nd = npe > 0 ? ndpe / npe : 0;
  for (std::int32_t k = 1; k <= npe; ++k)
    for (std::int32_t j = 1; j <= nd; ++j) l((k - 1) * nd + j) = e((nodes(k) - 1) * nd + j);
}

void EMEFA(std::span<const std::int32_t> eqn, std::span<const std::int32_t> ptr,
           std::span<const std::int32_t> elnod, std::int32_t npe, std::int32_t ndpe,
           std::span<std::int32_t> list) {
  const View1<const std::int32_t> e(eqn);
  const View1<const std::int32_t> p(ptr);
  const View1<const std::int32_t> nodes(elnod);
  const View1<std::int32_t> l(list);
  const std::int32_t nd = npe > 0 ? ndpe / npe : 0;
  for (std::int32_t k = 1; k <= npe; ++k)
    for (std::int32_t j = 1; j <= nd; ++j) l((k - 1) * nd + j) = e(p(nodes(k)) + j - 1);
}

void DADES(std::span<const std::int32_t> list, std::int32_t n, std::int32_t lda,
           std::span<const double> e, std::span<double> a) {
  const View1<const std::int32_t> l(list);
  const Matrix1<const double> em(e, n, n);
  const View1<double> band(a);
  for (std::int32_t i = 1; i <= n; ++i) {
    if (l(i) <= 0) continue;
    for (std::int32_t j = 1; j <= n; ++j) {
      // Of each off-diagonal pair the entry whose column has the larger equation is stored, so E
      // has to be symmetric. Two freedoms that share an equation add both E(i, j) and E(j, i) to
      // the diagonal.
      if (l(j) < l(i)) continue;
      // One diagonal takes lda entries: with lda = 2, equations 1 and 2 meet at 1 + 2 * 1 = 3, the
      // place of A(1, 2).
      band(l(i) + lda * (l(j) - l(i))) += em(i, j);
    }
  }
}

void DADEF(std::span<const std::int32_t> list, std::int32_t n, std::span<const double> f,
           std::span<double> r) {
  const View1<const std::int32_t> l(list);
  const View1<const double> fv(f);
  const View1<double> rv(r);
  for (std::int32_t i = 1; i <= n; ++i)
    if (l(i) > 0) rv(l(i)) += fv(i);
}

void DADESF(std::span<const std::int32_t> list, std::int32_t n, std::int32_t lda,
            std::span<const double> e, std::span<double> a, std::span<const double> f,
            std::span<double> r) {
  DADES(list, n, lda, e, a);
  DADEF(list, n, f, r);
}

void DADDEK(std::span<const std::int32_t> eqn, std::span<const std::int32_t> elnod,
            std::int32_t npe, std::int32_t ndpe, std::int32_t lda, std::span<const double> e,
            std::span<double> a) {
  std::array<std::int32_t, kMaxElementDofs> list{};
  GEMEFA(eqn, elnod, npe, ndpe, list);
  DADES(list, ndpe, lda, e, a);
}

// Reads the equations directly instead of gathering a list, so kMaxElementDofs does not limit it.
void DADDEF1(std::span<const std::int32_t> eqn, std::span<const std::int32_t> elnod,
             std::int32_t npe, std::int32_t ndpe, std::span<const double> f, std::span<double> r) {
  const View1<const std::int32_t> e(eqn);
  const View1<const std::int32_t> nodes(elnod);
  const View1<const double> fv(f);
  const View1<double> rv(r);
  const std::int32_t nd = npe > 0 ? ndpe / npe : 0;
  for (std::int32_t k = 1; k <= npe; ++k) {
    for (std::int32_t j = 1; j <= nd; ++j) {
      const std::int32_t q = e((nodes(k) - 1) * nd + j);
      if (q > 0) rv(q) += fv((k - 1) * nd + j);
    }
  }
}

void DADFO(std::span<const std::int32_t> eqn, std::span<const std::int32_t> dof,
           std::span<const double> value, std::int32_t n, std::span<double> r) {
  const View1<const std::int32_t> e(eqn);
  const View1<const std::int32_t> d(dof);
  const View1<const double> v(value);
  const View1<double> rv(r);
  for (std::int32_t k = 1; k <= n; ++k) {
    const std::int32_t q = e(d(k));
    if (q > 0) rv(q) += v(k);
  }
}

namespace {

// Row i of the L D L' factor; the row's multipliers w(j) wait in the last row's outside
// entries A(n, j + 1) until the row is done.
std::int32_t factor_band(const Matrix1<double>& A, double eps, std::int32_t n, std::int32_t m) {
  if (n == 1 || m == 1) {
    for (std::int32_t i = 1; i <= n; ++i) {
      if (A(i, 1) == 0.0) return -2;
      A(i, 1) = 1.0 / A(i, 1);
    }
    return 0;
  }
  if (A(1, 1) == 0.0) return -2;
  // Pivots are kept as reciprocals, so the elimination and the solution multiply instead of
  // divide.
  A(1, 1) = 1.0 / A(1, 1);
  for (std::int32_t i = 2; i <= n; ++i) {
    const std::int32_t p = std::min(m - 1, i - 1);
    double d = A(i, 1);
    for (std::int32_t j = 1; j <= p; ++j) {
      // A(i - j, j + 1) has not been divided by its pivot yet; w is the divided value, and the
      // update of d needs both.
      const double w = A(i - j, j + 1) * A(i - j, 1);
      A(n, j + 1) = w;
      d -= w * A(i - j, j + 1);
    }
    if (d == 0.0) return -2;
    // A(i, 1) still holds the diagonal before elimination, so this test must precede its
    // overwriting. For 1 + 1e-12 less 1, d is about 1e-12, below 5e-10 times the diagonal, and -3
    // results.
    if (std::fabs(d) - eps * std::fabs(A(i, 1)) <= 0.0) return -3;
    A(i, 1) = 1.0 / d;
    // Column m is left out because no earlier row reaches it within the band. For i = n the limit
    // is 1, so the multipliers waiting in row n are not touched.
    const std::int32_t cmax = std::min(n - i + 1, m - 1);
    for (std::int32_t c = 2; c <= cmax; ++c) {
      double s = A(i, c);
      const std::int32_t jmax = std::min(i - 1, m - c);
      // A(i - j, j + c) belongs to a later column and is still undivided; its turn comes when i
      // reaches that column.
      for (std::int32_t j = 1; j <= jmax; ++j) s -= A(n, j + 1) * A(i - j, j + c);
      A(i, c) = s;
    }
    for (std::int32_t j = 1; j <= p; ++j) A(i - j, j + 1) = A(n, j + 1);
  }
  return 0;
}

}  // namespace

void DBANGAU(std::span<double> a, std::span<double> b, double eps, std::int32_t n, std::int32_t m,
             std::int32_t nrhs, std::int32_t /*iunit*/, std::int32_t& mode, std::int32_t& ierr) {
  const std::int32_t k = mode < 0 ? -mode : mode;
  if (k < 1 || k > 5) {
    ierr = -1;
    return;
  }
  ierr = 0;
  if (n < 1 || m < 1) {
    ierr = -1;
    return;
  }
  const Matrix1<double> A(a.data(), n, m, n);
  if (k <= 2) {
    ierr = factor_band(A, eps, n, m);
    // A failure leaves b and mode as they were, but rows before the failing one are already
    // overwritten.
    if (ierr != 0) return;
  }
  const Matrix1<double> B(b.data(), n, nrhs > 0 ? nrhs : 0, n);
  for (std::int32_t r = 1; r <= nrhs; ++r) {
    // Modes 4 and 5 in turn do the work of mode 3, with the forward result waiting in b.
    if (k >= 2 && k <= 4) {
      for (std::int32_t i = 2; i <= n; ++i) {
        double s = B(i, r);
        const std::int32_t jmax = std::min(m - 1, i - 1);
        for (std::int32_t j = 1; j <= jmax; ++j) s -= A(i - j, j + 1) * B(i - j, r);
        B(i, r) = s;
      }
    }
    if (k == 2 || k == 3 || k == 5) {
      // The stored reciprocals make this the division by D, which must precede the backward sweep.
      for (std::int32_t i = 1; i <= n; ++i) B(i, r) *= A(i, 1);
      for (std::int32_t i = n - 1; i >= 1; --i) {
        double s = B(i, r);
        const std::int32_t jmax = std::min(m - 1, n - i);
        for (std::int32_t j = 1; j <= jmax; ++j) s -= A(i, j + 1) * B(i + j, r);
        B(i, r) = s;
      }
    }
  }
  if (mode < 0) {
    // Reciprocals keep the sign of their pivots. The count replaces the request in mode, so a
    // caller has to set mode again before the next call: a returned 0 would be refused.
    std::int32_t neg = 0;
    for (std::int32_t i = 1; i <= n; ++i)
      if (A(i, 1) < 0.0) ++neg;
    mode = neg;
  }
  for (std::int32_t c = 2; c <= m; ++c) A(n, c) = 0.0;
}

void PRACC1(std::span<const double> x, std::span<const double> y, double& s, std::int32_t incx,
            std::int32_t incy, std::int32_t n, std::int32_t mode) {
  const View1<const double> xv(x);
  const View1<const double> yv(y);
  double sum = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) sum += xv(1 + (i - 1) * incx) * yv(1 + (i - 1) * incy);
  s = mode < 0 ? s - sum : mode > 0 ? s + sum : sum;
}

// Freedoms without an equation keep their value in x, so prescribed values survive the update.
void DUPCO(std::int32_t n, std::span<const std::int32_t> eqn, std::span<double> x,
           std::span<const double> sol) {
  const View1<const std::int32_t> e(eqn);
  const View1<double> xv(x);
  const View1<const double> s(sol);
  for (std::int32_t i = 1; i <= n; ++i)
    if (e(i) > 0) xv(i) += s(e(i));
}

void DUPCO_2(std::int32_t n, std::span<const std::int32_t> eqn, std::span<double> x,
             std::span<const double> sol) {
  DUPCO(n, eqn, x, sol);
}

void DADSVEC_SKY(std::span<const std::int32_t> msky, std::span<double> sm, std::int32_t n,
                 std::int32_t /*unused*/, double value) {
  const View1<const std::int32_t> d(msky);
  const View1<double> s(sm);
  for (std::int32_t i = 1; i <= n; ++i) s(d(i)) += value;
}

double DAVVEC_SKY(std::span<const std::int32_t> msky, std::span<const double> sm, std::int32_t n,
                  std::int32_t /*unused*/) {
  if (n <= 0) return 0.0;
  const View1<const std::int32_t> d(msky);
  const View1<const double> s(sm);
  double sum = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) sum += s(d(i));
  return sum / n;
}

}  // namespace orva
