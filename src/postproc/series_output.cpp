#include "postproc/series_output.h"

#include <signal.h>

#include <algorithm>
#include <array>
#include <bit>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/process.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "dialogue/text_questions.h"
#include "records/plot_file.h"
#include "records/scratch_arrays.h"
#include "records/store_shorthands.h"
#include "runadmin/file_admin.h"
#include "runadmin/print_pages.h"
#include "runadmin/test_print_frame.h"
#include "runadmin/unit_texts.h"
#include "signal/gulmorant.h"
#include "plotting/plot_editor.h"
#include "store/dms.h"
#include "store/file_opener.h"

namespace orva {

namespace {

using I32 = std::int32_t;

using namespace plot_arrays;
constexpr I32 kKeyWords = 80;
constexpr I32 kListPageLines = 60;
// The longest export name the file question takes.
constexpr I32 kNameLength = 50;

// One export file, written under its temporary name and put in place of the earlier file of its
// name only when it is whole; an append starts from a copy of the earlier file. A full disk, a
// failed write or a Ctrl-C leaves the earlier file byte for byte and says so. A Ctrl-C while it
// is written stops the export and then ends the program, as a Ctrl-C always does.
class ExportFile {
 public:
  ExportFile(std::string_view name, bool append, I32 iterm, I32 lpu)
      : name_(rtrim(name)), iterm_(iterm), lpu_(lpu) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A new file whose name is taken, or an append to a file that is not there, is opened under
    // its own name: its open is refused as ever, and nothing is written.
    if (append ? !fs::is_regular_file(name_, ec) : fs::exists(fs::symlink_status(name_, ec))) {
      open_name_ = name_;
      return;
    }
    std::string refusal;
    const std::string temporary = begin_replacement(name_, refusal);
    if (temporary.empty()) {
      // A new file's open fails for the same reason; an earlier file stays as it is.
      if (!append) {
        open_name_ = name_;
        return;
      }
      said(" *** ERROR ***  " + visible_text(name_) + " CANNOT BE REPLACED : " + refusal);
      kept();
      return;
    }
    begun_ = true;
    if (append) {
      fs::copy_file(name_, temporary, fs::copy_options::overwrite_existing, ec);
      if (ec) {
        said(" *** ERROR ***  WRITING OF FILE " + visible_text(temporary) + " FAILED : " +
             ec.message());
        failed();
        return;
      }
    }
    open_name_ = temporary;
    // The signals' earlier actions come back after the export (ignored ones stay ignored).
    sigaction(SIGINT, nullptr, &earlier_int_);
    sigaction(SIGTERM, nullptr, &earlier_term_);
    catch_stop_signals();
    catching_ = caught_ = true;
  }
  ExportFile(const ExportFile&) = delete;
  ExportFile& operator=(const ExportFile&) = delete;
  ~ExportFile() {
    if (begun_) discard_replacements_of({name_});
    restore_signals();
  }

  // The name to open the file under; empty when it cannot be written (said).
  const std::string& open_name() const { return open_name_; }
  // A Ctrl-C came while the export was written.
  bool stopped() const { return caught_ && stop_signal() != 0; }

  // The file in place of the earlier one; false (said) when it is not whole.
  bool finish() {
    restore_signals();
    if (!begun_) return false;
    if (stopped()) failed();
    begun_ = false;
    if (commit_replacements_of({name_}, iterm_, lpu_)) return true;
    kept();
    return false;
  }

  // An export that did not end whole: its temporary goes, the earlier file stays. After a
  // Ctrl-C the program then ends, as a Ctrl-C always ends it.
  void failed() {
    restore_signals();
    const bool pending = begun_;
    begun_ = false;
    if (stopped()) {
      said("");
      said(" *** EXPORT STOPPED BY " + signal_name(stop_signal()));
    }
    if (pending) {
      discard_replacements_of({name_});
      kept();
    }
    if (stopped()) {
      throw ProgramStop(128 + stop_signal(), "export stopped by " + signal_name(stop_signal()),
                        ProgramStop::Report::AlreadyShown);
    }
  }

 private:
  void said(const std::string& line) const {
    write_line(lpu_, line);
    if (iterm_ != lpu_) write_line(iterm_, line);
  }
  void kept() const {
    said(" *** The export is not written; the earlier files of its names are kept:");
    said(Line().x(5).a(name_).str());
  }
  void restore_signals() {
    if (!catching_) return;
    catching_ = false;
    sigaction(SIGINT, &earlier_int_, nullptr);
    sigaction(SIGTERM, &earlier_term_, nullptr);
  }

  std::string name_;
  std::string open_name_;
  I32 iterm_, lpu_;
  bool begun_ = false;     // a temporary is pending
  bool catching_ = false;  // a Ctrl-C stops the export
  bool caught_ = false;    // Ctrl-C was caught while the export was written
  struct sigaction earlier_int_ {};
  struct sigaction earlier_term_ {};
};

void listing_header(I32 u) {
  write_line(u, "");
  write_line(u, Line()
                    .x(18)
                    .a("+1")
                    .x(11)
                    .a("+2")
                    .x(11)
                    .a("+3")
                    .x(11)
                    .a("+4")
                    .x(11)
                    .a("+5")
                    .str());
}

// Listing line L (1-based): the number of values before it and up to five values.
std::string listing_line(std::span<const float> ts, I32 nts, I32 l) {
  const View1<const float> v(ts);
  const I32 first = 5 * (l - 1) + 1;
  Line line;
  line.x(7).i(first - 1, 5);
  for (I32 i = first; i <= std::min(nts, first + 4); ++i) line.x(1).g(v(i), 12, 5);
  return line.str();
}

}  // namespace

I32 show_in_plot_editor(I32 NP, std::span<float> X, std::span<float> Y, std::span<float> W1,
                        std::span<float> W2, std::string_view TITLE, std::string_view XTEXT,
                        std::string_view YTEXT, PlotEditorTarget& plot, I32 ITERM) {
  std::array<I32, 3> icurve = {NP, 1, NP};
  std::string title(TITLE);
  // As long as the plot editor's axis titles, so that a unit at the end is not cut.
  const std::array<std::string, 1> xtext = {pad(XTEXT, 40)};
  const std::array<std::string, 1> names = {pad(YTEXT, 40)};
  I32 st = 0;
  PLOADM(NP, 1, icurve, X, Y, W1, W2, title, xtext, names, 0, plot.screen_device,
         plot.plot_device, plot.plot_file, plot.plot_unit, plot.date, plot.user, plot.ident,
         plot.program, plot.screen_opened, plot.plot_opened, ITERM, st);
  return st;
}

void WRITS(std::string_view FILNAM, I32 MODE, std::span<const float> TS, I32 LDIM, I32 IFIRST,
           I32 NVAL, I32 IUNIT, std::span<const I32> ICOLS, I32 NCOLS, std::string_view TEXT,
           std::span<const std::string> TITLES, std::span<const std::string> UNITS,
           std::string_view FIELD20, float DT, I32 ITERM, I32 LPU) {
  const auto error = [&](I32 unit, std::string_view what, I32 code) {
    write_line(unit, Line().a(what).i(code, 6).str());
  };
  // Written under its temporary name: the earlier file stays until the whole export is in.
  ExportFile file(FILNAM, MODE != 3, ITERM, LPU);
  if (file.open_name().empty()) return;
  const auto failed = [&](std::string_view what, I32 code) {
    error(ITERM, what, code);
    file.failed();
  };
  I32 st = 0;
  OPNTSF(IUNIT, file.open_name(), MODE, LPU, st);
  if (st != 0) return failed(" *Error opening TS file, IERR =", st);
  I32 iser = 1;
  if (MODE == 3) {
    std::array<I32, 10> description{};
    CHRHOL(TEXT, description, 10, 40);
    TSFINI(IUNIT, 10, description, LPU, st);
    if (st != 0) return failed(" *Error initializing TS file, IERR =", st);
  } else {
    std::vector<I32> list(tsf::kMaxSeries, 0);
    I32 nser = 0;
    GTSNO(IUNIT, nser, list, LPU, st);
    if (st != 0) return file.failed();
    // The list is ascending: the last entry is the highest series in use.
    if (nser > 0) iser = View1<const I32>(std::span<const I32>(list)).get_or(nser, 0) + 1;
  }
  // The field of the key table, marked in characters 11-12 and 18-19.
  std::string field = pad(FIELD20, 20);
  field.replace(10, 2, "*.");
  field.replace(17, 2, "*.");
  field[19] = ' ';
  const View1<const I32> cols(ICOLS);
  const View1<const std::string> titles(TITLES), units_of(UNITS);
  for (I32 k = 1; k <= NCOLS; ++k, ++iser) {
    const std::string title = pad(titles.get_or(k, ""), 50);
    const std::string unit = pad(units_of.get_or(k, ""), 12);
    std::array<I32, kKeyWords> key{};
    const View1<I32> kw(key);
    const auto put = [&](I32 first, I32 nwords, std::string_view text) {
      CHRHOL(text, kw.part(first, nwords).all(), nwords, 4 * nwords);
    };
    put(1, 10, title.substr(0, 40));
    put(11, 10, Line().a("Id no").i(iser, 3).x(3).a(title.substr(0, 32)).str());
    put(21, 10, title.substr(0, 40));
    put(31, 10, unit.substr(0, 8));
    put(41, 10, "");
    put(51, 10, "");
    put(61, 3, field.substr(0, 12));
    put(71, 2, field.substr(12, 8));
    const std::int64_t start =
        static_cast<std::int64_t>(cols.get_or(k, 1) - 1) * LDIM + IFIRST - 1;
    std::span<const float> values;
    if (start >= 0 && NVAL >= 0 &&
        start + NVAL <= static_cast<std::int64_t>(TS.size())) {
      values = TS.subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(NVAL));
    }
    WTS(IUNIT, iser, 1, kKeyWords, static_cast<I32>(values.size()), std::bit_cast<I32>(DT),
        std::span<const I32>(key), values, LPU, st);
    if (st != 0) return failed(" *Error in WTS when writing TS file, IERR =", st);
    if (file.stopped()) return file.failed();
    for (const I32 u : {LPU, ITERM}) {
      write_line(u, "");
      write_line(u, Line().a(" Time series has been written at file :").a(FILNAM).str());
      write_line(u, Line().a(" Identification number : ").i(iser, 4).str());
      write_line(u, Line().a(" Text identifier    : ").a(title).str());
    }
  }
  CLSTSF(IUNIT, 1, LPU, st);
  if (st != 0) return failed(" *Error closing TS file, IERR =", st);
  (void)file.finish();
}

void TSPRI1(std::span<I32> IWA, std::span<I32> IPDMS, bool LPLOT, I32 NTS,
            std::span<const float, 2> TIME, std::span<const float> TS, std::string_view UNIT,
            std::string_view TITLE, PlotEditorTarget& plot, bool XY, I32& IFILE, I32& IRESU,
            I32 ITERM, const TestPrintTable& test, I32 LPU, I32& ierr) {
  const TestPrintFrame trace("TSPRI1", std::max(test.nrpri, 0), test.names, test.amounts, LPU);
  ierr = 0;
  const auto fail = [&](I32 label) {
    ierr = -1;
    ERRMES("TSPRI1", label, LPU, ierr);
  };
  const I32 nts = std::clamp<I32>(NTS, 0, static_cast<I32>(TS.size()));
  const I32 nlines = (nts + 4) / 5;
  std::array<I32, 2> idword = {0, 0};
  I32 st = 0;

  if (IFILE >= 3) {
    for (I32 l = 1; l <= nlines; ++l) {
      if (l == 1 || l % kListPageLines == 0) listing_header(LPU);
      write_line(LPU, listing_line(TS, nts, l));
    }
  }
  if (IRESU >= 4) {
    listing_header(ITERM);
    for (I32 l = 1; l <= nlines; ++l) {
      if (l >= 18 && (l - 18) % 20 == 0) {
        RETCON(IFILE, IRESU, idword, 1, st);
        listing_header(ITERM);
      }
      write_line(ITERM, listing_line(TS, nts, l));
    }
    RETCON(IFILE, IRESU, idword, 1, st);
    write_line(ITERM, "");
  }

  if (LPLOT) {
    for (const auto& [word, value] : {std::pair<I32, I32>{4, nts}, {5, 2}, {7, nts}}) {
      PISIPC(word, value, LPU, st);
      if (st < 0) return fail(100 + word);
    }
    if (IFILE >= 1) {
      PISTPL(TIME, TS.first(static_cast<std::size_t>(nts)), {}, {}, {}, {}, {}, LPU, st);
      if (st < 0) return fail(200);
    }
  }

  // The export menu, again after a formatted file that could not be opened.
  static const std::array<std::string, 4> kExports = {
      "No export of time series to file", "Formatted file - ( ASCII ) format",
      "New file - GULMORANT format", "Append to old file - GULMORANT format"};
  const I32 xunit = ISETMC(mc::kSeriesTextUnit);
  for (;;) {
    std::string title = "Export of time series";
    I32 choice = 1;
    st = 0;
    MENU(IFILE, IRESU, idword, title, 4, kExports, 0, choice, st);
    if (st < 0) return fail(300);
    if (choice < 2 || choice > 4) break;
    std::string question = "Give file name";
    std::string name(kNameLength, ' ');
    for (;;) {
      INPTEX(IFILE, IRESU, idword, question, 1, kNameLength, name, st);
      if (st < 0) return fail(310);
      // A name cut to its field could be another file's: a longer one is asked again.
      if (last_text_answer_length() <= kNameLength) break;
      write_line(ITERM, Line()
                            .a(" *** The name is refused: a file name takes at most ")
                            .i(kNameLength, 2)
                            .a(" characters")
                            .str());
      name.assign(kNameLength, ' ');
    }
    std::string text(50, ' ');
    if (choice <= 3) {
      question = "Text string to be written at file";
      INPTEX(IFILE, IRESU, idword, question, 1, 50, text, st);
      if (st < 0) return fail(330);
    }
    const std::string file(rtrim(name));
    if (choice == 2) {
      // Written under its temporary name, in place only when whole; a name taken is refused.
      ExportFile export_file(file, false, ITERM, LPU);
      st = 0;
      FILOPN(export_file.open_name(), xunit, 3, 0, 1, 0, 0, 0, 0, st);
      if (st != 0) {
        write_line(ITERM, "");
        write_line(ITERM, "");
        write_line(ITERM, Line().x(5).a("*** ERROR, unable to open new file : ").a(file).str());
        export_file.failed();
        continue;
      }
      const View1<const float> v(TS);
      // A blank text string is written as a single blank.
      const std::string line2 = rtrim(text).empty() ? std::string(" ") : pad(text, 50);
      int io = write_line(xunit, pad("ORVA EXPORT FILE", 50));
      if (io == 0) io = write_line(xunit, line2);
      if (io == 0) io = write_line(xunit, pad(TITLE, 50));
      if (io == 0) {
        io = write_line(
            xunit,
            Line().x(1).i(nts, 8).g(TIME[0], 14, 4).x(1).g(TIME[1], 14, 4).str());
      }
      for (I32 i = 1; io == 0 && i <= nts; ++i) {
        io = write_line(xunit, Line().x(1).g(v(i), 15, 7).str());
      }
      if (io != 0) {
        export_file.failed();
        return fail(320);
      }
      // The close, where the last of a full disk shows, is part of the write.
      if (!export_file.finish()) return fail(320);
      break;
    }
    const std::array<I32, 1> columns = {1};
    const std::array<std::string, 1> titles = {pad(TITLE, 50)};
    const std::array<std::string, 1> unit_texts = {pad(UNIT, 12)};
    WRITS(file, choice == 3 ? 3 : 2, TS, nts, 1, nts, xunit, columns, 1, text, titles,
          unit_texts, std::string(20, ' '), TIME[1], ITERM, LPU);
    units().close(xunit);
    break;
  }

  I32 yes = 1, idef = 1;
  st = 0;
  YESNO(IFILE, IRESU, idword, "Plot ?", idef, yes, st);
  if (st < 0) return fail(340);
  if (yes != 1 || nts < 1) return;
  // At most kMostPlotted points: 10 000 values are all shown, 10 001 every second one.
  const I32 nskip = (nts - 1) / kMostPlotted + 1;
  const I32 np = nts / nskip + (nts % nskip != 0 ? 1 : 0);
  // The plot arrays go back to the store, their words zeroed, on every path out of here.
  ScratchArrays guard(IWA, IPDMS, kPlotX);
  I32 iptr = 0;
  for (const auto& [array, label] :
       {std::pair<I32, I32>{kPlotX, 200}, {kPlotY, 300}, {kPlotW1, 201}, {kPlotW2, 301}}) {
    DEFAL1(IWA, array, np, 1, iptr, label, st);
    if (st != 0) return fail(label);
  }
  const auto reals = [&](I32 a) { return dms::array_view<float>(IWA, a); };
  const View1<float> x = reals(kPlotX), y = reals(kPlotY);
  const View1<const float> v(TS);
  for (I32 k = 0; k < np; ++k) {
    const I32 index = 1 + k * nskip;
    if (XY && 3 * nts <= v.size()) {
      x(k + 1) = v(nts + index);
      y(k + 1) = v(2 * nts + index);
    } else {
      x(k + 1) = TIME[0] + static_cast<float>(index) * TIME[1] - TIME[1];
      y(k + 1) = v(index);
    }
  }
  const std::string unit(rtrim(UNIT));
  // Each axis says what it holds and in which unit: the plot editor makes these its axis titles.
  const std::string xtext =
      XY ? "XG-motion " + unit : "Time " + std::string(rtrim(UNITTX("(T)")));
  const std::string ytext = XY ? "YG-motion " + unit : "Response " + unit;
  if (nskip > 1) {
    write_line(ITERM, "");
    write_line(ITERM, "");
    write_line(ITERM,
               Line().x(5).a("Note: only each ").i(nskip, 2).a(" point is plotted").str());
  }
  show_in_plot_editor(np, x.all(), y.all(), reals(kPlotW1).all(), reals(kPlotW2).all(), TITLE,
                      xtext, ytext, plot, ITERM);
  guard.release();
}

}  // namespace orva
