/*
 * Checks the skyline-storage cable solver against the band-storage one on a shared model, and one
 * spring routine against hand-worked numbers. SkylineCase rebuilds the band model as finite
 * elements, lets MPRASS number its equations and lay out the skyline, and keeps the resulting
 * tables for solve. Model supplies both solvers with the same loads, tolerances and result
 * vectors, so positions and element results can be compared entry by entry.
 */
#include "lines/cable_skyline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/test_support.h"
#include "lines/cable_fe_solver.h"
#include "lines/cable_test_model.h"
#include "solvers/equation_assembly.h"
#include "solvers/test_models.h"

namespace orva::cable_skyline_test {
namespace {

using cable_test::Model;
using I32 = std::int32_t;

// The band model as a finite-element model of the equation assembly: its cable elements, then
// a one-node element per spring, then one bottom-contact element per node.
struct SkylineCase {
  test_models::FeModel fe;
  // spring holds three words per spring: the global freedom, the spring type and the number of its
  // one-node element. botel holds the bottom-contact element of each node, in node order.
  std::vector<I32> meqdof, msky, spring, botel;
  std::vector<double> sm;
  I32 neq = 0, lsky = 0;

  explicit SkylineCase(const Model& m) {
    for (I32 n = 1; n <= m.nnod; ++n) fe.add_node(3);
    // The two models flag freedoms the opposite way round: code 0 (free) becomes 1 in msc, and a
    // non-zero code becomes 0.
    for (std::size_t k = 0; k < m.codes.size(); ++k) fe.msc[k] = m.codes[k] == 0 ? 1 : 0;
    // Cable elements go in first so that they keep the numbers 1 to nel, which the per-element
    // vectors of Model rely on.
    for (I32 e = 0; e < m.nel; ++e)
      fe.add_element(
          {m.inod[static_cast<std::size_t>(2 * e)], m.inod[static_cast<std::size_t>(2 * e + 1)]});
    for (I32 s = 0; s < m.nspri; ++s) {
      const I32 g = m.spring[static_cast<std::size_t>(2 * s)];
      // Freedoms run three to a node from 1, so freedom 20 gives (20 - 1) / 3 + 1 = node 7.
      fe.add_element({(g - 1) / 3 + 1});
      spring.insert(spring.end(), {g, m.spring[static_cast<std::size_t>(2 * s + 1)], fe.nel()});
    }
    if (m.ibot > 0) {
      for (I32 n = 1; n <= m.nnod; ++n) {
        fe.add_element({n});
        botel.push_back(fe.nel());
      }
    }
    fe.finish();
    meqdof.assign(static_cast<std::size_t>(fe.ndof()), 0);
    std::vector<I32> work(100000, 0);
    I32 length = static_cast<I32>(work.size());
    I32 ierr = 0;
    MPRASS(1, work, length, fe.mnodex, fe.mpndof, fe.mpelnd, fe.melnod, fe.msc, fe.mpmceq,
           fe.mceqdf, fe.mpar, meqdof, 0, ierr);
    EXPECT_EQ(ierr, 0);
    // The equation count and skyline length exist only after MPRASS has run, and so do the
    // pointers that it leaves in the first neq words of work.
    neq = fe.mpar[10];
    lsky = fe.mpar[11];
    msky.assign(work.begin(), work.begin() + std::max(neq, 1));
    sm.assign(static_cast<std::size_t>(std::max(lsky, 1)), 0.0);
    // A single zero keeps these vectors from being empty when the model has no springs or no
    // bottom.
    if (spring.empty()) spring.push_back(0);
    if (botel.empty()) botel.push_back(0);
  }

  I32 solve(Model& m) {
    I32 ierr = 0;
    // The bottom-element count is passed as 0 without a bottom, because botel then still holds its
    // one padding word. The load vector m.r was sized by Model::number, so the equation counts of
    // the two numberings must agree before this call.
    BCAFE3_2(m.iprint, m.nel, m.lrec, m.ncur, m.icrsmt, neq, m.crs, m.ea, m.eleng, m.cux, m.cuy,
             m.cuz, m.curlev, m.icurty, m.x, m.acc, m.inorm, m.tol, m.iastif, m.ipred, m.cofac,
             m.vafac, m.pred, m.astif, m.iloadm, m.ibflag, m.fload, m.maxit, m.icon, fe.melnod,
             meqdof, fe.mpar, fe.mpndof, fe.mpelnd, fe.mpmceq, fe.mceqdf, fe.tceq, msky, fe.ndof(),
             lsky, m.ibot, m.bottom, m.nnod, 0, m.nspri, spring, m.sprtyp, m.sprtab,
             static_cast<I32>(m.ibot > 0 ? botel.size() : 0), m.nel, 0, 0, 0, m.fdof, m.force,
             m.body, m.btypes, botel, sm, m.r, m.fel, m.q, m.istart, m.start, m.idump, ierr,
             m.iunit);
    return ierr;
  }
};

class CableSkyline : public test_support::FolderConsoleTest {};

// A chain lying partly on a sloping bed, with a spring, solved in both storages.
Model bedded_chain() {
  // chain has already numbered the equations and sized the work arrays. The settings below may
  // change loads and properties, but a change to nodes, elements or codes would need number()
  // again.
  Model m = cable_test::chain(12, 1.0f, 10.0f, 1.0e5f, 100.0, -30.0, 15.0);
  m.ibot = 2;
  m.bottom = {0, 0, -40, 0.05f, 0, 1, 2.0e3f, 0, 0};
  m.nspri = 1;
  m.sprtyp = {2, 1};
  m.sprtab = {-5.0, 5.0, -10.0, 10.0};
  // Freedom 3 * 7 - 1 = 20 is the y freedom of node 7, the middle node of the 13.
  m.spring = {3 * 7 - 1, 1};
  m.fload = 0.3f;
  m.ncur = 2;
  m.cux = {0.4f, 0.1f};
  m.cuy = {0.2f, 0.0f};
  m.cuz = {0.0f, 0.0f};
  m.curlev = {-40.0f, 0.0f};
  m.crs = {1.0f, 0.2f, 0.3f, 0.05f};
  m.maxit = 100;
  return m;
}

TEST_F(CableSkyline, AgreesWithTheBandSolver) {
  // Each solver gets its own copy, since a solve updates positions, results and maxit in place.
  Model band = bedded_chain();
  Model sky = bedded_chain();
  SkylineCase s(sky);
  ASSERT_EQ(s.neq, band.neq);
  ASSERT_EQ(band.solve(), 0) << output();
  ASSERT_EQ(s.solve(sky), 0) << output();
  // maxit goes in as the limit and comes back as the number of iterations, so equal values show
  // that both solvers took the same path.
  EXPECT_EQ(sky.maxit, band.maxit);
  for (std::size_t i = 0; i < band.x.size(); ++i)
    EXPECT_NEAR(sky.x[i], band.x[i], 1e-10 * 100.0) << i;
  for (std::size_t i = 0; i < band.fel.size(); ++i) EXPECT_NEAR(sky.fel[i], band.fel[i], 1e-8) << i;
  // Some nodes rest on the bed.
  EXPECT_LT(band.x[3 * 6 + 2], -39.0);
}

TEST_F(CableSkyline, SameStatusesAsTheBandSolver) {
  Model m = bedded_chain();
  SkylineCase s(m);
  // The three solves share one model and run in order: maxit comes back changed from the first
  // call and is set again for the second, while the third differs by idump.
  m.maxit = 0;
  EXPECT_EQ(s.solve(m), 0);
  EXPECT_EQ(m.maxit, 1);
  m.maxit = 1;
  EXPECT_EQ(s.solve(m), 1);
  EXPECT_TRUE(shown("     ** Warning from routine BCAFE3_2 **"));
  m.idump = 3;
  EXPECT_EQ(s.solve(m), -1);
}

TEST_F(CableSkyline, SpringActsOnItsOneNodeElement) {
  // Node 1 alone, free in z, on a one-point spring of slope -1000 at 0.
  test_models::FeModel fe;
  fe.add_node(3);
  fe.add_element({1});
  fe.finish();
  std::vector<I32> meqdof(3, 0), work(100, 0);
  I32 length = 100, ierr = 0;
  MPRASS(1, work, length, fe.mnodex, fe.mpndof, fe.mpelnd, fe.melnod, fe.msc, fe.mpmceq, fe.mceqdf,
         fe.mpar, meqdof, 0, ierr);
  ASSERT_EQ(ierr, 0);
  const SkylineModel model{fe.melnod, meqdof,    fe.mpar, fe.mpndof, fe.mpelnd,
                           fe.mpmceq, fe.mceqdf, fe.tceq, work};
  // The matrix is sized from the skyline length that MPRASS has just put in mpar, so it has to be
  // created after that call.
  std::vector<double> sm(static_cast<std::size_t>(fe.mpar[11]), 0.0), r(3, 0.0);
  SPRISK_2(1, std::vector<I32>{3, 1, 1}, std::vector<I32>{1, 1}, std::vector<double>{-1000, 0}, sm,
           r, std::vector<double>{0, 0, 0.1}, model, 1, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_NEAR(r[2], -100.0, 1e-9);
  // work[2] is the 1-based position in sm of the third equation's diagonal. The force is -1000 *
  // 0.1 = -100, and the stiffness enters with the opposite sign of the slope, as +1000.
  EXPECT_DOUBLE_EQ(sm[static_cast<std::size_t>(work[2] - 1)], 1000.0);
}

}  // namespace
}  // namespace orva::cable_skyline_test
