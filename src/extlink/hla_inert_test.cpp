/*
 * Calls the hla_inert versions of the co-simulation operations one by one and pins down that they
 * only pretend to work. Federate operations must report status 0 and put 0 in a value they return,
 * while arrays and texts keep what the caller had. The controller entries must not touch even the
 * status. The tests preset each variable to a value the call should replace or keep, so a missing
 * or an unwanted write both show. They also check that nothing is printed and that the working
 * ambassador and bridges stay unused.
 */
#include "extlink/hla_inert.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "extlink/controller_bridges.h"

namespace orva::hla_inert_test {
namespace {

using HlaInertTest = test_support::FolderConsoleTest;

TEST_F(HlaInertTest, NotEnabledAndTheAmbassadorFlagFollowsItsInitialisationOnly) {
  EXPECT_FALSE(hla_inert::IS_HLA_ENABLED());
  EXPECT_FALSE(hla_inert::AMBASSADOR_INITIALIZED());
  // Starts non-zero so that the 0 expected below can only come from the call itself.
  std::int32_t ierr = -5;
  // The path does not exist, yet the call must succeed and turn the inert flag on.
  hla_inert::INIT_HLA_AMBASSADOR("no/such/path", false, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_TRUE(hla_inert::AMBASSADOR_INITIALIZED());
  // The working ambassador was never started: no virtual machine behind the inert one.
  EXPECT_FALSE(AMBASSADOR_INITIALIZED());
  // The assignment yields ierr itself, so the call receives a reference to a variable that holds
  // -5 again, not the 0 left by the call before.
  hla_inert::RESIGN_FEDERATE(ierr = -5);
  EXPECT_EQ(ierr, 0);
  EXPECT_TRUE(output().empty());
}

TEST_F(HlaInertTest, EveryOperationSucceedsWithEmptyResultsAndLeavesTheCallersValues) {
  const std::array<std::int32_t, 2> list = {1, 2};
  std::array<std::int32_t, 2> ivalues = {5, 6};
  std::array<float, 2> rvalues = {1.5f, 2.5f};
  std::array<double, 2> dvalues = {3.5, 4.5};
  std::string text = "kept";
  std::int32_t out = 9;
  double time = 9.0;
  std::int32_t ierr = -7;
  // An operation with a value out must set it to 0 (`out` or `time` is 9 before each call).
  const std::vector<std::pair<bool, std::function<void()>>> calls = {
      {false, [&] { hla_inert::JOIN_FEDERATION("h", 1, "F", "f", 0.0, ierr); }},
      {false, [&] { hla_inert::JOIN_FEDERATION_DUMMY("x.log", "F", true, 0.0, ierr); }},
      {false, [&] { hla_inert::SYNCHRONIZATION_POINT_ACHIEVED("go", ierr); }},
      {true, [&] { hla_inert::GET_CLASS_HANDLE("C", out, ierr); }},
      {true, [&] { hla_inert::GET_CLASS_ATTRIBUTE_HANDLE(out, "a", out, ierr); }},
      {false, [&] { hla_inert::PUBLISH_CLASS_ATTRIBUTES(0, list, list, 2, ierr); }},
      {false, [&] { hla_inert::SUBSCRIBE_CLASS_ATTRIBUTES(0, list, list, 2, ierr); }},
      {true, [&] { hla_inert::REGISTER_OBJECT("o", 0, out, ierr); }},
      {true, [&] { hla_inert::GET_ATTRIBUTE_SIZE(0, 0, out, ierr); }},
      {false, [&] { hla_inert::GET_INTEGER_ATTRIBUTE(0, 0, ivalues, ierr); }},
      {false, [&] { hla_inert::GET_REAL_ATTRIBUTE(0, 0, rvalues, ierr); }},
      {false, [&] { hla_inert::GET_DP_ATTRIBUTE(0, 0, dvalues, ierr); }},
      {false, [&] { hla_inert::GET_CHARACTER_ATTRIBUTE(0, 0, text, ierr); }},
      {false, [&] { hla_inert::UPDATE_INTEGER_ATTRIBUTE(0, 0, ivalues, ierr); }},
      {false, [&] { hla_inert::UPDATE_REAL_ATTRIBUTE(0, 0, rvalues, ierr); }},
      {false, [&] { hla_inert::UPDATE_DP_ATTRIBUTE(0, 0, dvalues, ierr); }},
      {false, [&] { hla_inert::UPDATE_CHARACTER_ATTRIBUTE(0, 0, text, ierr); }},
      {true, [&] { hla_inert::IS_ATTRIBUTE_UPDATED(0, 0, out, ierr); }},
      {true, [&] { hla_inert::GET_ATTRIBUTE_UPDATE_TIME(0, 0, time, ierr); }},
      {false, [&] { hla_inert::SEND_OBJECT_UPDATES(0, ierr); }},
      {false, [&] { hla_inert::SEND_TS_OBJECT_UPDATES(0, 1.0, ierr); }},
      {true, [&] { hla_inert::GET_OBJECT("o", 0, out, ierr); }},
      {false, [&] { hla_inert::DIVEST_ATTRIBUTE_OWNERSHIP(0, 0, 1, ierr); }},
      {false, [&] { hla_inert::ACQUIRE_ATTRIBUTE_OWNERSHIP(0, 0, 1, ierr); }},
      {true, [&] { hla_inert::INQUIRE_ATTRIBUTE_OWNED(0, 0, out, ierr); }},
      {false, [&] { hla_inert::REQUEST_TIME_ADVANCE(1.0, ierr); }},
      {false, [&] { hla_inert::GET_ERROR_MESSAGE(text, ierr); }},
      {false, [&] { hla_inert::GET_DETAILED_ERROR_MESSAGE(text, ierr); }},
      {false, [&] { hla_inert::INITIALIZE_OBJECT_ATTRIBUTES(0, list, list, 2, ierr); }},
  };
  // The lambdas capture by reference, so the values reset here are the ones the next call sees.
  for (std::size_t k = 0; k < calls.size(); ++k) {
    // The entries have no names; the index in the trace tells which one failed.
    SCOPED_TRACE(k);
    out = 9;
    time = 9.0;
    ierr = -7;
    calls[k].second();
    EXPECT_EQ(ierr, 0);
    // A call writes either out or time and the other stays at 9, so one of the two being 0 is
    // enough.
    if (calls[k].first) {
      EXPECT_TRUE(out == 0 || time == 0.0);
    }
    // Holds for the entries marked false as well: out is either cleared or left at 9, never given
    // a made-up handle.
    EXPECT_TRUE(out == 0 || out == 9);
  }
  // These are not reset inside the loop, so one comparison here covers all the calls that were
  // handed them.
  EXPECT_EQ(ivalues, (std::array<std::int32_t, 2>{5, 6}));
  EXPECT_EQ(rvalues, (std::array<float, 2>{1.5f, 2.5f}));
  EXPECT_EQ(dvalues, (std::array<double, 2>{3.5, 4.5}));
  EXPECT_EQ(text, "kept");
  EXPECT_TRUE(output().empty());
}

TEST_F(HlaInertTest, ControllerEntriesWriteNotEvenTheStatus) {
  std::array<double, 3> values = {1.0, 2.0, 3.0};
  std::int32_t ierr = 123;
  hla_inert::GECF_INIT(1, 1, "C", 0.1, 8, 8, "", {}, 0, "", {}, 0, "", "", 0, "", "", {}, 0, "", "",
                       {}, 0, ierr);
  // The same array fills both array places, so the single comparison below covers input and output
  // together.
  hla_inert::GECF_STEP(1, 0.0, values, 3, values, 3, ierr);
  hla_inert::GECF_FINISH(1, ierr);
  hla_inert::WINDF_INIT("W", 3, "f", ierr);
  hla_inert::WINDF_STEP(0.0, values, values, ierr);
  hla_inert::WINDF_FINISH(ierr);
  EXPECT_EQ(ierr, 123);
  EXPECT_EQ(values, (std::array<double, 3>{1.0, 2.0, 3.0}));
  // The working bridges were not reached: they still wait for their objects.
  EXPECT_TRUE(controller_bridges_testing::first_call());
  EXPECT_TRUE(output().empty());
}

}  // namespace
}  // namespace orva::hla_inert_test
