/*
 * Drives the message writer and the message reader through their public routines and compares
 * content, capacity, status and token count with literal values. Both modules keep their buffer
 * between calls, so a test first starts a message or loads a text, and the growth test frees the
 * buffer where an earlier, larger one would hide the growth. One test joins both halves by reading
 * back what the writer handed over.
 */
#include "runadmin/text_message_buffers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/test_support.h"

namespace orva::text_message_buffers_test {
namespace {

namespace W = CHAR_ARRAY_WRITER;
namespace RD = CHAR_ARRAY_READER;

class WriterTest : public test_support::FolderConsoleTest {
 protected:
  static void start(std::int32_t n = 100) { W::INITIALIZE_WRITER(n); }
  // The text handed over, NUL included.
  static std::string handed_over() {
    std::int32_t size = 0;
    W::GET_ARRAYSIZE(size);
    // Five spare characters keep the array's own size from bounding the copy, so n alone decides
    // where WRITE_ARRAY stops.
    std::vector<char> out(static_cast<std::size_t>(size) + 5, 'x');
    W::WRITE_ARRAY(out, size);
    return std::string(out.data(), static_cast<std::size_t>(size));
  }
};

TEST_F(WriterTest, SmallCapacityIsRaisedAndWrittenBack) {
  std::int32_t n = 3;
  W::INITIALIZE_WRITER(n);
  EXPECT_EQ(n, 10);
  EXPECT_EQ(W::capacity(), 10);
  // A larger buffer is kept for a later, smaller message.
  n = 40;
  W::INITIALIZE_WRITER(n);
  n = 20;
  W::INITIALIZE_WRITER(n);
  EXPECT_EQ(W::capacity(), 40);
  EXPECT_EQ(W::message(), "");
}

TEST_F(WriterTest, ItemTexts) {
  struct Case {
    const char* name;
    void (*put)();
    const char* text;
  };
  // An integer has 8 places, a real 20 and a text 24. -9999999 fills its 8 with the sign, while
  // the nine digits of 123456789 give 8 asterisks. 1234567.891 becomes 1234567.875 in single
  // precision, where neighbours lie 0.125 apart. Three leading blanks count towards the 24, which
  // leaves room for 21 letters, A to U.
  const Case cases[] = {
      {"integer too wide", [] { W::PUT_INT(123456789); }, "********,"},
      {"negative integer", [] { W::PUT_INT(-7); }, "-7,"},
      {"widest integer", [] { W::PUT_INT(-9999999); }, "-9999999,"},
      {"real", [] { W::PUT_REALSP(45.0f); }, "45.00000,"},
      {"negative real", [] { W::PUT_REALSP(-0.5f); }, "-0.50000,"},
      {"real too wide", [] { W::PUT_REALSP(1e20f); }, "********************,"},
      {"double rounded", [] { W::PUT_REALDP(0.1234567891); }, "0.12346,"},
      {"double as single", [] { W::PUT_REALDP(1234567.891); }, "1234567.87500,"},
      {"long text", [] { W::PUT_STRING("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"); },
       "ABCDEFGHIJKLMNOPQRSTUVWX,"},
      {"leading blanks", [] { W::PUT_STRING("   ABC  "); }, "ABC,"},
      {"leading blanks cut first", [] { W::PUT_STRING("   ABCDEFGHIJKLMNOPQRSTUVWXYZ"); },
       "ABCDEFGHIJKLMNOPQRSTU,"},
      {"blank text", [] { W::PUT_STRING("    "); }, ","},
  };
  for (const auto& c : cases) {
    start();
    c.put();
    EXPECT_EQ(W::message(), c.text) << c.name;
  }
}

TEST_F(WriterTest, LinesAndHandOver) {
  start();
  W::PUT_STRING("$NEWMD");
  W::PUT_INT(3);
  W::PUT_INT(17);
  W::NEWLINE();
  EXPECT_EQ(W::message(), "$NEWMD,3,17\r\n");
  W::PUT_STRING("$NEXT");
  W::PUT_REALSP(2.5f);
  W::NEWLINE();
  const std::string expected = std::string("$NEWMD,3,17\r\n$NEXT,2.50000") + '\0';
  std::int32_t size = 0;
  W::GET_ARRAYSIZE(size);
  EXPECT_EQ(size, static_cast<std::int32_t>(expected.size()));
  EXPECT_EQ(handed_over(), expected);

  // A destination of 5 characters takes four and the NUL; one of none takes nothing.
  std::vector<char> small(8, 'x');
  W::WRITE_ARRAY(small, 5);
  EXPECT_EQ(std::string(small.data(), 6), std::string("$NEW") + '\0' + 'x');
  std::vector<char> none(2, 'x');
  W::WRITE_ARRAY(none, 0);
  EXPECT_EQ(std::string(none.data(), 2), "xx");
  // The destination's own size bounds the copy.
  W::WRITE_ARRAY(std::span<char>(none.data(), 2), 100);
  EXPECT_EQ(std::string(none.data(), 2), std::string("$") + '\0');
}

TEST_F(WriterTest, LineWithoutItemsIsAnEmptyLine) {
  start(10);
  W::NEWLINE();
  W::PUT_INT(1);
  W::NEWLINE();
  W::NEWLINE();
  W::PUT_INT(2);
  W::NEWLINE();
  EXPECT_EQ(W::message(), "\r\n1\r\n\r\n2\r\n");
  EXPECT_EQ(handed_over(), std::string("\r\n1\r\n\r\n2") + '\0');
}

TEST_F(WriterTest, GrowthSequenceKeepsTheMessage) {
  const auto growth = [](std::int32_t initial, int items) {
    std::int32_t n = initial;
    W::INITIALIZE_WRITER(n);
    std::vector<std::int32_t> seen = {W::capacity()};
    for (int i = 0; i < items; ++i) {
      W::PUT_INT(i % 10);
      if (W::capacity() != seen.back()) seen.push_back(W::capacity());
    }
    return seen;
  };
  // Each step is 3/2 of the old capacity, cut to a whole number, plus 1: 10, 16, 25, 38, 58, 88.
  // The 43 items take two characters each, 86 in all, which passes 58 and still fits 88.
  EXPECT_EQ(growth(10, 43), (std::vector<std::int32_t>{10, 16, 25, 38, 58, 88}));
  W::reset_writer();
  EXPECT_EQ(growth(100, 113), (std::vector<std::int32_t>{100, 151, 227}));
  std::string expected;
  for (int i = 0; i < 113; ++i) expected += std::to_string(i % 10) + ",";
  EXPECT_EQ(W::message(), expected);

  // A single item larger than the growth step takes exactly what it needs.
  W::reset_writer();
  // Needs the reset just before it: the 227 characters obtained above would be kept for a message
  // of 10, and no growth would show.
  start(10);
  W::PUT_STRING("ABCDEFGHIJKLMNOPQRSTUVWX");
  // The step from 10 would give 16, so the required size wins. The 24 letters and the line end
  // written next fill the 26 exactly.
  EXPECT_EQ(W::capacity(), 26);
  W::NEWLINE();
  EXPECT_EQ(W::message(), "ABCDEFGHIJKLMNOPQRSTUVWX\r\n");
}

class ReaderTest : public test_support::FolderConsoleTest {
 protected:
  // Loads `text`; returns the status (entered as 0) and the token count.
  static std::pair<std::int32_t, std::int32_t> load(const std::string& text) {
    std::int32_t ierr = 0, t = -1;
    RD::INITIALIZE(std::span<const char>(text.data(), text.size()), ierr);
    RD::GET_NTOKEN(t);
    return {ierr, t};
  }
  // Collects tokens until GET_STRING reports that none is left; an empty token comes back as an
  // empty text and does not end the loop. Both resets make token 1 the next one, before and after.
  static std::vector<std::string> tokens() {
    std::vector<std::string> all;
    RD::RESET();
    for (;;) {
      FixedText s(60);
      std::int32_t ierr = 0;
      RD::GET_STRING(s, ierr);
      if (ierr != 0) break;
      all.emplace_back(s.trimmed());
    }
    RD::RESET();
    return all;
  }
};

TEST_F(ReaderTest, ChecksumIsCutAndFieldsReadInOrder) {
  EXPECT_EQ(load("$X,1,2.5,AB*3F"), std::make_pair(0, 4));
  FixedText tag(8), letters(8);
  std::int32_t i = 0, ierr = -7;
  float x = 0;
  RD::GET_STRING(tag, ierr);
  EXPECT_EQ(ierr, 0);
  RD::GET_INT(i, ierr);
  EXPECT_EQ(ierr, 0);
  RD::GET_REAL(x, ierr);
  EXPECT_EQ(ierr, 0);
  RD::GET_STRING(letters, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(tag.str(), "$X      ");
  EXPECT_EQ(i, 1);
  EXPECT_EQ(x, 2.5f);
  EXPECT_EQ(letters.str(), "AB      ");

  i = 99;
  RD::GET_INT(i, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(i, 99);
  RD::SKIP(ierr);
  EXPECT_EQ(ierr, -1);

  // A short output takes the token's first characters.
  RD::RESET();
  std::vector<char> one(1, '?');
  RD::GET_STRING(one, ierr);
  EXPECT_EQ(one[0], '$');
  RD::SKIP(ierr);
  EXPECT_EQ(ierr, 0);
  RD::SKIP(ierr);
  RD::GET_STRING(letters, ierr);
  EXPECT_EQ(letters.str(), "AB      ");
}

TEST_F(ReaderTest, Splitting) {
  struct Case {
    std::string text;
    std::int32_t ierr;
    std::int32_t ntoken;
    std::vector<std::string> tokens;  // the readable ones
  };
  const std::string nul(1, '\0');
  // Splitting stops at the first empty token and counts it: "A,,B" gives two tokens and B is not
  // reached. A comma that is the very last character separates nothing and stays in its token, as
  // in "B,". An asterisk in first place cuts nothing, and of several it is the last that cuts. The
  // text ends at its first NUL.
  const Case cases[] = {
      {"A,B,", 0, 2, {"A", "B,"}},
      {"A,B   ", 0, 2, {"A", "B"}},
      {"A,,B", -2, 2, {"A", ""}},
      {",A", -2, 1, {""}},
      {"   ", -2, 1, {""}},
      {"A, ", -2, 2, {"A", ""}},
      {"", 0, 0, {}},
      {"*A,B", 0, 2, {"*A", "B"}},
      {"A*B*C", 0, 1, {"A*B"}},
      {"A\r\nB,C", 0, 2, {"A\r\nB", "C"}},
      {"A,B" + nul + "C,D", 0, 2, {"A", "B"}},
      {"A" + nul, 0, 1, {"A"}},
      {"A, " + nul, -2, 2, {"A", ""}},
      {nul + "A", 0, 0, {}},
      // A checksum before the NUL is cut even when stale text with an asterisk follows it.
      {"A,B*3F" + nul + "OLD*7E", 0, 2, {"A", "B"}},
  };
  for (const auto& c : cases) {
    const auto [ierr, t] = load(c.text);
    EXPECT_EQ(ierr, c.ierr) << c.text;
    EXPECT_EQ(t, c.ntoken) << c.text;
    EXPECT_EQ(tokens(), c.tokens) << c.text;
  }

  // Success leaves the incoming status; PARSE splits again from the first token.
  std::int32_t ierr = 3;
  const std::string text = "P,Q";
  RD::INITIALIZE(std::span<const char>(text.data(), text.size()), ierr);
  EXPECT_EQ(ierr, 3);
  // SKIP turns the 3 into 0, and PARSE leaves that 0 as it is, which the check after it shows.
  RD::SKIP(ierr);
  RD::PARSE(ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(tokens(), (std::vector<std::string>{"P", "Q"}));
}

TEST_F(ReaderTest, TheWritersOwnMessageReadsBackToItsLastToken) {
  std::int32_t n = 10;
  W::INITIALIZE_WRITER(n);
  W::PUT_STRING("$POS");
  W::PUT_REALSP(2.5f);
  W::PUT_INT(17);
  W::NEWLINE();
  std::int32_t size = 0;
  W::GET_ARRAYSIZE(size);
  std::vector<char> arr(static_cast<std::size_t>(size));
  W::WRITE_ARRAY(arr, size);
  // The NUL stands directly behind 17, because WRITE_ARRAY drops the last line end; the reader has
  // to end its text there for the last token to be just 17.
  ASSERT_EQ(arr.back(), '\0');
  std::int32_t ierr = 0, i = 0;
  float x = 0;
  RD::INITIALIZE(arr, ierr);
  RD::SKIP(ierr);
  RD::GET_REAL(x, ierr);
  EXPECT_EQ(x, 2.5f);
  RD::GET_INT(i, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(i, 17);
}

TEST_F(ReaderTest, NumbersThatDoNotRead) {
  // Each read uses up its token whether it gives a value or not, so the nine reads below meet the
  // nine tokens in order.
  load("2.5,abc,3000000000,7,  ,5, / ,1.5D2,1.5-1");
  std::int32_t i = -1, ierr = 0;
  float x = -1;
  RD::GET_INT(i, ierr);  // 2.5 is no integer
  EXPECT_EQ(ierr, -2);
  RD::GET_REAL(x, ierr);
  EXPECT_EQ(ierr, -2);
  RD::GET_INT(i, ierr);  // beyond 32 bits
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(i, -1);
  EXPECT_EQ(x, -1.0f);
  RD::GET_INT(i, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(i, 7);
  // A blank token holds no value: a status, and the earlier value stays visible as such.
  RD::GET_INT(i, ierr);
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(i, 7);
  RD::GET_REAL(x, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(x, 5.0f);
  RD::GET_REAL(x, ierr);  // a slash ends the values: none here either
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(x, 5.0f);
  RD::GET_REAL(x, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(x, 150.0f);
  RD::GET_REAL(x, ierr);
  EXPECT_EQ(ierr, 0);
  // A sign alone begins an exponent, as the letter D does in the token before: 1.5-1 is 1.5 times
  // 10 to the power -1.
  EXPECT_EQ(x, 0.15f);
}

TEST_F(ReaderTest, OnlyTheFirst48CharactersAreRead) {
  // The 48th character of the first token is the 1 behind 47 zeros, so the 2 is not seen and the
  // value is 1, not 12. In the second token the 9 is character 49, behind a 1 and 47 blanks.
  load(std::string(47, '0') + "12,1" + std::string(47, ' ') + "9");
  std::int32_t i = 0, ierr = 0;
  RD::GET_INT(i, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(i, 1);
  float x = 0;
  RD::GET_REAL(x, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(x, 1.0f);
}

TEST_F(ReaderTest, RealsAreRoundedOnceToSinglePrecision) {
  // Halfway between 1 and the next float in double precision, a little above it in decimal.
  load("1.0000000596046447753906251,1.000000059604644775390625,-1.0000000596046447753906251");
  float x = 0;
  std::int32_t ierr = 0;
  RD::GET_REAL(x, ierr);
  EXPECT_EQ(ierr, 0);
  // Going through double precision would lose the last digit, leave a tie and round it to even,
  // giving 1.0; one rounding from the decimal text gives the next float above 1.
  EXPECT_EQ(x, 1.00000011920928955078125f);
  RD::GET_REAL(x, ierr);  // exactly halfway: to even
  EXPECT_EQ(x, 1.0f);
  RD::GET_REAL(x, ierr);
  EXPECT_EQ(x, -1.00000011920928955078125f);
}

}  // namespace
}  // namespace orva::text_message_buffers_test
