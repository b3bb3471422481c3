#include "exportprog/hulvet_driver.h"
#include "exportprog/export_setup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/format.h"
#include "base/test_support.h"
#include "base/units.h"
#include "small_run.h"
#include "plotting/graphics_package.h"
#include "plotting/testing/graphics_recorder.h"

namespace orva::hulvet_driver_test {
namespace {

// hulvet runs in the test's folder on the identifiers BARGE and RUN1; its print file is
// prh-BARGE-RUN1.lis.
class HulvetTest : public test_support::FolderConsoleTest {
 protected:
  int hulvet(const std::string& answers) {
    write_file("ORVA_DEF.DAT", "BATCH\nBARGE\nRUN1\n");
    type(answers);
    input_from_pipe();
    const char* argv[] = {"hulvet"};
    const int status = hulvet_main(1, argv);
    units().flush_all();
    return status;
  }
  std::string print_file() const { return read_file("prh-BARGE-RUN1.lis"); }
  static bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
  }
};

TEST_F(HulvetTest, StartListsTheSeriesAndEndsWithTheClosingLines) {
  e2e::SmallRunFiles files;
  std::string error;
  ASSERT_TRUE(e2e::write_small_run({}, files, error)) << error;
  // Default names; item 1 (the summary, then no channel list); 99.
  EXPECT_EQ(hulvet("Y\n1\n0\n99\n"), 0) << output();
  const std::string screen = output();
  EXPECT_TRUE(has(screen, "\nHULVET reads time series from\n ORVA \"qel\" and \"ffi\" files\n\n"
                          " Time series 1 to      6 can be selected.\n\n\n"
                          "  EXPORT OF TIME SERIES\n"))
      << screen;
  EXPECT_TRUE(has(screen, " 8 : DIRECT ACCESS\n     ASCII info. file (*.tdi / *.txt)\n"
                          "   + Direct access file (*.tda)\n"));
  EXPECT_TRUE(has(screen, "HULVET main menu"));
  EXPECT_TRUE(has(screen, "Global position time series"));  // the listing of item 1
  EXPECT_TRUE(has(screen, "\n\nTime series info has been written\n to file: prh-BARGE-RUN1.lis"))
      << screen;
  EXPECT_FALSE(has(screen, "No time series found"));
  const std::string print = print_file();
  // The series table: one header per object and response type, one line per channel.
  EXPECT_TRUE(has(print, "\n\n Body  1  BARGE1     Resp  29 Global position time series"
                         "      Total       6\nIarr Ibody Iresp Ichan  Ident          Name\n"
                         "    1   1  29      1        1 "))
      << print;
  EXPECT_TRUE(has(print, "\n    6   1  29      6        6 ")) << print;
  EXPECT_FALSE(has(print, "\n    7 "));
  EXPECT_FALSE(has(print, "MODULE TERMINATED"));  // no ENDMOD
}

TEST_F(HulvetTest, AMovedTimeSeriesFileEndsTheRunWithAnError) {
  e2e::SmallRunFiles files;
  std::string error;
  ASSERT_TRUE(e2e::write_small_run({}, files, error)) << error;
  std::filesystem::rename(files.time_series, "moved.ffi");
  EXPECT_EQ(hulvet("Y\n99\n"), 1);
  const std::string screen = output();
  EXPECT_TRUE(has(screen, "\n**********************\n No time series found\n"
                          "**********************\n\n"))
      << screen;
  EXPECT_TRUE(has(screen, "Time series info has been written\n to file: prh-BARGE-RUN1.lis"));
  EXPECT_FALSE(has(screen, "HULVET main menu"));
  const std::string print = print_file();
  const std::size_t setup = print.find("INIH4Q");
  ASSERT_NE(setup, std::string::npos) << print;
  EXPECT_NE(print.find("1500", setup), std::string::npos) << print;
  const std::size_t hulvet = print.find("HULVET", setup);
  ASSERT_NE(hulvet, std::string::npos) << print;
  EXPECT_NE(print.find("400", hulvet), std::string::npos) << print;
}

TEST_F(HulvetTest, AStartThatFailsBeforeThePrintFileSaysNothingWasWritten) {
  // An identifier that cannot be printed fails the start before the print file is named.
  write_file("ORVA_DEF.DAT", "BATCH\nB\x01\n");
  type("");
  input_from_pipe();
  const char* argv[] = {"hulvet"};
  EXPECT_EQ(hulvet_main(1, argv), 1);
  units().flush_all();
  const std::string screen = output();
  EXPECT_TRUE(has(screen, "ERROR RETURN FROM ROUTINE - HULVET")) << screen;
  EXPECT_FALSE(has(screen, "Time series info has been written")) << screen;
  EXPECT_TRUE(has(screen, "\n\nTime series info has not been written:\n"
                          " the start of the run failed before a print file was opened\n"))
      << screen;
}

TEST_F(HulvetTest, TheTitleTakesTheDirectoryWithoutTheAutomounterPrefix) {
  const char* old = std::getenv("PWD");
  const std::string saved = old != nullptr ? old : "";
  struct Case {
    const char* pwd;
    std::string directory;
  };
  for (const Case& c : {Case{"/tmp_mnt/run1", "/run1"}, Case{"/home/x", "/home/x"},
                        Case{nullptr, ""}}) {
    if (c.pwd != nullptr) {
      setenv("PWD", c.pwd, 1);
    } else {
      unsetenv("PWD");
    }
    std::string dir(66, 'x');
    GET_CAT(dir);
    EXPECT_EQ(dir, c.directory + std::string(66 - c.directory.size(), ' '));
  }
  if (old != nullptr) setenv("PWD", saved.c_str(), 1);
  const std::string title = hulvet_title("18-DEC-2026 09:30", "BARGE", "RUN1", "/run1");
  ASSERT_EQ(title.size(), 120u);
  EXPECT_EQ(title.substr(0, 18), "HULVET - TOLBERAN ");
  EXPECT_EQ(title.substr(18, 17), "18-DEC-2026 09:30");
  EXPECT_EQ(title.substr(36, 8), "BARGE   ");
  EXPECT_EQ(title.substr(45, 8), "RUN1    ");
  EXPECT_EQ(title.substr(54, 6), "/run1 ");
}


// Body 1 stores six total-force channels (series 1-6) and the heave and roll of its motion
// (type 29, codes 3 and 4: series 7 and 8); series 7 holds 1..10, series 8 a roll of 0.1 rad.
e2e::SmallRunPlan motion_plan(std::int32_t nsteps = 10) {
  e2e::SmallRunPlan plan;
  plan.nsteps = nsteps;
  plan.groups = {{1, 7, {1, 2, 3, 4, 5, 6}}, {1, 29, {3, 4}}};
  plan.value = [](std::int32_t s, std::int32_t n) {
    return s == 7 ? static_cast<float>(n) : (s == 8 ? 0.1f : 0.0f);
  };
  return plan;
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class HulvetRunTest : public HulvetTest {
 protected:
  void SetUp() override {
    HulvetTest::SetUp();
    e2e::SmallRunFiles files;
    std::string error;
    ASSERT_TRUE(e2e::write_small_run(motion_plan(), files, error)) << error;
  }
};

// The work array has its fixed size: a run whose series do not fit is refused with the longest
// series it takes, and a run of that length is analysed (the heave, series 7, holds 1..n).
TEST_F(HulvetTest, ARunLongerThanTheWorkArrayTakesNamesTheLongestItTakes) {
  e2e::SmallRunFiles files;
  std::string error;
  ASSERT_TRUE(e2e::write_small_run(motion_plan(400'000), files, error)) << error;
  EXPECT_NE(hulvet("Y\n3\n1 29 1\n\n99\n"), 0);
  const std::string refused = output();
  const std::string head = " *** The series of this run hold 400000 steps; hulvet's work array "
                           "of 4000000 words takes series of at most ";
  const std::size_t at = refused.find(head);
  ASSERT_NE(at, std::string::npos) << refused;
  const std::int32_t longest = std::stoi(refused.substr(at + head.size()));
  // 13 words a step of 4,000,000 less what the stored run holds.
  EXPECT_LT(longest, 4'000'000 / 13);
  EXPECT_GT(longest, 250'000);
  EXPECT_TRUE(has(print_file(), head + std::to_string(longest) + " steps; ORVA_MEM="));

  clear_output();
  ASSERT_TRUE(e2e::write_small_run(motion_plan(longest), files, error)) << error;
  EXPECT_EQ(hulvet("Y\n3\n1 29 1\n\n99\n"), 0) << output();
  const std::string screen = output();
  EXPECT_FALSE(has(screen, "*** The series of this run hold")) << screen;
  EXPECT_TRUE(has(screen, "Statistics of series. Point      1 to" +
                              fmt_i(longest, 7) + "\n"))
      << screen;
}

// ORVA_MEM sizes the work array as it does grimso's: the refusal of a long run names the size
// that takes it, and with that size the run is analysed.
TEST_F(HulvetTest, OrvaMemMakesRoomForALongRun) {
  e2e::SmallRunFiles files;
  std::string error;
  ASSERT_TRUE(e2e::write_small_run(motion_plan(400'000), files, error)) << error;
  EXPECT_NE(hulvet("Y\n3\n1 29 1\n\n99\n"), 0);
  const std::string refused = output();
  const std::string head = "; ORVA_MEM=";
  const std::size_t at = refused.find(head);
  ASSERT_NE(at, std::string::npos) << refused;
  const std::size_t from = at + head.size();
  const std::string megabytes = refused.substr(from, refused.find(' ', from) - from);
  EXPECT_TRUE(has(refused, head + megabytes + " (megabytes) takes them\n")) << refused;
  // 13 words a step: 400,000 steps take more than 5,200,000 words, 20.8 MB of 250,000 words.
  EXPECT_GE(std::stoi(megabytes), 21);
  EXPECT_LE(std::stoi(megabytes), 24);

  clear_output();
  setenv("ORVA_MEM", megabytes.c_str(), 1);
  const int status = hulvet("Y\n3\n1 29 1\n\n99\n");
  unsetenv("ORVA_MEM");
  EXPECT_EQ(status, 0) << output();
  EXPECT_TRUE(has(output(), "Statistics of series. Point      1 to 400000\n")) << output();
}

TEST_F(HulvetRunTest, SettingsThenStatisticsByNumber) {
  // Item 2: format (offered 2), method (offered 1), return; item 3 with series 7 and 8; 99.
  EXPECT_EQ(hulvet("Y\n2\n2\n\n3\n\n0\n3\n7 8\n\n99\n"), 0) << output();
  const std::string screen = output();
  EXPECT_TRUE(has(screen, "\n\n Statistics of series. Point      1 to     10\n")) << screen;
  EXPECT_TRUE(has(screen, "\n    7  1.000      10.00      5.500      3.028      0.000      1.776"))
      << screen;
  // The roll in degrees: 0.1 x 180 / pi.
  EXPECT_TRUE(has(screen, "\n    8  5.730      5.730      5.730      0.000      0.000      0.000"))
      << screen;
  EXPECT_TRUE(has(print_file(), "\n    7  1.000      10.00      5.500      3.028      0.000"));
}

TEST_F(HulvetRunTest, ConstantSeriesAreSkippedUnlessNamed) {
  RecordingGraphicsDevice device;
  install_graphics_device(&device);
  // Item 4 by body, response and channel: the whole type-29 block; device 72.
  EXPECT_EQ(hulvet("Y\n4\n1 29 ALL\n\n\n99\n"), 0) << output();
  EXPECT_EQ(device.calls_of(GraphicsEntry::PLOTAB).size(), 3u);  // series 7 only
  EXPECT_TRUE(has(output(), "\n Arr    8 skipped.")) << output();
  device.clear();
  restart();
  install_graphics_device(&device);
  EXPECT_EQ(hulvet("Y\n4\n1 29 2\n\n\n99\n"), 0) << output();  // one named channel
  EXPECT_EQ(device.calls_of(GraphicsEntry::PLOTAB).size(), 3u);
  const auto curves = device.calls_of(GraphicsEntry::PLOTAB);
  // Ten samples: panels from samples 1, 4 and 7 of four samples each, dt 0.5.
  for (std::size_t p = 0; p < curves.size(); ++p) {
    EXPECT_EQ(curves.at(p).x.size(), 4u);
    EXPECT_FLOAT_EQ(curves.at(p).x.front(), 0.5f * static_cast<float>(3 * p));
  }
  install_graphics_device(nullptr);
}

TEST_F(HulvetRunTest, MFileAndDirectAccessRuns) {
  // Item 6 (default name m001), series 8 (channel 2, the roll) by channel; item 8 (default
  // name s_BARGE_002: the counter counts every name dialogue), both series.
  EXPECT_EQ(hulvet("Y\n6\n\n1 29 2\n\n8\n\n1 29 ALL\n\n99\n"), 0) << output();
  const std::string m = slurp("m001.m");
  const std::size_t at = m.find(" B01r29c002 = [ ...\n");
  ASSERT_NE(at, std::string::npos) << m;
  EXPECT_NEAR(std::strtod(m.c_str() + at + 20, nullptr), 5.729578, 1e-6);
  EXPECT_TRUE(m.ends_with("clear array\n% Number of series :    1\n")) << m;
  const std::string screen = output();
  EXPECT_TRUE(has(screen, "\nInfo. about 1 series has been written to file:\n     m001.m\n"))
      << screen;
  EXPECT_TRUE(has(screen, "In this case, LREC = 10 WORDS."));
  EXPECT_EQ(slurp("s_BARGE_002.tda").size(), 4u * 10u * 4u);
  const std::string info = slurp("s_BARGE_002.txt");
  EXPECT_TRUE(info.ends_with("** Number of series :    4\n")) << info;
  EXPECT_TRUE(has(screen, "Info. about: Info_arr + Time_arr + 2 series has been written to file:\n"
                          "     s_BARGE_002.txt\nExtension of direct access file = \"tda\"\n"))
      << screen;
}

TEST_F(HulvetRunTest, TheRecordLengthHintReturnsWhenTheSamplesChange) {
  // Item 8 twice (hint once), settings: skip 2 at the start, 0 at the end; item 8 again.
  EXPECT_EQ(hulvet("Y\n8\n\n1 29 1\n\n8\n\n1 29 1\n\n2\n4\n2\n0\n0\n8\n\n1 29 1\n\n99\n"), 0)
      << output();
  const std::string screen = output();
  const std::size_t first = screen.find("In this case, LREC = 10 WORDS.");
  ASSERT_NE(first, std::string::npos) << screen;
  EXPECT_EQ(screen.find("In this case, LREC = 10 WORDS.", first + 1), std::string::npos);
  EXPECT_TRUE(has(screen, "In this case, LREC = 8 WORDS.")) << screen;
}

// An m-file in a folder that does not exist: the open is said with the reason, and the name
// is asked again (with the next default).
TEST_F(HulvetRunTest, AnExportFileThatCannotBeOpenedIsSaidBeforeTheNameIsAskedAgain) {
  EXPECT_EQ(hulvet("Y\n6\nnodir/vessel\n1 29 2\nvessel\n1 29 2\n\n99\n"), 0) << output();
  const std::string screen = output();
  const std::size_t said = screen.find(" *** Error OPENing file nodir/vessel.m (no such folder)\n");
  ASSERT_NE(said, std::string::npos) << screen;
  EXPECT_NE(screen.find("m002", said), std::string::npos) << screen;
  EXPECT_TRUE(has(slurp("vessel.m"), " B01r29c002 = [ ...\n"));
}

// The name's field holds 30 characters: a longer m-file name is refused with its limit and
// asked again (two names that share their first 30 characters would write one file); a name
// that fits is taken as it is. Four exports in one run.
TEST_F(HulvetRunTest, AnMFileNameLongerThanItsFieldIsRefused) {
  struct Case {
    std::string answer;
    bool fits;
  };
  const std::vector<Case> cases = {{"heave_fits_in_its_field_of_30", true},              // 29
                                   {"heave_of_the_moored_barge_in_a", true},             // 30
                                   {"heave_of_the_moored_barge_in_b_", false},           // 31
                                   {"heave_of_the_moored_barge_in_c_calm_sea_", false}};  // 40
  std::string answers = "Y\n";
  for (std::size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    answers += "6\n" + c.answer + "\n" + (c.fits ? "" : "short" + std::to_string(k) + "\n") +
               "1 29 2\n\n";
  }
  EXPECT_EQ(hulvet(answers + "99\n"), 0) << output();
  const std::string screen = output();
  const std::string refusal =
      " *** The name is refused: a file name takes at most 30 characters\n";
  std::size_t refused = 0;
  for (std::size_t at = screen.find(refusal); at != std::string::npos;
       at = screen.find(refusal, at + 1)) {
    ++refused;
  }
  EXPECT_EQ(refused, 2u) << screen;
  for (std::size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(c.answer);
    const std::string file = c.fits ? c.answer + ".m" : "short" + std::to_string(k) + ".m";
    EXPECT_TRUE(has(slurp(file), " B01r29c002 = [ ...\n"));
    if (!c.fits) EXPECT_FALSE(std::filesystem::exists(c.answer.substr(0, 30) + ".m"));
  }
}

TEST_F(HulvetRunTest, AThirtyCharacterAnswerKeepsItsWholeNameAndExtension) {
  const std::string answer(30, 'd');
  EXPECT_EQ(hulvet("Y\n8\n" + answer + "\n1 29 1\n\n99\n"), 0) << output();
  EXPECT_EQ(slurp(answer + ".tda").size(), 3u * 10u * 4u);
  EXPECT_TRUE(has(slurp(answer + ".txt"), "** Direct access file           : " + answer + ".tda\n"));
}

TEST_F(HulvetTest, AChannelTheRunDidNotStoreIsExportedAsZerosWithAWarning) {
  e2e::SmallRunFiles files;
  std::string error;
  // One stored step only: the storage window holds no series.
  ASSERT_TRUE(e2e::write_small_run(motion_plan(1), files, error)) << error;
  EXPECT_EQ(hulvet("Y\n6\nzero\n1 29 1\n\n99\n"), 0) << output();
  const std::string warning =
      " *** WARNING *** Series    7: body   1, response 29, channel   1 was not stored;"
      " written as zeros";
  EXPECT_TRUE(has(output(), warning)) << output();
  EXPECT_TRUE(has(print_file(), warning));
  EXPECT_TRUE(has(slurp("zero.m"), " B01r29c001 = [ ...\n   0.0000000     ];\n"));
}

}  // namespace
}  // namespace orva::hulvet_driver_test
