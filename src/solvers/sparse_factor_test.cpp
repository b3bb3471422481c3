#include "solvers/sparse_factor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <span>
#include <string>

#include "base/allocation_probe_new.h"
#include "base/format.h"
#include "base/test_support.h"
#include "solvers/equation_assembly.h"
#include "solvers/skyline_solver.h"
#include "solvers/sparse_assembly.h"
#include "solvers/sparse_control.h"
#include "solvers/test_models.h"

namespace orva::sparse_factor_test {
namespace {

using SpraddTest = test_support::FolderConsoleTest;
using SprdetTest = test_support::FolderConsoleTest;
using Sprfc1Test = test_support::FolderConsoleTest;
using Sprfs1Test = test_support::FolderConsoleTest;
using SparseRoomTest = test_support::FolderConsoleTest;
using test_models::FeModel;
using test_models::SparseSymbolic;
using I32 = std::int32_t;
using V = std::vector<I32>;
using D = std::vector<double>;

// A model assembled for the sparse solver through its own steps.
struct Assembled {
  FeModel m;
  SparseSymbolic s;
  D sm, b;
  V iwork;
  I32 ierr = 0;
  Assembled(FeModel model, I32 cache_kb, const std::function<D(I32, I32)>& em_of) : m(std::move(model)) {
    if (!s.run(m, true, cache_kb)) {
      ierr = -100;
      return;
    }
    const I32 neq = s.w(mspar::kNeq);
    sm.assign(neq + s.w(mspar::kLfactor), 0.0);
    b.assign(neq, 0.0);
    iwork.assign(std::max({s.w(mspar::kWorkAssembly), s.w(mspar::kMaxPivots),
                           s.w(mspar::kMaxFront) + 1}),
                 0);
    for (I32 e = 1; e <= m.nel(); ++e) {
      const I32 nedof = [&] {
        I32 n = 0;
        for (I32 p = m.mpelnd[e - 1]; p < m.mpelnd[e]; ++p) {
          n += m.mpndof[m.melnod[p - 1]] - m.mpndof[m.melnod[p - 1] - 1];
        }
        return n;
      }();
      const D em = em_of(e, nedof);
      SPRADD(em, m.tceq, m.mpar, s.mspar, m.mpndof, s.meqdof, m.mpelnd, m.melnod, m.mpmceq,
             m.mceqdf, s.msica, s.mtrees, s.msifa, s.maps, sm, b, iwork, e, nedof, 0, 1, ierr);
    }
  }
};

D spd_element(I32 e, I32 n) {
  D em(n * n, 0.0);
  for (I32 i = 0; i < n; ++i) {
    for (I32 j = 0; j < n; ++j) em[j * n + i] = (i == j ? n + 1.0 : -1.0 / (1 + e % 3 + i + j));
  }
  return em;
}

TEST_F(Sprfc1Test, CacheBlockingGivesTheSameFactor) {
  Assembled plain(test_models::grid3d(5, 5, 4, 3), 0, spd_element);
  Assembled blocked(test_models::grid3d(5, 5, 4, 3), 1, spd_element);
  ASSERT_EQ(plain.ierr, 0);
  ASSERT_EQ(blocked.ierr, 0);
  ASSERT_GT(blocked.s.w(mspar::kNblocks), blocked.s.w(mspar::kNsuper));
  for (Assembled* a : {&plain, &blocked}) {
    D tol = {0, 0, 0}, rwork(a->s.w(mspar::kLrwork));
    I32 ierr = 0;
    SPRFC1(a->s.mspar, a->s.mtrees, a->s.msifa, a->sm, tol, a->iwork, rwork, 0, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(a->s.w(mspar::kStatus), 6);
    EXPECT_EQ(a->s.w(mspar::kNegativePivots), 0);
    EXPECT_GT(tol[1], 0.0);
    EXPECT_GT(tol[2], 0.0);
  }
  ASSERT_EQ(plain.sm.size(), blocked.sm.size());
  for (std::size_t i = 0; i < plain.sm.size(); ++i) {
    EXPECT_NEAR(plain.sm[i], blocked.sm[i], 1e-12 * (1 + std::fabs(plain.sm[i])));
  }
}

TEST_F(Sprfc1Test, FactorisesAndSolvesWithoutAllocating) {
  Assembled a(test_models::grid3d(6, 5, 5, 3), 0, spd_element);
  ASSERT_EQ(a.ierr, 0);
  D tol = {0, 0, 0}, rwork(a.s.w(mspar::kLrwork));
  I32 ierr = 0;
  EXPECT_EQ(allocation_probe::count([&] {
              SPRFC1(a.s.mspar, a.s.mtrees, a.s.msifa, a.sm, tol, a.iwork, rwork, 0, ierr);
              SPRFS1(a.s.mspar, a.s.mtrees, a.s.msifa, a.sm, a.b, a.s.w(mspar::kNeq), 1,
                     a.iwork, rwork, 0, ierr);
              SPRBS1(a.s.mspar, a.s.mtrees, a.s.msifa, a.sm, a.b, a.s.w(mspar::kNeq), 1,
                     a.iwork, rwork, 0, ierr);
            }),
            0);
  EXPECT_EQ(ierr, 0);
}

// Two one-DOF nodes in one element [[1, 1], [1, 1 + 1e-13]]: the second pivot falls to 1e-13.
FeModel pair() {
  FeModel m;
  m.add_node(1);
  m.add_node(1);
  m.add_element({1, 2});
  m.finish();
  return m;
}

TEST_F(Sprfc1Test, PivotThreshold) {
  auto em = [](I32, I32) { return D{1, 1, 1, 1 + 1e-13}; };
  for (double t1 : {0.0, 1e-12}) {
    Assembled a(pair(), 0, em);
    D tol = {t1, 0, 0}, rwork(a.s.w(mspar::kLrwork));
    I32 ierr = 0;
    clear_output();
    SPRFC1(a.s.mspar, a.s.mtrees, a.s.msifa, a.sm, tol, a.iwork, rwork, kConsoleOutput, ierr);
    if (t1 == 0.0) {
      EXPECT_EQ(ierr, 0);
      continue;
    }
    EXPECT_EQ(ierr, -3);
    EXPECT_EQ(a.s.w(mspar::kFailedEquation), 2);
    EXPECT_EQ(a.s.w(mspar::kStatus), 6);
    EXPECT_TRUE(
        shown(" *** ERROR RETURN FROM  Q E L / ZOZ  LIBRARY ROUTINE : SPRFC1\n"
              "     WITH ERROR FLAG :   -3\n\n"
              "     ABSOLUTE PIVOT VALUE REDUCED TO SIZE LESS THAN OR EQUAL TO THE "
              "THRESHOLD VALUE GIVEN BY TOL(1)\n\n"
              "     OCCURED IN EQUATION:           2\n"))
        << output();
  }
}

// The element [[1, a], [a, 1]]: the second pivot is 1 - a^2 exactly against an assembled diagonal
// of 1. A pivot fails when |diagonal| TOL(1) reaches |pivot|: one exactly at the threshold fails,
// the next threshold down lets it stand, and with TOL(1) = 0 only a zero pivot fails.
TEST_F(Sprfc1Test, APivotExactlyAtTheThresholdFails) {
  struct Case {
    double a, t1;
    I32 ierr, negatives;
  };
  const double below_075 = std::nextafter(0.75, 0.0), below_05625 = std::nextafter(0.5625, 0.0);
  for (const Case& c : {Case{0.5, 0.75, -3, 0}, Case{0.5, below_075, 0, 0},
                        Case{1.25, 0.5625, -3, 0}, Case{1.25, below_05625, 0, 1},
                        Case{1.0, 0.0, -3, 0}}) {
    Assembled a(pair(), 0, [&](I32, I32) { return D{1, c.a, c.a, 1}; });
    ASSERT_EQ(a.ierr, 0);
    D tol = {c.t1, 0, 0}, rwork(a.s.w(mspar::kLrwork));
    I32 ierr = 0;
    SPRFC1(a.s.mspar, a.s.mtrees, a.s.msifa, a.sm, tol, a.iwork, rwork, 0, ierr);
    EXPECT_EQ(ierr, c.ierr) << c.a << " " << c.t1;
    if (c.ierr < 0) {
      EXPECT_EQ(a.s.w(mspar::kFailedEquation), 2) << c.a << " " << c.t1;
    } else {
      EXPECT_EQ(a.s.w(mspar::kNegativePivots), c.negatives) << c.a << " " << c.t1;
    }
  }
}

TEST_F(Sprfc1Test, ThroughTheSolveDriver) {
  FeModel m = pair();
  V meqdof(2), work(1000);
  I32 length = 1000, ierr = 0;
  MPRASS(2, work, length, m.mnodex, m.mpndof, m.mpelnd, m.melnod, m.msc, m.mpmceq, m.mceqdf,
         m.mpar, meqdof, 0, ierr);
  ASSERT_EQ(ierr, 0);
  D sm(m.mpar[11], 0.0), sv(2, 0.0);
  const D em = {1, 1, 1, 1 + 1e-13};
  MADDEM(2, em, m.tceq, m.mpar, m.mpndof, meqdof, m.mpelnd, m.melnod, m.mpmceq, m.mceqdf, work, 1,
         2, 0, 0, sm, sv, ierr);
  ASSERT_EQ(ierr, 0);
  D rwork(10), tol = {1e-12, 0, 0};
  I32 ieq = 0, npiv = 0;
  double ratio = 0, logdet = 0;
  clear_output();
  MSOLVE(2, 1, work, ieq, sm, sv, rwork, tol, 2, 2, 1, npiv, ratio, logdet, kConsoleOutput, ierr);
  EXPECT_EQ(ierr, -3);
  EXPECT_EQ(ieq, 2);
  EXPECT_TRUE(shown("  *** ERROR IN MSOLVE ***"));
  // The failed factor is not substituted with.
  I32 ierr2 = 0;
  MSOLVE(2, 4, work, ieq, sm, sv, rwork, tol, 2, 2, 1, npiv, ratio, logdet, 0, ierr2);
  EXPECT_EQ(ierr2, 0);  // status 6 is not an error mark; a caller checks MSOLVE's ierr
}

TEST_F(Sprfs1Test, RefusesAShortLeadingDimensionAndRunsAfterNoFailure) {
  Assembled a(test_models::grid2d(4, 4), 0, spd_element);
  ASSERT_EQ(a.ierr, 0);
  D tol = {0, 0, 0}, rwork(a.s.w(mspar::kLrwork));
  I32 ierr = 0;
  SPRFC1(a.s.mspar, a.s.mtrees, a.s.msifa, a.sm, tol, a.iwork, rwork, 0, ierr);
  ASSERT_EQ(ierr, 0);
  const I32 neq = a.s.w(mspar::kNeq);
  {
    clear_output();
    SPRFS1(a.s.mspar, a.s.mtrees, a.s.msifa, a.sm, a.b, neq - 1, 1, a.iwork, rwork, kConsoleOutput,
           ierr);
    EXPECT_EQ(ierr, -2);
    EXPECT_EQ(a.s.w(mspar::kStatus), -2);
    EXPECT_TRUE(shown("\n *** ERROR from SPRFS1\n\nLDB < NEQ       15      16\n\n")) << output();
    EXPECT_TRUE(shown("     MTREES/MSIFA/SM/B, AND/OR IWORK/RWORK: NOT GREAT ENOUGH"));
  }
  {
    clear_output();
    SPRBS1(a.s.mspar, a.s.mtrees, a.s.msifa, a.sm, a.b, neq, 1, a.iwork, rwork, kConsoleOutput,
           ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(a.s.w(mspar::kStatus), -7);
    EXPECT_TRUE(shown("ROUTINE : SPRBS1\n"));
    SPRFC1(a.s.mspar, a.s.mtrees, a.s.msifa, a.sm, tol, a.iwork, rwork, kConsoleOutput, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(a.s.w(mspar::kStatus), -6);
  }
  {
    // Several columns with a leading dimension above NEQ.
    a.s.mspar[0] = 6;
    const I32 ldb = neq + 3;
    D b(2 * ldb, 0.0);
    for (I32 i = 0; i < neq; ++i) {
      b[i] = 1.0 + i;
      b[ldb + i] = 2.0 * (1.0 + i);
    }
    SPRFS1(a.s.mspar, a.s.mtrees, a.s.msifa, a.sm, b, ldb, 2, a.iwork, rwork, 0, ierr);
    SPRBS1(a.s.mspar, a.s.mtrees, a.s.msifa, a.sm, b, ldb, 2, a.iwork, rwork, 0, ierr);
    EXPECT_EQ(ierr, 0);
    for (I32 i = 0; i < neq; ++i) EXPECT_NEAR(b[ldb + i], 2.0 * b[i], 1e-12);
    EXPECT_EQ(b[neq], 0.0);
  }
}

TEST_F(SparseRoomTest, EachShortArrayIsNamedWithTheLengthsGivenAndNeeded) {
  Assembled a(test_models::grid2d(4, 4), 0, spd_element);
  ASSERT_EQ(a.ierr, 0);
  const I32 ns = a.s.w(mspar::kNsuper), neq = a.s.w(mspar::kNeq);
  const I32 need_mtrees = 4 * ns + 4;
  const I32 need_msifa = a.s.w(mspar::kLfront) + 2 * ns + 2 + a.s.w(mspar::kNblocks);
  const std::span<const I32> mtrees = std::span<const I32>(a.s.mtrees).first(need_mtrees - 1);
  const std::span<const I32> msifa = std::span<const I32>(a.s.msifa).first(need_msifa - 2);
  const auto line = [](const char* text, I32 given, I32 needed) {
    return "\n" + std::string(text) + fmt_i(given, 8) + fmt_i(needed, 8) + "\n\n";
  };
  D tol = {0, 0, 0}, rwork(a.s.w(mspar::kLrwork));
  I32 ierr = 0;
  {
    clear_output();
    a.s.mspar[0] = 66;
    SPRFC1(a.s.mspar, mtrees, msifa, a.sm, tol, a.iwork, rwork, kConsoleOutput, ierr);
    EXPECT_EQ(ierr, -2);
    EXPECT_EQ(a.s.w(mspar::kStatus), -2);
    EXPECT_TRUE(shown("\n *** ERROR from SPRFC1\n" +
                      line("MTREES too small", need_mtrees - 1, need_mtrees) +
                      line("MSIFA too small", need_msifa - 2, need_msifa)))
        << output();
  }
  {
    // An array the step sizes itself gives the refusal without a line of its own.
    clear_output();
    a.s.mspar[0] = 66;
    D short_rwork(rwork.size() - 1);
    SPRFC1(a.s.mspar, a.s.mtrees, a.s.msifa, a.sm, tol, a.iwork, short_rwork, kConsoleOutput, ierr);
    EXPECT_EQ(ierr, -2);
    EXPECT_EQ(a.s.w(mspar::kStatus), -2);
    EXPECT_TRUE(shown("\n *** ERROR from SPRFC1\n"));
    EXPECT_FALSE(shown("too small")) << output();
  }
  {
    clear_output();
    a.s.mspar[0] = 6;
    SPRBS1(a.s.mspar, mtrees, a.s.msifa, a.sm, a.b, neq, 1, a.iwork, rwork, kConsoleOutput, ierr);
    EXPECT_EQ(ierr, -2);
    EXPECT_TRUE(shown("\n *** ERROR FROM SPRBS1\n" +
                      line("MTREES TOO SHORT", need_mtrees - 1, need_mtrees)))
        << output();
  }
}

TEST_F(SprdetTest, RatioAndLowDiagonal) {
  double ratio = -1, logdet = 0;
  I32 ierr = 0;
  SPRDET(ratio, logdet, D{2, -8, 4}, 3, kConsoleOutput, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_DOUBLE_EQ(ratio, 0.25);
  EXPECT_DOUBLE_EQ(logdet, std::log10(64.0));
  clear_output();
  ratio = -1;
  SPRDET(ratio, logdet, D{1e-40, -3e-40}, 2, kConsoleOutput, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(ratio, -1);
  EXPECT_EQ(output_lines(), (std::vector<std::string>{
                                "", "",
                                "***ERROR IN SUBROUTINE SPRDETDIAGONAL TERMS IN STIFFNESS MATRIX "
                                "IS UNREASONABLE LOW 0.30000E-39"}));
}

TEST_F(SpraddTest, RefusalsAndElementsWithoutFreeDofs) {
  FeModel m = test_models::chain(4);
  m.msc[3] = 0;
  m.add_constraint(4, 0.5, {});
  m.add_node(1, 0);
  m.add_element({4, 5});
  m.finish();
  Assembled a(m, 0, spd_element);
  ASSERT_EQ(a.ierr, 0);
  const D before = a.sm;
  D em(4, 1.0);
  I32 ierr = 0;
  // The element of fixed and prescribed DOFs adds nothing to the matrix.
  SPRADD(em, a.m.tceq, a.m.mpar, a.s.mspar, a.m.mpndof, a.s.meqdof, a.m.mpelnd, a.m.melnod,
         a.m.mpmceq, a.m.mceqdf, a.s.msica, a.s.mtrees, a.s.msifa, a.s.maps, a.sm, a.b, a.iwork, 4,
         2, 0, 0, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(a.sm, before);
  struct Case {
    I32 iel, nedof, nsv, ierr;
    const char* text;
    std::size_t em_words = 4;
  };
  for (const Case& c : {Case{1, 2, 2, -2, "     INCORRECT VALUE OF ARGUMENT NSV (=     2)\n"
                                           "     FOR ELEMENT            1\n"},
                        Case{9, 2, 0, -1, "CHECK QEL CONTROL STRUCTURES"},
                        Case{2, 1, 0, -3, "CHECK QEL CONTROL STRUCTURES"},
                        // An element matrix shorter than NEDOF x NEDOF is not read past its end.
                        Case{2, 2, 1, -3, "CHECK QEL CONTROL STRUCTURES", 3}}) {
    clear_output();
    const D em_c(c.em_words, 1.0);
    SPRADD(em_c, a.m.tceq, a.m.mpar, a.s.mspar, a.m.mpndof, a.s.meqdof, a.m.mpelnd, a.m.melnod,
           a.m.mpmceq, a.m.mceqdf, a.s.msica, a.s.mtrees, a.s.msifa, a.s.maps, a.sm, a.b, a.iwork,
           c.iel, c.nedof, kConsoleOutput, c.nsv, ierr);
    EXPECT_EQ(ierr, c.ierr) << c.iel;
    EXPECT_TRUE(shown(c.text)) << output();
    EXPECT_TRUE(shown("LIBRARY ROUTINE : SPRADM\n"));
  }
}

}  // namespace
}  // namespace orva::sparse_factor_test
