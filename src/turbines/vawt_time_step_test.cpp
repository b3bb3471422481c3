#include "turbines/vawt_time_step.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "base/test_support.h"
#include "turbines/vawt_bem_helpers.h"
#include "turbines/vawt_bem_state.h"

namespace orva::vawt_time_step_test {
namespace {

using namespace orva::vawt_bem;

TEST(Longitudinal, StationsBesideAGhostBlade) {
  // Four stations at 45, 135, 225 and 315 degrees, one element: vectors of length 2 at right
  // angles at the first two.
  const double dpsi = M_PI / 2;
  const std::vector<double> field{2, 0, 0, 0, 2, 0, 0, 0, 3, 1, 1, 1};
  struct Case {
    double psi;
    std::array<double, 3> out;
  };
  const double r = std::sqrt(2.0);
  const std::array<Case, 4> cases{{{M_PI / 2, {r, r, 0}},             // half-way: length 2
                                   {0.75 * M_PI, {0, 2, 0}},          // at station 2
                                   {M_PI / 4, {2, 0, 0}},             // at station 1
                                   {2 * M_PI - M_PI / 4, {1, 1, 1}}}};  // at station 4
  for (const Case& c : cases) {
    const StationBracket b = station_bracket(c.psi, 4);
    std::array<double, 3> out{};
    INTERPOLATELONGITUDINAL(c.psi, b.psi_p, dpsi, 1, b.kn, 4, field, out);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(out.at(i), c.out.at(i), 1e-12) << c.psi;
  }
}

// Four ghost blades standing on the four stations (one element each, four real blades), section
// and station frames equal to the rotor frame, wind 10 along x, parked, fixed tip loss 1, and an
// airfoil of constant coefficients.
class Step : public test_support::FolderConsoleTest {
 protected:
  static constexpr double kRho = 1.225, kChord = 0.5, kLength = 2.5, kRadius = 5.0;
  void SetUp() override {
    FolderConsoleTest::SetUp();
    prepare();
  }
  void prepare() {
    std::int32_t status = 0;
    VAWTBEMVARIABLES_INIT(1, 4, 28, 2, 2, 6, status);
    ASSERT_EQ(status, 0);
    identity.assign(36, 0.0);
    for (std::size_t g = 0; g < 4; ++g) {
      for (std::size_t i = 0; i < 3; ++i) identity.at(9 * g + 4 * i) = 1.0;
    }
    in.NBLADES = 4;
    in.NELEMBLADE = 1;
    in.NGHOST = 4;
    in.BLADELENGTH = kLength;
    in.ROTORRADIUS = kRadius;
    in.STATIONPOS = pos;
    in.STATIONNORMAL = pos;
    in.AZIMUTH0 = 0.75 * M_PI;
    in.RHO = kRho;
    in.VISCOSITY = 1.8e-5;
    in.CHORD = chord;
    in.ELEMLENGTH = length;
    in.MIDDISTANCE = middle;
    in.TSECTION = identity;
    in.TSTATION = identity;
    in.ELEMVEL = still;
    in.WINDVEL = wind;
    in.TIPLOSSFACTOR = 1.0;
  }
  void airfoil(double cl, double cd, std::int32_t side) {
    VawtBemState& s = vawt_bem_state();
    s.NREBLOCKS = {2};
    s.NAOAPOINTS = {2, 2};
    s.RENUMBERS = {0.0, 1e8};
    s.AOATABLE = {-180, 180, -180, 180};
    s.CLTABLE.assign(4, cl);
    s.CDTABLE.assign(4, cd);
    s.CMTABLE.assign(4, 0.0);
    s.STALLSIDE.assign(4, side);
  }
  std::vector<double> identity, loads = std::vector<double>(24, 7.0);
  const std::vector<double> pos{5, 0, 0, 0, 5, 0, -5, 0, 0, 0, -5, 0};
  const std::vector<double> still = std::vector<double>(12, 0.0);
  const std::vector<double> wind{10, 0, 0, 10, 0, 0, 10, 0, 0, 10, 0, 0};
  const std::vector<double> chord{kChord}, length{kLength}, middle{0.0};
  VawtStepInput in;
};

TEST_F(Step, MomentumBalanceClipsTheInduction) {
  const double q = 0.5 * kRho * 100.0 * kChord;                   // section load per unit Cl
  const double Q = 2 * kRho * 1.0 * kLength * kRadius * (M_PI / 2) * 0.1;  // streamtube term
  struct Case {
    double cl, cd;
    std::array<double, 3> induced;
  };
  const std::array<Case, 4> cases{{
      {0, 1.2, {-5, 0, 0}},                      // large drag along the wind: half of it
      {0, 0.1, {-0.1 * q * kLength / Q, 0, 0}},  // small drag: momentum balance
      {1, 0, {0, -0.05, 0}},                     // lift across a calm component: it counts 0.1
      {-1, 0, {0, 0, 0}},                        //   and a force against it gives 0
  }};
  for (const Case& c : cases) {
    restart();
    prepare();
    airfoil(c.cl, c.cd, 2);  // flag 2: the static lift
    std::int32_t status = 0;
    VAWTBEMTIMESTEPWITHGHOSTBLADES(vawt_bem_state(), in, loads, status);
    ASSERT_EQ(status, 0);
    EXPECT_NEAR(loads.at(0), c.cd * q * kLength, 1e-9);
    EXPECT_NEAR(loads.at(1), c.cl * q * kLength, 1e-9);
    for (std::size_t k = 0; k < 4; ++k) {
      for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(vawt_bem_state().INDUCEDVELQS.at(3 * k + i), c.induced.at(i), 1e-12)
            << c.cl << " " << c.cd << " station " << k + 1;
      }
    }
  }
  // With zero states the intermediate stage moves towards the quasi-steady value.
  const double tau1 = 1.1 / (1 - 1.3 * 0.5) * kRadius / 10.0;
  restart();
  prepare();
  airfoil(0, 1.2, 2);
  std::int32_t status = 0;
  VAWTBEMTIMESTEPWITHGHOSTBLADES(vawt_bem_state(), in, loads, status);
  const std::vector<double>& rate = vawt_bem_state().STATERATES;
  EXPECT_NEAR(rate.at(16), -5.0 / tau1, 1e-12);  // W_int of station 1, first component
  EXPECT_EQ(rate.at(4), 0.0);                     // W of station 1
}

TEST_F(Step, FailedLookUpEndsTheCall) {
  in.VISCOSITY = 1e-12;  // Reynolds number above the last block
  airfoil(0, 1.2, 0);
  vawt_bem_state().STATERATES.assign(28, 7.0);
  std::int32_t status = 0;
  VAWTBEMTIMESTEPWITHGHOSTBLADES(vawt_bem_state(), in, loads, status);
  EXPECT_EQ(status, -2);
  EXPECT_EQ(vawt_error_log().count(kInterpolation), 1);
  EXPECT_EQ(vawt_error_log().count(kOutsideLibrary), 1);
  for (const double r : vawt_bem_state().STATERATES) EXPECT_EQ(r, 7.0);
  EXPECT_EQ(loads.at(0), 7.0);
}

}  // namespace
}  // namespace orva::vawt_time_step_test
