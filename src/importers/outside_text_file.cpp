#include "importers/outside_text_file.h"

#include <algorithm>

#include "base/format.h"
#include "base/units.h"

namespace orva {

int OutsideTextFile::read_line() {
  std::string raw;
  const int ios = units().read_line(unit_, raw);
  if (ios != 0) return ios;
  raw.resize(static_cast<std::size_t>(kLineLength), ' ');
  line_ = std::move(raw);
  ++lines_read_;
  return 0;
}

int OutsideTextFile::backspace() {
  const int ios = units().backspace(unit_);
  if (ios == 0 && lines_read_ > 0) --lines_read_;
  return ios;
}

int OutsideTextFile::rewind() {
  line_.assign(static_cast<std::size_t>(kLineLength), ' ');
  return units().rewind(unit_);
}

std::int32_t OutsideTextFile::column_of(std::string_view keyword) const {
  if (keyword.empty()) return 0;
  const std::size_t at = line_.find(keyword);
  return at == std::string::npos ? 0 : static_cast<std::int32_t>(at) + 1;
}

int OutsideTextFile::value_in_columns(std::int32_t first, std::int32_t last, double& v) const {
  first = std::max<std::int32_t>(first, 1);
  last = std::min(last, kLineLength);
  if (first > last) return 0;
  ListDirected field(std::string_view(line_).substr(static_cast<std::size_t>(first) - 1,
                                                    static_cast<std::size_t>(last - first) + 1));
  double value = 0.0;
  if (field.next_real(value)) {
    v = value;
  } else if (!field.ok()) {
    return kIoErrBadValue;
  }
  return 0;
}

int OutsideTextFile::value_after(std::string_view text, double& v) const {
  const std::int32_t at = column_of(text);
  const std::int32_t from = at > 0 ? at + static_cast<std::int32_t>(text.size())
                                   : static_cast<std::int32_t>(text.size());
  return value_in_columns(from, kLineLength, v);
}

ListRead OutsideTextFile::list_read() {
  return ListRead([this](std::string& line) {
    const int ios = read_line();
    if (ios == 0) line = line_;
    return ios;
  });
}

int OutsideTextFile::read_reals(std::span<double> values) {
  ListRead read = list_read();
  for (double& v : values) read(v);
  return read.status();
}

}  // namespace orva
