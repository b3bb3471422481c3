#include "extlink/java_string.h"

#include <gtest/gtest.h>

namespace orva::java_string_test {
namespace {

TEST(JavaStringTest, ValidUtf8IsDecodedAndOtherBytesAreLatin1) {
  struct Case {
    std::string bytes;
    std::u16string chars;
  };
  const Case cases[] = {
      {"", u""},
      {"Vessel 1", u"Vessel 1"},
      {"Fed\xE9", u"Fed\u00e9"},                 // a lone byte above 127
      {"Fed\xC3\xA9", u"Fed\u00e9"},             // the same letter in UTF-8
      {"\xE2\x82\xAC", u"\u20ac"},               // three bytes
      {"\xF0\x9F\x98\x80", u"\U0001F600"},       // four bytes: a surrogate pair
      {"\xC3", u"\u00c3"},                       // cut short at the end
      {"\xC3(", u"\u00c3("},                     // no continuation
      {"\xC0\x80", u"\u00c0\u0080"},             // overlong
      {"\xED\xA0\x80", u"\u00ed\u00a0\u0080"},   // a surrogate
      {"\xF4\x90\x80\x80", u"\u00f4\u0090\u0080\u0080"},  // above U+10FFFF
      {"\xFF\xE9\xC3\xA9", u"\u00ff\u00e9\u00e9"},
  };
  for (const Case& c : cases) EXPECT_EQ(java_chars(c.bytes), c.chars) << c.bytes;
}

}  // namespace
}  // namespace orva::java_string_test
