/*
 * Runs the turbine set-up on records written into an in-memory database and on a regulator file
 * written into the test folder, then checks what it leaves behind. TurbineSetUp covers the rotor
 * description, the refusals with their messages, and a second set-up over a first. RotorLoad and
 * LiftingRotor build on it and compare evaluated loads with hand-derived ones. The order is fixed:
 * records first, then set_up(), then direct changes to the global rotor variables, then
 * evaluate(), because the set-up refills those globals from the records.
 */
#include "turbines/hawt_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/test_support.h"
#include "base/units.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"
#include "runadmin/sysdb_turbines_lines.h"
#include "runadmin/sysdb_test_fixture.h"
#include "turbines/hawt_bem.h"
#include "turbines/hawt_bem_state.h"
#include "turbines/rotor_models.h"
#include "turbines/turbine_control.h"
#include "turbines/turbine_ext_control.h"
#include "turbines/turbine_results.h"

namespace orva::hawt_setup_test {
namespace {

using I32 = std::int32_t;
namespace ip = sysdb::ipdms;
namespace sy = sysdb::isys;
namespace kw = sysdb::kwturb;
namespace rw = sysdb::rwturb;

constexpr I32 kPrint = 6;
constexpr I32 kResultUnit = 81;
constexpr I32 kBodyWords = 200;
constexpr I32 kCouplingWords = 30;
// Coupling list of a body: fixed words, then 2 * (elements + forces + thrusters) of 2 each.
constexpr I32 kFixed = 80, kLists = 2;
// Pi rounded to single precision and held in a double. The annulus areas are compared to 1e-12,
// and true pi would miss them by 8.7e-8 * 2 * 9 * 2, about 3e-6, at radius 9.
constexpr double kPiSingle = 3.1415927410125732;

const std::string kAirfoils = std::string(ORVA_TESTDATA_DIR) + "/parked_airfoils.dat";

// Holds one turbine on body 1. restart() leaves two valid cones but no blades, so a test calls
// turbine() before set_up(), and cones() when it wants another coupling layout.
class TurbineSetUp : public test_support::FolderConsoleTest {
 protected:
  void restart() override {
    FolderConsoleTest::restart();
    db_ = std::make_unique<testing::SysDbFixture>(20000, 200);
    const auto isys = layout::record_view(sy::kLayout, View1<I32>(db_->isys()));
    isys(sy::NBDY) = 2, isys(sy::NIKBDY) = kBodyWords;
    isys(sy::NCPL) = 3, isys(sy::NIKCPL) = kCouplingWords;
    isys(sy::NFIXBD) = kFixed, isys(sy::MAXELM) = kLists, isys(sy::MAXSPF) = kLists,
    isys(sy::MAXTHR) = kLists;
    db_->place_int(ip::KBDY, 2 * kBodyWords);
    db_->place_int(ip::KCPL, 3 * kCouplingWords);
    db_->place_int(ip::KWTURB, 40);
    db_->place_real(ip::RWTURB, 40);
    db_->place_real(ip::kEnvironment, 12);
    const auto env =
        layout::record_view(sysdb::env::kLayout, View1<float>(db_->reals(ip::kEnvironment, 12)));
    // 1.25 is exact in single precision, so a test can compare it directly; 2.0e-5 is not, so its
    // check widens the same float.
    env(sysdb::env::RHOA) = 1.25f;
    env(sysdb::env::AIDYVI) = 2.0e-5f;
    layout::record_view(sysdb::kbdy::kLayout, View1<I32>(db_->ints(ip::KBDY, 2 * kBodyWords)))(
        sysdb::kbdy::kWindTurbine) = 1;
    I32 ierr = 0;
    INIT_MAP(32, ierr);
    INIT_NAMESPACE(27, 8, 64, 0, ierr);
    INIT_NAMESPACE(29, 8, 2, 0, ierr);
    ADD_ID("PARKED", parked_, 29, ierr);
    ADD_ID("LONGER", longer_, 29, ierr);
    ADD_ID("LIFTING", lifting_, 29, ierr);
    // MISSING gets an id like the others but has no table in the airfoil file, so its name
    // resolves and the failure comes later, when the file is searched.
    ADD_ID("MISSING", missing_, 29, ierr);
    ASSERT_EQ(ierr, 0);
    // Seven value lines in the reader's fixed order, starting with gear ratio 50, rated speed 100,
    // rated torque 200 and pitch 1 degree. The D in the sixth line picks the default gain
    // schedule, so the sampling time 0.1 follows at once with no table between.
    write_file("reg.dat", "50 100 200 1\n70 80 90 95 0.02\nPOWER\n250 15\n0 90 8\n0.02 0.008 D 1\n0.1\n");
    cones({{8, 1, 2}, {8, 2, 1}});
  }
  // Couplings of body 1: (kind, body 1, body 2) each.
  void cones(const std::vector<std::array<I32, 3>>& list) {
    const View1<I32> kbdy(db_->ints(ip::KBDY, 2 * kBodyWords));
    const View1<I32> kcpl(db_->ints(ip::KCPL, 3 * kCouplingWords));
    // The count decides how much of the list is valid: entries of a longer earlier list stay
    // behind it. KCPL has room for three records, so a list may hold at most three.
    layout::record_view(sysdb::kbdy::kLayout, kbdy)(sysdb::kbdy::kCouplingEnds) =
        static_cast<I32>(list.size());
    I32 m = 0;
    for (const auto& [kind, b1, b2] : list) {
      ++m;
      kbdy(sysdb::kbdy::coupling_word(kFixed, kLists, kLists, kLists, m).position()) = m;
      const auto c = layout::record_view(sysdb::kcpl::kLayout, kcpl.part((m - 1) * kCouplingWords + 1, kCouplingWords));
      c(sysdb::kcpl::kType) = kind, c(sysdb::kcpl::kBody1) = b1, c(sysdb::kcpl::kBody2) = b2;
    }
  }
  // A turbine of `blades` blades of `n` elements of length `length`, tip 10, chord 1, twist 85
  // degrees, on airfoil `airfoil`.
  void turbine(I32 blades, I32 n, float length, I32 airfoil, float tip = 10.0f) {
    const auto k = layout::record_view(kw::kLayout, View1<I32>(db_->ints(ip::KWTURB, 40)));
    const View1<float> r(db_->reals(ip::RWTURB, 40));
    const auto named = layout::record_view(rw::kLayout, r);
    k(kw::kRealStart) = 1;
    k(kw::kBlades) = blades;
    k(kw::kElements) = n;
    k(kw::kControlCode) = 0;
    // The hub radius is not stored; it comes out as the tip radius less the element lengths. Four
    // elements of 2 leave 10 - 8 = 2, ten of 0.8 also leave 2, and four of 2.6 would give -0.4,
    // which is refused.
    named(rw::kRadius) = tip;
    named(rw::kCone) = 0.0f;
    for (I32 i = 1; i <= n; ++i) {
      k.at(kw::kElementIds, i - 1) = airfoil;
      // Chord and twist positions depend on n as well as i, so n has to equal the count stored in
      // kElements.
      r(static_cast<I32>(rw::length(i))) = length;
      r(static_cast<I32>(rw::chord(i, n))) = 1.0f;
      r(static_cast<I32>(rw::twist(i, n))) = static_cast<float>(85 * kPiSingle / 180);
    }
  }
  // Returns 0 when the turbine is accepted and a negative status when it is refused. Finding the
  // records must succeed in the refusal tests too.
  I32 set_up(I32 run_mode = 2) {
    I32 status = 0;
    const HawtRecords rec = hawt_records(db_->store(), 1, status);
    EXPECT_EQ(status, 0);
    INIT_ORVA2_SENKIL(db_->store(), kResultUnit, 0.1, rec.irec, rec.rrec, "reg.dat", kAirfoils, 1,
                      run_mode, kPrint, status);
    return status;
  }

  std::unique_ptr<testing::SysDbFixture> db_;
  I32 parked_ = 0, longer_ = 0, lifting_ = 0, missing_ = 0;
};

// Elements are numbered blade by blade: station k of blade b is (b - 1) * 4 + k, 12 in all.
// Stations lie at element midpoints, hub radius 2 plus half a length, then steps of 2: 3, 5, 7, 9.
TEST_F(TurbineSetUp, DescriptionFromTheRecords) {
  turbine(3, 4, 2.0f, parked_);
  ASSERT_EQ(set_up(), 0) << output();
  const Orva2BemVariables& v = ORVA2BEM_VARIABLES();
  EXPECT_EQ(v.NELEMENTS, 12);
  EXPECT_EQ(v.RHUB, 2.0);
  EXPECT_EQ(v.RHO, 1.25);
  EXPECT_EQ(v.VISCOSITY, static_cast<double>(2.0e-5f));
  EXPECT_EQ(std::vector<double>(v.RADIUS.begin(), v.RADIUS.begin() + 4),
            (std::vector<double>{3, 5, 7, 9}));
  for (I32 k = 1; k <= 4; ++k) {
    const double r = 1 + 2 * k;
    EXPECT_NEAR(View1<const double>(v.ANNULUSAREA)(k), 2 * kPiSingle * r * 2, 1e-12) << k;
  }
  // Zero-based 4 to 11 are blades 2 and 3, which must repeat blade 1; t % 4 finds the matching
  // station.
  for (std::size_t t = 4; t < 12; ++t) {
    EXPECT_EQ(v.RADIUS[t], v.RADIUS[t % 4]);
    EXPECT_EQ(v.CHORD[t], 1.0);
    EXPECT_EQ(v.TWIST[t], v.TWIST[t % 4]);
    EXPECT_EQ(v.AIRFOILNAME[t], "PARKED");
  }
  EXPECT_EQ(WINDTURBINE_CONTROL().PITCHNOW.size(), 3u);
  EXPECT_EQ(hawt_bem_state().NAOAMAX, 2);
  EXPECT_EQ(ORVA_SENKIL_RESULTS().unit, kResultUnit);
  // Closing comes first so that the written header has reached the file before it is read back.
  units().close(kResultUnit);
  const auto header = wind_turbine_header_lines();
  EXPECT_EQ(read_file("WindTurbineResults.txt"), header[0] + "\n" + header[1] + "\n");
}

TEST_F(TurbineSetUp, RefusedLayouts) {
  turbine(3, 4, 2.6f, parked_);
  EXPECT_EQ(set_up(), -1);
  // Only the set-up's line after the regulators' echo.
  const std::string out = output();
  // The sampling time is the last value the regulator reader echoes, so what follows its line
  // break comes from the set-up. If the label were absent both searches would give npos, and the
  // assertion stops before npos + 1 wraps to 0 and takes the whole output.
  const std::size_t echo_end = out.find('\n', out.find("Control sampling time"));
  ASSERT_NE(echo_end, std::string::npos);
  EXPECT_EQ(out.substr(echo_end + 1), "\n\n *** ERROR RETURN FROM ROUTINE: init_orva2_senkil ***\n");
  struct Case {
    std::vector<std::array<I32, 3>> couplings;
    const char* message;
  };
  // Couplings of kind 8 are counted: one is too few, three too many. With two, the body opposite
  // body 1 must be the same in both; {8, 1, 2} and {8, 3, 1} lead to 2 and 3. The last case shows
  // that a kind 5 coupling between them does not count. A null message marks a layout that must be
  // accepted.
  for (const Case& c : {Case{{{8, 1, 2}}, "     Less than 2 docking cones found"},
                        Case{{{8, 1, 2}, {8, 2, 1}, {8, 1, 2}}, "     More than 2 docking cones found"},
                        Case{{{8, 1, 2}, {2, 1, 3}, {8, 3, 1}}, "     Body numner of NACELLE is not unique"},
                        Case{{{8, 1, 2}, {5, 1, 2}, {8, 2, 1}}, nullptr}}) {
    restart();
    turbine(3, 4, 2.0f, parked_);
    // Has to follow restart(), which puts the default pair of cones back.
    cones(c.couplings);
    if (c.message == nullptr) {
      EXPECT_EQ(set_up(), 0) << output();
      continue;
    }
    EXPECT_EQ(set_up(), -1) << c.message;
    const auto lines = output_lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.message), lines.end()) << output();
    EXPECT_TRUE(shown("\n     *** ERROR RETURN FROM ROUTINE: check_orva2_wtmodel ***\n"));
  }
  restart();
  turbine(3, 4, 2.0f, parked_);
  layout::record_view(kw::kLayout, View1<I32>(db_->ints(ip::KWTURB, 40))).at(kw::kElementIds, 1) =
      7;  // element 2: no such airfoil
  EXPECT_EQ(set_up(), -1);
  EXPECT_TRUE(shown("\n     ** ERROR ** in getting AirfoilName for el.  2\n"));
  EXPECT_TRUE(shown("\n     ** ERROR ** in routine: init_orva2_bem\n"));
  restart();
  turbine(3, 4, 2.0f, parked_);
  // restart() writes reg.dat again, so the removal has to come after it.
  std::remove("reg.dat");
  EXPECT_EQ(set_up(), -1);
  EXPECT_TRUE(shown("      *** Error opening control input file: reg.dat"));
}

TEST_F(TurbineSetUp, AnAirfoilMissingFromTheFileIsNamed) {
  turbine(3, 4, 2.0f, parked_);
  layout::record_view(kw::kLayout, View1<I32>(db_->ints(ip::KWTURB, 40))).at(kw::kElementIds, 2) =
      missing_;
  EXPECT_EQ(set_up(), -1);
  EXPECT_TRUE(shown("\n     *** ERROR *** airfoil MISSING of element 3 is not in the airfoil file " +
                    kAirfoils + "\n"))
      << output();
  // Nothing else is blamed: the tables were not sized, so nothing was read into them.
  EXPECT_FALSE(shown("Too many")) << output();
  EXPECT_TRUE(shown("Error reading airfoil coefficient file."));
  EXPECT_TRUE(shown("\n     ** ERROR ** in routine: init_orva2_bem\n"));
}

// A second set-up (a second simulation, a reload) replaces the first one's description, tables
// and result file.
TEST_F(TurbineSetUp, SecondSetUpStartsAfresh) {
  // Both rotors evaluate in the wind along their axis.
  auto evaluate = [](I32 blades) {
    Orva2BemVariables& v = ORVA2BEM_VARIABLES();
    // Sized from the current description, so the lambda covers 12 elements after the first set-up
    // and 20 after the second. Row 3 is the component along the rotor axis.
    const Matrix1<double> wind(v.WINDVEL, 3, v.NELEMENTS);
    for (I32 t = 1; t <= v.NELEMENTS; ++t) wind(3, t) = 10.0;
    const std::vector<double> pitch(static_cast<std::size_t>(blades), 0.0);
    const std::array<double, 9> identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::array<double, 3> hub = {10, 0, 0};
    std::array<double, 6> vel{}, loads{};
    I32 ierr = 0;
    ORVA2BEM(pitch, hub, identity, 0.1, vel, loads, 0, kPrint, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_GT(loads[0], 0.0);
  };
  turbine(3, 4, 2.0f, parked_);
  ASSERT_EQ(set_up(), 0);
  evaluate(3);
  // A kept or appended file would still show this row; the final check allows just the two header
  // lines.
  write_line(kResultUnit, "a row of the first run");
  // Elements grow from 12 to 20 and NAOAMAX from 2 to 4 while the blades drop from 3 to 2, so
  // sizes have to change in both directions. 0.8 is not exact in single precision, hence the
  // tolerance on the hub radius.
  turbine(2, 10, 0.8f, longer_);
  ASSERT_EQ(set_up(1), 0) << output();
  evaluate(2);
  const Orva2BemVariables& v = ORVA2BEM_VARIABLES();
  EXPECT_EQ(v.NELEMENTS, 20);
  EXPECT_EQ(v.RADIUS.size(), 20u);
  EXPECT_NEAR(v.RHUB, 2.0, 1e-6);
  EXPECT_EQ(hawt_bem_state().NAOAMAX, 4);
  EXPECT_EQ(hawt_bem_state().NELEMENTS, 20);
  EXPECT_EQ(WINDTURBINE_CONTROL().PITCHNOW.size(), 2u);
  units().close(kResultUnit);
  EXPECT_EQ(lines_of(read_file("WindTurbineResults.txt")).size(), 2u);
}

// External control: the bridge must be there before anything is opened; the static program
// prepares the pitch arrays only.
class NoBridge final : public WindControllerLink {
 public:
  bool bridge = false;
  int inits = 0;
  bool enabled() override { return bridge; }
  void init(const char*, I32, const char*, I32& ierr) override { ++inits, ierr = 0; }
  void step(double, std::span<const double>, std::span<double>, I32&) override {}
  void finish(I32&) override {}
  void error_message(std::span<char>, I32&) override {}
  void detailed_error_message(std::span<char>, I32&) override {}
};

TEST_F(TurbineSetUp, ExternalControlNeedsTheBridge) {
  NoBridge link;
  // The global link points at a local object, so it must be cleared before the test returns. The
  // checks are EXPECT, not ASSERT, which lets a failing one still reach that last line.
  install_wind_controller_link(&link);
  turbine(3, 4, 2.0f, parked_);
  layout::record_view(kw::kLayout, View1<I32>(db_->ints(ip::KWTURB, 40)))(kw::kControlCode) = 1;
  EXPECT_EQ(set_up(), -5);
  EXPECT_EQ(output_lines(),
            (std::vector<std::string>{
                "", "", " *** ERROR RETURN FROM ROUTINE: init_orva2_senkil ***", "", "",
                "   *** ERROR: External wind turbine control requires HLA enabled executables ***"}));
  // Unit 0 means the result file is not connected: the refusal came before it was opened.
  EXPECT_EQ(units().unit_of("WindTurbineResults.txt"), 0);
  link.bridge = true;
  // Run mode 1 is the static program: it succeeds without a call to init() and gives one zero
  // pitch per blade.
  EXPECT_EQ(set_up(1), 0) << output();
  EXPECT_EQ(link.inits, 0);
  EXPECT_EQ(WINDTURBINE_CONTROL().PITCHNEW, std::vector<double>(3, 0.0));
  install_wind_controller_link(nullptr);
}


// --- The load evaluation on the set-up rotor ---------------------------------------------------

class RotorLoad : public TurbineSetUp {
 protected:
  void SetUp() override {
    TurbineSetUp::SetUp();
    layout::record_view(sysdb::env::kLayout, View1<float>(db_->reals(ip::kEnvironment, 12)))(
        sysdb::env::RHOA) = 1.225f;
    turbine(3, 4, 2.0f, parked_);
    // The direct writes below must follow the set-up, which fills the same variables.
    // LiftingRotor::start() runs the set-up again and so has to repeat them.
    ASSERT_EQ(set_up(), 0);
    Orva2BemVariables& v = ORVA2BEM_VARIABLES();
    v.RHO = 1.225;  // exactly the momentum figure's density
    // The twist exactly at the airfoil's zero-lift angle (the record holds it in single
    // precision, which leaves a lift of some 1e-6).
    std::fill(v.TWIST.begin(), v.TWIST.end(), M_PI / 2 - 5 / kDegreesPerRadianSingle);
    const Matrix1<double> wind(v.WINDVEL, 3, 12);
    for (I32 t = 1; t <= 12; ++t) wind(3, t) = 10.0;  // 10 along the body x axis
  }
  // enter is 0 for the first evaluation of a time step and 1 for a repeat of the same step. loads_
  // is overwritten by the call, so a test that compares evaluations copies it first.
  I32 evaluate(I32 enter, double dt = 1000.0) {
    I32 ierr = 0;
    ORVA2BEM(pitch_, hub_, kIdentity, dt, vel_, loads_, enter, kPrint, ierr);
    return ierr;
  }
  static constexpr std::array<double, 9> kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  std::vector<double> pitch_ = std::vector<double>(3, 0.0);
  std::array<double, 3> hub_ = {10, 0, 0};
  std::array<double, 6> vel_{};
  std::array<double, 6> loads_{};
};

TEST_F(RotorLoad, ParkedRotorThrust) {
  for (int i = 0; i < 50; ++i) ASSERT_EQ(evaluate(0), 0);
  // One blade element's drag without induction is 0.5 * 61.25 * 2 = 61.25, so three blades give
  // 183.75 per station. Induction a scales that by (1 - a)^2, with a / (1 - a) = 3 * 0.5 / (4 * 2
  // * pi * r). The factors at radii 3, 5, 7 and 9 are 0.96137, 0.97655, 0.98316 and 0.98687; their
  // sum 3.90795 times 183.75 gives 718.085, against 735 without induction.
  EXPECT_NEAR(loads_[0], 718.085, 1e-3);  // the momentum balance of drag 0.5 (3 blades)
  // Three equal blades 120 degrees apart cancel the side forces and the moments across the axis,
  // and zero lift leaves no torque.
  for (const std::size_t i : {1u, 2u, 3u, 4u, 5u}) EXPECT_NEAR(loads_[i], 0.0, 1e-6) << i;
  const View1<const double> c(ORVA_SENKIL_RESULTS().values);
  const View1<const double> r(ORVA2BEM_VARIABLES().ROTORLOADS);
  EXPECT_EQ(c(senkil_column::kRotPwr), r(6) * 0.0);
  EXPECT_EQ(c(senkil_column::kLoads + 2), loads_[0]);
  EXPECT_EQ(c(senkil_column::kWind + 2), 10.0);  // hub wind in the order y, z, x
}

TEST_F(RotorLoad, ElementFramesAndVelocities) {
  vel_[3] = 0.5;  // roll rate
  ASSERT_EQ(evaluate(0, 0.1), 0);
  Orva2BemVariables& v = ORVA2BEM_VARIABLES();
  const Matrix1<const double> pos(v.POSITION, 3, 12), vel(v.ELEMVEL, 3, 12);
  for (I32 b = 1; b <= 3; ++b) {
    const double psi = (b - 1) * 2 * M_PI / 3;
    for (I32 k = 1; k <= 4; ++k) {
      const I32 t = (b - 1) * 4 + k;
      const double r = 1 + 2 * k;
      EXPECT_NEAR(pos(1, t), r * std::cos(psi), 1e-12);
      EXPECT_NEAR(pos(2, t), r * std::sin(psi), 1e-12);
      EXPECT_EQ(pos(3, t), 0.0);
      // Nine values per element, counted from 1: element 10 starts at 82. Row 3 of the matrix is
      // the unit vector from the element towards the hub.
      const Matrix1<const double> ts(View1<const double>(v.TSECTION).part(9 * (t - 1) + 1, 9), 3, 3);
      EXPECT_NEAR(ts(3, 1), -std::cos(psi), 1e-12);
      EXPECT_NEAR(ts(3, 2), -std::sin(psi), 1e-12);
      EXPECT_EQ(ts(3, 3), 0.0);
    }
  }
  for (I32 k = 1; k <= 4; ++k) {
    EXPECT_EQ(vel(1, k), 0.0);
    EXPECT_NEAR(vel(2, k), (1 + 2 * k) * 0.5, 1e-12);
    EXPECT_EQ(vel(3, k), 0.0);
  }
  // Any cone, pitch and azimuth: a rotation.
  v.CONEANGLE = 0.3;
  pitch_ = {0.7, -1.1, 2.5};
  ASSERT_EQ(evaluate(0, 0.1), 0);
  for (I32 t = 1; t <= 12; ++t) {
    const Matrix1<const double> a(View1<const double>(v.TSECTION).part(9 * (t - 1) + 1, 9), 3, 3);
    const Matrix1<const double> at(View1<const double>(v.TROTOR).part(9 * (t - 1) + 1, 9), 3, 3);
    for (I32 i = 1; i <= 3; ++i) {
      for (I32 j = 1; j <= 3; ++j) {
        double dot = 0;
        for (I32 m = 1; m <= 3; ++m) dot += a(i, m) * a(j, m);
        EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-12) << t;
        // TROTOR holds the transpose, which for a rotation is the inverse; it must match exactly,
        // without tolerance.
        EXPECT_EQ(at(i, j), a(j, i));
      }
    }
    // Orthonormal rows alone would also pass for a mirrored frame; a determinant of +1 rules that
    // out.
    const double det = a(1, 1) * (a(2, 2) * a(3, 3) - a(2, 3) * a(3, 2)) -
                       a(1, 2) * (a(2, 1) * a(3, 3) - a(2, 3) * a(3, 1)) +
                       a(1, 3) * (a(2, 1) * a(3, 2) - a(2, 2) * a(3, 1));
    EXPECT_NEAR(det, 1.0, 1e-12) << t;
  }
}

TEST_F(RotorLoad, RepeatedEvaluationStartsFromTheStepsState) {
  ASSERT_EQ(evaluate(0, 0.1), 0);
  ASSERT_EQ(evaluate(0, 0.1), 0);
  HawtBemState& s = hawt_bem_state();
  // The state left by the second step is what the third step's first evaluation must save and what
  // its repeat must start from.
  const std::vector<double> inflow = s.INFLOWFILTER, separation = s.SEPARATION;
  ASSERT_EQ(evaluate(0, 0.1), 0);
  const std::array<double, 6> first = loads_;
  // Whatever the state holds now, a repeat starts from the step's first state.
  std::fill(s.INFLOWFILTER.begin(), s.INFLOWFILTER.end(), 55.0);
  std::fill(s.SEPARATION.begin(), s.SEPARATION.end(), 0.25);
  ASSERT_EQ(evaluate(1, 0.1), 0);
  // The repeat must not save again: the 55 and 0.25 written above would then show up here.
  EXPECT_EQ(ORVA2BEM_VARIABLES().INFLOWFILTERSAVE, inflow);
  EXPECT_EQ(ORVA2BEM_VARIABLES().SEPARATIONSAVE, separation);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(loads_[i], first[i], 1e-3 * (1 + std::fabs(first[i])));
}

// The rotor on the lifting airfoil, each station's twist making the angle of attack `alpha`
// (degrees) in the wind of 10 along the axis and the rotor speed `omega`, before any induction:
// an element at radius r meets the air at atan(10 / (omega r)) to the rotor plane.
class LiftingRotor : public RotorLoad {
 protected:
  void start(double alpha, double omega) {
    turbine(3, 4, 2.0f, lifting_);
    ASSERT_EQ(set_up(), 0);
    Orva2BemVariables& v = ORVA2BEM_VARIABLES();
    v.RHO = 1.225;
    const Matrix1<double> wind(v.WINDVEL, 3, 12);
    for (I32 t = 1; t <= 12; ++t) {
      const double r = 1 + 2 * ((t - 1) % 4 + 1);
      // atan2 also covers a standing rotor, giving 90 degrees at omega 0 where a quotient would
      // divide by zero. With omega 2 and r 3 the inflow is atan(10 / 6), 59.04 degrees, so 8
      // degrees of attack needs a twist of 51.04.
      const double phi = std::atan2(10.0, omega * r);
      View1<double>(v.TWIST)(t) = phi - alpha / kDegreesPerRadianSingle;
      wind(3, t) = 10.0;
    }
    vel_[3] = omega;
  }
  // The loads of the first evaluation of a step, then of its repeat.
  std::array<std::array<double, 6>, 2> step(double dt) {
    std::array<std::array<double, 6>, 2> out{};
    EXPECT_EQ(evaluate(0, dt), 0);
    out[0] = loads_;
    EXPECT_EQ(evaluate(1, dt), 0);
    out[1] = loads_;
    return out;
  }
};

TEST_F(LiftingRotor, ParkedStalledRotorStartsInItsSteadyState) {
  start(20.0, 0.0);
  const auto first = step(0.1);
  // Fully separated at 20 degrees, no induction above the stall limit: the table's lift
  // 1 - 10/170 and drag 0.01 at the dynamic pressure 0.5 x 1.225 x 10^2 on chord 1. The lift
  // turns the rotor (radii 3, 5, 7, 9, length 2, three blades), the drag pushes it.
  const double q = 0.5 * 1.225 * 100.0;
  const double lift = (1.0 - 10.0 / 170.0) * q, drag = 0.01 * q;
  // 3 * 24 * 2 * 57.647 is about 8301.2; the drag below gives 24 * 0.6125 = 14.7. The absolute
  // value leaves the sign of the torque open.
  EXPECT_NEAR(std::fabs(first[0][3]), 3 * (3 + 5 + 7 + 9) * 2 * lift, 1e-6);
  EXPECT_NEAR(first[0][0], 12 * 2 * drag, 1e-9);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_NEAR(first[1][i], first[0][i], 1e-9 * (1 + std::fabs(first[0][i]))) << i;
  }
  // Later steps stay there.
  for (int n = 0; n < 30; ++n) step(0.1);
  const auto later = step(0.1);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_NEAR(later[0][i], first[0][i], 1e-9 * (1 + std::fabs(first[0][i]))) << i;
    EXPECT_NEAR(later[1][i], first[0][i], 1e-9 * (1 + std::fabs(first[0][i]))) << i;
  }
}

TEST_F(LiftingRotor, OperatingRotorStartsInItsSteadyState) {
  start(8.0, 2.0);
  const auto first = step(0.05);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_NEAR(first[1][i], first[0][i], 1e-6 * (1 + std::fabs(first[0][i]))) << i;
  }
  // The induction slows the air through the rotor: less thrust than without it, where every
  // element would work at 8 degrees (lift 0.8).
  double unloaded = 0;
  for (I32 j = 1; j <= 4; ++j) {
    const double r = 1 + 2 * j, w = 2.0 * r;
    const double q = 0.5 * 1.225 * (100.0 + w * w);
    const double phi = std::atan2(10.0, w);
    // Three blades times length 2. At r = 3 the speed squared is 136, q is 83.3 and the station
    // adds about 210.
    unloaded += 3 * 2 * q * (0.8 * std::cos(phi) + 0.01 * std::sin(phi));
  }
  EXPECT_GT(first[0][0], 0.3 * unloaded);
  EXPECT_LT(first[0][0], 0.95 * unloaded);
  // The steady state the time steps reach in the unchanging wind is where the run started.
  for (int n = 0; n < 400; ++n) step(0.05);
  const auto later = step(0.05);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_NEAR(later[0][i], first[0][i], 1e-6 * (1 + std::fabs(first[0][i]))) << i;
  }
  // The rotor power is the torque about the axis times the rotor speed.
  const View1<const double> c(ORVA_SENKIL_RESULTS().values);
  const View1<const double> r(ORVA2BEM_VARIABLES().ROTORLOADS);
  EXPECT_EQ(c(senkil_column::kOmega), 2.0);
  // Compared exactly, so the column must be this very product; the last check keeps a zero torque
  // from passing it trivially.
  EXPECT_EQ(c(senkil_column::kRotPwr), r(6) * 2.0);
  EXPECT_NE(r(6), 0.0);
}

}  // namespace
}  // namespace orva::hawt_setup_test
