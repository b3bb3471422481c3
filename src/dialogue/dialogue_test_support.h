// Test fixture of the dialogue: console streams in place of the terminal and a fresh working
// directory for macro and message files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/units.h"
#include "dialogue/switch_table.h"

namespace orva::testing {

class DialogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("ORVA_TEST_TMP");
    const std::filesystem::path root =
        base != nullptr ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = root / ("dialogue-" + std::string(info->test_suite_name()) + "-" + info->name() +
                   "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    old_dir_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    units().reset();
    reset_dialogue();
    units().set_console(&in_, &out_);
  }

  void TearDown() override {
    reset_dialogue();
    units().reset();
    std::filesystem::current_path(old_dir_);
    std::filesystem::remove_all(dir_);
  }

  // The lines the "terminal" will type, one per line.
  void type(const std::string& text) {
    in_.str(text);
    in_.clear();
  }
  std::string output() const { return out_.str(); }
  void clear_output() { out_.str(""); }
  bool shown(const std::string& text) const {
    return out_.str().find(text) != std::string::npos;
  }

  static void write_file(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
  }
  static std::string read_file(const std::string& name) {
    std::ifstream f(name, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  static std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream s(text);
    for (std::string line; std::getline(s, line);) lines.push_back(line);
    return lines;
  }

  DialogueState& state() { return dialogue(); }
  std::int32_t& sw(int k) { return dialogue().sw(k); }

  std::istringstream in_;
  std::ostringstream out_;
  std::filesystem::path dir_;
  std::filesystem::path old_dir_;
};

}  // namespace orva::testing
