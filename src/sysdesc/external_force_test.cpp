#include "sysdesc/external_force.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "runadmin/sysdb_body.h"
#include "sysdesc/body_groups_test_fixture.h"

namespace orva::external_force_test {
namespace {

namespace kx = sysdb::kxfo;
using body_groups_test::name_of;

struct Force {
  std::int32_t flag = 0, ierr = 0, sized_ierr = 0;
  std::int32_t nint = 0, nrea = 0, nsto = 0, nstr = 0;
  std::int32_t sized_nint = 0, sized_nrea = 0, sized_users = 0;
  std::vector<std::int32_t> kxfo = std::vector<std::int32_t>(20, -7);
  std::vector<float> rxfo = std::vector<float>(20, -7.0f);
  std::vector<std::int32_t> text = std::vector<std::int32_t>(30, 0);
  std::vector<std::int32_t> name = std::vector<std::int32_t>(30, 0);
  std::string sized_to, after;  // the cards left current by the two passes

  std::int32_t k(std::int32_t w) const { return View1{kxfo}(w); }
  std::int32_t k(layout::word_t<kx::kLayout> w) const {
    return layout::record_view(kx::kLayout, View1{kxfo})(w);
  }
  float r(std::int32_t w) const { return View1{rxfo}(w); }
};

class RexfoTest : public body_groups_test::BodyGroupsTest {
 protected:
  // The sizing pass, then the reading pass over the same cards (two description lines, the
  // group's cards, then the next keyword card). The users and the point table run on.
  Force force(const std::string& cards, std::int32_t ifile = 2, bool fresh = true) {
    Force f;
    if (fresh) input("first description\nsecond description\n" + cards + "NEXT GROUP\n");
    std::int32_t nsto = 0, nstr = 0;
    REXFO({}, {}, f.sized_users, {}, {}, f.flag, {}, f.sized_nint, f.sized_nrea, nsto, nstr, 1,
          ifile, 6, f.sized_ierr);
    f.sized_to = current_card();
    units().rewind(kIn);
    REXFO(f.kxfo, f.rxfo, users_, View1<std::int32_t>(points_), f.text, f.flag, f.name, f.nint,
          f.nrea, f.nsto, f.nstr, 2, ifile, 6, f.ierr);
    f.after = current_card();
    return f;
  }

  std::int32_t users_ = 0;
  std::vector<std::int32_t> points_ = std::vector<std::int32_t>(4, -1);
};

TEST_F(RexfoTest, ALibraryForceWithItsParametersAndStrings) {
  const Force f = force(
      "1 0 0\n2 1 3 1\nfirst integer\n11\nsecond integer\n12\nthe real\n3.5\n"
      "input string one\n1 2 3\n10 20 30 40 50 60\nlibforce.so\n5\n");
  ASSERT_EQ(f.ierr, 0) << output();
  EXPECT_EQ(f.sized_ierr, 0);
  EXPECT_EQ(f.sized_to, "NEXT");
  EXPECT_EQ(f.after, "NEXT");
  EXPECT_EQ(f.flag, 1);
  EXPECT_EQ(f.sized_nint, 2);
  EXPECT_EQ(f.sized_nrea, 1);
  EXPECT_EQ(f.sized_users, 1);
  EXPECT_EQ((std::vector<std::int32_t>{f.nint, f.nrea, f.nsto, f.nstr}),
            (std::vector<std::int32_t>{2, 1, 3, 1}));
  const std::vector<std::int32_t> words = {1, 0, 0, 1, 0, 0, 2, 1, 3, 1, 11, 12};
  for (std::int32_t w = 1; w <= 12; ++w) EXPECT_EQ(f.k(w), View1{words}(w)) << w;
  EXPECT_EQ(name_of(f.k(13), ORVA_NAMESPACE::kExternalForceInputs), "input string one");
  const std::vector<float> reals = {1, 2, 3, 10, 20, 30, 40, 50, 60, 3.5f};
  for (std::int32_t w = 1; w <= 10; ++w) EXPECT_FLOAT_EQ(f.r(w), View1{reals}(w)) << w;
  EXPECT_EQ(unpack_text(f.name, 11), "libforce.so");
  EXPECT_EQ(unpack_text(std::span(f.text).subspan(15), 18), "second description");
  EXPECT_EQ(View1{points_}(1), 0);
  EXPECT_EQ(View1{points_}(2), 5);
  EXPECT_TRUE(shown("EXTERNAL FORCE LIBRARY NAME"));
  EXPECT_TRUE(shown("USER-SUPPLIED LIBRARY"));
}

TEST_F(RexfoTest, LibraryForcesShareTheUsersAndTheirCurrentPoints) {
  input(
      "d1\nd2\n1\n0 0 0 0\n0 0 0\n0\nlib1\n5\n"
      "EXTE FORC\nd1\nd2\n1\n0 0 0 0\n0 0 0\n0\nlib2\n3\nNEXT GROUP\n");
  Force first = force("", 2, false);
  ASSERT_EQ(first.ierr, 0) << output();
  EXPECT_EQ(first.after, "EXTE");
  // The second group continues from the keyword card the first left current.
  Force second;
  REXFO(second.kxfo, second.rxfo, users_, View1<std::int32_t>(points_), second.text, second.flag,
        second.name, second.nint, second.nrea, second.nsto, second.nstr, 2, 2, 6, second.ierr);
  ASSERT_EQ(second.ierr, 0) << output();
  EXPECT_EQ(first.k(kx::kLibraryUser), 1);
  EXPECT_EQ(second.k(kx::kLibraryUser), 2);
  EXPECT_EQ(points_, (std::vector<std::int32_t>{0, 5, 8, -1}));
}

TEST_F(RexfoTest, KindCoordinatesAndExportFlag) {
  struct Case {
    std::string card;
    std::int32_t ierr, icoord, ehla;
    bool ehla_message;
  };
  const std::vector<Case> cases = {
      {"2 1 0", 0, 1, 0, false},    // a file force keeps its local axes
      {"3 1 2", 0, 0, 2, false},    // co-simulation forces: global axes, any export flag
      {"1 0 2", -1, -7, -7, true},  // a library force takes 0 or 1 only
      {"2 2 0", -1, -7, -7, false},
  };
  for (const Case& c : cases) {
    clear_output();
    const Force f = force(c.card + "\n0 0 0 0\n0 0 0\n0\nname\n5\n");
    EXPECT_EQ(f.ierr, c.ierr) << c.card;
    EXPECT_EQ(f.k(kx::kFrame), c.icoord) << c.card;
    EXPECT_EQ(f.k(kx::kExport), c.ehla) << c.card;
    EXPECT_EQ(shown("*** ERROR, EHLA IS NOT VALID"), c.ehla_message) << c.card;
    EXPECT_EQ(f.after, "NEXT") << c.card;
  }
}

TEST_F(RexfoTest, RefusedGroupsEndAtAnyPrintAmount) {
  Force f = force("5 0 0\n0 0 0 0\n0 0 0\n0\nname\n", 0);
  EXPECT_EQ(f.ierr, -1);
  EXPECT_EQ(f.flag, -1);
  EXPECT_EQ(f.after, "NEXT");
  EXPECT_TRUE(shown("IEXTF") && shown("*** ERROR"));
  EXPECT_TRUE(shown("*** ERROR RETURN FROM ROUTINE - REXFO"));

  // A negative count is refused in both passes and comes back 0: no record of negative length.
  clear_output();
  f = force("2 0 0\n1 -1 0 0\nint\n5\n0 0 0\n0\nname\n");
  EXPECT_EQ(f.sized_ierr, -1);
  EXPECT_EQ(f.sized_nrea, 0);
  EXPECT_EQ(f.ierr, -1);
  EXPECT_EQ(f.nrea, 0);
  EXPECT_TRUE(shown("NREA"));
  EXPECT_FALSE(shown("NSTO"));  // the later counts are not checked
}

TEST_F(RexfoTest, ALibraryForceWithoutItsPointCount) {
  // The next keyword card follows the name: the sizing pass reports it without counting, the
  // reading pass counts it, and both leave that card to the caller.
  const Force f = force("1 0 0\n0 0 0 0\n0 0 0\n0\nlibforce\n");
  EXPECT_EQ(f.sized_ierr, 0);
  EXPECT_EQ(f.sized_users, 0);
  EXPECT_EQ(f.sized_to, "NEXT");
  EXPECT_TRUE(shown("NPCUR not given"));
  EXPECT_EQ(f.ierr, -1);
  EXPECT_EQ(f.after, "NEXT");
  EXPECT_EQ(users_, 0);

  clear_output();
  const Force g = force("1 0 0\n0 0 0 0\n0 0 0\n0\nlibforce\n0\n");
  EXPECT_EQ(g.ierr, -1);
  EXPECT_TRUE(shown("*** ERROR *** NPCUR"));
  EXPECT_TRUE(shown("NPCUR must be larger than 0"));
}

}  // namespace
}  // namespace orva::external_force_test
