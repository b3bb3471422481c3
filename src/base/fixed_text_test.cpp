/*
 * Checks the text helpers on literal bytes, from packing into words, through padding and
 * comparison, to the character checks. The packing tests go both ways, so a text or word must
 * survive the round trip. Bytes above 127 and NULs are included because signed characters and
 * C-style string ends would show up there first.
 */
#include "base/fixed_text.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace orva::fixed_text_test {
namespace {

TEST(FixedTextTest, Pack4SetsBytesInStorageOrderForEveryCharacterCode) {
  // The explicit length of 4 keeps the embedded NUL, where a plain literal would end the string.
  const std::string cases[] = {"ABCD", "AB", "", std::string("\xA0\xE6\xF8\xFF", 4),
                               std::string("\x80\x00\x7F\xC5", 4)};
  for (const std::string& s : cases) {
    SCOPED_TRACE(s);
    const std::int32_t w = pack4(s);
    unsigned char bytes[4];
    std::memcpy(bytes, &w, 4);
    const std::string padded = pad(s, 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bytes[i], static_cast<unsigned char>(padded[i]));
    EXPECT_EQ(unpack4(w), padded);
  }
  // A word is read back as written, whatever its sign.
  for (std::int32_t w : {0, -1, static_cast<std::int32_t>(0x80000000u), 0x20202020}) {
    EXPECT_EQ(pack4(unpack4(w)), w);
  }
  // Characters past the fourth have no influence on the word.
  EXPECT_EQ(pack4("ABCDEF"), pack4("ABCD"));
}

TEST(FixedTextTest, PackTextPadsAndCutsToTheWords) {
  std::array<std::int32_t, 3> words{};
  // Seven characters fill one word and three bytes of the next, so five blanks make up the twelve.
  pack_text("SYSTEM\xE5", words);
  EXPECT_EQ(unpack_text(words, 12), "SYSTEM\xE5     ");
  EXPECT_EQ(unpack_text(words, 6), "SYSTEM");
  EXPECT_EQ(unpack_text(words, 40), "SYSTEM\xE5     ");  // no more than the words hold
  pack_text("ABCDEFGHIJKLMNOP", words);
  EXPECT_EQ(unpack_text(words, 12), "ABCDEFGHIJKL");
  EXPECT_EQ(unpack_text({}, 4), "");
}

TEST(FixedTextTest, FixedTextsPadCutAndCompareWithoutTrailingBlanks) {
  EXPECT_EQ(pad("AB", 4), "AB  ");
  EXPECT_EQ(pad("ABCDEF", 4), "ABCD");
  EXPECT_EQ(rtrim("  A B  "), "  A B");
  EXPECT_EQ(trim("  A B  "), "A B");
  EXPECT_EQ(trim("    "), "");
  EXPECT_TRUE(fixed_equal("ABC", "ABC   "));
  // Leading blanks do count in a comparison.
  EXPECT_FALSE(fixed_equal(" ABC", "ABC"));
  EXPECT_EQ(to_upper("abc\xE5z"), "ABC\xE5Z");

  FixedText name(6, "VESSEL-ONE");
  EXPECT_EQ(name.str(), "VESSEL");
  // The text was cut to six characters before, and the shorter value is filled up to that same
  // length.
  name = "BOX";
  EXPECT_EQ(name.str(), "BOX   ");
  EXPECT_TRUE(name == "BOX");
  // The declared lengths, 6 and 10, differ, yet only the trimmed texts are compared.
  EXPECT_TRUE(name == FixedText(10, "BOX"));
  EXPECT_FALSE(name.blank());
  EXPECT_TRUE(FixedText(3).blank());
}

TEST(FixedTextTest, ControlAndNonPrintableCharactersAreFoundAndShownVisibly) {
  using namespace std::string_literals;
  struct Case {
    std::string text;
    bool control;
    bool printable;
    std::string visible;
  };
  // The control code before "CD" is written in octal because a hex escape would take in the C and
  // D as further digits. Bytes above 127 are neither control nor printable, and the empty text
  // counts as printable since no character fails the test.
  const Case cases[] = {
      {"BARGE-1 ~", false, true, "BARGE-1 ~"},
      {"AB\001CD", true, false, "AB^ACD"},
      {"AB\0CD"s, true, false, "AB^@CD"},
      {"\x1B[2J", true, false, "^[[2J"},
      {"TAB\tEND\x7F", true, false, "TAB^IEND^?"},
      {"B\xC3\xA5T", false, false, "B\\xC3\\xA5T"},
      {"", false, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.visible);
    EXPECT_EQ(has_control_character(c.text), c.control);
    EXPECT_EQ(printable_ascii(c.text), c.printable);
    EXPECT_EQ(visible_text(c.text), c.visible);
  }
}

TEST(FixedTextTest, TextsThatCannotBePartOfAFileName) {
  using namespace std::string_literals;
  // A single dot, a blank and the empty text are accepted.
  for (const std::string& s : {"TANK1"s, "tank 2.a"s, ""s})
    EXPECT_FALSE(unsafe_in_file_name(s)) << s;
  for (const std::string& s : {"a/b"s, "a\\b"s, ".."s, "x..y"s, "T\0"s, "T\n"s, "B\xC3\xA5"s}) {
    // The failure message goes through visible_text because some of these texts hold a NUL or a
    // newline.
    EXPECT_TRUE(unsafe_in_file_name(s)) << visible_text(s);
  }
}

}  // namespace
}  // namespace orva::fixed_text_test
