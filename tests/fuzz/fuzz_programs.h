// Shared by the whole-program targets: one run of a program in this process, as its main runs
// it, on files and answers in the scratch folder, the way a user hands a file over. The
// programs are set up as apps/<program>/main.cpp sets them up. A run may end with any status;
// with ORVA_FUZZ_STOPS set (scripts/fuzz.sh --stops) a program stop (ProgramStop, the abort a
// program reports as "PROGRAM STOPPED") is a finding too.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/process.h"
#include "base/units.h"
#include "extlink/hla_federate.h"
#include "fuzz_support.h"
#include "runadmin/program_frame.h"
#include "runadmin/program_start.h"

namespace orva::fuzz {

// Whether a program stop is a finding (ORVA_FUZZ_STOPS set to anything but 0).
inline bool stops_are_findings() {
  const char* v = std::getenv("ORVA_FUZZ_STOPS");
  return v != nullptr && *v != '\0' && std::string_view(v) != "0";
}

// A file of the repository (ORVA_SOURCE_DIR, set by tests/fuzz/CMakeLists.txt), whole.
inline std::string source_file(const std::string& path) {
  const std::string bytes = read_file(std::string(ORVA_SOURCE_DIR) + "/" + path);
  require(!bytes.empty(), "a seed file of the repository reads");
  return bytes;
}

inline void write_text(const std::string& name, const std::string& text) {
  write_file(name, std::span<const char>(text.data(), text.size()));
}

struct ProgramRun {
  int status = 0;
  bool stopped = false;
  std::string stop;    // the stop's text
  std::string screen;  // what the program wrote on its console
};

// What the program said last, for whoever reads a finding.
inline void show_screen_tail(const std::string& said, std::size_t most = 6000) {
  std::fprintf(stderr, "%s\n", said.substr(said.size() > most ? said.size() - most : 0).c_str());
}

// One whole run of `body` (a program's main, without its command-line parsing) with `answers`
// on its console, in a session of its own (every module reset before and after).
inline ProgramRun run_whole_program(const std::string& answers, const std::function<int()>& body,
                                    const char* what) {
  std::istringstream in(answers);
  std::ostringstream screen;
  ProgramRun r;
  {
    Session session;
    units().set_console(&in, &screen, false);
    r.status = run_program([&] {
      try {
        return body();
      } catch (const ProgramStop& stop) {
        r.stopped = true;
        r.stop = stop.what();
        throw;
      }
    });
    r.screen = screen.str();
  }
  // ORVA_FUZZ_SHOW set: every run's screen on standard error, for whoever writes a target.
  if (std::getenv("ORVA_FUZZ_SHOW") != nullptr) {
    show_screen_tail(r.screen, r.screen.size());
    std::fprintf(stderr, "*** %s ended with status %d\n", what, r.status);
  }
  if (r.stopped && stops_are_findings()) {
    show_screen_tail(r.screen);
    std::fprintf(stderr, "*** %s stopped: %s\n", what, r.stop.c_str());
    fail("a program stopped");
  }
  return r;
}

// argv of a program run without arguments.
inline int run_main(const std::function<int(int, const char* const*)>& entry, const char* name) {
  const char* argv[] = {name, nullptr};
  return entry(1, argv);
}

}  // namespace orva::fuzz
