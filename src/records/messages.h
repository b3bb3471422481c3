// Error, warning and trace lines of the utility library (the keyed record store and the signal
// utilities report through these, not through ERRMES).
#pragma once

#include <cstdint>
#include <string_view>

namespace orva {

// Error (ierr < 0) or warning (ierr > 0) report of routine `name` at `label`. A status of 0
// means a failure whose status was never set: it is reported as an error and ierr becomes -1,
// so the caller still returns an error. ierr is changed only when it was 0.
void ERRORM(std::string_view name, std::int32_t label, std::int32_t iunit, std::int32_t& ierr);
// Trace lines on entering and leaving a routine, with its nesting level.
void ENTERM(std::string_view name, std::int32_t level, std::int32_t iunit);
void LEAVEM(std::string_view name, std::int32_t level, std::int32_t iunit);
// End-of-run message of the program whose six-character module name is `name`.
void ENDMSG(std::string_view name, std::int32_t iunit);

}  // namespace orva
