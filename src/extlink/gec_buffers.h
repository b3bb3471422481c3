// Small modules of the generic external control: a packed string array (n items of L
// characters in one string), the signal value buffer (a caller's array filled or emptied from a
// cursor) and the signal specification (identifiers, names and value counts of a system's
// signals). None of them writes or reads past the arrays it is given.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace orva {

namespace GEC_STRING_ARRAY_MOD {

// All n * L characters become blanks.
void STR_ARRAY_CLEAR(std::span<char> string, std::int32_t L, std::int32_t n);
// Stores `text` (cut or blank padded to L) as item i. ierr: -1 i < 1; -2 i > n or item i does
// not lie inside `string`; else 0.
void STR_ARRAY_ADD(std::span<char> string, std::int32_t L, std::int32_t n, std::int32_t i,
                   std::string_view text, std::int32_t& ierr);
// Item i into `text` (cut or blank padded to the text's length); the statuses of ADD.
void STR_ARRAY_GET(std::span<const char> string, std::int32_t L, std::int32_t n, std::int32_t i,
                   std::span<char> text, std::int32_t& ierr);
// First and last position of item i.
std::int32_t GET_ISTART(std::int32_t i, std::int32_t L);
std::int32_t GET_IEND(std::int32_t i, std::int32_t L);
// -1 i < 1; -2 n * L below the required length; -3 L below the text length; else 0.
std::int32_t VALIDATE_DATA(std::int32_t L, std::int32_t n, std::int32_t i,
                           std::int32_t required_length, std::int32_t text_length);

}  // namespace GEC_STRING_ARRAY_MOD

namespace GEC_SIGNAL_MOD {

// Keeps the capacity of the buffer and puts the cursor on 1.
void RESET_SIGNAL_COUNTER(std::int32_t capacity);
// Copies m values to buffer(cursor ..) and advances the cursor; -1 and nothing copied when they
// would pass the capacity (or the end of `buffer` or of `values`).
void APPEND_SIGNAL_VALUES(std::span<double> buffer, std::span<const double> values, std::int32_t m,
                          std::int32_t& ierr);
// Copies m values from buffer(cursor ..) into `values` and advances the cursor; the same test.
void GET_SIGNAL_VALUES(std::span<const double> buffer, std::span<double> values, std::int32_t m,
                       std::int32_t& ierr);
// The cursor: the next position of the buffer.
std::int32_t signal_cursor();

}  // namespace GEC_SIGNAL_MOD

namespace GEC_SIGNAL_SPEC_MOD {

// Length, in characters, of the identifier list and of the name list.
inline constexpr std::int32_t kSpecListLength = 19200;

// A new specification of n entries with identifiers of L1 and names of L2 characters: both
// lists blank, every count 0, the next entry 1. Lists longer than kSpecListLength are refused:
// -1 and two lines on `iunit`.
void NEW_SPEC(std::int32_t L1, std::int32_t L2, std::int32_t n, std::int32_t iunit,
              std::int32_t& ierr);
// Stores the next entry; -1 when all n are stored.
void ADD_TO_SPEC(std::string_view identifier, std::string_view name, std::int32_t m,
                 std::int32_t& ierr);
// The sum of the value counts of all n entries.
std::int32_t GET_ARRAY_LENGTH();
// Blanks the outputs over L1 * n and L2 * n characters and copies the two lists and the n
// counts into them (as far as each output reaches).
void GET_SPEC(std::span<char> identifiers, std::span<char> names, std::span<std::int32_t> counts);

}  // namespace GEC_SIGNAL_SPEC_MOD

}  // namespace orva
