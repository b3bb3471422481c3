// What the wind-field routines share among themselves: message lines, the checks every
// initialiser makes first, the profile factors, and the allocation of the planes, the window
// and the averages. Not for callers outside the wind field.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "fields/lutrava.h"

namespace orva::lutrava_support {

inline constexpr std::size_t kNameLength = 256;

// One message line (one blank and the text) on LPU when it is positive.
void say(std::string_view text);
// The same on standard output.
void say_stdout(std::string_view text);
// A name as the messages print it: padded or cut to 256 characters.
std::string name256(std::string_view name);
// The name a file is opened by: trailing blanks dropped.
std::string file_name(std::string_view name);

// Entry checks of the initialisers, in the order each one makes them; true when it may go on.
// LPU set (else the standard-output line, STATUS -1).
bool lpu_set(std::int32_t& STATUS);
// No field held (else the warning; STATUS unchanged).
bool no_field_held();
// LFU1 positive, not 6 and not LPU (else the unit line, STATUS -1); with `report` the
// "LFU1 value set to" line follows.
bool lfu1_usable(std::int32_t& STATUS, bool report = true);
// The window size at least 2 (else the line, STATUS -1).
bool window_usable(std::int32_t nwin, std::int32_t& STATUS);
// LFU2 and LFU3 of a streamed field: `check_lfu3` also checks LFU3 (positive, not 6, unlike
// every other unit), else only LFU2 against LFU1 and LPU. Reports both units either way.
bool further_units_usable(bool check_lfu3, std::int32_t& STATUS);

// False (STATUS -1 and the two-line report naming `routine`) when the card reader refused the
// card it read last.
bool card_accepted(std::string_view routine, std::int32_t& STATUS);
// A wind time-series file through the card reader from its first card: the field (1, 1, NT)
// and its averages; `cards_read` runs once the last card is read. False (STATUS set) on failure.
bool series_from_cards(std::string_view routine, const std::function<void()>& cards_read,
                       std::int32_t& STATUS);

// At least one grid level (else the line, STATUS -1).
bool levels_usable(std::int32_t nz, std::int32_t& STATUS);
// A profile table of at least one row of `ncol` values in `table_size` values (else the line,
// STATUS -1).
bool profile_usable(std::int32_t nrow, std::size_t table_size, std::int32_t ncol,
                    std::int32_t& STATUS);

// The factors of a profile table of `ncol` columns (height first, rows in ascending height)
// at height z: out receives columns 2..ncol. Rows nearest below and above are interpolated;
// outside the table the first or last row holds.
void profile_factors(float z, std::span<const float> table, std::int32_t ncol, std::int32_t nrow,
                     std::span<float> out);

// A streamed field's window of nwin planes of DOMAIN(1) x DOMAIN(2) points no larger than twice
// the values its file on LFU1 holds (plus a margin), else the line, STATUS -1: the window is
// sized by counts of the input before anything is read.
bool window_within_field(std::int32_t nwin, std::int32_t& STATUS);
// The three plane arrays as (ny, nz, np), with their messages; false (STATUS -1) on failure.
bool allocate_planes(std::int32_t ny, std::int32_t nz, std::int32_t np, std::int32_t& STATUS);
// The window list of NWIN slots holding planes 1, 2, ... (cyclically within NT), and the read
// buffer of `plane_bytes` per slot. False on failure (no message: the caller gives its own).
bool allocate_window(std::int64_t plane_bytes);
// The averages of the planes held, with their messages; false (STATUS -1) on failure.
bool allocate_averages(std::int32_t& STATUS);

// Turbulence box: counts (NT, NY, NZ) of at least 1 and a positive mean speed (else the line,
// STATUS -1).
bool box_grid_usable(std::span<const std::int32_t, 3> counts, float umean, std::int32_t& STATUS);
// Turbulence box: each of the three files (u', v', w') at least as long as its planes (else
// the line, STATUS -1); a file that is not there is left to its open.
bool box_files_long_enough(std::span<const std::string_view, 3> files, std::int32_t& STATUS);
// Turbulence box: SHEAR, the window list and its read buffer, with their messages; SHEAR filled
// from the profile table of `ncol` columns (height, mean-profile factor, u, v, w scales).
bool box_window_allocated(std::span<const float> profile, std::int32_t ncol, std::int32_t nlev,
                          std::int32_t& STATUS);
// Turbulence box: the three files opened on LFU1, LFU2, LFU3, with their messages, and the
// first window read.
bool box_files_read(std::span<const std::string_view, 3> files, std::int32_t& STATUS);

// Full-field file pair: opens and identifies the binary file on LFU1, reads the summary file
// on LFU2 and the header, and checks that the two files agree and that the header describes a
// grid the file holds whole. False (STATUS set) when the set-up must end.
bool full_field_files_read(std::string_view ff_file, std::string_view sum_file,
                           std::int32_t& STATUS);
// Full-field file pair: the grid report, counts in `digits` columns.
void full_field_report(std::int32_t digits);
// Full-field file pair: planes, window and buffer allocated, the first window read (STATUS as
// the read leaves it) and the geometry of the query derived. False when an allocation fails.
bool full_field_window_read(std::int32_t& STATUS);
// Full-field file pair: the window holds the planes that pass while the wind crosses `width`;
// else the report (`minimum_text` before the least number, the window size in `digits`
// columns) and STATUS -1.
bool full_field_window_long_enough(double width, std::string_view minimum_text, std::int32_t digits,
                                   std::int32_t& STATUS);

// Opens an existing file for byte-stream reading on `unit`; the unit table's status.
int open_stream(std::int32_t unit, std::string_view name);
// Bytes of the file `name`, -1 when it cannot be told (a missing file: its open reports it).
std::int64_t file_bytes(std::string_view name);

// The count of elements of an (n1, n2, n3) array, false when a count is not positive or the
// product passes what the window may hold.
bool element_count(std::int64_t n1, std::int64_t n2, std::int64_t n3, std::int64_t& n);

}  // namespace orva::lutrava_support
