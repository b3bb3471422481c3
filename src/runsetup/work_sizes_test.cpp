#include "runsetup/work_sizes.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "base/views.h"
#include "base/work_array.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_slender_waves.h"
#include "runadmin/test_store_fixture.h"

namespace orva::work_sizes_test {
namespace {

using I32 = std::int32_t;
namespace sy = sysdb::isys;
namespace kb = sysdb::kbdy;
namespace da = dynarr;

constexpr I32 kNgrp = 35;
constexpr I32 kNikbdy = 170;
constexpr I32 kNirbdy = 70;

I32 real_word(float x) { return std::bit_cast<I32>(x); }

// A store holding the system control array and the simulation arrays of a run of nbdy bodies.
class WorkSizesTest : public test_support::FolderConsoleTest {
 protected:
  void make(I32 nbdy, I32 nwords = 200000) {
    store_ = std::make_unique<test_store::TestStore>(nwords);
    I32 ierr = 0;
    store_->open(ierr);
    ASSERT_EQ(ierr, 0);
    ikey = layout::record_view(sy::kLayout, store_->array<I32>(sysdb::ipdms::ISYS));
    store_->bodies(nbdy, kNikbdy, kNirbdy, ierr);
    kbdy = store_->array<I32>(sysdb::ipdms::KBDY);
    irbdy = store_->array<I32>(sysdb::ipdms::IRBDY);
    a650 = layout::record_view(da::simpar::kLayout, place(da::kSimulationParameters, 30));
    iact = place(da::kChannelKinds, (nbdy + 1) * kNgrp);
    imeth = place(da::kMethodTable, 2 * (nbdy + 1) * kNgrp);
    a655 = place(da::kChannelTable, 2 * (nbdy + 1) * kNgrp);
    a657 = layout::record_view(da::intint::kLayout, place(da::kIntegrationInts, 20));
    a658 = layout::record_view(da::intreal::kLayout, place(da::kIntegrationReals, 20));
    a658(da::intreal::DT) = real_word(0.25f);
  }
  View1<I32> place(I32 array, I32 n) {
    I32 ierr = 0;
    const View1<I32> v = store_->define<I32>(array, n, ierr);
    EXPECT_EQ(ierr, 0);
    return v;
  }
  std::span<I32> iwa() { return store_->iwa(); }
  I32& k(I32 body, layout::word_t<kb::kLayout> word) {
    return sysdb::record(kb::kLayout, kbdy, body, kNikbdy)(word);
  }

  std::unique_ptr<test_store::TestStore> store_;
  layout::RecordOf<sy::kLayout, I32> ikey;
  layout::RecordOf<da::simpar::kLayout, I32> a650;
  layout::RecordOf<da::intint::kLayout, I32> a657;
  layout::RecordOf<da::intreal::kLayout, I32> a658;
  View1<I32> kbdy, irbdy, iact, imeth, a655;
};

TEST_F(WorkSizesTest, RetardationHistoriesFollowTheSampling) {
  // Body 1 without retardation, body 2 with one function of 101 samples at 0.1 s; DT 0.25.
  const std::vector<I32> kretf = {0, 101, 0, 0};
  const std::vector<float> retf = {0.1f};
  std::vector<I32> kb(2 * kNikbdy, 0), act(3 * kNgrp, 0);
  View1 kv{std::span(kb)};
  sysdb::record(kb::kLayout, kv, 1, kNikbdy)(kb::kRetardationSteps) = 5;
  const auto body2 = sysdb::record(kb::kLayout, kv, 2, kNikbdy);
  body2(kb::kRetardationSteps) = 101;
  body2(kb::kRetardationStart) = 1;
  body2(kb::kRetardationUse) = 1;
  body2(kb::kFirstRetardationTerm) = 0;
  View1{std::span(act)}(kNgrp + 8) = 2;
  const std::vector<float> a658 = {0.25f};
  I32 s1 = 0, lmax = 0, s4 = 0;
  CALRET(kNikbdy, kb, 2, kretf, retf, a658, kNgrp, act, s1, lmax, s4);
  // trunc(100 x 0.1 / 0.25 + 1) = 41 steps: the same 10 s of memory; body 1 gets 1 step.
  EXPECT_EQ(s1, 1 + 41 + 1);
  EXPECT_EQ(lmax, 101);
  EXPECT_EQ(s4, 6 * 1 + 6 * 41);

  // The couplings: samples 101 and 11 at 0.1 s, one place empty.
  std::vector<I32> khcpl(100, 0);
  std::vector<float> rhcpl(50, 0.0f);
  View1 kh{std::span(khcpl)};
  kh(15) = 4;
  View1{std::span(rhcpl)}(40) = 0.1f;
  kh(17) = 101;
  kh(21) = 11;
  kh(19) = -3;
  I32 t = 0, d = 0;
  CARETH(a658, 100, 1, khcpl, rhcpl, t, d);
  EXPECT_EQ(d, 41 + 5);
  EXPECT_EQ(t, 41 + 2 + 5 + 2);
  CARETH(a658, 100, 0, khcpl, rhcpl, t, d);
  EXPECT_EQ(t + d, 0);
}

TEST_F(WorkSizesTest, WorkSizesOfOneBody) {
  make(1);
  const View1<I32> kretf = place(sysdb::ipdms::KRETF, 4);
  const View1<I32> retf = place(sysdb::ipdms::RETF, 1);
  const View1<I32> kdyn = place(sysdb::ipdms::KDYN, 4);
  const auto iirwav = layout::record_view(sysdb::iirwav::kLayout, place(sysdb::ipdms::IIRWAV, 14));
  kretf(2) = 101;
  retf(1) = real_word(0.1f);
  k(1, kb::kRetardationSteps) = 101;
  k(1, kb::kRetardationStart) = 1;
  k(1, kb::kRetardationUse) = 1;
  iact(8) = 2;
  k(1, kb::kWindDirections) = 400;
  ikey(sy::MAXTHR) = 30;
  layout::record_view(sysdb::irbdy::kLayout, irbdy)(sysdb::irbdy::kDpGroup) = 1;
  kdyn(1) = 2;
  imeth(33) = 1;
  k(1, kb::kDriftDirections) = 10;
  k(1, kb::kDriftFrequencies) = 20;
  a650(da::simpar::NT) = 2048;
  I32 ierr = 5;
  DEFWRK(iwa(), kConsoleOutput, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(ikey(da::isys::kHistoryWords), 6 * 41);
  EXPECT_EQ(ikey(da::isys::kRetardationWords), 43);
  EXPECT_EQ(ikey(da::isys::kLongestHistory), 101);
  EXPECT_EQ(ikey(da::isys::kDpWords), 109);
  EXPECT_EQ(ikey(da::isys::kSpareArrayWords), 1);
  EXPECT_EQ(ikey(da::isys::kCouplingFunctionWords), 0);
  // Without a sea state the drift forces need nothing: the thrusters' 900 words rule.
  EXPECT_EQ(ikey(da::isys::kResampleWords), 900);
  // With one: 5 x 10 + 2 x 1024 + 2, and the 20 frequencies of a parametric spectrum.
  ikey(sy::IIRW) = 1;
  iirwav(sysdb::iirwav::kWindSpectrum) = 3;
  DEFWRK(iwa(), kConsoleOutput, ierr);
  EXPECT_EQ(ikey(da::isys::kResampleWords), 2120);
  iirwav(sysdb::iirwav::kWindSpectrum) = 100;
  DEFWRK(iwa(), kConsoleOutput, ierr);
  EXPECT_EQ(ikey(da::isys::kResampleWords), 2100);

  a658(da::intreal::DT) = 0;
  ikey(da::isys::kResampleWords) = 7;
  DEFWRK(iwa(), kConsoleOutput, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(ikey(da::isys::kResampleWords), 7);
}

TEST_F(WorkSizesTest, ResultBlocks) {
  struct Case {
    I32 nt, b, k, last;
  };
  for (const Case& c : {Case{7, 4, 2, 3}, Case{2048, 1024, 2, 0}}) {
    make(0);
    a650(da::simpar::NT) = c.nt;
    a657(da::intint::NNCHAN) = 3;
    I32 ierr = 5;
    DEFSEQ(iwa(), kConsoleOutput, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(a657(da::intint::kBlockLength), c.b) << c.nt;
    EXPECT_EQ(a657(da::intint::kBlocks), c.k);
    EXPECT_EQ(a657(da::intint::kLastBlock), c.last);
  }
  // 4,000 channels of 2^20 steps: the first count that fits a billion words is 9 blocks (8 of
  // 131,072 steps need 1,048,640,000 words), past the 32-bit range on the way.
  I32 b = 0, k = 0;
  std::int64_t need = 0;
  EXPECT_TRUE(result_blocks(1000000000, 1 << 20, 4000, b, k, need));
  EXPECT_EQ(k, 9);
  EXPECT_EQ(b, 116509);
  EXPECT_EQ(need, 932144000);
  EXPECT_FALSE(result_blocks(1000, 1 << 20, 4000, b, k, need));
  // The room that would do is the least need of the counts that give blocks of 4 steps or more:
  // 2 a (NT / k + k) is least at k = sqrt(NT) = 1024, blocks of 1024 steps.
  EXPECT_EQ(need, 2 * 4000 * (1024 + 1024));
}

TEST_F(WorkSizesTest, TooFewStepsForTwoBlocks) {
  make(0);
  a650(da::simpar::NT) = 6;
  a657(da::intint::kBlockLength) = 77;
  I32 ierr = 0;
  DEFSEQ(iwa(), kConsoleOutput, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_NE(output().find("\n     *** ERROR ***.  Working array too small.\n"
                          "         Free size of working array ="),
            std::string::npos)
      << output();
  EXPECT_NE(output().find("         Required size              =         0\n"
                          "         Too few time steps for two result blocks of 4 steps: NT =  "
                          "       6, at least 7 needed.\n"),
            std::string::npos)
      << output();
  EXPECT_NE(output().find("DEFSEQ"), std::string::npos);
  EXPECT_EQ(a657(da::intint::kBlockLength), 77);
}

TEST_F(WorkSizesTest, TheReserveGrowsWithTheWaveMethod) {
  // A store that fits a run without waves leaves no room for the visualised surface of 1024
  // and 256 patch points.
  make(0, 40000);
  a650(da::simpar::NT) = 2048;
  a657(da::intint::NNCHAN) = 2;
  I32 ierr = 0;
  DEFSEQ(iwa(), kConsoleOutput, ierr);
  EXPECT_EQ(ierr, 0);
  a650(da::simpar::METWAV) = 4;
  a650(da::simpar::kPatchPointsLarge) = 1024;
  a650(da::simpar::kPatchPointsSmall) = 256;
  DEFSEQ(iwa(), kConsoleOutput, ierr);
  EXPECT_EQ(ierr, -1);
  // 1280^2 = 1,638,400: the surface takes 2 x (4,096,000 + 1,638,400) + 4,915,200 words.
  EXPECT_NE(output().find("Free size of working array = -163"), std::string::npos) << output();
  // A store too small for a run of enough steps says nothing about the steps.
  EXPECT_EQ(output().find("Too few time steps"), std::string::npos) << output();
}

}  // namespace
}  // namespace orva::work_sizes_test
