/*
 * Checks the choice of calculation methods at two levels: DEFMET as a whole, starting with its
 * question about default parameters, and WAVMET alone, with the wave method and the asking switch
 * passed directly. A test builds its bodies with make(), marks what is calculated, sets body words
 * and direction tables, and then hands over the whole dialogue as one string of typed lines.
 * Results are read from the method table, the activity codes, the heading lists and the screen
 * text. make() clears the work arrays, so values for them must be set after it.
 */
#include "runsetup/method_parameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "dialogue/switch_table.h"
#include "runadmin/defaults_file.h"
#include "runadmin/runtime_parameters.h"
#include "runsetup/setup_test_fixture.h"
#include "runsetup/wave_method_parameters.h"

namespace orva::method_parameters_test {
namespace {

using I32 = std::int32_t;
using G = ChannelGroup;
namespace kb = sysdb::kbdy;
namespace rb = sysdb::irbdy;

// Angles are written in degrees in the tests and stored in radians in the arrays; answers and
// printed tables use degrees.
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

class MethodTest : public testing::SetupTablesTest {
 protected:
  // Each body gets 18 reals in a677, 7 list lengths in a685, 7 lists of maxdir headings in a686
  // and 6 position values in posini. f1tr and rqtf are not touched here; tests that need them fill
  // them separately.
  void make(const std::vector<std::string>& names, I32 maxdir = 24) {
    SetupTablesTest::make(names);
    maxdir_ = maxdir;
    a650.assign(30, 0);
    a677.assign(static_cast<std::size_t>(18 * nbdy), 0.0f);
    a685.assign(static_cast<std::size_t>(7 * nbdy), 0);
    // At least one element is kept, so the array is not empty when maxdir is 0.
    a686.assign(static_cast<std::size_t>(std::max(7 * nbdy * maxdir, 1)), 0.0f);
    posini.assign(static_cast<std::size_t>(6 * nbdy), 0.0f);
  }
  // The answers are queued before the call because DEFMET reads them while it runs. An empty line
  // takes the default of a question, and a missing or extra question would shift the answers that
  // follow.
  I32 defmet(const std::string& answers) {
    type(answers);
    I32 ierr = 0;
    DEFMET(a650, kNikbdy, kbdy, kNirbdy, rbdy, kNgrp, iact, grpact, ikey, imeth, a677, maxdir_, a685,
           a686, posini, wsdir, 0.0f, 0, f1tr, {}, {}, rqtf, {}, ifile, iresu, 1, kConsoleOutput,
           kConsoleOutput, ierr);
    return ierr;
  }
  // Skips the banner and the default question of DEFMET: ask = 0 takes the defaults silently, ask
  // = 1 puts the menus.
  I32 wavmet(I32 metwav, I32 ask, const std::string& answers) {
    type(answers);
    I32 ierr = 0;
    WAVMET(metwav, kNikbdy, kbdy, kNgrp, iact, grpact, ikey, imeth, ask, a677, maxdir_, a685, a686,
           posini, wsdir, 0.0f, 0, f1tr, {}, {}, rqtf, {}, ifile, iresu, 1, kConsoleOutput,
           kConsoleOutput, ierr);
    return ierr;
  }
  // Heading j of list l of body b, counted from 1. With maxdir 24, list 1 of body 2 starts at
  // element 169.
  float list(I32 b, I32 l, I32 j) {
    return View1<float>{a686}(((b - 1) * 7 + l - 1) * maxdir_ + j);
  }
  I32 count(I32 b, I32 l) { return View1<I32>{a685}((b - 1) * 7 + l); }
  // First-order transfer functions every 15 degrees from 0 to 345 for body b.
  void first_order_directions(I32 b) {
    f1tr.assign(30, 0.0f);
    for (I32 j = 1; j <= 24; ++j) View1<float>{f1tr}(j) = static_cast<float>(15 * (j - 1)) * kDeg;
    k(b, kb::kWaveTrfDirections) = 24;
    k(b, kb::kWaveTrfFrequencies) = 0;
    // The table of body b starts at element 1 of f1tr, so bodies set up this way share the same
    // directions.
    k(b, kb::kF1trStart) = 1;
  }

  I32 maxdir_ = 24;
  float wsdir = 0.0f;
  std::vector<I32> a650, a685;
  std::vector<float> a677, a686, posini, f1tr, rqtf;
};

TEST_F(MethodTest, DefaultsAskNothingAndMarkEveryRowDefault) {
  make({"BARGE", "TUG"});
  View1<I32>{a650}(8) = 2;  // the time-domain wind model
  compute(G::kWindVelocity, 2, {1, 2});
  compute(G::kWindForce, 2, {1, 2});
  compute(G::kLinearCurrentForce, 2, {1, 2});
  compute(G::kRestoringForce, 2, {2});
  // The stiffness model of the body becomes its default restoring method, here 3. Body 1 is not
  // marked for that group and must keep method 0.
  k(2, kb::ISTMOD) = 3;
  r(2, rb::kDriftDamping) = 2;
  ASSERT_EQ(defmet("Y\n"), 0) << output();
  EXPECT_TRUE(shown("     =======================\n     == METHOD PARAMETERS ==\n")) << output();
  EXPECT_FALSE(shown("Wind velocity, BARGE"));
  // Only the one-dimensional wind velocity, code 1 by default.
  EXPECT_TRUE(shown("       1   BARGE       1   One dimensional                         - DEFAULT -"))
      << output();
  EXPECT_EQ(meth(2, G::kWindVelocity, 2), 1);
  EXPECT_EQ(meth(1, G::kWindForce, 1), 2);
  EXPECT_EQ(meth(1, G::kLinearCurrentForce, 1), 2);
  EXPECT_EQ(meth(2, G::kLinearCurrentForce, 2), 1);
  EXPECT_EQ(meth(2, G::kRestoringForce, 1), 3);
  EXPECT_EQ(meth(1, G::kRestoringForce, 1), 0);
  EXPECT_EQ(meth(2, G::kWaveDriftDamping, 1), 2);
  I32 rows = 0;
  for (const std::string& line : output_lines()) {
    // The padded name picks out table rows and passes over other lines that mention a body. The
    // row count checked after the loop keeps the test from passing when no row is printed at all.
    if (line.find("   BARGE   ") == std::string::npos && line.find("   TUG     ") == std::string::npos) continue;
    ++rows;
    EXPECT_NE(line.find("- DEFAULT -"), std::string::npos) << line;
  }
  EXPECT_EQ(rows, 10);
  EXPECT_TRUE(shown("Interpolation on current coefficients")) << output();
}

TEST_F(MethodTest, AChoiceOtherThanTheDefaultIsShownWithoutTheMark) {
  make({"BARGE"});
  compute(G::kLinearCurrentForce, 2, {1});
  // N declines the defaults, 1 selects the static force, and the empty line accepts the default
  // interpolation, so only the second choice carries the mark.
  ASSERT_EQ(defmet("N\n1\n\n"), 0) << output();
  EXPECT_EQ(meth(1, G::kLinearCurrentForce, 1), 1);
  EXPECT_TRUE(shown("Linear current force, BARGE")) << output();
  EXPECT_TRUE(shown("       1   BARGE       1   Static force only\n")) << output();
  EXPECT_TRUE(shown("       1   BARGE       1   Linear interpolation                    - DEFAULT -"));
}

TEST_F(MethodTest, TheLinearCurrentKeyReplacesItsQuestionOnly) {
  make({"BARGE", "TUG"});
  compute(G::kLinearCurrentForce, 2, {1, 2});
  I32 ierr = 0;
  INIT_RUNTIMEPARAMETERS(2, ierr);
  set_runtime_integers("linear_current_force", std::vector<I32>{1, 1}, ierr);
  ASSERT_EQ(ierr, 0);
  run_flags().RUNPAR_FILE_GIVEN = true;
  // After N there is one line per body for the interpolation question: empty for BARGE, which
  // gives 1, and 2 for TUG. Had the force question been put as well, it would have used up these
  // lines.
  ASSERT_EQ(defmet("N\n\n2\n"), 0) << output();
  EXPECT_EQ(meth(1, G::kLinearCurrentForce, 1), 1);
  EXPECT_EQ(meth(2, G::kLinearCurrentForce, 1), 1);
  EXPECT_FALSE(shown("Linear current force, ")) << output();
  EXPECT_TRUE(shown("       2   TUG         1   Static force only")) << output();
  // The interpolation question is still put, default 1.
  EXPECT_TRUE(shown("Interpolation on current coefficients, BARGE")) << output();
  EXPECT_EQ(meth(1, G::kLinearCurrentForce, 2), 1);
  EXPECT_EQ(meth(2, G::kLinearCurrentForce, 2), 2);
}

TEST_F(MethodTest, WindBodiesWithoutCoefficientInterpolationGetNoQuestionOrTable) {
  make({"BARGE", "TUG"});
  compute(G::kWindVelocity, 2, {1, 2});
  compute(G::kWindForce, 2, {1, 2});
  r(1, rb::kWindTurbineRead) = 1;
  k(2, kb::kWindCoefficients) = 1;
  // The empty lines accept the default of whatever is asked. Interpolation is not offered to
  // either body, yet both must keep force code 2.
  ASSERT_EQ(defmet("N\n\n\n\n\n"), 0) << output();
  EXPECT_FALSE(shown("Interpolation on wind force coefficients")) << output();
  EXPECT_EQ(act(1, G::kWindForce), 2);
  EXPECT_EQ(act(2, G::kWindForce), 2);
  EXPECT_EQ(meth(1, G::kWindForce, 2), 0);
  // Without wind nothing at all.
  restart();
  make({"BARGE"});
  // The group is set up with no body, so neither its question nor its table may appear.
  compute(G::kLinearCurrentForce, 0, {});
  ASSERT_EQ(defmet("Y\n"), 0);
  EXPECT_FALSE(shown("Wind velocity"));
  EXPECT_FALSE(shown("current"));
}

// Force transfer functions every 90 degrees (0 to 360) in a sea from 0: a body at heading 10
// degrees turning up to 45 meets the waves from -55 to 35 degrees, so it needs the table's 0
// and the neighbours -90 and 90 beyond, i.e. the headings 90, 0 and -90, printed around its
// own heading; the same at heading 0.
TEST_F(MethodTest, TheHeadingListOfQuarterTurnTablesLiesAroundTheBodysHeading) {
  for (const float heading : {0.0f, 10.0f}) {
    SCOPED_TRACE(heading);
    restart();
    make({"BARGE"});
    compute(G::kFirstOrderWaveForce, 1, {1});
    f1tr.assign(8, 0.0f);
    // Five directions, 0, 90, 180, 270 and 360 degrees, so the first and the last are the same
    // heading.
    for (I32 j = 1; j <= 5; ++j) View1<float>{f1tr}(j) = static_cast<float>(90 * (j - 1)) * kDeg;
    k(1, kb::kWaveTrfDirections) = 5;
    k(1, kb::kWaveTrfFrequencies) = 0;
    k(1, kb::kF1trStart) = 1;
    // The sixth position value of a body is its heading, in radians.
    View1<float>{posini}(6) = heading * kDeg;
    ASSERT_EQ(wavmet(1, 0, ""), 0) << output();
    ASSERT_EQ(count(1, 1), 3);
    for (I32 j = 1; j <= 3; ++j) {
      EXPECT_NEAR(list(1, 1, j), static_cast<float>(90 * (j - 2)) * kDeg, 1e-5f) << j;
    }
    EXPECT_TRUE(shown("     1.ORDER WAVE FORCE is calculated for BARGE    headings :\n     " +
                      std::string(61, '-') + "\n        -90.0000     0.0000    90.0000\n"))
        << output();
  }
}

TEST_F(MethodTest, APregeneratedFirstOrderBodyInterpolatesOverItsHeadingList) {
  make({"BARGE"});
  compute(G::kFirstOrderWaveForce, 1, {1});
  first_order_directions(1);
  ASSERT_EQ(wavmet(1, 0, ""), 0) << output();
  // Choosing interpolation has three effects: method word 2 becomes 2, the activity code rises
  // from 1 to 3, and the retardation force takes the same word.
  EXPECT_EQ(meth(1, G::kFirstOrderWaveForce, 2), 2);
  EXPECT_EQ(act(1, G::kFirstOrderWaveForce), 3);
  EXPECT_EQ(meth(1, G::kRetardationForce, 2), 2);
  // A turn of 45 degrees either way in steps of 15 gives 3 headings on each side and the middle
  // one, 7 in all. Both limits are in the table, so no neighbour beyond them is added.
  ASSERT_EQ(count(1, 1), 7);
  for (I32 j = 1; j <= 7; ++j) EXPECT_NEAR(list(1, 1, j), static_cast<float>(15 * (j - 4)) * kDeg, 1e-5f) << j;
  // Six headings fit on a printed line; the seventh moves to the next.
  EXPECT_TRUE(shown("     1.ORDER WAVE FORCE is calculated for BARGE    headings :\n     " +
                    std::string(61, '-') + "\n        -45.0000   -30.0000   -15.0000     0.0000"
                    "    15.0000    30.0000\n         45.0000\n"))
      << output();
  EXPECT_TRUE(shown("       1   BARGE       2   Interpolation in time domain                45.0000"))
      << output();

  // Answer 1: no correction, no list.
  restart();
  make({"BARGE"});
  compute(G::kFirstOrderWaveForce, 1, {1});
  first_order_directions(1);
  ASSERT_EQ(wavmet(1, 1, "1\n"), 0) << output();
  EXPECT_EQ(meth(1, G::kFirstOrderWaveForce, 2), 1);
  EXPECT_EQ(act(1, G::kFirstOrderWaveForce), 1);
  EXPECT_EQ(meth(1, G::kRetardationForce, 2), 1);
  EXPECT_EQ(count(1, 1), 0);
  EXPECT_FALSE(shown("is calculated for"));
}

TEST_F(MethodTest, SecondOrderDriftModelsAndDerivativeCorrection) {
  make({"BARGE", "TUG"});
  compute(G::kWaveDriftForce, 1, {1});
  // The second body is marked by hand, with the group count raised to match, so that one group
  // holds a pregenerated body (code 1) and a time-domain body (code 2).
  act(2, G::kWaveDriftForce) = 2;
  grp(G::kWaveDriftForce) = 2;
  k(1, kb::kDriftDirections) = 24;
  // Pregenerated body 1 takes "Initial position - average force", then the one-sided
  // derivative with DIRINC 10; time-domain body 2 keeps the Newman model.
  ASSERT_EQ(wavmet(2, 1, "1\n\n2\n10\n"), 0) << output();
  EXPECT_EQ(meth(1, G::kWaveDriftForce, 1), 1);
  EXPECT_EQ(act(1, G::kWaveDriftForce), 3);
  EXPECT_EQ(meth(2, G::kWaveDriftForce, 1), 2);
  EXPECT_EQ(act(2, G::kWaveDriftForce), 2);
  EXPECT_EQ(meth(1, G::kWaveDriftForce, 2), 2);
  EXPECT_EQ(meth(2, G::kWaveDriftForce, 2), 1);
  // Words 13 to 18 are the third block of six among the 18 of body 1; the typed 10 degrees is
  // stored as about 0.1745 radians.
  for (I32 w = 13; w <= 18; ++w) EXPECT_NEAR(View1<float>{a677}(w), 10.0f * kDeg, 1e-6f) << w;
  // Its heading question offered three alternatives only.
  EXPECT_FALSE(shown("4 : Interpolation in time domain")) << output();
  EXPECT_TRUE(shown("       1   BARGE       2   One-sided derivative                        10.0000"))
      << output();
  EXPECT_FALSE(shown("       2   TUG         1   No correction")) << output();
  EXPECT_EQ(count(1, 3), 0);
}

TEST_F(MethodTest, QtfCodesFollowTheQtfData) {
  make({"A", "B", "C"});
  compute(G::kQtfForce, 1, {1, 2, 3});
  k(1, kb::kQtfMode) = 2;
  k(2, kb::kQtfMode) = 2;
  // Body 2 gets three directions in both direction words, which leads to code 22, printed as the
  // full QTF with double summation on directions. Bodies 1 and 3 are left with a single direction
  // and get 12.
  k(2, kb::kQtfDirections) = k(2, kb::kQtfDirections2) = 3;
  k(3, kb::kQtfFrequencies) = k(3, kb::kQtfFrequencies2) = 5;
  rqtf.assign(10, 0.0f);
  for (I32 b = 1; b <= 3; ++b) {
    // Gives bodies 1 and 3 one direction and leaves the three of body 2 as they are.
    k(b, kb::kQtfDirections) = std::max(k(b, kb::kQtfDirections), 1);
    k(b, kb::kRqtfStart) = 1;
  }
  ASSERT_EQ(wavmet(1, 0, ""), 0) << output();
  EXPECT_EQ(meth(1, G::kQtfForce, 1), 12);
  EXPECT_EQ(meth(2, G::kQtfForce, 1), 22);
  EXPECT_EQ(meth(3, G::kQtfForce, 1), 12);  // the full QTF offered and taken by default
  EXPECT_EQ(act(1, G::kQtfForce), 3);
  EXPECT_EQ(meth(1, G::kQtfForce, 2), 2);
  EXPECT_TRUE(shown("       2   B          22                Full QTF\n"
                    + std::string(40, ' ') + "Double summation on directions"))
      << output();
}

TEST_F(MethodTest, ASelectionLongerThanItsListIsRefused) {
  make({"BARGE", "TUG"});
  compute(G::kFirstOrderWaveForce, 1, {1, 2});
  first_order_directions(1);
  for (const auto w : {kb::kWaveTrfDirections, kb::kWaveTrfFrequencies, kb::kF1trStart})
    k(2, w) = k(1, w);
  // Body 2's list holds a mark the refusal must leave.
  for (I32 j = 1; j <= maxdir_; ++j) View1<float>{a686}((7 + 0) * maxdir_ + j) = 9.0f;
  // Length 8 belongs to list 1 of body 2, since each body has seven. Its value 5 must survive the
  // refusal, as must the marks above.
  View1<I32>{a685}(8) = 5;
  // For BARGE, 2 selects interpolation and 180 the largest turn: from -180 to 180 in steps of 15
  // makes 25 headings, one more than the list holds. The call ends with -1 and the length for
  // BARGE stays 0.
  EXPECT_EQ(wavmet(1, 1, "2\n180\n2\n45\n"), -1) << output();
  EXPECT_TRUE(shown("25 wave directions selected for body BARGE, heading list 1: the list holds 24"))
      << output();
  EXPECT_TRUE(shown("ROUTINE - WAVMET")) << output();
  EXPECT_EQ(count(1, 1), 0);
  EXPECT_EQ(count(2, 1), 5);
  for (I32 j = 2; j <= maxdir_; ++j) EXPECT_EQ(list(2, 1, j), 9.0f) << j;
}

}  // namespace
}  // namespace orva::method_parameters_test
