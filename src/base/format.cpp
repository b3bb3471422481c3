#include "base/format.h"

#include <algorithm>

#include "base/format_into.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace orva {

namespace {

std::string stars(int w) { return std::string(w > 0 ? w : 0, '*'); }

// Right-justifies `s` in a field of `w`, or gives asterisks when it does not fit.
std::string justify(std::string_view s, int w) {
  if (w <= 0) return {};
  const auto width = static_cast<std::size_t>(w);
  if (s.size() > width) return stars(w);
  std::string out(width - s.size(), ' ');
  out += s;
  return out;
}

// NaN and infinities in a numeric field of width w.
std::string non_finite(double v, int w) {
  if (std::isnan(v)) return w >= 3 ? justify("NaN", w) : stars(w);
  if (std::signbit(v)) {
    if (w >= 9) return justify("-Infinity", w);
    return w >= 4 ? justify("-Inf", w) : stars(w);
  }
  if (w >= 8) return justify("Infinity", w);
  return w >= 3 ? justify("Inf", w) : stars(w);
}

// Decimal digits of a positive finite double, from the standard library's exact, correctly
// rounded conversion. The digits live in a stack buffer for the usual precisions; only long
// expansions (exact ties, wide fields) use the heap.
class DigitSource {
 public:
  // Generates p significant digits (correctly rounded by the library); returns x with
  // a ~ 0.d1d2...dp x 10^x. The digits are at digits()[0..p).
  int generate(double a, int p) {
    const std::size_t need = static_cast<std::size_t>(p) + 16;
    char* b = small_;
    if (need > sizeof small_) {
      big_.resize(need);
      b = big_.data();
    }
    const auto res = std::to_chars(b, b + need - 1, a, std::chars_format::scientific, p - 1);
    *res.ptr = '\0';
    // Form: d.ddd...e+XX (no point when p == 1).
    const char* e = b + (p > 1 ? p + 1 : 1);
    int ex = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), b + need, ex);
    if (p > 1) {
      b[1] = b[0];
      digits_ = b + 1;
    } else {
      digits_ = b;
    }
    return ex + 1;
  }
  char* digits() { return digits_; }

 private:
  char small_[64];
  std::string big_;
  char* digits_ = small_;
};

// A rounded decimal: value = 0.d[0..n) x 10^x; digits past n are zero; n == 0 is zero.
struct Decimal {
  const char* d = "";
  int n = 0;
  int x = 0;
  char at(int i) const { return i >= 0 && i < n ? d[i] : '0'; }
};

// Enough significant digits for the exact expansion of any double (767 at most).
constexpr int kExactDigits = 800;

// Rounds a > 0 (finite), ties away from zero, to `param` significant digits (fixed == false)
// or to `param` digits after the decimal point (fixed == true). The conversion rounds exact ties
// to even, so the digits are taken with a few to spare and rounded here; only when the spare
// digits read exactly 5000... (a possible tie) is the exact expansion consulted.
Decimal round_decimal(double a, bool fixed, int param, DigitSource& src) {
  int p = 20;
  int x = src.generate(a, p);
  int keep = fixed ? x + param : param;
  if (keep + 4 > p) {
    p = keep + 4;
    x = src.generate(a, p);
    keep = fixed ? x + param : param;
  }
  if (keep < 0) return {};
  char* d = src.digits();
  int cmp;  // tail against one half of the last kept digit
  if (d[keep] != '5') {
    cmp = d[keep] > '5' ? 1 : -1;
  } else {
    cmp = 0;
    for (int i = keep + 1; i < p; ++i) {
      if (d[i] != '0') {
        cmp = 1;
        break;
      }
    }
  }
  if (cmp == 0 && p < kExactDigits) {
    p = kExactDigits;
    x = src.generate(a, p);
    keep = fixed ? x + param : param;
    if (keep < 0) return {};
    d = src.digits();
    cmp = d[keep] >= '5' ? 1 : -1;  // exact: 5000... is a true tie, rounded away from zero
  }
  if (cmp < 0) {
    if (keep == 0) return {};
    return {d, keep, x};
  }
  int i = keep - 1;
  while (i >= 0 && d[i] == '9') d[i--] = '0';
  if (i >= 0) {
    ++d[i];
    return {d, keep, x};
  }
  d[0] = '1';
  for (int j = 1; j < keep; ++j) d[j] = '0';
  return {d, keep > 0 ? keep : 1, x + 1};
}

// Appends the exponent part; false when it does not fit.
bool append_exponent(std::string& s, int ex, int e, char letter) {
  const int mag = ex < 0 ? -ex : ex;
  const char sign = ex < 0 ? '-' : '+';
  int digits;
  if (e > 0) {
    int limit = 1;
    for (int i = 0; i < e && limit <= 100000; ++i) limit *= 10;
    if (mag >= limit) return false;
    s += letter;
    digits = e;
  } else if (mag <= 99) {
    s += letter;
    digits = 2;
  } else if (mag <= 999) {
    digits = 3;  // the letter gives way to the third digit
  } else {
    return false;
  }
  s += sign;
  char buf[8];
  int n = 0;
  int m = mag;
  for (int i = 0; i < digits; ++i) {
    buf[n++] = static_cast<char>('0' + m % 10);
    m /= 10;
  }
  while (n > 0) s += buf[--n];
  return true;
}

// F form of a rounded decimal with d decimals.
std::string f_layout(bool negative, const Decimal& r, int w, int d) {
  std::string s;
  if (negative) s += '-';
  const bool int_zero = r.n == 0 || r.x <= 0;
  if (!int_zero) {
    for (int i = 0; i < r.x; ++i) s += r.at(i);
  }
  std::string frac;
  frac += '.';
  for (int j = 0; j < d; ++j) frac += r.at(r.x + j);
  if (int_zero) {
    // The zero before the point is optional, unless it would be the only digit.
    if (d == 0 || static_cast<int>(s.size() + frac.size()) + 1 <= w) s += '0';
  }
  s += frac;
  return justify(s, w);
}

std::string e_form(double v, int w, int d, int k, int e, char letter) {
  if (w <= 0) return {};
  if (!std::isfinite(v)) return non_finite(v, w);
  // Scale factor k: k <= 0 gives 0.(-k zeros)(d+k digits); 0 < k < d + 2 gives k digits before
  // the point and d - k + 1 after.
  if (d < 0 || k <= -d || k >= d + 2) return stars(w);
  const int sig = k <= 0 ? d + k : d + 1;
  const bool negative = std::signbit(v);
  const double a = std::fabs(v);
  DigitSource src;
  Decimal r;
  int ex = 0;
  if (a != 0) {
    r = round_decimal(a, false, sig, src);
    ex = r.x - k;
  }
  std::string s;
  if (negative) s += '-';
  bool lead_zero = false;
  if (k <= 0) {
    lead_zero = true;
    s += '.';
    for (int i = 0; i < -k; ++i) s += '0';
    for (int i = 0; i < sig; ++i) s += r.at(i);
  } else {
    for (int i = 0; i < k; ++i) s += r.at(i);
    s += '.';
    for (int i = k; i < sig; ++i) s += r.at(i);
  }
  if (!append_exponent(s, ex, e, letter)) return stars(w);
  if (lead_zero && static_cast<int>(s.size()) + 1 <= w) s.insert(negative ? 1 : 0, 1, '0');
  return justify(s, w);
}

}  // namespace

std::string fmt_i(std::int64_t v, int w, int m) {
  if (w <= 0) return {};
  const bool negative = v < 0;
  std::uint64_t u = negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  char buf[24];
  int n = 0;
  if (!(u == 0 && m == 0)) {  // Iw.0 prints zero as blanks
    do {
      buf[n++] = static_cast<char>('0' + u % 10);
      u /= 10;
    } while (u != 0);
  }
  const int digits = n > m ? n : m;
  const int len = digits + (negative ? 1 : 0);
  if (len > w) return stars(w);
  std::string s(static_cast<std::size_t>(w - len), ' ');
  if (negative) s += '-';
  for (int i = n; i < digits; ++i) s += '0';
  while (n > 0) s += buf[--n];
  return s;
}

std::string fmt_f(double v, int w, int d) {
  if (w <= 0) return {};
  if (!std::isfinite(v)) return non_finite(v, w);
  if (d < 0) return stars(w);
  const double a = std::fabs(v);
  // Far too large for the field: skip the long expansion.
  if (a >= 1e22 && w < 23) return stars(w);
  DigitSource src;
  Decimal r;
  if (a != 0) r = round_decimal(a, true, d, src);
  return f_layout(std::signbit(v), r, w, d);
}

int fmt_f_to(std::span<char> out, double v, int w, int d) {
  if (w <= 0) return 0;
  const auto size = static_cast<std::size_t>(w);
  if (w > 64 || !std::isfinite(v) || d < 0) {
    const std::string s = fmt_f(v, w, d);
    std::copy(s.begin(), s.end(), out.begin());
    return w;
  }
  const double a = std::fabs(v);
  if (a >= 1e22 && w < 23) {
    std::fill_n(out.begin(), size, '*');
    return w;
  }
  DigitSource src;
  Decimal r;
  if (a != 0) r = round_decimal(a, true, d, src);
  // The layout of f_layout, counted first and then written right-justified.
  const bool negative = std::signbit(v);
  const bool int_zero = r.n == 0 || r.x <= 0;
  const int int_digits = int_zero ? 0 : r.x;
  int len = (negative ? 1 : 0) + int_digits + 1 + d;
  const bool lead_zero = int_zero && (d == 0 || len + 1 <= w);
  if (lead_zero) ++len;
  if (len > w) {
    std::fill_n(out.begin(), size, '*');
    return w;
  }
  auto p = std::fill_n(out.begin(), static_cast<std::size_t>(w - len), ' ');
  if (negative) *p++ = '-';
  for (int i = 0; i < int_digits; ++i) *p++ = r.at(i);
  if (lead_zero) *p++ = '0';
  *p++ = '.';
  for (int j = 0; j < d; ++j) *p++ = r.at(r.x + j);
  return w;
}

std::string fmt_e(double v, int w, int d, int e) { return e_form(v, w, d, 0, e, 'E'); }

std::string fmt_pe(double v, int w, int d, int k, int e) { return e_form(v, w, d, k, e, 'E'); }

std::string fmt_es(double v, int w, int d, int e) { return e_form(v, w, d, 1, e, 'E'); }

std::string fmt_d(double v, int w, int d) { return e_form(v, w, d, 0, 0, 'D'); }

std::string fmt_g(double v, int w, int d, int e) {
  if (w <= 0) return {};
  if (!std::isfinite(v)) return non_finite(v, w);
  const int blanks = e > 0 ? e + 2 : 4;
  const double a = std::fabs(v);
  int decimals;
  if (a == 0) {
    if (d <= 0) return fmt_e(v, w, d, e);
    decimals = d - 1;
  } else {
    if (d <= 0) return fmt_e(v, w, d, e);
    // The range tests are made in double precision on the bounds 10**(j-1) * (1 - 0.5/10**d),
    // so that values printed from decimal literals at a boundary (0.95 in G8.1) take the same
    // form as the reference compiler gives them.
    double exp_d = 1;
    for (int i = 0; i < d; ++i) exp_d *= 10;
    const double r_sc = 1 - 0.5 / exp_d;
    if (a < 0.1 * r_sc || 0.5 >= exp_d - a) return fmt_e(v, w, d, e);
    int j = 0;
    double p10 = 1;  // 10**j
    while (j < d && a >= p10 * r_sc) {
      ++j;
      p10 *= 10;
    }
    decimals = d - j;
  }
  if (w - blanks <= 0) return stars(w);
  std::string s = fmt_f(v, w - blanks, decimals);
  if (s.front() == '*') return stars(w);
  s.append(static_cast<std::size_t>(blanks), ' ');
  return s;
}

std::string fmt_a(std::string_view s, int w) {
  if (w <= 0) return {};
  const auto width = static_cast<std::size_t>(w);
  if (s.size() >= width) return std::string(s.substr(0, width));
  std::string out(width - s.size(), ' ');
  out += s;
  return out;
}

std::string fmt_l(bool v, int w) {
  if (w <= 0) return {};
  std::string s(static_cast<std::size_t>(w - 1), ' ');
  s += v ? 'T' : 'F';
  return s;
}

Line& Line::t(int column) {
  pos_ = column > 1 ? static_cast<std::size_t>(column - 1) : 0;
  return *this;
}

Line& Line::place(std::string_view s) {
  if (pos_ > text_.size()) text_.resize(pos_, ' ');
  const std::size_t end = pos_ + s.size();
  if (end > text_.size()) text_.resize(end, ' ');
  text_.replace(pos_, s.size(), s);
  pos_ = end;
  return *this;
}

// --- Reading -------------------------------------------------------------------------------

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Converts a number with no blanks: [sign] digits [. digits] [exponent], exponent being E, D or
// Q (either case) with optional sign and digits, or a bare sign and digits. implied_d >= 0
// places a decimal point before the last implied_d digits when the text has none.
bool convert_real(std::string_view t, int implied_d, double& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  // Significant digits (leading zeros dropped), all mantissa digits, and those before the point.
  std::string digits;
  long long total = 0;
  long long point = -1;  // digits before the point, -1 when there is no point
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (is_digit(c)) {
      ++total;
      if (!(digits.empty() && c == '0')) digits += c;
    } else if (c == '.' && point < 0) {
      point = total;
    } else {
      break;
    }
  }
  if (total == 0) return false;
  long long exponent = 0;
  if (i < t.size()) {
    const char c = t[i];
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == 'Q' || c == 'q')
      ++i;
    else if (c != '+' && c != '-')
      return false;
    bool exp_negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) exp_negative = t[i++] == '-';
    if (i >= t.size()) return false;
    for (; i < t.size(); ++i) {
      if (!is_digit(t[i])) return false;
      if (exponent < 100000) exponent = exponent * 10 + (t[i] - '0');
    }
    if (exp_negative) exponent = -exponent;
  }
  long long int_digits;  // digits before the point
  if (point >= 0) {
    int_digits = point;
  } else if (implied_d > 0) {
    int_digits = total - implied_d;
  } else {
    int_digits = total;
  }
  if (digits.empty()) {
    value = negative ? -0.0 : 0.0;
    return true;
  }
  // The significant digits start after (total - digits.size()) leading zeros; as an integer
  // they are scaled by 10**(int_digits - total + exponent).
  const long long scale = int_digits - total + exponent;
  const long long magnitude = scale + static_cast<long long>(digits.size());  // 10**(m-1) <= |v|
  if (magnitude > 400) return false;                                          // overflow
  if (magnitude < -400) {
    value = negative ? -0.0 : 0.0;
    return true;
  }
  digits += 'e';
  digits += std::to_string(scale);
  double out = 0;
  const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), out);
  if (res.ec == std::errc::result_out_of_range) {
    if (magnitude > 0) return false;
    out = 0;
  } else if (res.ec != std::errc() || res.ptr != digits.data() + digits.size()) {
    return false;
  }
  value = negative ? -out : out;
  return true;
}

bool convert_int(std::string_view t, std::int64_t& value) {
  if (t.empty()) return false;
  std::size_t i = 0;
  bool negative = false;
  if (t[0] == '+' || t[0] == '-') {
    negative = t[0] == '-';
    i = 1;
  }
  if (i >= t.size()) return false;
  std::uint64_t mag = 0;
  const std::uint64_t limit =
      negative ? std::uint64_t{1} << 63 : static_cast<std::uint64_t>(INT64_MAX);
  for (; i < t.size(); ++i) {
    if (!is_digit(t[i])) return false;
    const auto dgt = static_cast<std::uint64_t>(t[i] - '0');
    if (mag > (limit - dgt) / 10) return false;
    mag = mag * 10 + dgt;
  }
  value = negative ? static_cast<std::int64_t>(0 - mag) : static_cast<std::int64_t>(mag);
  return true;
}

std::string_view strip(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// A fixed field with leading blanks dropped and other blanks removed (or made zeros).
std::string squeeze(std::string_view field, bool blank_zero) {
  while (!field.empty() && is_blank(field.front())) field.remove_prefix(1);
  std::string t;
  t.reserve(field.size());
  for (char c : field) {
    if (is_blank(c)) {
      if (blank_zero) t += '0';
    } else {
      t += c;
    }
  }
  return t;
}

}  // namespace

bool parse_real(std::string_view field, double& value) {
  const std::string_view t = strip(field);
  if (t.empty()) return false;
  return convert_real(t, -1, value);
}

bool parse_int(std::string_view field, std::int64_t& value) {
  return convert_int(strip(field), value);
}

bool read_field_int(std::string_view field, bool blank_zero, std::int64_t& value) {
  const std::string t = squeeze(field, blank_zero);
  if (t.empty()) {
    value = 0;
    return true;
  }
  return convert_int(t, value);
}

bool read_field_real(std::string_view field, int d, bool blank_zero, double& value) {
  const std::string t = squeeze(field, blank_zero);
  if (t.empty()) {
    value = 0;
    return true;
  }
  return convert_real(t, d, value);
}

// --- List-directed reading ---------------------------------------------------------------------

ListDirected::ListDirected(std::string_view record) : record_(record) {}

bool ListDirected::next_item(std::string& item, bool& absent) {
  if (repeat_left_ > 0) {
    --repeat_left_;
    item = repeat_item_;
    absent = repeat_absent_;
    return true;
  }
  if (slash_) return false;
  const std::size_t n = record_.size();
  while (pos_ < n && is_blank(record_[pos_])) ++pos_;
  if (pos_ >= n) return false;
  if (record_[pos_] == '/') {
    slash_ = true;
    return false;
  }
  if (record_[pos_] == ',') {  // nothing before this separator
    ++pos_;
    item.clear();
    absent = true;
    return true;
  }
  // Repeat count "r*".
  int repeat = 1;
  bool repeated = false;
  {
    std::size_t j = pos_;
    while (j < n && is_digit(record_[j])) ++j;
    if (j > pos_ && j < n && record_[j] == '*') {
      std::int64_t r = 0;
      if (!convert_int(std::string_view(record_).substr(pos_, j - pos_), r) || r < 1 ||
          r > 1000000000) {
        ok_ = false;
        pos_ = n;
        return false;
      }
      repeat = static_cast<int>(r);
      repeated = true;
      pos_ = j + 1;
    }
  }
  absent = false;
  item.clear();
  if (repeated) {
    // "r*" followed by a separator (or the end) stands for r absent values.
    if (pos_ >= n || is_blank(record_[pos_]) || record_[pos_] == ',' || record_[pos_] == '/') {
      absent = true;
    }
  }
  if (!absent) {
    const char q = record_[pos_];
    if (q == '\'' || q == '"') {
      ++pos_;
      bool closed = false;
      while (pos_ < n) {
        if (record_[pos_] == q) {
          if (pos_ + 1 < n && record_[pos_ + 1] == q) {
            item += q;
            pos_ += 2;
            continue;
          }
          ++pos_;
          closed = true;
          break;
        }
        item += record_[pos_++];
      }
      if (!closed) ok_ = false;
    } else if (q == '(') {
      // A complex item runs to its closing parenthesis, commas inside included.
      const std::size_t close = record_.find(')', pos_);
      if (close == std::string::npos) {
        ok_ = false;
        pos_ = n;
        return false;
      }
      item = record_.substr(pos_, close - pos_ + 1);
      pos_ = close + 1;
    } else {
      while (pos_ < n && !is_blank(record_[pos_]) && record_[pos_] != ',' && record_[pos_] != '/') {
        item += record_[pos_++];
      }
    }
  }
  // The separator after the item: blanks and at most one comma.
  while (pos_ < n && is_blank(record_[pos_])) ++pos_;
  if (pos_ < n && record_[pos_] == ',') ++pos_;
  if (repeat > 1) {
    repeat_left_ = repeat - 1;
    repeat_item_ = item;
    repeat_absent_ = absent;
  }
  return true;
}

bool ListDirected::next_real(double& v) {
  std::string item;
  bool absent = false;
  if (!next_item(item, absent) || absent) return false;
  if (!parse_real(item, v)) {
    ok_ = false;
    return false;
  }
  return true;
}

std::int64_t ListDirected::skip_reals(std::int64_t most) {
  std::int64_t passed = 0;
  while (passed < most) {
    if (repeat_left_ > 0) {
      // The rest of a repeat item, checked when its first value was taken.
      const std::int64_t k = std::min<std::int64_t>(repeat_left_, most - passed);
      repeat_left_ -= static_cast<int>(k);
      passed += k;
      continue;
    }
    std::string item;
    bool absent = false;
    if (!next_item(item, absent)) break;
    double v = 0.0;
    if (!absent && !parse_real(item, v)) {
      ok_ = false;
      repeat_left_ = 0;
      break;
    }
    ++passed;
  }
  return passed;
}

bool ListDirected::next_int(std::int64_t& v) {
  std::string item;
  bool absent = false;
  if (!next_item(item, absent) || absent) return false;
  if (!parse_int(item, v)) {
    ok_ = false;
    return false;
  }
  return true;
}

bool ListDirected::next_text(std::string& v) {
  std::string item;
  bool absent = false;
  if (!next_item(item, absent) || absent) return false;
  v = item;
  return true;
}

bool ListDirected::next_complex(double& re, double& im) {
  std::string item;
  bool absent = false;
  if (!next_item(item, absent) || absent) return false;
  const std::size_t comma = item.find(',');
  double a = 0.0, b = 0.0;
  if (item.size() < 2 || item.front() != '(' || item.back() != ')' ||
      comma == std::string::npos ||
      !parse_real(std::string_view(item).substr(1, comma - 1), a) ||
      !parse_real(std::string_view(item).substr(comma + 1, item.size() - comma - 2), b)) {
    ok_ = false;
    return false;
  }
  re = a;
  im = b;
  return true;
}

bool ListDirected::at_end() const {
  if (repeat_left_ > 0) return false;
  if (slash_) return true;
  std::size_t p = pos_;
  while (p < record_.size() && is_blank(record_[p])) ++p;
  return p >= record_.size() || record_[p] == '/';
}

bool ListDirected::at_slash() const {
  if (repeat_left_ > 0) return false;
  if (slash_) return true;
  std::size_t p = pos_;
  while (p < record_.size() && is_blank(record_[p])) ++p;
  return p < record_.size() && record_[p] == '/';
}

}  // namespace orva
