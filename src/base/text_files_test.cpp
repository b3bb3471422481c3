#include "base/text_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/process.h"
#include "base/test_support.h"
#include "base/units.h"

namespace orva::text_files_test {
namespace {

using TextFilesTest = test_support::FolderConsoleTest;

TEST_F(TextFilesTest, NewContentsReplaceTheFileOnlyWhenComplete) {
  write_file("table.dat", "old 1\nold 2\nold 3\n");
  const int done = write_file_replacing(7, "table.dat", [] { return write_line(7, "new"); });
  EXPECT_EQ(done, 0);
  EXPECT_EQ(read_file("table.dat"), "new\n");
  EXPECT_FALSE(units().connected(7));
  EXPECT_FALSE(std::filesystem::exists("table.dat.tmp"));

  // A failing write leaves the old file whole and no temporary behind.
  const int failed = write_file_replacing(7, "table.dat", [] {
    write_line(7, "half");
    return 5;
  });
  EXPECT_EQ(failed, 5);
  EXPECT_EQ(read_file("table.dat"), "new\n");
  EXPECT_FALSE(units().connected(7));
  EXPECT_FALSE(std::filesystem::exists("table.dat.tmp"));

  // A unit already in use elsewhere is refused before anything is written.
  OpenOptions options;
  ASSERT_EQ(units().open(7, "other.dat", options), 0);
  EXPECT_NE(write_file_replacing(7, "table.dat", [] { return write_line(7, "x"); }), 0);
  EXPECT_EQ(read_file("table.dat"), "new\n");
  EXPECT_TRUE(units().connected(7));
}

TEST_F(TextFilesTest, AFileToReadMustBeThere) {
  write_file("here.dat", "1\n");
  open_to_read_or_stop(7, "here.dat", "test table");
  EXPECT_EQ(units().inquire(7).action, FileAction::Read);
  units().close(7);
  try {
    open_to_read_or_stop(7, "gone.dat", "test table");
    ADD_FAILURE() << "no stop";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(std::string(stop.what()).rfind("Error opening the test table gone.dat: ", 0), 0u)
        << stop.what();
  }
  EXPECT_FALSE(std::filesystem::exists("gone.dat"));
}

}  // namespace
}  // namespace orva::text_files_test
