// The controller bridges and the generic control cycle against a real virtual machine, with
// the test controllers of TestControllers.jar.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "extlink/controller_bridges.h"
#include "extlink/gec_cycle.h"
#include "extlink/hla_federate.h"
#include "extlink/java_bridge.h"
#include "extlink/jvm_tests/java_test_support.h"
#include "extlink/testdata/gec_test_model.h"

namespace orva::controllers_test {
namespace {

using test_support::GecTestModel;

class ControllersTest : public test_support::JavaLinkTest {
 protected:
  void SetUp() override {
    JavaLinkTest::SetUp();
    std::int32_t ierr = 9;
    INIT_HLA_AMBASSADOR(std::string(ORVA_TRAXOM_JAR) + ":" + ORVA_TEST_CONTROLLERS_JAR, true, ierr);
    ASSERT_EQ(ierr, 0);
    model_ = std::make_unique<GecTestModel>();
    take_log();
  }

  void start() {
    std::int32_t ierr = 9;
    GEC_MOD::INIT_GEC_MODULES(model_->kgec(), model_->rgec(), kPrintUnit, ierr);
    ASSERT_EQ(ierr, 0);
  }

  // Calls static method `name` of a test class.
  static jobject call_static(const char* cls_name, const char* name, const char* signature) {
    JNIEnv* env = getJavaEnv();
    jclass cls = env->FindClass(cls_name);
    return env->CallStaticObjectMethod(cls, env->GetStaticMethodID(cls, name, signature));
  }

  // What the known-answer controllers logged since the last take, line by line.
  static std::vector<std::string> take_log() {
    auto s = static_cast<jstring>(
        call_static("orvatest/KnownAnswerController", "takeLog", "()Ljava/lang/String;"));
    const char* chars = getJavaEnv()->GetStringUTFChars(s, nullptr);
    const std::string text(chars);
    getJavaEnv()->ReleaseStringUTFChars(s, chars);
    return lines_of(text);
  }

  static GecTestModel::System system(const std::string& name, const std::string& fail = "") {
    GecTestModel::System s{.name = name, .strings = {{"name", name}}};
    if (!fail.empty()) s.strings.push_back({"fail", fail});
    return s;
  }

  // GECF_INIT of system i of n with an empty setup.
  static std::int32_t plain_init(std::int32_t i, std::int32_t n) {
    const char* cls = "orvatest.KnownAnswerController";
    std::int32_t ierr = 9;
    GECF_INIT(i, n, cls, 0.5, 8, 256, "", {}, 0, "", {}, 0, "", "", 0, "", "", {}, 0, "", "", {}, 0,
              ierr);
    return ierr;
  }

  std::unique_ptr<GecTestModel> model_;
};

TEST_F(ControllersTest, TwoSystemsRunInRecordOrderAndTheSecondSeesTheFirstsFeedback) {
  GecTestModel::System one = system("GEC1");
  one.ints = {{"steps", 4}};
  one.reals = {{"gain", 0.5F}};
  one.measurements = {{1, 1}};
  one.feedbacks = {{1, 1}};
  GecTestModel::System two = system("GEC2");
  two.measurements = {{2, 1}};
  two.feedbacks = {{1, 1}, {1, 3}};
  model_->add(one);
  model_->add(two);
  start();
  std::int32_t ierr = 9;
  GEC_HLA_WRAPPER::GEC_INIT(0.1, model_->kgec(), model_->rgec(), kPrintUnit, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(take_log(),
            (std::vector<std::string>{
                "init GEC1 dt=0.1 ints steps=[4] reals gain=[0.5] strings name=[GEC1] signals "
                "HULL/position/3 HULL/velocity/6 HULL/acceleration/6 HULL/T/9 | "
                "WINCH1/runSpeed/1",
                "init GEC2 dt=0.1 ints =[] reals =[] strings name=[GEC2] signals "
                "WIRE1/end1force/3 WIRE1/end2force/3 | WINCH1/runSpeed/1 WINCH3/runSpeed/1"}));

  GEC_HLA_WRAPPER::GEC_STEP(model_->kgec(), model_->rgec(), 2.5, model_->iwa(), {}, {}, {}, ierr);
  ASSERT_EQ(ierr, 0);
  const float first = static_cast<float>(2 * 0.5 + 0.1);
  const float second = static_cast<float>(2 * static_cast<double>(first) + 0.1);
  EXPECT_EQ(model_->run_speed(1), second);
  EXPECT_EQ(model_->run_speed(3), static_cast<float>(2 * 1.5 + 0.1));
  const std::vector<std::string> log = take_log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].substr(0, 33), "step GEC1 t=2.5 meas=[684.01, 684");
  EXPECT_NE(log[0].find("feed=[0.5]"), std::string::npos);
  // The second system's first feedback is the first system's answer as the model keeps it.
  const std::string start =
      "step GEC2 t=2.5 meas=[172.01, 172.02, 172.03, 172.04, 172.05, 172.06] feed=[1.10000002";
  EXPECT_EQ(log[1].substr(0, start.size()), start);
  EXPECT_EQ(log[1].substr(log[1].size() - 6), ", 1.5]");

  GEC_HLA_WRAPPER::GEC_FINISH(model_->kgec(), ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(take_log(), (std::vector<std::string>{"finish GEC1", "finish GEC2"}));
  EXPECT_TRUE(output().empty());
}

TEST_F(ControllersTest, FailingStepLeavesTheModelAndTheSecondSystemUnserved) {
  for (const char* name : {"GEC1", "GEC2"}) {
    GecTestModel::System s = system(name, name == std::string("GEC1") ? "step" : "");
    s.feedbacks = {{1, 2}};
    model_->add(s);
  }
  start();
  std::int32_t ierr = 9;
  GEC_HLA_WRAPPER::GEC_INIT(0.1, model_->kgec(), model_->rgec(), kPrintUnit, ierr);
  ASSERT_EQ(ierr, 0);
  take_log();
  GEC_HLA_WRAPPER::GEC_STEP(model_->kgec(), model_->rgec(), 1.0, model_->iwa(), {}, {}, {}, ierr);
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(model_->run_speed(2), 1.0F);
  EXPECT_EQ(take_log(), (std::vector<std::string>{"step GEC1 t=1.0 meas=[] feed=[1.0]"}));
  EXPECT_EQ(output_lines(), (std::vector<std::string>{"ERROR: gecStep - call step",
                                                      " ** ERROR in external control system **"}));
  EXPECT_EQ(bridge_error().detail, "java.lang.IllegalStateException: step refused");
  EXPECT_EQ(print_lines(),
            (std::vector<std::string>{" ** ERROR in external control system **",
                                      " ** ERROR in gec_step() for control system 'GEC1' **"}));
}

TEST_F(ControllersTest, SystemWhoseInitFailedRefusesStepsWhileTheOthersStep) {
  model_->add(system("GEC1"));
  model_->add(system("GEC2", "init"));
  start();
  std::int32_t ierr = 9;
  GEC_HLA_WRAPPER::GEC_INIT(0.1, model_->kgec(), model_->rgec(), kPrintUnit, ierr);
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(output_lines(), (std::vector<std::string>{"ERROR: gecInit - CallVoidMethod 1",
                                                      " ** ERROR in external control system **"}));
  clear_output();

  std::vector<double> feedback = {3.0, -1.0};
  const std::vector<double> measurements = {7.25};
  GECF_STEP(2, 0.0, measurements, 1, feedback, 2, ierr);
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(take_output(), "ERROR: You must call init before step\n");
  GECF_STEP(3, 0.0, measurements, 1, feedback, 2, ierr);
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(take_output(), "ERROR: gecStep - no control system 3\n");
  GECF_STEP(1, 0.0, measurements, 2, feedback, 2, ierr);  // more than the caller holds
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(take_output(), "ERROR: gecStep - counts outside the arrays\n");
  take_log();

  // The caller's feedback reaches Java; what Java leaves comes back.
  GECF_STEP(1, 0.0, measurements, 1, feedback, 2, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(feedback, (std::vector<double>{6.1, -1.9}));
  EXPECT_EQ(take_log(), (std::vector<std::string>{"step GEC1 t=0.0 meas=[7.25] feed=[3.0, -1.0]"}));
  GECF_FINISH(2, ierr);
  EXPECT_EQ(ierr, -2);
  GECF_FINISH(1, ierr);
  EXPECT_EQ(ierr, 0);
}

TEST_F(ControllersTest, FailedObjectCreationIsRepeatedWhole) {
  controller_bridges_testing::fail_object(2);
  EXPECT_EQ(plain_init(1, 3), -2);
  EXPECT_EQ(take_output(), "ERROR: gecInitializeJavaObjects - FindClass ControlHelper\n");
  EXPECT_TRUE(controller_bridges_testing::first_call());
  std::vector<double> none;
  std::int32_t ierr = 0;
  GECF_STEP(1, 0.0, none, 0, none, 0, ierr);
  EXPECT_EQ(take_output(), "ERROR: You must call init before step\n");

  EXPECT_EQ(plain_init(1, 3), 0);
  EXPECT_FALSE(controller_bridges_testing::first_call());
  EXPECT_EQ(plain_init(3, 3), 0);  // the third object exists too
  GECF_STEP(2, 0.0, none, 0, none, 0, ierr);
  EXPECT_EQ(take_output(), "ERROR: You must call init before step\n");
  EXPECT_EQ(plain_init(4, 3), -2);
  EXPECT_EQ(take_output(), "ERROR: gecInit - no control system 4\n");
}

TEST_F(ControllersTest, WindControllerExchangesItsValuesAndIsReplacedWithoutLeaks) {
  const char* cls = "orvatest.CountingWindController";
  std::int32_t ierr = 9;
  WINDF_INIT(cls, 0, "turbine.cfg", ierr);
  ASSERT_EQ(ierr, 0);
  std::vector<double> inputs(22);
  for (std::size_t k = 0; k < inputs.size(); ++k) inputs[k] = static_cast<double>(k) + 1.0;
  std::vector<double> outputs(3, 99.0);
  WINDF_STEP(0.5, inputs, outputs, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(outputs, (std::vector<double>{2.0, 4.0, 0.0}));  // the last left unset
  std::vector<double> short_outputs(2);
  WINDF_STEP(0.5, inputs, short_outputs, ierr);
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(take_output(), "ERROR: windStep - counts outside the arrays\n");

  for (int k = 0; k < 1000; ++k) {
    WINDF_INIT(cls, 2, "turbine.cfg", ierr);
    ASSERT_EQ(ierr, 0);
  }
  JNIEnv* env = getJavaEnv();
  jclass counting = env->FindClass("orvatest/CountingWindController");
  const jint live =
      env->CallStaticIntMethod(counting, env->GetStaticMethodID(counting, "liveInstances", "()I"));
  EXPECT_LE(live, 1);
  WINDF_FINISH(ierr);
  EXPECT_EQ(ierr, 0);

  // A failing init leaves no controller behind.
  WINDF_INIT(cls, 0, "fail", ierr);
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(take_output(), "ERROR: initWindController - CallVoidMethod 1\n");
  EXPECT_EQ(bridge_error().detail, "java.lang.IllegalArgumentException: bad configuration");
  WINDF_STEP(0.5, inputs, outputs, ierr);
  EXPECT_EQ(take_output(), "ERROR: You must call init before step\n");
}

}  // namespace
}  // namespace orva::controllers_test
