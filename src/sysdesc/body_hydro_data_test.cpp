// Mass, stiffness, damping, retardation and hydrodynamic coupling groups read through the whole
// reading of a system, the records and the print checked.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/work_array.h"
#include "bodysystem/body_system.h"
#include "geometry/exception_list.h"
#include "geometry/test_meshes.h"
#include "runadmin/sysdb_body.h"
#include "store/dms.h"
#include "base/units.h"
#include "cards/card_reader.h"
#include "runadmin/id_map.h"
#include "sysdesc/body_damping.h"
#include "sysdesc/body_mass.h"
#include "sysdesc/hydro_coupling_reader.h"
#include "sysdesc/hydrostatic_stiffness.h"
#include "sysdesc/retardation.h"
#include "sysdesc/system_reader.h"

namespace orva::body_hydro_data_test {
namespace {

namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;
namespace kb = sysdb::kbdy;
namespace rb = sysdb::irbdy;

// A location at the origin without rotation, which body() puts before the groups under test.
const std::string kLocation = "BODY LOCA DATA\n0 0 0 0 0 0\n";

// Builds the cards of one body in the order the reader takes them: keyword, name, three
// description lines, type, location, then the given groups. The groups must end with a line break,
// since the next body or END is appended directly.
std::string body(const std::string& name, const std::string& groups, const std::string& type = "1") {
  return "BODY DATA SPEC\n" + name + "\nfirst line\nsecond line\nthird line\n" + type + "\n" +
         kLocation + groups;
}

// A retardation group of the given time step and elements (values, i, j), the values k / 10 on
// lines of five.
std::string retardation(const std::string& keyword, const std::string& timdel,
                        const std::vector<std::array<int, 3>>& elements, bool described = true) {
  std::ostringstream s;
  s << keyword << "\n";
  // A retardation group inside a coupling has no description lines; described = false leaves them
  // out.
  if (described) s << "retardation line 1\nretardation line 2\n";
  s << timdel << "\n";
  for (const auto& e : elements) {
    s << "RETA ELEM DATA\n" << e[0] << " " << e[1] << " " << e[2] << "\n";
    // A line ends after each fifth value and after the last one: 12 values give lines of 5, 5 and
    // 2.
    for (int k = 1; k <= e[0]; ++k) s << k / 10.0 << (k % 5 == 0 || k == e[0] ? "\n" : " ");
  }
  return s.str();
}

std::string six_rows(const std::array<std::string, 6>& rows) {
  std::string s;
  for (const std::string& r : rows) s += r + "\n";
  return s;
}
const std::array<std::string, 6> kZeroRows = {"0 0 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0 0 0",
                                              "0 0 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0 0 0"};

// The first body name is body A and the second body B; the reader looks both up among the bodies
// already described.
std::string coupling(const std::string& name, const std::string& a, const std::string& b,
                     const std::string& groups) {
  return "HYDR COUP DATA\n" + name + "\ncoupling line 1\ncoupling line 2\n" + a + "\n" + b + "\n" +
         groups;
}

// Reads a system made of the barge file's opening groups and the groups of the test, then looks
// into the stored records and the print. A test may call read() several times; views taken before
// a later call refer to the work array that call replaces.
class HydroReadersTest : public test_support::FolderConsoleTest {
 protected:
  std::int32_t read(const std::string& groups, std::int32_t ifile = 2) {
    const std::string fixture = read_file(std::string(ORVA_SHARED_TESTDATA_DIR) + "/barge.dat");
    // The text before ENVI DATA SPEC is kept, which holds the constants such as the water density,
    // and the environment and the barge itself are left out. END is added here, so the groups
    // passed in must not contain it.
    write_file("sys.dat", fixture.substr(0, fixture.find("ENVI DATA SPEC")) + groups + "END\n");
    wa_ = std::make_unique<WorkArray>(400000);
    ipdms_.assign(200, 0);
    SystemFileRequest file{"", "", 0, "sys.dat"};
    std::int32_t iprog = 0, iresu = 0, ierr = 0;
    std::string filnam;
    const std::array<std::int32_t, 6> date{2026, 12, 17, 6, 0, 0};
    REASYS(wa_->all(), wa_->nwords(), 1000, ipdms_, date, file, iprog, filnam, ifile, iresu, 1, 6,
           0, {}, {}, 6, ierr);
    return ierr;
  }
  // The barge of the shared fixture, its groups from BODY DATA SPEC on.
  static std::string barge() {
    const std::string fixture = read_file(std::string(ORVA_SHARED_TESTDATA_DIR) + "/barge.dat");
    const std::size_t from = fixture.find("BODY DATA SPEC");
    // The last END is cut off because read() adds its own; searching from the back keeps an
    // earlier END in the text from ending the body too soon.
    return fixture.substr(from, fixture.rfind("END") - from);
  }
  View1<std::int32_t> ints(std::int32_t array) {
    return dms::array_view<std::int32_t>(wa_->all(), array);
  }
  View1<float> reals(std::int32_t array) { return dms::array_view<float>(wa_->all(), array); }
  layout::RecordOf<sy::kLayout, std::int32_t> isys() {
    return layout::record_view(sy::kLayout, ints(ip::ISYS));
  }
  std::int32_t kbdy(std::int32_t i, kb::Word w) {
    // The record length is taken from the system record of the same reading, so the lookup follows
    // the stored layout for any body i.
    return sysdb::record(kb::kLayout, ints(ip::KBDY), i, isys()(sy::NIKBDY))(w);
  }
  std::int32_t rbdy(std::int32_t i, rb::Word w) {
    return sysdb::record(rb::kLayout, ints(ip::IRBDY), i, isys()(sy::NIRBDY))(w);
  }
  // Word w of body i's data in `array`, from the body's position word.
  float at(std::int32_t array, kb::Word position_word, std::int32_t i, std::int32_t w) {
    // The position word is the 1-based place of the body's first word, hence the - 1: with a start
    // of 43, word 1 of the body is word 43 of the array and word 6 is word 48.
    return reals(array)(kbdy(i, position_word) + w - 1);
  }
  // Counts places in the print, not lines. The search goes on one character after each hit, so
  // overlapping hits would count separately.
  std::int32_t count(std::string_view text) const {
    std::int32_t n = 0;
    for (std::size_t p = output().find(text); p != std::string::npos;
         p = output().find(text, p + 1)) {
      ++n;
    }
    return n;
  }
  // The numbers of the six matrix rows printed after the heading `title`.
  std::vector<std::vector<std::string>> rows_after(std::string_view title) const {
    std::vector<std::vector<std::string>> rows;
    const std::vector<std::string> lines = output_lines();
    std::size_t k = 0;
    while (k < lines.size() && lines[k].find(title) == std::string::npos) ++k;
    // A title that was not printed leaves k at the end, and the result is empty. Callers that
    // index the rows without checking their number rely on the title being there.
    for (; k < lines.size() && rows.size() < 6; ++k) {
      if (!lines[k].starts_with("     (")) continue;
      // Cuts off five blanks and a unit label of three characters, as in "( )", so that item 0 is
      // the value of column 1. A longer label would leave part of itself as the first item.
      std::istringstream s(lines[k].substr(8));
      std::vector<std::string> row;
      for (std::string item; s >> item;) row.push_back(item);
      rows.push_back(row);
    }
    return rows;
  }

  std::unique_ptr<WorkArray> wa_;
  std::vector<std::int32_t> ipdms_;
};

TEST_F(HydroReadersTest, TheBargesMassAndStiffness) {
  ASSERT_EQ(read(barge()), 0);
  const std::array<float, 7> rmas = {15375.0f, 1.6951E6f, 0.0f, 9.6094E6f, 0.0f, 0.0f, 1.0393E7f};
  for (std::int32_t w = 1; w <= 7; ++w) {
    // As the card reader decodes them, within its rounding.
    EXPECT_FLOAT_EQ(sysdb::record(reals(ip::RMAS), 1, 7)(w), View1{rmas}(w)) << w;
  }
  const View1<float> cog = sysdb::record(reals(ip::COG), 1, 3);
  EXPECT_EQ(cog(1), 0.0f);
  EXPECT_EQ(cog(3), 1.0f);
  EXPECT_EQ(kbdy(1, kb::kGravity), 1);
  EXPECT_EQ(rbdy(1, rb::kMassCoefficients), 1);
  // The rigid-body form: m zg couples surge with pitch and sway with roll.
  const auto rows = rows_after("MASS MATRIX (body fixed origin)");
  // Stops the test before the indexing below if the heading or some of its rows are missing.
  ASSERT_EQ(rows.size(), 6u);
  // Indices count from 0 here: rows[0][4] is surge with pitch, 15375 * 1.0, and rows[1][3] is sway
  // with roll, the same size with a minus sign. Both are printed to four digits.
  EXPECT_EQ(rows[0][4], "0.1538E+05");
  EXPECT_EQ(rows[1][3], "-0.1538E+05");
  EXPECT_EQ(rows[3][3], "0.1695E+07");
  EXPECT_FLOAT_EQ(at(ip::STIF, kb::kStifStart, 1, 21), 30165.75f);
  EXPECT_FLOAT_EQ(at(ip::STIF, kb::kStifStart, 1, 28), 1.88536E6f);
  EXPECT_FLOAT_EQ(at(ip::STIF, kb::kStifStart, 1, 35), 2.47611E7f);
  EXPECT_EQ(kbdy(1, kb::ISTMOD), 1);
  EXPECT_EQ(rbdy(1, rb::kStiffnessGiven), 1);
  // The reference takes 6 words and the matrix 36, which puts the diagonal elements (3, 3), (4, 4)
  // and (5, 5) at words 21, 28 and 35.
  EXPECT_EQ(isys()(sy::NISTIF), 42);
  EXPECT_EQ(isys()(sy::NIAMAS), 0);
}

TEST_F(HydroReadersTest, AddedMassMadeSymmetricInBlocks) {
  // Unequal pairs are given on purpose: (1, 2) = 2 and (2, 1) = 4 average to 3, while (4, 1) = 7
  // and (1, 4) = 0 average to 3.5. The diagonal 9 must stay as it is.
  std::array<std::string, 6> rows = {"0 2 0 0 0 0", "4 0 0 0 0 0", "0 0 0 0 0 0",
                                     "7 0 0 9 0 0", "0 0 0 0 0 0", "0 0 0 0 0 0"};
  const std::string mass = "BODY MASS DATA\nmass 1\nmass 2\n0 0 0\nMASS COEF\n100\n";
  ASSERT_EQ(read(body("B1", mass + "ADDE MASS INFI\n" + six_rows(rows))), 0);
  const auto amas = [&](std::int32_t i, std::int32_t j) {
    return at(ip::AMAS, kb::kAmasStart, 1, added_mass_word(i, j));
  };
  // The matrix is stored as four 3 x 3 blocks, each by columns. The blocks begin after 0, 9, 18
  // and 27 words: upper left, lower left, upper right, lower right. So (1, 2) is word 1 + 3 = 4,
  // (4, 1) is 9 + 1 = 10 and (1, 4) is 18 + 1 = 19.
  EXPECT_EQ(added_mass_word(1, 2), 4);
  EXPECT_EQ(added_mass_word(2, 1), 2);
  EXPECT_EQ(added_mass_word(4, 1), 10);
  EXPECT_EQ(added_mass_word(1, 4), 19);
  EXPECT_EQ(added_mass_word(4, 4), 28);
  EXPECT_EQ(amas(1, 2), 3.0f);
  EXPECT_EQ(amas(2, 1), 3.0f);
  EXPECT_EQ(amas(4, 1), 3.5f);
  EXPECT_EQ(amas(1, 4), 3.5f);
  EXPECT_EQ(amas(4, 4), 9.0f);
  EXPECT_EQ(kbdy(1, kb::kAddedMassKind), 2);
  EXPECT_EQ(rbdy(1, rb::kAddedMass), 1);
  EXPECT_EQ(isys()(sy::NIAMAS), 36);
  // The echo shows the input, the symmetric print what is stored.
  EXPECT_EQ(rows_after("ADDED MASS INFINITE (Echo of input)")[1][0], "0.4000E+01");
  EXPECT_EQ(rows_after("ADDED MASS INFINITE (Made symmetric)")[1][0], "0.3000E+01");

  // Zero frequency is for bodies of type 2 only; the group fails, both scans sized alike.
  clear_output();
  EXPECT_EQ(read(body("B1", mass + "ADDE MASS ZERO\n" + six_rows(rows))), -1);
  EXPECT_TRUE(shown(" *** ERROR *** READING ADDED MASS AT ZERO FREQUENCY\n"
                    "     FOR IBDTYP =  1 IS ILLEGAL"));
  EXPECT_TRUE(shown("8350"));
  EXPECT_FALSE(shown("INTERNAL ERROR"));
}

// Missing coefficients give a warning and not an error, so the reading returns 0. The centre of
// gravity is stored all the same, but the mass flag stays at -1 and gravity is off.
TEST_F(HydroReadersTest, MassDataWithoutCoefficientsWarns) {
  EXPECT_EQ(read(body("LIGHT", "BODY MASS DATA\nmass 1\nmass 2\n0 0 1\n")), 0);
  EXPECT_EQ(count("*** WARNING ***"), 1);
  EXPECT_TRUE(shown("NO MASS COEFFICIENTS (MASS COEF) GIVEN FOR BODY : LIGHT"));
  EXPECT_EQ(rbdy(1, rb::kMassCoefficients), -1);
  EXPECT_EQ(kbdy(1, kb::kGravity), 0);
  EXPECT_EQ(sysdb::record(reals(ip::COG), 1, 3)(3), 1.0f);
}

TEST_F(HydroReadersTest, StiffnessReference) {
  const std::string matrix = "LINE STIF MATR\n" + six_rows(kZeroRows);
  // Three coordinates and three angles in degrees. The last angle lies beyond 180 on purpose: 200
  // degrees must be stored as 3.4907 rad, not as the equivalent -160 degrees.
  const std::string reference = "STIFFNESS REFERENCE\n1 2 3 10 0 200\n";
  ASSERT_EQ(read(body("B1", "HYDR STIF DATA\ns1\ns2\n1\n" + reference + matrix)), 0);
  EXPECT_EQ(at(ip::STIF, kb::kStifStart, 1, 2), 2.0f);
  EXPECT_FLOAT_EQ(at(ip::STIF, kb::kStifStart, 1, 6), 3.4906585f);  // not wrapped
  EXPECT_EQ(rbdy(1, rb::kStiffnessGiven), 1);

  clear_output();
  // The second reference in one group is refused with a single error, although the matrix after it
  // is well formed.
  EXPECT_EQ(read(body("B1", "HYDR STIF DATA\ns1\ns2\n1\n" + reference + reference + matrix)), -1);
  EXPECT_TRUE(shown(" *** ERROR, STIFFNESS REFERENCE DATA HAS BEEN PREVIOUSLYREAD FOR THIS BODY"));
  EXPECT_TRUE(shown("8300"));

  // A reference alone reserves the body's words: the next body's data follow them.
  clear_output();
  // The second body gives its reference under the shorter keyword STIF REFE and with three items
  // only; both spellings must lead to the same group.
  ASSERT_EQ(read(body("B1", "HYDR STIF DATA\ns1\ns2\n1\n" + reference) +
                 body("B2", "HYDR STIF DATA\ns1\ns2\n1\nSTIF REFE\n7 8 9\n" + matrix)),
            0);
  // Body 1 has no matrix but takes its full 42 words, so body 2 starts at 43 and the total is 84.
  // Were only the 6 reference words reserved, the start would be 7.
  EXPECT_EQ(kbdy(2, kb::kStifStart), 43);
  EXPECT_EQ(isys()(sy::NISTIF), 84);
  EXPECT_EQ(at(ip::STIF, kb::kStifStart, 1, 1), 1.0f);
  EXPECT_EQ(at(ip::STIF, kb::kStifStart, 1, 2), 2.0f);
  EXPECT_EQ(at(ip::STIF, kb::kStifStart, 2, 1), 7.0f);
  // A reference without a matrix does not make the stiffness given: the flag stays at -1.
  EXPECT_EQ(rbdy(1, rb::kStiffnessGiven), -1);
}

TEST_F(HydroReadersTest, HullIntegration) {
  // The hull files must exist before the reading, which loads the geometry while it reads the
  // group.
  testing_meshes::write_file("box.stl",
                             testing_meshes::stl_bytes(testing_meshes::box(-5, 5, -2, 2, -1, 1)));
  // A path from the root is read whole: "/" does not make the item absent.
  const std::string path = (std::filesystem::current_path() / "box.stl").string();
  const std::string hull = "triangularMesh\n" + path + "\n0 0 -1 0 0 0\n";
  // After the description lines come model number 2, the number of hulls and then three cards for
  // each hull: geometry type, file and six numbers.
  ASSERT_EQ(read(body("B1", "HYDR STIF DATA\ns1\ns2\n2\n2\n" + hull + hull)), 0);
  const KVORLIN_FORCEMODEL_HYDROSTATIC& model =
      KVORLIN_NEWORVA_MODULE::bodySystem().body(1).hydrostaticForceModel();
  EXPECT_EQ(model.method().TOCHARS(), "hullIntegration");
  EXPECT_EQ(model.hullSystem().hullArray().count(), 2);
  EXPECT_EQ(model.hullSystem().hullArray()(2).geometry().geometryFileName().TOCHARS(), path);
  // The density is read in single precision and then widened. 1.025 as a double literal differs
  // from the widened value by about 2.4E-8, more than this comparison allows.
  EXPECT_DOUBLE_EQ(model.waterDensity(), static_cast<double>(1.025f));
  EXPECT_EQ(rbdy(1, rb::kStiffnessGiven), 1);
  EXPECT_EQ(kbdy(1, kb::ISTMOD), 2);
  // The hull model is held by the body system and takes no words of the stiffness array.
  EXPECT_EQ(isys()(sy::NISTIF), 0);
  EXPECT_TRUE(shown("Total number of hulls"));

  // Faults the class library records count one error each; the body gets no hull model.
  struct Case {
    std::string hulls;
    std::int32_t errors;
    std::string message;
  };
  const std::string missing = "triangularMesh\nnot_there.stl\n0 0 0 0 0 0\n";
  // Two missing files count two errors, so the reader goes on to the second hull after the first
  // fails. The last case differs from the valid input only in a capital letter: the geometry type
  // is matched with its case.
  const Case cases[] = {
      {"2\n" + missing + missing, 2, "GEOMETRY OF HULL 2 NOT LOADED"},
      {"0\n", 1, "NUMBER OF HULLS MUST BE AT LEAST 1"},
      {"1\nTriangularMesh\n" + path + "\n0 0 0 0 0 0\n", 1,
       "GEOMETRY OF HULL 1 NOT LOADED, TYPE : TriangularMesh"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hulls);
    clear_output();
    EXPECT_EQ(read(body("B1", "HYDR STIF DATA\ns1\ns2\n2\n" + c.hulls)), -c.errors);
    EXPECT_TRUE(shown(c.message));
    EXPECT_EQ(rbdy(1, rb::kStiffnessGiven), -1);
    // An empty method shows that nothing of the hull model read successfully above is left on body
    // 1.
    EXPECT_EQ(KVORLIN_NEWORVA_MODULE::bodySystem().body(1).hydrostaticForceModel().method().TOCHARS(),
              "");
    // Recorded exceptions must be used up within the reading; left over, they would be counted
    // again in the next case.
    EXPECT_EQ(EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL(), 0);
  }
}

TEST_F(HydroReadersTest, DampingMatrices) {
  // The third row ends with a slash after three items; its remaining elements keep what the array
  // held. The other rows are complete.
  const std::array<std::string, 6> rows = {"1 2 3 4 5 6", "0 0 0 0 0 0", "0 0 7 /",
                                           "0 0 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0 0 9"};
  ASSERT_EQ(read(body("B1", "QUAD DAMP\nq1\nq2\n" + six_rows(kZeroRows) + "LINE DAMP\nl1\nl2\n" +
                                six_rows(rows))),
            0);
  const auto dmpl = [&](std::int32_t i, std::int32_t j) {
    // Damping is stored by plain columns, unlike added mass with its blocks: (1, 2) is word 7 and
    // (2, 1) word 2. The unequal values 2 and 0 there would show a transposed matrix.
    return at(ip::DMPL, kb::kDmplStart, 1, i + 6 * (j - 1));
  };
  EXPECT_EQ(dmpl(1, 2), 2.0f);  // stored as read, not made symmetric
  EXPECT_EQ(dmpl(2, 1), 0.0f);
  EXPECT_EQ(dmpl(3, 3), 7.0f);
  EXPECT_EQ(dmpl(6, 6), 9.0f);
  EXPECT_EQ(rbdy(1, rb::kLinearDamping), 1);
  EXPECT_EQ(rbdy(1, rb::kQuadraticDamping), 1);
  EXPECT_EQ(isys()(sy::NIDMPL), 36);
  EXPECT_EQ(isys()(sy::NIDMPQ), 36);

  clear_output();
  // The repeated group costs one error over the whole reading, not one for each scan, and both
  // scans must still agree on the sizes.
  EXPECT_EQ(read(body("B1", "LINE DAMP\nl1\nl2\n" + six_rows(rows) + "LINE DAMP\nl1\nl2\n" +
                                six_rows(rows))),
            -1);
  EXPECT_TRUE(shown(" *** ERROR, LINEAR DAMPING COEFF. HAVE ALREADY BEEN READ FOR THIS BODY"));
  EXPECT_FALSE(shown("INTERNAL ERROR"));
}

TEST_F(HydroReadersTest, RetardationFunctions) {
  const std::string reta = retardation("RETA FUNC", "0.5", {{12, 3, 3}, {10, 1, 2}});
  ASSERT_EQ(read(body("B1", reta) + body("B2", retardation("RETA FUNC", "0.25", {{3, 1, 1}}))),
            0);
  const View1<std::int32_t> kretf = ints(ip::KRETF);
  // Four words for each element: row, column, number of values and the place of the first value.
  // Word 1 of the body's data is the time step, so the first element starts at 2 and the second at
  // 2 + 12 = 14.
  const std::array<std::int32_t, 8> expected = {3, 3, 12, 2, 1, 2, 10, 14};
  for (std::int32_t w = 1; w <= 8; ++w) EXPECT_EQ(kretf(w), View1{expected}(w)) << w;
  EXPECT_EQ(at(ip::RETF, kb::kRetardationStart, 1, 1), 0.5f);
  EXPECT_FLOAT_EQ(at(ip::RETF, kb::kRetardationStart, 1, 2), 0.1f);
  // The last value of each element shows that the two do not overlap: the twelfth of the first is
  // at 2 + 11 = 13, the tenth of the second at 14 + 9 = 23.
  EXPECT_FLOAT_EQ(at(ip::RETF, kb::kRetardationStart, 1, 13), 1.2f);
  EXPECT_FLOAT_EQ(at(ip::RETF, kb::kRetardationStart, 1, 23), 1.0f);
  EXPECT_EQ(kbdy(1, kb::kRetardationSteps), 12);
  EXPECT_EQ(kbdy(1, kb::kRetardationUse), 2);
  EXPECT_EQ(rbdy(1, rb::kRetardation), 1);
  // Body 1 uses 1 + 12 + 10 = 23 words, so body 2 starts at 24. Its first element description
  // follows two of four words each, at word 9.
  EXPECT_EQ(kbdy(2, kb::kRetardationStart), 24);
  EXPECT_EQ(kbdy(2, kb::kFirstRetardationTerm), 9);
  EXPECT_EQ(layout::record_view(sysdb::env::kLayout,
                                reals(ip::kEnvironment))(sysdb::env::kRetardationTimeStep),
            0.5f);
  EXPECT_EQ(isys()(sy::IRRET), 1);
  // Only the first body's step is used, and the second body is told so.
  EXPECT_EQ(count("*** WARNING ***"), 1);
  EXPECT_TRUE(shown("RETARDATION TIME STEP"));
  EXPECT_TRUE(shown("OF BODY B2"));

  // A body of type 2 reads the group without storing it.
  clear_output();
  ASSERT_EQ(read(body("B1", reta, "2")), 0);
  EXPECT_EQ(rbdy(1, rb::kRetardation), 0);
  EXPECT_EQ(isys()(sy::NIRETF), 0);
  EXPECT_EQ(isys()(sy::IRRET), 0);
}

TEST_F(HydroReadersTest, RetardationValueLines) {
  // Comments before the first value line are passed over; a line may hold fewer values than
  // its read asks for.
  const std::string ok =
      "RETA FUNC\nr1\nr2\n0.5\nRETA ELEM DATA\n7 1 1\n' comment\n1 2 3\n4 5\n6 7\n";
  // Seven values spread over lines of 3, 2 and 2. Value w stands at word 1 + w, after the time
  // step.
  ASSERT_EQ(read(body("B1", ok)), 0);
  for (std::int32_t w = 1; w <= 7; ++w) {
    EXPECT_EQ(at(ip::RETF, kb::kRetardationStart, 1, 1 + w), static_cast<float>(w)) << w;
  }
  struct Case {
    std::string element;
    std::string message;
    std::int32_t label;
    std::int32_t flag;  // an element passed over does not fail the group
  };
  // The first element has a comment after its first value line, where it counts as a bad value
  // line, number 2. The second repeats element (3, 3). The third has column 7 in a 6 x 6 matrix:
  // it costs an error too, but the group still ends with flag 1. Label 0 means that no label is
  // looked for.
  const Case cases[] = {
      {"12 3 3\n1 2 3 4 5\n' comment\n6 7 8 9 10\n11 12\n",
       " *** ERROR in reading RETARDATION ELEMENT DATA\n      IELEM =  3  JELEM =  3  Line = IL =   2",
       8400, -1},
      {"2 3 3\n1 2\nRETA ELEM DATA\n2 3 3\n1 2\n",
       " *** ERROR, Retardation element has been read previously for this body", 8300, -1},
      {"2 3 7\n1 2\n", "", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    clear_output();
    // A correct element follows each faulty one, so a reader that lost its place after the fault
    // would report more than the one error expected.
    const std::string group = "RETA FUNC\nr1\nr2\n0.5\nRETA ELEM DATA\n" + c.element +
                              "RETA ELEM DATA\n2 1 1\n1 2\n";
    EXPECT_EQ(read(body("B1", group)), -1);
    EXPECT_TRUE(shown(c.message));
    if (c.label != 0) {
      EXPECT_TRUE(shown(std::to_string(c.label)));
    }
    EXPECT_FALSE(shown("INTERNAL ERROR"));
    EXPECT_EQ(rbdy(1, rb::kRetardation), c.flag);
  }
}

TEST_F(HydroReadersTest, HydrodynamicCoupling) {
  const std::string reta = retardation("RETA FUNC", "0.5", {{10, 1, 1}});
  const std::string bodies = body("B1", reta) + body("B2", reta);
  std::array<std::string, 6> rows = kZeroRows;
  rows[0] = "1 2 0 0 0 0";
  const std::string mass = "COUP ADDE MASS\n" + six_rows(rows);
  const std::string coupled =
      retardation("COUP RETA FUNC", "0.5", {{10, 1, 1}, {10, 2, 1}}, false);
  ASSERT_EQ(read(bodies + coupling("HC1", "B1", "B2", mass + coupled)), 0);
  EXPECT_EQ(isys()(sy::NHCPL), 1);
  // 57 words: 36 of added mass, 1 time step and twice 10 retardation values.
  EXPECT_EQ(isys()(sy::kRhcplCount), 57);
  const View1<std::int32_t> pairs = ints(ip::KHCMAT);
  // A 2 x 2 table by columns with the number of the coupling record, entered for both orders of
  // the pair. Elements (1, 2) and (2, 1) hold 1; the diagonal stays 0, as a body is not coupled
  // with itself.
  EXPECT_EQ(pairs(1 + 2 * (2 - 1)), 1);
  EXPECT_EQ(pairs(2 + 2 * (1 - 1)), 1);
  EXPECT_EQ(pairs(1), 0);
  const View1<std::int32_t> rec = sysdb::record(ints(ip::KHCPL), 1, 88);
  // Words 13 and 14 are the two bodies, and word 15 is where this coupling's data begin in the
  // data array.
  EXPECT_EQ(rec(13), 1);
  EXPECT_EQ(rec(14), 2);
  EXPECT_EQ(rec(15), 1);
  // "Index A" (the second number) is the column: the second element is (1, 2).
  EXPECT_EQ(rec(coupled_element_word(1, 1)), 10);
  // The added mass fills words 1 to 36 and the time step word 37, so the first element's values
  // start at 38 and the second's at 38 + 10 = 48.
  EXPECT_EQ(rec(coupled_element_word(1, 1) + 1), 38);
  EXPECT_EQ(rec(coupled_element_word(1, 2)), 10);
  EXPECT_EQ(rec(coupled_element_word(1, 2) + 1), 48);
  const View1<float> data = reals(ip::RHCPL);
  EXPECT_EQ(data(1 + 6 * (2 - 1)), 2.0f);  // stored as read
  EXPECT_EQ(data(2), 0.0f);
  EXPECT_EQ(data(37), 0.5f);
  // The tenth value of the second element, 48 + 9 = 57, is also the last word of the array.
  EXPECT_FLOAT_EQ(data(57), 1.0f);

  struct Case {
    std::string groups;
    std::string message;
    std::int32_t label;
  };
  // In order: the same pair again with its bodies exchanged, a body described only after the
  // coupling, no added mass matrix, two of them, and a body coupled with itself. Exactly one
  // matrix is accepted for a pair, and each fault counts one error.
  const Case cases[] = {
      {bodies + coupling("HC1", "B1", "B2", mass) + coupling("HC2", "B2", "B1", mass),
       "           have already been read", 110},
      {body("B1", reta) + coupling("HC1", "B1", "B2", mass) + body("B2", reta),
       "     must precede data for hydrodynamic coupling: HC1", 1010},
      {bodies + coupling("HC1", "B1", "B2", coupled), "     0 matrices have been given.", 8500},
      {bodies + coupling("HC1", "B1", "B2", mass + mass), "     2 matrices have been given.",
       8500},
      {bodies + coupling("HC1", "B1", "B1", mass), " *** ERROR *** Body A and B must be different",
       100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    clear_output();
    EXPECT_EQ(read(c.groups), -1);
    EXPECT_TRUE(shown(c.message));
    EXPECT_TRUE(shown(std::to_string(c.label)));
  }
}

// The readers called on their own, for what the whole reading cannot show.
class HydroReaderCallTest : public test_support::FolderConsoleTest {
 protected:
  static constexpr std::int32_t kIn = 31;
  void input(const std::string& text) {
    write_file("in.dat", text);
    // A test may call input() repeatedly; the unit is closed first so that it can be opened on the
    // rewritten file and read from its start.
    units().close(kIn);
    ASSERT_EQ(units().open(kIn, "in.dat", {}), 0);
    FRINIT();
    FRSETW(frctrl::kInputUnit, kIn);
    FRSETW(frctrl::kMessageUnit, 6);
  }
  // Room for the two description lines of a group, 15 words each.
  std::vector<std::int32_t> text_ = std::vector<std::int32_t>(30, 0);
};

TEST_F(HydroReaderCallTest, AnUnknownStiffnessModelCountsInEachScan) {
  for (const std::int32_t pass : {1, 2}) {
    SCOPED_TRACE(pass);
    input("s1\ns2\n3\nLINE STIF MATR\n1 2 3\nNEXT GROUP\n");
    std::int32_t flag = 0, istmod = 0, nstif = 0, ierr = 0;
    // Each scan is called with its own count starting at 0, so the -1 below shows that either scan
    // reports the unknown model by itself. The number 3 is kept in istmod, no words are asked for,
    // and the reader stops at NEXT GROUP.
    RESTIF({}, text_, flag, istmod, nstif, 1, 1.025f, pass, 0, 6, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(istmod, 3);
    EXPECT_EQ(nstif, 0);
    EXPECT_TRUE(FRKEYL());
  }
  EXPECT_TRUE(shown("STIFFNESS MODEL"));
}

TEST_F(HydroReaderCallTest, AReadingPassWithoutTheWordsItsSizingGaveRefusesTheGroup) {
  // The words a failed group before left this body: one, where the group's rows take 36 or 42.
  // The group is refused with one error and skipped; the word there keeps its value.
  const std::string rows = "1 2 3 4 5 6\n1 2 3 4 5 6\n1 2 3 4 5 6\n1 2 3 4 5 6\n"
                           "1 2 3 4 5 6\n1 2 3 4 5 6\nNEXT GROUP\n";
  {
    input("d1\nd2\n" + rows);
    std::vector<float> dmp(1, 9.0f);
    std::int32_t flag = 0, nwords = 0, ierr = 0;
    // Called directly as the second scan with an array of one word, a state that the reading of a
    // correct system does not produce.
    REDMP(dmp, text_, flag, nwords, 1, 2, 0, 6, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(dmp.at(0), 9.0f);
    EXPECT_TRUE(shown("NO ROOM FOR THE DAMPING COEFFICIENTS OF THIS BODY")) << output();
    EXPECT_TRUE(FRKEYL());
  }
  {
    clear_output();
    input("s1\ns2\n1\nLINE STIF MATR\n" + rows);
    std::vector<float> stif(1, 9.0f);
    std::int32_t flag = 0, istmod = 0, nstif = 0, ierr = 0;
    RESTIF(stif, text_, flag, istmod, nstif, 1, 1.025f, 2, 0, 6, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(stif.at(0), 9.0f);
    EXPECT_TRUE(shown("NO ROOM FOR THE STIFFNESS DATA OF THIS BODY")) << output();
  }
  {
    clear_output();
    input("m1\nm2\n0 0 0\nADDE MASS INFI\n" + rows);
    std::vector<float> cog(3, 0.0f), rmas(7, 0.0f), amas(1, 9.0f);
    std::int32_t igrav = 0, masflg = 0, iamflg = 0, iamknd = 0, namas = 0, itdmfl = 0, nwarn = 0;
    std::int32_t ierr = 0;
    REMASS("B1", cog, rmas, amas, text_, igrav, masflg, iamflg, iamknd, namas, 2, 1, itdmfl, [] {},
           0, nwarn, 6, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(amas.at(0), 9.0f);
    // The kind stays 0, so a refused matrix is not taken for an added mass that is present.
    EXPECT_EQ(iamknd, 0);
    EXPECT_TRUE(shown("NO ROOM FOR THE ADDED MASS OF THIS BODY")) << output();
  }
}

TEST_F(HydroReaderCallTest, ADampingRowCutShortKeepsWhatTheArrayHeld) {
  // The first row gives three items and a slash. The array is filled with 9 beforehand, which
  // tells an element left alone from one read as 0.
  input("d1\nd2\n1 1 1 /\n0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n"
        "0 0 0 0 0 0\nNEXT GROUP\n");
  std::vector<float> dmp(36, 9.0f);
  std::int32_t flag = 0, nwords = 0, ierr = 0;
  REDMP(dmp, text_, flag, nwords, 2, 2, 0, 6, ierr);
  ASSERT_EQ(ierr, 0);
  const View1<const float> d(dmp);
  // Element (1, 3), word 13, is the last one given in the short row; (1, 4) to (1, 6) at words 19,
  // 25 and 31 keep their 9. Element (2, 4) at word 20 was read as 0, so the next card starts a new
  // row.
  EXPECT_EQ(d(1 + 6 * 2), 1.0f);
  for (std::int32_t j = 4; j <= 6; ++j) EXPECT_EQ(d(1 + 6 * (j - 1)), 9.0f) << j;
  EXPECT_EQ(d(2 + 6 * 3), 0.0f);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(nwords, 36);
}

TEST_F(HydroReaderCallTest, ARefusedPairKeepsEarlierErrorsCounted) {
  std::int32_t status = 0;
  INIT_MAP(ORVA_NAMESPACE::kNamespaceCount, status);
  // The namespace must be set up before names are added; the coupling reader then finds B1 as body
  // 1 and B2 as body 2.
  INIT_NAMESPACE(ORVA_NAMESPACE::kBodies, 1, 2, 0, status);
  std::int32_t id = 0;
  ADD_ID("B1", id, ORVA_NAMESPACE::kBodies, status);
  ADD_ID("B2", id, ORVA_NAMESPACE::kBodies, status);
  ASSERT_EQ(status, 0);
  input("HC9\nc1\nc2\nB1\nB2\nCOUP ADDE MASS\nNEXT GROUP\n");
  // The table already marks the pair as read, in both orders, so the coupling on the cards is
  // refused as a repetition.
  std::vector<std::int32_t> pairs = {0, 1, 1, 0};
  std::vector<std::int32_t> records(88, 0);
  std::vector<float> data(40, 0.0f);
  // Two earlier errors are simulated. The refusal must add its own to them and give -3; a reader
  // that set the status afresh would return -1.
  std::int32_t words = 0, ierr = -2;
  REHCPL(pairs, 2, 1, 88, records, 1, data, words, 2, 0, 0, 6, 6, ierr);
  EXPECT_EQ(ierr, -3);
  EXPECT_TRUE(shown("Hydrodyn. coupling between body B1 and B2"));
  // The refused coupling still reports the 36 words of its added mass matrix.
  EXPECT_EQ(words, 36);
}

}  // namespace
}  // namespace orva::body_hydro_data_test
