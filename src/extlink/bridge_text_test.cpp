/*
 * Checks the text helpers of the Java bridge at their edges (blank, exactly full and NUL-holding
 * texts), the joining of class paths, and the one-time capture of a C++ exception's text. Expected
 * values that contain a NUL are built with an explicit length, because a plain literal would end
 * at the first NUL.
 */
#include "extlink/bridge_text.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "base/test_support.h"
#include "extlink/cpp_exceptions.h"

namespace orva::bridge_text_test {
namespace {

using namespace HLA_UTILITIES;
using namespace CINTEROPUTILITIES;
using namespace CPPEXCEPTIONS_MOD;

using BridgeTextTest = test_support::FolderConsoleTest;

// Keeps NULs and trailing blanks, so a comparison sees each character of the buffer.
std::string text_of(std::span<const char> s) { return std::string(s.begin(), s.end()); }

TEST_F(BridgeTextTest, NullTerminateAfterContentOrOnTheLastCharacter) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"    ", std::string("\0   ", 4)},  // blank: the NUL at position 1
      {"ab  ", std::string("ab\0 ", 4)},  // after the trimmed content
      {"abcd", std::string("abc\0", 4)},  // full: the NUL on the last character
      {"a b ", std::string("a b\0", 4)},  // inner blanks are content
  };
  for (const Case& c : cases) {
    std::string t = c.text;
    NULL_TERMINATE(t);
    EXPECT_EQ(t, c.expected) << c.text;
  }
  // An empty span has no last character, so the helper must return before it computes size - 1.
  NULL_TERMINATE(std::span<char>());  // nothing to write into
}

TEST_F(BridgeTextTest, RemoveNullTerminationBlanksFromTheNul) {
  // Length 10 takes in the NUL and the six characters after it; all seven must turn blank.
  std::string t("abc\0xyz123", 10);
  REMOVE_NULL_TERMINATION(t);
  EXPECT_EQ(t, "abc       ");
  std::string first("\0bc", 3);
  REMOVE_NULL_TERMINATION(first);
  EXPECT_EQ(first, "   ");
  // A text without a NUL must come back unchanged.
  std::string none = "abc ";
  REMOVE_NULL_TERMINATION(none);
  EXPECT_EQ(none, "abc ");
}

TEST_F(BridgeTextTest, SeparatorIsThePlatformOne) {
  char sep = ' ';
  GET_PATH_SEPARATOR(sep);
  EXPECT_EQ(sep, ':');
  EXPECT_EQ(HLAF_GET_PATH_SEPARATOR(), ':');
}

TEST_F(BridgeTextTest, BuildPathJoinsWhatFitsAndRefusesTheRest) {
  // Starting from 7 shows that success writes 0 rather than leaving ierr alone.
  std::int32_t ierr = 7;
  std::string path(10, ' ');
  // One name needs no separator, so 10 characters fill a path of 10 exactly.
  const std::array<std::string_view, 1> one = {"abcdefghij"};
  BUILD_PATH(path, one, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(path, "abcdefghij");

  path.assign(10, ' ');
  const std::array<std::string_view, 2> two = {"abcde", "fghij"};
  BUILD_PATH(path, two, ierr);
  EXPECT_EQ(ierr, -81);  // 11 characters needed
  EXPECT_EQ(path, std::string(10, ' '));

  BUILD_PATH(path, std::span<const std::string_view>(), ierr);
  EXPECT_EQ(ierr, -80);

  // The trimmed names need 5 + 5 + 1 = 11 of the 20 places. With the 5 characters already there
  // the result has 16, followed by 4 blanks.
  std::string longer = "x.jar" + std::string(15, ' ');
  const std::array<std::string_view, 2> names = {"a.jar  ", "b.jar"};
  BUILD_PATH(longer, names, ierr);  // a path holding text receives the names after it
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(longer, "x.jara.jar:b.jar    ");
}

TEST_F(BridgeTextTest, CStringConversions) {
  EXPECT_EQ(LENCSTRING("abc"), 3);
  EXPECT_EQ(LENCSTRING(""), 0);
  EXPECT_EQ(FROMCSTRING("ab c"), "ab c");
  EXPECT_EQ(text_of(TOCSTRINGCHARS("ab    ")), std::string("ab\0", 3));
  EXPECT_EQ(text_of(TOCSTRINGCHARS("   ")), std::string("\0", 1));
  // The blanks of a character array count as content, so three characters give four with the NUL.
  const std::array<char, 3> chars = {'a', ' ', ' '};
  EXPECT_EQ(text_of(TOCSTRINGCHARARRAY(chars)), std::string("a  \0", 4));
}

TEST_F(BridgeTextTest, CaptureIsTakenOnce) {
  EXPECT_FALSE(CPPEXCEPTIONOCCURRED());
  EXPECT_EQ(CATCHCPPEXCEPTION(), "");
  setCppException("socket closed");
  EXPECT_TRUE(CPPEXCEPTIONOCCURRED());
  EXPECT_EQ(cppExceptionLength(), 13);
  // Taking the text also clears the capture, so the second take below gives an empty text.
  EXPECT_EQ(CATCHCPPEXCEPTION(), "socket closed");
  EXPECT_FALSE(CPPEXCEPTIONOCCURRED());
  EXPECT_EQ(CATCHCPPEXCEPTION(), "");
}

// An empty text still counts as a capture; it must not look like the state without one, which
// gives "".
TEST_F(BridgeTextTest, CaptureWithoutTextIsUnknownErrorAndClears) {
  setCppException("");
  EXPECT_EQ(CATCHCPPEXCEPTION(), "Unknown error");
  EXPECT_FALSE(CPPEXCEPTIONOCCURRED());
  EXPECT_EQ(CATCHCPPEXCEPTION(), "");
}

TEST_F(BridgeTextTest, TakeCopiesTextAndNul) {
  setCppException("abc");
  // The fill of "x" shows that the fourth character, the NUL, is really written.
  std::array<char, 4> buffer = {'x', 'x', 'x', 'x'};
  takeCppException(buffer.data());
  EXPECT_EQ(text_of(buffer), std::string("abc\0", 4));
  EXPECT_FALSE(cppExceptionOccurred());
  EXPECT_EQ(cppExceptionLength(), 0);
}

}  // namespace
}  // namespace orva::bridge_text_test
