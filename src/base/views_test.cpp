#include "base/views.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace orva::views_test {
namespace {

// The fault routine's line for an access written on `line` of this file.
std::string fault_at(int line, const std::string& what) {
  return " \\*\\*\\* " + what + " AT src/base/views_test\\.cpp:" + std::to_string(line) + "\n";
}

TEST(ViewsTest, VectorViewIsOneBasedOverAnyContiguousArray) {
  std::vector<std::int32_t> v = {10, 20, 30, 40};
  const View1 iv(v);
  EXPECT_EQ(iv.size(), 4);
  EXPECT_EQ(iv(1), 10);
  iv(4) = 41;
  EXPECT_EQ(v[3], 41);
  EXPECT_EQ(iv.ptr(5), v.data() + 4);  // one past the end is a valid pointer
  EXPECT_EQ(iv.from(3)(1), 30);
  EXPECT_EQ(iv.from(5).size(), 0);
  EXPECT_EQ(iv.part(2, 2)(2), 30);
  EXPECT_EQ(iv.span(2, 3).size(), 3u);

  // Texts: characters of a string and the strings of a text array.
  std::string s = "ABCD";
  const View1 chars(s);
  chars(2) = 'x';
  EXPECT_EQ(s, "AxCD");
  std::array<std::string, 2> texts = {"ONE", "TWO"};
  EXPECT_EQ(View1(texts)(2), "TWO");

  // A read-only view of a writable one, and 64-bit indexes.
  const View1<const std::int32_t, std::int64_t> ro = iv;
  EXPECT_EQ(ro(std::int64_t{2}), 20);
}

TEST(ViewsTest, ClipAndGetOrKeepWhatLiesInside) {
  std::array<float, 5> a = {1, 2, 3, 4, 5};
  const View1 v(a);
  EXPECT_EQ(v.clip(4, 10).size(), 2u);
  EXPECT_EQ(v.clip(4, 10)[0], 4.0f);
  EXPECT_TRUE(v.clip(0, 3).empty());
  EXPECT_TRUE(v.clip(6, 1).empty());
  EXPECT_TRUE(v.clip(2, -1).empty());
  EXPECT_EQ(v.get_or(5, -1.0f), 5.0f);
  EXPECT_EQ(v.get_or(0, -1.0f), -1.0f);
  EXPECT_EQ(v.get_or(6, -1.0f), -1.0f);
}

TEST(ViewsTest, MatrixIsColumnMajorWithItsLeadingDimension) {
  std::vector<double> d(12);
  for (std::size_t k = 0; k < d.size(); ++k) d[k] = static_cast<double>(k);
  const Matrix1<double> m(d, 3, 4, 3);  // 3 x 4
  EXPECT_EQ(m(1, 1), 0.0);
  EXPECT_EQ(m(2, 1), 1.0);
  EXPECT_EQ(m(1, 2), 3.0);
  EXPECT_EQ(m(3, 4), 11.0);
  EXPECT_EQ(m.column(3)(2), 7.0);
  // Two rows of a matrix with leading dimension 3.
  const Matrix1<double> top(d, 2, 4, 3);
  EXPECT_EQ(top(2, 4), 10.0);
  EXPECT_EQ(top.column(2).size(), 2);
}

// Ranges taken from input are checked in every build; a routine with a status refuses them.
TEST(ViewsTest, InputRangeIsRefusedWithAStatus) {
  std::array<std::int32_t, 6> words{};
  const View1 v(words);
  struct Case {
    std::int32_t start;
    std::int32_t n;
    bool fits;
  };
  const Case cases[] = {
      {1, 6, true},
      {6, 1, true},
      {7, 0, true},
      {3, 0, true},
      {0, 1, false},
      {6, 2, false},
      {1, 7, false},
      {2, -1, false},
      {8, 0, false},
      {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(), false},
  };
  for (const auto& c : cases) {
    std::int32_t ierr = 0;
    const auto rec = v.subview(c.start, c.n, ierr);
    EXPECT_EQ(ierr, c.fits ? 0 : -1) << c.start << " " << c.n;
    EXPECT_EQ(rec.size(), c.fits ? c.n : 0) << c.start << " " << c.n;
  }
  // The refusal is reported like a stop; a status already negative is lowered by one, and a
  // warning becomes an error.
  std::int32_t ierr = -3;
  ::testing::internal::CaptureStderr();
  v.subview(5, 3, ierr);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            " *** INDEX RANGE 5..7 OUTSIDE 1..6 AT src/base/views_test.cpp:" +
                std::to_string(__LINE__ - 3) + "\n");
  EXPECT_EQ(ierr, -4);
  ierr = 2;
  v.subview(5, 3, ierr);
  EXPECT_EQ(ierr, -1);
  // Counts at the ends of the 64-bit range are refused without overflow.
  for (const std::int64_t n :
       {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}) {
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(check_input_range(std::numeric_limits<std::int64_t>::max(), n, 6,
                                   Where::current(), OnFault::kRefuse));
    EXPECT_FALSE(check_input_range(std::numeric_limits<std::int64_t>::min(), n, 6,
                                   Where::current(), OnFault::kRefuse));
    ::testing::internal::GetCapturedStderr();
  }
}

TEST(ViewsDeathTest, InputRangeOutsideStopsWithoutAStatus) {
  std::array<std::int32_t, 6> words{};
  const View1 v(words);
  EXPECT_DEATH(v.subview(4, 5), fault_at(__LINE__, "INDEX RANGE 4..8 OUTSIDE 1..6"));
}

#ifdef ORVA_CHECKED_VIEWS
TEST(ViewsDeathTest, CheckedBuildsStopOnEveryIndexOutside) {
  std::array<std::int32_t, 4> words{};
  const View1 v(words);
  EXPECT_DEATH(v(0), fault_at(__LINE__, "INDEX 0 OUTSIDE 1..4"));
  EXPECT_DEATH(v(5), fault_at(__LINE__, "INDEX 5 OUTSIDE 1..4"));
  EXPECT_DEATH(v.ptr(6), fault_at(__LINE__, "INDEX 6 OUTSIDE 1..5"));
  EXPECT_DEATH(v.from(0), fault_at(__LINE__, "INDEX 0 OUTSIDE 1..5"));
  EXPECT_DEATH(v.span(3, 3), fault_at(__LINE__, "INDEX RANGE 3..5 OUTSIDE 1..4"));

  std::array<double, 6> d{};
  const Matrix1<double> m(d, 2, 3);
  EXPECT_DEATH(m(3, 1), fault_at(__LINE__, "INDEX 3 OF DIMENSION 1 OUTSIDE 1..2"));
  EXPECT_DEATH(m(1, 4), fault_at(__LINE__, "INDEX 4 OF DIMENSION 2 OUTSIDE 1..3"));
  EXPECT_DEATH(Matrix1<double>(d, 3, 3), fault_at(__LINE__, "INDEX RANGE 1..9 OUTSIDE 1..6"));
}
#endif

}  // namespace
}  // namespace orva::views_test
