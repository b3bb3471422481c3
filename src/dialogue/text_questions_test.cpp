#include "dialogue/text_questions.h"

#include <gtest/gtest.h>

#include "base/fixed_text.h"
#include "dialogue/at_commands.h"
#include "dialogue/dialogue_test_support.h"

namespace orva::text_questions_test {
namespace {

using testing::DialogueTest;
using namespace vsw;

class TextQuestionTest : public DialogueTest {
 protected:
  void edit(std::string& text, std::int32_t nlines, std::int32_t linelen) {
    question_ = "Give   the text of the body";
    ierr_ = 9;
    INPTEX(ifile_, iresu_, idword_, question_, nlines, linelen, text, ierr_);
  }
  std::int32_t command(const std::string& line) {
    std::int32_t ifile = 0, iresu = 0, icode = 0, ierr = 0;
    std::array<std::int32_t, 2> idword{};
    MACOM(ifile, iresu, idword, icode, " " + line, ierr);
    return ierr;
  }
  std::string question_;
  std::int32_t ifile_ = 0, iresu_ = 0, ierr_ = 0;
  std::array<std::int32_t, 2> idword_{};
};

TEST_F(TextQuestionTest, LayoutPutsTheOldAndTheNewTextUnderTheRuler) {
  std::string text = pad("First line", 20) + pad("Second", 20);
  type("New first\n\n");
  edit(text, 2, 20);
  EXPECT_EQ(ierr_, 0);
  EXPECT_EQ(question_.substr(0, 25), "Give the text of the body");
  EXPECT_EQ(output(),
            " \n Give the text of the body\n"
            "         " + std::string(20, '-') + "\n"
            " Old 1  (First line          )\n"
            " New 1 : "
            " Old 2  (Second              )\n"
            " New 2 : ");
  EXPECT_EQ(text, pad("New first", 20) + pad("Second", 20));
}

TEST_F(TextQuestionTest, SingleLineHasNoNumberAndKeepsLeadingBlanks) {
  std::string text = pad("old", 10);
  type("  indented\n");
  edit(text, 1, 10);
  EXPECT_TRUE(shown(" Old    (old       )\n New   : "));
  EXPECT_EQ(text, "  indented");
}

TEST_F(TextQuestionTest, EditsTheFirstSeventyCharactersOfLongLines) {
  std::string text = pad("a", 80) + pad("b", 80);
  type(std::string(75, 'x') + "\n>y\n");
  edit(text, 2, 80);
  EXPECT_TRUE(shown("         " + std::string(70, '-') + "\n"));
  EXPECT_EQ(text.substr(0, 80), std::string(70, 'x') + std::string(10, ' '));
  // Line two starts 80 characters on, and a leading ">" is blanked.
  EXPECT_EQ(text.substr(80), pad(" y", 80));
}

TEST_F(TextQuestionTest, SlashAndEmptyAnswersAreRecordedAndReplayed) {
  std::string text = pad("one", 12) + pad("two", 12) + pad("three", 12);
  type("@ CREATE txt\n\n/\n new three\n");
  edit(text, 3, 12);
  command("CLOSE");
  EXPECT_EQ(read_file("TXT.MAC"), " /\n two\n  new three\n @ CLOSE\n");
  EXPECT_EQ(text, pad("one", 12) + pad("two", 12) + pad(" new three", 12));

  std::string other = pad("1", 12) + pad("2", 12) + pad("3", 12);
  command("DO txt");
  clear_output();
  edit(other, 3, 12);
  EXPECT_EQ(other, pad("1", 12) + pad("two", 12) + pad(" new three", 12));
  EXPECT_TRUE(shown(" Txt 3 >  new three\n"));
  EXPECT_FALSE(shown("Old"));
}

TEST_F(TextQuestionTest, ReplayWithoutDisplayShowsNothing) {
  write_file("T.MAC", "text\n");
  command("DISPLAY OFF");
  command("DO t");
  clear_output();
  std::string text = pad("x", 8);
  edit(text, 1, 8);
  EXPECT_EQ(text, pad("text", 8));
  std::vector<std::string> lines = {"shown?"};
  DISTEX(1, 1, 1, lines);
  EXPECT_EQ(output(), "");
}

TEST_F(TextQuestionTest, BatchLockKeepsTheLines) {
  std::string text = pad("keep me", 10) + pad("and me", 10);
  SETVOK(IBLOCK, 1);
  edit(text, 2, 10);
  EXPECT_EQ(text, pad("keep me", 10) + pad("and me", 10));
  EXPECT_EQ(output(), "");
}

TEST_F(TextQuestionTest, CommandsAskForTheSameLineAgainAndBatchEndStops) {
  std::string text = pad("a", 6) + pad("b", 6);
  type("@ FILE 2\nnew\n");
  std::int32_t k = 1;
  SETVOK(IBATCH, k);
  edit(text, 2, 6);
  EXPECT_EQ(ifile_, 2);
  EXPECT_EQ(ierr_, -1);
  EXPECT_EQ(text, pad("new", 6) + pad("b", 6));
}

TEST_F(TextQuestionTest, StarReadsTheLineAtTheTerminal) {
  write_file("S.MAC", "*\nfile text\n");
  command("DO s");
  type("typed\n");
  std::vector<std::string> lines = {pad("a", 9), pad("b", 9)};
  question_ = "Text";
  INPTEX(ifile_, iresu_, idword_, question_, 2, 9, lines, ierr_);
  EXPECT_EQ(lines[0], pad("typed", 9));
  EXPECT_EQ(lines[1], pad("file text", 9));
}

TEST_F(TextQuestionTest, StorageShorterThanTheLinesIsRefused) {
  std::string text(15, ' ');
  edit(text, 2, 10);
  EXPECT_EQ(ierr_, -1);
}

TEST_F(TextQuestionTest, DistexShowsLinesBetweenBlankLines) {
  std::vector<std::string> lines = {"  Text here   ", "     ", ""};
  DISTEX(1, 1, 1, lines);
  EXPECT_EQ(output(), " \n   Text here\n \n");
  clear_output();
  DISTEX(0, 2, 3, lines);
  EXPECT_EQ(output(), "   Text here\n \n \n \n \n");
}

}  // namespace
}  // namespace orva::text_questions_test
