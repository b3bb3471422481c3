#include "cards/card_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "base/machine_constants.h"
#include "base/process.h"
#include "base/test_support.h"
#include "base/units.h"
#include "base/views.h"

namespace orva::card_reader_test {
namespace {

constexpr std::int32_t kUnset = -99;

// Cards come from the console input, messages go to the console output.
class CardReaderTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    FRINIT();
  }

  // Feeds `text` and reads its first card; earlier output is dropped.
  void card(const std::string& text) {
    type(text);
    FRCARD();
    clear_output();
  }
  static std::string error_block(std::string_view header, std::string_view card,
                                 std::string_view marks) {
    return "\n" + std::string(header) + "\n " + pad(card, 259) + "\n " + pad(marks, 79) + "\n\n";
  }
};

TEST_F(CardReaderTest, ItemSyntaxSlashDollarContinuationAndComments) {
  struct Case {
    std::string records;
    std::vector<std::int32_t> expected;  // three items, kUnset where the argument is untouched
  };
  const std::vector<Case> cases = {
      {"1 / 3\n", {1, kUnset, 3}},
      {"1 2\n", {1, 2, kUnset}},  // the third item meets the sentinel slash
      {"1 $ 3\n", {1, kUnset, kUnset}},
      {"1 & 2\n4 5\n", {1, 4, 5}},  // the 2 after the "&" is lost
      {"1 &\n&\n 6 7\n", {1, 6, 7}},
      {"' comment\n'' another\n7 8 9\n", {7, 8, 9}},
      {"\t1\t2\r3\n", {1, 2, 3}},
      {"  /  / -4\n", {kUnset, kUnset, -4}},
      {"1,2 3\n", {1, 0, kUnset}},  // "," is no separator but an illegal character
      {"7 '8\n", {7, 0, kUnset}},   // an apostrophe after column 1 is an ordinary character
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records);
    card(c.records);
    std::int32_t a = kUnset, b = kUnset, d = kUnset;
    FRINT3(a, b, d);
    EXPECT_EQ(std::vector<std::int32_t>({a, b, d}), c.expected);
  }
}

TEST_F(CardReaderTest, DollarMakesTheRestAbsentUntilTheNextCard) {
  card("1 $ 3\n5\n");
  std::int32_t a = kUnset, b = kUnset, d = kUnset;
  FRINT3(a, b, d);
  std::int32_t later = kUnset;
  FRINT1(later);
  EXPECT_EQ(later, kUnset);
  EXPECT_EQ(FRSTAT(), 0);
  std::int32_t rest = 0;
  FRGETW(frctrl::kRestAbsent, rest);
  EXPECT_EQ(rest, 1);
  // A text item is read from the columns after the "$" all the same.
  std::string text(4, '?');
  DECC1(text, 4);
  EXPECT_EQ(text, "3   ");
  FRCARD();
  FRINT1(later);
  EXPECT_EQ(later, 5);
}

TEST_F(CardReaderTest, ContinuationCarriesStatusAndIsNeverAComment) {
  // The continuation record's apostrophe is an ordinary (illegal) character.
  card("1 &\n'5 6\n");
  std::int32_t a = kUnset, b = kUnset, d = kUnset;
  FRINT3(a, b, d);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(d, 0);  // no digit accumulates once the card has an error
  EXPECT_EQ(FRSTAT(), -1);
  EXPECT_EQ(take_output(), error_block(" *** ERROR IN FREAD *** ILLEGAL CHARACTER", "'5 6", "*"));
}

TEST_F(CardReaderTest, IntegerItems) {
  struct Case {
    std::string item;
    std::int32_t value;
    std::int32_t status;
    std::string marks;
  };
  const std::vector<Case> cases = {
      {"2147483647", 2147483647, 0, ""},
      {"-2147483647", -2147483647, 0, ""},
      {"123456789", 123456789, 0, ""},  // exact: integers never pass through a real
      {"+42", 42, 0, ""},
      {"-", 0, 0, ""},
      {"2147483648", 214748364, -1, "         *"},
      {"-2147483648", -214748364, -1, "          *"},
      {"99999999999", 999999999, -1, "         *"},
      {"1.5", 1, -1, " *"},
      {"1E3", 1, -1, " *"},
      {"12X456Y", 12, -2, "  *   *"},
      {"A", 0, -1, "*"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    card(c.item + "\n");
    std::int32_t v = kUnset;
    FRINT1(v);
    EXPECT_EQ(v, c.value);
    EXPECT_EQ(FRSTAT(), c.status);
    const std::string out = take_output();
    if (c.status == 0) {
      EXPECT_EQ(out, "");
    } else {
      EXPECT_EQ(out, error_block(" *** ERROR IN FREAD *** ILLEGAL CHARACTER", c.item, c.marks));
    }
  }
}

// A real item beyond the range of its variable's type fails the card at the item, named in the
// block with the data group when one is set; a zero with any exponent stays zero.
TEST_F(CardReaderTest, RealItemsBeyondTheRangeOfTheirTypeAreRefused) {
  struct Case {
    std::string card;
    bool in_double;
    std::string refused;  // the item named, empty when the card decodes
    std::string marks;
  };
  const std::vector<Case> cases = {
      {"1 1E+39", false, "1E+39", "  *"},
      {"-4.5E+38 2", false, "-4.5E+38", "*"},
      {"1 99999999999999999999E+30", false, "99999999999999999999E+30", "  *"},
      {"1E+309", true, "1E+309", "*"},
      {"1 -2E+308", true, "-2E+308", "  *"},
      {"3.4E+38 0E+99", false, "", ""},
      {"1E+300 -0E+999", true, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    card(c.card + "\n");
    set_card_group("WAVE SPEC WIND");
    float r1 = -1.0f, r2 = -1.0f;
    double d1 = -1.0, d2 = -1.0;
    if (c.in_double) {
      FRDBL2(d1, d2);
    } else {
      FRREA2(r1, r2);
    }
    const std::string out = take_output();
    if (c.refused.empty()) {
      EXPECT_EQ(FRSTAT(), 0);
      EXPECT_EQ(out, "");
      EXPECT_TRUE(c.in_double ? std::isfinite(d1) && d2 == 0.0 : std::isfinite(r1) && r2 == 0.0f);
      continue;
    }
    EXPECT_EQ(FRSTAT(), -1);
    EXPECT_EQ(out, "\n *** ERROR IN FREAD *** NUMBER OUT OF RANGE : " + c.refused +
                       "\n     IN DATA GROUP : WAVE SPEC WIND\n " + pad(c.card, 259) + "\n " +
                       pad(c.marks, 79) + "\n\n");
  }
  // A card with an illegal character as well names both; FRINIT forgets the group.
  FRINIT();
  card("1E+39 1X\n");
  float a = 0.0f, b = 0.0f;
  FRREA2(a, b);
  EXPECT_EQ(FRSTAT(), -2);
  EXPECT_EQ(take_output(), "\n *** ERROR IN FREAD *** ILLEGAL CHARACTER"
                           "\n *** ERROR IN FREAD *** NUMBER OUT OF RANGE : 1E+39\n " +
                               pad("1E+39 1X", 259) + "\n " + pad("*      *", 79) + "\n\n");
}

TEST_F(CardReaderTest, AfterAnErrorLaterItemsOfTheCardStoreZero) {
  card("1.5 7\n");
  std::int32_t a = kUnset, b = kUnset;
  FRINT2(a, b);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(FRSTAT(), -1);
  // Each typed call on a card in error prints the block again; the next card starts clean.
  card("1.5 7 8\n9\n");
  FRINT2(a, b);
  FRINT1(a);
  const std::string out = take_output();
  const std::string block = error_block(" *** ERROR IN FREAD *** ILLEGAL CHARACTER", "1.5 7 8", " *");
  EXPECT_EQ(out, block + block);
  FRCARD();
  FRINT1(a);
  EXPECT_EQ(a, 9);
  EXPECT_EQ(FRSTAT(), 0);
}

TEST_F(CardReaderTest, NorwegianMessagesOnANegativeUnit) {
  card("2147483648\n");
  FRSETW(frctrl::kMessageUnit, -kConsoleOutput);
  std::int32_t v = 0;
  FRINT1(v);
  EXPECT_EQ(take_output(),
            error_block(" *** FEIL I FREAD *** ULOVLIG TEGN", "2147483648", "         *"));
  // Unit 0 silences the reader; the error still counts.
  FRRWND();
  FRSETW(frctrl::kMessageUnit, 0);
  FRINT1(v);
  EXPECT_EQ(take_output(), "");
  EXPECT_EQ(FRSTAT(), -1);
}

TEST_F(CardReaderTest, MarksBeyondTheMarkerLineStillCount) {
  const std::string line = std::string(84, ' ') + "1X";
  card(line + "\n");
  std::int32_t v = kUnset;
  FRINT1(v);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(FRSTAT(), -1);
  EXPECT_EQ(take_output(), error_block(" *** ERROR IN FREAD *** ILLEGAL CHARACTER", line, ""));
}

TEST_F(CardReaderTest, DoubleItems) {
  struct Case {
    std::string item;
    double value;
    std::int32_t status;
  };
  const std::vector<Case> cases = {
      // Nine fraction digits: the rest is not examined, not even for legality.
      {"0.1234567891234", 123456789.0 * (1.0 / 1e9), 0},
      {"0.123456789XYZ", 123456789.0 * (1.0 / 1e9), 0},
      {"1234567890.5", 1234567890.5, 0},  // ten integer digits and a fraction, exactly
      {"9999999995", 1e10, 0},            // the first dropped digit rounds the kept ones
      {"12345678951E-2", 123456790.0, 0},  // the exponent scales the rounded, shifted value
      {"12.50", 12.5, 0},
      {".5", 0.5, 0},
      {"-2.5E2", -250.0, 0},
      {"2.5e-2", 2.5 * (1.0 / 100.0), 0},
      {"3E+1", 30.0, 0},
      {"2E", 2.0, 0},
      {"E", 0.0, 0},
      {"1,5", 1.0, -1},
      {"1.5D0", 1.0 + 5.0 * (1.0 / 1000.0), -1},  // the D and 0 count as fraction places
      {"1.2.3", 1.0 + 2.0 * (1.0 / 1000.0), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    card(c.item + "\n");
    double v = -1.0;
    FRDBL1(v);
    EXPECT_EQ(v, c.value);
    EXPECT_EQ(FRSTAT(), c.status);
  }
  EXPECT_DOUBLE_EQ(123456789.0 * (1.0 / 1e9), 0.123456789);
  card("-\n");
  double minus = 1.0;
  FRDBL1(minus);
  EXPECT_EQ(minus, 0.0);
  EXPECT_TRUE(std::signbit(minus));
}

TEST_F(CardReaderTest, SinglePrecisionItemsComputeInSinglePrecision) {
  card("123456789 0.1 2.5E-1 1.5\n");
  float a = 0, b = 0, c = 0, d = 0;
  FRREA4(a, b, c, d);
  EXPECT_EQ(a, 123456792.0f);  // 10 x M + d rounded in single precision at each step
  EXPECT_EQ(b, 1.0f * (1.0f / 10.0f));
  EXPECT_EQ(c, 2.5f * (1.0f / 10.0f));
  EXPECT_EQ(d, 1.5f);
  EXPECT_EQ(FRSTAT(), 0);
}

// What a writer is told an item reads back as is what the reader makes of that item on a card,
// down to the digits it drops or leaves unexamined; texts that are not one number are refused.
TEST_F(CardReaderTest, TheValueOfAnItemIsWhatFrrea1Reads) {
  for (const char* item : {"0.04", "0.26", "2.25", "2.3", "123456.0", "10000000.0", "1234567891",
                           "-0.5", "+7.", ".5", "0.1234567891234", "1.5E+3", "2e-2",
                           "340282346638528859811704183484516925440.0", "9999.0"}) {
    SCOPED_TRACE(item);
    card(std::string(item) + "\n");
    float read = -1.0f;
    FRREA1(read);
    float value = -2.0f;
    // The largest float's digits overflow the reader's single-precision arithmetic.
    ASSERT_EQ(card_real_value(item, value), FRSTAT() == 0);
    if (FRSTAT() == 0) EXPECT_EQ(value, read);
  }
  for (const char* item : {"", ".", "1.0 2", "1,5", "1E", "-", "1E99", "x"}) {
    float value = 3.0f;
    EXPECT_FALSE(card_real_value(item, value)) << item;
    EXPECT_EQ(value, 3.0f);
  }
}

TEST_F(CardReaderTest, NameItems) {
  card("ABCDEF abc A1 1A\n");
  std::int32_t a = 0, b = 0, c = 0, d = 0;
  FRNAM4(a, b, c, d);
  EXPECT_EQ(unpack4(a), "ABCD");
  EXPECT_EQ(unpack4(b), "abc ");  // stored although the first letter is illegal
  EXPECT_EQ(unpack4(c), "A1  ");
  EXPECT_EQ(unpack4(d), "1A  ");
  EXPECT_EQ(FRSTAT(), -2);
  // Upper-casing of names, and a packing limit of 8 bits (two characters).
  card("abc\n");
  FRMODE("ON", "OFF", "OFF", "ENG");
  FRSETW(frctrl::kNameBits, 8);
  FRNAM1(a);
  EXPECT_EQ(unpack4(a), "AB  ");
  EXPECT_EQ(FRSTAT(), 0);
}

TEST_F(CardReaderTest, TextItemDecc1) {
  card("ABCDEFGHIJ 5\n");
  std::string text(10, '?');
  DECC1(text, 8);
  EXPECT_EQ(text, "ABCDEFGH??");
  std::int32_t v = 0;
  FRINT1(v);
  EXPECT_EQ(v, 5);

  // "/" is an absent item while the switch is on, text while it is off.
  card("/tmp/x\n");
  FixedText fixed(8, "keep");
  DECC1(fixed, 8);
  EXPECT_EQ(fixed, "keep");
  FRRWND();
  FROPT("/", "OFF");
  DECC1(fixed, 8);
  EXPECT_EQ(fixed, "/tmp/x");
  FROPT("ALL", "on");  // lower case: nothing changes
  FRRWND();
  DECC1(fixed, 8);
  EXPECT_EQ(fixed, "/tmp/x");
  EXPECT_EQ(take_output(), "");
}

TEST_F(CardReaderTest, Decc1Messages) {
  card("ABCDEFGH\n");
  std::string text(4, ' ');
  DECC1(text, 0);
  DECC1(text, 261);
  EXPECT_EQ(FRSTAT(), -2);
  EXPECT_EQ(text, "    ");
  const std::string range = "\n\n *** ERROR IN DECC1 ***\n     PARAMETER NW OUT OF RANGE\n";
  EXPECT_EQ(take_output(), range + range);

  FRRWND();
  DECC1(text, 6);
  EXPECT_EQ(text, "ABCD");
  EXPECT_EQ(take_output(),
            "\n\n *** WARNING FROM DECC1\n"
            "     ACTUAL LENGTH OF INPUT STRING IS:    4\n"
            "     SPECIFIED LENGTH (NW)           :    6\n"
            "      4 CHARACTERS ARE DECODED\n");
  FRSETW(frctrl::kMessageUnit, -kConsoleOutput);
  FRRWND();
  DECC1(text, 6);
  EXPECT_EQ(take_output(),
            "\n\n *** ADVARSEL FRA DECC1\n"
            "     VIRKELIG LENGDE P] INNDATA STRENG:    4\n"
            "     SPESIFISERT LENGDE (NW)          :    6\n"
            "      4 TEGN TOLKES\n");
}

TEST_F(CardReaderTest, VerbatimColumnsDect1) {
  card("AB CDEFG\n");
  std::string text(8, '?');
  DECT1(text, 5);
  EXPECT_EQ(text, "AB CD???");
  std::int32_t name = 0;
  FRNAM1(name);  // the E is the delimiter: the next item is FG
  EXPECT_EQ(unpack4(name), "FG  ");

  // NW = 0 copies as many columns as the variable holds, blanks included.
  card("  x / y $ z\n");
  FixedText fixed(7);
  DECT1(fixed, 0);
  EXPECT_EQ(fixed.str(), "x / y $");

  DECT1(text, -3);
  std::string empty;
  FRRWND();
  DECT1(empty, 4);
  EXPECT_EQ(FRSTAT(), -1);
  EXPECT_EQ(take_output(),
            "\n\n *** ERROR IN DECT1\n *** NEGATIVE VALUE OF NW (=      -3)\n"
            "\n\n *** ERROR IN DECT1\n *** ACTUAL LENGTH OF CTEXT IS ZERO OR NEGATIVE\n");
}

TEST_F(CardReaderTest, VerbatimItemKeepsSpecialCharacters) {
  card("/data/run$1/wind&gust.dat\n/ 4\n");
  std::string name(32, '?');
  read_verbatim_item(name, 0);
  EXPECT_EQ(rtrim(name), "/data/run$1/wind&gust.dat");
  // The switches are back on: a "/" is again an absent item.
  FRCARD();
  std::string text(4, '?');
  std::int32_t v = kUnset;
  DECC1(text, 4);
  FRINT1(v);
  EXPECT_EQ(text, "????");
  EXPECT_EQ(v, 4);
}

TEST_F(CardReaderTest, OptionalName) {
  std::int32_t name = pack4("none");
  std::int32_t iflag = 0;
  card("  12\n");
  FRONAM(name, iflag);
  EXPECT_EQ(iflag, -1);
  std::int32_t v = 0;
  FRINT1(v);
  EXPECT_EQ(v, 12);

  card("/ 3\n");
  FRONAM(name, iflag);
  EXPECT_EQ(iflag, -1);
  v = kUnset;
  std::int32_t w = kUnset;
  FRINT2(v, w);
  EXPECT_EQ(v, kUnset);
  EXPECT_EQ(w, 3);

  card("  &\n  HULL 7\n");
  FRONAM(name, iflag);
  EXPECT_EQ(iflag, 0);
  EXPECT_EQ(unpack4(name), "HULL");
  FRINT1(v);
  EXPECT_EQ(v, 7);
}

TEST_F(CardReaderTest, SkipToKeywordCardWithReport) {
  const std::int32_t unit = ISETMC(mc::kSystemDescriptionUnit);
  ASSERT_EQ(units().open(unit, ORVA_TESTDATA_DIR "/group.dat",
                         {FileStatus::Old, FileAccess::Sequential, FileForm::Formatted,
                          FileAction::Read}),
            0);
  FRSETW(frctrl::kInputUnit, unit);
  FRCARD();
  EXPECT_TRUE(FRKEYL());
  std::int32_t w[3] = {};
  FRNAM3(w[0], w[1], w[2]);
  EXPECT_EQ(unpack4(w[0]) + unpack4(w[1]) + unpack4(w[2]), "BODYDATASPEC");
  FRCARD();
  EXPECT_FALSE(FRKEYL());
  FRSKIP(1);
  EXPECT_EQ(take_output(), "\n\n *** ERROR - THIS CARD IMAGE IS ILLEGAL :\n " + pad("  1 2 3", 79) +
                               "\n THE    2 CARD IMAGES SUBSEQUENT TO THIS ARE SKIPPED\n");
  EXPECT_EQ(rtrim(card_image()), "ENVI DATA");

  // A file-name card and a description line read raw through the shared line cursor.
  FRSKIP(0);
  EXPECT_EQ(take_output(), "");
  EXPECT_EQ(rtrim(card_image()), "FILE NAME");
  FRCARD();
  std::string file_name(40, ' ');
  read_verbatim_item(file_name, 0);
  EXPECT_EQ(rtrim(file_name), "/data/run$1/wind&gust.dat");
  std::string line;
  ASSERT_EQ(card_read_line(line), 0);
  EXPECT_EQ(line, "Description with / $ & kept as typed");
  ASSERT_EQ(card_read_line(line), 0);
  ASSERT_EQ(card_step_back(), 0);  // value lines are read again after a look ahead
  FRCARD();
  float a = 0, b = 0, c = -1;
  FRREA3(a, b, c);
  EXPECT_EQ(a, 1.5f);
  EXPECT_EQ(b, 2.5f);
  EXPECT_EQ(c, -1.0f);
  FRSKIP(1);
  EXPECT_EQ(rtrim(card_image()), "END");
  EXPECT_EQ(take_output(),
            "\n\n *** ERROR - THIS CARD IMAGE IS ILLEGAL :\n " + pad(" 1.5 2.5 /", 79) + "\n");
  EXPECT_FALSE(FREOF());
}

TEST_F(CardReaderTest, EndOfFileWarningsAndStop) {
  type("");
  const std::string warning =
      "\n\n *** WARNING FROM FREAD - END OF FILE\n     NO DECODING OF THIS CARD IMAGE\n";
  for (int hit = 1; hit <= 10; ++hit) {
    FRCARD();
    ASSERT_EQ(FRSTAT(), frctrl::kEndOfFile);
    ASSERT_TRUE(FREOF());
    ASSERT_EQ(take_output(), warning);
  }
  // Every call returns at once at end of file.
  std::int32_t v = kUnset;
  FRINT1(v);
  EXPECT_EQ(v, kUnset);
  EXPECT_THROW(FRCARD(), ProgramStop);
  EXPECT_EQ(take_output(), warning + " *** PROGRAM ABORTED BY FREAD!\n");
}

TEST_F(CardReaderTest, EndOfFileStopEndsTheProgramWithNonZeroStatus) {
  FRSETW(frctrl::kMessageUnit, -kConsoleOutput);
  FREOFW(0);
  type("1 &\n");
  FRCARD();
  int cards = 0;
  const int status = run_program([&] {
    std::int32_t a = 0, b = 0;
    FRINT2(a, b);  // the continuation meets the end of file: the first hit
    for (;;) {
      FRCARD();
      ++cards;
    }
    return 0;
  });
  EXPECT_NE(status, 0);
  EXPECT_EQ(cards, 9);
  EXPECT_EQ(take_output(), " *** PROGRAMMET AVBRUTT AV FREAD!\n");
}

TEST_F(CardReaderTest, EndOfFileLimitNegativeNeverStopsAndMessageUnitZeroIsSilent) {
  type("");
  FREOFN(-1);
  for (int i = 0; i < 50; ++i) FRCARD();
  EXPECT_TRUE(FREOF());
  FREOFN(0);
  FRSETW(frctrl::kMessageUnit, 0);
  clear_output();
  EXPECT_THROW(FRCARD(), ProgramStop);
  EXPECT_EQ(take_output(), "");
}

TEST_F(CardReaderTest, ControlWords) {
  const std::int32_t blank = pack4(" ");
  std::int32_t v = 0;
  FRGETW(7, v);
  EXPECT_EQ(v, blank);
  v = 123;
  FRGETW(267, v);
  EXPECT_EQ(v, 123);
  FRGETW(0, v);
  EXPECT_EQ(v, 123);
  const std::vector<std::int32_t> start = {0, 0, kConsoleInput, kConsoleOutput, 24, 0};
  for (std::int32_t k = 1; k <= 6; ++k) {
    FRGETW(k, v);
    EXPECT_EQ(v, View1(start)(k)) << k;
  }
  card("AB 7\n");
  FRGETW(8, v);
  EXPECT_EQ(v, pack4("B"));
  EXPECT_EQ(FRCHAR(1, 0, v), 'B');
  EXPECT_EQ(FRCHAR(2, 0, v), ' ');
  // The pointer may be set past the card: items there are absent, never out of the buffer.
  FRSETW(frctrl::kColumnPointer, 3);
  std::int32_t a = kUnset;
  FRINT1(a);
  EXPECT_EQ(a, 7);
  FRSETW(frctrl::kColumnPointer, 2147483647);
  std::int32_t b[6] = {kUnset, kUnset, kUnset, kUnset, kUnset, kUnset};
  for (int i = 0; i < 5; ++i) FRINT6(b[0], b[1], b[2], b[3], b[4], b[5]);
  FRSETW(frctrl::kColumnPointer, 0);
  for (int i = 0; i < 5; ++i) FRINT6(b[0], b[1], b[2], b[3], b[4], b[5]);
  EXPECT_EQ(b[0], 0);  // "AB" as an integer: an error
  FRSETW(7, 1);        // out of range: nothing
  FRGETW(7, v);
  EXPECT_EQ(v, pack4("A"));
}

TEST_F(CardReaderTest, UpperCasingByLanguage) {
  struct Case {
    std::int32_t code;
    std::int32_t english;
    std::int32_t norwegian;
  };
  for (const Case& c : std::vector<Case>{
           {97, 65, 65}, {122, 90, 90}, {123, 123, 91}, {125, 125, 93}, {126, 126, 126},
           {96, 96, 96}, {65, 65, 65}}) {
    std::int32_t code = c.code;
    FRMODE("OFF", "OFF", "OFF", "ENG");
    FRUPPR(code);
    EXPECT_EQ(code, c.english) << c.code;
    code = c.code;
    FRMODE("OFF", "OFF", "OFF", "NOR");
    FRUPPR(code);
    EXPECT_EQ(code, c.norwegian) << c.code;
  }
  // A keyword card in lower case counts only with upper-casing on.
  FRMODE("OFF", "OFF", "OFF", "ENG");
  card("  body data\n");
  EXPECT_FALSE(FRKEYL());
  FRMODE("OFF", "ON", "OFF", "XXX");
  EXPECT_TRUE(FRKEYL());
  std::string text(4, ' ');
  DECC1(text, 4);
  EXPECT_EQ(text, "BODY");
  DECT1(text, 4);
  EXPECT_EQ(text, "data");
  FRMODE("OFF", "OFF", "ON", "ENG");
  FRRWND();
  DECT1(text, 0);
  EXPECT_EQ(text, "BODY");
}

}  // namespace
}  // namespace orva::card_reader_test
