#include "turbines/vawt_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"
#include "runadmin/sysdb_turbines_lines.h"
#include "runadmin/sysdb_test_fixture.h"
#include "turbines/bem_error_log.h"
#include "turbines/hawt_setup.h"
#include "turbines/rotor_models.h"
#include "turbines/turbine_control.h"
#include "turbines/turbine_results.h"
#include "turbines/vawt_bem_helpers.h"
#include "turbines/vawt_bem_state.h"
#include "turbines/vawt_description.h"
#include "turbines/vawt_time_step.h"

namespace orva::vawt_setup_test {
namespace {

using I32 = std::int32_t;
using Vec6 = std::array<double, 6>;
using Mat3 = std::array<double, 9>;
namespace ip = sysdb::ipdms;
namespace sy = sysdb::isys;
namespace kv = sysdb::kvturb;
namespace rv = sysdb::rvturb;
namespace kw = sysdb::kwturb;
namespace rw = sysdb::rwturb;

constexpr I32 kPrint = 6;
constexpr I32 kTurbineUnit = 81;
constexpr I32 kBodyWords = 200;
constexpr I32 kCouplingWords = 30;
constexpr I32 kFixed = 80, kLists = 2;
constexpr double kPi = 3.141592653589793;
constexpr Mat3 kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

const std::string kAirfoils = std::string(ORVA_TESTDATA_DIR) + "/hrotor_airfoils.dat";
const std::string kParked = std::string(ORVA_TESTDATA_DIR) + "/parked_airfoils.dat";

std::string testdata(const std::string& name) {
  std::ifstream in(std::string(ORVA_TESTDATA_DIR) + "/" + name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Turned by `a` about the third axis (body to global), column by column.
Mat3 about_z(double a) { return {std::cos(a), std::sin(a), 0, -std::sin(a), std::cos(a), 0, 0, 0, 1}; }

// The H-rotor: 3 straight vertical blades at radius 5 from z 0 to 10 in 4 elements, chord 0.5,
// NG stations, on body 1, which hangs on two docking cones to body 2.
class VawtSetUp : public test_support::FolderConsoleTest {
 protected:
  void restart() override {
    FolderConsoleTest::restart();
    db_ = std::make_unique<testing::SysDbFixture>(20000, 200);
    const auto isys = layout::record_view(sy::kLayout, View1<I32>(db_->isys()));
    isys(sy::NBDY) = 3, isys(sy::NIKBDY) = kBodyWords;
    isys(sy::NCPL) = 4, isys(sy::NIKCPL) = kCouplingWords;
    isys(sy::NFIXBD) = kFixed, isys(sy::MAXELM) = kLists, isys(sy::MAXSPF) = kLists,
    isys(sy::MAXTHR) = kLists;
    db_->place_int(ip::KBDY, 3 * kBodyWords);
    db_->place_int(ip::KCPL, 4 * kCouplingWords);
    db_->place_int(ip::KVTURB, 40);
    db_->place_real(ip::RVTURB, 40);
    db_->place_int(ip::KWTURB, 40);
    db_->place_real(ip::RWTURB, 40);
    db_->place_real(ip::kEnvironment, 12);
    const auto env =
        layout::record_view(sysdb::env::kLayout, View1<float>(db_->reals(ip::kEnvironment, 12)));
    env(sysdb::env::RHOA) = 1.225f;
    env(sysdb::env::AIDYVI) = 1.8e-5f;
    layout::record_view(sysdb::kbdy::kLayout, body(1))(sysdb::kbdy::kVerticalTurbine) = 1;
    I32 ierr = 0;
    INIT_MAP(32, ierr);
    INIT_NAMESPACE(29, 8, 4, 0, ierr);
    ADD_ID("HROTOR", hrotor_, 29, ierr);
    ADD_ID("NOFOIL", nofoil_, 29, ierr);
    ADD_ID("PARKED", parked_, 29, ierr);
    ASSERT_EQ(ierr, 0);
    write_file("reg.dat", testdata("vawt_regulator.dat"));
    couplings_ = 0;
    cones(1, {{8, 1, 2}, {8, 2, 1}});
    rotor(12);
  }
  View1<I32> body(I32 b) {
    return View1<I32>(db_->ints(ip::KBDY, 3 * kBodyWords)).part((b - 1) * kBodyWords + 1, kBodyWords);
  }
  // Couplings of body b: (kind, body 1, body 2) each, numbered after those given before.
  void cones(I32 b, const std::vector<std::array<I32, 3>>& list) {
    const View1<I32> kbdy = body(b);
    const View1<I32> kcpl(db_->ints(ip::KCPL, 4 * kCouplingWords));
    layout::record_view(sysdb::kbdy::kLayout, kbdy)(sysdb::kbdy::kCouplingEnds) =
        static_cast<I32>(list.size());
    I32 m = 0;
    for (const auto& [kind, b1, b2] : list) {
      ++m;
      const I32 number = ++couplings_;
      kbdy(sysdb::kbdy::coupling_word(kFixed, kLists, kLists, kLists, m).position()) = number;
      const auto c = layout::record_view(sysdb::kcpl::kLayout, kcpl.part((number - 1) * kCouplingWords + 1, kCouplingWords));
      c(sysdb::kcpl::kType) = kind, c(sysdb::kcpl::kBody1) = b1, c(sysdb::kcpl::kBody2) = b2;
    }
  }
  void rotor(I32 ng, float tiploss = -1.0f, I32 airfoil = 0) {
    const I32 ne = 4;
    const auto k = layout::record_view(kv::kLayout, View1<I32>(db_->ints(ip::KVTURB, 40)));
    const View1<float> r(db_->reals(ip::RVTURB, 40));
    const auto named = layout::record_view(rv::kLayout, r);
    k(kv::kRealStart) = 1;
    k(kv::kBlades) = 3;
    k(kv::kRows) = ne;
    k(kv::kColumns) = ng;
    named(rv::PRANDT) = tiploss;
    named(rv::kRadius) = 5.0f, named(rv::kHeight) = 0.0f, named(rv::kOffset) = 0.0f;
    for (I32 i = 1; i <= ne; ++i) {
      k.at(kv::kElementIds, i - 1) = airfoil != 0 ? airfoil : hrotor_;
      r(static_cast<I32>(rv::element(0, i, ne))) = 5.0f;
      r(static_cast<I32>(rv::element(1, i, ne))) = 2.5f * static_cast<float>(i);
      r(static_cast<I32>(rv::element(2, i, ne))) = 0.0f;
      r(static_cast<I32>(rv::element(3, i, ne))) = 0.5f;
      r(static_cast<I32>(rv::element(4, i, ne))) = 0.0f;
    }
  }
  I32 set_up(const std::string& regulator = "reg.dat") {
    I32 status = 0;
    const VawtRecords rec = vawt_records(db_->store(), 1, status);
    EXPECT_EQ(status, 0);
    INIT_ORVA2_VTURB(db_->store(), kTurbineUnit, rec.irec, rec.rrec, regulator, kAirfoils, 1,
                     kPrint, status);
    return status;
  }
  // A horizontal-axis rotor on body 3, on two docking cones to body 2.
  I32 hawt_set_up() {
    layout::record_view(sysdb::kbdy::kLayout, body(3))(sysdb::kbdy::kWindTurbine) = 1;
    const auto k = layout::record_view(kw::kLayout, View1<I32>(db_->ints(ip::KWTURB, 40)));
    const View1<float> r(db_->reals(ip::RWTURB, 40));
    const auto named = layout::record_view(rw::kLayout, r);
    k(kw::kRealStart) = 1, k(kw::kBlades) = 3, k(kw::kElements) = 4;
    named(rw::kRadius) = 10.0f;
    for (I32 i = 1; i <= 4; ++i) {
      k.at(kw::kElementIds, i - 1) = parked_;
      r(static_cast<I32>(rw::length(i))) = 2.0f;
      r(static_cast<I32>(rw::chord(i, 4))) = 1.0f;
    }
    write_file("hreg.dat", testdata("hawt_regulator.dat"));
    I32 status = 0;
    const HawtRecords rec = hawt_records(db_->store(), 3, status);
    INIT_ORVA2_SENKIL(db_->store(), kTurbineUnit, 0.1, rec.irec, rec.rrec, "hreg.dat", kParked, 3,
                      2, kPrint, status);
    return status;
  }

  std::unique_ptr<testing::SysDbFixture> db_;
  I32 hrotor_ = 0, nofoil_ = 0, parked_ = 0, couplings_ = 0;
};

TEST_F(VawtSetUp, DescriptionRegulatorAndResultFile) {
  VawtControl& c = VAWT_CONTROL();
  c.GSTABLE.pairs.fill(7.0);
  c.SPEEDINTEGRAL = 5.0;
  c.LASTTORQUE = 5.0;
  ASSERT_EQ(set_up(), 0) << output();
  const Orva2VawtBemVariables& v = ORVA2VAWTBEM_VARIABLES();
  EXPECT_EQ(v.NBLADES, 3);
  EXPECT_EQ(v.NELEMBLADE, 4);
  EXPECT_EQ(v.NGHOST, 12);
  EXPECT_EQ(v.NSTATES, 336);
  EXPECT_EQ(v.TIPLOSSFACTOR, -1.0);
  EXPECT_EQ(v.RHO, static_cast<double>(1.225f));
  EXPECT_DOUBLE_EQ(v.BLADELENGTH, 10.0);
  EXPECT_EQ(v.CHORD, std::vector<double>(4, 0.5));
  EXPECT_EQ(v.AIRFOILNAMES.front(), "HROTOR");
  EXPECT_EQ(vawt_bem_state().NREBLOCKS, std::vector<I32>(4, 2));
  EXPECT_EQ(vawt_bem_state().STALLPARAMFLAG, std::vector<I32>(4, 1));
  // The regulator's default gain schedule of 4 points, and nothing after it.
  EXPECT_EQ(c.GSNUMBER, 4);
  const Matrix1<const double> gs = std::as_const(c.GSTABLE).view();
  EXPECT_EQ(gs(1, 2), static_cast<double>(0.55f));
  EXPECT_EQ(gs(2, 4), 1.5);
  for (I32 k = 5; k <= 30; ++k) EXPECT_EQ(gs(1, k) + gs(2, k), 0.0) << k;
  EXPECT_EQ(c.KP, 1.5e4);
  EXPECT_EQ(c.SPEEDINTEGRAL, 0.0);
  EXPECT_EQ(c.LASTTORQUE, 0.0);
  // The result file on a unit of its own, with its two header lines.
  const I32 unit = ORVA_VTURB_RESULTS().unit;
  EXPECT_EQ(units().unit_of("VAWTResults.txt"), unit);
  EXPECT_NE(unit, kTurbineUnit);
  units().close(unit);
  const std::vector<std::string> lines = lines_of(read_file("VAWTResults.txt"));
  ASSERT_EQ(lines.size(), 2u);
  // The 18 labels over their columns, then the frames of the wind and the loads.
  const std::string frames = "    Frames: wind in global axes, forces and moments in body axes";
  EXPECT_EQ(lines[0].size(), 219u + frames.size());
  EXPECT_EQ(lines[1].size(), 215u);
  EXPECT_EQ(lines[0].substr(0, 24), "      Time       Omega  ");
  EXPECT_EQ(lines[0].substr(188, 31), "         psi          wind_filt");
  EXPECT_EQ(lines[0].substr(219), frames);
  EXPECT_EQ(lines[1].substr(185), " FL           deg          L/T");
}

// Inputs the rotor model cannot work with are refused before anything is made.
TEST_F(VawtSetUp, RefusedStationsAndTipLoss) {
  struct Case {
    I32 ng;
    float tiploss;
    const char* message;
  };
  for (const Case& c :
       {Case{5, -1.0f, "     ** ERROR ** number of azimuth stations must be even and positive:     5"},
        Case{0, -1.0f, "     ** ERROR ** number of azimuth stations must be even and positive:     0"},
        Case{-2, -1.0f, "     ** ERROR ** number of azimuth stations must be even and positive:    -2"},
        Case{12, 0.0f, "     ** ERROR ** fixed tip-loss factor must not be 0"}}) {
    restart();
    rotor(c.ng, c.tiploss);
    EXPECT_EQ(set_up(), -1);
    EXPECT_EQ(output_lines(), (std::vector<std::string>{
                                  "", c.message, "", "",
                                  " *** ERROR RETURN FROM ROUTINE: init_orva2_vturb ***"}));
    EXPECT_EQ(ORVA2VAWTBEM_VARIABLES().created, 0);
  }
  restart();
  rotor(12, 0.75f);
  EXPECT_EQ(set_up(), 0) << output();
}

TEST_F(VawtSetUp, DockingCones) {
  struct Case {
    std::vector<std::array<I32, 3>> couplings;
    const char* message;
  };
  for (const Case& c : {Case{{{8, 1, 2}}, "     Less than 2 docking cones found"},
                        Case{{{8, 1, 2}, {8, 2, 1}, {8, 1, 2}}, "     More than 2 docking cones found"},
                        Case{{{8, 1, 2}, {2, 1, 3}, {8, 3, 1}}, "     Body numner of NACELLE is not unique"},
                        Case{{{8, 1, 2}, {5, 1, 3}, {8, 2, 1}}, nullptr}}) {
    restart();
    couplings_ = 0;
    cones(1, c.couplings);
    if (c.message == nullptr) {
      EXPECT_EQ(set_up(), 0) << output();
      continue;
    }
    EXPECT_EQ(set_up(), -1) << c.message;
    const auto lines = output_lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.message), lines.end()) << output();
    EXPECT_TRUE(shown("\n     *** ERROR RETURN FROM ROUTINE: check_orva2_vawtmodel ***\n"));
    EXPECT_TRUE(shown("\n\n *** ERROR RETURN FROM ROUTINE: init_orva2_vturb ***\n"));
    EXPECT_EQ(units().unit_of("VAWTResults.txt"), 0);
  }
}

// The regulator file's name counts with its first 50 characters.
TEST_F(VawtSetUp, RegulatorNameCutTo50) {
  const std::string fifty = "vawt_regulator_file_with_a_long_name_0123456789ab";
  ASSERT_EQ(fifty.size() + 1, 50u);
  write_file(fifty + "c", testdata("vawt_regulator.dat"));
  EXPECT_EQ(set_up(fifty + "c0123456789"), 0) << output();
  restart();
  EXPECT_EQ(set_up("missing_regulator_file_with_a_long_name_0123456789abcdefghij"), -1);
  EXPECT_TRUE(shown("\n\n      *** Error opening control input file: "
                    "missing_regulator_file_with_a_long_name_0123456789\n"))
      << output();
}

// An airfoil the file does not hold fails the set-up with the vertical-axis model's log.
TEST_F(VawtSetUp, MissingAirfoilPrintsTheVerticalAxisLog) {
  rotor(12, -1.0f, nofoil_);
  INITERRORLOG(hawt_error_log());
  EXPECT_EQ(set_up(), -1);
  EXPECT_GE(vawt_bem::vawt_error_log().count(11), 1);
  EXPECT_EQ(hawt_error_log().count(11), 0);
  EXPECT_TRUE(shown(" The aerodynamics module has encountered the following errors:"));
  EXPECT_TRUE(shown(std::string(vawt_bem::vawt_error_log().text(11)))) << output();
  EXPECT_TRUE(shown("\n     ** ERROR ** in routine: init_orva2_vawtbem\n"));
  EXPECT_TRUE(shown(" *** ERROR RETURN FROM ROUTINE: init_orva2_vturb ***"));
}

// A model state that cannot be made (here: one is there already) leaves its station normals
// alone: the set-up fails with the log and its line.
TEST_F(VawtSetUp, NoStationsWithoutTheModelState) {
  I32 status = 0;
  VAWTBEMVARIABLES_INIT(2, 2, 28, 1, 1, kPrint, status);
  ASSERT_EQ(status, 0);
  std::vector<double>& normals = vawt_bem_state().STATIONNORMAL;
  std::fill(normals.begin(), normals.end(), 7.0);
  const std::vector<double> before = normals;
  const VawtRecords rec = vawt_records(db_->store(), 1, status);
  INIT_ORVA2_VAWTBEM(kTurbineUnit, 1.225f, 1.8e-5f, rec.irec, rec.rrec, kAirfoils, kPrint, status);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(vawt_bem_state().STATIONNORMAL, before);
  EXPECT_TRUE(shown("\n       near label    100\n       Error return from routine VAWTVariables_init\n"));
  EXPECT_TRUE(shown(" The aerodynamics module has encountered the following errors:"));
  EXPECT_TRUE(shown("\n     ** ERROR ** in routine: init_orva2_vawtbem\n"));
}

// Both turbine kinds in one system, set up in either order: each keeps its own file.
TEST_F(VawtSetUp, BothTurbineKindsEitherOrder) {
  for (const bool vertical_first : {true, false}) {
    restart();
    cones(3, {{8, 3, 2}, {8, 2, 3}});
    if (vertical_first) {
      ASSERT_EQ(set_up(), 0) << output();
      ASSERT_EQ(hawt_set_up(), 0) << output();
    } else {
      ASSERT_EQ(hawt_set_up(), 0) << output();
      ASSERT_EQ(set_up(), 0) << output();
    }
    units().close(ORVA_VTURB_RESULTS().unit);
    units().close(ORVA_SENKIL_RESULTS().unit);
    const auto vertical = vawt_results_header_lines();
    const auto horizontal = wind_turbine_header_lines();
    EXPECT_EQ(read_file("VAWTResults.txt"), vertical[0] + "\n" + vertical[1] + "\n");
    EXPECT_EQ(read_file("WindTurbineResults.txt"), horizontal[0] + "\n" + horizontal[1] + "\n");
  }
}

// --- The load evaluation on the set-up rotor ---------------------------------------------------

// The loads of the parked H-rotor at its first full evaluation in a wind of 10: drag 1.2 on
// every element along the wind, 3 blades x 10 x 1.2 x 1/2 rho c V^2; the moment from the
// elements' lever arms, their centres pushed out to the mean node distance.
constexpr double kForce = 3 * 10 * 1.2 * 0.5 * 1.225 * 0.5 * 100;
double parked_moment() {
  double sum = 0.0;
  for (int i = 0; i < 4; ++i) {
    const double z0 = 2.5 * i, z1 = z0 + 2.5, zc = 0.5 * (z0 + z1);
    const double mean = 0.5 * (std::hypot(5.0, z0) + std::hypot(5.0, z1));
    sum += zc * mean / std::hypot(5.0, zc);
  }
  return kForce / 4 * sum;
}

class VawtRotorLoad : public VawtSetUp {
 protected:
  void SetUp() override {
    VawtSetUp::SetUp();
    ASSERT_EQ(set_up(), 0) << output();
    ORVA2VAWTBEM_VARIABLES().RHO = 1.225;  // exactly the figure's density
    clear_output();
  }
  I32 evaluate(I32 flag = 0, double dt = 0.1, double time = 0.1) {
    I32 ierr = 0;
    ORVA2VAWTBEM(wind_, rotor_, nacelle_, dt, vel_, loads_, time, flag, kPrint, ierr);
    return ierr;
  }
  void expect_loads(const Vec6& expected, double tolerance) {
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(loads_[i], expected[i], tolerance) << i;
  }
  std::array<double, 3> wind_ = {10, 0, 0};
  Mat3 rotor_ = kIdentity, nacelle_ = kIdentity;
  Vec6 vel_{};
  Vec6 loads_{};
};

TEST_F(VawtRotorLoad, ParkedRotorFirstEvaluation) {
  ASSERT_EQ(evaluate(), 0) << output();
  EXPECT_EQ(output_lines(), (std::vector<std::string>{
                                "",
                                "     Characteristic wind speed for Re in dynamic stall:    10.000 m/s",
                                "     Characteristic rotor speed for Re in dynamic stall:     0.544 rad/s"}));
  expect_loads({kForce, 0, 0, 0, parked_moment(), 0}, 1e-6);
  EXPECT_NEAR(loads_[4], 5548.19, 0.005);
  // The stations: upwind the hub wind, downwind (no induced velocity yet) the paired station's.
  const Orva2VawtBemVariables& v = ORVA2VAWTBEM_VARIABLES();
  const Matrix1<const double> wind(v.WINDVEL, 3, 48);
  for (I32 k = 1; k <= 12; ++k) {
    const I32 pair = k <= 6 ? k : 13 - k;
    for (I32 e = 1; e <= 4; ++e) {
      EXPECT_EQ(wind(1, e + (k - 1) * 4), wind(1, e + (pair - 1) * 4));
      EXPECT_EQ(wind(1, e + (k - 1) * 4), 10.0);
      EXPECT_EQ(wind(2, e + (k - 1) * 4), 0.0);
    }
  }
  const View1<const double> r(ORVA_VTURB_RESULTS().values);
  EXPECT_EQ(r(senkil_column::kLoads), loads_[0]);
  EXPECT_EQ(r(senkil_column::kWind), 10.0);
  EXPECT_EQ(r(vturb_column::kPsi), 0.0);
  // The stall parameters are set once.
  clear_output();
  ASSERT_EQ(evaluate(0, 0.1, 0.2), 0);
  EXPECT_EQ(output(), "");
}

// The turning H-rotor at its first evaluation, before any induction: each element of a real
// blade at azimuth phi meets the wind less its own velocity omega r (-sin phi, cos phi), and its
// drag 1.2 lies along what it meets. Its radius r is that of its centre pushed out to the mean
// node distance, which is also its lever arm; the rotor power is the torque times omega.
TEST_F(VawtRotorLoad, TurningRotorFirstEvaluation) {
  const double omega = 1.0;
  vel_[5] = omega;
  ASSERT_EQ(evaluate(), 0) << output();
  double fx = 0, fy = 0, mz = 0;
  for (int b = 0; b < 3; ++b) {
    const double phi = b * 2 * kPi / 3;
    for (int i = 0; i < 4; ++i) {
      const double z0 = 2.5 * i, z1 = z0 + 2.5, zc = 0.5 * (z0 + z1);
      const double r = 5 * 0.5 * (std::hypot(5.0, z0) + std::hypot(5.0, z1)) / std::hypot(5.0, zc);
      const double vx = 10 + omega * r * std::sin(phi), vy = -omega * r * std::cos(phi);
      const double q = 0.5 * 1.225 * 0.5 * 1.2 * 2.5 * std::hypot(vx, vy);  // times the velocity
      fx += q * vx;
      fy += q * vy;
      mz += r * q * (-std::sin(phi) * vx + std::cos(phi) * vy);
    }
  }
  EXPECT_NEAR(loads_[0], fx, 1e-6);
  EXPECT_NEAR(loads_[1], fy, 1e-6);
  EXPECT_NEAR(loads_[5], mz, 1e-6);
  EXPECT_LT(mz, 0.0);  // drag alone brakes the rotor
  const View1<const double> res(ORVA_VTURB_RESULTS().values);
  EXPECT_EQ(res(senkil_column::kOmega), omega);
  EXPECT_NEAR(res(senkil_column::kRotPwr), mz * omega, 1e-6);
}

// A downwind station takes its paired upwind station's wind and twice that station's induced
// velocity, turned out of its station frame: station 11 pairs with station 2, at 135 degrees,
// whose third station axis is its outward normal.
TEST_F(VawtRotorLoad, DownwindStationsTakeTheInducedVelocity) {
  const I32 at = 48 + 3 * (1 + (2 - 1) * 4 - 1);  // element 1, station 2
  View1<double>(vawt_bem_state().VAWTSTATES)(at + 3) = -1.0;
  ASSERT_EQ(evaluate(), 0);
  const Matrix1<const double> wind(ORVA2VAWTBEM_VARIABLES().WINDVEL, 3, 48);
  const double h = std::sqrt(0.5);
  EXPECT_NEAR(wind(1, 1 + 10 * 4), 10 + 2 * h, 1e-12);
  EXPECT_NEAR(wind(2, 1 + 10 * 4), -2 * h, 1e-12);
  EXPECT_NEAR(wind(3, 1 + 10 * 4), 0.0, 1e-12);
  EXPECT_EQ(wind(1, 2 + 10 * 4), 10.0);
}

// The load follows the wind round the rotor and leaves in the rotor body's axes.
TEST_F(VawtRotorLoad, WindFromAnyDirection) {
  const double m = parked_moment();
  for (const double degrees : {0.0, 30.0, 90.0, 180.0}) {
    restart();
    ASSERT_EQ(set_up(), 0);
    ORVA2VAWTBEM_VARIABLES().RHO = 1.225;
    const double a = degrees * kPi / 180;
    wind_ = {10 * std::cos(a), 10 * std::sin(a), 0};
    ASSERT_EQ(evaluate(), 0);
    expect_loads({kForce * std::cos(a), kForce * std::sin(a), 0, -m * std::sin(a), m * std::cos(a), 0},
                 0.01);
  }
  // The rotor turned a quarter from its nacelle, the wind along global x.
  restart();
  ASSERT_EQ(set_up(), 0);
  ORVA2VAWTBEM_VARIABLES().RHO = 1.225;
  wind_ = {10, 0, 0};
  rotor_ = about_z(kPi / 2);
  ASSERT_EQ(evaluate(), 0);
  EXPECT_NEAR(ORVA2VAWTBEM_VARIABLES().AZIMUTH0, kPi / 2, 1e-12);
  expect_loads({0, -kForce, 0, m, 0, 0}, 0.01);
}

TEST_F(VawtRotorLoad, AzimuthFromTheTwoBodies) {
  rotor_ = nacelle_ = about_z(0.8);
  ASSERT_EQ(evaluate(), 0);
  EXPECT_NEAR(ORVA2VAWTBEM_VARIABLES().AZIMUTH0, 0.0, 1e-12);
  rotor_ = about_z(-0.1);
  nacelle_ = kIdentity;
  ASSERT_EQ(evaluate(), 0);
  EXPECT_NEAR(ORVA2VAWTBEM_VARIABLES().AZIMUTH0, 2 * kPi - 0.1, 1e-12);
  EXPECT_NEAR(View1<const double>(ORVA_VTURB_RESULTS().values)(vturb_column::kPsi), 2 * kPi - 0.1, 1e-12);
}

// A later evaluation of the step hands back the step's load and leaves the state alone.
TEST_F(VawtRotorLoad, LaterEvaluationOfTheStep) {
  ASSERT_EQ(evaluate(), 0);
  const std::vector<double> states = vawt_bem_state().VAWTSTATES;
  loads_.fill(7.0);
  ASSERT_EQ(evaluate(1, 0.1, 0.15), 0);
  EXPECT_NEAR(loads_[0], kForce, 1e-6);
  EXPECT_NEAR(loads_[1], 0.0, 1e-6);
  EXPECT_EQ(vawt_bem_state().VAWTSTATES, states);
}

// A calm hub wind and a step of no length give finite loads; no length advances nothing.
TEST_F(VawtRotorLoad, CalmWindAndZeroStep) {
  wind_ = {0, 0, 0};
  vel_[5] = 0.5;
  ASSERT_EQ(evaluate(), 0);
  for (const double l : loads_) EXPECT_TRUE(std::isfinite(l));
  wind_ = {10, 0, 0};
  for (int i = 0; i < 3; ++i) ASSERT_EQ(evaluate(0, 0.1, 0.2 + 0.1 * i), 0);
  VawtBemState& s = vawt_bem_state();
  const std::vector<double> states = s.VAWTSTATES;
  ASSERT_EQ(evaluate(0, 0.0, 0.6), 0);
  for (const double l : loads_) EXPECT_TRUE(std::isfinite(l));
  EXPECT_EQ(s.VAWTSTATES, states);
  EXPECT_TRUE(std::all_of(s.INDUCEDVELQSRATE.begin(), s.INDUCEDVELQSRATE.end(),
                          [](double r) { return r == 0.0; }));
}

// The real blades take the ghost blades at, or just before, their angles.
TEST(VawtGhostBlades, ForTheRealBlades) {
  EXPECT_EQ(vawt_bem::ghost_of_blade(1, 3, 12), 1);
  EXPECT_EQ(vawt_bem::ghost_of_blade(2, 3, 12), 5);
  EXPECT_EQ(vawt_bem::ghost_of_blade(3, 3, 12), 9);
  const std::array<I32, 4> four = {1, 2, 4, 5};
  for (I32 b = 1; b <= 4; ++b) EXPECT_EQ(vawt_bem::ghost_of_blade(b, 4, 6), View1<const I32>(four)(b));
}

// A second set-up (a reload, a second simulation) rebuilds the description and the model state
// at the new size; both evaluate.
TEST_F(VawtRotorLoad, SecondSetUpAtAnotherSize) {
  ASSERT_EQ(evaluate(), 0);
  EXPECT_NEAR(loads_[0], kForce, 1e-6);
  write_line(ORVA_VTURB_RESULTS().unit, "a row of the first run");
  rotor(24);
  ASSERT_EQ(set_up(), 0) << output();
  ORVA2VAWTBEM_VARIABLES().RHO = 1.225;
  EXPECT_EQ(vawt_bem_state().STATIONNORMAL.size(), 3u * 4u * 24u);
  EXPECT_EQ(vawt_bem_state().DSINITDONE, 0);
  loads_.fill(0.0);
  ASSERT_EQ(evaluate(), 0) << output();
  EXPECT_NEAR(loads_[0], kForce, 1e-6);
  units().close(ORVA_VTURB_RESULTS().unit);
  EXPECT_EQ(lines_of(read_file("VAWTResults.txt")).size(), 2u);
}

}  // namespace
}  // namespace orva::vawt_setup_test
