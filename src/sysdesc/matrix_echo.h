// Echo lines of the 6 x 6 body matrices that the body readers print: the column header of
// unit texts and the rows of six numbers.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orva {

// The 75-character header of a mass-like matrix: the run's text for "(M)" at columns 6, 18 and
// 30 and for "(ML)" at columns 42, 54 and 66.
std::string mass_matrix_header();
// Five blanks, the row's unit text cut or padded to `unit_width` characters, then the six
// values, each a blank and a number in exponent form 11 wide with 4 digits after the point.
std::string matrix_row(std::string_view unit, std::int32_t unit_width,
                       std::span<const float, 6> values);
// The row unit of a mass-like matrix: "( )" for rows 1-3, the run's text for "(L)" below.
std::string mass_row_unit(std::int32_t row);

}  // namespace orva
