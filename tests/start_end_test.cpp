// The five programs run as a user runs them: version query, a batch run from a defaults file,
// and runs that fail; each checked by its exit status, screen and print file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/units.h"
#include "base/views.h"
#include "geometry/test_meshes.h"
#include "e2e_support.h"
#include "initial_condition_file.h"
#include "records/keyed_records.h"

namespace orva::start_end_test {
namespace {

namespace fs = std::filesystem;

struct Program {
  const char* name;
  const char* path;
  const char* print_file;  // for system S1 and initial condition I1
};

const std::vector<Program> kPrograms = {
    {"korvel", ORVA_KORVEL, "prk-S1.lis"},    {"baldix", ORVA_BALDIX, "prb-S1.lis"},
    {"fentar", ORVA_FENTAR, "prf-S1-I1.lis"}, {"grimso", ORVA_GRIMSO, "prg-S1-I1.lis"},
    {"hulvet", ORVA_HULVET, "prh-S1-I1.lis"},
};

using e2e::read_file;
using e2e::time_series_channel;

// `text` against `pattern`, character by character: "9" a digit, "8" a digit or a blank, "A" a
// capital letter, anything else itself.
bool matches(std::string_view text, std::string_view pattern) {
  if (text.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool digit = c >= '0' && c <= '9';
    switch (pattern[i]) {
      case '9':
        if (!digit) return false;
        break;
      case '8':
        if (!digit && c != ' ') return false;
        break;
      case 'A':
        if (c < 'A' || c > 'Z') return false;
        break;
      default:
        if (c != pattern[i]) return false;
    }
  }
  return true;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream s(text);
  for (std::string line; std::getline(s, line);) lines.push_back(line);
  return lines;
}

constexpr std::string_view kInputEnded = " *** INPUT ENDED: no more answers on standard input";

std::size_t count_of(std::string_view text, std::string_view part) {
  std::size_t n = 0;
  for (std::size_t p = text.find(part); p != std::string_view::npos; p = text.find(part, p + 1)) ++n;
  return n;
}

// The number of channels of the time-series file `path` of a run that stored `steps` steps: its
// entries over its blocks (one entry per channel and block, each block as long as the first
// entry); 0 when the file cannot be read as such.
std::int32_t channel_count(const fs::path& path, std::size_t steps) {
  using namespace orva;
  constexpr std::int32_t kReadUnit = 97;
  OpenOptions o;
  o.status = FileStatus::Old;
  o.access = FileAccess::Direct;
  o.form = FileForm::Unformatted;
  o.action = FileAction::Read;
  o.record_length = 512;
  if (units().open(kReadUnit, path.string(), o) != 0) return 0;
  std::array<std::int32_t, keyed::kKeyWords> key{};
  std::int32_t ierr = 0;
  GETKAR(kReadUnit, key, {}, {}, 1, ierr);
  if (ierr > 0) ierr = 0;  // written on the program's own unit, read here on another
  const std::int32_t entries = keyed::key_word(key, keyed::kMaxEntries);
  std::vector<std::int32_t> mfp(2 * static_cast<std::size_t>(std::max(entries, 0)));
  if (ierr == 0 && entries > 0) GETKAR(kReadUnit, key, {}, mfp, 3, ierr);
  units().close(kReadUnit);
  if (ierr != 0 || entries < 1 || mfp.at(1) < 1) return 0;
  const std::size_t length = static_cast<std::size_t>(mfp.at(1));
  const auto blocks = static_cast<std::int32_t>((steps + length - 1) / length);
  return entries % blocks == 0 ? entries / blocks : 0;
}

class StartEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    top_ = e2e::fresh_run_folder("e2e");
    run_dir_ = top_ / "run";
  }
  void TearDown() override { fs::remove_all(top_); }

  // Runs `path` with `args` in the run folder, `input` on its standard input; the screen (both
  // output channels) lands in screen_. Returns the exit status (-1 when killed).
  int run(const char* path, const std::vector<std::string>& args, const std::string& input) {
    const fs::path out = top_ / "screen.txt";
    const int status = e2e::run_program(path, args, run_dir_, top_ / "input.txt", input, out);
    screen_ = read_file(out);
    return status;
  }
  // As run(), with a terminal (a pseudo-terminal) on standard input that `keys` are typed on;
  // -2 when no pseudo-terminal can be had.
  int run_on_terminal(const char* path, const std::string& keys) {
    const fs::path out = top_ / "screen.txt";
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return -2;
    const std::string slave = ptsname(master);
    const pid_t pid = fork();
    if (pid == 0) {
      setsid();
      const int term = open(slave.c_str(), O_RDWR);
      const int fout = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (term < 0 || fout < 0 || chdir(run_dir_.c_str()) != 0) _exit(126);
      dup2(term, 0);
      dup2(fout, 1);
      dup2(fout, 2);
      execl(path, path, static_cast<char*>(nullptr));
      _exit(127);
    }
    // The terminal's line discipline turns each end-of-file key into one empty read.
    if (write(master, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) return -2;
    int status = 0;
    waitpid(pid, &status, 0);
    close(master);
    screen_ = read_file(out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void defaults(const std::string& text) {
    std::ofstream(run_dir_ / "ORVA_DEF.DAT", std::ios::binary) << text;
  }
  std::vector<std::string> run_files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(run_dir_)) names.push_back(e.path().filename());
    return names;
  }

  fs::path top_;
  fs::path run_dir_;
  std::string screen_;
};

TEST_F(StartEndTest, VersionQueryPrintsOneLineAndCreatesNoFile) {
  for (const char* flag : {"-v", "--version"}) {
    EXPECT_EQ(run(ORVA_BALDIX, {flag}, ""), 0);
    const auto lines = lines_of(screen_);
    ASSERT_EQ(lines.size(), 1u) << screen_;
    // Product word and program, version text, link date.
    const std::string& line = lines[0];
    const std::string product = "ORVA baldix ";
    ASSERT_GE(line.size(), product.size() + 5u + 18u) << line;  // the shortest version is 0.0.0
    EXPECT_EQ(line.substr(0, product.size()), product);
    EXPECT_TRUE(matches(line.substr(line.size() - 18), " 89-AAA-9999 89:99")) << line;
    const std::string version = line.substr(product.size(), line.size() - product.size() - 18);
    EXPECT_EQ(std::count(version.begin(), version.end(), '.'), 2) << line;
    EXPECT_EQ(version.find_first_not_of("0123456789."), std::string::npos) << line;
    EXPECT_TRUE(run_files().empty());
  }
}

TEST_F(StartEndTest, BatchRunOfEveryProgram) {
  for (const Program& p : kPrograms) {
    SCOPED_TRACE(p.name);
    fs::remove_all(run_dir_);
    fs::create_directories(run_dir_);
    defaults("BATCH\nS1\nI1\n");
    // Use default file names: yes; (korvel, baldix, grimso: default plotting parameters: yes;)
    // main menu: terminate.
    const bool plots = std::string(p.name) == "korvel" || std::string(p.name) == "baldix" ||
                       std::string(p.name) == "grimso";
    // hulvet finds no dynamic run to export here: it ends through its error end.
    const bool no_run = std::string(p.name) == "hulvet";
    ASSERT_EQ(run(p.path, {}, plots ? "Y\nY\n99\n" : "Y\n99\n"), no_run ? 1 : 0) << screen_;
    EXPECT_EQ(screen_.find("System identifier"), std::string::npos);  // no banner in batch
    const fs::path print = run_dir_ / p.print_file;
    ASSERT_TRUE(fs::exists(print));
    const auto lines = lines_of(read_file(print));
    std::string upper = p.name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string heading = "     ORVA-" + upper + std::string(15, ' ') + "99-AAA-9999 99:99" +
                                std::string(13, ' ') + "PAGE :     1";
    std::size_t at = 0;
    while (at < lines.size() && !matches(lines[at], heading)) ++at;
    ASSERT_LT(at, lines.size()) << "no page heading";
    EXPECT_EQ(lines[at + 1], "");
    EXPECT_EQ(lines[at + 2], "");
    // grimso prints the end frame only with print amount 2 or more (the default is 1).
    const bool ends_with_frame = std::string(p.name) != "hulvet" && std::string(p.name) != "grimso";
    const bool success =
        std::find(lines.begin(), lines.end(),
                  "     *       MODULE SUCCESSFULLY TERMINATED       *") != lines.end();
    EXPECT_EQ(success, ends_with_frame);
  }
}

TEST_F(StartEndTest, TheStaticProgramPrintsItsBannersAfterTheOpeningBox) {
  defaults("BATCH\nS1\nI1\n");
  ASSERT_EQ(run(ORVA_BALDIX, {}, "Y\nY\n99\n"), 0);
  const auto lines = lines_of(read_file(run_dir_ / "prb-S1.lis"));
  ASSERT_GT(lines.size(), 7u);
  EXPECT_EQ(lines[3],
            "     !   File : prb-S1.lis                                                   !");
  EXPECT_EQ(lines[6].substr(0, 16), "     ORVA-BALDIX");
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "     RUN OF   BBBBBB     AAA    LL       DDDDD    II  XX    XX"),
            lines.end());
}

TEST_F(StartEndTest, FailedRunsExitNonZero) {
  // The batch input ends at the main menu: the run ends with the error status line.
  defaults("BATCH\nS1\nI1\n");
  EXPECT_NE(run(ORVA_BALDIX, {}, "Y\n"), 0);
  EXPECT_NE(read_file(run_dir_ / "prb-S1.lis").find("MODULE TERMINATED WITH ERROR"),
            std::string::npos);

  EXPECT_NE(screen_.find(kInputEnded), std::string::npos) << screen_;

  // The batch input ends at the first question: no print file, a report on the screen.
  fs::remove_all(run_dir_);
  fs::create_directories(run_dir_);
  defaults("BATCH\nS1\nI1\n");
  EXPECT_NE(run(ORVA_FENTAR, {}, ""), 0);
  EXPECT_NE(screen_.find(kInputEnded), std::string::npos) << screen_;
  EXPECT_NE(screen_.find("*** ERROR RETURN FROM ROUTINE - INIMOD"), std::string::npos);
  EXPECT_EQ(run_files(), std::vector<std::string>{"ORVA_DEF.DAT"});

  // An identifier that would put the print file outside the run folder is refused.
  defaults("BATCH\n../S1\nI1\n");
  EXPECT_NE(run(ORVA_GRIMSO, {}, "Y\n99\n"), 0);
  EXPECT_NE(screen_.find("IDENTIFIER NOT ALLOWED IN A FILE NAME : ../S1"), std::string::npos)
      << screen_;
  EXPECT_EQ(run_files(), std::vector<std::string>{"ORVA_DEF.DAT"});
  EXPECT_FALSE(fs::exists(top_ / "prg-S1-I1.lis"));
}

TEST_F(StartEndTest, AWrongAnswerToTheFirstBatchQuestionLeavesNoFile) {
  // Before the print file opens, the error goes to the screen: no file stands in for it.
  for (const Program& p : kPrograms) {
    SCOPED_TRACE(p.name);
    fs::remove_all(run_dir_);
    fs::create_directories(run_dir_);
    defaults("BATCH\nS1\nI1\n");
    EXPECT_NE(run(p.path, {}, "X\n"), 0);
    EXPECT_NE(screen_.find(" *** Wrong input                   ***"), std::string::npos)
        << screen_;
    EXPECT_NE(screen_.find("*** ERROR RETURN FROM ROUTINE - INIMOD"), std::string::npos);
    EXPECT_EQ(run_files(), std::vector<std::string>{"ORVA_DEF.DAT"});
  }
}

TEST_F(StartEndTest, InteractiveRunFromInputThatEndsStopsAtOnceWithOneLine) {
  for (const Program& p : kPrograms) {
    SCOPED_TRACE(p.name);
    EXPECT_NE(run(p.path, {}, ""), 0);
    EXPECT_EQ(count_of(screen_, kInputEnded), 1u) << screen_;
    EXPECT_EQ(count_of(screen_, "Use default file names ?"), 1u);  // asked once, not again
    EXPECT_EQ(screen_.find("VOKARL"), std::string::npos);
    EXPECT_EQ(screen_.find("PROGRAM STOPPED"), std::string::npos);  // said once, not twice
    EXPECT_TRUE(run_files().empty());
  }
}

// The answers end at the description question of "8 write initial condition file", after the
// file was opened: the run stops with an error and leaves no temporary file; an initial-condition
// file that was there stays byte for byte, and one the opening made is gone again.
TEST_F(StartEndTest, AStopWhileWritingTheInitialConditionLeavesTheFilesAsTheyWere) {
  fs::copy_file(fs::path(ORVA_EXAMPLES_DIR) / "moored-vessel" / "sys-VESSEL.dat",
                run_dir_ / "sys-VESSEL.dat");
  defaults("\nVESSEL\nOPER\n");
  const fs::path ini = run_dir_ / "ini-VESSEL-OPER.qel";
  const std::string old_bytes("an older file\0\n\x01", 16);
  for (const bool old_file : {true, false}) {
    SCOPED_TRACE(old_file);
    fs::remove(ini);
    if (old_file) e2e::write_text(ini, old_bytes);
    // Default file names and plot parameters, the system read, entry 8, the input ends.
    EXPECT_NE(run(ORVA_BALDIX, {}, "Y\nY\n1\n8\n\n"), 0) << screen_;
    ASSERT_NE(screen_.find("Give 3 lines with initial condition description"), std::string::npos)
        << screen_;
    EXPECT_EQ(count_of(screen_, kInputEnded), 1u) << screen_;
    EXPECT_FALSE(fs::exists(run_dir_ / "ini-VESSEL-OPER.qel.tmp"));
    EXPECT_EQ(fs::exists(ini), old_file);
    if (old_file) {
      EXPECT_EQ(read_file(ini), old_bytes);
    }
  }
}

TEST_F(StartEndTest, AtATerminalTheEndOfFileKeyAsksAgain) {
  defaults("\nS1\n");
  const int status = run_on_terminal(ORVA_KORVEL, "\004Y\nY\n99\n");
  if (status == -2) GTEST_SKIP() << "no pseudo-terminal on this machine";
  ASSERT_EQ(status, 0) << screen_;
  EXPECT_EQ(count_of(screen_, "Use default file names ?"), 2u) << screen_;
  EXPECT_EQ(screen_.find(kInputEnded), std::string::npos);
  EXPECT_TRUE(fs::exists(run_dir_ / "prk-S1.lis"));
}

TEST_F(StartEndTest, HelpPrintsTheUsageAndAnUnknownOptionIsRefused) {
  for (const Program& p : kPrograms) {
    SCOPED_TRACE(p.name);
    const std::string usage = "Usage: " + std::string(p.name) + " [-h | --help] [-v | --version]";
    for (const char* flag : {"-h", "--help"}) {
      ASSERT_EQ(run(p.path, {flag}, ""), 0);
      EXPECT_EQ(screen_.rfind(usage + "\n", 0), 0u) << screen_;
      for (const char* part : {"ORVA_DEF.DAT", "ORVA_MEM"}) {
        EXPECT_NE(screen_.find(part), std::string::npos) << part;
      }
    }
    EXPECT_EQ(run(p.path, {"--bogus"}, "Y\n99\n"), 2);
    EXPECT_EQ(screen_.rfind(std::string(p.name) + ": unknown option '--bogus'\n", 0), 0u);
    EXPECT_NE(screen_.find(usage), std::string::npos);
    EXPECT_TRUE(run_files().empty());
  }
}

TEST_F(StartEndTest, UnprintableIdentifierIsRefusedAndCreatesNoFile) {
  defaults("BATCH\nAB\001CD\nCALM\n");
  for (const std::string& input : {std::string(), std::string("Y\n99\n")}) {
    EXPECT_NE(run(ORVA_BALDIX, {}, input), 0);
    EXPECT_NE(screen_.find("*** ERROR ***  IDENTIFIER NOT ALLOWED IN A FILE NAME : AB^ACD"),
              std::string::npos)
        << screen_;
    EXPECT_EQ(screen_.find('\001'), std::string::npos);
    EXPECT_EQ(run_files(), std::vector<std::string>{"ORVA_DEF.DAT"});
  }
}

TEST_F(StartEndTest, PrintFileThatCannotBeOpenedIsNamedWithTheReason) {
  defaults("BATCH\nS1\nI1\n");
  fs::create_directories(run_dir_ / "prb-S1.lis");
  EXPECT_NE(run(ORVA_BALDIX, {}, "Y\n99\n"), 0);
  EXPECT_NE(screen_.find("     prb-S1.lis : Is a directory\n"), std::string::npos) << screen_;
}

TEST_F(StartEndTest, TheDynamicProgramKeepsItsMenuInOrder) {
  // Initialising before the file was read ends a batch run with the order message, the CPU
  // table and the error status.
  defaults("BATCH\nS1\nI1\n");
  EXPECT_NE(run(ORVA_FENTAR, {}, "Y\n3\n"), 0);
  const std::string print = read_file(run_dir_ / "prf-S1-I1.lis");
  EXPECT_NE(print.find(" *** ERROR ***\n     The menu must be given in the specified order\n"),
            std::string::npos)
      << print;
  EXPECT_NE(print.find("     CPU  TIME  LOG  SECONDS     F E N T A R\n"), std::string::npos);
  EXPECT_NE(print.find("MODULE TERMINATED WITH ERROR"), std::string::npos);
  // Without the initial-condition file the first item fails the run.
  EXPECT_NE(run(ORVA_FENTAR, {}, "Y\n1\n"), 0);
  EXPECT_NE(screen_.find(" *** ERROR *** during FENTAR simulation"), std::string::npos) << screen_;
}


TEST_F(StartEndTest, TheStaticProgramReadsTheBargeFixture) {
  fs::copy_file(fs::path(ORVA_SHARED_TESTDATA_DIR) / "barge.dat", run_dir_ / "sys-S1.dat");
  defaults("BATCH\nS1\nI1\n");
  // Default file names: yes; default plotting parameters: yes; read the system description
  // file; terminate.
  ASSERT_EQ(run(ORVA_BALDIX, {}, "Y\nY\n1\n99\n"), 0) << screen_;
  const std::string print = read_file(run_dir_ / "prb-S1.lis");
  EXPECT_EQ(count_of(print, "!    WITH   0 WARNINGS AND   0 ERRORS"), 1u) << print;
  EXPECT_EQ(count_of(print, "*** ERROR"), 0u);
  EXPECT_NE(print.find("     BODY IDENTIFIER . . . . . . . . . . - CHBDY  = BARGE1"),
            std::string::npos);
  EXPECT_NE(print.find("     *       MODULE SUCCESSFULLY TERMINATED       *"), std::string::npos);
}

// The barge fixture's roll and pitch restoring: its C44 and C55 are rho g V (zB + BM) and the
// gravity force adds -m g zG, so together they hold rho g V GM, GMt = zB + B^2 / 12T - zG =
// -2.5 + 15 - 1 = 11.5 m, GMl = -2.5 + L^2 / 12T - 1 = 163.17 m, rho g V = m g = 150828.75 kN.
// baldix's natural periods of roll and pitch alone about the floating position are then
// 2 pi sqrt(I44 / (rho g V GMt)) = 6.21 s and 2 pi sqrt(I55 / (rho g V GMl)) = 3.93 s (I44, I55
// of the file, about the origin); the file's periods are printed to 0.01 s.
TEST_F(StartEndTest, TheBargeFixturesRollAndPitchPeriodsHoldItsMetacentricHeights) {
  fs::copy_file(fs::path(ORVA_SHARED_TESTDATA_DIR) / "barge.dat", run_dir_ / "sys-S1.dat");
  std::ofstream(run_dir_ / "cmd.txt")
      << "READ_SYS\nMODIFY_ENV NONE NONE NONE\nCALC_EQ 100 0.1 0.1 1 10000 1\nCALC_EIG\n"
         "BARGE1 0 0 0 1 1 0 1 1 1 1 1 1\nSTA_EXIT\n";
  defaults("BATCH\nS1\nI1\ncmd.txt\n\n");
  ASSERT_EQ(run(ORVA_BALDIX, {}, ""), 0) << screen_;
  constexpr double kPi = 3.14159265358979, kWeight = 15375.0 * 9.81;
  const double roll = 2.0 * kPi * std::sqrt(1.6951E6 / (kWeight * (-2.5 + 900.0 / 60.0 - 1.0)));
  const double pitch =
      2.0 * kPi * std::sqrt(9.6094E6 / (kWeight * (-2.5 + 10000.0 / 60.0 - 1.0)));
  const std::vector<std::string> eig = lines_of(read_file(run_dir_ / "eig-S1-I1.lis"));
  ASSERT_EQ(eig.size(), 10u);
  const std::string heading = "Body    Mode  Excursion";
  ASSERT_EQ(eig.at(6).rfind(heading, 0), 0u) << eig.at(6);
  std::istringstream periods(eig.at(6).substr(heading.size()));
  double first = 0.0, second = 0.0;
  ASSERT_TRUE(periods >> first >> second) << eig.at(6);
  EXPECT_NEAR(first, pitch, 0.006);  // in ascending order: pitch, then roll
  EXPECT_NEAR(second, roll, 0.006);
  EXPECT_EQ(eig.at(8).substr(0, 41), "BARGE1  ROLL  1.00(deg)    0.00      1.00");
  EXPECT_EQ(eig.at(9).substr(0, 41), "BARGE1  PITCH 1.00(deg)    1.00      0.00");
}

TEST_F(StartEndTest, TheDynamicProgramRunsItsMenuOnTheBargeFixture) {
  // The initial-condition file of the barge, as the static program will write it.
  const fs::path here = fs::current_path();
  fs::current_path(run_dir_);
  fs::copy_file(fs::path(ORVA_SHARED_TESTDATA_DIR) / "barge.dat", "sys-S1.dat");
  const bool written = orva::e2e::write_initial_condition_file("sys-S1.dat", "ini-S1-I1.qel");
  fs::current_path(here);
  ASSERT_TRUE(written);
  // Batch, every item and every question at its default: the file is read, the run is set up
  // and initialised, and the whole simulation runs to the end of the menu.
  defaults("BATCH\nS1\nI1\n");
  ASSERT_EQ(run(ORVA_FENTAR, {}, "Y\n\n\nY\n" + std::string(400, '\n')), 0) << screen_;
  const std::string print = read_file(run_dir_ / "prf-S1-I1.lis");
  EXPECT_NE(print.find("Initial condition is successfully read from"), std::string::npos) << print;
  EXPECT_NE(print.find("== SET SIMULATION PARAMETERS =="), std::string::npos) << print;
  EXPECT_NE(print.find("     HYDROSTATIC STIFFNESS FORCE will be calculated for\n"),
            std::string::npos)
      << print;
  EXPECT_EQ(count_of(print, "*** ERROR"), 0u) << print;
  EXPECT_NE(screen_.find(" Step no.         2000 of         2048 is completed"), std::string::npos)
      << screen_;
  EXPECT_NE(screen_.find(" Time series file block no.   2 is completed"), std::string::npos);
  EXPECT_NE(print.find("MODULE SUCCESSFULLY TERMINATED"), std::string::npos);
  EXPECT_TRUE(fs::exists(run_dir_ / "tsf-S1-I1.ffi"));
}

// The barge fixture (with its constant current) held by PID dynamic positioning at the origin
// by three thrusters: baldix finds the DP equilibrium, where the thrusters balance the current
// at the set point, and stores the balancing force as the initial DP force; fentar starts from
// that state, so its controller starts with the same demand and the barge stays where it is:
// within 0.01 m of the set point over the first 100 s.
TEST_F(StartEndTest, ADynamicRunFromTheStaticDpEquilibriumStartsBalanced) {
  const auto thruster = [](const char* x, const char* y) {
    return std::string("THRU DATA\n4 1 0\n") + x + " " + y +
           " 0 0 0 1 0\n0 0 0 360\n0 100000 1\n0 1 0\n0\n";
  };
  std::string sys = read_file(fs::path(ORVA_SHARED_TESTDATA_DIR) / "barge.dat");
  sys.insert(sys.rfind("END"),
             "QUAD CURR COEF\nfirst\nsecond\n7 1 1 100.0 50.0\n"
             "0 2000.0 0.0 0 0 0 0\n30 1732.1 2500.0 0 0 0 0\n60 1000.0 4330.1 0 0 0 0\n"
             "90 0.0 5000.0 0 0 0 0\n120 -1000.0 4330.1 0 0 0 0\n"
             "150 -1732.1 2500.0 0 0 0 0\n180 -2000.0 0.0 0 0 0 0\n"
             "POSI SYST DATA\nDP barge\nthree thrusters\n" +
                 thruster("40", "0") + thruster("-40", "10") + thruster("0", "-12") +
                 "DYNA POSI SYST\nDP of the barge\nsecond line\n1\n1 1 1 1 1 0\n"
                 "0 0 0 0 0 GLOBAL\n1 0 0 0\n0 0 0\nPID CONT DATA\n2000 2000 1e6\n"
                 "1e4 1e4 1e7\n10 10 1e4\n/\n");
  std::ofstream(run_dir_ / "sys-S1.dat") << sys;
  std::ofstream(run_dir_ / "cmd.txt")
      << "READ_SYS\nMOD_ACT_DP BARGE1 1\nCALC_EQ 100 0.001 0.001 1 20000 1\nWRITE_INI\n"
         "STA_EXIT\n";
  defaults("BATCH\nS1\nI1\ncmd.txt\n\n");
  ASSERT_EQ(run(ORVA_BALDIX, {}, ""), 0) << screen_;
  constexpr int kSteps = 1000;
  std::ofstream(run_dir_ / "run-S1.par")
      << "time_step = 0.1\nnumber_simulation_steps = " << kSteps
      << "\nnumber_clutch_steps = 0\n";  // the loads at full strength from the first step
  defaults("BATCH\nS1\nI1\n\nrun-S1.par\n");
  ASSERT_EQ(run(ORVA_FENTAR, {}, ""), 0) << screen_;
  const std::string print = read_file(run_dir_ / "prf-S1-I1.lis");
  EXPECT_EQ(count_of(print, "*** ERROR"), 0u) << print;
  // Stored: force and direction of each of the three thrusters, the global position (six), the
  // wave elevation, in this order of channels.
  constexpr int kChannels = 13, kX = 7, kY = 8, kYaw = 12;
  const auto series = [&](int channel) {
    return time_series_channel(run_dir_ / "tsf-S1-I1.ffi", channel, kChannels, kSteps);
  };
  const std::vector<float> x = series(kX), y = series(kY), yaw = series(kYaw);
  ASSERT_EQ(x.size(), static_cast<std::size_t>(kSteps));
  for (int i = 0; i < kSteps; ++i) {
    SCOPED_TRACE(i + 1);
    ASSERT_NEAR(x.at(i), 0.0f, 0.01f);
    ASSERT_NEAR(y.at(i), 0.0f, 0.01f);
    ASSERT_NEAR(yaw.at(i), 0.0f, 1e-4f);
  }
}

// The barge fixture's JONSWAP sea (Hs 4 m, Tp 10 s, gamma 3.3) written once in metres and once
// in feet (lengths times 1 / 0.3048, gravity 32.185 ft/s^2; the wind, switched off for the run,
// left as it is) and run with the sea alone: the same sea, so the stored
// elevation in feet is the one in metres times 3.2808 at every step, and 4 standard deviations
// of either are Hs in its own unit.
TEST_F(StartEndTest, ASeaStateInFeetIsTheSameSeaAsInMetres) {
  const std::string metres = read_file(fs::path(ORVA_SHARED_TESTDATA_DIR) / "barge.dat");
  std::string feet = metres;
  const auto swap = [&](const std::string& from, const std::string& to) {
    const std::size_t at = feet.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    feet.replace(at, from.size(), to);
  };
  swap("m  s  Mg  9.81  1.025  0.00125  1.188E-6  1.824E-5",
       "ft  s  Mg  32.185039  0.029025  3.5396E-5  1.27876E-5  1.96334E-4");
  swap("100.0  0.0  0.0", "328.08399  0.0  0.0");
  swap("0.5  8.0  90.0  30.0", "1.6404199  8.0  90.0  30.0");
  swap("1.0  10.0  0.0  0.0", "3.2808399  10.0  0.0  0.0");
  swap("4.0  10.0  3.3", "13.123360  10.0  3.3");
  swap("1.0  45.0  0.0\n0.5  45.0  -50.0", "3.2808399  45.0  0.0\n1.6404199  45.0  -164.04199");
  swap("0.0  0.0  1.0\nMASS COEF", "0.0  0.0  3.2808399\nMASS COEF");
  swap("15375.0  1.6951E6  0.0  9.6094E6  0.0  0.0  1.0393E7",
       "15375.0  1.8245E7  0.0  1.03434E8  0.0  0.0  1.11869E8");
  // Rows 4-6 of the restoring carry a length more than their columns: F L, 10.763910 in feet.
  swap("0.0       1.88536E6", "0.0       2.02939E7");
  swap("2.47611E7", "2.66526E8");
  swap("STIF REFE\n0.0  0.0  5.0", "STIF REFE\n0.0  0.0  16.404199");
  constexpr int kSteps = 2000;
  constexpr int kChannels = 7, kElevation = 7;  // the position (six), the wave elevation
  std::vector<std::vector<float>> elevation;
  for (const std::string* sys : {&metres, static_cast<const std::string*>(&feet)}) {
    std::ofstream(run_dir_ / "sys-S1.dat") << *sys;
    std::ofstream(run_dir_ / "cmd.txt")
        << "READ_SYS\nMODIFY_ENV SEA1 NONE NONE\nWRITE_INI\nSTA_EXIT\n";
    defaults("BATCH\nS1\nI1\ncmd.txt\n\n");
    ASSERT_EQ(run(ORVA_BALDIX, {}, ""), 0) << screen_;
    std::ofstream(run_dir_ / "run-S1.par")
        << "time_step = 0.5\nnumber_simulation_steps = " << kSteps << "\n";
    defaults("BATCH\nS1\nI1\n\nrun-S1.par\n");
    ASSERT_EQ(run(ORVA_FENTAR, {}, ""), 0) << screen_;
    elevation.push_back(
        time_series_channel(run_dir_ / "tsf-S1-I1.ffi", kElevation, kChannels, kSteps));
    ASSERT_EQ(elevation.back().size(), static_cast<std::size_t>(kSteps));
  }
  const auto four_std = [](const std::vector<float>& v) {
    double sum = 0.0, sum2 = 0.0;
    for (const float x : v) sum += x, sum2 += static_cast<double>(x) * x;
    const double mean = sum / static_cast<double>(v.size());
    return 4.0 * std::sqrt(sum2 / static_cast<double>(v.size()) - mean * mean);
  };
  const double hs_metres = four_std(elevation[0]), hs_feet = four_std(elevation[1]);
  EXPECT_NEAR(hs_feet * 0.3048, hs_metres, 1e-3 * hs_metres);
  EXPECT_NEAR(hs_metres, 4.0, 0.4);  // one 1000 s record of a sea with Hs 4 m
  for (int i = 0; i < kSteps; ++i) {
    ASSERT_NEAR(elevation[1][i] * 0.3048, elevation[0][i], 1e-3 * hs_metres) << i + 1;
  }
}

TEST_F(StartEndTest, AGeneralLinePullsTheBargeStepByStepInTheDynamicRun) {
  // The barge fixture held by a vertical general line from its keel (body axes (0, 0, -5)) down
  // to a fixed node 100 below the still-water line: weightless in water, unstretched length
  // L0 = 60 in four segments, EA = EMOD pi/4 DIA^2. Taut and straight, it is a spring of EA/L0.
  constexpr double kLength = 60.0, kModulus = 8.0e7, kDiameter = 0.1;
  constexpr double k = kModulus * 0.25 * 3.14159265358979 * kDiameter * kDiameter / kLength;
  constexpr double kMass = 15375.0, kHeaveStiffness = 30165.75, kWeight = 15375.0 * 9.81;
  // The heave where gravity and the buoyancy balance (the fixture's restoring reference lies one
  // draught up, where C33 * 5 = m g).
  constexpr double kFreeHeave = 0.0;
  std::string sys = read_file(fs::path(ORVA_SHARED_TESTDATA_DIR) / "barge.dat");
  sys.insert(sys.rfind("END"),
             "GENE LINE DATA\nLINE SYST DEFI\nLS1\nLINE TOPO DATA\nL1 T1 ANCHOR KEEL\n"
             "LINE NODE DEFI\nANCHOR FIXED GLOBAL 0 0 -100\nKEEL BODY LOCAL 0 0 -5 BARGE1\n"
             "LINE TYPE DEFI\nT1\nSEGMENT C1 60.0 4\n"
             "CROS SECT DEFI\nC1 0.1 8.0E7 1.0 1.0 0.0 0.0 0.0\n");
  std::ofstream(run_dir_ / "sys-S1.dat") << sys;
  // The barge let go at rest from its free draught (heave 0), in calm water.
  std::ofstream(run_dir_ / "cmd.txt")
      << "READ_SYS\nMOD_INI_POS BARGE1 3 0.0\nMODIFY_ENV NONE NONE NONE\nWRITE_INI\nSTA_EXIT\n";
  defaults("BATCH\nS1\nI1\ncmd.txt\n\n");
  ASSERT_EQ(run(ORVA_BALDIX, {}, ""), 0) << screen_;
  // Stored: the general-line sum (group 6: codes 1-6, then the tension of line end 1, code 10),
  // the total force (group 7), the hydrostatic force (group 9) and the positions (group 29), in
  // this order of channels.
  constexpr int kSteps = 200, kChannels = 7 + 6 + 6 + 6;
  constexpr int kLineZ = 3, kTension = 7, kTotalZ = 7 + 3, kRestoringZ = 13 + 3, kHeave = 19 + 3;
  constexpr double dt = 0.1;
  std::ofstream(run_dir_ / "run-S1.par")
      << "time_step = 0.1\nnumber_simulation_steps = " << kSteps
      << "\nstore_sum_general_line_forces = 1\nstore_total_forces = 1\n"
         "store_hydrostic_stiffness_forces = 1\n";
  defaults("BATCH\nS1\nI1\n\nrun-S1.par\n");
  ASSERT_EQ(run(ORVA_FENTAR, {}, ""), 0) << screen_;
  const std::string print = read_file(run_dir_ / "prf-S1-I1.lis");
  EXPECT_EQ(count_of(print, "*** ERROR"), 0u) << print;
  const auto series = [&](int channel) {
    return time_series_channel(run_dir_ / "tsf-S1-I1.ffi", channel, kChannels, kSteps);
  };
  const std::vector<float> line = series(kLineZ), tension = series(kTension),
                           total = series(kTotalZ), restoring = series(kRestoringZ),
                           z = series(kHeave);
  ASSERT_EQ(z.size(), static_cast<std::size_t>(kSteps));
  ASSERT_EQ(line.size(), z.size());
  for (int i = 0; i < kSteps; ++i) {
    SCOPED_TRACE(i + 1);
    const auto at = [i](const std::vector<float>& v) { return static_cast<double>(v.at(i)); };
    // The stored line force is the line's spring at the stored heave (to the line solver's
    // tolerance)...
    const double pull = k * (95.0 + at(z) - kLength);
    ASSERT_NEAR(at(tension), pull, 2e-5 * pull);
    ASSERT_NEAR(at(line), -pull, 2e-5 * pull);
    // ...and is the force the body feels besides its weight and its restoring.
    ASSERT_NEAR(at(total) - at(restoring) + kWeight, at(line), 1e-6 * pull);
  }
  // So the barge, let go at its free draught, heaves without damping about the level where the
  // line and the buoyancy hold the weight, C33 (z - z_free) + k (95 + z - L0) = 0, down to twice
  // as far, with the period 2 pi sqrt(m / (C33 + k)).
  const double z_eq =
      (kFreeHeave * kHeaveStiffness - k * (95.0 - kLength)) / (kHeaveStiffness + k);
  EXPECT_LT(z_eq, kFreeHeave - 8.0);
  EXPECT_NEAR(*std::min_element(z.begin(), z.end()), 2.0 * z_eq - kFreeHeave, 0.03);
  std::vector<double> up;  // the upward crossings of the level, interpolated
  for (int i = 1; i < kSteps; ++i) {
    const double a = z.at(i - 1) - z_eq, b = z.at(i) - z_eq;
    if (a < 0.0 && b >= 0.0) up.push_back((i - 1 + a / (a - b)) * dt);
  }
  ASSERT_GE(up.size(), 4u);
  const double period = (up.back() - up.front()) / static_cast<double>(up.size() - 1);
  const double expected = 2.0 * 3.14159265358979 * std::sqrt(kMass / (kHeaveStiffness + k));
  EXPECT_NEAR(period, expected, 1e-3 * expected);
}

// The heave barge of tests/data/heave-barge.dat: the shared barge with a constant added mass
// A33, a linear damping B33 and a heave force transfer function of constant amplitude F per
// metre of wave amplitude, in one regular wave (amplitude 1 m, period 8 s). In heave alone it is
// the damped oscillator (m + A33) z'' + B33 z' + C33 z = F(t).
struct HeaveBarge {
  static constexpr double kMass = 15375.0, kAddedMass = 20000.0, kStiffness = 30165.75;
  static constexpr double kDamping = 6000.0, kForce = 15000.0;
  static constexpr double kWaveAmplitude = 1.0, kWavePeriod = 8.0;
  static constexpr double kPi = 3.14159265358979;
  static double inertia() { return kMass + kAddedMass; }
  static double zeta() { return kDamping / (2.0 * std::sqrt(kStiffness * inertia())); }
};

class HeaveBargeTest : public StartEndTest {
 protected:
  // baldix reads the heave barge and writes its initial condition after `commands` (between
  // READ_SYS and WRITE_INI); fentar then runs on `run_parameters`. False after a failure.
  bool run_both(const std::string& commands, const std::string& run_parameters) {
    fs::copy_file(fs::path(ORVA_SHARED_TESTDATA_DIR) / "heave-barge.dat", run_dir_ / "sys-HB.dat",
                  fs::copy_options::overwrite_existing);
    std::ofstream(run_dir_ / "cmd.txt") << "READ_SYS\n" << commands << "WRITE_INI\nSTA_EXIT\n";
    defaults("BATCH\nHB\nRUN\ncmd.txt\n\n");
    if (run(ORVA_BALDIX, {}, "") != 0) return false;
    std::ofstream(run_dir_ / "run-HB.par") << run_parameters;
    defaults("BATCH\nHB\nRUN\n\nrun-HB.par\n");
    if (run(ORVA_FENTAR, {}, "") != 0) return false;
    return read_file(run_dir_ / "prf-HB-RUN.lis").find("*** ERROR") == std::string::npos;
  }
  // Channel `channel` of the run's `steps` stored steps.
  std::vector<float> stored(std::int32_t channel, std::size_t steps) const {
    const fs::path tsf = run_dir_ / "tsf-HB-RUN.ffi";
    return time_series_channel(tsf, channel, channel_count(tsf, steps), steps);
  }
};

// Let go at rest 0.5 m above its floating position in calm water: with each of the three
// integrators of the run-parameter file, the stored heave oscillates with the damped period
// 2 pi sqrt((m + A33) / C33) / sqrt(1 - zeta^2) and decays by the logarithmic decrement
// 2 pi zeta / sqrt(1 - zeta^2), zeta = B33 / (2 sqrt(C33 (m + A33))), both within 0.1 %.
TEST_F(HeaveBargeTest, AFreeHeaveDecayHasTheDampedOscillatorsPeriodAndDecrement) {
  using B = HeaveBarge;
  const double natural = 2.0 * B::kPi * std::sqrt(B::inertia() / B::kStiffness);
  const double period = natural / std::sqrt(1.0 - B::zeta() * B::zeta());
  const double decrement = 2.0 * B::kPi * B::zeta() / std::sqrt(1.0 - B::zeta() * B::zeta());
  EXPECT_NEAR(natural, 6.804, 1e-3);  // the hand figures: 6.804 s, zeta 0.0918
  EXPECT_NEAR(B::zeta(), 0.0918, 1e-4);
  constexpr double dt = 0.05;
  constexpr std::size_t kSteps = 800;  // 40 s, nearly six periods
  const std::array<const char*, 3> names = {"Euler", "Runge kutta", "Newmark"};
  for (int method = 1; method <= 3; ++method) {
    SCOPED_TRACE(names.at(static_cast<std::size_t>(method - 1)));
    fs::remove_all(run_dir_);
    fs::create_directories(run_dir_);
    // Twenty integration steps to a stored step; the loads at full strength from the start.
    ASSERT_TRUE(run_both("MOD_INI_POS BARGE1 3 0.5\nMODIFY_ENV NONE NONE NONE\n",
                         "time_step = 0.05\nnumber_of_subdivisions = 20\n"
                         "number_simulation_steps = 800\npower_of_2_fft = 10\n"
                         "number_clutch_steps = 0\nintegration_method = " +
                             std::to_string(method) + "\n"))
        << screen_ << read_file(run_dir_ / "prf-HB-RUN.lis");
    EXPECT_NE(read_file(run_dir_ / "prf-HB-RUN.lis")
                  .find("Integration method. . . . . . . . . - INTMET =   " +
                        std::to_string(method) + " - " + names.at(static_cast<std::size_t>(method - 1))),
              std::string::npos);
    const std::vector<float> z = stored(3, kSteps);
    ASSERT_EQ(z.size(), kSteps);
    EXPECT_EQ(z.front(), 0.5f);
    // The upward crossings of the floating position, interpolated; the crests, each the top of
    // the parabola through the highest stored value and its neighbours.
    std::vector<double> up, crests;
    for (std::size_t i = 1; i < kSteps; ++i) {
      const double a = z[i - 1], b = z[i];
      if (a < 0.0 && b >= 0.0) up.push_back((static_cast<double>(i) - 1.0 + a / (a - b)) * dt);
      if (i + 1 < kSteps && b > a && b >= z[i + 1] && b > 0.0) {
        const double c = z[i + 1];
        crests.push_back(b - 0.125 * (a - c) * (a - c) / (a - 2.0 * b + c));
      }
    }
    ASSERT_GE(up.size(), 5u);
    ASSERT_GE(crests.size(), 5u);
    const double measured_period = (up.back() - up.front()) / static_cast<double>(up.size() - 1);
    const double measured_decrement =
        std::log(crests.front() / crests.back()) / static_cast<double>(crests.size() - 1);
    EXPECT_NEAR(measured_period, period, 1e-3 * period);
    EXPECT_NEAR(measured_decrement, decrement, 1e-3 * decrement);
  }
}

// In the regular wave from rest: once the start has died out, the stored heave is the steady
// response of the damped oscillator, of amplitude a |F| / |C33 - w^2 (m + A33) + i w B33|
// (within 0.5 %), and the stored elevation at the barge has the wave's amplitude and period to
// the stored precision: 1 m, and a series that repeats every 8 s, 64 stored steps of 0.125 s.
TEST_F(HeaveBargeTest, ARegularWaveDrivesTheHeaveToTheTransferFunctionsAmplitude) {
  using B = HeaveBarge;
  const double w = 2.0 * B::kPi / B::kWavePeriod;
  const double expected = B::kWaveAmplitude * B::kForce /
                          std::hypot(B::kStiffness - w * w * B::inertia(), w * B::kDamping);
  EXPECT_NEAR(expected, 1.565, 1e-3);  // the hand figure
  constexpr double dt = 0.125;
  constexpr std::size_t kSteps = 4000, kPerPeriod = 64;  // 500 s; 512 s of pregenerated sea
  ASSERT_TRUE(run_both("", "time_step = 0.125\nnumber_of_subdivisions = 4\n"
                           "number_simulation_steps = 4000\npower_of_2_fft = 12\n"))
      << screen_ << read_file(run_dir_ / "prf-HB-RUN.lis");
  // Stored: the global position (six), then the wave elevation at the barge.
  const std::vector<float> z = stored(3, kSteps), eta = stored(7, kSteps);
  ASSERT_EQ(z.size(), kSteps);
  ASSERT_EQ(eta.size(), kSteps);
  EXPECT_NEAR(*std::max_element(eta.begin(), eta.end()), B::kWaveAmplitude, 1e-6);
  EXPECT_NEAR(*std::min_element(eta.begin(), eta.end()), -B::kWaveAmplitude, 1e-6);
  for (std::size_t i = kPerPeriod; i < kSteps; ++i) {
    ASSERT_NEAR(eta[i], eta[i - kPerPeriod], 1e-6) << "step " << i + 1;
  }
  std::vector<double> up;
  for (std::size_t i = 1; i < kSteps; ++i) {
    const double a = eta[i - 1], b = eta[i];
    if (a < 0.0 && b >= 0.0) up.push_back((static_cast<double>(i) - 1.0 + a / (a - b)) * dt);
  }
  ASSERT_GE(up.size(), 2u);
  EXPECT_NEAR((up.back() - up.front()) / static_cast<double>(up.size() - 1), B::kWavePeriod, 1e-5);
  // The heave's amplitude at the wave frequency over the last 20 periods (whole periods, so the
  // sine and cosine sums separate exactly).
  constexpr std::size_t kLast = 20 * kPerPeriod;
  double c = 0.0, s = 0.0;
  for (std::size_t i = kSteps - kLast; i < kSteps; ++i) {
    const double t = static_cast<double>(i) * dt;
    c += z[i] * std::cos(w * t);
    s += z[i] * std::sin(w * t);
  }
  const double amplitude = 2.0 * std::hypot(c, s) / static_cast<double>(kLast);
  EXPECT_NEAR(amplitude, expected, 5e-3 * expected);
  // Nothing but that harmonic about the floating position: no mean, and the highest and lowest
  // stored heave of the last periods within 0.2 % of its amplitude (64 samples a period come
  // within 1 - cos(pi / 64) = 0.12 % of the crest).
  const double mean = std::accumulate(z.end() - kLast, z.end(), 0.0) / static_cast<double>(kLast);
  EXPECT_NEAR(mean, 0.0, 5e-3 * expected);
  const auto [lo, hi] = std::minmax_element(z.end() - kLast, z.end());
  EXPECT_NEAR(*hi, amplitude, 2e-3 * amplitude);
  EXPECT_NEAR(*lo, -amplitude, 2e-3 * amplitude);
}

// --- The static program's batch commands on the moored barge of examples/moored-barge --------

class StaticBatchRunTest : public StartEndTest {
 protected:
  void SetUp() override {
    StartEndTest::SetUp();
    fs::copy_file(fs::path(ORVA_EXAMPLES_DIR) / "moored-barge" / "sys-BARGE.dat",
                  run_dir_ / "sys-BARGE.dat");
  }
  // A batch-command run of the commands in `commands`, from a file or (gbatch) standard input.
  int commands(const std::string& commands, bool gbatch) {
    defaults(std::string("BATCH\nBARGE\nCALM\n") + (gbatch ? "gbatch" : "cmd.txt") + "\n\n");
    if (!gbatch) std::ofstream(run_dir_ / "cmd.txt") << commands;
    return run(ORVA_BALDIX, {}, gbatch ? commands : "");
  }
  std::string print() const { return read_file(run_dir_ / "prb-BARGE.lis"); }
  // The position the static result file gives the barge: x, y, z, then the angles in degrees;
  // empty when the file holds none.
  std::vector<double> static_position() const {
    const std::vector<std::string> psc = lines_of(read_file(run_dir_ / "psc-BARGE-CALM.lis"));
    for (std::size_t i = 0; i + 1 < psc.size(); ++i) {
      if (psc[i].rfind("'  XGLOB", 0) != 0) continue;
      std::istringstream s(psc[i + 1]);
      std::vector<double> v;
      for (double x = 0; s >> x;) v.push_back(x);
      return v;
    }
    return {};
  }
  // Surge, sway and heave of the static result file against (x, y, z), within 1e-3.
  void expect_static_position(double x, double y, double z) const {
    const std::vector<double> p = static_position();
    ASSERT_EQ(p.size(), 6u) << read_file(run_dir_ / "psc-BARGE-CALM.lis");
    EXPECT_NEAR(p[0], x, 1e-3);
    EXPECT_NEAR(p[1], y, 1e-3);
    EXPECT_NEAR(p[2], z, 1e-3);
  }
  // The status lines of the screen, in order.
  std::vector<int> statuses() const {
    std::vector<int> s;
    for (const std::string& l : lines_of(screen_)) {
      if (l.size() == 12 && l.find_first_not_of(" -0123456789") == std::string::npos &&
          l.find_first_of("0123456789") != std::string::npos) {
        s.push_back(std::stoi(l));
      }
    }
    return s;
  }
};

TEST_F(StaticBatchRunTest, ACommandFileStartingWithCalcEqFails) {
  EXPECT_NE(commands("CALC_EQ 100 0.1 0.1 1 10000 1\nSTA_EXIT\n", false), 0);
  EXPECT_NE(print().find(" *** ERROR RETURN FROM ROUTINE - READSTATICPAR"), std::string::npos);
  EXPECT_NE(print().find(" *** ERROR RETURN FROM ROUTINE - BALDIX"), std::string::npos);
}

TEST_F(StaticBatchRunTest, StatusLinesOfAFoundAFailedAndAnUnfinishedSearch) {
  // The step limit reached (1); found (0); WRITE_RESULTS always fails (-1); the range error of
  // PRINT_RES 2 ends the run after its -1.
  EXPECT_NE(commands("READ_SYS\nCALC_EQ 100 0.1 0.1 1 1 1\nCALC_EQ 100 0.1 0.1 1 10000 1\n"
                     "WRITE_RESULTS\nPRINT_RES 2\nSTA_EXIT\n",
                     true),
            0);
  EXPECT_EQ(statuses(), (std::vector<int>{0, 1, 0, -1, -1})) << screen_;
  EXPECT_NE(print().find(" **        HDF5 support. Writing results to HDF5   **"), std::string::npos);
}

TEST_F(StaticBatchRunTest, ABrokenSystemFileIsNeverUsed) {
  std::ofstream(run_dir_ / "sys-BARGE.dat") << "SYST DESC ORVA\nbroken\n";
  EXPECT_NE(commands("READ_SYS\nCALC_EQ 100 0.1 0.1 1 10000 1\nSTA_EXIT\n", true), 0);
  EXPECT_EQ(statuses(), (std::vector<int>{-1, -1})) << screen_;
  EXPECT_EQ(print().find("Equilibrium positions have been found"), std::string::npos);
}

TEST_F(StaticBatchRunTest, WrittenTwiceAndReadBackThenPrinted) {
  ASSERT_EQ(commands("READ_SYS\nCALC_EQ 100 0.1 0.1 1 10000 1\nWRITE_INI\nWRITE_INI\nREAD_INI\n"
                     "PRINT_RES 1\nSTA_EXIT\n",
                     false),
            0)
      << screen_;
  EXPECT_EQ(statuses(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(fs::exists(run_dir_ / "ini-BARGE-CALM.qel"));
  EXPECT_EQ(count_of(print(), "!   Initial condition is successfully written to :"), 2u);
  EXPECT_EQ(count_of(print(), "!   Initial condition is successfully read from :"), 1u);
  EXPECT_EQ(print().find("MODULE SUCCESSFULLY TERMINATED"), std::string::npos);  // no ENDMOD
  // The hand solution: surge (1000 - 200) / (100 + 300) = 2 where the elements balance, heave 0
  // where the buoyancy carries the weight.
  expect_static_position(2.0, 0.0, 0.0);
}

// The example as it is: baldix on its own commands (static.cmd) finds the equilibrium and writes
// the initial condition; fentar then runs from there in calm water (a run-parameter file of the
// test's own: no waves, 500 steps of 0.2 s, the loads at full strength from the start). Nothing
// moves the barge: at every stored step its position is the static hand solution, surge
// (1000 - 200) / (100 + 300) = 2 where the two elements balance, heave 0 where the buoyancy
// carries the weight, level, both elements pulling 1000 - 100 x 2 = 200 + 300 x 2 = 800.
TEST_F(StaticBatchRunTest, TheMooredBargeStaysAtItsStaticSolutionInCalmWater) {
  const fs::path example = fs::path(ORVA_EXAMPLES_DIR) / "moored-barge";
  for (const char* name : {"ORVA_DEF.DAT", "static.cmd"}) {
    fs::copy_file(example / name, run_dir_ / name, fs::copy_options::overwrite_existing);
  }
  ASSERT_EQ(run(ORVA_BALDIX, {}, ""), 0) << screen_;
  EXPECT_EQ(statuses(), std::vector<int>(4, 0)) << screen_;
  expect_static_position(2.0, 0.0, 0.0);
  constexpr std::size_t kSteps = 500;
  std::ofstream(run_dir_ / "run-calm.par")
      << "; calm water\nwave_method = 1\ntime_step = 0.2\nnumber_simulation_steps = 500\n"
         "number_clutch_steps = 0\n";
  defaults("BATCH\nBARGE\nCALM\n\nrun-calm.par\n");
  ASSERT_EQ(run(ORVA_FENTAR, {}, ""), 0) << screen_;
  const std::string print = read_file(run_dir_ / "prf-BARGE-CALM.lis");
  EXPECT_EQ(print.find("*** ERROR"), std::string::npos) << print;
  EXPECT_NE(print.find("Simulation method for waves . . . . - METWAV =   0 - No waves"),
            std::string::npos);
  // Stored: the resultant force of each element, then the global position (six).
  const fs::path tsf = run_dir_ / "tsf-BARGE-CALM.ffi";
  const std::int32_t channels = channel_count(tsf, kSteps);
  ASSERT_EQ(channels, 8);
  const std::array<double, 6> hand = {2.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  for (std::int32_t dof = 1; dof <= 6; ++dof) {
    SCOPED_TRACE(dof);
    const std::vector<float> x = time_series_channel(tsf, 2 + dof, channels, kSteps);
    ASSERT_EQ(x.size(), kSteps);
    for (std::size_t i = 0; i < kSteps; ++i) {
      ASSERT_NEAR(x[i], View1{hand}(dof), 1e-3) << "step " << i + 1;
    }
  }
  for (std::int32_t element = 1; element <= 2; ++element) {
    const std::vector<float> f = time_series_channel(tsf, element, channels, kSteps);
    ASSERT_EQ(f.size(), kSteps);
    for (std::size_t i = 0; i < kSteps; ++i) {
      ASSERT_NEAR(f[i], 800.0, 0.1) << "element " << element << ", step " << i + 1;
    }
  }
}

TEST_F(StaticBatchRunTest, CalcEigWritesTheNaturalPeriodsOfTheMooredBarge) {
  // Surge and heave of the barge between its two elements: 2 pi sqrt(15375 / 400) = 38.95 s in
  // surge, and with its heave added mass 2 pi sqrt((15375 + 20000) / 30165.75) = 6.80 s in heave.
  ASSERT_EQ(commands("READ_SYS\nCALC_EQ 100 0.1 0.1 1 10000 1\nCALC_EIG\n"
                     "BARGE1 1 0 1 0 0 0 1 1 1 1 1 1\nSTA_EXIT\n",
                     false),
            0)
      << screen_ << print();
  EXPECT_EQ(statuses(), (std::vector<int>{0, 0, 0}));
  const std::vector<std::string> eig = lines_of(read_file(run_dir_ / "eig-BARGE-CALM.lis"));
  ASSERT_EQ(eig.size(), 10u);
  EXPECT_EQ(eig.at(6), "Body    Mode  Excursion    6.80     38.95");
  EXPECT_EQ(eig.at(8).substr(0, 41), "BARGE1  SURGE 1.00(m)      0.00      1.00");
  EXPECT_EQ(eig.at(9).substr(0, 41), "BARGE1  HEAVE 1.00(m)      1.00      0.00");
  EXPECT_NE(print().find("     Eigen value analysis"), std::string::npos);
}

TEST_F(StaticBatchRunTest, MenuEntriesThatRefuseOrAreNotActive) {
  defaults("BATCH\nBARGE\nCALM\n");
  // Default names and plotting parameters; entry 7; entry 4 before any read ends a batch run.
  EXPECT_NE(run(ORVA_BALDIX, {}, "Y\nY\n7\n4\n99\n"), 0);
  EXPECT_NE(screen_.find("   Sorry: Specified option is not active at the moment"),
            std::string::npos)
      << screen_;
  EXPECT_NE(print().find(" *** ERROR ***, SYSFIL OR INIFIL MUST BE\n"
                         "     SUCCESSFULLY READ BEFORE EXECUTING THIS COMMAND"),
            std::string::npos);
  EXPECT_NE(print().find("     CPU  TIME  LOG  SECONDS      B A L D I X"), std::string::npos);
}

TEST_F(StaticBatchRunTest, ANewInitialPositionOrAFixedSurge) {
  // Moved 1 m in surge, the barge still settles at surge 2 and heave 0 (searched to 0.01: from
  // there the search's steps stop within its tolerance of 0.1 before they reach the hand
  // solution's 1e-3).
  ASSERT_EQ(commands("READ_SYS\nMOD_INI_POS BARGE1 1 1.0\nCALC_EQ 100 0.01 0.01 1 10000 1\n"
                     "PRINT_RES 1\nSTA_EXIT\n",
                     false),
            0)
      << screen_;
  EXPECT_EQ(statuses(), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_NE(print().find("     New initial position for BARGE1   :"), std::string::npos);
  expect_static_position(2.0, 0.0, 0.0);

  // With surge fixed it stays where it starts and still finds its draught.
  ASSERT_EQ(commands("READ_SYS\nMODIFY_DOF BARGE1 1 0\nCALC_EQ 100 0.1 0.1 1 10000 1\n"
                     "PRINT_RES 1\nSTA_EXIT\n",
                     false),
            0)
      << screen_;
  EXPECT_NE(print().find("     Degree of freedom no. 1 is eliminated"), std::string::npos);
  expect_static_position(0.0, 0.0, 0.0);
}

TEST_F(StaticBatchRunTest, ModifyCommandsThatFailOrFindNothingToDo) {
  // The barge has no DP system to switch on; selecting nothing in calm water succeeds.
  EXPECT_NE(commands("READ_SYS\nMOD_ACT_DP BARGE1 1\nMODIFY_ENV NONE NONE NONE\nSTA_EXIT\n",
                     true),
            0);
  EXPECT_EQ(statuses(), (std::vector<int>{0, -1, 0, 0})) << screen_;
  EXPECT_NE(print().find("has no dynamic positioning system"), std::string::npos);
}

TEST_F(StaticBatchRunTest, ANewBallastVolumeWeighsInTheNextForcePrint) {
  // The barge with an empty 10 x 10 x 10 m ballast tank; 500 m3 of sea water put in weigh
  // 500 x 1.025 x 9.81 = 5028 kN.
  std::string sys = read_file(run_dir_ / "sys-BARGE.dat");
  const std::string tank =
      "TIME DEPE MASS\nBALL\n1\nWBT1\nfirst text\nsecond text\ntag1\n0 0 -4\n1 0\n1.025\n"
      "0.001 1.0\ntriangularMesh\ntank.stl\n0 0 0 0 0 0\n0\n0\n";
  sys.insert(sys.find("GRAV FORC INCL"), tank);
  std::ofstream(run_dir_ / "sys-BARGE.dat") << sys;
  namespace tm = orva::testing_meshes;
  tm::write_file((run_dir_ / "tank.stl").string(), tm::stl_bytes(tm::box(-5, 5, -5, 5, 0, 10)));
  // A negative volume is refused and fails the run.
  EXPECT_NE(commands("READ_SYS\nPRINT_RES 1\nMOD_BALL_VOL BARGE1 WBT1 1 500\nPRINT_RES 1\n"
                     "MOD_BALL_VOL BARGE1 WBT1 1 -1\nSTA_EXIT\n",
                     true),
            0);
  EXPECT_EQ(statuses(), (std::vector<int>{0, 0, 0, 0, -1, 0})) << screen_;
  const std::string p = print();
  const std::size_t empty = p.find("      TiDep.Mass   0.000       0.000       0.000 ");
  const std::size_t full = p.find("      TiDep.Mass   0.000       0.000      -5028. ");
  EXPECT_NE(empty, std::string::npos) << p;
  EXPECT_NE(full, std::string::npos) << p;
  EXPECT_LT(empty, full);
  EXPECT_NE(p.find("MODBAL"), std::string::npos);
}


// A barge whose whole hydrostatic force comes from the nonlinear correction on its wetted panels
// (tests/data/nbc-barge.dat with its hull nbc-barge.pnl), run as a user runs it: baldix finds
// its floating position in batch and writes the initial condition, fentar simulates it from
// there. The draught is checked against the box's hand value m / (rho L B), taken from the
// numbers of the two files, in the static result file and in every stored step of the run.
std::vector<double> numbers_of(const std::string& line) {
  std::istringstream s(line);
  std::vector<double> v;
  for (double x = 0; s >> x;) v.push_back(x);
  return v;
}

// The numbers of the card after the first card that starts with `keyword`.
std::vector<double> card_after(const std::vector<std::string>& cards, const std::string& keyword) {
  for (std::size_t i = 0; i + 1 < cards.size(); ++i) {
    if (cards[i].rfind(keyword, 0) == 0) return numbers_of(cards[i + 1]);
  }
  return {};
}

// The box of the system file: its mass and the water density from the system description,
// its length and breadth from the hull file (one quarter, completed by its two images).
struct Box {
  double mass = 0, rho = 0, length = 0, breadth = 0;
  double draught() const { return mass / (rho * length * breadth); }
};

Box box_of(const fs::path& system, const fs::path& hull) {
  std::vector<std::string> cards;
  for (const std::string& l : lines_of(read_file(system))) {
    if (l.empty() || l.front() != '\'') cards.push_back(l);
  }
  Box b;
  const std::vector<double> mass = card_after(cards, "MASS COEF");
  if (!mass.empty()) b.mass = mass[0];
  // The unit card: length, time and mass unit, then gravity and the water density.
  std::istringstream unit_card(cards.size() > 4 ? cards[4] : "");
  std::string word;
  for (int k = 0; k < 5 && unit_card >> word; ++k) {
    if (k == 4) b.rho = std::atof(word.c_str());
  }
  const std::vector<std::string> file = lines_of(read_file(hull));
  if (file.size() < 4 || numbers_of(file[2]) != std::vector<double>{1, 1}) return b;
  std::vector<double> values;
  for (std::size_t i = 4; i < file.size(); ++i) {
    for (const double v : numbers_of(file[i])) values.push_back(v);
  }
  for (std::size_t k = 0; k + 2 < values.size(); k += 3) {
    b.length = std::max(b.length, 2 * std::abs(values[k]));
    b.breadth = std::max(b.breadth, 2 * std::abs(values[k + 1]));
  }
  return b;
}

TEST_F(StaticBatchRunTest, APanelCorrectedBargeFloatsAtItsDraughtInBothPrograms) {
  const fs::path data(ORVA_SHARED_TESTDATA_DIR);
  fs::copy_file(data / "nbc-barge.dat", run_dir_ / "sys-NBCBARGE.dat");
  fs::copy_file(data / "nbc-barge.pnl", run_dir_ / "nbc-barge.pnl");
  const Box box = box_of(run_dir_ / "sys-NBCBARGE.dat", run_dir_ / "nbc-barge.pnl");
  ASSERT_GT(box.mass * box.rho * box.length * box.breadth, 0.0);
  const double draught = box.draught();

  // The static program: read, find the equilibrium, print it, write the initial condition.
  defaults("BATCH\nNBCBARGE\nCALM\nstatic.cmd\nrun.par\n");
  std::ofstream(run_dir_ / "static.cmd")
      << "READ_SYS\nCALC_EQ 100 0.01 0.01 1 10000 1\nPRINT_RES 1\nWRITE_INI\nSTA_EXIT\n";
  ASSERT_EQ(run(ORVA_BALDIX, {}, ""), 0) << screen_;
  EXPECT_EQ(statuses(), std::vector<int>(4, 0)) << screen_;
  const std::string print = read_file(run_dir_ / "prb-NBCBARGE.lis");
  EXPECT_EQ(print.find("*** ERROR"), std::string::npos) << print;
  EXPECT_NE(print.find("Equilibrium positions have been found"), std::string::npos);
  // The position of the body in the result file: x, y, z, then the angles in degrees.
  const std::vector<std::string> psc = lines_of(read_file(run_dir_ / "psc-NBCBARGE-CALM.lis"));
  const auto at = std::find_if(psc.begin(), psc.end(),
                               [](const std::string& l) { return l.rfind("'  XGLOB", 0) == 0; });
  ASSERT_NE(at, psc.end());
  ASSERT_NE(at + 1, psc.end());
  const std::vector<double> position = numbers_of(*(at + 1));
  ASSERT_EQ(position.size(), 6u) << *(at + 1);
  EXPECT_NEAR(-position[2], draught, 0.01 * draught);
  EXPECT_NEAR(position[3], 0.0, 0.1);  // upright within a tenth of a degree
  EXPECT_NEAR(position[4], 0.0, 0.1);
  ASSERT_TRUE(fs::exists(run_dir_ / "ini-NBCBARGE-CALM.qel"));

  // The dynamic program from there: 200 steps in calm water, the global position stored.
  std::ofstream(run_dir_ / "run.par") << "; 200 steps of 0.2 s in calm water\n"
                                         "time_step = 0.2\nnumber_simulation_steps = 200\n";
  ASSERT_EQ(run(ORVA_FENTAR, {}, ""), 0) << screen_;
  EXPECT_NE(screen_.find("@STATUS \"Time domain simulation\"       200        200"),
            std::string::npos)
      << screen_;
  EXPECT_NE(screen_.find("@STATUS \"FINISHED - OK\""), std::string::npos) << screen_;
  EXPECT_EQ(read_file(run_dir_ / "prf-NBCBARGE-CALM.lis").find("*** ERROR"), std::string::npos);
  // The run stores the six global position channels of its one body (x, y, z, roll, pitch,
  // yaw); the heave stays at the draught through every step.
  const std::vector<float> heave =
      time_series_channel(run_dir_ / "tsf-NBCBARGE-CALM.ffi", 3, 6, 200);
  ASSERT_EQ(heave.size(), 200u);
  for (std::size_t k = 0; k < 200; ++k) {
    ASSERT_NEAR(-heave[k], draught, 0.01 * draught) << "step " << k + 1;
  }
}

}  // namespace
}  // namespace orva::start_end_test
