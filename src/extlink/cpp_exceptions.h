// The exception capture of the bridge (cppException): an operation on the bridge side that
// catches an exception stores its text here, and the program side takes it (module
// CPPEXCEPTIONS_MOD). One capture per process; it holds the last text until it is taken.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orva {

// --- Bridge side ---------------------------------------------------------------------------
// Sets the occurred flag and keeps a copy of `text`.
void setCppException(std::string_view text);
// Clears the flag, copies the held text and its NUL into `buffer` (cppExceptionLength() + 1
// characters) and empties the held text.
void takeCppException(char* buffer);
bool cppExceptionOccurred();
std::int32_t cppExceptionLength();

// --- Program side --------------------------------------------------------------------------
namespace CPPEXCEPTIONS_MOD {

bool CPPEXCEPTIONOCCURRED();
// The captured text, taken out of the capture: empty when nothing is captured, "Unknown error"
// for a captured exception without text. Either way the capture is clear afterwards, so one
// failure is reported once.
std::string CATCHCPPEXCEPTION();

}  // namespace CPPEXCEPTIONS_MOD

}  // namespace orva
