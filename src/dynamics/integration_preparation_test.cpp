#include "dynamics/integration_preparation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "base/fixed_text.h"
#include "base/test_support.h"
#include "base/units.h"
#include "dynamics/integration_test_run.h"
#include "dynamics/positioning_initial_state.h"
#include "runadmin/id_map.h"
#include "runadmin/nonlinear_body_start.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"

namespace orva::integration_preparation_test {
namespace {

using I32 = std::int32_t;
using test_system::BodySpec;
using test_system::IntegrationRun;
using test_system::RunSpec;

// One body's retardation data: its sampling interval and its terms' values.
struct Retardation {
  float dtau = 0;
  std::vector<std::vector<float>> terms;
};

class PreparationTest : public test_support::FolderConsoleTest {
 protected:
  std::unique_ptr<IntegrationRun> run;
  sysdb::kbdy::Record<I32> kbdy(I32 b) {
    return sysdb::record(sysdb::kbdy::kLayout, run->array<I32>(sysdb::ipdms::KBDY), b,
                         IntegrationRun::kNikbdy);
  }
  // Prepares bodies with the retardation data R (one entry per body) in arrays sized HISTORY
  // (669) and FUNCTIONS (690) words. The status of the preparation.
  I32 prepare(const std::vector<Retardation>& r, I32 history, I32 functions, I32 lpu = 6) {
    std::vector<BodySpec> bodies(r.size());
    I32 ierr = 0;
    run = std::make_unique<IntegrationRun>(600'000);
    run->prepare(bodies, RunSpec{}, [&](IntegrationRun& rr) {
      std::vector<I32> kretf;
      std::vector<float> retf;
      for (std::size_t b = 0; b < r.size(); ++b) {
        const auto k = sysdb::record(sysdb::kbdy::kLayout, rr.array<I32>(sysdb::ipdms::KBDY),
                                     static_cast<I32>(b + 1), IntegrationRun::kNikbdy);
        if (r.at(b).terms.empty()) continue;
        k(sysdb::kbdy::kRetardationSteps) = static_cast<I32>(r.at(b).terms.front().size());
        k(sysdb::kbdy::kRetardationStart) = static_cast<I32>(retf.size()) + 1;
        k(sysdb::kbdy::kRetardationUse) = static_cast<I32>(r.at(b).terms.size());
        k(sysdb::kbdy::kFirstRetardationTerm) = static_cast<I32>(kretf.size()) + 1;
        const I32 block = static_cast<I32>(retf.size());
        retf.push_back(r.at(b).dtau);
        I32 dof = 1;
        for (const std::vector<float>& t : r.at(b).terms) {
          kretf.insert(kretf.end(), {dof, dof, static_cast<I32>(t.size()),
                                     static_cast<I32>(retf.size()) - block + 1});
          retf.insert(retf.end(), t.begin(), t.end());
          ++dof;
        }
      }
      I32 status = 0;
      const auto isys =
          layout::record_view(sysdb::isys::kLayout, rr.array<I32>(sysdb::ipdms::ISYS));
      isys(sysdb::isys::NIKRET) = static_cast<I32>(kretf.size());
      isys(dynarr::isys::kHistoryWords) = history;
      isys(dynarr::isys::kRetardationWords) = functions;
      const View1<I32> k = rr.define_array<I32>(sysdb::ipdms::KRETF, std::ssize(kretf), status);
      std::copy(kretf.begin(), kretf.end(), k.begin());
      const View1<float> f = rr.define_array<float>(sysdb::ipdms::RETF, std::ssize(retf), status);
      std::copy(retf.begin(), retf.end(), f.begin());
    }, ierr, lpu);
    return ierr;
  }
};

TEST_F(PreparationTest, RetardationFunctionsResampledToTheTimeStep) {
  const float dt = RunSpec{}.dt;
  // Body 1 sampled at the time step, body 2 without functions, body 3 at twice the step.
  const Retardation at_step{dt, {{1, 2, 3, 2, 1, 0.5f}, {4, 3, 2, 1, 0, 0}}};
  const Retardation none{};
  const Retardation coarse{2 * dt, {{0, 1, 4, 9, 16}}};
  ASSERT_EQ(prepare({at_step, none, coarse}, 6 * 6 + 6 * 9, 1 + 2 * 7 + 1 + 10), 0);
  const View1<const float> f = run->array<float>(dynarr::kRetardationFunctions);
  const View1<const I32> terms = run->array<I32>(dynarr::kRetardationTerms);
  const View1<const I32> hist = run->array<I32>(dynarr::kVelocityHistory);
  EXPECT_EQ(f(1), dt);
  // Values kept but the first, which becomes minus the sum of the others.
  const std::array<float, 6> first = {-8.5f, 2, 3, 2, 1, 0.5f};
  for (I32 k = 1; k <= 6; ++k) EXPECT_NEAR(f(1 + k), View1<const float>(first)(k), 1e-5) << k;
  EXPECT_EQ(terms(3), 6);
  EXPECT_EQ(terms(4), 2);
  EXPECT_EQ(terms(4 + 4), 2 + 7);  // the second term after the first and its free word
  EXPECT_NEAR(f(9), -6.0f, 1e-5);
  // Body 2 takes no room; body 3's block follows body 1's.
  EXPECT_EQ(kbdy(1)(sysdb::kbdy::kRetardationBlock), 1);
  EXPECT_EQ(kbdy(2)(sysdb::kbdy::kRetardationBlock), 0);
  EXPECT_EQ(kbdy(3)(sysdb::kbdy::kRetardationBlock), 16);
  EXPECT_EQ(f(16), 2 * dt);
  // A function of n points at twice the step gets 2n - 1 points, interpolated between.
  EXPECT_EQ(terms(8 + 3), 9);
  EXPECT_EQ(kbdy(3)(sysdb::kbdy::kHistoryLength), 9);
  EXPECT_NEAR(f(16 + 1 + 2), 1.0f, 1e-5);
  EXPECT_NEAR(f(16 + 1 + 8), 16.0f, 1e-5);
  float sum = 0;
  for (I32 k = 2; k <= 9; ++k) sum += f(16 + k);
  EXPECT_NEAR(f(17), -sum, 1e-4);
  EXPECT_EQ(hist(1), 1);
  EXPECT_EQ(hist(2), 6);
  EXPECT_EQ(hist(5), 1 + 36);
  EXPECT_EQ(hist(6), 9);
}

TEST_F(PreparationTest, ArraysTooShortForTheFunctionsFailCleanly) {
  const float dt = RunSpec{}.dt;
  const Retardation r{dt, {{1, 2, 3, 2, 1, 0.5f}}};
  for (const auto& [history, functions, array] :
       {std::tuple{72, 15, 690}, std::tuple{71, 16, 669}}) {
    SCOPED_TRACE(array);
    restart();
    EXPECT_EQ(prepare({r, r}, history, functions), -1);
    EXPECT_TRUE(shown("PREINT"));
    EXPECT_TRUE(shown(std::to_string(array)));
  }
}

TEST_F(PreparationTest, AFunctionTooShortForTheSplineIsAWarning) {
  const float dt = RunSpec{}.dt;
  const Retardation r{dt, {{1, 2, 3}}};
  EXPECT_EQ(prepare({r}, 100, 100), 1);
  EXPECT_TRUE(shown("WARNING"));
  const View1<const float> f = run->array<float>(dynarr::kRetardationFunctions);
  EXPECT_EQ(f(2), 0.0f);
  EXPECT_EQ(f(3), 0.0f);
}

// The first value of a resampled kernel becomes minus the sum of the others, which removes the
// kernel's whole integral. A kernel K(t) = 3000 exp(-t/2) integrates to 6000 Ns/m, all of its
// absolute integral: the correction changes it by 100 %, which is warned on the print file and
// the screen with the body and the degrees of freedom. K(t) = 6000 (1 - t/1.5) exp(-t/1.5)
// integrates to 6000 (1.5 - 1.5) = 0, so its correction changes nothing worth a warning.
TEST_F(PreparationTest, ZeroSumCorrectionOfAKernelWithAnIntegralIsWarned) {
  constexpr I32 kPrint = 10;
  const float dt = RunSpec{}.dt;
  const auto sampled = [&](auto kernel) {
    std::vector<float> v(301);  // to 30 s, where both kernels have died out
    for (std::size_t k = 0; k < v.size(); ++k) v[k] = kernel(static_cast<float>(k) * dt);
    return v;
  };
  const std::vector<float> decaying =
      sampled([](float t) { return 3000.0f * std::exp(-t / 2.0f); });
  const std::vector<float> radiation =
      sampled([](float t) { return 6000.0f * (1.0f - t / 1.5f) * std::exp(-t / 1.5f); });
  for (const auto& [kernel, warned] : {std::tuple{decaying, true}, std::tuple{radiation, false}}) {
    SCOPED_TRACE(warned);
    restart();
    const std::string name = warned ? "warned.lis" : "quiet.lis";
    ASSERT_EQ(units().open(kPrint, name, OpenOptions{}), 0);
    const Retardation r{dt, {std::vector<float>(301, 0.0f), kernel}};
    EXPECT_EQ(prepare({r}, 6 * 301, 1 + 2 * 302, kPrint), 0);
    units().close(kPrint);
    const std::string print = read_file(name);
    // The rule holds either way.
    const View1<const float> f = run->array<float>(dynarr::kRetardationFunctions);
    double others = 0.0;
    for (I32 k = 2; k <= 301; ++k) others += f(303 + k);
    EXPECT_NEAR(f(304), -others, 1e-3 * std::abs(others) + 1e-3);
    const std::string named = "RETARDATION FUNCTION OF BODY   1 FORCE DOF 2 VELOCITY DOF 2";
    EXPECT_EQ(print.find(named) != std::string::npos, warned) << print;
    EXPECT_EQ(shown(named), warned) << output();
    EXPECT_EQ(print.find("CHANGES ITS INTEGRAL BY  100.0 %") != std::string::npos, warned);
    EXPECT_FALSE(shown("DOF 1"));  // the zero term has nothing to change
  }
}

TEST(Preparation, DampingStateClearedForWireCouplingsOnly) {
  constexpr I32 kWords = 30;
  std::vector<I32> kcpl(10 * kWords, 0);
  for (I32 c = 1; c <= 10; ++c) {
    const auto rec = sysdb::record(sysdb::kcpl::kLayout, View1<I32>(kcpl), c, kWords);
    rec(sysdb::kcpl::kType) = c;
    rec(sysdb::kcpl::kTensionerBuilt) = 5;
  }
  INIT_DMP(kWords, kcpl, 10);
  for (I32 c = 1; c <= 10; ++c) {
    const I32 expected = c == 2 || c == 3 || c == 7 ? 0 : 5;
    EXPECT_EQ(sysdb::record(sysdb::kcpl::kLayout, View1<I32>(kcpl), c,
                            kWords)(sysdb::kcpl::kTensionerBuilt),
              expected);
  }
}

// exp(A DT) of a 2 x 2 matrix (row by row) by scaling, Taylor series and squaring.
std::array<double, 4> expm(std::array<double, 4> a, double dt) {
  for (double& v : a) v *= dt / 1024;
  std::array<double, 4> e = {1, 0, 0, 1}, term = {1, 0, 0, 1};
  for (int k = 1; k < 20; ++k) {
    term = {(term[0] * a[0] + term[1] * a[2]) / k, (term[0] * a[1] + term[1] * a[3]) / k,
            (term[2] * a[0] + term[3] * a[2]) / k, (term[2] * a[1] + term[3] * a[3]) / k};
    for (int i = 0; i < 4; ++i) e[i] += term[i];
  }
  for (int s = 0; s < 10; ++s) {
    e = {e[0] * e[0] + e[1] * e[2], e[0] * e[1] + e[1] * e[3], e[2] * e[0] + e[3] * e[2],
         e[2] * e[1] + e[3] * e[3]};
  }
  return e;
}

TEST(PositioningFilters, DiscreteSetsAreTheMatrixExponential) {
  const double w = 0.2 * std::numbers::pi, dt = 0.5;
  // Tolerance 1e-6, relative for large coefficients (a weak wave filter divides by a small
  // difference formed in single precision).
  const auto check = [&](const std::array<double, 4>& a, bool wave, float sw, double tol) {
    const std::array<double, 4> phi = expm(a, dt);  // phi11, phi12, phi21, phi22
    std::array<float, 6> set{};
    dp_filter_set(static_cast<float>(w), static_cast<float>(dt), wave, sw, set);
    const std::array<double, 6> expected = {phi[0], phi[2], phi[1], phi[3], 1 - phi[0], -phi[2]};
    for (std::size_t k = 0; k < 6; ++k) {
      EXPECT_NEAR(set.at(k), expected.at(k), tol * std::max(1.0, std::abs(expected.at(k)))) << k;
    }
  };
  check({-1.4 * w, 1, -w * w, 0}, false, 0.0f, 1e-6);
  // Wave filters: the strength 0.5 gives zeta 0.449, 0 gives 0.699 and 1 gives 0.199.
  for (const auto& [sw, zeta, tol] : {std::tuple{0.5f, 0.449, 1e-6}, std::tuple{0.0f, 0.699, 1e-4},
                                      std::tuple{1.0f, 0.199, 1e-6}}) {
    SCOPED_TRACE(sw);
    const double b = 2 * (0.7 * w - zeta * w);
    check({-1.4 * w, w * w / b, -b, 0}, true, sw, tol);
  }
}

// The mass preparation reads each slender element's records at the record lengths of the
// system words, not at the totals of the arrays.
TEST_F(PreparationTest, SlenderElementMassesReadRecordByRecord) {
  constexpr I32 kInts = 10, kReals = 23, kElements = 3;
  BodySpec b;
  b.mass = 100.0f;
  IntegrationRun r(600'000);
  I32 ierr = 0;
  r.prepare({b}, RunSpec{}, [&](IntegrationRun& rr) {
    I32 status = 0;
    const auto isys = layout::record_view(sysdb::isys::kLayout, rr.array<I32>(sysdb::ipdms::ISYS));
    isys(sysdb::isys::NIKDHF) = kInts * kElements;
    isys(sysdb::isys::NIRDHF) = kReals * kElements;
    isys(sysdb::isys_reader::kSlenderInts) = kInts;
    isys(sysdb::isys_reader::kSlenderReals) = kReals;
    const auto k = sysdb::record(sysdb::kbdy::kLayout, rr.array<I32>(sysdb::ipdms::KBDY), 1,
                                 IntegrationRun::kNikbdy);
    k(sysdb::kbdy::kSlenderCount) = kElements;
    sysdb::record(sysdb::irbdy::kLayout, rr.array<I32>(sysdb::ipdms::IRBDY), 1,
                  IntegrationRun::kNirbdy)(sysdb::irbdy::kSlenderElements) = 1;
    rr.define_array<I32>(sysdb::ipdms::KDHF, kInts * kElements, status);  // point elements
    const View1<float> rdhf = rr.define_array<float>(sysdb::ipdms::RDHF, kReals * kElements, status);
    for (I32 e = 1; e <= kElements; ++e) rdhf(kReals * (e - 1) + 2) = static_cast<float>(e);
  }, ierr, 6);
  ASSERT_EQ(ierr, 0) << output();
  const View1<const float> bodmas = r.array<float>(dynarr::BODMAS);
  EXPECT_FLOAT_EQ(bodmas(1), 100.0f + 1 + 2 + 3);
}

TEST_F(PreparationTest, PositioningBlocksFollowOneAnotherInBodyOrder) {
  constexpr I32 kNikbdy = 170, kNirbdy = 60, kNfixbd = 100;
  std::vector<I32> isys(250, 0), kbdy(3 * kNikbdy, 0), rbdy(3 * kNirbdy, 0), kdyn(2 * 40, 0);
  const auto s = layout::record_view(sysdb::isys::kLayout, View1<I32>(isys));
  s(sysdb::isys::NFIXBD) = kNfixbd;
  s(sysdb::isys::MAXTHR) = 2;
  std::vector<float> rdyn(2 * 80, 0.0f), rthr(20, 0.0f), rmas(21, 1.0f), amas(108, 0.0f),
      cog(9, 0.0f), dpstat(146 + 95, -1.0f);
  std::vector<double> state(36, 0.0);
  const auto body = [&](I32 b) {
    return sysdb::record(sysdb::kbdy::kLayout, View1<I32>(kbdy), b, kNikbdy);
  };
  // Body 1: the first layout, controller type 1, two thrusters; body 3: controller type 3.
  for (I32 b : {1, 3}) {
    sysdb::record(sysdb::irbdy::kLayout, View1<I32>(rbdy), b, kNirbdy)(sysdb::irbdy::kDpGroup) = 1;
    body(b)(sysdb::kbdy::kDpGroupKind) = 1;
    body(b)(sysdb::kbdy::kDpRecord) = b == 1 ? 1 : 41;
    body(b)(sysdb::kbdy::kDpRealRecord) = b == 1 ? 1 : 81;
  }
  body(1)(sysdb::kbdy::kThrusterCount) = 2;
  body(1)(sysdb::kbdy::kAmasStart) = 1;
  body(1).words()(kNfixbd + 2 + 1) = 0;
  body(1).words()(kNfixbd + 2 + 2) = 10;
  const View1<float> thr(rthr);
  thr(1) = 1.0f;   // x
  thr(5) = 10.0f;  // thrust along x
  thr(10 + 2) = 2.0f;
  thr(10 + 5) = 5.0f;
  const View1<I32> kd(kdyn);
  kd(2) = 1;
  kd(40 + 2) = 3;
  const View1<float> rd(rdyn);
  rd(13) = 100.0f;
  rd(14) = 200.0f;
  rd(15) = 300.0f;
  rd(45 + 7) = 2.0f;  // integral gains: surge 2, sway 0, yaw 4
  rd(45 + 9) = 4.0f;
  rd(45 + 10) = 0.1f;
  rd(45 + 11) = rd(45 + 12) = rd(45 + 13) = 0.05f;
  View1<double>{state}(1) = 3.0;
  std::vector<I32> ipdpst(3, 0);
  I32 ierr = 0;
  INIDYN(isys, kNikbdy, kbdy, kNirbdy, rbdy, state, rmas, amas, cog, kdyn, rdyn, 0.5f, 3, rthr,
         ipdpst, dpstat, 6, ierr);
  ASSERT_EQ(ierr, 0) << output();
  EXPECT_EQ(ipdpst, (std::vector<I32>{1, 0, 147}));
  const View1<const float> block(dpstat);
  EXPECT_FLOAT_EQ(block(24), 15.0f);
  EXPECT_FLOAT_EQ(block(25), 0.0f);
  EXPECT_FLOAT_EQ(block(26), -10.0f);
  // One integral gain 0: the initial force over the others, 0 in its place.
  EXPECT_FLOAT_EQ(block(144), 50.0f);
  EXPECT_EQ(block(145), 0.0f);
  EXPECT_FLOAT_EQ(block(146), 75.0f);
  EXPECT_EQ(block(117), 3.0f);
  EXPECT_EQ(block(135), 3.0f);  // ub
  EXPECT_EQ(block(146 + 1), 0.0f);  // body 3's block cleared
  EXPECT_EQ(block(146 + 60), 0.0f);
}

// RDYN 13-15 hold the initial DP force, the force that balances the environment; the Kalman
// filter's bias is the environmental load itself, minus that force: given directly (KDYN word 6
// not 0) or as the current velocity whose drag makes it (word 6 = 0: r = -F0 / drag, the
// velocity sign(r) sqrt|r|; 100 / 4 gives -5, 200 with no drag coefficient gives 1).
TEST_F(PreparationTest, KalmanBiasIsTheLoadTheInitialDpForceBalances) {
  constexpr I32 kNikbdy = 170, kNirbdy = 60, kNfixbd = 100;
  for (const auto& [direct, want] : {std::tuple{1, std::array<float, 3>{-100, -200, -300}},
                                     std::tuple{0, std::array<float, 3>{-5, 1, -300}}}) {
    SCOPED_TRACE(direct);
    std::vector<I32> isys(250, 0), kbdy(kNikbdy, 0), rbdy(kNirbdy, 0), kdyn(40, 0);
    layout::record_view(sysdb::isys::kLayout, View1<I32>{isys})(sysdb::isys::NFIXBD) = kNfixbd;
    std::vector<float> rdyn(80, 0.0f), rthr(1, 0.0f), rmas(7, 1.0f), amas(36, 0.0f),
        cog(3, 0.0f), dpstat(dp_block_length(2), -1.0f);
    std::vector<double> state(12, 0.0);
    layout::record_view(sysdb::irbdy::kLayout, View1<I32>{rbdy})(sysdb::irbdy::kDpGroup) = 1;
    const auto body = layout::record_view(sysdb::kbdy::kLayout, View1<I32>(kbdy));
    body(sysdb::kbdy::kDpGroupKind) = 1;
    body(sysdb::kbdy::kDpRecord) = 1;
    body(sysdb::kbdy::kDpRealRecord) = 1;
    const View1<I32> kd(kdyn);
    kd(2) = 2;
    kd(6) = direct;
    const View1<float> rd(rdyn);
    rd(13) = 100.0f;
    rd(14) = 200.0f;
    rd(15) = 300.0f;
    rd(45 + 1) = 4.0f;  // longitudinal drag; the transverse one is 0
    rd(45 + 5) = 10.0f;
    std::vector<I32> ipdpst(1, 0);
    I32 ierr = 0;
    INIDYN(isys, kNikbdy, kbdy, kNirbdy, rbdy, state, rmas, amas, cog, kdyn, rdyn, 0.5f, 1, rthr,
           ipdpst, dpstat, 6, ierr);
    ASSERT_EQ(ierr, 0) << output();
    const View1<const float> block(dpstat);
    for (I32 k = 1; k <= 3; ++k) EXPECT_FLOAT_EQ(block(74 + k), View1{want}(k)) << k;
  }
}

// What the start of the panel correction handed the panel object.
struct NbcStart {
  std::int32_t body = 0, wave = -1;
  float rho = 0;
  std::string file;
};

// Stage 650 starts the panel correction for the dynamic program when the system holds
// correction records (general word 237), with the run's wave switch, and stores the counts in
// the body's record; a failure ends the preparation at that stage.
TEST_F(PreparationTest, PanelCorrectionStartedForTheRunWhenTheSystemHasRecords) {
  struct Case {
    I32 records, bodies;  // general words 237 and 241
    I32 fail;             // the object's status
    I32 ierr, panels;     // PREINT's status and the body's panel count after it
  };
  for (const Case& c : {Case{1, 1, 0, 0, 40}, Case{0, 1, 0, 0, 0}, Case{1, 1, 3, -1, 0}}) {
    SCOPED_TRACE(c.records);
    SCOPED_TRACE(c.fail);
    restart();
    std::vector<NbcStart> starts;
    NmrwfStartRoutines& r = nmrwf_start_routines();
    r.INITIATE_NMRWF_ORVA = [&](I32 body, float rho, float, std::span<const float>, I32,
                                std::string_view file, std::span<const float>,
                                std::span<const float>, I32 wave, I32& ierr, std::string& msg) {
      starts.push_back({body, wave, rho, std::string(rtrim(file))});
      ierr = c.fail;
      if (ierr != 0) msg = pad("No panel in the band", kNmrwfMessageLength);
    };
    r.GET_NOPANEL_NMRWF_ORVA = [](I32, I32& n, I32& ierr, std::string&) { n = 40, ierr = 0; };
    r.GET_NOWLE_NMRWF_ORVA = [](I32, I32& n, I32& ierr, std::string&) { n = 8, ierr = 0; };
    I32 ierr = 0;
    std::vector<BodySpec> bodies(2);
    run = std::make_unique<IntegrationRun>(600'000);
    run->prepare(bodies, RunSpec{}, [&](IntegrationRun& rr) {
      I32 status = 0;
      INIT_MAP(ORVA_NAMESPACE::kNamespaceCount, status);
      INIT_NAMESPACE(ORVA_NAMESPACE::kFileNames, 4, 64, 0, status);
      I32 id = 0;
      ADD_ID("hull.pnl", id, ORVA_NAMESPACE::kFileNames, status);
      const auto isys =
          layout::record_view(sysdb::isys::kLayout, rr.array<I32>(sysdb::ipdms::ISYS));
      isys(sysdb::isys::kNbcBlockWords) = sysdb::nbc_block::kWords;
      isys(sysdb::isys::kNbcBlockCount) = c.records;
      isys(sysdb::isys::kNonlinearBuoyancyBodies) = c.bodies;
      layout::record_view(sysdb::env::kLayout,
                          rr.array<float>(sysdb::ipdms::kEnvironment))(sysdb::env::RHOW) = 1.025f;
      // Body 2 is corrected and has drift coefficients; the run switches the waves on.
      sysdb::record(sysdb::kbdy::kLayout, rr.array<I32>(sysdb::ipdms::KBDY), 2,
                    IntegrationRun::kNikbdy)(sysdb::kbdy_nbc::kNbcRecord) = 1;
      sysdb::record(sysdb::irbdy::kLayout, rr.array<I32>(sysdb::ipdms::IRBDY), 2,
                    IntegrationRun::kNirbdy)(sysdb::irbdy::kDriftForces) = 1;
      layout::record_view(dynarr::simpar::kLayout,
                          rr.array<I32>(dynarr::kSimulationParameters))(dynarr::simpar::METWAV) = 1;
      const auto block = layout::record_view(
          sysdb::nbc_block::kLayout, rr.define_array<float>(sysdb::ipdms_reload::kNbcBlocks,
                                                            sysdb::nbc_block::kWords, status));
      block(sysdb::nbc_block::kPanelFile) = static_cast<float>(id);
      ASSERT_EQ(status, 0);
    }, ierr, 6);
    EXPECT_EQ(ierr, c.ierr) << output();
    EXPECT_EQ(kbdy(2)(sysdb::kbdy_nbc::kNbcPanels), c.panels);
    EXPECT_EQ(kbdy(2)(sysdb::kbdy_nbc::kNbcWaterlineElements), c.panels == 0 ? 0 : 8);
    ASSERT_EQ(starts.size(), c.records > 0 ? 1u : 0u);
    if (c.records > 0) {
      EXPECT_EQ(starts[0].body, 2);
      EXPECT_EQ(starts[0].wave, 1);
      EXPECT_FLOAT_EQ(starts[0].rho, 1.025f);
      EXPECT_EQ(starts[0].file, "hull.pnl");
    }
    if (c.ierr < 0) {
      EXPECT_TRUE(shown("IN_NBC"));
      EXPECT_TRUE(shown(" No panel in the band"));
      EXPECT_TRUE(shown("PREINT"));
      EXPECT_TRUE(shown("LABEL  650"));
    }
  }
}

}  // namespace
}  // namespace orva::integration_preparation_test
