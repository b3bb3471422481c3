/*
 * Stores plots in a keyed record file and reads them back, keeping one current plot and the file's
 * KEY, entry table, directory and titles in shared state. PIINPF must make the file ready first.
 * To store, PIINPL opens a plot, PISIPC adjusts its control words, and PISTPL has PICHCD check
 * them before it writes the arrays, then the directory and titles, and KEY last. To read, PIRIPC
 * loads the control words and makes the plot current, PISEPO works out where its arrays go in a
 * work array, and PIREPL fills them. A plot that fails while being checked, stored or read is
 * closed through PIABPL and must be opened again.
 */
#include "records/plot_file.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "base/fixed_text.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "records/array_helpers.h"
#include "records/messages.h"
#include "records/plot_text.h"

namespace orva {
namespace {

using keyed::key_word;
using namespace plot;

constexpr std::int32_t kAppend = 2;
// The two special statuses of PIINPF are positive, so ERRORM words them as warnings.
constexpr std::int32_t kStatusAlreadyReady = 10;
constexpr std::int32_t kStatusNotPlotFile = 11;
// The stamp "/ Plot: yymmdd hhmm" replaces words 46 to 50 of a text block read back.
constexpr std::int32_t kStampFirstWord = 46;
constexpr std::int32_t kStampWords = 5;

void say(std::int32_t unit, std::string_view text) {
  if (unit > 0) write_line(unit, text);
}

// The interface's messages: three blanks, then the text.
void msg(std::int32_t unit, std::string_view text) {
  if (unit > 0) write_line(unit, "   " + std::string(text));
}

// With no message unit ERRORM is not called, and its change of a 0 status to -1 does not happen
// either. Callers therefore set ierr before they report.
void report(std::string_view name, std::int32_t label, std::int32_t unit, std::int32_t& ierr) {
  if (unit > 0) ERRORM(name, label, unit, ierr);
}

// The two overloads look at the same KEY array: one takes the words owned by the record store, the
// other those this interface keeps there. Both return references, so assigning through them
// changes KEY in memory; PUTKAR puts it on the file.
std::int32_t& key_of(layout::word_t<keyed::kKeyLayout> w) {
  return key_word(plot_state().key, w);
}
std::int32_t& key_of(layout::word_t<plot::kKeyApplicationLayout> w) {
  return layout::record_view(plot::kKeyApplicationLayout, View1<std::int32_t>(plot_state().key))(w);
}

std::int32_t plot_unit() { return ISETMC(mc::kPlotUnit); }

// Title words are blanked, not zeroed, because they hold four packed characters each.
void fill_blank(std::span<std::int32_t> words) { std::fill(words.begin(), words.end(), pack4("    ")); }

// A plot file of this library has the full entry table and room for its directory; anything
// else is a file of another kind.
bool plausible_key() {
  const std::int32_t entries = key_of(keyed::kMaxEntries);
  const std::int32_t most = key_of(kKeyMaxPlots);
  const std::int32_t plots = key_of(kKeyPlots);
  const std::int32_t last = key_of(kKeyLastEntry);
  // Later code relies on these bounds. PIRECO, for one, copies the titles of all stored plots out
  // of a block sized for kMaxPlots, so the stored count must not exceed it.
  return entries == kMaxEntries && most >= 1 && most <= kMaxPlots && plots >= 0 &&
         plots <= most && last >= kIdentEntry && last <= entries &&
         key_of(keyed::kTableRecord) > 0 && key_of(keyed::kNextRecord) > 0;
}

// Every stored plot's nine entries must lie in the entry table, at or before the last entry
// used: the next plot is stored after that entry and must not take over a stored plot's entries.
bool plausible_directory() {
  auto& s = plot_state();
  // The directory and the identification texts are rewritten in place at their stored lengths:
  // they must have room for every plot the file may hold, or a plot stored later is lost.
  const std::int32_t most = key_of(kKeyMaxPlots);
  // Column e of the entry table holds the first record in row 1 and the length in row 2.
  if (s.entries()(2, kDirectoryEntry) < most || s.entries()(2, kIdentEntry) < kIdentWords * most) {
    return false;
  }
  const std::int32_t last = key_of(kKeyLastEntry);
  for (std::int32_t n = 1; n <= key_of(kKeyPlots); ++n) {
    const std::int32_t d = s.directory_word(n);
    // A directory word is the number of a plot's first entry; zero or less means no data and
    // passes. With 20 as the last entry used, a plot may start at entry 12 at the latest, since 12
    // + 8 = 20, and it must start after the title entry.
    if (d > 0 && (d <= kIdentEntry || d > kMaxEntries - (kEntriesPerPlot - 1) ||
                  d > last - (kEntriesPerPlot - 1))) {
      return false;
    }
  }
  return true;
}

void not_plot_file(std::int32_t lunpri, std::int32_t& ierr) {
  ierr = kStatusNotPlotFile;
  report("PIINPF", 211, lunpri, ierr);
  msg(lunpri, "    The specified file is probably not a plot file");
}

constexpr std::string_view kKeysNotRead =
    "    Key arrays not read for file IFNPLO(at least not by routine PIINPF)";

void plot_not_current(std::int32_t iplot, std::int32_t lunpri) {
  msg(lunpri, Line().a("    Error reading plot data for plot no").i(iplot, 5).str());
  msg(lunpri, "    Main control data not read for this plot");
  msg(lunpri,
      Line().a("    ('Current' plot is plot no").i(plot_state().current_plot, 5).a(")").str());
}

// The plot read by PIRIPC (or stored since) and still open.
bool is_current(std::int32_t iplot) {
  auto& s = plot_state();
  // A plot opened by PIINPL is numbered one past the stored plots and so does not count as current
  // for reading until PISTPL has stored it. With 4 plots on the file, the new number 5 fails here
  // until the stored count becomes 5. The range is tested before the number is used in the
  // directory.
  return s.plot_open && s.current_plot == iplot && iplot >= 1 && iplot <= key_of(kKeyPlots) &&
         iplot <= kMaxPlots && plot_state().directory_word(iplot) >= 1;
}

// Number of values of a coordinate array on the file: two per set when stored as first value
// and increment, else the point count.
std::int32_t coordinate_values(std::int32_t sets, std::int32_t points, std::int32_t storage) {
  // Three sets stored as first value and increment take 6 values, however many points they
  // describe.
  return storage == 2 ? 2 * sets : points;
}

// --- PICHCD --------------------------------------------------------------------------------

constexpr std::string_view kHeader = "*** ERROR IN MAIN CONTROL DATA FOR CURRENT PLOT";
constexpr std::string_view kZero = "    Zero or negative value not legal:";
constexpr std::string_view kMixed = "    Inconsistent combination of parameters:";

// Carries the control words, the message unit and the caller's status through the checks of
// PICHCD, so each failure sets the status, reports and abandons the plot in the same way.
class ControlCheck {
 public:
  ControlCheck(std::span<const std::int32_t> ipcom, std::int32_t lunpri, std::int32_t& ierr)
      : ipcom_(ipcom), lunpri_(lunpri), ierr_(ierr) {}

  std::int32_t w(layout::word_t<plot::kIpcomLayout> k) const {
    // A word beyond the span reads as 0. An empty span therefore gives plot type 0 and is refused
    // at label 11.
    return layout::record_view(plot::kIpcomLayout, View1(ipcom_)).get_or(k, 0);
  }

  // Reports a failure at `label`, prints its lines and abandons the plot.
  template <typename... Lines>
  void fail(std::int32_t label, const Lines&... lines) {
    // The status is set first because the report prints it. The lines follow in the order they
    // were passed, and the abort notice comes last.
    ierr_ = -1;
    report("PICHCD", label, lunpri_, ierr_);
    (msg(lunpri_, lines), ...);
    PIABPL(lunpri_);
  }

  std::string sets_line(std::string_view what, std::int32_t value) const {
    return Line().a(what).i(value, 5).str();
  }
  std::string points_line(std::string_view what, std::int32_t value) const {
    return Line().a(what).i(value, 8).str();
  }

  // Checks 41/42 (and their Y and Z twins) for one coordinate.
  bool points_ok(char axis, std::int32_t points, std::int32_t sets, std::int32_t zero_label) {
    const std::string a(1, axis);
    if (w(kMultiSet) == 0 && points < 1) {
      fail(zero_label, kZero, points_line("    No of points in " + a + "-array:", points));
      return false;
    }
    if (w(kMultiSet) == 1 && points < sets) {
      fail(zero_label + 1, "    Total no of " + a + "-points is less than no of " + a + "-sets",
           points_line("    No of points in " + a + "-array:", points),
           points_line("    No of " + a + "-sets           :", sets));
      return false;
    }
    return true;
  }

 private:
  std::span<const std::int32_t> ipcom_;
  std::int32_t lunpri_;
  std::int32_t& ierr_;
};

}  // namespace

// --- State ---------------------------------------------------------------------------------

PlotFileState& PlotFileState::instance() {
  return module_instance<PlotFileState>([] { PlotFileState::instance().reset(); });
}

// Assigning a fresh object resets the whole state, so a field added later needs no line here.
void PlotFileState::reset() { *this = PlotFileState{}; }

std::span<std::int32_t, plot::kIdentWords> PlotFileState::ident_of(std::int32_t n) {
  // A number outside the table gets a spare title. PIINPL can thus blank the title of the plot
  // after the last possible one without writing past the block; PISTPL refuses that number later.
  if (n < 1 || n > kMaxPlots) return spare_ident;
  // One column of kIdentWords words per plot.
  const Matrix1<std::int32_t> idents(ident, kIdentWords, kMaxPlots);
  return std::span<std::int32_t, kIdentWords>(idents.column(n).data(), kIdentWords);
}

bool PlotFileState::entry_stored(std::int32_t e) const {
  // The range is tested before the table is read. A record number of 0 marks an entry as not
  // stored.
  return e >= 1 && e <= kMaxEntries && entries()(1, e) > 0;
}

// --- Routines ------------------------------------------------------------------------------

void PIINIT() {
  auto& s = plot_state();
  // Only the two flags are cleared. KEY, the table and the titles keep their old contents until
  // PIINPF clears them.
  s.file_ready = false;
  s.plot_open = false;
}

void PIINPF(std::int32_t iop, std::int32_t lunpri, std::int32_t& ierr) {
  constexpr std::string_view kName = "PIINPF";
  auto& s = plot_state();
  ierr = 0;
  // A second call leaves the state of the ready file alone; PIINIT has to clear the flag before
  // another file can be set up.
  if (s.file_ready) {
    ierr = kStatusAlreadyReady;
    report(kName, 10, lunpri, ierr);
    msg(lunpri, "    The plot file has already been initialized!");
    return;
  }
  const std::int32_t unit = plot_unit();
  // Whatever an earlier file left in memory is cleared before either path, so a new file starts
  // with an empty directory and blank titles.
  s.key.fill(0);
  s.mfp.fill(0);
  s.directory.fill(0);
  fill_blank(s.ident);
  std::int32_t status = 0;

  if (iop == kAppend) {
    // KEY is read on its own and checked before the next call uses its entry count and table
    // record. Any nonzero status ends here, including the 1 that GETKAR gives when the file was
    // written on another unit number.
    GETKAR(unit, s.key, {}, s.mfp, 1, status);
    if (status != 0 || !plausible_key()) return not_plot_file(lunpri, ierr);
    GETKAR(unit, s.key, {}, s.mfp, 3, status);
    if (status != 0) {
      ierr = status;
      return report(kName, 210, lunpri, ierr);
    }
    GETIAR(unit, s.mfp, s.directory, kDirectoryEntry, lunpri, status);
    if (status != 0) {
      ierr = status;
      return report(kName, 220, lunpri, ierr);
    }
    GETIAR(unit, s.mfp, s.ident, kIdentEntry, lunpri, status);
    if (status != 0) {
      ierr = status;
      return report(kName, 230, lunpri, ierr);
    }
    // This check comes last because it compares the directory with the entry table, and both have
    // to be read first.
    if (!plausible_directory()) return not_plot_file(lunpri, ierr);
    // The flag is raised only when every step has succeeded, so after a failure PIINPF can be
    // called again.
    s.file_ready = true;
    return;
  }

  key_of(kKeyMaxPlots) = kMaxPlots;
  key_of(keyed::kMaxEntries) = kMaxEntries;
  key_of(keyed::kWriterUnit) = unit;
  // This first write gives the entry table its record and sets the next free one, which the array
  // writes below depend on.
  PUTKAR(unit, s.key, {}, s.mfp, 3, status);
  if (status != 0) {
    ierr = status;
    return report(kName, 100, lunpri, ierr);
  }
  // The directory and the titles are stored at full size while still empty. This reserves their
  // records, so PISTPL can later rewrite them in place for any plot number.
  PUTIAR(s.key, s.mfp, s.directory, kDirectoryEntry, kMaxPlots, lunpri, status);
  if (status != 0) {
    ierr = status;
    return report(kName, 110, lunpri, ierr);
  }
  PUTIAR(s.key, s.mfp, s.ident, kIdentEntry, kIdentWords * kMaxPlots, lunpri, status);
  if (status != 0) {
    ierr = status;
    return report(kName, 120, lunpri, ierr);
  }
  key_of(kKeyLastEntry) = kIdentEntry;
  // The two array writes changed the table and the next free record, so KEY and the table are
  // written again with the final values.
  PUTKAR(unit, s.key, {}, s.mfp, 3, status);
  if (status != 0) {
    ierr = status;
    return report(kName, 130, lunpri, ierr);
  }
  s.file_ready = true;
}

// Sets up a plot of one set with no points. The type is not checked here: PICHCD refuses a wrong
// one when the plot is stored. The point counts must be given before that as well, since a single
// set with 0 points fails there.
void PIINPL(std::int32_t itype, std::int32_t /*lunpri*/, std::int32_t& ierr) {
  auto& s = plot_state();
  ierr = 0;
  s.ipcom.fill(0);
  s.ipcom_word(kType) = itype;
  s.ipcom_word(kMultiSet) = 0;
  s.ipcom_word(kXSets) = 1;
  s.ipcom_word(kXPoints) = 0;
  s.ipcom_word(kXStorage) = 1;
  s.ipcom_word(kYSets) = 1;
  s.ipcom_word(kYPoints) = 0;
  s.ipcom_word(kYStorage) = 1;
  const bool three_d = itype == 4;
  // Only type 4 has a Z-axis. The other types must keep 0 Z-sets, or PICHCD refuses them at label
  // 91.
  s.ipcom_word(kZSets) = three_d ? 1 : 0;
  s.ipcom_word(kZPoints) = 0;
  s.ipcom_word(kZStorage) = three_d ? 1 : 0;
  s.ipcom_word(kSets) = 1;
  s.ipcom_word(kMostPoints) = 0;
  static constexpr std::array<std::int32_t, 4> kLastStringOfType = {30, 32, 34, 35};
  // The table covers types 1 to 4, so type 3 gives 34; a type outside it gives 0.
  s.ipcom_word(kLastString) = View1(kLastStringOfType).get_or(itype, 0);
  s.ipcom_word(kSetNumbering) = -1;
  s.ipcom_word(kDotMarks) = 0;
  s.ipcom_word(kPointNumbering) = 0;
  s.ipcom_word(kPointNumbers) = 0;
  reset_plot_text(itype);
  // The number is taken only when PISTPL stores the plot. Opening a second plot without storing
  // the first uses the same number again.
  s.current_plot = key_of(kKeyPlots) + 1;
  // The number is unused, but an abandoned plot may have left its title in the slot.
  fill_blank(s.ident_of(s.current_plot));
  s.plot_open = true;
}

void PISIPC(std::int32_t index, std::int32_t ival, std::int32_t lunpri, std::int32_t& ierr) {
  constexpr std::string_view kName = "PISIPC";
  auto& s = plot_state();
  ierr = 0;
  if (!s.plot_open) {
    PIINCH(lunpri, ierr);
    report("PLSIPC", 990, lunpri, ierr);
    ierr = -1;
    return;
  }
  // A wrong index abandons the whole plot, so later PISIPC and PISTPL calls are refused until a
  // plot is opened again.
  if (index < 1 || index > kIpcomWords) {
    ierr = -1;
    report(kName, 101, lunpri, ierr);
    say(lunpri, "");
    say(lunpri, "");
    msg(lunpri, "    Plot control data (IPCOM) has dimension 128");
    msg(lunpri, Line().a("    Attempt to change IPCOM(").i(index, 5).a(")").str());
    PIABPL(lunpri);
    return;
  }
  // The type decides which defaults PIINPL set, so changing it alone would leave the other words
  // out of step.
  if (index == kType.position()) {
    ierr = -2;
    report(kName, 102, lunpri, ierr);
    say(lunpri, "");
    say(lunpri, "");
    msg(lunpri, "    IPCOM(1) (plot type) can only be set by routine PIINPL");
    PIABPL(lunpri);
    return;
  }
  // The value is stored unchecked; PICHCD judges the combination of all control words at storing
  // time.
  s.ipcom_word(index) = ival;
}

void PISTPL(std::span<const float> x, std::span<const float> y, std::span<const float> z,
            std::span<const std::int32_t> npts, std::span<const std::int32_t> isetno,
            std::span<const std::int32_t> imark, std::span<const std::int32_t> ipnum,
            std::int32_t lunpri, std::int32_t& ierr) {
  constexpr std::string_view kName = "PISTPL";
  auto& s = plot_state();
  ierr = 0;
  if (!s.plot_open) {
    PIINCH(lunpri, ierr);
    report(kName, 10, lunpri, ierr);
    return;
  }
  // Without a ready file there is no directory to store into.
  if (!s.file_ready) {
    ierr = -1;
    report(kName, 20, lunpri, ierr);
    msg(lunpri, kKeysNotRead);
    PIABPL(lunpri);
    return;
  }
  auto w = [&](layout::word_t<plot::kIpcomLayout> k) -> std::int32_t& { return s.ipcom_word(k); };
  // These two words are derived from the axis counts on every store, so values set for them
  // through PISIPC are overwritten. With 1 X-set and 3 Y-sets the number of sets is 3.
  w(kMostPoints) = std::max({w(kYPoints), w(kZPoints), w(kXPoints)});
  w(kSets) = std::max({w(kYSets), w(kZSets), w(kXSets)});

  PICHCD(s.ipcom, npts, lunpri, ierr);
  // PICHCD has already reported and abandoned the plot, so only this routine's own report is
  // added.
  if (ierr != 0) return report(kName, 80, lunpri, ierr);

  if (s.current_plot < 1 || s.current_plot > key_of(kKeyMaxPlots) ||
      s.current_plot > kMaxPlots) {
    ierr = -1;
    report(kName, 90, lunpri, ierr);
    msg(lunpri, Line()
                    .a("    Attempt to store more than")
                    .i(key_of(kKeyMaxPlots), 5)
                    .a(" arrays in plot file")
                    .str());
    PIABPL(lunpri);
    return;
  }

  // The plot takes the entries after the last one used. If that is 11, the control words go to
  // entry 12, X to 13, and the text block to 20. A plot stored again also gets new entries, and
  // its directory word moves to them while the old ones stay occupied.
  const std::int32_t first = key_of(kKeyLastEntry);
  const std::int32_t type = w(kType);
  // The plot's entries lie beyond every stored plot, but an abandoned store may have left some
  // of them marked; an entry this plot does not store must read as not stored.
  for (std::int32_t k = 1; k <= kEntriesPerPlot; ++k) {
    const std::int32_t e = first + k;
    // Storing plots again uses up entries faster than plot numbers, so the range may reach past
    // the table and has to be cut off here.
    if (e >= 1 && e <= kMaxEntries) {
      s.entries()(1, e) = 0;
      s.entries()(2, e) = 0;
    }
  }

  std::int32_t status = 0;
  // Turns a failed transfer into the caller's status, reports it and abandons the plot. It returns
  // true when the store has to stop.
  auto failed = [&](std::int32_t label) {
    if (status == 0) return false;
    ierr = status;
    report(kName, label, lunpri, ierr);
    PIABPL(lunpri);
    return true;
  };
  auto put_ints = [&](std::span<const std::int32_t> a, layout::word_t<plot::kEntryLayout> k,
                      std::int32_t n) {
    PUTIAR(s.key, s.mfp, a, plot::entry_number(first, k), n, lunpri, status);
  };
  auto put_reals = [&](std::span<const float> a, layout::word_t<plot::kEntryLayout> k,
                       std::int32_t n) {
    PUTRAR(s.key, s.mfp, a, plot::entry_number(first, k), n, 1, lunpri, status);
  };

  // Each count passed from here on is at least 1. This matters because 0 asks the store to rewrite
  // an existing entry, and these entries have just been cleared.
  put_ints(s.ipcom, kControlEntry, kIpcomWords);
  if (failed(-100)) return;
  put_reals(x, kXEntry, coordinate_values(w(kXSets), w(kXPoints), w(kXStorage)));
  if (failed(-101)) return;
  put_reals(y, kYEntry, coordinate_values(w(kYSets), w(kYPoints), w(kYStorage)));
  if (failed(-102)) return;
  if (type == 4) {
    put_reals(z, kZEntry, coordinate_values(w(kZSets), w(kZPoints), w(kZStorage)));
    if (failed(-103)) return;
  }
  // The optional arrays are written only when the control words call for them. Their entries
  // otherwise stay 0, which is how PISEPO and PIREPL know that an array is absent.
  if (w(kMultiSet) == 2) {
    put_ints(npts, kPointsPerSetEntry, w(kSets));
    if (failed(-104)) return;
  }
  if (w(kSetNumbering) == 3 || w(kSetNumbering) == -3) {
    put_ints(isetno, kSetNumberEntry, w(kSets));
    if (failed(-105)) return;
  }
  if (w(kDotMarks) == -1) {
    put_ints(imark, kMarkEntry, w(kMostPoints));
    if (failed(-106)) return;
  }
  if (w(kPointNumbering) == 2 && w(kPointNumbers) == 0) {
    put_ints(ipnum, kPointNumberEntry, w(kMostPoints));
    if (failed(-107)) return;
  }
  put_ints(s.text_block, kTextBlockEntry, kTextBlockWords);
  if (failed(-108)) return;

  // The directory is pointed at the new entries only after all arrays are on the file.
  s.directory_word(s.current_plot) = first + 1;
  // A count of 0 rewrites the entry at its stored length, so the whole directory goes back to the
  // records PIINPF reserved.
  PUTIAR(s.key, s.mfp, s.directory, kDirectoryEntry, 0, lunpri, status);
  if (failed(201)) return;
  PUTIAR(s.key, s.mfp, s.ident, kIdentEntry, 0, lunpri, status);
  if (failed(202)) return;
  // The last entry used and the plot count change after the data, directory and titles are
  // written. A store that fails earlier leaves both counts as they were, and the next plot takes
  // the same entries.
  key_of(kKeyLastEntry) = first + kEntriesPerPlot;
  // Storing a plot read back again must not hide the plots stored after it.
  key_of(kKeyPlots) = std::max(key_of(kKeyPlots), s.current_plot);
  PUTKAR(key_of(keyed::kWriterUnit), s.key, {}, s.mfp, 3, status);
  if (failed(300)) return;

  say(lunpri, "");
  say(lunpri, "");
  say(lunpri, Line()
                  .x(7)
                  .a("This data group was also stored on plot file as plot no")
                  .i(s.current_plot, 4)
                  .str());
  say(lunpri, Line()
                  .x(7)
                  .a("Identification text: ")
                  .a(unpack_text(s.ident_of(s.current_plot), kIdentChars))
                  .str());
}

void PICHCD(std::span<const std::int32_t> ipcom, std::span<const std::int32_t> npts,
            std::int32_t lunpri, std::int32_t& ierr) {
  ierr = 0;
  ControlCheck c(ipcom, lunpri, ierr);
  const std::int32_t type = c.w(kType);
  const std::int32_t multi = c.w(kMultiSet);
  const std::int32_t xsets = c.w(kXSets);
  const std::int32_t ysets = c.w(kYSets);
  const std::int32_t zsets = c.w(kZSets);
  const std::int32_t sets = c.w(kSets);

  if (multi == 2) {
    // Stops at the first failure, so one call reports one problem. This loop runs before the range
    // checks; a set count of 0 or less simply skips it.
    for (std::int32_t set = 1; set <= sets; ++set) {
      // A set beyond the counts given has no points.
      const std::int32_t count = View1(npts).get_or(set, 0);
      if (count < 1) {
        return c.fail(5, kMixed,
                      Line().a("    No of points in X/Y/(Z) set no").i(set, 5).a(":").i(count, 8)
                          .str(),
                      Line().a("    (Total no of sets:").i(sets, 5).a(")").str());
      }
    }
  }
  if (type < 1 || type > 4) {
    return c.fail(11, kHeader,
                  Line().a("    Plot type =").i(type, 5).a(" - Legal range is 1-4").str());
  }
  if (multi < 0 || multi > 2) {
    return c.fail(21, kHeader, Line().a("    Multi storage set type =").i(multi, 5)
                                   .a(" - Legal range is 0-2").str());
  }
  if (xsets < 1) return c.fail(31, kHeader, kZero, c.sets_line("    No of X-sets:", xsets));
  // A false result means the failure is already reported and the plot closed.
  if (!c.points_ok('X', c.w(kXPoints), xsets, 41)) return;
  const std::int32_t xstorage = c.w(kXStorage);
  if (xstorage != 1 && xstorage != 2) {
    return c.fail(51, kHeader, Line().a("    Storage type for X:").i(xstorage, 5)
                                   .a(" - Legal range is 1-2").str());
  }
  if (ysets < 1) return c.fail(61, kHeader, kZero, c.sets_line("    No of Y-sets:", ysets));
  if (!c.points_ok('Y', c.w(kYPoints), ysets, 71)) return;
  const std::int32_t ystorage = c.w(kYStorage);
  if (ystorage != 1 && ystorage != 2) {
    return c.fail(81, kHeader, Line().a("    Storage type for Y:").i(ystorage, 5)
                                   .a(" - Legal range is 1-2").str());
  }
  // A 3D plot needs at least one Z-set and a 2D plot must have none, so a leftover Z-count is
  // refused, not ignored.
  if (type == 4) {
    if (zsets < 1) {
      return c.fail(92, kHeader, kZero, Line().a("    Plot type   :").i(type, 5).a(" (3D)").str(),
                    c.sets_line("    No of Z-sets:", zsets));
    }
    if (!c.points_ok('Z', c.w(kZPoints), zsets, 101)) return;
  } else if (zsets != 0) {
    return c.fail(91, kHeader, kMixed, Line().a("    Plot type   :").i(type, 5).a(" (2D)").str(),
                  c.sets_line("    No of Z-sets:", zsets));
  }

  auto set_counts_fail = [&](std::int32_t label, auto... head) {
    if (type == 4) {
      c.fail(label, head..., c.sets_line("    No of X-sets:", xsets),
             c.sets_line("    No of Y-sets:", ysets), c.sets_line("    No of Z-sets:", zsets));
    } else {
      c.fail(label, head..., c.sets_line("    No of X-sets:", xsets),
             c.sets_line("    No of Y-sets:", ysets));
    }
  };
  // An axis has either one set shared by all curves or one set for each. 1 X-set with 3 Y-sets
  // passes; 2 X-sets with 3 Y-sets fail at label 121.
  auto one_or_all = [&](std::int32_t n) { return n == 1 || n == sets; };
  if (!one_or_all(xsets) || !one_or_all(ysets) || (zsets != 0 && !one_or_all(zsets))) {
    return set_counts_fail(121, kHeader, kMixed);
  }
  if (multi == 0 && sets != 1) {
    return c.fail(123, kHeader, kMixed, "    Multi-set storage type:    0 (One set only)",
                  c.sets_line("    Number of sets        :", sets));
  }
  if (multi == 1 && sets <= 1) {
    return c.fail(124, kHeader, kMixed,
                  Line().a("    Multi-set storage type:").i(multi, 5).a(" (More than one set)")
                      .str(),
                  c.sets_line("    Number of sets        :", sets));
  }
  // Type 2 allows 1 or 2 sets and type 3 allows 1 or 3, so type 3 with 2 sets is refused although
  // 3 would pass.
  if ((type == 2 && sets > 2) || (type == 3 && (sets == 2 || sets > 3))) {
    return c.fail(125, kHeader, c.sets_line("    Number of X- and/or Y-sets:", sets),
                  Line().a("    Legal range is 1 or").i(type, 2).a(" for plot type").i(type, 2)
                      .str());
  }
  // When the number of points varies from set to set, an axis cannot be shared: its single set
  // would have one length for curves of different lengths.
  if (multi == 2 && (xsets != sets || ysets != sets || (type == 4 && zsets != sets))) {
    return set_counts_fail(
        126, Line().a("    Multi-set storage type:").i(multi, 2).a(" (Varying no of points)").str(),
        std::string(type == 4 ? "    requires same no of X-, Y- and Z-sets"
                              : "    requires same no of X- and Y-sets"));
  }
  const std::int64_t numbering = c.w(kSetNumbering);
  // Either sign of 1, 2 and 3 passes and only 0 is left out between them. PISTPL stores set
  // numbers for both 3 and -3.
  if (numbering < -3 || numbering > 3 || numbering == 0) {
    return c.fail(221, kHeader, Line().a("    Set numbering code:").i(numbering, 5)
                                    .a(" - Legal range is 1-3").str());
  }
  const std::int32_t marks = c.w(kDotMarks);
  // The value -1 is legal because it tells PISTPL to store an array of marks.
  if (marks < -1) {
    return c.fail(231, kHeader, Line().a("    Code for dot marking of points:").i(marks, 5)
                                    .a(" - Legal range is -1, 0 or positive").str());
  }
  const std::int32_t selection = c.w(kPointNumbering);
  if (selection < 0 || selection > 2) {
    return c.fail(241, kHeader, Line().a("    Point/element numbering selection:")
                                    .i(selection, 5).a(" - Legal range is 0-2").str());
  }
}

void PIRECO(std::span<std::int32_t> itxt, std::int32_t& numpl, std::int32_t lunpri,
            std::int32_t& ierr) {
  constexpr std::string_view kName = "PIRECO";
  auto& s = plot_state();
  ierr = 0;
  if (!s.file_ready) {
    ierr = -1;
    report(kName, 100, lunpri, ierr);
    msg(lunpri, "    Key arrays not read for file IFNPLO (at least not by routine PIINPF)");
    msg(lunpri, "    No reading of plot identification texts");
    return;
  }
  const std::int32_t plots = key_of(kKeyPlots);
  const std::size_t words = static_cast<std::size_t>(kIdentWords) * static_cast<std::size_t>(plots);
  // The room is checked for all stored plots together before anything is copied. On a refusal
  // neither the texts nor numpl are changed.
  if (itxt.size() < words) {
    ierr = -2;
    report(kName, 110, lunpri, ierr);
    msg(lunpri, Line()
                    .a("    Room for identification texts of")
                    .i(static_cast<std::int64_t>(itxt.size() / kIdentWords), 5)
                    .a(" plots only")
                    .str());
    return;
  }
  numpl = plots;
  // The titles come from memory, where PIINPF and PISTPL keep them, so this call does no file
  // transfer.
  std::copy_n(s.ident.begin(), words, itxt.begin());
}

void PIRIPC(std::int32_t iplot, std::span<std::int32_t, plot::kIpcomWords> ipcomo,
            std::int32_t lunpri, std::int32_t& ierr) {
  constexpr std::string_view kName = "PIRIPC";
  auto& s = plot_state();
  ierr = 0;
  if (!s.file_ready) {
    ierr = -1;
    report(kName, 100, lunpri, ierr);
    msg(lunpri, kKeysNotRead);
    msg(lunpri, Line().a("    No reading of control data for plot no").i(iplot, 5).str());
    return;
  }
  const std::string cannot = Line().a("    Cannot read control data for plot no").i(iplot, 5).str();
  // Statuses 2 and 3 leave a plot that was already open as it is; only a failed transfer below
  // closes it.
  if (iplot < 1 || iplot > key_of(kKeyPlots)) {
    ierr = 2;
    report(kName, 110, lunpri, ierr);
    msg(lunpri, cannot);
    msg(lunpri, Line().a("    No of plots stored in plot file is").i(key_of(kKeyPlots), 5).str());
    return;
  }
  const std::int32_t d = s.directory_word(iplot);
  if (d < 1) {
    ierr = 3;
    report(kName, 120, lunpri, ierr);
    msg(lunpri, cannot);
    msg(lunpri, "    No data stored for this plot");
    return;
  }
  // The words are read into a local array, so a failed read changes neither the shared control
  // words nor the caller's. Starting from zeros gives a defined value to words a shorter stored
  // entry does not cover.
  std::array<std::int32_t, kIpcomWords> control{};
  GETIAR(key_of(keyed::kWriterUnit), s.mfp, control, d, lunpri, ierr);
  if (ierr != 0) {
    report(kName, 200, lunpri, ierr);
    PIABPL(lunpri);
    return;
  }
  s.ipcom = control;
  std::copy(control.begin(), control.end(), ipcomo.begin());
  // From here on PISEPO and PIREPL accept this plot number, and PISTPL would store under it again.
  s.plot_open = true;
  s.current_plot = iplot;
}

namespace {

// Reading a plot back needs the keys read and the plot current: otherwise the report at label
// 10 (status -1) or 20 (status `not_current`) and false.
bool plot_readable(std::string_view name, std::int32_t iplot, std::int32_t not_current,
                   std::int32_t lunpri, std::int32_t& ierr) {
  if (!plot_state().file_ready) {
    ierr = -1;
    report(name, 10, lunpri, ierr);
    msg(lunpri, kKeysNotRead);
    msg(lunpri, Line().a("    No reading of data for plot no").i(iplot, 5).str());
    return false;
  }
  if (!is_current(iplot)) {
    ierr = not_current;
    report(name, 20, lunpri, ierr);
    plot_not_current(iplot, lunpri);
    return false;
  }
  return true;
}

}  // namespace

void PISEPO(std::int32_t iplot, std::int32_t& ipx, std::int32_t& ipy, std::int32_t& ipz,
            std::int32_t& ipnpt, std::int32_t& ipset, std::int32_t& ipmrk, std::int32_t& ipnum,
            std::int32_t& iphd, std::int32_t& npos, std::int32_t navail, std::int32_t lunpri,
            std::int32_t& ierr) {
  constexpr std::string_view kName = "PISEPO";
  auto& s = plot_state();
  // Zero means "no such array": ipz stays 0 for a 2D plot, and the positions of optional arrays
  // stay 0 when their entries are not stored.
  ipx = ipy = ipz = ipnpt = ipset = ipmrk = ipnum = iphd = 0;
  ierr = 0;
  if (!plot_readable(kName, iplot, -2, lunpri, ierr)) return;
  auto w = [&](layout::word_t<plot::kIpcomLayout> k) { return s.ipcom_word(k); };
  // The entry before the plot's first: its arrays are entries d + offset.
  const std::int32_t d = s.directory_word(iplot) - 1;
  // Each array gets the room of what PIREPL puts there: the larger of its count and the
  // length stored on the file (a coordinate stored as first value and increment is read whole
  // before it is expanded).
  auto room = [&](layout::word_t<plot::kEntryLayout> k, std::int32_t count) -> std::int64_t {
    std::int64_t stored = 0;
    const std::int32_t e = plot::entry_number(d, k);
    if (s.entry_stored(e)) stored = s.entries()(2, e);
    // With X stored as 2 values for 50 points, room for 50 is kept. With 3 sets stored as pairs
    // and only 4 points, the 6 stored values decide.
    return std::max<std::int64_t>({count, stored, 0});
  };
  // Positions are added up in 64 bits because lengths read from a file can be large; a sum beyond
  // 32 bits is returned as the largest 32-bit value instead of wrapping.
  auto clamp32 = [](std::int64_t v) {
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(v, std::numeric_limits<std::int32_t>::max()));
  };

  const std::int64_t e = std::max<std::int32_t>(ISETMC(mc::kWordsPerReal), 1);
  const std::int64_t x0 = (static_cast<std::int64_t>(npos) + e - 1) / e;
  const std::int64_t y0 = x0 + room(kXEntry, w(kXPoints));
  std::int64_t end = y0 + room(kYEntry, w(kYPoints));
  std::int64_t z0 = 0;
  if (w(kType) == 4) {
    z0 = end;
    end += room(kZEntry, w(kZPoints));
  }
  // Positions of X, Y and Z count reals, the later ones count integer words. With two words per
  // real and reals ending before position 4, the next free word is 2 * 3 + 1 = 7.
  std::int64_t p = e * (end - 1) + 1;
  auto place = [&](layout::word_t<plot::kEntryLayout> k, std::int32_t count, std::int32_t& out) {
    if (!s.entry_stored(plot::entry_number(d, k))) return;
    out = clamp32(p);
    p += room(k, count);
  };
  ipx = clamp32(x0);
  ipy = clamp32(y0);
  ipz = clamp32(z0);
  // For a 2D plot of one set with 50 points, no optional arrays, one word per real and npos = 1, X
  // is at 1, Y at 51, and the text block at 101.
  place(kPointsPerSetEntry, w(kSets), ipnpt);
  place(kSetNumberEntry, w(kSets), ipset);
  place(kMarkEntry, w(kMostPoints), ipmrk);
  place(kPointNumberEntry, w(kMostPoints), ipnum);
  iphd = clamp32(p);
  const std::int64_t needed = p + kTextBlockWords;
  // The positions and npos are set even when the array is too small.
  npos = clamp32(needed);
  if (needed > navail) {
    ierr = -3;
    report(kName, 500, lunpri, ierr);
    msg(lunpri, Line().a("    Work array too small for reading plot no").i(iplot, 5).str());
    msg(lunpri, Line().a("    No of words needed   :").i(needed, 10).str());
    msg(lunpri, Line().a("    No of words available:").i(navail, 10).str());
  }
}

void PIREPL(std::int32_t iplot, std::span<float> x, std::span<float> y, std::span<float> z,
            std::span<std::int32_t> npts, std::span<std::int32_t> isetno,
            std::span<std::int32_t> imark, std::span<std::int32_t> ipnum,
            std::span<std::int32_t> ihpo, std::int32_t lunpri, std::int32_t& ierr) {
  constexpr std::string_view kName = "PIREPL";
  auto& s = plot_state();
  ierr = 0;
  if (!plot_readable(kName, iplot, -1, lunpri, ierr)) return;
  auto w = [&](layout::word_t<plot::kIpcomLayout> k) { return s.ipcom_word(k); };
  const std::int32_t unit = key_of(keyed::kWriterUnit);
  // The entry before the plot's first: its arrays are entries d + offset.
  const std::int32_t d = s.directory_word(iplot) - 1;
  auto failed = [&](std::int32_t label) {
    if (ierr == 0) return false;
    report(kName, label, lunpri, ierr);
    PIABPL(lunpri);
    return true;
  };
  // A coordinate stored as first value and increment of one set becomes its points again.
  auto expand = [&](std::span<float> a, std::int32_t sets, std::int32_t points,
                    std::int32_t storage) {
    if (storage != 2 || sets != 1 || points < 2) return;
    // This test also ensures that a[1] exists, since at least two points are needed to get here.
    if (static_cast<std::size_t>(points) > a.size()) {
      ierr = -5;
      return;
    }
    // The increment is saved first because the loop overwrites a[1] with the second point.
    const float step = a[1];
    for (std::size_t k = 1; k < static_cast<std::size_t>(points); ++k) a[k] = a[k - 1] + step;
  };

  GETRAR(unit, s.mfp, x, plot::entry_number(d, kXEntry), 1, lunpri, ierr);
  if (failed(-101)) return;
  GETRAR(unit, s.mfp, y, plot::entry_number(d, kYEntry), 1, lunpri, ierr);
  if (failed(-102)) return;
  if (w(kType) == 4) {
    GETRAR(unit, s.mfp, z, plot::entry_number(d, kZEntry), 1, lunpri, ierr);
    if (failed(-103)) return;
  }
  const std::array<std::pair<layout::word_t<plot::kEntryLayout>, std::span<std::int32_t>>, 4>
      integer_arrays = {
      {{kPointsPerSetEntry, npts}, {kSetNumberEntry, isetno}, {kMarkEntry, imark},
       {kPointNumberEntry, ipnum}}};
  for (const auto& [k, a] : integer_arrays) {
    // An array that was not stored is passed over, and the caller's span for it keeps its
    // contents.
    if (!s.entry_stored(plot::entry_number(d, k))) continue;
    GETIAR(unit, s.mfp, a, plot::entry_number(d, k), lunpri, ierr);
    // The label follows the entry's place, as in PISTPL: the fifth entry, points per set, gives
    // -104.
    if (failed(-100 - (k.position() - 1))) return;
  }
  GETIAR(unit, s.mfp, ihpo, plot::entry_number(d, kTextBlockEntry), lunpri, ierr);
  if (failed(-108)) return;

  expand(x, w(kXSets), w(kXPoints), w(kXStorage));
  if (failed(-101)) return;
  expand(y, w(kYSets), w(kYPoints), w(kYStorage));
  if (failed(-102)) return;
  if (w(kType) == 4) {
    expand(z, w(kZSets), w(kZPoints), w(kZStorage));
    if (failed(-103)) return;
  }

  // The stamp ends in word 46 + 5 - 1 = 50, so a shorter text block is refused. The arrays read
  // before it are already filled at this point.
  if (ihpo.size() < static_cast<std::size_t>(kStampFirstWord + kStampWords - 1)) {
    ierr = -5;
    failed(-108);
    return;
  }
  std::array<std::int32_t, 8> date{};
  std::array<std::int32_t, 8> time{};
  DATTXT(date);
  TIMTXT(time);
  auto digit = [](const std::array<std::int32_t, 8>& t, std::int32_t word) {
    return unpack4(View1(t)(word)).front();
  };
  std::string stamp = "/ Plot: ";
  // Each element supplies its first character, and the skipped numbers 3 and 6 leave out what
  // stands between the digit pairs.
  for (std::int32_t word : {1, 2, 4, 5, 7, 8}) stamp += digit(date, word);
  stamp += ' ';
  for (std::int32_t word : {1, 2, 4, 5}) stamp += digit(time, word);
  // The stamp has 8 + 6 + 1 + 4 = 19 characters and fits in five words. It goes into the caller's
  // copy only; the block on the file is unchanged.
  pack_text(stamp, View1(ihpo).span(kStampFirstWord, kStampWords));
}

void PIABPL(std::int32_t lunpri) {
  // Only the open flag falls. The file stays ready, and entries an unfinished store has marked
  // remain in the table until the next PISTPL clears them.
  plot_state().plot_open = false;
  msg(lunpri, "*** CURRENT PLOT ABORTED!");
}

void PIINCH(std::int32_t lunpri, std::int32_t& ierr) {
  ierr = 0;
  // An open plot gives status 0, whether PIINPL or PIRIPC opened it.
  if (plot_state().plot_open) return;
  ierr = -1;
  report("PIINCH", 101, lunpri, ierr);
  msg(lunpri, "    Current plot NOT initiated by routine PIINPL");
}

std::int32_t LENIHP() { return kTextBlockWords; }

}  // namespace orva
