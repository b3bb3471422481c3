#include "sysdesc/matrix_echo.h"

#include "base/format.h"
#include "runadmin/unit_texts.h"

namespace orva {

std::string mass_matrix_header() {
  Line line;
  const std::string m = UNITTX("(M)");
  const std::string ml = UNITTX("(ML)");
  for (const int column : {6, 18, 30}) line.t(column).a(m);
  for (const int column : {42, 54, 66}) line.t(column).a(ml);
  std::string text = line.str();
  text.resize(75, ' ');
  return text;
}

std::string matrix_row(std::string_view unit, std::int32_t unit_width,
                       std::span<const float, 6> values) {
  Line line;
  line.x(5).a(unit, unit_width);
  for (const float v : values) line.x(1).e(v, 11, 4);
  return line.str();
}

std::string mass_row_unit(std::int32_t row) { return row <= 3 ? "( )" : UNITTX("(L)"); }

}  // namespace orva
