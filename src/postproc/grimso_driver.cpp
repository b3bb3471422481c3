/*
 * Runs a menu session over run data held in one work array, in batch or interactively. OUTINIT_S
 * hands a table of functions to the standard program frame; from there GRIMSO starts the clock and
 * passes control to Driver, which settles the plotting parameters and then loops over the menu.
 * Item 1 must succeed first, because it loads the array and sets the flags that the other items
 * are checked against. The items and the end functions share one GrimsoState, which carries flags,
 * processor times and the error label between them.
 */
#include "postproc/grimso_driver.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "dialogue/value_questions.h"
#include "extlink/hla_federate.h"
#include "postproc/file_setup.h"
#include "postproc/series_analysis.h"
#include "postproc/snapshot.h"
#include "postproc/stored_series.h"
#include "records/array_helpers.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/program_end.h"
#include "runadmin/program_start.h"
#include "runadmin/sysdb_system.h"
#include "runadmin/unit_texts.h"
#include "plotting/graphics_package.h"
#include "store/dms.h"
#include "store/file_opener.h"

namespace orva {
namespace {

using I32 = std::int32_t;
namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;

constexpr I32 kItems = 4;
// Entry k belongs to menu choice k. The texts are all blank-filled to 30 characters, and
// item_failure prints them with the blanks kept.
const std::array<std::string, kItems> kItemTexts = {
    "Define input and output files ", "List stored data              ",
    "Time series analysis          ", "Snap shot of bodies           "};
// Row k is the title for cpu(k), so the first four must stay in menu order; the fifth takes the
// remainder.
constexpr std::array<std::string_view, 5> kCpuRows = {"Define input and output files",
                                                      "List stored data", "Processing time series",
                                                      "Generating of snapshots", "Miscellaneous"};
constexpr auto kDirections = sysdb::isys_body::kTrfDirections;  // NDIR of array 686

void lines(I32 unit, std::initializer_list<std::string_view> texts) {
  for (std::string_view t : texts) write_line(unit, t);
}

void reset_grimso_state() { grimso_state() = GrimsoState{}; }

// Expects cpu(5) and cpu(6) to be filled already, which grimso_end does just before. A title of 38
// characters and a number of 7 give the 45 columns of the rules.
void cpu_table(I32 unit, const GrimsoState& s) {
  const View1<const float> cpu(s.cpu);
  const std::string rule(45, '-');
  lines(unit, {"", ""});
  write_line(unit, Line().x(5).a("CPU  time  log  seconds     G R I M S O").str());
  write_line(unit, Line().x(5).a(rule).str());
  for (I32 k = 1; k <= 5; ++k) {
    write_line(unit, Line().x(5).a(pad(View1{kCpuRows}(k), 38)).f(cpu(k), 7, 3).str());
  }
  write_line(unit, Line().x(5).a(rule).str());
  write_line(unit, Line().x(5).a(pad("Total", 38)).f(cpu(6), 7, 3).str());
  write_line(unit, Line().x(5).a(std::string(45, '=')).str());
  write_line(unit, "");
}

// The normal end before ENDMOD: the processor times and their table; the final status `st`.
I32 grimso_end(const RunSettings& run, I32 st) {
  GrimsoState& s = grimso_state();
  View1<float> cpu{std::span(s.cpu)};
  // The total has to come first, since the miscellaneous time is what the four items leave of it.
  // With a total of 2.0 s and items of 0.5, 0.25, 0.75 and 0.25 s, cpu(5) becomes 0.25 s. Menu
  // dialogue and refused items end up there too.
  cpu(6) = CPUTIM(s.start);
  cpu(5) = cpu(6) - cpu(1) - cpu(2) - cpu(3) - cpu(4);
  if (run.ifile >= 2) cpu_table(run.iunit, s);
  if (run.ibatch == 0) cpu_table(run.iterm, s);
  return st;
}

// Lives for one run and holds only references, so the settings and the work array must outlive it.
// Methods returning bool use false for "end the run with an error"; a negative status from a
// called routine means failure.
class Driver {
 public:
  Driver(RunSettings& run, WorkArray& work) : run_(run), work_(work), s_(grimso_state()) {}

  // The menu from the plotting parameters on; the final status.
  I32 run() {
    // The state object is shared and outlives the driver, so the flags and plotting defaults are
    // set again here before anything reads them.
    s_.files_defined = false;
    s_.dynamic_results = false;
    s_.screen_plot = false;
    s_.plot_written = false;
    s_.screen_device = 72;
    s_.plot_device = 90;
    s_.plot_file = pad("orva.plt", 23);
    s_.tsf_name = std::string(23, ' ');
    // No item has been chosen yet, so an error at this point is reported with label 100.
    if (!plotting_parameters()) return error_end();
    return menu_loop();
  }

 private:
  bool interactive() const { return run_.ibatch == 0; }
  std::span<I32> iwa() { return work_.all(); }
  TestPrintTable test() const { return {run_.nrpri, run_.test_names, run_.test_amounts}; }

  bool plotting_parameters() {
    const I32 t = run_.iterm;
    write_line(t, "");
    write_line(t, Line().x(5).a("The following default plotting parameters are used:").str());
    write_line(t, Line().x(5).a(std::string(51, '-')).str());
    write_line(t, "");
    write_line(t, Line().x(5).a("Screen device                 : ").i(s_.screen_device, 4).str());
    write_line(t, Line().x(5).a("Plotting device               : ").i(s_.plot_device, 4).str());
    write_line(t, Line().x(5).a("Plot file                     : ").a(s_.plot_file).str());
    I32 idef = 1, yes = 1, st = 0;
    // The proposed answer is yes, which keeps the defaults set in run().
    YESNO(run_.ifile, run_.iresu, idword_, "Use default values ?", idef, yes, st);
    if (st < 0) return false;
    if (yes == 1) return true;
    const std::array<std::string, 3> prompts = {"Screen device", "Plotting device", "Plot file"};
    // One lower and upper pair for each prompt: both devices must lie in 1 to 99, and the pair of
    // the text value is zero.
    const std::array<float, 6> limits = {1.0f, 99.0f, 1.0f, 99.0f, 0.0f, 0.0f};
    std::array<float, 3> rval{};
    std::array<I32, 3> ival = {s_.screen_device, s_.plot_device, 0};
    std::array<std::string, 3> cval = {"", "", pad(s_.plot_file, 16)};
    st = 0;
    INPUT(run_.ifile, run_.iresu, idword_, "Plotting parameters", 3, "IIC", prompts, limits, rval,
          ival, cval, st);
    // The state is written only after this test, so a failed dialogue leaves the earlier
    // parameters in place.
    if (st < 0) return false;
    s_.screen_device = ival[0];
    s_.plot_device = ival[1];
    // The answer is handled at width 16 and then brought to 23, the width the name has elsewhere
    // in the state.
    s_.plot_file = pad(pad(cval[2], 16), 23);
    return true;
  }

  I32 menu_loop() {
    for (;;) {
      // The proposed choice follows the progress: 1 until files are set up, then 4 for a static
      // run, as the listing and analysis would be refused. With dynamic results it is -1, which is
      // none of the four items.
      I32 choice = !s_.files_defined ? 1 : (s_.dynamic_results ? -1 : 4);
      I32 st = 0;
      std::string title = "GRIMSO main menu";
      MENU(run_.ifile, run_.iresu, idword_, title, kItems, kItemTexts, 2, choice, st);
      if (st < 0) return error_end();
      if (choice == kMenuTerminate) {
        // Only devices that were really opened are released; analyse() brings these flags back
        // from the plotting.
        if (s_.screen_plot) RLSDEV(s_.screen_device);
        if (s_.plot_written) RLSDEV(s_.plot_device);
        return normal_end(0);
      }
      // Any other number outside 1 to 4 simply shows the menu again.
      if (choice < 1 || choice > kItems) continue;
      // The label tells the error report which item was running: a failure in item 2 gives LABEL
      // 2000. It stays until the next choice, so a failure of the menu itself carries the previous
      // item's label.
      s_.label = 1000 * choice;
      const float t0 = CPUTIM(0.0f);
      bool ended = false;
      switch (choice) {
        case 1:
          ended = !item1(t0);
          break;
        case 2:
          ended = !guarded(choice, s_.dynamic_results, t0);
          break;
        case 3:
          ended = !guarded(choice, s_.dynamic_results, t0);
          break;
        case 4:
          // A snapshot needs only the files, not dynamic results, hence the constant true.
          ended = !guarded(choice, true, t0);
          break;
      }
      if (ended) return error_end();
    }
  }

  // Item 1; false when the run must end with an error.
  bool item1(float t0) {
    // A repeated set-up clears the work array and its table before loading again, so nothing of
    // the earlier run remains. Dropping files_defined first means that a set-up which then fails
    // leaves items 2 to 4 refused.
    if (s_.files_defined) {
      IZERO(iwa(), work_.nwords());
      std::fill(s_.ipdms.begin(), s_.ipdms.end(), 0);
      s_.files_defined = false;
      const auto warn = [](I32 unit) {
        lines(unit, {"", "", " *** WARNING ***", "     All previous read data is now overwritten",
                     "", ""});
      };
      warn(run_.iunit);
      if (interactive()) warn(run_.iterm);
    }
    // The files of an earlier set-up are closed, so that their units can take other files.
    if (s_.setups++ > 0) close_setup_files();
    I32 st = 0;
    bool ldyn = false;
    const std::span<const I32, 6> date(run_.run_date);
    INIOUT(run_.sysid, run_.iniid, ldyn, date, work_.iv(), work_.rv(), work_.dv(), s_.ipdms,
           work_.nwords(), s_.key, run_.namopt, s_.tsf_name, run_.ifile, run_.iresu, run_.ibatch,
           run_.iterm, test(), run_.iunit, st);
    // Added before the status is tested, so a failed set-up is also charged to item 1.
    View1{std::span(s_.cpu)}(1) += CPUTIM(t0);
    if (st < 0) {
      s_.dynamic_results = false;
      // A batch run has nobody to choose again, so it ends; an interactive one reports the failure
      // and returns to the menu.
      if (!interactive()) return false;
      item_failure(1);
      return true;
    }
    s_.files_defined = true;
    s_.dynamic_results = ldyn;
    const auto isys = layout::record_view(sy::kLayout, dms::array_view<I32>(iwa(), ip::ISYS));
    // The link date supplies five words and the record takes six. For k = 6 the condition picks 0,
    // so link_date is not indexed beyond its end.
    for (I32 k = 1; k <= 6; ++k) {
      isys.at(postsys::kLinkDate, k - 1) = k <= 5 ? View1{std::span(run_.link_date)}(k) : 0;
    }
    for (I32 k = 1; k <= 3; ++k) isys.at(postsys::kVersion, k - 1) = View1{kSuiteVersion}(k);
    // Comes after the load, because the unit names are taken from the system array just read.
    set_unit_names_from_system(isys.words().all());
    s_.nbdy = isys(sy::NBDY);
    s_.nwbdy = isys(sy::NIKBDY);
    s_.ndir = isys.get_or(kDirections, 0);
    // The response count is read only when dynamic results were loaded; a static run gets 0
    // without looking up that array.
    s_.nresp = ldyn ? layout::record_view(dynarr::intint::kLayout,
                                          dms::array_view<I32>(iwa(), dynarr::kIntegrationInts))
                          .get_or(dynarr::intint::kGroups, 0)
                    : 0;
    return true;
  }

  // Items 2-4: refused without files (and, for 2 and 3, without dynamic results); false when
  // the run must end with an error.
  bool guarded(I32 item, bool results, float t0) {
    // A refusal returns before the time is added. The message goes to the print file in both
    // modes, and to the screen as well when the run can go on.
    if (!s_.files_defined || !results) {
      const auto refuse = [](I32 unit) {
        lines(unit,
              {"", "", " *** ERROR ***", "     The INPUT and OUTPUT files must be successfully",
               "     defined before this comand"});
      };
      refuse(run_.iunit);
      if (!interactive()) return false;
      refuse(run_.iterm);
      return true;
    }
    I32 st = 0;
    switch (item) {
      case 2:
        list_stored(st);
        break;
      case 3:
        analyse(st);
        break;
      case 4:
        snapshot(st);
        break;
    }
    // The item number is also the index of its time, so 2 to 4 fill their own rows. Repeated use
    // of an item accumulates.
    View1{std::span(s_.cpu)}(item) += CPUTIM(t0);
    if (st < 0) {
      if (!interactive()) return false;
      item_failure(item);
    }
    return true;
  }

  void list_stored(I32& st) {
    // Gives a read-only view of the array with the given number inside the work array; nothing is
    // copied.
    const auto ints = [&](I32 a) {
      return dms::array_view<const I32>(std::span<const I32>(iwa()), a).all();
    };
    const std::span<const float> dirs =
        dms::array_view<const float>(std::span<const I32>(iwa()), dynarr::kDirectionLists).all();
    LISTOR(s_.nwbdy, s_.nresp, s_.nbdy, ints(ip::KBDY), ints(dynarr::kChannelTable),
           ints(dynarr::kComponentCodes), ints(ip::ISYS),
           layout::record_view(sy::kLayout,
                               dms::array_view<const I32>(std::span<const I32>(iwa()), ip::ISYS))
               .get_or(sy::NIKCPL, 0),
           ints(ip::KCPL), s_.ndir, dirs, ints(ip::KDYN), false, run_.ifile, run_.iresu, run_.iterm,
           test(), run_.iunit, st);
  }

  // Item 3 on the loaded run, with the plotting parameters; the device flags come back.
  void analyse(I32& st) {
    // The target is a local object that ANALYS reaches through a pointer, so it must stay alive
    // until the call returns.
    PlotEditorTarget plot;
    plot.screen_device = s_.screen_device;
    plot.plot_device = s_.plot_device;
    plot.plot_file = std::string(rtrim(s_.plot_file));
    plot.plot_unit = ISETMC(mc::kDialogueUnit);
    plot.date = run_.run_date_text;
    plot.user = s_.tsf_name;
    plot.ident = std::string(kOrganisationHeading);
    plot.program = std::string(kGrimsoHeading);
    plot.screen_opened = s_.screen_plot;
    plot.plot_opened = s_.plot_written;
    const AnalysisRun analysis{iwa(), s_.ipdms, s_.key, s_.nresp, rtrim(run_.sysid),
                               rtrim(run_.iniid), &plot};
    ANALYS(analysis, s_.xy, run_.ifile, run_.iresu, run_.iterm, test(), run_.iunit, st);
    // Copied back whatever the status is, so a device opened before a failure is still known at
    // the end of the session.
    s_.screen_plot = plot.screen_opened;
    s_.plot_written = plot.plot_opened;
  }

  // Item 4 on the loaded run.
  void snapshot(I32& st) {
    const SnapshotRun snap{iwa(), s_.ipdms, s_.key, s_.nresp, s_.dynamic_results,
                           rtrim(run_.sysid), rtrim(run_.iniid)};
    SNAPSH(snap, run_.ifile, run_.iresu, run_.ibatch, run_.iterm, test(), run_.iunit, st);
  }

  // Written to the screen only, and called only in interactive runs; the details are in the print
  // file named in the last line.
  void item_failure(I32 item) {
    const I32 t = run_.iterm;
    lines(t, {"", " *** ERROR *** during execution of command :"});
    write_line(t, Line().a(" *** ").a(View1{kItemTexts}(item)).a(" ***").str());
    write_line(t, "");
    write_line(t, Line().x(5).a("For further information confer PRINT FILE : ").str());
    write_line(t, Line().x(5).a(run_.print_file).str());
  }

  I32 error_end() {
    // ERRMES takes the status by reference, and the value it leaves there becomes the final
    // status.
    I32 st = -1;
    ERRMES("GRIMSO", s_.label, run_.iunit, st);
    return normal_end(st);
  }

  I32 normal_end(I32 st) { return grimso_end(run_, st); }

  RunSettings& run_;
  WorkArray& work_;
  // The same object that grimso_state() returns, so the end functions see what the items stored.
  GrimsoState& s_;
  std::array<I32, 2> idword_ = {0, 0};
};

}  // namespace

// Every caller gets the same instance; the reset function is handed over with it so that it can be
// put back to its defaults.
GrimsoState& grimso_state() { return module_instance<GrimsoState>(&reset_grimso_state); }

I32 GRIMSO(const StandardProgram& /*program*/, RunSettings& run, WorkArray* work) {
  GrimsoState& s = grimso_state();
  // Times are cleared and the clock started before the work array is tested, so that the table
  // printed on the early exit is well defined.
  s.cpu = {};
  s.start = CPUTIM(0.0f);
  s.label = 100;
  if (work == nullptr) {
    I32 st = -1;
    ERRMES("GRIMSO", s.label, run.iunit, st);
    return grimso_end(run, st);
  }
  Driver driver(run, *work);
  return driver.run();
}

void grimso_allocation_failed(I32 nwords) {
  write_line(kConsoleOutput, "");
  write_line(kConsoleOutput, "ERROR in routine OUTINIT_S: ");
  write_line(kConsoleOutput,
             Line().a("Initial allocation of ").i(nwords, 9).a(" words memory failed.").str());
  write_line(kConsoleOutput, "");
}

I32 grimso_start_failed(const StandardProgram& /*program*/, RunSettings& run, I32 /*ierr*/) {
  GrimsoState& s = grimso_state();
  s.label = 100;
  I32 st = -1;
  // Before the print file is open, the report goes to the screen.
  const I32 unit = units().connected(run.iunit) ? run.iunit : kConsoleOutput;
  // The label is the one GRIMSO uses before any menu choice, so a failed start is reported with
  // LABEL 100.
  ERRMES("GRIMSO", s.label, unit, st);
  return grimso_end(run, st);
}

bool grimso_skips_end(const RunSettings& run) { return run.ifile < 2; }

void grimso_print_file_end(const RunSettings& run, I32 /*istat*/) {
  const GrimsoState& s = grimso_state();
  // Needs both a written plot and a print amount file setting of at least 2; otherwise nothing is
  // added to the print file.
  if (s.plot_written && run.ifile >= 2) write_plot_file_lines(run.iunit, s.plot_file);
}

void grimso_after_end(const RunSettings& run, I32 /*istat*/) {
  const GrimsoState& s = grimso_state();
  if (run.ibatch == 0) {
    write_line(run.iterm, "");
    write_print_file_lines(run.iterm, run.print_file);
  }
  if (s.plot_written) write_plot_file_lines(run.iterm, s.plot_file);
}

// The frame finds everything specific to this program in the table: the main menu, the two failure
// reports and the functions for the end. The result of the whole run is passed on as the exit
// status.
int OUTINIT_S(int argc, const char* const* argv) {
  const StandardProgram grimso = {
      .iprog = prog::kGrimso,
      .summary = "lists, analyses and plots the stored time series.",
      .menu_title = "GRIMSO main menu",
      .resign_federate = &hla_inert::RESIGN_FEDERATE,
      .uses_work_array = true,
      .main_menu = &GRIMSO,
      .allocation_failed = &grimso_allocation_failed,
      .skips_end = &grimso_skips_end,
      .print_file_end = &grimso_print_file_end,
      .after_end = &grimso_after_end,
      .start_failed = &grimso_start_failed,
  };
  return run_standard_program(grimso, argc, argv);
}

}  // namespace orva
