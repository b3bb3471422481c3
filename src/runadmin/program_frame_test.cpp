#include "runadmin/program_frame.h"

#include <gtest/gtest.h>

namespace orva {
namespace {

TEST(ProgramFrameTest, LinkDateFromTheCompilerTexts) {
  using Record = std::array<std::int32_t, 5>;
  EXPECT_EQ(build_date_record("Mar  7 2024", "14:05:59"), (Record{2024, 3, 7, 14, 5}));
  EXPECT_EQ(build_date_record("Dec 31 1999", "23:59:00"), (Record{1999, 12, 31, 23, 59}));
  EXPECT_EQ(build_date_record("??? ?? ????", "??:??:??"), (Record{0, 0, 0, 0, 0}));
  EXPECT_EQ(build_date_record("", ""), (Record{0, 0, 0, 0, 0}));
}

TEST(ProgramFrameTest, ExitStatusIsZeroUnlessTheRunFailed) {
  EXPECT_EQ(exit_status(0), 0);
  EXPECT_EQ(exit_status(5), 0);
  EXPECT_NE(exit_status(-1), 0);
  EXPECT_NE(exit_status(-902), 0);
}

}  // namespace
}  // namespace orva
