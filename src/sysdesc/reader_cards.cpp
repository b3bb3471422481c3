/*
 * Wraps the card reader's calls so that failures reach a group reader through its error count. A
 * card or line that fails to decode lowers the count by one and reading can go on, while the end
 * of the file overwrites the count with -999. A reader finds its sub-group by keyword first, then
 * reads the cards under it.
 */
#include "sysdesc/reader_cards.h"

#include <algorithm>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "cards/card_reader.h"
#include "runadmin/card_helpers.h"

namespace orva {

void pack_text(View1<std::int32_t> array, std::int32_t first, std::string_view text,
               std::int32_t nwords) {
  // Longer text is cut: with nwords = 2, "BARGE" is stored as "BARG" and "E   ".
  std::string padded(text.substr(0, std::min<std::size_t>(text.size(), 4u * nwords)));
  padded.resize(4u * static_cast<std::size_t>(nwords), ' ');
  for (std::int32_t k = 0; k < nwords; ++k) {
    array(first + k) = pack4(std::string_view(padded).substr(4u * static_cast<std::size_t>(k), 4));
  }
}

bool card_failed(std::int32_t& ierr) {
  if (FRSTAT() >= 0) return false;
  --ierr;
  FRSKIP(0);
  return true;
}

bool read_description_line(std::string& text, std::int32_t length, std::string_view routine,
                           std::int32_t label, std::int32_t lpu, std::int32_t& ierr) {
  std::int32_t status = 0;
  READTX(text, length, lpu, status);
  if (status == -999) {
    ierr = -999;
    ERRMES(routine, label, lpu, ierr);
    return false;
  }
  if (status != 0) {
    --ierr;
    text.clear();
  }
  return true;
}

std::int32_t next_subgroup(std::span<const std::string> table, bool second, std::int32_t& entry,
                           std::string_view routine, std::int32_t label, std::int32_t lpu,
                           std::int32_t& ierr) {
  // At the end of the file there is no card to read again.
  if (!FREOF()) FRRWND();
  IdWords words;
  std::int32_t status = 0;
  entry = 0;
  FINDID(table, words, static_cast<std::int32_t>(table.size()), entry, second ? 2 : 1, 0, 1, lpu,
         lpu, status);
  if (status == findid::kEndOfFile) {
    ierr = -999;
    ERRMES(routine, label, lpu, ierr);
  }
  return status;
}

}  // namespace orva
