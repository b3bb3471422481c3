#include "postproc/series_analysis.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "base/machine_constants.h"
#include "base/test_support.h"
#include "base/units.h"
#include "base/work_array.h"
#include "dialogue/switch_table.h"
#include "postproc/analysis_kernels.h"
#include "postproc/file_setup.h"
#include "postproc/loaded_run_fixture.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/sysdb_body.h"
#include "small_run.h"
#include "store/dms.h"
#include "store/file_opener.h"

namespace orva::series_analysis_test {
namespace {

using I32 = std::int32_t;
using SeriesAnalysisTest = test_support::FolderConsoleTest;

TEST_F(SeriesAnalysisTest, ResultsExistForPregeneratedSeriesOrAStoredRange) {
  struct Case {
    I32 nts1, nts2, ical;
    bool results;
  };
  const std::vector<Case> cases = {
      {0, 0, 1, true}, {0, 0, 3, true}, {0, 0, 2, false}, {5, 5, 2, false},
      {1, 2, 2, true}, {1, 100, 0, true}, {10, 3, 2, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LSIM(c.nts1, c.nts2, c.ical), c.results) << c.nts1 << " " << c.nts2 << " " << c.ical;
  }
}

class WindowTest : public SeriesAnalysisTest {
 protected:
  I32 ask(const std::string& answers, I32 nts1, I32 nts2, I32 n, I32 ical, float dt) {
    type(answers);
    I32 ierr = 0;
    RTSTEP(nts1, nts2, n, ical, its1, ntsfil, itjump, nsamp, dt, ifile, iresu, {}, 6, ierr);
    return ierr;
  }
  I32 its1 = -1, ntsfil = -1, itjump = -1, nsamp = -1, ifile = 1, iresu = 0;
};

TEST_F(WindowTest, JumpThreeOverHundredStepsGivesThirtyFourSamples) {
  SETVOK(vsw::IFILE, 1);
  ASSERT_EQ(ask("100\n1\n3\n", 1, 200, 0, 2, 1.0f), 0);
  EXPECT_EQ(ntsfil, 100);
  EXPECT_EQ(its1, 1);
  EXPECT_EQ(itjump, 3);
  EXPECT_EQ(nsamp, 34);  // (3 + 100 - 1) / 3
  EXPECT_TRUE(shown("Specify part of time series to analyse\n"));
  EXPECT_TRUE(shown(std::string(38, '-')));
  EXPECT_TRUE(shown("\n     Analysed time interval:     0.0 (s) -    102.0 (s)\n"));
}

TEST_F(WindowTest, DefaultsCoverTheStoredSteps) {
  // Pregenerated: 2**4 steps from step 1, every step.
  ASSERT_EQ(ask("\n\n\n", 0, 0, 4, 1, 0.5f), 0);
  EXPECT_EQ(ntsfil, 16);
  EXPECT_EQ(its1, 1);
  EXPECT_EQ(itjump, 1);
  EXPECT_EQ(nsamp, 16);
  EXPECT_TRUE(shown("     Analysed time interval:     0.0 (s) -      8.0 (s)\n"));
  // Stored during the simulation, steps 11..40: ten steps end at step 40, so start at 31.
  clear_output();
  ASSERT_EQ(ask("10\n\n\n", 11, 40, 0, 2, 1.0f), 0);
  EXPECT_EQ(ntsfil, 10);
  EXPECT_EQ(its1, 31);
  EXPECT_EQ(nsamp, 10);
  EXPECT_TRUE(shown("     Analysed time interval:    30.0 (s) -     40.0 (s)\n"));
  // Beyond the stored steps the number is asked again.
  clear_output();
  ASSERT_EQ(ask("31\n30\n\n\n", 11, 40, 0, 2, 1.0f), 0);
  EXPECT_EQ(ntsfil, 30);
  EXPECT_EQ(its1, 11);
}

TEST_F(WindowTest, UnknownStorageCodeIsRefused) {
  ASSERT_EQ(ask("", 1, 10, 0, 4, 1.0f), -1);
  EXPECT_TRUE(shown("     ICAL =     4 VALUE OUT OF ORDER\n"));
  EXPECT_TRUE(shown("RTSTEP"));
  EXPECT_TRUE(shown("8010"));
  EXPECT_EQ(ntsfil, -1);
}

TEST_F(WindowTest, PrintedParametersWithIfileTwoAndNoInterval) {
  ifile = 2;
  SETVOK(vsw::IFILE, 2);
  ASSERT_EQ(ask("100\n1\n3\n", 1, 200, 0, 2, 1.0f), 0);
  EXPECT_TRUE(shown("NTSFIL"));
  EXPECT_TRUE(shown("Time step parameters :\n"));
  EXPECT_TRUE(shown("ITJUMP"));
  EXPECT_TRUE(shown("(T)"));
  EXPECT_FALSE(shown("Analysed time interval:"));
}

TEST_F(SeriesAnalysisTest, OutputTypeIsChosenAndPrinted) {
  SETVOK(vsw::IFILE, 2);
  I32 iop = 1, ifile = 2, iresu = 0, ierr = 0;
  bool lplot = false, second = true;
  type("2\n");
  ROUTPA(iop, lplot, second, ifile, iresu, {}, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(iop, 2);
  EXPECT_TRUE(lplot);
  EXPECT_FALSE(second);
  EXPECT_TRUE(shown("with VOKA parameter IFILE.\n"));
  EXPECT_TRUE(shown("the first 2**n first values.\n"));
  EXPECT_TRUE(shown("Spectral analysis"));
  EXPECT_TRUE(shown("IOP"));
  EXPECT_TRUE(shown("Statistic analysis\n"));
}

TEST_F(SeriesAnalysisTest, FailingOutputMenuLeavesThePlotFlagCleared) {
  input_from_pipe();
  SETVOK(vsw::IBATCH, 1);
  I32 iop = 1, ifile = 1, iresu = 0, ierr = 0;
  bool lplot = true, second = true;
  type("");
  ROUTPA(iop, lplot, second, ifile, iresu, {}, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_FALSE(lplot);
  EXPECT_EQ(iop, 1);
  EXPECT_TRUE(shown("ROUTPA"));
}

TEST_F(SeriesAnalysisTest, ClassTableQuestionOffersThePreviousAnswers) {
  SETVOK(vsw::IFILE, 2);
  input_from_pipe();
  I32 ncl = -1, ifile = 2, iresu = 0, ierr = 0;
  float xcmin = 0.0f, xcmax = 0.0f;
  type("\n\n\n\n");
  RSTAST(ncl, xcmin, xcmax, ifile, iresu, {}, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(ncl, 20) << output();
  EXPECT_EQ(xcmin, -3.0f);
  EXPECT_EQ(xcmax, 3.0f);
  EXPECT_TRUE(shown("Statistical parameters :\n"));
  EXPECT_TRUE(shown("XCMAX"));
  // The next question offers what was answered.
  type("12 -2.5 2.5\n");
  RSTAST(ncl, xcmin, xcmax, ifile, iresu, {}, 6, ierr);
  EXPECT_EQ(ncl, 12);
  type("\n\n\n\n");
  RSTAST(ncl, xcmin, xcmax, ifile, iresu, {}, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(ncl, 12);
  EXPECT_EQ(xcmin, -2.5f);
  EXPECT_EQ(xcmax, 2.5f);
  EXPECT_EQ(analysis_setup().class_answers, (std::array<float, 3>{12.0f, -2.5f, 2.5f}));
}

TEST_F(SeriesAnalysisTest, SpectrumQuestionsOfferSmoothingAndTheDuration) {
  I32 msm = -1, ifile = 1, iresu = 0, ierr = 0;
  std::array<float, 2> dur = {512.0f, 0.0f};
  type("\n\n");
  RSPEC(msm, dur, ifile, iresu, {}, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(msm, 0);
  EXPECT_EQ(dur[1], 512.0f);  // the first time, the series' duration
  type("4\n3600\n");
  RSPEC(msm, dur, ifile, iresu, {}, 6, ierr);
  EXPECT_EQ(msm, 4);
  EXPECT_EQ(dur[1], 3600.0f);
  dur = {100.0f, 0.0f};
  type("\n\n");
  RSPEC(msm, dur, ifile, iresu, {}, 6, ierr);
  EXPECT_EQ(msm, 4);
  EXPECT_EQ(dur[1], 3600.0f);
  // A failing question fails whatever the print amount, and the duration is not asked.
  ifile = 0;
  input_from_pipe();
  SETVOK(vsw::IBATCH, 1);
  type("");
  clear_output();
  RSPEC(msm, dur, ifile, iresu, {}, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("RSPEC"));
  EXPECT_FALSE(shown("Duration of expected largest"));
}

// A small run loaded as the post-processing program loads it, analysed by batch answers with
// the print file "print.lis".
class AnalysTest : public postproc_test::LoadedRunTest {
 protected:
  void load(const e2e::SmallRunPlan& plan) {
    LoadedRunTest::load(plan);
    ASSERT_TRUE(ldyn_);
  }
  View1<I32> ints(I32 a) { return dms::array_view<I32>(wa_.all(), a); }
  // The integration record and body 1's record, by their words.
  auto intint() {
    return layout::record_view(dynarr::intint::kLayout, ints(dynarr::kIntegrationInts));
  }
  auto body1() { return layout::record_view(sysdb::kbdy::kLayout, ints(sysdb::ipdms::KBDY)); }
  I32 analyse(const std::string& answers, I32 ifile = 1) {
    type(answers);
    SETVOK(vsw::IFILE, ifile);
    I32 iresu = 0, ierr = 0;
    bool xy = false;
    const AnalysisRun run{wa_.all(), ipdms_, key_, dynarr::kChannelGroups, "BARGE", "RUN1"};
    ANALYS(run, xy, ifile, iresu, 6, {}, lpu_, ierr);
    return ierr;
  }
  static I32 count(const std::string& text, const std::string& what) {
    I32 n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
};

// Six channels of type 33 for body 1, stored during the simulation (storage code 2).
e2e::SmallRunPlan stored_run(I32 nsteps) {
  e2e::SmallRunPlan plan;
  plan.nsteps = nsteps;
  plan.groups = {{1, 33, {1, 2, 3, 4, 5, 6}}};
  return plan;
}

TEST_F(AnalysTest, AResponseNeverSimulatedOffersTheChannelSelection) {
  load(stored_run(35));
  ints(dynarr::kChannelKinds)(33) = 2;
  intint()(dynarr::intint::ISTART) = 35;  // nothing stored after step 35
  // Analyse, then the default offered (entry 1) is taken: the channel selection, whose
  // questions find no more answers in the batch run.
  SETVOK(vsw::IBATCH, 1);
  EXPECT_EQ(analyse("6\n\n"), -1);
  EXPECT_TRUE(shown("\n     Time domain simulation has not been run,\n"
                    "     further analysis of selected response is skipped.\n\n"))
      << output();
  EXPECT_EQ(count(output(), "Select option (  1 ) : "), 2);
  EXPECT_TRUE(shown("Responses are stored for the following bodies"));
  const std::string print = print_file();
  EXPECT_NE(print.find("RIDCHA"), std::string::npos) << print;
  EXPECT_NE(print.find("ANALYS"), std::string::npos);
}

TEST_F(AnalysTest, RollIsAnalysedInDegrees) {
  e2e::SmallRunPlan plan = stored_run(35);
  plan.groups = {{1, 29, {1, 2, 3, 4, 5, 6}}};
  plan.value = [](I32 s, I32) { return s == 4 ? 0.1f : 0.0f; };
  load(plan);
  ints(dynarr::kChannelKinds)(29) = 2;
  // Body 1, type 29, channel 4 (roll); Analyse as a time series, no export, no plot; Return.
  EXPECT_EQ(analyse("1\n\n\n4\n6\n1\nN\n0\n"), 0) << output();
  EXPECT_EQ(analysis_setup().sel.idof, 4);
  // The statistics record of the series: count, mean, variance.
  const auto& stat = analysis_kernel_state().stat;
  EXPECT_FLOAT_EQ(stat[0], 35.0f);
  EXPECT_NEAR(stat[1], 5.729578f, 1e-5f);
  EXPECT_NEAR(stat[2], 0.0f, 1e-6f);
  const std::string print = print_file();
  EXPECT_NE(print.find("Time series statistics:"), std::string::npos) << print;
  EXPECT_NE(print.find("BARGE1 "), std::string::npos);
  EXPECT_EQ(print.find("*** ERROR"), std::string::npos);
}

// Body 1 holds dynamic-positioning system 1 with an estimator of kind 2 and its 24 stored
// states, each 1.0: the angles are shown in degrees and the frequencies in hertz.
TEST_F(AnalysTest, EstimatorStatesOfKindTwoAreConvertedByChannel) {
  e2e::SmallRunPlan plan = stored_run(35);
  std::vector<I32> codes(24);
  for (I32 k = 1; k <= 24; ++k) View1<I32>{std::span(codes)}(k) = k;
  plan.groups = {{1, 23, codes}};
  plan.value = [](I32, I32) { return 1.0f; };
  load(plan);
  ints(dynarr::kChannelKinds)(23) = 2;
  ints(dynarr::kChannelKinds)(29) = 2;  // the default window is that of the stored steps
  // The body's positioning system record starts the array (offset 0); its first word is the
  // estimator's kind.
  body1()(sysdb::kbdy::kDpRecord) = 0;
  ASSERT_GE(dms::array_extent(wa_.all(), sysdb::ipdms::KDYN).nwords, 1);
  ints(sysdb::ipdms::KDYN)(1) = 2;
  struct Case {
    I32 channel;
    float shown;
  };
  const float degrees = 57.295776f, hertz = 1.0f / 6.2831855f;
  for (const Case c : {Case{3, degrees}, Case{6, degrees}, Case{12, degrees}, Case{15, degrees},
                       Case{21, degrees}, Case{24, degrees}, Case{16, hertz}, Case{18, hertz},
                       Case{7, 1.0f}, Case{20, 1.0f}}) {
    SCOPED_TRACE(c.channel);
    // Body 1, type 23, the channel; Analyse as a time series, no export, no plot; Return.
    ASSERT_EQ(analyse("1\n\n\n" + std::to_string(c.channel) + "\n6\n1\nN\n0\n"), 0)
        << output();
    EXPECT_NEAR(analysis_kernel_state().stat[1], c.shown, 1e-5f * c.shown);
  }
}

// A run that stores only some estimator states of a kind-2 estimator and the forces and
// directions of two thrusters, every value 0.1: a value is an angle (shown in degrees) or a
// rotation frequency (shown divided by 2 pi) by its code, wherever it sits in its group.
TEST_F(AnalysTest, AnglesAreConvertedByTheirCodesWhicheverChannelsAreStored) {
  e2e::SmallRunPlan plan = stored_run(35);
  plan.groups = {{1, 23, {3, 4, 16, 21}}, {1, 26, {11, 12, 21, 22}}};
  plan.value = [](I32, I32) { return 0.1f; };
  load(plan);
  ints(dynarr::kChannelKinds)(23) = 2;
  ints(dynarr::kChannelKinds)(26) = 2;
  ints(dynarr::kChannelKinds)(29) = 2;
  body1()(sysdb::kbdy::kDpRecord) = 0;
  ints(sysdb::ipdms::KDYN)(1) = 2;
  const double pi = 3.14159265358979;
  const float degrees = static_cast<float>(0.1 * 180.0 / pi);
  const float cycles = static_cast<float>(0.1 / (2.0 * pi));
  struct Case {
    I32 type, channel;
    float shown;
  };
  for (const Case c : {Case{23, 1, degrees},  // code 3, the heading
                       Case{23, 2, 0.1f},     // code 4, a velocity
                       Case{23, 3, cycles},   // code 16, a frequency
                       Case{23, 4, degrees},  // code 21, the heading error
                       Case{26, 1, 0.1f},     // thruster 1's force
                       Case{26, 2, degrees},  // thruster 1's direction
                       Case{26, 3, 0.1f}, Case{26, 4, degrees}}) {
    SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.channel));
    ASSERT_EQ(analyse("1\n\n" + std::to_string(c.type) + "\n" + std::to_string(c.channel) +
                      "\n6\n1\nN\n0\n"),
              0)
        << output();
    EXPECT_NEAR(analysis_kernel_state().stat[1], c.shown, 1e-5f * c.shown);
  }
}

TEST_F(AnalysTest, StatisticsOfAHeaveSineTwiceGiveTheSameTables) {
  e2e::SmallRunPlan plan = stored_run(1024);
  plan.groups = {{1, 29, {1, 2, 3, 4, 5, 6}}};
  // Heave 2 sin(pi t / 8) at the stored step of 0.5 s: 16 s, 32 steps, a period.
  plan.value = [](I32 s, I32 n) {
    return s == 3 ? static_cast<float>(2.0 * std::sin(0.3926991 * 0.5 * (n - 1))) : 0.0f;
  };
  load(plan);
  ints(dynarr::kChannelKinds)(29) = 2;
  // Channel 3 of body 1's type 29; statistics with 20 classes from -3 to 3; Analyse twice.
  SETVOK(vsw::IBATCH, 1);
  EXPECT_EQ(analyse("1\n\n\n3\n2\n2\n\n\n\n\n6\n6\n0\n", 3), 0) << output();
  const std::string print = print_file();
  EXPECT_NE(print.find("NP     =       1024"), std::string::npos) << print;
  EXPECT_NE(print.find("- STADEV =   1.414      (m)\n"), std::string::npos);
  EXPECT_NE(print.find("- RMAX   =   2.000      (m)\n"), std::string::npos);
  EXPECT_NE(print.find("- RMIN   =  -2.000      (m)\n"), std::string::npos);
  EXPECT_NEAR(analysis_kernel_state().stat[1], 0.0f, 1e-6f);
  const std::size_t tables = print.find("DISTRIBUTION DENSITY OF SAMPLING POINTS");
  ASSERT_NE(tables, std::string::npos);
  const std::size_t second = print.find("DISTRIBUTION DENSITY OF SAMPLING POINTS", tables + 1);
  ASSERT_NE(second, std::string::npos);
  const std::size_t length = print.find("CUMULATIVE", tables) - tables;
  EXPECT_EQ(print.substr(second, length), print.substr(tables, length));
}

TEST_F(AnalysTest, ARefusedSpectrumShowsTheRefusalOnly) {
  e2e::SmallRunPlan plan = stored_run(64);
  plan.groups = {{1, 29, {1, 2, 3, 4, 5, 6}}};
  plan.value = [](I32 s, I32 n) {
    return s == 3 ? static_cast<float>(2.0 * std::sin(0.3926991 * 0.5 * (n - 1))) : 0.0f;
  };
  load(plan);
  ints(dynarr::kChannelKinds)(29) = 2;
  SETVOK(vsw::IBATCH, 1);
  // Smoothing 1000 on 64 samples: the kernels refuse the spectrum; then Return.
  EXPECT_EQ(analyse("1\n\n\n3\n2\n3\n1000\n\n6\n0\n"), 0) << output();
  std::string print = print_file();
  EXPECT_EQ(print.find("TSPRI3"), std::string::npos) << print;
  EXPECT_EQ(print.find("OPTION NOT YET IMPLEMENTED"), std::string::npos);
  // Without smoothing the spectrum goes on to its report.
  I32 ierr = 0;
  FILOPN("print.lis", lpu_, 1, 10, 1, 0, 0, 0, 0, ierr);
  EXPECT_EQ(analyse("1\n\n\n3\n2\n3\n0\n\n6\nN\n0\n"), 0);
  print = print_file();
  EXPECT_NE(print.find("Spectrum parameters :"), std::string::npos) << print;
}

// The heave 2 sin(pi t / 8) over 1024 steps of 0.5 s: 32 whole periods, so its spectrum holds
// the variance 2 at 2 pi / 16 rad/s alone, and the zero crossings come every 16 s. The largest
// expected in 512 s, 32 zero crossings, is sqrt(m0) (sqrt(2 ln 32) + 0.5772 / sqrt(2 ln 32)).
TEST_F(AnalysTest, SpectrumOfAHeaveSine) {
  e2e::SmallRunPlan plan = stored_run(1024);
  plan.groups = {{1, 29, {1, 2, 3, 4, 5, 6}}};
  plan.value = [](I32 s, I32 n) {
    return s == 3 ? static_cast<float>(2.0 * std::sin(0.3926991 * 0.5 * (n - 1))) : 0.0f;
  };
  load(plan);
  ints(dynarr::kChannelKinds)(29) = 2;
  SETVOK(vsw::IBATCH, 1);
  // Channel 3; spectral analysis without smoothing, the largest for 512 s; Analyse; no plot.
  EXPECT_EQ(analyse("1\n\n\n3\n2\n3\n0\n512\n6\nN\n0\n", 2), 0) << output();
  const std::string print = print_file();
  EXPECT_NE(print.find("- M0     =   2.000    \n"), std::string::npos) << print;
  EXPECT_NE(print.find("- TZ     =   16.00      (s)\n"), std::string::npos);
  EXPECT_NE(print.find("     EST. LARGEST FOR DUR.     512.00(T) - ZLARG1 =   4.033      (m)\n"),
            std::string::npos);
  EXPECT_EQ(print.find("*** ERROR"), std::string::npos);
}

// A spectrum of 1500 steps of 0.5 s takes the first 1024 (the largest power of two), 0 to 512 s:
// the screen says so beside the whole window, as the print file's warning does.
TEST_F(AnalysTest, TheSpectrumScreenSaysWhichValuesWereAnalysed) {
  e2e::SmallRunPlan plan = stored_run(1500);
  plan.groups = {{1, 29, {1, 2, 3, 4, 5, 6}}};
  plan.value = [](I32 s, I32 n) {
    return s == 3 ? static_cast<float>(2.0 * std::sin(0.3926991 * 0.5 * (n - 1))) : 0.0f;
  };
  load(plan);
  ints(dynarr::kChannelKinds)(29) = 2;
  SETVOK(vsw::IBATCH, 1);
  EXPECT_EQ(analyse("1\n\n\n3\n2\n3\n0\n512\n6\nN\n0\n", 2), 0) << output();
  const std::string screen = output();
  EXPECT_TRUE(shown("\n     Analysed time interval:     0.0 (s) -    750.0 (s)\n"
                    "     Spectral analysis of the first    1024 of    1500 values:     0.0 (s) -"
                    "    512.0 (s)\n"))
      << screen;
  EXPECT_NE(print_file().find("    THE ANALYSIS INCUDES ONLY THE       1024 FIRST VALUES."),
            std::string::npos)
      << print_file();
}

// Two derivation answers of 1 leave a first derivative: the heave's spectrum is that of a
// velocity, in m2/(s rad), not of an acceleration.
TEST_F(AnalysTest, TheLastDerivationAnswerHolds) {
  e2e::SmallRunPlan plan = stored_run(1024);
  plan.groups = {{1, 29, {1, 2, 3, 4, 5, 6}}};
  plan.value = [](I32 s, I32 n) {
    return s == 3 ? static_cast<float>(2.0 * std::sin(0.3926991 * 0.5 * (n - 1))) : 0.0f;
  };
  load(plan);
  ints(dynarr::kChannelKinds)(29) = 2;
  SETVOK(vsw::IBATCH, 1);
  // Channel 3; derivation 1, then 1 again; a spectrum without smoothing; Analyse; the table of
  // the spectrum on the print file (amount 3).
  EXPECT_EQ(analyse("1\n\n\n3\n4\n1\n4\n1\n2\n3\n0\n512\n6\nN\n0\n", 3), 0) << output();
  EXPECT_EQ(analysis_setup().nder, 1);
  const std::string print = print_file();
  EXPECT_NE(print.find("(m2/(s rad))"), std::string::npos) << print;
  EXPECT_EQ(print.find("(m2/(s3rad))"), std::string::npos);
}

// The spectrum of a force after that of a roll: the force's unit squared per rad/s, not the
// roll's text.
TEST_F(AnalysTest, EverySpectrumTakesItsUnitFromItsChannel) {
  e2e::SmallRunPlan plan = stored_run(1024);
  plan.groups = {{1, 29, {1, 2, 3, 4, 5, 6}}, {1, 20, {1}}};
  plan.value = [](I32 s, I32 n) {
    return s == 4 || s == 7 ? static_cast<float>(0.1 * std::sin(0.3926991 * 0.5 * (n - 1))) : 0.0f;
  };
  load(plan);
  ints(dynarr::kChannelKinds)(29) = 2;
  ints(dynarr::kChannelKinds)(20) = 2;
  SETVOK(vsw::IBATCH, 1);
  EXPECT_EQ(analyse("1\n\n29\n4\n2\n3\n0\n512\n6\nN\n"
                    "1\n\n20\n1\n2\n3\n0\n512\n6\nN\n0\n",
                    3),
            0)
      << output();
  const std::string print = print_file();
  const I32 roll = count(print, "(RAD/T)  ((deg s)        )");
  EXPECT_GT(roll, 0) << print;
  EXPECT_EQ(count(print, "(RAD/T)  ((kN)**2*s/rad  )"), roll) << print;
}

TEST_F(AnalysTest, WindowOutsideTheStoredStepsReadsNothingAndOffersTheWindow) {
  load(stored_run(35));
  ints(dynarr::kChannelKinds)(33) = 2;
  intint()(dynarr::intint::ISTART) = 5;
  const I32 free_before = DMSGET(wa_.all(), dms::kPointers, dms::kFreePointer.position());
  // Ten steps from step 1: below the first stored step 5. The default offered next is the
  // window question, answered with steps 5..14; then Return.
  EXPECT_EQ(analyse("3\n10\n1\n1\n6\n\n10\n5\n1\n0\n"), 0);
  const std::string screen = output();
  EXPECT_EQ(count(screen, "\n     Selected time steps outside range\n"
                          "     used in time domain simulation\n\n"), 1)
      << screen;
  EXPECT_EQ(count(screen, "Select option (  3 ) : "), 1);
  EXPECT_EQ(count(screen, "Specify part of time series to analyse"), 2);
  EXPECT_EQ(DMSGET(wa_.all(), dms::kPointers, dms::kFreePointer.position()), free_before);
  EXPECT_EQ(View1<I32>{std::span(ipdms_)}(901), 0);
}

TEST_F(AnalysTest, JumpThreeWindowIsPrintedOnceAndTheArraysGoBack) {
  load(stored_run(120));
  ints(dynarr::kChannelKinds)(33) = 2;
  layout::record_view(dynarr::intreal::kLayout,
                      dms::array_view<float>(wa_.all(), dynarr::kIntegrationReals))(
      dynarr::intreal::DT) = 1.0f;
  const I32 free_before = DMSGET(wa_.all(), dms::kPointers, dms::kFreePointer.position());
  // 100 steps from step 1, jump 3; then Analyse as a time series twice (no export, no plot).
  EXPECT_EQ(analyse("3\n100\n1\n3\n6\n1\nN\n6\n1\nN\n0\n"), 0);
  const std::string screen = output();
  EXPECT_TRUE(shown("\n     Analysed time interval:     0.0 (s) -    102.0 (s)\n")) << screen;
  EXPECT_EQ(DMSGET(wa_.all(), dms::kPointers, dms::kFreePointer.position()), free_before);
  EXPECT_EQ(View1<I32>{std::span(ipdms_)}(901), 0);
  const std::string print = print_file();
  EXPECT_EQ(count(print, "     Analysed time interval:     0.0 (s) -    102.0 (s)\n"), 1)
      << print;
  EXPECT_EQ(print.find("*** ERROR"), std::string::npos);
  EXPECT_EQ(analysis_setup().nsamp, 34);
  EXPECT_FLOAT_EQ(analysis_setup().dt, 3.0f);
}

}  // namespace
}  // namespace orva::series_analysis_test
