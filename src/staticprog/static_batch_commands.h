// The static program's batch command file (or, with "gbatch", standard input driven through a
// pipe): one command per call, its arguments checked and stored in STATIC_BATCH_ARGUMENTS, and one
// status line on standard output for the command before it.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace orva {

// INTOK: LOW <= VALUE <= HIGH.
constexpr bool INTOK(std::int32_t VALUE, std::int32_t LOW, std::int32_t HIGH) {
  return LOW <= VALUE && VALUE <= HIGH;
}

// Reads the next command of CMDSRC (a file name, or "gbatch"/"GBATCH" for standard input; the
// source is connected on the first call, NLINE 0). Every call after the first first writes the
// previous command's status line (0, 1 after a CALC_EQ that found no equilibrium, -1 when
// LAST_COMMAND_OK is false, which is then set true again). COMMAND receives the command word.
// ierr: 0; -3 the file cannot be opened; -4 an argument cannot be read; -2 an identifier is not
// defined; -5 the CALC_EIG tables cannot be had; -1 any other error (too few tokens, a range,
// an unknown command, the end of the source), each after ERRMES "READSTATICPAR" (label 100, or
// 1001-1005 in MOD_BALL_VOL). In gbatch mode an error is preceded by a status line -1.
void READSTATICPAR(std::string_view CMDSRC, std::int32_t& NLINE, bool& LAST_COMMAND_OK,
                   std::int32_t& LUNCMD, std::int32_t LPU, std::string& COMMAND,
                   std::int32_t& ierr);

// The command reader's own state for the run (module state).
struct StaticCommandSource {
  bool from_input = false;       // gbatch: standard input
  std::string previous;          // the command word returned last
  // Where the status lines go when not on unit 6: a gbatch run keeps standard output for them
  // alone and sends unit 6 to standard error.
  std::ostream* status_out = nullptr;
  // A status line that was not 0 has been written: the run ends with an error status.
  bool status_not_zero = false;
};
StaticCommandSource& static_command_source();
void reset_static_command_source();

}  // namespace orva
