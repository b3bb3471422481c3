#include "runadmin/body_records.h"

#include "runadmin/sysdb_body.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <numeric>

namespace orva::body_records_test {
namespace {

using I32 = std::int32_t;

// Offsets counted by hand from the record's storage: blocks M11, M21, M12, M22 of 9 words each,
// every block column by column.
TEST(BodyMassRecord, ElementOffsetsFollowTheFourColumnOrderedBlocks) {
  struct Case {
    I32 i, j, offset;
  };
  const std::array<Case, 13> cases = {{
      {1, 1, 0},   // M11, first word
      {2, 1, 1},   // M11, next row of the same column
      {1, 2, 3},   // M11, next column
      {3, 3, 8},   // M11, last word
      {4, 1, 9},   // M21, first word
      {5, 3, 16},  // M21, (2, 3) of the block
      {6, 3, 17},  // M21, last word
      {1, 4, 18},  // M12, first word
      {3, 5, 23},  // M12, (3, 2) of the block
      {3, 6, 26},  // M12, last word
      {4, 4, 27},  // M22, first word
      {4, 6, 33},  // M22, (1, 3) of the block
      {6, 6, 35},  // M22, last word
  }};
  for (const Case& c : cases) {
    EXPECT_EQ(mass_record::element(c.i, c.j), c.offset) << c.i << ", " << c.j;
  }
}

// Offsets counted by hand for a matrix kept whole, column by column, and the words of the
// stiffness record where its matrix lies (after the six reference words).
TEST(ColumnMatrix, ElementOffsetsRunDownEachColumnInTurn) {
  struct Case {
    I32 i, j, offset;
  };
  const std::array<Case, 7> cases = {{
      {1, 1, 0},   // first word
      {2, 1, 1},   // next row of the same column
      {6, 1, 5},   // end of the first column
      {1, 2, 6},   // next column
      {4, 3, 15},  // (4, 3)
      {3, 5, 26},  // (3, 5)
      {6, 6, 35},  // last word
  }};
  for (const Case& c : cases) {
    EXPECT_EQ(column_matrix::element(c.i, c.j), c.offset) << c.i << ", " << c.j;
  }
  // Element (1, 1) of the stiffness is word 7 of the record, (6, 6) its last word, 42.
  EXPECT_EQ(stiffness_record::kMatrix + column_matrix::element(1, 1), 7);
  EXPECT_EQ(stiffness_record::kMatrix + column_matrix::element(6, 6), 42);
}

// A body's state in a per-body array: body 2's words are elements 13 to 24.
TEST(BodyStateRecord, ABodysWordsLieInItsOwnTwelveElements) {
  std::array<double, 3 * 12> all{};
  std::iota(all.begin(), all.end(), 1.0);  // element k holds k
  const View1<const double> v(all);
  const body_state::Record<const double> s = body_state::of(v, 2);
  EXPECT_EQ(s(body_state::kX), 13.0);
  EXPECT_EQ(s(body_state::kYaw), 18.0);
  EXPECT_EQ(s(body_state::kXDot), 19.0);
  EXPECT_EQ(s(body_state::kYawRate), 24.0);
  EXPECT_EQ(s.size(), 12);

  EXPECT_EQ(body_state::first_word(1), 1);
  EXPECT_EQ(body_state::first_word(3), 25);
  // Past the last body a word reads the fallback.
  EXPECT_EQ(layout::word_or(v, body_state::first_word(3), body_state::kZ, -1.0), 27.0);
  EXPECT_EQ(layout::word_or(v, body_state::first_word(4), body_state::kX, -1.0), -1.0);
}

// A list word built from counts past 32 bits (a damaged control record) must stay outside the
// record, not wrap: 2^32 + 200 + 1 would wrap onto word 201, which holds 7 here.
TEST(BodyListWords, ACountPast32BitsReadsTheFallbackNotAWrappedWord) {
  std::array<I32, 400> words{};
  words[200] = 7;  // word 201
  const auto rec = layout::record_view(sysdb::kbdy::kLayout, View1<const I32>(words));
  const std::int64_t wrapped = (std::int64_t{1} << 32) + 200;
  EXPECT_EQ(rec.get_or(sysdb::kbdy::element_int_word(200, 1), -1), 7);
  EXPECT_EQ(rec.get_or(sysdb::kbdy::element_int_word(wrapped, 1), -1), -1);
  EXPECT_EQ(rec.get_or(sysdb::kbdy::element_int_word(-wrapped, 1), -1), -1);
}

}  // namespace
}  // namespace orva::body_records_test
