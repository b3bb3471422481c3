/*
 * Converts between the blank-padded texts of the programs and the NUL-ended texts of the bridge,
 * and joins class-path names into a fixed text. The in-place helpers work inside the span they are
 * given, while the conversions to C texts return new storage with the NUL added. Both sides
 * measure a fixed text by its trimmed content, and every function outside the anonymous namespace
 * first sets up a FloatingPointGuard.
 */
#include "extlink/bridge_text.h"

#include <algorithm>
#include <cstring>

#include "base/fixed_text.h"
#include "extlink/fp_guard.h"

namespace orva {
namespace {

std::string_view content(std::span<const char> text) {
  return rtrim(std::string_view(text.data(), text.size()));
}

}  // namespace

namespace HLA_UTILITIES {

void NULL_TERMINATE(std::span<char> text) {
  FloatingPointGuard guard;
  if (text.empty()) return;
  const std::size_t n = content(text).size();
  // "ab  " has n = 2 and gets the NUL at index 2; "abcd" has n = 4, held to index 3, so the "d" is
  // replaced.
  text[std::min(n, text.size() - 1)] = '\0';
}

void REMOVE_NULL_TERMINATION(std::span<char> text) {
  FloatingPointGuard guard;
  const auto nul = std::find(text.begin(), text.end(), '\0');
  // Without a NUL, find gives the end of the text and the fill covers nothing.
  std::fill(nul, text.end(), ' ');
}

void GET_PATH_SEPARATOR(char& separator) {
  FloatingPointGuard guard;
  separator = HLAF_GET_PATH_SEPARATOR();
}

void BUILD_PATH(std::span<char> path, std::span<const std::string_view> names, std::int32_t& ierr) {
  FloatingPointGuard guard;
  if (names.empty()) {
    ierr = -80;
    return;
  }
  std::size_t total = 0;
  for (std::string_view name : names) total += rtrim(name).size();
  // k names need k - 1 separators: two names of 5 characters need 2 + 10 - 1 = 11. The empty case
  // has returned above, so the subtraction cannot wrap below zero.
  if (path.size() < names.size() + total - 1) {
    ierr = -81;
    return;
  }
  // Step by step, each step cut to the path's length: a path that already holds text keeps it
  // and receives the names after it.
  std::string joined(content(path));
  const auto append = [&](std::string_view tail) {
    joined = std::string(rtrim(joined)) + std::string(tail);
    if (joined.size() > path.size()) joined.resize(path.size());
  };
  for (std::size_t k = 0; k < names.size(); ++k) {
    // The separator stands between names, not between text already in the path and the first name.
    if (k > 0) append(std::string_view(&kPathSeparator, 1));
    append(rtrim(names[k]));
  }
  // Padding to the full length makes the copy overwrite every old character.
  const std::string full = pad(joined, path.size());
  std::copy(full.begin(), full.end(), path.begin());
  ierr = 0;
}

}  // namespace HLA_UTILITIES

namespace CINTEROPUTILITIES {

std::int32_t LENCSTRING(const char* text) {
  FloatingPointGuard guard;
  return static_cast<std::int32_t>(std::strlen(text));
}

std::string FROMCSTRING(const char* text) {
  FloatingPointGuard guard;
  return std::string(text);
}

std::vector<char> TOCSTRINGCHARS(std::string_view text) {
  FloatingPointGuard guard;
  const std::string_view c = rtrim(text);
  std::vector<char> out(c.begin(), c.end());
  out.push_back('\0');
  return out;
}

std::vector<char> TOCSTRINGCHARARRAY(std::span<const char> chars) {
  FloatingPointGuard guard;
  // Trailing blanks are kept here, unlike in TOCSTRINGCHARS.
  std::vector<char> out(chars.begin(), chars.end());
  out.push_back('\0');
  return out;
}

}  // namespace CINTEROPUTILITIES

char HLAF_GET_PATH_SEPARATOR() {
  FloatingPointGuard guard;
  return kPathSeparator;
}

}  // namespace orva
