/*
 * Tests the joint law on its own, then the placing of members and the gathering of their equations
 * on a small data base. The fixture's build writes the member arrays in the block layout that
 * ARTSTR reads, so it has to run before a test sets a state or evaluates. The tests then run
 * ARTSTR or SYMATR on that store and read the results back from its arrays. Expected positions
 * rest on one fact: a ramp covers half the distance of steady motion over the same time.
 */
#include "dynamics/articulated_structures.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "dynamics/equation_test_system.h"
#include "runadmin/id_map.h"

namespace orva::articulated_structures_test {
namespace {

using I32 = std::int32_t;
namespace ns = ORVA_NAMESPACE;
using test_system::BodySpec;
using test_system::EquationSystem;

// One sequence: start, stop, velocity, spare, end of ramp-up, start of ramp-down, ramp time.
using Sequence = std::array<float, 7>;

// Defaults put both attachment points at the body origins and the joint along the master's X, at
// rest at zero.
struct Member {
  std::string name, master, control;
  I32 mode = 1;
  std::array<float, 3> local{}, at_master{};
  float initial = 0.0f;
  std::vector<Sequence> sequences;
};

class ArticulatedTest : public test_support::FolderConsoleTest {
 protected:
  EquationSystem sys;

  // Bodies named B1.. in namespace 1 (all six-freedom, uncoupled) and the members' data.
  void build(I32 nbdy, const std::vector<Member>& members) {
    I32 ierr = 0;
    sys.build(std::vector<BodySpec>(static_cast<std::size_t>(nbdy)), {}, ierr);
    ASSERT_EQ(ierr, 0);
    INIT_MAP(ns::kNamespaceCount, ierr);
    for (I32 n : {ns::kBodies, ns::kArticulatedTexts, ns::kArticulatedMasters}) {
      INIT_NAMESPACE(n, 4, 2, 0, ierr);
    }
    I32 id = 0;
    for (I32 b = 1; b <= nbdy; ++b) ADD_ID("B" + std::to_string(b), id, ns::kBodies, ierr);
    const I32 nart = static_cast<I32>(members.size());
    std::vector<I32> ints(6 * static_cast<std::size_t>(nart));
    std::vector<float> reals;
    const View1<I32> iv(ints);
    for (I32 k = 1; k <= nart; ++k) {
      const Member& m = members.at(static_cast<std::size_t>(k - 1));
      // One-based start, taken before this member's reals are appended: a first member with one
      // sequence fills 11 + 7 = 18 words, so the second starts at 19.
      iv(k) = static_cast<I32>(reals.size()) + 1;
      ADD_ID(m.name, id, ns::kArticulatedTexts, ierr);
      // The blocks run by kind, not by member: with three members the names fill words 4 to 6 and
      // the masters words 7 to 9.
      iv(nart + k) = id;
      ADD_ID(m.master, id, ns::kArticulatedMasters, ierr);
      iv(2 * nart + k) = id;
      iv(3 * nart + k) = m.mode;
      ADD_ID(m.control, id, ns::kArticulatedTexts, ierr);
      // Control words share the namespace of the member names, and several members may repeat one,
      // as FIX does in the chain test.
      iv(4 * nart + k) = id;
      iv(5 * nart + k) = static_cast<I32>(m.sequences.size());
      reals.insert(reals.end(), m.local.begin(), m.local.end());
      reals.insert(reals.end(), m.at_master.begin(), m.at_master.end());
      // The four zeros are the limits; they keep the first sequence at word 12 of the record.
      reals.insert(reals.end(), {m.initial, 0, 0, 0, 0});
      for (const Sequence& s : m.sequences) reals.insert(reals.end(), s.begin(), s.end());
    }
    ASSERT_EQ(ierr, 0);
    const View1<I32> kjnt = sys.define<I32>(sysdb::ipdms::KJNT, 6 * nart, ierr);
    const View1<float> rjnt =
        sys.define<float>(sysdb::ipdms::RJNT, static_cast<I32>(reals.size()), ierr);
    ASSERT_EQ(ierr, 0);
    std::copy(ints.begin(), ints.end(), kjnt.begin());
    std::copy(reals.begin(), reals.end(), rjnt.begin());
    // With NART left at zero ARTSTR would return at once and place nothing.
    layout::record_view(sysdb::isys::kLayout, sys.isys())(sysdb::isys::NART) = nart;
  }
  body_state::Record<double> state(I32 b) {
    return sysdb::record(body_state::kLayout, sys.array<double>(dynarr::STATE), b,
                         body_state::kWords);
  }
  View1<double> velloc(I32 b) { return sysdb::record(sys.array<double>(dynarr::VELLOC), b, 6); }
};

TEST(ArticulatedJoint, RampReachesTheVelocitySmoothlyAndStopsAtItsTravel) {
  // t_s = 1, T_r = 2, t1 = 3, t2 = 6, t_e = 8, v = 0.5; initial position 4.
  std::vector<float> reals = {0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1, 8, 0.5f, 0, 3, 6, 2};
  float p = 0, q = 0;
  articulated_joint(reals, 1, true, 1.0f, p, q);
  EXPECT_EQ(p, 4.0f);
  EXPECT_EQ(q, 0.0f);
  float before = 0, after = 0, qb = 0, qa = 0;
  articulated_joint(reals, 1, true, 2.9999f, before, qb);
  articulated_joint(reals, 1, true, 3.0f, after, qa);
  EXPECT_NEAR(qb, 0.5f, 1e-6f);
  EXPECT_EQ(qa, 0.5f);
  // At 0.5 per second the step of 1e-4 s moves the joint 5e-5; a larger difference would be a jump
  // where the ramp ends.
  EXPECT_NEAR(after - before, 0.5f * 1e-4f, 1e-5f);
  for (const float t : {8.0f, 20.0f}) {
    articulated_joint(reals, 1, true, t, p, q);
    // Ramp-up gives 0.5, the steady stretch from 3 to 6 gives 1.5 and ramp-down 0.5, in all 2.5,
    // hence 6.5.
    EXPECT_NEAR(p, 4.0f + 0.5f * (6 - 1), 1e-5f) << t;
    EXPECT_EQ(q, 0.0f);
  }
  // Approaching t_e the position meets the travel without a jump.
  articulated_joint(reals, 1, true, 7.9999f, p, q);
  EXPECT_NEAR(p, 6.5f, 1e-4f);
  // Not driven: the initial position at rest.
  articulated_joint(reals, 1, false, 5.0f, p, q);
  EXPECT_EQ(p, 4.0f);
  EXPECT_EQ(q, 0.0f);
}

TEST_F(ArticulatedTest, MemberWithoutDrivenControlWordStaysPut) {
  const Sequence moving = {0, 100, 1, 0, 1, 99, 1};
  for (const auto& [control, moves] : {std::pair{"FIXED", false}, std::pair{"NRU01", true}}) {
    restart();
    build(2, {Member{"B2", "B1", control, 1, {0, 0, 0}, {1, 0, 0}, 2.0f, {moving}}});
    // The master at (10, 0, 0) turned by 90 degrees of yaw.
    state(1)(body_state::kX) = 10;
    state(1)(body_state::kYaw) = 1.5707963267948966;
    I32 ierr = 0;
    ARTSTR(1, 5.0, sys.iwa(), 0, ierr);
    ASSERT_EQ(ierr, 0);
    const double travel = moves ? 1.0 * (1.0 / 2 + (5 - 1)) : 0.0;
    EXPECT_NEAR(state(2)(body_state::kX), 10.0, 1e-5) << control;
    // The yaw turns the master's X into global Y, so attachment 1 plus initial 2 appear here as 3,
    // and as 7.5 with the driven travel of 4.5.
    EXPECT_NEAR(state(2)(body_state::kY), 3.0 + travel, 1e-5) << control;
    EXPECT_NEAR(state(2)(body_state::kYaw), 1.5707963267948966, 1e-12) << control;
    EXPECT_NEAR(velloc(2)(1), moves ? 1.0 : 0.0, 1e-7) << control;
  }
}

TEST_F(ArticulatedTest, TurningMemberCarriesItsArmAroundTheMasterAxis) {
  // Mode PSI at steady rate 0.2 from t = 2 on (ramp from 0 to 2).
  build(2, {Member{"B2", "B1", "NRU", 6, {-2, 0, 0}, {0, 0, 0}, 0.0f, {{0, 100, 0.2f, 0, 2, 90, 2}}}});
  I32 ierr = 0;
  ARTSTR(1, 5.0, sys.iwa(), 0, ierr);
  ASSERT_EQ(ierr, 0);
  const double angle = 0.2 * (1 + 3);
  // The joint sits at -2 on the member's own X, so its origin lies 2 ahead of the master's and
  // circles it; the angle is 0.8.
  EXPECT_NEAR(state(2)(body_state::kX), 2 * std::cos(angle), 1e-5);
  EXPECT_NEAR(state(2)(body_state::kY), 2 * std::sin(angle), 1e-5);
  EXPECT_NEAR(state(2)(body_state::kYaw), angle, 1e-6);
  const std::vector<double> expected = {0, 0, 0, 0, 0, 0.2};
  for (I32 i = 1; i <= 6; ++i) EXPECT_NEAR(velloc(2)(i), expected.at(i - 1), 1e-7) << i;
}

TEST_F(ArticulatedTest, MemberEquationsGoToTheRootMasterOfTheirChain) {
  // B2 on B1, B5 on B4, B3 on B2: B3's equations belong with B1, not B4.
  build(5, {Member{"B2", "B1", "FIX", 1, {}, {}, 0, {}}, Member{"B5", "B4", "FIX", 1, {}, {}, 0, {}},
            Member{"B3", "B2", "FIX", 1, {}, {}, 0, {}}});
  // Index 2 is body 3, as the vector counts from zero.
  test_system::linear_forces.f0.at(2) = {1, 0, 0, 0, 0, 0};
  I32 ierr = 0;
  SYMATR(sys.context(), 1, ierr);
  ASSERT_EQ(ierr, 0);
  const View1<const double> bf = sys.array<double>(dynarr::BF);
  EXPECT_EQ(bf(1), 1.0);      // body 1's element
  EXPECT_EQ(bf(3 * 6 + 1), 0.0);  // body 4's element
  // The members' inertia goes along: body 1's element holds three bodies' mass.
  EXPECT_EQ(sys.array<double>(dynarr::BM)(1), 3000.0);
}

TEST_F(ArticulatedTest, UnknownMasterIsReported) {
  build(2, {Member{"B2", "NOBODY", "FIX", 1, {}, {}, 0, {}}});
  I32 ierr = 0;
  ARTSTR(1, 0.0, sys.iwa(), 0, ierr);
  EXPECT_EQ(ierr, -1);
}

}  // namespace
}  // namespace orva::articulated_structures_test
