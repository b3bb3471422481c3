#include "dynprog/fentar_driver.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/module_state.h"
#include "base/process.h"
#include "base/units.h"
#include "base/views.h"
#include "base/work_array.h"
#include "dialogue/menus.h"
#include "dynamics/pregenerated_data.h"
#include "dynamics/simulation_item.h"
#include "dynamics/time_loop.h"
#include "extlink/hla_federate.h"
#include "fields/current_setup.h"
#include "fields/lutrava.h"
#include "fields/wind_setup.h"
#include "records/keyed_records.h"
#include "runadmin/array_util.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/file_admin.h"
#include "runadmin/id_map.h"
#include "runadmin/program_end.h"
#include "runadmin/program_start.h"
#include "runadmin/result_buffers.h"
#include "runadmin/run_lock.h"
#include "runadmin/run_mark.h"
#include "runadmin/runtime_parameters.h"
#include "runadmin/sysdb_slender_waves.h"
#include "runadmin/unit_texts.h"
#include "runsetup/run_parameter_file.h"
#include "runsetup/simulation_setup.h"
#include "statics/force_routines.h"
#include "store/dms.h"
#include "store/dms_free.h"
#include "store/file_opener.h"
#include "sysdesc/initial_condition_reader.h"

namespace orva {
namespace {

using I32 = std::int32_t;
namespace sy = sysdb::isys;

constexpr I32 kItems = 4;
constexpr I32 kStoreArrays = 1000;
const std::array<std::string, kItems> kItemTexts = {
    "Read initial condition file   ", "Set simulation parameters     ",
    "Initialize simulation         ", "Time domain simulation        "};
constexpr std::array<std::string_view, 5> kCpuRows = {
    "READ INITIAL CONDITION FILE           ", "DEFINE PARAMETERS IN DYNAMIC ANALYSIS ",
    "INITIALIZE FOR TIME DOMAIN SIMULATION ", "TIME DOMAIN SIMULATION                ",
    "MISCELLANEOUS                         "};

// Words of the general system record the driver reads and writes.
constexpr auto kCurrentConditions = sy::ICUSTA;
constexpr auto kSelectedWind = sy::IWISTA;
// The run date of this program, the third of isys::kRunDatePrograms: its words from kRunDates.
constexpr I32 kRunDateOffset = 2 * sy::kRunDateWords;
constexpr auto kBuildDate = sysdb::isys_saved::kDynamicLinkDate;  // six words
constexpr auto kVersion = sysdb::isys_saved::kDynamicVersion;     // three words
constexpr auto kCosimExport = sysdb::isys_reader::kHlaLinked;
constexpr auto kCoupledAnalysis = sysdb::isys_static::kCoupledAnalysis;
constexpr I32 kWindRecordWords = sysdb::iwinpa::kRecordWords;
constexpr auto kWindModel = sysdb::iwinpa::kType;
constexpr I32 kFirstFileWindModel = 10;

bool runpar_given(const RunSettings& run) { return !rtrim(run.runpar_file).empty(); }

// The wind model of the selected wind condition, 0 without one.
I32 selected_wind_model(std::span<I32> iwa) {
  const auto isys = layout::record_view(sy::kLayout, dms::array_view<I32>(iwa, sysdb::ipdms::ISYS));
  if (isys(kSelectedWind) <= 0) return 0;
  return sysdb::record(sysdb::iwinpa::kLayout, dms::array_view<I32>(iwa, sysdb::ipdms::IWINPA),
                       isys(kSelectedWind), kWindRecordWords)(kWindModel);
}

void lines(I32 unit, std::initializer_list<std::string_view> texts) {
  for (std::string_view t : texts) write_line(unit, t);
}

class Driver {
 public:
  Driver(const StandardProgram& program, RunSettings& run, WorkArray& work)
      : program_(program), run_(run), work_(work), s_(fentar_state()) {}

  I32 run() {
    s_.cpu = {};
    total0_ = CPUTIM(0.0f);
    s_.warning = 0;
    s_.stage = 100;
    s_.last = 0;
    s_.ipdms.assign(kStoreArrays, 0);
    settle_earlier_commit();
    try {
      menu_loop();
    } catch (...) {
      // A stop of the program (the answers ended at a question) keeps what a stopped time loop
      // keeps: the steps it stored, or nothing.
      if (!file_admin_state().replacements.empty()) keep_stored_steps();
      throw;
    }
    // Files of a simulation not yet committed (a finished simulation commits its own) replace
    // the earlier ones only when the run ended well.
    if (s_.status == 0) {
      std::vector<std::string> placed;
      if (!commit_paired_replacements(run_.iterm, run_.iunit, placed)) {
        s_.stage = 8500;
        failure_end();
      }
    } else {
      discard_replacements();
    }
    return normal_end();
  }

 private:
  bool interactive() const { return run_.ibatch == 0; }

  // The pair of this system and condition in this folder that an earlier run was stopped
  // putting in place is finished or undone before this run makes its own (the run's lock keeps
  // any other run of the pair away meanwhile).
  void settle_earlier_commit() {
    if (unsafe_in_file_name(rtrim(run_.sysid)) || unsafe_in_file_name(rtrim(run_.iniid))) return;
    const std::string pre = default_file_name(3, ftype::kPregenerated, run_.sysid, run_.iniid);
    const std::string tsf = default_file_name(3, ftype::kTimeSeries, run_.sysid, run_.iniid);
    const std::vector<std::string> said =
        settle_run_commit(iwa(), work_.nwords(), pre, tsf, ISETMC(mc::kPregeneratedUnit),
                          ISETMC(mc::kTimeSeriesUnit));
    if (said.empty()) return;
    for (const I32 unit : {run_.iunit, run_.iterm}) {
      write_line(unit, "");
      for (const std::string& line : said) write_line(unit, line);
    }
  }
  std::span<I32> iwa() { return work_.all(); }

  void menu_loop() {
    std::array<I32, 2> idword = {0, 0};
    for (;;) {
      s_.status = 0;
      s_.chosen = s_.chosen > 3 ? kMenuTerminate : s_.last + 1;
      std::string title(program_.menu_title);
      MENU(run_.ifile, run_.iresu, idword, title, kItems, kItemTexts, 2, s_.chosen, s_.status);
      if (s_.status < 0) return failure_end();
      if (s_.chosen == kMenuTerminate) return;
      if (s_.chosen < 1 || s_.chosen > kItems) continue;
      const I32 item = s_.chosen;
      const float t0 = CPUTIM(0.0f);
      s_.stage = 1000 * item;
      mark_print_file();
      if (runpar_given(run_)) write_status_line(View1{std::span(kItemTexts)}(item), 0, 0);
      if (item > 1 && s_.last != item - 1) {
        out_of_order();
        if (!interactive()) return failure_end();
        continue;
      }
      bool ended = false;
      switch (item) {
        case 1: ended = !item1(t0); break;
        case 2: ended = !item2(); break;
        case 3: ended = !item3(); break;
        case 4: ended = !item4(); break;
      }
      if (item != 1) View1{std::span(s_.cpu)}(item) += CPUTIM(t0);
      if (ended) return;
      if (stop_signal() != 0 && item == 4 && s_.last == 4) {
        // The simulation had finished: the signal came while its files were put in place.
        s_.signal_after_finish = true;
        const std::string line = " *** " + signal_name(stop_signal()) +
                                 " CAME WHILE THE FINISHED RUN'S FILES WERE PUT IN PLACE : "
                                 "THE RUN ENDS AS FINISHED";
        for (const I32 unit : {run_.iunit, run_.iterm}) {
          lines(unit, {"", line});
          for (const std::string& name : placed_) {
            write_line(unit, "     PUT IN PLACE : " + visible_text(name));
          }
        }
        return;
      }
      if (stop_signal() != 0) {
        // A stop signal that came during an item ends the run after it.
        const std::string line = " *** RUN STOPPED BY " + signal_name(stop_signal());
        for (const I32 unit : {run_.iunit, run_.iterm}) lines(unit, {"", line});
        return failure_end();
      }
    }
  }

  void out_of_order() {
    const auto say = [](I32 unit) {
      lines(unit, {"", "", " *** ERROR ***", "     The menu must be given in the specified order", "",
                   ""});
    };
    say(run_.iunit);
    if (interactive()) say(run_.iterm);
  }

  void item_failure_message() {
    if (!interactive()) return;
    write_line(run_.iterm, "");
    write_line(run_.iterm, " *** ERROR *** during execution of command :");
    write_line(run_.iterm, " *** " + View1{std::span(kItemTexts)}(s_.chosen) + " ***");
    write_line(run_.iterm, "");
    write_line(run_.iterm, "     For further information confer PRINT FILE : ");
    write_line(run_.iterm, "     " + std::string(rtrim(run_.print_file)));
  }

  // Starts the run again from nothing: what an earlier cycle set up is released.
  void discard_earlier_items() {
    std::fill(iwa().begin(), iwa().end(), 0);
    s_.last = 0;
    reset_runtime_parameters();
    if (s_.wind_field) {
      I32 st = 0;
      LUTRAVA_TERMINATE_WIND(st);
      s_.wind_field = false;
    }
    adm_timint_state() = {};
    SET_IBUF(1);
    const auto say = [](I32 unit) {
      lines(unit, {"", "", " *** WARNING ***", "     All previous read data is now overwritten", "",
                   ""});
    };
    say(run_.iunit);
    if (interactive()) say(run_.iterm);
  }

  // Item 1; false when the run takes the failure end.
  bool item1(float t0) {
    if (s_.last > 0 || item1_done_) discard_earlier_items();
    item1_done_ = true;
    std::string filnam(23, ' ');
    I32 st = 0;
    REAINI(run_.sysid, run_.iniid, work_.iv(), work_.rv(), s_.ipdms, work_.nwords(), run_.namopt, 0,
           0, filnam, run_.ifile, run_.iresu, run_.ibatch, run_.iterm, run_.iunit, st);
    if (st < 0) return fail();
    const auto isys =
        layout::record_view(sy::kLayout, dms::array_view<I32>(iwa(), sysdb::ipdms::ISYS));
    set_unit_names_from_system(isys.words().all());
    for (I32 k = 1; k <= 6; ++k) {
      isys.at(sy::kRunDates, kRunDateOffset + k - 1) = View1{std::span(run_.run_date)}(k);
      isys.at(kBuildDate, k - 1) = k <= 5 ? View1{std::span(run_.link_date)}(k) : 0;
    }
    for (I32 k = 1; k <= 3; ++k) isys.at(kVersion, k - 1) = View1{std::span(kSuiteVersion)}(k);
    View1{std::span(s_.cpu)}(1) += CPUTIM(t0);
    s_.last = 1;

    if (runpar_given(run_)) {
      s_.stage = 1100;
      INIT_RUNTIMEPARAMETERS(isys(sy::NBDY), st);
      if (st < 0) return fail();
      s_.stage = 1200;
      READRUNPAR2(run_.runpar_file, kConsoleInput, run_.iunit, st);
      if (st < 0) return fail();
    }
    ARRAY_UTIL_ORVA::INITIALIZE_ORVA_ARRAY_UTIL(isys(sy::NIKBDY), isys(sy::NFIXBD), isys(sy::MAXELM));
    const I32 model = selected_wind_model(iwa());
    if (model >= kFirstFileWindModel) {
      s_.stage = 1500;
      INIWIND(isys(kSelectedWind), model, dms::array_view<I32>(iwa(), sysdb::ipdms::IWINPA).all(),
              isys(sy::kWindStationReals),
              dms::array_view<float>(iwa(), sysdb::ipdms::RWINPA).all(), run_.iunit, st);
      if (st < 0) return fail();
      s_.wind_field = true;
    }
    if (isys(kCurrentConditions) > 0) {
      s_.stage = 1300;
      INICM(work_.iv(), work_.rv(), s_.ipdms, isys.words().all(), isys(kCurrentConditions),
            run_.iunit, st);
      if (st < 0) {
        if (!interactive()) return fail();
        item_failure_message();
        st = 0;
      }
    }
    std::string hla(255, ' ');
    I32 n = 0;
    ENVGET("HLA_EXPORT", hla, n);
    if (n > 0) {
      const std::size_t first = hla.find_first_not_of(' ');
      const std::string_view word =
          first == std::string::npos ? std::string_view{} : std::string_view(hla).substr(first, 3);
      if (word == "OFF" || word == "off") isys(kCosimExport) = 0;
    }
    s_.coupled = isys(kCoupledAnalysis);
    return true;
  }

  bool item2() {
    I32 st = 0;
    DEFDYN(iwa(), run_.ifile, run_.iresu, run_.ibatch, run_.iterm, run_.iunit, st);
    if (st < 0) {
      item_failure_message();
      return fail();
    }
    s_.last = 2;
    return true;
  }

  bool item3() {
    I32 st = 0;
    SimulationFiles files{run_.sysid, run_.iniid, run_.namopt, run_.ifile, run_.iresu,
                          run_.ibatch, run_.iterm, run_.iunit};
    files.replacement = true;
    SIMINI(iwa(), adm_timint_state().KEY, files, st);
    run_.ifile = files.ifile;
    run_.iresu = files.iresu;
    if (st < 0) {
      item_failure_message();
      return fail();
    }
    s_.last = 3;
    WRIPRE(iwa(), run_.iunit, st);
    if (st < 0) return fail();
    DMSFR5(iwa(), 11, -899, 0, 0, 0, s_.stage, st);
    if (st < 0) return fail();
    std::fill(iwa().begin(), iwa().end(), 0);
    RESET_MAP();
    return true;
  }

  bool item4() {
    if (s_.coupled > 0) {
      if (runpar_given(run_)) {
        s_.chosen = kMenuTerminate;
        return false;
      }
      lines(run_.iterm, {"", "",
                         "     !-------------------------------------------------------------!",
                         "     !  WARNING: Specified option is illegal when ORVA is applied  !",
                         "     !           in combination with GORVAL for coupled analysis.  !",
                         "     !-------------------------------------------------------------!"});
      return true;
    }
    RunOutput out{run_.ibatch, run_.iterm, run_.iunit, runpar_given(run_), run_.sysid, run_.iniid};
    I32 st = 0;
    ADM_TIMINT(iwa(), s_.ipdms, work_.nwords(), run_.ifile, run_.iresu, out, s_.warning, st);
    if (st < 0) {
      keep_stored_steps();
      return fail();
    }
    // The finished simulation replaces the earlier files now: what is answered at the menu
    // after it cannot undo it.
    if (!commit_paired_replacements(run_.iterm, run_.iunit, placed_)) {
      s_.stage = 8500;
      return fail();
    }
    s_.last = 4;
    s_.chosen = kMenuTerminate;
    return true;
  }

  bool fail() {
    failure_end();
    return false;
  }

  // A simulation that failed or was stopped in its time loop keeps the steps it stored, under
  // the files' temporary names, beside the earlier files; one that stored none leaves nothing.
  void keep_stored_steps() {
    const I32 steps = timint_stored_steps();
    std::vector<std::string> earlier;
    for (const auto& [temporary, final_name] : file_admin_state().replacements) {
      std::error_code ec;
      if (std::filesystem::exists(final_name, ec)) earlier.push_back(final_name);
    }
    std::vector<std::pair<std::string, std::string>> kept;
    std::vector<std::string> text;
    if (steps <= 0) {
      discard_replacements();
      text.push_back(" *** WARNING ***  THE RUN STORED NO TIME STEP : NONE OF ITS FILES IS KEPT");
    } else if (!keep_replacements(kept)) {
      text.push_back(" *** WARNING ***  THE RUN'S FILES ARE NOT WHOLE : NONE OF THEM IS KEPT");
    } else {
      text.push_back(" *** WARNING ***  THE RUN DID NOT FINISH : THE STEPS IT STORED ARE KEPT");
      text.push_back(Line().a("     TIME STEPS STORED :").i(steps, 10).str());
      for (const auto& [temporary, final_name] : kept) {
        text.push_back("     IN FILE : " + visible_text(temporary));
      }
    }
    for (const std::string& name : earlier) {
      text.push_back("     THE EARLIER FILE IS KEPT : " + visible_text(name));
    }
    for (const I32 unit : {run_.iunit, run_.iterm}) {
      write_line(unit, "");
      for (const std::string& line : text) write_line(unit, line);
    }
  }

  // The print file's length when the current item started: the cause of its failure follows.
  void mark_print_file() {
    std::string text;
    std::int64_t size = 0;
    if (units().written_text(run_.iunit, -1, 0, text, size) == 0) print_mark_ = size;
  }

  // The cause of a failure as the print file gives it, for the screen: of the error lines
  // written since the item started, the last one (with the lines that go with it) before the
  // first routine's return line, which is where the failure begins to be passed up (an opener's
  // own line comes before the line that names the file and why). Nothing when the screen has
  // shown it already.
  std::vector<std::string> failure_cause() const {
    constexpr std::size_t kMostBytes = 1 << 20;
    constexpr std::size_t kMostLines = 4;
    std::string text;
    std::int64_t size = 0;
    if (units().written_text(run_.iunit, print_mark_, kMostBytes, text, size) != 0) return {};
    std::vector<std::string> cause;  // the last error line so far, with its lines
    bool open = false;
    std::size_t at = 0;
    while (at < text.size()) {
      const std::size_t end = std::min(text.find('\n', at), text.size());
      const std::string line(rtrim(std::string_view(text).substr(at, end - at)));
      at = end + 1;
      if (line.find("*** ERROR RETURN FROM ROUTINE") != std::string::npos) break;
      if (line.find("*** ERROR") != std::string::npos) {
        cause = {line};
        open = true;
      } else if (open && !line.empty() && line.find("*** ") == std::string::npos &&
                 cause.size() < kMostLines) {
        cause.push_back(line);
      } else {
        open = false;
      }
    }
    if (!cause.empty() && units().console_showed(cause.front())) return {};
    return cause;
  }

  void failure_end() {
    s_.status = -1;
    discard_replacements();
    lines(run_.iterm, {"", " *** ERROR *** during FENTAR simulation"});
    for (const std::string& line : failure_cause()) write_line(run_.iterm, line);
    lines(run_.iterm, {"", "     For further information confer PRINT FILE : "});
    write_line(run_.iterm, "     " + std::string(rtrim(run_.print_file)));
    ERRMES("FENTAR", s_.stage, run_.iunit, s_.status);
  }

  I32 normal_end() {
    View1<float> cpu{std::span(s_.cpu)};
    cpu(6) = CPUTIM(total0_);
    cpu(5) = cpu(6) - cpu(1) - cpu(2) - cpu(3) - cpu(4);
    s_.stage = 8510;
    if (s_.wind_field) {
      I32 st = 0;
      LUTRAVA_TERMINATE_WIND(st);
      s_.wind_field = false;
    }
    const auto table = [&](I32 unit) {
      const std::string rule = "     " + std::string(46, '-');
      lines(unit, {"", "", "     CPU  TIME  LOG  SECONDS     F E N T A R", rule});
      for (I32 k = 1; k <= 5; ++k) {
        write_line(unit, Line().a("     ").a(View1{std::span(kCpuRows)}(k)).f(cpu(k), 8, 1).str());
      }
      write_line(unit, rule);
      write_line(unit,
                 Line().a("     TOTAL                                 ").f(cpu(6), 8, 1).str());
      write_line(unit, "     " + std::string(46, '='));
    };
    table(run_.iunit);
    if (interactive()) table(run_.iterm);
    if (s_.status != 0) return s_.status;
    return s_.warning > 0 ? s_.warning : 0;
  }

  const StandardProgram& program_;
  RunSettings& run_;
  WorkArray& work_;
  FentarState& s_;
  float total0_ = 0.0f;
  bool item1_done_ = false;
  std::vector<std::string> placed_;  // the files the finished simulation put in place
  std::int64_t print_mark_ = 0;
};

}  // namespace

FentarState& fentar_state() {
  return module_instance<FentarState>([] { fentar_state() = {}; });
}

std::int32_t run_fentar(const StandardProgram& program, RunSettings& run, WorkArray* work) {
  fentar_state() = {};
  if (work == nullptr) return -1;
  // Ctrl-C or a termination ends the current step and keeps what the run stored.
  catch_stop_signals();
  // The dynamic force sum, and the static one for the static mode of the system-matrix assembly.
  install_force_routines(run.nrpri, run.test_names, run.test_amounts);
  return Driver(program, run, *work).run();
}

void fentar_after_end(const RunSettings& run, std::int32_t istat) {
  const FentarState& s = fentar_state();
  if (runpar_given(run)) {
    // A final status below 0 also comes from a file the run could not write whole.
    const char* text = s.status != 0 || s.warning < 0 || istat < 0
                           ? "FINISHED - ERROR TERMINATION"
                           : (s.warning > 0 ? "FINISHED - WARNING" : "FINISHED - OK");
    write_status_line(text, 0, 0);
  }
  if (run.ibatch == 0) {
    write_line(run.iterm, "");
    write_print_file_lines(run.iterm, run.print_file);
  }
  if (stop_signal() != 0 && !s.signal_after_finish) {
    release_run_lock();
    write_line(run.iterm, "");
    write_line(run.iterm, " *** FENTAR STOPPED BY " + signal_name(stop_signal()) +
                              " : THE LOCK " + run_lock_name(run.sysid, run.iniid) +
                              " IS RELEASED");
  }
}

void fentar_allocation_failed(std::int32_t nwords) {
  write_line(kConsoleOutput, "");
  write_line(kConsoleOutput, "ERROR in routine DYNINIT_S: ");
  write_line(kConsoleOutput,
             Line().a("Initial allocation of ").i(nwords, 9).a(" words memory failed.").str());
  write_line(kConsoleOutput, "");
}

void ELIMOT(std::span<const std::int32_t> LIST, std::span<std::int32_t, 6> FLAGS, std::int32_t LPU,
            std::int32_t& ierr) {
  const View1<const I32> list(LIST);
  const View1<I32> flags(FLAGS);
  if (list.size() < 1) return;
  const I32 n = std::min(list(1), list.size() - 1);
  for (I32 k = 1; k <= n; ++k) {
    const I32 dof = list(k + 1);
    if (dof < 1 || dof > 6) {
      ierr = -1;
      ERRMES("ELIMOT", 1000, LPU, ierr);
      return;
    }
    flags(dof) = 0;
  }
}

const StandardProgram& fentar_program() {
  static const StandardProgram program = {
      .iprog = prog::kFentar,
      .summary = "simulates the motions in time and writes the time-series file.",
      .menu_title = "FENTAR main menu    ",
      .resign_federate = &RESIGN_FEDERATE,
      .uses_work_array = true,
      .main_menu = &run_fentar,
      .allocation_failed = &fentar_allocation_failed,
      .after_end = &fentar_after_end,
  };
  return program;
}

}  // namespace orva
