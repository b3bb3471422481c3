// Damaged files handed to the programs are refused at the group or record that breaks, with the
// reader's message, and the run ends with a non-zero status, not with a program stop: a system
// file cut among a DP group's controlled thrusters (baldix and korvel's read-back), and a TIF
// file whose result reference holds a kind no integer holds (korvel's import).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e_support.h"

namespace orva::damaged_inputs_test {
namespace {

namespace fs = std::filesystem;
using e2e::read_file;

bool holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class DamagedInputsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    top_ = e2e::fresh_run_folder("damaged");
    run_dir_ = top_ / "run";
  }
  void TearDown() override { fs::remove_all(top_); }
  int run(const char* path, const std::string& input) {
    const fs::path out = top_ / "screen.txt";
    const int status = e2e::run_program(path, {}, run_dir_, top_ / "input.txt", input, out);
    screen_ = read_file(out);
    return status;
  }
  void write(const std::string& name, const std::string& text) {
    std::ofstream(run_dir_ / name, std::ios::binary) << text;
  }

  fs::path top_, run_dir_;
  std::string screen_;
};

// The barge fixture's groups before its environment, then a body with two second-format
// thrusters and a DP group whose count card says 20 controlled thrusters: the file ends there.
std::string cut_dp_system() {
  const std::string fixture = read_file(fs::path(ORVA_SHARED_TESTDATA_DIR) / "barge.dat");
  std::string thrusters;
  for (const char* name : {"T1", "T2"}) {
    thrusters += std::string("THRU SYST DATA\n") + name +
                 " 1 0\n1 2 3\n2.5 100 45\n0 500 10 1\n1 1 1 1\n0\n1.1\n0\n0\n0\n";
  }
  return fixture.substr(0, fixture.find("ENVI DATA SPEC")) +
         "BODY DATA SPEC\nB1\nfirst\nsecond\nthird\n1\nBODY LOCA DATA\n0 0 0\n"
         "POSI SYST DATA\nmooring of B1\nsecond line\n" +
         thrusters + "DYNA POSI CONT\ndp one\ndp two\ncontrolled thrusters\n20\n";
}

TEST_F(DamagedInputsTest, ASystemFileCutAmongTheControlledThrustersIsRefused) {
  const std::string refusal = " *** ERROR RETURN FROM ROUTINE - REDYNP\n *** AT OR NEAR LABEL  400";
  write("sys-S1.dat", cut_dp_system());
  write("cmd.txt", "READ_SYS\nSTA_EXIT\n");
  write("ORVA_DEF.DAT", "BATCH\nS1\nI1\ncmd.txt\n\n");
  EXPECT_NE(run(ORVA_BALDIX, ""), 0) << screen_;
  EXPECT_FALSE(holds(screen_, "PROGRAM STOPPED")) << screen_;
  EXPECT_TRUE(holds(read_file(run_dir_ / "prb-S1.lis"), refusal));

  // korvel's read-back of the body refuses it and ends its batch run so.
  write("ORVA_DEF.DAT", "BATCH\nS1\nI1\n");
  EXPECT_NE(run(ORVA_KORVEL, "Y\nY\n1\nB1 1\n2\n1\n1\nY\nY\nY\nY\nY\n0\n0\nY\n99\n"), 0);
  EXPECT_FALSE(holds(screen_, "PROGRAM STOPPED")) << screen_;
  EXPECT_TRUE(holds(screen_, " *** ERROR ***  Read body data HAS FAILED")) << screen_;
  EXPECT_TRUE(holds(read_file(run_dir_ / "prk-S1.lis"), refusal));
}

TEST_F(DamagedInputsTest, ATifReferenceKindNoIntegerHoldsIsRefusedAtItsRecord) {
  // The 48-byte file of a damaged export.
  write("G1.TIF", "WGLOBDEF 5 9 1\n0\nWDRESREF 7 1 1 1\n8888888880 6 9");
  fs::copy_file(fs::path(ORVA_SHARED_TESTDATA_DIR) / "vessel-standin.dat",
                run_dir_ / "sys-VESSEL.dat");
  write("ORVA_DEF.DAT", "BATCH\nVESSEL\nOPER\n");
  EXPECT_NE(run(ORVA_KORVEL, "Y\nY\n1\nVESSEL 1\n2\n5\n\n\n\n\n\n\n\n\n0\n0\nY\n99\n"), 0);
  EXPECT_TRUE(holds(screen_, "*** TIF READING ERROR ***")) << screen_;
  const std::string print = read_file(run_dir_ / "prk-VESSEL.lis");
  EXPECT_TRUE(holds(print,
                    "     *** ERROR in reading from TIF-file\n     Field   5 of record "
                    "WDRESREF          1 out of range:  0.8888889E+10\n"))
      << print;
  EXPECT_TRUE(holds(print, " *** ERROR RETURN FROM ROUTINE - fnwd"));
}

}  // namespace
}  // namespace orva::damaged_inputs_test
