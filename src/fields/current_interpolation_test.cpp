#include "fields/current_interpolation.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace orva::current_interpolation_test {
namespace {

// A profile: levels, directions, and speeds followed by the vertical speeds (offset n).
struct Column {
  std::vector<float> z, dir, vel;
};

std::array<double, 3> blend(const Column& a, const Column& b, double w1, double w2, double z) {
  std::array<double, 3> v{};
  INTCUR(a.z, a.dir, a.vel, static_cast<std::int32_t>(a.z.size()), b.z, b.dir, b.vel,
         static_cast<std::int32_t>(b.z.size()), static_cast<std::int32_t>(a.z.size()), w1, w2, z,
         v);
  return v;
}

// Speed 2 along x at the surface, 1 along y at -100; vertical speeds 0.2 and 0.4.
const Column kSurfaceDown{{0.0f, -100.0f}, {0.0f, 1.5707964f}, {2.0f, 1.0f, 0.2f, 0.4f}};

TEST(IntcurTest, OneProfileIsInterpolatedBetweenItsLevels) {
  const Column unused{{0.0f, -30.0f}, {0.0f, 0.0f}, {9.0f, 9.0f, 9.0f, 9.0f}};
  struct Case {
    double z;
    std::array<double, 3> expected;
  };
  for (const Case& c : {Case{-50.0, {1.0, 0.5, 0.3}}, Case{5.0, {2.0, 0.0, 0.2}},
                        Case{-150.0, {0.0, 1.0, 0.4}}, Case{0.0, {2.0, 0.0, 0.2}},
                        Case{-100.0, {0.0, 1.0, 0.4}}, Case{-25.0, {1.5, 0.25, 0.25}}}) {
    SCOPED_TRACE(c.z);
    const auto v = blend(kSurfaceDown, unused, 1.0, 0.0, c.z);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(v[k], c.expected[k], 1e-6);
  }
}

TEST(IntcurTest, EachProfileIsSampledAtTheSameFractionOfItsDepth) {
  // Uniform speed 1 along x over 40 m, and along y over 80 m; the blend's bottom is at -60.
  const Column shallow{{0.0f, -40.0f}, {0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
  const Column deep{{0.0f, -80.0f}, {1.5707964f, 1.5707964f}, {0.0f, 2.0f, 0.0f, 0.0f}};
  const auto v = blend(shallow, deep, 0.5, 0.5, -30.0);  // half depth: -20 and -40
  EXPECT_NEAR(v[0], 0.5 * 0.5, 1e-6);
  EXPECT_NEAR(v[1], 0.5 * 1.0, 1e-6);
}

TEST(IntcurTest, DegenerateProfilesGiveFiniteValues) {
  const Column single{{-20.0f}, {0.0f}, {1.5f, 0.1f}};
  const Column equal{{-10.0f, -10.0f}, {0.0f, 0.0f}, {1.0f, 3.0f, 0.0f, 0.0f}};
  const Column at_surface{{0.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 3.0f, 0.0f, 0.0f}};
  const Column upward{{-100.0f, 0.0f, -50.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 3.0f, 0, 0, 0}};
  const Column above_ground{{0.0f, 20.0f, 10.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 3.0f, 0, 0, 0}};
  const Column empty{};
  struct Case {
    const Column* profile;
    double z;
    double x;
  };
  for (const Case& c : {Case{&single, -5.0, 1.5}, Case{&single, -40.0, 1.5},
                        Case{&single, 3.0, 1.5}, Case{&equal, -10.0, 1.0},
                        Case{&equal, -5.0, 1.0}, Case{&at_surface, 0.0, 1.0},
                        Case{&at_surface, -1.0, 3.0}, Case{&upward, -25.0, 2.5},
                        Case{&above_ground, 5.0, 3.0},
                        Case{&empty, -1.0, 0.0}}) {
    const auto v = blend(*c.profile, *c.profile, 1.0, 0.0, c.z);
    for (double x : v) EXPECT_TRUE(std::isfinite(x)) << c.z;
    EXPECT_NEAR(v[0], c.x, 1e-6) << c.z;
  }
  // A vertical column the speeds do not hold reads as 0; a count beyond the arrays is cut.
  std::array<double, 3> v{};
  const std::vector<float> z{0.0f, -10.0f}, d{0.0f, 0.0f}, s{1.0f, 1.0f};
  INTCUR(z, d, s, 7, z, d, s, 2, 2, 0.5, 0.5, -5.0, v);
  EXPECT_NEAR(v[0], 1.0, 1e-6);
  EXPECT_EQ(v[2], 0.0);
}

}  // namespace
}  // namespace orva::current_interpolation_test
