#include "records/array_helpers.h"

#include <gtest/gtest.h>

#include <array>
#include <numbers>
#include <vector>

#include "base/fixed_text.h"
#include "base/process.h"
#include "base/test_support.h"

namespace orva::array_helpers_test {
namespace {

using ArrayHelpers = test_support::FolderConsoleTest;

TEST_F(ArrayHelpers, ZeroTouchesOnlyFirstN) {
  std::vector<std::int32_t> ia = {1, 2, 3};
  IZERO(ia, 0);
  IZERO(ia, -2);
  EXPECT_EQ(ia, (std::vector<std::int32_t>{1, 2, 3}));
  IZERO(ia, 2);
  EXPECT_EQ(ia, (std::vector<std::int32_t>{0, 0, 3}));
  std::vector<float> ra = {1, 2};
  RZERO(ra, 1);
  EXPECT_EQ(ra, (std::vector<float>{0, 2}));
}

TEST_F(ArrayHelpers, ShiftMovesAndClears) {
  using C = std::complex<float>;
  const C a{1, 1}, b{2, 2}, c{3, 3}, z{0, 0}, x{9, 9};
  std::vector<C> v = {a, b, c, x, x, x, x, x};
  std::int32_t ierr = 5;
  SHIFT(8, 3, 2, v, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(v, (std::vector<C>{z, z, a, b, c, z, z, z}));
  std::vector<C> w = {a, b, c, x, x};
  SHIFT(5, 3, 0, w, 6, ierr);
  EXPECT_EQ(w, (std::vector<C>{a, b, c, z, z}));
  // A negative shift moves nothing; the clearing still starts at ish + n + 1, never before 1.
  std::vector<C> u = {a, b, c, x, x};
  SHIFT(5, 3, -1, u, 6, ierr);
  EXPECT_EQ(u, (std::vector<C>{a, b, z, z, z}));
  u = {a, b, c, x, x};
  SHIFT(5, 3, -9, u, 6, ierr);
  EXPECT_EQ(u, (std::vector<C>{z, z, z, z, z}));
  // n >= ntot clears nothing.
  u = {a, b, c, x, x};
  SHIFT(3, 3, 0, u, 6, ierr);
  EXPECT_EQ(u, (std::vector<C>{a, b, c, x, x}));
}

TEST_F(ArrayHelpers, ArctanDefinedAtOrigin) {
  EXPECT_EQ(ARCTAN(0, 0), 0.0f);
  EXPECT_FLOAT_EQ(ARCTAN(1, 0), std::numbers::pi_v<float> / 2);
  EXPECT_FLOAT_EQ(ARCTAN(0, -1), std::numbers::pi_v<float>);
}

TEST_F(ArrayHelpers, DateAndTimeTexts) {
  set_clock_for_testing([] { return LocalDateTime{2024, 3, 5, 7, 4, 9, 0}; }, nullptr);
  std::array<std::int32_t, 8> t{};
  auto chars = [&] {
    std::string s;
    for (auto w : t) {
      const std::string u = unpack4(w);
      EXPECT_EQ(u.substr(1), "   ");
      s += u[0];
    }
    return s;
  };
  DATTXT(t);
  EXPECT_EQ(chars(), "24-03-05");
  TIMTXT(t);
  EXPECT_EQ(chars(), "07:04:09");
}

TEST_F(ArrayHelpers, EndlogClearsAndRecords) {
  std::int32_t i1 = 4, i2 = -3;
  INILOG(i1, i2);
  EXPECT_EQ(i1, 0);
  i1 = 7;
  ENDLOG("ROUTPA", i1, i2);
  EXPECT_EQ(i1, 0);
  EXPECT_EQ(i2, 0);
  EXPECT_EQ(RunLog::instance().last_routine(), "ROUTPA");
}

}  // namespace
}  // namespace orva::array_helpers_test
