#include "extlink/hla_federate.h"

#include <gtest/gtest.h>

#include <sstream>

#include "base/test_support.h"
#include "base/units.h"

namespace orva {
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
}  // namespace orva
