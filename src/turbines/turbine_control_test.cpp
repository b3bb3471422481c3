#include "turbines/turbine_control.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"

namespace orva::turbine_control_test {
namespace {

using I32 = std::int32_t;
constexpr I32 kPrint = 6;
constexpr double kDeg = 3.141592653589793 / 180.0;

// Gear ratio 1; boundary speeds 5, 6, 9, 10; torque constant 2; rated torque 200 at speed 10;
// region-3 pitch 10 degrees; pitch 0..90 degrees at 8 degrees per time unit; filter time 1.
std::string regulator_file(const std::string& region3) {
  return "' torque and pitch regulators\n1 10 200 10\n5 6 9 10 2\n" + region3 +
         "\n1e6 1e30\n0 90 8\n0.02 0.008 D 1\n0.1\n";
}

class Regulators : public test_support::FolderConsoleTest {
 protected:
  I32 set_up(const std::string& text, I32 blades = 3) {
    write_file("reg.dat", text);
    I32 status = 0;
    INIT_ORVA2_SENKILCNTRL(81, 0.1, blades, "reg.dat", kPrint, status);
    return status;
  }
  // The torque at filtered speed w (gear ratio 1) from no torque, with pitch `pitch`.
  static double torque_at(double w, double pitch = 0.0, double* slope = nullptr) {
    WindturbineControl& c = WINDTURBINE_CONTROL();
    c.FILTEREDSPEED = w;
    c.LASTTORQUE = 0.0;
    const std::vector<double> p = {pitch, pitch, pitch};
    double t = -1, s = -1, gs = -1, power = -1;
    ELECTORQUEREGULATOR(0.1, 0.0, p, t, s, gs, power);
    if (slope != nullptr) *slope = s;
    EXPECT_EQ(gs, w);
    EXPECT_DOUBLE_EQ(power, w * t);
    return t;
  }
};

TEST_F(Regulators, SetUpDerivesTheRegionLinesAndKeepsTheFilter) {
  ASSERT_EQ(set_up(regulator_file("POWER")), 0);
  WindturbineControl& c = WINDTURBINE_CONTROL();
  EXPECT_DOUBLE_EQ(c.REGION15SLOPE, 72.0);    // 36 * 2 / (6 - 5)
  EXPECT_DOUBLE_EQ(c.REGION15OFFSET, -360.0);
  EXPECT_DOUBLE_EQ(c.REGION25SLOPE, 38.0);    // (200 - 2 * 81) / (10 - 9)
  EXPECT_DOUBLE_EQ(c.REGION25OFFSET, -180.0);
  EXPECT_EQ(c.PITCHNOW, std::vector<double>(3, 0.0));
  EXPECT_EQ(c.PITCHNEW, std::vector<double>(3, 0.0));
  EXPECT_EQ(c.NPITCH, 3);
  EXPECT_EQ(units().unit_of("reg.dat"), 0);
  c.FILTEREDSPEED = 4.5;
  c.PITCHINTEGRAL = 1.0;
  c.LASTTORQUE = 7.0;
  ASSERT_EQ(set_up(regulator_file("TORQUE"), 2), 0);
  EXPECT_EQ(c.FILTEREDSPEED, 4.5);
  EXPECT_EQ(c.PITCHINTEGRAL, 0.0);
  EXPECT_EQ(c.LASTTORQUE, 0.0);
  EXPECT_EQ(c.REGION3MODE, 2);
  EXPECT_EQ(c.PITCHNOW.size(), 2u);

  restart();
  const std::string whole = regulator_file("POWER");
  EXPECT_EQ(set_up(whole.substr(0, whole.find("POWER"))), -1);
  EXPECT_TRUE(shown("     called by routine: ReadRegulatorConfigFile\n"));
  EXPECT_EQ(units().unit_of("reg.dat"), 0);
  restart();
  I32 status = 0;
  INIT_ORVA2_SENKILCNTRL(81, 0.1, 3, "absent.dat", kPrint, status);
  EXPECT_EQ(status, -1);
  EXPECT_TRUE(shown("\n      *** Error opening control input file: absent.dat"));
  EXPECT_TRUE(shown("\n          FSTAT = "));
}

TEST_F(Regulators, TorqueByRegion) {
  ASSERT_EQ(set_up(regulator_file("POWER")), 0);
  struct Case {
    double w, power, torque;
  };
  for (const Case& k : {Case{4, 0, 0}, Case{5.5, 36, 36}, Case{6, 72, 72}, Case{8, 128, 128},
                        Case{9.5, 181, 181}, Case{10, 200, 200}, Case{12, 2000.0 / 12, 200}}) {
    WINDTURBINE_CONTROL().REGION3MODE = 1;
    EXPECT_NEAR(torque_at(k.w), k.power, 1e-9) << k.w;
    WINDTURBINE_CONTROL().REGION3MODE = 2;
    EXPECT_NEAR(torque_at(k.w), k.torque, 1e-9) << k.w;
  }
  WINDTURBINE_CONTROL().REGION3MODE = 1;
  // Continuous at the region boundaries; a boundary speed takes the higher region (its slope).
  for (const auto& [w, t] : {std::pair{6.0, 72.0}, {9.0, 162.0}, {10.0, 200.0}}) {
    EXPECT_NEAR(torque_at(w - 1e-9), t, 1e-6) << w;
    EXPECT_NEAR(torque_at(w), t, 1e-9) << w;
  }
  double slope = 0;
  torque_at(6.0, 0.0, &slope);
  EXPECT_DOUBLE_EQ(slope, 24.0);  // region 2: 2 * 2 * 6
  torque_at(5.0, 0.0, &slope);
  EXPECT_DOUBLE_EQ(slope, 6.5 * 6.5 * 2 / 1.5);  // region 1 1/2
  // A pitch above the region-3 pitch: constant power at speed 8.
  EXPECT_NEAR(torque_at(8.0, 11 * kDeg), 250.0, 1e-9);
  EXPECT_NEAR(torque_at(8.0, 10 * kDeg), 128.0, 1e-9);

  // Rate limit: at most MAXTORQUERATE * dt of generator torque per call (gear ratio 2 here).
  WindturbineControl& c = WINDTURBINE_CONTROL();
  c.MAXTORQUERATE = 5.0;
  c.GEARRATIO = 2.0;
  c.FILTEREDSPEED = 4.0;  // generator speed 8: 128
  c.LASTTORQUE = 0.0;
  double t = 0, s = 0, gs = 0, p = 0;
  for (const double expected : {1.0, 2.0, 3.0}) {
    ELECTORQUEREGULATOR(0.1, 0.0, c.PITCHNOW, t, s, gs, p);
    EXPECT_NEAR(t, expected, 1e-12);
  }
  c.LASTTORQUE = 300.0;  // 150 on the generator side: down to 128 at most 0.5 per call
  ELECTORQUEREGULATOR(0.1, 0.0, c.PITCHNOW, t, s, gs, p);
  EXPECT_NEAR(t, 299.0, 1e-12);
}

TEST_F(Regulators, PitchFilterIntegralAndRate) {
  ASSERT_EQ(set_up(regulator_file("POWER")), 0);
  WindturbineControl& c = WINDTURBINE_CONTROL();
  c.RATEDGENSPEED = 0.1;
  // From rest under a constant speed: Omega (1 - alpha^n), alpha^10 = exp(-1).
  const std::vector<double> fine = {0.0, 0.0, 0.0};
  for (int n = 0; n < 10; ++n) BLADEPITCHREGULATOR(3.0, 0.1, fine, 0.0);
  EXPECT_NEAR(c.FILTEREDSPEED, 3.0 * 0.6321205588285577, 1e-12);

  // At fine pitch the integral restarts from dt * e every call; off it, it sums.
  const double a = std::exp(-0.1);
  const double e1 = 3.0 * (1 - a) - 0.1, e2 = 3.0 * (1 - a * a) - 0.1;
  c.FILTEREDSPEED = 0.0;
  BLADEPITCHREGULATOR(3.0, 0.1, fine, 0.0);
  BLADEPITCHREGULATOR(3.0, 0.1, fine, 0.0);
  EXPECT_NEAR(c.PITCHINTEGRAL, 0.1 * e2, 1e-14);
  const std::vector<double> off = {0.01, 0.01, 0.01};
  c.FILTEREDSPEED = 0.0;
  c.PITCHINTEGRAL = 0.0;
  BLADEPITCHREGULATOR(3.0, 0.1, off, 0.0);
  BLADEPITCHREGULATOR(3.0, 0.1, off, 0.0);
  EXPECT_NEAR(c.PITCHINTEGRAL, 0.1 * (e1 + e2), 1e-14);

  // The pitch moves at most 8 degrees per time unit: 0.8 degrees per call, either way.
  c.KP = 10.0;
  c.FILTEREDSPEED = 0.0;
  BLADEPITCHREGULATOR(3.0, 0.1, fine, 0.0);
  EXPECT_EQ(c.PITCHNEW, std::vector<double>(3, 0.8 * kDeg));
  const std::vector<double> high = {0.5, 0.5, 0.5};
  BLADEPITCHREGULATOR(0.0, 0.1, high, 0.0);
  EXPECT_EQ(c.PITCHNEW, std::vector<double>(3, 0.5 - 0.8 * kDeg));

  // No integral gain: the proportional pitch, not 0/0.
  c.KI = 0.0;
  c.KP = 0.02;
  c.MAXPITCHRATE = 1e30;
  c.FILTEREDSPEED = 0.0;
  BLADEPITCHREGULATOR(3.0, 0.1, fine, 0.0);
  EXPECT_NEAR(c.PITCHNEW[0], 0.02 * e1, 1e-15);
  EXPECT_NEAR(c.PITCHNEW[2], 0.02 * e1, 1e-15);
}

TEST_F(Regulators, GainScheduleLookUp) {
  RegulatorTable t;
  const Matrix1<double> v = t.view();
  v(1, 1) = 0.0, v(2, 1) = 1.0, v(1, 2) = 0.1, v(2, 2) = 0.5, v(1, 3) = 0.3, v(2, 3) = 0.25;
  EXPECT_EQ(table_lookup(t, 3, -1.0), 1.0);
  EXPECT_EQ(table_lookup(t, 3, 0.0), 1.0);
  EXPECT_NEAR(table_lookup(t, 3, 0.05), 0.75, 1e-15);
  EXPECT_NEAR(table_lookup(t, 3, 0.1), 0.5, 1e-15);
  EXPECT_NEAR(table_lookup(t, 3, 0.2), 0.375, 1e-15);
  EXPECT_EQ(table_lookup(t, 3, 7.0), 0.25);
  EXPECT_EQ(table_lookup(t, 3, -1.0, 9.0), 9.0);
  EXPECT_EQ(table_lookup(t, 0, 0.05), 1.0);
}

class Gent : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    VawtControl& c = VAWT_CONTROL();
    c.GEARRATIO = 2, c.OMEGAFILTERTIME = 1, c.WINDFILTERTIME = 10;
    c.MAXGENTORQUE = 100, c.MAXTORQUERATE = 1e9;
    c.KP = 10, c.INITIALKPKI = 4, c.FINALKPKI = 8, c.KIRELAXTIME = 10, c.STARTUPTIME = 20;
    c.SWNUMBER = 4;
    const Matrix1<double> w = c.WSROTTABLE.view();
    w(1, 1) = 3, w(2, 1) = 0.2, w(1, 2) = 8, w(2, 2) = 0.544;
    w(1, 3) = 23, w(2, 3) = 0.544, w(1, 4) = 35, w(2, 4) = 0.2;
  }
  double torque = 0, power = 0, filtered = 0;
  void step(double time, double omega, std::vector<double> wind = {6, 8, 0}) {
    GENT(time, omega, 0.1, wind, torque, power, filtered);
  }
};

TEST_F(Gent, StartUpFiltersAndGains) {
  VawtControl& c = VAWT_CONTROL();
  // Wind 10, rotor at rest, time 5 of a 20 start-up: target 0.544 * 5 / 20 = 0.136.
  step(5.0, 0.0);
  EXPECT_DOUBLE_EQ(c.FILTEREDWIND, 10.0);
  EXPECT_EQ(c.KPKIRATIO, 4.0);
  EXPECT_NEAR(torque, -10 * 0.136 - 2.5 * 0.1 * 0.136, 1e-12);
  EXPECT_EQ(power, 0.0);
  // No notch: the filtered generator speed is the plain low-pass of 2 Omega.
  c.SPEEDINTEGRAL = 0, c.LASTTORQUE = 0, c.FILTEREDGENSPEED = 0;
  step(30.0, 1.0, {0, 0, 10});
  EXPECT_NEAR(filtered, 2.0 * (1 - std::exp(-0.1)), 1e-15);
  EXPECT_EQ(c.NOTCHSTATE[0], 0.0);
  EXPECT_EQ(c.KPKIRATIO, 8.0);
  EXPECT_NEAR(power, filtered * torque / 2.0, 1e-15);
  for (const auto& [time, ratio] : {std::pair{20.0, 4.0}, {25.0, 6.0}, {30.0, 8.0}}) {
    step(time, 0.3);
    EXPECT_DOUBLE_EQ(c.KPKIRATIO, ratio) << time;
  }
  // A notch frequency filters the speed.
  c.NOTCHFREQUENCY = 2.0;
  c.FILTEREDGENSPEED = 0;
  step(30.0, 1.0);
  EXPECT_DOUBLE_EQ(c.NOTCHSTATE[1], 0.1 * 2.0);  // s2 + dt (u - a s2) from rest
  step(30.0, 1.0);
  const double b = std::exp(-0.1);
  EXPECT_NE(filtered, (1 - b * b) * 2.0);  // what the plain low-pass would give
}

TEST_F(Gent, TorqueLimitAndRate) {
  VawtControl& c = VAWT_CONTROL();
  c.KP = 1e6;
  step(30.0, 0.0);
  EXPECT_EQ(torque, -200.0);  // MAXGENTORQUE * GEARRATIO
  c.FILTEREDGENSPEED = 100.0;
  step(30.0, 50.0);
  EXPECT_EQ(torque, 200.0);
  // Rate: GEARRATIO * MAXTORQUERATE * dt = 2 * 50 * 0.1 per call.
  c.MAXTORQUERATE = 50.0;
  step(30.0, 50.0);
  EXPECT_EQ(torque, 200.0);
  c.FILTEREDGENSPEED = 0.0;
  for (const double expected : {190.0, 180.0, 170.0}) {
    step(30.0, 0.0);
    EXPECT_NEAR(torque, expected, 1e-9);
  }
}

}  // namespace
}  // namespace orva::turbine_control_test
