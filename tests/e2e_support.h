// End-to-end test helpers shared by the test files that run the programs: a program run in a
// folder of its own, a fresh folder for a test, a whole file read, and one channel of a time-series file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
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
