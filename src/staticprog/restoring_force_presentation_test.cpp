// The restoring-force presentation: the forces of a displaced body, the curves and the table,
// and the body and store left as they were on every path.
#include "staticprog/restoring_force_presentation.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "base/units.h"
#include "dialogue/dialogue_test_support.h"
#include "dialogue/switch_table.h"
#include "numerics/rotations.h"
#include "runadmin/body_records.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_positioning.h"
#include "statics/static_force_test_system.h"
#include "store/dms.h"

namespace orva::restoring_force_presentation_test {
namespace {

using I32 = std::int32_t;
using static_test::StaticForceSystem;
namespace kb = sysdb::kbdy;
using vsw::IBATCH;
using vsw::IRCK;
using vsw::IWAIT;

constexpr I32 kPrintUnit = 4;
constexpr float kStiffness = 50.0f;
// Answers that take the first curve in the plot editor, keep its titles and leave it.
const std::string kFirstCurve = "1\n\n\n\n0\n";

// BARGE (type 1) and BUOY (type 3), each held by a force-elongation element from its origin
// to a point 200 ahead along global x, 100 long when slack: a taut line of stiffness 50.
class RestoringForceTest : public testing::DialogueTest {
 protected:
  void SetUp() override {
    DialogueTest::SetUp();
    sw(IBATCH) = 1;
    ASSERT_EQ(units().open(kPrintUnit, "print.lis", {}), 0);
    I32 ierr = 0;
    sys_.lay_out_static(2, ierr);
    ASSERT_EQ(ierr, 0);
    INIT_MAP(ORVA_NAMESPACE::kNamespaceCount, ierr);
    INIT_NAMESPACE(ORVA_NAMESPACE::kBodies, 2,
                   ORVA_NAMESPACE::kShapes.at(ORVA_NAMESPACE::kBodies - 1).nwchid, 0, ierr);
    I32 id = 0;
    ADD_ID("BARGE", id, ORVA_NAMESPACE::kBodies, ierr);
    ADD_ID("BUOY", id, ORVA_NAMESPACE::kBodies, ierr);
    ASSERT_EQ(ierr, 0);
    body(1)(kb::IBDTYP) = sysdb::body_type::kLargeVolume;
    body(2)(kb::IBDTYP) = sysdb::body_type::kSmallVolume3Dof;
    for (I32 b = 1; b <= 2; ++b) sys_.add_element(b, element(), line());
  }

  // Body b's record in the store.
  sysdb::kbdy::Record<I32> body(I32 b) {
    const auto isys =
        layout::record_view(sysdb::isys::kLayout, sys_.array<I32>(sysdb::ipdms::ISYS));
    return sysdb::record(kb::kLayout, sys_.array<I32>(sysdb::ipdms::KBDY), b,
                         isys(sysdb::isys::NIKBDY));
  }

  // A force-elongation element: 50 per unit elongation over 0..400.
  static std::vector<I32> element() {
    std::vector<I32> k(10);
    const View1<I32> kk(k);
    layout::record_view(sysdb::kelm::kLayout, kk)(sysdb::kelm::ITYELM) =
        sysdb::kelm::kForceElongation;
    kk(3) = 1;  // active from the start
    kk(4) = 2;  // points
    kk(5) = 1;
    kk(7) = 1;
    return k;
  }
  // Its fairlead at the body's origin, its end point at (200, 0, 0).
  static std::vector<float> line() {
    std::vector<float> r(3 * 2 + 20);
    const View1<float> rr(r);
    rr(12) = 200.0f;
    rr(17) = 400.0f;  // elongations 0 and 400
    rr(20) = 400.0f * kStiffness;
    rr(3 * 2 + 17) = 100.0f;  // the length without tension
    return r;
  }

  I32 resfor() {
    I32 ierr = -99;
    RESFOR(sys_.iwa(), plot_, ifile_, iresu_, kConsoleOutput, TestPrint{}, kPrintUnit, ierr);
    return ierr;
  }
  View1<double> state() { return sys_.array<double>(dynarr::STATE); }
  View1<double> matrices() { return sys_.array<double>(dynarr::BODTRA); }
  // Body b at (x, 0, 0) with heading psi, its matrix from its angles.
  void place(I32 b, double x, double psi) {
    const auto s = sysdb::record(body_state::kLayout, state(), b, body_state::kWords);
    s(body_state::kX) = x;
    s(body_state::kYaw) = psi;
    D_TRAMAT(s.span(body_state::kRoll, 3), sysdb::record(matrices(), b, 9).all());
  }
  I32 free_pointer() { return DMSGET(sys_.iwa(), dms::kPointers, dms::kFreePointer.position()); }
  // Every word from the free pointer on is zero and no work array holds storage.
  void expect_store_clean(I32 free) {
    EXPECT_EQ(free_pointer(), free);
    const View1<I32> w(sys_.iwa());
    I32 nonzero = 0;
    for (I32 i = free; i <= w.size(); ++i) nonzero += w(i) != 0 ? 1 : 0;
    EXPECT_EQ(nonzero, 0);
    for (I32 a = 111; a <= 115; ++a) EXPECT_EQ(dms::array_extent(sys_.iwa(), a).nwords, 0) << a;
  }
  std::string print() {
    units().flush(kPrintUnit);
    return read_file("print.lis");
  }

  StaticForceSystem sys_;
  PlotDevices plot_;
  I32 ifile_ = 0, iresu_ = 0;
};

TEST_F(RestoringForceTest, TranslationAlongTheLineGivesItsStiffnessAndPutsEverythingBack) {
  place(1, 3.0, 0.0);
  const std::vector<double> state_before(state().begin(), state().end());
  const std::vector<double> matrix_before(matrices().begin(), matrices().end());
  const I32 free = free_pointer();
  // Body 1, translation with the default range, first curve, print with a pause on the
  // terminal; then body 2 is offered and 0 returns.
  sw(IBATCH) = 0;
  sw(IWAIT) = 1;
  type("1\n1\n-25 25 21 0\n" + kFirstCurve + "Y\n\n0\n");
  EXPECT_EQ(resfor(), 0) << output();
  EXPECT_TRUE(
      shown("      Available Bodies\n      ----------------------------\n"
            "      No.      Name    \n      ----------------------------\n"
            "       1     BARGE   \n       2     BUOY    \n"));
  EXPECT_TRUE(shown("Restoring Forces and Moment for BARGE"));
  EXPECT_TRUE(
      shown(" Directions and Rotations are referred\n to the Global Coordinate System !\n"));
  EXPECT_TRUE(shown("Specify Body No.                     (                2 )"));
  EXPECT_TRUE(shown("  Restoring forces for BARGE    written to file."));
  EXPECT_EQ(std::vector<double>(state().begin(), state().end()), state_before);
  EXPECT_EQ(std::vector<double>(matrices().begin(), matrices().end()), matrix_before);
  expect_store_clean(free);

  // Offsets -25 .. 25 by 2.5 from x = 3: the line of length 197 - v pulls 50 (97 - v) ahead.
  const std::vector<std::string> p = lines_of(print());
  std::size_t at = 0;
  while (at < p.size() && p[at].find("Offset  Inline") == std::string::npos) ++at;
  ASSERT_LE(at + 3 + 21, p.size()) << print();
  EXPECT_EQ(p[at - 5], "     " + std::string(47, '='));
  EXPECT_EQ(p[at - 4], "     Restoring Forces. Dir. =   0.0 (deg)");
  EXPECT_EQ(p[at - 3], "     for BARGE    Due to Horizontal Translation");
  EXPECT_EQ(p[at], "        Offset  Inline   Transverse  Vertical      Mx         My         Mz");
  EXPECT_EQ(p[at + 1],
            "                 Force      Force      Force       (M)        (M)        (M)");
  EXPECT_EQ(p[at + 2], "     " + std::string(74, '-'));
  for (I32 i = 0; i < 21; ++i) {
    const double v = -25.0 + 2.5 * i;
    const std::string row = p[at + 3 + static_cast<std::size_t>(i)];
    double offset = 0, inline_force = 0, transverse = 0;
    ASSERT_EQ(std::sscanf(row.c_str(), "%lf %lf %lf", &offset, &inline_force, &transverse), 3)
        << row;
    EXPECT_NEAR(offset, v, 1e-9);
    EXPECT_NEAR(inline_force, kStiffness * (97.0 - v), 0.05) << row;
    EXPECT_EQ(transverse, 0.0) << row;
  }
  EXPECT_EQ(p[at + 3],
            "     -25.00      6100.0         0.0         0.0         0.0         0.0         0.0");
  // The terminal gets the table too, with a pause after 20 lines.
  EXPECT_TRUE(shown(" Press <return> to continue :"));
}

TEST_F(RestoringForceTest, RotationTakesAbsoluteHeadingsAndAThreeFreedomBodyTranslatesOnly) {
  // The barge at heading 0.3: at the absolute heading 0 its line runs straight ahead, and the
  // headings -15 and +15 pull it to either side alike.
  place(1, 0.0, 0.3);
  const std::vector<double> state_before(state().begin(), state().end());
  const std::vector<double> matrix_before(matrices().begin(), matrices().end());
  const I32 free = free_pointer();
  type("1\n2\n-15 15 3\n" + kFirstCurve + "Y\n" + "\n1\n-10 10 2 90\n" + kFirstCurve + "Y\n0\n");
  EXPECT_EQ(resfor(), 0) << output();
  EXPECT_EQ(std::vector<double>(state().begin(), state().end()), state_before);
  EXPECT_EQ(std::vector<double>(matrices().begin(), matrices().end()), matrix_before);
  expect_store_clean(free);
  const std::vector<std::string> p = lines_of(print());
  std::vector<std::array<double, 7>> rows;
  for (const std::string& row : p) {
    std::array<double, 7> v{};
    if (std::sscanf(row.c_str(), "%lf %lf %lf %lf %lf %lf %lf", &v[0], &v[1], &v[2], &v[3], &v[4],
                    &v[5], &v[6]) >= 4) {
      rows.push_back(v);
    }
  }
  ASSERT_EQ(rows.size(), 5u) << print();
  EXPECT_EQ(rows[0][0], -15.0);
  EXPECT_EQ(rows[1][0], 0.0);
  EXPECT_EQ(rows[1][2], 0.0);  // straight ahead: no sway force
  EXPECT_NEAR(rows[0][2], -rows[2][2], 0.1);
  EXPECT_NE(rows[0][2], 0.0);
  // The buoy: offered translation only, three components under the six-column heading, and
  // moved across its line (90 degrees) the line pulls it back.
  const std::string menu = output().substr(output().find("Restoring Forces and Moment for BUOY"));
  EXPECT_EQ(menu.find("Horizontal Rotation"), std::string::npos) << menu;
  EXPECT_NE(print().find("     Restoring Forces. Dir. =  90.0 (deg)\n     for BUOY     Due to "
                         "Horizontal Translation"),
            std::string::npos);
  EXPECT_NE(print().find("Offset  Inline   Transverse  Vertical      Mx         My         Mz"),
            std::string::npos);
  const std::string last = p.back();
  EXPECT_EQ(last.size(), 2u + 9 + 3 * 12) << last;
  EXPECT_LT(rows[4][1], 0.0);
}

// The evaluations at the displaced points write element tensions, a clamped element's new
// zero-elongation length and the element results into the store; afterwards every word of the
// store is what it was (but the high-water mark, which records the peak use). The body-axis
// velocities come from the state at each point, not from what an earlier search left.
TEST_F(RestoringForceTest, APresentationLeavesTheStoreAsItFoundIt) {
  // Element records of the barge (KELM 1-10, RELM 1-26), then the buoy (11-20, 27-52).
  const View1<float> relm = sys_.array<float>(sysdb::ipdms::RELM);
  // The barge's line leaves from (0, 10, 0) in body axes, with damping 1000 per unit rate.
  relm(10) = 10.0f;
  relm(3) = 1.0f;
  relm(21) = relm(22) = 1000.0f;
  // The buoy's line holds between 0 and 2500 (elongations 0 and 50): beyond it, the tension stays
  // 2500 and the zero-elongation length (word 49, 100 now) follows the buoy.
  sys_.array<I32>(sysdb::ipdms::KELM)(16) = 5;
  relm(43) = 50.0f;
  relm(46) = 2500.0f;
  relm(4) = relm(30) = 123.0f;  // tensions of some earlier evaluation
  place(1, 3.0, 0.0);
  place(2, 3.0, 0.0);
  // A turn rate left in the body-axis velocities by an earlier search: at the attachment it
  // would stretch the barge's line at 5 per second, 5000 more tension.
  sys_.velloc(1)(6) = 0.5;
  // The force evaluation prepared as an earlier equilibrium search left it.
  I32 prepared = 0;
  PRPFOCAL(sys_.iwa(), TestPrint{}, kConsoleOutput, kPrintUnit, prepared);
  ASSERT_EQ(prepared, 0);
  const View1<I32> words(sys_.iwa());
  const std::vector<I32> before(words.begin(), words.end());
  type("1\n1\n-10 10 2 0\n" + kFirstCurve + "Y\n" + "2\n1\n-10 10 2 0\n" + kFirstCurve + "Y\n0\n");
  EXPECT_EQ(resfor(), 0) << output();

  // Element kHighWater of the store's pointer array (system array 8).
  const View1<const I32> mcm(sys_.iwa());
  const auto high_water = layout::word_index(mcm(mcm(1) + dms::kPointers), dms::kHighWater);
  I32 changed = 0;
  for (I32 i = 1; i <= words.size(); ++i) {
    if (i != high_water && words(i) != View1<const I32>(before)(i)) {
      if (++changed <= 5) {
        I32 in = 0;
        for (I32 a = dms::kFirstDataArray; a <= 1000 && in == 0; ++a) {
          const dms::Extent e = dms::array_extent(sys_.iwa(), a);
          if (e.nwords > 0 && i >= e.first && i < e.first + e.nwords) in = a;
        }
        ADD_FAILURE() << "word " << i << " of array " << in << " changed";
      }
    }
  }
  EXPECT_EQ(changed, 0);

  std::vector<std::array<double, 3>> rows;
  for (const std::string& row : lines_of(print())) {
    std::array<double, 3> v{};
    if (std::sscanf(row.c_str(), "%lf %lf %lf", &v[0], &v[1], &v[2]) == 3) rows.push_back(v);
  }
  ASSERT_EQ(rows.size(), 4u) << print();
  // The barge at offset -10 (x = -7): the line from (-7, 10) to (200, 0) is d long and pulls
  // 50 (d - 100) along it, without damping at rest.
  const double dx = 207.0, dy = -10.0, d = std::hypot(dx, dy), t = kStiffness * (d - 100.0);
  EXPECT_NEAR(rows[0][1], t * dx / d, 0.05);
  EXPECT_NEAR(rows[0][2], t * dy / d, 0.05);
  // The buoy at offset -10: elongation 107, beyond the table, so 2500.
  EXPECT_NEAR(rows[2][1], 2500.0, 0.05);
}

// Entry 5 of the modify menu: the presentation starts from the static positions at rest.
TEST_F(RestoringForceTest, TheMenuEntryStartsFromTheStaticPositionsAtRest) {
  for (const I32 a : {dynarr::STATE, dynarr::STATOT}) {
    for (double& v : sys_.array<double>(a)) v = 9.0;
  }
  sys_.array<float>(sysdb::ipdms::POSINI)(1) = 3.0f;
  type("5\n1\n1\n-25 25 2 0\n" + kFirstCurve + "Y\n0\n0\n");
  I32 ierr = -99;
  MODSYS(sys_.iwa(), plot_, ifile_, iresu_, 0, kConsoleOutput, TestPrint{}, kPrintUnit, ierr);
  EXPECT_EQ(ierr, 0) << output();
  EXPECT_NE(print().find("     -25.00      6100.0 "), std::string::npos) << print();
  for (const I32 a : {dynarr::STATE, dynarr::STATOT}) {
    const View1<double> s = sys_.array<double>(a);
    EXPECT_EQ(s(1), 3.0) << a;
    for (I32 v = 7; v <= 12; ++v) EXPECT_EQ(s(v), 0.0) << a;
  }
}

TEST_F(RestoringForceTest, AStartNotBelowTheStopAsksForTheBodyAgainWithoutAMessage) {
  // The buoy, translated from 5 to 5; then the default body is 0 (Return), taken by an empty
  // answer, whose status comes back.
  type("2\n1\n5 5 21 0\n\n");
  EXPECT_EQ(resfor(), 10) << output();
  EXPECT_EQ(output().find("Print Restoring Forces"), std::string::npos);
  EXPECT_TRUE(shown("Specify Body No.                     (                0 )"));
  EXPECT_EQ(print(), "");
}

// A failing point ends the dialog, but the body goes back and the work arrays go.
TEST_F(RestoringForceTest, AFailureStillRestoresTheBodyAndReleasesTheWorkArrays) {
  place(1, 3.0, 0.0);
  const std::vector<double> state_before(state().begin(), state().end());
  const I32 free = free_pointer();
  // The barge's element is of no known kind.
  sys_.array<I32>(sysdb::ipdms::KELM)(1) = 99;
  type("1\n1\n-25 25 21 0\n");
  EXPECT_EQ(resfor(), -1);
  const std::string p = print();
  EXPECT_NE(p.find("ROUTINE - DATRES\n *** AT OR NEAR LABEL    0"), std::string::npos) << p;
  EXPECT_NE(p.find("ROUTINE - RESFOR\n *** AT OR NEAR LABEL 1240"), std::string::npos) << p;
  EXPECT_EQ(std::vector<double>(state().begin(), state().end()), state_before);
  expect_store_clean(free);
}

// With the dialogue's range check off an answer outside its limits fails the question instead
// of reading another body's records or dividing by NP - 1 = 0.
TEST_F(RestoringForceTest, AnswersOutsideTheirLimitsFailWithTheRangeCheckOff) {
  sw(IRCK) = 0;
  for (const auto& [answers, label] :
       {std::tuple{"3\n", "RESFOR\n *** AT OR NEAR LABEL  300"},
        {"1\n1\n-5 5 1 0\n", "RESFOR\n *** AT OR NEAR LABEL 1200"}}) {
    const I32 free = free_pointer();
    type(answers);
    EXPECT_EQ(resfor(), -1);
    EXPECT_NE(print().find(label), std::string::npos) << print();
    expect_store_clean(free);
  }
}

// The number format follows the least and greatest value of all components.
using RestoringForceTable = test_support::FolderConsoleTest;

TEST_F(RestoringForceTable, FormatFollowsTheRangeOfTheForces) {
  for (const auto& [value, row, wide] :
       {std::tuple{-1.0e7f, "       1.00 -10000000.0         0.0         0.0", false},
        {-5.0e8f, "       1.00 -500000000.          0.          0.", false},
        {2.0e9f, "       1.00 2000000000.          0.          0.", false},
        {2.0e11f, "       1.00 0.200000E+12  0.00000      0.00000    ", true}}) {
    ASSERT_EQ(units().open(kPrintUnit, "table.lis", {}), 0);
    const std::array<float, 3> x = {1.0f, 1.0f, 1.0f};
    const std::array<float, 3> y = {value, 0.0f, 0.0f};
    std::array<I32, 2> idword{};
    I32 ifile = 0, iresu = 0, ierr = 0;
    RESPRI(1, 3, true, x, y, "Restoring Forces", "Horizontal Translation", "BARGE   ", ifile, iresu,
           idword, kPrintUnit, kPrintUnit, ierr);
    EXPECT_EQ(ierr, 0);
    units().close(kPrintUnit);
    const std::vector<std::string> lines = lines_of(read_file("table.lis"));
    std::filesystem::remove("table.lis");
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[10], row) << value;
    EXPECT_EQ(lines[9].size(), wide ? 85u : 79u) << value;
    EXPECT_EQ(
        lines[7],
        wide ? "        Offset   Inline    Transverse   Vertical       Mx         My         Mz"
             : "        Offset  Inline   Transverse  Vertical      Mx         My         Mz")
        << value;
  }
}

}  // namespace
}  // namespace orva::restoring_force_presentation_test
