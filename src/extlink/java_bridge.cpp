/*
 * Loads libjvm.so at run time, creates or adopts the one virtual machine, and keeps the ambassador
 * object with its method identifiers. initHLAAmbassador drives this: startJavaVM gets the machine
 * and Throwable's toString, then the ambassador's class, singleton and identifiers are looked up,
 * and `initialized` is set last. VmState stays for the life of the process, while BridgeState,
 * which holds the error record and the ambassador, is emptied by a module reset. Failed lookups go
 * through recordBridgeError, which turns a pending Java exception into text; get_error later
 * answers from that record or asks the ambassador.
 */
#include "extlink/java_bridge.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "base/machine_constants.h"
#include "base/module_state.h"
#include "base/process.h"
#include "base/units.h"
#include "extlink/fp_guard.h"

namespace orva {
namespace {

// Where Debian's openjdk-17 package puts the runtime on this machine's architecture.
#if defined(__x86_64__)
constexpr const char* kDebianJavaHome = "/usr/lib/jvm/java-17-openjdk-amd64";
#elif defined(__aarch64__)
constexpr const char* kDebianJavaHome = "/usr/lib/jvm/java-17-openjdk-arm64";
#elif defined(__powerpc64__) && defined(__LITTLE_ENDIAN__)
constexpr const char* kDebianJavaHome = "/usr/lib/jvm/java-17-openjdk-ppc64el";
#elif defined(__s390x__)
constexpr const char* kDebianJavaHome = "/usr/lib/jvm/java-17-openjdk-s390x";
#else
constexpr const char* kDebianJavaHome = "/usr/lib/jvm/default-java";
#endif

using CreateJavaVm = jint (*)(JavaVM**, void**, void*);
using GetCreatedJavaVms = jint (*)(JavaVM**, jsize, jsize*);

// The virtual machine: one per process. No module reset touches it, since a process cannot
// create a second machine; everything kept here is valid for the rest of the process.
struct VmState {
  JavaVM* vm = nullptr;  // set as soon as the machine exists
  JNIEnv* env = nullptr;
  // A method identifier is valid only while its class stays loaded; this reference holds the class
  // for to_string.
  jclass throwable = nullptr;  // global reference
  jmethodID to_string = nullptr;
  bool fail_throwable_lookup = false;  // test seam
};

VmState& vm_state() {
  static VmState state;
  return state;
}

// Unlike VmState, this is emptied by a module reset. The next initHLAAmbassador then looks
// everything up again on the machine that is already running.
struct BridgeState {
  BridgeError error;
  Ambassador amb;
};

// Declared ahead because bridge_state() registers it and its body calls bridge_state() in turn.
void reset_bridge_state();

BridgeState& bridge_state() { return module_instance<BridgeState>(reset_bridge_state); }

// Drops the ambassador's global references; its identifiers die with its class.
void release(Ambassador& a) {
  JNIEnv* env = vm_state().env;
  // A reset can come before any machine exists; there are no references to delete then, and the
  // record is just cleared.
  if (env != nullptr) {
    // These are the global references an Ambassador owns. A new reference member has to be added
    // to this list, or it keeps its Java object alive until the process ends.
    for (jobject ref :
         {static_cast<jobject>(a.cls), a.object, static_cast<jobject>(a.log_file_meta)}) {
      if (ref != nullptr) env->DeleteGlobalRef(ref);
    }
  }
  // Clearing the pointers makes a second release harmless, and it also sets `initialized` back to
  // false.
  a = Ambassador{};
}

void reset_bridge_state() {
  release(bridge_state().amb);
  bridge_state().error = BridgeError{};
}

std::string utf_text(JNIEnv* env, jstring s) {
  if (s == nullptr) return {};
  const char* chars = env->GetStringUTFChars(s, nullptr);
  if (chars == nullptr) return {};
  // The copy must be made before the release, after which `chars` is no longer valid.
  std::string text(chars);
  env->ReleaseStringUTFChars(s, chars);
  return text;
}

// What the exception's toString() answers; empty when that fails too.
std::string exception_text(JNIEnv* env, jthrowable exc) {
  jmethodID to_string = vm_state().to_string;
  if (to_string == nullptr) {
    // The machine's own Throwable lookup failed: ask the exception's class.
    jclass cls = env->GetObjectClass(exc);
    // This identifier is used for one call and not stored, so to_string stays null and the next
    // startJavaVM still repeats the Throwable lookup.
    to_string = env->GetMethodID(cls, "toString", "()Ljava/lang/String;");
    env->DeleteLocalRef(cls);
    if (to_string == nullptr) {
      env->ExceptionClear();
      return {};
    }
  }
  // The caller must have cleared the exception first, since JNI forbids this call while one is
  // pending. The call is virtual: an identifier taken from Throwable still runs the toString of
  // the exception's own class.
  auto s = static_cast<jstring>(env->CallObjectMethod(exc, to_string));
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    return {};
  }
  std::string text = utf_text(env, s);
  if (s != nullptr) env->DeleteLocalRef(s);
  return text;
}

// A variable that is set but empty counts as not set: with JAVA_HOME="" the Debian folder is used
// instead of the path "/lib/server/libjvm.so".
std::optional<std::string> env_text(const char* name) {
  std::optional<std::string> v = env_get(name);
  if (v && v->empty()) return std::nullopt;
  return v;
}

// Loads the machine's library and creates the machine, or takes the one that exists already
// in it: a process is never asked for a second one. False when there is none afterwards.
bool create_vm(const char* class_path) {
  VmState& s = vm_state();
  const std::string home = env_text("JAVA_HOME").value_or(kDebianJavaHome);
  void* library = library_open(home + "/lib/server/libjvm.so");
  if (library == nullptr) return false;
  auto create = reinterpret_cast<CreateJavaVm>(library_symbol(library, "JNI_CreateJavaVM"));
  auto created =
      reinterpret_cast<GetCreatedJavaVms>(library_symbol(library, "JNI_GetCreatedJavaVMs"));
  if (create == nullptr || created == nullptr) {
    // Nothing in the library has been started at this point, so it can be unloaded again.
    library_close(library);
    return false;
  }
  JavaVM* vm = nullptr;
  jsize count = 0;
  // A machine that already runs in the library is adopted, and class_path is then ignored. GetEnv
  // fails when this thread is not yet attached to that machine, which is why attaching is tried
  // next.
  if (created(&vm, 1, &count) == JNI_OK && count > 0) {
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_2) != JNI_OK &&
        vm->AttachCurrentThread(&env, nullptr) != JNI_OK) {
      return false;
    }
    s.vm = vm;
    s.env = static_cast<JNIEnv*>(env);
    return true;
  }
  // vm_options only points into these strings, so they must stay alive and unchanged until the
  // create call returns.
  std::string options[] = {std::string("-Djava.class.path=") + class_path, "-Xms32m", "-Xmx128m",
                           "-Dnodns=true"};
  JavaVMOption vm_options[4];
  for (int i = 0; i < 4; ++i) {
    vm_options[i].optionString = options[i].data();
    vm_options[i].extraInfo = nullptr;
  }
  JavaVMInitArgs args;
  args.version = JNI_VERSION_1_2;
  args.nOptions = 4;
  args.options = vm_options;
  // An -X option that this machine does not know is skipped instead of making the start fail.
  args.ignoreUnrecognized = JNI_TRUE;
  void* env = nullptr;
  // A library whose machine failed to start stays loaded: its threads may still run.
  if (create(&vm, &env, &args) != JNI_OK) return false;
  s.vm = vm;
  s.env = static_cast<JNIEnv*>(env);
  return true;
}

// The machine and the exception-text lookups, each made once; a lookup that failed is tried
// again at the next call, on the same machine.
std::int32_t startJavaVM(const char* class_path) {
  VmState& s = vm_state();
  if (s.vm == nullptr && !create_vm(class_path)) {
    recordBridgeError("initHLAAmbassador - JNI_CreateJavaVM");
    return -2;
  }
  // to_string is the mark that both start steps are done. A call after a failed lookup finds vm
  // set but this null, and goes on below without creating anything.
  if (s.to_string != nullptr) return 0;
  JNIEnv* env = s.env;
  // The frame frees the local class reference on each return below, so what is kept in VmState
  // must be a global reference.
  JniLocalFrame frame(env);
  const char* name =
      s.fail_throwable_lookup ? "java/lang/ThrowableThatIsNot" : "java/lang/Throwable";
  // Cleared before the lookup, so just one lookup fails and the next call succeeds on the same
  // machine.
  s.fail_throwable_lookup = false;
  jclass throwable = env->FindClass(name);
  if (throwable == nullptr) {
    recordBridgeError("initHLAAmbassador - FindClass(java/lang/Throwable)");
    return -2;
  }
  jmethodID to_string = env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
  if (to_string == nullptr) {
    recordBridgeError("initHLAAmbassador - GetMethodID(getMessage)");
    return -2;
  }
  s.throwable = static_cast<jclass>(env->NewGlobalRef(throwable));
  s.to_string = to_string;
  return 0;
}

struct MethodRow {
  const char* name;
  const char* signature;
  const char* row;
};

#define ORVA_AMBASSADOR_ROW(id, name, signature, row) MethodRow{name, signature, row},
// Built from the same macro list as AmbassadorMethod, so index i means the same method in this
// table, in the enum and in Ambassador::methods. Changes belong in that list, which keeps the
// three in step.
constexpr MethodRow kMethodRows[] = {ORVA_AMBASSADOR_METHODS(ORVA_AMBASSADOR_ROW)};
#undef ORVA_AMBASSADOR_ROW

struct FieldRow {
  const char* name;
  const char* signature;
};

#define ORVA_LOG_FILE_META_ROW(id, name, signature) FieldRow{name, signature},
// Shares its order with LogFileMetaField in the same way, for Ambassador::meta_fields.
constexpr FieldRow kFieldRows[] = {ORVA_LOG_FILE_META_FIELDS(ORVA_LOG_FILE_META_ROW)};
#undef ORVA_LOG_FILE_META_ROW

// Two strings, an int and a double, where the federation's joinFederation takes a string, an int,
// two strings and a double. Code that calls the join has to pass arguments to suit log_file_mode.
constexpr const char* kDummyJoinSignature = "(Ljava/lang/String;Ljava/lang/String;ID)I";

// -2 with `step` recorded.
std::int32_t failed(std::string_view step) {
  recordBridgeError(step);
  return -2;
}

// The log-file ambassador's join and its metadata class, method and fields (rows 1 to 1c).
std::int32_t look_up_log_file_rows(JNIEnv* env, Ambassador& a) {
  // This is slot 0, the one the federation's join would fill; initHLAAmbassador therefore starts
  // its own loop at 1 in log-file mode.
  jmethodID& join = a.methods[static_cast<std::size_t>(AmbassadorMethod::kJoinFederation)];
  join = env->GetMethodID(a.cls, "joinFederation", kDummyJoinSignature);
  if (join == nullptr) return failed("initHLAAmbassador - GetMethodID 1d1");
  jclass meta = env->FindClass("tolberan/hla/log/LogFileMeta");
  if (meta == nullptr) return failed("initHLAAmbassador - FindClass 2");
  // If a later lookup fails, this reference stays in the ambassador until the next release() drops
  // it.
  a.log_file_meta = static_cast<jclass>(env->NewGlobalRef(meta));
  a.get_log_file_meta =
      env->GetMethodID(a.cls, "getLogFileMeta", "()Ltolberan/hla/log/LogFileMeta;");
  if (a.get_log_file_meta == nullptr) return failed("initHLAAmbassador - GetMethodID 1d2");
  for (std::size_t i = 0; i < a.meta_fields.size(); ++i) {
    a.meta_fields[i] = env->GetFieldID(meta, kFieldRows[i].name, kFieldRows[i].signature);
    if (a.meta_fields[i] == nullptr) {
      // Numbered from 1 in list order: a missing "version" reads "GetFieldID 1", a missing
      // "logFileName" "GetFieldID 11".
      return failed("initHLAAmbassador - GetFieldID " + std::to_string(i + 1));
    }
  }
  return 0;
}

// The copy of the recorded text or of the fixed text into buf: at most len characters, the
// rest NUL.
void copy_text(std::string_view text, char* buf, std::int32_t len) {
  if (len <= 0) return;
  std::fill_n(buf, len, '\0');
  // A text of len characters or more fills the buffer and leaves no NUL. "No data available" has
  // 17 characters: with len 20 three NULs follow it, with len 17 none.
  std::copy_n(text.begin(), std::min<std::size_t>(text.size(), len), buf);
}

// The error-text rules; `detailed` selects the detail, `java_method` the Java question.
std::int32_t get_error(bool detailed, char* buf, std::int32_t len) {
  const BridgeError& e = bridge_error();
  // The status picks the source of the text: -3 gives the fixed text or an empty detail, -2 the
  // recorded texts, and other values lead to the question to the ambassador below.
  if (e.status == -3) {
    copy_text(detailed ? "" : "No data available", buf, len);
    return 0;
  }
  if (e.status == -2) {
    if (e.text.empty()) return -2;
    copy_text(detailed ? e.detail : e.text, buf, len);
    return 0;
  }
  const Ambassador& a = ambassador();
  // Without an ambassador there is nobody to ask; this -2 is returned without recording or
  // printing anything.
  if (!a.initialized) return -2;
  JNIEnv* env = a.env;
  JniLocalFrame frame(env);
  auto answer = static_cast<jstring>(
      env->CallObjectMethod(a.object, a.method(detailed ? AmbassadorMethod::kGetDetailedErrorMessage
                                                        : AmbassadorMethod::kGetErrorMessage)));
  if (answer == nullptr || env->ExceptionCheck()) {
    return failed(detailed ? "getDetailedErrorMessageBuf - CallObjectMethod"
                           : "getErrorMessageBuf - CallObjectMethod");
  }
  const std::string text = utf_text(env, answer);
  // One character less than in the recorded cases, so a NUL always ends a Java text: with len 12
  // at most 11 bytes are copied.
  if (len > 0) copy_text(std::string_view(text).substr(0, len - 1), buf, len);
  return 0;
}

}  // namespace

BridgeError& bridge_error() { return bridge_state().error; }

void recordBridgeError(std::string_view step) {
  FloatingPointGuard guard;
  BridgeError& e = bridge_error();
  e.status = -2;
  e.text = "ERROR: " + std::string(step);
  // Emptied before the early return below; otherwise a failure without a Java exception would keep
  // the detail of an earlier one.
  e.detail.clear();
  write_line(ISETMC(mc::kTerminalOut), e.text);
  JNIEnv* env = vm_state().env;
  if (env == nullptr || !env->ExceptionCheck()) return;
  // The order matters: the exception is taken while it is still pending, then described and
  // cleared, and only then may exception_text call Java methods on it.
  jthrowable exc = env->ExceptionOccurred();
  env->ExceptionDescribe();  // the exception and its stack trace on the error channel
  env->ExceptionClear();
  e.detail = exception_text(env, exc);
  env->DeleteLocalRef(exc);
}

void recordBridgeState(std::string_view step, std::string_view explanation) {
  FloatingPointGuard guard;
  BridgeError& e = bridge_error();
  e.status = -2;
  e.text = "ERROR: " + std::string(step);
  e.detail = std::string(explanation);
}

bool checkJavaException(std::string_view step) {
  FloatingPointGuard guard;
  JNIEnv* env = vm_state().env;
  // Before the machine exists there is no environment to ask, and so no exception either.
  if (env == nullptr || !env->ExceptionCheck()) return false;
  recordBridgeError(step);
  return true;
}

std::string java_exception_text(JNIEnv* env, jthrowable exc) { return exception_text(env, exc); }

JNIEnv* getJavaEnv() {
  FloatingPointGuard guard;
  return vm_state().env;
}

std::int32_t initHLAAmbassador(const char* class_path, std::int32_t mode) {
  FloatingPointGuard guard;
  if (const std::int32_t s = startJavaVM(class_path); s != 0) return s;
  Ambassador& a = bridge_state().amb;
  // The old ambassador goes before the new lookups start, so a failure further down leaves none at
  // all, even if an earlier call had succeeded. The fields are filled after this line because
  // release() resets the whole record.
  release(a);
  JNIEnv* env = vm_state().env;
  a.env = env;
  a.log_file_mode = mode == 1;
  JniLocalFrame frame(env);

  jclass cls = env->FindClass(a.log_file_mode ? "tolberan/hla/HLAAmbassador_Dummy"
                                              : "tolberan/hla/HLAAmbassador");
  // The exception of the failed lookup is still pending here; failed() must be the next step, as
  // it takes the detail from it and clears it.
  if (cls == nullptr) {
    return failed(a.log_file_mode ? "initHLAAmbassador_Dummy - FindClass - Check TRAXOM_PATH"
                                  : "initHLAAmbassador - FindClass");
  }
  // The local `cls` ends with the frame, so the stored copy is a global reference; the same holds
  // for the singleton below.
  a.cls = static_cast<jclass>(env->NewGlobalRef(cls));
  jmethodID get_instance = env->GetStaticMethodID(
      cls, "getInstance",
      a.log_file_mode ? "()Ltolberan/hla/HLAAmbassador_Dummy;" : "()Ltolberan/hla/HLAAmbassador;");
  if (get_instance == nullptr) return failed("initHLAAmbassador - GetStaticMethodID");
  jobject instance = env->CallStaticObjectMethod(cls, get_instance);
  if (instance == nullptr || env->ExceptionCheck()) {
    return failed("initHLAAmbassador - CallStaticObjectMethod");
  }
  a.object = env->NewGlobalRef(instance);

  std::size_t first = 0;
  if (a.log_file_mode) {
    if (const std::int32_t s = look_up_log_file_rows(env, a); s != 0) return s;
    first = 1;
  }
  for (std::size_t i = first; i < a.methods.size(); ++i) {
    a.methods[i] = env->GetMethodID(cls, kMethodRows[i].name, kMethodRows[i].signature);
    if (a.methods[i] == nullptr) {
      // The number is the row text of the method list: a missing publishClassAttributes is
      // reported as "GetMethodID 7".
      return failed(std::string("initHLAAmbassador - GetMethodID ") + kMethodRows[i].row);
    }
  }
  // Only the status is reset. Older texts may remain in the record, but with status 0 get_error
  // asks the ambassador and does not read them.
  bridge_error().status = 0;
  a.initialized = true;
  return 0;
}

const Ambassador& ambassador() { return bridge_state().amb; }

bool HLAF_ENABLED() {
  FloatingPointGuard guard;
  return true;
}

std::int32_t HLAF_GETERROR(char* buf, std::int32_t len) {
  FloatingPointGuard guard;
  return get_error(false, buf, len);
}

std::int32_t HLAF_GETDETAILEDERROR(char* buf, std::int32_t len) {
  FloatingPointGuard guard;
  return get_error(true, buf, len);
}

namespace java_bridge_testing {
// Works only while Throwable has not been looked up: once to_string is set, startJavaVM returns
// before it reads this flag.
void fail_next_throwable_lookup() { vm_state().fail_throwable_lookup = true; }
}  // namespace java_bridge_testing

}  // namespace orva
