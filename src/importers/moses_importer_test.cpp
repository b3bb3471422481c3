// A MOSES hydrodynamic file imported into the body storage, answers scripted: the fixture's
// barge (I_TOTAL 5000 t, forces in M-Tons) stored and registered, the groups of other kinds
// left alone, and the files that end an import.
#include "importers/moses_importer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "syswriter/body_storage.h"
#include "syswriter/body_storage_test_fixture.h"

namespace orva::moses_importer_test {
namespace {

namespace bs = body_store;
using body_store_test::BodyStorage;

std::string keep(int n) {
  std::string s;
  for (int k = 1; k <= n; ++k) s += k < n ? "/ " : "/\n";
  return s;
}

struct Script {
  std::string file = "\n";
  std::string kinds = "y\ny\ny\n";
  std::string text = "Barge from MOSES\n\n";
  std::string mass = "y\n" + keep(7);
  std::string cog = keep(3);
  std::string position = "y\n" + keep(6);
  std::string stiffness = "y\n" + keep(8);
  std::string damping = "y\n";
  std::string str() const {
    return file + kinds + text + mass + cog + position + stiffness + damping;
  }
};

class MosesImport : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    input_from_pipe();
  }
  static std::string fixture() {
    return read_file(std::string(ORVA_TESTDATA_DIR) + "/hydro.hyd");
  }
  std::int32_t import(BodyStorage& s, const Script& script) {
    type(script.str());
    std::int32_t ifile = 1, iresu = 1, ierr = 0;
    RMOSES(s.iwa(), ifile, iresu, 1, 6, 6, ierr);
    return ierr;
  }
};

TEST_F(MosesImport, FixtureBargeStoredAndRegistered) {
  write_file("hydro.hyd", fixture());
  BodyStorage s;
  // An earlier group of quadratic transfer functions keeps its words.
  for (std::int32_t w = 0; w <= 6; ++w) s.irbdy().at(bs::BodyStat::kQtf, w) = 1;
  ASSERT_EQ(import(s, Script{}), 0) << output();
  constexpr std::int32_t F = 3, D = 3;
  constexpr float g = 9.81f, m = 5000.0f;
  const float pi = static_cast<float>(std::acos(-1.0));

  // Periods 20, 15, 10 s descend: frequencies ascend in file order, block n at index n.
  const View1<float> am = s.view<float>(bs::array::kAddedMassValues);
  ASSERT_EQ(am.size(), 73 * F);
  EXPECT_NEAR(am(1), 2.0f * pi / 20.0f, 1e-6);
  EXPECT_NEAR(am(3), 2.0f * pi / 10.0f, 1e-6);
  // Added mass of element k at period I is 0.1 k + I, damping 0.01 k I, times the mass only.
  EXPECT_FLOAT_EQ(am(F + 1), 1.1f * m);
  EXPECT_FLOAT_EQ(am(F + 3), 3.1f * m);
  EXPECT_FLOAT_EQ(am(2 * F + 2), 0.02f * m);
  EXPECT_FLOAT_EQ(am(71 * F + 2), (3.6f + 2.0f) * m);
  EXPECT_FLOAT_EQ(am(72 * F + 3), 0.36f * 3.0f * m);
  const View1<std::int32_t> list = s.view<std::int32_t>(bs::array::kAddedMassEntries);
  ASSERT_EQ(list.size(), 110);
  EXPECT_EQ(list(4), 1);
  EXPECT_EQ(list(5), 2);
  EXPECT_EQ(list(6), 3 * F + 1);

  // Headings 0, 90, 180 become -pi, -pi/2, 0 in arrays 32 and 38.
  const View1<float> ex = s.view<float>(bs::array::kWaveForceTrf);
  const View1<float> dr = s.view<float>(bs::array::kDrift);
  ASSERT_EQ(ex.size(), D + F + 12 * D * F);
  ASSERT_EQ(dr.size(), D + F + 6 * D * F);
  for (const View1<float>& a : {ex, dr}) {
    EXPECT_NEAR(a(F + 1), -pi, 1e-6);
    EXPECT_NEAR(a(F + 2), -pi / 2.0f, 1e-6);
    EXPECT_NEAR(a(F + 3), 0.0f, 1e-6);
    EXPECT_NEAR(a(2), 2.0f * pi / 15.0f, 1e-6);
  }
  // H_FORCE of period I and heading j: x(1+d) = d + 0.1 I + 0.01 j, x(13+d) = 0.5 d,
  // x(7+d) = 10 d + I + 0.1 j, x(19+d) = 0.25 d; times the gravity for M-Tons.
  for (std::int32_t d = 1; d <= 6; ++d) {
    for (std::int32_t t = 1; t <= F; ++t) {
      for (std::int32_t j = 1; j <= D; ++j) {
        const std::int32_t w = F + D + 2 * D * F * (d - 1) + 2 * D * (t - 1) + 2 * j;
        EXPECT_NEAR(ex(w - 1), (d + 0.1f * t + 0.01f * j + 0.5f * d) * g, 1e-4) << d << t << j;
        EXPECT_NEAR(ex(w), (10.0f * d + t + 0.1f * j + 0.25f * d) * g, 1e-3) << d << t << j;
        // M_DRIFT of period I: x(1 + 12 (j - 1) + k) = 100 I + 10 j + k; x(12 (j - 1) + 2d).
        EXPECT_FLOAT_EQ(dr(F + D + D * F * (d - 1) + D * (t - 1) + j),
                        static_cast<float>(100 * t + 10 * j + 2 * d - 1) * g);
      }
    }
  }

  const auto idx = s.kbdy();
  const auto stat = s.irbdy();
  EXPECT_EQ(stat(bs::BodyStat::kFrequencyAddedMass), 1);
  EXPECT_EQ(idx(bs::BodyIdx::kAddedMassFrequencies), F);
  EXPECT_EQ(idx(bs::BodyIdx::kAddedMassTerms), 36);
  EXPECT_EQ(stat(bs::BodyStat::kWaveTrf), 6);
  EXPECT_EQ(stat(bs::BodyStat::kDriftForces), 6);
  for (std::int32_t d = 1; d <= 6; ++d) {
    EXPECT_EQ(idx.at(bs::BodyIdx::kWaveTrfDofs, d - 1), D + F + 1 + 2 * (d - 1) * D * F);
    EXPECT_EQ(idx.at(bs::BodyIdx::kDriftDofs, d - 1), D + F + 1 + (d - 1) * D * F);
    EXPECT_EQ(stat.at(bs::BodyStat::kWaveTrf, d), 1);
    EXPECT_EQ(stat.at(bs::BodyStat::kDriftForces, d), 1);
  }
  for (std::int32_t w = 0; w <= 6; ++w) EXPECT_EQ(stat.at(bs::BodyStat::kQtf, w), 1) << w;
  EXPECT_TRUE(shown("Drift forces - have been selected")) << output();
  EXPECT_TRUE(shown("Diffraction exciting forces have been selected"));
  EXPECT_FLOAT_EQ(s.environment_rec()(bs::environment::kWaterDepth), 9999.0f);

  // The tail: the I_TOTAL mass by default, a zero damping matrix where none was defined.
  EXPECT_FLOAT_EQ(s.view<float>(bs::array::kMassCoefficients)(1), m);
  EXPECT_EQ(stat(bs::BodyStat::kLinearDamping), 1);
  EXPECT_FLOAT_EQ(s.view<float>(bs::array::kLinearDamping)(1), 0.0f);
  EXPECT_TRUE(shown("!   MOSES FILE IS CLOSED"));
  EXPECT_EQ(body_store::description_line(s.slot(bs::slot::kDriftText), 1, 4),
            "Barge from MOSES" + std::string(44, ' '));
}

TEST_F(MosesImport, KindsNotReadAndAnExistingDampingMatrixAreKept) {
  write_file("hydro.hyd", fixture());
  BodyStorage s;
  s.irbdy()(bs::BodyStat::kWaveTrf) = 6;
  s.irbdy()(bs::BodyStat::kDriftForces) = 3;
  View1<float> damping = s.define<float>(bs::array::kLinearDamping, 36);
  damping(8) = 42.0f;
  s.irbdy()(bs::BodyStat::kLinearDamping) = 1;
  Script script;
  script.kinds = "y\nn\nn\n";
  ASSERT_EQ(import(s, script), 0) << output();
  EXPECT_EQ(s.irbdy()(bs::BodyStat::kWaveTrf), 6);
  EXPECT_EQ(s.irbdy()(bs::BodyStat::kDriftForces), 3);
  EXPECT_EQ(s.irbdy()(bs::BodyStat::kFrequencyAddedMass), 1);
  EXPECT_FLOAT_EQ(s.view<float>(bs::array::kLinearDamping)(8), 42.0f);
  EXPECT_TRUE(shown("4.2000E+01")) << output();
}

TEST_F(MosesImport, KindsOverNoHeadingsAreLeftOutWithAWarning) {
  // The fixture without its headings: the excitation forces and drift forces have no table to
  // fill, the added mass (over frequencies only) is read as before.
  std::string text = fixture();
  text.replace(text.find("-HEADING 0.0 90.0 180.0"), 23, "-HEADING");
  write_file("hydro.hyd", text);
  BodyStorage s;
  ASSERT_EQ(import(s, Script{}), 0) << output();
  EXPECT_TRUE(shown(" *** WARNING *** Excitation forces left out: the file gives no directions"))
      << output();
  EXPECT_TRUE(shown(" *** WARNING *** Drift forces left out: the file gives no directions"));
  EXPECT_EQ(s.irbdy()(bs::BodyStat::kWaveTrf), 0);
  EXPECT_EQ(s.irbdy()(bs::BodyStat::kDriftForces), 0);
  EXPECT_EQ(s.view<float>(bs::array::kWaveForceTrf).size(), 0);
  EXPECT_EQ(s.irbdy()(bs::BodyStat::kFrequencyAddedMass), 1);
  EXPECT_EQ(s.kbdy()(bs::BodyIdx::kAddedMassFrequencies), 3);
}

TEST_F(MosesImport, FilesThatEndTheImport) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> shown;
  };
  std::string cut = fixture();
  cut.erase(cut.find("H_FORCE  330"));
  const std::vector<Case> cases = {
      {"backslash", "-PERIOD 10\n-HEADING 0\n\\\n",
       {"All backslashes must be removed from file", " *** ERROR RETURN FROM ROUTINE - RMOSES",
        " *** AT OR NEAR LABEL 1002"}},
      {"no SI units", "-dimen Feet\n-PERIOD 10\n-HEADING 0\n",
       {"*** MOSES has to be run with SI-units ***", " *** AT OR NEAR LABEL 1010"}},
      {"force lines missing", cut,
       {"Error detected at line", " of the MOSES output file", " *** AT OR NEAR LABEL 1230"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    input_from_pipe();
    write_file("hydro.hyd", c.text);
    BodyStorage s;
    s.irbdy()(bs::BodyStat::kWaveTrf) = 6;
    EXPECT_EQ(import(s, Script{}), -1);
    for (const std::string& l : c.shown) EXPECT_TRUE(shown(l)) << l << "\n" << output();
    EXPECT_EQ(s.view<float>(bs::array::kMassCoefficients).size(), 0);
    if (std::string(c.what) != "force lines missing") {
      EXPECT_EQ(s.irbdy()(bs::BodyStat::kWaveTrf), 6);
      EXPECT_EQ(s.view<float>(bs::array::kWaveForceTrf).size(), 0);
    } else {
      // The kinds released are marked absent.
      EXPECT_EQ(s.irbdy()(bs::BodyStat::kWaveTrf), 0);
    }
  }
}

}  // namespace
}  // namespace orva::moses_importer_test
