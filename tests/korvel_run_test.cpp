// The input program run in batch: a body entered, listed and deleted; a failed item ending the
// run with the error status.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e_support.h"

namespace orva::korvel_run_test {
namespace {

namespace fs = std::filesystem;

class KorvelRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("ORVA_TEST_TMP");
    const fs::path root = base != nullptr ? fs::path(base) : fs::temp_directory_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    top_ = root / ("korvel-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(top_);
    run_dir_ = top_ / "run";
    fs::create_directories(run_dir_);
    std::ofstream(run_dir_ / "ORVA_DEF.DAT", std::ios::binary) << "BATCH\nS1\nI1\n";
  }
  void TearDown() override { fs::remove_all(top_); }
  int run(const std::string& input) {
    const int status = e2e::run_program(ORVA_KORVEL, {}, run_dir_, top_ / "input.txt", input,
                                        top_ / "screen.txt");
    screen_ = e2e::read_file(top_ / "screen.txt");
    print_ = e2e::read_file(run_dir_ / "prk-S1.lis");
    return status;
  }
  bool printed(const std::string& text) const { return print_.find(text) != std::string::npos; }

  fs::path top_, run_dir_;
  std::string screen_, print_;
};

TEST_F(KorvelRun, BodyEnteredListedAndDeletedTwice) {
  // File names and plotting parameters by default; the body menu twice with the default body,
  // its status list, leaving it with the deletion; then the end.
  const std::string body = "1\n\n\n\n5\n0\nY\n";
  ASSERT_EQ(run("Y\nY\n" + body + body + "99\n"), 0) << screen_;
  EXPECT_TRUE(printed("     Body identifier has been defined as : BODY")) << print_;
  EXPECT_TRUE(printed("     * E x i t    b o d y   m a n i p u l a t i o n *"));
  EXPECT_TRUE(printed("     CPU  TIME  LOG  SECONDS     K O R V E L"));
  EXPECT_TRUE(printed("MODULE SUCCESSFULLY TERMINATED"));
  EXPECT_NE(screen_.find("     Status BODY data"), std::string::npos);
}

TEST_F(KorvelRun, FailedItemInBatchEndsWithTheErrorStatus) {
  ASSERT_NE(run("Y\nY\n3\n99\n"), 0) << screen_;
  EXPECT_TRUE(printed("INPENV")) << print_;
  EXPECT_TRUE(printed("KORVEL"));
  EXPECT_TRUE(printed("     CPU  TIME  LOG  SECONDS     K O R V E L"));
  EXPECT_TRUE(printed("MODULE TERMINATED WITH ERROR"));
}

}  // namespace
}  // namespace orva::korvel_run_test
