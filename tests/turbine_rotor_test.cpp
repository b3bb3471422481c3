// baldix in batch and then fentar on the parked rotor of tests/data/turbine-rotor.dat: the
// rotor's thrust in fentar's turbine result file must start at the steady value of the momentum
// balance (no jump at the first step) and stay there.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace orva::turbine_rotor_test {
namespace {

namespace fs = std::filesystem;

using e2e::numbers;
using e2e::write_text;

// The steady thrust of the parked rotor by hand. Parked, the tip loss is 1; each annulus carries
// the drag of its three elements, T = 0.5 rho V^2 (1 - a)^2 B c cd dr, which the momentum
// balance equates to 2 rho A V^2 a (1 - a): a = s / (4 + s) with s = B c cd dr / A.
double steady_thrust(double wind) {
  const double rho = 0.00125, blades = 3, chord = 1, cd = 0.5, dr = 4;
  double thrust = 0.0;
  for (const double r : {4.0, 8.0}) {
    const double area = M_PI * ((r + dr / 2) * (r + dr / 2) - (r - dr / 2) * (r - dr / 2));
    const double s = blades * chord * cd * dr / area;
    const double a = s / (4 + s);
    thrust += 0.5 * rho * wind * wind * (1 - a) * (1 - a) * blades * chord * cd * dr;
  }
  return thrust;
}

TEST(TurbineRotor, AParkedRotorStartsAtItsSteadyThrust) {
  const fs::path dir = e2e::fresh_run_folder("turbine-rotor") / "run";
  const fs::path data(ORVA_SHARED_TESTDATA_DIR);
  fs::copy_file(data / "turbine-rotor.dat", dir / "sys-ROTOR.dat");
  for (const char* name : {"turbine-rotor-airfoils.dat", "turbine-rotor-regulator.dat"}) {
    fs::copy_file(data / name, dir / name);
  }
  write_text(dir / "ORVA_DEF.DAT", "BATCH\nROTOR\nCALM\nstatic.cmd\nrun-ROTOR.par\n");
  write_text(dir / "static.cmd",
        "READ_SYS\nCALC_EQ 100 0.1 0.1 1 10000 1\nPRINT_RES 1\nWRITE_INI\nSTA_EXIT\n");
  write_text(dir / "run-ROTOR.par", "time_step = 0.05\nnumber_simulation_steps = 200\n");
  ASSERT_EQ(e2e::run_program(ORVA_BALDIX, {}, dir, "", "", dir / "baldix.screen"), 0)
      << e2e::read_file(dir / "baldix.screen");
  ASSERT_TRUE(fs::exists(dir / "ini-ROTOR-CALM.qel")) << e2e::read_file(dir / "baldix.screen");
  ASSERT_EQ(e2e::run_program(ORVA_FENTAR, {}, dir, "", "", dir / "fentar.screen"), 0)
      << e2e::read_file(dir / "fentar.screen");

  // The rows of the result file: time first, the axial wind tenth (steady to 0.1 %), the rotor
  // force along the spin axis (thrust) thirteenth and the moment about it (torque) sixteenth.
  // The head names the frame of the wind and the loads: the wind along the body's x axis, the
  // spin axis, is WiVel_z, the thrust Fz.
  const std::vector<std::string> head = e2e::lines_of(e2e::read_file(dir / "WindTurbineResults.txt"));
  ASSERT_GE(head.size(), 2u);
  EXPECT_NE(head[0].find("     WiVel_z"), std::string::npos) << head[0];
  EXPECT_TRUE(head[0].ends_with("Rotor frame: x = body y, y = body z, z = body x (the spin axis)"))
      << head[0];
  std::istringstream rows(e2e::read_file(dir / "WindTurbineResults.txt"));
  std::vector<std::vector<double>> samples;
  for (std::string line; std::getline(rows, line);) {
    const std::vector<double> v = numbers(line);
    if (v.size() >= 16) samples.push_back(v);
  }
  ASSERT_GE(samples.size(), 200u) << e2e::read_file(dir / "WindTurbineResults.txt");
  EXPECT_EQ(samples[0][0], 0.0);
  EXPECT_NEAR(samples[1][0], 0.05, 1e-6);

  // By hand: annuli of 32 pi and 64 pi m2, a = 0.014701 and 0.0074053.
  const double steady = steady_thrust(10.0);
  EXPECT_NEAR(steady, 0.73352, 1e-5);
  // Without the induction the start would read 0.75 (2.2 % high): the checks below tell them
  // apart.
  EXPECT_GT(0.5 * 0.00125 * 100 * 24 * 0.5 / steady - 1, 0.02);
  for (std::size_t n = 0; n < samples.size(); ++n) {
    const std::vector<double>& s = samples[n];
    ASSERT_NEAR(s[9], 10.0, 0.01) << "t = " << s[0];
    ASSERT_NEAR(s[12], steady, 0.01 * steady) << "t = " << s[0];
    ASSERT_NEAR(s[15], 0.0, 1e-3) << "t = " << s[0];  // no lift, no torque
  }
  // The first and the second stored step against the settled end of the run, to the printed
  // digits.
  const double settled = samples.back()[12];
  EXPECT_NEAR(samples[0][12], settled, 1.5e-3);
  EXPECT_NEAR(samples[1][12], settled, 1.5e-3);
  EXPECT_TRUE(fs::exists(dir / "tsf-ROTOR-CALM.ffi"));
}

}  // namespace
}  // namespace orva::turbine_rotor_test
