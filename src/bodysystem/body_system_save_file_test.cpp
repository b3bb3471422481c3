/*
 * These tests drive the global bodySystem() through TEMPORARY_SAVE and TEMPORARY_LOAD and compare
 * both directions with fixed expectations. One three-body system exists twice, built through the
 * models' calls and as literal text: saving is checked against the text, and loading that text is
 * checked against a copy of the built system. Loads that cannot finish raise a ProgramStop, which
 * the fixture turns into a string so that its exact wording can be compared. Since the system is a
 * single shared object, a load or an initialisation in a test replaces what the lines before it
 * put there.
 */
#include "bodysystem/body_system_save_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "base/process.h"
#include "base/test_support.h"
#include "bodysystem/body_system.h"
#include "bodysystem/test_bodies.h"
#include "geometry/exception_list.h"

namespace orva::body_system_save_file_test {
namespace {

namespace tb = testing_bodies;
using KVORLIN_NEWORVA_MODULE::bodySystem;

// The fixture holds the helpers for stops and both forms of the sample system. They are static
// because they work on the global system and the test's folder and need no state of their own.
class SaveFileTest : public test_support::FolderConsoleTest {
 protected:
  // Every line gets a newline, the last one too, as in the saved file. An empty list gives an
  // empty text, which the broken-file test uses for a file without lines.
  static std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
  }
  // The stop that `call` raises; empty when it returns.
  template <class Call>
  static std::string stop_of(Call&& call) {
    // Only a ProgramStop is turned into text; another type of exception passes through and fails
    // the test.
    try {
      call();
    } catch (const ProgramStop& stop) {
      // A stop whose exit code is zero fails the test even when its text is the expected one.
      EXPECT_NE(stop.code(), 0);
      return stop.what();
    }
    // The empty string stands for success, so callers compare with "" to assert that nothing
    // stopped.
    return {};
  }
  static std::string load_stop() {
    return stop_of([] { bodySystem().TEMPORARY_LOAD(kBodySystemFile); });
  }
  // Three bodies: two box hulls with a global stiffness and a box tank; a wind table only;
  // nothing.
  static void build_three_bodies() {
    // The initialisation comes first because it replaces all bodies; a model set before it would
    // be lost. Bodies are numbered from 1.
    bodySystem().INIT_KVORLIN_NEWORVA_BODYSYSTEM(3);
    tb::set_box_hulls(bodySystem().body(1).hydrostaticForceModel());
    tb::set_box_tank(bodySystem().body(1).tdmForceModel());
    tb::set_wind_table(bodySystem().body(2).windForceModel());
  }
  // The layout runs body by body after the count line: a flag for the hydrostatic model, one for
  // the tanks and one for the wind, each followed by its block when it is 1. A body with nothing
  // therefore still takes three lines of " 0". A change of layout in the writer or the reader has
  // to be matched here.
  static std::vector<std::string> three_bodies_file() {
    const std::string zeros6(60, ' ');
    std::string zeros_line;
    // Six fields of ten columns make one placement line of 60 characters.
    for (int k = 0; k < 6; ++k) zeros_line += "   0.00000";
    return {
        "           3",
        // body 1: hull integration with two hulls, the tank, no wind
        " 1",
        "           2",
        "   1.02500",
        "triangularMesh",
        "hull_a.stl",
        "   0.00000  -6.00000  -3.00000   0.00000   0.00000   0.00000",
        "triangularMesh",
        "hull_b.stl",
        "   0.00000   6.00000  -3.00000   0.00000   0.00000   0.00000",
        "   100.00000000000000   200.00000000000000   3000.0000000000000",
        "   1.0000000000000000   2.0000000000000000  0.50000000000000000",
        " 1",
        "           1",
        "ballast 1",
        "   1.00000   2.00000   3.00000",
        " 300.00000",
        "   1.02500",
        "   0.00100",
        "   1.00000",
        "triangularMesh",
        "tank.stl",
        zeros_line,
        "           0",
        " 0",
        // body 2: the wind table alone
        " 0",
        " 0",
        " 1",
        "'Length of wind direction array",
        "           2",
        "'Values of wind direction array",
        "        0.000000",
        "      180.000000",
        "'Length of z array",
        "           1",
        "'Values of z array",
        "       10.000000",
        "'Length of phi array",
        "           1",
        "'Values of phi array",
        "        0.000000",
        "'Length of theta array",
        "           1",
        "'Values of theta array",
        "        0.000000",
        "' values of wind coefficients",
        "        1.000000        2.000000        3.000000        4.000000        5.000000"
        "        6.000000",
        "       -1.000000       -2.000000       -3.000000       -4.000000       -5.000000"
        "       -6.000000",
        // body 3: nothing
        " 0",
        " 0",
        " 0",
    };
  }
};

TEST_F(SaveFileTest, ThreeBodiesAsLaidOut) {
  build_three_bodies();
  bodySystem().TEMPORARY_SAVE(kBodySystemFile);
  EXPECT_EQ(read_file(std::string(kBodySystemFile)), joined(three_bodies_file()));
  // The save must leave no file with the added .tmp suffix behind.
  EXPECT_FALSE(std::filesystem::exists(std::string(kBodySystemFile) + ".tmp"));
  EXPECT_EQ(EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL(), 0) << output();

  // A system without bodies is still a complete file, made of its count line alone.
  bodySystem().INIT_KVORLIN_NEWORVA_BODYSYSTEM(0);
  bodySystem().TEMPORARY_SAVE(kBodySystemFile);
  EXPECT_EQ(read_file(std::string(kBodySystemFile)), "           0\n");

  // The folder "gone" does not exist, so the stop ends with the operating system's own reason for
  // the failed write.
  EXPECT_EQ(stop_of([] { bodySystem().TEMPORARY_SAVE("gone/KvorlinForOrva.dat"); }),
            "Error writing the body-system save file gone/KvorlinForOrva.dat: No such file or "
            "directory");
}

TEST_F(SaveFileTest, LoadingRebuildsWhatWasSaved) {
  // Building comes before loading for another reason than the copy: the save file holds the names
  // of the mesh files and not their contents, so the load needs those files in the folder.
  build_three_bodies();
  // The copy has to be taken here, since the next initialisation and the load both replace the
  // global system.
  const KVORLIN_NEWORVA_BODYSYSTEM saved = bodySystem();
  // The input is the literal text and not the result of a save, so an error shared by writer and
  // reader cannot hide itself.
  write_file(std::string(kBodySystemFile), joined(three_bodies_file()));
  // What stood before is replaced.
  bodySystem().INIT_KVORLIN_NEWORVA_BODYSYSTEM(5);
  EXPECT_EQ(load_stop(), "");
  EXPECT_EQ(EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL(), 0) << output();

  EXPECT_EQ(bodySystem().name().TOCHARS(), "bodySystem");
  ASSERT_EQ(bodySystem().bodyArray().count(), 3);
  for (std::int32_t i = 1; i <= 3; ++i)
    EXPECT_EQ(bodySystem().body(i).name().TOCHARS(), "bodyArray_" + std::to_string(i));

  const KVORLIN_ENTITY_BODY& b1 = bodySystem().body(1);
  const auto& hydro = b1.hydrostaticForceModel();
  EXPECT_EQ(hydro.name().TOCHARS(), "hydrostatic");
  // Exact equality is right here: "   1.02500" is the same decimal number as the literal 1.025, so
  // both give the same double.
  EXPECT_EQ(hydro.waterDensity(), 1.025);
  EXPECT_TRUE(hydro.globalStiffnessIsAdded());
  EXPECT_EQ(hydro.globalStiffness(), (Vector3{100, 200, 3000}));
  EXPECT_EQ(hydro.globalStiffnessReference(), (Vector3{1, 2, 0.5}));
  ASSERT_EQ(hydro.hullSystem().hullArray().count(), 2);
  EXPECT_EQ(hydro.hullSystem().hullArray()(1).name().TOCHARS(), "hullArray_1");
  EXPECT_EQ(hydro.hullSystem().hullArray()(2).name().TOCHARS(), "hullArray_2");
  // The texts come back as 512 characters.
  EXPECT_EQ(hydro.hullSystem().hullArray()(2).geometry().geometryFileName().LENGTH(), 512);
  const auto& tanks = b1.tdmForceModel().compartmentSystem().compartmentArray();
  ASSERT_EQ(tanks.count(), 1);
  EXPECT_EQ(tanks(1).name().TOCHARS(), "ballast 1");
  EXPECT_EQ(tanks(1).volumeType(), kVolumeAsVolume);
  EXPECT_EQ(tanks(1).fluidVolume(), 300.0);
  EXPECT_EQ(tanks(1).position(), (Vector3{1, 2, 3}));
  // Body 1 has a wind flag of 0 and body 2 has only the wind flag set, so these checks show that
  // each flag reaches its own model and body.
  EXPECT_FALSE(b1.windForceModel().initialized());
  EXPECT_TRUE(bodySystem().body(2).windForceModel().initialized());
  EXPECT_FALSE(bodySystem().body(2).hydrostaticForceModel().modelIsSet());
  EXPECT_FALSE(bodySystem().body(3).tdmForceModel().isInitialized());

  // The forces repeat the saved system's.
  const Pose at = {2, -1, 0.4, 0.04, -0.03, 0.7};
  for (std::int32_t i = 1; i <= 3; ++i) {
    // The saved system is const and SETPOSITION changes a body, so the original is moved as a
    // copy, while the loaded one is moved in place.
    KVORLIN_ENTITY_BODY original = saved.body(i);
    KVORLIN_ENTITY_BODY& loaded = bodySystem().body(i);
    for (KVORLIN_ENTITY_BODY* b : {&original, &loaded}) {
      b->SETPOSITION(at);
      // The tank query answers the last computation, so the properties must be computed after the
      // position is set. Bodies 2 and 3 have no tanks and are passed over.
      if (b->tdmForceModel().isInitialized()) b->COMPUTE_TDMFORCE_PROPERTIES(kWithMassMatrix);
    }
    Force6 f0;
    Force6 f1;
    original.GET_HYDROSTATICFORCE_STATIC(f0);
    loaded.GET_HYDROSTATICFORCE_STATIC(f1);
    // The hydrostatic forces must agree to the last bit; wind and tank forces are given a small
    // tolerance instead.
    EXPECT_EQ(f0, f1) << "body " << i;
    original.GET_WINDFORCE_STATIC(3.0, 7.0, f0);
    loaded.GET_WINDFORCE_STATIC(3.0, 7.0, f1);
    for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(f0.at(k), f1.at(k), 1e-9) << "body " << i;
    // Only body 1 has a tank, and asking a body without one for its tank force puts a record in
    // the exception list.
    if (i == 1) {
      original.GET_TDMFORCE_STATIC(f0);
      loaded.GET_TDMFORCE_STATIC(f1);
      for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(f0.at(k), f1.at(k), 1e-6);
    }
  }

  // A second load replaces the first.
  bodySystem().INIT_KVORLIN_NEWORVA_BODYSYSTEM(0);
  bodySystem().TEMPORARY_SAVE(kBodySystemFile);
  EXPECT_EQ(load_stop(), "");
  EXPECT_TRUE(bodySystem().ISVALID());
  // An empty system loads as an array that is present with no elements, not as an absent one; the
  // two states differ for callers that test present().
  EXPECT_TRUE(bodySystem().bodyArray().present());
  EXPECT_EQ(bodySystem().bodyArray().count(), 0);
}

TEST_F(SaveFileTest, ARestoringMatrixModelIsWrittenAsOneOfNoHulls) {
  bodySystem().INIT_KVORLIN_NEWORVA_BODYSYSTEM(1);
  auto& model = bodySystem().body(1).hydrostaticForceModel();
  Matrix6 k{};
  k.fill(1.0);
  // The matrix has no place in the file. What is written is the set flag, a hull count of 0, a
  // water density of 0 and the global stiffness with its reference point.
  model.SETMODEL_RESTORINGMATRIX(k, {});
  model.ADDGLOBALSTIFFNESS({1, 2, 3}, {4, 5, 6});
  bodySystem().TEMPORARY_SAVE(kBodySystemFile);
  EXPECT_EQ(read_file(std::string(kBodySystemFile)),
            joined({"           1", " 1", "           0", "   0.00000",
                    "   1.0000000000000000   2.0000000000000000   3.0000000000000000",
                    "   4.0000000000000000   5.0000000000000000   6.0000000000000000", " 0",
                    " 0"}));
  EXPECT_EQ(load_stop(), "");
  const auto& loaded = bodySystem().body(1).hydrostaticForceModel();
  EXPECT_TRUE(loaded.modelIsSet());
  EXPECT_EQ(loaded.hullSystem().hullArray().count(), 0);
  EXPECT_EQ(loaded.globalStiffnessReference(), (Vector3{4, 5, 6}));
  Force6 spring;
  loaded.GETGLOBALSTIFFNESSFORCE({}, spring);
  Force6 force;
  bodySystem().body(1).GET_HYDROSTATICFORCE_STATIC(force);
  // With no hulls and no matrix left after the load, the whole hydrostatic force is that of the
  // global stiffness, here at the origin against the reference (4, 5, 6).
  EXPECT_EQ(force, spring);
}

TEST_F(SaveFileTest, FixedPointFields) {
  struct Case {
    double value;
    const char* field;
  };
  // The cases sit on both sides of the two limits. -999.99999 fills all ten columns, while -1000.0
  // would need eleven as -1000.00000 and so goes to the exponent form. 0.0012346 would become
  // 0.00123, off by about 0.4 percent and far over 5e-4, whereas 0.00125 fits without loss.
  for (const Case& c : {Case{1.025, "   1.02500"}, Case{-123.456789, "-123.45679"},
                        Case{12.3456789, "  12.34568"}, Case{0.0, "   0.00000"},
                        Case{9999.99999, "9999.99999"}, Case{-999.99999, "-999.99999"},
                        Case{12345.6, " 1.235E+04"}, Case{-12345.6, "-1.235E+04"},
                        Case{-1000.0, "-1.000E+03"}, Case{0.000001, " 1.000E-06"},
                        Case{0.0012346, " 1.235E-03"}, Case{0.00125, "   0.00125"}}) {
    EXPECT_EQ(save_file_field(c.value), c.field) << c.value;
  }
}

TEST_F(SaveFileTest, FixedLinesReadBackByColumn) {
  // Placements whose fields touch, and values beyond the fixed-point field.
  bodySystem().INIT_KVORLIN_NEWORVA_BODYSYSTEM(1);
  KVORLIN_ENTITY_BODY& body = bodySystem().body(1);
  tb::set_box_hulls(body.hydrostaticForceModel());
  // This is a local copy of the hull system, so the new placement reaches the body only when the
  // model is set again below.
  KVORLIN_FORCEMODEL_HULLSYSTEM hulls = body.hydrostaticForceModel().hullSystem();
  std::int32_t ierr = 0;
  hulls.hullArray()(1).geometry().INIT_CHAR(
      "triangularMesh", "hull_a.stl", {12.3456789, -123.456789, -123.456789, 0, 0, 0}, ierr);
  body.hydrostaticForceModel().SETMODEL_HULLINTEGRATION(hulls);
  body.hydrostaticForceModel().SET_WATERDENSITY(12345.6);
  KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM tanks;
  tanks.INIT_KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM(1);
  testing_tanks::TankSpec spec;
  spec.tolerance = 0.000001;
  testing_tanks::init_tank(tanks.compartmentArray()(1), testing_tanks::box_tank(), "tank.stl",
                           spec);
  body.tdmForceModel().SETMODEL_COMPARTMENTSYSTEM(tanks);
  bodySystem().TEMPORARY_SAVE(kBodySystemFile);
  const std::string text = read_file(std::string(kBodySystemFile));
  // -123.45679 uses its full ten columns, which leaves no blank between the fields. A reader that
  // split at blanks would see one piece here; cutting at columns 10, 20 and 30 recovers the
  // values.
  EXPECT_NE(text.find("\n  12.34568-123.45679-123.45679   0.00000"), std::string::npos) << text;
  EXPECT_NE(text.find("\n 1.235E+04\n"), std::string::npos);
  EXPECT_NE(text.find("\n 1.000E-06\n"), std::string::npos);

  EXPECT_EQ(load_stop(), "");
  EXPECT_EQ(EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL(), 0) << output();
  const auto& hydro = bodySystem().body(1).hydrostaticForceModel();
  // The load returns the rounded values of the file, not the ones first given: 12.3456789 comes
  // back as 12.34568.
  EXPECT_EQ(hydro.hullSystem().hullArray()(1).geometry().localPosition(),
            (Pose{12.34568, -123.45679, -123.45679, 0, 0, 0}));
  // The exponent form keeps four significant digits: 12345.6 is written as 1.235E+04, which is
  // 12350 and off by 4.4, within the allowed 6.17.
  EXPECT_NEAR(hydro.waterDensity(), 12345.6, 12345.6 * 5e-4);
  const auto& tank = bodySystem().body(1).tdmForceModel().compartmentSystem().compartmentArray()(1);
  EXPECT_NEAR(tank.volumeTolerance(), 0.000001, 0.000001 * 5e-4);
}

TEST_F(SaveFileTest, ShortLinesFlagsAndFreeFormat) {
  // A flag of 2 is not set; a missing field reads as zero; free-format lines may run on.
  write_file(std::string(kBodySystemFile),
             joined({"2", "2", "0", "0", "1", "  0", "   1.02500", "triangularMesh", "hull_a.stl",
                     "   0.00000  -6.00000", "100", "200 3000", "1 2 0.5", "0", "0"}));
  // The mesh must exist before the second load, which rebuilds the hull and expects an empty
  // exception list.
  testing_meshes::write_file("hull_a.stl",
                             testing_meshes::stl_bytes(testing_meshes::box(-1, 1, -1, 1, -1, 1)));
  // The one hull line holds a count of zero.
  EXPECT_EQ(load_stop(),
            "Error reading the body-system save file KvorlinForOrva.dat, line 8: \""
            "triangularMesh\" holds no number where one is due");

  write_file(std::string(kBodySystemFile),
             joined({"2", "2", "0", "0", "1", "  1", "   1.02500", "triangularMesh", "hull_a.stl",
                     "   0.00000  -6.00000", "100", "200 3000", "1 2 0.5", "0", "0"}));
  EXPECT_EQ(load_stop(), "");
  EXPECT_EQ(EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL(), 0) << output();
  // The first "2" of the file is the body count and the second is body 1's hydrostatic flag, so
  // body 1 stays without a model and body 2 takes the block that follows.
  EXPECT_FALSE(bodySystem().body(1).hydrostaticForceModel().modelIsSet());
  const auto& hydro = bodySystem().body(2).hydrostaticForceModel();
  // The placement line holds two of its six fields, 0 and -6; the other four come back as zeros.
  EXPECT_EQ(hydro.hullSystem().hullArray()(1).geometry().localPosition(),
            (Pose{0, -6, 0, 0, 0, 0}));
  // "100" and "200 3000" stand on two lines, and the reader takes numbers from the next line until
  // it has all three.
  EXPECT_EQ(hydro.globalStiffness(), (Vector3{100, 200, 3000}));
}

TEST_F(SaveFileTest, ABrokenFileStopsTheLoadNamingFileAndLine) {
  struct Case {
    std::vector<std::string> lines;
    const char* stop;
  };
  const std::string at = "Error reading the body-system save file KvorlinForOrva.dat, line ";
  // The line named is the one at fault, or one past the last when the file ends early: four lines
  // give 5, an empty file gives 1. In the tank case field 2 is columns 11 to 20, quoted with its
  // blanks. The count 99999999 fits 32 bits but is refused against the size of the file, while
  // 3000000000 exceeds 2147483647.
  for (const Case& c : {
           Case{{"2", "0", "0", "0"}, "5: the file ends before the body system is complete"},
           Case{{}, "1: the file ends before the body system is complete"},
           Case{{"1", "x"}, "2: \"x\" holds no number where one is due"},
           Case{{"1", "0", "1", "1", "tank", "   1.00000   2.0000x"},
                "6: field 2 \"   2.0000x\" holds no number"},
           Case{{"99999999"}, "1: the count 99999999 is more than the file can hold"},
           Case{{"1", "3000000000"}, "2: the integer 3000000000 lies outside 32 bits"},
       }) {
    write_file(std::string(kBodySystemFile), joined(c.lines));
    EXPECT_EQ(load_stop(), at + c.stop);
  }
  // Lines after a wind block are counted on.
  std::vector<std::string> cut = three_bodies_file();
  // The line taken away is body 3's wind flag, so the reader has passed body 2's whole wind block
  // before it runs out.
  cut.pop_back();
  write_file(std::string(kBodySystemFile), joined(cut));
  EXPECT_EQ(load_stop(), at + std::to_string(cut.size() + 1) +
                             ": the file ends before the body system is complete");

  std::filesystem::remove(std::string(kBodySystemFile));
  EXPECT_EQ(load_stop(),
            "Error opening the body-system save file KvorlinForOrva.dat: No such file or directory");
  // A load that finds no file must not create one.
  EXPECT_FALSE(std::filesystem::exists(std::string(kBodySystemFile)));
}

TEST_F(SaveFileTest, ClassLibraryErrorsStopTheLoadAfterTheFileWasRead) {
  build_three_bodies();
  bodySystem().TEMPORARY_SAVE(kBodySystemFile);
  // The meshes go after the save, so the file itself stays well formed and the errors come from
  // rebuilding the bodies.
  std::filesystem::remove("hull_b.stl");
  std::filesystem::remove("tank.stl");
  // One record each: the hull's mesh, the tank's mesh, its volume and its fill.
  EXPECT_EQ(load_stop(),
            "Error loading the body-system save file KvorlinForOrva.dat: 4 errors of the class "
            "library while rebuilding the bodies");
  // The file was read to its end, and the records were taken out.
  EXPECT_TRUE(bodySystem().body(2).windForceModel().initialized());
  EXPECT_EQ(EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL(), 0);
  // The list is empty again, yet the name of the lost mesh can still be found in what was shown to
  // the user.
  EXPECT_TRUE(shown("hull_b.stl"));
}

}  // namespace
}  // namespace orva::body_system_save_file_test
