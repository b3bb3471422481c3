// Test-only helpers shared by the folders' unit tests (header only; not part of any program).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/units.h"

namespace orva::test_support {

// A new, empty folder for one test under $ORVA_TEST_TMP (set by CTest to the build folder),
// or under the system's temporary folder.
inline std::filesystem::path make_test_dir(std::string_view prefix) {
  const char* base = std::getenv("ORVA_TEST_TMP");
  const std::filesystem::path root =
      base != nullptr ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
  std::filesystem::create_directories(root);
  std::string templ = (root / (std::string(prefix) + "-XXXXXX")).string();
  if (mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed: " + templ);
  return templ;
}

// A test that runs in a new folder of its own (the current directory during the test), with the
// console units 5 and 6 on string streams and the unit table reset before and after.
class FolderConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = make_test_dir("test");
    old_dir_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    units().reset();
    units().set_console(&in_, &out_);
  }

  void TearDown() override {
    units().reset();
    std::filesystem::current_path(old_dir_);
    std::filesystem::remove_all(dir_);
  }

  // The lines the terminal will type.
  void type(const std::string& text) {
    in_.str(text);
    in_.clear();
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

  std::istringstream in_;
  std::ostringstream out_;
  std::filesystem::path dir_;
  std::filesystem::path old_dir_;
};

}  // namespace orva::test_support
