// The federate interface against the log-file federation and an in-process federation, with
// Traxom.jar on the class path.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "extlink/hla_federate.h"
#include "extlink/jvm_tests/hla_test_support.h"
#include "runadmin/program_end.h"

namespace orva::hla_federation_test {
namespace {

class HlaFederationTest : public test_support::HlaTest {
 protected:
  // The log-file federate after its join, with a class of four attributes, one of each type.
  void join_log(const std::string& federation = "Fed", bool log = true) {
    start(true);
    std::int32_t ierr = 9;
    JOIN_FEDERATION_DUMMY("  run.log", federation, log, 0.0, ierr);
    ASSERT_EQ(ierr, 0);
    GET_CLASS_HANDLE("Vessel", cls_, ierr);
    ASSERT_EQ(ierr, 0);
    const char* names[] = {"counts", "speed", "label", "pose"};
    for (int i = 0; i < 4; ++i) {
      GET_CLASS_ATTRIBUTE_HANDLE(cls_, names[i], attr_[i], ierr);
      ASSERT_EQ(ierr, 0);
    }
    const std::int32_t types[] = {kHlaInteger, kHlaReal, kHlaCharacter, kHlaDouble};
    PUBLISH_CLASS_ATTRIBUTES(cls_, attr_, types, 4, ierr);
    ASSERT_EQ(ierr, 0);
  }

  void register_ship(std::string_view name = "ship") {
    std::int32_t ierr = 9;
    REGISTER_OBJECT(name, cls_, obj_, ierr);
    ASSERT_EQ(ierr, 0);
    const std::int32_t sizes[] = {3, 1, 12, 8};
    INITIALIZE_OBJECT_ATTRIBUTES(obj_, attr_, sizes, 4, ierr);
    ASSERT_EQ(ierr, 0);
  }

  // A static method of the test federate, answering an integer or (R = jdouble) a double.
  template <class R = jint, class... Args>
  static R federate(const char* name, const char* signature, Args... args) {
    JniLocalFrame frame(env());
    jclass cls = env()->FindClass("tolberan/hla/TestFederate");
    no_exception("FindClass TestFederate");
    jmethodID m = env()->GetStaticMethodID(cls, name, signature);
    no_exception(name);
    R r;
    if constexpr (std::is_same_v<R, jdouble>) {
      r = env()->CallStaticDoubleMethod(cls, m, args...);
    } else {
      r = env()->CallStaticIntMethod(cls, m, args...);
    }
    no_exception(name);
    return r;
  }

  std::int32_t cls_ = 0;
  std::int32_t attr_[4] = {};
  std::int32_t obj_ = 0;
};

std::vector<std::uint64_t> bits_of(std::span<const double> v) {
  std::vector<std::uint64_t> b;
  for (double x : v) b.push_back(std::bit_cast<std::uint64_t>(x));
  return b;
}

TEST_F(HlaFederationTest, LogFileRunWritesTheLogAndReadsBackWhatWasWritten) {
  join_log();
  register_ship();
  std::int32_t ierr = 9;
  const std::int32_t counts[] = {7, -1, std::numeric_limits<std::int32_t>::min()};
  const float speed[] = {0.1f};
  const std::string label = "Caf\xE9 \"1\"\\ ! ";
  ASSERT_EQ(label.size(), 12u);
  const double pose[] = {1.5,
                         -2.0,
                         1e300,
                         -0.0,
                         std::numeric_limits<double>::denorm_min(),
                         0.1,
                         std::numeric_limits<double>::infinity(),
                         std::bit_cast<double>(std::uint64_t{0x7FF8000000000123})};
  UPDATE_INTEGER_ATTRIBUTE(obj_, attr_[0], counts, ierr);
  EXPECT_EQ(ierr, 0);
  UPDATE_REAL_ATTRIBUTE(obj_, attr_[1], speed, ierr);
  EXPECT_EQ(ierr, 0);
  UPDATE_CHARACTER_ATTRIBUTE(obj_, attr_[2], label, ierr);
  EXPECT_EQ(ierr, 0);
  UPDATE_DP_ATTRIBUTE(obj_, attr_[3], pose, ierr);
  EXPECT_EQ(ierr, 0);
  SEND_OBJECT_UPDATES(obj_, ierr);
  EXPECT_EQ(ierr, 0);
  UPDATE_DP_ATTRIBUTE(obj_, attr_[3], pose, ierr);
  SEND_TS_OBJECT_UPDATES(obj_, 0.5, ierr);
  EXPECT_EQ(ierr, 0);
  SYNCHRONIZATION_POINT_ACHIEVED("  ready", ierr);
  EXPECT_EQ(ierr, 0);
  REQUEST_TIME_ADVANCE(1.0, ierr);
  EXPECT_EQ(ierr, 0);

  // Each value reads back as written.
  std::int32_t counts_back[3] = {};
  float speed_back[1] = {};
  std::string label_back(12, '?');
  double pose_back[8] = {};
  GET_INTEGER_ATTRIBUTE(obj_, attr_[0], counts_back, ierr);
  EXPECT_EQ(ierr, 0);
  GET_REAL_ATTRIBUTE(obj_, attr_[1], speed_back, ierr);
  EXPECT_EQ(ierr, 0);
  GET_CHARACTER_ATTRIBUTE(obj_, attr_[2], label_back, ierr);
  EXPECT_EQ(ierr, 0);
  GET_DP_ATTRIBUTE(obj_, attr_[3], pose_back, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(std::vector<std::int32_t>(counts_back, counts_back + 3),
            std::vector<std::int32_t>(counts, counts + 3));
  EXPECT_EQ(std::bit_cast<std::uint32_t>(speed_back[0]), std::bit_cast<std::uint32_t>(speed[0]));
  EXPECT_EQ(label_back, label);
  EXPECT_EQ(bits_of(pose_back), bits_of(pose));
  std::int32_t size = 0;
  GET_ATTRIBUTE_SIZE(obj_, attr_[2], size, ierr);
  EXPECT_EQ(size, 12);
  double time = 0.0;
  GET_ATTRIBUTE_UPDATE_TIME(obj_, attr_[3], time, ierr);
  EXPECT_EQ(time, 0.5);
  EXPECT_EQ(ierr, 0);
  EXPECT_TRUE(output().empty());

  // The end of the run resigns, which closes the log.
  set_resign_federate(&RESIGN_FEDERATE);
  ENDMOD(3, 0, kTerminal, kPrintUnit, 0);
  EXPECT_EQ(bridge_error().status, 0);
  std::vector<std::string> lines = lines_of(read_file("run.log"));
  ASSERT_EQ(lines.size(), 28u) << read_file("run.log");
  for (std::size_t i : {2u, 3u, 4u, 5u, 27u}) {  // names and wall-clock times: their keywords
    lines[i] = lines[i].substr(0, lines[i].find(' '));
  }
  const std::string poses = " 1.5 -2.0 1.0E300 -0.0 4.9E-324 0.1 Infinity NaN";
  EXPECT_EQ(lines, (std::vector<std::string>{"federation-log 1",
                                             "federation Fed",
                                             "session",
                                             "host",
                                             "user",
                                             "start",
                                             "class 1 Vessel",
                                             "attribute 1 1 counts",
                                             "attribute 1 2 speed",
                                             "attribute 1 3 label",
                                             "attribute 1 4 pose",
                                             "publish 1 1 1",
                                             "publish 1 2 2",
                                             "publish 1 3 4",
                                             "publish 1 4 3",
                                             "object 1 1 ship",
                                             "size 1 1 1 3",
                                             "size 1 2 2 1",
                                             "size 1 3 4 12",
                                             "size 1 4 3 8",
                                             "update 1 1 0.0 7 -1 -2147483648",
                                             "update 1 2 0.0 0.1",
                                             "update 1 3 0.0 \"Caf\xC3\xA9 \\\"1\\\"\\\\ ! \"",
                                             "update 1 4 0.0" + poses,
                                             "update 1 4 0.5" + poses,
                                             "sync ready",
                                             "advance 1.0",
                                             "end"}))
      << read_file("run.log");
}

TEST_F(HlaFederationTest, TextsReachJavaTrimmedCutAndValid) {
  // A byte that is not UTF-8 arrives as Latin-1; valid UTF-8 as it is.
  join_log("  Fed\xE9");
  const Ambassador& a = ambassador();
  {
    JniLocalFrame frame(env());
    jobject meta = env()->CallObjectMethod(a.object, a.get_log_file_meta);
    no_exception("getLogFileMeta");
    auto name = static_cast<jstring>(
        env()->GetObjectField(meta, a.field(LogFileMetaField::kFederationName)));
    EXPECT_EQ(chars_of(name), u"Fed\u00e9");
  }
  std::int32_t ierr = 9;
  JOIN_FEDERATION_DUMMY("run.log", "Fed\xC3\xA9", true, 0.0, ierr);
  ASSERT_EQ(ierr, 0);
  GET_CLASS_HANDLE("Vessel", cls_, ierr);
  ASSERT_EQ(ierr, 0);

  // 600 characters after blanks: the first 544 arrive, and nothing after them.
  std::string name;
  for (int i = 0; i < 600; ++i) name.push_back(static_cast<char>('a' + i % 26));
  REGISTER_OBJECT(std::string(30, ' ') + name, cls_, obj_, ierr);
  EXPECT_EQ(ierr, 0);
  RESIGN_FEDERATE(ierr);
  EXPECT_EQ(ierr, 0);
  const std::vector<std::string> lines = lines_of(read_file("run.log"));
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[1], "federation Fed\xC3\xA9");
  EXPECT_EQ(lines[7], "object 1 1 " + name.substr(0, 544));
}

TEST_F(HlaFederationTest, ModesRefuseTheOtherJoin) {
  start(true);
  std::int32_t ierr = 9;
  JOIN_FEDERATION("inprocess", 0, "F", "orva", 0.0, ierr);
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(error_text(), "ERROR: HLA state error");
  EXPECT_EQ(detail_text(), "Call to 'joinFederation' illegal in 'dummyHLA mode'");
  start(false);
  JOIN_FEDERATION_DUMMY("run.log", "F", true, 0.0, ierr);
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(detail_text(), "Call to 'joinFederationDummy' illegal in 'HLA mode'");
  EXPECT_TRUE(output().empty());

  // No outside federation can be reached.
  JOIN_FEDERATION("localhost", 8989, "F", "orva", 0.0, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(bridge_error().status, 0);
  EXPECT_EQ(error_text(), "no HLA run-time infrastructure is available");
}

TEST_F(HlaFederationTest, ReadsWithoutDataOrRoomLeaveTheValues) {
  join_log("Fed", false);
  register_ship();
  std::int32_t ierr = 9;
  // An attribute without a Java array.
  std::int32_t extra = 0;
  GET_CLASS_ATTRIBUTE_HANDLE(cls_, "draught", extra, ierr);
  double values[3] = {4.0, 5.0, 6.0};
  GET_DP_ATTRIBUTE(obj_, extra, values, ierr);
  EXPECT_EQ(ierr, -3);
  EXPECT_EQ(values[0], 4.0);
  EXPECT_EQ(values[2], 6.0);
  EXPECT_EQ(error_text(), "No data available");
  EXPECT_TRUE(output().empty());
  std::int32_t size = 0;
  GET_ATTRIBUTE_SIZE(obj_, attr_[3], size, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(bridge_error().status, 0);

  // A value of 4 into room for 3: refused both ways, nothing copied.
  const std::int32_t attr[] = {extra};
  const std::int32_t type[] = {kHlaDouble};
  const std::int32_t four[] = {4};
  PUBLISH_CLASS_ATTRIBUTES(cls_, attr, type, 1, ierr);
  INITIALIZE_OBJECT_ATTRIBUTES(obj_, attr, four, 1, ierr);
  ASSERT_EQ(ierr, 0);
  GET_DP_ATTRIBUTE(obj_, extra, values, ierr);
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(values[0], 4.0);
  EXPECT_EQ(output(), "ERROR: getDoubleAttribute - GetDoubleArrayRegion\n");
  EXPECT_EQ(detail_text(), "The attribute holds 4 values; the caller's array holds 3");
  UPDATE_DP_ATTRIBUTE(obj_, extra, values, ierr);
  EXPECT_EQ(ierr, -2);
  double all[4] = {};
  GET_DP_ATTRIBUTE(obj_, extra, all, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(all[0], 0.0);  // nothing was written

  // A list count beyond the lists.
  PUBLISH_CLASS_ATTRIBUTES(cls_, attr, type, 2, ierr);
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(error_text(), "ERROR: publishClassAttributes - NewIntArray 1");

  // Never updated: no time.
  double time = 7.0;
  GET_ATTRIBUTE_UPDATE_TIME(obj_, attr_[0], time, ierr);
  EXPECT_EQ(time, -1.0);
  EXPECT_EQ(ierr, -1);
}

TEST_F(HlaFederationTest, InProcessFederationExchangesValuesOwnershipAndTime) {
  start(false);
  // The test federate creates the federation, declares its model and sends first.
  ASSERT_EQ(
      federate("join", "(Ljava/lang/String;Ljava/lang/String;)I", jtext("F"), jtext("partner")), 0);
  ASSERT_EQ(federate("declare", "(Ljava/lang/String;Ljava/lang/String;)I", jtext("Vessel"),
                     jtext("pose")),
            1);
  ASSERT_EQ(
      federate("declare", "(Ljava/lang/String;Ljava/lang/String;)I", jtext("Crane"), jtext("hook")),
      1);
  const auto sig3 = "(Ljava/lang/String;Ljava/lang/String;I)I";
  ASSERT_EQ(federate("publish", sig3, jtext("Vessel"), jtext("pose"), kHlaDouble), 0);
  ASSERT_EQ(federate("subscribe", sig3, jtext("Crane"), jtext("hook"), kHlaDouble), 0);
  ASSERT_GT(federate("register", "(Ljava/lang/String;Ljava/lang/String;)I", jtext("ship"),
                     jtext("Vessel")),
            0);
  ASSERT_EQ(federate("initialize", sig3, jtext("ship"), jtext("pose"), 3), 0);
  {
    JniLocalFrame frame(env());
    jdoubleArray sent = env()->NewDoubleArray(3);
    const double values[] = {1.5, -2.0, 1e300};
    env()->SetDoubleArrayRegion(sent, 0, 3, values);
    ASSERT_EQ(federate("update", "(Ljava/lang/String;Ljava/lang/String;[D)I", jtext("ship"),
                       jtext("pose"), sent),
              0);
  }
  ASSERT_EQ(federate("send", "(Ljava/lang/String;D)I", jtext("ship"), 2.0), 0);

  std::int32_t ierr = 9;
  JOIN_FEDERATION("inprocess", 0, "F", "orva", 1.0, ierr);
  ASSERT_EQ(ierr, 0);
  std::int32_t vessel = 0;
  std::int32_t pose = 0;
  GET_CLASS_HANDLE("Vessel", vessel, ierr);
  GET_CLASS_ATTRIBUTE_HANDLE(vessel, "pose", pose, ierr);
  const std::int32_t attrs[] = {pose};
  const std::int32_t types[] = {kHlaDouble};
  SUBSCRIBE_CLASS_ATTRIBUTES(vessel, attrs, types, 1, ierr);
  ASSERT_EQ(ierr, 0);
  std::int32_t ship = 0;
  GET_OBJECT("ship", vessel, ship, ierr);
  ASSERT_EQ(ierr, 0);
  double got[3] = {};
  GET_DP_ATTRIBUTE(ship, pose, got, ierr);
  EXPECT_EQ(ierr, 0);
  const double expected[] = {1.5, -2.0, 1e300};
  EXPECT_EQ(bits_of(got), bits_of(expected));
  std::int32_t updated = 0;
  IS_ATTRIBUTE_UPDATED(ship, pose, updated, ierr);
  EXPECT_EQ(updated, 1);
  double time = 0.0;
  GET_ATTRIBUTE_UPDATE_TIME(ship, pose, time, ierr);
  EXPECT_EQ(time, 2.0);
  EXPECT_EQ(ierr, 0);

  // An unknown class.
  std::int32_t handle = 5;
  GET_CLASS_HANDLE("Submarine", handle, ierr);
  EXPECT_EQ(handle, -1);
  EXPECT_EQ(ierr, -1);

  // The program's own object reaches the partner.
  std::int32_t crane = 0;
  std::int32_t hook = 0;
  GET_CLASS_HANDLE("Crane", crane, ierr);
  GET_CLASS_ATTRIBUTE_HANDLE(crane, "hook", hook, ierr);
  const std::int32_t hooks[] = {hook};
  PUBLISH_CLASS_ATTRIBUTES(crane, hooks, types, 1, ierr);
  ASSERT_EQ(ierr, 0);
  std::int32_t crane1 = 0;
  REGISTER_OBJECT("crane1", crane, crane1, ierr);
  const std::int32_t two[] = {2};
  INITIALIZE_OBJECT_ATTRIBUTES(crane1, hooks, two, 1, ierr);
  const double hook_values[] = {0.25, -7.0};
  UPDATE_DP_ATTRIBUTE(crane1, hook, hook_values, ierr);
  EXPECT_EQ(ierr, 0);
  SEND_TS_OBJECT_UPDATES(crane1, 2.5, ierr);
  EXPECT_EQ(ierr, 0);
  const auto value_sig = "(Ljava/lang/String;Ljava/lang/String;I)D";
  EXPECT_EQ(federate<jdouble>("value", value_sig, jtext("crane1"), jtext("hook"), 0), 0.25);
  EXPECT_EQ(federate<jdouble>("value", value_sig, jtext("crane1"), jtext("hook"), 1), -7.0);
  EXPECT_EQ(federate<jdouble>("updateTime", "(Ljava/lang/String;Ljava/lang/String;)D",
                              jtext("crane1"), jtext("hook")),
            2.5);

  // Ownership passes to the partner.
  std::int32_t owned = 0;
  INQUIRE_ATTRIBUTE_OWNED(crane1, hook, owned, ierr);
  EXPECT_EQ(owned, 1);
  DIVEST_ATTRIBUTE_OWNERSHIP(crane1, hook, 1, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(federate("acquire", "(Ljava/lang/String;Ljava/lang/String;)I", jtext("crane1"),
                     jtext("hook")),
            0);
  INQUIRE_ATTRIBUTE_OWNED(crane1, hook, owned, ierr);
  EXPECT_EQ(owned, 0);
  EXPECT_EQ(ierr, 0);
  ACQUIRE_ATTRIBUTE_OWNERSHIP(crane1, hook, 3, ierr);
  EXPECT_EQ(ierr, -1);  // the partner holds it

  // Time advance is granted at once.
  REQUEST_TIME_ADVANCE(3.0, ierr);
  EXPECT_EQ(ierr, 0);
  const Ambassador& a = ambassador();
  EXPECT_EQ(env()->CallDoubleMethod(a.object, a.method(AmbassadorMethod::kGetLogicalTime)), 3.0);
  no_exception("getLogicalTime");
  IS_ATTRIBUTE_UPDATED(ship, pose, updated, ierr);
  EXPECT_EQ(updated, 0);
  RESIGN_FEDERATE(ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(federate("resign", "()I"), 0);
  EXPECT_TRUE(output().empty());
}

// Every bridge entry works inside a local frame: a long run keeps neither references nor heap.
TEST_F(HlaFederationTest, LongRunKeepsNoReferencesAndNoHeap) {
  join_log();
  register_ship();
  std::int32_t ierr = 0;
  double pose[8] = {};
  const std::string label = "position \xE9  ";
  jlong after_first = 0;
  for (int cycle = 1; cycle <= 100000 && ierr == 0; ++cycle) {
    pose[0] = cycle;
    UPDATE_DP_ATTRIBUTE(obj_, attr_[3], pose, ierr);
    if (ierr == 0) UPDATE_CHARACTER_ATTRIBUTE(obj_, attr_[2], label, ierr);
    if (ierr == 0) SEND_TS_OBJECT_UPDATES(obj_, cycle * 0.1, ierr);
    if (ierr == 0) GET_DP_ATTRIBUTE(obj_, attr_[3], pose, ierr);
    if (cycle == 1000) after_first = used_heap();
  }
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(pose[0], 100000.0);
  EXPECT_LE(std::abs(used_heap() - after_first), jlong{1} << 20);
  RESIGN_FEDERATE(ierr);
  EXPECT_EQ(ierr, 0);
}

}  // namespace
}  // namespace orva::hla_federation_test
