// Blank-padded fixed-length texts and four-characters-to-a-word packing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orva {

// `s` padded with blanks or cut to exactly `n` characters.
std::string pad(std::string_view s, std::size_t n);
// `s` without trailing blanks.
std::string_view rtrim(std::string_view s);
// `s` without leading and trailing blanks.
std::string_view trim(std::string_view s);
// Equality of two fixed texts: trailing blanks do not count.
bool fixed_equal(std::string_view a, std::string_view b);
std::string to_upper(std::string_view s);
std::string to_lower(std::string_view s);

// Whether `s` holds a control character (codes 0-31 and 127, NUL included).
bool has_control_character(std::string_view s);
// Whether every character of `s` is a printable ASCII character (codes 32-126).
bool printable_ascii(std::string_view s);
// Whether `s` may not become part of a file name: it holds a path separator, "..", or a
// character that is not printable ASCII (a NUL cuts the name, and a control character would
// make a file other than the one reported and reach the screen with the name).
bool unsafe_in_file_name(std::string_view s);
// `s` safe to show on a terminal: a control character in caret notation ("^A", "^@", "^?"),
// a code above 127 as "\xHH", everything else itself.
std::string visible_text(std::string_view s);

// A text of fixed length: assignment pads or cuts, comparison ignores trailing blanks.
class FixedText {
 public:
  explicit FixedText(std::size_t length, std::string_view value = {});
  FixedText& operator=(std::string_view value);
  std::size_t length() const { return text_.size(); }
  const std::string& str() const { return text_; }
  std::string_view view() const { return text_; }
  std::string_view trimmed() const { return rtrim(text_); }
  // 0-based character access.
  char& operator[](std::size_t i) { return text_[i]; }
  char operator[](std::size_t i) const { return text_[i]; }
  bool blank() const { return trimmed().empty(); }
  friend bool operator==(const FixedText& a, std::string_view b) { return fixed_equal(a.text_, b); }
  friend bool operator==(const FixedText& a, const FixedText& b) {
    return fixed_equal(a.text_, b.text_);
  }

 private:
  std::string text_;
};

// Four characters to one 32-bit word in storage order (character 1 in the lowest-addressed
// byte), blank padded. The bytes are set directly, so any character code is kept.
std::int32_t pack4(std::string_view s);
// The four characters held by `word`.
std::string unpack4(std::int32_t word);
// Packs `s` into all of `words`, blank padded (characters beyond 4 * words.size() are cut).
void pack_text(std::string_view s, std::span<std::int32_t> words);
// The first `nchars` characters held by `words` (at most 4 * words.size()).
std::string unpack_text(std::span<const std::int32_t> words, std::size_t nchars);

}  // namespace orva
