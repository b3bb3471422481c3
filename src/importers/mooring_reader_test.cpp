// Mooring-input file reader: keyword lines and their abbreviations, mandatory sections, the
// skipped-lines text, the cross-checks, the counts written on every path, the breaking-load
// completion and the refusal of a dimension record too small for the sections.
#include "importers/mooring_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "base/views.h"

namespace orva::mooring_reader_test {
namespace {

constexpr std::int32_t kUnit = 44;
constexpr std::int32_t kMsg = 6;

// If the file cannot be opened the result is an empty text, and the trouble shows only later, in
// the expectations of the tests.
std::string fixture() {
  std::ifstream f(std::string(ORVA_TESTDATA_DIR) + "/mooring_input.dat");
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Changes the first match only and returns the text as it was when there is none. A test that
// edits the fixture therefore depends on its exact wording, capitals and blanks included.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Holds the dimension record and all tables as members, runs RTANFI over a given text and leaves
// the results there for the test to look at.
class MooringReaderTest : public test_support::FolderConsoleTest {
 protected:
  // Can be called several times in one test. The tables are not refilled between calls, so what an
  // earlier read left is there when the next begins.
  std::int32_t read(const std::string& text) {
    // RTANFI leaves its file open, so the unit has to be freed before the next text is opened on
    // it.
    units().close(kUnit);
    write_file("mooring.dat", text);
    OpenOptions options;
    options.status = FileStatus::Old;
    options.action = FileAction::Read;
    EXPECT_EQ(units().open(kUnit, "mooring.dat", options), 0);
    type(std::string(40, '\n'));  // the return key for every pause
    // Drops earlier output, so that the messages a test finds belong to this read.
    clear_output();
    std::string line(80, ' ');
    std::array<char, 8> types{};
    std::array<float, 8> rval{};
    std::array<std::int32_t, 8> ival{};
    std::array<std::string, 8> cval;
    cval.fill(std::string(16, ' '));
    std::array<float, 16> limits{};
    // Starts at 9, so a status of 0 can only come from RTANFI itself.
    std::int32_t ierr = 9;
    RTANFI(kUnit, kMsg, line, View1<char>(types), View1<float>(rval), View1<std::int32_t>(ival),
           View1<std::string>(cval), Matrix1<float>(limits, 2, 8), x1_, x2_, x3_, head_, vestxt_,
           t_, ierr);
    return ierr;
  }
  void TearDown() override {
    units().close(kUnit);
    test_support::FolderConsoleTest::TearDown();
  }
  // Words are counted from 1, as in the moodim constants, while moodim_[15] in the tests is word
  // 16.
  std::int32_t word(std::int32_t w) { return View1{std::span(moodim_)}(w); }
  // The order is lines, characteristics, segments, buoys, elements, which is not the order of the
  // words in the record.
  std::array<std::int32_t, 5> counts() {
    return {word(moodim::kLinesRead), word(moodim::kCharsRead), word(moodim::kSegmentsRead),
            word(moodim::kBuoysRead), word(moodim::kMostElements)};
  }

  // Room for 3 lines, 3 characteristics of up to 10 points, 6 segments (4 in one
  // characteristic, 3 stress-strain points each) and 2 buoys of up to 2 points.
  std::array<std::int32_t, moodim::kWords> moodim_ = {3, 0, 3, 0, 10, 6, 0, 2, 0,  0, 4,
                                                      0, 0, 3, 5, 12, 8, 5, 5, 15, 2, 6};
  // All tables start at 7, so a test can tell an element that was zeroed from one never touched.
  // Each size is exactly the extent RTANFI works out from moodim_, for example 3 lines of 5
  // integers for lini_ and 3 characteristics of 8 for chri_; raising a room word alone makes the
  // reader refuse.
  std::vector<std::int32_t> linord_ = std::vector<std::int32_t>(3, 7),
                            lini_ = std::vector<std::int32_t>(15, 7),
                            chri_ = std::vector<std::int32_t>(24, 7),
                            segi_ = std::vector<std::int32_t>(30, 7),
                            buoi_ = std::vector<std::int32_t>(4, 7);
  // Here too the sizes follow the record: 10 points by 5 by 3 characteristics make 150 for
  // chrtab_, and 15 reals for each of 6 segments make 90 for segr_.
  std::vector<float> linr_ = std::vector<float>(36, 7.0F), chrr_ = std::vector<float>(15, 7.0F),
                     chrtab_ = std::vector<float>(150, 7.0F), segr_ = std::vector<float>(90, 7.0F),
                     buor_ = std::vector<float>(12, 7.0F);
  // Stands after the arrays because members are built in order and the views are made from them.
  // The views look into the vectors, so these must not be resized afterwards.
  MooringTables t_{
      View1<std::int32_t>(moodim_), View1<std::int32_t>(linord_), View1<std::int32_t>(lini_),
      View1<std::int32_t>(chri_),   View1<std::int32_t>(segi_),   View1<std::int32_t>(buoi_),
      View1<float>(linr_),          View1<float>(chrr_),          View1<float>(chrtab_),
      View1<float>(segr_),          View1<float>(buor_)};
  float x1_ = 0, x2_ = 0, x3_ = 0, head_ = 0;
  std::string vestxt_ = std::string(30, ' ');
};

// The fixture read unchanged, as the base for the edited texts in the other tests. Here the
// segments bring their own breaking loads, and a line takes over the load of its last segment.
TEST_F(MooringReaderTest, WholeFileWithBreakingLoadsFromTheSegments) {
  EXPECT_EQ(read(fixture()), 0) << output();
  EXPECT_EQ(counts(), (std::array<std::int32_t, 5>{2, 2, 2, 1, 30}));
  EXPECT_TRUE(shown("   2 lines on the file are not mooring data  - skipped\n")) << output();
  EXPECT_EQ(vestxt_, "Test vessel" + std::string(19, ' '));
  EXPECT_EQ(x1_, 10.0F);
  // An eighth of a full turn in radians, pi / 4.
  EXPECT_FLOAT_EQ(head_, 0.78539816F);
  // Two lines were read into a room of three; the 0 shows that the unused entry was cleared from
  // 7.
  EXPECT_EQ(linord_, (std::vector<std::int32_t>{1, 2, 0}));
  const Matrix1<float> linr = t_.linr();
  const Matrix1<float> segr = t_.segr();
  // Segments keep 100 and 200 (x 1000); line 1 takes its last segment's; line 2, tabulated,
  // keeps its own -2.1 x 1000.
  EXPECT_EQ(segr(9, 1), 100000.0F);
  EXPECT_EQ(segr(9, 2), 200000.0F);
  EXPECT_EQ(linr(1, 12), 200000.0F);
  EXPECT_EQ(linr(2, 12), -2100.0F);
  EXPECT_EQ(linr(2, 4), 881.8F);
  EXPECT_EQ(t_.buor()(4, 1), 8000.0F);
  EXPECT_EQ(t_.chri()(3, 1), 0);  // characteristics 3 was cleared, not left at 7
}

TEST_F(MooringReaderTest, LineBreakingLoadFillsSegmentsWithoutOne) {
  std::string text = replaced(fixture(), "1 0 10 0 100 1 100 1", "1 0 10 0 100");
  text = replaced(text, "2 0 20 1 200 1 200 1", "2 0 20 1 200");
  EXPECT_EQ(read(text), 0) << output();
  EXPECT_EQ(t_.segr()(9, 1), 1500000.0F);
  EXPECT_EQ(t_.segr()(9, 2), 1500000.0F);
  EXPECT_EQ(t_.linr()(1, 12), 1500000.0F);
}

// The three groups must be reported in keyword order, and all of them in a single run, not just
// the first.
TEST_F(MooringReaderTest, OnlyEndGivesTheMandatorySectionsInOrder) {
  EXPECT_EQ(read("END\n"), -1);
  const std::string missing = "\n The following mandatory data group has not been read\n ";
  const std::size_t v = output().find(missing + "VESSEL POSITION     \n");
  const std::size_t l = output().find(missing + "LINE DATA           \n");
  const std::size_t c = output().find(missing + "LINE CHARACTERISTICS\n");
  ASSERT_NE(v, std::string::npos);
  ASSERT_NE(l, std::string::npos);
  ASSERT_NE(c, std::string::npos);
  EXPECT_LT(v, l);
  EXPECT_LT(l, c);
  // The buoy group is optional, so its absence brings no message.
  EXPECT_FALSE(shown("BUOY DATA"));
  // Groups that were never met must come out as 0, not as the -1 they are counted from.
  EXPECT_EQ(counts(), (std::array<std::int32_t, 5>{}));
}

// The text stops before the first characteristics section, so the two line sections are complete
// but refer to nothing that was read.
TEST_F(MooringReaderTest, FileWithoutEndKeepsWhatWasRead) {
  const std::string text = fixture().substr(0, fixture().find("LINE CHARACTERISTICS"));
  EXPECT_EQ(read(text), -1);
  EXPECT_TRUE(shown("\n A line containing \"END\" should mark end of input data\n\n"));
  EXPECT_EQ(counts(), (std::array<std::int32_t, 5>{2, 0, 0, 0, 0}));
  EXPECT_EQ(t_.linr()(1, 12), 1500000.0F);
}

// Two references are broken in one file, and both must be named: the check of the buoys still runs
// after a line has failed.
TEST_F(MooringReaderTest, CrossChecksNameEveryFailingReference) {
  // Segment 2 now asks for buoy 2, while the file describes one buoy.
  std::string text = replaced(fixture(), "2 0 20 1 200 1 200 1", "2 0 20 2 200 1 200 1");
  text = replaced(text, "line data\n2 2", "line data\n2 3");
  EXPECT_EQ(read(text), -1);
  EXPECT_TRUE(
      shown("\n ** Line  2 is using line characteristics  3\n"
            "     Data for this characteristics has not been read\n"));
  EXPECT_TRUE(
      shown("\n ** Line segment  2 is using buoy number   2\n"
            "     Data for this buoy has not been read\n"));
}

// Keyword lines: abbreviations and lower case open a section; an ambiguous one stops reading; a
// line that is no keyword is skipped.
TEST_F(MooringReaderTest, KeywordLines) {
  struct Case {
    std::string from, to;
    std::int32_t status;
    std::string shown;
  };
  // The first two cases are short forms, the second with extra blanks that RLINE squeezes out.
  // "LINE" alone fits two keywords and stops the reading. "END OF INPUT" fits none: it joins the 2
  // lines skipped in the plain fixture, making 3, and the file then ends without an END. The last
  // case puts a short vessel group in front of the real one, whose keyword is then the second.
  const std::vector<Case> cases = {
      {"LINE DATA", "LINE DAT", 0, ""},
      {"VESSEL POSITION", "  VESS   POS", 0, ""},
      {"LINE DATA", "LINE", -1,
       "\n Identifier is not unique.  Text read from file :\n LINE                    "},
      {"END", "END OF INPUT", -1, "   3 lines on the file are not mooring data  - skipped"},
      {"VESSEL POSITION", "VESSEL POSITION\nx\n0 0 0 0\nVESSEL POSITION", -1,
       " The following data group identifier has been given more than once\n VESSEL POSITION"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    EXPECT_EQ(read(replaced(fixture(), c.from, c.to)), c.status) << output();
    EXPECT_TRUE(shown(c.shown)) << output();
  }
}

// Two refusals at different stages: the first by the room check, before any table is touched, the
// second by the setter that clears the first table.
TEST_F(MooringReaderTest, RoomTooSmallReadsNothing) {
  moodim_[15] = 11;  // reals per line, at least 12
  EXPECT_EQ(read(fixture()), -1);
  EXPECT_TRUE(shown(" ** Word 16 of the dimension record is    11, less than    12\n"));
  EXPECT_EQ(linord_[0], 7);  // untouched
  EXPECT_EQ(counts(), (std::array<std::int32_t, 5>{}));
  // Put back to its good value, so that the second read can fail only because of the line room.
  moodim_[15] = 12;
  // With a line room of 0 the extents of the line tables are 0, which the room check lets through;
  // CISET then refuses the count.
  moodim_[0] = 0;  // no line room: the setter refuses, nothing is read
  EXPECT_EQ(read(fixture()), -1);
  EXPECT_TRUE(shown("     ** ERROR INPUT ***, NP MUST BE POSITIVE, NP =      0\n"));
  EXPECT_EQ(counts(), (std::array<std::int32_t, 5>{}));
}

}  // namespace
}  // namespace orva::mooring_reader_test
