// STRING: the text type of the class library. A value type that owns a text of any length, or no
// text at all ("empty"). Empty and holding a text of length 0 are two different states: ISEMPTY
// tells them apart, LENGTH is 0 for both. A copy is a deep copy; no two strings share storage.
//
// Texts passed in are taken exactly as passed, trailing blanks included. Positions count from 1.
// Comparisons use blank-padded equality (the shorter text counts as padded with blanks), and a
// comparison with an empty string is always false, so two empty strings are not equal.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/fixed_text.h"

namespace orva {

class STRING {
 public:
  // A new string is empty.
  STRING() = default;

  // Constructors: a string holding the text exactly (a text of length 0 is held, not empty).
  static STRING INIT(std::string_view text);
  // The characters before the first NUL; all of them when the array holds no NUL.
  static STRING INITFROMCCHARS(std::span<const char> characters);
  static STRING INITFROMCCHARS(const char* characters);

  // --- access and conversion
  // A copy of the held text; a text of length 0 when empty.
  std::string TOCHARS() const;
  // The held text followed by one NUL (the NUL alone when empty).
  std::vector<char> TOCCHARS() const;
  std::int32_t LENGTH() const;
  bool ISEMPTY() const { return !text_.has_value(); }
  // Frees the text; the string is empty afterwards.
  void DESTROY();

  // --- comparison
  bool EQUALSSTRINGS(const STRING& other) const;
  bool EQUALSCHARS(std::string_view text) const;
  // Whether `text` stands in the string at position `start`. When the text does not fit (or the
  // start lies beyond the string) the three numbers start, text length, string length are
  // written on one line of standard output and the result is false. A start below 1 counts as 1.
  bool STARTSWITHCHARS(std::string_view text, std::int32_t start = 1) const;
  bool STARTSWITHSTRING(const STRING& other, std::int32_t start = 1) const;

  // --- new strings from one string
  // Characters from `start` up to, not including, `end` (to the end of the text without `end`).
  // Always holds a text. A start below 1 counts as 1.
  STRING SUBSTRING(std::int32_t start, std::optional<std::int32_t> end = std::nullopt) const;
  STRING TOUPPER() const;
  STRING TOLOWER() const;
  STRING TRIMSTRING() const;
  STRING ADJUSTLSTRING() const;
  STRING STRIPSTRING() const;

  // --- joining, with this string as the separator
  STRING JOINCHAR(std::string_view item) const;
  STRING JOINSTRING(const STRING& item) const;
  STRING JOINCHARS(std::span<const std::string> items) const;
  STRING JOINSTRINGS(std::span<const STRING> items) const;

  // --- counting and searching
  // Non-overlapping occurrences, leftmost first, stopping at `maximum` when given. An empty
  // pattern counts 0; a pattern of length 0 counts `maximum` (0 without a maximum).
  std::int32_t COUNTCHARS(std::string_view text,
                          std::optional<std::int32_t> maximum = std::nullopt) const;
  std::int32_t COUNTSTRING(const STRING& pattern,
                           std::optional<std::int32_t> maximum = std::nullopt) const;
  bool CONTAINSCHARS(std::string_view text) const;
  bool CONTAINSSTRING(const STRING& pattern) const;
  // Position of the first (last with `back`) occurrence, 0 when absent.
  std::int32_t INDEXCHARS(std::string_view text, bool back = false) const;
  std::int32_t INDEXSTRING(const STRING& pattern, bool back = false) const;

  // --- splitting: `parts` is replaced by the pieces
  void SPLITCHARS(std::string_view separator, std::vector<STRING>& parts,
                  std::optional<std::int32_t> maximum = std::nullopt) const;
  void SPLITSTRING(const STRING& separator, std::vector<STRING>& parts,
                   std::optional<std::int32_t> maximum = std::nullopt) const;

  // --- output hooks of the record file layer: the held text as one field of its own length,
  // nothing before or after it; nothing for an empty string. `iostat` and `iomsg` as the
  // write left them (0 and an empty message on success). The type text and value list are
  // not used.
  void WRITE_FORMATTED(std::int32_t unit, std::string_view iotype,
                       std::span<const std::int32_t> v_list, std::int32_t& iostat,
                       std::string& iomsg) const;
  void WRITE_UNFORMATTED(std::int32_t unit, std::int32_t& iostat, std::string& iomsg) const;

  // Assignment from a text: holds the text exactly (ASSIGNSTRINGFROMCHARS).
  STRING& operator=(std::string_view text);

 private:
  std::optional<std::string> text_;
};

// Concatenation: both texts in full when both are held; a copy of the one held when only one
// is; empty when neither is.
STRING ADDSTRINGS(const STRING& a, const STRING& b);
STRING ADDSTRINGANDCHARS(const STRING& a, std::string_view b);
STRING ADDCHARSANDSTRING(std::string_view a, const STRING& b);
STRING ADDCHARS(std::string_view a, std::string_view b);

inline STRING operator+(const STRING& a, const STRING& b) { return ADDSTRINGS(a, b); }
inline STRING operator+(const STRING& a, std::string_view b) { return ADDSTRINGANDCHARS(a, b); }
inline STRING operator+(std::string_view a, const STRING& b) { return ADDCHARSANDSTRING(a, b); }

bool COMPARESTRINGANDSTRING(const STRING& a, const STRING& b);
bool COMPARESTRINGANDCHARS(const STRING& a, std::string_view b);
bool COMPARECHARSANDSTRING(std::string_view a, const STRING& b);
bool NOTEQUALSTRINGANDSTRING(const STRING& a, const STRING& b);
bool NOTEQUALSTRINGANDCHARS(const STRING& a, std::string_view b);
bool NOTEQUALCHARSANDSTRING(std::string_view a, const STRING& b);

// `!=` follows as the negation, and a text on the left is handled by the reversed form.
inline bool operator==(const STRING& a, const STRING& b) { return COMPARESTRINGANDSTRING(a, b); }
inline bool operator==(const STRING& a, std::string_view b) { return COMPARESTRINGANDCHARS(a, b); }

// Assignment. Copying a STRING (ASSIGNSTRINGFROMSTRING) is its copy assignment.
void ASSIGNSTRINGFROMSTRING(STRING& target, const STRING& source);
void ASSIGNSTRINGFROMCHARS(STRING& target, std::string_view text);
// The field receives the text, blank padded or cut to its length; blanks for an empty source.
void ASSIGNCHARSFROMSTRING(FixedText& target, const STRING& source);

}  // namespace orva
