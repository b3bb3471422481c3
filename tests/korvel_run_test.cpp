// The input program run in batch: a body entered, listed and deleted; a failed item ending the
// run with the error status; a start that fails before the print file opens; the environment
// editor writing a new system description file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace orva::korvel_run_test {
namespace {

namespace fs = std::filesystem;

// The user's shell for the environment editor's edit file: a script at `path` that leaves the
// file as it is, set as SHELL while the object lives and put back however the test ends.
struct UserShell {
  explicit UserShell(const fs::path& path) : had(std::getenv("SHELL") != nullptr) {
    std::ofstream(path, std::ios::binary) << "#!/bin/sh\nexit 0\n";
    fs::permissions(path, fs::perms::owner_all);
    if (had) saved = std::getenv("SHELL");
    setenv("SHELL", path.c_str(), 1);
  }
  ~UserShell() { had ? setenv("SHELL", saved.c_str(), 1) : unsetenv("SHELL"); }
  UserShell(const UserShell&) = delete;
  UserShell& operator=(const UserShell&) = delete;
  bool had;
  std::string saved;
};

class KorvelRun : public ::testing::Test {
 protected:
  void SetUp() override {
    top_ = e2e::fresh_run_folder("korvel");
    run_dir_ = top_ / "run";
    std::ofstream(run_dir_ / "ORVA_DEF.DAT", std::ios::binary) << "BATCH\nS1\nI1\n";
  }
  void TearDown() override { fs::remove_all(top_); }
  int run(const std::string& input) {
    const int status = e2e::run_program(ORVA_KORVEL, {}, run_dir_, top_ / "input.txt", input,
                                        top_ / "screen.txt");
    screen_ = e2e::read_file(top_ / "screen.txt");
    print_ = e2e::read_file(run_dir_ / "prk-S1.lis");
    return status;
  }
  bool printed(const std::string& text) const { return print_.find(text) != std::string::npos; }

  fs::path top_, run_dir_;
  std::string screen_, print_;
};

TEST_F(KorvelRun, BodyEnteredListedAndDeletedTwice) {
  // File names and plotting parameters by default; the body menu twice with the default body,
  // its status list, leaving it with the deletion; then the end.
  const std::string body = "1\n\n\n\n5\n0\nY\n";
  ASSERT_EQ(run("Y\nY\n" + body + body + "99\n"), 0) << screen_;
  EXPECT_TRUE(printed("     Body identifier has been defined as : BODY")) << print_;
  EXPECT_TRUE(printed("     * E x i t    b o d y   m a n i p u l a t i o n *"));
  EXPECT_TRUE(printed("     CPU  TIME  LOG  SECONDS     K O R V E L"));
  EXPECT_TRUE(printed("MODULE SUCCESSFULLY TERMINATED"));
  EXPECT_NE(screen_.find("     Status BODY data"), std::string::npos);
}

TEST_F(KorvelRun, FailedItemInBatchEndsWithTheErrorStatus) {
  // The body menu with the default body, reading it from a system description file that is not
  // there: the batch run ends through the error end, with no further answers needed.
  ASSERT_NE(run("Y\nY\n1\n\n\n\n2\n1\n"), 0) << screen_;
  EXPECT_TRUE(printed(" *** ERROR RETURN FROM ROUTINE - INPBDY\n")) << print_;
  EXPECT_TRUE(printed(" *** ERROR RETURN FROM ROUTINE - KORVEL\n"
                      " *** AT OR NEAR LABEL 1000, IERR =   -1   ***\n"));
  EXPECT_TRUE(printed("     CPU  TIME  LOG  SECONDS     K O R V E L"));
  EXPECT_TRUE(printed("MODULE TERMINATED WITH ERROR"));
  EXPECT_EQ(screen_.find("DURING EXECUTION OF"), std::string::npos);
}

TEST_F(KorvelRun, FailedStartEndsWithTheTableOnTheScreenAndNoFile) {
  // An identifier that cannot be printed fails the start before the print file opens.
  std::ofstream(run_dir_ / "ORVA_DEF.DAT", std::ios::binary) << "BATCH\nB\x01\n";
  ASSERT_NE(run(""), 0) << screen_;
  const std::size_t report = screen_.find(" *** ERROR RETURN FROM ROUTINE - KORVEL\n"
                                          " *** AT OR NEAR LABEL  100, IERR =   -1   ***\n");
  ASSERT_NE(report, std::string::npos) << screen_;
  const std::size_t table = screen_.find("     CPU  TIME  LOG  SECONDS     K O R V E L\n");
  ASSERT_NE(table, std::string::npos) << screen_;
  EXPECT_LT(report, table);
  EXPECT_NE(screen_.find("MODULE TERMINATED WITH ERROR", table), std::string::npos);
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(run_dir_)) files.push_back(e.path().filename());
  EXPECT_EQ(files, std::vector<std::string>{"ORVA_DEF.DAT"});
}

TEST_F(KorvelRun, EnvironmentEditorWritesANewRegularWaveThroughTheUsersShell) {
  // The edit file goes to the user's shell, here a script that leaves it as it is; the wave is
  // then written into a system description file that did not exist.
  {
    const UserShell user_shell(top_ / "shell.sh");
    ASSERT_EQ(run("Y\nY\n3\n3\n3\n0\n9\n0\n99\n"), 0) << screen_;
  }
  EXPECT_NE(screen_.find("     The regular wave specification on file REGW.TMP\n"),
            std::string::npos);
  const std::string sys = e2e::read_file(run_dir_ / "sys-S1.dat");
  EXPECT_NE(sys.find(" REGULAR WAVE SPECIFICATION\n"), std::string::npos) << sys;
  EXPECT_NE(sys.find("'  WAVAMP    WAVPER      PHASE       DIR\n"
                     "   1.000       10.00       0.000       0.000\n"),
            std::string::npos)
      << sys;
  EXPECT_FALSE(fs::exists(run_dir_ / "ENV.TMP"));
  EXPECT_FALSE(fs::exists(run_dir_ / "REGW.TMP"));
}

TEST_F(KorvelRun, EnvironmentEditorAfterAFailedActionAddsToWhatItHadRead) {
  // The environment of an existing file is read into the editor; then a read from a file that is
  // not there fails. Entered again (in the same interactive run, or in the next batch run), a
  // regular wave is added and the environment written: the file keeps every earlier condition
  // and its description, and gains the wave.
  const std::vector<std::string> environment = {"ENVI DATA SPEC",
                                                "North Sea operating condition",
                                                "Wind sea from the south",
                                                "Current profile",
                                                "IRRE WAVE SPEC",
                                                "SEA1",
                                                "23  0  0  0",
                                                "WAVE SPEC WIND",
                                                "2.0  8.0  3.3",
                                                "WAVE DIRE PARA",
                                                "180.0  2.0",
                                                "CURR SPEC",
                                                "CUR1  0",
                                                "2",
                                                "0.5  45.0  0.0",
                                                "0.25  45.0  -50.0"};
  const UserShell user_shell(top_ / "shell.sh");
  // Start, the editor, read from file, another file name, read again (fails).
  const std::string fail = "Y\nY\n3\n1\n8\nmissing.dat\n1\n";
  // The editor, a regular wave through the shell, write to file, leave, end.
  const std::string add = "3\n3\n3\n0\n9\n0\n99\n";
  struct Case {
    const char* mode;
    bool batch;
  };
  for (const Case c : {Case{"interactive", false}, Case{"batch", true}}) {
    SCOPED_TRACE(c.mode);
    std::ofstream(run_dir_ / "ORVA_DEF.DAT", std::ios::binary)
        << (c.batch ? "BATCH" : "INTER") << "\nS1\nI1\n";
    {
      std::ofstream sys(run_dir_ / "sys-S1.dat", std::ios::binary);
      sys << "SYST DESC ORVA\nEnvironment fixture\n \n \nm  s  Mg  9.81  1.025  0.00125\n"
             "100.0  0.0  0.0\n";
      for (const std::string& l : environment) sys << l << "\n";
      sys << "END\n";
    }
    fs::remove(run_dir_ / "ENV.TMP");
    if (c.batch) {
      EXPECT_NE(run(fail), 0) << screen_;
      EXPECT_TRUE(fs::exists(run_dir_ / "ENV.TMP"));
      ASSERT_EQ(run("Y\nY\n" + add), 0) << screen_;
    } else {
      ASSERT_EQ(run(fail + add), 0) << screen_;
      EXPECT_NE(screen_.find(" *** ERROR *** DURING EXECUTION OF : Environment"), std::string::npos)
          << screen_;
    }
    const std::string sys = e2e::read_file(run_dir_ / "sys-S1.dat");
    std::size_t at = 0;
    for (const std::string& l : environment) {
      at = sys.find("\n" + l + "\n", at);
      ASSERT_NE(at, std::string::npos) << l << "\n" << sys;
    }
    const std::size_t wave = sys.find(" REGULAR WAVE SPECIFICATION\n", at);
    ASSERT_NE(wave, std::string::npos) << sys;
    EXPECT_NE(sys.find("   1.000       10.00       0.000       0.000\n", wave), std::string::npos)
        << sys;
    EXPECT_LT(wave, sys.find("\nEND\n"));
    EXPECT_EQ(sys.find("ENVI"), sys.rfind("ENVI")) << sys;
    EXPECT_FALSE(fs::exists(run_dir_ / "ENV.TMP"));
  }
}

TEST_F(KorvelRun, EnvironmentEditorStartsFromTheBundledVesselsEnvironment) {
  // The bundled moored vessel: a regular wave added in a first visit and written, then a second
  // visit that only writes. The file keeps its sea, wind, current and description, gains the
  // wave once, and baldix reads it without an error.
  const fs::path example = fs::path(ORVA_EXAMPLES_DIR) / "moored-vessel";
  fs::copy_file(example / "sys-VESSEL.dat", run_dir_ / "sys-VESSEL.dat");
  std::ofstream(run_dir_ / "ORVA_DEF.DAT", std::ios::binary) << "BATCH\nVESSEL\nOPER\n";
  const UserShell user_shell(top_ / "shell.sh");
  const std::string before = e2e::read_file(run_dir_ / "sys-VESSEL.dat");
  ASSERT_EQ(run("Y\nY\n3\n3\n3\n0\n9\n0\n3\n9\n0\n99\n"), 0) << screen_;
  EXPECT_EQ(e2e::count_of(screen_, "Environment read from sys-VESSEL.dat"), 2u) << screen_;
  const std::string sys = e2e::read_file(run_dir_ / "sys-VESSEL.dat");
  // Everything before the old environment's end stands as it was, the wave follows it, and the
  // body and the rest of the file are unchanged.
  const std::size_t old_end = before.find("\nBODY DATA SPEC\n");
  ASSERT_NE(old_end, std::string::npos);
  EXPECT_EQ(sys.substr(0, old_end), before.substr(0, old_end));
  const std::size_t wave = sys.find("\n REGULAR WAVE SPECIFICATION\n");
  ASSERT_NE(wave, std::string::npos) << sys;
  EXPECT_EQ(e2e::count_of(sys, "REGULAR WAVE SPECIFICATION"), 1u);
  EXPECT_NE(sys.find("   1.000       10.00       0.000       0.000\n", wave), std::string::npos);
  const std::size_t new_end = sys.find("\nBODY DATA SPEC\n");
  EXPECT_LT(wave, new_end);
  EXPECT_EQ(sys.substr(new_end), before.substr(old_end));

  std::ofstream(run_dir_ / "ORVA_DEF.DAT", std::ios::binary)
      << "BATCH\nVESSEL\nOPER\nstatic.cmd\nrun-VESSEL.par\n";
  std::ofstream(run_dir_ / "static.cmd", std::ios::binary) << "READ_SYS\nSTA_EXIT\n";
  ASSERT_EQ(e2e::run_program(ORVA_BALDIX, {}, run_dir_, "", "", top_ / "baldix.screen"), 0)
      << e2e::read_file(top_ / "baldix.screen");
  const std::string prb = e2e::read_file(run_dir_ / "prb-VESSEL.lis");
  EXPECT_NE(prb.find("WITH   0 WARNINGS AND   0 ERRORS"), std::string::npos) << prb;
}

}  // namespace
}  // namespace orva::korvel_run_test
