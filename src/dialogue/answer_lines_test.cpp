#include "dialogue/answer_lines.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/fixed_text.h"
#include "base/process.h"
#include "dialogue/at_commands.h"
#include "dialogue/dialogue_test_support.h"

namespace orva::answer_lines_test {
namespace {

using testing::DialogueTest;
using namespace vsw;

struct Read {
  std::int32_t icode = -9;
  std::int32_t ierr = -9;
  std::int32_t iunout = -9;
  std::string line;
};

class AnswerLinesTest : public DialogueTest {
 protected:
  Read read(std::int32_t itread = 0, std::string quest = "Give   length of body") {
    Read r;
    r.line.assign(80, ' ');
    std::int32_t llen = 80;
    std::int32_t iwait, idisp, ifile, iresu, ibatch, imlev, iread, irecrd;
    std::array<std::int32_t, 2> idword{};
    MACRO(itread, quest, r.line, llen, " ", 0, r.icode, iwait, idisp, ifile, iresu, idword,
          ibatch, imlev, iread, irecrd, r.iunout, r.ierr);
    r.line = std::string(rtrim(r.line));
    return r;
  }
  std::int32_t command(const std::string& line) {
    std::int32_t ifile = 0, iresu = 0, icode = 0, ierr = 0;
    std::array<std::int32_t, 2> idword{};
    MACOM(ifile, iresu, idword, icode, line, ierr);
    return ierr;
  }
};

TEST_F(AnswerLinesTest, TerminalLinesAnswersEmptyLinesAndCommands) {
  type("1.0 2.0 &\n\n   @help\n");
  Read r = read();
  EXPECT_EQ(r.icode, 0);
  EXPECT_EQ(r.line, "1.0 2.0 &");  // no continuation at the terminal
  EXPECT_EQ(r.iunout, 6);
  EXPECT_EQ(read().icode, 10);
  r = read();
  EXPECT_EQ(r.icode, 1);
  EXPECT_EQ(r.line, " help");
  EXPECT_TRUE(shown("  @ HELP              Writes a list of all macro system commands."));
}

TEST_F(AnswerLinesTest, MacroLinesContinueOnTheNextRecord) {
  write_file("A.MAC", "1.0 2.0 &\n3.0 ' LENGTH\n1.0 & 'LENGTH\n4.0 &\n");
  ASSERT_EQ(command(" DO a"), 0);
  EXPECT_EQ(read().line, "1.0 2.0 3.0 ' LENGTH");
  EXPECT_EQ(read().line, "1.0 & 'LENGTH");
  // The last line waits for a continuation that never comes: dropped, and the file closed.
  const Read r = read();
  EXPECT_EQ(r.icode, 1);
  EXPECT_EQ(sw(IMLEV), 0);
  EXPECT_TRUE(shown(" ** Macro file A.MAC is closed **"));
}

TEST_F(AnswerLinesTest, CommentLinesFromAMacroFileAreShownOnce) {
  write_file("C.MAC",
             "'Now the mooring data'\n''not shown\n' ' not shown either\n'no second quote\n");
  ASSERT_EQ(command(" DO c"), 0);
  clear_output();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(read().icode, 1);
  EXPECT_EQ(output(), " 'Now the mooring data\n 'no second quote\n");
}

TEST_F(AnswerLinesTest, CommentTypedWhileRecordingGoesIntoTheFile) {
  type("'first comment\n");
  ASSERT_EQ(command(" CREATE rec"), 0);
  const Read r = read();
  EXPECT_EQ(r.icode, 1);
  EXPECT_EQ(r.iunout, 46);
  command(" CLOSE");
  EXPECT_EQ(read_file("REC.MAC"), " 'first comment\n @ CLOSE\n");
}

TEST_F(AnswerLinesTest, EndOfInputInABatchRun) {
  sw(IBATCH) = 1;
  EXPECT_EQ(read().ierr, -1);
  sw(IBATCH) = 2;
  EXPECT_THROW(read(), ProgramStop);
}

TEST_F(AnswerLinesTest, EndOfTerminalInputPromptsAgainUntilTheStop) {
  EXPECT_THROW(read(), ProgramStop);
  const std::string prompt = " Give length of body : ";
  std::size_t count = 0;
  for (std::size_t p = output().find(prompt); p != std::string::npos;
       p = output().find(prompt, p + 1)) {
    ++count;
  }
  EXPECT_EQ(count, 20u);
  EXPECT_TRUE(shown("     Program terminated by routine VOKARL"));
}

TEST_F(AnswerLinesTest, EndOfPipedInputStopsAtOnceWithOneLine) {
  input_from_pipe();
  type("first\n");
  EXPECT_EQ(read().line, "first");
  try {
    read();
    FAIL() << "no stop";
  } catch (const ProgramStop& stop) {
    EXPECT_NE(stop.code(), 0);
    EXPECT_TRUE(stop.shown());
  }
  // No question asked again: the line that ends the prompt's line, then the one message.
  EXPECT_EQ(output(), " \n" + std::string(kInputEndedLine) + "\n");
}

TEST_F(AnswerLinesTest, BatchRunWhoseAnswersRunOutSaysSoOnTheScreenAndThePrintFile) {
  for (const bool terminal : {true, false}) {
    SCOPED_TRACE(terminal ? "terminal" : "pipe");
    restart();
    if (!terminal) input_from_pipe();
    ASSERT_EQ(units().open(30, "print.lis", OpenOptions{}), 0);
    sw(IPRUN) = 30;
    sw(IBATCH) = 1;
    clear_output();
    EXPECT_EQ(read().ierr, -1);
    EXPECT_EQ(output(), " \n" + std::string(kInputEndedLine) + "\n");
    units().close(30);
    EXPECT_EQ(read_file("print.lis"), std::string(kInputEndedLine) + "\n");
    sw(IBATCH) = 2;
    try {
      read();
      FAIL() << "no stop";
    } catch (const ProgramStop& stop) {
      EXPECT_TRUE(stop.shown());
    }
  }
  // Not before the print file is open: no stray file for the print unit.
  sw(IPRUN) = 31;
  sw(IBATCH) = 1;
  EXPECT_EQ(read().ierr, -1);
  EXPECT_FALSE(units().connected(31));
}

TEST_F(AnswerLinesTest, TerminalReadWhileAMacroFileIsRead) {
  write_file("M.MAC", "from file\n");
  type("from terminal\n");
  command(" DO m");
  EXPECT_EQ(read(1).line, "from terminal");
  EXPECT_EQ(read(0).line, "from file");
}

struct IdentCase {
  std::int32_t nwck;
  std::string id;
  std::string question;
  std::int32_t match;
};

TEST_F(AnswerLinesTest, IdentifierComparison) {
  const std::vector<IdentCase> cases = {
      {3, "GIVE LENGTH OF BODY", "Give length of the hull", 1},
      {4, "GIVE LENGTH OF BODY", "Give length of the hull", 0},
      {5, "GIVE LENGTH OF BODY", "Give length of the hull", 0},
      {0, "ANYTHING", "Give length", 1},
      {5, "* LENGTH", "Give length", 1},
      {5, "LEN", "Length", 1},
      {5, "LENGTHS", "Length", 0},
      {5, ".5 m", "0.5 m", 1},
      {5, "-.5", "-0.5", 1},
      {5, "0.5", ".5", 1},
      {5, "Give length of", "Give length", 0},
      {5, "   ", "Give length", 0},
      {2, "Give,length", "GIVE LENGTH", 1},
  };
  for (const IdentCase& c : cases) {
    sw(NWCK) = c.nwck;
    std::int32_t lid = 99, lq = 99, match = -1;
    CCOMP(1, c.id, lid, c.question, lq, match);
    EXPECT_EQ(match, c.match) << c.nwck << " '" << c.id << "' / " << c.question;
    if (c.nwck > 0) {
      EXPECT_EQ(lid, static_cast<std::int32_t>(c.id.size()));
    }
  }
}

TEST_F(AnswerLinesTest, KeptIdentifierWordsAreReused) {
  std::int32_t lid = 6, lq = 11, match = 0;
  CCOMP2(1, "RE BOD", lid, "Read body data", lq, match);
  EXPECT_EQ(match, 1);
  CCOMP2(0, "", lid, "Remove body", lq, match);
  EXPECT_EQ(match, 1);
  CCOMP2(0, "", lid, "Return", lq, match);
  EXPECT_EQ(match, 0);
  // CCOMP2 ignores the word limit of CCOMP.
  sw(NWCK) = 1;
  lid = 6;
  lq = 9;
  CCOMP2(1, "RE BOD", lid, "Read text", lq, match);
  EXPECT_EQ(match, 0);
  CCOMP(1, "RE BOD", lid, "Read text", lq, match);
  EXPECT_EQ(match, 1);
}

TEST_F(AnswerLinesTest, WrongInputDialogueRepeatsUntilAValidChoice) {
  write_file("W.MAC", "abc ' Give length\nnext\n");
  command(" DO w");
  Read r = read();
  ASSERT_EQ(r.line, "abc ' Give length");
  clear_output();
  type("A\nr\n");
  std::string line = "  abc   ' Give length";
  std::int32_t llen = static_cast<std::int32_t>(line.size());
  std::int32_t icode = 0, iwait, idisp, ifile, iresu, ibatch, imlev, iread, irecrd, itin, itout;
  std::int32_t ierr = 9;
  std::array<std::int32_t, 2> idword{};
  IDERR(2, line, llen, "Give length", icode, iwait, idisp, ifile, iresu, idword, ibatch, imlev,
        iread, irecrd, itin, itout, ierr);
  EXPECT_EQ(icode, 4);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(line.substr(0, 17), "abc ' Give length");
  const std::string box =
      "\n *** MACRO file error              ***\n"
      " *** Wrong input                   ***\n \n"
      " Input is read from file : W.MAC\n \n"
      " Read from macro file  : abc ' Give length\n \n"
      "I->   Alternatives\nI\n"
      "I       R = Read this parameter from keyboard\n"
      "I       I = Ignore this line from macro file\n"
      "I       S = Stop reading from macro file\nI\n"
      "I->  Select option : ";
  EXPECT_EQ(output(), " " + box + " " + box);
  // R stepped the file back: the same line comes again.
  EXPECT_EQ(read().line, "abc ' Give length");
}

TEST_F(AnswerLinesTest, IdentifierDialogueOffersAcceptAndStop) {
  write_file("I.MAC", "5.0 ' Width\n");
  command(" DO i");
  read();
  type("s\n");
  std::string line = "5.0 ' Width";
  std::int32_t llen = 11;
  std::int32_t icode = 0, iwait, idisp, ifile, iresu, ibatch, imlev, iread, irecrd, itin, itout;
  std::int32_t ierr = 9;
  std::array<std::int32_t, 2> idword{};
  IDERR(1, line, llen, "Give length", icode, iwait, idisp, ifile, iresu, idword, ibatch, imlev,
        iread, irecrd, itin, itout, ierr);
  EXPECT_EQ(icode, 3);
  EXPECT_EQ(imlev, 0);
  EXPECT_EQ(iread, 0);
  EXPECT_TRUE(shown(" *** Identifiers are not identical ***"));
  EXPECT_TRUE(shown(" Expected identifier   : Give length\n"));
  EXPECT_TRUE(shown("I       A = Accept this input\n"));
  EXPECT_TRUE(shown(" ** File I.MAC            is closed **"));
}

TEST_F(AnswerLinesTest, IdentifierErrorInABatchRunCopiesToThePrintFile) {
  ASSERT_EQ(units().open(4, "print.lis", OpenOptions{}), 0);
  sw(IPRUN) = 4;
  sw(IBATCH) = 1;
  write_file("B.MAC", "5.0 ' Width\n");
  command(" DO b");
  std::string line = "5.0 ' Width";
  std::int32_t llen = 11;
  std::int32_t icode = 0, iwait, idisp, ifile, iresu, ibatch, imlev, iread, irecrd, itin, itout;
  std::int32_t ierr = 0;
  std::array<std::int32_t, 2> idword{};
  IDERR(1, line, llen, "Give length", icode, iwait, idisp, ifile, iresu, idword, ibatch, imlev,
        iread, irecrd, itin, itout, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(imlev, 0);
  EXPECT_FALSE(shown("Select option"));
  units().close(4);
  EXPECT_EQ(read_file("print.lis"),
            "  *** MACRO file error ***\n"
            "  *** Identifiers are not identical\n"
            "  Expected identifier   : Give length\n"
            "  Read from macro file  : 5.0 ' Width\n");
  sw(IBATCH) = 2;
  EXPECT_THROW(IDERR(2, line, llen, "Give length", icode, iwait, idisp, ifile, iresu, idword,
                     ibatch, imlev, iread, irecrd, itin, itout, ierr),
               ProgramStop);
}

// A batch run's start question answered wrongly before its print file is open: the error goes
// to the screen alone, and no file takes the print unit's place.
TEST_F(AnswerLinesTest, WrongInputBeforeThePrintFileOpensLeavesNoFile) {
  ASSERT_FALSE(units().connected(4));
  sw(IPRUN) = 4;
  sw(IBATCH) = 1;
  std::string line = "X";
  std::int32_t llen = 1;
  std::int32_t icode = 0, iwait, idisp, ifile, iresu, ibatch, imlev, iread, irecrd, itin, itout;
  std::int32_t ierr = 0;
  std::array<std::int32_t, 2> idword{};
  IDERR(2, line, llen, "Use default file names ?", icode, iwait, idisp, ifile, iresu, idword,
        ibatch, imlev, iread, irecrd, itin, itout, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown(" *** Wrong input                   ***\n"));
  EXPECT_FALSE(units().connected(4));
  EXPECT_FALSE(std::filesystem::exists("fort.4"));
}

TEST_F(AnswerLinesTest, ClomaClosesEveryLevelAndCountsTheOuterPasses) {
  write_file("A.MAC", "x\n");
  write_file("B.MAC", "x\n");
  write_file("C.MAC", "x\n");
  command(" DO a 3");
  command(" CLOSE");  // end of the first pass
  command(" DO b");
  command(" DO c");
  ASSERT_EQ(sw(IMLEV), 3);
  clear_output();
  CLOMA();
  EXPECT_EQ(output(),
            " ** File C.MAC            is closed **\n"
            " ** File B.MAC            is closed **\n"
            " ** File A.MAC            is closed **\n"
            "    Computations performed     1 times\n");
  EXPECT_EQ(sw(IMLEV), 0);
  EXPECT_EQ(sw(IREAD), 0);
  EXPECT_FALSE(units().connected(46));
}

}  // namespace
}  // namespace orva::answer_lines_test
