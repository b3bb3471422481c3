/*
 * Checks the sharing of mooring tension at two levels. OPTINI is called directly on hand-made
 * element records, so its columns, weights and pretensions can be compared with hand calculations.
 * The other tests read a barge from a file, type the answers to the dialogue and run EQUILI in its
 * optimisation mode, then look at the element records, the body state, the print file and the
 * screen. Input must be typed before the run, and element values needed for comparison must be
 * copied before it, because the run changes the records in place.
 */
#include "statics/mooring_optimisation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "base/views.h"
#include "base/work_array.h"
#include "fields/felkor.h"
#include "records/store_shorthands.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_positioning.h"
#include "statics/static_force_sum.h"
#include "store/dms.h"
#include "sysdesc/system_reader.h"

namespace orva::mooring_optimisation_test {
namespace {

using I32 = std::int32_t;
namespace ip = sysdb::ipdms;
namespace sy = sysdb::isys;
namespace da = dynarr;

constexpr I32 kPrint = 10;
constexpr float kPi = std::numbers::pi_v<float>;

class MooringOptimisationTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    ASSERT_EQ(units().open(kPrint, "print.lis", OpenOptions{}), 0);
  }
  // Closes the unit before reading the file, so a test can print nothing more afterwards. It is
  // therefore called after the run, or in an assertion's message, which is evaluated only when
  // that assertion fails.
  std::string print_file() {
    units().close(kPrint);
    return read_file("print.lis");
  }
  StaticDialogue dialogue() { return StaticDialogue{ifile, iresu, idword}; }

  I32 ifile = 0, iresu = 0;
  std::array<I32, 2> idword{};
};

// OPTINI's allocation data, one element record of 20 words each.
TEST_F(MooringOptimisationTest, OptiniColumnsPretensionsAndWeights) {
  std::vector<float> relm(80, 0.0f);
  // Fills the 20-word record of element e, counted from 1: element 3 starts at word 41, which is
  // the position ipr gives for it. The fairlead f goes to words 9 to 11 in body axes, the anchor a
  // to words 12 to 14 in global axes.
  const auto element = [&](I32 e, std::array<float, 3> f, std::array<float, 3> a, float preten,
                           float angle, float breaking) {
    const View1<float> r = View1{relm}.part(20 * (e - 1) + 1, 20);
    r(2) = breaking;
    r(4) = preten;
    r(6) = angle;
    for (I32 i = 1; i <= 3; ++i) {
      r(8 + i) = View1{f}(i);
      r(11 + i) = View1{a}(i);
    }
  };
  // The body at (5, 0, 0) turned a quarter round: its x axis points along the global y.
  element(1, {1, 2, 0}, {5, 100, 0}, 1000.0f, 0.0f, 0.0f);
  // The fairlead lies at global (5 - 5, 10, -2) = (0, 10, -2), so the anchor is 0.5 away
  // horizontally and 100 below: a ratio of 200, beyond the limit of 100.
  element(2, {10, 5, -2}, {0.5f, 10.0f, -102.0f}, 500.0f, 0.5f, 9000.0f);  // almost below
  element(3, {0, 0, 0}, {100, 0, 0}, 700.0f, 0.0f, 0.0f);                  // not taking part
  // A third of 9000 allows 3000, less than the horizontal pretension of 3500, so the difference is
  // negative and the weight has to stop at 0.
  element(4, {0, 0, 0}, {5, -100, 0}, 3500.0f, 0.0f, 9000.0f);             // above its allowance
  const std::vector<I32> iopt = {1, 1, 0, 1}, ipr = {1, 21, 41, 61};
  const std::vector<double> state = {5, 0, 0, 0, 0, kPi / 2, 0, 0, 0, 0, 0, 0};
  // Filled with -1, a value OPTINI would not leave in a cleared entry, so that the checks can tell
  // an entry set to 0 from one left untouched.
  std::vector<float> a(15, -1.0f), w(5, -1.0f), b(5, -1.0f);
  // One answer is enough: elements 2 and 4 have a breaking strength, and element 3, which has
  // none, does not take part and so raises no question.
  type("3000\n");
  I32 ierr = 0;
  const StaticDialogue dia = dialogue();
  OPTINI(iopt, relm, ipr, 4, 5, state, a, w, b, dia, TestPrint{}, kPrint, ierr);
  ASSERT_EQ(ierr, 0);
  // Breaking strength 0: the allowed tension was asked for (3000); the dialogue shows the prompt
  // with its blank runs compacted.
  EXPECT_TRUE(shown("Weight factor, element 1 ")) << output();
  EXPECT_FALSE(shown("element 2"));
  // 1.4142135 times (3000 - 1000), the allowed tension less the horizontal pretension.
  EXPECT_NEAR(View1{w}(1), 2828.427f, 1e-3f);
  EXPECT_EQ(View1{b}(1), 1000.0f);
  // With the quarter turn the fairlead (1, 2) comes to global (5 - 2, 0 + 1) = (3, 1), and the
  // anchor at (5, 100) is (2, 99) from it. In body axes that is (99, -2), since body x is global y
  // and body y is minus global x.
  const float h = std::hypot(99.0f, 2.0f);
  EXPECT_NEAR(View1{a}(1), 99.0f / h, 1e-5f);
  EXPECT_NEAR(View1{a}(2), -2.0f / h, 1e-5f);
  // The yaw arm is x times the y component less y times the x component, with the fairlead in body
  // axes: (1 * -2 - 2 * 99) / h = -200 / h.
  EXPECT_NEAR(View1{a}(3), (1.0f * -2.0f - 2.0f * 99.0f) / h, 1e-4f);
  // An anchor 100 times deeper than far takes no share; its weight comes from the breaking
  // strength.
  for (I32 i = 4; i <= 6; ++i) EXPECT_EQ(View1{a}(i), 0.0f);
  EXPECT_NEAR(View1{b}(2), 500.0f * std::cos(0.5f), 1e-3f);
  EXPECT_NEAR(View1{w}(2), 1.4142135f * (3000.0f - 500.0f * std::cos(0.5f)), 1e-2f);
  // Not taking part: cleared column and weight, pretension untouched.
  for (I32 i = 7; i <= 9; ++i) EXPECT_EQ(View1{a}(i), 0.0f);
  EXPECT_EQ(View1{w}(3), 0.0f);
  EXPECT_EQ(View1{b}(3), -1.0f);
  EXPECT_EQ(View1{w}(4), 0.0f);
  EXPECT_NEAR(View1{a}(10), -1.0f, 1e-5f);  // the anchor lies along the body's -x
}

// The shared barge read from its file with four force-elongation elements from its corners
// (IMETH 3: the end points given; 10 force units per unit of length) and a constant specified
// force of LOAD along (1, 0.5, 0), applied at (10, 5, 0); or, with LOAD 0, linear current
// coefficients in every direction and a uniform current (1, 0.5) chosen.
class BargeOptimisationTest : public MooringOptimisationTest {
 protected:
  // Builds the system file, reads it into a new work array and defines the further arrays the
  // static run needs. Returns a negative ierr if the reading fails. A load above 0 selects the
  // specified force; otherwise the current is used, so a test has one of the two and not both.
  I32 read_barge(float load) {
    std::string text = read_file(std::string(ORVA_SHARED_TESTDATA_DIR) + "/barge.dat");
    // The force acts at (10, 5) along (1, 0.5), so its line passes through the origin (10 * 0.5 -
    // 5 * 1 = 0) and it brings no yaw moment about it.
    std::string groups = load > 0.0f
                             ? "SPEC FORC\nLoad\nconstant\n1 0\n3 0\n10 5 0 1 0.5 0\n1 0 100000 " +
                                   std::to_string(load) + " 0 0\n"
                             : "LINE CURR COEF\nCurrent\nthe same from every direction\n8 0\n";
    // Eight records, 0 to 315 degrees in steps of 45, to agree with the count of 8 in the group's
    // heading line. With a load the condition fails at once and nothing is added.
    for (I32 d = 0; load <= 0.0f && d < 360; d += 45) {
      groups += std::to_string(d) + " 300 150 0 0 0 2000\n";
    }
    groups += "POSI SYST DATA\nFour elements\ncorners\n";
    for (const auto& [cx, cy] : kCorners) {
      // From fairlead to end point is (100, 50) times the corner's signs, a distance of 111.8. At
      // 10 per unit of length this is the starting tension of 1118, the same in all four elements,
      // so the mooring alone is balanced.
      groups += "FIXE FORC ELON\n2 3 1 0 0 0\n" + std::to_string(40 * cx) + " " +
                std::to_string(10 * cy) + " 0 " + std::to_string(140 * cx) + " " +
                std::to_string(60 * cy) + " 0\n0 0 0\n1000 10000 0\n0\n";
    }
    // The groups go in front of the last END, so that they are read as part of the system data.
    text.insert(text.rfind("END"), groups);
    write_file("sys.dat", text);
    wa_ = std::make_unique<WorkArray>(2'000'000);
    ipdms_.assign(1000, 0);
    SystemFileRequest file{"", "", 0, "sys.dat"};
    I32 iprog = 0, ierr = 0;
    std::string filnam;
    const std::array<I32, 6> date{2026, 12, 17, 6, 0, 0};
    SequenceRoutines sequence = default_sequence_routines();
    // The element initialisation after reading is replaced by a step that does nothing and reports
    // success.
    sequence.inielm = [](ReaderContext&) { return 0; };
    REASYS(iwa(), wa_->nwords(), 1000, ipdms_, date, file, iprog, filnam, ifile, iresu, 1, 0, 0, {},
           {}, kPrint, ierr, default_group_readers(), sequence);
    if (ierr < 0) return ierr;
    const auto isys = layout::record_view(sy::kLayout, array<I32>(ip::ISYS));
    // Clears the choices of wave, wind and current after the reading, so that the barge feels only
    // the load this fixture sets up.
    for (const auto w : {sy::IREW, sy::IIRW, sy::ICUSTA, sy::IWISTA}) isys(w) = 0;
    if (load <= 0.0f) {
      // Two levels, 0 and -100: first the depths, then the x speeds 1 and 1, then the y speeds 0.5
      // and 0.5, which makes the current uniform over the depth.
      const std::vector<float> profile = {0, -100, 1, 1, 0.5f, 0.5f};
      FELKOR::SET_CURRENT(1, 2, profile, 0, {}, {}, {}, {}, {}, ierr);
      isys(sy::ICUSTA) = 1;
    }
    // The static program's work arrays.
    const I32 n = isys(sy::NBDY);
    const auto define = [&](I32 number, I32 count, I32 words) {
      // An array that already exists keeps its size and contents; defining it again is skipped.
      if (dms::array_extent(iwa(), number).nwords > 0) return;
      I32 iptr = 0;
      DEFAL1(iwa(), number, std::max(count, 1), words, iptr, number, ierr);
    };
    define(da::STATE, 12 * n, 2);
    define(da::BODMAS, 108 * n, 1);
    define(da::BODTRA, 9 * n, 2);
    define(da::ACCGLB, 6 * n, 2);
    define(da::VELLOC, 6 * n, 2);
    define(da::kRetardationWork, 4000, 1);
    define(da::kDriftRecords, 18 * n, 1);
    define(da::kStaticDamping, 6 * n, 1);
    define(da::STATOT, 12 * n, 2);
    return ierr;
  }
  std::span<I32> iwa() { return wa_->all(); }
  template <class T>
  View1<T> array(I32 number) {
    return dms::array_view<T>(iwa(), number);
  }
  // Element e's records, from the list positions in the body's record.
  layout::RecordOf<sysdb::relm::kLayout, float> relm(I32 e) {
    // The body's record holds the position of each element's real record, and where that list
    // starts depends on MAXELM. The result is a view into the work array, so it shows later
    // changes; copy a value to compare it with the state before a run.
    const auto isys = layout::record_view(sy::kLayout, array<I32>(ip::ISYS));
    const auto kbdy =
        sysdb::record(sysdb::kbdy::kLayout, array<I32>(ip::KBDY), 1, isys(sy::NIKBDY));
    return layout::record_view(
        sysdb::relm::kLayout,
        array<float>(ip::RELM).from(kbdy(sysdb::kbdy::element_real_word(sysdb::kbdy::kFixedWords, isys(sy::MAXELM), e))));
  }
  layout::RecordOf<sysdb::kelm::kLayout, I32> kelm(I32 e) {
    const auto isys = layout::record_view(sy::kLayout, array<I32>(ip::ISYS));
    const auto kbdy =
        sysdb::record(sysdb::kbdy::kLayout, array<I32>(ip::KBDY), 1, isys(sy::NIKBDY));
    return layout::record_view(sysdb::kelm::kLayout,
                               array<I32>(ip::KELM).from(kbdy(sysdb::kbdy::element_int_word(sysdb::kbdy::kFixedWords, e))));
  }
  // Runs through EQUILI instead of calling ADMOPT directly, so the step that sets the body state
  // from the initial positions is covered as well. Input must have been typed beforehand.
  void optimise(I32& ierr) {
    const StaticDialogue dia = dialogue();
    EQUILI(iwa(), equili_mode::kMooringOptimisation, dia, "SYS", "INI", std::string(17, ' '),
           TestPrint{}, 6, kPrint, ierr);
  }
  // The static force sum with the elements at the body's state: surge, sway and yaw.
  std::array<double, 3> resultant(I32& ierr) {
    std::array<double, 18> f{};
    std::array<float, 36> stiff{};
    FORESS(static_force_call(iwa(), static_mode::kStatic, 0, 0.0, 1000.0, 0, kPrint), 1, f, stiff,
           ierr);
    const View1<const double> v(f);
    // The 18 values are three groups of six components, so each direction is summed at steps of 6:
    // surge 1, 7, 13; sway 2, 8, 14; yaw 6, 12, 18.
    return {v(1) + v(7) + v(13), v(2) + v(8) + v(14), v(6) + v(12) + v(18)};
  }

  // Signs only, scaled to the fairleads and end points. The order sets the element numbers:
  // element 1 is at (+, +) and element 3 diagonally opposite.
  static constexpr std::array<std::pair<float, float>, 4> kCorners = {
      {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}};
  // Owns the storage that iwa(), array(), relm() and kelm() give views into. Another read_barge
  // replaces it, and views taken earlier must not be used after that.
  std::unique_ptr<WorkArray> wa_;
  std::vector<I32> ipdms_;
};

TEST_F(BargeOptimisationTest, TheAdjustedMooringHoldsTheBodyWhereItIsUnderACurrent) {
  ASSERT_EQ(read_barge(0.0f), 0) << print_file();
  const float anchor_x = relm(1)(sysdb::relm::kAnchor);
  // Y takes the barge, then comes one allowed tension for each of the four elements, which have no
  // breaking strength to derive it from.
  type("Y\n3000\n3000\n3000\n3000\n\n");
  I32 ierr = 0;
  optimise(ierr);
  ASSERT_EQ(ierr, 0) << output() << print_file();
  const std::array<double, 3> after = resultant(ierr);
  ASSERT_EQ(ierr, 0);
  float largest = 0.0f, smallest = 1e9f;
  for (I32 e = 1; e <= 4; ++e) {
    largest = std::max(largest, relm(e)(sysdb::relm::kPretension));
    smallest = std::min(smallest, relm(e)(sysdb::relm::kPretension));
  }
  // The current's load is taken up unevenly: the elements were 1118 each before.
  EXPECT_GT(largest - smallest, 100.0f) << largest << " " << smallest;
  EXPECT_NE(relm(1)(sysdb::relm::kAnchor), anchor_x);
  // The same bound serves the two forces and the yaw moment. For the moment it equals the largest
  // tension at an arm of only 0.01.
  for (const double f : after) EXPECT_LT(std::abs(f), 0.01 * largest) << f;
  // The anchors stay on the seabed plane of the fairleads, on their lines.
  for (I32 e = 1; e <= 4; ++e) {
    const auto r = relm(e);
    const auto& [cx, cy] = View1{kCorners}(e);
    EXPECT_NEAR(r.at(sysdb::relm::kAnchor, 2), 0.0f, 1e-4f);
    // The slope from fairlead to anchor must still be 50 / 100 with the corner's signs: moving an
    // anchor may change its distance but not its direction.
    EXPECT_NEAR((r.at(sysdb::relm::kAnchor, 1) - 10 * cy) / (r(sysdb::relm::kAnchor) - 40 * cx),
                0.5f * cy / cx, 1e-4f);
  }
  const std::string printed = print_file();
  for (const char* text : {"     Mooring system optimization BARGE1  \n",
                           "     Element      Corrective", "         4        Anchor moved"}) {
    EXPECT_NE(printed.find(text), std::string::npos) << text << printed;
  }
  EXPECT_TRUE(shown("Optimize mooring system of BARGE1")) << output();
}

TEST_F(BargeOptimisationTest, AnElementDrivenSlackEndsAtZeroTension) {
  // A load the first element could only help to hold by pushing.
  ASSERT_EQ(read_barge(3000.0f), 0) << print_file();
  // The load's direction (1, 0.5) is exactly that of element 1 from its fairlead, (100, 50), so
  // more tension there would add to the load instead of resisting it.
  type("Y\n3000\n3000\n3000\n3000\n\n");
  I32 ierr = 0;
  optimise(ierr);
  ASSERT_EQ(ierr, 0) << output() << print_file();
  // Tension 0: the element's anchor comes to its fairlead.
  EXPECT_EQ(relm(1)(sysdb::relm::kAnchor), 40.0f);
  EXPECT_EQ(relm(1).at(sysdb::relm::kAnchor, 1), 10.0f);
  const std::array<double, 3> after = resultant(ierr);
  float largest = 0.0f;
  for (I32 e = 1; e <= 4; ++e) largest = std::max(largest, relm(e)(sysdb::relm::kPretension));
  EXPECT_EQ(relm(1)(sysdb::relm::kPretension), 0.0f);
  // The three remaining elements must balance the load without element 1, so setting its tension
  // to 0 may not leave a residual force.
  for (const double f : after) EXPECT_LT(std::abs(f), 0.01 * largest) << f;
}

TEST_F(BargeOptimisationTest, ABodyOfFendersAndBumpersIsSkippedAndKeepsItsAttitude) {
  ASSERT_EQ(read_barge(500.0f), 0) << print_file();
  // Changes the types after reading, so that no element is left for the optimisation to adjust. Y
  // is then the only answer needed, as no allowed tension is asked for.
  for (I32 e = 1; e <= 4; ++e) kelm(e)(sysdb::kelm::ITYELM) = e % 2 == 0 ? 2 : 7;
  const View1<float> posini = array<float>(ip::POSINI);
  posini(4) = 0.01f;
  posini(5) = -0.02f;
  const std::array<float, 3> anchor = {relm(1)(sysdb::relm::kAnchor),
                                       relm(1).at(sysdb::relm::kAnchor, 1),
                                       relm(1).at(sysdb::relm::kAnchor, 2)};
  type("Y\n");
  I32 ierr = 0;
  optimise(ierr);
  ASSERT_EQ(ierr, 0) << output();
  const View1<double> state = array<double>(da::STATE);
  // Compared with the float widened to double, because POSINI holds floats: the double 0.01 is a
  // different number and an exact comparison with it would fail.
  EXPECT_EQ(state(4), static_cast<double>(0.01f));
  EXPECT_EQ(state(5), static_cast<double>(-0.02f));
  EXPECT_EQ(anchor, (std::array<float, 3>{relm(1)(sysdb::relm::kAnchor),
                                          relm(1).at(sysdb::relm::kAnchor, 1),
                                          relm(1).at(sysdb::relm::kAnchor, 2)}));
  EXPECT_EQ(print_file().find("Mooring system optimization"), std::string::npos);
}

TEST_F(BargeOptimisationTest, AFailureRestoresTheAttitudeAndSaysSo) {
  ASSERT_EQ(read_barge(500.0f), 0) << print_file();
  const View1<float> posini = array<float>(ip::POSINI);
  posini(4) = 0.01f;
  kelm(2)(sysdb::kelm::ITYELM) = 9;  // the force sum knows no such element
  // The force sum comes before the questions about allowed tensions, so the run fails at label
  // 2000 without needing further answers.
  type("Y\n");
  I32 ierr = 0;
  optimise(ierr);
  EXPECT_EQ(ierr, -1);
  // The body is levelled before the failing step, so finding the roll of 0.01 here shows that the
  // error path puts it back too.
  EXPECT_EQ(array<double>(da::STATE)(4), static_cast<double>(0.01f));
  EXPECT_TRUE(shown("\n\n*** ERROR during mooring system optimization ***\n")) << output();
  const std::string printed = print_file();
  EXPECT_NE(printed.find("ROUTINE - ADMOPT\n *** AT OR NEAR LABEL 2000"), std::string::npos)
      << printed;
}

}  // namespace
}  // namespace orva::mooring_optimisation_test
