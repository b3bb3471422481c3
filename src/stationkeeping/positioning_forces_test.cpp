// The positioning system of a body through the work array, as the force sum calls it.
#include "stationkeeping/positioning_forces.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "base/test_support.h"
#include "extlink/hla_objects.h"
#include "lines/catenary_test_line.h"
#include "lines/catenary_test_records.h"
#include "lines/line_characteristic.h"
#include "stationkeeping/positioning_test_system.h"
#include "stationkeeping/thruster_forces.h"

namespace orva::positioning_forces_test {
namespace {

using I32 = std::int32_t;
using force_test::Channels;
using positioning_test::catenary_line;
using positioning_test::PositioningSystem;
namespace kb = sysdb::kbdy;
using PositioningTest = test_support::FolderConsoleTest;

constexpr I32 kOn = 2;

struct Evaluation {
  std::array<double, 9> f{};
  std::array<float, 6> thr{};
  I32 ierr = 0;
};
Evaluation evaluate(PositioningSystem& sys, I32 b = 1, I32 iter = 0, double time = 0.0,
                    I32 store = 1) {
  Evaluation e;
  const std::span<const I32> row =
      sys.array<I32>(dynarr::kChannelKinds).span((b - 1) * PositioningSystem::kNgrp + 1,
                                                 PositioningSystem::kNgrp);
  FOPOSI(sys.iwa(), b, sys.array<double>(dynarr::BODTRA).span(9 * (b - 1) + 1, 9),
         sys.state(b).words().all(), sys.velloc(b).all(), time, 1.0, 1.0, row, store, iter, 2, 1, 1, e.f,
         e.thr, 6, e.ierr);
  return e;
}

std::vector<I32> codes(std::initializer_list<I32> from) { return from; }

// Sent co-simulation updates: (object, attribute) in order.
std::vector<std::pair<I32, I32>> sent;
void record_update(I32 object, I32 attribute, std::span<const double>, I32& ierr) {
  sent.emplace_back(object, attribute);
  ierr = 0;
}
void record_send(I32 object, I32& ierr) {
  sent.emplace_back(object, 0);
  ierr = 0;
}

// A simple characteristic: T = 10 X on every level, angle 0.5.
std::pair<std::vector<I32>, std::vector<float>> line_to(float ax, float ay) {
  return catenary_line({0, 0, 0}, {ax, ay, -100.0f}, {10, 20, 30, 40, 50}, {90, 110},
                       [](float x, float) { return 10.0f * x; }, [](float, float) { return 0.5f; });
}

std::pair<std::vector<I32>, std::vector<float>> elongation_element(float end_x) {
  std::vector<I32> k(10);
  std::vector<float> r(3 * 2 + 20);
  const View1<I32> kk(k);
  kk(1) = 1;
  kk(3) = 1;
  kk(4) = 2;
  kk(5) = 1;
  kk(6) = 3;
  kk(7) = 1;
  kk(9) = 1;
  const View1<float> rr(r);
  rr(12) = end_x;
  rr(16) = 0.0f;
  rr(17) = 100.0f;
  rr(19) = 0.0f;
  rr(20) = 1000.0f;  // F = 10 per unit elongation
  rr(3 * 2 + 17) = 0.0f;
  return {k, r};
}

TEST_F(PositioningTest, CatenaryLinesShareAnObjectAndElementsAreStoredByTheirPlace) {
  PositioningSystem sys;
  I32 ierr = 0;
  sys.lay_out(1, {Channels{{20, codes({1, 2, 3, 4, 5, 6, 10, 11, 20, 30, 40, 41, 42, 43})}}},
              ierr);
  ASSERT_EQ(ierr, 0);
  for (const auto& [x, y] : {std::pair{30.0f, 0.0f}, std::pair{-40.0f, 0.0f}, std::pair{0.0f, 20.0f}}) {
    auto [k, r] = line_to(x, y);
    View1{k}(8) = 1;
    sys.add_element(1, k, r);
  }
  const auto [k, r] = elongation_element(7.0f);
  sys.add_element(1, k, r);
  layout::record_view(kb::kLayout, sys.kbdy(1))(kb::kCatenaryLines) = 3;
  sys.switch_of(1, 20) = kOn;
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

  const Evaluation e = evaluate(sys);
  ASSERT_EQ(e.ierr, 0) << output();
  // The lines are published together once, then the element on its own object.
  EXPECT_EQ(sent, (std::vector<std::pair<I32, I32>>{{101, 11}, {101, 12}, {101, 0}, {102, 11},
                                                    {102, 12}, {102, 0}}));
  // Lines: 300, 400 and 200 along their directions; the element 70 towards +x.
  const double th = std::cos(0.5);
  EXPECT_NEAR(e.f[0], (300.0 - 400.0) * th + 70.0, 1e-3);
  EXPECT_NEAR(e.f[1], 200.0 * th, 1e-3);
  for (std::size_t i = 6; i < 9; ++i) EXPECT_EQ(e.f[i], 0.0);
  EXPECT_EQ(sys.channel(1, ChannelGroup::kPositioningForce, 10, 1), 300.0f);
  EXPECT_EQ(sys.channel(1, ChannelGroup::kPositioningForce, 30, 1), 200.0f);
  EXPECT_EQ(sys.channel(1, ChannelGroup::kPositioningForce, 40, 1), 70.0f);
  EXPECT_EQ(sys.channel(1, ChannelGroup::kPositioningForce, 41, 1), 70.0f);
  EXPECT_EQ(sys.channel(1, ChannelGroup::kPositioningForce, 42, 1), 0.0f);
  EXPECT_NEAR(sys.channel(1, ChannelGroup::kPositioningForce, 1, 1), e.f[0], 1e-3);
  EXPECT_EQ(e.thr, (std::array<float, 6>{}));
  // An evaluation that stores nothing publishes nothing.
  sent.clear();
  EXPECT_EQ(evaluate(sys, 1, 0, 0.0, 0).ierr, 0);
  EXPECT_TRUE(sent.empty());

  // With switch 20 off nothing acts and nothing is stored.
  sys.set_channel(1, ChannelGroup::kPositioningForce, 40, 1, -1.0f);
  sys.switch_of(1, 20) = 0;
  const Evaluation off = evaluate(sys);
  EXPECT_EQ(off.f, (std::array<double, 9>{}));
  EXPECT_EQ(sys.channel(1, ChannelGroup::kPositioningForce, 40, 1), -1.0f);
}

TEST_F(PositioningTest, AnUnknownElementTypeEndsTheCall) {
  PositioningSystem sys;
  I32 ierr = 0;
  sys.lay_out(1, {}, ierr);
  auto [k, r] = elongation_element(7.0f);
  View1{k}(1) = 8;
  sys.add_element(1, k, r);
  sys.switch_of(1, 20) = kOn;
  const Evaluation e = evaluate(sys);
  EXPECT_EQ(e.ierr, -1);
  EXPECT_EQ(output(), "\n *** ERROR RETURN FROM ROUTINE - FOPOSI\n *** AT OR NEAR LABEL 1050, IERR =   -1   ***\n\n");
}

TEST_F(PositioningTest, AThrusterFailedBeforeTheStartStaysOffWhateverIsDemanded) {
  PositioningSystem sys;
  I32 ierr = 0;
  sys.lay_out(1, {Channels{{26, codes({1, 2, 3, 4, 5, 6, 11, 12, 21, 22})}}}, ierr);
  std::vector<I32> k(14);
  std::vector<float> r(30);
  View1{k}(1) = 1;
  View1{k}(2) = 1;  // fails at its failure time
  View1{k}(3) = 1;
  View1{r}(1) = -1.0f;
  View1{r}(6) = 50.0f;
  View1{r}(7) = 3.0f;
  View1{r}(16) = 80.0f;  // demanded
  sys.add_thruster(1, k, r);
  sys.switch_of(1, 26) = kOn;
  sys.switch_of(1, 23) = 1;
  // The DP real record starts at word 1; its words 24-26 take the thrusters' total.
  layout::record_view(kb::kLayout, sys.kbdy(1))(sysdb::kbdy::kDpRealRecord) = 1;
  const View1<float> rdyn = sys.rdyn();
  for (I32 w = 24; w <= 26; ++w) rdyn(w) = 9.0f;
  for (I32 step = 1; step <= 2; ++step) {
    const Evaluation e = evaluate(sys, 1, 0, 0.5 * step);
    ASSERT_EQ(e.ierr, 0) << output();
    EXPECT_EQ(e.thr, (std::array<float, 6>{}));
    EXPECT_EQ(e.f, (std::array<double, 9>{}));
  }
  const View1<float> rt = sys.array<float>(sysdb::ipdms::RTHR);
  EXPECT_EQ(rt(6), 0.0f);
  EXPECT_EQ(rt(7), 0.0f);
  EXPECT_EQ(sys.channel(1, ChannelGroup::kThrusterForce, 11, 1), 0.0f);
  for (I32 w = 24; w <= 26; ++w) EXPECT_EQ(rdyn(w), 0.0f);
}

TEST_F(PositioningTest, ThrustersAreStoredAndSummedWithTheirSlipStreamSurface) {
  PositioningSystem sys;
  I32 ierr = 0;
  sys.lay_out(1, {Channels{{26, codes({1, 2, 3, 4, 5, 6, 11, 12, 21, 22})}}}, ierr);
  // Thruster 1 pushes 100 along y from (10, 0, 0); thruster 2 of type 4 pushes 40 along x and
  // has a surface in its slip stream whose table gives C1 = 0.5, C2 = 0.25 at every angle.
  std::vector<I32> k1(14), k2(14);
  std::vector<float> r1(30), r2(30);
  View1{k1}(1) = 1;
  View1{k1}(3) = 1;
  View1{r1}(2) = 10.0f;
  View1{r1}(5) = 1.5707964f;
  View1{r1}(6) = 100.0f;
  sys.add_thruster(1, k1, r1);
  View1{k2}(1) = 4;
  View1{k2}(3) = 1;
  View1{k2}(4) = 1;
  View1{r2}(6) = 40.0f;
  View1{r2}(14) = 2.0f;
  sys.add_thruster(1, k2, r2);
  const View1<I32> klsu = sys.array<I32>(sysdb::klsu::kArray);
  klsu(1) = 1;
  klsu(6) = 1;
  klsu(10) = 2;
  const View1<float> rlsu = sys.array<float>(sysdb::klsu::kRealArray);
  for (I32 a : {11, 15, 19}) rlsu(a) = 1.0f;
  rlsu(22) = 1.0f;
  const I32 w = PositioningSystem::kNirlsu;
  rlsu(w + 2) = 6.2831853f;
  rlsu(w + 3) = rlsu(w + 4) = 0.5f;
  rlsu(w + 5) = rlsu(w + 6) = 0.25f;
  layout::record_view(kb::kLayout, sys.kbdy(1))(kb::kLiftSurfaceStart) = 1;
  sys.switch_of(1, 26) = kOn;
  const Evaluation e = evaluate(sys);
  ASSERT_EQ(e.ierr, 0) << output();
  // The slip stream blows against the thrust direction: angle of attack pi.
  float v = 0.0f;
  THRVEL(1.025f, sys.array<float>(sysdb::ipdms::RTHR).all().subspan(30), 40.0f, v);
  const double v2 = static_cast<double>(v) * v;
  EXPECT_NEAR(e.thr[0], 40.0 + 0.5 * v2, 1e-3);
  EXPECT_NEAR(e.thr[1], 100.0 + 0.25 * v2, 1e-3);
  EXPECT_NEAR(e.thr[5], 1000.0, 1e-3);
  EXPECT_NEAR(e.f[0], e.thr[0], 1e-3);
  EXPECT_EQ(sys.channel(1, ChannelGroup::kThrusterForce, 11, 1), 100.0f);
  EXPECT_NEAR(sys.channel(1, ChannelGroup::kThrusterForce, 12, 1), 1.5707964f, 1e-6);
  // The surface's thruster stores the combined force and, being of type 4, its direction.
  EXPECT_NEAR(sys.channel(1, ChannelGroup::kThrusterForce, 21, 1),
              std::hypot(40.0 + 0.5 * v2, 0.25 * v2), 1e-3);
  EXPECT_NEAR(sys.channel(1, ChannelGroup::kThrusterForce, 22, 1),
              std::atan2(0.25 * v2, 40.0 + 0.5 * v2), 1e-5);
  EXPECT_NEAR(sys.channel(1, ChannelGroup::kThrusterForce, 2, 1), e.thr[1], 1e-3);
}

// The elastic catenary resting on a frictionless sea floor: line length L, submerged weight w,
// axial stiffness EA, vertical distance h. For a horizontal tension H the suspended length Ls
// lifts the fairlead by h; the horizontal distance to the anchor follows.
struct ElasticCatenary {
  double L = 700.0, w = 0.87, EA = 1.5708e6;
  double suspended(double H, double h) const {
    double lo = 0.0, hi = L;
    for (int i = 0; i < 200; ++i) {
      const double s = 0.5 * (lo + hi);
      const double z = H / w * (std::sqrt(1.0 + std::pow(w * s / H, 2)) - 1.0) + w * s * s / (2.0 * EA);
      (z < h ? lo : hi) = s;
    }
    return 0.5 * (lo + hi);
  }
  double distance(double H, double h) const {
    const double s = suspended(H, h);
    return (L - s) * (1.0 + H / EA) + H / w * std::asinh(w * s / H) + H * s / EA;
  }
  double horizontal(double X, double h) const {
    double lo = 1e-3, hi = 1e6;
    for (int i = 0; i < 200; ++i) {
      const double m = std::sqrt(lo * hi);
      (distance(m, h) < X ? lo : hi) = m;
    }
    return std::sqrt(lo * hi);
  }
};

TEST_F(PositioningTest, TwoElasticCatenaryLinesHoldTheBodyAsTheClosedFormSays) {
  const ElasticCatenary c;
  std::vector<float> xs;
  for (int x = 650; x <= 690; ++x) xs.push_back(static_cast<float>(x));
  const auto tension = [&](float x, float z) {
    const double H = c.horizontal(x, z), v = c.w * c.suspended(H, z);
    return static_cast<float>(std::hypot(H, v));
  };
  const auto angle = [&](float x, float z) {
    const double H = c.horizontal(x, z);
    return static_cast<float>(std::atan2(c.w * c.suspended(H, z), H));
  };
  PositioningSystem sys;
  I32 ierr = 0;
  sys.lay_out(1, {}, ierr);
  for (const float ax : {680.0f, -680.0f}) {
    const auto [k, r] = catenary_line({0, 0, 0}, {ax, 0, -100.0f}, xs, {100, 101}, tension, angle);
    sys.add_element(1, k, r);
  }
  layout::record_view(kb::kLayout, sys.kbdy(1))(kb::kCatenaryLines) = 2;
  sys.switch_of(1, 20) = kOn;
  sys.state(1)(body_state::kX) = 5.0;
  const Evaluation e = evaluate(sys);
  ASSERT_EQ(e.ierr, 0) << output();
  const double expected = c.horizontal(675, 100) - c.horizontal(685, 100);
  EXPECT_NEAR(expected, -512.6, 0.05);
  EXPECT_NEAR(e.f[0], expected, 0.005 * std::abs(expected));
  EXPECT_NEAR(e.f[1], 0.0, 1e-9);
  for (std::size_t i = 3; i < 6; ++i) EXPECT_EQ(e.f[i], 0.0) << i;
}

// A computed line of two segments (300 m of 15 elements, then 400 m of 20; 0.87 submerged,
// EA 1.5708E6) saving its profiles, from an anchor 100 m down on a flat bed: its characteristic
// and profiles computed by the line statics into its records and the profile store, then
// published by the force sum from that store. Every node of both segments goes out, from the
// anchor to the fairlead, and the element tensions are those of the elastic catenary in
// closed form: the horizontal tension along the bed, the fairlead tension at the top.
TEST_F(PositioningTest, AComputedLineIsExportedFromItsSavedProfile) {
  test_support::CatTestSpec spec;
  spec.save = 1;
  test_support::CatTestSegment lower;
  lower.nel = 15;
  lower.length = 300.0f;
  test_support::CatTestSegment upper;
  upper.length = 400.0f;
  spec.segments = {lower, upper};
  test_support::CatTestRecords line(spec);
  const CatenaryRecord& rec = line.rec;
  View1{line.k}(rec.profile_start()) = 1;
  View1{line.k}(8) = 1;  // exported
  std::array<float, 6> pos{};
  const std::array<float, 6> env = {9.81f, 1.025f, 0.0f, 100.0f, 0.0f, 0.0f};
  std::vector<float> zlev(1), xcopy(20), rwork(6);
  std::vector<I32> iwork(4);
  I32 ierr = 9;
  CHARLI(line.k, line.r, line.profiles, pos, zlev, xcopy, 1.025f, env, iwork, rwork, 0, 6, ierr);
  ASSERT_EQ(ierr, 0) << output();
  // The anchor at the distance of table point 10, so that its profile is taken as it is.
  const float distance = View1{line.r}(rec.dist_h(10));
  View1{line.r}(12) = -distance;
  View1{line.r}(13) = 0.0f;

  PositioningSystem sys;
  sys.lay_out(1, {}, ierr);
  sys.define({test_store::reals(sysdb::ipdms::kLineProfiles,
                                static_cast<I32>(rec.profile_store_words()))},
             ierr);
  ASSERT_EQ(ierr, 0);
  const View1<float> store = sys.array<float>(sysdb::ipdms::kLineProfiles);
  std::copy(line.profiles.begin(), line.profiles.end(), store.begin());
  sys.add_element(1, line.k, line.r);
  layout::record_view(kb::kLayout, sys.kbdy(1))(kb::kCatenaryLines) = 1;
  sys.switch_of(1, 20) = kOn;
  layout::record_view(sysdb::isys::kLayout, sys.array<I32>(sysdb::ipdms::ISYS))(
      sysdb::isys_reader::kHlaLinked) = 1;
  HlaObjects& o = hla_objects();
  o.HLA_FORCE_FACTOR = 1.0f;
  o.attributes = {11, 12, 13, 14};
  o.senders = {record_update, record_send};
  o.positioning.size(1, 1);
  o.positioning.set(1, 1, 101);
  o.points.assign(3 * 37, -1.0);
  o.values.assign(36, -1.0);
  sent.clear();
  const Evaluation e = evaluate(sys);
  ASSERT_EQ(e.ierr, 0) << output();
  EXPECT_EQ(sent, (std::vector<std::pair<I32, I32>>{{101, 11}, {101, 12}, {101, 0}}));
  // 36 nodes and 35 tensions, nothing beyond.
  const View1<const double> p(o.points), t(o.values);
  EXPECT_EQ(p(3 * 37), -1.0);
  EXPECT_EQ(t(36), -1.0);
  EXPECT_NEAR(p(1), -distance, 1e-3);
  EXPECT_NEAR(p(2), 0.0, 1e-9);
  EXPECT_NEAR(p(3), -100.0, 0.02);
  for (I32 c = 1; c <= 3; ++c) EXPECT_EQ(p(3 * 35 + c), 0.0) << c;  // the fairlead
  for (I32 n = 2; n <= 36; ++n) EXPECT_GT(p(3 * n - 2), p(3 * n - 5)) << n;
  const test_support::ElasticCatenary cf =
      test_support::elastic_catenary(700.0, 0.87, 1.5708e6, 100.0, distance);
  ASSERT_GT(cf.bottom, 20.0);
  EXPECT_NEAR(t(1), cf.horizontal, 0.005 * cf.horizontal);
  // The top element's mean tension lies half its weight below the fairlead's.
  EXPECT_NEAR(t(35), cf.fairlead, 0.87 * 20.0);
  EXPECT_LT(t(35), cf.fairlead);
}

}  // namespace
}  // namespace orva::positioning_forces_test
