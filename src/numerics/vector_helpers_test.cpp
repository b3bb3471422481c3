/*
 * Checks the helpers against small cases worked out by hand, mostly with exact comparison because
 * the inputs give exact results. The first two tests need only return values and changed arrays.
 * The last uses the fixture because it also looks at the printed report, and it edits one table
 * step by step, so its order matters.
 */
#include "numerics/vector_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "base/test_support.h"

namespace orva::vector_helpers_test {
namespace {

using VectorHelpersTest = test_support::FolderConsoleTest;
constexpr double kPi = std::numbers::pi;

TEST(VectorHelpers, TransformsCrossProductAndZeroing) {
  // Rotation by 90 degrees about z, column by column.
  const std::vector<double> T = {0, 1, 0, -1, 0, 0, 0, 0, 1};
  std::vector<double> v = {1, 2, 3};
  // Row 1 of T is (0, -1, 0) and row 2 is (1, 0, 0), so (1, 2, 3) becomes (-2, 1, 3). The
  // transpose of a rotation is its inverse, hence the next call restores v.
  TV3(v, T);
  EXPECT_EQ(v, (std::vector<double>{-2, 1, 3}));
  TTV3(v, T);
  EXPECT_EQ(v, (std::vector<double>{1, 2, 3}));
  std::vector<double> v6 = {1, 0, 0, 0, 1, 0};
  TV6(v6, T);
  EXPECT_EQ(v6, (std::vector<double>{0, 1, 0, -1, 0, 0}));
  TTV6(v6, T);
  EXPECT_EQ(v6, (std::vector<double>{1, 0, 0, 0, 1, 0}));

  const std::vector<float> Tf = {0, 1, 0, -1, 0, 0, 0, 0, 1};
  std::vector<float> A = {1, -99, -99, 0, 2, -99, 0, 0, 3};  // upper triangle only
  // The -99 entries lie below the diagonal and would show in the result if they were read.
  STTAT3(A, Tf);
  EXPECT_EQ(A, (std::vector<float>{2, 0, 0, 0, 1, 0, 0, 0, 3}));

  std::vector<double> a = {1, 0, 0}, b = {0, 1, 0};
  DP_XVECPR(a, b, a);  // the result may overwrite an input
  EXPECT_EQ(a, (std::vector<double>{0, 0, 1}));

  std::vector<double> z = {1, 2, 3, 4, 5, 6, 7};
  // The seventh value lies just past 2 x 3 and must survive.
  DZERO(z, 2, 3);
  EXPECT_EQ(z, (std::vector<double>{0, 0, 0, 0, 0, 0, 7}));
  DZERO(z, -1, 3);
  EXPECT_EQ(z.back(), 7.0);
}

TEST(VectorHelpers, AnglesAndExpansion) {
  EXPECT_EQ(DP_ARCTAN(0, 0), 0.0);
  EXPECT_DOUBLE_EQ(DP_ARCTAN(0, -1), kPi);
  EXPECT_DOUBLE_EQ(DP_ARCTAN(1, 0), kPi / 2);
  // These cases cover a wrap to the other sign, both odd multiples of pi and a value beyond one
  // whole turn.
  EXPECT_DOUBLE_EQ(DP_PIPI(1.5 * kPi), -kPi / 2);
  EXPECT_DOUBLE_EQ(DP_PIPI(kPi), -kPi);
  EXPECT_DOUBLE_EQ(DP_PIPI(-kPi), kPi);
  EXPECT_DOUBLE_EQ(DP_PIPI(7.0), 7.0 - 2 * kPi);

  // One degree of freedom of each kind: prescribed by P(2), fixed, and free with equation 3.
  const std::vector<std::int32_t> code = {-2, 0, 3};
  const std::vector<double> X = {10, 20, 30}, P = {100, 200};
  std::vector<double> R = {5, 5, 5};
  REXPAN(3, 0, R, X, 0, code, P);
  EXPECT_EQ(R, (std::vector<double>{200, 0, 30}));
  R = {5, 5, 5};
  // Only the free value accumulates, 5 - 30 = -25; the fixed one keeps its 5, and the prescribed
  // one is still replaced by 200.
  REXPAN(3, 0, R, X, -1, code, P);
  EXPECT_EQ(R, (std::vector<double>{200, 5, -25}));
  R = {5, 5, 5};
  REXPAN(3, 0, R, X, 1, code, P);
  EXPECT_EQ(R, (std::vector<double>{200, 5, 35}));
}

TEST_F(VectorHelpersTest, ElementFramesAndTheirRefusals) {
  // Rows of 11 words: two unused, end 1, end 2, reference point.
  std::vector<float> table = {0, 0, 0, 0, 0, 2, 0, 0, 0, 5, 0,
                              0, 0, 0, 0, 0, 0, 0, 3, 1, 0, 0};
  // The -1 fill and ierr = 5 make sure that both outputs are really written.
  std::vector<float> T(18, -1);
  std::int32_t ierr = 5;
  TRASTR(T, 11, table, 2, 6, ierr);
  EXPECT_EQ(ierr, 0);
  // Element 1: rows (1,0,0), (0,1,0), (0,0,1); element 2 along z, reference along x.
  EXPECT_EQ(std::vector<float>(T.begin(), T.begin() + 9),
            (std::vector<float>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
  // e1 = (0, 0, 1) and r = (1, 0, 0) give e3 = (0, 1, 0) and e2 = (1, 0, 0); stored by columns
  // these rows read 0 1 0, 0 0 1, 1 0 0.
  EXPECT_EQ(std::vector<float>(T.begin() + 9, T.end()),
            (std::vector<float>{0, 1, 0, 0, 0, 1, 1, 0, 0}));

  table[8] = 1;  // reference point (1,0,0) on the first element's axis
  table[9] = 0;
  TRASTR(T, 11, table, 2, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("       Illegal reference point for local coordinate system\n"
                    "       Slender element no. :   1. \n"));
  // The refusal of element 1 also wipes the valid frames left by the call before.
  EXPECT_EQ(T, std::vector<float>(18, 0.0f));

  // Coinciding ends are refused instead of giving a frame of NaNs; the frame before stays.
  clear_output();
  table[8] = 0;
  table[9] = 5;
  // Index 18 is word 8 of the second row, the z of end 2, which now equals that of end 1. The two
  // lines above make the first element valid again.
  table[18] = 0;
  TRASTR(T, 11, table, 2, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(T[0], 1.0f);
  for (std::size_t k = 9; k < 18; ++k) EXPECT_EQ(T[k], 0.0f);
  EXPECT_TRUE(shown("Slender element no. :   2. "));
}

}  // namespace
}  // namespace orva::vector_helpers_test
