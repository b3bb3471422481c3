#include "geometry/list_output.h"

#include "base/format.h"
#include "base/machine_constants.h"
#include "base/units.h"

namespace orva {

ListOut& ListOut::a(std::string_view s) {
  if (after_number_) text_ += ' ';
  text_ += s;
  after_number_ = false;
  return *this;
}

ListOut& ListOut::i(std::int64_t v) {
  // Integers of the 32-bit range take twelve columns, wider ones twenty-one.
  const bool wide = v > 99999999999LL || v < -9999999999LL;
  text_ += fmt_i(v, wide ? 21 : 12);
  after_number_ = true;
  return *this;
}

void write_stdout(std::string_view line) { write_line(ISETMC(mc::kTerminalOut), line); }

void write_stdout_message(std::string_view message) { write_stdout(ListOut().a(message).str()); }

}  // namespace orva
