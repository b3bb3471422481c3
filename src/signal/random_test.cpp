#include "signal/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "base/test_support.h"

namespace orva::random_test {
namespace {

using Ran2Test = test_support::FolderConsoleTest;

// The first values from seed -1, worked out by hand from the generator's definition.
TEST_F(Ran2Test, SequenceFromSeedMinusOne) {
  const std::vector<float> want = {0.22098246f, 0.16709219f, 0.5601877f,
                                   0.22864746f, 0.45925143f, 0.038962223f};
  std::int32_t idum = -1;
  for (float w : want) EXPECT_EQ(RAN2(idum), w);
  EXPECT_EQ(idum, 640106);
  // A negative seed rebuilds the table: the same sequence again.
  idum = -1;
  for (float w : want) EXPECT_EQ(RAN2(idum), w);
}

TEST_F(Ran2Test, LargeAndPositiveFirstSeedsStayInRange) {
  std::int32_t idum = INT_MAX;  // positive first seed: the table is built from it
  EXPECT_EQ(RAN2(idum), 0.93277967f);
  EXPECT_EQ(RAN2(idum), 0.9069655f);
  EXPECT_EQ(RAN2(idum), 0.82065618f);
  EXPECT_EQ(idum, 492486);
  for (std::int32_t seed : {INT_MAX - 1, -INT_MAX, INT_MIN, 714025, -714025, 0}) {
    reset_ran2();
    std::int32_t s = seed;
    for (int i = 0; i < 1000; ++i) {
      const float r = RAN2(s);
      ASSERT_GE(r, 0.0f) << seed;
      ASSERT_LT(r, 1.0f) << seed;
    }
  }
  // A caller that changes its seed to a large positive value between calls.
  std::int32_t s = INT_MAX;
  const float r = RAN2(s);
  EXPECT_GE(r, 0.0f);
  EXPECT_LT(r, 1.0f);
}

TEST_F(Ran2Test, RandomRebuildsFromTheSeedOrAdvancesIt) {
  std::int32_t seed = 5;
  const float a = RANDOM(-2.0f, 2.0f, 0, seed);
  EXPECT_EQ(seed, 5);
  std::int32_t copy = -5;
  reset_ran2();
  EXPECT_EQ(a, -2.0f + 4.0f * RAN2(copy));
  const float b = RANDOM(10.0f, 20.0f, 1, seed);
  EXPECT_NE(seed, 5);
  EXPECT_GE(b, 10.0f);
  EXPECT_LE(b, 20.0f);
  // INIT <= 0 starts the same sequence again.
  std::int32_t again = 5;
  EXPECT_EQ(RANDOM(-2.0f, 2.0f, -1, again), a);
}

// A restart gives the same sequence after other draws whatever the seed's sign, and seeds of
// opposite sign give different sequences.
TEST_F(Ran2Test, RestartRepeatsForEverySeed) {
  const auto sequence = [](std::int32_t seed) {
    std::vector<float> v = {RANDOM(0.0f, 1.0f, 0, seed)};
    for (int i = 0; i < 5; ++i) v.push_back(RANDOM(0.0f, 1.0f, 1, seed));
    return v;
  };
  for (std::int32_t seed : {0, -1, -7, 1}) {
    const std::vector<float> first = sequence(seed);
    std::int32_t other = 12345;
    for (int i = 0; i < 50; ++i) RAN2(other);
    EXPECT_EQ(sequence(seed), first) << seed;
  }
  EXPECT_NE(sequence(1), sequence(-1));
}

}  // namespace
}  // namespace orva::random_test
