/*
 * Exercises the compartment's volume-function table on a box tank whose volumes and levels can be
 * worked out by hand. The tests fill a table, save it, load it into another compartment and invert
 * it for the level. Refusals are checked through the printed text, the exception count and the
 * outputs left behind, while damaged files must stop the run with ProgramStop. Each test builds
 * its own compartments, but files, the console text and the exception records are shared within a
 * test, so some steps clear them first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/process.h"
#include "base/test_support.h"
#include "bodysystem/compartment.h"
#include "bodysystem/test_tanks.h"
#include "geometry/exception_list.h"

namespace orva::compartment_volume_function_test {
namespace {

namespace tm = testing_meshes;
using testing_tanks::box_tank;
using testing_tanks::init_tank;

class VolumeFunctionTest : public test_support::FolderConsoleTest {
 protected:
  // The name decides which file a save makes: TANK1 gives TANK1_vf.dat.
  static KVORLIN_FORCEMODEL_COMPARTMENT box(const char* name = "TANK1") {
    KVORLIN_FORCEMODEL_COMPARTMENT c;
    c.SET_NAMEFROMCHAR(name);
    init_tank(c, box_tank(), "tank.stl");
    return c;
  }
  static std::int32_t records() { return EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL(); }
  // Loading `file` stops the run with a message naming the file and holding `what`.
  static void expect_load_stops(const std::string& file, const std::string& what) {
    KVORLIN_FORCEMODEL_COMPARTMENT c = box();
    // Only ProgramStop is caught; another exception type escapes and fails the test.
    try {
      c.LOADVOLUMEFUNCTIONFROMFILE(STRING::INIT(file));
      ADD_FAILURE() << "no stop";
    } catch (const ProgramStop& stop) {
      const std::string text = stop.what();
      EXPECT_NE(text.find(file), std::string::npos) << text;
      EXPECT_NE(text.find(what), std::string::npos) << text;
    }
    // A stop in mid-file must still release the unit, which the next load uses again.
    EXPECT_FALSE(units().connected(kVolumeFunctionUnit));
  }
};

TEST_F(VolumeFunctionTest, FillSaveAndLoad) {
  KVORLIN_FORCEMODEL_COMPARTMENT c = box();
  c.COMPUTEVOLUMEFUNCTIONFROMINCREMENT(-9.0, 3.0, 3, 0.0, 0.1, 2, 0.0, 0.1, 2);
  ASSERT_TRUE(c.hasVolumeFunction());
  EXPECT_EQ(c.volumeFunction()->extents(), (FArray<double, 3>::Extents{3, 2, 2}));
  // `all()` counts from 0 while the table's call operator counts from 1, so [2] and (3, ...) are
  // the same level, -9 + 2 * 3 = -3.
  EXPECT_EQ(c.volumeFunctionZ().all()[2], -3.0);
  // The volume falls as the offset rises: 900, 600, 300 upright.
  EXPECT_NEAR((*c.volumeFunction())(1, 1, 1), 900.0, 1e-2);
  EXPECT_NEAR((*c.volumeFunction())(3, 1, 1), 300.0, 1e-2);

  STRING fileName;
  c.SAVEVOLUMEFUNCTIONTOFILE(fileName);
  EXPECT_EQ(fileName.TOCHARS(), "TANK1_vf.dat");
  // Three counts, 3 + 2 + 2 grid values and 3 * 2 * 2 = 12 volumes make 22 lines.
  EXPECT_EQ(lines_of(read_file("TANK1_vf.dat")).size(), 22u);
  EXPECT_EQ(lines_of(read_file("TANK1_vf.dat"))[0], "           3");
  EXPECT_FALSE(std::filesystem::exists("TANK1_vf.dat.tmp"));

  KVORLIN_FORCEMODEL_COMPARTMENT other = box("OTHER");
  // The second pass loads over a table that is already held, so it also covers the replacement of
  // old arrays.
  for (int pass = 0; pass < 2; ++pass) {
    other.LOADVOLUMEFUNCTIONFROMFILE(fileName);
    EXPECT_TRUE(other.hasVolumeFunction());
    // The comparison is exact, so the text must carry enough digits to bring each double back
    // unchanged.
    EXPECT_EQ(*other.volumeFunction(), *c.volumeFunction());
    for (const auto& [a, b] : {std::pair{&other.volumeFunctionZ(), &c.volumeFunctionZ()},
                               std::pair{&other.volumeFunctionPhi(), &c.volumeFunctionPhi()},
                               std::pair{&other.volumeFunctionTheta(), &c.volumeFunctionTheta()}}) {
      EXPECT_TRUE(std::equal(a->all().begin(), a->all().end(), b->all().begin(), b->all().end()));
    }
  }
  // Saving again replaces the file whole.
  c.COMPUTEVOLUMEFUNCTIONFROMINCREMENT(-9.0, 3.0, 1, 0.0, 0.1, 1, 0.0, 0.1, 1);
  c.SAVEVOLUMEFUNCTIONTOFILE(fileName);
  // Three counts, three grid values and one volume. The first save was longer, so any of its lines
  // left over would show in the count.
  EXPECT_EQ(lines_of(read_file("TANK1_vf.dat")).size(), 7u);
  EXPECT_EQ(records(), 0);
  EXPECT_EQ(output(), "");
}

// The volume is linear in the level here, 100 per unit, so interpolation adds no error of its own.
// 455 lies between 400 at -4 and 500 at -5, which gives -4 - 55 / 100 = -4.55.
TEST_F(VolumeFunctionTest, ABoxTanksTableGivesTheExactLevel) {
  KVORLIN_FORCEMODEL_COMPARTMENT c = box();
  c.COMPUTEVOLUMEFUNCTIONFROMINCREMENT(-11.0, 1.0, 13, 0.0, 0.1, 2, 0.0, 0.1, 2);
  double z = 0.0;
  double dzdV = 0.0;
  c.GETZANDDZFROMVOLUMEFUNCTION(0.0, 0.0, 300.0, z, dzdV);
  EXPECT_NEAR(z, -3.0, 1e-9);
  EXPECT_NEAR(dzdV, -0.01, 1e-12);
  c.GETONLYZFROMVOLUMEFUNCTION(0.0, 0.0, 455.0, z);
  EXPECT_NEAR(z, -4.55, 1e-9);
  EXPECT_EQ(records(), 0);
}

// Each case prepares a table that cannot be inverted and expects one report and zeros in both
// outputs.
TEST_F(VolumeFunctionTest, TablesThatGiveNoLevel) {
  struct Case {
    const char* what;
    std::function<void(KVORLIN_FORCEMODEL_COMPARTMENT&)> prepare;
    const char* message;
  };
  const Case cases[] = {
      {"no table", [](KVORLIN_FORCEMODEL_COMPARTMENT&) {},
       "Error in getZFromVolumeFunction (kvorlin_forceModel_compartment) : this compartment does "
       "not have any volumeFunction"},
      {"offsets wholly above the mesh, all volumes 0",
       [](KVORLIN_FORCEMODEL_COMPARTMENT& c) {
         // The offsets 20, 21 and 22 all give volume 0, so there is no varying stretch to invert.
         c.COMPUTEVOLUMEFUNCTIONFROMINCREMENT(20.0, 1.0, 3, 0.0, 0.1, 2, 0.0, 0.1, 2);
       },
       "Error in getZFromVolumeFunction (kvorlin_forceModel_compartment) : the volumeFunction "
       "does not give one level offset for a volume"},
      {"grids resized away from the table",
       [](KVORLIN_FORCEMODEL_COMPARTMENT& c) {
         c.COMPUTEVOLUMEFUNCTIONFROMINCREMENT(-9.0, 3.0, 3, 0.0, 0.1, 2, 0.0, 0.1, 2);
         // The table keeps extent 3 while its level grid now has 5 points.
         c.RESIZE_VOLUMEFUNCTIONZ(5);
       },
       "Error in getZFromVolumeFunction (kvorlin_forceModel_compartment) : the extents of the "
       "volumeFunction differ from the sizes of its grids"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KVORLIN_FORCEMODEL_COMPARTMENT t = box();
    c.prepare(t);
    // Cleared after the preparation, so that only what the query itself reports is counted.
    clear_output();
    EXCEPTION_MOD::CLEARALL();
    // Starting from 7 shows that the zeros are written by the call and were not there before.
    double z = 7.0;
    double dzdV = 7.0;
    t.GETZANDDZFROMVOLUMEFUNCTION(0.0, 0.0, 300.0, z, dzdV);
    EXPECT_EQ(z, 0.0);
    EXPECT_EQ(dzdV, 0.0);
    EXPECT_EQ(output(), std::string(" ") + c.message + "\n");
    EXPECT_EQ(records(), 1);
  }
}

TEST_F(VolumeFunctionTest, RefusedFillsAndSaves) {
  KVORLIN_FORCEMODEL_COMPARTMENT c = box();
  // A name already in the argument shows that a refused save empties it.
  STRING fileName = STRING::INIT("old");
  c.SAVEVOLUMEFUNCTIONTOFILE(fileName);
  EXPECT_TRUE(fileName.ISEMPTY());
  EXPECT_FALSE(std::filesystem::exists("TANK1_vf.dat"));
  EXPECT_EQ(output(),
            " Error in saveVolumeFunctionToFile (kvorlin_forceModel_compartment) : this "
            "compartment does not have any volumeFunction\n");

  clear_output();
  // A count of 0 is refused before any array is made, so the compartment still has no table.
  c.COMPUTEVOLUMEFUNCTIONFROMINCREMENT(0.0, 1.0, 0, 0.0, 0.1, 2, 0.0, 0.1, 2);
  EXPECT_FALSE(c.hasVolumeFunction());
  EXPECT_FALSE(c.volumeFunction().has_value());
  EXPECT_EQ(output(),
            " Error in computeVolumeFunctionFromIncrement (kvorlin_forceModel_compartment) : each "
            "count should be at least 1: nz, nphi, ntheta =           0           2           2\n");

  // The names cover a step to the parent folder, a separator alone, and two dots with no
  // separator.
  for (const char* name : {"../up", "a/b", "x..y"}) {
    SCOPED_TRACE(name);
    KVORLIN_FORCEMODEL_COMPARTMENT t = box(name);
    t.COMPUTEVOLUMEFUNCTIONFROMINCREMENT(-9.0, 3.0, 3, 0.0, 0.1, 2, 0.0, 0.1, 2);
    clear_output();
    t.SAVEVOLUMEFUNCTIONTOFILE(fileName);
    EXPECT_TRUE(fileName.ISEMPTY());
    EXPECT_TRUE(shown("the compartment name cannot make a file name: ")) << output();
  }
  EXPECT_FALSE(std::filesystem::exists("../up_vf.dat"));
  EXPECT_FALSE(std::filesystem::exists("a"));
  // One save without a table, one refused fill and three refused names.
  EXPECT_EQ(records(), 5);
}

TEST_F(VolumeFunctionTest, DamagedFilesStopTheRunNamingThem) {
  expect_load_stops("missing_vf.dat", "Error opening the volume-function file");
  // Five offsets are announced and two are there, so the third read meets the end of the file.
  write_file("short_vf.dat", "5\n1.0\n2.0\n");
  expect_load_stops("short_vf.dat", "a level offset: the file ends before it");
  // Two thousand million pitches would take 16 GB if the count were trusted for the allocation;
  // the reader instead stops at the second one.
  write_file("huge_vf.dat", "1\n0.0\n1\n0.0\n2000000000\n0.0\n");
  expect_load_stops("huge_vf.dat", "a pitch: the file ends before it");
  write_file("text_vf.dat", "1\n0.0\n1\n0.0\n1\n0.0\nfull\n");
  expect_load_stops("text_vf.dat", "a volume");
  // Values one to a line, each taken from the start of its line.
  write_file("ok_vf.dat", "1 nz\n-1.5 z\n1\n0.0\n1\n0.0\n42.0, more\n");
  KVORLIN_FORCEMODEL_COMPARTMENT c = box();
  c.LOADVOLUMEFUNCTIONFROMFILE(STRING::INIT("ok_vf.dat  "));
  EXPECT_EQ((*c.volumeFunction())(1, 1, 1), 42.0);
  EXPECT_EQ(c.volumeFunctionZ()(1), -1.5);
}

}  // namespace
}  // namespace orva::compartment_volume_function_test
