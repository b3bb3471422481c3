// Refusals on the user's path say why, where the user looks: run parameters refused at reading
// with their range, a time step the FFT waves cannot take refused before the pre-generation, a
// failed batch run's cause on the screen, a lock that may be stale with how to clear it, a stop
// at a question, a pregenerated-data name asked again at the terminal, a coarse wind table
// warned at reading. The moored barge of examples/moored-barge: its JONSWAP sea has Tp = 8 s,
// so its band (0.5 to 4.5 times the peak frequency 2 pi / Tp) runs from 0.3927 to 3.534 rad/s.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e_support.h"

namespace orva::refusals_test {
namespace {

namespace fs = std::filesystem;
using e2e::read_file;

bool holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

using e2e::Child;

// The barge's initial condition BARGE/CALM, written by baldix from the example's command file,
// in a fresh run folder whose defaults file runs fentar in batch on run-BARGE.par.
class RefusalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    top_ = e2e::fresh_run_folder("refusal");
    dir_ = top_ / "run";
    const fs::path example = fs::path(ORVA_EXAMPLES_DIR) / "moored-barge";
    for (const char* name : {"sys-BARGE.dat", "static.cmd", "ORVA_DEF.DAT"})
      fs::copy_file(example / name, dir_ / name);
    ASSERT_EQ(run(ORVA_BALDIX, ""), 0) << screen_;
    ASSERT_TRUE(fs::exists(dir_ / "ini-BARGE-CALM.qel"));
  }
  void TearDown() override { fs::remove_all(top_); }

  int run(const char* program, const std::string& input) {
    const int status =
        e2e::run_program(program, {}, dir_, top_ / "input.txt", input, top_ / "screen.txt");
    screen_ = read_file(top_ / "screen.txt");
    return status;
  }
  int fentar(const std::string& parameters) {
    e2e::write_text(dir_ / "run-BARGE.par", parameters);
    return run(ORVA_FENTAR, "");
  }
  std::string print() const { return read_file(dir_ / "prf-BARGE-CALM.lis"); }
  // Neither the pregenerated data nor its temporary: the run stopped before the pre-generation.
  bool nothing_generated() const {
    return !fs::exists(dir_ / "pre-BARGE-CALM.qel") &&
           !fs::exists(dir_ / "pre-BARGE-CALM.qel.tmp") &&
           !holds(screen_, "@STATUS \"Initialize simulation");
  }

  fs::path top_, dir_;
  std::string screen_;
};

// Each value the key's question cannot take is refused when the file is read: the line and key,
// then the value with what the key takes, on the screen and the print file.
TEST_F(RefusalsTest, RunParametersAreRefusedAtReadingWithTheirRange) {
  struct Case {
    const char* line;
    const char* key;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"time_step = 0", "time_step", "time_step = 0 is refused: the value must be above 0 and at most 100"},
      {"time_step = -0.2", "time_step",
       "time_step = -0.2 is refused: the value must be above 0 and at most 100"},
      {"time_step = fast", "time_step", "time_step = fast is refused: the value must be a number"},
      {"power_of_2_fft = 0", "power_of_2_fft",
       "power_of_2_fft = 0 is refused: the value must be from 1 to 20"},
      {"power_of_2_fft = -3", "power_of_2_fft",
       "power_of_2_fft = -3 is refused: the value must be from 1 to 20"},
      {"power_of_2_fft = 21", "power_of_2_fft",
       "power_of_2_fft = 21 is refused: the value must be from 1 to 20"},
      {"number_simulation_steps = 0", "number_simulation_steps",
       "number_simulation_steps = 0 is refused: the value must be 2 or more"},
      {"number_simulation_steps = -5", "number_simulation_steps",
       "number_simulation_steps = -5 is refused: the value must be 2 or more"},
      {"number_simulation_steps = 1", "number_simulation_steps",
       "number_simulation_steps = 1 is refused: the value must be 2 or more"},
      {"integration_method = 4", "integration_method",
       "integration_method = 4 is refused: the value must be from 1 to 3"},
      {"integration_parameter_1 = 1.5", "integration_parameter_1",
       "integration_parameter_1 = 1.5 is refused: the value must be from 0 to 1"},
      {"integration_parameter_3 = 0", "integration_parameter_3",
       "integration_parameter_3 = 0 is refused: the value must be from 1 to 10"},
      {"number_patch_points_large = 100", "number_patch_points_large",
       "number_patch_points_large = 100 is refused: the value must be one of 64, 128, 256, 512, "
       "1024"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_NE(fentar(std::string("wave_method = 2\n; the line below is refused\n") + c.line +
                     "\ntime_step = 0.2\n"),
              0);
    const std::string at = "While reading file 'run-BARGE.par' line   3 : Error reading property '" +
                           std::string(c.key) + "'\n     " + c.why + "\n";
    EXPECT_TRUE(holds(screen_, " *** " + at)) << screen_;
    EXPECT_TRUE(holds(print(), "     " + at)) << print();
    EXPECT_TRUE(nothing_generated()) << screen_;
  }
}

// A start step beyond the run's own steps can only be refused at the set-up, which names the
// value and the limits the run gives it (1 to one step less than the 2048 simulated).
TEST_F(RefusalsTest, AStartStepBeyondTheRunIsRefusedWithItsLimits) {
  EXPECT_NE(fentar("wave_method = 2\ntime_step = 0.2\nnumber_simulation_steps = 2048\n"
                   "start_simulation_step = 5000\n"),
            0);
  const std::string why = "start_simulation_step = 5000: the question takes 1 to 2047";
  EXPECT_TRUE(holds(print(), why)) << print();
  EXPECT_TRUE(holds(screen_, why)) << screen_;
}

// A step whose FFT grid holds no frequency of the sea's band is refused before the waves are
// generated, with the step, its limit and why; no internal index message reaches the user. The
// limits: pi / 0.3927 = 8 s at most; with 8192 steps at least 4 pi / (8192 * 3.534) = 0.000434 s.
TEST_F(RefusalsTest, ATimeStepTheWavesCannotTakeIsRefusedBeforeThePregeneration) {
  struct Case {
    const char* dt;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"10",
       {" *** ERROR *** TIME STEP DT = 10 IS TOO LONG FOR THE WIND SEA: DT MUST BE AT MOST 8",
        "     The waves are generated by FFT up to the frequency pi/DT = 0.3142,",
        "     below the band of the WIND SEA spectrum, 0.3927 to 3.534 rad per time unit:"}},
      {"30",
       {" *** ERROR *** TIME STEP DT = 30 IS TOO LONG FOR THE WIND SEA: DT MUST BE AT MOST 8",
        "     The waves are generated by FFT up to the frequency pi/DT = 0.1047,"}},
      {"1E-9",
       {" *** ERROR *** TIME STEP DT = 1e-09 IS TOO SHORT FOR THE WIND SEA: DT MUST BE AT LEAST "
        "0.000434",
        "     more than half the top of the band of the WIND SEA spectrum, 0.3927 to 3.534 rad "
        "per time unit:"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dt);
    EXPECT_NE(fentar(std::string("wave_method = 2\npower_of_2_fft = 13\ntime_step = ") + c.dt +
                     "\nnumber_simulation_steps = 8192\n"),
              0);
    for (const std::string& line : c.lines) {
      EXPECT_TRUE(holds(screen_, line + "\n")) << screen_;
      EXPECT_TRUE(holds(print(), line + "\n")) << print();
    }
    // Said once on the screen: the failure's cause is not repeated under it.
    EXPECT_EQ(e2e::count_of(screen_, c.lines.front()), 1u) << screen_;
    EXPECT_FALSE(holds(screen_, "INDEX RANGE")) << screen_;
    EXPECT_FALSE(holds(print(), "INDEX RANGE")) << print();
    EXPECT_TRUE(nothing_generated()) << screen_;
  }
  // A step the sea takes runs on.
  EXPECT_EQ(fentar("wave_method = 2\npower_of_2_fft = 13\ntime_step = 0.2\n"
                   "number_simulation_steps = 100\n"),
            0)
      << screen_;
  EXPECT_FALSE(holds(screen_, "TIME STEP DT")) << screen_;
}

// A batch run that fails says its cause on the screen under the failure line, as the print
// file gives it, whichever way it fails.
TEST_F(RefusalsTest, AFailedBatchRunSaysItsCauseOnTheScreen) {
  struct Case {
    const char* name;
    std::string parameters;
    const char* memory;  // ORVA_MEM, or none
    std::vector<std::string> cause;
  };
  const std::string calm = "wave_method = 2\npower_of_2_fft = 13\ntime_step = 0.2\n";
  const std::vector<Case> cases = {
      {"diverging", "wave_method = 2\npower_of_2_fft = 13\ntime_step = 2.0\n"
                    "number_simulation_steps = 8192\n",
       nullptr,
       {" *** ERROR, CLOSE TO OVERFLOW, SIMULATION TERMINATED", " Body number=  1  IDOF="}},
      {"folder in the way", calm + "number_simulation_steps = 100\n", nullptr,
       {" *** ERROR ***  OPENING OF PREGENERATED DATA FILE", "     HAS FAILED",
        "     pre-BARGE-CALM.qel : Is a directory"}},
      {"work array", "wave_method = 2\npower_of_2_fft = 20\ntime_step = 0.2\n"
                     "number_simulation_steps = 1048576\n",
       "4", {"     *** ERROR ***.  Working array too small.",
             "         Free size of working array ="}},
      {"no initial condition", calm + "number_simulation_steps = 100\n", nullptr,
       {" *** ERROR ***  OPENING OF INITIAL CONDITION FILE", "     HAS FAILED",
        "     ini-BARGE-CALM.qel : No such file or directory"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = c.name;
    if (name == "folder in the way") fs::create_directory(dir_ / "pre-BARGE-CALM.qel");
    if (name == "no initial condition") fs::rename(dir_ / "ini-BARGE-CALM.qel", top_ / "ini.qel");
    if (c.memory != nullptr) setenv("ORVA_MEM", c.memory, 1);
    const int status = fentar(c.parameters);
    unsetenv("ORVA_MEM");
    if (name == "folder in the way") fs::remove(dir_ / "pre-BARGE-CALM.qel");
    if (name == "no initial condition") fs::rename(top_ / "ini.qel", dir_ / "ini-BARGE-CALM.qel");
    EXPECT_NE(status, 0);
    // Each cause line stands whole on the screen, in order, right under the failure line.
    const std::size_t at = screen_.find("\n *** ERROR *** during FENTAR simulation\n");
    ASSERT_NE(at, std::string::npos) << screen_;
    std::size_t from = at + 1;
    for (const std::string& line : c.cause) {
      const std::size_t next = screen_.find("\n", from) + 1;
      EXPECT_EQ(screen_.compare(next, line.size(), line), 0) << line << "\n---\n" << screen_;
      from = next;
      EXPECT_TRUE(holds(print(), line)) << print();
    }
  }
}

// A lock whose process is not fentar, or lives on another host, is named with what the process
// is and where that is read, that the lock may be stale, and how to clear it; the lock is kept.
TEST_F(RefusalsTest, ALockThatMayBeStaleSaysHowToClearIt) {
  char host[256] = {};
  ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
  const std::string lock = "fentar-BARGE-CALM.lock";
  const std::string calm =
      "wave_method = 2\npower_of_2_fft = 13\ntime_step = 0.2\nnumber_simulation_steps = 100\n";
  struct Case {
    std::string holder;
    std::vector<std::string> said;
  };
  const std::vector<Case> cases = {
      {"1 " + std::string(host) + " 2026-01-01 00:00:00\n",
       {"IN USE BY ANOTHER RUN: process 1 on " + std::string(host) +
            ", started 2026-01-01 00:00:00 (lock file " + lock + ")",
        "     Process 1 ", "(/proc/1/cmdline)", "The lock may be stale",
        "     When no run uses these files, remove the lock file and start again: rm " + lock}},
      {"1 elsewhere 2026-01-01 00:00:00\n",
       {"IN USE BY ANOTHER RUN: process 1 on elsewhere, started 2026-01-01 00:00:00",
        "     The lock was taken on host elsewhere, not on this host (" + std::string(host) +
            "): see there what process 1 is (ps -p 1).",
        "     The lock may be stale",
        "     When no run uses these files, remove the lock file and start again: rm " + lock}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.holder);
    e2e::write_text(dir_ / lock, c.holder);
    EXPECT_NE(fentar(calm), 0);
    for (const std::string& part : c.said) EXPECT_TRUE(holds(screen_, part)) << screen_;
    EXPECT_EQ(read_file(dir_ / lock), c.holder);
  }
  // Cleared as it says, the run goes.
  fs::remove(dir_ / lock);
  EXPECT_EQ(fentar(calm), 0) << screen_;
}

// Ctrl-C while fentar waits for an answer at the terminal is said as the stop it is; the run
// ends with the signal's status and gives its lock back.
TEST_F(RefusalsTest, AStopAtAQuestionIsSaidAsAStop) {
  e2e::write_text(dir_ / "ORVA_DEF.DAT", "\nBARGE\nCALM\n");
  const fs::path screen = top_ / "stopped.txt";
  Child child(ORVA_FENTAR, dir_, screen);
  child.send("Y\n");  // default file names; then the main menu waits
  bool waiting = false;
  for (int i = 0; i < 3000 && !waiting; ++i) {
    waiting = holds(read_file(screen), "Select option");
    if (!waiting) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(waiting) << read_file(screen);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  kill(child.pid(), SIGINT);
  EXPECT_EQ(child.wait(), 128 + SIGINT);
  const std::string text = read_file(screen);
  EXPECT_TRUE(holds(text, "\n *** STOPPED BY SIGINT WHILE WAITING FOR AN ANSWER\n")) << text;
  EXPECT_FALSE(holds(text, "INPUT ENDED")) << text;
  EXPECT_FALSE(fs::exists(dir_ / "fentar-BARGE-CALM.lock"));
}

// At the terminal a pregenerated-data name that cannot be opened is said with the reason and
// asked again; the session goes on to its end.
TEST_F(RefusalsTest, APregeneratedNameThatCannotBeOpenedIsAskedAgain) {
  e2e::write_text(dir_ / "ORVA_DEF.DAT", "\nBARGE\nCALM\n");
  // Names asked; item 1 (initial condition of the default name); item 2 with default analysis
  // parameters; item 3: the pregenerated data first named nodir/pre.qel, then by default.
  const std::string answers =
      "N\nN\n1\nN\n2\nY\n\nY\nN\nY\n3\nY\nnodir/pre.qel\nY\nN\nN\n\n4\n\n1 100\n\n\n99\n";
  EXPECT_EQ(run(ORVA_FENTAR, answers), 0) << screen_;
  EXPECT_TRUE(holds(screen_, "     nodir/pre.qel : No such file or directory\n")) << screen_;
  EXPECT_TRUE(holds(screen_, " Give another file name ? (Y)")) << screen_;
  EXPECT_TRUE(holds(screen_, "!   File : pre-BARGE-CALM.qel")) << screen_;
  EXPECT_TRUE(fs::exists(dir_ / "pre-BARGE-CALM.qel"));
  EXPECT_TRUE(fs::exists(dir_ / "tsf-BARGE-CALM.ffi"));
}

// A wind-coefficient table given every 90 deg is warned about when baldix reads it (the wind
// force takes no step wider than 45 deg), and counted as a warning.
TEST_F(RefusalsTest, AWindTableTooCoarseIsWarnedAtReading) {
  std::string system = read_file(dir_ / "sys-BARGE.dat");
  const std::size_t at = system.find("POSI SYST DATA");
  ASSERT_NE(at, std::string::npos);
  system.insert(at,
                "WIND FORC COEF\nWind coefficients every 90 deg\nsecond line\n5 0 2000.0 10.0\n"
                "0.0 1 0 0 0 0 0\n90.0 0 1 0 0 0 0\n180.0 -1 0 0 0 0 0\n270.0 0 -1 0 0 0 0\n"
                "360.0 1 0 0 0 0 0\n");
  e2e::write_text(dir_ / "sys-BARGE.dat", system);
  e2e::write_text(dir_ / "read.cmd", "READ_SYS\nSTA_EXIT\n");
  e2e::write_text(dir_ / "ORVA_DEF.DAT", "BATCH\nBARGE\nCALM\nread.cmd\n");
  EXPECT_EQ(run(ORVA_BALDIX, ""), 0) << screen_;
  const std::string print = read_file(dir_ / "prb-BARGE.lis");
  EXPECT_TRUE(holds(print, " *** WARNING *** WIND COEFFICIENT DIRECTIONS STEP BY UP TO  90.00 DEG"))
      << print;
  EXPECT_TRUE(holds(print, "WITH   1 WARNINGS AND   0 ERRORS")) << print;
}

}  // namespace
}  // namespace orva::refusals_test
