// The static force sum of a body: its columns and slots, the modes, the once-per-pass work at
// body 1, the element result records and the failure report.
#include "statics/static_force_sum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "records/keyed_records.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"
#include "runadmin/sysdb_slender_waves.h"
#include "statics/static_force_test_system.h"

namespace orva::static_force_sum_test {
namespace {

using I32 = std::int32_t;
using static_test::StaticForceSystem;
using StaticForceSumTest = test_support::FolderConsoleTest;
namespace ip = sysdb::ipdms;
namespace kb = sysdb::kbdy;
namespace rb = sysdb::irbdy;

// Column C (1..3), component I of body B in the FORCE records of all bodies.
double column(const std::vector<double>& force, I32 b, I32 c, I32 i) {
  return View1<const double>(force)(18 * (b - 1) + 6 * (c - 1) + i);
}

// A body with weight 2 x 9.81, a heave stiffness of 30165.75 at a heave of -0.1, linear and
// quadratic damping 5 and 2 in surge, one retardation term from surge to heave (k0 3, Dt 0.5)
// and the critical damping 7 in surge, moving at 1.5 in surge.
void loaded_body(StaticForceSystem& sys) {
  sys.body_words(1)(kb::kGravity) = 1;
  sys.array<float>(ip::RMAS)(1) = 2.0f;
  sys.array<float>(ip::STIF)(6 + 6 * 2 + 3) = 30165.75f;
  sys.state(1)(body_state::kZ) = -0.1;
  sys.velloc(1)(1) = 1.5;
  sys.array<float>(ip::DMPL)(1) = 5.0f;
  sys.array<float>(ip::DMPQ)(1) = 2.0f;
  const View1<I32> terms = sys.array<I32>(ip::KRETF);
  terms(1) = 1, terms(2) = 3, terms(3) = 4, terms(4) = 2;
  sys.array<float>(ip::RETF)(1) = 0.5f;
  sys.array<float>(ip::RETF)(2) = 3.0f;
  sys.body_words(1)(kb::kRetardationUse) = 1;
  sys.body_words(1)(kb::kFirstRetardationTerm) = 1;
  sys.body_words(1)(kb::kRetardationStart) = 1;
  sys.damping.at(0) = 7.0f;
  for (const auto w : {rb::kStiffnessGiven, rb::kLinearDamping, rb::kQuadraticDamping}) {
    sys.body_options(1)(w) = 1;
  }
  sys.body_options(1)(rb::kRetardation) = 1;
}

TEST_F(StaticForceSumTest, ColumnsSlotsAndTheVelocityTermsOfModeTwo) {
  StaticForceSystem sys;
  I32 ierr = 0;
  sys.lay_out_static(1, ierr);
  ASSERT_EQ(ierr, 0);
  loaded_body(sys);
  std::vector<double> mode1, mode2, off;
  sys.pass(sys.static_call(1), mode1, ierr);
  ASSERT_EQ(ierr, 0) << output();
  // The restoring force enters column 1 rounded to single precision; its slot keeps it whole.
  const double restoring = sys.table(1, 4)(3);
  EXPECT_NEAR(restoring, 3016.575, 0.01);
  EXPECT_EQ(column(mode1, 1, 1, 3) - sys.table(1, 1)(3),
            static_cast<double>(static_cast<float>(restoring)));
  EXPECT_EQ(sys.table(1, 1)(3), sys.table(1, 26)(3));
  EXPECT_NEAR(sys.table(1, 1)(3), -19.62, 1e-5);
  for (I32 i = 1; i <= 6; ++i) {
    EXPECT_EQ(column(mode1, 1, 3, i), 0.0) << i;  // no velocity term in mode 1
    EXPECT_EQ(sys.table(1, 29)(i), column(mode1, 1, 1, i) + column(mode1, 1, 2, i) +
                                       column(mode1, 1, 3, i));
  }
  // Mode 1 does not change when the velocity terms are switched off.
  for (const auto w : {rb::kLinearDamping, rb::kQuadraticDamping, rb::kRetardation}) {
    sys.body_options(1)(w) = 0;
  }
  std::fill(sys.damping.begin(), sys.damping.end(), 0.0f);
  sys.pass(sys.static_call(1), off, ierr);
  EXPECT_EQ(off, mode1);

  loaded_body(sys);
  sys.pass(sys.static_call(2), mode2, ierr);
  ASSERT_EQ(ierr, 0) << output();
  // Surge: critical -7 x 1.5, linear -5 x 1.5, quadratic -2 x 1.5 x 1.5.
  EXPECT_NEAR(column(mode2, 1, 3, 1), -10.5 - 7.5 - 4.5, 1e-9);
  EXPECT_NEAR(sys.table(1, 5)(1), -7.5, 1e-12);
  EXPECT_NEAR(sys.table(1, 6)(1), -4.5, 1e-12);
  // Retardation: heave changes by -k0 v1 4 Dt.
  EXPECT_NEAR(column(mode2, 1, 3, 3), -3.0 * 1.5 * 4 * 0.5, 1e-9);
  EXPECT_NEAR(sys.table(1, 3)(3), -9.0, 1e-9);
  EXPECT_EQ(column(mode2, 1, 1, 3), column(mode1, 1, 1, 3));
}

TEST_F(StaticForceSumTest, CouplingsAreEvaluatedOncePerPassAtBodyOne) {
  StaticForceSystem sys;
  I32 ierr = 0;
  sys.lay_out_static(2, ierr);
  ASSERT_EQ(ierr, 0);
  sys.moment_coupling(1, 1, 2, 5.0, {1, 2});
  std::vector<double> force;
  sys.pass(sys.static_call(1), force, ierr);
  ASSERT_EQ(ierr, 0) << output();
  EXPECT_EQ(column(force, 1, 3, 6), 5.0);
  const double body2 = column(force, 2, 3, 6);
  // Mode 4 keeps the couplings out of FORCE; their slot is still written.
  sys.pass(sys.static_call(4), force, ierr);
  EXPECT_EQ(column(force, 1, 3, 6), 0.0);
  EXPECT_EQ(sys.table(1, 18)(6), 5.0);

  // Body 2 alone in a pass reuses its slot; a call of its own evaluates every coupling again.
  sys.rcpl(1)(sysdb::rcpl::words::moment::kInitialMoment) = 8.0;
  std::array<double, 18> f{};
  std::array<float, 36> stiff{};
  FORESS(sys.static_call(1), 2, f, stiff, ierr);
  EXPECT_EQ(View1{f}(18), body2);
  EXPECT_EQ(sys.table(1, 18)(6), 5.0);
  FORESS(sys.static_call(1, 0), 2, f, stiff, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(sys.table(1, 18)(6), 8.0);
  EXPECT_NE(View1{f}(18), 0.0);

  // A body of motion mode 2 takes the three force components of its couplings only.
  sys.array<I32>(ip::MOTMOD)(2) = 2;
  sys.pass(sys.static_call(1), force, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(column(force, 2, 3, 6), 0.0);
  EXPECT_EQ(column(force, 1, 3, 6), 8.0);
}

TEST_F(StaticForceSumTest, CouplingRecordsGoByTheCouplingsPlaceInTheBodysList) {
  StaticForceSystem sys;
  I32 ierr = 0;
  sys.lay_out_static(2, ierr, 2);
  ASSERT_EQ(ierr, 0);
  sys.moment_coupling(2, 2, 1, 4.0, {2});
  const View1<float> results = sys.array<float>(152);
  std::fill(results.begin(), results.end(), 99.0f);
  std::vector<float> before(results.begin(), results.end());
  std::vector<double> force;
  sys.pass(sys.static_call(1), force, ierr);
  ASSERT_EQ(ierr, 0) << output();
  // Body 2's first record: a moment coupling keeps words 1-4 at zero.
  const View1<float> rec = sys.result(2, 1, 1);
  for (I32 w = 1; w <= 4; ++w) EXPECT_EQ(rec(w), 0.0f) << w;
  const View1<double> slot = sys.table(2, 18);
  for (I32 w = 5; w <= 7; ++w) EXPECT_EQ(rec(w), static_cast<float>(slot(w - 1))) << w;
  // Nothing else of the table moved, body 1's records least of all.
  const I32 first = rec.data() - results.data() + 1;
  for (I32 i = 1; i <= results.size(); ++i) {
    if (i >= first && i < first + 7) continue;
    ASSERT_EQ(results(i), View1<const float>(before)(i)) << i;
  }
}

// A catenary line towards +x whose tension is 10 per unit horizontal distance (300 here).
void line_ahead(StaticForceSystem& sys, I32 type = 3) {
  auto [k, r] = positioning_test::catenary_line(
      {0, 0, 0}, {30.0f, 0.0f, -100.0f}, {10, 20, 30, 40, 50}, {90, 110},
      [](float x, float) { return 10.0f * x; }, [](float, float) { return 0.5f; });
  View1{k}(1) = type;
  sys.add_element(1, k, r);
}

TEST_F(StaticForceSumTest, ModeThreeKeepsElementsOutOfForceButStoresThem) {
  StaticForceSystem sys;
  I32 ierr = 0;
  sys.lay_out_static(1, ierr);
  ASSERT_EQ(ierr, 0);
  line_ahead(sys);
  // A thruster of 50 pushing along -y.
  std::vector<I32> k(14);
  std::vector<float> r(30);
  View1{k}(1) = 1;
  View1{k}(3) = 1;
  View1{r}(5) = -1.5707964f;
  View1{r}(6) = 50.0f;
  sys.add_thruster(1, k, r);
  std::vector<double> force;
  sys.pass(sys.static_call(1), force, ierr);
  ASSERT_EQ(ierr, 0) << output();
  const double fx = column(force, 1, 3, 1);
  EXPECT_GT(fx, 0.0);
  EXPECT_NEAR(column(force, 1, 3, 2), -50.0, 1e-4);
  EXPECT_EQ(sys.result(1, 2, 1)(1), 300.0f);
  EXPECT_EQ(sys.result(1, 2, 1)(2), static_cast<float>(fx));
  EXPECT_EQ(sys.result(1, 3, 1)(1), 50.0f);
  sys.pass(sys.static_call(3), force, ierr);
  EXPECT_EQ(column(force, 1, 3, 1), 0.0);
  EXPECT_EQ(column(force, 1, 3, 2), 0.0);
  EXPECT_EQ(static_cast<float>(sys.table(1, 21)(1)), static_cast<float>(fx));
  EXPECT_NEAR(sys.table(1, 22)(2), -50.0, 1e-4);
  EXPECT_EQ(sys.result(1, 2, 1)(1), 300.0f);
}

TEST_F(StaticForceSumTest, PrintAmountOneShowsTheTotalOnly) {
  StaticForceSystem sys;
  I32 ierr = 0;
  sys.lay_out_static(1, ierr);
  ASSERT_EQ(ierr, 0);
  loaded_body(sys);
  const std::array<std::string, 1> names = {"FORESS"};
  for (const I32 amount : {1, 4}) {
    const std::array<I32, 1> amounts = {amount};
    StaticForceCall call = sys.static_call(1);
    call.print = {1, names, amounts};
    clear_output();
    std::vector<double> force;
    sys.pass(call, force, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_TRUE(shown("F-Tot")) << amount;
    EXPECT_EQ(shown("F-Grav"), amount == 4) << output();
    EXPECT_EQ(shown("F-Stif"), amount == 4);
  }
}

TEST_F(StaticForceSumTest, AnElementOfUnknownTypeEndsTheSumAtLabel1050) {
  StaticForceSystem sys;
  I32 ierr = 0;
  sys.lay_out_static(1, ierr);
  ASSERT_EQ(ierr, 0);
  line_ahead(sys, 8);
  std::vector<double> force;
  sys.pass(sys.static_call(1), force, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("FORESS")) << output();
  EXPECT_TRUE(shown("1050"));
  EXPECT_TRUE(shown("     IENTER =     1"));
  // A component table without room for the 29 slots is refused before anything is written.
  sys.array<I32>(ip::ISYS)(220) = 20;
  ierr = 0;
  std::array<double, 18> f{};
  f.fill(3.0);
  std::array<float, 36> stiff{};
  FORESS(sys.static_call(1), 1, f, stiff, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(f, (std::array<double, 18>{}));
  EXPECT_TRUE(shown("Force component table too short: NCOMP =    20")) << output();
}

TEST_F(StaticForceSumTest, PositioningActsWhenActiveWithTheRecordsWhereTheBodyPlacesThem) {
  StaticForceSystem sys;
  I32 ierr = 0;
  sys.lay_out_static(1, ierr);
  ASSERT_EQ(ierr, 0);
  sys.define<I32>(ip::KDYN, 100, ierr);
  ASSERT_EQ(ierr, 0);
  // The DP records from KDYN word 5 and RDYN word 11: DP on, PID, all freedoms allocated,
  // surge gain 100; the body 2 ahead of its reference at the origin.
  sys.body_words(1)(kb::kDpRecord) = 5;
  sys.body_words(1)(kb::kDpRealRecord) = 11;
  const View1<I32> kdyn = sys.array<I32>(ip::KDYN).from(5);
  kdyn(1) = 1, kdyn(2) = 1, kdyn(21) = 1;
  kdyn(15) = kdyn(16) = kdyn(17) = 1;
  CHAHOL("GLOBAL  ", kdyn.span(8, 2), 8);
  sys.rdyn()(11 + 45) = 100.0f;
  sys.body_options(1)(rb::kDpGroup) = 1;
  sys.body_words(1)(kb::kDpGroupKind) = 1;
  sys.state(1)(body_state::kX) = 2.0;
  // Two azimuth thrusters, switched off: the allocation sets their commands, they give no force.
  for (const float y : {10.0f, -10.0f}) {
    std::vector<I32> k(14, 0);
    std::vector<float> r(40, 0.0f);
    k[0] = 4, k[5] = 2;
    r[1] = 0, r[2] = y, r[6] = 1, r[23] = 1000;
    sys.add_thruster(1, k, r);
  }
  // Thruster T's demanded thrust (RTHR word 16).
  const kb::Lists lists{
      kb::kFixedWords, StaticForceSystem::kMaxelm, StaticForceSystem::kMaxthr, 0, 0, 0, 0};
  const auto command = [&](I32 t) {
    return sys.array<float>(ip::RTHR)(sys.body_words(1)(lists.thruster_real(t)) + 15);
  };
  std::vector<double> force;
  sys.pass(sys.static_call(1), force, ierr);
  ASSERT_EQ(ierr, 0) << output();
  EXPECT_EQ(command(1) + command(2), 0.0f);  // positioning not active in the static analysis
  sys.dp.at(0) = 1;
  // Without a scratch of the caller's the sum's own holds the allocation's work area too.
  StaticForceCall call = sys.static_call(1);
  call.scratch = {};
  sys.pass(call, force, ierr);
  ASSERT_EQ(ierr, 0) << output();
  EXPECT_NEAR(command(1), 100.0f, 1e-3f);
  EXPECT_NEAR(command(2), 100.0f, 1e-3f);
  for (I32 i = 1; i <= 6; ++i) EXPECT_EQ(sys.table(1, 22)(i), 0.0);
}

TEST_F(StaticForceSumTest, TheEntryCounterRestartsAfter9999) {
  StaticForceSystem sys;
  I32 ierr = 0;
  sys.lay_out_static(1, ierr);
  ASSERT_EQ(ierr, 0);
  std::array<double, 18> f{};
  std::array<float, 36> stiff{};
  const StaticForceCall call = sys.static_call(1);
  for (I32 n = 1; n <= 9999; ++n) FORESS(call, 1, f, stiff, ierr);
  EXPECT_EQ(foress_entries(), 9999);
  FORESS(call, 1, f, stiff, ierr);
  EXPECT_EQ(foress_entries(), 0);
  EXPECT_EQ(ierr, 0);
}

// A sea of wind sea and swell (JONSWAP, PM) from ahead, and surge drift coefficients of 1.5 on
// both bodies.
void sea_with_swell(StaticForceSystem& sys, float hs) {
  const auto isys = layout::record_view(sysdb::isys::kLayout, sys.array<I32>(ip::ISYS));
  isys(sysdb::isys::IIRW) = 1;
  isys(dynarr::isys::kDriftReference) = 1;
  namespace iw = sysdb::iirwav;
  const auto sea = layout::record_view(iw::kLayout, sys.array<I32>(ip::IIRWAV));
  sea(iw::kWindSpectrum) = 23;
  sea(iw::kSwellSpectrum) = 11;
  sea(iw::kWindStart) = 1;
  sea(iw::kSwellStart) = 1;
  sea(iw::kWindDirections) = 1;
  sea(iw::kSwellDirections) = 1;
  const View1<float> wind = sys.array<float>(ip::WAVSP1), swell = sys.array<float>(ip::WAVSP2);
  wind(1) = hs, wind(2) = 8.0f, wind(3) = 3.3f;
  swell(1) = 0.5f * hs, swell(2) = 14.0f;
  constexpr I32 kDirs = 9, kFreqs = 2;
  const View1<float> wadr = sys.array<float>(ip::WADR);
  wadr(1) = 0.1f;
  wadr(2) = 30.0f;
  for (I32 i = 1; i <= kDirs; ++i) wadr(kFreqs + i) = static_cast<float>(i - 1) * 0.7853982f;
  for (I32 i = 1; i <= kDirs * kFreqs; ++i) wadr(kFreqs + kDirs + i) = 1.5f;
  for (I32 b = 1; b <= 2; ++b) {
    const auto k = sys.body_words(b);
    k(kb::kDriftDirections) = kDirs;
    k(kb::kDriftFrequencies) = kFreqs;
    k(kb::kWadrStart) = 1;
    k(kb::kDriftDofs) = kFreqs + kDirs + 1;
    sys.body_options(b)(rb::kDriftForces) = 1;
    sys.body_options(b)(rb::kDriftForceDofs) = 1;
  }
}

TEST_F(StaticForceSumTest, TheSpectrumOfThePassStaysInTheScratchForEveryBody) {
  StaticForceSystem sys;
  I32 ierr = 0;
  sys.lay_out_static(2, ierr);
  ASSERT_EQ(ierr, 0);
  sea_with_swell(sys, 4.0f);
  const StaticForceCall call = sys.static_call(1);
  std::array<double, 18> f1{}, f2{};
  std::array<float, 36> stiff{};
  FORESS(call, 1, f1, stiff, ierr);
  ASSERT_EQ(ierr, 0) << output();
  const std::vector<float> after1(sys.scratch.begin(), sys.scratch.begin() + 2000);
  FORESS(call, 2, f2, stiff, ierr);
  ASSERT_EQ(ierr, 0) << output();
  EXPECT_TRUE(std::equal(after1.begin(), after1.end(), sys.scratch.begin()));
  EXPECT_GT(*std::max_element(after1.begin(), after1.begin() + 1000), 0.0f);
  // Wind sea and swell both pull; the drift record holds their sum.
  EXPECT_GT(sys.table(1, 15)(1), 0.0);
  EXPECT_GT(sys.table(1, 28)(1), 0.0);
  EXPECT_FLOAT_EQ(sys.drift.at(0), static_cast<float>(sys.table(1, 15)(1) + sys.table(1, 28)(1)));
  EXPECT_EQ(View1{f1}(13), View1{f2}(13));
  // A store with one drift record for all bodies: body 2 uses it too.
  sys.drift.resize(18);
  FORESS(sys.static_call(1), 2, f2, stiff, ierr);
  ASSERT_EQ(ierr, 0) << output();
  EXPECT_EQ(View1{f1}(13), View1{f2}(13));
}

TEST_F(StaticForceSumTest, ARegularWaveSetsThePeriodButNoSpectralDrift) {
  StaticForceSystem sys;
  I32 ierr = 0;
  sys.lay_out_static(2, ierr);
  ASSERT_EQ(ierr, 0);
  sea_with_swell(sys, 4.0f);
  const auto isys = layout::record_view(sysdb::isys::kLayout, sys.array<I32>(ip::ISYS));
  isys(sysdb::isys::IIRW) = 0;
  isys(sysdb::isys::IREW) = 1;
  const auto set = layout::record_view(sysdb::irewav::kLayout, sys.array<I32>(ip::IREWAV));
  set(sysdb::irewav::kComponents) = 2;
  set(sysdb::irewav::kFirst) = 1;
  const View1<float> waves = sys.array<float>(ip::RREWAV);
  waves(1) = 1.0f, waves(2) = 3.0f, waves(3) = 7.0f, waves(4) = 11.0f;
  std::vector<double> force;
  sys.pass(sys.static_call(1), force, ierr);
  ASSERT_EQ(ierr, 0) << output();
  EXPECT_EQ(layout::record_view(sysdb::env::kLayout,
                                sys.array<float>(ip::kEnvironment))(sysdb::env::kWavePeriod),
            11.0f);
  for (I32 i = 1; i <= 6; ++i) EXPECT_EQ(column(force, 1, 3, i), 0.0) << i;
}

TEST_F(StaticForceSumTest, ASeaBeyondTheGridIsReportedOnItsFirstEvaluationOnly) {
  StaticForceSystem sys;
  I32 ierr = 0;
  sys.lay_out_static(2, ierr);
  ASSERT_EQ(ierr, 0);
  sea_with_swell(sys, 0.05f);
  sys.array<float>(ip::WAVSP1)(2) = 0.8f;  // a model-scale peak period
  // Without drift forces only the wave period looks at the sea.
  for (I32 b = 1; b <= 2; ++b) sys.body_options(b)(rb::kDriftForces) = 0;
  std::vector<double> force;
  for (I32 step = 1; step <= 100; ++step) {
    sys.pass(sys.static_call(2), force, ierr);
    ASSERT_EQ(ierr, 0) << output();
  }
  const std::string text = output();
  std::size_t n = 0;
  for (std::size_t at = text.find("WARNING FROM SISPEC"); at != std::string::npos;
       at = text.find("WARNING FROM SISPEC", at + 1)) {
    ++n;
  }
  EXPECT_EQ(n, 1u) << text.substr(0, 2000);
}

TEST_F(StaticForceSumTest, TheHookRunsModeTwoOverTheStoresArrays) {
  StaticForceSystem sys;
  I32 ierr = 0;
  sys.lay_out_static(1, ierr);
  ASSERT_EQ(ierr, 0);
  loaded_body(sys);
  sys.define<float>(dynarr::kStaticDamping, 6, ierr);
  ASSERT_EQ(ierr, 0);
  sys.array<float>(dynarr::kStaticDamping)(1) = 7.0f;
  install_static_force_sum();
  EvaluationContext ctx;
  ctx.iwa = sys.iwa();
  ctx.module = program_module::kStatic;
  ctx.h = 0.5f;
  std::array<double, 18> parts{};
  std::array<float, 36> matrix{};
  force_sum_hooks().FORESS(ctx, 1, parts, matrix, ierr);
  ASSERT_EQ(ierr, 0) << output();
  EXPECT_NEAR(View1{parts}(13), -10.5 - 7.5 - 4.5, 1e-9);
  EXPECT_EQ(View1{matrix}(15), 30165.75f);
}

}  // namespace
}  // namespace orva::static_force_sum_test
