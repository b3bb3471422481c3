/*
 * Writes labelled values and arrays to an output unit in fixed columns, and answers small lookups
 * on option arrays and name lists. The scalar routines build their line on named(); the array
 * routines write array_header() and then pass a formatting lambda to rows(), which does the
 * splitting. Nothing is kept between calls. Counts are clamped to the data given, so a count that
 * is too large or negative reads nothing outside the span.
 */
#include "records/print_helpers.h"

#include <algorithm>

#include "base/constants.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"

namespace orva {
namespace {

// The name fills exactly six columns: shorter ones are padded and longer ones cut, so GRAVITY
// prints as GRAVIT.
Line named(std::string_view name) { return std::move(Line().x(7).a(pad(name, 6)).a(" : ")); }

// Prints n as passed, even where rows() then writes fewer values because the span is shorter.
void array_header(std::string_view name, std::int32_t n, std::int32_t iunit) {
  write_line(iunit, "");
  write_line(iunit, Line().x(7).a("ARRAY ").a(pad(name, 6)).a("(1:").i(n, 7).a(")  ").str());
  write_line(iunit, "");
}

// Writes the n values in rows of `per_row`, each value rendered by `field`.
template <class T, class Field>
void rows(std::span<const T> values, std::int32_t n, int per_row, std::int32_t iunit, Field field) {
  // Negative n is raised to 0 before the cast, which would otherwise turn it into a huge unsigned
  // count.
  const auto count = std::min<std::size_t>(static_cast<std::size_t>(std::max(n, 0)), values.size());
  for (std::size_t start = 0; start < count; start += static_cast<std::size_t>(per_row)) {
    Line line;
    const auto end = std::min(count, start + static_cast<std::size_t>(per_row));
    for (std::size_t k = start; k < end; ++k) field(line, values[k]);
    write_line(iunit, line.str());
  }
}

}  // namespace

void VARI1(std::string_view name, std::int32_t ival, std::int32_t iunit) {
  write_line(iunit, named(name).i(ival, 8).str());
}

void VARR1(std::string_view name, float rval, std::int32_t iunit) {
  // pe puts one digit before the point (1.23450E+02), whereas the e used for arrays starts with
  // zero (0.12345E+03).
  write_line(iunit, named(name).pe(rval, 12, 5).str());
}

void VARC1(std::string_view name, std::string_view text, std::int32_t iunit) {
  write_line(iunit, named(name).a(text).str());
}

void VARI5(std::string_view name1, std::int32_t ival1, std::string_view name2, std::int32_t ival2,
           std::string_view name3, std::int32_t ival3, std::string_view name4, std::int32_t ival4,
           std::string_view name5, std::int32_t ival5, std::int32_t iunit) {
  VARI1(name1, ival1, iunit);
  VARI1(name2, ival2, iunit);
  VARI1(name3, ival3, iunit);
  VARI1(name4, ival4, iunit);
  VARI1(name5, ival5, iunit);
}

void VARR5(std::string_view name1, float rval1, std::string_view name2, float rval2,
           std::string_view name3, float rval3, std::string_view name4, float rval4,
           std::string_view name5, float rval5, std::int32_t iunit) {
  VARR1(name1, rval1, iunit);
  VARR1(name2, rval2, iunit);
  VARR1(name3, rval3, iunit);
  VARR1(name4, rval4, iunit);
  VARR1(name5, rval5, iunit);
}

void IARCON(std::string_view name, std::int32_t n, std::span<const std::int32_t> iarr,
            std::int32_t iunit) {
  array_header(name, n, iunit);
  rows(iarr, n, 5, iunit, [](Line& l, std::int32_t v) { l.x(1).i(v, 12); });
}

void RARCON(std::string_view name, std::int32_t n, std::span<const float> rarr, std::int32_t iunit) {
  array_header(name, n, iunit);
  rows(rarr, n, 6, iunit, [](Line& l, float v) { l.x(1).e(v, 11, 4); });
}

void DARCON(std::string_view name, std::int32_t n, std::span<const double> darr,
            std::int32_t iunit) {
  array_header(name, n, iunit);
  rows(darr, n, 6, iunit, [](Line& l, double v) { l.x(1).e(v, 11, 4); });
}

void CARCON(std::string_view name, std::int32_t n, std::span<const std::complex<float>> carr,
            std::int32_t iunit) {
  array_header(name, n, iunit);
  // Each complex value takes 3 + 12 + 1 + 12 = 28 columns, real part first, so a full row is 84
  // wide.
  rows(carr, n, 3, iunit,
       [](Line& l, std::complex<float> v) { l.x(3).e(v.real(), 12, 5).x(1).e(v.imag(), 12, 5); });
}

void ARRLI1(std::string_view name, std::int32_t n, std::int32_t iunit) {
  write_line(iunit, Line().x(7).a(pad(name, 6)).a("(1:").i(n, 4).a(")  ").str());
}

// From 10 upward, entry 2 holds a routine number in its tens and that routine's option in its last
// digit. With ipr = {2, 35, 4}, routine 3 gets 5 for i = 2 and 4 for i = 3, while other routines
// get 0 for both. Entry 1 is never restricted, and below 10 entry 2 is a plain option.
std::int32_t IPROUT(std::span<const std::int32_t> ipr, std::int32_t i, std::int32_t irout) {
  // An index outside the array counts as an option switched off.
  if (i <= 0 || static_cast<std::size_t>(i) > ipr.size()) return 0;
  const std::int32_t option = View1(ipr)(i);
  if (option == 0) return 0;
  const std::int32_t entry2 = ipr.size() >= 2 ? ipr[1] : 0;
  if (i == 1 || entry2 < 10) return option;
  if (entry2 / 10 != irout) return 0;
  return i == 2 ? entry2 % 10 : option;
}

std::int32_t IGROUP(std::span<const std::string> list, std::string_view name, std::int32_t n) {
  if (n <= 0) return 0;
  // Both sides are brought to 12 characters, so trailing blanks and anything beyond the twelfth
  // character do not matter, but case does. Of duplicates, the first one wins.
  const std::string key = pad(name, 12);
  const auto count = std::min<std::size_t>(static_cast<std::size_t>(n), list.size());
  for (std::size_t k = 0; k < count; ++k) {
    if (pad(list[k], 12) == key) return static_cast<std::int32_t>(k + 1);
  }
  return 0;
}

void CHBLNK(std::string& text, std::int32_t n) {
  // The length of text never changes; a count beyond it blanks the whole string.
  const auto count = std::min<std::size_t>(static_cast<std::size_t>(std::max(n, 0)), text.size());
  std::fill_n(text.begin(), count, ' ');
}

float DEG(float x) { return x * kNearestDegreesPerRadianF; }
float RAD(float x) { return x * kRadiansPerDegreeF; }

}  // namespace orva
