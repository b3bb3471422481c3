// The WAMIT output file's scan and values on files written in its layout: header data, FAC,
// body choice, the period order, heading counting, and the values stored at the words the test
// computes from the layouts.
#include "importers/wamit_output.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "dialogue/switch_table.h"
#include "importers/wamit_test_files.h"

namespace orva::wamit_output_test {
namespace {

using wamit_test_files::full_table;
using wamit_test_files::num;
using wamit_test_files::Out;

constexpr std::int32_t kUnit = 48;
constexpr float kRho = 1.025f, kG = 9.81f;
constexpr double kTwoPi = 6.2831855;

class WamitOutput : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    input_from_pipe();
    SETVOK(1, 0);  // no screen pauses
  }
  void TearDown() override {
    units().close(kUnit);
    FolderConsoleTest::TearDown();
  }
  // Scans `text` answering `answers`; the file stays open for the values.
  std::int32_t scan(const std::string& text, const std::string& answers = std::string(40, '\n')) {
    units().close(kUnit);
    write_file("wamit.out", text);
    OpenOptions o;
    o.status = FileStatus::Old;
    o.action = FileAction::Read;
    EXPECT_EQ(units().open(kUnit, "wamit.out", o), 0);
    file_ = OutsideTextFile(kUnit);
    type(answers);
    s_ = WamitScan{};
    std::int32_t ierr = 0;
    WAMIT1(file_, s_, kRho, kG, dialog_, ierr);
    return ierr;
  }
  // Reads the values into arrays sized as the driver sizes them.
  std::int32_t values() {
    const std::int32_t F = s_.NFREQ1, D = s_.NDIR1;
    const std::int32_t d = std::min(s_.NELEM, 36);
    elements_.assign(static_cast<std::size_t>(3 * d + 2), 0);
    added_.assign(static_cast<std::size_t>((2 * d + 1) * F), 0.0f);
    exc_.assign(static_cast<std::size_t>(D + F + 12 * D * F), 0.0f);
    rao_.assign(exc_.size(), 0.0f);
    drift_.assign(static_cast<std::size_t>(D + F + 6 * D * F), 0.0f);
    const std::int32_t Q = D * F * (s_.NDIR2 + 1) * (s_.NFREQ2 + 1) / 2;
    qtf_.assign(static_cast<std::size_t>(D + F + 6 * Q), 0.0f);
    status_.assign(70, 0);
    const WamitArrays a{View1<std::int32_t>(elements_), View1<float>(added_),
                        View1<float>(exc_),            View1<float>(rao_),
                        View1<float>(drift_),          View1<float>(qtf_),
                        View1<std::int32_t>(status_)};
    std::int32_t ierr = 0;
    WAMIT2(file_, s_, a, kRho, kG, dialog_, ierr);
    return ierr;
  }
  float word(const std::vector<float>& v, std::int32_t w) const {
    return View1<const float>(v)(w);
  }

  std::int32_t ifile_ = 1, iresu_ = 1;
  WamitDialog dialog_{ifile_, iresu_, 6, 0, {}, {}, 6};
  OutsideTextFile file_{kUnit};
  WamitScan s_;
  std::vector<std::int32_t> elements_, status_;
  std::vector<float> added_, exc_, rao_, drift_, qtf_;
};

TEST_F(WamitOutput, HeaderGivesDepthFacMassRestoringAndText) {
  Out f;
  f.length = 2.0;
  f.symmetry = "X=0,Y=0";
  ASSERT_EQ(scan(f.str()), 0) << output();
  EXPECT_EQ(s_.depth, 9999.0f);
  EXPECT_EQ(s_.FAC, 0.001f);
  EXPECT_TRUE(shown("     Water density read from WAMIT file  :    1025.000\n")) << output();
  EXPECT_TRUE(shown("     => Scaling factor FAC               :       0.001\n"));
  EXPECT_EQ(s_.symmetry, 2);
  EXPECT_EQ(s_.length, 2.0f);
  // Mass rho (1000 + 1000 + 1000) / 3; inertia m r|r| for the radii 20 on the diagonal.
  EXPECT_FLOAT_EQ(s_.mass[0], 1025.0f);
  for (const std::size_t k : {1u, 3u, 6u}) EXPECT_FLOAT_EQ(s_.mass.at(k), 410000.0f);
  for (const std::size_t k : {2u, 4u, 5u}) EXPECT_EQ(s_.mass.at(k), 0.0f);
  // C33 rho g L^2, C34 rho g L^3, C44 rho g L^4.
  const float rg = kRho * kG;
  EXPECT_FLOAT_EQ(s_.restoring[0], 1.0f * rg * 4);
  EXPECT_FLOAT_EQ(s_.restoring[1], 0.1f * rg * 8);
  EXPECT_FLOAT_EQ(s_.restoring[3], 2.0f * rg * 16);
  EXPECT_FLOAT_EQ(s_.restoring[7], 0.5f * rg * 16);
  EXPECT_EQ(s_.position, (std::array<float, 6>{1, 2, -3, 0, 0, 30}));
  EXPECT_EQ(s_.cog, (std::array<float, 3>{0, 0, -5}));
  // Columns 41-80 of line 2 and 17-76 of line 4 after "Output from  WAMIT", squeezed, over
  // line 5.
  EXPECT_EQ(s_.text.substr(0, 31), "Barge test run model of a barge");
  EXPECT_EQ(s_.NBODY, 1);
  EXPECT_EQ(s_.IBODY, 1);
  EXPECT_FALSE(shown("Select body")) << "a single-body file shows no body menu";
}

TEST_F(WamitOutput, NoDensityLineKeepsFacAndPrintsNoBlock) {
  Out f;
  f.density.clear();
  ASSERT_EQ(scan(f.str()), 0);
  EXPECT_EQ(s_.FAC, 1.0f);
  EXPECT_FALSE(shown("Scaling factor FAC"));
  EXPECT_FALSE(shown("Water density read from WAMIT file"));
}

TEST_F(WamitOutput, MassMatrixFileOfTwoBodiesGivesTheChosenBodysBlock) {
  // Row r, column c of the global matrix holds 100 r + c; the file has a heading line.
  std::string m = "global mass matrix\n";
  for (int r = 1; r <= 12; ++r) {
    for (int c = 1; c <= 12; ++c) m += num(100.0 * r + c);
    m += "\n";
  }
  write_file("mass.txt", m);
  Out f;
  f.header_extra = " NBODY=2\n Body number: N= 1\n   first\n Body number: N= 2\n   second\n POTEN\n";
  f.mass_line = " Global body and external mass matrix:   mass.txt";
  ASSERT_EQ(scan(f.str(), "2\n" + std::string(20, '\n')), 0) << output();
  EXPECT_TRUE(shown("Select body to be read"));
  EXPECT_EQ(s_.NBODY, 2);
  EXPECT_EQ(s_.IBODY, 2);
  // Rows and columns 7-12, times FAC = 0.001: M(1,1) = 707, RIXX = M(4,4) = 1010, RIYX = M(5,4).
  EXPECT_FLOAT_EQ(s_.mass[0], 0.707f);
  EXPECT_FLOAT_EQ(s_.mass[1], 1.010f);
  EXPECT_FLOAT_EQ(s_.mass[2], 1.110f);
  EXPECT_FLOAT_EQ(s_.mass[6], 1.212f);
  EXPECT_FALSE(units().connected(49));
}

TEST_F(WamitOutput, MassMatrixFileNameWithAPathIsRefused) {
  Out f;
  f.mass_line = " Global body and external mass matrix:   ../mass.txt";
  EXPECT_EQ(scan(f.str()), -1);
  EXPECT_TRUE(shown(" *** AT OR NEAR LABEL 1010")) << output();
}

TEST_F(WamitOutput, PeriodOrderIsChecked) {
  // Every period continues the order of the two before it, strictly; the refusal is at the line
  // of the first period that does not.
  struct Case {
    std::vector<std::string> periods;
    bool rising;
    std::string refused;  // the period refused; empty: accepted
  };
  const std::vector<Case> cases = {{{"6.0", "8.0", "10.0"}, true, ""},
                                   {{"10.0", "8.0", "6.0", "4.0"}, false, ""},
                                   {{"4.0", "6.0", "8.0", "5.0"}, true, "5.0"},
                                   {{"8.0", "6.0", "8.0"}, false, "8.0"},
                                   {{"4.0", "6.0", "3.0"}, true, "3.0"},
                                   {{"10.0", "6.0", "8.0"}, false, "8.0"},
                                   {{"10.0", "10.0"}, false, "10.0"},
                                   {{"6.0", "8.0", "8.0"}, true, "8.0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.periods));
    restart();
    input_from_pipe();
    SETVOK(1, 0);
    Out f;
    f.periods = c.periods;
    f.diffraction = true;
    EXPECT_EQ(scan(f.str()), c.refused.empty() ? 0 : -1);
    EXPECT_EQ(s_.rising, c.rising);
    if (!c.refused.empty()) {
      EXPECT_TRUE(shown("*** ERROR RETURN FROM ROUTINE - WAMIT1")) << output();
      EXPECT_TRUE(shown(" of the WAMIT output file\n     CHTEXT =   Wave period (sec) = " +
                        c.refused + "\n"))
          << output();
      EXPECT_TRUE(shown("\n\n\n     Bad sequence of wave periods\n")) << output();
    } else {
      EXPECT_EQ(s_.NFREQ1, static_cast<std::int32_t>(c.periods.size()));
    }
  }
}

TEST_F(WamitOutput, HeadingPairsGiveTheHeadingCounts) {
  // 15 pairs are the pairs of 5 headings; 20 and 2 (0-0, 0-90 without 90-90) are no such set.
  for (const auto& [pairs, ndir] : std::vector<std::pair<int, int>>{{15, 5}, {20, 0}, {2, 0}}) {
    SCOPED_TRACE(pairs);
    restart();
    input_from_pipe();
    SETVOK(1, 0);
    Out f;
    f.periods = {"10.0"};
    f.pressure = true;
    for (int p = 1; p <= pairs; ++p) f.heading_pairs.push_back({0.0, 90.0 * (p - 1)});
    if (ndir == 0) {
      EXPECT_EQ(scan(f.str()), -1);
      EXPECT_TRUE(shown("     Period 1 (10.0000 s): the bidirectional drift holds " +
                        std::to_string(pairs) + " heading pairs, not all the pairs of its headings"))
          << output();
      continue;
    }
    ASSERT_EQ(scan(f.str()), 0) << output();
    EXPECT_TRUE(s_.bi_pressure);
    EXPECT_FALSE(s_.pressure);
    EXPECT_EQ(s_.NDIR1, ndir);
    EXPECT_EQ(s_.NDIR2, ndir);
  }
}

TEST_F(WamitOutput, HaskindYesNeverAsksDiffraction) {
  Out f;
  f.periods = {"10.0"};
  f.haskind = f.diffraction = true;
  ASSERT_EQ(scan(f.str(), "y\n" + std::string(20, '\n')), 0);
  EXPECT_TRUE(s_.haskind);
  EXPECT_FALSE(s_.diffraction);
  EXPECT_FALSE(shown("Read diffraction exciting forces ?"));
  EXPECT_EQ(s_.NDIR1, 1);
}

TEST_F(WamitOutput, AddedMassOfThirtySixEntriesAtTheirWords) {
  Out f;
  f.periods = {"10.0", "8.0", "6.0"};
  f.added = true;
  f.entries = full_table();
  ASSERT_EQ(scan(f.str()), 0) << output();
  EXPECT_EQ(s_.NELEM, 36);
  ASSERT_EQ(values(), 0) << output();
  // Element 36 is (6, 6) starting at word (2 * 36 - 1) 3 + 1 = 214.
  EXPECT_EQ(elements_.at(105), 6);
  EXPECT_EQ(elements_.at(106), 6);
  EXPECT_EQ(elements_.at(107), 214);
  EXPECT_EQ(elements_.at(2), 4);
  // Period 2 (T = 8, slot 2): A(6,6) = (2 + 0.66) rho L^5 at 215, B = (4 + 0.66) rho w L^5 at 218.
  EXPECT_FLOAT_EQ(word(added_, 215), 2.66f * kRho);
  EXPECT_FLOAT_EQ(word(added_, 218), 4.66f * kRho * static_cast<float>(kTwoPi / 8.0));
  EXPECT_FLOAT_EQ(word(added_, 1), static_cast<float>(kTwoPi / 10.0));
}

TEST_F(WamitOutput, AddedMassScalesWithTheLengthScale) {
  Out f;
  f.length = 2.0;
  f.periods = {"6.2831855"};
  f.added = true;
  f.entries = {{1, 5}};
  ASSERT_EQ(scan(f.str()), 0);
  ASSERT_EQ(values(), 0) << output();
  // F = 1: element 1 starts at word 2; A(1,5) = 1.15 rho 2^4, B(1,5) at w = 1 is 2.15 rho 2^4.
  EXPECT_FLOAT_EQ(word(added_, 2), 1.15f * 1.025f * 16.0f);
  EXPECT_NEAR(word(added_, 3), 2.15f * 1.025f * 16.0f, 1e-4f);
}

TEST_F(WamitOutput, SecondBodysEntriesOfATwoBodyFile) {
  Out f;
  f.header_extra = " NBODY=2\n Body number: N= 1\n   first\n Body number: N= 2\n   second\n POTEN\n";
  f.periods = {"10.0"};
  f.added = true;
  f.entries = {{1, 7}, {7, 12}, {8, 8}};
  ASSERT_EQ(scan(f.str(), "2\n" + std::string(20, '\n')), 0) << output();
  EXPECT_EQ(s_.NELEM, 3);
  ASSERT_EQ(values(), 0) << output();
  EXPECT_EQ(s_.NELEM, 2);
  EXPECT_EQ(elements_.at(0), 1);
  EXPECT_EQ(elements_.at(1), 6);
  EXPECT_EQ(elements_.at(3), 2);
  EXPECT_EQ(elements_.at(4), 2);
  EXPECT_FLOAT_EQ(word(added_, 2), (1 + 0.7f + 0.12f) * kRho);
}

// A listing that names its bodies by "Body number: N= n" lines under its body parameters and has
// no NBODY line: the body menu is put and the chosen body's own header values are taken. Body 1:
// volumes 500, radii 3, 4, 5, C33 bar 10, C44 bar 4, at x = -5; body 2 the file's defaults
// (volumes 1000, radii 20, C33 bar 1, C44 bar 2) at x = 5.
TEST_F(WamitOutput, BodiesNamedByTheirNumberLinesGiveTheMenuAndTheChosenBody) {
  std::string first = " BODY PARAMETERS:\n\n";
  first += " Body number: N= 1   Total panels:   400    Waterline panels:   40\n";
  first += " XBODY =   -5.0000 YBODY =    0.0000 ZBODY =    0.0000 PHIBODY =   0.0000\n";
  first += wamit_test_files::pad(" Volumes (VOLX,VOLY,VOLZ):", 28) + num(500) + num(500) +
           num(500) + "\n";
  first += " Center of Gravity  (Xg,Yg,Zg):  0.0  0.0  -1.0\n";
  first += " Hydrostatic and gravitational restoring coefficients:\n";
  first += wamit_test_files::pad(" C(3,3),C(3,4),C(3,5):", 24) + num(10) + num(0) + num(0) + "\n";
  first += wamit_test_files::pad(" C(4,4),C(4,5),C(4,6):", 24) + num(4) + num(0) + num(0) + "\n";
  first += wamit_test_files::pad(" C(5,5),C(5,6):", 24) + num(5) + num(0) + "\n";
  first += wamit_test_files::pad(" Radii of gyration:", 22) + num(3) + num(0) + num(0) + "\n";
  first += wamit_test_files::pad("", 22) + num(0) + num(4) + num(0) + "\n";
  first += wamit_test_files::pad("", 22) + num(0) + num(0) + num(5) + "\n\n";
  first += " Body number: N= 2   Total panels:   400    Waterline panels:   40\n";
  first += " XBODY =    5.0000 YBODY =    0.0000 ZBODY =    0.0000 PHIBODY =   0.0000\n";
  struct Case {
    std::int32_t body;
    float mass, rixx, c33, c44, x;
  };
  const float rg = kRho * kG;
  for (const Case c : {Case{1, 512.5f, 4612.5f, 10 * rg, 4 * rg, -5},
                       Case{2, 1025.0f, 410000.0f, 1 * rg, 2 * rg, 5}}) {
    Out f;
    f.xbody.clear();
    f.header_extra = first;
    f.periods = {"10.0"};
    f.added = true;
    f.entries = {{1, 1}, {7, 7}};
    ASSERT_EQ(scan(f.str(), std::to_string(c.body) + "\n" + std::string(20, '\n')), 0) << output();
    EXPECT_TRUE(shown("Select body to be read")) << c.body;
    EXPECT_EQ(s_.NBODY, 2);
    EXPECT_EQ(s_.IBODY, c.body);
    EXPECT_FLOAT_EQ(s_.mass[0], c.mass) << c.body;
    EXPECT_FLOAT_EQ(s_.mass[1], c.rixx) << c.body;
    EXPECT_FLOAT_EQ(s_.restoring[0], c.c33) << c.body;
    EXPECT_FLOAT_EQ(s_.restoring[3], c.c44) << c.body;
    EXPECT_EQ(s_.position[0], c.x) << c.body;
    // The chosen body's own added mass: A11 bar of entry (1, 1) or (7, 7) at period 1.
    ASSERT_EQ(values(), 0) << output();
    EXPECT_EQ(s_.NELEM, 1);
    const int i = 1 + 6 * (c.body - 1);
    EXPECT_FLOAT_EQ(word(added_, 2), (1 + 0.1f * i + 0.01f * i) * kRho) << c.body;
  }
}

// One "Body number" line is a single-body file: no menu.
TEST_F(WamitOutput, OneBodyNumberLineIsASingleBodyFile) {
  Out f;
  f.header_extra = " BODY PARAMETERS:\n\n Body number: N= 1   Total panels:   400\n";
  ASSERT_EQ(scan(f.str()), 0) << output();
  EXPECT_EQ(s_.NBODY, 1);
  EXPECT_EQ(s_.IBODY, 1);
  EXPECT_FALSE(shown("Select body"));
  EXPECT_FLOAT_EQ(s_.mass[0], 1025.0f);
}

// What the listing holds and the import leaves: no radii of gyration (inertias 0) and an
// external restoring matrix are both said on the print file.
TEST_F(WamitOutput, MissingRadiiAndAnExternalRestoringMatrixAreSaid) {
  Out f;
  f.radii.clear();
  ASSERT_EQ(scan(f.str()), 0) << output();
  EXPECT_FLOAT_EQ(s_.mass[0], 1025.0f);
  EXPECT_EQ(s_.mass[1], 0.0f);
  EXPECT_TRUE(shown("*** WARNING *** No radii of gyration in the WAMIT file:")) << output();
  EXPECT_FALSE(shown("external restoring matrix"));
  Out g;
  g.header_extra = " Global external restoring matrix:\n" + std::string(6, ' ') + "1 2 3 4 5 6\n";
  ASSERT_EQ(scan(g.str()), 0) << output();
  EXPECT_TRUE(shown("*** WARNING *** The external restoring matrix of the WAMIT file\n"
                    "     (moorings) is not imported"))
      << output();
}

TEST_F(WamitOutput, ExcitingForceAsAComplexPairOfItsComponent) {
  Out f;
  f.periods = {"10.0"};
  f.diffraction = true;
  f.force = [](int, int, int i) {
    return i == 3 ? std::pair<double, double>{2.0, -90.0} : std::pair<double, double>{0, 0};
  };
  ASSERT_EQ(scan(f.str()), 0);
  ASSERT_EQ(values(), 0) << output();
  // F = D = 1: component 3 at q = 1 + 1 + 2 (1 (3 - 1) + 0) + 2 - 1 = 7.
  EXPECT_NEAR(word(exc_, 7), 0.0f, 1e-5f * 20.1105f);
  EXPECT_NEAR(word(exc_, 8), -20.1105f, 1e-5f * 20.1105f);
  EXPECT_EQ(status_.at(11), 1);
}

TEST_F(WamitOutput, MeanDriftOfVersionsSixAndFour) {
  {
    Out f;
    f.periods = {"10.0"};
    f.pressure = true;
    f.drift = [](int, int, int i) {
      return i == 1 ? std::pair<double, double>{5.0, 180.0} : std::pair<double, double>{1.0, 0.0};
    };
    ASSERT_EQ(scan(f.str()), 0);
    ASSERT_EQ(values(), 0) << output();
    EXPECT_FLOAT_EQ(word(drift_, 3), -5.0f * kRho * kG);
    EXPECT_FLOAT_EQ(word(drift_, 8), 1.0f * kRho * kG);  // yaw, L = 1
  }
  restart();
  input_from_pipe();
  Out f;
  f.version = "4.0";
  f.periods = {"10.0"};
  f.momentum = true;
  ASSERT_EQ(scan(f.str()), 0);
  ASSERT_EQ(values(), 0) << output();
  const std::vector<std::int32_t> set = {28, 29, 33};
  for (std::int32_t w = 28; w <= 33; ++w)
    EXPECT_EQ(View1<const std::int32_t>(status_)(w),
              std::count(set.begin(), set.end(), w) ? 1 : 0)
        << w;
  // Block 3 (yaw) holds the third value: 100 + 10 + 6.
  EXPECT_FLOAT_EQ(word(drift_, 2 + 2 + 1), 116.0f * kRho * kG);
}

// The text of `text` with the heading lines of the period whose line is `period` rewritten:
// the n-th heading line of each of its sections gets `values[n]`.
std::string with_headings(std::string text, const std::string& period,
                          const std::vector<std::string>& values) {
  std::size_t at = text.find(" Wave period (sec) = " + period + "\n");
  const std::size_t end = std::min(text.find(" Wave period", at + 1), text.size());
  std::size_t n = 0;
  for (at = text.find("  Wave Heading (deg) :", at); at < end;
       at = text.find("  Wave Heading (deg) :", at + 1)) {
    const std::size_t eol = text.find('\n', at);
    const std::size_t start = at + std::string("  Wave Heading (deg) :").size();
    text.replace(start, eol - start, values.at(n++ % values.size()));
  }
  return text;
}

TEST_F(WamitOutput, EveryPeriodGivesTheHeadingsOfTheFirstEachOnce) {
  // Two periods (10 s and 8 s: slots 1 and 2), headings 0 and 30 degrees, in the exciting
  // forces, the response amplitude operators and the momentum drift.
  const auto listing = [] {
    Out f;
    f.periods = {"10.0", "8.0", "6.0"};
    f.headings = 2;
    f.diffraction = f.rao = f.momentum = true;
    return f.str();
  };
  struct Case {
    const char* what;
    std::string period;
    std::vector<std::string> headings;
    std::string refused;  // the message; empty: accepted
  };
  const std::vector<Case> cases = {
      {"a heading given twice in the first period", "10.0", {num(30), num(30)},
       "Period 1 (10.0000 s): wave heading 30.0000 is given twice"},
      {"a heading given twice in a later period", "8.0", {num(0), num(0)},
       "Period 2 (8.00000 s): wave heading 0.00000 is given twice"},
      {"a heading the first period does not give, in the last period", "6.0", {num(0), num(45)},
       "Period 3 (6.00000 s): wave heading 45.0000 is not one of the first period's"},
      {"the headings in another order", "8.0", {num(30), num(0)}, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    input_from_pipe();
    SETVOK(1, 0);
    ASSERT_EQ(scan(with_headings(listing(), c.period, c.headings)), 0) << output();
    if (!c.refused.empty()) {
      EXPECT_EQ(values(), -1);
      EXPECT_TRUE(shown("*** ERROR RETURN FROM ROUTINE - WAMIT2")) << output();
      EXPECT_TRUE(shown("     " + c.refused + "\n")) << output();
      continue;
    }
    ASSERT_EQ(values(), 0) << output();
    // F = 3, D = 2: the headings as the first period gives them, in radians.
    EXPECT_FLOAT_EQ(word(exc_, 4), 0.0f);
    EXPECT_FLOAT_EQ(word(exc_, 5), 30.0f * 3.1415927f / 180.0f);
    // Period 2 (slot 2) lists 30 degrees first: its block 1 (amplitude 200 + 10 + d, phase
    // 10 d degrees) is filed under heading 2, its block 2 under heading 1. Surge (d = 1):
    // q = F + D + 2 D (t - 1) + 2 h - 1.
    const auto q = [](int t, int h) { return 3 + 2 + 4 * (t - 1) + 2 * h - 1; };
    const double rg = 1.025 * 9.81, c10 = std::cos(10.0 * kTwoPi / 360.0);
    EXPECT_NEAR(word(exc_, q(2, 2)), 211.0 * rg * c10, 1e-4 * 211.0 * rg);
    EXPECT_NEAR(word(exc_, q(2, 1)), 221.0 * rg * c10, 1e-4 * 221.0 * rg);
    EXPECT_NEAR(word(exc_, q(1, 2)), 121.0 * rg * c10, 1e-4 * 121.0 * rg);
    EXPECT_NEAR(word(rao_, q(2, 2)), 211.0 * c10, 1e-4 * 211.0);
    // Mean surge drift of block b: k 100 + 10 b + 1 times rho g; at slot 2 heading 2 the
    // period's block 1.
    EXPECT_NEAR(word(drift_, 3 + 2 + 2 * (2 - 1) + 2), 211.0 * rg, 1e-4 * 211.0 * rg);
    EXPECT_NEAR(word(drift_, 3 + 2 + 2 * (2 - 1) + 1), 221.0 * rg, 1e-4 * 221.0 * rg);
  }
}

TEST_F(WamitOutput, BidirectionalPairsAreThePairsOfTheFirstPeriodsHeadings) {
  // Headings 0 and 90: the pairs (0, 0), (0, 90), (90, 90) in every period.
  const std::vector<std::pair<double, double>> full = {{0, 0}, {0, 90}, {90, 90}};
  struct Case {
    const char* what;
    std::vector<std::pair<double, double>> first, second;
    std::string refused;
  };
  const std::vector<Case> cases = {
      {"the full set in both periods", full, full, ""},
      {"a pair given twice", {{0, 0}, {0, 90}, {0, 90}}, full,
       "Period 1 (10.0000 s): wave heading pair (0.00000, 90.0000) is given twice"},
      {"a pair turned round", full, {{0, 0}, {90, 0}, {90, 90}},
       "Period 2 (8.00000 s): wave heading pair (90.0000, 0.00000) is not one of the pairs of "
       "the first period's headings"},
      {"a heading the first period does not give", full, {{0, 0}, {0, 45}, {45, 45}},
       "Period 2 (8.00000 s): wave heading pair (0.00000, 45.0000) is not one of the pairs of "
       "the first period's headings"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    input_from_pipe();
    SETVOK(1, 0);
    Out f;
    f.periods = {"10.0", "8.0"};
    f.pressure = true;
    f.heading_pairs = c.first;
    std::string text = f.str();
    std::vector<std::string> second;
    for (const auto& [a, b] : c.second) second.push_back(num(a) + num(b));
    text = with_headings(text, "8.0", second);
    ASSERT_EQ(scan(text), 0) << output();
    ASSERT_TRUE(s_.bi_pressure);
    ASSERT_EQ(s_.NDIR1, 2);
    if (c.refused.empty()) {
      EXPECT_EQ(values(), 0) << output();
      EXPECT_FLOAT_EQ(word(qtf_, 3), 0.0f);
      EXPECT_FLOAT_EQ(word(qtf_, 4), 90.0f * 3.1415927f / 180.0f);
      continue;
    }
    EXPECT_EQ(values(), -1);
    EXPECT_TRUE(shown("     " + c.refused + "\n")) << output();
  }
}

TEST_F(WamitOutput, APeriodWhoseDriftHeadingsAreOfTheOtherKindIsRefused) {
  // Pairs in the first period and what reads as single headings in the second (a pair of equal
  // headings, or a second heading that is no number), and the other way round.
  const std::vector<std::pair<double, double>> full = {{0, 0}, {0, 90}, {90, 90}};
  struct Case {
    const char* what;
    std::vector<std::pair<double, double>> first;
    std::vector<std::string> second;
  };
  const std::vector<Case> cases = {
      {"pairs, then equal headings", full, {num(0) + num(0), num(0) + num(0), num(90) + num(90)}},
      {"pairs, then a heading that is no number", full,
       {num(0) + num(0), num(0) + "   9.000000E", num(90) + num(90)}},
      {"single headings, then pairs", {{0, 0}, {90, 90}}, {num(0) + num(0), num(0) + num(90)}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    input_from_pipe();
    SETVOK(1, 0);
    Out f;
    f.periods = {"10.0", "8.0"};
    f.pressure = true;
    f.heading_pairs = c.first;
    EXPECT_EQ(scan(with_headings(f.str(), "8.0", c.second)), -1);
    EXPECT_TRUE(shown("     Period 2 (8.00000 s): the drift headings are not given as in the first "
                      "period (as pairs or as single headings)\n"))
        << output();
  }
}

TEST_F(WamitOutput, ALengthScaleThatScalesAValueBeyondTheNumbersIsRefused) {
  // The added mass of two rotations goes with L^5: 99999999 and more overflow it; zero and
  // negative scales give no dimensional values.
  for (const double length : {99999999.0, 2147483647.0, -2147483648.0, 1e30, 0.0, -1.0}) {
    SCOPED_TRACE(length);
    restart();
    input_from_pipe();
    SETVOK(1, 0);
    Out f;
    f.length = length;
    f.periods = {"10.0"};
    f.added = true;
    f.entries = full_table();
    EXPECT_EQ(scan(f.str()), -1);
    EXPECT_TRUE(shown(" of the WAMIT output file\n     CHTEXT =   Length scale: ")) << output();
    EXPECT_TRUE(shown(": it must be a positive number of moderate size\n")) << output();
  }
  // A scale of 10 with an added mass of 1E36: 1.025 1E36 10^3 is beyond single precision.
  restart();
  input_from_pipe();
  SETVOK(1, 0);
  Out f;
  f.length = 10.0;
  f.periods = {"10.0"};
  f.added = true;
  f.entries = {{1, 1}};
  f.a_bar = [](int, int, int) { return 1e36; };
  ASSERT_EQ(scan(f.str()), 0) << output();
  EXPECT_EQ(values(), -1);
  EXPECT_TRUE(shown("     A value of this line is not finite once scaled\n")) << output();
}

TEST_F(WamitOutput, AWaterDepthTheSystemFileCannotTakeIsRefused) {
  // The system file takes a positive depth; "infinite" stands as 9999.
  struct Case {
    const char* depth;
    const char* refused;  // empty: accepted
    float stored;
  };
  const Case cases[] = {{"infinite", "", 9999.0f},
                        {"250.0", "", 250.0f},
                        {"0.0", "Water depth 0.00000 refused: it must be positive", 0.0f},
                        {"-50.0", "Water depth -50.0000 refused: it must be positive", 0.0f},
                        {"", "The listing gives no water depth", 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    restart();
    input_from_pipe();
    SETVOK(1, 0);
    Out f;
    f.depth = c.depth;
    f.periods = {"10.0"};
    f.added = true;
    f.entries = full_table();
    if (*c.refused == 0) {
      ASSERT_EQ(scan(f.str()), 0) << output();
      EXPECT_EQ(s_.depth, c.stored);
      continue;
    }
    EXPECT_EQ(scan(f.str()), -1);
    EXPECT_TRUE(shown(std::string("     ") + c.refused + "\n")) << output();
  }
}

TEST_F(WamitOutput, AFreedomNumberOfNoBodyIsSkippedLikeAnotherBodysFreedom) {
  // The sixth freedom's line of a section numbered beyond any body, or by no integer at all:
  // read as the same line numbered 12 (a second body's freedom, not this body's) is read.
  struct Case {
    const char* section;
    std::string index;
    std::int32_t word;  // the sixth freedom's first word, 0 once skipped
  };
  const std::vector<Case> cases = {
      {"added", "2147483647", 0},        {"diffraction", "2147483647", 13},
      {"rao", "2147483647", 13},         {"rao", "1E+30", 13},
      {"rao", "-2147483648", 13},        {"pressure", "2147483647", 8},
  };
  const auto run = [&](const Case& c, const std::string& index) {
    Out f;
    f.periods = {"10.0"};
    const std::string section = c.section;
    f.added = section == "added";
    f.diffraction = section == "diffraction";
    f.rao = section == "rao";
    f.pressure = section == "pressure";
    f.entries = {{3, 3}, {6, 6}};
    std::string text = f.str();
    // The line of freedom 6: "  6" and its amplitude 100 k + 10 h + 6 = 116 (drift: block 1).
    const std::string line = f.added ? "  6  6" : "  6" + num(116.0);
    const std::size_t at = text.find(line);
    EXPECT_NE(at, std::string::npos) << line;
    if (at != std::string::npos) text.replace(at + 2, 1, index);
    restart();
    input_from_pipe();
    SETVOK(1, 0);
    EXPECT_EQ(scan(text), 0) << output();
    EXPECT_EQ(values(), 0) << output();
    return std::vector<std::vector<float>>{added_, exc_, rao_, drift_};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + " " + c.index);
    const std::vector<std::vector<float>> reference = run(c, "12");
    const std::vector<std::vector<float>> got = run(c, c.index);
    EXPECT_EQ(got, reference);
    if (c.word > 0) {
      const std::vector<float>& v = c.word == 8 ? drift_ : (std::string(c.section) == "rao" ? rao_ : exc_);
      EXPECT_EQ(word(v, c.word), 0.0f);
      // The fifth freedom is there: its line came before.
      EXPECT_NE(word(v, c.word == 8 ? 7 : 11), 0.0f);
    } else {
      EXPECT_EQ(s_.NELEM, 1);
      EXPECT_EQ(elements_.at(0), 3);
    }
  }
}

TEST_F(WamitOutput, FrequenciesRiseWhateverThePeriodOrder) {
  for (const bool rising : {false, true}) {
    restart();
    input_from_pipe();
    SETVOK(1, 0);
    Out f;
    f.periods = rising ? std::vector<std::string>{"6.0", "8.0", "10.0"}
                       : std::vector<std::string>{"10.0", "8.0", "6.0"};
    f.diffraction = true;
    ASSERT_EQ(scan(f.str()), 0);
    ASSERT_EQ(values(), 0);
    const float w1 = static_cast<float>(kTwoPi / (rising ? 6.0 : 10.0));
    EXPECT_FLOAT_EQ(word(exc_, rising ? 3 : 1), w1);
    EXPECT_LT(word(exc_, 1), word(exc_, 2));
    EXPECT_LT(word(exc_, 2), word(exc_, 3));
  }
}

TEST_F(WamitOutput, LimitPeriodBlocksAreSkippedWhole) {
  Out plain;
  plain.periods = {"10.0", "8.0"};
  plain.added = true;
  plain.entries = full_table();
  plain.diffraction = true;
  ASSERT_EQ(scan(plain.str()), 0);
  ASSERT_EQ(values(), 0);
  const std::vector<float> added = added_, exc = exc_;
  restart();
  input_from_pipe();
  Out limits = plain;
  limits.periods = {"-1.0", "10.0", "8.0", "0.0", "infinite"};
  ASSERT_EQ(scan(limits.str()), 0) << output();
  EXPECT_EQ(s_.NFREQ1, 2);
  ASSERT_EQ(values(), 0) << output();
  EXPECT_EQ(added_, added);
  EXPECT_EQ(exc_, exc);
}

// The period-zero block (infinite frequency) of a two-body listing as the listings write it:
// no damping, I and J 1 to 12, rows of zero elements left out. Body 2's rows are taken,
// scaled as the periods' added mass is (rho L^3, times L per rotation), and the period-infinite
// block of the same layout is not taken for it; the older layout, under "ADDED-MASS AND
// DAMPING" with a period of 0, is read as before.
TEST_F(WamitOutput, PeriodZeroBlockInTheListingsLayoutGivesTheInfiniteFrequencyAddedMass) {
  for (const bool older : {false, true}) {
    SCOPED_TRACE(older ? "older layout" : "listing layout");
    restart();
    input_from_pipe();
    SETVOK(1, 0);
    Out f;
    f.header_extra =
        " NBODY=2\n Body number: N= 1\n   first\n Body number: N= 2\n   second\n POTEN\n";
    f.length = 2.0;
    f.periods = older ? std::vector<std::string>{"-1.0", "0.0", "10.0", "8.0"}
                      : std::vector<std::string>{"infinite", "zero", "10.0", "8.0"};
    f.added = true;
    f.entries = {{1, 1}, {7, 7}, {9, 9}, {8, 12}, {12, 8}, {12, 12}};
    // Zero block: A(I,J) bar = I + J / 100; infinite block: 1000 + that. The older layout's limit
    // blocks take a_bar at period 99 for both.
    f.limit_a_bar = [](bool zero, int i, int j) { return (zero ? 0.0 : 1000.0) + i + j / 100.0; };
    std::string text = f.str();
    if (older) {
      // Period 0 rows as its own block, the infinite one another's.
      const std::size_t zero = text.find(" Wave period (sec) = 0.0");
      const std::size_t next = text.find(" Wave period (sec) = 10.0");
      std::string block = text.substr(zero, next - zero);
      for (const auto& [i, j] : f.entries) {
        const std::string from =
            "  " + std::to_string(i) + "  " + std::to_string(j) + num(f.a_bar(99, i, j));
        const std::size_t at = block.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        block.replace(at, from.size(), "  " + std::to_string(i) + "  " + std::to_string(j) +
                                           num(i + j / 100.0));
      }
      text.replace(zero, next - zero, block);
    } else {
      EXPECT_NE(text.find(" Wave period = zero" + std::string(33, ' ') +
                          "Wavenumber = infinite \n" + std::string(72, '-') +
                          "\n\n\n    ADDED-MASS COEFFICIENTS\n"
                          "     I     J         A(I,J)\n\n     1     1   1.010000E+00\n"),
                std::string::npos)
          << text;
    }
    ASSERT_EQ(scan(text, "2\n" + std::string(20, '\n')), 0) << output();
    EXPECT_EQ(s_.NFREQ1, 2);
    ASSERT_EQ(values(), 0) << output();
    ASSERT_TRUE(s_.infinite_found);
    const auto a = [&](int i, int j) {
      return s_.infinite_added.at(static_cast<std::size_t>(i - 1 + 6 * (j - 1)));
    };
    const float L3 = kRho * 8.0f, L4 = L3 * 2.0f, L5 = L4 * 2.0f;
    EXPECT_FLOAT_EQ(a(1, 1), 7.07f * L3);
    EXPECT_FLOAT_EQ(a(3, 3), 9.09f * L3);
    EXPECT_FLOAT_EQ(a(2, 6), 8.12f * L4);
    EXPECT_FLOAT_EQ(a(6, 2), 12.08f * L4);
    EXPECT_FLOAT_EQ(a(6, 6), 12.12f * L5);
    // Body 1's row and the elements without a row are no part of it.
    for (const auto& [i, j] : std::vector<std::pair<int, int>>{{2, 2}, {4, 4}, {1, 5}, {5, 5}})
      EXPECT_EQ(a(i, j), 0.0f) << i << j;
  }
  // Without the period-zero block nothing is found.
  restart();
  input_from_pipe();
  SETVOK(1, 0);
  Out f;
  f.periods = {"infinite", "10.0"};
  f.added = true;
  f.entries = {{1, 1}};
  f.limit_a_bar = [](bool, int, int) { return 5.0; };
  ASSERT_EQ(scan(f.str()), 0) << output();
  ASSERT_EQ(values(), 0) << output();
  EXPECT_FALSE(s_.infinite_found);
}

// An exciting-force or RAO row that does not read (overflow asterisks, NaN, a value missing) is
// refused at its line, naming its period, heading and freedom; a row of the other body is not
// read. A table that gives some freedoms only ends at its blank line, and a freedom counts as
// read wherever its rows stand.
TEST_F(WamitOutput, AForceOrResponseRowThatDoesNotReadIsRefusedAtItsLine) {
  struct Case {
    const char* name;
    bool rao;
    std::string row;  // replaces freedom 6 of period 2, heading 2 (30 degrees)
    bool refused;
  };
  const Case cases[] = {
      {"force-asterisks", false, "  6   ************   6.000000E+01", true},
      {"force-nan", false, "  6            NaN   6.000000E+01", true},
      {"force-two-values", false, "  6   1.000000E+00", true},
      {"rao-asterisks", true, "  6   ************   6.000000E+01", true},
      {"rao-nan", true, "  6   NaN   NaN", true},
      {"other-body-asterisks", false, "  12   ************   6.000000E+01", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    input_from_pipe();
    SETVOK(1, 0);
    Out f;
    f.periods = {"10.0", "8.0"};
    f.headings = 2;
    (c.rao ? f.rao : f.diffraction) = true;
    std::string text = f.str();
    const std::size_t p2 = text.find(" Wave period (sec) = 8.0");
    const std::size_t h2 = text.find("Wave Heading (deg) :" + num(30.0), p2);
    const std::string six = "  6" + num(f.force(2, 2, 6).first) + num(f.force(2, 2, 6).second);
    const std::size_t at = text.find(six, h2);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, six.size(), c.row);
    ASSERT_EQ(scan(text), 0) << output();
    if (!c.refused) {
      ASSERT_EQ(values(), 0) << output();
      continue;
    }
    EXPECT_EQ(values(), -1);
    EXPECT_TRUE(shown("     CHTEXT =  " + c.row + "\n")) << output();
    EXPECT_TRUE(shown(std::string("     Period 2 (8.00000 s), wave heading 30.0000, freedom 6: "
                                  "the ") +
                      (c.rao ? "response amplitude" : "exciting force") +
                      " row does not read as three numbers\n"))
        << output();
  }
  // Freedoms 1, 3 and 5 in the first heading, 2 as well in the second: each read, 4 and 6 not.
  restart();
  input_from_pipe();
  SETVOK(1, 0);
  Out f;
  f.periods = {"10.0"};
  f.headings = 2;
  f.diffraction = true;
  std::string text = f.str();
  for (const int i : {2, 4, 6}) {
    const std::string row = "  " + std::to_string(i) + num(f.force(1, 1, i).first) +
                            num(f.force(1, 1, i).second) + "\n";
    text.erase(text.find(row), row.size());
  }
  for (const int i : {4, 6}) {
    const std::string row = "  " + std::to_string(i) + num(f.force(1, 2, i).first) +
                            num(f.force(1, 2, i).second) + "\n";
    text.erase(text.find(row), row.size());
  }
  ASSERT_EQ(scan(text), 0) << output();
  ASSERT_EQ(values(), 0) << output();
  EXPECT_EQ(std::vector<std::int32_t>(status_.begin() + 9, status_.begin() + 15),
            (std::vector<std::int32_t>{1, 1, 1, 0, 1, 0}));
  // Heading 2's freedom 5 at its word: F + D + 2 D F (5 - 1) + 2 p - 1 with F = 1, D = 2, p = 2.
  const float a = static_cast<float>(f.force(1, 2, 5).first) * kRho * kG;
  const float ph = static_cast<float>(f.force(1, 2, 5).second) * 3.14159265f / 180.0f;
  EXPECT_FLOAT_EQ(word(exc_, 1 + 2 + 16 + 3), a * std::cos(ph));
}

// A numeric output file offered as a listing is said to be none, with what was looked for; a
// listing without a water density says the density taken and where it came from.
TEST_F(WamitOutput, ANumericOutputFileIsNoListingAndAMissingDensityIsSaid) {
  const std::string numeric = "   1.000000E+01     1     1   1.234567E+00   2.345678E+00\n"
                              "   1.000000E+01     1     2   1.234567E+00   2.345678E+00\n";
  EXPECT_EQ(scan(numeric), -1);
  EXPECT_TRUE(shown("/wamit.out is not a WAMIT output listing (\".out\"):\n"
                    "     korvel looked for its header lines (\"WAMIT  Version\",\n"
                    "     \"Length scale:\", \"Water depth: \", \"Water density: \") and the line\n"
                    "     \"Output from  WAMIT\" that ends the header, and found none of them.\n"))
      << output();
  EXPECT_TRUE(shown(" *** ERROR RETURN FROM ROUTINE - WAMIT1")) << output();
  restart();
  input_from_pipe();
  SETVOK(1, 0);
  Out f;
  f.density.clear();
  f.periods = {"10.0"};
  ASSERT_EQ(scan(f.str()), 0) << output();
  EXPECT_TRUE(shown("     The WAMIT file gives no water density (no \"Water density: \" line)\n"
                    "     Density of water assumed by ORVA    :       1.025 tons/m3\n"
                    "     (korvel's own water density, not the listing's; FAC stays 1.000)\n"))
      << output();
}

TEST_F(WamitOutput, FileEndingBeforeThePeriodsIsAnError) {
  Out f;
  f.periods = {"10.0", "8.0"};
  f.diffraction = true;
  ASSERT_EQ(scan(f.str()), 0);
  // The file loses its second period between the passes.
  std::string text = f.str();
  text.resize(text.find(" Wave period (sec) = 8.0"));
  units().close(kUnit);
  write_file("wamit.out", text);
  OpenOptions o;
  o.status = FileStatus::Old;
  o.action = FileAction::Read;
  ASSERT_EQ(units().open(kUnit, "wamit.out", o), 0);
  EXPECT_EQ(values(), -1);
  EXPECT_TRUE(shown("The file ends before period   2 of   2")) << output();
}

TEST_F(WamitOutput, AddedMassTableOfAnotherShapeIsAnError) {
  Out f;
  f.periods = {"10.0", "8.0"};
  f.added = true;
  f.entries = {{1, 1}, {2, 2}};
  std::string text = f.str();
  // Period 2 names (3, 3) where period 1 had (2, 2).
  const std::size_t p2 = text.find(" Wave period (sec) = 8.0");
  const std::size_t at = text.find("  2  2", p2);
  text.replace(at, 6, "  3  3");
  ASSERT_EQ(scan(text), 0);
  EXPECT_EQ(values(), -1);
  EXPECT_TRUE(shown("Added-mass table differs from that of the first period")) << output();
}

}  // namespace
}  // namespace orva::wamit_output_test
