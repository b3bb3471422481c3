/*
 * Keeps numbered series, whose numbered versions hold word blocks, in a direct-access file
 * addressed by record number. Record 1 holds the header, which leads to the directory; the
 * directory gives the address of a series' version table, and that table gives the start record
 * and block sizes of a version. One shared state mirrors the header, the directory and one version
 * table of a single file, so work that alternates between units rereads them at each change.
 * OPNTSF opens a file, TSFINI lays out a new one, GTSNO and WTS reach the records through TSFKEY,
 * which loads what the state lacks, and CLSTSF ends the state's tie to the unit. The remaining
 * routines inquire about files, measure and pack text, and do record arithmetic.
 */
#include "signal/gulmorant.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <vector>

#include "base/fixed_text.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "store/direct_records.h"
#include "store/file_opener.h"

namespace orva {
namespace {

using namespace tsf;

// Width of the blank name fields handed to GETFIF and GETFNM. return_name takes the field's size
// as the width to pad to, so the field has to be created at full length, not empty.
constexpr std::int32_t kFieldChars = 255;
constexpr std::int32_t kAccessRecords = 30;  // FILOPN: direct access, 128-word records
constexpr std::int32_t kFormUnformatted = 2;
// Units 1 to 127 are inquired by number. Outside that range GETFIF and GETFNM go by the file name,
// and report -1 if the name is blank too.
constexpr std::int32_t kHighestInquiredUnit = 127;
constexpr std::int32_t kCloseDelete = 2;
constexpr std::int32_t kVersionTableRecords = (kVersionTableWords + kRecordWords - 1) / kRecordWords;
// TSFKEY: record 1 is readable but the header names no directory.
constexpr std::int32_t kNotInitialised = -6;
// Returned by TSFINI when ntext asks for more words than the caller's span holds; nothing has been
// written to the file at that point.
constexpr std::int32_t kTextShort = -994;

constexpr std::string_view kUnknownName = " <unknown> ";
// TSFKEY puts this in the state before it asks for the name on a new unit, so a report on a failed
// request does not show the name of the file used before.
constexpr std::string_view kUnknownNameOfUnit = " <unknown > ";

// Zero or a negative unit means silence. Callers therefore need no test of their own around single
// lines, only around work that merely prepares a report.
void say(std::int32_t unit, std::string_view text) {
  if (unit > 0) write_line(unit, text);
}

std::string heading(std::string_view routine) {
  return " *** ERROR *** GULMORANT.LIBRARY routine: -" + std::string(routine) + "-";
}

// Address and error arithmetic is done in 64 bits and pinned here, so a sum beyond the range stays
// at the limit and does not wrap to the other sign: 2147483647 + 1 gives 2147483647.
std::int32_t clamp32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Rounds up to whole records: with 128-word records, 128 words take 1 record and 129 take 2. Zero
// and negative counts take none.
std::int64_t records_of(std::int64_t words) {
  return words > 0 ? (words + kRecordWords - 1) / kRecordWords : 0;
}

std::string fixed_name(std::string_view name) { return pad(rtrim(name), kNameChars); }

std::string stripped(std::string_view path) {
  std::string t(path);
  STRIPD(t);
  return t;
}

// A name returned into the caller's text: padded to its length, or whole when longer.
void return_name(std::string& name, std::string_view value) {
  const std::string_view v = rtrim(value);
  name = v.size() <= name.size() ? pad(v, name.size()) : std::string(v);
}

// The state no longer describes any file: the next lookup reloads from the file.
void forget_file() {
  auto& s = tsf_state();
  s.layout_checked = false;
  s.unit = -1;
  s.series = -1;
  s.header.fill(0);
  s.directory.fill(0);
  s.versions.fill(0);
}

// The header and directory stay valid, so the next lookup on the same unit reads just one version
// table.
void forget_series() {
  auto& s = tsf_state();
  s.series = -1;
  s.versions.fill(0);
}

void name_and_unit(std::int32_t iuout, std::int32_t iunit, int unit_width) {
  say(iuout, " File name: " + tsf_state().name);
  say(iuout, Line().a(" File unit:").i(iunit, unit_width).str());
}

// Transfer report of TSFINI, TSFKEY and WTS, followed by the record layer's own report.
void transfer_report(std::string_view routine, std::string_view source, std::int32_t label,
                     std::int32_t iunit, std::int32_t iadr, std::int32_t status,
                     std::int32_t iuout) {
  if (iuout <= 0) return;
  say(iuout, "");
  say(iuout, heading(routine) + (routine == "TSFINI" ? "(/-INITSF-)" : ""));
  say(iuout, Line().a(" Error return from QEL-DMS routine......: ").a(source).a("  at label")
                 .i(label, 4).str());
  name_and_unit(iuout, iunit, 4);
  say(iuout, "");
  RECERR(iunit, iadr, iuout, status);
}

// Both halves must agree. On a mismatch TSFKEY calls TSFVER, which tells the two halves apart in
// its code and message.
bool tag_matches() {
  auto& s = tsf_state();
  return s.header_word(kTagFirst) == s.tag[0] && s.header_word(kTagSecond) == s.tag[1];
}

// Inquiry of a unit or a named file through the unit table.
struct Inquiry {
  // Set by inquire_name alone; describe_connection leaves it at 0 because its caller already knows
  // the unit.
  std::int32_t unit = 0;
  std::string name;
  std::string access;
  std::string form;
  bool exists = false;
  bool opened = false;
  std::int32_t next_record = 0;
  std::int32_t record_length = 0;
};

// For an unconnected unit only q.opened is set and the other fields keep their defaults. An
// unformatted record length is divided by 4, so 512 in the table is reported as 128 words.
void describe_connection(std::int32_t unit, Inquiry& q) {
  const UnitInquiry u = units().inquire(unit);
  q.opened = u.connected;
  if (!u.connected) return;
  q.name = u.name;
  const bool direct = u.access == FileAccess::Direct;
  const bool unformatted = u.form == FileForm::Unformatted;
  q.access = direct ? "DIRECT" : "SEQUENTIAL";
  q.form = unformatted ? "UNFORMATTED" : "FORMATTED";
  // The record length in the file opener's units: words unformatted, characters formatted. The
  // table keeps no record position, so a direct-access file reports record 1.
  q.record_length = unformatted ? u.record_length / 4 : u.record_length;
  q.next_record = direct ? 1 : 0;
}

// Existence on disk and connection to a unit are separate questions: a file can exist with no
// unit, which leaves unit at zero or below and the access and form empty.
Inquiry inquire_name(std::string_view name) {
  Inquiry q;
  const std::string path(rtrim(name));
  // With an error code given, exists reports a failed check as false and does not throw for it.
  std::error_code ec;
  q.exists = std::filesystem::exists(path, ec);
  q.unit = units().unit_of(path);
  if (q.unit > 0) describe_connection(q.unit, q);
  q.opened = q.unit > 0;
  // Replaces the name that describe_connection took from the unit table, so the result carries the
  // path as it was asked for.
  q.name = path;
  return q;
}

void inquiry_error(std::string_view routine, bool long_names, std::int32_t ierr,
                   std::int32_t iunit, std::string_view name, std::int32_t iostat,
                   std::int32_t p) {
  say(p, "");
  say(p, Line().a(" *** ERROR RETURN FROM ROUTINE -").a(routine).a("-").a(", IERR =").i(ierr, 4)
             .a(" ***").str());
  say(p, "");
  if (ierr == -1) {
    say(p, " " + std::string("    ILLEGAL INQUIRE TYPE SPECIFICATION:"));
    say(p, Line().a(" ").a("    UNIT NUMBER ... IUNIT  =").i(iunit, 5).str());
    say(p, " " + std::string(long_names ? "    FILE NAME ..... CHFNAM = "
                                        : "    FILE NAME ..... CHFNAM =") +
               std::string(name));
    return;
  }
  say(p, " " + std::string(ierr == -2 ? "    ERROR RETURN FROM THE -INQUIRE BY UNIT-"
                                      : "    ERROR RETURN FROM THE -INQUIRE BY NAME-") +
             " STATEMENT:");
  say(p, Line().a(" ").a("    UNIT NUMBER ..... IUNIT  =").i(iunit, 5).str());
  say(p, " " + std::string(long_names ? "    FILE NAME ....... CHFNAM = "
                                      : "    FILE NAME ....... CHFNAM =") +
             std::string(name));
  say(p, Line().a(" ").a("    SYSTEM STATUS ... IOS    =").i(iostat, 5).str());
}

// Last non-blank position, cutting the backward search at the first blank tail found from the
// given fractions of the length.
std::int32_t last_nonblank(std::string_view text, std::span<const double> fractions,
                           std::size_t min_length, bool at_least_one) {
  // The fractions only shorten the search and never change the result. With "ABC" in a
  // 20-character text, 0.1 gives position 2, whose tail still holds "BC"; 0.2 gives position 4,
  // whose tail is blank, so end becomes 3 and the backward loop stops at once.
  std::size_t end = text.size();
  if (text.size() >= min_length) {
    for (double f : fractions) {
      std::size_t pos = static_cast<std::size_t>(std::lround(f * static_cast<double>(text.size())));
      // In very short texts a fraction can round to 0: 0.1 of 3 characters does. Raising it to 1
      // tests the whole text for blanks; otherwise the next line skips that fraction.
      if (at_least_one) pos = std::max<std::size_t>(pos, 1);
      if (pos < 1 || pos > text.size()) continue;
      if (text.find_first_not_of(' ', pos - 1) == std::string_view::npos) {
        end = pos - 1;
        break;
      }
    }
  }
  while (end > 0 && text[end - 1] == ' ') --end;
  return clamp32(static_cast<std::int64_t>(end));
}

// Addresses that a file of this library must keep: a series' version table and data lie after
// the directory and before the next free address.
bool region_ok(std::int64_t start, std::int64_t records) {
  // The sum is formed in 64 bits, so a large address from the file cannot wrap and pass. With
  // records = 0 only the start is tested, and it may equal the next free address.
  auto& s = tsf_state();
  const std::int64_t directory_end =
      static_cast<std::int64_t>(s.header_word(kDirectoryAddress)) + records_of(kMaxSeries);
  return start >= directory_end && start + records <= s.header_word(kNextFree);
}

// The header, the directory, the description text and, for every series, its version table and
// the data of each version written lie apart and before the next free address, so that a write
// at the next free address or over a version's own data lands on nothing else. The version
// tables of all series are read from the file on iunit.
bool layout_sound(std::int32_t iunit) {
  auto& s = tsf_state();
  struct Run {
    std::int64_t first;
    std::int64_t count;
  };
  // A run is a first record and a record count. The header is entered as record 1 alone, so
  // whatever claims record 1 as well fails the overlap test below.
  std::vector<Run> runs = {{1, 1}, {s.header_word(kDirectoryAddress), records_of(kMaxSeries)}};
  // TSFINI leaves the text address at 0 when there is no description, so 0 means that no run
  // exists.
  if (s.header_word(kTextAddress) != 0) {
    runs.push_back({s.header_word(kTextAddress), records_of(s.header_word(kTextLength))});
  }
  std::array<std::int32_t, kVersionTableWords> table{};
  const View1<std::int32_t> entries(table);
  // Versions count from 1, as do the words of the view: version 1 starts at word 1, version 2 at
  // word kEntryWords + 1. The view lies over table, so it shows whichever series was read last.
  const auto entry = [&entries](std::int32_t v) {
    return layout::record_view(kEntryLayout, entries.part((v - 1) * kEntryWords + 1, kEntryWords));
  };
  for (std::int32_t k = 1; k <= kMaxSeries; ++k) {
    const std::int32_t d = s.directory_word(k);
    if (d == 0) continue;
    runs.push_back({d, kVersionTableRecords});
    std::int32_t adr = d;
    std::int32_t status = 0;
    GETREC(iunit, adr, table.data(), kVersionTableWords, status);
    if (status != 0) return false;
    for (std::int32_t v = 1; v <= kMaxVersions; ++v) {
      // A start of 0 marks a version that was never written, so its block sizes are not looked at.
      if (entry(v)(kStart) == 0) continue;
      std::int64_t records = 0;
      for (std::int32_t b = 0; b < kBlocks; ++b) {
        const std::int32_t size = entry(v).at(kFirstBlockSize, b);
        // records_of would turn a negative size into no records and hide the damage, so it is
        // refused before the sum.
        if (size < 0) return false;
        records += records_of(size);
      }
      runs.push_back({entry(v)(kStart), records});
    }
  }
  // Once sorted by first record, each run needs comparing only with the end of the one before it.
  std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.first < b.first; });
  // Starting at 1 also refuses runs that begin at zero or a negative record. Runs {1,1}, {2,1},
  // {3,2} move end to 2, 3 and 5; another run at 4 would fail, and the next free address must be
  // at least 5.
  std::int64_t end = 1;  // the record after the runs so far
  for (const Run& r : runs) {
    // An empty run occupies nothing, so where it starts does not matter.
    if (r.count == 0) continue;
    if (r.first < end) return false;
    end = r.first + r.count;
  }
  return end <= s.header_word(kNextFree);
}

}  // namespace

// --- State ---------------------------------------------------------------------------------

TsfState& TsfState::instance() {
  return module_instance<TsfState>([] { TsfState::instance().reset(); });
}

// Goes further than forget_file, which keeps the name and tag. The tag set here is what TSFINI
// writes into a new header and what tag_matches expects to find in an existing one.
void TsfState::reset() {
  name = pad(kUnknownName, kNameChars);
  tag = {pack4(kVersionTag.substr(0, 4)), pack4(kVersionTag.substr(4, 4))};
  unit = -1;
  series = -1;
  IFILL(kHeaderWords, 0, header, 1);
  IFILL(kMaxSeries, 0, directory, 1);
  IFILL(kVersionTableWords, 0, versions, 1);
  header_word(kNextFree) = 1;
  layout_checked = false;
}

void TSFRST() { tsf_state().reset(); }

// --- Routines of the library's users -------------------------------------------------------

void OPNTSF(std::int32_t iunit, std::string_view fname, std::int32_t istat, std::int32_t iuout,
            std::int32_t& ierr) {
  TSFRST();
  ierr = 0;
  const std::string field = pad(fname, kFieldChars);
  // Inquiry messages go to the unit of this absolute value even when iuout is negative, while the
  // report at the end of this routine needs a positive iuout.
  const std::int32_t msg = std::abs(iuout);
  std::int32_t open_status = 0;
  FILOPN(field, iunit, istat, kAccessRecords, kFormUnformatted, 0, 0, 0, msg, open_status);

  std::int32_t unit = iunit;
  std::string name(kFieldChars, ' ');
  std::string access, form;
  bool exists = false, opened = false;
  std::int32_t nxtrec = 0, irecl = 0, iostat = 0, inquiry = 0;
  // The negative print unit makes GETFIF write its error text but not its list of return
  // parameters, which appears only for a positive one.
  GETFIF(unit, name, access, form, exists, opened, nxtrec, irecl, -msg, iostat, inquiry);

  if (open_status == 0 && inquiry == 0) {
    // The caller's name stays as given: it may carry the directory the file lies in.
    tsf_state().name = fixed_name(name);
    return;
  }
  std::int32_t flag = 0;
  // A failed open takes precedence over an inquiry that failed for want of a usable unit or name,
  // so the caller sees the open's code.
  if (open_status != 0 && (inquiry == 0 || inquiry == -1)) {
    ierr = open_status;
    // Codes above -901 are also shown as a system flag with the sign turned: -17 is reported as
    // flag 17. Codes of -901 and below leave flag at 0, which suppresses that line.
    if (ierr > -901) flag = -ierr;
  } else {
    ierr = inquiry == -1 ? -990 : (iostat != 0 ? -std::abs(iostat) : inquiry);
    flag = iostat;
  }
  if (iuout <= 0) return;
  say(iuout, "");
  say(iuout, heading("OPNTSF"));
  say(iuout, " File name..........:" + field);
  say(iuout, Line().a(" Logical file unit..:").i(iunit, 5).str());
  say(iuout, Line().a(" Error flag value...:").i(ierr, 5).str());
  if (flag != 0) TSFSYS(iuout, flag);
  say(iuout, "");
  say(iuout, "");
}

void TSFINI(std::int32_t iunit, std::int32_t ntext, std::span<const std::int32_t> text,
            std::int32_t iuout, std::int32_t& ierr) {
  constexpr std::string_view kName = "TSFINI";
  auto& s = tsf_state();
  ierr = 0;
  TSFRST();
  {
    // Reports name the file on the unit.
    std::int32_t unit = iunit;
    std::string name(kFieldChars, ' ');
    std::int32_t iostat = 0, status = 0;
    GETFNM(unit, name, 0, iostat, status);
    // GETFNM reports success for an unconnected unit in range and leaves the name blank, so the
    // status alone does not prove that a name was found.
    if (status == 0 && !rtrim(name).empty()) s.name = fixed_name(name);
  }
  if (ntext > 0 && static_cast<std::size_t>(ntext) > text.size()) {
    ierr = kTextShort;
    if (iuout > 0) {
      say(iuout, "");
      say(iuout, heading(kName));
      say(iuout, Line().a(" Description text of").i(ntext, 6).a(" words expected, only")
                     .i(static_cast<std::int64_t>(text.size()), 6).a(" given").str());
      name_and_unit(iuout, iunit, 4);
      say(iuout, "");
    }
    return;
  }
  // Ties the state to the unit, so a TSFKEY call that follows works from the header and directory
  // built here without reading them back.
  s.unit = iunit;
  s.header_word(kDirectoryAddress) = RECADV(1, kHeaderWords);
  std::int32_t adr = s.header_word(kDirectoryAddress);
  std::int32_t label = 10;
  // TSFRST has zeroed the directory, so the file starts with no series. PUTREC moves adr past what
  // it wrote, which makes adr the address of the next part.
  PUTREC(iunit, adr, s.directory.data(), kMaxSeries, ierr);
  if (ierr == 0 && ntext > 0) {
    s.header_word(kTextAddress) = adr;
    s.header_word(kTextLength) = ntext;
    label = 20;
    PUTREC(iunit, adr, text.data(), ntext, ierr);
  }
  if (ierr == 0) {
    // Taken before adr is set back to 1 for the header; it is the record after the directory, or
    // after the text if there is one.
    const std::int32_t next = adr;
    std::int32_t year, month, day, hour, minute, second;
    DTIME(year, month, day, hour, minute, second);
    s.header_word(kTagFirst) = s.tag[0];
    s.header_word(kTagSecond) = s.tag[1];
    s.header_word(kCreationDate) = PKDATE(year, month, day);
    s.header_word(kCreationTime) = PKTIME(hour, minute, second);
    s.header_word(kNextFree) = next;
    label = 30;
    adr = 1;
    // The header goes last, after the directory and text are stored, because it carries the tag
    // and the addresses by which TSFKEY accepts the file. A failure earlier on skips it.
    PUTREC(iunit, adr, s.header.data(), kHeaderWords, ierr);
  }
  if (ierr != 0) transfer_report(kName, "-PUTREC-", label, iunit, adr, ierr, iuout);
}

void GTSNO(std::int32_t iunit, std::int32_t& nser, std::span<std::int32_t> list,
           std::int32_t iuout, std::int32_t& ierr) {
  ierr = 0;
  std::int32_t status = 0;
  // Series 0 is outside the valid range, so TSFKEY loads the header and directory but no version
  // table, and drops the one in memory.
  TSFKEY(iunit, 0, iuout, status);
  if (status < 0) {
    ierr = -1;
    say(iuout, "");
    say(iuout, heading("GTSNO"));
    say(iuout, "");
    return;
  }
  auto& s = tsf_state();
  std::vector<std::int32_t> found;
  for (std::int32_t k = 1; k <= kMaxSeries; ++k) {
    // A directory entry counts only if the record it names can be read; an entry of 0 fails
    // without a read.
    if (TSFHAS(iunit, s.directory_word(k))) found.push_back(k);
  }
  // Tested before the copy, so a list that is too short is left untouched, and so is nser.
  if (found.size() > list.size()) {
    ierr = -2;
    say(iuout, "");
    say(iuout, heading("GTSNO"));
    say(iuout, Line().a(" Series in file.........: ").i(static_cast<std::int64_t>(found.size()), 5)
                   .str());
    say(iuout, Line().a(" Room in the list.......: ").i(static_cast<std::int64_t>(list.size()), 5)
                   .str());
    say(iuout, "");
    return;
  }
  std::copy(found.begin(), found.end(), list.begin());
  nser = static_cast<std::int32_t>(found.size());
}

// Stores one version as three blocks, each starting on a new record: a two-word parameter block,
// then block3 and block4. Arguments and file layout are checked before the first write. Data is
// written before the version table that points to it, and the header follows last. Failed
// transfers come back as ten times the record layer's status, which keeps them apart from the
// routine's own codes -1 to -4.
void WTS(std::int32_t iunit, std::int32_t iser, std::int32_t iver, std::int32_t n1,
         std::int32_t n2, std::int32_t ipar, WordBlock block3, WordBlock block4,
         std::int32_t iuout, std::int32_t& ierr) {
  constexpr std::string_view kName = "WTS";
  auto& s = tsf_state();
  auto illegal = [&](std::string_view what, std::int32_t value, bool series_line) {
    if (iuout <= 0) return;
    say(iuout, "");
    say(iuout, heading(kName));
    say(iuout, " File name..............: " + s.name);
    say(iuout, Line().a(" File number............: ").i(iunit, 5).str());
    if (series_line) say(iuout, Line().a(" Series number..........: ").i(iser, 5).str());
    say(iuout, Line().a(what).i(value, 5).str());
    say(iuout, "");
  };
  // Serves every refusal between the argument checks and the first write, so on -1 this call has
  // changed nothing in the file.
  auto lookup_failed = [&] {
    ierr = -1;
    say(iuout, "");
    say(iuout, heading(kName));
    say(iuout, "");
  };
  if (iser < 1 || iser > kMaxSeries) {
    ierr = -3;
    return illegal(" Illegal series number..: ", iser, false);
  }
  if (iver < 1 || iver > kMaxVersions) {
    ierr = -4;
    return illegal(" Illegal version number.: ", iver, true);
  }
  // The blocks are read from the caller's arrays: a count beyond them is refused.
  for (auto [n, block] : {std::pair{n1, block3}, std::pair{n2, block4}}) {
    if (n < 0 || static_cast<std::size_t>(n) > block.words) {
      ierr = -2;
      return illegal(" Illegal block length...: ", n, true);
    }
  }
  ierr = 0;
  std::int32_t status = 0;
  TSFKEY(iunit, iser, iuout, status);
  if (status != 0 && status != 1) return lookup_failed();
  // Status 1 means that the directory has no address for this series. Its version table then goes
  // to the next free address, with the data right behind it.
  const bool fresh = status == 1;

  const std::int32_t next = s.header_word(kNextFree);
  const std::int32_t table = fresh ? next : s.directory_word(iser);
  const std::int64_t old_start = s.entry_word(iver, kStart);
  std::int64_t old_size = 0;
  if (old_start != 0) {
    // The sizes come from the file, and a negative one would count as no records and make the old
    // space look smaller than it is.
    for (std::int32_t b = 0; b < kBlocks; ++b) {
      if (s.entry_word(iver, kFirstBlockSize, b) < 0) return lookup_failed();
    }
    const auto size = [&](std::int32_t b) { return s.entry_word(iver, kFirstBlockSize, b); };
    old_size = TSFEND(size(0), size(1), size(2), size(3));
  }
  // A damaged file must not make the write land on the header, the directory or another
  // series' records.
  if (!region_ok(table, fresh ? 0 : kVersionTableRecords) ||
      (old_start != 0 && !region_ok(old_start, old_size))) {
    return lookup_failed();
  }
  // The check reads the version table of every series in the directory, so it runs once per loaded
  // file. The flag is cleared whenever the state is reset, forgotten or moved to another unit.
  if (!s.layout_checked) {
    if (!layout_sound(iunit)) return lookup_failed();
    s.layout_checked = true;
  }
  // Counted per block: with 128-word records, n1 = 200 and n2 = 100 give 0 + 1 + 2 + 1 = 4
  // records. The parameter block makes this at least 1, so a version with no old space is always
  // appended.
  const std::int32_t new_size = TSFEND(0, 2, n1, n2);
  // What goes to the next free address follows the file's last record: a header that points
  // past the end of the file must not make the write land far beyond it.
  if ((fresh || new_size > old_size) && !TSFHAS(iunit, next - 1)) return lookup_failed();

  std::int32_t label = 0;
  std::int32_t adr = 0;
  // The directory, version table or header in memory may already differ from the file when a
  // transfer fails. Forgetting the file makes the next call read it again.
  auto failed = [&] {
    if (status == 0) return false;
    ierr = clamp32(10 * static_cast<std::int64_t>(status));
    transfer_report(kName, "-PUTREC-/-GETREC-", label, iunit, adr, status, iuout);
    forget_file();
    return true;
  };
  if (fresh) {
    s.directory_word(iser) = table;
    label = 71;
    adr = s.header_word(kDirectoryAddress);
    PUTREC(iunit, adr, s.directory.data(), kMaxSeries, status);
    if (failed()) return;
  }
  std::int32_t start = 0;
  // A version that fits its old space is overwritten in place; a larger one is appended and its
  // old records are no longer referenced. The stored sizes shrink with the data: a 4-record
  // version rewritten with 3 records keeps its address, but a later 4-record write is appended.
  if (new_size <= old_size) {
    start = static_cast<std::int32_t>(old_start);
  } else {
    start = fresh ? RECADV(table, kVersionTableWords) : next;
  }
  adr = start;
  const std::int32_t parameter[2] = {ipar, 0};
  label = 121;
  PUTREC(iunit, adr, parameter, 2, status);
  if (failed()) return;
  label = 122;
  PUTREC(iunit, adr, block3.data, n1, status);
  if (failed()) return;
  label = 123;
  PUTREC(iunit, adr, block4.data, n2, status);
  if (failed()) return;
  // Saved now because adr is reused for the version table and the header below.
  const std::int32_t after_data = adr;

  s.entry_word(iver, kStart) = start;
  const std::int32_t sizes[kBlocks] = {0, 2, n1, n2};
  for (std::int32_t b = 0; b < kBlocks; ++b) s.entry_word(iver, kFirstBlockSize, b) = sizes[b];
  label = 124;
  adr = table;
  // The whole table is written, not just this entry. For a new series the other entries are zero,
  // which marks those versions as unwritten.
  PUTREC(iunit, adr, s.versions.data(), kVersionTableWords, status);
  if (failed()) return;

  // Moves only when data was appended. For a new series the data starts behind the version table,
  // so the new value clears both. An overwrite in place leaves the address alone but still writes
  // the header for its date and time.
  if (new_size > old_size) s.header_word(kNextFree) = after_data;
  std::int32_t year, month, day, hour, minute, second;
  DTIME(year, month, day, hour, minute, second);
  s.header_word(kWriteDate) = PKDATE(year, month, day);
  s.header_word(kWriteTime) = PKTIME(hour, minute, second);
  label = 125;
  adr = 1;
  PUTREC(iunit, adr, s.header.data(), kHeaderWords, status);
  if (failed()) return;
}

void CLSTSF(std::int32_t iunit, std::int32_t icode, std::int32_t iuout, std::int32_t& ierr) {
  auto& s = tsf_state();
  ierr = 0;
  // Done before the close and whatever its outcome, so a file connected later under the same unit
  // number is read afresh by TSFKEY.
  s.unit = -1;
  s.series = -1;
  std::int32_t status = 0;
  CLSUNI(iunit, icode, 0, iuout, status);
  if (status == 0) return;
  ierr = status;
  if (iuout <= 0) return;
  say(iuout, "");
  say(iuout, heading("CLSTSF"));
  name_and_unit(iuout, iunit, 4);
  say(iuout, "");
  TSFSYS(iuout, -status);
}

// --- Internal routines ---------------------------------------------------------------------

void TSFKEY(std::int32_t iunit, std::int32_t iser, std::int32_t iuout, std::int32_t& ierr) {
  constexpr std::string_view kName = "TSFKEY";
  auto& s = tsf_state();
  ierr = 0;

  auto transfer_failed = [&](std::int32_t label, std::int32_t adr, std::int32_t status) {
    ierr = clamp32(10 * static_cast<std::int64_t>(status));
    transfer_report(kName, "-GETREC-", label, iunit, adr, status, iuout);
  };
  // The file on the unit is not one this library initialised.
  auto not_initialised = [&] {
    // Record 1 is read once more to tell an unreadable file from a readable one without a valid
    // header. The first gives ten times the read status, the second kNotInitialised; a -5 from the
    // name request is kept in both cases.
    std::int32_t word = 0;
    std::int32_t adr = 1;
    std::int32_t status = 0;
    GETREC(iunit, adr, &word, 1, status);
    if (iuout > 0) {
      say(iuout, "");
      say(iuout, heading(kName));
      say(iuout, " The current file is probably not initialized as a GULMORANT.TSFile");
      name_and_unit(iuout, iunit, 5);
      say(iuout, "");
    }
    if (status != 0) {
      if (ierr != -5) ierr = clamp32(10 * static_cast<std::int64_t>(status));
      transfer_report(kName, "-GETREC-", 920, iunit, 1, status, iuout);
    } else if (ierr != -5) {
      ierr = kNotInitialised;
    }
    forget_file();
  };

  // For the same unit the header and directory in memory are taken as current, so opening or
  // closing must change the stored unit, as OPNTSF and CLSTSF do.
  if (iunit != s.unit) {
    s.unit = iunit;
    s.series = -1;
    s.layout_checked = false;
    s.name = pad(kUnknownNameOfUnit, kNameChars);
    std::int32_t unit = iunit;
    std::string name(kFieldChars, ' ');
    std::int32_t iostat = 0, status = 0;
    GETFNM(unit, name, -iuout, iostat, status);
    if (status != 0) {
      ierr = -5;
      if (iuout > 0) {
        say(iuout, "");
        say(iuout, heading(kName));
        say(iuout, " Error in request for file name.");
        name_and_unit(iuout, iunit, 4);
        say(iuout, "");
        TSFSYS(iuout, iostat);
        say(iuout, "");
        say(iuout, "");
      }
      return not_initialised();
    }
    s.name = fixed_name(name);
    if (!TSFHAS(iunit, 1)) return not_initialised();
    std::int32_t adr = 1;
    GETREC(iunit, adr, s.header.data(), kHeaderWords, status);
    if (status != 0) {
      transfer_failed(11, adr, status);
      return forget_file();
    }
    if (!tag_matches()) {
      // TSFVER writes the message and supplies -1 or -2, which is passed on unchanged.
      TSFVER(iunit, iuout, status);
      if (status != 0) {
        ierr = status;
        return forget_file();
      }
    }
    // TSFINI places the directory after the header, so 0 cannot be a real address; it must be
    // caught before it is used to read.
    if (s.header_word(kDirectoryAddress) == 0) return not_initialised();
    adr = s.header_word(kDirectoryAddress);
    GETREC(iunit, adr, s.directory.data(), kMaxSeries, status);
    if (status != 0) {
      transfer_failed(12, adr, status);
      return forget_file();
    }
    // The next free address must lie after the directory.
    if (!region_ok(s.header_word(kNextFree), 0)) return not_initialised();
    s.versions.fill(0);
  }

  // An out-of-range series is no error here: the header and directory are loaded and ierr stays 0.
  // GTSNO relies on this, and WTS checks the range before it calls.
  if (iser < 1 || iser > kMaxSeries) return forget_series();
  if (iser == s.series) return;
  s.series = iser;
  const std::int32_t table = s.directory_word(iser);
  if (table == 0) {
    ierr = 1;
    s.versions.fill(0);
    return;
  }
  std::int32_t adr = table;
  std::int32_t status = 0;
  GETREC(iunit, adr, s.versions.data(), kVersionTableWords, status);
  if (status != 0) {
    transfer_failed(31, adr, status);
    // A failed read may leave the table partly filled. Only the series is dropped, so the header
    // and directory need no second read.
    forget_series();
  }
}

// Compares the header already in the state and reads nothing from the file. A different first half
// gives -1, not a file of this kind; a different second half alone gives -2, another version.
void TSFVER(std::int32_t iunit, std::int32_t iuout, std::int32_t& ierr) {
  auto& s = tsf_state();
  ierr = 0;
  if (s.header_word(kTagFirst) != s.tag[0]) {
    ierr = -1;
    if (iuout <= 0) return;
    say(iuout, "");
    say(iuout, heading("TSFVER"));
    say(iuout, " The current file is not initialized as a GULMORANT.TSFile");
    name_and_unit(iuout, iunit, 5);
    say(iuout, "");
    return;
  }
  if (s.header_word(kTagSecond) != s.tag[1]) {
    ierr = -2;
    if (iuout <= 0) return;
    say(iuout, "");
    say(iuout, heading("TSFVER"));
    say(iuout, " File version conflict");
    name_and_unit(iuout, iunit, 5);
    say(iuout, " File created as version:" + unpack4(s.header_word(kTagFirst)) +
                   unpack4(s.header_word(kTagSecond)));
    say(iuout, " Current file version is:" + unpack4(s.tag[0]) + unpack4(s.tag[1]));
    say(iuout, "");
  }
}

// Probes a record by reading a single word from it. Address 0 stands for "none" in the directory
// and is answered without a read.
bool TSFHAS(std::int32_t iunit, std::int32_t iadr) {
  if (iadr == 0) return false;
  std::int32_t word = 0;
  std::int32_t adr = iadr;
  std::int32_t status = 0;
  GETREC(iunit, adr, &word, 1, status);
  return status == 0;
}

// Returns a record count, not an address. Each block is rounded up on its own because it starts on
// a new record: with 128-word records, 2, 200 and 100 words need 4 records, although 302 words in
// one run would fit in 3.
std::int32_t TSFEND(std::int32_t n1, std::int32_t n2, std::int32_t n3, std::int32_t n4) {
  return clamp32(records_of(n1) + records_of(n2) + records_of(n3) + records_of(n4));
}

// Address of the first record after nwords words stored from iadr: with 128-word records, address
// 1 and 129 words give 3. Zero words give iadr itself.
std::int32_t RECADV(std::int32_t iadr, std::int32_t nwords) {
  return clamp32(static_cast<std::int64_t>(iadr) + records_of(nwords));
}

// Gives yymmdd as a number without the century: 7 March 2024 becomes 240307, and the same day in
// 2005 becomes 50307, with no leading zero.
std::int32_t PKDATE(std::int32_t year, std::int32_t month, std::int32_t day) {
  return (year % 100) * 10000 + month * 100 + day;
}

// Gives hhmmss as a number, so 09:05:30 becomes 90530.
std::int32_t PKTIME(std::int32_t hour, std::int32_t minute, std::int32_t second) {
  return hour * 10000 + minute * 100 + second;
}

void TSFSYS(std::int32_t iuout, std::int32_t icode) {
  say(iuout, "");
  say(iuout, Line().a(" *** Computer error flag =").i(icode, 5).str());
}

// A unit in range is looked up by number and the name is then only an output; otherwise a
// non-blank name is looked up and iunit is replaced if the file is connected. A unit in range with
// no file is not an error: exists and opened come back false and the name is unchanged.
void GETFIF(std::int32_t& iunit, std::string& name, std::string& access, std::string& form,
            bool& exists, bool& opened, std::int32_t& nxtrec, std::int32_t& irecl,
            std::int32_t iprint, std::int32_t& iostat, std::int32_t& ierr) {
  access.assign(access.size(), ' ');
  form.assign(form.size(), ' ');
  exists = false;
  opened = false;
  nxtrec = 0;
  irecl = 0;
  iostat = 0;
  ierr = 0;
  const std::int32_t p = std::abs(iprint);
  Inquiry q;
  if (iunit >= 1 && iunit <= kHighestInquiredUnit) {
    describe_connection(iunit, q);
    if (q.opened) {
      q.exists = true;
      return_name(name, stripped(q.name));
    }
  } else if (!rtrim(name).empty()) {
    q = inquire_name(name);
    if (q.exists) {
      return_name(name, stripped(q.name));
      if (q.unit > 0) iunit = q.unit;
    }
  } else {
    ierr = -1;
    inquiry_error("GETFIF", true, ierr, iunit, name, iostat, p);
  }
  if (ierr == 0) {
    if (!q.access.empty()) access = q.access;
    if (!q.form.empty()) form = q.form;
    exists = q.exists;
    opened = q.opened;
    nxtrec = q.next_record < 0 ? 1 : q.next_record;
    irecl = std::max(q.record_length, 0);
  }
  if (iprint <= 0) return;
  say(p, "");
  say(p, "");
  say(p, " " + std::string("    RETURN PARAMETERS FROM ROUTINE -GETFIF-"));
  say(p, " " + std::string("    ---------------------------------------"));
  say(p, Line().a(" ").a("    UNIT NUMBER ..... IUNIT  =").i(iunit, 6).str());
  say(p, " " + std::string("    FILE NAME ....... CHFNAM = ") + name);
  say(p, " " + std::string("    ACCESS CODE ..... CHACC  = ") + access);
  say(p, " " + std::string("    FORMAT CODE ..... CHFORM = ") + form);
  say(p, Line().a(" ").a("    EXIST FLAG ...... LEXIST =").l(exists, 6).str());
  say(p, Line().a(" ").a("    OPENED FLAG ..... LOPEN  =").l(opened, 6).str());
  say(p, Line().a(" ").a("    NEXT RECORD ..... NXTREC =").i(nxtrec, 6).str());
  say(p, Line().a(" ").a("    RECORD LENGTH ... IRECL  =").i(irecl, 6).str());
  say(p, "");
}

// Unlike GETFIF, an unconnected unit in range falls through to the name given. If that is blank as
// well, ierr stays 0 and the name stays blank, so callers have to look at the name too.
void GETFNM(std::int32_t& iunit, std::string& name, std::int32_t iprint, std::int32_t& iostat,
            std::int32_t& ierr) {
  iostat = 0;
  ierr = 0;
  const std::int32_t p = std::abs(iprint);
  const bool by_unit = iunit >= 1 && iunit <= kHighestInquiredUnit;
  Inquiry q;
  if (by_unit) describe_connection(iunit, q);
  if (by_unit && q.opened) {
    return_name(name, stripped(q.name));
  } else if (!rtrim(name).empty()) {
    q = inquire_name(name);
    if (q.exists) {
      return_name(name, stripped(q.name));
      if (q.unit > 0) iunit = q.unit;
    }
  } else if (!by_unit) {
    ierr = -1;
    inquiry_error("GETFNM", false, ierr, iunit, name, iostat, p);
  }
  if (iprint <= 0) return;
  say(p, "");
  say(p, "");
  say(p, " " + std::string("    RETURN PARAMETERS FROM ROUTINE -GETFNM-"));
  say(p, " " + std::string("    ---------------------------------------"));
  say(p, Line().a(" ").a("    UNIT NUMBER ... IUNIT  =").i(iunit, 5).str());
  say(p, " " + std::string("    FILE NAME ..... CHFNAM =") + name);
  say(p, "");
}

// Keeps what follows the last slash and pads it to the old length, so the text never changes size.
// A path that ends in a slash becomes all blanks; text without a slash is left alone.
void STRIPD(std::string& text) {
  const std::size_t slash = text.rfind('/');
  if (slash == std::string::npos) return;
  text = pad(std::string_view(text).substr(slash + 1), text.size());
}

// Positions count from 1, so "  AB" gives 3 and 0 is free to mean a blank or empty text.
std::int32_t LENFNB(std::string_view text) {
  const std::size_t pos = text.find_first_not_of(' ');
  return pos == std::string_view::npos ? 0 : clamp32(static_cast<std::int64_t>(pos) + 1);
}

// Position of the last non-blank counted from 1, or 0 for blank text. Texts under 12 characters
// are scanned from the end without trying the fractions.
std::int32_t LENLNB(std::string_view text) {
  static constexpr double kFractions[] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.7};
  return last_nonblank(text, kFractions, 12, false);
}

// Gives the same result as LENLNB but tries its fractions at any length, which is why it asks for
// positions to be raised to 1.
std::int32_t LENTRM(std::string_view text) {
  static constexpr double kFractions[] = {0.1, 0.2, 0.3, 0.4, 0.7};
  return last_nonblank(text, kFractions, 0, true);
}

// Packs four characters to a word and stops at the smallest of n, the words lch needs and the
// span's size. "ABCDEF" with lch = 6 fills two words, from "ABCD" and "EF"; words beyond those are
// not touched.
void CHRHOL(std::string_view text, std::span<std::int32_t> words, std::int32_t n,
            std::int32_t lch) {
  const std::size_t chars = static_cast<std::size_t>(std::max(lch, 0));
  const std::size_t nw = std::min<std::size_t>(
      {static_cast<std::size_t>(std::max(n, 0)), (chars + 3) / 4, words.size()});
  const std::string_view used = text.substr(0, std::min(chars, text.size()));
  for (std::size_t j = 0; j < nw; ++j) {
    const std::size_t at = 4 * j;
    const std::size_t count = std::min<std::size_t>(4, chars - at);
    // When lch runs past the end of the text, substr would throw for a start beyond it, so those
    // words are packed from an empty view.
    words[j] = pack4(at < used.size() ? used.substr(at, count) : std::string_view{});
  }
}

// The reverse of CHRHOL. The text always ends up lch characters long, and positions for which
// there is no word stay blank: one word with lch = 6 gives four characters and two blanks.
void HOLCHR(std::string& text, std::span<const std::int32_t> words, std::int32_t n,
            std::int32_t lch) {
  const std::size_t chars = static_cast<std::size_t>(std::max(lch, 0));
  text.assign(chars, ' ');
  const std::size_t nw = std::min<std::size_t>(
      {static_cast<std::size_t>(std::max(n, 0)), (chars + 3) / 4, words.size()});
  for (std::size_t j = 0; j < nw; ++j) {
    const std::string four = unpack4(words[j]);
    // The last word may be needed only in part: with lch = 6 the second word gives 2 characters.
    // Limiting both counts alike keeps the text's length unchanged.
    text.replace(4 * j, std::min<std::size_t>(4, chars - 4 * j), four, 0,
                 std::min<std::size_t>(4, chars - 4 * j));
  }
}

// The file layer's positive status is returned negated, which is why CLSTSF turns the sign again
// to print it. The closing message appears only for a positive iconf.
void CLSUNI(std::int32_t iunit, std::int32_t icode, std::int32_t iconf, std::int32_t iuout,
            std::int32_t& ierr) {
  ierr = 0;
  // Code 1 and the file layer's default both keep the file.
  const int status = units().close(iunit, icode == kCloseDelete);
  if (status > 0) {
    if (iuout > 0) {
      say(iuout, "");
      say(iuout, "");
      say(iuout, "");
      say(iuout, Line().a(" *** ERROR DURING CLOSING OF FILE UNIT").i(iunit, 5).str());
      say(iuout, Line().x(5).a("ERROR CODE =").i(status, 5).a("  (SYSTEM PARAMETER)").str());
    }
    ierr = -status;
    return;
  }
  if (iconf > 0 && iuout >= 0) {
    say(iuout, "");
    say(iuout, "");
    say(iuout, "");
    say(iuout, Line().x(5).a("FILE CONNECTED TO UNIT NO.").i(iunit, 5).a("  IS CLOSED").str());
  }
}

void IFILL(std::int32_t n, std::int32_t ival, std::span<std::int32_t> words,
           std::int32_t istride) {
  // A stride of 0 would never advance the loop below.
  if (n <= 0 || istride == 0) return;
  // Whichever end the fill starts from, the same words are set.
  const std::int64_t step = std::abs(static_cast<std::int64_t>(istride));
  const View1<std::int32_t, std::int64_t> w(words);
  // Positions are 64-bit, so step * (n - 1) cannot overflow, and the fill also stops at the end of
  // the span. With n = 3 and a stride of 2 or -2, words 1, 3 and 5 are set; in a span of 4 words,
  // only 1 and 3.
  for (std::int64_t at = 1; at <= step * (n - 1) + 1 && at <= w.size(); at += step) w(at) = ival;
}

}  // namespace orva
