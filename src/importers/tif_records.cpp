/*
 * Reads the records of a TORKA interface file by name from an open text unit. A record starts on a
 * line with its name and its first four fields, the field count being the first; its other values
 * follow on later lines. GNRC counts the records of a name and finds their largest indices, GRES
 * fetches one record by its keys, and GTXT copies a block of text lines. FNWD and GWREF call GNRC
 * first, which ends by rewinding the unit, and then walk the wave references forward with GRES.
 * FMINMX stands apart and keeps running element bounds.
 */
#include "importers/tif_records.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/text_helpers.h"
#include "importers/outside_text_file.h"

namespace orva {

namespace {

constexpr std::int32_t kWordLength = 16;
// Words split from a first line: GNRC, GRES and GTXT.
constexpr std::int32_t kCountWords = 10;
constexpr std::int32_t kFetchWords = 16;
// Fields 1-4 stand on the first line; the rest follow.
constexpr std::int32_t kFirstLineFields = 4;
constexpr std::int32_t kSecondLineFields = 8;
// The value that no reference value reaches, for FNWD's first comparison.
constexpr float kNoValue = 11000.0f;

// The record layer's lines: the unit's next line cut to 80 characters.
class TifLines {
 public:
  // The reading position belongs to the unit, not to this object: GRES called with IREW other than
  // 1 makes a new one and goes on where the last reader stopped.
  explicit TifLines(std::int32_t unit) : file_(unit) {}
  // 0, 1 at the end of the file, -1 on a read error.
  std::int32_t next() {
    const int ios = file_.read_line();
    if (ios == 0) return 0;
    return ios == kIoEnd ? 1 : -1;
  }
  void rewind() { file_.rewind(); }
  const std::string& line() const { return file_.line(); }
  bool named(std::string_view name) const {
    // Cut or padded to the full name length, so that a short name does not match a longer one that
    // merely begins with it.
    std::string n(name.substr(0, std::min<std::size_t>(name.size(), kTifNameLength)));
    n.resize(kTifNameLength, ' ');
    return line().compare(0, kTifNameLength, n) == 0;
  }
  // One free-format read of n values from the lines after the current one (into `into` when
  // given); a read of no values still passes over one line. 0, or the read's status.
  int read_values(std::int32_t n, std::span<float> into = {}) {
    // Callers pass the field count less the four fields of the first line, so n is 0 or negative
    // for a short record. One line is consumed even then.
    if (n <= 0) {
      const int ios = file_.read_line();
      return ios;
    }
    ListRead read = file_.list_read();
    for (std::int32_t k = 0; k < n && read.status() == 0; ++k) {
      double v = 0.0;
      // Starts from the value already held, so an item that the read leaves unset keeps it. Items
      // past the end of `into` are read and dropped, which is how GNRC steps over a record.
      if (static_cast<std::size_t>(k) < into.size()) v = into[static_cast<std::size_t>(k)];
      read(v);
      if (read.status() == 0 && static_cast<std::size_t>(k) < into.size())
        into[static_cast<std::size_t>(k)] = static_cast<float>(v);
    }
    return read.status();
  }
  // The line as the failure report shows it.
  std::string last() const { return line(); }

 private:
  OutsideTextFile file_;
};

// The first line of a record in words of 16 characters.
struct Words {
  explicit Words(std::int32_t max) : w(static_cast<std::size_t>(max), std::string(kWordLength, ' ')),
                                     max_words(max) {}
  void split(const std::string& line) {
    // Blanked first, so a shorter line leaves no words of the line before.
    for (std::string& s : w) s.assign(kWordLength, ' ');
    std::int32_t nchar = static_cast<std::int32_t>(line.size());
    SPLIT(line, nchar, w, count, max_words);
  }
  // Word k (1-based) converted: status as the conversion gives it (-1 for a missing word).
  std::int32_t convert(std::int32_t k, bool second, float& r, std::int32_t& i) {
    r = 0.0f;
    i = 0;
    // r and i are already 0 here, so a caller that ignores the status sees a missing word as 0.
    if (k > count) return -1;
    std::string word = View1<std::string>(w)(k);
    std::int32_t st = 0;
    if (second) {
      RICONV2(r, i, word, kWordLength, st);
    } else {
      RICONV(r, i, word, kWordLength, st);
    }
    return st;
  }
  std::vector<std::string> w;
  std::int32_t count = 0;
  std::int32_t max_words;
};

void read_failure(std::int32_t lunpri, const std::string& line) {
  write_line(lunpri, "");
  write_line(lunpri, "     *** ERROR in reading from TIF-file");
  write_line(lunpri, "     Last record read:");
  write_line(lunpri, line);
}

}  // namespace

bool tif_integer_field(std::string_view NAME, std::int32_t record, std::span<const float> VALUES,
                       std::int32_t k, std::int32_t& out, std::int32_t LUNPRI) {
  out = 0;
  if (k < 1 || static_cast<std::size_t>(k) > VALUES.size()) return false;
  const float r = View1<const float>(VALUES)(k);
  // 2^31 is the first real past the integers; NaN fails both comparisons.
  if (r >= -2147483648.0f && r < 2147483648.0f) {
    out = static_cast<std::int32_t>(r);
    return true;
  }
  write_line(LUNPRI, "");
  write_line(LUNPRI, "     *** ERROR in reading from TIF-file");
  write_line(LUNPRI, Line().x(5).a("Field").i(k, 4).a(" of record ").a(rtrim(NAME)).i(record, 11)
                         .a(" out of range:").e(r, 15, 7).str());
  return false;
}

// --- GNRC ------------------------------------------------------------------------------------

void GNRC(std::int32_t IUNIT, std::string_view NAME, std::int32_t& NREC,
          std::span<std::int32_t, 3> NDIM, std::int32_t& KIND, std::int32_t LUNPRI,
          std::int32_t& ierr) {
  ierr = 0;
  NREC = 0;
  KIND = 1;
  const View1<std::int32_t> dim(NDIM);
  dim(1) = dim(2) = dim(3) = 0;
  TifLines f(IUNIT);
  f.rewind();
  Words words(kCountWords);
  // Tells in the error report which stage failed: 1000 the first record, 1010 a further plain
  // record, 1020 or 1030 the records of a table of kind 2 or 3.
  std::int32_t label = 1000;
  std::int32_t conv = 0;
  auto fail_read = [&] {
    read_failure(LUNPRI, f.last());
    ierr = -1;
    ERRMES("gnrc    ", label, LUNPRI, ierr);
  };
  // The values after a first line, dropped; more than the scratch holds is a failure too.
  auto drop = [&](std::int32_t n) {
    // A count of 10 drops 6 values. A count of 4 or less still passes over one line, so such a
    // record takes two lines here.
    if (n > kTifCountFields || f.read_values(n - kFirstLineFields) != 0) {
      fail_read();
      return false;
    }
    return true;
  };

  // Search for the first record of the name with a field count of 0 or more.
  std::int32_t n = 0;
  for (;;) {
    const std::int32_t st = f.next();
    if (st != 0) {
      ierr = st;
      return;
    }
    if (!f.named(NAME)) continue;
    words.split(f.line());
    float r = 0.0f;
    // A line with the name but no count gives n = 0 and so is taken for a table header; KIND then
    // becomes 0 as well and the call ends with ierr -1.
    conv = words.convert(2, false, r, n);
    if (n >= 0) break;
  }

  // A record of the name whose field count is negative is passed over, not counted.
  auto next_record = [&](std::int32_t& fields) {
    for (;;) {
      // The first line of another name ends the run, so only records that follow one another
      // directly are counted.
      if (f.next() != 0 || !f.named(NAME)) return false;
      words.split(f.line());
      float r = 0.0f;
      conv = words.convert(2, false, r, fields);
      if (fields >= 0) return true;
    }
  };

  if (n > 0) {
    // Plain records.
    NREC = 1;
    float r = 0.0f;
    std::int32_t index = 0;
    conv = words.convert(3, false, r, index);
    // Largest index, not number of records: plain records with indices 2 and 5 give NREC 2 and
    // dim(1) 5. An index below 1 counts as 1.
    dim(1) = std::max(1, index);
    if (!drop(n)) return;
    label = 1010;
    std::int32_t fields = 0;
    while (next_record(fields)) {
      ++NREC;
      conv = words.convert(3, false, r, index);
      dim(1) = std::max(dim(1), index);
      // Each record's own field count: records of one name need not be of one length.
      if (!drop(fields)) return;
    }
  } else {
    // Table header: kind and dimensions (replaced by the largest indices found).
    float r = 0.0f;
    std::int32_t d = 0;
    conv = words.convert(3, false, r, KIND);
    words.convert(4, false, r, d);
    conv = words.convert(5, false, r, d);
    if (KIND != 2 && KIND != 3) {
      ierr = -1;
      return;
    }
    label = KIND == 2 ? 1020 : 1030;
    if (KIND == 3) {
      std::array<float, 1> third{};
      // The value itself is not used, but the read moves past the header's second line; without it
      // next_record would meet that line and end the run at once.
      if (f.read_values(1, third) != 0) return fail_read();
    }
    dim(1) = dim(2) = 1;
    if (KIND == 3) dim(3) = 1;
    std::int32_t fields = 0;
    while (next_record(fields)) {
      ++NREC;
      for (std::int32_t k = 1; k <= KIND; ++k) {
        std::int32_t index = 0;
        // Word 1 is the name and word 2 the field count, so index k stands in word k + 2.
        conv = words.convert(k + 2, false, r, index);
        dim(k) = std::max(dim(k), index);
      }
      if (!drop(fields)) return;
    }
  }
  f.rewind();
  ierr = conv;
}

// --- GRES ------------------------------------------------------------------------------------

void GRES(std::int32_t IUNIT, std::int32_t IREW, std::string_view NAME, std::int32_t& NFIELD,
          std::span<const std::int32_t> KEYS, std::int32_t NKEY, std::span<float> VALUES,
          std::int32_t LUNPRI, std::int32_t& ierr) {
  // `matches` reads KEYS up to NKEY, so a count beyond the span has to be refused before the
  // search starts.
  if (NKEY > kTifMaxKeys || NKEY < 0 || static_cast<std::size_t>(NKEY) > KEYS.size()) {
    ierr = -1;
    return;
  }
  ierr = 0;
  TifLines f(IUNIT);
  if (IREW == 1) f.rewind();
  Words words(kFetchWords);
  const View1<const std::int32_t> key(KEYS);
  const std::int32_t cap = static_cast<std::int32_t>(VALUES.size());
  const View1<float> value(VALUES);
  auto matches = [&](std::int32_t from, std::int32_t to, std::span<const std::int32_t> fields) {
    const View1<const std::int32_t> field(fields);
    // A key of 0 or less accepts any value. Keys {0, 3} take the first record whose third field is
    // 3, whatever its second field holds.
    for (std::int32_t k = from; k <= std::min(to, NKEY); ++k)
      if (key(k) > 0 && key(k) != field(k - from + 1)) return false;
    return true;
  };
  // Values first..last from the lines that follow, into VALUES; -1 and a report when they do
  // not fit or cannot be read.
  auto read_rest = [&](std::int32_t first, std::int32_t last) {
    // Saved before the values are read, so the report shows the line that was current then: the
    // record's first line, or its second once keys 4-7 have been compared.
    const std::string head = f.last();
    if (last > cap) {
      read_failure(LUNPRI, head);
      ierr = -1;
      return false;
    }
    const std::int32_t n = last - first + 1;
    if (f.read_values(n, n > 0 ? value.span(first, n) : std::span<float>{}) != 0) {
      read_failure(LUNPRI, head);
      ierr = -1;
      return false;
    }
    return true;
  };

  for (;;) {
    const std::int32_t st = f.next();
    if (st != 0) {
      ierr = st;
      return;
    }
    if (!f.named(NAME)) continue;
    words.split(f.line());
    if (words.count < 2) {
      ierr = -1;
      return;
    }
    std::int32_t conv = 0;
    float r = 0.0f;
    std::int32_t n = 0;
    const std::int32_t st1 = words.convert(2, true, r, n);
    if (n < 0) continue;
    // The first line is stored before the keys are compared, so VALUES needs room for four fields
    // even when the record has fewer.
    if (cap < kFirstLineFields) {
      read_failure(LUNPRI, f.last());
      ierr = -1;
      return;
    }
    value(1) = r;
    if (st1 > 0) conv = st1;
    std::array<std::int32_t, 3> fields{};
    const View1<std::int32_t> field(fields);
    for (std::int32_t k = 2; k <= kFirstLineFields; ++k) {
      std::int32_t iv = 0;
      const std::int32_t stk = k + 1 <= words.count ? words.convert(k + 1, true, r, iv) : 0;
      // Without this a missing field would take over the value of the field before it.
      if (k + 1 > words.count) r = 0.0f;
      if (stk > 0) conv = stk;
      value(k) = r;
      field(k - 1) = iv;
    }
    // Only the first line has been read; the value lines are passed over by the search because
    // they do not carry the name. VALUES(1) to VALUES(4) already hold the rejected record's
    // fields, so their contents mean nothing when no record matches.
    if (!matches(1, 3, fields)) continue;
    NFIELD = n;
    ierr = conv;
    if (NKEY <= 2) {
      if (!read_rest(kFirstLineFields + 1, n)) return;
      return;
    }
    // Unlike the case of two keys or fewer, no further line is passed over, and keys past the
    // third are not compared.
    if (n <= kFirstLineFields) return;
    if (NKEY == 3) {
      read_rest(kFirstLineFields + 1, n);
      return;
    }
    // Four keys or more: fields 5-8 from the second line, compared with keys 4-7.
    const std::int32_t st2 = f.next();
    if (st2 != 0) {
      ierr = st2;
      return;
    }
    if (cap < std::min(n, kSecondLineFields)) {
      read_failure(LUNPRI, f.last());
      ierr = -1;
      return;
    }
    words.split(f.line());
    std::array<std::int32_t, 4> more{};
    const View1<std::int32_t> m(more);
    for (std::int32_t k = 1; k <= 4 && k <= words.count; ++k) {
      std::int32_t iv = 0;
      const std::int32_t stk = words.convert(k, true, r, iv);
      if (stk > 0) conv = stk;
      // Room was checked only up to the record's own count: with 6 fields and 6 places, words 3
      // and 4 of this line are still compared with keys but not stored.
      if (kFirstLineFields + k <= cap) value(kFirstLineFields + k) = r;
      m(k) = iv;
    }
    ierr = conv;
    if (!matches(4, 7, more)) continue;
    if (n <= kSecondLineFields) return;
    read_rest(kSecondLineFields + 1, n);
    return;
  }
}

// --- GTXT ------------------------------------------------------------------------------------

void GTXT(std::int32_t IUNIT, std::string_view NAME, std::span<std::string> TEXT,
          std::int32_t& NLINES, std::int32_t LUNPRI, std::int32_t& ierr) {
  ierr = 0;
  TifLines f(IUNIT);
  f.rewind();
  for (;;) {
    const std::int32_t st = f.next();
    // A missing text record is no error: ierr stays 0 and NLINES and TEXT keep what the caller put
    // there.
    if (st == 1) {
      f.rewind();
      return;
    }
    if (st < 0) {
      ierr = -1;
      return;
    }
    if (f.named(NAME)) break;
  }
  Words words(kFetchWords);
  words.split(f.line());
  if (words.count < 4) {
    ierr = -1;
    f.rewind();
    return;
  }
  float r = 0.0f;
  std::int32_t n = 0;
  ierr = words.convert(4, false, r, n);
  NLINES = n;
  if (n > static_cast<std::int32_t>(TEXT.size())) {
    read_failure(LUNPRI, f.last());
    ierr = -1;
    f.rewind();
    return;
  }
  const View1<std::string> text(TEXT);
  for (std::int32_t k = 1; k <= n; ++k) {
    const std::int32_t st = f.next();
    if (st == 1) break;
    if (st < 0) {
      ierr = -1;
      break;
    }
    // The caller's string lengths set the line width: with 60 characters a line of 72 is cut and a
    // shorter one is filled with blanks. A string passed in empty stays empty.
    const std::size_t len = text(k).size();
    text(k) = f.line();
    text(k).resize(len, ' ');
  }
  f.rewind();
}

// --- FNWD ------------------------------------------------------------------------------------

namespace {
// Two parameters end at field 10; a longer record fits up to this size, beyond which GRES reports
// a failure.
constexpr std::int32_t kRefCapacity = 24;
// WDRESREF fields.
constexpr std::int32_t kRefNumber = 2, kRefClass = 3, kRefParameters = 4, kRefKind1 = 5;
constexpr std::int32_t kParameterFields = 3;  // kind, index, value
}  // namespace

// Finds the largest direction index (1) and frequency index (2) among the wave references, and
// sets LASC to 1 where a higher index brought a value above that of the first reference taken.
// Frequencies 0.5 and 0.9 at indices 1 and 2 give count 2 and flag 1; 1.0 and 0.5 give count 2 and
// flag 0.
void FNWD(std::int32_t IUNIT, std::span<std::int32_t, 2> NCOUNT, std::span<std::int32_t, 2> LASC,
          std::int32_t& ierr, std::int32_t LUNPRI) {
  const View1<std::int32_t> count(NCOUNT), flag(LASC);
  count(1) = count(2) = flag(1) = flag(2) = 0;
  std::array<float, 2> last = {kNoValue, kNoValue};
  const View1<float> lastv(last);
  std::int32_t nrec = 0, kind = 0;
  std::array<std::int32_t, 3> dims{};
  GNRC(IUNIT, "WDRESREF", nrec, dims, kind, LUNPRI, ierr);
  if (ierr < 0) return;
  ierr = 0;
  std::array<float, kRefCapacity> v{};
  const View1<float> val(v);
  std::int32_t taken = 0;
  // k is the reference number looked for, and GRES searches forward only. The references must
  // therefore stand in rising order from 1 without a gap. nrec counts references of other classes
  // too; when there are some, the end of the file stops the loop.
  for (std::int32_t k = 1; taken < nrec; ++k) {
    const std::array<std::int32_t, 1> key = {k};
    std::int32_t nfield = 0;
    std::int32_t st = 0;
    GRES(IUNIT, 0, "WDRESREF", nfield, key, 1, v, LUNPRI, st);
    if (st < 0) {
      ierr = st;
      return;
    }
    if (st == 1) break;  // no reference numbered k further on
    std::int32_t refclass = 0, nparam = 0;
    const auto field = [&](std::int32_t f, std::int32_t& out) {
      if (tif_integer_field("WDRESREF", k, v, f, out, LUNPRI)) return true;
      ierr = -1;
      ERRMES("fnwd    ", 100, LUNPRI, ierr);
      return false;
    };
    if (!field(kRefClass, refclass)) return;
    if (refclass != 1) continue;
    if (!field(kRefParameters, nparam)) return;
    const std::int32_t np = std::clamp(nparam, 0, 2);
    for (std::int32_t p = 1; p <= np; ++p) {
      // Parameter 1 takes fields 5 to 7, parameter 2 fields 8 to 10.
      const std::int32_t at = kRefKind1 + kParameterFields * (p - 1);
      std::int32_t pk = 0, index = 0;
      if (!field(at, pk) || !field(at + 1, index)) return;
      const float value = val(at + 2);
      if (pk != 1 && pk != 2) continue;
      if (taken == 0) {
        count(pk) = index;
        lastv(pk) = value;
      } else if (index > count(pk)) {
        count(pk) = index;
        if (value > lastv(pk)) flag(pk) = 1;
      }
    }
    ++taken;
  }
}

// --- GWREF -----------------------------------------------------------------------------------

void GWREF(std::int32_t IUNIT, std::string_view PARAM, std::int32_t INDEX, std::int32_t MAXRES,
           std::int32_t& NFOUND, std::span<std::int32_t> IREF, std::span<float> VALUE,
           std::int32_t& ierr, std::int32_t LUNPRI) {
  ierr = 0;
  const std::string_view p = PARAM.substr(0, std::min<std::size_t>(PARAM.size(), 4));
  // Any PARAM not starting with FREQ means direction. The values returned are those of the other
  // parameter: asking for one frequency index lists the directions run with it.
  const std::int32_t given = p == "FREQ" ? 2 : 1;
  const std::int32_t other = 3 - given;
  std::int32_t nrec = 0, kind = 0;
  std::array<std::int32_t, 3> dims{};
  GNRC(IUNIT, "WDRESREF", nrec, dims, kind, LUNPRI, ierr);
  if (ierr < 0) return;
  ierr = 0;
  const std::int32_t room =
      std::min({MAXRES, static_cast<std::int32_t>(IREF.size()),
                static_cast<std::int32_t>(VALUE.size())});
  const View1<std::int32_t> ref(IREF);
  const View1<float> out(VALUE);
  std::int32_t found = 0;
  std::array<float, kRefCapacity> v{};
  const View1<float> val(v);
  // The largest reference number, not the record count, since r is matched with the number on the
  // record.
  const std::int32_t largest = dims[0];
  for (std::int32_t r = 1; r <= largest; ++r) {
    // Tested before each further number, so ierr is 1 as soon as the arrays are full and numbers
    // remain, whether or not those would match. Arrays filled by the last number give ierr 0.
    if (found == room) {
      ierr = 1;
      return;
    }
    const std::array<std::int32_t, 1> key = {r};
    std::int32_t nfield = 0, st = 0;
    GRES(IUNIT, 0, "WDRESREF", nfield, key, 1, v, LUNPRI, st);
    if (st < 0) {
      ierr = st;
      return;
    }
    if (st == 1) break;
    std::int32_t refclass = 0, nparam = 0, k1 = 0, i1 = 0, k2 = 0, i2 = 0;
    const auto field = [&](std::int32_t f, std::int32_t& out) {
      if (tif_integer_field("WDRESREF", r, v, f, out, LUNPRI)) return true;
      ierr = -1;
      ERRMES("gwref   ", 100, LUNPRI, ierr);
      return false;
    };
    if (!field(kRefClass, refclass) || !field(kRefParameters, nparam)) return;
    // v is reused, and a record of 7 fields leaves fields 8 to 10 of an earlier one in place, so
    // these are read only when the record has two parameters.
    if (refclass != 1 || nparam != 2) continue;
    if (!field(kRefKind1, k1) || !field(kRefKind1 + 1, i1) ||
        !field(kRefKind1 + kParameterFields, k2) || !field(kRefKind1 + kParameterFields + 1, i2))
      return;
    float result = 0.0f;
    // For fields 5-10 of 1 1 0.0 2 1 0.7, frequency index 1 matches the second parameter and
    // returns 0.0; direction index 1 matches the first and returns 0.7.
    if (k1 == given && i1 == INDEX) {
      if (k2 != other) {
        ierr = -1;
        return;
      }
      result = val(kRefKind1 + kParameterFields + 2);
    } else if (k2 == given && i2 == INDEX) {
      if (k1 != other) {
        ierr = -1;
        return;
      }
      result = val(kRefKind1 + 2);
    } else {
      continue;
    }
    ++found;
    ref(found) = r;
    out(found) = result;
  }
  NFOUND = found;
}

// --- FMINMX ----------------------------------------------------------------------------------

void FMINMX(std::int32_t ICOUNT, std::int32_t N, std::span<const float> A, std::span<float> AMIN,
            std::span<float> AMAX) {
  // A negative N is raised to 0 before the cast, which would otherwise make it a huge count.
  const std::size_t n = std::min({static_cast<std::size_t>(std::max(N, 0)) *
                                      static_cast<std::size_t>(std::max(N, 0)),
                                  A.size(), AMIN.size(), AMAX.size()});
  for (std::size_t k = 0; k < n; ++k) {
    // The first matrix must come with ICOUNT 1, as it sets the bounds that later ones widen: 5.0
    // and then 2.0 give minimum 2.0 and maximum 5.0. A NaN in a later matrix changes neither
    // bound.
    if (ICOUNT == 1) {
      AMIN[k] = A[k];
      AMAX[k] = A[k];
    } else {
      AMIN[k] = std::min(AMIN[k], A[k]);
      AMAX[k] = std::max(AMAX[k], A[k]);
    }
  }
}

}  // namespace orva
