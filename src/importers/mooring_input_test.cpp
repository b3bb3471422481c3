// Mooring-input reader: the line reader past blank and comment lines, the item decoder's check
// and store passes with their messages, and the array setters.
#include "importers/mooring_input.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"

namespace orva::mooring_input_test {
namespace {

constexpr std::int32_t kUnit = 44;
constexpr std::int32_t kMsg = 6;

// Each test writes its input to a file and opens it on kUnit, the way the reader meets it.
class MooringInputTest : public test_support::FolderConsoleTest {
 protected:
  // The ASSERT ends only this helper when the open fails; the calling test goes on.
  void open_text(const std::string& text) {
    write_file("mooring.dat", text);
    OpenOptions options;
    options.status = FileStatus::Old;
    options.action = FileAction::Read;
    ASSERT_EQ(units().open(kUnit, "mooring.dat", options), 0);
  }
  // The unit is closed before the base class finishes, since RLINE leaves the file open.
  void TearDown() override {
    units().close(kUnit);
    test_support::FolderConsoleTest::TearDown();
  }
};

// Fills a text to the 80 characters that RLINE delivers, so that whole lines can be compared.
std::string padded(std::string s) {
  s.resize(80, ' ');
  return s;
}

// The first call has to pass two blank lines and two comments, one of them indented, and squeeze
// the three blanks between the numbers to one.
TEST_F(MooringInputTest, LineReaderPassesOverBlankAndCommentLines) {
  open_text("\n   \n' comment\n    ' indented comment\n   10.0   20.0\n\n  'last\n");
  OutsideTextFile file(kUnit);
  std::string line(80, ' ');
  // A start value of 5 shows that RLINE sets ierr itself, unlike TOLK and the setters, which leave
  // it alone on success.
  std::int32_t ierr = 5;
  RLINE(file, line, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(line, padded("10.0 20.0"));
  RLINE(file, line, ierr);  // only a blank and a comment line remain
  EXPECT_EQ(ierr, -1);
}

// One decoding case: the line, N, the limits of item 4 (items 1..3 take -10..10), the expected
// status, the stored values and the message lines expected in the output.
TEST_F(MooringInputTest, DecoderChecksEveryItemBeforeStoringAny) {
  struct Case {
    std::string line;
    std::int32_t n;
    float lo4, hi4;
    std::int32_t status;
    std::array<float, 4> rval;
    std::vector<std::string> shown;
  };
  // In the first case, "1.5 / 3" with N = 4, item 2 is a slash and item 4 is missing. Both keep
  // their defaults with status 0, although 99 and 55 would fail the limits: a kept value is not
  // checked. The second case shows that two commas in a row are no way to keep a value, as the
  // line is refused.
  const std::array<float, 4> defaults = {-7.0F, 99.0F, -8.0F, 55.0F};  // 99 and 55 lie outside
  const std::vector<Case> cases = {
      {"1.5 / 3", 4, 0.0F, 1.0F, 0, {1.5F, 99.0F, 3.0F, 55.0F}, {}},
      {"1.5,,3",
       3,
       0.0F,
       1.0F,
       -1,
       defaults,
       {"  *** Error in decoding. INDERR =     7 ***",
        "      The string looks like this :", " 1.5,,3"}},
      {"10 -10 0 1", 4, 0.0F, 1.0F, 0, {10.0F, -10.0F, 0.0F, 1.0F}, {}},
      {"1 2 3 1.0001",
       4,
       0.0F,
       1.0F,
       -1,
       defaults,
       {" ** WARNING ** ", " Valid range of parameter  4 is (   0.000000E+00 ,   0.100000E+01 )"}},
      {"@read 1 2", 4, 0.0F, 1.0F, 1, defaults, {}},
      // A 20-character word: read from its first 16 characters, 0 (the whole would be 9.99E-16).
      {"1 2 3 0.000000000000000999", 4, 0.0F, 1.0F, 0, {1.0F, 2.0F, 3.0F, 0.0F}, {}},
  };
  const std::array<char, 4> types = {'R', 'R', 'R', 'R'};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    clear_output();
    // Lower and upper limit of an item lie side by side, so the last pair is LIMITS(1, 4) and
    // LIMITS(2, 4).
    std::array<float, 8> limits = {-10.0F, 10.0F, -10.0F, 10.0F, -10.0F, 10.0F, c.lo4, c.hi4};
    std::array<float, 4> rval = defaults;
    std::array<std::int32_t, 4> ival{};
    std::array<std::string, 4> cval;
    // TOLK does not set ierr on success, so it must start at 0 for the cases that expect 0.
    std::int32_t ierr = 0;
    TOLK(c.line, 7, kMsg, c.n, View1<const char>(types), Matrix1<const float>(limits, 2, 4),
         View1<float>(rval), View1<std::int32_t>(ival), View1<std::string>(cval), ierr);
    EXPECT_EQ(ierr, c.status);
    // Any status but 0 must leave all four values at their defaults, including items that were
    // good, such as the 1, 2 and 3 before 1.0001.
    EXPECT_EQ(rval, c.status == 0 ? c.rval : defaults);
    for (const std::string& s : c.shown) EXPECT_TRUE(shown(s + "\n")) << s << "\n" << output();
    // A case that lists no messages must write nothing at all, which covers the line refused with
    // status 1 as well.
    if (c.shown.empty()) {
      EXPECT_EQ(output(), "");
    }
  }
}

// One line holds an integer, a text, an item of the unlisted type X and a real. The 4 under X is
// converted and held against 0 to 5, but reaches neither IVAL nor RVAL.
TEST_F(MooringInputTest, DecoderStoresByTypeAndCutsTextItems) {
  const std::array<char, 4> types = {'I', 'C', 'X', 'R'};
  // The limits of item 2 are 0 and 0 and play no part, because text items skip the range check.
  std::array<float, 8> limits = {0.0F, 5.0F, 0.0F, 0.0F, 0.0F, 5.0F, 0.0F, 5.0F};
  std::array<float, 4> rval = {-1.0F, -1.0F, -1.0F, -1.0F};
  std::array<std::int32_t, 4> ival = {-1, -1, -1, -1};
  // The 20-character texts are longer than a word, so the blank fill after the 16 stored
  // characters can be seen.
  std::array<std::string, 4> cval = {std::string(20, '*'), std::string(20, '*'), "", ""};
  std::int32_t ierr = 0;
  TOLK("3 ABCDEFGHIJKLMNOPQRST 4 2.5", 1, kMsg, 4, View1<const char>(types),
       Matrix1<const float>(limits, 2, 4), View1<float>(rval), View1<std::int32_t>(ival),
       View1<std::string>(cval), ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(ival, (std::array<std::int32_t, 4>{3, -1, -1, -1}));
  EXPECT_EQ(rval, (std::array<float, 4>{-1.0F, -1.0F, -1.0F, 2.5F}));
  EXPECT_EQ(cval[1], "ABCDEFGHIJKLMNOP    ");  // the item's 16 characters, filled to 20
  EXPECT_EQ(cval[0], std::string(20, '*'));
}

TEST_F(MooringInputTest, SettersRefuseACountBelowOne) {
  std::array<std::int32_t, 4> ia = {9, 9, 9, 9};
  std::int32_t ierr = 0;
  CISET(View1<std::int32_t>(ia), 0, 1, kMsg, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(output(), "     ** ERROR INPUT ***, NP MUST BE POSITIVE, NP =      0\n");
  EXPECT_EQ(ia, (std::array<std::int32_t, 4>{9, 9, 9, 9}));
  // A start value of 3 that survives the call shows that a successful setter does not touch ierr.
  // The fourth element stays 9 because NP is 3.
  ierr = 3;
  CISET(View1<std::int32_t>(ia), 3, 1, kMsg, ierr);
  EXPECT_EQ(ierr, 3);
  EXPECT_EQ(ia, (std::array<std::int32_t, 4>{1, 1, 1, 9}));
  std::array<float, 2> ra = {1.0F, 1.0F};
  ierr = 0;
  CRSET(View1<float>(ra), 2, 0.25F, kMsg, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(ra, (std::array<float, 2>{0.25F, 0.25F}));
}

}  // namespace
}  // namespace orva::mooring_input_test
