// The time-domain gust wind through the preparation of the simulation and the pre-step.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "base/allocation_probe.h"
#include "base/test_support.h"
#include "base/units.h"
#include "dynamics/integration_test_run.h"
#include "dynamics/simulation_item.h"
#include "dynamics/time_loop.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/result_buffers.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_slender_waves.h"
#include "signal/random.h"
#include "waves/gust_model.h"
#include "waves/normal_random.h"
#include "runadmin/run_views.h"

namespace orva::time_domain_wind_test {
namespace {

using namespace test_system;

constexpr I32 kUnit = kConsoleOutput;
// Steps and block length are equal, so the whole run lies in one block and step k is stored in
// slot k.
constexpr I32 kNblk = 20;
constexpr I32 kSeed = 77;
// Body 1's wind: channels 5 and 6, taken from the end of its stored positions (group 29).
constexpr I32 kWindChannel = 5;
// At twice the reference height the power law gives 15 * 2^0.12, about 16.3, as the mean wind at
// body 1.
constexpr float kBodyHeight = 20.0f, kReferenceHeight = 10.0f, kExponent = 0.12f, kSpeed = 15.0f;

// Drives the gust through INTPRP and ORVA_PRE_STEP on a small run laid out in memory. The order is
// lay_out, prepare, step; stored then reads back what a step wrote.
class TimeDomainWindTest : public test_support::FolderConsoleTest {
 protected:
  std::unique_ptr<IntegrationRun> run_ = std::make_unique<IntegrationRun>(1'500'000);
  std::array<I32, keyed::kKeyWords> key{};

  // Two bodies, the first loaded by the time-domain wind of spectrum type `type`.
  void lay_out(I32 type) {
    RunSpec spec;
    spec.nsteps = kNblk;
    spec.nblk = kNblk;
    I32 ierr = 0;
    BodySpec b;
    b.mass = 1000.0f;
    b.inertia = {1e6f, 0, 1e6f, 0, 0, 1e6f};
    run_->lay_out({b, b}, spec, ierr);
    ASSERT_EQ(ierr, 0);
    const auto isys =
        layout::record_view(sysdb::isys::kLayout, run_->array<I32>(sysdb::ipdms::ISYS));
    isys(sysdb::isys::IWISTA) = 1;
    isys(sysdb::isys::kWindStationReals) = sysdb::rwinpa::kFixedWords;
    layout::record_view(sysdb::iwinpa::kLayout,
                        run_->define_array<I32>(sysdb::ipdms::IWINPA, sysdb::iwinpa::kRecordWords,
                                                ierr))(sysdb::iwinpa::kType) = type;
    const auto rwin = layout::record_view(
        sysdb::rwinpa::kLayout,
        run_->define_array<float>(sysdb::ipdms::RWINPA, sysdb::rwinpa::kFixedWords, ierr));
    rwin(sysdb::rwinpa::kReferenceHeight) = kReferenceHeight;
    rwin(sysdb::rwinpa::kProfileExponent) = kExponent;
    rwin(sysdb::rwinpa::kVelocity) = kSpeed;
    rwin(sysdb::rwinpa::kTypeParameter) = 1200.0f;
    rwin(sysdb::rwinpa::kDragCoefficient) = 0.002f;
    const View1<float> wico = run_->define_array<float>(sysdb::ipdms::WICO, 4, ierr);
    wico(1) = 100.0f;
    wico(2) = kBodyHeight;
    ASSERT_EQ(ierr, 0);
    // Only body 1 is given a start in WICO; body 2 keeps its record as laid out and so gets no
    // wind.
    sysdb::record(sysdb::kbdy::kLayout, run_->array<I32>(sysdb::ipdms::KBDY), 1,
                  IntegrationRun::kNikbdy)(sysdb::kbdy::kWicoStart) = 1;
    const auto simpar = layout::record_view(dynarr::simpar::kLayout,
                                            run_->array<I32>(dynarr::kSimulationParameters));
    simpar(dynarr::simpar::kWindMethod) = 2;
    simpar(dynarr::simpar::IRNDWI) = kSeed;
    simpar(dynarr::simpar::kFixedThree) = 3;
    run_->array<I32>(dynarr::kChannelKinds)(1) = tsf_kind::kComputed;  // storage option 2
    const View1<I32> chan = run_->array<I32>(dynarr::kChannelTable);
    // The table holds a count and a first channel for a group. Group 29 is cut to four channels,
    // which frees channels 5 and 6 for the two wind components.
    chan(2 * 29 - 1) = 4;
    chan(1) = 2;
    chan(2) = kWindChannel;
    const View1<I32> comp = run_->array<I32>(dynarr::kComponentCodes);
    comp(kWindChannel) = 1;
    comp(kWindChannel + 1) = 2;
  }
  I32 prepare() {
    // Typed ahead, so that a question during the preparation finds its answer waiting.
    type("Y\n");
    I32 ifile = 0, iresu = 0, warning = 0, ierr = 0;
    INTPRP(run_->iwa(), key, ifile, iresu, RunOutput{1, kUnit, kUnit, false}, warning, ierr);
    return ierr;
  }
  I32 step(I32 k) {
    I32 ierr = 0;
    // The time handed over is that of the start of step k: 0 for step 1, 0.9 for step 10.
    ORVA_PRE_STEP(k, 1, k, kNblk, 0.1f, (k - 1) * 0.1, make_run_views(run_->iwa()), kUnit, ierr);
    return ierr;
  }
  // Body 1's two wind values at slot k.
  std::array<float, 2> stored(I32 k) {
    // No test expects -9, so a value that the read leaves unset shows up as a failure.
    std::array<float, 2> v = {-9.0f, -9.0f};
    static constexpr std::array<I32, 2> kCodes = {1, 2};
    IOBUFF(2, v, 2, kCodes, ChannelGroup::kWindVelocity, 1, k, kNblk,
           run_->array<I32>(dynarr::kChannelTable).all(),
           run_->array<I32>(dynarr::kComponentCodes).all(), IntegrationRun::kGroups,
           run_->array<float>(dynarr::kResultBuffers).all());
    return v;
  }
};

// Checks the stored gust against a direct replay with GET_WIND from the same model words, start
// state and seed.
TEST_F(TimeDomainWindTest, TheGustOfAWindLoadedBodyIsSetUpAndSteppedWithTheRunningSeed) {
  lay_out(1);
  ASSERT_EQ(prepare(), 0) << output();
  const auto simpar =
      layout::record_view(dynarr::simpar::kLayout, run_->array<I32>(dynarr::kSimulationParameters));
  EXPECT_EQ(simpar(dynarr::simpar::kWindState), kSeed);
  const View1<float> states = run_->array<float>(dynarr::kBodyRunReals2);
  const View1<float> models = run_->array<float>(dynarr::kBodyRunReals);
  const float ub = kSpeed * std::pow(kBodyHeight / kReferenceHeight, kExponent);
  EXPECT_FLOAT_EQ(states(1), ub);
  EXPECT_EQ(states(2), 0.0f);
  EXPECT_FLOAT_EQ(states(3), ub);
  EXPECT_NE(models(1), 0.0f);
  for (I32 w = 37; w <= 72; ++w) EXPECT_EQ(models(w), 0.0f) << w;  // body 2 has no gust model
  // Copied now, because the views show the live arrays and stepping advances the states. Body 1
  // owns the first 8 state words and the first 36 model words.
  const std::vector<float> start(states.begin(), states.begin() + 8);
  const std::vector<float> model(models.begin(), models.begin() + 36);

  // The first step makes what the program keeps for good (as the loop's first step does).
  ASSERT_EQ(step(1), 0) << output();
  // The steps after the first must run without touching the heap.
  const std::int64_t allocations = allocation_probe::count([&] {
    for (I32 k = 2; k <= 10; ++k) ASSERT_EQ(step(k), 0) << output();
  });
  EXPECT_EQ(allocations, 0);
  EXPECT_NE(simpar(dynarr::simpar::kWindState), kSeed);

  // The same ten steps from the seed, the running seed carried from step to step.
  reset_ran2();
  // The generators keep state between calls; without both resets the replay would continue the
  // run's sequence instead of repeating it.
  reset_randn();
  std::vector<float> x = start;
  I32 seed = kSeed;
  for (I32 k = 1; k <= 10; ++k) {
    // x and seed are updated in place, so each pass goes on from the last. Exact equality is
    // meant, as the same arithmetic runs on the same inputs.
    GET_WIND(2, std::span(model).first(4), std::span(model).subspan(18, 2), x, seed);
    EXPECT_EQ(stored(k)[0], x.at(0)) << k;
    EXPECT_EQ(stored(k)[1], 0.0f) << k;
  }
  // Equal seeds at the end show that the run and the replay went through the same draws.
  EXPECT_EQ(simpar(dynarr::simpar::kWindState), seed);
  for (I32 w = 9; w <= 16; ++w) EXPECT_EQ(states(w), 0.0f) << w;
}

TEST_F(TimeDomainWindTest, ASpectrumWithoutAGustModelGivesNoGust) {
  for (const I32 type : {3, 4, 6}) {
    SCOPED_TRACE(type);
    // Each type needs a fresh run, because lay_out defines its arrays anew.
    run_ = std::make_unique<IntegrationRun>(1'500'000);
    restart();
    lay_out(type);
    ASSERT_EQ(prepare(), 0) << output();
    for (const float w : run_->array<float>(dynarr::kBodyRunReals)) ASSERT_EQ(w, 0.0f);
    for (const float w : run_->array<float>(dynarr::kBodyRunReals2)) ASSERT_EQ(w, 0.0f);
    ASSERT_EQ(step(1), 0) << output();
    // A zero here was really read back, since stored starts from -9.
    EXPECT_EQ(stored(1)[0], 0.0f);
  }
}

}  // namespace
}  // namespace orva::time_domain_wind_test
