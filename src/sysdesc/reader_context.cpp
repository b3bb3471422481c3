/*
 * Implements the bookkeeping that group readers share over the two scans. The first scan adds up
 * word counts in the ledger and registers items in three parallel scratch lists. Errors lower the
 * one count in the context, and the card cursor calls pass straight to the card reader.
 */
#include "sysdesc/reader_context.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "base/units.h"
#include "cards/card_reader.h"
#include "runadmin/card_helpers.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_system.h"
#include "store/dms.h"

namespace orva {

bool SizeLedger::add(std::int32_t word, std::int64_t count) {
  if (word < 1 || word > 250 || count < 0) return false;
  std::int64_t& total = totals_[static_cast<std::size_t>(word)];
  // The sum is tested before it is stored, so a refusal leaves the total unchanged. With a limit
  // of 1000 and a total of 900, 100 more fit and 101 do not. The second bound keeps the cast in
  // total() exact. Counting the error is left to the caller.
  if (total + count > std::max<std::int64_t>(limit_, 0) || total + count > INT32_MAX) return false;
  total += count;
  return true;
}

std::int32_t SizeLedger::total(std::int32_t word) const {
  if (word < 1 || word > 250) return 0;
  return static_cast<std::int32_t>(totals_[static_cast<std::size_t>(word)]);
}

View1<std::int32_t> ReaderContext::ints(std::int32_t array) const {
  return dms::array_view<std::int32_t>(iwa, array);
}
View1<float> ReaderContext::reals(std::int32_t array) const {
  return dms::array_view<float>(iwa, array);
}
View1<std::int32_t> ReaderContext::isys() const { return ints(sysdb::ipdms::ISYS); }
void ReaderContext::skip_to_next_group() { FRSKIP(0); }
void ReaderContext::next_card() { FRCARD(); }
void ReaderContext::step_back() { card_step_back(); }
std::int32_t ReaderContext::read_text(std::string& text, std::int32_t length) const {
  std::int32_t status = 0;
  READTX(text, length, lpu, status);
  return status;
}

bool ReaderContext::add_scratch_item(std::int32_t w101, std::int32_t w102, std::int32_t w103) {
  const std::array<std::int32_t, 3> words = {w101, w102, w103};
  // All three lists are checked before any is written, so an item is never registered in part.
  for (std::int32_t k = 0; k < 3; ++k) {
    const View1<std::int32_t> list = ints(sysdb::ipdms::kLineCharacteristics + k);
    if (scratch_next > list.size()) {
      PRITEX("*** ERROR ***  MORE THAN " + std::to_string(list.size()) + " ITEMS IN THE FIRST SCAN",
             lpu);
      count_error();
      return false;
    }
  }
  for (std::int32_t k = 0; k < 3; ++k)
    ints(sysdb::ipdms::kLineCharacteristics + k)(scratch_next) = words[static_cast<std::size_t>(k)];
  ++scratch_next;
  return true;
}

void read_group_not_built(ReaderContext& ctx, std::string_view keyword) {
  // Reporting in one scan only keeps the group from counting as two errors.
  if (ctx.scan == 1) {
    PRILFD(1, ctx.lpu);
    write_line(ctx.lpu, " *** ERROR ***  DATA GROUP NOT YET IMPLEMENTED :");
    PRITEX(keyword, ctx.lpu);
    ctx.count_error();
  }
  ReaderContext::skip_to_next_group();
}

}  // namespace orva
