#include "forces/turbine_loads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/machine_constants.h"
#include "base/test_support.h"
#include "base/units.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_turbines_lines.h"
#include "turbines/hawt_bem.h"
#include "turbines/hawt_setup.h"
#include "turbines/rotor_models.h"
#include "turbines/turbine_control.h"
#include "turbines/turbine_results.h"
#include "turbines/vawt_bem_state.h"
#include "turbines/vawt_description.h"
#include "turbines/vawt_setup.h"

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

void hawt_model(std::span<const double>, std::span<const double> wind,
                std::span<const double> T, double, std::span<const double> vel,
                std::span<double> loads, I32, I32, I32&) {
  // The rotor's columns of the result row: speed, power, wind in the rotor's order y, z, x
  // (body axes of an upright rotor) and the loads.
  (void)T;
  ORVA_SENKIL_RESULTS().values = {0, vel[3], 0, 0, 0, 0, 60 * vel[3], wind[1], wind[2], wind[0],
                                  10, 20, 30, 40, 50, 60, 0, 0, 0};
  const std::array<double, 6> body = {30, 10, 20, 60, 40, 50};
  std::copy(body.begin(), body.end(), loads.begin());
}
void torque_model(double, double, std::span<const double>, double& torque, double& slope,
                  double& speed, double& shaft) {
  torque = 100.0 * ++calls.torque;
  slope = 0.0;
  speed = kTwoPi;
  shaft = 25.0;
}
void pitch_model(double, double, std::span<const double>, double) {
  ++calls.pitch;
  WINDTURBINE_CONTROL().PITCHNEW = {0.1, 0.2, 0.3};
}
void external_model(double, std::span<const double> exchange, std::span<double> output, I32&) {
  ++calls.external;
  calls.exchange.assign(exchange.begin(), exchange.end());
  const std::array<double, 6> out = {7, 0.01, 0.02, 0.03, kTwoPi / 2, 9};
  std::copy(out.begin(), out.end(), output.begin());
}
void vawt_model(std::span<const double> wind, std::span<const double>, std::span<const double>,
                double, std::span<const double> vel, std::span<double> loads, double, I32, I32,
                I32&) {
  ORVA_VTURB_RESULTS().values = {0, vel[5], 0, 0, 0, 0, 6 * vel[5], wind[0], wind[1], wind[2],
                                 1, 2, 3, 4, 5, 6, 1.25, 0};
  for (std::size_t i = 0; i < 6; ++i) loads[i] = static_cast<double>(i + 1);
}
void gent_model(double, double, double, std::span<const double> wind, double& torque,
                double& control2, double& filtered) {
  torque = 10.0 * ++calls.gent;
  control2 = 3.0;
  filtered = kTwoPi;
  VAWT_CONTROL().FILTEREDWIND = std::sqrt(wind[0] * wind[0] + wind[1] * wind[1] + wind[2] * wind[2]);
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
    ORVA2BEM_VARIABLES().NBLADES = 3;
    WINDTURBINE_CONTROL().PITCHNOW = {0, 0, 0};
    VAWT_CONTROL().CONTROLTIMESTEP = 1.0;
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
  // Two elements at body y = 1 and -1 (rotor frame: y, z, x).
  Orva2BemVariables& h = ORVA2BEM_VARIABLES();
  h.NELEMENTS = 2;
  h.POSITION = {1, 0, 0, -1, 0, 0};
  h.WINDVEL.assign(6, -1.0);
  const std::array<double, 12> statew{};
  const std::array<float, 3> wind = {0, 0, 5};
  I32 ierr = 0;
  // A wind model below 10: every element sees the wind at the body: body y, in the rotor frame
  // the first axis.
  GETWIND_WT(0.0, statew, kRoll90, 1, wind, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(h.WINDVEL, (std::vector<double>{5, 0, 0, 5, 0, 0}));
  // The vertical-axis rotor turns the wind with the other body's matrix, at every element of
  // every station.
  Orva2VawtBemVariables& v = ORVA2VAWTBEM_VARIABLES();
  v.STATIONPOS = {1, 0, 0, 0, 1, 0};
  v.WINDVEL.assign(6, -1.0);
  GETWIND_VWT(0.0, statew, kRoll90, kIdentity, 1, wind, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(v.WINDVEL, (std::vector<double>{0, 0, 5, 0, 0, 5}));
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
  EXPECT_EQ(WINDTURBINE_CONTROL().PITCHNOW, (std::vector<double>{0.1, 0.2, 0.3}));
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
  EXPECT_EQ(WINDTURBINE_CONTROL().PITCHNOW, (std::vector<double>{0.01, 0.02, 0.03}));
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
  ORVA2VAWTBEM_VARIABLES().GHOSTPITCH = {7, 7};
  ASSERT_EQ(vturb(1, 1.0), 0);
  EXPECT_EQ(calls.gent, 1);
  ASSERT_EQ(vturb(0, 1.0), 0);
  EXPECT_EQ(calls.gent, 2);
  EXPECT_EQ(rcpl_[3], -20.0);
  EXPECT_EQ(ORVA2VAWTBEM_VARIABLES().GHOSTPITCH, (std::vector<double>{0, 0}));
  EXPECT_EQ(w_, (std::array<double, 6>{1, 2, 3, 4, 5, 6}));
  const std::vector<std::string> lines = rows("VAWTResults.txt");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            "        0.500       2.000      60.000       0.000      10.000       3.000      12.000"
            "       3.000       4.000       0.000       1.000       2.000       3.000       4.000"
            "       5.000       6.000       1.250       5.000");
}

// The parked H-rotor (3 blades at radius 5 from z 0 to 10 in 4 elements of chord 0.5, 12
// stations, drag 1.2 at every angle) behind the adapter.
void set_up_parked_vertical_rotor() {
  rotor_models() = {};
  std::ofstream("foils.dat") <<
      "HROTOR\n0 0 0 0 0 0\n2 0 1\n0.0 2\n0 0 0 1 -1\n-180 0 1.2 0\n180 0 1.2 0\n"
      "1.0E8 2\n0 0 0 1 -1\n-180 0 1.2 0\n180 0 1.2 0\n";
  std::ofstream("reg.dat") << "0.05 20\n2 10 0 0.5\n1 5000 1000\n1.5e4 4 8 30\nD D\n";
  I32 ierr = 0, id = 0;
  INIT_MAP(32, ierr);
  INIT_NAMESPACE(29, 2, 2, 0, ierr);
  ADD_ID("HROTOR", id, 29, ierr);
  std::vector<I32> irec(14, 0);
  // The record at word 1: its words are offsets from there.
  const auto words = layout::record_at(sysdb::kvturb::kLayout, View1<I32>(irec), 0);
  words(sysdb::kvturb::kBlades) = 3;
  words(sysdb::kvturb::kRows) = 4;
  words(sysdb::kvturb::kColumns) = 12;
  for (I32 i = 1; i <= 4; ++i) words.at(sysdb::kvturb::kElementIds, i - 1) = id;
  std::vector<float> rrec = {-1, 5, 0, 0, 5, 5, 5, 5, 2.5, 5, 7.5, 10, 0, 0, 0, 0,
                             0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 0, 0};
  INIT_ORVA2_VTURBCNTRL("reg.dat", 6, ierr);
  ASSERT_EQ(ierr, 0);
  INIT_ORVA2_VAWTBEM(81, 1.225f, 1.8e-5f, irec, rrec, "foils.dat", 6, ierr);
  ASSERT_EQ(ierr, 0);
  ORVA2VAWTBEM_VARIABLES().RHO = 1.225;
}

// The real vertical-axis rotor behind the adapter in a wind of 10 along x: its load reaches the
// rotor body at every evaluation of the step.
TEST_F(TurbineLoadsTest, VerticalRotorLoadReachesItsBody) {
  set_up_parked_vertical_rotor();
  ASSERT_FALSE(HasFatalFailure()) << output();
  wind_ = {10, 0, 0};
  vel_.assign(12, 0.0);
  const double force = 3 * 10 * 1.2 * 0.5 * 1.225 * 0.5 * 100;
  ASSERT_EQ(vturb(0, 0.1), 0) << output();
  EXPECT_NEAR(w_[0], force, 1e-6);
  for (const std::size_t i : {1u, 2u, 3u, 5u}) EXPECT_NEAR(w_[i], 0.0, 1e-6) << i;
  EXPECT_GT(w_[4], 0.0);  // the wind pushes the rotor's top downwind
  w_.fill(7.0);
  ASSERT_EQ(vturb(1, 0.1), 0);
  EXPECT_NEAR(w_[0], force, 1e-6);
}

// The static program asks for the forces with a nominal step of 1000 s: the rotor's states must
// stay where they stand (an explicit step of that length throws them far beyond the airfoil
// tables), and every such evaluation gives the loads of those states.
TEST_F(TurbineLoadsTest, StaticEvaluationsLeaveTheVerticalRotorsStates) {
  set_up_parked_vertical_rotor();
  ASSERT_FALSE(HasFatalFailure()) << output();
  wind_ = {10, 0, 0};
  vel_.assign(12, 0.0);
  const VawtBemState& s = vawt_bem_state();
  const std::vector<double> states = s.VAWTSTATES;
  // By hand: the states as created carry no induction, so each blade sees the free wind:
  // 3 blades x (length 10 x chord 0.5) x cd 1.2 x 0.5 rho V^2.
  const double force = 3 * 10 * 0.5 * 1.2 * 0.5 * 1.225 * 100;
  for (int pass = 1; pass <= 3; ++pass) {
    I32 ierr = 0;
    w_.fill(0.0);
    ORVA2_VTURB(2, 0, 0.0, wind_, 1000.0, 1, 2, gammas_, vel_, w_, rcpl_, 0, 6, ierr);
    ASSERT_EQ(ierr, 0) << "pass " << pass << "\n" << output();
    EXPECT_EQ(s.VAWTSTATES, states) << "pass " << pass;
    EXPECT_NEAR(w_[0], force, 1e-6) << "pass " << pass;
  }
  // The rates are there: a step would have moved the states.
  EXPECT_TRUE(std::any_of(s.STATERATES.begin(), s.STATERATES.end(),
                          [](double r) { return std::abs(r) > 1e-3; }));
}

// The real rotor behind the adapter: the parked rotor of three blades of four elements (tip 10,
// chord 1, at the zero-lift angle of an airfoil of drag 0.5) in a wind of 10 along body x.
TEST_F(TurbineLoadsTest, ParkedRotorThroughTheAdapter) {
  rotor_models() = {};
  write_file("foils.dat",
             "PARKED\n0 0 0 0 0 0\n2 0 1\n0.0 2\n5 0.1 0.1 15 -15\n-180 0 0.5 0\n180 0 0.5 0\n"
             "1.0E8 2\n5 0.1 0.1 15 -15\n-180 0 0.5 0\n180 0 0.5 0\n");
  I32 ierr = 0, id = 0;
  INIT_MAP(32, ierr);
  INIT_NAMESPACE(29, 2, 2, 0, ierr);
  ADD_ID("PARKED", id, 29, ierr);
  std::vector<I32> irec(16, 0);
  // The record at word 1: its words are offsets from there.
  const auto words = layout::record_at(sysdb::kwturb::kLayout, View1<I32>(irec), 0);
  words(sysdb::kwturb::kBlades) = 3;
  words(sysdb::kwturb::kElements) = 4;
  for (I32 i = 1; i <= 4; ++i) words.at(sysdb::kwturb::kElementIds, i - 1) = id;
  std::vector<float> rrec = {10, 0, 2, 2, 2, 2, 1, 1, 1, 1, 0, 0, 0, 0};
  INIT_ORVA2_BEM(81, 1.225f, 1.8e-5f, irec, rrec, "foils.dat", 6, ierr);
  ASSERT_EQ(ierr, 0) << output();
  Orva2BemVariables& v = ORVA2BEM_VARIABLES();
  v.RHO = 1.225;
  // Twist plus pitch exactly at the zero-lift angle (single-precision records would leave a lift
  // of some 1e-6).
  WINDTURBINE_CONTROL().PITCHNOW = {0.01, 0.01, 0.01};
  std::fill(v.TWIST.begin(), v.TWIST.end(), M_PI / 2 - 5 / kDegreesPerRadianSingle - 0.01);
  // The wind at the elements from a wind model below 10: the body's wind, rotor frame.
  const std::array<double, 12> statew{};
  const std::array<float, 3> wind = {10, 0, 0};
  GETWIND_WT(0.0, statew, kIdentity, 1, wind, 6, ierr);
  ASSERT_EQ(ierr, 0);
  for (I32 t = 1; t <= 12; ++t) {
    EXPECT_EQ(Matrix1<const double>(v.WINDVEL, 3, 12)(3, t), 10.0);
    EXPECT_EQ(Matrix1<const double>(v.WINDVEL, 3, 12)(1, t), 0.0);
  }
  wind_ = wind;
  vel_.assign(12, 0.0);
  open("WindTurbineResults.txt");
  for (int i = 0; i < 50; ++i) {
    w_.fill(0.0);
    ORVA2_SENKIL(2, 0, 1.0, wind_, 1000.0, 1, gammas_, vel_, state_, w_, rcpl_, 0, i == 49, 6, ierr);
    ASSERT_EQ(ierr, 0) << output();
  }
  EXPECT_NEAR(w_[0], 718.085, 1e-3);
  for (const std::size_t i : {1u, 2u, 3u, 4u, 5u}) EXPECT_NEAR(w_[i], 0.0, 1e-6) << i;
  const std::vector<std::string> lines = rows("WindTurbineResults.txt");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].substr(37, 12), "       0.573");  // PITCHNOW(1) in degrees
}

}  // namespace
}  // namespace orva::turbine_loads_test
