/*
 * Drives the plotting menu with typed answers against a body store filled by hand, and checks the
 * screen text, the error code and the curves that reach the graphics device. The fixture holds the
 * store and the plot flags. A test sets counts, status flags and arrays first and only then runs
 * the menu, since the menu gets them from the store. Tests of drawn curves install a recording
 * device before the run and read its calls afterwards. One test calls DACOEF directly, without the
 * menu.
 */
#include "inputprog/presentation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "plotting/graphics_package.h"
#include "plotting/testing/graphics_recorder.h"
#include "store/dms.h"
#include "syswriter/body_storage.h"
#include "syswriter/body_storage_test_fixture.h"

namespace orva::presentation {
namespace {

using I32 = std::int32_t;
namespace arr = body_store::array;
namespace idx = body_store::BodyIdx;
namespace st = body_store::BodyStat;
const double kPi = std::acos(-1.0);

class Presentation : public test_support::FolderConsoleTest {
 protected:
  void TearDown() override {
    // A recorder is a local of the test body and is already gone here, so the pointer to it has to
    // be cleared before a later test plots.
    install_graphics_device(nullptr);
    FolderConsoleTest::TearDown();
  }
  // Runs PRESNT once on the typed lines. The ierr given is the code on entry, so a test can tell a
  // status left alone (3 in, 3 out) from one reset to 0.
  I32 presnt(const std::string& answers, I32 ierr = 0) {
    type(answers);
    I32 ifile = 0, iresu = 0;
    PRESNT(s_.iwa(), s_.idx().all(), s_.stat().all(), plot_, ifile, iresu, 6, {}, 6, ierr);
    return ierr;
  }
  // The five plot work arrays, 101 to 105, must hold no storage once the menu has ended, after an
  // error as well as after Return.
  void expect_released() {
    for (I32 a = 101; a <= 105; ++a) EXPECT_EQ(DMSINF(s_.iwa(), a, 3), 0) << a;
  }

  body_store_test::BodyStorage s_;
  PlotDevices plot_;
};

TEST_F(Presentation, WindTableGivesSixCurvesOverDirectionInDegrees) {
  const I32 n = 37;
  // 7 * 37 = 259 words: the directions, then 37 values for each component. Component k at
  // direction i holds 10 k + i, so a value shows where it came from: Y-force (k = 2) at direction
  // 5 is 25.
  std::vector<float> coef(7 * n);
  View1<float> c(coef);
  for (I32 i = 1; i <= n; ++i) {
    c(i) = static_cast<float>(2.0 * kPi * (i - 1) / 36.0);
    for (I32 k = 1; k <= 6; ++k) c(k * n + i) = static_cast<float>(10 * k + i);
  }
  // Starting from -1 shows that DACOEF itself writes the zeros expected in the second and third
  // word of a curve.
  std::vector<I32> icurve(18, -1);
  std::vector<float> x(6 * n), y(6 * n);
  std::string title;
  std::vector<std::string> xtext(6), ytext(6);
  I32 ierr = 0;
  DACOEF(n, coef, 1, icurve, x, y, title, xtext, ytext, 0, 6, ierr);
  ASSERT_EQ(ierr, 0);
  // 23 characters of title and 27 blanks make the 50 of kPlotTextLength.
  EXPECT_EQ(title, std::string("Wind force coefficients") + std::string(27, ' '));
  const std::vector<std::string> names = {"X-force coefficient",  "Y-force coefficient",
                                          "Z-force coefficient",  "X-moment coefficient",
                                          "Y-moment coefficient", "Z-moment coefficient"};
  const Matrix1<const float> xm(x.data(), n, 6), ym(y.data(), n, 6);
  const View1<const I32> ic(icurve);
  for (I32 k = 1; k <= 6; ++k) {
    const std::string& name = View1<const std::string>(names)(k);
    EXPECT_EQ(View1<const std::string>(ytext)(k), name + std::string(50 - name.size(), ' '));
    EXPECT_EQ(View1<const std::string>(xtext)(k).substr(0, 16), "Direction (deg) ");
    EXPECT_EQ(ic(3 * k - 2), n);
    EXPECT_EQ(ic(3 * k - 1), 0);
    EXPECT_EQ(ic(3 * k), 0);
    EXPECT_NEAR(xm(1, k), 0.0f, 1e-6);
    // Point 19 lies 18 steps of 2 pi / 36 from zero, which is pi, or 180 degrees.
    EXPECT_NEAR(xm(19, k), 180.0f, 1e-3);
    EXPECT_NEAR(xm(37, k), 360.0f, 1e-3);
    EXPECT_EQ(ym(5, k), static_cast<float>(10 * k + 5));
  }
  // The other two titles; a table shorter than its count says is refused.
  DACOEF(n, coef, 2, icurve, x, y, title, xtext, ytext, 0, 6, ierr);
  EXPECT_EQ(title.substr(0, 34), "Linear current force coefficients ");
  DACOEF(n, coef, 3, icurve, x, y, title, xtext, ytext, 0, 6, ierr);
  EXPECT_EQ(title.substr(0, 37), "Quadratic current force coefficients ");
  ASSERT_EQ(ierr, 0);
  DACOEF(n, std::span<const float>(coef).first(7 * n - 1), 1, icurve, x, y, title, xtext, ytext, 0,
         6, ierr);
  EXPECT_EQ(ierr, -1);
}

TEST_F(Presentation, AbsentDataIsNotDefinedAndReturnKeepsTheStatus) {
  // Wave drift damping by the simplified method has no coefficients to plot.
  s_.irbdy()(st::kDriftDamping) = 1;
  // The absent group gives a message and no error: the menu comes back and takes the 0 that ends
  // it.
  EXPECT_EQ(presnt("9\n0\n", 3), 3);
  EXPECT_TRUE(shown("\n     Wave drift damping force coefficients" + std::string(13, ' ') +
                    "\n     has not been defined\n"))
      << output();
  EXPECT_TRUE(shown("Select data to be presented"));
}

TEST_F(Presentation, TransferFunctionsReachTheEditorWithTheirCountsAndStarts) {
  // One frequency and one direction, the values from word 3: motion transfer functions of
  // degree of freedom 1 and the QTF diagonal of degree of freedom 2.
  View1<float> r33 = s_.define<float>(arr::kMotionTrf, 4);
  View1<float> r87 = s_.define<float>(arr::kQtf, 4);
  for (View1<float> r : {r33, r87}) r(1) = 1.0f;
  // No value equals the 1.0 stored as frequency in word 1, so a wrong start would show in the
  // recorded curves.
  r33(3) = 0.5f;
  r33(4) = -0.5f;
  r87(3) = 7.0f;
  r87(4) = 9.0f;
  s_.kbdy()(idx::kMotionTrfDirections) = 1;
  s_.kbdy()(idx::kMotionTrfFrequencies) = 1;
  s_.kbdy()(idx::kMotionTrfDofs) = 3;
  s_.irbdy()(st::kMotionTrf) = 1;
  s_.irbdy().at(st::kMotionTrf, 1) = 1;
  s_.kbdy().at(idx::kQtfDofs, 1) = 3;
  s_.kbdy()(idx::kQtfFrequencies) = 1;
  s_.kbdy()(idx::kQtfFrequencies2) = 1;
  s_.kbdy()(idx::kQtfDirections) = 1;
  s_.kbdy()(idx::kQtfDirections2) = 1;
  s_.kbdy()(idx::kQtfMode) = 0;
  s_.irbdy()(st::kQtf) = 1;
  s_.irbdy().at(st::kQtf, 2) = 1;
  RecordingGraphicsDevice rec;
  install_graphics_device(&rec);
  const std::string view = "1 2\n\n\n\n1\n0\n";
  EXPECT_EQ(presnt("2\nN\nN\n1\n1\n" + view + "0\n4\nN\n1\n1\n\n2\n" + view + "0\n0\n"), 0)
      << output();
  EXPECT_TRUE(shown("Motion transfer function (RAO), X-dir"));
  EXPECT_TRUE(shown("Diagonal QTF Y-force"));
  const std::vector<GraphicsCall> curves = rec.calls_of(GraphicsEntry::PLOTAB);
  // Two curves from each group, in the order of the answers: words 3 and 4 of the motion array,
  // then words 3 and 4 of the QTF array.
  ASSERT_EQ(curves.size(), 4u);
  EXPECT_EQ(curves[0].y, std::vector<float>{0.5f});
  EXPECT_EQ(curves[1].y, std::vector<float>{-0.5f});
  EXPECT_EQ(curves[2].y, std::vector<float>{7.0f});
  EXPECT_EQ(curves[3].y, std::vector<float>{9.0f});
  expect_released();
}

TEST_F(Presentation, GroupFlaggedWithoutItsArrayEndsWithAnError) {
  // Only the status flag is set. The entry is therefore accepted as present, and the error comes
  // from the array that was never defined.
  s_.irbdy()(st::kLinearCurrent) = 1;
  EXPECT_EQ(presnt("7\n"), -1);
  EXPECT_TRUE(shown("PRESNT")) << output();
  EXPECT_TRUE(shown("LABEL 6000")) << output();
  expect_released();
}

TEST_F(Presentation, AddedMassAndDampingFromEitherTable) {
  // Only the frequency-dependent table: element (1, 1) at two frequencies.
  {
    View1<I32> k73 = s_.define<I32>(arr::kAddedMassEntries, 3);
    View1<float> r74 = s_.define<float>(arr::kAddedMassValues, 6);
    // Row, column and start of the element's values. Words 1 and 2 of the value array are the
    // frequencies, 3 and 4 the added mass, 5 and 6 the damping, hence start 3.
    k73(1) = 1;
    k73(2) = 1;
    k73(3) = 3;
    for (I32 k = 1; k <= 6; ++k) r74(k) = static_cast<float>(k);
    s_.kbdy()(idx::kAddedMassFrequencies) = 2;
    s_.kbdy()(idx::kAddedMassTerms) = 1;
    s_.irbdy()(st::kFrequencyAddedMass) = 1;
  }
  EXPECT_EQ(presnt("5\n1\n0 0\n0\n"), 0) << output();
  EXPECT_TRUE(shown("Select X-axis for added mass and damping"));
  // Only retardation functions: element (2, 2) of three points.
  s_.irbdy()(st::kFrequencyAddedMass) = 0;
  {
    View1<I32> k27 = s_.define<I32>(arr::kRetardationRecords, 4);
    // Row, column, number of values and start: three values from word 2, because word 1 of the
    // value array is the time step, 0.5 here.
    View1<float> r28 = s_.define<float>(arr::kRetardationValues, 4);
    k27(1) = 2;
    k27(2) = 2;
    k27(3) = 3;
    k27(4) = 2;
    r28(1) = 0.5f;
    s_.kbdy()(idx::NRET) = 1;
    s_.irbdy()(st::kRetardation) = 1;
  }
  // The second run must show the same question as the first, so the old text has to go or the
  // check would pass on it.
  clear_output();
  EXPECT_EQ(presnt("5\n1\n0 0\n0\n"), 0) << output();
  EXPECT_TRUE(shown("Select X-axis for added mass and damping"));
  EXPECT_TRUE(
      shown("     Plotting of added mass, damping and retardation functions is selected\n"
            "     " +
            std::string(69, '-') + "\n"));
  expect_released();
}

TEST_F(Presentation, DriftDampingHeadingKeepsItsShortDashLine) {
  View1<float> r58 = s_.define<float>(arr::kNewmanDamping, 6);
  r58(1) = 0.5f;
  s_.kbdy()(idx::kNewerDampingDirections) = 1;
  s_.kbdy()(idx::kNewerDampingFrequencies) = 1;
  s_.kbdy()(idx::kNewerDampingWords) = 3;
  s_.irbdy()(st::kDriftDamping) = 2;
  EXPECT_EQ(presnt("9\n1\n0 0\n0\n"), 0) << output();
  EXPECT_TRUE(shown("     Plotting of wave drift damping coeff. is selected\n     " +
                    std::string(44, '-') + "\n"))
      << output();
  expect_released();
}

TEST_F(Presentation, WindCoefficientsReachTheEditorFromTheirTable) {
  // Two directions; the table starts at word 3 of the wind array.
  View1<float> r34 = s_.define<float>(arr::kWindCoefficients, 2 + 14);
  r34(1) = -1.0f;
  r34(2) = -1.0f;
  r34(3) = 0.0f;
  r34(4) = static_cast<float>(kPi / 2.0);
  // Each word holds its own index. After the directions in words 3 and 4 come two words per
  // component: X-force in 5 and 6, Y-force in 7 and 8.
  for (I32 k = 5; k <= 16; ++k) r34(k) = static_cast<float>(k);
  s_.kbdy()(idx::kWindDirections) = 2;
  s_.irbdy()(st::kWindCoefficients) = 1;
  RecordingGraphicsDevice rec;
  install_graphics_device(&rec);
  EXPECT_EQ(presnt("6\n2\n\n\n\n1\n0\n0\n"), 0) << output();
  EXPECT_TRUE(shown("Wind force coefficients"));
  const std::vector<GraphicsCall> curves = rec.calls_of(GraphicsEntry::PLOTAB);
  ASSERT_EQ(curves.size(), 1u);
  EXPECT_NEAR(curves[0].x.at(1), 90.0f, 1e-4);
  EXPECT_EQ(curves[0].y, (std::vector<float>{7.0f, 8.0f}));  // the Y-force coefficients
  EXPECT_TRUE(plot_.screen_opened);
  expect_released();
}

}  // namespace
}  // namespace orva::presentation
