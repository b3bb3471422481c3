#include "base/process.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "base/test_support.h"
#include "base/units.h"

namespace orva::process_test {
namespace {

using ProcessTest = test_support::FolderConsoleTest;

TEST_F(ProcessTest, RunCommandReturnsTheExitStatus) {
  struct Case {
    std::vector<std::string> argv;
    int status;
  };
  const Case cases[] = {
      {{"true"}, 0},
      {{"false"}, 1},
      {{"sh", "-c", "exit 42"}, 42},
      {{"sh", "-c", "kill -TERM $$"}, 128 + 15},
      // A program that runs and exits with 127 is not one that could not be started.
      {{"sh", "-c", "exit 127"}, 127},
      {{"no-such-program-of-orva"}, -1},
      {{}, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run_command(c.argv), c.status) << (c.argv.empty() ? "" : c.argv.back());
  }
}

TEST_F(ProcessTest, ACommandThatCannotBeStartedGivesTheSystemsReason) {
  const std::filesystem::path plain = dir_ / "plain.txt";
  write_file(plain.string(), "not a program\n");
  struct Case {
    std::string program;
    std::string why;
  };
  for (const Case& c : {Case{(dir_ / "missing" / "rorva").string(), "No such file or directory"},
                        Case{plain.string(), "Permission denied"}}) {
    SCOPED_TRACE(c.program);
    std::string why;
    EXPECT_EQ(run_command({c.program, "x"}, &why), -1);
    EXPECT_EQ(why, c.why);
  }
  std::string why = "kept";
  EXPECT_EQ(run_command({"true"}, &why), 0);
  EXPECT_EQ(why, "kept");
}

TEST_F(ProcessTest, ArgumentsAreNeverShellSyntax) {
  const std::filesystem::path marker = dir_ / "marker";
  // Each argument arrives as one word, metacharacters and all.
  EXPECT_EQ(
      run_command({"test", "a; touch " + marker.string(), "=", "a; touch " + marker.string()}), 0);
  EXPECT_EQ(run_command({"test", "$(true)", "=", "$(true)"}), 0);
  EXPECT_EQ(run_command({"test", "*", "=", "*"}), 0);
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(ProcessTest, RunProgramTurnsStopsIntoNonZeroStatusAfterFlushingFiles) {
  const std::string print = "print.txt";

  struct Case {
    std::function<int()> body;
    int status;
  };
  const Case cases[] = {
      {[] { return 0; }, 0},
      {[] { return 3; }, 3},
      {[]() -> int { throw ProgramStop(4); }, 4},
      {[]() -> int { throw ProgramStop(0); }, 1},  // a stop is never a success
      {[]() -> int { throw std::runtime_error("broken"); }, 2},
      {[]() -> int { throw 7; }, 2},  // not even a std::exception
  };
  for (const Case& c : cases) {
    ASSERT_EQ(units().open(71, print, OpenOptions{}), 0);
    ASSERT_EQ(units().write_line(71, "LAST LINE"), 0);
    EXPECT_EQ(run_program(c.body), c.status);
    EXPECT_FALSE(units().connected(71));
    EXPECT_EQ(read_file(print), "LAST LINE\n");
  }
}

TEST_F(ProcessTest, RunProgramPrintsTheReasonOfAStopOnceOnStandardError) {
  struct Case {
    std::function<int()> body;
    std::string said;
  };
  const Case cases[] = {
      {[] { return 1; }, ""},
      {[]() -> int { throw ProgramStop(1, "OCSPEC: gamma function at a pole"); },
       " *** PROGRAM STOPPED: OCSPEC: gamma function at a pole\n"},
      // The program already told the user: nothing more.
      {[]() -> int {
         throw ProgramStop(1, "the input ended", ProgramStop::Report::AlreadyShown);
       },
       ""},
      {[]() -> int { throw std::runtime_error("broken"); }, " *** PROGRAM STOPPED: broken\n"},
      {[]() -> int { throw 7; }, " *** PROGRAM STOPPED\n"},
  };
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    run_program(c.body);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.said);
  }
}

TEST_F(ProcessTest, EnvironmentAndInjectedClock) {
  setenv("ORVA_PROCESS_TEST", "value with blanks", 1);
  EXPECT_EQ(env_get("ORVA_PROCESS_TEST"), "value with blanks");
  unsetenv("ORVA_PROCESS_TEST");
  EXPECT_FALSE(env_get("ORVA_PROCESS_TEST").has_value());

  set_clock_for_testing([] { return LocalDateTime{2024, 2, 29, 23, 59, 58, 500}; },
                        [] { return 12.5; });
  EXPECT_EQ(local_now().year, 2024);
  EXPECT_EQ(local_now().millisecond, 500);
  EXPECT_EQ(cpu_seconds(), 12.5);
  reset_clock();
  EXPECT_GE(local_now().year, 2024);
  EXPECT_GE(cpu_seconds(), 0.0);
}

TEST_F(ProcessTest, LibrariesOpenOnlyByPath) {
  // The C library is loaded and reachable by its bare name along the loader's path.
  Dl_info info{};
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&getpid), &info), 0);
  const std::filesystem::path file = info.dli_fname;
  ASSERT_TRUE(file.is_absolute()) << file;

  void* library = library_open(file.string());
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(library_symbol(library, "getpid"), reinterpret_cast<void*>(&getpid));
  EXPECT_EQ(library_symbol(library, "no_such_symbol_of_orva"), nullptr);
  EXPECT_TRUE(library_close(library));

  // A bare name is a file of the current folder, which holds none.
  EXPECT_EQ(library_open(file.filename().string()), nullptr);
  EXPECT_EQ(library_open(""), nullptr);
  EXPECT_EQ(library_symbol(nullptr, "getpid"), nullptr);
  EXPECT_FALSE(library_close(nullptr));
}

}  // namespace
}  // namespace orva::process_test
