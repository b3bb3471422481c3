/*
 * Runs DEFDYN and method_wave_data against a store that the fixture opens, with the console
 * answers typed in beforehand. A test writes its bodies or waves straight into store arrays, makes
 * the call, and then checks the sizes and words of the arrays left in the store or the text on the
 * console. The wave test makes four calls on one store, so its steps depend on their order: each
 * builds on the records left by the one before.
 */
#include "runsetup/simulation_setup.h"

#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <string>
#include <utility>

#include "base/test_support.h"
#include "base/units.h"
#include "base/views.h"
#include "base/work_array.h"
#include "dialogue/switch_table.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_slender_waves.h"
#include "runadmin/test_store_fixture.h"

namespace orva::simulation_setup_test {
namespace {

using I32 = std::int32_t;
namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;
namespace da = dynarr;

// Real values share the integer store, so they go in as their bit pattern; a plain conversion
// would turn 1.5 into 1.
I32 real_word(float x) { return std::bit_cast<I32>(x); }

// A store holding a system without bodies; the print file is the screen.
class SimulationSetupTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    store_ = std::make_unique<test_store::TestStore>(100000);
    I32 ierr = 0;
    store_->open(ierr);
    ASSERT_EQ(ierr, 0);
    // Taken after open(), because it views the ISYS array inside the store: a word set through
    // ikey is what the tested code reads.
    ikey = layout::record_view(sy::kLayout, store_->array<I32>(sysdb::ipdms::ISYS));
    place(ip::kEnvironment, 12);
  }
  // Defines an array of n words and returns its view, indexed from 1. EXPECT is used because
  // ASSERT needs a function returning void.
  View1<I32> place(I32 array, I32 n) {
    I32 ierr = 0;
    const View1<I32> v = store_->define<I32>(array, n, ierr);
    EXPECT_EQ(ierr, 0);
    return v;
  }
  std::span<I32> iwa() { return store_->iwa(); }
  I32 defdyn(const std::string& answers) {
    type(answers);
    I32 ifile = 0, iresu = 0, ierr = 0;
    // Run mode 1 with both units on the console: in mode 0 the storage step also writes its
    // heading to the screen unit, and it would show twice.
    DEFDYN(iwa(), ifile, iresu, 1, kConsoleOutput, kConsoleOutput, ierr);
    return ierr;
  }
  I32 count(I32 array) { return DMSINF(iwa(), array, 1); }

  std::unique_ptr<test_store::TestStore> store_;
  layout::RecordOf<sy::kLayout, I32> ikey;
};

TEST_F(SimulationSetupTest, ArraysWithoutBodiesAndTheStepAfterTheDialogs) {
  EXPECT_EQ(defdyn("Y\nY\n\nY\n"), 0) << output();
  EXPECT_TRUE(shown("     ===============================\n     ===============================\n"
                    "     == SET SIMULATION PARAMETERS ==\n     ===============================\n"
                    "     ===============================\n"))
      << output();
  EXPECT_EQ(count(650), 30);
  EXPECT_EQ(count(652), 35);
  // One record more than there are bodies: without bodies 653 has (0 + 1) * 35 words and 654 has 2
  // * 35 * (0 + 1) = 70.
  EXPECT_EQ(count(653), 35);
  EXPECT_EQ(count(654), 70);
  EXPECT_EQ(count(655), 70);
  EXPECT_EQ(count(677), 0);
  EXPECT_EQ(count(686), 1);
  EXPECT_EQ(count(716), 1);
  EXPECT_EQ(count(717), 1);
  // No channel: the code table shrinks to nothing.
  EXPECT_EQ(count(656), 0);
  EXPECT_EQ(dms::array_view<I32>(iwa(), da::kSimulationParameters)(28), 3);
  EXPECT_EQ(dms::array_view<I32>(iwa(), da::kIntegrationInts)(8), 35);
  EXPECT_EQ(dms::array_view<I32>(iwa(), da::kIntegrationInts)(9), 0);
  for (const char* step : {"== CALCULATION PARAMETERS ==", "== METHOD PARAMETERS ==",
                           "== STORAGE PARAMETERS ==", "Write visualization file ?"})
    EXPECT_TRUE(shown(step)) << step << output();
}

TEST_F(SimulationSetupTest, ArraysOfTwoBodies) {
  ikey(sy::NBDY) = 2;
  ikey(sy::NIKBDY) = 260;
  ikey(sy::NIRBDY) = 70;
  ikey(sy::NFIXBD) = 200;
  ikey(sysdb::isys_body::kTrfDirections) = 3;
  place(ip::KBDY, 2 * 260);
  place(ip::IRBDY, 2 * 70);
  View1<I32> motmod = place(ip::MOTMOD, 2);
  motmod(1) = motmod(2) = 1;
  place(ip::MOELIM, 2 * 7);
  I32 ierr = 0;
  RESET_MAP();
  INIT_MAP(ORVA_NAMESPACE::kNamespaceCount, ierr);
  INIT_NAMESPACE(ORVA_NAMESPACE::kBodies, 2, 2, 0, ierr);
  for (const char* name : {"BARGE", "TUG"}) {
    I32 id = 0;
    ADD_ID(name, id, ORVA_NAMESPACE::kBodies, ierr);
  }
  EXPECT_EQ(defdyn("Y\nY\n\nY\n"), 0) << output();
  for (const auto& [array, n] : {std::pair{653, 3 * 35}, {654, 2 * 35 * 3}, {655, 2 * 35 * 3},
                                 {677, 36}, {685, 14}, {686, 42}, {716, 72}, {717, 16}})
    EXPECT_EQ(count(array), n) << array;
  // The calculation step marked the bodies' total-force group; the storage step keeps the
  // global position of both, six channels each.
  EXPECT_EQ(dms::array_view<I32>(iwa(), da::kGroupCounts)(7), 2);
  EXPECT_EQ(dms::array_view<I32>(iwa(), da::kIntegrationInts)(9), 12);
  EXPECT_EQ(count(656), 12);
  const View1<I32> table = dms::array_view<I32>(iwa(), da::kChannelTable);
  // A pair starts at word ((record - 1) * 35 + group - 1) * 2 + 1 with the count, followed by the
  // first channel. For group 29, global position, the count 6 of record 1 is word 57 and the first
  // channel 7 of record 2 is word 128.
  EXPECT_EQ(table(2 * 28 + 1), 6);
  EXPECT_EQ(table(2 * 35 + 2 * 28 + 2), 7);
}

TEST_F(SimulationSetupTest, AFailedAnalysisDialogIsReportedAtItsLabel) {
  SETVOK(vsw::IBATCH, 1);
  EXPECT_EQ(defdyn("N\n"), -1);
  EXPECT_TRUE(shown("ROUTINE - DEFANA")) << output();
  EXPECT_TRUE(shown("ROUTINE - DEFDYN\n *** AT OR NEAR LABEL  656")) << output();
  EXPECT_FALSE(shown("CALCULATION PARAMETERS"));
}

TEST_F(SimulationSetupTest, TheWaveValuesOfTheMethodDialog) {
  // A regular wave of three components, amplitudes 0, 2, 2: the first largest one leads.
  ikey(sy::IREW) = 1;
  const auto irewav =
      layout::record_view(sysdb::irewav::kLayout, place(ip::IREWAV, sysdb::irewav::kRecordWords));
  irewav(sysdb::irewav::kComponents) = 3;
  irewav(sysdb::irewav::kFirst) = 1;
  View1<I32> rrewav = place(ip::RREWAV, 12);
  const float values[12] = {0, 2, 2, 5, 6, 7, 0, 0, 0, 0.1f, 0.2f, 0.3f};
  // The words come in blocks of three, one per component: amplitudes in words 1 to 3, directions
  // in words 10 to 12. Component 2 is the first with amplitude 2, so its direction is word 9 + 2 =
  // 11, which holds 0.2.
  for (I32 k = 1; k <= 12; ++k) rrewav(k) = real_word(View1{std::span(values)}(k));
  MethodWaveData w = method_wave_data(iwa());
  EXPECT_FLOAT_EQ(w.wind_sea_direction, 0.2f);
  EXPECT_EQ(w.swell, 0);

  // A sea state with a numerical spectrum: the middle of its direction table; the swell
  // direction keeps what it had.
  ikey(sy::IIRW) = 1;
  const auto iirwav =
      layout::record_view(sysdb::iirwav::kLayout, place(ip::IIRWAV, sysdb::iirwav::kRecordWords));
  iirwav(sysdb::iirwav::kWindSpectrum) = sysdb::iirwav::kNumericSpectrum;
  iirwav(sysdb::iirwav::kSwellSpectrum) = 4;
  iirwav(sysdb::iirwav::kWindStart) = 1;
  iirwav(sysdb::iirwav::kNumericFrequencies) = 2;
  iirwav(sysdb::iirwav::kWindDirections) = 5;
  View1<I32> wavsp1 = place(ip::WAVSP1, 10);
  // The table starts at word 1 with 2 frequencies, and the 5 directions follow in words 3 to 7, so
  // the middle one is word 5. The regular wave is still selected here, which shows that the sea
  // state takes precedence.
  wavsp1(5) = real_word(1.5f);
  w = method_wave_data(iwa());
  EXPECT_FLOAT_EQ(w.wind_sea_direction, 1.5f);
  EXPECT_FLOAT_EQ(w.swell_direction, 0.0f);
  EXPECT_EQ(w.swell, 4);

  // Otherwise the directions of the sea state's two records.
  iirwav(sysdb::iirwav::kWindSpectrum) = 1;
  View1<I32> wadrp1 = place(ip::WADRP1, 2), wadrp2 = place(ip::WADRP2, 2);
  wadrp1(1) = real_word(0.7f);
  wadrp2(1) = real_word(-0.4f);
  w = method_wave_data(iwa());
  EXPECT_FLOAT_EQ(w.wind_sea_direction, 0.7f);
  EXPECT_FLOAT_EQ(w.swell_direction, -0.4f);

  // Neither: both 0.
  ikey(sy::IIRW) = 0;
  ikey(sy::IREW) = 0;
  // With no wave selected, the 0.7 and -0.4 of the call before are not carried over.
  w = method_wave_data(iwa());
  EXPECT_FLOAT_EQ(w.wind_sea_direction, 0.0f);
  EXPECT_FLOAT_EQ(w.swell_direction, 0.0f);
}

}  // namespace
}  // namespace orva::simulation_setup_test
