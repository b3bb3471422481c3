// KLOE result files imported into the body storage, answers scripted: the header checks and
// their messages, the waterplane stiffness of the columns, the scaling of each data section,
// the drift-damping method dialogues, the tail defaults and a second import into the same body.
#include "importers/kloe_importer.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "importers/kloe_file.h"
#include "syswriter/body_storage.h"
#include "syswriter/body_storage_test_fixture.h"

namespace orva::kloe_importer_test {
namespace {

namespace bs = body_store;
using body_store_test::BodyStorage;
using body_store_test::rtrimmed;
using Mat = std::array<double, 36>;
using Rec12 = std::array<double, 12>;
using Rec9 = std::array<double, 9>;

constexpr double kRho = 1.025, kG = 9.81, kPi = 3.14159265358979;

std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, " %.9g", v);
  return buf;
}
// Values `per_line` to a line.
std::string lines(const std::vector<double>& v, std::size_t per_line) {
  std::string s;
  for (std::size_t k = 0; k < v.size(); ++k) {
    s += num(v[k]);
    if ((k + 1) % per_line == 0 || k + 1 == v.size()) s += "\n";
  }
  return s;
}
// Element (r, c) of a matrix as the file stores it (column by column).
double& at(Mat& m, int r, int c) { return Matrix1<double>(m, 6, 6)(r, c); }

// A KLOE result file in its record order; every value not set is zero.
struct KloeFile {
  std::string title = "KLOE TEST BODY";
  int iship = 0;
  std::vector<double> periods = {10.0, 5.0};
  std::vector<double> headings = {0.0, 90.0};
  std::string nfreq, ndir;  // replace the counts when not empty
  std::array<double, 7> h10{};
  Mat stiffness{}, damping{};
  std::vector<std::array<double, 3>> columns = {{0.0, 0.0, 1.0}};
  std::vector<std::array<double, 8>> pontoons;
  std::function<void(int i, Mat&)> added, damp;
  std::function<void(int i, int d, Rec12&)> rao, exc;
  std::function<void(int i, int k, int d, Rec9&)> wdd;
  std::function<void(int if1, int if2, int d, int k, Rec12&)> qtf;
  int d6_records = -1;  // the file ends after this many D6 records (-1: all)

  std::string header() const {
    std::string s = title + "\n " + std::to_string(iship) + "\n";
    s += nfreq.empty() ? " " + std::to_string(periods.size()) + "\n" : nfreq + "\n";
    s += lines(periods, 7);
    s += ndir.empty() ? " " + std::to_string(headings.size()) + "\n" : ndir + "\n";
    s += lines(headings, 8);
    s += " 2\n 0.0\n 0\n" + lines({h10.begin(), h10.end()}, 7);
    if (iship != 0) s += lines(std::vector<double>(36, 9.0), 6);
    s += lines({stiffness.begin(), stiffness.end()}, 6) + lines({damping.begin(), damping.end()}, 6);
    s += " " + std::to_string(columns.size()) + "\n";
    if (!columns.empty()) {
      std::vector<double> v;
      for (const auto& c : columns) v.insert(v.end(), c.begin(), c.end());
      s += " 0.0\n" + lines(v, 7);
    }
    s += " " + std::to_string(pontoons.size()) + "\n";
    if (!pontoons.empty()) {
      std::vector<double> v;
      for (const auto& p : pontoons) v.insert(v.end(), p.begin(), p.end());
      s += " 0.0\n" + lines(v, 7);
    }
    return s;
  }
  std::string str() const {
    const int nf = static_cast<int>(periods.size()), nd = static_cast<int>(headings.size());
    std::string s = header();
    if (iship == 0) {
      for (const auto& f : {added, damp}) {
        for (int i = 1; i <= nf; ++i) {
          Mat m{};
          if (f) f(i, m);
          s += lines({m.begin(), m.end()}, 6);
        }
      }
    }
    for (const auto& f : {rao, exc}) {
      for (int i = 1; i <= nf; ++i) {
        for (int d = 1; d <= nd; ++d) {
          Rec12 r{};
          if (f) f(i, d, r);
          s += lines({r.begin(), r.end()}, 6);
        }
      }
    }
    if (iship == 0) {
      for (int i = 1; i <= nf; ++i)
        for (int k = 1; k <= nd; ++k)
          for (int d = 1; d <= nd; ++d) {
            Rec9 r{};
            if (wdd) wdd(i, k, d, r);
            s += lines({r.begin(), r.end()}, 6);
          }
    }
    int n = 0;
    for (int if1 = 1; if1 <= nf; ++if1)
      for (int if2 = 1; if2 <= if1; ++if2)
        for (int d = 1; d <= nd; ++d)
          for (int k = 1; k <= nd; ++k) {
            if (d6_records >= 0 && n++ >= d6_records) return s;
            Rec12 r{};
            if (qtf) qtf(if1, if2, d, k, r);
            s += lines({r.begin(), r.end()}, 6);
          }
    return s;
  }
};

// The answers of one import, question by question.
struct Script {
  std::string file = "\n";
  std::string kinds = "y\ny\ny\ny\ny\ny\n";
  std::string method = "2\n";  // drift-damping method menu
  std::string qtf_menu;        // the three-choice menu, when it comes
  std::string heading;         // the heading menu of the simplified method
  std::string text = "\n\n";
  std::string cog = "/ / /\n";
  std::string mass = "y\n/ / / / / / /\n";
  std::string position = "n\n";
  std::string stiffness = "y\n/ / / / / / / /\n";
  std::string damping = "y\n";
  std::string str() const {
    return file + kinds + method + qtf_menu + heading + text + cog + mass + position + stiffness +
           damping;
  }
};
// Only added mass and damping, transfer functions: no drift dialogue.
Script first_order() {
  Script s;
  s.kinds = "y\ny\ny\nn\nn\nn\n";
  s.method.clear();
  return s;
}

class KloeImport : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    input_from_pipe();
  }
  void fresh() {
    restart();
    input_from_pipe();
  }
  std::int32_t import(BodyStorage& s, const KloeFile& f, const Script& script,
                      std::int32_t idrift = 0) {
    write_file("kloe.bin", f.str());
    return import(s, script, idrift);
  }
  std::int32_t import(BodyStorage& s, const Script& script, std::int32_t idrift = 0) {
    type(script.str());
    std::int32_t ifile = 1, iresu = 1, ierr = 0;
    idrift_ = idrift;
    RKLOE(s.iwa(), idrift_, ifile, iresu, 1, 6, 0, {}, {}, 6, ierr);
    return ierr;
  }
  static View1<float> reals(BodyStorage& s, std::int32_t array) { return s.view<float>(array); }
  // Element (r, c) of the stored stiffness matrix.
  static float k(BodyStorage& s, int r, int c) {
    return reals(s, bs::array::kStiffness)(6 + 6 * (c - 1) + r);
  }
  std::int32_t idrift_ = 0;
};

TEST_F(KloeImport, HeaderFaultsAreReportedWithTheirLine) {
  struct Case {
    const char* name;
    std::function<void(KloeFile&)> change;
    std::string text;  // written after the line number
    std::string line;
    std::string more;  // the message after it
  };
  const std::string kloe1 = " from the KLOE file";
  std::string fifteen;  // 15 periods take lines 4 to 6
  const std::vector<Case> cases = {
      {"equal first periods then rising", [](KloeFile& f) { f.periods = {5, 5, 6}; }, kloe1,
       "    5", "Bad sequence of wave periods"},
      {"heading count unreadable after 15 periods",
       [](KloeFile& f) {
         f.periods.assign(15, 1.0);
         f.ndir = " x";
       },
       kloe1, "    7", ""},
      {"empty file", [](KloeFile& f) { f = KloeFile{}; f.title.clear(); }, kloe1, "    1", ""},
      {"more periods than the room", [](KloeFile& f) { f.nfreq = " 33"; }, kloe1, "    3", ""},
      {"more headings than the room", [](KloeFile& f) { f.ndir = " 13"; }, kloe1, "    5", ""},
      {"zero period", [](KloeFile& f) { f.periods = {10, 0}; }, kloe1, "    4",
       "Wave periods must be positive"},
      {"no column on a column-stabilised body", [](KloeFile& f) { f.columns.clear(); }, kloe1,
       "   23", "No column on the file: no reference length"},
      {"ship with two pontoons",
       [](KloeFile& f) {
         f.iship = 1;
         f.pontoons = {{0, 0, 0, 0, 0, 0, 0, 50}, {0, 0, 0, 0, 0, 0, 0, 50}};
       },
       kloe1, "   32", "Too many pontoons, only one for ship"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    KloeFile f;
    c.change(f);
    if (std::string(c.name) == "empty file") {
      write_file("kloe.bin", "");
    } else {
      write_file("kloe.bin", f.header());
    }
    BodyStorage s;
    s.irbdy()(bs::BodyStat::kMassCoefficients) = 0;
    EXPECT_EQ(import(s, Script{}), -1);
    EXPECT_TRUE(shown(" *** ERROR RETURN FROM ROUTINE - KLOE1\n *** AT OR NEAR LABEL 1000"))
        << output();
    EXPECT_TRUE(shown("\n \n \n     Error reading line " + c.line + c.text + "\n")) << output();
    if (!c.more.empty()) {
      EXPECT_TRUE(shown(c.text + "\n \n \n     " + c.more + "\n")) << output();
    }
    EXPECT_TRUE(shown(" *** ERROR RETURN FROM ROUTINE - RKLOE\n *** AT OR NEAR LABEL 1000"))
        << output();
    // Nothing is asked and nothing of the body changed.
    EXPECT_FALSE(shown("Read added mass")) << output();
    EXPECT_EQ(s.irbdy()(bs::BodyStat::kMassCoefficients), 0);
  }
}

TEST_F(KloeImport, ColumnsAddTheirWaterplaneStiffness) {
  // One column of radius 1 at X = 10: the closed form of a circular waterplane.
  KloeFile one;
  one.columns = {{10.0, 0.0, 1.0}};
  at(one.stiffness, 3, 3) = 1000.0;  // times 0.001
  BodyStorage s;
  ASSERT_EQ(import(s, one, first_order()), 0) << output();
  const double a = kPi * kRho * kG;
  EXPECT_NEAR(a, 31.5895, 1e-4);
  EXPECT_NEAR(k(s, 3, 3), 1.0 + a, 1e-3);
  EXPECT_NEAR(k(s, 3, 5), -10 * a, 1e-3);
  EXPECT_NEAR(k(s, 5, 3), -10 * a, 1e-3);
  EXPECT_NEAR(k(s, 5, 5), 100.25 * a, 1e-2);
  EXPECT_NEAR(k(s, 4, 4), 0.25 * a, 1e-4);
  EXPECT_EQ(s.kbdy()(bs::BodyIdx::ISTMOD), 1);

  // Four columns at (+-10, +-10) with the buoyancy term rho g (V zB - (M / rho) zG).
  fresh();
  KloeFile four;
  four.columns = {{10, 10, 1}, {10, -10, 1}, {-10, 10, 1}, {-10, -10, 1}};
  four.h10 = {500, -5, -8, 512500, 0, 0, 0};
  BodyStorage s4;
  ASSERT_EQ(import(s4, four, first_order()), 0) << output();
  const double inertia = 4 * (kPi / 4 + 100 * kPi);
  const double roll = kRho * kG * (inertia + 500 * (-5.0 / 500 * 500 / 500) * 0 + 1500.0);
  EXPECT_NEAR(4 * a, 126.358, 1e-3);
  EXPECT_NEAR(k(s4, 3, 3), 126.358, 126.358 * 1e-5);
  for (const auto& [r, c] : std::vector<std::pair<int, int>>{{3, 4}, {3, 5}, {4, 5}})
    EXPECT_EQ(k(s4, r, c), 0.0f) << r << c;
  EXPECT_NEAR(roll, 27750.26, 0.01);
  EXPECT_NEAR(k(s4, 4, 4), 27750.26, 27750.26 * 1e-5);
  EXPECT_NEAR(k(s4, 5, 5), 27750.26, 27750.26 * 1e-5);

  // A ship's columns add nothing: its matrix is the file's.
  fresh();
  KloeFile ship = one;
  ship.iship = 1;
  ship.pontoons = {{0, 0, 0, 0, 0, 0, 0, 50}};
  BodyStorage s5;
  ASSERT_EQ(import(s5, ship, first_order()), 0) << output();
  EXPECT_FLOAT_EQ(k(s5, 3, 3), 1.0f);
  EXPECT_EQ(k(s5, 5, 5), 0.0f);
}

TEST_F(KloeImport, SectionsAreScaledWithTheReferenceLength) {
  // Added mass with R = 10: R**3, R**4 and R**5 by the kind of element.
  KloeFile f;
  f.columns = {{0, 0, 10}};
  f.added = [](int, Mat& m) {
    at(m, 1, 1) = 2;
    at(m, 4, 4) = 2;
    at(m, 1, 4) = 2;
  };
  BodyStorage s;
  ASSERT_EQ(import(s, f, first_order()), 0) << output();
  const View1<float> am = reals(s, bs::array::kAddedMassValues);
  const View1<std::int32_t> el = s.view<std::int32_t>(bs::array::kAddedMassEntries);
  const int nf = 2;
  auto start = [&](int r, int c) { return nf + 1 + 2 * nf * (6 * (r - 1) + (c - 1)); };
  EXPECT_EQ(el(3 * 3 + 1), 1);  // element (1, 4): k = 3
  EXPECT_EQ(el(3 * 3 + 2), 4);
  EXPECT_EQ(el(3 * 3 + 3), start(1, 4));
  EXPECT_NEAR(am(start(1, 1)), 2000 * kRho, 1e-2);
  EXPECT_NEAR(am(start(4, 4)), 200000 * kRho, 1.0);
  EXPECT_NEAR(am(start(1, 4)), 20000 * kRho, 0.1);
  EXPECT_EQ(s.irbdy()(bs::BodyStat::kFrequencyAddedMass), 1);
  EXPECT_EQ(s.irbdy()(bs::BodyStat::kAddedMass), 1);
  EXPECT_EQ(s.kbdy()(bs::BodyIdx::kAddedMassTerms), 36);

  // A damping of 0.0 at omega = 1 with R = 1 is kept at 1.0E-10 rho.
  fresh();
  KloeFile z;
  z.periods = {2 * kPi};
  BodyStorage sz;
  ASSERT_EQ(import(sz, z, first_order()), 0) << output();
  EXPECT_NEAR(reals(sz, bs::array::kAddedMassValues)(1 + 1 + 1), 1.0e-10 * kRho, 1e-15);

  // Roll RAO (0.5, 0.1) with R = 5; excitation heave and roll (1, 0) with R = 2.
  for (const double r : {5.0, 2.0}) {
    fresh();
    KloeFile t;
    t.periods = {10};
    t.headings = {0};
    t.columns = {{0, 0, r}};
    t.rao = [](int, int, Rec12& v) { v[6] = 0.5, v[7] = 0.1; };
    t.exc = [](int, int, Rec12& v) { v[4] = 1, v[6] = 1; };
    BodyStorage st;
    ASSERT_EQ(import(st, t, first_order()), 0) << output();
    const View1<float> rao = reals(st, bs::array::kMotionTrf);
    const View1<float> exc = reals(st, bs::array::kWaveForceTrf);
    const int roll = st.kbdy().at(bs::BodyIdx::kMotionTrfDofs, 3);
    EXPECT_NEAR(rao(roll), 0.5 / r, 1e-6);
    EXPECT_NEAR(rao(roll + 1), 0.1 / r, 1e-6);
    EXPECT_NEAR(exc(st.kbdy().at(bs::BodyIdx::kWaveTrfDofs, 2)), kRho * kG * r * r, 1e-3);
    EXPECT_NEAR(exc(st.kbdy().at(bs::BodyIdx::kWaveTrfDofs, 3)), kRho * kG * r * r * r, 1e-3);
    if (r == 2.0) {
      EXPECT_NEAR(exc(st.kbdy().at(bs::BodyIdx::kWaveTrfDofs, 2)), 40.221, 1e-3);
      EXPECT_NEAR(exc(st.kbdy().at(bs::BodyIdx::kWaveTrfDofs, 3)), 80.442, 1e-3);
    }
  }
}

TEST_F(KloeImport, FrequenciesRiseWhateverTheOrderOfThePeriods) {
  // Ascending periods: the first period's values go to storage index 3.
  KloeFile f;
  f.periods = {5, 10, 20};
  f.headings = {0, 45, 90};
  f.rao = [](int i, int d, Rec12& v) { v[0] = 10 * i + d; };
  BodyStorage s;
  ASSERT_EQ(import(s, f, first_order()), 0) << output();
  const View1<float> rao = reals(s, bs::array::kMotionTrf);
  EXPECT_NEAR(rao(1), 0.314, 1e-3);
  EXPECT_NEAR(rao(2), 0.628, 1e-3);
  EXPECT_NEAR(rao(3), 1.257, 1e-3);
  EXPECT_NEAR(rao(3 + 2), kPi / 4, 1e-6);
  // Surge of period 1, heading 2 at frequency index 3.
  EXPECT_EQ(rao(3 + 3 + 2 * ((3 - 1) * 3 + 2) - 1), 12.0f);
  EXPECT_EQ(rao(3 + 3 + 2 * ((1 - 1) * 3 + 2) - 1), 32.0f);

  // Descending periods with an equal pair are accepted and keep their order.
  fresh();
  KloeFile d;
  d.periods = {20, 15, 15, 10};
  d.headings = {0, 45, 90};
  BodyStorage sd;
  ASSERT_EQ(import(sd, d, first_order()), 0) << output();
  EXPECT_NEAR(reals(sd, bs::array::kMotionTrf)(1), 2 * kPi / 20, 1e-6);
  // NDIR 3, NFREQ 4: the pitch block starts at word 4 + 3 + 1 + 2 * 4 * 12.
  EXPECT_EQ(sd.kbdy().at(bs::BodyIdx::kMotionTrfDofs, 4), 104);
  EXPECT_EQ(sd.irbdy()(bs::BodyStat::kMotionTrf), 6);
  EXPECT_EQ(sd.kbdy()(bs::BodyIdx::kMotionTrfDirections), 3);
  EXPECT_EQ(sd.kbdy()(bs::BodyIdx::kMotionTrfFrequencies), 4);
}

TEST_F(KloeImport, QuadraticTransferFunctionsArePacked) {
  KloeFile f;
  f.periods = {10};
  f.columns = {{0, 0, 1}};
  // The later record of a heading pair is the one kept.
  f.qtf = [](int, int, int d, int k, Rec12& v) { v[0] = 10 * d + k; };
  BodyStorage s;
  Script script;
  script.kinds = "n\nn\nn\nn\ny\nn\n";
  script.method.clear();
  ASSERT_EQ(import(s, f, script), 0) << output();
  // G = 1 * 2 * 2 * 3 / 2 = 6 words a component; pairs (1,1), (1,2), (2,2).
  const View1<float> q = reals(s, bs::array::kQtf);
  const int surge = s.kbdy()(bs::BodyIdx::kQtfDofs);
  EXPECT_EQ(surge, 1 + 2 + 1);
  EXPECT_EQ(s.kbdy().at(bs::BodyIdx::kQtfDofs, 1), surge + 6);
  EXPECT_NEAR(q(surge), 11 * kRho * kG, 1e-4);
  EXPECT_NEAR(q(surge + 2), 21 * kRho * kG, 1e-4);
  EXPECT_NEAR(q(surge + 4), 22 * kRho * kG, 1e-4);
  EXPECT_EQ(s.irbdy()(bs::BodyStat::kQtf), 6);
  EXPECT_EQ(s.kbdy()(bs::BodyIdx::kQtfMode), 1);
  EXPECT_TRUE(shown("     Quadratic wave force coeff. have been selected\n     " +
                    std::string(47, '-') + "\n"))
      << output();
}

TEST_F(KloeImport, MassDefaultsMoveToTheBodyOriginAndKeepTheInertiaSigns) {
  KloeFile f;
  f.h10 = {0, 0, 3, 10000, 2, 3, 4};  // M = 10 after the factor 0.001
  BodyStorage s;
  Script script = first_order();
  script.cog = "1 2 3\n";
  ASSERT_EQ(import(s, f, script), 0) << output();
  const std::array<float, 7> expected = {10, 170, 20, 190, 30, 60, 210};
  for (int w = 1; w <= 7; ++w)
    EXPECT_FLOAT_EQ(reals(s, bs::array::kMassCoefficients)(w), View1(expected)(w)) << w;
  // The stored coupled inertia is echoed with its own sign.
  EXPECT_TRUE(shown("RIYX   =   20.00")) << output();

  // "-RIYX" typed as 5 is RIYX = -5, as in the other importers.
  fresh();
  BodyStorage s2;
  script.mass = "y\n10 170 5 190 30 60 210\n";
  ASSERT_EQ(import(s2, f, script), 0) << output();
  EXPECT_EQ(reals(s2, bs::array::kMassCoefficients)(3), -5.0f);
  EXPECT_EQ(reals(s2, bs::array::kMassCoefficients)(5), -30.0f);
  EXPECT_FLOAT_EQ(reals(s2, bs::array::kCog)(3), 3.0f);
}

TEST_F(KloeImport, StiffnessAndDampingComeFromTheFile) {
  KloeFile f;
  at(f.stiffness, 4, 3) = 4000;
  at(f.damping, 2, 6) = 6000;
  BodyStorage s;
  Script script = first_order();
  script.stiffness = "y\n/ 7 / / / / / /\n";
  ASSERT_EQ(import(s, f, script), 0) << output();
  // C34 typed: K(3,4) only; K(4,3) keeps the file's value.
  EXPECT_EQ(k(s, 3, 4), 7.0f);
  EXPECT_FLOAT_EQ(k(s, 4, 3), 4.0f);
  for (int w = 1; w <= 6; ++w) EXPECT_EQ(reals(s, bs::array::kStiffness)(w), 0.0f);
  EXPECT_FLOAT_EQ(reals(s, bs::array::kLinearDamping)(6 * 5 + 2), 6.0f);
  EXPECT_EQ(s.irbdy()(bs::BodyStat::kLinearDamping), 1);
  EXPECT_TRUE(shown("SPECIFY HYDROSTATIC STIFFNESS (linear input stiffness included)?"));
  // The closing box names the program with two blanks after it.
  const std::string middle = "!   KLOE  FILE IS CLOSED" + std::string(45, ' ') + "!";
  EXPECT_TRUE(shown("\n" + middle + "\n")) << output();
  EXPECT_TRUE(shown("     The file contains results from KLOE\n     " + std::string(36, '-')));
  EXPECT_TRUE(shown("***** START DUMP OF FILE HEADING " + std::string(37, '*') + "\n"));
  EXPECT_TRUE(shown("\nKLOE TEST BODY"));
}

TEST_F(KloeImport, DriftDampingMethods) {
  // A method word 1 left from an earlier import brings the note and the menu even when drift
  // damping is not selected; answer 1 selects the mean drift forces.
  KloeFile f;
  f.qtf = [](int, int, int d, int k, Rec12& v) {
    if (d == k) v[0] = -3;  // a mean drift force pushing back
  };
  {
    BodyStorage s;
    Script script;
    script.kinds = "n\nn\nn\nn\nn\nn\n";
    script.method.clear();
    script.qtf_menu = "1\n";
    ASSERT_EQ(import(s, f, script, 1), 0) << output();
    EXPECT_TRUE(shown("The diagonal of the QTF matrix must be stored to be able to calculate "
                      "the wave drift damping forces."));
    EXPECT_EQ(s.irbdy()(bs::BodyStat::kDriftForces), 6);
    const View1<float> dr = reals(s, bs::array::kDrift);
    EXPECT_NEAR(dr(s.kbdy()(bs::BodyIdx::kDriftDofs)), -3 * kRho * kG, 1e-4);
  }
  // Answer 2 defines no drift-damping array.
  {
    fresh();
    BodyStorage s;
    Script script;
    script.kinds = "n\nn\nn\ny\nn\nn\n";
    script.method = "1\n";
    script.qtf_menu = "2\n";
    ASSERT_EQ(import(s, f, script), 0) << output();
    EXPECT_EQ(s.view<float>(bs::array::kDriftDamping).size(), 0);
    EXPECT_EQ(s.irbdy()(bs::BodyStat::kDriftDamping), 0);
    EXPECT_EQ(idrift_, 1);
  }
  // Simplified method, heading 2: only the records d = K = 2 enter the tables.
  {
    fresh();
    KloeFile g = f;
    g.columns = {{0, 0, 4}};
    g.wdd = [](int i, int k, int d, Rec9& v) {
      v[0] = k == 2 && d == 2 ? 6.0 * i : 1000;
      v[4] = k == 2 && d == 2 ? 1.0 : 1000;
    };
    g.qtf = [](int, int, int d, int k, Rec12& v) {
      v[0] = d == 2 && k == 2 ? -3 : 77;
      v[2] = d == 2 && k == 2 ? 4 : 77;
      v[3] = d == 2 && k == 2 ? 3 : 77;  // sway drift (4, 3): modulus 5
    };
    BodyStorage s;
    Script script;
    script.kinds = "n\nn\nn\ny\nn\ny\n";
    script.method = "1\n";
    script.heading = "2\n";
    ASSERT_EQ(import(s, g, script), 0) << output();
    EXPECT_EQ(s.irbdy()(bs::BodyStat::kDriftDamping), 1);
    EXPECT_EQ(s.kbdy()(bs::BodyIdx::NWADD), 2);
    const View1<float> wd = reals(s, bs::array::kDriftDamping);
    // Periods 10, 5 stored ascending.
    EXPECT_FLOAT_EQ(wd(1), 5.0f);
    EXPECT_FLOAT_EQ(wd(2), 10.0f);
    // S = q rho g R / sqrt(g R), D = A rho g R: the ratio q / (A sqrt(g R)); the drift keeps
    // its sign, so ratio times drift force is the file's damping.
    const double sq = std::sqrt(kG * 4);
    EXPECT_NEAR(wd(2 + 2), 6.0 / (-3 * sq), 1e-5);   // surge, period 10 (i = 1)
    EXPECT_NEAR(wd(2 + 1), 12.0 / (-3 * sq), 1e-5);  // surge, period 5 (i = 2)
    EXPECT_NEAR(wd(4 + 1), 1.0 / (5 * sq), 1e-5);    // sway
    EXPECT_TRUE(shown("Wave drift damping coefficients are calculated for direction    90.00 (deg)"))
        << output();
    EXPECT_TRUE(shown("Wave direction no.   2 :    90.00"));
  }
  // Newman's method with all nine components.
  {
    fresh();
    KloeFile n = f;
    n.wdd = [](int, int k, int d, Rec9& v) {
      for (int b = 0; b < 9; ++b) v[b] = k == d ? b + 1 : 99;
    };
    BodyStorage s;
    Script script;
    script.kinds = "n\nn\nn\ny\nn\nn\n";
    script.method = "2\n";
    ASSERT_EQ(import(s, n, script, 1), 0) << output();
    EXPECT_EQ(idrift_, 2);
    EXPECT_EQ(s.irbdy()(bs::BodyStat::kDriftDamping), 2);
    const int nn = 4;
    for (int b = 1; b <= 9; ++b)
      EXPECT_EQ(s.kbdy().at(bs::BodyIdx::kNewerDampingWords, b - 1), 2 + 2 + 1 + (b - 1) * nn) << b;
    // Block 9 (yaw, yaw) of period 1, heading 2: 9 rho g R**3 / sqrt(g R) with R = 1.
    const View1<float> wd = reals(s, bs::array::kNewmanDamping);
    EXPECT_NEAR(wd(2 + 2 + 8 * nn + 2), 9 * kRho * kG / std::sqrt(kG), 1e-4);
    EXPECT_TRUE(shown("Wave drift damping coefficients for Newman method have been selected\n     " +
                      std::string(68, '-')));
  }
}

TEST_F(KloeImport, EndInsideAnUnwantedLastSectionIsNoError) {
  KloeFile f;
  f.d6_records = 3;
  BodyStorage s;
  ASSERT_EQ(import(s, f, first_order()), 0) << output();
  EXPECT_TRUE(shown("\n \n \n     End of KLOE output file was reached\n")) << output();

  // The same end inside a section that was asked for is a read error of its line.
  fresh();
  BodyStorage s2;
  s2.kbdy()(bs::BodyIdx::kQtfDofs) = 7;
  s2.irbdy()(bs::BodyStat::kQtf) = 5;
  Script script;
  script.kinds = "n\nn\nn\nn\ny\ny\n";
  script.method.clear();
  EXPECT_EQ(import(s2, f, script), -1);
  // The groups whose arrays were taken apart are left absent.
  EXPECT_EQ(s2.kbdy()(bs::BodyIdx::kQtfDofs), 0);
  EXPECT_EQ(s2.irbdy()(bs::BodyStat::kQtf), 0);
  EXPECT_TRUE(shown(" *** ERROR RETURN FROM ROUTINE - KLOE2\n *** AT OR NEAR LABEL 6000"))
      << output();
  EXPECT_TRUE(shown(" from KLOE file\n")) << output();
  EXPECT_EQ(s2.irbdy()(bs::BodyStat::kDriftForces), 0);
}

TEST_F(KloeImport, FixtureFilesImportWhole) {
  // Four columns of radius 1 at (+-10, +-10); every kind, Newman's method.
  write_file("kloe.bin", read_file(ORVA_TESTDATA_DIR "/kloe_column.bin"));
  BodyStorage s;
  ASSERT_EQ(import(s, Script{}), 0) << output();
  const double a = kPi * kRho * kG;
  EXPECT_NEAR(k(s, 3, 3), 2 + 4 * a, 1e-3);
  EXPECT_NEAR(k(s, 4, 4), 30 + kRho * kG * (4 * (kPi / 4 + 100 * kPi) + 1500), 0.05);
  EXPECT_NEAR(reals(s, bs::array::kAddedMassValues)(2 + 1), 0.5 * kRho, 1e-6);
  EXPECT_NEAR(reals(s, bs::array::kDrift)(s.kbdy()(bs::BodyIdx::kDriftDofs)), -0.5 * kRho * kG,
              1e-5);
  EXPECT_NEAR(reals(s, bs::array::kNewmanDamping)(s.kbdy()(bs::BodyIdx::kNewerDampingWords)),
              0.2 * kRho * kG / std::sqrt(kG), 1e-5);
  EXPECT_FLOAT_EQ(reals(s, bs::array::kLinearDamping)(1), 0.1f);
  EXPECT_FLOAT_EQ(reals(s, bs::array::kLinearDamping)(36), 0.5f);
  const std::vector<std::pair<std::int32_t, std::int32_t>> status = {
      {9, 6}, {16, 6}, {27, 6}, {44, 2}, {46, 1}, {47, 6}, {4, 1}, {3, 1}, {6, 1}, {7, 1}};
  for (const auto& [w, v] : status) EXPECT_EQ(s.stat()(w), v) << "status word " << w;
  EXPECT_EQ(rtrimmed(bs::description_line(s.slot(bs::slot::kQtfText), 1, 4)),
            "KLOE RESULTS - TWO-PERIOD TEST BODY (COLUMNS)");

  // A ship: the length of its pontoon is R = 20; no added mass, damping or drift damping.
  fresh();
  write_file("kloe.bin", read_file(ORVA_TESTDATA_DIR "/kloe_ship.bin"));
  BodyStorage ship;
  ASSERT_EQ(import(ship, Script{}), 0) << output();
  EXPECT_NEAR(reals(ship, bs::array::kWaveForceTrf)(ship.kbdy().at(bs::BodyIdx::kWaveTrfDofs, 2)),
              0.1 * kRho * kG * 400, 1e-2);
  EXPECT_EQ(ship.irbdy()(bs::BodyStat::kFrequencyAddedMass), 0);
  EXPECT_EQ(ship.irbdy()(bs::BodyStat::kDriftDamping), 0);
  EXPECT_FLOAT_EQ(k(ship, 3, 3), 2.0f);
}

TEST_F(KloeImport, SecondImportReusesTheTailArrays) {
  KloeFile f;
  f.rao = [](int, int, Rec12& v) { v[0] = 1; };
  BodyStorage s;
  ASSERT_EQ(import(s, f, first_order()), 0) << output();
  const std::int32_t motion_words = s.view<float>(bs::array::kMotionTrf).size();
  clear_output();
  KloeFile g = f;
  g.periods = {12, 8, 4};
  Script second = first_order();
  second.position = "y\n1 2 3 4 5 6\n";
  ASSERT_EQ(import(s, g, second), 0) << output();
  // The only warning is the one about the zero mass and inertias the script keeps.
  const auto count = [](const std::string& text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
      ++n;
    return n;
  };
  EXPECT_EQ(count(output(), "WARNING"),
            count(output(), "*** WARNING *** Zero body mass or inertia"))
      << output();
  EXPECT_GT(s.view<float>(bs::array::kMotionTrf).size(), motion_words);
  EXPECT_EQ(s.kbdy()(bs::BodyIdx::kMotionTrfFrequencies), 3);
  EXPECT_EQ(reals(s, bs::array::kLocation)(4), 4.0f);
  for (const std::int32_t a : {22, 24, 25, 29, 30}) EXPECT_GT(s.view<float>(a).size(), 0) << a;
}

}  // namespace
}  // namespace orva::kloe_importer_test
