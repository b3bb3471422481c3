// What the readers of the environment states share: messages, headings, the state identifier
// and its registration, the running word counts and the records of the state arrays.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "base/fixed_text.h"
#include "base/views.h"

namespace orva::environment {

// A blank line, then the text one column in.
void error_line(std::string_view text, std::int32_t unit);
// Lines written on the print unit and, in interactive run mode (IRUNMO 0), on the screen too,
// after two blank lines.
void fatal_lines(std::initializer_list<std::string_view> lines, std::int32_t irunmo,
                 std::int32_t iterm, std::int32_t iunit);
// Two blank lines and the framed heading of a state (second scan).
void state_heading(std::string_view title, std::int32_t iunit);
// An E11.4 column line: `lead` blanks, then the values separated by `gap` blanks.
std::string number_line(std::span<const float> values, int lead, int gap);

// Reads the next card and its first item, the state identifier (8 characters); false after a
// card-reader error (counted, skipped).
bool read_identifier(FixedText& id, std::int32_t& ierr);

// The text of a duplicate identifier: `indent` blanks, "*** ERROR ***  MULTIPLE USE OF ", the
// kind's words, `tail` and the identifier.
struct DuplicateText {
  std::string_view kind;
  std::string_view tail;
  int indent;
};
// Second scan: registers identifier `id` of state k in namespace `ns` (created with state 1)
// and, when echoing, prints two blank lines and `echo_text` with the identifier. False when the
// state ends: a duplicate (status -999, ERRMES label 8050) or a failure of the map (one error,
// reported through ERRMES with `routine`).
bool register_identifier(std::string_view routine, std::int32_t ns, std::int32_t k,
                         const FixedText& id, const DuplicateText& duplicate,
                         std::string_view echo_text, bool echo, std::int32_t irunmo,
                         std::int32_t iterm, std::int32_t iunit, std::int32_t& ierr);

// Reads the next card's count N (at least 1); a bad count is one error and its report line (also
// printed when echoing, after a blank line). False after a card-reader error or a bad count, on
// the next identifier card.
bool read_count(std::string_view text, std::string_view name, std::int32_t& n, bool echo,
                std::int32_t iunit, std::int32_t& ierr);

// Looks the current card up among the n identifiers of a sub-group table, passing over empty
// cards (one error each). Returns the entry, 0 for a card not in the table, or -1 at the end of
// the file (status -999, reported through ERRMES with `routine` and `label`).
std::int32_t find_sub_group(std::span<const std::string> table, std::int32_t n,
                            std::string_view routine, std::int32_t label, std::int32_t pass,
                            std::int32_t ifile, std::int32_t irunmo, std::int32_t iterm,
                            std::int32_t iunit, std::int32_t& ierr);

// Adds n words to a running count; a count that would not fit 32 bits is one error.
bool add_words(std::int32_t& total, std::int64_t n, std::int32_t iunit, std::int32_t& ierr);

// The n words from `start` of an array, cleared: a record the second scan fills. An empty view
// and one error when the array has no room for it.
template <class T>
View1<T> record(std::span<T> array, std::int64_t start, std::int64_t n, std::int32_t& ierr) {
  const View1<T> all(array);
  if (start < 1 || n < 0 || start > INT32_MAX || n > INT32_MAX) {
    --ierr;
    return {};
  }
  std::int32_t status = 0;
  const View1<T> part =
      all.subview(static_cast<std::int32_t>(start), static_cast<std::int32_t>(n), status);
  if (status != 0) --ierr;
  for (T& w : part) w = T{};
  return part;
}

}  // namespace orva::environment
