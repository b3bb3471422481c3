#include "numerics/special_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orva::special_functions_test {
namespace {

constexpr float kLargest = std::numeric_limits<float>::max();

// Relative agreement to single precision, allowing for the float exponential of the series.
void expect_rel(float have, double want, double tol = 3e-6) {
  EXPECT_NEAR(have / want, 1.0, tol) << have << " vs " << want;
}

TEST(GammaTest, KnownValues) {
  const float sqrt_pi = static_cast<float>(std::sqrt(3.14159265358979323846));
  EXPECT_FLOAT_EQ(SGAMMA(1.0f), 1.0f);
  EXPECT_FLOAT_EQ(SGAMMA(2.0f), 1.0f);
  EXPECT_FLOAT_EQ(SGAMMA(0.5f), sqrt_pi);
  EXPECT_FLOAT_EQ(SGAMMA(5.0f), 24.0f);
  EXPECT_FLOAT_EQ(SGAMMA(-0.5f), -2.0f * sqrt_pi);
  EXPECT_FLOAT_EQ(SGAMMA(-1.5f), 4.0f / 3.0f * sqrt_pi);
  EXPECT_FLOAT_EQ(SGAMMA(1e-10f), 1e10f);
  expect_rel(SGAMMA(20.0f), 1.21645100408832e17);  // 19!, on the asymptotic branch
}

TEST(GammaTest, PolesTinyAndHugeArgumentsGiveTheLargestNumber) {
  for (float x : {0.0f, -0.0f, -1.0f, -3.0f, -20.0f, -1e30f, 35.05f, 36.0f, 1e30f, 1e-40f}) {
    EXPECT_EQ(SGAMMA(x), kLargest) << x;
  }
  EXPECT_LT(SGAMMA(35.0f), kLargest);
  expect_rel(SGAMMA(35.0f), std::tgamma(35.0));
}

// Every branch (reflection, the small-argument and rational ranges, the recurrence up and
// down, the asymptotic series) against the library's double-precision gamma.
TEST(GammaTest, AgreesWithTheLibraryGammaFromMinus20To35) {
  double worst = 0.0, worst_x = 0.0;
  for (int i = 0; i <= 5498; ++i) {
    const float x = static_cast<float>(-19.99 + 0.01 * i);
    const double nearest = std::round(static_cast<double>(x));
    if (x <= 0.0f && std::fabs(x - nearest) <= 0.01 + 1e-6) continue;  // next to a pole
    const double exact = std::tgamma(static_cast<double>(x));
    const double rel = std::fabs((SGAMMA(x) - exact) / exact);
    if (rel > worst) {
      worst = rel;
      worst_x = x;
    }
  }
  EXPECT_LT(worst, 5e-5) << "at x = " << worst_x;
}

}  // namespace
}  // namespace orva::special_functions_test
