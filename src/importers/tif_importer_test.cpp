// TORKA interface files imported into the body storage, answers scripted: the reading stages on
// small record files (scale factor, angles, element selection, headings, phase translation,
// result layouts) and whole imports of the file written from the record layouts, with the
// registration of every kind, the tail and the words an import must leave alone.
#include "importers/tif_importer.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "base/views.h"
#include "importers/tif_contents.h"
#include "importers/tif_results.h"
#include "records/keyed_records.h"
#include "store/dms.h"
#include "syswriter/body_storage.h"
#include "syswriter/body_storage_test_fixture.h"

namespace orva::tif_importer_test {
namespace {

namespace bs = body_store;
using body_store_test::BodyStorage;

constexpr std::int32_t kUnit = 50;

TEST(TifScale, DensityRatioRoundedNearTheUnitSystems) {
  struct Case {
    float file_density;
    float fac;
  };
  for (const Case c : {Case{1025.0f, 0.001f}, Case{1.0f, 1.0f}, Case{0.5f, 2.05f},
                       Case{1.025e-3f, 1000.0f}}) {
    SCOPED_TRACE(c.file_density);
    EXPECT_FLOAT_EQ(tif_scale_factor(1.025f, c.file_density), c.fac);
  }
}

TEST(TifAngles, OrientationMatrixGivesRollPitchYaw) {
  float phi = 9, theta = 9, psi = 9;
  tif_angles(1, 0, 0, 0, phi, theta, psi);
  EXPECT_FLOAT_EQ(phi, 0.0f);
  EXPECT_FLOAT_EQ(theta, 0.0f);
  EXPECT_FLOAT_EQ(psi, 0.0f);
  // A quarter turn about the vertical.
  tif_angles(0, 1, 0, 0, phi, theta, psi);
  EXPECT_FLOAT_EQ(phi, 0.0f);
  EXPECT_FLOAT_EQ(theta, 0.0f);
  EXPECT_NEAR(psi, 90.0f, 1e-4f);
}

TEST(TifElements, SelectionByRangeAgainstMassScales) {
  std::array<float, 36> range{}, first{};
  std::array<std::int32_t, 36> pos{};
  std::array<float, 6> scales{};
  scales.fill(1000.0f);
  std::int32_t nelem = 0;
  // Added mass 5.0 and 2.0 at two frequencies: range 3.0 > 0.001 x 1000; element (3,3) constant.
  range.at(0) = 3.0f;
  first.at(14) = 4.0f;
  tif_select_elements(range, first, 2, scales, 2, pos, nelem);
  EXPECT_EQ(nelem, 1);
  EXPECT_EQ(pos.at(0), 3);  // NFREQ + 1
  EXPECT_EQ(pos.at(14), 0);
  // No range above 1.0: the threshold becomes 0.0001 and ranges above 0.1 are stored, the
  // second one 2 NFREQ words after the first.
  range.fill(0.0f);
  range.at(1) = 0.5f;
  range.at(7) = 0.2f;
  range.at(8) = 0.05f;
  tif_select_elements(range, first, 2, scales, 2, pos, nelem);
  EXPECT_EQ(nelem, 2);
  EXPECT_EQ(pos.at(1), 3);
  EXPECT_EQ(pos.at(7), 7);  // NFREQ + 1 + 2 NFREQ
  EXPECT_EQ(pos.at(8), 0);
  // One frequency: nothing ranges, the non-zero terms of the matrix are kept; none without any.
  range.fill(0.0f);
  tif_select_elements(range, first, 1, scales, 1, pos, nelem);
  EXPECT_EQ(nelem, 1);
  EXPECT_EQ(pos.at(14), 2);
  tif_select_elements(range, first, 0, scales, 1, pos, nelem);
  EXPECT_EQ(nelem, 0);
}

TEST(TifHeadings, DirectionRelativeToTheBodyYaw) {
  EXPECT_NEAR(tif_heading(0.5f, 60.0f * 3.1415927f / 180.0f), 5.7359877f, 1e-6f);
  EXPECT_NEAR(tif_heading(2.0f, 0.5f), 1.5f, 1e-6f);
}

// TIF2 on small result files written in the test.
class TifResults : public test_support::FolderConsoleTest {
 protected:
  void TearDown() override {
    if (units().connected(kUnit)) units().close(kUnit);
    FolderConsoleTest::TearDown();
  }
  void open_text(const std::string& text) {
    if (units().connected(kUnit)) units().close(kUnit);
    write_file("results.tif", text);
    OpenOptions options;
    options.status = FileStatus::Old;
    options.action = FileAction::Read;
    ASSERT_EQ(units().open(kUnit, "results.tif", options), 0);
  }
  // One direction (0 rad) and one frequency; excitation of value-kind `kind` holding (1, 0) for
  // each component.
  static std::string one_wave(float omega, int kind = 1) {
    return "WDRESREF 10 1 1 2\n 1 1 0.0 2\n 1 " + std::to_string(omega) + "\n" +
           "W1EXFORC 16 1 1 " + std::to_string(kind) +
           "\n 1.0 0.0 1.0 0.0\n 1.0 0.0 1.0 0.0 1.0 0.0\n 1.0 0.0\n" +
           "W1MOTION 16 1 1 1\n 1.0 0.0 1.0 0.0\n 1.0 0.0 1.0 0.0 1.0 0.0\n 1.0 0.0\n";
  }
  struct Run {
    std::vector<float> f1tr = std::vector<float>(14, -7.0f);
    std::vector<float> r1tr = std::vector<float>(14, -7.0f);
    std::vector<std::int32_t> stat = std::vector<std::int32_t>(70, 0);
    std::int32_t ierr = 0;
  };
  Run run(float x, float y, float depth, bool finite, float fac = 1.0f, std::int32_t nfreq = 1,
          bool ascending = true) {
    Run r;
    r.f1tr.assign(static_cast<std::size_t>(nfreq + 1 + 12 * nfreq), -7.0f);
    r.r1tr = r.f1tr;
    const std::array<float, 6> pos = {x, y, 0, 0, 0, 0};
    TifKinds kinds;
    kinds.excitation = true;
    kinds.motion = true;
    const std::array<std::int32_t, 36> ipos{};
    TIF2(kUnit, fac, nfreq, 1, pos, depth, finite, kinds, ascending, {}, {}, r.f1tr, r.r1tr, {},
         {}, {}, r.stat, 9.81f, 1, ipos, 6, r.ierr);
    return r;
  }
};

TEST_F(TifResults, PhaseMovedToTheBodyOrigin) {
  struct Case {
    const char* what;
    float x, y, depth, omega;
    bool finite;
    float re, im;
  };
  // Phase -k (X cos b + Y sin b): with w^2 h / g = 1, k h = 1.1996786 (x tanh x = 1).
  const std::vector<Case> cases = {
      {"no move within a unit", 0.5f, 0.5f, 20.0f, 0.7003571f, true, 1.0f, 0.0f},
      {"finite depth", 2.0f, 0.0f, 20.0f, 0.7003571f, true, 0.9928125f, -0.1196803f},
      // Without a depth on the file: deep water, k = w^2 / g, not the 100 m value.
      {"no finite depth", 2.0f, 0.0f, 100.0f, 0.5f, false, 0.9987014f, -0.0509463f},
      {"100 m", 2.0f, 0.0f, 100.0f, 0.5f, true, 0.9986711f, -0.0515366f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open_text(one_wave(c.omega));
    const Run r = run(c.x, c.y, c.depth, c.finite);
    ASSERT_EQ(r.ierr, 0) << output();
    EXPECT_NEAR(r.f1tr.at(2), c.re, 1e-6f);
    EXPECT_NEAR(r.f1tr.at(3), c.im, 1e-6f);
    EXPECT_NEAR(r.r1tr.at(2), c.re, 1e-6f);
  }
}

TEST_F(TifResults, ForcesScaledMotionsNotAndValueKindTwoOnlyPlaces) {
  open_text(one_wave(0.5f));
  Run r = run(0.0f, 0.0f, 20.0f, true, 0.001f);
  ASSERT_EQ(r.ierr, 0);
  EXPECT_FLOAT_EQ(r.f1tr.at(0), 0.5f);   // frequency
  EXPECT_FLOAT_EQ(r.f1tr.at(1), 0.0f);   // heading
  EXPECT_FLOAT_EQ(r.f1tr.at(2), 0.001f);
  EXPECT_FLOAT_EQ(r.r1tr.at(2), 1.0f);
  EXPECT_EQ(r.stat.at(9), 1);   // word 10
  EXPECT_EQ(r.stat.at(16), 1);  // word 17
  open_text(one_wave(0.5f, 2));
  r = run(0.0f, 0.0f, 20.0f, true, 0.001f);
  ASSERT_EQ(r.ierr, 0);
  EXPECT_FLOAT_EQ(r.f1tr.at(0), 0.5f);
  EXPECT_FLOAT_EQ(r.f1tr.at(1), 0.0f);
  EXPECT_FLOAT_EQ(r.f1tr.at(2), -7.0f);
  EXPECT_EQ(r.stat.at(9), 0);
}

TEST_F(TifResults, FallingFrequencyIndicesStoreTheLowestFirst) {
  open_text("WDRESREF 10 1 1 2\n 1 1 0.0 2\n 1 1.0\nWDRESREF 10 2 1 2\n 1 1 0.0 2\n 2 0.5\n"
            "W1EXFORC 16 1 2 1\n 2.0 0.0 0 0\n 0 0 0 0 0 0\n 0 0\n");
  const Run r = run(0.0f, 0.0f, 20.0f, true, 1.0f, 2, false);
  ASSERT_EQ(r.ierr, 0);
  EXPECT_FLOAT_EQ(r.f1tr.at(0), 0.5f);
  EXPECT_FLOAT_EQ(r.f1tr.at(3), 2.0f);  // reference 2 at frequency position 1
}

TEST_F(TifResults, ReferencesWithoutAWaveOrRecordStoreNothing) {
  // Reference 1 names a frequency only; reference 2 has no excitation record; reference 3 does.
  open_text("WDRESREF 7 1 1 1\n 2 1 0.5\nWDRESREF 10 2 1 2\n 1 1 0.0 2\n 1 0.5\n"
            "WDRESREF 10 3 1 2\n 1 1 0.0 2\n 2 0.9\n"
            "W1EXFORC 16 1 3 1\n 3.0 0.0 0 0\n 0 0 0 0 0 0\n 0 0\n");
  Run r = run(0.0f, 0.0f, 20.0f, true, 1.0f, 2);
  ASSERT_EQ(r.ierr, 0) << output();
  EXPECT_FLOAT_EQ(r.f1tr.at(3), -7.0f);  // reference 2's place: no value of another record
  EXPECT_FLOAT_EQ(r.f1tr.at(5), 3.0f);
  // A depth not above 0 for a wave number: the error exit.
  open_text(one_wave(0.5f));
  r = run(2.0f, 0.0f, 0.0f, true);
  EXPECT_EQ(r.ierr, -1);
  EXPECT_TRUE(shown("No wave number for the water depth")) << output();
  EXPECT_TRUE(shown("ERROR RETURN FROM ROUTINE - TIF2")) << output();
}

// Whole imports of the file written from the record layouts: 3 directions, 20 frequencies,
// every kind, FAC 0.001, position X = Y = 0.5 (no phase move).
class TifImport : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    input_from_pipe();
    write_file("G1.TIF", read_file(std::string(ORVA_TESTDATA_DIR) + "/tif_full.tif"));
  }
  static std::string keep(int n) {
    std::string s;
    for (int k = 1; k <= n; ++k) s += k < n ? "/ " : "/\n";
    return s;
  }
  struct Script {
    std::string file = "\n";
    std::string stiffness = "y\n";
    std::string kinds = "y\ny\ny\ny\ny\ny\n";  // momentum drift (pressure not asked), difference
    std::string text = "TIF test\nline two\n";
    std::string tail = "y\n" + keep(7) + keep(3) + "y\n" + keep(6) + "y\n" + keep(8) + "y\n";
    std::string str() const { return file + stiffness + kinds + text + tail; }
  };
  std::int32_t import(BodyStorage& s, const Script& script, std::int32_t& idrift) {
    type(script.str());
    std::int32_t ifile = 1, iresu = 1, ierr = 0;
    RTIF(s.iwa(), idrift, ifile, iresu, 1, 6, 0, {}, {}, 6, ierr);
    return ierr;
  }
  static std::string text_words(BodyStorage& s, std::int32_t first) {
    std::string t;
    HOLCHA(t, s.span<std::int32_t>(bs::array::kText).subspan(static_cast<std::size_t>(first - 1),
                                                              15),
           15);
    return t;
  }
  static std::size_t count_of(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
  }
};

TEST_F(TifImport, EveryKindMomentumDriftAndDifferenceForces) {
  BodyStorage s;
  std::int32_t idrift = 1;
  ASSERT_EQ(import(s, Script{}, idrift), 0) << output();
  const std::string out = output();
  // Arrays: 3 + 20 + 720 and 3 + 20 + 540 words.
  EXPECT_EQ(s.view<float>(bs::array::kWaveForceTrf).size(), 743);
  EXPECT_EQ(s.view<float>(bs::array::kNewmanDamping).size(), 563);
  // Drift damping read: Newman's method.
  EXPECT_EQ(idrift, 2);
  EXPECT_EQ(s.stat()(44), 2);
  // Momentum drift: components 1, 2 and 6 at 24, 84 and 144.
  EXPECT_EQ(s.idx()(62), 24);
  EXPECT_EQ(s.idx()(63), 84);
  EXPECT_EQ(s.idx()(67), 144);
  EXPECT_EQ(s.stat()(27), 3);
  // Excitation: start words and FAC on the forces; (k=1, f=1, d=1) = 1000 + 10 + 1 (x 0.001).
  for (std::int32_t k = 1; k <= 6; ++k) EXPECT_EQ(s.idx()(36 + k), 24 + 120 * (k - 1));
  EXPECT_EQ(s.stat()(9), 6);
  const View1<float> f1 = s.view<float>(bs::array::kWaveForceTrf);
  EXPECT_NEAR(f1(1), 0.2f, 1e-6f);
  EXPECT_NEAR(f1(20), 1.15f, 1e-6f);
  EXPECT_NEAR(f1(22), 0.5f, 1e-6f);  // heading of direction 2, the body unturned
  EXPECT_NEAR(f1(24), 1.011f, 1e-5f);
  EXPECT_NEAR(f1(25), -1.001f, 1e-5f);
  // Motions unscaled: (k=2, f=1, d=1) = 2 + 10 + 1.
  EXPECT_NEAR(s.view<float>(bs::array::kMotionTrf)(24 + 120), 13.0f, 1e-5f);
  // Drift damping (f=1, d=1): rows 1, 2, 3 of (1 2 3; 4 5 6; 7 8 9); the first two columns
  // times w / g, the third column times FAC only.
  const View1<float> wd = s.view<float>(bs::array::kNewmanDamping);
  const float w = 0.2f / 9.81f;
  EXPECT_NEAR(wd(24), 0.001f * w * 1.0f, 1e-9f);
  EXPECT_NEAR(wd(24 + 60), 0.001f * w * 4.0f, 1e-9f);
  EXPECT_NEAR(wd(24 + 360), 0.001f * 3.0f, 1e-9f);
  EXPECT_NEAR(wd(24 + 480), 0.001f * 9.0f, 1e-9f);
  EXPECT_EQ(s.idx()(117), 3);
  EXPECT_EQ(s.idx()(118), 20);
  // Difference forces: sum forces not asked, mode 1.
  EXPECT_EQ(count_of(out, "Read sum-frequency forces ?"), 0u);
  EXPECT_EQ(s.idx()(113), 1);
  EXPECT_EQ(s.stat()(47), 6);
  EXPECT_NEAR(s.view<float>(bs::array::kQtf)(24), 2.011f, 1e-5f);
  // Added mass: elements (1,1) and (5,5); (3,3) is constant.
  EXPECT_EQ(s.idx()(88), 2);
  const View1<std::int32_t> el = s.view<std::int32_t>(bs::array::kAddedMassEntries);
  EXPECT_EQ(el(1), 1);
  EXPECT_EQ(el(3), 21);
  EXPECT_EQ(el(4), 5);
  EXPECT_EQ(el(5), 5);
  EXPECT_EQ(el(6), 61);
  const View1<float> am = s.view<float>(bs::array::kAddedMassValues);
  EXPECT_NEAR(am(21), 1.01f, 1e-5f);   // added mass (1,1) at frequency 1
  EXPECT_NEAR(am(41), 0.05f, 1e-6f);   // damping (1,1) at frequency 1
  // Mass from the mass matrix, no PELMA warning; the heading dumped once and stored.
  EXPECT_NE(out.find("The rigid mass read from PELMA is:  0.5000E+01 tons"), std::string::npos)
      << out;
  EXPECT_EQ(count_of(out, "PELMA-error"), 0u);
  EXPECT_EQ(count_of(out, "***** START DUMP OF FILE HEADING"), 1u);
  EXPECT_EQ(text_words(s, 1).substr(0, 39), "TORKA interface file for the test barge");
  EXPECT_EQ(text_words(s, 16).substr(0, 19), "Second heading line");
  EXPECT_FLOAT_EQ(s.environment()(4), 20.0f);
  // Tail: restoring coefficients of the file, the damping matrix of zeros, the closing box.
  EXPECT_FLOAT_EQ(s.view<float>(bs::array::kStiffness)(6 + 6 * 2 + 3), 1.0f);
  EXPECT_FLOAT_EQ(s.view<float>(bs::array::kMassCoefficients)(1), 5.0f);
  EXPECT_EQ(s.stat()(7), 1);
  EXPECT_FLOAT_EQ(s.view<float>(bs::array::kLinearDamping)(1), 0.0f);
  EXPECT_TRUE(shown("!   TORKA FILE IS CLOSED" + std::string(45, ' ') + "!")) << out;
  EXPECT_TRUE(shown("Rotation about Z-axis (Yaw)")) << out;
  EXPECT_TRUE(shown("Drift forces - Momentum Conservation have been selected\n     " +
                    std::string(54, '-') + "\n"))
      << out;
  EXPECT_TRUE(shown("Wave drift damping has been selected\n     " +
                    std::string(54, '-') + "\n")) << out;
}

TEST_F(TifImport, PressureDriftAndWordsOfKindsNotRead) {
  BodyStorage s;
  // An earlier body's quadratic forces, drift damping and damping matrix.
  for (std::int32_t w = 48; w <= 53; ++w) s.stat()(w) = 1;
  s.stat()(47) = 6;
  s.idx()(58) = 5;
  s.idx()(117) = 4;
  s.idx()(118) = 9;
  s.define<float>(bs::array::kLinearDamping, 36)(1) = 42.0f;
  s.stat()(7) = 1;
  Script script;
  // Added mass, excitation, motion yes; momentum no; pressure yes; damping no; difference no;
  // sum no.
  script.kinds = "y\ny\ny\nn\ny\nn\nn\nn\n";
  std::int32_t idrift = 1;
  ASSERT_EQ(import(s, script, idrift), 0) << output();
  for (std::int32_t k = 1; k <= 6; ++k) {
    EXPECT_EQ(s.idx()(61 + k), 24 + 60 * (k - 1));
    EXPECT_EQ(s.stat()(27 + k), 1);
  }
  EXPECT_EQ(s.stat()(27), 6);
  // (component 3, f=1, d=1) = 3000 + 10 + 1 (x 0.001).
  EXPECT_NEAR(s.view<float>(bs::array::kDrift)(24 + 120), 3.011f, 1e-5f);
  EXPECT_EQ(idrift, 1);
  EXPECT_EQ(s.stat()(47), 6);
  EXPECT_EQ(s.stat()(48), 1);
  EXPECT_EQ(s.idx()(58), 5);
  EXPECT_EQ(s.idx()(117), 4);
  EXPECT_EQ(s.idx()(118), 9);
  // The damping matrix defined before is kept.
  EXPECT_FLOAT_EQ(s.view<float>(bs::array::kLinearDamping)(1), 42.0f);
}

TEST_F(TifImport, FilesWithoutGlobalDataOrStiffnessOrHeading) {
  const std::string full = read_file("G1.TIF");
  // No heading: only the end line of the dump; no stiffness record: zeros and a warning.
  std::string text = full.substr(full.find("WGLOBDEF"));
  const std::size_t at = text.find("W1MATRIX 42 2 1 1");
  text.replace(at, 17, "W1MATRIX 42 2 1 9");  // the stiffness matrix now of another body
  // The mass matrix too: the mass comes from the body record, with the warning.
  text.replace(text.find("W1MATRIX 42 1 1 1"), 17, "W1MATRIX 42 1 1 9");
  write_file("G1.TIF", text);
  BodyStorage s;
  std::int32_t idrift = 1;
  Script script;
  script.kinds = "n\nn\nn\nn\nn\nn\nn\nn\n";
  ASSERT_EQ(import(s, script, idrift), 0) << output();
  EXPECT_FALSE(shown("START DUMP OF FILE HEADING"));
  EXPECT_TRUE(shown("***** END DUMP OF FILE HEADING ****" + std::string(35, '*')));
  EXPECT_TRUE(shown("No hydrostatic stiffness of the body on the TIF file")) << output();
  EXPECT_FLOAT_EQ(s.view<float>(bs::array::kStiffness)(6 + 6 * 2 + 3), 0.0f);
  EXPECT_TRUE(shown("The rigid mass read from PELMA is:  0.4000E+01 tons\n"
                    "     This may have to be changed due to a PELMA-error."))
      << output();
  // No global data: no density, no scale.
  restart();
  input_from_pipe();
  write_file("G1.TIF", full.substr(full.find("WBODCON")));
  BodyStorage s2;
  EXPECT_EQ(import(s2, Script{}, idrift), -1);
  EXPECT_TRUE(shown("*** TIF READING ERROR ***")) << output();
  EXPECT_TRUE(shown("ERROR RETURN FROM ROUTINE - TIF1")) << output();
}

}  // namespace
}  // namespace orva::tif_importer_test
