// Java exceptions in the ambassador's methods: a log-file ambassador that throws, ahead of
// Traxom.jar on the class path.
#include <gtest/gtest.h>

#include <string>

#include "extlink/hla_federate.h"
#include "extlink/jvm_tests/hla_test_support.h"

namespace orva::hla_faults_test {
namespace {

class HlaFaultsTest : public test_support::HlaTest {
 protected:
  void SetUp() override {
    HlaTest::SetUp();
    const std::string path = std::string(ORVA_THROWING_DUMMY_JAR) + ":" + ORVA_TRAXOM_JAR;
    std::int32_t ierr = 9;
    INIT_HLA_AMBASSADOR(path, true, ierr);
    ASSERT_EQ(ierr, 0);
    JOIN_FEDERATION_DUMMY("run.log", "F", false, 0.0, ierr);
    ASSERT_EQ(ierr, 0);
  }
};

TEST_F(HlaFaultsTest, ExceptionBecomesTheDetailOfARecordedStep) {
  std::int32_t handle = 5;
  std::int32_t ierr = 9;
  GET_CLASS_HANDLE("Vessel", handle, ierr);
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(handle, -1);
  EXPECT_EQ(output(), "ERROR: getClassHandle - CallIntMethod\n");
  EXPECT_EQ(error_text(), "ERROR: getClassHandle - CallIntMethod");
  EXPECT_EQ(detail_text(), "java.lang.IllegalStateException: no class Vessel");
  EXPECT_FALSE(env()->ExceptionCheck());

  // The next successful operation clears the record.
  SYNCHRONIZATION_POINT_ACHIEVED("go", ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(bridge_error().status, 0);
}

TEST_F(HlaFaultsTest, ExceptionInTheUpdateTimeFollowsTheTimeRule) {
  double time = 3.0;
  std::int32_t ierr = 9;
  GET_ATTRIBUTE_UPDATE_TIME(1, 1, time, ierr);
  EXPECT_EQ(time, -1.0);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(output(), "ERROR: getAttributeUpdateTime - CallDoubleMethod\n");
  EXPECT_EQ(bridge_error().status, -2);
  EXPECT_EQ(detail_text(), "java.lang.IllegalStateException: no time");
}

}  // namespace
}  // namespace orva::hla_faults_test
