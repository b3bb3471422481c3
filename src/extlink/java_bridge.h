// The bridge side of the Java link: the one Java virtual machine of the process, the HLA
// ambassador object with the method identifiers every Java link uses, and the bridge error
// record through which every bridge failure is reported.
//
// The virtual machine library (libjvm.so) is loaded at the first Java use, from
// $JAVA_HOME/lib/server, or when JAVA_HOME is not set from the folder Debian's openjdk-17
// package installs; programs that never reach Java run without it. The machine is created once,
// on the program's only thread, and lives until the process ends; every Java call comes from
// that thread. The classes, the ambassador and the identifiers are looked up once, when the
// ambassador is initialised, so no per-step call looks anything up by name.
//
// Every entry runs under the floating-point guard (fp_guard.h). A bridge failure returns -2,
// writes "ERROR: " and the failing step on standard output and is recorded in bridge_error();
// the caller fetches and prints the texts (GET_ERROR_MESSAGE in hla_federate.h).
#pragma once

#include <jni.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace orva {

// --- Bridge error record (bridgeError) -------------------------------------------------------
struct BridgeError {
  std::int32_t status = 0;  // 0 ok, -2 a recorded failure, -3 an attribute read found no data
  std::string text;         // "ERROR: " and the step text of the last recorded failure
  std::string detail;       // the explanation or the Java exception's text
};

BridgeError& bridge_error();

// A failure of step `step`: status -2, the text "ERROR: " + step written on standard output.
// A pending Java exception is described on the error channel, cleared, and its toString()
// becomes the detail; otherwise the detail is empty.
void recordBridgeError(std::string_view step);
// A call made in the wrong state: status -2, the step and its explanation recorded, nothing
// printed.
void recordBridgeState(std::string_view step, std::string_view explanation);
// When a Java exception is pending: recordBridgeError(step) and true; otherwise false and
// nothing changes.
bool checkJavaException(std::string_view step);

// --- Virtual machine -------------------------------------------------------------------------
// The program's thread never returns to Java, so a local reference lives until it is deleted:
// every bridge call works inside a local frame, released on every return.
class JniLocalFrame {
 public:
  explicit JniLocalFrame(JNIEnv* env, jint capacity = 16)
      : env_(env), pushed_(env->PushLocalFrame(capacity) == 0) {}
  ~JniLocalFrame() {
    if (pushed_) env_->PopLocalFrame(nullptr);
  }
  JniLocalFrame(const JniLocalFrame&) = delete;
  JniLocalFrame& operator=(const JniLocalFrame&) = delete;

 private:
  JNIEnv* env_;
  bool pushed_;
};

// The thread environment of the virtual machine; nullptr before it exists.
JNIEnv* getJavaEnv();

// What the exception's toString() answers; empty when that fails too.
std::string java_exception_text(JNIEnv* env, jthrowable exc);

// Creates the virtual machine once per process (the class path counts only then), chooses the
// ambassador class (mode 1: the log-file ambassador "tolberan/hla/HLAAmbassador_Dummy", else
// "tolberan/hla/HLAAmbassador"), fetches its singleton and looks up every method of the lookup
// table. 0, or -2 with the failure recorded (the ambassador then stays uninitialised).
std::int32_t initHLAAmbassador(const char* class_path, std::int32_t mode);

// --- Ambassador ------------------------------------------------------------------------------
// Methods of the ambassador class, in lookup order. kJoinFederation has the log-file
// ambassador's signature in log-file mode.
#define ORVA_AMBASSADOR_METHODS(X)                                                               \
  X(kJoinFederation, "joinFederation",                                                           \
    "(Ljava/lang/String;ILjava/lang/String;Ljava/lang/String;D)I", "1")                          \
  X(kGetLogicalTime, "getLogicalTime", "()D", "2")                                               \
  X(kSynchronizationPointAchieved, "synchronizationPointAchieved", "(Ljava/lang/String;)I", "3") \
  X(kResignFederate, "resignFederate", "()I", "4")                                               \
  X(kGetClassHandle, "getClassHandle", "(Ljava/lang/String;)I", "5")                             \
  X(kGetClassAttributeHandle, "getClassAttributeHandle", "(ILjava/lang/String;)I", "6")          \
  X(kPublishClassAttributes, "publishClassAttributes", "(I[I[I)I", "7")                          \
  X(kSubscribeClassAttributes, "subscribeClassAttributes", "(I[I[I)I", "8")                      \
  X(kRegisterObject, "registerObject", "(Ljava/lang/String;I)I", "9")                            \
  X(kInitializeObjectAttributes, "initializeObjectAttributes", "(I[I[I)I", "10")                 \
  X(kGetAttributeSize, "getAttributeSize", "(II)I", "11")                                        \
  X(kGetIntegerAttribute, "getIntegerAttribute", "(II)[I", "12")                                 \
  X(kGetFloatAttribute, "getFloatAttribute", "(II)[F", "13")                                     \
  X(kGetDoubleAttribute, "getDoubleAttribute", "(II)[D", "14")                                   \
  X(kGetCharacterAttribute, "getCharacterAttribute", "(II)[C", "15")                             \
  X(kIsAttributeUpdated, "isAttributeUpdated", "(II)I", "16")                                    \
  X(kGetAttributeUpdateTime, "getAttributeUpdateTime", "(II)D", "17")                            \
  X(kAttributeUpdated, "attributeUpdated", "(II)I", "18")                                        \
  X(kRequestAttributeUpdate, "requestAttributeUpdate", "(I)I", "19")                             \
  X(kSendObjectUpdates, "sendObjectUpdates", "(I)I", "20")                                       \
  X(kSendTsObjectUpdates, "sendObjectUpdates", "(ID)I", "21")                                    \
  X(kGetObjects, "getObjects", "(I)[I", "22")                                                    \
  X(kGetObjectName, "getObjectName", "(I)Ljava/lang/String;", "23")                              \
  X(kGetObject, "getObject", "(Ljava/lang/String;I)I", "24")                                     \
  X(kDivestAttributeOwnership, "divestAttributeOwnership", "(III)I", "25")                       \
  X(kAcquireAttributeOwnership, "acquireAttributeOwnership", "(III)I", "26")                     \
  X(kInquireAttributeOwned, "inquireAttributeOwned", "(II)I", "27")                              \
  X(kRequestTimeAdvance, "requestTimeAdvance", "(D)I", "28")                                     \
  X(kGetErrorMessage, "getErrorMessage", "()Ljava/lang/String;", "29")                           \
  X(kGetDetailedErrorMessage, "getDetailedErrorMessage", "()Ljava/lang/String;", "30")

#define ORVA_AMBASSADOR_ENUM(id, name, signature, row) id,
enum class AmbassadorMethod : int { ORVA_AMBASSADOR_METHODS(ORVA_AMBASSADOR_ENUM) kCount };
#undef ORVA_AMBASSADOR_ENUM

// Fields of "tolberan/hla/log/LogFileMeta", in lookup order (log-file mode only).
#define ORVA_LOG_FILE_META_FIELDS(X)                                       \
  X(kVersion, "version", "J")                                              \
  X(kStartTime, "startTime", "J")                                          \
  X(kEndTime, "endTime", "J") X(kNstep, "nstep", "J") X(kDt, "dt", "J")    \
      X(kStartTimeLogical, "startTimeLogical", "J")                        \
          X(kFederationName, "federationName", "Ljava/lang/String;")       \
              X(kSessionName, "sessionName", "Ljava/lang/String;")         \
                  X(kLogHostName, "logHostName", "Ljava/lang/String;")     \
                      X(kLogUserName, "logUserName", "Ljava/lang/String;") \
                          X(kLogFileName, "logFileName", "Ljava/lang/String;")

#define ORVA_LOG_FILE_META_ENUM(id, name, signature) id,
enum class LogFileMetaField : int { ORVA_LOG_FILE_META_FIELDS(ORVA_LOG_FILE_META_ENUM) kCount };
#undef ORVA_LOG_FILE_META_ENUM

// The ambassador as initHLAAmbassador leaves it; the references are global ones, so that they
// outlive any local frame of a bridge call.
struct Ambassador {
  bool initialized = false;    // true only after every lookup succeeded
  bool log_file_mode = false;  // the log-file ambassador ("dummy") was chosen
  JNIEnv* env = nullptr;       // the thread environment of the HLA and controller bridges
  jclass cls = nullptr;
  jobject object = nullptr;  // the class's singleton
  std::array<jmethodID, static_cast<std::size_t>(AmbassadorMethod::kCount)> methods{};
  jclass log_file_meta = nullptr;  // log-file mode only, as the two below
  jmethodID get_log_file_meta = nullptr;
  std::array<jfieldID, static_cast<std::size_t>(LogFileMetaField::kCount)> meta_fields{};

  jmethodID method(AmbassadorMethod m) const { return methods[static_cast<std::size_t>(m)]; }
  jfieldID field(LogFileMetaField f) const { return meta_fields[static_cast<std::size_t>(f)]; }
};

const Ambassador& ambassador();

// --- Bridge entries of HLA_GM ----------------------------------------------------------------
// Whether this program reaches the HLA bridge: true.
bool HLAF_ENABLED();
// The error text and the detailed error text of the last failure into buf (len characters), by
// the rules of GET_ERROR_MESSAGE; 0 or -2. The status of bridge_error() does not change.
std::int32_t HLAF_GETERROR(char* buf, std::int32_t len);
std::int32_t HLAF_GETDETAILEDERROR(char* buf, std::int32_t len);

// --- Test seams ------------------------------------------------------------------------------
namespace java_bridge_testing {
// The next lookup of "java/lang/Throwable" asks for a class that does not exist.
void fail_next_throwable_lookup();
}  // namespace java_bridge_testing

}  // namespace orva
