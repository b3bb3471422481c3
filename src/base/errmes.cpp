/*
 * Formats the suite's status reports and trace lines and writes them to the unit the caller names.
 * Reports keep no state and leave the caller's status alone, except the one for an unbuilt option,
 * which sets it to an error.
 */
#include "base/errmes.h"

#include <string>

#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"

namespace orva {
namespace {

// "--- ENTERING ROUTINE  - F I L A D M  -" framed by two empty lines on each side.
void trace_lines(std::string_view text, std::string_view name, std::int32_t iunit) {
  std::string line = "     " + std::string(text);
  // Padding to six characters gives every name the same width, so the closing dash stays in one
  // column.
  for (char c : pad(name, 6)) {
    line += c;
    line += ' ';
  }
  line += " -";
  write_line(iunit, "");
  write_line(iunit, "");
  write_line(iunit, line);
  write_line(iunit, "");
  write_line(iunit, "");
}

}  // namespace

void ERRMES(std::string_view name, std::int32_t label, std::int32_t iunit, std::int32_t ierr) {
  if (ierr == 0) return;
  // The sign alone picks the heading; zero has already returned.
  const std::string_view head =
      ierr < 0 ? "*** ERROR RETURN FROM ROUTINE - " : "*** WARNING FROM ROUTINE - ";
  write_line(iunit, "");
  write_line(iunit, Line().x(1).a(head).a(name).str());
  write_line(iunit, Line().x(1).a("*** AT OR NEAR LABEL ").i(label, 4).a(", IERR =").i(ierr, 5)
                        .a("   ***")
                        .str());
  write_line(iunit, "");
}

void ENTMES(std::string_view name, std::int32_t iunit) {
  trace_lines("--- ENTERING ROUTINE  - ", name, iunit);
}

void LEAMES(std::string_view name, std::int32_t iunit) {
  trace_lines("--- LEAVING ROUTINE   - ", name, iunit);
}

void option_not_yet_implemented(std::string_view name, std::int32_t iunit, std::int32_t& ierr) {
  write_line(iunit, Line().a("*** ERROR ***  OPTION NOT YET IMPLEMENTED : ").a(name).str());
  // Negative, so a caller that passes it on to ERRMES gets the error heading.
  ierr = -1;
}

}  // namespace orva
