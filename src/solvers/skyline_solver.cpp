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
  const CIVec msky(msky_s);
  const DVec sm(sm_s);
  const I64 lsm = sm.size();
  // Top row of column j; checks the pointers as it goes.
  auto top_of = [&](I32 j) { return j - (msky(j) - (j > 1 ? msky(j - 1) : 0)) + 1; };
  if (msky(1) != 1) {
    ierr = -2;
    skysol_message(lpu, "     INCORRECT ENTRIES IN MSKY :  J   MSKY(J-1)  MSKY(J)",
                   Line().i(1, 35).i(0, 11).i(msky(1), 9).str());
    return;
  }
  for (I32 j = 2; j <= neq; ++j) {
    const I32 r = top_of(j);
    if (r < 1 || r > j || msky(j) > lsm) {
      ierr = -2;
      npiv = j;
      skysol_message(lpu, "     INCORRECT ENTRIES IN MSKY :  J   MSKY(J-1)  MSKY(J)",
                     Line().i(j, 35).i(msky(j - 1), 11).i(msky(j), 9).str());
      return;
    }
  }
  auto at = [&](I32 i, I32 j) -> double& { return sm(msky(j) - (j - i)); };

  if (iflag <= 3) {
    if (sm(1) == 0.0) {
      ierr = -3;
      npiv = 1;
      skysol_message(lpu, Line().x(5).a("ZERO PIVOT ELEMENT IN EQUATION").i(1, 6).str());
      return;
    }
    for (I32 j = 2; j <= neq; ++j) {
      const I32 r = top_of(j);
      const double before = at(j, j);
      if (r < j) {
        for (I32 i = std::max(r, 2); i <= j - 1; ++i) {
          const I32 lo = std::max(top_of(i), r);
          const I32 hi = std::min(i - 1, neq1);
          if (hi >= lo) at(i, j) -= dot(&at(lo, i), &at(lo, j), 1, 1, hi - lo + 1);
        }
        double sum = 0.0;
        const I32 last = j > neq1 ? std::min(j - 1, neq1) : j - 1;
        for (I32 k = r; k <= last; ++k) {
          const double t = at(k, j);
          const double u = t / sm(msky(k));
          at(k, j) = u;
          sum += u * t;
        }
        at(j, j) -= sum;
      }
      if (j <= neq1) {
        const double d = at(j, j);
        if (d == 0.0) {
          ierr = -3;
          npiv = j;
          skysol_message(lpu, Line().x(5).a("ZERO PIVOT ELEMENT IN EQUATION").i(j, 6).str());
          return;
        }
        // A column of height 1 has no update to test: it only needs a nonzero diagonal.
        if (r < j && std::fabs(d) < tol * std::fabs(before)) {
          ierr = -4;
          npiv = j;
          if (lpu > 0) {
            skysol_message(
                lpu, Line().x(5).a("EQUATION").i(j, 6).a("  FAILED THE STABILITY TEST").str());
            write_line(lpu, Line().x(5).a("EPS =").pe(tol, 12, 4).str());
            write_line(lpu, Line().x(5).a("A(I,I) =").pe(std::fabs(before), 12, 4).str());
            write_line(lpu, Line().x(5).a("D(I,I) =").pe(std::fabs(d), 12, 4).str());
          }
          return;
        }
      }
    }
  }
  if (iflag >= 2 && nrhs < 1) {
    illegal();
    return;
  }
  if (iflag >= 2 && static_cast<I64>(sv_s.size()) < static_cast<I64>(neq) * nrhs) {
    illegal();
    return;
  }
  const bool forward = iflag >= 2 && iflag <= 5;
  const bool back = iflag == 3 || iflag == 4 || iflag == 6;
  for (I32 col = 0; col < nrhs && (forward || back); ++col) {
    const DVec sv = DVec(sv_s).from(static_cast<I64>(col) * neq + 1);
    if (forward) {
      for (I32 j = 2; j <= neq; ++j) {
        const I32 r = top_of(j);
        const I32 hi = std::min(j - 1, j > neq1 ? neq1 : j - 1);
        if (hi >= r) sv(j) -= dot(&at(r, j), sv.ptr(r), 1, 1, hi - r + 1);
      }
      for (I32 j = 1; j <= neq1; ++j) sv(j) /= sm(msky(j));
    }
    if (back) {
      for (I32 j = neq; j >= 2; --j) {
        const I32 r = top_of(j);
        const I32 hi = j > neq1 ? std::min(j - 1, neq1) : j - 1;
        const double x = sv(j);
        for (I32 k = r; k <= hi; ++k) sv(k) -= at(k, j) * x;
      }
    }
  }
  if (iflag <= 3) {
    npiv = 0;
    for (I32 j = 1; j <= neq; ++j) npiv += sm(msky(j)) < 0.0;
  }
}

namespace {

// SKYDET's pivot check; the sum of log10 |diagonal| only when LOGDET is given (a caller that
// drops the determinant saves one log10 per equation).
void skyline_determinant(double& ratio, double* logdet, std::span<const double> sm,
                         std::span<const I32> msky, I32 neq, I32 lpu, I32& ierr) {
  ierr = 0;
  if (logdet != nullptr) *logdet = 0.0;
  if (neq <= 0) return;
  double dmin = 0, dmax = 0;
  const CDVec diagonal(sm);
  const CIVec at(msky);
  for (I32 i = 1; i <= neq; ++i) {
    const double a = std::fabs(diagonal(at(i)));
    if (logdet != nullptr) *logdet += std::log10(a);
    dmin = i == 1 ? a : std::min(dmin, a);
    dmax = i == 1 ? a : std::max(dmax, a);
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
    const View1 starts(mspra);
    auto seg = [&](I32 word, I64 len) { return mspra::part(mspra, word, len); };
    const std::span<I32> mspar = seg(mspra::kMspar, mspar::kLength);
    const View1 msp(mspar);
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
