/*
 * Builds the numbered table of a run's stored series and prints it as a listing. LISTO2 walks the
 * objects, their response groups and the channels of each group, decodes each channel with CHANID
 * and gives it the next series number, which is also its row in the table. F_NARR makes the same
 * walk over the counts alone, so a table can be sized before it is filled. The text helpers below
 * LISTO2 turn a channel's explanation into a compact series name.
 */
#include "exportprog/series_table.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "postproc/channel_names.h"
#include "postproc/stored_series.h"
#include "runadmin/channel_group_rows.h"
#include "runadmin/channel_groups.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/id_map.h"

namespace orva {
namespace {

using I32 = std::int32_t;
using I64 = std::int64_t;

constexpr I32 kGroups = dynarr::kChannelGroups;
constexpr I32 kBodyNamespace = 1;
constexpr I32 kExplanationLength = 60;
constexpr I32 kUnitLength = 12;

struct Group {
  I32 count = 0;
  I32 first = 0;
};
// Returns {0, 0} when the entry lies outside IRSTOR, so a short table reads as groups without
// channels.
Group group(std::span<const I32> irstor, I32 ngrp, I32 object, I32 type) {
  const View1<const I32> table(irstor);
  const I64 at = channel_word(object, ngrp, RowGroup(type), 1);
  return {table.get_or(at, 0), table.get_or(at + 1, 0)};
}

// Objects 1..NBDY + 1 with a group in IRSTOR: those beyond the table hold no channels.
I64 objects_with_groups(I32 nbdy, I32 ngrp, std::size_t words) {
  const I64 objects = static_cast<I64>(nbdy) + 1;
  if (ngrp < 1) return std::min<I64>(objects, 1);  // every object would name the same groups
  return std::min<I64>(objects, static_cast<I64>(words) / (2LL * ngrp) + 1);
}

std::string trimmed(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// For the four position, velocity and acceleration types the part of the channel code picks the
// tag: code 13 gives 13 / 10 = 1, "LF". Wave-frequency motion is "HF" whatever the code, and other
// types or parts get no tag.
std::string tag(I32 type, I32 first_code) {
  constexpr std::array<std::string_view, 3> kTags = {"Total", "LF", "HF"};
  if (type == group_number(ChannelGroup::kWaveFrequencyMotion)) return "HF";
  if (type == group_number(ChannelGroup::kGlobalPosition) ||
      type == group_number(ChannelGroup::kGlobalAcceleration) ||
      type == group_number(ChannelGroup::kLocalVelocity) ||
      type == group_number(ChannelGroup::kTotalPosition)) {
    const I32 k = first_code / 10;
    if (k >= 0 && k <= 2) return std::string(kTags.at(static_cast<std::size_t>(k)));
  }
  return "";
}

}  // namespace

// Gives the table a fixed number of blank rows and clears earlier choices. With room at 0, LISTO2
// does not add rows.
void SeriesTable::allocate(I32 capacity) {
  const auto n = static_cast<std::size_t>(std::max(capacity, 0));
  for (auto* v : {&body, &response, &channel, &ident, &chosen, &list}) v->assign(n, 0);
  name.assign(n, std::string(kSeriesNameLength, ' '));
  room = 0;
}

// Starts with no rows and lets LISTO2 add them one at a time up to limit, so memory follows the
// number of series really found.
void SeriesTable::allow(I32 limit) {
  allocate(0);
  room = std::max(limit, 0);
}

void F_NARR(I32& NTOT, I32 NBDY, I32 NGRP, std::span<const I32> IRSTOR) {
  // Counts read from a file: summed wide, the total kept within a word.
  I64 total = 0;
  for (I64 i = 1; i <= objects_with_groups(NBDY, NGRP, IRSTOR.size()); ++i) {
    for (I32 k = 1; k <= kGroups; ++k) {
      total += std::max(group(IRSTOR, NGRP, static_cast<I32>(i), k).count, 0);
    }
    // Capping after each object keeps the sum within 64 bits over any number of objects and makes
    // the final cast to 32 bits exact.
    total = std::min<I64>(total, INT32_MAX);
  }
  NTOT = static_cast<I32>(total);
}

// NSER counts each series listed, also those that no longer fit in the table, so it can exceed the
// capacity and a reader of the table has to stop at the smaller of the two. On an error NSER and
// the rows filled so far stay as they are.
void LISTO2(SeriesTable& table, I32& NSER, const StoredTables& t, I32 LPU, I32& ierr) {
  ierr = 0;
  NSER = 0;
  const View1<const I32> ichst(t.ichst);
  const I64 objects = objects_with_groups(t.nbdy, t.ngroups, t.irstor.size());
  for (I32 i = 1; i <= objects; ++i) {
    I64 total = 0;
    for (I32 k = 1; k <= kGroups; ++k) total += std::max(group(t.irstor, t.ngroups, i, k).count, 0);
    // An object without channels gets no heading and uses up no series number.
    if (total <= 0) continue;
    std::string body(8, ' ');
    if (i <= t.nbdy) {
      FixedText id(8);
      I32 st = 0;
      GET_CHID(i, id, kBodyNamespace, st);
      body = id.str();
    } else {
      // The object after the last body has no identifier to look up, so it gets this fixed name.
      body = "ORIGO   ";
    }
    for (I32 k = 1; k <= kGroups; ++k) {
      const Group g = group(t.irstor, t.ngroups, i, k);
      if (g.count <= 0) continue;
      const std::string head = Line()
                                   .a(" Body")
                                   .i(i, 3)
                                   .x(2)
                                   .a(pad(body, 8))
                                   .x(2)
                                   .a(" Resp")
                                   .i(k, 4)
                                   .x(1)
                                   .a(pad(listing_response_name(k), 32))
                                   .x(1)
                                   .a(pad(tag(k, ichst.get_or(g.first, 0)), 5))
                                   .x(2)
                                   .i(g.count, 6)
                                   .str();
      write_line(LPU, "");
      write_line(LPU, trimmed(head));
      write_line(LPU, "Iarr Ibody Iresp Ichan  Ident          Name");
      for (I32 c = 1; c <= g.count; ++c) {
        // Worked out in 64 bits, since first and count come from the stored tables and their sum
        // could overflow 32 bits. Channel 3 of a group starting at 41 is at 43; a position outside
        // ICHST stops the listing.
        const I64 at = static_cast<I64>(g.first) + c - 1;
        if (at < 1 || at > ichst.size()) {
          ierr = -1;
          ERRMES("LISTOR", 300, LPU, ierr);
          return;
        }
        const I32 code = ichst(static_cast<I32>(at));
        std::string txresp(kExplanationLength, ' '), expl(kExplanationLength, ' '),
            unit(kUnitLength, ' ');
        I32 st = 0;
        CHANID(k, code, txresp, expl, unit, false, t.isys, t.nwbdy, t.kbdy, t.nwcpl, t.kcpl, i,
               t.ndir, t.dirs, t.kdyn, LPU, st);
        if (st != 0) {
          ierr = -1;
          ERRMES("LISTOR", 300, LPU, ierr);
          return;
        }
        // The number is given only after CHANID has accepted the code, so series numbers have no
        // gaps.
        ++NSER;
        write_line(LPU, trimmed(Line()
                                    .i(NSER, 5)
                                    .x(1)
                                    .i(i, 3)
                                    .x(1)
                                    .i(k, 3)
                                    .x(1)
                                    .i(c, 6)
                                    .x(1)
                                    .i(code, 8)
                                    .x(1)
                                    .a(pad(expl, 40))
                                    .x(1)
                                    .a(pad(unit, 12))
                                    .str()));
        // A table set up with allow() grows here by one blank row. The six number columns and the
        // names have to grow together, because the same row index is used in all of them below.
        if (NSER > table.capacity() && NSER <= table.room) {
          for (auto* v : {&table.body, &table.response, &table.channel, &table.ident,
                          &table.chosen, &table.list}) {
            v->push_back(0);
          }
          table.name.emplace_back(kSeriesNameLength, ' ');
        }
        if (NSER <= table.capacity()) {
          View1<I32>(table.body)(NSER) = i;
          View1<I32>(table.response)(NSER) = k;
          View1<I32>(table.channel)(NSER) = c;
          View1<I32>(table.ident)(NSER) = code;
          // The name is made from the whole explanation, not from the 40-character column of the
          // listing.
          View1<std::string>(table.name)(NSER) = series_name(expl);
        }
      }
    }
  }
}

// Removes the blanks among the first N characters and closes up the rest: "A B C" with N = 5
// becomes "ABC  " and LEN = 3. The length of TEXT does not change, and characters after N stay as
// they are. A negative N counts as 0.
void KRYMP2(std::string& TEXT, I32 N, I32& LEN) {
  const auto n = std::min<std::size_t>(static_cast<std::size_t>(std::max(N, 0)), TEXT.size());
  std::string kept;
  for (std::size_t j = 0; j < n; ++j) {
    if (TEXT.at(j) != ' ') kept += TEXT.at(j);
  }
  LEN = static_cast<I32>(kept.size());
  std::copy(kept.begin(), kept.end(), TEXT.begin());
  std::fill(TEXT.begin() + static_cast<std::ptrdiff_t>(kept.size()),
            TEXT.begin() + static_cast<std::ptrdiff_t>(n), ' ');
}

// Characters beyond the first N are left alone, and N may exceed the text length.
void REPCHAR(std::string& TEXT, char OLD, char NEW_CHAR, I32 N) {
  const auto n = std::min<std::size_t>(static_cast<std::size_t>(std::max(N, 0)), TEXT.size());
  std::replace(TEXT.begin(), TEXT.begin() + static_cast<std::ptrdiff_t>(n), OLD, NEW_CHAR);
}

// Gives the 1-based positions of the first and last non-blank character: "  AB " with LENGTH = 5
// gives 3 and 4. For a blank or empty text both become LENGTH, so a caller cannot tell that case
// from a text whose only character stands at LENGTH.
void INDTXT(std::string_view TEXT, I32& IFIRST, I32& ILAST, I32 LENGTH) {
  const std::string_view t = TEXT.substr(
      0, std::min<std::size_t>(static_cast<std::size_t>(std::max(LENGTH, 0)), TEXT.size()));
  const std::size_t first = t.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    IFIRST = ILAST = LENGTH;
    return;
  }
  IFIRST = static_cast<I32>(first) + 1;
  ILAST = static_cast<I32>(t.find_last_not_of(' ')) + 1;
}

// Blanks go first, so len covers just the remaining text in the two replacements: "X-acc. tot"
// becomes "X-acc.tot" and then "X_acc_tot". Different explanations can end up with the same name.
std::string series_name(std::string_view explanation) {
  std::string s(explanation);
  I32 len = 0;
  KRYMP2(s, static_cast<I32>(s.size()), len);
  REPCHAR(s, '.', '_', len);
  REPCHAR(s, '-', '_', len);
  return pad(s, kSeriesNameLength);
}

}  // namespace orva
