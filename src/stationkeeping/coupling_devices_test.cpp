// Winches, passive tensioners, multiple wires and the line dynamics of catenary lines.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>

#include <array>
#include <cmath>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "extlink/ext_states.h"
#include "extlink/hla_objects.h"
#include "extlink/user_libraries.h"
#include "runadmin/sysdb_couplings.h"
#include "stationkeeping/line_dynamics.h"
#include "stationkeeping/multi_wire.h"
#include "stationkeeping/tensioner_step.h"
#include "stationkeeping/winch_run.h"
#include "user_library_record.h"

namespace orva::coupling_devices_test {
namespace {

using I32 = std::int32_t;
namespace kp = sysdb::kcpt;
namespace kc = sysdb::kcpl;

constexpr I32 kNikcpt = 30;

// One coupling point with a winch: IP = 1, so word w of the winch data is rcpt(1 + w).
struct Winch {
  std::vector<I32> kcpt = std::vector<I32>(kNikcpt, 0);
  std::vector<float> rcpt = std::vector<float>(40, 0.0f);
  std::vector<double> state = std::vector<double>(12, 0.0);
  std::vector<double> trans = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  std::vector<I32> iwa = std::vector<I32>(8, 0);
  Winch(I32 type, float a, float vmax, float c, float d, std::vector<float> intervals = {}) {
    const auto k = layout::record_view(kp::kLayout, View1<I32>(kcpt));
    k(kp::kRealStart) = 1;
    k(kp::kBody) = 1;
    layout::record_view(kp::kDeviceLayout, View1<I32>(kcpt))(kp::kWinch) = type;
    k(kp::kTensionerPlace) = static_cast<I32>(intervals.size() / 3);
    word(3) = a;
    word(4) = vmax;
    word(5) = c;
    word(6) = d;
    for (std::size_t i = 0; i < intervals.size(); ++i) word(12 + static_cast<I32>(i)) = intervals[i];
  }
  float& word(I32 offset) { return View1{rcpt}(1 + offset); }
  float length() { return word(7); }
  float velocity() { return word(9); }
  I32 run(double t, bool hla = false, I32 lpu = 6) {
    I32 ierr = 0;
    RUNWI(iwa, 1, t, 1, 0, kNikcpt, 1, kcpt, rcpt, state, trans, hla, lpu, ierr);
    return ierr;
  }
};

class CouplingDevicesTest : public test_support::FolderConsoleTest {};

TEST_F(CouplingDevicesTest, PredefinedRunFollowsTheTrapezoid) {
  for (const double dt : {1.0, 0.5, 0.25}) {
    SCOPED_TRACE(dt);
    Winch w(kp::kWinchRunning, 0.1f, 1.0f, 100.0f, 100.0f, {10.0f, 20.0f, 0.5f});
    const I32 steps = static_cast<I32>(30.0 / dt);
    for (I32 i = 1; i <= steps; ++i) {
      const double t = i * dt;
      ASSERT_EQ(w.run(t), 0);
      // Accelerating at 0.1 from t 10, the run length at t 15 is the sum of the steps' lengths.
      if (std::abs(t - 15.0) < 1e-9) {
        EXPECT_NEAR(w.length(), 1.25 + 0.25 * dt, 2e-6);
      }
      if (t < 10.0) {
        EXPECT_EQ(w.length(), 0.0f);
      }
      if (t >= 25.0) {
        EXPECT_NEAR(w.length(), 5.0, 2e-6);
        EXPECT_NEAR(w.velocity(), 0.0f, 1e-6);
      }
    }
  }
}

TEST_F(CouplingDevicesTest, RunLengthStopsAtTheDrumLimits) {
  // Predefined hauling stops exactly at -C instead of overrunning by the ramp-down.
  Winch w(kp::kWinchRunning, 0.1f, 1.0f, 1.0f, 10.0f, {0.0f, 100.0f, -0.5f});
  for (I32 i = 1; i <= 60; ++i) ASSERT_EQ(w.run(i * 1.0), 0);
  EXPECT_EQ(w.length(), -1.0f);
  EXPECT_EQ(w.velocity(), 0.0f);
  // External controller and co-simulation control without a link: the velocity is the
  // controller's, the length stops at -C.
  for (const I32 type : {kp::kWinchExternal, kp::kWinchCosimulation}) {
    Winch x(type, 1.0f, 1.0f, 2.0f, 10.0f);
    x.word(9) = -1.0f;
    for (I32 i = 1; i <= 5; ++i) ASSERT_EQ(x.run(i * 1.0), 0);
    EXPECT_EQ(x.length(), -2.0f);
    EXPECT_EQ(x.velocity(), -1.0f);
  }
}

std::vector<std::array<double, 2>> written;
std::vector<I32> read_from, written_to;
double command = 5.0;
I32 read_status = 0;
void fake_get(I32, I32 attribute, std::span<double> v, I32& ierr) {
  read_from.push_back(attribute);
  v[0] = command;
  ierr = read_status;
}
void fake_update(I32, I32 attribute, std::span<const double> v, I32& ierr) {
  written_to.push_back(attribute);
  written.push_back({v[0], v.size() > 1 ? v[1] : -999.0});
  ierr = 0;
}
void fake_send(I32, I32& ierr) { ierr = 0; }

TEST_F(CouplingDevicesTest, CosimulationCommandIsRateAndSpeedLimited) {
  written.clear();
  read_status = 0;
  HlaObjects& o = hla_objects();
  o.winches.size(1);
  o.winches.set(1, 1, 7);
  o.attributes.winch_value = 21;
  o.attributes.winch_feedback = 22;
  o.senders = {fake_update, fake_send, fake_get};
  read_from.clear();
  written_to.clear();
  Winch w(kp::kWinchCosimulation, 0.3f, 1.0f, 100.0f, 100.0f);
  for (I32 i = 1; i <= 6; ++i) ASSERT_EQ(w.run(i * 1.0, true), 0);
  ASSERT_EQ(written.size(), 6u);
  const double v[] = {0.3, 0.6, 0.9, 1.0, 1.0, 1.0};
  double f = 0.0;
  for (std::size_t i = 0; i < 6; ++i) {
    f += v[i];
    EXPECT_NEAR(written[i][0], v[i], 1e-6);
    EXPECT_NEAR(written[i][1], f, 1e-5);
  }
  // The command is read from "value" and the state goes out as "feedback", never into "value".
  EXPECT_EQ(read_from, std::vector<I32>(6, 21));
  EXPECT_EQ(written_to, std::vector<I32>(6, 22));
  read_status = -3;
  EXPECT_EQ(w.run(7.0, true), -1);
  EXPECT_TRUE(shown(" *** ERROR RETURN FROM ROUTINE - RUNWI\n *** AT OR NEAR LABEL  100"))
      << output();
}

TEST_F(CouplingDevicesTest, CosimulationCommandInsideTheLimitsIsSentBackAsFeedback) {
  written.clear();
  written_to.clear();
  read_status = 0;
  command = 0.4;
  HlaObjects& o = hla_objects();
  o.winches.size(1);
  o.winches.set(1, 1, 7);
  o.attributes.winch_value = 21;
  o.attributes.winch_feedback = 22;
  o.senders = {fake_update, fake_send, fake_get};
  // Acceleration 1 allows 0.4 within the first second; 2 s later the run length is 0.4 x 2.
  Winch w(kp::kWinchCosimulation, 1.0f, 0.5f, 10.0f, 30.0f);
  ASSERT_EQ(w.run(1.0, true), 0);
  ASSERT_EQ(w.run(3.0, true), 0);
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written_to, (std::vector<I32>{22, 22}));
  EXPECT_NEAR(written[0][0], 0.4, 1e-7);
  EXPECT_NEAR(written[0][1], 0.4, 1e-6);
  EXPECT_NEAR(written[1][0], 0.4, 1e-7);
  EXPECT_NEAR(written[1][1], 1.2, 1e-6);
  command = 5.0;
}

TEST_F(CouplingDevicesTest, HeaveCompensatorCallsTheUserRoutine) {
  I32 ierr = 0;
  EXTSTATES::ALLOCATE_STOR(1, 1, 2, 1, 4, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXTFUNC_HANDLE handle = nullptr;
  LOAD_EXTFUNC(handle, ierr, ORVA_USER_LIBRARY_ALL, "hcomp_");
  ASSERT_EQ(ierr, 0);
  EXTSTATES::EXTFUNC_HANDLES()(2) = handle;  // released with the module state
  Winch w(0, 0.0f, 0.0f, 0.0f, 0.0f);
  const auto point = layout::record_view(kp::kLayout, View1{w.kcpt});
  point(kp::kControl) = kp::kUserControl;
  point(kp::kLibraryName) = 13;
  w.word(2) = 2.0f;          // the point 2 above the body's origin
  View1{w.state}(3) = 0.5;   // the body at z 0.5
  I32 status = 0;
  RUNWI(w.iwa, 2, 1.0, 1, 0, kNikcpt, 1, w.kcpt, w.rcpt, w.state, w.trans, false, 6, status);
  // The library's routine answers 50 + the height change and sets its status -1.
  EXPECT_EQ(status, test_user::kStatus);
  EXPECT_EQ(w.word(11), 2.5f);  // the reference height, taken at the first call

  Dl_info info{};
  ASSERT_NE(dladdr(d_module_routine(handle), &info), 0);
  void* library = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(library, nullptr);
  void* entry = dlsym(library, "orva_user_calls");
  dlclose(library);
  test_user::Calls* (*calls)() = nullptr;
  std::memcpy(&calls, &entry, sizeof calls);
  const test_user::Call& c = calls()->last;
  EXPECT_STREQ(c.routine, "hcomp_");
  ASSERT_EQ(c.nargs, 19);
  EXPECT_EQ(c.args[0], static_cast<void*>(w.iwa.data()));
  EXPECT_EQ(c.args[4], static_cast<void*>(EXTSTATES::EXT_ISTATE().data()));
  EXPECT_EQ(c.args[5], static_cast<void*>(EXTSTATES::EXT_RSTATE().data()));
  EXPECT_EQ(c.kword13, 13);  // coupling-point word 13
  EXPECT_EQ(c.displ, 0.0f);  // no height change yet
  EXPECT_EQ(c.args[18] != nullptr, true);
  EXPECT_EQ(c.istate[2], 1);  // the point's body selected
}

// A fixed-elongation coupling with a tensioner point: the point's tensioner reals at IP + 15.
struct Tensioner {
  std::vector<I32> kcpt = std::vector<I32>(kNikcpt, 0);
  std::vector<float> rcpt = std::vector<float>(30, 0.0f);
  std::vector<I32> kcpl = std::vector<I32>(kc::kRecordWords, 0);
  std::vector<double> rcpl = std::vector<double>(60, 0.0);
  static constexpr I32 n = 3;
  Tensioner(float f0, float target) {
    const auto k = layout::record_view(kp::kLayout, View1<I32>(kcpt));
    const auto c = layout::record_view(kc::kLayout, View1<I32>(kcpl));
    k(kp::kRealStart) = 1;
    k(kp::kTensioner) = kp::kTensionerOn;
    k(kp::kTensionerPlace) = 1;
    k(kp::kCoupling) = 1;
    c(kc::kType) = kc::kFixedElongation;
    c(kc::kRealStart) = 1;
    c(kc::kPoints) = n;
    const float block[] = {f0, 10.0f, 50.0f, 2.0f, target, 100.0f, 0.0f};
    for (I32 i = 0; i < 7; ++i) View1{rcpt}(16 + i) = block[i];
    const double table[] = {0.0, 1.0, 2.0, 0.0, 100.0, 400.0, 0.0, 0.0, 0.0};
    for (I32 i = 0; i < 9; ++i) View1{rcpl}(15 + i) = table[i];
  }
  float current() { return View1{rcpt}(21); }
  I32 run(double t) {
    I32 ierr = 0;
    PT_F(t, 1, kNikcpt, kcpt, rcpt, kc::kRecordWords, kcpl, rcpl, 0, {}, {}, 6, ierr);
    return ierr;
  }
};

TEST_F(CouplingDevicesTest, TensionerRampsToItsTargetAndRebuildsTheCharacteristic) {
  Tensioner up(100.0f, 200.0f);
  ASSERT_EQ(up.run(1.0), 0) << output();
  EXPECT_EQ(up.current(), 110.0f);
  // The characteristic now holds a band around 110 with stiffness 55: its G point at 55.
  EXPECT_NEAR(View1{up.rcpl}(15 + 4 * Tensioner::n + 3 + 1), 110.0 - 55.0, 1e-4);
  for (I32 i = 2; i <= 12; ++i) ASSERT_EQ(up.run(i * 1.0), 0);
  EXPECT_EQ(up.current(), 200.0f);
  Tensioner down(100.0f, 75.0f);
  for (I32 i = 1; i <= 5; ++i) ASSERT_EQ(down.run(i * 1.0), 0);
  EXPECT_EQ(down.current(), 75.0f);
  // A pretension of 0 as read cannot scale the stiffness.
  Tensioner zero(0.0f, 200.0f);
  EXPECT_EQ(zero.run(1.0), -1);
  EXPECT_TRUE(shown(" *** ERROR RETURN FROM ROUTINE - PT_F\n *** AT OR NEAR LABEL 1001"))
      << output();
}

TEST_F(CouplingDevicesTest, PointToLineDistance) {
  const std::array<float, 3> o = {1.0f, 1.0f, 0.0f}, d = {1.0f, 0.0f, 0.0f};
  float dist = -1.0f, t = 0.0f;
  EXPECT_EQ(PTL(std::array<float, 3>{4.0f, 1.0f, 0.0f}, o, d, dist, t), 9.0f);
  EXPECT_EQ(dist, 0.0f);
  EXPECT_EQ(t, 3.0f);
  PTL(std::array<float, 3>{0.0f, 4.0f, 4.0f}, o, d, dist, t);
  EXPECT_FLOAT_EQ(dist, 5.0f);
  EXPECT_EQ(t, -1.0f);
}

TEST_F(CouplingDevicesTest, MultipleWireForces) {
  // Two wires (couplings 1 and 2) of a branch point; their reals without damping.
  std::vector<I32> kbra(8, 0), kcpl(2 * kc::kRecordWords, 0), skip(2, 0);
  View1{kbra}(7) = 1;
  View1{kbra}(8) = 2;
  sysdb::record(kc::kLayout, View1{kcpl}, 1, kc::kRecordWords)(kc::kRealStart) = 1;
  sysdb::record(kc::kLayout, View1{kcpl}, 2, kc::kRecordWords)(kc::kRealStart) = 21;
  std::vector<double> rcpl(40, 0.0);
  const std::vector<float> k = {100.0f, 100.0f}, l = {10.0f, 10.0f};
  std::array<float, 3> r{};
  std::vector<float> s(2), u(6), t(2);
  float tmax = -1.0f, rabs = -1.0f;
  I32 ntaut = -1;
  const auto run = [&](std::array<float, 3> x, std::vector<float> p) {
    MUWIFO(2, kbra, kc::kRecordWords, kcpl, rcpl, skip, x, p, k, l, 1.0, r, tmax, ntaut, s, u, t,
           rabs);
  };
  // Mirrored taut wires balance.
  run({0.0f, 0.0f, 0.0f}, {-12.0f, 0.0f, 0.0f, 12.0f, 0.0f, 0.0f});
  EXPECT_EQ(ntaut, 2);
  EXPECT_EQ(tmax, 200.0f);
  EXPECT_EQ(rabs, 0.0f);
  EXPECT_EQ(View1{u}(1), 1.0f);
  // Both slack: nothing pulls.
  run({0.0f, 0.0f, 0.0f}, {-5.0f, 0.0f, 0.0f, 0.0f, 5.0f, 0.0f});
  EXPECT_EQ(ntaut, 0);
  EXPECT_EQ(tmax, 0.0f);
  EXPECT_EQ(rabs, 0.0f);
  // One wire of length 0 neither pulls nor counts; one at its unstretched length counts.
  run({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 10.0f});
  EXPECT_EQ(ntaut, 1);
  EXPECT_EQ(View1{u}(3), 1.0f);
  EXPECT_EQ(View1{t}(1), 0.0f);
  // A damped wire: DAMPMW 50 over the elongation change since its last update at time 0.5.
  View1{rcpl}(11) = 50.0;
  View1{rcpl}(15) = 0.5;
  View1{rcpl}(16) = 1.0;
  skip = {0, 1};
  run({0.0f, 0.0f, 0.0f}, {-12.0f, 0.0f, 0.0f, 12.0f, 0.0f, 0.0f});
  EXPECT_EQ(ntaut, 1);
  EXPECT_FLOAT_EQ(View1{t}(1), 200.0f + 50.0f * (2.0f - 1.0f) / (10.0f * 0.5f));
  EXPECT_FLOAT_EQ(r[0], -View1{t}(1));
  EXPECT_EQ(View1{u}(6), 1.0f);
}

TEST_F(CouplingDevicesTest, LineDynamicsFollowTheClosedForm) {
  // x held: u = ke·x − k·y decays as (sqrt(u0) − k·t/(2·sqrt(c)))².
  const double ke = 4.0, k = 2.0, c = 9.0, x = 1.0;
  const double u0 = ke * x;
  const double tend = 1.5;
  const auto error = [&](double dt) {
    double y = 0.0, xp = x;
    const I32 steps = static_cast<I32>(std::lround(tend / dt));
    for (I32 i = 1; i <= steps; ++i) {
      y = PRECOR(dt, ke, xp, c, k, y, x, c, k);
      xp = x;
    }
    const double root = std::sqrt(u0) - k * tend / (2.0 * std::sqrt(c));
    return std::abs((ke * x - k * y) - root * root);
  };
  // The velocity of this solution is linear in time, which the corrector's trapezoid integrates
  // exactly: what is left is the corrector's tolerance.
  EXPECT_LT(error(0.05), 1e-6);
  EXPECT_LT(error(0.025), 1e-6);
  EXPECT_LT(error(0.5), 1e-6);

  // No drag: the quasi-static increment.
  std::array<float, 10> state{};
  View1{state}(1) = 0.5f;
  View1{state}(2) = 0.5f;
  View1{state}(4) = 4.0f;
  I32 ierr = 0;
  SINDYN(0.1f, 4.0f, state, 1.0f, 0.0f, 4.0f, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(View1{state}(1), 1.0f);
  EXPECT_EQ(View1{state}(6), 0.0f);
  EXPECT_EQ(View1{state}(2), 1.0f);
  SINDYN(0.1f, 4.0f, state, 1.0f, 0.0f, 0.0f, 6, ierr);
  EXPECT_EQ(ierr, -1);
}

}  // namespace
}  // namespace orva::coupling_devices_test
