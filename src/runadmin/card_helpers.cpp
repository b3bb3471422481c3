/*
 * Identifies data groups from input cards, reads text lines and tells whether the current card
 * holds more data. FINDID and READID both decode the card into three words, join them into a key
 * and look it up with IGROUP; FINDID also tells the card reader which group was found, while
 * READID reports only if given a message unit. READTX fetches new lines, whereas MORDAT only looks
 * at the current card.
 */
#include "runadmin/card_helpers.h"

#include <algorithm>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/units.h"
#include "cards/card_reader.h"
#include "records/messages.h"
#include "records/print_helpers.h"
#include "runadmin/print_pages.h"

namespace orva {

namespace {

constexpr std::size_t kLineLength = 120;

// The three words of the current card, blanked first; true when the card held an item.
bool decode_words(IdWords& words) {
  for (auto& w : words) {
    FixedText t(4);
    DECC1(t, 4);
    w = t.str();
  }
  // The first word alone decides, compared at its full width of four blanks.
  return words[0] != "    ";
}

// The words keep their padding, so table entries must hold the same blanks to match.
std::string table_key(const IdWords& words) { return words[0] + words[1] + words[2]; }

void report_file_event(std::string_view what, std::int32_t unit) {
  write_line(unit, " ");
  write_line(unit, std::string(" *** ERROR ***  ") + std::string(what));
  write_line(unit, "     DETECTED ON SYSTEM DESCRIPTION FILE");
}

}  // namespace

void FINDID(std::span<const std::string> TABLE, IdWords& WORDS, std::int32_t N, std::int32_t& INDEX,
            std::int32_t ISCAN, std::int32_t IFILE, std::int32_t IRUNMO, std::int32_t ITERM,
            std::int32_t IUNIT, std::int32_t& ierr) {
  ierr = 0;
  INDEX = 0;
  // At the end of the file the card buffer holds nothing to decode.
  const bool at_end = FREOF();
  // decode_words is skipped at the end of the file, so the words are blanked here.
  if (at_end) WORDS.fill("    ");
  if (at_end || !decode_words(WORDS)) {
    ierr = at_end ? findid::kEndOfFile : findid::kEmptyCard;
    const std::string_view what = at_end ? "END OF FILE " : "EMPTY CARD ";
    report_file_event(what, IUNIT);
    if (IRUNMO == 0) report_file_event(what, ITERM);
    ERRMES("FINDID", 8000, IUNIT, ierr);
    return;
  }
  INDEX = IGROUP(TABLE, table_key(WORDS), N);
  // An unknown identifier gets a status but no message here.
  if (INDEX == 0) {
    ierr = findid::kUnknown;
    return;
  }
  // The card reader's error blocks name the group the following cards belong to.
  set_card_group(WORDS[0] + " " + WORDS[1] + " " + WORDS[2]);
  if (ISCAN == 1 && IFILE >= 4) {
    write_line(IUNIT, " ");
    write_line(IUNIT, "     DATA GROUP IDENTIFIER << " + WORDS[0] + " - " + WORDS[1] + " - " +
                          WORDS[2] + " >> HAS BEEN FOUND");
  }
}

void READID(std::span<const std::string> TABLE, IdWords& WORDS, std::int32_t N, std::int32_t& INDEX,
            std::int32_t IUMSG, std::int32_t& ierr) {
  ierr = 0;
  INDEX = 0;
  // Unlike in FINDID, an empty card gives the end-of-file status.
  if (!decode_words(WORDS)) {
    ierr = findid::kEndOfFile;
    if (IUMSG > 0) {
      // The message routine gets a copy, so the returned ierr stays as set.
      std::int32_t status = ierr;
      ERRORM("READID", 710, IUMSG, status);
      write_line(IUMSG, "       EMPTY INPUT FILE ASSUMED");
      write_line(IUMSG, " ");
      write_line(IUMSG, " ");
    }
    return;
  }
  INDEX = IGROUP(TABLE, table_key(WORDS), N);
  if (INDEX == 0) {
    ierr = findid::kUnknown;
    if (IUMSG > 0) {
      std::int32_t status = ierr;
      ERRORM("READID", 700, IUMSG, status);
    }
  }
}

void READTX(std::string& TEXT, std::int32_t LENGTH, std::int32_t IUNIT, std::int32_t& ierr) {
  // Rejecting a negative length also keeps the cast below from producing a huge size. On success
  // ierr is left untouched.
  if (LENGTH > static_cast<std::int32_t>(kLineLength) || LENGTH < 0) {
    ierr = -1;
    ERRMES("READTX", 1000, IUNIT, ierr);
    return;
  }
  TEXT.assign(static_cast<std::size_t>(LENGTH), ' ');
  std::string line;
  for (;;) {
    const int io = card_read_line(line);
    if (io == kIoEnd) {
      ierr = -999;
      PRITEX("*** ERROR, END OF INPUT FILE DETECTED", IUNIT);
      ERRMES("READTX", 8100, IUNIT, ierr);
      return;
    }
    if (io != 0) {
      ierr = -1;
      ERRMES("READTX", 2000, IUNIT, ierr);
      return;
    }
    // Lines starting with a quote are skipped; an empty line is accepted and yields all blanks.
    if (line.empty() || line.front() != '\'') break;
  }
  // The min keeps resize from lengthening a short line.
  line.resize(std::min(line.size(), kLineLength));
  std::copy_n(line.begin(), std::min(line.size(), TEXT.size()), TEXT.begin());
}

std::int32_t MORDAT() {
  std::int32_t p = 0;
  FRGETW(frctrl::kColumnPointer, p);
  const std::string_view card = card_image();
  // The pointer serves as a 0-based index: p = 5 starts at the sixth column.
  const std::size_t first = p <= 0 ? 0 : static_cast<std::size_t>(p);
  const std::size_t last = std::min<std::size_t>(card.size(), frctrl::kColumns);
  for (std::size_t k = first; k < last; ++k) {
    if (card[k] != ' ') return -1;
  }
  return 0;
}

}  // namespace orva
