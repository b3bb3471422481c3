#include "forces/turbine_loads.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "base/machine_constants.h"
#include "base/test_support.h"
#include "base/units.h"
#include "turbines/rotor_models.h"

namespace orva::turbine_loads_test {
namespace {

using I32 = std::int32_t;

constexpr double kTwoPi = 6.283185307179586;
constexpr std::array<double, 9> kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
// Rolled 90 degrees: body y along global z, body z along global -y.
constexpr std::array<double, 9> kRoll90 = {1, 0, 0, 0, 0, 1, 0, -1, 0};

// Models in place of the rotors and controllers, counting their calls.
struct Calls {
  int torque = 0, pitch = 0, external = 0, gent = 0;
  std::vector<double> exchange;
};
Calls calls;

void hawt_model(I32, std::span<const float>, std::span<const double> wind,
                std::span<const double> T, double, std::span<const double> vel,
                std::span<double> loads, I32, I32, I32&) {
  HorizontalRotor& r = turbine_state().horizontal;
  std::array<double, 3> w = {wind[0], wind[1], wind[2]};
  // Body axes of an upright rotor: the model's order y, z, x.
  (void)T;
  r.results = {static_cast<float>(vel[3]), static_cast<float>(w[1]), static_cast<float>(w[2]),
               static_cast<float>(w[0]), 10, 20, 30, 40, 50, 60,
               static_cast<float>(60 * vel[3])};
  const std::array<double, 6> body = {30, 10, 20, 60, 40, 50};
  std::copy(body.begin(), body.end(), loads.begin());
}
void torque_model(double, double, std::span<const float>, double& torque, double& slope,
                  double& speed, double& shaft, I32, I32&) {
  torque = 100.0 * ++calls.torque;
  slope = 0.0;
  speed = kTwoPi;
  shaft = 25.0;
}
void pitch_model(double, double, I32, I32&) {
  ++calls.pitch;
  turbine_state().horizontal.pitch_command = {0.1f, 0.2f, 0.3f};
}
void external_model(double, std::span<const double> exchange, std::span<double> output, I32,
                    I32&) {
  ++calls.external;
  calls.exchange.assign(exchange.begin(), exchange.end());
  const std::array<double, 6> out = {7, 0.01, 0.02, 0.03, kTwoPi / 2, 9};
  std::copy(out.begin(), out.end(), output.begin());
}
void vawt_model(std::span<const double> wind, std::span<const double>, std::span<const double>,
                double, std::span<const double> vel, std::span<double> loads, double, I32, I32,
                I32&) {
  VerticalRotor& r = turbine_state().vertical;
  r.results = {static_cast<float>(vel[5]), static_cast<float>(wind[0]),
               static_cast<float>(wind[1]), static_cast<float>(wind[2]), 1, 2, 3, 4, 5, 6,
               static_cast<float>(6 * vel[5]), 1.25f};
  for (std::size_t i = 0; i < 6; ++i) loads[i] = static_cast<double>(i + 1);
}
void gent_model(double, double, double, std::span<const double> wind, double& torque,
                double& control2, double& filtered, I32, I32&) {
  torque = 10.0 * ++calls.gent;
  control2 = 3.0;
  filtered = kTwoPi;
  turbine_state().vertical.filtered_wind =
      static_cast<float>(std::sqrt(wind[0] * wind[0] + wind[1] * wind[1] + wind[2] * wind[2]));
}

class TurbineLoadsTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    calls = {};
    RotorModels& m = rotor_models();
    m.hawt = hawt_model;
    m.torque = torque_model;
    m.pitch = pitch_model;
    m.external = external_model;
    m.vawt = vawt_model;
    m.vawt_control = gent_model;
    HorizontalRotor& h = turbine_state().horizontal;
    h.blades = 3;
    h.blade_pitch = {0, 0, 0};
    turbine_state().vertical.controller_interval = 1.0;
    gammas_.insert(gammas_.end(), kIdentity.begin(), kIdentity.end());
    gammas_.insert(gammas_.end(), kIdentity.begin(), kIdentity.end());
  }
  // The rows written to the result unit.
  std::vector<std::string> rows(const std::string& name) {
    units().close(ISETMC(74));
    std::ifstream in(name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  void open(const std::string& name) {
    ASSERT_EQ(units().open(ISETMC(74), name, OpenOptions{FileStatus::New}), 0);
  }
  I32 senkil(I32 iprog, I32 counter, double time, I32 control = 0, I32 store = 0) {
    I32 ierr = 0;
    w_.fill(0.0);
    ORVA2_SENKIL(iprog, counter, time, wind_, 0.1, 1, gammas_, vel_, state_, w_, rcpl_, control,
                 store, 6, ierr);
    return ierr;
  }
  I32 vturb(I32 counter, double time, I32 store = 0) {
    I32 ierr = 0;
    ORVA2_VTURB(3, counter, time, wind_, 0.1, 1, 2, gammas_, vel_, w_, rcpl_, store, 6, ierr);
    return ierr;
  }

  std::vector<double> gammas_;
  std::vector<double> vel_ = {0, 0, 0, 0.5, 0, 2.0, 0, 0, 0, 0, 0, 0};
  std::vector<double> state_ = std::vector<double>(24, 1.0);
  std::array<float, 3> wind_ = {8, 0, 0};
  std::array<double, 6> w_{};
  std::array<double, 5> rcpl_{};
};

TEST_F(TurbineLoadsTest, RotorWindAtTheBladeElements) {
  HorizontalRotor& h = turbine_state().horizontal;
  h.element_positions = {0, 1, 0, 0, -1, 0};
  h.element_winds.assign(6, -1.0f);
  const std::array<double, 12> statew{};
  const std::array<float, 3> wind = {0, 0, 5};
  I32 ierr = 0;
  // A wind model below 10: every element sees the wind at the body, in body axes.
  GETWIND_WT(0.0, statew, kRoll90, 1, wind, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(h.element_winds, (std::vector<float>{0, 5, 0, 0, 5, 0}));
  // The vertical-axis rotor turns the wind with the other body's matrix.
  VerticalRotor& v = turbine_state().vertical;
  v.element_positions = {1, 0, 0};
  v.element_winds.assign(3, -1.0f);
  GETWIND_VWT(0.0, statew, kRoll90, kIdentity, 1, wind, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(v.element_winds, (std::vector<float>{0, 0, 5}));
  // A wind field that cannot answer fails under the routine's name.
  GETWIND_WT(0.0, statew, kRoll90, 10, wind, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("ROUTINE - GETWIND_WT")) << output();
}

// The built-in regulators act at counter 0 only: later evaluations of the step keep torque and
// pitch; the coupling gets minus the torque; the row matches its fixed layout.
TEST_F(TurbineLoadsTest, HorizontalAxisControllerOncePerStepAndItsRow) {
  open("WindTurbineResults.txt");
  ASSERT_EQ(senkil(3, 0, 1.5, 0, 1), 0);
  EXPECT_EQ(w_, (std::array<double, 6>{30, 10, 20, 60, 40, 50}));
  EXPECT_EQ(rcpl_[3], -100.0);
  for (int k = 0; k < 3; ++k) ASSERT_EQ(senkil(3, 1, 1.6), 0);
  EXPECT_EQ(calls.torque, 1);
  EXPECT_EQ(calls.pitch, 1);
  EXPECT_EQ(rcpl_[3], -100.0);
  EXPECT_EQ(turbine_state().horizontal.blade_pitch, (std::vector<float>{0.1f, 0.2f, 0.3f}));
  ASSERT_EQ(senkil(3, 0, 1.7), 0);
  EXPECT_EQ(calls.torque, 2);
  EXPECT_EQ(rcpl_[3], -200.0);
  // The static program steps no controller and hands no torque.
  rcpl_[3] = 1.0;
  ASSERT_EQ(senkil(2, 0, 0.0), 0);
  EXPECT_EQ(calls.torque, 2);
  EXPECT_EQ(rcpl_[3], 1.0);
  EXPECT_EQ(w_[0], 30.0);
  const std::vector<std::string> lines = rows("WindTurbineResults.txt");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            "        1.500       0.500      60.000       5.730     100.000      25.000      30.000"
            "       0.000       0.000       8.000      10.000      20.000      30.000      40.000"
            "      50.000      60.000       0.000       0.000       0.000");
}

TEST_F(TurbineLoadsTest, ExternalControllerExchange) {
  ASSERT_EQ(senkil(3, 0, 2.0, 1), 0);
  ASSERT_EQ(senkil(3, 1, 2.1, 1), 0);
  EXPECT_EQ(calls.external, 1);
  EXPECT_EQ(calls.torque, 0);
  std::vector<double> expected = {0.5, 0, 0, 0};
  for (int k = 0; k < 6; ++k) expected.push_back(1.0);
  for (int k = 0; k < 6; ++k) expected.push_back(vel_[static_cast<std::size_t>(k)]);
  for (int k = 0; k < 6; ++k) expected.push_back(0.0);
  for (double v : {8.0, 0.0, 0.0}) expected.push_back(v);
  EXPECT_EQ(calls.exchange, expected);
  EXPECT_EQ(rcpl_[3], -7.0);
  EXPECT_EQ(turbine_state().horizontal.blade_pitch, (std::vector<float>{0.01f, 0.02f, 0.03f}));
  open("WindTurbineResults.txt");
  ASSERT_EQ(senkil(3, 1, 2.2, 1, 1), 0);
  const std::vector<std::string> lines = rows("WindTurbineResults.txt");
  ASSERT_EQ(lines.size(), 1u);
  // Generator speed pi rad/s: 30 rpm; the controller's last output in column 6.
  EXPECT_EQ(lines[0].substr(0, 85),
            "        2.200       0.500      30.000       0.573       7.000       9.000      30.000");
}

// The vertical-axis controller samples at its own interval: between samples the torque and the
// filtered speed stay, and each sample clears the element states.
TEST_F(TurbineLoadsTest, VerticalAxisControllerKeepsTorqueBetweenSamples) {
  wind_ = {3, 4, 0};
  open("VAWTResults.txt");
  ASSERT_EQ(vturb(0, 0.0), 0);
  EXPECT_EQ(calls.gent, 1);
  EXPECT_EQ(rcpl_[3], -10.0);
  ASSERT_EQ(vturb(0, 0.5, 1), 0);
  EXPECT_EQ(calls.gent, 1);
  EXPECT_EQ(rcpl_[3], -10.0);
  turbine_state().vertical.element_states = {7, 7};
  ASSERT_EQ(vturb(1, 1.0), 0);
  EXPECT_EQ(calls.gent, 1);
  ASSERT_EQ(vturb(0, 1.0), 0);
  EXPECT_EQ(calls.gent, 2);
  EXPECT_EQ(rcpl_[3], -20.0);
  EXPECT_EQ(turbine_state().vertical.element_states, (std::vector<float>{0, 0}));
  EXPECT_EQ(w_, (std::array<double, 6>{1, 2, 3, 4, 5, 6}));
  const std::vector<std::string> lines = rows("VAWTResults.txt");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            "        0.500       2.000      60.000       0.000      10.000       3.000      12.000"
            "       3.000       4.000       0.000       1.000       2.000       3.000       4.000"
            "       5.000       6.000       1.250       5.000");
}

TEST_F(TurbineLoadsTest, RotorModelsNotBuiltYetFailTheEvaluation) {
  rotor_models() = {};
  EXPECT_EQ(senkil(3, 0, 0.0), -1);
  EXPECT_TRUE(shown("*** ERROR ***  OPTION NOT YET IMPLEMENTED : ORVA2BEM"));
  EXPECT_TRUE(shown("\n     ERROR RETURN FROM ROUTINE: orva2_senkil\n")) << output();
  EXPECT_EQ(vturb(0, 0.0), -1);
  EXPECT_TRUE(shown("OPTION NOT YET IMPLEMENTED : ORVA2VAWTBEM"));
  EXPECT_TRUE(shown("ERROR RETURN FROM ROUTINE: orva2_vturb"));
}

}  // namespace
}  // namespace orva::turbine_loads_test
