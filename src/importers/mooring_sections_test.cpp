// Mooring-input sections: what each data line stores where, the conversions, the warnings that
// keep reading, the errors that end a section, and the refusal of left-out items that would
// address storage outside the caller's tables.
#include "importers/mooring_sections.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"

namespace orva::mooring_sections_test {
namespace {

// The unit each test's input text is opened on.
constexpr std::int32_t kUnit = 44;
// The unit the sections write to; the tests look for these messages with shown().
constexpr std::int32_t kMsg = 6;

// Tables with room for 3 lines, 3 characteristics of up to 10 points, 6 segments (at most 4 in
// one characteristic, 3 stress-strain points each) and 2 buoys of up to 2 points.
struct Room {
  // The array sizes below follow from these words: LINI is 3 x 5 = 15, CHRTAB 10 x 3 x 5 = 150,
  // SEGR 15 x 6 = 90. The 15 items of a segment are 9 + 2 x 3 curve points, and the 6 of a buoy
  // are 2 x 2 + 2. Changing one word means changing the vectors with it.
  std::array<std::int32_t, moodim::kWords> moodim = {3, 0, 3, 0, 10, 6, 0, 2, 0,  0, 4,
                                                     0, 0, 3, 5, 12, 8, 5, 5, 15, 2, 6};
  std::vector<std::int32_t> linord = std::vector<std::int32_t>(3),
                            lini = std::vector<std::int32_t>(15),
                            chri = std::vector<std::int32_t>(24),
                            segi = std::vector<std::int32_t>(30),
                            buoi = std::vector<std::int32_t>(4);
  std::vector<float> linr = std::vector<float>(36), chrr = std::vector<float>(15),
                     chrtab = std::vector<float>(150), segr = std::vector<float>(90),
                     buor = std::vector<float>(12);
  // The views share the storage of this Room, so it must outlive them and its vectors must not be
  // resized.
  MooringTables tables() {
    return {View1<std::int32_t>(moodim), View1<std::int32_t>(linord), View1<std::int32_t>(lini),
            View1<std::int32_t>(chri),   View1<std::int32_t>(segi),   View1<std::int32_t>(buoi),
            View1<float>(linr),          View1<float>(chrr),          View1<float>(chrtab),
            View1<float>(segr),          View1<float>(buor)};
  }
};

// Tables and scratch live as long as one test, so repeated calls within a test build on each
// other, while the next test starts with new ones.
class MooringSectionsTest : public test_support::FolderConsoleTest {
 protected:
  void open_text(const std::string& text) {
    // A test may call this several times, so the unit is released before it is opened on the new
    // text.
    units().close(kUnit);
    write_file("mooring.dat", text);
    OpenOptions options;
    options.status = FileStatus::Old;
    options.action = FileAction::Read;
    ASSERT_EQ(units().open(kUnit, "mooring.dat", options), 0);
    file_ = std::make_unique<OutsideTextFile>(kUnit);
    type(std::string(20, '\n'));  // the return key for every pause
  }
  void TearDown() override {
    units().close(kUnit);
    test_support::FolderConsoleTest::TearDown();
  }
  MooringScratch scratch() {
    // Dereferences file_, so open_text must have run first. The values are given in the order of
    // the fields of MooringScratch.
    return {*file_,
            kMsg,
            line_,
            View1<char>(types_),
            View1<float>(rval_),
            View1<std::int32_t>(ival_),
            View1<std::string>(cval_),
            Matrix1<float>(limits_, 2, 8)};
  }
  std::int32_t line_data(std::int32_t n, const std::string& text) {
    open_text(text);
    MooringScratch x = scratch();
    // Starts from a value the sections are not expected to return, so a routine that failed to set
    // ierr would be noticed.
    std::int32_t ierr = 9;
    RTAN2(x, n, t_, ierr);
    return ierr;
  }
  std::int32_t characteristics(std::int32_t n, const std::string& text) {
    open_text(text);
    MooringScratch x = scratch();
    std::int32_t ierr = 9;
    // The segment count and largest element total carry over between calls unless the test resets
    // them.
    RTAN3(x, n, nseg_, nemax_, t_, ierr);
    return ierr;
  }
  std::int32_t buoy(std::int32_t n, const std::string& text) {
    open_text(text);
    MooringScratch x = scratch();
    std::int32_t ierr = 9;
    RTAN4(x, n, t_, ierr);
    return ierr;
  }
  // Line first, item second; the two segment helpers below take the item first.
  float linr(std::int32_t l, std::int32_t k) { return t_.linr()(l, k); }
  float segr(std::int32_t k, std::int32_t s) { return t_.segr()(k, s); }
  std::int32_t segi(std::int32_t k, std::int32_t s) { return t_.segi()(k, s); }

  std::unique_ptr<OutsideTextFile> file_;
  std::string line_ = std::string(80, ' ');
  std::array<char, 8> types_{};
  std::array<float, 8> rval_{};
  std::array<std::int32_t, 8> ival_{};
  std::array<std::string, 8> cval_ = [] {
    std::array<std::string, 8> c;
    c.fill(std::string(16, ' '));
    return c;
  }();
  std::array<float, 16> limits_{};
  Room room_;
  // Must be declared after room_, because members are initialized in order of declaration and the
  // views point into it.
  MooringTables t_ = room_.tables();
  std::int32_t nseg_ = 0, nemax_ = 0;
};

TEST_F(MooringSectionsTest, VesselPositionStoresHeadingInRadians) {
  open_text("   My  vessel\n1 -2 3 90\n");
  MooringScratch x = scratch();
  float x1 = 0, x2 = 0, x3 = 0, head = 0;
  // Filled with asterisks to show that the text is replaced and padded with blanks to the full 20
  // characters.
  std::string text(20, '*');
  std::int32_t ierr = 9;
  RTAN1(x, x1, x2, x3, head, text, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(text, "My vessel           ");
  EXPECT_EQ(x1, 1.0F);
  EXPECT_EQ(x2, -2.0F);
  EXPECT_EQ(x3, 3.0F);
  EXPECT_NEAR(head, 1.5707964F, 1e-6F);
}

TEST_F(MooringSectionsTest, LineDataSecondAndThirdLines) {
  // The second line has two words, so the third value takes its default. The third line gives only
  // the angle, so its second value is the default 800, stored as 800000.
  EXPECT_EQ(line_data(1, "2 1 1 0 1\n5.0 -3.0\n90\n"), 0);
  EXPECT_EQ(linr(2, 7), 5.0F);
  EXPECT_EQ(linr(2, 8), -3.0F);
  EXPECT_EQ(linr(2, 12), -2100.0F);
  EXPECT_FLOAT_EQ(linr(2, 1), 1.5707964F);  // 90 / 57.29578
  EXPECT_EQ(linr(2, 2), 800000.0F);
  EXPECT_EQ(t_.lini()(2, 4), 1);
  EXPECT_EQ(t_.lini()(2, 5), 1);
  EXPECT_EQ(room_.linord[0], 2);
  EXPECT_FALSE(shown("WARNING"));

  // The fourth word, 77, lies beyond the three counted and is ignored; 1500 is stored as 1500000
  // with a warning.
  EXPECT_EQ(line_data(2, "1 1 1 0 0\n5.0 -3.0 1500 77\n90 1 2\n"), 0);
  EXPECT_EQ(linr(1, 12), 1500000.0F);
  EXPECT_TRUE(
      shown("  * WARNING *\n  Breaking load is given for line  1\n"
            "  Breaking load should be given with line characteristics data\n"));

  clear_output();
  // The repeated number is refused before anything is stored, which the last two checks confirm.
  EXPECT_EQ(line_data(3, "2 1 2 0 0\n5.0 -3.0\n"), -1);  // line 2 again
  EXPECT_TRUE(shown("     LINE NUMBER =    2 GIVEN MODE THAN ONCE\n"));
  EXPECT_TRUE(shown("  Error in reading LINE DATA\n  IGROUP =     3\n"));
  EXPECT_EQ(t_.lini()(2, 2), 1);  // the earlier line keeps its form
  EXPECT_EQ(linr(2, 7), 5.0F);
}

TEST_F(MooringSectionsTest, LineDataErrorsEndTheSection) {
  // One word where at least two are required.
  EXPECT_EQ(line_data(1, "1 1 1 0 0\n5.0\n"), -1);
  EXPECT_TRUE(shown("\n  Error in reading LINE DATA\n  IGROUP =     1\n\n"));
  clear_output();
  // The slash leaves the first item out, so the line number is its default, 0.
  EXPECT_EQ(line_data(1, "/ 1 1 0 0\n5.0 1\n"), -1);  // line number left out
  EXPECT_TRUE(shown("LINE NUMBER =    0 GIVEN MODE THAN ONCE"));
  clear_output();
  EXPECT_EQ(line_data(1, "1 1 1 0 0\n5.0 1\n"), -1);  // end of file before the third line
  EXPECT_TRUE(shown("  Error in reading LINE DATA\n"));
}

// A segmented characteristic of three segments: 5, 6 and 7 items on the segment lines, a
// stress-strain curve of 2 points on segment 3.
TEST_F(MooringSectionsTest, SegmentedCharacteristic) {
  // In file order: the number; type 2 with 5 points; 3 segments and two flags; five real values;
  // three segment lines; then the property lines. Segment 3 has 2 curve points, which follow its
  // own property line.
  const std::string text =
      "1\n2 5\n3 1 0\n45 1 2 3 4\n"
      "1 0 10 0 100\n2 1 20 2 200 1\n3 0 30 1 300 2 250\n"
      "1 1 2 3 4 0.5 6 7\n2 1 1 1 1\n3 1 1 1 1 -0.5\n1.0 0.01\n2.0 0.02\n";
  EXPECT_EQ(characteristics(1, text), 0) << output();
  const Matrix1<std::int32_t> chri = t_.chri();
  EXPECT_EQ(chri(1, 3), 3);
  EXPECT_EQ(chri(1, 4), 1);
  // The sum of the element counts, 10 + 20 + 30.
  EXPECT_EQ(chri(1, 5), 60);
  EXPECT_EQ(chri(1, 6), 1);
  EXPECT_EQ(chri(1, 8), 1);
  EXPECT_EQ(nseg_, 3);
  EXPECT_EQ(nemax_, 60);
  EXPECT_FLOAT_EQ(t_.chrr()(1, 1), 0.78539816F);
  // The fourth value of its line, 3, times 1000.
  EXPECT_EQ(t_.chrr()(1, 4), 3000.0F);
  // 5 items: one point, no breaking load, type code 2; 6 items: the same with the warning.
  EXPECT_EQ(segi(4, 1), 1);
  EXPECT_EQ(segr(9, 1), 0.0F);
  EXPECT_EQ(segi(5, 1), 2);
  EXPECT_EQ(segi(4, 2), 1);
  EXPECT_EQ(segi(5, 2), 2);
  EXPECT_EQ(segi(3, 2), 2);
  EXPECT_TRUE(
      shown("  * WARNING *\n    Breaking load is not given for\n"
            "    line characteristics  1 segment number  2\n"));
  // 7 items: the breaking load, and the type code keeps its default.
  EXPECT_EQ(segr(9, 3), 250000.0F);
  EXPECT_EQ(segi(5, 3), 2);
  EXPECT_EQ(segr(3, 1), 2000.0F);
  EXPECT_EQ(segr(6, 1), 0.5F);
  // Its property line has five items, so the sixth is the default.
  EXPECT_EQ(segr(6, 2), 0.81F);
  EXPECT_EQ(segr(6, 3), -0.5F);
  // With 2 points the stresses are in items 10 and 11 and the strains in 12 and 13.
  EXPECT_EQ(segr(10, 3), 1000.0F);
  EXPECT_EQ(segr(11, 3), 2000.0F);
  EXPECT_EQ(segr(12, 3), 0.01F);
  EXPECT_EQ(segr(13, 3), 0.02F);
}

TEST_F(MooringSectionsTest, CharacteristicsErrors) {
  // A valid start: type 2 with one segment. Most cases add to it the lines that make the section
  // fail.
  const std::string head = "1\n2 5\n1 0 0\n0 0 100 6000 1\n";
  struct Case {
    std::string text, shown;
  };
  const std::vector<Case> cases = {
      {head + "1 0 10 0 100 3\n1 1 1 1 1\n1 0.1\n2 0.2\n2 0.3\n",
       "\n  The stress values must be given in increasing order\n"},
      {head + "1 0 10 0 100 2\n1 1 1 1 1\n1\n", "  Single stress specified."},
      {head + "1 0 10 0 100\n1 1 1 1 1 0\n",
       "     WATFAC is equal to zero, must be less than or greater than zero\n"},
      {head + "1 0 10 0\n", ""},
      {"1\n3 5\n1 0 0\n0 0 100 6000 1\n1 0 10 0 100 2\n",
       "  LINPTY =   3 .  NEA =  2 not accepted.\n"},
      {"/\n", "The characteristics number"},  // left out: -1
      {"1\n1\n", "The number of points"},     // 20 points left out, room for 10
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    clear_output();
    // A failed section may already have added its segments to the count, so each case starts again
    // from 0.
    nseg_ = 0;
    EXPECT_EQ(characteristics(1, c.text), -1);
    EXPECT_TRUE(shown(c.shown)) << output();
    EXPECT_TRUE(shown("\n  Error in reading LINE CHARACTERISTICS DATA\n  ILCHAR =     1\n\n"));
  }
  // No segment room left: a left-out segment count is refused.
  clear_output();
  // All 6 segments are in use, so the room is 0 and the default count of 1 does not fit. The count
  // must then stay at 6.
  nseg_ = 6;
  EXPECT_EQ(characteristics(1, "1\n2 5\n/ 0 0\n"), -1);
  EXPECT_TRUE(shown("The number of segments"));
  EXPECT_EQ(nseg_, 6);
}

TEST_F(MooringSectionsTest, TabulatedCharacteristicNumberedOutOfTurn) {
  rval_.fill(99.0F);
  // Number 2 arrives where 1 is expected: the call fails, but the data is still stored under 2, as
  // the checks below show.
  EXPECT_EQ(characteristics(1, "2\n1 3\n1 2 3 4 5\n6 / 8\n/\n"), -1);
  EXPECT_TRUE(
      shown(" Error in reading LINE CHARACTERISTICS DATA. The characteristics must be\n"
            " given in increasing number and start with 1\n"
            " Expected number =  1  Read number =  2\n"));
  // The closing report belongs to sections cut short; this one was read to its end.
  EXPECT_FALSE(shown("ILCHAR"));
  const Matrix1<std::int32_t> chri = t_.chri();
  EXPECT_EQ(chri(2, 1), 1);
  EXPECT_EQ(chri(2, 2), 3);
  EXPECT_EQ(chri(2, 8), 0);
  const Matrix1<float> tab = t_.chrtab();
  const std::int32_t mxc = 3;
  // Point 1 as read; point 2 repeats point 1's third to fifth values; point 3 repeats point 2.
  const std::array<std::array<float, 5>, 3> expected = {
      {{1, 2000, 3000, 4, 5000}, {6, 2000, 8000, 4, 5000}, {6, 2000, 8000, 4, 5000}}};
  for (std::int32_t j = 1; j <= 3; ++j) {
    for (std::int32_t v = 1; v <= 5; ++v) {
      // With room for 3 characteristics, the five values of number 2 are in columns 2, 5, 8, 11
      // and 14.
      EXPECT_EQ(tab(j, 2 + mxc * (v - 1)), expected[j - 1][v - 1]) << j << " " << v;
    }
  }
  // Left-out items of the first point are 0, not what the scratch held before.
  rval_.fill(99.0F);
  clear_output();
  EXPECT_EQ(characteristics(1, "1\n1 3\n/ 2\n1 1 1 1 1\n1 1 1 1 1\n"), 0);
  EXPECT_EQ(tab(1, 1), 0.0F);
  EXPECT_EQ(tab(1, 1 + 2 * mxc), 0.0F);
}

TEST_F(MooringSectionsTest, BuoyData) {
  // First values 1 and 3 are stored as they are, second values 2 and 4 times 1000, then the
  // closing pair 5 and 6 times 1000.
  EXPECT_EQ(buoy(1, "1 2 1\n1 2\n3 4\n5 6\n"), 0);
  EXPECT_EQ(room_.buoi[0], 2);
  EXPECT_EQ(room_.buoi[1], 1);
  const std::vector<float> expected = {1, 3, 2000, 4000, 5000, 6000};
  EXPECT_EQ(std::vector<float>(room_.buor.begin(), room_.buor.begin() + 6), expected);

  clear_output();
  // Buoy 2 where 1 is expected, with one point. The point's second value is therefore item 2 of
  // buoy 2.
  EXPECT_EQ(buoy(1, "2 1\n1 2\n3 4\n"), -1);
  EXPECT_TRUE(
      shown(" Error in reading BUOY DATA. The buoys must be given\n"
            " in increasing number and start with 1\n"
            " Expected buoy number =  1  Read number =  2\n"));
  EXPECT_EQ(t_.buor()(2, 2), 2000.0F);  // stored under buoy 2

  clear_output();
  // The number left out is 0, which the routine refuses itself.
  EXPECT_EQ(buoy(1, "/ 1\n"), -1);
  EXPECT_TRUE(shown("The buoy number"));
  EXPECT_TRUE(shown("\n  Error in reading BUOY DATA\n  IGROUP =     1\n\n"));
  clear_output();
  // The limit is (6 - 2) / 2 = 2 points, so the decoder refuses the 3 and writes the range
  // message.
  EXPECT_EQ(buoy(1, "1 3\n"), -1);  // 3 points do not fit 6 reals
  EXPECT_TRUE(shown("Valid range of parameter  2"));
}

}  // namespace
}  // namespace orva::mooring_sections_test
