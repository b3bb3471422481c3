#include "fields/felkor.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "base/test_support.h"

namespace orva::felkor_test {
namespace {

using FelkorTest = test_support::FolderConsoleTest;

std::int32_t set_profile(std::int32_t n, std::span<const float> prof) {
  std::int32_t ierr = 0;
  FELKOR::SET_CURRENT(1, n, prof, 0, {}, {}, {}, {}, {}, ierr);
  return ierr;
}

std::vector<float> column(const std::vector<float>& table, std::int32_t rows, std::int32_t c) {
  const Matrix1<const float> m(table, rows, 3);
  const View1<const float> col = m.column(c);
  return {col.begin(), col.end()};
}

TEST_F(FelkorTest, ProfileIsStoredTopLevelFirstWithoutVerticalSpeed) {
  struct Case {
    std::array<float, 9> prof;  // levels, x speeds, y speeds
    std::vector<float> z, ux, uy;
  };
  const Case cases[] = {
      {{0, -10, -50, 1, 2, 3, 4, 5, 6}, {0, -10, -50}, {1, 2, 3}, {4, 5, 6}},
      {{-50, -10, 0, 1, 2, 3, 4, 5, 6}, {0, -10, -50}, {3, 2, 1}, {6, 5, 4}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(set_profile(3, c.prof), 0);
    const auto& s = FELKOR::state();
    EXPECT_EQ(s.icurtype, FELKOR::kShearCurrent);
    EXPECT_EQ(s.npoints, 3);
    EXPECT_EQ(column(s.points, 3, 3), c.z);
    EXPECT_EQ(column(s.velo, 3, 1), c.ux);
    EXPECT_EQ(column(s.velo, 3, 2), c.uy);
    EXPECT_EQ(column(s.velo, 3, 3), std::vector<float>(3, 0.0f));
  }
  // A successful set-up leaves the status alone.
  std::int32_t ierr = 5;
  FELKOR::SET_CURRENT(1, 3, cases[0].prof, 0, {}, {}, {}, {}, {}, ierr);
  EXPECT_EQ(ierr, 5);
}

TEST_F(FelkorTest, FailedSetUpLeavesNoField) {
  const std::array<float, 9> prof = {0, -10, -50, 1, 2, 3, 4, 5, 6};
  FixedText message(80), hint(80);
  FELKOR::GET_FELKOR_ERROR(message, hint, -13);
  struct Case {
    std::int32_t mode, n;
    std::size_t given;
    std::int32_t ierr;
  };
  const Case cases[] = {{1, 0, 9, -13}, {1, -2, 9, -13}, {1, 3, 8, -10}, {3, 3, 9, -7}};
  for (const Case& c : cases) {
    ASSERT_EQ(set_profile(3, prof), 0);
    std::int32_t ierr = 0;
    FELKOR::SET_CURRENT(c.mode, c.n, std::span<const float>(prof).first(c.given), 0, {}, {}, {},
                        {}, {}, ierr);
    EXPECT_EQ(ierr, c.ierr) << c.mode << " " << c.n;
    EXPECT_EQ(FELKOR::state().icurtype, FELKOR::kNoField);
    EXPECT_EQ(FELKOR::state().npoints, 0);
    EXPECT_TRUE(FELKOR::state().velo.empty());
    float ux = 7.0f, uy = 7.0f, uz = 7.0f;
    ierr = 0;
    FELKOR::GET_CURRENT(0.0f, 0.0f, -5.0f, 0.0f, ux, uy, uz, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(ux + uy + uz, 21.0f);
  }
  // -7 has no texts of its own: those of the previous translation.
  FELKOR::GET_FELKOR_ERROR(message, hint, -7);
  EXPECT_EQ(message, "ERROR. Too few spatial points specified");
  EXPECT_EQ(hint, "Please check parameter 'npoints'");
}

TEST_F(FelkorTest, VerticalLinesAreStoredLineByLine) {
  // Three lines owning 2, 0 and 3 of five points.
  const std::array<std::int32_t, 4> lineptr = {1, 3, 3, 6};
  const std::array<float, 6> linexy = {10, 20, 30, 40, 50, 60};
  const std::array<float, 5> dir = {0.0f, 1.5707964f, 0.0f, 3.1415927f, 0.0f};
  const std::array<float, 10> speed = {1, 2, 3, 4, 5, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
  const std::array<float, 5> zlev = {0, -20, 0, -10, -40};
  std::int32_t ierr = 0;
  FELKOR::SET_CURRENT(2, 5, {}, 3, lineptr, dir, speed, zlev, linexy, ierr);
  EXPECT_EQ(ierr, 0);
  const auto& s = FELKOR::state();
  EXPECT_EQ(s.icurtype, FELKOR::kSpatialCurrent);
  EXPECT_EQ(s.ipolmet, 2);
  ASSERT_EQ(s.npoints, 5);
  EXPECT_EQ(column(s.points, 5, 1), (std::vector<float>{10, 10, 50, 50, 50}));
  EXPECT_EQ(column(s.points, 5, 2), (std::vector<float>{20, 20, 60, 60, 60}));
  EXPECT_EQ(column(s.points, 5, 3), (std::vector<float>{0, -20, 0, -10, -40}));
  EXPECT_EQ(column(s.velo, 5, 3), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f}));
  const auto ux = column(s.velo, 5, 1), uy = column(s.velo, 5, 2);
  EXPECT_NEAR(ux[1], 0.0f, 1e-6);
  EXPECT_FLOAT_EQ(uy[1], 2.0f);
  EXPECT_FLOAT_EQ(ux[3], -4.0f);

  // Lines that claim more points than there are stop at the last one; no line is no field.
  const std::array<std::int32_t, 3> greedy = {1, 5, 90};
  FELKOR::SET_CURRENT(2, 5, {}, 2, greedy, dir, speed, zlev, linexy, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(s.npoints, 5);
  FELKOR::SET_CURRENT(2, 5, {}, 0, lineptr, dir, speed, zlev, linexy, ierr);
  EXPECT_EQ(ierr, -13);
  EXPECT_EQ(s.icurtype, FELKOR::kNoField);
}

TEST_F(FelkorTest, LevelCountsAndProfiles) {
  std::int32_t ierr = 0, nlev = 99;
  FELKOR::GET_NUMBEROF_ZLEVELS(0, nlev, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(nlev, 99);

  // Five levels from 0 to -40, speeds along x equal to the level's depth / 10.
  const std::array<float, 15> prof = {0, -10, -20, -30, -40, 0, 1, 2, 3, 4, 0, 0, 0, 0, 0};
  ASSERT_EQ(set_profile(5, prof), 0);
  ierr = 0;
  FELKOR::GET_NUMBEROF_ZLEVELS(20, nlev, ierr);
  EXPECT_EQ(nlev, 5);
  FELKOR::GET_NUMBEROF_ZLEVELS(3, nlev, ierr);
  EXPECT_EQ(nlev, 3);
  EXPECT_EQ(ierr, 0);

  std::array<float, 5> ux{}, uy{}, uz{}, z{};
  FELKOR::GET_PROFILE(0.0f, 0.0f, 0.0f, 5, ux, uy, uz, z, ierr);
  EXPECT_EQ(z, (std::array<float, 5>{0, -10, -20, -30, -40}));
  EXPECT_FLOAT_EQ(ux[3], 3.0f);
  FELKOR::GET_PROFILE(0.0f, 0.0f, 0.0f, 3, ux, uy, uz, z, ierr);
  EXPECT_EQ((std::array<float, 3>{z[0], z[1], z[2]}), (std::array<float, 3>{0, -20, -40}));
  EXPECT_FLOAT_EQ(ux[1], 2.0f);
  EXPECT_EQ(ierr, 0);
  // Outputs shorter than the levels asked for are refused.
  FELKOR::GET_PROFILE(0.0f, 0.0f, 0.0f, 6, ux, uy, uz, z, ierr);
  EXPECT_EQ(ierr, -1);

  std::array<float, 5> all{};
  ierr = 0;
  FELKOR::GET_ALL_ZLEVELS(5, all, 5, ierr);
  EXPECT_EQ(all, (std::array<float, 5>{0, -10, -20, -30, -40}));
  FELKOR::GET_ALL_ZLEVELS(4, all, 5, ierr);
  EXPECT_EQ(ierr, -1);
}

TEST_F(FelkorTest, OneLevelFieldGivesUnitLevels) {
  const std::array<float, 3> prof = {-5, 0.5f, 0.25f};
  ASSERT_EQ(set_profile(1, prof), 0);
  std::array<float, 3> ux{}, uy{}, uz{}, z{};
  std::int32_t ierr = 0;
  FELKOR::GET_PROFILE(0.0f, 0.0f, 0.0f, 3, ux, uy, uz, z, ierr);
  EXPECT_EQ(z, (std::array<float, 3>{0, -1, -2}));
  EXPECT_EQ(ux, (std::array<float, 3>{0.5f, 0.5f, 0.5f}));
  std::array<float, 2> two{};
  FELKOR::GET_ALL_ZLEVELS(1, two, 2, ierr);
  EXPECT_EQ(two, (std::array<float, 2>{0.0f, -10.0f}));
  EXPECT_EQ(ierr, 0);
  FELKOR::GET_ALL_ZLEVELS(1, two, 1, ierr);
  EXPECT_EQ(ierr, -1);
}

TEST_F(FelkorTest, ErrorTextsKeepThePreviousForAnUnknownCode) {
  FixedText message(80), hint(80);
  FELKOR::GET_FELKOR_ERROR(message, hint, -7);
  EXPECT_TRUE(message.blank());
  EXPECT_TRUE(hint.blank());
  const struct {
    std::int32_t code;
    const char* message;
    const char* hint;
  } cases[] = {
      {10, "WARNING. Wrong number or type of input data.", "Please check input."},
      {-3, "ERROR. Wrong current generation method specified.", "Please check parameter igenmet"},
      {-51, "ERROR. Error occured while interpolating data.", ""},
      {-89, "ERROR. Wrong number or type of input data.",
       "Please check input. Specify END at end of input."},
      {0, "No error in Felkor", ""},
  };
  for (const auto& c : cases) {
    FELKOR::GET_FELKOR_ERROR(message, hint, c.code);
    EXPECT_EQ(message, c.message) << c.code;
    EXPECT_EQ(hint, c.hint) << c.code;
    EXPECT_EQ(message.str().size(), 80u);
  }
}

}  // namespace
}  // namespace orva::felkor_test
