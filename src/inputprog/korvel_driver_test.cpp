// The input program's frame run in the test's folder: the version query, the plotting
// parameters, the main menu's items, an item that fails in an interactive run, a start that fails,
// and what is written after the end.
#include "inputprog/korvel_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "base/machine_constants.h"
#include "base/test_support.h"
#include "base/units.h"

namespace orva::korvel_driver_test {
namespace {

namespace fs = std::filesystem;

class KorvelTest : public test_support::FolderConsoleTest {
 protected:
  int korvel(const std::string& defaults, const std::string& answers,
             std::vector<const char*> args = {}) {
    write_file("ORVA_DEF.DAT", defaults);
    type(answers);
    input_from_pipe();
    std::vector<const char*> argv = {"korvel"};
    argv.insert(argv.end(), args.begin(), args.end());
    const int status = run_korvel(static_cast<int>(argv.size()), argv.data());
    units().flush_all();  // the print file is read while the run's units are still open
    return status;
  }
  static std::size_t occurrences(const std::string& in, const std::string& text) {
    std::size_t n = 0;
    for (std::size_t at = in.find(text); at != std::string::npos; at = in.find(text, at + 1)) {
      ++n;
    }
    return n;
  }
  std::size_t count(const std::string& text) const { return occurrences(output(), text); }
  static std::vector<std::string> folder() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  static constexpr const char* kInteractive = "\nS1\n";
  static constexpr const char* kTable = "     CPU  TIME  LOG  SECONDS     K O R V E L\n";
};

TEST_F(KorvelTest, VersionQueryReturnsWithoutTheTable) {
  EXPECT_EQ(korvel(kInteractive, "", {"-v"}), 0);
  EXPECT_EQ(output_lines().size(), 1u) << output();
  EXPECT_EQ(output().rfind("ORVA korvel ", 0), 0u) << output();
  EXPECT_EQ(output().find("CPU  TIME"), std::string::npos);
  EXPECT_EQ(folder(), std::vector<std::string>{"ORVA_DEF.DAT"});
}

TEST_F(KorvelTest, OwnPlottingParametersAndTheCouplingItemThatDoesNothing) {
  // Default file names; own plotting parameters with a plot file name of 20 characters; item 2
  // twice; the end.
  ASSERT_EQ(korvel(kInteractive, "Y\nN\n12 34 abcdefghijklmnopqrst\n2\n2\n99\n"), 0) << output();
  const KorvelState& s = korvel_state();
  EXPECT_EQ(s.screen_device, 12);
  EXPECT_EQ(s.plot_device, 34);
  EXPECT_EQ(s.plot_file, pad("abcdefghijklmnop", 23));
  // The menu is offered again after each item 2.
  EXPECT_EQ(count("KORVEL MAIN MENU"), 3u) << output();
  // The table on the screen, with no time for the coupling item.
  const std::string out = output();
  const std::size_t table = out.find(kTable);
  ASSERT_NE(table, std::string::npos) << out;
  EXPECT_NE(out.find("\n     COUPLING DATA MANIPULATION        0.000\n", table), std::string::npos)
      << out.substr(table);
  EXPECT_NE(out.find("\n     BODY DATA MANIPULATION            0.000\n", table), std::string::npos);
  EXPECT_NE(out.find("MODULE SUCCESSFULLY TERMINATED", table), std::string::npos);
  // After the end the print file's name; no plot was drawn, so no plot-file line.
  EXPECT_NE(out.find("\n\n     PRINT FILE IS :\n     prk-S1.lis", table), std::string::npos);
  EXPECT_EQ(out.find("Your plot was written"), std::string::npos);
  EXPECT_NE(read_file("prk-S1.lis").find(kTable), std::string::npos);
}

TEST_F(KorvelTest, AFailedItemInAnInteractiveRunIsNotedAndTheMenuComesBack) {
  // Default names and plotting parameters; item 1 with the default body, reading it from a
  // system description file that is not there: the body menu says so and comes back with the
  // body; left with the deletion. Then item 3, the environment editor reading the same missing
  // file: the main menu notes the failure and comes back; the end.
  const std::string body = "1\n\n\n\n";
  ASSERT_EQ(korvel(kInteractive, "Y\nY\n" + body + "2\n1\n0\nY\n3\n1\n99\n"), 0) << output();
  const std::vector<std::string> lines = output_lines();
  const auto failed =
      std::find(lines.begin(), lines.end(), " *** ERROR ***  Read body data HAS FAILED");
  ASSERT_NE(failed, lines.end()) << output();
  ASSERT_NE(failed + 1, lines.end());
  EXPECT_EQ(*(failed + 1), "     The body is kept as it was before");
  EXPECT_EQ(count("Body data will be deleted - continue ?"), 1u);
  const std::string notice =
      " *** ERROR *** DURING EXECUTION OF : " + pad("Environment data manipulation", 60);
  const auto at = std::find(lines.begin(), lines.end(), notice);
  ASSERT_NE(at, lines.end()) << output();
  ASSERT_NE(at + 1, lines.end());
  EXPECT_EQ(*(at + 1), "     FURTHER INFORMATION ON PRINT FILE : " + pad("prk-S1.lis", 60));
  EXPECT_EQ(*(at - 1), "");
  // The menu again after the notice.
  const std::size_t after = output().find(notice);
  EXPECT_NE(output().find("KORVEL MAIN MENU", after), std::string::npos);
  const std::string print = read_file("prk-S1.lis");
  EXPECT_NE(print.find(" *** ERROR ***  Read body data HAS FAILED"), std::string::npos) << print;
  EXPECT_NE(print.find("ERROR RETURN FROM ROUTINE - INPENV"), std::string::npos) << print;
  EXPECT_NE(print.find("* E x i t    b o d y   m a n i p u l a t i o n *"), std::string::npos);
  EXPECT_NE(print.find("MODULE SUCCESSFULLY TERMINATED"), std::string::npos);
}

TEST_F(KorvelTest, AFailedStartReportsKorvelAndEndsWithTheTableOnTheScreen) {
  // An identifier that cannot be printed fails the start before the print file opens.
  EXPECT_EQ(korvel("\nB\x01\n", ""), 1);
  const std::string out = output();
  const std::size_t report = out.find(
      " *** ERROR RETURN FROM ROUTINE - KORVEL\n"
      " *** AT OR NEAR LABEL  100, IERR =   -1   ***\n");
  ASSERT_NE(report, std::string::npos) << out;
  EXPECT_LT(out.find("ERROR RETURN FROM ROUTINE - INIMOD"), report);
  const std::size_t table = out.find(kTable);
  ASSERT_NE(table, std::string::npos) << out;
  EXPECT_LT(report, table);
  EXPECT_LT(table, out.find("MODULE TERMINATED WITH ERROR"));
  // Once each, and nothing written to a print unit that holds no file.
  EXPECT_EQ(count(kTable), 1u) << out;
  EXPECT_EQ(count("MODULE TERMINATED WITH ERROR"), 1u) << out;
  EXPECT_EQ(folder(), std::vector<std::string>{"ORVA_DEF.DAT"});
  // No blank print-file name: the closing lines say that none was written.
  EXPECT_EQ(out.find("PRINT FILE IS :"), std::string::npos) << out;
  EXPECT_NE(out.find("\n     NO PRINT FILE WAS WRITTEN :\n"
                     "     THE START OF THE RUN FAILED BEFORE ONE WAS NAMED\n"),
            std::string::npos)
      << out;
}

TEST_F(KorvelTest, AfterTheEndThePrintFileAndThePlotFile) {
  // The print unit of the page control.
  const std::int32_t kPrintUnit = ISETMC(mc::kPrintUnit);
  KorvelState& s = korvel_state();
  s.plot_file = pad("barge.plt", 23);
  s.plot_opened = true;
  RunSettings run;
  run.print_file = pad("prk-S1.lis", 60);
  run.iterm = kConsoleOutput;
  run.iunit = kPrintUnit;
  const std::string plot = "\n     Your plot was written to file: " + pad("barge.plt", 23) + "\n\n";
  for (const std::int32_t ibatch : {0, 1}) {
    SCOPED_TRACE(ibatch);
    clear_output();
    run.ibatch = ibatch;
    // As the frame calls them: the print file's end while it is open, the rest once it closed.
    const std::string name = "print-" + std::to_string(ibatch) + ".lis";
    OpenOptions print;
    print.status = FileStatus::New;
    ASSERT_EQ(units().open(kPrintUnit, name, print), 0);
    korvel_print_file_end(run, 0);
    EXPECT_EQ(output(), "");
    ASSERT_EQ(units().close(kPrintUnit), 0);
    korvel_after_end(run, 0);
    EXPECT_EQ(occurrences(output(), plot), 1u) << output();
    EXPECT_EQ(output().find("PRINT FILE IS :\n     prk-S1.lis") != std::string::npos, ibatch == 0)
        << output();
    const std::string printed = read_file(name);
    EXPECT_EQ(occurrences(printed, plot), 1u) << printed;
    EXPECT_EQ(printed.find("PRINT FILE IS"), std::string::npos);
    // Nothing is written to the closed print unit.
    EXPECT_FALSE(units().connected(kPrintUnit));
  }
  EXPECT_EQ(folder(), (std::vector<std::string>{"print-0.lis", "print-1.lis"}));
}

}  // namespace
}  // namespace orva::korvel_driver_test
