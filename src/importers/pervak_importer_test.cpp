// A PERVAK export file imported into the body storage, answers scripted: the fixture's body
// (a barge of 5000 t with its centre of gravity at (5, -2, 1.5)) stored in the system's units,
// the groups registered, and the files that must change nothing.
#include "importers/pervak_importer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "syswriter/body_storage.h"
#include "syswriter/body_storage_test_fixture.h"

namespace orva::pervak_importer_test {
namespace {

namespace bs = body_store;
using body_store_test::BodyStorage;
using body_store_test::rtrimmed;

std::string keep(int n) {
  std::string s;
  for (int k = 1; k <= n; ++k) s += k < n ? "/ " : "/\n";
  return s;
}

// The answers of one import, question by question.
struct Script {
  std::string file = "\n";  // keep the default name
  std::string kinds = "y\ny\ny\ny\n";
  std::string text = "\n\n";  // keep the file's text
  std::string mass = "y\n" + keep(7);
  std::string cog = keep(3);
  std::string position = "y\n" + keep(6);
  std::string str() const { return file + kinds + text + mass + cog + position; }
};

class PervakImport : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    input_from_pipe();
  }
  static std::string fixture() {
    return read_file(std::string(ORVA_TESTDATA_DIR) + "/pervak_to_orva.dat");
  }
  std::int32_t import(BodyStorage& s, const Script& script) {
    type(script.str());
    std::int32_t ifile = 1, iresu = 1, ierr = 0;
    REPERV(s.iwa(), ifile, iresu, 1, 6, 0, {}, {}, 6, ierr);
    return ierr;
  }
  std::string after(const std::string& line) const {
    const std::vector<std::string> lines = output_lines();
    for (std::size_t k = 0; k + 1 < lines.size(); ++k)
      if (rtrimmed(lines[k]) == line) return lines[k + 1];
    return "<none>";
  }
  std::string line_with(const std::string& text) const {
    for (const std::string& l : output_lines())
      if (l.find(text) != std::string::npos) return l;
    return "<none>";
  }
};

TEST_F(PervakImport, FixtureBodyInTheSystemsUnits) {
  write_file("pervak_to_orva.dat", fixture());
  BodyStorage s;
  ASSERT_EQ(import(s, Script{}), 0) << output();
  // F = 3 frequencies (2.0, 1.5, 1.0 in the file), D = 2 directions.
  constexpr std::int32_t F = 3, D = 2;

  // Marked at the first frequency: (1,1), (1,5), (2,2), (2,6), (4,4), (5,5), in row order.
  const View1<std::int32_t> list = s.view<std::int32_t>(bs::array::kAddedMassEntries);
  const std::vector<std::int32_t> triples = {1, 1, F + 1,     1, 5, 3 * F + 1, 2, 2, 5 * F + 1,
                                             2, 6, 7 * F + 1, 4, 4, 9 * F + 1, 5, 5, 11 * F + 1};
  ASSERT_EQ(list.size(), 3 * 6 + 2);
  for (std::int32_t w = 1; w <= 18; ++w) EXPECT_EQ(list(w), triples.at(w - 1)) << w;
  const View1<float> am = s.view<float>(bs::array::kAddedMassValues);
  ASSERT_EQ(am.size(), (2 * 6 + 1) * F);
  // Descending in the file, ascending in store: the first group (A(1,1) = 100 kg) at index 3.
  EXPECT_FLOAT_EQ(am(1), 1.0f);
  EXPECT_FLOAT_EQ(am(2), 1.5f);
  EXPECT_FLOAT_EQ(am(3), 2.0f);
  EXPECT_FLOAT_EQ(am(F + 3), 0.1f);
  EXPECT_FLOAT_EQ(am(F + 1), 0.3f);       // third group: 300 kg
  EXPECT_FLOAT_EQ(am(F + F + 3), 0.05f);  // damping: half of it
  EXPECT_FLOAT_EQ(am(3 * F + 3), 0.02f);  // A(1,5) = 20 kg

  // Excitation: (3.0, 4.0) of surge at the first group and direction, index t = 3.
  const View1<float> ex = s.view<float>(bs::array::kWaveForceTrf);
  ASSERT_EQ(ex.size(), D + F + 12 * D * F);
  EXPECT_FLOAT_EQ(ex(F + 2), 1.5707963f);
  const std::int32_t w = F + D + 2 * D * (3 - 1) + 1;
  EXPECT_FLOAT_EQ(ex(w), -0.004f);
  EXPECT_FLOAT_EQ(ex(w + 1), 0.003f);
  const View1<float> rao = s.view<float>(bs::array::kMotionTrf);
  EXPECT_FLOAT_EQ(rao(w), -4.0f);
  EXPECT_FLOAT_EQ(rao(w + 1), 3.0f);
  // Drift 1000 g + 100 j + d newton: the first stored group is the file's third.
  const View1<float> dr = s.view<float>(bs::array::kDrift);
  ASSERT_EQ(dr.size(), D + F + 6 * D * F);
  EXPECT_FLOAT_EQ(dr(F + D + 1), 3.101f);
  EXPECT_FLOAT_EQ(dr(F + D + 6 * D * F), 1.206f);

  // Registration.
  const auto idx = s.kbdy();
  const auto stat = s.irbdy();
  EXPECT_EQ(stat(bs::BodyStat::kFrequencyAddedMass), 1);
  EXPECT_EQ(idx(bs::BodyIdx::kAddedMassFrequencies), F);
  EXPECT_EQ(idx(bs::BodyIdx::kAddedMassTerms), 6);
  for (std::int32_t d = 1; d <= 6; ++d) {
    EXPECT_EQ(idx.at(bs::BodyIdx::kWaveTrfDofs, d - 1), D + F + 2 * D * F * (d - 1) + 1);
    EXPECT_EQ(idx.at(bs::BodyIdx::kMotionTrfDofs, d - 1), D + F + 2 * D * F * (d - 1) + 1);
    EXPECT_EQ(idx.at(bs::BodyIdx::kDriftDofs, d - 1), D + F + D * F * (d - 1) + 1);
    EXPECT_EQ(stat.at(bs::BodyStat::kWaveTrf, d), 1);
    EXPECT_EQ(stat.at(bs::BodyStat::kDriftForces, d), 1);
  }
  EXPECT_EQ(stat(bs::BodyStat::kWaveTrf), 6);
  EXPECT_EQ(stat(bs::BodyStat::kMotionTrf), 6);
  EXPECT_EQ(stat(bs::BodyStat::kDriftForces), 6);
  EXPECT_EQ(idx(bs::BodyIdx::kWaveTrfDirections), D);
  EXPECT_EQ(idx(bs::BodyIdx::kDriftFrequencies), F);
  EXPECT_EQ(rtrimmed(after("     Exciting forces have been selected")),
            "     " + std::string(34, '-'));
  EXPECT_EQ(rtrimmed(after("     Drift forces have been selected")),
            "     " + std::string(31, '-'));

  // Mass data: m = 5.0E6 kg with its centre of gravity at (5, -2, 1.5).
  const View1<float> mass = s.view<float>(bs::array::kMassCoefficients);
  const View1<float> cog = s.view<float>(bs::array::kCog);
  EXPECT_FLOAT_EQ(mass(1), 5000.0f);
  EXPECT_FLOAT_EQ(mass(2), 2.0e6f);     // RIXX = 0.001 M(4,4)
  EXPECT_FLOAT_EQ(mass(3), -1.0e5f);    // RIYX = -0.001 M(5,4)
  EXPECT_FLOAT_EQ(mass(5), -2.0e4f);    // RIZX = -0.001 M(6,4)
  EXPECT_FLOAT_EQ(mass(6), -3.0e4f);    // RIZY = -0.001 M(6,5)
  EXPECT_FLOAT_EQ(mass(7), 4.0e6f);
  EXPECT_FLOAT_EQ(cog(1), 5.0f);
  EXPECT_FLOAT_EQ(cog(2), -2.0f);
  EXPECT_FLOAT_EQ(cog(3), 1.5f);
  EXPECT_TRUE(shown("Coupled inertia about Y- and X-axes")) << output();
  EXPECT_TRUE(shown("X-coordinate of centre of gravity"));

  // The whole stiffness matrix times 0.001; no question.
  const Matrix1<const float> k(s.view<float>(bs::array::kStiffness).part(7, 36), 6, 6);
  EXPECT_FLOAT_EQ(k(3, 3), 1000.0f);
  EXPECT_FLOAT_EQ(k(3, 5), -500.0f);
  EXPECT_FLOAT_EQ(k(5, 3), -500.0f);
  EXPECT_FLOAT_EQ(k(5, 5), 3.0e6f);
  EXPECT_EQ(idx(bs::BodyIdx::ISTMOD), 1);
  EXPECT_EQ(stat(bs::BodyStat::kStiffnessGiven), 1);
  EXPECT_NE(line_with(" 1.0000E+03").find("( )"), std::string::npos) << output();
  EXPECT_FALSE(shown("HYDROSTATIC STIFFNESS ?"));

  // The identifying text defaults to heading line 2.
  EXPECT_EQ(body_store::description_line(s.slot(bs::slot::kWaveForceText), 1, 4),
            std::string("Test barge 100 x 20 x 8 m, draught 5 m, written for the impo"));
  EXPECT_TRUE(shown("***** START DUMP OF FILE HEADING **" + std::string(35, '*')));
  EXPECT_TRUE(shown("!   PERVAK FILE IS CLOSED"));
}

TEST_F(PervakImport, FileThatIsNoPervakExportFileChangesNothing) {
  write_file("pervak_to_orva.dat", "Some other program's output\nline 2\n");
  BodyStorage s;
  s.irbdy()(bs::BodyStat::kWaveTrf) = 6;
  EXPECT_EQ(import(s, Script{}), -1);
  EXPECT_TRUE(shown("no PERVAK export file")) << output();
  EXPECT_TRUE(shown("*** ERROR RETURN FROM ROUTINE - REPERV"));
  EXPECT_TRUE(shown("*** AT OR NEAR LABEL 1000"));
  EXPECT_EQ(s.irbdy()(bs::BodyStat::kStiffnessGiven), 0);
  EXPECT_EQ(s.irbdy()(bs::BodyStat::kWaveTrf), 6);
  EXPECT_EQ(s.view<float>(bs::array::kStiffness).size(), 0);
}

TEST_F(PervakImport, KindsOverNoDirectionsAreLeftOutWithAWarning) {
  std::string text = fixture();
  const std::string count = " Number of wave directions     :       2";
  text.replace(text.find(count), count.size(), " Number of wave directions     :       0");
  write_file("pervak_to_orva.dat", text);
  BodyStorage s;
  ASSERT_EQ(import(s, Script{}), 0) << output();
  for (const std::string kind : {"Excitation forces", "Motion transfer functions", "Drift forces"})
    EXPECT_TRUE(shown(" *** WARNING *** " + kind + " left out: the file gives no directions"))
        << kind << "\n" << output();
  EXPECT_EQ(s.irbdy()(bs::BodyStat::kWaveTrf), 0);
  EXPECT_EQ(s.irbdy()(bs::BodyStat::kMotionTrf), 0);
  EXPECT_EQ(s.irbdy()(bs::BodyStat::kDriftForces), 0);
  EXPECT_EQ(s.irbdy()(bs::BodyStat::kFrequencyAddedMass), 1);
  EXPECT_EQ(s.kbdy()(bs::BodyIdx::kAddedMassFrequencies), 3);
}

TEST_F(PervakImport, NoStiffnessBlockKeepsTheGroupAndNegativePositionsAreTaken) {
  // The fixture without its stiffness block: the matrix typed earlier stays.
  std::string text = fixture();
  const std::size_t at = text.find(" HYDROSTATIC STIFFNESS MATRIX");
  ASSERT_NE(at, std::string::npos);
  std::size_t end = at;
  for (int l = 0; l < 7; ++l) end = text.find('\n', end) + 1;
  text.erase(at, end - at);
  write_file("pervak_to_orva.dat", text);
  BodyStorage s;
  View1<float> k = s.define<float>(bs::array::kStiffness, 42);
  k(21) = 77.0f;
  s.irbdy()(bs::BodyStat::kStiffnessGiven) = 1;
  Script script;
  script.kinds = "n\nn\nn\nn\n";
  script.position = "y\n-5.0 -1 0 -10 0 -90\n";
  ASSERT_EQ(import(s, script), 0) << output();
  EXPECT_TRUE(shown("holds no stiffness matrix")) << output();
  EXPECT_FLOAT_EQ(s.view<float>(bs::array::kStiffness)(21), 77.0f);
  EXPECT_EQ(s.kbdy()(bs::BodyIdx::ISTMOD), 0);
  const View1<float> loc = s.view<float>(bs::array::kLocation);
  EXPECT_FLOAT_EQ(loc(1), -5.0f);
  EXPECT_FLOAT_EQ(loc(6), -90.0f);
  // No kind read: nothing released, defined or registered.
  EXPECT_EQ(s.view<float>(bs::array::kWaveForceTrf).size(), 0);
  EXPECT_EQ(s.irbdy()(bs::BodyStat::kFrequencyAddedMass), 0);
  EXPECT_FALSE(shown("have been selected"));
}

}  // namespace
}  // namespace orva::pervak_importer_test
