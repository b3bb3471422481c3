// What a dynamic run leaves in its folder when it does not end well: a second run of the same
// system and condition is refused while the first holds the files, a run that fails or is
// killed leaves the earlier run's files byte for byte and keeps the steps it stored beside
// them, a finished simulation keeps its files whatever follows it, and a file the system will
// not take whole (a full disk) is named on the screen and fails the run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "dynamic_example_fixture.h"
#include "e2e_support.h"
#include "initial_condition_file.h"

namespace orva::run_files_test {
namespace {

namespace fs = std::filesystem;
using e2e::read_file;

using e2e::Child;
using e2e::Environment;

// A time-series file's bytes without the mark of the run that wrote it (words 8 and 9 of its
// control record), which is all that tells two runs of one system and condition apart.
std::string without_run_mark(std::string bytes) {
  if (bytes.size() >= 36) std::fill(bytes.begin() + 28, bytes.begin() + 36, '\0');
  return bytes;
}

// Waits until `found` holds (checked every 10 ms), at most a minute.
template <class Check>
bool eventually(Check found) {
  for (int i = 0; i < 6000; ++i) {
    if (found()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// The barge fixture's initial condition S1/I1 in a fresh run folder; the dynamic run in batch
// takes every question at its default (2048 steps of the fixture's sea).
class RunFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    top_ = e2e::fresh_run_folder("e2e");
    dir_ = top_ / "run";
    const fs::path here = fs::current_path();
    fs::current_path(dir_);
    fs::copy_file(fs::path(ORVA_SHARED_TESTDATA_DIR) / "barge.dat", "sys-S1.dat");
    const bool written = e2e::write_initial_condition_file("sys-S1.dat", "ini-S1-I1.qel");
    fs::current_path(here);
    ASSERT_TRUE(written);
    defaults("BATCH\nS1\nI1\n");
  }
  void TearDown() override { fs::remove_all(top_); }

  void defaults(const std::string& text) {
    std::ofstream(dir_ / "ORVA_DEF.DAT", std::ios::binary) << text;
  }
  // Runs `path` in the run folder with `input`; the screen lands in screen_.
  int run(const char* path, const std::string& input, off_t file_limit = 0,
          const Environment& env = {}) {
    Child child(path, dir_, top_ / "screen.txt", file_limit, env);
    child.type(input);
    const int status = child.wait();
    screen_ = read_file(top_ / "screen.txt");
    return status;
  }
  std::string file(const std::string& name) const { return read_file(dir_ / name); }
  std::vector<std::string> temporaries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) {
      if (e.path().extension() == ".tmp") names.push_back(e.path().filename());
    }
    return names;
  }
  std::string absolute(const std::string& name) const {
    return fs::absolute(dir_ / name).lexically_normal().string();
  }

  // The answers of a whole default run: default file names, every item, every question.
  static std::string whole_run() { return "Y\n\n\nY\n" + std::string(400, '\n'); }

  fs::path top_, dir_;
  std::string screen_;
};

// Two runs of one system and condition in one folder at once: the second is refused at its
// start with the first named, and the first ends with the files a run alone makes.
TEST_F(RunFilesTest, TheSecondOfTwoRunsIsRefusedAndTheFirstKeepsItsFiles) {
  ASSERT_EQ(run(ORVA_FENTAR, whole_run()), 0) << screen_;
  const std::string alone = file("tsf-S1-I1.ffi");
  ASSERT_GT(alone.size(), 2048u * 4u);
  EXPECT_FALSE(fs::exists(dir_ / "fentar-S1-I1.lock"));  // given back at the end
  fs::remove(dir_ / "tsf-S1-I1.ffi");
  fs::remove(dir_ / "pre-S1-I1.qel");

  // The first run, told to use the default file names, waits for its next answers holding the
  // lock it took at its start.
  Child first(ORVA_FENTAR, dir_, top_ / "first.txt");
  const std::string answers = whole_run();
  first.send(answers.substr(0, 2));
  ASSERT_TRUE(eventually([&] {
    return file("fentar-S1-I1.lock").rfind(std::to_string(first.pid()) + " ", 0) == 0;
  })) << read_file(top_ / "first.txt");
  EXPECT_NE(run(ORVA_FENTAR, whole_run()), 0) << screen_;
  EXPECT_NE(screen_.find("IN USE BY ANOTHER RUN: process " + std::to_string(first.pid())),
            std::string::npos)
      << screen_;
  EXPECT_NE(screen_.find("(lock file fentar-S1-I1.lock)"), std::string::npos) << screen_;
  // The refused run made none of the run's files.
  EXPECT_FALSE(fs::exists(dir_ / "tsf-S1-I1.ffi"));
  EXPECT_FALSE(fs::exists(dir_ / "pre-S1-I1.qel"));

  first.type(answers.substr(2));
  ASSERT_EQ(first.wait(), 0) << read_file(top_ / "first.txt");
  EXPECT_TRUE(without_run_mark(file("tsf-S1-I1.ffi")) == without_run_mark(alone));
  // Its print file is its own, whole: nothing of the refused run in it.
  const std::string print = file("prf-S1-I1.lis");
  EXPECT_EQ(print.find("*** ERROR"), std::string::npos) << print;
  EXPECT_NE(print.find("MODULE SUCCESSFULLY TERMINATED"), std::string::npos) << print;
  EXPECT_FALSE(fs::exists(dir_ / "fentar-S1-I1.lock"));
  EXPECT_TRUE(temporaries().empty());
}

// A run killed in its time loop leaves a lock that the next run finds stale, and the files of
// the run before it byte for byte; so does a run whose files do not fit.
TEST_F(RunFilesTest, AKilledOrFailedRerunLeavesTheEarlierFilesAsTheyWere) {
  ASSERT_EQ(run(ORVA_FENTAR, whole_run()), 0) << screen_;
  const std::string tsf = file("tsf-S1-I1.ffi"), pre = file("pre-S1-I1.qel");
  ASSERT_FALSE(tsf.empty());
  ASSERT_FALSE(pre.empty());

  {
    // A run long enough to be killed in its time loop.
    std::ofstream(dir_ / "run-S1.par") << "power_of_2_fft = 17\nnumber_simulation_steps = 131072\n";
    defaults("BATCH\nS1\nI1\n\nrun-S1.par\n");
    Child killed(ORVA_FENTAR, dir_, top_ / "killed.txt");
    killed.type("");
    // Killed once its time-series file is being written.
    ASSERT_TRUE(eventually([&] { return fs::exists(dir_ / "tsf-S1-I1.ffi.tmp"); }));
    kill(killed.pid(), SIGKILL);
    EXPECT_EQ(killed.wait(), -1);
  }
  EXPECT_EQ(file("tsf-S1-I1.ffi"), tsf);
  EXPECT_EQ(file("pre-S1-I1.qel"), pre);
  ASSERT_TRUE(fs::exists(dir_ / "fentar-S1-I1.lock"));
  defaults("BATCH\nS1\nI1\n");

  // Files may grow to a little more than the print file needs: the time-series file does not
  // fit. The run fails and says which file and why.
  const off_t limit = static_cast<off_t>(file("prf-S1-I1.lis").size() * 3 / 2);
  ASSERT_GT(static_cast<off_t>(tsf.size()), limit) << "the fixture's series is too short";
  EXPECT_NE(run(ORVA_FENTAR, whole_run(), limit), 0) << screen_;
  EXPECT_NE(screen_.find(" *** ERROR ***  WRITING OF FILE " + absolute("tsf-S1-I1.ffi.tmp") +
                         " FAILED : File too large"),
            std::string::npos)
      << screen_;
  EXPECT_NE(screen_.find("MODULE TERMINATED WITH ERROR"), std::string::npos) << screen_;
  EXPECT_EQ(file("tsf-S1-I1.ffi"), tsf);
  EXPECT_EQ(file("pre-S1-I1.qel"), pre);
  EXPECT_TRUE(temporaries().empty());
  EXPECT_FALSE(fs::exists(dir_ / "fentar-S1-I1.lock"));
}

// A piped run whose answers end at the main menu after a finished simulation (no "99") ends with
// an error for the answers it lacks, but its simulation is done: its files are under their own
// names, the time series byte for byte those of a run that ended well, and grimso reads them as
// finished.
TEST_F(RunFilesTest, AFinishedSimulationKeepsItsFilesWhenTheAnswersEndAtTheMenu) {
  ASSERT_EQ(run(ORVA_FENTAR, whole_run()), 0) << screen_;
  const std::string tsf = file("tsf-S1-I1.ffi"), pre = file("pre-S1-I1.qel");
  fs::remove(dir_ / "tsf-S1-I1.ffi");
  fs::remove(dir_ / "pre-S1-I1.qel");

  // The answers go one at a time, each once the run waits for it (a question stands at the end
  // of the screen, with no line end after it), until the menu is shown after the time loop.
  const fs::path screen = top_ / "piped.txt";
  Child piped(ORVA_FENTAR, dir_, screen);
  const std::string answers = whole_run();
  const auto at_menu_after_run = [&] {
    const std::string text = read_file(screen);
    const std::size_t done = text.rfind("Time series file block no.");
    return done != std::string::npos &&
           text.find("Select option", text.find("FENTAR main menu", done)) != std::string::npos;
  };
  std::size_t sent = 0, shown = 0;
  for (;;) {
    ASSERT_TRUE(eventually([&] {
      const std::string text = read_file(screen);
      return at_menu_after_run() || (text.size() > shown && text.back() != '\n');
    })) << read_file(screen);
    if (at_menu_after_run()) break;
    ASSERT_LT(sent, answers.size()) << read_file(screen);
    shown = read_file(screen).size();
    const std::size_t end = answers.find('\n', sent) + 1;
    piped.send(answers.substr(sent, end - sent));
    sent = end;
  }
  piped.type("");
  EXPECT_NE(piped.wait(), 0) << read_file(screen);
  EXPECT_TRUE(without_run_mark(file("tsf-S1-I1.ffi")) == without_run_mark(tsf));
  // The pregenerated data carry the run's date and time.
  EXPECT_EQ(file("pre-S1-I1.qel").size(), pre.size());
  EXPECT_TRUE(temporaries().empty());
  EXPECT_FALSE(fs::exists(dir_ / "fentar-S1-I1.lock"));

  ASSERT_EQ(run(ORVA_GRIMSO, "Y\nY\n1\nN\nN\nN\n99\n"), 0) << screen_;
  EXPECT_EQ(screen_.find("DID NOT FINISH"), std::string::npos) << screen_;
  const std::string print = file("prg-S1-I1.lis");
  EXPECT_NE(print.find("TIME SERIES FILE              : tsf-S1-I1.ffi "), std::string::npos)
      << print;
  EXPECT_EQ(print.find("DID NOT FINISH"), std::string::npos) << print;
}

// A time-series file name that is taken by a folder is refused when the run opens its files,
// before the time loop, with the file named; the run leaves no file of its own.
TEST_F(RunFilesTest, ATimeSeriesNameTakenByAFolderIsRefusedBeforeTheTimeLoop) {
  fs::create_directory(dir_ / "tsf-S1-I1.ffi");
  EXPECT_NE(run(ORVA_FENTAR, whole_run()), 0) << screen_;
  EXPECT_NE(file("prf-S1-I1.lis").find("     tsf-S1-I1.ffi : Is a directory"), std::string::npos);
  EXPECT_EQ(screen_.find("Step no."), std::string::npos) << screen_;
  EXPECT_EQ(file("prf-S1-I1.lis").find("== TIME DOMAIN SIMULATION =="), std::string::npos);
  EXPECT_TRUE(fs::is_directory(dir_ / "tsf-S1-I1.ffi"));
  EXPECT_TRUE(temporaries().empty());
  EXPECT_FALSE(fs::exists(dir_ / "fentar-S1-I1.lock"));
}

// A lock file without its line, as a run killed between making the lock and writing it used to
// leave: the next run of the pair takes it over, runs, and gives it back.
TEST_F(RunFilesTest, AnEmptyLockFileDoesNotStopTheNextRun) {
  std::ofstream(dir_ / "fentar-S1-I1.lock", std::ios::binary).flush();
  ASSERT_TRUE(fs::exists(dir_ / "fentar-S1-I1.lock"));
  ASSERT_EQ(run(ORVA_FENTAR, whole_run()), 0) << screen_;
  EXPECT_EQ(screen_.find("IN USE BY ANOTHER RUN"), std::string::npos) << screen_;
  EXPECT_NE(file("prf-S1-I1.lis").find("MODULE SUCCESSFULLY TERMINATED"), std::string::npos);
  EXPECT_GT(file("tsf-S1-I1.ffi").size(), 2048u * 4u);
  EXPECT_FALSE(fs::exists(dir_ / "fentar-S1-I1.lock"));
  EXPECT_TRUE(temporaries().empty());
}

// The commit of a run's two files is stopped between its renames (a kill just before the time
// series are renamed): the new pregenerated data stand beside the earlier run's time series.
// grimso and hulvet refuse the pair and name the temporary that holds the other half; the next
// fentar in the folder finishes the commit (and says so), after which grimso reads the run. With
// the other half gone, the next fentar undoes the commit: the earlier pregenerated data are back.
TEST_F(RunFilesTest, ARunStoppedBetweenItsRenamesIsFinishedOrUndoneByTheNextRun) {
  ASSERT_EQ(run(ORVA_FENTAR, whole_run()), 0) << screen_;
  const std::string pre1 = file("pre-S1-I1.qel"), tsf1 = file("tsf-S1-I1.ffi");
  const Environment kill_at_second_rename = {{"ORVA_TEST_SIGNAL_AT_RENAME", "2:9"}};
  const auto stopped_run = [&](const std::string& pre, const std::string& tsf) {
    EXPECT_EQ(run(ORVA_FENTAR, whole_run(), 0, kill_at_second_rename), -1) << screen_;
    fs::remove(dir_ / "fentar-S1-I1.lock");  // a killed run's lock, stale
    EXPECT_TRUE(file("pre-S1-I1.qel") != pre);
    EXPECT_TRUE(file("tsf-S1-I1.ffi") == tsf);
    EXPECT_TRUE(fs::exists(dir_ / "tsf-S1-I1.ffi.tmp"));
    EXPECT_TRUE(file("pre-S1-I1.qel.old") == pre);
  };
  stopped_run(pre1, tsf1);
  const std::string pre2 = file("pre-S1-I1.qel"), tsf2 = file("tsf-S1-I1.ffi.tmp");
  ASSERT_EQ(tsf2.size(), tsf1.size());

  const std::string refusal =
      " *** ERROR ***  THE PREGENERATED DATA AND THE TIME SERIES ARE OF TWO RUNS : "
      "pre-S1-I1.qel , tsf-S1-I1.ffi\n"
      "     THE TIME SERIES OF THE RUN OF pre-S1-I1.qel ARE IN tsf-S1-I1.ffi.tmp : THE RUN WAS "
      "STOPPED WHILE ITS FILES WERE PUT\n";
  EXPECT_NE(run(ORVA_GRIMSO, "Y\nY\n1\nN\nN\nN\n99\n"), 0) << screen_;
  EXPECT_NE(screen_.find(refusal), std::string::npos) << screen_;
  EXPECT_NE(file("prg-S1-I1.lis").find(refusal), std::string::npos);
  EXPECT_NE(run(ORVA_HULVET, "Y\n99\n"), 0) << screen_;
  EXPECT_NE(screen_.find(refusal), std::string::npos) << screen_;

  // The next fentar, ended at its menu, finishes the commit.
  EXPECT_EQ(run(ORVA_FENTAR, "Y\n99\n"), 0) << screen_;
  EXPECT_NE(screen_.find(" *** WARNING ***  AN EARLIER RUN WAS STOPPED WHILE ITS FILES WERE PUT "
                         "IN PLACE : ITS COMMIT IS FINISHED\n"
                         "     PUT IN PLACE : tsf-S1-I1.ffi (FROM tsf-S1-I1.ffi.tmp)\n"),
            std::string::npos)
      << screen_;
  EXPECT_NE(file("prf-S1-I1.lis").find("ITS COMMIT IS FINISHED"), std::string::npos);
  EXPECT_TRUE(file("pre-S1-I1.qel") == pre2);
  EXPECT_TRUE(file("tsf-S1-I1.ffi") == tsf2);
  EXPECT_TRUE(temporaries().empty());
  EXPECT_FALSE(fs::exists(dir_ / "pre-S1-I1.qel.old"));
  EXPECT_EQ(run(ORVA_GRIMSO, "Y\nY\n1\nN\nN\nN\n99\n"), 0) << screen_;
  EXPECT_EQ(screen_.find("TWO RUNS"), std::string::npos) << screen_;

  // Stopped again, and its time series lost: the commit is undone.
  stopped_run(pre2, tsf2);
  fs::remove(dir_ / "tsf-S1-I1.ffi.tmp");
  EXPECT_EQ(run(ORVA_FENTAR, "Y\n99\n"), 0) << screen_;
  EXPECT_NE(screen_.find(" *** WARNING ***  AN EARLIER RUN WAS STOPPED WHILE ITS FILES WERE PUT "
                         "IN PLACE : ITS COMMIT IS UNDONE\n"
                         "     THE EARLIER FILE IS BACK : pre-S1-I1.qel (FROM pre-S1-I1.qel.old)\n"),
            std::string::npos)
      << screen_;
  EXPECT_TRUE(file("pre-S1-I1.qel") == pre2);
  EXPECT_TRUE(file("tsf-S1-I1.ffi") == tsf2);
  EXPECT_FALSE(fs::exists(dir_ / "pre-S1-I1.qel.old"));
  EXPECT_EQ(run(ORVA_HULVET, "Y\n99\n"), 0) << screen_;
  EXPECT_EQ(screen_.find("TWO RUNS"), std::string::npos) << screen_;
}

// A SIGINT that comes while a finished run's files are put in place (just before the first
// rename) stops nothing: both files are put in place, the run says so and ends as finished.
TEST_F(RunFilesTest, ASigintDuringTheCommitEndsTheRunAsFinished) {
  std::ofstream(dir_ / "run-S1.par") << "number_simulation_steps = 2048\n";
  defaults("BATCH\nS1\nI1\n\nrun-S1.par\n");
  EXPECT_EQ(run(ORVA_FENTAR, "", 0, {{"ORVA_TEST_SIGNAL_AT_RENAME", "1:2"}}), 0) << screen_;
  EXPECT_NE(screen_.find(" *** SIGINT CAME WHILE THE FINISHED RUN'S FILES WERE PUT IN PLACE : THE "
                         "RUN ENDS AS FINISHED\n"
                         "     PUT IN PLACE : pre-S1-I1.qel\n"
                         "     PUT IN PLACE : tsf-S1-I1.ffi\n"),
            std::string::npos)
      << screen_;
  EXPECT_NE(screen_.find("@STATUS \"FINISHED - OK\""), std::string::npos) << screen_;
  EXPECT_EQ(screen_.find("RUN STOPPED BY"), std::string::npos) << screen_;
  EXPECT_EQ(screen_.find("ERROR TERMINATION"), std::string::npos) << screen_;
  EXPECT_NE(file("prf-S1-I1.lis").find("MODULE SUCCESSFULLY TERMINATED"), std::string::npos);
  EXPECT_GT(file("tsf-S1-I1.ffi").size(), 2048u * 4u);
  EXPECT_TRUE(fs::exists(dir_ / "pre-S1-I1.qel"));
  EXPECT_TRUE(temporaries().empty());
  EXPECT_FALSE(fs::exists(dir_ / "pre-S1-I1.qel.old"));
  EXPECT_FALSE(fs::exists(dir_ / "fentar-S1-I1.lock"));
}

// The time-series file as its own bytes give it, read without the programs' record layer: the
// control record at record 1 (10 words), the entry table at the record KEY(3) names (first
// record and number of values of each entry), the entries' values.
struct TimeSeriesFile {
  std::vector<std::int32_t> key, table;
  std::string bytes;
  std::int32_t word(std::size_t at) const {
    std::int32_t w = 0;
    std::memcpy(&w, bytes.data() + 4 * at, 4);
    return w;
  }
  explicit TimeSeriesFile(std::string b) : bytes(std::move(b)) {
    for (std::size_t k = 0; k < 10; ++k) key.push_back(word(k));
    const std::size_t first = 128 * static_cast<std::size_t>(key[2] - 1);
    for (std::size_t k = 0; k < 2 * static_cast<std::size_t>(key[1]); ++k) {
      table.push_back(word(first + k));
    }
  }
  std::int32_t block_length() const { return table[1]; }
  // The values of entry e (from 1).
  std::vector<float> entry(std::int32_t e) const {
    std::vector<float> v(static_cast<std::size_t>(table[2 * (e - 1) + 1]));
    const std::size_t first = 512 * static_cast<std::size_t>(table[2 * (e - 1)] - 1);
    std::memcpy(v.data(), bytes.data() + first, 4 * v.size());
    return v;
  }
};

// The numbers of a line from `at` on, as the programs print them.
std::vector<double> numbers_after(const std::string& text, std::size_t at, std::size_t count) {
  std::vector<double> v;
  const char* p = text.c_str() + at;
  while (v.size() < count) {
    char* end = nullptr;
    const double x = std::strtod(p, &end);
    if (end == p) break;
    v.push_back(x);
    p = end;
  }
  return v;
}

// A long run killed in its time loop: grimso and hulvet in batch say that the files they read
// are those of a run that did not finish, with the steps it stored, and read those steps; with
// an earlier run's finished files beside them, they read those and name the unfinished one.
using KilledRunTest = e2e::DynamicExampleTest;

TEST_F(KilledRunTest, GrimsoAndHulvetNameItAndReadTheStepsItStored) {
  // The moored barge in its sea: 8192 steps, finished.
  ASSERT_TRUE(make_dynamic_run(ORVA_BALDIX, ORVA_FENTAR));
  const fs::path dir = dynamic_dir();
  const auto file = [&](const std::string& name) { return read_file(dir / name); };
  constexpr std::int32_t kSteps = 131072;
  {
    // A run of the same barge long enough to be killed in its time loop.
    std::ofstream(dir / "run-BARGE.par")
        << "wave_method = 2\npower_of_2_fft = 17\ntime_step = 0.2\n"
           "number_simulation_steps = 131072\n";
    Child killed(ORVA_FENTAR, dir, top_ / "killed.txt");
    killed.type("");
    // Killed when more than half of its steps are done (the work array takes the run's series
    // in two blocks: the first is then on the file).
    const std::string progress = "@STATUS \"Time domain simulation\"";
    ASSERT_TRUE(eventually([&] {
      const std::string screen = read_file(top_ / "killed.txt");
      const std::size_t at = screen.rfind(progress);
      if (at == std::string::npos) return false;
      const std::vector<double> n = numbers_after(screen, at + progress.size(), 1);
      return !n.empty() && n[0] >= kSteps * 6 / 10;
    }));
    kill(killed.pid(), SIGKILL);
    EXPECT_EQ(killed.wait(), -1);
  }
  fs::remove(dir / "fentar-BARGE-CALM.lock");
  ASSERT_TRUE(fs::exists(dir / "pre-BARGE-CALM.qel.tmp"));

  // The steps the killed run stored, from its time-series file: the channels it computes are
  // those still zero in the last block (the file is made all zeros; the pregenerated series are
  // written before the time loop); the whole blocks written are those up to the last one in
  // which any of them holds a value. The run says so after the block's values are written.
  const TimeSeriesFile tsf(file("tsf-BARGE-CALM.ffi.tmp"));
  const std::int32_t nblk = tsf.block_length();
  const std::int32_t blocks = (kSteps + nblk - 1) / nblk;
  ASSERT_EQ(tsf.key[1] % blocks, 0);
  const std::int32_t nnchan = tsf.key[1] / blocks;
  const auto nonzero = [&](std::int32_t c, std::int32_t b) {
    for (const float v : tsf.entry(c + (b - 1) * nnchan)) {
      if (v != 0.0f) return true;
    }
    return false;
  };
  std::vector<std::int32_t> computed;
  for (std::int32_t c = 1; c <= nnchan; ++c) {
    if (!nonzero(c, blocks)) computed.push_back(c);
  }
  ASSERT_FALSE(computed.empty());
  std::int32_t written = 0;
  for (std::int32_t b = 1; b <= blocks; ++b) {
    for (const std::int32_t c : computed) {
      if (nonzero(c, b)) written = b;
    }
  }
  ASSERT_GE(written, 1) << "block length " << nblk << ", " << blocks << " blocks";
  ASSERT_LT(written, blocks);

  const std::string stored_line = "     TIME STEPS STORED :";
  const auto stored_steps = [&](const std::string& text, const std::string& head) {
    const std::size_t at = text.find(head);
    if (at == std::string::npos) return -1.0;
    const std::size_t line = text.find(stored_line, at);
    if (line == std::string::npos || line > text.find('\n', at) + 1) return -1.0;
    const std::vector<double> n = numbers_after(text, line + stored_line.size(), 1);
    return n.empty() ? -1.0 : n[0];
  };
  // Statistics of the surge of the barge (body 1, global position, channel 1), the end.
  const std::string statistics = "3\n1 29 1\n\n99\n";

  // The earlier run's files are read; the unfinished later run is named with its steps.
  ASSERT_EQ(run(ORVA_HULVET, dir, statistics), 0) << screen_;
  const std::string later =
      " *** WARNING ***  A LATER DYNAMIC RUN DID NOT FINISH : pre-BARGE-CALM.qel.tmp\n";
  const double later_steps = stored_steps(screen_, later);
  EXPECT_TRUE(later_steps == written * nblk || later_steps == (written - 1) * nblk)
      << later_steps << " " << written * nblk << "\n" << screen_;
  EXPECT_NE(screen_.find(" Statistics of series. Point      1 to   8192"), std::string::npos)
      << screen_;
  EXPECT_NE(file("prh-BARGE-CALM.lis").find(later), std::string::npos);

  // Without the finished files the unfinished run's are read, over the steps it stored.
  fs::remove(dir / "pre-BARGE-CALM.qel");
  fs::remove(dir / "tsf-BARGE-CALM.ffi");
  ASSERT_EQ(run(ORVA_HULVET, dir, statistics), 0) << screen_;
  const std::string unfinished =
      " *** WARNING ***  THE DYNAMIC RUN DID NOT FINISH : pre-BARGE-CALM.qel.tmp\n";
  const double steps = stored_steps(screen_, unfinished);
  EXPECT_EQ(steps, later_steps) << screen_;
  EXPECT_NE(file("prh-BARGE-CALM.lis").find(unfinished), std::string::npos);
  const std::string head = " Statistics of series. Point      1 to";
  const std::size_t at = screen_.find(head);
  ASSERT_NE(at, std::string::npos) << screen_;
  EXPECT_EQ(numbers_after(screen_, at + head.size(), 1), std::vector<double>{steps});
  // The minimum, maximum and mean printed are those of the first steps of one of the computed
  // channels (shown to four digits).
  const std::size_t rule = screen_.find("\n-----  ----------", at);
  ASSERT_NE(rule, std::string::npos) << screen_.substr(at, 600);
  // The series number in five columns, then the numbers.
  const std::size_t line = screen_.find('\n', rule + 1) + 1;
  const std::vector<double> shown = numbers_after(screen_, line + 5, 3);
  ASSERT_EQ(shown.size(), 3u) << screen_.substr(line);
  bool found = false;
  for (const std::int32_t c : computed) {
    double lo = 1e30, hi = -1e30, sum = 0.0;
    for (std::int32_t b = 1; (b - 1) * nblk < steps; ++b) {
      const std::vector<float> values = tsf.entry(c + (b - 1) * nnchan);
      for (std::int32_t k = 1; k <= nblk && (b - 1) * nblk + k <= steps; ++k) {
        const double v = values[static_cast<std::size_t>(k - 1)];
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        sum += v;
      }
    }
    const auto near = [](double a, double b) {
      return std::abs(a - b) <= 5e-4 * std::abs(b) + 1e-6;
    };
    if (near(shown[0], lo) && near(shown[1], hi) && near(shown[2], sum / steps)) found = true;
  }
  EXPECT_TRUE(found) << screen_.substr(line, 80);

  // grimso's file set-up says the same on the screen and the print file.
  ASSERT_EQ(run(ORVA_GRIMSO, dir, "Y\n1\nN\nN\nN\n99\n"), 0) << screen_;
  EXPECT_EQ(stored_steps(screen_, unfinished), steps) << screen_;
  EXPECT_NE(file("prg-BARGE-CALM.lis").find(unfinished), std::string::npos);
  EXPECT_NE(file("prg-BARGE-CALM.lis").find(" tsf-BARGE-CALM.ffi.tmp"), std::string::npos);
}

// The number after `head` in `text` (its first occurrence), -1 when there is none.
double number_after(const std::string& text, const std::string& head) {
  const std::size_t at = text.find(head);
  if (at == std::string::npos) return -1.0;
  const std::vector<double> n = numbers_after(text, at + head.size(), 1);
  return n.empty() ? -1.0 : n[0];
}

// The runs below leave the finished run's files as make_dynamic_run wrote them; these are their
// names and the answers of hulvet's statistics of the barge's surge.
constexpr const char* kPre = "pre-BARGE-CALM.qel";
constexpr const char* kTsf = "tsf-BARGE-CALM.ffi";
constexpr const char* kStatistics = "3\n1 29 1\n\n99\n";
constexpr const char* kStatisticsHead = " Statistics of series. Point      1 to";

// Waits until the run's screen shows the time loop's status line at step `step` or later.
bool time_loop_reached(const fs::path& screen, double step) {
  const std::string progress = "@STATUS \"Time domain simulation\"";
  return eventually([&] {
    const std::string text = read_file(screen);
    const std::size_t at = text.rfind(progress);
    if (at == std::string::npos) return false;
    const std::vector<double> n = numbers_after(text, at + progress.size(), 1);
    return !n.empty() && n[0] >= step;
  });
}

// Killed before its first time-series block is written, the run stored no step: grimso and
// hulvet say so and refuse it with a non-zero status. The screen redirected to a file holds what
// the run printed before the kill.
TEST_F(KilledRunTest, ARunKilledBeforeItsFirstBlockIsRefusedByGrimsoAndHulvet) {
  ASSERT_TRUE(make_dynamic_run(ORVA_BALDIX, ORVA_FENTAR));
  const fs::path dir = dynamic_dir();
  fs::remove(dir / kPre);
  fs::remove(dir / kTsf);
  {
    // 262144 steps in two blocks: the first is far from written at the time loop's first step.
    std::ofstream(dir / "run-BARGE.par")
        << "wave_method = 2\npower_of_2_fft = 18\ntime_step = 0.2\n"
           "number_simulation_steps = 262144\n";
    Child killed(ORVA_FENTAR, dir, top_ / "killed.txt");
    killed.type("");
    ASSERT_TRUE(time_loop_reached(top_ / "killed.txt", 1));
    kill(killed.pid(), SIGKILL);
    EXPECT_EQ(killed.wait(), -1);
  }
  const std::string killed_screen = read_file(top_ / "killed.txt");
  EXPECT_NE(killed_screen.find("@STATUS \"Initialize simulation"), std::string::npos)
      << killed_screen;
  fs::remove(dir / "fentar-BARGE-CALM.lock");
  ASSERT_TRUE(fs::exists(dir / (std::string(kPre) + ".tmp")));

  const std::string refusal =
      " *** ERROR ***  THE DYNAMIC RUN STORED NO TIME STEP : pre-BARGE-CALM.qel.tmp";
  EXPECT_NE(run(ORVA_HULVET, dir, kStatistics), 0) << screen_;
  EXPECT_NE(screen_.find(refusal), std::string::npos) << screen_;
  EXPECT_EQ(screen_.find(kStatisticsHead), std::string::npos) << screen_;
  EXPECT_EQ(screen_.find("THESE ARE READ"), std::string::npos) << screen_;
  EXPECT_NE(read_file(dir / "prh-BARGE-CALM.lis").find(refusal), std::string::npos);

  EXPECT_NE(run(ORVA_GRIMSO, dir, "Y\n1\nN\nN\nN\n99\n"), 0) << screen_;
  EXPECT_NE(screen_.find(refusal), std::string::npos) << screen_;
  EXPECT_NE(read_file(dir / "prg-BARGE-CALM.lis").find(refusal), std::string::npos);
}

// A run that ends early in its time loop, stopped by SIGTERM or by a step that fails (a time
// step far past the barge's stable limit), keeps the steps it stored under the temporary names
// beside the earlier run's files, says how many and where on the screen and the print file, and
// gives its lock back; hulvet's statistics read those steps, as many as the run said.
TEST_F(KilledRunTest, ARunEndedEarlyInItsTimeLoopKeepsTheStepsItStored) {
  ASSERT_TRUE(make_dynamic_run(ORVA_BALDIX, ORVA_FENTAR));
  const fs::path dir = dynamic_dir();
  const std::string pre = read_file(dir / kPre), tsf = read_file(dir / kTsf);
  struct Case {
    const char* name;
    const char* parameters;
    bool signal;  // stopped by SIGTERM once past its first block
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"SIGTERM",
       "wave_method = 2\npower_of_2_fft = 17\ntime_step = 0.2\n"
       "number_simulation_steps = 131072\n",
       true, " *** RUN STOPPED BY SIGTERM AFTER STEP"},
      {"diverging",
       "wave_method = 2\npower_of_2_fft = 13\ntime_step = 2.0\nnumber_simulation_steps = 8192\n",
       false,
       " *** ERROR, CLOSE TO OVERFLOW, SIMULATION TERMINATED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(dir / "run-BARGE.par") << c.parameters;
    int status = 0;
    {
      Child child(ORVA_FENTAR, dir, top_ / "ended.txt");
      child.type("");
      if (c.signal) {
        ASSERT_TRUE(time_loop_reached(top_ / "ended.txt", 131072 * 6 / 10));
        kill(child.pid(), SIGTERM);
      }
      status = child.wait();
    }
    const std::string screen = read_file(top_ / "ended.txt");
    const std::string print = read_file(dir / "prf-BARGE-CALM.lis");
    EXPECT_GT(status, 0) << screen;
    EXPECT_FALSE(fs::exists(dir / "fentar-BARGE-CALM.lock")) << screen;
    EXPECT_NE(print.find(c.reason), std::string::npos) << print;
    const double steps = number_after(screen, "     TIME STEPS STORED :");
    ASSERT_GT(steps, 0) << screen;
    EXPECT_EQ(number_after(print, "     TIME STEPS STORED :"), steps);
    if (c.signal) {
      EXPECT_EQ(number_after(screen, c.reason), steps) << screen;
      EXPECT_NE(screen.find(" *** FENTAR STOPPED BY SIGTERM : THE LOCK fentar-BARGE-CALM.lock IS "
                            "RELEASED"),
                std::string::npos)
          << screen;
    } else {
      // The failed step is the first not stored.
      const double at = number_after(print, " *** ERROR DETECTED AT STEP");
      EXPECT_EQ(at, steps + 1) << print;
    }
    for (const std::string& name : {std::string(kPre), std::string(kTsf)}) {
      EXPECT_NE(screen.find("     IN FILE : " + name + ".tmp"), std::string::npos) << screen;
      EXPECT_NE(print.find("     THE EARLIER FILE IS KEPT : " + name), std::string::npos) << print;
    }
    EXPECT_EQ(read_file(dir / kPre), pre);
    EXPECT_EQ(read_file(dir / kTsf), tsf);

    // Without the finished files hulvet reads the kept steps.
    fs::rename(dir / kPre, top_ / kPre);
    fs::rename(dir / kTsf, top_ / kTsf);
    ASSERT_EQ(run(ORVA_HULVET, dir, kStatistics), 0) << screen_;
    EXPECT_EQ(number_after(screen_, " *** WARNING ***  THE DYNAMIC RUN DID NOT FINISH : "
                                    "pre-BARGE-CALM.qel.tmp\n     TIME STEPS STORED :"),
              steps)
        << screen_;
    EXPECT_EQ(number_after(screen_, kStatisticsHead), steps) << screen_;
    fs::rename(top_ / kPre, dir / kPre);
    fs::rename(top_ / kTsf, dir / kTsf);
    fs::remove(dir / (std::string(kPre) + ".tmp"));
    fs::remove(dir / (std::string(kTsf) + ".tmp"));
  }
}

// A print file on a full disk (a link to /dev/full, which takes no byte): the static and the
// dynamic program name it on the screen with the reason and end with a non-zero status, and the
// status lines of a batch run say the commands failed.
TEST_F(RunFilesTest, APrintFileOnAFullDiskIsNamedAndFailsTheRun) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  std::ofstream(dir_ / "cmd.txt") << "READ_SYS\nMODIFY_ENV NONE NONE NONE\nWRITE_INI\nSTA_EXIT\n";
  std::ofstream(dir_ / "run-S1.par") << "time_step = 0.2\nnumber_simulation_steps = 100\n";
  struct Case {
    const char* program;
    const char* path;
    const char* defaults;
    const char* print_file;
    const char* last_status;  // the last status line on the screen
  };
  const std::vector<Case> cases = {
      {"baldix", ORVA_BALDIX, "BATCH\nS1\nI1\ncmd.txt\n\n", "prb-S1.lis", "          -1"},
      {"fentar", ORVA_FENTAR, "BATCH\nS1\nI1\n\nrun-S1.par\n", "prf-S1-I1.lis",
       "@STATUS \"FINISHED - ERROR TERMINATION\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    defaults(c.defaults);
    fs::remove(dir_ / c.print_file);
    fs::create_symlink("/dev/full", dir_ / c.print_file);
    EXPECT_NE(run(c.path, ""), 0) << screen_;
    EXPECT_NE(screen_.find(" *** ERROR ***  WRITING OF FILE " + absolute(c.print_file) +
                           " FAILED : No space left on device"),
              std::string::npos)
        << screen_;
    EXPECT_NE(screen_.find(c.last_status), std::string::npos) << screen_;
    EXPECT_EQ(screen_.find("FINISHED - OK"), std::string::npos) << screen_;
    EXPECT_EQ(screen_.find("MODULE SUCCESSFULLY TERMINATED"), std::string::npos) << screen_;
    fs::remove(dir_ / c.print_file);
  }
}

// While a long run is still going, grimso and hulvet name its process from its lock, not an
// unfinished run; a closed terminal (SIGHUP) then stops the run as SIGTERM does: the run says
// so, keeps the steps it stored and gives its lock back.
TEST_F(RunFilesTest, ReadersNameARunStillGoingAndSighupStopsItAsSigtermDoes) {
  std::ofstream(dir_ / "run-S1.par") << "power_of_2_fft = 17\nnumber_simulation_steps = 131072\n";
  defaults("BATCH\nS1\nI1\n\nrun-S1.par\n");
  const fs::path screen = top_ / "long.txt";
  Child going(ORVA_FENTAR, dir_, screen);
  going.type("");
  ASSERT_TRUE(time_loop_reached(screen, 1)) << read_file(screen);
  const std::string holder = " *** WARNING ***  THE DYNAMIC RUN IS STILL GOING : "
                             "pre-S1-I1.qel.tmp\n     IT IS RUN BY process " +
                             std::to_string(going.pid()) + " on ";
  defaults("BATCH\nS1\nI1\n");
  run(ORVA_GRIMSO, "Y\nY\n1\nN\nN\nN\n99\n");
  EXPECT_NE(screen_.find(holder), std::string::npos) << screen_;
  EXPECT_NE(screen_.find("(lock file fentar-S1-I1.lock)\n"), std::string::npos) << screen_;
  EXPECT_EQ(screen_.find("DID NOT FINISH"), std::string::npos) << screen_;
  run(ORVA_HULVET, "Y\n99\n");
  EXPECT_NE(screen_.find(holder), std::string::npos) << screen_;

  kill(going.pid(), SIGHUP);
  EXPECT_NE(going.wait(), 0);
  const std::string said = read_file(screen);
  EXPECT_NE(said.find(" *** RUN STOPPED BY SIGHUP AFTER STEP"), std::string::npos) << said;
  EXPECT_NE(said.find(" *** FENTAR STOPPED BY SIGHUP : THE LOCK fentar-S1-I1.lock IS RELEASED"),
            std::string::npos)
      << said;
  EXPECT_FALSE(fs::exists(dir_ / "fentar-S1-I1.lock"));
  EXPECT_NE(file("prf-S1-I1.lis").find(" *** RUN STOPPED BY SIGHUP AFTER STEP"),
            std::string::npos);
}

// Answers piped to an interactive run that end in the simulation questions (after the run has
// made its files under their temporary names) stop the program before a step is stored: it
// leaves no file of the run.
TEST_F(RunFilesTest, AnswersEndingInTheSimulationQuestionsLeaveNoTemporary) {
  defaults("\nS1\nI1\n");
  const fs::path screen = top_ / "piped.txt";
  Child piped(ORVA_FENTAR, dir_, screen);
  const std::string answers = whole_run();
  // A question stands at the end of the screen, with no line end after it.
  const auto asked = [&](std::size_t shown) {
    const std::string text = read_file(screen);
    return text.size() > shown && text.back() != '\n';
  };
  std::size_t sent = 0, shown = 0;
  bool simulating = false;
  for (;;) {
    ASSERT_TRUE(eventually([&] { return asked(shown); })) << read_file(screen);
    // The question after the menu that chose the simulation, whose files are there already.
    if (simulating) break;
    const std::string text = read_file(screen);
    simulating = fs::exists(dir_ / "tsf-S1-I1.ffi.tmp") &&
                 text.find("Select option (  4 )") != std::string::npos;
    ASSERT_LT(sent, answers.size()) << text;
    shown = text.size();
    const std::size_t end = answers.find('\n', sent) + 1;
    piped.send(answers.substr(sent, end - sent));
    sent = end;
  }
  piped.type("");
  EXPECT_NE(piped.wait(), 0) << read_file(screen);
  const std::string said = read_file(screen);
  EXPECT_NE(said.find(" *** WARNING ***  THE RUN STORED NO TIME STEP : NONE OF ITS FILES IS KEPT"),
            std::string::npos)
      << said;
  EXPECT_TRUE(temporaries().empty());
  EXPECT_FALSE(fs::exists(dir_ / "pre-S1-I1.qel"));
  EXPECT_FALSE(fs::exists(dir_ / "tsf-S1-I1.ffi"));
  EXPECT_FALSE(fs::exists(dir_ / "fentar-S1-I1.lock"));
}

// A run too long for its work array (ORVA_MEM=4, a million words, for a million steps): fentar
// names in its print file the ORVA_MEM that makes its work array large enough, and with it the
// run is set up and goes into its time loop.
TEST_F(RunFilesTest, ARunTooLongForTheWorkArrayNamesTheOrvaMemThatTakesIt) {
  std::ofstream(dir_ / "run-S1.par") << "power_of_2_fft = 20\nnumber_simulation_steps = 1048576\n";
  defaults("BATCH\nS1\nI1\n\nrun-S1.par\n");
  EXPECT_NE(run(ORVA_FENTAR, "", 0, {{"ORVA_MEM", "4"}}), 0) << screen_;
  const std::string print = file("prf-S1-I1.lis");
  const std::string head = "     *** ERROR ***.  Working array too small.\n";
  const std::size_t at = print.find(head);
  ASSERT_NE(at, std::string::npos) << print;
  const std::string tag = "\n         ORVA_MEM=";
  const std::size_t mem = print.find(tag, at);
  ASSERT_NE(mem, std::string::npos) << print.substr(at, 400);
  const long megabytes = std::strtol(print.c_str() + mem + tag.size(), nullptr, 10);
  EXPECT_NE(print.find(" (megabytes) makes the work array large enough\n", mem), std::string::npos);
  ASSERT_GT(megabytes, 4);
  EXPECT_TRUE(temporaries().empty());

  const fs::path screen = top_ / "long.txt";
  Child enough(ORVA_FENTAR, dir_, screen, 0, {{"ORVA_MEM", std::to_string(megabytes)}});
  enough.type("");
  EXPECT_TRUE(time_loop_reached(screen, 1)) << read_file(screen);
  kill(enough.pid(), SIGKILL);
  enough.wait();
  EXPECT_EQ(file("prf-S1-I1.lis").find("Working array too small"), std::string::npos);
}

}  // namespace
}  // namespace orva::run_files_test
