// A DP body in closed loop: the PID controller, the allocation over two azimuth thrusters whose
// thrust follows the demands, and a small integrator of the body's horizontal motion in a
// constant wind force. It must hold station, and a step must not allocate.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "base/allocation_probe_new.h"
#include "base/test_support.h"
#include "base/views.h"
#include "records/keyed_records.h"
#include "stationkeeping/dp_controller.h"

namespace orva::dp_closed_loop_test {
namespace {

using I32 = std::int32_t;
using ClosedLoopTest = test_support::FolderConsoleTest;
constexpr I32 kLpu = 6;
constexpr I32 kNikthr = 20, kNirthr = 40, kThrusters = 2;

struct Vessel {
  // Horizontal mass, yaw inertia; the constant wind force along global x.
  double m = 1000.0, inertia = 1.0e5, wind = 50.0;
  double x = 2.0, y = -1.0, psi = 0.05, u = 0.0, v = 0.0, r = 0.0;
  float dt = 0.1f;
  std::vector<I32> kdyn = std::vector<I32>(40);
  std::vector<float> rdyn = std::vector<float>(60);
  std::vector<float> work = std::vector<float>(146);
  std::vector<I32> kgui = std::vector<I32>(9);
  std::vector<I32> kthr = std::vector<I32>(kThrusters * kNikthr);
  std::vector<float> rthr = std::vector<float>(kThrusters * kNirthr);
  std::array<I32, kThrusters> ithr{1, 1 + kNikthr}, irthr{1, 1 + kNirthr};
  std::vector<float> alloc = std::vector<float>(8 * kThrusters);
  std::array<float, 12> state{};
  std::array<float, 9> tbody{};
  std::array<float, 6> none{};
  std::array<float, 9> identity{1, 0, 0, 0, 1, 0, 0, 0, 1};
  DpBodyCall call;

  Vessel() {
    const View1<I32> k(kdyn);
    CHAHOL("GLOBAL", std::span(kdyn).subspan(7, 2), 8);
    k(1) = 1;
    k(2) = 1;
    k(5) = 1;
    for (I32 w = 15; w <= 17; ++w) k(w) = 1;
    k(21) = 1;
    // Two azimuth thrusters 20 ahead of and behind the origin, weights 1.
    for (I32 i = 0; i < kThrusters; ++i) {
      const View1<I32> kt = View1{kthr}.part(1 + i * kNikthr, kNikthr);
      const View1<float> rt = View1{rthr}.part(1 + i * kNirthr, kNirthr);
      kt(1) = 4;
      kt(3) = 1;
      rt(2) = i == 0 ? 20.0f : -20.0f;
      rt(7) = 1.0f;
      rt(22) = 1.0f;
    }
    // The controller block: diagonal gains for a natural period of about 20 s at damping 0.7,
    // a transparent wave filter, observers that take the position and its difference quotient.
    const View1<float> b = View1{work}.from(60);
    const double wn = 0.3, zeta = 0.7;
    const std::array<double, 3> mass = {m, m, inertia};
    for (I32 q = 0; q < 3; ++q) {
      b(1 + 4 * q) = static_cast<float>(mass[q] * wn * wn);
      b(10 + 4 * q) = static_cast<float>(2 * zeta * mass[q] * wn);
      b(19 + 4 * q) = static_cast<float>(mass[q] * wn * wn * wn / 10);
    }
    for (I32 a : {40, 46, 52}) {
      b(a + 1) = -1.0f / dt;
      b(a + 4) = 1.0f;
      b(a + 5) = 1.0f / dt;
    }
    call.ibdy = 1;
    call.dt = dt;
    call.kdyn = kdyn;
    call.rdyn = rdyn;
    call.state = state;
    call.tbody = tbody;
    call.xrefb = none;
    call.tref = identity;
    call.kgui = kgui;
    call.a = none;
    call.b = none;
    call.c = none;
    call.work = work;
    call.kthr = kthr;
    call.rthr = rthr;
    call.ithr = ithr;
    call.irthr = irthr;
    call.nthr = kThrusters;
    call.ldw = 2 * kThrusters;
    call.alloc = alloc;
  }

  // One step: the DP, thrusters at their demands, then the motion under thrust and wind.
  I32 step(I32 n) {
    state[0] = static_cast<float>(x);
    state[1] = static_cast<float>(y);
    state[5] = static_cast<float>(psi);
    const float c = static_cast<float>(std::cos(psi)), s = static_cast<float>(std::sin(psi));
    tbody = {c, s, 0, -s, c, 0, 0, 0, 1};
    call.istep = n;
    I32 channels = 0, first = 0, ierr = 0;
    DYNPOS(call, channels, first, kLpu, ierr);
    if (ierr != 0) return ierr;
    double fx = 0, fy = 0, mz = 0;
    for (I32 i = 0; i < kThrusters; ++i) {
      const View1<float> rt = View1{rthr}.part(1 + i * kNirthr, kNirthr);
      rt(6) = rt(16);
      rt(5) = rt(17);
      const double tx = rt(6) * std::cos(rt(5)), ty = rt(6) * std::sin(rt(5));
      fx += tx;
      fy += ty;
      mz += rt(2) * ty - rt(3) * tx;
    }
    // Body axes to global, plus the wind.
    const double gx = fx * std::cos(psi) - fy * std::sin(psi) + wind;
    const double gy = fx * std::sin(psi) + fy * std::cos(psi);
    u += gx / m * dt;
    v += gy / m * dt;
    r += mz / inertia * dt;
    x += u * dt;
    y += v * dt;
    psi += r * dt;
    return 0;
  }
};

TEST_F(ClosedLoopTest, PidBodyHoldsStationInAConstantWind) {
  Vessel vessel;
  I32 n = 0;
  for (; n < 2000; ++n) ASSERT_EQ(vessel.step(n + 1), 0) << output();
  double sx = 0, sy = 0, spsi = 0;
  constexpr int kTail = 500;
  for (int i = 0; i < kTail; ++i, ++n) {
    ASSERT_EQ(vessel.step(n + 1), 0);
    sx += vessel.x;
    sy += vessel.y;
    spsi += vessel.psi;
  }
  EXPECT_NEAR(sx / kTail, 0.0, 1e-3);
  EXPECT_NEAR(sy / kTail, 0.0, 1e-3);
  EXPECT_NEAR(spsi / kTail, 0.0, 1e-5);
  // The thrusters hold the wind: their surge forces sum to -50.
  const View1<float> rt(vessel.rthr);
  EXPECT_NEAR(rt(6) * std::cos(rt(5)) + rt(kNirthr + 6) * std::cos(rt(kNirthr + 5)), -50.0, 0.5);
  // A step allocates nothing.
  EXPECT_EQ(allocation_probe::count([&] {
              for (int i = 0; i < 100; ++i, ++n) vessel.step(n + 1);
            }),
            0);
}

}  // namespace
}  // namespace orva::dp_closed_loop_test
