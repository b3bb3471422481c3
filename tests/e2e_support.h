// End-to-end test helpers shared by the test files that run the programs: a program run in a
// folder of its own, a fresh folder for a test, a whole file read, and one channel of a time-series file.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace orva::e2e {

// A fresh folder "<prefix>-<test name>-<process>" under $ORVA_TEST_TMP (set by CTest to the build
// folder) or the system's temporary folder, emptied, with an empty folder "run" in it.
std::filesystem::path fresh_run_folder(const std::string& prefix);

// The whole file at `path` (empty when it cannot be read).
std::string read_file(const std::filesystem::path& path);

// Runs the program `path` with `args` in `run_dir`, `input` on its standard input (a file
// `input_file` written first; nothing when `input_file` is empty: /dev/null), both output channels
// into `screen_file`. Returns the exit status (-1 when killed).
int run_program(const char* path, const std::vector<std::string>& args,
                const std::filesystem::path& run_dir, const std::filesystem::path& input_file,
                const std::string& input, const std::filesystem::path& screen_file);

// Environment variables a program is started with.
using Environment = std::vector<std::pair<std::string, std::string>>;

// A program started in `dir` with its standard input on a pipe that the test writes while it
// runs (and closes), its screen into `screen`; an optional limit on the size of the files it
// writes (a write past it fails as on a full disk), and variables set in its environment. A
// program still running when the Child goes is killed.
class Child {
 public:
  Child(const char* path, const std::filesystem::path& dir, const std::filesystem::path& screen,
        off_t file_limit = 0, const Environment& env = {});
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }
  // Types `text`, keeping the input open.
  void send(const std::string& text);
  void close_input();
  // Types `text` and closes the input.
  void type(const std::string& text) {
    send(text);
    close_input();
  }
  // The exit status, -1 when killed by a signal.
  int wait();

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  bool waited_ = false;
};

// The series of channel `channel` (from 1) of the time-series file `path`, whose blocks hold
// `nnchan` channels each: block after block (block b of channel c is entry c + (b - 1) nnchan),
// cut to `steps` values. Empty when the file cannot be read as such.
std::vector<float> time_series_channel(const std::filesystem::path& path, std::int32_t channel,
                                       std::int32_t nnchan, std::size_t steps);

// The lines of `text`, without their line ends.
std::vector<std::string> lines_of(const std::string& text);

// The numbers at the start of `line`, up to its first word that is not a number.
std::vector<double> numbers(const std::string& line);

// The data lines (no comment lines) after the first line that begins with `key`, up to `n`, as
// numbers.
std::vector<std::vector<double>> rows_after(const std::vector<std::string>& lines,
                                            const std::string& key, std::size_t n);

// Writes `text` to the file at `path`, replacing what it held.
void write_text(const std::filesystem::path& path, const std::string& text);

// How often `what` occurs in `text`.
std::size_t count_of(const std::string& text, const std::string& what);

// The files under `dir` (at any depth) whose names begin with "fort.": what a write to a unit
// that holds no file leaves behind. Their paths below `dir`, sorted.
std::vector<std::string> stray_unit_files(const std::filesystem::path& dir);

}  // namespace orva::e2e
