/*
 * Checks how DEFCAL turns body flags and the wind and wave methods of the run into one calculation
 * code per body and channel group, plus a count per group. A test calls make() first, which builds
 * the store and leaves views on its arrays. It then sets words through those views, runs defcal()
 * and reads back codes, counts and printed text. DEFCAL gets its data through iwa(), so a value
 * must be in the store before defcal() is called.
 */
#include "runsetup/calculation_parameters.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "base/views.h"
#include "base/work_array.h"
#include "dialogue/switch_table.h"
#include "runadmin/defaults_file.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/id_map.h"
#include "runadmin/runtime_parameters.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_slender_waves.h"
#include "runadmin/test_store_fixture.h"

namespace orva::calculation_parameters_test {
namespace {

using I32 = std::int32_t;
namespace sy = sysdb::isys;
namespace kb = sysdb::kbdy;
namespace rb = sysdb::irbdy;
namespace da = dynarr;

constexpr I32 kNgrp = 35;
constexpr I32 kNikbdy = 260;
constexpr I32 kNirbdy = 70;

// A store with the system control array, nbdy bodies named B1, B2, ... and the records 650, 652
// and 653; the print file is the screen.
class CalculationTest : public test_support::FolderConsoleTest {
 protected:
  void make(I32 nbdy) {
    nbdy_ = nbdy;
    store_ = std::make_unique<test_store::TestStore>(100000);
    I32 ierr = 0;
    store_->open(ierr);
    ikey = layout::record_view(sy::kLayout, store_->array<I32>(sysdb::ipdms::ISYS));
    store_->bodies(nbdy, kNikbdy, kNirbdy, ierr, kb::kFixedWords);
    kbdy = store_->array<I32>(sysdb::ipdms::KBDY);
    rbdy = store_->array<I32>(sysdb::ipdms::IRBDY);
    kxfo = place(sysdb::ipdms::KXFO, 10);
    iwinpa = place(sysdb::ipdms::IWINPA, 16);
    a650 = layout::record_view(da::simpar::kLayout, place(da::kSimulationParameters, 30));
    grpact = place(da::kGroupCounts, kNgrp);
    // Rows of 35 codes, one per body and a last one for the origin record: two bodies give 105
    // words, with the origin in row 3.
    iact = place(da::kChannelKinds, (nbdy + 1) * kNgrp);
    RESET_MAP();
    INIT_MAP(ORVA_NAMESPACE::kNamespaceCount, ierr);
    // std::max keeps room for one identifier when nbdy is 0.
    INIT_NAMESPACE(ORVA_NAMESPACE::kBodies, std::max(nbdy, 1), 2, 0, ierr);
    for (I32 b = 1; b <= nbdy; ++b) {
      I32 id = 0;
      ADD_ID("B" + std::to_string(b), id, ORVA_NAMESPACE::kBodies, ierr);
    }
    // Bodies start as type 1; a test that needs another type must overwrite it after make().
    for (I32 b = 1; b <= nbdy; ++b) k(b, kb::IBDTYP) = 1;
  }
  // A store error marks the test as failed but does not stop it, so the view is returned either
  // way.
  View1<I32> place(I32 array, I32 n) {
    I32 ierr = 0;
    const View1<I32> v = store_->define<I32>(array, n, ierr);
    EXPECT_EQ(ierr, 0);
    return v;
  }
  std::span<I32> iwa() { return store_->iwa(); }
  auto kbody(I32 b) { return sysdb::record(kb::kLayout, kbdy, b, kNikbdy); }
  I32& k(I32 b, layout::word_t<kb::kLayout> w) { return kbody(b)(w); }
  I32& r(I32 b, layout::word_t<rb::kLayout> w) {
    return sysdb::record(rb::kLayout, rbdy, b, kNirbdy)(w);
  }
  // Indices count from 1: with two bodies code(2, 8) reads word 43, and code(3, 2), in the
  // origin's row, reads word 72.
  I32 code(I32 b, I32 g) { return iact((b - 1) * kNgrp + g); }
  I32 defcal() {
    I32 ifile = 0, iresu = 0, ierr = 0;
    DEFCAL(iwa(), kNgrp, ifile, iresu, 1, kConsoleOutput, kConsoleOutput, ierr);
    return ierr;
  }

  I32 nbdy_ = 0;
  std::unique_ptr<test_store::TestStore> store_;
  layout::RecordOf<sy::kLayout, I32> ikey;
  layout::RecordOf<da::simpar::kLayout, I32> a650;
  View1<I32> kbdy, rbdy, kxfo, iwinpa, grpact, iact;
};

TEST_F(CalculationTest, NoWavesNoWind) {
  make(2);
  // Body 1 carries wind and drift flags, but the test chooses no wind or wave method, so the flags
  // alone must not produce a wind code. The retardation flag of body 2 takes effect without either
  // method.
  r(1, rb::kWindCoefficients) = 1;
  r(1, rb::kDriftForces) = 1;
  r(2, rb::kRetardation) = 1;
  ASSERT_EQ(defcal(), 0);
  for (const char* line :
       {"== CALCULATION PARAMETERS ==", "No WIND VELOCITY and FORCE will be calculated",
        "No WAVE PARTICLE MOTION and SMALL BODY FORCE will be calculated",
        "No 1.ORDER WAVE FORCE will be calculated", "No 2.ORDER WAVE FORCE will be calculated",
        "No WAVE DRIFT DAMPING FORCE (Newman) will be calculated",
        "No QTF FORCE will be calculated", "No GENERAL LINE FORCE will be calculated",
        "RETARDATION FORCE will be calculated for", "the following bodies:",
        "Body no.   Body identifier", "\n         2       B2"})
    EXPECT_NE(output().find(line), std::string::npos) << line << "\n" << output();
  EXPECT_EQ(grpact(1) + grpact(13) + grpact(2) + grpact(17), 0);
  EXPECT_EQ(code(1, 1), 0);
  EXPECT_EQ(code(2, 8), 2);
  EXPECT_EQ(grpact(8), 1);
  // These groups count both bodies although the test sets no flag for them.
  for (const I32 g : {7, 29, 30, 32}) EXPECT_EQ(grpact(g), 2) << g;
  EXPECT_EQ(output().find("TOTAL"), std::string::npos);
}

TEST_F(CalculationTest, SpecialCodesOfMotionInputFileForcesAndWindFields) {
  make(2);
  // Motion taken from input gives body 1 code 3 in group 29, where body 2, still type 1, gets 2.
  k(1, kb::IBDTYP) = sysdb::body_type::kMotionAsInput;
  k(1, kb::IMOTIN) = 1;
  // Body 2: two external forces, the second read from a file.
  r(2, rb::kExternalForceGroup) = 1;
  k(2, kb::kExternalForceCount) = 2;
  const kb::ListLengths lists{200, 0, 0, 0, 0, 0};
  // The two words hold positions in KXFO: force 1 uses entry 1 and force 2 entry 5, filled below
  // with 1 and 2. One force read from a file is enough to make the body's code in group 25 a 3.
  kbody(2)(kb::external_force_word(lists, 1)) = 1;
  kbody(2)(kb::external_force_word(lists, 2)) = 5;
  kxfo(1) = 1;
  kxfo(5) = 2;
  // Wind method 1 with a wind field of type 10.
  a650(da::simpar::kWindMethod) = 1;
  // IWISTA gives the position of the wind record in IWINPA; 1 puts it at the start, where the view
  // on the next line begins.
  ikey(sy::IWISTA) = 1;
  layout::record_view(sysdb::iwinpa::kLayout, iwinpa)(sysdb::iwinpa::kType) = 10;
  r(1, rb::kWindCoefficients) = 1;
  ASSERT_EQ(defcal(), 0);
  EXPECT_EQ(code(1, 29), 3);
  EXPECT_EQ(code(2, 29), 2);
  EXPECT_EQ(code(2, 25), 3);
  EXPECT_EQ(code(1, 1), 2);
  EXPECT_EQ(code(1, 13), 2);
  EXPECT_EQ(code(2, 1), 0);
  EXPECT_EQ(grpact(1), 1);
  EXPECT_EQ(code(3, 1), 0);  // the origin record is not marked for wind
  EXPECT_NE(output().find("WIND FORCES will be calculated for the following bodies :"),
            std::string::npos);
}

TEST_F(CalculationTest, WaveQuantitiesByMethod) {
  struct Case {
    I32 metwav;
    I32 first1, first2, qtf, damping, origin;
  };
  // METWAV 1 gives code 1 for the first-order force of body 1 and for group 2 of the origin
  // record, while 3 and 4 give 2. The QTF code stays 1 and the drift damping code 2 in all three
  // cases.
  for (const Case& c : {Case{1, 1, 1, 1, 2, 1}, Case{3, 2, 2, 1, 2, 2}, Case{4, 2, 2, 1, 2, 2}}) {
    restart();
    make(2);
    a650(da::simpar::METWAV) = c.metwav;
    for (I32 b = 1; b <= 2; ++b) r(b, rb::kWaveTrf) = 1;
    r(1, rb::kQtf) = 1;
    r(2, rb::kDriftDamping) = 1;
    k(2, kb::IBDTYP) = 2;  // separated motions: no first-order force, always group 33
    ASSERT_EQ(defcal(), 0);
    EXPECT_EQ(code(1, 12), c.first1) << c.metwav;
    EXPECT_EQ(code(1, 18), c.qtf);
    EXPECT_EQ(code(2, 28), c.damping);
    EXPECT_EQ(code(3, 2), c.origin);
    EXPECT_EQ(code(2, 12), 0);
    EXPECT_EQ(code(2, 33), 2);
    EXPECT_EQ(grpact(33), 1);
    // Body 2 has code 2 in group 28 while the group count stays 0, so a zero count does not prove
    // that no body is marked.
    EXPECT_EQ(grpact(28), 0);
    EXPECT_EQ(grpact(2), 1);
    EXPECT_EQ(grpact(12), 1);
  }
}

TEST_F(CalculationTest, PerBodyMenusTakeTheKeysUnderTheBatchLock) {
  make(2);
  a650(da::simpar::METWAV) = 2;
  for (I32 b = 1; b <= 2; ++b) r(b, rb::kWaveTrf) = 1;
  I32 ierr = 0;
  INIT_RUNTIMEPARAMETERS(2, ierr);
  // The key gives 2 to body 1 and 1 to body 2, while the lines typed below say 1 twice. A 2 for
  // body 1 can therefore only come from the key.
  const std::vector<I32> answers = {2, 1};
  set_runtime_integers("opt_first_order_wave_force", answers, ierr);
  run_flags().RUNPAR_FILE_GIVEN = true;
  SETVOK(vsw::IBLOCK, 1);
  type("1\n1\n");
  ASSERT_EQ(defcal(), 0);
  EXPECT_EQ(code(1, 12), 2);
  EXPECT_EQ(code(2, 12), 1);
  std::string line;
  EXPECT_EQ(units().read_line(kConsoleInput, line), 0);  // nothing was read from the terminal
  EXPECT_EQ(line, "1");
}

}  // namespace
}  // namespace orva::calculation_parameters_test
