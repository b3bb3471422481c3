// The external positioning link against a real virtual machine and a C++ client on the
// loopback interface.
#include "extlink/socket_link.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "extlink/cpp_exceptions.h"
#include "extlink/hla_federate.h"
#include "extlink/jvm_tests/java_test_support.h"

namespace orva::socket_link_test {
namespace {

// A loopback port that was free a moment ago.
int free_port() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  close(s);
  return ntohs(a.sin_port);
}

// Whether something accepts connections on the loopback port.
bool listening(int port) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  close(s);
  return ok;
}

// The positioning system's side, on a thread of its own: it connects from address `from` to
// the server's port (retrying while the server is not yet listening) and plays its script: per
// step it reads one line and answers it, or with no answer waits for the server to close. What
// it saw is in log(): "line:<text>" per line, "eof" when the server closed the connection.
class TestClient {
 public:
  struct Step {
    std::optional<std::string> reply;
  };

  TestClient(int port, std::vector<Step> script, const char* from = "127.0.0.1")
      : thread_([this, port, script, from] { run(port, script, from); }) {}
  ~TestClient() {
    if (thread_.joinable()) thread_.join();
  }

  const std::vector<std::string>& log() {
    if (thread_.joinable()) thread_.join();
    return log_;
  }

 private:
  void run(int port, const std::vector<Step>& script, const char* from) {
    const int s = connected(port, from);
    if (s < 0) {
      log_.push_back("no connection");
      return;
    }
    timeval limit{10, 0};  // nothing in these tests waits that long
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    for (const Step& step : script) {
      std::string text;
      if (!read_line(s, text)) break;
      log_.push_back("line:" + text);
      if (!step.reply) break;
      const std::string out = *step.reply + "\r\n";
      send(s, out.data(), out.size(), MSG_NOSIGNAL);
    }
    if (log_.empty() || log_.back() != "eof") {
      char c;
      if (recv(s, &c, 1, 0) <= 0) log_.push_back("eof");
    }
    close(s);
  }

  static int connected(int port, const char* from) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      const int s = socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in local{};
      local.sin_family = AF_INET;
      inet_pton(AF_INET, from, &local.sin_addr);
      bind(s, reinterpret_cast<sockaddr*>(&local), sizeof local);
      sockaddr_in a{};
      a.sin_family = AF_INET;
      a.sin_port = htons(static_cast<std::uint16_t>(port));
      a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return s;
      close(s);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }

  // One line without its CR LF; false (and "eof" logged) when the connection ends first.
  bool read_line(int s, std::string& text) {
    char c;
    while (recv(s, &c, 1, 0) == 1) {
      if (c == '\n') {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        return true;
      }
      text += c;
    }
    log_.push_back("eof");
    return false;
  }

  std::vector<std::string> log_;
  std::thread thread_;
};

class SocketLinkTest : public test_support::JavaLinkTest {
 protected:
  void SetUp() override {
    JavaLinkTest::SetUp();
    unsetenv("ORVA_KRIL_READ_TIMEOUT");
    std::int32_t ierr = 9;
    INIT_HLA_AMBASSADOR(ORVA_TRAXOM_JAR, true, ierr);
    ASSERT_EQ(ierr, 0);
    port_ = free_port();
  }

  void TearDown() override {
    unsetenv("ORVA_KRIL_READ_TIMEOUT");
    JavaLinkTest::TearDown();
  }

  std::int32_t init() {
    std::int32_t ierr = 9;
    KRIL_GM::INIT_KRIL_COMMUNICATION(port_, true, kPrintUnit, ierr);
    return ierr;
  }

  // One exchange of `text` (its array as the driver makes it: the text, a NUL, spare room).
  std::int32_t exchange(const std::string& text, std::vector<char>& reply) {
    std::vector<char> message(text.begin(), text.end());
    message.push_back('\0');
    message.resize(text.size() + 20, 'x');
    std::int32_t ierr = 9;
    KRIL_GM::DO_KRIL_COMMUNICATION(message, reply, kPrintUnit, ierr);
    return ierr;
  }

  int port_ = 0;
};

TEST_F(SocketLinkTest, OneLineOutAndOneReplyInPerExchange) {
  TestClient client(port_, {{"$ACK,123456"}, {"$OK"}, {""}, {"TOO LONG"}});
  ASSERT_EQ(init(), 0);
  std::vector<char> reply(20, '#');
  ASSERT_EQ(exchange("$NEWMD,3,17", reply), 0);
  EXPECT_EQ(std::string(reply.data(), 14), std::string("$ACK,123456\0##", 14));
  // A shorter reply leaves the earlier characters after its NUL.
  ASSERT_EQ(exchange("$NEWMD,3,18", reply), 0);
  EXPECT_EQ(std::string(reply.data(), 14), std::string("$OK\0,123456\0##", 14));
  // A message filling its array loses its last character; an empty reply is the empty text.
  std::vector<char> full = {'A', 'B', 'C', 'D', 'E', 'F'};
  std::int32_t ierr = 9;
  KRIL_GM::DO_KRIL_COMMUNICATION(full, reply, kPrintUnit, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(std::string(reply.data(), 3), std::string("\0OK", 3));
  // A reply longer than the array is refused, and the link closes for good.
  std::vector<char> small(4, '#');
  EXPECT_EQ(exchange("X", small), -1);
  EXPECT_EQ(small, std::vector<char>(4, '#'));
  EXPECT_EQ(exchange("Y", reply), -1);
  EXPECT_EQ(client.log(), (std::vector<std::string>{"line:$NEWMD,3,17", "line:$NEWMD,3,18",
                                                    "line:ABCDE", "line:X", "eof"}));
  EXPECT_EQ(print_lines(),
            (std::vector<std::string>{" *** ERROR while receiving KRIL message ***",
                                      " reply longer than the receive buffer",
                                      " *** ERROR while sending KRIL message ***",
                                      " java.io.IOException: the server is closed"}));
  EXPECT_FALSE(CPPEXCEPTIONS_MOD::CPPEXCEPTIONOCCURRED());
}

TEST_F(SocketLinkTest, NoClientWithinTheTimeoutClosesTheServer) {
  KRIL_GM::SET_KRIL_CONNECTION_TIMEOUT(300);
  EXPECT_EQ(init(), -1);
  EXPECT_EQ(print_lines(),
            (std::vector<std::string>{" *** ERROR during KRIL initialization ***",
                                      " java.net.SocketTimeoutException: no positioning client "
                                      "connected within 300 ms"}));
  EXPECT_FALSE(listening(port_));
}

TEST_F(SocketLinkTest, SilentClientFailsAtTheReadTimeoutAndTheServerStaysClosed) {
  setenv("ORVA_KRIL_READ_TIMEOUT", "300", 1);
  TestClient client(port_, {{std::nullopt}});
  ASSERT_EQ(init(), 0);
  std::vector<char> reply(20, '#');
  EXPECT_EQ(exchange("$NEWMD,1,1", reply), -1);
  EXPECT_EQ(exchange("$NEWMD,1,2", reply), -1);
  EXPECT_EQ(client.log(), (std::vector<std::string>{"line:$NEWMD,1,1", "eof"}));
  EXPECT_EQ(print_lines(), (std::vector<std::string>{
                               " *** ERROR while receiving KRIL message ***",
                               " java.net.SocketTimeoutException: no reply from the positioning "
                               "client within 300 ms",
                               " *** ERROR while sending KRIL message ***",
                               " java.io.IOException: the server is closed"}));
  EXPECT_FALSE(listening(port_));
}

TEST_F(SocketLinkTest, ClientFromAnotherAddressIsRefused) {
  KRIL_GM::SET_KRIL_CONNECTION_TIMEOUT(1500);
  TestClient client(port_, {{"$ACK"}}, "127.0.0.2");
  EXPECT_EQ(init(), -1);
  EXPECT_EQ(client.log(), std::vector<std::string>{"eof"});
  EXPECT_EQ(print_lines(),
            (std::vector<std::string>{" *** ERROR during KRIL initialization ***",
                                      " java.net.SocketTimeoutException: no positioning client "
                                      "connected within 1500 ms"}));
}

TEST_F(SocketLinkTest, ServerThatCannotBeMadeShowsTheCapturedError) {
  const std::vector<std::string> head = {" *** ERROR during KRIL initialization ***",
                                         " check that TRAXOM_PATH is set correctly",
                                         " An unidentified error has ocurred. Check that "
                                         "TRAXOM_PATH is set correctly"};
  socket_link_testing::fail_next_class_lookup();
  EXPECT_EQ(init(), -1);
  std::vector<std::string> want = head;
  want.push_back(
      " java.lang.NoClassDefFoundError: ext/tolberan/tools/communication/NoSuchSimpleSocketServer");
  EXPECT_EQ(print_lines(), want);
  EXPECT_FALSE(CPPEXCEPTIONS_MOD::CPPEXCEPTIONOCCURRED());

  // Without a server an exchange fails at once.
  std::vector<char> reply(8, '#');
  EXPECT_EQ(exchange("$NEWMD", reply), -1);
  want.push_back(" *** ERROR while sending KRIL message ***");
  want.push_back(head[2]);
  EXPECT_EQ(print_lines(), want);

  // A bad setting stops the construction too; the class is looked up again.
  setenv("ORVA_KRIL_READ_TIMEOUT", "soon", 1);
  EXPECT_EQ(init(), -1);
  want.insert(want.end(), head.begin(), head.end());
  want.push_back(" ORVA_KRIL_READ_TIMEOUT is not a positive number of milliseconds: soon");
  EXPECT_EQ(print_lines(), want);
  EXPECT_FALSE(CPPEXCEPTIONS_MOD::CPPEXCEPTIONOCCURRED());
}

}  // namespace
}  // namespace orva::socket_link_test
