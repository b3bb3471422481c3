/*
 * Runs the co-simulation set-up and then the before-step updates on one small model, with a fake
 * federation answering the bridge calls. The fixture struct fills the integer and real tables,
 * INIT_HLA_COM registers objects from them, and the handles it leaves in hla_objects() let the
 * test feed values back. The update part needs that set-up to have succeeded. It tells the
 * routines apart by counting bridge calls, so an added or dropped call in one of them shifts the
 * numbers of those after it.
 */
#include "cosim/hla_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/test_support.h"
#include "cosim/hla_connections.h"
#include "cosim/hla_setup.h"
#include "cosim/hla_test_records.h"
#include "cosim/hla_test_system.h"
#include "cosim/hla_updates.h"
#include "extlink/hla_objects.h"
#include "extlink/hla_test_federation.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"

namespace orva::hla_commands_test {
namespace {

using hla_test_records::hla_id;
using hla_test_system::HlaTestSystem;
using hla_testing::FakeFederation;
using I32 = std::int32_t;
namespace ip = sysdb::ipdms;
namespace kp = sysdb::kcpt;
namespace kc = sysdb::kcpl;
constexpr I32 kLpu = 6;
constexpr I32 kNikcpt = 30, kNikcpl = 40;

using HlaCommandsTest = test_support::FolderConsoleTest;

// One of each commanded object: an exported ship with a co-simulated mass point, a soil body,
// a coupling point with a winch and a present co-simulated tensioner, a controlled connectable
// point, and a simple wire whose end 1 is connectable.
struct CommandedSystem {
  HlaTestSystem s{{{"SHIP", true, false, 1}, {"", false, false, 3}}};
  CommandedSystem() {
    I32 ierr = 0;
    hla_test_records::name_map();
    // KCPT needs one 30-word record per point, hence 2 * 30. The 80 reals of RCPT are shared out
    // by the kRealStart words below: point 1 from 1, point 2 from 41.
    s.define<I32>(ip::KCPT, 2 * kNikcpt, ierr);
    s.define<float>(ip::RCPT, 80, ierr);
    s.define<I32>(ip::KCPL, kNikcpl, ierr);
    s.define<double>(ip::RCPL, 20, ierr);
    s.define<I32>(ip::KTDM, 10, ierr);
    s.define<double>(ip::RTDM, 20, ierr);
    s.define<float>(ip::RSML, 40, ierr);
    // A non-fatal check, since a fatal GoogleTest assertion cannot be used in a constructor.
    EXPECT_EQ(ierr, 0);
    s.sys(sysdb::isys::NCPT) = 2;
    s.sys(sysdb::isys::NIKCPT) = kNikcpt;
    s.sys(sysdb::isys::NCPL) = 1;
    s.sys(sysdb::isys::NIKCPL) = kNikcpl;
    s.kbdy(1)(sysdb::kbdy::kTdmStart) = 1;
    s.kbdy(1)(sysdb::kbdy::kTdmGroups) = 1;
    // The view begins at word 1 of KTDM, in agreement with the start 1 just written in body 1's
    // record.
    const auto t = layout::record_view(sysdb::ktdm::kLayout, s.array<I32>(ip::KTDM));
    t(sysdb::ktdm::kType) = sysdb::ktdm::kPointMass;
    t(sysdb::ktdm::NTTDM) = 1;
    t(sysdb::ktdm::kRealStart) = 1;
    t(sysdb::ktdm::IHLA) = 1;
    t(sysdb::ktdm::kHlaName) = hla_id("BALLAST");
    layout::record_view(sysdb::rtdm::kLayout, s.array<double>(ip::RTDM))(sysdb::rtdm::kDensity) =
        1.0;
    s.kbdy(2)(sysdb::kbdy::kSoilWord) = 1;
    s.kbdy(2)(sysdb::kbdy::kRsmlStart) = 1;
    const auto p1 = point(1), p2 = point(2);
    p1(kp::kRealStart) = 1;
    p1(kp::kBody) = 1;
    layout::record_view(kp::kDeviceLayout, p1.words())(kp::kWinch) = kp::kWinchCosimulation;
    p1(kp::kWinchName) = hla_id("WINCH");
    p1(kp::kTensioner) = 1;
    p1(kp::kTensionerHla) = 1;
    p1(kp::kTensionerName) = hla_id("TENSIONER");
    p2(kp::kRealStart) = 41;
    p2(kp::kBody) = 1;
    p2(kp::kPointControl) = 1;
    p2(kp::kPointControlName) = hla_id("CRANE_TIP");
    p2(kp::kHlaConnectable) = 1;
    p2(kp::kConnectableName) = hla_id("HOOK");
    const auto w = layout::record_view(kc::kLayout, s.array<I32>(ip::KCPL));
    w(kc::kType) = kc::kSimpleWire;
    // Only end 1 is marked, so the wire gives a single registration, WIRE_END.
    w(kc::kHlaControl1) = 1;
    w(kc::wire::kHlaName1) = hla_id("WIRE_END");
  }
  layout::RecordOf<kp::kLayout, I32> point(I32 j) {
    return sysdb::record(kp::kLayout, s.array<I32>(ip::KCPT), j, kNikcpt);
  }
};

TEST_F(HlaCommandsTest, TheSetUpRegistersEveryKindInItsOrderAndTheStepReportsItsLabel) {
  CommandedSystem c;
  FakeFederation f;
  f.set_int(f.play_object("simManager", "QAV.SimManager"), "stopRequested", {0});
  I32 ierr = 9;
  // ierr enters as 9, so a 0 afterwards must have been written by the set-up.
  INIT_HLA_COM(c.s.iwa(), 0.1f, 0.0f, 1, kLpu, ierr);
  ASSERT_EQ(ierr, 0) << output();
  std::vector<std::string> registered;
  for (const auto& call : f.named("REGISTEROBJ")) registered.push_back(call.texts[0]);
  // The order counts as well as the names. The last one is padded to 120 characters before its
  // suffix: 6 letters + 114 blanks.
  EXPECT_EQ(registered, (std::vector<std::string>{"SHIP", "WINCH", "TENSIONER", "BALLAST",
                                                  "CRANE_TIP", "HOOK", "WIRE_END",
                                                  "fentar" + std::string(114, ' ') + "_soil"}));
  const HlaObjects& o = hla_objects();
  EXPECT_GE(o.winches.at(1), 1);
  EXPECT_GE(o.pipe_tensioners.at(1), 1);
  EXPECT_GE(o.controllable_connections.at(2), 1);
  EXPECT_GE(o.connection_points.at(2), 1);
  // The controlled point is on the exported ship: its object goes out in iInfo.
  std::vector<I32> info;
  // The recorded integers are object, attribute, then the values, so info[2] is the first element
  // of `iInfo`. Without a matching call info stays empty, which is why its size is asserted
  // fatally before the indexing.
  for (const auto& call : f.named("UPDATEINTA")) {
    if (call.ints[0] == o.controllable_connections.at(2)) info = call.ints;
  }
  ASSERT_EQ(info.size(), 4u);
  EXPECT_EQ(info[2], o.exported_bodies.at(1));

  // Each before-step routine in turn refuses its first call: its label is reported.
  f.set_dp(o.ballast.at(1), "value", {0.0});
  f.set_dp(o.pipe_tensioners.at(1), "value", {0.0});
  f.set_dp(o.controllable_connections.at(2), "position", {0, 0, 0, 0, 0, 0});
  f.set_dp(o.controllable_connections.at(2), "velocity", {0, 0, 0, 0, 0, 0});
  // Each number is one more than the calls made by the routines before it: 1, 1 + 3 = 4, 4 + 3 =
  // 7, 7 + 2 = 9, 9 + 1 = 10. The 2 are the position and velocity reads of the one controlled
  // point, the 1 is the update query of the one wire end.
  const struct {
    I32 refused;  // the counted call refused: the routine's first
    const char* label;
  } cases[] = {{1, "1003"}, {4, "1004"}, {7, "1005"}, {9, "1006"}, {10, "1007"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.label);
    f.calls.clear();
    // The refusal is matched against this running count, so it must restart for each label.
    f.counted = 0;
    f.refuse(k.refused, -2, "refused here", "refused in detail");
    clear_output();
    ORVA_HLA_UPDATES(2, 0.1, c.s.iwa(), 2, 1, kLpu, ierr);
    EXPECT_EQ(ierr, -1);
    // The refused call is recorded too, and no call may follow it.
    EXPECT_EQ(f.calls.size(), static_cast<std::size_t>(k.refused));
    EXPECT_TRUE(shown("ORVA_HLA_UPDATES")) << output();
    EXPECT_TRUE(shown(std::string("AT OR NEAR LABEL ") + k.label + ",")) << output();
    EXPECT_TRUE(shown("     refused here\n     refused in detail\n")) << output();
  }
  // Nothing refused: all five run.
  f.refuse(0);
  f.calls.clear();
  // ierr still holds -1 from the last refusal, so the 0 below also shows that a new call does not
  // inherit it.
  ORVA_HLA_UPDATES(3, 0.1, c.s.iwa(), 3, 1, kLpu, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(f.calls.size(), 13u);  // 3 + 3 + 2 + 1 + 4
}

}  // namespace
}  // namespace orva::hla_commands_test
