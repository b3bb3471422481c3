// A DUNSTE listing imported into the body storage through the importer frame, answers scripted:
// the groups registered with the typed counts, the tail dialogues and their echoes, a second
// import into the same body, and the failures that must leave no group half described.
#include "importers/dunste_importer.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "base/views.h"
#include "store/dms.h"
#include "syswriter/body_storage.h"
#include "syswriter/body_storage_test_fixture.h"

namespace orva::dunste_importer_test {
namespace {

namespace bs = body_store;
using body_store_test::BodyStorage;
using body_store_test::rtrimmed;
using Mat = std::array<double, 36>;

std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, " %.9g", v);
  return buf;
}
std::string rows(const Mat& m) {
  const Matrix1<const double> mv(m, 6, 6);
  std::string s;
  for (int r = 1; r <= 6; ++r) {
    for (int c = 1; c <= 6; ++c) s += num(mv(r, c));
    s += "\n";
  }
  return s;
}
std::string components() {
  std::string s;
  for (int k = 1; k <= 6; ++k) s += "  " + std::to_string(k) + "  AMPLITUDE = 1.0  PHASE:   0.0\n";
  return s;
}

// A listing in the listing's own order: mass 2.0E6 kg on the translations and 1.0E9 kg m2 on
// the rotations, the heave restoring term 1 (its row and column 2), and `nfreq` frequencies of
// `ndir` directions whose added-mass matrix has `nonzero` non-zero terms (row by row).
std::string listing(int nfreq, int ndir, int nonzero = 18) {
  Mat mass{}, restoring{}, added{};
  const Matrix1<double> m(mass, 6, 6), c(restoring, 6, 6);
  for (int i = 1; i <= 6; ++i) m(i, i) = i <= 3 ? 2.0e6 : 1.0e9;
  c(2, 2) = 1.0;
  const View1<double> a(added);
  for (int k = 1; k <= nonzero; ++k) a(k) = 0.5;  // column by column
  std::string s = " DUNSTE RESULTS\n MASS MATRIX\n" + rows(mass) +
                  " BUOYANCY RESTORATION COEF\n" + rows(restoring);
  for (int h = 1; h <= nfreq; ++h) {
    s += " WAVE FREQUENCY =" + num(0.1 * h) + "\n";
    for (int i = 1; i <= ndir; ++i) {
      s += " INCIDENCE ANGLE =" + num(45.0 * (i - 1)) + "\n";
      s += " EXCITATION LOAD COEFFICIENTS:\n heading\n -------\n" + components();
      if (i == 1) s += " ADDED MASS COEF. MATRIX\n" + rows(added) + " DAMPING COEF. MATRIX\n" +
                       rows(added);
      s += " DYNAMIC RESPONSE TO WAVES\n heading\n" + components();
      s += " RADIATION POTENTIALS:\n heading\n FXSS= 1.0\n FZSS= 2.0\n MYSS= 3.0\n";
    }
  }
  return s;
}

// An answer that keeps the n defaults offered.
std::string keep(int n) {
  std::string s;
  for (int k = 1; k <= n; ++k) s += k < n ? "/ " : "/\n";
  return s;
}

// The answers of one import, question by question.
struct Script {
  std::string file = "\n";  // keep the default name
  std::string kinds = "y\ny\ny\ny\n";
  std::string counts = "2\n3\n2.0\n18\n";
  std::string text = "Hydrodynamic test body\nline two\n";
  std::string mass = "y\n" + keep(7);  // yes, the file's values kept
  std::string cog = keep(3);
  std::string position = "y\n" + keep(6);
  std::string stiffness = "y\n" + keep(8);
  std::string str() const {
    return file + kinds + counts + text + mass + cog + position + stiffness;
  }
};

class DunsteImport : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    input_from_pipe();
  }
  std::int32_t import(BodyStorage& s, const Script& script) {
    type(script.str());
    std::int32_t ifile = 1, iresu = 1, ierr = 0;
    RDUNSTE(s.iwa(), ifile, iresu, 1, 6, 0, {}, {}, 6, ierr);
    return ierr;
  }
  static std::int32_t words(BodyStorage& s, std::int32_t array) {
    return s.view<float>(array).size();
  }
  // The output line following the first line equal to `line`, trailing blanks aside.
  std::string after(const std::string& line) const {
    const std::vector<std::string> lines = output_lines();
    for (std::size_t k = 0; k + 1 < lines.size(); ++k)
      if (rtrimmed(lines[k]) == line) return lines[k + 1];
    return "<none>";
  }
  // The first output line holding `text`.
  std::string line_with(const std::string& text) const {
    for (const std::string& l : output_lines())
      if (l.find(text) != std::string::npos) return l;
    return "<none>";
  }
  // Index words 34..97 and status words 9..46 set to markers.
  static void describe_groups(BodyStorage& s) {
    for (std::int32_t w = 34; w <= 97; ++w) s.idx()(w) = 7;
    for (std::int32_t w = 9; w <= 46; ++w) s.stat()(w) = 5;
  }
};

TEST_F(DunsteImport, RegistersTheTypedCountsAndLayout) {
  write_file("dunste.out", listing(3, 2));
  BodyStorage s;
  describe_groups(s);
  ASSERT_EQ(import(s, Script{}), 0) << output();
  // R = NDIR + NFREQ = 5, S = 2 NDIR NFREQ = 12.
  const std::vector<std::pair<std::int32_t, std::int32_t>> index = {
      {34, 2}, {35, 3}, {36, 1}, {37, 6},  {38, 18}, {39, 30}, {40, 42}, {41, 54}, {42, 66},
      {95, 0}, {43, 2}, {44, 3}, {45, 1},  {46, 6},  {51, 66}, {96, 0},  {59, 2},  {60, 3},
      {61, 1}, {62, 6}, {63, 12}, {67, 18}, {64, 7}, {65, 7},  {66, 7},  {97, 0},  {87, 3},
      {88, 18}, {89, 1}, {90, 1}};
  for (const auto& [w, v] : index) EXPECT_EQ(s.idx()(w), v) << "index word " << w;
  const std::vector<std::pair<std::int32_t, std::int32_t>> status = {
      {9, 6},  {10, 1}, {15, 1}, {16, 6}, {17, 1}, {22, 1}, {27, 3}, {28, 1}, {29, 1},
      {30, 0}, {31, 0}, {32, 0}, {33, 1}, {46, 1}, {1, 1},  {3, 1},  {6, 1}};
  for (const auto& [w, v] : status) EXPECT_EQ(s.stat()(w), v) << "status word " << w;
  EXPECT_EQ(words(s, bs::array::kWaveForceTrf), 77);
  EXPECT_EQ(words(s, bs::array::kMotionTrf), 77);
  EXPECT_EQ(words(s, bs::array::kDrift), 5 + 18);
  EXPECT_EQ(words(s, bs::array::kAddedMassEntries), 56);
  EXPECT_EQ(words(s, bs::array::kAddedMassValues), 111);
  // The identifying text in the slots of every group read and of the tail groups.
  for (const auto slot :
       {bs::slot::kRetardationText, bs::slot::kWaveForceText, bs::slot::kMotionText,
        bs::slot::kDriftText, bs::slot::kMassText, bs::slot::kStiffnessText})
    EXPECT_EQ(rtrimmed(bs::description_line(s.slot(slot), 1, 4)), "Hydrodynamic test body")
        << "slot " << slot.position();
  EXPECT_EQ(rtrimmed(bs::description_line(s.slot(bs::slot::kLinearDampingText), 1, 4)), "");
  // The messages, each underlined by as many "-".
  EXPECT_EQ(rtrimmed(after("     Respones amplitude operators have been selected")),
            "     " + std::string(47, '-'));
  EXPECT_EQ(rtrimmed(after("     Added mass and damping have been selected")),
            "     " + std::string(41, '-'));
  EXPECT_TRUE(shown("\n***** END DUMP OF FILE HEADING " + std::string(39, '*') + "\n"));
  // The closing box, on the print file (the terminal is the same unit here).
  const std::string rule = "+" + std::string(68, '-') + "+";
  const std::string middle = "!   DUNSTE FILE IS CLOSED" + std::string(44, ' ') + "!";
  ASSERT_EQ(middle.size(), 70u);
  EXPECT_TRUE(shown(rule + "\n" + middle + "\n" + rule + "\n")) << output();
}

TEST_F(DunsteImport, TailStoresWhatIsTypedOrTheFileGives) {
  struct Case {
    const char* name;
    std::string mass, cog, position, stiffness;
    std::array<float, 7> mass_words;
    std::array<float, 3> cog_words;
    std::array<float, 6> location;
  };
  // The listing gives mass 2000 t, inertia 1.0E6 t m2 on the diagonal, no coupling.
  const std::vector<Case> cases = {
      // "-RIYX" typed as 1000 is RIYX = -1000.
      {"typed", "y\n10 1 1000 2 3 4 5\n", "1 2 3\n", "y\n1 2 3 90 0 0\n", "y\n" + keep(8),
       {10, 1, -1000, 2, -3, -4, 5}, {1, 2, 3}, {1, 2, 3, 90, 0, 0}},
      // No to the mass still asks the centre of gravity; no to the position stores zeros.
      {"declined", "n\n", "1 2 3\n", "n\n", "n\n",
       {2000, 1.0e6f, 0, 1.0e6f, 0, 0, 1.0e6f}, {1, 2, 3}, {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    input_from_pipe();
    write_file("dunste.out", listing(1, 1, 1));
    BodyStorage s;
    Script script;
    script.counts = "1\n1\n2.0\n1\n";
    script.mass = c.mass;
    script.cog = c.cog;
    script.position = c.position;
    script.stiffness = c.stiffness;
    ASSERT_EQ(import(s, script), 0) << output();
    for (std::int32_t k = 1; k <= 7; ++k)
      EXPECT_FLOAT_EQ(s.view<float>(bs::array::kMassCoefficients)(k), View1(c.mass_words)(k))
          << "mass word " << k;
    for (std::int32_t k = 1; k <= 3; ++k)
      EXPECT_FLOAT_EQ(s.view<float>(bs::array::kCog)(k), View1(c.cog_words)(k));
    for (std::int32_t k = 1; k <= 6; ++k)
      EXPECT_FLOAT_EQ(s.view<float>(bs::array::kLocation)(k), View1(c.location)(k));
    EXPECT_EQ(s.irbdy()(bs::BodyStat::kLocation), 1);
    EXPECT_EQ(s.irbdy()(bs::BodyStat::kMassCoefficients), 1);
    // C33 = rho g L**2 = 1.025 * 9.81 * 4 from the file either way; the reference position 0.
    const View1<float> k = s.view<float>(bs::array::kStiffness);
    EXPECT_NEAR(k(6 + 6 * 2 + 3), 40.221f, 1e-3f);
    for (std::int32_t w = 1; w <= 6; ++w) EXPECT_EQ(k(w), 0.0f);
    // The echoes: RIYX with its stored sign; the heave row of the stiffness in 1PE11.4.
    EXPECT_NE(line_with("- RIYX").find(c.mass_words[2] < 0 ? "-1000" : "0.0"), std::string::npos)
        << line_with("- RIYX");
    EXPECT_NE(output().find("\n     ( ) 0.0000E+00 0.0000E+00 4.0221E+01"), std::string::npos)
        << output();
  }
}

TEST_F(DunsteImport, SecondImportReusesTheTailArraysAfterTheyMoved) {
  write_file("dunste.out", listing(3, 2));
  BodyStorage s;
  Script first;
  first.position = "y\n1 2 3 4 5 6\n";
  ASSERT_EQ(import(s, first), 0) << output();
  const float* location_before = s.view<float>(bs::array::kLocation).data();
  const float* stiffness_before = s.view<float>(bs::array::kStiffness).data();

  // The new arrays are smaller: the releases move the tail arrays down.
  write_file("dunste.out", listing(1, 1, 1));
  Script second;
  second.counts = "1\n1\n2.0\n1\n";
  second.position = "y\n" + keep(6);  // the defaults offered are the first import's values
  second.stiffness = "y\n50 0 0 0 0 0 0 0\n";
  clear_output();
  ASSERT_EQ(import(s, second), 0) << output();
  EXPECT_FALSE(shown("WARNING")) << output();  // no array defined a second time
  const View1<float> location = s.view<float>(bs::array::kLocation);
  const View1<float> k = s.view<float>(bs::array::kStiffness);
  EXPECT_LT(location.data(), location_before);
  EXPECT_LT(k.data(), stiffness_before);
  for (std::int32_t w = 1; w <= 6; ++w) EXPECT_EQ(location(w), static_cast<float>(w));
  EXPECT_EQ(k(6 + 6 * 2 + 3), 50.0f);
  EXPECT_EQ(s.kbdy()(bs::BodyIdx::kWaveTrfDofs), 1 + 1 + 1);
  EXPECT_EQ(words(s, bs::array::kWaveForceTrf), 2 + 12);
}

TEST_F(DunsteImport, ListingShorterThanTypedFailsAndMarksGroupsAbsent) {
  write_file("dunste.out", listing(2, 2));
  BodyStorage s;
  describe_groups(s);
  EXPECT_EQ(import(s, Script{}), -1);
  EXPECT_TRUE(shown("frequencies typed     3, found     2; directions typed     2, found     2"))
      << output();
  EXPECT_TRUE(shown("*** ERROR RETURN FROM ROUTINE - RDUNSTE\n *** AT OR NEAR LABEL 1250"))
      << output();
  for (const std::int32_t w : {9, 16, 27, 46}) EXPECT_EQ(s.stat()(w), 0) << "status word " << w;
  for (const std::int32_t w : {34, 37, 43, 59, 87, 88}) EXPECT_EQ(s.idx()(w), 0) << w;
}

TEST_F(DunsteImport, FewerAddedMassTermsThanTypedRegistersTheNumberFound) {
  write_file("dunste.out", listing(3, 2, 5));
  BodyStorage s;
  ASSERT_EQ(import(s, Script{}), 0) << output();
  EXPECT_EQ(s.kbdy()(bs::BodyIdx::kAddedMassTerms), 5);
  EXPECT_EQ(words(s, bs::array::kAddedMassValues), 111);
}

TEST_F(DunsteImport, StoreTooSmallForTheAddedMassArrayLeavesNoGroupHalfDescribed) {
  write_file("dunste.out", listing(3, 2));
  BodyStorage s(20000);
  describe_groups(s);
  s.define<float>(bs::array::kWaveForceTrf, 20);
  s.define<float>(bs::array::kDrift, 20);
  Script script;
  script.counts = "2\n3000\n2.0\n18\n";  // array 74 needs 111000 words
  EXPECT_EQ(import(s, script), -1);
  EXPECT_TRUE(shown(" *** AT OR NEAR LABEL 1220")) << output();
  EXPECT_TRUE(shown("groups removed: added mass and damping, exciting forces, "
                    "response amplitude operators, drift forces"))
      << output();
  for (std::int32_t w = 34; w <= 97; ++w) {
    const bool kept = (w >= 52 && w <= 58) || (w >= 68 && w <= 86) || (w >= 91 && w <= 94);
    EXPECT_EQ(s.idx()(w), kept ? 7 : 0) << "index word " << w;
  }
  for (std::int32_t w = 9; w <= 46; ++w) {
    const bool kept = (w >= 23 && w <= 26) || (w >= 34 && w <= 45);
    EXPECT_EQ(s.stat()(w), kept ? 5 : 0) << "status word " << w;
  }
  // The file was closed: another import opens it again and succeeds.
  write_file("other.out", listing(1, 1, 1));
  Script next;
  next.file = "y\nother.out\n";
  next.counts = "1\n1\n2.0\n1\n";
  clear_output();
  EXPECT_EQ(import(s, next), 0) << output();
  EXPECT_EQ(s.irbdy()(bs::BodyStat::kWaveTrf), 6);
}

TEST_F(DunsteImport, MissingFileFailsAtTheOpenAndCreatesNothing) {
  BodyStorage s;
  Script script;
  script.file = "y\nmissing.out\n";
  EXPECT_EQ(import(s, script), -1);
  EXPECT_TRUE(shown("*** ERROR RETURN FROM ROUTINE - RDUNSTE\n *** AT OR NEAR LABEL 2000"))
      << output();
  EXPECT_FALSE(shown("READ EXCITATION FORCES"));
  EXPECT_FALSE(std::ifstream("missing.out").good());
  EXPECT_FALSE(units().connected(44));
}

}  // namespace
}  // namespace orva::dunste_importer_test
