#include "records/store_shorthands.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "base/units.h"
#include "store/dms.h"

namespace orva {
namespace {

class StoreShorthandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    units().set_console(&in_, &out_);
    std::int32_t ierr = 0;
    DMSOPN(iwa_, static_cast<std::int32_t>(iwa_.size()), 20, 0, 6, ierr);
    ASSERT_EQ(ierr, 0);
  }
  void TearDown() override { units().reset(); }
  std::istringstream in_;
  std::ostringstream out_;
  std::vector<std::int32_t> iwa_ = std::vector<std::int32_t>(400, 0);
};

TEST_F(StoreShorthandsTest, Defal5StopsAtTheFirstMissingArray) {
  std::int32_t p1 = -1, p2 = -1, p3 = -1, p4 = -1, p5 = -1, label = 0, ierr = 0;
  DEFAL5(iwa_, 1, 11, 3, 12, 4, 0, 0, 0, 0, 0, 0, p1, p2, p3, p4, p5, label, ierr);
  EXPECT_EQ(ierr, 0);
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
  units().close(4, true);
  const std::string path = "defal1_print.lis";
  ASSERT_EQ(units().open(4, path, OpenOptions{FileStatus::Unknown}), 0);
  DEFAL1(iwa_, 12, 100000, 1, iptr, 500, ierr);
  EXPECT_LT(ierr, 0);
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

}  // namespace
}  // namespace orva
