// baldix in batch and then fentar on the parked vertical-axis rotor of tests/data/vawt-rotor.dat:
// baldix must get through its force print and write the initial conditions (its force
// evaluations must leave the rotor's states as they stand), and fentar's result file must start
// at the rotor's load by hand, with no jump at the first step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace orva::vawt_rotor_test {
namespace {

namespace fs = std::filesystem;

using e2e::numbers;
using e2e::write_text;

TEST(VawtRotor, BothProgramsRunAParkedRotorFromItsLoadByHand) {
  const fs::path dir = e2e::fresh_run_folder("vawt-rotor") / "run";
  const fs::path data(ORVA_SHARED_TESTDATA_DIR);
  fs::copy_file(data / "vawt-rotor.dat", dir / "sys-VROTOR.dat");
  for (const char* name : {"turbine-rotor-airfoils.dat", "vawt-rotor-regulator.dat"}) {
    fs::copy_file(data / name, dir / name);
  }
  write_text(dir / "ORVA_DEF.DAT", "BATCH\nVROTOR\nCALM\nstatic.cmd\nrun-VROTOR.par\n");
  write_text(dir / "static.cmd",
        "READ_SYS\nCALC_EQ 100 0.1 0.1 1 10000 1\nPRINT_RES 1\nWRITE_INI\nSTA_EXIT\n");
  write_text(dir / "run-VROTOR.par", "time_step = 0.05\nnumber_simulation_steps = 200\n");
  ASSERT_EQ(e2e::run_program(ORVA_BALDIX, {}, dir, "", "", dir / "baldix.screen"), 0)
      << e2e::read_file(dir / "baldix.screen");
  ASSERT_TRUE(fs::exists(dir / "ini-VROTOR-CALM.qel")) << e2e::read_file(dir / "baldix.screen");
  EXPECT_EQ(e2e::read_file(dir / "prb-VROTOR.lis").find("ERROR RETURN FROM orva2vawtbem"),
            std::string::npos);
  ASSERT_EQ(e2e::run_program(ORVA_FENTAR, {}, dir, "", "", dir / "fentar.screen"), 0)
      << e2e::read_file(dir / "fentar.screen");

  // The head names the frames: the wind global, the loads the rotor body's.
  const std::vector<std::string> head = e2e::lines_of(e2e::read_file(dir / "VAWTResults.txt"));
  ASSERT_GE(head.size(), 2u);
  EXPECT_TRUE(head[0].ends_with("Frames: wind in global axes, forces and moments in body axes"))
      << head[0];
  // The rows of the result file: time first, the wind along x eighth, the rotor force eleventh
  // to thirteenth.
  std::istringstream rows(e2e::read_file(dir / "VAWTResults.txt"));
  std::vector<std::vector<double>> samples;
  for (std::string line; std::getline(rows, line);) {
    const std::vector<double> v = numbers(line);
    if (v.size() >= 18) samples.push_back(v);
  }
  ASSERT_GE(samples.size(), 200u) << e2e::read_file(dir / "VAWTResults.txt");
  EXPECT_EQ(samples[0][0], 0.0);
  EXPECT_NEAR(samples[1][0], 0.05, 1e-6);

  // By hand: the run starts without induction, so every blade takes the drag of the free wind,
  // 3 blades x (10 m x 0.5 m) x cd 0.5 x 0.5 x 0.00125 x 20^2 = 1.875 along the wind.
  const double start = 3 * (10 * 0.5) * 0.5 * 0.5 * 0.00125 * 20 * 20;
  EXPECT_NEAR(samples[0][10], start, 1.5e-3);
  // No jump at the first step: the second stored step carries the first one's load.
  EXPECT_NEAR(samples[1][10], start, 0.01 * start);
  for (const std::vector<double>& s : samples) {
    ASSERT_NEAR(s[7], 20.0, 0.01) << "t = " << s[0];
    ASSERT_NEAR(s[11], 0.0, 0.02) << "t = " << s[0];  // no lift, nothing across the wind
    ASSERT_NEAR(s[12], 0.0, 1e-3) << "t = " << s[0];
  }
  // As the induction builds the load falls from the free-wind drag and settles below it.
  const double settled = samples.back()[10];
  EXPECT_LT(settled, start);
  EXPECT_GT(settled, 0.9 * start);
  EXPECT_NEAR(samples[samples.size() - 2][10], settled, 1.5e-3);
  EXPECT_TRUE(fs::exists(dir / "tsf-VROTOR-CALM.ffi"));
}

}  // namespace
}  // namespace orva::vawt_rotor_test
