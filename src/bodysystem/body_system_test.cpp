/*
 * The tests follow the global body system through its life: initialisation, numbered access, deep
 * copy, destruction and reset. They hold apart two empty states, an array that is absent and one
 * that is present with no bodies, because ISVALID and present() answer differently for them. Bad
 * body numbers raise a ProgramStop, whereas a failed allocation is reported as a record and the
 * program goes on.
 */
#include "bodysystem/body_system.h"

#include <gtest/gtest.h>

#include <string>

#include "base/allocation_probe.h"
#include "base/process.h"
#include "base/test_support.h"
#include "bodysystem/test_bodies.h"
#include "geometry/exception_list.h"

namespace orva::body_system_test {
namespace {

using BodySystemTest = test_support::FolderConsoleTest;
using KVORLIN_NEWORVA_MODULE::bodySystem;

// The text of the stop that `call` raises; empty when it returns.
template <class Call>
std::string stop_text(Call&& call) {
  try {
    call();
  } catch (const ProgramStop& stop) {
    EXPECT_NE(stop.code(), 0);
    return stop.what();
  }
  return {};
}

TEST_F(BodySystemTest, InitialisationNamesTheBodiesOnly) {
  EXPECT_FALSE(bodySystem().ISVALID());
  EXPECT_FALSE(bodySystem().bodyArray().present());

  bodySystem().INIT_KVORLIN_NEWORVA_BODYSYSTEM(3);
  EXPECT_EQ(bodySystem().name().TOCHARS(), "bodySystem");
  ASSERT_EQ(bodySystem().bodyArray().count(), 3);
  for (std::int32_t i = 1; i <= 3; ++i) {
    const KVORLIN_ENTITY_BODY& body = bodySystem().body(i);
    EXPECT_EQ(body.name().TOCHARS(), "bodyArray_" + std::to_string(i));
    // The initialisation gives the bodies names but no models, so each model must be set before it
    // counts as valid.
    EXPECT_FALSE(body.hydrostaticForceModel().ISVALID());
    EXPECT_FALSE(body.windForceModel().ISVALID());
    EXPECT_FALSE(body.tdmForceModel().ISVALID());
  }
  // A second initialisation keeps nothing of the first.
  testing_bodies::set_box_hulls(bodySystem().body(2).hydrostaticForceModel());
  bodySystem().body(2).SET_NAMEFROMCHAR("BARGE");
  bodySystem().INIT_KVORLIN_NEWORVA_BODYSYSTEM(2);
  EXPECT_EQ(bodySystem().body(2).name().TOCHARS(), "bodyArray_2");
  EXPECT_FALSE(bodySystem().body(2).hydrostaticForceModel().modelIsSet());

  // A negative count is treated like zero and gives a valid, empty system.
  for (const std::int32_t n : {0, -4}) {
    bodySystem().INIT_KVORLIN_NEWORVA_BODYSYSTEM(n);
    EXPECT_TRUE(bodySystem().ISVALID());
    EXPECT_TRUE(bodySystem().bodyArray().present());
    EXPECT_EQ(bodySystem().bodyArray().count(), 0);
  }
  EXPECT_EQ(output(), "");
}

TEST_F(BodySystemTest, AFailedAllocationLeavesNoBodies) {
  bodySystem().INIT_KVORLIN_NEWORVA_BODYSYSTEM(2);
  // The failure is armed around this one initialisation and switched off before the checks, which
  // allocate strings themselves.
  allocation_probe::fail_in = 1;
  bodySystem().INIT_KVORLIN_NEWORVA_BODYSYSTEM(3);
  allocation_probe::fail_in = 0;
  EXPECT_EQ(output(),
            " Error in init_kvorlin_newOrva_bodySystem, allocation error :            1\n");
  EXPECT_EQ(EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL(), 1);
  EXPECT_EQ(bodySystem().name().TOCHARS(), "bodySystem");
  // The two bodies from before are gone as well: a failed initialisation does not fall back to the
  // old array.
  EXPECT_FALSE(bodySystem().bodyArray().present());
  EXPECT_NE(stop_text([] { bodySystem().body(1); }), "");
}

TEST_F(BodySystemTest, ABodyNumberOutsideTheSystemStops) {
  // Before any initialisation the access stops with a count of 0 bodies.
  EXPECT_EQ(stop_text([] { bodySystem().body(1); }),
            "Error in the body system: body number 1 does not exist (the body system holds 0 "
            "bodies)");
  bodySystem().INIT_KVORLIN_NEWORVA_BODYSYSTEM(1);
  EXPECT_EQ(stop_text([] { bodySystem().body(1); }), "");
  // Numbers run from 1 to the count, so 0 and 2 are the nearest wrong ones for a system of one
  // body.
  for (const std::int32_t i : {0, 2, -1}) {
    EXPECT_EQ(stop_text([i] { bodySystem().body(i); }),
              "Error in the body system: body number " + std::to_string(i) +
                  " does not exist (the body system holds 1 body)");
  }
}

TEST_F(BodySystemTest, CopiesAreDeepAndTheResetGivesANewSystem) {
  bodySystem().INIT_KVORLIN_NEWORVA_BODYSYSTEM(2);
  testing_bodies::set_box_hulls(bodySystem().body(1).hydrostaticForceModel());
  KVORLIN_NEWORVA_BODYSYSTEM copy;
  copy.SETEQUALTO(bodySystem());
  // Destroying the source before looking at the copy would expose storage shared between the two.
  bodySystem().DESTROY();
  EXPECT_FALSE(bodySystem().ISVALID());
  EXPECT_FALSE(bodySystem().bodyArray().present());
  ASSERT_EQ(copy.bodyArray().count(), 2);
  EXPECT_EQ(copy.body(2).name().TOCHARS(), "bodyArray_2");
  EXPECT_EQ(copy.body(1).hydrostaticForceModel().hullSystem().hullArray().count(), 2);

  KVORLIN_NEWORVA_BODYSYSTEM none;
  // Copying a system that was never initialised clears the target; its two bodies do not stay.
  copy.SETEQUALTO(none);
  EXPECT_FALSE(copy.bodyArray().present());

  bodySystem().INIT_KVORLIN_NEWORVA_BODYSYSTEM(2);
  reset_all_module_state();
  EXPECT_FALSE(bodySystem().ISVALID());
  EXPECT_FALSE(bodySystem().bodyArray().present());
}

}  // namespace
}  // namespace orva::body_system_test
