#include "base/process.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "base/module_state.h"
#include "base/units.h"

namespace orva {
namespace {

LocalDateTime system_now() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return LocalDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,          tm.tm_hour,
                       tm.tm_min,         tm.tm_sec,     static_cast<int>(ms)};
}

double system_cpu() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
         1e-6 * static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec);
}

struct ClockSources {
  std::function<LocalDateTime()> now = system_now;
  std::function<double()> cpu = system_cpu;
};

ClockSources& clocks() { return module_instance<ClockSources>(reset_clock); }

}  // namespace

std::optional<std::string> env_get(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::uint64_t physical_memory_bytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page_size = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || page_size <= 0) return 0;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page_size);
}

LocalDateTime local_now() { return clocks().now(); }
double cpu_seconds() { return clocks().cpu(); }

void set_clock_for_testing(std::function<LocalDateTime()> now, std::function<double()> cpu) {
  if (now) clocks().now = std::move(now);
  if (cpu) clocks().cpu = std::move(cpu);
}

void reset_clock() { clocks() = ClockSources{}; }

int run_command(const std::vector<std::string>& argv, std::string* why) {
  const auto failed = [why](int error) {
    if (why != nullptr) *why = std::strerror(error);
    return -1;
  };
  if (argv.empty()) return failed(EINVAL);
  units().flush_all();
  std::fflush(nullptr);
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // The child reports a failed exec through a pipe that a successful exec closes.
  int report[2] = {-1, -1};
  if (pipe2(report, O_CLOEXEC) != 0) return failed(errno);
  const pid_t pid = fork();
  if (pid < 0) {
    const int error = errno;
    close(report[0]);
    close(report[1]);
    return failed(error);
  }
  if (pid == 0) {
    close(report[0]);
    execvp(args[0], args.data());
    const int error = errno;
    [[maybe_unused]] const ssize_t n = write(report[1], &error, sizeof error);
    _exit(127);
  }
  close(report[1]);
  int exec_error = 0;
  ssize_t got = 0;
  do {
    got = read(report[0], &exec_error, sizeof exec_error);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return failed(errno);
  }
  if (got == static_cast<ssize_t>(sizeof exec_error)) return failed(exec_error);
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

void* library_open(std::string_view path) {
  // Without a slash the loader would search its path; an absolute path is that very file, and
  // the loader never mistakes it for a library opened by the same relative name elsewhere.
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::absolute(std::filesystem::path(path), ec);
  if (ec || path.empty()) return nullptr;
  return dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* library_symbol(void* library, std::string_view name) {
  if (library == nullptr) return nullptr;
  return dlsym(library, std::string(name).c_str());
}

bool library_close(void* library) { return library != nullptr && dlclose(library) == 0; }

namespace {

volatile std::sig_atomic_t g_stop_signal = 0;

extern "C" void note_stop_signal(int signal) {
  g_stop_signal = signal;
  // The second signal ends the program: the run has been told already.
  for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(s, SIG_DFL);
}

}  // namespace

void catch_stop_signals() {
  g_stop_signal = 0;
  struct sigaction action {};
  action.sa_handler = note_stop_signal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a read waiting for an answer returns, so that the run can end.
  action.sa_flags = 0;
  // A closed terminal (SIGHUP) and SIGQUIT stop the run as SIGTERM does: the run ends its step,
  // keeps what it stored, gives its lock back and says so.
  for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(s, &action, nullptr);
}

int stop_signal() { return g_stop_signal; }

std::string signal_name(int signal) {
  switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    case SIGQUIT: return "SIGQUIT";
    default: return std::to_string(signal);
  }
}

int run_program(const std::function<int()>& body) {
  int status = 0;
  std::optional<std::string> message;  // the line to print, none for a normal end
  try {
    status = body();
  } catch (const ProgramStop& stop) {
    // Without its text a stop would end the run with a bare exit status.
    if (!stop.shown()) message = stop.what();
    status = stop.code() == 0 ? 1 : stop.code();
  } catch (const std::exception& e) {
    message = e.what();
    status = 2;
  } catch (...) {
    message = "";
    status = 2;
  }
  units().flush_all();
  // A stop leaves its files to be closed here: one the system would not take whole is named.
  (void)units().close_files();
  if (report_write_failures(kConsoleOutput) > 0 && status == 0) status = 1;
  if (message.has_value()) {
    // After the console output, so the line stands below what the program wrote last.
    std::fflush(stdout);
    if (message->empty()) {
      std::fputs(" *** PROGRAM STOPPED\n", stderr);
    } else {
      std::fprintf(stderr, " *** PROGRAM STOPPED: %s\n", message->c_str());
    }
  }
  units().reset();
  std::fflush(nullptr);
  return status;
}

}  // namespace orva
