// A virtual machine that fails to start, then starts; a lookup that fails on the new machine.
// One test in a process that has no machine yet.
#include <gtest/gtest.h>

#include <string>

#include "extlink/hla_federate.h"
#include "extlink/java_bridge.h"
#include "extlink/jvm_tests/java_test_support.h"

namespace orva::vm_start_test {
namespace {

using VmStartTest = test_support::JavaLinkTest;

TEST_F(VmStartTest, FailedStartIsTriedAgainAndTheMachineIsNeverAskedForTwice) {
  const char* java_home = std::getenv("JAVA_HOME");
  const std::string saved = java_home != nullptr ? java_home : "";
  std::int32_t ierr = 9;

  setenv("JAVA_HOME", "/nowhere", 1);
  INIT_HLA_AMBASSADOR(ORVA_TRAXOM_JAR, true, ierr);
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(take_output(), "ERROR: initHLAAmbassador - JNI_CreateJavaVM\n");
  EXPECT_EQ(getJavaEnv(), nullptr);
  EXPECT_FALSE(AMBASSADOR_INITIALIZED());

  // The machine starts, but the lookup of its exception class fails once.
  setenv("JAVA_HOME", ORVA_JDK_HOME, 1);
  java_bridge_testing::fail_next_throwable_lookup();
  INIT_HLA_AMBASSADOR(ORVA_TRAXOM_JAR, true, ierr);
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(take_output(), "ERROR: initHLAAmbassador - FindClass(java/lang/Throwable)\n");
  EXPECT_NE(bridge_error().detail.find("NoClassDefFoundError"), std::string::npos);
  JNIEnv* env = getJavaEnv();
  ASSERT_NE(env, nullptr);
  EXPECT_FALSE(AMBASSADOR_INITIALIZED());

  // The next call takes the same machine and succeeds.
  INIT_HLA_AMBASSADOR(ORVA_TRAXOM_JAR, true, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(getJavaEnv(), env);
  EXPECT_TRUE(AMBASSADOR_INITIALIZED());
  EXPECT_TRUE(output().empty());

  if (java_home != nullptr) {
    setenv("JAVA_HOME", saved.c_str(), 1);
  } else {
    unsetenv("JAVA_HOME");
  }
}

}  // namespace
}  // namespace orva::vm_start_test
