/*
 * Tests the curves DARETA builds and the dialogue PLRETA runs around it. The first group calls
 * DARETA directly with small elements, a long function on the period axis, and a closed-form body
 * whose table goes through RETARD and must come back from the stored function. The second group
 * types answers into PLRETA and checks the console text, the curves a recording graphics device
 * receives and the work arrays left in the store. Typed answers have to be queued before the call
 * that reads them.
 */
#include "inputprog/retardation_plots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "dialogue/switch_table.h"
#include "inputprog/closed_form_body_test_support.h"
#include "inputprog/retardation.h"
#include "plotting/graphics_package.h"
#include "plotting/testing/graphics_recorder.h"
#include "store/dms.h"
#include "syswriter/body_storage.h"
#include "syswriter/body_storage_test_fixture.h"

namespace orva::retardation_plots {
namespace {

using I32 = std::int32_t;
namespace arr = body_store::array;
namespace idx = body_store::BodyIdx;
namespace st = body_store::BodyStat;
const double kPi = std::acos(-1.0);

// The outputs of one DARETA call.
struct Curves {
  // The curve table is prefilled with -1, so an entry that DARETA did not write cannot pass for a
  // point count.
  I32 npmax = 0, ncurv = 0, ierr = 0;
  std::vector<I32> icurve = std::vector<I32>(15, -1);
  std::vector<float> x, y, cmass, cdamp;
  std::vector<std::string> xtext = std::vector<std::string>(5), ytext = std::vector<std::string>(5);
  // Curve c and point p count from 1. With npmax 20, curve 3 starts at word 41, however few points
  // the curves before it have.
  float xv(I32 c, I32 p) const { return View1<const float>(x).part((c - 1) * npmax + 1, npmax)(p); }
  float yv(I32 c, I32 p) const { return View1<const float>(y).part((c - 1) * npmax + 1, npmax)(p); }
  // The index counts from 0 here, so 3 * c - 3 is the first of the curve's three words.
  I32 points(I32 c) const { return icurve.at(static_cast<std::size_t>(3 * c - 3)); }
  // Strips the padding. For a text of blanks alone the search gives npos, which wraps to 0 when 1
  // is added, and the whole text is erased.
  std::string name(I32 c) const {
    std::string t = View1<const std::string>(ytext)(c);
    return t.erase(t.find_last_not_of(' ') + 1);
  }
};

// The element holds spans, so the vectors behind it must live until this returns. ierr starts at 0
// in Curves, because DARETA sets it on failure alone.
Curves dareta(I32 npmax, const RetardationElement& e, const std::vector<float>& grid, I32 axis) {
  Curves c;
  c.npmax = npmax;
  c.x.assign(static_cast<std::size_t>(5 * npmax), 0.0f);
  c.y = c.x;
  c.cmass.assign(grid.size(), 0.0f);
  c.cdamp = c.cmass;
  DARETA(npmax, e, grid, static_cast<I32>(grid.size()), c.cmass, c.cdamp, axis, c.ncurv, c.icurve,
         c.x, c.y, c.xtext, c.ytext, 0, 6, c.ierr);
  return c;
}

// Same rule as the grid in PLRETA: the first point is one step above wa and the last is wb.
std::vector<float> grid_of(float wa, float wb, I32 n) {
  std::vector<float> g;
  for (I32 k = 1; k <= n; ++k)
    g.push_back(wa + static_cast<float>(k) * (wb - wa) / static_cast<float>(n));
  return g;
}

class RetardationPlots : public test_support::FolderConsoleTest {};

TEST_F(RetardationPlots, CurvesOfOneElement) {
  const std::vector<float> r = {0.4f, 0.3f, 0.2f, 0.1f, 0.0f};
  const std::vector<float> w = {0.5f, 1.0f}, a = {10.0f, 11.0f}, b = {1.0f, 2.0f};
  const std::vector<float> grid = grid_of(0.45f, 1.1f, 20);
  RetardationElement both;
  both.r = r;
  both.w = 5;
  both.dt = 0.5f;
  both.omega = w;
  both.a = a;
  both.b = b;
  both.nf = 2;
  // The copies keep all their spans; setting a count to 0 is enough to make DARETA leave that part
  // out.
  RetardationElement function = both;
  function.nf = 0;
  RetardationElement table = both;
  table.w = 0;
  struct Case {
    const RetardationElement* e;
    I32 ncurv;
    std::vector<std::string> names;
  };
  const std::vector<Case> cases = {
      {&both,
       5,
       {"Retardation function", "Added mass (from retardation function)",
        "Damping (from retardation function)", "Added mass, diffraction analysis",
        "Damping, diffraction analysis"}},
      {&function,
       3,
       {"Retardation function", "Added mass (from retardation function)",
        "Damping (from retardation function)"}},
      {&table, 2, {"Added mass, diffraction analysis", "Damping, diffraction analysis"}},
  };
  // The names are compared in order, as the place of a curve depends on which parts the element
  // has.
  for (const Case& k : cases) {
    const Curves c = dareta(20, *k.e, grid, 1);
    ASSERT_EQ(c.ierr, 0);
    ASSERT_EQ(c.ncurv, k.ncurv);
    for (I32 i = 1; i <= k.ncurv; ++i) EXPECT_EQ(c.name(i), View1<const std::string>(k.names)(i));
  }
  // The stored first value is half the kernel at time zero.
  const Curves c = dareta(20, both, grid, 1);
  // With time step 0.5 the third value belongs to time 1.0. The stored 0.4 is drawn as 0.8, while
  // later values such as 0.2 stay as they are.
  EXPECT_EQ(c.points(1), 5);
  EXPECT_EQ(c.xv(1, 1), 0.0f);
  EXPECT_EQ(c.yv(1, 1), 0.8f);
  EXPECT_EQ(c.xv(1, 3), 1.0f);
  EXPECT_EQ(c.yv(1, 3), 0.2f);
  // The blank at the end of the compared text shows that the name is followed by padding.
  EXPECT_EQ(c.xtext.at(0).substr(0, 17), "Time delay (sec) ");
  EXPECT_EQ(c.points(2), 20);
  EXPECT_EQ(c.points(4), 2);
  EXPECT_EQ(c.yv(4, 2), 11.0f);
  EXPECT_EQ(c.yv(5, 1), 1.0f);
  // Only the table: its curves are 1 and 2.
  const Curves t = dareta(20, table, grid, 1);
  EXPECT_EQ(t.points(1), 2);
  EXPECT_EQ(t.yv(1, 1), 10.0f);
  EXPECT_EQ(t.yv(2, 2), 2.0f);
}

TEST_F(RetardationPlots, LongFunctionAndPeriodAxis) {
  // A function of 500 points fills the capacity; the grid curves keep their points.
  std::vector<float> r(500, 0.0f);
  r.at(0) = 1.0f;
  RetardationElement e;
  e.r = r;
  e.w = 500;
  e.dt = 0.1f;
  // The grid ends for a table from 0.2 to 2.0 rad/s: 0.18 and 2.2.
  const float wa = 0.9f * 0.2f, wb = 1.1f * 2.0f;
  const std::vector<float> grid = grid_of(wa, wb, 200);
  const Curves c = dareta(500, e, grid, 3);
  ASSERT_EQ(c.ierr, 0);
  EXPECT_EQ(c.points(1), 500);
  EXPECT_EQ(c.points(2), 200);
  EXPECT_EQ(c.points(3), 200);
  // Point 500 lies 499 steps of 0.1 s after time zero.
  EXPECT_NEAR(c.xv(1, 500), 49.9f, 1e-4);
  // Periods ascend from 2 pi / wb to that of the first grid point.
  EXPECT_NEAR(c.xv(2, 1), 2.0 * kPi / wb, 1e-5);
  // The lowest grid frequency is 0.18 + 2.02 / 200 = 0.1901 rad/s, about 33.05 s, and has to end
  // up last.
  EXPECT_NEAR(c.xv(2, 200), 2.0 * kPi / (wa + (wb - wa) / 200.0), 1e-4);
  for (I32 p = 2; p <= 200; ++p) EXPECT_GT(c.xv(2, p), c.xv(2, p - 1));
  EXPECT_EQ(c.xtext.at(1).substr(0, 11), "Period (s) ");
  // A capacity below the function's points is refused.
  EXPECT_EQ(dareta(400, e, grid, 1).ierr, -1);
}

using closed_form_body::added_mass;
using closed_form_body::damping;

TEST_F(RetardationPlots, FunctionGivesTheTableBack) {
  // The closed-form body: element (1, 1) at 80 frequencies 0.05..4 rad/s, its retardation
  // function at time step 0.1.
  body_store_test::BodyStorage s;
  const I32 nf = 80;
  // One element needs three words in the directory and 3 * nf values: the frequencies, the masses
  // and the dampings. Its masses start at word 81.
  View1<I32> k73 = s.define<I32>(arr::kAddedMassEntries, 3);
  View1<float> r74 = s.define<float>(arr::kAddedMassValues, 3 * nf);
  k73(1) = 1;
  k73(2) = 1;
  k73(3) = nf + 1;
  for (I32 k = 1; k <= nf; ++k) {
    const double w = 0.05 * k;
    r74(k) = static_cast<float>(w);
    r74(nf + k) = static_cast<float>(added_mass(w));
    r74(2 * nf + k) = static_cast<float>(damping(w));
  }
  // The counts in the body index and the status word are set beside the arrays, so that the store
  // describes the table it holds.
  s.kbdy()(idx::kAddedMassFrequencies) = nf;
  s.kbdy()(idx::kAddedMassTerms) = 1;
  s.irbdy()(st::kFrequencyAddedMass) = 1;
  // The first answer is the time step; RETARD reads it from the console.
  type("0.1\nn\n");
  I32 ifile = 0, iresu = 0, nret = 0, ierr = 0;
  std::span<I32> stat(s.stat().data(), static_cast<std::size_t>(s.stat().size()));
  RETARD(s.iwa(), nf, 1, stat, nret, ifile, iresu, 6, 6, ierr);
  ASSERT_EQ(ierr, 0) << output();
  // Read after RETARD, which fills these arrays.
  const View1<I32> k27 = s.view<I32>(arr::kRetardationRecords);
  const View1<float> r28 = s.view<float>(arr::kRetardationValues);
  const View1<float> a26 = s.view<float>(arr::kAddedMass);
  RetardationElement e;
  // The record is row, column, points, start, so words 3 and 4 locate the values in the array
  // whose first word is the time step.
  e.w = k27(3);
  e.r = r28.part(k27(4), e.w).all();
  e.dt = r28(1);
  e.omega = r74.part(1, nf).all();
  e.a = r74.part(nf + 1, nf).all();
  e.b = r74.part(2 * nf + 1, nf).all();
  e.nf = nf;
  e.iainf = 1;
  e.ainf = a26(1);
  e.addd = a26(37);
  const std::vector<float> grid = grid_of(0.9f * 0.05f, 1.1f * 4.0f, 200);
  // The capacity must cover both the 200 grid points and the function, whose length RETARD
  // decides.
  const Curves c = dareta(std::max(200, e.w), e, grid, 1);
  ASSERT_EQ(c.ierr, 0);
  ASSERT_EQ(c.ncurv, 5);
  // Half a percent of the damping at 1 rad/s, used as an absolute bound for both curves, since a
  // relative one would be too strict where a curve comes near zero.
  const double tolerance = 0.005 * damping(1.0);
  // The grid ends at 4.4 rad/s, so the last points also test the result above the table's highest
  // frequency, 4.
  for (I32 k = 1; k <= 200; ++k) {
    const double w = View1<const float>(grid)(k);
    EXPECT_NEAR(c.xv(2, k), w, 1e-6);
    EXPECT_NEAR(c.yv(2, k), added_mass(w), tolerance) << w;
    EXPECT_NEAR(c.yv(3, k), damping(w), tolerance) << w;
  }
  for (I32 k = 1; k <= nf; ++k) {
    // Exact equality holds because the table's values are copied, not computed.
    EXPECT_EQ(c.yv(4, k), r74(nf + k));
    EXPECT_EQ(c.yv(5, k), r74(2 * nf + k));
  }
}

class RetardationDialogue : public test_support::FolderConsoleTest {
 protected:
  // The recorder is a local of the test body and is gone by now, so its address must be withdrawn
  // from the graphics package.
  void TearDown() override {
    install_graphics_device(nullptr);
    FolderConsoleTest::TearDown();
  }
  // The table holds the diagonal elements (1, 1), (2, 2) and (6, 6) at two frequencies.
  void diagonal_table() {
    // Each element takes 4 words, two masses and two dampings, behind the 2 frequencies, which
    // gives the starts 3, 7 and 11.
    k73_ = {1, 1, 3, 2, 2, 7, 6, 6, 11};
    r74_ = {0.5f,   1.0f, 100.0f, 101.0f, 5.0f,   6.0f, 200.0f,
            201.0f, 7.0f, 8.0f,   600.0f, 601.0f, 9.0f, 10.0f};
    t_.nf = 2;
    t_.ne = 3;
    // The tables are spans, so their vectors are members and outlive the calls of PLRETA.
    t_.k73 = k73_;
    t_.r74 = r74_;
  }
  // IFILE: the print amount of the print file, which the dialogue keeps in its switches.
  I32 plreta(const std::string& answers, I32 ifile = 0) {
    type(answers);
    dialogue().sw(vsw::IFILE) = ifile;
    I32 iresu = 0, ierr = 0;
    PLRETA(s_.iwa(), t_, plot_, ifile, iresu, 6, {}, 6, ierr);
    return ierr;
  }
  body_store_test::BodyStorage s_;
  PlotDevices plot_;
  RetardationTables t_;
  std::vector<I32> k73_, k27_;
  std::vector<float> r74_, r28_;
};

// The answers that keep both indexes offered: an empty answer asks them one by one.
const std::string kKeep = "\n\n\n";

// The plot editor's answers that draw the curves `params` on the screen and leave.
std::string view(const std::string& params) { return params + "\n\n\n\n1\n0\n"; }

// The same element is asked for twice in one call and again in a second call. A print amount of 5
// is the lowest at which the table is printed.
TEST_F(RetardationDialogue, TableOfAnElementIsPrintedOncePerRun) {
  diagonal_table();
  EXPECT_EQ(plreta("1\n1 1\n" + view("1 2") + "1 1\n" + view("1") + "0 0\n", 5), 0) << output();
  const std::string out = output();
  const std::string heading = "\n         Hydrodynamic properties, element ( 1 , 1 )\n";
  const auto first = out.find(heading);
  ASSERT_NE(first, std::string::npos) << out;
  EXPECT_EQ(out.find(heading, first + 1), std::string::npos);
  EXPECT_TRUE(shown(heading + "\n         Frequency (Hz)     Added mass        Damping\n\n"))
      << out;
  // 0.5 rad/s is 0.07958 Hz.
  EXPECT_TRUE(shown("\n             0.07958")) << out;
  // Still once in a later call of the same run.
  clear_output();
  EXPECT_EQ(plreta("1\n1 1\n" + view("1") + "0 0\n", 5), 0);
  EXPECT_FALSE(shown("Hydrodynamic properties, element ( 1 , 1 )\n"));
  // The five work arrays must be gone from the store after a normal end.
  for (I32 a = 101; a <= 105; ++a) EXPECT_EQ(DMSINF(s_.iwa(), a, 3), 0) << a;
}

TEST_F(RetardationDialogue, MissingElementIsWarnedAndTheNextOneOffered) {
  diagonal_table();
  RecordingGraphicsDevice rec;
  install_graphics_device(&rec);
  // 3 3 is not held; the default then offered is (6, 6), taken with an empty answer.
  EXPECT_EQ(plreta("1\n3 3\n" + kKeep + view("1") + "0 0\n"), 0) << output();
  // The empty line before the warning ends the question's line.
  EXPECT_TRUE(shown(" : \n ** WARNING ** - Element  3 and  3 does not excist.\n\n")) << output();
  // (3, 3) is number 15, and the next one held after it is 36, which is (6, 6).
  EXPECT_TRUE(shown("Hydrodynamic properties, element (6,6)")) << output();
  const std::vector<GraphicsCall> curves = rec.calls_of(GraphicsEntry::PLOTAB);
  ASSERT_EQ(curves.size(), 1u);
  // Without a function the added mass of the table is curve 1.
  EXPECT_EQ(curves[0].y, (std::vector<float>{600.0f, 601.0f}));
}

TEST_F(RetardationDialogue, GridWithoutTableFrequencies) {
  // A function of 500 points for (1, 1) and no table.
  k27_ = {1, 1, 500, 2};
  // One word for the time step and 500 for the values, which is why the record's start is 2.
  r28_.assign(501, 0.0f);
  r28_.at(0) = 0.1f;
  r28_.at(1) = 1.0f;
  t_.nr = 1;
  t_.k27 = k27_;
  t_.r28 = r28_;
  RecordingGraphicsDevice rec;
  install_graphics_device(&rec);
  EXPECT_EQ(plreta("1\n" + kKeep + view("1 2") + "0 0\n"), 0) << output();
  const std::vector<GraphicsCall> curves = rec.calls_of(GraphicsEntry::PLOTAB);
  // Curves 1 and 2 have different lengths in columns of the same capacity, and each must be drawn
  // with its own point count.
  ASSERT_EQ(curves.size(), 2u);
  EXPECT_EQ(curves[0].x.size(), 500u);
  ASSERT_EQ(curves[1].x.size(), 200u);
  EXPECT_NEAR(curves[1].x.front(), 0.0722f, 1e-6);
  EXPECT_NEAR(curves[1].x.back(), 2.5f, 1e-6);
}

TEST_F(RetardationDialogue, TableOfMoreFrequenciesThanTheGridFitsItsCurves) {
  // 250 table frequencies and no function: each table curve needs 250 points.
  const I32 nf = 250;
  k73_ = {1, 1, nf + 1};
  // The masses stay zero and the damping at point k is k, so the curve drawn shows that curve 2
  // reads the dampings.
  r74_.assign(3 * nf, 0.0f);
  for (I32 k = 1; k <= nf; ++k) {
    const View1<float> r74(r74_);
    r74(k) = 0.01f * static_cast<float>(k);
    r74(2 * nf + k) = static_cast<float>(k);
  }
  t_.nf = nf;
  t_.ne = 1;
  t_.k73 = k73_;
  t_.r74 = r74_;
  RecordingGraphicsDevice rec;
  install_graphics_device(&rec);
  EXPECT_EQ(plreta("1\n" + kKeep + view("2") + "0 0\n"), 0) << output();
  const std::vector<GraphicsCall> curves = rec.calls_of(GraphicsEntry::PLOTAB);
  ASSERT_EQ(curves.size(), 1u);
  // If the capacity came from the 200 grid points alone, DARETA would refuse this table. The first
  // and last values show that the curve is complete.
  ASSERT_EQ(curves[0].y.size(), 250u);
  EXPECT_EQ(curves[0].y.front(), 1.0f);
  EXPECT_EQ(curves[0].y.back(), 250.0f);
}

}  // namespace
}  // namespace orva::retardation_plots
