#include "bodysystem/hydrostatic.h"

#include <gtest/gtest.h>

#include "base/test_support.h"

namespace orva::hydrostatic_test {
namespace {

constexpr double kPi = 3.14159265359;

using HydrostaticTest = test_support::FolderConsoleTest;

Force6 static_force(const KVORLIN_FORCEMODEL_HYDROSTATIC& model, const Pose& at) {
  Force6 f;
  f.fill(-1.0);
  model.GETSTATICFORCE(at, f);
  return f;
}

Matrix6 identity() {
  Matrix6 k{};
  for (int i = 0; i < 6; ++i) k[static_cast<std::size_t>(7 * i)] = 1.0;
  return k;
}

TEST_F(HydrostaticTest, RestoringMatrixIsKTimesTheDisplacement) {
  KVORLIN_FORCEMODEL_HYDROSTATIC model;
  EXPECT_EQ(static_force(model, {1, 2, 3, 4, 5, 6}), Force6{});
  model.SETMODEL_RESTORINGMATRIX(identity(), {});
  EXPECT_TRUE(model.modelIsSet());
  EXPECT_EQ(static_force(model, {1, 0, 0, 0, 0, 0}), (Force6{1, 0, 0, 0, 0, 0}));
  // Row i gives component i, column by column storage; no sign, no wrap of the angles.
  Matrix6 k{};
  k[1 + 6 * 5] = -2.0;  // K(2, 6)
  model.SETMODEL_RESTORINGMATRIX(k, {0, 0, 0, 0, 0, 1});
  EXPECT_EQ(static_force(model, {0, 0, 0, 0, 0, 1}), Force6{});
  EXPECT_EQ(static_force(model, {0, 0, 0, 0, 0, 1 + 2 * kPi}), (Force6{0, -4 * kPi, 0, 0, 0, 0}));
}

TEST_F(HydrostaticTest, GlobalStiffnessInBodyAxes) {
  KVORLIN_FORCEMODEL_HYDROSTATIC model;
  model.ADDGLOBALSTIFFNESS({1, 2, 3}, {10, 20, 0});
  Force6 f;
  model.GETGLOBALSTIFFNESSFORCE({}, f);
  EXPECT_EQ(f, (Force6{10, 40, 0, 0, 0, 0}));
  // A method of neither name gives the spring alone; so does a method differing in case.
  for (const char* method : {"", "HullIntegration", "restoringmatrix"}) {
    model.SET_METHODFROMCHAR(method);
    EXPECT_EQ(static_force(model, {}), (Force6{10, 40, 0, 0, 0, 0})) << method;
  }
  // Yawed 90 degrees: global Fx becomes minus the second component, global Fy the first.
  model.GETGLOBALSTIFFNESSFORCE({0, 0, 0, 0, 0, kPi / 2}, f);
  EXPECT_NEAR(f[0], 40.0, 1e-9);
  EXPECT_NEAR(f[1], -10.0, 1e-9);
  EXPECT_NEAR(f[5], 3.0 * (0.0 - kPi / 2), 1e-12);
  // The yaw difference is not wrapped.
  model.ADDGLOBALSTIFFNESS({0, 0, 1}, {0, 0, 0});
  model.GETGLOBALSTIFFNESSFORCE({0, 0, 0, 0, 0, 2 * kPi}, f);
  EXPECT_DOUBLE_EQ(f[5], -2 * kPi);
}

TEST_F(HydrostaticTest, HullIntegrationRenamesAndDefaultsTheDensity) {
  KVORLIN_FORCEMODEL_HULLSYSTEM hulls;
  hulls.INIT_KVORLIN_FORCEMODEL_HULLSYSTEM(2);
  hulls.SET_DESCRIPTIONFROMCHAR("two hulls");

  KVORLIN_FORCEMODEL_HYDROSTATIC model;
  model.DEFAULT_INITFROMSINGLEWINAME("hydrostaticForceModel");
  model.SETMODEL_HULLINTEGRATION(hulls);
  EXPECT_EQ(model.name().TOCHARS(), "hydrostatic");
  EXPECT_EQ(model.method().TOCHARS(), "hullIntegration");
  EXPECT_EQ(model.waterDensity(), 1025.0);
  EXPECT_FALSE(model.waterDensityIsSet());
  EXPECT_EQ(model.hullSystem().hullArray().count(), 2);
  EXPECT_EQ(model.hullSystem().description().TOCHARS(), "two hulls");
  // The model keeps its own copy.
  hulls.DESTROY();
  EXPECT_EQ(model.hullSystem().hullArray().count(), 2);

  KVORLIN_FORCEMODEL_HYDROSTATIC dense;
  dense.SET_WATERDENSITY(1.025);
  dense.SETMODEL_HULLINTEGRATION(hulls);
  EXPECT_EQ(dense.waterDensity(), 1.025);
  // A later restoring matrix switches the method and leaves the hull system.
  model.SETMODEL_RESTORINGMATRIX(identity(), {});
  EXPECT_EQ(model.hullSystem().hullArray().count(), 2);
}

TEST_F(HydrostaticTest, DestroyKeepsNumbersAndFlags) {
  KVORLIN_FORCEMODEL_HYDROSTATIC model;
  model.SET_WATERDENSITY(1.025);
  model.SETMODEL_RESTORINGMATRIX(identity(), {});
  model.ADDGLOBALSTIFFNESS({1, 2, 3}, {10, 20, 0});
  model.DESTROY();
  EXPECT_TRUE(model.method().ISEMPTY());
  EXPECT_TRUE(model.modelIsSet());
  EXPECT_EQ(model.waterDensity(), 1.025);
  EXPECT_EQ(model.restoringMatrix(), identity());
  // The method is gone, the spring stays.
  EXPECT_EQ(static_force(model, {1, 0, 0, 0, 0, 0}), (Force6{9, 40, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace orva::hydrostatic_test
