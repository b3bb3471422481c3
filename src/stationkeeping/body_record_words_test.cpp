// Words of the body and positioning records that hold one count each, read by the positioning
// forces and the thrust allocation of a body that has both kinds of item: the body's thrusters
// (KBDY word 80) beside its catenary lines (word 148), and the Kalman filter's estimated lines
// (KDYN word 23) beside the controlled thrusters of the second layout.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "base/test_support.h"
#include "extlink/hla_objects.h"
#include "stationkeeping/positioning_forces.h"
#include "stationkeeping/positioning_test_system.h"
#include "stationkeeping/thrust_allocation.h"

namespace orva::body_record_words_test {
namespace {

using I32 = std::int32_t;
using force_test::Channels;
using positioning_test::catenary_line;
using positioning_test::PositioningSystem;
namespace kb = sysdb::kbdy;
using BodyRecordWordsTest = test_support::FolderConsoleTest;

constexpr I32 kOn = 2;

std::vector<std::pair<I32, I32>> sent;
void record_update(I32 object, I32 attribute, std::span<const double>, I32& ierr) {
  sent.emplace_back(object, attribute);
  ierr = 0;
}
void record_send(I32 object, I32& ierr) {
  sent.emplace_back(object, 0);
  ierr = 0;
}

// Two catenary lines (T = 10 X at every level, angle 0.5) to anchors 30 ahead and 40 astern, a
// force-elongation element of 10 per unit to (7, 0, 0), and three thrusters pushing 10, 20 and
// 30 ahead. Word 80 counts the three thrusters, word 148 the two lines.
TEST_F(BodyRecordWordsTest, ThrustersAndCatenaryLinesAreCountedByTheirOwnWords) {
  PositioningSystem sys;
  I32 ierr = 0;
  sys.lay_out(1, {Channels{{20, {1, 2, 3, 4, 5, 6, 10, 20, 30, 31}},
                           {26, {1, 2, 3, 4, 5, 6, 11, 21, 31}}}},
              ierr);
  ASSERT_EQ(ierr, 0);
  for (const float x : {30.0f, -40.0f}) {
    auto [k, r] = catenary_line({0, 0, 0}, {x, 0, -100.0f}, {10, 20, 30, 40, 50}, {90, 110},
                                [](float d, float) { return 10.0f * d; },
                                [](float, float) { return 0.5f; });
    View1{k}(8) = 1;  // exported
    sys.add_element(1, k, r);
  }
  std::vector<I32> ke(10);
  std::vector<float> re(26);
  for (const auto& [w, v] : {std::pair{1, 1}, {3, 1}, {4, 2}, {5, 1}, {6, 3}, {7, 1}, {9, 1}}) {
    View1{ke}(w) = v;
  }
  View1{re}(12) = 7.0f;
  View1{re}(17) = 100.0f;
  View1{re}(20) = 1000.0f;
  sys.add_element(1, ke, re);
  for (const float thrust : {10.0f, 20.0f, 30.0f}) {
    std::vector<I32> k(14);
    std::vector<float> r(30);
    View1{k}(1) = 1;
    View1{k}(3) = 1;
    View1{r}(6) = thrust;
    sys.add_thruster(1, k, r);
  }
  const auto body = layout::record_view(kb::kLayout, sys.kbdy(1));
  body(kb::kCatenaryLines) = 2;
  ASSERT_EQ(body(kb::kThrusterCount), 3);
  sys.switch_of(1, 20) = kOn;
  sys.switch_of(1, 26) = kOn;
  layout::record_view(sysdb::isys::kLayout, sys.array<I32>(sysdb::ipdms::ISYS))(
      sysdb::isys_reader::kHlaLinked) = 1;
  HlaObjects& o = hla_objects();
  o.HLA_FORCE_FACTOR = 1000.0f;
  o.attributes = {11, 12, 13, 14};
  o.senders = {record_update, record_send};
  o.positioning.size(1, 2);
  o.positioning.set(1, 1, 101);
  o.positioning.set(1, 2, 102);
  o.points.assign(30, 0.0);
  o.values.assign(10, 0.0);
  sent.clear();

  std::array<double, 9> f{};
  std::array<float, 6> thr{};
  const std::span<const I32> row =
      sys.array<I32>(dynarr::kChannelKinds).span(1, PositioningSystem::kNgrp);
  FOPOSI(sys.iwa(), 1, sys.array<double>(dynarr::BODTRA).span(1, 9), sys.state(1).words().all(),
         sys.velloc(1).all(), 0.0, 1.0, 1.0, row, 1, 0, 2, 1, 1, f, thr, 6, ierr);
  ASSERT_EQ(ierr, 0) << output();
  // The two lines go out together on the first object, the element on the second.
  EXPECT_EQ(sent, (std::vector<std::pair<I32, I32>>{{101, 11}, {101, 12}, {101, 0}, {102, 11},
                                                    {102, 12}, {102, 0}}));
  EXPECT_EQ(sys.channel(1, ChannelGroup::kPositioningForce, 10, 1), 300.0f);
  EXPECT_EQ(sys.channel(1, ChannelGroup::kPositioningForce, 20, 1), 400.0f);
  EXPECT_EQ(sys.channel(1, ChannelGroup::kPositioningForce, 30, 1), 70.0f);
  // All three thrusters act and are stored.
  EXPECT_EQ(thr[0], 60.0f);
  for (const I32 t : {1, 2, 3}) {
    EXPECT_EQ(sys.channel(1, ChannelGroup::kThrusterForce, 10 * t + 1, 1),
              10.0f * static_cast<float>(t))
        << t;
  }
  EXPECT_NEAR(f[0], (300.0 - 400.0) * std::cos(0.5) + 70.0 + 60.0, 1e-3);
}

// A Kalman-filter DP system of the second layout with one estimated line (NLT 2) and one
// measured hawser: NNL in KDYN word 23, NH in word 26, so the controlled thrusters' count lies
// at word 30 and their entries from word 32. Two azimuth thrusters at (10, 0) and (-10, 0)
// share a surge demand of 100: 50 each, straight ahead (B W B' is diagonal, 200 in surge).
TEST_F(BodyRecordWordsTest, TheAllocationFindsItsThrustersBehindTheKalmanFiltersLines) {
  std::vector<I32> kdyn(40);
  std::vector<float> rdyn(39 + 2 * 11);
  const View1<I32> k(kdyn);
  k(1) = 1;                           // on
  k(2) = 2;                           // Kalman filter
  k(15) = k(16) = k(17) = 1;          // surge, sway and yaw allocated
  k(20) = 39;                         // the thruster blocks follow RDYN word 39
  k(21) = 1;                          // the allocation runs
  k(23) = 1;                          // NNL
  k(24) = 2;                          // NLT(1)
  k(25) = 82;                         // P(1)
  k(26) = 1;                          // NH
  k(27) = 5, k(28) = 1, k(29) = 0;    // the hawser's seed, identifier, 0
  k(30) = 2;                          // controlled thrusters
  k(31) = 11;                         // RDYN words per thruster
  k(32) = 2, k(33) = 7;               // thruster 1: azimuth, number 7
  k(34) = 2, k(35) = 3;               // thruster 2: azimuth, number 3
  for (const auto& [l, x] : {std::pair{1, 10.0f}, {2, -10.0f}}) {
    const View1<float> r = View1{rdyn}.from(39 + 11 * (l - 1) + 1);
    r(1) = x;
    r(6) = 100.0f;
    r(11) = 1.0f;
  }
  // The body's thrusters, numbers 3 and 7.
  std::vector<I32> kthr(28), ithr = {1, 15}, irthr = {1, 31};
  std::vector<float> rthr(60, -1.0f);
  View1{kthr}(14) = 3;
  View1{kthr}(28) = 7;
  const I32 ldw = 4;
  std::vector<float> work(4 * ldw);
  I32 ierr = 0;
  ADMALO2(kthr, rthr, ithr, irthr, kdyn, rdyn, std::array<float, 3>{100, 0, 0}, 2, ldw, work, 6,
          ierr);
  ASSERT_EQ(ierr, 0) << output();
  for (const I32 at : {20, 50}) {
    EXPECT_NEAR(View1{rthr}(at), 50.0f, 1e-3f) << at;
    EXPECT_NEAR(View1{rthr}(at + 1), 0.0f, 1e-6f) << at;
  }
}

}  // namespace
}  // namespace orva::body_record_words_test
