#include "cosim/hla_connections.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "cosim/hla_test_records.h"
#include "extlink/hla_objects.h"
#include "extlink/hla_test_federation.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"

namespace orva::hla_connections_test {
namespace {

using hla_test_records::hla_id;
using hla_test_records::Records;
using hla_testing::FakeFederation;
using I32 = std::int32_t;
namespace kp = sysdb::kcpt;
namespace kc = sysdb::kcpl;
constexpr I32 kLpu = 6;

class HlaConnectionsTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    // After the module reset of the fixture, which puts the bridge's own entries back.
    fake = std::make_unique<FakeFederation>();
    hla_test_records::name_map();
    hla_test_records::model_handles(*fake);
  }
  void TearDown() override {
    fake.reset();
    FolderConsoleTest::TearDown();
  }
  // The tables as the set-up sizes them.
  void size_tables(Records& r) {
    HlaObjects& o = hla_objects();
    o.exported_bodies.size(r.sys(sysdb::isys::NBDY));
    o.controllable_connections.size(r.sys(sysdb::isys::NCPT));
    o.connection_points.size(r.sys(sysdb::isys::NCPT));
    o.line_ends.size(2, r.sys(sysdb::isys::NCPL));
  }
  // The object's name in the fake.
  std::string object_name(I32 handle) const {
    for (const auto& [name, obj] : fake->objects) {
      if (obj.handle == handle) return name;
    }
    return "?";
  }
  // What went out since the last clear: "<object>.<attribute>=<value>" and "send <object>".
  std::vector<std::string> sent() const {
    std::vector<std::string> r;
    for (const auto& c : fake->calls) {
      if (c.name == "UPDATEINTA") {
        r.push_back(object_name(c.ints[0]) + "." + c.texts[0] + "=" + std::to_string(c.ints[2]));
      } else if (c.name == "SENDOBJUPDATES") {
        r.push_back("send " + object_name(c.ints[0]));
      }
    }
    return r;
  }
  void request(const std::string& end, I32 point) {
    const I32 h = fake->objects.at(end).handle;
    fake->set_int(h, "connectedPoint", {point});
    fake->mark_updated(h, "connectedPoint");
  }
  I32 handle(const std::string& name) const { return fake->objects.at(name).handle; }

  std::unique_ptr<FakeFederation> fake;
};

TEST_F(HlaConnectionsTest, ControllableConnectionFollowsTheReceivedMotionWithinTheStep) {
  FakeFederation& f = *fake;
  Records r(1, 2, 1);
  size_tables(r);
  const auto k = r.point(1);
  k(kp::kBody) = 1;
  k(kp::kPointControl) = 1;
  k(kp::kPointControlName) = hla_id("CRANE_TIP");
  k(kp::kCoupling) = 1;
  r.point(2)(kp::kBody) = 1;
  for (I32 d = 0; d < 3; ++d) r.point_real(1, d) = static_cast<float>(d + 1);
  r.point_real(2, 0) = 42.0f;
  r.coupling(1)(kc::kType) = kc::kMultipleWire;
  r.coupling(1)(kc::kRealStart) = 11;
  I32 ierr = 9;
  hla_register_controllable_connections(r.records(), kLpu, ierr);
  ASSERT_EQ(ierr, 0) << output();
  ASSERT_EQ(f.named("REGISTEROBJ").size(), 1u);
  EXPECT_EQ(f.named("INITIALIZEOBJA")[0].ints.back(), 6);
  const I32 object = hla_objects().controllable_connections.at(1);
  f.calls.clear();
  hla_first_values_controllable_connections(r.records(), kLpu, ierr);
  ASSERT_EQ(ierr, 0);
  // The body is not exported: -1 for its object.
  ASSERT_EQ(f.calls.size(), 6u);
  EXPECT_EQ(f.calls[0].ints, (std::vector<I32>{object, f.calls[0].ints[1], -1, 3}));
  EXPECT_EQ(f.calls[1].reals, (std::vector<double>{1, 2, 3, 0, 0, 0}));
  EXPECT_EQ(f.calls[2].reals, std::vector<double>(6, 0.0));
  EXPECT_EQ(f.calls[3].name, "SENDOBJUPDATES");
  EXPECT_EQ(f.calls[4].texts[0], "position");
  EXPECT_EQ(f.calls[5].texts[0], "velocity");

  // Elements 4 to 6 of what arrives change nothing.
  f.set_dp(object, "position", {10.0, 0.0, -5.0, 7.0, 7.0, 7.0});
  f.set_dp(object, "velocity", {1.0, 0.0, 0.5, 9.0, 9.0, 9.0});
  UPD_HLA_CTRLCON(Records::kNikcpt, r.kcpt, r.isys, kLpu, ierr);
  ASSERT_EQ(ierr, 0);
  const std::vector<double> xs{10.0, 10.025, 10.05, 10.075};
  const std::vector<double> zs{-5.0, -4.9875, -4.975, -4.9625};
  const View1<const double> x(xs), z(zs);
  const View1<double> rcpl(r.rcpl);
  for (I32 l = 1; l <= 4; ++l) {
    SCOPED_TRACE(l);
    ierr = 9;
    HLA_CTRLCON_STEP(Records::kNikcpt, r.kcpt, r.rcpt, r.isys, r.kcpl, r.rcpl, 0.1, l, 4, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_FLOAT_EQ(r.point_real(1, 0), static_cast<float>(x(l)));
    EXPECT_EQ(r.point_real(1, 1), 0.0f);
    EXPECT_FLOAT_EQ(r.point_real(1, 2), static_cast<float>(z(l)));
    // The multiple wire's own copy of the point, RCPL 11 + 2 .. + 4, in double precision.
    EXPECT_NEAR(rcpl(13), x(l), 1e-12);
    EXPECT_NEAR(rcpl(15), z(l), 1e-12);
  }
  EXPECT_EQ(r.point_real(2, 0), 42.0f);  // not controlled
  // Another kind of coupling at the point: only the point moves.
  r.coupling(1)(kc::kType) = kc::kSimpleWire;
  rcpl(13) = 0.0;
  HLA_CTRLCON_STEP(Records::kNikcpt, r.kcpt, r.rcpt, r.isys, r.kcpl, r.rcpl, 0.1, 1, 4, ierr);
  EXPECT_EQ(rcpl(13), 0.0);
  // Without the co-simulation the input coordinates stay.
  r.sys(sysdb::isys_reader::kHlaLinked) = 0;
  r.point_real(1, 0) = 1.0f;
  HLA_CTRLCON_STEP(Records::kNikcpt, r.kcpt, r.rcpt, r.isys, r.kcpl, r.rcpl, 0.1, 3, 4, ierr);
  EXPECT_EQ(r.point_real(1, 0), 1.0f);
  // A refused read stops the step's reading with the two texts.
  f.refuse(f.counted + 2, -2, "no velocity", "none at all");
  UPD_HLA_CTRLCON(Records::kNikcpt, r.kcpt, r.isys, kLpu, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("     no velocity\n     none at all\n")) << output();
}

// Three bodies; coupling 1 a simple wire with both ends connectable, end 1 free, end 2 hooked
// at input at connection point 3 on body 2; points 1 and 2 connectable on body 1; coupling 2 a
// simple wire whose connectable end 1 is hooked at input directly to body 3.
struct LineSystem {
  Records r{3, 3, 2};
  LineSystem() {
    for (I32 j = 1; j <= 3; ++j) {
      r.point(j)(kp::kBody) = j == 3 ? 2 : 1;
      r.point(j)(kp::kHlaConnectable) = 1;
      r.point(j)(kp::kConnectableName) = hla_id("CP" + std::to_string(j));
    }
    r.point(3)(kp::kCoupling) = 1;
    r.point(3)(kp::kCouplingEnd) = 2;
    const auto w = r.coupling(1);
    w(kc::kType) = kc::kSimpleWire;
    w(kc::kHlaControl1) = w(kc::kHlaControl2) = 1;
    w(kc::wire::kHlaName1) = hla_id("W1_END1");
    w(kc::wire::kHlaName2) = hla_id("W1_END2");
    w(kc::kConnection2) = 2;
    w(kc::kPoint2) = 3;
    r.body(2)(sysdb::kbdy::kCouplingEnds) = 1;
    r.body(2).words()(Records::kNfixbd + 1) = 1;
    const auto v = r.coupling(2);
    v(kc::kType) = kc::kSimpleWire;
    v(kc::kHlaControl1) = 1;
    v(kc::wire::kHlaName1) = hla_id("W2_END1");
    v(kc::kConnection1) = 2;
    v(kc::kBody1) = 3;
    v(kc::kConnection2) = 2;
    v(kc::kBody2) = 1;
  }
};

TEST_F(HlaConnectionsTest, LineEndsAreHookedOnAndOffAsTheFederationAsks) {
  FakeFederation& f = *fake;
  LineSystem s;
  Records& r = s.r;
  size_tables(r);
  I32 ierr = 9;
  hla_register_connection_points(r.records(), kLpu, ierr);
  ASSERT_EQ(ierr, 0);
  hla_register_line_ends(r.records(), kLpu, ierr);
  ASSERT_EQ(ierr, 0);
  f.calls.clear();
  hla_first_values_connection_points(r.records(), kLpu, ierr);
  ASSERT_EQ(ierr, 0);
  hla_first_values_line_ends(r.records(), kLpu, ierr);
  ASSERT_EQ(ierr, 0);
  const std::string cp3 = std::to_string(handle("CP3"));
  // A point holding a line reports its end number; an end at a point reports the point's
  // object, one hooked directly to a body -1, both with their end code.
  EXPECT_EQ(sent(), (std::vector<std::string>{
                        "CP1.iStatus=0", "send CP1", "CP2.iStatus=0", "send CP2", "CP3.iStatus=2",
                        "send CP3", "W1_END1.connectedPoint=-1", "W1_END1.iStatus=0",
                        "send W1_END1", "W1_END2.connectedPoint=" + cp3, "W1_END2.iStatus=2",
                        "send W1_END2", "W2_END1.connectedPoint=-1", "W2_END1.iStatus=2",
                        "send W2_END1"}));
  EXPECT_EQ(f.named("DIVESTAO").size(), 3u);

  struct Step {
    const char* what;
    std::optional<std::pair<std::string, std::string>> request;  // end, point ("-1": none)
    I32 force_model_end1;  // end code 1 of coupling 1 the force model sets before (0: leave)
    std::vector<std::string> sent;
    I32 code1, point1;              // coupling 1, end 1 after the call
    std::vector<I32> body1_lines;  // body 1's attached-line list after the call
  };
  const Step steps[] = {
      {"a free point on another body hooks the end on", std::pair{"W1_END1", "CP1"}, 0,
       {"W1_END1.iStatus=1", "send W1_END1", "CP1.iStatus=1", "send CP1"}, 1, 1, {1}},
      {"the force model made the line active", std::nullopt, 2,
       {"W1_END1.iStatus=2", "send W1_END1"}, 2, 1, {1}},
      {"nothing new, nothing sent", std::nullopt, 0, {}, 2, 1, {1}},
      {"the same point again: off and on", std::pair{"W1_END1", "CP1"}, 0,
       {"CP1.iStatus=0", "send CP1", "W1_END1.iStatus=0", "send W1_END1", "W1_END1.iStatus=1",
        "send W1_END1", "CP1.iStatus=1", "send CP1"},
       1, 1, {1}},
      {"a point on the other end's body: unhooked, refused", std::pair{"W1_END1", "CP3"}, 0,
       {"CP1.iStatus=0", "send CP1", "W1_END1.iStatus=0", "send W1_END1", "W1_END1.iStatus=0",
        "send W1_END1"},
       0, -1, {}},
      {"-1 on a free end sends nothing", std::pair{"W1_END1", "-1"}, 0, {}, 0, -1, {}},
      {"another point of body 1", std::pair{"W1_END1", "CP2"}, 0,
       {"W1_END1.iStatus=1", "send W1_END1", "CP2.iStatus=1", "send CP2"}, 1, 2, {1}},
      {"-1 on a hooked end only unhooks", std::pair{"W1_END1", "-1"}, 0,
       {"CP2.iStatus=0", "send CP2", "W1_END1.iStatus=0", "send W1_END1"}, 0, -1, {}},
      {"an end hooked directly to a body is unhooked without any point",
       std::pair{"W2_END1", "-1"}, 0, {"W2_END1.iStatus=0", "send W2_END1"}, 0, -1, {}},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.what);
    if (st.request) {
      const auto& [end, point] = *st.request;
      request(end, point == "-1" ? -1 : handle(point));
    }
    if (st.force_model_end1 != 0) r.coupling(1)(kc::kConnection1) = st.force_model_end1;
    f.calls.clear();
    ierr = 9;
    UPD_HLA_CON_LINE(r.isys, Records::kNikbdy, r.kbdy, Records::kNikcpl, r.kcpl,
                     Records::kNikcpt, r.kcpt, kLpu, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(sent(), st.sent);
    EXPECT_EQ(r.coupling(1)(kc::kConnection1), st.code1);
    EXPECT_EQ(r.coupling(1)(kc::kPoint1), st.point1);
    EXPECT_EQ(r.attached(1), st.body1_lines);
    for (I32 j = 1; j <= 2; ++j) {
      const bool here = st.point1 == j;
      EXPECT_EQ(r.point(j)(kp::kCoupling), here ? 1 : 0);
      EXPECT_EQ(r.point(j)(kp::kCouplingEnd), here ? 1 : 0);
    }
    // End 2 and its point are never touched.
    EXPECT_EQ(r.point(3)(kp::kCoupling), 1);
    EXPECT_EQ(r.coupling(1)(kc::kConnection2), 2);
  }
  EXPECT_EQ(r.coupling(2)(kc::kPoint1), -1);
  EXPECT_EQ(r.coupling(2)(kc::kConnection1), 0);
  EXPECT_EQ(r.attached(2), std::vector<I32>{1});
}

TEST_F(HlaConnectionsTest, AFullLineListRefusesTheHookOnAndAnUnlistedLineIsNotTakenOut) {
  FakeFederation& f = *fake;
  LineSystem s;
  Records& r = s.r;
  size_tables(r);
  I32 ierr = 0;
  hla_register_connection_points(r.records(), kLpu, ierr);
  hla_register_line_ends(r.records(), kLpu, ierr);
  hla_first_values_line_ends(r.records(), kLpu, ierr);
  ASSERT_EQ(ierr, 0);
  I32 id = 0;
  ADD_ID("W1", id, 10, ierr);
  // Body 1's list holds Records::kMaxcpl = 3 couplings: no room for a fourth.
  r.body(1)(sysdb::kbdy::kCouplingEnds) = 3;
  for (I32 i = 1; i <= 3; ++i) r.body(1).words()(Records::kNfixbd + i) = 6 + i;
  // Body 2's list does not hold coupling 1, whose end 2 sits on it.
  r.body(2)(sysdb::kbdy::kCouplingEnds) = 0;
  request("W1_END1", handle("CP1"));
  request("W1_END2", -1);
  f.calls.clear();
  UPD_HLA_CON_LINE(r.isys, Records::kNikbdy, r.kbdy, Records::kNikcpl, r.kcpl, Records::kNikcpt,
                   r.kcpt, kLpu, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_TRUE(shown("*** ERROR, Coupling <W1>")) << output();
  EXPECT_EQ(sent(), (std::vector<std::string>{"W1_END1.iStatus=0", "send W1_END1",
                                              "CP3.iStatus=0", "send CP3", "W1_END2.iStatus=0",
                                              "send W1_END2"}));
  EXPECT_EQ(r.attached(1), (std::vector<I32>{7, 8, 9}));
  EXPECT_EQ(r.point(1)(kp::kCoupling), 0);
  EXPECT_EQ(r.coupling(1)(kc::kConnection1), 0);
  EXPECT_EQ(r.attached(2), std::vector<I32>{});
  EXPECT_EQ(r.body(2)(sysdb::kbdy::kCouplingEnds), 0);
}

TEST_F(HlaConnectionsTest, UnregisteredEndsTensionersAtBothEndsAndRefusalsInTheStep) {
  FakeFederation& f = *fake;
  // A lift line with a connectable end has no object: it is skipped, not a failed call.
  Records r(2, 2, 1);
  size_tables(r);
  r.coupling(1)(kc::kType) = kc::kLiftLine;
  r.coupling(1)(kc::kHlaControl1) = 1;
  I32 ierr = 9;
  hla_register_line_ends(r.records(), kLpu, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_TRUE(f.named("REGISTEROBJ").empty());
  UPD_HLA_CON_LINE(r.isys, Records::kNikbdy, r.kbdy, Records::kNikcpl, r.kcpl, Records::kNikcpt,
                   r.kcpt, kLpu, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_TRUE(f.calls.empty());

  // Tensioners at both ends end the run at the first call, connectable or not.
  I32 id = 0;
  ADD_ID("W1", id, 10, ierr);
  for (I32 j = 1; j <= 2; ++j) r.point(j)(kp::kTensioner) = 1;
  r.coupling(1)(kc::kPoint1) = 1;
  r.coupling(1)(kc::kPoint2) = 2;
  UPD_HLA_CON_LINE(r.isys, Records::kNikbdy, r.kbdy, Records::kNikcpl, r.kcpl, Records::kNikcpt,
                   r.kcpt, kLpu, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown(" \n     *** ERROR, Coupling <W1> has TENSIONER in both ends\n")) << output();

  // No couplings: status 0 at once.
  r.sys(sysdb::isys::NCPL) = 0;
  ierr = 9;
  UPD_HLA_CON_LINE(r.isys, Records::kNikbdy, r.kbdy, Records::kNikcpl, r.kcpl, Records::kNikcpt,
                   r.kcpt, kLpu, ierr);
  EXPECT_EQ(ierr, 0);

  // A refused bridge call: the two texts and -1.
  LineSystem s;
  size_tables(s.r);
  hla_register_connection_points(s.r.records(), kLpu, ierr);
  hla_register_line_ends(s.r.records(), kLpu, ierr);
  clear_output();
  f.refuse(f.counted + 1, -2, "cannot ask", "asked in detail");
  UPD_HLA_CON_LINE(s.r.isys, Records::kNikbdy, s.r.kbdy, Records::kNikcpl, s.r.kcpl,
                   Records::kNikcpt, s.r.kcpt, kLpu, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("     cannot ask\n     asked in detail\n")) << output();
}

}  // namespace
}  // namespace orva::hla_connections_test
