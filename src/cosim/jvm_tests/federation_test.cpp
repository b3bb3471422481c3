// The dynamic program as a federate of a federation held inside the Java virtual machine, with
// the test federate as its partner: the set-up and ten steps of both modes on two bodies, SHIP
// shown to the federation and TUG driven by it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cosim/hla_setup.h"
#include "cosim/hla_test_system.h"
#include "cosim/hla_updates.h"
#include "extlink/ext_states.h"
#include "extlink/hla_object_model.h"
#include "extlink/hla_objects.h"
#include "extlink/java_bridge.h"
#include "extlink/jvm_tests/hla_test_support.h"
#include "runadmin/sysdb_system.h"

namespace orva::federation_test {
namespace {

using hla_test_system::HlaTestSystem;
using I32 = std::int32_t;

constexpr const char* kBodyAttributes[] = {"position", "velocity", "acceleration", "est_position",
                                           "est_velocity"};
constexpr const char* kTwoTexts = "(Ljava/lang/String;Ljava/lang/String;)I";
constexpr const char* kTwoTextsInt = "(Ljava/lang/String;Ljava/lang/String;I)I";

class FederationTest : public test_support::HlaTest {
 protected:
  // Arguments of the test federate's methods, made inside the call's local frame.
  static jstring arg(const std::string& s) { return jtext(s.c_str()); }
  static jint arg(int v) { return v; }
  static jdouble arg(double v) { return v; }
  static jdoubleArray arg(const std::vector<double>& v) {
    jdoubleArray a = env()->NewDoubleArray(static_cast<jsize>(v.size()));
    env()->SetDoubleArrayRegion(a, 0, static_cast<jsize>(v.size()), v.data());
    no_exception("NewDoubleArray");
    return a;
  }
  static jintArray arg(const std::vector<jint>& v) {
    jintArray a = env()->NewIntArray(static_cast<jsize>(v.size()));
    env()->SetIntArrayRegion(a, 0, static_cast<jsize>(v.size()), v.data());
    no_exception("NewIntArray");
    return a;
  }

  // A static method of the test federate, answering an integer or (R = jdouble) a double.
  template <class R = jint, class... Args>
  static R federate(const char* name, const char* signature, const Args&... args) {
    JniLocalFrame frame(env());
    jclass cls = env()->FindClass("tolberan/hla/TestFederate");
    no_exception("FindClass TestFederate");
    jmethodID m = env()->GetStaticMethodID(cls, name, signature);
    no_exception(name);
    R r{};
    if constexpr (std::is_same_v<R, jdouble>) {
      r = env()->CallStaticDoubleMethod(cls, m, arg(args)...);
    } else {
      r = env()->CallStaticIntMethod(cls, m, arg(args)...);
    }
    no_exception(name);
    return r;
  }
  static double value(const std::string& object, const std::string& attribute, int index) {
    return federate<jdouble>("value", "(Ljava/lang/String;Ljava/lang/String;I)D", object,
                             attribute, index);
  }
  static double update_time(const std::string& object, const std::string& attribute) {
    return federate<jdouble>("updateTime", "(Ljava/lang/String;Ljava/lang/String;)D", object,
                             attribute);
  }
  static int set_stop(int stop, double time) {
    const int r = federate("updateInteger", "(Ljava/lang/String;Ljava/lang/String;[I)I",
                           std::string("simManager"), std::string("stopRequested"),
                           std::vector<jint>{stop});
    return r != 0 ? r : federate("send", "(Ljava/lang/String;D)I", std::string("simManager"), time);
  }

  // The partner: it enters federation `federation`, declares the whole object model from the
  // program's table, and registers "simManager" (no stop) and TUG at a heave of 2.0.
  static void partner(const std::string& federation) {
    ASSERT_EQ(federate("join", kTwoTexts, federation, std::string("partner")), 0);
    const View1<const HlaClassSpec> classes(kHlaClasses);
    for (const HlaAttributeSpec& a : kHlaAttributes) {
      const std::string cls(classes(hla_class_index(a.owner)).name);
      ASSERT_GT(federate("declare", kTwoTexts, cls, std::string(a.name)), 0) << a.name;
    }
    const std::string body = "QAV.Body";
    const std::string sim = "QAV.SimManager";
    ASSERT_EQ(federate("publish", kTwoTextsInt, sim, std::string("stopRequested"), 1), 0);
    for (const char* a : kBodyAttributes) {
      ASSERT_EQ(federate("publish", kTwoTextsInt, body, std::string(a), 3), 0);
      ASSERT_EQ(federate("subscribe", kTwoTextsInt, body, std::string(a), 3), 0);
    }
    ASSERT_GT(federate("register", kTwoTexts, std::string("simManager"), sim), 0);
    ASSERT_EQ(federate("initialize", kTwoTextsInt, std::string("simManager"),
                       std::string("stopRequested"), 1),
              0);
    ASSERT_EQ(set_stop(0, 0.0), 0);
    ASSERT_GT(federate("register", kTwoTexts, std::string("TUG"), body), 0);
    const std::vector<double> heave{0, 0, 2.0, 0, 0, 0};
    const std::vector<double> zero(6, 0.0);
    for (const char* a : kBodyAttributes) {
      ASSERT_EQ(federate("initialize", kTwoTextsInt, std::string("TUG"), std::string(a), 6), 0);
      const bool pos = std::string(a) == "position" || std::string(a) == "est_position";
      ASSERT_EQ(federate("update", "(Ljava/lang/String;Ljava/lang/String;[D)I",
                         std::string("TUG"), std::string(a), pos ? heave : zero),
                0);
    }
    ASSERT_EQ(federate("send", "(Ljava/lang/String;D)I", std::string("TUG"), 0.0), 0);
  }
};

TEST_F(FederationTest, SetUpAndTenStepsExchangeBodiesTimeAndTheStopRequest) {
  start(false);
  partner("ORVAFED");
  HlaTestSystem s({{"SHIP", true, false, 1}, {"TUG", false, true, 4}}, "Mg", "inprocess");
  ASSERT_TRUE(s.ok);
  const View1<double> st = s.held_state();
  for (I32 i = 1; i <= 6; ++i) st(i) = 0.5 * i;
  st(15) = -7.0;  // TUG's heave before the federation drives it

  I32 ierr = 9;
  INIT_HLA_COM(s.iwa(), 0.1f, 0.0f, 1, kTerminal, ierr);
  ASSERT_EQ(ierr, 0) << output();
  EXPECT_EQ(EXTSTATES::istate_record()(EXTSTATES::istate::kMode), 4);
  // SHIP's first values reached the partner, unstamped at the start time.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(value("SHIP", "position", i), 0.5 * (i + 1));
    EXPECT_EQ(value("SHIP", "est_position", i), 0.5 * (i + 1));
    EXPECT_EQ(value("SHIP", "velocity", i), 0.0);
  }
  EXPECT_EQ(update_time("SHIP", "position"), 0.0);
  // TUG's start is the partner's.
  const View1<float> posini = s.array<float>(sysdb::ipdms::POSINI);
  const std::vector<double> heave_values{0, 0, 2.0, 0, 0, 0};
  const View1<const double> heave(heave_values);
  for (I32 i = 1; i <= 6; ++i) {
    EXPECT_EQ(posini(6 + i), static_cast<float>(heave(i)));
    EXPECT_EQ(st(12 + i), heave(i));
  }

  // Ten steps: SHIP moves 1 m a step and TUG's heave drifts off in the step; the exchange after
  // the step brings TUG back to the partner's heave and SHIP's position to the partner. The
  // partner asks to stop after the tenth.
  const double dt = static_cast<double>(0.1f);
  for (I32 n = 1; n <= 10; ++n) {
    SCOPED_TRACE(n);
    if (n > 1) {
      ORVA_HLA_UPDATES(n, dt, s.iwa(), n, 1, kTerminal, ierr);
      ASSERT_EQ(ierr, 0) << output();
    }
    st(1) = n;
    st(15) = 2.0 - 0.25 * n;
    ORVA_HLA_UPDATES(n, dt, s.iwa(), n, 2, kTerminal, ierr);
    ASSERT_EQ(ierr, 0) << output();
    EXPECT_EQ(st(15), 2.0);
    EXPECT_EQ(value("SHIP", "position", 0), static_cast<double>(n));
    EXPECT_EQ(update_time("SHIP", "position"), n / 10.0);
    EXPECT_EQ(update_time("SHIP", "est_velocity"), n / 10.0);
    if (n == 10) {
      ASSERT_EQ(set_stop(1, 1.0), 0);
    }
    I32 stop = -1;
    hla_stop_requested(stop, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(stop, n == 10 ? 1 : 0);
  }
  const Ambassador& a = ambassador();
  EXPECT_EQ(env()->CallDoubleMethod(a.object, a.method(AmbassadorMethod::kGetLogicalTime)), 1.0);
  no_exception("getLogicalTime");
  EXPECT_TRUE(output().empty()) << output();

  RESIGN_FEDERATE(ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(federate("resign", "()I"), 0);
}

// A host naming a file: the run is a federation of its own written to that log, whose simulation
// manager never asks to stop.
TEST_F(FederationTest, AFileHostRunsTheCoSimulationIntoItsLog) {
  start(true);
  HlaTestSystem s({{"SHIP", true, false, 1}}, "kg", "   file://cosim.ldat");
  ASSERT_TRUE(s.ok);
  const View1<double> st = s.held_state();
  for (I32 i = 1; i <= 6; ++i) st(i) = 0.5 * i;
  I32 ierr = 9;
  INIT_HLA_COM(s.iwa(), 0.1f, 0.0f, 1, kTerminal, ierr);
  ASSERT_EQ(ierr, 0) << output();
  const double dt = static_cast<double>(0.1f);
  for (I32 n = 1; n <= 10; ++n) {
    SCOPED_TRACE(n);
    if (n > 1) {
      ORVA_HLA_UPDATES(n, dt, s.iwa(), n, 1, kTerminal, ierr);
      ASSERT_EQ(ierr, 0) << output();
    }
    st(1) = n;
    ORVA_HLA_UPDATES(n, dt, s.iwa(), n, 2, kTerminal, ierr);
    ASSERT_EQ(ierr, 0) << output();
    I32 stop = -1;
    hla_stop_requested(stop, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(stop, 0);
  }
  EXPECT_TRUE(output().empty()) << output();
  RESIGN_FEDERATE(ierr);  // closes the log
  EXPECT_EQ(ierr, 0);

  // SHIP is object 1 of class 1 (QAV.Body, looked up first); its position is attribute 1. The
  // simulation manager is object 2 of class 13.
  const std::vector<std::string> lines = lines_of(read_file("cosim.ldat"));
  const auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  for (const char* line : {"federation ORVAFED", "class 1 QAV.Body", "class 13 QAV.SimManager",
                           "object 1 1 SHIP", "size 1 1 3 6", "sync Object_Registration_Completed",
                           "update 1 1 0.0 0.5 1.0 1.5 2.0 2.5 3.0",
                           "sync Object_Initialization_Completed", "object 2 13 simManager",
                           "sync Object_Discovery_Completed"}) {
    EXPECT_TRUE(has(line)) << line;
  }
  const std::vector<std::string> times{"0.1", "0.2", "0.3", "0.4", "0.5",
                                       "0.6", "0.7", "0.8", "0.9", "1.0"};
  const View1<const std::string> time(times);
  for (I32 n = 1; n <= 10; ++n) {
    EXPECT_TRUE(has("update 1 1 " + time(n) + " " + std::to_string(n) + ".0 1.0 1.5 2.0 2.5 3.0"))
        << n;
    EXPECT_TRUE(has("advance " + time(n))) << n;
  }
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().substr(0, 4), "end ");
  EXPECT_EQ(lines.back().substr(lines.back().size() - 7), " 1.0 10");
}

}  // namespace
}  // namespace orva::federation_test
