/*
 * Builds card decks for a moored body B1 with one or two thrusters, runs them through the
 * positioning reader and checks the returned status, the stored thruster words and the printed
 * error texts. The helper thruster() assembles a valid deck whose blocks a test replaces one at a
 * time, so a failure points at the replaced block. Accepted decks are checked word by word in the
 * integer and real thruster arrays; refused ones by a negative status and their message.
 */
#include "sysdesc/thruster_second_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/print_helpers.h"
#include "runadmin/id_map.h"
#include "sysdesc/positioning_test_fixture.h"

namespace orva::thruster_second_format_test {

namespace {

namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;
using positioning_test::moored;

// Gives the tests 1-based access to the thruster words, kthr for integers and rthr for reals, both
// viewed in the fixture's work array from the bases KTHR and RTHR.
class Thruster2Test : public positioning_test::PositioningReaderTest {
 protected:
  std::int32_t kthr(std::int32_t w) {
    return dms::array_view<std::int32_t>(wa_->all(), ip::KTHR)(w);
  }
  float rthr(std::int32_t w) { return dms::array_view<float>(wa_->all(), ip::RTHR)(w); }
};

// A thruster: identifier and type, then its cards from the position on; `model` holds the
// thrust computation cards, `loss` the loss cards, `dirs` the direction cards.
std::string thruster(const std::string& card1, const std::string& model = "0\n1.1\n",
                     const std::string& loss = "0\n", const std::string& dirs = "0\n",
                     const std::string& diam = "2.5") {
  // A first card containing " 4", such as "T1 4 0", gets one more card, "12 1", after the fourth.
  // The search covers the whole card, so a 4 in the third item would add it too.
  const bool turnable = card1.find(" 4") != std::string::npos;
  return "THRU SYST DATA\n" + card1 + "\n1 2 3\n" + diam + " 100 45\n0 500 10 1\n" +
         (turnable ? "12 1\n" : "") + "1 1 1 1\n" + model + loss + dirs + "0\n";
}

// Makes a table block: the row count, then rows of J, KT and KQ. rows(4, 10) gives J 11 to 14, KT
// 0.1 to 0.4 and KQ 0.01 to 0.04, so a value found in the record tells its row and column.
std::string rows(std::int32_t n, float j0) {
  std::string s = std::to_string(n) + "\n";
  for (std::int32_t j = 1; j <= n; ++j) {
    s += std::to_string(j0 + j) + " " + std::to_string(0.1f * j) + " " +
         std::to_string(0.01f * j) + "\n";
  }
  return s;
}

// The 58 real words add up as 22 ahead of the tables, 3 x (5 + 4) = 27 for the two tables and 3 x
// 3 = 9 for the directions.
TEST_F(Thruster2Test, TablesOfAllKindsInTheRecord) {
  const std::string t = thruster("T1 4 0", "2\n" + rows(5, 0) + rows(4, 10), "0\n",
                                 "3\n0 1 0\n90 0.9 0\n180 0.8 5\n");
  ASSERT_EQ(read(moored("B1", t)), 0) << output();
  EXPECT_EQ(isys()(sy::NIKTHR), 14);
  EXPECT_EQ(isys()(sy::NIRTHR), 58);
  EXPECT_EQ(kthr(1), 4);
  EXPECT_EQ(kthr(3), 1);
  EXPECT_EQ(kthr(6), 2);
  EXPECT_EQ(kthr(7), 3);
  EXPECT_EQ(kthr(11), 5);
  EXPECT_EQ(kthr(12), 4);
  EXPECT_EQ(kthr(13), 22);
  EXPECT_EQ(kthr(14), GET_ID("T1", ORVA_NAMESPACE::kThrusters));
  // Angles are given in degrees on the cards and expected in radians in the record; the 12 comes
  // from the extra card of a type 4 thruster.
  EXPECT_FLOAT_EQ(rthr(5), RAD(45.0f));
  EXPECT_FLOAT_EQ(rthr(10), RAD(12.0f));
  EXPECT_FLOAT_EQ(rthr(14), 2.5f);
  // Forward J 23-27, KT 28-32, KQ 33-37; reverse J 38-41, KT 42-45, KQ 46-49.
  EXPECT_FLOAT_EQ(rthr(23), 1.0f);
  EXPECT_FLOAT_EQ(rthr(27), 5.0f);
  EXPECT_FLOAT_EQ(rthr(28), 0.1f);
  EXPECT_FLOAT_EQ(rthr(37), 0.05f);
  EXPECT_FLOAT_EQ(rthr(38), 11.0f);
  EXPECT_FLOAT_EQ(rthr(45), 0.4f);
  EXPECT_FLOAT_EQ(rthr(49), 0.04f);
  // Directions 50-52, efficiencies 53-55, deviations (accepted here) 56-58.
  EXPECT_FLOAT_EQ(rthr(51), RAD(90.0f));
  EXPECT_FLOAT_EQ(rthr(55), 0.8f);
  EXPECT_FLOAT_EQ(rthr(58), RAD(5.0f));
  EXPECT_EQ(kbdy(1, sysdb::kbdy::kThrusterModel), 2);
}

// Both rising and falling z/D are accepted, but equal neighbours (0.5 0.5) and a change of
// direction (1.0 0.8 0.9) are refused. Model 0 stores no table, so the losses start right at word
// 23.
TEST_F(Thruster2Test, SurfaceProximityLosses) {
  struct Case {
    std::string zd;
    bool accepted;
  };
  const std::vector<Case> cases = {{"0.5 1.0 1.0 2.0", true}, {"2 1 0.5 0.4", true}, {"2 1 0.5 0.5", false},
                                   {"0.5 1.0 0.8 0.9", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zd);
    clear_output();
    const std::int32_t ierr =
        read(moored("B1", thruster("T1 1 0", "0\n1.1\n", "1\n4\n" + c.zd + "\n1 0.9 0.8 0.7\n")));
    if (c.accepted) {
      ASSERT_EQ(ierr, 0) << output();
      EXPECT_EQ(kthr(8), 1);
      EXPECT_EQ(kthr(10), 4);
      // z/D in words 23-26, the loss factors in 27-30.
      EXPECT_FLOAT_EQ(rthr(26), c.zd[0] == '0' ? 2.0f : 0.4f);
      // Word 28 is the second loss factor, which shows that the factors follow the four z/D values
      // directly.
      EXPECT_FLOAT_EQ(rthr(28), 0.9f);
    } else {
      EXPECT_LT(ierr, 0);
      EXPECT_TRUE(shown("*** ERROR, ZD ARRAY SHOULD BE MONOTONIC")) << output();
    }
  }
}

// A repeated name gives exactly -999. For the other decks just the sign is checked, as the number
// of errors counted is not the point; the message tells which block was refused.
TEST_F(Thruster2Test, RefusedThrusters) {
  // The same identifier twice stops the reading.
  EXPECT_EQ(read(moored("B1", thruster("T1 1 0") + thruster("T1 1 0"))), -999);
  EXPECT_TRUE(shown(" \n \n *** ERROR ***  MULTIPLE USE OF THRUSTER NAME : T1"));
  struct Case {
    std::string groups, text;
  };
  const std::vector<Case> cases = {
      // A table of directions for a thruster type without room for one.
      {thruster("T1 1 0", "0\n1.1\n", "0\n", "1\n0 1 0\n"), "NUMBER OF DIRECTIONS"},
      {thruster("T1 1 0", "-1\n"), "THRUST COMPUTATION MODEL"},
      {thruster("T1 1 0", "3\n"), "THRUST COMPUTATION MODEL"},
      {thruster("T1 1 0", "1\n0\n"), "LENGTH OF THRUST TABLE"},
      // A table longer than the file: refused where the file ends, the program goes on.
      {thruster("T1 1 0", "1\n2147483647\n1 0.1 0.01\n"), "LENGTH OF THRUST TABLE"},
      {thruster("T1 1 0", "2\n1\n1 0.1 0.01\n99999999\n"), "LENGTH OF THRUST TABLE"},
      {thruster("T1 1 0", "0\n1.1\n", "2\n"), "ILOSS MUST BE EQUAL TO 0 OR 1"},
      {thruster("T1 4 0", "0\n1.1\n", "0\n", "2\n0 1 0\n0 1 0\n"),
       "*** ERROR, DIRECTIONS SHOULD  BE INCREASING"},
      {thruster("T1 4 0", "0\n1.1\n", "0\n", "1\n0 1.5 0\n"),
       "*** ERROR, TFACT SHOULD BE >0 AND <=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Without this a message left by the case before could satisfy the check, since several cases
    // expect the same text.
    clear_output();
    EXPECT_LT(read(moored("B1", c.groups)), 0);
    EXPECT_TRUE(shown(c.text)) << output();
  }
}

// With ifile_ at 0 the normal print of the diameter is absent, while the error text must still
// appear. The status is exactly -1, a single counted error.
TEST_F(Thruster2Test, ATooSmallDiameterIsReportedAtAnyPrintAmount) {
  ifile_ = 0;
  EXPECT_EQ(read(moored("B1", thruster("T1 1 0", "0\n1.1\n", "0\n", "0\n", "0.005"))), -1);
  EXPECT_TRUE(shown("     *** ERROR ***\n     Too small thruster diam.")) << output();
  EXPECT_FALSE(shown("THRUSTER DIAMETER"));
}

}  // namespace
}  // namespace orva::thruster_second_format_test
