#include "stationkeeping/external_coupling.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "base/test_support.h"
#include "coupling_user_record.h"
#include "extlink/ext_states.h"
#include "extlink/user_libraries.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/sysdb_layout.h"
#include "stationkeeping/coupling_test_system.h"
#include "store/dms.h"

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
    env = define<float>(ip::kEnvironment, 6);
    env(sysdb::env::GRAV) = 9.81f;
    env(sysdb::env::RHOW) = 1.025f;
    reals = define<float>(dynarr::kIntegrationReals, 20);
    reals(dynarr::intreal::kLinePeriod) = 8.0f;
    accloc = define<double>(dynarr::ACCLOC, 18);
    const View1<I32> isys = dms::array_view<I32>(sys.iwa(), ip::ISYS);
    isys(sysdb::isys::NIRBDY) = 70;
    isys(sysdb::isys::kDrlfWords) = 1;
    irbdy = define<I32>(ip::IRBDY, 210);
    define<I32>(ip::DRLF, 2)(2) = 3;
    const View1<I32> k = sys.kcpl(1);
    k(kc::kType) = kc::kUserCoupling;
    k(kc::kBody1) = 3;
    k(kc::kBody2) = 2;
    k(kc::kActiveAtStart) = 1;
    k(kc::external::kLibraryUser) = 1;
    sys.rcpl(1)(rl::kEnd1) = 1.0;
    sys.rcpl(1)(rl::kSegmentLength) = 15.0;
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
    I32 iptr = 0, ierr = 0;
    DEFAL1(sys.iwa(), number, n, static_cast<I32>(sizeof(T) / 4), iptr, number, ierr);
    const View1<T> v = dms::array_view<T>(sys.iwa(), number);
    std::fill(v.begin(), v.end(), T{});
    return v;
  }
  Result run(I32 body, I32& ierr) {
    Result res{};
    FOCPL4(sys.model(body, 1, res), ierr);
    return res;
  }
  CouplingSystem sys;
  View1<float> env, reals;
  View1<double> accloc;
  View1<I32> irbdy;
  EXTFUNC_HANDLE handle = nullptr;
  coupling_user::Record* user = nullptr;
};

TEST_F(ExternalCouplingTest, TheLowerBodysCallHandsTheRoutineItsEndFirstAtTheCallersAddresses) {
  External x;
  I32 ierr = 0;
  const Result two = x.run(2, ierr);
  ASSERT_EQ(ierr, 0);
  ASSERT_EQ(x.user->calls, 1);
  const coupling_user::Record& u = *x.user;
  EXPECT_EQ(u.ends[0], 3);
  EXPECT_EQ(u.ends[1], 2);
  EXPECT_EQ(u.ends[2], 1);
  EXPECT_EQ(u.low[0][2], 0.0f);   // end L: body 2's
  EXPECT_EQ(u.high[0][0], 1.0f);  // end H: (1, 0, 20)
  EXPECT_EQ(u.high[0][2], 20.0f);
  EXPECT_EQ(u.scalars[3], 15.0f);
  EXPECT_EQ(u.nelem, 3);
  const std::array<const void*, 9> where = {
      x.sys.iwa().data(),        EXTSTATES::EXT_ISTATE().data(), EXTSTATES::EXT_RSTATE().data(),
      x.sys.kcpl(1).data(),      x.sys.rcpl(1).data(),           &x.env(sysdb::env::GRAV),
      &x.env(sysdb::env::RHOW),  &x.reals(dynarr::intreal::kLinePeriod),
      EXTSTATES::EXT_ELEM_POS().data()};
  const std::array<int, 9> arg = {1, 5, 6, 18, 19, 20, 21, 22, 25};
  for (std::size_t i = 0; i < where.size(); ++i) {
    EXPECT_EQ(u.args[arg[i] - 1], where[i]) << "argument " << arg[i];
  }
  // Body 2 gets end L's force; RCPL keeps end 1's (end H's) in words 9-12.
  EXPECT_DOUBLE_EQ(two[0], 100.0);
  EXPECT_DOUBLE_EQ(two[3], 100.0);
  EXPECT_DOUBLE_EQ(x.sys.rcpl(1)(rl::kEndForce1 + 3), -100.0);
  // Body 3's call returns end 1's force without another call, with its moment.
  const Result three = x.run(3, ierr);
  EXPECT_EQ(x.user->calls, 1);
  EXPECT_DOUBLE_EQ(three[3], -100.0);
  EXPECT_DOUBLE_EQ(three[8], 100.0);  // (1, 0, 0) x (0, 0, -100)
  EXPECT_EQ(ierr, 0);
}

TEST_F(ExternalCouplingTest, AccelerationsOnlyInTheDynamicProgramAndTheUpperEndsOwnVelocityHeld) {
  for (const I32 module : {2, 3}) {
    External x;
    x.sys.call.module = module;
    x.sys.kcpl(1)(kc::line::kAcceleration) = 1;
    x.accloc(1 + 6) = 0.5;  // body 2 surges
    x.sys.move(3, {1, 0, 0}, {0, 0, 0});
    x.irbdy(2 * 70 + sysdb::irbdy::kWaveTrf) = 1;
    I32 ierr = 0;
    x.run(2, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(x.user->low[3][0], module == 3 ? 0.5f : 0.0f);
    EXPECT_EQ(x.user->high[1][0], 1.0f);
    EXPECT_EQ(x.user->high[2][0], 0.0f);
  }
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
  x.sys.kcpl(1)(kc::kFailureMode) = 1;
  x.sys.rcpl(1)(rc::kBreakingStrength) = 100.0;
  x.user->force_high[2] = -100.5f;
  I32 ierr = 0;
  EXPECT_EQ(x.run(2, ierr)[0], 0.0);
  EXPECT_EQ(x.sys.kcpl(1)(kc::kActiveAtStart), 0);
  EXPECT_EQ(x.sys.rcpl(1)(rl::kEndForce1), 0.0);
  EXPECT_EQ(x.run(2, ierr)[0], 0.0);
  EXPECT_EQ(x.run(3, ierr)[0], 0.0);
  EXPECT_EQ(x.user->calls, 1);

  External late;
  late.sys.kcpl(1)(kc::kFailureMode) = 2;
  late.sys.kcpl(1)(kc::kActiveAtStart) = 0;
  late.sys.rcpl(1)(rc::kFailureTime) = 20.0;
  late.sys.rcpl(1)(rc::kBreakingStrength) = 200.0;
  EXPECT_EQ(late.run(2, ierr)[0], 0.0);
  EXPECT_EQ(late.user->calls, 0);
  late.sys.call.time = 20.0;
  EXPECT_EQ(late.run(2, ierr)[0], 100.0);
  EXPECT_EQ(late.sys.kcpl(1)(kc::kActiveAtStart), 1);
  EXPECT_EQ(ierr, 0);
}

TEST_F(ExternalCouplingTest, AFailingRoutineOrNoRoutineFailsAtLabel500) {
  External x;
  x.user->status = -1;
  I32 ierr = 0;
  x.run(2, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_DOUBLE_EQ(x.sys.rcpl(1)(rl::kEndForce2), 100.0);  // kept all the same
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
