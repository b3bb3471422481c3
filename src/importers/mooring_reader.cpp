/*
 * Reads a mooring-input file section by section into the caller's tables. RTANFI first has the
 * table sizes checked and the tables zeroed, then loops: RLINE fetches a line, its first 20
 * characters are matched against five keywords, and the section reader for the match takes over
 * the file until its section is done. At "END" it looks for mandatory groups that were not met,
 * and RECHCK then tests the references between sections. Once the room check has passed, every way
 * out of the loop leads to the same closing steps, which write the counts into MOODIM and complete
 * the breaking loads from them.
 */
#include "importers/mooring_reader.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "dialogue/answer_lines.h"
#include "dialogue/text_questions.h"
#include "importers/mooring_input.h"

namespace orva {

namespace {

using I32 = std::int32_t;

// Separate pause words for RTANFI and RECHCK, kept between calls.
struct ReaderPauses {
  MooringPauseWords rtanfi, rechck;
};
// The function passed to module_instance puts both sets of pause words back to their defaults.
ReaderPauses& pauses() {
  return module_instance<ReaderPauses>([] { pauses() = ReaderPauses{}; });
}

constexpr I32 kKeywords = 5;
// These numbers are the positions in keywords() and in RTANFI's counters, counted from 1, so the
// three must change together.
constexpr I32 kVessel = 1, kLineData = 2, kChars = 3, kBuoys = 4, kEnd = 5;
// Each text is padded to 20 characters, the length that RTANFI passes to CCOMP.
const std::array<std::string, kKeywords>& keywords() {
  static const std::array<std::string, kKeywords> k = {
      "VESSEL POSITION     ", "LINE DATA           ", "LINE CHARACTERISTICS",
      "BUOY DATA           ", "END                 "};
  return k;
}

// The room words below the least the sections need, and the blocks shorter than their extent:
// reported, and nothing is read.
bool room_fits(I32 IMSG, const MooringTables& t, const MooringScratch& x) {
  // This test comes first and returns at once, because the checks below read words of the record.
  if (t.MOODIM.size() < moodim::kWords) {
    write_line(IMSG,
               " ** The dimension record holds fewer than" + fmt_i(moodim::kWords, 3) + " words");
    return false;
  }
  // Extents are formed in 64 bits: a room of 100000 times 100000 items is 10000000000, which 32
  // bits cannot hold.
  const auto w = [&](I32 k) { return static_cast<std::int64_t>(t.word(k)); };
  struct Least {
    I32 word;
    std::int64_t least;
  };
  // The least number of items per entry for each table. A segment has 9 fixed reals and two more
  // for each curve point, so 3 points need 9 + 2 * 3 = 15.
  const std::array<Least, 7> least = {{{moodim::kLiniItems, 5},
                                       {moodim::kLinrItems, 12},
                                       {moodim::kChriItems, 8},
                                       {moodim::kChrrItems, 5},
                                       {moodim::kSegiItems, 5},
                                       {moodim::kSegrItems, 9 + 2 * w(moodim::kMostCurvePoints)},
                                       {moodim::kBuoiItems, 2}}};
  bool ok = true;
  for (const Least& l : least) {
    if (w(l.word) < l.least) {
      write_line(IMSG, " ** Word" + fmt_i(l.word, 3) + " of the dimension record is" +
                           fmt_i(w(l.word), 6) + ", less than" + fmt_i(l.least, 6));
      ok = false;
    }
  }
  struct Block {
    const char* name;
    std::int64_t extent, size;
  };
  const std::array<Block, 10> blocks = {{
      {"LINORD", w(moodim::kLineRoom), t.LINORD.size()},
      {"LINI", w(moodim::kLineRoom) * w(moodim::kLiniItems), t.LINI.size()},
      {"LINR", w(moodim::kLineRoom) * w(moodim::kLinrItems), t.LINR.size()},
      {"CHRI", w(moodim::kCharRoom) * w(moodim::kChriItems), t.CHRI.size()},
      {"CHRR", w(moodim::kCharRoom) * w(moodim::kChrrItems), t.CHRR.size()},
      {"CHRTAB", w(moodim::kPointRoom) * 5 * w(moodim::kCharRoom), t.CHRTAB.size()},
      {"SEGI", w(moodim::kSegiItems) * w(moodim::kSegmentRoom), t.SEGI.size()},
      {"SEGR", w(moodim::kSegrItems) * w(moodim::kSegmentRoom), t.SEGR.size()},
      {"BUOI", w(moodim::kBuoiItems) * w(moodim::kBuoyRoom), t.BUOI.size()},
      {"BUOR", w(moodim::kBuorItems) * w(moodim::kBuoyRoom), t.BUOR.size()},
  }};
  for (const Block& b : blocks) {
    // A block may be longer than its extent but not shorter. An extent of 0 passes here and is
    // refused later by the setters in clear_tables.
    if (b.extent > b.size) {
      write_line(IMSG, std::string(" ** Table ") + b.name + " is shorter than its room");
      ok = false;
    }
  }
  const I32 kScratch = 8;
  if (x.TYPES.size() < kScratch || x.RVAL.size() < kScratch || x.IVAL.size() < kScratch ||
      x.CVAL.size() < kScratch || x.LIMITS.rows() < 2 || x.LIMITS.cols() < kScratch) {
    write_line(IMSG, " ** The scratch arrays hold fewer than 8 items");
    ok = false;
  }
  // TOLK keeps the length of each text it stores into, so a shorter one would lose the end of a
  // 16-character item.
  for (const std::string& c : x.CVAL) {
    if (static_cast<I32>(c.size()) < kMooringItemLength) {
      write_line(IMSG, " ** The text items of the scratch are shorter than 16 characters");
      ok = false;
      break;
    }
  }
  return ok;
}

// Zeroes the tables; false after the first extent below 1.
bool clear_tables(I32 IMSG, const MooringTables& t, I32& ierr) {
  const auto w = [&](I32 k) { return t.word(k); };
  CISET(t.LINORD, w(moodim::kLineRoom), 0, IMSG, ierr);
  if (ierr >= 0) CISET(t.LINI, w(moodim::kLineRoom) * w(moodim::kLiniItems), 0, IMSG, ierr);
  if (ierr >= 0) CISET(t.CHRI, w(moodim::kChriItems) * w(moodim::kCharRoom), 0, IMSG, ierr);
  if (ierr >= 0) CISET(t.SEGI, w(moodim::kSegiItems) * w(moodim::kSegmentRoom), 0, IMSG, ierr);
  if (ierr >= 0) CISET(t.BUOI, w(moodim::kBuoiItems) * w(moodim::kBuoyRoom), 0, IMSG, ierr);
  if (ierr >= 0) CRSET(t.LINR, w(moodim::kLineRoom) * w(moodim::kLinrItems), 0.0F, IMSG, ierr);
  if (ierr >= 0) CRSET(t.CHRR, w(moodim::kChrrItems) * w(moodim::kCharRoom), 0.0F, IMSG, ierr);
  if (ierr >= 0) {
    CRSET(t.CHRTAB, w(moodim::kPointRoom) * 5 * w(moodim::kCharRoom), 0.0F, IMSG, ierr);
  }
  if (ierr >= 0) CRSET(t.SEGR, w(moodim::kSegrItems) * w(moodim::kSegmentRoom), 0.0F, IMSG, ierr);
  if (ierr >= 0) CRSET(t.BUOR, w(moodim::kBuorItems) * w(moodim::kBuoyRoom), 0.0F, IMSG, ierr);
  return ierr >= 0;
}

// A breaking load given with a line reaches its characteristic's segments when none of them
// gives one; every line then carries the breaking load of its characteristic's last segment.
void complete_breaking_loads(const MooringTables& t) {
  // The counter of line sections can run past the room, so the smaller of the two bounds the walk
  // through LINORD.
  const I32 nlines = std::min(t.word(moodim::kLinesRead), t.word(moodim::kLineRoom));
  const I32 nsegs = t.word(moodim::kSegmentsRead);
  const I32 mxc = t.word(moodim::kCharRoom);
  const Matrix1<I32> lini = t.lini();
  const Matrix1<float> linr = t.linr();
  const Matrix1<I32> chri = t.chri();
  const Matrix1<float> segr = t.segr();
  // The segments of line entry j's characteristic; false when it has none.
  const auto segments = [&](I32 j, I32& L, I32& first, I32& last) {
    L = t.LINORD(j);
    if (L < 1) return false;
    const I32 C = lini(L, 1);
    if (C < 1 || C > mxc || chri(C, 3) < 1) return false;
    first = chri(C, 4);
    // Item 3 of a characteristic is its number of segments and item 4 its first one: first 3 with
    // 2 segments gives last 4.
    last = first + chri(C, 3) - 1;
    return first >= 1 && last <= nsegs;
  };
  I32 L = 0, first = 0, last = 0;
  for (I32 j = 1; j <= nlines; ++j) {
    if (!segments(j, L, first, last) || linr(L, 12) == 0.0F) continue;
    float largest = 0.0F;
    for (I32 s = first; s <= last; ++s) largest = std::max(largest, segr(9, s));
    // One segment with a load above 0 is enough to leave all segments of the characteristic as
    // they were read.
    if (largest != 0.0F) continue;
    // When two lines share a characteristic, the first to get here decides: with loads of 1500 and
    // 900, the segments take 1500, the second line finds them filled, and both lines end with
    // 1500.
    for (I32 s = first; s <= last; ++s) segr(9, s) = linr(L, 12);
  }
  // A loop of its own, because a line without a load may stand before the line that fills their
  // common segments; in a single pass it would be given 0.
  for (I32 j = 1; j <= nlines; ++j) {
    if (segments(j, L, first, last)) linr(L, 12) = segr(9, last);
  }
}

}  // namespace

void RECHCK(I32 IMSG, const MooringTables& t, I32 NLINES, I32 NCHARS, I32 NSEGS, I32 NBUOYS,
            I32& ierr) {
  ierr = 0;
  const Matrix1<I32> lini = t.lini();
  const Matrix1<I32> segi = t.segi();
  for (I32 j = 1; j <= std::min(NLINES, t.word(moodim::kLineRoom)); ++j) {
    const I32 L = t.LINORD(j);
    // An entry below 1 names no line and would index lini outside its rows.
    if (L < 1) continue;
    const I32 C = lini(L, 1);
    // The test is against the number of characteristics read: with 2 read, a line that uses 3 is
    // reported. The loop goes on so that each such line is named.
    if (C > NCHARS) {
      ierr = -1;
      mooring_lines(IMSG,
                    {"", " ** Line" + fmt_i(L, 3) + " is using line characteristics" + fmt_i(C, 3),
                     "     Data for this characteristics has not been read"});
      mooring_pause(pauses().rechck);
    }
  }
  for (I32 s = 1; s <= std::min(NSEGS, t.word(moodim::kSegmentRoom)); ++s) {
    const I32 B = segi(3, s);
    // A buoy number of 0 passes even when no buoys were read.
    if (B > NBUOYS) {
      ierr = -1;
      mooring_lines(IMSG,
                    {"", " ** Line segment" + fmt_i(s, 3) + " is using buoy number " + fmt_i(B, 3),
                     "     Data for this buoy has not been read"});
    }
  }
}

void RTANFI(I32 IUNIT, I32 IMSG, std::string& LINE, View1<char> TYPES, View1<float> RVAL,
            View1<I32> IVAL, View1<std::string> CVAL, Matrix1<float> LIMITS, float& X1VES,
            float& X2VES, float& X3VES, float& HEAD, std::string& VESTXT, const MooringTables& t,
            I32& ierr) {
  ierr = 0;
  OutsideTextFile file(IUNIT);
  LINE.resize(static_cast<std::size_t>(OutsideTextFile::kLineLength), ' ');
  MooringScratch x{file, IMSG, LINE, TYPES, RVAL, IVAL, CVAL, LIMITS};
  MooringPauseWords& own = pauses().rtanfi;
  if (!room_fits(IMSG, t, x)) {
    ierr = -1;
    // The counts are zeroed so that the caller does not take old ones for new. The size test is
    // needed because the record itself may be the one that is too short.
    for (const I32 w : {moodim::kLinesRead, moodim::kCharsRead, moodim::kBuoysRead,
                        moodim::kSegmentsRead, moodim::kMostElements}) {
      if (w <= t.MOODIM.size()) t.MOODIM(w) = 0;
    }
    return;
  }
  // -1 marks a mandatory group not met yet; buoys start at 0 because a file may do without them.
  std::array<I32, kKeywords> counter = {-1, -1, -1, 0, -1};
  View1<I32> count(counter);
  I32 nseg = 0;
  I32 nemax = 0;
  I32 skipped = 0;

  // A refused table skips the reading but not the closing steps, which then write counts of 0.
  if (!clear_tables(IMSG, t, ierr)) {
    mooring_pause(own);
  } else {
    for (;;) {
      RLINE(file, LINE, ierr);
      // A read error leaves by this way too, with the same message but its own number in ierr.
      if (ierr < 0) {
        mooring_lines(IMSG, {"", " A line containing \"END\" should mark end of input data", ""});
        mooring_pause(own);
        break;
      }
      I32 matches = 0;
      I32 key = 0;
      // All keywords are tried instead of stopping at the first match, since a short form such as
      // "LINE" fits both "LINE DATA" and "LINE CHARACTERISTICS".
      for (I32 k = 1; k <= kKeywords; ++k) {
        I32 lid = 20;
        I32 lq = 20;
        I32 match = 0;
        CCOMP(k, std::string_view(LINE).substr(0, 20), lid, View1(keywords())(k), lq, match);
        if (match == 1) {
          ++matches;
          key = k;
        }
      }
      // A line that fits no keyword is counted and passed over, not treated as an error.
      if (matches == 0) {
        ++skipped;
        continue;
      }
      if (matches > 1) {
        ierr = -1;
        mooring_lines(IMSG,
                      {"", " Identifier is not unique.  Text read from file :", " " + LINE, ""});
        mooring_pause(own);
        break;
      }
      // Lifts -1 to 0 before adding 1, so the first section of a kind gets number 1 and the next
      // 2, whatever the start value was.
      count(key) = std::max(count(key), 0) + 1;
      if (key == kVessel) {
        if (count(key) > 1) {
          ierr = -1;
          mooring_lines(IMSG,
                        {"", " The following data group identifier has been given more than once",
                         " " + LINE, ""});
          mooring_pause(own);
          break;
        }
        RTAN1(x, X1VES, X2VES, X3VES, HEAD, VESTXT, ierr);
      } else if (key == kLineData) {
        RTAN2(x, count(key), t, ierr);
      } else if (key == kChars) {
        RTAN3(x, count(key), nseg, nemax, t, ierr);
      } else if (key == kBuoys) {
        RTAN4(x, count(key), t, ierr);
      } else {
        count(kEnd) = 1;
        for (I32 k = 1; k <= kKeywords; ++k) {
          // Buoys never come below 0 and END has just been set, so only the vessel, line data and
          // characteristics groups can be reported.
          if (count(k) >= 0) continue;
          ierr = -1;
          mooring_lines(IMSG, {"", " The following mandatory data group has not been read",
                               " " + View1(keywords())(k)});
          mooring_pause(own);
          count(k) = 0;
        }
        // The references are tested only when no mandatory group is missing.
        if (ierr >= 0) {
          RECHCK(IMSG, t, count(kLineData), count(kChars), nseg, count(kBuoys), ierr);
        }
        break;
      }
      // An error in a section ends the reading, but the counts below are still written.
      if (ierr < 0) break;
    }
  }

  if (skipped > 0) {
    const std::array<std::string, 1> text = {" " + fmt_i(skipped, 3) +
                                             " lines on the file are not mooring data  - skipped"};
    DISTEX(1, 1, 1, text);
  }
  // A group that was not met still stands at -1 and is written as 0. These words must be set
  // before complete_breaking_loads, which takes its line and segment counts from them.
  t.MOODIM(moodim::kLinesRead) = std::max(count(kLineData), 0);
  t.MOODIM(moodim::kCharsRead) = std::max(count(kChars), 0);
  t.MOODIM(moodim::kBuoysRead) = std::max(count(kBuoys), 0);
  t.MOODIM(moodim::kSegmentsRead) = std::max(nseg, 0);
  t.MOODIM(moodim::kMostElements) = std::max(nemax, 0);
  complete_breaking_loads(t);
}

}  // namespace orva
