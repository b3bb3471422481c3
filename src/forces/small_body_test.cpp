#include "forces/small_body.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "base/test_support.h"

namespace orva::small_body_test {
namespace {

using I32 = std::int32_t;

class SmallBodyTest : public test_support::FolderConsoleTest {
 protected:
  // Volume 2, added mass (10, 20, 30), linear drag (1, 2, 3), quadratic drag (4, 5, 6), contact
  // at z -20, maximum penetration -25, then the depth table of ND depths (-30, -5 or the first
  // last only; factors 1) and a one-depth soil force table.
  std::vector<float> record(I32 nd, std::array<float, 4> soil = {100, 50, 20, 7}) {
    std::vector<float> r{2, 10, 20, 30, 1, 2, 3, 4, 5, 6, 0, -20, -25, 1, 2000, 1, 1, 0, 1, 0, 0, 0};
    if (nd == 1) r.push_back(-5);
    if (nd == 2) r.insert(r.end(), {-30, -5});
    for (I32 c = 0; c < 10; ++c) {
      for (I32 i = 0; i < nd; ++i) r.push_back(c == 3 && i == 1 ? 3.0f : 1.0f);  // RAM3 rises
    }
    r.push_back(0);  // soil force depth
    for (float v : soil) r.push_back(v);
    return r;
  }
  void run(std::vector<float>& rec, I32 nd, I32 soil, I32 iter = 0) {
    f = {9, 9, 9};
    ierr = 0;
    FOSMLB(0, 0.0f, nd, 0, soil, 1, 0, state, vp, ap, rec, 9.81f, 1000.0f, 0.1, 1.0, iter, mass, f,
           buoy, other, 6, ierr);
  }
  std::array<double, 12> state{};
  std::array<float, 3> vp{}, ap{};
  std::array<float, 108> mass{};
  std::array<double, 3> f{}, other{};
  double buoy = 9;
  I32 ierr = 0;
};

TEST_F(SmallBodyTest, OutOfTheWaterNothingActs) {
  std::vector<float> rec = record(2);
  mass[40] = 5;
  state[2] = -1.0;  // above the last depth -5
  state[8] = -3.0;
  run(rec, 2, 0);
  EXPECT_EQ(f, (std::array<double, 3>{0, 0, 0}));
  EXPECT_EQ(buoy, 0.0);
  EXPECT_EQ(mass[40], 0.0f);
  EXPECT_EQ(ierr, 0);
}

TEST_F(SmallBodyTest, MorisonTermsAndSlammingFromTheAddedMassGradient) {
  state[2] = -10.0;
  state[8] = -2.0;  // sinking: relative flow +2 upwards
  ap = {0.5f, 0, 0};
  for (I32 nd : {1, 2}) {
    std::vector<float> rec = record(nd);
    run(rec, nd, 0);
    const double ram3 = nd == 1 ? 1.0 : 1.0 + 2.0 * 20.0 / 25.0;  // at -10 between -30 and -5
    const double slam = nd == 1 ? 0.0 : (2.0 / 25.0) * 30.0 * -2.0 * 2.0;
    EXPECT_NEAR(f[0], (1000.0 * 2 + 10) * 0.5, 1e-9) << nd;
    EXPECT_NEAR(f[2], slam + (3 + 6 * 2.0) * 2.0, 1e-4) << nd;
    EXPECT_NEAR(buoy, 1000.0 * 2 * 9.81f, 1e-6);
    EXPECT_NEAR(mass[44], 30.0 * ram3, 1e-4) << nd;
  }
}

TEST_F(SmallBodyTest, SoilReactionResting) {
  // Net downward load W on a body at rest in the soil: held up to the tip and wall capacity
  // (FTIPDO + FWALL = 120).
  const double lift = 3000.0 * static_cast<double>(9.81f);  // buoyancy and soil buoyancy
  for (const double w : {50.0, 500.0}) {
    std::vector<float> rec = record(1);
    state = {};
    state[2] = -21.0;
    other = {3, 4, -w - lift};
    run(rec, 1, 1);
    ASSERT_EQ(ierr, 0);
    EXPECT_NEAR(f[2], std::min(120.0, w), 1e-6) << w;
    EXPECT_EQ(f[0], -3.0);  // horizontal motion locked
    EXPECT_EQ(f[1], -4.0);
  }
  // Moving down fast: never more than stops the body within the step.
  std::vector<float> rec = record(1);
  mass[8] = 100;
  state[8] = -0.01;
  other = {0, 0, -lift};
  run(rec, 1, 1);
  const double stop = (100.0 + 30.0) * 0.01 / 0.1;
  EXPECT_NEAR(f[2], stop, 1e-3);
}

TEST_F(SmallBodyTest, HeldAtMaximumPenetration) {
  std::vector<float> rec = record(1);
  state[2] = -45.0;  // penetration -25
  state[6] = state[7] = state[8] = 1.0;
  other = {3, 4, -10};
  run(rec, 1, 1);
  EXPECT_EQ(f[0], -3.0);
  EXPECT_EQ(f[1], -4.0);
  EXPECT_NEAR(f[2], 10.0 - buoy, 1e-9);
  EXPECT_EQ(state[6] + state[7] + state[8], 0.0);
}

TEST_F(SmallBodyTest, SoilFractureClearsTheCavity) {
  // Cavity water 5 under a plug of stiffness 1 and area 1: plug pressure 5 above the capacity 1.
  std::vector<float> rec = record(1);
  rec.insert(rec.end(), {0, 1, 0.5f, 0});  // capacity table: SOILFR 1, FRCDEP 0.5, PSUCT 0
  rec[19] = 5.0f;
  state[2] = -21.0;
  FOSMLB(0, 0.0f, 1, 0, 2, 1, 1, state, vp, ap, rec, 9.81f, 1000.0f, 0.1, 1.0, 0, mass, f, buoy,
         other, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(rec[19], 0.0f);    // cavity volume
  EXPECT_EQ(rec[20], -21.5f);  // suction reference FRCDEP below
  EXPECT_EQ(rec[21], 0.0f);    // suction inactive
  EXPECT_TRUE(shown("     SOIL FRACTURE AT TIME : ")) << output();
}

TEST_F(SmallBodyTest, SuctionRefusedUnderSubSteppingIntegration) {
  std::vector<float> rec = record(1);
  state[2] = -21.0;
  run(rec, 1, 2, 1);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("     *** ERROR, INTEGRATION METHOD NOT ALLOWED FOR SOILPENETRATION\n"));
  EXPECT_TRUE(shown("FOSMLB"));
}

}  // namespace
}  // namespace orva::small_body_test
