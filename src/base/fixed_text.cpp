/*
 * Keeps fixed-length texts in one form, cut or filled with blanks to their length, and moves them
 * to and from 32-bit words byte by byte. Padding and right-trimming are the base: assignment goes
 * through pad, comparison through rtrim, and the word routines use blanks for missing characters
 * in the same way. The character checks work on unsigned codes, so bytes above 127 are not taken
 * for negative values.
 */
#include "base/fixed_text.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace orva {

std::string pad(std::string_view s, std::size_t n) {
  std::string out(s.substr(0, std::min(s.size(), n)));
  out.resize(n, ' ');
  return out;
}

// The result is a view into the caller's storage and must not outlive it. Empty and all-blank
// input both give an empty view.
std::string_view rtrim(std::string_view s) {
  const auto end = s.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : s.substr(0, end + 1);
}

std::string_view trim(std::string_view s) {
  const auto begin = s.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  return rtrim(s.substr(begin));
}

bool fixed_equal(std::string_view a, std::string_view b) { return rtrim(a) == rtrim(b); }

std::string to_upper(std::string_view s) {
  std::string out(s);
  // std::toupper is undefined for negative arguments other than EOF, hence the cast to unsigned
  // char.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string to_lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool has_control_character(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 32 || u == 127;
  });
}

bool printable_ascii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 32 && u <= 126;
  });
}

bool unsafe_in_file_name(std::string_view s) {
  return s.find('/') != std::string_view::npos || s.find('\\') != std::string_view::npos ||
         s.find("..") != std::string_view::npos || !printable_ascii(s);
}

std::string visible_text(std::string_view s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(s.size());
  for (const char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127) {
      out += '^';
      // Flipping bit 6 gives the caret letter: 1 becomes 65 ('A'), and 127 becomes 63 ('?').
      out += static_cast<char>(u ^ 0x40);
    } else if (u > 127) {
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  return out;
}

FixedText::FixedText(std::size_t length, std::string_view value) : text_(pad(value, length)) {}

FixedText& FixedText::operator=(std::string_view value) {
  // The length set at construction is read back from the current text, so assignment never changes
  // it.
  text_ = pad(value, text_.size());
  return *this;
}

std::int32_t pack4(std::string_view s) {
  char bytes[4] = {' ', ' ', ' ', ' '};
  // An empty view may have a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (!s.empty()) std::memcpy(bytes, s.data(), std::min<std::size_t>(s.size(), 4));
  std::int32_t word;
  std::memcpy(&word, bytes, 4);
  return word;
}

std::string unpack4(std::int32_t word) {
  std::string out(4, ' ');
  std::memcpy(out.data(), &word, 4);
  return out;
}

void pack_text(std::string_view s, std::span<std::int32_t> words) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    // substr throws when its start lies past the end, so words beyond the text get an empty view,
    // which packs as blanks.
    words[i] = pack4(i * 4 < s.size() ? s.substr(i * 4) : std::string_view{});
  }
}

std::string unpack_text(std::span<const std::int32_t> words, std::size_t nchars) {
  std::string out(words.size() * 4, ' ');
  if (!words.empty()) std::memcpy(out.data(), words.data(), out.size());
  out.resize(std::min(nchars, out.size()));
  return out;
}

}  // namespace orva
