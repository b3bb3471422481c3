/*
 * Drives the co-simulation devices against a fake federation that records each bridge call, and
 * checks the order, names and numbers of those calls as well as the words written back to the
 * records. Small record sets are built by hand, with factors and densities chosen so that a
 * missing or extra scaling shows in the result. The tests follow the order the code needs: size
 * the handle tables, register, then send first values or run a step. The last test refuses calls
 * one at a time to check where a step stops.
 */
#include "cosim/hla_devices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "base/test_support.h"
#include "cosim/hla_test_records.h"
#include "extlink/hla_objects.h"
#include "extlink/hla_test_federation.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"
#include "runadmin/sysdb_positioning.h"

namespace orva::hla_devices_test {
namespace {

using hla_test_records::calls;
using hla_test_records::hla_id;
using hla_test_records::Records;
using hla_testing::FakeFederation;
using I32 = std::int32_t;
namespace kp = sysdb::kcpt;
namespace kt = sysdb::ktdm;
namespace rt = sysdb::rtdm;
constexpr I32 kLpu = 6;

// Gives the tests captured console output and a filled name map.
class HlaDevicesTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    // Device names are stored in the records as identifiers, and registration fails on one missing
    // from this map, so it must be filled before a test registers devices.
    hla_test_records::name_map();
  }
};

// Condenses the recorded calls to lines such as "UPDATEDPA position": the call's name and its
// first text, or the bare name if it has no texts, as for SENDOBJUPDATES.
std::vector<std::string> names(const FakeFederation& f) {
  std::vector<std::string> r;
  for (const auto& c : f.calls) r.push_back(c.name + (c.texts.empty() ? "" : " " + c.texts[0]));
  return r;
}

// Body b with DP data of reference keyword `key`, its initial reference and its names.
void dp_body(Records& r, I32 b, const std::string& key, float x, float y, float heading,
             const std::string& reference_name, const std::string& body_name) {
  // A DP group of at least 1 is what lets the body past the first check of the reference test.
  sysdb::record(sysdb::irbdy::kLayout, View1<I32>(r.irbdy), b,
                Records::kNirbdy)(sysdb::irbdy::kDpGroup) = 1;
  // Bodies get 20 words each in KDYN and 10 in RDYN, with one-based starts: body 2 begins at 21
  // and 11.
  r.body(b)(sysdb::kbdy::kDpRecord) = 20 * (b - 1) + 1;
  r.body(b)(sysdb::kbdy::kDpRealRecord) = 10 * (b - 1) + 1;
  // record_at counts from zero, so the offset here is one less than the start stored above. The
  // keyword takes two words.
  pack_text(key, layout::record_at(sysdb::kdyn::kLayout, View1<I32>(r.kdyn), 20 * (b - 1))
                     .span(sysdb::kdyn::kReference, 2));
  for (I32 i = 0; i < 3; ++i) View1<float>(r.rdyn)(10 * (b - 1) + 1 + i) = (i == 0 ? x : i == 1 ? y : heading);
  // The 30 must match the word offset at which registration reads the name.
  r.body_text(b, sysdb::body_texts::kPositioningText2, reference_name, 30);
  r.body_text(b, sysdb::body_texts::kExportNameText, body_name);
}

// Bodies 1 and 2 qualify, body 3 has DP data but another keyword, and body 4 has a name but no DP
// data, so two registrations are expected.
TEST_F(HlaDevicesTest, ReferencePointsOfHlarefBodiesSendTheInitialReferenceAndGiveItAway) {
  Records r(4, 0, 0);
  dp_body(r, 1, "HLAREF", 100.0f, -50.0f, 1.5708f, "REF_SHIP", "SHIP");
  dp_body(r, 2, "HLAREF", 1.0f, 2.0f, 0.0f, "REF_BARGE", "");
  dp_body(r, 3, "GLOBAL", 1.0f, 2.0f, 0.0f, "REF_NOT", "NOT");
  r.body_text(4, sysdb::body_texts::kPositioningText2, "NO_DP", 30);  // no DP data
  FakeFederation f;
  hla_test_records::model_handles(f);
  HlaObjects& o = hla_objects();
  // Registration sets entries but does not size this table; the entries of bodies 3 and 4 are
  // expected to remain -1.
  o.reference_points.size(4);
  // Starts nonzero to show that the function clears ierr itself.
  I32 ierr = 9;
  hla_register_reference_points(r.records(), kLpu, ierr);
  ASSERT_EQ(ierr, 0);
  const auto reg = f.named("REGISTEROBJ");
  ASSERT_EQ(reg.size(), 2u);
  EXPECT_EQ(reg[0].texts[0], "REF_SHIP");
  EXPECT_EQ(reg[1].texts[0], "REF_BARGE");
  const auto h = o.class_attribute_handles(HlaClass::ReferencePoint);
  // The integers are the object, the number of attributes, their three handles and then their
  // element counts 6, 6 and 120.
  EXPECT_EQ(f.named("INITIALIZEOBJA")[0].ints,
            (std::vector<I32>{o.reference_points.at(1), 3, h[0], h[1], h[2], 6, 6, 120}));
  EXPECT_GE(o.reference_points.at(1), 1);
  EXPECT_GE(o.reference_points.at(2), 1);
  EXPECT_EQ(o.reference_points.at(3), -1);
  EXPECT_EQ(o.reference_points.at(4), -1);

  // Drops the registration calls so that the indices below count from the first update.
  f.calls.clear();
  hla_first_values_reference_points(r.records(), kLpu, ierr);
  ASSERT_EQ(ierr, 0);
  // The calls for one body in order: updates, send, and then the two handovers, which must come
  // last.
  const std::vector<std::string> one{"UPDATEDPA position", "UPDATEDPA velocity",
                                     "UPDATECHARA cInfo",  "SENDOBJUPDATES",
                                     "DIVESTAO position",  "DIVESTAO velocity"};
  std::vector<std::string> both = one;
  both.insert(both.end(), one.begin(), one.end());
  EXPECT_EQ(names(f), both);
  // The heading widened from single precision; components 3 to 5 exactly 0.
  EXPECT_EQ(f.calls[0].reals,
            (std::vector<double>{100.0, -50.0, 0.0, 0.0, 0.0, static_cast<double>(1.5708f)}));
  EXPECT_EQ(f.calls[1].reals, std::vector<double>(6, 0.0));
  EXPECT_EQ(f.calls[2].texts[1], "SHIP" + std::string(116, '\0'));
  // Call 8 is the third call of the second body, after six calls for the first; its empty export
  // name leaves nulls alone.
  EXPECT_EQ(f.calls[8].texts[1], std::string(120, '\0'));
  EXPECT_EQ(f.calls[4].ints[2], 1);  // divestiture mode
}

// One coupling point with a co-simulated winch and tensioner, and two bodies with
// time-dependent masses: body 1 a mass point (HLA) and a tank without IHLA, body 2 a tank (HLA).
struct DeviceSystem {
  Records r{2, 1, 0};
  DeviceSystem() {
    const auto k = r.point(1);
    // The winch control is written through the device layout over the same words as the point's
    // record, the way registration reads it.
    layout::record_view(kp::kDeviceLayout, k.words())(kp::kWinch) = kp::kWinchCosimulation;
    k(kp::kWinchName) = hla_id("WINCH");
    k(kp::kTensioner) = 1;
    k(kp::kTensionerHla) = 1;
    k(kp::kTensionerName) = hla_id("TENSIONER");
    k(kp::kTensionerPlace) = 2;  // the tensioner block from offset 3 x 2 + 12 = 18
    r.point_real(1, 4) = 0.5f;   // maximum run velocity, run-length limits
    r.point_real(1, 5) = 10.0f;
    r.point_real(1, 6) = 30.0f;
    r.point_real(1, 18) = 50.0f;          // PT_F0
    r.point_real(1, 18 + 5) = 40.0f;      // effective pretension
    r.point_real(1, 18 + 7) = 3.25f;      // the eighth word
    // The last argument is the one-based start of the mass's reals; the three blocks lie 40 words
    // apart.
    tdm(1, 1, kt::kPointMass, 1, "BALLAST_A", 1);
    tdm(1, 2, kt::kTank, 0, "", 41);
    tdm(2, 1, kt::kTank, 1, "BALLAST_B", 81);
    r.body(1)(sysdb::kbdy::kTdmGroups) = 2;
    r.body(1)(sysdb::kbdy::kTdmStart) = 1;
    r.body(2)(sysdb::kbdy::kTdmGroups) = 1;
    // The body's record is the third of the system, and with ten words to a record it begins at
    // word 21.
    r.body(2)(sysdb::kbdy::kTdmStart) = 21;
  }
  // TDM record i of body b at KTDM 10 (running - 1) + 1, its reals from `o`.
  void tdm(I32 b, I32 i, I32 kind, I32 ihla, const std::string& name, I32 o) {
    // Body 2 has a single mass, which follows the two of body 1 in the running count.
    const I32 running = b == 1 ? i : 3;
    const auto k =
        layout::record_view(kt::kLayout, View1<I32>(r.ktdm).part(10 * (running - 1) + 1, 10));
    k(kt::kType) = kind;
    // With one time value the first rate lies one word after the start of the times.
    k(kt::NTTDM) = 1;
    k(kt::kRealStart) = o;
    k(kt::IHLA) = ihla;
    // A mass outside the co-simulation gets no name, which would go unread anyway.
    if (ihla == 1) k(kt::kHlaName) = hla_id(name);
    const auto x = layout::record_view(rt::kLayout, View1<double>(r.rtdm).from(o));
    x(rt::kInitial) = kind == kt::kPointMass ? 7.0 : 3.0;
    x(rt::kMinimum) = 0.0;
    x(rt::kMaximum) = 100.0;
    x(rt::kRateMin) = -5.0;
    x(rt::kRateMax) = 5.0;
    // The tank's density of 2 makes a forgotten division visible: maximum 100 turns into 50 and
    // mass 8 into 4.
    x(rt::kDensity) = kind == kt::kPointMass ? 1.0 : 2.0;
    x(rt::kInitialMass) = 8.0;
    x.at(rt::kTimes, 1) = 0.25;  // the first rate, after the one time value
  }
};

// Covers both set-up steps in sequence: four devices registered from one coupling point and two
// bodies, then seven calls for each of them.
TEST_F(HlaDevicesTest, DevicesRegisterInOrderAndDescribeThemselves) {
  DeviceSystem d;
  FakeFederation f;
  hla_test_records::model_handles(f);
  HlaObjects& o = hla_objects();
  // The winch and tensioner tables are sized here, one entry per coupling point; the ballast table
  // is sized by the registration itself.
  o.winches.size(1);
  o.pipe_tensioners.size(1);
  I32 ierr = 9;
  hla_register_one_axis_devices(d.r.records(), kLpu, ierr);
  ASSERT_EQ(ierr, 0);
  const auto reg = f.named("REGISTEROBJ");
  ASSERT_EQ(reg.size(), 4u);
  EXPECT_EQ(reg[0].texts[0], "WINCH");
  EXPECT_EQ(reg[1].texts[0], "TENSIONER");
  EXPECT_EQ(reg[2].texts[0], "BALLAST_A");
  EXPECT_EQ(reg[3].texts[0], "BALLAST_B");
  // The HLA mass without IHLA still takes running number 2: the next one is 3.
  EXPECT_EQ(o.ballast.at(1), 3);
  EXPECT_EQ(o.ballast.at(2), -1);
  EXPECT_EQ(o.ballast.at(3), 4);
  const auto init = f.named("INITIALIZEOBJA");
  // The last five integers are the element counts of value, feedback, description, dInfo and
  // iInfo.
  EXPECT_EQ(std::vector<I32>(init[0].ints.end() - 5, init[0].ints.end()),
            (std::vector<I32>{1, 2, 128, 4, 2}));
  EXPECT_EQ(o.attributes.winch_value, o.attribute_handle(HlaClass::OneAxisControllable, "value"));
  EXPECT_EQ(o.attributes.winch_feedback,
            o.attribute_handle(HlaClass::OneAxisControllable, "feedback"));

  f.calls.clear();
  hla_first_values_one_axis_devices(d.r.records(), kLpu, ierr);
  ASSERT_EQ(ierr, 0);
  // Per device: value, feedback, dInfo, description, iInfo, send, divest value.
  ASSERT_EQ(f.calls.size(), 4u * 7u);
  struct Expected {
    double value;
    std::vector<double> feedback, d_info;
    I32 kind;
  };
  // Rows follow the registration order. The factor is 1000, so the tensioner's pretension of 50
  // appears as 50000.
  const Expected e[] = {
      {0.0, {0.0, 0.0}, {-0.5, 0.5, -10.0, 30.0}, 1},
      {50000.0, {50000.0, 50000.0}, {0.0, 1.0e7, 0.0, 3.25}, 4},
      // Mass point: rates and contents times 1000, the initial content unscaled.
      {0.0, {0.0, 7.0}, {-5000.0, 5000.0, 0.0, 100000.0}, 2},
      // Tank: contents over the density factor 2, nothing scaled.
      {0.0, {0.0, 3.0}, {-5.0, 5.0, 0.0, 50.0}, 3},
  };
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // Seven calls per device, so those of device i start at 7 * i.
    const auto* c = &f.calls[7 * i];
    EXPECT_EQ(c[0].texts[0], "value");
    EXPECT_EQ(c[0].reals, std::vector<double>{e[i].value});
    EXPECT_EQ(c[1].reals, e[i].feedback);
    EXPECT_EQ(c[2].texts[0], "dInfo");
    EXPECT_EQ(c[2].reals, e[i].d_info);
    // The description is full of blanks, unlike the null-filled info text of a reference point.
    EXPECT_EQ(c[3].texts[1], std::string(128, ' '));
    EXPECT_EQ(c[4].texts[0], "iInfo");
    // The first two integers are not part of the sent data; the values begin at the third.
    EXPECT_EQ(std::vector<I32>(c[4].ints.begin() + 2, c[4].ints.end()),
              (std::vector<I32>{1, e[i].kind}));
    EXPECT_EQ(c[5].name, "SENDOBJUPDATES");
    EXPECT_EQ(c[6].name + " " + c[6].texts[0], "DIVESTAO value");
  }
}

TEST_F(HlaDevicesTest, StepsTakeTheCommandsAndReportTheStateBefore) {
  DeviceSystem d;
  FakeFederation f;
  hla_test_records::model_handles(f);
  HlaObjects& o = hla_objects();
  o.winches.size(1);
  o.pipe_tensioners.size(1);
  I32 ierr = 9;
  hla_register_one_axis_devices(d.r.records(), kLpu, ierr);
  ASSERT_EQ(ierr, 0);
  // Both masses receive the same number, so a difference in the stored rates can come from the
  // scaling alone.
  f.set_dp(o.ballast.at(1), "value", {2000.0});
  f.set_dp(o.ballast.at(3), "value", {2000.0});
  f.set_dp(o.pipe_tensioners.at(1), "value", {60000.0});
  f.calls.clear();
  UPD_HLA_BALLAST_CON(2, Records::kNikbdy, d.r.kbdy, d.r.ktdm, d.r.rtdm, kLpu, ierr);
  ASSERT_EQ(ierr, 0);
  const View1<double> x(d.r.rtdm);
  // mass point: 2000 kg/s is 2 t/s; tank: as received
  EXPECT_EQ(layout::record_at(rt::kLayout, x, 0)(rt::rate_word(1, 1)), 2.0);
  EXPECT_EQ(layout::record_at(rt::kLayout, x, 80)(rt::rate_word(1, 1)), 2000.0);
  const auto fb = calls(f, "UPDATEDPA", "feedback");
  ASSERT_EQ(fb.size(), 2u);
  EXPECT_EQ(fb[0].reals, (std::vector<double>{250.0, 8000.0}));  // the state before, scaled
  // For the tank 0.25 is sent as stored, and 8 over density 2 gives 4.
  EXPECT_EQ(fb[1].reals, (std::vector<double>{0.25, 4.0}));
  EXPECT_EQ(f.named("SENDOBJUPDATES").size(), 2u);

  f.calls.clear();
  UPD_HLA_PTENS_CON(1, Records::kNikcpt, d.r.kcpt, d.r.rcpt, kLpu, ierr);
  ASSERT_EQ(ierr, 0);
  // The target is the fifth word of the block, next to the effective pretension at 18 + 5, which
  // the command must leave alone: the feedback still reports 40.
  EXPECT_EQ(d.r.point_real(1, 18 + 4), 60.0f);
  EXPECT_EQ(calls(f, "UPDATEDPA", "feedback")[0].reals, (std::vector<double>{40000.0, 3.25}));
  // A tensioner that is not present is registered but skipped per step.
  d.r.point(1)(kp::kTensioner) = 0;
  f.calls.clear();
  UPD_HLA_PTENS_CON(1, Records::kNikcpt, d.r.kcpt, d.r.rcpt, kLpu, ierr);
  EXPECT_EQ(ierr, 0);
  // Neither a read nor an update is made for the absent tensioner.
  EXPECT_TRUE(f.calls.empty());
}

// One mass takes three bridge calls: read, update, send. Refusing each in turn shows that the step
// ends there and does not go on to the second mass.
TEST_F(HlaDevicesTest, ARefusedCallStopsTheStepWithTheTwoTexts) {
  DeviceSystem d;
  FakeFederation f;
  hla_test_records::model_handles(f);
  HlaObjects& o = hla_objects();
  o.winches.size(1);
  o.pipe_tensioners.size(1);
  I32 ierr = 9;
  hla_register_one_axis_devices(d.r.records(), kLpu, ierr);
  ASSERT_EQ(ierr, 0);
  for (const I32 k : {1, 2, 3}) {
    SCOPED_TRACE(k);
    // The commands are set again in each round so that the one failure comes from the refusal and
    // not from a read without data.
    f.set_dp(o.ballast.at(1), "value", {1.0});
    f.set_dp(o.ballast.at(3), "value", {1.0});
    f.calls.clear();
    // Restarts the count, so that k refers to the calls of this step and not to those made during
    // registration or an earlier round.
    f.counted = 0;
    f.refuse(k, -2, "bridge says no", "in detail");
    clear_output();
    UPD_HLA_BALLAST_CON(2, Records::kNikbdy, d.r.kbdy, d.r.ktdm, d.r.rtdm, kLpu, ierr);
    // The bridge's own code -2 is not passed on; the caller sees -1.
    EXPECT_EQ(ierr, -1);
    // The refused call is itself recorded, hence k calls and not k - 1.
    EXPECT_EQ(f.calls.size(), static_cast<std::size_t>(k));  // nothing after the refusal
    EXPECT_TRUE(shown("     bridge says no\n     in detail\n")) << output();
  }
  // Turns the refusal off, so the failure below can come only from the missing value.
  f.refuse(0);
  // A read without data fails the tensioner exchange too.
  f.clear_dp(o.pipe_tensioners.at(1), "value");
  UPD_HLA_PTENS_CON(1, Records::kNikcpt, d.r.kcpt, d.r.rcpt, kLpu, ierr);
  EXPECT_EQ(ierr, -1);
}

}  // namespace
}  // namespace orva::hla_devices_test
