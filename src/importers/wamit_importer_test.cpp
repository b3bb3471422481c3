// A WAMIT output file imported into the body storage, answers scripted: the arrays sized from
// the file's counts, the groups registered with their block starts, the QTF symmetry dialogue,
// the banners and closing box, the base name offered for the second-order files and the
// external damping matrix.
#include "importers/wamit_importer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "dialogue/switch_table.h"
#include "store/dms.h"
#include "syswriter/body_storage.h"
#include "syswriter/body_storage_test_fixture.h"
#include "importers/wamit_test_files.h"

namespace orva::wamit_importer_test {
namespace {

namespace bs = body_store;
using body_store_test::BodyStorage;
using body_store_test::rtrimmed;
using wamit_test_files::full_table;
using wamit_test_files::num;
using wamit_test_files::Out;

std::string keep(int n) {
  std::string s;
  for (int k = 1; k <= n; ++k) s += k < n ? "/ " : "/\n";
  return s;
}

// The answers of one import, question by question.
struct Script {
  std::string file = "\n";
  std::string kinds;  // one default answer per kind found
  std::string text = "WAMIT test body\nline two\n";
  std::string qtf = "n\n";  // "Read QTF data ?" (asked without bidirectional data)
  std::string symmetry;     // the QTF symmetry code (asked with QTF data)
  std::string tail = "y\n" + keep(7) + keep(3) + "y\n" + keep(6) + "y\n" + keep(8);
  std::string damping;  // asked when the file has an external damping matrix
  std::string str() const { return file + kinds + text + qtf + symmetry + tail + damping; }
};

class WamitImport : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    input_from_pipe();
    SETVOK(1, 0);  // no screen pauses
  }
  std::int32_t import(BodyStorage& s, const Script& script) {
    type(script.str());
    std::int32_t ifile = 1, iresu = 1, ierr = 0;
    RWAMIT(s.iwa(), ifile, iresu, 1, 6, 0, {}, {}, 6, ierr);
    return ierr;
  }
  static std::int32_t words(BodyStorage& s, std::int32_t array) {
    return s.view<float>(array).size();
  }
  static std::vector<std::string> periods(int n) {
    std::vector<std::string> p;
    for (int k = 1; k <= n; ++k) p.push_back(num(21.0 - k));
    return p;
  }
};

TEST_F(WamitImport, ThreeHeadingsAndTenPeriodsSizeAndDescribeTheGroups) {
  Out f;
  f.periods = periods(10);
  f.headings = 3;
  f.added = true;
  f.entries = full_table();
  f.diffraction = f.rao = f.pressure = true;
  f.symmetry = "Y=0";
  write_file("wamit.out", f.str());
  BodyStorage s;
  Script script;
  script.kinds = "\n\n\n\n";
  ASSERT_EQ(import(s, script), 0) << output();
  EXPECT_EQ(s.view<std::int32_t>(bs::array::kAddedMassEntries).size(), 3 * 36 + 2);
  EXPECT_EQ(words(s, bs::array::kAddedMassValues), 73 * 10);
  EXPECT_EQ(words(s, bs::array::kWaveForceTrf), 373);
  EXPECT_EQ(words(s, bs::array::kMotionTrf), 373);
  EXPECT_EQ(words(s, bs::array::kDrift), 193);
  EXPECT_EQ(s.idx()(42), 3 + 10 + 1 + 10 * 30);
  EXPECT_EQ(s.idx()(37), 14);
  EXPECT_EQ(s.idx()(51), 314);
  EXPECT_EQ(s.idx()(87), 10);
  EXPECT_EQ(s.idx()(88), 36);
  EXPECT_EQ(s.idx()(95), 1);
  EXPECT_EQ(s.stat()(9), 6);
  EXPECT_EQ(s.stat()(16), 6);
  EXPECT_EQ(s.stat()(27), 6);
  EXPECT_EQ(s.stat()(46), 1);
  // Pressure drift of all six components: blocks of 30 from word 14.
  for (std::int32_t c = 1; c <= 6; ++c) EXPECT_EQ(s.idx()(61 + c), 14 + 30 * (c - 1)) << c;
  // The depth of the file ("infinite") in the constants.
  EXPECT_EQ(s.view<float>(bs::array::kEnvironment)(4), 9999.0f);
  // Untouched QTF words without QTF data.
  EXPECT_EQ(s.idx()(102), 0);
  // Banners and closing box of 70 characters.
  const std::string start = "***** START DUMP OF FILE HEADING **" + std::string(35, '*');
  const std::string end = "***** END DUMP OF FILE HEADING ****" + std::string(35, '*');
  ASSERT_EQ(start.size(), 70u);
  EXPECT_TRUE(shown("\n" + start + "\n")) << output();
  EXPECT_TRUE(shown("\n" + end + "\n"));
  const std::string rule = "+" + std::string(68, '-') + "+";
  const std::string middle = "!   WAMIT FILE IS CLOSED" + std::string(45, ' ') + "!";
  ASSERT_EQ(middle.size(), 70u);
  EXPECT_TRUE(shown(rule + "\n" + middle + "\n" + rule + "\n")) << output();
  EXPECT_TRUE(shown("The file contains results from WAMIT\n     " + std::string(36, '-')));
  EXPECT_TRUE(shown("Respones amplitude operators have been selected\n     " +
                    std::string(47, '-')));
  EXPECT_TRUE(shown("Drift forces - Pressure Integration have been selected\n     " +
                    std::string(54, '-')));
  // The tail preset from the file: position with the body heading, reference position copied.
  const View1<float> location = s.view<float>(bs::array::kLocation);
  EXPECT_EQ(location(6), 30.0f);
  EXPECT_EQ(s.view<float>(bs::array::kStiffness)(6), 30.0f);
  EXPECT_FLOAT_EQ(s.view<float>(bs::array::kMassCoefficients)(1), 1025.0f);
}

TEST_F(WamitImport, MomentumDriftOfSurgeSwayAndYaw) {
  Out f;
  f.periods = periods(10);
  f.headings = 3;
  f.momentum = true;
  write_file("wamit.out", f.str());
  BodyStorage s;
  Script script;
  script.kinds = "\n";
  ASSERT_EQ(import(s, script), 0) << output();
  EXPECT_EQ(s.stat()(27), 3);
  EXPECT_EQ(s.idx()(62), 14);
  EXPECT_EQ(s.idx()(63), 44);
  EXPECT_EQ(s.idx()(67), 74);
  EXPECT_EQ(words(s, bs::array::kDrift), 193);
  EXPECT_TRUE(shown("Drift forces - Momentum Conservation have been selected\n     " +
                    std::string(55, '-')));
}

// A second import of the same body registers the drift components of its own listing only:
// momentum conservation gives surge, sway and yaw, pressure integration all six, whichever came
// first. The yaw block holds the listing's yaw value times rho g L^2 (L = 1).
TEST_F(WamitImport, SecondDriftImportRegistersItsOwnComponents) {
  struct Case {
    bool first_momentum;
    std::vector<std::int32_t> words;  // status words 27-33 after the second import
    std::int32_t yaw_start;           // body index word 67
  };
  const Case cases[] = {{false, {3, 1, 1, 0, 0, 0, 1}, 74},
                        {true, {6, 1, 1, 1, 1, 1, 1}, 164}};
  for (const Case& c : cases) {
    BodyStorage s;
    for (const bool momentum : {c.first_momentum, !c.first_momentum}) {
      Out f;
      f.periods = periods(10);
      f.headings = 3;
      f.momentum = momentum;
      f.pressure = !momentum;
      write_file("wamit.out", f.str());
      Script script;
      script.kinds = "\n";
      ASSERT_EQ(import(s, script), 0) << output();
    }
    std::vector<std::int32_t> words;
    for (std::int32_t w = 27; w <= 33; ++w) words.push_back(s.stat()(w));
    EXPECT_EQ(words, c.words) << c.first_momentum;
    EXPECT_EQ(s.idx()(67), c.yaw_start);
    // Heading 1 at the longest period: amplitude 100 + 10 + 6 of the listing.
    const float rho = s.environment_rec()(bs::environment::kWaterDensity);
    const float g = s.environment_rec()(bs::environment::kGravity);
    EXPECT_NEAR(s.view<float>(bs::array::kDrift)(c.yaw_start), 116.0 * rho * g, 1e-3)
        << c.first_momentum;
  }
}

// The symmetry code registered with the exciting forces and the drift follows the headings the
// listing gives: the header's code where they lie in its sector (0..180 degrees for Y=0, 0..90
// for X=0,Y=0), none for a full circle whatever the header says.
TEST_F(WamitImport, SymmetryCodeFollowsTheListedHeadings) {
  struct Case {
    const char* symmetry;
    double first, step;
    std::int32_t headings, code;
  };
  const Case cases[] = {{"Y=0", 0, 30, 7, 1},        {"Y=0", -180, 45, 9, 0},
                        {"X=0,Y=0", 0, 30, 4, 2},    {"X=0,Y=0", 0, 45, 5, 0},
                        {"Y=0", 0, 90, 4, 0}};
  for (const Case& c : cases) {
    Out f;
    f.symmetry = c.symmetry;
    f.periods = periods(2);
    f.first_heading = c.first;
    f.heading_step = c.step;
    f.headings = c.headings;
    f.diffraction = true;
    f.momentum = true;
    write_file("wamit.out", f.str());
    BodyStorage s;
    Script script;
    script.kinds = "\n\n";
    ASSERT_EQ(import(s, script), 0) << output();
    EXPECT_EQ(s.kbdy()(bs::BodyIdx::kWaveTrfSymmetry), c.code) << c.symmetry << " " << c.first;
    EXPECT_EQ(s.kbdy()(bs::BodyIdx::kDriftSymmetry), c.code) << c.symmetry << " " << c.first;
  }
}

// A listing's name longer than 40 characters is taken whole (another file with the name cut at
// 40 is not read); a name longer than 60 (the width of its field) is refused with a message that
// names the limit.
TEST_F(WamitImport, LongFileNamesAreTakenWholeOrRefusedWithTheLimit) {
  const std::string name = "semisubmersible-full-circle-momentum-drift.out";  // 46 characters
  Out f;
  f.periods = periods(2);
  f.headings = 3;
  f.momentum = true;
  write_file(name, f.str());
  Out cut = f;
  cut.momentum = false;
  cut.diffraction = true;
  write_file(name.substr(0, 40), cut.str());
  {
    BodyStorage s;
    Script script;
    script.file = "y\n" + name + "\n";
    script.kinds = "\n";
    ASSERT_EQ(import(s, script), 0) << output();
    EXPECT_EQ(s.stat()(27), 3);
    EXPECT_EQ(s.stat()(9), 0);
  }
  const std::string longer = std::string(61, 'w') + ".out";
  write_file(longer, f.str());
  BodyStorage s;
  Script script;
  script.file = "y\n" + longer + "\n";
  EXPECT_LT(import(s, script), 0);
  EXPECT_TRUE(shown("File name longer than 60 characters refused:\n     " +
                    longer.substr(0, 60) + "... (65 characters)"))
      << output();
  // The field shows the limit: 60 columns between its brackets.
  EXPECT_TRUE(shown(" Old    (wamit.out" + std::string(60 - 9, ' ') + ")\n")) << output();
  EXPECT_EQ(s.stat()(27), 0);
}

TEST_F(WamitImport, BidirectionalPressureDriftAndTheKeptSymmetryCode) {
  Out f;
  f.periods = periods(10);
  f.headings = 3;
  f.rao = f.momentum = f.pressure = true;
  f.symmetry = "X=0,Y=0";
  write_file("wamit.out", f.str());
  // The pressure section with the six pairs of three headings (the momentum one unidirectional).
  std::string text = f.str();
  BodyStorage s;
  Out g = f;
  g.pressure = false;
  Out h = f;
  h.momentum = false;
  h.rao = false;
  h.heading_pairs = {{0, 0}, {0, 30}, {0, 60}, {30, 30}, {30, 60}, {60, 60}};
  (void)text;
  // Put each period's bidirectional pressure section after the momentum one.
  std::string merged;
  const std::string gs = g.str(), hs = h.str();
  const std::string key = " Wave period (sec) = ";
  std::size_t gp = gs.find(key), hp = hs.find(key);
  merged = gs.substr(0, gp);
  while (gp != std::string::npos) {
    const std::size_t gn = gs.find(key, gp + 1), hn = hs.find(key, hp + 1);
    merged += gs.substr(gp, gn == std::string::npos ? std::string::npos : gn - gp);
    const std::string hb = hs.substr(hp, hn == std::string::npos ? std::string::npos : hn - hp);
    merged += hb.substr(hb.find("    SURGE"));
    gp = gn;
    hp = hn;
  }
  write_file("wamit.out", merged);
  Script script;
  script.kinds = "\n\n\n";  // RAO, momentum, bidirectional
  script.qtf.clear();
  script.symmetry = "\n";  // the offered code kept
  ASSERT_EQ(import(s, script), 0) << output();
  EXPECT_EQ(words(s, bs::array::kQtf), 3 + 10 + 6 * 3 * 10 * 4);
  for (std::int32_t c = 1; c <= 6; ++c) EXPECT_EQ(s.idx()(102 + c), 14 + 120 * (c - 1)) << c;
  EXPECT_EQ(s.idx()(102), 1);
  EXPECT_EQ(s.idx()(114), 2);
  EXPECT_EQ(s.idx()(96), 2);
  EXPECT_EQ(s.idx()(97), 2);
  EXPECT_EQ(s.idx()(111), 3);
  EXPECT_EQ(s.idx()(112), 3);
  EXPECT_EQ(s.idx()(113), 1);
  EXPECT_EQ(s.stat()(47), 6);
  EXPECT_TRUE(shown("     is set to :   2\n")) << output();
  EXPECT_TRUE(shown("Quadratic wave force coeff. have been selected\n     " +
                    std::string(47, '-')));
}

TEST_F(WamitImport, BaseNameOfferedForTheSecondOrderFiles) {
  for (const std::string& name : {std::string("run1.out"), std::string("runtwo")}) {
    restart();
    input_from_pipe();
    SETVOK(1, 0);
    Out f;
    f.periods = periods(2);
    f.diffraction = true;
    write_file(name, f.str());
    BodyStorage s;
    Script script;
    script.file = "y\n" + name + "\n";
    script.kinds = "\n";
    script.qtf = "y\n\n0\n";  // yes, keep the offered name, return from the menu
    ASSERT_EQ(import(s, script), 0) << output();
    const std::string offered = name == "run1.out" ? "run1" : "runtwo";
    EXPECT_TRUE(shown(offered + std::string(40 - offered.size(), ' '))
                || shown(offered + "\n")) << output();
    EXPECT_FALSE(shown("run1.out" + std::string(32, ' ')));
    EXPECT_TRUE(shown("READ SECOND ORDER FORCES (QTF)"));
    EXPECT_EQ(s.idx()(102), 0);
  }
}

TEST_F(WamitImport, ExternalDampingMatrixKeepsItsElements) {
  Out f;
  f.periods = periods(1);
  f.diffraction = true;
  // Element (i, j) of the file: 10 i + j (not symmetric).
  for (int i = 1; i <= 6; ++i) {
    for (int j = 1; j <= 6; ++j) f.damping_rows += " " + std::to_string(10 * i + j) + ".0";
    f.damping_rows += "\n";
  }
  write_file("wamit.out", f.str());
  BodyStorage s;
  Script script;
  script.kinds = "\n";
  script.damping = "y\n";
  ASSERT_EQ(import(s, script), 0) << output();
  const View1<float> d = s.view<float>(bs::array::kLinearDamping);
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j)
      EXPECT_FLOAT_EQ(d(6 * (j - 1) + i), (10.0f * i + j) * 0.001f) << i << "," << j;
  EXPECT_EQ(s.stat()(7), 1);
  EXPECT_TRUE(shown(
      "     (FT/L)      (FT/L)      (FT/L)      (FT)        (FT)        (FT)"))
      << output();
}


TEST_F(WamitImport, BargeFixtureWithLimitPeriodsAndTwoBodyFixture) {
  // Three proper periods between a zero and an infinite-frequency block.
  write_file("wamit.out", read_file(ORVA_TESTDATA_DIR "/wamit_barge.out"));
  BodyStorage s;
  Script script;
  script.kinds = "\n\n\n\n";
  ASSERT_EQ(import(s, script), 0) << output();
  EXPECT_EQ(s.idx()(87), 3);
  EXPECT_EQ(s.idx()(34), 3);
  EXPECT_EQ(words(s, bs::array::kWaveForceTrf), 3 + 3 + 12 * 9);
  // Word 1 of the excitation: 2 pi / 10 (periods falling, the first in slot 1).
  EXPECT_FLOAT_EQ(s.view<float>(bs::array::kWaveForceTrf)(1), 6.2831855f / 10.0f);

  // Body 2 of a two-body file, its mass matrix from the file beside it (rows and columns 7-12).
  // A body of type 1 keeps body 2's rows of the period-zero block (the listings' layout, ahead
  // of the period-infinite one) as its added mass at infinite frequency, times rho (L = 1).
  restart();
  input_from_pipe();
  SETVOK(1, 0);
  write_file("wamit.out", read_file(ORVA_TESTDATA_DIR "/wamit_two_body.out"));
  write_file("wamit_mass.txt", read_file(ORVA_TESTDATA_DIR "/wamit_mass.txt"));
  BodyStorage t;
  t.idx()(bs::BodyIdx::IBDTYP.position()) = 1;
  Script two;
  two.kinds = "2\n\n\n";  // body 2, added mass, Haskind
  ASSERT_EQ(import(t, two), 0) << output();
  EXPECT_FLOAT_EQ(t.view<float>(bs::array::kMassCoefficients)(1), 0.707f);
  EXPECT_EQ(t.idx()(88), 2);
  EXPECT_EQ(t.stat()(9), 6);
  EXPECT_TRUE(shown("     Added mass at infinite frequency from the period-zero block"))
      << output();
  const View1<float> ainf = t.view<float>(bs::array::kAddedMass);
  ASSERT_EQ(ainf.size(), 72);
  const auto a = [&](int i, int j) { return ainf(i + 6 * (j - 1)); };
  EXPECT_FLOAT_EQ(a(1, 1), 2.5f * 1.025f);
  EXPECT_FLOAT_EQ(a(3, 3), 4.0f * 1.025f);
  EXPECT_FLOAT_EQ(a(2, 6), 0.5f * 1.025f);
  EXPECT_FLOAT_EQ(a(6, 2), 0.5f * 1.025f);
  EXPECT_FLOAT_EQ(a(6, 6), 6.0f * 1.025f);
  EXPECT_EQ(a(2, 2), 0.0f);
  EXPECT_EQ(a(4, 4), 0.0f);
  EXPECT_FALSE(units().connected(49));
  EXPECT_FALSE(units().connected(48));
}

}  // namespace
}  // namespace orva::wamit_importer_test
