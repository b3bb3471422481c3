// The equilibrium search with the static force sum on the shared barge read from its file:
// between two opposed force-elongation elements, and on four catenary lines (the free-floating
// barge is barge_equilibrium_test.cpp's).
#include <gtest/gtest.h>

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
#include "runadmin/sysdb_positioning.h"
#include "runadmin/sysdb_turbines_lines.h"
#include "statics/static_force_sum.h"
#include "statics/static_solver.h"
#include "store/dms.h"
#include "sysdesc/system_reader.h"

namespace orva::static_barge_test {
namespace {

using I32 = std::int32_t;
namespace ip = sysdb::ipdms;
namespace sy = sysdb::isys;
namespace da = dynarr;

constexpr I32 kPrint = 10;

class StaticBargeTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    ASSERT_EQ(units().open(kPrint, "print.lis", OpenOptions{}), 0);
  }
  // The barge of the shared fixtures with GROUPS added to its body data; no wave, wind or current
  // chosen. ierr of the reading.
  I32 read_barge(const std::string& groups = "") {
    std::string text = read_file(std::string(ORVA_SHARED_TESTDATA_DIR) + "/barge.dat");
    text.insert(text.rfind("END"), groups);
    write_file("sys.dat", text);
    wa_ = std::make_unique<WorkArray>(2'000'000);
    ipdms_.assign(1000, 0);
    SystemFileRequest file{"", "", 0, "sys.dat"};
    I32 iprog = 0, iresu = 0, ifile = 0, ierr = 0;
    std::string filnam;
    const std::array<I32, 6> date{2026, 12, 17, 6, 0, 0};
    // The elements' initialisation after reading is not built yet: the tests set the
    // zero-elongation lengths themselves.
    SequenceRoutines sequence = default_sequence_routines();
    sequence.inielm = [](ReaderContext&) { return 0; };
    REASYS(wa_->all(), wa_->nwords(), 1000, ipdms_, date, file, iprog, filnam, ifile, iresu, 1, 0,
           0, {}, {}, kPrint, ierr, default_group_readers(), sequence);
    if (ierr < 0) return ierr;
    const auto isys = layout::record_view(sy::kLayout, array<I32>(ip::ISYS));
    for (const auto w : {sy::IREW, sy::IIRW, sy::ICUSTA, sy::IWISTA}) isys(w) = 0;
    define_static_arrays(ierr);
    return ierr;
  }
  // The static program's work arrays, as its storage set-up defines them.
  void define_static_arrays(I32& ierr) {
    const I32 n = layout::record_view(sy::kLayout, array<I32>(ip::ISYS))(sy::NBDY);
    const auto define = [&](I32 number, I32 count, I32 words) {
      if (dms::array_extent(wa_->all(), number).nwords > 0) return;
      I32 iptr = 0;
      DEFAL1(wa_->all(), number, std::max(count, 1), words, iptr, number, ierr);
      const View1<I32> v = array<I32>(number);
      std::fill(v.begin(), v.end(), 0);
    };
    // Exactly the static program's set, in its order.
    const I32 ncpl = layout::record_view(sy::kLayout, array<I32>(ip::ISYS))(sy::NCPL);
    define(da::STATE, 12 * n, 2);
    define(da::BODMAS, 108 * n, 1);
    define(da::BODTRA, 9 * n, 2);
    define(da::ACCGLB, 6 * n, 2);
    define(da::VELLOC, 6 * n, 2);
    define(da::VELTOT, 6 * n, 2);
    define(da::kRetardationWork, 4000, 1);
    define(da::STASAV, 12 * n, 1);
    define(da::kDriftRecords, 18 * n, 1);
    define(da::kStaticDamping, 6 * n, 1);
    define(682, 1, 1);
    define(683, 11 * ncpl, 1);
    define(da::STATOT, 12 * n, 2);
    define(da::kSimulationParameters, 25, 1);
    define(da::kIntegrationInts, 20, 1);
    define(da::STATEW, 12 * n, 2);
    define(da::TRAINT, 9 * n, 2);
    define(da::IAUXSY, n, 1);
    define(785, 1, 1);
    define(da::kStaticScratch, n * (108 * n + 18), 1);
    layout::record_view(sy::kLayout, array<I32>(ip::ISYS))(da::isys::kDriftReference) = 1;
  }
  template <class T>
  View1<T> array(I32 number) {
    return dms::array_view<T>(wa_->all(), number);
  }
  void equilibrium(I32& ierr) {
    install_static_force_sum();
    run_flags().DEFAULTS_BATCH = true;
    StaticBatchArguments& a = STATIC_BATCH_ARGUMENTS();
    a.BATCH_EQ_PERIOD = 100.0f;
    a.BATCH_EQ_POSITION_TOL = 0.1f;
    a.BATCH_EQ_DIRECTION_TOL = 0.1f;
    a.BATCH_EQ_TIME_STEP = 1.0f;
    a.BATCH_EQ_MAX_STEPS = 10000;
    a.BATCH_EQ_DAMPING = 1;
    I32 ifile = 0, iresu = 0;
    std::array<I32, 2> idword{};
    const StaticDialogue dia{ifile, iresu, idword};
    EQUILI(wa_->all(), equili_mode::kEquilibrium, dia, "SYS", "INI", std::string(17, ' '),
           TestPrint{}, 0, kPrint, ierr);
  }
  View1<float> posini() { return array<float>(ip::POSINI); }
  std::string print_file() {
    units().close(kPrint);
    return read_file("print.lis");
  }

  std::unique_ptr<WorkArray> wa_;
  std::vector<I32> ipdms_;
};

// A force-elongation element from the body origin to the end point (X, 0, 0) on the water line,
// level with the origin of the floating barge, whose tension rises linearly by K per unit
// elongation from 0; its zero-elongation length is set so that it pulls with T when the body
// floats at x = 0.
std::string elongation_element(float x, float k, float t) {
  return "FIXE FORC ELON\n2 3 1 " + std::to_string(t) + " 0 0\n0 0 0 " + std::to_string(x) +
         " 0 0\n0 0 0\n20 " + std::to_string(20.0f * k) + " 0\n0\n";
}

TEST_F(StaticBargeTest, BargeBetweenTwoOpposedElementsSettlesWhereTheyBalance) {
  constexpr float k1 = 100.0f, t1 = 1000.0f, k2 = 300.0f, t2 = 200.0f;
  ASSERT_EQ(read_barge("POSI SYST DATA\nTwo opposed elements\nalong x\n" +
                       elongation_element(100.0f, k1, t1) + elongation_element(-100.0f, k2, t2)),
            0)
      << print_file();
  const auto isys = layout::record_view(sy::kLayout, array<I32>(ip::ISYS));
  const auto kbdy =
      sysdb::record(sysdb::kbdy::kLayout, array<I32>(ip::KBDY), 1, isys(sy::NIKBDY));
  ASSERT_EQ(kbdy(sysdb::kbdy::NELM), 2);
  // Zero-elongation lengths: 100 - T / K from each end point.
  const View1<float> relm = array<float>(ip::RELM);
  const std::array<float, 2> tk = {t1 / k1, t2 / k2};
  for (I32 e = 1; e <= 2; ++e) {
    const I32 r = kbdy(sysdb::kbdy::element_real_word(sysdb::kbdy::kFixedWords, isys(sy::MAXELM), e));
    relm(r + 3 * 2 + 17 - 1) = 100.0f - View1{tk}(e);
  }
  I32 ierr = 0;
  equilibrium(ierr);
  ASSERT_EQ(ierr, 0) << print_file();
  EXPECT_TRUE(STATIC_BATCH_ARGUMENTS().BATCH_EQUILIBRIUM_FOUND);
  const double x = (t1 - t2) / (k1 + k2);
  EXPECT_NEAR(x, 2.000, 1e-12);
  EXPECT_NEAR(posini()(1), x, 1e-3);
  EXPECT_NEAR(posini()(3), 0.000, 1e-3);  // gravity and buoyancy balance at heave 0
  // The element results of the last evaluation: T1 - k1 x = T2 + k2 x = 800.
  const View1<I32> index = sysdb::record(array<I32>(ip::IPELFO), 1, 7);
  const View1<float> results = array<float>(ip::kForceOutput);
  const I32 first = index(1) + 7 * index(2);  // after the coupling records
  EXPECT_NEAR(results(first), 800.0f, 0.2f);
  EXPECT_NEAR(results(first + 7), 800.0f, 0.2f);
}


// The elastic catenary with seabed contact: submerged weight W per length, stiffness EA, length
// L, fairlead H_F above the seabed. For the horizontal tension H: the suspended length, the
// horizontal distance from anchor to fairlead, the fairlead tension and its angle from the
// horizontal.
struct Catenary {
  double w = 0.5, ea = 1.0e6, length = 250.0, height = 100.0;

  double suspended(double h) const {
    double lo = 0.0, hi = length;
    for (int i = 0; i < 200; ++i) {
      const double ls = 0.5 * (lo + hi);
      const double z = h / w * (std::sqrt(1.0 + std::pow(w * ls / h, 2)) - 1.0) +
                       w * ls * ls / (2.0 * ea);
      (z < height ? lo : hi) = ls;
    }
    return 0.5 * (lo + hi);
  }
  double distance(double h) const {
    const double ls = suspended(h);
    return (length - ls) * (1.0 + h / ea) + h / w * std::asinh(w * ls / h) + h * ls / ea;
  }
  // The horizontal tension at the horizontal distance X (the distance grows with it).
  double horizontal(double x) const {
    double lo = 1e-3, hi = 1e4;
    for (int i = 0; i < 200; ++i) {
      const double h = 0.5 * (lo + hi);
      (distance(h) < x ? lo : hi) = h;
    }
    return 0.5 * (lo + hi);
  }
  double tension(double x) const {
    const double h = horizontal(x);
    return std::hypot(h, w * suspended(h));
  }
  double angle(double x) const {
    const double h = horizontal(x);
    return std::atan2(w * suspended(h), h);
  }
};

TEST_F(StaticBargeTest, BargeOnFourCatenaryLinesSettlesWhereTheyBalanceTheLoad) {
  const Catenary c;
  constexpr double kRadius = 230.0, kLoad = 50.0;
  // Four lines from the body origin to anchors at the radius, one characteristic table over
  // horizontal distances around it, at the vertical distances 100 and 101.
  std::string lines;
  const std::array<std::array<double, 2>, 4> anchors = {
      {{kRadius, 0.0}, {0.0, kRadius}, {-kRadius, 0.0}, {0.0, -kRadius}}};
  for (I32 i = 1; i <= 4; ++i) {
    const auto& a = anchors.at(static_cast<std::size_t>(i - 1));
    lines += "LINE DATA\n" + std::to_string(i) + " 1 3 0 0\n0 0 0\n" + std::to_string(a[0]) + " " +
             std::to_string(a[1]) + " 0\n0 0 0\n";
  }
  constexpr I32 kPoints = 121;
  std::vector<double> xs;
  for (I32 i = 0; i < kPoints; ++i) xs.push_back(kRadius - 30.0 + 0.5 * i);
  std::string table = "LINE CHAR DATA\n1 1 " + std::to_string(kPoints) + " 2\n";
  for (const double x : xs) table += std::to_string(x) + "\n";
  table += "100\n101\n";
  for (I32 iv = 1; iv <= 2; ++iv) {
    Catenary at = c;
    at.height = 99.0 + iv;
    for (I32 ih = 1; ih <= kPoints; ++ih) {
      const double x = View1{xs}(ih);
      table += std::to_string(iv) + " " + std::to_string(ih) + " " +
               std::to_string(at.tension(x)) + " " +
               std::to_string(at.angle(x) * 180.0 / 3.14159265358979) + "\n";
    }
  }
  // The load: a force-elongation element of constant tension towards an end point far ahead.
  const std::string load = "FIXE FORC ELON\n2 3 1 0 0 0\n0 0 0 100000 0 0\n0 " +
                           std::to_string(kLoad) + " 0\n1000000 " + std::to_string(kLoad) +
                           " 0\n0\n";
  ASSERT_EQ(read_barge("POSI SYST DATA\nFour catenary lines\nspread\n" + load +
                       "CATE SYST DATA\n" + lines + table),
            0)
      << print_file();
  const auto isys = layout::record_view(sy::kLayout, array<I32>(ip::ISYS));
  const auto kbdy =
      sysdb::record(sysdb::kbdy::kLayout, array<I32>(ip::KBDY), 1, isys(sy::NIKBDY));
  ASSERT_EQ(kbdy(sysdb::kbdy::NELM), 5);
  // The anchors on the seabed, 100 below the fairleads; heave, roll and pitch held.
  const View1<float> relm = array<float>(ip::RELM);
  for (I32 e = 2; e <= 5; ++e) {
    const I32 r = kbdy(sysdb::kbdy::element_real_word(sysdb::kbdy::kFixedWords, isys(sy::MAXELM), e));
    layout::record_at(sysdb::relm::kLayout, relm, r - 1).at(sysdb::relm::kAnchor, 2) = -100.0f;
  }
  const View1<I32> moelim = sysdb::record(array<I32>(ip::MOELIM), 1, da::kEliminatedWords);
  moelim(1) = 3;
  moelim(2) = 3, moelim(3) = 4, moelim(4) = 5;
  I32 ierr = 0;
  equilibrium(ierr);
  ASSERT_EQ(ierr, 0) << print_file();
  EXPECT_TRUE(STATIC_BATCH_ARGUMENTS().BATCH_EQUILIBRIUM_FOUND);
  // The offset where the lines balance the load.
  const auto residual = [&](double x) {
    const double side = std::hypot(kRadius, x);
    return kLoad + c.horizontal(kRadius - x) - c.horizontal(kRadius + x) -
           2.0 * c.horizontal(side) * x / side;
  };
  double lo = 0.0, hi = 29.0;
  ASSERT_GT(residual(lo), 0.0);
  ASSERT_LT(residual(hi), 0.0);
  for (int i = 0; i < 100; ++i) (residual(0.5 * (lo + hi)) > 0.0 ? lo : hi) = 0.5 * (lo + hi);
  const double offset = 0.5 * (lo + hi);
  EXPECT_GT(offset, 1.0);
  EXPECT_NEAR(posini()(1), offset, 0.01 * offset);
  EXPECT_NEAR(posini()(2), 0.0f, 1e-3f);
  EXPECT_NEAR(posini()(6), 0.0f, 1e-5f);
}

// A vertical general line from the barge's keel (body axes (0, 0, -5)) down to a fixed node 100
// below the still-water line: weightless in water (WATFAC 0: buoyancy equals weight), unstretched
// length kTendonLength in four segments, EA = EMOD pi/4 DIA^2. Straight and taut, it pulls down
// with EA/L0 times its stretch: a linear spring of kTendonStiffness on the body's heave.
constexpr double kTendonLength = 60.0, kTendonDiameter = 0.1, kTendonModulus = 8.0e7;
constexpr double kTendonStiffness =
    kTendonModulus * 0.25 * 3.14159265358979 * kTendonDiameter * kTendonDiameter / kTendonLength;
// The barge's heave restoring, and the heave where gravity and buoyancy balance: C33 (z - 5)
// for the restoring about the unloaded position one draught up, plus the weight m g = 5 C33.
constexpr double kHeaveStiffness = 30165.75, kFreeHeave = 0.0;

std::string vertical_tendon() {
  return "GENE LINE DATA\nLINE SYST DEFI\nLS1\nLINE TOPO DATA\nL1 T1 ANCHOR KEEL\n"
         "LINE NODE DEFI\nANCHOR FIXED GLOBAL 0 0 -100\nKEEL BODY LOCAL 0 0 -5 BARGE1\n"
         "LINE TYPE DEFI\nT1\nSEGMENT C1 " + std::to_string(kTendonLength) + " 4\n"
         "CROS SECT DEFI\nC1 " + std::to_string(kTendonDiameter) + " " +
         std::to_string(kTendonModulus) + " 1.0 1.0 0.0 0.0 0.0\n";
}

TEST_F(StaticBargeTest, AVerticalGeneralLineHoldsTheBargeBelowItsFreeDraught) {
  ASSERT_EQ(read_barge(vertical_tendon()), 0) << print_file();
  // Started at its free draught, the search's steps stay within the line's stretch (a first step
  // far beyond the equilibrium would leave the line slack, and a slack line without weight has no
  // stiffness for the line solver).
  posini()(3) = static_cast<float>(kFreeHeave);
  I32 ierr = 0;
  equilibrium(ierr);
  ASSERT_EQ(ierr, 0) << print_file();
  EXPECT_TRUE(STATIC_BATCH_ARGUMENTS().BATCH_EQUILIBRIUM_FOUND);
  // Heave z: the keel at z - 5, the line 95 + z long; C33 (z - z_free) + k (95 + z - L0) = 0.
  const double k = kTendonStiffness, c = kHeaveStiffness;
  const double z = (c * kFreeHeave - k * (95.0 - kTendonLength)) / (c + k);
  EXPECT_LT(z, kFreeHeave - 5.0);
  EXPECT_NEAR(posini()(3), z, 1e-3);
  for (const I32 dof : {1, 2, 4, 5, 6}) EXPECT_NEAR(posini()(dof), 0.0f, 1e-5f) << dof;
  // The line's tension at the keel, and the body-axis force GELIFO left for the force sum.
  const double tension = k * (95.0 + z - kTendonLength);
  EXPECT_NEAR(layout::record_view(sysdb::gline::kConnectionResultLayout,
                                  array<float>(ip::kGlEndResults))(sysdb::gline::kEndTension),
              tension, 1e-4 * tension);
  EXPECT_NEAR(array<float>(ip::kGlBodyForces)(3), -tension, 1e-4 * tension);
}

// The natural period of the barge's one selected freedom DOF (batch, excursion 1).
class StaticBargeEigenTest : public StaticBargeTest {
 protected:
  float period_of(I32 dof, I32& ierr) {
    install_static_force_sum();
    run_flags().DEFAULTS_BATCH = true;
    StaticBatchArguments& a = STATIC_BATCH_ARGUMENTS();
    a.allocate_eig_tables(1);
    a.eig_modes()(dof, 1) = 1;
    a.eig_excursions()(dof, 1) = 1.0f;
    I32 ifile = 0, iresu = 0;
    std::array<I32, 2> idword{};
    const StaticDialogue dia{ifile, iresu, idword};
    EQUILI(wa_->all(), equili_mode::kEigenvalues, dia, "SYS", "INI", std::string(17, ' '),
           TestPrint{}, 0, kPrint, ierr);
    // The periods piece of the scratch area: after the mass and stiffness matrices of 6 x 6.
    return array<float>(da::kStaticScratch)(2 * 36 + 1);
  }
};

TEST_F(StaticBargeEigenTest, HeaveAloneGivesTheHydrostaticPeriod) {
  ASSERT_EQ(read_barge(), 0) << print_file();
  I32 ierr = 0;
  const float period = period_of(3, ierr);
  ASSERT_EQ(ierr, 0) << print_file();
  EXPECT_NEAR(period, 2.0 * 3.14159265358979 * std::sqrt(15375.0 / 30165.75), 1e-3);
  EXPECT_NEAR(period, 4.486, 5e-4);
  const std::string printed = print_file();
  EXPECT_NE(printed.find("BARGE1  HEAVE 1.00"), std::string::npos) << printed;
}

TEST_F(StaticBargeEigenTest, SurgeOnALevelForceElongationElementGivesItsPeriod) {
  constexpr float k = 100.0f, t = 1000.0f;
  ASSERT_EQ(read_barge("POSI SYST DATA\nOne element\nalong x\nFIXE FORC ELON\n2 3 1 " +
                       std::to_string(t) + " 0 0\n0 0 0 100 0 0\n0 0 0\n20 " +
                       std::to_string(20.0f * k) + " 0\n0\n"),
            0)
      << print_file();
  const auto isys = layout::record_view(sy::kLayout, array<I32>(ip::ISYS));
  const auto kbdy =
      sysdb::record(sysdb::kbdy::kLayout, array<I32>(ip::KBDY), 1, isys(sy::NIKBDY));
  const I32 r = kbdy(sysdb::kbdy::element_real_word(sysdb::kbdy::kFixedWords, isys(sy::MAXELM), 1));
  array<float>(ip::RELM)(r + 3 * 2 + 17 - 1) = 100.0f - t / k;  // taut with T at x = 0
  I32 ierr = 0;
  const float period = period_of(1, ierr);
  ASSERT_EQ(ierr, 0) << print_file();
  EXPECT_NEAR(period, 2.0 * 3.14159265358979 * std::sqrt(15375.0 / k), 1e-3 * period);
}

TEST_F(StaticBargeEigenTest, AVerticalGeneralLineStiffensTheHeave) {
  ASSERT_EQ(read_barge(vertical_tendon()), 0) << print_file();
  I32 ierr = 0;
  const float period = period_of(3, ierr);
  ASSERT_EQ(ierr, 0) << print_file();
  const double expected =
      2.0 * 3.14159265358979 * std::sqrt(15375.0 / (kHeaveStiffness + kTendonStiffness));
  EXPECT_NEAR(period, expected, 1e-3 * expected);
}

}  // namespace
}  // namespace orva::static_barge_test
