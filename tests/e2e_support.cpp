/*
 * Starts programs as child processes and reads back what they leave. run_program takes its input
 * from a file and blocks until the program ends, while Child feeds a pipe, so a test can act
 * during the run. Both change folder after the fork, which leaves the test's own working folder
 * alone, and both reduce the wait status to an exit code or -1. The text helpers cut output into
 * lines, numbers and counts; time_series_channel reads through units() and the keyed-record
 * routines instead of a stream.
 */
#include "e2e_support.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "base/units.h"
#include "base/views.h"
#include "records/keyed_records.h"

namespace orva::e2e {

namespace fs = std::filesystem;

// Must be called inside a running test, since the name comes from current_test_info(). The process
// number keeps test programs running side by side out of each other's folders.
fs::path fresh_run_folder(const std::string& prefix) {
  const char* base = std::getenv("ORVA_TEST_TMP");
  const fs::path root = base != nullptr ? fs::path(base) : fs::temp_directory_path();
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const fs::path top = root / (prefix + "-" + info->name() + "-" + std::to_string(::getpid()));
  fs::remove_all(top);
  fs::create_directories(top / "run");
  return top;
}

std::string read_file(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// When the pipe cannot be made, pid_ and in_ stay -1: send() then writes nothing and the
// destructor kills nothing.
Child::Child(const char* path, const fs::path& dir, const fs::path& screen, off_t file_limit,
             const Environment& env) {
  int fds[2];
  if (pipe(fds) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    // Without this the program would hold a write end of its own input and never see end of file
    // after close_input().
    close(fds[1]);
    // Opened before the chdir, so a relative path counts from the test's folder, not from `dir`.
    const int fout = open(screen.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fout < 0 || chdir(dir.c_str()) != 0) _exit(126);
    if (file_limit > 0) {
      // A write past the limit then fails with EFBIG, as a write on a full disk fails.
      signal(SIGXFSZ, SIG_IGN);
      // The limit and the ignored signal both survive execl. The screen file counts under the
      // limit as well.
      const rlimit limit{static_cast<rlim_t>(file_limit), static_cast<rlim_t>(file_limit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    dup2(fds[0], 0);
    dup2(fout, 1);
    dup2(fout, 2);
    execl(path, path, static_cast<char*>(nullptr));
    // Reached only when execl fails. _exit skips the exit handlers and stream buffers copied from
    // the test process; 127 tells this from a failed setup, 126.
    _exit(127);
  }
  close(fds[0]);
  in_ = fds[1];
}

// A child already waited for is left alone, as its process number may be in use again. Otherwise
// the wait after the kill keeps a zombie from staying behind.
Child::~Child() {
  close_input();
  if (pid_ > 0 && !waited_) {
    kill(pid_, SIGKILL);
    wait();
  }
}

// A pipe may take only part of the text at a time, so the loop goes on from what was accepted.
void Child::send(const std::string& text) {
  std::size_t done = 0;
  while (in_ >= 0 && done < text.size()) {
    const ssize_t n = write(in_, text.data() + done, text.size() - done);
    if (n <= 0) {
      // The program no longer reads: what is left would go nowhere.
      close_input();
      break;
    }
    done += static_cast<std::size_t>(n);
  }
}

// The -1 makes a repeated call harmless, as when the destructor follows type(), and stops later
// sends.
void Child::close_input() {
  if (in_ >= 0) close(in_);
  in_ = -1;
}

int Child::wait() {
  int status = 0;
  waitpid(pid_, &status, 0);
  waited_ = true;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int run_program(const char* path, const std::vector<std::string>& args, const fs::path& run_dir,
                const fs::path& input_file, const std::string& input, const fs::path& screen_file) {
  // The temporary stream is closed at the end of this statement, so the input is complete on disk
  // before the fork.
  if (!input_file.empty()) std::ofstream(input_file, std::ios::binary) << input;
  const std::string in = input_file.empty() ? std::string("/dev/null") : input_file.string();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(run_dir.c_str()) != 0) _exit(126);
    const int fin = open(in.c_str(), O_RDONLY);
    // Opened after the chdir, so a relative path counts from run_dir here, unlike in Child.
    const int fout = open(screen_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fin < 0 || fout < 0) _exit(126);
    dup2(fin, 0);
    dup2(fout, 1);
    dup2(fout, 2);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(path, argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<float> time_series_channel(const fs::path& path, std::int32_t channel,
                                       std::int32_t nnchan, std::size_t steps) {
    constexpr std::int32_t kReadUnit = 97;
  OpenOptions o;
  o.status = FileStatus::Old;
  o.access = FileAccess::Direct;
  o.form = FileForm::Unformatted;
  o.action = FileAction::Read;
  o.record_length = 512;
  std::vector<float> series;
  if (units().open(kReadUnit, path.string(), o) != 0) return series;
  std::array<std::int32_t, keyed::kKeyWords> key{};
  std::int32_t ierr = 0;
  // The key is read alone first: its entry count sizes the table that the second GETKAR call
  // fills.
  GETKAR(kReadUnit, key, {}, {}, 1, ierr);
  if (ierr > 0) ierr = 0;  // written on the program's own unit, read here on another
  const std::int32_t entries = keyed::key_word(key, keyed::kMaxEntries);
  // The entries must make whole blocks of nnchan. A failed check sets ierr, which skips both the
  // table and the blocks but still reaches the close.
  if (entries < 1 || nnchan < 1 || entries % nnchan != 0 || channel < 1 || channel > nnchan) {
    ierr = -1;
  }
  std::vector<std::int32_t> mfp(2 * static_cast<std::size_t>(std::max(entries, 0)));
  if (ierr == 0) GETKAR(kReadUnit, key, {}, mfp, 3, ierr);
  // The entry table holds (record, length) pairs.
  for (std::int32_t e = channel; ierr == 0 && e <= entries; e += nnchan) {
    // Entry e has words 2e - 1 and 2e. For channel 2 of 3 with 12 entries, the loop takes entries
    // 2, 5, 8 and 11, whose lengths are words 4, 10, 16 and 22.
    const std::int32_t length = View1<const std::int32_t>(mfp)(2 * e);
    std::vector<float> block(static_cast<std::size_t>(std::max(length, 0)));
    GETRAR(kReadUnit, mfp, block, e, 1, 0, ierr);
    series.insert(series.end(), block.begin(), block.end());
  }
  units().close(kReadUnit);
  // A series shorter than `steps` comes back empty, never partly filled.
  if (ierr != 0 || series.size() < steps) return {};
  series.resize(steps);
  return series;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

std::vector<double> numbers(const std::string& line) {
  std::istringstream in(line);
  std::vector<double> v;
  for (std::string w; in >> w;) {
    char* end = nullptr;
    const double x = std::strtod(w.c_str(), &end);
    // The whole word must convert: "1.5 2 3m 4" gives 1.5 and 2, as "3m" ends the reading.
    if (end == w.c_str() || *end != '\0') break;
    v.push_back(x);
  }
  return v;
}

std::vector<std::vector<double>> rows_after(const std::vector<std::string>& lines,
                                            const std::string& key, std::size_t n) {
  std::vector<std::vector<double>> rows;
  std::size_t i = 0;
  while (i < lines.size() && lines[i].rfind(key, 0) != 0) ++i;
  // Steps past the key line itself; without a match i is already at the end and no row is read.
  for (++i; i < lines.size() && rows.size() < n; ++i) {
    // Quoted comment lines do not count towards n, but an empty line does, as a row without
    // numbers.
    if (!lines[i].empty() && lines[i][0] == '\'') continue;
    rows.push_back(numbers(lines[i]));
  }
  return rows;
}

void write_text(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::size_t count_of(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  // Moves on by one character, so overlapping finds count: "aa" occurs twice in "aaa".
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

std::vector<std::string> stray_unit_files(const fs::path& dir) {
  std::vector<std::string> found;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (e.path().filename().string().rfind("fort.", 0) == 0) {
      found.push_back(fs::relative(e.path(), dir).string());
    }
  }
  // Directory iteration has no fixed order; sorting makes the result comparable.
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace orva::e2e
