#include "solvers/skyline_solver.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/format.h"
#include "base/units.h"
#include "solvers/one_based.h"
#include "solvers/sparse_control.h"
#include "solvers/sparse_factor.h"

namespace orva {

using I32 = std::int32_t;
using I64 = std::int64_t;
using solvers_detail::CDVec;
using solvers_detail::CIVec;
using solvers_detail::DVec;

namespace {

// Inlined where it is called: the products are short (a few terms), so the call would cost as
// much as the sum.
[[gnu::always_inline]] inline double dot(const double* x, const double* y, I64 sx, I64 sy,
                                         I64 n) {
  if (n <= 0) return 0.0;
  double sum = 0.0;
  if (sx == 1 && sy == 1) {
    const I64 head = n % 5;
    for (I64 k = 0; k < head; ++k) sum += x[k] * y[k];
    for (I64 k = head; k < n; k += 5) {
      sum += x[k] * y[k] + x[k + 1] * y[k + 1] + x[k + 2] * y[k + 2] + x[k + 3] * y[k + 3] +
             x[k + 4] * y[k + 4];
    }
    return sum;
  }
  for (I64 k = 0; k < n; ++k) sum += x[k * sx] * y[k * sy];
  return sum;
}

void skysol_message(I32 lpu, const std::string& first, const std::string& second = "") {
  if (lpu <= 0) return;
  for (int i = 0; i < 3; ++i) write_line(lpu, "");
  write_line(lpu, " *** ERROR RETURN FROM  Q E L  LIBRARY ROUTINE SKYSOL");
  write_line(lpu, "");
  write_line(lpu, first);
  if (!second.empty()) write_line(lpu, second);
}

}  // namespace

double DOTSTR(std::span<const double> x, std::span<const double> y, I32 sx, I32 sy, I32 n) {
  return dot(x.data(), y.data(), sx, sy, n);
}

void DMATAB(std::span<const double> a, std::span<const double> b, std::span<double> c, I32 m,
            I32 n, I32 l, I32 mode) {
  if (m <= 0 || n <= 0) return;
  // c (m x l) = a (m x n) b (n x l), all by columns.
  const View1<const double, I64> rows(a);
  const Matrix1<const double, I64> bm(b.data(), n, l);
  const Matrix1<double, I64> cm(c.data(), m, l);
  for (I32 i = 1; i <= l; ++i) {
    for (I32 j = 1; j <= m; ++j) {
      const double p = dot(rows.ptr(j), bm.column(i).data(), m, 1, n);
      double& cij = cm(j, i);
      if (mode < 0) {
        cij -= p;
      } else if (mode > 0) {
        cij += p;
      } else {
        cij = p;
      }
    }
  }
}

namespace {

void zero_pivot(I32 lpu, I32 j, I32& npiv, I32& ierr) {
  ierr = -3;
  npiv = j;
  skysol_message(lpu, Line().x(5).a("ZERO PIVOT ELEMENT IN EQUATION").i(j, 6).str());
}

// Reports the failed pivot D = D(j) of an updated column (A(I,I) = BEFORE, its diagonal before
// the update): zero, or below TOL times BEFORE.
[[gnu::noinline]] void failed_pivot(I32 lpu, I32 j, double d, double before, double tol,
                                    I32& npiv, I32& ierr) {
  if (d == 0.0) return zero_pivot(lpu, j, npiv, ierr);
  ierr = -4;
  npiv = j;
  if (lpu > 0) {
    skysol_message(lpu, Line().x(5).a("EQUATION").i(j, 6).a("  FAILED THE STABILITY TEST").str());
    write_line(lpu, Line().x(5).a("EPS =").pe(tol, 12, 4).str());
    write_line(lpu, Line().x(5).a("A(I,I) =").pe(std::fabs(before), 12, 4).str());
    write_line(lpu, Line().x(5).a("D(I,I) =").pe(std::fabs(d), 12, 4).str());
  }
}

// The pivot check of an updated column; false (and the report) when it fails.
[[gnu::always_inline]] inline bool stable_pivot(I32 lpu, I32 j, double d, double before,
                                                double tol, I32& npiv, I32& ierr) {
  if (d != 0.0 && !(std::fabs(d) < tol * std::fabs(before))) return true;
  failed_pivot(lpu, j, d, before, tol, npiv, ierr);
  return false;
}

// Any profile: the column tops of MSKY, read as the solve goes.
struct GeneralSkyline {
  CIVec msky;
  DVec sm;
  I32 neq;
  I32 neq1;

  I32 size() const { return neq; }
  I32 top(I32 j) const { return j - (msky(j) - (j > 1 ? msky(j - 1) : 0)) + 1; }
  double& at(I32 i, I32 j) const { return sm(msky(j) - (j - i)); }

  // Equations 2..NEQ (equation 1 is checked by the caller); false after a failed pivot.
  bool factorise(double tol, I32 lpu, I32& npiv, I32& ierr) const {
    for (I32 j = 2; j <= neq; ++j) {
      const I32 r = top(j);
      const double before = at(j, j);
      if (r < j) {
        for (I32 i = std::max(r, 2); i <= j - 1; ++i) {
          const I32 lo = std::max(top(i), r);
          const I32 hi = std::min(i - 1, neq1);
          if (hi >= lo) at(i, j) -= dot(&at(lo, i), &at(lo, j), 1, 1, hi - lo + 1);
        }
        double sum = 0.0;
        const I32 last = j > neq1 ? std::min(j - 1, neq1) : j - 1;
        for (I32 k = r; k <= last; ++k) {
          const double t = at(k, j);
          const double u = t / at(k, k);
          at(k, j) = u;
          sum += u * t;
        }
        at(j, j) -= sum;
      }
      if (j <= neq1) {
        // A column of height 1 has no update to test: it only needs a nonzero diagonal.
        if (r == j && at(j, j) == 0.0) {
          zero_pivot(lpu, j, npiv, ierr);
          return false;
        }
        if (r < j && !stable_pivot(lpu, j, at(j, j), before, tol, npiv, ierr)) return false;
      }
    }
    return true;
  }
  void forward(const DVec& sv) const {
    for (I32 j = 2; j <= neq; ++j) {
      const I32 r = top(j);
      const I32 hi = std::min(j - 1, j > neq1 ? neq1 : j - 1);
      if (hi >= r) sv(j) -= dot(&at(r, j), sv.ptr(r), 1, 1, hi - r + 1);
    }
    for (I32 j = 1; j <= neq1; ++j) sv(j) /= at(j, j);
  }
  void back(const DVec& sv) const {
    for (I32 j = neq; j >= 2; --j) {
      const I32 r = top(j);
      const I32 hi = j > neq1 ? std::min(j - 1, neq1) : j - 1;
      const double x = sv(j);
      for (I32 k = r; k <= hi; ++k) sv(k) -= at(k, j) * x;
    }
  }
  I32 negative_pivots() const {
    I32 n = 0;
    for (I32 j = 1; j <= neq; ++j) n += at(j, j) < 0.0;
    return n;
  }
};

// f(k) for the constants k = From..To in turn, while f gives true; false when one gave false.
template <I32 From, I32 To, class F>
[[gnu::always_inline]] inline bool each(F&& f) {
  if constexpr (From > To) {
    return true;
  } else {
    if (!f(std::integral_constant<I32, From>{})) return false;
    return each<From + 1, To>(f);
  }
}

// dot(x, y, 1, 1, n) for a constant n: the same products summed in the same order.
template <I32 N>
[[gnu::always_inline]] inline double dot_of(const double* x, const double* y) {
  double sum = 0.0;
  constexpr I32 head = N % 5;
  each<0, head - 1>([&](auto k) {
    sum += x[k] * y[k];
    return true;
  });
  each<0, (N - head) / 5 - 1>([&](auto g) {
    constexpr I32 k = head + 5 * g;
    sum += x[k] * y[k] + x[k + 1] * y[k + 1] + x[k + 2] * y[k + 2] + x[k + 3] * y[k + 3] +
           x[k + 4] * y[k + 4];
    return true;
  });
  return sum;
}

// A full profile of N equations, all factorised (MSKY(j) = j (j + 1) / 2), the common case of one
// body: the loops of GeneralSkyline written out for constant positions, so the solve reads no
// MSKY and counts no loops. The operations and their order are those of GeneralSkyline.
template <I32 N>
struct DenseSkyline {
  DVec sm;

  static constexpr I32 size() { return N; }
  double& at(I32 i, I32 j) const { return sm(static_cast<I64>(j) * (j - 1) / 2 + i); }

  bool factorise(double tol, I32 lpu, I32& npiv, I32& ierr) const {
    return each<2, N>([&](auto j) {
      const double before = at(j, j);
      each<2, j - 1>([&](auto i) {
        at(i, j) -= dot_of<i - 1>(&at(1, i), &at(1, j));
        return true;
      });
      double sum = 0.0;
      each<1, j - 1>([&](auto k) {
        const double t = at(k, j);
        const double u = t / at(k, k);
        at(k, j) = u;
        sum += u * t;
        return true;
      });
      at(j, j) -= sum;
      return stable_pivot(lpu, j, at(j, j), before, tol, npiv, ierr);
    });
  }
  void forward(const DVec& sv) const {
    each<2, N>([&](auto j) {
      sv(j) -= dot_of<j - 1>(&at(1, j), sv.ptr(1));
      return true;
    });
    each<1, N>([&](auto j) {
      sv(j) /= at(j, j);
      return true;
    });
  }
  void back(const DVec& sv) const {
    each<0, N - 2>([&](auto m) {
      constexpr I32 j = N - m;
      const double x = sv(j);
      each<1, j - 1>([&](auto k) {
        sv(k) -= at(k, j) * x;
        return true;
      });
      return true;
    });
  }
  I32 negative_pivots() const {
    I32 n = 0;
    each<1, N>([&](auto j) {
      n += at(j, j) < 0.0;
      return true;
    });
    return n;
  }
};
// The largest full profile solved by DenseSkyline.
constexpr I32 kLargestDense = 6;

// SKYSOL once its arguments and MSKY have been checked: factorisation, substitution and the
// count of negative pivots. `illegal` reports a missing right-hand side.
template <class Skyline, class Illegal>
void skyline_steps(const Skyline& s, const DVec& sm, std::span<double> sv_s, double tol, I32 nrhs,
                   I32 lpu, I32 iflag, I32& npiv, I32& ierr, Illegal&& illegal) {
  const I32 neq = s.size();
  if (iflag <= 3) {
    if (sm(1) == 0.0) return zero_pivot(lpu, 1, npiv, ierr);
    if (!s.factorise(tol, lpu, npiv, ierr)) return;
  }
  if (iflag >= 2 && nrhs < 1) return illegal();
  if (iflag >= 2 && static_cast<I64>(sv_s.size()) < static_cast<I64>(neq) * nrhs) {
    return illegal();
  }
  const bool forward = iflag >= 2 && iflag <= 5;
  const bool back = iflag == 3 || iflag == 4 || iflag == 6;
  for (I32 col = 0; col < nrhs && (forward || back); ++col) {
    const DVec sv = DVec(sv_s).from(static_cast<I64>(col) * neq + 1);
    if (forward) s.forward(sv);
    if (back) s.back(sv);
  }
  if (iflag <= 3) {
    npiv = s.negative_pivots();
  }
}

template <I32 N, class Illegal>
void dense_steps(const DVec& sm, std::span<double> sv, double tol, I32 nrhs, I32 lpu, I32 iflag,
                 I32& npiv, I32& ierr, Illegal&& illegal) {
  skyline_steps(DenseSkyline<N>{sm}, sm, sv, tol, nrhs, lpu, iflag, npiv, ierr, illegal);
}

}  // namespace

void SKYSOL(std::span<double> sm_s, std::span<double> sv_s, std::span<const I32> msky_s,
            double tol, I32 neq, I32 neq1, I32 nrhs, I32 lpu, I32 iflag, I32& npiv, I32& ierr) {
  ierr = 0;
  auto illegal = [&]() {
    ierr = -1;
    skysol_message(lpu, "     ILLEGAL PARAMETER(S) :  NEQ    NEQ1    NRHS   IFLAG",
                   Line().i(neq, 32).i(neq1, 8).i(nrhs, 8).i(iflag, 8).str());
  };
  if (neq < 1 || neq1 < 1 || neq1 > neq || iflag < 1 || iflag > 6 ||
      static_cast<I64>(msky_s.size()) < neq) {
    illegal();
    return;
  }
  const DVec sm(sm_s);
  const GeneralSkyline skyline{CIVec(msky_s), sm, neq, neq1};
  const CIVec& msky = skyline.msky;
  const I64 lsm = sm.size();
  if (msky(1) != 1) {
    ierr = -2;
    skysol_message(lpu, "     INCORRECT ENTRIES IN MSKY :  J   MSKY(J-1)  MSKY(J)",
                   Line().i(1, 35).i(0, 11).i(msky(1), 9).str());
    return;
  }
  // Checks the pointers, and whether every column reaches row 1.
  bool full = true;
  for (I32 j = 2; j <= neq; ++j) {
    const I32 r = skyline.top(j);
    if (r < 1 || r > j || msky(j) > lsm) {
      ierr = -2;
      npiv = j;
      skysol_message(lpu, "     INCORRECT ENTRIES IN MSKY :  J   MSKY(J-1)  MSKY(J)",
                     Line().i(j, 35).i(msky(j - 1), 11).i(msky(j), 9).str());
      return;
    }
    full = full && r == 1;
  }
  if (full && neq1 == neq && neq <= kLargestDense) {
    static_assert(kLargestDense == 6, "one case per size below");
    switch (neq) {
      case 1:
        return dense_steps<1>(sm, sv_s, tol, nrhs, lpu, iflag, npiv, ierr, illegal);
      case 2:
        return dense_steps<2>(sm, sv_s, tol, nrhs, lpu, iflag, npiv, ierr, illegal);
      case 3:
        return dense_steps<3>(sm, sv_s, tol, nrhs, lpu, iflag, npiv, ierr, illegal);
      case 4:
        return dense_steps<4>(sm, sv_s, tol, nrhs, lpu, iflag, npiv, ierr, illegal);
      case 5:
        return dense_steps<5>(sm, sv_s, tol, nrhs, lpu, iflag, npiv, ierr, illegal);
      default:
        return dense_steps<6>(sm, sv_s, tol, nrhs, lpu, iflag, npiv, ierr, illegal);
    }
  }
  skyline_steps(skyline, sm, sv_s, tol, nrhs, lpu, iflag, npiv, ierr, illegal);
}

namespace {

// SKYDET's pivot check; the sum of log10 |diagonal| only when LOGDET is given (a caller that
// drops the determinant saves one log10 per equation).
void skyline_determinant(double& ratio, double* logdet, std::span<const double> sm,
                         std::span<const I32> msky, I32 neq, I32 lpu, I32& ierr) {
  ierr = 0;
  if (logdet != nullptr) *logdet = 0.0;
  if (neq <= 0) return;
  const CDVec diagonal(sm);
  const CIVec at(msky);
  double dmin = std::fabs(diagonal(at(1))), dmax = dmin;
  if (logdet != nullptr) *logdet += std::log10(dmin);
  for (I32 i = 2; i <= neq; ++i) {
    const double a = std::fabs(diagonal(at(i)));
    if (logdet != nullptr) *logdet += std::log10(a);
    dmin = std::min(dmin, a);
    dmax = std::max(dmax, a);
  }
  if (dmax < 1.0e-38) {
    ierr = -1;
    if (lpu > 0) {
      write_line(lpu, "");
      write_line(lpu, "");
      write_line(lpu, "***ERROR IN SUBROUTINE SKYDET" +
                          std::string("DIAGONAL TERMS IN STIFFNESS MATRIX IS UNREASONABLE LOW") +
                          fmt_e(dmax, 12, 5));
    }
    return;
  }
  ratio = dmin / dmax;
}

}  // namespace

void SKYDET(double& ratio, double& logdet, std::span<const double> sm,
            std::span<const I32> msky, I32 neq, I32 lpu, I32& ierr) {
  skyline_determinant(ratio, &logdet, sm, msky, neq, lpu, ierr);
}

namespace {

// MSOLVE; LOGDET null when the caller drops the determinant.
void solve(I32 solver, I32 iflag, std::span<I32> msky_or_mspra, I32& ieq, std::span<double> sm,
           std::span<double> sv, std::span<double> rwork, std::span<double> tol, I32 neq,
           I32 neq1, I32 nrhs, I32& npiv, double& ratio, double* logdet, I32 lpu, I32& ierr) {
  auto error_line = [&]() {
    if (lpu > 0) {
      write_line(lpu, "");
      write_line(lpu, "  *** ERROR IN MSOLVE ***");
    }
  };
  auto value_line = [&](const char* text, I32 v) {
    if (lpu > 0) {
      write_line(lpu, "");
      write_line(lpu, Line().x(2).a(text).i(v, 10).str());
    }
  };
  ieq = 0;
  if (iflag < 1 || iflag > 6) {
    error_line();
    value_line("*** ILLEGAL IFLAG   : ", iflag);
    --ierr;
    return;
  }
  if (solver == 0) return;
  if (solver == 1) {
    I32 status = 0, out = 0;
    SKYSOL(sm, sv, msky_or_mspra, tol.empty() ? 0.0 : tol[0], neq, neq1, nrhs, lpu, iflag, out,
           status);
    if (status != 0) {
      error_line();
      if (status <= -2) {
        ieq = std::abs(out);
        ierr = status;
      } else {
        --ierr;
      }
      return;
    }
    if (iflag <= 3) npiv = out;
    I32 dstat = 0;
    skyline_determinant(ratio, logdet, sm, msky_or_mspra, neq, lpu, dstat);
    if (dstat != 0) {
      error_line();
      --ierr;
    }
    return;
  }
  if (solver == 2) {
    const std::span<I32> mspra = msky_or_mspra;
    const auto starts = layout::record_view(mspra::kLayout, View1(mspra));
    auto seg = [&](layout::word_t<mspra::kLayout> word, I64 len) {
      return mspra::part(mspra, word, len);
    };
    const std::span<I32> mspar = seg(mspra::kMspar, mspar::kLength);
    const auto msp = layout::record_view(mspar::kLayout, View1(mspar));
    const std::span<const I32> mtrees = seg(mspra::kMtrees, msp(mspar::kLmtrees));
    const std::span<const I32> msifa = seg(mspra::kMsifa, msp(mspar::kLmsifa));
    const std::span<I32> iwork =
        seg(mspra::kIwork, starts(mspra::kDiagonals) - starts(mspra::kIwork));
    I32 status = 0;
    if (iflag <= 3) {
      SPRFC1(mspar, mtrees, msifa, sm, tol, iwork, rwork, lpu, status);
      if (status == 0) npiv = msp(mspar::kNegativePivots);
    }
    if (status == 0 && iflag >= 2 && iflag <= 5) {
      SPRFS1(mspar, mtrees, msifa, sm, sv, neq, nrhs, iwork, rwork, lpu, status);
    }
    if (status == 0 && (iflag == 3 || iflag == 4 || iflag == 6)) {
      SPRBS1(mspar, mtrees, msifa, sm, sv, neq, nrhs, iwork, rwork, lpu, status);
    }
    double unused = 0.0;
    if (status == 0) SPRDET(ratio, logdet != nullptr ? *logdet : unused, sm, neq, lpu, status);
    if (status != 0) {
      error_line();
      if (status == -3) {
        ieq = msp(mspar::kFailedEquation);
        ierr = -3;
      } else {
        --ierr;
      }
    }
    return;
  }
  error_line();
  value_line("*** ILLEGAL SOLVER  : ", solver);
  --ierr;
}

}  // namespace

void MSOLVE(I32 solver, I32 iflag, std::span<I32> msky_or_mspra, I32& ieq, std::span<double> sm,
            std::span<double> sv, std::span<double> rwork, std::span<double> tol, I32 neq,
            I32 neq1, I32 nrhs, I32& npiv, double& ratio, double& logdet, I32 lpu, I32& ierr) {
  solve(solver, iflag, msky_or_mspra, ieq, sm, sv, rwork, tol, neq, neq1, nrhs, npiv, ratio,
        &logdet, lpu, ierr);
}

void MSOLVE(I32 solver, I32 iflag, std::span<I32> msky_or_mspra, I32& ieq, std::span<double> sm,
            std::span<double> sv, std::span<double> rwork, std::span<double> tol, I32 neq,
            I32 neq1, I32 nrhs, I32& npiv, I32 lpu, I32& ierr) {
  double ratio = 0.0;
  solve(solver, iflag, msky_or_mspra, ieq, sm, sv, rwork, tol, neq, neq1, nrhs, npiv, ratio,
        nullptr, lpu, ierr);
}

}  // namespace orva
