// grimso in batch on the dynamic run of the moored barge in its JONSWAP sea (examples/
// dynamic-run): baldix writes the initial-condition file, fentar the time-series file, and
// grimso sets up its files, lists what was stored, analyses the wave elevation at the origin
// and ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dynamic_example_fixture.h"
#include "e2e_support.h"

namespace orva::grimso_run_test {
namespace {

namespace fs = std::filesystem;
using e2e::read_file;

using GrimsoRunTest = e2e::DynamicExampleTest;

TEST_F(GrimsoRunTest, TheDynamicRunIsSetUpListedAndEndedInBatch) {
  ASSERT_TRUE(make_dynamic_run(ORVA_BALDIX, ORVA_FENTAR));
  const fs::path dyn = dynamic_dir();

  // Print amount 2; default plotting parameters; item 1 with dynamic results, no geometry, no
  // appending; item 2 with the channels of the barge's global position. Item 3: the wave
  // elevation at the origin (object 2, its last response type, channel 1), its statistics with
  // 20 classes from -3 to 3 standard deviations, from 100 s on (7692 steps from step 501); Return; the end.
  ASSERT_EQ(run(ORVA_GRIMSO, dyn,
                "@ FILE 2\nY\n1\nN\nN\nN\n2\n1 29\n0\n"
                "3\n1\n2\n\n1\n2\n2\n20 -3.0 3.0\n3\n7692\n501\n1\n6\n0\n99\n"),
            0)
      << screen_;
  const std::string print = read_file(dyn / "prg-BARGE-CALM.lis");
  EXPECT_NE(print.find("     !   VOVIZA is successfully read from :"), std::string::npos) << print;
  EXPECT_NE(print.find("     !   Initial condition is successfully read from : "),
            std::string::npos);
  EXPECT_NE(print.find("     CPU  time  log  seconds     G R I M S O"), std::string::npos);
  EXPECT_NE(print.find("MODULE SUCCESSFULLY TERMINATED"), std::string::npos);
  EXPECT_EQ(print.find("*** ERROR"), std::string::npos);
  // Stored: the forces of the two positioning elements, the global position (heave is series
  // 5), the wave elevation at the barge and at the origin.
  EXPECT_NE(screen_.find("   29   Global position time series       Total     6        3 :     8"),
            std::string::npos)
      << screen_;
  EXPECT_NE(screen_.find("   ORIGO  "), std::string::npos);
  EXPECT_NE(screen_.find("      3    ZG translation Total motion"), std::string::npos);

  // The sea of significant height 2 m has the standard deviation Hs / 4 = 0.5 m; one
  // realisation over 1538 s comes within a few per cent of it.
  const std::size_t block = print.find("Statistics of samplings points :");
  ASSERT_NE(block, std::string::npos) << print;
  EXPECT_NE(print.find("- NP     =       7692", block), std::string::npos) << print.substr(block);
  const std::string tag = "- STADEV =";
  const std::size_t at = print.find(tag, block);
  ASSERT_NE(at, std::string::npos);
  const float stadev = std::stof(print.substr(at + tag.size(), 12));
  EXPECT_NEAR(stadev, 0.5f, 0.025f) << print.substr(block, 600);
  const std::size_t mean = print.find("- AVERAG =", block);
  ASSERT_NE(mean, std::string::npos);
  EXPECT_NEAR(std::stof(print.substr(mean + 10, 12)), 0.0f, 0.05f);
}

// A batch run without the pregenerated-data file names it on the screen, where a user looks
// when the run stops at once: grimso's set-up and hulvet's ("No time series found").
TEST_F(GrimsoRunTest, AMissingPregeneratedDataFileIsNamedOnTheScreen) {
  ASSERT_TRUE(make_dynamic_run(ORVA_BALDIX, ORVA_FENTAR));
  const fs::path dyn = dynamic_dir();
  fs::remove(dyn / "pre-BARGE-CALM.qel");
  const std::string line = " *** Error OPENing file pre-BARGE-CALM.qel (no such file)\n";
  EXPECT_NE(run(ORVA_GRIMSO, dyn, "@ FILE 2\nY\n1\nN\nN\nN\n99\n"), 0);
  EXPECT_NE(screen_.find(line), std::string::npos) << screen_;
  EXPECT_NE(run(ORVA_HULVET, dyn, "3\n1 29 3\n\n99\n"), 0);
  EXPECT_NE(screen_.find(line), std::string::npos) << screen_;
  EXPECT_NE(screen_.find(" No time series found"), std::string::npos) << screen_;
}

// The megabytes that a line gives after "ORVA_MEM=", 0 when there is no such line.
long orva_mem_after(const std::string& text, const std::string& head) {
  const std::size_t at = text.find(head);
  if (at == std::string::npos) return 0;
  const std::size_t mem = text.find("ORVA_MEM=", at);
  if (mem == std::string::npos || mem > text.find('\n', at)) return 0;
  return std::strtol(text.c_str() + mem + 9, nullptr, 10);
}

// A run too long for the smallest work array (ORVA_MEM=4, a million words): grimso says on the
// screen that the series asked for do not fit and which ORVA_MEM takes them, and with that value
// gives their statistics.
TEST_F(GrimsoRunTest, ARunTooLongForTheWorkArrayNamesTheOrvaMemThatTakesIt) {
  ASSERT_TRUE(make_dynamic_run(ORVA_BALDIX, ORVA_FENTAR));
  const fs::path dyn = dynamic_dir();
  std::ofstream(dyn / "run-BARGE.par")
      << "wave_method = 2\npower_of_2_fft = 17\ntime_step = 0.2\n"
         "number_simulation_steps = 80000\n";
  ASSERT_EQ(run(ORVA_FENTAR, dyn, ""), 0) << screen_;
  struct Memory {
    Memory() { set(4); }
    ~Memory() { unsetenv("ORVA_MEM"); }
    void set(long megabytes) { setenv("ORVA_MEM", std::to_string(megabytes).c_str(), 1); }
  } memory;
  // Statistics of the wave elevation at the origin over 79000 steps from step 501.
  const std::string statistics = "@ FILE 2\nY\n1\nN\nN\nN\n"
                                 "3\n1\n2\n\n1\n2\n2\n20 -3.0 3.0\n3\n79000\n501\n1\n6\n0\n99\n";
  run(ORVA_GRIMSO, dyn, statistics);
  const std::string head = " *** The series analysed hold 79000 steps; grimso's work array of "
                           "1000000 words takes series of at most ";
  const long megabytes = orva_mem_after(screen_, head);
  ASSERT_GT(megabytes, 4) << screen_;
  memory.set(megabytes);
  ASSERT_EQ(run(ORVA_GRIMSO, dyn, statistics), 0) << screen_;
  EXPECT_EQ(screen_.find(" *** The series analysed hold"), std::string::npos) << screen_;
  EXPECT_NE(read_file(dyn / "prg-BARGE-CALM.lis").find("- NP     =      79000"),
            std::string::npos);
}
}  // namespace
}  // namespace orva::grimso_run_test
