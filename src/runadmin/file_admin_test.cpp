/*
 * Checks FILADM and the replacement functions around it by the files, units and lines they leave
 * behind. A test passes identifiers or a name to FILADM through a shared fixture, then looks at
 * the returned status and name, at the folder, at the unit table, and at the text on the print
 * unit and the terminal. The later tests go on to the second stage, in which pending replacements
 * are committed, discarded or kept. Those pending entries sit in the module state and not in the
 * caller, so opening must come before committing, and the tests check that nothing stays pending
 * afterwards. Where messages are expected on paper, the print unit has to be opened first, since
 * without it they go to the terminal.
 */
#include "runadmin/file_admin.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/units.h"
#include "runadmin/runadmin_test_support.h"

namespace orva::file_admin_test {
namespace {

// Fixture that hides the thirteen arguments of FILADM behind call(). Its defaults are print amount
// 0 and batch switch 1, the quietest combination, so a test that wants confirmations or questions
// has to pass ifile or ibatch itself.
class FileAdminTest : public testing::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    print_ = ISETMC(mc::kPrintUnit);
  }
  // FILADM with the common arguments; the status comes back.
  std::int32_t call(std::int32_t iprog, std::int32_t mode, std::int32_t namopt, std::int32_t type,
                    std::string_view sysid, std::string_view iniid, std::string& fname,
                    std::int32_t ifile = 0, std::int32_t ibatch = 1) {
    // FILADM takes the print amounts by reference, but here it gets this local and the by-value
    // ifile, so an amount changed by a question is lost when call() returns. Tests that need to
    // hold these variables themselves call FILADM directly.
    std::int32_t iresu = 0;
    std::int32_t ierr = 0;
    FILADM(iprog, mode, namopt, type, sysid, iniid, fname, ifile, iresu, ibatch, kConsoleOutput,
           print_, ierr);
    return ierr;
  }
  // ASSERT_EQ returns from this helper only; a failed opening is reported, but the calling test
  // runs on.
  void open_print_file() { ASSERT_EQ(units().open(print_, "run.lis", OpenOptions{}), 0); }
  std::int32_t print_ = 0;
};

TEST_F(FileAdminTest, DefaultNames) {
  struct Case {
    std::int32_t iprog, type;
    std::string sysid, iniid, name;
  };
  // The program number changes the prefix of print and plot files only in these rows: prf, prk,
  // prb, prg and prh are print files of programs 3, 1, 2, 4 and 5. A blank identifier drops out
  // together with its hyphen, so type 4 with "" and I1 gives ini-I1.qel. An identifier is cut to
  // 10 characters: SYSTEMNAME12 becomes SYSTEMNAME.
  const std::vector<Case> cases = {
      {3, ftype::kInput, "S1", "I1", "inp-S1.dat"},
      {3, ftype::kEnvironmentSeries, "S1", "I1", "ets-S1-I1.ffi"},
      {3, ftype::kSystemDescription, "S1", "I1", "sys-S1.dat"},
      {3, ftype::kInitialCondition, "S1", "I1", "ini-S1-I1.qel"},
      {3, ftype::kPrint, "S1", "I1", "prf-S1-I1.lis"},
      {3, ftype::kPlot, "S1", "I1", "plf-S1-I1.ffi"},
      {3, ftype::kPregenerated, "S1", "I1", "pre-S1-I1.qel"},
      {3, ftype::kTimeSeries, "S1", "I1", "tsf-S1-I1.ffi"},
      {1, ftype::kPrint, "S1", "I1", "prk-S1.lis"},
      {2, ftype::kPrint, "S1", "I1", "prb-S1.lis"},
      {4, ftype::kPrint, "S1", "I1", "prg-S1-I1.lis"},
      {5, ftype::kPrint, "S1", "I1", "prh-S1-I1.lis"},
      {1, ftype::kPlot, "S1", "I1", "plk-S1.ffi"},
      {2, ftype::kPlot, "S1", "I1", "plb-S1-I1.ffi"},
      {4, ftype::kPrint, "", "", "prg.lis"},
      {3, ftype::kInitialCondition, "", "I1", "ini-I1.qel"},
      {3, ftype::kInitialCondition, "SYSTEMNAME12", "I1", "ini-SYSTEMNAME-I1.qel"},
      {3, ftype::kTimeSeries, "  ", "RUN1", "tsf-RUN1.ffi"},
  };
  for (const Case& c : cases) {
    std::string fname(60, ' ');
    // The status is left unchecked on purpose of the table: types 1 and 2 have a default name but
    // cannot be opened, and the name is still formed before the opening is refused.
    call(c.iprog, fadm::kOpen, 2, c.type, c.sysid, c.iniid, fname);
    EXPECT_EQ(fname, pad(c.name, 60)) << "program " << c.iprog << " type " << c.type;
    // Closing goes by the type, so blank identifiers are enough. It frees the unit for a later row
    // of the same type.
    call(c.iprog, fadm::kClose, 2, c.type, "", "", fname);
  }
}

TEST_F(FileAdminTest, RefusesIdentifiersThatLeaveTheRunFolder) {
  open_print_file();
  using namespace std::string_literals;
  // The s suffix keeps the length of each literal: "AB\0CD"s has five characters, where a plain C
  // string would end after AB and the NUL would never be tested.
  for (const std::string& id : {"../up"s, "a/b"s, "a\\b"s, ".."s, "AB\001CD"s, "AB\0CD"s,
                               "\x1B[2J"s, "B\xC5T"s}) {
    std::string fname(60, ' ');
    // Each identifier is tried in both positions, because a time-series name takes the system and
    // the initial-condition identifier alike.
    EXPECT_EQ(call(3, fadm::kOpen, 2, ftype::kTimeSeries, id, "I1", fname), -1) << visible_text(id);
    EXPECT_EQ(call(3, fadm::kOpen, 2, ftype::kTimeSeries, "S1", id, fname), -1) << visible_text(id);
  }
  // The initial-condition identifier does not reach the print file name of the static program.
  std::string fname(60, ' ');
  // A single dot is accepted in an identifier; it is the pair ".." that is refused.
  EXPECT_EQ(call(2, fadm::kOpen, 2, ftype::kPlot, "S1", "a.b", fname), 0);
  call(2, fadm::kClose, 2, ftype::kPlot, "", "", fname);
  const auto lines = unit_lines(print_);
  EXPECT_TRUE(contains(lines, " *** ERROR ***  IDENTIFIER NOT ALLOWED IN A FILE NAME : ../up"));
  // Shown so that the terminal neither swallows nor obeys the character.
  EXPECT_TRUE(contains(lines, " *** ERROR ***  IDENTIFIER NOT ALLOWED IN A FILE NAME : AB^@CD"));
  // A control character is shown as ^ and the character 64 places higher: ESC is 27, and 27 + 64 =
  // 91 is "[", so ESC[2J reads ^[[2J. A byte above ASCII is shown as a backslash, x and two hex
  // digits instead.
  EXPECT_TRUE(contains(lines, " *** ERROR ***  IDENTIFIER NOT ALLOWED IN A FILE NAME : ^[[2J"));
  EXPECT_TRUE(contains(lines, " *** ERROR ***  IDENTIFIER NOT ALLOWED IN A FILE NAME : B\\xC5T"));
  // This is the name a file would get if the NUL in AB\0CD reached the system's open call, which
  // ends a name at the first NUL.
  EXPECT_FALSE(std::filesystem::exists("tsf-AB"));
  EXPECT_TRUE(contains(lines, " *** AT OR NEAR LABEL 1100, IERR =   -1   ***"));
  EXPECT_FALSE(std::filesystem::exists("../tsf-S1-I1.ffi"));
  EXPECT_TRUE(output().empty());  // batch run
}

TEST_F(FileAdminTest, ConfirmationsByPrintAmount) {
  open_print_file();
  std::string fname(60, ' ');
  // The last argument is the print amount: 0 prints nothing, 1 a blank line and one line with the
  // name, 2 a framed box.
  ASSERT_EQ(call(3, fadm::kOpen, 2, ftype::kTimeSeries, "S1", "I1", fname, 0), 0);
  call(3, fadm::kClose, 2, ftype::kTimeSeries, "", "", fname);
  EXPECT_TRUE(unit_lines(print_).empty());

  ASSERT_EQ(call(3, fadm::kOpen, 2, ftype::kTimeSeries, "S1", "I1", fname, 1), 0);
  call(3, fadm::kClose, 2, ftype::kTimeSeries, "", "", fname);
  auto lines = unit_lines(print_);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "         TIME SERIES FILE              : tsf-S1-I1.ffi                 ");

  ASSERT_EQ(call(3, fadm::kOpen, 2, ftype::kTimeSeries, "S1", "I1", fname, 2), 0);
  lines = unit_lines(print_);
  ASSERT_EQ(lines.size(), 8u);
  const std::vector<std::string> box = {
      "",
      "",
      "     +-----------------------------------------------------------------------+",
      "     !   File : tsf-S1-I1.ffi                                                !",
      "     !   has been opened as TIME SERIES FILE                                 !",
      "     +-----------------------------------------------------------------------+",
  };
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()), box);
  // Five blanks of margin and a frame of 73 columns: 71 dashes between two plus signs. The line
  // with the file name must come out equally wide, or the right edge of the frame would not line
  // up.
  EXPECT_EQ(lines[4].size(), 5u + 73u);
  EXPECT_EQ(lines[5].size(), 5u + 73u);
  EXPECT_TRUE(output().empty());
}

TEST_F(FileAdminTest, InteractiveRunShowsTheNameAndMayChangeIt) {
  std::string fname(60, ' ');
  // The answers are read in the order of the questions, so they must be queued before the call: Y
  // to change the name, then the new name. The blank inside the name must survive.
  type("Y\nmy series.ffi\n");
  ASSERT_EQ(call(3, fadm::kOpen, 1, ftype::kTimeSeries, "S1", "I1", fname, 0, 0), 0);
  EXPECT_EQ(fname, pad("my series.ffi", 60));
  EXPECT_TRUE(std::filesystem::exists("my series.ffi"));
  const std::string s = output();
  EXPECT_NE(s.find(" Default file name for TIME SERIES FILE               is : tsf-S1-I1.ffi"),
            std::string::npos);
  EXPECT_NE(s.find("Change default file name ?"), std::string::npos);
  // The box appears on the screen although the print amount passed is 0: an interactive run
  // confirms the opening there regardless.
  EXPECT_NE(s.find("!   File : my series.ffi"), std::string::npos);
}

TEST_F(FileAdminTest, DefaultsBatchShowsTheNameButNeverAsks) {
  // The batch switch passed below is 0, so this flag alone suppresses the question. No answer is
  // queued either.
  run_flags().DEFAULTS_BATCH = true;
  std::string fname(60, ' ');
  ASSERT_EQ(call(3, fadm::kOpen, 1, ftype::kTimeSeries, "S1", "I1", fname, 0, 0), 0);
  EXPECT_EQ(fname, pad("tsf-S1-I1.ffi", 60));
  EXPECT_NE(output().find("Default file name for"), std::string::npos);
  EXPECT_EQ(output().find("Change default file name ?"), std::string::npos);
}

TEST_F(FileAdminTest, NameOptionZeroOpensTheGivenName) {
  std::string fname = pad("given.dat", 60);
  // With NAMOPT 0 the identifiers S1 and I1 play no part in the name.
  ASSERT_EQ(call(3, fadm::kOpen, 0, ftype::kTimeSeries, "S1", "I1", fname), 0);
  EXPECT_EQ(fname, pad("given.dat", 60));
  EXPECT_TRUE(std::filesystem::exists("given.dat"));
  // Time-series files are opened with fixed records of 512 bytes, which is why the tests further
  // down write records of exactly that size.
  EXPECT_EQ(units().inquire(ISETMC(mc::kTimeSeriesUnit)).record_length, 512);
}

TEST_F(FileAdminTest, AsciiTypesTakeTheGivenNameAsDefault) {
  std::string fname = pad("table.txt", 60);
  // No name can be formed from identifiers for this type: NAMOPT 2 takes what FNAME holds on
  // entry, so the caller must fill it beforehand.
  ASSERT_EQ(call(3, fadm::kOpen, 2, ftype::kAscii, "S1", "I1", fname), 0);
  EXPECT_EQ(fname, pad("table.txt", 60));
  EXPECT_TRUE(units().connected(ISETMC(mc::kAsciiUnit)));
}

TEST_F(FileAdminTest, OpeningModesOnMissingFiles) {
  open_print_file();
  std::string fname(60, ' ');
  // Quietly, a missing system description file only answers a negative status.
  EXPECT_LT(call(2, fadm::kOpenQuietly, 2, ftype::kSystemDescription, "S1", "", fname, 3), 0);
  // The print amount is 3 here, so the silence comes from the quiet mode and not from a low
  // amount.
  EXPECT_TRUE(unit_lines(print_).empty());
  // As an existing file, a missing time-series file fails with the message.
  EXPECT_LT(call(3, fadm::kOpenExisting, 2, ftype::kTimeSeries, "S1", "I1", fname, 3), 0);
  auto lines = unit_lines(print_);
  EXPECT_TRUE(contains(lines, " *** ERROR ***  OPENING OF TIME SERIES FILE"));
  EXPECT_TRUE(contains(lines, "     HAS FAILED"));
  EXPECT_TRUE(contains(lines, " *** AT OR NEAR LABEL 3000"));
  // This has to be checked before the ordinary opening below, which creates the very same file.
  EXPECT_FALSE(std::filesystem::exists("tsf-S1-I1.ffi"));
  // Opened ordinarily, it is created.
  EXPECT_EQ(call(3, fadm::kOpen, 2, ftype::kTimeSeries, "S1", "I1", fname), 0);
  EXPECT_TRUE(std::filesystem::exists("tsf-S1-I1.ffi"));
}

TEST_F(FileAdminTest, TypesThatCannotBeOpened) {
  open_print_file();
  struct Case {
    std::int32_t type, namopt, label;
    std::string text;
  };
  // The label shows how far a call got. Types 1 and 2 pass the naming and are refused at the
  // opening, under labels of their own. Types 11 and 12 with NAMOPT 0 skip the naming and are
  // refused at the opening too, under 2900, while a type without a default name stops at 1000 as
  // soon as NAMOPT asks for one.
  const std::vector<Case> cases = {
      {ftype::kInput, 2, 2100, "HAS NOT BEEN DEFINED"},
      {ftype::kEnvironmentSeries, 2, 2200, "HAS NOT BEEN DEFINED"},
      {11, 0, 2900, "HAS NOT BEEN DEFINED"},
      {12, 0, 2900, "HAS NOT BEEN DEFINED"},
      {11, 2, 1000, ""},
      {13, 1, 1000, ""},
  };
  for (const Case& c : cases) {
    std::string fname = pad("x.dat", 60);
    std::int32_t iresu = 0;
    std::int32_t ifile = 0;
    std::int32_t ierr = 0;
    FILADM(3, fadm::kOpen, c.namopt, c.type, "S1", "I1", fname, ifile, iresu, 0, kConsoleOutput,
           print_, ierr);
    EXPECT_EQ(ierr, -1) << c.type;
    const auto lines = unit_lines(print_);
    EXPECT_TRUE(contains(lines, Line().a(" *** AT OR NEAR LABEL ").i(c.label, 4).str())) << c.type;
    // The rows that stop at label 1000 make no claim about a message text, only about the label
    // and the status.
    if (!c.text.empty()) {
      EXPECT_TRUE(contains(lines, "     " + c.text));
      EXPECT_TRUE(contains(output_lines(), "     " + c.text));  // interactive: on the screen too
    }
  }
  EXPECT_TRUE(contains(unit_lines(print_), " *** ERROR ***  OPENING OF INPUT FILE"));
}

TEST_F(FileAdminTest, CloseIsSilent) {
  open_print_file();
  std::string fname(60, ' ');
  ASSERT_EQ(call(3, fadm::kOpen, 2, ftype::kPregenerated, "S1", "I1", fname), 0);
  ASSERT_TRUE(units().connected(ISETMC(mc::kPregeneratedUnit)));
  std::int32_t iresu = 0;
  std::int32_t ifile = 3;
  // Starting from 5 shows that closing leaves ierr alone; a start at 0 could not be told from a
  // status set to 0. Print amount 3, batch switch 0 and NAMOPT 1 would all bring out text or a
  // question if closing looked at them.
  std::int32_t ierr = 5;
  FILADM(3, fadm::kClose, 1, ftype::kPregenerated, "", "", fname, ifile, iresu, 0, kConsoleOutput,
         print_, ierr);
  EXPECT_EQ(ierr, 5);
  EXPECT_FALSE(units().connected(ISETMC(mc::kPregeneratedUnit)));
  // Closing a type that was never opened, and cannot be, is just as silent.
  FILADM(3, fadm::kClose, 1, ftype::kInput, "", "", fname, ifile, iresu, 0, kConsoleOutput, print_,
         ierr);
  EXPECT_EQ(ierr, 5);
  EXPECT_TRUE(unit_lines(print_).empty());
  EXPECT_TRUE(output().empty());
  EXPECT_TRUE(std::filesystem::exists("pre-S1-I1.qel"));
}

TEST_F(FileAdminTest, FailedPrintFileLeavesNoStrayFile) {
  // The print file's folder does not exist: the opening fails before any print unit is open.
  std::string fname = pad("missing/prb-S1.lis", 60);
  EXPECT_LT(call(2, fadm::kOpen, 0, ftype::kPrint, "S1", "", fname, 3), 0);
  // By Fortran custom, a write to a unit n that is not connected creates a file fort.n. The error
  // lines must not bring such a file into being when the print file itself could not be opened.
  EXPECT_FALSE(std::filesystem::exists("fort.4"));
  EXPECT_FALSE(units().connected(print_));
  // Even in a batch run the terminal takes the lines the missing print file cannot, once.
  const auto lines = output_lines();
  // std::count compares whole lines, so the expected text needs the trailing blanks up to column
  // 57. The count of 1 matters because the terminal is both the screen and the substitute for the
  // print unit.
  EXPECT_EQ(
      std::count(lines.begin(), lines.end(), pad(" *** ERROR ***  OPENING OF PRINT FILE", 57)), 1);
  EXPECT_TRUE(contains(lines, "     HAS FAILED"));
  // Which file, and the system's reason.
  EXPECT_TRUE(contains(lines, "     missing/prb-S1.lis : No such file or directory"));
  EXPECT_TRUE(contains(lines, " *** AT OR NEAR LABEL 3000"));

  // The next check compares the whole output, so the lines of the first failure have to go.
  clear_output();
  EXPECT_EQ(call(2, fadm::kOpen, 2, ftype::kPrint, "../S1", "", fname, 3, 0), -1);
  EXPECT_EQ(output_lines(), (std::vector<std::string>{
                                "", " *** ERROR ***  IDENTIFIER NOT ALLOWED IN A FILE NAME : ../S1",
                                "", " *** ERROR RETURN FROM ROUTINE - FILADM",
                                " *** AT OR NEAR LABEL 1100, IERR =   -1   ***", ""}));
}

// A file opened to replace another is written beside it under "<name>.tmp": the old file stays
// byte for byte until the commit, which renames the new one over it; a discard removes the new
// one and leaves the old; a keep (a run that stopped) closes the new one under its temporary
// name beside the old.
TEST_F(FileAdminTest, AReplacementTakesTheOldFilesPlaceOnlyWhenCommitted) {
  const auto write_old = [] {
    std::FILE* f = std::fopen("tsf-S1-I1.ffi", "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("EARLIER RUN", f);
    std::fclose(f);
  };
  const std::int32_t unit = ISETMC(mc::kTimeSeriesUnit);
  // The remaining 509 bytes are zero. Comparisons therefore build a string from pointer and
  // length, as a C string would end after NEW.
  const std::array<char, 512> record = {'N', 'E', 'W'};
  enum class End { Discard, Commit, Keep };
  for (const End end : {End::Discard, End::Commit, End::Keep}) {
    SCOPED_TRACE(static_cast<int>(end));
    // Each pass needs the earlier file afresh, because the commit pass overwrites it.
    write_old();
    std::string fname(60, ' ');
    ASSERT_EQ(call(3, fadm::kOpenReplacement, 2, ftype::kTimeSeries, "S1", "I1", fname), 0);
    EXPECT_EQ(fname, pad("tsf-S1-I1.ffi", 60));
    ASSERT_EQ(units().write_record(unit, 1, record.data(), record.size()), 0);
    // The record may still be buffered in the unit, and read_file below looks at the file on disk
    // while the unit is open.
    ASSERT_EQ(units().flush(unit), 0);
    EXPECT_EQ(read_file("tsf-S1-I1.ffi"), "EARLIER RUN");
    EXPECT_EQ(read_file("tsf-S1-I1.ffi.tmp"), std::string(record.data(), record.size()));
    if (end == End::Commit) {
      EXPECT_TRUE(commit_replacements(kConsoleOutput, print_));
      EXPECT_EQ(read_file("tsf-S1-I1.ffi"), std::string(record.data(), record.size()));
    } else if (end == End::Discard) {
      discard_replacements();
      EXPECT_EQ(read_file("tsf-S1-I1.ffi"), "EARLIER RUN");
    } else {
      std::vector<std::pair<std::string, std::string>> kept;
      EXPECT_TRUE(keep_replacements(kept));
      EXPECT_EQ(kept, (std::vector<std::pair<std::string, std::string>>{
                          {"tsf-S1-I1.ffi.tmp", "tsf-S1-I1.ffi"}}));
      EXPECT_EQ(read_file("tsf-S1-I1.ffi"), "EARLIER RUN");
      EXPECT_EQ(read_file("tsf-S1-I1.ffi.tmp"), std::string(record.data(), record.size()));
      // Keeping is the one ending that leaves the temporary behind; it is removed here so that the
      // common check below holds for all three.
      std::filesystem::remove("tsf-S1-I1.ffi.tmp");
    }
    EXPECT_FALSE(std::filesystem::exists("tsf-S1-I1.ffi.tmp"));
    EXPECT_FALSE(units().connected(unit));
    // Nothing is left to commit.
    EXPECT_TRUE(commit_replacements(kConsoleOutput, print_));
  }
  // A temporary left by a run that never ended does not lend its bytes to the next one.
  std::FILE* left = std::fopen("tsf-S1-I1.ffi.tmp", "wb");
  ASSERT_NE(left, nullptr);
  // The leftover is longer than the new file: if it were opened without being emptied, 2000 - 512
  // = 1488 bytes of x would follow the record into the committed file.
  std::fputs(std::string(2000, 'x').c_str(), left);
  std::fclose(left);
  std::string fname(60, ' ');
  ASSERT_EQ(call(3, fadm::kOpenReplacement, 2, ftype::kTimeSeries, "S1", "I1", fname), 0);
  ASSERT_EQ(units().write_record(unit, 1, record.data(), record.size()), 0);
  EXPECT_TRUE(commit_replacements(kConsoleOutput, print_));
  EXPECT_EQ(read_file("tsf-S1-I1.ffi"), std::string(record.data(), record.size()));
}

// A final name that a file cannot be renamed over (a folder) is refused at the opening, named
// with the reason, before anything is written.
TEST_F(FileAdminTest, AReplacementOfAFolderIsRefusedAtTheOpening) {
  open_print_file();
  std::filesystem::create_directory("tsf-S1-I1.ffi");
  std::string fname(60, ' ');
  EXPECT_LT(call(3, fadm::kOpenReplacement, 2, ftype::kTimeSeries, "S1", "I1", fname), 0);
  EXPECT_FALSE(std::filesystem::exists("tsf-S1-I1.ffi.tmp"));
  EXPECT_FALSE(units().connected(ISETMC(mc::kTimeSeriesUnit)));
  // An entry left pending here would be picked up by the next commit or discard, although no
  // temporary was ever written for it.
  EXPECT_TRUE(file_admin_state().replacements.empty());
  const std::vector<std::string> print = unit_lines(print_);
  EXPECT_TRUE(contains(print, " *** ERROR ***  OPENING OF TIME SERIES FILE"));
  EXPECT_TRUE(contains(print, "     tsf-S1-I1.ffi : Is a directory"));
  std::filesystem::remove("tsf-S1-I1.ffi");
}

// Replacements that their callers open themselves go in place, or go, by their final names;
// the others stay pending, and a name that cannot be replaced is refused with the reason.
TEST_F(FileAdminTest, ReplacementsOpenedByTheirCallersAreCommittedOrDiscardedByName) {
  // These units are picked by the test and not by FILADM. begin_replacement is told only a name
  // and opens nothing, so the caller must open exactly the temporary name it returns.
  constexpr std::int32_t kUnits[] = {31, 32};
  const std::vector<std::string> names = {"a.m", "b.m"};
  for (std::size_t k = 0; k < names.size(); ++k) {
    std::FILE* f = std::fopen(names[k].c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("EARLIER\n", f);
    std::fclose(f);
    std::string refusal;
    const std::string temporary = begin_replacement(names[k], refusal);
    ASSERT_EQ(temporary, names[k] + ".tmp") << refusal;
    ASSERT_EQ(units().open(kUnits[k], temporary, OpenOptions{}), 0);
    ASSERT_EQ(units().write_line(kUnits[k], "NEW"), 0);
  }
  EXPECT_TRUE(commit_replacements_of({"a.m"}, kConsoleOutput, print_));
  EXPECT_EQ(read_file("a.m"), "NEW\n");
  EXPECT_EQ(read_file("b.m"), "EARLIER\n");
  ASSERT_EQ(file_admin_state().replacements.size(), 1u);
  // Committing a.m must not touch the unit of b.m, whose caller may still be writing to it.
  EXPECT_TRUE(units().connected(kUnits[1]));
  discard_replacements_of({"b.m"});
  EXPECT_EQ(read_file("b.m"), "EARLIER\n");
  EXPECT_FALSE(std::filesystem::exists("b.m.tmp"));
  EXPECT_FALSE(units().connected(kUnits[1]));
  EXPECT_TRUE(file_admin_state().replacements.empty());

  std::filesystem::create_directory("c.m");
  std::string refusal;
  // Empty is the refusal, so a caller has to test the result before opening it. A refused name is
  // not entered among the pending replacements.
  EXPECT_EQ(begin_replacement("c.m", refusal), "");
  EXPECT_EQ(refusal, "Is a directory");
  EXPECT_TRUE(file_admin_state().replacements.empty());
  std::filesystem::remove("c.m");
}

// The two files of a run committed together: both are put in place, or, when the second cannot
// replace its earlier file (a folder took its name after the opening), the first gives way to
// its earlier file again and the run says which file is kept; no backup or temporary is left.
TEST_F(FileAdminTest, APairedCommitPutsBothInPlaceOrKeepsTheEarlierFiles) {
  open_print_file();
  const std::array<char, 512> record = {'N', 'E', 'W'};
  const std::string written(record.data(), record.size());
  // The blocked pass comes first and puts back what it found, so the second pass starts with an
  // earlier pre file but no earlier tsf file. It thus also covers a final name that does not exist
  // yet.
  for (const bool blocked : {true, false}) {
    SCOPED_TRACE(blocked);
    if (std::FILE* f = std::fopen("pre-S1-I1.qel", "wb")) {
      std::fputs("EARLIER PRE", f);
      std::fclose(f);
    }
    // The opening order matters: the pregenerated file is the earlier member of the pair and gets
    // the backup, while the last file needs none, as no rename follows it.
    for (const std::int32_t type : {ftype::kPregenerated, ftype::kTimeSeries}) {
      std::string fname(60, ' ');
      ASSERT_EQ(call(3, fadm::kOpenReplacement, 2, type, "S1", "I1", fname), 0);
      const std::int32_t unit =
          ISETMC(type == ftype::kPregenerated ? mc::kPregeneratedUnit : mc::kTimeSeriesUnit);
      ASSERT_EQ(units().write_record(unit, 1, record.data(), record.size()), 0);
    }
    // The folder can only be made now: had it been there before, the opening would have refused
    // it, as the folder test above shows.
    if (blocked) std::filesystem::create_directory("tsf-S1-I1.ffi");
    std::vector<std::string> placed;
    EXPECT_EQ(commit_paired_replacements(kConsoleOutput, print_, placed), !blocked);
    const std::vector<std::string> print = unit_lines(print_);
    if (blocked) {
      // The pre file is renamed first and the tsf rename then fails, so the pre file goes back to
      // its earlier contents and must not be reported as placed.
      EXPECT_TRUE(placed.empty());
      EXPECT_EQ(read_file("pre-S1-I1.qel"), "EARLIER PRE");
      EXPECT_TRUE(contains(print, " *** ERROR ***  tsf-S1-I1.ffi.tmp CANNOT REPLACE tsf-S1-I1.ffi"));
      EXPECT_TRUE(contains(print, "     THE EARLIER FILE IS KEPT : pre-S1-I1.qel"));
      std::filesystem::remove("tsf-S1-I1.ffi");
    } else {
      EXPECT_EQ(placed, (std::vector<std::string>{"pre-S1-I1.qel", "tsf-S1-I1.ffi"}));
      EXPECT_EQ(read_file("pre-S1-I1.qel"), written);
      EXPECT_EQ(read_file("tsf-S1-I1.ffi"), written);
    }
    // The backup must be gone after either ending: used to restore the earlier file in the blocked
    // pass, no longer wanted after the successful one.
    EXPECT_FALSE(std::filesystem::exists("pre-S1-I1.qel.old"));
    EXPECT_FALSE(std::filesystem::exists("pre-S1-I1.qel.tmp"));
    EXPECT_FALSE(std::filesystem::exists("tsf-S1-I1.ffi.tmp"));
    EXPECT_TRUE(file_admin_state().replacements.empty());
  }
}

// A file of a dynamic run opened for reading: the finished file when it is there, else the
// temporary of a run that did not finish; neither there fails as a missing file does.
TEST_F(FileAdminTest, ARunResultOpensTheUnfinishedRunsTemporaryOnlyInPlaceOfTheFinishedFile) {
  const auto make = [](const char* name, const char* text) {
    std::FILE* f = std::fopen(name, "wb");
    ASSERT_NE(f, nullptr);
    std::fputs(text, f);
    std::fclose(f);
  };
  struct Case {
    bool finished, temporary;
    std::int32_t status;
    std::string opened;
    bool temporary_opened;
  };
  // The finished file wins whenever it exists, even beside a temporary. The temporary is used only
  // in the second row, and FNAME then comes back with the .tmp name.
  const std::vector<Case> cases = {
      {true, false, 0, "pre-S1-I1.qel", false},
      {false, true, 0, "pre-S1-I1.qel.tmp", true},
      {true, true, 0, "pre-S1-I1.qel", false},
      {false, false, -1, "", false},
  };
  const std::int32_t unit = ISETMC(mc::kPregeneratedUnit);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.finished) + std::to_string(c.temporary));
    // Clears what the previous row left; std::filesystem::remove merely returns false when there
    // is no such file.
    std::filesystem::remove("pre-S1-I1.qel");
    std::filesystem::remove("pre-S1-I1.qel.tmp");
    if (c.finished) make("pre-S1-I1.qel", "FINISHED");
    if (c.temporary) make("pre-S1-I1.qel.tmp", "UNFINISHED");
    // The flag is preset to the opposite of the expected value, so the call has to set it in every
    // row. In the last row this shows that a failed opening clears it as well.
    file_admin_state().temporary_opened = !c.temporary_opened;
    std::string fname(60, ' ');
    const std::int32_t st =
        call(4, fadm::kOpenRunResult, 2, ftype::kPregenerated, "S1", "I1", fname);
    // Any negative status counts as failure; the exact value is not part of the check.
    EXPECT_EQ(st < 0 ? -1 : st, c.status);
    EXPECT_EQ(file_admin_state().temporary_opened, c.temporary_opened);
    if (c.status == 0) {
      EXPECT_EQ(std::string(rtrim(fname)), c.opened);
      // Looking the unit up by name proves which of the two files is connected, beyond what FNAME
      // claims.
      EXPECT_EQ(units().unit_of(c.opened), unit);
      units().close(unit);
    } else {
      // Nothing is created.
      EXPECT_FALSE(std::filesystem::exists("pre-S1-I1.qel"));
      EXPECT_FALSE(std::filesystem::exists("pre-S1-I1.qel.tmp"));
    }
  }
  // A temporary named as such is one.
  std::string fname = pad("pre-S1-I1.qel.tmp", 60);
  make("pre-S1-I1.qel.tmp", "UNFINISHED");
  // With NAMOPT 0 the temporary is found directly under the given name, without any fallback, and
  // the flag must still be set.
  ASSERT_EQ(call(4, fadm::kOpenRunResult, 0, ftype::kPregenerated, "S1", "I1", fname), 0);
  EXPECT_TRUE(file_admin_state().temporary_opened);
  units().close(unit);
}

}  // namespace
}  // namespace orva::file_admin_test
