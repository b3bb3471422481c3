/*
 * Pins the numerical helpers to small hand-worked cases: norms, relative differences, the fading
 * stiffness, the ramps and the additions at equation numbers. The console fixture is used just for
 * the routine that prints, because DCOGEI writes its mean to standard output.
 */
#include "lines/convergence_control.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/test_support.h"

namespace orva::convergence_control_test {
namespace {

TEST(ConvergenceControl, Norms) {
  const std::vector<double> v = {3.0, -4.0};
  EXPECT_DOUBLE_EQ(DVNORM(v, 2, 1), 7.0);
  EXPECT_DOUBLE_EQ(DVNORM(v, 2, 2), 5.0);
  EXPECT_DOUBLE_EQ(DVNORM(v, 2, 3), 4.0);
  EXPECT_EQ(DVNORM(v, 0, 2), 0.0);
  const std::vector<double> a = {1.0, 3.0, -2.0, 4.0};  // [[1, -2], [3, 4]]
  EXPECT_DOUBLE_EQ(DANORM(a, 2, 1), 6.0);
  EXPECT_DOUBLE_EQ(DANORM(a, 2, 3), 7.0);
  EXPECT_DOUBLE_EQ(DANORM(a, 2, 2), std::sqrt(30.0));
  std::int32_t index = 0;
  // The first entry has x = 0, so it counts as |0.5|; the second gives |-3/2| = 1.5 and wins.
  // Positions count from 1.
  EXPECT_DOUBLE_EQ(DRELER1(std::vector<double>{0, 2}, std::vector<double>{0.5, -3}, 2, index), 1.5);
  EXPECT_EQ(index, 2);
  index = 9;
  EXPECT_EQ(DRELER2(std::vector<double>{1, 2}, std::vector<double>{1, 2}, 2, index), 0.0);
  EXPECT_EQ(index, 9);
}

TEST(ConvergenceControl, FadingArtificialStiffness) {
  // At it = 1 the laws agree on r = 1: (1 * 0.5 + 0.1) * 100 = 60.
  for (const std::int32_t ipred : {1, 2, 3})
    EXPECT_DOUBLE_EQ(DCOASP(0.1, 0.5, 2.0, ipred, 1, 10, 100.0), 60.0) << ipred;
  // The power law gives 3^-2 = 1/9.
  EXPECT_DOUBLE_EQ(DCOASP(0.0, 1.0, 2.0, 1, 3, 10, 1.0), 1.0 / 9.0);
  // The geometric law gives 2^-3 = 1/8 here, so its exponent is it and not it - 1.
  EXPECT_DOUBLE_EQ(DCOASP(0.0, 1.0, 2.0, 2, 3, 10, 1.0), 1.0 / 8.0);
  EXPECT_DOUBLE_EQ(DCOASP(0.0, 1.0, 2.0, 3, 10, 10, 1.0), 0.0);
  EXPECT_DOUBLE_EQ(DEXRED(1.0, 0.0, 2.0), 1.0);
  EXPECT_DOUBLE_EQ(DEXRED(0.0, 0.0, 2.0), 0.0);
  // The limit is written back through the reference, so c has to be a variable.
  float c = 1.0f;
  EXPECT_TRUE(std::isfinite(EXRED2(3.0f, c)));
  EXPECT_EQ(c, 0.9999999f);
}

TEST(ConvergenceControl, RampsRunFromZeroToOne) {
  for (std::int32_t order = 1; order <= 8; ++order) {
    EXPECT_EQ(DCLUTCH(2.0, 0.0, order), 0.0);
    EXPECT_EQ(DCLUTCH(2.0, 2.0, order), 1.0);
    // Just inside the ends the polynomial itself is evaluated, so a jump against the fixed end
    // values would show here.
    EXPECT_NEAR(DCLUTCH(2.0, 1.9999999, order), 1.0, 1e-6) << order;
    EXPECT_NEAR(DCLUTCH(2.0, 1e-7, order), 0.0, 1e-6) << order;
  }
  EXPECT_DOUBLE_EQ(DCLUTCH(2.0, 1.0, 1), 0.5);
  EXPECT_FLOAT_EQ(CLUTCH(2.0f, 1.0f, 4), 0.5f);
  EXPECT_EQ(CLUTCH(2.0f, 1.0f, 9), 0.0f);
  EXPECT_EQ(DCLUT22(3.0, 1.2), DCLUTCH(3.0, 1.2, 4));
}

TEST(ConvergenceControl, DiagonalAdditions) {
  std::vector<double> v = {1, 1, 1, 1};
  const std::vector<std::int32_t> eqs = {1, 0, 3, 4};
  // Item 1 owns equations 1 and 0, item 2 owns 3 and 4. Equation 0 is skipped, so v(2) stays 1.
  ADASP2(0, v, 10, 20, eqs, 2, std::vector<std::int32_t>{0, 1}, 2);
  EXPECT_EQ(v, (std::vector<double>{11, 1, 21, 21}));
  // Flag 2 is not 1, so item 1 gets nothing and item 2 goes from 21 to 26.
  ADASP(0, v, 5, eqs, 2, std::vector<std::int32_t>{2, 1}, 2);
  EXPECT_EQ(v, (std::vector<double>{11, 1, 26, 26}));
}

class ConvergenceControlConsole : public test_support::FolderConsoleTest {};

TEST_F(ConvergenceControlConsole, FirstIterationTakesTheMeanAsScale) {
  std::vector<double> v = {2.0, 4.0};
  double sini = 0.0;
  // The mean (2 + 4) / 2 = 3 becomes sini, and 0.5 * 3 = 1.5 is added to both entries.
  DCOGEI(2, 0, v, 0.5, 0.0, 1.0, 1, 1, 10, sini);
  EXPECT_EQ(sini, 3.0);
  EXPECT_EQ(v, (std::vector<double>{3.5, 5.5}));
}

}  // namespace
}  // namespace orva::convergence_control_test
