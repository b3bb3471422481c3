// Runs that stop on a user's mistake say what is wrong where the user looks: the command and
// line of a batch command file, a command or run-parameter file that is not there, a run longer
// than its series, an ORVA_MEM the programs cannot take.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace orva::failure_messages_test {
namespace {

namespace fs = std::filesystem;
using e2e::read_file;

bool holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The status lines of a batch-command run's screen (one integer in 12 columns), joined by "|".
std::string status_lines(const std::string& screen) {
  std::string statuses;
  for (const std::string& l : e2e::lines_of(screen)) {
    if (l.size() == 12 && l.find_first_not_of(' ') >= 10) statuses += l + "|";
  }
  return statuses;
}

class FailureMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    top_ = e2e::fresh_run_folder("msg");
    run_dir_ = top_ / "run";
  }
  void TearDown() override { fs::remove_all(top_); }

  int run(const char* path, const std::vector<std::string>& args, const std::string& input) {
    const fs::path out = top_ / "screen.txt";
    const int status = e2e::run_program(path, args, run_dir_, top_ / "input.txt", input, out);
    screen_ = read_file(out);
    return status;
  }
  void write(const std::string& name, const std::string& text) {
    std::ofstream(run_dir_ / name, std::ios::binary) << text;
  }
  // baldix writes the initial condition of the barge fixture, as it reads it, for S1 and I1.
  void initial_condition() {
    fs::copy_file(fs::path(ORVA_SHARED_TESTDATA_DIR) / "barge.dat", run_dir_ / "sys-S1.dat");
    write("cmd.txt", "READ_SYS\nWRITE_INI\nSTA_EXIT\n");
    write("ORVA_DEF.DAT", "BATCH\nS1\nI1\ncmd.txt\n\n");
    ASSERT_EQ(run(ORVA_BALDIX, {}, ""), 0) << screen_;
    ASSERT_TRUE(fs::exists(run_dir_ / "ini-S1-I1.qel"));
  }

  fs::path top_, run_dir_;
  std::string screen_;
};

// A mistake in the command file names the command, its line (empty and comment lines count, as
// an editor counts them) and what is wrong, on the print file and on the screen, and the run
// ends with a non-zero status.
TEST_F(FailureMessagesTest, ABatchCommandMistakeIsNamedWithItsLine) {
  struct Case {
    std::string commands, what;
  };
  const std::string known =
      "not a command; the commands are READ_SYS READ_INI MODIFY_ENV MOD_INI_POS MODIFY_DOF "
      "MOD_ACT_DP MODIFY_CPL MOD_BALL_VOL PRINT_RES CALC_EQ CALC_EIG WRITE_INI WRITE_VIS "
      "WRITE_RESULTS STA_EXIT";
  fs::copy_file(fs::path(ORVA_EXAMPLES_DIR) / "moored-barge" / "sys-BARGE.dat",
                run_dir_ / "sys-BARGE.dat");
  for (const Case& c :
       {Case{"READ_SYS\nCALC_EQU 100 0.1 0.1 1 10000 1\nSTA_EXIT\n",
             "Command CALC_EQU on line 2 of cmd.txt: " + known},
        Case{"\n# the equilibrium first\nCALC_EQ 100 0.1 0.1 1 10000 1\nSTA_EXIT\n",
             "Command CALC_EQ on line 3 of cmd.txt: needs the system: READ_SYS or READ_INI "
             "first"},
        Case{"READ_SYS\nPRINT_RES\nCALC_EQ 100 0.1\nSTA_EXIT\n",
             "Command CALC_EQ on line 3 of cmd.txt: needs 6 arguments, has 2"}}) {
    SCOPED_TRACE(c.commands);
    write("cmd.txt", c.commands);
    write("ORVA_DEF.DAT", "BATCH\nBARGE\nCALM\ncmd.txt\n\n");
    EXPECT_NE(run(ORVA_BALDIX, {}, ""), 0);
    const std::string print = read_file(run_dir_ / "prb-BARGE.lis");
    EXPECT_TRUE(holds(print, "\n     " + c.what + "\n")) << print;
    EXPECT_TRUE(holds(screen_, " *** " + c.what + "\n")) << screen_;
  }
}

// A known command with an argument it cannot take is named with the argument and what it must
// be; the refused line gets its status line (-1) and the run ends with a non-zero status.
TEST_F(FailureMessagesTest, ABadArgumentIsNamedWithWhatItMustBe) {
  struct Case {
    std::string line, what;
  };
  fs::copy_file(fs::path(ORVA_EXAMPLES_DIR) / "moored-barge" / "sys-BARGE.dat",
                run_dir_ / "sys-BARGE.dat");
  for (const Case& c :
       {Case{"MOD_INI_POS BARGE1 9 1.0",
             "Command MOD_INI_POS on line 2 of cmd.txt: argument 2 \"9\" must be a whole number "
             "from 1 to 6"},
        Case{"MOD_INI_POS HULL 3 1.0",
             "Command MOD_INI_POS on line 2 of cmd.txt: argument 1 \"HULL\" must be a body of "
             "the system"},
        Case{"MOD_INI_POS BARGE1 3 nan",
             "Command MOD_INI_POS on line 2 of cmd.txt: argument 3 \"nan\" must be a finite "
             "number"},
        Case{"CALC_EQ 100 0.1 0.1 1 99999999999 1",
             "Command CALC_EQ on line 2 of cmd.txt: argument 5 \"99999999999\" must be a whole "
             "number from 1 to 2147483647"},
        Case{"MODIFY_ENV SEA1 CALMWIND NONE",
             "Command MODIFY_ENV on line 2 of cmd.txt: argument 2 \"CALMWIND\" must be NONE or "
             "a wind condition of the system"},
        Case{"PRINT_RES 2",
             "Command PRINT_RES on line 2 of cmd.txt: argument 1 \"2\" must be a whole number "
             "from 0 to 1"}}) {
    SCOPED_TRACE(c.line);
    write("cmd.txt", "READ_SYS\n" + c.line + "\nSTA_EXIT\n");
    write("ORVA_DEF.DAT", "BATCH\nBARGE\nCALM\ncmd.txt\n\n");
    EXPECT_NE(run(ORVA_BALDIX, {}, ""), 0);
    const std::string print = read_file(run_dir_ / "prb-BARGE.lis");
    EXPECT_TRUE(holds(print, "\n     " + c.what + "\n")) << print;
    EXPECT_TRUE(holds(screen_, " *** " + c.what + "\n")) << screen_;
    // The status lines of READ_SYS and of the refused line.
    EXPECT_EQ(status_lines(screen_), "           0|          -1|") << screen_;
  }
}

// Tokens past a command's arguments are said, and the command runs with the arguments it takes.
TEST_F(FailureMessagesTest, ArgumentsACommandDoesNotTakeAreSaid) {
  fs::copy_file(fs::path(ORVA_EXAMPLES_DIR) / "moored-barge" / "sys-BARGE.dat",
                run_dir_ / "sys-BARGE.dat");
  write("cmd.txt", "READ_SYS\nPRINT_RES 1 2 3\nSTA_EXIT now\n");
  write("ORVA_DEF.DAT", "BATCH\nBARGE\nCALM\ncmd.txt\n\n");
  EXPECT_EQ(run(ORVA_BALDIX, {}, ""), 0) << screen_;
  for (const std::string what :
       {"Command PRINT_RES on line 2 of cmd.txt: takes 1 argument; not used: 2 3",
        "Command STA_EXIT on line 3 of cmd.txt: takes 0 arguments; not used: now"}) {
    EXPECT_TRUE(holds(screen_, " *** " + what + "\n")) << screen_;
    EXPECT_TRUE(holds(read_file(run_dir_ / "prb-BARGE.lis"), "\n     " + what + "\n"));
  }
  EXPECT_EQ(status_lines(screen_), "           0|           0|") << screen_;
  EXPECT_TRUE(fs::exists(run_dir_ / "psc-BARGE-CALM.lis"));
}

// A WRITE_INI whose identifier cannot be part of a file name is refused with the reason and the
// name, and the run keeps its condition: the next WRITE_INI and PRINT_RES write the files of CALM.
TEST_F(FailureMessagesTest, ARefusedInitialConditionIdentifierLeavesTheConditionAsItWas) {
  fs::copy_file(fs::path(ORVA_EXAMPLES_DIR) / "moored-barge" / "sys-BARGE.dat",
                run_dir_ / "sys-BARGE.dat");
  write("cmd.txt", "READ_SYS\nWRITE_INI a/b\nWRITE_INI\nPRINT_RES\nWRITE_INI ../up\nSTA_EXIT\n");
  write("ORVA_DEF.DAT", "BATCH\nBARGE\nCALM\ncmd.txt\n\n");
  run(ORVA_BALDIX, {}, "");
  const std::string print = read_file(run_dir_ / "prb-BARGE.lis");
  for (const std::string name : {"a/b", "../up"}) {
    const std::string what = "IDENTIFIER NOT ALLOWED IN A FILE NAME : " + name;
    EXPECT_TRUE(holds(screen_, " *** " + what + "\n")) << screen_;
    EXPECT_TRUE(holds(print, "\n     " + what + "\n")) << print;
  }
  // READ_SYS, WRITE_INI a/b, WRITE_INI, PRINT_RES and WRITE_INI ../up.
  EXPECT_EQ(status_lines(screen_),
            "           0|          -1|           0|           0|          -1|");
  std::vector<std::string> written;
  for (const fs::directory_entry& e : fs::directory_iterator(run_dir_)) {
    const std::string name = e.path().filename().string();
    if (name.starts_with("ini-") || name.starts_with("psc-")) written.push_back(name);
  }
  std::sort(written.begin(), written.end());
  EXPECT_EQ(written, (std::vector<std::string>{"ini-BARGE-CALM.qel", "psc-BARGE-CALM.lis"}));
}

// A command file or run-parameter file that is not there is said on the screen.
TEST_F(FailureMessagesTest, AMissingCommandOrRunParameterFileIsSaidOnTheScreen) {
  fs::copy_file(fs::path(ORVA_EXAMPLES_DIR) / "moored-barge" / "sys-BARGE.dat",
                run_dir_ / "sys-BARGE.dat");
  write("ORVA_DEF.DAT", "BATCH\nBARGE\nCALM\nstatic.cmd\n\n");
  EXPECT_NE(run(ORVA_BALDIX, {}, ""), 0);
  EXPECT_TRUE(holds(screen_, " *** Error OPENing the command file static.cmd (line 4 of the "
                             "defaults file): no such file\n"))
      << screen_;

  initial_condition();
  write("ORVA_DEF.DAT", "BATCH\nS1\nI1\n\nrun-S1.par\n");
  EXPECT_NE(run(ORVA_FENTAR, {}, ""), 0);
  EXPECT_TRUE(holds(screen_, " *** Error OPENing file run-S1.par (no such file)\n")) << screen_;
  EXPECT_FALSE(fs::exists(run_dir_ / "tsf-S1-I1.ffi"));
}

// An initial-condition file that is there but empty is named, not only a transfer error code.
TEST_F(FailureMessagesTest, AnEmptyInitialConditionFileIsNamed) {
  fs::copy_file(fs::path(ORVA_SHARED_TESTDATA_DIR) / "barge.dat", run_dir_ / "sys-S1.dat");
  write("ini-S1-I1.qel", "");
  write("run-S1.par", "time_step = 0.5\nnumber_simulation_steps = 10\n");
  write("ORVA_DEF.DAT", "BATCH\nS1\nI1\n\nrun-S1.par\n");
  EXPECT_NE(run(ORVA_FENTAR, {}, ""), 0);
  const std::string line = "/ini-S1-I1.qel is empty\n";
  EXPECT_TRUE(holds(screen_, " *** The initial-condition file ")) << screen_;
  EXPECT_TRUE(holds(screen_, line)) << screen_;
  EXPECT_TRUE(holds(read_file(run_dir_ / "prf-S1-I1.lis"), line));
}

// The barge fixture's sea is generated by FFT: a run takes at most 2**NFFT steps, 2**11 = 2048
// by default and 2**10 = 1024 with power_of_2_fft = 10. A longer run is refused with the limit.
TEST_F(FailureMessagesTest, ARunLongerThanItsSeriesNamesTheLimit) {
  initial_condition();
  struct Case {
    std::string parameters;
    std::string limit;
  };
  for (const Case& c :
       {Case{"number_simulation_steps = 3000\n",
             "3000 is more than the run takes: 2048 steps, 2**NFFT with NFFT = 11"},
        Case{"power_of_2_fft = 10\nnumber_simulation_steps = 1025\n",
             "1025 is more than the run takes: 1024 steps, 2**NFFT with NFFT = 10"}}) {
    SCOPED_TRACE(c.parameters);
    write("run-S1.par", "time_step = 0.5\n" + c.parameters);
    write("ORVA_DEF.DAT", "BATCH\nS1\nI1\n\nrun-S1.par\n");
    EXPECT_NE(run(ORVA_FENTAR, {}, ""), 0);
    const std::string line = " *** ERROR *** number_simulation_steps = " + c.limit +
                             " of the generated waves or wind (power_of_2_fft)\n";
    EXPECT_TRUE(holds(screen_, line)) << screen_;
    EXPECT_TRUE(holds(read_file(run_dir_ / "prf-S1-I1.lis"), line));
  }
}

// ORVA_MEM is megabytes of 250,000 words, taken from 4 to 800: what a program makes of a value
// that is no number or lies outside is said, with the size taken; a value inside is silent.
// A WRITE_VIS that cannot reach the Java link says why on the screen beside its status line,
// and the print file keeps the link's own message.
TEST_F(FailureMessagesTest, AVisualisationWithoutTheJavaLinkSaysWhy) {
  fs::copy_file(fs::path(ORVA_SHARED_TESTDATA_DIR) / "barge.dat", run_dir_ / "sys-S1.dat");
  write("cmd.txt", "READ_SYS\nWRITE_VIS\nSTA_EXIT\n");
  write("ORVA_DEF.DAT", "BATCH\nS1\nI1\ncmd.txt\n\n");
  const char* const set = getenv("TRAXOM_PATH");
  const std::optional<std::string> traxom = set ? std::optional<std::string>(set) : std::nullopt;
  unsetenv("TRAXOM_PATH");
  const int status = run(ORVA_BALDIX, {}, "");
  if (traxom) setenv("TRAXOM_PATH", traxom->c_str(), 1);
  EXPECT_NE(status, 0);
  EXPECT_TRUE(holds(screen_, " *** Command WRITE_VIS failed: TRAXOM_PATH is not set (the Java "
                             "link that writes the log needs it); see the print file "
                             "prb-S1.lis\n          -1\n"))
      << screen_;
  EXPECT_EQ(status_lines(screen_), "           0|          -1|") << screen_;
  EXPECT_TRUE(holds(read_file(run_dir_ / "prb-S1.lis"), "TRAXOM_PATH ENVIRONMENT VARIABLE NOT SET"));
  EXPECT_FALSE(fs::exists(run_dir_ / "vis-S1-I1.ldat"));
}

TEST_F(FailureMessagesTest, AnOrvaMemTheProgramsCannotTakeIsSaidWithTheSizeTaken) {
  struct Case {
    const char* program;
    std::string value;
    std::optional<std::string> note;
  };
  const std::string not_number = "is not a whole number of megabytes: the work array takes its "
                                 "default, ";
  for (const Case& c :
       {Case{ORVA_FENTAR, "16MB", " *** ORVA_MEM \"16MB\" " + not_number + "4000000 words (16 MB)"},
        Case{ORVA_BALDIX, "", " *** ORVA_MEM \"\" " + not_number + "2000000 words (8 MB)"},
        Case{ORVA_BALDIX, "3",
             " *** ORVA_MEM 3 is outside 4 to 800 megabytes: the work array takes 1000000 words "
             "(4 MB)"},
        Case{ORVA_GRIMSO, "-5",
             " *** ORVA_MEM -5 is outside 4 to 800 megabytes: the work array takes 1000000 words "
             "(4 MB)"},
        Case{ORVA_BALDIX, "4", std::nullopt}, Case{ORVA_BALDIX, " 20 ", std::nullopt}}) {
    SCOPED_TRACE(c.value);
    setenv("ORVA_MEM", c.value.c_str(), 1);
    const int status = run(c.program, {"--version"}, "");
    unsetenv("ORVA_MEM");
    EXPECT_EQ(status, 0);
    const bool noted = c.note.has_value() && holds(screen_, *c.note + "\n");
    EXPECT_EQ(noted, c.note.has_value()) << screen_;
    EXPECT_EQ(holds(screen_, "ORVA_MEM"), c.note.has_value()) << screen_;
  }
}

}  // namespace
}  // namespace orva::failure_messages_test
