// The equilibrium search with the static force sum on the shared barge held by dynamic
// positioning in a current: the thrusters balance the current force and the body settles at its
// reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "base/views.h"
#include "base/work_array.h"
#include "records/store_shorthands.h"
#include "runadmin/defaults_file.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/static_batch_arguments.h"
#include "runadmin/sysdb_body.h"
#include "statics/static_force_sum.h"
#include "statics/static_solver.h"
#include "store/dms.h"
#include "sysdesc/system_reader.h"

namespace orva::static_dp_barge_test {
namespace {

using I32 = std::int32_t;
namespace ip = sysdb::ipdms;
namespace sy = sysdb::isys;
namespace kb = sysdb::kbdy;
namespace da = dynarr;

constexpr I32 kPrint = 10;

// A rotatable thruster at (X, Y) that follows its command at once.
std::string thruster(float x, float y) {
  return "THRU DATA\n4 1 0\n" + std::to_string(x) + " " + std::to_string(y) +
         " 0 0 0 1 0\n0 0 0 360\n0 100000 1\n0 1 0\n0\n";
}

// Quadratic current coefficients 2000 cos b in surge and 5000 sin b in sway, every 30 degrees.
const std::string kCurrentCoefficients =
    "QUAD CURR COEF\nfirst\nsecond\n7 1 1 100.0 50.0\n"
    "0 2000.0 0.0 0 0 0 0\n"
    "30 1732.1 2500.0 0 0 0 0\n"
    "60 1000.0 4330.1 0 0 0 0\n"
    "90 0.0 5000.0 0 0 0 0\n"
    "120 -1000.0 4330.1 0 0 0 0\n"
    "150 -1732.1 2500.0 0 0 0 0\n"
    "180 -2000.0 0.0 0 0 0 0\n";

// DP of the first kind: all freedoms allocated, DP on, reference at the origin heading 0, no
// wind treatment, no initial force; PID gains 2000, 2000, 1e6 with integral action.
const std::string kDp =
    "DYNA POSI SYST\nDP of the barge\nsecond line\n1\n1 1 1 1 1 0\n0 0 0 0 0 GLOBAL\n1 0 0 0\n"
    "0 0 0\nPID CONT DATA\n2000 2000 1e6\n1e4 1e4 1e7\n10 10 1e4\n/\n";

class StaticDpBargeTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    ASSERT_EQ(units().open(kPrint, "print.lis", OpenOptions{}), 0);
  }
  // The barge of the shared fixtures with GROUPS added; its current only.
  I32 read_barge(const std::string& groups) {
    std::string text = read_file(std::string(ORVA_SHARED_TESTDATA_DIR) + "/barge.dat");
    text.insert(text.rfind("END"), groups);
    write_file("sys.dat", text);
    wa_ = std::make_unique<WorkArray>(2'000'000);
    ipdms_.assign(1000, 0);
    SystemFileRequest file{"", "", 0, "sys.dat"};
    I32 iprog = 0, iresu = 0, ifile = 0, ierr = 0;
    std::string filnam;
    const std::array<I32, 6> date{2026, 12, 17, 6, 0, 0};
    REASYS(wa_->all(), wa_->nwords(), 1000, ipdms_, date, file, iprog, filnam, ifile, iresu, 1, 0,
           0, {}, {}, kPrint, ierr, default_group_readers(), default_sequence_routines());
    if (ierr < 0) return ierr;
    const auto isys = layout::record_view(sy::kLayout, array<I32>(ip::ISYS));
    for (const auto w : {sy::IREW, sy::IIRW, sy::IWISTA}) isys(w) = 0;
    define_static_arrays(ierr);
    return ierr;
  }
  // The static program's work arrays, as its storage set-up defines them.
  void define_static_arrays(I32& ierr) {
    const I32 n = layout::record_view(sy::kLayout, array<I32>(ip::ISYS))(sy::NBDY);
    const I32 ncpl = layout::record_view(sy::kLayout, array<I32>(ip::ISYS))(sy::NCPL);
    const auto define = [&](I32 number, I32 count, I32 words) {
      if (dms::array_extent(wa_->all(), number).nwords > 0) return;
      I32 iptr = 0;
      DEFAL1(wa_->all(), number, std::max(count, 1), words, iptr, number, ierr);
      const View1<I32> v = array<I32>(number);
      std::fill(v.begin(), v.end(), 0);
    };
    for (const auto& [number, count, words] :
         std::vector<std::array<I32, 3>>{{da::STATE, 12 * n, 2},
                                         {da::BODMAS, 108 * n, 1},
                                         {da::BODTRA, 9 * n, 2},
                                         {da::ACCGLB, 6 * n, 2},
                                         {da::VELLOC, 6 * n, 2},
                                         {da::VELTOT, 6 * n, 2},
                                         {da::kRetardationWork, 4000, 1},
                                         {da::STASAV, 12 * n, 1},
                                         {da::kDriftRecords, 18 * n, 1},
                                         {da::kStaticDamping, 6 * n, 1},
                                         {682, 1, 1},
                                         {683, 11 * ncpl, 1},
                                         {da::STATOT, 12 * n, 2},
                                         {da::kSimulationParameters, 25, 1},
                                         {da::kIntegrationInts, 20, 1},
                                         {da::STATEW, 12 * n, 2},
                                         {da::TRAINT, 9 * n, 2},
                                         {da::IAUXSY, n, 1},
                                         {785, 1, 1},
                                         {da::kStaticScratch, n * (108 * n + 18), 1}}) {
      define(number, count, words);
    }
    layout::record_view(sy::kLayout, array<I32>(ip::ISYS))(da::isys::kDriftReference) = 1;
  }
  template <class T>
  View1<T> array(I32 number) {
    return dms::array_view<T>(wa_->all(), number);
  }
  // Tight tolerances: the residual force of an accepted state is a small part of the loads.
  void equilibrium(I32& ierr) {
    install_static_force_sum();
    run_flags().DEFAULTS_BATCH = true;
    StaticBatchArguments& a = STATIC_BATCH_ARGUMENTS();
    a.BATCH_EQ_PERIOD = 100.0f;
    a.BATCH_EQ_POSITION_TOL = 0.001f;
    a.BATCH_EQ_DIRECTION_TOL = 0.001f;
    a.BATCH_EQ_TIME_STEP = 1.0f;
    a.BATCH_EQ_MAX_STEPS = 20000;
    a.BATCH_EQ_DAMPING = 1;
    I32 ifile = 0, iresu = 0;
    std::array<I32, 2> idword{};
    const StaticDialogue dia{ifile, iresu, idword};
    EQUILI(wa_->all(), equili_mode::kEquilibrium, dia, "SYS", "INI", std::string(17, ' '),
           TestPrint{}, 0, kPrint, ierr);
  }
  // Slot S of body 1's row of the force-component table.
  View1<double> slot(I32 s) {
    return array<double>(sysdb::ipdms::kBodyForceRecords).part(6 * (s - 1) + 1, 6);
  }
  View1<float> posini() { return array<float>(ip::POSINI); }
  std::string print_file() {
    units().close(kPrint);
    return read_file("print.lis");
  }

  std::unique_ptr<WorkArray> wa_;
  std::vector<I32> ipdms_;
};

TEST_F(StaticDpBargeTest, ThrustersBalanceTheCurrentAtTheReference) {
  ASSERT_EQ(read_barge(kCurrentCoefficients + "POSI SYST DATA\nDP barge\nthree thrusters\n" +
                       thruster(40, 0) + thruster(-40, 10) + thruster(0, -12) + kDp),
            0)
      << print_file();
  const auto isys = layout::record_view(sy::kLayout, array<I32>(ip::ISYS));
  ASSERT_GT(isys(sy::ICUSTA), 0);
  const auto kbdy = sysdb::record(kb::kLayout, array<I32>(ip::KBDY), 1, isys(sy::NIKBDY));
  ASSERT_EQ(kbdy(kb::kThrusterCount), 3);
  ASSERT_EQ(kbdy(kb::kDpGroupKind), 1);
  array<I32>(sysdb::ipdms::IACTDP)(1) = 1;
  // Heave, roll and pitch held.
  const View1<I32> moelim = sysdb::record(array<I32>(ip::MOELIM), 1, da::kEliminatedWords);
  moelim(1) = 3;
  moelim(2) = 3, moelim(3) = 4, moelim(4) = 5;
  I32 ierr = 0;
  equilibrium(ierr);
  ASSERT_EQ(ierr, 0) << print_file();
  EXPECT_TRUE(STATIC_BATCH_ARGUMENTS().BATCH_EQUILIBRIUM_FOUND) << print_file();
  CALCFOR(wa_->all(), TestPrint{}, 0, kPrint, ierr);
  ASSERT_EQ(ierr, 0) << print_file();
  // The thrusters' resultant against the current force (both models), surge, sway and yaw.
  const std::array<I32, 3> planar = {1, 2, 6};
  double largest = 0;
  for (const I32 i : planar) largest = std::max(largest, std::fabs(slot(10)(i) + slot(11)(i)));
  ASSERT_GT(largest, 100.0);
  for (const I32 i : planar) {
    const double current = slot(10)(i) + slot(11)(i);
    EXPECT_NEAR(slot(22)(i), -current, 1e-3 * largest) << i;
  }
  EXPECT_NEAR(posini()(1), 0.0f, 0.01f);
  EXPECT_NEAR(posini()(2), 0.0f, 0.01f);
  EXPECT_NEAR(posini()(6), 0.0f, 1e-4f);
  // The force that balances the current load is kept as the initial DP force of the dynamic run.
  const View1<float> rdyn = array<float>(ip::RDYN).from(kbdy(kb::kDpRealRecord));
  for (I32 k = 1; k <= 3; ++k) {
    const I32 i = View1{planar}(k);
    EXPECT_NEAR(rdyn(12 + k), -(slot(10)(i) + slot(11)(i)), 1e-3 * largest) << i;
  }
}

}  // namespace
}  // namespace orva::static_dp_barge_test
