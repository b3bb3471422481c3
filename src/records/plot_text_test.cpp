/*
 * Checks where plot texts land in the shared text block, how they are cut, and which status and
 * message come back. A test opens a plot with start(), stores strings through PITX01, PITX02 or
 * PITX03, and reads the words back from plot_state(), mostly through text_of(). Messages go to
 * unit kMsg and are picked up from the captured console output. Status variables are mostly preset
 * to a value other than the expected one, so a routine that leaves ierr unset fails the check.
 */
#include "records/plot_text.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "base/test_support.h"
#include "base/units.h"
#include "base/views.h"
#include "records/plot_file.h"

namespace orva::plot_text_test {
namespace {

constexpr std::int32_t kMsg = 6;

class PlotTextTest : public test_support::FolderConsoleTest {
 protected:
  // Begins a new current plot. ASSERT_EQ leaves only this helper on failure, so the calling test
  // goes on after it.
  void start(std::int32_t type) {
    std::int32_t ierr = 1;
    PIINPL(type, kMsg, ierr);
    ASSERT_EQ(ierr, 0);
  }
  // Characters of string `is` of the current plot's text block.
  std::string text_of(std::int32_t is) {
    const auto& s = plot_state();
    // The layout counts in words of four characters, and string_start is a position from 1: string
    // 9 of a type-1 plot starts at word 106 and holds 5 words, so 20 characters come back.
    const std::int32_t words = s.string_words[is];
    return unpack_text(View1(s.text_block).span(s.string_start[is], words), 4 * words);
  }
};

TEST_F(PlotTextTest, StringPositionsFollowThePlotType) {
  struct Case {
    std::int32_t type;
    std::vector<std::int32_t> starts;  // strings 2, 6, 9, 29, 30, 31, 32, 33, 34, 35
  };
  // In types 1 and 4 the starts step back by 15 words after string 31 (236, 221, 206, 191, 176),
  // so strings 32 to 35 lie over words of lower-numbered strings. Type 2 steps back after string
  // 33, and type 3 rises throughout.
  const std::vector<Case> cases = {
      {1, {21, 61, 106, 206, 221, 236, 221, 206, 191, 176}},
      {2, {21, 61, 106, 206, 221, 236, 251, 266, 251, 236}},
      {3, {21, 61, 106, 206, 221, 236, 251, 266, 281, 296}},
      {4, {21, 61, 106, 206, 221, 236, 221, 206, 191, 176}},
  };
  const std::vector<std::int32_t> strings = {2, 6, 9, 29, 30, 31, 32, 33, 34, 35};
  for (const Case& c : cases) {
    start(c.type);
    for (std::size_t k = 0; k < strings.size(); ++k) {
      EXPECT_EQ(plot_state().string_start[strings[k]], c.starts[k])
          << "type " << c.type << " string " << strings[k];
    }
    // The view indexes from 1, so plot type 1 picks 30 and type 4 picks 35.
    const std::array<std::int32_t, 4> last_string = {30, 32, 34, 35};
    EXPECT_EQ(plot_state().ipcom_word(21), View1(last_string)(c.type));
  }
  // In a type-4 plot string 35 takes the words of strings 23 to 25.
  std::int32_t ierr = 1;
  // The loop leaves a type-4 plot open. String 35 starts at word 176, where string 23 also starts,
  // so reading string 23 shows its first 20 characters.
  PITX01(35, "Z AXIS", "L", kMsg, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(text_of(23), pad("Z AXIS", 20));
}

TEST_F(PlotTextTest, PlacementByAlignment) {
  struct Case {
    std::int32_t is;
    std::string text;
    std::string align;
    std::size_t column;  // 1-based column of the first character
  };
  // Trailing blanks do not count in the placement: "ZG (L) " has 6 characters that matter and, set
  // right in 60, starts at column 60 - 6 + 1 = 55. Centring puts (room - length) / 2 blanks in
  // front: for "TITLE" in 80, 75 / 2 = 37, hence column 38.
  const std::vector<Case> cases = {
      {30, "ZG (L) ", "D", 1},     // default left
      {29, "ZG (L) ", "D", 55},    // default right: ends at column 60
      {29, "ZG (L)", "l", 1},      // explicit, either case
      {9, "0123456789", "C", 6},   // centred in 20
      {9, "012345678", "c", 6},    // (20 - 9) / 2 truncates
      {1, "TITLE", "x", 38},       // default centred in 80
      {3, "RIGHT", "R", 36},
  };
  for (const Case& c : cases) {
    start(1);
    std::int32_t ierr = 1;
    PITX01(c.is, c.text, c.align, kMsg, ierr);
    EXPECT_EQ(ierr, 0);
    const std::string stored = text_of(c.is);
    const std::string trimmed(rtrim(c.text));
    EXPECT_EQ(stored.find(trimmed), c.column - 1) << c.is << " '" << c.text << "' " << c.align;
    // Nothing but blanks may follow the text, so its end is checked as well as its start.
    EXPECT_EQ(rtrim(stored).size(), c.column - 1 + trimmed.size());
  }
}

TEST_F(PlotTextTest, LongTextIsCutWithWarning) {
  start(1);
  // Two different letters show which end is lost: all 45 A and the first 35 B stay. The warning
  // prints the full 90 characters above a ruler of 80 dashes that marks the room.
  const std::string title = std::string(45, 'A') + std::string(45, 'B');
  std::int32_t ierr = 0;
  PITX01(1, title, "D", kMsg, ierr);
  EXPECT_EQ(ierr, 2);
  EXPECT_EQ(text_of(1), title.substr(0, 80));
  const std::string out = take_output();
  EXPECT_NE(out.find("*** WARNING FROM ROUTINE - PITX01"), std::string::npos) << out;
  EXPECT_NE(out.find("       Too long text for string no  1, plot type 1 - string truncated\n   " +
                     title + "\n   " + std::string(80, '-') + "\n"),
            std::string::npos)
      << out;
}

TEST_F(PlotTextTest, UnusedStringAbandonsThePlot) {
  // Covers a string that only other types use, a negative number and one past the table. Each
  // round needs its own start(), as the call before it closed the plot.
  for (std::int32_t is : {31, -1, 101}) {
    start(1);
    std::int32_t ierr = 0;
    PITX01(is, "TEXT", "D", kMsg, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_FALSE(plot_state().plot_open);
  }
  // Output of all three rounds has piled up here; the message looked for comes from the first.
  EXPECT_NE(take_output().find("       Text string no 31 is not used for plot type 1\n"
                               "   *** CURRENT PLOT ABORTED!\n"),
            std::string::npos);
  // Type 2 uses string 31.
  start(2);
  std::int32_t ierr = 1;
  PITX01(31, "TEXT", "D", kMsg, ierr);
  EXPECT_EQ(ierr, 0);
}

TEST_F(PlotTextTest, IdentificationAndBlankTexts) {
  start(1);
  std::int32_t ierr = 1;
  // The text has 26 characters, so setting it right in 32 puts 6 blanks in front. With "D" string
  // 0 goes to the left.
  PITX01(0, "IDENTIFICATION OF THE PLOT", "R", kMsg, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(unpack_text(plot_state().ident_of(1), 32), "      IDENTIFICATION OF THE PLOT");
  PITX01(0, "IDENT", "D", kMsg, ierr);
  EXPECT_EQ(unpack_text(plot_state().ident_of(1), 32), pad("IDENT", 32));

  PITX01(2, "X AXIS", "D", kMsg, ierr);
  // A blank text is a valid call that wipes the string stored just before.
  PITX01(2, "   ", "D", kMsg, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(text_of(2), std::string(40, ' '));
  // A new plot starts with a blank block.
  PITX01(1, "T", "D", kMsg, ierr);
  start(1);
  EXPECT_EQ(text_of(1), std::string(80, ' '));
}

TEST_F(PlotTextTest, TextsWithNumbers) {
  start(1);
  std::int32_t ierr = 1;
  // 10 characters, 7 from I7 and 1 blank make 18; the string's room of 20 supplies the last two
  // blanks.
  PITX02(9, "First TS :", 12, " ", "I7", "D", kMsg, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(text_of(9), "First TS :     12   ");

  struct Case {
    float value;
    std::string fmt;
    std::string expected;  // string 10
  };
  // G11.5 leaves four blanks after 1.5000, which stay between number and unit. The 1P scale factor
  // puts one digit before the point, and a lower-case descriptor is accepted. 99.5 needs four
  // columns, so F3.1 gives asterisks while the status stays 0.
  const std::vector<Case> cases = {
      {1.5f, "G11.5", "Mean: 1.5000    kN"},
      {-0.25f, "F6.2", "Mean: -0.25kN"},
      {1234.5f, "1PE9.2", "Mean: 1.23E+03kN"},
      {1234.5f, "e10.3", "Mean: 0.123E+04kN"},
      {99.5f, "F3.1", "Mean:***kN"},
  };
  for (const Case& c : cases) {
    PITX03(10, "Mean:", c.value, "kN", c.fmt, "L", kMsg, ierr);
    EXPECT_EQ(ierr, 0) << c.fmt;
    EXPECT_EQ(text_of(10), pad(c.expected, 20)) << c.fmt;
  }
}

TEST_F(PlotTextTest, EditListErrors) {
  start(1);
  std::int32_t ierr = 0;
  // A real descriptor does not fit the integer value. The status comes back negative, but the
  // message prints it as 5020.
  PITX02(9, "N", 3, "", "F8.2", "D", kMsg, ierr);
  EXPECT_EQ(ierr, -5020);
  const std::string out = take_output();
  EXPECT_NE(out.find("       Error in variable format used for merging plot text\n"
                     "       Format specification   : (A,F8.2,A)  \n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("       Status code            : 5020\n"), std::string::npos);
  // In turn: an integer descriptor for a real value, an unknown form, a G without decimals, and
  // one with an exponent width. Unlike an unused string number, these errors leave the plot open.
  for (const std::string fmt : {"I7", "X5", "G11", "G11.5E2"}) {
    ierr = 0;
    PITX03(9, "V", 1.0f, "", fmt, "D", kMsg, ierr);
    EXPECT_EQ(ierr, -5020) << fmt;
  }
  EXPECT_TRUE(plot_state().plot_open);

  // A warning of PITX01 comes back through label 300.
  PITX02(9, std::string(30, 'N'), 3, "", "I2", "D", kMsg, ierr);
  EXPECT_EQ(ierr, 2);
  EXPECT_NE(take_output().find("- PITX02 -"), std::string::npos);

  // Abandons the plot, so the next call finds none open and returns -1.
  PIABPL(0);
  PITX02(9, "N", 3, "", "I2", "D", kMsg, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_NE(take_output().find("       Current plot NOT initiated by routine PIINPL\n"),
            std::string::npos);
}

}  // namespace
}  // namespace orva::plot_text_test
