/*
 * Sends lines to a unit, renders numbers in fixed-width fields and reports refused groups.
 */
#include "syswriter/card_sink.h"

#include <cmath>
#include <string>

#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"

namespace orva {

int UnitSink::write(std::string_view line) { return write_line(unit_, line); }

bool fixed_field(double value, int w, int d, std::string& out) {
  std::string f = fmt_f(value, w, d);
  if (f.empty() || f.front() != '*') {
    out = std::move(f);
    return true;
  }
  // "1.", the decimals and "E+xx", and the sign.
  const int room = w - 6 - (std::signbit(value) ? 1 : 0);
  // Three-digit exponents do not fit the four characters counted for E+xx, hence the 1e99 bound.
  // -1.0E12 in width 7 leaves room 0 and is refused.
  if (!std::isfinite(value) || room < 1 || std::fabs(value) >= 1e99) return false;
  out = fmt_pe(value, w, room < 3 ? room : 3);
  return out.front() != '*';
}

void refuse_group(std::string_view writer, std::string_view what, std::int32_t lunpri,
                  std::int32_t label, int& ierr) {
  write_line(lunpri,
             std::string(" *** ERROR *** ") + std::string(writer) + ": " + std::string(what));
  // Set first, because ERRMES is handed ierr.
  ierr = -1;
  ERRMES(writer, label, lunpri, ierr);
}

}  // namespace orva
