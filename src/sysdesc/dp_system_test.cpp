/*
 * Builds DYNA POSI groups as card text, runs them through the reader within a file of one or two
 * bodies, and checks the words that reach KDYN, RDYN and the arrays beside them, or the message
 * and status of a refused group. The builders nest: a controller text goes into dp or dp2, the
 * result goes behind the thruster groups into moored, and read returns the status. Tests that read
 * more than once call clear_output in between, so that an earlier message cannot satisfy a later
 * check. Expected lengths are the frame of the format plus the controller block.
 */
#include "sysdesc/dp_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/print_helpers.h"
#include "runadmin/id_map.h"
#include "sysdesc/positioning_test_fixture.h"

namespace orva::dp_system_test {

namespace {

namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;
namespace kb = sysdb::kbdy;
using positioning_test::moored;

// Two rotatable first-format thrusters: four force DOFs.
const std::string kThrusters =
    "THRU DATA\n4 1 0\n0 0 0 0 0 1 0\n5 0.02\n0 100 1\n0 1 0\n0\n"
    "THRU DATA\n4 1 0\n1 0 0 0 0 1 0\n5 0.02\n0 100 1\n0 1 0\n0\n";
// A second-format fixed thruster named `name`.
std::string thruster2(const std::string& name) {
  // Such a thruster gives one force DOF, so a DP group that allocates three DOFs needs three of
  // them.
  return "THRU SYST DATA\n" + name + " 1 0\n1 2 3\n2.5 100 45\n0 500 10 1\n1 1 1 1\n0\n1.1\n0\n0\n0\n";
}
// A card holding only a slash leaves its values at their defaults, so this text reads as a
// complete controller with default gains and filter periods.
const std::string kPid = "PID CONT DATA\n/\n/\n/\n/\n";
const std::string kAfterReference = "1 0 0 0\n0 0 0\n";

// A DP group of the first format: type, then (unless type 4) the allocation card, the
// reference card and what follows it, the wind and initial-force cards, then `controller`.
std::string dp(const std::string& type, const std::string& reference = "0 0 0 0 0 GLOBAL\n",
               const std::string& controller = kPid, const std::string& allocation = "1 1 1 1 1 0") {
  // The KRIL controller ends with its type card, so the other arguments have no effect for type 4.
  if (type == "4") return "DYNA POSI SYST\ndp one\ndp two\n4\n";
  return "DYNA POSI SYST\ndp one\ndp two\n" + type + "\n" + allocation + "\n" + reference +
         kAfterReference + controller;
}

// The same group in the second format with controlled thrusters.
std::string dp2(const std::string& type, const std::vector<std::string>& controlled,
                const std::string& controller = kPid) {
  // The count card comes from the size of the list, so it agrees with the thruster cards behind
  // it. Tests that need a wrong or excessive count write the group by hand.
  std::string s = "DYNA POSI CONT\ndp one\ndp two\ncontrolled thrusters\n" +
                  std::to_string(controlled.size()) + "\n";
  for (const std::string& c : controlled) s += c + "\n";
  s += "controller\n" + type + "\n";
  // Here the type card follows the thruster cards, so a KRIL group still carries its count and its
  // list.
  if (type == "4") return s;
  return s + "1 1 1 1 1 0\n0 0 0 0 0 GLOBAL\n" + kAfterReference + controller;
}

class DpSystemTest : public positioning_test::PositioningReaderTest {
 protected:
  // Word w of the integer record of body i, both counted from 1. The body record holds the array
  // word where the DP record starts, hence the - 1: with a start of 23, w = 2 is array word 24.
  std::int32_t kdyn(std::int32_t i, std::int32_t w) {
    return dms::array_view<std::int32_t>(wa_->all(), ip::KDYN)(kbdy(i, kb::kDpRecord) + w - 1);
  }
  // The real record has a start word of its own, since the two records differ in length and their
  // starts drift apart from the second body on.
  float rdyn(std::int32_t i, std::int32_t w) {
    return dms::array_view<float>(wa_->all(), ip::RDYN)(kbdy(i, kb::kDpRealRecord) + w - 1);
  }
};

TEST_F(DpSystemTest, KrilControllerHasOnlyItsTypeCard) {
  ASSERT_EQ(read(moored("B1", kThrusters + dp("4"))), 0) << output();
  EXPECT_EQ(isys()(sy::NIKDYN), 22);
  EXPECT_EQ(isys()(sy::NIRDYN), 45);
  EXPECT_TRUE(shown("== KRIL CONTROLLER =="));
  // The type in word 2 is the one word set; the rest of the frame must be zero, not left over from
  // earlier use.
  for (std::int32_t w = 1; w <= 22; ++w) EXPECT_EQ(kdyn(1, w), w == 2 ? 4 : 0) << w;
  EXPECT_EQ(rbdy(1, sysdb::irbdy::kDpGroup), 1);
  // The in-use flag stays 0 for KRIL, whereas the PID controller in the next test sets it to 1.
  EXPECT_EQ(isys()(sysdb::isys_reader::kDpInUse), 0);
}

TEST_F(DpSystemTest, ReferencesAndThePidController) {
  ASSERT_EQ(read(moored("B1", kThrusters + dp("1", "100 50 30 1 2 GBCIRCLE\n"))), 0) << output();
  EXPECT_EQ(isys()(sy::NIKDYN), 22);
  // 45 words of frame and the 14 of the PID block, which therefore fills words 46 to 59.
  EXPECT_EQ(isys()(sy::NIRDYN), 59);
  EXPECT_EQ(kbdy(1, kb::kDpGroupKind), 1);
  EXPECT_EQ(isys()(sysdb::isys_reader::kDpInUse), 1);
  // The fourth and fifth numbers of the reference card, 1 and 2, go to words 4 and 5; the first
  // three go to words 7 to 9.
  const std::vector<float> words = {0, 0, 0, 1, 2};
  for (std::int32_t w = 1; w <= 5; ++w) EXPECT_FLOAT_EQ(rdyn(1, w), View1{words}(w)) << w;
  EXPECT_FLOAT_EQ(rdyn(1, 7), 100.0f);
  EXPECT_FLOAT_EQ(rdyn(1, 8), 50.0f);
  EXPECT_FLOAT_EQ(rdyn(1, 9), 30.0f);
  EXPECT_EQ(kdyn(1, 7), 1);
  EXPECT_EQ(kdyn(1, 2), 1);
  // A PID controller of "/" only: zero gains, the reciprocal periods and the filter strength.
  for (std::int32_t w = 46; w <= 54; ++w) EXPECT_FLOAT_EQ(rdyn(1, w), 0.0f) << w;
  // Filter periods are stored as reciprocals: 0.1 stands for a period of 10, and the 0.4 of the
  // next three words for 2.5.
  EXPECT_FLOAT_EQ(rdyn(1, 55), 0.1f);
  for (std::int32_t w = 56; w <= 58; ++w) EXPECT_FLOAT_EQ(rdyn(1, w), 0.4f) << w;
  EXPECT_FLOAT_EQ(rdyn(1, 59), 1.0f);

  // A body reference with a global x/y and a relative heading.
  clear_output();
  // B0 carries no groups and serves only as the reference, so the DP group belongs to body 2 in
  // the checks below. The card 2 1 5 is the extra one that a body reference brings.
  ASSERT_EQ(read(moored("B0", "") + moored("B1", kThrusters + dp("1", "10 20 90 0 0 B0\n2 1 5\n"))),
            0)
      << output();
  EXPECT_EQ(kdyn(2, 13), 2);
  EXPECT_EQ(kdyn(2, 14), 1);
  // With a body reference the third number is a heading, stored in radians in word 3; word 9,
  // which held the third number for GBCIRCLE, stays 0.
  EXPECT_FLOAT_EQ(rdyn(2, 3), RAD(90.0f));
  EXPECT_FLOAT_EQ(rdyn(2, 7), 10.0f);
  EXPECT_FLOAT_EQ(rdyn(2, 8), 20.0f);
  EXPECT_FLOAT_EQ(rdyn(2, 9), 0.0f);
  EXPECT_FLOAT_EQ(rdyn(2, 10), 5.0f);
  EXPECT_TRUE(shown("GLOBAL X-REFERENCE"));
  EXPECT_TRUE(shown("HEADING REF. REL. TO BODY B0"));
}

TEST_F(DpSystemTest, ExternalUsersAndGuidance) {
  const std::string ext = dp("1", "0 0 0 0 0 EXTREF\nref.so\n5\n");
  const std::string user = dp("3", "0 0 0 0 0 GLOBAL\n", "EXTE DYNA POSI\nctrl.so\n3\n");
  ASSERT_EQ(read(moored("B1", kThrusters + ext) + moored("B2", kThrusters + user)), 0) << output();
  // The external reference of B1 and the external controller of B2 share one running number, 1 and
  // 2, though they are kept in different words of the record.
  EXPECT_EQ(kdyn(1, 19), 1);
  EXPECT_EQ(kdyn(2, 18), 2);
  const View1<std::int32_t> points = dms::array_view<std::int32_t>(wa_->all(), ip::DRLF);
  // DRLF holds running totals: the first user has 5 values, the second 3, so the entries are 0, 5
  // and 5 + 3 = 8. User n owns the values from entry n + 1 of this total up to the next entry.
  EXPECT_EQ(points(1), 0);
  EXPECT_EQ(points(2), 5);
  EXPECT_EQ(points(3), 8);
  // B1 has the PID block, 45 + 14 = 59; the external controller of B2 adds nothing to its frame of
  // 45.
  EXPECT_EQ(isys()(sy::NIRDYN), 59 + 45);

  // Guidance without waypoints still writes its record; one with two behind it.
  clear_output();
  const std::string none = dp("1", "0 0 0 0 0 GUIDANCE\n1\n0 1 1\n200 0.1 0.2\n");
  const std::string two =
      dp("1", "0 0 0 0 0 GUIDANCE\n2\n2 2 2\n/ 0.1 0.2\n1 2 3 4 90 6 7\n8 9 10 11 0 12 13\n");
  ASSERT_EQ(read(moored("B1", kThrusters + none) + moored("B2", kThrusters + two)), 0) << output();
  const View1<std::int32_t> guide = dms::array_view<std::int32_t>(wa_->all(), ip::KGUIDE);
  EXPECT_EQ(guide(6), 1);
  // A guidance record takes 9 words, so the record of B2 starts at word 10 even though B1 has no
  // waypoints.
  EXPECT_EQ(guide(9 + 1), 2);
  EXPECT_EQ(guide(9 + 2), 2);
  EXPECT_EQ(guide(9 + 6), 1);
  EXPECT_EQ(isys()(sy::kWaypoints), 2);
  const View1<float> waypoints = dms::array_view<float>(wa_->all(), ip::RWAYPT);
  EXPECT_FLOAT_EQ(waypoints(5), RAD(90.0f));
  // The seven numbers of a waypoint card spread over ten words: the sixth, 6, is in word 7 and the
  // seventh in word 8, and the second waypoint starts at word 11 with its 8.
  EXPECT_FLOAT_EQ(waypoints(7), 6.0f);
  EXPECT_FLOAT_EQ(waypoints(8), 7.0f);
  EXPECT_FLOAT_EQ(waypoints(11), 8.0f);
  // The slash on the card of B2 leaves the first value at its default of 200, while the numbers
  // behind it are still read.
  EXPECT_FLOAT_EQ(rdyn(2, 7), 200.0f);
  EXPECT_FLOAT_EQ(rdyn(2, 35), 0.2f);
}

TEST_F(DpSystemTest, RefusedGroups) {
  struct Case {
    std::string groups, text;
  };
  // The cases cover choices outside the accepted values (controller type 5, IDPMOD 3, guidance
  // type 3), groups in the wrong order or given twice, and zeros that cannot be used, such as a
  // yaw filter period whose reciprocal would not exist.
  const std::vector<Case> cases = {
      {kThrusters + dp("5"), "*** ERROR, INCONSISTENCY IN CHOICE OF DP-CONTROLLER"},
      {dp("1", "0 0 0 0 0 GLOBAL\n", "") + kThrusters, "*** ERROR, DP-SYSTEM DATA HAVE NOT BEEN READ"},
      {kThrusters + dp("1", "0 0 0 0 0 GLOBAL\n", kPid, "0 0 0 1 1 0"),
       "ERROR - DP force has to be alloc. in 1 DOF"},
      {kThrusters + dp("1", "0 0 0 0 0 GLOBAL\n", kPid, "1 1 1 3 1 0"),
       "     3 = IDPMOD  --- Not allowed ---"},
      {kThrusters + dp("1", "0 0 0 0 0 GLOBAL\n", kPid + kPid),
       "*** ERROR, DP-FILTER DATA HAS ALREADY BEEN READ FOR THIS BODY"},
      {kThrusters + dp("1", "0 0 0 0 0 GLOBAL\n", "PID CONT DATA\n/\n/\n/\n10 1 2.5 2.5 0\n"),
       "FILTER PERIOD YAW"},
      {kThrusters + dp("1", "0 0 0 0 0 GUIDANCE\n3\n"), "INCONSISTENCY IN GUIDANCE TYPE, IGTYP"},
      {kThrusters + dp("1", "0 0 0 0 0 EXTREF\nref.so\n0\n"), "NPCUR must be larger than 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    clear_output();
    // Only the sign of the status is tested; the message shows which rule refused the group.
    EXPECT_LT(read(moored("B1", c.groups)), 0);
    EXPECT_TRUE(shown(c.text)) << output();
  }
  // In the sizing pass a missing NPCUR card is reported without an error of its own.
  clear_output();
  EXPECT_LT(read(moored("B1", kThrusters + dp("1", "0 0 0 0 0 EXTREF\nref.so\n"))), 0);
  EXPECT_TRUE(shown("*** ERROR *** Line with NPCUR is missing"));
}

TEST_F(DpSystemTest, ControlledThrustersOfTheSecondFormat) {
  const std::string thrusters = thruster2("T1") + thruster2("T2") + thruster2("T3");
  // A card holds the name, the type (2 azimuth, 1 fixed), three coordinates, the direction in
  // degrees, the least and greatest force, and the force rate. An azimuth thruster ends with its
  // turning rate in degrees, the 5 of T1. T2 may have a negative least force because it is fixed.
  const std::vector<std::string> controlled = {"T1 2 1 2 3 90 0 100 10 5", "T2 1 4 5 6 0 -5 50 1",
                                               "T3 1 7 8 9 0 0 50 0.01"};
  ASSERT_EQ(read(moored("B1", thrusters + dp2("1", controlled))), 0) << output();
  // With N = 3 the integer frame is 26 + 2 * 3 = 32 words.
  EXPECT_EQ(isys()(sy::NIKDYN), 32);
  // 39 + 11 * 3 = 72 words of frame, then the 14 of the PID block.
  EXPECT_EQ(isys()(sy::NIRDYN), 86);
  EXPECT_EQ(kbdy(1, kb::kDpGroupKind), 2);
  // Word 20 is the length of the real frame before the thrusters, so their first block starts at
  // word 40.
  EXPECT_EQ(kdyn(1, 20), 39);
  EXPECT_EQ(kdyn(1, 25), 3);
  EXPECT_EQ(kdyn(1, 26), 11);
  // From word 27 on each thruster has a pair, its type and then its identifier: T1 in 27 and 28,
  // T3 in 31 and 32.
  EXPECT_EQ(kdyn(1, 27), 2);
  EXPECT_EQ(kdyn(1, 28), GET_ID("T1", ORVA_NAMESPACE::kThrusters));
  EXPECT_EQ(kdyn(1, 31), 1);
  EXPECT_EQ(kdyn(1, 32), GET_ID("T3", ORVA_NAMESPACE::kThrusters));
  // Blocks of 11 words from 40: position, direction, limits, two zeros, rates, 1.
  EXPECT_FLOAT_EQ(rdyn(1, 40), 1.0f);
  EXPECT_FLOAT_EQ(rdyn(1, 43), RAD(90.0f));
  EXPECT_FLOAT_EQ(rdyn(1, 48), 10.0f);
  EXPECT_FLOAT_EQ(rdyn(1, 49), RAD(5.0f));
  EXPECT_FLOAT_EQ(rdyn(1, 50), 1.0f);
  EXPECT_FLOAT_EQ(rdyn(1, 51), 4.0f);
  EXPECT_FLOAT_EQ(rdyn(1, 60), 0.0f);  // a fixed thruster has no azimuth rate
  // The third block starts at 40 + 2 * 11 = 62 and the force rate is its ninth word, 70. A rate of
  // exactly 0.01 is accepted.
  EXPECT_FLOAT_EQ(rdyn(1, 70), 0.01f);
  // The PID block behind the thrusters.
  EXPECT_FLOAT_EQ(rdyn(1, 82), 0.1f);
  EXPECT_FLOAT_EQ(rdyn(1, 86), 1.0f);

  // The KRIL controller without thrusters.
  clear_output();
  ASSERT_EQ(read(moored("B1", thrusters + dp2("4", {}))), 0) << output();
  EXPECT_EQ(isys()(sy::NIKDYN), 26);
  EXPECT_EQ(isys()(sy::NIRDYN), 39);
  // The count is 0, yet the words per thruster in word 26 are still set.
  EXPECT_EQ(kdyn(1, 25), 0);
  EXPECT_EQ(kdyn(1, 26), 11);
}

TEST_F(DpSystemTest, RefusedControlledThrusters) {
  const std::string thrusters = thruster2("T1") + thruster2("T2");
  struct Case {
    std::string groups, text;
    // Compared exactly: -999 is the fatal status that ends the reading, while a small negative
    // number counts the errors found.
    std::int32_t ierr;
  };
  const std::vector<Case> cases = {
      {thrusters + dp2("1", {"TX 1 0 0 0 0 0 10 1"}), " *** ERROR ***  THRUSTER NOT FOUND : TX",
       -999},
      {thrusters + dp2("1", {"T1 1 0 0 0 0 0 10 1", "T1 1 0 0 0 0 0 10 1"}),
       " *** ERROR ***  THRUSTER ALREADY DEFINED IN DP-SYSTEM : T1", -999},
      {thrusters + dp2("1", {"T1 2 0 0 0 0 -1 10 1 1"}),
       "*** ERROR, FMIN should be positive for azimuth thrusters", -1},
      {thrusters + dp2("1", {"T1 1 0 0 0 0 0 10 0.005"}),
       "*** ERROR, FRATE should be greater than 0.01", -1},
      {thrusters + dp2("1", {}), "must be greater than 0 when control system type is not KRIL.",
       -1},
      // Three DOFs allocated on two thrusters of one DOF, and a DP format other than the
      // thrusters'.
      {thrusters + dp("1"), "** ERROR ** DP model and Thruster model are not consistent", -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    clear_output();
    EXPECT_EQ(read(moored("B1", c.groups)), c.ierr) << output();
    EXPECT_TRUE(shown(c.text));
  }
  // This relies on the output of the last case, which is cleared only when an iteration starts.
  // That case must stay last; its two messages also explain its status of -2.
  EXPECT_TRUE(shown("** ERROR ** Too few force DOFs for thrusters\n"));
  // More than 100 controlled thrusters are refused when sizing.
  clear_output();
  EXPECT_LT(read(moored("B1", thrusters + "DYNA POSI CONT\na\nb\nc\n101\n")), 0);
  EXPECT_TRUE(shown("thrusters is 100."));
  // A thruster of another body.
  clear_output();
  // T1 exists, but in B1, and the DP group is in B2. The message differs from the one for an
  // unknown name.
  EXPECT_EQ(read(moored("B1", thruster2("T1")) +
                 moored("B2", thruster2("T2") + dp2("1", {"T1 1 0 0 0 0 0 10 1"}))),
            -999);
  EXPECT_TRUE(shown(" *** ERROR ***  THRUSTER NOT FOUND FOR THIS BODY : T1")) << output();
}

// A file cut among the controlled thrusters of the second format, or just after their count,
// ends the reading with the group's fatal status, not at the card reader's end-of-file limit.
TEST_F(DpSystemTest, AFileCutAmongTheControlledThrustersIsRefused) {
  file_end_.clear();
  const std::string thrusters = thruster2("T1") + thruster2("T2");
  // The count promises 20 thrusters while none or two cards follow, so the text ends inside the
  // list.
  for (const std::string cut : {"DYNA POSI CONT\ndp one\ndp two\ncontrolled thrusters\n20\n",
                                "DYNA POSI CONT\ndp one\ndp two\ncontrolled thrusters\n20\n"
                                "T1 1 0 0 0 0 0 10 1\nT2 1 0 0 0 0 0 10 1\n"}) {
    SCOPED_TRACE(cut);
    clear_output();
    std::int32_t ierr = 0;
    // If the reading throws, ierr keeps its 0 and the next check fails as well.
    EXPECT_NO_THROW(ierr = read(moored("B1", thrusters + cut)));
    EXPECT_EQ(ierr, -999) << output();
    EXPECT_TRUE(shown(" *** ERROR RETURN FROM ROUTINE - REDYNP\n *** AT OR NEAR LABEL  400, "
                      "IERR = -999   ***\n"))
        << output();
    EXPECT_FALSE(shown("PROGRAM ABORTED BY FREAD"));
  }
}

// A Kalman filter with the given flag card, estimated lines and hawsers (ILINE 4).
std::string kalman(const std::string& lines, const std::string& hawsers) {
  // The three rows behind the filter card are the stiffness matrix. The masses follow the lines
  // and hawsers, then three cards of gains, and the last three cards keep their defaults.
  return "KALM FILT DATA\n4 1\n1 1 1 0.25 10\n1 0 0\n0 1 0\n0 0 1\n" + lines + hawsers +
         "1000 1000 1e6\n-1 -2\n-1 -2\n-1 -2\n/\n/\n/\n";
}
std::string line_table(const std::vector<std::string>& points) {
  std::string s = "100 200\n5 6\n" + std::to_string(points.size()) + "\n";
  for (const std::string& p : points) s += p + "\n";
  return s;
}

TEST_F(DpSystemTest, KalmanFilterLinesAndHawsers) {
  // One line of two points and one hawser; the hawser is no coupling, which the check after
  // reading reports, but the reader's words stand.
  const std::string filter = kalman("1\n" + line_table({"10 100", "20 200"}), "1\nHAW1\n50 7\n");
  EXPECT_LT(read(moored("B1", kThrusters + dp("2", "0 0 0 0 0 GLOBAL\n", filter))), 0);
  EXPECT_TRUE(shown("is not a valid Coupling Name")) << output();
  // The frame of 22 and the two counts, then 2 words for the line and 3 for the hawser.
  EXPECT_EQ(isys()(sy::NIKDYN), 24 + 2 + 3);
  // The frame of 45 and a filter block of 42 words make 87. The line table takes 4 words and 2 for
  // each of its points, 8 here, and the hawser 3.
  EXPECT_EQ(isys()(sy::NIRDYN), 87 + 8 + 3);
  // The number of lines, then the points of the line and the word 88 where its table starts, then
  // the number of hawsers and the hawser's 7 and identifier.
  const std::vector<std::int32_t> words = {1, 2, 88, 1, 7,
                                           GET_ID("HAW1", ORVA_NAMESPACE::kControlReferences)};
  for (std::int32_t w = 23; w <= 28; ++w) EXPECT_EQ(kdyn(1, w), View1{words}(w - 22)) << w;
  EXPECT_EQ(kdyn(1, 2), 2);
  EXPECT_EQ(kdyn(1, 4), 4);
  EXPECT_FLOAT_EQ(rdyn(1, 88), 100.0f);
  // Points are read as pairs but stored by column: both first values in 92 and 93, then both
  // second values.
  EXPECT_FLOAT_EQ(rdyn(1, 92), 10.0f);
  EXPECT_FLOAT_EQ(rdyn(1, 93), 20.0f);
  EXPECT_FLOAT_EQ(rdyn(1, 94), 100.0f);
  EXPECT_FLOAT_EQ(rdyn(1, 95), 200.0f);
  EXPECT_FLOAT_EQ(rdyn(1, 96), 50.0f);
  // The stiffness row by row, the masses, the gains kind by kind.
  EXPECT_FLOAT_EQ(rdyn(1, 46 + 6), 1.0f);
  // Offsets 6 to 14 hold the nine stiffness words, so the diagonal of ones falls on 6, 10 and 14,
  // and the masses follow at 15 to 17.
  EXPECT_FLOAT_EQ(rdyn(1, 46 + 10), 1.0f);
  EXPECT_FLOAT_EQ(rdyn(1, 46 + 17), 1e6f);
  EXPECT_FLOAT_EQ(rdyn(1, 46 + 21), -2.0f);
  EXPECT_FLOAT_EQ(rdyn(1, 46 + 25), 0.1f);  // RKY1
  EXPECT_FLOAT_EQ(rdyn(1, 46 + 35), 0.01f);  // RKD4
}

TEST_F(DpSystemTest, KalmanFilterTables) {
  struct Case {
    std::vector<std::string> points;
    bool monotonic;
  };
  // Equal neighbouring values of L pass, as in 10, 20, 20, 30; a rise from 10 to 20 followed by a
  // fall to 15 is refused.
  const std::vector<Case> cases = {{{"10 1", "20 2", "20 3", "30 4"}, true},
                                   {{"20 1", "20 2", "10 3", "30 4"}, true},
                                   {{"10 1", "20 2", "15 3"}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points.size());
    clear_output();
    const std::int32_t ierr = read(moored(
        "B1", kThrusters + dp("2", "0 0 0 0 0 GLOBAL\n", kalman("1\n" + line_table(c.points), "0\n"))));
    // The comparison works both ways: the message must appear for a refused table and must be
    // absent for an accepted one.
    EXPECT_EQ(shown("*** ERROR, L should be monotonic (data table of the estimated nonlinear line "
                    "in the Kalman filter)"),
              !c.monotonic);
    EXPECT_EQ(ierr == 0, c.monotonic) << output();
  }
  // More lines than the tables hold, and a line of one point, are refused when sizing.
  clear_output();
  EXPECT_LT(read(moored("B1", kThrusters + dp("2", "0 0 0 0 0 GLOBAL\n", kalman("37\n", "0\n")))), 0);
  EXPECT_TRUE(shown(" *** ERROR, maximum value for NNL is 36"));
  // The refusal comes in the sizing pass, before the pass that prints the filter heading.
  EXPECT_FALSE(shown("== KALMAN FILTER DATA =="));
  clear_output();
  EXPECT_LT(read(moored("B1", kThrusters + dp("2", "0 0 0 0 0 GLOBAL\n",
                                              kalman("1\n" + line_table({"10 1"}), "0\n")))),
            0);
  EXPECT_TRUE(shown(" *** ERROR, minimum value for NLT is 2"));
}

TEST_F(DpSystemTest, KalmanFilterOfTheSecondFormat) {
  // Without lines the thruster words follow the frame directly; the filter block after them.
  const std::string filter =
      "KALM FILT DATA\n1 0\n1 1 1 0.25 10\n1000 1000 1e6\n-1 -2\n-1 -2\n-1 -2\n/\n/\n/\n";
  ASSERT_EQ(read(moored("B1", thruster2("T1") + thruster2("T2") + thruster2("T3") +
                                  dp2("2", {"T1 1 0 0 0 0 0 10 1"}, filter))),
            0)
      << output();
  EXPECT_EQ(isys()(sy::NIKDYN), 28);
  // 39 words of frame and 42 of filter block make 81, and the one controlled thruster adds 11.
  EXPECT_EQ(isys()(sy::NIRDYN), 81 + 11);
  EXPECT_EQ(kdyn(1, 25), 1);
  EXPECT_EQ(kdyn(1, 27), 1);
  EXPECT_FLOAT_EQ(rdyn(1, 51), 1.0f);  // DRAGX at 40 + 11N
  EXPECT_TRUE(shown("XG CURRENT GAIN"));
}

}  // namespace
}  // namespace orva::dp_system_test
