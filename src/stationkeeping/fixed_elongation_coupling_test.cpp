#include "stationkeeping/fixed_elongation_coupling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "extlink/hla_objects.h"
#include "runadmin/sysdb_couplings.h"
#include "stationkeeping/coupling_test_system.h"

namespace orva::fixed_elongation_coupling_test {
namespace {

using coupling_test::CouplingSystem;
using coupling_test::Table;
using I32 = std::int32_t;
using Result = std::array<double, 12>;
namespace kc = sysdb::kcpl;
namespace kp = sysdb::kcpt;
namespace rp = sysdb::rcpt;
namespace tb = sysdb::rcpt::tensioner_block;
namespace rw = sysdb::rcpl::words::elongation;
using FixedElongationTest = test_support::FolderConsoleTest;

// Forces 0, 100, 400 at 0, 10, 20 (a parabola 1 d^2 through them); damping 2, 2, 2.
const Table kTable = {{0.0, 10.0, 20.0}, {0.0, 100.0, 400.0}, {2.0, 2.0, 2.0}};

// FOCPL1 of coupling 1 for the body.
Result run(CouplingSystem& sys, I32 body, I32& ierr) {
  Result r{};
  FOCPL1(sys.model(body, 1, r), ierr);
  return r;
}

TEST_F(FixedElongationTest, TensionFromTheTableByMethodPullsTheEndsTogether) {
  struct Case {
    I32 method;
    double x;
    double tension;
  };
  for (const Case& c : {Case{1, 5.0, 50.0},      // linear
                        Case{3, 5.0, 25.0},      // the parabola through the first three points
                        Case{3, 15.0, 250.0},    // points 10, 20, 21: a straight line
                        Case{1, 21.0, 430.0},    // one unit past the table: F(N) + b
                        Case{3, 21.0, 430.0}}) {
    CouplingSystem sys(2, 1);
    sys.place(2, {c.x, 0, 0}, {0, 0, 0});
    sys.fixed(1, 1, 2, {0, 0, 0}, {0, 0, 0}, kTable, c.method);
    I32 ierr = 0;
    const Result r = run(sys, 1, ierr);
    // No velocity: the damping term is C 1e-8^1.
    EXPECT_NEAR(r[0], c.tension + 2e-8, 1e-3) << c.method << " " << c.x;
    EXPECT_NEAR(r[1], r[0], 1e-9);
    EXPECT_EQ(sys.rcpl_record(1)(rw::kTension), r[0]);
    EXPECT_EQ(sys.rcpl_record(1)(rw::kKeptForce), -r[1]);
    EXPECT_EQ(ierr, 0);
  }
}

TEST_F(FixedElongationTest, EndsAtOnePointGiveTheTensionButNoForce) {
  CouplingSystem sys(2, 1);
  sys.fixed(1, 1, 2, {0, 0, 0}, {0, 0, 0}, kTable, 1, 0.5);
  sys.move(2, {3, 0, 0}, {0, 0, 0});  // no direction: no axial velocity either
  I32 ierr = 0;
  const Result r = run(sys, 1, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_DOUBLE_EQ(r[0], 0.0 + 2.0 * std::pow(1e-8, 0.5));
  for (std::size_t i = 1; i < 10; ++i) EXPECT_EQ(r[i], 0.0) << i;
}

TEST_F(FixedElongationTest, BelowTheMinimumVelocityAPowerDampingTurnsLinear) {
  CouplingSystem sys(2, 1);
  sys.place(2, {10, 0, 0}, {0, 0, 0});
  sys.fixed(1, 1, 2, {0, 0, 0}, {0, 0, 0}, kTable, 1, 0.5, 0.1);
  I32 ierr = 0;
  struct Case {
    double v;
    double damping;
  };
  for (const Case& c : {Case{0.01, 2.0 * std::sqrt(0.1) / 0.1 * 0.01},
                        Case{-0.01, -2.0 * std::sqrt(0.1) / 0.1 * 0.01},
                        Case{0.4, 2.0 * std::sqrt(0.4)}}) {
    sys.move(2, {c.v, 0, 0}, {0, 0, 0});  // moving apart for v > 0
    const Result r = run(sys, 1, ierr);
    EXPECT_NEAR(r[0], 100.0 + c.damping, 1e-9) << c.v;
  }
  // The velocity of an end comes from the body's turning too: body 2 turns about z at 0.02
  // with its end 1 unit along its y axis, so the end moves along -x, towards body 1.
  sys.fixed(1, 1, 2, {0, 0, 0}, {0, 1, 0}, kTable, 1, 1.0, 0.0);
  sys.move(2, {0, 0, 0}, {0, 0, 0.02});
  const Result r = run(sys, 1, ierr);
  const double s = std::sqrt(101.0);
  EXPECT_NEAR(r[0], 100.0 + 30.0 * (s - 10.0) - 2.0 * 0.02 * 10.0 / s, 1e-6);
  EXPECT_EQ(ierr, 0);
}

TEST_F(FixedElongationTest, OutsideTheTablesItWarnsAtMostAHundredTimesARun) {
  CouplingSystem sys(2, 1);
  sys.place(2, {23.5, 0, 0}, {0, 0, 0});
  sys.fixed(1, 1, 2, {0, 0, 0}, {0, 0, 0}, kTable);
  I32 ierr = 0;
  run(sys, 1, ierr);
  EXPECT_EQ(take_output(),
            " WARNING - FIXEd ELONgation COUPling. ICPL =   1\n"
            "     Distance      23.50 => Lin. extrapolation\n"
            "     Dist1 =     -2.00     Dist2 =     21.00\n");
  for (int i = 0; i < 120; ++i) run(sys, 1, ierr);
  const std::vector<std::string> lines = output_lines();
  EXPECT_EQ(lines.size(), 3u * 99u);
  EXPECT_EQ(ierr, 0);
  // Inside the extended tables nothing is said.
  restart();
  sys.place(2, {20.5, 0, 0}, {0, 0, 0});
  run(sys, 1, ierr);
  EXPECT_EQ(output(), "");
}

TEST_F(FixedElongationTest, ABrokenCouplingCarriesNothingForEver) {
  CouplingSystem sys(2, 1);
  sys.place(2, {15, 0, 0}, {0, 0, 0});
  sys.fixed(1, 1, 2, {0, 0, 0}, {0, 0, 0}, kTable);
  sys.kcpl_record(1)(kc::kFailureMode) = 1;
  sys.rcpl_record(1)(sysdb::rcpl::words::kFailureTime) = 20.0;
  sys.rcpl_record(1)(sysdb::rcpl::words::kBreakingStrength) = 200.0;
  I32 ierr = 0;
  // Before the earliest failure time it holds whatever the tension.
  EXPECT_NEAR(run(sys, 1, ierr)[0], 250.0, 1e-3);
  EXPECT_EQ(sys.kcpl_record(1)(kc::kActiveAtStart), 1);
  sys.call.time = 20.0;
  const Result broken = run(sys, 1, ierr);
  EXPECT_EQ(sys.kcpl_record(1)(kc::kActiveAtStart), 0);
  for (const double v : broken) EXPECT_EQ(v, 0.0);
  for (I32 w = 0; w < 4; ++w) EXPECT_EQ(sys.rcpl_record(1).at(rw::kTension, w), 0.0);
  // Slack again, it stays broken, for both bodies.
  sys.place(2, {1, 0, 0}, {0, 0, 0});
  for (const I32 b : {1, 2}) {
    for (const double v : run(sys, b, ierr)) EXPECT_EQ(v, 0.0);
  }
  EXPECT_EQ(ierr, 0);
}

TEST_F(FixedElongationTest, AnActivatedCouplingWaitsForItsTimeAndForATensionWithinTheLimit) {
  CouplingSystem sys(2, 1);
  sys.place(2, {15, 0, 0}, {0, 0, 0});
  sys.fixed(1, 1, 2, {0, 0, 0}, {0, 0, 0}, kTable);
  sys.kcpl_record(1)(kc::kFailureMode) = 2;
  sys.kcpl_record(1)(kc::kActiveAtStart) = 0;
  sys.rcpl_record(1)(sysdb::rcpl::words::kFailureTime) = 20.0;
  sys.rcpl_record(1)(sysdb::rcpl::words::kBreakingStrength) = 200.0;
  for (I32 w = 0; w < 4; ++w) sys.rcpl_record(1).at(rw::kTension, w) = 9.0;  // left from an earlier state
  I32 ierr = 0;
  // Before the time: nothing, and the record left alone.
  for (const double v : run(sys, 1, ierr)) EXPECT_EQ(v, 0.0);
  EXPECT_EQ(sys.rcpl_record(1)(rw::kTension), 9.0);
  // After it, a tension above the limit: nothing, the record cleared.
  sys.call.time = 25.0;
  for (const double v : run(sys, 1, ierr)) EXPECT_EQ(v, 0.0);
  for (I32 w = 0; w < 4; ++w) EXPECT_EQ(sys.rcpl_record(1).at(rw::kTension, w), 0.0);
  EXPECT_EQ(sys.kcpl_record(1)(kc::kActiveAtStart), 0);
  // Within the limit it comes on and acts at once; later it stays on above the limit.
  sys.place(2, {12, 0, 0}, {0, 0, 0});
  EXPECT_NEAR(run(sys, 1, ierr)[1], 160.0, 1e-3);
  EXPECT_EQ(sys.kcpl_record(1)(kc::kActiveAtStart), 1);
  sys.place(2, {18, 0, 0}, {0, 0, 0});
  EXPECT_NEAR(run(sys, 1, ierr)[1], 340.0, 1e-3);
  EXPECT_NEAR(run(sys, 2, ierr)[1], -340.0, 1e-3);
  EXPECT_EQ(ierr, 0);
}

TEST_F(FixedElongationTest, RefusesAnotherTypeAndBothEndsOnOneBody) {
  CouplingSystem sys(2, 1);
  sys.fixed(1, 1, 1, {0, 0, 0}, {1, 0, 0}, kTable);
  I32 ierr = 0;
  run(sys, 1, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_NE(take_output().find("FOCPL1\n *** AT OR NEAR LABEL  110"), std::string::npos);
  ierr = 0;
  sys.kcpl_record(1)(kc::kType) = 2;
  run(sys, 1, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_NE(take_output().find("FOCPL1\n *** AT OR NEAR LABEL   90"), std::string::npos);
}

// A coupling from body 1's origin to coupling point 1 on body 2 (local (0, 0, 0)), body 2 at
// x = 30; the point's devices set by the test.
class PointTest : public FixedElongationTest {
 protected:
  static constexpr I32 kRuns = 2;  // winch run intervals: the tensioner data lie behind them
  PointTest() : sys(2, 1, 1) {
    sys.place(2, {30, 0, 0}, {0, 0, 0});
    // Stroke table: 1000 + elongation over the extended distances.
    std::vector<double> stroke;
    for (const double d : {-2.0, -1.0, 0.0, 10.0, 20.0, 21.0}) stroke.push_back(1000.0 + d);
    sys.fixed(1, 1, 2, {0, 0, 0}, {5, 5, 5}, kTable, 1, 1.0, 0.0, stroke);
    sys.kcpl_record(1)(kc::kPoint2) = 1;
    sys.kcpt_record(1)(kp::kBody) = 2;
    sys.kcpt_record(1)(kp::kTensionerPlace) = kRuns;
  }
  float& device(layout::word_t<tb::kLayout> w) { return sys.tensioner(1, kRuns)(w); }
  CouplingSystem sys;
};

TEST_F(PointTest, WinchMotionControlAndCompensatorLengthsShortenTheElongation) {
  layout::record_view(kp::kDeviceLayout, sys.kcpt(1))(kp::kWinch) = 1;
  sys.rcpt(1, rp::kPaidOutLength) = 8.0f;
  sys.kcpt_record(1)(kp::kControl) = 1;
  sys.rcpt(1, rp::kMotionControlLength) = 4.0f;
  sys.kcpt_record(1)(kp::kCompensatorModel) = 1;
  device(tb::kCompensatorLength) = 3.0f;
  I32 ierr = 0;
  // The point's own position replaces the record's end 2: elongation 30 - 8 - 4 - 3 = 15.
  EXPECT_NEAR(run(sys, 1, ierr)[0], 250.0, 1e-3);
  EXPECT_EQ(ierr, 0);
}

TEST_F(PointTest, ATensionerPointGetsItsStrokeAndACompensatorPointKeepsItsGain) {
  I32 ierr = 0;
  device(tb::kStrokePosition) = 0.75f;
  sys.kcpt_record(1)(kp::kTensioner) = kp::kTensionerOn;
  run(sys, 1, ierr);
  EXPECT_FLOAT_EQ(device(tb::kStrokePosition), 1000.0f + 30.0f);
  // At a heave compensator's point the same word is the compensator's feed-forward gain.
  sys.kcpt_record(1)(kp::kTensioner) = 0;
  sys.kcpt_record(1)(kp::kCompensatorModel) = 1;
  device(tb::kStrokePosition) = 0.75f;
  run(sys, 1, ierr);
  EXPECT_EQ(device(tb::kStrokePosition), 0.75f);
  EXPECT_EQ(ierr, 0);
}

// Publication recorders.
struct Sent {
  I32 object, attribute;
  std::vector<double> values;
};
std::vector<Sent> sent;
I32 refuse = 0;
void record_update(I32 object, I32 attribute, std::span<const double> values, I32& ierr) {
  sent.push_back({object, attribute, {values.begin(), values.end()}});
  ierr = refuse;
}
void record_send(I32 object, I32& ierr) {
  sent.push_back({object, 0, {}});
  ierr = 0;
}

class PublishTest : public FixedElongationTest {
 protected:
  PublishTest() : sys(2, 1) {
    sys.place(2, {15, 0, 0}, {0, 0, 0});
    sys.fixed(1, 1, 2, {0, 1, 0}, {0, 0, 0}, kTable);
    sys.call.store = 1;
  }
  void SetUp() override {
    FixedElongationTest::SetUp();
    HlaObjects& o = hla_objects();
    o.HLA_FORCE_FACTOR = 1000.0f;
    o.attributes.node_coordinates = 11;
    o.attributes.element_results = 12;
    o.couplings.size(1);
    o.couplings.set(1, 1, 40);
    o.senders = {record_update, record_send};
    sent.clear();
    refuse = 0;
  }
  CouplingSystem sys;
};

TEST_F(PublishTest, BothEndsAndTheTensionTimesTheForceFactorAreSent) {
  struct Case {
    I32 module, store, cosim, flag, visual;
    bool sends;
  };
  for (const Case& c : {Case{3, 1, 1, 1, 0, true}, Case{3, 1, 0, 0, 1, true},
                        Case{3, 1, 1, 0, 0, false}, Case{3, 1, 0, 1, 0, false},
                        Case{3, 0, 1, 1, 1, false}, Case{2, 1, 1, 1, 1, false}}) {
    sys.call.module = c.module;
    sys.call.store = c.store;
    sys.call.cosim = c.cosim;
    sys.call.visual = c.visual;
    sys.kcpl_record(1)(kc::kHlaExport) = c.flag;
    sent.clear();
    I32 ierr = 0;
    const Result r = run(sys, 1, ierr);
    EXPECT_EQ(ierr, 0);
    if (!c.sends) {
      EXPECT_TRUE(sent.empty());
      continue;
    }
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].object, 40);
    EXPECT_EQ(sent[0].attribute, 11);
    EXPECT_EQ(sent[0].values, (std::vector<double>{0, 1, 0, 15, 0, 0}));
    EXPECT_EQ(sent[1].attribute, 12);
    ASSERT_EQ(sent[1].values.size(), 1u);
    EXPECT_DOUBLE_EQ(sent[1].values[0], r[0] * 1000.0);
    EXPECT_EQ(sent[2].object, 40);
  }
  // The higher body's call sends nothing.
  sent.clear();
  I32 ierr = 0;
  run(sys, 2, ierr);
  EXPECT_TRUE(sent.empty());
}

TEST_F(PublishTest, AFailedPublicationOrAMissingObjectFailsTheCoupling) {
  sys.call.visual = 1;
  I32 ierr = 0;
  refuse = -2;
  run(sys, 1, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_NE(take_output().find("FOCPL1\n *** AT OR NEAR LABEL  170"), std::string::npos);
  ierr = 0;
  refuse = 0;
  hla_objects().couplings.set(1, 1, -1);
  run(sys, 1, ierr);
  EXPECT_EQ(ierr, -1);
  const std::string out = take_output();
  EXPECT_EQ(out.find("OPTION NOT YET IMPLEMENTED"), std::string::npos);
  EXPECT_NE(out.find("LABEL  170"), std::string::npos);
}

}  // namespace
}  // namespace orva::fixed_elongation_coupling_test
