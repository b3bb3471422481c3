/*
 * Runs CKHCPL on small tables of three bodies held in memory and compares the return value, the
 * group count, the changed words and the exact printed text. The fixture builds a valid state in
 * fresh(); a test then alters single words, adds couplings with couple() and calls run(). Changes
 * to body words have to follow fresh(), which sets them again. The count passed to run() starts
 * from a chosen value, so a test can tell whether it was written or kept.
 */
#include "base/views.h"
#include "sysdesc/hydro_coupling_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "base/format.h"
#include "base/test_support.h"
#include "runadmin/id_map.h"

namespace orva::hydro_coupling_check_test {
namespace {

namespace ns = ORVA_NAMESPACE;
constexpr std::int32_t kLpu = 6;
constexpr std::int32_t kNikbdy = 200;
// Has to hold the last step count that couple() writes, in word 17 + 2 * 35 = 87.
constexpr std::int32_t kNikhcpl = 90;

// Three bodies B1..B3 of type 1 with retardation functions of 200 steps at time step 0.1, and
// hydrodynamic couplings H1, H2, ... added by couple().
class CkhcplTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    fresh();
  }
  // A new program with the three bodies and no coupling.
  void fresh() {
    restart();
    nhcpl_ = 0;
    // Zeroing also clears word 78, and since only a negative value there means no retardation, all
    // three bodies start with functions in use. iart_ is not reset here.
    std::fill(ikbdy_.begin(), ikbdy_.end(), 0);
    std::fill(khcmat_.begin(), khcmat_.end(), 0);
    std::fill(khcpl_.begin(), khcpl_.end(), 0);
    std::fill(rhcpl_.begin(), rhcpl_.end(), 0.0f);
    std::int32_t ierr = 0, id = 0;
    INIT_MAP(ns::kNamespaceCount, ierr);
    for (const std::int32_t n : {ns::kBodies, ns::kHydrodynamicCouplings, ns::kArticulatedTexts})
      INIT_NAMESPACE(n, 4, View1{ORVA_NAMESPACE::kShapes}(n).nwchid, 0,
                     ierr);
    // The order of adding gives the body numbers: the expected texts rely on body 2 being B2.
    for (const char* b : {"B1", "B2", "B3"}) ADD_ID(b, id, ns::kBodies, ierr);
    ASSERT_EQ(ierr, 0);
    for (std::int32_t b = 1; b <= 3; ++b) {
      kbdy(b, 5) = 1;
      kbdy(b, 12) = 200;
      // Points each body at its own element of retf_, where the check finds the time step.
      kbdy(b, 13) = b;
      View1{retf_}(b) = 0.1f;
    }
  }
  std::int32_t& kbdy(std::int32_t b, std::int32_t w) {
    // Body and word count from 1, so kbdy(2, 12) is element 211; at() throws if the result lies
    // outside the table.
    return ikbdy_.at(static_cast<std::size_t>((b - 1) * kNikbdy + w - 1));
  }
  std::int32_t& khcpl(std::int32_t h, std::int32_t w) {
    return khcpl_.at(static_cast<std::size_t>((h - 1) * kNikhcpl + w - 1));
  }
  // Coupling between b1 and b2 whose functions have `steps` steps at time step dt.
  void couple(std::int32_t b1, std::int32_t b2, std::int32_t steps = 0, float dt = 0.1f) {
    std::int32_t ierr = 0, h = 0;
    ADD_ID("H" + std::to_string(b1) + std::to_string(b2), h, ns::kHydrodynamicCouplings, ierr);
    khcpl(h, 13) = b1;
    khcpl(h, 14) = b2;
    // Each coupling gets 40 reals, and its time step is the 37th of them. The second coupling
    // starts at 41 and has its time step at position 77.
    khcpl(h, 15) = 40 * (h - 1) + 1;
    // Only the fourth function gets the steps, in word 23, so a search that read the first
    // function alone would miss them.
    for (std::int32_t f = 0; f < 36; ++f) khcpl(h, 17 + 2 * f) = f == 3 ? steps : 0;
    rhcpl_.at(static_cast<std::size_t>(40 * (h - 1) + 36)) = dt;
    // Both halves of the matrix are filled, because the group test looks up each pair in both
    // orders.
    khcmat_.at(static_cast<std::size_t>(3 * (b2 - 1) + b1 - 1)) = h;
    khcmat_.at(static_cast<std::size_t>(3 * (b1 - 1) + b2 - 1)) = h;
    ++nhcpl_;
  }
  std::int32_t run(std::int32_t& ngroup, std::int32_t nart = 0) {
    std::int32_t ierr = 0;
    CKHCPL(nhcpl_, 3, ngroup, kNikbdy, ikbdy_, retf_, khcmat_, kNikhcpl, khcpl_, rhcpl_, nart,
           iart_, kLpu, ierr);
    return ierr;
  }
  std::string tail(std::int32_t label) {
    // The label is printed four wide, so 100 appears with a leading blank.
    return "\n *** ERROR RETURN FROM ROUTINE - CKHCPL\n *** AT OR NEAR LABEL " + fmt_i(label, 4) +
           ", IERR =   -1   ***\n\n";
  }

  std::int32_t nhcpl_ = 0;
  std::vector<std::int32_t> ikbdy_ = std::vector<std::int32_t>(3 * kNikbdy, 0);
  std::vector<float> retf_ = std::vector<float>(3, 0.0f);
  std::vector<std::int32_t> khcmat_ = std::vector<std::int32_t>(9, 0);
  std::vector<std::int32_t> khcpl_ = std::vector<std::int32_t>(3 * kNikhcpl, 0);
  std::vector<float> rhcpl_ = std::vector<float>(120, 0.0f);
  std::vector<std::int32_t> iart_ = std::vector<std::int32_t>(7, 0);
};

// Bodies 1 and 2 form one group and body 3 the other. The start value of 3 differs from the
// expected 2, so the count must really have been written.
TEST_F(CkhcplTest, CountsGroupsWithALoneBody) {
  couple(1, 2);
  std::int32_t ngroup = 3;
  EXPECT_EQ(run(ngroup), 0);
  EXPECT_EQ(ngroup, 2);
  EXPECT_EQ(khcpl(1, 16), 0);
  EXPECT_EQ(output(), "");
}

// Bodies 1 and 2 are coupled but differ in row 3: body 2 has a link to body 3 and body 1 has none.
// The three values 2, 1, 3 run through the print layout twice, which gives the second heading and
// the blank line.
TEST_F(CkhcplTest, IncompleteGroupNamesTheMissingCoupling) {
  couple(1, 2);
  couple(2, 3);
  std::int32_t ngroup = 3;
  EXPECT_EQ(run(ngroup), -1);
  EXPECT_EQ(ngroup, 3);
  EXPECT_EQ(output(),
            "\n"
            " *** ERROR *** \n"
            "     Body  2 has hydrodyn. coupling to bodies:\n"
            "               1\n"
            "     Body  3 has hydrodyn. coupling to bodies:\n"
            "\n"
            "     Body  1 has hydrodyn. coupling to bodies:\n"
            "               2\n"
            "     Coupling between body  1: B1      \n"
            "                  and body  3: B3       is missing.\n"
            "     Hydrodyn. coupling is required between ALL bodies in a group!\n" +
                tail(8310));
}

// In the last order the first coupling lifts body 1 only to 250, the next lifts it to 300, and the
// last brings body 3 to 300.
TEST_F(CkhcplTest, StepCountsOfAGroupRiseToTheLargestInAnyOrder) {
  const std::vector<std::pair<std::int32_t, std::int32_t>> orders[] = {
      {{1, 2}, {2, 3}, {1, 3}}, {{2, 3}, {1, 3}, {1, 2}}, {{1, 3}, {1, 2}, {2, 3}}};
  for (const auto& order : orders) {
    fresh();
    kbdy(2, 12) = 300;
    kbdy(3, 12) = 250;
    for (const auto& [a, b] : order) couple(a, b);
    std::int32_t ngroup = 0;
    EXPECT_EQ(run(ngroup), 0);
    EXPECT_EQ(ngroup, 1);
    for (std::int32_t b = 1; b <= 3; ++b) EXPECT_EQ(kbdy(b, 12), 300) << b;
  }
}

// The functions of this coupling have no steps, so a body without retardation is accepted, and the
// 300 of its partner is not copied to it.
TEST_F(CkhcplTest, BodyWithoutRetardationKeepsItsCount) {
  kbdy(1, 78) = -1;
  kbdy(1, 12) = 0;
  kbdy(2, 12) = 300;
  couple(1, 2);
  std::int32_t ngroup = 0;
  EXPECT_EQ(run(ngroup), 0);
  EXPECT_EQ(kbdy(1, 12), 0);
  EXPECT_EQ(kbdy(2, 12), 300);
}

// The same wrong type at either end must give the label of that end and leave the group count at
// 9.
TEST_F(CkhcplTest, BodyTypeMustCarryFullHydrodynamicData) {
  for (const std::int32_t end : {1, 2}) {
    fresh();
    kbdy(end, 5) = 3;
    couple(1, 2);
    std::int32_t ngroup = 9;
    EXPECT_EQ(run(ngroup), -1);
    EXPECT_EQ(ngroup, 9);
    EXPECT_EQ(output(), "\n *** ERROR *** \n     Body B" + std::to_string(end) +
                            "       in hydrodynamic coupling H12     \n"
                            "     is type 3. Body type has to be 1 or 4\n" +
                            tail(end == 1 ? 1010 : 1020));
  }
}

TEST_F(CkhcplTest, TimeStepsMustBeIdentical) {
  // This is the time step of body 2. It is off by 1.0E-6, far above the tolerance, yet both values
  // print as 0.100 with three decimals.
  retf_[1] = 0.100001f;
  couple(1, 2, 100, 0.1f);
  std::int32_t ngroup = 0;
  EXPECT_EQ(run(ngroup), -1);
  // The largest step count is stored before the time steps are compared, so it survives the fault.
  EXPECT_EQ(khcpl(1, 16), 100);
  EXPECT_EQ(output(),
            "\n *** ERROR *** \n"
            "     Time step spes. in hydrodyn. coupling  H12      is 0.100\n"
            "     Time step spes. in ret. func. for body B2       is 0.100\n"
            "     Time steps MUST be IDENTICAL\n" +
                tail(8200));
  // An equal time step passes.
  fresh();
  couple(1, 2, 100, 0.1f);
  EXPECT_EQ(run(ngroup), 0);
}

// Only body 1 is reported, since body 2 keeps its 200 steps; the label is therefore that of the
// first end.
TEST_F(CkhcplTest, CouplingFunctionsNeedBodyRetardation) {
  kbdy(1, 78) = -1;
  couple(1, 2, 100);
  std::int32_t ngroup = 0;
  EXPECT_EQ(run(ngroup), -1);
  EXPECT_EQ(output(),
            "\n *** ERROR *** \n"
            "     Retardation functions are NOT used for body B1      \n"
            "     This is required because the body is\n"
            "     is included in hydrodynamic coupling H12      where\n"
            "     coupling retardation functions are specified.\n" +
                tail(100));
}

TEST_F(CkhcplTest, ArticulatedStructureMayNotBeCoupled) {
  std::int32_t ierr = 0, id = 0;
  ADD_ID("B2", id, ns::kArticulatedTexts, ierr);
  // With one structure each of the seven blocks is a single word. The second holds the id of the
  // text B2, which is 1 in its own namespace although the body is number 2.
  iart_ = {1, id, 0, 6, 0, 0, 0};
  couple(1, 2);
  std::int32_t ngroup = 0;
  EXPECT_EQ(run(ngroup, 1), -1);
  EXPECT_EQ(output(),
            "\n *** ERROR *** \n"
            "     Body  2 \"B2\" has hydrodynamic coupling to body  1\n"
            "     Body \"B2\" is an articulated structure!\n"
            "     NOT ALLOWED with hydrodyn. coupling to this body.\n"
            "\n" +
                tail(8320));
}

}  // namespace
}  // namespace orva::hydro_coupling_check_test
