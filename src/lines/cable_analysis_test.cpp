/*
 * Checks the band driver ORVA_CASANA on a 20-element chain against the elastic catenary and
 * against the exact text it prints. Catenary supplies the chain and the expected shape, while
 * StagedRun adds stage arrays and work vectors and makes the call. An analysis moves the
 * coordinates in its model, so the tests build a new StagedRun for each one. The increment lines
 * need iprint 1, the default here.
 */
#include "lines/cable_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "lines/cable_test_model.h"

namespace orva::cable_analysis_test {
namespace {

using cable_test::chain;
using cable_test::Model;

class CableAnalysis : public test_support::FolderConsoleTest {};

// A model with its stage arrays (two stages) and the driver's own work vectors.
struct StagedRun {
  Model m;
  // For each stage: at most 20 iterations, no convergence control, constant increments. The second
  // set is read only with ibot 3.
  std::vector<std::int32_t> istage{20, 0, 1, 20, 0, 1};
  // Built from a count and a value, five entries per stage; braces around 10 and 0.0f would make a
  // vector of two elements.
  std::vector<float> rstage = std::vector<float>(10, 0.0f);
  std::vector<float> rincr{0.2f, 1.0e-3f, 0.01f, 0.5f, 0.2f, 1.0e-3f, 0.01f, 0.5f};
  std::vector<std::int32_t> idof;
  std::vector<double> r0;
  std::int32_t iprint = 1;
  std::int32_t LCUR = 0;
  std::int32_t idump = 0, mdump = 0, itotal = 0, iconst = 0;
  float tolnor = 1.0e-9f;

  // The body reads from m because model has already been moved from.
  explicit StagedRun(Model model) : m(std::move(model)) {
    idof = m.codes;
    r0.assign(m.r.size(), 0.0);
  }
  // ncur, LCUR and itotal go in by reference, so a test can inspect what the driver left in them.
  std::int32_t analyse() {
    std::int32_t ierr = 0;
    ORVA_CASANA(iprint, m.nel, m.lrec, 0, m.ncur, m.icrsmt, m.crs, m.ea, m.eleng, m.cux, m.cuy,
                m.cuz, m.curlev, LCUR, m.x, m.inod, idof, 3 * m.nnod, m.neq, m.mband, m.ibot,
                m.bottom, m.nnod, 0, m.nspri, m.spring, m.sprtyp, m.sprtab, m.nbody, 0, m.nforc,
                m.fdof, m.force, m.body, m.btypes, m.acc, m.inorm, tolnor, istage, rstage, rincr,
                m.icon, m.fel, m.q, m.iloadm, m.ibflag, m.fload, m.eqn, m.r, m.band, m.start, r0,
                idump, mdump, itotal, ierr, 6, iconst);
    return ierr;
  }
};

// The elastic catenary through both ends of a 20-element chain, solved in load stages.
struct Catenary {
  // Twenty elements share L = 120, so one is 6 long. The constructor places the chain's end with
  // the same values that expect_solved uses, which is what makes the interior points comparable.
  static constexpr double w = 1.2, EA = 2.0e4, L = 120.0, th = 35.0, vs = -20.0;
  double span = 0, rise = 0;
  Catenary() { cable_test::catenary_point(w, EA, th, vs, L, span, rise); }
  Model model() const {
    return chain(20, static_cast<float>(w), static_cast<float>(L / 20), static_cast<float>(EA),
                 span, rise, 15.0);
  }
  // Compares the 19 interior nodes. The view counts from 1 with three coordinates per node, so k =
  // 1 reads entries 4 (x) and 6 (z). The tolerance is relative to the span.
  void expect_solved(const Model& m, double tol) const {
    for (std::int32_t k = 1; k < 20; ++k) {
      double xe = 0, ze = 0;
      cable_test::catenary_point(w, EA, th, vs, k * L / 20, xe, ze);
      const View1<const double> x(m.x);
      EXPECT_NEAR(x(3 * k + 1), xe, tol * span) << k;
      EXPECT_NEAR(x(3 * k + 3), ze, tol * span) << k;
    }
  }
};

// Matches the prefix at the start of a line and keeps the print order, so the result has one entry
// per increment.
std::vector<std::string> increment_lines(const std::vector<std::string>& lines) {
  std::vector<std::string> found;
  for (const auto& l : lines)
    if (l.rfind("     Increment no : ", 0) == 0) found.push_back(l);
  return found;
}

TEST_F(CableAnalysis, ConstantIncrementsReleaseTheLoadInFifths) {
  const Catenary c;
  StagedRun run(c.model());
  run.rincr[1] = 1.0f;  // loose intermediate increments: only the last reaches tolnor
  ASSERT_EQ(run.analyse(), 0) << output();
  c.expect_solved(run.m, 1e-6);
  EXPECT_GT(run.itotal, 0);
  // The scaling factor is the part still held back after the increment is applied, hence 0.8 in
  // the first line and 0 in the last.
  const std::vector<std::string> expected{
      "     Increment no :   1  Increment : 0.200000  Scaling factor : 0.800000",
      "     Increment no :   2  Increment : 0.200000  Scaling factor : 0.600000",
      "     Increment no :   3  Increment : 0.200000  Scaling factor : 0.400000",
      "     Increment no :   4  Increment : 0.200000  Scaling factor : 0.200000",
      "     Increment no :   5  Increment : 0.200000  Scaling factor : 0.000000"};
  EXPECT_EQ(increment_lines(output_lines()), expected);
  const std::string out = output();
  EXPECT_NE(out.find("     ---  Test Print of Incrementation/Iteration Procedure ---"),
            std::string::npos);
  EXPECT_NE(out.find("     Total number of iterations : "), std::string::npos);
}

// Hard increments (more than 7 iterations) halve the next one, easy ones (fewer than 3) double
// it up to dsmax; the stage ends when the load is complete.
TEST_F(CableAnalysis, AdaptiveIncrementsFollowTheIterationCount) {
  const Catenary c;
  // The intermediate tolerance steers the iteration count: with 1.0 the first increment is a hard
  // one, with 1.0e5 an easy one.
  for (const float tolinc : {1.0f, 1.0e5f}) {
    StagedRun run(c.model());
    run.istage[2] = 2;
    run.rincr[0] = 0.1f;
    run.rincr[1] = tolinc;
    ASSERT_EQ(run.analyse(), 0) << output();
    c.expect_solved(run.m, 1e-6);
    const auto lines = increment_lines(output_lines());
    ASSERT_GE(lines.size(), 3u) << output();
    // dsmin = 0.01 allows at most 1/0.01 = 100 increments.
    ASSERT_LE(lines.size(), 100u);
    EXPECT_EQ(lines[0], "     Increment no :   1  Increment : 0.100000  Scaling factor : 0.900000");
    if (tolinc < 10.0f) {
      EXPECT_EQ(lines[1], "     Increment no :   2  Increment : 0.050000  Scaling factor : 0.850000")
          << output();
    } else {
      EXPECT_EQ(lines[1], "     Increment no :   2  Increment : 0.200000  Scaling factor : 0.700000")
          << output();
      EXPECT_EQ(lines[2], "     Increment no :   3  Increment : 0.400000  Scaling factor : 0.300000");
      // Doubling 0.4 would give 0.8, but dsmax holds it at 0.5. That exceeds the remaining 0.3,
      // and the factor is printed as 0 and not -0.2.
      EXPECT_EQ(lines[3], "     Increment no :   4  Increment : 0.500000  Scaling factor : 0.000000");
    }
    EXPECT_NE(lines.back().find("Scaling factor : 0.000000"), std::string::npos);
    // The next pass looks at the first lines printed, so this pass's text has to go.
    clear_output();
  }
}

TEST_F(CableAnalysis, IncrementAboveOneIsOneIncrement) {
  const Catenary c;
  StagedRun run(c.model());
  run.rincr[0] = 2.0f;
  // The full load comes in a single solve, so the limit is raised from 20.
  run.istage[0] = 50;
  ASSERT_EQ(run.analyse(), 0) << output();
  EXPECT_EQ(increment_lines(output_lines()),
            std::vector<std::string>{
                "     Increment no :   1  Increment : 1.000000  Scaling factor : 0.000000"});
  c.expect_solved(run.m, 1e-6);
}

TEST_F(CableAnalysis, BottomStageTwoRunsASecondStage) {
  const Catenary c;
  StagedRun run(c.model());
  run.m.ibot = 3;
  // Point (0, 0, -1000), normal (0, 0, 1), contact distance 0.5: a level plane far below a chain
  // of length 120. The test is thus about the second stage, with five increments in either stage,
  // and not about contact.
  run.m.bottom = {0.0f, 0.0f, -1000.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.5f, 0.0f};
  ASSERT_EQ(run.analyse(), 0) << output();
  const std::string out = output();
  std::size_t boxes = 0;
  for (std::size_t p = out.find("Test Print of Incrementation"); p != std::string::npos;
       p = out.find("Test Print of Incrementation", p + 1))
    ++boxes;
  EXPECT_EQ(boxes, 2u);
  EXPECT_EQ(increment_lines(output_lines()).size(), 10u);
}

TEST_F(CableAnalysis, CurrentCodesAreCheckedFirst) {
  const Catenary c;
  StagedRun bad(c.model());
  bad.LCUR = -1;
  // LCUR -1 needs one entry per node, and the chain has more than 5 nodes. Comparing the whole
  // output also shows that no stage was started.
  bad.m.ncur = 5;
  EXPECT_EQ(bad.analyse(), -2);
  const std::vector<std::string> expected{"",
                                          "     ** Error in routine ORVA_CASANA **",
                                          "",
                                          "     Iconsistent current specification",
                                          "     LCUR=   -1 NCUR=    5",
                                          ""};
  EXPECT_EQ(output_lines(), expected);

  // LCUR stays 0 here, so the five points are dropped and the analysis runs on without current.
  StagedRun dropped(c.model());
  dropped.iprint = 0;
  dropped.m.ncur = 5;
  EXPECT_EQ(dropped.analyse(), 0);
  EXPECT_EQ(dropped.m.ncur, 0);
}

TEST_F(CableAnalysis, FailedStageIsReportedFromBothDrivers) {
  const Catenary c;
  StagedRun run(c.model());
  run.iprint = 0;
  // A dump request fails the stage before any solve, so no diverging model is needed. The headings
  // appear even with iprint 0.
  run.mdump = 1;
  EXPECT_EQ(run.analyse(), -1);
  const std::string out = output();
  const auto at = [&](const char* s) { return out.find(s); };
  ASSERT_NE(at("** Error in routine CABSOL **"), std::string::npos);
  ASSERT_NE(at("** Error in routine ORVA_CASANA **"), std::string::npos);
  EXPECT_LT(at("** Error in routine CABSOL **"), at("** Error in routine ORVA_CASANA **"));
}

TEST_F(CableAnalysis, ConvergenceControlFadesOverConstantIncrements) {
  const Catenary c;
  StagedRun run(c.model());
  // Over the five increments cofac falls through 0.8, 0.6, 0.4 and 0.2 to 0. The vectors count
  // from 0, so rstage[0] is rstage(1) in the driver.
  run.iconst = 1;
  run.istage[1] = 4;       // idiag = N - 1
  run.rstage[0] = 1.0f;    // cofac
  run.rstage[2] = 3.0f;    // ipred
  run.rstage[4] = -1.0f;   // astif: the mean diagonal at the first iteration
  run.iprint = 0;
  ASSERT_EQ(run.analyse(), 0) << output();
  c.expect_solved(run.m, 1e-6);
  // With idiag above 0 the driver writes astif back, so the negative input must have been
  // replaced.
  EXPECT_GT(run.rstage[4], 0.0f);
}

}  // namespace
}  // namespace orva::cable_analysis_test
