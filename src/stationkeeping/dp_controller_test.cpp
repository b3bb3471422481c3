// The per-body DP step and the per-step driver: what each controller kind reports, manual DP,
// the wind filter, the external DP routines of a user library, and the driver's choice of
// bodies, their reference bodies and their stored channels.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "extlink/ext_states.h"
#include "extlink/hla_objects.h"
#include "extlink/user_libraries.h"
#include "records/keyed_records.h"
#include "runadmin/result_buffers.h"
#include "runadmin/sysdb_body.h"
#include "stationkeeping/dp_controller.h"
#include "stationkeeping/dp_step.h"
#include "stationkeeping/external_dp.h"
#include "user_library_record.h"

namespace orva::dp_controller_test {
namespace {

using I32 = std::int32_t;
using DpControlTest = test_support::FolderConsoleTest;
constexpr I32 kLpu = 6;
constexpr float kPi = 3.1415927f;

// One DP body's records and work block, filled by hand (records from word 1), no thrusters.
struct Body {
  std::vector<I32> kdyn = std::vector<I32>(60);
  std::vector<float> rdyn = std::vector<float>(120);
  std::vector<float> work = std::vector<float>(146);
  std::vector<I32> kgui = std::vector<I32>(9);
  std::array<float, 12> state{};
  std::array<float, 9> tbody{1, 0, 0, 0, 1, 0, 0, 0, 1};
  std::array<float, 6> xrefb{};
  std::array<float, 9> tref{1, 0, 0, 0, 1, 0, 0, 0, 1};
  std::array<float, 6> a{}, b{}, c{};
  std::vector<float> alloc = std::vector<float>(8);
  I32 ihla = 0, istep = 1;
  float dt = 0.1f;

  explicit Body(I32 kind, std::string_view reference = "GLOBAL") {
    CHAHOL(reference, std::span(kdyn).subspan(7, 2), 8);
    k(1) = 1;
    k(2) = kind;
    k(5) = 1;
  }
  I32& k(I32 w) { return View1{kdyn}(w); }
  float& r(I32 w) { return View1{rdyn}(w); }
  float& w(I32 word) { return View1{work}(word); }
  DpBodyCall call() {
    DpBodyCall c;
    c.ibdy = 1;
    c.dt = dt;
    c.istep = istep;
    c.ihla = ihla;
    c.kdyn = kdyn;
    c.rdyn = rdyn;
    c.state = state;
    c.tbody = tbody;
    c.xrefb = xrefb;
    c.tref = tref;
    c.kgui = kgui;
    c.a = a;
    c.b = b;
    c.c = this->c;
    c.work = work;
    c.ldw = 2;
    c.alloc = alloc;
    return c;
  }
  I32 dynpos(I32& n, I32& i0) {
    I32 ierr = 0;
    DYNPOS(call(), n, i0, kLpu, ierr);
    return ierr;
  }
  I32 admdp(std::array<float, 3> p, std::array<float, 3>& vref, std::array<float, 3>& f) {
    I32 ierr = 0, n = 0, i0 = 0;
    ADMDP(call(), p, vref, f, n, i0, kLpu, ierr);
    return ierr;
  }
};

// The test library's record of its last call and its behaviour switch (0 write the outputs,
// 1 only a status of 0, 2 fail).
struct DpLibrary {
  EXTFUNC_HANDLE handle = nullptr;
  test_user::Calls* calls = nullptr;
  int* behaviour = nullptr;

  // Loads `routine` into slot `slot` of a handle table of two slots.
  DpLibrary(std::string_view routine, I32 slot) {
    I32 ierr = 0;
    EXTSTATES::ALLOCATE_STOR(1, 1, 2, 1, 4, kLpu, ierr);
    LOAD_EXTFUNC(handle, ierr, ORVA_DP_USER_LIBRARY, routine);
    EXPECT_EQ(ierr, 0);
    EXTSTATES::EXTFUNC_HANDLES()(slot) = handle;  // released with the module state
    void* library = dlopen(ORVA_DP_USER_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(library, nullptr);
    void* c = dlsym(library, "orva_dp_user_calls");
    void* b = dlsym(library, "orva_dp_user_behaviour");
    dlclose(library);
    std::memcpy(&calls_entry, &c, sizeof c);
    std::memcpy(&behaviour_entry, &b, sizeof b);
    calls = calls_entry();
    behaviour = behaviour_entry();
    *behaviour = 0;
  }
  const test_user::Call& last() const { return calls->last; }

 private:
  test_user::Calls* (*calls_entry)() = nullptr;
  int* (*behaviour_entry)() = nullptr;
};

TEST_F(DpControlTest, EachControllerKindReportsItsChannels) {
  DpLibrary library("dpexfo_", 1);
  struct Case {
    I32 kind, status, n, i0;
  };
  for (const Case& c : {Case{1, 0, 12, 76}, Case{2, 0, 24, 10}, Case{3, 0, 36, 1},
                        Case{4, 0, 0, 1}, Case{5, 0, 12, 76}, Case{6, -1, -7, -7}}) {
    clear_output();
    Body body(c.kind);
    I32 n = -7, i0 = -7;
    EXPECT_EQ(body.dynpos(n, i0), c.status) << c.kind;
    EXPECT_EQ(n, c.n) << c.kind;
    EXPECT_EQ(i0, c.i0) << c.kind;
    if (c.status < 0) {
      // No message of the demand's own: the step reports it.
      EXPECT_FALSE(shown("ADMDP")) << output();
      EXPECT_TRUE(shown(" *** ERROR RETURN FROM ROUTINE - DYNPOS\n *** AT OR NEAR LABEL  200"))
          << output();
    }
  }
  // A DP system that is off runs no controller and leaves the channel count alone.
  Body off(6);
  off.k(1) = 0;
  I32 n = -7, i0 = -7;
  EXPECT_EQ(off.dynpos(n, i0), 0);
  EXPECT_EQ(n, -7);
}

TEST_F(DpControlTest, ManualDpHoldsTheSetPointAtTheBody) {
  Body body(1);
  body.k(22) = 2;
  body.r(1) = 100.0f;
  body.r(3) = 1.0f;
  std::array<float, 3> vref = {7, 7, 7}, f{};
  ASSERT_EQ(body.admdp({3, 4, 0.5f}, vref, f), 0);
  EXPECT_EQ(body.r(1), 3.0f);
  EXPECT_EQ(body.r(2), 4.0f);
  EXPECT_EQ(body.r(3), 0.5f);
  EXPECT_EQ(vref, (std::array<float, 3>{0, 0, 0}));
  // Manual DP allowed but off keeps the set-point.
  Body allowed(1);
  allowed.k(22) = 1;
  allowed.r(1) = 100.0f;
  ASSERT_EQ(allowed.admdp({3, 4, 0.5f}, vref, f), 0);
  EXPECT_EQ(allowed.r(1), 100.0f);
}

TEST_F(DpControlTest, WindFeedForwardFilterStartsOnEachComponent) {
  Body body(1);
  body.k(5) = 3;
  body.r(12) = 10.0f;
  body.a = {1, 2, 3, 4, 5, 6};
  std::array<float, 3> vref{}, f{};
  ASSERT_EQ(body.admdp({0, 0, 0}, vref, f), 0) << output();
  // Surge, sway and yaw (components 1, 2 and 6) start their histories at their first input.
  for (I32 q = 1; q <= 3; ++q) {
    const float input = q == 3 ? 6.0f : static_cast<float>(q);
    const I32 h = 6 + 6 * (q - 1);
    for (I32 j = 0; j < 6; ++j) EXPECT_FLOAT_EQ(body.w(h + j), input) << q << " " << j;
  }
  EXPECT_GT(body.w(1), 0.0f);
  // A cut-off period not above twice the time step is refused at the start.
  Body fast(1);
  fast.k(5) = 3;
  fast.r(12) = 0.2f;
  I32 n = 0, i0 = 0;
  EXPECT_EQ(fast.dynpos(n, i0), -1);
  EXPECT_TRUE(shown(" LP2BW: CUT-OFF PERIOD TC =")) << output();
  EXPECT_TRUE(shown(" *** ERROR RETURN FROM ROUTINE - DYNPOS")) << output();
}

// Manual DP commanded through the co-simulation: the DP mode and the force in global axes.
double commanded_mode = 2.0;
std::array<double, 6> commanded = {2000, 0, 0, 0, 0, 3000};
I32 read_status = 0;
void fake_get(I32, I32 attribute, std::span<double> v, I32& ierr) {
  if (attribute == 1) {
    v[0] = commanded_mode;
  } else {
    std::copy(commanded.begin(), commanded.end(), v.begin());
  }
  ierr = read_status;
}

TEST_F(DpControlTest, CosimulationCommandsTheDemandByHand) {
  HlaObjects& o = hla_objects();
  o.manual_dp.size(1);
  o.manual_dp.set(1, 1, 9);
  o.attributes.attack_point = 1;
  o.attributes.force = 2;
  o.HLA_FORCE_FACTOR = 1000.0f;
  o.senders.get_dp = fake_get;
  read_status = 0;
  commanded_mode = 1.9;  // 1.9 + 0.1 is 2
  Body body(1);
  body.ihla = 1;
  body.k(22) = 1;
  body.r(4) = 10.0f;  // the positioned point 10 ahead of the origin
  // The body heads along global y: a global x force is a body force to starboard (-y).
  body.tbody = {0, 1, 0, -1, 0, 0, 0, 0, 1};
  std::array<float, 3> vref{}, f{};
  ASSERT_EQ(body.admdp({0, 0, kPi / 2}, vref, f), 0) << output();
  EXPECT_EQ(body.k(22), 2);
  EXPECT_NEAR(f[0], 0.0f, 1e-6);
  EXPECT_NEAR(f[1], -2.0f, 1e-6);
  EXPECT_NEAR(f[2], 3.0f + 10.0f * -2.0f, 1e-5);
  // Any other mode gives a zero demand for the step.
  commanded_mode = 1.0;
  body.r(1) = 50.0f;
  ASSERT_EQ(body.admdp({0, 0, kPi / 2}, vref, f), 0);
  EXPECT_EQ(f, (std::array<float, 3>{0, 0, 0}));
  EXPECT_EQ(body.k(22), 1);
  // Without the co-simulation nothing is read.
  read_status = -3;
  body.ihla = 0;
  EXPECT_EQ(body.admdp({0, 0, 0}, vref, f), 0);
  body.ihla = 1;
  EXPECT_EQ(body.admdp({0, 0, 0}, vref, f), -1);
  EXPECT_TRUE(shown(" *** ERROR RETURN FROM ROUTINE - ADMDP\n *** AT OR NEAR LABEL 6000"))
      << output();
}

TEST_F(DpControlTest, ExternalControllerGetsItsArgumentsAtTheCallersAddresses) {
  DpLibrary library("dpexfo_", 1);
  std::vector<I32> iwa(64);
  std::array<float, 3> xb = {1, 2, 0.25f}, vref = {1, 2, 3}, f{};
  std::vector<float> rdyn(40), work(95);
  const std::span<float> rdyn4 = std::span(rdyn).subspan(3);
  I32 ierr = 0;
  EXDPFO(iwa, 0, 1, xb, rdyn, rdyn4, work, vref, f, kLpu, ierr);
  ASSERT_EQ(ierr, 0) << output();
  const test_user::Call& c = library.last();
  EXPECT_STREQ(c.routine, "dpexfo_");
  ASSERT_EQ(c.nargs, 19);
  const std::array<void*, 8> mine = {iwa.data(), xb.data(), rdyn.data(), rdyn4.data(),
                                     work.data(), vref.data(), f.data(), nullptr};
  const std::array<int, 7> at = {0, 12, 13, 14, 15, 16, 17};
  for (std::size_t i = 0; i < at.size(); ++i) EXPECT_EQ(c.args[at[i]], mine[i]) << at[i];
  EXPECT_EQ(c.args[4], static_cast<void*>(EXTSTATES::EXT_ISTATE().data()));
  EXPECT_EQ(c.istate[2], 1);  // the body selected
  // The outputs reach the demand and the DP record.
  EXPECT_EQ(f, (std::array<float, 3>{11, 22, 33}));
  EXPECT_EQ(rdyn[29], 0.25f);
  // A failing routine, and a body without a library.
  *library.behaviour = 2;
  EXDPFO(iwa, 0, 1, xb, rdyn, rdyn4, work, vref, f, kLpu, ierr);
  EXPECT_EQ(ierr, -1);
  EXTSTATES::EXTFUNC_HANDLES()(1) = nullptr;
  ierr = 0;
  clear_output();
  EXDPFO(iwa, 0, 1, xb, rdyn, rdyn4, work, vref, f, kLpu, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown(" *** ERROR RETURN FROM ROUTINE - EXDPFO")) << output();
  EXTSTATES::EXTFUNC_HANDLES()(1) = library.handle;
}

TEST_F(DpControlTest, ExternalReferenceMayChangeSetPointAndPoint) {
  DpLibrary library("dpref_", 1);
  std::array<float, 3> xb = {1, 2, 0.25f}, ref = {5, 6, 0.5f}, vref{};
  std::array<float, 2> point = {3, 4};
  I32 ierr = 0;
  EXDPR({}, 0, 1, xb, point, ref, vref, kLpu, ierr);
  ASSERT_EQ(ierr, 0) << output();
  const test_user::Call& c = library.last();
  ASSERT_EQ(c.nargs, 17);
  EXPECT_EQ(c.args[12], static_cast<void*>(xb.data()));
  EXPECT_EQ(c.args[13], static_cast<void*>(point.data()));
  EXPECT_EQ(c.args[14], static_cast<void*>(ref.data()));
  EXPECT_EQ(c.args[15], static_cast<void*>(vref.data()));
  EXPECT_EQ(point, (std::array<float, 2>{61, 62}));
  EXPECT_EQ(ref, (std::array<float, 3>{71, 72, 73}));
  // A routine that only sets its status leaves both as they were.
  *library.behaviour = 1;
  point = {3, 4};
  ref = {5, 6, 0.5f};
  EXDPR({}, 0, 1, xb, point, ref, vref, kLpu, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(point, (std::array<float, 2>{3, 4}));
  EXPECT_EQ(ref, (std::array<float, 3>{5, 6, 0.5f}));
  *library.behaviour = 2;
  EXDPR({}, 0, 1, xb, point, ref, vref, kLpu, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown(" *** ERROR RETURN FROM ROUTINE - EXDPR")) << output();
}

// ---- The per-step driver -------------------------------------------------------------------

// NGRP: the positioning group is the last group of the tables.
constexpr I32 kNfixbd = 100, kNikbdy = 102, kMaxthr = 1,
              kGroups = group_number(ChannelGroup::kDpEstimators), kVectors = 22;
constexpr I32 kKdynWords = 40, kRdynWords = 100, kBlock = 146, kChannels = 12;

// Two bodies with the program's own DP, PID controllers with transparent filters: the stored
// channels 1, 4, 7 are the measured x, y, heading.
struct Step {
  std::vector<I32> counters = std::vector<I32>(260);
  std::vector<I32> kbdy = std::vector<I32>(2 * kNikbdy);
  std::vector<I32> kdyn = std::vector<I32>(2 * kKdynWords);
  std::vector<float> rdyn = std::vector<float>(2 * kRdynWords);
  std::vector<double> state = std::vector<double>(24);
  std::vector<double> matrices = std::vector<double>(18);
  std::vector<double> forces = std::vector<double>(2 * 6 * kVectors);
  std::vector<float> dpwork = std::vector<float>(2 * kBlock);
  std::vector<float> alloc = std::vector<float>(2 * 8 * kMaxthr);
  std::vector<I32> groups = std::vector<I32>(2 * kGroups);
  std::vector<I32> chan = std::vector<I32>(4 * kGroups);
  std::vector<I32> comp = std::vector<I32>(2 * kChannels);
  std::vector<float> buffers = std::vector<float>(2 * 2 * kChannels, -1.0f);
  std::array<I32, 2> idpwrk = {1, kBlock + 1};

  Step() {
    const auto c = layout::record_view(sysdb::isys::kLayout, View1<I32>(counters));
    c(sysdb::isys::NFIXBD) = kNfixbd;
    c(sysdb::isys::NIKBDY) = kNikbdy;
    c(sysdb::isys::MAXTHR) = kMaxthr;
    for (I32 b = 1; b <= 2; ++b) {
      const auto kbdy = layout::record_view(sysdb::kbdy::kLayout, body(b));
      kbdy(sysdb::kbdy::kDpRecord) = (b - 1) * kKdynWords + 1;
      kbdy(sysdb::kbdy::kDpRealRecord) = (b - 1) * kRdynWords + 1;
      kbdy(sysdb::kbdy::kDpGroupKind) = 1;
      k(b, 1) = 1;
      k(b, 2) = 1;
      CHAHOL("GLOBAL", std::span(kdyn).subspan((b - 1) * kKdynWords + 7, 2), 8);
      View1{groups}((b - 1) * kGroups + kGroups) = 1;
      View1{chan}(2 * ((b - 1) * kGroups + kGroups) - 1) = kChannels;
      View1{chan}(2 * ((b - 1) * kGroups + kGroups)) = (b - 1) * kChannels + 1;
      for (I32 j = 1; j <= 9; j += 4) {
        View1{matrices}(9 * (b - 1) + j) = 1.0;
      }
      x(b, 1) = 3.0 + 2 * (b - 1);
      x(b, 2) = 1.0 * b;
    }
    for (I32 ch = 1; ch <= 2 * kChannels; ++ch) View1{comp}(ch) = (ch - 1) % kChannels + 1;
    SET_NNCHAN(2 * kChannels);
    SET_IBUF(1);
  }
  View1<I32> body(I32 b) { return sysdb::record(View1{kbdy}, b, kNikbdy); }
  I32& k(I32 b, I32 w) { return View1{kdyn}((b - 1) * kKdynWords + w); }
  float& r(I32 b, I32 w) { return View1{rdyn}((b - 1) * kRdynWords + w); }
  double& x(I32 b, I32 w) { return View1{state}((b - 1) * 12 + w); }
  I32 run() {
    DpStepArrays a;
    a.counters = counters;
    a.kdyn = kdyn;
    a.rdyn = rdyn;
    a.statew = state;
    a.orientation = matrices;
    a.forces = forces;
    a.dpwork = dpwork;
    a.kbdy = kbdy;
    a.alloc = alloc;
    a.group_channels = chan;
    a.components = comp;
    a.buffers = buffers;
    a.groups = groups;
    a.idpwrk = idpwrk;
    I32 ierr = 0;
    ORVADP(0.1, 1, 1, 1, a, kGroups, 2, kVectors, kLpu, ierr);
    return ierr;
  }
  // Channel `channel` of group 23 of body b at slot 1.
  float stored(I32 b, I32 channel) {
    std::array<float, 1> v = {-5.0f};
    const std::array<I32, 1> code = {channel};
    IOBUFF(2, v, 1, code, ChannelGroup::kDpEstimators, b, 1, 1, chan, comp, kGroups, buffers);
    return v[0];
  }
};

TEST_F(DpControlTest, EachBodyStoresItsOwnControllerChannels) {
  Step s;
  // Body 2 positions relative to body 1: its reference follows body 1's position.
  s.k(2, 1) = 2;
  s.k(2, 12) = 1;
  s.k(2, 13) = 2;
  CHAHOL("BODYREF", std::span(s.kdyn).subspan(kKdynWords + 7, 2), 8);
  s.r(2, 10) = 10.0f;
  ASSERT_EQ(s.run(), 0) << output();
  for (I32 b = 1; b <= 2; ++b) {
    EXPECT_EQ(s.stored(b, 1), static_cast<float>(s.x(b, 1))) << b;
    EXPECT_EQ(s.stored(b, 4), static_cast<float>(s.x(b, 2))) << b;
    // Channels 1..12 are the block's controller words 76..87.
    for (I32 ch = 1; ch <= kChannels; ++ch) {
      EXPECT_EQ(s.stored(b, ch), View1{s.dpwork}((b - 1) * kBlock + 59 + 75 + ch)) << ch;
    }
  }
  EXPECT_FLOAT_EQ(s.r(2, 1), 3.0f);
  EXPECT_FLOAT_EQ(s.r(2, 2), 1.0f);
}

TEST_F(DpControlTest, DriverSkipsBodiesItDoesNotServe) {
  struct Case {
    const char* what;
    I32 flag, kind, dp;
  };
  for (const Case& c : {Case{"group not stored", 0, 6, 1}, Case{"external link", 1, 4, 1},
                        Case{"unknown kind", 1, 6, 1}, Case{"DP off", 1, 1, 0}}) {
    Step s;
    View1{s.groups}(kGroups) = c.flag;
    s.k(1, 2) = c.kind;
    s.k(1, 1) = c.dp;
    ASSERT_EQ(s.run(), 0) << c.what << output();
    EXPECT_EQ(s.stored(1, 1), -1.0f) << c.what;
    EXPECT_EQ(s.stored(2, 1), 5.0f) << c.what;
  }
}

TEST_F(DpControlTest, DriverStopsAtTheFirstFailingBody) {
  Step s;
  s.k(1, 2) = 3;  // an external controller without its library
  EXPECT_EQ(s.run(), -1);
  EXPECT_TRUE(shown(" *** ERROR RETURN FROM ROUTINE - ORVADP\n *** AT OR NEAR LABEL    0"))
      << output();
  EXPECT_EQ(s.stored(2, 1), -1.0f);
}

}  // namespace
}  // namespace orva::dp_controller_test
