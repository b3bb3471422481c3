// The static force sum at rest without waves against the dynamic one on the shared barge: the
// same models, so the same force, component by component.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "base/work_array.h"
#include "forces/force_sum.h"
#include "numerics/rotations.h"
#include "records/store_shorthands.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/result_buffers.h"
#include "runadmin/sysdb_body.h"
#include "statics/static_force_sum.h"
#include "store/dms.h"
#include "sysdesc/system_reader.h"

namespace orva::static_dynamic_agreement_test {
namespace {

using I32 = std::int32_t;
namespace ip = sysdb::ipdms;
namespace sy = sysdb::isys;
namespace da = dynarr;

class StaticDynamicAgreementTest : public test_support::FolderConsoleTest {
 protected:
  static constexpr I32 kNgrp = 35;

  I32 read_barge() {
    write_file("sys.dat", read_file(std::string(ORVA_SHARED_TESTDATA_DIR) + "/barge.dat"));
    wa_ = std::make_unique<WorkArray>(2'000'000);
    ipdms_.assign(1000, 0);
    SystemFileRequest file{"", "", 0, "sys.dat"};
    I32 iprog = 0, iresu = 0, ifile = 0, ierr = 0;
    std::string filnam;
    const std::array<I32, 6> date{2026, 12, 17, 6, 0, 0};
    REASYS(wa_->all(), wa_->nwords(), 1000, ipdms_, date, file, iprog, filnam, ifile, iresu, 1, 6,
           0, {}, {}, 6, ierr);
    return ierr;
  }
  template <class T>
  View1<T> array(I32 number) {
    return dms::array_view<T>(wa_->all(), number);
  }
  // The arrays both sums read besides the data base, zeroed; nothing stored.
  void define_run_arrays(I32 nbdy, I32& ierr) {
    const auto define = [&](I32 number, I32 n, I32 words) {
      if (dms::array_extent(wa_->all(), number).nwords > 0) return;
      I32 iptr = 0;
      DEFAL1(wa_->all(), number, std::max(n, 1), words, iptr, number, ierr);
      const View1<I32> v = array<I32>(number);
      std::fill(v.begin(), v.end(), 0);
    };
    define(da::kSimulationParameters, 30, 1);
    define(da::kChannelKinds, kNgrp * (nbdy + 1), 1);
    define(da::kMethodTable, 2 * kNgrp * nbdy, 1);
    define(da::kChannelTable, 2 * kNgrp * (nbdy + 1), 1);
    define(da::kComponentCodes, 1, 1);
    define(da::kIntegrationInts, 20, 1);
    define(da::kIntegrationReals, 20, 1);
    define(da::kResultBuffers, 8, 1);
    for (const I32 a : {da::STATE, da::STATOT}) define(a, 12 * nbdy, 2);
    for (const I32 a : {da::VELLOC, da::VELTOT}) define(a, 6 * nbdy, 2);
    define(da::BODMAS, 108 * nbdy, 1);
    for (const I32 a : {da::BODTRA, da::TRATOT}) define(a, 9 * nbdy, 2);
    define(da::kRotationPairs, 18 * nbdy, 2);
    define(da::kVelocityHistory, 2 * nbdy, 1);
    define(669, 100, 1);
    define(da::kRetardationWork, 4000, 1);
    define(da::kRetardationTerms, 100, 1);
    define(da::kRetardationFunctions, 100, 1);
    SET_NNCHAN(0);
    SET_IBUF(1);
    const auto ipar = layout::record_view(da::intint::kLayout, array<I32>(da::kIntegrationInts));
    ipar(da::intint::kGroups) = kNgrp;
    ipar(da::intint::kBlockLength) = 4;
    ipar(da::intint::NEXTRA) = 1;
    layout::record_view(da::intreal::kLayout,
                        array<float>(da::kIntegrationReals))(da::intreal::DT) = 1.0f;
  }

  std::unique_ptr<WorkArray> wa_;
  std::vector<I32> ipdms_;
};

TEST_F(StaticDynamicAgreementTest, ModeOneAtRestWithoutWavesIsTheDynamicSum) {
  ASSERT_EQ(read_barge(), 0) << output();
  const auto isys = layout::record_view(sy::kLayout, array<I32>(ip::ISYS));
  const I32 nbdy = isys(sy::NBDY);
  ASSERT_EQ(nbdy, 1);
  // No waves, wind or current chosen.
  for (const auto w : {sy::IREW, sy::IIRW, sy::ICUSTA, sy::IWISTA}) isys(w) = 0;
  I32 ierr = 0;
  define_run_arrays(nbdy, ierr);
  ASSERT_EQ(ierr, 0);
  // At rest, out of its equilibrium: heave -1.5, roll 0.02, pitch -0.01, yaw 0.3.
  const View1<double> s = array<double>(da::STATE);
  s(3) = -1.5, s(4) = 0.02, s(5) = -0.01, s(6) = 0.3;
  D_TRAMAT(s.span(4, 3), array<double>(da::BODTRA).all());
  const View1<double> pairs = array<double>(da::kRotationPairs);
  const std::array<double, 3> with_yaw = {s(4), s(5), s(6)}, without_yaw = {s(4), s(5), 0.0};
  D_TRAMAT(with_yaw, pairs.span(1, 9));
  D_TRAMAT(without_yaw, pairs.span(10, 9));
  // The dynamic sum computes the force groups its run set-up switched on: restoring (group 9)
  // for a body with stiffness data.
  ASSERT_EQ(sysdb::record(sysdb::irbdy::kLayout, array<I32>(ip::IRBDY), 1,
                          isys(sy::NIRBDY))(sysdb::irbdy::kStiffnessGiven),
            1);
  array<I32>(da::kChannelKinds)(9) = 2;

  EvaluationContext dynamic;
  dynamic.iwa = wa_->all();
  dynamic.dt = 1.0f;
  dynamic.dtsub = 1.0;
  dynamic.step = 1;
  dynamic.block_index = 1;
  dynamic.substep = 1;
  dynamic.nextra = 1;
  dynamic.lpu = 6;
  std::array<double, 18> fores{}, foress{};
  std::array<float, 36> amdhf{}, stiff{};
  FORES(dynamic, 1, fores, amdhf, ierr);
  ASSERT_EQ(ierr, 0) << output();
  const std::vector<double> fores_table(array<double>(150).begin(), array<double>(150).end());

  StaticForceCall call = static_force_call(wa_->all(), static_mode::kStatic, nbdy, 0.0, 1000.0, 0, 6);
  FORESS(call, 1, foress, stiff, ierr);
  ASSERT_EQ(ierr, 0) << output();
  // Columns 2 and 3 to the bit; column 1 differs only in that the static sum enters the
  // restoring force rounded to single precision.
  const View1<const double> dyn(fores_table);
  for (I32 i = 1; i <= 6; ++i) {
    EXPECT_EQ(View1{foress}(i), dyn(i) + static_cast<float>(dyn(18 + i))) << i;
    EXPECT_FLOAT_EQ(View1{foress}(i), View1{fores}(i)) << i;
    EXPECT_EQ(View1{foress}(6 + i), View1{fores}(6 + i)) << i;
    EXPECT_EQ(View1{foress}(12 + i), View1{fores}(12 + i)) << i;
  }
  EXPECT_NE(View1{foress}(3), 0.0);
  // The slots both write agree too (gravity, restoring); the total is the dynamic sum's.
  const View1<const double> table = array<double>(150);
  for (I32 i = 1; i <= 6; ++i) {
    EXPECT_FLOAT_EQ(table(6 * 28 + i),
                    View1{fores}(i) + View1{fores}(6 + i) + View1{fores}(12 + i));
  }
  for (const I32 slot : {1, 4}) {
    for (I32 i = 1; i <= 6; ++i) {
      const I32 at = 6 * (slot - 1) + i;
      EXPECT_EQ(table(at), View1<const double>(fores_table)(at)) << slot << " " << i;
    }
  }
}

}  // namespace
}  // namespace orva::static_dynamic_agreement_test
