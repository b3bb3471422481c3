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
// The header of a 6 x 6 matrix echo: the run's text for the generic unit `translation` at
// columns 6, 18 and 30 and for `rotation` at columns 42, 54 and 66 (no trailing blanks).
std::string matrix_unit_header(std::string_view translation, std::string_view rotation);
// How the six numbers of a row are written: a blank and E11.4 (0.dddd mantissa), or 1PE11.4
// (one digit before the point) with no blank between them.
enum class MatrixRowForm { kBlankE11_4, kScaledPE11_4 };
// Five blanks, the row's unit text cut or padded to `unit_width` characters, then the six
// values, each in exponent form 11 wide with 4 digits after the point, as `form` says.
std::string matrix_row(std::string_view unit, std::int32_t unit_width,
                       std::span<const float, 6> values,
                       MatrixRowForm form = MatrixRowForm::kBlankE11_4);
// The row unit of a mass-like matrix: "( )" for rows 1-3, the run's text for "(L)" below.
std::string mass_row_unit(std::int32_t row);

}  // namespace orva
