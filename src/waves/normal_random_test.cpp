/*
 * Checks RANDN against a Box-Muller pair worked out by hand, against the moments of the standard
 * normal law, and on a uniform draw of exactly 0. The kept second number is module state shared by
 * all callers, so the fixture resets that state around each test.
 */
#include "waves/normal_random.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/module_state.h"
#include "signal/random.h"

namespace orva::normal_random_test {
namespace {

class RandnTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_all_module_state(); }
  void TearDown() override { reset_all_module_state(); }
};

TEST_F(RandnTest, PairsComeFromOneBoxMullerDraw) {
  std::int32_t probe = 4711;
  const float u1 = RANDOM(0.0f, 1.0f, 1, probe);
  const float u2 = RANDOM(0.0f, 1.0f, 1, probe);
  // The probe draws must leave nothing behind, so that RANDN starts from the same seed with no
  // kept number.
  reset_all_module_state();

  std::int32_t seed = 4711;
  const float first = RANDN(seed);
  EXPECT_EQ(seed, probe);
  const float r = std::sqrt(-2.0f * std::log(u1));
  EXPECT_FLOAT_EQ(first, r * std::cos(6.2831853f * u2));
  const std::int32_t after_first = seed;
  std::int32_t other = -99;  // the kept value goes to whoever calls next, whatever its seed
  EXPECT_FLOAT_EQ(RANDN(other), r * std::sin(6.2831853f * u2));
  EXPECT_EQ(other, -99);
  EXPECT_EQ(seed, after_first);
}

TEST_F(RandnTest, LongSequenceIsStandardNormal) {
  std::int32_t seed = 123;
  constexpr int kN = 100000;
  double sum = 0.0, sum2 = 0.0;
  for (int k = 0; k < kN; ++k) {
    const double x = RANDN(seed);
    sum += x;
    sum2 += x * x;
  }
  const double mean = sum / kN;
  // The mean of 100000 draws scatters by about 0.003 and the variance by about 0.0045, so these
  // limits leave roughly three and four standard deviations.
  EXPECT_NEAR(mean, 0.0, 0.01);
  EXPECT_NEAR(sum2 / kN - mean * mean, 1.0, 0.02);
}

// With seed 12345 the generator's 31021st number is exactly 0; as u1 it would give ln 0.
TEST_F(RandnTest, ZeroUniformIsDrawnAgain) {
  constexpr int kBefore = 31020;
  std::int32_t seed = 12345;
  for (int k = 0; k < kBefore; ++k) RANDOM(0.0f, 1.0f, 1, seed);
  ASSERT_EQ(RANDOM(0.0f, 1.0f, 1, seed), 0.0f);
  reset_all_module_state();

  seed = 12345;
  for (int k = 0; k < kBefore; ++k) RANDOM(0.0f, 1.0f, 1, seed);
  // The generator now stands just before the zero, which becomes u1 of this pair.
  const float first = RANDN(seed);
  const float second = RANDN(seed);
  EXPECT_TRUE(std::isfinite(first));
  EXPECT_TRUE(std::isfinite(second));
}

}  // namespace
}  // namespace orva::normal_random_test
