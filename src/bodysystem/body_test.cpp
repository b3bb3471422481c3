/*
 * The tests check that a body passes its stored position on to its force models and hands back
 * their answers. Hydrostatic queries are evaluated at the position of the moment, while tank
 * queries return what COMPUTE_TDMFORCE_PROPERTIES last found, so a caller must set the position,
 * compute, and then ask. The remaining tests check that repeated evaluations need no memory and
 * that a copy is independent of its source.
 */
#include "bodysystem/body.h"

#include <gtest/gtest.h>

#include "base/allocation_probe.h"
#include "base/test_support.h"
#include "bodysystem/test_bodies.h"
#include "geometry/exception_list.h"

namespace orva::body_test {
namespace {

using BodyTest = test_support::FolderConsoleTest;
namespace tb = testing_bodies;

// The value is cut after eleven decimals and lies about 2e-13 above pi, so results at this
// direction are compared with a tolerance.
constexpr double kPi = 3.14159265359;

Force6 hydrostatic(const KVORLIN_ENTITY_BODY& body) {
  Force6 f;
  // The -1 values make a query that writes nothing distinguishable from one that answers zeros.
  f.fill(-1.0);
  body.GET_HYDROSTATICFORCE_STATIC(f);
  return f;
}

Force6 wind(const KVORLIN_ENTITY_BODY& body, double direction, double speed) {
  Force6 f;
  f.fill(-1.0);
  body.GET_WINDFORCE_STATIC(direction, speed, f);
  return f;
}

TEST_F(BodyTest, ForceQueriesAtTheStoredPosition) {
  KVORLIN_ENTITY_BODY body;
  tb::set_box_hulls(body.hydrostaticForceModel());
  tb::set_wind_table(body.windForceModel());

  // Before any position the body stands at the origin.
  Force6 expected;
  body.hydrostaticForceModel().GETSTATICFORCE(Pose{}, expected);
  EXPECT_EQ(hydrostatic(body), expected);
  // The equality above would also hold for two zero forces; this rules that out.
  EXPECT_GT(expected[2], 0.0);

  const Pose heeled = {3, 4, 0.5, 0.05, -0.02, 0.3};
  body.SETPOSITION(heeled);
  EXPECT_EQ(body.position(), heeled);
  body.hydrostaticForceModel().GETSTATICFORCE(heeled, expected);
  EXPECT_EQ(hydrostatic(body), expected);

  // Wind: coefficients times speed squared; still air gives zeros.
  EXPECT_EQ(wind(body, 0.0, 0.0), Force6{});
  EXPECT_EQ(wind(body, 0.0, 2.0), (Force6{4, 8, 12, 16, 20, 24}));
  const Force6 behind = wind(body, kPi, 2.0);
  // The table row at 180 degrees holds -1 to -6, and a speed of 2 gives the factor 4, so the
  // expected forces run from -4 to -24.
  for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(behind.at(k), -4.0 * double(k + 1), 1e-9);
  // No current table: zeros.
  Force6 current;
  current.fill(-1.0);
  body.GET_CURRENTFORCE_STATIC(0.0, 2.0, current);
  EXPECT_EQ(current, Force6{});
  EXPECT_EQ(EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL(), 0) << output();
}

TEST_F(BodyTest, TankQueriesAnswerTheLastComputation) {
  KVORLIN_ENTITY_BODY body;
  tb::set_box_tank(body.tdmForceModel());
  body.SETPOSITION({0, 0, 0, 0.1, 0, 0});
  body.COMPUTE_TDMFORCE_PROPERTIES(kWithMassMatrix);
  Force6 computed;
  body.GET_TDMFORCE_STATIC(computed);
  EXPECT_EQ(computed, body.tdmForceModel().staticForce());
  // A force of all zeros would make the comparison after the move below meaningless.
  EXPECT_NE(computed, Force6{});

  // The body moves without a new computation, so the tank force must stay that of the earlier heel
  // of 0.1.
  body.SETPOSITION({10, 10, 10, -0.2, 0.2, 1.0});
  Force6 force;
  force.fill(-1.0);
  body.GET_TDMFORCE_STATIC(force);
  EXPECT_EQ(force, computed);
  Matrix6 mass;
  Vector3 cog;
  body.GET_TDMFORCE_MASSPROPERTIES(mass, cog);
  EXPECT_EQ(mass, body.tdmForceModel().massMatrixB());
  EXPECT_EQ(cog, body.tdmForceModel().cog());
  EXPECT_EQ(EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL(), 0) << output();

  // A body without tanks answers a zero force with its model's report.
  KVORLIN_ENTITY_BODY bare;
  force.fill(-1.0);
  bare.GET_TDMFORCE_STATIC(force);
  EXPECT_EQ(force, Force6{});
  EXPECT_EQ(EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL(), 1);
}

TEST_F(BodyTest, QueriesAllocateNothing) {
  KVORLIN_ENTITY_BODY body;
  tb::set_box_hulls(body.hydrostaticForceModel());
  tb::set_wind_table(body.windForceModel());
  tb::set_box_tank(body.tdmForceModel());
  Force6 force;
  Matrix6 mass;
  Vector3 cog;
  // One evaluation keeps the order that callers need: position, tank computation, then the
  // queries.
  const auto evaluation = [&](const Pose& at) {
    body.SETPOSITION(at);
    body.COMPUTE_TDMFORCE_PROPERTIES(kWithMassMatrix);
    body.GET_TDMFORCE_MASSPROPERTIES(mass, cog);
    body.GET_TDMFORCE_STATIC(force);
    body.GET_HYDROSTATICFORCE_STATIC(force);
    body.GET_WINDFORCE_STATIC(1.0, 5.0, force);
  };
  // The wind model sizes its look-up once, in the first evaluation.
  evaluation({});
  // The counted run uses another position than the one before, so an answer kept from the first
  // run cannot account for the zero.
  EXPECT_EQ(allocation_probe::count([&] { evaluation({1, 2, 0.3, 0.02, -0.01, 0.4}); }), 0);
}

TEST_F(BodyTest, ACopyOwnsItsModels) {
  KVORLIN_ENTITY_BODY source;
  source.SET_NAMEFROMCHAR("BARGE");
  tb::set_box_hulls(source.hydrostaticForceModel());
  tb::set_wind_table(source.windForceModel());
  source.SETPOSITION({0, 0, 0.5, 0.05, 0, 0});
  // The force is taken while the source still has its hulls; it is the reference for the copy
  // after DESTROY.
  const Force6 force = hydrostatic(source);

  KVORLIN_ENTITY_BODY copy;
  copy.SETEQUALTO(source);
  source.DESTROY();
  EXPECT_EQ(source.hydrostaticForceModel().hullSystem().hullArray().count(), 0);
  EXPECT_EQ(copy.name().TOCHARS(), "BARGE");
  // The source can still be asked here because DESTROY clears its models but leaves its position.
  EXPECT_EQ(copy.position(), source.position());
  EXPECT_EQ(hydrostatic(copy), force);
  // At direction 0 and speed 1 the force equals the first row of the table, so the copy must hold
  // a wind table of its own.
  EXPECT_EQ(wind(copy, 0.0, 1.0), (Force6{1, 2, 3, 4, 5, 6}));
}

}  // namespace
}  // namespace orva::body_test
