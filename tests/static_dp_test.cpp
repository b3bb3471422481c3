// baldix in batch on bodies held by dynamic positioning: the static equilibrium against figures
// worked out by hand from each system file, with the thrusters at their commands within their
// limits (a static search has no time, so their rates play no part).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace orva::static_dp_test {
namespace {

namespace fs = std::filesystem;
using e2e::count_of;
using e2e::lines_of;
using e2e::read_file;
using e2e::rows_after;

// The text with its first FROM replaced by TO (FROM must be there).
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The text with every FROM replaced by TO.
std::string replaced_all(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

class StaticDpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    top_ = e2e::fresh_run_folder("static-dp");
    run_dir_ = top_ / "run";
  }
  void TearDown() override { fs::remove_all(top_); }

  // baldix in batch on SYSTEM with COMMANDS; its print file and (with RESULT) its static result
  // file then read.
  void run_baldix(const std::string& system, const std::string& commands, bool result = true) {
    e2e::write_text(run_dir_ / "sys-S1.dat", system);
    e2e::write_text(run_dir_ / "cmd.txt", commands);
    e2e::write_text(run_dir_ / "ORVA_DEF.DAT", "BATCH\nS1\nI1\ncmd.txt\n\n");
    const int status = e2e::run_program(ORVA_BALDIX, {}, run_dir_, top_ / "input.txt", "",
                                        top_ / "screen.txt");
    screen_ = read_file(top_ / "screen.txt");
    ASSERT_EQ(status, 0) << screen_;
    print_ = read_file(run_dir_ / "prb-S1.lis");
    if (!result) return;
    const std::vector<std::string> psc = lines_of(read_file(run_dir_ / "psc-S1-I1.lis"));
    const auto position = rows_after(psc, "'  XGLOB", 1);
    ASSERT_EQ(position.size(), 1u);
    position_ = position.at(0);
    ASSERT_EQ(position_.size(), 6u);
    records_.clear();
    for (auto& row : rows_after(psc, "'Element forces", 4)) {
      if (!row.empty()) records_.push_back(row);
    }
  }
  // Record I (from 1) of the element forces: magnitude, then six components.
  const std::vector<double>& record(std::size_t i) const { return records_.at(i - 1); }

  fs::path top_, run_dir_;
  std::string screen_, print_;
  std::vector<double> position_;
  std::vector<std::vector<double>> records_;
};

const std::string kSearch =
    "READ_SYS\nMOD_ACT_DP BARGE1 1\nCALC_EQ 100 0.001 0.001 1 20000 1\nPRINT_RES\nSTA_EXIT\n";

// tests/data/dp-barge.dat: the two force-elongation elements run from the body origin to anchors
// at x = +100 m and -100 m; their tables give 100 (100 - x - 90) = 1000 - 100 x kN towards +x and
// 200 + 300 (100 + x - 100) = 200 + 300 x kN towards -x, so F = 800 - 400 x kN. The Kalman
// controller's position gain is -1 kN/m; its mooring treatment (line tension measurement 1) takes
// the element forces off the demand, its wind treatment (1) leaves the wind out of it. So the
// demand is D = -x - (800 - 400 x): at x = 1.5 m it is -201.5 kN, more than the two thrusters'
// 2 x 100 kN, which stand at their limit pulling towards the set-point and meet the springs'
// 800 - 600 = 200 kN there. Beyond x = 1.504 m the thrusters would leave a net force of -x kN.
TEST_F(StaticDpTest, TheDpBargeRestsWhereItsSaturatedThrustersMeetItsSprings) {
  run_baldix(read_file(fs::path(ORVA_SHARED_TESTDATA_DIR) / "dp-barge.dat"), kSearch);
  EXPECT_EQ(count_of(print_, "Equilibrium positions have been found"), 1u) << print_;
  EXPECT_EQ(count_of(print_, "*** ERROR"), 0u) << print_;
  EXPECT_NEAR(position_.at(0), 1.5, 1e-3);
  EXPECT_NEAR(position_.at(1), 0.0, 1e-3);
  EXPECT_NEAR(position_.at(5), 0.0, 1e-4);
  ASSERT_EQ(records_.size(), 4u);
  EXPECT_NEAR(record(1).at(1) + record(2).at(1), 200.0, 0.5);
  for (std::size_t t : {3u, 4u}) {
    EXPECT_NEAR(record(t).at(0), 100.0, 1e-3) << t;
    EXPECT_NEAR(record(t).at(1), -100.0, 1e-3) << t;
  }
  // The static condition print says so, with half the demand each.
  for (const char* t : {"1", "2"}) {
    EXPECT_EQ(count_of(print_, std::string("     Thruster   ") + t +
                                   " is at its largest thrust   100.00     (F); demanded  100.75"
                                   "     (F)\n"),
              1u)
        << print_;
  }
  EXPECT_EQ(count_of(print_, "NOT active"), 0u);
}

// Without MOD_ACT_DP the search leaves the DP out, although the system file switches it on:
// the print file, which echoes "DP-system is ON", then says that it was not active, and the
// thrusters keep their thrust of the file (0).
TEST_F(StaticDpTest, ADpSystemLeftOutOfTheSearchIsSaidSo) {
  run_baldix(read_file(fs::path(ORVA_SHARED_TESTDATA_DIR) / "dp-barge.dat"),
             replaced(kSearch, "MOD_ACT_DP BARGE1 1\n", ""));
  EXPECT_EQ(count_of(print_, "DP-system is ON"), 1u);
  EXPECT_EQ(count_of(print_, "     DP-system of BARGE1 was NOT active in the static calculation: "
                             "its thrusters keep their present thrust\n"),
            1u)
      << print_;
  EXPECT_EQ(count_of(print_, "thrust limit"), 0u);
  EXPECT_EQ(count_of(print_, "is at its"), 0u);
  ASSERT_EQ(records_.size(), 4u);
  EXPECT_EQ(record(3).at(0), 0.0);
  EXPECT_NEAR(position_.at(0), 2.0, 1e-3);  // 800 - 400 x = 0
}

// The same barge without its springs, set at (5, 3) m: nothing but the thrusters acts in the
// plane, so it rests at its set-point. Its Kalman gain of 1 kN/m gives it a natural period of
// 2 pi sqrt(15375 / 1) = 779 s, so the search's typical period is 1000 s; the acceptance then
// allows 15375 x 0.001 (2 pi / 1000)^2 = 6e-4 kN of force, 0.6 mm of position error.
TEST_F(StaticDpTest, AKalmanHeldBargeRestsAtASetPointAwayFromTheOrigin) {
  std::string system = read_file(fs::path(ORVA_SHARED_TESTDATA_DIR) / "dp-barge.dat");
  const std::size_t from = system.find("FIXE FORC ELON"), to = system.find("THRU DATA");
  ASSERT_LT(from, to);
  system.erase(from, to - from);
  system = replaced(system, "0 0 0 0 0 GLOBAL", "5 3 0 0 0 GLOBAL");
  run_baldix(system, replaced(kSearch, "CALC_EQ 100 ", "CALC_EQ 1000 "));
  EXPECT_EQ(count_of(print_, "Equilibrium positions have been found"), 1u) << print_;
  EXPECT_NEAR(position_.at(0), 5.0, 1e-3);
  EXPECT_NEAR(position_.at(1), 3.0, 1e-3);
  EXPECT_NEAR(position_.at(5), 0.0, 1e-4);
}

// tests/data/pid-barge.dat: the PID's static demand takes the 120 kN current force off, so the
// barge rests at its set-point with each of the two thrusters at x = +-40 m giving 60 kN along -y
// (and no yaw moment between them), whether the thrusters follow at once or carry a 5 s time
// from minimum to maximum thrust, a dead band and a turning speed of 10 deg/s; at the origin and
// at (5, 3) m. With the PID's 2000 kN/m the acceptance allows 3e-5 m of position error.
TEST_F(StaticDpTest, APidBargeInACurrentRestsAtItsSetPointWhateverItsThrusterRates) {
  const std::string base = read_file(fs::path(ORVA_SHARED_TESTDATA_DIR) / "pid-barge.dat");
  struct Case {
    const char* rates;
    double x, y;
  };
  for (const Case& c : {Case{"0 0 0 360", 0, 0}, Case{"5 0.02 0 10", 0, 0},
                        Case{"0 0 0 360", 5, 3}, Case{"5 0.02 0 10", 5, 3}}) {
    SCOPED_TRACE(std::string(c.rates) + " at " + std::to_string(c.x) + ", " + std::to_string(c.y));
    std::string system = replaced_all(base, "\n0 0 0 360\n", std::string("\n") + c.rates + "\n");
    if (c.x != 0 || c.y != 0) system = replaced(system, "0 0 0 0 0 GLOBAL", "5 3 0 0 0 GLOBAL");
    run_baldix(system, kSearch);
    EXPECT_EQ(count_of(print_, "Equilibrium positions have been found"), 1u) << print_;
    EXPECT_NEAR(position_.at(0), c.x, 1e-3);
    EXPECT_NEAR(position_.at(1), c.y, 1e-3);
    EXPECT_NEAR(position_.at(5), 0.0, 1e-5);
    EXPECT_EQ(count_of(print_, "is at its"), 0u);
    ASSERT_EQ(records_.size(), 2u);
    for (std::size_t t : {1u, 2u}) {
      EXPECT_NEAR(record(t).at(0), 60.0, 0.05) << t;
      EXPECT_NEAR(record(t).at(2), -60.0, 0.05) << t;
    }
    fs::remove(run_dir_ / "psc-S1-I1.lis");
  }
}

// The dynamic run says it too: the PID barge set at (5, 3) m starts at the origin, where its
// controller's 2000 kN/m demands some 11600 kN, far beyond the two thrusters' 100 kN; each comes
// to its largest thrust at the first step and the print file says so once.
TEST_F(StaticDpTest, AThrusterAtItsLimitInTheDynamicRunIsSaid) {
  const std::string system =
      replaced(read_file(fs::path(ORVA_SHARED_TESTDATA_DIR) / "pid-barge.dat"),
               "0 0 0 0 0 GLOBAL", "5 3 0 0 0 GLOBAL");
  run_baldix(system, "READ_SYS\nWRITE_INI\nSTA_EXIT\n", false);
  e2e::write_text(run_dir_ / "run-S1.par",
                  "time_step = 0.1\nnumber_simulation_steps = 20\nnumber_clutch_steps = 0\n");
  e2e::write_text(run_dir_ / "ORVA_DEF.DAT", "BATCH\nS1\nI1\n\nrun-S1.par\n");
  ASSERT_EQ(e2e::run_program(ORVA_FENTAR, {}, run_dir_, top_ / "input.txt", "",
                             top_ / "screen.txt"),
            0)
      << read_file(top_ / "screen.txt");
  const std::string print = read_file(run_dir_ / "prf-S1-I1.lis");
  for (const char* t : {"1", "2"}) {
    const std::string line = std::string("     Thruster   ") + t +
                             " of BARGE1 is at its largest thrust   100.00     (F) from time";
    EXPECT_EQ(count_of(print, line), 1u) << print;
  }
  EXPECT_EQ(count_of(print, "within its thrust limits"), 0u);
}

}  // namespace
}  // namespace orva::static_dp_test
