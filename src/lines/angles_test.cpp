/*
 * Checks range reduction, quadrants, short-way differences and unit vectors at chosen angles, in
 * single precision.
 */
#include "lines/angles.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace orva::angles_test {
namespace {

TEST(AnglesTest, RangesAndShortWayRound) {
  EXPECT_NEAR(ANGNOR(kThreeHalfPiF), -kHalfPiF, 1e-6f);
  EXPECT_EQ(ANGNOR(kPiF), kPiF);
  EXPECT_NEAR(ANGNOR(-7.0f), -7.0f + kTwoPiF, 1e-6f);
  EXPECT_EQ(POSANG(-kPiF), kPiF);
  EXPECT_NEAR(POSANG(-0.5f), kTwoPiF - 0.5f, 1e-6f);
  EXPECT_EQ(IQUAD(-0.1f), 4);
  EXPECT_EQ(IQUAD(0.0f), 1);
  EXPECT_EQ(IQUAD(2.0f), 2);
  EXPECT_EQ(IQUAD(-2.0f), 3);
  // ANGESI lifts -3 to 3.2832, so the difference is -0.2832 rather than 6.
  EXPECT_NEAR(ANGDIF(3.0f, -3.0f), -0.2832f, 1e-4f);
  EXPECT_NEAR(ANGDIF(-3.0f, 3.0f), 0.2832f, 1e-4f);
  float a = -3.0f, b = 3.0f;
  ANGESI(a, b);
  EXPECT_NEAR(a, 3.2832f, 1e-4f);
  EXPECT_EQ(b, 3.0f);
}

TEST(AnglesTest, UnitVectorAndDotProduct) {
  std::array<float, 2> u{}, v{};
  ANGUV2(0.3f, u);
  ANGUV2(1.1f, v);
  // The vectors stand 1.1 - 0.3 = 0.8 apart, and their dot product is that angle's cosine.
  EXPECT_NEAR(DOTPR2(u, v), std::cos(0.8f), 1e-6f);
}

}  // namespace
}  // namespace orva::angles_test
