// baldix in batch on the barge of tests/data/tank-barge.dat, which carries 200 m3 of liquid in a
// box tank off its centre line and forward of midship: the static equilibrium must give the
// heave, heel and trim of the small-angle closed form, the liquid's weight at the centre of
// its volume, which moves towards the low side as the barge heels and trims (the free-surface
// effect of a rectangular tank, i / v = b^2 / (12 d)).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace orva::tank_barge_test {
namespace {

namespace fs = std::filesystem;

using e2e::numbers;
using e2e::write_text;

TEST(TankBarge, StaticHeelAndTrimOfTheClosedForm) {
  const fs::path dir = e2e::fresh_run_folder("tank-barge") / "run";
  fs::copy_file(fs::path(ORVA_SHARED_TESTDATA_DIR) / "tank-barge.dat", dir / "sys-BARGE.dat");
  write_text(dir / "ORVA_DEF.DAT", "BATCH\nBARGE\nCALM\nstatic.cmd\nrun-BARGE.par\n");
  write_text(dir / "static.cmd", "READ_SYS\nCALC_EQ 100 0.1 0.1 1 10000 1\nPRINT_RES 1\nSTA_EXIT\n");
  ASSERT_EQ(e2e::run_program(ORVA_BALDIX, {}, dir, "", "", dir / "baldix.screen"), 0)
      << e2e::read_file(dir / "baldix.screen");

  // The position the static condition prints: surge, sway, heave, roll, pitch, yaw (degrees).
  std::istringstream psc(e2e::read_file(dir / "psc-BARGE-CALM.lis"));
  std::vector<double> position;
  for (std::string line; std::getline(psc, line);) {
    if (line.rfind("'  XGLOB", 0) == 0 && std::getline(psc, line)) position = numbers(line);
  }
  ASSERT_EQ(position.size(), 6u) << e2e::read_file(dir / "psc-BARGE-CALM.lis");

  // The barge: weight W = 15375 x 9.81 at zG = 1, C33 = 30165.75, C44 = 1.88536E6,
  // C55 = 2.47611E7. The liquid: w = 200 x 1.025 x 9.81 at (30, 10, -3), the middle of its 2 m
  // depth; heeled by phi it moves b^2 / (12 d) tan(phi) = 100 / 24 tan(phi) to the low side (and
  // by the same in x with the trim, the tank being square).
  const double W = 15375 * 9.81, w = 200 * 1.025 * 9.81, k = 100.0 / 24.0, zl = -3.0;
  const double degrees = 180.0 / M_PI;
  const double heave = -w / 30165.75;
  const double heel = -w * 10 / (1.88536e6 - W * 1.0 - w * (k + zl)) * degrees;
  const double trim = w * 30 / (2.47611e7 - W * 1.0 - w * (k + zl)) * degrees;
  EXPECT_NEAR(heave, -0.06667, 1e-5);  // the figures of the closed form
  EXPECT_NEAR(heel, -0.66520, 1e-5);
  EXPECT_NEAR(trim, 0.14047, 1e-5);
  EXPECT_NEAR(position[2], heave, 2e-3 * std::fabs(heave));
  EXPECT_NEAR(position[3], heel, 1e-3 * std::fabs(heel));
  EXPECT_NEAR(position[4], trim, 1e-3 * std::fabs(trim));
  // The elements hold the barge in surge as in the moored-barge example: (1000 - 200) / 400.
  EXPECT_NEAR(position[0], 2.0, 1e-3);
}

}  // namespace
}  // namespace orva::tank_barge_test
