/*
 * Forwards plain C++ calls to one Java ambassador object over JNI and turns each outcome into an
 * integer answer. The public functions mostly just choose a method identifier and step texts, then
 * go through a shared helper: one for attribute arrays, one for paired lists, one for a text, one
 * for the joins, one for plain numbers. Control runs in a fixed order: guard, readiness test,
 * local frame, argument conversion, Java call, exception check. The steps share the ambassador and
 * the bridge_error() record, whose status is put back to 0 here only once a call has succeeded.
 */
#include "extlink/hla_bridge.h"

#include <jni.h>

#include <string>
#include <string_view>
#include <type_traits>

#include "extlink/fp_guard.h"
#include "extlink/java_bridge.h"
#include "extlink/java_string.h"

namespace orva {
namespace {

// The spans' data pointers go straight to the Get/Set...ArrayRegion calls, and std::int32_t and
// double arguments go straight through JNI's variadic calls. Both need identical types, so a
// platform where they differ must stop at compile time.
static_assert(std::is_same_v<jint, std::int32_t> && std::is_same_v<jfloat, float> &&
              std::is_same_v<jdouble, double>);

using M = AmbassadorMethod;

// The initialised ambassador; else the state recorded and nullptr.
const Ambassador* ready() {
  // Callers run this before they touch a.env or create a JniLocalFrame, because both need an
  // initialised ambassador.
  const Ambassador& a = ambassador();
  if (a.initialized) return &a;
  recordBridgeState("ERROR: System NOT initialized", "Check path to 'Traxom.jar'");
  return nullptr;
}

// A bridge failure at `step`: recorded and printed, -2.
std::int32_t failed(std::string_view step) {
  recordBridgeError(step);
  return -2;
}

// A call's answer after the exception check: the answer with the record's status back to 0,
// or -2 with `step` recorded.
std::int32_t answered(jint answer, std::string_view step) {
  // The exception test comes first because JNI gives no meaningful return value for a call that
  // threw.
  if (checkJavaException(step)) return -2;
  // A Java method that itself answers -2 also gets here, so status 0 is what tells that answer
  // from a bridge failure.
  bridge_error().status = 0;
  return answer;
}

// The arguments travel through C varargs, where the compiler checks nothing against the Java
// signature: number, order and types must match the looked-up method exactly. Integers must be
// 32-bit, and strings and arrays go as their JNI references.
template <class... Args>
std::int32_t call_int(const Ambassador& a, M method, std::string_view step, Args... args) {
  return answered(a.env->CallIntMethod(a.object, a.method(method), args...), step);
}

// The Java string of a NUL-terminated text; nullptr with `step` recorded.
jstring java_string(JNIEnv* env, const char* text, std::string_view step) {
  jstring s = make_java_string(env, text);
  // The exception is tested before the null, so a conversion that threw is handled as an
  // exception, and a null without one still gets its own record. A nullptr from here therefore
  // needs no further recording by the caller.
  if (checkJavaException(step)) return nullptr;
  if (s == nullptr) recordBridgeError(step);
  return s;
}

// A new Java array of the first n values; nullptr with `step` recorded.
jintArray java_ints(JNIEnv* env, std::span<const std::int32_t> values, std::int32_t n,
                    std::string_view step) {
  // Keeps SetIntArrayRegion from reading past the span. With 4 values and n = 5 the detail reads
  // "The lists hold 4 values, not the 5 asked for" and no Java array is made; n = 0 passes and
  // gives an empty array.
  if (n < 0 || static_cast<std::size_t>(n) > values.size()) {
    recordBridgeError(step);
    bridge_error().detail = "The lists hold " + std::to_string(values.size()) +
                            " values, not the " + std::to_string(n) + " asked for";
    return nullptr;
  }
  jintArray array = env->NewIntArray(n);
  if (checkJavaException(step)) return nullptr;
  if (array == nullptr) {
    recordBridgeError(step);
    return nullptr;
  }
  // The region 0 to n is exactly the new array, so this copy cannot raise an index exception and
  // no check follows it.
  env->SetIntArrayRegion(array, 0, n, values.data());
  return array;
}

// The step texts of one value type's read and update.
struct ValueSteps {
  // Reads and updates both start with this method: an update also fetches the existing Java array
  // and writes into it rather than sending a new one.
  M get;
  std::string_view read;   // copying out (and the get call of a read)
  std::string_view fetch;  // the get call of an update
  std::string_view write;  // copying in
  std::string_view mark;   // "attributeUpdated"
};

// A read uses its one text for both the get call and the copy, so an exception thrown inside
// getIntegerAttribute is also recorded as "getIntegerAttribute - GetIntArrayRegion". Only updates
// tell the two steps apart.
constexpr ValueSteps kIntSteps{M::kGetIntegerAttribute, "getIntegerAttribute - GetIntArrayRegion",
                               "updateIntegerAttribute - CallObjectMethod",
                               "updateIntegerAttribute - SetIntArrayRegion",
                               "updateIntegerAttribute - CallIntMethod"};
constexpr ValueSteps kFloatSteps{M::kGetFloatAttribute, "getFloatAttribute - GetFloatArrayRegion",
                                 "updateFloatAttribute - CallObjectMethod",
                                 "updateFloatAttribute - SetFloatArrayRegion",
                                 "updateFloatAttribute - CallIntMethod"};
constexpr ValueSteps kDoubleSteps{
    M::kGetDoubleAttribute, "getDoubleAttribute - GetDoubleArrayRegion",
    "updateDoubleAttribute - CallObjectMethod", "updateDoubleAttribute - SetDoubleArrayRegion",
    "updateDoubleAttribute - CallIntMethod"};
constexpr ValueSteps kCharSteps{M::kGetCharacterAttribute,
                                "getCharacterAttribute - GetPrimitiveArrayCritical",
                                "updateCharacterAttribute - CallObjectMethod",
                                "updateCharacterAttribute - GetPrimitiveArrayCritical",
                                "updateCharacterAttribute - CallIntMethod"};

// Copies between a Java array and the caller's values; false when the machine gives no access.
bool copy_out(JNIEnv* env, jarray a, std::span<std::int32_t> v) {
  // The span's size is the region's length, so it must not exceed the Java array's; read_attribute
  // passes a span cut to exactly that length. The overload is chosen by the span's element type,
  // and the cast relies on the get method returning an array of the same type.
  env->GetIntArrayRegion(static_cast<jintArray>(a), 0, static_cast<jsize>(v.size()), v.data());
  return true;
}
bool copy_out(JNIEnv* env, jarray a, std::span<float> v) {
  env->GetFloatArrayRegion(static_cast<jfloatArray>(a), 0, static_cast<jsize>(v.size()), v.data());
  return true;
}
bool copy_out(JNIEnv* env, jarray a, std::span<double> v) {
  env->GetDoubleArrayRegion(static_cast<jdoubleArray>(a), 0, static_cast<jsize>(v.size()),
                            v.data());
  return true;
}
bool copy_out(JNIEnv* env, jarray a, std::span<char> v) {
  // Until the release below, JNI allows no other JNI calls and no blocking on this thread, so the
  // loop between them must stay plain memory work.
  auto* chars = static_cast<const jchar*>(env->GetPrimitiveArrayCritical(a, nullptr));
  if (chars == nullptr) return false;
  // Only the low byte survives: U+00E9 gives byte 0xE9, while U+20AC gives 0xAC and loses its high
  // byte.
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<char>(chars[i] & 0xFF);
  // JNI_ABORT drops the buffer without copying it back, which suits a read: nothing was changed.
  env->ReleasePrimitiveArrayCritical(a, const_cast<jchar*>(chars), JNI_ABORT);
  return true;
}

bool copy_in(JNIEnv* env, jarray a, std::span<const std::int32_t> v) {
  // Writes into the array object that Java handed out, so Java sees the values without a further
  // call; attributeUpdated then only has to announce them.
  env->SetIntArrayRegion(static_cast<jintArray>(a), 0, static_cast<jsize>(v.size()), v.data());
  return true;
}
bool copy_in(JNIEnv* env, jarray a, std::span<const float> v) {
  env->SetFloatArrayRegion(static_cast<jfloatArray>(a), 0, static_cast<jsize>(v.size()), v.data());
  return true;
}
bool copy_in(JNIEnv* env, jarray a, std::span<const double> v) {
  env->SetDoubleArrayRegion(static_cast<jdoubleArray>(a), 0, static_cast<jsize>(v.size()),
                            v.data());
  return true;
}
bool copy_in(JNIEnv* env, jarray a, std::span<const char> v) {
  auto* chars = static_cast<jchar*>(env->GetPrimitiveArrayCritical(a, nullptr));
  // A null means the machine could not give access, so there is nothing to release.
  if (chars == nullptr) return false;
  // Widened with the sign: byte 0xE9 becomes U+FFE9, whose low byte reads back as 0xE9.
  for (std::size_t i = 0; i < v.size(); ++i) {
    // The cast to signed char makes the result the same where plain char is unsigned; without it
    // 0xE9 would become U+00E9 there. Bytes below 0x80 keep their value: 0x41 becomes U+0041.
    chars[i] = static_cast<jchar>(static_cast<std::int16_t>(static_cast<signed char>(v[i])));
  }
  // Mode 0 copies the buffer back and frees it. If the machine handed out a copy, JNI_ABORT here
  // would lose the update.
  env->ReleasePrimitiveArrayCritical(a, chars, 0);
  return true;
}

// -2 when the attribute's `length` values do not fit the caller's `room`, step recorded.
bool fits(jsize length, std::size_t room, std::string_view step) {
  // An attribute shorter than the room is accepted, and so is an empty one. For 12 values and room
  // for 10 the result is false, which the callers turn into -2.
  if (static_cast<std::size_t>(length) <= room) return true;
  recordBridgeError(step);
  bridge_error().detail = "The attribute holds " + std::to_string(length) +
                          " values; the caller's array holds " + std::to_string(room);
  return false;
}

// Asks the get method of `steps` for the attribute's Java array (a pending exception recorded
// as `get_step`); `body` gets the ambassador and the array, which may be null.
template <class Body>
std::int32_t with_attribute(const ValueSteps& steps, std::string_view get_step, std::int32_t object,
                            std::int32_t attribute, Body body) {
  // Declared first and so destroyed last: the guard still holds while the local frame is being
  // closed.
  FloatingPointGuard guard;
  const Ambassador* a = ready();
  if (a == nullptr) return -2;
  // Owns the local references made below, among them the attribute's array. Only an integer leaves
  // this function, so no reference outlives the frame.
  JniLocalFrame frame(a->env);
  auto array = static_cast<jarray>(
      a->env->CallObjectMethod(a->object, a->method(steps.get), object, attribute));
  // Must come before `body`, since JNI forbids most calls, GetArrayLength included, while an
  // exception is pending.
  if (checkJavaException(get_step)) return -2;
  return body(*a, array);
}

template <class T>
std::int32_t read_attribute(const ValueSteps& steps, std::int32_t object, std::int32_t attribute,
                            std::span<T> values) {
  return with_attribute(steps, steps.read, object, attribute,
                        [&](const Ambassador& a, jarray array) {
                          if (array == nullptr) {
                            // Set directly instead of through recordBridgeError, because a missing
                            // array is an ordinary answer for a read; an update treats the same
                            // null as a failure.
                            bridge_error().status = -3;
                            return -3;
                          }
                          const jsize length = a.env->GetArrayLength(array);
                          // The Java array's length decides how much is copied. With 3 values and
                          // room for 5, the first 3 elements are written, the last 2 keep their
                          // old contents, and the answer is 0, not the count.
                          if (!fits(length, values.size(), steps.read)) return -2;
                          if (!copy_out(a.env, array, values.first(length)))
                            return failed(steps.read);
                          // Needed besides the test of copy_out: the region copies return true
                          // regardless and report trouble as an exception, while the character
                          // copy reports refused access through false.
                          if (checkJavaException(steps.read)) return -2;
                          bridge_error().status = 0;
                          return 0;
                        });
}

template <class T>
std::int32_t update_attribute(const ValueSteps& steps, std::int32_t object, std::int32_t attribute,
                              std::span<const T> values) {
  return with_attribute(steps, steps.fetch, object, attribute,
                        [&](const Ambassador& a, jarray array) {
                          if (array == nullptr) return failed(steps.fetch);
                          const jsize length = a.env->GetArrayLength(array);
                          // Since the whole Java array is overwritten, the caller must supply at
                          // least that many values: an array of 3 takes the first 3 of 5, but an
                          // array of 5 refuses 3.
                          if (!fits(length, values.size(), steps.write)) return -2;
                          if (!copy_in(a.env, array, values.first(length)))
                            return failed(steps.write);
                          if (checkJavaException(steps.write)) return -2;
                          // Comes last, so the attribute is marked only after its new values are
                          // in place. Its answer becomes the entry's answer, and call_int resets
                          // the status.
                          return call_int(a, M::kAttributeUpdated, steps.mark, object, attribute);
                        });
}

// The class handle, the two lists and the call of publish or subscribe.
std::int32_t declare_attributes(M method, std::string_view name, std::int32_t class_handle,
                                std::span<const std::int32_t> attributes,
                                std::span<const std::int32_t> types, std::int32_t n) {
  FloatingPointGuard guard;
  const Ambassador* a = ready();
  if (a == nullptr) return -2;
  JniLocalFrame frame(a->env);
  // A std::string, so that the suffixes can be appended. Each joined text is a temporary that
  // lives until the end of its full expression, long enough for the string_view parameters.
  const std::string step(name);
  jintArray first = java_ints(a->env, attributes, n, step + " - NewIntArray 1");
  if (first == nullptr) return -2;
  // Both lists are checked against the same n, so if either is too short the Java method is not
  // called at all.
  jintArray second = java_ints(a->env, types, n, step + " - NewIntArray 2");
  if (second == nullptr) return -2;
  return call_int(*a, method, step + " - CallIntMethod", class_handle, first, second);
}

// One call whose arguments include a text: `call` gets the ambassador and the Java string.
template <class Call>
std::int32_t with_text(std::string_view string_step, const char* text, Call call) {
  FloatingPointGuard guard;
  const Ambassador* a = ready();
  if (a == nullptr) return -2;
  JniLocalFrame frame(a->env);
  // The string belongs to the frame above, so `call` must finish with it before returning, as the
  // lambdas passed here do by making their Java call inside.
  jstring s = java_string(a->env, text, string_step);
  if (s == nullptr) return -2;
  return call(*a, s);
}

// A join: the ambassador's mode checked (`explanation` when it is the other one) and the first
// two texts converted; `call` gets the ambassador and the two Java strings.
template <class Call>
std::int32_t join(bool log_file_mode, std::string_view explanation, const char* first,
                  const char* second, Call call) {
  FloatingPointGuard guard;
  const Ambassador* a = ready();
  if (a == nullptr) return -2;
  // Both joins use the identifier kJoinFederation but pass different argument lists, and one
  // method identifier has just one signature. This test keeps the wrong list from reaching it, and
  // it runs before any string is made.
  if (a->log_file_mode != log_file_mode) {
    recordBridgeState("HLA state error", explanation);
    return -2;
  }
  JniLocalFrame frame(a->env);
  jstring s1 = java_string(a->env, first, "joinFederation - NewStringUTF 1");
  if (s1 == nullptr) return -2;
  jstring s2 = java_string(a->env, second, "joinFederation - NewStringUTF 2");
  if (s2 == nullptr) return -2;
  return call(*a, s1, s2);
}

// One call with integer and double arguments only.
template <class... Args>
std::int32_t call_plain(M method, std::string_view step, Args... args) {
  // Arguments are taken by value and forwarded with their deduced types, so callers pass
  // std::int32_t or double: a long long would not match a Java int.
  FloatingPointGuard guard;
  const Ambassador* a = ready();
  if (a == nullptr) return -2;
  JniLocalFrame frame(a->env);
  return call_int(*a, method, step, args...);
}

}  // namespace

std::int32_t HLAF_JOIN(const char* host, std::int32_t port, const char* federation,
                       const char* federate, double time) {
  return join(false, "Call to 'joinFederation' illegal in 'dummyHLA mode'", host, federation,
              [&](const Ambassador& a, jstring h, jstring f) {
                // `join` converts only two texts, so the third is made here, still inside its
                // local frame.
                jstring me = java_string(a.env, federate, "joinFederation - NewStringUTF 3");
                if (me == nullptr) return -2;
                return call_int(a, M::kJoinFederation, "joinFederation - CallIntMethod", h, port, f,
                                me, time);
              });
}

std::int32_t HLAF_JOINDUM(const char* log_file, const char* federation, std::int32_t flag,
                          double time) {
  return join(true, "Call to 'joinFederationDummy' illegal in 'HLA mode'", log_file, federation,
              [&](const Ambassador& a, jstring log, jstring f) {
                return call_int(a, M::kJoinFederation, "joinFederation - CallIntMethod", log, f,
                                flag, time);
              });
}

std::int32_t HLAF_RESIGN() {
  return call_plain(M::kResignFederate, "resignFederate - CallIntMethod");
}

std::int32_t HLAF_SYNC(const char* label) {
  return with_text("synchronizationPointAchived - NewStringUTF", label,
                   [](const Ambassador& a, jstring s) {
                     return call_int(a, M::kSynchronizationPointAchieved,
                                     "synchronizationPointAcheived - CallIntMethod", s);
                   });
}

std::int32_t HLAF_GETCLSH(const char* class_name) {
  return with_text("getClassHandle - NewStringUTF", class_name, [](const Ambassador& a, jstring s) {
    return call_int(a, M::kGetClassHandle, "getClassHandle - CallIntMethod", s);
  });
}

std::int32_t HLAF_GETCLSAH(std::int32_t class_handle, const char* attribute_name) {
  return with_text("getClassAttributeHandle - NewStringUTF", attribute_name,
                   [&](const Ambassador& a, jstring s) {
                     // Java takes the class handle before the name here; registerObject and
                     // getObject take the name first.
                     return call_int(a, M::kGetClassAttributeHandle,
                                     "getClassAttributeHandle - CallIntMethod", class_handle, s);
                   });
}

std::int32_t HLAF_PUBLISHCA(std::int32_t class_handle, std::span<const std::int32_t> attributes,
                            std::span<const std::int32_t> types, std::int32_t n) {
  return declare_attributes(M::kPublishClassAttributes, "publishClassAttributes", class_handle,
                            attributes, types, n);
}

std::int32_t HLAF_SUBSCRIBECA(std::int32_t class_handle, std::span<const std::int32_t> attributes,
                              std::span<const std::int32_t> types, std::int32_t n) {
  return declare_attributes(M::kSubscribeClassAttributes, "subsribeClassAttributes", class_handle,
                            attributes, types, n);
}

std::int32_t HLAF_REGISTEROBJ(const char* object_name, std::int32_t class_handle) {
  return with_text(
      "registerObject - NewStringUTF", object_name, [&](const Ambassador& a, jstring s) {
        return call_int(a, M::kRegisterObject, "registerObject - CallIntMethod", s, class_handle);
      });
}

std::int32_t HLAF_INITIALIZEOBJA(std::int32_t object, std::span<const std::int32_t> attributes,
                                 std::span<const std::int32_t> sizes, std::int32_t n) {
  // Reuses the publish and subscribe path: the object handle travels in the class-handle position
  // and the sizes in place of the type codes.
  return declare_attributes(M::kInitializeObjectAttributes, "initializeObjectAttributes", object,
                            attributes, sizes, n);
}

std::int32_t HLAF_GETASIZE(std::int32_t object, std::int32_t attribute) {
  return call_plain(M::kGetAttributeSize, "getAttributeSize - CallIntMethod", object, attribute);
}

std::int32_t HLAF_GETINTA(std::int32_t object, std::int32_t attribute,
                          std::span<std::int32_t> values) {
  return read_attribute(kIntSteps, object, attribute, values);
}

std::int32_t HLAF_GETFLOATA(std::int32_t object, std::int32_t attribute, std::span<float> values) {
  return read_attribute(kFloatSteps, object, attribute, values);
}

std::int32_t HLAF_GETDPA(std::int32_t object, std::int32_t attribute, std::span<double> values) {
  return read_attribute(kDoubleSteps, object, attribute, values);
}

std::int32_t HLAF_GETCHARA(std::int32_t object, std::int32_t attribute, std::span<char> text) {
  // No terminating NUL is added: characters of `text` beyond the attribute's length stay as they
  // were.
  return read_attribute(kCharSteps, object, attribute, text);
}

std::int32_t HLAF_UPDATEINTA(std::int32_t object, std::int32_t attribute,
                             std::span<const std::int32_t> values) {
  return update_attribute(kIntSteps, object, attribute, values);
}

std::int32_t HLAF_UPDATEFLOATA(std::int32_t object, std::int32_t attribute,
                               std::span<const float> values) {
  return update_attribute(kFloatSteps, object, attribute, values);
}

std::int32_t HLAF_UPDATEDPA(std::int32_t object, std::int32_t attribute,
                            std::span<const double> values) {
  return update_attribute(kDoubleSteps, object, attribute, values);
}

std::int32_t HLAF_UPDATECHARA(std::int32_t object, std::int32_t attribute,
                              std::span<const char> text) {
  // The length comes from the Java array, not from a NUL in `text`: an array of 8 characters takes
  // the first 8 bytes, whatever they are.
  return update_attribute(kCharSteps, object, attribute, text);
}

std::int32_t HLAF_ISAUPDATED(std::int32_t object, std::int32_t attribute) {
  return call_plain(M::kIsAttributeUpdated, "isAttributeUpdated - CallIntMethod", object,
                    attribute);
}

std::int32_t HLAF_GETAUPDATETIME(std::int32_t object, std::int32_t attribute, double& time) {
  FloatingPointGuard guard;
  const Ambassador* a = ready();
  if (a == nullptr) return -2;
  JniLocalFrame frame(a->env);
  // Repeats the steps of call_plain because the answer is a double, which call_int and answered
  // cannot carry. The value waits in `t` until the exception check has passed.
  const jdouble t =
      a->env->CallDoubleMethod(a->object, a->method(M::kGetAttributeUpdateTime), object, attribute);
  if (checkJavaException("getAttributeUpdateTime - CallDoubleMethod")) {
    // The function still returns 0 on this path, so callers must look at `time`. Java could answer
    // -2.0 itself; only in that case is the status set to 0 here.
    time = -2.0;
  } else {
    bridge_error().status = 0;
    time = t;
  }
  return 0;
}

std::int32_t HLAF_SENDOBJUPDATES(std::int32_t object) {
  return call_plain(M::kSendObjectUpdates, "sendObjectUpdates - CallIntMethod", object);
}

std::int32_t HLAF_SENDTSOBJUPDATES(std::int32_t object, double time) {
  // Records the same step text as HLAF_SENDOBJUPDATES, so the record alone does not show which of
  // the two sends failed.
  return call_plain(M::kSendTsObjectUpdates, "sendObjectUpdates - CallIntMethod", object, time);
}

std::int32_t HLAF_GETOBJ(const char* object_name, std::int32_t class_handle) {
  return with_text("getObject - NewStringUTF", object_name, [&](const Ambassador& a, jstring s) {
    return call_int(a, M::kGetObject, "getObject - CallIntMethod", s, class_handle);
  });
}

std::int32_t HLAF_DIVESTAO(std::int32_t object, std::int32_t attribute, std::int32_t code) {
  // `code` goes to Java unchanged and unchecked, as in HLAF_ACQUIREAO; its meaning is left to the
  // Java method.
  return call_plain(M::kDivestAttributeOwnership, "divestAttributeOwnership - CallIntMethod",
                    object, attribute, code);
}

std::int32_t HLAF_ACQUIREAO(std::int32_t object, std::int32_t attribute, std::int32_t code) {
  return call_plain(M::kAcquireAttributeOwnership, "acquireAttributeOwnership - CallIntMethod",
                    object, attribute, code);
}

std::int32_t HLAF_INQUIREAO(std::int32_t object, std::int32_t attribute) {
  return call_plain(M::kInquireAttributeOwned, "inquireAttributeOwned - CallIntMethod", object,
                    attribute);
}

std::int32_t HLAF_REQTIMEADV(double time) {
  // The time goes as a Java double, and the integer returned is the method's own answer, not a
  // time.
  return call_plain(M::kRequestTimeAdvance, "requestTimeAdvance - CallIntMethod", time);
}

}  // namespace orva
