#include "extlink/hla_federate.h"

#include <gtest/gtest.h>

#include <sstream>

#include "base/units.h"

namespace orva {
namespace {

class HlaFederateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_bridge_error();
    units().set_console(&in_, &out_);
  }
  void TearDown() override {
    units().reset();
    reset_bridge_error();
  }
  std::istringstream in_;
  std::ostringstream out_;
};

TEST_F(HlaFederateTest, ResignWithoutFederationRecordsStateAndPrintsNothing) {
  ASSERT_FALSE(AMBASSADOR_INITIALIZED());
  std::int32_t ierr = 0;
  RESIGN_FEDERATE(ierr);
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(bridge_error().status, -2);
  EXPECT_EQ(bridge_error().text, "ERROR: ERROR: System NOT initialized");
  EXPECT_EQ(bridge_error().detail, "Check path to 'Traxom.jar'");
  EXPECT_TRUE(out_.str().empty());
}

TEST_F(HlaFederateTest, InertVariantAnswersZeroAndRecordsNothing) {
  std::int32_t ierr = 7;
  hla_inert::RESIGN_FEDERATE(ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(bridge_error().status, 0);
  EXPECT_TRUE(bridge_error().text.empty());
  EXPECT_TRUE(out_.str().empty());
}

}  // namespace
}  // namespace orva
