// The visualisation log as a user gets it: the static and dynamic programs run with the Java
// virtual machine and the log-file ambassador, and the log files they leave are read as the
// log format describes them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace orva::visualisation_log_test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream s(text);
  for (std::string line; std::getline(s, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> words_of(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream s(line);
  for (std::string w; s >> w;) words.push_back(w);
  return words;
}

// A log file read as the log format describes it.
struct Log {
  std::vector<std::string> lines;

  explicit Log(const fs::path& path) : lines(lines_of(e2e::read_file(path))) {}

  bool complete() const {
    return !lines.empty() && lines.front() == "federation-log 1" &&
           lines.back().rfind("end ", 0) == 0;
  }
  std::size_t count(const std::string& line) const {
    std::size_t n = 0;
    for (const std::string& l : lines) n += l == line ? 1 : 0;
    return n;
  }
  // The class handle of `name` ("class <class> <name>"), -1 without one.
  int class_handle(const std::string& name) const {
    for (const std::string& l : lines) {
      const std::vector<std::string> w = words_of(l);
      if (w.size() == 3 && w[0] == "class" && w[2] == name) return std::stoi(w[1]);
    }
    return -1;
  }
  // The attribute handle of `attribute` of class `c` ("attribute <class> <handle> <name>").
  int attribute_handle(int c, const std::string& attribute) const {
    for (const std::string& l : lines) {
      const std::vector<std::string> w = words_of(l);
      if (w.size() == 4 && w[0] == "attribute" && w[1] == std::to_string(c) && w[3] == attribute) {
        return std::stoi(w[2]);
      }
    }
    return -1;
  }
  // The object registered under `name` in class `c` ("object <object> <class> <name>").
  int object(int c, const std::string& name) const {
    for (const std::string& l : lines) {
      const std::vector<std::string> w = words_of(l);
      if (w.size() == 4 && w[0] == "object" && w[2] == std::to_string(c) && w[3] == name) {
        return std::stoi(w[1]);
      }
    }
    return -1;
  }
  struct Update {
    double time;
    std::vector<double> values;
  };
  // The update lines of `attribute` of `object`, in order.
  std::vector<Update> updates(int object, int attribute) const {
    std::vector<Update> r;
    for (const std::string& l : lines) {
      const std::vector<std::string> w = words_of(l);
      if (w.size() < 4 || w[0] != "update" || w[1] != std::to_string(object) ||
          w[2] != std::to_string(attribute)) {
        continue;
      }
      Update u{std::stod(w[3]), {}};
      for (std::size_t i = 4; i < w.size(); ++i) u.values.push_back(std::stod(w[i]));
      r.push_back(u);
    }
    return r;
  }
};

// The static program on a pipe (its batch commands one at a time from standard input, one
// status line back for each), as a supervising program drives it.
class PipedProgram {
 public:
  PipedProgram(const char* path, const fs::path& dir, const fs::path& errors) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      const int ferr = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (chdir(dir.c_str()) != 0 || ferr < 0) _exit(126);
      dup2(in[0], 0);
      dup2(out[1], 1);
      dup2(ferr, 2);
      for (const int fd : {in[0], in[1], out[0], out[1], ferr}) close(fd);
      execl(path, path, static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    to_ = in[1];
    from_ = out[0];
  }
  ~PipedProgram() {
    if (to_ >= 0) close(to_);
    if (pid_ > 0 && !waited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (from_ >= 0) close(from_);
  }

  // Sends `command` and reads lines up to the next status line: its value, or "" when none
  // came within two minutes.
  std::string command(const std::string& command) {
    const std::string line = command + "\n";
    if (write(to_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return "";
    for (;;) {
      const std::string l = read_line();
      if (l.empty() && eof_) return "";
      const std::vector<std::string> w = words_of(l);
      if (w.size() == 1 && w[0].find_first_not_of("-0123456789") == std::string::npos) {
        return w[0];
      }
    }
  }
  // Ends the input and waits for the exit status (-1 when killed).
  int finish() {
    close(to_);
    to_ = -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    waited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  std::string read_line() {
    for (;;) {
      const std::size_t at = buffer_.find('\n');
      if (at != std::string::npos) {
        std::string l = buffer_.substr(0, at);
        buffer_.erase(0, at + 1);
        return l;
      }
      pollfd p{from_, POLLIN, 0};
      char chunk[512];
      const ssize_t n = poll(&p, 1, 120'000) == 1 ? read(from_, chunk, sizeof chunk) : 0;
      if (n <= 0) {
        eof_ = true;
        return "";
      }
      buffer_.append(chunk, static_cast<std::size_t>(n));
    }
  }

  pid_t pid_ = -1;
  int to_ = -1, from_ = -1;
  bool waited_ = false, eof_ = false;
  std::string buffer_;
};

class VisualisationLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    top_ = e2e::fresh_run_folder("vis");
    run_dir_ = top_ / "run";
    // A program that dies mid-command closes its pipe: the test reports it, not SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
    // The programs find the ambassador's classes and the machine the jar was built with.
    setenv("TRAXOM_PATH", ORVA_TRAXOM_JAR, 1);
    setenv("JAVA_HOME", ORVA_JDK_HOME, 1);
    fs::copy_file(fs::path(ORVA_SHARED_TESTDATA_DIR) / "barge.dat", run_dir_ / "sys-S1.dat");
  }
  void TearDown() override { fs::remove_all(top_); }

  void defaults(const std::string& text) {
    std::ofstream(run_dir_ / "ORVA_DEF.DAT", std::ios::binary) << text;
  }
  int run(const char* path) {
    const fs::path out = top_ / "screen.txt";
    const int status = e2e::run_program(path, {}, run_dir_, {}, "", out);
    screen_ = e2e::read_file(out);
    return status;
  }

  fs::path top_, run_dir_;
  std::string screen_;
};

const std::vector<double> kZeros(6, 0.0);

// The log of one static snapshot: BARGE1 with `position` and nothing moving, between the two
// synchronisation points, and the end line.
void expect_static_snapshot(const Log& log, const std::vector<double>& position) {
  ASSERT_TRUE(log.complete()) << log.lines.size() << " lines";
  EXPECT_EQ(log.lines.at(1), "federation vis-orva");
  const int body = log.class_handle("QAV.Body");
  ASSERT_GE(body, 1);
  const int object = log.object(body, "BARGE1");
  ASSERT_GE(object, 1);
  EXPECT_EQ(log.count("sync Object_Registration_Completed"), 1u);
  EXPECT_EQ(log.count("sync Object_Initialization_Completed"), 1u);
  const std::vector<std::pair<std::string, const std::vector<double>*>> expected{
      {"position", &position},  {"velocity", &kZeros},     {"acceleration", &kZeros},
      {"est_position", &position}, {"est_velocity", &kZeros}};
  for (const auto& [name, values] : expected) {
    const std::vector<Log::Update> u = log.updates(object, log.attribute_handle(body, name));
    ASSERT_EQ(u.size(), 1u) << name;
    EXPECT_EQ(u[0].time, 0.0) << name;
    EXPECT_EQ(u[0].values, *values) << name;
  }
}

// baldix on a pipe: each WRITE_VIS leaves its log complete (its end line written) while baldix
// goes on running, from the static position of the moment; the second log, of the same name,
// is the second state.
TEST_F(VisualisationLogTest, EachStaticSnapshotIsCompleteWhenItsCommandReturns) {
  defaults("BATCH\nS1\nI1\ngbatch\n\n");
  PipedProgram baldix(ORVA_BALDIX, run_dir_, top_ / "errors.txt");
  const fs::path log = run_dir_ / "vis-S1-I1.ldat";
  ASSERT_EQ(baldix.command("READ_SYS"), "0");
  ASSERT_EQ(baldix.command("MOD_INI_POS BARGE1 3 -1.5"), "0");
  ASSERT_EQ(baldix.command("WRITE_VIS"), "0") << e2e::read_file(run_dir_ / "prb-S1.lis");
  {
    SCOPED_TRACE("first snapshot");
    expect_static_snapshot(Log(log), {0.0, 0.0, -1.5, 0.0, 0.0, 0.0});
  }
  fs::rename(log, run_dir_ / "first.ldat");
  ASSERT_EQ(baldix.command("MOD_INI_POS BARGE1 1 2.5"), "0");
  ASSERT_EQ(baldix.command("WRITE_VIS"), "0") << e2e::read_file(run_dir_ / "prb-S1.lis");
  {
    SCOPED_TRACE("second snapshot");
    expect_static_snapshot(Log(log), {2.5, 0.0, -1.5, 0.0, 0.0, 0.0});
  }
  baldix.command("STA_EXIT");
  EXPECT_EQ(baldix.finish(), 0);
  // The program's end found no log to close: the first log is as its command left it.
  SCOPED_TRACE("first snapshot after the end");
  expect_static_snapshot(Log(run_dir_ / "first.ldat"), {0.0, 0.0, -1.5, 0.0, 0.0, 0.0});
}

// fentar with the visualisation file, from a start 1.5 m below the floating position in calm
// water: the log holds BARGE1's first values at the start and one position a step, stamped at
// the step's end, the same as the heave the time-series file stores.
TEST_F(VisualisationLogTest, TheDynamicLogFollowsTheStoredMotionStepByStep) {
  std::ofstream(run_dir_ / "cmd.txt")
      << "READ_SYS\nMOD_INI_POS BARGE1 3 -1.5\nMODIFY_ENV NONE NONE NONE\nWRITE_INI\nSTA_EXIT\n";
  defaults("BATCH\nS1\nI1\ncmd.txt\n\n");
  ASSERT_EQ(run(ORVA_BALDIX), 0) << screen_;
  constexpr int kSteps = 10;
  std::ofstream(run_dir_ / "run-S1.par")
      << "time_step = 0.1\nnumber_simulation_steps = " << kSteps << "\nwrite_vis_file = 1\n";
  defaults("BATCH\nS1\nI1\n\nrun-S1.par\n");
  ASSERT_EQ(run(ORVA_FENTAR), 0) << screen_;
  const Log log(run_dir_ / "vis-S1-I1.ldat");
  ASSERT_TRUE(log.complete()) << log.lines.size() << " lines";
  const int body = log.class_handle("QAV.Body");
  const int object = log.object(body, "BARGE1");
  ASSERT_GE(object, 1);
  const std::vector<Log::Update> p = log.updates(object, log.attribute_handle(body, "position"));
  ASSERT_EQ(p.size(), static_cast<std::size_t>(kSteps + 1));
  // The first values: the start, at rest; sent before the second synchronisation point.
  EXPECT_EQ(p[0].time, 0.0);
  EXPECT_EQ(p[0].values, (std::vector<double>{0.0, 0.0, -1.5, 0.0, 0.0, 0.0}));
  const std::vector<Log::Update> v = log.updates(object, log.attribute_handle(body, "velocity"));
  ASSERT_FALSE(v.empty());
  EXPECT_EQ(v[0].values, kZeros);
  // One position a step, stamped with the step's end.
  for (int n = 1; n <= kSteps; ++n) {
    EXPECT_EQ(p.at(n).time, n / 10.0) << n;
    EXPECT_EQ(p.at(n).values.size(), 6u) << n;
  }
  // Stored: the global position, six channels (heave the third), entry k at time k dt: the log
  // and the time-series file tell the same motion at the same times (0 .. 0.9 s).
  const std::vector<float> heave =
      e2e::time_series_channel(run_dir_ / "tsf-S1-I1.ffi", 3, 6, kSteps);
  ASSERT_EQ(heave.size(), static_cast<std::size_t>(kSteps));
  for (int k = 0; k < kSteps; ++k) {
    EXPECT_NEAR(p.at(k).values.at(2), heave.at(k), 1e-6 * 1.5) << "at " << k / 10.0 << " s";
  }
  // The barge rises from its start towards its floating position: every step above the last.
  for (int n = 1; n <= kSteps; ++n) EXPECT_GT(p.at(n).values[2], p.at(n - 1).values[2]) << n;
}

}  // namespace
}  // namespace orva::visualisation_log_test
