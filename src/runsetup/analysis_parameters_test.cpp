/*
 * Runs the DEFANA dialog with typed answers and run-parameter keys, then checks the returned
 * status, the words left in the arrays and the text shown. The fixture owns all arrays: each test
 * first describes the environment in ikey and iirwav, optionally sets keys or switches, and then
 * starts the dialog. Answers are consumed in the order of the questions, so a test that adds or
 * drops a question must shift its whole answer string. An empty line takes the default offered.
 */
#include "runsetup/analysis_parameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/switch_table.h"
#include "runadmin/defaults_file.h"
#include "runadmin/runtime_parameters.h"
#include "runadmin/sysdb_slender_waves.h"

namespace orva::analysis_parameters_test {
namespace {

using I32 = std::int32_t;
namespace sy = sysdb::isys;
namespace iw = sysdb::iirwav;

// The arrays of the dialog for one environment; the print file is the screen.
class AnalysisTest : public test_support::FolderConsoleTest {
 protected:
  // The views count words from 1 and the vectors from 0, so a657[16] is word 17 and a658[0] is
  // word 1. One sea-state record is enough, as the tests use only the first.
  AnalysisTest() : a650(30), a657(20), iirwav(iw::kRecordWords), ikey(250), a658(20), a12(12) {}

  // An irregular sea state of wind-sea spectrum `spectrum` (spreading 1), with a swell when
  // `swell`.
  void sea_state(I32 spectrum, bool swell = false) {
    sys()(sy::IIRW) = 1;
    // The view writes straight into iirwav, so the record is ready for DEFANA without copying
    // back.
    const auto rec = layout::record_view(iw::kLayout, View1<I32>{std::span(iirwav)});
    rec(iw::kWindSpectrum) = spectrum;
    rec(iw::kWindSpreading) = 1;
    // Both swell words are written also without a swell, so a second call can take an earlier
    // swell away.
    rec(iw::kSwellSpectrum) = swell ? 1 : 0;
    rec(iw::kSwellSpreading) = swell ? 1 : 0;
  }
  void regular_wave() { sys()(sy::IREW) = 1; }
  void wind(I32 type = 1) {
    sys()(sy::IWISTA) = 1;
    windtype = type;
  }
  // Keys of a run-parameter file for one body.
  void keys(std::initializer_list<std::pair<const char*, I32>> values) {
    // The flag tells the dialog that keys exist. It is set before the parameters are initialised,
    // and an empty list of keys is allowed.
    run_flags().RUNPAR_FILE_GIVEN = true;
    I32 ierr = 0;
    INIT_RUNTIMEPARAMETERS(1, ierr);
    for (const auto& [name, value] : values) {
      const std::vector<I32> v = {value};
      set_runtime_integers(name, v, ierr);
      // A failed assertion here leaves only this helper; the calling test goes on.
      ASSERT_EQ(ierr, 0) << name;
    }
  }
  I32 defana(const std::string& answers) {
    type(answers);
    I32 ifile = 0, iresu = 0, ierr = 0;
    // Screen and print file are the same unit here, so IRUNMO is 1 to keep the heading from being
    // shown on the terminal as well.
    DEFANA(a650, windtype, a658, a657, iirwav, ikey, a12, ifile, iresu, 1, kConsoleOutput,
           kConsoleOutput, ierr);
    return ierr;
  }
  layout::RecordOf<sy::kLayout, I32> sys() {
    return layout::record_view(sy::kLayout, View1{std::span(ikey)});
  }
  I32 w650(I32 w) { return View1{std::span(a650)}(w); }
  // Looks through the shown text for part of a question, so a question that was skipped gives
  // false.
  bool asked(const std::string& text) { return shown(text); }

  std::vector<I32> a650, a657, iirwav, ikey;
  std::vector<float> a658, a12;
  I32 windtype = 0;
};

TEST_F(AnalysisTest, NoWavesNoWindAsksTheStepsAndNoFilter) {
  ASSERT_EQ(defana("N\n\n\n\n"), 0);
  EXPECT_EQ(w650(2), 0);
  EXPECT_EQ(w650(8), 0);
  // Without a series made by FFT the number of steps is taken as it stands, 2000, and the power of
  // two in word 15 stays 0.
  EXPECT_EQ(w650(14), 2000);
  EXPECT_EQ(w650(16), 2000);
  EXPECT_EQ(w650(15), 0);
  EXPECT_TRUE(asked("Max. number of steps - NTMAX")) << output();
  EXPECT_TRUE(asked("Waves are not defined in the environment"));
  EXPECT_FALSE(asked("Integer power of 2"));
  EXPECT_FALSE(asked("Select method for filtering"));
  EXPECT_EQ(View1{std::span(a657)}(17), 0);
  EXPECT_EQ(View1{std::span(a657)}(14), 1);
  EXPECT_FLOAT_EQ(a658[0], 0.5f);
  for (const char* line :
       {"== MAIN ANALYSIS PARAMETERS ==", "     TOTAL MOTION\n",
        "Simulation method for waves", "No waves", "Maximum number of time steps",
        "Time step for integration", "Subdivisions each step"})
    EXPECT_TRUE(shown(line)) << line << "\n" << output();
}

TEST_F(AnalysisTest, TheDefaultsWithWavesAndWind) {
  sea_state(1);
  wind();
  ASSERT_EQ(defana("Y\n\n"), 0);
  EXPECT_EQ(w650(2), 1);
  EXPECT_EQ(w650(8), 1);
  EXPECT_EQ(w650(9), 1);
  EXPECT_EQ(w650(3), 1);
  EXPECT_EQ(w650(10), 1);
  // The step count follows from the power: 2 to the 11th is 2048, which both word 14 and word 16
  // must hold.
  EXPECT_EQ(w650(15), 11);
  EXPECT_EQ(w650(14), 2048);
  EXPECT_EQ(w650(16), 2048);
  EXPECT_EQ(w650(5), 1);
  EXPECT_TRUE(asked("Select method for filtering")) << output();
  EXPECT_FALSE(asked("Select method for calculation of waves"));
  // The filter codes lie one below the menu entries: the default entry 3, "Blocked filter", is
  // stored as 2.
  EXPECT_EQ(View1{std::span(a657)}(17), 2);
  EXPECT_TRUE(shown("Integer power of 2")) << output();
  EXPECT_TRUE(shown("Blocked filter")) << output();
}

TEST_F(AnalysisTest, ARegularWaveMakesTheCombinedEntryCosineOnly) {
  sea_state(1, true);
  regular_wave();
  // A value from before the call in word 17; the final answer 1 must replace it with code 0, so
  // the check below cannot pass on an untouched word.
  a657[16] = 9;
  ASSERT_EQ(defana("N\n3\n\n\n\n\n1\n"), 0);
  EXPECT_TRUE(shown("FFT and Cosine series combined (dummy)")) << output();
  // Entry 3 stores method 3 when a regular wave exists, the same code that entry 4 gives in the
  // next test. No frequency counts are asked, so words 6 and 7 stay 0.
  EXPECT_EQ(w650(2), 3);
  EXPECT_EQ(w650(5), 1);
  EXPECT_EQ(w650(6), 0);
  EXPECT_EQ(w650(7), 0);
  EXPECT_EQ(w650(26), 0);
  EXPECT_FALSE(asked("Number of frequencies"));
  EXPECT_EQ(View1{std::span(a657)}(17), 0);
}

TEST_F(AnalysisTest, TimeDomainWaveComponentsWithASwell) {
  sea_state(1, true);
  ASSERT_EQ(defana("N\n4\n7\n300 50\nY\n\n\n\n\n"), 0);
  EXPECT_EQ(w650(2), 3);
  EXPECT_EQ(w650(3), 7);
  // One answer line fills two words: 300 for the wind sea and 50 for the swell, the second being
  // asked because the sea state has one.
  EXPECT_EQ(w650(6), 300);
  EXPECT_EQ(w650(7), 50);
  EXPECT_EQ(w650(5), 2);
  EXPECT_TRUE(shown("Number of frequencies for swell")) << output();
}

TEST_F(AnalysisTest, PatchPointsOutsideTheAcceptedCountsAreAskedAgain) {
  sea_state(1);
  a12[7] = 10.0f;  // wave period
  // The 100 is refused as a point count and the question comes again, taking 512. The 100 expected
  // in word 6 is a default and has nothing to do with the refused answer.
  ASSERT_EQ(defana("N\n5\n\n\n\n100\n512\n\n\n\n\n\n\n\n"), 0) << output();
  EXPECT_EQ(w650(2), 4);
  EXPECT_EQ(w650(6), 100);  // the cut factor
  EXPECT_EQ(w650(26), 512);
  EXPECT_EQ(w650(27), 128);
  EXPECT_FLOAT_EQ(a658[8], 2048.0f);
  EXPECT_FLOAT_EQ(a658[9], 256.0f);
  EXPECT_TRUE(shown("Number of points not accepted: 100")) << output();
}

TEST_F(AnalysisTest, ABatchRunEndsOnARefusedPatchCount) {
  sea_state(1);
  // The same answers as in the test before, but in batch the refused 100 ends the dialog with -1
  // instead of a new question.
  SETVOK(vsw::IBATCH, 1);
  EXPECT_EQ(defana("N\n5\n\n\n\n100\n"), -1);
  EXPECT_TRUE(shown(" *** ERROR, Wrong input ***")) << output();
  EXPECT_TRUE(shown("ROUTINE - DEFANA")) << output();
  EXPECT_TRUE(shown("LABEL  136")) << output();
}

TEST_F(AnalysisTest, KeysGiveValuesWithoutQuestions) {
  sea_state(1);
  wind(3);
  keys({{"power_of_2_fft", 20}, {"wind_time_series_method", 2}, {"random_seed_wind", 9},
        {"hydrosystemfiltermethod", 1}});
  ASSERT_EQ(defana("Y\n\n"), 0) << output();
  EXPECT_EQ(w650(15), 20);
  // 2 to the 20th, from the key power_of_2_fft.
  EXPECT_EQ(w650(14), 1048576);
  EXPECT_EQ(w650(9), 2);
  EXPECT_EQ(w650(10), 9);
  // Key value 1 is the first menu entry and is stored as 0.
  EXPECT_EQ(View1{std::span(a657)}(17), 0);
}

TEST_F(AnalysisTest, UnderTheBatchLockAFilterWithoutPeriodEndsTheDialog) {
  sea_state(1);
  a12[7] = 8.0f;
  keys({{"hydrosystemfiltermethod", 2}});
  SETVOK(vsw::IBLOCK, 1);
  // No answers are typed: under the lock every value must come from a key or a default. The filter
  // period has neither, so the dialog stops there.
  EXPECT_EQ(defana(""), -1);
  EXPECT_TRUE(shown("hydrosystemfilterperiod")) << output();
  EXPECT_TRUE(shown("LABEL  180")) << output();
  // What was set before the failure stays: the filter method, key 2 stored as 1, and the 2048
  // steps. The period is still 0.
  EXPECT_EQ(View1{std::span(a657)}(17), 1);
  EXPECT_EQ(w650(14), 2048);
  EXPECT_FLOAT_EQ(a658[11], 0.0f);

  // With the key the period is taken.
  I32 ierr = 0;
  set_runtime_real("hydrosystemfilterperiod", 30.0f, ierr);
  ASSERT_EQ(ierr, 0);
  SETVOK(vsw::IBLOCK, 1);
  EXPECT_EQ(defana(""), 0) << output();
  EXPECT_FLOAT_EQ(a658[11], 30.0f);
}

TEST_F(AnalysisTest, AZeroTimeStepIsRefused) {
  // The 0 answers the time step and is refused; 0.2 answers the repeated question.
  ASSERT_EQ(defana("N\n\n0\n0.2\n\n"), 0);
  EXPECT_FLOAT_EQ(a658[0], 0.2f);
}

// The method keys are menu positions, one above the codes the report lines show: each given key
// is echoed with its meaning on the print file and on the screen, also when it is not used.
TEST_F(AnalysisTest, EachMethodKeyIsEchoedWithItsMeaning) {
  constexpr I32 kPrint = 7;
  struct Case {
    bool sea, regular, wind;
    const char* answers;
    std::vector<std::pair<const char*, I32>> given;
    I32 metwav, metwin;
    std::vector<std::string> echoed;
  };
  const std::vector<Case> cases = {
      {true, false, true, "N\n\n\n\n\n\n\n\n",
       {{"wave_method", 1}, {"wind_method", 3}, {"hydrosystemfiltermethod", 2}},
       0,
       2,
       {"Run-parameter key wave_method = 1 : menu entry 1, \"No waves to be calculated\" "
        "(METWAV 0)",
        "Run-parameter key wind_method = 3 : menu entry 3, \"Time domain model\" (METWIN 2)",
        "Run-parameter key hydrosystemfiltermethod = 2 : not used, no waves calculated"}},
      {true, true, false, "N\n\n\n\n\n\n\n\n",
       {{"wave_method", 3}, {"hydrosystemfiltermethod", 3}},
       3,
       0,
       {"Run-parameter key wave_method = 3 : menu entry 3, \"FFT and Cosine series combined "
        "(dummy)\" (METWAV 3)",
        "Run-parameter key hydrosystemfiltermethod = 3 : menu entry 3, \"Blocked filter\" "
        "(LFILT 2)"}},
      {false, false, false, "N\n\n\n\n\n\n\n\n",
       {{"wave_method", 2}, {"wind_method", 2}},
       0,
       0,
       {"Run-parameter key wave_method = 2 : not used, no waves in the environment",
        "Run-parameter key wind_method = 2 : not used, no wind in the environment"}},
      {true, false, true, "Y\n\n\n\n\n\n\n\n",
       {{"wave_method", 1}, {"wind_method", 1}},
       1,
       1,
       {"Run-parameter key wave_method = 1 : not used, default analysis parameters (FFT)",
        "Run-parameter key wind_method = 1 : not used, default analysis parameters (FFT)"}},
  };
  for (const Case& c : cases) {
    // Each case starts from a new run and cleared environment arrays, as the fixture is built once
    // for the whole loop. The arrays a657, a658 and a12 are carried over.
    restart();
    std::fill(a650.begin(), a650.end(), 0);
    std::fill(ikey.begin(), ikey.end(), 0);
    std::fill(iirwav.begin(), iirwav.end(), 0);
    windtype = 0;
    if (c.sea) sea_state(1);
    if (c.regular) regular_wave();
    if (c.wind) wind(1);
    keys({});
    for (const auto& [name, value] : c.given) {
      I32 st = 0;
      set_runtime_integers(name, std::vector<I32>{value}, st);
      ASSERT_EQ(st, 0) << name;
    }
    ASSERT_EQ(units().open(kPrint, "print.lis", {}), 0);
    type(c.answers);
    I32 ifile = 0, iresu = 0, ierr = 0;
    // Called directly and not through defana, because the print file must be a unit of its own for
    // both echoes to be checked.
    DEFANA(a650, windtype, a658, a657, iirwav, ikey, a12, ifile, iresu, 0, kConsoleOutput, kPrint,
           ierr);
    // Closed before reading, so that all lines are in the file.
    units().close(kPrint);
    EXPECT_EQ(ierr, 0) << output();
    const std::string print = read_file("print.lis");
    EXPECT_EQ(w650(2), c.metwav) << print;
    EXPECT_EQ(w650(8), c.metwin) << print;
    for (const std::string& line : c.echoed) {
      // On the print file the echo must be a whole line indented by five blanks; on the screen it
      // is enough that the text appears.
      EXPECT_NE(print.find("\n     " + line + "\n"), std::string::npos) << line << "\n" << print;
      EXPECT_TRUE(shown(line)) << line << "\n" << output();
    }
  }
}

}  // namespace
}  // namespace orva::analysis_parameters_test
