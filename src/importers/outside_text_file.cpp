/*
 * Gives column lookups and list-directed reads one common view of a text unit. Every line comes in
 * through read_line, which fits it to 80 characters, keeps it in line_ and counts it. The column
 * methods look only at that kept line, so read_line must come first; statements pull further lines
 * through the same call and leave the last one they took as the current line.
 */
#include "importers/outside_text_file.h"

#include <algorithm>
#include <array>

#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/text_helpers.h"

namespace orva {

int OutsideTextFile::read_line() {
  std::string raw;
  // Reads into a local string, so a failed read or the end of the file leaves the current line and
  // the counter as they were.
  const int ios = units().read_line(unit_, raw);
  if (ios != 0) return ios;
  raw.resize(static_cast<std::size_t>(kLineLength), ' ');
  line_ = std::move(raw);
  ++lines_read_;
  return 0;
}

// Moves only the unit: line_ still shows the line stepped over until the next read. The counter
// stops at 0, which matters after a reset.
int OutsideTextFile::backspace() {
  const int ios = units().backspace(unit_);
  if (ios == 0 && lines_read_ > 0) --lines_read_;
  return ios;
}

// Blanks the current line but leaves the counter, which the caller resets separately.
int OutsideTextFile::rewind() {
  line_.assign(static_cast<std::size_t>(kLineLength), ' ');
  return units().rewind(unit_);
}

std::int32_t OutsideTextFile::column_of(std::string_view keyword) const {
  // find would report an empty keyword at column 1, so it is answered as absent first.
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
  // Three outcomes: a value is stored, an empty field returns 0 with v unchanged, and an
  // unreadable one returns the error, also with v unchanged.
  if (field.next_real(value)) {
    v = value;
  } else if (!field.ok()) {
    return kIoErrBadValue;
  }
  return 0;
}

int OutsideTextFile::value_after(std::string_view text, double& v) const {
  const std::int32_t at = column_of(text);
  // With "FREQUENCY =" (11 characters) found at column 2, reading starts at column 13.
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

std::int32_t OutsideTextFile::leading_values(std::span<const double> list, double sentinel) {
  std::int32_t n = 0;
  for (const double v : list) {
    // Exact comparison is enough because unfilled entries still hold the very preset.
    if (v == sentinel) break;
    ++n;
  }
  return n;
}

int OutsideTextFile::value_list(std::int32_t from, std::span<double> list, double sentinel) {
  constexpr std::int32_t kMaxWords = 50, kWordLength = 16;
  const std::int32_t capacity = static_cast<std::int32_t>(list.size());
  from = std::max<std::int32_t>(from, 1);
  std::int32_t nwords = 0;
  if (from <= kLineLength) {
    const std::string_view rest = std::string_view(line_).substr(static_cast<std::size_t>(from) - 1);
    std::array<std::string, kMaxWords> words;
    words.fill(std::string(kWordLength, ' '));
    std::int32_t nchar = static_cast<std::int32_t>(rest.size());
    SPLIT(rest, nchar, words, nwords, kMaxWords);
    // As many items of the rest as it holds words: a word that is no number ends them.
    ListDirected items(rest);
    const std::int32_t n = std::min(nwords, capacity);
    const View1<double> entry(list);
    for (std::int32_t k = 1; k <= n; ++k) {
      double v = 0.0;
      // An empty item keeps the preset but uses up one of the n turns.
      if (items.next_real(v)) {
        entry(k) = v;
      } else if (!items.ok() || items.at_end()) {
        break;
      }
    }
    nwords = n;
  }
  // Counts entries really filled, not words: "KEY 1 x 3" has three words, but reading ends at x,
  // leading is 1 and the statement starts at entry 2.
  const std::int32_t leading =
      leading_values(list.first(static_cast<std::size_t>(nwords)), sentinel);
  ListRead read = list_read();
  // Entries behind an early sentinel are read again: 1, -999.0, 3 followed by a line "7 8" becomes
  // 1, 7, 8.
  for (double& v : list.subspan(static_cast<std::size_t>(leading))) read(v);
  return read.status();
}

}  // namespace orva
