// What a dynamic run leaves in its folder when it does not end well: a second run of the same
// system and condition is refused while the first holds the files, a run that fails or is
// killed leaves the earlier run's files byte for byte, and a file the system will not take
// whole (a full disk) is named on the screen and fails the run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e_support.h"
#include "initial_condition_file.h"

namespace orva::run_files_test {
namespace {

namespace fs = std::filesystem;
using e2e::read_file;

// A program started in `dir` with its standard input on a pipe that the test writes (and
// closes), its screen into `screen`; an optional limit on the size of the files it writes.
class Child {
 public:
  Child(const char* path, const fs::path& dir, const fs::path& screen, off_t file_limit = 0) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[1]);
      const int fout = open(screen.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fout < 0 || chdir(dir.c_str()) != 0) _exit(126);
      if (file_limit > 0) {
        // A write past the limit then fails with EFBIG, as a write on a full disk fails.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{static_cast<rlim_t>(file_limit), static_cast<rlim_t>(file_limit)};
        setrlimit(RLIMIT_FSIZE, &limit);
      }
      dup2(fds[0], 0);
      dup2(fout, 1);
      dup2(fout, 2);
      execl(path, path, static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[0]);
    in_ = fds[1];
  }
  ~Child() {
    if (in_ >= 0) close(in_);
    if (pid_ > 0 && !waited_) {
      kill(pid_, SIGKILL);
      wait();
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }
  // Types `text`, keeping the input open.
  void send(const std::string& text) {
    std::size_t done = 0;
    while (in_ >= 0 && done < text.size()) {
      const ssize_t n = write(in_, text.data() + done, text.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
  }
  // Types `text` and closes the input.
  void type(const std::string& text) {
    send(text);
    if (in_ >= 0) close(in_);
    in_ = -1;
  }
  // The exit status, -1 when killed.
  int wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    waited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  bool waited_ = false;
};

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
  int run(const char* path, const std::string& input, off_t file_limit = 0) {
    Child child(path, dir_, top_ / "screen.txt", file_limit);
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
  EXPECT_EQ(file("tsf-S1-I1.ffi"), alone);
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

}  // namespace
}  // namespace orva::run_files_test
