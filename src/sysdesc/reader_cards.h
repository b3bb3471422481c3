// Card-level steps that every group reader of the system description file repeats: packing a
// description into text words, giving up on a card that failed to decode, reading a description
// line with the end of the file reported.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/views.h"

namespace orva {

// Packs `text` (blank padded to nwords x 4 characters) into words first.. of `array`.
void pack_text(View1<std::int32_t> array, std::int32_t first, std::string_view text,
               std::int32_t nwords);

// A decoding error on the current card: one error, on to the next identifier card; false when
// the card decoded.
bool card_failed(std::int32_t& ierr);

// A description line of at most `length` characters; false when the file ended (the count set
// to -999, reported through ERRMES with `routine` and `label`). A line that fails to read counts
// one error and comes back empty.
bool read_description_line(std::string& text, std::int32_t length, std::string_view routine,
                           std::int32_t label, std::int32_t lpu, std::int32_t& ierr);

// The keyword of the next sub-group: the card in hand is read again (unless the file ended) and
// looked up in `table` in the scan's run mode. Returns FINDID's status with the table entry; at
// the end of the file the count is set to -999 and reported through ERRMES with `routine` and
// `label`.
std::int32_t next_subgroup(std::span<const std::string> table, bool second, std::int32_t& entry,
                           std::string_view routine, std::int32_t label, std::int32_t lpu,
                           std::int32_t& ierr);

}  // namespace orva
