// Capital letters five rows high and five columns wide, for the program names framed on the
// screen at start and at the end of a run.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace orva {

inline constexpr int kBlockRows = 5;

// Row `row` (0..4) of `word` in block letters, letters `gap` blanks apart. Characters without a
// glyph are left blank.
std::string block_letter_row(std::string_view word, int row, int gap);

}  // namespace orva
