#include "stationkeeping/simple_wire_coupling.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/test_support.h"
#include "extlink/hla_objects.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_couplings.h"
#include "stationkeeping/coupling_test_system.h"

namespace orva::simple_wire_coupling_test {
namespace {

using coupling_test::CouplingSystem;
using I32 = std::int32_t;
using Three = std::array<double, 3>;
using Result = std::array<double, 12>;
namespace kc = sysdb::kcpl;
namespace kp = sysdb::kcpt;
namespace rp = sysdb::rcpt;
namespace tb = sysdb::rcpt::tensioner_block;
namespace rw = sysdb::rcpl::words::wire;
namespace rc = sysdb::rcpl::words;
using SimpleWireTest = test_support::FolderConsoleTest;

// A wire of coupling 1 from body 1's origin to body 2's origin through NG guides, as its reader
// and the checks leave it: both ends connected, intact, the damping time -1.
void wire(CouplingSystem& sys, double ea, double length, double flex = 0.0, double damp = 0.0,
          I32 ng = 0) {
  const auto k = sys.kcpl_record(1);
  const auto r = sys.rcpl_record(1);
  k(kc::kType) = kc::kSimpleWire;
  k(kc::kBody1) = 1;
  k(kc::kBody2) = 2;
  k(kc::kConnection1) = kc::kConnectedToBody;
  k(kc::kConnection2) = kc::kConnectedToBody;
  k(kc::kActiveAtStart) = 1;
  k(kc::kGuidePoints) = ng;
  r(rw::kStiffness) = ea;
  r(rw::kLength) = length;
  r(rw::kFlexibility) = flex;
  r(rw::kDamping) = damp;
  r(rw::kDampingTime) = -1.0;
}

// Guide k of the wire: coupling point P on body B at CENTRE with hole radius D and normal N.
void guide(CouplingSystem& sys, I32 k, I32 p, I32 b, const Three& centre, double d, const Three& n,
           double status) {
  if (p == 1) {
    I32 st = 0;
    INIT_MAP(32, st);
    INIT_NAMESPACE(ORVA_NAMESPACE::kCouplingPoints, 4, 8, 0, st);
  }
  sys.kcpt_record(p)(kp::kBody) = b;
  sys.kcpt_record(p)(kp::kPointType) = kp::kGuide;
  I32 id = 0, ierr = 0;
  ADD_ID("GUIDE" + std::to_string(p), id, ORVA_NAMESPACE::kCouplingPoints, ierr);
  sys.kcpt_record(p)(kp::kPointName) = id;
  for (I32 i = 0; i < 3; ++i) {
    sys.rcpt(p, rp::kX, i) = static_cast<float>(centre[static_cast<std::size_t>(i)]);
    sys.rcpt(p, rp::kGuideNormal, i) = static_cast<float>(n[static_cast<std::size_t>(i)]);
  }
  sys.rcpt(p, rp::kGuideRadius) = static_cast<float>(d);
  sys.rcpl_record(1)(rw::guide_word(k)) = p;
  sys.rcpl_record(1).at(rw::guide_word(k), 1) = status;
}

double status(CouplingSystem& sys, I32 k) { return sys.rcpl_record(1).at(rw::guide_word(k), 1); }

Result run(CouplingSystem& sys, I32 body, I32& ierr) {
  Result r{};
  FOCPL2(sys.model(body, 1, r), ierr);
  return r;
}

TEST_F(SimpleWireTest, TautWirePullsBothBodiesEquallyAndOppositelyAlongIt) {
  CouplingSystem sys(2, 1);
  wire(sys, 100.0, 10.0);
  sys.rcpl_record(1).at(rw::kEnd2, 1) = 1.0;  // end 2 at (0, 1, 0) of body 2
  sys.place(1, {0, 0, 0}, {0, 0, 0});
  sys.place(2, {12, -1, 0}, {0, 0, M_PI / 2});  // yawed: its end lies at (11, -1, 0)
  I32 ierr = 0;
  const Result r1 = run(sys, 1, ierr);
  const double s = std::hypot(11.0, 1.0), t = 10.0 * (s - 10.0);
  EXPECT_NEAR(r1[0], t, 1e-9);
  EXPECT_NEAR(r1[1], t * 11.0 / s, 1e-9);
  EXPECT_NEAR(r1[2], -t / s, 1e-9);
  const Result r2 = run(sys, 2, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_NEAR(r2[0], t, 1e-9);
  for (std::size_t i = 1; i <= 3; ++i) EXPECT_NEAR(r2[i], -r1[i], 1e-9);
  // Body 2's axes: its x is global y, its y global -x.
  EXPECT_NEAR(r2[4], r2[2], 1e-9);
  EXPECT_NEAR(r2[5], -r2[1], 1e-9);
  // Moment of the force at (0, 1, 0) about body 2's origin.
  EXPECT_NEAR(r2[9], -r2[4], 1e-9);
}

TEST_F(SimpleWireTest, SlackWireGivesNoTensionDampingOrGuideForce) {
  CouplingSystem sys(3, 1, 1);
  wire(sys, 100.0, 30.0, 0.0, 1e6, 1);
  guide(sys, 1, 1, 3, {0, -1, 0}, 0.0, {1, 0, 0}, 2.0);
  sys.place(1, {-10, 0, 0}, {0, 0, 0});
  sys.place(2, {10, 0, 0}, {0, 0, 0});
  I32 ierr = 0;
  for (const double t : {10.0, 10.1, 10.2}) {
    sys.call.time = t;
    sys.place(2, {10 + (t - 10.0) * 20, 0, 0}, {0, 0, 0});
    const Result r = run(sys, 1, ierr);
    for (const double v : r) EXPECT_EQ(v, 0.0);
    for (I32 i = 1; i <= 6; ++i) EXPECT_EQ(sys.coupling_row(3)(i), 0.0);
  }
  EXPECT_EQ(ierr, 0);
}

TEST_F(SimpleWireTest, DampingJoinsOnlyATautWireAndIsRecomputedOnlyWhenTimeAdvances) {
  CouplingSystem sys(2, 1);
  wire(sys, 100.0, 10.0, 0.0, 5.0);  // k = 10
  sys.place(2, {12, 0, 0}, {0, 0, 0});
  I32 ierr = 0;
  sys.call.time = 10.0;
  EXPECT_NEAR(run(sys, 1, ierr)[0], 20.0, 1e-9);  // the first computation sets the damping up
  sys.call.time = 10.1;
  sys.place(2, {12.5, 0, 0}, {0, 0, 0});
  // 5 (2.5 - 2) / (10 x 0.1) = 2.5 on top of 25
  EXPECT_NEAR(run(sys, 1, ierr)[0], 27.5, 1e-9);
  sys.place(2, {12.4, 0, 0}, {0, 0, 0});
  EXPECT_NEAR(run(sys, 1, ierr)[0], 26.5, 1e-9);  // same time: the same damping force
  EXPECT_NEAR(sys.rcpl_record(1)(rw::kDampingForce), 2.5, 1e-9);
  EXPECT_EQ(ierr, 0);
}

// A wire from body 1 at END1 to body 2 at END2 with a free guide on body 3 at the origin, hole
// radius 0.02, plane x = 0.
struct Entering {
  Three end1;
  bool enters;
};

TEST_F(SimpleWireTest, AFreeEndEntersAGuideOnlyFromNearItsCentre) {
  for (const Entering c : {Entering{{-0.04, 0.03, 0}, true}, Entering{{-0.2, 0.0, 0}, false},
                           Entering{{-0.04, 0.06, 0}, false}}) {
    CouplingSystem sys(3, 1, 1);
    wire(sys, 100.0, 20.0, 0.0, 0.0, 1);
    guide(sys, 1, 1, 3, {0, 0, 0}, 0.02, {1, 0, 0}, -2.0);
    sys.place(1, c.end1, {0, 0, 0});
    sys.place(2, {9.96, 0, 0}, {0, 0, 0});
    I32 ierr = 0;
    run(sys, 1, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(status(sys, 1), c.enters ? 2.0 : -2.0) << c.end1[0] << " " << c.end1[1];
    const std::string expected =
        "\n " + pad("GUIDE1", 32) + " ENTERING coupling  1 at t =" + fmt_f(10.0, 13, 3) + "\n";
    EXPECT_EQ(take_output(), c.enters ? expected : "");
  }
}

TEST_F(SimpleWireTest, AnEndPulledBackThroughItsGuideLeavesIt) {
  CouplingSystem sys(3, 1, 1);
  wire(sys, 100.0, 20.0, 0.0, 0.0, 1);
  guide(sys, 1, 1, 3, {0, 0, 0}, 0.02, {1, 0, 0}, 2.0);
  sys.place(2, {9.96, 0, 0}, {0, 0, 0});
  I32 ierr = 0;
  sys.place(1, {-0.05, 0, 0}, {0, 0, 0});  // still through the hole
  run(sys, 1, ierr);
  EXPECT_EQ(status(sys, 1), 2.0);
  sys.place(1, {0.05, 0.01, 0}, {0, 0, 0});  // back on end 2's side
  run(sys, 1, ierr);
  EXPECT_EQ(status(sys, 1), -2.0);
  EXPECT_NE(take_output().find(pad("GUIDE1", 32) + "  LEAVING coupling  1 at t ="),
            std::string::npos);
  EXPECT_EQ(ierr, 0);
}

// A wire from (-10, 0, 0) to (10, 0, 0) over a guide of body 3 at (0, -1, 0).
TEST_F(SimpleWireTest, AWireOverAGuidePullsTheGuideAndTheEndsTowardsIt) {
  CouplingSystem sys(3, 1, 1);
  wire(sys, 100.0, 20.0, 0.0, 0.0, 1);  // k = 5
  guide(sys, 1, 1, 3, {0, -1, 0}, 0.0, {1, 0, 0}, 2.0);
  sys.place(1, {-10, 0, 0}, {0, 0, 0});
  sys.place(2, {10, 0, 0}, {0, 0, 0});
  // Body 3 yawed at (2, -1, 0): the guide at (0, 2, 0) and the normal (0, -1, 0) in its axes.
  sys.place(3, {2, -1, 0}, {0, 0, M_PI / 2});
  sys.rcpt(1, rp::kX) = 0.0f;
  sys.rcpt(1, rp::kY) = 2.0f;
  sys.rcpt(1, rp::kGuideNormal) = 0.0f;
  sys.rcpt(1, rp::kGuideNormal, 1) = -1.0f;
  I32 ierr = 0;
  const Result r1 = run(sys, 1, ierr);
  const double leg = std::sqrt(101.0), t = 5.0 * (2.0 * leg - 20.0);
  EXPECT_NEAR(r1[0], t, 1e-6);
  EXPECT_NEAR(r1[1], t * 10.0 / leg, 1e-6);
  EXPECT_NEAR(r1[2], -t / leg, 1e-6);
  const Result r2 = run(sys, 2, ierr);
  EXPECT_NEAR(r2[1], -t * 10.0 / leg, 1e-6);
  EXPECT_NEAR(r2[2], -t / leg, 1e-6);
  // On the guide 2 t / leg along global y, body 3's x, at the arm (0, 2, 0).
  const View1<double> row = sys.coupling_row(3);
  const double fy = 2.0 * t / leg;
  EXPECT_NEAR(row(1), fy, 1e-5);
  EXPECT_NEAR(row(2), 0.0, 1e-5);
  EXPECT_NEAR(row(6), -2.0 * fy, 1e-5);
  EXPECT_EQ(ierr, 0);
}

TEST_F(SimpleWireTest, WithContactPointsTheWireBearsOnTheRimOrPassesThroughTheHole) {
  struct Case {
    double y;  // of the guide centre
    double status;
    double path;
  };
  for (const Case c : {Case{-1.0, 2.0, 2.0 * std::sqrt(100.25)}, Case{-0.3, 3.0, 20.0}}) {
    CouplingSystem sys(3, 1, 1);
    wire(sys, 100.0, 10.0, 0.0, 0.0, 1);  // k = 10
    guide(sys, 1, 1, 3, {0, c.y, 0}, 0.5, {1, 0, 0}, 2.0);
    sys.kcpl_record(1)(kc::kGuidesCounted) = 1;
    sys.place(1, {-10, 0, 0}, {0, 0, 0});
    sys.place(2, {10, 0, 0}, {0, 0, 0});
    I32 ierr = 0;
    const Result r = run(sys, 1, ierr);
    EXPECT_EQ(status(sys, 1), c.status);
    EXPECT_NEAR(r[0], 10.0 * (c.path - 10.0), 1e-4);
    if (c.status == 3.0) {
      for (I32 i = 1; i <= 6; ++i) EXPECT_NEAR(sys.coupling_row(3)(i), 0.0, 1e-9);
    } else {
      EXPECT_NEAR(sys.rcpt(1, rp::kContactGlobal, 1), -0.5f, 1e-6);
    }
    EXPECT_EQ(ierr, 0);
  }
}

// A tensioner of pretension F = F0 = 50, stiffness 20 and stroke 2 at end 2 of a wire of
// k = 100: kt = 20, forces between 30 and 70, series stiffness 100 x 20 / 120.
TEST_F(SimpleWireTest, TensionerGivesWayAlongItsStrokeThenTheWireStiffensAgain) {
  struct Case {
    double e, stroke, tension;
  };
  const double ks = 100.0 * 20.0 / 120.0, ef = 40.0 / ks + 0.3;
  for (const Case c : {Case{0.2, 0.0, 20.0}, Case{1.0, 0.7, 30.0 + 0.7 * ks},
                       Case{3.0, 2.0, 70.0 + (3.0 - ef) * 100.0}}) {
    CouplingSystem sys(2, 1, 1);
    wire(sys, 1000.0, 10.0);
    sys.kcpl_record(1)(kc::kPoint2) = 1;
    sys.kcpt_record(1)(kp::kBody) = 2;
    sys.kcpt_record(1)(kp::kTensioner) = kp::kTensionerOn;
    const auto q = sys.tensioner(1, 0);
    q(tb::kPretension) = 50.0f;
    q(tb::kStiffness) = 20.0f;
    q(tb::kStroke) = 2.0f;
    q(tb::kCurrent) = 50.0f;
    sys.place(2, {10.0 + c.e, 0, 0}, {0, 0, 0});
    I32 ierr = 0;
    EXPECT_NEAR(run(sys, 1, ierr)[0], c.tension, 1e-4) << c.e;
    EXPECT_NEAR(q(tb::kStrokePosition), c.stroke, 1e-5) << c.e;
    EXPECT_EQ(ierr, 0);
  }
}

TEST_F(SimpleWireTest, FailureActivationAndTheSwitchesThatSilenceTheWire) {
  I32 ierr = 0;
  {  // breaks above the strength, for good
    CouplingSystem sys(2, 1);
    wire(sys, 100.0, 10.0);
    sys.kcpl_record(1)(kc::kFailureMode) = 1;
    sys.rcpl_record(1)(rc::kBreakingStrength) = 15.0;
    sys.place(2, {12, 0, 0}, {0, 0, 0});
    EXPECT_EQ(run(sys, 1, ierr)[0], 0.0);
    EXPECT_EQ(sys.kcpl_record(1)(kc::kActiveAtStart), 0);
    sys.place(2, {10.5, 0, 0}, {0, 0, 0});
    EXPECT_EQ(run(sys, 1, ierr)[0], 0.0);
  }
  {  // activation with a slack wire takes the path as its length: no jump in tension
    CouplingSystem sys(2, 1);
    wire(sys, 100.0, 30.0);
    sys.kcpl_record(1)(kc::kFailureMode) = 2;
    sys.kcpl_record(1)(kc::kActiveAtStart) = 0;
    sys.rcpl_record(1)(rc::kFailureTime) = 5.0;
    sys.rcpl_record(1)(rc::kBreakingStrength) = 1.0;
    sys.place(2, {12, 0, 0}, {0, 0, 0});
    EXPECT_EQ(run(sys, 1, ierr)[0], 0.0);
    EXPECT_EQ(sys.kcpl_record(1)(kc::kActiveAtStart), 1);
    EXPECT_EQ(sys.rcpl_record(1)(rw::kLength), 12.0);
    sys.place(2, {12.5, 0, 0}, {0, 0, 0});
    EXPECT_NEAR(run(sys, 1, ierr)[0], 100.0 / 12.0 * 0.5, 1e-9);
  }
  {  // a restoring coupling in the dynamic program, an unconnected end
    CouplingSystem sys(2, 1);
    wire(sys, 100.0, 10.0);
    sys.place(2, {12, 0, 0}, {0, 0, 0});
    sys.kcpl_record(1)(kc::kRestoring) = 1;
    EXPECT_EQ(run(sys, 1, ierr)[0], 0.0);
    sys.call.module = 2;
    EXPECT_EQ(run(sys, 1, ierr)[0], 20.0);
    sys.kcpl_record(1)(kc::kConnection2) = 0;
    EXPECT_EQ(run(sys, 1, ierr)[0], 0.0);
    EXPECT_EQ(sys.rcpl_record(1)(rw::kTension), 0.0);
  }
  EXPECT_EQ(ierr, 0);
}

TEST_F(SimpleWireTest, ErrorsStopTheWire) {
  CouplingSystem sys(2, 1);
  wire(sys, 100.0, 0.0);  // no length left and no flexibility: rigid
  sys.place(2, {1, 0, 0}, {0, 0, 0});
  I32 ierr = 0;
  const Result r = run(sys, 1, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(r[0], 0.0);
  const std::string out = take_output();
  EXPECT_NE(out.find("> has been run to far (RLEN=0)"), std::string::npos);
  EXPECT_NE(out.find("FOCPL2"), std::string::npos);
  sys.rcpl_record(1)(rw::kFlexibility) = 0.01;  // k = 1 / c
  ierr = 0;
  EXPECT_NEAR(run(sys, 1, ierr)[0], 100.0, 1e-9);
  EXPECT_EQ(ierr, 0);
  sys.kcpl_record(1)(kc::kBody2) = 1;
  run(sys, 1, ierr);
  EXPECT_EQ(ierr, -1);
  sys.kcpl_record(1)(kc::kType) = 1;
  ierr = 0;
  run(sys, 1, ierr);
  EXPECT_EQ(ierr, -1);
  take_output();
}

// Publication recorders.
struct Sent {
  I32 attribute;
  std::vector<double> values;
};
std::vector<Sent> sent;
void record_update(I32, I32 attribute, std::span<const double> values, I32& ierr) {
  sent.push_back({attribute, {values.begin(), values.end()}});
  ierr = 0;
}
void record_send(I32, I32& ierr) { ierr = 0; }

// Three guides: the first engaged, the second ignored, the third free; the wire publishes both
// ends, the first guide's contact, the point before for the other two, and one tension per
// segment. An unconnected wire publishes zeros.
TEST_F(SimpleWireTest, PublishesItsPathThroughTheGuidesOrZerosWhileUnconnected) {
  HlaObjects& o = hla_objects();
  o.HLA_FORCE_FACTOR = 1000.0f;
  o.attributes.node_coordinates = 11;
  o.attributes.element_results = 12;
  o.couplings.size(1);
  o.couplings.set(1, 1, 40);
  o.senders = {record_update, record_send};
  sent.clear();
  CouplingSystem sys(3, 1, 3);
  wire(sys, 100.0, 20.0, 0.0, 0.0, 3);
  guide(sys, 1, 1, 3, {0, -1, 0}, 0.0, {1, 0, 0}, 2.0);
  guide(sys, 2, 2, 3, {5, -1, 0}, 0.0, {1, 0, 0}, -1.0);
  guide(sys, 3, 3, 3, {50, 0, 0}, 0.0, {1, 0, 0}, -2.0);
  sys.place(1, {-10, 0, 0}, {0, 0, 0});
  sys.place(2, {10, 0, 0}, {0, 0, 0});
  sys.call.visual = 1;
  I32 ierr = 0;
  const Result r = run(sys, 1, ierr);
  EXPECT_EQ(ierr, 0);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].attribute, 11);
  EXPECT_EQ(sent[0].values,
            (std::vector<double>{-10, 0, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 10, 0, 0}));
  EXPECT_EQ(sent[1].values, std::vector<double>(4, r[0] * 1000.0));
  sent.clear();
  sys.kcpl_record(1)(kc::kConnection1) = 0;
  run(sys, 1, ierr);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].values, std::vector<double>(15, 0.0));
  EXPECT_EQ(sent[1].values, std::vector<double>(4, 0.0));
  EXPECT_EQ(ierr, 0);
}

}  // namespace
}  // namespace orva::simple_wire_coupling_test
