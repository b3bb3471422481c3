#include "sysdesc/specified_force.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "sysdesc/body_groups_test_fixture.h"

namespace orva::specified_force_test {
namespace {

using body_groups_test::body;

struct Force {
  std::int32_t ncomp = 0, flag = 0, ierr = 0, counted = 0;
  std::vector<std::int32_t> kspf = std::vector<std::int32_t>(20, -7);
  std::vector<float> rspf = std::vector<float>(40, -7.0f);
  std::vector<std::int32_t> text = std::vector<std::int32_t>(30, 0);
  std::vector<std::int32_t> name = std::vector<std::int32_t>(30, 0);
  std::string counted_to, after;  // the cards left current by the two passes

  std::int32_t k(std::int32_t w) const { return View1{kspf}(w); }
  float r(std::int32_t w) const { return View1{rspf}(w); }
};

class RespfoTest : public body_groups_test::BodyGroupsTest {
 protected:
  // The counting pass, then the storing pass over the same cards (the group's cards, then the
  // next keyword card).
  Force force(const std::string& cards, std::int32_t ierr0 = 0, std::int32_t ifile = 2) {
    Force f;
    input("first description\nsecond description\n" + cards + "NEXT GROUP\n");
    RESPFO({}, {}, {}, {}, f.flag, f.counted, 1, ifile, 0, 6, 6, f.ierr);
    f.counted_to = current_card();
    units().rewind(kIn);
    f.ierr = ierr0;
    RESPFO(f.kspf, f.rspf, f.text, f.name, f.flag, f.ncomp, 2, ifile, 0, 6, 6, f.ierr);
    f.after = current_card();
    return f;
  }
};

TEST_F(RespfoTest, MethodsComponentsAndTheirWords) {
  // Method 2: a force along (0, 0, 2) at (1, 2, 3); a constant component given by its type only,
  // a harmonic one and a ramp that keeps no period or phase.
  Force f = force("3 0\n2 0\n1 2 3 0 0 2\n1\n2 5 50 10 8 90\n3 0 10 2 7 7\n");
  EXPECT_EQ(f.ierr, 0);
  EXPECT_EQ(f.counted, 3);
  EXPECT_EQ(f.ncomp, 3);
  EXPECT_EQ(f.flag, 1);
  EXPECT_EQ(f.after, "NEXT");
  EXPECT_EQ(f.counted_to, "NEXT");
  const std::vector<std::int32_t> words = {3, 1, 2, 0, 0, 1, 2, 3};
  for (std::int32_t w = 1; w <= 8; ++w) EXPECT_EQ(f.k(w), View1{words}(w)) << w;
  const std::vector<float> reals = {1, 2, 3, 0, 0, 1,            // point, unit direction
                                    0, 5, 0,                     // TON
                                    100000.0f, 50, 10,           // TOFF
                                    0, 10, 2,                    // P1
                                    -7, 8, -7,                   // P2 of the harmonic only
                                    -7, 90 * 0.017453292f, -7};  // P3 in radians
  for (std::int32_t w = 1; w <= 21; ++w) EXPECT_FLOAT_EQ(f.r(w), View1{reals}(w)) << w;
  EXPECT_EQ(unpack_text(f.text, 60), std::string("first description").append(43, ' '));
  EXPECT_TRUE(shown("     UNIT VECTOR OF FORCE DIRECTION"));
  EXPECT_TRUE(shown("PHASE"));

  // Method 1 reads no attack-point card; a moment about roll.
  f = force("1 0\n1 4\n1 0 10 5\n");
  EXPECT_EQ(f.ierr, 0);
  EXPECT_EQ(f.k(3), 1);
  EXPECT_EQ(f.k(4), 4);
  EXPECT_FLOAT_EQ(f.r(7), 0.0f);
  EXPECT_FLOAT_EQ(f.r(9), 5.0f);
  EXPECT_FLOAT_EQ(f.r(1), -7.0f);  // words 1-6 only for methods 2 and 3
  EXPECT_TRUE(shown("DESCRIPTION OF MOMENT COMPONENT NO.  1"));

  // Exported: the name line is stored, and the counting pass passes over it even though it
  // begins with a letter.
  clear_output();
  f = force("1 1\nForce One to the link\n3 1\n0 0 0 1 0 0\n1\n");
  EXPECT_EQ(f.ierr, 0);
  EXPECT_EQ(f.counted, 1);
  EXPECT_EQ(f.counted_to, "NEXT");
  EXPECT_EQ(f.k(5), 1);
  EXPECT_EQ(unpack_text(f.name, 30).substr(0, 21), "Force One to the link");
  EXPECT_TRUE(shown("     Moment is given"));
  EXPECT_FALSE(shown("FORCE ATTACK POINT"));
}

TEST_F(RespfoTest, RefusedValues) {
  struct Case {
    std::string cards, message;
    std::int32_t ierr;
    bool stored;  // reading went on to the end of the group
  };
  const std::vector<Case> cases = {
      // Lowered by one like every other error, not set to -1.
      {"1 0\n2 0\n0 0 0 0.01 0.01 0.01\n1\n", " *** ERROR *** VECTOR IS TOO SHORT", -2, false},
      {"2 0\n1 3\n2 0 100 1 0 0\n1 0 100 4\n", "PERIOD", -2, true},
      {"1 2\n1 1\n1\n", " *** ERROR, EHLA IS NOT VALID", -2, false},
      {"1 0\n4 1\n1\n", "FORCE/MOMENT APPLICATION METHOD", -2, false},
      {"1 0\n1 7\n1\n", "DEGREE OF FREEDOM", -2, false},
      {"1 0\n2 2\n0 0 0 1 0 0\n1\n", "     IMETH > 1 => IMOM/IDOF must be 0 or 1", -2, false},
      {"1 0\n1 1\n4\n", "FORCE COMPONENT TYPE", -2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cards);
    clear_output();
    const Force f = force(c.cards, -1);
    EXPECT_EQ(f.ierr, c.ierr);
    EXPECT_TRUE(shown(c.message));
    EXPECT_EQ(f.flag, c.stored ? 1 : -1);
    EXPECT_EQ(f.after, "NEXT");
  }
  const Force f = force("2 0\n1 3\n2 0 100 1 0 0\n1 0 100 4\n", 0, 0);
  EXPECT_TRUE(shown(" - P2     = "));
  EXPECT_FLOAT_EQ(f.r(6 + 2 * 2 + 2), 4.0f);  // the next component was read

  input("first\nsecond\n0 0\n1\nNEXT GROUP\n");
  Force counting;
  RESPFO({}, {}, {}, {}, counting.flag, counting.ncomp, 1, 0, 0, 6, 6, counting.ierr);
  EXPECT_EQ(counting.ierr, -1);
  EXPECT_TRUE(shown("NUMBER OF FORCE COMPONENTS"));
  EXPECT_EQ(current_card(), "NEXT");
}

TEST_F(RespfoTest, ForcesPlacedByTheBodyReader) {
  const std::string located = "BODY LOCA DATA\n0 0 0\n";
  const std::string two = "SPEC FORC\nd1\nd2\n2 0\n1 3\n1 0 10 5\n3 1 9 2\n";
  const std::string one = "SPEC FORC\nd1\nd2\n1 0\n3 0\n0 0 0 0 0 -1\n1\n";
  EXPECT_EQ(read(body("B1", "1", located + two + one) + body("B2", "1", located + one)), 0);
  namespace sy = sysdb::isys;
  EXPECT_EQ(isys()(sy::MAXSPF), 2);
  EXPECT_EQ(isys()(sy::MAXCMP), 2);
  EXPECT_EQ(isys()(sy::NIRSPF), 16 + 11 + 11);
  const View1<std::int32_t> kspf = ints(sysdb::ipdms::KSPF);
  const View1<float> rspf = reals(sysdb::ipdms::RSPF);
  EXPECT_EQ(kspf(1), 2);
  EXPECT_EQ(kspf(1 + 7), 1);  // records MAXCMP + 5 words apart
  EXPECT_EQ(kspf(15), 1);
  EXPECT_EQ(kspf(17), 3);
  EXPECT_FLOAT_EQ(rspf(16 + 6), -1.0f);  // the second force's unit direction
  EXPECT_FLOAT_EQ(rspf(27 + 6), -1.0f);
  EXPECT_EQ(kbdy(1, sysdb::kbdy::kSpecifiedForceCount), 2);
  EXPECT_TRUE(shown("     == SPECIFIED FORCE =="));
}

}  // namespace
}  // namespace orva::specified_force_test
