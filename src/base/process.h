// Process services: environment, clocks, running a command, dynamic libraries, and the program
// stop.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orva {

struct LocalDateTime {
  int year = 0;  // four digits
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

// The value of an environment variable; nullopt when it is not set.
std::optional<std::string> env_get(std::string_view name);

// The machine's physical memory in bytes (0 when the system does not tell): a request larger
// than this is refused before it is tried.
std::uint64_t physical_memory_bytes();

// Local date and time, and the processor time of the program in seconds. Both come through
// replaceable sources so that tests can fix them.
LocalDateTime local_now();
double cpu_seconds();
void set_clock_for_testing(std::function<LocalDateTime()> now, std::function<double()> cpu);
void reset_clock();

// Runs a program with an argument vector (argv[0] is looked up on PATH), waits for it and
// returns its exit status; 128 + signal when it was killed; -1 when it could not be started,
// with the system's reason in `why` when given (a program that runs and exits with 127 is not
// mistaken for one that could not be started). No shell is involved, so no argument is ever
// interpreted as shell syntax.
int run_command(const std::vector<std::string>& argv, std::string* why = nullptr);

// Dynamic libraries, opened by path only. A relative path, and so a name without a folder, is
// taken from the current directory: the loader's search path is never consulted, so no library
// that merely lies on it can run inside a program. The handle is opaque; nullptr when loading
// failed.
void* library_open(std::string_view path);
// The address of the exported symbol `name`; nullptr when the library has none.
void* library_symbol(void* library, std::string_view name);
// Releases one reference to the library; true when the loader agreed. nullptr is refused.
bool library_close(void* library);

// Carries a stop of the program (an abort the system specifies) to main, where the files are
// flushed and the exit status is set. `code` is the exit status (non-zero for any failure); the
// message is the one line main prints, unless the program has shown the user why it stops.
class ProgramStop : public std::runtime_error {
 public:
  enum class Report { ToPrint, AlreadyShown };

  explicit ProgramStop(int code, const std::string& message = "program stopped",
                       Report report = Report::ToPrint)
      : std::runtime_error(message), code_(code), shown_(report == Report::AlreadyShown) {}
  int code() const { return code_; }
  // Whether the reason was already written where the user reads it.
  bool shown() const { return shown_; }

 private:
  int code_;
  bool shown_;
};

// From now on SIGINT, SIGTERM, SIGHUP and SIGQUIT ask the run to stop: the first is noted (stop_signal() gives
// it) and the signals take their default action again, so that a second one ends the program
// at once. A wait for an answer on the terminal returns at the signal.
void catch_stop_signals();
// The stop signal received since catch_stop_signals, 0 for none.
int stop_signal();
// "SIGINT", "SIGTERM", "SIGHUP" or "SIGQUIT" (others by number).
std::string signal_name(int signal);

// Runs `body` as a program's main: a ProgramStop or any other escaping exception flushes and
// closes every unit and returns a non-zero exit status; otherwise the body's status. The text of
// a stop not yet shown, or of any other exception, goes to standard error as one line.
int run_program(const std::function<int()>& body);

}  // namespace orva
