#include "postproc/channel_names.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "runadmin/id_map.h"
#include "runadmin/unit_texts.h"

namespace orva::channel_names_test {
namespace {

using I32 = std::int32_t;

constexpr float kPi = 3.14159265f;
constexpr I32 kNwbdy = 100;
constexpr I32 kNwcpl = 40;
constexpr I32 kNdir = 3;

// One body of 100 words whose coupling list starts after word 10 + 2 (2 + 1 + 1) = 18 and
// holds couplings 1 (a wire) and 2 (a moment coupling, type 10), whose estimator kind is the
// first word of the positioning table, and whose first-order wave directions are 0, 45 and 90
// degrees, first local-position direction 60 and first drift damping direction 30 degrees.
class ChanidTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    View1<I32> isys(isys_);
    isys(25) = 10;  // fixed words of a body record
    isys(45) = 2;   // elements
    isys(50) = 1;   // specified forces
    isys(74) = 1;   // thrusters
    View1<I32> kbdy(kbdy_);
    kbdy(72) = 0;  // the body's positioning record starts after word 0 of array 43
    kbdy(19) = 1;  // first coupling of the body: coupling 1
    kbdy(20) = 2;  // second: coupling 2
    View1<I32>{kcpl_}(5) = 2;
    View1<I32>{kcpl_}(kNwcpl + 5) = 10;
    View1<float> dirs(dirs_);
    dirs(2) = kPi / 4.0f;
    dirs(3) = kPi / 2.0f;
    dirs(kNdir + 1) = kPi / 3.0f;      // block 2, direction 1
    dirs(4 * kNdir + 1) = kPi / 6.0f;  // block 5, direction 1
    I32 ierr = 0;
    INIT_MAP(32, ierr);
    INIT_NAMESPACE(10, 2, 2, 0, ierr);
    I32 id = 0;
    ADD_ID("WIRE1", id, 10, ierr);
    ADD_ID("MOMCPL", id, 10, ierr);
    ASSERT_EQ(ierr, 0);
    set_unit_names("m", "s", "Mg");
  }

  struct Result {
    I32 ierr;
    std::string resp, expl, unit;
  };
  Result chanid(I32 iresp, I32 code, bool xy = false, I32 ibdy = 1, std::size_t length = 60) {
    Result r{0, std::string(length, '?'), std::string(length, '?'), "?"};
    CHANID(iresp, code, r.resp, r.expl, r.unit, xy, isys_, kNwbdy, kbdy_, kNwcpl, kcpl_, ibdy,
           kNdir, dirs_, kdyn_, 6, r.ierr);
    return r;
  }

  std::vector<I32> isys_ = std::vector<I32>(200, 0);
  std::vector<I32> kbdy_ = std::vector<I32>(kNwbdy, 0);
  std::vector<I32> kcpl_ = std::vector<I32>(2 * kNwcpl, 0);
  std::vector<float> dirs_ = std::vector<float>(7 * kNdir, 0.0f);
  std::vector<I32> kdyn_ = {2};
};

TEST_F(ChanidTest, TheTableNamesChannelsWithTheirUnits) {
  struct Case {
    I32 iresp, code;
    bool xy;
    I32 ibdy;
    const char* resp;
    const char* expl;
    const char* unit;
  };
  const Case cases[] = {
      {3, 26, false, 1, "Wave particle motion", "Part. acc. in ZG-dir.     Wave dir.   2",
       "(m/s2)"},
      {3, 1, false, 1, "Wave particle motion", "Part. vel. in XG-dir.     Total motion", "(m/s)"},
      {4, 20035, false, 1, "Wave particle motion", "Part. acc. in YG-diEl.   2Strip   3", "(m/s2)"},
      {20, 7, false, 1, "Positioning system force", "Fender f_norm    All elements", "(kN)"},
      {20, 34, false, 1, "Positioning system force", "Moment - XB axis Element   3", "(kNm)"},
      {12, 23, false, 1, "First-order wave force", "ZR force           45.0 deg", "(kN)"},
      {12, 6, false, 1, "First-order wave force", "Moment - ZR axis", "(kNm)"},
      {28, 3, false, 1, "Wave drift damping force", "B61_1 coeff        30.0 deg", ""},
      {28, 10006, false, 1, "Wave drift damping force", "Moment - ZR axis", "(kNm)"},
      // Motion codes are 10 x mode + freedom: 11 the low-frequency surge, 15 pitch.
      {29, 11, false, 1, "Global position", "XG translation LF motion", "(m)"},
      {29, 15, false, 1, "Global position", "YL rotation    LF motion", "(deg)"},
      {29, 1, true, 1, "Global position", "XY translation Total motion", "(m)"},
      {30, 26, false, 1, "Global acceleration", "DDt_Euler_Zang       HF motion", "(deg/s2)"},
      {31, 12, false, 1, "Local position", "YL translation HF motion   60.0 deg", "(m)"},
      {34, 345, false, 12, "Wave", "Wave_B12_P0345", "(m)"},
      {21, 21, false, 1, "Coupling elem. force", "XG moment        MOMCPL", "(kNm)"},
      {21, 17, false, 1, "Coupling elem. force", "Fend_cpl f_norm  WIRE1", "(kN)"},
      {23, 9, false, 1, "Dynamic positioning estimators", "Bias moment est.", "(kNm)"},
      {24, 1002, false, 1, "Specified force", "Specified moment  2", "(kNm)"},
      {25, 17, false, 1, "External force", "Parameter 1 Force no.   1", ""},
      {26, 22, false, 1, "Thruster force", "Direction thruster no.   2", "(deg)"},
      {6, 30, false, 1, "General line system force", "Gen_line 3 Total force", "(kN)"},
      {35, 41, false, 1, "Wave elevation at thruster position",
       "X-vel of part. at thruster no.   4", "(m/s)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.iresp << " " << c.code);
    const Result r = chanid(c.iresp, c.code, c.xy, c.ibdy);
    EXPECT_EQ(r.ierr, 0);
    EXPECT_EQ(r.resp, pad(c.resp, 60));
    EXPECT_EQ(r.expl, pad(c.expl, 60));
    EXPECT_EQ(r.unit, pad(c.unit, 12));
  }
  // The caller's length: 40 characters cut or pad the same texts.
  const Result short_texts = chanid(4, 20035, false, 1, 40);
  EXPECT_EQ(short_texts.expl, pad("Part. acc. in YG-diEl.   2Strip   3", 40));
  EXPECT_EQ(short_texts.resp.size(), 40u);
}

TEST_F(ChanidTest, RefusedCodesLeaveBlankTextsAndReportTheirLabel) {
  struct Case {
    I32 iresp, code, ierr;
    const char* label;
  };
  const Case cases[] = {
      {7, 17, -3, "LABEL   10"},  // a force-set type knows no direction
      {22, 1, -1, "LABEL 2200"},  // joint element forces
      {36, 1, -1, "LABEL   10"},  // outside the table
      {0, 1, -1, "LABEL   10"},   {29, 37, -3, "LABEL 2900"},  // motion mode 3
      {12, 41, -3, "LABEL   10"},                              // direction 4 of 3
      {21, 31, -3, "LABEL   10"},  // a third coupling the body does not have
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.iresp << " " << c.code);
    clear_output();
    const Result r = chanid(c.iresp, c.code);
    EXPECT_EQ(r.ierr, c.ierr);
    EXPECT_EQ(r.resp, std::string(60, ' '));
    EXPECT_EQ(r.expl, std::string(60, ' '));
    EXPECT_EQ(r.unit, std::string(12, ' '));
    EXPECT_NE(output().find("ROUTINE - CHANID"), std::string::npos);
    EXPECT_NE(output().find(c.label), std::string::npos) << output();
  }
  // An estimator kind outside 1..3.
  kdyn_ = {4};
  EXPECT_EQ(chanid(23, 1).ierr, -3);
}

TEST_F(ChanidTest, ForcesFollowTheMassUnit) {
  set_unit_names("m", "s", "KG");
  EXPECT_EQ(chanid(7, 1).unit, pad("(N)", 12));
  EXPECT_EQ(chanid(7, 4).unit, pad("(Nm)", 12));
  set_unit_names("ft", "s", "LB");
  EXPECT_EQ(chanid(7, 1).unit, pad("(F)", 12));
}

}  // namespace
}  // namespace orva::channel_names_test
