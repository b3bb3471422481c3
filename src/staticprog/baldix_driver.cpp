/*
 * Runs the interactive or batch session of the static program: it takes menu choices or batch
 * commands one at a time, turns them into entry numbers and carries them out on the data store in
 * the work array. A system must be read before the modify, print, calculate and write entries are
 * let through. The module state carries what one entry leaves for the next: whether the system is
 * usable, whether the work arrays exist and whether the forces are out of date. Failures are
 * reported under a stage label, and whether they end the session depends on the run mode. The end
 * of the run prints a CPU table and turns the recorded failures into the return code.
 */
#include "staticprog/baldix_driver.h"

#include <algorithm>
#include <string_view>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "base/work_array.h"
#include "bodysystem/body_system.h"
#include "dialogue/menus.h"
#include "dialogue/value_questions.h"
#include "dynamics/motion_prediction.h"
#include "dynamics/time_integration.h"
#include "extlink/bridge_text.h"
#include "extlink/hla_federate.h"
#include "extlink/inijvm.h"
#include "fields/current_setup.h"
#include "fields/lutrava.h"
#include "fields/wind_setup.h"
#include "geometry/panelmethod_wrapper.h"
#include "cosim/hla_visualisation.h"
#include "records/keyed_records.h"
#include "runadmin/array_util.h"
#include "runadmin/defaults_file.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/program_end.h"
#include "runadmin/program_start.h"
#include "runadmin/static_batch_arguments.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_slender_waves.h"
#include "runadmin/sysdb_turbines_lines.h"
#include "runadmin/unit_texts.h"
#include "plotting/graphics_package.h"
#include "staticprog/initial_condition_writer.h"
#include "staticprog/static_batch_commands.h"
#include "staticprog/static_condition_print.h"
#include "statics/force_routines.h"
#include "statics/static_solver.h"
#include "store/dms.h"
#include "store/file_opener.h"
#include "sysdesc/body_init.h"
#include "sysdesc/initial_condition_reader.h"
#include "sysdesc/system_reader.h"
#include "turbines/hawt_setup.h"
#include "turbines/vawt_description.h"
#include "turbines/vawt_setup.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;

// Length of the pointer table s_.ipdms, also handed to REASYS as the limit.
constexpr I32 kStoreArrays = 1000;
constexpr I32 kEntries = 9;
// The static program's work arrays, released together from their first one on.
constexpr auto kFirstStaticWorkArray = dynarr::STATE;
constexpr I32 kWindFieldModels = 10;  // wind model codes from here on are fields
constexpr std::string_view kSaveFile = "KvorlinForOrva.dat";

const std::array<std::string_view, kEntries> kCpuRows = {
    "Read system description file    ", "Read initial condition file     ",
    "Modify system description       ", "Print static condition          ",
    "Equilibrium calculation         ", "Eigen value calculation         ",
    "Mooring system optimization     ", "Write initial condition file    ",
    "Write visualization file        "};

// Built anew at each call because the last text depends on IS_HLA_ENABLED().
std::vector<std::string> menu_texts() {
  std::vector<std::string> t = {"Read system description file", "Read initial condition file",
                                "Modify/present system",        "Print static condition",
                                "Equilibrium calculation",      "Eigen value calculation",
                                "Mooring system optimization",  "Write initial condition file",
                                "Write file for visualization"};
  if (!IS_HLA_ENABLED()) t.back() = "Write file for visualization (Inactive)";
  return t;
}

// k is the one-based entry number, so menu_text(1) is the text for reading the system file.
std::string menu_text(I32 k) {
  const std::vector<std::string> t = menu_texts();
  return View1{std::span(t)}(k);
}

void lines(I32 unit, std::initializer_list<std::string_view> texts) {
  for (const std::string_view t : texts) write_line(unit, t);
}

// Lives for one run. It holds references to the run settings, the work array and the module state,
// so what it leaves in the state can still be read by the print-file and after-end hooks once the
// driver is gone.
class Driver {
 public:
  Driver(RunSettings& run, WorkArray& work) : run_(run), work_(work), s_(baldix_state()) {}

  // A failed start skips the loop but still goes through end_of_run(), which releases devices and
  // prints the CPU table. Entry 0 means there is nothing to carry out, and the loop asks again.
  I32 run() {
    start();
    if (status_ < 0) return end_of_run();
    for (;;) {
      I32 entry = 0;
      if (!next_entry(entry)) break;
      if (entry == 0) continue;
      if (!dispatch(entry)) break;
    }
    return end_of_run();
  }

 private:
  // This flag is separate from ibatch. The failure paths tell apart ibatch == 1, a batch-command
  // run and the remaining case, so a change to one of them has to consider all three.
  bool batch_commands() const { return run_flags().DEFAULTS_BATCH; }
  bool interactive() const { return run_.ibatch == 0; }
  std::span<I32> iwa() { return work_.all(); }
  layout::RecordOf<sy::kLayout, I32> isys() {
    return layout::record_view(sy::kLayout, dms::array_view<I32>(iwa(), ip::ISYS));
  }
  // Gives 0 when ISYS is too short to hold the word, so count tests such as key(sy::NBDY) > 0
  // simply fail in that case.
  I32 key(layout::word_t<sy::kLayout> word) {
    const auto k = isys();
    return k.size() >= word.position() ? k(word) : 0;
  }
  TestPrint test_print() const { return {run_.nrpri, run_.test_names, run_.test_amounts}; }

  void start() {
    // Every force evaluation of the static program goes through the static force sum; the
    // system reader starts the panel correction through its routines.
    install_force_routines(run_.nrpri, run_.test_names, run_.test_amounts);
    // The times are added up during the run, so they have to start from zero.
    s_.CPU_LOG = {};
    s_.ipdms.assign(kStoreArrays, 0);
    INTEL_COMPATIBILITY_MOD::SET_VALID_POINTER_RANGE(s_.ipdms, 11, kStoreArrays);
    // CPUTIM(0) gives the starting mark; end_of_run() passes it back to CPUTIM to get the elapsed
    // time.
    t_start_ = CPUTIM(0.0f);
    HLA_UTILITIES::GET_PATH_SEPARATOR(s_.separator);
    s_.STAGE_LABEL = 100;
    s_.WIND_FIELD_ACTIVE = false;
    s_.plot.plot_unit = ISETMC(mc::kDialogueUnit);
    s_.plot.date = run_.run_date_text;
    if (interactive()) {
      const I32 t = run_.iterm;
      write_line(t, "");
      lines(t, {"     The following default plotting parameters are used:",
                "     " + std::string(51, '-'), ""});
      write_line(t, Line().x(5).a("Screen device                 : ").i(s_.plot.screen_device, 4).str());
      write_line(t, Line().x(5).a("Plotting device               : ").i(s_.plot.plot_device, 4).str());
      write_line(t, Line().x(5).a("Plot file                     : ").a(s_.plot.plot_file).str());
    }
    // A batch-command run has nobody to ask and keeps the default plotting parameters.
    if (!batch_commands()) {
      std::array<I32, 2> idword = {0, 0};
      I32 idef = 1, ians = 1;
      YESNO(run_.ifile, run_.iresu, idword, "Use default values ?", idef, ians, status_);
      if (status_ < 0) {
        error_exit();
        return;
      }
      // Answer 0 declines the defaults, and the three values are then asked for.
      if (ians == 0) {
        const std::array<std::string, 3> prompts = {"Screen device", "Plotting device",
                                                    "Plot file"};
        // The limits come as a lower and an upper bound per prompt: 1 to 99 for the two device
        // numbers and an unused pair for the text.
        const std::array<float, 6> limits = {1.0f, 99.0f, 1.0f, 99.0f, 0.0f, 0.0f};
        std::array<float, 3> rval{};
        std::array<I32, 3> ival = {s_.plot.screen_device, s_.plot.plot_device, 0};
        // The type string IIC takes the first two answers from ival and the third from cval. The
        // file name goes in padded to 23 characters and is trimmed again when stored.
        std::array<std::string, 3> cval = {"", "", pad(s_.plot.plot_file, 23)};
        INPUT(run_.ifile, run_.iresu, idword, "Plotting parameters", 3, "IIC", prompts, limits,
              rval, ival, cval, status_);
        if (status_ < 0) {
          error_exit();
          return;
        }
        s_.plot.screen_device = ival[0];
        s_.plot.plot_device = ival[1];
        s_.plot.plot_file = std::string(rtrim(cval[2]));
        status_ = 0;
      }
    }
    s_.SYSTEM_STATE = 0;
    s_.line_counter = 0;
    if (batch_commands()) {
      // Both values belong to the command reader. No system has been read yet, and the first
      // command has no predecessor that could have failed.
      STATIC_BATCH_ARGUMENTS().BATCH_SYSTEM_READY = false;
      s_.LAST_COMMAND_OK = true;
    }
  }

  // The next entry (0: nothing to run); false when the run ends.
  bool next_entry(I32& entry) {
    // Cleared on each pass, so a run ended by the terminate choice or STA_EXIT does not carry the
    // status of an earlier entry.
    status_ = 0;
    if (!batch_commands()) {
      std::array<I32, 2> idword = {0, 0};
      const std::vector<std::string> texts = menu_texts();
      std::string title = "BALDIX main menu";
      I32 choice = 0;
      MENU(run_.ifile, run_.iresu, idword, title, kEntries, texts, 2, choice, status_);
      if (status_ < 0) {
        error_exit();
        return false;
      }
      if (choice == kMenuTerminate) return false;
      // A choice outside 1 to 9 becomes 0, which makes run() show the menu again.
      entry = choice >= 1 && choice <= kEntries ? choice : 0;
      return true;
    }
    std::string word;
    // The reader is given the outcome of the previous command through LAST_COMMAND_OK, so an entry
    // that fails must clear that flag before control comes back here.
    READSTATICPAR(run_.batch_file, s_.line_counter, s_.LAST_COMMAND_OK, s_.command_unit,
                  run_.iunit, word, status_);
    if (status_ < 0) {
      // Written out instead of calling error_exit(), which would set status_ back to 0 in a
      // batch-command run. Without a readable command the run has to end.
      status_ = -1;
      s_.any_failure = true;
      ERRMES("BALDIX", s_.STAGE_LABEL, run_.iunit, status_);
      return false;
    }
    const std::string cmd(rtrim(word));
    // Several commands share entry 3, because MODSYS handles them all. Entry 7 has no command, and
    // a negative number ends the run.
    static const std::array<std::pair<std::string_view, I32>, 14> kCommands = {{
        {"READ_SYS", 1}, {"READ_INI", 2}, {"MODIFY_ENV", 3}, {"MODIFY_DOF", 3}, {"MOD_ACT_DP", 3},
        {"MOD_INI_POS", 3}, {"MODIFY_CPL", 3}, {"MOD_BALL_VOL", 3}, {"PRINT_RES", 4},
        {"CALC_EQ", 5}, {"CALC_EIG", 6}, {"WRITE_INI", 8}, {"WRITE_VIS", 9}, {"STA_EXIT", -1}}};
    // This command has no entry number. It is done here and entry stays 0, so run() goes straight
    // on to the next command whether or not the writing succeeded.
    if (cmd == "WRITE_RESULTS") {
      I32 st = 0;
      STATIC_RESULTS_WRITER::WRITE_STATIC_RESULTS(run_.sysid, run_.iunit, st);
      s_.LAST_COMMAND_OK = st >= 0;
      if (st < 0) s_.any_failure = true;
      return true;
    }
    for (const auto& [name, number] : kCommands) {
      if (cmd == name) {
        if (number < 0) return false;
        entry = number;
        return true;
      }
    }
    // A word that matches no name leaves entry at 0, and the next command is read.
    return true;
  }

  // Entry k; false when the run ends.
  bool dispatch(I32 k) {
    // Kept so that entry_failed() can name the menu text of the running entry.
    entry_ = k;
    const float t0 = CPUTIM(0.0f);
    bool go_on = true;
    switch (k) {
      case 1: go_on = entry1(t0); break;
      case 2: go_on = entry2(); break;
      case 7: entry7(); break;
      default: go_on = guarded(k); break;
    }
    // Entry 1 books its own time and entry 7 only prints a notice, so both are left out here. The
    // others add to their row, so repeated commands accumulate.
    if (k != 1 && k != 7) View1{std::span(s_.CPU_LOG)}(k) += CPUTIM(t0);
    return go_on;
  }

  // Error exit: ends the run, or in a batch-command run marks the command failed.
  bool error_exit() {
    // The result tells the caller whether the run goes on. A batch-command run continues with
    // status_ cleared, but any_failure stays set and end_of_run() then returns -1. In the other
    // modes status_ stays at -1 and the run ends.
    status_ = -1;
    s_.any_failure = true;
    ERRMES("BALDIX", s_.STAGE_LABEL, run_.iunit, status_);
    if (batch_commands()) {
      s_.LAST_COMMAND_OK = false;
      status_ = 0;
      return true;
    }
    return false;
  }

  // A failure that ends the run in every run mode.
  bool end_run() {
    // Unlike error_exit(), this keeps status_ at -1 for batch commands too. It is used when the
    // old wind field or turbine memory could not be released, before a new read would replace the
    // system.
    status_ = -1;
    s_.any_failure = true;
    ERRMES("BALDIX", s_.STAGE_LABEL, run_.iunit, status_);
    return false;
  }

  // A failed main call of the entry: the run's answer to it.
  bool entry_failed(bool sets_state) {
    // With ibatch 1 this is an error exit. Otherwise the user is pointed to the print file and the
    // run goes on, so true means that the loop continues and not that the entry worked.
    if (run_.ibatch == 1) return error_exit();
    const std::string text = menu_text(entry_);
    write_line(run_.iterm, "");
    write_line(run_.iterm, " *** ERROR *** DURING EXECUTION OF : " + pad(text, 60));
    write_line(run_.iterm, "     FURTHER INFORMATION ON PRINT FILE : " + run_.print_file);
    status_ = 0;
    // After such a failure a menu user has to read the system again. A batch-command run keeps its
    // state, so later commands still pass system_ready().
    if (sets_state && !batch_commands()) s_.SYSTEM_STATE = -1;
    if (batch_commands()) {
      s_.LAST_COMMAND_OK = false;
      s_.any_failure = true;
    }
    return true;
  }

  // The state checks of entries 3-6, 8 and 9; false when the entry must not run (`go_on` then
  // says whether the run goes on).
  bool system_ready(bool& go_on) {
    go_on = true;
    // State 1 means a system was read and is usable, 0 that none has been read, and -1 that an
    // earlier operation failed. The last two get different messages below.
    if (s_.SYSTEM_STATE == 1) return true;
    const auto say = [&](I32 u) {
      lines(u, {"", ""});
      if (s_.SYSTEM_STATE == 0) {
        lines(u, {" *** ERROR ***, SYSFIL OR INIFIL MUST BE",
                  "     SUCCESSFULLY READ BEFORE EXECUTING THIS COMMAND"});
      } else {
        lines(u, {" *** ERROR ***, THE PREVIOUS OPERATION FAILED",
                  "     IT IS NECCESSARY TO READ SYSFIL OR INIFIL",
                  "     AGAIN BEFORE EXECUTING THIS COMMAND"});
      }
    };
    say(run_.iunit);
    if (run_.ibatch == 0) say(run_.iterm);
    // In a menu run neither branch applies: go_on stays true and the user returns to the menu.
    if (run_.ibatch == 1) {
      go_on = error_exit();
    } else if (batch_commands()) {
      s_.LAST_COMMAND_OK = false;
      s_.any_failure = true;
    }
    return false;
  }

  void coupled_warning() {
    lines(run_.iterm,
          {"", "", "     !-------------------------------------------------------------!",
           "     !  WARNING: Specified option is illegal when ORVA is applied  !",
           "     !           in combination with GORVAL for coupled analysis.  !",
           "     !-------------------------------------------------------------!"});
  }

  // A refused command of a batch-command run fails.
  void refused() {
    if (batch_commands()) {
      s_.LAST_COMMAND_OK = false;
      s_.any_failure = true;
    }
  }

  // The allocation is done once and then skipped until an entry clears the flag. Reading,
  // modifying and writing the initial conditions do so. The label is set only when there is work
  // to do, so an error reports this stage.
  bool define_work_arrays(I32 label) {
    if (s_.WORK_ARRAYS_DEFINED) return true;
    s_.STAGE_LABEL = label;
    const auto k = isys();
    I32 st = 0;
    DMSDYNSTA(iwa(), s_.ipdms, run_.nrpri, run_.test_names, run_.test_amounts, k.words().all(),
              k(sy::NIKBDY), dms::array_view<I32>(iwa(), ip::KBDY).all(), k(sy::NIRBDY),
              dms::array_view<I32>(iwa(), ip::IRBDY).all(),
              dms::array_view<I32>(iwa(), ip::IIRWAV).all(), run_.iunit, st);
    if (st < 0) return false;
    s_.WORK_ARRAYS_DEFINED = true;
    return true;
  }

  bool guarded(I32 k) {
    // Both tables are indexed by the one-based entry number. The zeros belong to entries 1, 2 and
    // 7, which dispatch() sends elsewhere. Entry 5 has stage 5000 for its own work and 5100 while
    // its arrays are defined.
    static constexpr std::array<I32, kEntries> kStage = {0, 0, 3000, 4000, 5000, 6000, 0, 7500, 7700};
    static constexpr std::array<I32, kEntries> kArrays = {0, 0, 3100, 4100, 5100, 6100, 0, 7550, 7750};
    s_.STAGE_LABEL = View1{std::span(kStage)}(k);
    // Refused before the state check, so a coupled analysis gets this warning whether or not the
    // system is usable. The session goes on, but a batch command counts as failed.
    if ((k == 5 || k == 6 || k == 9) && s_.COUPLED_ANALYSIS > 0) {
      coupled_warning();
      refused();
      return true;
    }
    if (k == 9 && !IS_HLA_ENABLED()) {
      if (!batch_commands()) lines(run_.iterm, {"", "     Visualization not possible", ""});
      // The reason goes out here because the entry that normally reports it is not reached.
      if (batch_commands()) visualisation_failed("this build has no Java link");
      refused();
      return true;
    }
    bool go_on = true;
    if (!system_ready(go_on)) return go_on;
    if (!define_work_arrays(View1{std::span(kArrays)}(k))) return error_exit();
    // define_work_arrays() may have moved the label, for example from 5000 to 5100, so the entry's
    // own stage is put back.
    s_.STAGE_LABEL = View1{std::span(kStage)}(k);
    switch (k) {
      case 3: return entry3();
      case 4: return entry4();
      case 5: return entry56(equili_mode::kEquilibrium, 5200);
      case 6: return entry56(equili_mode::kEigenvalues, 6200);
      case 8: return entry8();
      default: return entry9();
    }
  }

  // --- Reading ----------------------------------------------------------------------------

  bool terminate_wind(I32 label) {
    // With no active field this succeeds at once, so callers need not check first.
    if (!s_.WIND_FIELD_ACTIVE) return true;
    s_.STAGE_LABEL = label;
    I32 st = 0;
    LUTRAVA_TERMINATE_WIND(st);
    // Cleared even when the release failed, so neither the next read nor end_of_run() tries it a
    // second time.
    s_.WIND_FIELD_ACTIVE = false;
    return st >= 0;
  }

  // Marks a freshly read system with this program's link date, run date and version, and sets the
  // unit names from it. It works on ISYS, so it must come after the read that fills that array.
  void stamp() {
    const auto k = isys();
    set_unit_names_from_system(k.words().all());
    namespace sv = sysdb::isys_saved;
    // w counts from 1 in the date arrays while at() takes an offset from 0: words 1 to 5 go to
    // offsets 0 to 4, and the link date's offset 5 is set to zero below.
    for (I32 w = 1; w <= 5; ++w) {
      k.at(sv::kStaticLinkDate, w - 1) = View1{std::span(run_.link_date)}(w);
      k.at(sv::kStaticRunDate, w - 1) = View1{std::span(run_.run_date)}(w);
    }
    k.at(sv::kStaticLinkDate, 5) = 0;
    for (I32 w = 1; w <= 3; ++w)
      k.at(sv::kStaticVersion, w - 1) = View1{std::span(kSuiteVersion)}(w);
  }

  void read_failed() {
    // A half-loaded store is never used: every entry wants a new read first.
    s_.SYSTEM_STATE = -1;
    // The command reader's flag is withdrawn as well, so both views of the system agree.
    STATIC_BATCH_ARGUMENTS().BATCH_SYSTEM_READY = false;
  }

  // Replaces the whole system. What belongs to the old one, its wind field and turbine memory, is
  // released first, while the old ISYS can still tell what there is.
  bool entry1(float t0) {
    s_.not_in_equilibrium = false;  // a state read anew
    if (!terminate_wind(1050)) return end_run();
    if (key(sy::NBDY) > 0) {
      s_.STAGE_LABEL = 1100;
      I32 st = 0;
      if (key(sysdb::isys_reader::kWindTurbines) > 0) DEALLOC_BEM_VARIABLES(run_.iunit, st);
      // The second release is tried only if the first gave 0. A positive status counts as a
      // failure here too, as the test below is for anything but 0.
      if (st == 0 && key(sysdb::isys_reader::kVerticalTurbines) > 0) {
        DEALLOC_VAWTBEM_VARIABLES(run_.iunit, st);
      }
      if (st != 0) return end_run();
    }
    s_.STAGE_LABEL = 1200;
    // The initial-condition unit is closed before the new read, so a file left on it by earlier
    // work does not stay connected.
    units().close(ISETMC(mc::kInitialConditionUnit));
    SystemFileRequest file{run_.sysid, run_.iniid, run_.namopt, std::string(60, ' ')};
    I32 iprog = run_.iprog;
    std::string filnam;
    I32 st = 0;
    REASYS(iwa(), work_.nwords(), kStoreArrays, s_.ipdms, run_.run_date, file, iprog, filnam,
           run_.ifile, run_.iresu, run_.ibatch, run_.iterm, run_.nrpri, run_.test_names,
           run_.test_amounts, run_.iunit, st);
    s_.plot.user = filnam;
    s_.INI_FILE_FLAG = false;
    // The arrays defined for the previous system no longer apply, so the next guarded entry
    // defines them again.
    s_.WORK_ARRAYS_DEFINED = false;
    // Success needs a status of exactly 0 and a filled ISYS; a positive status or an empty array
    // takes the failure path below.
    if (st == 0 && isys().size() > 0) {
      stamp();
      const I32 nixsto = key(sy::NIXSTO);
      const View1<float> a72 = dms::array_view<float>(iwa(), ip::RBRA);
      // The fill covers three words per NIXSTO but stops at the array's end: with NIXSTO = 4 and
      // 10 words stored, 10 words are set and not 12.
      for (I32 w = 1; w <= std::min(3 * nixsto, a72.size()); ++w) a72(w) = -9999.0f;
      s_.SYSTEM_STATE = 1;
      // No forces exist yet for the new system, so the next print or write entry computes them
      // first.
      s_.FORCES_STALE = true;
      if (batch_commands()) STATIC_BATCH_ARGUMENTS().BATCH_SYSTEM_READY = true;
      ARRAY_UTIL_ORVA::INITIALIZE_ORVA_ARRAY_UTIL(key(sy::NIKBDY), key(sy::NFIXBD), key(sy::MAXELM));
      // Booked before the tail, so the time spent on turbine and wind setup appears under
      // miscellaneous in the CPU table.
      View1{std::span(s_.CPU_LOG)}(1) += CPUTIM(t0);
      return tail(true);
    }
    read_failed();
    status_ = st;
    const std::string text = menu_text(1);
    write_line(run_.iterm, "");
    write_line(run_.iterm, " *** ERROR *** DURING EXECUTION OF : " + pad(text, 60));
    write_line(run_.iterm, "     FURTHER INFORMATION ON PRINT FILE : " + run_.print_file);
    // Replaces the status just taken over with -1. Outside a batch-command run this ends the run,
    // whereas a failed read in entry 2 can return to the menu.
    return error_exit();
  }

  // Restores a state from an initial-condition file. It follows the same order as entry 1: release
  // what the old system holds, close the unit, read, stamp, and then set up turbines and wind.
  bool entry2() {
    s_.not_in_equilibrium = false;  // a state read anew
    if (!terminate_wind(1050)) return end_run();
    if (key(sy::NBDY) > 0 && key(sysdb::isys_reader::kWindTurbines) > 0) {
      s_.STAGE_LABEL = 900;
      I32 st = 0;
      DEALLOC_BEM_VARIABLES(run_.iunit, st);
      if (st != 0) return end_run();
    }
    s_.STAGE_LABEL = 2000;
    units().close(ISETMC(mc::kInitialConditionUnit));
    std::string filnam(23, ' ');
    I32 st = 0;
    REAINI(run_.sysid, run_.iniid, work_.iv(), work_.rv(), s_.ipdms, work_.nwords(), run_.namopt,
           0, 0, filnam, run_.ifile, run_.iresu, run_.ibatch, run_.iterm, run_.iunit, st);
    s_.plot.user = filnam;
    s_.WORK_ARRAYS_DEFINED = false;
    if (st < 0) {
      read_failed();
      // false is passed because read_failed() has already set the state to -1, in batch-command
      // runs as well.
      if (!entry_failed(false)) return false;
      return tail(true);
    }
    stamp();
    if (key(sy::ICUSTA) > 0) {
      s_.STAGE_LABEL = 2050;
      INICM(work_.iv(), work_.rv(), s_.ipdms, isys().words().all(), key(sy::ICUSTA), run_.iunit,
            st);
      // Outside ibatch 1 a failure here is reported but does not undo the read: st is cleared and
      // the system is still marked usable below.
      if (st < 0) {
        if (run_.ibatch == 1) return error_exit();
        entry_failed(false);
        st = 0;
      }
    }
    s_.SYSTEM_STATE = 1;
    // Entry 8 hands this flag to WRIINI; entry 1 clears it.
    s_.INI_FILE_FLAG = true;
    s_.COUPLED_ANALYSIS = key(sysdb::isys_static::kCoupledAnalysis);
    // When the file comes from a coupled analysis with code 1 the forces are not marked stale,
    // which sends entry 4 to PRPFOCAL instead of a fresh computation by CALCFOR.
    s_.FORCES_STALE = s_.COUPLED_ANALYSIS != 1;
    if (batch_commands()) STATIC_BATCH_ARGUMENTS().BATCH_SYSTEM_READY = true;
    ARRAY_UTIL_ORVA::INITIALIZE_ORVA_ARRAY_UTIL(key(sy::NIKBDY), key(sy::NFIXBD), key(sy::MAXELM));
    return tail(true);
  }

  // The turbine and wind tail (the turbines only after a read).
  bool tail(bool turbines) {
    if (turbines && !turbine_setup()) return error_exit();
    // An active field is released before the next one opens the same units.
    if (!terminate_wind(1900)) return error_exit();
    // IWISTA selects the wind condition; 0 or less means there is none and nothing has to be
    // opened.
    const I32 cond = key(sy::IWISTA);
    if (cond <= 0) return true;
    const View1<I32> records = dms::array_view<I32>(iwa(), ip::IWINPA);
    const I32 model = sysdb::record(sysdb::iwinpa::kLayout, records, cond,
                                    sysdb::iwinpa::kRecordWords)(sysdb::iwinpa::kType);
    // For example, model 3 needs no field and returns here, while model 12 goes on to INIWIND.
    if (model < kWindFieldModels) return true;
    s_.STAGE_LABEL = 1900;
    I32 st = 0;
    INIWIND(cond, model, records.all(), key(sy::kWindStationReals),
            dms::array_view<float>(iwa(), ip::RWINPA).all(), run_.iunit, st);
    if (st < 0) {
      // The message goes to the terminal here, and error_exit() then reports to the print file.
      I32 e = -1;
      ERRMES("BALDIX", 1900, run_.iterm, e);
      return error_exit();
    }
    // Set only after INIWIND succeeded, so the release routine is not called for a field that was
    // not opened.
    s_.WIND_FIELD_ACTIVE = true;
    return true;
  }

  // Goes through the bodies once for horizontal and once for vertical turbines, finds the control
  // and aerodynamic file names and initialises the turbine model. The first failure stops the
  // setup, and tail() turns it into an error exit.
  bool turbine_setup() {
    const I32 nbdy = key(sy::NBDY);
    const View1<I32> kbdy = dms::array_view<I32>(iwa(), ip::KBDY);
    const View1<I32> rbdy = dms::array_view<I32>(iwa(), ip::IRBDY);
    // One routine serves both kinds of turbine; the argument selects the flag word, the record
    // array, the field names and the initialising call.
    const auto setup = [&](bool horizontal) {
      const sysdb::irbdy::Word flag_word =
          horizontal ? sysdb::irbdy::kWindTurbineRead : sysdb::irbdy::kVerticalTurbineRead;
      const View1<I32> records =
          dms::array_view<I32>(iwa(), horizontal ? ip::KWTURB : ip::KVTURB);
      for (I32 ib = 1; ib <= nbdy; ++ib) {
        const auto r = sysdb::record(sysdb::irbdy::kLayout, rbdy, ib, key(sy::NIRBDY));
        // Only bodies whose flag word is positive have a turbine of this kind to set up.
        if (r(flag_word) <= 0) continue;
        const I32 q = sysdb::record(sysdb::kbdy::kLayout, kbdy, ib, key(sy::NIKBDY))(
            horizontal ? sysdb::kbdy::kWindTurbine : sysdb::kbdy::kVerticalTurbine);
        // The two kinds of turbine record name their files at the same words.
        const auto file = [&](bool regulator) {
          if (horizontal) {
            namespace kw = sysdb::kwturb;
            return layout::record_at(kw::kLayout, records,
                                     q - 1)(regulator ? kw::kRegulatorFile : kw::kAirfoilFile);
          }
          namespace kv = sysdb::kvturb;
          return layout::record_at(kv::kLayout, records,
                                   q - 1)(regulator ? kv::kRegulatorFile : kv::kAirfoilFile);
        };
        FixedText control(256), aero(256);
        I32 st = 0;
        // The record holds an identifier, and GET_CHID turns it into the name from the file-name
        // array. The two look-ups are tested separately so that the message can say which file is
        // missing.
        GET_CHID(file(true), control, ORVA_NAMESPACE::kFileNames, st);
        if (st < 0) {
          lines(run_.iunit, {"", "     ** ERROR **", "Name of ControlFile not found"});
          return false;
        }
        GET_CHID(file(false), aero, ORVA_NAMESPACE::kFileNames, st);
        if (st < 0) {
          lines(run_.iunit, {"", "     ** ERROR **", "Name of AeroDataFile not found"});
          return false;
        }
        if (horizontal) {
          const I32 type =
              layout::record_at(sysdb::kwturb::kLayout, records, q)(sysdb::kwturb::kControlCode);
          // Control code 1 adds the control file to the class path with a separator after it, so
          // the path grows turbine by turbine. controller_total sums the codes and does not count
          // turbines: codes 1 and 2 give 3.
          if (type == 1) s_.class_path += std::string(rtrim(control.str())) + s_.separator;
          s_.controller_total += type;
          const HawtRecords rec = hawt_records(iwa(), ib, st);
          // The model is initialised only if the records were found. A failure of either step
          // reaches the common test below.
          if (st >= 0) {
            INIT_ORVA2_SENKIL(iwa(), ISETMC(mc::kEigenResultUnit), 0.2, rec.irec, rec.rrec,
                              control.str(), aero.str(), ib, 1, run_.iunit, st);
          }
        } else {
          const VawtRecords rec = vawt_records(iwa(), ib, st);
          if (st >= 0) {
            INIT_ORVA2_VTURB(iwa(), ISETMC(mc::kEigenResultUnit), rec.irec, rec.rrec,
                             control.str(), aero.str(), ib, run_.iunit, st);
          }
        }
        if (st < 0) {
          lines(run_.iunit, {"", horizontal ? "     ** ERROR ** return from routine INIT_ORVA2_SENKIL"
                                            : "     ** ERROR ** return from routine INIT_ORVA2_VTURB"});
          return false;
        }
        // Changes the flag only after the whole setup of this body has succeeded.
        r(flag_word) = 2;
      }
      return true;
    };
    if (key(sysdb::isys_reader::kWindTurbines) > 0 && !setup(true)) return false;
    if (key(sysdb::isys_reader::kVerticalTurbines) > 0 && !setup(false)) return false;
    return true;
  }

  // --- Entries 3 to 9 ---------------------------------------------------------------------

  bool articulated(I32 label) {
    // Passes the joint data and POSINI to INI_ARTSTR. It is called after MODSYS and EQUILI have
    // finished without a negative status, and the label tells which entry a failure belongs to.
    s_.STAGE_LABEL = label;
    I32 st = 0;
    const View1<float> pos = dms::array_view<float>(iwa(), ip::POSINI);
    INI_ARTSTR(dms::array_view<const I32>(iwa(), ip::KJNT).all(),
               dms::array_view<const float>(iwa(), ip::RJNT).all(), key(sy::NART),
               key(sy::kArticulatedReals), pos.all(), run_.iunit, st);
    return st >= 0;
  }

  bool entry3() {
    I32 st = 0;
    MODSYS(iwa(), s_.plot, run_.ifile, run_.iresu, run_.ibatch, run_.iterm, test_print(),
           run_.iunit, st);
    if (st < 0) {
      // Even if the modification failed, a run that goes on passes through the wind tail. The
      // turbines are left alone there, since nothing was read.
      if (!entry_failed(true)) return false;
      return tail(false);
    }
    // The changed system invalidates both the forces and the work arrays. The arrays are released
    // here, and clearing the flag makes the next guarded entry define them afresh.
    s_.FORCES_STALE = true;
    DMSREL(iwa(), kFirstStaticWorkArray);
    s_.WORK_ARRAYS_DEFINED = false;
    if (!articulated(3200)) return error_exit();
    return tail(false);
  }

  bool entry4() {
    I32 st = 0;
    // There are three cases: stale forces are computed anew, a coupled result with code 1 is
    // prepared from what was read, and otherwise the forces from an earlier print are used again.
    if (s_.FORCES_STALE) {
      CALCFOR(iwa(), test_print(), run_.iterm, run_.iunit, st);
    } else if (s_.COUPLED_ANALYSIS == 1) {
      PRPFOCAL(iwa(), test_print(), run_.iterm, run_.iunit, st);
      if (st < 0) return error_exit();
      // The positions go into the state arrays before PREPAC, which is given STATE to work from,
      // so the two calls cannot change places.
      const I32 n = key(sy::NBDY);
      STAPOS(n, dms::array_view<float>(iwa(), ip::POSINI).all(),
             dms::array_view<double>(iwa(), dynarr::STATE).all(),
             dms::array_view<double>(iwa(), dynarr::STATOT).all(), 1, run_.iunit, st);
      if (st < 0) return error_exit();
      PREPAC(n, dms::array_view<const I32>(iwa(), ip::MOTMOD).all(),
             dms::array_view<const double>(iwa(), dynarr::STATE).all(),
             dms::array_view<double>(iwa(), dynarr::BODTRA).all(),
             dms::array_view<double>(iwa(), dynarr::VELLOC).all());
      // Code 2 keeps this preparation from being repeated by the next print. It is still positive,
      // so the entries refused for a coupled analysis stay refused.
      s_.COUPLED_ANALYSIS = 2;
    }
    if (st < 0) return entry_failed(true);
    I32 nik = 0, nir = 0, n209 = 0, nbdy = 0;
    const auto ints = [&](I32 a) { return dms::array_view<const I32>(iwa(), a).all(); };
    PRTSTACON(ints(ip::KBDY), nik, ints(ip::ISYS), ints(ip::IRBDY), nir,
              dms::array_view<const float>(iwa(), ip::POSINI).all(),
              dms::array_view<const double>(iwa(), dynarr::BODTRA).all(), run_.sysid, run_.iniid,
              dms::array_view<const double>(iwa(), ip::kBodyForceRecords).all(), ints(ip::IPELFO),
              dms::array_view<const float>(iwa(), ip::kForceOutput).all(),
              dms::array_view<const float>(iwa(), ip::kGlEndResults).all(), n209,
              key(sysdb::isys_reader::kPerBodyRecords), ints(ip::kGlEndRecords), ints(ip::KCPL),
              nbdy, run_.run_date_text, run_.ifile, run_.iresu, run_.iunit, run_.iterm, st,
              STATIC_BATCH_ARGUMENTS().BATCH_PRINT_SWITCH,
              {ints(ip::IACTDP), ints(ip::KTHR), dms::array_view<const float>(iwa(), ip::RTHR).all()});
    // A negative status is an entry failure, which lets a menu user go on; a positive one is an
    // error exit.
    if (st != 0) return st < 0 ? entry_failed(true) : error_exit();
    // Printing again without a change in between skips the force computation.
    s_.FORCES_STALE = false;
    return true;
  }

  // Both calculations go through EQUILI and differ in the mode passed and in the label of the step
  // after it.
  bool entry56(I32 mode, I32 label) {
    I32 st = 0;
    std::array<I32, 2> idword = {0, 0};
    const StaticDialogue dia{run_.ifile, run_.iresu, idword};
    EQUILI(iwa(), mode, dia, run_.sysid, run_.iniid, run_.run_date_text, test_print(), run_.iterm,
           run_.iunit, st);
    // Recorded before the failure return, so that a later WRITE_INI warns both when EQUILI failed
    // and when it ended without finding an equilibrium. An eigenvalue run leaves the flag alone.
    if (batch_commands() && mode == equili_mode::kEquilibrium) {
      s_.not_in_equilibrium = st < 0 || !STATIC_BATCH_ARGUMENTS().BATCH_EQUILIBRIUM_FOUND;
    }
    if (st < 0) return entry_failed(true);
    // The forces at hand may belong to the positions before the calculation, so the next print or
    // write computes them again.
    s_.FORCES_STALE = true;
    if (!articulated(label)) return error_exit();
    return true;
  }

  // Reached without the checks in guarded(), so the notice appears even when no system has been
  // read.
  void entry7() {
    lines(run_.iterm, {"", "", "     " + std::string(57, '-'),
                       "        Sorry: Specified option is not active at the moment",
                       "     " + std::string(57, '-')});
    if (s_.COUPLED_ANALYSIS > 0) coupled_warning();
    refused();
  }

  // The order matters: the forces are computed while the work arrays exist, the body system is
  // saved under a temporary name, and the arrays are released before WRIINI is called.
  bool entry8() {
    I32 st = 0;
    if (s_.FORCES_STALE) {
      CALCFOR(iwa(), test_print(), run_.iterm, run_.iunit, st);
    }
    s_.STAGE_LABEL = 7570;
    const auto k = isys();
    ZKTDM9(k(sy::NBDY), k(sy::NIKBDY), dms::array_view<const I32>(iwa(), ip::KBDY).all(),
           dms::array_view<I32>(iwa(), ip::KTDM).all());
    // Pairs a temporary name with the final one. WRIINI receives the pair only if a body system
    // was saved, and a null pointer otherwise.
    CompanionFile companion{temporary_name(kSaveFile), std::string(kSaveFile)};
    const bool saves = k(sysdb::isys_saved::kBodySystem) == sysdb::isys_saved::kBodySystemSaved;
    if (saves) {
      KVORLIN_NEWORVA_MODULE::bodySystem().TEMPORARY_SAVE(companion.temporary);
      // The panel method object is destroyed only if it was built, and after the body system has
      // been saved.
      if (KVORLIN_PANELMETHOD_MODULE::panel_method().isBuilt()) {
        KVORLIN_PANELMETHOD_MODULE::panel_method().DESTROYME();
      }
    }
    // The release happens whether or not the file gets written, so the flags below make the next
    // entry define the arrays and compute the forces again.
    DMSREL(iwa(), kFirstStaticWorkArray);
    s_.WORK_ARRAYS_DEFINED = false;
    s_.FORCES_STALE = true;
    // st is still 0 if no forces had to be computed; if their computation failed, no file is
    // written.
    if (st == 0) {
      WRIINI(run_.sysid, run_.iniid, iwa(), s_.INI_FILE_FLAG,
             dms::array_view<I32>(iwa(), ip::kTexts).all(),
             dms::array_view<I32>(iwa(), ip::kFileNames).all(), run_.print_file, run_.namopt,
             run_.ifile, run_.iresu, run_.ibatch, run_.iterm, run_.nrpri, run_.test_names,
             run_.test_amounts, run_.iunit, st, STATIC_BATCH_ARGUMENTS().BATCH_INI_ID,
             saves ? &companion : nullptr);
    }
    if (st < 0) return entry_failed(true);
    // The file has been written by now. The warning does not make the command fail.
    if (batch_commands() && s_.not_in_equilibrium) not_in_equilibrium_warning();
    return true;
  }

  // A batch command's status line says only -1: the screen gets the reason beside it (not in
  // gbatch, whose screen carries status lines only).
  void visualisation_failed(std::string_view why) {
    if (static_command_source().from_input) return;
    write_line(run_.iterm, " *** Command WRITE_VIS failed: " + std::string(why) +
                               "; see the print file " + std::string(rtrim(run_.print_file)));
  }

  // A batch run writes its state whatever CALC_EQ found: the file is then no equilibrium, and
  // the run says so where its user looks (the screen carries status lines only in gbatch).
  void not_in_equilibrium_warning() {
    const std::array<std::string, 2> text = {
        " *** WARNING ***  EQUILIBRIUM POSITIONS HAVE NOT BEEN FOUND BY THE LAST CALC_EQ:",
        "     THE STATE WRITTEN TO THE INITIAL CONDITION FILE IS NOT AN EQUILIBRIUM"};
    // The print file gets the warning in every case, with a blank line before it; the terminal
    // gets it only when commands do not come from standard input.
    lines(run_.iunit, {"", text[0], text[1]});
    if (!static_command_source().from_input) lines(run_.iterm, {text[0], text[1]});
  }

  bool entry9() {
    s_.STAGE_LABEL = 7700;
    I32 st = 0;
    // why is set ahead of the step it describes, so at the failure test it names the step that
    // went wrong.
    std::string_view why = "the static forces could not be computed";
    if (s_.FORCES_STALE) CALCFOR(iwa(), test_print(), run_.iterm, run_.iunit, st);
    if (st == 0) {
      // The log-file ambassador: the static program writes logs only.
      hla_com_link().log_file_flag = -1;
      INIJVM(GEC_DATA_MOD::Record{}, 0, 0, "", 0, run_.ibatch, run_.iunit, run_.iterm, st);
      std::string path;
      I32 length = 0;
      // The path is looked up only to choose the reason: a length below 1 means the variable is
      // missing or empty.
      ENVGET("TRAXOM_PATH", path, length);
      why = length < 1 ? "TRAXOM_PATH is not set (the Java link that writes the log needs it)"
                       : "the Java link could not be started";
    }
    if (st == 0) {
      INIT_VIS_COM(iwa(), 0.0f, 1.0f, run_.sysid, run_.iniid, 1, 2, run_.ibatch, run_.iunit,
                   run_.iterm, st);
      why = "the visualisation log could not be written";
      // Leaving the log's federation closes it complete now, not at the next log or the end.
      I32 ignored = 0;
      RESIGN_FEDERATE(ignored);
    }
    if (st < 0) {
      if (batch_commands()) visualisation_failed(why);
      return entry_failed(true);
    }
    // Any stale forces were recomputed at the start of this entry, so a following print can use
    // them as they are.
    s_.FORCES_STALE = false;
    return true;
  }

  // --- The end ----------------------------------------------------------------------------

  I32 end_of_run() {
    // Reached on every way out of run(), so whatever is still open is released here.
    s_.STAGE_LABEL = 8500;
    if (s_.WIND_FIELD_ACTIVE) {
      I32 st = 0;
      LUTRAVA_TERMINATE_WIND(st);
      // The code becomes -2 only if nothing failed before; an earlier status is kept.
      if (st < 0 && status_ == 0) {
        status_ = -2;
        ERRMES("BALDIX", 8500, run_.iunit, status_);
      }
      s_.WIND_FIELD_ACTIVE = false;
    }
    // Only devices marked as opened are released, because a run may end without having plotted.
    if (s_.plot.screen_opened) RLSDEV(s_.plot.screen_device);
    if (s_.plot.plot_opened) RLSDEV(s_.plot.plot_device);
    View1<float> cpu{std::span(s_.CPU_LOG)};
    cpu(11) = CPUTIM(t_start_);
    // Miscellaneous is the total less the nine entry times: a total of 10.0 s with 3.0 s and 4.5 s
    // booked leaves 2.5 s.
    cpu(10) = cpu(11);
    for (I32 k = 1; k <= 9; ++k) cpu(10) -= cpu(k);
    const auto table = [&](I32 u) {
      const std::string rule = "     " + std::string(41, '-');
      lines(u, {"", "", "     CPU  TIME  LOG  SECONDS      B A L D I X", rule});
      for (I32 k = 1; k <= 9; ++k) {
        write_line(u, Line().x(5).a(View1{std::span(kCpuRows)}(k)).f(cpu(k), 9, 3).str());
      }
      write_line(u, Line().x(5).a("Miscellaneous                   ").f(cpu(10), 9, 3).str());
      write_line(u, rule);
      write_line(u, Line().x(5).a("Total                           ").f(cpu(11), 9, 3).str());
      lines(u, {"     " + std::string(41, '='), ""});
    };
    table(run_.iunit);
    // The print file gets the table in each run, the terminal only when ibatch is 0.
    if (interactive()) table(run_.iterm);
    // A negative status is returned as it is, so -2 stays -2. A run that recovered from a failed
    // entry has status 0 but still returns -1 through any_failure.
    if (status_ < 0 || s_.any_failure) return status_ < 0 ? status_ : -1;
    // A batch run reports every command's outcome: one that was not 0 makes the run's end.
    if (batch_commands() && static_command_source().status_not_zero) return -1;
    return status_;
  }

  RunSettings& run_;
  WorkArray& work_;
  // Refers to the module state and not to a copy, so changes made during the run outlast the
  // driver.
  BaldixState& s_;
  // Negative values end the run or mark its failure; error_exit() sets it back to 0 where the run
  // is to go on.
  I32 status_ = 0;
  I32 entry_ = 0;
  float t_start_ = 0.0f;
};

}  // namespace

BaldixState& baldix_state() { return module_instance<BaldixState>(reset_baldix_state); }
void reset_baldix_state() { baldix_state() = BaldixState{}; }

// The state is reset before the work array is checked, so the hooks that run later do not see plot
// settings of an earlier run even when this returns -1 at once.
std::int32_t BALDIX(const StandardProgram& /*program*/, RunSettings& run, WorkArray* work) {
  reset_baldix_state();
  if (work == nullptr) return -1;
  return Driver(run, *work).run();
}

// Adds the plot file lines only if a plot file was opened during the run; the status plays no
// part.
void baldix_print_file_end(const RunSettings& run, std::int32_t /*istat*/) {
  const PlotDevices& plot = baldix_state().plot;
  if (plot.plot_opened) write_plot_file_lines(run.iunit, plot.plot_file);
}

// Writes the closing lines on the terminal of a run with ibatch 0, whether or not the run
// succeeded.
void baldix_after_end(const RunSettings& run, std::int32_t /*istat*/) {
  if (run.ibatch != 0) return;
  write_line(run.iterm, "");
  if (rtrim(run.print_file).empty()) {
    write_print_file_lines(run.iterm, run.print_file);  // says why there is none
  } else {
    write_line(run.iterm, "     PRINT FILE IS : " + std::string(rtrim(run.print_file)));
  }
  const PlotDevices& plot = baldix_state().plot;
  if (plot.plot_opened) write_plot_file_lines(run.iterm, plot.plot_file);
}

bool baldix_skips_end(const RunSettings& /*run*/) { return run_flags().DEFAULTS_BATCH; }

// Writes to the console unit, since it is given only the word count and no run settings with a
// print file.
void baldix_allocation_failed(std::int32_t nwords) {
  lines(kConsoleOutput, {"", "ERROR in routine STAINIT_S: "});
  write_line(kConsoleOutput, Line()
                                 .a("Initial allocation of ")
                                 .i(nwords, 9)
                                 .a(" words memory failed.")
                                 .str());
  write_line(kConsoleOutput, "");
}

bool gbatch_requested() {
  // Line 4 of the defaults file, read before the run starts so that standard output can be kept
  // for the status lines from the first line on.
  const I32 unit = ISETMC(mc::kBatchCommandUnit);
  OpenOptions o;
  // Status Old means a missing file is an open error, which counts as not requested, and no empty
  // file is created.
  o.status = FileStatus::Old;
  o.action = FileAction::Read;
  if (units().open(unit, "ORVA_DEF.DAT", o) != 0) return false;
  // Closes the unit on each return from here on, including the early one for a short file.
  const UnitCloser closer(unit);
  std::string line;
  // Each read replaces the text, so the fourth line is what remains. A file with fewer than four
  // lines gives false.
  for (int k = 1; k <= 4; ++k) {
    if (units().read_line(unit, line) != 0) return false;
  }
  const std::string_view word = trim(line);
  // Blanks around the word are ignored, but only these two spellings count: Gbatch, for example,
  // does not.
  return word == "gbatch" || word == "GBATCH";
}

namespace STATIC_RESULTS_WRITER {
void WRITE_STATIC_RESULTS(std::string_view /*SYSID*/, std::int32_t LPU, std::int32_t& ierr) {
  // The status is -1 in every call, so WRITE_RESULTS is marked as a failed command while the run
  // itself goes on.
  ierr = -1;
  lines(LPU, {"", " ** ERROR: This ORVA distribution is built without **",
              " **        HDF5 support. Writing results to HDF5   **",
              " **        is not supported.                       **",
              ""});
}
}  // namespace STATIC_RESULTS_WRITER

const StandardProgram& baldix_program() {
  // Built at the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const StandardProgram program = {
      .iprog = prog::kBaldix,
      .summary = "finds the static equilibrium and writes the initial-condition file.",
      .menu_title = "BALDIX main menu",
      .resign_federate = &RESIGN_FEDERATE,
      .uses_work_array = true,
      .main_menu = &BALDIX,
      .allocation_failed = &baldix_allocation_failed,
      .skips_end = &baldix_skips_end,
      .print_file_end = &baldix_print_file_end,
      .after_end = &baldix_after_end,
  };
  return program;
}

}  // namespace orva
