/*
 * Runs the interactive HULVET program, which finds the stored time series and loops over a menu
 * that lists them, shows statistics, draws plots or exports them to files. hulvet_main gives
 * run_standard_program the entry HULVET and two end handlers, and HULVET builds one Driver that
 * holds the state of the run. Its run() must load the window and tables before the menu starts. A
 * menu item goes through run_item, which asks for series, and process, which loads each one and
 * passes it on. Exports stay under temporary names until finish_export commits them.
 */
#include "exportprog/hulvet_driver.h"

#include <algorithm>
#include <csignal>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/process.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "dialogue/switch_table.h"
#include "dialogue/text_helpers.h"
#include "dialogue/text_questions.h"
#include "dialogue/value_questions.h"
#include "exportprog/export_writers.h"
#include "exportprog/export_plots.h"
#include "exportprog/export_settings.h"
#include "exportprog/export_setup.h"
#include "exportprog/export_statistics.h"
#include "exportprog/series_loading.h"
#include "exportprog/series_specification.h"
#include "exportprog/series_table.h"
#include "plotting/graphics_package.h"
#include "postproc/stored_series.h"
#include "records/keyed_records.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/file_admin.h"
#include "runadmin/program_start.h"
#include "runadmin/sysdb_system.h"
#include "runadmin/unit_texts.h"
#include "store/dms.h"

namespace orva {
namespace {

using I32 = std::int32_t;
namespace ip = sysdb::ipdms;
namespace sy = sysdb::isys;

constexpr I32 kScreenResultsSwitch = 4;
constexpr I32 kDirectoryLength = 66;
constexpr I32 kItems = 8;
// The script or info file is written here. The next number, 24, must stay free: the writers use it
// for the direct-access data and for the separate ASCII files.
constexpr I32 kExportUnit = 23;
// The longest export name the file questions take.
constexpr I32 kExportNameLength = 30;
// The position, counted from 1, is the item number that menu_loop and run_item test, so 3 to 5
// must stay the display items and 6 to 8 the exports.
const std::array<std::string, kItems> kItemTexts = {"Time series info",
                                                    "List/modify default settings",
                                                    " Statistics of series",
                                                    " Plot of series",
                                                    " Statistics and plot of series",
                                                    "EXPORT to one MATLAB \"m\"-file",
                                                    "EXPORT to separate ASCII files + \"m\"-file",
                                                    "EXPORT to DIRECT ACCESS file"};

// The print file is written under a temporary name: it replaces the earlier one when the run
// ends, however it ends.
void commit_hulvet_print_file(const RunSettings& run) {
  (void)commit_replacements_of({std::string(rtrim(run.print_file))}, run.iterm, kConsoleOutput);
}

void lines(I32 unit, std::initializer_list<std::string_view> texts) {
  for (std::string_view t : texts) write_line(unit, t);
}

// One run of the program. It keeps a reference to the settings and a pointer to the work array
// without owning them, so both must outlive it. Copying is ruled out because the destructor acts
// on files.
class Driver {
 public:
  Driver(RunSettings& run, WorkArray* work) : run_(run), work_(work) {}
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;
  // A stop of the program inside (the input ended at a question) keeps the earlier exports, and
  // puts the print file, which holds what the run did, in place of the earlier one.
  ~Driver() {
    // Only an exception on its way out goes further. Ordinary returns, error ends included, have
    // been through normal_end already.
    if (std::uncaught_exceptions() == 0) return;
    discard_replacements_of(export_files_);
    // The unit is closed before the commit, so that the text is complete when the file takes its
    // final name. A print file named "-" is not closed.
    if (trimmed_name(run_.print_file) != "-") units().close(run_.iunit);
    commit_hulvet_print_file(run_);
  }

  I32 run() {
    // The label is handed to ERRMES at an error end and tells how far the run came: 400 at the
    // start, 450 once the series are found, 1300 inside a menu item.
    label_ = 400;
    title_ = hulvet_title(run_.run_date_text, run_.sysid, run_.iniid, directory());
    SETVOK(kScreenResultsSwitch, 0);
    // Without a work array the status starts at -1, and the run leaves the same way as when no
    // series are found.
    I32 st = work_ != nullptr ? 0 : -1;
    bool lpreg = false;
    if (work_) {
      INIH4Q(run_.sysid, run_.iniid, lpreg, work_->all(), ipdms_, work_->nwords(), key_,
             run_.namopt, tsfnam_, run_.ifile, run_.iresu, run_.ibatch, run_.iterm, run_.iunit,
             st);
    }
    if (st < 0) {
      lines(run_.iterm,
            {"", "**********************", " No time series found", "**********************", ""});
      return error_end();
    }
    // Units in the run's own system, as the post-processing program names them.
    set_unit_names_from_system(array(ip::ISYS).all());
    label_ = 450;
    const StoredWindow stored = stored_window(work_->all());
    nstep_ = stored.steps;
    // The number of the first stored step. It need not be 1, and process turns it into the time
    // offset of the series.
    first_step_ = stored.first;
    if (nstep_ < 1) {
      lines(run_.iterm, {"", "*** ERROR ***", "Allocation of TSER failed", ""});
      return error_end();
    }
    // A series comes in through the work array: more steps than it holds cannot be read.
    if (nstep_ > work_->nwords()) {
      lines(run_.iterm, {"", "*** ERROR ***", "Allocation of TSER failed", ""});
      return error_end();
    }
    // The buffer has room for the whole stored length, whatever window is chosen later. Until
    // settings() cuts steps off, the window is all of it.
    tser_.assign(static_cast<std::size_t>(nstep_), 0.0f);
    first_ = 1;
    last_ = nstep_;
    nsamp_ = nstep_;

    tables_ = stored_tables();
    I32 count = 0;
    // The count sizes the table before LISTO2 fills it, and it is kept for comparison with the
    // number LISTO2 lists.
    F_NARR(count, tables_.nbdy, tables_.ngroups, tables_.irstor);
    table_.allow(count);
    LISTO2(table_, nser_, tables_, run_.iunit, st);
    if (st < 0) return error_end();
    // Kept before nser_ is limited, because the warning below needs the full number: with count
    // and capacity 100 and 120 listed, nser_ becomes 100 and the warning is printed.
    const I32 listed = nser_;
    // Series listed beyond the table cannot be chosen.
    nser_ = std::min(nser_, table_.capacity());

    const I32 t = run_.iterm;
    lines(t, {"", "HULVET reads time series from", " ORVA \"qel\" and \"ffi\" files", ""});
    write_line(t, Line().a(" Time series 1 to").i(nser_, 7).a(" can be selected.").str());
    if (count < listed) {
      lines(t, {"", ""});
      write_line(t, Line().a(" Files contain more than").i(count, 4).a(" time series.").str());
      write_line(t, " The last series cannot be reached by HULVET");
    }
    lines(t, {"", "", "  EXPORT OF TIME SERIES", "--------------------------",
              "  ASCII - file (MATLAB)", " 6 : All data to one MATLAB \"m\"-file",
              " 7 : \"m\"-file + individual ASCII files", "     (favourable for longer series)", "",
              " 8 : DIRECT ACCESS", "     ASCII info. file (*.tdi / *.txt)",
              "   + Direct access file (*.tda)"});
    return menu_loop();
  }

 private:
  // Needs a work array: run() has already left with an error before the first use when work_ is
  // null.
  View1<I32> array(I32 k) { return dms::array_view<I32>(work_->all(), k); }
  std::span<const I32> ints(I32 k) { return array(k).all(); }

  static std::string directory() {
    std::string dir(kDirectoryLength, ' ');
    GET_CAT(dir);
    return dir;
  }

  // Collects the counts and array views that the listing and loading routines share. An entry
  // missing from the system record counts as 0.
  StoredTables stored_tables() {
    StoredTables t;
    const auto isys = layout::record_view(sysdb::isys::kLayout, View1<I32>(array(ip::ISYS)));
    t.nbdy = isys.get_or(sy::NBDY, 0);
    t.nwbdy = isys.get_or(sy::NIKBDY, 0);
    t.nwcpl = isys.get_or(sy::NIKCPL, 0);
    t.ndir = isys.get_or(sysdb::isys_body::kTrfDirections, 0);
    t.ngroups = layout::record_view(dynarr::intint::kLayout, array(dynarr::kIntegrationInts))
                    .get_or(dynarr::intint::kGroups, 0);
    t.irstor = ints(dynarr::kChannelTable);
    t.ichst = ints(dynarr::kComponentCodes);
    t.isys = isys.words().all();
    t.kbdy = ints(ip::KBDY);
    t.kcpl = ints(ip::KCPL);
    t.kdyn = ints(ip::KDYN);
    // The direction lists are reals kept in the integer work array, so this array is viewed as
    // float where the others are integers.
    t.dirs = dms::array_view<const float>(std::span<const I32>(work_->all()),
                                          dynarr::kDirectionLists)
                 .all();
    return t;
  }

  I32 menu_loop() {
    // The answer offered next time: 3 at first and after a listing or the settings, the end of the
    // program once an item has run.
    I32 choice_default = 3;
    for (;;) {
      std::ranges::fill(table_.chosen, 0);
      I32 choice = choice_default;
      I32 st = 0;
      std::string title = "HULVET main menu";
      MENU(run_.ifile, run_.iresu, idword_, title, kItems, kItemTexts, 2, choice, st);
      if (st < 0) return error_end();
      if (choice == kMenuTerminate) return normal_end(0);
      if (choice == 1) {
        list_stored(st);
        if (st < 0) return error_end();
        choice_default = 3;
      } else if (choice == 2) {
        settings();
        choice_default = 3;
      } else if (choice >= 3 && choice <= kItems) {
        label_ = 1300;
        if (!run_item(choice)) return error_end();
        choice_default = kMenuTerminate;
      }
    }
  }

  // Lets the user change the settings and then works out the window again. With 1000 stored steps,
  // 10 skipped at the start and 20 at the end, first_ is 11, last_ is 980 and nsamp is 970.
  void settings() {
    H4QSET(run_.iterm, plimit_, set_, nstep_, run_.ifile, run_.iresu, idword_);
    first_ = set_.skip_start + 1;
    last_ = nstep_ - set_.skip_end;
    const I32 nsamp = last_ - first_ + 1;
    // The direct-access hint quotes nsamp_ as the record length, so a new length makes the text
    // shown earlier outdated and it is shown again.
    if (nsamp != nsamp_) hint_shown_ = false;
    nsamp_ = nsamp;
    xlabel_ = set_.xunit == 1 ? "Sample number" : "Time (s)";
  }

  // The export file's name dialogue of item 6 or 7 (m-file) or 8 (direct access); false when
  // the question failed.
  bool file_dialogue(I32 item, bool again) {
    const I32 t = run_.iterm;
    if (!again) {
      lines(t, {"", "", "=============================================",
              "ANGULAR motions will be converted to DEGREES!",
              "=============================================", " ",
              " File name WITHOUT extension shall be given."});
    }
    // Counts each time a name is asked for, repeats included, so the names offered differ: m001,
    // then m002.
    ++file_counter_;
    std::string answer;
    std::string question;
    if (item == 8) {
      answer = "s_" + pad(run_.sysid, 8) + "_" + fmt_i(file_counter_, 3, 3);
      // Removes the blanks that a short system identifier leaves in the middle: "s_BARGE   _001"
      // becomes "s_BARGE_001".
      std::string head = answer.substr(0, 20);
      std::erase(head, ' ');
      answer = head + answer.substr(std::min<std::size_t>(20, answer.size()));
      question = "Direct access file :";
    } else {
      answer = "m" + fmt_i(file_counter_, 3, 3);
      question = "MATLAB \".m\" file :";
    }
    answer = pad(answer, kExportNameLength);
    for (;;) {
      // The question overwrites answer, so the suggestion is kept and can be offered again after a
      // refused name.
      const std::string offered = answer;
      I32 st = 0;
      INPTEX(run_.ifile, run_.iresu, idword_, question, 1, kExportNameLength, answer, st);
      if (st < 0) return false;
      // A name cut to its field could be another export's: a longer one is asked again.
      if (last_text_answer_length() <= kExportNameLength) break;
      write_line(t, Line()
                        .a(" *** The name is refused: a file name takes at most ")
                        .i(kExportNameLength, 2)
                        .a(" characters")
                        .str());
      answer = offered;
    }
    I32 nchar = kExportNameLength, len = 0;
    KRYMP(answer, nchar, len);
    const std::string base = answer.substr(0, static_cast<std::size_t>(std::max(len, 0)));
    // Both info extensions have four characters with the dot, and direct_access_data_name relies
    // on that when it puts ".tda" in their place.
    export_name_ = base + (item != 8 ? ".m" : (set_.extension == 1 ? ".txt" : ".tdi"));
    // Nothing is opened yet: process opens the file when the first series arrives, so an export
    // for which no series is chosen creates no file.
    new_file_ = 1;
    export_files_.clear();
    if (item == 8 && !hint_shown_) {
      hint_shown_ = true;
      lines(t, {"", "In FORTRAN, the unformatted Direct Access file",
                "should be opened with the command:", " ",
                "  OPEN(UNIT=IFILE,ACCESS='DIRECT',RECL=LREC)", "",
                "At HP UNIX, the record length, LREC,", "shall be specified in number of BYTES.",
                "At Windows NT/2000, LREC is specified in number of WORDS."});
      std::string l = Line().a("In this case, LREC = ").i(nsamp_, 10).a(" WORDS.").str();
      I32 n = static_cast<I32>(l.size()), ll = 0;
      KRYMP(l, n, ll);
      lines(t, {"", l.substr(0, static_cast<std::size_t>(ll)), ""});
    }
    return true;
  }

  // A run of items 3 to 8; false when the run must end with an error.
  bool run_item(I32 item) {
    const bool exporting = item >= 6;
    // A Ctrl-C during an export ends it with the earlier files kept (a second one ends the
    // program at once); elsewhere it ends the program, as ever.
    const struct StopSignals {
      explicit StopSignals(bool on) : on_(on) {
        if (on_) catch_stop_signals();
      }
      StopSignals(const StopSignals&) = delete;
      StopSignals& operator=(const StopSignals&) = delete;
      // Restores the default handling on each way out of run_item, by return or by exception.
      ~StopSignals() {
        if (!on_) return;
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
      }
      bool on_;
    } stop_signals(exporting);
    // One pass is one attempt. Only an export file that could not be opened leads to another pass,
    // with a new name; the other outcomes return.
    for (bool again = false;; again = true) {
      std::ranges::fill(table_.chosen, 0);
      if (exporting && !file_dialogue(item, again)) return false;
      specification_help(set_.method, run_.iterm);
      // Makes the first series processed bring the table headings or the question for the plotting
      // device.
      first_series_ = true;
      reopen_ = false;
      I32 processed = 0, exported = 0;
      bool first_answer = true;
      for (;;) {
        SeriesAnswer answer;
        if (set_.method == 1) {
          I32 st = 0;
          series_by_number(run_.ifile, run_.iresu, idword_, table_, nser_, plimit_,
                           first_answer, run_.iterm, answer, st);
          if (st < 0) return false;
        } else {
          series_by_channel(table_, nser_, plimit_, first_answer, run_.iterm, answer);
        }
        if (answer.end) break;
        I32 shown = 0;
        for (const I32 k : answer.list) {
          if (!process(item, k, answer.limit)) {
            // The error end names the direct-access info file of the run.
            if (item == 8) end_file_ = export_name_;
            if (exporting) export_failed();
            return false;
          }
          // Looked at between series only, so the series in hand is finished before the export is
          // given up.
          if (exporting && stop_signal() != 0) {
            write_line(run_.iterm, "");
            write_line(run_.iterm, " *** EXPORT STOPPED BY " + signal_name(stop_signal()));
            export_failed();
            return false;
          }
          // The series at which the file could not be opened was not written, so it must not be
          // counted.
          if (reopen_) break;
          ++processed;
          if (exporting) {
            ++exported;
            if (shown == 0 || shown % 20 == 0) {
              if (shown > 0) {
                I32 st = 0;
                RETCON(run_.ifile, run_.iresu, idword_, 1, st);
              }
              lines(run_.iterm, {"", " Specified time series :"});
            }
            ++shown;
            write_line(run_.iterm, Line()
                                       .a(" Series")
                                       .i(processed, 5)
                                       .a(" with IBDY =")
                                       .i(table_body(k), 3)
                                       .a("  IRESP =")
                                       .i(View1<const I32>(table_.response)(k), 3)
                                       .a("  ICHANN =")
                                       .i(View1<const I32>(table_.channel)(k), 4)
                                       .str());
          }
        }
        if (reopen_) break;
        // All series as the first answer leave nothing more to ask for. Given as a later answer,
        // the questions go on until the user ends them.
        if (answer.all && first_answer) break;
        first_answer = false;
      }
      // An export file that cannot be opened: a new name and the series chosen anew.
      if (reopen_) continue;
      if (exporting && !finish_export(item, exported)) return false;
      return true;
    }
  }

  I32 table_body(I32 k) const { return View1<const I32>(table_.body)(k); }

  // Loads series k and hands it to the chosen item. False ends the run with an error. True with
  // reopen_ set means that the export file could not be opened and the series was not written.
  bool process(I32 item, I32 k, float limit) {
    const I32 body = table_body(k);
    const I32 resp = View1<const I32>(table_.response)(k);
    const I32 chan = View1<const I32>(table_.channel)(k);
    const I32 ident = View1<const I32>(table_.ident)(k);
    const std::string& name = View1<const std::string>(table_.name)(k);
    I32 st = 0;
    float dt = 0.0f;
    const SeriesSource src{work_->all(), ipdms_, key_, &tables_,
                           {run_.nrpri, run_.test_names, run_.test_amounts}, run_.iterm,
                           run_.iunit};
    // Each series overwrites the one before in tser_, so the window taken from it below holds only
    // until the next call.
    ANALYS2(src, k, body, resp, chan, nstep_, tser_, dt, st);
    if (st < 0) return false;
    // Step n lies at (n - 1) * dt. With storage from step 101 and dt 0.1, t0 is 10, and a window
    // from first_ = 11 starts at 1 + 10 = 11.
    const float t0 = static_cast<float>(first_step_ - 1) * dt;
    const float start = static_cast<float>(first_ - 1) * dt + t0;
    const float end = static_cast<float>(last_ - 1) * dt + t0;
    // first_ counts from 1 and the span from 0. The window must lie within the nstep_ values,
    // since subspan past the end is undefined.
    const std::span<const float> window =
        std::span<const float>(tser_).subspan(static_cast<std::size_t>(first_ - 1),
                                              static_cast<std::size_t>(nsamp_));
    const bool first_series = first_series_;
    first_series_ = false;
    if (item <= 5) {
      const SeriesStatistics s = series_statistics(window, nsamp_);
      if (item == 3 || item == 5) statistics(item, first_series, k, s, name);
      if (item == 4 || item == 5) return plot(first_series, k, limit, s, dt, t0);
      return true;
    }
    const ExportSeries series{body, resp, chan, ident, name, nsamp_, dt, start, end, window};
    // Tried for the first series only, because the writer clears new_file_ once the file has its
    // header.
    if (new_file_ == 1 && !open_export()) {
      // The name is asked again: say why.
      const std::filesystem::path folder = std::filesystem::path(export_name_).parent_path();
      std::error_code ec;
      // This form of is_directory reports trouble through ec and answers false, where the plain
      // one would throw in the middle of the message.
      const bool no_folder = !folder.empty() && !std::filesystem::is_directory(folder, ec);
      write_line(run_.iterm, " *** Error OPENing file " + export_name_ +
                                 (no_folder ? " (no such folder)" : " (cannot be written)"));
      reopen_ = true;
      return true;
    }
    if (item <= 7) {
      if (item == 7) {
        // Listed before the writer runs, so that a failure there leaves the name among those to be
        // discarded.
        export_files_.push_back(
            separate_file_name(export_name_, matlab_variable_name(body, resp, chan)));
      }
      WRIMAM(item == 6 ? 2 : 1, run_.run_date_text, new_file_, kExportUnit, export_name_,
             run_.sysid, run_.iniid, series, st);
      return st >= 0;
    }
    // Must come before WRIDA, which clears new_file_: the data file is thereby listed once per
    // export, at its first series.
    if (new_file_ == 1) export_files_.push_back(direct_access_data_name(export_name_));
    // Records 1 and 2 are taken by the info and the times, so the first series goes to record 3.
    // One word per sample is asked for.
    WRIDA(kExportUnit, export_name_, run_.run_date_text, new_file_, run_.sysid, run_.iniid,
          run_.iunit, 1, exported_records_ + 3, series, st);
    if (st < 0) {
      lines(run_.iterm, {"", "*************************************",
                         " ERROR in writing direct access file",
                         "*************************************", ""});
      return false;
    }
    ++exported_records_;
    return true;
  }

  // The export's files are written under temporary names and replace the earlier files of
  // their names only when the whole export is written.
  bool open_export() {
    // Record numbers start again with each file; a count left from an earlier export would leave a
    // gap before the first series.
    exported_records_ = 0;
    std::string refusal;
    const std::string temporary = begin_replacement(export_name_, refusal);
    if (temporary.empty()) return false;
    // Listed only once the replacement has begun, so the list holds no name that was refused.
    export_files_.push_back(export_name_);
    OpenOptions options;
    if (units().open(kExportUnit, temporary, options) == 0) return true;
    discard_replacements_of(export_files_);
    // The name is dropped as well, since run_item now asks for another one.
    export_files_.clear();
    return false;
  }

  // An export that did not end whole: its temporaries go, the earlier files stay.
  void export_failed() {
    // The list is cleared last because the message names its files. Once it is empty, the
    // destructor has no export files left to discard.
    discard_replacements_of(export_files_);
    if (!export_files_.empty()) kept_lines(export_files_);
    export_files_.clear();
  }

  void kept_lines(const std::vector<std::string>& files) {
    // Said on the screen and in the print file, so that the record of the run shows it too.
    for (const I32 u : {run_.iterm, run_.iunit}) {
      write_line(u, " *** The export is not written; the earlier files of its names are kept:");
      for (const std::string& f : files) write_line(u, Line().x(5).a(f).str());
    }
  }

  // Writes the line of one series, with the headings before the first. The print file gets the
  // table for items 3 and 5, the screen only for item 3, because the plot of item 5 writes its own
  // summary there.
  void statistics(I32 item, bool first_series, I32 k, const SeriesStatistics& s,
                  const std::string& name) {
    const I32 t = run_.iterm, p = run_.iunit;
    if (first_series) {
      const std::string head = Line().a(" Statistics of series. Point").i(first_, 7).a(" to").i(last_, 7).str();
      for (const I32 u : {t, p}) lines(u, {"", "", head});
      const auto heading = [&](I32 u) {
        write_line(u, "");
        // Format 2 has two more columns, skewness and kurtosis. The headings must match the
        // columns that statistics_line produces for the same format.
        if (set_.format == 2) {
          write_line(u, " Iarr    Minimum    Maximum      Mean       Std.dev    Skewness   Kurtosis    Name");
          write_line(u, "------  --------- ----------- ----------- ---------- ----------- ---------- --------");
        } else {
          write_line(u, " Iarr    Minimum    Maximum      Mean        Std.dev      Name");
          write_line(u, "-----  ---------- ----------- ----------- ----------- ------------");
        }
      };
      if (item == 3) heading(t);
      heading(p);
    }
    const std::string line = statistics_line(set_.format, k, s, name);
    if (item == 3) write_line(t, line);
    write_line(p, line);
  }

  bool plot(bool first_series, I32 k, float limit, const SeriesStatistics& s, float dt, float t0) {
    const I32 t = run_.iterm;
    if (first_series) {
      // A device left from an earlier plot item is released before a new one is chosen, except the
      // PostScript one. The starting value -1 means that none has been chosen yet.
      if (device_ > 0 && device_ != kPostScriptDevice) RLSDEV(device_);
      const std::array<std::string, 1> prompts = {"Plotting device"};
      const std::array<float, 2> limits = {1.0f, 100.0f};
      std::array<float, 1> r = {0.0f};
      // The screen is preset as the answer; the limits above allow 1 to 100.
      std::array<I32, 1> i = {kScreenDevice};
      std::array<std::string, 1> c = {""};
      I32 st = 0;
      INPUT(run_.ifile, run_.iresu, idword_, "Plotting device", 1, "I", prompts, limits, r, i, c,
            st);
      if (st < 0) return false;
      device_ = i[0];
      // Only the screen is started at this point. Whatever the device, its number goes on to
      // DFXFZ2 with the page.
      if (device_ == kScreenDevice) {
        VANT();
        NITOPT(kHulvetPlotOptions, static_cast<I32>(kHulvetPlotOptions.size()));
        NITDEV(kScreenDevice);
      }
    }
    // The limit is the smallest range worth a plot: with 0.1, a series between 2.00 and 2.05 is
    // passed over. That is no error, so the run goes on.
    if (limit > s.maximum - s.minimum) {
      write_line(t, "");
      write_line(t, Line().a(" Arr").i(k, 5).a(" skipped.  Min.=").g(s.minimum, 13, 5).a("  Max.=").g(s.maximum, 13, 5).str());
      write_line(t, Line().a("   Limit for plotting =").g(limit, 13, 5).str());
      return true;
    }
    write_line(t, "");
    write_line(t, Line().a(" Arr").i(k, 5).a("   Min.=").g(s.minimum, 13, 5).a("  Max.=").g(s.maximum, 13, 5).a("  Std.=").g(s.sd, 13, 5).str());
    std::string l1 = Line().a("Arr").i(k, 5).a(" Body").i(table_body(k), 3).a(" Resp").i(View1<const I32>(table_.response)(k), 4).a(" Ch.").i(View1<const I32>(table_.channel)(k), 5).a(" : ").str();
    I32 n = static_cast<I32>(l1.size()), len = 0;
    KRYMP(l1, n, len);
    // Only the first len characters count after KRYMP. The name follows after one blank, and the
    // line is filled up to 70 characters.
    const std::string line1 = pad(l1.substr(0, static_cast<std::size_t>(len)) + " " + View1<const std::string>(table_.name)(k), 70);
    std::string l2 = Line().a("Min=").g(s.minimum, 12, 5).a(" Max=").g(s.maximum, 12, 5).a(" Std=").g(s.sd, 12, 5).a(" Av=").g(s.mean, 12, 5).str();
    n = static_cast<I32>(l2.size());
    KRYMP(l2, n, len);
    const std::string line2 = pad(l2.substr(0, static_cast<std::size_t>(len)), 80);
    const PlotPage page{title_, line1, line2, xlabel_, device_, set_.xunit, t0, dt};
    // Gets the whole buffer with the start and length of the window, not the cut-out that the
    // statistics use.
    DFXFZ2(page, tser_, first_, nsamp_, t);
    if (device_ == kScreenDevice || device_ == 21) {
      I32 st = 0;
      RETCON(run_.ifile, run_.iresu, idword_, 0, st);
    }
    return true;
  }

  // The trailer, and the export's files in place of the earlier ones; false (said) when they
  // are not whole.
  bool finish_export(I32 item, I32 exported) {
    const I32 t = run_.iterm;
    // Without a series no file was opened, so there is nothing to add a trailer to.
    if (exported > 0) {
      if (item <= 7) {
        mfile_trailer(kExportUnit, exported);
      } else {
        direct_access_trailer(kExportUnit, exported);
      }
    }
    // Closing comes before the commit, so that the files are complete when they take their final
    // names.
    units().close(kExportUnit);
    if (item == 8) units().close(kExportUnit + 1);
    // The member list is emptied before the commit, so no later failure path discards these files;
    // the copy still serves the message.
    const std::vector<std::string> files = export_files_;
    export_files_.clear();
    if (!commit_replacements_of(files, t, run_.iunit)) {
      kept_lines(files);
      return false;
    }
    // Still 1 when no series was exported, and then there is no file to report.
    if (new_file_ != 0) return true;
    std::string l = item <= 7 ? Line().a("Info. about ").i(exported, 5).a(" series has been written to file:").str()
                              : Line().a("Info. about: Info_arr + Time_arr + ").i(exported, 5).a(" series has been written to file:").str();
    I32 n = static_cast<I32>(l.size()), len = 0;
    KRYMP(l, n, len);
    lines(t, {"", l.substr(0, static_cast<std::size_t>(len))});
    write_line(t, Line().x(5).a(export_name_).str());
    if (item == 8) write_line(t, "Extension of direct access file = \"tda\"");
    write_line(t, "");
    return true;
  }

  void list_stored(I32& st) {
    st = 0;
    LISTOR(tables_.nwbdy, tables_.ngroups, tables_.nbdy, tables_.kbdy, tables_.irstor,
           tables_.ichst, tables_.isys, tables_.nwcpl, tables_.kcpl, tables_.ndir, tables_.dirs,
           tables_.kdyn, false, run_.ifile, run_.iresu, run_.iterm,
           {run_.nrpri, run_.test_names, run_.test_amounts}, run_.iunit, st);
  }

  // Reports the label and then leaves through normal_end, so that the print file is named and
  // closed here too.
  I32 error_end() {
    I32 st = -1;
    ERRMES("HULVET", label_, run_.iunit, st);
    return normal_end(-1);
  }

  // The last step of each way out of run(). The status is only passed through, so the caller gets
  // 0 from the menu's end and -1 from an error end.
  I32 normal_end(I32 status) {
    const I32 t = run_.iterm;
    lines(t, {"", "", "Time series info has been written"});
    write_line(t, Line().a(" to file: ").a(pad(end_file_, 60)).str());
    write_line(t, "");
    if (trimmed_name(run_.print_file) != "-") units().close(run_.iunit);
    return status;
  }

  static std::string trimmed_name(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }

  RunSettings& run_;
  WorkArray* work_ = nullptr;
  std::vector<I32> ipdms_ = std::vector<I32>(1000, 0);
  std::array<I32, keyed::kKeyWords> key_{};
  std::string tsfnam_ = std::string(23, ' ');
  std::string title_;
  // The file that normal_end names. The initial value is read from run_, so run_ must stay
  // declared above this member.
  std::string end_file_ = run_.print_file;
  ExportSettings set_;
  // The plotting limit, given to the settings dialogue and to both ways of choosing series;
  // process receives it back as part of the answer.
  float plimit_ = 0.1f;
  bool hint_shown_ = false;
  bool first_series_ = true;
  bool reopen_ = false;
  I32 new_file_ = 1;
  // Runs through the whole program and is shared by scripts and direct-access files, so the
  // numbers offered do not restart when the item changes.
  I32 file_counter_ = 0;
  I32 exported_records_ = 0;
  I32 device_ = -1;
  std::string export_name_;
  // The files of the export being written, by their final names.
  std::vector<std::string> export_files_;
  std::string xlabel_ = "Time (s)";
  StoredTables tables_;
  SeriesTable table_;
  // Holds all nstep_ steps of the series loaded last; the statistics and the writers see only the
  // window cut from it.
  std::vector<float> tser_;
  I32 label_ = 400;
  // Steps are counted from 1. nsamp_ must equal last_ - first_ + 1, so the three are changed
  // together, in run() and settings().
  I32 nstep_ = 0, first_step_ = 1, first_ = 1, last_ = 0, nsamp_ = 0, nser_ = 0;
  std::array<I32, 2> idword_ = {0, 0};
};

}  // namespace

// Each part is padded to a fixed width, so date, identifiers and folder keep their columns
// whatever their length, and the outer pad sets the length of the whole title.
std::string hulvet_title(std::string_view run_date, std::string_view sysid,
                         std::string_view iniid, std::string_view directory) {
  return pad(std::string(kHulvetTitle) + pad(run_date, 17) + " " + pad(sysid, 8) + " " +
                 pad(iniid, 8) + " " + pad(directory, kDirectoryLength),
             kHulvetTitleLength);
}

// A start that failed: the error end, with the report on the screen when no print file is open.
I32 hulvet_start_failed(const StandardProgram& /*program*/, RunSettings& run, I32 /*ierr*/) {
  I32 st = -1;
  // The start can fail before the print unit is connected, and the report then goes to the
  // console.
  const I32 unit = units().connected(run.iunit) ? run.iunit : kConsoleOutput;
  ERRMES("HULVET", 400, unit, st);
  write_line(run.iterm, "");
  write_line(run.iterm, "");
  // The file is named only when its unit is connected and the name is not blank.
  if (unit == run.iunit && !trim(run.print_file).empty()) {
    write_line(run.iterm, "Time series info has been written");
    write_line(run.iterm, Line().a(" to file: ").a(pad(run.print_file, 60)).str());
  } else {
    // No print file was opened: a blank name would hide why nothing was written.
    write_line(run.iterm, "Time series info has not been written:");
    write_line(run.iterm, " the start of the run failed before a print file was opened");
  }
  write_line(run.iterm, "");
  return -1;
}

// The print file, closed by the end of the run, in place of the earlier one.
void hulvet_after_end(const RunSettings& run, I32 /*istat*/) { commit_hulvet_print_file(run); }

// The driver is a local object, so an exception that is caught further up runs its destructor
// while the settings and the work array still exist.
I32 HULVET(const StandardProgram& /*program*/, RunSettings& run, WorkArray* work) {
  Driver driver(run, work);
  return driver.run();
}

int hulvet_main(int argc, const char* const* argv) {
  // Designated initializers must follow the order in which StandardProgram declares its members.
  // The two handlers cover what the driver does not: the commit after an ordinary end, and a start
  // that fails before there is a driver.
  const StandardProgram hulvet = {
      .iprog = prog::kHulvet,
      .summary = "exports time series to other tools.",
      .menu_title = "HULVET main menu",
      .resign_federate = nullptr,
      .uses_work_array = true,
      .main_menu = &HULVET,
      .after_end = &hulvet_after_end,
      .start_failed = &hulvet_start_failed,
  };
  return run_standard_program(hulvet, argc, argv);
}

}  // namespace orva
