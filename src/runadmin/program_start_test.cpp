#include "runadmin/program_start.h"

#include <array>
#include <filesystem>

#include "base/fixed_text.h"
#include "base/machine_constants.h"
#include "dialogue/switch_table.h"
#include "runadmin/runadmin_test_support.h"

namespace orva::program_start_test {
namespace {

TEST(ModversTest, VersionTexts) {
  struct Case {
    std::array<std::int32_t, 3> version;
    std::string tag;
    std::size_t length;
    std::string text;
    std::int32_t ierr;
  };
  const std::vector<Case> cases = {
      {{1, 8, 0}, "", 42, "1.8.0", 0},           {{12, 0, 99}, "", 42, "12.0.99", 0},
      {{1, 8, 0}, "  rc2 ", 42, "1.8.0.rc2", 0}, {{1, 8, 100}, "", 42, "--------", -1},
      {{-1, 8, 0}, "", 42, "--------", -1},      {{1, 2, 3}, "", 7, "-------", -1},
      {{1, 2, 3}, "build", 8, "1.2.3.bu", 0},
  };
  for (const Case& c : cases) {
    std::string text(c.length, 'x');
    std::int32_t ierr = 5;
    MODVERS(c.version, c.tag, text, ierr);
    EXPECT_EQ(text, pad(c.text, c.length));
    EXPECT_EQ(ierr, c.ierr);
  }
}

class StartTest : public testing::FrameTest {
 protected:
  void args(std::vector<const char*> a) {
    a.insert(a.begin(), "program");
    set_command_line(static_cast<int>(a.size()), a.data());
  }
  // INIMOD of program `iprog` with minor version `minor`.
  void start(std::int32_t iprog, std::int32_t minor = 8) {
    const std::array<std::int32_t, 3> version = {1, minor, 0};
    INIMOD(iprog, run_date, link_date, version, "", 10, sysid, iniid, prfile, namopt, rundat,
           batfil, runfil, ifile, iresu, ibatch, iterm, itin, nrpri, names, amounts, iunit, ierr);
  }
  std::vector<std::string> print_file() { return unit_lines(iunit); }

  std::array<std::int32_t, 6> run_date{};
  std::array<std::int32_t, 5> link_date = {24, 3, 7, 14, 5};
  std::string sysid, iniid, prfile, rundat, batfil, runfil;
  std::int32_t namopt = 0, ifile = 0, iresu = 0, ibatch = 0, iterm = 0, itin = 0, nrpri = -1;
  std::int32_t iunit = 0, ierr = 0;
  std::array<std::string, 10> names{};
  std::array<std::int32_t, 10> amounts{};
};

TEST_F(StartTest, VersionQueryPrintsOneLineAndOpensNothing) {
  args({"gbatch", "x", "--version"});
  write_file("ORVA_DEF.DAT", "BATCH\nS1\nI1\n");
  start(prog::kBaldix);
  EXPECT_EQ(ibatch, kVersionAnswered);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(output(), "ORVA baldix 1.8.0  7-MAR-2024 14:05\n");
  EXPECT_EQ(link_date[0], 2024);
  EXPECT_FALSE(units().connected(ISETMC(mc::kPrintUnit)));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);  // the defaults file
}

TEST_F(StartTest, ShortVersionFlagAndOtherArguments) {
  for (const auto& [arglist, answered] : std::vector<std::pair<std::vector<const char*>, bool>>{
           {{"-v"}, true}, {{"-v  "}, true}, {{"-V"}, false}, {{"--vers"}, false}, {{}, false}}) {
    args(arglist);
    clear_output();
    std::int32_t flag = 7;
    PRIVER(flag, "ORVA", "1.2.3   ", "17-MAR-2024 14:05");
    EXPECT_EQ(flag, answered ? -1 : 0);
    EXPECT_EQ(output(), answered ? "ORVA 1.2.3 17-MAR-2024 14:05\n" : "");
  }
}

TEST_F(StartTest, BatchRunFromTheDefaultsFile) {
  write_file("ORVA_DEF.DAT", "BATCH\nS1\nI1\n");
  type("Y\n");
  start(prog::kBaldix);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(ibatch, 1);
  EXPECT_EQ(iresu, 0);
  EXPECT_EQ(ifile, 3);
  EXPECT_EQ(namopt, 2);
  EXPECT_EQ(nrpri, 0);
  EXPECT_EQ(sysid, "S1      ");
  EXPECT_EQ(iniid, "I1      ");
  EXPECT_EQ(prfile, pad("prb-S1.lis", 60));
  EXPECT_EQ(rundat, "07-MAR-2024 09:05");
  EXPECT_EQ(run_date, (std::array<std::int32_t, 6>{2024, 3, 7, 9, 5, 30}));
  EXPECT_EQ(iunit, 4);
  EXPECT_EQ(iterm, 6);
  EXPECT_EQ(itin, 5);
  EXPECT_EQ(VOKAPA(vsw::IPRUN), 4);
  EXPECT_EQ(VOKAPA(vsw::IBATCH), 1);
  EXPECT_EQ(output().find("System identifier"), std::string::npos);  // no banner
  EXPECT_EQ(output().find("has been opened"), std::string::npos);
  ASSERT_TRUE(std::filesystem::exists("prb-S1.lis"));
  const auto lines = print_file();
  // The opening box comes first, then the first page with its heading.
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[3],
            "     !   File : prb-S1.lis                                                   !");
  EXPECT_EQ(lines[6], "     ORVA-BALDIX               07-MAR-2024 09:05             PAGE :     1");
  EXPECT_TRUE(contains(lines, "     RUN OF   BBBBBB     AAA    LL       DDDDD    II  XX    XX"));
  EXPECT_TRUE(contains(lines, "                  MODULE LINKED AT  7-MAR-2024 14:05"));
}

TEST_F(StartTest, InteractiveRunShowsTheScreenBanner) {
  write_file("ORVA_DEF.DAT", "\nSYS\nINI\n");
  type("\n");
  start(prog::kKorvel, 9);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(ibatch, 0);
  EXPECT_EQ(iresu, 3);
  EXPECT_EQ(ifile, 1);
  EXPECT_EQ(prfile, pad("prk-SYS.lis", 60));
  const std::vector<std::string> banner = {
      "",
      "",
      "     ************************************************",
      "     *                                              *",
      "     *   K   K   OOO   RRRR   V   V  EEEEE  L       *",
      "     *   K  K   O   O  R   R  V   V  E      L       *",
      "     *   KKK    O   O  RRRR   V   V  EEEE   L       *",
      "     *   K  K   O   O  R  R    V V   E      L       *",
      "     *   K   K   OOO   R   R    V    EEEEE  LLLLL   *",
      "     *                                              *",
      "     *     Version 1.9.0                            *",
      "     *                                              *",
      "     *                                              *",
      "     *     WARNING: this is a development version   *",
      "     *                                              *",
      "     *     Module linked at  7-MAR-2024 14:05       *",
      "     ************************************************",
      "",
      "",
      "",
      "     System identifier  . . . . . . . . : SYS     ",
      "     Initial condition identifier . . . : INI     ",
  };
  const auto lines = output_lines();
  ASSERT_GE(lines.size(), banner.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + banner.size()), banner);
  EXPECT_TRUE(contains(lines, "Use default file names ? (Y)"));
  EXPECT_TRUE(contains(lines, "!   has been opened as PRINT FILE"));
  // Print amount 1: the print file gets neither box nor banner.
  const auto printed = print_file();
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(printed[0].substr(0, 16), "     ORVA-KORVEL");

  restart();
  type("\n");
  start(prog::kGrimso, 8);
  EXPECT_FALSE(contains(output_lines(), "development"));
  EXPECT_TRUE(contains(output_lines(), "     *    GGGG  RRRR    III   M   M   SSSS   OOO    *"));
}

TEST_F(StartTest, CommandFilesMakeTheRunTakeDefaultsWithoutAsking) {
  write_file("ORVA_DEF.DAT", "\nS1\nI1\nstatic.cmd\n");
  start(prog::kBaldix);  // nothing typed: no question may be asked
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(ibatch, 1);
  EXPECT_EQ(namopt, 2);
  EXPECT_TRUE(run_flags().DEFAULTS_BATCH);
  EXPECT_EQ(batfil, pad("static.cmd", 72));
  EXPECT_TRUE(std::filesystem::exists("prb-S1.lis"));
  EXPECT_EQ(output().find("Use default file names"), std::string::npos);
}

TEST_F(StartTest, DynamicProgramWithRunParameterFileSetsTheBatchLock) {
  write_file("ORVA_DEF.DAT", "\nS1\nI1\n\nrun.par\n");
  start(prog::kFentar);
  EXPECT_EQ(ierr, 0);
  EXPECT_FALSE(run_flags().DEFAULTS_BATCH);
  EXPECT_TRUE(run_flags().RUNPAR_FILE_GIVEN);
  EXPECT_EQ(VOKAPA(vsw::IBLOCK), 1);
  EXPECT_EQ(VOKAPA(vsw::IBATCH), 1);
  EXPECT_EQ(runfil, pad("run.par", 72));
  EXPECT_TRUE(std::filesystem::exists("prf-S1-I1.lis"));
}

TEST_F(StartTest, ChosenNamesAreOfferedForChange) {
  write_file("ORVA_DEF.DAT", "BATCH\nS1\nI1\n");
  type("N\nY\nmine.lis\n");
  start(prog::kGrimso);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(namopt, 1);
  EXPECT_EQ(prfile, pad("mine.lis", 60));
  EXPECT_TRUE(std::filesystem::exists("mine.lis"));
}

TEST_F(StartTest, FailuresOfTheStart) {
  struct Case {
    std::string defaults;
    std::string typed;
    std::string label_line;
  };
  const std::vector<Case> cases = {
      // End of the batch input at the first question.
      {"BATCH\nS1\nI1\n", "", " *** AT OR NEAR LABEL 1800, IERR =   -1   ***"},
      // An identifier that would place the print file outside the run folder.
      {"BATCH\n../S1\nI1\n", "Y\n", " *** AT OR NEAR LABEL 2000, IERR =   -1   ***"},
  };
  for (const Case& c : cases) {
    restart();
    write_file("ORVA_DEF.DAT", c.defaults);
    type(c.typed);
    start(prog::kBaldix);
    EXPECT_EQ(ierr, -1) << c.defaults;
    EXPECT_TRUE(contains(output_lines(), " *** ERROR RETURN FROM ROUTINE - INIMOD"));
    EXPECT_TRUE(contains(output_lines(), c.label_line)) << output();
    EXPECT_FALSE(std::filesystem::exists("fort.4"));
    EXPECT_FALSE(std::filesystem::exists("../prb-S1.lis"));
  }
}

TEST_F(StartTest, UnprintableIdentifierIsRefusedBeforeAnythingIsShownOrAsked) {
  for (const std::string defaults : {"BATCH\nAB\001CD\nI1\n", "\nS1\nI\x1B[2J\n"}) {
    restart();
    write_file("ORVA_DEF.DAT", defaults);
    type("Y\n");
    start(prog::kBaldix);
    EXPECT_EQ(ierr, -1);
    const auto lines = output_lines();
    ASSERT_GE(lines.size(), 2u) << output();
    EXPECT_EQ(lines[1].substr(0, 56), " *** ERROR ***  IDENTIFIER NOT ALLOWED IN A FILE NAME : ");
    for (const std::string& line : lines) EXPECT_TRUE(printable_ascii(line)) << line;
    EXPECT_FALSE(shown("System identifier"));  // no banner
    EXPECT_FALSE(shown("Use default file names"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
  }
  // The defaults file's rule stays: a longer identifier is cut to its 8 characters first.
  restart();
  write_file("ORVA_DEF.DAT", "BATCH\nABCDEFGH\001\nI1\n");
  type("Y\n");
  start(prog::kBaldix);
  EXPECT_EQ(ierr, 0);
  EXPECT_TRUE(std::filesystem::exists("prb-ABCDEFGH.lis"));
}

TEST_F(StartTest, TestPrintTable) {
  // The screen amount raised with an @-command at the first question opens the test print.
  type("@ RESULT 5\nY\n11\n2\nfilAdm 3\ndmsdef 5\n");
  start(prog::kBaldix);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(iresu, 5);
  EXPECT_TRUE(contains(output_lines(), " The module allows test print from maximum  10 routines"));
  ASSERT_EQ(nrpri, 2);
  EXPECT_EQ(names[0], "FILADM");
  EXPECT_EQ(names[1], "DMSDEF");
  EXPECT_EQ(amounts[0], 3);
  EXPECT_EQ(amounts[1], 5);
  const auto lines = print_file();
  const std::vector<std::string> table = {
      " ",
      " ",
      "     Test print is wanted from the following routines:",
      "     -------------------------------------------------",
      "     NAME      PRINT AMOUNT",
      "     ----      ------------",
      "     FILADM         3",
      "     DMSDEF         5",
  };
  ASSERT_GE(lines.size(), table.size());
  EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(table.size()), lines.end()),
            table);

  std::int32_t status = 0;
  EXPECT_EQ(IPRINT(nrpri, names, amounts, "DMSDEF", iunit, status), 5);
  EXPECT_EQ(IPRINT(nrpri, names, amounts, "DMS", iunit, status), 0);
  EXPECT_EQ(status, 0);
}

TEST_F(StartTest, NoNamesAskedLeavesTheTableEmpty) {
  // The input program prints little to its print file: a count is taken but no names asked.
  type("@ RESULT 5\nY\n3\n");
  start(prog::kKorvel);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(nrpri, 0);
  std::int32_t status = 0;
  EXPECT_EQ(IPRINT(nrpri, names, amounts, "FILADM", iunit, status), 0);
}

TEST(TestPrintLookupTest, Iprint) {
  const std::array<std::string, 4> names = {"FILADM", "DMSDEF", "FILADM", "GARBAG"};
  const std::array<std::int32_t, 4> amounts = {2, 4, 5, 1};
  std::int32_t ierr = 0;
  EXPECT_EQ(IPRINT(3, names, amounts, "FILADM", 6, ierr), 2);  // the first entry wins
  EXPECT_EQ(IPRINT(3, names, amounts, "DMSDEF", 6, ierr), 4);
  EXPECT_EQ(IPRINT(3, names, amounts, "filadm", 6, ierr), 0);
  EXPECT_EQ(IPRINT(3, names, amounts, "GARBAG", 6, ierr), 0);  // beyond the count
  EXPECT_EQ(IPRINT(0, names, amounts, "FILADM", 6, ierr), 0);
  EXPECT_EQ(IPRINT(9, names, amounts, "GARBAG", 6, ierr), 1);  // never beyond the table
  EXPECT_EQ(ierr, 0);
}

class IprintReportTest : public testing::FrameTest {};

TEST_F(IprintReportTest, NegativeCountIsReported) {
  const std::array<std::string, 1> names = {"FILADM"};
  const std::array<std::int32_t, 1> amounts = {2};
  std::int32_t ierr = 0;
  EXPECT_EQ(IPRINT(-2, names, amounts, "FILADM", kConsoleOutput, ierr), 0);
  EXPECT_EQ(ierr, -1);
  const auto lines = output_lines();
  EXPECT_TRUE(contains(lines, " *** AT OR NEAR LABEL  810, IERR =   -1   ***"));
  EXPECT_TRUE(contains(lines, "   NRPRI =         -2 Limitation of NRPRI : >= 0. !"));
}

TEST(TestPrintLookupTest, Rifpri) {
  const std::array<std::string, 3> names = {"SKYSOL", "OTHER ", "SKYSOL"};
  const std::array<std::int32_t, 3> amounts = {2, 4, 3};
  std::array<std::int32_t, 4> levels = {9, 9, 9, 9};
  std::int32_t f1 = 9, f2 = 9, ierr = 0;
  RIFPRI(1, 3, names, amounts, "SKYSOL", 3, levels, f1, f2, 6, ierr);
  EXPECT_EQ(levels, (std::array<std::int32_t, 4>{3, 3, 3, 9}));  // the last entry wins
  EXPECT_EQ(f1, 0);
  EXPECT_EQ(f2, 1);
  RIFPRI(0, 3, names, amounts, "SKYSOL", 3, levels, f1, f2, 6, ierr);
  EXPECT_EQ(levels, (std::array<std::int32_t, 4>{0, 0, 0, 9}));
  RIFPRI(1, 3, names, amounts, "NOBODY", 4, levels, f1, f2, 6, ierr);
  EXPECT_EQ(levels, (std::array<std::int32_t, 4>{0, 0, 0, 0}));
}

}  // namespace
}  // namespace orva::program_start_test
