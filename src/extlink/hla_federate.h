// The program side of the co-simulation federate (module HLA_GM): starting the Java ambassador,
// the error texts of the last bridge failure and the resign at the end of a run; and the inert
// variant that the input and post-processing programs link instead.
//
// None of these callers touches Java: each operation prepares its arguments and calls one flat
// bridge entry (java_bridge.h). Every operation runs under the floating-point guard.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "extlink/java_bridge.h"

namespace orva {

// Starts the ambassador: the class path (trailing blanks are not part of it) for the virtual
// machine, the log-file ambassador when `log_file_mode`. ierr: 0, or -2 with the failure
// recorded. On success AMBASSADOR_INITIALIZED becomes true for the rest of the run.
void INIT_HLA_AMBASSADOR(std::string_view class_path, bool log_file_mode, std::int32_t& ierr);

// Whether INIT_HLA_AMBASSADOR has succeeded.
bool AMBASSADOR_INITIALIZED();

// Whether this program reaches the HLA bridge (true; the inert variant says false).
bool IS_HLA_ENABLED();

// The error text and the detailed error text of the last bridge failure, blank padded to the
// text's length: "No data available" (detail: blank) after a read without data; the recorded
// texts after a failure; else, once the ambassador exists, what the Java side answers. ierr: 0,
// or -2 with the text left as it was when there is nothing to tell.
void GET_ERROR_MESSAGE(std::span<char> text, std::int32_t& ierr);
void GET_DETAILED_ERROR_MESSAGE(std::span<char> text, std::int32_t& ierr);

// Leaves the federation. Before the ambassador is initialised: -2 with the state recorded,
// nothing printed.
void RESIGN_FEDERATE(std::int32_t& ierr);

// The inert variant of the module.
namespace hla_inert {
bool IS_HLA_ENABLED();
// Does nothing: 0.
void RESIGN_FEDERATE(std::int32_t& ierr);
}  // namespace hla_inert

}  // namespace orva
