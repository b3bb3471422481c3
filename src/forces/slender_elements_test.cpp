#include "forces/slender_elements.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "base/test_support.h"
#include "extlink/hla_objects.h"
#include "forces/force_sum_test_system.h"

namespace orva::slender_elements_test {
namespace {

using I32 = std::int32_t;
namespace ip = sysdb::ipdms;
namespace sy = sysdb::isys;
namespace kb = sysdb::kbdy;
namespace kd = sysdb::kdhf;
namespace rd = sysdb::rdhf;

std::vector<std::vector<double>> published;  // points, then values, per group
void record_update(I32, I32, std::span<const double> v, I32& ierr) {
  published.emplace_back(v.begin(), v.end());
  ierr = 0;
}
void record_send(I32, I32& ierr) { ierr = 0; }

// One body with one group of slender elements; element records filled by the tests.
class SlenderElementsTest : public test_support::FolderConsoleTest {
 protected:
  static constexpr I32 kElements = 2;

  void build(const force_test::Channels& channels) {
    I32 ierr = 0;
    sys.build(1, {channels}, ierr);
    ASSERT_EQ(ierr, 0);
    using test_store::ints, test_store::reals;
    sys.define({ints(ip::KDHF, kd::kWords * kElements), reals(ip::RDHF, rd::kWords * kElements),
                reals(ip::kElementFrames, 9 * kElements), ints(ip::kSlenderGroups, 2),
                ints(ip::KDDC, 3), reals(ip::RDDC, 1), ints(ip::KDWA, 1)},
               ierr);
    ASSERT_EQ(ierr, 0);
    const auto isys = layout::record_view(sysdb::isys::kLayout, sys.array<I32>(ip::ISYS));
    isys(sy::NIKDHF) = kd::kWords;
    isys(sy::NIRDHF) = rd::kWords;
    isys(sy::kSlenderGroupRoom) = 1;
    const auto k = layout::record_view(kb::kLayout, sys.kbdy(1));
    for (layout::word_t<kb::kLayout> w :
         {kb::kSlenderStart, kb::kRdhfStart, kb::kElementMatrixStart, kb::kDepthHeaderStart,
          kb::kDepthTableStart}) {
      k(w) = 1;
    }
    k(kb::kSlenderGroups) = 1;
    sys.array<I32>(ip::kSlenderGroups)(1) = 1;  // one element, exported
    sys.array<I32>(ip::kSlenderGroups)(2) = 1;
    // Element frames: identity.
    const View1<float> frames = sys.array<float>(ip::kElementFrames);
    for (I32 e = 0; e < kElements; ++e) {
      for (I32 i = 0; i < 3; ++i) frames(9 * e + 4 * i + 1) = 1.0f;
    }
    HlaObjects& o = hla_objects();
    o.HLA_FORCE_FACTOR = 1.0f;
    o.attributes.node_coordinates = 1;
    o.attributes.element_results = 2;
    o.slender_groups.size(1, 1);
    o.slender_groups.set(1, 1, 5);
    o.points.assign(30, 0.0);
    o.values.assign(10, 0.0);
    o.senders = {record_update, record_send, nullptr};
    published.clear();
  }
  layout::RecordOf<kd::kLayout, I32> kdhf() {
    return layout::record_view(kd::kLayout, sys.array<I32>(ip::KDHF).part(1, kd::kWords));
  }
  layout::RecordOf<rd::kLayout, float> rdhf() {
    return layout::record_view(rd::kLayout, sys.array<float>(ip::RDHF).part(1, rd::kWords));
  }
  // A horizontal slender element of NSTRIP strips along x at depth 5, area 2, volume forces on,
  // drag 3 on every element axis, particle model MODEL.
  void slender(I32 nstrip, I32 model) {
    kdhf()(kd::NSTRIP) = nstrip;
    kdhf()(kd::IWDHF) = model;
    kdhf()(kd::IVOL) = 1;
    rdhf()(rd::SPEVOL) = 2.0f;
    for (I32 i = 0; i < 3; ++i) rdhf().at(rd::C2X, i) = 3.0f;
    rdhf()(rd::XEL1) = -4.0f;
    rdhf()(rd::XEL2) = 4.0f;
    rdhf().at(rd::XEL1, 2) = rdhf().at(rd::XEL2, 2) = -5.0f;
  }
  SlenderCall call(I32 iprog = 3) {
    SlenderCall c;
    c.iwa = sys.iwa();
    c.iprog = iprog;
    c.kinematics = 1;
    c.rho = 1.0f;
    c.g = 10.0f;
    c.store = 1;
    c.slot = 1;
    c.nblk = force_test::ForceSumSystem::kNblk;
    c.ngrp = force_test::ForceSumSystem::kNgrp;
    c.ichan = sys.array<I32>(dynarr::kChannelTable).all();
    c.icomp = sys.array<I32>(dynarr::kComponentCodes).all();
    c.buffer = sys.array<float>(dynarr::kResultBuffers).all();
    c.visual = 1;
    c.lpu = 6;
    return c;
  }
  I32 run(const SlenderCall& c) {
    I32 ierr = 0;
    fwind = slam = wave = vol = total = {};
    FODHF(c, 1, fwind, slam, amdhf, wave, vol, bodyam, sys.state(1).words().all(),
          sysdb::record(sys.array<double>(dynarr::BODTRA), 1, 9).all(), total,
          sys.velloc(1).all(), ierr);
    return ierr;
  }

  force_test::ForceSumSystem sys;
  std::array<float, 6> fwind{}, slam{}, wave{}, vol{}, total{};
  std::array<float, 36> amdhf{}, bodyam{};
};

TEST_F(SlenderElementsTest, EndStripsTakeThePregeneratedValuesAndTheRampScalesThem) {
  // Vertical particle velocities 1 and 3 at the end strips of a two-strip element of model 3.
  build({{4, {10011, 10012, 10013, 10017, 10021, 10022, 10023, 10027}}});
  slender(2, 3);
  sys.set_channel(1, ChannelGroup::kElementWaveKinematics, 10013, 1, 1.0f);
  sys.set_channel(1, ChannelGroup::kElementWaveKinematics, 10023, 1, 3.0f);
  ASSERT_EQ(run(call()), 0);
  ASSERT_EQ(published.size(), 2u);
  // Drag per strip Cq ds w^2 (ds 4), magnitude of (0, Fy, Fz).
  EXPECT_EQ(published[1], (std::vector<double>{3.0 * 4 * 1, 3.0 * 4 * 9}));
  EXPECT_FLOAT_EQ(wave[2], 3.0f * 4 * 10);
  // Points: the strips' first ends and the last end, global.
  EXPECT_EQ(published[0], (std::vector<double>{-4, 0, -5, 0, 0, -5, 4, 0, -5}));
  // Volume force: buoyancy of the submerged element.
  EXPECT_FLOAT_EQ(vol[2], 1.0f * 10 * 2 * 8);
  EXPECT_FLOAT_EQ(total[2], vol[2] + wave[2]);

  // In the ramp the square of the particle velocity scales with f.
  published.clear();
  SlenderCall ramp = call();
  ramp.fact = 0.25f;
  ASSERT_EQ(run(ramp), 0);
  EXPECT_FLOAT_EQ(wave[2], 0.25f * 3 * 4 * 10);
}

TEST_F(SlenderElementsTest, StaticProgramHasNoKinematicsAddedMassOrPublication) {
  build({{4, {10011, 10012, 10013, 10017, 10021, 10022, 10023, 10027}}});
  slender(2, 3);
  rdhf().at(rd::AMX, 2) = 1.0f;
  sys.set_channel(1, ChannelGroup::kElementWaveKinematics, 10013, 1, 1.0f);
  ASSERT_EQ(run(call(2)), 0);
  EXPECT_TRUE(published.empty());
  EXPECT_EQ(wave[2], 0.0f);
  EXPECT_EQ(amdhf, (std::array<float, 36>{}));
  EXPECT_FLOAT_EQ(vol[2], 160.0f);
  // The dynamic program adds the drag-zone added mass to both matrices.
  ASSERT_EQ(run(call(3)), 0);
  EXPECT_FLOAT_EQ(amdhf[8], 8.0f);  // heave, 1 per length over 8
  EXPECT_FLOAT_EQ(bodyam[8], 8.0f);
}

TEST_F(SlenderElementsTest, FixedElementOfNoVolumeSpansAUnitVolumeSphere) {
  build({});
  kdhf()(kd::NSTRIP) = 0;
  rdhf().at(rd::XEL1, 2) = -3.0f;
  rdhf()(rd::XEL2) = 1.0f;
  rdhf().at(rd::XEL2, 2) = -3.0f;
  ASSERT_EQ(run(call()), 0);
  ASSERT_EQ(published.size(), 2u);
  const float d = std::pow(4.0f / 3.14159265f, 0.333333f);
  const std::vector<double>& p = published[0];
  ASSERT_EQ(p.size(), 6u);
  EXPECT_FLOAT_EQ(static_cast<float>(p[3] - p[0]), d);
  EXPECT_FLOAT_EQ(static_cast<float>(p[0]), -0.5f * d);
}

TEST_F(SlenderElementsTest, GroupNotExportedPublishesOnlyForTheVisualisation) {
  build({});
  slender(1, 0);
  sys.array<I32>(ip::kSlenderGroups)(2) = 0;
  SlenderCall c = call();
  c.visual = 0;
  c.cosim = 1;
  ASSERT_EQ(run(c), 0);
  EXPECT_TRUE(published.empty());
  c.visual = 1;
  ASSERT_EQ(run(c), 0);
  EXPECT_EQ(published.size(), 2u);
  // An exported group without a registered object cannot be published.
  hla_objects().slender_groups.set(1, 1, -1);
  EXPECT_EQ(run(c), -1);
  EXPECT_TRUE(shown("FODHF"));
}

}  // namespace
}  // namespace orva::slender_elements_test
