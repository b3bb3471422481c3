// baldix and fentar in batch on the load of tests/data/hung-load.dat, hung from a barge by a
// 20 m wire: the static tension must be the load's weight less its buoyancy, the barge and the
// load must sink by what the barge's restoring and the wire's stiffness give, and the load let
// go from an offset must swing with the pendulum's period 2 pi sqrt(L / g).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace orva::hung_load_test {
namespace {

namespace fs = std::filesystem;

using e2e::numbers;
using e2e::read_file;
using e2e::write_text;

constexpr double kG = 9.81, kRho = 1.025, kMass = 100.0, kLength = 20.0, kEA = 1.0e6;
constexpr double kC33 = 30165.75;  // the barge's heave restoring
// The search's time increment stays below 2 / sqrt(EA / L / m) = 0.089 s, the stability limit
// of its explicit steps on the wire's axial mode.
constexpr const char* kSearch = "CALC_EQ 10 0.001 0.01 0.02 100000 1\n";

std::string fixture() { return read_file(fs::path(ORVA_SHARED_TESTDATA_DIR) / "hung-load.dat"); }

// `text` with its first `what` replaced by `by` (which must be there).
std::string replaced(std::string text, const std::string& what, const std::string& by) {
  const std::size_t at = text.find(what);
  EXPECT_NE(at, std::string::npos) << what;
  if (at != std::string::npos) text.replace(at, what.size(), by);
  return text;
}

// The position line and the first element-force line of body `body` in the static result file.
struct BodyResult {
  std::vector<double> position, element;
};
BodyResult body_result(const std::string& psc, const std::string& body) {
  BodyResult r;
  std::istringstream in(psc);
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("'CHBDY", 0) == 0 && std::getline(in, line)) inside = line.rfind(body, 0) == 0;
    if (!inside) continue;
    if (line.rfind("'  XGLOB", 0) == 0 && std::getline(in, line)) r.position = numbers(line);
    if (line.rfind("'Element forces", 0) == 0 && std::getline(in, line)) r.element = numbers(line);
  }
  return r;
}

// The load in the three forms a user writes it: a small body without hydrodynamic data, a small
// body with a submerged volume, and a six-degree body held upright by rotational springs. The
// static search must end at the tension and the sinkage of the hand figures.
TEST(HungLoad, TheStaticTensionIsTheLoadsSubmergedWeight) {
  struct Form {
    const char* name;
    std::string system;
    double volume;
  };
  const std::string small = fixture();
  const std::string mass = "100.0  0.0  0.0  0.0  0.0  0.0  0.0\nGRAV FORC INCL\n";
  const std::vector<Form> forms = {
      {"small body without data", small, 0.0},
      {"small body of 10 m3",
       replaced(small, mass,
                mass + "SMAL BODY HYDR\nSubmerged volume of the load\nno drag\n10.0\n"
                       "10.25  10.25  10.25\n0.0  0.0  0.0\n0.0  0.0  0.0\n"),
       10.0},
      {"six-degree body with rotational springs",
       replaced(replaced(small, "Third body line\n3\n", "Third body line\n1\n"), mass,
                "100.0  100.0  0.0  100.0  0.0  0.0  100.0\nGRAV FORC INCL\n"
                "HYDR STIF DATA\nRotational springs that hold the load upright\n"
                "no translational restoring\n1\nLINE STIF MATR\n"
                "0.0  0.0  0.0  0.0  0.0  0.0\n0.0  0.0  0.0  0.0  0.0  0.0\n"
                "0.0  0.0  0.0  0.0  0.0  0.0\n0.0  0.0  0.0  1.0E3  0.0  0.0\n"
                "0.0  0.0  0.0  0.0  1.0E3  0.0\n0.0  0.0  0.0  0.0  0.0  1.0E3\n"),
       0.0},
  };
  for (const Form& form : forms) {
    SCOPED_TRACE(form.name);
    const fs::path dir = e2e::fresh_run_folder("hung-load") / "run";
    write_text(dir / "sys-HANG.dat", form.system);
    write_text(dir / "ORVA_DEF.DAT", "BATCH\nHANG\nCALM\nstatic.cmd\n\n");
    write_text(dir / "static.cmd", std::string("READ_SYS\n") + kSearch + "PRINT_RES 1\nSTA_EXIT\n");
    ASSERT_EQ(e2e::run_program(ORVA_BALDIX, {}, dir, "", "", dir / "baldix.screen"), 0)
        << read_file(dir / "baldix.screen") << read_file(dir / "prb-HANG.lis");
    const std::string print = read_file(dir / "prb-HANG.lis");
    EXPECT_NE(print.find("Equilibrium positions have been found"), std::string::npos) << print;
    EXPECT_EQ(print.find("*** ERROR"), std::string::npos) << print;

    const std::string psc = read_file(dir / "psc-HANG-CALM.lis");
    const BodyResult barge = body_result(psc, "BARGE1"), load = body_result(psc, "LOAD");
    ASSERT_GE(barge.position.size(), 3u) << psc;
    ASSERT_GE(load.position.size(), 3u) << psc;
    ASSERT_GE(load.element.size(), 4u) << psc;
    ASSERT_GE(barge.element.size(), 4u) << psc;
    const double tension = kMass * kG - kRho * kG * form.volume;
    EXPECT_NEAR(tension, form.volume > 0 ? 880.4475 : 981.0, 1e-9);
    // The wire's force: its size first, then its global components, upwards on the load and
    // downwards on the barge. The search stops within its acceleration tolerance, 0.001 x
    // (2 pi / 10)^2 on 100 t, 0.04 kN.
    EXPECT_NEAR(load.element[0], tension, 0.1);
    EXPECT_NEAR(load.element[3], tension, 0.1);
    EXPECT_NEAR(barge.element[3], -tension, 0.1);
    // The barge sinks by T / C33; the load lies the stretched wire below it. Printed to 5 digits.
    const double heave = -tension / kC33;
    EXPECT_NEAR(barge.position[2], heave, 2e-4);
    EXPECT_NEAR(load.position[2], heave - kLength - tension * kLength / kEA, 2e-3);
    EXPECT_NEAR(load.position[0], 0.0, 1e-6);
  }
}

// The load at its static equilibrium, moved 0.5 m aside along the wire's circle and let go:
// fentar's load swings about the barge with the pendulum's period (the barge, 154 times
// heavier, follows a little: 2 pi sqrt(L / (g (1 + m / M))) = 8.94 s).
TEST(HungLoad, TheLoadLetGoFromAnOffsetSwingsWithThePendulumsPeriod) {
  const fs::path dir = e2e::fresh_run_folder("hung-load-swing") / "run";
  write_text(dir / "sys-HANG.dat", fixture());
  const double tension = kMass * kG, heave = -tension / kC33;
  const double stretched = kLength + tension * kLength / kEA, offset = 0.5;
  std::ostringstream cmd;
  cmd.precision(9);
  cmd << "READ_SYS\n" << kSearch << "MOD_INI_POS LOAD 1 " << offset << "\nMOD_INI_POS LOAD 3 "
      << heave - std::sqrt(stretched * stretched - offset * offset) << "\nWRITE_INI\nSTA_EXIT\n";
  write_text(dir / "static.cmd", cmd.str());
  write_text(dir / "ORVA_DEF.DAT", "BATCH\nHANG\nCALM\nstatic.cmd\nrun-HANG.par\n");
  ASSERT_EQ(e2e::run_program(ORVA_BALDIX, {}, dir, "", "", dir / "baldix.screen"), 0)
      << read_file(dir / "baldix.screen") << read_file(dir / "prb-HANG.lis");
  constexpr double dt = 0.05;
  constexpr int kSteps = 800;  // 40 s, four and a half swings
  write_text(dir / "run-HANG.par",
             "time_step = 0.05\nnumber_simulation_steps = 800\nnumber_clutch_steps = 0\n"
             "store_sum_coupling_forces = 0\nstore_resultant_coupling_element_forces = 0\n");
  ASSERT_EQ(e2e::run_program(ORVA_FENTAR, {}, dir, "", "", dir / "fentar.screen"), 0)
      << read_file(dir / "fentar.screen");
  const std::string print = read_file(dir / "prf-HANG-CALM.lis");
  EXPECT_EQ(print.find("*** ERROR"), std::string::npos) << print;
  // Stored: the barge's global position (six), the load's (three).
  constexpr int kChannels = 9, kBargeX = 1, kLoadX = 7;
  const fs::path tsf = dir / "tsf-HANG-CALM.ffi";
  const std::vector<float> xb = e2e::time_series_channel(tsf, kBargeX, kChannels, kSteps),
                           xl = e2e::time_series_channel(tsf, kLoadX, kChannels, kSteps);
  ASSERT_EQ(xl.size(), static_cast<std::size_t>(kSteps)) << print;
  ASSERT_EQ(xb.size(), static_cast<std::size_t>(kSteps));
  EXPECT_NEAR(xl[0] - xb[0], offset, 1e-3);
  // The times at which the swing crosses the barge's vertical downwards, interpolated.
  std::vector<double> crossings;
  for (int n = 1; n < kSteps; ++n) {
    const double a = xl[n - 1] - xb[n - 1], b = xl[n] - xb[n];
    if (a > 0.0 && b <= 0.0) crossings.push_back((n - 1 + a / (a - b)) * dt);
  }
  ASSERT_GE(crossings.size(), 4u);
  const double period = (crossings.back() - crossings.front()) / (crossings.size() - 1);
  const double pendulum = 2.0 * M_PI * std::sqrt(kLength / kG);
  EXPECT_NEAR(pendulum, 8.972, 1e-3);
  EXPECT_NEAR(period, pendulum, 0.03 * pendulum);
  // Nothing damps the swing: its amplitude stays the offset.
  double largest = 0.0;
  for (int n = kSteps / 2; n < kSteps; ++n) largest = std::max(largest, double(xl[n] - xb[n]));
  EXPECT_NEAR(largest, offset, 0.05 * offset);
}

}  // namespace
}  // namespace orva::hung_load_test
