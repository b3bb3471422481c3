/*
 * Checks the drift force, its scratch size and the drift damping against tables simple enough to
 * work out the answers by hand. A test fills a DriftCall through table(), picks the waves with
 * regular() or sea(), and lets run() size the scratch and call WAVF2A. The outputs start at marker
 * values, so a result that was written can be told from one left alone. They are not reset between
 * runs, and several tests rely on that by running the same object twice. Printed messages are read
 * back through the fixture.
 */
#include "waves/drift_force.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "base/allocation_probe_new.h"
#include "base/test_support.h"

namespace orva::drift_force_test {
namespace {

constexpr std::int32_t kOut = 6;
constexpr float kPi = 3.1415927f;
constexpr float kDeg = kPi / 180.0f;

// The arguments of one WAVF2A call, with a coefficient table c(direction, frequency).
struct DriftCall {
  // With irew and iirw both 0 there are no waves until regular() or sea() switches one kind on;
  // isel 0 makes an irregular sea the wind sea.
  std::int32_t icode = 1, irew = 0, iirw = 0, isel = 0;
  std::vector<float> rrewav;  // amplitudes, periods, phases, directions
  std::array<std::int32_t, 14> iirwav{};
  std::vector<float> wavsp, wadrp = {0.0f, 0.0f};
  std::int32_t nfreq = 1000;
  float dw = 0.02f;
  // The two table frequencies, in rad/s, bracket the waves used here: a period of 8 s is 2 pi / 8
  // = 0.785.
  std::vector<float> dirt, frt = {0.1f, 5.0f}, coef;
  float head = 0.0f, dhead = 5.0f * kDeg;
  float f = -1.0f, dfdh = -1.0f, tp = -1.0f;
  std::int32_t ierr = 99;
  // 50 reals serve ten spreading directions at 5 each; a sea with more needs a larger work2 before
  // run().
  std::vector<float> work1, work2 = std::vector<float>(50), work3;

  // Direction is the inner loop because COEF runs direction fastest. The frequencies are read from
  // frt as it stands, so a test that changes frt must do so before calling this.
  template <class C>
  void table(std::vector<float> dirs, C c) {
    dirt = std::move(dirs);
    coef.clear();
    for (float w : frt) {
      for (float d : dirt) coef.push_back(c(d, w));
    }
  }
  void regular(float a, float t, float dir) {
    irew = 1;
    rrewav = {a, t, 0.0f, dir};
  }
  void sea(std::int32_t code, std::vector<float> spectrum, std::int32_t ndir) {
    iirw = 1;
    iirwav[4] = code;
    iirwav[12] = ndir;
    wavsp = std::move(spectrum);
  }
  // The wave count follows from rrewav, four reals per wave. Resizing to an unchanged size
  // allocates nothing, so a second run() of the same case costs no heap memory outside WAVF2A
  // either.
  void run() {
    const auto nrew = static_cast<std::int32_t>(rrewav.size() / 4);
    work1.resize(2 * static_cast<std::size_t>(nfreq) + 1);
    work3.resize(frt.size());
    WAVF2A(icode, 1, irew, iirw, isel, nrew, rrewav, iirwav, wavsp, wadrp, nfreq, work1, dw, work2,
           work3, static_cast<std::int32_t>(dirt.size()), static_cast<std::int32_t>(frt.size()),
           dirt, frt, coef, 9.81f, head, dhead, f, dfdh, tp, kOut, ierr);
  }
};

// Steps in whole degrees, so the end direction is met exactly: 0 to 360 by 45 gives nine values,
// both ends included.
std::vector<float> directions(int from, int to, int step) {
  std::vector<float> d;
  for (int a = from; a <= to; a += step) d.push_back(static_cast<float>(a) * kDeg);
  return d;
}

using DriftForceTest = test_support::FolderConsoleTest;

// With a constant table the interpolation cannot affect the result: F = 3 x 2^2 = 12.
TEST_F(DriftForceTest, RegularWaveFeelsCoefficientTimesAmplitudeSquared) {
  DriftCall call;
  call.table(directions(0, 360, 45), [](float, float) { return 3.0f; });
  call.regular(2.0f, 8.0f, 1.0f);
  call.run();
  EXPECT_EQ(call.ierr, 0);
  EXPECT_FLOAT_EQ(call.f, 12.0f);
  EXPECT_EQ(call.tp, 8.0f);
  EXPECT_EQ(call.dfdh, -1.0f);  // ICODE 1 leaves the derivative
}

TEST_F(DriftForceTest, SeaGivesTwiceCoefficientTimesVariance) {
  DriftCall call;
  call.table(directions(0, 360, 45), [](float, float) { return 1.5f; });
  call.sea(23, {4.0f, 10.0f, 3.3f}, 1);  // Hs 4: m0 = 1
  call.wadrp = {0.5f, 2.0f};
  call.run();
  EXPECT_EQ(call.ierr, 0);
  // The tolerance of half a percent leaves room for integrating over a finite band in steps of
  // 0.02.
  EXPECT_NEAR(call.f, 2.0f * 1.5f, 0.005f * 3.0f);
  // The peak is found on the frequency grid: half a step of 0.02 at 0.628 rad/s shifts a 10 s
  // period by about 0.16 s.
  EXPECT_NEAR(call.tp, 10.0f, 0.2f);
  // Spread over five directions the constant coefficient stays what it was; the force sums
  // call this at every evaluation, so it allocates nothing.
  call.iirwav[5] = 1;
  call.iirwav[12] = 5;
  const float unidirectional = call.f;
  // The probe needs the earlier run: it has already brought work1 and work3 to size, so the count
  // of zero also holds for the resizing in run().
  EXPECT_EQ(allocation_probe::count([&] { call.run(); }), 0);
  EXPECT_EQ(call.ierr, 0);
  EXPECT_NEAR(call.f, unidirectional, 1e-4f);
  EXPECT_EQ(output(), "");
}

TEST_F(DriftForceTest, TheScratchServesMoreSpreadingDirectionsThanTheTableHas) {
  // Thirteen table directions, a sea spread over 41: the scratch the callers size from the
  // wave record takes 5 x 41 words, and the constant coefficient gives 2 c m0 = 3 as it does
  // without spreading.
  DriftCall call;
  call.table(directions(0, 360, 30), [](float, float) { return 1.5f; });
  call.sea(23, {4.0f, 10.0f, 3.3f}, 41);
  call.iirwav[5] = 1;
  call.wadrp = {0.5f, 2.0f};
  const std::int32_t n = drift_work_directions(call.iirwav, 13);
  EXPECT_EQ(n, 41);
  // The default 50 reals would be too few for 41 directions.
  call.work2.assign(5 * static_cast<std::size_t>(n), 0.0f);
  call.run();
  EXPECT_EQ(call.ierr, 0) << output();
  EXPECT_NEAR(call.f, 2.0f * 1.5f, 0.005f * 3.0f);
  // The table's directions when the sea has fewer, and no record at all.
  call.iirwav[12] = 5;
  EXPECT_EQ(drift_work_directions(call.iirwav, 13), 13);
  EXPECT_EQ(drift_work_directions({}, 13), 13);
}

// D linear in the relative direction: the heading derivative is exact.
TEST_F(DriftForceTest, HeadingDerivativeOfALinearTable) {
  // The relative direction is 1.0 - 0.2 = 0.8, so the coefficient is 2.4 and F = 2.25 x 2.4 = 5.4.
  // Turning the heading up turns the relative direction down, hence the minus sign in the slope,
  // -1.125. On a straight line the forward and the central difference agree.
  DriftCall call;
  call.table(directions(0, 360, 15), [](float d, float) { return 2.0f + 0.5f * d; });
  call.regular(1.5f, 8.0f, 1.0f);
  call.head = 0.2f;
  for (std::int32_t icode : {3, 2}) {
    call.icode = icode;
    call.run();
    EXPECT_EQ(call.ierr, 0);
    EXPECT_NEAR(call.f, 2.25f * (2.0f + 0.5f * 0.8f), 1e-5f) << icode;
    EXPECT_NEAR(call.dfdh, -2.25f * 0.5f, 1e-4f) << icode;
  }
}

// A table from -180 to 180 degrees: a wave 200 degrees off the heading is the one at -160.
TEST_F(DriftForceTest, RegularWaveWrapsOntoASymmetricTable) {
  DriftCall call;
  // The coefficient is the direction itself, so with unit amplitude F reads back the direction at
  // which the table was entered.
  call.table(directions(-180, 180, 15), [](float d, float) { return d; });
  call.regular(1.0f, 8.0f, 0.3f + 200.0f * kDeg);
  call.head = 0.3f;
  call.run();
  EXPECT_EQ(call.ierr, 0);
  EXPECT_NEAR(call.f, -160.0f * kDeg, 1e-5f);
}

TEST_F(DriftForceTest, NumericSpectrumDirectionByDirection) {
  DriftCall call;
  call.table(directions(0, 360, 45), [](float, float) { return 2.0f; });
  call.sea(100, {0.5f, 1.0f, 1.5f, 0.3f, 1.0f, 1.0f, 1.0f}, 1);
  call.iirwav[8] = 3;
  call.dw = 0.05f;
  call.nfreq = 100;
  call.run();
  EXPECT_EQ(call.ierr, 0);
  // With S = 1 and c = 2 over a band of width 1, F = 2 x 1 x 2 x 1 = 4.
  EXPECT_NEAR(call.f, 4.0f, 1e-4f);  // 2 S c over 0.5 .. 1.5
  // All ordinates are equal, and the period expected is that of the lowest frequency, 0.5.
  EXPECT_FLOAT_EQ(call.tp, 2.0f * kPi / 0.5f);
  // Codes above the numeric one carry no drift.
  call.iirwav[4] = 101;
  // F still holds 4 from the run before, so the zero below shows that it is written and not merely
  // left.
  call.run();
  EXPECT_EQ(call.ierr, 0);
  EXPECT_EQ(call.f, 0.0f);
}

// The two ways of doing nothing differ: ICODE 0 keeps the markers, while a call without waves
// writes zeros. Neither prints a message.
TEST_F(DriftForceTest, NothingToDoAndNoWaves) {
  DriftCall call;
  call.table(directions(0, 360, 45), [](float, float) { return 3.0f; });
  call.icode = 0;
  call.run();
  EXPECT_EQ(call.ierr, 0);
  EXPECT_EQ(call.f, -1.0f);
  call.icode = 3;
  call.run();
  EXPECT_EQ(call.f, 0.0f);
  EXPECT_EQ(call.dfdh, 0.0f);
  EXPECT_EQ(output(), "");
}

TEST_F(DriftForceTest, ErrorsKeepTheOutputs) {
  // One failing call: the inputs that vary, the message lines expected after the leading blank
  // one, and the label as printed, padding included.
  struct Case {
    std::int32_t icode;
    float dhead;
    std::int32_t irew, iirw, ndir, nfreq;
    std::vector<std::string> lines;
    std::string label;
  };
  const Case cases[] = {
      {-1,
       0.1f,
       1,
       0,
       1,
       10,
       {"       ICODE =    -1 Computation code ", "", "must  be : -1 < ICODE < 4 "},
       "8010"},
      // A zero increment fails even without waves.
      {2,
       0.0f,
       0,
       0,
       1,
       10,
       {"       ICODE =     2 Derivation code ", "", "> 1 means derivation w.r. vessel heading"},
       "8060"},
      {1,
       0.1f,
       1,
       1,
       1,
       10,
       {"       ERROR in wave parameters, IREW =     1 IIRW =     1",
        "       One of the parameters must be > 0 and the other = 0"},
       " 110"},
      {1,
       0.1f,
       0,
       1,
       0,
       10,
       {"       NDIR1 =     0 Number of direction(s) for wind sea ",
        "       description must be > 0 "},
       " 110"},
      {1, 0.1f, 0, 1, 1, 0, {"       No. of frequencies =     0 must be > 0 "}, " 110"},
  };
  for (const Case& c : cases) {
    clear_output();
    // A fresh object for each case puts the -1 markers back, and the cleared output makes lines[0]
    // the first line of this case.
    DriftCall call;
    call.table(directions(0, 360, 45), [](float, float) { return 3.0f; });
    call.icode = c.icode;
    call.dhead = c.dhead;
    call.irew = c.irew;
    call.rrewav = {1.0f, 8.0f, 0.0f, 0.0f};
    call.iirw = c.iirw;
    call.iirwav[4] = 23;
    call.iirwav[12] = c.ndir;
    call.wavsp = {4.0f, 10.0f, 3.3f};
    call.nfreq = c.nfreq;
    call.run();
    EXPECT_EQ(call.ierr, -1) << c.label;
    EXPECT_EQ(call.f, -1.0f) << c.label;
    EXPECT_EQ(call.dfdh, -1.0f) << c.label;
    const auto lines = output_lines();
    // This must be an ASSERT: the checks below index lines up to c.lines.size().
    ASSERT_GE(lines.size(), c.lines.size() + 1) << output();
    EXPECT_EQ(lines[0], "") << c.label;
    for (std::size_t k = 0; k < c.lines.size(); ++k) EXPECT_EQ(lines[k + 1], c.lines[k]);
    EXPECT_TRUE(shown("*** ERROR RETURN FROM ROUTINE - WAVF2A")) << output();
    EXPECT_TRUE(shown(c.label + ",")) << output();
    EXPECT_EQ(lines.back(), "       Calculation of WAVE DRIFT FORCE") << c.label;
  }
}

// The table covers 0 to 90 degrees, and a relative direction of 180 stays outside it however it is
// wrapped by full turns.
TEST_F(DriftForceTest, RegularWaveOutsideTheTableFailsAtLabel200) {
  DriftCall call;
  call.table(directions(0, 90, 15), [](float, float) { return 3.0f; });
  call.regular(1.0f, 8.0f, 180.0f * kDeg);
  call.run();
  EXPECT_EQ(call.ierr, -1);
  EXPECT_TRUE(shown("ITERPOLATION OUTSIDE DIRECTION ARRAY")) << output();
  EXPECT_TRUE(shown(" 200,")) << output();
}

TEST_F(DriftForceTest, DriftDampingAtAPeriod) {
  // Periods 5, 10, 20; degree of freedom k has the coefficients k, 2k, 4k.
  std::vector<float> table = {5.0f, 10.0f, 20.0f};
  for (int k = 1; k <= 6; ++k) {
    for (float v : {1.0f, 2.0f, 4.0f}) table.push_back(v * static_cast<float>(k));
  }
  std::array<float, 6> coef{};
  std::int32_t ierr = 5;
  // For k = 1 the last interval rises from 2 at 10 to 4 at 20, a slope of 0.2, which gives 6 at
  // 30.
  INWADD(3, table, 30.0f, coef, kOut, ierr);  // beyond the last period: from the last two
  EXPECT_EQ(ierr, 0);
  for (int k = 1; k <= 6; ++k) EXPECT_FLOAT_EQ(coef[k - 1], 6.0f * static_cast<float>(k));
  INWADD(3, table, 7.5f, coef, kOut, ierr);
  // Halfway between 5 and 10, the second degree of freedom lies between 2 and 4.
  EXPECT_FLOAT_EQ(coef[1], 3.0f);
  // One period: its values everywhere.
  const std::vector<float> single = {8.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f};
  INWADD(1, single, 50.0f, coef, kOut, ierr);
  EXPECT_EQ(coef[5], 6.0f);
  // Periods out of order.
  std::vector<float> unordered = table;
  // The periods become 5, 30, 20, so the last interval runs backwards.
  unordered[1] = 30.0f;
  INWADD(3, unordered, 7.5f, coef, kOut, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("INWADD")) << output();
  EXPECT_TRUE(shown("1100,")) << output();
}

}  // namespace
}  // namespace orva::drift_force_test
