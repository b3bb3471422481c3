/*
 * Runs the time loop, its preparation and its file handling on small synthetic barge runs and
 * checks what reaches the console, the time-series file and the pregenerated-data file. A typical
 * case describes bodies and a RunSpec, has prepare() lay out the work array and create the files,
 * patches single words of the integer records, and then calls loop(), which hands the array to
 * TIMINT; channel() reads the results back from the file. Patches come after the layout, because
 * the layout defines the arrays they go into. The work array, the key words, the identifier map,
 * the file units and the force hooks are shared between these steps, so tests with several cases
 * start each one with restart() and a new run. Derived fixtures add a co-simulation federation or
 * force and motion files to the same path.
 */
#include "base/views.h"
#include "dynamics/time_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "base/allocation_probe.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/test_support.h"
#include "base/units.h"
#include "base/fixed_text.h"
#include "cosim/hla_updates.h"
#include "extlink/hla_test_federation.h"
#include "extlink/inijvm.h"
#include "dynamics/integration_test_run.h"
#include "dynamics/time_integration.h"
#include "dynamics/pregenerated_data.h"
#include "dynamics/simulation_item.h"
#include "records/keyed_records.h"
#include "runadmin/id_map.h"
#include "store/dms.h"
#include "store/dms_free.h"
#include "runadmin/runtime_parameters.h"
#include "store/file_opener.h"
#include "stationkeeping/kril_link.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_positioning.h"
#include "runadmin/sysdb_turbines_lines.h"
#include "runadmin/run_views.h"

namespace orva::time_loop_test {
namespace {

using namespace test_system;
using hla_testing::FakeFederation;

// The same unit is given as screen and as print unit, so the captured console text holds the lines
// sent to either of them.
constexpr I32 kUnit = kConsoleOutput;

// The 1 m heave oscillation of a barge: mass 15375, heave stiffness 30165.75.
constexpr float kBargeMass = 15375.0f;
// With the mass above, the squared angular frequency is 30165.75 / 15375 = 1.962, which gives
// 1.4007 rad/s and a period of 4.486 s, about 45 steps of 0.1 s. It acts only in tests that put it
// into linear_forces.k[0][2], the heave term of the first body.
constexpr double kHeaveStiffness = 30165.75;

// Holds one run and the steps that bring it to the start of the loop. Tests that exercise SIMINI
// or INTPRP skip prepare() and use the layout of IntegrationRun directly, since those routines do
// part of that work themselves.
class TimeLoopTest : public test_support::FolderConsoleTest {
 protected:
  // Owned through a pointer so that a test with several cases can replace the whole run. Views and
  // spans taken from the old run's work array must not be used after the replacement.
  std::unique_ptr<IntegrationRun> run_ = std::make_unique<IntegrationRun>(1'500'000);
  // Filled by CRETSF in prepare(), or by SIMINI, and passed on to TIMINT, import_series and
  // INTPRP. A reloaded run must give back the same words, which the reload tests compare through
  // key2.
  std::array<I32, keyed::kKeyWords> key{};
  // What the initial-condition file holds as array 15: the map, nothing, or a damaged map.
  enum class StoredMap { Sound, None, Damaged };
  // Read while the initial-condition file is written, so a test has to set it before it calls
  // prepare().
  StoredMap stored_map_ = StoredMap::Sound;

  // The data base as the initial-condition file holds it, with its identifier map.
  void write_initial_condition(I32& ierr) {
    // The map is state of the process, not of run_, so names left by an earlier case are dropped
    // before the namespaces are set up again.
    RESET_MAP();
    INIT_MAP(ORVA_NAMESPACE::kNamespaceCount, ierr);
    INIT_NAMESPACE(ORVA_NAMESPACE::kBodies, 2, 2, 0, ierr);
    I32 id = 0;
    ADD_ID("BARGE", id, ORVA_NAMESPACE::kBodies, ierr);
    I32 nword = 0;
    GET_NWORD_STORAGE(nword, ierr);
    // With StoredMap::None array 15 is not even defined, which is how a data base without a map
    // looks to the reader; it is not the same as an empty map.
    if (stored_map_ != StoredMap::None) {
      const View1<I32> map = run_->define_array<I32>(15, nword, ierr);
      STORE_MAP(map.all(), ierr);
      // The damage is done after STORE_MAP, so the rest of the image stays as stored and the
      // reload has only this one word to object to.
      if (stored_map_ == StoredMap::Damaged) map(1) = 0;  // the first sentinel
    }
    // The names now live only in array 15, and the map in memory is empty when prepare() returns.
    // A name found after a reload has therefore come from the file, and a test that needs
    // identifiers during the loop must add them after prepare().
    RESET_MAP();
    const I32 ini = ISETMC(mc::kInitialConditionUnit);
    FILOPN("ini-S1-I1.qel", ini, 1, 30, 2, 0, 0, 0, 0, ierr);
    I32 adr = 1;
    DMSSAV(run_->iwa(), ini, adr, 1, ierr);
    DMSFIL(run_->iwa(), ini, adr, 2, ierr);
    // A negative number closes the range begun by the number before it: 11 to 99 and 150 to 649
    // here. The range includes array 15, so the map goes into the file together with the data
    // base, while the arrays of the run from 650 on are left for the pregenerated-data file.
    DMSASG(run_->iwa(), ini, 11, -99, 150, -649, 0, 3, ierr);
    DMSOUT(run_->iwa(), 11, -99, 150, -649, 0, 4, ierr);
  }
  // A run of the bodies ready for the loop: the integration prepared, the time-series file
  // created and the pregenerated-data file written.
  void prepare(const std::vector<BodySpec>& bodies, const RunSpec& spec) {
    // The ASSERT macros below return from the function they stand in, which therefore has to be
    // void; a test sees a failed preparation as a recorded failure and not as a return value.
    I32 ierr = 0;
    run_->prepare(bodies, spec, ierr);
    ASSERT_EQ(ierr, 0);
    const auto ipar =
        layout::record_view(dynarr::intint::kLayout, run_->array<I32>(dynarr::kIntegrationInts));
    // This array has to exist before CRETSF, which is given its whole span. The names lie in it as
    // text of four characters a word, so a name of 60 characters takes 15 of the 100 words.
    run_->define_array<I32>(sysdb::ipdms::kFileNames, 100, ierr);
    // One block of zeros, as long as the block length of the run, because CRETSF works on the file
    // in blocks of nblk values.
    std::vector<float> zero(static_cast<std::size_t>(spec.nblk), 0.0f);
    TsfOpening opening{3, 2, "S1", "I1", 0, 0, 1, kUnit, kUnit};
    std::string fname(60, ' ');
    CRETSF(key, run_->array<I32>(dynarr::kTsfEntries).all(), ipar(intpar::kChannels),
           ipar(intpar::kBlocks), opening, fname, run_->array<I32>(sysdb::ipdms::kFileNames).all(),
           spec.nblk, zero, ierr);
    ASSERT_EQ(ierr, 0);
    // The initial condition is written before WRIPRE. Both write from the same work array, and
    // arrays such as POSINI have to be tied to the initial-condition file by then, while WRIPRE
    // puts those of the run into its own file.
    write_initial_condition(ierr);
    ASSERT_EQ(ierr, 0);
    FILOPN("pre-S1-I1.qel", ISETMC(mc::kPregeneratedUnit), 1, 30, 2, 0, 0, 0, 0, ierr);
    ASSERT_EQ(ierr, 0);
    WRIPRE(run_->iwa(), kUnit, ierr);
    ASSERT_EQ(ierr, 0);
    // Drops what the preparation printed, so that later searches of the output see the text of the
    // step under test and not that of the set-up.
    clear_output();
  }
  // Runs as a batch run without system and initial-condition identifiers. The status is returned
  // and not asserted, because several tests expect -1 and go on to look at what the files hold.
  I32 loop(bool status_lines) {
    I32 ierr = 0;
    TIMINT(run_->iwa(), key, RunOutput{1, kUnit, kUnit, status_lines}, ierr);
    return ierr;
  }
  // The numbers n of the screen lines that begin with `head` and carry n in the 10 or 12
  // columns after it.
  std::vector<std::int64_t> numbers_after(const std::string& head, std::size_t width) {
    // Only lines with the head at their very first column count. std::stoll skips the leading
    // blanks of the number field but throws when no digit follows, so the head must be one that a
    // number always comes after. Block numbers use a width of 3.
    std::vector<std::int64_t> found;
    for (const std::string& line : output_lines()) {
      if (line.rfind(head, 0) == 0) found.push_back(std::stoll(line.substr(head.size(), width)));
    }
    return found;
  }
  // Channel c of the time-series file over the steps of the run.
  std::vector<float> channel(I32 c, I32 steps) {
    const auto ipar =
        layout::record_view(dynarr::intint::kLayout, run_->array<I32>(dynarr::kIntegrationInts));
    const I32 nblk = ipar(intpar::kBlockLength);
    // The file is read in whole blocks of this length, so the series grows by nblk values a block,
    // whatever number of steps was asked for.
    std::vector<float> series;
    std::vector<float> block(static_cast<std::size_t>(nblk));
    for (I32 b = 1; b <= ipar(intpar::kBlocks); ++b) {
      I32 ierr = 0;
      // The file's entries run through all channels of block 1, then all channels of block 2, and
      // so on. With 24 channels, for instance, channel 3 of block 2 would be entry 3 + 1 x 24 =
      // 27.
      GETRAR(ISETMC(mc::kTimeSeriesUnit), run_->array<I32>(dynarr::kTsfEntries).all(), block,
             c + (b - 1) * ipar(intpar::kChannels), 1, kUnit, ierr);
      // EXPECT and not ASSERT, since an ASSERT cannot stand in a function that returns a value.
      // After a failed read the loop goes on with whatever the block buffer holds.
      EXPECT_EQ(ierr, 0);
      series.insert(series.end(), block.begin(), block.end());
    }
    // Cuts off the unused slots of the last block: 450 steps in blocks of 100 give 500 values, of
    // which the last 50 go. Asking for more steps than the blocks hold would pad the series with
    // zeros.
    series.resize(static_cast<std::size_t>(steps));
    return series;
  }
};

// The third position is a heave of 1 m, so a body with heave stiffness swings between 1 and -1
// from its first step. The inertia is a packed triangle with the diagonal in its first, third and
// sixth words; the products of inertia are zero.
BodySpec barge() {
  BodySpec b;
  b.mass = kBargeMass;
  b.inertia = {1e6f, 0, 1e6f, 0, 0, 1e6f};
  b.position = {0, 0, 1, 0, 0, 0};
  return b;
}

// 3000 steps in blocks of 500 give six block lines. Steps such as 1500 and 2500 end a block but
// get no progress line, so the two lists check that the two kinds of line are decided
// independently.
TEST_F(TimeLoopTest, ProgressLinesWithoutARunParameterFile) {
  RunSpec spec;
  spec.nsteps = 3000;
  spec.nblk = 500;
  prepare({barge()}, spec);
  ASSERT_EQ(loop(false), 0);
  EXPECT_EQ(numbers_after(" Step no. ", 12),
            (std::vector<std::int64_t>{1, 2, 4, 8, 16, 32, 64, 125, 250, 500, 1000, 2000, 3000}));
  EXPECT_TRUE(shown(" Step no.         3000 of         3000 is completed"));
  EXPECT_EQ(numbers_after(" Time series file block no. ", 3),
            (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(shown("== TIME DOMAIN SIMULATION =="));
}

// With 200 steps one percent is two steps, so a line is due at step 1 and then at every even step,
// 101 lines in all. With 50 steps each step is two percent and every step gets its line.
TEST_F(TimeLoopTest, StatusLinesFollowThePercentage) {
  struct Case {
    I32 steps;
    std::vector<std::int64_t> at;
  };
  std::vector<std::int64_t> even = {1};
  for (std::int64_t n = 2; n <= 200; n += 2) even.push_back(n);
  std::vector<std::int64_t> every(50);
  // View1 counts from 1, so element n receives n without a shift.
  for (std::int64_t n = 1; n <= 50; ++n) View1{std::span(every)}(n) = n;
  for (const Case& c : {Case{200, even}, Case{50, every}}) {
    SCOPED_TRACE(c.steps);
    restart();
    run_ = std::make_unique<IntegrationRun>(1'500'000);
    RunSpec spec;
    spec.nsteps = c.steps;
    // Neither 200 nor 50 is a multiple of 30, so both cases end inside a block: 200 steps fill six
    // blocks and 20 slots of a seventh.
    spec.nblk = 30;
    prepare({barge()}, spec);
    ASSERT_EQ(loop(true), 0);
    // The number field begins directly after the closing quote, so the head ends there and the 10
    // columns that follow are the step; the second integer, the total, is checked by the full line
    // below.
    EXPECT_EQ(numbers_after("@STATUS \"Time domain simulation\"", 10), c.at);
    EXPECT_TRUE(shown(Line()
                          .a("@STATUS \"Time domain simulation\"")
                          .i(c.steps, 10)
                          .a(" ")
                          .i(c.steps, 10)
                          .str()));
    EXPECT_FALSE(shown("Step no."));
    EXPECT_FALSE(shown("Time series file block no."));
  }
}

TEST_F(TimeLoopTest, TheHeaveOscillationOfTheBargeOnTheTimeSeriesFile) {
  RunSpec spec;
  spec.intmet = 2;
  spec.dt = 0.1f;
  spec.nsteps = 450;
  spec.nblk = 100;
  prepare({barge()}, spec);
  // Set before the loop and outside the work array: the force sum reads linear_forces directly, so
  // nothing of the stiffness is stored with the run's records.
  linear_forces.k[0][2] = kHeaveStiffness;
  ASSERT_EQ(loop(false), 0);
  // Group 29 (positions) holds channels 1-6 of the body: heave is channel 3.
  const std::vector<float> z = channel(3, 450);
  EXPECT_FLOAT_EQ(z.front(), 1.0f);
  // Upward zero crossings, interpolated, over the whole run.
  std::vector<double> up;
  for (std::size_t i = 1; i < z.size(); ++i) {
    // Finds the crossing by a straight line between two samples. Near the first one the samples
    // are about -0.09 at index 33 and 0.05 at index 34: the fraction is 0.09 / 0.14 = 0.643, and
    // 33.643 x 0.1 s = 3.364 s, which is three quarters of the period.
    if (z[i - 1] < 0 && z[i] >= 0) up.push_back((i - 1 + z[i - 1] / (z[i - 1] - z[i])) * 0.1);
  }
  // The run lasts 45 s, about ten periods, with upward crossings at 0.75, 1.75, ... 9.75 periods.
  // Nine are asked for, and the check must stop the test, since the period below divides by the
  // number of crossings less one.
  ASSERT_GE(up.size(), 9u);
  const double period = (up.back() - up.front()) / static_cast<double>(up.size() - 1);
  const double expected = 2 * std::numbers::pi * std::sqrt(kBargeMass / kHeaveStiffness);
  EXPECT_NEAR(period, expected, 0.001 * expected);
  const auto [lo, hi] = std::minmax_element(z.begin(), z.end());
  // The samples are 0.1 s apart, so one lies within 0.05 s of any peak. There the curve has lost
  // at most 1 - cos(1.4007 x 0.05) = 0.0025 of its height, half of the tolerance; the rest is left
  // to the integration.
  EXPECT_NEAR(*hi, 1.0, 0.005);
  EXPECT_NEAR(*lo, -1.0, 0.005);
  // The records of the run are back in the pregenerated-data file.
  EXPECT_GT(DMSINF(run_->iwa(), dynarr::STATE, 5), 0);
}

// A force sum that fails at step 7.
void failing_force_sum(const EvaluationContext& ctx, I32 ibody, std::span<double> parts,
                       std::span<float> matrix, I32& ierr) {
  // Fails before touching the sums, whichever body and whichever evaluation of the step asks
  // first. Steps 1 to 6 get the ordinary linear forces, so the block has sound values ahead of the
  // failure.
  if (ctx.step == 7) {
    ierr = -1;
    return;
  }
  linear_force_sum(ctx, ibody, parts, matrix, ierr);
}

TEST_F(TimeLoopTest, AFailedStepWritesItsBlockWithTheLaterSlotsCleared) {
  RunSpec spec;
  spec.nsteps = 40;
  spec.nblk = 20;
  prepare({barge()}, spec);
  // Block 1 first holds values of an earlier block in every slot.
  const View1<float> buffers = run_->array<float>(dynarr::kResultBuffers);
  // Any slot that the loop neither fills nor clears would reach the file as 5.0, which tells
  // leftovers of an earlier block apart from real zeros.
  std::fill(buffers.begin(), buffers.end(), 5.0f);
  // The hook is replaced after prepare(), so the preparation still runs with the ordinary force
  // sum and the failure falls inside the loop.
  force_sum_hooks().FORES = failing_force_sum;
  EXPECT_EQ(loop(false), -1);
  EXPECT_TRUE(shown(" *** ERROR DETECTED AT STEP      7 OF SEQUENCE   1"));
  EXPECT_TRUE(shown("TIMINT"));
  const std::vector<float> z = channel(3, 20);
  EXPECT_FLOAT_EQ(z[0], 1.0f);
  EXPECT_NE(z[5], 0.0f);
  // Index 6 is slot 7, the failed step itself: it counts as not done and is cleared along with the
  // slots after it.
  for (std::size_t k = 6; k < 20; ++k) EXPECT_EQ(z[k], 0.0f) << "slot " << k + 1;
  // The run's records were saved before the failure end.
  EXPECT_GT(DMSINF(run_->iwa(), dynarr::STATE, 5), 0);
}

TEST_F(TimeLoopTest, ImportedSeriesComeToTheTimeStepAndShortenTheRun) {
  struct Case {
    float dtin;
    I32 nsamp;
    std::vector<float> first;  // the channel's first values on file
    I32 last;                  // the run's last step afterwards
  };
  // The run's step is 0.1 s. At 0.05 s every second sample falls on a step, hence 0, 2, 4, 6, and
  // 120 samples cover 60 steps, more than the run's 40, so its end stays. Thirty samples at 0.1 s
  // cover only 30 steps and pull the end back to 30.
  for (const Case& c : {Case{0.1f, 60, {0, 1, 2, 3}, 40}, Case{0.05f, 120, {0, 2, 4, 6}, 40},
                        Case{0.1f, 30, {0, 1, 2, 3}, 30}}) {
    SCOPED_TRACE(c.dtin);
    SCOPED_TRACE(c.nsamp);
    restart();
    run_ = std::make_unique<IntegrationRun>(1'500'000);
    RunSpec spec;
    spec.nsteps = 40;
    spec.nblk = 20;
    prepare({barge()}, spec);
    std::vector<float> samples(static_cast<std::size_t>(c.nsamp));
    // Each sample equals its zero-based index, so a value read from the file tells directly which
    // sample was taken for that step.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(i);
    I32 ierr = 0;
    import_series(run_->iwa(), samples, c.nsamp, c.dtin, 4, key, kUnit, ierr);
    ASSERT_EQ(ierr, 0);
    const std::vector<float> on_file = channel(4, 40);
    EXPECT_EQ(std::vector<float>(on_file.begin(), on_file.begin() + 4), c.first);
    const auto ipar =
        layout::record_view(dynarr::intint::kLayout, run_->array<I32>(dynarr::kIntegrationInts));
    // The end of the run is kept in three places: the last step and the step count of the
    // integration integers and the maximum in the simulation parameters. A shortened run has to
    // change all of them, or the loop and a later reader of the file would disagree on its length.
    EXPECT_EQ(ipar(dynarr::intint::kLastStep), c.last);
    EXPECT_EQ(ipar(dynarr::intint::NTSIM), c.last);
    EXPECT_EQ(layout::record_view(
                  dynarr::simpar::kLayout,
                  run_->array<I32>(dynarr::kSimulationParameters))(dynarr::simpar::kMaxSteps),
              c.last);
    // Past its samples the series is zero.
    if (c.last < 40) {
      // Index 35 is step 36, beyond the 30 samples but inside the second block, which is still
      // written in full.
      EXPECT_EQ(on_file[35], 0.0f);
    }
    ASSERT_EQ(loop(false), 0);
    EXPECT_TRUE(shown(Line().a(" Step no. ").i(16, 12).a(" of ").i(c.last, 12).str()));
    // The last block number is the last step divided by 20, rounded up: (30 + 19) / 20 = 2 and (40
    // + 19) / 20 = 2 in integer division. The shortened run thus still writes its half-filled
    // second block.
    EXPECT_EQ(numbers_after(" Time series file block no. ", 3).back(), (c.last + 19) / 20);
  }
}

TEST_F(TimeLoopTest, AnImportedSeriesEndingBeforeTheFirstStepIsRefused) {
  RunSpec spec;
  spec.nsteps = 40;
  spec.nblk = 20;
  prepare({barge()}, spec);
  // Three samples end at step 3. With a first step of 5 no step would be left to run, so this is
  // refused instead of shortening the run.
  layout::record_view(dynarr::intint::kLayout,
                      run_->array<I32>(dynarr::kIntegrationInts))(dynarr::intint::ISTART) = 5;
  const std::vector<float> samples = {1, 2, 3};
  I32 ierr = 0;
  import_series(run_->iwa(), samples, 3, 0.1f, 4, key, kUnit, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("ends at step       3, before the first step       5 of the run"));
  // A refusal leaves the run as it was: the last step is still the 40 of the preparation and not
  // the 3 of the series.
  EXPECT_EQ(
      layout::record_view(dynarr::intint::kLayout,
                          run_->array<I32>(dynarr::kIntegrationInts))(dynarr::intint::kLastStep),
      40);
}

TEST_F(TimeLoopTest, ThePregeneratedDataFileRebuildsTheRunInAnotherWorkArray) {
  RunSpec spec;
  spec.nsteps = 40;
  spec.nblk = 20;
  prepare({barge()}, spec);
  const std::span<I32> iwa = run_->iwa();
  const I32 unit = ISETMC(mc::kPregeneratedUnit);
  // Item 4 of DMSINF is compared with the unit an array is tied to, and item 5 has to be positive.
  // Some arrays below 100, such as 11 and 12, belong to this file too, although the
  // initial-condition file was written with the same numbers.
  for (I32 a : {11, 12, 14, 20, 650, 653, 655, 656, 657, 658, 659, 660, 661, 666, 716, 717}) {
    EXPECT_EQ(DMSINF(iwa, a, 4), unit) << a;
    EXPECT_GT(DMSINF(iwa, a, 5), 0) << a;
  }
  // Arrays of the data base that the run does not change stay in the initial-condition file.
  EXPECT_EQ(DMSINF(iwa, sysdb::ipdms::POSINI, 4), ISETMC(mc::kInitialConditionUnit));
  ASSERT_EQ(loop(false), 0);
  // Copies taken after the loop, so the comparison is with the final state that the loop saved and
  // not with the state WRIPRE wrote before it.
  const std::vector<double> state(run_->array<double>(dynarr::STATE).begin(),
                                  run_->array<double>(dynarr::STATE).end());
  const std::vector<I32> ipar(run_->array<I32>(dynarr::kIntegrationInts).begin(),
                              run_->array<I32>(dynarr::kIntegrationInts).end());

  // The time loop closed the file after saving; the simulation item opens it again.
  I32 ierr = 0;
  // The third argument is 2 for a file that exists already; the calls that create a file pass 1.
  FILOPN("pre-S1-I1.qel", unit, 2, 30, 2, 0, 0, 0, 0, ierr);
  ASSERT_EQ(ierr, 0);
  // A work array of another size, so that the arrays need not land where they were in the first
  // run. Positions stored with the old run would be of no use here, and REA_INIPRE has to fill
  // ipdms anew.
  WorkArray other(1'200'000);
  std::vector<I32> ipdms(1000, 0);
  std::array<I32, keyed::kKeyWords> key2{};
  REA_INIPRE(other.all(), ipdms, other.nwords(), key2, 1, kUnit, kUnit, ierr);
  ASSERT_EQ(ierr, 0) << output();
  const View1<double> state2 = dms::array_view<double>(other.all(), dynarr::STATE);
  EXPECT_EQ(std::vector<double>(state2.begin(), state2.end()), state);
  const View1<I32> ipar2 = dms::array_view<I32>(other.all(), dynarr::kIntegrationInts);
  EXPECT_EQ(std::vector<I32>(ipar2.begin(), ipar2.end()), ipar);
  EXPECT_EQ(key2, key);
  I32 start = 0;
  DMSPNT(other.all(), dynarr::kIntegrationInts, start, 0, ierr);
  // ipdms is indexed by array number and gives the start of that array in the new work array, the
  // same position that DMSPNT reports.
  EXPECT_EQ(View1{std::span(ipdms)}(dynarr::kIntegrationInts), start);
  // POSINI was left in the initial-condition file, so finding the 1 m heave here shows that the
  // reload follows the tie to that second file.
  const View1<float> posini = dms::array_view<float>(other.all(), sysdb::ipdms::POSINI);
  EXPECT_EQ(posini(3), 1.0f);
  std::string name(8, ' ');
  // prepare() left the map in memory empty, so this name can only come from array 15. It returns
  // padded with blanks to the eight characters of the body namespace.
  GET_CHID(1, name, ORVA_NAMESPACE::kBodies, ierr);
  EXPECT_EQ(name, "BARGE   ");
}

TEST_F(TimeLoopTest, ARunWhoseIdentifierMapWasNeverStoredReloadsWithoutNames) {
  struct Case {
    StoredMap map;
    I32 ierr;
    I32 bodies;  // names the reloaded map holds
  };
  // A missing map is accepted and gives a run without names, while a map that is present but
  // damaged is an error. In both cases no body name may be left in memory.
  for (const Case& c : {Case{StoredMap::None, 0, 0}, Case{StoredMap::Damaged, -1, 0},
                        Case{StoredMap::Sound, 0, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.map));
    restart();
    run_ = std::make_unique<IntegrationRun>(1'500'000);
    stored_map_ = c.map;
    RunSpec spec;
    spec.nsteps = 20;
    spec.nblk = 20;
    prepare({barge()}, spec);
    const I32 unit = ISETMC(mc::kPregeneratedUnit);
    // The loop, which closes this file after saving, is not run here, so the unit is still open
    // from prepare() and has to be closed before the file is opened again.
    units().close(unit);
    I32 ierr = 0;
    FILOPN("pre-S1-I1.qel", unit, 2, 30, 2, 0, 0, 0, 0, ierr);
    ASSERT_EQ(ierr, 0);
    // Makes the name count below depend on the reload alone.
    RESET_MAP();
    WorkArray other(1'200'000);
    std::vector<I32> ipdms(1000, 0);
    std::array<I32, keyed::kKeyWords> key2{};
    REA_INIPRE(other.all(), ipdms, other.nwords(), key2, 1, kUnit, kUnit, ierr);
    EXPECT_EQ(ierr, c.ierr) << output();
    EXPECT_EQ(shown("REA_INIPRE"), c.ierr != 0) << output();
    EXPECT_EQ(shown("LABEL  416"), c.ierr != 0) << output();
    EXPECT_EQ(GET_NID(ORVA_NAMESPACE::kBodies), c.bodies);
    if (c.ierr == 0) {
      EXPECT_EQ(key2, key);
    }
  }
}

TEST_F(TimeLoopTest, TheInitialisationCreatesBothFilesAndStopsOnVisualisationWavesWithoutASeaState) {
  for (const I32 wave : {0, 1, 4}) {
    SCOPED_TRACE(wave);
    restart();
    run_ = std::make_unique<IntegrationRun>(1'500'000);
    I32 ierr = 0;
    // Only the integration is prepared; SIMINI itself has to create the time-series file and the
    // pregenerated-data file.
    run_->prepare({barge()}, RunSpec{}, ierr);
    ASSERT_EQ(ierr, 0);
    run_->define_array<I32>(sysdb::ipdms::kFileNames, 100, ierr);
    layout::record_view(dynarr::simpar::kLayout, run_->array<I32>(dynarr::kSimulationParameters))(
        dynarr::simpar::METWAV) = wave;
    SimulationFiles files{"S1", "I1", 2, 0, 0, 1, kUnit, kUnit};
    SIMINI(run_->iwa(), key, files, ierr);
    // Both files are expected for every wave method, also for method 4, which ends with -1: the
    // refusal comes after the files have been created.
    EXPECT_TRUE(std::filesystem::exists("pre-S1-I1.qel"));
    EXPECT_TRUE(std::filesystem::exists("tsf-S1-I1.ffi"));
    std::string name(60, ' ');
    // The name of the pregenerated-data file starts at word 61 and takes 15 words of four
    // characters, which fills the 60 characters of the string.
    HOLCHA(name, run_->array<I32>(sysdb::ipdms::kFileNames).span(61, 15), 15);
    EXPECT_EQ(name, pad("pre-S1-I1.qel", 60));
    // Method 1 without a wave condition: the component tables of a calm sea, no channel.
    EXPECT_EQ(ierr, wave == 4 ? -1 : 0) << output();
    EXPECT_EQ(DMSINF(run_->iwa(), 763, 3) > 0, wave == 1);
    EXPECT_EQ(shown("no irregular sea state chosen for the visualisation waves"), wave == 4);
    EXPECT_EQ(shown("SIMINI"), wave == 4);
    EXPECT_TRUE(shown("== INITIALIZION FOR TIME =="));
  }
}

TEST_F(TimeLoopTest, TheWaveTablesOfTheInitialisationTravelWithThePregeneratedDataFile) {
  run_ = std::make_unique<IntegrationRun>(1'500'000);
  I32 ierr = 0;
  RunSpec spec;
  spec.nsteps = 40;
  spec.nblk = 20;
  run_->prepare({barge()}, spec, ierr);
  ASSERT_EQ(ierr, 0);
  run_->define_array<I32>(sysdb::ipdms::kFileNames, 100, ierr);
  // A JONSWAP wind sea of one direction, FFT only, NT 1024; the origin object's elevation on
  // channel 1.
  const auto simpar =
      layout::record_view(dynarr::simpar::kLayout, run_->array<I32>(dynarr::kSimulationParameters));
  simpar(dynarr::simpar::METWAV) = 1;
  simpar(dynarr::simpar::IRNDWA) = 17;
  simpar(dynarr::simpar::NT) = 1024;
  layout::record_view(sysdb::isys::kLayout,
                      run_->array<I32>(sysdb::ipdms::ISYS))(sysdb::isys::IIRW) = 1;
  layout::record_view(sysdb::env::kLayout,
                      run_->array<float>(sysdb::ipdms::kEnvironment))(sysdb::env::DEPTH) = 50.0f;
  const View1<I32> sea = run_->define_array<I32>(sysdb::ipdms::IIRWAV, 14, ierr);
  sea(5) = 23, sea(13) = 1, sea(14) = 1;
  const View1<float> sp = run_->define_array<float>(sysdb::ipdms::WAVSP1, 3, ierr);
  sp(1) = 4.0f, sp(2) = 10.0f, sp(3) = 3.3f;
  run_->define_array<float>(sysdb::ipdms::WAVSP2, 3, ierr);
  run_->define_array<float>(sysdb::ipdms::WADRP1, 2, ierr);
  run_->define_array<float>(sysdb::ipdms::WADRP2, 2, ierr);
  ASSERT_EQ(ierr, 0);
  // The channel table has two words a group, the number of channels and the first channel, and the
  // groups of one object follow those of the one before. Object 2 thus starts after 2 x kGroups
  // words, and its group 2 has words 3 and 4 from there: one channel, beginning at channel 1. The
  // table of kinds has one word a group, hence kGroups + 2.
  const I32 origin = 2 * IntegrationRun::kGroups;  // object 2's channel table
  run_->array<I32>(dynarr::kChannelKinds)(IntegrationRun::kGroups + 2) = 1;
  run_->array<I32>(dynarr::kChannelTable)(origin + 3) = 1;
  run_->array<I32>(dynarr::kChannelTable)(origin + 4) = 1;
  run_->array<I32>(dynarr::kComponentCodes)(1) = 0;
  type("\n");
  SimulationFiles files{"S1", "I1", 2, 0, 0, 1, kUnit, kUnit};
  SIMINI(run_->iwa(), key, files, ierr);
  ASSERT_EQ(ierr, 0) << output();
  // One channel over 40 steps in blocks of 20 makes two entries in the file.
  EXPECT_EQ(keyed::key_word(key, 1), 2);  // the channel's two blocks
  WRIPRE(run_->iwa(), kUnit, ierr);
  ASSERT_EQ(ierr, 0) << output();

  // The book-keeping image and the run's arrays into another work array.
  WorkArray other(1'500'000);
  I32 label = 0;
  // The book-keeping has to be loaded first: it tells DMSIN where the arrays lie in the file, and
  // without it the empty work array knows none of them.
  DMSLOD(other.all(), other.nwords(), ISETMC(mc::kPregeneratedUnit), 1, kUnit, label, ierr);
  ASSERT_EQ(ierr, 0) << output();
  DMSIN(other.all(), 650, -899, 0, 0, 0, label, ierr);
  ASSERT_EQ(ierr, 0) << output();
  for (I32 a = 760; a <= 767; ++a) {
    // The tables are compared as integer words whatever their type, so that real values have to
    // agree bit for bit and not merely within a tolerance.
    const View1<I32> before = run_->array<I32>(a);
    const View1<I32> after = dms::array_view<I32>(other.all(), a);
    EXPECT_GT(before.size(), 0) << a;
    EXPECT_EQ(std::vector<I32>(after.begin(), after.end()),
              std::vector<I32>(before.begin(), before.end()))
        << a;
  }
  EXPECT_GT(dms::array_view<float>(other.all(), 763).size(), 1);
  EXPECT_GT(dms::array_view<float>(other.all(), dynarr::kIntegrationReals)(11), 0.0f);
}

TEST_F(TimeLoopTest, TheStepsOfTheLoopAllocateNothing) {
  RunSpec spec;
  spec.nsteps = 200;
  // All 200 steps lie in one block. The body of the loop is called here step by step, without
  // TIMINT, so the writing of blocks and the progress lines stay outside the count.
  spec.nblk = 200;
  prepare({barge(), barge()}, spec);
  linear_forces.k[0][2] = kHeaveStiffness;
  I32 ierr = 0;
  // The first step sets up what the run keeps (as the loop's set-up does).
  ORVA_PRE_STEP(1, 1, 1, 200, 0.1f, 0.0, make_run_views(run_->iwa()), kUnit, ierr);
  STEP(make_run_views(run_->iwa()), 1, 1, kUnit, kUnit, ierr);
  // The counted part holds no gtest macro, because those may allocate themselves; the status is
  // looked at afterwards. The views are built anew in every step, so that they are counted as
  // well. Step k begins at (k - 1) x 0.1 s.
  const std::int64_t n = allocation_probe::count([&] {
    for (I32 k = 2; k <= 200; ++k) {
      ORVA_PRE_STEP(k, 1, k, 200, 0.1f, (k - 1) * 0.1, make_run_views(run_->iwa()), kUnit, ierr);
      STEP(make_run_views(run_->iwa()), k, k, kUnit, kUnit, ierr);
      ORVA_HLA_UPDATES(k, 0.1, run_->iwa(), k, 2, kUnit, ierr);
    }
  });
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(n, 0);
}

// A co-simulation run of the barge against a test federation whose simulation manager asks to
// stop once the advance to the end of step `stop_after` came (0: never), and whose manager
// object vanishes at step `lose_manager` (0: never).
class CosimLoopTest : public TimeLoopTest {
 protected:
  // Turns the prepared run into a co-simulation run by patching its records. The three texts take
  // 30 words each, at 181, 211 and 241, which ends at word 270 of the 300.
  void cosim(const std::string& host = "localhost") {
    RunSpec spec;
    spec.nsteps = 20;
    spec.nblk = 20;
    spec.dt = 0.1f;
    prepare({barge()}, spec);
    I32 ierr = 0;
    const View1<I32> texts = run_->define_array<I32>(sysdb::ipdms::kTexts, 300, ierr);
    ASSERT_EQ(ierr, 0);
    pack_text(host, texts.part(181, 30).all());
    pack_text("FED", texts.part(211, 30).all());
    pack_text("fentar", texts.part(241, 30).all());
    const auto isys =
        layout::record_view(sysdb::isys::kLayout, run_->array<I32>(sysdb::ipdms::ISYS));
    pack_text("kg", isys.part(sysdb::isys_reader::kMassUnitName, 2).all());
    // This word makes the run a co-simulation; without it the texts above would have no effect on
    // the loop.
    isys(sysdb::isys_reader::kHlaLinked) = 1;
    ::setenv("TRAXOM_PATH", "traxom.jar", 1);
  }
  I32 run(FakeFederation& f, I32 stop_after, I32 lose_manager) {
    const I32 sim = f.play_object("simManager", "QAV.SimManager");
    f.set_int(sim, "stopRequested", {0});
    // The action follows the time requested and not a count of calls, so the change is in place
    // when the loop reads the manager after that advance. With 0 for both steps nothing happens,
    // since the first advance is already to the end of step 1.
    f.on_call = [=](FakeFederation& fed, const hla_testing::FakeCall& c) {
      if (c.name != "REQTIMEADV") return;
      // The quotient is rounded, because a plain conversion would cut it: 0.3 / 0.1 is slightly
      // below 3 in double precision and would become step 2.
      const auto step = static_cast<I32>(std::lround(c.reals[0] / 0.1));
      if (step == stop_after) fed.set_int(sim, "stopRequested", {1});
      // Removing the stored integers makes the next read of stopRequested fail, which is different
      // from reading a 0.
      if (step == lose_manager) fed.ints.clear();
    };
    return loop(false);
  }
};

TEST_F(CosimLoopTest, TheSimulationManagersStopEndsTheRunAfterTheStepWithItsBlockWritten) {
  cosim();
  FakeFederation f;
  // A requested stop is a regular end, so the status is 0, unlike the failed read in the next
  // test.
  ASSERT_EQ(run(f, 5, 0), 0) << output();
  EXPECT_EQ(f.named("REQTIMEADV").size(), 5u);
  // The last advance goes to 0.5 s, the end of step 5, so the stop is seen after that step and no
  // sixth advance is asked for.
  EXPECT_EQ(f.named("REQTIMEADV").back().reals[0], 0.5);
  // The block holds the five steps taken (heave from its start at 1 m) and nothing after.
  const std::vector<float> z = channel(3, 20);
  EXPECT_FLOAT_EQ(z[0], 1.0f);
  for (std::size_t k = 1; k < 5; ++k) EXPECT_NE(z[k], 0.0f) << "slot " << k + 1;
  for (std::size_t k = 5; k < 20; ++k) EXPECT_EQ(z[k], 0.0f) << "slot " << k + 1;
}

TEST_F(CosimLoopTest, AFailedStopReadEndsTheRunWithTheLoopsReport) {
  cosim();
  FakeFederation f;
  EXPECT_EQ(run(f, 0, 3), -1);
  // The third advance is still made; the failure comes with the read that follows it, and the loop
  // does not go on to step 4.
  EXPECT_EQ(f.named("REQTIMEADV").size(), 3u);
  EXPECT_TRUE(shown("TIMINT"));
}

TEST_F(CosimLoopTest, AFileHostJoinsTheLogFileFederationAndTheVisualisationFileIsDropped) {
  // The blanks before the scheme are part of the case: they must not keep the host from being
  // taken as a log file.
  cosim("  file://cosim.ldat");
  // Set after cosim(), which lays the run out afresh. The loop then drops the visualisation file
  // with a note and still ends with status 0.
  layout::record_view(dynarr::intint::kLayout, run_->array<I32>(dynarr::kIntegrationInts))(
      dynarr::intint::kVisualisationFile) = 1;
  FakeFederation f;
  ASSERT_EQ(run(f, 2, 0), 0) << output();
  EXPECT_EQ(hla_com_link().log_file_flag, -1);
  EXPECT_EQ(f.calls[0].name, "JOINDUM");
  EXPECT_TRUE(shown("     NOTE: NO VISUALISATION FILE IN A CO-SIMULATION RUN"));
}

TEST_F(TimeLoopTest, AMotionFileOffTheInitialPositionIsAWarning) {
  prepare({barge()}, RunSpec{});
  struct Case {
    std::array<float, 6> first;
    I32 warning;
  };
  // The stored heave is 1 m. A difference of 0.0005 passes in silence and one of 0.002 gives the
  // warning, which names the third degree of freedom; the status stays out of it, since the
  // motions of the file are used in either case.
  for (const Case& c : {Case{{0, 0, 1.0005f, 0, 0, 0}, 0}, Case{{0, 0, 1.002f, 0, 0, 0}, 1}}) {
    clear_output();
    I32 warning = 0;
    compare_motion_start(run_->iwa(), 1, c.first, kUnit, kUnit, warning);
    EXPECT_EQ(warning, c.warning);
    EXPECT_EQ(shown("\n     *** WARNING\n     Body  1. Position at t=0. read from file with motions\n"
                    "     differs from position read from \"sys-file\". IDOF =  3\n"
                    "     Position read from file with motions will be used.\n\n"),
              c.warning == 1)
        << output();
  }
}

// Body 1 reads its one external force from `force_file` (channel group 25 laid over the
// channels of group 32), body 2 is of type 4 and reads its motion from `motion_file`.
class FileSeriesTest : public TimeLoopTest {
 protected:
  // Word counts of the text array: 180 words of system text, then 860 words for each of the two
  // bodies, then the texts of the forces. The list of forces in a body record starts at word 151,
  // directly after the 150 fixed words set through NFIXBD.
  static constexpr I32 kBefore = 180, kNtxbdy = 860, kForceList = 151;
  void lay_out_files(const std::string& force_file, const std::string& motion_file) {
    RunSpec spec;
    spec.nsteps = 40;
    spec.nblk = 20;
    BodySpec moved = barge();
    moved.type = sysdb::body_type::kMotionAsInput;
    prepare({barge(), moved}, spec);
    I32 ierr = 0;
    const auto isys =
        layout::record_view(sysdb::isys::kLayout, run_->array<I32>(sysdb::ipdms::ISYS));
    isys(sysdb::isys_reader::kSystemTextWordCount) = kBefore;
    isys(sysdb::isys::NTXBDY) = kNtxbdy;
    isys(sysdb::isys::NFIXBD) = kForceList - 1;
    isys(sysdb::isys_reader::kExternalForceTotal) = 1;
    const View1<I32> texts = run_->define_array<I32>(sysdb::ipdms::kTexts, 2000, ierr);
    const View1<I32> kxfo = run_->define_array<I32>(sysdb::ipdms::KXFO, 12, ierr);
    ASSERT_EQ(ierr, 0);
    kxfo(1) = 2;
    const View1<I32> kbdy = run_->array<I32>(sysdb::ipdms::KBDY);
    const I32 nik = IntegrationRun::kNikbdy;
    sysdb::record(sysdb::kbdy::kLayout, kbdy, 1, nik)(sysdb::kbdy::kExternalForceCount) = 1;
    sysdb::record(kbdy, 1, nik)(kForceList) = 1;
    sysdb::record(sysdb::kbdy::kLayout, kbdy, 2, nik)(sysdb::kbdy::IMOTIN) = 1;
    // The force's name text follows its description; the body's import name lies in its block.
    CHAHOL(force_file, texts.subview(kBefore + 2 * kNtxbdy + 31, 30).all(), 120);
    // Body 2's own text block begins after the system text and the block of body 1, at offset 180
    // + 860 = 1040.
    CHAHOL(motion_file,
           layout::record_at(sysdb::body_texts::kLayout, texts, kBefore + kNtxbdy)
               .span(sysdb::body_texts::kImportNameText, 30),
           120);
    const View1<I32> chan = run_->array<I32>(dynarr::kChannelTable);
    // Two words a group, as in the other channel tables: group 25 gets six channels, beginning at
    // channel 13.
    chan(2 * 25 - 1) = 6;
    chan(2 * 25) = 13;
  }
  // Writes the text form the importer reads: columns, rows and time step, each below a heading
  // line, then one line a sample. The callback gets row and column counted from 1, and the file is
  // closed when the function returns, so it is complete before the import starts.
  static void write_series(const std::string& name, I32 ncol, I32 nrow, float dt,
                           const std::function<float(I32, I32)>& value) {
    std::ofstream f(name);
    f << "Columns\n" << ncol << "\nRows\n" << nrow << "\nTime step\n" << dt << "\n";
    for (I32 i = 1; i <= nrow; ++i) {
      for (I32 j = 1; j <= ncol; ++j) f << ' ' << value(i, j);
      f << '\n';
    }
  }
  I32 import(I32& warning) {
    I32 ierr = 0;
    import_file_series(run_->iwa(), key, RunOutput{1, kUnit, kUnit, false}, warning, ierr);
    return ierr;
  }
};

TEST_F(FileSeriesTest, FileForcesAndMotionFilesBecomeThePregeneratedChannels) {
  lay_out_files("force.asc", "motion.asc");
  // Forces at 0.05 s over 4 s; motions at 0.1 s over 3 s, heave 0.002 off the initial 1 m.
  write_series("force.asc", 6, 80, 0.05f, [](I32 i, I32 j) { return 100.0f * j + i; });
  write_series("motion.asc", 6, 30, 0.1f, [](I32 i, I32 j) {
    if (j == 3) return 1.002f;
    // Roll grows by half a degree a sample from 0, so it agrees with the initial position at t = 0
    // and adds no second warning for degree of freedom 4.
    return j == 4 ? 0.5f * (i - 1) : 0.0f;
  });
  I32 warning = 0;
  ASSERT_EQ(import(warning), 0) << output();
  EXPECT_EQ(warning, 1);
  EXPECT_TRUE(shown("\n     Force time series read from file: force.asc\n"
                    "     Number of samples:      80     Time step:  0.500000E-01\n\n"))
      << output();
  EXPECT_TRUE(shown("     Motion time series read from file: motion.asc\n"
                    "     Number of samples:      30     Time step:  0.100000E+00\n"));
  EXPECT_TRUE(shown("     Body  2. Position at t=0. read from file with motions\n"
                    "     differs from position read from \"sys-file\". IDOF =  3\n"));
  EXPECT_FALSE(shown("IDOF =  4"));
  // Every second force sample, column j on the group's j-th channel.
  for (I32 j = 1; j <= 6; ++j) {
    // Samples 1, 3 and 5 of the 0.05 s file fall on steps 1, 2 and 3 of the 0.1 s run, which gives
    // 100 j + 1, + 3 and + 5.
    const std::vector<float> f = channel(12 + j, 3);
    EXPECT_EQ(f, (std::vector<float>{100.0f * j + 1, 100.0f * j + 3, 100.0f * j + 5})) << j;
  }
  // Body 2's motions on channels 19-24, roll in radians; the run ends with the motion file.
  EXPECT_FLOAT_EQ(channel(21, 2)[1], 1.002f);
  // Index 10 is sample 11, with 0.5 x 10 = 5 degrees on file. The rotation is converted on import,
  // so the channel holds 5 x pi / 180 = 0.0873.
  EXPECT_NEAR(channel(22, 11)[10], 5.0 * std::numbers::pi / 180.0, 1e-6);
  EXPECT_EQ(
      layout::record_view(dynarr::intint::kLayout,
                          run_->array<I32>(dynarr::kIntegrationInts))(dynarr::intint::kLastStep),
      30);
  EXPECT_EQ(layout::record_view(dynarr::intint::kLayout,
                                run_->array<I32>(dynarr::kIntegrationInts))(dynarr::intint::NTSIM),
            30);
}

TEST_F(FileSeriesTest, AForceFileThatCannotServeEndsThePreparation) {
  struct Case {
    I32 columns;
    std::string message;
  };
  // A count of 0 columns stands for a file that is not written at all. The motion file is missing
  // in both cases, yet the message concerns the force file, because that one is read first.
  for (const Case& c : {Case{0, "CANNOT OPEN FILE force.asc"},
                        Case{3, "The file holds  3 columns, 6 are needed: force.asc"}}) {
    SCOPED_TRACE(c.columns);
    restart();
    run_ = std::make_unique<IntegrationRun>(1'500'000);
    lay_out_files("force.asc", "motion.asc");
    if (c.columns > 0) {
      write_series("force.asc", c.columns, 40, 0.1f, [](I32 i, I32) { return float(i); });
    }
    I32 warning = 0;
    EXPECT_EQ(import(warning), -1);
    EXPECT_TRUE(shown(c.message)) << output();
    EXPECT_TRUE(shown("*** AT OR NEAR LABEL")) << output();
  }
}

// Turbine records with the file identifiers AERO and CONTROL (0: none) in namespace 27.
void add_turbine(IntegrationRun& run, I32 array, layout::word_t<sysdb::kbdy::kLayout> body_word,
                 layout::word_t<sysdb::isys::kLayout> count_word, I32 aero, I32 control) {
  I32 ierr = 0;
  // The record at word 1: its words are offsets from there.
  const auto turbine =
      layout::record_at(sysdb::kwturb::kLayout, run.define_array<I32>(array, 20, ierr), 0);
  turbine(sysdb::kwturb::kAirfoilFile) = aero;
  turbine(sysdb::kwturb::kRegulatorFile) = control;
  // Body 1 refers to turbine record 1, and the count in the system record says there is one; both
  // are set, so that the body and the system agree on the turbine.
  sysdb::record(sysdb::kbdy::kLayout, run.array<I32>(sysdb::ipdms::KBDY), 1,
                IntegrationRun::kNikbdy)(body_word) = 1;
  layout::record_view(sysdb::isys::kLayout, run.array<I32>(sysdb::ipdms::ISYS))(count_word) = 1;
  RESET_MAP();
  INIT_MAP(ORVA_NAMESPACE::kNamespaceCount, ierr);
  // Two names of 64 words, which at four characters a word is the 256 characters of the turbine
  // file names.
  INIT_NAMESPACE(27, 2, 64, 0, ierr);
  I32 id = 0;
  // The order gives the identifiers: airfoils.dat becomes 1 and regulators.cfg becomes 2, the
  // numbers the callers pass for aero and control. The map is reset above, so callers that use
  // prepare() must do so first.
  ADD_ID("airfoils.dat", id, 27, ierr);
  ADD_ID("regulators.cfg", id, 27, ierr);
  ASSERT_EQ(ierr, 0);
}

TEST_F(TimeLoopTest, TheTurbineFilesAreLookedUpBeforeTheRotorIsStarted) {
  struct Case {
    I32 aero, control;
    std::string shown;
  };
  // The first two cases lack one name each, so the message shows which lookup failed. In the third
  // both names are found, and the run gets as far as opening the regulator file, which does not
  // exist.
  for (const Case& c :
       {Case{1, 0, "\n     ** ERROR **\nName of ControlFile not found\n"},
        Case{0, 2, "\n     ** ERROR **\nName of AeroDataFile not found\n"},
        Case{1, 2, " *** Error opening control input file: regulators.cfg"}}) {
    SCOPED_TRACE(c.shown);
    restart();
    run_ = std::make_unique<IntegrationRun>(1'500'000);
    RunSpec spec;
    spec.nsteps = 20;
    spec.nblk = 20;
    prepare({barge()}, spec);
    add_turbine(*run_, sysdb::ipdms::KWTURB, sysdb::kbdy::kWindTurbine,
                sysdb::isys_reader::kWindTurbines, c.aero, c.control);
    // Three blades of one element; the regulator file is not there.
    const auto turbine =
        layout::record_at(sysdb::kwturb::kLayout, run_->array<I32>(sysdb::ipdms::KWTURB), 0);
    // Gives the place of this turbine's values in RWTURB, which is therefore defined below before
    // the loop starts.
    turbine(sysdb::kwturb::kRealStart) = 1;
    turbine(sysdb::kwturb::kBlades) = 3;
    turbine(sysdb::kwturb::kElements) = 1;
    I32 ierr = 0;
    run_->define_array<float>(sysdb::ipdms::RWTURB, 5, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(loop(false), -1);
    EXPECT_TRUE(shown(c.shown)) << output();
    EXPECT_EQ(shown("not found"), c.aero == 0 || c.control == 0);
    EXPECT_FALSE(shown("Step no."));
  }
}

TEST_F(TimeLoopTest, AVerticalAxisTurbineWithoutItsAeroDataFileEndsThePreparation) {
  RunSpec spec;
  spec.nsteps = 20;
  spec.nblk = 20;
  I32 ierr = 0;
  // Laid out without prepare(), since INTPRP is the preparation under test.
  run_->lay_out({barge()}, spec, ierr);
  ASSERT_EQ(ierr, 0);
  add_turbine(*run_, sysdb::ipdms::KVTURB, sysdb::kbdy::kVerticalTurbine,
              sysdb::isys_reader::kVerticalTurbines, 0, 2);
  // Answers the question of the preparation with the default integration parameters.
  type("Y\n");
  I32 ifile = 0, iresu = 0, warning = 0;
  INTPRP(run_->iwa(), key, ifile, iresu, RunOutput{1, kUnit, kUnit, false}, warning, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("     ** ERROR **\nName of AeroDataFile not found\n")) << output();
  EXPECT_TRUE(shown("*** AT OR NEAR LABEL  780,")) << output();
}

// The positioning link starts the ambassador in the preparation, before the time loop: in a
// co-simulation the kind follows the host exactly as the loop's join will (the log-file one for
// a host beginning "file://" after blanks), whatever the visualisation file; without one the
// visualisation file asks for the log-file ambassador.
TEST_F(TimeLoopTest, ThePositioningLinkStartsTheAmbassadorTheCoSimulationJoinsWith) {
  struct Case {
    I32 cosim;
    std::string host;
    I32 visual;
    I32 mode;  // 1 log-file, 0 federation ambassador
  };
  // Static, because the bridge entry below is a lambda without captures and can reach only
  // variables that outlive the call.
  static I32 mode = -1;
  for (const Case& c : {Case{1, "  file://cosim.ldat", 0, 1}, Case{1, "file://x", 1, 1},
                        Case{1, "FILE://x", 1, 0}, Case{1, "localhost", 1, 0},
                        Case{0, "file://x", 0, 0}, Case{0, "localhost", 1, 1}}) {
    SCOPED_TRACE(c.host + " " + std::to_string(c.cosim) + " " + std::to_string(c.visual));
    restart();
    run_ = std::make_unique<IntegrationRun>(1'500'000);
    RunSpec spec;
    spec.nsteps = 20;
    spec.nblk = 20;
    I32 ierr = 0;
    run_->lay_out({barge()}, spec, ierr);
    const View1<I32> texts = run_->define_array<I32>(sysdb::ipdms::kTexts, 300, ierr);
    ASSERT_EQ(ierr, 0);
    pack_text(c.host, texts.part(181, 30).all());
    const auto isys =
        layout::record_view(sysdb::isys::kLayout, run_->array<I32>(sysdb::ipdms::ISYS));
    isys(sysdb::isys_reader::kHlaLinked) = c.cosim;
    isys(sysdb::isys_reader::kKrilLinked) = 1;
    layout::record_view(dynarr::intint::kLayout, run_->array<I32>(dynarr::kIntegrationInts))(
        dynarr::intint::kVisualisationFile) = c.visual;
    ::setenv("TRAXOM_PATH", "traxom.jar", 1);
    FakeFederation f;
    // Reset for each case, so that a start that never happens shows as -1 and not as the mode of
    // the case before.
    mode = -1;
    // The comma operator stores the mode first and then returns 0, which reports a successful
    // start to the caller.
    hla_bridge_entries().init_ambassador = [](const char*, I32 m) -> I32 { return mode = m, 0; };
    type("Y\n");
    I32 ifile = 0, iresu = 0, warning = 0;
    INTPRP(run_->iwa(), key, ifile, iresu, RunOutput{1, kUnit, kUnit, false}, warning, ierr);
    EXPECT_EQ(mode, c.mode);
    // No virtual machine runs here, so the link's server then fails.
    EXPECT_EQ(ierr, -3);
    EXPECT_TRUE(shown("*** AT OR NEAR LABEL  800,")) << output();
  }
  ::unsetenv("TRAXOM_PATH");
}

TEST_F(TimeLoopTest, AnInitialisedRunIsReloadedPreparedAndSimulated) {
  RunSpec spec;
  spec.nsteps = 100;
  spec.nblk = 50;
  I32 ierr = 0;
  run_->lay_out({barge()}, spec, ierr);
  ASSERT_EQ(ierr, 0);
  run_->define_array<I32>(sysdb::ipdms::kFileNames, 100, ierr);
  write_initial_condition(ierr);
  ASSERT_EQ(ierr, 0);
  // The initialisation item.
  SimulationFiles files{"S1", "I1", 2, 0, 0, 1, kUnit, kUnit};
  SIMINI(run_->iwa(), key, files, ierr);
  ASSERT_EQ(ierr, 0);
  WRIPRE(run_->iwa(), kUnit, ierr);
  ASSERT_EQ(ierr, 0);
  // Frees the arrays; the lines below then zero the work array, the identifier map and the key
  // words. What the simulation item works with after this has to come from the two files, as it
  // would in a new process.
  DMSFR5(run_->iwa(), 11, -899, 0, 0, 0, 3000, ierr);
  ASSERT_EQ(ierr, 0) << output();
  std::fill(run_->iwa().begin(), run_->iwa().end(), 0);
  RESET_MAP();
  key = {};
  // The simulation item, with the default integration parameters.
  linear_forces.k[0][2] = kHeaveStiffness;
  type("Y\n");
  clear_output();
  std::vector<I32> ipdms(1000, 0);
  I32 ifile = 0, iresu = 0, warning = 0;
  ADM_TIMINT(run_->iwa(), ipdms, static_cast<I32>(run_->iwa().size()), ifile, iresu,
             RunOutput{1, kUnit, kUnit, false}, warning, ierr);
  ASSERT_EQ(ierr, 0) << output();
  EXPECT_EQ(warning, 0);
  const std::string out = output();
  const std::size_t prep = out.find("== PREPARATION OF TIME DOMAIN SIMULATION ==");
  const std::size_t loop = out.find("== TIME DOMAIN SIMULATION ==");
  ASSERT_NE(prep, std::string::npos);
  ASSERT_NE(loop, std::string::npos);
  // Both headings must appear in this order, which shows that ADM_TIMINT prepared the run before
  // it entered the loop.
  EXPECT_LT(prep, loop);
  EXPECT_TRUE(shown(" Step no.           64 of          100 is completed")) << out;
  EXPECT_TRUE(shown(" Time series file block no.   2 is completed")) << out;
  const std::vector<float> z = channel(3, 100);
  EXPECT_FLOAT_EQ(z[0], 1.0f);
  EXPECT_LT(z[22], 0.0f);  // half a period of 4.49 s later
}

// What a stand-in for the external positioning system received, one message a step; it
// answers each with no thruster commands for the one served body (DP data format 2).
std::vector<std::string> link_messages;
void positioning_peer(std::span<char> message, std::span<char> reply, I32, I32& ierr) {
  // Built from a character pointer, so the copy ends at the first zero character and leaves out
  // the unused rest of the buffer.
  link_messages.emplace_back(message.data());
  const std::size_t step = link_messages.size();
  // The answer carries the number of the message it belongs to: the second message is answered
  // with "$NERMD,1,2" and then forty zeros.
  std::string answer = "$NERMD,1," + std::to_string(step);
  for (int j = 0; j < 20; ++j) answer += ",0,0";
  // Cut to the reply buffer less one character, which keeps room for the closing zero. The buffer
  // must not be empty, as its size less one would then wrap round to a huge number.
  const std::size_t n = std::min(answer.size(), reply.size() - 1);
  std::copy_n(answer.begin(), n, reply.begin());
  reply[n] = '\0';
  ierr = 0;
}

// The barge starts at x = -2.783 m, y = 1.5 m, heave 1 m, yaw 0.1 rad and is served by the
// external positioning link: the position line of the first message is that start (the yaw in
// degrees, 0.1 x 57.2957763671875 = 5.72958), as the second's is, since nothing moves the barge
// in surge, sway or yaw.
TEST_F(TimeLoopTest, ThePositioningLinksFirstMessageGivesTheInitialPosition) {
  RunSpec spec;
  spec.nsteps = 2;
  spec.nblk = 2;
  BodySpec b = barge();
  b.position = {-2.783f, 1.5f, 1.0f, 0.0f, 0.0f, 0.1f};
  prepare({b}, spec);
  I32 ierr = 0;
  const auto isys = layout::record_view(sysdb::isys::kLayout, run_->array<I32>(sysdb::ipdms::ISYS));
  isys(sysdb::isys_reader::kKrilLinked) = 1;
  pack_text("kg", isys.part(sysdb::isys_reader::kMassUnitName, 2).all());
  // Served: its positioning channels stored and its controller the external link (kind 4), in
  // DP data format 2, without thrusters.
  run_->array<I32>(dynarr::kChannelKinds)(23) = 1;
  const auto kbdy = layout::record_view(sysdb::kbdy::kLayout, run_->array<I32>(sysdb::ipdms::KBDY));
  kbdy(sysdb::kbdy::kDpRecord) = 1;
  kbdy(sysdb::kbdy::kDpGroupKind) = 2;
  const auto kdyn = layout::record_view(sysdb::kdyn::kLayout,
                                        run_->define_array<I32>(sysdb::ipdms::KDYN, 20, ierr));
  ASSERT_EQ(ierr, 0);
  kdyn(sysdb::kdyn::kController) = 4;
  // The messages collect in a variable of the whole test program, so an earlier or repeated run
  // would shift the numbering.
  link_messages.clear();
  KRILCOMMUNICATION_MOD::set_transport(positioning_peer);
  EXPECT_EQ(loop(false), 0) << output();
  KRILCOMMUNICATION_MOD::set_transport(nullptr);
  ASSERT_EQ(link_messages.size(), 2u) << output();
  for (std::size_t n = 1; n <= 2; ++n) {
    const std::string& m = link_messages.at(n - 1);
    const std::string head = "$NENMD,1," + std::to_string(n) + ",";
    const std::size_t at = m.find(head);
    ASSERT_NE(at, std::string::npos) << m;
    // Cuts out the one position line from a message of several lines. Without a carriage return
    // after it, substr would take the rest of the message.
    const std::string line = m.substr(at, m.find('\r', at) - at);
    SCOPED_TRACE(line);
    // x, y, then z (which the heave stiffness may move), two angles, the yaw.
    EXPECT_EQ(line.rfind(head + "-2.78300,1.50000,", 0), 0u);
    // The yaw is the last field of the line, so it is compared on its own, and a change of heave
    // in the second step does not disturb the check.
    EXPECT_EQ(line.substr(line.rfind(',') + 1), "5.72958");
  }
  EXPECT_NE(link_messages[0].find("$NENMD,1,1,-2.78300,1.50000,1.00000,0.00000,0.00000,5.72958"),
            std::string::npos)
      << link_messages[0];
}

TEST_F(TimeLoopTest, TheStepsOfAProgressPrint) {
  for (std::int64_t n : {1, 2, 64, 125, 500, 1000, 7000}) EXPECT_TRUE(progress_step(n)) << n;
  // 128 is refused because the powers of two end at 64, and 1500 because beyond 500 only full
  // thousands count.
  for (std::int64_t n : {3, 100, 128, 1500, 2001}) EXPECT_FALSE(progress_step(n)) << n;
}

}  // namespace
}  // namespace orva::time_loop_test
