// The Java link against a real virtual machine with Traxom.jar on its class path.
#include <gtest/gtest.h>

#include <cfenv>
#include <string>

#include "extlink/hla_federate.h"
#include "extlink/inijvm.h"
#include "extlink/java_bridge.h"
#include "extlink/jvm_tests/java_test_support.h"

namespace orva::ambassador_test {
namespace {

// Both helpers ask the running machine itself rather than the bridge's records, so a test must
// have started the ambassador before it calls them.
class AmbassadorTest : public test_support::JavaLinkTest {
 protected:
  // A system property of the virtual machine ("" when it has none).
  static std::string machine_property(const char* name) {
    JNIEnv* env = getJavaEnv();
    jclass system = env->FindClass("java/lang/System");
    jmethodID get =
        env->GetStaticMethodID(system, "getProperty", "(Ljava/lang/String;)Ljava/lang/String;");
    jstring key = env->NewStringUTF(name);
    auto value = static_cast<jstring>(env->CallStaticObjectMethod(system, get, key));
    // getProperty answers null for a property that is not set.
    if (value == nullptr) return {};
    const char* chars = env->GetStringUTFChars(value, nullptr);
    std::string text(chars);
    env->ReleaseStringUTFChars(value, chars);
    return text;
  }

  // The largest heap the virtual machine may take, in bytes.
  static jlong machine_max_memory() {
    JNIEnv* env = getJavaEnv();
    jclass runtime = env->FindClass("java/lang/Runtime");
    jmethodID get = env->GetStaticMethodID(runtime, "getRuntime", "()Ljava/lang/Runtime;");
    jobject r = env->CallStaticObjectMethod(runtime, get);
    return env->CallLongMethod(r, env->GetMethodID(runtime, "maxMemory", "()J"));
  }
};

TEST_F(AmbassadorTest, ClassPathIsTraxomPathAndTheAmbassadorStartsOnce) {
  setenv("TRAXOM_PATH", ORVA_TRAXOM_JAR, 1);
  // -1 chooses the log-file ambassador, which is why the metadata class's method and fields are
  // expected further down.
  hla_com_link().log_file_flag = -1;
  EXPECT_EQ(inijvm(0, {}, 0, 0), 0);
  EXPECT_EQ(print_lines(), class_path_lines(ORVA_TRAXOM_JAR));
  EXPECT_EQ(output_lines(), class_path_lines(ORVA_TRAXOM_JAR));
  EXPECT_EQ(hla_com_link().class_path, ORVA_TRAXOM_JAR);
  ASSERT_TRUE(AMBASSADOR_INITIALIZED());
  const Ambassador& a = ambassador();
  EXPECT_TRUE(a.initialized);
  EXPECT_TRUE(a.log_file_mode);
  EXPECT_EQ(a.env, getJavaEnv());
  // Covers slot 0 too, which in log-file mode is filled by look_up_log_file_rows and not by the
  // general loop.
  for (jmethodID m : a.methods) EXPECT_NE(m, nullptr);
  for (jfieldID f : a.meta_fields) EXPECT_NE(f, nullptr);
  EXPECT_NE(a.get_log_file_meta, nullptr);
  EXPECT_EQ(bridge_error().status, 0);

  // A second start prints the path again and leaves the ambassador alone.
  clear_output();
  // A marker: a successful initHLAAmbassador would set the status to 0, so a -3 that survives
  // shows it did not run again.
  bridge_error().status = -3;
  const jobject object = a.object;
  EXPECT_EQ(inijvm(), 0);
  EXPECT_EQ(bridge_error().status, -3);
  EXPECT_EQ(a.object, object);
  EXPECT_TRUE(output().empty());  // quiet: the print file only
}

TEST_F(AmbassadorTest, ClassPathOfJarsAndExtraEntries) {
  setenv("TRAXOM_PATH", ORVA_TRAXOM_JAR, 1);
  // With nextra 1 and lextra 0 the separator is still added but no character of the text, so the
  // path ends in ":".
  EXPECT_EQ(inijvm(1, "ignored", 0), 0);
  EXPECT_EQ(hla_com_link().class_path, std::string(ORVA_TRAXOM_JAR) + ":");

  add_jar_system("one.jar");
  add_jar_system("two.jar");
  const std::string extra = "x.jar;y.jar;cut";
  // The first 11 characters are "x.jar;y.jar" (5 + 1 + 5); ";cut" is left out, and the ";" between
  // the two entries becomes ":".
  EXPECT_EQ(inijvm(1, extra, 11), 0);
  EXPECT_EQ(hla_com_link().class_path,
            std::string(ORVA_TRAXOM_JAR) + ":one.jar:two.jar:x.jar:y.jar");
  // The path is built afresh at each call: the jar systems stay, the extra entries of the call
  // before are gone.
  EXPECT_EQ(inijvm(), 0);
  EXPECT_EQ(hla_com_link().class_path, std::string(ORVA_TRAXOM_JAR) + ":one.jar:two.jar");
}

TEST_F(AmbassadorTest, SecondInitKeepsTheMachineAndItsClassPath) {
  std::int32_t ierr = 9;
  INIT_HLA_AMBASSADOR(ORVA_TRAXOM_JAR, false, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_FALSE(ambassador().log_file_mode);
  JNIEnv* env = getJavaEnv();
  const std::string first_path = machine_property("java.class.path");
  EXPECT_EQ(machine_property("nodns"), "true");
  // The limit comes from the -Xmx128m option given when the machine was created.
  EXPECT_LE(machine_max_memory(), jlong{128} * 1024 * 1024);

  // This jar does not exist. The call can succeed only because the running machine keeps its first
  // class path, on which the log-file ambassador's class is found as well.
  INIT_HLA_AMBASSADOR("/nowhere/Other.jar  ", true, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(getJavaEnv(), env);
  EXPECT_EQ(machine_property("java.class.path"), first_path);
  EXPECT_TRUE(ambassador().log_file_mode);
  EXPECT_TRUE(ambassador().initialized);
}

TEST_F(AmbassadorTest, ErrorTextsComeFromJavaWhenNothingIsRecorded) {
  std::int32_t ierr = 9;
  INIT_HLA_AMBASSADOR(ORVA_TRAXOM_JAR, true, ierr);
  ASSERT_EQ(ierr, 0);
  // Filled with "?" so that the blanks expected below must have been written by the call.
  std::string text(12, '?');
  GET_ERROR_MESSAGE(text, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(text, std::string(12, ' '));  // the ambassador has nothing to tell
  GET_DETAILED_ERROR_MESSAGE(text, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(text, std::string(12, ' '));
}

TEST_F(AmbassadorTest, PendingExceptionBecomesTheDetail) {
  std::int32_t ierr = 9;
  INIT_HLA_AMBASSADOR(ORVA_TRAXOM_JAR, true, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_FALSE(checkJavaException("nothing pending"));
  EXPECT_EQ(bridge_error().status, 0);
  // The failed lookup leaves a NoClassDefFoundError pending, which the next check must pick up and
  // clear.
  EXPECT_EQ(getJavaEnv()->FindClass("no/such/Class"), nullptr);
  EXPECT_TRUE(checkJavaException("lookup - FindClass"));
  EXPECT_FALSE(getJavaEnv()->ExceptionCheck());
  EXPECT_EQ(bridge_error().status, -2);
  EXPECT_EQ(bridge_error().text, "ERROR: lookup - FindClass");
  EXPECT_EQ(bridge_error().detail, "java.lang.NoClassDefFoundError: no/such/Class");
  // The stack trace goes to the error channel, so standard output holds the step line alone.
  EXPECT_EQ(output_lines(), std::vector<std::string>{"ERROR: lookup - FindClass"});

  // The -1 is the ambassador's own answer, not a failure of the bridge; the status therefore goes
  // from -2 back to 0.
  RESIGN_FEDERATE(ierr);  // the ambassador joined nothing: -1
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(bridge_error().status, 0);
}

TEST_F(AmbassadorTest, CallersFloatingPointEnvironmentSurvivesEveryEntry) {
  std::fesetround(FE_TOWARDZERO);
  // With this trap on, an invalid floating-point operation inside the machine would stop the
  // program with a signal unless the entry masks it.
  feenableexcept(FE_INVALID);
  std::int32_t ierr = 9;
  std::string text(20, ' ');
  INIT_HLA_AMBASSADOR(ORVA_TRAXOM_JAR, true, ierr);
  // The result is stored and checked only at the end, so the test framework's own code runs after
  // the normal environment is back.
  const bool after_init = std::fegetround() == FE_TOWARDZERO && (fegetexcept() & FE_INVALID);
  GET_ERROR_MESSAGE(text, ierr);
  const bool after_text = std::fegetround() == FE_TOWARDZERO && (fegetexcept() & FE_INVALID);
  // Drops the ambassador but not the machine, so the next call takes the failure path, which has
  // to restore the environment too.
  reset_all_module_state();
  RESIGN_FEDERATE(ierr);  // fails: no ambassador
  const bool after_failure = std::fegetround() == FE_TOWARDZERO && (fegetexcept() & FE_INVALID);
  // Traps and rounding mode belong to the thread and would carry over into later tests, so they
  // are put back before the first expectation can fail.
  fedisableexcept(FE_ALL_EXCEPT);
  std::fesetround(FE_TONEAREST);
  EXPECT_TRUE(after_init);
  EXPECT_TRUE(after_text);
  EXPECT_EQ(ierr, -2);
  EXPECT_TRUE(after_failure);
}

}  // namespace
}  // namespace orva::ambassador_test
