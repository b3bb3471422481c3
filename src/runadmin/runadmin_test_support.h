// Test fixture of the run administration: a fresh working folder per test, console streams in
// place of the terminal, a fixed clock, and every module state of the frame reset.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/process.h"
#include "base/units.h"
#include "dialogue/switch_table.h"
#include "runadmin/defaults_file.h"
#include "runadmin/file_admin.h"
#include "runadmin/print_pages.h"
#include "runadmin/program_end.h"
#include "runadmin/program_start.h"
#include "runadmin/unit_texts.h"

namespace orva::testing {

inline void reset_frame_state() {
  reset_run_flags();
  reset_file_admin();
  reset_page_state();
  reset_program_start();
  reset_program_end();
  reset_unit_names();
}

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("ORVA_TEST_TMP");
    const std::filesystem::path root =
        base != nullptr ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = root / ("runadmin-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                   std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    old_dir_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    units().reset();
    reset_dialogue();
    reset_frame_state();
    units().set_console(&in_, &out_);
    set_clock_for_testing([] { return LocalDateTime{2024, 3, 7, 9, 5, 30, 0}; }, nullptr);
  }

  void TearDown() override {
    reset_clock();
    reset_dialogue();
    units().reset();
    reset_frame_state();
    std::filesystem::current_path(old_dir_);
    std::filesystem::remove_all(dir_);
  }

  // The lines the terminal will type.
  void type(const std::string& text) {
    in_.str(text);
    in_.clear();
  }
  std::string screen() const { return out_.str(); }
  std::vector<std::string> screen_lines() const { return lines_of(out_.str()); }
  void clear_screen() { out_.str(""); }

  static void write_file(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
  }
  static std::string read_file(const std::string& name) {
    std::ifstream f(name, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // A unit's file as lines, after flushing it.
  static std::vector<std::string> unit_lines(std::int32_t unit) {
    units().flush(unit);
    return lines_of(read_file(units().inquire(unit).name));
  }
  static std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream s(text);
    for (std::string line; std::getline(s, line);) lines.push_back(line);
    return lines;
  }
  static bool contains(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& l : lines) {
      if (l.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::istringstream in_;
  std::ostringstream out_;
  std::filesystem::path dir_;
  std::filesystem::path old_dir_;
};

}  // namespace orva::testing
