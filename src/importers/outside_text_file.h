// The one reader of the importers' outside text files: a formatted file on a unit of the unit
// table, seen as lines of 80 characters (longer lines are cut, shorter ones padded with blanks).
// It finds keywords, takes numbers from a line, and starts list-directed read statements on the
// cut lines, so that a number beyond column 80 is never seen by any read.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/list_read.h"

namespace orva {

class OutsideTextFile {
 public:
  static constexpr std::int32_t kLineLength = 80;

  explicit OutsideTextFile(std::int32_t unit) : unit_(unit), line_(kLineLength, ' ') {}

  std::int32_t unit() const { return unit_; }

  // Reads the next line into the current line; 0, kIoEnd at the end of the file, or the unit
  // table's status. Every line read counts one on the line counter.
  int read_line();
  // Steps back one line: the next read gives the current line again. The counter counts one less.
  int backspace();
  int rewind();

  // The current line, always 80 characters.
  const std::string& line() const { return line_; }
  // The 1-based column where `keyword` starts in the current line (case-sensitive), 0 if absent.
  std::int32_t column_of(std::string_view keyword) const;

  // Lines read since the counter was last set to 0, for messages naming a line.
  std::int32_t lines_read() const { return lines_read_; }
  void reset_line_counter() { lines_read_ = 0; }

  // One real read list-directed from columns first..last of the current line (clipped to
  // 1..80). 0 (also when the field holds no value: `v` is then unchanged) or kIoErrBadValue.
  int value_in_columns(std::int32_t first, std::int32_t last, double& v) const;
  // The real that follows the first `text` of the current line; when `text` is absent the value
  // is read from column len(text) on.
  int value_after(std::string_view text, double& v) const;

  // A list-directed statement starting on the next line; the lines it takes are cut lines and
  // count on the line counter. The statement must not outlive this reader.
  ListRead list_read();
  // A statement of n reals into `values` (absent items keep theirs); the ListRead status.
  int read_reals(std::span<double> values);

  // The value list that a keyword opens on the current line, for lists preset to `sentinel`:
  // the words of columns `from`..80 (split at blanks and commas, at most 50) are read into the
  // first entries (at most list.size(); a word that is no number ends them quietly); then one
  // statement from the next line fills the entries after the leading ones that differ from the
  // sentinel, up to the end of the list. That statement consumes at least one line even when
  // the list is full. Returns its status (0, kIoEnd, kIoErrBadValue, ...).
  int value_list(std::int32_t from, std::span<double> list, double sentinel);
  // The number of leading entries of `list` that differ from `sentinel`.
  static std::int32_t leading_values(std::span<const double> list, double sentinel);

 private:
  std::int32_t unit_;
  std::string line_;
  std::int32_t lines_read_ = 0;
};

}  // namespace orva
