/*
 * Implements a text value whose one piece of state is an optional std::string, so having no text
 * and having a text of length 0 stay distinct throughout. Operations that yield a new string
 * mostly build it through INIT, which always holds a text; where emptiness must survive, they
 * return an empty or copied value instead. Counting wraps characters in a STRING and scans in
 * COUNTSTRING, while searching and splitting convert a STRING to characters first. SPLITCHARS
 * relies on that count before it cuts. The free functions at the end carry the operators and add
 * no state.
 */
#include "geometry/string_class.h"

#include <algorithm>
#include <cstring>

#include "base/units.h"
#include "geometry/list_output.h"

namespace orva {
namespace {

std::int32_t length_of(std::string_view s) { return static_cast<std::int32_t>(s.size()); }

}  // namespace

STRING STRING::INIT(std::string_view text) {
  STRING s;
  s.text_.emplace(text);
  return s;
}

STRING STRING::INITFROMCCHARS(std::span<const char> characters) {
  const auto nul = std::find(characters.begin(), characters.end(), '\0');
  return INIT(
      std::string_view(characters.data(), static_cast<std::size_t>(nul - characters.begin())));
}

STRING STRING::INITFROMCCHARS(const char* characters) {
  // A null pointer gives a held text of length 0, not an empty string; the test is needed because
  // a string_view cannot be built from null.
  return INIT(characters != nullptr ? std::string_view(characters) : std::string_view{});
}

std::string STRING::TOCHARS() const { return text_ ? *text_ : std::string(); }

std::vector<char> STRING::TOCCHARS() const {
  std::vector<char> out;
  if (text_) out.assign(text_->begin(), text_->end());
  out.push_back('\0');
  return out;
}

void STRING::DESTROY() { text_.reset(); }

std::int32_t STRING::LENGTH() const { return text_ ? length_of(*text_) : 0; }

STRING& STRING::operator=(std::string_view text) {
  text_.emplace(text);
  return *this;
}

bool STRING::EQUALSSTRINGS(const STRING& other) const {
  // Presence is tested before the text is read, so an empty string is not even equal to itself.
  return text_ && other.text_ && fixed_equal(*text_, *other.text_);
}

bool STRING::EQUALSCHARS(std::string_view text) const { return text_ && fixed_equal(*text_, text); }

bool STRING::STARTSWITHCHARS(std::string_view text, std::int32_t start) const {
  const std::int64_t s = std::max<std::int32_t>(start, 1);
  const std::int64_t m = static_cast<std::int64_t>(text.size());
  const std::int64_t n = LENGTH();
  // The first test finds a text too long for the rest: "bcd" at 2 in "abc" needs 3 characters and
  // 3 - 2 + 1 = 2 remain. The second catches a text of length 0 past the end, and also stops an
  // empty string, since s is at least 1 and n is 0. The dereference below depends on that.
  if (m > n - s + 1 || s > n) {
    write_stdout(ListOut().i(s).i(m).i(n).str());
    return false;
  }
  // This comparison is exact, without the blank padding used for equality.
  return std::string_view(*text_).substr(static_cast<std::size_t>(s - 1),
                                         static_cast<std::size_t>(m)) == text;
}

bool STRING::STARTSWITHSTRING(const STRING& other, std::int32_t start) const {
  return STARTSWITHCHARS(other.TOCHARS(), start);
}

STRING STRING::SUBSTRING(std::int32_t start, std::optional<std::int32_t> end) const {
  const std::int64_t first = std::max<std::int32_t>(start, 1);
  // The limit is exclusive, hence the + 1. For "abcdef" with start 5 and end 99 it is min(7, 99) =
  // 7, so two characters, "ef", are taken.
  std::int64_t limit = static_cast<std::int64_t>(LENGTH()) + 1;
  if (end) limit = std::min<std::int64_t>(limit, *end);
  const std::int64_t count = std::max<std::int64_t>(limit - first, 0);
  // An end at or before the start comes out as 0 here. So does an empty string or a start past the
  // end, which keeps the lines below from reading an absent text or making substr throw.
  if (count == 0) return INIT({});
  return INIT(std::string_view(*text_).substr(static_cast<std::size_t>(first - 1),
                                              static_cast<std::size_t>(count)));
}

STRING STRING::TOUPPER() const {
  std::string out = TOCHARS();
  for (char& c : out) {
    // Upper and lower case letters lie 32 apart in ASCII. Other bytes pass unchanged, whatever the
    // locale.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return INIT(out);
}

STRING STRING::TOLOWER() const {
  std::string out = TOCHARS();
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return INIT(out);
}

STRING STRING::TRIMSTRING() const {
  // Emptiness is kept here, whereas TOUPPER and TOLOWER turn an empty string into a held text of
  // length 0.
  if (!text_) return {};
  return INIT(rtrim(*text_));
}

STRING STRING::ADJUSTLSTRING() const {
  if (!text_) return {};
  // For an all-blank text the search returns npos, which min brings down to the size; substr then
  // gives nothing and the same number of blanks is put back. The length never changes.
  const std::size_t lead = std::min(text_->find_first_not_of(' '), text_->size());
  return INIT(text_->substr(lead) + std::string(lead, ' '));
}

STRING STRING::STRIPSTRING() const {
  if (!text_) return {};
  return INIT(trim(*text_));
}

// A single item has no neighbour to be separated from, so the held separator plays no part.
STRING STRING::JOINCHAR(std::string_view item) const { return INIT(item); }

STRING STRING::JOINSTRING(const STRING& item) const { return item; }

STRING STRING::JOINCHARS(std::span<const std::string> items) const {
  if (items.empty()) return INIT({});
  STRING result = INIT(items[0]);
  for (std::size_t i = 1; i < items.size(); ++i) {
    result = ADDSTRINGS(ADDSTRINGS(result, *this), INIT(items[i]));
  }
  return result;
}

STRING STRING::JOINSTRINGS(std::span<const STRING> items) const {
  if (items.empty()) return INIT({});
  // The first item may be empty, and the separator is still added after it: with ", " the items
  // empty, "x", empty give ", x, ".
  STRING result = items[0];
  for (std::size_t i = 1; i < items.size(); ++i) {
    result = ADDSTRINGS(ADDSTRINGS(result, *this), items[i]);
  }
  return result;
}

std::int32_t STRING::COUNTCHARS(std::string_view text, std::optional<std::int32_t> maximum) const {
  return COUNTSTRING(INIT(text), maximum);
}

std::int32_t STRING::COUNTSTRING(const STRING& pattern, std::optional<std::int32_t> maximum) const {
  if (maximum && *maximum <= 0) return 0;
  const std::int32_t m = pattern.LENGTH();
  const std::int32_t n = LENGTH();
  if (n < m || pattern.ISEMPTY()) return 0;
  // A pattern of length 0 matches at every step without moving on: it counts the maximum, and
  // without one the count is 0 rather than a scan that never ends.
  if (m == 0) return maximum ? *maximum : 0;
  // Both texts are present here: m is at least 1 and n is no smaller than m, which no empty string
  // can satisfy.
  const std::string_view text(*text_);
  const std::string_view p(*pattern.text_);
  std::int32_t count = 0;
  std::int32_t q = 0;
  while (q + m <= n) {
    if (text.compare(static_cast<std::size_t>(q), static_cast<std::size_t>(m), p) == 0) {
      ++count;
      // Stepping over the whole match prevents overlaps: "aa" in "aaa" matches at 0, then q = 2
      // leaves too little room, so the count is 1.
      q += m;
      if (maximum && count >= *maximum) break;
    } else {
      ++q;
    }
  }
  return count;
}

// The maximum of 1 ends the scan at the first match and also makes a text of length 0 count as
// contained, even in an empty string.
bool STRING::CONTAINSCHARS(std::string_view text) const { return COUNTCHARS(text, 1) > 0; }

bool STRING::CONTAINSSTRING(const STRING& pattern) const { return COUNTSTRING(pattern, 1) > 0; }

std::int32_t STRING::INDEXCHARS(std::string_view text, bool back) const {
  const std::string_view held = text_ ? std::string_view(*text_) : std::string_view{};
  const std::size_t at = back ? held.rfind(text) : held.find(text);
  return at == std::string_view::npos ? 0 : static_cast<std::int32_t>(at) + 1;
}

std::int32_t STRING::INDEXSTRING(const STRING& pattern, bool back) const {
  // An empty pattern becomes a text of length 0 and is found, although CONTAINSSTRING reports it
  // as absent.
  return INDEXCHARS(pattern.TOCHARS(), back);
}

void STRING::SPLITCHARS(std::string_view separator, std::vector<STRING>& parts,
                        std::optional<std::int32_t> maximum) const {
  parts.clear();
  const std::string_view text = text_ ? std::string_view(*text_) : std::string_view{};
  if (separator.empty()) {
    // One piece per character; the maximum has no effect here, and a text without characters
    // leaves no pieces.
    for (char c : text) parts.push_back(INIT(std::string_view(&c, 1)));
    return;
  }
  const std::int32_t c = COUNTCHARS(separator);
  if (c == 0) {
    // Copying the string itself, rather than its text, lets an empty string come back as one empty
    // piece.
    parts.push_back(*this);
    return;
  }
  // A negative maximum is taken as 0: the whole text in one piece.
  const std::int32_t k = maximum ? std::min(std::max(*maximum, 0), c) : c;
  std::size_t e = 0;
  for (std::int32_t i = 0; i < k; ++i) {
    // The count above used the same leftmost, non-overlapping order, so each of these k searches
    // finds a separator and never yields npos.
    const std::size_t at = text.find(separator, e);
    parts.push_back(INIT(text.substr(e, at - e)));
    e = at + separator.size();
  }
  // The rest is added even at length 0: "a,,b," has 3 separators and gives 4 pieces, the last one
  // blank-free and of length 0.
  parts.push_back(INIT(text.substr(e)));
}

void STRING::SPLITSTRING(const STRING& separator, std::vector<STRING>& parts,
                         std::optional<std::int32_t> maximum) const {
  SPLITCHARS(separator.TOCHARS(), parts, maximum);
}

void STRING::WRITE_FORMATTED(std::int32_t unit, std::string_view /*iotype*/,
                             std::span<const std::int32_t> /*v_list*/, std::int32_t& iostat,
                             std::string& iomsg) const {
  iostat = 0;
  iomsg.clear();
  // With nothing to write the unit is not touched, and the status stays at the 0 set above.
  if (!text_ || text_->empty()) return;
  iostat = units().write_text(unit, *text_);
  if (iostat != 0) iomsg = io_error_text(iostat);
}

void STRING::WRITE_UNFORMATTED(std::int32_t unit, std::int32_t& iostat, std::string& iomsg) const {
  iostat = 0;
  iomsg.clear();
  if (!text_ || text_->empty()) return;
  iostat = units().write_bytes(unit, text_->data(), text_->size());
  if (iostat != 0) iomsg = io_error_text(iostat);
}

STRING ADDSTRINGS(const STRING& a, const STRING& b) {
  if (a.ISEMPTY()) return b;
  if (b.ISEMPTY()) return a;
  return STRING::INIT(a.TOCHARS() + b.TOCHARS());
}

STRING ADDSTRINGANDCHARS(const STRING& a, std::string_view b) {
  // INIT makes the right side held, so the result holds a text even when both sides have no
  // characters.
  return ADDSTRINGS(a, STRING::INIT(b));
}

STRING ADDCHARSANDSTRING(std::string_view a, const STRING& b) {
  return ADDSTRINGS(STRING::INIT(a), b);
}

STRING ADDCHARS(std::string_view a, std::string_view b) {
  std::string joined(a);
  joined += b;
  return STRING::INIT(joined);
}

bool COMPARESTRINGANDSTRING(const STRING& a, const STRING& b) { return a.EQUALSSTRINGS(b); }
bool COMPARESTRINGANDCHARS(const STRING& a, std::string_view b) { return a.EQUALSCHARS(b); }
bool COMPARECHARSANDSTRING(std::string_view a, const STRING& b) { return b.EQUALSCHARS(a); }
// Being a plain negation, this is true for two empty strings.
bool NOTEQUALSTRINGANDSTRING(const STRING& a, const STRING& b) {
  return !COMPARESTRINGANDSTRING(a, b);
}
bool NOTEQUALSTRINGANDCHARS(const STRING& a, std::string_view b) {
  return !COMPARESTRINGANDCHARS(a, b);
}
bool NOTEQUALCHARSANDSTRING(std::string_view a, const STRING& b) {
  return !COMPARECHARSANDSTRING(a, b);
}

void ASSIGNSTRINGFROMSTRING(STRING& target, const STRING& source) { target = source; }

void ASSIGNSTRINGFROMCHARS(STRING& target, std::string_view text) { target = text; }

void ASSIGNCHARSFROMSTRING(FixedText& target, const STRING& source) { target = source.TOCHARS(); }

}  // namespace orva
