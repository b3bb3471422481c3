#include "cosim/hla_updates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "cosim/hla_setup.h"
#include "cosim/hla_test_system.h"
#include "extlink/hla_objects.h"
#include "extlink/hla_test_federation.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/sysdb_slender_waves.h"

namespace orva::hla_updates_test {
namespace {

using hla_test_system::BodySpec;
using hla_test_system::HlaTestSystem;
using hla_testing::FakeFederation;
using I32 = std::int32_t;
constexpr I32 kLpu = 6;

class HlaUpdatesTest : public test_support::FolderConsoleTest {
 protected:
  // The set-up against the fake, with the run's held state (defined here unless the test set it).
  static void set_up(HlaTestSystem& s, FakeFederation& f) {
    s.held_state();
    f.set_int(f.play_object("simManager", "QAV.SimManager"), "stopRequested", {0});
    I32 ierr = 0;
    INIT_HLA_COM(s.iwa(), 0.05f, 0.0f, 1, kLpu, ierr);
    ASSERT_EQ(ierr, 0);
    f.calls.clear();
  }
};

std::vector<std::string> names(const FakeFederation& f) {
  std::vector<std::string> r;
  for (const auto& c : f.calls) r.push_back(c.name);
  return r;
}

TEST_F(HlaUpdatesTest, TheModesDispatchByTheFlagsAndAdvanceToTheEndOfEachStep) {
  const std::vector<std::string> sent{"UPDATEDPA", "UPDATEDPA", "UPDATEDPA", "UPDATEDPA",
                                      "UPDATEDPA", "SENDTSOBJUPDATES", "REQTIMEADV"};
  HlaTestSystem s({{"SHIP", true, false, 1}});
  FakeFederation f;
  set_up(s, f);
  // Co-simulation on: mode 1 has nothing to take in for this system; mode 2 sends and advances
  // to 500 n / 10000.
  for (I32 n = 1; n <= 3; ++n) {
    I32 ierr = 9;
    ORVA_HLA_UPDATES(n, 0.05, s.iwa(), n, 1, kLpu, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_TRUE(f.calls.empty());
    ORVA_HLA_UPDATES(n, 0.05, s.iwa(), n, 2, kLpu, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(names(f), sent);
    EXPECT_EQ(f.calls[5].reals[0], static_cast<double>(500 * n) / 10000.0);
    EXPECT_EQ(f.calls[6].reals[0], static_cast<double>(500 * n) / 10000.0);
    f.calls.clear();
  }
  // HLA flag 0 with the visualisation file: mode 1 calls nothing, mode 2 all of it.
  s.sys(sysdb::isys_reader::kHlaLinked) = 0;
  layout::record_view(dynarr::intint::kLayout, s.array<I32>(dynarr::kIntegrationInts))(
      dynarr::intint::kVisualisationFile) = 1;
  I32 ierr = 9;
  ORVA_HLA_UPDATES(4, 0.05, s.iwa(), 4, 1, kLpu, ierr);
  EXPECT_TRUE(f.calls.empty());
  ORVA_HLA_UPDATES(4, 0.05, s.iwa(), 4, 2, kLpu, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(names(f), sent);
  f.calls.clear();
  // An external-control run: only the diffracted waves (none here), no advance.
  s.sys(sysdb::isys_static::kCoupledAnalysis) = 1;
  ORVA_HLA_UPDATES(5, 0.05, s.iwa(), 5, 2, kLpu, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_TRUE(f.calls.empty());
  // Neither flag: nothing in either mode; a mode other than 1 and 2 returns at once.
  s.sys(sysdb::isys_static::kCoupledAnalysis) = 0;
  layout::record_view(dynarr::intint::kLayout, s.array<I32>(dynarr::kIntegrationInts))(
      dynarr::intint::kVisualisationFile) = 0;
  for (const I32 mode : {1, 2, 3}) {
    ORVA_HLA_UPDATES(6, 0.05, s.iwa(), 6, mode, kLpu, ierr);
    EXPECT_EQ(ierr, 0);
  }
  EXPECT_TRUE(f.calls.empty());
  EXPECT_EQ(output(), "");
}

TEST_F(HlaUpdatesTest, ARefusedAdvanceIsReportedWithTheFederationTimeAndTheTextsOnce) {
  HlaTestSystem s({{"SHIP", true, false, 1}});
  FakeFederation f;
  set_up(s, f);
  I32 ierr = 0;
  ORVA_HLA_UPDATES(1, 0.05, s.iwa(), 1, 2, kLpu, ierr);
  ORVA_HLA_UPDATES(2, 0.05, s.iwa(), 2, 2, kLpu, ierr);
  ASSERT_EQ(ierr, 0);
  f.refuse(f.counted + 7, -5, "the error", "the detail");  // step 3's advance
  ORVA_HLA_UPDATES(3, 0.05, s.iwa(), 3, 2, kLpu, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(f.calls.back().name, "REQTIMEADV");
  EXPECT_EQ(f.error_reads, 2);
  const std::string out = output();
  EXPECT_NE(out.find("ORVA_HLA_UPDATES"), std::string::npos) << out;
  EXPECT_NE(out.find("2000"), std::string::npos) << out;
  // G20.12 of 0.15: F16.12 and the four blanks of the exponent's place.
  const std::string tail =
      "\n\n     HLA_Time =   0.150000000000    \n\n     the error\n     the detail\n";
  ASSERT_GE(out.size(), tail.size());
  EXPECT_EQ(out.substr(out.size() - tail.size()), tail) << out;
}

// TUG is driven. During step 1 its federate moved it on: the exchange after the step puts that
// into the held state, which the next step starts from, and into the working state, which the
// pre-step routines read before the step rebuilds it.
TEST_F(HlaUpdatesTest, ADrivenBodysReceivedMotionIsWhereTheNextStepStartsIt) {
  HlaTestSystem s({{"SHIP", true, false, 1}, {"TUG", false, true, 4}});
  FakeFederation f;
  const I32 tug = f.play_object("TUG", "QAV.Body");
  f.set_dp(tug, "position", {7, 0, 0, 0, 0, 0});
  f.set_dp(tug, "velocity", std::vector<double>(6, 0.0));
  set_up(s, f);
  const View1<double> held = s.held_state(), working = s.state();
  ASSERT_EQ(held(13), 7.0);
  const std::vector<double> at{11, 3, -1, 0.01, 0.02, 0.3}, velocity{2, 0.5, 0, 0, 0, 0};
  f.set_dp(tug, "position", at);
  f.set_dp(tug, "velocity", velocity);
  I32 ierr = 9;
  ORVA_HLA_UPDATES(1, 0.05, s.iwa(), 1, 2, kLpu, ierr);
  ASSERT_EQ(ierr, 0) << output();
  // Positions and angles, global velocities, and angle rates 0 (no angular velocity came).
  const std::vector<double> want{11, 3, -1, 0.01, 0.02, 0.3, 2, 0.5, 0, 0, 0, 0};
  const View1<const double> w(want);
  for (I32 i = 1; i <= 12; ++i) {
    EXPECT_EQ(held(12 + i), w(i)) << i;
    EXPECT_EQ(working(12 + i), w(i)) << i;
  }
}

// SHIP is pitched 1.2 rad, past 45 degrees, so after the step its working state holds the
// angles of the frame the step integrates it in: the global frame turned 90 degrees about y,
// T = S R with S's rows (0, 0, -1), (0, 1, 0), (1, 0, 0). What is sent after the step is the
// body's state in global axes: its position and angles, and its wave patch placed by its yaw.
TEST_F(HlaUpdatesTest, WhatIsSentAfterAStepIsTheBodysStateInGlobalAxes) {
  HlaTestSystem s({{"SHIP", true, false, 1}});
  I32 ierr = 0;
  const auto kdwe = layout::record_view(
      sysdb::kdwe::kLayout, s.define<I32>(sysdb::ipdms::KDWE, sysdb::kdwe::kWords, ierr));
  const auto rdwe = layout::record_view(
      sysdb::rdwe::kLayout, s.define<float>(sysdb::ipdms::RDWE, sysdb::rdwe::kWords, ierr));
  ASSERT_TRUE(s.ok && ierr == 0);
  FakeFederation f;
  set_up(s, f);
  const double pitch = 1.2, yaw = 0.5;
  const double cp = std::cos(pitch), sp = std::sin(pitch), cy = std::cos(yaw), sy = std::sin(yaw);
  // R = Rz(yaw) Ry(pitch), column by column; T's Euler angles from T31, T32, T33, T21, T11.
  const std::vector<double> matrix{cy * cp, sy * cp, -sp, -sy, cy, 0, cy * sp, sy * sp, cp};
  const std::vector<double> held{100, -20, -4, 0, pitch, yaw};
  const std::vector<double> turned{100, -20, -4, std::atan2(-sy, cy * sp), -std::asin(cy * cp),
                                   std::atan2(sy * cp, sp)};
  for (I32 i = 1; i <= 9; ++i) s.array<double>(dynarr::BODTRA)(i) = View1<const double>(matrix)(i);
  for (I32 i = 1; i <= 6; ++i) {
    s.held_state()(i) = View1<const double>(held)(i);
    s.state()(i) = View1<const double>(turned)(i);
  }
  // A wave patch of SHIP's, 10 m ahead and 5 m to port of its origin, turned 0.25 rad.
  kdwe(sysdb::kdwe::kMaster) = 1;
  rdwe(sysdb::rdwe::kPatchX0) = 10.0f;
  rdwe(sysdb::rdwe::kPatchY0) = 5.0f;
  rdwe(sysdb::rdwe::DWPSI) = 0.25f;
  const I32 patch = f.play_object("PATCH", "QAV.DiffractedWave");
  ASSERT_TRUE(hla_objects().diffracted_waves.set(1, 1, patch));

  ORVA_HLA_UPDATES(1, 0.05, s.iwa(), 1, 2, kLpu, ierr);
  ASSERT_EQ(ierr, 0) << output();
  const I32 ship = hla_objects().exported_bodies.at(1);
  ASSERT_NE(f.dp_value(ship, "position"), nullptr);
  EXPECT_EQ(*f.dp_value(ship, "position"), held);
  EXPECT_EQ(*f.dp_value(ship, "est_position"), held);  // at rest
  const double a = yaw + static_cast<double>(0.25f);
  const std::vector<double> placed{100 + 10 * std::cos(a) - 5 * std::sin(a),
                                   -20 + 10 * std::sin(a) + 5 * std::cos(a), a};
  ASSERT_NE(f.dp_value(patch, "position"), nullptr);
  const std::vector<double>& got = *f.dp_value(patch, "position");
  ASSERT_EQ(got.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(got[i], placed[i], 1e-12) << i;
}

TEST_F(HlaUpdatesTest, TheStopRequestIsTheSimulationManagersValue) {
  HlaTestSystem s({{"SHIP", true, false, 1}});
  FakeFederation f;
  set_up(s, f);
  I32 stop = 9, ierr = 9;
  hla_stop_requested(stop, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(stop, 0);
  f.set_int(hla_objects().sim_manager, "stopRequested", {1});
  hla_stop_requested(stop, ierr);
  EXPECT_EQ(stop, 1);
  f.ints.clear();
  hla_stop_requested(stop, ierr);
  EXPECT_EQ(ierr, -3);
}

}  // namespace
}  // namespace orva::hla_updates_test
