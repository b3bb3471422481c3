// The external positioning link: the dynamic program serves one client, the external
// dynamic-positioning system, and exchanges one text line out and one reply line in per step.
//  - KRIL_GM: the link as the simulation uses it (start, one exchange, the connection time-out);
//  - SIMPLESOCKETSERVER_MOD: the server type over the bridge's socket operations;
//  - the bridge's socket operations, which drive the Java server
//    "ext/tolberan/tools/communication/SimpleSocketServer" in the one virtual machine (which
//    must exist) and report every failure as a text in the exception capture
//    (cpp_exceptions.h) instead of a status.
//
// Settings, read from the environment when a server is made:
//   ORVA_KRIL_LISTEN        address the server listens on         (default 127.0.0.1)
//   ORVA_KRIL_PEER          the one client address it serves      (default 127.0.0.1)
//   ORVA_KRIL_READ_TIMEOUT  longest wait for a reply, in ms       (default 60000)
// The connection time-out (default 120000 ms) bounds the wait for the client; a reply must fit
// the caller's array. Every routine runs under the floating-point guard.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orva {

// --- Bridge socket operations ----------------------------------------------------------------
// A handle is a token: every non-empty handle reaches the one server made last.
using SocketServerHandle = std::int64_t;
inline constexpr SocketServerHandle kNoSocketServer = 0;

// A new server for `port` (the one before it closed), or kNoSocketServer with the error
// captured. The class and its members are looked up at the first success.
SocketServerHandle socketServerNew(std::int32_t port);
void socketServerAccept(SocketServerHandle handle);
void socketServerClose(SocketServerHandle handle);
void socketServerSetProgrammaticStatus(SocketServerHandle handle, bool programmatic);
void socketServerSetConnectionTimeout(SocketServerHandle handle, std::int32_t timeout);
// Sends `text` as one line.
void socketServerSend(SocketServerHandle handle, std::string_view text);
// The next reply and a NUL into `buffer`, from its first character; a reply without room for
// its NUL is an error and leaves the buffer as it was.
void socketServerReceive(SocketServerHandle handle, std::span<char> buffer);

namespace SIMPLESOCKETSERVER_MOD {

class SIMPLESOCKETSERVER {
 public:
  SIMPLESOCKETSERVER() = default;
  explicit SIMPLESOCKETSERVER(SocketServerHandle handle) : handle_(handle) {}

  // With an empty handle every operation does nothing, EXCEPTIONOCCURRED answers true and
  // CATCHEXCEPTION the fixed text below (the construction's own error stays captured).
  void ACCEPT();
  void SETPROGRAMMATICSTATUS(bool programmatic);
  void SETCONNECTIONTIMEOUT(std::int32_t timeout);
  void GETMESSAGE(std::span<char> chars);
  void CLOSE();
  bool EXCEPTIONOCCURRED() const;
  std::string CATCHEXCEPTION();
  // The trimmed content of a fixed text, as one message.
  void SENDMESSAGEFIXEDCHARS(std::string_view text);
  // The characters up to the first NUL (all of them without one), as one message.
  void SENDMESSAGECCHARS(std::span<const char> chars);

  bool empty() const { return handle_ == kNoSocketServer; }

 private:
  SocketServerHandle handle_ = kNoSocketServer;
};

inline constexpr std::string_view kNoServerText =
    "An unidentified error has ocurred. Check that TRAXOM_PATH is set correctly";

SIMPLESOCKETSERVER NEW(std::int32_t port);

}  // namespace SIMPLESOCKETSERVER_MOD

namespace KRIL_GM {

inline constexpr std::int32_t kDefaultConnectionTimeout = 120000;

// Makes the server on `port` and waits for the client. ierr 0, or -1 with the reason on iunit
// (the server closed when the client did not come).
void INIT_KRIL_COMMUNICATION(std::int32_t port, bool programmatic, std::int32_t iunit,
                             std::int32_t& ierr);
// Sends the text of `message` (its last character becomes a NUL) and stores the reply and a
// NUL in `reply`; the rest of `reply` keeps what it held. ierr 0, or -1 with the reason on
// iunit and the server closed for good.
void DO_KRIL_COMMUNICATION(std::span<char> message, std::span<char> reply, std::int32_t iunit,
                           std::int32_t& ierr);
// The connection time-out of the next INIT_KRIL_COMMUNICATION.
void SET_KRIL_CONNECTION_TIMEOUT(std::int32_t timeout);

}  // namespace KRIL_GM

namespace socket_link_testing {
// The next lookup of the server class asks for a class that does not exist.
void fail_next_class_lookup();
}  // namespace socket_link_testing

}  // namespace orva
