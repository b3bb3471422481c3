// The eigenvalue analysis through the static solver's entry, on bodies held by linear springs:
// natural periods, the report and the result file.
#include "statics/eigen_analysis.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "records/print_helpers.h"
#include "runadmin/defaults_file.h"
#include "runadmin/id_map.h"
#include "runadmin/static_batch_arguments.h"
#include "statics/eigen_report.h"
#include "statics/static_test_system.h"

namespace orva::eigen_analysis_test {
namespace {

using I32 = std::int32_t;
using test_system::BodySpec;
using test_system::StaticSystem;
using test_system::static_springs;

constexpr I32 kPrint = 10;
constexpr double kTwoPi = 6.283185307179586;
const std::string kDate = "17-DEC-2026 21:00";

BodySpec body(float added_surge = 0.0f) {
  BodySpec b;
  b.mass = 1000.0f;
  b.inertia = {1.0e5f, 0, 1.0e5f, 0, 0, 1.0e5f};
  b.added[0] = added_surge;
  return b;
}

class EigenAnalysisTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    ASSERT_EQ(units().open(kPrint, "print.lis", OpenOptions{}), 0);
  }
  // BODIES named BUOY, BODY2, ... without springs.
  void build(const std::vector<BodySpec>& bodies) {
    I32 ierr = 0;
    sys.build_static(bodies, {}, ierr);
    ASSERT_EQ(ierr, 0);
    nbdy = static_cast<I32>(bodies.size());
    INIT_MAP(ORVA_NAMESPACE::kNamespaceCount, ierr);
    INIT_NAMESPACE(ORVA_NAMESPACE::kBodies, nbdy, 2, 0, ierr);
    for (I32 b = 1; b <= nbdy; ++b) {
      I32 id = 0;
      ADD_ID(b == 1 ? "BUOY" : "BODY" + std::to_string(b), id, ORVA_NAMESPACE::kBodies, ierr);
    }
    ASSERT_EQ(ierr, 0);
  }
  // A batch-command run whose CALC_EIG gave MODES and EXCURSIONS (degrees for rotations).
  void batch(const std::vector<std::array<I32, 6>>& modes,
             const std::vector<std::array<float, 6>>& excursions) {
    run_flags().DEFAULTS_BATCH = true;
    StaticBatchArguments& a = STATIC_BATCH_ARGUMENTS();
    a.allocate_eig_tables(nbdy);
    for (I32 b = 1; b <= nbdy; ++b) {
      for (I32 d = 1; d <= 6; ++d) {
        a.eig_modes()(d, b) = View1{View1{modes}(b)}(d);
        a.eig_excursions()(d, b) = View1{View1{excursions}(b)}(d);
      }
    }
  }
  void eigen(I32& ierr, std::string_view sysid = "sys1    ", std::string_view iniid = "ini1    ",
             const TestPrint& tp = {}) {
    const StaticDialogue dia{ifile, iresu, idword};
    EQUILI(sys.iwa(), equili_mode::kEigenvalues, dia, sysid, iniid, kDate, tp, kConsoleOutput,
           kPrint, ierr);
  }
  // The analysis's pieces of the scratch area: periods after the report, and excursions.
  float period(I32 k) {
    const I32 m = 6 * nbdy;
    return sys.array<float>(dynarr::kStaticScratch)(2 * m * m + k);
  }
  float excursion(I32 k) {
    const I32 m = 6 * nbdy;
    return sys.array<float>(dynarr::kStaticScratch)(3 * m * m + m + k);
  }
  std::string print_file() {
    units().close(kPrint);
    return read_file("print.lis");
  }
  static bool holds(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
  }

  StaticSystem sys{400'000};
  I32 nbdy = 0;
  I32 ifile = 0, iresu = 0;
  std::array<I32, 2> idword{};
};

TEST_F(EigenAnalysisTest, SurgeSpringGivesItsPeriodTheReportAndTheGoldenFile) {
  build({body(200.0f)});
  static_springs.k.at(0)[0] = 100.0;
  // Off the origin, so that a state put back by arithmetic would differ in its last bits.
  sys.posini()(1) = 0.3f;
  sys.posini()(2) = -0.2f;
  sys.posini()(3) = 0.1f;
  batch({{1, 0, 0, 0, 0, 0}}, {{1.0f, 1, 1, 1, 1, 1}});
  I32 ierr = 0;
  eigen(ierr);
  ASSERT_EQ(ierr, 0) << print_file();
  EXPECT_NEAR(period(1), kTwoPi * std::sqrt(12.0), 1e-4 * kTwoPi * std::sqrt(12.0));
  EXPECT_EQ(static_springs.calls, 2);
  // The body state is the static position again, to the bit.
  for (I32 k = 1; k <= 6; ++k) EXPECT_EQ(sys.state()(k), static_cast<double>(sys.posini()(k)));
  for (I32 k = 7; k <= 12; ++k) EXPECT_EQ(sys.state()(k), 0.0);

  EXPECT_EQ(read_file("eig-sys1-ini1.lis"),
            read_file(std::string(ORVA_TESTDATA_DIR) + "/eig-spring.lis"));
  const std::string printed = print_file();
  EXPECT_TRUE(holds(printed, "     Eigen value analysis\n     --------------------\n \n"
                             "     Natural periods in top row with corresponding eigen vectors"
                             " below\n \n     Body    Mode  Excursion  21.77\n"
                             "     ------------- --------- -------\n"
                             "     BUOY    SURGE 1.00(L)     1.00\n"))
      << printed;
  EXPECT_FALSE(holds(output(), "Eigen value analysis"));  // no screen in batch
}

TEST_F(EigenAnalysisTest, TestPrintShowsTheMatricesAndTheSolution) {
  build({body(200.0f)});
  static_springs.k.at(0)[0] = 100.0;
  batch({{1, 0, 0, 0, 0, 0}}, {{1, 1, 1, 1, 1, 1}});
  const std::array<std::string, 3> names = {"EIGVAL", "EIMASS", "EISTIF"};
  const std::array<I32, 3> amounts = {3, 2, 2};
  I32 ierr = 0;
  eigen(ierr, "sys1", "ini1", TestPrint{3, names, amounts});
  ASSERT_EQ(ierr, 0);
  const std::string printed = print_file();
  for (const std::string_view name : {"E I G V A L", "E I M A S S", "E I S T I F"}) {
    EXPECT_TRUE(holds(printed, "--- ENTERING ROUTINE  - " + std::string(name))) << name;
  }
  EXPECT_TRUE(holds(printed, "NDOF   :        1"));
  EXPECT_TRUE(holds(printed, "ARRAY EIMA  (1:      1)  \n\n  0.1200E+04"));
  EXPECT_TRUE(holds(printed, "ARRAY EIST  (1:      1)  \n\n -0.1000E+03"));
  EXPECT_TRUE(holds(printed, "ARRAY EVAL  (1:      1)  \n\n -0.8333E-01"));
  EXPECT_TRUE(holds(printed, "ARRAY EVEC  (1:      1)"));
}

TEST_F(EigenAnalysisTest, BatchExcursionsAreClampedToTheirRanges) {
  build({body()});
  static_springs.k.at(0)[0] = 100.0;
  static_springs.k.at(0)[5] = 1.0e5;
  batch({{1, 0, 0, 0, 0, 1}}, {{0.0f, 1, 1, 1, 1, 400.0f}});
  I32 ierr = 0;
  eigen(ierr);
  ASSERT_EQ(ierr, 0) << print_file();
  EXPECT_EQ(excursion(1), 1.0e-7f);
  EXPECT_EQ(excursion(2), RAD(360.0f));
  // Yaw over a whole turn of a linear spring: I33 / k = 1, so a period of 2 pi.
  EXPECT_NEAR(period(1), kTwoPi, 1e-4);
  const std::string file = read_file("eig-sys1-ini1.lis");
  EXPECT_TRUE(holds(file, "BUOY    YAW   360.(DEG)")) << file;  // 360 degrees fit F4.0, not F4.2
}

TEST_F(EigenAnalysisTest, SevenFreedomsPrintInBlocksOfSixAndOne) {
  BodySpec small = body();
  small.type = sysdb::body_type::kSmallVolume3Dof;
  build({body(), small});
  for (I32 d = 0; d < 6; ++d) static_springs.k.at(0)[static_cast<std::size_t>(d)] = 100.0 * (d + 1);
  static_springs.k.at(1)[0] = 700.0;
  // The small body offers three freedoms: its rotation flags are not taken.
  batch({{1, 1, 1, 1, 1, 1}, {1, 0, 0, 1, 1, 1}}, {{1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}});
  I32 ierr = 0;
  eigen(ierr);
  ASSERT_EQ(ierr, 0) << print_file();
  const std::vector<std::string> file = lines_of(read_file("eig-sys1-ini1.lis"));
  ASSERT_EQ(file.size(), 5u + 2u * (3u + 7u));
  EXPECT_EQ(file.at(6).size(), 31u + 5u * 10u);
  EXPECT_EQ(file.at(7).size(), 32u + 5u * 10u);
  EXPECT_EQ(file.at(16).size(), 31u);
  EXPECT_EQ(file.at(17), "'------------ --------- ------- ");
  for (std::size_t k = 8; k < file.size(); ++k) {
    if (k < 15 || k > 17) {
      EXPECT_EQ(file.at(k).size(), 81u) << k;
    }
  }
  EXPECT_EQ(file.at(24).substr(0, 13), "BODY2   SURGE");
  // Ascending eigenvalues: the stiffest mode (body 2's surge, 700 / 1000) first.
  EXPECT_NEAR(period(1), kTwoPi * std::sqrt(1000.0 / 700.0), 1e-4);
  const std::vector<std::string> printed = lines_of(print_file());
  std::vector<std::string> heads;
  for (const std::string& l : printed) {
    if (holds(l, "Body    Mode  Excursion")) heads.push_back(l);
  }
  ASSERT_EQ(heads.size(), 2u);
  EXPECT_EQ(heads.at(0).size(), 5u + 23u + 7u + 5u * 9u);
  EXPECT_EQ(heads.at(1).size(), 5u + 23u + 7u);
}

TEST_F(EigenAnalysisTest, ModeWithoutRestoringStiffnessIsReportedAndHasNoPeriod) {
  build({body(200.0f)});
  static_springs.k.at(0)[0] = -100.0;
  batch({{1, 0, 0, 0, 0, 0}}, {{1, 1, 1, 1, 1, 1}});
  I32 ierr = 0;
  eigen(ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(period(1), 0.0f);
  const std::string printed = print_file();
  EXPECT_TRUE(holds(printed, "***** WARNING ***** Mode   1 has no restoring stiffness")) << printed;
  EXPECT_TRUE(holds(printed, "Body    Mode  Excursion   0.00\n"));
  EXPECT_TRUE(holds(read_file("eig-sys1-ini1.lis"), "Body    Mode  Excursion    0.00\n"));
}

TEST_F(EigenAnalysisTest, MassNotPositiveDefiniteFailsAndLeavesNoResultFile) {
  build({body(-2000.0f)});
  static_springs.k.at(0)[0] = 100.0;
  write_file("eig-sys1-ini1.lis", "an older result\n");
  batch({{1, 0, 0, 0, 0, 0}}, {{1, 1, 1, 1, 1, 1}});
  I32 ierr = 0;
  eigen(ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_FALSE(std::filesystem::exists("eig-sys1-ini1.lis"));
  const std::string printed = print_file();
  EXPECT_TRUE(holds(printed, "     ***** WARNING *****\n     EIGENVALUE CALCULATION:\n"
                             "     MATRIX EIMA IS NOT POSITIVE DEFINITE!\n"))
      << printed;
  EXPECT_TRUE(holds(printed, "ROUTINE - EIGVAL"));
  EXPECT_FALSE(holds(printed, "Eigen value analysis"));
}

// Zero radii of gyration: the yaw freedom keeps only a trace of added mass, coupled to heave, and
// no stiffness. In K x = lambda M x the yaw row gives x6 = -(c / mu) x3 for every mode with a
// period, so a shape scaled over all freedoms reads yaw. With M33 = 1000 + 500, c = 0.01,
// mu = 1e-4 and K33 = 1499: lambda = K33 / (M33 - c^2 / mu) = 1 (period 2 pi), and the heave
// mode is heave 1 with yaw -100 rad = -5729.58 degrees per unit heave.
TEST_F(EigenAnalysisTest, FreedomWithoutMassOrStiffnessIsSaidAndShapesReadTheFreedomsWithMass) {
  BodySpec b = body();
  b.inertia = {0, 0, 0, 0, 0, 0};
  b.added[8] = 500.0f;    // A33
  b.added[35] = 1.0e-4f;  // A66
  b.added[26] = 0.01f;    // A36 (block 3 of four: row 3, column 6)
  b.added[17] = 0.01f;    // A63 (block 2 of four: row 6, column 3)
  build({b});
  static_springs.k.at(0)[2] = 1499.0;
  batch({{0, 0, 1, 0, 0, 1}}, {{1, 1, 1, 1, 1, 1}});
  I32 ierr = 0;
  eigen(ierr);
  ASSERT_EQ(ierr, 0) << print_file();
  // Ascending eigenvalues of the force derivative: the heave mode first, then the yaw mode,
  // whose eigenvalue is zero to rounding.
  EXPECT_NEAR(period(1), kTwoPi, 1e-3 * kTwoPi);
  // The first mode's column of the result file: F8.2 after the 23 characters of the row head.
  const std::vector<std::string> file = lines_of(read_file("eig-sys1-ini1.lis"));
  ASSERT_GE(file.size(), 10u);
  ASSERT_EQ(file.at(8).substr(0, 13), "BUOY    HEAVE");
  ASSERT_EQ(file.at(9).substr(0, 13), "BUOY    YAW  ");
  EXPECT_EQ(std::fabs(std::stod(file.at(8).substr(23, 8))), 1.0) << file.at(8);
  const double yaw = std::stod(file.at(9).substr(23, 8)) * std::stod(file.at(8).substr(23, 8));
  EXPECT_NEAR(yaw, -5729.58, 0.5) << file.at(9);
  // Yaw's own mode is not printed: one mode in the file, and a last line that says why.
  ASSERT_EQ(file.size(), 11u);
  EXPECT_EQ(file.at(6), "Body    Mode  Excursion    6.28") << file.at(6);
  EXPECT_EQ(file.at(10), pad("'No natural period: BUOY    YAW   has neither mass nor stiffness", 81));
  const std::string printed = print_file();
  EXPECT_TRUE(holds(printed,
                    "     ***** WARNING ***** BUOY    YAW   has neither mass nor stiffness;\n"
                    "                         it has no natural period, and no mode is printed"
                    " for it;\n"
                    "                         the mode shapes are scaled over the freedoms"
                    " with mass\n"))
      << printed;
  EXPECT_FALSE(holds(printed, "has no restoring stiffness")) << printed;
}

// A value too wide for its field keeps the field: fewer decimals, then scientific form.
TEST_F(EigenAnalysisTest, EveryValueOfTheResultFileFitsItsField) {
  BodySpec b = body();
  build({b});
  static_springs.k.at(0)[0] = 1.0e-6;  // surge
  batch({{1, 0, 0, 0, 0, 0}}, {{1, 1, 1, 1, 1, 1}});
  I32 ierr = 0;
  eigen(ierr);
  ASSERT_EQ(ierr, 0) << print_file();
  const std::vector<std::string> file = lines_of(read_file("eig-sys1-ini1.lis"));
  ASSERT_GE(file.size(), 9u);
  const std::string head = "Body    Mode  Excursion";
  ASSERT_EQ(file.at(6).substr(0, head.size()), head);
  const std::string field = file.at(6).substr(head.size());
  ASSERT_EQ(field.size(), 8u) << file.at(6);
  EXPECT_EQ(field.find('*'), std::string::npos) << file.at(6);
  const double expected = kTwoPi * std::sqrt(1000.0 / 1.0e-6);  // 198691.8 s: F8.2 overflows
  EXPECT_NEAR(std::stod(field), expected, 1e-4 * expected) << file.at(6);
  EXPECT_EQ(field, "198691.8") << file.at(6);
}

TEST_F(EigenAnalysisTest, ResultFileNamesComeFromTheIdentifiersAndStayInTheFolder) {
  EXPECT_EQ(eig_file_name("sys1    ", "ini1    "), "eig-sys1-ini1.lis");
  EXPECT_EQ(eig_file_name("sys1    ", "        "), "eig-sys1.lis");
  EXPECT_EQ(eig_file_name("        ", ""), "eig.lis");
  EXPECT_TRUE(eig_file_name_safe("eig-sys1.lis"));
  for (const std::string_view id : {"a/b", "a\\b", ".."}) {
    EXPECT_FALSE(eig_file_name_safe(eig_file_name("sys1", id))) << id;
  }

  build({body()});
  static_springs.k.at(0)[0] = 100.0;
  batch({{1, 0, 0, 0, 0, 0}}, {{1, 1, 1, 1, 1, 1}});
  std::filesystem::create_directory("sub");
  I32 ierr = 0;
  eigen(ierr, "../sub", "ini1");
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(static_springs.calls, 0);
  EXPECT_TRUE(std::filesystem::is_empty("sub"));
  EXPECT_TRUE(holds(print_file(), "do not give a file name in the current folder: eig-../sub"));
}

TEST_F(EigenAnalysisTest, InteractiveRunAsksShowsTheTableAndWritesNoFile) {
  build({body(200.0f)});
  static_springs.k.at(0)[0] = 100.0;
  // Surge only; own excursions (2 length units); the table to the print file too; return.
  type("1 0 0 0 0 0\nN\n2\nY\n\n");
  I32 ierr = 0;
  eigen(ierr);
  ASSERT_EQ(ierr, 0) << output();
  EXPECT_TRUE(holds(output(), "Specify modes to be included for body BUOY")) << output();
  EXPECT_TRUE(holds(output(), "Secant excursion BUOY SURGE ( L )")) << output();
  EXPECT_TRUE(holds(output(), "     BUOY    SURGE 2.00(L)     1.00\n")) << output();
  EXPECT_EQ(excursion(1), 2.0f);
  EXPECT_NEAR(period(1), kTwoPi * std::sqrt(12.0), 1e-3);
  EXPECT_TRUE(holds(print_file(), "     BUOY    SURGE 2.00(L)     1.00\n"));
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    EXPECT_NE(entry.path().filename().string().substr(0, 3), "eig");
  }
}

}  // namespace
}  // namespace orva::eigen_analysis_test
