#include "base/work_array.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

namespace orva::work_array_test {
namespace {

TEST(WorkArrayTest, ViewsShareTheWordsAndDoublesLieOnEightBytes) {
  WorkArray wa(9);
  EXPECT_EQ(wa.nwords(), 9);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wa.words()) % 8, 0u);
  IntView iv = wa.iv();
  for (std::int32_t i = 1; i <= 9; ++i) EXPECT_EQ(iv(i), 0) << i;  // starts cleared

  // Double element 2 is words 3 and 4, little-endian.
  DoubleView dv = wa.dv();
  EXPECT_EQ(dv.size(), 4);
  dv(double_index_of_word(3)) = 1.0;
  EXPECT_EQ(iv(3), 0);
  EXPECT_EQ(iv(4), 0x3FF00000);
  EXPECT_EQ(word_index_of_double(2), 3);
  EXPECT_EQ(double_index_of_word(word_index_of_double(4)), 4);

  RealView rv = wa.rv();
  rv(9) = -2.5f;
  std::int32_t bits = 0;
  const float v = -2.5f;
  std::memcpy(&bits, &v, 4);
  EXPECT_EQ(iv(9), bits);
  EXPECT_EQ(iv.span(8, 2).size(), 2u);
  EXPECT_EQ(iv.ptr(10), iv.data() + 9);  // one past the end is a valid pointer
}

TEST(WorkArrayTest, TryCreateRefusesSizesOutOfRange) {
  EXPECT_EQ(WorkArray::try_create(-1), nullptr);
  EXPECT_EQ(WorkArray::try_create(std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1),
            nullptr);
  auto empty = WorkArray::try_create(0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->nwords(), 0);
}

#ifdef ORVA_CHECKED_VIEWS
TEST(WorkArrayDeathTest, CheckedViewsStopOutsideTheArray) {
  WorkArray wa(4);
  IntView iv = wa.iv();
  EXPECT_DEATH(iv(0), "OUTSIDE 1..4");
  EXPECT_DEATH(iv(5), "OUTSIDE 1..4");
  EXPECT_DEATH(wa.dv()(3), "OUTSIDE 1..2");
  EXPECT_DEATH(iv.span(3, 3), "OUTSIDE 1..4");
}
#endif

}  // namespace
}  // namespace orva::work_array_test
