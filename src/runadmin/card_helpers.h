// Helpers every reader of the system description file shares: recognising a data-group
// identifier card, reading a description line, and asking whether the current card holds more.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace orva {

// Statuses of FINDID and READID.
namespace findid {
inline constexpr std::int32_t kEndOfFile = -999;
inline constexpr std::int32_t kEmptyCard = -900;
inline constexpr std::int32_t kUnknown = -1;
}  // namespace findid

// The three identifier words of a card: the first four characters of its first three items.
using IdWords = std::array<std::string, 3>;

// Decodes the identifier words of the current card and finds them among the first N entries of
// TABLE (12 characters each). INDEX: the entry (from 1), 0 when not found. ierr: 0, -999 at the
// end of the file, -900 for a card without items (both reported here), -1 when not found (the
// caller reports). In scan 1 with IFILE 4 or more a recognised identifier is printed.
void FINDID(std::span<const std::string> TABLE, IdWords& WORDS, std::int32_t N, std::int32_t& INDEX,
            std::int32_t ISCAN, std::int32_t IFILE, std::int32_t IRUNMO, std::int32_t ITERM,
            std::int32_t IUNIT, std::int32_t& ierr);

// FINDID without scan and print amount: a card without items is the end of the input (-999);
// both failures are reported on IUMSG when it is above 0.
void READID(std::span<const std::string> TABLE, IdWords& WORDS, std::int32_t N, std::int32_t& INDEX,
            std::int32_t IUMSG, std::int32_t& ierr);

// Reads the next record that is not a comment from the card reader's input as the first LENGTH
// (at most 120) characters of TEXT (blank padded). ierr is kept on success; -999 at the end of
// the file, -1 after a read error or for a LENGTH above 120.
void READTX(std::string& TEXT, std::int32_t LENGTH, std::int32_t IUNIT, std::int32_t& ierr);

// -1 when a column after the card reader's column pointer is not blank, else 0.
std::int32_t MORDAT();

}  // namespace orva
