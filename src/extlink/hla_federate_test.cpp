#include "extlink/hla_federate.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"

namespace orva::hla_federate_test {
namespace {

using HlaFederateTest = test_support::FolderConsoleTest;

TEST_F(HlaFederateTest, ResignWithoutFederationRecordsStateAndPrintsNothing) {
  ASSERT_FALSE(AMBASSADOR_INITIALIZED());
  std::int32_t ierr = 0;
  RESIGN_FEDERATE(ierr);
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(bridge_error().status, -2);
  EXPECT_EQ(bridge_error().text, "ERROR: ERROR: System NOT initialized");
  EXPECT_EQ(bridge_error().detail, "Check path to 'Traxom.jar'");
  EXPECT_TRUE(output().empty());
}

TEST_F(HlaFederateTest, EveryOperationRefusesBeforeTheAmbassadorWithoutReachingJava) {
  const std::int32_t list[] = {1, 2};
  std::int32_t values[2] = {5, 6};
  std::string text = "kept";
  std::int32_t out = 9;
  double time = 9.0;
  std::int32_t ierr = 0;
  // Each case sets `out` (or `time`) where the operation has a value out.
  const std::vector<std::function<void()>> calls = {
      [&] { JOIN_FEDERATION("inprocess", 1, "F", "f", 0.0, ierr); },
      [&] { JOIN_FEDERATION_DUMMY("x.log", "F", true, 0.0, ierr); },
      [&] { SYNCHRONIZATION_POINT_ACHIEVED("go", ierr); },
      [&] { GET_CLASS_HANDLE("C", out, ierr); },
      [&] { GET_CLASS_ATTRIBUTE_HANDLE(1, "a", out, ierr); },
      [&] { PUBLISH_CLASS_ATTRIBUTES(1, list, list, 2, ierr); },
      [&] { SUBSCRIBE_CLASS_ATTRIBUTES(1, list, list, 2, ierr); },
      [&] { REGISTER_OBJECT("o", 1, out, ierr); },
      [&] { INITIALIZE_OBJECT_ATTRIBUTES(1, list, list, 2, ierr); },
      [&] { GET_ATTRIBUTE_SIZE(1, 1, out, ierr); },
      [&] { GET_INTEGER_ATTRIBUTE(1, 1, values, ierr); },
      [&] { GET_CHARACTER_ATTRIBUTE(1, 1, text, ierr); },
      [&] { UPDATE_REAL_ATTRIBUTE(1, 1, std::vector<float>{1.0f}, ierr); },
      [&] { UPDATE_CHARACTER_ATTRIBUTE(1, 1, "abc", ierr); },
      [&] { IS_ATTRIBUTE_UPDATED(1, 1, out, ierr); },
      [&] { GET_ATTRIBUTE_UPDATE_TIME(1, 1, time, ierr); },
      [&] { SEND_OBJECT_UPDATES(1, ierr); },
      [&] { SEND_TS_OBJECT_UPDATES(1, 0.5, ierr); },
      [&] { GET_OBJECT("o", 1, out, ierr); },
      [&] { DIVEST_ATTRIBUTE_OWNERSHIP(1, 1, 1, ierr); },
      [&] { ACQUIRE_ATTRIBUTE_OWNERSHIP(1, 1, 3, ierr); },
      [&] { INQUIRE_ATTRIBUTE_OWNED(1, 1, out, ierr); },
      [&] { REQUEST_TIME_ADVANCE(1.0, ierr); },
  };
  for (std::size_t i = 0; i < calls.size(); ++i) {
    bridge_error() = BridgeError{};
    out = 9;
    ierr = 0;
    calls[i]();
    EXPECT_EQ(ierr, -2) << "case " << i;
    EXPECT_TRUE(out == 9 || out == -1) << "case " << i;
    EXPECT_EQ(bridge_error().text, "ERROR: ERROR: System NOT initialized") << "case " << i;
    EXPECT_EQ(bridge_error().detail, "Check path to 'Traxom.jar'") << "case " << i;
  }
  EXPECT_EQ(time, -1.0);
  EXPECT_EQ(values[0], 5);
  EXPECT_EQ(text, "kept");
  EXPECT_TRUE(output().empty());
}

TEST_F(HlaFederateTest, InertVariantAnswersZeroAndRecordsNothing) {
  std::int32_t ierr = 7;
  hla_inert::RESIGN_FEDERATE(ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(bridge_error().status, 0);
  EXPECT_TRUE(bridge_error().text.empty());
  EXPECT_TRUE(output().empty());
}

TEST_F(HlaFederateTest, ErrorTextsFollowTheRecordedStatus) {
  std::string text(10, '?');
  std::string detail(30, '?');
  std::int32_t ierr = 7;
  // Nothing recorded and no ambassador: -2 and the texts as they were.
  GET_ERROR_MESSAGE(text, ierr);
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(text, std::string(10, '?'));

  recordBridgeState("HLA state error", "Call to 'joinFederation' illegal in 'dummyHLA mode'");
  GET_ERROR_MESSAGE(text, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(text, "ERROR: HLA");  // cut to the caller's length
  GET_DETAILED_ERROR_MESSAGE(detail, ierr);
  EXPECT_EQ(detail, "Call to 'joinFederation' illeg");
  std::string longer(20, '?');
  GET_ERROR_MESSAGE(longer, ierr);
  EXPECT_EQ(longer, "ERROR: HLA state err");

  bridge_error().status = -3;
  std::string wide(20, '?');
  GET_ERROR_MESSAGE(wide, ierr);
  EXPECT_EQ(wide, "No data available   ");
  GET_DETAILED_ERROR_MESSAGE(wide, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(wide, std::string(20, ' '));
  EXPECT_EQ(bridge_error().status, -3);  // reading the texts changes no status
}

TEST_F(HlaFederateTest, InertVariantIsNotEnabled) {
  EXPECT_TRUE(IS_HLA_ENABLED());
  EXPECT_FALSE(hla_inert::IS_HLA_ENABLED());
}

}  // namespace
}  // namespace orva::hla_federate_test
