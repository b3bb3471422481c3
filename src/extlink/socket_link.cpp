/*
 * Drives a Java socket server through JNI so that the program can send a line to a positioning
 * client and read one line back. The KRIL_GM calls go through the SIMPLESOCKETSERVER object, which
 * holds only a handle, to the socketServer functions, which call the Java object kept in
 * SocketBridge. Failures are thrown as BridgeFailure inside `captured`, stored in the shared C++
 * exception capture and read back by EXCEPTIONOCCURRED and CATCHEXCEPTION, so a caller checks
 * after each step. INIT_KRIL_COMMUNICATION must succeed before exchanges can, and the connection
 * timeout counts only if set before it.
 */
#include "extlink/socket_link.h"

#include <jni.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <vector>

#include "base/module_state.h"
#include "base/process.h"
#include "base/units.h"
#include "extlink/bridge_text.h"
#include "extlink/cpp_exceptions.h"
#include "extlink/fp_guard.h"
#include "extlink/java_bridge.h"

namespace orva {
namespace {

constexpr const char* kServerClass = "ext/tolberan/tools/communication/SimpleSocketServer";
// In milliseconds: one minute, used when ORVA_KRIL_READ_TIMEOUT is unset or empty.
constexpr std::int32_t kDefaultReadTimeout = 60000;

// The Java server's members, in lookup order; the last two are our settings and the bounded
// read.
struct Members {
  jmethodID ctor = nullptr;
  jmethodID set_programmatic = nullptr;
  jmethodID set_connection_timeout = nullptr;
  jmethodID accept = nullptr;
  jmethodID send = nullptr;
  jmethodID get_message = nullptr;
  jmethodID close = nullptr;
  jmethodID configure = nullptr;
  jmethodID get_bounded_message = nullptr;
};

// Holds one server at a time. The method IDs in `m` stay valid only while the class is loaded,
// which the global reference in `cls` ensures.
struct SocketBridge {
  bool looked_up = false;
  jclass cls = nullptr;  // global reference
  Members m;
  jobject server = nullptr;  // global reference to the server made last
  SocketServerHandle last = kNoSocketServer;
  bool fail_lookup = false;  // test seam
};

// The timeout is kept apart from the server because it is set before a server exists and has to
// outlast each replacement.
struct KrilState {
  SIMPLESOCKETSERVER_MOD::SIMPLESOCKETSERVER server;
  std::int32_t connection_timeout = KRIL_GM::kDefaultConnectionTimeout;
};

// Declared ahead because the accessors below pass these functions on, while the functions
// themselves reach their state through the accessors.
void reset_socket_bridge();
void reset_kril();

SocketBridge& socket_bridge() { return module_instance<SocketBridge>(reset_socket_bridge); }
KrilState& kril() { return module_instance<KrilState>(reset_kril); }

// The bridge's failures travel as this error to the edge of each operation.
struct BridgeFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

JNIEnv* env_or_throw() {
  JNIEnv* env = getJavaEnv();
  if (env == nullptr) throw BridgeFailure("the Java virtual machine is not running");
  return env;
}

// A pending Java exception, described on the error channel, becomes an error with its text.
void throwIfJavaException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return;
  // The exception is fetched before it is described and cleared, since both drop the pending
  // state. Clearing comes before the text is read because most JNI calls are not allowed while an
  // exception is pending.
  jthrowable exc = env->ExceptionOccurred();
  env->ExceptionDescribe();
  env->ExceptionClear();
  const std::string text = java_exception_text(env, exc);
  env->DeleteLocalRef(exc);
  throw BridgeFailure(text.empty() ? "Java exception without text" : text);
}

// Runs `op`, capturing its error; false when it failed.
template <class Op>
bool captured(Op op) {
  // No exception leaves this function. Success does not clear an error captured earlier; that one
  // stays until it is caught.
  try {
    op();
    return true;
  } catch (const std::exception& e) {
    setCppException(e.what());
  } catch (...) {
    setCppException("");
  }
  return false;
}

void close_server(JNIEnv* env, SocketBridge& b) {
  if (b.server == nullptr) return;
  env->CallVoidMethod(b.server, b.m.close);
  // The pending exception must still be cleared, or the JNI calls that follow would run with it.
  if (env->ExceptionCheck()) env->ExceptionClear();  // a server going away has nothing to tell
  env->DeleteGlobalRef(b.server);
  b.server = nullptr;
}

void reset_socket_bridge() {
  SocketBridge& b = socket_bridge();
  // Without a machine there is nothing to release through, and the fields are just forgotten. With
  // one, the references go first, because the assignment below loses them.
  if (JNIEnv* env = getJavaEnv()) {
    close_server(env, b);
    if (b.cls != nullptr) env->DeleteGlobalRef(b.cls);
  }
  b = SocketBridge{};
}

void reset_kril() { kril() = KrilState{}; }

void look_up(JNIEnv* env, SocketBridge& b) {
  const char* name =
      b.fail_lookup ? "ext/tolberan/tools/communication/NoSuchSimpleSocketServer" : kServerClass;
  // Cleared before the lookup, so the forced failure hits one attempt and the next uses the real
  // name.
  b.fail_lookup = false;
  jclass cls = env->FindClass(name);
  throwIfJavaException(env);
  // The IDs are gathered in a local and stored only when all are found. A failure part way leaves
  // `looked_up` false, and the next construction starts the lookup over.
  Members m;
  struct Row {
    jmethodID* id;
    const char* name;
    const char* signature;
  };
  // Names and signatures must match the Java class exactly; one missing member fails the whole
  // lookup. The two getMessage rows differ only in signature, the second taking an int limit.
  const Row rows[] = {
      {&m.ctor, "<init>", "(I)V"},
      {&m.set_programmatic, "setProgrammaticStatus", "(Z)V"},
      {&m.set_connection_timeout, "setConnectionTimeout", "(I)V"},
      {&m.accept, "accept", "()V"},
      {&m.send, "sendMessage", "(Ljava/lang/String;)V"},
      {&m.get_message, "getMessage", "()Ljava/lang/String;"},
      {&m.close, "close", "()V"},
      {&m.configure, "configure", "(Ljava/lang/String;Ljava/lang/String;I)V"},
      {&m.get_bounded_message, "getMessage", "(I)Ljava/lang/String;"},
  };
  for (const Row& r : rows) {
    *r.id = env->GetMethodID(cls, r.name, r.signature);
    throwIfJavaException(env);
  }
  b.cls = static_cast<jclass>(env->NewGlobalRef(cls));
  b.m = m;
  b.looked_up = true;
}

// A setting from the environment, or its default when unset or empty.
std::string setting(const char* name, std::string_view fallback) {
  const std::optional<std::string> v = env_get(name);
  return v && !v->empty() ? *v : std::string(fallback);
}

std::int32_t read_timeout() {
  const std::string text = setting("ORVA_KRIL_READ_TIMEOUT", std::to_string(kDefaultReadTimeout));
  std::int32_t ms = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ms);
  // The whole text must be a number: "300" gives 300, "300ms" stops before the end, "soon" and a
  // value beyond 32 bits set `ec`, and "0" fails the last test.
  if (ec != std::errc() || end != text.data() + text.size() || ms < 1) {
    throw BridgeFailure("ORVA_KRIL_READ_TIMEOUT is not a positive number of milliseconds: " + text);
  }
  return ms;
}

// A Java string of the bytes of `text`, each byte one character (the server sends them back
// as the same bytes).
jstring byte_string(JNIEnv* env, std::string_view text) {
  std::vector<jchar> chars(text.begin(), text.end());
  // The mask undoes sign extension where char is signed: byte 0xE9 would otherwise become 0xFFE9
  // instead of 0x00E9.
  std::ranges::transform(text, chars.begin(), [](char c) { return jchar(c & 0xFF); });
  jstring s = env->NewString(chars.data(), static_cast<jsize>(chars.size()));
  throwIfJavaException(env);
  return s;
}

// The server the handle reaches.
jobject server_of(SocketServerHandle handle) {
  const SocketBridge& b = socket_bridge();
  // The handle only tells some server from none; its number is not compared, so it reaches the one
  // server the bridge holds.
  if (handle == kNoSocketServer || b.server == nullptr) throw BridgeFailure("no socket server");
  return b.server;
}

// Calls void method `member` of the handle's server with `args`.
template <class... Args>
void call_void(SocketServerHandle handle, jmethodID Members::*member, Args... args) {
  JNIEnv* env = env_or_throw();
  jobject server = server_of(handle);
  // The arguments pass as C varargs with no conversion to the Java signature, so callers must hand
  // over JNI types such as jint, jboolean or jstring.
  env->CallVoidMethod(server, socket_bridge().m.*member, args...);
  throwIfJavaException(env);
}

// One line for the print unit.
void line(std::int32_t iunit, std::string_view text) { write_line(iunit, " " + std::string(text)); }

}  // namespace

SocketServerHandle socketServerNew(std::int32_t port) {
  FloatingPointGuard guard;
  SocketServerHandle handle = kNoSocketServer;
  captured([&] {
    JNIEnv* env = env_or_throw();
    JniLocalFrame frame(env);
    SocketBridge& b = socket_bridge();
    if (!b.looked_up) look_up(env, b);
    // The earlier server goes before the settings are read, so a bad setting leaves no server at
    // all, and before the new one is made, which may ask for the same port.
    close_server(env, b);
    const std::string listen = setting("ORVA_KRIL_LISTEN", "127.0.0.1");
    const std::string peer = setting("ORVA_KRIL_PEER", "127.0.0.1");
    const std::int32_t timeout = read_timeout();
    jobject server = env->NewObject(b.cls, b.m.ctor, jint{port});
    throwIfJavaException(env);
    if (server == nullptr) throw BridgeFailure("Error constructing Java object");
    env->CallVoidMethod(server, b.m.configure, byte_string(env, listen), byte_string(env, peer),
                        jint{timeout});
    throwIfJavaException(env);
    // Reached only after configure succeeded. Any earlier failure leaves `handle` at
    // kNoSocketServer and the bridge without a server.
    b.server = env->NewGlobalRef(server);
    handle = ++b.last;
  });
  return handle;
}

void socketServerAccept(SocketServerHandle handle) {
  FloatingPointGuard guard;
  // No local frame is needed: call_void creates no local reference of its own, and
  // throwIfJavaException deletes the one it takes.
  captured([&] { call_void(handle, &Members::accept); });
}

void socketServerClose(SocketServerHandle handle) {
  FloatingPointGuard guard;
  captured([&] { call_void(handle, &Members::close); });
}

void socketServerSetProgrammaticStatus(SocketServerHandle handle, bool programmatic) {
  FloatingPointGuard guard;
  captured(
      [&] { call_void(handle, &Members::set_programmatic, static_cast<jboolean>(programmatic)); });
}

void socketServerSetConnectionTimeout(SocketServerHandle handle, std::int32_t timeout) {
  FloatingPointGuard guard;
  captured([&] { call_void(handle, &Members::set_connection_timeout, jint{timeout}); });
}

void socketServerSend(SocketServerHandle handle, std::string_view text) {
  FloatingPointGuard guard;
  captured([&] {
    JNIEnv* env = env_or_throw();
    // Frees the message string at the end of each send; otherwise local references would pile up
    // over a long run of exchanges.
    JniLocalFrame frame(env);
    call_void(handle, &Members::send, byte_string(env, text));
  });
}

void socketServerReceive(SocketServerHandle handle, std::span<char> buffer) {
  FloatingPointGuard guard;
  captured([&] {
    if (buffer.empty()) throw BridgeFailure("reply longer than the receive buffer");
    JNIEnv* env = env_or_throw();
    JniLocalFrame frame(env);
    // One place is kept for the closing NUL: a buffer of 20 leaves room for 19 characters. The cap
    // keeps the value within a jint.
    const auto room = static_cast<jint>(std::min<std::size_t>(buffer.size() - 1, INT32_MAX - 2));
    auto reply = static_cast<jstring>(
        env->CallObjectMethod(server_of(handle), socket_bridge().m.get_bounded_message, room));
    throwIfJavaException(env);
    const jsize n = reply != nullptr ? env->GetStringLength(reply) : 0;
    // Checked before anything is written, so a refused reply leaves the buffer as it was.
    if (n > room) throw BridgeFailure("reply longer than the receive buffer");
    std::vector<jchar> chars(static_cast<std::size_t>(n));
    if (n > 0) env->GetStringRegion(reply, 0, n, chars.data());
    // Keeps the low byte of each character, the reverse of byte_string: 0x00E9 becomes byte 0xE9
    // again.
    std::ranges::transform(chars, buffer.begin(), [](jchar c) { return static_cast<char>(c); });
    buffer[static_cast<std::size_t>(n)] = '\0';
  });
}

namespace SIMPLESOCKETSERVER_MOD {

void SIMPLESOCKETSERVER::ACCEPT() {
  if (!empty()) socketServerAccept(handle_);
}

void SIMPLESOCKETSERVER::SETPROGRAMMATICSTATUS(bool programmatic) {
  if (!empty()) socketServerSetProgrammaticStatus(handle_, programmatic);
}

void SIMPLESOCKETSERVER::SETCONNECTIONTIMEOUT(std::int32_t timeout) {
  if (!empty()) socketServerSetConnectionTimeout(handle_, timeout);
}

void SIMPLESOCKETSERVER::GETMESSAGE(std::span<char> chars) {
  if (!empty()) socketServerReceive(handle_, chars);
}

void SIMPLESOCKETSERVER::CLOSE() {
  if (!empty()) socketServerClose(handle_);
}

bool SIMPLESOCKETSERVER::EXCEPTIONOCCURRED() const {
  FloatingPointGuard guard;
  // An object without a server counts as failed. The other methods skip their work silently in
  // that case, and this is how the caller notices.
  return empty() || CPPEXCEPTIONS_MOD::CPPEXCEPTIONOCCURRED();
}

std::string SIMPLESOCKETSERVER::CATCHEXCEPTION() {
  FloatingPointGuard guard;
  // Returns without touching the capture, so the error that stopped the construction can still be
  // fetched separately.
  if (empty()) return std::string(kNoServerText);
  return CPPEXCEPTIONS_MOD::CATCHCPPEXCEPTION();
}

void SIMPLESOCKETSERVER::SENDMESSAGEFIXEDCHARS(std::string_view text) {
  const std::vector<char> chars = CINTEROPUTILITIES::TOCSTRINGCHARS(text);
  SENDMESSAGECCHARS(chars);
}

void SIMPLESOCKETSERVER::SENDMESSAGECCHARS(std::span<const char> chars) {
  if (empty()) return;
  // Sends up to the first NUL, or the whole span if there is none. "$NEWMD,3,17", a NUL and filler
  // goes out as 11 characters.
  const auto end = std::ranges::find(chars, '\0');
  socketServerSend(handle_, std::string_view(chars.data(), end - chars.begin()));
}

SIMPLESOCKETSERVER NEW(std::int32_t port) { return SIMPLESOCKETSERVER(socketServerNew(port)); }

}  // namespace SIMPLESOCKETSERVER_MOD

namespace KRIL_GM {

void INIT_KRIL_COMMUNICATION(std::int32_t port, bool programmatic, std::int32_t iunit,
                             std::int32_t& ierr) {
  FloatingPointGuard guard;
  ierr = 0;
  KrilState& k = kril();
  SIMPLESOCKETSERVER_MOD::SIMPLESOCKETSERVER& server = k.server;
  server = SIMPLESOCKETSERVER_MOD::NEW(port);
  // Stops at the first failing step, so a later call cannot replace the error that is to be
  // printed.
  const auto set_up = [&] {
    if (server.EXCEPTIONOCCURRED()) return false;
    server.SETPROGRAMMATICSTATUS(programmatic);
    if (server.EXCEPTIONOCCURRED()) return false;
    server.SETCONNECTIONTIMEOUT(k.connection_timeout);
    return !server.EXCEPTIONOCCURRED();
  };
  if (!set_up()) {
    ierr = -1;
    line(iunit, "*** ERROR during KRIL initialization ***");
    line(iunit, "check that TRAXOM_PATH is set correctly");
    line(iunit, server.CATCHEXCEPTION());
    // Without a server the text above is fixed: the construction's own error follows, and the
    // capture is clear for the next check.
    if (CPPEXCEPTIONS_MOD::CPPEXCEPTIONOCCURRED()) {
      line(iunit, CPPEXCEPTIONS_MOD::CATCHCPPEXCEPTION());
    }
    return;
  }
  // Blocks until the client connects or the connection timeout runs out.
  server.ACCEPT();
  if (server.EXCEPTIONOCCURRED()) {
    ierr = -1;
    line(iunit, "*** ERROR during KRIL initialization ***");
    // The text is taken before CLOSE, which could capture an error of its own over it. Closing
    // then stops the port from listening.
    line(iunit, server.CATCHEXCEPTION());
    server.CLOSE();
  }
}

void DO_KRIL_COMMUNICATION(std::span<char> message, std::span<char> reply, std::int32_t iunit,
                           std::int32_t& ierr) {
  FloatingPointGuard guard;
  ierr = 0;
  SIMPLESOCKETSERVER_MOD::SIMPLESOCKETSERVER& server = kril().server;
  // Writes into the caller's array, so that the search for the end of the text finds a NUL: six
  // characters "ABCDEF" with none go out as "ABCDE".
  if (!message.empty()) message.back() = '\0';
  const auto failed = [&](std::string_view what) {
    ierr = -1;
    line(iunit, what);
    line(iunit, server.CATCHEXCEPTION());
    // The handle is kept after closing, so later exchanges fail on the closed server until
    // INIT_KRIL_COMMUNICATION makes a new one.
    server.CLOSE();
  };
  server.SENDMESSAGECCHARS(message);
  // Returning here avoids waiting out the read timeout for a reply to a message that was never
  // sent.
  if (server.EXCEPTIONOCCURRED()) return failed("*** ERROR while sending KRIL message ***");
  server.GETMESSAGE(reply);
  if (server.EXCEPTIONOCCURRED()) return failed("*** ERROR while receiving KRIL message ***");
}

void SET_KRIL_CONNECTION_TIMEOUT(std::int32_t timeout) {
  FloatingPointGuard guard;
  // In milliseconds; a server already set up keeps its old value, and the next
  // INIT_KRIL_COMMUNICATION applies this one.
  kril().connection_timeout = timeout;
}

}  // namespace KRIL_GM

namespace socket_link_testing {
// Takes effect only while the class has not yet been found; after a successful lookup the flag
// waits until the bridge is reset.
void fail_next_class_lookup() { socket_bridge().fail_lookup = true; }
}  // namespace socket_link_testing

}  // namespace orva
