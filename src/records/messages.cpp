/*
 * Writes the framed error, warning, trace and completion messages of the library to a given unit,
 * line by line. The two trace entry points share one formatter and differ only in their wording.
 * The error report is the one routine here that can change its caller's data, through the status
 * it takes by reference.
 */
#include "records/messages.h"

#include <string>

#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"

namespace orva {
namespace {

void trace(std::string_view head, std::int32_t level, std::string_view tail, std::string_view name,
           std::int32_t iunit) {
  Line line;
  line.x(3).a(head).i(level, 2).a(tail);
  // The name is brought to six characters, then spelt with a blank after each, so FOUR2 prints as
  // "F O U R 2" followed by blanks up to the closing dash.
  for (char c : pad(name, 6)) line.a(std::string_view(&c, 1)).x(1);
  line.a(" -");
  write_line(iunit, "");
  write_line(iunit, "");
  write_line(iunit, line.str());
  write_line(iunit, "");
  write_line(iunit, "");
}

}  // namespace

void ERRORM(std::string_view name, std::int32_t label, std::int32_t iunit, std::int32_t& ierr) {
  // Both cases are fixed before anything is printed, because ierr itself may change below.
  const bool warning = ierr > 0;
  const bool unset = ierr == 0;
  write_line(iunit, "");
  if (warning) {
    write_line(iunit, Line().x(3).a("*** WARNING FROM ROUTINE - ").a(name).a(" -      ***").str());
  } else {
    write_line(iunit, Line().x(3).a("*** ERROR RETURN FROM ROUTINE - ").a(name).a(" - ***").str());
  }
  // The status is printed before it is replaced, so an unset one shows as "0?" and the next line
  // announces the -1.
  write_line(iunit, Line().x(3).a("*** AT OR NEAR LABEL ").i(label, 4).a(", IERR =").i(ierr, 5)
                        .a(unset ? "?  ***" : "   ***")
                        .str());
  if (unset) {
    write_line(iunit, Line().x(3).a("*** NB - IERR DECREMENTED TO -1          ***").str());
    ierr = -1;
  }
  write_line(iunit, "");
}

void ENTERM(std::string_view name, std::int32_t level, std::int32_t iunit) {
  trace("--- ENTERING LEVEL ", level, " ROUTINE  - ", name, iunit);
}

void LEAVEM(std::string_view name, std::int32_t level, std::int32_t iunit) {
  // One more blank after ROUTINE makes up for the shorter word LEAVING, so the names of both
  // traces start in the same column.
  trace("--- LEAVING LEVEL ", level, " ROUTINE   - ", name, iunit);
}

void ENDMSG(std::string_view name, std::int32_t iunit) {
  struct Known {
    std::string_view name;
    std::string_view text;
  };
  static constexpr Known kKnown[] = {
      {"KORVEL", "--- THE GORVAL INPUT MODULE   K O R V E L  "},
      {"BALDIX", "--- THE GORVAL STATIC MODULE  B A L D I X  "},
      {"FENTAR", "--- THE GORVAL DYNAMIC MODULE  F E N T A R "},
      {"GRIMSO", "--- THE GORVAL OUTPUT MODULE   G R I M S O "},
  };
  // The table is searched with six-character names, so the given name is brought to that length
  // before it is compared.
  const std::string key = pad(name, 6);
  std::string module_line;
  for (const auto& k : kKnown) {
    if (key == k.name) module_line = Line().x(3).a(k.text).a(" IS SUCCESSFULLY COMPLETED ---");
  }
  // An empty line means that no table name matched; the message then carries the name as given,
  // filled to six characters.
  if (module_line.empty()) {
    module_line = Line().x(3).a("--- AN UNKNOWN GORVAL MODULE     ").a(pad(name, 6)).x(4)
                      .a(" IS SUCCESSFULLY COMPLETED ---");
  }
  write_line(iunit, "");
  write_line(iunit, "");
  write_line(iunit,
             Line().x(3).a("---").t(25).a(" C O N G R A T U L A T I O N S ").x(18).a("---").str());
  write_line(iunit, "");
  write_line(iunit, "");
  write_line(iunit, module_line);
  write_line(iunit, "");
  write_line(iunit, "");
}

}  // namespace orva
