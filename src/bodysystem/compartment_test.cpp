/*
 * Checks one tank: the search for its liquid level, the weight and mass matrix that follow from
 * it, the fill rules, damaged tanks, error reports and copies. Most tests build a tank from a mesh
 * written to tank.stl, then call COMPUTEZ_ITER for the level alone or liquid() for force, mass and
 * centre. The level is given as an offset z, the negative of the surface height above the tank
 * origin in the tank turned by roll and pitch. Errors do not stop a call: they are printed and
 * recorded in the exception list, so tests check the output and records() beside the values, and
 * clear one or both between steps.
 */
#include "bodysystem/compartment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "bodysystem/test_tanks.h"
#include "geometry/exception_list.h"
#include "geometry/panel_integration.h"

namespace orva::compartment_test {
namespace {

namespace tm = testing_meshes;
using testing_tanks::box_tank;
using testing_tanks::init_tank;
using testing_tanks::TankSpec;

constexpr double kDegree = GLOBALVARIABLES::pi / 180.0;

class CompartmentTest : public test_support::FolderConsoleTest {
 protected:
  // The name is set before init because a tank without one is named "compartment" there, and the
  // failure report checked below prints TANK1.
  static KVORLIN_FORCEMODEL_COMPARTMENT tank(const tm::Mesh& mesh, TankSpec spec = {}) {
    KVORLIN_FORCEMODEL_COMPARTMENT c;
    c.SET_NAMEFROMCHAR("TANK1");
    init_tank(c, mesh, "tank.stl", spec);
    return c;
  }
  static std::int32_t records() { return EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL(); }

  struct Liquid {
    Force6 force;
    Matrix6 mass;
    Vector3 centre;
    double m(int i, int j) const { return Matrix1<const double>(mass.data(), 6, 6)(i, j); }
  };
  // The outputs start at -1 so that the zeros expected of empty, damaged or mode 1 calls must
  // really be written.
  static Liquid liquid(KVORLIN_FORCEMODEL_COMPARTMENT& c, const Pose& at, std::int32_t mode) {
    Liquid l;
    l.force.fill(-1.0);
    l.mass.fill(-1.0);
    l.centre.fill(-1.0);
    c.GETGRAVITYFORCEANDMASSMATRIX(at, l.force, l.mass, l.centre, mode);
    return l;
  }
};

// N is deduced from the arrays, so the same check serves forces, of six components, and centres,
// of three. Failures name the component counted from 1.
template <std::size_t N>
void expect_near(const std::array<double, N>& got, const std::array<double, N>& want, double tol) {
  for (std::size_t k = 0; k < N; ++k) EXPECT_NEAR(got[k], want[k], tol) << "component " << k + 1;
}

TEST_F(CompartmentTest, BoxTankUprightAndHeeled) {
  KVORLIN_FORCEMODEL_COMPARTMENT c = tank(box_tank());
  EXPECT_NEAR(c.fluidVolumeMax(), 1000.0, 1e-9);
  double z = 0.0;
  std::int32_t passes = 0;
  c.COMPUTEZ_ITER(0.0, 0.0, z, passes);
  // 300 m3 on a floor of 100 m2 reach z = 3, hence the offset -3. The volume of a box is linear in
  // the offset, so the first straight-line guess hits it and one pass is enough.
  EXPECT_NEAR(z, -3.0, 1e-12);
  EXPECT_EQ(passes, 1);

  // The shift and the yaw of 0.3 must not matter for an intact tank: the force is in body axes and
  // the level depends on roll and pitch alone.
  const Liquid up = liquid(c, {5, 6, 7, 0, 0, 0.3}, kWithMassMatrix);
  expect_near(up.force, {0, 0, -3016.575, 0, 0, 0}, 1e-9);
  expect_near(up.centre, {0, 0, 1.5}, 1e-12);
  EXPECT_NEAR(up.m(1, 1), 307.5, 1e-9);
  EXPECT_NEAR(up.m(3, 3), 307.5, 1e-9);
  // 307.5 * (100 / 12 + 3) = 3485, where 3 is the mean of z^2 from 0 to 3; about the z axis it is
  // 307.5 * 100 / 6 = 5125.
  EXPECT_NEAR(up.m(4, 4), 3485.0, 1e-8);
  EXPECT_NEAR(up.m(5, 5), 3485.0, 1e-8);
  EXPECT_NEAR(up.m(6, 6), 5125.0, 1e-8);
  EXPECT_NEAR(up.m(1, 5), 307.5 * 1.5, 1e-9);
  EXPECT_NEAR(up.m(2, 4), -307.5 * 1.5, 1e-9);
  for (int i = 1; i <= 6; ++i) {
    for (int j = 1; j <= 6; ++j) EXPECT_NEAR(up.m(i, j), up.m(j, i), 1e-9) << i << "," << j;
  }

  // Rolled 10 degrees, wall-sided: y = -b^2 tan(phi) / 12h, z = h/2 + b^2 tan^2(phi) / 24h.
  const double phi = 10.0 * kDegree;
  // The wall-sided formula holds here because the surface moves by 5 * tan(10 deg) = 0.88 m at the
  // walls, between 2.12 and 3.88, and so reaches neither floor nor top.
  const Liquid heeled = liquid(c, {0, 0, 0, phi, 0, 0}, kForceAndCentre);
  expect_near(heeled.centre,
              {0, -100.0 * std::tan(phi) / 36.0, 1.5 + 100.0 * std::pow(std::tan(phi), 2) / 72.0},
              1e-4);
  expect_near(heeled.centre, {0, -0.48980, 1.54318}, 1e-5);
  EXPECT_NEAR(heeled.force[0], 0.0, 1e-9);
  // Gravity turned into body axes: 3016.575 * sin(10 deg) = 523.82 sideways and 3016.575 * cos(10
  // deg) = 2970.75 downwards.
  EXPECT_NEAR(heeled.force[1], -523.82, 0.005);
  EXPECT_NEAR(heeled.force[2], -2970.75, 0.005);
  EXPECT_NEAR(heeled.force[1], -3016.575 * std::sin(phi), 0.01);
  EXPECT_NEAR(heeled.force[2], -3016.575 * std::cos(phi), 0.01);
  // The moment is the centre crossed with the force.
  EXPECT_NEAR(heeled.force[3],
              heeled.centre[1] * heeled.force[2] - heeled.centre[2] * heeled.force[1], 1e-9);
  // Mode 1 still writes the matrix, as zeros.
  for (double v : heeled.mass) EXPECT_EQ(v, 0.0);
  EXPECT_EQ(records(), 0);
  EXPECT_EQ(output(), "");
}

TEST_F(CompartmentTest, SphereLevelAtAnyAttitude) {
  const double R = 5.0;
  KVORLIN_FORCEMODEL_COMPARTMENT c =
      tank(tm::sphere(R, {0, 0, 0}, 60, 120), {.volumeType = kVolumeAsPercentage, .volume = 30.0});
  // The exact sphere: the cap of height h = R - z holds pi h^2 (3R - h) / 3 = 0.3 (4/3 pi R^3).
  const double exact = 1.3674;
  // At 30 % the surface lies 1.3674 below the sphere's centre, which is the positive offset
  // 1.3674. The cap is then h = 3.6326 high and holds 157.08, which is 0.3 * 523.6; this check
  // guards the constant itself.
  const double h = R - exact;
  EXPECT_NEAR(std::numbers::pi * h * h * (3 * R - h) / 3.0,
              0.3 * 4.0 / 3.0 * std::numbers::pi * 125.0, 0.01);
  // Turning a sphere about its centre leaves the level where it was, so one expected value serves
  // each attitude. The 0.01 allowed on z leaves room for the flat facets of the mesh.
  for (const auto& [roll, pitch] :
       std::vector<std::pair<double, double>>{{0, 0}, {20, 0}, {15, -10}}) {
    SCOPED_TRACE(roll);
    double z = 0.0;
    std::int32_t passes = 0;
    c.COMPUTEZ_ITER(roll * kDegree, pitch * kDegree, z, passes);
    EXPECT_NEAR(z, exact, 0.01);
    EXPECT_GE(passes, 1);
    // The bound on the passes guards the speed of the search: a change that falls back to plain
    // bisection could still find the level but take more passes.
    EXPECT_LE(passes, 8);
  }
  EXPECT_EQ(records(), 0);
}

TEST_F(CompartmentTest, EmptyAndFullTanksNeedNoSearch) {
  // Below the tolerance: no search, and no liquid at all.
  KVORLIN_FORCEMODEL_COMPARTMENT empty = tank(box_tank(), {.volume = 0.0005});
  // A volume within the tolerance of zero is stored as exactly 0, which is what lets the later
  // calls skip the search.
  EXPECT_EQ(empty.fluidVolume(), 0.0);
  double z = 1.0;
  // Preset to -1 so that the 0 expected below must come from the call.
  std::int32_t passes = -1;
  empty.COMPUTEZ_ITER(0.1, 0.2, z, passes);
  EXPECT_EQ(passes, 0);
  const Liquid none = liquid(empty, {}, kWithMassMatrix);
  for (double v : none.force) EXPECT_EQ(v, 0.0);
  for (double v : none.mass) EXPECT_EQ(v, 0.0);
  for (double v : none.centre) EXPECT_EQ(v, 0.0);

  // Full: the offset -zmax at once; a mesh wholly below its origin still has its whole volume.
  KVORLIN_FORCEMODEL_COMPARTMENT full = tank(tm::box(-5, 5, -5, 5, -20, -10), {.volume = 1000.0});
  EXPECT_NEAR(full.fluidVolumeMax(), 1000.0, 1e-9);
  full.COMPUTEZ_ITER(0.0, 0.0, z, passes);
  EXPECT_EQ(passes, 0);
  // The highest point of this mesh is at z = -10, so the offset is 10. The comparison is exact
  // because the value comes straight from the mesh, without iteration.
  EXPECT_EQ(z, 10.0);
  EXPECT_EQ(records(), 0);
}

TEST_F(CompartmentTest, ParabolaStepsOnCraftedBrackets) {
  using End = LevelBracket::End;
  // The volume 100 (-z) of a box of water-plane area 100 between offsets -10 and 0.
  const LevelBracket box{-10.0, 1000.0, 0.0, 0.0, End::Full};
  // Each case is one step of the search: a bracket of two offsets with their volumes and the end
  // moved last, the target volume, and the water-plane area, which gives the slope of the volume
  // at that end.
  struct Case {
    const char* what;
    LevelBracket bracket;
    double target;
    double area;
    double expected;
    const char* message;
  };
  // With area 0 at the full end the parabola is 1000 - 10 * (z + 10)^2. Target 1500 needs (z +
  // 10)^2 = -50, which has no real root; target -500 gives z = 2.25 or -22.25, both outside -10 to
  // 0. Both cases report and fall back to the midpoint -5. With the true area 100 the parabola
  // becomes the straight line, so 300 gives -3, and from the end at -4 the target 700 gives -7.
  const Case cases[] = {
      {"straight line first", {-10.0, 1000.0, 0.0, 0.0, End::None}, 300.0, 0.0, -3.0, nullptr},
      {"parabola meets a linear volume", box, 300.0, 100.0, -3.0, nullptr},
      {"no vertical slope at the full end, no real root", box, 1500.0, 0.0, -5.0,
       "Error in computeZ : this error should never happen: code has an illegal value :"},
      {"both roots outside the bracket", box, -500.0, 0.0, -5.0,
       "Error in computeZ : this error should never happen: the roots of the parabolla are both "
       "outside the interval [zz(1) zz(2)] "},
      {"ends at one offset", {-2.0, 400.0, -2.0, 100.0, End::Empty}, 300.0, 100.0, -2.0, nullptr},
      {"empty end moved last",
       {-10.0, 1000.0, -4.0, 400.0, End::Empty},
       700.0,
       100.0,
       -7.0,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_output();
    // Records pile up over the cases since only the output is cleared, so each case compares with
    // its own starting count.
    const std::int32_t before = records();
    EXPECT_NEAR(next_level_offset(c.bracket, c.target, c.area), c.expected, 1e-12);
    if (c.message != nullptr) {
      // rfind from position 0 is a prefix test; some of these messages go on with values that are
      // not compared.
      EXPECT_EQ(output().rfind(std::string(" ") + c.message, 0), 0u) << output();
      EXPECT_EQ(records(), before + 1);
    } else {
      EXPECT_EQ(output(), "");
      EXPECT_EQ(records(), before);
    }
  }
}

TEST_F(CompartmentTest, ASearchThatCannotMeetItsToleranceReportsOnceAndPlacesTheLiquidAtZero) {
  // A negative tolerance (reported, and stored) that no pass can meet.
  KVORLIN_FORCEMODEL_COMPARTMENT c =
      tank(tm::sphere(5.0, {0, 0, 0}, 20, 40), {.volume = 150.0, .tolerance = -1.0});
  // Creating the tank has already reported the negative tolerance. Both the output and the list
  // are cleared so that the counts below cover the search alone.
  clear_output();
  EXCEPTION_MOD::CLEARALL();
  double z = 1.0;
  std::int32_t passes = 0;
  c.COMPUTEZ_ITER(0.1, 0.0, z, passes);
  // No volume error can be below -1, so the search must use up its passes. It then gives 0 instead
  // of its last guess.
  EXPECT_EQ(passes, kLevelSearchPasses);
  EXPECT_EQ(z, 0.0);
  // Once the bracket has closed in on the volume, rounding may throw the parabola's roots out of
  // it: each such pass reports and bisects. The failure report closes the output.
  std::vector<std::string> lines = output_lines();
  // The final report takes thirteen lines: two rules, nine messages and two rules. This must be an
  // ASSERT, since the iterator arithmetic below would otherwise run before the start of the
  // vector.
  ASSERT_GE(lines.size(), 13u);
  const auto stray = static_cast<std::int32_t>(std::count_if(
      lines.begin(), lines.end() - 13,
      [](const std::string& l) { return l.find("this error should never happen") != l.npos; }));
  EXPECT_EQ(stray, static_cast<std::int32_t>(lines.size()) - 13);
  // The stray reports add one record each, while the whole thirteen-line block counts as a single
  // record, whose message begins with the rule.
  EXPECT_EQ(records(), stray + 1);
  EXPECT_EQ(EXCEPTION_MOD::GETEXCEPTIONS().back().GETMESSAGE().substr(0, 75), std::string(75, '-'));
  lines.erase(lines.begin(), lines.end() - 13);
  const std::string rule(75, '-');
  for (const std::size_t k : {0u, 1u, 11u, 12u}) EXPECT_EQ(lines[k], rule);
  const std::string head = " Error in computeZ (kvorlin_forceModel_compartment) : ";
  EXPECT_EQ(lines[2].rfind(head + "we did not manage to find a correct z for the specified "
                                  "volume. Please increase the volumeTolerance value. Err=",
                           0),
            0u);
  EXPECT_EQ(lines[3], head + "tank name: TANK1");
  EXPECT_EQ(lines[4].rfind(head + "tank position in {o}: ", 0), 0u);
  EXPECT_EQ(lines[4].substr(lines[4].size() - 4), " [m]");
  // 0.1 rad in degrees by 180 / 3.1416 (single precision).
  EXPECT_NE(lines[5].find(" 5.7295647"), std::string::npos) << lines[5];
  EXPECT_EQ(lines[5].substr(lines[5].size() - 6), " [deg]");
  EXPECT_EQ(lines[6].rfind(head + "ZMAX / ZMIN: ", 0), 0u);
  EXPECT_EQ(lines[7].rfind(head + "Vmax ", 0), 0u);
  EXPECT_EQ(lines[8], head + "V_target   150.00000000000000");
  EXPECT_EQ(lines[9], head + "counter" + std::string(9, ' ') + "101");
  EXPECT_EQ(lines[10], head + "tolerance  -1.0000000000000000");

  // The force routine weighs what lies below the plane at offset 0: the lower half. The tank has
  // reported its failing search once: the same failure at every later query adds nothing.
  clear_output();
  const std::int32_t reported = records();
  // The tank already reported its failure through COMPUTEZ_ITER, so the force routine must stay
  // silent even though the attitude changes in the loop below.
  const Liquid l = liquid(c, {0, 0, 0, 0.1, 0, 0}, kForceAndCentre);
  for (int k = 0; k < 5; ++k) liquid(c, {0, 0, 0, 0.01 * k, 0, 0}, kForceAndCentre);
  EXPECT_EQ(output(), "");
  EXPECT_EQ(records(), reported);
  EXPECT_LT(l.centre[2], 0.0);
  // The plane at offset 0 passes through the sphere's centre, so it cuts off half the volume at
  // any heel; cos(0.1) turns the weight into body axes.
  EXPECT_NEAR(l.force[2], -std::cos(0.1) * 1.025 * 9.81 * c.fluidVolumeMax() / 2.0, 1e-6);
}

// The box holds 1000 m3 and its capacity is that times the permeability. The stored volume and the
// argument can differ after init: 150 % comes back as 1500 while 1000 is stored, and 1000.0005 is
// stored as 1000 but handed back unchanged.
TEST_F(CompartmentTest, FillRules) {
  struct Case {
    const char* what;
    TankSpec spec;
    double stored;
    double argument;  // the volume argument afterwards
    const char* message;
  };
  const char* kGreater =
      "Error in init (kvorlin_forceModel_compartement) : the specified volume of fluid is "
      "greater than the compartment capacity";
  const Case cases[] = {
      {"150 % of the capacity", {.volumeType = 2, .volume = 150.0}, 1000.0, 1500.0, kGreater},
      {"over the capacity", {.volume = 1200.0, .permeability = 0.5}, 500.0, 1200.0, kGreater},
      {"within the tolerance above", {.volume = 1000.0005}, 1000.0, 1000.0005, nullptr},
      {"within the tolerance of 0", {.volume = -0.0005}, 0.0, -0.0005, nullptr},
      {"negative",
       {.volume = -5.0},
       -5.0,
       -5.0,
       "Error in init (kvorlin_forceModel_compartement) : the specified volume of fluid should "
       "be positive"},
      {"a percentage of the capacity",
       {.volumeType = 2, .volume = 40.0, .permeability = 0.5},
       200.0,
       200.0,
       nullptr},
      {"permeability above 1",
       {.volume = 300.0, .permeability = 1.5},
       300.0,
       300.0,
       "Error in init (kvorlin_forceModel_compartment) : permeabilityFactor has an illegal value "
       ":    1.5000000000000000"},
      {"permeability 0 is legal", {.volume = 0.0, .permeability = 0.0}, 0.0, 0.0, nullptr},
      {"volume type 3",
       {.volumeType = 3, .volume = 300.0},
       0.0,
       300.0,
       "Error in setFluidTypeAndVolume (kvorlin_forceModel_compartmentSystem) : the value of "
       "volumeTYpe is illegal :            3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_output();
    EXCEPTION_MOD::CLEARALL();
    // A new tank for each case, so the stored 0 of the illegal volume type is the starting value
    // left untouched, not a leftover of an earlier case.
    KVORLIN_FORCEMODEL_COMPARTMENT t;
    tm::write_file("tank.stl", tm::stl_bytes(box_tank()));
    double argument = c.spec.volume;
    // Calls init directly instead of through the helper, because the volume argument has to be
    // read back afterwards.
    t.INITFROMCHAR({}, kIntactTank, 1.0, c.spec.volumeType, argument, 0.001, c.spec.permeability,
                   "triangularMesh", "tank.stl", Pose{});
    EXPECT_NEAR(t.fluidVolume(), c.stored, 1e-9);
    EXPECT_NEAR(argument, c.argument, 1e-9);
    if (c.message != nullptr) {
      EXPECT_EQ(output(), std::string(" ") + c.message + "\n");
      EXPECT_EQ(records(), 1);
    } else {
      EXPECT_EQ(output(), "");
      EXPECT_EQ(records(), 0);
    }
  }
  // A permeability above 1 is reported but replaced by 1, so the capacity cannot exceed the volume
  // of the mesh.
  EXPECT_EQ(tank(box_tank(), {.permeability = 1.5}).permeabilityFactor(), 1.0);
}

// Percentages do not come back as they went in when the permeability is below 1: 100 % is taken of
// the capacity 500, but the query divides by the whole 1000 and gives 50.
TEST_F(CompartmentTest, FluidVolumeQueries) {
  KVORLIN_FORCEMODEL_COMPARTMENT half =
      tank(box_tank(), {.volumeType = 2, .volume = 100.0, .permeability = 0.5});
  double v = -1.0;
  half.GETFLUIDVOLUME(v, kVolumeAsVolume);
  EXPECT_NEAR(v, 500.0, 1e-9);
  // A percentage of the whole volume, not of the capacity.
  half.GETFLUIDVOLUME(v, kVolumeAsPercentage);
  EXPECT_NEAR(v, 50.0, 1e-9);
  half.GETFLUIDVOLUME(v, 0);
  EXPECT_EQ(v, 0.0);
  EXPECT_EQ(output(),
            " Error in getFluidVolume (kvorlin_forceModel_compartment) : illegal value of "
            "volumeType (1 or 2):           0\n");
  KVORLIN_FORCEMODEL_COMPARTMENT fresh;
  clear_output();
  // A tank without a mesh has a maximum volume of 0, so the percentage has no divisor; the query
  // reports that and gives 0.
  fresh.GETFLUIDVOLUME(v, kVolumeAsPercentage);
  EXPECT_EQ(v, 0.0);
  EXPECT_TRUE(shown("illegal value of fluidVolumeMax (>0):"));
  // One record for the illegal type and one for the missing volume: clear_output empties the
  // console text but not the list.
  EXPECT_EQ(records(), 2);
}

TEST_F(CompartmentTest, DamagedTankTakesTheSeaUpToItsCapacity) {
  // 20 m under the sea surface, permeability 0.8: 0.8 Vmax stored, the whole volume weighed.
  KVORLIN_FORCEMODEL_COMPARTMENT deep = tank(
      box_tank(),
      {.position = {0, 0, -20}, .damageType = kDamagedTank, .volume = 0.0, .permeability = 0.8});
  // A damaged tank works out its volume from the pose at each query. Here it spans z = -20 to -10,
  // wholly under the surface at z = 0, and the stored volume changes from 0 to 0.8 * 1000 = 800.
  const Liquid l = liquid(deep, {}, kWithMassMatrix);
  EXPECT_NEAR(deep.fluidVolume(), 800.0, 1e-9);
  EXPECT_EQ(deep.volumeType(), kVolumeAsVolume);
  expect_near(l.force, {0, 0, -1000.0 * 1.025 * 9.81, 0, 0, 0}, 1e-8);
  expect_near(l.centre, {0, 0, 5.0}, 1e-12);
  // For a damaged tank the matrix stays zero even when the mode asks for it.
  for (double v : l.mass) EXPECT_EQ(v, 0.0);

  // Half in the water with the body raised 15 m and its origin moved: 500 m3 inside, below
  // the capacity.
  const Liquid half = liquid(deep, {3, -4, 15, 0, 0, 0.7}, kWithMassMatrix);
  EXPECT_NEAR(deep.fluidVolume(), 500.0, 1e-9);
  EXPECT_NEAR(half.force[2], -500.0 * 1.025 * 9.81, 1e-8);
  EXPECT_NEAR(half.centre[2], 2.5, 1e-12);

  // Out of the water: nothing.
  const Liquid dry = liquid(deep, {0, 0, 30, 0, 0, 0}, kWithMassMatrix);
  EXPECT_EQ(deep.fluidVolume(), 0.0);
  for (double v : dry.force) EXPECT_EQ(v, 0.0);
  EXPECT_EQ(records(), 0);
}

// The steps build on each other. Without a density, a damaged tank takes 1025, whereas the change
// to intact goes through with the density left as it was and an error reported. An illegal type
// changes neither value, even when a density comes with it.
TEST_F(CompartmentTest, DamageTypeChanges) {
  KVORLIN_FORCEMODEL_COMPARTMENT c = tank(box_tank());
  c.SETDAMAGETYPE(kDamagedTank);
  EXPECT_EQ(c.damageType(), kDamagedTank);
  EXPECT_EQ(c.fluidDensity(), 1025.0);
  c.SETDAMAGETYPE(kIntactTank);
  EXPECT_EQ(c.damageType(), kIntactTank);
  EXPECT_EQ(c.fluidDensity(), 1025.0);
  EXPECT_EQ(output(),
            " Error in setDamageType (kvorlin_forceModel_compartment) : for damageType=0, the "
            "fluidDensity should be specified\n");
  c.SETDAMAGETYPE(kIntactTank, 0.85);
  EXPECT_EQ(c.fluidDensity(), 0.85);
  c.SETDAMAGETYPE(kDamagedTank, 1.03);
  EXPECT_EQ(c.fluidDensity(), 1.03);
  c.SETDAMAGETYPE(2, 7.0);
  EXPECT_EQ(c.damageType(), kDamagedTank);
  EXPECT_EQ(c.fluidDensity(), 1.03);
  EXPECT_TRUE(shown("damageType has an illegal value:            2"));
  // One record for the missing density and one for the illegal type 2.
  EXPECT_EQ(records(), 2);
}

TEST_F(CompartmentTest, InitReportsAndGoesOn) {
  KVORLIN_FORCEMODEL_COMPARTMENT c;
  // Both values are illegal, and each is reported once and still stored; init goes on to load the
  // mesh. The bad damage type is reported again when the liquid is computed.
  init_tank(c, box_tank(), "tank.stl", {.damageType = 4, .tolerance = 0.0});
  // A compartment without a name gets the default one; the values are stored as given.
  EXPECT_EQ(c.name().TOCHARS(), "compartment");
  EXPECT_EQ(c.damageType(), 4);
  EXPECT_EQ(c.volumeTolerance(), 0.0);
  EXPECT_EQ(output(),
            " Error in init (kvorlin_forceModel_compartment) : damageType has an illegal value: "
            "           4\n"
            " Error in init (kvorlin_forceModel_compartment) : volumeTolerance  value should be "
            ">0\n");
  clear_output();
  const Liquid l = liquid(c, {}, kWithMassMatrix);
  EXPECT_EQ(output(),
            " Error in computeVolumeAndZ (kvorlin_forceModel_compartment) : the value of "
            "damageType is invalid:           4\n");
  // Weighed as intact at offset 0, where the box lies above the plane.
  for (double v : l.force) EXPECT_EQ(v, 0.0);

  // Another geometry type: the tank is named in the report, and the geometry reports too.
  KVORLIN_FORCEMODEL_COMPARTMENT q;
  q.SET_NAMEFROMCHAR(" BALLAST 3 ");
  clear_output();
  init_tank(q, box_tank(), "tank.stl", {.type = "quads"});
  const std::vector<std::string> lines = output_lines();
  // Must stop the test when it fails, because the next lines index into the vector.
  ASSERT_GE(lines.size(), 2u);
  // The name is printed without the blanks given around it.
  EXPECT_EQ(lines[0], " Error for tank:BALLAST 3");
  EXPECT_EQ(lines[1],
            " Error in init (kvorlin_forceModel_compartment) : the only geometry type available "
            "for modelling a compartment is triangularMesh");
  EXPECT_TRUE(shown("the compartment has no volume (or too small)"));
  EXPECT_EQ(q.fluidVolumeMax(), 0.0);
}

TEST_F(CompartmentTest, CopiesAreDeepAndDestroyReleases) {
  KVORLIN_FORCEMODEL_COMPARTMENT c = tank(box_tank());
  c.SET_TAGFROMCHAR("  fore peak ");
  // Fills the volume table with three z values so that the copy has this storage to duplicate as
  // well.
  c.COMPUTEVOLUMEFUNCTIONFROMINCREMENT(-10, 5, 3, 0, 0.1, 2, 0, 0.1, 2);
  KVORLIN_FORCEMODEL_COMPARTMENT copy;
  copy.SETEQUALTO(c);
  // The source is destroyed before the copy is read, so storage shared between the two would show
  // up in the checks below.
  c.DESTROY();
  EXPECT_FALSE(c.ISVALID());
  EXPECT_TRUE(c.tag().ISEMPTY());
  EXPECT_FALSE(c.volumeFunction().has_value());
  EXPECT_FALSE(c.volumeFunctionZ().present());
  EXPECT_EQ(copy.tag().TOCHARS(), "fore peak");
  EXPECT_EQ(copy.name().TOCHARS(), "TANK1");
  EXPECT_EQ(copy.volumeFunctionZ().count(), 3);
  EXPECT_TRUE(copy.hasVolumeFunction());
  // Goes through the mesh and the level search of the copy, not just its stored fields: the weight
  // must still be that of 300 m3.
  const Liquid l = liquid(copy, {}, kForceAndCentre);
  EXPECT_NEAR(l.force[2], -3016.575, 1e-9);
}

}  // namespace
}  // namespace orva::compartment_test
