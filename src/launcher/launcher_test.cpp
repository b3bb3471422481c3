/*
 * Runs the whole launcher through run_launcher with typed input and compares its screen text and
 * the commands it starts with expected values. The screens are rebuilt here from their rows, so
 * comparing the full output also checks the order and number of menus. The fixture puts fake rorva
 * and lp scripts in the test's folder; they append their arguments to call files, which the tests
 * read back. EnvVar objects set the environment and must end in the reverse order of their
 * creation. A test that runs the launcher again calls restart() first and removes a call file that
 * has to start empty.
 */
#include "launcher/launcher.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/process.h"
#include "base/test_support.h"

namespace orva::launcher_test {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable (nullopt: unsets it) for the object's life.
class EnvVar {
 public:
  // The old value is read in the initializer list, before set() overwrites it.
  EnvVar(const char* name, const std::optional<std::string>& value)
      : name_(name), old_(env_get(name)) {
    set(value);
  }
  // Puts the old value back, or unsets the variable when there was none. With two objects on one
  // name the later must go first, since it restores the value that the earlier one set.
  ~EnvVar() { set(old_); }
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  void set(const std::optional<std::string>& value) {
    if (value.has_value()) {
      // An empty string is set as such and not treated as unset; the test of the program directory
      // needs both states.
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // Kept as a pointer, not a copy, so the name must outlive the object; the tests pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

// The screen as the launcher's texts say it, row by row.
const std::string kRule(57, '*');
const std::string kEmptyRow = "*" + std::string(55, ' ') + "*";
const std::vector<std::string> kLetters = {
    "*    OOOOOOOO    RRRRRRRRR    VVV    VVV      AAAA      *",
    "*   OOOOOOOOOO   RRRRRRRRRR   VVV    VVV     AAAAAA     *",
    "*   OOO    OOO   RRR    RRR   VVV    VVV    AAA  AAA    *",
    "*   OOO    OOO   RRR    RRR   VVV    VVV   AAA    AAA   *",
    "*   OOO    OOO   RRRRRRRRRR    VVV  VVV    AAA    AAA   *",
    "*   OOO    OOO   RRRRRRRRR     VVV  VVV    AAAAAAAAAA   *",
    "*   OOO    OOO   RRR  RRR       VVVVVV     AAAAAAAAAA   *",
    "*   OOO    OOO   RRR   RRR      VVVVVV     AAA    AAA   *",
    "*   OOOOOOOOOO   RRR    RRR      VVVV      AAA    AAA   *",
    "*    OOOOOOOO    RRR    RRR       VV       AAA    AAA   *",
};

// A box row holding `text` after three blanks.
std::string box_row(const std::string& text) {
  // The frame takes four columns on the left and one on the right, which leaves 52 for the text:
  // "WELCOME TO" has 10 characters and gets 42 blanks after it. The resize would cut a longer
  // text, so the row stays 57 wide.
  std::string row = "*   " + text;
  row.resize(56, ' ');
  return row + "*";
}

// Both boxes have the same layout for 15 rows: rule, heading, empty row, ten letter rows, empty
// row, subtitle. The greeting adds an empty row before the last rule, which makes 17 rows against
// 16.
std::vector<std::string> box(const std::string& heading, bool greeting) {
  std::vector<std::string> rows = {kRule, box_row(heading), kEmptyRow};
  rows.insert(rows.end(), kLetters.begin(), kLetters.end());
  rows.push_back(kEmptyRow);
  rows.push_back(box_row("DYNAMICS OF FLOATING AND MOORED OBJECTS"));
  if (greeting) rows.push_back(kEmptyRow);
  rows.push_back(kRule);
  return rows;
}

std::string lines(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

// Two empty lines, the greeting box and two empty lines.
std::string greeting_screen() { return "\n\n" + lines(box("WELCOME TO", true)) + "\n\n"; }

// The menu with its prompt, up to the answer.
std::string menu_screen() {
  return "\n" +
         lines({"I-> Selection of program module",
                "I",
                "I      INP  - ORVA KORVEL",
                "I      STA  - ORVA BALDIX",
                "I      DYN  - ORVA FENTAR",
                "I      OUT  - ORVA GRIMSO",
                "I      H4Q  - ORVA HULVET",
                "I      DUD  - ORVA JOSTRA",
                "I",
                "I      TAB  - GRIMSO TABLE GENERATOR (ifile=1)",
                "I",
                "I      PINP - Print postscript korvel/baldix/grimso file (orva.plt)",
                "I      PPLO - Print postscript jostra file (pscr-meta.dat)",
                "I      PTAB - Print grimso table of time series statistics",
                "I",
                "I      DEF  - Redefine identifiers (for default file names)",
                "I      LIS  - List identifiers (for default file names)",
                "I",
                "I      TERM - Terminate",
                "I"}) +
         "\nSelect option > ";
}

std::string closing_screen() { return "\n" + lines(box("WELCOME BACK TO", false)) + "\n"; }

// Used for runs of menus. One menu is shown before each answer is read, so three answers followed
// by the end of input give four menus, while a terminating answer has none after it.
std::string repeated(const std::string& text, int times) {
  std::string all;
  for (int k = 0; k < times; ++k) all += text;
  return all;
}

// A folder of its own per test, with a fake run script in bin/ and a fake print command first
// on PATH; each writes its argument vector, argv[0] included, as one line "[..][..]" into a
// file of the current folder.
class LauncherTest : public test_support::FolderConsoleTest {
 protected:
  // The base class goes first because the paths below are built from its dir_.
  void SetUp() override {
    FolderConsoleTest::SetUp();
    bindir_ = (dir_ / "bin").string();
    write_fake(dir_ / "bin" / "rorva", "\"$0\"", "rorva.calls");
    write_fake(dir_ / "path" / "lp", "lp", "lp.calls");
    bindir_var_.emplace("ORVA_BINDIR", bindir_);
    // Unset here, so that a printer named in the environment of whoever runs the tests cannot
    // change the expected lp arguments.
    printer_var_.emplace("PSCRPR", std::nullopt);
    // The folder of the fake comes first, so its lp is found before one installed on the system;
    // the rest of the path stays usable.
    path_var_.emplace("PATH", (dir_ / "path").string() + ":" + env_get("PATH").value_or(""));
  }

  // Ends the variables in the reverse order of SetUp, before the base class cleans up.
  void TearDown() override {
    path_var_.reset();
    printer_var_.reset();
    bindir_var_.reset();
    FolderConsoleTest::TearDown();
  }

  // `name`: what the fake writes for argv[0] (its shell sees the path it was found at).
  static void write_fake(const fs::path& file, const std::string& name, const std::string& calls) {
    fs::create_directories(file.parent_path());
    // The shell's printf uses its format again for each argument, so lp called with -d, lp1 and
    // orva.plt writes [lp][-d][lp1][orva.plt], and the bare echo ends the line. Appending keeps
    // several calls in the order they were made.
    write_file(file.string(), "#!/bin/sh\nprintf '[%s]' " + name + " \"$@\" >> " + calls +
                                  "\necho >> " + calls + "\n");
    // The launcher starts the file as a command, which needs the execute permission.
    chmod(file.c_str(), 0755);
  }

  // Runs the launcher on `input` (a pipe: its end is final) and checks its exit status.
  void run(const std::vector<std::string>& args, const std::string& input,
           const std::string& own_directory = "/nowhere") {
    type(input);
    input_from_pipe();
    // SetUp gives ORVA_BINDIR a value, so own_directory comes into play only where a test clears
    // that variable.
    EXPECT_EQ(run_launcher(args, own_directory), 0);
  }

  static std::vector<std::string> calls(const std::string& file) {
    return lines_of(read_file(file));
  }
  // The line expected in rorva.calls for one start: the path of the script and its four arguments,
  // whose order is part of the check.
  std::string rorva_call(const std::string& sysid, const std::string& iniid,
                         const std::string& program) const {
    return "[" + bindir_ + "/rorva][" + sysid + "][" + iniid + "][" + program + "][interactive]";
  }

  std::string bindir_;
  // Optional, so that SetUp can create them once the folder is known and TearDown can end them in
  // a chosen order.
  std::optional<EnvVar> bindir_var_;
  std::optional<EnvVar> printer_var_;
  std::optional<EnvVar> path_var_;
};

TEST_F(LauncherTest, BoxesAreSeventeenAndSixteenRowsOf57Characters) {
  run({"hull1", "calm"}, "TERM\n");
  EXPECT_EQ(output(), greeting_screen() + menu_screen() + closing_screen());

  const std::vector<std::string> greeting = box("WELCOME TO", true);
  const std::vector<std::string> closing = box("WELCOME BACK TO", false);
  EXPECT_EQ(greeting.size(), 17u);
  EXPECT_EQ(closing.size(), 16u);
  for (const auto* rows : {&greeting, &closing}) {
    for (const std::string& row : *rows) EXPECT_EQ(row.size(), 57u) << row;
  }
  // The screen above is compared with what box() builds, so these literal rows are the check on
  // box() itself.
  EXPECT_EQ(greeting.at(1), "*   WELCOME TO                                          *");
  EXPECT_EQ(closing.at(1), "*   WELCOME BACK TO                                     *");
  EXPECT_EQ(greeting.at(14), "*   DYNAMICS OF FLOATING AND MOORED OBJECTS             *");
  EXPECT_EQ(greeting.at(15), kEmptyRow);
  EXPECT_EQ(closing.at(15), kRule);
}

// Seven program commands in upper or lower case and then term make eight menus; the INP after term
// starts nothing.
TEST_F(LauncherTest, EachProgramCommandStartsTheRunScriptWithItsWord) {
  run({"hull1", "calm"}, "INP\nsta\nDYN\nout\nH4Q\ndud\nTAB\nterm\nINP\n");
  EXPECT_EQ(calls("rorva.calls"),
            (std::vector<std::string>{
                rorva_call("hull1", "calm", "korvel"), rorva_call("hull1", "calm", "baldix"),
                rorva_call("hull1", "calm", "fentar"), rorva_call("hull1", "calm", "grimso"),
                rorva_call("hull1", "calm", "hulvet"), rorva_call("hull1", "calm", "jostra"),
                rorva_call("hull1", "calm", "table")}));
  // Both identifiers came as arguments, so neither prompt may appear.
  EXPECT_FALSE(shown("Enter"));
  EXPECT_EQ(output(), greeting_screen() + repeated(menu_screen(), 8) + closing_screen());
}

// The single argument is the system identifier and "calm" answers the one prompt. INP is read at
// the first menu; the end of input comes at the second and leads to the closing box, as TERM
// would.
TEST_F(LauncherTest, OneArgumentAsksOnlyForTheInitialConditionIdentifier) {
  run({"hull1"}, "calm\nINP\n");
  EXPECT_EQ(output(), greeting_screen() + "Enter initial condition identifier > \n\n" +
                          repeated(menu_screen(), 2) + closing_screen());
  EXPECT_EQ(calls("rorva.calls"), std::vector<std::string>{rorva_call("hull1", "calm", "korvel")});
}

// An answer in mixed case, or with a blank before or after it, matches no command, so Term does
// not end the run. Six answers, the empty one included, and the end of input make seven menus.
TEST_F(LauncherTest, MixedCaseAndPaddedAnswersDoNothing) {
  run({"hull1", "calm"}, "Inp\niNP\n inp\ninp \nTerm\n\n");
  EXPECT_EQ(output(), greeting_screen() + repeated(menu_screen(), 7) + closing_screen());
  EXPECT_FALSE(fs::exists("rorva.calls"));
}

TEST_F(LauncherTest, EmptyIdentifiersBecomeDummyAndDefReplacesThem) {
  // LIS waits for a line: the INP after it is that line.
  run({}, "\n\nOUT\nLIS\nINP\nPTAB\nDEF\nhull2\nstorm\nPTAB\nSTA\nLIS\n\n");
  // There is no korvel call, because LIS took the INP. The grimso call comes before DEF and the
  // baldix call after it, which shows that new identifiers apply from the next command on.
  EXPECT_EQ(calls("rorva.calls"),
            (std::vector<std::string>{rorva_call("dummy", "dummy", "grimso"),
                                      rorva_call("hull2", "storm", "baldix")}));
  // While both identifiers are dummy the table file is prg.tab; after DEF its name carries the two
  // identifiers.
  EXPECT_EQ(calls("lp.calls"),
            (std::vector<std::string>{"[lp][prg.tab]", "[lp][prg-hull2-storm.tab]"}));
  const std::string out = output();
  EXPECT_TRUE(out.starts_with(
      greeting_screen() + "Enter system identifier > Enter initial condition identifier > \n\n" +
      menu_screen()));
  const std::string list =
      "\nSystem identifier            : dummy\n"
      "System condition identifier  : dummy\n\n"
      "Press a key to continue ....\n\n\n";
  EXPECT_NE(out.find(menu_screen() + list + menu_screen()), std::string::npos);
  // The prompts of DEF are followed by two blanks, those at the start of the run by one.
  EXPECT_NE(out.find(menu_screen() +
                     "\nEnter system identifier >  Enter initial condition identifier >  \n\n" +
                     menu_screen()),
            std::string::npos);
  EXPECT_TRUE(
      shown("System identifier            : hull2\n"
            "System condition identifier  : storm\n"));
}

TEST_F(LauncherTest, PrintCommandsWithoutAndWithPrinter) {
  // PINP without a printer waits for a line: the INP after it is that line.
  run({"hull1", "calm"}, "PINP\nINP\nPPLO\npptab\nPTAB\n");
  EXPECT_FALSE(fs::exists("rorva.calls"));
  // With no printer set, lp gets the file name alone. The answer pptab matches no command and adds
  // no call.
  EXPECT_EQ(calls("lp.calls"),
            (std::vector<std::string>{"[lp][pscr-meta.dat]", "[lp][prg-hull1-calm.tab]"}));
  EXPECT_NE(output().find(menu_screen() +
                          "\nSet environment variable PSCRPR to a valid postscript printer name\n"
                          "\nPress a key to continue ....\n\n\n" +
                          menu_screen()),
            std::string::npos);

  restart();
  // The fakes append, so the calls of the first run must go before the second is checked.
  fs::remove("lp.calls");
  // Covers the unset value from SetUp for the rest of the test, and is destroyed before TearDown
  // resets printer_var_, so the two restore in the right order.
  const EnvVar printer("PSCRPR", "lp1");
  run({"hull1", "calm"}, "PINP\nPPLO\nPTAB\n");
  EXPECT_EQ(calls("lp.calls"),
            (std::vector<std::string>{"[lp][-d][lp1][orva.plt]", "[lp][-d][lp1][pscr-meta.dat]",
                                      "[lp][-d][lp1][prg-hull1-calm.tab]"}));
  // Only PINP names the printer on the screen. Three answers and the end of input make four menus.
  EXPECT_EQ(output(), greeting_screen() + menu_screen() + "on printer lp1\n\n" +
                          repeated(menu_screen(), 3) + closing_screen());
}

TEST_F(LauncherTest, ProgramDirectoryFromEnvironmentOrBesideTheLauncher) {
  const std::string own = (dir_ / "apps").string();
  // The path apps/../bin resolves only when the folder apps exists; it then leads to the fake
  // script that SetUp wrote.
  fs::create_directories(own);
  struct Case {
    std::optional<std::string> bindir;
    std::string rorva;         // the run script started
    std::string bindir_after;  // ORVA_BINDIR afterwards
  };
  // The script name is joined with a slash even when the folder already ends in one, hence the
  // double slash, which the system reads as a single one.
  const Case cases[] = {
      {bindir_, bindir_ + "/rorva", bindir_},
      {bindir_ + "/", bindir_ + "//rorva", bindir_ + "/"},
      {std::nullopt, own + "/../bin//rorva", own + "/../bin/"},
      {std::string(), own + "/../bin//rorva", own + "/../bin/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bindir.value_or("(unset)"));
    restart();
    fs::remove("rorva.calls");
    // Created inside the loop, so that a value the launcher sets itself is undone before the next
    // case.
    const EnvVar bindir("ORVA_BINDIR", c.bindir);
    run({"hull1", "calm"}, "DYN\n", own);
    EXPECT_EQ(calls("rorva.calls"),
              std::vector<std::string>{"[" + c.rorva + "][hull1][calm][fentar][interactive]"});
    // Read while the EnvVar of this case still lives, since its destructor brings back the
    // fixture's value.
    EXPECT_EQ(env_get("ORVA_BINDIR"), c.bindir_after);
  }
}

// A bad identifier is accepted at the prompt and refused when a command needs it, so the menu
// stays usable and DEF can replace it.
TEST_F(LauncherTest, IdentifiersThatCouldNameAnotherFileOrReachAnInterpreterAreRefused) {
  const std::string values[] = {"../x", "a b", "x/y", "..",  "a\"b", "a&b",  "a|b",  "a<b",
                                "a>b",  "a^b", "a%b", "a(b", "a)b",  "a\tb", "a\x01"};
  for (const std::string& value : values) {
    SCOPED_TRACE(value);
    restart();
    // At the system prompt, and for the initial-condition identifier through DEF.
    run({}, value + "\ncalm\nINP\nPTAB\nDEF\nhull1\n" + value + "\nSTA\nPTAB\n");
    // One bad identifier of the two is enough to stop both kinds of command: "calm" and "hull1"
    // are valid, and still nothing is started.
    EXPECT_FALSE(fs::exists("rorva.calls"));
    EXPECT_FALSE(fs::exists("lp.calls"));
    const std::string refused = "Identifier not valid: " + value + "\n";
    // Six menus, for INP, PTAB, DEF, STA, PTAB and the end of input, with a refusal after each
    // command except DEF.
    EXPECT_EQ(
        output(),
        greeting_screen() + "Enter system identifier > Enter initial condition identifier > \n\n" +
            menu_screen() + refused + menu_screen() + refused + menu_screen() +
            "\nEnter system identifier >  Enter initial condition identifier >  \n\n" +
            menu_screen() + refused + menu_screen() + refused + menu_screen() + closing_screen());
  }
}

TEST_F(LauncherTest, InterpreterSyntaxInIdentifiersIsPassedAsPlainText) {
  // A shell would make a folder x of the first and expand the second.
  run({"a;mkdir${IFS}x", "$HOME`mkdir${IFS}y`'"}, "INP\n");
  // In a shell ${IFS} would supply the blank that mkdir needs. The texts hold no blank themselves,
  // because an identifier with one is refused before it gets this far.
  EXPECT_EQ(calls("rorva.calls"), std::vector<std::string>{rorva_call(
                                      "a;mkdir${IFS}x", "$HOME`mkdir${IFS}y`'", "korvel")});
  EXPECT_FALSE(fs::exists("x") || fs::exists("y"));
}

// The printer name is checked for all three print commands. A refusal does not wait for a line, as
// PINP does when PSCRPR is unset, so the three answers are all read as commands and four menus
// appear.
TEST_F(LauncherTest, PrinterNamesThatCouldReachAnInterpreterAreRefused) {
  for (const std::string value : {"lp&1", "lp 1", "lp\"1", "lp\n1"}) {
    SCOPED_TRACE(value);
    restart();
    const EnvVar printer("PSCRPR", value);
    run({"hull1", "calm"}, "PINP\nPPLO\nPTAB\n");
    EXPECT_FALSE(fs::exists("lp.calls"));
    const std::string refused = "Printer name not valid: " + value + "\n";
    EXPECT_EQ(output(), greeting_screen() + menu_screen() + refused + menu_screen() + refused +
                            menu_screen() + refused + menu_screen() + closing_screen());
  }
}

TEST_F(LauncherTest, ARunScriptThatCannotBeStartedIsSaidWithItsReason) {
  const EnvVar bindir("ORVA_BINDIR", (dir_ / "nowhere").string());
  // run() still expects status 0: a failed start is reported, the menu comes back, and the end of
  // input closes the run normally.
  run({"hull1", "calm"}, "INP\n");
  const std::string said = "\n*** ERROR *** korvel could not be started:\n    " +
                           (dir_ / "nowhere").string() +
                           "/rorva: No such file or directory\n"
                           "    ORVA_BINDIR names the folder that holds the run script rorva\n";
  EXPECT_EQ(output(), greeting_screen() + menu_screen() + said + menu_screen() + closing_screen());
  // A print command missing from the path is said the same way.
  restart();
  // Nothing creates the folder "empty", so no lp can be found on this path.
  const EnvVar path("PATH", (dir_ / "empty").string());
  run({"hull1", "calm"}, "PPLO\n");
  EXPECT_NE(output().find("\n*** ERROR *** the print command for pscr-meta.dat could not be "
                          "started:\n    lp: No such file or directory\n"),
            std::string::npos)
      << output();
}

TEST_F(LauncherTest, HelpAndVersionAreAnsweredAsByTheOtherPrograms) {
  struct Case {
    std::vector<std::string> args;
    std::string starts;
  };
  // The options count before an identifier as well as after it.
  for (const Case& c : {Case{{"--help"}, "Usage: orva [-h | --help] [-v | --version]"},
                        Case{{"hull1", "-h"}, "Usage: orva"},
                        Case{{"--version"}, "ORVA orva 0.1.0 "},
                        Case{{"-v", "hull1"}, "ORVA orva 0.1.0 "}}) {
    SCOPED_TRACE(c.args.front());
    restart();
    // An INP waits in the input, so a launcher that went on to its menu would leave a rorva.calls
    // file behind.
    type("INP\n");
    input_from_pipe();
    EXPECT_EQ(run_launcher(c.args, "/nowhere"), 0);
    EXPECT_TRUE(output().starts_with(c.starts)) << output();
    EXPECT_FALSE(shown("WELCOME")) << output();
    EXPECT_FALSE(fs::exists("rorva.calls"));
  }
  // An unknown option is refused, with nothing started.
  restart();
  type("INP\n");
  input_from_pipe();
  // Called directly, because run() expects status 0 and a refused option gives 2.
  EXPECT_EQ(run_launcher({"--hlep"}, "/nowhere"), 2);
  EXPECT_FALSE(shown("WELCOME"));
  EXPECT_FALSE(fs::exists("rorva.calls"));
}

}  // namespace
}  // namespace orva::launcher_test
