// The free-format card-image reader: cards of 260 columns read from a sequential formatted unit
// and decoded item by item.
//
// Item syntax: items are separated by blanks; "/" makes one item absent (its variable keeps its
// value) and scanning goes on after it; "$" ends the data of the card; "&" continues the card on
// the next record (whatever followed it is lost); a record with an apostrophe in column 1 is a
// comment. Errors mark "*" under the failing column and lower the card status by one each.
//
// The reader holds one state per program (the control block `FRCTRL`): control words 1..6 and
// the line buffer are reached with FRGETW/FRSETW, the options through FROPT, FRMODE, FREOFN and
// FREOFW. Messages go to the message unit (control word 4): English on a positive unit,
// Norwegian on the unit of the absolute value of a negative one, none on unit 0.
//
// Line cursor: the reader reads exactly one record of its input unit per card (two with a
// continuation), never ahead, through the unit table. A reader that takes the record after the
// current card as raw text, or steps back one record, does so with card_read_line and
// card_step_back, and the next FRCARD goes on from there.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "base/fixed_text.h"

namespace orva {

// Control words of the reader (FRGETW/FRSETW numbers).
namespace frctrl {
inline constexpr std::int32_t kStatus = 1;        // 0, -k after k errors, kEndOfFile
inline constexpr std::int32_t kRestAbsent = 2;    // 1 after a "$" item on the current card
inline constexpr std::int32_t kInputUnit = 3;
inline constexpr std::int32_t kMessageUnit = 4;
inline constexpr std::int32_t kNameBits = 5;      // name packing limit in bits
inline constexpr std::int32_t kColumnPointer = 6; // last column consumed, 0 before column 1
inline constexpr std::int32_t kFirstColumnWord = 7;  // FRGETW 7..266: columns 1..260
inline constexpr std::int32_t kEndOfFile = -10000;   // card status after an end of file
inline constexpr std::int32_t kColumns = 260;        // columns of a card
}  // namespace frctrl

// --- Cards and items --------------------------------------------------------------------------

// Reads the next non-comment card into the line buffer; clears status, "$" flag and pointer.
void FRCARD();
// Item scan (internal to the reader, also used by the text items). `state` in: 0 typed item,
// 1 text item; out: -1 rest of card absent ("$"), 0 this item absent ("/"), 1 item present at
// the column pointer.
void FRITEM(std::int32_t& state);

// Typed items: item k of a call goes to argument k; an absent item leaves its argument unchanged.
void FRINT1(std::int32_t& a1);
void FRINT2(std::int32_t& a1, std::int32_t& a2);
void FRINT3(std::int32_t& a1, std::int32_t& a2, std::int32_t& a3);
void FRINT4(std::int32_t& a1, std::int32_t& a2, std::int32_t& a3, std::int32_t& a4);
void FRINT5(std::int32_t& a1, std::int32_t& a2, std::int32_t& a3, std::int32_t& a4,
            std::int32_t& a5);
void FRINT6(std::int32_t& a1, std::int32_t& a2, std::int32_t& a3, std::int32_t& a4,
            std::int32_t& a5, std::int32_t& a6);
void FRREA1(float& a1);
void FRREA2(float& a1, float& a2);
void FRREA3(float& a1, float& a2, float& a3);
void FRREA4(float& a1, float& a2, float& a3, float& a4);
void FRREA5(float& a1, float& a2, float& a3, float& a4, float& a5);
void FRREA6(float& a1, float& a2, float& a3, float& a4, float& a5, float& a6);
// The single-precision value FRREA1 reads from the one item `item` (digits with an optional
// sign, point and exponent, nothing else); false (value unchanged) for any other text or a
// value beyond the range of a float. Writers use it to choose digits that read back.
bool card_real_value(std::string_view item, float& value);
void FRDBL1(double& a1);
void FRDBL2(double& a1, double& a2);
void FRDBL3(double& a1, double& a2, double& a3);
void FRDBL4(double& a1, double& a2, double& a3, double& a4);
void FRDBL5(double& a1, double& a2, double& a3, double& a4, double& a5);
void FRDBL6(double& a1, double& a2, double& a3, double& a4, double& a5, double& a6);
// Name items: up to four characters packed into one word (pack4 layout), blank padded.
void FRNAM1(std::int32_t& a1);
void FRNAM2(std::int32_t& a1, std::int32_t& a2);
void FRNAM3(std::int32_t& a1, std::int32_t& a2, std::int32_t& a3);
void FRNAM4(std::int32_t& a1, std::int32_t& a2, std::int32_t& a3, std::int32_t& a4);
void FRNAM5(std::int32_t& a1, std::int32_t& a2, std::int32_t& a3, std::int32_t& a4,
            std::int32_t& a5);
void FRNAM6(std::int32_t& a1, std::int32_t& a2, std::int32_t& a3, std::int32_t& a4,
            std::int32_t& a5, std::int32_t& a6);

// Text items. The text variable's length is the span's size (a std::string converts to it).
// DECC1: the next blank-delimited item, at most `nw` (1..260) characters.
void DECC1(std::span<char> text, std::int32_t nw);
void DECC1(FixedText& text, std::int32_t nw);
// DECT1: card columns verbatim from the start of the next item: `nw` of them, or as many as the
// variable holds when `nw` is 0.
void DECT1(std::span<char> text, std::int32_t nw);
void DECT1(FixedText& text, std::int32_t nw);

// Reads a name item when the next item begins with a letter; else iflag = -1 and the card
// position is kept.
void FRONAM(std::int32_t& name, std::int32_t& iflag);
// True when the card in the buffer is a keyword card (first item begins with a letter); leaves
// the column pointer at 0.
bool FRKEYL();
// Reads cards up to the next keyword card; iflag != 0 reports the current card as illegal and
// counts the skipped cards.
void FRSKIP(std::int32_t iflag);

// --- Control, options and messages ------------------------------------------------------------

// Sets every control word and option to its start value (input unit 5, message unit 6, ...).
void FRINIT();
void FRSETW(std::int32_t k, std::int32_t v);
void FRGETW(std::int32_t k, std::int32_t& v);
std::int32_t FRSTAT();
bool FREOF();
// Decodes the card in the buffer again from column 1 (status, "$" flag, pointer, marks cleared).
// An end of file met on the current input unit stays; one met on another unit is cleared.
void FRRWND();
// which: "$", "/", "&" or "ALL"; onoff: "ON" or "OFF" (case matters).
void FROPT(std::string_view which, std::string_view onoff);
// Upper-casing of names, DECC1 text and DECT1 text ("ON"/"OFF"); language "ENG" or "NOR".
void FRMODE(std::string_view names, std::string_view text, std::string_view verbatim,
            std::string_view language);
// End-of-file limit (negative: never stop); resets the end-of-file count.
void FREOFN(std::int32_t n);
// End-of-file warning on when k > 0.
void FREOFW(std::int32_t k);
// End-of-file handling: status kEndOfFile, warning, and the program stop (ProgramStop) once the
// count exceeds the limit.
void FREOFH();
// 1: mark an error at the column pointer; 2: print the error block; other: clear the marks.
// A real item beyond the range of its type (an overflowed exponent) is an error at its first
// column; the block names it, and the data group when one is set.
void FRMARK(std::int32_t k);
// The data group the following cards belong to, named in the error blocks; FRINIT clears it.
void set_card_group(std::string_view group);
// Upper-cases one character code by the language.
void FRUPPR(std::int32_t& code);
// Code 0..255 of character k (1 = first in storage order) of the word w.
std::int32_t FRCHAR(std::int32_t k, std::int32_t unused, std::int32_t w);
// Empty hooks kept for the callers of the identifier conversions.
void NOOPCH(std::string_view text, std::int32_t count, std::int32_t length);
void NOOPIA(std::span<const std::int32_t> iarr, std::int32_t count);

// --- Line cursor shared with other readers -------------------------------------------------------

// Reads the record after the last one the reader read from its input unit, as raw text (no
// comment skipping, no item syntax, TAB and CR kept). The card in the buffer is not touched.
// Returns the unit table's status: 0, kIoEnd at the end of the file, or an error number.
int card_read_line(std::string& line);
// Steps the input unit back one record, so the next FRCARD or card_read_line reads it again.
int card_step_back();
// Columns 1..260 of the card in the buffer (TAB and CR already blanks).
std::string_view card_image();
// DECT1 with "$", "/" and "&" as ordinary characters (file names, class names); the switches
// are restored to their earlier settings afterwards.
void read_verbatim_item(std::span<char> text, std::int32_t nw);

// --- Borrowing the reader ------------------------------------------------------------------------

// Keeps the whole control block (control words, the card in the buffer, modes, switches, the
// end-of-file limit, count and warning) and puts it back when it goes out of scope, however the
// routine ends: for a routine that points the reader at a file of its own in the middle of
// another reader's file. The other file's position lies in the unit table and is not touched.
class CardReaderGuard {
 public:
  CardReaderGuard();
  ~CardReaderGuard();
  CardReaderGuard(const CardReaderGuard&) = delete;
  CardReaderGuard& operator=(const CardReaderGuard&) = delete;

 private:
  struct Saved;
  std::unique_ptr<Saved> saved_;
};

}  // namespace orva
