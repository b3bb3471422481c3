// REENVI: the environment group's text and the dispatch of its state sub-groups.
#include "sysdesc/environment_group.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/fixed_text.h"
#include "base/machine_constants.h"
#include "base/views.h"
#include "cards/card_reader.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_slender_waves.h"
#include "sysdesc/environment_support.h"
#include "sysdesc/reader_cards.h"

namespace orva {

namespace {

namespace sy = sysdb::isys;

// The sub-group table, in search order.
enum SubGroup { kRegular = 1, kIrregular, kWind, kCurrent };
// The position in this table, counted from 1, is the SubGroup value that REENVI switches on, so
// the table and the enum must keep the same order. Shorter keywords are padded with blanks to 12
// characters.
const std::array<std::string, 4> kSubGroups = {"REGUWAVESPEC", "IRREWAVESPEC", "WINDSPEC    ",
                                               "CURRSPEC    "};

// Line k of the text starts k line lengths into TXENV. With four characters to a word, a line of
// 60 takes 15 words and the third line starts 30 words in.
constexpr std::int32_t kTextLines = 3;
constexpr std::int32_t kLineChars = 60;

}  // namespace

std::span<const std::string> environment_subgroup_table() { return kSubGroups; }

// Both scans walk the same cards in the same order: three text lines, then sub-groups until the
// search returns 0. The running positions are rebuilt from zero in each scan, so a change that
// makes one scan count differently shifts what the second one stores.
void REENVI(std::span<std::int32_t> ISYS, std::span<std::int32_t> ITXARR,
            std::span<std::int32_t> IIRWAV, std::span<float> WAVSP1, std::span<float> WADRP1,
            std::span<float> WAVSP2, std::span<float> WADRP2, std::span<std::int32_t> IREWAV,
            std::span<float> RREWAV, std::span<std::int32_t> ICURPA, std::span<float> RCURPA,
            std::span<std::int32_t> IWINPA, std::span<float> RWINPA, std::int32_t IPASS,
            std::int32_t& NWARN, std::int32_t IFILE, std::int32_t IRESU, std::int32_t IRUNMO,
            std::int32_t ITERM, std::int32_t IUNIT, std::int32_t& ierr) {
  const auto isys = layout::record_view(sy::kLayout, View1<std::int32_t>(ISYS));
  const std::int32_t nchfil = isys(sy::kFileNameLength);
  const std::int32_t nicurpa = isys(sy::NIDRLF);
  const bool echo = IPASS == 2 && IFILE > 1;
  std::string line;
  if (IPASS == 1) {
    // The first scan reads the text lines only to get past them; nothing is stored, as ITXARR may
    // still be empty.
    for (std::int32_t k = 0; k < kTextLines; ++k) {
      if (!read_description_line(line, kLineChars, "REENVI", 200, IUNIT, ierr)) return;
    }
    FRCARD();
    if (!FREOF() && !FRKEYL()) FRSKIP(0);
  } else {
    PRILFD(2, IUNIT);
    for (const std::string_view text :
         {"====================================", "====================================",
          "== ENVIRONMENT DATA SPECIFICATION ==", "====================================",
          "===================================="}) {
      PRITEX(text, IUNIT);
    }
    if (echo) {
      PRILFD(2, IUNIT);
      PRITEX("ENVIRONMENT DESCRIPTION TEXT - TXENV", IUNIT);
      PRITEX("------------------------------------", IUNIT);
      PRILFD(1, IUNIT);
    }
    const View1<std::int32_t> texts(ITXARR);
    const std::int32_t words = kLineChars / ISETMC(mc::kCharsPerWord);
    for (std::int32_t k = 0; k < kTextLines; ++k) {
      if (!read_description_line(line, kLineChars, "REENVI", 400, IUNIT, ierr)) return;
      // An empty line leaves its words as they were and prints nothing, but it keeps its place,
      // because the offset below depends on k and not on the lines stored so far.
      if (line.empty()) continue;
      pack_text(layout::record_view(sysdb::texts::kSystemTextLayout, texts)
                    .from(sysdb::texts::TXENV, words * k),
                1, line, words);
      if (echo) PRITEX(line, IUNIT);
    }
    FRCARD();
  }

  // One counter for each kind of sub-group, followed by the running word counts that the readers
  // advance to place each state's data behind that of the state before.
  std::array<std::int32_t, 4> states{};
  std::int32_t nnwsp1 = 0, nnwsp2 = 0, nnrewa = 0, nncupa = 0;
  for (;;) {
    const std::int32_t index = environment::find_sub_group(kSubGroups, 4, "REENVI", 500, IPASS,
                                                           IFILE, IRUNMO, ITERM, IUNIT, ierr);
    // A negative index abandons the group before any count is stored; 0 is the normal end and goes
    // on to the counts below.
    if (index < 0) return;
    if (index == 0) break;
    // The view counts from 1, as the index does. The counter goes up before the reader is called,
    // so the first state of a kind is read as state 1.
    std::int32_t& k = View1{states}(index);
    ++k;
    switch (index) {
      case kRegular:
        REREWA(k, IREWAV, RREWAV, nnrewa, IPASS, IFILE, IRUNMO, ITERM, IUNIT, ierr);
        break;
      case kIrregular:
        REIRWA(k, IIRWAV, WAVSP1, WADRP1, WAVSP2, WADRP2, nnwsp1, nnwsp2, IPASS, NWARN, IFILE,
               IRUNMO, ITERM, IUNIT, ierr);
        break;
      case kWind:
        // The record length is handed over by reference into ISYS, so the reader can raise it
        // there directly while the other counts wait for the end of the group.
        REAWND(k, IWINPA, RWINPA, IPASS, isys(sy::kWindStationReals), IFILE, IRESU, IRUNMO, ITERM,
               IUNIT, ierr);
        break;
      default:
        RECURR(k, ICURPA, RCURPA, nncupa, nicurpa, nchfil, IPASS, IFILE, IRUNMO, ITERM, IUNIT,
               ierr);
        break;
    }
    if (ierr <= -10) return;
  }

  const std::int32_t nrew = states[kRegular - 1], nirw = states[kIrregular - 1];
  const std::int32_t nwista = states[kWind - 1], ncusta = states[kCurrent - 1];
  // Only the first scan stores the counts, since the arrays of the second scan are sized from
  // them.
  if (IPASS == 1) {
    isys(sy::NIRW) = nirw;
    isys(sy::NREW) = nrew;
    isys(sy::NCUSTA) = ncusta;
    isys(sy::NWISTA) = nwista;
    isys(sy::NNWSP1) = nnwsp1;
    isys(sy::NNWSP2) = nnwsp2;
    isys(sy::NNREWA) = nnrewa;
    isys(sy::NNCUPA) = nncupa;
  }
  // The first state of each kind is selected; a sea state goes before regular waves. The
  // records are there to count directions in the second scan only.
  if (nwista > 0) isys(sy::IWISTA) = 1;
  if (nirw > 0) {
    isys(sy::IIRW) = 1;
    const auto first = layout::record_view(sysdb::iirwav::kLayout, View1<std::int32_t>(IIRWAV));
    // The size test keeps an array shorter than one record from being read. The directions of wind
    // sea and swell add up: 1 and 5 give 6.
    if (IPASS == 2 && first.size() >= sysdb::iirwav::kRecordWords) {
      isys(sy::NDIRWA) =
          first(sysdb::iirwav::kWindDirections) + first(sysdb::iirwav::kSwellDirections);
    }
  } else if (nrew > 0) {
    isys(sy::IREW) = 1;
    const auto first = layout::record_view(sysdb::irewav::kLayout, View1<std::int32_t>(IREWAV));
    if (IPASS == 2 && first.size() >= sysdb::irewav::kRecordWords) {
      isys(sy::NDIRWA) = first(sysdb::irewav::kComponents);
    }
  }
  if (ncusta > 0) isys(sy::ICUSTA) = 1;
}

void read_environment_group(ReaderContext& ctx) {
  namespace ip = sysdb::ipdms;
  const View1<std::int32_t> isys = ctx.isys();
  // In the first scan the arrays are not asked for at all; an empty span is passed in place of
  // each one.
  const auto ints = [&](std::int32_t array) {
    return ctx.scan == 2 ? ctx.ints(array).all() : std::span<std::int32_t>{};
  };
  const auto reals = [&](std::int32_t array) {
    return ctx.scan == 2 ? ctx.reals(array).all() : std::span<float>{};
  };
  REENVI(isys.all(), ints(ip::kTexts), ints(ip::IIRWAV), reals(ip::WAVSP1), reals(ip::WADRP1),
         reals(ip::WAVSP2), reals(ip::WADRP2), ints(ip::IREWAV), reals(ip::RREWAV),
         ints(ip::ICURPA), reals(ip::RCURPA), ints(ip::IWINPA), reals(ip::RWINPA), ctx.scan,
         ctx.nwarn, ctx.ifile, ctx.iresu, ctx.irunmo, ctx.iterm, ctx.lpu, ctx.nerr);
}

}  // namespace orva
