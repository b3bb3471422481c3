/*
 * Formats export series either as a MATLAB script or as a text info file paired with a binary
 * direct-access file. The caller passes one series at a time with an open unit and a new-file
 * flag: the first call writes the header and clears the flag, later calls append. WRIMAM keeps a
 * running series number for each unit in module state, so a unit reused for another file must come
 * with the flag set again. Data files are begun under temporary names, and the caller commits
 * them, closes the script and direct-access units and writes the trailer.
 */
#include "exportprog/export_writers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "base/fixed_text.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "exportprog/series_table.h"
#include "runadmin/file_admin.h"
#include "store/file_opener.h"

namespace orva {
namespace {

using I32 = std::int32_t;

constexpr I32 kSlots = 5;
constexpr I32 kSeparateUnit = 24;
constexpr I32 kNumbersPerLine = 5;

// Slot k pairs a unit number with the number of series written to it so far. A unit of 0 marks a
// free slot.
struct WrimamState {
  std::array<I32, kSlots> unit{};
  std::array<I32, kSlots> count{};
};
// Declared ahead because wrimam_state() passes its address, while its body in turn calls
// wrimam_state().
void reset_wrimam_state();
WrimamState& wrimam_state() { return module_instance<WrimamState>(&reset_wrimam_state); }
void reset_wrimam_state() { wrimam_state() = WrimamState{}; }

// Counts the characters the number takes in decimal, minus sign included: 1000 is divided down to
// 1 in three steps and gives 4, and -12 gives 3.
I32 digits(I32 v) {
  I32 d = 1;
  for (I32 a = v < 0 ? -v : v; a >= 10; a /= 10) ++d;
  return v < 0 ? d + 1 : d;
}
// An integer in at least W digits (leading zeros when M), widened when it needs more.
std::string wide(I32 v, I32 w, bool zeros) {
  // The larger of the two widths keeps big numbers whole: channel 1000 with W 3 gets width 4,
  // while channel 4 keeps width 3 and becomes 004.
  const I32 width = std::max(w, digits(v));
  return fmt_i(v, width, zeros ? width : -1);
}

// Header values carry seven significant digits, one fewer than the samples.
std::string g157(float v) { return fmt_g(v, 15, 7); }

// LAB tells the two cases apart: 100 when no slot is free for a new file, 200 when a series comes
// for a unit that is not registered.
void wrimam_error(I32 lab) {
  write_line(kConsoleOutput, "");
  write_line(kConsoleOutput, " *** Error in routine WRIMAM ***");
  write_line(kConsoleOutput, Line().a("  LAB =").i(lab, 4).str());
  write_line(kConsoleOutput, "");
}

}  // namespace

// After this the next series on a unit must come with NEWFIL 1, since no unit is registered any
// more.
void reset_wrimam() { reset_wrimam_state(); }

std::string matlab_variable_name(I32 body, I32 response, I32 channel) {
  return "B" + wide(body, 2, true) + "r" + wide(response, 2, true) + "c" + wide(channel, 3, true);
}

void mfile_trailer(I32 IUNIT, I32 NSER) {
  write_line(IUNIT, "clear array");
  write_line(IUNIT, Line().a("% Number of series :").i(NSER, 5).str());
}

// The two added are Info_arr and Time_arr, which WRIDA describes as series 1 and 2: three exported
// series give a count of 5.
void direct_access_trailer(I32 IUNIT, I32 NSER) {
  write_line(IUNIT, "** ------------------------------");
  write_line(IUNIT, Line().a("** Number of series :").i(NSER + 2, 5).str());
}

void WRIMAH(I32 IUNIT, std::string_view SYSID, std::string_view INIID, std::string_view DATE,
            I32 NSAMP, float DT, float START, float END) {
  write_line(IUNIT, "%");
  write_line(IUNIT, "% MATLAB \".m\" file written by HULVET");
  write_line(IUNIT, Line().a("% ").a(pad(DATE, 17)).str());
  write_line(IUNIT, Line().a("% System identifier            : ").a(pad(SYSID, 8)).str());
  write_line(IUNIT, Line().a("% Initial condition identifier : ").a(pad(INIID, 8)).str());
  write_line(IUNIT, "%");
  write_line(IUNIT, "format compact");
  write_line(IUNIT, Line().a("nsamp      = ").i(NSAMP, 15).a(" ;").str());
  write_line(IUNIT, Line().a("samp       = ").a(g157(DT)).a(" ;").str());
  write_line(IUNIT, Line().a("start_time = ").a(g157(START)).a(" ;").str());
  write_line(IUNIT, Line().a("end_time   = ").a(g157(END)).a(" ;").str());
  // The script rebuilds its time axis from start, end and count. They come from the first series
  // of the file, so the later series must cover the same window.
  write_line(IUNIT, "Time = linspace(start_time , end_time , nsamp);");
  write_line(IUNIT, "% ------------------------------");
}

std::string separate_file_name(std::string_view mfile, std::string_view variable) {
  std::string stem(mfile);
  // Trailing blanks go first, because a padded name would not end in ".m". For a blank name
  // find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is erased.
  stem.erase(stem.find_last_not_of(' ') + 1);
  if (stem.ends_with(".m")) stem.resize(stem.size() - 2);
  return stem + "_" + std::string(variable);
}

void WRIMAT(I32 MODE, I32 IUNIT, std::string_view FNAME, I32 K, const ExportSeries& s,
            I32& ierr) {
  ierr = 0;
  // Unlike the lines after it this is a MATLAB statement, not a comment: it sets the variable
  // array, which the trailer's "clear array" removes.
  write_line(IUNIT, Line().a(" array='Series number at file : ").i(K, 5).a("'").str());
  write_line(IUNIT, Line().a("% Body number           : ").i(s.body, 5).str());
  write_line(IUNIT, Line().a("% Response number       : ").i(s.response, 5).str());
  write_line(IUNIT, Line().a("% Channel number        : ").i(s.channel, 5).str());
  write_line(IUNIT, Line().a("% Identifier            : ").i(s.ident, 5).str());
  write_line(IUNIT, Line().a("% Channel name          : ").a(pad(s.name, kSeriesNameLength)).str());
  write_line(IUNIT, Line().a("% Number of samples     : ").i(s.nsamp, 8).str());
  write_line(IUNIT, Line().a("% Time step             : ").a(g157(s.dt)).str());
  write_line(IUNIT, Line().a("% Start time            : ").a(g157(s.start)).str());
  write_line(IUNIT, Line().a("% End time              : ").a(g157(s.end)).str());
  write_line(IUNIT, "%");
  const std::string var = matlab_variable_name(s.body, s.response, s.channel);
  // first() past the end of a span is undefined, so the stated count is limited to the samples
  // present, and a negative count becomes 0.
  const I32 n = std::clamp<I32>(s.nsamp, 0, static_cast<I32>(s.samples.size()));
  const View1<const float> x(s.samples.first(static_cast<std::size_t>(n)));
  if (MODE == 1) {
    // Each export has files of its own: a second export of the channel in this folder must not
    // replace the data the first script loads. The file sits beside its script and keeps the
    // variable the inline export gives.
    const std::string file = separate_file_name(FNAME, var);
    const std::size_t slash = file.find_last_of('/');
    const std::string loaded = slash == std::string::npos ? file : file.substr(slash + 1);
    write_line(IUNIT, Line().x(1).a(var).a(" = load('").a(loaded).a("');").str());
    // Written under a temporary name: the export's end puts it in place with its script.
    std::string refusal;
    const std::string temporary = begin_replacement(file, refusal);
    OpenOptions options;
    // An empty temporary name means the replacement was refused. Either failure drops the pending
    // file and reports -1. The load line is already in the script by then, so the caller must give
    // up the script too.
    if (temporary.empty() || units().open(kSeparateUnit, temporary, options) != 0) {
      discard_replacements_of({file});
      ierr = -1;
      return;
    }
    for (I32 k = 1; k <= n; ++k) write_line(kSeparateUnit, fmt_g(x(k), 15, 8));
    // Closed at once, because the next separate file is opened on the same unit.
    units().close(kSeparateUnit);
    return;
  }
  write_line(IUNIT, Line().x(1).a(var).a(" = [ ...").str());
  // An empty series still closes its bracket, so the script gets an empty array and not an
  // unfinished statement.
  if (n < 1) {
    write_line(IUNIT, " ];");
    return;
  }
  // The index of the last line, counted from 0: 5 samples give 4 / 5 = 0, one full line, and 6
  // give 5 / 5 = 1, with sample 6 alone on the second line.
  const I32 q = (n - 1) / kNumbersPerLine;
  for (I32 line = 0; line <= q; ++line) {
    Line l;
    const I32 from = line * kNumbersPerLine + 1;
    const I32 to = std::min(n, from + kNumbersPerLine - 1);
    for (I32 k = from; k <= to; ++k) l.x(1).g(x(k), 15, 8);
    // MATLAB carries a statement on after " ...", so every line but the last needs it.
    l.a(line < q ? " ..." : " ];");
    write_line(IUNIT, l.str());
  }
}

void WRIMAM(I32 MODE, std::string_view DATE, I32& NEWFIL, I32 IUNIT, std::string_view FNAME,
            std::string_view SYSID, std::string_view INIID, const ExportSeries& s, I32& ierr) {
  ierr = 0;
  WrimamState& st = wrimam_state();
  View1<I32> unit{std::span(st.unit)}, count{std::span(st.count)};
  I32 slot = 0;
  // Slots are counted from 1, which leaves 0 to mean that the unit was not found.
  for (I32 k = 1; k <= kSlots; ++k) {
    if (unit(k) == IUNIT) slot = k;
  }
  if (NEWFIL == 1) {
    if (slot == 0) {
      // Runs downwards without stopping, so the lowest free slot is the one kept.
      for (I32 k = kSlots; k >= 1; --k) {
        if (unit(k) == 0) slot = k;
      }
      if (slot == 0) {
        wrimam_error(100);
        return;
      }
      unit(slot) = IUNIT;
    }
    // A unit already registered keeps its slot for the new file and only its count starts over.
    count(slot) = 0;
    WRIMAH(IUNIT, SYSID, INIID, DATE, s.nsamp, s.dt, s.start, s.end);
    NEWFIL = 0;
  } else if (slot == 0) {
    wrimam_error(200);
    return;
  }
  ++count(slot);
  WRIMAT(MODE, IUNIT, FNAME, count(slot), s, ierr);
}

std::string direct_access_data_name(std::string_view info) {
  std::string base(info);
  base.erase(base.find_last_not_of(' ') + 1);
  // Takes the extension to be four characters with its dot: da.txt is cut to da. A name shorter
  // than four characters is kept whole.
  if (base.size() >= 4) base.resize(base.size() - 4);
  return base + ".tda";
}

std::string direct_access_variable_name(I32 body, I32 response, I32 channel,
                                        std::string_view name) {
  std::string v = "B" + wide(body, 2, false) + "r" + wide(response, 2, false) + "c" +
                  wide(channel, 4, false) + "_" + std::string(pad(name, kSeriesNameLength));
  I32 len = 0;
  // Closes the gaps left by the blank-padded numbers and the 36-character name, and gives the
  // remaining length in len.
  KRYMP2(v, static_cast<I32>(v.size()), len);
  return v.substr(0, static_cast<std::size_t>(len));
}

void WRIDA(I32 IUNIT, std::string_view FNAME, std::string_view DATE, I32& NEWFIL,
           std::string_view SYSID, std::string_view INIID, I32 LPU, I32 NWORDS, I32 MREC,
           const ExportSeries& s, I32& ierr) {
  ierr = 0;
  // The data unit stays open from call to call; the caller closes it with IUNIT.
  const I32 data = IUNIT + 1;
  // The record length is fixed when the data file is opened, so later series of the same file must
  // have the same NWORDS and nsamp.
  const I32 lrec = NWORDS * s.nsamp;
  const I32 n = std::clamp<I32>(s.nsamp, 0, static_cast<I32>(s.samples.size()));
  const auto write = [&](I32 record, const std::vector<std::int32_t>& words) {
    return units().write_record(data, record, words.data(), words.size() * 4) == 0;
  };
  // Reports on LPU and sets ierr. It returns nothing, so the function can leave with "return
  // failed(...)".
  const auto failed = [&](I32 st) {
    write_line(LPU, "");
    write_line(LPU, " *** ERROR in routine WRIDA. Call to OPNFIL");
    write_line(LPU, "");
    write_line(LPU, "");
    write_line(LPU, Line().a("       IERR = ").i(st, 7).str());
    write_line(LPU, "");
    ierr = -1;
  };
  // Fills one whole record from a function of the sample number, counted from 1. Words without a
  // sample stay zero, so the record keeps its full length.
  const auto reals = [&](auto value) {
    std::vector<std::int32_t> words(static_cast<std::size_t>(std::max(lrec, 0)), 0);
    for (I32 k = 1; k <= std::min(n, lrec); ++k) {
      const float v = value(k);
      // Copies the bits of the float; a plain assignment would convert its value to an integer.
      std::memcpy(&View1<std::int32_t>(std::span(words))(k), &v, 4);
    }
    return words;
  };
  const std::string dname = direct_access_data_name(FNAME);
  const std::string rule = "** --------------------------------------------------";
  if (NEWFIL == 1) {
    I32 st = 0;
    // Written under a temporary name: the export's end puts it in place with its info file.
    std::string refusal;
    const std::string temporary = begin_replacement(dname, refusal);
    if (temporary.empty()) return failed(-1);
    FILOPN(temporary, data, 1, 20, 2, 0, lrec, 0, 0, st);
    if (st != 0) {
      discard_replacements_of({dname});
      return failed(st);
    }
    write_line(IUNIT, "** Info about series written by ORVA-HULVET");
    write_line(IUNIT, Line().a("** ").a(pad(DATE, 17)).str());
    write_line(IUNIT, Line().a("** Direct access file           : ").a(dname).str());
    write_line(IUNIT, Line().a("** System identifier            : ").a(pad(SYSID, 8)).str());
    write_line(IUNIT, Line().a("** Initial condition identifier : ").a(pad(INIID, 8)).str());
    write_line(IUNIT, "**");
    write_line(IUNIT, Line().a("** Number of samples : ").i(s.nsamp, 8).str());
    write_line(IUNIT, Line().a("** Time step  : ").g(s.dt, 16, 7).str());
    write_line(IUNIT, Line().a("** Start_time : ").g(s.start, 16, 7).str());
    write_line(IUNIT, Line().a("** End_time   : ").g(s.end, 16, 7).str());
    write_line(IUNIT, rule);
    write_line(IUNIT, Line().a("** Series number at file : ").i(1, 5).str());
    write_line(IUNIT, "** R_nsamp, R_nrec, Samp, Time_1");
    write_line(IUNIT, "** Channel name          : Info_arr");
    write_line(IUNIT, "Info_arr");
    write_line(IUNIT, rule);
    write_line(IUNIT, Line().a("** Series number at file : ").i(2, 5).str());
    write_line(IUNIT, "** Channel name          : Time_arr");
    write_line(IUNIT, "Time_arr");
    // Each time is computed from its index, so rounding does not pile up: start 0 and step 0.1
    // give 0.5 for k = 6.
    if (!write(2, reals([&](I32 k) { return s.start + static_cast<float>(k - 1) * s.dt; }))) {
      return failed(-1);
    }
    // Cleared only once the time record is written; after a failure above the caller still sees a
    // new file.
    NEWFIL = 0;
  }
  write_line(IUNIT, rule);
  write_line(IUNIT, Line().a("** Series number at file : ").i(MREC, 5).str());
  write_line(IUNIT, Line().a("** Body number           : ").i(s.body, 5).str());
  write_line(IUNIT, Line().a("** Response number       : ").i(s.response, 5).str());
  write_line(IUNIT, Line().a("** Channel number        : ").i(s.channel, 5).str());
  write_line(IUNIT, Line().a("** ORVA ID number        : ").i(s.ident, 7).str());
  write_line(IUNIT, Line().a("** Channel name          : ").a(pad(s.name, kSeriesNameLength)).str());
  write_line(IUNIT, direct_access_variable_name(s.body, s.response, s.channel, s.name));
  const View1<const float> x(s.samples.first(static_cast<std::size_t>(n)));
  if (!write(MREC, reals([&](I32 k) { return x(k); }))) return failed(-1);
  std::vector<std::int32_t> info(static_cast<std::size_t>(std::max(lrec, 0)), 0);
  // The step and start time go in as raw float bits, since the record is handled as integer words.
  const std::array<std::int32_t, 4> head = {
      s.nsamp, MREC, std::bit_cast<std::int32_t>(s.dt), std::bit_cast<std::int32_t>(s.start)};
  // Only the first NSAMP of the four words fit a record shorter than four words.
  std::copy_n(head.begin(), std::min<std::size_t>(4, info.size()), info.begin());
  // Written after the series record, so its second word never names a record that is not there
  // yet.
  if (!write(1, info)) return failed(-1);
}

}  // namespace orva
