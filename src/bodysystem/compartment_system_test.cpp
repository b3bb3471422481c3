/*
 * Checks the system's totals against hand-worked values for box tanks, then its creation, the
 * change of a volume by tank name and deep copying. Each filled system is built with INIT first
 * and its tanks are then set up in place through box(), in that order because INIT discards the
 * tanks held before. sum() runs the totals on outputs preset to -1, and expectations on the matrix
 * read it through the 1-based m(i, j). Errors show up both in the captured console output and in
 * the exception list that records() counts.
 */
#include "bodysystem/compartment_system.h"

#include <gtest/gtest.h>

#include <string>

#include "base/allocation_probe.h"
#include "base/test_support.h"
#include "base/views.h"
#include "bodysystem/test_tanks.h"
#include "geometry/exception_list.h"

namespace orva::compartment_system_test {
namespace {

namespace tm = testing_meshes;
using testing_tanks::box_tank;
using testing_tanks::init_tank;
using testing_tanks::TankSpec;

class CompartmentSystemTest : public test_support::FolderConsoleTest {
 protected:
  // m(i, j) counts from 1, with 1 to 3 for translations and 4 to 6 for rotations, while force and
  // cog are read from 0: force[4] is the moment about y.
  struct Sum {
    Force6 force;
    Matrix6 mass;
    Vector3 cog;
    double m(int i, int j) const { return Matrix1<const double>(mass.data(), 6, 6)(i, j); }
  };
  static Sum sum(KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM& tanks, std::int32_t option,
                 const Pose& at = {}) {
    // The -1 presets make an output that the call leaves unwritten fail the checks, the zero
    // checks included.
    Sum s;
    s.force.fill(-1.0);
    s.mass.fill(-1.0);
    s.cog.fill(-1.0);
    tanks.GETTOTALGRAVITYFORCEANDMASSMATRIXINB(at, s.force, s.mass, s.cog, option);
    return s;
  }
  static void expect_zero(const Sum& s, bool force_too) {
    for (double v : s.mass) EXPECT_EQ(v, 0.0);
    for (double v : s.cog) EXPECT_EQ(v, 0.0);
    if (force_too) {
      for (double v : s.force) EXPECT_EQ(v, 0.0);
    }
  }
  // The box tank of 300 m3 at density 1.025 as the tank `name`, at `position`.
  static void box(KVORLIN_FORCEMODEL_COMPARTMENT& tank, const char* name, const Vector3& position,
                  TankSpec spec = {}) {
    // The name set here replaces the compartmentArray_i given by INIT. The spec is a copy, and its
    // position is overwritten by the argument.
    tank.SET_NAMEFROMCHAR(name);
    spec.position = position;
    init_tank(tank, box_tank(), "box.stl", spec);
  }
  static std::int32_t records() { return EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL(); }
};

TEST_F(CompartmentSystemTest, OneBoxTankInTheBody) {
  KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM tanks;
  tanks.INIT_KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM(1);
  box(tanks.compartmentArray()(1), "TANK1", {10, 0, 2});
  const Sum s = sum(tanks, kWithMassMatrix);
  // 300 m3 times 1.025. The liquid stands 3 m deep on a 10 by 10 floor, so its centre is 1.5 above
  // the tank origin and 2 + 1.5 = 3.5 above the body origin.
  const double m = 307.5;
  EXPECT_NEAR(s.cog[0], 10.0, 1e-12);
  EXPECT_NEAR(s.cog[1], 0.0, 1e-12);
  EXPECT_NEAR(s.cog[2], 3.5, 1e-12);
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(s.m(i, i), m, 1e-9);
  // The coupling terms are the mass times the centre's coordinates: 307.5 * 3.5 = 1076.25 for z
  // and 307.5 * 10 = 3075 for x, with the signs of a cross product.
  EXPECT_NEAR(s.m(1, 5), 1076.25, 1e-9);
  EXPECT_NEAR(s.m(2, 6), 3075.0, 1e-9);
  EXPECT_NEAR(s.m(2, 4), -1076.25, 1e-9);
  EXPECT_NEAR(s.m(3, 5), -3075.0, 1e-9);
  EXPECT_EQ(s.m(1, 4), 0.0);
  // The inertias about the body origin: m times the mean of y^2 + z^2 (z from 2 to 5),
  // x^2 + z^2 (x from 5 to 15) and x^2 + y^2.
  EXPECT_NEAR(s.m(4, 4), m * (100.0 / 12.0 + 13.0), 1e-8);
  EXPECT_NEAR(s.m(5, 5), m * (100.0 / 12.0 + 100.0 + 13.0), 1e-7);
  EXPECT_NEAR(s.m(6, 6), m * (100.0 / 12.0 + 100.0 + 100.0 / 12.0), 1e-7);
  EXPECT_NEAR(s.m(5, 6), 0.0, 1e-8);
  // A product of inertia enters with a minus sign. The liquid is symmetric about its own centre
  // here, so only the shift to the body origin, x = 10 and z = 3.5, contributes.
  EXPECT_NEAR(s.m(4, 6), -m * 10.0 * 3.5, 1e-8);
  for (int i = 1; i <= 6; ++i) {
    for (int j = 1; j <= 6; ++j) EXPECT_NEAR(s.m(i, j), s.m(j, i), 1e-8) << i << "," << j;
  }
  EXPECT_NEAR(s.force[2], -3016.575, 1e-9);
  EXPECT_NEAR(s.force[3], 0.0, 1e-9);
  // The moment about y is z * Fx - x * Fz = 0 - 10 * (-3016.575).
  EXPECT_NEAR(s.force[4], 30165.75, 1e-8);
  EXPECT_NEAR(s.force[5], 0.0, 1e-9);

  // The sum at a new heel allocates nothing.
  Sum heeled;
  EXPECT_EQ(allocation_probe::count([&] {
              tanks.GETTOTALGRAVITYFORCEANDMASSMATRIXINB({0, 0, 0, 0.1, -0.05, 0}, heeled.force,
                                                         heeled.mass, heeled.cog, kWithMassMatrix);
            }),
            0);

  // Option 1: the same force, no matrix and no centre.
  const Sum f = sum(tanks, kForceAndCentre);
  // The forces must agree bit for bit between the options. A single tank does give its centre in
  // this mode, but the system returns zeros for it.
  for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(f.force[k], s.force[k]);
  expect_zero(f, false);
  EXPECT_EQ(records(), 0);
}

TEST_F(CompartmentSystemTest, TwoTanksAndATankOfNegligibleMass) {
  tm::write_file("cube.stl", tm::stl_bytes(tm::box(0, 1, 0, 1, 0, 1)));
  KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM tanks;
  tanks.INIT_KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM(3);
  box(tanks.compartmentArray()(1), "FORE", {20, 0, 0});
  // 600 m3 stand 6 m deep, which puts this liquid's centre at z = 3 and doubles the mass of the
  // fore tank.
  box(tanks.compartmentArray()(2), "AFT", {-20, 0, 0}, {.volume = 600.0});
  // A full unit cube of density 1e-6: mass exactly 1e-6, so its force only.
  KVORLIN_FORCEMODEL_COMPARTMENT& tiny = tanks.compartmentArray()(3);
  // The volume is passed by reference, so it needs a variable. A full tank needs no level search,
  // which keeps the mass free of search error.
  double full = 1.0;
  tiny.INITFROMCHAR({0, 50, 0}, kIntactTank, 1e-6, kVolumeAsVolume, full, 1e-9, 1.0,
                    "triangularMesh", "cube.stl", Pose{});
  Force6 f;
  Matrix6 M;
  Vector3 c;
  tiny.GETGRAVITYFORCEANDMASSMATRIX({}, f, M, c, kWithMassMatrix);
  // The test rests on the mass being exactly the threshold: the system takes masses above 1e-6
  // only, so this tank must stay out of the matrix and the centre.
  ASSERT_EQ(M[0], 1e-6);

  const Sum s = sum(tanks, kWithMassMatrix);
  const double m1 = 307.5;
  const double m2 = 615.0;
  EXPECT_NEAR(s.m(1, 1), m1 + m2, 1e-9);
  // (20 * 307.5 - 20 * 615) / 922.5 = -6.667; the cube's y = 50.5 must not show up in the next
  // line.
  EXPECT_NEAR(s.cog[0], (20.0 * m1 - 20.0 * m2) / (m1 + m2), 1e-12);
  EXPECT_NEAR(s.cog[1], 0.0, 1e-12);
  EXPECT_NEAR(s.cog[2], (1.5 * m1 + 3.0 * m2) / (m1 + m2), 1e-12);
  EXPECT_NEAR(s.force[2], -(m1 + m2 + 1e-6) * 9.81, 1e-9);
  // The cube's weight acts at y = 50.5.
  EXPECT_NEAR(s.force[3], -50.5 * 1e-6 * 9.81, 1e-15);
  // Each tank adds m * (x^2 + y^2) averaged over its liquid: 400 for the shift of 20 along x, and
  // 100 / 12 for each of the two 10 m sides.
  EXPECT_NEAR(s.m(6, 6), m1 * (400.0 + 100.0 / 6.0) + m2 * (400.0 + 100.0 / 6.0), 1e-6);
  EXPECT_EQ(records(), 0);
}

TEST_F(CompartmentSystemTest, CreationAndEmptySystems) {
  KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM fresh;
  // This system has had no INIT, so its array is absent rather than empty; the sum must cope with
  // both.
  expect_zero(sum(fresh, kWithMassMatrix), true);
  double v = 5.0;
  std::int32_t ierr = 0;
  fresh.MODIFYFLUIDVOLUMEFROMCHAR("TANK1", 1, v, ierr);
  EXPECT_EQ(ierr, kTankNotFound);

  KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM tanks;
  tanks.SET_DESCRIPTIONFROMCHAR("old");
  tanks.INIT_KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM(3);
  EXPECT_EQ(tanks.name().TOCHARS(), "compartmentSystem");
  EXPECT_TRUE(tanks.description().ISEMPTY());
  ASSERT_EQ(tanks.compartmentArray().count(), 3);
  for (std::int32_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(tanks.compartmentArray()(i).name().TOCHARS(),
              "compartmentArray_" + std::to_string(i));
    EXPECT_FALSE(tanks.compartmentArray()(i).geometry().ISVALID());
  }
  for (const std::int32_t n : {0, -2}) {
    tanks.INIT_KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM(n);
    EXPECT_TRUE(tanks.compartmentArray().present());
    EXPECT_EQ(tanks.compartmentArray().count(), 0);
    expect_zero(sum(tanks, kWithMassMatrix), true);
  }
}

TEST_F(CompartmentSystemTest, ChangingAVolumeByName) {
  KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM tanks;
  tanks.INIT_KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM(3);
  box(tanks.compartmentArray()(1), "TANK1", {});
  box(tanks.compartmentArray()(2), "TANK2", {});
  box(tanks.compartmentArray()(3), "TANK2", {});
  // Reads the stored volume, which can differ from the argument handed back.
  const auto volume = [&](std::int32_t i) { return tanks.compartmentArray()(i).fluidVolume(); };

  struct Case {
    std::string name;
    std::int32_t type;
    double volume;
    std::int32_t ierr;
    double argument;  // afterwards
    const char* message;
  };
  // The cases run in this order on the same tanks, and the final volumes depend on it: TANK1 goes
  // to 400, then to its capacity of 1000 on the refused 2000, and the illegal type 7 leaves it
  // there. 25 % of 1000 comes back as 250.
  const Case cases[] = {
      {"TANK1  ", 1, 400.0, 0, 400.0, nullptr},
      {"TANK2", 2, 25.0, 0, 250.0, nullptr},
      {"tank1", 1, 100.0, kTankNotFound, 100.0,
       "Error in modifyFluidVolumeFromString (kvorlin_forceModel_compartmentSystem) : tank not "
       "found :tank1"},
      {" TANK1", 1, 100.0, kTankNotFound, 100.0, "tank not found : TANK1"},
      {"TANK1", 1, 2000.0, kTankRefusedVolume, 2000.0, "greater than the compartment capacity"},
      {"TANK1", 7, 100.0, kTankRefusedVolume, 100.0, "volumeTYpe is illegal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " " + std::to_string(c.volume));
    clear_output();
    double v = c.volume;
    // Starting from 99 proves that the call writes ierr on success too.
    std::int32_t ierr = 99;
    tanks.MODIFYFLUIDVOLUMEFROMCHAR(c.name, c.type, v, ierr);
    EXPECT_EQ(ierr, c.ierr);
    EXPECT_EQ(v, c.argument);
    // The status carries the errors: the call leaves no record behind.
    EXPECT_EQ(records(), 0);
    if (c.message != nullptr) {
      EXPECT_TRUE(shown(c.message)) << output();
    } else {
      EXPECT_EQ(output(), "");
    }
  }
  // The refusals of a volume above the capacity stored the capacity; the last of equal names
  // took the change.
  EXPECT_EQ(volume(1), 1000.0);
  // The first TANK2 keeps its initial 300 because the search by name settles on the last match.
  EXPECT_EQ(volume(2), 300.0);
  EXPECT_NEAR(volume(3), 250.0, 1e-9);
}

TEST_F(CompartmentSystemTest, CopiesAreDeep) {
  KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM tanks;
  tanks.INIT_KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM(2);
  box(tanks.compartmentArray()(1), "A", {0, 5, 0});
  box(tanks.compartmentArray()(2), "B", {0, -5, 0});
  KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM copy;
  copy.SETEQUALTO(tanks);
  double v = 100.0;
  std::int32_t ierr = 0;
  copy.MODIFYFLUIDVOLUMEFROMCHAR("A", 1, v, ierr);
  EXPECT_EQ(tanks.compartmentArray()(1).fluidVolume(), 300.0);
  tanks.DESTROY();
  EXPECT_FALSE(tanks.compartmentArray().present());
  EXPECT_FALSE(tanks.ISVALID());
  const Sum s = sum(copy, kWithMassMatrix);
  EXPECT_NEAR(s.force[2], -400.0 * 1.025 * 9.81, 1e-9);
  // Tank A holds 100 m3 in the copy and B still 300, so the centre is (500 - 1500) / 400 = -2.5.
  // The source was destroyed before this sum, so the copy must own its tanks and meshes.
  EXPECT_NEAR(s.cog[1], (5.0 * 100.0 - 5.0 * 300.0) / 400.0, 1e-12);
}

}  // namespace
}  // namespace orva::compartment_system_test
