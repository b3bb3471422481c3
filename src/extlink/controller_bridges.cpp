/*
 * Passes the init, step and finish calls of numbered generic control systems, and of a single wind
 * controller, on to Java helper objects through JNI. The first GECF_INIT makes the objects of all
 * systems and looks up their methods; each system then needs its own init before step or finish.
 * WINDF_INIT makes a new wind controller each time it gets that far, and the other wind calls use
 * it. The objects live between calls as global references in one shared Bridges state. Failures
 * found here give ierr -2, and the entry functions set ierr to 0 first.
 */
#include "extlink/controller_bridges.h"

#include <jni.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/module_state.h"
#include "base/views.h"
#include "extlink/fp_guard.h"
#include "extlink/java_bridge.h"

namespace orva {
namespace {

constexpr const char* kGenericClass = "ext/tolberan/generic/control/impl/ControlHelper";
constexpr const char* kWindClass = "ext/tolberan/wind/control/ControlHelper";
// CallVoidMethod takes variable arguments that the compiler does not check against this text. The
// 19 parameters here must therefore agree in order and type with the arguments passed in
// GECF_INIT.
constexpr const char* kGenericInitSignature =
    "(Ljava/lang/String;DIILjava/lang/String;[IILjava/lang/String;[DILjava/lang/String;"
    "Ljava/lang/String;ILjava/lang/String;Ljava/lang/String;[ILjava/lang/String;"
    "Ljava/lang/String;[I)V";
// Time, input array, output array. Both helper classes are called with this same signature.
constexpr const char* kStepSignature = "(D[D[D)V";
constexpr const char* kWindInitSignature = "(Ljava/lang/String;ILjava/lang/String;)V";

// A Java helper object with the method IDs found on its class. The IDs stay usable while the class
// is loaded, which the global reference to the object ensures. A controller may hold an object and
// still not be initialized, when a later step of its setup failed.
struct Controller {
  jobject object = nullptr;  // global reference
  jmethodID init = nullptr;
  jmethodID step = nullptr;
  jmethodID finish = nullptr;
  bool initialized = false;
};

struct GecBridge {
  // Stays true until every object and method ID has been obtained, so a failed attempt is repeated
  // as a whole by the next GECF_INIT.
  bool first_call = true;
  std::int32_t n = 0;
  std::vector<Controller> systems;
  // The 1-based number of the system whose creation is to fail; 0 lets all be made.
  std::int32_t fail_object = 0;  // test seam
};

struct WindBridge {
  // The number of blades, from which WINDF_STEP derives both array lengths.
  std::int32_t n = 0;
  Controller controller;
};

struct Bridges {
  GecBridge gec;
  WindBridge wind;
};

// Declared ahead because bridges() hands it over, while its own body calls bridges().
void reset_bridges();

Bridges& bridges() { return module_instance<Bridges>(reset_bridges); }

void release(Controller& c) {
  JNIEnv* env = getJavaEnv();
  if (c.object != nullptr && env != nullptr) env->DeleteGlobalRef(c.object);
  // Back to the empty state, so a second release finds no object and deletes nothing.
  c = Controller{};
}

void release_systems(GecBridge& g) {
  for (Controller& c : g.systems) release(c);
  g.systems.clear();
}

// The references must be released before the state is overwritten: Controller has no destructor,
// so assigning Bridges{} alone would lose the handles and keep the Java objects alive.
void reset_bridges() {
  release_systems(bridges().gec);
  release(bridges().wind.controller);
  bridges() = Bridges{};
}

// -2 with `step` recorded.
void fail(std::string_view step, std::int32_t& ierr) {
  recordBridgeError(step);
  ierr = -2;
}

// The controller object of `class_name`, made with its constructor without arguments, as a
// global reference; nullptr with the failure recorded. `where` names the bridge operation.
jobject make_object(JNIEnv* env, const char* class_name, std::string_view where,
                    std::int32_t& ierr) {
  const std::string w(where);
  // A missing environment is reported in the same way as a class that is not found.
  jclass cls = env != nullptr ? env->FindClass(class_name) : nullptr;
  if (cls == nullptr) {
    fail(w + " - FindClass ControlHelper", ierr);
    return nullptr;
  }
  jmethodID ctor = env->GetMethodID(cls, "<init>", "()V");
  if (ctor == nullptr) {
    fail(w + " - GetMethodID 31", ierr);
    return nullptr;
  }
  jobject object = env->NewObject(cls, ctor);
  if (object == nullptr) {
    fail(w + " - newObject 1A", ierr);
    return nullptr;
  }
  // A non-null object does not by itself settle the matter; a pending Java exception also ends the
  // creation here.
  if (checkJavaException(w + " - newObject 1B")) {
    ierr = -2;
    return nullptr;
  }
  // A local reference ends with the caller's local frame; the global one lasts until release()
  // deletes it.
  return env->NewGlobalRef(object);
}

// Method `name` of the object's class; nullptr with "<where> - GetMethodID <name>" recorded.
jmethodID method(JNIEnv* env, jobject object, const char* name, const char* signature,
                 std::string_view where, std::int32_t& ierr) {
  // The lookup goes through the object's own class, so no class reference has to be kept beside
  // the object.
  jclass cls = env->GetObjectClass(object);
  jmethodID id = env->GetMethodID(cls, name, signature);
  if (id == nullptr) fail(std::string(where) + " - GetMethodID " + name, ierr);
  return id;
}

// All n controller objects of the generic control, or none with the failure recorded.
void gecInitializeJavaObjects(std::int32_t n, std::int32_t& ierr) {
  GecBridge& g = bridges().gec;
  // Objects left by an earlier attempt that stopped partway are released before the new ones are
  // made.
  release_systems(g);
  g.systems.resize(static_cast<std::size_t>(n));
  JNIEnv* env = ambassador().env;
  if (env == nullptr) return fail("gecInitializeJavaObjects - FindClass ControlHelper", ierr);
  const std::int32_t failing = g.fail_object;
  // Cleared before the loop, so the forced failure hits one attempt and the next one can succeed.
  g.fail_object = 0;
  const View1<Controller> systems(g.systems);
  for (std::int32_t k = 1; k <= n; ++k) {
    Controller& c = systems(k);
    c.initialized = false;
    // A frame for each round keeps the local references to classes and objects from piling up with
    // n. The object outlives the round through its global reference.
    JniLocalFrame frame(env);
    const char* name =
        k == failing ? "ext/tolberan/generic/control/impl/NoSuchControlHelper" : kGenericClass;
    c.object = make_object(env, name, "gecInitializeJavaObjects", ierr);
    if (c.object == nullptr) return;
    c.init = method(env, c.object, "init", kGenericInitSignature, "gecInitializeJavaObjects", ierr);
    if (c.init == nullptr) return;
    c.step = method(env, c.object, "step", kStepSignature, "gecInitializeJavaObjects", ierr);
    if (c.step == nullptr) return;
    c.finish = method(env, c.object, "finish", "()V", "gecInitializeJavaObjects", ierr);
    if (c.finish == nullptr) return;
  }
  // Reached when all n systems are complete. Any return above leaves first_call true, and
  // system_controller then refuses every number.
  g.n = n;
  g.first_call = false;
}

// System i's controller, or nullptr with `not_ready` (before the objects exist or before its
// init) or an out-of-range text recorded.
Controller* system_controller(std::int32_t i, bool need_init, std::string_view not_ready,
                              std::string_view where, std::int32_t& ierr) {
  GecBridge& g = bridges().gec;
  // Comes before the range check: without objects the answer is `not_ready` for any i, not a wrong
  // system number.
  if (g.first_call) {
    fail(not_ready, ierr);
    return nullptr;
  }
  if (i < 1 || i > g.n) {
    fail(std::string(where) + " - no control system " + std::to_string(i), ierr);
    return nullptr;
  }
  Controller& c = View1<Controller>(g.systems)(i);
  // GECF_INIT passes need_init = false, since it is the call that sets the mark; step and finish
  // pass true.
  if (need_init && !c.initialized) {
    fail(not_ready, ierr);
    return nullptr;
  }
  return &c;
}

// Whether count n of values fits the caller's array.
template <class T>
bool fits(std::int32_t n, std::span<T> values) {
  // The array may be longer than the count: 3 values from an array of 5 pass, 6 do not. Negative
  // counts are refused before the cast to an unsigned type.
  return n >= 0 && static_cast<std::size_t>(n) <= values.size();
}

jstring java_string(JNIEnv* env, const char* text) {
  // A null text gives a null string without calling Java, and the callers report both cases as a
  // NewStringUTF failure.
  return text != nullptr ? env->NewStringUTF(text) : nullptr;
}

jintArray java_ints(JNIEnv* env, std::span<const std::int32_t> values, std::int32_t n) {
  jintArray a = env->NewIntArray(n);
  // When the array could not be made there is nothing to fill; the caller's checkJavaException
  // finds the exception that Java left pending.
  if (a != nullptr) env->SetIntArrayRegion(a, 0, n, values.data());
  return a;
}

jdoubleArray java_doubles(JNIEnv* env, std::span<const double> values, std::int32_t n) {
  jdoubleArray a = env->NewDoubleArray(n);
  if (a != nullptr && n > 0) env->SetDoubleArrayRegion(a, 0, n, values.data());
  return a;
}

}  // namespace

// Any system number may come first, as that call makes the objects of all n systems. In later
// calls n is not used, and the number of systems stays as first given.
void GECF_INIT(std::int32_t i, std::int32_t n, const char* class_name, double dt,
               std::int32_t id_length, std::int32_t name_length, const char* int_names,
               std::span<const std::int32_t> int_values, std::int32_t nints, const char* real_names,
               std::span<const double> real_values, std::int32_t nreas, const char* str_names,
               const char* str_values, std::int32_t nstrs, const char* meas_ids,
               const char* meas_names, std::span<const std::int32_t> meas_counts,
               std::int32_t nmeas_entries, const char* feed_ids, const char* feed_names,
               std::span<const std::int32_t> feed_counts, std::int32_t nfeed_entries,
               std::int32_t& ierr) {
  FloatingPointGuard guard;
  ierr = 0;
  GecBridge& g = bridges().gec;
  if (g.first_call) {
    if (n < 1) return fail("gecInitializeJavaObjects - no control systems", ierr);
    gecInitializeJavaObjects(n, ierr);
    if (ierr != 0) return;
  }
  Controller* c = system_controller(i, false, "gecInit", "gecInit", ierr);
  if (c == nullptr) return;
  // The counts must be checked before the arrays are built, because JNI copies that many values
  // straight from the caller's memory. nstrs comes with texts instead of an array, so it can only
  // be checked for its sign.
  if (!fits(nints, int_values) || !fits(nreas, real_values) || nstrs < 0 ||
      !fits(nmeas_entries, meas_counts) || !fits(nfeed_entries, feed_counts)) {
    return fail("gecInit - counts outside the arrays", ierr);
  }
  JNIEnv* env = ambassador().env;
  // Nine strings and four arrays, 13 local references, are held at once until the Java call.
  JniLocalFrame frame(env, 32);
  jstring jclass_name = java_string(env, class_name);
  if (jclass_name == nullptr) return fail("gecInit - NewStringUTF 1", ierr);
  jintArray jint_values = java_ints(env, int_values, nints);
  // The void(...) form sets the code and returns in one statement from a function without a
  // result.
  if (checkJavaException("gecInit - SetIntArrayRegion")) return void(ierr = -2);
  jdoubleArray jreal_values = java_doubles(env, real_values, nreas);
  if (checkJavaException("gecInit - SetDoubleArrayRegion")) return void(ierr = -2);
  std::vector<jstring> texts;
  // The order fixes the indices used in the call: 0 int_names, 1 real_names, 2 str_names, 3
  // str_values, 4 meas_ids, 5 meas_names. The later loop adds 6 feed_ids and 7 feed_names.
  for (const char* t : {int_names, real_names, str_names, str_values, meas_ids, meas_names}) {
    texts.push_back(java_string(env, t));
    // Stops at the first failure, since most JNI functions must not be called while an exception
    // is pending.
    if (texts.back() == nullptr) return fail("gecInit - NewStringUTF 1", ierr);
  }
  jintArray jmeas_counts = java_ints(env, meas_counts, nmeas_entries);
  if (checkJavaException("gecInit - SetIntArrayRegion")) return void(ierr = -2);
  for (const char* t : {feed_ids, feed_names}) {
    texts.push_back(java_string(env, t));
    if (texts.back() == nullptr) return fail("gecInit - NewStringUTF 1", ierr);
  }
  jintArray jfeed_counts = java_ints(env, feed_counts, nfeed_entries);
  if (checkJavaException("gecInit - SetIntArrayRegion")) return void(ierr = -2);

  // The braces give each number the exact JNI type the signature names; a variable argument list
  // would not convert it.
  env->CallVoidMethod(c->object, c->init, jclass_name, jdouble{dt}, jint{id_length},
                      jint{name_length}, texts[0], jint_values, jint{nints}, texts[1], jreal_values,
                      jint{nreas}, texts[2], texts[3], jint{nstrs}, texts[4], texts[5],
                      jmeas_counts, texts[6], texts[7], jfeed_counts);
  if (checkJavaException("gecInit - CallVoidMethod 1")) return void(ierr = -2);
  c->initialized = true;
}

void GECF_STEP(std::int32_t i, double time, std::span<const double> measurements,
               std::int32_t nmeas, std::span<double> feedback, std::int32_t nfeed,
               std::int32_t& ierr) {
  FloatingPointGuard guard;
  ierr = 0;
  Controller* c = system_controller(i, true, "You must call init before step", "gecStep", ierr);
  if (c == nullptr) return;
  if (!fits(nmeas, measurements) || !fits(nfeed, feedback)) {
    return fail("gecStep - counts outside the arrays", ierr);
  }
  JNIEnv* env = ambassador().env;
  JniLocalFrame frame(env);
  jdoubleArray jmeas = java_doubles(env, measurements, nmeas);
  // The second array is skipped when the first left an exception pending, and the check below
  // covers both. The current feedback values go in with the array, so the Java step starts from
  // them.
  jdoubleArray jfeed = env->ExceptionCheck() ? nullptr : java_doubles(env, feedback, nfeed);
  if (checkJavaException("gecStep - SetDoubleArrayRegion")) return void(ierr = -2);
  env->CallVoidMethod(c->object, c->step, jdouble{time}, jmeas, jfeed);
  if (checkJavaException("gecStep - call step")) return void(ierr = -2);
  // Java wrote into its own array, so the results must be copied back. After an exception this is
  // not reached and the caller's feedback keeps its old values.
  if (nfeed > 0) env->GetDoubleArrayRegion(jfeed, 0, nfeed, feedback.data());
}

// The object and its initialized mark stay after finish; the global reference is released when the
// bridge state is reset.
void GECF_FINISH(std::int32_t i, std::int32_t& ierr) {
  FloatingPointGuard guard;
  ierr = 0;
  Controller* c = system_controller(i, true, "You must call init before finish", "gecFinish", ierr);
  if (c == nullptr) return;
  JNIEnv* env = ambassador().env;
  JniLocalFrame frame(env);
  env->CallVoidMethod(c->object, c->finish);
  if (checkJavaException("gecFinish")) ierr = -2;
}

void WINDF_INIT(const char* class_name, std::int32_t n, const char* file_name, std::int32_t& ierr) {
  FloatingPointGuard guard;
  ierr = 0;
  WindBridge& w = bridges().wind;
  // The controller it replaces goes first, with its global reference.
  release(w.controller);
  w.n = n;
  if (n < 0) return fail("initWindController - number of blades below 0", ierr);
  JNIEnv* env = ambassador().env;
  if (env == nullptr) return fail("initWindController - FindClass ControlHelper", ierr);
  JniLocalFrame frame(env);
  Controller& c = w.controller;
  c.object = make_object(env, kWindClass, "initWindController", ierr);
  if (c.object == nullptr) return;
  c.init = method(env, c.object, "init", kWindInitSignature, "initWindController", ierr);
  if (c.init == nullptr) return;
  // The first text is made only when the second exists, so the single null check on `first` covers
  // a failure of either.
  jstring second = java_string(env, file_name);
  jstring first = second != nullptr ? java_string(env, class_name) : nullptr;
  if (first == nullptr) return fail("initWindController - NewStringUTF 1", ierr);
  env->CallVoidMethod(c.object, c.init, first, jint{n}, second);
  if (checkJavaException("initWindController - CallVoidMethod 1")) return void(ierr = -2);
  // step and finish are looked up after the Java init has run. If either is missing, `initialized`
  // stays false and WINDF_STEP and WINDF_FINISH refuse the controller.
  c.step = method(env, c.object, "step", kStepSignature, "initWindController", ierr);
  if (c.step == nullptr) return;
  c.finish = method(env, c.object, "finish", "()V", "initWindController", ierr);
  if (c.finish == nullptr) return;
  c.initialized = true;
}

void WINDF_STEP(double time, std::span<const double> inputs, std::span<double> outputs,
                std::int32_t& ierr) {
  FloatingPointGuard guard;
  ierr = 0;
  const WindBridge& w = bridges().wind;
  if (!w.controller.initialized) return fail("You must call init before step", ierr);
  // Both lengths grow with the blades: 3 blades give 25 inputs and 6 outputs. The caller's arrays
  // may be longer, but the Java arrays have exactly these lengths.
  const std::int32_t nin = w.n + 22;
  const std::int32_t nout = w.n + 3;
  if (!fits(nin, inputs) || !fits(nout, outputs)) {
    return fail("windStep - counts outside the arrays", ierr);
  }
  JNIEnv* env = ambassador().env;
  JniLocalFrame frame(env);
  jdoubleArray jin = java_doubles(env, inputs, nin);
  // Unlike the generic step, the caller's outputs are not sent in; Java starts from an array of
  // zeros.
  jdoubleArray jout = env->ExceptionCheck() ? nullptr : env->NewDoubleArray(nout);
  if (checkJavaException("windStep - SetDoubleArrayRegion")) return void(ierr = -2);
  env->CallVoidMethod(w.controller.object, w.controller.step, jdouble{time}, jin, jout);
  if (checkJavaException("windStep - call step")) return void(ierr = -2);
  // Needs no check for an empty array: an initialized controller has n of at least 0, so nout is
  // at least 3.
  env->GetDoubleArrayRegion(jout, 0, nout, outputs.data());
}

void WINDF_FINISH(std::int32_t& ierr) {
  FloatingPointGuard guard;
  ierr = 0;
  const WindBridge& w = bridges().wind;
  if (!w.controller.initialized) return fail("You must call init before finish", ierr);
  JNIEnv* env = ambassador().env;
  JniLocalFrame frame(env);
  // As in the generic control, the object is kept; the next WINDF_INIT or a reset releases it.
  env->CallVoidMethod(w.controller.object, w.controller.finish);
  if (checkJavaException("windFinish")) ierr = -2;
}

namespace controller_bridges_testing {
// Has an effect only while first_call is true, because later GECF_INIT calls make no objects.
void fail_object(std::int32_t k) { bridges().gec.fail_object = k; }
bool first_call() { return bridges().gec.first_call; }
}  // namespace controller_bridges_testing

}  // namespace orva
