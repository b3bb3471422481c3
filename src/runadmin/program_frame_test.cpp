/*
 * Drives whole program runs through run_standard_program with a recording main menu and recording
 * hooks, then checks the exit status, the printed text and the files left in the folder. The
 * recorders are plain functions, since the frame takes function pointers, so what they see goes
 * into variables shared by the tests. Those have to be cleared before each pass of a loop, partly
 * by restart() and partly by the test itself. The defaults file and the typed answers must be in
 * place before run(), because the whole program runs inside that one call.
 */
#include "runadmin/program_frame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "base/units.h"
#include "runadmin/runadmin_test_support.h"

namespace orva::program_frame_test {
namespace {

TEST(ProgramFrameTest, LinkDateFromTheCompilerTexts) {
  using Record = std::array<std::int32_t, 5>;
  // "Mar" is found at index 6 of the month names, so the month is 6 / 3 + 1 = 3. The one-digit day
  // comes with a leading blank, and the seconds are dropped.
  EXPECT_EQ(build_date_record("Mar  7 2024", "14:05:59"), (Record{2024, 3, 7, 14, 5}));
  EXPECT_EQ(build_date_record("Dec 31 1999", "23:59:00"), (Record{1999, 12, 31, 23, 59}));
  EXPECT_EQ(build_date_record("??? ?? ????", "??:??:??"), (Record{0, 0, 0, 0, 0}));
  // Empty texts fail the length checks of 11 and 8 characters, so neither half of the record is
  // filled.
  EXPECT_EQ(build_date_record("", ""), (Record{0, 0, 0, 0, 0}));
}

TEST(ProgramFrameTest, ExitStatusIsZeroUnlessTheRunFailed) {
  EXPECT_EQ(exit_status(0), 0);
  // A status above 0 is a warning, and a run with warnings still counts as a success.
  EXPECT_EQ(exit_status(5), 0);
  EXPECT_NE(exit_status(-1), 0);
  EXPECT_NE(exit_status(-902), 0);
}

// What the main menu of the program under test was handed.
struct MenuCall {
  int calls = 0;
  // The frame destroys the array when the run returns, so afterwards this pointer may only be
  // compared with nullptr. The size is copied into nwords during the call for the same reason.
  WorkArray* work = nullptr;
  std::int32_t nwords = 0;
  std::int32_t status = 0;  // the status the menu ends the run with
};
MenuCall menu_call;

std::int32_t recording_menu(const StandardProgram&, RunSettings&, WorkArray* work) {
  ++menu_call.calls;
  menu_call.work = work;
  menu_call.nwords = work != nullptr ? work->nwords() : 0;
  // The array lives for the whole menu: its last word can be written.
  if (work != nullptr) work->iv()(work->nwords()) = 7;
  return menu_call.status;
}

int recorded_federate_resigns = 0;
void recording_resign(std::int32_t& ierr) {
  ++recorded_federate_resigns;
  ierr = 0;
}

class StandardProgramTest : public testing::FrameTest {
 protected:
  // Removing ORVA_MEM gives the work array its default size, whatever the environment of the test
  // holds.
  void restart() override {
    FrameTest::restart();
    menu_call = MenuCall{};
    recorded_federate_resigns = 0;
    unsetenv("ORVA_MEM");
  }
  // The inserted first element stands for the program name: set_command_line starts at index 1 and
  // would otherwise skip the first option.
  int run(const StandardProgram& program, std::vector<const char*> args = {}) {
    args.insert(args.begin(), "program");
    return run_standard_program(program, static_cast<int>(args.size()), args.data());
  }

  // Hooks that are not named here stay nullptr, which selects the frame's standard behaviour. The
  // tests change copies of this program.
  StandardProgram baldix{.iprog = prog::kBaldix,
                         .summary = "finds the static equilibrium.",
                         .menu_title = "BALDIX main menu",
                         .resign_federate = &recording_resign,
                         .uses_work_array = true,
                         .main_menu = &recording_menu};
};

TEST_F(StandardProgramTest, TheWorkArrayGoesToTheMainMenuAndTheStatusToTheExit) {
  // Success, warning and error: the exit status must be 0, 0 and 1.
  for (const std::int32_t status : {0, 1, -1}) {
    SCOPED_TRACE(status);
    // The counters must start at 0 in each pass, or the expected count of 1 would fail from the
    // second pass on.
    restart();
    write_file("ORVA_DEF.DAT", "BATCH\nS1\n");
    type("Y\n");
    menu_call.status = status;
    EXPECT_EQ(run(baldix), exit_status(status));
    EXPECT_EQ(menu_call.calls, 1);
    ASSERT_NE(menu_call.work, nullptr);
    EXPECT_EQ(menu_call.nwords, GETNWIWA(prog::kBaldix));
    // The end leaves a federation through the program's own variant.
    EXPECT_EQ(recorded_federate_resigns, 1);
  }
}

TEST_F(StandardProgramTest, AProgramWithoutWorkArrayGetsNone) {
  // Without a work array the frame must hand nullptr to the menu and go on, and not take the
  // missing array for a failed allocation.
  StandardProgram korvel = baldix;
  korvel.iprog = prog::kKorvel;
  korvel.uses_work_array = false;
  write_file("ORVA_DEF.DAT", "BATCH\nS1\n");
  type("Y\n");
  EXPECT_EQ(run(korvel), 0);
  EXPECT_EQ(menu_call.calls, 1);
  EXPECT_EQ(menu_call.work, nullptr);
}

std::int32_t start_failures = 0;
std::int32_t recording_start_failed(const StandardProgram&, RunSettings&, std::int32_t ierr) {
  ++start_failures;
  return ierr < 0 ? -1 : 0;
}

// Both passes exit with 1, so the exit status cannot tell them apart. Without the hook the frame
// returns straight after the start; with it the hook's -1 runs through the end of the program. The
// two counters show which path was taken.
TEST_F(StandardProgramTest, AFailedStartEndsAtOnceUnlessTheProgramEndsItsOwnWay) {
  for (const bool own_end : {false, true}) {
    SCOPED_TRACE(own_end);
    restart();
    start_failures = 0;
    // An identifier that cannot be printed fails the start before the print file is open.
    write_file("ORVA_DEF.DAT", "BATCH\nS\x01\n");
    StandardProgram program = baldix;
    if (own_end) program.start_failed = &recording_start_failed;
    EXPECT_EQ(run(program), 1);
    EXPECT_EQ(menu_call.calls, 0);
    EXPECT_EQ(start_failures, own_end ? 1 : 0);
    // The program's own end goes on to ENDMOD, which leaves the federation.
    EXPECT_EQ(recorded_federate_resigns, own_end ? 1 : 0);
  }
}

// What the two end hooks saw.
struct EndCalls {
  std::vector<std::string> order;
  std::string print_file;
  bool print_unit_open_after_end = false;
};
EndCalls end_calls;

void recording_print_file_end(const RunSettings& run, std::int32_t /*istat*/) {
  end_calls.order.push_back("print file end");
  end_calls.print_file = std::string(rtrim(run.print_file));
  // Written after ENDMOD while the unit is still connected, so it must become the last line of the
  // file.
  write_line(run.iunit, "     LAST LINE");
}
void recording_after_end(const RunSettings& run, std::int32_t /*istat*/) {
  end_calls.order.push_back("after end");
  end_calls.print_unit_open_after_end = units().connected(run.iunit);
}

TEST_F(StandardProgramTest, ThePrintFileEndsAfterTheEndFrameAndBeforeTheFilesClose) {
  for (const bool start_fails : {false, true}) {
    SCOPED_TRACE(start_fails);
    restart();
    end_calls = EndCalls{};
    // An identifier that cannot be printed fails the start before the print file is open.
    write_file("ORVA_DEF.DAT", start_fails ? "BATCH\nS\x01\n" : "BATCH\nS1\n");
    type("Y\n");
    StandardProgram program = baldix;
    program.print_file_end = &recording_print_file_end;
    program.after_end = &recording_after_end;
    program.start_failed = &recording_start_failed;
    EXPECT_EQ(run(program), start_fails ? 1 : 0);
    // A start that fails early leaves the print unit unconnected, so its hook is skipped, while
    // the hook after the close still runs.
    const std::vector<std::string> calls =
        start_fails ? std::vector<std::string>{"after end"}
                    : std::vector<std::string>{"print file end", "after end"};
    EXPECT_EQ(end_calls.order, calls);
    EXPECT_FALSE(end_calls.print_unit_open_after_end);
    if (!start_fails) {
      const std::string printed = read_file(end_calls.print_file);
      const std::size_t frame = printed.find("MODULE SUCCESSFULLY TERMINATED");
      ASSERT_NE(frame, std::string::npos) << printed;
      const std::string last = "\n     LAST LINE\n";
      // The search begins at the end frame, and the match must reach exactly to the end of the
      // file: this proves both the order and that nothing follows.
      EXPECT_EQ(printed.find(last, frame), printed.size() - last.size()) << printed;
    }
    for (const auto& e : std::filesystem::directory_iterator(".")) {
      // A result of 0 would mean that the name begins with "fort.", the mark of a unit written
      // without an opened file.
      EXPECT_NE(e.path().filename().string().rfind("fort.", 0), 0u) << e.path();
    }
  }
}

TEST_F(StandardProgramTest, HelpAndVersionEndTheRunBeforeItStarts) {
  for (const char* flag : {"-h", "--help"}) {
    clear_output();
    EXPECT_EQ(run(baldix, {flag}), 0);
    EXPECT_EQ(output(), usage_text(baldix));
  }
  clear_output();
  EXPECT_EQ(run(baldix, {"--version"}), 0);
  EXPECT_EQ(output().substr(0, 12), "ORVA baldix ");
  EXPECT_EQ(menu_call.calls, 0);
  // An empty folder shows that the run ended before it could create a print file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 0);
}

TEST_F(StandardProgramTest, AnUnknownOptionIsRefusedWithTheUsage) {
  // The first deciding option wins: "-x" is refused before "--help" is seen, "--version" is passed
  // over until "-q" is refused, and "--help=yes" does not equal "--help".
  for (const auto& args : std::vector<std::vector<const char*>>{
           {"--bogus"}, {"-x", "--help"}, {"--version", "-q"}, {"--help=yes"}}) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run(baldix, args), kUsageExitStatus);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("baldix: unknown option '"), std::string::npos) << said;
    EXPECT_NE(said.find(usage_text(baldix)), std::string::npos);
  }
  // A control character is not sent to the terminal as it is.
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(run(baldix, {"-\x1B[2J"}), kUsageExitStatus);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("unknown option '-^[[2J'"),
            std::string::npos);
  // The refusal and its usage go to standard error alone, so standard output stays empty.
  EXPECT_EQ(output(), "");
  EXPECT_EQ(menu_call.calls, 0);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 0);
}

TEST_F(StandardProgramTest, UsageNamesTheProgramItsOptionsTheDefaultsFileAndTheMemory) {
  const std::string text = usage_text(baldix);
  for (const char* part : {"Usage: baldix [-h | --help] [-v | --version]",
                           "baldix finds the static equilibrium.", "ORVA_DEF.DAT", "BATCH",
                           "ORVA_MEM: size of the work array in megabytes, 4 to 800 (default 8)"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
  StandardProgram korvel = baldix;
  korvel.iprog = prog::kKorvel;
  korvel.uses_work_array = false;
  EXPECT_NE(usage_text(korvel).find("korvel does not use it"), std::string::npos);
  for (const std::string& line : testing::FrameTest::lines_of(text)) {
    EXPECT_LE(line.size(), 79u) << line;
  }
}

}  // namespace
}  // namespace orva::program_frame_test
