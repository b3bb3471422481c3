/*
 * Runs the series output against a real store, print file and console, feeding it scripted answers
 * and then comparing the listing, the exported files and the recorded curves with exact expected
 * values. The fixture opens the store and print unit first and notes the free pointer, which the
 * release check later compares with. The script must match the questions one for one, since an
 * answer too few makes the call fail with -1. GULMORANT exports are read back from disk block by
 * block, and plots are checked through a recording graphics device.
 */
#include "postproc/series_output.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/machine_constants.h"
#include "base/test_support.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/switch_table.h"
#include "runadmin/test_store_fixture.h"
#include "signal/gulmorant.h"
#include "plotting/graphics_package.h"
#include "plotting/testing/graphics_recorder.h"
#include "store/direct_records.h"
#include "store/dms.h"
#include "store/file_opener.h"

namespace orva::series_output_test {
namespace {

using I32 = std::int32_t;

// A store for the plot arrays, the print file "print.lis" and TSPRI1 answered by `answers`.
class SeriesOutputTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    I32 ierr = 0;
    store_.open(ierr, 1000, 0, 0);
    ASSERT_EQ(ierr, 0);
    FILOPN("print.lis", lpu_, 1, 10, 1, 0, 0, 0, 0, ierr);
    ASSERT_EQ(ierr, 0);
    input_from_pipe();
    // Read before TSPRI1 has taken any plot array, so it is the position the free pointer must
    // return to.
    free_ = DMSGET(store_.iwa(), dms::kPointers, dms::kFreePointer.position());
  }
  // Answers are consumed in the order asked: menu choice, file name, text string (choices 2 and 3
  // only), then "Plot ?". The result is TSPRI1's ierr, 0 or -1. ifile_ and iresu_ go in by
  // reference, so a change made to them carries over to the next call in the same test.
  I32 tspri1(const std::string& answers, const std::vector<float>& ts, I32 nts,
             std::array<float, 2> time, bool xy = false) {
    type(answers);
    SETVOK(vsw::IFILE, ifile_);
    I32 ierr = 0;
    // LPLOT is false here, so the plot-record branch is skipped; the listing, export and
    // interactive plot do not depend on it.
    TSPRI1(store_.iwa(), ipdms_, false, nts, time, ts, "(m)", kTitle, plot_, xy, ifile_, iresu_,
           kConsoleOutput, {}, lpu_, ierr);
    return ierr;
  }
  // Closes the print unit before reading, so that all written lines are in the file. Call it after
  // the last tspri1 of a test, because later output would find the unit closed.
  std::string print_file() {
    units().close(lpu_);
    return read_file("print.lis");
  }
  // The plot arrays are given back and every word from the free pointer on is zero.
  void expect_released() {
    const std::span<I32> iwa = store_.iwa();
    EXPECT_EQ(DMSGET(iwa, dms::kPointers, dms::kFreePointer.position()), free_);
    const View1<I32> words{iwa};
    // The assertion leaves the function at the first word that is not zero, and its index is
    // printed.
    for (I32 w = free_; w <= words.size(); ++w) ASSERT_EQ(words(w), 0) << w;
  }

  static constexpr const char* kTitle = "BARGE1 ZG translation (m)";
  // The largest plot takes four arrays of 10 000 points, 40 000 words, which leaves ample room in
  // this store.
  test_store::TestStore store_{200000};
  std::vector<I32> ipdms_ = std::vector<I32>(1000, 0);
  PlotEditorTarget plot_;
  I32 lpu_ = ISETMC(mc::kPrintUnit);
  // 3 is the lowest IFILE that lists on the print file; iresu_ 0 stays under the 4 needed for the
  // screen listing.
  I32 ifile_ = 3, iresu_ = 0;
  I32 free_ = 0;
};

TEST_F(SeriesOutputTest, SevenValuesAreListedInTwoLinesAndExportedAsText) {
  const std::vector<float> ts = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f};
  // Formatted export to "out.txt" with a blank text string; no plot.
  ASSERT_EQ(tspri1("2\nout.txt\n\nN\n", ts, 7, {0.0f, 0.5f}), 0) << output();
  // The headings stand 2 + 11 = 13 characters apart, the same step as a value column of one blank
  // and a width of 12.
  const std::string header =
      "\n                  +1           +2           +3           +4           +5\n";
  // Seven values give (7 + 4) / 5 = 2 lines. Each line starts with the number of values before it,
  // so the second, whose first value is number 6, starts with 5. The header appears once, as it is
  // repeated only at lines divisible by 60.
  EXPECT_EQ(print_file(),
            header +
                "           0   1.0000       2.0000       3.0000       4.0000       5.0000    \n"
                "           5   6.0000       7.0000    \n");
  const std::string exported = read_file("out.txt");
  // The blank text string becomes a line of one blank, while the other two text lines are padded
  // to 50 characters. The fourth line holds the count, the start time and the time step.
  EXPECT_EQ(exported, "ORVA EXPORT FILE                                  \n"
                      " \n"
                      "BARGE1 ZG translation (m)                         \n"
                      "        7     0.000         0.5000    \n"
                      "    1.000000    \n    2.000000    \n    3.000000    \n    4.000000    \n"
                      "    5.000000    \n    6.000000    \n    7.000000    \n");
}

TEST_F(SeriesOutputTest, ExportedValuesAndTextString) {
  ifile_ = 1;
  const std::vector<float> ts = {1.5f, -0.25f};
  ASSERT_EQ(tspri1("2\nout.txt\nHeave of the barge\nN\n", ts, 2, {10.0f, 2.0f}), 0);
  EXPECT_EQ(read_file("out.txt"), "ORVA EXPORT FILE                                  \n"
                                  "Heave of the barge                                \n"
                                  "BARGE1 ZG translation (m)                         \n"
                                  "        2     10.00          2.000    \n"
                                  "    1.500000    \n"
                                  "  -0.2500000    \n");
  // Print amount 1 lists nothing.
  EXPECT_EQ(print_file(), "");
}

TEST_F(SeriesOutputTest, AnExistingFileIsRefusedAndTheMenuOfferedAgain) {
  write_file("out.txt", "kept\n");
  const std::vector<float> ts = {1.0f};
  // The refused open leads back to the menu, so the script needs a further "1" (no export) before
  // the answer to "Plot ?".
  ASSERT_EQ(tspri1("2\nout.txt\n\n1\nN\n", ts, 1, {0.0f, 1.0f}), 0);
  EXPECT_TRUE(shown("\n\n     *** ERROR, unable to open new file : out.txt\n")) << output();
  const std::string screen = output();
  const std::size_t first = screen.find("Export of time series");
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(screen.find("Export of time series", first + 1), std::string::npos);
  EXPECT_EQ(read_file("out.txt"), "kept\n");
  // A new GULMORANT file of that name is refused too: the file is not replaced.
  clear_output();
  // No second menu choice is scripted here: WRITS reports its failure but returns no status, so
  // TSPRI1 leaves the menu loop and goes straight on to "Plot ?". The result is still 0.
  ASSERT_EQ(tspri1("3\nout.txt\n\nN\n", ts, 1, {0.0f, 1.0f}), 0);
  EXPECT_TRUE(shown(" *Error opening TS file, IERR =")) << output();
  EXPECT_FALSE(shown("has been written")) << output();
  EXPECT_EQ(read_file("out.txt"), "kept\n");
  // A taken name is opened as it stands, before any replacement is begun, so no temporary may
  // appear.
  EXPECT_FALSE(std::filesystem::exists("out.txt.tmp"));
}

// The key words, the parameter word and the values of version 1 of series `iser`.
struct StoredSeries {
  std::vector<I32> keys;
  I32 ipar = 0;
  std::vector<float> values;
};
// Returns false, with `out` untouched, when the file does not open, the series is not found or a
// block cannot be read. Once opened, the file is closed on either outcome.
bool read_series(const std::string& name, I32 iser, StoredSeries& out) {
  constexpr I32 kUnit = 30;
  I32 ierr = 0;
  OPNTSF(kUnit, name, 2, 0, ierr);
  if (ierr != 0) return false;
  TSFKEY(kUnit, iser, 0, ierr);
  bool ok = ierr == 0;
  auto& s = tsf_state();
  // Version 1's entry: the first column of the version table.
  const auto entry = layout::record_view(
      tsf::kEntryLayout, View1<I32>(std::span<I32>(s.versions)).part(1, tsf::kEntryWords));
  // Set once from the version entry; the loop does not change it itself, so stepping from block to
  // block rests on GETREC.
  I32 adr = entry(tsf::kStart);
  std::vector<std::vector<I32>> blocks;
  for (I32 b = 0; ok && b < tsf::kBlocks; ++b) {
    const I32 n = entry.at(tsf::kFirstBlockSize, b);
    std::vector<I32> block(static_cast<std::size_t>(n));
    GETREC(kUnit, adr, block.data(), n, ierr);
    ok = ierr == 0;
    blocks.push_back(block);
  }
  // The close overwrites ierr, which is why the outcome of the reads is kept in `ok`.
  CLSTSF(kUnit, 1, 0, ierr);
  if (!ok) return false;
  out.ipar = blocks[1].at(0);
  out.keys = blocks[2];
  out.values.clear();
  // Values are stored as integer words with the bit pattern of the float, so they are
  // reinterpreted, not converted.
  for (const I32 w : blocks[3]) out.values.push_back(std::bit_cast<float>(w));
  return true;
}

// `first` counts from 1 and each word holds four characters: words 11 to 20 are the 40 characters
// of the second key text.
std::string key_text(const std::vector<I32>& keys, I32 first, I32 nwords) {
  std::string text;
  HOLCHR(text, View1<const I32>{std::span<const I32>(keys)}.part(first, nwords).all(), nwords,
         4 * nwords);
  return text;
}

TEST_F(SeriesOutputTest, AppendingToAFileOfFourSeriesWritesTheFifth) {
  // A GULMORANT file of four series, then the analysed series appended to it.
  const std::vector<float> four(12, 0.0f);
  const std::array<I32, 4> columns = {1, 2, 3, 4};
  const std::vector<std::string> titles(4, "older");
  const std::vector<std::string> unit_texts(4, "(m)");
  // Column 4 starts at offset (4 - 1) * 3 = 9 and ends at 12, exactly the size of `four`; a column
  // reaching past the end would be written with no values.
  WRITS("ts.tsf", 3, four, 3, 1, 3, ISETMC(mc::kSeriesTextUnit), columns, 4, "Four series",
        titles, unit_texts, std::string(20, ' '), 1.0f, kConsoleOutput, lpu_);
  // WRITS leaves the unit open to its caller, and the append below uses the same unit.
  units().close(ISETMC(mc::kSeriesTextUnit));
  clear_output();
  const std::vector<float> ts = {0.5f, 1.5f, 2.5f};
  // Choice 4 asks for no text string, so "N" follows the file name directly.
  ASSERT_EQ(tspri1("4\nts.tsf\nN\n", ts, 3, {0.0f, 0.25f}), 0) << output();
  EXPECT_TRUE(shown("\n Time series has been written at file :ts.tsf\n"
                    " Identification number :    5\n"
                    " Text identifier    : BARGE1 ZG translation (m)"))
      << output();
  StoredSeries s;
  ASSERT_TRUE(read_series("ts.tsf", 5, s));
  ASSERT_EQ(s.keys.size(), 80u);
  EXPECT_EQ(key_text(s.keys, 1, 10), "BARGE1 ZG translation (m)               ");
  // "Id no", the number in three places and three blanks take 11 characters, leaving 29 for the
  // title within the 40 of this text.
  EXPECT_EQ(key_text(s.keys, 11, 10), "Id no  5   BARGE1 ZG translation (m)    ");
  EXPECT_EQ(key_text(s.keys, 31, 10), "(m)" + std::string(37, ' '));
  EXPECT_EQ(key_text(s.keys, 61, 3), "          *.");
  // Words 71 and 72 hold characters 13 to 20 of the field, so the mark at 18-19 shows up after
  // five blanks.
  EXPECT_EQ(key_text(s.keys, 71, 2), "     *. ");
  const View1<const I32> keys{std::span<const I32>(s.keys)};
  // These are the ends of the gaps 64-70 and 73-80, which no text fills and which keep their
  // initial zeros.
  for (const I32 w : {64, 70, 73, 80}) EXPECT_EQ(keys(w), 0) << w;
  EXPECT_EQ(std::bit_cast<float>(s.ipar), 0.25f);
  EXPECT_EQ(s.values, ts);
  // The fourth series must still be readable, since the append works on a copy that replaces the
  // earlier file.
  StoredSeries first;
  ASSERT_TRUE(read_series("ts.tsf", 4, first));
  EXPECT_EQ(key_text(first.keys, 11, 10).substr(0, 16), "Id no  4   older");
}

TEST_F(SeriesOutputTest, LongSeriesArePlottedEveryNthValue) {
  RecordingGraphicsDevice rec;
  install_graphics_device(&rec);
  ifile_ = 0;
  struct Case {
    I32 nts, points, skip;
  };
  // The step is (nts - 1) / 10000 + 1. For 10 001 values that is 2, giving 5000 points plus one
  // for the remainder, 5001, the last of them value 10 001.
  for (const Case c : {Case{10000, 10000, 1}, Case{10001, 5001, 2}}) {
    SCOPED_TRACE(c.nts);
    // The recorder is emptied for each case, as the check below expects exactly one curve.
    rec.clear();
    clear_output();
    std::vector<float> ts(static_cast<std::size_t>(c.nts));
    for (std::size_t i = 0; i < ts.size(); ++i) ts[i] = static_cast<float>(i % 7);
    // No export; plot; the editor's titles kept; view the graph, then leave the editor.
    ASSERT_EQ(tspri1("1\nY\n\n\n\n1\n0\n", ts, c.nts, {100.0f, 0.5f}), 0) << output();
    const std::vector<GraphicsCall> curves = rec.calls_of(GraphicsEntry::PLOTAB);
    ASSERT_EQ(curves.size(), 1u);
    ASSERT_EQ(curves[0].x.size(), static_cast<std::size_t>(c.points));
    EXPECT_FLOAT_EQ(curves[0].x.front(), 100.0f);
    // Point k is value 1 + k * skip, at its time.
    const I32 last = 1 + (c.points - 1) * c.skip;
    EXPECT_FLOAT_EQ(curves[0].x.back(), 100.0f + 0.5f * static_cast<float>(last - 1));
    EXPECT_FLOAT_EQ(curves[0].y.back(), static_cast<float>((last - 1) % 7));
    EXPECT_EQ(shown("\n\n     Note: only each  2 point is plotted\n"), c.skip == 2);
    expect_released();
  }
  // The recorder is local to the test, so the device must not stay installed after it.
  install_graphics_device(nullptr);
}

TEST_F(SeriesOutputTest, TheXYMotionPlotsTheYOffsetAgainstTheXOffset) {
  RecordingGraphicsDevice rec;
  install_graphics_device(&rec);
  // Distance, X offset and Y offset of three steps.
  const std::vector<float> ts = {5.0f, 5.0f, 5.0f, 3.0f, 0.0f, -3.0f, 4.0f, 5.0f, 4.0f};
  ASSERT_EQ(tspri1("1\nY\n\n\n\n1\n0\n", ts, 3, {0.0f, 1.0f}, true), 0) << output();
  const std::vector<GraphicsCall> curves = rec.calls_of(GraphicsEntry::PLOTAB);
  ASSERT_EQ(curves.size(), 1u);
  // With three steps, x is taken from values 4 to 6 and y from values 7 to 9. This needs all 3 * 3
  // = 9 values; with fewer, the plot would fall back to value against time.
  EXPECT_EQ(curves[0].x, (std::vector<float>{3.0f, 0.0f, -3.0f}));
  EXPECT_EQ(curves[0].y, (std::vector<float>{4.0f, 5.0f, 4.0f}));
  expect_released();
  install_graphics_device(nullptr);
}

TEST_F(SeriesOutputTest, AnswersThatEndFailTheOutputWithTheirLabel) {
  SETVOK(vsw::IBATCH, 1);
  const std::vector<float> ts = {1.0f};
  struct Case {
    std::string answers;
    std::string label;
  };
  // Each script stops one question further on: at the menu, the file name, the text string and
  // "Plot ?". The third fails before its export file is opened.
  for (const Case& c : {Case{"", "300"}, Case{"2\n", "310"}, Case{"3\nts.tsf\n", "330"},
                        Case{"1\n", "340"}}) {
    SCOPED_TRACE(c.answers);
    EXPECT_EQ(tspri1(c.answers, ts, 1, {0.0f, 1.0f}), -1);
  }
  // Read once after the loop, because reading closes the unit that all four cases write their
  // labels to.
  const std::string print = print_file();
  for (const char* label : {"LABEL  300", "LABEL  310", "LABEL  330", "LABEL  340"}) {
    EXPECT_NE(print.find(label), std::string::npos) << label << "\n" << print;
  }
  // All four cases fail before the plot arrays are taken, so the store must be just as it was
  // opened.
  expect_released();
}

}  // namespace
}  // namespace orva::series_output_test
