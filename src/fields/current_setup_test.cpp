#include "fields/current_setup.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "fields/felkor.h"
#include "runadmin/sysdb_test_fixture.h"
#include "store/direct_records.h"
#include "store/dms.h"
#include "store/file_opener.h"

namespace orva::current_setup_test {
namespace {

namespace ip = sysdb::ipdms;
namespace sy = sysdb::isys;

// Four current conditions of 40 words each, file names of up to 128 characters: 1 from an
// existing file, 2 the fixture's two-level profile (speeds 1.0 at the surface and 0.5 at -50,
// both towards 45 degrees) stored deepest level first as levels, x speeds, y speeds and
// directions, 3 from a file that does not exist, 4 a profile without levels.
class CurrentSetupTest : public test_support::FolderConsoleTest {
 protected:
  static constexpr std::int32_t kRecordWords = 40;

  void SetUp() override {
    FolderConsoleTest::SetUp();
    write_file(file_, "STAT UNIF CURR\n0.8 -0.2\nEND\n");

    db_.sys(sy::kFileNameLength) = 128;
    db_.sys(sy::NIDRLF) = kRecordWords;
    db_.sys(sy::NCUSTA) = 4;
    records_ = db_.place_int(ip::ICURPA, 4 * kRecordWords);
    profile_ = db_.place_real(ip::RCURPA, 20);
    set_record(1, 1, 0, 0, file_);
    set_record(2, 0, 2, 4, "");
    set_record(3, 1, 0, 0, "missing.dat");
    set_record(4, 2, 0, 1, "");
    const float quarter = 0.78539816f;
    const float values[8] = {-50.0f,
                             0.0f,
                             0.5f * std::cos(quarter),
                             1.0f * std::cos(quarter),
                             0.5f * std::sin(quarter),
                             1.0f * std::sin(quarter),
                             quarter,
                             quarter};
    for (int k = 0; k < 8; ++k) db_.rv()(profile_ + 3 + k) = values[k];
  }
  void set_record(std::int32_t c, std::int32_t source, std::int32_t nlev, std::int32_t at,
                  const std::string& name) {
    const std::int32_t r = records_ + kRecordWords * (c - 1);
    db_.iv()(r + 4) = nlev;
    db_.iv()(r + 5) = at;
    db_.iv()(r + 6) = source;
    db_.put_text(r + 7, 32, name);
  }

  std::int32_t inicm(std::int32_t icur) {
    clear_output();
    std::int32_t ierr = 0;
    INICM(db_.iv(), db_.rv(), db_.ipdms(), db_.isys(), icur, 6, ierr);
    return ierr;
  }

  testing::SysDbFixture db_;
  std::int32_t records_ = 0, profile_ = 0;
  const std::string file_ = "current.dat";
};

TEST_F(CurrentSetupTest, FileConditionReadsTheNamedFileOnTheAsciiUnit) {
  EXPECT_EQ(inicm(1), 0);
  const auto& s = FELKOR::state();
  EXPECT_EQ(s.icurtype, FELKOR::kUniformCurrent);
  EXPECT_EQ(s.curfile, pad(file_, 255));
  EXPECT_FALSE(units().connected(44));
  // The report follows, every line indented five blanks.
  const std::vector<std::string> expected = {"",
                                             "     " + pad("STATIONARY UNIFORM CURRENT", 50),
                                             "",
                                             "     '     Ux      Uy",
                                             "         0.80   -0.20"};
  EXPECT_EQ(lines_of(output()), expected);
}

TEST_F(CurrentSetupTest, ProfileConditionIsTheStoredProfileTopLevelFirst) {
  EXPECT_EQ(inicm(2), 0);
  const auto& s = FELKOR::state();
  EXPECT_EQ(s.icurtype, FELKOR::kShearCurrent);
  ASSERT_EQ(s.npoints, 2);
  const Matrix1<const float> points(s.points, 2, 3), velo(s.velo, 2, 3);
  const float expected_rows[2][4] = {{0.0f, 0.7071068f, 0.7071068f, 0.0f},
                                     {-50.0f, 0.3535534f, 0.3535534f, 0.0f}};
  for (std::int32_t i = 1; i <= 2; ++i) {
    EXPECT_EQ(points(i, 3), expected_rows[i - 1][0]);
    for (std::int32_t c = 1; c <= 3; ++c) EXPECT_NEAR(velo(i, c), expected_rows[i - 1][c], 1e-6);
  }
  const std::vector<std::string> expected = {
      "",
      "     " + pad("STATIONARY SHEAR CURRENT", 50),
      "",
      "     'npoints",
      "            2",
      "     '      z      Ux      Uy      Uz",
      "         0.00    0.71    0.71    0.00",
      "       -50.00    0.35    0.35    0.00",
  };
  EXPECT_EQ(lines_of(output()), expected);
  EXPECT_FALSE(units().connected(44));

  // Midway the speed is interpolated and the direction kept; beyond the levels the end rows.
  struct Case {
    float z, ux, uy;
  };
  const Case cases[] = {{-25.0f, 0.5303301f, 0.5303301f},
                        {-60.0f, 0.3535534f, 0.3535534f},
                        {1.0f, 0.7071068f, 0.7071068f}};
  for (const Case& c : cases) {
    float ux = 9.0f, uy = 9.0f, uz = 9.0f;
    std::int32_t ierr = 0;
    FELKOR::GET_CURRENT(10.0f, -3.0f, c.z, 0.0f, ux, uy, uz, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(ux, c.ux, 1e-6) << c.z;
    EXPECT_NEAR(uy, c.uy, 1e-6) << c.z;
    EXPECT_EQ(uz, 0.0f) << c.z;
  }
}

TEST_F(CurrentSetupTest, FailuresExplainAndReportWithTheBranchLabel) {
  struct Case {
    std::int32_t icur;
    std::int32_t ierr;
    const char* message;
    const char* hint;
    const char* label;
  };
  const Case cases[] = {
      {3, -99, "ERROR. Error opening file.", "Please check existence of specified file",
       " *** AT OR NEAR LABEL 1100, IERR =  -99   ***"},
      {4, -13, "ERROR. Too few spatial points specified", "Please check parameter 'npoints'",
       " *** AT OR NEAR LABEL 1200, IERR =  -13   ***"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(inicm(c.icur), c.ierr);
    const std::vector<std::string> expected = {
        " ",
        "     " + pad(c.message, 80),
        "     " + pad(c.hint, 80),
        "",
        " *** ERROR RETURN FROM ROUTINE - INICM ",
        c.label,
        "",
    };
    EXPECT_EQ(lines_of(output()), expected) << c.icur;
  }
  EXPECT_FALSE(units().connected(44));
}

TEST_F(CurrentSetupTest, FileNameIsBlankPaddedToItsFullLength) {
  // A stored length of 30 characters takes seven words: 28 characters of the name.
  db_.sys(sy::kFileNameLength) = 30;
  const std::string stored = file_ + "-longer-than-stored";
  set_record(1, 1, 0, 0, stored);
  inicm(1);
  EXPECT_EQ(FELKOR::state().curfile.size(), 255u);
  EXPECT_EQ(FELKOR::state().curfile, pad(stored.substr(0, 28), 255));
}

TEST_F(CurrentSetupTest, RecordOutsideTheWorkArray) {
  EXPECT_EQ(inicm(db_.iv().size()), -1);
  const auto lines = lines_of(output());
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], " *** AT OR NEAR LABEL 1000, IERR =   -1   ***");
  EXPECT_EQ(inicm(0), -1);

  // A level count whose profile runs past the work array sets up no field.
  set_record(2, 0, db_.rv().size(), 4, "");
  EXPECT_EQ(inicm(2), -1);
  EXPECT_EQ(lines_of(output())[2], " *** AT OR NEAR LABEL 1000, IERR =   -1   ***");
  EXPECT_EQ(FELKOR::state().icurtype, FELKOR::kNoField);
}

// The level count of a record read back from a damaged file: its profile would run one value
// past RCURPA, so the condition is refused with a status (in every build) instead of reading
// the words behind the array.
TEST_F(CurrentSetupTest, LevelCountFromADamagedFileIsRefused) {
  constexpr std::int32_t kUnit = 21;
  const auto store = db_.store();
  std::int32_t ierr = 0;
  FILOPN((dir_ / "system.dms").string(), kUnit, 1, 30, 2, 0, 0, 0, 0, ierr);
  DMSFIL(store, kUnit, 1, 1, ierr);
  DMSASG(store, kUnit, ip::ICURPA, 0, 0, 0, 0, 2, ierr);
  DMSOUT(store, ip::ICURPA, 0, 0, 0, 0, 3, ierr);
  ASSERT_EQ(ierr, 0);
  // Condition 2's NLEV is word 45 of ICURPA, in the first record: 6 levels from value 4 are
  // values 4..21 of RCURPA's 20.
  std::array<std::int32_t, orva::kRecordWords> first{};
  RECDIR(kUnit, 1, first.data(), orva::kRecordWords, 2, ierr);
  const View1 words(first);
  words(45) = 6;
  RECDIR(kUnit, 1, first.data(), orva::kRecordWords, 1, ierr);
  DMSIN(store, ip::ICURPA, 0, 0, 0, 0, 4, ierr);
  ASSERT_EQ(ierr, 0);
  ASSERT_EQ(db_.iv()(records_ + kRecordWords + 4), 6);

  EXPECT_EQ(inicm(2), -1);
  EXPECT_EQ(lines_of(output())[2], " *** AT OR NEAR LABEL 1000, IERR =   -1   ***");
  EXPECT_EQ(FELKOR::state().icurtype, FELKOR::kNoField);
}

}  // namespace
}  // namespace orva::current_setup_test
