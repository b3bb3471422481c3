// The dynamic force sum of a body: where each component goes, what a storing evaluation writes,
// the load ramp on the wave forces, the wave drift force from its pre-generated series, the
// coupling loop and the failure report.
#include "forces/force_sum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "extlink/ext_states.h"
#include "forces/force_sum_test_system.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"
#include "runadmin/sysdb_slender_waves.h"

namespace orva::force_sum_test {
namespace {

using I32 = std::int32_t;
using force_test::Channels;
using force_test::ForceSumSystem;
using ForceSumTest = test_support::FolderConsoleTest;

const std::vector<I32> kSix = {1, 2, 3, 4, 5, 6};

// F1, F2 or F3 (1..3) of body B in FORCE records of all bodies.
double part(const std::vector<double>& force, I32 b, I32 vector, I32 component) {
  return View1<const double>(force)(18 * (b - 1) + 6 * (vector - 1) + component);
}

TEST_F(ForceSumTest, ComponentsGoToTheirVectorsTableGroupsAndChannels) {
  ForceSumSystem sys;
  I32 ierr = 0;
  sys.build(2, {Channels{{7, kSix}, {9, kSix}, {10, kSix}}}, ierr);
  ASSERT_EQ(ierr, 0);
  // Gravity of 2 units of mass with the centre of gravity 1 ahead, a heave stiffness of 30 at a
  // heave of 0.1, and a surge damping of 5 at a surge velocity of 1.
  layout::record_view(sysdb::kbdy::kLayout, sys.kbdy(1))(sysdb::kbdy::kGravity) = 1;
  sys.array<float>(sysdb::ipdms::RMAS)(1) = 2.0f;
  sys.array<float>(sysdb::ipdms::COG)(1) = 1.0f;
  sys.switch_of(1, 9) = 2;
  sys.array<float>(sysdb::ipdms::STIF)(6 + 6 * 2 + 3) = 30.0f;
  sys.state(1)(body_state::kZ) = 0.1;
  sys.switch_of(1, 10) = 2;
  sys.array<float>(sysdb::ipdms::DMPL)(1) = 5.0f;
  sys.velloc(1)(1) = 1.0;
  // Body 2: damping on with a zero matrix and no channels; nothing acts, nothing is stored.
  sys.switch_of(2, 10) = 2;

  std::vector<double> force;
  sys.evaluate(sys.call(1, 1), force, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_NEAR(part(force, 1, 1, 3), -19.62 - 3.0, 1e-5);  // gravity and restoring in F1
  EXPECT_NEAR(part(force, 1, 1, 5), 19.62, 1e-5);
  EXPECT_NEAR(part(force, 1, 3, 1), -5.0, 1e-6);  // damping in F3
  EXPECT_NEAR(part(force, 1, 2, 1), 0.0, 1e-12);
  EXPECT_NEAR(sys.table(1, 1)(3), -19.62, 1e-5);
  EXPECT_NEAR(sys.table(1, 4)(3), -3.0, 1e-5);
  EXPECT_NEAR(sys.table(1, 5)(1), -5.0, 1e-6);
  const View1<double> total = sys.table(1, ForceSumSystem::kNslot);
  EXPECT_NEAR(total(3), -22.62, 1e-5);
  EXPECT_NEAR(total(1), -5.0, 1e-6);
  EXPECT_NEAR(sys.channel(1, ChannelGroup::kTotalForce, 3, 1), -22.62f, 1e-4);
  EXPECT_NEAR(sys.channel(1, ChannelGroup::kRestoringForce, 3, 1), -3.0f, 1e-5);
  EXPECT_NEAR(sys.channel(1, ChannelGroup::kLinearDampingForce, 1, 1), -5.0f, 1e-6);
  for (I32 v = 1; v <= 3; ++v) {
    for (I32 c = 1; c <= 6; ++c) EXPECT_EQ(part(force, 2, v, c), 0.0);
  }

  // A trial evaluation writes no channel and leaves the total's group as body 1 cleared it.
  sys.evaluate(sys.call(2, 2, 1, 0), force, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_NEAR(part(force, 1, 1, 3), -22.62, 1e-5);
  EXPECT_EQ(sys.table(1, ForceSumSystem::kNslot)(3), 0.0);
  for (const ChannelGroup g : {ChannelGroup::kTotalForce, ChannelGroup::kRestoringForce,
                               ChannelGroup::kLinearDampingForce}) {
    EXPECT_EQ(sys.channel(1, g, 1, 2), 0.0f) << group_number(g);
  }
  EXPECT_EQ(fores_entries(), 4);
}

TEST_F(ForceSumTest, LoadRampScalesTheAddedWaveForceNotTheStoredOne) {
  ForceSumSystem sys;
  I32 ierr = 0;
  // One heading sector: INTBUF reads codes 11..16; the force sum stores codes 1..6.
  sys.build(1, {Channels{{12, {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16}}}}, ierr);
  ASSERT_EQ(ierr, 0);
  sys.switch_of(1, 12) = 1;
  std::array<I32, 7> counts = {1, 0, 0, 0, 0, 0, 0};
  std::array<float, 7> headings{};
  for (I32 slot = 1; slot <= ForceSumSystem::kNblk; ++slot)
    sys.set_channel(1, ChannelGroup::kFirstOrderWaveForce, 11, slot, 4.0f);
  struct Case {
    I32 nclutch, istep, head;
    double fact;
  };
  // A ramp of two steps: 0 at its start, x^3 (6x^2 - 15x + 10) = 0.5 half way, 1 after it.
  for (const Case c : {Case{2, 1, 2, 0.0}, Case{2, 2, 2, 0.5}, Case{2, 3, 2, 1.0},
                       Case{0, 1, 2, 1.0}, Case{2, 2, 1, 0.5}}) {
    sys.methods(1, 12, 1, c.head);
    sys.set_channel(1, ChannelGroup::kFirstOrderWaveForce, 2, c.istep, 8.0f);
    ForceSumSystem::Call call = sys.call(c.istep, c.istep);
    layout::record_view(dynarr::intint::kLayout,
                        sys.array<I32>(dynarr::kIntegrationInts))(dynarr::intint::NTCL) = c.nclutch;
    // One heading per body and series kind.
    call.views.direction_counts = View1<I32>(counts);
    call.views.direction_lists = View1<float>(headings);
    std::vector<double> force;
    sys.evaluate(call, force, ierr);
    ASSERT_EQ(ierr, 0);
    if (c.head == 2) {
      EXPECT_NEAR(part(force, 1, 3, 1), 4.0 * c.fact, 1e-6) << c.istep;
      EXPECT_NEAR(sys.table(1, 7)(1), 4.0 * c.fact, 1e-6);
      EXPECT_EQ(sys.channel(1, ChannelGroup::kFirstOrderWaveForce, 1, c.istep), 4.0f)
          << "stored unramped";
    } else {
      // Without heading interpolation the series is the six channels of codes 1..6.
      EXPECT_NEAR(part(force, 1, 3, 2), 8.0 * c.fact, 1e-6);
    }
  }
}

TEST_F(ForceSumTest, HeadingCorrectedDriftIsNotWrittenOverItsSeries) {
  ForceSumSystem sys;
  I32 ierr = 0;
  sys.build(1, {Channels{{17, kSix}}}, ierr);
  ASSERT_EQ(ierr, 0);
  sys.switch_of(1, 17) = 2;
  sys.methods(1, 17, 2, 2);
  for (I32 w = 28; w <= 33; ++w) sys.irbdy(1)(w) = 1;
  for (I32 slot = 1; slot <= ForceSumSystem::kNblk; ++slot)
    sys.set_channel(1, ChannelGroup::kWaveDriftForce, 1, slot, 3.0f);
  std::array<float, 18> drift{};
  drift[6] = 1.0f;  // dF/dpsi of surge
  sys.state(1)(body_state::kYaw) = 0.1;
  const auto surge = [&](I32 istep, I32 it, I32 k, I32 store) {
    ForceSumSystem::Call call = sys.call(istep, it, k, store);
    call.sub_steps(2);
    call.views.drift = View1<float>(drift);
    std::vector<double> force;
    sys.evaluate(call, force, ierr);
    EXPECT_EQ(ierr, 0);
    return part(force, 1, 3, 1);
  };
  // The storing evaluation at the step's start, a later sub-step and the step's end all read
  // the pre-generated 3 and add 1 x 0.1 once.
  EXPECT_NEAR(surge(2, 2, 1, 1), 3.1, 1e-6);
  EXPECT_NEAR(surge(2, 2, 2, 0), 3.1, 1e-6);
  EXPECT_NEAR(surge(3, 3, 1, 0), 3.1, 1e-6);
  EXPECT_EQ(sys.channel(1, ChannelGroup::kWaveDriftForce, 1, 2), 3.0f);
}

TEST_F(ForceSumTest, DriftFromTheSpectrumIsAlreadyInBodyAxes) {
  ForceSumSystem sys;
  I32 ierr = 0;
  sys.build(1, {Channels{{17, kSix}}}, ierr);
  ASSERT_EQ(ierr, 0);
  sys.switch_of(1, 17) = 2;
  sys.methods(1, 17, 1, 1);
  sys.irbdy(1)(28) = 1;  // surge only
  // A regular wave of amplitude 2 and period 10 from ahead, and a surge drift coefficient of
  // 0.5 over every direction and frequency: 0.5 x 2^2.
  layout::record_view(sysdb::isys::kLayout, sys.array<I32>(sysdb::ipdms::ISYS))(sysdb::isys::IREW) =
      1;
  const auto group =
      layout::record_view(sysdb::irewav::kLayout, sys.array<I32>(sysdb::ipdms::IREWAV));
  group(sysdb::irewav::kComponents) = 1;
  group(sysdb::irewav::kFirst) = 1;
  const View1<float> waves = sys.array<float>(sysdb::ipdms::RREWAV);
  waves(1) = 2.0f;
  waves(2) = 10.0f;
  const auto kb = layout::record_view(sysdb::kbdy::kLayout, sys.kbdy(1));
  constexpr I32 kDirs = 9, kFreqs = 2;
  kb(sysdb::kbdy::kDriftDirections) = kDirs;
  kb(sysdb::kbdy::kDriftFrequencies) = kFreqs;
  kb(sysdb::kbdy::kWadrStart) = 1;
  kb(sysdb::kbdy::kDriftDofs) = kFreqs + kDirs + 1;
  const View1<float> wadr = sys.array<float>(sysdb::ipdms::WADR);
  wadr(1) = 0.1f;
  wadr(2) = 10.0f;
  for (I32 i = 1; i <= kDirs; ++i) wadr(kFreqs + i) = static_cast<float>(i - 1) * 0.7853982f;
  for (I32 i = 1; i <= kDirs * kFreqs; ++i) wadr(kFreqs + kDirs + i) = 0.5f;
  // A reference rotation of a quarter turn about z: the spectrum's force is not turned by it.
  const View1<double> pairs = sys.array<double>(dynarr::kRotationPairs);
  pairs(10) = 0.0, pairs(11) = 1.0, pairs(13) = -1.0, pairs(14) = 0.0;
  std::vector<double> force;
  sys.evaluate(sys.call(), force, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_NEAR(part(force, 1, 3, 1), 2.0, 1e-5);
  EXPECT_NEAR(part(force, 1, 3, 2), 0.0, 1e-9);
  EXPECT_NEAR(sys.channel(1, ChannelGroup::kWaveDriftForce, 1, 1), 2.0f, 1e-5);
}

TEST_F(ForceSumTest, SubStepsFitTheSamplesAroundTheStep) {
  ForceSumSystem sys;
  I32 ierr = 0;
  sys.build(1, {Channels{{12, kSix}}}, ierr);
  ASSERT_EQ(ierr, 0);
  sys.switch_of(1, 12) = 1;
  sys.methods(1, 12, 1, 1);
  // A series rising by 1 a step: half a step on it has risen by 0.5, about the first sample in
  // step 1 and about the middle one later.
  for (I32 slot = 1; slot <= ForceSumSystem::kNblk; ++slot) {
    sys.set_channel(1, ChannelGroup::kFirstOrderWaveForce, 1, slot, static_cast<float>(slot));
  }
  struct Case {
    I32 istep, k;
    double value;
  };
  for (const Case c : {Case{1, 1, 1.0}, Case{1, 2, 1.5}, Case{2, 2, 2.5}, Case{3, 1, 3.0}}) {
    ForceSumSystem::Call call = sys.call(c.istep, c.istep, c.k, 0);
    call.sub_steps(2);
    std::vector<double> force;
    sys.evaluate(call, force, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_NEAR(part(force, 1, 3, 1), c.value, 1e-6) << c.istep << " " << c.k;
  }
}

TEST_F(ForceSumTest, DriftDampingInItsOlderAndNewerForms) {
  ForceSumSystem sys;
  I32 ierr = 0;
  sys.build(1, {Channels{{28, {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16, 17, 18, 19}}}}, ierr);
  ASSERT_EQ(ierr, 0);
  layout::record_view(sysdb::isys::kLayout, sys.array<I32>(sysdb::ipdms::ISYS))(sysdb::isys::IIRW) =
      1;
  sys.irbdy(1)(28) = 1;
  sys.irbdy(1)(44) = 1;
  // The older form: a surge drift force of 3, a coefficient of 0.2 and the body moving at 1
  // into waves going along x: 3 x 0.2 x (0 - 1).
  std::array<float, 18> drift{};
  drift[0] = 3.0f;
  std::array<float, 6> coef = {0.2f, 0, 0, 0, 0, 0};
  sys.switch_of(1, 17) = 1;
  sys.methods(1, 17, 1, 1);
  sys.switch_of(1, 28) = 2;
  sys.methods(1, 28, 1, 1);
  sys.state(1)(body_state::kXDot) = 1.0;
  ForceSumSystem::Call call = sys.call();
  call.views.drift = View1<float>(drift);
  call.views.drift_damping = View1<float>(coef);
  std::vector<double> force;
  sys.evaluate(call, force, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_NEAR(part(force, 1, 3, 1), 3.0 - 0.6, 1e-6);
  EXPECT_NEAR(sys.table(1, 16)(1), -0.6, 1e-6);
  EXPECT_NEAR(sys.channel(1, ChannelGroup::kWaveDriftDamping, 1, 1), -0.6f, 1e-6);
  // Switch 17 below 1 takes the older form away with the drift force.
  sys.switch_of(1, 17) = 0;
  sys.evaluate(call, force, ierr);
  EXPECT_EQ(part(force, 1, 3, 1), 0.0);

  // The newer form from the nine pre-generated coefficients: -B11 u with u = 2.
  sys.methods(1, 28, 2, 1);
  sys.switch_of(1, 28) = 1;
  sys.velloc(1)(1) = 2.0;
  sys.set_channel(1, ChannelGroup::kWaveDriftDamping, 11, 2, 0.5f);
  sys.evaluate(sys.call(2, 2), force, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_NEAR(part(force, 1, 3, 1), -1.0, 1e-6);
  EXPECT_NEAR(sys.channel(1, ChannelGroup::kWaveDriftDamping, 1, 2), -1.0f, 1e-6);
  // Switch 28 at 2: the stored damping force of the step itself, turned into body axes.
  sys.switch_of(1, 28) = 2;
  sys.set_channel(1, ChannelGroup::kWaveDriftDamping, 2, 3, 7.0f);
  sys.evaluate(sys.call(3, 3), force, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_NEAR(part(force, 1, 3, 2), 7.0, 1e-6);
}

TEST_F(ForceSumTest, CouplingsActOnlyOnBodiesWhoseSwitchIsOn) {
  ForceSumSystem sys;
  I32 ierr = 0;
  sys.build(2, {Channels{}, Channels{{21, kSix}}}, ierr);
  ASSERT_EQ(ierr, 0);
  // Body 2 lists a coupling but its coupling switch is off: no coupling model runs.
  layout::record_view(sysdb::kbdy::kLayout, sys.kbdy(2))(sysdb::kbdy::kCouplingEnds) = 1;
  sys.kbdy(2)(sysdb::kbdy::kFixedWords + 1) = 1;
  std::vector<double> force;
  sys.evaluate(sys.call(), force, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_FALSE(shown("FOCPL"));
  // Switched on, the coupling loop of the body-1 call reaches the dispatcher, which refuses the
  // coupling's type 0.
  sys.switch_of(2, 21) = 2;
  sys.evaluate(sys.call(), force, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("ROUTINE - FOCPL \n *** AT OR NEAR LABEL  950"));
  EXPECT_TRUE(shown("FORES"));
  EXPECT_TRUE(shown("LABEL 2100"));
  EXPECT_TRUE(shown("     IENTER =     3"));
}

TEST_F(ForceSumTest, AThreeFreedomBodyTakesTheForceOfItsCouplingsOnly) {
  ForceSumSystem sys;
  I32 ierr = 0;
  sys.build(2, {Channels{}, Channels{{21, kSix}}}, ierr);
  ASSERT_EQ(ierr, 0);
  sys.array<I32>(sysdb::ipdms::MOTMOD)(2) = 2;
  sys.switch_of(2, 21) = 2;
  std::vector<double> force(36, 0.0);
  std::array<float, 36> amdhf{};
  ForceSumSystem::Call call = sys.call();
  FORES(call.context(), 1, std::span(force).first(18), amdhf, ierr);
  // What the coupling models of the body-1 call left for body 2.
  for (I32 c = 1; c <= 6; ++c) sys.table(2, 18)(c) = 10.0 * c;
  FORES(call.context(), 2, std::span(force).subspan(18), amdhf, ierr);
  ASSERT_EQ(ierr, 0);
  for (I32 c = 1; c <= 6; ++c) {
    EXPECT_EQ(part(force, 2, 3, c), c <= 3 ? 10.0 * c : 0.0) << c;
    EXPECT_EQ(sys.channel(2, ChannelGroup::kCouplingForce, c, 1),
              c <= 3 ? 10.0f * static_cast<float>(c) : 0.0f)
        << c;
  }
}

TEST_F(ForceSumTest, AFixedElongationCouplingPullsBothBodiesInOneEvaluation) {
  namespace kc = sysdb::kcpl;
  const std::vector<I32> codes = {10, 11, 12, 13, 14, 15, 16};
  ForceSumSystem sys;
  I32 ierr = 0;
  sys.build(2, {Channels{{21, codes}}, Channels{{21, codes}}}, ierr);
  // Two points (0, 0) and (10, 1000), extended by two below and one above.
  const View1<double> r = sys.define<double>(sysdb::ipdms::RCPL, 40, ierr);
  ASSERT_EQ(ierr, 0);
  const std::array<double, 10> columns = {-2, -1, 0, 10, 11, -200, -100, 0, 1000, 1100};
  namespace rw = sysdb::rcpl::words::elongation;
  const auto rec = layout::record_view(rw::kLayout, r);
  for (I32 i = 0; i < 10; ++i)
    rec.at(rw::extended_word(2, 1, 1), i) = columns[static_cast<std::size_t>(i)];
  const auto k = sysdb::record(kc::kLayout, sys.array<I32>(sysdb::ipdms::KCPL), 1, 30);
  k(kc::kType) = kc::kFixedElongation;
  k(kc::kRealStart) = 1;
  k(kc::kBody1) = 1;
  k(kc::kBody2) = 2;
  k(kc::kPoints) = 2;
  k(kc::kActiveAtStart) = 1;
  k(kc::elongation::kInterpolation) = 1;
  sys.state(2)(body_state::kX) = 5.0;
  force_test::total_as_low_frequency(sys);
  for (const I32 b : {1, 2}) {
    layout::record_view(sysdb::kbdy::kLayout, sys.kbdy(b))(sysdb::kbdy::kCouplingEnds) = 1;
    sys.kbdy(b)(sysdb::kbdy::kFixedWords + 1) = 1;
    sys.switch_of(b, 21) = 2;
  }
  std::vector<double> force;
  sys.evaluate(sys.call(), force, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_NEAR(part(force, 1, 3, 1), 500.0, 1e-9);
  EXPECT_NEAR(part(force, 2, 3, 1), -500.0, 1e-9);
  for (const I32 b : {1, 2}) {
    EXPECT_FLOAT_EQ(sys.channel(b, ChannelGroup::kCouplingForce, 10, 1), 500.0f);
    EXPECT_FLOAT_EQ(sys.channel(b, ChannelGroup::kCouplingForce, 11, 1), b == 1 ? 500.0f : -500.0f);
    EXPECT_FLOAT_EQ(sys.channel(b, ChannelGroup::kCouplingForce, 14, 1), b == 1 ? 500.0f : -500.0f);
  }
}

// Springs on a body with wave-frequency motion: a coupling of 100 per unit of elongation from
// body 1 to body 2, and a positioning element of 10 per unit from body 1 to the point
// (7, 0, 0). The low-frequency motion puts body 1 at the origin and body 2 at x = 5; the
// wave-frequency motion moves body 1 by -2 and body 2 by 1.5 in surge (the total motion the
// motion prediction leaves). Both springs act on the total displacement.
TEST_F(ForceSumTest, CouplingsAndPositioningElementsSeeTheTotalMotion) {
  namespace kc = sysdb::kcpl;
  ForceSumSystem sys;
  I32 ierr = 0;
  sys.build(2, {}, ierr);
  const View1<double> r = sys.define<double>(sysdb::ipdms::RCPL, 40, ierr);
  ASSERT_EQ(ierr, 0);
  const std::array<double, 10> columns = {-2, -1, 0, 10, 11, -200, -100, 0, 1000, 1100};
  namespace rw = sysdb::rcpl::words::elongation;
  const auto rec = layout::record_view(rw::kLayout, r);
  for (I32 i = 0; i < 10; ++i)
    rec.at(rw::extended_word(2, 1, 1), i) = columns[static_cast<std::size_t>(i)];
  const auto k = sysdb::record(kc::kLayout, sys.array<I32>(sysdb::ipdms::KCPL), 1, 30);
  k(kc::kType) = kc::kFixedElongation;
  k(kc::kRealStart) = 1;
  k(kc::kBody1) = 1;
  k(kc::kBody2) = 2;
  k(kc::kPoints) = 2;
  k(kc::kActiveAtStart) = 1;
  k(kc::elongation::kInterpolation) = 1;
  // The element: coordinates given, a straight table (0, 0)-(100, 1000), no damping.
  sys.elements(1, 100, ierr);
  ASSERT_EQ(ierr, 0);
  // The coupling lists follow the element lists of one element.
  const auto listed = sysdb::kbdy::coupling_word(sysdb::kbdy::kFixedWords, 1, 0, 0, 1);
  for (const I32 b : {1, 2}) {
    const auto kbdy = layout::record_view(sysdb::kbdy::kLayout, sys.kbdy(b));
    kbdy(sysdb::kbdy::kCouplingEnds) = 1;
    kbdy(listed) = 1;
    sys.switch_of(b, 21) = 2;
  }
  std::vector<I32> ke(10);
  std::vector<float> re(26);
  for (const auto& [w, v] : {std::pair{1, 1}, {3, 1}, {4, 2}, {5, 1}, {6, 3}, {7, 1}}) {
    View1{ke}(w) = v;
  }
  View1{re}(12) = 7.0f;
  View1{re}(17) = 100.0f;
  View1{re}(20) = 1000.0f;
  sys.add_element(1, ke, re);
  sys.switch_of(1, 20) = 2;

  sys.state(2)(body_state::kX) = 5.0;
  force_test::total_as_low_frequency(sys);
  sys.array<double>(dynarr::STATOT)(1) = -2.0;
  sys.array<double>(dynarr::STATOT)(12 + 1) = 6.5;
  std::vector<double> force;
  sys.evaluate(sys.call(), force, ierr);
  ASSERT_EQ(ierr, 0) << output();
  // Coupling: 100 x (6.5 - (-2)) = 850 on each body; element: 10 x (7 - (-2)) = 90 on body 1.
  EXPECT_NEAR(sys.table(1, 18)(1), 850.0, 1e-6);
  EXPECT_NEAR(sys.table(2, 18)(1), -850.0, 1e-6);
  EXPECT_NEAR(sys.table(1, 21)(1), 90.0, 1e-4);
  EXPECT_NEAR(part(force, 1, 3, 1), 940.0, 1e-4);
  EXPECT_NEAR(part(force, 2, 3, 1), -850.0, 1e-6);
}

TEST_F(ForceSumTest, RetardationHistoriesMoveOnOncePerCommittedStep) {
  ForceSumSystem sys;
  I32 ierr = 0;
  sys.build(2, {}, ierr);
  ASSERT_EQ(ierr, 0);
  const View1<I32> hist = sys.array<I32>(dynarr::kVelocityHistory);
  for (I32 b = 1; b <= 2; ++b) {
    sys.switch_of(b, 8) = 2;
    layout::record_view(sysdb::kbdy::kLayout, sys.kbdy(b))(sysdb::kbdy::kHistoryLength) = 3;
    layout::record_view(sysdb::kbdy::kLayout, sys.kbdy(b))(sysdb::kbdy::kRetardationBlock) = 1;
    hist(2 * b - 1) = 18 * (b - 1) + 1;
    hist(2 * b) = 2;
  }
  sys.switch_of(2, 8) = 0;
  std::vector<double> force;
  struct Case {
    I32 k, iter, pointer;
  };
  // Only the committing first sub-step moves the pointer; below 1 it wraps to the length.
  for (const Case c : {Case{1, 0, 1}, Case{2, 0, 1}, Case{1, 1, 1}, Case{1, 0, 3}}) {
    ForceSumSystem::Call call = sys.call(1, 1, c.k, 0);
    call.sub_steps(2);
    call.ctx.evaluation = c.iter;
    sys.evaluate(call, force, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(hist(2), c.pointer);
    EXPECT_EQ(hist(4), 2) << "body 2 keeps its history";
  }
}

TEST_F(ForceSumTest, EntryCounterWrapsAfter9999) {
  ForceSumSystem sys;
  I32 ierr = 0;
  sys.build(1, {}, ierr);
  ASSERT_EQ(ierr, 0);
  std::vector<double> force;
  for (I32 n = 1; n <= 9999; ++n) sys.evaluate(sys.call(1, 1, 1, 0), force, ierr);
  EXPECT_EQ(fores_entries(), 9999);
  sys.evaluate(sys.call(1, 1, 1, 0), force, ierr);
  EXPECT_EQ(fores_entries(), 0);
  EXPECT_EQ(ierr, 0);
}

TEST_F(ForceSumTest, BodyRowReachesTheUserRoutinesState) {
  ForceSumSystem sys;
  I32 ierr = 0;
  sys.build(1, {}, ierr);
  ASSERT_EQ(ierr, 0);
  EXTSTATES::ALLOCATE_STOR(1, ForceSumSystem::kNslot, 0, 0, 1, 6, ierr);
  ASSERT_EQ(ierr, 0);
  layout::record_view(sysdb::kbdy::kLayout, sys.kbdy(1))(sysdb::kbdy::kGravity) = 1;
  sys.array<float>(sysdb::ipdms::RMAS)(1) = 1.0f;
  std::vector<double> force;
  sys.evaluate(sys.call(), force, ierr);
  ASSERT_EQ(ierr, 0);
  const View1<float> row = EXTSTATES::EXT_BODY_FORCES().column(1);
  EXPECT_NEAR(row(3), -9.81f, 1e-5);
  EXPECT_NEAR(row(6 * (ForceSumSystem::kNslot - 1) + 3), -9.81f, 1e-5);
}

}  // namespace
}  // namespace orva::force_sum_test
