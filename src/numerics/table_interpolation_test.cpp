#include "numerics/table_interpolation.h"

#include <gtest/gtest.h>

#include <array>

#include "base/test_support.h"

namespace orva::table_interpolation_test {
namespace {

using ParintTest = test_support::FolderConsoleTest;

TEST(Parab, ParabolaThroughThreePointsOrStraightWhereItWouldFall) {
  float y = 0;
  // y = x^2 through (1,1), (2,4), (3,9): rises at x1, so the parabola holds.
  PARAB(0, 1, 1, 2, 4, 3, 9, 2.5f, y);
  EXPECT_FLOAT_EQ(y, 6.25f);
  // y = (x - 2)^2 + 1 falls at x1 = 0: straight segments instead, unless LIN is 1.
  PARAB(0, 0, 5, 2, 1, 3, 2, 1, y);
  EXPECT_FLOAT_EQ(y, 3.0f);
  PARAB(0, 0, 5, 2, 1, 3, 2, 2.5f, y);
  EXPECT_FLOAT_EQ(y, 1.5f);
  PARAB(1, 0, 5, 2, 1, 3, 2, 1, y);
  EXPECT_FLOAT_EQ(y, 2.0f);
}

TEST_F(ParintTest, InterpolatesParabolicallyInsideAndLinearlyOutside) {
  std::int32_t ierr = 0;
  float y = 0;
  const std::array<float, 4> x = {0, 1, 2, 4};
  const std::array<float, 4> sq = {0, 1, 4, 16};
  struct Case {
    std::int32_t n;
    float x;
    float y;
  };
  for (const Case& c : {Case{4, 1.0f, 1.0f},     // X(2) of a 4-point table gives Y(2)
                        Case{4, 1.5f, 2.25f},    // points 2, 3, 4
                        Case{4, 3.0f, 9.0f},     // i = N: points N-2 .. N
                        Case{4, 0.0f, 0.0f},     // x = X(1): points 1, 2, 3
                        Case{4, -1.0f, -1.0f},   // below: the line through points 1 and 2
                        Case{4, 5.0f, 22.0f},    // above: the line through points 3 and 4
                        Case{3, 3.0f, 7.0f},     // N = 3 beyond X(3): points 2 and 3
                        Case{2, 3.0f, 3.0f}}) {  // N = 2: linear everywhere
    PARINT(c.x, c.n, x, sq, y, 6, ierr);
    EXPECT_NEAR(y, c.y, 1e-5f) << c.n << " " << c.x;
  }
  EXPECT_EQ(ierr, 0);
  // A 3-point table whose parabola would dip: straight segments.
  const std::array<float, 3> dip = {5, 1, 2};
  const std::array<float, 3> xd = {0, 2, 3};
  PARINT(1.0f, 3, xd, dip, y, 6, ierr);
  EXPECT_FLOAT_EQ(y, 3.0f);
  EXPECT_EQ(output(), "");
}

TEST_F(ParintTest, RefusesATableOfOnePoint) {
  std::int32_t ierr = 0;
  float y = 7;
  const std::array<float, 1> x = {1};
  PARINT(1.0f, 1, x, x, y, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(y, 7.0f);
  EXPECT_EQ(output(),
            " *** ERROR in routine PARINT\n\n  NLIDAT =       1\n\n"
            " *** ERROR RETURN FROM ROUTINE - PARINT\n"
            " *** AT OR NEAR LABEL  100, IERR =   -1   ***\n\n");
}

TEST_F(ParintTest, DoubleEntryInterpolatesInSinglePrecision) {
  std::int32_t ierr = 0;
  // A table whose values single precision cannot hold: the result is PARINT's on the rounded
  // table, widened.
  const std::array<double, 4> xd = {0.1, 1.1, 2.1, 4.1};
  const std::array<double, 4> yd = {1.0 / 3.0, 2.0 / 3.0, 5.0 / 3.0, 17.0 / 3.0};
  std::array<float, 4> xs{}, ys{};
  for (std::size_t i = 0; i < 4; ++i) {
    xs[i] = static_cast<float>(xd[i]);
    ys[i] = static_cast<float>(yd[i]);
  }
  for (const double x : {0.1, 0.7, 1.6, 3.3, 5.0, -1.0}) {
    double y = 0;
    float expected = 0;
    D_PARINT(x, 4, xd, yd, y, 6, ierr);
    PARINT(static_cast<float>(x), 4, xs, ys, expected, 6, ierr);
    EXPECT_EQ(y, static_cast<double>(expected)) << x;
  }
  EXPECT_EQ(ierr, 0);
  // At XTAB(1) of a table that is a parabola through points 1, 2, 3 (and not 2, 3, 4).
  const std::array<double, 4> sq = {0.0, 1.0, 4.0, 100.0};
  const std::array<double, 4> x4 = {0.0, 1.0, 2.0, 3.0};
  double y = -1;
  D_PARINT(0.0, 4, x4, sq, y, 6, ierr);
  EXPECT_EQ(y, 0.0);
  D_PARINT(0.5, 4, x4, sq, y, 6, ierr);
  EXPECT_DOUBLE_EQ(y, 0.25);
  // One point: the same refusal as PARINT, the result left alone.
  y = 7;
  D_PARINT(0.0, 1, x4, sq, y, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(y, 7.0);
  EXPECT_NE(output().find("ROUTINE - PARINT"), std::string::npos);
}

}  // namespace
}  // namespace orva::table_interpolation_test
