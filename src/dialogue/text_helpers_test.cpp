#include "dialogue/text_helpers.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

namespace orva::text_helpers_test {
namespace {

std::vector<std::string> split(const std::string& line, std::int32_t maxw, std::size_t length = 8) {
  std::vector<std::string> words(static_cast<std::size_t>(maxw), std::string(length, '#'));
  std::int32_t nchar = static_cast<std::int32_t>(line.size());
  std::int32_t nword = -1;
  SPLIT(line, nchar, words, nword, maxw);
  words.resize(static_cast<std::size_t>(nword));
  for (auto& w : words) {
    while (!w.empty() && w.back() == ' ') w.pop_back();
  }
  return words;
}

TEST(SplitTest, WordsBetweenBlanksAndCommas) {
  struct Case {
    std::string line;
    std::vector<std::string> words;
  };
  const std::vector<Case> cases = {
      {"1.0 2.0  3.0", {"1.0", "2.0", "3.0"}},
      {"1.0,,2.0", {"1.0", "", "2.0"}},
      {"1.0 , , 2.0", {"1.0", "", "2.0"}},
      {"1.0 ,2.0", {"1.0", "2.0"}},
      {"1.0, 2.0", {"1.0", "2.0"}},
      {",1.0", {"", "1.0"}},
      {"1.0,", {"1.0"}},
      {"1.0,,", {"1.0", ""}},
      {"   ", {}},
      {"ABCDEFGHIJK B", {"ABCDEFGH", "B"}},
  };
  for (const Case& c : cases) EXPECT_EQ(split(c.line, 5), c.words) << '"' << c.line << '"';
}

TEST(SplitTest, MoreWordsThanRoomKeepsTheFirstAndLeavesTheRestAlone) {
  std::array<std::string, 3> words = {"xx", "xx", "xx"};
  std::int32_t nchar = 100;  // longer than the line: lowered and written back
  std::int32_t nword = 0;
  SPLIT("a b c d", nchar, words, nword, 2);
  EXPECT_EQ(nchar, 7);
  EXPECT_EQ(nword, 2);
  EXPECT_EQ(words[0], "a ");
  EXPECT_EQ(words[1], "b ");
  EXPECT_EQ(words[2], "xx");
}

struct RiconvCase {
  std::string word;
  std::int32_t ierr;
  float rval;
  std::int32_t ival;
};

TEST(RiconvTest, ConvertsWordsToRealAndInteger) {
  const std::vector<RiconvCase> cases = {
      {"1.5E3", 0, 1500.0f, 1500},
      {"e5", 0, 1.0e5f, 100000},
      {"2E40", 0, 1.7e38f, 0},
      {"-2E40", 0, -1.7e38f, 0},
      {"100E37", 0, 1.7e38f, 0},
      {"-7", 0, -7.0f, -7},
      {"2.9", 0, 2.9f, 2},
      {"-2.9", 0, -2.9f, -2},
      {"1.5E-3", 0, 1.5f * (1.0f / 1000.0f), 0},
      {"12.", 0, 12.0f, 12},
      {".5", 0, 0.5f, 0},
      {"+4", 0, 4.0f, 4},
      {"1E999999", 0, 1.0e38f, 0},
      {"2147483648", 0, 2147483648.0f, 0},
      {"-2147483648", 0, -2147483648.0f, INT_MIN},
      // Integers are taken exactly, not through single precision.
      {"2147483647", 0, 2147483648.0f, 2147483647},
      {"16777217", 0, 16777216.0f, 16777217},
  };
  for (const RiconvCase& c : cases) {
    std::string word = c.word + std::string(16 - c.word.size(), ' ');
    float r = -1.0f;
    std::int32_t i = -1;
    std::int32_t ierr = 99;
    RICONV(r, i, word, 16, ierr);
    EXPECT_EQ(ierr, c.ierr) << c.word;
    EXPECT_FLOAT_EQ(r, c.rval) << c.word;
    EXPECT_EQ(i, c.ival) << c.word;
  }
}

TEST(RiconvTest, FailuresLeaveTheValues) {
  const std::vector<std::pair<std::string, std::int32_t>> cases = {
      {"ABC", 1}, {"RE", 1}, {"1E", 1}, {".", 1}, {"-", 1}, {"1.2.3", 1}, {"    ", -1}};
  for (const auto& [text, ierr_expected] : cases) {
    std::string word = text;
    float r = 3.0f;
    std::int32_t i = 3;
    std::int32_t ierr = 99;
    RICONV(r, i, word, static_cast<std::int32_t>(word.size()), ierr);
    EXPECT_EQ(ierr, ierr_expected) << text;
    if (ierr != 0) {
      EXPECT_EQ(r, 3.0f) << text;
      EXPECT_EQ(i, 3) << text;
    }
  }
}

TEST(RiconvTest, UpperCasesTheWordAndChecksTheCount) {
  std::string word = "e5 abc";
  float r = 0.0f;
  std::int32_t i = 0, ierr = 0;
  RICONV(r, i, word, 2, ierr);
  EXPECT_EQ(word, "E5 ABC");
  std::string longer(60, '1');
  RICONV(r, i, longer, 51, ierr);
  EXPECT_EQ(ierr, 2);
  RICONV(r, i, longer, 0, ierr);
  EXPECT_EQ(ierr, 2);
}

TEST(Riconv2Test, ReadsInFreeForm) {
  const std::vector<RiconvCase> cases = {
      {"3.5", 0, 3.5f, 3},
      {"1E12", -1, 1.0e12f, 0},
      {"-4", 0, -4.0f, -4},
      {"2147483647", 0, 2147483648.0f, 2147483647},
      {"1.5d2", 0, 150.0f, 150},
      {"   ", 0, 0.0f, 0},
  };
  for (const RiconvCase& c : cases) {
    std::string word = c.word;
    float r = -1.0f;
    std::int32_t i = -1;
    std::int32_t ierr = 99;
    RICONV2(r, i, word, static_cast<std::int32_t>(word.size()), ierr);
    EXPECT_EQ(ierr, c.ierr) << c.word;
    EXPECT_FLOAT_EQ(r, c.rval) << c.word;
    EXPECT_EQ(i, c.ival) << c.word;
  }
  std::string word = "abc";
  float r = 0.0f;
  std::int32_t i = 0, ierr = 0;
  RICONV2(r, i, word, 3, ierr);
  EXPECT_EQ(ierr, 1);
  RICONV2(r, i, word, 0, ierr);
  EXPECT_EQ(ierr, 1);
}

TEST(KrympTest, CompactsInPlaceWithinTheCount) {
  std::string text = "  A   B  C      XY";
  std::int32_t nchar = 14;
  std::int32_t len = 0;
  KRYMP(text, nchar, len);
  EXPECT_EQ(text, "A B C           XY");
  EXPECT_EQ(len, 5);
  text = "  ab ";
  nchar = 40;
  KRYMP(text, nchar, len);
  EXPECT_EQ(nchar, 5);
  EXPECT_EQ(text, "ab   ");
  EXPECT_EQ(len, 2);
  text = "    ";
  nchar = 4;
  KRYMP(text, nchar, len);
  EXPECT_EQ(len, 0);
}

TEST(SmallTextHelpersTest, LenntoFcharBigchr) {
  EXPECT_EQ(LENNTO("ab  ", 4), 2);
  EXPECT_EQ(LENNTO("    ", 4), 0);
  EXPECT_EQ(LENNTO("abcd", 2), 2);
  std::int32_t first = -1, second = -1;
  FCHAR("'a'b'", 5, '\'', first, second);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 3);
  FCHAR("'a'b'", 2, '\'', first, second);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  FCHAR("abc", 0, 'a', first, second);
  EXPECT_EQ(first, 0);
  std::string text = "abz{ AZ\xe5";
  BIGCHR(text);
  EXPECT_EQ(text, "ABZ{ AZ\xe5");
}

}  // namespace
}  // namespace orva::text_helpers_test
