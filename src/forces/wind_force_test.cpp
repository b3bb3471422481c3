#include "forces/wind_force.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "base/test_support.h"

namespace orva::wind_force_test {
namespace {

using I32 = std::int32_t;
using WindForceTest = test_support::FolderConsoleTest;
constexpr double kPi = 3.14159265358979323846;

TEST_F(WindForceTest, MeanWindFollowsTheProfile) {
  const std::array<double, 3> point{};
  const WindChannels none{};
  std::array<float, 3> vel{};
  I32 ierr = 0;
  struct Case {
    std::array<float, 4> state;  // direction, reference height, exponent, speed
    I32 method;
    float z;
    std::array<float, 3> want;
  };
  const float b = static_cast<float>(kPi / 3);
  for (const Case& c : {
           Case{{0, 10, 0.5f, 8}, 1, 40, {16, 0, 0}},
           Case{{b, 10, 0.5f, 8}, 1, 10, {8 * std::cos(b), 8 * std::sin(b), 0}},
           Case{{0, 0.05f, 0.5f, 8}, 1, 40, {8, 0, 0}},  // profile off
           Case{{0, 10, 0.5f, 8}, 2, 40, {0, 0, 0}},     // no gust channels
           Case{{0, 10, 0.5f, 8}, 3, 40, {0, 0, 0}},
       }) {
    GETWIND_RG(1, 5.0, point, 1, c.method, none, 1, c.z, c.state, vel, 6, ierr);
    EXPECT_EQ(ierr, 0);
    for (std::size_t j = 0; j < 3; ++j) EXPECT_NEAR(vel.at(j), c.want.at(j), 1e-5) << c.method;
  }
}

TEST_F(WindForceTest, ForceFromTheCoefficientTable) {
  // Directions every 30 degrees over 0..360; column j = j (cos beta + 2).
  std::vector<float> table;
  const I32 ndir = 13;
  for (I32 i = 0; i < ndir; ++i) table.push_back(static_cast<float>(i * kPi / 6));
  for (I32 j = 1; j <= 6; ++j) {
    for (I32 i = 0; i < ndir; ++i) {
      table.push_back(static_cast<float>(j * (std::cos(i * kPi / 6) + 2)));
    }
  }
  std::array<float, 6> f{};
  std::array<float, 30> work{};
  std::array<double, 12> statew{};
  const std::array<float, 3> wind{0, 5, 0};  // towards +y
  const std::array<I32, 2> absolute{2, 1}, relative{3, 1};
  I32 ierr = 0;
  // Heading 90 degrees: the wind comes along the body x axis; then a heading of 120 degrees
  // puts it at -30, wrapped to 330.
  for (const auto& [yaw, rel] : {std::pair{kPi / 2, 0.0}, std::pair{2 * kPi / 3, 11 * kPi / 6}}) {
    statew[5] = yaw;
    FOWIFO(1, wind, ndir, table, 0, statew, absolute, work, 30, f, 6, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_NEAR(f[2], 3 * (std::cos(rel) + 2) * 25, 1e-3) << yaw;
  }
  // A body moving with the wind at its speed feels none.
  statew[7] = 5;
  FOWIFO(1, wind, ndir, table, 0, statew, relative, work, 30, f, 6, ierr);
  for (float x : f) EXPECT_EQ(x, 0.0f);
  FOWIFO(1, wind, ndir, table, 4, statew, relative, work, 30, f, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown(" *** ERROR, ILLEGAL VALUE OF WIND COEFFICIENT FORMAT"));
  EXPECT_TRUE(shown("FOWIFO"));
}

}  // namespace
}  // namespace orva::wind_force_test
