/*
 * Takes the model through three states: never installed, installed with an empty compartment
 * system, and installed with one box tank. Output arguments are filled with markers such as -1 or
 * 7 first, so a value written can be told from one left alone. The operations return no status, so
 * the console output and the global exception list show whether a failure was reported.
 */
#include "bodysystem/tdm_force_model.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/test_support.h"
#include "base/views.h"
#include "bodysystem/test_bodies.h"
#include "geometry/exception_list.h"

namespace orva::tdm_force_model_test {
namespace {

using TdmForceModelTest = test_support::FolderConsoleTest;

TEST_F(TdmForceModelTest, AFreshModelReportsEachOperationAndComputesNothing) {
  KVORLIN_FORCEMODEL_TDM model;
  Force6 force;
  force.fill(-1.0);
  Matrix6 mass;
  mass.fill(7.0);
  Vector3 cog = {1, 2, 3};
  model.COMPUTEPROPERTIES({1, 2, 3, 0.1, 0.2, 0.3}, kWithMassMatrix);
  model.GETSTATICFORCE({}, force);
  model.GETMASSMATRIX(mass);
  model.GETCOG(cog);

  // Only the force is overwritten, because GETSTATICFORCE clears its argument before it tests the
  // flag.
  EXPECT_EQ(force, Force6{});
  for (const double v : mass) EXPECT_EQ(v, 7.0);
  EXPECT_EQ(cog, (Vector3{1, 2, 3}));
  const std::string tail = " (kvorlin_forceModel_tdm) : the force model has not been initialized";
  // One line for each call, in call order; the leading blank belongs to list-directed output.
  EXPECT_EQ(output_lines(),
            (std::vector<std::string>{" Error in computeProperties" + tail,
                                      " Error in getStaticForce" + tail,
                                      " Error in getMassMatrixB" + tail, " Error in getCog" + tail}));
  EXPECT_EQ(EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL(), 4);
  // The refused COMPUTEPROPERTIES has left the stored force at its initial zeros.
  EXPECT_EQ(model.staticForce(), Force6{});
}

TEST_F(TdmForceModelTest, AnEmptyCompartmentSystemAnswersZerosSilently) {
  KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM empty;
  // Zero compartments still make a complete installation, so the zeros below are an answer and,
  // unlike those of a fresh model, come without a report.
  empty.INIT_KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM(0);
  KVORLIN_FORCEMODEL_TDM model;
  model.SETMODEL_COMPARTMENTSYSTEM(empty);
  model.COMPUTEPROPERTIES({0, 0, 0, 0.1, 0, 0}, kWithMassMatrix);
  Force6 force;
  force.fill(-1.0);
  Matrix6 mass;
  mass.fill(-1.0);
  Vector3 cog = {-1, -1, -1};
  model.GETSTATICFORCE({}, force);
  model.GETMASSMATRIX(mass);
  model.GETCOG(cog);
  EXPECT_EQ(force, Force6{});
  EXPECT_EQ(mass, Matrix6{});
  // The total mass is zero here, yet the centre must be plain zeros: a NaN would not compare
  // equal.
  EXPECT_EQ(cog, Vector3{});
  EXPECT_EQ(output(), "");
  EXPECT_EQ(EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL(), 0);
}

TEST_F(TdmForceModelTest, ResultsOfTheLastComputation) {
  KVORLIN_FORCEMODEL_TDM model;
  model.DEFAULT_INITFROMSINGLEWINAME("tdmForceModel");
  testing_bodies::set_box_tank(model);
  // Installing renames the model and leaves zeros until the first computation.
  EXPECT_EQ(model.name().TOCHARS(), "tdm");
  // The source system was local to set_box_tank and is gone, so this name can come only from the
  // model's own copy.
  EXPECT_EQ(model.compartmentSystem().compartmentArray()(1).name().TOCHARS(), "ballast 1");
  EXPECT_EQ(model.staticForce(), Force6{});

  model.COMPUTEPROPERTIES({}, kWithMassMatrix);
  const Force6 level = model.staticForce();
  // 300 m3 at density 1.025 give a mass of 307.5, and 307.5 x 9.81 = 3016.575; the sign is
  // negative because weight acts downwards.
  EXPECT_NEAR(level[2], -300.0 * 1.025 * 9.81, 1e-6);
  // The view counts from 1, so (1, 1) is the first diagonal element, which holds the plain mass.
  EXPECT_NEAR(Matrix1<const double>(model.massMatrixB().data(), 6, 6)(1, 1), 307.5, 1e-9);
  EXPECT_NE(model.cog(), Vector3{});

  // The force answers the last computation whatever position it is given.
  Force6 force;
  model.GETSTATICFORCE({5, 5, 5, 0.3, 0.3, 0.3}, force);
  EXPECT_EQ(force, level);

  // A deep copy answers the same after its source is gone.
  KVORLIN_FORCEMODEL_TDM copy;
  copy.SETEQUALTO(model);
  model.DESTROY();
  EXPECT_TRUE(copy.isInitialized());
  copy.GETSTATICFORCE({}, force);
  EXPECT_EQ(force, level);

  // Option 1 gives a new force with a zero matrix and centre.
  copy.COMPUTEPROPERTIES({0, 0, 0, 0.05, 0, 0}, kForceAndCentre);
  copy.GETSTATICFORCE({}, force);
  EXPECT_NE(force, level);
  // The rotation shares the weight between two components, but their combined length is still the
  // full 3016.575.
  EXPECT_NEAR(std::hypot(force[1], force[2]), 300.0 * 1.025 * 9.81, 1e-6);
  Matrix6 mass;
  mass.fill(-1.0);
  Vector3 cog = {-1, -1, -1};
  copy.GETMASSMATRIX(mass);
  copy.GETCOG(cog);
  EXPECT_EQ(mass, Matrix6{});
  EXPECT_EQ(cog, Vector3{});
  EXPECT_EQ(EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL(), 0) << output();
}

}  // namespace
}  // namespace orva::tdm_force_model_test
