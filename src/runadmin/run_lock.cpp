#include "runadmin/run_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <limits>
#include <sstream>

#include "base/fixed_text.h"
#include "base/module_state.h"

namespace orva {
namespace {

struct RunLockState {
  std::string name;  // the lock file this process holds, empty for none
  std::string text;  // what it wrote into it
  RunLockState() = default;
  RunLockState(const RunLockState&) = delete;
  RunLockState& operator=(const RunLockState&) = delete;
  // The end of the program (or a test's reset) gives the lock back however the run ended.
  ~RunLockState() { release(); }
  void release() {
    if (name.empty()) return;
    // Only a lock file that is still ours goes: a run that found it stale may hold it now.
    std::string now;
    if (read_all(name, now) && now == text) ::unlink(name.c_str());
    name.clear();
    text.clear();
  }
  static bool read_all(const std::string& file, std::string& out) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    out.clear();
    char buf[512];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      out.append(buf, static_cast<std::size_t>(n));
      if (out.size() > 4096) break;
    }
    ::close(fd);
    return true;
  }
};

void reset_run_lock();

RunLockState& run_lock_state() { return module_instance<RunLockState>(reset_run_lock); }

void reset_run_lock() { run_lock_state().release(); }

std::string host_name() {
  char buf[256] = {};
  if (gethostname(buf, sizeof buf - 1) != 0) return "unknown-host";
  return buf;
}

std::string now_text() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

// The holder recorded in a lock file: "<pid> <host> <date> <time>".
struct Holder {
  long pid = 0;
  std::string host, date, time;
};

bool parse_holder(const std::string& text, Holder& h) {
  std::istringstream in(text);
  // A process id outside the system's range would ask about process groups, not a process.
  return static_cast<bool>(in >> h.pid >> h.host >> h.date >> h.time) && h.pid > 0 &&
         h.pid <= std::numeric_limits<pid_t>::max();
}

// A holder on this host whose process is gone left the lock behind.
bool stale(const Holder& h) {
  if (h.host != host_name()) return false;
  return ::kill(static_cast<pid_t>(h.pid), 0) != 0 && errno == ESRCH;
}

// The run a lock names: "process <pid> on <host>, started <date> <time> (lock file <name>)".
std::string holder_text(const Holder& h, const std::string& name) {
  return "process " + std::to_string(h.pid) + " on " + h.host + ", started " + h.date + " " +
         h.time + " (lock file " + name + ")";
}

// The command line of process `pid` of this host as /proc gives it (arguments joined by blanks),
// empty when it cannot be read.
std::string process_command(long pid) {
  std::string text;
  if (!RunLockState::read_all("/proc/" + std::to_string(pid) + "/cmdline", text)) return {};
  for (char& c : text)
    if (c == '\0' || c == '\n') c = ' ';
  // Enough to tell the program; a long argument list would hide the message.
  constexpr std::size_t kShown = 60;
  std::string command(rtrim(text));
  if (command.size() > kShown) command = command.substr(0, kShown) + " ...";
  return visible_text(command);
}

bool is_fentar(const std::string& command) {
  const std::string first = command.substr(0, command.find(' '));
  const std::size_t slash = first.rfind('/');
  return (slash == std::string::npos ? first : first.substr(slash + 1)) == "fentar";
}

// What a user needs to judge a lock that another run holds: who holds it, what that process is
// and where that can be read, whether the lock may be stale, and how to clear it.
std::string holder_description(const Holder& h, const std::string& name) {
  const std::string pid = std::to_string(h.pid);
  std::string text = " *** ERROR ***  THE FILES OF THIS SYSTEM AND INITIAL CONDITION ARE IN USE BY "
                     "ANOTHER RUN: " +
                     holder_text(h, name);
  bool may_be_stale = true;
  if (h.host == host_name()) {
    const std::string proc = "/proc/" + pid + "/cmdline";
    const std::string command = process_command(h.pid);
    if (command.empty()) {
      text += "\n     Process " + pid + " runs on this host; its command cannot be read (" +
              proc + ").";
      text += "\n     The lock may be stale: left by a run that ended when the host stopped.";
    } else if (is_fentar(command)) {
      may_be_stale = false;
      text += "\n     Process " + pid + " on this host is a fentar run: " + command + " (" + proc +
              ").";
    } else {
      text += "\n     Process " + pid + " on this host is not fentar: " + command + " (" + proc +
              ").";
      text += "\n     The lock may be stale: left by a run that ended when the host stopped, its "
              "process number now used by another process.";
    }
  } else {
    text += "\n     The lock was taken on host " + h.host + ", not on this host (" + host_name() +
            "): see there what process " + pid + " is (ps -p " + pid + ").";
    text += "\n     The lock may be stale: left by a run on that host that was stopped, or by a "
            "run that ended when the host stopped.";
  }
  if (may_be_stale) {
    text += "\n     When no run uses these files, remove the lock file and start again: rm " + name;
  } else {
    text += "\n     When that run has ended (or it is not a run of these files), remove the lock "
            "file and start again: rm " + name;
  }
  return text;
}

// Writes `text` to `file`, replacing what it held; 0 or the errno value.
int write_whole(const std::string& file, const std::string& text) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return errno != 0 ? errno : EIO;
  std::size_t done = 0;
  int status = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      status = n < 0 ? errno : EIO;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0 && status == 0) status = errno;
  return status;
}

// Creates `name` holding `text`, only if it does not exist; 0 or the errno value. The line is
// written to a file of this process first and linked into place whole, so that a run killed
// while taking the lock never leaves a lock file that names no run.
int create_exclusive(const std::string& name, const std::string& text) {
  const std::string part = name + "." + std::to_string(static_cast<long>(::getpid())) + ".tmp";
  int status = write_whole(part, text);
  if (status == 0 && ::link(part.c_str(), name.c_str()) != 0) status = errno != 0 ? errno : EIO;
  ::unlink(part.c_str());
  return status;
}

}  // namespace

std::string run_lock_name(std::string_view SYSID, std::string_view INIID) {
  std::string name = "fentar";
  if (!rtrim(SYSID).empty()) name += "-" + std::string(rtrim(SYSID));
  if (!rtrim(INIID).empty()) name += "-" + std::string(rtrim(INIID));
  return name + ".lock";
}

bool take_run_lock(std::string_view SYSID, std::string_view INIID, std::string& holder) {
  RunLockState& s = run_lock_state();
  const std::string name = run_lock_name(SYSID, INIID);
  if (s.name == name) return true;
  s.release();
  const std::string text = std::to_string(static_cast<long>(::getpid())) + " " + host_name() +
                           " " + now_text() + "\n";
  // Two tries: the second after a stale lock file was removed.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int status = create_exclusive(name, text);
    if (status == 0) {
      s.name = name;
      s.text = text;
      return true;
    }
    if (status != EEXIST) {
      holder = " *** ERROR ***  THE LOCK FILE " + name + " CANNOT BE MADE : " +
               std::strerror(status);
      return false;
    }
    std::string found;
    Holder h;
    if (!RunLockState::read_all(name, found)) continue;  // gone meanwhile: try again
    // A lock that names no run holds no run: every run writes its line before the lock exists
    // (a lock without it is left by an older run, killed between making the file and writing).
    if (!parse_holder(found, h) || stale(h)) {
      // Removed only while it still holds what was read, so that a lock just taken stays.
      std::string again;
      if (RunLockState::read_all(name, again) && again == found) ::unlink(name.c_str());
      continue;
    }
    holder = holder_description(h, name);
    return false;
  }
  holder = " *** ERROR ***  THE LOCK FILE " + name + " CANNOT BE TAKEN";
  return false;
}

void release_run_lock() { run_lock_state().release(); }

std::string run_lock_holder(std::string_view SYSID, std::string_view INIID) {
  const std::string name = run_lock_name(SYSID, INIID);
  std::string found;
  Holder h;
  if (!RunLockState::read_all(name, found) || !parse_holder(found, h) || stale(h)) return {};
  return holder_text(h, name);
}

}  // namespace orva
