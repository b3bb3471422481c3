#include "numerics/load_ramp.h"

#include <gtest/gtest.h>

#include <array>

namespace orva::load_ramp_test {
namespace {

TEST(LoadRamp, PolynomialsAtMidRampAndTheEnds) {
  const std::array<float, 8> mid = {0.5F, 0.6875F, 0.8125F, 0.5F,
                                    0.65625F, 0.5F, 0.2265625F, 0.14453125F};
  for (std::int32_t order = 1; order <= 8; ++order) {
    SCOPED_TRACE(order);
    EXPECT_FLOAT_EQ(CLUTSP(10.0F, 5.0F, order), mid.at(static_cast<std::size_t>(order - 1)));
    EXPECT_EQ(CLUTSP(10.0F, 0.0F, order), 0.0F);
    EXPECT_EQ(CLUTSP(10.0F, -1.0F, order), 0.0F);
    EXPECT_EQ(CLUTSP(10.0F, 10.0F, order), 1.0F);
    EXPECT_EQ(CLUTSP(10.0F, 25.0F, order), 1.0F);
    // Rising and inside 0..1 over the ramp.
    float last = 0.0F;
    for (int k = 1; k < 100; ++k) {
      const float f = CLUTSP(10.0F, 0.1F * static_cast<float>(k), order);
      EXPECT_GE(f, last);
      EXPECT_LE(f, 1.0F);
      last = f;
    }
  }
  EXPECT_EQ(CLUTSP(10.0F, 5.0F, 9), 0.0F);
  EXPECT_EQ(CLUTSP(10.0F, 5.0F, 0), 0.0F);
}

TEST(LoadRamp, ExtrapolationCoefficientsFromTheSamplesBeforeTheShift) {
  std::array<float, 6> prev{}, cur{}, c1{}, c2{}, next{};
  for (std::size_t j = 0; j < 6; ++j) {
    prev.at(j) = 1.0F;
    cur.at(j) = 2.0F + static_cast<float>(j);
    next.at(j) = 5.0F;
  }
  UPEXTR(0.5F, 1, prev, cur, c1, c2, next);
  EXPECT_EQ(prev.at(0), 1.0F);
  EXPECT_EQ(c1.at(0), 0.0F);
  UPEXTR(0.5F, 0, prev, cur, c1, c2, next);
  EXPECT_FLOAT_EQ(c1.at(0), 6.0F);   // (5 - 2) / 0.5
  EXPECT_FLOAT_EQ(c2.at(0), 4.0F);   // (1 + 5 - 4) / 0.5
  EXPECT_FLOAT_EQ(c1.at(5), -4.0F);  // (5 - 7) / 0.5
  EXPECT_FLOAT_EQ(c2.at(5), -16.0F);  // (1 + 5 - 14) / 0.5
  EXPECT_EQ(prev.at(0), 2.0F);
  EXPECT_EQ(cur.at(5), 5.0F);
}

}  // namespace
}  // namespace orva::load_ramp_test
