// A body read back from a system description file and written to a new one: the barge of
// tests/data/catenary-barge.dat, at 150 m depth and held by four catenary lines, korvel reads it
// in batch and writes it to a file that did not exist; the new file has the depth and the lines,
// and baldix reads it and finds the barge's equilibrium.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace orva::korvel_readback_test {
namespace {

using e2e::lines_of;
using e2e::numbers;

namespace fs = std::filesystem;

// The first data line (no comment line) after each line equal to `key`.
std::vector<std::vector<double>> rows_after_each(const std::vector<std::string>& lines,
                                                 const std::string& key, std::size_t skip) {
  std::vector<std::vector<double>> rows;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != key) continue;
    std::size_t n = 0;
    for (std::size_t j = i + 1; j < lines.size(); ++j) {
      if (!lines[j].empty() && lines[j][0] == '\'') continue;
      if (n++ == skip) {
        rows.push_back(numbers(lines[j]));
        break;
      }
    }
  }
  return rows;
}

class KorvelReadBack : public ::testing::Test {
 protected:
  void SetUp() override {
    top_ = e2e::fresh_run_folder("korvel-readback");
    run_ = top_ / "run";
    fs::copy_file(fs::path(ORVA_SHARED_TESTDATA_DIR) / "catenary-barge.dat",
                  run_ / "sys-MOORED.dat");
  }
  void TearDown() override { fs::remove_all(top_); }
  // baldix on sys-<id>.dat: its status; the equilibrium position into `position`.
  int baldix(const std::string& id, std::vector<double>& position) {
    std::ofstream(run_ / "ORVA_DEF.DAT", std::ios::binary) << "BATCH\n"
                                                           << id << "\nOPER\nstatic.cmd\n";
    std::ofstream(run_ / "static.cmd", std::ios::binary)
        << "READ_SYS\nCALC_EQ 100 0.01 0.01 1 10000 1\nPRINT_RES 1\nSTA_EXIT\n";
    const int status = e2e::run_program(ORVA_BALDIX, {}, run_, "", "", top_ / "baldix.txt");
    const std::vector<std::string> result =
        lines_of(e2e::read_file(run_ / ("psc-" + id + "-OPER.lis")));
    for (std::size_t i = 0; i + 1 < result.size(); ++i) {
      if (result[i].rfind("'  XGLOB", 0) == 0) position = numbers(result[i + 1]);
    }
    return status;
  }
  fs::path top_, run_;
};

TEST_F(KorvelReadBack, ABodyWithCatenaryLinesWrittenToANewFileKeepsItsDepthAndLines) {
  // Start; the body menu; read body 1 back from sys-MOORED.dat, every group offered taken
  // (location, mass, stiffness, positioning); write it to sys-NEW.dat, a new file, all groups;
  // leave with the deletion; end.
  std::ofstream(run_ / "ORVA_DEF.DAT", std::ios::binary) << "BATCH\nMOORED\nI1\n";
  const std::string answers =
      "Y\nY\n1\nBARGE1 1\n2\n1\n1\nY\nY\nY\nY\n0\n7\n1\nY\nsys-NEW.dat\n\n2\n0\n0\nY\n99\n";
  const int status =
      e2e::run_program(ORVA_KORVEL, {}, run_, top_ / "answers.txt", answers, top_ / "screen.txt");
  const std::string screen = e2e::read_file(top_ / "screen.txt");
  ASSERT_EQ(status, 0) << screen;
  EXPECT_NE(screen.find("     POSI  SYST  DATA\n     has been written to sys-NEW.dat"),
            std::string::npos)
      << screen;
  const std::vector<std::string> lines = lines_of(e2e::read_file(run_ / "sys-NEW.dat"));
  // The head's depth is the read file's 150 m (F9.1).
  const auto depth = std::find(lines.begin(), lines.end(), "'DEPTH  DIRSLO   SLOPE");
  ASSERT_NE(depth, lines.end());
  ASSERT_NE(depth + 1, lines.end());
  EXPECT_EQ(*(depth + 1), "    150.0");
  // The four lines as the read file gives them: fairlead, then direction and pretension.
  const std::vector<std::vector<double>> fairleads = {
      {50, 15, -5}, {-50, 15, -5}, {-50, -15, -5}, {50, -15, -5}};
  const std::vector<std::vector<double>> directions = {
      {45, 600, 0}, {135, 600, 0}, {225, 600, 0}, {315, 600, 0}};
  EXPECT_EQ(rows_after_each(lines, " LINE DATA", 1), fairleads);
  EXPECT_EQ(rows_after_each(lines, " LINE DATA", 2), directions);
  EXPECT_EQ(rows_after_each(lines, " LINE CHARACTERISTICS DATA", 1),
            (std::vector<std::vector<double>>{{1, 1, 0.0, -150.0, 4000.0, 10.0}}));

  // baldix reads the new file and finds the equilibrium: the mooring is symmetric about both
  // axes, so the barge stays at x = y = 0 without yaw, and the lines' weight sinks it as it does
  // the barge of the read file.
  std::vector<double> written, read;
  ASSERT_EQ(baldix("NEW", written), 0) << e2e::read_file(top_ / "baldix.txt");
  EXPECT_NE(e2e::read_file(run_ / "prb-NEW.lis").find("WITH   0 WARNINGS AND   0 ERRORS"),
            std::string::npos);
  ASSERT_EQ(written.size(), 6u);
  for (const int k : {0, 1, 3, 4, 5}) EXPECT_NEAR(written[k], 0.0, 1e-3) << k;
  ASSERT_EQ(baldix("MOORED", read), 0) << e2e::read_file(top_ / "baldix.txt");
  ASSERT_EQ(read.size(), 6u);
  EXPECT_LT(written[2], 0.0);
  // The heave differs from the read file's only by the writer's four digits of the mass
  // (15375 -> 15380 Mg) and of C33 (30165.75 -> 30170 kN/m): the read file floats the unloaded
  // barge at z = 0 (C33 T = m g), the written one at T - m g / C33. The lines' vertical
  // stiffness (a few kN/m) changes that by less than a thousandth.
  const double g = 9.81, draught = 5.0;
  const double offset = draught - 15380.0 * g / 30170.0;
  EXPECT_NEAR(written[2] - read[2], offset, 2e-5);
}

TEST_F(KorvelReadBack, MoreLinesThanTheBodyListsHoldAreRefusedWithTheReason) {
  // The barge with seven more lines (eleven): the input program's lists hold ten elements and
  // thirty thrusters, so the positioning system is not taken over, and the batch run ends with
  // the reason on the screen and the print file.
  std::string text = e2e::read_file(run_ / "sys-MOORED.dat");
  std::string more;
  for (int k = 5; k <= 11; ++k) {
    more += "LINE DATA\n" + std::to_string(k) + " 1 1 0 0\n50 15 -5\n45 600 0\n0 0 0\n";
  }
  text.insert(text.find("LINE CHAR DATA"), more);
  std::ofstream(run_ / "sys-MOORED.dat", std::ios::binary) << text;
  std::ofstream(run_ / "ORVA_DEF.DAT", std::ios::binary) << "BATCH\nMOORED\nI1\n";
  const int status = e2e::run_program(ORVA_KORVEL, {}, run_, top_ / "answers.txt",
                                      "Y\nY\n1\nBARGE1 1\n2\n1\n1\nY\nY\nY\nY\n0\n0\nY\n99\n",
                                      top_ / "screen.txt");
  const std::string screen = e2e::read_file(top_ / "screen.txt");
  EXPECT_NE(status, 0) << screen;
  const std::string reason =
      " *** ERROR ***  POSITIONING SYSTEM OF   11 ELEMENTS AND    0 THRUSTERS; ROOM FOR   10 AND   "
      "30";
  EXPECT_NE(screen.find(reason), std::string::npos) << screen;
  EXPECT_NE(e2e::read_file(run_ / "prk-MOORED.lis").find(reason), std::string::npos);
  EXPECT_FALSE(fs::exists(run_ / "sys-NEW.dat"));
}

// A body whose location card does not decode, followed by a specified force: korvel's
// read-back refuses the file with the reason (the first scan, which does not decode the card,
// gave the force no place), and so does baldix.
TEST_F(KorvelReadBack, ALocationCardThatDoesNotDecodeBeforeASpecifiedForceIsRefused) {
  std::ofstream(run_ / "sys-BAD.dat", std::ios::binary)
      << "BODY DATA SPEC\nB\nt\nt\nt\n1\nBODY LOCA DATA\nNaN 0 0\nSPEC FORC\n";
  std::ofstream(run_ / "ORVA_DEF.DAT", std::ios::binary) << "BATCH\nBAD\nI1\n";
  const int status = e2e::run_program(ORVA_KORVEL, {}, run_, top_ / "answers.txt",
                                      "Y\nY\n1\nB 1\n2\n1\n1\n0\n0\nY\n99\n",
                                      top_ / "screen.txt");
  const std::string screen = e2e::read_file(top_ / "screen.txt");
  EXPECT_NE(status, 0) << screen;
  const std::string print = e2e::read_file(run_ / "prk-BAD.lis");
  EXPECT_NE(print.find(" *** ERROR ***  NO ROOM FOR THE RECORD OF THIS SPECIFIED FORCE OF BODY : B"),
            std::string::npos)
      << print;
  EXPECT_EQ(screen.find("OUTSIDE"), std::string::npos) << screen;
  EXPECT_NE(screen.find(" *** ERROR ***  Read body data HAS FAILED"), std::string::npos) << screen;
  std::vector<double> position;
  EXPECT_NE(baldix("BAD", position), 0) << e2e::read_file(top_ / "baldix.txt");
}

}  // namespace
}  // namespace orva::korvel_readback_test
