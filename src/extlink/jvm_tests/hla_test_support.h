// The federate interface's tests against a real virtual machine: the machine runs with
// -Xcheck:jni, and everything it writes on the process's standard output and error channel
// during a test is caught, passed on after the test and searched for JNI warnings.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "base/fixed_text.h"
#include "extlink/hla_federate.h"
#include "extlink/java_bridge.h"
#include "extlink/jvm_tests/java_test_support.h"

namespace orva::test_support {

class HlaTest : public JavaLinkTest {
 protected:
  void SetUp() override {
    JavaLinkTest::SetUp();
    setenv("JAVA_TOOL_OPTIONS", "-Xcheck:jni", 1);
    std::fflush(stdout);
    std::fflush(stderr);
    const std::string caught = (dir_ / "machine_output.txt").string();
    const int fd = ::open(caught.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    saved_out_ = ::dup(1);
    saved_err_ = ::dup(2);
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    ::close(fd);
  }

  void TearDown() override {
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(saved_out_, 1);
    ::dup2(saved_err_, 2);
    ::close(saved_out_);
    ::close(saved_err_);
    const std::string caught = read_file((dir_ / "machine_output.txt").string());
    std::cout << caught.substr(0, 4000) << std::flush;  // a flood of warnings: its start
    EXPECT_EQ(caught.find("WARNING"), std::string::npos) << "the machine warned";
    JavaLinkTest::TearDown();
  }

  // Starts the ambassador in the mode asked for.
  static void start(bool log_file_mode) {
    std::int32_t ierr = 9;
    INIT_HLA_AMBASSADOR(ORVA_TRAXOM_JAR, log_file_mode, ierr);
    ASSERT_EQ(ierr, 0);
  }

  static JNIEnv* env() { return getJavaEnv(); }

  // Fails the test when a Java exception is pending, and clears it.
  static void no_exception(const char* what) {
    if (env()->ExceptionCheck()) {
      env()->ExceptionDescribe();
      env()->ExceptionClear();
      ADD_FAILURE() << "Java exception in " << what;
    }
  }

  static jstring jtext(const char* text) {
    jstring s = env()->NewStringUTF(text);
    no_exception("NewStringUTF");
    return s;
  }

  static std::u16string chars_of(jstring s) {
    const jsize n = env()->GetStringLength(s);
    std::u16string text(static_cast<std::size_t>(n), u'\0');
    env()->GetStringRegion(s, 0, n, reinterpret_cast<jchar*>(text.data()));
    return text;
  }

  // The used heap of the machine after a garbage collection, in bytes.
  static jlong used_heap() {
    JniLocalFrame frame(env());
    jclass runtime = env()->FindClass("java/lang/Runtime");
    jobject r = env()->CallStaticObjectMethod(
        runtime, env()->GetStaticMethodID(runtime, "getRuntime", "()Ljava/lang/Runtime;"));
    no_exception("getRuntime");
    env()->CallVoidMethod(r, env()->GetMethodID(runtime, "gc", "()V"));
    no_exception("gc");
    const jlong total = env()->CallLongMethod(r, env()->GetMethodID(runtime, "totalMemory", "()J"));
    no_exception("totalMemory");
    const jlong free = env()->CallLongMethod(r, env()->GetMethodID(runtime, "freeMemory", "()J"));
    no_exception("freeMemory");
    return total - free;
  }

  std::string error_text(std::size_t length = 120) {
    std::string text(length, ' ');
    std::int32_t ierr = 9;
    GET_ERROR_MESSAGE(text, ierr);
    return std::string(rtrim(text));
  }

  std::string detail_text(std::size_t length = 1000) {
    std::string text(length, ' ');
    std::int32_t ierr = 9;
    GET_DETAILED_ERROR_MESSAGE(text, ierr);
    return std::string(rtrim(text));
  }

 private:
  int saved_out_ = -1;
  int saved_err_ = -1;
};

}  // namespace orva::test_support
