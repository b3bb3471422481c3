#include "dialogue/menus.h"

#include <gtest/gtest.h>

#include "base/fixed_text.h"
#include "base/process.h"
#include "dialogue/at_commands.h"
#include "dialogue/dialogue_test_support.h"

namespace orva::menus_test {
namespace {

using testing::DialogueTest;
using namespace vsw;

class MenuTest : public DialogueTest {
 protected:
  std::int32_t menu(std::int32_t mode, std::int32_t choice,
                    std::vector<std::string> alts = {"Read body data", "Remove body",
                                                     "List bodies", "'Dump storage",
                                                     "Write file"}) {
    title_ = "  Body   menu";
    choice_ = choice;
    ierr_ = 55;
    MENU(ifile_, iresu_, idword_, title_, static_cast<std::int32_t>(alts.size()), alts, mode,
         choice_, ierr_);
    alts_ = alts;
    return choice_;
  }
  std::int32_t command(const std::string& line) {
    std::int32_t ifile = 0, iresu = 0, icode = 0, ierr = 0;
    std::array<std::int32_t, 2> idword{};
    MACOM(ifile, iresu, idword, icode, " " + line, ierr);
    return ierr;
  }
  std::string title_;
  std::vector<std::string> alts_;
  std::int32_t ifile_ = 0, iresu_ = 0, choice_ = 0, ierr_ = 0;
  std::array<std::int32_t, 2> idword_{};
};

TEST_F(MenuTest, ListLayoutAndDefault) {
  type("\n");
  EXPECT_EQ(menu(1, 2), 2);
  EXPECT_EQ(ierr_, 55);
  EXPECT_EQ(title_, "Body menu    ");
  EXPECT_EQ(output(),
            " \n"
            " I->  Body menu\n"
            " I\n"
            " I      0 : Return\n"
            " I      1 : Read body data\n"
            " I      2 : Remove body\n"
            " I      3 : List bodies\n"
            " I      5 : Write file\n"
            " I\n"
            " I->  Select option (  2 ) : ");
}

TEST_F(MenuTest, DefaultThatIsNoChoiceIsNotOffered) {
  type("\n4\n");
  EXPECT_EQ(menu(0, 7), 4);
  EXPECT_TRUE(shown(" I->  Select option : "));
  EXPECT_FALSE(shown("Select option ("));
  // The empty line listed the menu a second time.
  EXPECT_EQ(lines_of(output()).size(), 17u);
}

TEST_F(MenuTest, NumbersAndTheModeChoices) {
  struct Case {
    std::int32_t mode;
    std::string answer;
    std::int32_t choice;
  };
  const std::vector<Case> cases = {
      {1, "0", 0}, {2, "99", 99}, {0, "3", 3}, {1, "ret", 0}, {2, "term", 99}, {1, "2.0", 2}};
  for (const Case& c : cases) {
    type(c.answer + "\n");
    EXPECT_EQ(menu(c.mode, 1), c.choice) << c.mode << " " << c.answer;
  }
}

TEST_F(MenuTest, NinetyNineInModeOneIsRefused) {
  type("99\n1\n");
  EXPECT_EQ(menu(1, 1), 1);
  EXPECT_TRUE(shown(" ****  ERROR  ***  INPUT NOT ACCEPTED.\n 99\n I->  Select option : "));
}

TEST_F(MenuTest, AnswersAsTextMustBeUnique) {
  type("RE\nRE B\nrea\n");
  EXPECT_EQ(menu(0, 3), 1);
  const std::string refused =
      " \n ** Input to routine MENU is NOT unique **\n \n"
      " ****  ERROR  ***  INPUT NOT ACCEPTED.\n";
  const std::size_t first = output().find(refused);
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(output().find(refused, first + 1), std::string::npos);
  // After a refused answer the default is no longer offered.
  EXPECT_TRUE(shown(" RE B\n I->  Select option : "));
  type("remove B\n");
  EXPECT_EQ(menu(0, 3), 2);
  type("W F\n");
  EXPECT_EQ(menu(0, 3), 5);
}

TEST_F(MenuTest, HiddenAlternativesStayHiddenInTheCallersArray) {
  type("dump\n");
  EXPECT_EQ(menu(0, 1), 4);  // chosen by text although not shown
  EXPECT_EQ(alts_[3], "'Dump storage");
  EXPECT_FALSE(shown("Dump"));
  clear_output();
  command("HIDE OFF");
  type("\n");
  menu(0, 1);
  EXPECT_TRUE(shown(" I      4 :  Dump storage\n"));
  command("HIDE ON");
  clear_output();
  type("\n");
  menu(0, 1);
  EXPECT_FALSE(shown("Dump"));
}

TEST_F(MenuTest, BatchLockWithAnIllegalDefault) {
  SETVOK(IBLOCK, 1);
  menu(2, 0);
  EXPECT_EQ(ierr_, -1);
  EXPECT_EQ(sw(IBLOCK), 0);
  EXPECT_EQ(output(),
            " \n *** ERROR *** Illegal value in MENU\n Menu:   Body   menu\n"
            " Present value:      0  Max. value:  5\n");
  // A legal default is taken without a word.
  SETVOK(IBLOCK, 1);
  clear_output();
  EXPECT_EQ(menu(2, 99), 99);
  EXPECT_EQ(output(), "");
}

TEST_F(MenuTest, RefusedAnswersInABatchRun) {
  sw(IBATCH) = 1;
  type("nothing\n");
  menu(0, 1);
  EXPECT_EQ(ierr_, -1);
  sw(IBATCH) = 2;
  type("nothing\n");
  EXPECT_THROW(menu(0, 1), ProgramStop);
  sw(IBATCH) = 1;
  type("");
  menu(0, 1);
  EXPECT_EQ(ierr_, -1);
}

TEST_F(MenuTest, RecordedChoiceReplaysByTextAfterReordering) {
  type("@ CREATE menu\n2\n");
  menu(1, 1);
  type("\n");
  menu(1, 0);
  command("CLOSE");
  EXPECT_EQ(read_file("MENU.MAC"), " " + pad("Remove body", 29) + " ' Body menu\n" +
                                       " " + pad("Return", 29) + " ' Body menu\n @ CLOSE\n");
  command("DO menu");
  clear_output();
  EXPECT_EQ(menu(1, 1, {"Write file", "List bodies", "Remove body", "Read body data"}), 3);
  EXPECT_EQ(menu(1, 1, {"Write file"}), 0);
  EXPECT_TRUE(shown(" I->  Select option (  1 ) > Remove body\n"));
}

TEST_F(MenuTest, ReplayedChoiceThatFitsNothingRunsTheDialogue) {
  write_file("M.MAC", " Delete ' Body menu\n 3 ' Other menu\n");
  command("DO m");
  type("i\na\n");
  EXPECT_EQ(menu(0, 1), 3);
  EXPECT_TRUE(shown(" *** Wrong input                   ***\n"));
  EXPECT_TRUE(shown(" *** Identifiers are not identical ***\n"));
}

TEST_F(MenuTest, StarReadsTheChoiceAtTheTerminal) {
  write_file("S.MAC", " *" + std::string(28, ' ') + " ' Body menu\n");
  type("3\n");
  command("DO s");
  EXPECT_EQ(menu(0, 1), 3);
}

class YesNoTest : public DialogueTest {
 protected:
  std::int32_t ask(std::int32_t def, const std::string& question = "Save  the file") {
    def_ = def;
    ans_ = -1;
    ierr_ = 9;
    YESNO(ifile_, iresu_, idword_, question, def_, ans_, ierr_);
    return ans_;
  }
  std::int32_t ifile_ = 0, iresu_ = 0, def_ = 0, ans_ = 0, ierr_ = 0;
  std::array<std::int32_t, 2> idword_{};
};

TEST_F(YesNoTest, AnswersAndDefaults) {
  struct Case {
    std::string answer;
    std::int32_t def;
    std::int32_t ans;
  };
  const std::vector<Case> cases = {{"Y", 0, 1},   {"yes", 0, 1}, {"n", 1, 0}, {"No", 1, 0},
                                   {"/", 1, 1},   {"", 0, 0},    {"", 1, 1},  {"x\ny", 0, 1}};
  for (const Case& c : cases) {
    type(c.answer + "\n");
    EXPECT_EQ(ask(c.def), c.ans) << c.answer;
    EXPECT_EQ(ierr_, 0);
  }
}

TEST_F(YesNoTest, DefaultIsLimitedAndMarked) {
  type("@ CREATE yn\n\n");
  EXPECT_EQ(ask(5), 1);
  EXPECT_EQ(def_, 1);
  EXPECT_TRUE(shown(" \n " + pad("Save the file (Y)", 64) + " : "));
  std::int32_t ifile = 0, iresu = 0, icode = 0, ierr = 0;
  std::array<std::int32_t, 2> idword{};
  MACOM(ifile, iresu, idword, icode, " CLOSE", ierr);
  EXPECT_EQ(read_file("YN.MAC"), " " + pad("/", 21) + " ' Save the file (Y)\n @ CLOSE\n");
  // Replayed against a question whose default changed, the identifier no longer fits.
  MACOM(ifile, iresu, idword, icode, " DO yn", ierr);
  type("a\n");
  EXPECT_EQ(ask(0), 0);
  EXPECT_TRUE(shown(" Expected identifier   : Save the file (N)\n"));
}

TEST_F(YesNoTest, BatchRuns) {
  std::int32_t k = 1;
  SETVOK(IBATCH, k);
  type("maybe\n");
  ask(1);
  EXPECT_EQ(ierr_, -1);
  ask(1);
  EXPECT_EQ(ierr_, -1);
}

class RetconTest : public DialogueTest {
 protected:
  void pause(std::int32_t imsg) {
    RETCON(ifile_, iresu_, idword_, imsg, ierr_);
  }
  std::int32_t ifile_ = 0, iresu_ = 0, ierr_ = 5;
  std::array<std::int32_t, 2> idword_{};
};

TEST_F(RetconTest, WaitsForAnEmptyLine) {
  type("@ FILE 2\n\nnext\n");
  pause(1);
  EXPECT_EQ(ifile_, 2);
  EXPECT_EQ(ierr_, 5);
  std::string rest;
  std::getline(in_, rest);
  EXPECT_EQ(rest, "next");
  EXPECT_EQ(output(), " Press <return> to continue : "
                      " Press <return> to continue : ");
}

TEST_F(RetconTest, NoWaitWithoutIwaitOrInABatchRun) {
  type("untouched\n");
  sw(IWAIT) = 0;
  pause(1);
  sw(IWAIT) = 1;
  sw(IBATCH) = 1;
  pause(1);
  std::string rest;
  std::getline(in_, rest);
  EXPECT_EQ(rest, "untouched");
  EXPECT_EQ(output(), "");
}

TEST_F(RetconTest, ReadsTheTerminalEvenWhileAMacroFileIsRead) {
  write_file("A.MAC", "from file\n");
  std::int32_t ifile = 0, iresu = 0, icode = 0, ierr = 0;
  std::array<std::int32_t, 2> idword{};
  MACOM(ifile, iresu, idword, icode, " DO a", ierr);
  type("\n");
  pause(0);
  EXPECT_EQ(sw(IMLEV), 1);
  EXPECT_EQ(output(), "");
}

}  // namespace
}  // namespace orva::menus_test
