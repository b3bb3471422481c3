#include "waves/spreading.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "base/test_support.h"

namespace orva::spreading_test {
namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kDeg = kPi / 180.0f;

struct Sector {
  std::int32_t m = 0;
  std::array<float, 2 * kSectorIntervals> lim{};
};

Sector sector(float theta0) {
  Sector s;
  const std::array<float, 2> par = {theta0, 0.0f};
  DIR_ZOZ_LIMITS(s.m, par, kPi / 2.0f, s.lim);
  return s;
}

TEST(SpreadingTest, SectorIntervals) {
  struct Case {
    float theta0;
    std::vector<std::array<float, 2>> want;
  };
  const Case cases[] = {
      {0.2f, {{0.0f, 0.2f}, {0.2f - kPi / 2.0f + kTwoPi, kTwoPi}, {0.2f, 0.2f + kPi / 2.0f}}},
      {6.0f, {{6.0f - kPi / 2.0f, 6.0f}, {6.0f, kTwoPi}, {0.0f, 6.0f + kPi / 2.0f - kTwoPi}}},
      {kPi, {{kPi / 2.0f, kPi}, {kPi, 3.0f * kPi / 2.0f}}},
  };
  for (const Case& c : cases) {
    const Sector s = sector(c.theta0);
    ASSERT_EQ(s.m, static_cast<std::int32_t>(c.want.size())) << c.theta0;
    for (std::size_t k = 0; k < c.want.size(); ++k) {
      EXPECT_FLOAT_EQ(s.lim[k], c.want[k][0]) << c.theta0 << " interval " << k + 1;
      EXPECT_FLOAT_EQ(s.lim[kSectorIntervals + k], c.want[k][1]) << c.theta0;
    }
  }
}

// The weight is a density over the sector: it integrates to 1 around any main direction, and
// a direction on a bound belongs to the sector.
TEST(SpreadingTest, WeightIntegratesToOne) {
  EXPECT_FLOAT_EQ(spreading_constant(2.0f), 2.0f / kPi);
  EXPECT_FLOAT_EQ(spreading_constant(0.0f), 1.0f / kPi);
  for (float theta0 : {0.2f, kPi, 6.0f}) {
    const Sector s = sector(theta0);
    for (float n : {0.0f, 2.0f, 3.5f}) {
      const std::array<float, 2> par = {theta0, n};
      const float cn = spreading_constant(n);
      constexpr int kSteps = 200000;
      const double h = 2.0 * kPi / kSteps;
      double sum = 0.0;
      for (int k = 0; k <= kSteps; ++k) {
        const double w = spreading_weight(static_cast<float>(k * h), par, cn, s.m, s.lim);
        sum += (k == 0 || k == kSteps) ? w / 2.0 : w;
      }
      EXPECT_NEAR(sum * h, 1.0, 1e-3) << theta0 << " n " << n;
    }
  }
  const Sector s = sector(kPi);
  const std::array<float, 2> flat = {kPi, 0.0f};
  EXPECT_EQ(spreading_weight(kPi / 2.0f, flat, 1.0f, s.m, s.lim), 1.0f);
  EXPECT_EQ(spreading_weight(kPi / 2.0f - 0.001f, flat, 1.0f, s.m, s.lim), 0.0f);
}

// In float the cosine at the sector edge is slightly negative: a non-integer power of it must
// not turn into NaN.
TEST(SpreadingTest, EdgeWeightIsZeroNotNan) {
  const Sector s = sector(0.0f);
  const std::array<float, 2> par = {0.0f, 3.5f};
  ASSERT_EQ(s.m, 3);
  const float edge = s.lim[kSectorIntervals + 2];  // the upper bound, pi/2
  ASSERT_LT(std::cos(edge), 0.0f);
  EXPECT_EQ(spreading_weight(edge, par, spreading_constant(3.5f), s.m, s.lim), 0.0f);
}

TEST(SpreadingTest, DirfftPicksTheSectorAndItsNeighbours) {
  std::vector<float> tf;
  for (int d = 0; d < 360; d += 15) tf.push_back(static_cast<float>(d) * kDeg);
  const auto ntf = static_cast<std::int32_t>(tf.size());
  std::vector<float> sel(3 * tf.size() + 2, -1.0f);
  std::int32_t nsel = -1;
  DIRFFT(ntf, tf, 0.0f, 40.0f * kDeg, 0.0f, nsel, sel);
  ASSERT_EQ(nsel, 7);
  for (int k = 0; k < 7; ++k) {
    EXPECT_NEAR(sel[k] / kDeg, -45.0f + 15.0f * static_cast<float>(k), 1e-4f) << k;
  }
  // A shorter list gets what fits and the full count, for the caller to refuse.
  std::vector<float> short_list(4, -1.0f);
  DIRFFT(ntf, tf, 0.0f, 40.0f * kDeg, 0.0f, nsel, short_list);
  EXPECT_EQ(nsel, 7);
  EXPECT_NEAR(short_list[3] / kDeg, 0.0f, 1e-4f);

  // Nothing inside the sector and nothing within pi/2 of its edges.
  const std::vector<float> far = {3.0f, 3.1f};
  DIRFFT(2, far, 0.0f, 0.1f, 0.0f, nsel, sel);
  EXPECT_EQ(nsel, 0);
}

// The headings of a body at HEAD that turns up to HW in a sea from WDIR: the relative wave
// directions r = WDIR - heading of the turning range, the table directions among them and the
// nearest beyond each end (within 90 degrees), each as the heading WDIR - r, taken in the turn
// around HEAD. Worked by hand per case (degrees):
TEST(SpreadingTest, DirfftHeadingsLieAroundTheBodysOwnHeading) {
  struct Case {
    const char* what;
    std::vector<float> table;
    float head, hw, wdir;
    std::vector<float> headings;
  };
  const std::vector<float> quarter = {0, 90, 180, 270, 360};
  std::vector<float> thirty;
  for (int d = 0; d <= 360; d += 30) thirty.push_back(static_cast<float>(d));
  const Case cases[] = {
      // r in (-45, 45): table 0 inside, -90 and 90 beyond: headings 90, 0, -90.
      {"quarter steps, heading 0", quarter, 0, 45, 0, {-90, 0, 90}},
      // r in (-55, 35): the same table directions, so the same headings.
      {"quarter steps, heading 10", quarter, 10, 45, 0, {-90, 0, 90}},
      {"quarter steps, heading -10", quarter, -10, 45, 0, {-90, 0, 90}},
      // r in (-55, 35): -30, 0, 30 inside, -60 and 60 beyond.
      {"30-degree steps, heading 10", thirty, 10, 45, 0, {-60, -30, 0, 30, 60}},
      // r in (-45, 45): 0 inside, -120 and 120 beyond (within 90 degrees of the ends).
      {"120-degree steps", {0, 120, 240, 360}, 0, 45, 0, {-120, 0, 120}},
      // r in (-135, 135): -90, 0, 90 inside, 180 beyond either end: the list closes the turn.
      {"a sector reaching behind", quarter, 0, 135, 0, {-180, -90, 0, 90, 180}},
      // Wave from 90, heading 200: r in (-155, -65), i.e. 205..295: 270 inside, 180 and 360
      // beyond: headings -90, -180, -270, which lie around 200 as 270, 180, 90.
      {"heading 200", quarter, 200, 45, 90, {90, 180, 270}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<float> tf;
    for (const float d : c.table) tf.push_back(d * kDeg);
    std::vector<float> sel(3 * tf.size() + 2, -999.0f);
    std::int32_t nsel = -1;
    DIRFFT(static_cast<std::int32_t>(tf.size()), tf, c.head * kDeg, c.hw * kDeg, c.wdir * kDeg,
           nsel, sel);
    ASSERT_EQ(nsel, static_cast<std::int32_t>(c.headings.size()));
    for (std::size_t k = 0; k < c.headings.size(); ++k) {
      EXPECT_NEAR(sel[k] / kDeg, c.headings[k], 1e-3f) << k;
    }
  }
}

TEST(SpreadingTest, DirfftDropsNearDuplicates) {
  // 0.02 rad apart: one of the pair is dropped.
  const std::vector<float> tf = {0.0f, 0.02f, 0.5f, 1.0f};
  std::vector<float> sel(14, 0.0f);
  std::int32_t nsel = 0;
  DIRFFT(4, tf, 0.0f, 0.6f, 0.5f, nsel, sel);
  ASSERT_EQ(nsel, 3);
  EXPECT_FLOAT_EQ(sel[0], -0.5f);
  EXPECT_FLOAT_EQ(sel[1], 0.0f);
  EXPECT_FLOAT_EQ(sel[2], 0.48f);
}

}  // namespace
}  // namespace orva::spreading_test
