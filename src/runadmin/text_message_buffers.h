// Text messages of the link to an external dynamic-positioning system: items separated by
// commas, lines ended by carriage return and line feed.
//
// CHAR_ARRAY_WRITER builds an outgoing message in a growing buffer and hands it over as a
// NUL-terminated character array. CHAR_ARRAY_READER takes a received array, drops a checksum
// behind its last asterisk, splits the rest into comma-separated tokens and reads them one after
// another. Each module holds one buffer for the program.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/fixed_text.h"

namespace orva {

namespace CHAR_ARRAY_WRITER {
// Starts an empty message; n below 10 is raised to 10 and written back. A buffer of at least n
// characters is kept, otherwise one of n characters is obtained.
void INITIALIZE_WRITER(std::int32_t& n);
// Append one item and its comma: an integer as I8, a real as F20.5 (a double rounded to single
// precision first), a text cut to 24 characters; leading and trailing blanks removed. A value
// too wide for its field appears as asterisks.
void PUT_INT(std::int32_t i);
void PUT_REALSP(float x);
void PUT_REALDP(double x);
void PUT_STRING(std::string_view text);
// Ends the current line: the comma after its last item becomes carriage return, line feed. A
// line without items becomes an empty line.
void NEWLINE();
// Size of the text WRITE_ARRAY hands over, its NUL included.
void GET_ARRAYSIZE(std::int32_t& size);
// The message without its final carriage return and line feed, then a NUL; at most n
// characters (and never beyond arr) including the NUL. Nothing when that leaves no room.
void WRITE_ARRAY(std::span<char> arr, std::int32_t n);
// Grows the buffer, keeping its content, to hold `required` characters: the new capacity is
// the larger of `required` and 3/2 of the old one plus 1.
void ENSURE_CAPACITY(std::int32_t required);
// Appends the 24-character work field as an item (the last step of the item routines).
void PUTSTR();

// Current capacity, and the message built so far (characters 1..P-1).
std::int32_t capacity();
std::string_view message();
// Frees the buffer, as at program start.
void reset_writer();
}  // namespace CHAR_ARRAY_WRITER

namespace CHAR_ARRAY_READER {
// Loads a received text (any size) and splits it into tokens; the next token is number 1.
// ierr: -2 for an empty token (tokens before it stay readable), else as it was on entry.
void INITIALIZE(std::span<const char> arr, std::int32_t& ierr);
// Splits the loaded text again.
void PARSE(std::int32_t& ierr);
// Read the next token and advance. ierr: 0; -1 no token left (nothing changes); -2 the token
// gives no value of the type (a blank token included; the output is left as it was, and the
// token is used up).
void GET_INT(std::int32_t& i, std::int32_t& ierr);
void GET_REAL(float& x, std::int32_t& ierr);
// The token blank padded or cut to the text's length. ierr: 0, or -1 no token left.
void GET_STRING(std::span<char> text, std::int32_t& ierr);
void GET_STRING(FixedText& text, std::int32_t& ierr);
// Passes over the next token. ierr: 0, or -1 no token left.
void SKIP(std::int32_t& ierr);
// The next token is number 1 again.
void RESET();
void GET_NTOKEN(std::int32_t& ntoken);
// Empties the reader, as at program start.
void reset_reader();
}  // namespace CHAR_ARRAY_READER

}  // namespace orva
