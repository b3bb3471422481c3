// A test with a folder of its own ("static" and "dynamic" below it) in which the dynamic run of the
// moored barge (examples/dynamic-run) is made: baldix writes the initial-condition file of
// examples/moored-barge, fentar the time-series file. The post-processing programs' end-to-end
// tests run on it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "e2e_support.h"

namespace orva::e2e {

class DynamicExampleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("ORVA_TEST_TMP");
    const std::filesystem::path root =
        base != nullptr ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
    const std::string suite =
        ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
    top_ = root / (suite + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(top_);
    std::filesystem::create_directories(static_dir());
    std::filesystem::create_directories(dynamic_dir());
  }
  void TearDown() override { std::filesystem::remove_all(top_); }

  std::filesystem::path static_dir() const { return top_ / "static"; }
  std::filesystem::path dynamic_dir() const { return top_ / "dynamic"; }

  // Runs the program at `path` in `dir` with `input` on its standard input (none when empty);
  // its screen output is left in screen_.
  int run(const char* path, const std::filesystem::path& dir, const std::string& input) {
    const std::filesystem::path out = top_ / "screen.txt";
    const int status = run_program(
        path, {}, dir, input.empty() ? std::filesystem::path() : top_ / "in.txt", input, out);
    screen_ = read_file(out);
    return status;
  }

  // baldix on examples/moored-barge, then fentar on examples/dynamic-run with its initial
  // condition, each ending with status 0.
  ::testing::AssertionResult make_dynamic_run(const char* baldix, const char* fentar) {
    namespace fs = std::filesystem;
    const fs::path examples(ORVA_EXAMPLES_DIR);
    const fs::path st = static_dir(), dyn = dynamic_dir();
    for (const char* name : {"ORVA_DEF.DAT", "static.cmd", "sys-BARGE.dat"}) {
      fs::copy_file(examples / "moored-barge" / name, st / name);
    }
    if (run(baldix, st, "") != 0) return ::testing::AssertionFailure() << "baldix\n" << screen_;
    for (const char* name : {"ORVA_DEF.DAT", "run-BARGE.par"}) {
      fs::copy_file(examples / "dynamic-run" / name, dyn / name);
    }
    fs::copy_file(st / "ini-BARGE-CALM.qel", dyn / "ini-BARGE-CALM.qel");
    if (fs::exists(st / "KvorlinForOrva.dat")) {
      fs::copy_file(st / "KvorlinForOrva.dat", dyn / "KvorlinForOrva.dat");
    }
    if (run(fentar, dyn, "") != 0) return ::testing::AssertionFailure() << "fentar\n" << screen_;
    return ::testing::AssertionSuccess();
  }

  std::filesystem::path top_;
  std::string screen_;
};

}  // namespace orva::e2e
