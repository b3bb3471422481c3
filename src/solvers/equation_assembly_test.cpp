#include "solvers/equation_assembly.h"

#include <gtest/gtest.h>

#include "base/test_support.h"
#include "solvers/skyline_solver.h"
#include "solvers/test_models.h"

namespace orva::equation_assembly_test {
namespace {

using MaddemTest = test_support::FolderConsoleTest;
using MprassTest = test_support::FolderConsoleTest;
using PrassTest = test_support::FolderConsoleTest;
using test_models::FeModel;
using I32 = std::int32_t;
using V = std::vector<I32>;
using D = std::vector<double>;

struct Prepared {
  V meqdof, work;
  I32 length = 0, ierr = 0;
};

Prepared prepare(FeModel& m, I32 solver, I32 words = 100000, I32 lpu = 0) {
  Prepared p;
  p.meqdof.assign(m.ndof(), 0);
  p.work.assign(words, 0);
  p.length = words;
  MPRASS(solver, p.work, p.length, m.mnodex, m.mpndof, m.mpelnd, m.melnod, m.msc, m.mpmceq,
         m.mceqdf, m.mpar, p.meqdof, lpu, p.ierr);
  return p;
}

TEST_F(PrassTest, NumbersStatusOneThenStatusTwo) {
  FeModel m;
  for (int i = 0; i < 3; ++i) m.add_node(2);
  m.msc = {1, 1, 0, 1, 2, 2};
  m.add_element({1, 2, 3});
  m.finish();
  Prepared p = prepare(m, 1);
  ASSERT_EQ(p.ierr, 0);
  EXPECT_EQ(p.meqdof, (V{1, 2, 0, 3, 4, 5}));
  EXPECT_EQ(m.mpar[3], 3);
  EXPECT_EQ(m.mpar[4], 2);
  EXPECT_EQ(m.mpar[5], 1);
  EXPECT_EQ(m.mpar[7], 1);
  EXPECT_EQ(m.mpar[10], 5);
  EXPECT_EQ(m.mpar[19], 6);
  EXPECT_EQ(p.length, 5);
  // One full element: column j has height j.
  EXPECT_EQ(V(p.work.begin(), p.work.begin() + 5), (V{1, 3, 6, 10, 15}));
  EXPECT_EQ(m.mpar[11], 15);
  EXPECT_EQ(m.mpar[12], 3);
  EXPECT_EQ(m.mpar[13], 2);  // equation 3 is the node-2 DOF
}

TEST_F(PrassTest, SkylineAndElementMatrixPlaces) {
  FeModel m = test_models::chain(3);
  Prepared p = prepare(m, 1);
  ASSERT_EQ(p.ierr, 0);
  EXPECT_EQ(V(p.work.begin(), p.work.begin() + 3), (V{1, 3, 5}));
  EXPECT_EQ(m.mpar[11], 5);
  D sm(5, 0.0), sv(3, 0.0);
  const D em = {1.5, 2.5, 2.5, 3.5};
  I32 ierr = 0;
  MADDEM(1, em, m.tceq, m.mpar, m.mpndof, p.meqdof, m.mpelnd, m.melnod, m.mpmceq, m.mceqdf,
         p.work, 1, 2, 0, 0, sm, sv, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(sm, (D{1.5, 2.5, 3.5, 0, 0}));
}

TEST_F(PrassTest, PrescribedDofLoadsTheFreeEquations) {
  FeModel m = test_models::chain(3);
  m.msc[1] = 0;
  m.add_constraint(2, 0.1, {});
  m.finish();
  Prepared p = prepare(m, 1);
  ASSERT_EQ(p.ierr, 0);
  EXPECT_EQ(p.meqdof, (V{1, -1, 2}));
  EXPECT_EQ(m.mpar[8], 1);
  const D em = {4, -3, -3, 5};
  for (I32 nsv : {0, 1}) {
    D sm(m.mpar[11], 0.0), sv(2, 0.0);
    I32 ierr = 0;
    MADDEM(1, em, m.tceq, m.mpar, m.mpndof, p.meqdof, m.mpelnd, m.melnod, m.mpmceq, m.mceqdf,
           p.work, 1, 2, 0, nsv, sm, sv, ierr);
    MADDEM(1, em, m.tceq, m.mpar, m.mpndof, p.meqdof, m.mpelnd, m.melnod, m.mpmceq, m.mceqdf,
           p.work, 2, 2, 0, nsv, sm, sv, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(sm[0], 4.0);
    EXPECT_EQ(sm[m.mpar[11] - 1], 5.0);
    if (nsv == 0) {
      EXPECT_EQ(sv, (D{0, 0}));
    } else {
      EXPECT_NEAR(sv[0], 0.3, 1e-15);
      EXPECT_NEAR(sv[1], 0.3, 1e-15);
    }
  }
}

TEST_F(PrassTest, MasterLimitsOfBothNumberings) {
  auto model = [](I32 nmasters) {
    FeModel m;
    m.add_node(1, 0);
    m.add_node(nmasters);
    m.add_element({1, 2});
    std::vector<std::pair<I32, double>> masters;
    for (I32 i = 0; i < nmasters; ++i) masters.push_back({2 + i, 1.0});
    m.add_constraint(1, 0.0, masters);
    m.finish();
    return m;
  };
  struct Case {
    I32 solver, masters, ierr;
  };
  for (const Case& c : {Case{1, 299, 0}, Case{1, 300, -1}, Case{-1, 300, 0}, Case{-1, 301, -1},
                        Case{2, 300, 0}, Case{2, 301, -1}}) {
    FeModel m = model(c.masters);
    clear_output();
    Prepared p = prepare(m, c.solver, 200000, kConsoleOutput);
    EXPECT_EQ(p.ierr, c.ierr) << c.solver << " " << c.masters;
    if (c.ierr < 0 && c.solver == 1) {
      EXPECT_TRUE(
          shown("     D o f  no.       1 is coupled to too many (= 300 master  d o f s\n\n"
                "     Detected by subroutine PRASS, directly or indirectly\n"))
          << output();
    }
    if (c.ierr < 0 && c.solver == -1) {
      EXPECT_TRUE(
          shown("     D o f  no.  1 of node     101 is coupled to too many master  d o f s\n"));
    }
  }
}

TEST_F(MprassTest, FailuresAndTheirLines) {
  {
    FeModel m = test_models::chain(5, 2);
    clear_output();
    Prepared p = prepare(m, 1, 9, kConsoleOutput);
    EXPECT_EQ(p.ierr, -1);
    EXPECT_EQ(output_lines(),
              (std::vector<std::string>{"", "  *** ERROR IN MPRASS ***", "",
                                        "  *** Scratch space exceeded  ****",
                                        "      Solver                    :          1",
                                        "      Available space           :          9"}));
  }
  {
    FeModel m = test_models::chain(5);
    clear_output();
    Prepared p = prepare(m, 3, 100, kConsoleOutput);
    EXPECT_EQ(p.ierr, -1);
    EXPECT_EQ(output_lines(), (std::vector<std::string>{"", "  *** ERROR IN MPRASS ***", "",
                                                        "  *** ILLEGAL SOLVER  :          3"}));
  }
  {
    FeModel m;
    m.add_node(600);
    m.add_node(401);
    m.add_element({1, 2});
    m.finish();
    clear_output();
    Prepared p = prepare(m, 2, 100000, kConsoleOutput);
    EXPECT_EQ(p.ierr, -1);
    EXPECT_TRUE(
        shown("      Required scratch space    :       1001\n"
              "      Available space           :       1000\n"));
  }
  {
    FeModel m = test_models::grid2d(6, 6, 2);
    Prepared full = prepare(m, 2);
    ASSERT_EQ(full.ierr, 0);
    // One word short of what the sparse solver's arrays need.
    FeModel again = test_models::grid2d(6, 6, 2);
    clear_output();
    Prepared p = prepare(again, 2, full.length - 1, kConsoleOutput);
    EXPECT_EQ(p.ierr, -1);
    EXPECT_TRUE(shown("  *** Scratch space exceeded  ****"));
  }
}

TEST_F(MaddemTest, RefusesWhatItCannotAssemble) {
  FeModel m = test_models::chain(3);
  m.msc[1] = 0;
  m.add_constraint(2, 0.1, {});
  m.msc[2] = 0;
  m.add_constraint(3, 0.2, {});
  m.msc[0] = 0;
  m.add_constraint(1, 0.3, {});
  m.finish();
  Prepared p = prepare(m, 1);
  ASSERT_EQ(p.ierr, 0);
  ASSERT_EQ(m.mpar[8], 3);
  D sm(1, 0.0), sv(3, 0.0), em(4, 1.0);
  {
    clear_output();
    I32 ierr = 0;
    MADDEM(1, em, m.tceq, m.mpar, m.mpndof, p.meqdof, m.mpelnd, m.melnod, m.mpmceq, m.mceqdf,
           p.work, 1, 2, kConsoleOutput, 2, sm, sv, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(
        shown("     Incorrect value of argument NSV (=       2)\n"
              "     when calling  ADDEM  for element        1\n"
              "\n  *** ERROR IN MADDEM ***\n"))
        << output();
  }
  {
    clear_output();
    I32 ierr = 0;
    MADDEM(1, em, m.tceq, m.mpar, m.mpndof, p.meqdof, m.mpelnd, m.melnod, m.mpmceq, m.mceqdf,
           p.work, 1, 1001, kConsoleOutput, 0, sm, sv, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(output_lines(), (std::vector<std::string>{
                                  "", "  *** ERROR IN MADDEM ***", "",
                                  "  *** ILLEGAL NEDOF =      1001 >       1000 = MXNEDO ***"}));
  }
  {
    clear_output();
    I32 ierr = 0;
    MADDEM(1, em, m.tceq, m.mpar, m.mpndof, p.meqdof, m.mpelnd, m.melnod, m.mpmceq, m.mceqdf,
           p.work, 7, 2, kConsoleOutput, 0, sm, sv, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(
        shown("     Inconsistent control information encountered\n"
              "     during assembly of element no.       7\n\n"
              "     Detected by subroutine ADDEM\n"));
  }
}

TEST_F(MprassTest, RenumberedSkylineSolvesTheSameSystem) {
  // A chain numbered out of order: the renumbered profile is shorter, the answer the same.
  FeModel m;
  const I32 n = 12;
  for (I32 i = 0; i < n; ++i) m.add_node(2);
  V along(n);
  for (I32 i = 0; i < n; ++i) along[i] = (i * 5) % n + 1;
  for (I32 i = 0; i + 1 < n; ++i) m.add_element({along[i], along[i + 1]});
  m.finish();
  D x[2];
  I32 lsm[2];
  for (I32 solver : {1, -1}) {
    FeModel mm = m;
    clear_output();
    Prepared p = prepare(mm, solver, 100000, kConsoleOutput);
    ASSERT_EQ(p.ierr, 0);
    if (solver == -1) {
      EXPECT_TRUE(shown(" **** Node Renumbering: SWSNUM routine ....\n"));
      EXPECT_TRUE(shown("   > New PROFILE Length is"));
    }
    const I32 neq = mm.mpar[10];
    lsm[solver == 1 ? 0 : 1] = mm.mpar[11];
    D sm(mm.mpar[11], 0.0), sv(neq, 0.0);
    I32 ierr = 0;
    for (I32 e = 1; e < n; ++e) {
      const D em = {3, 0.5, -1, 0.2, 0.5, 4, 0.1, -1, -1, 0.1, 3, 0.5, 0.2, -1, 0.5, 4};
      MADDEM(1, em, mm.tceq, mm.mpar, mm.mpndof, p.meqdof, mm.mpelnd, mm.melnod, mm.mpmceq,
             mm.mceqdf, p.work, e, 4, 0, 0, sm, sv, ierr);
    }
    for (I32 i = 1; i <= mm.ndof(); ++i) sv[p.meqdof[i - 1] - 1] = i;
    D rwork, tol = {0, 0, 0};
    I32 ieq = 0, npiv = 0;
    double ratio = 0, logdet = 0;
    MSOLVE(1, 3, p.work, ieq, sm, sv, rwork, tol, neq, neq, 1, npiv, ratio, logdet, 0, ierr);
    ASSERT_EQ(ierr, 0);
    for (I32 i = 1; i <= mm.ndof(); ++i) x[solver == 1 ? 0 : 1].push_back(sv[p.meqdof[i - 1] - 1]);
  }
  EXPECT_LT(lsm[1], lsm[0]);
  for (std::size_t i = 0; i < x[0].size(); ++i) EXPECT_NEAR(x[0][i], x[1][i], 1e-12);
}

}  // namespace
}  // namespace orva::equation_assembly_test
