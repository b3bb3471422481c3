#include "dialogue/value_questions.h"

#include <gtest/gtest.h>

#include <climits>

#include "base/fixed_text.h"
#include "dialogue/at_commands.h"
#include "dialogue/dialogue_test_support.h"

namespace orva::value_questions_test {
namespace {

using testing::DialogueTest;
using namespace vsw;

// One INPUT call: the values with their defaults and limits.
struct Question {
  std::string title = "Give the position";
  std::string types;
  std::vector<std::string> prompts;
  std::vector<float> limits;
  std::vector<float> r;
  std::vector<std::int32_t> i;
  std::vector<std::string> c;
  std::int32_t ierr = -99;
  std::int32_t ifile = -9;
  std::int32_t iresu = -9;
  std::array<std::int32_t, 2> idword{-9, -9};

  void ask() {
    INPUT(ifile, iresu, idword, title, static_cast<std::int32_t>(types.size()), types, prompts,
          limits, r, i, c, ierr);
  }
};

Question three_reals() {
  Question q;
  q.types = "RRR";
  q.prompts = {"X coordinate", "Y coordinate", "Z coordinate"};
  q.limits = {-100, 100, -100, 100, -100, 100};
  q.r = {1.0f, 2.0f, 3.0f};
  q.i = {0, 0, 0};
  q.c = {"", "", ""};
  return q;
}

Question one_value(char type, std::string prompt = "Length") {
  Question q;
  q.types = std::string(1, type);
  q.prompts = {std::move(prompt)};
  q.limits = {0, 100};
  q.r = {1.0f};
  q.i = {7};
  q.c = {pad("hull", 16)};
  return q;
}

class ValueQuestionsTest : public DialogueTest {
 protected:
  std::int32_t command(const std::string& line) {
    std::int32_t ifile = 0, iresu = 0, icode = 0, ierr = 0;
    std::array<std::int32_t, 2> idword{};
    MACOM(ifile, iresu, idword, icode, " " + line, ierr);
    return ierr;
  }
};

TEST_F(ValueQuestionsTest, OneValueLayoutPutsTheDefaultAtColumn41AndThePromptAt60) {
  type("5\n");
  Question q = one_value('R');
  q.ask();
  const std::string expected_prompt =
      " " + pad("Length", 36) + " ( " + "   0.100000E+01 " + " ) : ";
  EXPECT_EQ(output(), " \n" + expected_prompt);
  EXPECT_EQ(expected_prompt.substr(40, 16), "   0.100000E+01 ");  // columns 41 to 56
  EXPECT_EQ(expected_prompt.find(':'), 59u);
  EXPECT_EQ(q.ierr, 0);
  EXPECT_FLOAT_EQ(q.r[0], 5.0f);
}

TEST_F(ValueQuestionsTest, LongQuestionsTakeTwoLines) {
  type("/\n");
  Question q = one_value('I', "Give the number of   lines in the mooring system of the vessel");
  q.ask();
  const std::string question = "Give the number of lines in the mooring system of the vessel";
  EXPECT_EQ(output(), " \n " + question + "\n" + std::string(37, ' ') + " ( " +
                          std::string(15, ' ') + "7 ) : ");
  EXPECT_EQ(q.ierr, 10);
  EXPECT_EQ(q.i[0], 7);
}

TEST_F(ValueQuestionsTest, AllValuesOnOneLine) {
  type("4 5.5 -6\n");
  Question q = three_reals();
  q.ask();
  EXPECT_EQ(output(), " \n " + pad("Give the position", 36) + " : ");
  EXPECT_EQ(q.ierr, 0);
  EXPECT_EQ(q.r, (std::vector<float>{4.0f, 5.5f, -6.0f}));
}

// The values typed before the warning are the defaults of the values then asked one at a time:
// nobody types them twice. A word that cannot be taken leaves its default.
TEST_F(ValueQuestionsTest, TooFewAnswersWarnAndAskOneAtATimeWithTheTypedOnesKept) {
  type("4 5\n\n8\n/\n");
  Question q = three_reals();
  q.ask();
  EXPECT_TRUE(shown(" ** WARNING **  3 input parameters are required\n"));
  EXPECT_TRUE(shown(" " + pad("X coordinate", 36) + " (    0.400000E+01  ) : "));
  EXPECT_TRUE(shown(" " + pad("Y coordinate", 36) + " (    0.500000E+01  ) : "));
  EXPECT_TRUE(shown(" " + pad("Z coordinate", 36) + " (    0.300000E+01  ) : "));
  EXPECT_EQ(q.r, (std::vector<float>{4.0f, 8.0f, 3.0f}));
  EXPECT_EQ(q.ierr, 0);

  clear_output();
  type("abc 500\n\n\n\n");
  Question r = three_reals();
  r.ask();
  EXPECT_EQ(r.r, (std::vector<float>{1.0f, 2.0f, 3.0f}));
}

TEST_F(ValueQuestionsTest, EmptyLineAndSlashesKeepTheDefaults) {
  type("\n\n\n\n");
  Question q = three_reals();
  q.ask();
  EXPECT_FALSE(shown("WARNING"));
  EXPECT_EQ(q.ierr, 10);
  EXPECT_EQ(q.r, (std::vector<float>{1.0f, 2.0f, 3.0f}));

  type("/ / /\n");
  q.ask();
  EXPECT_EQ(q.ierr, 10);
  EXPECT_EQ(q.r, (std::vector<float>{1.0f, 2.0f, 3.0f}));
  type("/ 9 /\n");
  q.ask();
  EXPECT_EQ(q.ierr, 0);
  EXPECT_EQ(q.r, (std::vector<float>{1.0f, 9.0f, 3.0f}));
}

TEST_F(ValueQuestionsTest, NumberConversions) {
  struct Case {
    char type;
    std::string answer;
    float r;
    std::int32_t i;
  };
  const std::vector<Case> cases = {{'R', "1.5E3", 1500.0f, 0},
                                   {'R', "2E40", 1.7e38f, 0},
                                   {'I', "2.9", 0, 2},
                                   {'I', "2147483647", 0, INT_MAX},
                                   {'I', "-2147483648", 0, INT_MIN}};
  sw(IRCK) = 0;
  for (const Case& c : cases) {
    type(c.answer + "\n");
    Question q = one_value(c.type);
    q.ask();
    EXPECT_EQ(q.ierr, 0) << c.answer;
    if (c.type == 'R') {
      EXPECT_FLOAT_EQ(q.r[0], c.r) << c.answer;
    } else {
      EXPECT_EQ(q.i[0], c.i) << c.answer;
    }
  }
}

TEST_F(ValueQuestionsTest, AnswersOutsideTheLimitsAreAskedAgain) {
  type("150\n50\n");
  Question q = one_value('R');
  q.ask();
  EXPECT_TRUE(shown(" ** WARNING **\n Valid range of parameter  1 is (   0.000000E+00 ,"
                    "   0.100000E+03 )\n"));
  EXPECT_FLOAT_EQ(q.r[0], 50.0f);
  sw(IRCK) = 0;
  type("150\n");
  q.ask();
  EXPECT_FLOAT_EQ(q.r[0], 150.0f);
}

TEST_F(ValueQuestionsTest, KeptDefaultOutsideTheLimits) {
  Question q = one_value('R');
  q.r[0] = -5.0f;
  type("/\n3\n");
  q.ask();
  EXPECT_TRUE(shown(" ** WARNING **\n Illegal value of par.: Length\n"
                    " Present value:   -0.500000E+01\n Valid range of parameter  1 is ("));
  EXPECT_FLOAT_EQ(q.r[0], 3.0f);
  command("RANGE OFF");
  q.r[0] = -5.0f;
  clear_output();
  type("/\n");
  q.ask();
  EXPECT_FALSE(shown("Illegal"));
  EXPECT_EQ(q.ierr, 10);
  EXPECT_FLOAT_EQ(q.r[0], -5.0f);
}

TEST_F(ValueQuestionsTest, TwoCommasGiveABlankWord) {
  Question q;
  q.types = "CCC";
  q.prompts = {"A", "B", "C"};
  q.limits = {0, 0, 0, 0, 0, 0};
  q.c = {"old1", "old2", "old3"};
  type("Abc,,dEF\n");
  q.ask();
  EXPECT_EQ(q.c, (std::vector<std::string>{"Abc ", "    ", "dEF "}));
  // A blank word is no number: the values are asked one at a time.
  Question n = three_reals();
  type("4,,5\n7\n8\n9\n");
  n.ask();
  EXPECT_FALSE(shown("WARNING"));
  EXPECT_EQ(n.r, (std::vector<float>{7.0f, 8.0f, 9.0f}));
}

TEST_F(ValueQuestionsTest, TextValuesKeepTheirCaseAndSixteenCharacters) {
  Question q = one_value('C');
  q.c[0] = std::string(20, '-');
  type("MyVessel_with_a_long_name\n");
  q.ask();
  EXPECT_EQ(q.c[0], "MyVessel_with_a_    ");
}

// At the terminal, with no macro file read, a word that is no number is said so and the
// question asked again: the macro file's choices would only trap the user.
TEST_F(ValueQuestionsTest, WordsThatAreNoNumberAreAskedAgainWithTheReason) {
  type("abc\ni\n12\n");
  Question q = one_value('I', "Typical maximum natural period");
  q.ask();
  EXPECT_TRUE(shown(" *** Wrong input                   ***\n"));
  EXPECT_TRUE(shown(" The answer \"abc\" is not a number: give the value again.\n"));
  EXPECT_TRUE(shown(" The answer \"i\" is not a number: give the value again.\n"));
  EXPECT_FALSE(shown("Alternatives"));
  EXPECT_FALSE(shown("Read this parameter from keyboard"));
  EXPECT_EQ(q.i[0], 12);
  EXPECT_EQ(q.ierr, 0);
}

TEST_F(ValueQuestionsTest, CommandsAnsweredInPlaceReachTheCaller) {
  type("@ FILE 4\n@ RESULT 1\n3\n");
  Question q = one_value('I');
  q.ask();
  EXPECT_EQ(q.ifile, 4);
  EXPECT_EQ(q.iresu, 1);
  EXPECT_EQ(q.idword, (std::array<std::int32_t, 2>{0, 0}));
  EXPECT_EQ(q.i[0], 3);
}

TEST_F(ValueQuestionsTest, RecordedAnswersReplay) {
  type("@ CREATE rec\n4 5.5 -6\n");
  Question q = three_reals();
  q.ask();
  Question w = one_value('C', "Name of the vessel with a long title");
  type(std::string("A") + "\n");
  w.ask();
  Question v = one_value('I');
  type("1  2\n7\n");
  v.ask();
  ASSERT_EQ(sw(IMLEV), 1);
  command("CLOSE");
  EXPECT_EQ(read_file("REC.MAC"),
            " " + pad("4 5.5 -6", 36) + " ' Give the position\n" +
            " " + pad("A", 36) + " ' Name of the vessel with a long title\n" +
            " " + pad("7", 36) + " ' Length\n @ CLOSE\n");

  // Replay: the same answers without a question on the screen.
  type("");
  Question q2 = three_reals();
  Question w2 = one_value('C', "Name of the vessel with a long title");
  Question v2 = one_value('I');
  command("DO rec");
  clear_output();
  q2.ask();
  w2.ask();
  v2.ask();
  EXPECT_EQ(q2.r, (std::vector<float>{4.0f, 5.5f, -6.0f}));
  EXPECT_EQ(rtrim(w2.c[0]), "A");
  EXPECT_EQ(v2.i[0], 7);
  EXPECT_TRUE(shown(" " + pad("Give the position", 36) + " > 4 5.5 -6\n"));
  EXPECT_TRUE(shown(" " + pad("Length", 36) + " (                7 ) > 7\n"));
}

TEST_F(ValueQuestionsTest, LongAnswersAreRecordedOnTwoLinesAndJoinedOnReplay) {
  Question q;
  q.types = "RRRRRRRRR";
  q.prompts = std::vector<std::string>(9, "value");
  q.limits = std::vector<float>(18, 0.0f);
  for (std::size_t k = 1; k < 18; k += 2) q.limits[k] = 1000.0f;
  q.r = std::vector<float>(9, 0.0f);
  const std::string answer = "100.5 200.5 300.5 400.5 500.5 600.5 700.5 800.5 900.5";
  type("@ CREATE long\n" + answer + "\n@ CLOSE\n");
  q.ask();
  command("CLOSE");
  EXPECT_EQ(read_file("LONG.MAC"), " " + answer + " &\n" + std::string(37, ' ') +
                                       " ' Give the position\n @ CLOSE\n");
  const std::vector<float> given = q.r;
  q.r.assign(9, 0.0f);
  command("DO long");
  q.ask();
  EXPECT_EQ(q.r, given);
  EXPECT_FLOAT_EQ(q.r[8], 900.5f);
}

TEST_F(ValueQuestionsTest, SwitchingToOneValueAtATimeIsRecordedAndReplayed) {
  type("@ CREATE one\n4 5\n8\n\n10\n@ CLOSE\n");
  Question q = three_reals();
  q.ask();
  command("CLOSE");
  EXPECT_EQ(read_file("ONE.MAC"),
            " !" + std::string(28, ' ') + " ' Give the position\n" +
            " " + pad("8", 36) + " ' X coordinate\n" +
            " " + pad("/", 36) + " ' Y coordinate\n" +
            " " + pad("10", 36) + " ' Z coordinate\n @ CLOSE\n");
  Question r = three_reals();
  command("DO one");
  r.ask();
  EXPECT_EQ(r.r, (std::vector<float>{8.0f, 2.0f, 10.0f}));
}

TEST_F(ValueQuestionsTest, StarInAMacroFileAsksTheTerminal) {
  write_file("S.MAC", " *" + std::string(35, ' ') + " ' Length\n 4 ' Width\n");
  type("9\n");
  Question a = one_value('I');
  Question b = one_value('I', "Width");
  command("DO s");
  a.ask();
  b.ask();
  EXPECT_EQ(a.i[0], 9);
  EXPECT_EQ(b.i[0], 4);
}

TEST_F(ValueQuestionsTest, StarTypedWhileRecordingIsRecorded) {
  type("@ CREATE star\n*\n5\n@ CLOSE\n");
  Question a = one_value('I');
  a.ask();
  command("CLOSE");
  EXPECT_EQ(a.i[0], 5);
  EXPECT_EQ(read_file("STAR.MAC"),
            " *" + std::string(35, ' ') + " ' Length\n @ CLOSE\n");
}

TEST_F(ValueQuestionsTest, IdentifiersOfReplayedLinesAreChecked) {
  write_file("ID.MAC", " 4 ' Width\n 5\n");
  type("a\n");
  Question a = one_value('I', "Length");
  command("DO id");
  a.ask();
  EXPECT_TRUE(shown(" *** Identifiers are not identical ***\n"));
  EXPECT_EQ(a.i[0], 4);  // accepted as it is
  Question b = one_value('I', "Anything");
  b.ask();  // no identifier: used unchanged
  EXPECT_EQ(b.i[0], 5);
}

TEST_F(ValueQuestionsTest, MoreThanTwelveValuesAreAskedOneByOne) {
  Question q;
  q.types = std::string(13, 'I');
  q.prompts = std::vector<std::string>(13, "value");
  q.limits = std::vector<float>(26, 0.0f);
  for (std::size_t k = 1; k < 26; k += 2) q.limits[k] = 100.0f;
  q.i = std::vector<std::int32_t>(13, 0);
  std::string lines = "1 2 3 4 5 6 7 8 9 10 11 12 13\n";
  for (int k = 1; k <= 13; ++k) lines += std::to_string(k) + "\n";
  type(lines);
  q.ask();
  EXPECT_TRUE(shown(" ** WARNING ** 13 input parameters are required\n"));
  EXPECT_EQ(q.i[12], 13);
}

TEST_F(ValueQuestionsTest, BatchRunsEndWithAStatus) {
  sw(IBATCH) = 1;
  Question q = one_value('I');
  q.ask();
  EXPECT_EQ(q.ierr, -1);
  type("abc\n");
  q.ask();
  EXPECT_EQ(q.ierr, -1);
  EXPECT_FALSE(shown("Select option"));
}

TEST_F(ValueQuestionsTest, BatchLockTakesTheDefaultsSilently) {
  type("99\n");
  SETVOK(IBLOCK, 1);
  Question q = three_reals();
  q.ask();
  EXPECT_EQ(output(), "");
  EXPECT_EQ(q.ierr, 10);
  EXPECT_EQ(q.r, (std::vector<float>{1.0f, 2.0f, 3.0f}));
  // A default that is no value lifts the lock, so the reason is seen, and fails the batch run.
  Question bad = one_value('R');
  bad.r[0] = 500.0f;
  bad.ask();
  EXPECT_EQ(sw(IBLOCK), 0);
  EXPECT_EQ(bad.ierr, -1);
  EXPECT_TRUE(shown(" Illegal value of par.: Length\n"));
  EXPECT_FLOAT_EQ(bad.r[0], 500.0f);
}

TEST_F(ValueQuestionsTest, ArraysShorterThanTheCountAreRefused) {
  Question q = three_reals();
  q.r.resize(2);
  q.ask();
  EXPECT_EQ(q.ierr, -1);
  EXPECT_EQ(output(), "");
}

class IntegerListTest : public ValueQuestionsTest {
 protected:
  std::int32_t ask(std::int32_t maxn = 5, std::int32_t imin = 1, std::int32_t imax = 10) {
    n_ = -1;
    INPIAR(ifile_, iresu_, idword_, "Give the bodies", maxn, n_, imin, imax, values_, ierr_);
    return n_;
  }
  std::int32_t ifile_ = 0, iresu_ = 0, n_ = 0, ierr_ = 77;
  std::array<std::int32_t, 2> idword_{};
  std::array<std::int32_t, 20> values_{};
};

TEST_F(IntegerListTest, PromptAndValues) {
  type("3 4 7\n");
  EXPECT_EQ(ask(), 3);
  EXPECT_EQ(ierr_, 0);
  EXPECT_EQ(values_[2], 7);
  EXPECT_EQ(output(), " \n Give the bodies\n \n Max.  5 numbers : ");
}

TEST_F(IntegerListTest, OutOfRangeAsksAgainWithTheFirstValuesOverwritten) {
  type("3 4 99\n/\n");
  EXPECT_EQ(ask(), 0);
  EXPECT_TRUE(shown(" ** WARNING **\n Valid range of parameters is ( 1 , 10)\n"));
  EXPECT_EQ(values_[0], 3);
  EXPECT_EQ(values_[1], 4);
}

TEST_F(IntegerListTest, EmptyOrSlashGiveNoValuesAndKeepTheStatus) {
  type("\n");
  EXPECT_EQ(ask(), 0);
  EXPECT_EQ(ierr_, 77);
  type("x\n2147483647\n");
  EXPECT_EQ(ask(5, 0, INT_MAX), 1);
  EXPECT_EQ(values_[0], INT_MAX);
}

TEST_F(IntegerListTest, RecordingAndBatchFailures) {
  type("@ CREATE list\n*\n2 5\n");
  ask();
  type("1 2 'comment\n");
  ask();
  command("CLOSE");
  EXPECT_EQ(read_file("LIST.MAC"), " *" + std::string(20, ' ') + " ' Give the bodies\n"
                                   " 1 2 'comment\n @ CLOSE\n");
  EXPECT_EQ(n_, 2);
  sw(IBATCH) = 1;
  type("1 abc\n");
  ask();
  EXPECT_EQ(ierr_, -1);
  type("1 50\n");
  ask();
  EXPECT_EQ(ierr_, -1);
}

}  // namespace
}  // namespace orva::value_questions_test
