/*
 * Feeds short card texts to REAST in a counting pass and a storing pass, and compares the table,
 * the reals, the printed text and the card left current with values worked out by hand. The first
 * pass sizes the arrays of the second, so the two must agree on the words of each joint, refused
 * ones included. SORTAST gets tables built straight from pairs of names and is judged by row
 * order, or by an untouched table after an error. The last test runs a complete body text, where
 * bodies read before their masters must still be placed after them.
 */
#include "sysdesc/articulated_structure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runadmin/sysdb_couplings.h"
#include "sysdesc/body_groups_test_fixture.h"

namespace orva::articulated_structure_test {
namespace {

namespace art = sysdb::artstr;
namespace ns = ORVA_NAMESPACE;
using body_groups_test::body;
using body_groups_test::name_of;

constexpr float kPi = 3.14159265f;

// One member's cards (master MAST), then the next keyword card.
std::string member(const std::string& mode, const std::string& limits, const std::string& control,
                   const std::string& tail = "") {
  // The card "1 2 3" ends up in real words 4 to 6, so word 6 must read 3. A non-empty tail has to
  // end in a newline, because the closing keyword card is appended directly to it.
  return "MAST\n0 0 0\n1 2 3\n" + mode + "\n" + limits + "\n" + control + "\n" + tail +
         "NEXT GROUP\n";
}

struct Joints {
  // next starts at 1 because RJNT words are numbered from 1; njnt starts at 0 because the storing
  // pass fills row njnt + 1.
  std::int32_t maxjnt = 0, nirjnt = 0, njnt = 0, next = 1, ierr = 0;
  std::vector<std::int32_t> locflg;
  std::vector<std::int32_t> kjnt;
  std::vector<float> rjnt;
  std::string after;  // the first item of the card left current after the last member

  // The table's words name its columns.
  std::int32_t cell(layout::word_t<art::kLayout> column, std::int32_t j) const {
    // maxjnt is the row count the table was stored with. The table lies column by column, so
    // another row count would address a different column.
    return View1{kjnt}(static_cast<std::int32_t>(art::entry(column.position(), j, maxjnt)));
  }
  float real(std::int32_t w) const { return View1{rjnt}(w); }
};

class ReastTest : public body_groups_test::BodyGroupsTest {
 protected:
  // Both passes over the members' cards, each member passed over to the next keyword card
  // afterwards as the body reader does; the store sized by the counting pass.
  Joints joints(const std::string& cards, std::int32_t members, std::int32_t ierr0 = 0) {
    // Every member is read as body 1, MEMB. In a text of two members, the "NEXT GROUP" card
    // closing the first takes the place of the type card before the second.
    Joints j;
    input(cards, {"MEMB", "MAST"});
    for (std::int32_t m = 0; m < members; ++m) {
      // A fresh flag for each member: all share body 1, and a flag kept from the member before
      // would be reported as a location set twice.
      std::int32_t flag = 0;
      // The three numbers before ierr are MODE, IFILE and lpu. MODE 1 only counts, so empty spans
      // will do for the table and the reals, and njnt and next keep their starting values for the
      // second pass.
      REAST(1, {}, {}, j.njnt, j.next, flag, j.maxjnt, j.nirjnt, 1, 2, 6, j.ierr);
      FRSKIP(0);
    }
    // Seven columns for each counted joint. Sizing both arrays exactly from the counts ties the
    // storing pass to what the counting pass found.
    j.kjnt.assign(7 * static_cast<std::size_t>(j.maxjnt), 0);
    j.rjnt.assign(static_cast<std::size_t>(j.nirjnt), 0.0f);
    units().rewind(kIn);
    // Drops whatever the counting pass did to ierr, so the tests see the errors of the storing
    // pass alone, counted on from ierr0.
    j.ierr = ierr0;
    for (std::int32_t m = 0; m < members; ++m) {
      std::int32_t flag = 0;
      REAST(1, j.kjnt, j.rjnt, j.njnt, j.next, flag, j.maxjnt, j.nirjnt, 2, 2, 6, j.ierr);
      j.locflg.push_back(flag);
      FRSKIP(0);
    }
    j.after = current_card();
    return j;
  }
};

TEST_F(ReastTest, ModesLimitsAndMotionControls) {
  struct Case {
    std::string mode, limits, control, tail;
    std::int32_t dof, words;
    std::vector<float> stored;  // initial position, limits, speed, acceleration
  };
  const float deg = kPi / 180.0f;
  // Angles go in as degrees and are stored as radians: 10 becomes 0.17453 and 5 becomes 0.08727.
  // Lengths stay as read. The PHX row shows that a negative speed or acceleration is stored by its
  // size. The words are 11 for no control, 11 + 1 = 12 for HLA and 11 + 7 * 2 = 25 for two
  // sequences.
  const std::vector<Case> cases = {
      {"PHI", "0 -90 90 10 5", "NONE", "", 4, 11, {0.0f, -kPi / 2, kPi / 2, 0.17453f, 0.08727f}},
      {"PHX", "0 -90 90 -10 -5", "NONE", "", 4, 11, {0.0f, -kPi / 2, kPi / 2, 0.17453f, 0.08727f}},
      {"theta", "30 0 60 1 1", "none", "", 5, 11, {30 * deg, 0.0f, 60 * deg, deg, deg}},
      {"X", "1 -2 3 4 5", "HLAX", "CPL1\n", 1, 12, {1, -2, 3, 4, 5}},
      {"Z", "0 -10 10 1 5", "NRUN", "2 1\n0 1\n5 -1\n", 3, 25, {0, -10, 10, 1, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode + " " + c.control);
    const Joints j = joints(member(c.mode, c.limits, c.control, c.tail), 1);
    EXPECT_EQ(j.ierr, 0);
    EXPECT_EQ(j.maxjnt, 1);
    EXPECT_EQ(j.nirjnt, c.words);
    EXPECT_EQ(j.next, 1 + c.words);  // as much as the counting pass counted
    EXPECT_EQ(j.njnt, 1);
    // The joint itself gives the body its location, so REAST raises the flag from 0 to 1.
    EXPECT_EQ(j.locflg, std::vector<std::int32_t>{1});
    EXPECT_EQ(j.after, "NEXT");
    EXPECT_EQ(j.cell(art::kRealPosition, 1), 1);
    EXPECT_EQ(j.cell(art::kDof, 1), c.dof);
    EXPECT_EQ(name_of(j.cell(art::kSlave, 1), ns::kArticulatedTexts), "MEMB");
    EXPECT_EQ(name_of(j.cell(art::kMaster, 1), ns::kArticulatedMasters), "MAST");
    // The control word is kept as its first three letters in capitals: "none" is stored as NON and
    // "HLAX" as HLA.
    EXPECT_EQ(name_of(j.cell(art::kControl, 1), ns::kArticulatedTexts),
              to_upper(c.control.substr(0, 3)));
    EXPECT_FLOAT_EQ(j.real(6), 3.0f);  // master attachment Z
    for (std::int32_t k = 0; k < 5; ++k) {
      // Words 7 to 11 hold the initial position, lower limit, upper limit, speed and acceleration.
      // The tolerance covers the five decimals written in the cases.
      EXPECT_NEAR(j.real(7 + k), c.stored[static_cast<std::size_t>(k)], 1e-5f) << k;
    }
  }
  const Joints hla = joints(member("X", "0 0 1 1 1", "HLA", "CPL1\n"), 1);
  EXPECT_EQ(name_of(hla.cell(art::kControlData, 1), ns::kArticulatedTexts), "CPL1");
  EXPECT_TRUE(shown("HLA COUPLING NAME               : CPL1"));
  const Joints runs = joints(member("X", "0 -10 10 1 1", "NRU", "2 3\n0 20 5\n30 50 -5\n"), 1);
  // The control data column depends on the control word: for HLA it is the id of the coupling
  // name, for NRU the number of sequences, with their type in a column of its own.
  EXPECT_EQ(runs.cell(art::kControlData, 1), 2);
  EXPECT_EQ(runs.cell(art::kSequenceType, 1), 3);
  EXPECT_TRUE(shown("     ARTICULATED STRUCTURE MEMBER    : MEMB\n"
                    "     MASTER BODY                     : MAST\n"
                    "     MODE OF MOTION                  : X\n"
                    "     MOTION CONTROL                  : NRU"));
  EXPECT_TRUE(shown("== BODY LOCATION DATA =="));
}

TEST_F(ReastTest, SequenceTimesAndSpeeds) {
  // Type 1: TSTART 10, DELTAPOS 5, VSEQ 1, ASEQ pi/2 (a mean ramp acceleration of 1).
  Joints j = joints(member("X", "0 -100 100 2 5", "NRUN", "1 1\n10 5 1 1.5707963\n"), 1);
  EXPECT_EQ(j.ierr, 0);
  // The first six words are start, stop, speed, acceleration, end of the first ramp and start of
  // the last. The mean ramp acceleration is 2/pi * pi/2 = 1, so each ramp takes 1 s and covers
  // 0.5. The other 4 units take 4 s at speed 1: ramp to 11, steady to 15, stop at 16.
  const std::vector<float> type1 = {10, 16, 1, kPi / 2, 11, 15, 1};
  // Sequence words follow the joint's 11 fixed words, so the first sequence fills words 12 to 18.
  for (std::int32_t w = 0; w < 7; ++w) EXPECT_NEAR(j.real(12 + w), type1[w], 1e-5f) << w;

  // Type 2: the speed above VMAX is reset to it with a warning.
  j = joints(member("X", "0 -100 100 1 1", "NRUN", "1 2\n0 10 2 1\n"), 1);
  EXPECT_EQ(j.ierr, 0);
  EXPECT_TRUE(shown(" *** WARNING *** ABS(VSEQ) IS LARGHER THAN VMAX. NOW RESET TO ABS(VSEQ) = VMAX"));
  // ASEQ equals AMAX here, and only a larger value draws the warning.
  EXPECT_FALSE(shown("ASEQ IS LARGER THAN AMAX"));
  EXPECT_FLOAT_EQ(j.real(14), 1.0f);
  // With the speed cut to 1, the first ramp ends at 1 / 0.63661975 = 1.571 s. The distance is
  // speed times the duration less one ramp, 1 * (10 - 1.571) = 8.429.
  EXPECT_NEAR(j.real(16), 1.0f / 0.63661975f, 1e-5f);
  EXPECT_TRUE(shown("DISTANSE TO MOVE"));
  EXPECT_TRUE(shown("8.429"));  // 10 - 1 / 0.63661975

  // Type 3: the speed that moves DELTAPOS within the sequence.
  j = joints(member("X", "0 -100 100 5 1", "NRUN", "1 3\n0 10 4\n"), 1);
  EXPECT_EQ(j.ierr, 0);
  const float a = 0.63661975f;
  // The distance is v * T - v * v / a. With T = 10 and distance 4 this has two roots; the smaller,
  // about 0.429, is the one whose two ramps fit into the 10 s. No ASEQ is given, so a is 2/pi
  // times the AMAX of 1.
  EXPECT_NEAR(j.real(14), 0.5f * a * (10.0f - std::sqrt(100.0f - 16.0f / a)), 1e-5f);

  // A rotation limited to -180..180 degrees is unlimited: 400 degrees is accepted.
  j = joints(member("PHI", "0 -180 180 10 5", "NRUN", "2 1\n0 200\n50 200\n"), 1);
  EXPECT_EQ(j.ierr, 0);
}

TEST_F(ReastTest, RefusedMembersCountOneErrorAndKeepTheirBlock) {
  struct Case {
    std::string mode, limits, control, tail;
    std::vector<std::string> shown;
    // label is the number printed with the error; words is the size the joint keeps although it is
    // refused.
    std::int32_t label, words;
  };
  // A bad mode does not stop the reading of the control cards, since they decide the size: the
  // three R rows give 11, 12 and 25. A negative number of sequences adds nothing, so 11 remains.
  // In the PHI row the position runs 30, 60, 90 against a limit of 60, so the third sequence is
  // named. In the type 3 row, 10 units in 2 s leave 4 - 40 / 0.637 under the root, which is
  // negative, so no speed exists.
  const std::vector<Case> cases = {
      {"R", "0 0 1 1 1", "NONE", "",
       {" *** ERROR *** ILLEGAL VALUE FOR PARAMETER 'CHMOD'",
        "     Expected 'X', 'Y', 'Z', 'PHI', 'THETA' or 'PSI'."},
       8080, 11},
      {"R", "0 0 1 1 1", "HLA", "CPL\n", {"ILLEGAL VALUE FOR PARAMETER 'CHMOD'"}, 8080, 12},
      {"R", "0 0 1 1 1", "NRU", "2 1\n0 1\n1 1\n", {"'CHMOD'"}, 8080, 25},
      {"X", "0 -9 9 1 1", "NRUN", "1 1\n10 0\n",
       {" *** ERROR, CONFLICTING DIRECTIONS FOR DELTAPOS AND VSEQ"}, 8020, 18},
      {"X", "0 -9 9 1 1", "NRUN", "1 1\n10\n", {" *** ERROR, WRONG NUMBER OF INPUT PARAMETERS"},
       8010, 18},
      {"X", "0 -9 9 1 1", "NRUN", "1 2\n10 5\n",
       {" *** ERROR, TSTART LARGER THAN TSTOP", " BODY: MEMB, AFTER SEQUENCE:   1"}, 8040, 18},
      {"X", "0 -99 99 1 1", "NRUN", "1 3\n0 2 10\n",
       {" *** ERROR *** DELTAPOS TOO LARGE TO REALISE WITHIN SEQUENCE. SET TO ZERO."}, 8060, 18},
      {"PHI", "0 0 60 10 5", "NRUN", "3 1\n0 30 10 50\n10 30 10 50\n20 30 10 50\n",
       {" *** ERROR, ARTICULATED STRUCTURE MEMBER OUTSIDE MOTION LIMITS",
        " BODY: MEMB, AFTER SEQUENCE:   3"},
       8060, 32},
      // A sequence without acceleration, given or from AMAX, would never end its ramp.
      {"X", "0 -9 9 1 0", "NRUN", "1 1\n0 5\n",
       {" *** ERROR, ARTICULATED STRUCTURE SEQUENCE IS ILL DEFINED",
        " BODY: MEMB, SEQUENCE:   1"},
       8070, 18},
      {"X", "0 -9 9 1 1", "NRUN", "1 1\n0 5 1 0\n", {"SEQUENCE IS ILL DEFINED"}, 8070, 18},
      {"X", "0 -9 9 1 1", "NRUN", "-1 1\n", {" *** ERROR, NUMBER OF SEQUENCES IS NEGATIVE"}, 8100,
       11},
      {"X", "0 -9 9 1 1", "NRUN", "1 4\n0 5\n", {" *** ERROR, SEQUENCE TYPE MUST BE 1, 2 OR 3"},
       8110, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode + " " + c.tail);
    clear_output();
    // Starting from -1 shows that an error is subtracted from ierr, not assigned to it: one
    // refused member gives -2.
    const Joints j = joints(member(c.mode, c.limits, c.control, c.tail), 1, -1);
    EXPECT_EQ(j.ierr, -2);
    for (const std::string& s : c.shown) EXPECT_TRUE(shown(s)) << s;
    EXPECT_TRUE(shown("*** AT OR NEAR LABEL " + std::to_string(c.label)));
    EXPECT_EQ(j.nirjnt, c.words);
    EXPECT_EQ(j.next, 1 + c.words);
    EXPECT_EQ(j.locflg, std::vector<std::int32_t>{-1});  // no second "location not given"
    EXPECT_EQ(j.after, "NEXT");
  }
  // A location given before: reported after the member's cards, the flag kept.
  clear_output();
  input(member("X", "0 -9 9 1 1", "NONE"), {"MEMB", "MAST"});
  // maxjnt and nirjnt are set by hand to what the counting pass gives for one joint without
  // control; flag = 1 stands for a location already read.
  std::int32_t njnt = 0, next = 1, flag = 1, maxjnt = 1, nirjnt = 11, ierr = 0;
  std::vector<std::int32_t> kjnt(7, 0);
  std::vector<float> rjnt(11, 0.0f);
  REAST(1, kjnt, rjnt, njnt, next, flag, maxjnt, nirjnt, 2, 0, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(flag, 1);
  EXPECT_TRUE(shown(" *** ERROR, LOCATION DATA FOR THIS BODY HAS BEEN      SET BEFORE"));
  EXPECT_TRUE(shown("*** AT OR NEAR LABEL 8030"));

  // The joint after a refused member gets a block of its own.
  const Joints j = joints(member("X", "0 -9 9 1 1", "NRUN", "-1 1\n") + member("Y", "0 -9 9 1 1", "NONE"),
                        2);
  EXPECT_EQ(j.ierr, -1);
  // The refused joint keeps its 11 fixed words, so the second block starts at 1 + 11 = 12, and two
  // joints take 22 words in all.
  EXPECT_EQ(j.cell(art::kRealPosition, 2), 12);
  EXPECT_EQ(j.nirjnt, 22);
  EXPECT_EQ(j.next, 23);
  EXPECT_EQ(j.cell(art::kDof, 2), 2);
}

// --- SORTAST -------------------------------------------------------------------------------

struct Link {
  std::string member, master;
};

class SortastTest : public body_groups_test::BodyGroupsTest {
 protected:
  // KJNT of the links in reading order (column 1 the reading position), `extra` names added to
  // the members' namespace as control words and coupling names are.
  std::vector<std::int32_t> table(const std::vector<Link>& links,
                                  const std::vector<std::string>& bodies,
                                  const std::vector<std::string>& extra = {}) {
    // No cards are needed, only the body names, which SORTAST looks up to tell whether a chain's
    // first master exists.
    input("", bodies);
    const std::int32_t n = static_cast<std::int32_t>(links.size());
    std::vector<std::int32_t> kjnt(7 * links.size(), 0);
    const View1<std::int32_t> k(kjnt);
    std::int32_t ierr = 0, id = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
      const Link& l = View1{links}(i);
      // The reading position serves as a tag that shows after the sort which row came from where.
      k(static_cast<std::int32_t>(art::entry(art::kRealPosition.position(), i, n))) = i;
      ADD_ID(l.member, id, ns::kArticulatedTexts, ierr);
      k(static_cast<std::int32_t>(art::entry(art::kSlave.position(), i, n))) = id;
      // Members and masters are numbered in separate namespaces, so one body may have a different
      // id in each column, and the two columns can be matched only by name.
      ADD_ID(l.master, id, ns::kArticulatedMasters, ierr);
      k(static_cast<std::int32_t>(art::entry(art::kMaster.position(), i, n))) = id;
      for (const std::string& e : extra) ADD_ID(e, id, ns::kArticulatedTexts, ierr);
    }
    return kjnt;
  }
  static std::vector<std::string> members(const std::vector<std::int32_t>& kjnt) {
    const std::int32_t n = static_cast<std::int32_t>(kjnt.size() / 7);
    std::vector<std::string> out;
    for (std::int32_t i = 1; i <= n; ++i) {
      out.push_back(
          name_of(View1{kjnt}(static_cast<std::int32_t>(art::entry(art::kSlave.position(), i, n))),
                  ns::kArticulatedTexts));
    }
    return out;
  }
};

TEST_F(SortastTest, MastersComeFirstChainByChain) {
  struct Case {
    std::vector<Link> links;
    std::vector<std::string> bodies, extra, order;
  };
  // The second case opens with B, the first joint read whose master is no member; A follows with
  // A1 behind it. The third case shows that a chain is finished before the next begins: C, C1, D,
  // D1 and not C, D, C1, D1.
  const std::vector<Case> cases = {
      {{{"B", "A"}, {"A", "S"}}, {"S", "A", "B"}, {}, {"A", "B"}},
      {{{"A1", "A"}, {"B", "M"}, {"A", "M"}}, {"M", "A", "B", "A1"}, {}, {"B", "A", "A1"}},
      {{{"C", "M"}, {"D", "M"}, {"C1", "C"}, {"D1", "D"}},
       {"M", "C", "D", "C1", "D1"},
       {},
       {"C", "C1", "D", "D1"}},
      // A body named like another joint's coupling name still opens a chain.
      {{{"B", "A"}, {"A", "S"}}, {"S", "A", "B"}, {"S", "HLA"}, {"A", "B"}},
  };
  for (const Case& c : cases) {
    std::vector<std::int32_t> kjnt = table(c.links, c.bodies, c.extra);
    std::int32_t ierr = 0;
    SORTAST(kjnt, static_cast<std::int32_t>(c.links.size()), 6, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(members(kjnt), c.order);
  }
  // Whole rows move: the first row of the first case is the second joint read.
  std::vector<std::int32_t> kjnt = table({{"B", "A"}, {"A", "S"}}, {"S", "A", "B"});
  std::int32_t ierr = 0;
  SORTAST(kjnt, 2, 6, ierr);
  // The first two elements are rows 1 and 2 of the reading position column, so 2, 1 means the rows
  // were exchanged.
  EXPECT_EQ(kjnt[0], 2);
  EXPECT_EQ(kjnt[1], 1);
}

TEST_F(SortastTest, LoopsAndMissingMainMastersLeaveTheTable) {
  struct Case {
    std::vector<Link> links;
    std::string message;
    std::int32_t label;
  };
  // In the first case C on S could be sorted, yet the loop of A and B leaves the whole table as
  // read. The third case enters its loop from a valid start: A on S, B on A, then A again on B. In
  // the last, X is neither a member nor a body.
  const std::vector<Case> cases = {
      {{{"A", "B"}, {"B", "A"}, {"C", "S"}}, " *** ERROR, ARTICULATED STRUCTURE HAS CLOSED LOOPS",
       8400},
      {{{"A", "A"}}, "HAS CLOSED LOOPS", 8400},
      {{{"A", "S"}, {"B", "A"}, {"A", "B"}}, "HAS CLOSED LOOPS", 8400},
      {{{"A", "X"}, {"B", "A"}}, " *** ERROR, MAIN MASTER DOES NOT EXIST", 8200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    clear_output();
    std::vector<std::int32_t> kjnt = table(c.links, {"S", "A", "B", "C"});
    const std::vector<std::int32_t> before = kjnt;
    std::int32_t ierr = -1;
    SORTAST(kjnt, static_cast<std::int32_t>(c.links.size()), 6, ierr);
    EXPECT_EQ(ierr, -2);
    EXPECT_TRUE(shown(c.message));
    EXPECT_TRUE(shown("*** AT OR NEAR LABEL " + std::to_string(c.label)));
    EXPECT_EQ(kjnt, before);
  }
}

// --- In the body reader and the post-read sequence -----------------------------------------

TEST_F(ReastTest, MembersReadInBodyOrderAreSortedAfterReading) {
  // M2 comes first in the text although it rides on M1, which comes second and rides on S, so
  // reading order is the reverse of placing order.
  const std::string m2 = "M1\n0 0 0\n0 0 1\nZ\n0 -5 5 1 1\nNONE\n";
  const std::string m1 = "S\n0 0 0\n0 0 2\nPSI\n10 -180 180 1 1\nNONE\n";
  EXPECT_EQ(read(body("M2", "4 3", m2) + body("M1", "4 3", m1) +
                     body("S", "1", "BODY LOCA DATA\n0 0 0\n")),
            0);
  const View1<std::int32_t> kjnt = ints(sysdb::ipdms::KJNT);
  EXPECT_EQ(isys()(sysdb::isys::NART), 2);
  EXPECT_EQ(isys()(sysdb::isys::kArticulatedReals), 22);
  EXPECT_EQ(name_of(kjnt(static_cast<std::int32_t>(art::entry(art::kSlave.position(), 1, 2))),
                    ns::kArticulatedTexts),
            "M1");
  // Sorting moves table rows, not the reals: M1 is now row 1, but its block still starts at word
  // 12, where it was stored as the second joint read.
  EXPECT_EQ(kjnt(static_cast<std::int32_t>(art::entry(art::kRealPosition.position(), 1, 2))), 12);
  EXPECT_EQ(kjnt(static_cast<std::int32_t>(art::entry(art::kDof.position(), 2, 2))), 3);
  EXPECT_NEAR(reals(sysdb::ipdms::RJNT)(12 + 6), 10.0f * kPi / 180.0f, 1e-6f);
  EXPECT_TRUE(shown("ARTICULATED STRUCTURE MEMBER    : M2"));
  // Placed master first: M1 on S, then M2 on the placed M1.
  const View1<float> posini = reals(sysdb::ipdms::POSINI);
  // POSINI holds six values for each body in reading order, three coordinates and three angles. M1
  // is body 2, so its Z is word 9: 0 from S plus the offset 2.
  EXPECT_NEAR(posini(6 + 3), 2.0f, 1e-6f);
  EXPECT_NEAR(posini(6 + 6), 10.0f * kPi / 180.0f, 1e-6f);
  // M2 is body 1. Its Z is M1's 2 plus its own offset 1, and it takes over M1's turn of 10
  // degrees, which comes out right only if M1 is placed first.
  EXPECT_NEAR(posini(3), 3.0f, 1e-6f);
  EXPECT_NEAR(posini(6), 10.0f * kPi / 180.0f, 1e-6f);

  clear_output();
  // A member gets its location from its joint, so a location group of its own is refused and the
  // whole read returns -999.
  EXPECT_EQ(read(body("M2", "4 3", m2 + "BODY LOCA DATA\n0 0 0\n") +
                 body("M1", "4 3", m1) + body("S", "1", "BODY LOCA DATA\n0 0 0\n")),
            -999);
  EXPECT_TRUE(shown("*** ERROR ***  BODY LOCATION DATA SHOULD NOT BE DEFINED FOR ARTICULATED "
                    "STRUCTURE: \n     M2"));
  EXPECT_TRUE(shown("8130"));
}

}  // namespace
}  // namespace orva::articulated_structure_test
