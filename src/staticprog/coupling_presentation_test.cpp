#include "staticprog/coupling_presentation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/units.h"
#include "base/work_array.h"
#include "dialogue/dialogue_test_support.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_couplings.h"
#include "runadmin/sysdb_positioning.h"
#include "runadmin/test_store_fixture.h"
#include "store/dms.h"

namespace orva::coupling_presentation_test {
namespace {

using I32 = std::int32_t;
using namespace vsw;
namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;
namespace kc = sysdb::kcpl;

constexpr I32 kPrintUnit = 4;
constexpr I32 kNikcpl = 40;
constexpr I32 kRealWords = 160;  // reals per coupling in the fixture
constexpr I32 kFirstWorkArray = 111;

// One coupling of the fixture. A presentable kind gets its table where the store keeps it:
// P points (N + 3 for kind 1) from the base word O, E words between distances and forces.
struct Spec {
  std::string id;
  I32 type = kc::kFender;
  I32 body1 = 1, body2 = 2;
  I32 points = 3;
  I32 stations = 0;  // docking cone only
};

// Table values of point i: distance 1.5 i, force 1000 i, damping 0.25 i.
float distance(I32 i) { return 1.5f * static_cast<float>(i); }
float force(I32 i) { return 1000.0f * static_cast<float>(i); }
float damping(I32 i) { return 0.25f * static_cast<float>(i); }

// The printed row of point i.
std::string row(I32 i) {
  return Line().x(1).f(distance(i), 11, 3).x(1).g(force(i), 15, 7).x(1).g(damping(i), 15, 7).str();
}

class CouplingPresentationTest : public testing::DialogueTest {
 protected:
  void SetUp() override {
    DialogueTest::SetUp();
    ASSERT_EQ(units().open(kPrintUnit, "print.lis", {}), 0);
    sw(IBATCH) = 1;  // the end of the typed answers ends the dialogue
    fresh();
  }
  // An empty store and identifier map with the two bodies.
  void fresh() {
    I32 ierr = 0;
    store_.open(ierr, 1000, test_store::TestStore::kIsysWords, 0, kPrintUnit);
    key_ = layout::record_view(sy::kLayout, store_.array<I32>(sysdb::ipdms::ISYS));
    key_(sy::NIKCPL) = kNikcpl;
    INIT_MAP(ORVA_NAMESPACE::kNamespaceCount, ierr);
    names(ORVA_NAMESPACE::kBodies, {"BARGE", "TUG"});
    ASSERT_EQ(ierr, 0);
  }

  void couplings(const std::vector<Spec>& specs) {
    const I32 n = static_cast<I32>(specs.size());
    key_(sy::NCPL) = n;
    std::vector<std::string> ids;
    for (const Spec& s : specs) ids.push_back(s.id);
    names(ORVA_NAMESPACE::kCouplings, ids);
    const View1<I32> kcpl = place(ip::KCPL, std::max(1, n) * kNikcpl);
    I32 ierr = 0;
    const View1<double> rcpl = store_.define<double>(ip::RCPL, std::max(1, n) * kRealWords, ierr);
    ASSERT_EQ(ierr, 0);
    for (double& v : rcpl.all()) v = -1.0;  // nothing presented comes from here
    for (I32 k = 1; k <= n; ++k) {
      const Spec& s = View1{specs}(k);
      const auto rec = sysdb::record(kc::kLayout, kcpl, k, kNikcpl);
      const I32 first = (k - 1) * kRealWords + 1;
      rec(kc::kType) = s.type;
      rec(kc::kRealStart) = first;
      rec(kc::kBody1) = s.body1;
      rec(kc::kBody2) = s.body2;
      rec(kc::kPoints) = s.points;
      rec(kc::cone::kStations) = s.stations;
      I32 p = s.points, o = 0;
      switch (s.type) {
        case kc::kFixedElongation:
          p = s.points + 3;
          o = 3 * p + 5;
          break;
        case kc::kFender:
          o = 22;
          break;
        case kc::kBumper:
          o = 28;
          break;
        case kc::kDockCone:
          o = 14;
          break;
        default:
          continue;
      }
      const I32 e = s.type == kc::kDockCone ? s.stations : 0;
      for (I32 i = 1; i <= p; ++i) {
        rcpl(first + o + i - 1) = distance(i);
        rcpl(first + o + p + e + i - 1) = force(i);
        rcpl(first + o + 2 * p + e + i - 1) = damping(i);
      }
    }
  }

  void names(I32 ns, const std::vector<std::string>& ids) {
    I32 ierr = 0, n = 0;
    INIT_NAMESPACE(ns, std::max<I32>(1, static_cast<I32>(ids.size())),
                   ORVA_NAMESPACE::kShapes.at(ns - 1).nwchid, 0, ierr);
    for (const std::string& id : ids) ADD_ID(id, n, ns, ierr);
  }
  View1<I32> place(I32 array, I32 n) {
    I32 ierr = 0;
    const View1<I32> v = store_.define<I32>(array, n, ierr);
    EXPECT_EQ(ierr, 0);
    return v;
  }
  std::span<I32> iwa() { return store_.iwa(); }
  I32 free_pointer() { return DMSGET(iwa(), dms::kPointers, dms::kFreePointer.position()); }
  // Leaves `words` free words in the store.
  void fill_store(I32 words) {
    const I32 size = DMSGET(iwa(), dms::kPointers, dms::kWorkSize.position());
    place(500, size - free_pointer() + 1 - words);
    ASSERT_EQ(size - free_pointer() + 1, words);
  }
  // No presentation array holds storage, and every word from `from` on is zero.
  void expect_released_and_zero(I32 from) {
    for (I32 a = kFirstWorkArray; a <= kFirstWorkArray + 4; ++a) {
      EXPECT_EQ(DMSINF(iwa(), a, 3), 0) << a;
    }
    EXPECT_EQ(free_pointer(), from);
    const auto rest = iwa().subspan(static_cast<std::size_t>(from - 1));
    EXPECT_TRUE(std::all_of(rest.begin(), rest.end(), [](I32 w) { return w == 0; }));
  }
  std::string print() {
    units().flush(kPrintUnit);
    return read_file("print.lis");
  }
  I32 cousys(const std::string& answers, I32 ibatch = 0) {
    type(answers);
    I32 ierr = 0;
    COUSYS(iwa(), plot_, ifile_, iresu_, ibatch, kConsoleOutput, TestPrint{}, kPrintUnit, ierr);
    return ierr;
  }
  static std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
      ++n;
    }
    return n;
  }

  test_store::TestStore store_{40000};
  layout::RecordOf<sy::kLayout, I32> key_;
  PlotDevices plot_;
  I32 ifile_ = 0, iresu_ = 0;
};

// The plot editor's answers for the two curves: both chosen, titles kept, leave.
const std::string kBothCurves = "1 2\n\n\n\n0\n";

const std::string kHeading =
    "\n"
    "                  Coupling Elements\n"
    "      --------------------------------------------------\n"
    "      No.     Type             Name     Body1    Body2\n"
    "      --------------------------------------------------\n";

TEST_F(CouplingPresentationTest, SystemsWithNothingToPresentReturnWithoutAQuestion) {
  struct Case {
    std::vector<Spec> specs;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {{}, "      No Coupling Elements Found !\n"},
      {{{"RATCH", kc::kRatchet}, {"MOMENT", kc::kMoment}},
       kHeading + "      No Force-Elongation Coupling Elements Found !\n"},
      // Wires and lift lines are listed, then nothing is asked. The first end of a multiple
      // wire names its branch: no body is shown there, nor at an unconnected end.
      {{{"WIRE", kc::kSimpleWire, 1, 0},
        {"BRANCH", kc::kMultipleWire, 7, 2},
        {"LIFT", kc::kLiftLine, 2, 1},
        {"EXT", kc::kUserCoupling}},
       kHeading + "      1   Simple wire       WIRE        BARGE            \n"
                  "      2   Multiple wire     BRANCH               TUG     \n"
                  "      3   Lift line coupl.  LIFT        TUG      BARGE   \n"
                  "      4   External coupl.   EXT         BARGE    TUG     \n"},
  };
  for (const Case& c : cases) {
    restart();
    sw(IBATCH) = 1;
    fresh();
    couplings(c.specs);
    EXPECT_EQ(cousys(""), 0);
    EXPECT_EQ(output(), c.shown);
    clear_output();
    // With the batch switch nothing is listed.
    EXPECT_EQ(cousys("", 1), 0);
    EXPECT_EQ(output(), "");
    EXPECT_EQ(print(), "");
  }
}

// Return at every question: the wire is passed over, the cone presented and printed, the
// ratchet (not listed) passed over, and the default 0 ends the dialog.
TEST_F(CouplingPresentationTest, ADockingConeIsListedAsForceElongationAndPresented) {
  couplings(
      {{"WIRE", kc::kSimpleWire}, {"CONE", kc::kDockCone, 1, 2, 3, 4}, {"RATCH", kc::kRatchet}});
  const I32 before = free_pointer();
  EXPECT_EQ(cousys("\n\n" + kBothCurves + "y\n\n\n"), 0) << output();
  const std::string list = kHeading +
                           "      1   Simple wire       WIRE        BARGE    TUG     \n"
                           "      2   Force-Elongation  CONE        BARGE    TUG     \n";
  EXPECT_EQ(output().substr(0, list.size()), list) << output();
  EXPECT_EQ(count(output(), list), 2u);  // again after the presentation
  EXPECT_EQ(count(output(), "(                1 ) :"), 1u);
  EXPECT_EQ(count(output(), "(                2 ) :"), 1u);
  EXPECT_EQ(count(output(), "(                3 ) :"), 1u);
  EXPECT_EQ(count(output(), "(                0 ) :"), 1u);
  EXPECT_TRUE(shown("\n Coupling Caracteristics written to file.\n\n\n"));
  const std::string table =
      "\n \n \n     " + std::string(47, '=') +
      "\n     Char. for CONE between BARGE and TUG\n     " + std::string(47, '=') +
      "\n \n     Hor. Dist.        Force            Damping\n     " + std::string(47, '-') + "\n" +
      row(1) + "\n" + row(2) + "\n" + row(3) + "\n";
  EXPECT_EQ("\n" + print(), table);
  EXPECT_TRUE(shown(table.substr(1))) << output();
  expect_released_and_zero(before);
}

TEST_F(CouplingPresentationTest, TheCouplingMenuLeadsToThePresentation) {
  couplings({{"FENDER", kc::kFender}});
  type("2\n1\n" + kBothCurves + "n\n0\n");
  I32 ierr = 0;
  MODCPL(iwa(), plot_, ifile_, iresu_, 0, kConsoleOutput, TestPrint{}, kPrintUnit, ierr);
  EXPECT_EQ(ierr, 0) << output();
  EXPECT_TRUE(shown("Coupling system modification"));
  EXPECT_TRUE(shown("      1      Fender         FENDER      BARGE    TUG     \n"));
  EXPECT_TRUE(shown("Char. for FENDER between BARGE and TUG"));
  // The input ends at the element question: MODCPL reports the failure after COUSYS.
  type("2\n");
  MODCPL(iwa(), plot_, ifile_, iresu_, 0, kConsoleOutput, TestPrint{}, kPrintUnit, ierr);
  EXPECT_EQ(ierr, -1);
  const std::string p = print();
  EXPECT_NE(p.find("ROUTINE - COUSYS"), std::string::npos) << p;
  EXPECT_NE(p.find("ROUTINE - MODCPL"), std::string::npos) << p;
}

// Each presentable kind reads its table where the store keeps it, all points of it.
TEST_F(CouplingPresentationTest, EveryPresentableKindShowsItsWholeTable) {
  couplings({{"ELONG", kc::kFixedElongation, 1, 2, 2},
             {"FENDER", kc::kFender, 2, 1, 4},
             {"BUMPER", kc::kBumper, 1, 2, 3},
             {"CONE", kc::kDockCone, 2, 1, 2, 3}});
  const std::vector<I32> points = {5, 4, 3, 2};
  std::string answers;
  for (I32 k = 1; k <= 4; ++k) answers += std::to_string(k) + "\n" + kBothCurves + "y\n";
  EXPECT_EQ(cousys(answers + "0\n"), 0) << output();
  const std::string p = print() + " \n";
  for (I32 k = 1; k <= 4; ++k) {
    std::string rows;
    for (I32 i = 1; i <= View1{points}(k); ++i) rows += row(i) + "\n";
    EXPECT_NE(p.find(std::string(47, '-') + "\n" + rows + " \n"), std::string::npos) << k << p;
  }
  EXPECT_NE(p.find("Char. for FENDER between TUG and BARGE\n"), std::string::npos);
}

TEST_F(CouplingPresentationTest, AnswersOutsideTheCouplingsAreAskedAgain) {
  couplings({{"WIRE", kc::kSimpleWire}, {"FENDER", kc::kFender}});
  sw(IRCK) = 0;  // the dialogue takes any number
  EXPECT_EQ(cousys("7\n-1\n1\n0\n"), 0) << output();
  EXPECT_EQ(count(output(), "Specify Element No."), 4u);
  // The refused answers leave the default where it was; the wire moves it on.
  EXPECT_EQ(count(output(), "(                1 )"), 3u);
  EXPECT_EQ(count(output(), "(                2 )"), 1u);
  EXPECT_EQ(print(), "");
}

// The print passes: none on the print file, a pause on the screen once 20 lines are out.
TEST_F(CouplingPresentationTest, TheScreenPassPausesEachTwentyLines) {
  couplings({{"FENDER", kc::kFender, 1, 2, 14}});
  sw(IBATCH) = 0;
  sw(IWAIT) = 1;
  EXPECT_EQ(cousys("1\n" + kBothCurves + "y\n\n0\n"), 0) << output();
  EXPECT_EQ(count(print(), "Press <return>"), 0u);
  EXPECT_EQ(count(output(), "Press <return> to continue"), 1u);
  const std::size_t pause = output().find("Press <return> to continue");
  EXPECT_LT(output().find(row(13)), pause);
  EXPECT_GT(output().find(row(14)), pause);
}

TEST_F(CouplingPresentationTest, TheTableShowsTheCouplingsOwnValuesAfterTheEditorScaledThem) {
  couplings({{"FENDER", kc::kFender}});
  // Axes / grid, scale axes by 10 and 1000, back, leave.
  EXPECT_EQ(cousys("1\n1 2\n\n\n\n6\n3\n10 1000\n0\n0\ny\n0\n"), 0) << output();
  EXPECT_NE(print().find(row(1) + "\n" + row(2) + "\n" + row(3) + "\n"), std::string::npos)
      << print();
}

// A presentation that fails (no room for its arrays, the input ending in the editor) leaves no
// array behind, so the next one can be made.
TEST_F(CouplingPresentationTest, AFailedPresentationReleasesItsArrays) {
  couplings({{"BIG", kc::kFender, 1, 2, 30}, {"SMALL", kc::kFender, 1, 2, 3}});
  const I32 before = free_pointer();
  fill_store(6 + 6 * 3 + 2);  // room for the small one only
  const I32 noted = free_pointer();
  EXPECT_EQ(cousys("1\n"), -1);
  std::string p = print();
  EXPECT_NE(p.find("ROUTINE - COUSYS"), std::string::npos) << p;
  EXPECT_NE(p.find("LABEL  200"), std::string::npos) << p;
  expect_released_and_zero(noted);
  EXPECT_EQ(cousys("2\n1 2\n"), -1);  // the input ends inside the editor
  expect_released_and_zero(noted);
  EXPECT_EQ(cousys("2\n" + kBothCurves + "n\n0\n"), 0) << output();
  expect_released_and_zero(noted);
  EXPECT_GT(noted, before);
}

// Arrays that fill the store to its last word: the words in use are cleared, nothing beyond.
TEST_F(CouplingPresentationTest, AFullStoreIsClearedUpToItsLastWord) {
  couplings({{"FENDER", kc::kFender, 1, 2, 3}});
  fill_store(6 + 6 * 3);
  const I32 noted = free_pointer();
  EXPECT_EQ(cousys("1\n" + kBothCurves + "n\n0\n"), 0) << output();
  expect_released_and_zero(noted);
}

}  // namespace
}  // namespace orva::coupling_presentation_test
