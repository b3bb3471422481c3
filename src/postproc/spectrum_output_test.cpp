/*
 * Runs TSPRI3 as a user would meet it: answers are typed into a pipe, and the print file, the
 * captured screen or a recording graphics device is then examined. The fixture supplies a store, a
 * print unit and fixed parameters, so a test chooses its spectrum, its answers and the two print
 * amounts. Where the store matters, the free pointer noted at set-up is compared with its value
 * after the call.
 */
#include "postproc/spectrum_output.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/machine_constants.h"
#include "base/test_support.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/switch_table.h"
#include "runadmin/test_store_fixture.h"
#include "plotting/graphics_package.h"
#include "plotting/testing/graphics_recorder.h"
#include "store/dms.h"
#include "store/file_opener.h"

namespace orva::spectrum_output_test {
namespace {

using I32 = std::int32_t;

I32 occurrences(const std::string& text, const std::string& what) {
  I32 n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class SpectrumOutputTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    I32 ierr = 0;
    store_.open(ierr, 1000, 0, 0);
    ASSERT_EQ(ierr, 0);
    FILOPN("print.lis", lpu_, 1, 10, 1, 0, 0, 0, 0, ierr);
    ASSERT_EQ(ierr, 0);
    input_from_pipe();
    free_ = DMSGET(store_.iwa(), dms::kPointers, dms::kFreePointer.position());
  }
  I32 tspri3(const std::string& answers, const std::vector<float>& frq,
             const std::vector<float>& spec) {
    // The answers go in first because TSPRI3 asks for them during the call.
    type(answers);
    SETVOK(vsw::IFILE, ifile_);
    SETVOK(vsw::IRESU, iresu_);
    I32 ierr = 0;
    TSPRI3(store_.iwa(), ipdms_, false, frq, spec, resp_, smom_, 24,
           static_cast<I32>(spec.size()), dur_, "(m)         ", "(m**2*s)       ",
           "BARGE1 ZG translation (m**2*s)", plot_, ifile_, iresu_, kConsoleOutput, {}, lpu_,
           ierr);
    return ierr;
  }
  std::string print_file() {
    // The unit is closed before the file is read, so this belongs after the call to TSPRI3.
    units().close(lpu_);
    return read_file("print.lis");
  }

  test_store::TestStore store_{100000};
  std::vector<I32> ipdms_ = std::vector<I32>(1000, 0);
  PlotEditorTarget plot_;
  // Fixed and mutually different values, not derived from the spectrum, so a parameter printed on
  // the wrong line shows up.
  std::array<float, 7> resp_ = {1.5f, 0.25f, 6.0f, 5.5f, 2.0f, 4.5f, 5.25f};
  std::array<float, 5> smom_ = {2.25f, 0.5f, 0.75f, 0.125f, 1.25f};
  std::array<float, 2> dur_ = {512.0f, 3600.0f};
  I32 lpu_ = ISETMC(mc::kPrintUnit);
  I32 ifile_ = 3, iresu_ = 0;
  I32 free_ = 0;
};

std::vector<float> frequencies(I32 n, float step) {
  std::vector<float> f(static_cast<std::size_t>(n));
  for (I32 k = 1; k <= n; ++k) View1<float>{std::span(f)}(k) = step * static_cast<float>(k);
  return f;
}

// A spectrum of 16 values whose ordinates after the fifth lie below a thousandth of the peak:
// the report at print amount 3 equals the hand-written print file, six rows printed.
TEST_F(SpectrumOutputTest, PrintAmountThreeGivesTheWholeReport) {
  std::vector<float> spec(16, 0.0f);
  // The peak 4 puts the limit at 0.004: 0.25 in place 5 is the last above it, and the sixth row,
  // 0.002, follows as the extra one.
  const std::array<float, 7> head = {0.5f, 2.0f, 4.0f, 1.0f, 0.25f, 0.002f, 0.001f};
  std::copy(head.begin(), head.end(), spec.begin());
  ASSERT_EQ(tspri3("N\n", frequencies(16, 0.25f), spec), 0) << output();
  EXPECT_EQ(print_file(),
            read_file(std::string(ORVA_POSTPROC_TESTDATA_DIR) + "/tspri3_ifile3.lis"));
}

TEST_F(SpectrumOutputTest, PrintAmountOneGivesThreeParameters) {
  ifile_ = 1;
  // Amount 1 on the screen gives the full block without a table, so the one typed answer goes to
  // "Plot ?".
  iresu_ = 1;
  ASSERT_EQ(tspri3("N\n", frequencies(4, 1.0f), {1.0f, 2.0f, 1.0f, 0.0f}), 0);
  EXPECT_EQ(print_file(),
            " \n"
            "     Spectrum parameters :\n"
            "     Standard deviation. . . . . . . . . - STADEV =   1.500      (m)\n"
            "     Average period. . . . . . . . . . . - TAVER  =   6.000      (T)\n"
            "     Zero crossing period. . . . . . . . - TZ     =   5.500      (T)\n");
  // The screen names the moments by their text only.
  EXPECT_TRUE(shown("     M0. . . . . . . . . . . . . . . . . -        =   2.250    \n"))
      << output();
  EXPECT_TRUE(shown("     EST. LARGEST FOR DUR.    3600.00(T) - ZLARG2 =   5.250      (m)\n"));
}

TEST_F(SpectrumOutputTest, SixtyRowsArePagedOnTheScreenInPagesOfNineteen) {
  ifile_ = 0;
  iresu_ = 4;
  // 300 values, the last above a thousandth of the peak at 59: rows 1-60 are shown.
  std::vector<float> spec(300, 0.0f);
  for (I32 k = 1; k <= 59; ++k) View1<float>{std::span(spec)}(k) = 1.0f;
  // Just one answer is typed, for the plot question, so the pauses after the four pages must not
  // use it up.
  SETVOK(vsw::IWAIT, 0);
  ASSERT_EQ(tspri3("N\n", frequencies(300, 1.0f), spec), 0);
  const std::string screen = output();
  EXPECT_EQ(occurrences(screen, "FREQUENCY         SPECTRUM"), 4);
  // The last row of a page comes again at the top of the next.
  const auto row = [](I32 k) {
    // With step 1 the frequency equals the row number; the leading newline ties the match to the
    // first column.
    return "\n" + Line().x(5).pe(static_cast<float>(k), 15, 4).str();
  };
  for (const I32 k : {1, 18, 20, 60}) EXPECT_EQ(occurrences(screen, row(k)), 1) << k;
  for (const I32 k : {19, 37, 55}) EXPECT_EQ(occurrences(screen, row(k)), 2) << k;
  EXPECT_EQ(occurrences(screen, row(61)), 0);
  EXPECT_EQ(print_file(), "");
}

TEST_F(SpectrumOutputTest, ASpectrumWithoutEnergyPrintsOneRowAndIsNotPlotted) {
  RecordingGraphicsDevice rec;
  install_graphics_device(&rec);
  const std::vector<float> spec(16, 0.0f);
  // The plot is asked for, yet last_above finds 0 and TSPRI3 ends with ierr 0 before allocating.
  ASSERT_EQ(tspri3("Y\n", frequencies(16, 0.5f), spec), 0) << output();
  EXPECT_TRUE(shown("\n     Nothing to plot: the spectrum is zero\n")) << output();
  EXPECT_TRUE(rec.calls().empty());
  const std::string print = print_file();
  EXPECT_EQ(occurrences(print, "E-01       0.0000E+00\n"), 1) << print;
  EXPECT_EQ(DMSGET(store_.iwa(), dms::kPointers, dms::kFreePointer.position()), free_);
  // The recorder is a local, so the pointer to it is withdrawn before it goes out of scope.
  install_graphics_device(nullptr);
}

TEST_F(SpectrumOutputTest, ThePlotShowsTheSpectrumUpToItsLastEnergy) {
  RecordingGraphicsDevice rec;
  install_graphics_device(&rec);
  ifile_ = 0;
  const std::vector<float> spec = {0.5f, 2.0f, 4.0f, 1.0f, 0.001f, 0.0f};
  // Plot; the editor's titles kept; view the graph, then leave the editor.
  ASSERT_EQ(tspri3("Y\n\n\n\n1\n0\n", frequencies(6, 0.25f), spec), 0) << output();
  const std::vector<GraphicsCall> curves = rec.calls_of(GraphicsEntry::PLOTAB);
  ASSERT_EQ(curves.size(), 1u);
  // Four points: 0.001 lies below the limit 0.004, and the plot ends at the last ordinate above
  // it, without the extra row of the table.
  EXPECT_EQ(curves[0].x, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_EQ(curves[0].y, (std::vector<float>{0.5f, 2.0f, 4.0f, 1.0f}));
  const View1<I32> words{store_.iwa()};
  EXPECT_EQ(DMSGET(store_.iwa(), dms::kPointers, dms::kFreePointer.position()), free_);
  // From the free pointer on the store must read zero again, which shows the scratch words were
  // cleared and not merely released.
  for (I32 w = free_; w <= words.size(); ++w) ASSERT_EQ(words(w), 0) << w;
  install_graphics_device(nullptr);
}

}  // namespace
}  // namespace orva::spectrum_output_test
