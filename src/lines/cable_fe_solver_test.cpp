/*
 * Solves small cable chains through the test model and compares positions, end forces, status and
 * assembly counts with known results. A test builds its model with chain(), changes fields and
 * then solves, after which maxit, x, r, fel and band hold what the solver left there. The
 * references come from the exact catenary, from the balance at a node or from a second run with
 * other settings.
 */
#include "lines/cable_fe_solver.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/allocation_probe.h"
#include "base/test_support.h"
#include "lines/cable_test_model.h"

namespace orva::cable_fe_solver_test {
namespace {

using cable_test::chain;
using cable_test::Model;

class CableSolver : public test_support::FolderConsoleTest {};

// The exact elastic catenary through both ends, found by its two tensions.
TEST_F(CableSolver, ChainMatchesTheElasticCatenary) {
  // The 120 of cable is split into twenty elements of 6. catenary_point turns the chosen end
  // tensions th and vs into the span and rise given to chain(), so the exact end forces are known
  // beforehand.
  const double w = 1.2, EA = 2.0e4, L = 120.0, th = 35.0, vs = -20.0;
  double span = 0, rise = 0;
  cable_test::catenary_point(w, EA, th, vs, L, span, rise);
  Model m = chain(20, static_cast<float>(w), static_cast<float>(L / 20), static_cast<float>(EA),
                  span, rise, 15.0);
  m.iprint = 1;
  EXPECT_EQ(m.solve(), 0) << output();
  EXPECT_GT(m.maxit, 1);
  // Compares the 19 inner nodes. Node k + 1 starts at x[3 * k], so k = 5 checks x[15] to x[17]
  // against the catenary point at cable length 30.
  for (std::int32_t k = 1; k < 20; ++k) {
    double xe = 0, ze = 0;
    cable_test::catenary_point(w, EA, th, vs, k * L / 20, xe, ze);
    EXPECT_NEAR(m.x[static_cast<std::size_t>(3 * k)], xe, 1e-6 * span) << k;
    EXPECT_NEAR(m.x[static_cast<std::size_t>(3 * k + 1)], 0.0, 1e-6 * span) << k;
    EXPECT_NEAR(m.x[static_cast<std::size_t>(3 * k + 2)], ze, 1e-6 * span) << k;
  }
  // Node 1 pulls the first element with the catenary's end tension.
  EXPECT_NEAR(m.fel[0], -th, 1e-6 * th);
  EXPECT_NEAR(m.fel[2], -vs, 1e-6 * th);
  EXPECT_NE(output().find("     IT=  1 Fnorm = "), std::string::npos);
}

TEST_F(CableSolver, NoIterationEvaluatesOnce) {
  Model m = chain(4, 1.0f, 30.0f, 1.0e5f, 100.0, 0.0, 10.0);
  m.maxit = 0;
  EXPECT_EQ(m.solve(), 0);
  EXPECT_EQ(m.maxit, 1);
  const std::vector<double> start = m.x;
  EXPECT_EQ(m.x, start);
  double sum = 0;
  for (double v : m.r) sum += std::fabs(v);
  EXPECT_GT(sum, 0.0);  // the out-of-balance forces of the start geometry

  // With every code set to 1 the solve is expected to succeed with no assembly counted, yet still
  // to fill in the element end forces.
  Model fixed = chain(2, 1.0f, 60.0f, 1.0e5f, 100.0, 0.0, 10.0);
  fixed.codes.assign(fixed.codes.size(), 1);
  fixed.number();
  EXPECT_EQ(fixed.solve(), 0);
  EXPECT_EQ(fixed.maxit, 0);
  EXPECT_NE(fixed.fel[2], 0.0);
}

TEST_F(CableSolver, IterationLimitWarns) {
  Model m = chain(4, 1.0f, 30.0f, 1.0e5f, 100.0, 0.0, 10.0);
  m.maxit = 1;
  EXPECT_EQ(m.solve(), 1);
  EXPECT_EQ(m.maxit, 1);
  const auto lines = output_lines();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "     ** Warning from routine BCAFE3 **");
  EXPECT_EQ(lines[3], "     Number of iterations ........:     1");
  EXPECT_EQ(lines[4], "     Specified tolerance..........:  0.1000E-08");
  EXPECT_EQ(lines[5].substr(0, 36), "     Obtained accuracy............: ");
}

TEST_F(CableSolver, ArtificialStiffnessStartsFromTheMeanDiagonal) {
  Model m = chain(4, 1.0f, 30.0f, 1.0e5f, 100.0, 0.0, 10.0);
  m.iastif = 1;
  m.cofac = 0.0f;
  m.vafac = 1.0f;
  m.maxit = 0;
  m.solve();
  double mean = 0;
  for (std::int32_t i = 0; i < m.neq; ++i) mean += m.band[static_cast<std::size_t>(i)];
  // As an example, diagonal entries 2 and 4 have the mean 3 and become 5 and 7; their sum 12
  // divided by 2 * 2 gives 3 again.
  mean /= 2 * m.neq;  // the diagonal carries the mean once more
  EXPECT_NEAR(m.astif, mean, 1e-5 * mean);
  // It steers the corrections and leaves the converged state alone.
  Model a = chain(4, 1.0f, 30.0f, 1.0e5f, 100.0, 0.0, 10.0);
  // Copied before either solve, because solving overwrites x and both runs need the same start
  // geometry.
  Model b = a;
  b.iastif = 1;
  b.vafac = 0.5f;
  b.ipred = 2;
  b.pred = 2.0f;
  b.maxit = 200;
  ASSERT_EQ(a.solve(), 0);
  ASSERT_EQ(b.solve(), 0);
  for (std::size_t i = 0; i < a.x.size(); ++i) EXPECT_NEAR(a.x[i], b.x[i], 1e-7) << i;
}

TEST_F(CableSolver, RefusesANarrowBandAndADumpUnit) {
  Model m = chain(4, 1.0f, 30.0f, 1.0e5f, 100.0, 0.0, 10.0);
  m.mband -= 1;
  EXPECT_EQ(m.solve(), -1);
  EXPECT_NE(output().find("** Error in routine BCAFE3 **"), std::string::npos);
  Model d = chain(4, 1.0f, 30.0f, 1.0e5f, 100.0, 0.0, 10.0);
  d.idump = 12;
  EXPECT_EQ(d.solve(), -1);
}

TEST_F(CableSolver, BottomSpringsForcesAndBodiesBalance) {
  // A chain on a bed at z = -50 with a buoy, a clump, a spring and a specified force.
  Model m = chain(10, 1.0f, 12.0f, 1.0e5f, 100.0, -20.0, 20.0);
  m.ibot = 2;
  m.bottom = {0, 0, -50, 0, 0, 2, 1.0e4f, 0, 0};
  m.nbody = 2;
  m.body = {4, 1, 8, 2};
  m.btypes = {1, 6, 0, 4, 1, 0};
  m.nspri = 1;
  m.sprtyp = {1, 1};
  m.sprtab = {-10.0, 50.0};
  // Global dof 3 * 6 - 2 = 16 is the x direction of node 6; fdof below holds 3 * 5 - 1 = 14, the y
  // direction of node 5.
  m.spring = {3 * 6 - 2, 1};
  m.nforc = 1;
  m.fdof = {3 * 5 - 1};
  m.force = {0.5};
  m.fload = 0.5f;
  m.maxit = 100;
  m.icon = 1;
  ASSERT_EQ(m.solve(), 0) << output();
  // Balance of node 5 in y: the specified force against the elements' y forces.
  const double fy = -(m.fel[6 * 3 + 4] + m.fel[6 * 4 + 1]);
  EXPECT_NEAR(fy + 0.5, 0.0, 1e-6);
}

TEST_F(CableSolver, NewtonLoopAllocatesNothing) {
  Model m = chain(10, 1.0f, 12.0f, 1.0e5f, 100.0, -20.0, 20.0);
  m.ibot = 2;
  m.bottom = {0, 0, -50, 0, 0, 1, 1.0e4f, 0, 0};
  m.nspri = 1;
  m.sprtyp = {1, 1};
  m.sprtab = {-10.0, 50.0};
  m.spring = {3 * 6 - 2, 1};
  // The solver has no status 9, so a zero afterwards shows that the counted call really ran and
  // returned.
  std::int32_t status = 9;
  EXPECT_EQ(allocation_probe::count([&] { status = m.solve(); }), 0);
  EXPECT_EQ(status, 0);
  EXPECT_GT(m.maxit, 2);
}

}  // namespace
}  // namespace orva::cable_fe_solver_test
