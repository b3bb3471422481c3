// The suite's error, warning and trace lines.
#pragma once

#include <cstdint>
#include <string_view>

namespace orva {

// Error (ierr < 0) or warning (ierr > 0) report of routine `name` at label `label` on unit
// `iunit`; nothing for ierr == 0. The status is never changed.
void ERRMES(std::string_view name, std::int32_t label, std::int32_t iunit, std::int32_t ierr);
// Trace lines framing the test print of an instrumented routine (first six characters of name).
void ENTMES(std::string_view name, std::int32_t iunit);
void LEAMES(std::string_view name, std::int32_t iunit);

// The report of a routine whose model is not built yet, called for work: the line
// "*** ERROR ***  OPTION NOT YET IMPLEMENTED :" with the routine's name on iunit, and ierr -1.
void option_not_yet_implemented(std::string_view name, std::int32_t iunit, std::int32_t& ierr);

}  // namespace orva
