/*
 * Drives the older channel menus through GCH against a small generated run and checks the listing,
 * the filled choice and the error return. A test describes a run in a SmallRunPlan, loads it, may
 * adjust words of the loaded work array, and then calls the fixture's ask, which types the answer
 * and runs the menu on freshly built tables. The load has to come first, since the tables are read
 * out of the arrays it fills. Output accumulates between questions, so tests that count or match
 * text clear it in between.
 */
#include "postproc/channel_menus.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/machine_constants.h"
#include "base/test_support.h"
#include "base/units.h"
#include "base/work_array.h"
#include "dialogue/switch_table.h"
#include "postproc/file_setup.h"
#include "postproc/loaded_run_fixture.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/sysdb_body.h"
#include "small_run.h"
#include "store/dms.h"
#include "store/file_opener.h"

namespace orva::channel_menus_test {
namespace {

using I32 = std::int32_t;

// The search resumes one character after the last hit, so overlapping occurrences count
// separately.
I32 count(const std::string& text, const std::string& what) {
  I32 n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A small run of body 1 (BARGE1) loaded as the post-processing program loads it; the menus
// are asked with the print file "print.lis".
class ChannelMenusTest : public postproc_test::LoadedRunTest {
 protected:
  std::span<const I32> ints(I32 a) {
    return dms::array_view<const I32>(std::span<const I32>(wa_.all()), a).all();
  }
  View1<I32> words(I32 a) { return dms::array_view<I32>(wa_.all(), a); }
  // The spans point into the work array, so nothing is copied. Record lengths and the direction
  // count are read from ISYS at this moment, which is why a test edits those words before it asks.
  ChannelTables tables() {
    namespace sy = sysdb::isys;
    ChannelTables t;
    t.isys = ints(sysdb::ipdms::ISYS);
    const auto isys = layout::record_view(sy::kLayout, View1<const I32>(t.isys));
    t.nwbdy = isys(sy::NIKBDY);
    t.kbdy = ints(sysdb::ipdms::KBDY);
    t.nwcpl = isys(sy::NIKCPL);
    t.kcpl = ints(sysdb::ipdms::KCPL);
    t.ndir = isys.get_or(sysdb::isys_body::kTrfDirections, 0);
    t.dirs = dms::array_view<const float>(std::span<const I32>(wa_.all()), dynarr::kDirectionLists)
                 .all();
    t.kdyn = ints(sysdb::ipdms::KDYN);
    t.irstor = ints(dynarr::kChannelTable);
    t.l = dynarr::kChannelGroups;
    t.ichst = ints(dynarr::kComponentCodes);
    return t;
  }
  // The answer is queued before GCH runs, because the menu reads its input during the call. The
  // print file switch is set both in the switch table and in the argument; the default 1 is below
  // the level 2 at which the identification is written.
  I32 ask(I32 iresp, const std::string& answer, OldChannelChoice& choice, I32 ifile = 1) {
    type(answer);
    SETVOK(vsw::IFILE, ifile);
    I32 iresu = 0, ierr = 0;
    GCH(1, iresp, tables(), 1, choice, ifile, iresu, {}, lpu_, ierr);
    return ierr;
  }
};

TEST_F(ChannelMenusTest, EachMenuNamesItsChannelsAndGivesTheirUnits) {
  e2e::SmallRunPlan plan;
  plan.nsteps = 5;
  plan.ndir = 2;
  // Body 1's block 1 (first-order wave force directions) holds 0.5 rad, then 1.0 rad.
  plan.directions = std::vector<float>(7 * 2, 0.0f);
  // With two directions to a block, elements 0 and 1 are block 1 of body 1; the remaining six
  // blocks stay zero.
  plan.directions[0] = 0.5f;
  plan.directions[1] = 1.0f;
  // A group is body, response type and channel codes. The menu answer is a position in the code
  // list, not a code: channel 2 of type 12 is code 23, hence idof 3 and motion 2.
  plan.groups = {{1, 2, {0, 3}},          {1, 7, {1, 2, 3, 4, 5, 6}}, {1, 12, {4, 23}},
                 {1, 23, {3, 9, 16}},     {1, 24, {1003}},            {1, 25, {3, 12, 17}},
                 {1, 26, {1, 11, 12}},    {1, 4, {20035}},            {1, 3, {26}}};
  load(plan);
  // The menus take the direction count from this word through tables(), so it must agree with
  // plan.ndir for the heading of code 23 to be found.
  layout::record_view(sysdb::isys::kLayout, words(sysdb::ipdms::ISYS))(
      sysdb::isys_body::kTrfDirections) = 2;
  // Body 1's positioning record at offset 0: its first word, the estimator kind, is 2.
  layout::record_view(sysdb::kbdy::kLayout, words(sysdb::ipdms::KBDY))(sysdb::kbdy::kDpRecord) = 0;
  words(sysdb::ipdms::KDYN)(1) = 2;
  struct Case {
    I32 iresp, channel;
    std::string row;  // the row of the chosen channel as listed
    std::string label, unit, spectral;
    I32 idof, motion;
  };
  const std::vector<Case> cases = {
      {2, 2, "    2  Elevation. waves in direction  3", "TS-Elevation. waves in direction", " L ",
       " L2 T ", 3, 0},
      {7, 4, "    4  Moment - XB axis", "TS-Moment - XB axis", " F L ", " M2 T ", 4, 0},
      // Code 23: direction 2 of block 1, 1.0 rad = 57.3 degrees.
      {12, 2, "    2  ZB force             Heading   57.3 deg", "TS-ZB force", " F ", " F2 T ", 3,
       2},
      {23, 2, "    2  Bias moment", "TS-Bias moment", " F*L", " (FL)2 T", 9, 0},
      {23, 3, "    3  HF surge frequency", "TS-HF surge frequency", " 1/T", " 1/T ", 6, 1},
      {24, 1, "    1  Specified force  3", "TS-Specified force  3", " F ", " F2 T ", 3, 100},
      {25, 2, "    2  Y-component FORCE NO   1", "TS-Y-component", "F ", " F2 T ", 2, 1},
      {25, 3, "    3  Parameter 4 FORCE NO   1", "TS-Parameter 4", "", "", 7, 1},
      {26, 3, "    3  Dir.  thruster   1", "TS-Dir.  thruster", " rad ", " rad2 T ", 2, 1},
      {4, 1, "    1  Part. accel.   in YG - dir. Element no.   2 Strip no.   3",
       "TS-Part. accel.   in YG - dir.", " L/T2 ", " L2/T3 ", 5, 2003},
      {3, 1, "    1  Part. accel.   in ZG - dir. Wave dir  2", "TS-Part. accel.   in ZG - dir.",
       " L/T2 ", " L2/T3 ", 6, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.iresp) + " " + std::to_string(c.channel));
    clear_output();
    OldChannelChoice choice;
    ASSERT_EQ(ask(c.iresp, std::to_string(c.channel) + "\n", choice), 0) << output();
    EXPECT_TRUE(shown("The following channels are stored :")) << output();
    // The line breaks around the row make leading and trailing text count, so a row with something
    // extra at its end does not match.
    EXPECT_TRUE(shown("\n" + c.row + "\n")) << output();
    EXPECT_TRUE(shown("Channel to be analysed")) << output();
    EXPECT_EQ(choice.label, c.label);
    EXPECT_EQ(choice.unit, c.unit);
    EXPECT_EQ(choice.spectral_unit, c.spectral);
    EXPECT_EQ(choice.idof, c.idof);
    EXPECT_EQ(choice.motion, c.motion);
  }
  // The series number is the channel's place among all stored channels: type 7 follows the two
  // wave elevations.
  OldChannelChoice choice;
  ASSERT_EQ(ask(7, "6\n", choice), 0);
  // Two elevations come before the six codes of type 7, so its channel 6 is series 2 + 6 = 8.
  EXPECT_EQ(choice.series, 8);
  EXPECT_EQ(choice.text, "Total body force, Moment - ZB axis");
}

TEST_F(ChannelMenusTest, TheIdentificationGoesToThePrintFileAndUnservedTypesAreRefused) {
  e2e::SmallRunPlan plan;
  plan.nsteps = 5;
  plan.groups = {{1, 7, {1, 2, 3}}};
  load(plan);
  OldChannelChoice choice;
  ASSERT_EQ(ask(7, "3\n", choice, 2), 0) << output();
  // A response type no menu serves, and one the body does not store.
  EXPECT_EQ(ask(5, "1\n", choice), -1);
  // Type 13 has a menu, the one shared with type 7, but no stored channels here. That is why the
  // message names GCH7 while type 5 is reported under GCH itself.
  EXPECT_EQ(ask(13, "1\n", choice), -1);
  const std::string print = print_file();
  EXPECT_NE(print.find("Identification of response :"), std::string::npos) << print;
  EXPECT_NE(print.find("Body identifier . . . . . . . . . . - CHBDY  = BARGE1"), std::string::npos);
  EXPECT_NE(print.find("ROUTINE - GCH\n"), std::string::npos) << print;
  EXPECT_NE(print.find("ROUTINE - GCH7\n"), std::string::npos) << print;
}

TEST_F(ChannelMenusTest, LongListsPauseEveryThirteenRows) {
  e2e::SmallRunPlan plan;
  plan.nsteps = 5;
  std::vector<I32> codes;
  // Three elements with codes 0 to 6 give 21 rows: past the pause after row 13 but short of a
  // second one after row 26.
  for (I32 e = 1; e <= 3; ++e) {
    for (I32 c = 0; c <= 6; ++c) codes.push_back(10 * e + c);
  }
  plan.groups = {{1, 20, codes}, {1, 7, {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16, 21, 22}}};
  load(plan);
  // An interactive run: the pause waits for a line.
  SETVOK(vsw::IBATCH, 0);
  SETVOK(vsw::IWAIT, 1);
  OldChannelChoice choice;
  // The empty line answers the pause and 21 answers the question. Row 21 is code 36, component 6
  // of element 3.
  ASSERT_EQ(ask(20, "\n21\n", choice), 0) << output();
  EXPECT_EQ(count(output(), "Press <return> to continue"), 1) << output();
  EXPECT_TRUE(shown("   21  moment - zb axis             Element   3")) << output();
  EXPECT_EQ(choice.label, "TS-moment - zb axis");
  // The body force menu never pauses.
  clear_output();
  // The list has 14 rows, one more than the pausing menus show at once, so a pause would appear
  // here if this menu had one.
  ASSERT_EQ(ask(7, "14\n", choice), 0) << output();
  EXPECT_EQ(count(output(), "Press <return> to continue"), 0) << output();
}

}  // namespace
}  // namespace orva::channel_menus_test
