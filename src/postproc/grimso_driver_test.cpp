#include "postproc/grimso_driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "extlink/hla_inert.h"
#include "small_run.h"

namespace orva::grimso_driver_test {
namespace {

// grimso runs in the test's folder on the identifiers BARGE and RUN1; its print file is
// prg-BARGE-RUN1.lis.
class GrimsoTest : public test_support::FolderConsoleTest {
 protected:
  int grimso(const std::string& defaults, const std::string& answers) {
    write_file("ORVA_DEF.DAT", defaults);
    type(answers);
    input_from_pipe();
    const char* argv[] = {"grimso"};
    const int status = OUTINIT_S(1, argv);
    units().flush_all();  // the print file is read while the run's units are still open
    return status;
  }
  std::string print_file() const { return read_file("prg-BARGE-RUN1.lis"); }
  static constexpr const char* kBatch = "BATCH\nBARGE\nRUN1\n";
};

TEST_F(GrimsoTest, ListingBeforeTheFilesIsRefusedAndEndsABatchRun) {
  for (const bool ifile2 : {false, true}) {
    SCOPED_TRACE(ifile2);
    restart();
    std::filesystem::remove("prg-BARGE-RUN1.lis");
    // Default file names and plotting parameters, then item 2.
    EXPECT_EQ(grimso(kBatch, std::string(ifile2 ? "@ FILE 2\n" : "") + "Y\nY\n2\n"), 1);
    const std::string print = print_file();
    EXPECT_NE(print.find("\n\n\n *** ERROR ***\n     The INPUT and OUTPUT files must be "
                         "successfully\n     defined before this comand\n"),
              std::string::npos)
        << print << "\nSCREEN\n"
        << output();
    EXPECT_NE(print.find("ERROR RETURN FROM ROUTINE - GRIMSO"), std::string::npos);
    EXPECT_NE(print.find("LABEL 2000"), std::string::npos);
    const std::string rule = "\n     " + std::string(45, '-') + "\n";
    const std::size_t table = print.find("\n     CPU  time  log  seconds     G R I M S O\n");
    EXPECT_EQ(table != std::string::npos, ifile2) << print;
    EXPECT_EQ(print.find("MODULE TERMINATED WITH ERROR") != std::string::npos, ifile2);
    if (ifile2) {
      EXPECT_NE(print.find(rule, table), std::string::npos);
      EXPECT_NE(print.find("\n     List stored data                        0.000\n", table),
                std::string::npos)
          << print;
      EXPECT_NE(print.find("\n     Total                                 "), std::string::npos);
    }
  }
}

TEST_F(GrimsoTest, ASetUpThenTheListingThenTheEnd) {
  e2e::SmallRunFiles files;
  std::string error;
  ASSERT_TRUE(e2e::write_small_run({}, files, error)) << error;
  // Default plotting parameters; item 1 (dynamic results, no geometry, no appending); item 2
  // (the summary, then no channel list); 99.
  EXPECT_EQ(grimso(kBatch, "Y\nY\n1\nN\nN\nN\n2\n0\n99\n"), 0) << output();
  EXPECT_NE(
      output().find(
          "    1   BARGE1   29   Global position time series       Total     6        1 :     6"),
      std::string::npos)
      << output();
}

TEST_F(GrimsoTest, AStaticSnapshotOfTheBodyGeometryIsStored) {
  e2e::SmallRunFiles files;
  std::string error;
  ASSERT_TRUE(e2e::write_small_run({}, files, error)) << error;
  // The barge's description with one outline curve of three points.
  std::string text = read_file(std::string(ORVA_SHARED_TESTDATA_DIR) + "/barge.dat");
  text.insert(text.find("BODY MASS DATA"),
              "BODY GEOM DATA\nCURV DATA\n-50 -15 0\n50 -15 0\n50 15 0\n");
  write_file("sys-BARGE.dat", text);
  // Baldix only with the geometry (default names, no appending); item 4: projection X-Y, all bodies, not skipped; 99.
  EXPECT_EQ(grimso(kBatch, "Y\nY\n1\nY\nN\nY\nN\nN\n4\n3\n0\nN\n99\n"), 0)
      << output() << print_file();
  EXPECT_NE(output().find("     Number of points to be plotted is :          9\n"
                          "     max for JOSTRA is 10000\n"),
            std::string::npos)
      << output();
  EXPECT_NE(print_file().find("Projection type 2D - plot: X-Y coordinates"), std::string::npos);
}

TEST_F(GrimsoTest, AStaticSetUpProposesTheSnapshotAndRefusesTheListing) {
  e2e::SmallRunFiles files;
  std::string error;
  ASSERT_TRUE(e2e::write_small_run({}, files, error)) << error;
  // Baldix only (keeping the initial-condition file's default name, no geometry, no appending):
  // the menu's default is then item 4, which an empty answer takes; its static snapshot in
  // projection 4 finds no geometry to draw, which fails the batch run.
  EXPECT_EQ(grimso(kBatch, "Y\nY\n1\nY\nN\nN\nN\n\n4\n"), 1);
  EXPECT_NE(print_file().find("NO GEOMETRIC DATA TO GIVE ANY SNAPSHOT STORED"), std::string::npos)
      << print_file();
  EXPECT_NE(print_file().find("SNAPSH"), std::string::npos) << print_file();
  restart();
  EXPECT_EQ(grimso(kBatch, "Y\nY\n1\nY\nN\nN\nN\n2\n"), 1);
  EXPECT_NE(print_file().find("defined before this comand"), std::string::npos);
}

TEST_F(GrimsoTest, ASecondSetUpReadsAnotherRunAndWarnsFirst) {
  e2e::SmallRunFiles files;
  std::string error;
  ASSERT_TRUE(e2e::write_small_run({}, files, error)) << error;
  e2e::SmallRunPlan b;
  b.folder = "b";
  b.groups = {{1, 31, {11, 12}}};
  ASSERT_TRUE(e2e::write_small_run(b, files, error)) << error;
  // Interactive, own file names: run A under the default names, then run B's pregenerated-data
  // file named, then the listing.
  const std::string run_a = "N\nN\nN\nN\nN\n";  // baldix only, no name change, geometry, plot
                                                // name, appending
  const std::string run_b = "N\nY\nb/pre-BARGE-RUN1.qel\nN\nN\nN\n";
  // INIMOD: own file names, the print file's kept; default plotting parameters.
  EXPECT_EQ(grimso("\nBARGE\nRUN1\n", "N\nN\nY\n1\n" + run_a + "1\n" + run_b + "2\n0\n99\n"), 0)
      << output();
  const std::string screen = output();
  EXPECT_NE(screen.find(" *** WARNING ***\n     All previous read data is now overwritten"),
            std::string::npos);
  const std::size_t summary = screen.rfind("Summary of responses");
  ASSERT_NE(summary, std::string::npos) << screen;
  EXPECT_NE(screen.find("Local position time series        HF        2        1 :     2", summary),
            std::string::npos)
      << screen.substr(summary);
  EXPECT_EQ(screen.find("Global position time series", summary), std::string::npos);
}

TEST_F(GrimsoTest, AFailedItemIsReportedOnTheScreenAndTheInteractiveRunGoesOn) {
  e2e::SmallRunFiles files;
  std::string error;
  ASSERT_TRUE(e2e::write_small_run({}, files, error)) << error;
  // Interactive with default file names: the set-up; the analysis, whose window question
  // refuses the default response (global position of type 33, not stored); the end.
  EXPECT_EQ(grimso("\nBARGE\nRUN1\n", "Y\nY\n1\nN\nN\nN\n3\n3\n99\n"), 0) << output();
  const std::string screen = output();
  // (Its leading empty line ends the menu's prompt line on the screen.)
  EXPECT_NE(screen.find("\n *** ERROR *** during execution of command :\n *** Time series "
                        "analysis           ***\n\n     For further information confer PRINT "
                        "FILE : \n     prg-BARGE-RUN1.lis"),
            std::string::npos)
      << screen;
  EXPECT_NE(print_file().find("     ICAL =     0 VALUE OUT OF ORDER\n"), std::string::npos)
      << print_file();
  EXPECT_NE(print_file().find("ERROR RETURN FROM ROUTINE - RTSTEP"), std::string::npos);
  EXPECT_NE(print_file().find("ERROR RETURN FROM ROUTINE - ANALYS"), std::string::npos);
  // The end on the screen: the processor times and the print file's name.
  const std::size_t table = screen.find("     CPU  time  log  seconds     G R I M S O");
  ASSERT_NE(table, std::string::npos);
  EXPECT_NE(screen.find("\n     PRINT FILE IS :\n     prg-BARGE-RUN1.lis", table),
            std::string::npos);
  // Print amount 1: nothing of the end reaches the print file.
  EXPECT_EQ(print_file().find("CPU  time  log"), std::string::npos);
}

TEST_F(GrimsoTest, TheEndResignsThroughTheInertInterface) {
  EXPECT_EQ(grimso(kBatch, "@ FILE 2\nY\nY\n99\n"), 0);
  EXPECT_NE(print_file().find("MODULE SUCCESSFULLY TERMINATED"), std::string::npos);
  EXPECT_FALSE(hla_inert::IS_HLA_ENABLED());
}

TEST_F(GrimsoTest, AFailedStartReportsGrimsoAtLabelOneHundred) {
  // An identifier that cannot be printed fails the start.
  EXPECT_EQ(grimso("BATCH\nB\x01\n", ""), 1);
  EXPECT_NE(output().find("ERROR RETURN FROM ROUTINE - GRIMSO"), std::string::npos) << output();
  EXPECT_NE(output().find("LABEL  100"), std::string::npos);
}

TEST_F(GrimsoTest, AWorkArrayThatCannotBeHadIsReportedInFourLines) {
  grimso_allocation_failed(4000000);
  EXPECT_EQ(output(),
            "\nERROR in routine OUTINIT_S: \nInitial allocation of   4000000 words memory "
            "failed.\n\n");
}

}  // namespace
}  // namespace orva::grimso_driver_test
