#include "runadmin/channel_group_rows.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace orva::channel_group_rows_test {
namespace {

using I64 = std::int64_t;
using G = ChannelGroup;

// Words counted by hand in the tables' order: row after row, the groups in number order within
// a row, a pair's two words side by side.
TEST(ChannelGroupRowsTest, GroupWordsLieWhereTheTablesHoldThem) {
  struct Case {
    std::int32_t row, ngrp;
    G group;
    I64 activation, method, option, count, first;
  };
  for (const Case& c : {
           Case{1, 35, G::kWindVelocity, 1, 1, 2, 1, 2},
           Case{1, 35, G::kThrusterWaveKinematics, 35, 69, 70, 69, 70},
           Case{2, 35, G::kWindVelocity, 36, 71, 72, 71, 72},
           Case{2, 35, G::kWaveDriftForce, 52, 103, 104, 103, 104},
           Case{3, 35, G::kWaveElevation, 72, 143, 144, 143, 144},
           // A run that recorded fewer groups per row: the rows are that much shorter.
           Case{2, 3, G::kWaveParticleMotion, 6, 11, 12, 11, 12},
       }) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << " of " << c.ngrp << " groups, group "
                                    << group_number(c.group));
    EXPECT_EQ(activation_word(c.row, c.ngrp, c.group), c.activation);
    EXPECT_EQ(method_word(c.row, c.ngrp, c.group, 1), c.method);
    EXPECT_EQ(method_word(c.row, c.ngrp, c.group, 2), c.option);
    EXPECT_EQ(channel_word(c.row, c.ngrp, c.group, 1), c.count);
    EXPECT_EQ(channel_word(c.row, c.ngrp, c.group, 2), c.first);
  }
}

// A group by its number in the row, the same hand count; a number beyond the groups listed (a
// file that recorded more) still counts along its row.
TEST(ChannelGroupRowsTest, GroupNumbersLieWhereTheTablesHoldThem) {
  struct Case {
    std::int32_t row, ngrp, group;
    I64 activation, method, option, count, first;
  };
  for (const Case& c : {
           Case{1, 35, 1, 1, 1, 2, 1, 2},
           Case{2, 35, 18, 53, 105, 106, 105, 106},
           Case{3, 3, 2, 8, 15, 16, 15, 16},
           Case{2, 40, 38, 78, 155, 156, 155, 156},
       }) {
    SCOPED_TRACE(testing::Message()
                 << "row " << c.row << " of " << c.ngrp << " groups, group " << c.group);
    const RowGroup g(c.group);
    EXPECT_EQ(activation_word(c.row, c.ngrp, g), c.activation);
    EXPECT_EQ(method_word(c.row, c.ngrp, g, 1), c.method);
    EXPECT_EQ(method_word(c.row, c.ngrp, g, 2), c.option);
    EXPECT_EQ(channel_word(c.row, c.ngrp, g, 1), c.count);
    EXPECT_EQ(channel_word(c.row, c.ngrp, g, 2), c.first);
  }
}

// Over three rows of every group, the pairs tile the table word after word: no word is shared
// and none is skipped.
TEST(ChannelGroupRowsTest, RowsFollowEachOtherWithoutGapOrOverlap) {
  I64 next = 1;
  for (std::int32_t row = 1; row <= 3; ++row) {
    for (const ChannelGroupRow& r : kChannelGroupTable) {
      EXPECT_EQ(activation_word(row, kChannelGroupCount, r.group), (next + 1) / 2);
      EXPECT_EQ(method_word(row, kChannelGroupCount, r.group, 1), next);
      EXPECT_EQ(channel_word(row, kChannelGroupCount, r.group, 2), next + 1);
      next += 2;
    }
  }
  EXPECT_EQ(next - 1, 2 * 3 * kChannelGroupCount);
}

}  // namespace
}  // namespace orva::channel_group_rows_test
