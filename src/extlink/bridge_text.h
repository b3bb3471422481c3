// Texts at the Java bridge. The programs keep blank-padded fixed texts; the bridge takes and
// gives texts ended by a NUL. These helpers convert between the two (modules HLA_UTILITIES and
// CINTEROPUTILITIES) and give the class-path separator.
//
// A fixed text is a std::span<char> of its declared length: its content runs to its last
// non-blank character. Nothing here ever writes past a text: a text whose content fills it has
// no room for a NUL, and NULL_TERMINATE then puts the NUL on its last character. The link's own
// text stores are one character longer than the texts they hold (kStoreRoom), so that a text
// filling its length keeps every character.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orva {

// Room for the NUL after a text that fills its store.
inline constexpr std::size_t kStoreRoom = 1;

// The class-path separator of this platform.
inline constexpr char kPathSeparator = ':';

namespace HLA_UTILITIES {

// Puts a NUL right after the trimmed content of `text` (on its last character when the content
// fills it; nothing for an empty span).
void NULL_TERMINATE(std::span<char> text);
// When `text` holds a NUL at position i, positions i to its end become blanks.
void REMOVE_NULL_TERMINATION(std::span<char> text);
void GET_PATH_SEPARATOR(char& separator);
// Joins the trimmed names with the separator after the trimmed content of `path`. ierr: 0; -80
// no names; -81 the names and their separators do not fit into the path (path unchanged).
void BUILD_PATH(std::span<char> path, std::span<const std::string_view> names, std::int32_t& ierr);

}  // namespace HLA_UTILITIES

namespace CINTEROPUTILITIES {

// The number of characters before the NUL.
std::int32_t LENCSTRING(const char* text);
// Exactly the characters before the NUL.
std::string FROMCSTRING(const char* text);
// The trimmed content of a fixed text followed by a NUL.
std::vector<char> TOCSTRINGCHARS(std::string_view text);
// All characters of the array followed by a NUL.
std::vector<char> TOCSTRINGCHARARRAY(std::span<const char> chars);

}  // namespace CINTEROPUTILITIES

// The bridge entry of the separator.
char HLAF_GET_PATH_SEPARATOR();

}  // namespace orva
