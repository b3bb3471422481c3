/*
 * Checks hull buoyancy and the handling of the hull array on a box barge whose forces can be
 * worked out by hand. Upright it displaces 100 * 20 * 5 = 10000 cubic metres, which at 1.025 and
 * 9.81 gives 100552.5, the number that recurs in the tests. barges() writes the mesh file, creates
 * the hulls and then loads the mesh into them; force() runs the query. Later tests make chosen
 * allocations fail and check both the report and the state left behind.
 */
#include "bodysystem/hull.h"

// This test program's allocation functions count and fail allocations.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/allocation_probe_new.h"
#include "base/test_support.h"
#include "bodysystem/hydrostatic.h"
#include "geometry/exception_list.h"
#include "geometry/test_meshes.h"

namespace orva::hull_test {
namespace {

namespace tm = testing_meshes;

constexpr double kPi = 3.14159265359;

class HullSystemTest : public test_support::FolderConsoleTest {
 protected:
  // The barge 100 x 20 x 10 m with its origin at the centre of the water plane at a draught of
  // 5 m, in a hull system of `n` hulls, each with the geometry offset by `offset`.
  static KVORLIN_FORCEMODEL_HULLSYSTEM barges(std::int32_t n, const Pose& offset = {}) {
    // The file has to exist before INIT_CHAR reads it below. The box runs from z = -5 to 5, so the
    // water plane at z = 0 cuts it at half height.
    tm::write_file("barge.stl", tm::stl_bytes(tm::box(-50, 50, -10, 10, -5, 5)));
    KVORLIN_FORCEMODEL_HULLSYSTEM hulls;
    // Creating the hulls comes first because it replaces whatever the array held, loaded
    // geometries included.
    hulls.INIT_KVORLIN_FORCEMODEL_HULLSYSTEM(n);
    for (KVORLIN_FORCEMODEL_HULL& hull : hulls.hullArray().all()) {
      std::int32_t ierr = 0;
      hull.geometry().INIT_CHAR("triangularMesh", "barge.stl", offset, ierr);
      EXPECT_EQ(ierr, 0);
    }
    return hulls;
  }
  static Force6 force(const KVORLIN_FORCEMODEL_HULLSYSTEM& hulls, const Pose& at) {
    Force6 f;
    // Filled with -1 so that an expected zero must have been written by the query.
    f.fill(-1.0);
    // Density in tonnes per cubic metre makes the forces kN and the moments kNm.
    hulls.GETHYDROSTATICFORCE(at, 9.81, 1.025, f);
    return f;
  }
};

// A tolerance of 0.0 asks for exact equality, as the tests without hulls do.
void expect_force(const Force6& f, const Force6& expected, double tolerance) {
  for (std::size_t k = 0; k < f.size(); ++k) {
    EXPECT_NEAR(f[k], expected[k], tolerance) << "component " << k + 1;
  }
}

TEST_F(HullSystemTest, BoxBargeBuoyancyAndMoments) {
  expect_force(force(barges(1), {}), {0, 0, 100552.5, 0, 0, 0}, 1e-6);
  // Buoyancy acting 10 m ahead of the origin gives a pitch moment of -x * Fz = -10 * 100552.5 =
  // -1005525.
  expect_force(force(barges(1, {10, 0, 0, 0, 0, 0}), {}), {0, 0, 100552.5, 0, -1005525, 0}, 1e-5);
  // Two hulls with the same geometry give twice the force and moment of one.
  expect_force(force(barges(2, {10, 0, 0, 0, 0, 0}), {}), {0, 0, 201105, 0, -2011050, 0}, 1e-5);
  // Heeled 10 degrees, wall-sided: GZ = sin phi (GM + BM tan^2 phi / 2) = 0.74153 m.
  const double phi = 10.0 * kPi / 180.0;
  // The vertical buoyancy W is resolved in body axes: W sin 10 = 17460.76 along y and W cos 10 =
  // 99024.88 along z. The wall-sided formula holds because the water line moves only 10 * tan 10 =
  // 1.76 m at the sides, within the 5 m of side above and below it.
  const Force6 heeled = force(barges(1), {0, 0, 0, phi, 0, 0});
  EXPECT_NEAR(heeled[0], 0.0, 1e-6);
  EXPECT_NEAR(heeled[4], 0.0, 1e-6);
  EXPECT_NEAR(heeled[5], 0.0, 1e-6);
  EXPECT_NEAR(heeled[1], 17460.76, 0.01);
  EXPECT_NEAR(heeled[2], 99024.88, 0.01);
  // Centre of buoyancy 2.5 m above the keel, plus BM, minus the origin's 5 m above the keel: GM =
  // 4.167 m. BM is breadth squared over twelve draughts, 400 / 60 = 6.667 m.
  const double gm = 2.5 + 400.0 / 60.0 - 5.0;
  const double bm = 400.0 / 60.0;
  const double gz = std::sin(phi) * (gm + bm * std::tan(phi) * std::tan(phi) / 2.0);
  EXPECT_NEAR(gz, 0.74153, 1e-5);
  // The moment is negative for a positive heel, so it turns the barge back upright.
  EXPECT_NEAR(heeled[3], -100552.5 * gz, 1e-3);
  EXPECT_NEAR(heeled[3], -74562.75, 0.05);
}

TEST_F(HullSystemTest, HullsThatGiveNothingAddNothing) {
  KVORLIN_FORCEMODEL_HULLSYSTEM hulls = barges(3);
  // Hull 2 out of the water, hull 3 of an unknown kind: the sum is that of hull 1.
  std::int32_t ierr = 0;
  // Shifted up by 100 m, the box spans z = 95 to 105 and has no submerged part.
  hulls.hullArray()(2).geometry().INIT_CHAR("triangularMesh", "barge.stl", {0, 0, 100, 0, 0, 0},
                                            ierr);
  hulls.hullArray()(3).geometry().INIT_CHAR("quads", "barge.stl", {}, ierr);
  EXPECT_NE(ierr, 0);
  expect_force(force(hulls, {}), {0, 0, 100552.5, 0, 0, 0}, 1e-6);
  // Never initialised, or initialised with no hulls: zero.
  expect_force(force(KVORLIN_FORCEMODEL_HULLSYSTEM(), {}), {}, 0.0);
  for (const std::int32_t n : {0, -2}) {
    KVORLIN_FORCEMODEL_HULLSYSTEM empty;
    empty.INIT_KVORLIN_FORCEMODEL_HULLSYSTEM(n);
    EXPECT_TRUE(empty.hullArray().present());
    EXPECT_EQ(empty.hullArray().count(), 0);
    EXPECT_TRUE(empty.name().EQUALSCHARS("hullSystem"));
    // Zero must replace the -1 values even when the loop over the hulls has nothing to visit.
    expect_force(force(empty, {}), {}, 0.0);
  }
}

TEST_F(HullSystemTest, AHullOfNoKindReportsOnceWhateverTheQueries) {
  KVORLIN_FORCEMODEL_HULLSYSTEM hulls = barges(3);
  // Hull 2 of no kind at all (never set up), hull 3 of a kind its set-up refused (reported
  // there).
  hulls.hullArray()(2).geometry().DESTROY();
  std::int32_t ierr = 0;
  hulls.hullArray()(3).geometry().INIT_CHAR("quads", "barge.stl", {}, ierr);
  EXPECT_NE(ierr, 0);
  // Output and records of the set-up are dropped here, so what is counted after the loop comes
  // from the queries alone.
  clear_output();
  EXCEPTION_MOD::CLEARALL();
  for (int k = 0; k < 500; ++k) {
    expect_force(force(hulls, {}), {0, 0, 100552.5, 0, 0, 0}, 1e-6);
  }
  // One message for 500 queries: hull 2 reports on its first query only, and hull 3 adds no second
  // report of its own.
  EXPECT_EQ(output(),
            " Error in getHydrostaticForce (class kvorlin_geometry_model) : the geometry type is "
            "not a valid option\n");
  EXPECT_EQ(EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL(), 1);
}

TEST_F(HullSystemTest, InitNamesTheHullsAndDropsWhatWasThere) {
  KVORLIN_FORCEMODEL_HULLSYSTEM hulls = barges(2);
  hulls.SET_NAMEFROMCHAR("old");
  hulls.SET_DESCRIPTIONFROMCHAR("old hulls");
  // Twelve hulls reach a two-digit suffix, which shows that the numbers are written without
  // padding.
  hulls.INIT_KVORLIN_FORCEMODEL_HULLSYSTEM(12);
  ASSERT_EQ(hulls.hullArray().count(), 12);
  EXPECT_EQ(hulls.name().TOCHARS(), "hullSystem");
  EXPECT_TRUE(hulls.description().ISEMPTY());
  EXPECT_EQ(hulls.hullArray()(1).name().TOCHARS(), "hullArray_1");
  EXPECT_EQ(hulls.hullArray()(12).name().TOCHARS(), "hullArray_12");
  // Elements are named only: their geometries are fresh and unnamed.
  const KVORLIN_FORCEMODEL_HULL& first = hulls.hullArray()(1);
  EXPECT_FALSE(first.geometry().ISVALID());
  EXPECT_TRUE(first.geometry().geometryFileType().ISEMPTY());
  EXPECT_EQ(first.geometry().mesh().nTriangles(), 0);
  EXPECT_TRUE(first.description().ISEMPTY());
}

TEST_F(HullSystemTest, CopiesAreDeepAndKeepAbsentArraysAbsent) {
  KVORLIN_FORCEMODEL_HULLSYSTEM copy;
  // An array that is absent and one that is present but empty are different states, and a copy has
  // to carry over either.
  copy.SETEQUALTO(KVORLIN_FORCEMODEL_HULLSYSTEM());
  EXPECT_FALSE(copy.hullArray().present());
  KVORLIN_FORCEMODEL_HULLSYSTEM empty;
  empty.INIT_KVORLIN_FORCEMODEL_HULLSYSTEM(0);
  copy.SETEQUALTO(empty);
  EXPECT_TRUE(copy.hullArray().present());

  KVORLIN_FORCEMODEL_HULLSYSTEM source = barges(3);
  source.SET_DESCRIPTIONFROMCHAR("three barges");
  copy.SETEQUALTO(source);
  // Renaming a source hull and then destroying the source would both show in the copy if the hulls
  // were shared.
  source.hullArray()(1).SET_NAMEFROMCHAR("changed");
  source.DESTROY();
  EXPECT_FALSE(source.ISVALID());
  EXPECT_FALSE(source.hullArray().present());
  ASSERT_EQ(copy.hullArray().count(), 3);
  EXPECT_EQ(copy.hullArray()(1).name().TOCHARS(), "hullArray_1");
  EXPECT_EQ(copy.description().TOCHARS(), "three barges");
  expect_force(force(copy, {}), {0, 0, 3 * 100552.5, 0, 0, 0}, 1e-5);
}

TEST_F(HullSystemTest, ResizeKeepsTheHullsThatExist) {
  KVORLIN_FORCEMODEL_HULLSYSTEM hulls = barges(2);
  // Growing from 2 to 3 keeps min(3 - 1, 2) = 2 hulls. The third has no name and no geometry type
  // and adds nothing, so the force remains that of two barges.
  hulls.RESIZE(3);
  ASSERT_EQ(hulls.hullArray().count(), 3);
  EXPECT_EQ(hulls.hullArray()(2).name().TOCHARS(), "hullArray_2");
  EXPECT_FALSE(hulls.hullArray()(3).ISVALID());
  EXPECT_TRUE(hulls.hullArray()(3).geometry().geometryFileType().ISEMPTY());
  expect_force(force(hulls, {}), {0, 0, 2 * 100552.5, 0, 0, 0}, 1e-5);
  // n = 1 keeps hull 1; on an empty array there is none to keep.
  hulls.RESIZE(1);
  ASSERT_EQ(hulls.hullArray().count(), 1);
  EXPECT_EQ(hulls.hullArray()(1).name().TOCHARS(), "hullArray_1");
  KVORLIN_FORCEMODEL_HULLSYSTEM empty;
  empty.INIT_KVORLIN_FORCEMODEL_HULLSYSTEM(0);
  // Here the number kept is min(1, 0) = 0, so the single hull is a fresh one.
  empty.RESIZE(1);
  ASSERT_EQ(empty.hullArray().count(), 1);
  EXPECT_FALSE(empty.hullArray()(1).ISVALID());
  // Without an array: n fresh hulls.
  KVORLIN_FORCEMODEL_HULLSYSTEM absent;
  absent.RESIZE(4);
  EXPECT_EQ(absent.hullArray().count(), 4);
}

TEST_F(HullSystemTest, FailedAllocationsAreReportedAndChangeNothingInResize) {
  KVORLIN_FORCEMODEL_HULLSYSTEM hulls = barges(2);
  hulls.SET_DESCRIPTIONFROMCHAR("kept");
  // `fail_in` picks the allocation that fails, counted from the moment it is set; `line` is the
  // message expected for it.
  struct Case {
    std::int64_t fail_in;
    const char* line;
  };
  // The first allocation makes the new array, the later ones copy the kept hulls into it.
  for (const Case& c :
       {Case{1, " Error in resize, allocation error :            1"},
        Case{2,
             " Error in kvorlin_forceModel_HullSYstem_resize, allocation error (hullArray2) :"
             "            1"}}) {
    const std::int32_t records = EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL();
    // Set right before the call and cleared right after it, so that allocations made by the checks
    // themselves do not fail.
    allocation_probe::fail_in = c.fail_in;
    hulls.RESIZE(3);
    allocation_probe::fail_in = 0;
    EXPECT_EQ(take_output(), std::string(c.line) + "\n");
    EXPECT_EQ(EXCEPTION_MOD::take_new_exceptions(records), 1);
    // Both failures must leave the two old hulls usable, with their names, meshes and force.
    ASSERT_EQ(hulls.hullArray().count(), 2);
    EXPECT_EQ(hulls.hullArray()(2).name().TOCHARS(), "hullArray_2");
    expect_force(force(hulls, {}), {0, 0, 2 * 100552.5, 0, 0, 0}, 1e-5);
    EXPECT_EQ(hulls.description().TOCHARS(), "kept");
  }
  allocation_probe::fail_in = 1;
  // Unlike RESIZE, initialisation does not keep the old hulls when it fails: the array ends up
  // absent, though the name has been set.
  hulls.INIT_KVORLIN_FORCEMODEL_HULLSYSTEM(5);
  allocation_probe::fail_in = 0;
  EXPECT_EQ(take_output(),
            " Error in init_kvorlin_forceModel_hullSystem, allocation error :            1\n");
  EXPECT_FALSE(hulls.hullArray().present());
  EXPECT_EQ(hulls.name().TOCHARS(), "hullSystem");
  KVORLIN_FORCEMODEL_HULLSYSTEM absent;
  allocation_probe::fail_in = 1;
  // Without an array, RESIZE takes its other branch, which reports under a message of its own.
  absent.RESIZE(2);
  allocation_probe::fail_in = 0;
  EXPECT_EQ(take_output(),
            " Error in kvorlin_forceModel_HullSYstem_resize, allocation error (hullArray) :"
            "            1\n");
  EXPECT_FALSE(absent.hullArray().present());
}

TEST_F(HullSystemTest, ForceAllocatesNothing) {
  const KVORLIN_FORCEMODEL_HULLSYSTEM hulls = barges(2);
  KVORLIN_FORCEMODEL_HYDROSTATIC model;
  model.SETMODEL_HULLINTEGRATION(hulls);
  // The spring is added so that the count covers its path as well as the hull integration.
  model.ADDGLOBALSTIFFNESS({1, 2, 3}, {0, 0, 0});
  Force6 f;
  EXPECT_EQ(allocation_probe::count([&] {
              // This is the model's first query, so an allocation put off until first use would be
              // counted too.
              model.GETSTATICFORCE({1, 2, 0.5, 0.1, 0.05, 1}, f);
            }),
            0);
}

}  // namespace
}  // namespace orva::hull_test
