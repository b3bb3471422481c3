/*
 * Runs the define-and-allocate routines on a small store and checks pointers, labels and the
 * printed overflow report. SetUp() opens a fresh store of 400 words, so a request for 100000 words
 * must fail at allocation. The reports go to unit 4, which the tests connect to a file of their
 * own, close, and then read back.
 */
#include "records/store_shorthands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "base/format.h"
#include "base/test_support.h"
#include "base/units.h"
#include "store/dms.h"

namespace orva::store_shorthands_test {
namespace {

class StoreShorthandsTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    std::int32_t ierr = 0;
    DMSOPN(iwa_, static_cast<std::int32_t>(iwa_.size()), 20, 0, 6, ierr);
    ASSERT_EQ(ierr, 0);
  }
  std::vector<std::int32_t> iwa_ = std::vector<std::int32_t>(400, 0);
};

TEST_F(StoreShorthandsTest, Defal5StopsAtTheFirstMissingArray) {
  // The pointers start at -1, so a 0 afterwards proves that the routine cleared them.
  std::int32_t p1 = -1, p2 = -1, p3 = -1, p4 = -1, p5 = -1, label = 0, ierr = 0;
  DEFAL5(iwa_, 1, 11, 3, 12, 4, 0, 0, 0, 0, 0, 0, p1, p2, p3, p4, p5, label, ierr);
  EXPECT_EQ(ierr, 0);
  // The third array number is 0, so the loop stops at k = 2 with label 200 + 10 * 2. The second
  // array starts right behind the three one-word elements of the first.
  EXPECT_EQ(label, 220);
  EXPECT_GT(p1, 0);
  EXPECT_EQ(p2, p1 + 3);
  EXPECT_EQ(p3, 0);
}

TEST_F(StoreShorthandsTest, Defal1ReportsTheOverflow) {
  std::int32_t iptr = 0, ierr = 0;
  DEFAL1(iwa_, 11, 10, 1, iptr, 300, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_GT(iptr, 0);
  // Unit 4 must be let go before it can be connected to this test's file.
  units().close(4, true);
  const std::string path = "defal1_print.lis";
  ASSERT_EQ(units().open(4, path, OpenOptions{FileStatus::Unknown}), 0);
  DEFAL1(iwa_, 12, 100000, 1, iptr, 500, ierr);
  EXPECT_LT(ierr, 0);
  // Closing ends the writing, so that the same unit can be opened again for reading.
  units().close(4);
  ASSERT_EQ(units().open(4, path, OpenOptions{FileStatus::Old, FileAccess::Sequential,
                                              FileForm::Formatted, FileAction::Read}),
            0);
  std::string all, line;
  while (units().read_line(4, line) == 0) all += line + "\n";
  units().close(4, true);
  EXPECT_NE(all.find("*** ERROR RETURN FROM ROUTINE - DEFAL1 - ***"), std::string::npos) << all;
  EXPECT_NE(all.find("       REQUESTED STORAGE FOR ARRAY    12 IS    100000 WORDS"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("       CURRENT NON-OCCUPIED SPACE IS"), std::string::npos);
  EXPECT_NE(all.find("       REDUCE PROBLEM OR INCREASE WORK ARRAYS"), std::string::npos);
}

TEST_F(StoreShorthandsTest, Defal5ReportsTheFailingStepAndTheSpace) {
  const std::string path = "print.lis";
  units().close(4);
  ASSERT_EQ(units().open(4, path, OpenOptions{FileStatus::Unknown}), 0);
  std::int32_t p1 = -1, p2 = -1, p3 = -1, p4 = -1, p5 = -1, label = 0, ierr = 0;
  // The second of three arrays is too large: label 210 names that step, and the first array keeps
  // its valid pointer.
  DEFAL5(iwa_, 1, 11, 3, 12, 100000, 13, 2, 0, 0, 0, 0, p1, p2, p3, p4, p5, label, ierr);
  ASSERT_LT(ierr, 0);
  EXPECT_EQ(label, 210);
  EXPECT_GT(p1, 0);
  EXPECT_EQ(p3, 0);  // the later arrays are not allocated
  // Works out the free space from system array 8 in the same way as the report, so the expected
  // text does not depend on how many words the store uses for itself.
  const std::int32_t total = DMSGET(iwa_, 8, 2);
  const std::int32_t free_words = total - DMSGET(iwa_, 8, 1) + 1;
  units().close(4);
  std::ifstream in(path);
  std::stringstream all;
  all << in.rdbuf();
  // Compares the whole file, so an extra or missing blank line fails too. The status is formatted
  // from ierr, because its value is the store's choice.
  EXPECT_EQ(all.str(),
            "\n   *** ERROR RETURN FROM ROUTINE - DEFAL5 - ***\n" +
                Line().a("   *** AT OR NEAR LABEL  210, IERR =").i(ierr, 5).a("   ***").str() +
                "\n\n\n" +
                Line()
                    .x(7)
                    .a("CURRENT NON-OCCUPIED SPACE IS ")
                    .i(free_words, 9)
                    .a(" OUT OF TOTALLY ")
                    .i(total, 9)
                    .str() +
                "\n\n       REDUCE PROBLEM OR INCREASE WORK ARRAYS\n\n");
}

}  // namespace
}  // namespace orva::store_shorthands_test
