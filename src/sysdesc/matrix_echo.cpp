/*
 * Composes the header and rows of a matrix echo as strings and leaves the printing to the caller;
 * the mass header is the general header brought to a fixed width.
 */
#include "sysdesc/matrix_echo.h"

#include "base/format.h"
#include "runadmin/unit_texts.h"

namespace orva {

std::string mass_matrix_header() {
  std::string text = matrix_unit_header("(M)", "(ML)");
  // The general header ends without trailing blanks, so it is filled up here; resize would also
  // cut a longer text at 75.
  text.resize(75, ' ');
  return text;
}

std::string matrix_unit_header(std::string_view translation, std::string_view rotation) {
  Line line;
  const std::string t = UNITTX(translation);
  const std::string r = UNITTX(rotation);
  // The step of 12 columns is the width of a blank and an E11.4 number in matrix_row.
  for (const int column : {6, 18, 30}) line.t(column).a(t);
  for (const int column : {42, 54, 66}) line.t(column).a(r);
  return line.str();
}

std::string matrix_row(std::string_view unit, std::int32_t unit_width,
                       std::span<const float, 6> values, MatrixRowForm form) {
  Line line;
  line.x(5).a(unit, unit_width);
  for (const float v : values) {
    if (form == MatrixRowForm::kScaledPE11_4) {
      line.pe(v, 11, 4, 1);
    } else {
      line.x(1).e(v, 11, 4);
    }
  }
  return line.str();
}

std::string mass_row_unit(std::int32_t row) { return row <= 3 ? "( )" : UNITTX("(L)"); }

}  // namespace orva
