/*
 * Writes and reads numbered arrays on a direct-access record file, with their whereabouts held in
 * two caller-owned arrays, KEY and MFP. The PUT routines for single entries turn an element type
 * into room in words and end in put_entry; their GET counterparts end in get_entry. An append
 * changes KEY and MFP in memory alone, so PUTKAR must run after the last append to put both on the
 * file, and GETKAR loads them again before the entries can be found. rewrite_real_entries is a
 * batched path that goes through write_record_run instead of RECTRF and leaves KEY and MFP as they
 * are.
 */
#include "records/keyed_records.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <vector>

#include "base/fixed_text.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/units.h"
#include "base/views.h"
#include "records/messages.h"
#include "records/print_helpers.h"
#include "store/direct_records.h"

namespace orva {
namespace {

using keyed::key_word;

// Used with a null buffer: PUTKAR needs just the address that RECTRF hands back, to learn which
// record follows the control record.
constexpr std::int32_t kOpSkip = 0;
constexpr std::int32_t kOpWrite = 1;
constexpr std::int32_t kOpRead = 2;
// At four characters a word, CHAHOL and HOLCHA handle at most 256 characters a call.
constexpr std::int32_t kMaxPackedWords = 64;

// Labels of the failures the transfer routines report.
constexpr std::int32_t kLabelRange = 900;  // entry number outside the table
constexpr std::int32_t kLabelUnit = 910;
constexpr std::int32_t kLabelNotStored = 920;
constexpr std::int32_t kLabelTransfer = 930;
constexpr std::int32_t kLabelShort = 940;  // caller's array shorter than the entry
constexpr std::int32_t kLabelGetRange = 80;
constexpr std::int32_t kLabelGetShort = 85;
constexpr std::int32_t kLabelGetTransfer = 90;
constexpr std::int32_t kLabelGetNotStored = 95;

// The entry table: a column (first record, length in words) per entry.
template <class T>
Matrix1<T> entries(std::span<T> mfp) {
  // Integer division leaves an odd last word out of the table: 7 words give 3 entries. Callers
  // must have checked 2 * i against the span's size before indexing.
  return Matrix1<T>(mfp.data(), 2, static_cast<std::int32_t>(mfp.size() / 2));
}
std::int32_t& mfp_start(std::span<std::int32_t> mfp, std::int32_t i) { return entries(mfp)(1, i); }
std::int32_t& mfp_length(std::span<std::int32_t> mfp, std::int32_t i) {
  return entries(mfp)(2, i);
}

// A unit of zero or less silences the text; the status in ierr is set by the callers all the same.
void say(std::int32_t unit, const std::string& text) {
  if (unit > 0) write_line(unit, text);
}

void report(std::string_view name, std::int32_t label, std::int32_t unit, std::int32_t& ierr) {
  if (unit > 0) ERRORM(name, label, unit, ierr);
}

// Words of a transfer of `count` elements of `nwe` words (exact in 64 bits).
std::int64_t words_of(std::int64_t count, std::int64_t nwe) { return count * nwe; }

// A transfer count for RECTRF: positive counts are at most the room, itself capped to 32 bits;
// a negative one is passed on for RECTRF to refuse.
std::int32_t transfer_count(std::int64_t words) {
  return static_cast<std::int32_t>(
      std::max<std::int64_t>(words, std::numeric_limits<std::int32_t>::min()));
}

// Holding the room to 2147483647 means that a word count which passes the comparison with it also
// fits the 32-bit count of RECTRF.
std::int64_t capped(std::int64_t room_words) {
  return std::min<std::int64_t>(room_words, std::numeric_limits<std::int32_t>::max());
}

// --- Writing entries -------------------------------------------------------------------------

struct PutText {
  std::string_view name;
  std::string_view unit_label;
  std::string_view number_label;
  std::string_view max_label;
  std::string_view count_label;
  std::string_view nwe_label;  // empty for integer entries
};

constexpr PutText kPutiarText{"PUTIAR",
                              "Logical file unit...................: LFU    =",
                              "Array number........................: NUMBER =",
                              "Maximum array number................: MAXARR =",
                              "Number of elements..................: NE     =",
                              {}};
constexpr PutText kPutrarText{"PUTRAR",
                              "Logical file unit................: LFU    =",
                              "Array number.....................: NUMBER =",
                              "Maximum array number.............: MAXARR =",
                              "Number of elements...............: NE     =",
                              "Number of words per real element.: NWE    ="};

// Shows the request as the caller made it (i, n, nwe) next to the two KEY words it was judged by,
// the unit and the entry limit.
void debug_block(const PutText& t, KeyRecord key, std::int32_t i, std::int32_t n, std::int32_t nwe,
                 std::int32_t lunpri) {
  say(lunpri, "");
  say(lunpri, Line().x(7).a("DEBUG - INFORMATION ").str());
  say(lunpri, "");
  say(lunpri, Line().x(7).a(t.unit_label).i(key_word(key, keyed::kWriterUnit), 8).str());
  say(lunpri, Line().x(7).a(t.number_label).i(i, 8).str());
  say(lunpri, Line().x(7).a(t.max_label).i(key_word(key, keyed::kMaxEntries), 8).str());
  say(lunpri, Line().x(7).a(t.count_label).i(n, 8).str());
  if (!t.nwe_label.empty()) say(lunpri, Line().x(7).a(t.nwe_label).i(nwe, 8).str());
}

void print_key(KeyRecord key, std::int32_t lunpri) {
  // IARCON is called directly rather than through say, so the unit has to be tested here.
  if (lunpri > 0) IARCON("KEY   ", keyed::kKeyWords, key, lunpri);
}

// Shared body of PUTIAR and PUTRAR. The sign of n picks the mode: a positive n appends at the next
// free record, anything else rewrites the entry where it lies. The range, unit, stored and room
// checks all come before the first change to mfp or KEY, so a request they refuse leaves both
// untouched.
void put_entry(const PutText& t, KeyRecord key, std::span<std::int32_t> mfp, const void* a,
               std::int64_t room_words, std::int32_t i, std::int32_t n, std::int32_t nwe,
               std::int32_t lunpri, std::int32_t& ierr) {
  ierr = 0;
  room_words = capped(room_words);
  const std::int32_t maxe = key_word(key, keyed::kMaxEntries);
  // Both limits apply, as KEY(2) may promise more entries than mfp has room for: with KEY(2) = 8
  // and 10 words of mfp, entry 5 passes and entry 6 is refused because 12 > 10. The doubling is
  // done in 64 bits so that a huge i cannot wrap round and pass.
  if (i < 1 || i > maxe ||
      2 * static_cast<std::int64_t>(i) > static_cast<std::int64_t>(mfp.size())) {
    ierr = -4;
    report(t.name, kLabelRange, lunpri, ierr);
    say(lunpri, Line().x(7).a("FILE TRANSFER ERROR").str());
    say(lunpri, Line().x(7).a("Aarray number outside legal range ").str());
    debug_block(t, key, i, n, nwe, lunpri);
    print_key(key, lunpri);
    return;
  }
  const std::int32_t unit = key_word(key, keyed::kWriterUnit);
  if (unit < 1) {
    ierr = -1;
    report(t.name, kLabelUnit, lunpri, ierr);
    say(lunpri, Line().x(7).a("FILE UNIT (KEY(10)) INCORRECT (LT.1) ").str());
    return;
  }
  std::int32_t start = 0;
  std::int64_t words = 0;
  // An append of n = 100 with nwe = 2 needs 200 words, starting at the record KEY(7) names.
  if (n > 0) {
    start = key_word(key, keyed::kNextRecord);
    words = words_of(n, nwe);
  } else {
    // For a rewrite the length comes from the table and n serves only as the switch, so an entry
    // keeps its size and cannot grow into its neighbour. The test on words also refuses an nwe of
    // zero or less.
    start = mfp_start(mfp, i);
    words = words_of(mfp_length(mfp, i), nwe);
    if (start <= 0 || mfp_length(mfp, i) <= 0 || words <= 0) {
      ierr = -2;
      report(t.name, kLabelNotStored, lunpri, ierr);
      say(lunpri, Line().x(7).a("ARRAY -MFP- INCORRECT FOR ARRAY NO. ").i(i, 8).str());
      say(lunpri, Line().x(7).a("NE =").i(n, 5).str());
      if (lunpri > 0) {
        const std::int32_t pair[2] = {mfp_start(mfp, i), mfp_length(mfp, i)};
        IARCON("MFP(I)", 2, pair, lunpri);
      }
      print_key(key, lunpri);
      return;
    }
  }
  // RECTRF receives a bare pointer and a count, so this is the last point where the count can be
  // held against the caller's array.
  if (words > room_words) {
    ierr = -5;
    report(t.name, kLabelShort, lunpri, ierr);
    say(lunpri, Line().x(7).a("FILE TRANSFER ERROR").str());
    say(lunpri, Line()
                    .x(7)
                    .a("ARRAY HOLDS")
                    .i(room_words, 10)
                    .a(" WORDS, ENTRY NEEDS")
                    .i(words, 10)
                    .a(" WORDS")
                    .str());
    debug_block(t, key, i, n, nwe, lunpri);
    print_key(key, lunpri);
    return;
  }
  if (n > 0) {
    // The length is kept in elements, not words, and nwe is not kept at all: 100 doubles are
    // entered as 100. Whoever reads or rewrites the entry must pass the same nwe again.
    mfp_start(mfp, i) = start;
    mfp_length(mfp, i) = n;
  }
  // A copy is passed because RECTRF moves the address on; start must stay the entry's first
  // record.
  std::int32_t adr = start;
  std::int32_t status = 0;
  RECTRF(unit, kOpWrite, adr, const_cast<void*>(a), transfer_count(words), status);
  if (status != 0) {
    ierr = -3;
    report(t.name, kLabelTransfer, lunpri, ierr);
    say(lunpri, Line().x(7).a("FILE TRANSFER ERROR").str());
    // The status is widened before std::abs because the magnitude of the smallest 32-bit integer
    // does not fit in 32 bits.
    say(lunpri, Line()
                    .x(7)
                    .a("Computer dependant error code (absolute value): ")
                    .i(std::abs(static_cast<std::int64_t>(status)), 5)
                    .str());
    say(lunpri, Line().x(7).a("Cfr computer manuals for a description").str());
    debug_block(t, key, i, n, nwe, lunpri);
    print_key(key, lunpri);
    return;
  }
  // The next free record moves on only after a transfer that succeeded, so an append that failed
  // can be tried again at the same record. A rewrite takes no new records and leaves KEY(7) alone.
  if (n > 0) key_word(key, keyed::kNextRecord) = adr;
}

// --- Reading entries -------------------------------------------------------------------------

void file_entry_line(std::int32_t iunit, std::int32_t i, std::int32_t lunpri) {
  say(lunpri, Line().x(7).a("FILE NO. ").i(iunit, 4).x(5).a("ARRAY NO. ").i(i, 8).str());
}

// Shared body of GETIAR and GETRAR. It is given no KEY, so the table's size is the one limit on i,
// and the unit goes to RECTRF unchecked. The checks precede the transfer, so a refused request
// leaves the receiving array as it was.
void get_entry(std::string_view name, std::int32_t iunit, std::span<const std::int32_t> mfp,
               void* a, std::int64_t room_words, std::int32_t i, std::int32_t nwe,
               std::int32_t lunpri, std::int32_t& ierr) {
  ierr = 0;
  room_words = capped(room_words);
  if (i < 1 || 2 * static_cast<std::int64_t>(i) > static_cast<std::int64_t>(mfp.size())) {
    ierr = -4;
    report(name, kLabelGetRange, lunpri, ierr);
    say(lunpri, Line().x(7).a("FILE TRANSFER ERROR").str());
    file_entry_line(iunit, i, lunpri);
    say(lunpri, Line().x(7).a("IS OUTSIDE THE ENTRY TABLE").str());
    return;
  }
  const std::int32_t start = entries(mfp)(1, i);
  const std::int32_t length = entries(mfp)(2, i);
  // Records count from 1, so a start of zero marks an entry never written. This relies on the
  // caller clearing the table before the first entry goes in.
  if (start <= 0) {
    ierr = -2;
    report(name, kLabelGetNotStored, lunpri, ierr);
    say(lunpri, Line().x(7).a("FILE TRANSFER ERROR").str());
    file_entry_line(iunit, i, lunpri);
    say(lunpri, Line().x(7).a("IS NOT STORED ON FILE").str());
    return;
  }
  const std::int64_t words = words_of(length, nwe);
  if (words > room_words) {
    ierr = -5;
    report(name, kLabelGetShort, lunpri, ierr);
    say(lunpri, Line().x(7).a("FILE TRANSFER ERROR").str());
    file_entry_line(iunit, i, lunpri);
    say(lunpri, Line()
                    .x(7)
                    .a("IS LONGER (")
                    .i(words, 10)
                    .a(" WORDS) THAN THE ARRAY (")
                    .i(room_words, 10)
                    .a(" WORDS)")
                    .str());
    return;
  }
  std::int32_t adr = start;
  std::int32_t status = 0;
  RECTRF(iunit, kOpRead, adr, a, transfer_count(words), status);
  if (status != 0) {
    // The status is handed on as it came, whereas put_entry turns a failed transfer into -3.
    ierr = status;
    report(name, kLabelGetTransfer, lunpri, ierr);
    say(lunpri, Line()
                    .x(7)
                    .a("FILE TRANSFER ERROR, ERROR CODE = ")
                    .i(std::abs(static_cast<std::int64_t>(status)), 5)
                    .str());
    file_entry_line(iunit, i, lunpri);
  }
}

// --- Keys ------------------------------------------------------------------------------------

void keys_to_words(std::span<const std::string> ckey, std::span<std::int32_t> iw, std::int32_t n) {
  const View1 keys(ckey);
  const View1 words(iw);
  for (std::int32_t k = 1; k <= n; ++k) {
    // Padding comes first because substr(4, 2) throws on a text shorter than four characters.
    const std::string key = pad(keys(k), keyed::kKeyChars);
    words(2 * k - 1) = pack4(std::string_view(key).substr(0, 4));
    words(2 * k) = pack4(std::string_view(key).substr(4, 2));
  }
}

void words_to_keys(std::span<const std::int32_t> iw, std::span<std::string> ckey, std::int32_t n) {
  const View1 keys(ckey);
  const View1 words(iw);
  for (std::int32_t k = 1; k <= n; ++k) {
    std::string& key = keys(k);
    // The second word carries two key characters and two of filling, which are dropped here.
    const std::string text = unpack4(words(2 * k - 1)) + unpack4(words(2 * k)).substr(0, 2);
    // The string's present length is kept if it is above six: a 10-character string receives the
    // key and four blanks, an empty one becomes six characters long.
    key = pad(text, std::max<std::size_t>(key.size(), keyed::kKeyChars));
  }
}

// The status names the faulty word, so a bad KEY(6) gives -6. The words reported this way start at
// 2, which leaves -1 free for failed transfers.
void illegal_key_value(std::string_view name, std::int32_t label, std::int32_t word, KeyRecord key,
                       bool dump, std::int32_t lpu, std::int32_t& ierr) {
  ierr = -word;
  report(name, label, lpu, ierr);
  say(lpu, Line().x(7).a("KEY( ").i(word, 3).a(" ) HAS ILLEGAL VALUE ").str());
  if (!dump) return;
  say(lpu, "");
  for (std::int32_t k = 1; k <= keyed::kKeyWords; ++k) {
    say(lpu, Line()
                 .x(10)
                 .a(pad("KEY(" + std::to_string(k) + ")", 8))
                 .a(":")
                 .i(key_word(key, k), 6)
                 .str());
  }
  say(lpu, "");
  say(lpu, "");
}

// Records [first, first + count) of the file, and the KEY word that places them.
struct RecordRun {
  std::int64_t first;
  std::int64_t count;
  std::int32_t key_word;
};

std::int64_t records_of(std::int64_t words) {
  // Rounds up to whole records: 128 words take one record and 129 take two. Zero or negative
  // lengths take none, and unsound_layout then passes over the run.
  return words > 0 ? (words + kRecordWords - 1) / kRecordWords : 0;
}

// The control record, the entry table, the key table and every stored entry must lie apart, and
// the next free record after them all and at most one past the file's last record: otherwise an
// append or a rewrite in place would land on data already on the file. An entry counts at one
// word per element, the least any entry takes. 0 when the layout is sound, else the KEY word
// that places records wrongly (an entry that lies over another counts against the table).
std::int32_t unsound_layout(std::int32_t iunit, KeyRecord key, std::span<const std::int32_t> mfp) {
  const std::int64_t max_entries = key_word(key, keyed::kMaxEntries);
  // Gathers what the file holds as runs of records, sorts them by position and walks them once,
  // carrying the first record that is still free.
  std::vector<RecordRun> runs;
  runs.push_back({ISETMC(mc::kFirstRecord), 1, keyed::kTableRecord.position()});
  runs.push_back({key_word(key, keyed::kTableRecord), records_of(2 * max_entries),
                  keyed::kTableRecord.position()});
  if (key_word(key, keyed::kKeysRecord) > 0) {
    // GETKAR in mode 3 gets here without having looked at KEY(5), so the count is brought into
    // range rather than trusted.
    const std::int64_t nkeys =
        std::clamp<std::int64_t>(key_word(key, keyed::kNumKeys), 0, keyed::kMaxKeys);
    runs.push_back(
        {key_word(key, keyed::kKeysRecord), records_of(2 * nkeys), keyed::kKeysRecord.position()});
  }
  const auto table = entries(mfp);
  for (std::int32_t i = 1; i <= std::min<std::int64_t>(max_entries, table.cols()); ++i) {
    if (table(1, i) > 0) {
      // The table does not tell single from double precision, so 200 elements count as 2 records
      // even if they were written as doubles and fill 4.
      runs.push_back({table(1, i), records_of(table(2, i)), keyed::kTableRecord.position()});
    }
  }
  // Once sorted, an overlap shows up against the end of the runs before it, with no need to
  // compare every pair.
  std::sort(runs.begin(), runs.end(),
            [](const RecordRun& a, const RecordRun& b) { return a.first < b.first; });
  // Starting at 1 also refuses a run placed at record zero or below.
  std::int64_t end = 1;  // the record after the runs so far
  for (const RecordRun& r : runs) {
    if (r.count == 0) continue;
    // With the control record at 1 and a 100-entry table at 2, whose 200 words take records 2 and
    // 3, end is 4; an entry that claims record 3 is refused.
    if (r.first < end) return r.key_word;
    end = r.first + r.count;
  }
  const std::int32_t next = key_word(key, keyed::kNextRecord);
  if (next < end) return keyed::kNextRecord.position();
  // The record before the next free one exists.
  std::int32_t word = 0;
  // One word is enough to show that the record can be read. The checks above put next at 2 or
  // more, so this address is at least 1.
  std::int32_t adr = next - 1;
  std::int32_t status = 0;
  RECTRF(iunit, kOpRead, adr, &word, 1, status);
  return status == 0 ? 0 : keyed::kNextRecord.position();
}

void key_transfer_failed(std::string_view name, std::int32_t label, std::int32_t iunit,
                         std::int32_t status, std::int32_t lpu, std::int32_t& ierr) {
  // The caller always gets -1; the status of the transfer itself appears in the printed line
  // alone.
  ierr = -1;
  report(name, label, lpu, ierr);
  say(lpu, Line()
               .x(7)
               .a("FILE ")
               .i(iunit, 3)
               .a(" TRANSFER IN ERROR, ERROR CODE = ")
               .i(std::abs(static_cast<std::int64_t>(status)), 5)
               .str());
}

}  // namespace

void PUTIAR(KeyRecord key, std::span<std::int32_t> mfp, std::span<const std::int32_t> ia,
            std::int32_t i, std::int32_t n, std::int32_t lunpri, std::int32_t& ierr) {
  put_entry(kPutiarText, key, mfp, ia.data(), static_cast<std::int64_t>(ia.size()), i, n, 1, lunpri,
            ierr);
}

void PUTRAR(KeyRecord key, std::span<std::int32_t> mfp, std::span<const float> ra, std::int32_t i,
            std::int32_t n, std::int32_t nwe, std::int32_t lunpri, std::int32_t& ierr) {
  put_entry(kPutrarText, key, mfp, ra.data(), static_cast<std::int64_t>(ra.size()), i, n, nwe,
            lunpri, ierr);
}

void PUTRAR(KeyRecord key, std::span<std::int32_t> mfp, std::span<const double> ra, std::int32_t i,
            std::int32_t n, std::int32_t nwe, std::int32_t lunpri, std::int32_t& ierr) {
  // A double fills two words, so 50 values give room for 100. The room follows the array's type
  // while the need follows nwe, which is the caller's to choose.
  put_entry(kPutrarText, key, mfp, ra.data(), 2 * static_cast<std::int64_t>(ra.size()), i, n, nwe,
            lunpri, ierr);
}

void GETIAR(std::int32_t iunit, std::span<const std::int32_t> mfp, std::span<std::int32_t> ia,
            std::int32_t i, std::int32_t lunpri, std::int32_t& ierr) {
  get_entry("GETIAR", iunit, mfp, ia.data(), static_cast<std::int64_t>(ia.size()), i, 1, lunpri,
            ierr);
}

void GETRAR(std::int32_t iunit, std::span<const std::int32_t> mfp, std::span<float> ra,
            std::int32_t i, std::int32_t nwe, std::int32_t lunpri, std::int32_t& ierr) {
  get_entry("GETRAR", iunit, mfp, ra.data(), static_cast<std::int64_t>(ra.size()), i, nwe, lunpri,
            ierr);
}

void GETRAR(std::int32_t iunit, std::span<const std::int32_t> mfp, std::span<double> ra,
            std::int32_t i, std::int32_t nwe, std::int32_t lunpri, std::int32_t& ierr) {
  get_entry("GETRAR", iunit, mfp, ra.data(), 2 * static_cast<std::int64_t>(ra.size()), i, nwe,
            lunpri, ierr);
}

bool entry_rewritable(KeyRecord key, std::span<const std::int32_t> mfp, std::int32_t i,
                      std::int64_t room) {
  const std::int32_t unit = key_word(key, keyed::kWriterUnit);
  // The unit's upper limit is tested here, while put_entry leaves it to RECTRF.
  if (i < 1 || i > key_word(key, keyed::kMaxEntries) ||
      2 * static_cast<std::int64_t>(i) > static_cast<std::int64_t>(mfp.size()) || unit < 1 ||
      unit > kHighestRecordUnit) {
    return false;
  }
  const auto table = entries(mfp);
  // Elements can be compared with room directly because this path takes one word per element.
  return table(1, i) > 0 && table(2, i) > 0 && table(2, i) <= capped(room);
}

bool rewrite_real_entries(KeyRecord key, std::span<const std::int32_t> mfp,
                          std::span<const RealEntry> list) {
  // One record's worth of zeros serves as the source for all the padding. It is static because the
  // pieces point into it.
  static constexpr std::array<unsigned char, kRecordWords * sizeof(std::int32_t)> kZeros{};
  const std::int32_t unit = key_word(key, keyed::kWriterUnit);
  const auto table = entries(mfp);
  std::vector<UnitTable::ConstPiece> pieces;
  // Stored entries start at record 1 or later, so a next of 0 matches none of them and the first
  // entry opens a new run.
  std::int64_t first = 0, next = 0;
  // Sends the gathered run and empties the list. Nothing gathered counts as success, which covers
  // both the first pass of the loop and an empty list of entries.
  const auto write = [&] {
    const bool ok = pieces.empty() || write_record_run(unit, static_cast<std::int32_t>(first),
                                                       pieces);
    pieces.clear();
    return ok;
  };
  for (const RealEntry& r : list) {
    if (!entry_rewritable(key, mfp, r.entry, static_cast<std::int64_t>(r.values.size()))) {
      // Entries gathered for the current run but not yet sent are dropped here; runs sent earlier
      // stay on the file.
      return false;
    }
    const std::int32_t start = table(1, r.entry), length = table(2, r.entry);
    // An entry of 200 values at record 10 fills records 10 and 11, so next is 12: an entry that
    // starts at 12 joins the run, one that starts at 15 sends it first.
    if (start != next && !write()) return false;
    if (pieces.empty()) first = start;
    const std::int64_t records = records_of(length);
    next = start + records;
    const std::size_t nbytes = static_cast<std::size_t>(length) * sizeof(float);
    pieces.push_back({r.values.data(), nbytes});
    // Without the filling, the next entry's values would begin in the middle of a record. For 200
    // values in two records it comes to 56 words, and it is always less than one record.
    const std::size_t pad = static_cast<std::size_t>(records) * kZeros.size() - nbytes;
    if (pad > 0) pieces.push_back({kZeros.data(), pad});
  }
  // The loop sends a run only when the following entry breaks it, so the last run is still waiting
  // here.
  return write();
}

void PUTKAR(std::int32_t iunit, KeyRecord key, std::span<const std::string> ckey,
            std::span<const std::int32_t> mfp, std::int32_t mode, std::int32_t& ierr) {
  constexpr std::string_view kName = "PUTKAR";
  const std::int32_t lpu = ISETMC(mc::kPrintUnit);
  const std::int32_t control = ISETMC(mc::kFirstRecord);
  ierr = 0;
  std::int32_t status = 0;
  // A new file has no next free record yet. It is set to the one after the control record, so that
  // the tables and entries are placed behind it.
  if (key_word(key, keyed::kNextRecord) <= 0) {
    std::int32_t adr = control;
    RECTRF(iunit, kOpSkip, adr, nullptr, keyed::kKeyWords, status);
    key_word(key, keyed::kNextRecord) = adr;
  }

  if (mode >= 3) {
    const std::int64_t words = 2 * static_cast<std::int64_t>(key_word(key, keyed::kMaxEntries));
    if (words <= 0 || words > static_cast<std::int64_t>(mfp.size())) {
      return illegal_key_value(kName, 910, keyed::kMaxEntries.position(), key, false, lpu, ierr);
    }
    // A reference into KEY, so that placing the table below also updates the control record
    // written at the end.
    std::int32_t& table = key_word(key, keyed::kTableRecord);
    // A table that already has a place is written over there, which keeps repeated calls from
    // using up records; a new one goes to the next free record.
    const std::int32_t start = table != 0 ? table : key_word(key, keyed::kNextRecord);
    std::int32_t adr = start;
    RECTRF(iunit, kOpWrite, adr, const_cast<std::int32_t*>(mfp.data()),
           static_cast<std::int32_t>(words), status);
    if (status != 0) return key_transfer_failed(kName, 930, iunit, status, lpu, ierr);
    // KEY takes the new place only after the transfer succeeded. With KEY(7) = 2 and 100 entries,
    // the table is put at record 2 and the next free record becomes 4.
    if (table <= 0) {
      table = start;
      key_word(key, keyed::kNextRecord) = adr;
    }
  }

  if (mode == 2 || mode > 3) {
    const std::int32_t nkeys = key_word(key, keyed::kNumKeys);
    if (nkeys <= 0 || nkeys > keyed::kMaxKeys || static_cast<std::size_t>(nkeys) > ckey.size()) {
      ierr = -1;
      report(kName, 990, lpu, ierr);
      return;
    }
    // Twenty keys make 40 words, less than one 128-word record, so a key table rewritten in place
    // with more keys still stays inside its record.
    std::array<std::int32_t, 2 * keyed::kMaxKeys> words{};
    keys_to_words(ckey, words, nkeys);
    std::int32_t& keys = key_word(key, keyed::kKeysRecord);
    const std::int32_t start = keys != 0 ? keys : key_word(key, keyed::kNextRecord);
    std::int32_t adr = start;
    RECTRF(iunit, kOpWrite, adr, words.data(), 2 * nkeys, status);
    if (status != 0) return key_transfer_failed(kName, 930, iunit, status, lpu, ierr);
    if (keys <= 0) {
      keys = start;
      key_word(key, keyed::kNextRecord) = adr;
    }
  }

  // The control record goes last because the steps above may have changed KEY(3), KEY(6) and
  // KEY(7). The unit is stored with it, and GETKAR compares it with the unit it reads from.
  key_word(key, keyed::kWriterUnit) = iunit;
  std::int32_t adr = control;
  RECTRF(iunit, kOpWrite, adr, key.data(), keyed::kKeyWords, status);
  if (status != 0) return key_transfer_failed(kName, 930, iunit, status, lpu, ierr);
}

void GETKAR(std::int32_t iunit, KeyRecord key, std::span<std::string> ckey,
            std::span<std::int32_t> mfp, std::int32_t mode, std::int32_t& ierr) {
  constexpr std::string_view kName = "GETKAR";
  const std::int32_t lpu = ISETMC(mc::kPrintUnit);
  ierr = 0;
  std::int32_t status = 0;
  // Modes 2 and 3 skip this read and work from the KEY passed in, so the caller must have loaded
  // it before.
  if (mode != 2 && mode != 3) {
    std::int32_t adr = ISETMC(mc::kFirstRecord);
    RECTRF(iunit, kOpRead, adr, key.data(), keyed::kKeyWords, status);
    if (status != 0) return key_transfer_failed(kName, 950, iunit, status, lpu, ierr);
    // Not written on this unit: commonly not a file of the expected kind; the caller decides.
    if (key_word(key, keyed::kWriterUnit) != iunit) {
      ierr = 1;
      return;
    }
    if (mode == 1) return;
  }

  if (mode != 1 && mode != 3) {
    const std::int32_t start = key_word(key, keyed::kKeysRecord);
    const std::int32_t nkeys = key_word(key, keyed::kNumKeys);
    if (start <= 0) {
      return illegal_key_value(kName, 910, keyed::kKeysRecord.position(), key, true, lpu, ierr);
    }
    // The count comes from the file and has to fit both the local word array and the caller's
    // strings before it sizes a transfer.
    if (nkeys <= 0 || nkeys > keyed::kMaxKeys || static_cast<std::size_t>(nkeys) > ckey.size()) {
      return illegal_key_value(kName, 920, keyed::kNumKeys.position(), key, true, lpu, ierr);
    }
    std::array<std::int32_t, 2 * keyed::kMaxKeys> words{};
    std::int32_t adr = start;
    RECTRF(iunit, kOpRead, adr, words.data(), 2 * nkeys, status);
    if (status != 0) return key_transfer_failed(kName, 950, iunit, status, lpu, ierr);
    words_to_keys(words, ckey, nkeys);
    if (mode == 2) return;
  }

  if (mode != 1 && mode != 2) {
    const std::int32_t start = key_word(key, keyed::kTableRecord);
    // KEY(2) is whatever the file held, so it is doubled in 64 bits to keep a large value from
    // wrapping into the accepted range.
    const std::int64_t words = 2 * static_cast<std::int64_t>(key_word(key, keyed::kMaxEntries));
    if (start <= 0) {
      return illegal_key_value(kName, 930, keyed::kTableRecord.position(), key, true, lpu, ierr);
    }
    if (words <= 0 || words > static_cast<std::int64_t>(mfp.size())) {
      return illegal_key_value(kName, 940, keyed::kMaxEntries.position(), key, true, lpu, ierr);
    }
    std::int32_t adr = start;
    RECTRF(iunit, kOpRead, adr, mfp.data(), static_cast<std::int32_t>(words), status);
    if (status != 0) return key_transfer_failed(kName, 950, iunit, status, lpu, ierr);
    // Needs the table just read as well as KEY, hence its place after the transfer. A refusal
    // comes back as -3, -6 or -7, with KEY and mfp already filled from the file.
    if (const std::int32_t word = unsound_layout(iunit, key, mfp); word != 0) {
      return illegal_key_value(kName, 960, word, key, true, lpu, ierr);
    }
  }
}

void CONVID(std::span<std::string> ckey, std::span<std::int32_t> iw, std::int32_t n,
            std::int32_t iop, std::int32_t lunpri, std::int32_t& ierr) {
  if (iop != 1 && iop != 2) {
    ierr = -1;
    say(lunpri, Line().x(7).a("** WRONG IOP :").i(iop, 4).a(" LEGAL VALUES - 1 AND 2 ").str());
    say(lunpri, "");
    return;
  }
  // Only a positive n is measured against the arrays: the conversion loops do not run for zero or
  // less, and a negative n cast to an unsigned size would look enormous.
  if (n > 0 &&
      (static_cast<std::size_t>(n) > ckey.size() || 2 * static_cast<std::size_t>(n) > iw.size())) {
    ierr = -1;
    // An odd last word holds no key: 10 strings and 7 words are reported as room for 3 keys.
    say(lunpri, Line()
                    .x(7)
                    .a("** WRONG N :")
                    .i(n, 6)
                    .a(" ROOM FOR")
                    .i(static_cast<std::int64_t>(std::min(ckey.size(), iw.size() / 2)), 6)
                    .a(" KEYS ")
                    .str());
    say(lunpri, "");
    return;
  }
  if (iop == 1) {
    keys_to_words(ckey, iw, n);
  } else {
    words_to_keys(iw, ckey, n);
  }
}

void CHAHOL(std::string_view ch, std::span<std::int32_t> iw, std::int32_t nch) {
  // For nch = 10 this gives 13 / 4 = 3 words. The sum is made in 64 bits so that a large nch
  // cannot overflow, and a negative nch gives no words.
  const std::int64_t nw =
      std::min<std::int64_t>({(static_cast<std::int64_t>(nch) + 3) / 4, kMaxPackedWords,
                              static_cast<std::int64_t>(iw.size())});
  const View1<std::int32_t, std::int64_t> words(iw);
  for (std::int64_t j = 1; j <= nw; ++j) {
    const std::size_t at = static_cast<std::size_t>(4 * (j - 1));
    // Beyond the text's end an empty piece is packed, as substr would throw there. nch sets just
    // the number of words: with nch = 5 and eight characters of text, the second word takes all of
    // the last four.
    words(j) = pack4(at < ch.size() ? ch.substr(at, 4) : std::string_view{});
  }
}

void HOLCHA(std::string& ch, std::span<const std::int32_t> iw, std::int32_t nw) {
  // The lower limit of 0 matters because a negative nw would otherwise turn into a huge unsigned
  // count.
  const std::size_t words = static_cast<std::size_t>(std::clamp<std::int64_t>(
      std::min<std::int64_t>(nw, static_cast<std::int64_t>(iw.size())), 0, kMaxPackedWords));
  if (ch.empty()) ch.resize(4 * words);
  const std::string text = unpack_text(iw.first(words), 4 * words);
  // The length of ch decides the result: two words hold eight characters, of which a
  // five-character ch keeps the first five.
  ch = pad(text, ch.size());
}

}  // namespace orva
