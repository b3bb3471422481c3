/*
 * Runs the branch solution on small systems of one or two bodies and checks positions, tensions,
 * breakage, messages and published values. The helper branch() fills the coupling and branch
 * records by hand, and evaluate() then calls the dispatcher in the order the solver wire needs.
 * Results are read back from the shared records as well as from the call, because one wire's call
 * writes the tensions of the whole branch. Expected values come from the geometry or from force
 * balance, with tolerances that allow for an iterative search.
 */
#include "stationkeeping/multiple_wire_coupling.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "extlink/hla_objects.h"
#include "records/keyed_records.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_couplings.h"
#include "stationkeeping/coupling_test_system.h"

namespace orva::multiple_wire_coupling_test {
namespace {

using coupling_test::CouplingSystem;
using I32 = std::int32_t;
using Three = std::array<double, 3>;
using Result = std::array<double, 12>;
namespace kc = sysdb::kcpl;
namespace kp = sysdb::kcpt;
namespace rp = sysdb::rcpt;
namespace rb = sysdb::rcpl::words::branch;
namespace rc = sysdb::rcpl::words;
namespace kr = sysdb::kbra;
using MultipleWireTest = test_support::FolderConsoleTest;

struct Wire {
  I32 body;
  Three end;  // body axes
  // With flex left at 0 a wire needs some length: once a winch has taken all of it, the evaluation
  // fails.
  double ea, length, flex = 0.0;
};

// Branch 1 with the wires as couplings 1, 2, ..., as the readers and the checks leave them:
// intact, the solver wire the first on the lowest-numbered body.
void branch(CouplingSystem& sys, const std::vector<Wire>& wires) {
  sys.branches(1);
  const auto br = layout::record_view(kr::kLayout, sys.kbra(1));
  CHAHOL("BRANCH1", br.span(kr::kName, kr::kNameWords), 8);
  br(kr::kWires) = static_cast<I32>(wires.size());
  br(kr::kChecked) = 1;
  I32 solver = 0, lowest = 0;
  for (I32 c = 1; c <= static_cast<I32>(wires.size()); ++c) {
    const Wire& w = View1{std::span(wires)}(c);
    const auto k = sys.kcpl_record(c);
    const auto r = sys.rcpl_record(c);
    k(kc::kType) = kc::kMultipleWire;
    k(kc::kBody1) = 1;
    k(kc::kBody2) = w.body;
    k(kc::kActiveAtStart) = 1;
    for (I32 i = 0; i < 3; ++i) r.at(rb::kEnd, i) = w.end[static_cast<std::size_t>(i)];
    r(rb::kStiffness) = w.ea;
    r(rb::kLength) = w.length;
    r(rb::kFlexibility) = w.flex;
    r(rb::kMarker) = -1.0;
    br.at(kr::kFirstWire, c - 1) = c;
    // The strict comparison keeps the first wire among those on the same body: bodies 1, 1, 2 give
    // wire 1 as the solver, never wire 2.
    if (solver == 0 || w.body < lowest) {
      solver = c;
      lowest = w.body;
    }
  }
  // Set after the loop, since a later wire may still turn out to be on a lower body.
  sys.kcpl_record(solver)(kc::kReferenceWire) = 1;
}

// One evaluation: every body's wires through the dispatcher, bodies in increasing number.
void evaluate(CouplingSystem& sys, I32 nbdy, I32 nw, I32& ierr) {
  // The solver wire is on the lowest body and is the first wire there, so this order calls it
  // before the wires that take its results. ierr is not cleared between calls.
  for (I32 b = 1; b <= nbdy; ++b) {
    for (I32 c = 1; c <= nw; ++c) {
      if (sys.kcpl_record(c)(kc::kBody2) == b) sys.focpl(b, c, ierr);
    }
  }
}

Three position(CouplingSystem& sys) { return {sys.rbra(1)(1), sys.rbra(1)(2), sys.rbra(1)(3)}; }
// Read from the record, not from a call's result, so it shows what the solver wire's call wrote
// for wire c.
double tension(CouplingSystem& sys, I32 c) { return sys.rcpl_record(c)(rb::kTension); }

TEST_F(MultipleWireTest, AllSlackFreshStartDescendsUntilTheWiresHoldTheBranch) {
  CouplingSystem sys(2, 2);
  branch(sys, {{1, {0, 0, 0}, 1000.0, 12.0}, {2, {0, 0, 0}, 1000.0, 12.0}});
  sys.place(1, {-10, 0, 0}, {0, 0, 0});
  sys.place(2, {10, 0, 0}, {0, 0, 0});
  I32 ierr = 0;
  evaluate(sys, 2, 2, ierr);
  EXPECT_EQ(ierr, 0);
  // The branch went down by whole steps until the wires came taut; the search then settles
  // within a step of that height, where the wires hold no more than its small weight.
  const Three x = position(sys);
  // The bodies are 20 apart and the wires 12 long, so at mid-span the wires come taut sqrt(144 -
  // 100) = 6.63 below the bodies.
  const double hang = -std::sqrt(144.0 - 100.0);
  EXPECT_NEAR(x[0], 0.0, 0.2);
  EXPECT_NEAR(x[2], hang, 0.2);
  // A weight of 1 shared by two wires at this slope asks about 0.5 / (6.63 / 12) = 0.9 of each, so
  // a sum of 5 leaves room for a search that stops near the balance.
  EXPECT_LT(tension(sys, 1) + tension(sys, 2), 5.0);
  EXPECT_NEAR(tension(sys, 1), tension(sys, 2), 5.0);
}

TEST_F(MultipleWireTest, AStoredPositionWithEveryWireSlackStays) {
  CouplingSystem sys(2, 2);
  branch(sys, {{1, {0, 0, 0}, 1000.0, 30.0}, {2, {0, 0, 0}, 1000.0, 30.0}});
  sys.place(1, {-10, 0, 0}, {0, 0, 0});
  sys.place(2, {10, 0, 0}, {0, 0, 0});
  // From (1, 2, -3) the bodies are about 11.6 and 9.7 away, well within the 30 of each wire, so
  // neither can pull.
  sys.rbra(1)(1) = 1.0f;
  sys.rbra(1)(2) = 2.0f;
  sys.rbra(1)(3) = -3.0f;
  I32 ierr = 0;
  // Wire 1 is the solver, so this single call is enough to show whether the point would be moved.
  const Result r = sys.focpl(1, 1, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(position(sys), (Three{1.0, 2.0, -3.0}));
  for (const double v : r) EXPECT_EQ(v, 0.0);
}

// A bridle: two equal legs from (0, +-10, 0) on body 1, one wire along x to body 2 at
// (40, 0, 0); tensions near 1000.
TEST_F(MultipleWireTest, ASymmetricBridleSettlesOnItsAxisWithTheLegsSharingTheLoad) {
  CouplingSystem sys(2, 3);
  branch(sys, {{1, {0, 10, 0}, 2e5, 22.25}, {1, {0, -10, 0}, 2e5, 22.25}, {2, {0, 0, 0}, 2e5, 19.82}});
  sys.place(2, {40, 0, 0}, {0, 0, 0});
  I32 ierr = 0;
  // The branch position carries over from step to step. The force rows gather the pull of several
  // wires, so they are cleared each time and the checks below see the last step alone.
  for (I32 step = 1; step <= 3; ++step) {
    sys.call.time = 10.0 + step;
    for (I32 b = 1; b <= 2; ++b) {
      for (I32 i = 1; i <= 6; ++i) sys.coupling_row(b)(i) = 0.0;
    }
    evaluate(sys, 2, 3, ierr);
  }
  EXPECT_EQ(ierr, 0);
  const Three x = position(sys);
  EXPECT_NEAR(x[1], 0.0, 1e-3);
  EXPECT_NEAR(x[2], 0.0, 1e-2);
  // Cosine of a leg's angle to the x axis, about 0.894 with the point near x = 20. Balance along x
  // then asks 2 T cosa = T3 with equal legs.
  const double cosa = x[0] / std::hypot(x[0], 10.0);
  const double t3 = tension(sys, 3);
  EXPECT_GT(t3, 1500.0);
  EXPECT_NEAR(tension(sys, 1), t3 / (2.0 * cosa), 0.005 * tension(sys, 1));
  EXPECT_NEAR(tension(sys, 2), t3 / (2.0 * cosa), 0.005 * tension(sys, 2));
  // Each body is pulled by its wires towards the branch point.
  EXPECT_NEAR(sys.coupling_row(2)(1), -t3, 1e-4 * t3);
  EXPECT_NEAR(sys.coupling_row(1)(1), 2.0 * tension(sys, 1) * cosa, 1e-3 * t3);
  // The legs pull equally to +y and -y, so their sideways forces cancel on body 1.
  EXPECT_NEAR(sys.coupling_row(1)(2), 0.0, 1e-3 * t3);
}

// A winch that has paid in 1.5 of a wire of 1: the length is 0, not -0.5.
TEST_F(MultipleWireTest, AWinchRunInPastTheWireLeavesNoLength) {
  for (const double flex : {0.0, 0.01}) {
    CouplingSystem sys(2, 2, 1);
    branch(sys, {{1, {0, 0, 0}, 1000.0, 1.0, flex}, {2, {0, 0, 0}, 1000.0, 12.0}});
    sys.kcpl_record(1)(kc::kPoint2) = 1;
    sys.kcpt_record(1)(kp::kBody) = 1;
    layout::record_view(kp::kDeviceLayout, sys.kcpt(1))(kp::kWinch) = 1;
    sys.rcpt(1, rp::kPaidOutLength) = -1.5f;
    I32 id = 0, status = 0;
    // The error text names the coupling, so the couplings' names must be set up before the
    // evaluation.
    INIT_MAP(32, status);
    INIT_NAMESPACE(ORVA_NAMESPACE::kCouplings, 2, 2, 0, status);
    ADD_ID("WINCHED", id, ORVA_NAMESPACE::kCouplings, status);
    sys.place(1, {-10, 0, 0}, {0, 0, 0});
    sys.place(2, {10, 0, 0}, {0, 0, 0});
    I32 ierr = 0;
    evaluate(sys, 2, 2, ierr);
    const std::string out = take_output();
    // Without length or flexibility the wire has no give to compute a tension from and the call
    // fails; a flexibility of 0.01 alone is enough for a finite, positive tension.
    if (flex == 0.0) {
      EXPECT_EQ(ierr, -1);
      EXPECT_NE(out.find("*** ERROR, Winch of coupling <WINCHED> has been run to far (RLEN=0)"),
                std::string::npos);
      EXPECT_NE(out.find("FOCPL3"), std::string::npos);
    } else {
      EXPECT_EQ(ierr, 0);
      EXPECT_TRUE(std::isfinite(tension(sys, 1)));
      EXPECT_GT(tension(sys, 1), 0.0);
    }
  }
}

TEST_F(MultipleWireTest, ABranchDropsOutWhenItsIntactWiresReachOneBody) {
  CouplingSystem sys(2, 3);
  branch(sys, {{1, {0, 5, 0}, 1000.0, 9.0}, {1, {0, -5, 0}, 1000.0, 9.0}, {2, {0, 0, 0}, 1000.0, 9.0}});
  sys.place(2, {20, 0, 0}, {0, 0, 0});
  for (I32 c = 1; c <= 3; ++c) {
    // Breaking is switched on for all three wires, with a strength so high that only a wire whose
    // strength is lowered below can part.
    sys.kcpl_record(c)(kc::kFailureMode) = 1;
    sys.rcpl_record(c)(rc::kBreakingStrength) = 1e9;
  }
  sys.rcpl_record(2)(rc::kBreakingStrength) = 1.0;  // one leg breaks at once
  I32 ierr = 0;
  evaluate(sys, 2, 3, ierr);
  EXPECT_EQ(sys.kcpl_record(2)(kc::kActiveAtStart), 0);
  // Wires 1 and 3 still join bodies 1 and 2, so the branch stays in use after the leg is lost.
  EXPECT_EQ(layout::record_view(kr::kLayout, sys.kbra(1))(kr::kChecked), 1);
  EXPECT_EQ(tension(sys, 2), 0.0);
  EXPECT_GT(tension(sys, 3), 0.0);
  sys.rcpl_record(3)(rc::kBreakingStrength) = 1.0;  // now the wire to body 2
  evaluate(sys, 2, 3, ierr);
  // Only wire 1 on body 1 is left intact, so the branch is dropped; later calls return zeros
  // without an error.
  EXPECT_EQ(layout::record_view(kr::kLayout, sys.kbra(1))(kr::kChecked), 0);
  for (I32 c = 1; c <= 3; ++c) {
    const Result r = sys.focpl(sys.kcpl_record(c)(kc::kBody2), c, ierr);
    for (const double v : r) EXPECT_EQ(v, 0.0);
  }
  EXPECT_EQ(ierr, 0);
}

TEST_F(MultipleWireTest, NewtonStepIsHalfTheCorrectionAndASingularStiffnessFails) {
  // Two wires along x and y with k = 10 and 20, T 2 at S 4: A = diag(11, 21, 1).
  std::array<float, 3> x = {1, 1, 1};
  const std::array<I32, 2> skip = {0, 0};
  const std::array<float, 2> k = {10, 20}, t = {2, 2}, s = {4, 4};
  const std::array<float, 6> u = {1, 0, 0, 0, 1, 0};
  // The corrections are 11/11, 21/21 and 2/1, and half of each is added: 1 + 0.5, 1 + 0.5 and 1 +
  // 1. The z value shows that no weight is taken off R.
  const std::array<float, 3> r = {11, 21, 2};
  I32 ierr = 0;
  BPPOS(x, 2, skip, k, u, t, s, r, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_NEAR(x[0], 1.5, 1e-6);
  EXPECT_NEAR(x[1], 1.5, 1e-6);
  EXPECT_NEAR(x[2], 2.0, 1e-6);
  // With both wires skipped nothing is added to the matrix, which stays zero and cannot be
  // inverted; x must keep the values of the first step.
  const std::array<I32, 2> all = {1, 1};
  BPPOS(x, 2, all, k, u, t, s, r, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(x, (std::array<float, 3>{1.5f, 1.5f, 2.0f}));
  EXPECT_NE(take_output().find("\n     *** ERROR *** in routine BPPOS\n     Call to routine M3INV\n\n"),
            std::string::npos);
}

TEST_F(MultipleWireTest, WrongTypeAndRestoringWires) {
  CouplingSystem sys(2, 2);
  branch(sys, {{1, {0, 0, 0}, 1000.0, 9.0}, {2, {0, 0, 0}, 1000.0, 9.0}});
  sys.place(2, {20, 0, 0}, {0, 0, 0});
  // A restoring wire gives no force in the dynamic program, and its call leaves the branch
  // unsolved; the same call under module 2 solves it and pulls.
  sys.kcpl_record(1)(kc::kRestoring) = 1;
  I32 ierr = 0;
  EXPECT_EQ(sys.focpl(1, 1, ierr)[0], 0.0);
  EXPECT_EQ(sys.rbra(1)(3), -9999.0f);  // not solved in the dynamic program
  sys.call.module = 2;
  EXPECT_GT(sys.focpl(1, 1, ierr)[0], 0.0);
  EXPECT_EQ(ierr, 0);
  Result r{};
  sys.kcpl_record(2)(kc::kType) = 2;
  // Called directly, so that a record of type 2 reaches this routine and its own type check
  // answers.
  FOCPL3(sys.model(2, 2, r), ierr);
  EXPECT_EQ(ierr, -1);
  take_output();
}

// Updates in the order they were sent; the test clears the list before its evaluation.
std::vector<std::vector<double>> sent;
void record_update(I32, I32, std::span<const double> values, I32& ierr) {
  sent.emplace_back(values.begin(), values.end());
  ierr = 0;
}
void record_send(I32, I32& ierr) { ierr = 0; }

TEST_F(MultipleWireTest, EachWirePublishesTheBranchPointItsEndAndItsTension) {
  HlaObjects& o = hla_objects();
  // The factor applies to the tension only: the positions below are expected unscaled.
  o.HLA_FORCE_FACTOR = 1000.0f;
  o.couplings.size(2);
  o.couplings.set(2, 1, 41);
  o.senders = {record_update, record_send};
  sent.clear();
  CouplingSystem sys(2, 2);
  branch(sys, {{1, {0, 0, 0}, 1000.0, 9.0}, {2, {0, 0, 0}, 1000.0, 9.0}});
  sys.place(2, {20, 0, 0}, {0, 0, 0});
  sys.kcpl_record(2)(kc::kHlaExport) = 1;
  sys.call.cosim = 1;
  I32 ierr = 0;
  evaluate(sys, 2, 2, ierr);
  EXPECT_EQ(ierr, 0);
  ASSERT_EQ(sent.size(), 2u);  // wire 2 only: wire 1 has no export flag
  const Three x = position(sys);
  // The first update holds the branch point and then the wire's end, which is at body 2's origin
  // (20, 0, 0) because its end offset is zero. The tension follows as an update of its own.
  EXPECT_EQ(sent[0], (std::vector<double>{x[0], x[1], x[2], 20, 0, 0}));
  EXPECT_EQ(sent[1], std::vector<double>{tension(sys, 2) * 1000.0});
}

}  // namespace
}  // namespace orva::multiple_wire_coupling_test
