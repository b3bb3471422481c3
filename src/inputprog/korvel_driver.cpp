/*
 * Runs the main menu of the input program and accounts for its processor time. run_korvel starts
 * the clock and passes KORVEL and the end hooks to the standard program frame; KORVEL asks for
 * plotting parameters, opens the store and loops over the menu until the user ends it. KorvelState
 * is shared by all these steps. Its label is set ahead of a risky step so that error_end can
 * report where a failure happened, and both normal and failed ends go through korvel_end, which
 * prints the time table.
 */
#include "inputprog/korvel_driver.h"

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
#include "inputprog/body_menu.h"
#include "inputprog/environment_editor.h"
#include "records/store_shorthands.h"
#include "runadmin/print_pages.h"
#include "runadmin/program_start.h"
#include "runadmin/program_end.h"
#include "runadmin/unit_texts.h"
#include "plotting/graphics_package.h"
#include "store/dms.h"
#include "store/file_opener.h"
#include "syswriter/body_storage.h"

namespace orva {
namespace {

using I32 = std::int32_t;
namespace arr = body_store::array;

// Replacing the whole state also frees a fixed store held in work, after which the old store
// pointer must not be used.
void reset_korvel_state() { korvel_state() = KorvelState{}; }

// The position is the menu choice, and it also picks the cpu slot and the name in the error
// message, so the three must stay in step.
const std::array<std::string, 3> kItemTexts = {
    pad("Body data manipulation", 60), pad("Not implemented - Coupling data manipulation", 60),
    pad("Environment data manipulation", 60)};

void cpu_table(I32 unit, const KorvelState& s) {
  const View1<const float> cpu(s.cpu);
  // Each text is 32 characters wide and the time field is 7, which together make the 39 of the
  // ruled lines.
  static constexpr std::string_view kRows[] = {
      "BODY DATA MANIPULATION          ", "COUPLING DATA MANIPULATION      ",
      "ENVIRONMENTAL DATA MANIPULATION ", "MISCELLANEOUS                   "};
  write_line(unit, "");
  write_line(unit, "");
  write_line(unit, Line().x(5).a("CPU  TIME  LOG  SECONDS     K O R V E L").str());
  write_line(unit, Line().x(5).a(std::string(39, '-')).str());
  for (I32 k = 1; k <= 4; ++k) {
    write_line(unit, Line().x(5).a(View1{std::span(kRows)}(k)).f(cpu(k), 7, 3).str());
  }
  write_line(unit, Line().x(5).a(std::string(39, '-')).str());
  write_line(unit, Line().x(5).a("TOTAL                           ").f(cpu(5), 7, 3).str());
  write_line(unit, Line().x(5).a(std::string(39, '=')).str());
  write_line(unit, "");
}

I32 korvel_end(const RunSettings& run, I32 st) {
  KorvelState& s = korvel_state();
  const View1<float> cpu{std::span(s.cpu)};
  // The total must be set first, because the miscellaneous time is what remains of it. With a
  // total of 10 s, body 4, coupling 0 and environment 5, it comes to 1 s.
  cpu(5) = CPUTIM(s.start);
  cpu(4) = cpu(5) - cpu(1) - cpu(2) - cpu(3);
  // A start that failed before the print file opened shows the table on the screen alone: a
  // write to the print unit would leave a stray file behind.
  const bool printing = units().connected(run.iunit);
  if (printing) {
    PGCHCK(10);
    cpu_table(run.iunit, s);
  }
  // An interactive run shows the table on the screen as well as in the print file; a batch run
  // shows it there just when the print file is not open.
  if (run.ibatch == 0 || !printing) cpu_table(run.iterm, s);
  return st;
}

// The label must already name the failing step. The status starts at -1 and, after ERRMES, is
// passed through korvel_end as the result of the run.
I32 error_end(const RunSettings& run) {
  I32 st = -1;
  ERRMES("KORVEL", korvel_state().label, run.iunit, st);
  return korvel_end(run, st);
}

// Returns false when a question fails. It sets no label, so the report carries the one already in
// the state.
bool plotting_parameters(RunSettings& run, std::span<I32, 2> idword) {
  KorvelState& s = korvel_state();
  const I32 t = run.iterm;
  write_line(t, "");
  write_line(t, Line().x(5).a("The following default plotting parameters are used:").str());
  write_line(t, Line().x(5).a(std::string(51, '-')).str());
  write_line(t, "");
  write_line(t, Line().x(5).a("Screen device                 : ").i(s.screen_device, 4).str());
  write_line(t, Line().x(5).a("Plotting device               : ").i(s.plot_device, 4).str());
  write_line(t, Line().x(5).a("Plot file                     : ").a(s.plot_file).str());
  I32 idef = 1, yes = 1, st = 0;
  YESNO(run.ifile, run.iresu, idword, "Use default values ?", idef, yes, st);
  if (st < 0) return false;
  if (yes == 1) return true;
  const std::array<std::string, 3> prompts = {"Screen device", "Plotting device", "Plot file"};
  // Lower and upper bound for each question in turn: devices from 1 to 99, and an unused pair for
  // the text.
  const std::array<float, 6> limits = {1.0f, 99.0f, 1.0f, 99.0f, 0.0f, 0.0f};
  std::array<float, 3> rval{};
  // Answers are placed by question number, not by type, so the plot file is at cval[2] and the
  // first two texts are fillers. The current values go in as the starting values.
  std::array<I32, 3> ival = {s.screen_device, s.plot_device, 0};
  std::array<std::string, 3> cval = {"", "", pad(s.plot_file, 16)};
  st = 0;
  INPUT(run.ifile, run.iresu, idword, "Plotting parameters", 3, "IIC", prompts, limits, rval, ival,
        cval, st);
  if (st < 0) return false;
  // The state is changed after INPUT has succeeded, so a failed dialogue leaves the earlier
  // parameters as they were.
  s.screen_device = ival[0];
  s.plot_device = ival[1];
  s.plot_file = pad(pad(cval[2], 16), 23);
  return true;
}

// The store in the run's work array (sized from ORVA_MEM by the program frame; a caller that
// gives none gets the fixed store) and its global arrays 11-14 with their presets; false on
// failure (label set).
bool open_store(const RunSettings& run, KorvelState& s, WorkArray* work) {
  s.label = 150;
  if (work != nullptr) {
    s.store = work;
  } else {
    // The fixed store is made once and kept for later calls. KorvelState owns it through work,
    // while store is a plain pointer that may also refer to the caller's array.
    if (!s.work) s.work = std::make_unique<WorkArray>(kKorvelWords);
    s.store = s.work.get();
  }
  const std::span<I32> iwa = s.store->all();
  I32 st = 0, p = 0;
  DMSOPN(iwa, static_cast<I32>(iwa.size()), 400, 1, run.iunit, st);
  if (st < 0) return false;
  // Each row holds an array number, its size in words and the label to report if defining it
  // fails.
  static constexpr I32 kSizes[][3] = {{arr::kControl, body_store::control::kWords, 200},
                                      {arr::kEnvironment, body_store::environment::kWords, 210},
                                      {arr::kText, body_store::kTextWords, 215},
                                      {body_store::kReservedArray, body_store::kReservedWords, 220}};
  for (const auto& a : kSizes) {
    s.label = a[2];
    DEFAL1(iwa, a[0], a[1], 1, p, s.label, st);
    if (st < 0) return false;
  }
  // The presets go into the arrays defined above, so this has to follow the loop.
  body_store::write_global_presets(iwa, std::span<const I32, 6>(run.run_date));
  return true;
}

}  // namespace

KorvelState& korvel_state() { return module_instance<KorvelState>(&reset_korvel_state); }

// Resets the plotting fields but leaves cpu and start as run_korvel set them, so that the total
// also covers the time spent before the menu.
I32 KORVEL(const StandardProgram& /*program*/, RunSettings& run, WorkArray* work) {
  KorvelState& s = korvel_state();
  s.screen_device = 72;
  s.plot_device = 90;
  s.plot_file = pad("orva.plt", 23);
  s.screen_opened = false;
  s.plot_opened = false;
  s.plot_title = std::string(23, ' ');
  // A new system file's head names these until a body read back from a file names others.
  set_unit_names("m", "s", "Mg");
  std::array<I32, 2> idword = {0, 0};
  if (!plotting_parameters(run, idword)) return error_end(run);
  if (!open_store(run, s, work)) return error_end(run);
  s.label = 250;
  for (;;) {
    std::string title = "KORVEL MAIN MENU";
    I32 choice = -1, st = 0;
    MENU(run.ifile, run.iresu, idword, title, 3, kItemTexts, 2, choice, st);
    if (st < 0) return error_end(run);
    if (choice == kMenuTerminate) {
      // Devices are released if they were opened, but the flags stay set: the end hooks still read
      // plot_opened to decide whether to name the plot file.
      if (s.screen_opened) RLSDEV(s.screen_device);
      if (s.plot_opened) RLSDEV(s.plot_device);
      return korvel_end(run, 0);
    }
    // Choice 2, the coupling item, returns to the menu without touching the label or the times.
    if (choice != 1 && choice != 3) continue;
    // Gives label 1000 for body data and 3000 for environment data.
    s.label = 1000 * choice;
    const float t0 = CPUTIM(0.0f);
    if (choice == 1) {
      // The body editor gets a pointer to the plot title in the module state, so the title must
      // outlive the call. It also works on the store, which the environment editor is not given.
      const InputProgramRun body{run.sysid, run.iniid, run.ifile, run.iresu, run.ibatch, run.iterm,
                                 run.nrpri, run.test_names, run.test_amounts, run.iunit,
                                 &s.plot_title};
      INPBDY(s.store->all(), body, st);
    } else {
      INPENV(run.sysid, run.iniid, run.ifile, run.iresu, run.ibatch, run.iterm, run.nrpri,
             run.test_names, run.test_amounts, run.iunit, st);
    }
    // Time is added up over repeated visits, and before the status test, so a failed visit is
    // counted too.
    View1{std::span(s.cpu)}(choice) += CPUTIM(t0);
    if (st < 0) {
      // A batch run ends at the first failure. An interactive one prints the message and goes back
      // to the menu, where st starts again from 0.
      if (run.ibatch == 1) return error_end(run);
      write_line(run.iterm, "");
      write_line(run.iterm, Line().a(" *** ERROR *** DURING EXECUTION OF : ")
                                .a(View1{kItemTexts}(choice)).str());
      write_line(run.iterm,
                 Line().x(5).a("FURTHER INFORMATION ON PRINT FILE : ").a(run.print_file).str());
    }
  }
}

I32 korvel_start_failed(const StandardProgram& /*program*/, RunSettings& run, I32 /*ierr*/) {
  KorvelState& s = korvel_state();
  s.label = 100;
  I32 st = -1;
  // The start may have failed before the print file was opened, in which case the report goes to
  // the console.
  const I32 unit = units().connected(run.iunit) ? run.iunit : kConsoleOutput;
  ERRMES("KORVEL", s.label, unit, st);
  return korvel_end(run, st);
}

void korvel_print_file_end(const RunSettings& run, I32 /*istat*/) {
  const KorvelState& s = korvel_state();
  // Without an opened plot there is nothing to name, and no page check is made.
  if (!s.plot_opened) return;
  PGCHCK(2);
  write_plot_file_lines(run.iunit, s.plot_file);
}

void korvel_after_end(const RunSettings& run, I32 /*istat*/) {
  const KorvelState& s = korvel_state();
  // The print file is named on the screen in interactive runs alone, the plot file in batch runs
  // as well.
  if (run.ibatch == 0) {
    write_line(run.iterm, "");
    write_print_file_lines(run.iterm, run.print_file);
  }
  if (s.plot_opened) write_plot_file_lines(run.iterm, s.plot_file);
}

int run_korvel(int argc, const char* const* argv) {
  KorvelState& s = korvel_state();
  // Times and clock must be set before the frame starts, because a failed start also ends in
  // korvel_end, which works out the table from them.
  s.cpu = {};
  s.start = CPUTIM(0.0f);
  s.label = 100;
  const StandardProgram korvel = {
      .iprog = prog::kKorvel,
      .summary = "imports hydrodynamic data and writes bodies and environment into the system "
                 "description file.",
      .menu_title = "KORVEL MAIN MENU",
      .resign_federate = &hla_inert::RESIGN_FEDERATE,
      .uses_work_array = true,
      .main_menu = &KORVEL,
      .print_file_end = &korvel_print_file_end,
      .after_end = &korvel_after_end,
      .start_failed = &korvel_start_failed,
  };
  return run_standard_program(korvel, argc, argv);
}

}  // namespace orva
