// A log-file ambassador class without "getLogFileMeta", ahead of Traxom.jar on the class path.
#include <gtest/gtest.h>

#include <cfenv>
#include <string>

#include "extlink/hla_federate.h"
#include "extlink/inijvm.h"
#include "extlink/java_bridge.h"
#include "extlink/jvm_tests/java_test_support.h"

namespace orva::broken_dummy_test {
namespace {

using BrokenDummyTest = test_support::JavaLinkTest;

TEST_F(BrokenDummyTest, MissingMethodLeavesTheAmbassadorUninitialised) {
  const std::string path = std::string(ORVA_BROKEN_DUMMY_JAR) + ":" + ORVA_TRAXOM_JAR;
  setenv("TRAXOM_PATH", path.c_str(), 1);
  hla_com_link().log_file_flag = -1;
  // The caller's floating-point settings survive the failing start.
  std::fesetround(FE_TOWARDZERO);
  feenableexcept(FE_INVALID);
  const std::int32_t status = inijvm();
  const bool kept = std::fegetround() == FE_TOWARDZERO && (fegetexcept() & FE_INVALID) != 0;
  fedisableexcept(FE_ALL_EXCEPT);
  std::fesetround(FE_TONEAREST);
  EXPECT_EQ(status, -1);
  EXPECT_TRUE(kept);
  const std::string detail = "java.lang.NoSuchMethodError: getLogFileMeta";
  EXPECT_EQ(output(), "ERROR: initHLAAmbassador - GetMethodID 1d2\n");
  std::vector<std::string> expected = class_path_lines(path);
  expected.insert(expected.end(),
                  {"      ** ERROR while initializing HLA **",
                   "     ERROR: initHLAAmbassador - GetMethodID 1d2", "     " + detail});
  EXPECT_EQ(print_lines(), expected);
  EXPECT_FALSE(AMBASSADOR_INITIALIZED());
  EXPECT_FALSE(ambassador().initialized);
  EXPECT_EQ(bridge_error().detail, detail);

  std::string text(10, ' ');
  std::int32_t ierr = 9;
  GET_ERROR_MESSAGE(text, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(text, "ERROR: ini");
  bridge_error().status = -3;
  std::string wide(20, ' ');
  GET_ERROR_MESSAGE(wide, ierr);
  EXPECT_EQ(wide, "No data available   ");
}

}  // namespace
}  // namespace orva::broken_dummy_test
