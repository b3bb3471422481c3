#include "dialogue/at_commands.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "base/fixed_text.h"
#include "base/process.h"
#include "dialogue/answer_lines.h"
#include "dialogue/dialogue_test_support.h"

namespace orva::at_commands_test {
namespace {

using testing::DialogueTest;
using namespace vsw;

struct Result {
  std::int32_t icode = -9;
  std::int32_t ierr = -9;
  std::int32_t ifile = -9;
  std::int32_t iresu = -9;
  std::array<std::int32_t, 2> idword{-9, -9};
};

class AtCommandsTest : public DialogueTest {
 protected:
  // The command as MACRO hands it over: the at-sign replaced by a blank.
  Result command(const std::string& text) {
    Result r;
    MACOM(r.ifile, r.iresu, r.idword, r.icode, " " + text, r.ierr);
    return r;
  }
  // One answer line through MACRO, as a question reads it.
  std::string answer(std::int32_t* icode = nullptr) {
    std::string quest = "Question";
    std::string line(80, ' ');
    std::int32_t llen = 80, code, iwait, idisp, ifile, iresu, ibatch, imlev, iread, irecrd,
                 iunout, ierr;
    std::array<std::int32_t, 2> idword{};
    MACRO(0, quest, line, llen, " ", 0, code, iwait, idisp, ifile, iresu, idword, ibatch, imlev,
          iread, irecrd, iunout, ierr);
    if (icode != nullptr) *icode = code;
    return std::string(rtrim(line));
  }
};

TEST_F(AtCommandsTest, CommandWordsAreRecognisedByTheirFirstLetters) {
  const std::string help = "  @ HELP              Writes a list of all macro system commands.";
  const std::string status = " WAIT    is ON";
  struct Case {
    std::string line;
    std::string expected;
  };
  const std::vector<Case> cases = {{"st", status},  {"stop", status}, {"STATUS", status},
                                   {"b", help},     {"ba", help},     {"x", help},
                                   {"", help},      {"help", help},   {"HE", help}};
  for (const Case& c : cases) {
    clear_output();
    const Result r = command(c.line);
    EXPECT_EQ(r.icode, 1) << c.line;
    EXPECT_TRUE(shown(c.expected)) << c.line;
    EXPECT_EQ(shown(c.expected == help ? status : help), false) << c.line;
  }
}

TEST_F(AtCommandsTest, HelpTextWaitsForAnEmptyLine) {
  type("@ status\n\n");
  command("HELP");
  const auto lines = lines_of(output());
  ASSERT_GE(lines.size(), 26u);
  EXPECT_EQ(lines[6], "         @ CLOSE, \" @ DO file\" is stored in the macro file.");
  EXPECT_EQ(lines[10],
            "  @ SPAWN or PAUSE    The program is set in a \"waiting condition\". A new process");
  EXPECT_EQ(lines[25], "  *                   Marks that this parameter shall be read from terminal.");
  EXPECT_TRUE(shown(" Press <return> to continue : "
                    " ** Not possible to give macro command here ***\n"
                    " Press <return> to continue : "));
}

TEST_F(AtCommandsTest, NumberSwitches) {
  struct Case {
    std::string line;
    int k;
    std::int32_t before;
    std::int32_t after;
    std::int32_t ierr;
  };
  const std::vector<Case> cases = {
      {"FILE 12", IFILE, 3, 1, 0},   {"FILE 9", IFILE, 3, 5, 0},  {"FILE -", IFILE, 0, 0, 0},
      {"FILE +", IFILE, 2, 3, 0},    {"FILE +", IFILE, 5, 5, 0},  {"FILE", IFILE, 2, 2, -1},
      {"FILE x", IFILE, 2, 2, 1},    {"f 4", IFILE, 2, 4, 0},     {"RESULT 0", IRESU, 3, 0, 0},
      {"IDENT 2", NWCK, 5, 2, 0},    {"ident -", NWCK, 5, 4, 0},
      {"FILE 3 'and text after", IFILE, 1, 3, 0},
  };
  for (const Case& c : cases) {
    sw(c.k) = c.before;
    const Result r = command(c.line);
    EXPECT_EQ(sw(c.k), c.after) << c.line;
    EXPECT_EQ(r.ierr, c.ierr) << c.line;
  }
  sw(IFILE) = 1;
  sw(IRESU) = 2;
  const Result r = command("FILE 4");
  EXPECT_EQ(r.ifile, 4);
  EXPECT_EQ(r.iresu, 2);
  EXPECT_EQ(r.idword, (std::array<std::int32_t, 2>{0, 0}));
}

TEST_F(AtCommandsTest, OnOffSwitches) {
  struct Case {
    std::string line;
    int k;
    std::int32_t after;
  };
  const std::vector<Case> cases = {
      {"WAIT off", IWAIT, 0}, {"WAIT", IWAIT, 1},      {"WAIT ON", IWAIT, 1},
      {"HIDE OFF", IHIDE, 0}, {"HI on", IHIDE, 1},     {"DISPLAY OFF", IDISP, 0},
      {"RANGE OFF", IRCK, 0}, {"RA x", IRCK, 1},       {"BATCH ON", IBATCH, 1},
      {"BAT OFF", IBATCH, 0},
  };
  for (const Case& c : cases) {
    command(c.line);
    EXPECT_EQ(sw(c.k), c.after) << c.line;
  }
  // @ BATCH is not held by the batch lock.
  SETVOK(IBLOCK, 1);
  command("BATCH OFF");
  EXPECT_EQ(sw(IBATCH), 0);
}

TEST_F(AtCommandsTest, CreateRecordsNestedFilesAndCommands) {
  EXPECT_EQ(command("CREATE test").ierr, 0);
  EXPECT_EQ(sw(IRECRD), 1);
  EXPECT_EQ(sw(IMLEV), 1);
  command("FILE 3");
  command("STATUS");  // not recorded
  command("create inner");
  EXPECT_EQ(sw(IMLEV), 2);
  command("WAIT OFF");
  command("CLOSE");
  EXPECT_EQ(sw(IMLEV), 1);
  EXPECT_EQ(sw(IRECRD), 1);
  command("MSG done");
  command("CLOSE");
  EXPECT_EQ(sw(IMLEV), 0);
  EXPECT_EQ(sw(IRECRD), 0);
  EXPECT_EQ(read_file("TEST.MAC"),
            " @  FILE 3\n @ DO INNER.MAC\n @  MSG done\n @ CLOSE\n");
  EXPECT_EQ(read_file("INNER.MAC"), " @  WAIT OFF\n @ CLOSE\n");
  EXPECT_TRUE(shown(" ** Macro file INNER.MAC is closed **\n"));
  EXPECT_TRUE(shown(" ** Macro file TEST.MAC is closed **\n"));
}

TEST_F(AtCommandsTest, CreateKeepsAGivenExtension) {
  command("create test.dat");
  command("close");
  EXPECT_EQ(read_file("TEST.DAT"), " @ CLOSE\n");
}

TEST_F(AtCommandsTest, CreateAsksBeforeOverwriting) {
  write_file("OLD.MAC", "old content\n");
  type("n\n");
  EXPECT_EQ(command("CREATE old").ierr, 0);
  EXPECT_EQ(sw(IMLEV), 0);
  EXPECT_TRUE(shown(" Warning, macro file OLD.MAC exists\n OK to overwrite? (N) :  \n"
                    " Macro file OLD.MAC has NOT been opened\n"));
  EXPECT_EQ(read_file("OLD.MAC"), "old content\n");

  clear_output();
  type("q\ny\n");
  command("CREATE old");
  EXPECT_EQ(sw(IMLEV), 1);
  std::size_t asked = 0;
  for (std::size_t p = output().find("OK to overwrite"); p != std::string::npos;
       p = output().find("OK to overwrite", p + 1)) {
    ++asked;
  }
  EXPECT_EQ(asked, 2u);
  EXPECT_EQ(read_file("OLD.MAC"), "");
  command("CLOSE");
  EXPECT_EQ(read_file("OLD.MAC"), " @ CLOSE\n");
}

TEST_F(AtCommandsTest, CreateIsRefusedWhileReadingAndAtTheLastLevel) {
  write_file("R.MAC", "x\n");
  command("DO r");
  Result r = command("CREATE new");
  EXPECT_EQ(r.ierr, -1);
  EXPECT_TRUE(shown(" Not possible to open file : NEW\n"));
  CLOMA();
  command("CREATE a");
  command("CREATE b");
  command("CREATE c");
  r = command("CREATE d");
  EXPECT_EQ(r.ierr, -1);
  EXPECT_EQ(sw(IMLEV), 3);
  // A refused command stops a batch run with IBATCH 2.
  sw(IBATCH) = 2;
  EXPECT_THROW(command("CREATE d"), ProgramStop);
}

TEST_F(AtCommandsTest, DoReadsTheFileTheGivenNumberOfTimes) {
  write_file("TEST.MAC", " 1.0\n @ CLOSE\n");
  type("after\n");
  EXPECT_EQ(command("DO test 3").ierr, 0);
  int answers = 0;
  for (;;) {
    std::int32_t icode = 0;
    const std::string line = answer(&icode);
    if (line == "after") break;
    if (icode == 0) {
      EXPECT_EQ(line, " 1.0");
      ++answers;
    }
  }
  EXPECT_EQ(answers, 3);
  EXPECT_TRUE(shown(" ** Macro file TEST.MAC is closed **\n"
                    "    Computations performed     3 times\n"));
}

TEST_F(AtCommandsTest, EndOfAFileReadTwiceRepeatsItWithoutACloseLine) {
  write_file("T.MAC", "one\n");
  command("DO t 2");
  EXPECT_EQ(answer(), "one");
  std::int32_t icode = 0;
  answer(&icode);  // end of the file: read again
  EXPECT_EQ(icode, 1);
  EXPECT_EQ(answer(), "one");
  answer(&icode);
  EXPECT_EQ(sw(IMLEV), 0);
  EXPECT_TRUE(shown("    Computations performed     2 times\n"));
}

TEST_F(AtCommandsTest, DoCasesThatRunNothing) {
  write_file("A.MAC", "x\n");
  EXPECT_EQ(command("DO a 0").ierr, 0);
  EXPECT_EQ(sw(IMLEV), 0);
  EXPECT_EQ(command("DO a many").ierr, 1);
  EXPECT_EQ(sw(IMLEV), 0);
  command("DO");
  EXPECT_TRUE(shown(" Command has no meaning. See @ HELP\n"));
  command("DO a");
  command("DO a.mac");  // the same file again: refused, every level closed
  EXPECT_EQ(sw(IMLEV), 0);
  command("CREATE rec");
  command("DO a");  // ignored while recording
  EXPECT_EQ(sw(IMLEV), 1);
  EXPECT_EQ(sw(IREAD), 0);
}

TEST_F(AtCommandsTest, DoAtTheLastLevelIsIgnored) {
  write_file("A.MAC", "x\n");
  write_file("B.MAC", "x\n");
  write_file("C.MAC", "x\n");
  write_file("D.MAC", "x\n");
  command("DO a");
  command("DO b");
  command("DO c");
  EXPECT_EQ(command("DO d").ierr, 0);
  EXPECT_EQ(sw(IMLEV), 3);
  EXPECT_EQ(rtrim(state().level(3).name), "C.MAC");
}

TEST_F(AtCommandsTest, DoOfAMissingFileClosesEveryLevel) {
  write_file("A.MAC", "x\n");
  command("DO a");
  const Result r = command("DO missing");
  EXPECT_EQ(r.ierr, -1);
  EXPECT_EQ(sw(IMLEV), 0);
  EXPECT_TRUE(shown(" Not possible to open file : missing.MAC\n"));
  sw(IBATCH) = 1;
  EXPECT_THROW(command("DO missing"), ProgramStop);
}

TEST_F(AtCommandsTest, CloseAtTheEndOfAReplayWithoutDisplayShowsTheWholeQuestion) {
  write_file("A.MAC", "x\n");
  command("DISPLAY OFF");
  command("DO a");
  EXPECT_EQ(command("CLOSE").icode, 2);
  EXPECT_EQ(command("CLOSE").icode, 1);  // nothing open: nothing done
}

TEST_F(AtCommandsTest, ReplayedCommandsAreShown) {
  write_file("A.MAC", "@ FILE 2\n");
  command("DO a");
  clear_output();
  answer();
  EXPECT_EQ(output(), " @   FILE 2\n");
  EXPECT_EQ(sw(IFILE), 2);
}

TEST_F(AtCommandsTest, ListShowsAFilePageByPage) {
  std::string text;
  for (int i = 1; i <= 26; ++i) text += "line " + std::to_string(i) + "\n";
  write_file("L.MAC", text);
  type("\n\n");
  const Result r = command("LIST l");
  EXPECT_EQ(r.icode, 2);
  const auto lines = lines_of(output());
  EXPECT_EQ(lines[0], " " + std::string(78, '-'));
  EXPECT_EQ(lines[1], " line 1");
  EXPECT_EQ(lines[20], " line 20");
  EXPECT_EQ(lines[21], " S to stop listing :  line 21");
  EXPECT_TRUE(shown(" line 26\n Press <return> to continue : "));
  EXPECT_FALSE(units().connected(46));

  clear_output();
  type("s\n");
  command("LIST l");
  EXPECT_FALSE(shown("line 21"));
  EXPECT_EQ(command("LIST nofile").ierr, -1);
  EXPECT_TRUE(shown(" Not possible to open file : NOFILE.MAC\n"));
}

TEST_F(AtCommandsTest, MessagesGoToTheMessageFile) {
  command("MSG_F run.log");
  EXPECT_EQ(sw(IMSGF), 2);
  EXPECT_EQ(sw(IMSGU), 49);
  command("MSG start   of  run");
  command("MSG_F other.log");  // ignored while a file is set
  EXPECT_EQ(sw(IMSGF), 2);
  command("MSG second ' with quote");
  command("MSG_F close");
  EXPECT_EQ(sw(IMSGF), 0);
  EXPECT_FALSE(units().connected(49));
  EXPECT_EQ(read_file("run.log"), " start of run\n second ' with quote\n");
  EXPECT_FALSE(std::filesystem::exists("other.log"));
  // A message file that exists is added to.
  command("MSG_F run.log");
  command("MSG third");
  command("MSG_F CLOSE");
  EXPECT_EQ(read_file("run.log"), " start of run\n second ' with quote\n third\n");
}

TEST_F(AtCommandsTest, MessagesWithoutAMessageFile) {
  command("MSG to the screen");
  EXPECT_EQ(output(), " to the screen\n");
  ASSERT_EQ(units().open(33, "id.txt", OpenOptions{}), 0);
  sw(IDWORD1) = 33;
  command("MSG to unit 33");
  sw(IDWORD1) = 34;  // not open: the screen
  command("MSG again");
  units().close(33);
  EXPECT_EQ(read_file("id.txt"), " to unit 33\n");
  EXPECT_TRUE(shown(" again\n"));
}

TEST_F(AtCommandsTest, MessageFileThatTheProgramHasOpen) {
  ASSERT_EQ(units().open(4, "print.lis", OpenOptions{}), 0);
  command("MSG_F print.lis");
  EXPECT_EQ(sw(IMSGF), 1);
  EXPECT_EQ(sw(IMSGU), 4);
  command("MSG into the print file");
  command("MSG_F CLOSE");
  EXPECT_TRUE(units().connected(4));
  EXPECT_EQ(sw(IMSGU), 49);
  units().close(4);
  EXPECT_EQ(read_file("print.lis"), " into the print file\n");
}

TEST_F(AtCommandsTest, MessageFileSkipsUnitsInUse) {
  ASSERT_EQ(units().open(49, "busy.txt", OpenOptions{}), 0);
  command("MSG_F msg.txt");
  EXPECT_EQ(sw(IMSGU), 50);
  command("MSG x");
  command("MSG_F CLOSE");
  EXPECT_EQ(read_file("msg.txt"), " x\n");
}

TEST_F(AtCommandsTest, StatusListsTheSwitchesAndTheMacroLevel) {
  write_file("A.MAC", "x\n");
  sw(IFILE) = 3;
  command("DO a");
  clear_output();
  command("STATUS");
  const std::string ruler = " " + std::string(78, '-');
  EXPECT_EQ(output(), " @  STATUS\n" + ruler +
                          "\n"
                          " WAIT    is ON\n HIDE    is ON\n DISPLAY is ON\n RANGE   is ON\n"
                          " BATCH   is OFF\n IFILE  =  3\n IRESU  =  3\n IDENT  =  5\n"
                          " The program operates at macro level :  1  unit : 46\n"
                          " Input is read from file : A.MAC\n" +
                          ruler + "\n");
}

TEST_F(AtCommandsTest, BackStepsTheMacroFileBackFromTheTerminalOnly) {
  write_file("A.MAC", "first\n@ BACK\nsecond\n");
  command("DO a");
  EXPECT_EQ(answer(), "first");
  std::int32_t icode = 0;
  answer(&icode);  // @ BACK from the file itself is ignored
  EXPECT_EQ(icode, 1);
  EXPECT_EQ(answer(), "second");
  // Typed at the terminal it steps the file back over the last line read.
  command("BACK");
  EXPECT_EQ(answer(), "second");
}

TEST_F(AtCommandsTest, SpawnRunsTheUsersShellAsAProgram) {
  std::vector<std::vector<std::string>> calls;
  state().shell_runner = [&](const std::vector<std::string>& argv) {
    calls.push_back(argv);
    return 0;
  };
  ::setenv("SHELL", "/bin/bash", 1);
  EXPECT_EQ(command("SPAWN").icode, 2);
  ::unsetenv("SHELL");
  EXPECT_EQ(command("PAUSE").icode, 2);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], std::vector<std::string>{"/bin/bash"});
  EXPECT_EQ(calls[1], std::vector<std::string>{"/bin/sh"});
  EXPECT_TRUE(shown(" \n Return to the program by typing  \"exit\"\n \n \n"
                    "   W E L C O M E   B A C K !\n \n"));
}

TEST_F(AtCommandsTest, SpawnReallyStartsTheShellProgram) {
  ::setenv("SHELL", "true", 1);
  EXPECT_EQ(command("SPAWN").icode, 2);
  ::unsetenv("SHELL");
  EXPECT_TRUE(shown("W E L C O M E"));
}

}  // namespace
}  // namespace orva::at_commands_test
