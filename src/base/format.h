// Fortran-style number formatting and reading: the one place that renders the edit descriptors
// of the reports and reads numbers from text.
//
// Output rules: a value that does not fit its field gives a field of asterisks; rounding is to
// the nearest representable decimal, ties away from zero, taken from the exact binary value
// (a float passed here is first widened to double, which is exact). A negative value keeps its
// minus sign even when it rounds to zero, as does negative zero ("-0.00"). NaN and infinities
// print as "NaN", "Inf"/"Infinity" right-justified (asterisks when even that does not fit).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orva {

// Iw or Iw.m (m: minimum digits, zero-filled).
std::string fmt_i(std::int64_t v, int w, int m = -1);
// Fw.d
std::string fmt_f(double v, int w, int d);
// Ew.d or Ew.dEe: mantissa 0.ddd (e == 0: two exponent digits as "E+xx", three as "+xxx").
std::string fmt_e(double v, int w, int d, int e = 0);
// kPEw.d[Ee] with scale factor k (1PE12.5 gives 1.23450E+02).
std::string fmt_pe(double v, int w, int d, int k = 1, int e = 0);
// ESw.d[Ee]: scientific form, one nonzero digit before the point.
std::string fmt_es(double v, int w, int d, int e = 0);
// Dw.d: as Ew.d with the letter D.
std::string fmt_d(double v, int w, int d);
// Gw.d[Ee]: F form for 0.1 <= |v| < 10**d (after rounding), followed by 4 (e + 2) blanks,
// else E form. Zero takes the F form with d - 1 decimals.
std::string fmt_g(double v, int w, int d, int e = 0);
// Aw: longer texts keep their leftmost w characters, shorter ones are right-justified.
// fmt_a(s) is plain A: the whole text.
std::string fmt_a(std::string_view s, int w);
inline std::string fmt_a(std::string_view s) { return std::string(s); }
// Lw
std::string fmt_l(bool v, int w);
// nX
inline std::string fmt_x(int n) { return std::string(n > 0 ? n : 0, ' '); }

// Builds one output record field by field:
//   Line().x(1).a("*** AT OR NEAR LABEL ").i(label, 4).str()
// X and T only move the position: blanks appear where a later field is written beyond the end,
// so a record never ends in blanks that came from positioning alone.
class Line {
 public:
  Line& i(std::int64_t v, int w, int m = -1) { return add(fmt_i(v, w, m)); }
  Line& f(double v, int w, int d) { return add(fmt_f(v, w, d)); }
  Line& e(double v, int w, int d, int e = 0) { return add(fmt_e(v, w, d, e)); }
  Line& pe(double v, int w, int d, int k = 1, int e = 0) { return add(fmt_pe(v, w, d, k, e)); }
  Line& es(double v, int w, int d, int e = 0) { return add(fmt_es(v, w, d, e)); }
  Line& g(double v, int w, int d, int e = 0) { return add(fmt_g(v, w, d, e)); }
  Line& a(std::string_view s) { return add(s); }
  Line& a(std::string_view s, int w) { return add(fmt_a(s, w)); }
  Line& l(bool v, int w) { return add(fmt_l(v, w)); }
  Line& x(int n) {
    if (n > 0) pos_ += static_cast<std::size_t>(n);
    return *this;
  }
  // Tn: continue at column n (1-based), padding with blanks or overwriting.
  Line& t(int column);
  const std::string& str() const { return text_; }
  operator const std::string&() const { return text_; }

 private:
  Line& add(std::string_view s) {
    if (pos_ == text_.size()) {
      text_ += s;
      pos_ += s.size();
      return *this;
    }
    return place(s);
  }
  Line& place(std::string_view s);
  std::string text_;
  std::size_t pos_ = 0;
};

// --- Reading -------------------------------------------------------------------------------

// A whole field as a number in free form: optional blanks, sign, digits with an optional point,
// optional exponent introduced by E, D, Q (either case) or by a bare sign ("1.5+3"). Blanks
// around the number are ignored. False when the field is not a number (nothing is stored).
bool parse_real(std::string_view field, double& value);
// A whole field as an integer (optional sign, digits; blanks around ignored). False on anything
// else or on overflow of 64 bits.
bool parse_int(std::string_view field, std::int64_t& value);

// Formatted input of one fixed field (Iw, Fw.d, Ew.d): blanks inside the field are ignored, or
// count as zeros with blank_zero; an all-blank field is 0; Fw.d without a point in the field
// places an implied point before the last d digits. False when the field is not a number.
bool read_field_int(std::string_view field, bool blank_zero, std::int64_t& value);
bool read_field_real(std::string_view field, int d, bool blank_zero, double& value);

// List-directed ("free format") reading of one record: values separated by blanks or a comma,
// "r*c" repeats c r times, "r*" gives r absent values, an empty item between two commas is
// absent, a slash ends the record's values. Absent values leave the output unchanged. A complex
// value is one item "(a,b)": real part and imaginary part in parentheses, separated by a comma
// (blanks around either part allowed); it must close on its record.
class ListDirected {
 public:
  explicit ListDirected(std::string_view record);
  // The next value; false (and `v` unchanged) at the end of the values or when the item is
  // absent; `ok` turns false when an item is present but not a number of the asked type.
  bool next_real(double& v);
  bool next_int(std::int64_t& v);
  bool next_text(std::string& v);  // a word, or a quoted text with doubled quotes inside
  bool next_complex(double& re, double& im);  // "(a,b)"; both unchanged when false
  // Passes over up to `most` values, absent ones too, as next_real would take them, a repeat
  // item "r*c" at once: the number passed over (`ok` turns false on an item that is no real).
  std::int64_t skip_reals(std::int64_t most);
  bool at_end() const;
  // A slash ends the record's values, and with them a read statement's.
  bool at_slash() const;
  bool ok() const { return ok_; }

 private:
  bool next_item(std::string& item, bool& absent);
  std::string record_;
  std::size_t pos_ = 0;
  int repeat_left_ = 0;
  std::string repeat_item_;
  bool repeat_absent_ = false;
  bool slash_ = false;
  bool ok_ = true;
};

}  // namespace orva
