// INIJVM's refusals, which never start a virtual machine (the Java tests are in jvm_tests/).
#include "extlink/inijvm.h"

#include <gtest/gtest.h>

#include <string>

#include "extlink/java_bridge.h"
#include "extlink/jvm_tests/java_test_support.h"

namespace orva::inijvm_test {
namespace {

using InijvmTest = test_support::JavaLinkTest;

const std::string kRefusal = "     CLASS PATH LONGER THAN 255 CHARACTERS";

TEST_F(InijvmTest, TraxomPathNotSet) {
  EXPECT_EQ(inijvm(), -1);
  EXPECT_EQ(print_lines(),
            std::vector<std::string>{"     TRAXOM_PATH ENVIRONMENT VARIABLE NOT SET"});
  // An empty value is refused with the same -1 as a missing one, and again no machine is started.
  setenv("TRAXOM_PATH", "", 1);
  EXPECT_EQ(inijvm(), -1);
  // The thread environment is kept for the whole process and no module reset clears it, so nullptr
  // here also shows that no earlier step in this process created a machine.
  EXPECT_EQ(getJavaEnv(), nullptr);
  EXPECT_TRUE(output().empty());
}

TEST_F(InijvmTest, ClassPathsLongerThan255AreRefused) {
  setenv("TRAXOM_PATH", std::string(256, 'p').c_str(), 1);
  EXPECT_EQ(inijvm(), -1);
  EXPECT_EQ(print_lines(), std::vector<std::string>{kRefusal});

  // Neither part is too long alone: 200 characters of TRAXOM_PATH, one separator and 61 characters
  // of extra entries (50 + 1 + 10) make 262, which is over 255.
  setenv("TRAXOM_PATH", std::string(200, 'p').c_str(), 1);
  const std::string extra = std::string(50, 'x') + ";" + std::string(10, 'y');
  EXPECT_EQ(inijvm(1, extra, static_cast<std::int32_t>(extra.size())), -1);
  EXPECT_EQ(print_lines().back(), kRefusal);

  add_jar_system(std::string(60, 'j'));  // "<200>:<60>" is 261 characters
  std::int32_t ierr = 0;
  GEC_DATA_MOD::INIT_GEC_DATA(GEC_DATA_MOD::Record(kgec_), {}, kPrintUnit, ierr);
  EXPECT_EQ(inijvm(), -1);
  const std::vector<std::string> lines = print_lines();
  EXPECT_EQ(lines.back(), kRefusal);
  // The lookup's own warning comes third from the end, so one more line stands between it and the
  // final refusal.
  EXPECT_EQ(lines[lines.size() - 3], " ** Error: Jarnames string possibly to long **");
  EXPECT_EQ(getJavaEnv(), nullptr);
  EXPECT_TRUE(output().empty());
}

TEST_F(InijvmTest, MissingJarNameFailsBeforeTheMachine) {
  setenv("TRAXOM_PATH", "Traxom.jar", 1);
  kgec_.insert(kgec_.end(), {0, 7, 0, 0, 0, 0, 0, 0, 0, 0});  // jar id 7 does not exist
  kgec_[3] = 1;
  std::int32_t ierr = 0;
  GEC_DATA_MOD::INIT_GEC_DATA(GEC_DATA_MOD::Record(kgec_), {}, kPrintUnit, ierr);
  // The path "Traxom.jar" is set and short, which rules out both refusals tested above; the -1 can
  // only come from the jar lookup.
  EXPECT_EQ(inijvm(), -1);
  // The lookup's three lines, then the failure with the (empty) texts of the bridge.
  EXPECT_EQ(print_lines(), (std::vector<std::string>{
                               " ** Could not find filename with the specified identifier **",
                               " ** ERROR in get_jarname **", " ** ERROR in get_jarnames **",
                               "      ** ERROR while initializing HLA **", "     ", "     "}));
  EXPECT_EQ(getJavaEnv(), nullptr);
}

}  // namespace
}  // namespace orva::inijvm_test
