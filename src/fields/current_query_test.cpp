#include "fields/current_query.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "base/test_support.h"
#include "fields/felkor.h"

namespace orva::current_query_test {
namespace {

struct Velocity {
  float ux = -7.0f, uy = -7.0f, uz = -7.0f;
  std::int32_t ierr = 0;
};

class CurrentQueryTest : public test_support::FolderConsoleTest {
 protected:
  static Velocity at(float z, float t = 0.0f, std::int32_t ierr = 0) {
    Velocity v;
    v.ierr = ierr;
    FELKOR::GET_CURRENT(3.0f, 4.0f, z, t, v.ux, v.uy, v.uz, v.ierr);
    return v;
  }
  static void expect_near(const Velocity& v, float ux, float uy, float uz, double tol,
                          const std::string& what) {
    EXPECT_EQ(v.ierr, 0) << what;
    EXPECT_NEAR(v.ux, ux, tol) << what;
    EXPECT_NEAR(v.uy, uy, tol) << what;
    EXPECT_NEAR(v.uz, uz, tol) << what;
  }
  static void expect_untouched(const Velocity& v, std::int32_t ierr, const std::string& what) {
    EXPECT_EQ(v.ierr, ierr) << what;
    EXPECT_EQ(v.ux, -7.0f) << what;
    EXPECT_EQ(v.uy, -7.0f) << what;
    EXPECT_EQ(v.uz, -7.0f) << what;
  }
  std::int32_t read(const std::string& text) {
    write_file("current.inp", text);
    std::int32_t ierr = 0;
    FELKOR::INITIALIZE_FELKOR(44, "current.inp", ierr);
    return ierr;
  }
  static void profile(std::array<float, 6> prof) {
    std::int32_t ierr = 0;
    FELKOR::SET_CURRENT(1, 2, prof, 0, {}, {}, {}, {}, {}, ierr);
    ASSERT_EQ(ierr, 0);
  }
};

TEST_F(CurrentQueryTest, NoFieldAnswersMinusOne) {
  expect_untouched(at(-5.0f), -1, "before any set-up");
}

TEST_F(CurrentQueryTest, ShearKeepsSpeedLinearAndDirectionFromComponents) {
  // Speed 1 along x at the surface and along y at -10: at 45 degrees midway.
  profile({0, -10, 1, 0, 0, 1});
  const float half = std::sqrt(0.5f);
  expect_near(at(-5.0f), half, half, 0.0f, 1e-6, "crossed");
  expect_near(at(0.0f), 1.0f, 0.0f, 0.0f, 0.0, "top level");
  expect_near(at(-10.0f), 0.0f, 1.0f, 0.0f, 0.0, "bottom level");
  // Opposite directions cancel midway.
  profile({0, -10, 1, -1, 0, 0});
  expect_near(at(-5.0f), 0.0f, 0.0f, 0.0f, 1e-7, "opposed");
  // A caller's negative status gets no outputs, though the evaluation succeeds.
  expect_untouched(at(-5.0f, 0.0f, -4), -4, "negative status in");
}

TEST_F(CurrentQueryTest, HarmonicCurrentOfOneLevel) {
  // U = 0, theta 30 degrees, u = 2, phi = 0, period 100.
  ASSERT_EQ(read("FLUC CURR SPEC\n1\n1 1\n-10\n100\n0\n30\n2\n0\nEND\n"), 0);
  expect_near(at(-50.0f, 0.0f), 0.0f, 0.0f, 0.0f, 1e-7, "t = 0");
  expect_near(at(5.0f, 25.0f), 2.0f * std::cos(0.5235988f), 2.0f * std::sin(0.5235988f), 0.0f,
              1e-6, "quarter period");
  // Two levels are extrapolated above the highest one.
  ASSERT_EQ(read("FLUC CURR SPEC\n1\n1 2\n-10\n-20\n100\n1\n0\n0\n0\n2\n0\n0\n0\nEND\n"), 0);
  expect_near(at(0.0f), 0.0f, 0.0f, 0.0f, 1e-6, "extrapolated");
  expect_near(at(-15.0f), 1.5f, 0.0f, 0.0f, 1e-6, "between");
}

TEST_F(CurrentQueryTest, FileCurrentFollowsTheRecords) {
  // Two levels, three records at t = 0, 10, 20 with x speeds 1, 2, 4 at the top and half of
  // that at -10.
  write_file("steps.ts",
             "0\n-10\n"
             "0 1 1 0 0\n0 2 0.5 0 0\n"
             "10 1 2 0 0\n10 2 1 0 0\n"
             "20 1 4 0 0\n20 2 2 0 0\n");
  ASSERT_EQ(read("FLUC CURR SPEC\n2\n3 2\nsteps.ts\nEND\n"), 0);
  struct Case {
    float z, t, ux;
  };
  const Case cases[] = {
      {0.0f, -10.0f, 0.0f},  // before the first record: extrapolated backwards
      {0.0f, 0.0f, 1.0f},    {-5.0f, 10.0f, 1.5f},  {-20.0f, 10.0f, 1.0f},
      {0.0f, 15.0f, 3.0f},   // the pointer moves on to the last interval
      {0.0f, 5.0f, 1.0f},    // earlier than that interval: extrapolated backwards from it
      {0.0f, 50.0f, 4.0f},   {-10.0f, 99.0f, 2.0f},  // after the last record it holds
  };
  for (const Case& c : cases) {
    expect_near(at(c.z, c.t), c.ux, 0.0f, 0.0f, 1e-6,
                "z " + std::to_string(c.z) + " t " + std::to_string(c.t));
  }
  EXPECT_EQ(FELKOR::state().itstep, 3);
}

TEST_F(CurrentQueryTest, EkmanVeering) {
  ASSERT_EQ(read("EKMA VEER CURR\n1.2 45 0.01 1.0 100\n2\nEND\n"), 0);
  const double depth = std::sqrt(2.0 * 0.01 / (1.458e-4 * std::sin(1.0)));
  EXPECT_NEAR(depth, 12.76782, 1e-5);
  expect_near(at(-100.0f), 0.0f, 0.8485281f, 0.0f, 1e-5, "at the offset");
  expect_near(at(static_cast<float>(-100.0 + depth * 3.14159265358979 / 2.0)), 0.8485281f,
              0.6721365f, 0.0f, 1e-5, "a quarter turn down the spiral");
  // Kinds without a formula have nothing to answer.
  for (const char* kind : {"1", "3", "4"}) {
    ASSERT_EQ(read(std::string("EKMA VEER CURR\n1.2 45 0.01 1.0 100\n") + kind + "\nEND\n"), 0);
    expect_untouched(at(-100.0f), -1, std::string("kind ") + kind);
  }
}

TEST_F(CurrentQueryTest, SpatialFieldFromTheFileIsALineCurrent) {
  // One vertical line of one level: its velocity wherever the query point lies.
  ASSERT_EQ(read("STAT SPAT VARY\n1\n0 0 0 1 0 0\nEND\n"), 0);
  EXPECT_EQ(FELKOR::state().ipolmet, 2);
  expect_near(at(-1.0f), 1.0f, 0.0f, 0.0f, 0.0, "one point");
  // The other kind answers no current and leaves the status alone.
  std::array<float, 3> result = {1, 2, 3};
  std::int32_t ierr = 4;
  STAT_SPAT(0, {}, {}, 0, 0, 0, result, ierr);
  EXPECT_EQ(result, (std::array<float, 3>{0, 0, 0}));
  EXPECT_EQ(ierr, 4);
}

TEST_F(CurrentQueryTest, EqualLevelsGiveOneOfTheirVectors) {
  ASSERT_EQ(read("STAT SHEA CURR\n4\n0 1 0 0\n-5 2 0 0\n-5 3 0 0\n-9 1 0 0\nEND\n"), 0);
  expect_near(at(-2.0f), 1.4f, 0.0f, 0.0f, 1e-6, "first interval");
  expect_near(at(-5.0f), 3.0f, 0.0f, 0.0f, 0.0, "on the equal levels");
  expect_near(at(-7.0f), 2.0f, 0.0f, 0.0f, 1e-6, "below them");
}

}  // namespace
}  // namespace orva::current_query_test
