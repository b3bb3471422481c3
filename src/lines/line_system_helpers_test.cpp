/*
 * Runs the three helpers on small hand-worked cases and compares the arrays they fill with numbers
 * that can be checked on paper. The current tests load the same small field into FELKOR through
 * three_level_field, and their cases with icur 0 run before that call. The run-parameter test
 * feeds one record through static and dynamic calls, and the coupling test calls FEBODY in mode 1
 * and then mode 2 on the same arrays, as a solve would.
 */
#include "lines/line_system_helpers.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "base/test_support.h"
#include "fields/felkor.h"

namespace orva::line_system_helpers_test {
namespace {

class LineSystemHelpers : public test_support::FolderConsoleTest {};

// A depth profile of three levels: 1.0 m/s in x at the surface, 0.5 at -50 m, 0 at -100 m.
void three_level_field() {
  // Three levels, then the x speeds that go with them, then three zeros.
  const std::vector<float> prof{0.0f, -50.0f, -100.0f, 1.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f};
  std::int32_t ierr = 0;
  FELKOR::SET_CURRENT(1, 3, prof, 0, {}, {}, {}, {}, {}, ierr);
  // A fatal assertion ends only this helper; the calling test still goes on.
  ASSERT_EQ(ierr, 0);
}

struct Rows {
  // The counts start at 7 and the rows at 9, values no test expects, so anything left unwritten
  // shows up.
  std::int32_t LCUR = 7, NCUR = 7, ierr = 0;
  std::vector<float> z, u, v, w;
  explicit Rows(std::size_t n) : z(n, 9.0f), u(n, 9.0f), v(n, 9.0f), w(n, 9.0f) {}
};

TEST_F(LineSystemHelpers, CurrentProfileForTheStaticAnalysis) {
  const std::vector<double> x{0, 0, -100, 10, 0, -50, 20, 0, -10, 30, 0, 0};
  std::vector<double> xprev(x.size(), 0.0);
  Rows none(4);
  CABLE_CURRENT(0, 1, 0.0f, 0.1f, 1, 0, x, xprev, 4, none.LCUR, none.NCUR, none.z, none.u, none.v,
                none.w, 6, none.ierr);
  EXPECT_EQ(none.ierr, 0);
  EXPECT_EQ(none.LCUR, 0);
  EXPECT_EQ(none.NCUR, 0);
  EXPECT_EQ(none.u, std::vector<float>(4, 0.0f));

  three_level_field();
  // The relative-velocity flag needs the dynamic analysis: a profile, bounded by the nodes.
  for (const std::int32_t nnod : {4, 2}) {
    Rows rows(4);
    CABLE_CURRENT(0, 1, 0.0f, 0.1f, 1, 1, x, xprev, nnod, rows.LCUR, rows.NCUR, rows.z, rows.u,
                  rows.v, rows.w, 6, rows.ierr);
    EXPECT_EQ(rows.ierr, 0);
    EXPECT_EQ(rows.LCUR, 1);
    EXPECT_EQ(rows.NCUR, nnod == 4 ? 3 : 2);
    EXPECT_FLOAT_EQ(rows.u[0], 1.0f);
    EXPECT_FLOAT_EQ(rows.z[0], 0.0f);
    // The last row is -100 m with three rows and with two, so a shortened profile must still reach
    // the deepest level.
    EXPECT_FLOAT_EQ(View1{rows.z}(rows.NCUR), -100.0f);
  }
  // The update switch was on in these calls, yet xprev stays zero because only the relative path
  // writes it.
  EXPECT_EQ(xprev, std::vector<double>(x.size(), 0.0));
}

TEST_F(LineSystemHelpers, RelativeCurrentSubtractsTheNodeVelocity) {
  const std::vector<double> x{1.0, 2.0, -100.0, 10.0, 0.0, -50.0};
  // Over 0.1 s node 1 moves +0.1 in x and +0.2 in z, and node 2 moves -0.1 in y, which gives
  // relative currents of -1, -2 and +1.
  const std::vector<double> before{0.9, 2.0, -100.2, 10.0, 0.1, -50.0};
  for (const std::int32_t icur : {0, 1}) {
    if (icur == 1) three_level_field();
    std::vector<double> xprev = before;
    Rows rows(2);
    CABLE_CURRENT(1, 1, 0.0f, 0.1f, 1, icur, x, xprev, 2, rows.LCUR, rows.NCUR, rows.z, rows.u,
                  rows.v, rows.w, 6, rows.ierr);
    EXPECT_EQ(rows.ierr, 0);
    EXPECT_EQ(rows.LCUR, -1);
    EXPECT_EQ(rows.NCUR, 2);
    const float current = icur == 1 ? 0.5f : 0.0f;  // at node 2, 50 m down
    // Node 1 lies at -100 m, where the field is zero, so its values are the same with and without
    // the current.
    EXPECT_NEAR(rows.u[0], -1.0f, 1e-5f);
    EXPECT_NEAR(rows.w[0], -2.0f, 1e-5f);
    EXPECT_NEAR(rows.u[1], current, 1e-5f);
    EXPECT_NEAR(rows.v[1], 1.0f, 1e-5f);
    EXPECT_EQ(xprev, x);  // the update switch
  }
  // Any other mode pair: no current.
  std::vector<double> xprev = before;
  Rows rows(2);
  // With imode 2 the call returns before the velocity loop, so even iupd 1 leaves xprev as it was.
  CABLE_CURRENT(2, 1, 0.0f, 0.1f, 1, 1, x, xprev, 2, rows.LCUR, rows.NCUR, rows.z, rows.u, rows.v,
                rows.w, 6, rows.ierr);
  EXPECT_EQ(rows.LCUR, 0);
  EXPECT_EQ(rows.NCUR, 0);
  EXPECT_EQ(xprev, before);
}

// Arguments and outputs of one CABLE_RUNPARAM call. The outputs start at zero, so the lumping
// values stay zero when there is no bottom.
struct Params {
  std::array<float, 8> rincr{};
  std::array<std::int32_t, 6> istage{};
  std::array<float, 10> rstage{};
  float tolnor = 0, acc = 0, rlfac0 = 0, rlfacf = 0;
  std::int32_t inorm = 0, icon = 0, iconst = 0, maxlump = 0;
  void run(std::int32_t imode, std::int32_t ibot, const std::vector<std::int32_t>& rec,
           const std::vector<float>& bottom) {
    const std::array<float, 2> tol{1.0e-3f, 1.0e-6f};
    CABLE_RUNPARAM(imode, ibot, rec, bottom, tol, rincr, istage, rstage, tolnor, acc, inorm, icon,
                   iconst, rlfac0, rlfacf, maxlump);
  }
};

TEST_F(LineSystemHelpers, RunParametersOfTheReadersDefaults) {
  std::vector<std::int32_t> rec(20, 0);
  // Index 13 is record word 14: method, largest and smallest number of increments, then the same
  // three for the dynamic analysis; index 19 is the iteration limit.
  rec[13] = 1, rec[14] = 100, rec[15] = 5;  // static
  rec[16] = 2, rec[17] = 2, rec[18] = 1;    // dynamic
  rec[19] = 25;
  const std::vector<float> bottom{0, 0, 0, 0, 0, 1, 1e3f, 0.5f, 0, 1.0f, 0.01f, 2.5f};

  Params st;
  st.run(0, 1, rec, bottom);
  // Each stage holds the iteration limit, 100 - 1 and the method. The smallest count of 5 plays no
  // part with constant increments.
  EXPECT_EQ(st.istage, (std::array<std::int32_t, 6>{25, 99, 1, 25, 99, 1}));
  EXPECT_EQ(st.iconst, 1);
  for (std::size_t s = 0; s < 2; ++s) {
    EXPECT_FLOAT_EQ(st.rincr[4 * s], 0.01f);
    EXPECT_FLOAT_EQ(st.rincr[4 * s + 1], 1.0e-3f);
    EXPECT_FLOAT_EQ(st.rincr[4 * s + 2], 0.01f);
    EXPECT_FLOAT_EQ(st.rincr[4 * s + 3], 0.01f);
    EXPECT_FLOAT_EQ(st.rstage[5 * s], 1.0f);
    EXPECT_FLOAT_EQ(st.rstage[5 * s + 2], 3.0f);
    EXPECT_FLOAT_EQ(st.rstage[5 * s + 4], -1.0f);
  }
  EXPECT_FLOAT_EQ(st.tolnor, 1.0e-6f);
  EXPECT_FLOAT_EQ(st.acc, 1.0e-16f);
  EXPECT_EQ(st.inorm, 3);
  EXPECT_EQ(st.icon, 1);
  EXPECT_FLOAT_EQ(st.rlfac0, 1.0f);
  EXPECT_FLOAT_EQ(st.rlfacf, 0.01f);
  EXPECT_EQ(st.maxlump, 3);  // 2.5 rounds up

  Params dyn;
  dyn.run(1, 0, rec, bottom);
  EXPECT_EQ(dyn.istage, (std::array<std::int32_t, 6>{25, 0, 2, 25, 0, 2}));
  EXPECT_EQ(dyn.iconst, 0);
  // Start, tolerance, smallest and largest increment: 1 / 2 and 1 / 1 bound the range, and the
  // start is max(0.5, 1 / 5).
  EXPECT_EQ((std::array<float, 4>{dyn.rincr[0], dyn.rincr[1], dyn.rincr[2], dyn.rincr[3]}),
            (std::array<float, 4>{0.5f, 1.0e-3f, 0.5f, 1.0f}));
  EXPECT_FLOAT_EQ(dyn.rstage[0], 0.0f);
  EXPECT_EQ(dyn.maxlump, 0);  // no bottom: untouched

  // Constant increments of one: no convergence control, adaptive formulas.
  rec[13] = 1, rec[14] = 1, rec[15] = 1;
  Params one;
  one.run(0, 0, rec, bottom);
  // 1 - 1 = 0, so the increment comes from the variable branch as max(1, 1 / 5) = 1.
  EXPECT_EQ(one.istage[1], 0);
  EXPECT_EQ(one.iconst, 1);
  EXPECT_FLOAT_EQ(one.rincr[0], 1.0f);
}

TEST_F(LineSystemHelpers, BodyCouplingPlacesTheNodeAndTakesTheEndForce) {
  const float yaw = 0.5f;
  const std::array<float, 6> pos{100.0f, 50.0f, -5.0f, 0.0f, 0.0f, yaw};
  const std::array<std::int32_t, 5> conn{0, 0, 2, 1, 3};  // element 2, end 1, node 3
  std::array<float, 10> res{};
  res[7] = 10.0f, res[8] = 0.0f, res[9] = 2.0f;  // attachment point
  std::vector<double> x(12, 0.0);
  // Starts at one so that adding can be told from overwriting.
  std::array<float, 6> fbody{1, 1, 1, 1, 1, 1};
  std::array<float, 7> chan{};
  std::vector<double> fel(12, 0.0);
  fel[6] = 300.0, fel[7] = -400.0, fel[8] = 0.0;  // element 2, end 1
  fel[9] = -7.0;                                  // end 2: not taken
  std::int32_t ierr = 0;

  FEBODY(1, pos, conn, res, fbody, x, fel, chan, 6, ierr);
  // Yaw 0.5 turns the arm (10, 0, 2) into about (8.776, 4.794, 2), which puts the node near
  // (108.776, 54.794, -3).
  EXPECT_NEAR(x[6], 100.0 + 10.0 * std::cos(yaw), 1e-4);
  EXPECT_NEAR(x[7], 50.0 + 10.0 * std::sin(yaw), 1e-4);
  EXPECT_NEAR(x[8], -3.0, 1e-5);
  // Mode 1 must leave the tension word alone.
  EXPECT_EQ(res[0], 0.0f);

  FEBODY(2, pos, conn, res, fbody, x, fel, chan, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_FLOAT_EQ(res[0], 500.0f);
  EXPECT_FLOAT_EQ(res[1], -300.0f);
  EXPECT_FLOAT_EQ(res[2], 400.0f);
  // Body axes: the global force turned back by the yaw.
  const float fx = -300.0f * std::cos(yaw) + 400.0f * std::sin(yaw);
  // fx is about -71.5 and fy about 494.9, so the yaw moment 10 * fy is near 4949.
  const float fy = 300.0f * std::sin(yaw) + 400.0f * std::cos(yaw);
  EXPECT_NEAR(res[4], fx, 1e-3f);
  EXPECT_NEAR(res[5], fy, 1e-3f);
  EXPECT_FLOAT_EQ(chan[0], 500.0f);
  EXPECT_NEAR(chan[4], -2.0f * fy, 1e-2f);  // r x f with r = (10, 0, 2)
  EXPECT_NEAR(chan[5], 2.0f * fx, 1e-2f);
  EXPECT_NEAR(chan[6], 10.0f * fy, 1e-2f);
  EXPECT_NEAR(fbody[0], 1.0f + fx, 1e-3f);
  EXPECT_NEAR(fbody[5], 1.0f + 10.0f * fy, 1e-2f);
}

}  // namespace
}  // namespace orva::line_system_helpers_test
