#include "stationkeeping/external_coupling.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/test_support.h"
#include "coupling_user_record.h"
#include "extlink/ext_states.h"
#include "extlink/hla_objects.h"
#include "extlink/user_libraries.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"
#include "stationkeeping/coupling_test_system.h"

namespace orva::external_coupling_test {
namespace {

using coupling_test::CouplingSystem;
using I32 = std::int32_t;
using Result = std::array<double, 12>;
namespace kc = sysdb::kcpl;
namespace rl = sysdb::rcpl::words::line;
namespace rc = sysdb::rcpl::words;
namespace ip = sysdb::ipdms;
using ExternalCouplingTest = test_support::FolderConsoleTest;

constexpr I32 kSlot = 4;  // coupling 1 after the three bodies' slots

// An external coupling from end 1 at (1, 0, 0) on body 3, 20 above body 2, to end 2 at body 2's
// origin, segment 15, whose routine is the tests' library's cpexfo_; three current points.
struct External {
  External() : sys(3, 1) {
    env = layout::record_view(sysdb::env::kLayout, define<float>(ip::kEnvironment, 6));
    env(sysdb::env::GRAV) = 9.81f;
    env(sysdb::env::RHOW) = 1.025f;
    reals = layout::record_view(dynarr::intreal::kLayout, define<float>(dynarr::kIntegrationReals, 20));
    reals(dynarr::intreal::kCharacteristicPeriod) = 8.0f;
    accloc = define<double>(dynarr::ACCLOC, 18);
    const auto isys = layout::record_view(sysdb::isys::kLayout, sys.isys());
    isys(sysdb::isys::NIRBDY) = 70;
    isys(sysdb::isys::kDrlfWords) = 1;
    irbdy = define<I32>(ip::IRBDY, 210);
    define<I32>(ip::DRLF, 2)(2) = 3;
    const auto k = sys.kcpl_record(1);
    k(kc::kType) = kc::kUserCoupling;
    k(kc::kBody1) = 3;
    k(kc::kBody2) = 2;
    k(kc::kActiveAtStart) = 1;
    k(kc::external::kLibraryUser) = 1;
    sys.rcpl_record(1)(rl::kEnd1) = 1.0;
    sys.rcpl_record(1)(rl::kSegmentLength) = 15.0;
    sys.place(3, {0, 0, 20}, {0, 0, 0});
    I32 ierr = 0;
    EXTSTATES::ALLOCATE_STOR(3, 1, 10, 5, 4, 6, ierr);
    // A second coupling of the same test takes the slots over.
    for (const I32 slot : {kSlot, 10}) d_module_free(EXTSTATES::EXTFUNC_HANDLES()(slot));
    d_module_load(handle, ORVA_COUPLING_USER_LIBRARY, "cpexfo_", ierr);
    EXTSTATES::EXTFUNC_HANDLES()(kSlot) = handle;
    // The record's own handle sits in a spare slot, so the module's reset releases it.
    EXTFUNC_HANDLE own = nullptr;
    d_module_load(own, ORVA_COUPLING_USER_LIBRARY, "orva_coupling_user", ierr);
    EXTSTATES::EXTFUNC_HANDLES()(10) = own;
    void* entry = d_module_routine(own);
    decltype(&orva_coupling_user) get = nullptr;
    std::memcpy(&get, &entry, sizeof get);
    user = get();
    *user = {};
    user->force_low[2] = 100.0f;  // body 2 pulled up, body 3 down
    user->force_high[2] = -100.0f;
  }
  template <class T>
  View1<T> define(I32 number, I32 n) {
    I32 ierr = 0;
    return sys.define<T>(number, n, ierr);
  }
  Result run(I32 body, I32& ierr) {
    Result res{};
    CouplingModel m = sys.model(body, 1, res);
    m.own_velloc = own.all();
    FOCPL4(m, ierr);
    return res;
  }
  CouplingSystem sys;
  layout::RecordOf<sysdb::env::kLayout, float> env;
  layout::RecordOf<dynarr::intreal::kLayout, float> reals;
  View1<double> accloc;
  View1<I32> irbdy;
  // The force sum's own velocities, body after body, six each.
  std::array<double, 18> own_store{};
  View1<double> own{own_store};
  EXTFUNC_HANDLE handle = nullptr;
  coupling_user::Record* user = nullptr;
};

// The argument list of cpexfo_ as a user declares it: integers, reals and doubles by reference.
using F = float*;
using N = std::int32_t*;
static_assert(std::is_same_v<CPEXFO, void (*)(N, F, double*, N, N, F, N, N, N, F, F, F, F, F, F,
                                              F, F, N, double*, F, F, F, F, N, F, N, N, F, F, N)>);

TEST_F(ExternalCouplingTest, TheRoutineGetsEveryArgumentOfItsListInOrderAndType) {
  External x;
  x.sys.call.module = 3;
  x.sys.kcpl_record(1)(kc::line::kAcceleration) = 1;
  // The coupling's motion: body 2 heaves at 0.25 and surges at 0.5/s2; body 3 moves at 1 along
  // x and turns at 0.5 about z with an angular acceleration of 0.2.
  x.sys.move(2, {0, 0, 0.25}, {0, 0, 0});
  x.sys.move(3, {1, 0, 0}, {0, 0, 0.5});
  x.accloc(1 + 6) = 0.5;
  x.accloc(6 + 12) = 0.2;
  // The force sum's own velocities differ: body 2 at 0.75 along x, body 3 at 2 along x
  // turning at 1.
  x.own(1 + 6) = 0.75;
  x.own(1 + 12) = 2.0;
  x.own(6 + 12) = 1.0;
  // The state: three points from the first; the real part holds (7, 8, 9) there.
  const Matrix1<float> pos = EXTSTATES::EXT_ELEM_POS();
  for (I32 i = 1; i <= 3; ++i) pos(i, 1) = 6.0f + static_cast<float>(i);
  // Body 3 has wave-force transfer functions: its upper end keeps its own velocity.
  layout::record_at(sysdb::irbdy::kLayout, x.irbdy, 2 * 70)(sysdb::irbdy::kWaveTrf) = 6;
  I32 ierr = 0;
  const Result two = x.run(2, ierr);
  ASSERT_EQ(ierr, 0);
  ASSERT_EQ(x.user->calls, 1);
  const coupling_user::Record& u = *x.user;
  // 7-9: end 1 on body 3, end 2 on body 2, coupling 1.
  EXPECT_EQ(u.ends[0], 3);
  EXPECT_EQ(u.ends[1], 2);
  EXPECT_EQ(u.ends[2], 1);
  // 10-13, end L (body 2's origin) and 14-17, end H at (1, 0, 20): with r = (1, 0, 0) the
  // velocity v + w x r is (1, 0.5, 0) from the coupling's motion and (2, 1, 0) from the own
  // velocities; the acceleration a + dw x r + w x (w x r) = (0, 0.2, 0) + (-0.25, 0, 0).
  using V = std::array<float, 3>;
  const auto vec = [](const float (&v)[3]) { return V{v[0], v[1], v[2]}; };
  EXPECT_EQ(vec(u.low[0]), (V{0, 0, 0}));
  EXPECT_EQ(vec(u.low[1]), (V{0, 0, 0.25f}));
  EXPECT_EQ(vec(u.low[2]), (V{0.75f, 0, 0}));
  EXPECT_EQ(vec(u.low[3]), (V{0.5f, 0, 0}));
  EXPECT_EQ(vec(u.high[0]), (V{1, 0, 20}));
  EXPECT_EQ(vec(u.high[1]), (V{1, 0.5f, 0}));
  EXPECT_EQ(vec(u.high[2]), (V{2, 1, 0}));
  EXPECT_FLOAT_EQ(u.high[3][0], -0.25f);
  EXPECT_FLOAT_EQ(u.high[3][1], 0.2f);
  EXPECT_EQ(u.high[3][2], 0.0f);
  // 18, 19: the records, read as the integer and the double they are.
  EXPECT_EQ(u.type, 4);
  EXPECT_EQ(u.segment, 15.0);
  // 20-23: gravity, water density, the period and the line length (the segment: no points).
  EXPECT_EQ(u.scalars[0], 9.81f);
  EXPECT_EQ(u.scalars[1], 1.025f);
  EXPECT_EQ(u.scalars[2], 8.0f);
  EXPECT_EQ(u.scalars[3], 15.0f);
  // 24-26: the state's length, its real part from its first word, its integer part.
  EXPECT_EQ(u.nstate, 3);
  EXPECT_EQ(vec(u.xstate), (V{7, 8, 9}));
  EXPECT_EQ(u.kstate, 0);
  EXPECT_EQ(u.block, 0);
  // Arrays at the caller's addresses.
  const std::array<const void*, 10> where = {
      x.sys.iwa().data(),       x.sys.iwa().data(),      x.sys.iwa().data(),
      x.sys.iwa().data(),       EXTSTATES::EXT_ISTATE().data(), EXTSTATES::EXT_RSTATE().data(),
      x.sys.kcpl(1).data(),     x.sys.rcpl(1).data(),    &x.env(sysdb::env::GRAV),
      EXTSTATES::EXT_ELEM_POS().data()};
  const std::array<int, 10> arg = {1, 2, 3, 4, 5, 6, 18, 19, 20, 25};
  for (std::size_t i = 0; i < where.size(); ++i) {
    EXPECT_EQ(u.args[arg[i] - 1], where[i]) << "argument " << arg[i];
  }
  // Body 2 gets end L's force; RCPL keeps end 1's (end H's) in words 9-12.
  EXPECT_DOUBLE_EQ(two[0], 100.0);
  EXPECT_DOUBLE_EQ(two[3], 100.0);
  EXPECT_DOUBLE_EQ(x.sys.rcpl_record(1).at(rl::kEndForce1, 3), -100.0);
  // Body 3's call returns end 1's force without another call, with its moment.
  const Result three = x.run(3, ierr);
  EXPECT_EQ(x.user->calls, 1);
  EXPECT_DOUBLE_EQ(three[3], -100.0);
  EXPECT_DOUBLE_EQ(three[8], 100.0);  // (1, 0, 0) x (0, 0, -100)
  EXPECT_EQ(ierr, 0);

  // The integer state and the block are the routine's own from call to call; the held-end
  // word of the upper end's body holds its own velocity.
  layout::record_at(sysdb::irbdy::kLayout, x.irbdy, 2 * 70)(sysdb::irbdy::kUpperEndHeld) = 1;
  x.run(2, ierr);
  EXPECT_EQ(x.user->kstate, 11);
  EXPECT_EQ(x.user->block, 1);
  EXPECT_EQ(vec(x.user->high[2]), (V{0, 0, 0}));
  EXPECT_EQ(vec(x.user->low[2]), (V{0.75f, 0, 0}));
  EXPECT_EQ(vec(x.user->high[1]), (V{1, 0.5f, 0}));
}

TEST_F(ExternalCouplingTest, AccelerationsOnlyInTheDynamicProgram) {
  for (const I32 module : {2, 3}) {
    External x;
    x.sys.call.module = module;
    x.sys.kcpl_record(1)(kc::line::kAcceleration) = 1;
    x.accloc(1 + 6) = 0.5;  // body 2 surges
    I32 ierr = 0;
    x.run(2, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(x.user->low[3][0], module == 3 ? 0.5f : 0.0f);
  }
}

// Sent co-simulation updates: (object, attribute) in order.
std::vector<std::pair<I32, I32>> sent;
void record_update(I32 object, I32 attribute, std::span<const double>, I32& ierr) {
  sent.emplace_back(object, attribute);
  ierr = 0;
}
void record_send(I32 object, I32& ierr) {
  sent.emplace_back(object, 0);
  ierr = 0;
}

TEST_F(ExternalCouplingTest, TheLineIsPublishedInEveryDynamicEvaluationOfTheLowerBody) {
  External x;
  HlaObjects& o = hla_objects();
  o.HLA_FORCE_FACTOR = 1000.0f;
  o.attributes = {11, 12, 13, 14};
  o.senders = {record_update, record_send};
  o.couplings.size(1);
  o.couplings.set(1, 1, 201);
  o.points.assign(30, 0.0);
  o.values.assign(10, 0.0);
  sent.clear();
  x.sys.call.module = 3;
  x.sys.call.visual = 1;
  x.sys.call.store = 0;  // a trial evaluation publishes as well
  I32 ierr = 0;
  x.run(2, ierr);
  x.run(3, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(sent, (std::vector<std::pair<I32, I32>>{{201, 11}, {201, 12}, {201, 0}}));
  // Not in the static program.
  sent.clear();
  x.sys.call.module = 2;
  x.run(2, ierr);
  EXPECT_TRUE(sent.empty());
}

TEST_F(ExternalCouplingTest, EndsAtOneHeightFailBeforeTheCall) {
  External x;
  x.sys.place(3, {0, 0, 0}, {0, 0, 0});
  I32 ierr = 0;
  x.run(2, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(x.user->calls, 0);
  EXPECT_TRUE(shown("\n *** ERROR, vertical dist. is too small" + std::string(21, ' ') + "\n"));
  EXPECT_TRUE(shown("ROUTINE - FOCPL4\n *** AT OR NEAR LABEL  300"));
}

TEST_F(ExternalCouplingTest, AStrongerForceBreaksTheLineAndALateLineWaitsWithoutCalls) {
  External x;
  x.sys.kcpl_record(1)(kc::kFailureMode) = 1;
  x.sys.rcpl_record(1)(rc::kBreakingStrength) = 100.0;
  x.user->force_high[2] = -100.5f;
  I32 ierr = 0;
  EXPECT_EQ(x.run(2, ierr)[0], 0.0);
  EXPECT_EQ(x.sys.kcpl_record(1)(kc::kActiveAtStart), 0);
  EXPECT_EQ(x.sys.rcpl_record(1)(rl::kEndForce1), 0.0);
  EXPECT_EQ(x.run(2, ierr)[0], 0.0);
  EXPECT_EQ(x.run(3, ierr)[0], 0.0);
  EXPECT_EQ(x.user->calls, 1);

  External late;
  late.sys.kcpl_record(1)(kc::kFailureMode) = 2;
  late.sys.kcpl_record(1)(kc::kActiveAtStart) = 0;
  late.sys.rcpl_record(1)(rc::kFailureTime) = 20.0;
  late.sys.rcpl_record(1)(rc::kBreakingStrength) = 200.0;
  EXPECT_EQ(late.run(2, ierr)[0], 0.0);
  EXPECT_EQ(late.user->calls, 0);
  late.sys.call.time = 20.0;
  EXPECT_EQ(late.run(2, ierr)[0], 100.0);
  EXPECT_EQ(late.sys.kcpl_record(1)(kc::kActiveAtStart), 1);
  EXPECT_EQ(ierr, 0);
}

TEST_F(ExternalCouplingTest, AFailingRoutineOrNoRoutineFailsAtLabel500) {
  External x;
  x.user->status = -1;
  I32 ierr = 0;
  x.run(2, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_DOUBLE_EQ(x.sys.rcpl_record(1)(rl::kEndForce2), 100.0);  // kept all the same
  EXPECT_TRUE(shown("ROUTINE - FOCPL4\n *** AT OR NEAR LABEL  500"));
  clear_output();
  EXTSTATES::EXTFUNC_HANDLES()(kSlot) = nullptr;
  d_module_free(x.handle);
  ierr = 0;
  x.run(2, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("AT OR NEAR LABEL  500"));
}

}  // namespace
}  // namespace orva::external_coupling_test
