#include "solvers/skyline_solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/test_support.h"

namespace orva::skyline_solver_test {
namespace {

using MsolveTest = test_support::FolderConsoleTest;
using SkydetTest = test_support::FolderConsoleTest;
using SkysolTest = test_support::FolderConsoleTest;
using I32 = std::int32_t;
using D = std::vector<double>;
using V = std::vector<I32>;

TEST_F(SkysolTest, FactorisesAndSolvesSmallSystems) {
  struct Case {
    const char* name;
    D sm;
    V msky;
    D sv;
    I32 neq1, iflag;
    D sm_after, sv_after;
    I32 npiv;
  };
  const std::vector<Case> cases = {
      {"one equation", {5}, {1}, {10}, 1, 3, {5}, {2}, 0},
      {"positive 2x2", {4, 2, 3}, {1, 3}, {6, 5}, 2, 3, {4, 0.5, 2}, {1, 1}, 0},
      {"indefinite 2x2", {1, 2, 1}, {1, 3}, {0, 0}, 2, 1, {1, 2, -3}, {0, 0}, 1},
      // Only equation 1 is factorised: the second diagonal becomes the condensed 3 - 2*2/4.
      {"condensed", {4, 2, 3}, {1, 3}, {0, 0}, 1, 1, {4, 0.5, 2}, {0, 0}, 0},
      // A profile with a zero above the diagonal and a column of height one.
      {"profile", {2, 1, 3, 4, 0, 5}, {1, 3, 4, 6}, {3, 4, 4, 5}, 4, 3, {}, {1, 1, 1, 1}, 0},
  };
  for (const auto& c : cases) {
    D sm = c.sm, sv = c.sv;
    I32 npiv = -9, istat = -9;
    SKYSOL(sm, sv, c.msky, 0.0, static_cast<I32>(c.msky.size()), c.neq1, 1, 0, c.iflag, npiv,
           istat);
    EXPECT_EQ(istat, 0) << c.name;
    EXPECT_EQ(npiv, c.npiv) << c.name;
    for (std::size_t i = 0; i < c.sm_after.size(); ++i) EXPECT_DOUBLE_EQ(sm[i], c.sm_after[i]) << c.name;
    for (std::size_t i = 0; i < c.sv_after.size(); ++i) EXPECT_NEAR(sv[i], c.sv_after[i], 1e-14) << c.name;
  }
}

TEST_F(SkysolTest, ForwardAndBackSeparatelyAndSeveralRightHandSides) {
  D sm = {4, 2, 3};
  const V msky = {1, 3};
  D sv = {6, 5, 8, 7};
  I32 npiv = 0, istat = 0;
  SKYSOL(sm, sv, msky, 0.0, 2, 2, 2, 0, 1, npiv, istat);
  SKYSOL(sm, sv, msky, 0.0, 2, 2, 2, 0, 5, npiv, istat);
  SKYSOL(sm, sv, msky, 0.0, 2, 2, 2, 0, 6, npiv, istat);
  EXPECT_EQ(istat, 0);
  EXPECT_NEAR(sv[0], 1, 1e-15);
  EXPECT_NEAR(sv[1], 1, 1e-15);
  EXPECT_NEAR(sv[2], 1.25, 1e-15);
  EXPECT_NEAR(sv[3], 1.5, 1e-15);
}

// [[1, a], [a, 1]] has D(2) = 1 - a^2, exactly: 0.75 for a = 0.5 and -0.5625 for a = 1.25. A
// pivot fails the stability test only below TOL times its diagonal before the update, so one
// exactly at the tolerance stands and the next tolerance up rejects it.
TEST_F(SkysolTest, APivotExactlyAtTheToleranceStands) {
  struct Case {
    double a, tol;
    I32 istat, npiv;
  };
  const double above_075 = std::nextafter(0.75, 1.0), above_05625 = std::nextafter(0.5625, 1.0);
  for (const Case& c : {Case{0.5, 0.75, 0, 0}, Case{0.5, above_075, -4, 2},
                        Case{1.25, 0.5625, 0, 1}, Case{1.25, above_05625, -4, 2}}) {
    D sm = {1, c.a, 1}, sv = {1, 1};
    I32 npiv = -9, istat = 0;
    SKYSOL(sm, sv, V{1, 3}, c.tol, 2, 2, 1, 0, 1, npiv, istat);
    EXPECT_EQ(istat, c.istat) << c.a << " " << c.tol;
    EXPECT_EQ(npiv, c.npiv) << c.a << " " << c.tol;
  }
  // Equation 1 and a column of height 1 are not updated: whatever the tolerance, they need only
  // a nonzero diagonal; a taller column is still tested.
  struct Column {
    D sm;
    V msky;
    I32 istat;
  };
  for (const Column& c : {Column{{2, 3}, {1, 2}, 0}, Column{{2, 0, 3}, {1, 3}, -4}}) {
    D sm = c.sm, sv = {1, 1};
    I32 npiv = -9, istat = 0;
    SKYSOL(sm, sv, c.msky, 1.5, 2, 2, 1, 0, 1, npiv, istat);
    EXPECT_EQ(istat, c.istat) << c.msky[1];
  }
}

TEST_F(SkysolTest, FailuresAndTheirMessages) {
  struct Case {
    const char* name;
    D sm;
    V msky;
    I32 neq1, nrhs, iflag;
    double tol;
    I32 istat, equation;
    std::vector<std::string> body;
  };
  const std::vector<Case> cases = {
      {"stability", {1, 0.9, 1}, {1, 3}, 2, 1, 1, 0.5, -4, 2,
       {"     EQUATION     2  FAILED THE STABILITY TEST", "     EPS =  5.0000E-01",
        "     A(I,I) =  1.0000E+00", "     D(I,I) =  1.9000E-01"}},
      {"zero pivot", {0, 1, 1}, {1, 3}, 2, 1, 1, 0.0, -3, 1,
       {"     ZERO PIVOT ELEMENT IN EQUATION     1"}},
      {"zero later pivot", {1, 1, 1}, {1, 3}, 2, 1, 3, 0.0, -3, 2,
       {"     ZERO PIVOT ELEMENT IN EQUATION     2"}},
      {"column too tall", {1, 1, 1, 1}, {1, 4}, 2, 1, 1, 0.0, -2, 2,
       {"     INCORRECT ENTRIES IN MSKY :  J   MSKY(J-1)  MSKY(J)",
        "                                  2          1        4"}},
      {"NEQ1 above NEQ", {1, 0, 1}, {1, 3}, 3, 1, 1, 0.0, -1, -9,
       {"     ILLEGAL PARAMETER(S) :  NEQ    NEQ1    NRHS   IFLAG",
        "                               2       3       1       1"}},
      {"no right-hand side", {1, 0, 1}, {1, 3}, 2, 0, 3, 0.0, -1, -9,
       {"     ILLEGAL PARAMETER(S) :  NEQ    NEQ1    NRHS   IFLAG",
        "                               2       2       0       3"}},
  };
  for (const auto& c : cases) {
    D sm = c.sm, sv = {1, 1};
    I32 npiv = -9, istat = 0;
    clear_output();
    SKYSOL(sm, sv, c.msky, c.tol, 2, c.neq1, c.nrhs, kConsoleOutput, c.iflag, npiv, istat);
    EXPECT_EQ(istat, c.istat) << c.name;
    if (c.equation > 0) {
      EXPECT_EQ(npiv, c.equation) << c.name;
    }
    std::vector<std::string> expected = {"", "", "",
                                         " *** ERROR RETURN FROM  Q E L  LIBRARY ROUTINE SKYSOL", ""};
    expected.insert(expected.end(), c.body.begin(), c.body.end());
    EXPECT_EQ(output_lines(), expected) << c.name;
  }
  // Nothing is printed without a positive unit.
  clear_output();
  D sm = {0, 1, 1}, sv = {1, 1};
  I32 npiv = 0, istat = 0;
  SKYSOL(sm, sv, V{1, 3}, 0.0, 2, 2, 1, 0, 1, npiv, istat);
  EXPECT_EQ(istat, -3);
  EXPECT_EQ(output(), "");
}

// A full profile of up to six equations is solved with its positions as constants. Its results
// are checked against the same columns solved as part of a longer profile (one more equation,
// a column of height 1 that touches nothing else), which takes the path of any other profile:
// the very same bits, pivot count, status and messages.
TEST_F(SkysolTest, AFullProfileGivesTheBitsOfAnyOtherProfile) {
  struct Solved {
    D sm, sv;
    I32 npiv = -9, istat = -9;
    std::vector<std::string> lines;
  };
  // The n x n matrix packed by columns: `diagonal` + 1/j on the diagonal, sines above it.
  const auto matrix = [](I32 n, double diagonal) {
    D upper;
    for (I32 j = 1; j <= n; ++j) {
      for (I32 i = 1; i <= j; ++i) {
        upper.push_back(i == j ? diagonal + 1.0 / j : std::sin(i + 3.0 * j));
      }
    }
    return upper;
  };
  // Solves `upper` with two right-hand sides by the IFLAG steps; with `longer` it is the leading
  // block of an n + 1 profile whose last equation (3 x = 6) stands alone.
  const auto solve = [&](I32 n, const D& upper, bool longer, double tol,
                         const std::vector<I32>& iflags) {
    const I32 neq = longer ? n + 1 : n;
    V msky;
    for (I32 j = 1; j <= n; ++j) msky.push_back(j * (j + 1) / 2);
    Solved out;
    out.sm = upper;
    if (longer) {
      msky.push_back(msky.back() + 1);
      out.sm.push_back(3.0);
    }
    for (I32 col = 0; col < 2; ++col) {
      for (I32 i = 0; i < neq; ++i) out.sv.push_back(i < n ? std::cos(1.7 * (col * n + i)) : 6.0);
    }
    clear_output();
    for (const I32 iflag : iflags) {
      SKYSOL(out.sm, out.sv, msky, tol, neq, neq, 2, kConsoleOutput, iflag, out.npiv, out.istat);
      if (out.istat != 0) break;
    }
    out.lines = output_lines();
    if (longer) {
      EXPECT_EQ(out.sm.back(), 3.0);
      out.sm.pop_back();
      if (out.istat == 0 && iflags.back() != 1) {
        EXPECT_EQ(out.sv[n], 2.0);
        EXPECT_EQ(out.sv[2 * n + 1], 2.0);
      }
      out.sv.erase(out.sv.begin() + 2 * n + 1);
      out.sv.erase(out.sv.begin() + n);
    }
    return out;
  };
  const auto same_bits = [](const D& a, const D& b) {
    return a.size() == b.size() &&
           std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
  };
  struct Case {
    const char* name;
    double diagonal;  // large: a definite matrix; small: one that is not
    double tol;
    std::vector<I32> iflags;
  };
  const std::vector<Case> cases = {
      {"definite", 4.0, 1e-9, {3}},
      {"indefinite", -0.3, 1e-9, {3}},
      {"factor, then forward and back", 4.0, 1e-9, {1, 4}},
      {"factor and forward, then back", -0.3, 1e-9, {2, 6}},
      {"factor, then forward, then back", 4.0, 1e-9, {1, 5, 6}},
      // With this tolerance a later pivot fails the stability test.
      {"unstable", 0.05, 0.9, {3}},
  };
  for (I32 n = 1; n <= 6; ++n) {
    for (const Case& c : cases) {
      const D upper = matrix(n, c.diagonal);
      const Solved full = solve(n, upper, false, c.tol, c.iflags);
      const Solved reference = solve(n, upper, true, c.tol, c.iflags);
      EXPECT_TRUE(same_bits(full.sm, reference.sm)) << c.name << " " << n;
      EXPECT_TRUE(same_bits(full.sv, reference.sv)) << c.name << " " << n;
      EXPECT_EQ(full.npiv, reference.npiv) << c.name << " " << n;
      EXPECT_EQ(full.istat, reference.istat) << c.name << " " << n;
      EXPECT_EQ(full.lines, reference.lines) << c.name << " " << n;
    }
  }
  // The cases reach what they are meant to: a negative pivot (0.2 - sin(7)^2 / 0.7 < 0), and
  // a failed stability test with its message.
  const Solved indefinite = solve(2, matrix(2, -0.3), false, 1e-9, {3});
  EXPECT_EQ(indefinite.istat, 0);
  EXPECT_EQ(indefinite.npiv, 1);
  const Solved unstable = solve(6, matrix(6, 0.05), false, 0.9, {3});
  EXPECT_EQ(unstable.istat, -4);
  EXPECT_EQ(unstable.npiv, 2);
  ASSERT_GE(unstable.lines.size(), 6u);
  EXPECT_EQ(unstable.lines[5], "     EQUATION     2  FAILED THE STABILITY TEST");
  // A zero pivot after an update, at the last equation of a full 3 x 3 (D = 1, 1, 0).
  const D singular = {1, 1, 2, 1, 2, 2};
  const Solved zero = solve(3, singular, false, 0.0, {3});
  EXPECT_EQ(zero.istat, -3);
  EXPECT_EQ(zero.npiv, 3);
  EXPECT_EQ(zero.lines.back(), "     ZERO PIVOT ELEMENT IN EQUATION     3");
  EXPECT_EQ(solve(3, singular, true, 0.0, {3}).lines, zero.lines);
}

TEST_F(MsolveTest, SkylineFailureGivesTheEquationAndStatus) {
  D sm = {1, 0.9, 1}, sv = {1, 1}, rwork, tol = {0.5, 0, 0};
  V msky = {1, 3};
  I32 ieq = 0, npiv = 0, ierr = 0;
  double ratio = 0, logdet = 0;
  clear_output();
  MSOLVE(1, 3, msky, ieq, sm, sv, rwork, tol, 2, 2, 1, npiv, ratio, logdet, kConsoleOutput, ierr);
  EXPECT_EQ(ieq, 2);
  EXPECT_EQ(ierr, -4);
  EXPECT_TRUE(shown("\n\n  *** ERROR IN MSOLVE ***\n")) << output();
}

TEST_F(MsolveTest, IllegalArgumentsLowerTheStatus) {
  D sm = {4, 2, 3}, sv = {6, 5}, rwork, tol = {0, 0, 0};
  V msky = {1, 3};
  I32 ieq = 0, npiv = 0, ierr = -2;
  double ratio = 0, logdet = 0;
  {
    clear_output();
    MSOLVE(1, 7, msky, ieq, sm, sv, rwork, tol, 2, 2, 1, npiv, ratio, logdet, kConsoleOutput, ierr);
    EXPECT_EQ(ierr, -3);
    EXPECT_EQ(output_lines(), (std::vector<std::string>{"", "  *** ERROR IN MSOLVE ***", "",
                                                        "  *** ILLEGAL IFLAG   :          7"}));
  }
  {
    clear_output();
    MSOLVE(5, 3, msky, ieq, sm, sv, rwork, tol, 2, 2, 1, npiv, ratio, logdet, kConsoleOutput, ierr);
    EXPECT_EQ(ierr, -4);
    EXPECT_TRUE(shown("  *** ILLEGAL SOLVER  :          5\n"));
  }
  ierr = 0;
  MSOLVE(0, 3, msky, ieq, sm, sv, rwork, tol, 2, 2, 1, npiv, ratio, logdet, kConsoleOutput, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(sv, (D{6, 5}));
  MSOLVE(1, 3, msky, ieq, sm, sv, rwork, tol, 2, 2, 1, npiv, ratio, logdet, kConsoleOutput, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_NEAR(sv[0], 1.0, 1e-15);
  EXPECT_DOUBLE_EQ(ratio, 0.5);
  EXPECT_DOUBLE_EQ(logdet, std::log10(8.0));
}

// The solve for a caller without the determinant: the same solution, and the check of the
// factorised diagonal still fails a matrix whose pivots are all unreasonably low.
TEST_F(MsolveTest, WithoutTheDeterminantTheSolutionAndPivotCheckStay) {
  D sm = {4, 2, 3}, sv = {6, 5}, rwork, tol = {0, 0, 0};
  V msky = {1, 3};
  I32 ieq = 0, npiv = -1, ierr = 0;
  MSOLVE(1, 3, msky, ieq, sm, sv, rwork, tol, 2, 2, 1, npiv, kConsoleOutput, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(npiv, 0);
  EXPECT_NEAR(sv[0], 1.0, 1e-15);  // 4x + 2y = 6, 2x + 3y = 5
  EXPECT_NEAR(sv[1], 1.0, 1e-15);
  clear_output();
  D low = {1e-40, 0, 2e-39}, rhs = {1, 1};
  ierr = -2;
  MSOLVE(1, 3, msky, ieq, low, rhs, rwork, tol, 2, 2, 1, npiv, kConsoleOutput, ierr);
  EXPECT_EQ(ierr, -3);
  EXPECT_EQ(output_lines(),
            (std::vector<std::string>{"", "",
                                      "***ERROR IN SUBROUTINE SKYDETDIAGONAL TERMS IN STIFFNESS "
                                      "MATRIX IS UNREASONABLE LOW 0.20000E-38",
                                      "", "  *** ERROR IN MSOLVE ***"}));
}

TEST_F(SkydetTest, RatioLogAndUnreasonablyLowDiagonal) {
  double ratio = -1, logdet = 0;
  I32 istat = 0;
  SKYDET(ratio, logdet, D{4, 7, -0.5}, V{1, 3}, 2, kConsoleOutput, istat);
  EXPECT_EQ(istat, 0);
  EXPECT_DOUBLE_EQ(ratio, 0.125);
  EXPECT_DOUBLE_EQ(logdet, std::log10(4.0) + std::log10(0.5));
  clear_output();
  ratio = -1;
  SKYDET(ratio, logdet, D{1e-40, 0, 2e-39}, V{1, 3}, 2, kConsoleOutput, istat);
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(ratio, -1);
  EXPECT_EQ(output_lines(),
            (std::vector<std::string>{"", "",
                                      "***ERROR IN SUBROUTINE SKYDETDIAGONAL TERMS IN STIFFNESS "
                                      "MATRIX IS UNREASONABLE LOW 0.20000E-38"}));
}

TEST(DotstrTest, UnrolledAndStridedSums) {
  const D x = {1, 2, 3, 4, 5, 6, 7, 8, 9}, y = {9, 8, 7, 6, 5, 4, 3, 2, 1};
  double plain = 0;
  for (int k = 0; k < 7; ++k) plain += x[k] * y[k];
  EXPECT_EQ(DOTSTR(x, y, 1, 1, 7), plain);
  EXPECT_EQ(DOTSTR(x, y, 1, 1, 0), 0.0);
  EXPECT_EQ(DOTSTR(x, y, 2, 3, 3), 1 * 9 + 3 * 6 + 5 * 3);
}

TEST(DmatabTest, AssignsAddsAndSubtracts) {
  const D a = {1, 2, 3, 4, 5, 6};  // 2 x 3 by columns
  const D b = {1, 0, 2, 0, 1, 1};  // 3 x 2 by columns
  const D product = {1 + 10, 2 + 12, 3 + 5, 4 + 6};
  D c(4, 100.0);
  DMATAB(a, b, c, 2, 3, 2, 0);
  EXPECT_EQ(c, product);
  DMATAB(a, b, c, 2, 3, 2, -1);
  EXPECT_EQ(c, (D{0, 0, 0, 0}));
  DMATAB(a, b, c, 2, 3, 2, 1);
  DMATAB(a, b, c, 2, 3, 2, 1);
  EXPECT_EQ(c, (D{22, 28, 16, 20}));
  DMATAB(a, b, c, 0, 3, 2, 0);
  EXPECT_EQ(c, (D{22, 28, 16, 20}));
}

}  // namespace
}  // namespace orva::skyline_solver_test
