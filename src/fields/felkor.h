// The current field of the program (module FELKOR), as far as the run administration's current
// set-up needs it: a field from a current input file or from a stationary profile, its printed
// report and the texts of its status codes.
//
// This is the least the set-up relies on; the full current library (reading of the current
// input file's data groups, the other current types and the velocity queries) takes its place
// behind the same routines.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/fixed_text.h"

namespace orva::FELKOR {

// Current type codes of the field.
inline constexpr std::int32_t kNoField = 0;
inline constexpr std::int32_t kShearCurrent = 2;  // a stationary profile
// Status codes.
inline constexpr std::int32_t kTooFewPoints = -13;
inline constexpr std::int32_t kUnknownMode = -7;
inline constexpr std::int32_t kFileNotOpened = -99;

inline constexpr std::size_t kFileNameLength = 255;
inline constexpr std::size_t kTextLength = 80;

// Makes the current input file `fname` (255 characters, blank padded), read on `iunit`, the
// current field in place of any earlier one. ierr: 0, or -99 when the file cannot be opened.
// The unit is closed again before return.
void INITIALIZE_FELKOR(std::int32_t iunit, std::string_view fname, std::int32_t& ierr);

// Mode 1: a stationary profile of n levels, n speeds and n directions, one after another in
// prof, replaces any earlier field. The other arguments serve the other modes and are not read
// for mode 1. ierr (left as it was on success): -13 when n < 1, -7 for another mode.
void SET_CURRENT(std::int32_t mode, std::int32_t n, std::span<const float> prof,
                 std::int32_t nline, std::span<const std::int32_t> lineptr,
                 std::span<const float> dir, std::span<const float> speed,
                 std::span<const float> zlev, std::span<const float> linexy, std::int32_t& ierr);

// Prints the field's report on iunit: a blank line, the title, a blank line and, for
// `level` 2 or less, its data. Every printed line begins with the layout item `prefix` (80
// characters; "nX" gives n blanks). ierr -1 (nothing printed) when there is no field.
void GET_FELKOR_INFO(std::int32_t iunit, std::int32_t level, std::string_view prefix,
                     std::int32_t& ierr);

// The message and the hint (80 characters each) of status ierr; for a status without texts,
// those of the previous call (blank before the first).
void GET_FELKOR_ERROR(FixedText& errtext, FixedText& hinttext, std::int32_t ierr);

// What the field holds.
struct State {
  std::int32_t icurtype = kNoField;
  bool from_file = false;
  std::int32_t unit = 0;  // unit of the last current input file
  std::string curfile;    // its name, adjusted left, 255 characters
  std::int32_t npoints = 0;
  std::vector<float> levels, speeds, directions;
  std::string errtxt = std::string(kTextLength, ' ');
  std::string hinttxt = std::string(kTextLength, ' ');
};
const State& state();
// No field, as at program start.
void reset();

}  // namespace orva::FELKOR
