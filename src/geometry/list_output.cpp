#include "geometry/list_output.h"

#include "base/fixed_text.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/units.h"
#include "geometry/exception_list.h"

namespace orva {

ListOut& ListOut::a(std::string_view s) {
  if (after_number_) text_ += ' ';
  text_ += s;
  first_item_ = false;
  after_number_ = false;
  return *this;
}

ListOut& ListOut::i(std::int64_t v) {
  // Integers of the 32-bit range take eleven columns, wider ones twenty, each after a separating
  // blank; the line's leading blank is the separator of a first item.
  const bool wide = v > 99999999999LL || v < -9999999999LL;
  const int width = wide ? 20 : 11;
  text_ += fmt_i(v, first_item_ ? width : width + 1);
  first_item_ = false;
  after_number_ = true;
  return *this;
}

ListOut& ListOut::r(double v) {
  if (!first_item_) text_ += ' ';
  text_ += rtrim(fmt_g(v, 25, 17, 3));
  first_item_ = false;
  after_number_ = true;
  return *this;
}

void write_stdout(std::string_view line) { write_line(ISETMC(mc::kTerminalOut), line); }

void write_stdout_message(std::string_view message) { write_stdout(ListOut().a(message).str()); }

void write_stdout_error(std::initializer_list<std::string_view> lines,
                        const Where& at) {
  std::string text;
  for (const std::string_view line : lines) {
    write_stdout(line);
    if (!text.empty()) text += ' ';
    text += trim(line);
  }
  EXCEPTION_MOD::THROW_MESSAGE(text, SOURCELOCATION(at));
}

void write_stdout_error(std::string_view message, const Where& at) {
  write_stdout_error({ListOut().a(message).str()}, at);
}

}  // namespace orva
