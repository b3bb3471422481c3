/*
 * Runs the dialogue that picks a stored response series and shows it as a time series, as
 * statistics or as a spectrum. ANALYS builds an Analysis, whose run() loops over a menu; the
 * choices fill the AnalysisSetup shared through analysis_setup(), and "Analyse" works from it. The
 * setup outlives the call: entry() resets the selection and the time window, while the answers
 * kept by RSTAST and RSPEC return as defaults. An analysis allocates its arrays, reads the series,
 * converts or transforms them, and then filters, evaluates and shows them one by one, and each
 * step relies on the one before.
 */
#include "postproc/series_analysis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "dialogue/text_questions.h"
#include "dialogue/value_questions.h"
#include "postproc/analysis_kernels.h"
#include "postproc/channel_names.h"
#include "postproc/plot_texts.h"
#include "postproc/series_conditioning.h"
#include "postproc/spectral_kernels.h"
#include "postproc/spectrum_output.h"
#include "postproc/statistics_output.h"
#include "records/plot_file.h"
#include "records/plot_text.h"
#include "records/scratch_arrays.h"
#include "runadmin/channel_groups.h"
#include "runadmin/defaults_file.h"
#include "runadmin/dp_records.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/program_start.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_positioning.h"
#include "runadmin/test_print_frame.h"
#include "runadmin/unit_texts.h"
#include "store/dms.h"

namespace orva {

namespace {

using I32 = std::int32_t;

// Frames a routine with trace lines when its test-print amount is positive; a table without
// entries frames nothing.
TestPrintFrame trace_frame(std::string_view name, const TestPrintTable& test, I32 lpu) {
  // A negative entry count is taken as an empty table.
  return TestPrintFrame(name, std::max(test.nrpri, 0), test.names, test.amounts, lpu);
}

// One integer through INPUT within LO..HI, the default in and the answer out; the status
// (positive statuses, a kept default, count as success).
I32 ask_integer(I32& IFILE, I32& IRESU, std::string_view prompt, I32 lo, I32 hi, I32& value) {
  std::array<I32, 2> idword = {0, 0};
  const std::array<std::string, 1> prompts = {std::string(prompt)};
  const std::array<float, 2> limits = {static_cast<float>(lo), static_cast<float>(hi)};
  std::array<float, 1> rval = {0.0f};
  std::array<I32, 1> ival = {value};
  std::array<std::string, 1> cval = {std::string(16, ' ')};
  I32 st = 0;
  INPUT(IFILE, IRESU, idword, "", 1, "I", prompts, limits, rval, ival, cval, st);
  // On failure value still holds the default it came in with.
  if (st < 0) return st;
  value = ival[0];
  return 0;
}

// The order is the meaning of IOP: 1 time series, 2 statistics, 3 spectrum. The switch in
// one_series() relies on it.
const std::array<std::string, 3> kOutputTypes = {"Time series", "Statistic analysis",
                                                 "Spectral analysis"};

}  // namespace

// Tells whether there is a simulated series to analyse. Storage codes 1 and 3 are enough by
// themselves; with another code the last step must lie after the first, so NTS1 = NTS2 = 1 gives
// false.
bool LSIM(I32 NTS1, I32 NTS2, I32 ICAL) { return ICAL == 1 || ICAL == 3 || NTS2 > NTS1; }

void write_analysed_interval(float T1, float T2, I32 UNIT) {
  write_line(UNIT, Line()
                       .x(5)
                       .a(pad("Analysed time interval:", 23))
                       .f(T1, 8, 1)
                       .a(" (s) - ")
                       .f(T2, 8, 1)
                       .a(" (s)")
                       .str());
}

// Asks for the output type. LPLOT is cleared first and set only after a valid choice, so a failed
// menu leaves no plot requested and IOP unchanged.
void ROUTPA(I32& IOP, bool& LPLOT, bool& LSCND, I32& IFILE, I32& IRESU, const TestPrintTable& test,
            I32 LPU, I32& ierr) {
  // The frame needs a name: a temporary would be destroyed at the end of this statement and close
  // the trace before the routine had done its work.
  const TestPrintFrame trace = trace_frame("ROUTPA", test, LPU);
  LPLOT = false;
  LSCND = false;
  const std::array<std::string, 9> help = {"Print amount to SCREEN can be modified",
                                           "with VOKA parameter IRESU.",
                                           "",
                                           "Print amount to FILE can be modified",
                                           "with VOKA parameter IFILE.",
                                           "",
                                           "If SPECTRAL ANALYSIS is chosen,",
                                           "the analysis will be based on ",
                                           "the first 2**n first values."};
  DISTEX(2, 0, static_cast<I32>(help.size()), help);
  std::array<I32, 2> idword = {0, 0};
  std::string title = "Selection of output type";
  I32 choice = 1;
  I32 st = 0;
  MENU(IFILE, IRESU, idword, title, 3, kOutputTypes, 0, choice, st);
  // This menu has no way out by 0, so such a choice is a failure too; IOP is used below as an
  // index from 1 to 3.
  if (st < 0 || choice < 1 || choice > 3) {
    ierr = -1;
    ERRMES("ROUTPA", 1000, LPU, ierr);
    return;
  }
  IOP = choice;
  LPLOT = true;
  ierr = 0;
  if (IFILE > 1) {
    PRILFD(1, LPU);
    PRIINT("Selection of output type", "IOP   ", IOP, 0, View1{kOutputTypes}(IOP), LPU);
  }
}

// Asks for the length, start and jump of the part to analyse, each question limited by the answers
// before it. With 1024 stored steps and 400 wanted, the start is offered as 1024 - 400 + 1 = 625
// and the jump may be 1 to 200.
void RTSTEP(I32 NTS1, I32 NTS2, I32 N, I32 ICAL, I32& ITS1, I32& NTSFIL, I32& ITJUMP, I32& NSAMP,
            float DT, I32& IFILE, I32& IRESU, const TestPrintTable& test, I32 LPU, I32& ierr) {
  const TestPrintFrame trace = trace_frame("RTSTEP", test, LPU);
  const std::array<std::string, 2> head = {"Specify part of time series to analyse",
                                           std::string(38, '-')};
  DISTEX(2, 0, 2, head);
  const auto fail = [&](I32 label) {
    ierr = -1;
    ERRMES("RTSTEP", label, LPU, ierr);
  };
  I32 stored = 0;  // steps stored
  I32 last = 0;    // the last stored step
  // Codes 1 and 3 hold 2**N steps counted from 1; code 2 holds the steps NTS1 to NTS2.
  if (ICAL == 1 || ICAL == 3) {
    // Checked before the shift: a negative N is undefined there, and 2**31 does not fit the 32-bit
    // count.
    if (N < 0 || N > 30) return fail(8010);
    stored = I32{1} << N;
    last = stored;
  } else if (ICAL == 2) {
    stored = NTS2 - NTS1 + 1;
    last = NTS2;
  } else {
    write_line(LPU, Line().x(5).a("ICAL = ").i(ICAL, 5).a(" VALUE OUT OF ORDER").str());
    return fail(8010);
  }
  // Code 2 with NTS2 before NTS1 leaves no steps, and the first question would have an empty
  // range.
  if (stored < 1) {
    write_line(LPU, Line().x(5).a("ICAL = ").i(ICAL, 5).a(" VALUE OUT OF ORDER").str());
    return fail(8010);
  }
  I32 ntsfil = stored;
  if (ask_integer(IFILE, IRESU, "Number of time steps", 1, stored, ntsfil) < 0) return fail(1100);
  NTSFIL = ntsfil;
  if (IFILE > 1) PRIINT("Number of time steps", "NTSFIL", NTSFIL, 0, "", LPU);
  // The default start places the window at the end of the stored steps.
  I32 its1 = last - NTSFIL + 1;
  // The lower limit is 1 for code 2 as well, although its steps begin at NTS1; analyse() turns
  // such a window down later.
  if (ask_integer(IFILE, IRESU, "Start time step", 1, last - NTSFIL + 1, its1) < 0) {
    return fail(1000);
  }
  ITS1 = its1;
  if (IFILE >= 2) {
    PRILFD(1, LPU);
    write_line(LPU, Line().x(5).a("Time step parameters :").str());
    write_line(LPU, Line().x(5).a(std::string(22, '-')).str());
    PRIINT("Start time step", "ITS1", ITS1, 0, "", LPU);
  }
  // The limit is kept at 1 or more so that a single step still leaves a valid answer.
  I32 jump = 1;
  if (ask_integer(IFILE, IRESU, "Jump parameter", 1, std::max(NTSFIL / 2, 1), jump) < 0) {
    return fail(1200);
  }
  ITJUMP = jump;
  // Rounds up, because the first step always counts: 10 steps with jump 3 take steps 1, 4, 7 and
  // 10, and (3 + 10 - 1) / 3 = 4.
  NSAMP = (ITJUMP + NTSFIL - 1) / ITJUMP;
  if (IFILE > 1) {
    PRIINT("Jump parameter", "ITJUMP", ITJUMP, 0, "", LPU);
    PRIREA("Time step increment", "DT", DT, 0, "(T)", LPU);
    PRILFD(1, LPU);
  } else if (IFILE == 1) {
    // Step 1 is time 0, so start step 101 with DT 0.5 begins at 50 s.
    const float t1 = static_cast<float>(ITS1 - 1) * DT;
    PRILFD(1, LPU);
    write_analysed_interval(t1, t1 + static_cast<float>(NSAMP * ITJUMP) * DT, LPU);
  }
  ierr = 0;
}

// Asks for the classes of the distribution function. The answers are stored in the shared setup
// and offered as defaults next time; on failure neither they nor the outputs change.
void RSTAST(I32& NCL, float& XCMIN, float& XCMAX, I32& IFILE, I32& IRESU,
            const TestPrintTable& test, I32 LPU, I32& ierr) {
  const TestPrintFrame trace = trace_frame("RSTAST", test, LPU);
  AnalysisSetup& s = analysis_setup();
  View1<float> kept{std::span(s.class_answers)};
  // A negative class count marks that nothing has been answered yet; the defaults are then 20
  // classes from -3 to 3 standard deviations.
  const bool first = kept(1) < 0.0f;
  std::array<I32, 2> idword = {0, 0};
  const std::array<std::string, 3> prompts = {"No. of classes", "Lower bound, standard deviations",
                                               "Upper bound, standard deviations"};
  // Lower and upper limit for each question in turn, so the class count runs from 0 to 40.
  const std::array<float, 6> limits = {0.0f, 40.0f, -10.0f, 10.0f, -10.0f, 10.0f};
  std::array<float, 3> rval = {0.0f, first ? -3.0f : kept(2), first ? 3.0f : kept(3)};
  // "IRR" makes the first answer an integer and the other two reals. Each answer uses the slot of
  // its question, so ival[0], rval[1] and rval[2] carry values and the other slots are fillers.
  std::array<I32, 3> ival = {first ? 20 : static_cast<I32>(kept(1)), 0, 0};
  std::array<std::string, 3> cval = {std::string(16, ' '), std::string(16, ' '),
                                     std::string(16, ' ')};
  I32 st = 0;
  INPUT(IFILE, IRESU, idword, "Distribution function parameters", 3, "IRR", prompts, limits,
        rval, ival, cval, st);
  if (st < 0) {
    ierr = -1;
    ERRMES("RSTAST", 1000, LPU, ierr);
    return;
  }
  NCL = ival[0];
  XCMIN = rval[1];
  XCMAX = rval[2];
  // Kept as a real beside the bounds; counts up to 40 are exact in a float.
  kept(1) = static_cast<float>(NCL);
  kept(2) = XCMIN;
  kept(3) = XCMAX;
  ierr = 0;
  if (IFILE > 1) {
    PRILFD(1, LPU);
    PRITEX("Statistical parameters :", LPU);
    PRITEX(std::string(24, '-'), LPU);
    PRIINT("No. of classes", "NCL   ", NCL, 0, "", LPU);
    PRIREA("Lower bound, standard deviations", "XCMIN ", XCMIN, 0, "", LPU);
    PRIREA("Upper bound, standard deviations", "XCMAX ", XCMAX, 0, "", LPU);
    PRILFD(1, LPU);
  }
}

// Asks for the smoothing and for the duration used for the expected largest value. DUR(1) comes in
// as the duration of the series and is left alone; DUR(2) receives the answer.
void RSPEC(I32& MSM, std::span<float, 2> DUR, I32& IFILE, I32& IRESU, const TestPrintTable& test,
           I32 LPU, I32& ierr) {
  const TestPrintFrame trace = trace_frame("RSPEC", test, LPU);
  AnalysisSetup& s = analysis_setup();
  View1<float> kept{std::span(s.spectrum_answers)};
  View1<float> dur{DUR};
  // The series' own duration is the default until an earlier answer has been kept.
  float timdur = dur(1);
  MSM = 0;
  if (kept(1) >= 0.0f) {
    MSM = static_cast<I32>(kept(1));
    timdur = kept(2);
  }
  const auto fail = [&](I32 label) {
    ierr = -1;
    ERRMES("RSPEC", label, LPU, ierr);
  };
  // A failing question is a failure whatever the print amount: nothing half asked is kept.
  I32 msm = MSM;
  if (ask_integer(IFILE, IRESU, "Smoothing parameter - MSM", 0, 1000, msm) < 0) {
    return fail(IFILE > 1 ? 110 : 105);
  }
  MSM = msm;
  kept(1) = static_cast<float>(MSM);
  if (IFILE >= 1) {
    PRILFD(1, LPU);
    PRIINT("Smoothing parameter", "MSM", MSM, 0, "", LPU);
    if (IFILE > 1) PRILFD(1, LPU);
  }
  if (IRESU > 2) {
    const std::array<std::string, 3> lines = {"The expexted largest will be calculated for the",
                                              "duration of the time series, in addition it",
                                              "will be calculated for the duration time : TIMDUR"};
    DISTEX(1, 1, 3, lines);
  }
  std::array<I32, 2> idword = {0, 0};
  const std::array<std::string, 1> prompts = {"Duration of expected largest (T)"};
  // The upper limit lies just below the float range, so in practice only negative durations are
  // refused.
  const std::array<float, 2> limits = {0.0f, 1.0e38f};
  std::array<float, 1> rval = {timdur};
  std::array<I32, 1> ival = {0};
  std::array<std::string, 1> cval = {std::string(16, ' ')};
  I32 st = 0;
  INPUT(IFILE, IRESU, idword, "", 1, "R", prompts, limits, rval, ival, cval, st);
  if (st < 0) return fail(110);
  dur(2) = rval[0];
  kept(2) = rval[0];
  ierr = 0;
  if (IFILE > 1) {
    PRILFD(1, LPU);
    PRIREA("Duration of expected largest", "TIMDUR", dur(2), 0, "(T)", LPU);
    PRILFD(1, LPU);
  }
}

// The analysis driver.

namespace {

// Replaces the whole setup, the kept answers included; analysis_setup() hands this function to
// module_instance.
void reset_analysis_setup() { analysis_setup() = AnalysisSetup{}; }

// The spectral-density unit of a series of unit UNIT (a unit text in parentheses): its square
// per angular frequency, "(U)**2*<time>/rad"; blank for a series without a unit.
std::string spectrum_unit_of(std::string_view unit) {
  // With seconds as the time unit "(m)" becomes "(m)**2*s/rad". A blank time unit is written as
  // "T".
  const std::string u(rtrim(unit));
  if (u.empty()) return std::string(15, ' ');
  std::string time(rtrim(unit_names().time));
  if (time.empty()) time = "T";
  const std::string text = u + "**2*" + time + "/rad";
  // Pads to 15 characters at least; a longer unit is kept whole instead of being cut.
  return pad(text, std::max<std::size_t>(15, text.size()));
}

constexpr I32 kBodyNamespace = 1;
// The analysis arrays: the record buffer, the series, the class arrays, the spectrum and the
// work of the kernels.
constexpr I32 kBuffer = 900;
constexpr I32 kSeries = 901;
// The first of seven class arrays, 902 to 908, reached as kClassFirst + 0 to + 6; the next number
// in use therefore has to be 909.
constexpr I32 kClassFirst = 902;
constexpr I32 kFrequencies = 909;
constexpr I32 kSpectrum = 910;
constexpr I32 kKernelWork = 911;

// The order gives the choices 1 to 6 that run() switches on; a new entry needs its case there and
// a higher count in the MENU call.
const std::array<std::string, 6> kEntries = {
    "Channel selection",        "Output type",          "Time step parameters",
    "Derivation specification", "Filter specification", "Analyse"};

// The state of one ANALYS call. The XY flag and the print amounts are references to the caller's
// variables, so changes made in the dialogue reach the caller, and s_ refers to the setup that
// lasts beyond the call.
class Analysis {
 public:
  Analysis(const AnalysisRun& run, bool& xy, I32& ifile, I32& iresu, I32 iterm,
           const TestPrintTable& test, I32 lpu)
      : run_(run), xy_(xy), ifile_(ifile), iresu_(iresu), iterm_(iterm), test_(test), lpu_(lpu),
        s_(analysis_setup()) {}

  // Loops until choice 0 or a selection without an object, both of which return 0; a negative
  // status returns -1 through fail(). Each setting moves the suggested next choice on to 6,
  // "Analyse".
  I32 run() {
    entry();
    for (;;) {
      I32 st = 0;
      std::string title = "Selection of analysis";
      I32 choice = s_.next;
      MENU(ifile_, iresu_, idword_, title, 6, kEntries, 1, choice, st);
      if (st < 0) return fail();
      switch (choice) {
        case 0:
          return 0;
        case 1:
          // Cleared before the question, so that an XY choice made earlier does not carry over to
          // the new channel.
          xy_ = false;
          s_.sel.lxytra = false;
          RIDCHA(tables(), s_.sel, ifile_, iresu_, iterm_, test_, lpu_, st);
          if (st < 0) return fail();
          // Object 0 means that no channel was chosen; this ends the whole dialogue as a success.
          if (s_.sel.ibdy == 0) return 0;
          xy_ = s_.sel.lxytra;
          // The count starts again from what is stored for the new channel, since an answer given
          // for the previous one does not apply.
          s_.nder = s_.sel.irsder;
          s_.next = 6;
          break;
        case 2:
          ROUTPA(s_.iop, s_.lplot, second_, ifile_, iresu_, test_, lpu_, st);
          // Statistics and spectra have questions of their own, asked only when the output type
          // was answered with status 0.
          if (st == 0 && s_.iop == 2) {
            RSTAST(s_.ncl, s_.xcmin, s_.xcmax, ifile_, iresu_, test_, lpu_, st);
          }
          if (st == 0 && s_.iop == 3) {
            RSPEC(s_.msm, s_.duration, ifile_, iresu_, test_, lpu_, st);
          }
          if (st < 0) return fail();
          s_.next = 6;
          break;
        case 3:
          RTSTEP(nts1(), nts2(), word650(dynarr::simpar::NFFT), ical(s_.sel.iresp, s_.sel.ibdy), s_.its1,
                 s_.ntsfil, s_.itjump, s_.nsamp, stored_dt(), ifile_, iresu_, test_, lpu_, st);
          if (st < 0) return fail();
          // The start, increment and duration follow from the answers just given and have to be
          // renewed before the next analysis or spectrum question uses them.
          window_times();
          // RTSTEP has printed the interval or its parameters already, so analyse() does not print
          // it again.
          s_.interval_printed = true;
          s_.next = 6;
          break;
        case 4:
          // The count is the stored derivation and the last answer; answers do not add up.
          s_.nder = s_.sel.irsder;
          RDERIV(s_.ideriv, s_.nder, ifile_, iresu_, test_.nrpri, test_.names, test_.amounts,
                 lpu_, st);
          if (st < 0) return fail();
          s_.next = 6;
          break;
        case 5:
          SPFILT(s_.ifilt, s_.ipass, s_.cutper, s_.cutran, ifile_, iresu_, test_.nrpri,
                 test_.names, test_.amounts, lpu_, st);
          if (st < 0) return fail();
          // The suffix is renewed only when the filter is on; the texts that use it test ifilt
          // first, so an old suffix does not show.
          if (s_.ifilt == 1) s_.suffix = s_.ipass == 1 ? " - HP filtered" : " - LP filtered";
          s_.next = 6;
          break;
        case 6:
          if (!analyse()) return fail();
          break;
        default:
          break;
      }
    }
  }

 private:
  std::span<const I32> ints(I32 a) const {
    return dms::array_view<const I32>(std::span<const I32>(run_.iwa), a).all();
  }
  // Built afresh for each use, so the views follow the arrays where they lie in the work array at
  // that moment.
  ChannelTables tables() const {
    namespace sy = sysdb::isys;
    ChannelTables t;
    t.isys = ints(sysdb::ipdms::ISYS);
    t.nwbdy = counter(sy::NIKBDY);
    t.kbdy = ints(sysdb::ipdms::KBDY);
    t.nwcpl = counter(sy::NIKCPL);
    t.kcpl = ints(sysdb::ipdms::KCPL);
    t.ndir = counter(sysdb::isys_body::kTrfDirections);
    t.dirs = dms::array_view<const float>(std::span<const I32>(run_.iwa), dynarr::kDirectionLists)
                 .all();
    t.kdyn = ints(sysdb::ipdms::KDYN);
    t.irstor = ints(dynarr::kChannelTable);
    t.l = run_.nresp;
    t.ichst = ints(dynarr::kComponentCodes);
    return t;
  }
  // Word w of the system counters, of the simulation parameters and of the integration
  // record (0 outside them).
  I32 counter(layout::word_t<sysdb::isys::kLayout> w) const {
    return layout::record_view(sysdb::isys::kLayout, View1<const I32>(ints(sysdb::ipdms::ISYS)))
        .get_or(w, 0);
  }
  I32 word650(layout::word_t<dynarr::simpar::kLayout> w) const {
    return layout::record_view(dynarr::simpar::kLayout,
                               View1<const I32>(ints(dynarr::kSimulationParameters)))
        .get_or(w, 0);
  }
  I32 step_word(layout::word_t<dynarr::intint::kLayout> w) const {
    return layout::record_view(dynarr::intint::kLayout,
                               View1<const I32>(ints(dynarr::kIntegrationInts)))
        .get_or(w, 0);
  }
  I32 nts1() const { return step_word(dynarr::intint::ISTART); }
  I32 nts2() const { return step_word(dynarr::intint::kLastStep); }
  float stored_dt() const {
    return layout::record_view(dynarr::intreal::kLayout,
                               dms::array_view<const float>(std::span<const I32>(run_.iwa),
                                                            dynarr::kIntegrationReals))
        .get_or(dynarr::intreal::DT, 0.0f);
  }
  // The storage code of a response type of an object.
  I32 ical(I32 iresp, I32 ibdy) const {
    // The table holds run_.nresp codes for each object in turn: with 40 response types, type 3 of
    // object 2 is entry 43. The index is worked out in 64 bits so that the product cannot
    // overflow, and an entry outside the table gives 0.
    return View1<const I32, std::int64_t>(ints(dynarr::kChannelKinds))
        .get_or((static_cast<std::int64_t>(ibdy) - 1) * run_.nresp + iresp, 0);
  }
  // The count and first series of a response type of an object.
  std::pair<I32, I32> group(I32 iresp, I32 ibdy) const {
    const View1<const I32, std::int64_t> t(ints(dynarr::kChannelTable));
    // Two words for each entry, count then first series: type 3 of object 1 takes words 5 and 6.
    const std::int64_t at = 2 * ((static_cast<std::int64_t>(ibdy) - 1) * run_.nresp + iresp) - 1;
    return {t.get_or(at, 0), t.get_or(at + 1, 0)};
  }

  void window_times() {
    // The increment includes the jump, but the start counts stored steps. With a stored DT of 0.5,
    // jump 2, start step 11 and 100 samples the increment is 1, the start 5 and the duration 100.
    s_.dt = static_cast<float>(s_.itjump) * stored_dt();
    s_.start = static_cast<float>(s_.its1 - 1) * stored_dt();
    s_.duration[0] = static_cast<float>(s_.nsamp) * s_.dt;
  }

  // Sets the defaults for a new dialogue: the full time window, response type 33 of object 1, and
  // plain time series output without filter or derivation.
  void entry() {
    s_.nbdy = counter(sysdb::isys::NBDY);
    const I32 ical29 = ical(29, 1);
    // The storage code of type 29 for object 1 decides the window: NT steps from step 1, or the
    // steps from first to last for code 2.
    if (ical29 == 1 || ical29 == 3 || nts1() == 0) {
      s_.its1 = 1;
      s_.ntsfil = word650(dynarr::simpar::NT);
    } else if (ical29 == 2) {
      s_.its1 = nts1();
      s_.ntsfil = nts2() - nts1() + 1;
    }
    s_.itjump = 1;
    // With a jump of 1 each step is a sample; this has to be set before window_times(), which uses
    // both values.
    s_.nsamp = s_.ntsfil;
    window_times();
    s_.sel.iresp = 33;
    s_.sel.ibdy = 1;
    s_.sel.idof = 1;
    s_.sel.ichan = 0;
    // Looking up the first series here lets "Analyse" be chosen before any channel has been
    // selected.
    s_.sel.ich = group(s_.sel.iresp, s_.sel.ibdy).second;
    s_.sel.nchan = 1;
    s_.sel.ltrans = false;
    s_.interval_printed = false;
    s_.iop = 1;
    s_.ifilt = 0;
    s_.ideriv = 0;
    s_.lplot = true;
    s_.next = 1;
  }

  void screen_message(std::string_view a, std::string_view b) {
    write_line(iterm_, "");
    write_line(iterm_, Line().x(5).a(a).str());
    write_line(iterm_, Line().x(5).a(b).str());
    write_line(iterm_, "");
  }

  // "Analyse"; false after a failure (label_ names the step).
  bool analyse() {
    // The transformation to a point takes six series in and leaves its result in the first three.
    if (s_.sel.ltrans) s_.sel.nchan = 6;
    const I32 code = ical(s_.sel.iresp, s_.sel.ibdy);
    // Nothing to analyse is not a failure: the user is told and the menu comes back with the
    // channel selection suggested.
    if (!LSIM(nts1(), nts2(), code)) {
      screen_message("Time domain simulation has not been run,",
                     "further analysis of selected response is skipped.");
      s_.next = 1;
      return true;
    }
    // Guards the read below. With steps 5 to 104 stored, a window of 10 steps from step 100 would
    // end at 109 and is refused. The menu then suggests the time step question.
    if (code == 2 && (s_.its1 < nts1() || s_.its1 + s_.ntsfil - 1 > nts2())) {
      screen_message("Selected time steps outside range", "used in time domain simulation");
      s_.next = 3;
      return true;
    }
    const float t1 = static_cast<float>(s_.its1 - 1) * stored_dt();
    const float t2 = t1 + static_cast<float>(s_.nsamp) * s_.dt;
    write_line(iterm_, "");
    if (s_.ifilt == 1) {
      write_line(iterm_, Line()
                             .x(5)
                             .a("Filter: ")
                             .a(s_.ipass == 1 ? "High pass" : "Low pass ")
                             .a("  Cut-off period: ")
                             .f(s_.cutper, 4, 1)
                             .a(" (s)  Cut-off range: ")
                             .f(s_.cutran, 4, 1)
                             .a(" (s)")
                             .str());
    }
    write_analysed_interval(t1, t2, iterm_);
    if (s_.iop == 3) {
      // The spectrum takes the largest power of two of the values from the start of the interval
      // (as its warning on the print file says); the screen says so too.
      I32 p = 1;
      while (p <= s_.nsamp / 2) p *= 2;
      // For 1000 samples p is 512 and the message is shown; for 1024 the whole series is used and
      // there is nothing to say. Comparing with half the count keeps p from being doubled past it.
      if (p < s_.nsamp) {
        write_line(iterm_, Line()
                               .x(5)
                               .a("Spectral analysis of the first")
                               .i(p, 8)
                               .a(" of")
                               .i(s_.nsamp, 8)
                               .a(" values:")
                               .f(t1, 8, 1)
                               .a(" (s) - ")
                               .f(t1 + static_cast<float>(p) * s_.dt, 8, 1)
                               .a(" (s)")
                               .str());
      }
    }
    // Printed once for a window; larger print amounts get the window's parameters from RTSTEP
    // instead.
    if (ifile_ == 1 && !s_.interval_printed) {
      PRILFD(1, lpu_);
      write_analysed_interval(t1, t2, lpu_);
      s_.interval_printed = true;
    }
    const I32 kind = s_.iop == 2 ? 0 : 1;
    I32 st = 0;
    if (s_.lplot) {
      // label_ is set before each step, so that fail() can report the step that returned false.
      label_ = 100;
      PIINPL(kind, lpu_, st);
      if (st < 0) return false;
    }
    // The series arrays go back to the store on every path out of here.
    ScratchArrays guard(run_.iwa, run_.ipdms, kBuffer);
    label_ = 400;
    const I32 nspr = step_word(dynarr::intint::kBlockLength);
    const I32 nchrec = step_word(dynarr::intint::NNCHAN);
    // The class arrays hold up to kMaxClasses classes, however short the series.
    const std::int64_t total_words = DMSGET(run_.iwa, dms::kPointers, dms::kWorkSize.position());
    // The free pointer names the first free word, hence the + 1: 1000 words with the pointer at
    // 301 leave 700. This is taken before TSALOC, because the message must compare with the room
    // there was before any array was allocated.
    const std::int64_t free_words =
        total_words - DMSGET(run_.iwa, dms::kPointers, dms::kFreePointer.position()) + 1;
    TSALOC(run_.iwa, run_.ipdms, nspr, s_.sel.nchan, std::max(s_.nsamp, kMaxClasses), s_.iop,
           s_.nsamp, test_, lpu_, st);
    if (st < 0) {
      too_long_for_work_array(nspr, total_words, free_words);
      return false;
    }
    std::vector<I32> iser(static_cast<std::size_t>(s_.sel.nchan));
    // The series of a channel group follow each other: first series 41 with three channels gives
    // 41, 42 and 43.
    for (I32 k = 1; k <= s_.sel.nchan; ++k) View1<I32>{std::span(iser)}(k) = s_.sel.ich + k - 1;
    const auto reals = [&](I32 a) {
      return dms::array_view<float>(run_.iwa, a).all();
    };
    const std::span<float> series = reals(kSeries);
    // Fills the series array with one series after another, nsamp values each; the offsets used
    // for series i below depend on that layout.
    TSFARR(s_.sel.nchan, iser, s_.its1, s_.ntsfil, s_.itjump, s_.nsamp, reals(kBuffer), series, nspr,
           nchrec, nts2(), run_.key, ints(dynarr::kTsfEntries), test_, lpu_, st);
    if (st < 0) return false;
    const View1<float> x1(series.first(static_cast<std::size_t>(s_.nsamp)));
    // The transformation works on the series as stored, so they are converted only when no point
    // was chosen. A factor of exactly 1 skips the loop.
    if (!s_.sel.ltrans) {
      const float factor = conversion();
      if (factor != 1.0f) {
        for (I32 j = 1; j <= s_.nsamp; ++j) x1(j) *= factor;
      }
    }
    // TRANSF overwrites the series with its result; the flag tells it whether the XY distance or
    // the motion of a point is wanted.
    if (xy_ || s_.sel.ltrans) {
      label_ = 500;
      TRANSF(series, s_.sel.point, s_.sel.reference, s_.nsamp, xy_ ? 1 : 0, test_.nrpri, test_.names,
             test_.amounts, lpu_, st);
      if (st < 0) return false;
    }
    // XY leaves one series to analyse and a transformed point three, whatever number was read.
    const I32 nser = xy_ ? 1 : (s_.sel.ltrans ? 3 : s_.sel.nchan);
    for (I32 i = 1; i <= nser; ++i) {
      // The units and texts are chosen by idof, which therefore has to follow the series being
      // shown.
      if (s_.sel.ltrans) s_.sel.idof = i;
      // The span runs from series i to the end of the array and not just over nsamp values,
      // because the XY listing also reads the two series that follow.
      if (!one_series(series.subspan(static_cast<std::size_t>(i - 1) * s_.nsamp), i)) {
        return false;
      }
    }
    label_ = 1600;
    guard.release();
    s_.next = 1;
    return true;
  }

  // Why the series do not fit the work array, and the ORVA_MEM that takes them: on the screen
  // as on the print file (where the store named the array that did not fit).
  void too_long_for_work_array(I32 nspr, std::int64_t total_words, std::int64_t free_words) {
    // Takes the same arguments as the TSALOC call in analyse(); if one changes, the other must
    // too, or the message gives wrong limits.
    const auto words = [&](I32 steps) {
      return tsaloc_words(nspr, s_.sel.nchan, std::max(steps, kMaxClasses), s_.iop, steps);
    };
    // Halves the range to find the longest series that fits, which relies on the need growing with
    // the steps; 0 means that none does. The middle is rounded up so that low moves on: from 4 and
    // 5 it tries 5, where rounding down would try 4 forever.
    I32 low = 0, high = std::max(s_.nsamp, 0);
    while (low < high) {
      const I32 mid = low + (high - low + 1) / 2;
      if (words(mid) <= free_words) {
        low = mid;
      } else {
        high = mid - 1;
      }
    }
    // The words in use plus those of the series: 1000 in all with 700 free and 900 wanted need
    // 1200. The next line rounds up to whole megabytes.
    const std::int64_t needed = total_words - free_words + words(s_.nsamp);
    const std::int64_t megabytes = (needed + kWorkWordsPerMegabyte - 1) / kWorkWordsPerMegabyte;
    const std::int64_t most = kMaxWorkWords / kWorkWordsPerMegabyte;
    const std::string text =
        " *** The series analysed hold " + std::to_string(s_.nsamp) +
        " steps; grimso's work array of " + std::to_string(total_words) +
        " words takes series of at most " + std::to_string(low) + " steps" +
        (megabytes <= most ? "; ORVA_MEM=" + std::to_string(megabytes) + " (megabytes) takes them"
                           : "; ORVA_MEM (at most " + std::to_string(most) +
                                 " megabytes) cannot make room for them");
    write_line(lpu_, text);
    // Written to the screen only if there is one and it is not the print unit, which would repeat
    // the line.
    if (iterm_ > 0 && iterm_ != lpu_) write_line(iterm_, text);
  }

  // The factor that converts the first series to the units it is shown in, by its stored code.
  float conversion() const {
    I32 kind = 0;
    // Only this group needs the controller word, found through the body's record, which names its
    // record in KDYN. For other groups, and where a word is missing, kind stays 0.
    if (s_.sel.iresp == group_number(ChannelGroup::kDpEstimators)) {
      const I32 j = layout::word_or(View1<const I32>(ints(sysdb::ipdms::KBDY)),
                                    (s_.sel.ibdy - 1) * counter(sysdb::isys::NIKBDY) + 1,
                                    sysdb::kbdy::kDpRecord, 0);
      kind = layout::word_or(View1<const I32>(ints(sysdb::ipdms::KDYN)), j,
                             sysdb::kdyn::kController, 0);
    }
    const I32 code = View1<const I32>(ints(dynarr::kComponentCodes)).get_or(s_.sel.ich, 0);
    switch (channel_scale(s_.sel.iresp, code, kind)) {
      case ChannelScale::kDegrees: return kDegreesPerRadianF;
      case ChannelScale::kPerTwoPi: return 1.0f / kTwoPiF;
      case ChannelScale::kAsStored: break;
    }
    return 1.0f;
  }

  // Filters, evaluates and shows one series. The filter works in place, so the statistics, the
  // spectrum and the listing all see the filtered values.
  bool one_series(std::span<float> x, I32 i) {
    I32 st = 0;
    if (s_.ifilt == 1) {
      label_ = 450;
      // The smallest power of two that holds the series, and at least 2: 1000 samples give 1024.
      I32 nn = 2;
      while (nn < s_.nsamp) nn *= 2;
      // The cut-off and the range are asked for as periods but passed on as frequencies. A period
      // of 10 with a range of 10 gives fc = 0.1 and fcr = 0.1 - 1 / 20 = 0.05.
      const float fc = 1.0f / s_.cutper;
      const float fcr = fc - 1.0f / (s_.cutper + s_.cutran);
      HIGLOW(x, s_.nsamp, s_.dt, nn, fc, fcr, s_.ipass, test_.nrpri, test_.names, test_.amounts,
             lpu_, st);
      if (st < 0) return false;
    }
    const auto reals = [&](I32 a) { return dms::array_view<float>(run_.iwa, a).all(); };
    I32 istcnt = 0, ispcnt = 0, ns = 0;
    // One call of the kernels with everything they share. The counters and ns live outside the
    // lambda because they carry over from the first pass to the second.
    const auto kernels = [&](I32 iop) {
      PPROTS(iop, istcnt, ispcnt, s_.iop, 1, s_.nsamp, s_.ideriv, s_.msm, s_.ncl, s_.xcmin,
             s_.xcmax, s_.dt, x, reals(kClassFirst), reals(kClassFirst + 1),
             reals(kClassFirst + 2), reals(kClassFirst + 3), reals(kClassFirst + 4),
             reals(kClassFirst + 5), reals(kClassFirst + 6), stat_, stmin_, stmax_, ns,
             reals(kFrequencies), reals(kSpectrum), resp_, smom_, reals(kKernelWork), lpu_, st);
    };
    label_ = 600;
    kernels(0);
    if (st < 0) return false;
    // Time series output is complete after the first pass; statistics and spectra need the second
    // one, with 1 as the first argument.
    if (s_.iop == 2 || s_.iop == 3) {
      label_ = 610;
      kernels(1);
      if (st < 0) return false;
    }
    // Status 2 after a spectrum is not negative, so it passes the checks above. It is remembered
    // here because later calls and the reset before the switch overwrite st.
    const bool refused = s_.iop == 3 && st == 2;
    if (s_.iop == 3 && !refused) {
      MAXRSP(ns, reals(kFrequencies), reals(kSpectrum), 2, s_.duration, resp_, smom_, lpu_);
    }
    if (s_.lplot && !plot_texts()) return false;
    std::string expl, unit, title;
    label_ = 700;
    if (!series_texts(i, expl, unit, title)) return false;
    // Clears a positive status left by the kernels, so that the result depends only on the output
    // steps below.
    st = 0;
    switch (s_.iop) {
      case 1: {
        label_ = 735;
        if (s_.lplot) {
          PITX01(29, "Time (T)", "D", lpu_, st);
          if (st >= 0) PITX01(30, y_axis(expl, unit), "D", lpu_, st);
        }
        const View1<const float> v(x.first(static_cast<std::size_t>(s_.nsamp)));
        // Starting from the first value instead of 0 gives the right extremes for a series that
        // stays on one side of zero; it needs at least one sample.
        float largest = v(1), smallest = v(1);
        for (I32 j = 2; j <= s_.nsamp; ++j) {
          largest = std::max(largest, v(j));
          smallest = std::min(smallest, v(j));
        }
        const View1<const float> stat(stat_);
        if (st >= 0) {
          // The second statistic is the mean and the third the variance. Rounding can leave the
          // variance of a constant series slightly negative, and the bound at 0 keeps the square
          // root from giving NaN.
          TXSTST(stat(2), std::sqrt(std::max(stat(3), 0.0f)), largest, smallest, title, unit,
                 s_.lplot, 25, ifile_, iresu_, iterm_, test_, lpu_, st);
        }
        if (st >= 0) {
          label_ = 736;
          const std::array<float, 2> time = {s_.start, s_.dt};
          // With the XY flag the listing gets the distance and the two offsets.
          const std::size_t n = static_cast<std::size_t>(s_.nsamp) * (xy_ ? 3 : 1);
          TSPRI1(run_.iwa, run_.ipdms, s_.lplot, s_.nsamp, time, x.first(std::min(n, x.size())),
                 unit, title, plot(), xy_, ifile_, iresu_, iterm_, test_, lpu_, st);
        }
        break;
      }
      case 2:
        label_ = 740;
        TSPRI2(s_.lplot, reals(kClassFirst), reals(kClassFirst + 1), reals(kClassFirst + 2),
               reals(kClassFirst + 3), reals(kClassFirst + 4), reals(kClassFirst + 5),
               reals(kClassFirst + 6), stat_, stmin_, stmax_, s_.ncl, unit, ifile_, iresu_,
               iterm_, test_, lpu_, st);
        break;
      default:
        label_ = 760;
        // A spectrum the kernels refused has been reported by them: nothing more to show.
        if (refused) break;
        // Has to run before TSPRI3: it sets the spectrum unit, which is passed on and is also part
        // of the title.
        if (!spectrum_texts(expl, unit)) return false;
        label_ = 760;
        TSPRI3(run_.iwa, run_.ipdms, s_.lplot, reals(kFrequencies), reals(kSpectrum), resp_,
               smom_, 24, ns, s_.duration, unit, s_.spectrum_unit, spectrum_title(expl), plot(),
               ifile_, iresu_, iterm_, test_, lpu_, st);
        break;
    }
    return st >= 0;
  }

  // The plot texts of the analysis itself (lines 0, 1, 14, 15, 17-22), then the file, date, body
  // and environment blocks.
  bool plot_texts() {
    label_ = 700;
    I32 st = 0;
    // Called for each series, so the three series of a transformed point each start a plot of
    // their own.
    PIINPL(s_.iop == 2 ? 0 : 1, lpu_, st);
    if (st < 0) return false;
    // Each following line is added only while this holds, so the first failing status is the one
    // that remains.
    const auto ok = [&] { return st >= 0; };
    PITX02(17, "First TS :", s_.its1, "", "I7", "D", lpu_, st);
    if (ok()) PITX02(18, "No of TS :", s_.nsamp, "", "I7", "D", lpu_, st);
    if (ok()) PITX03(19, "DT : ", s_.dt, "(T)", "G11.5", "D", lpu_, st);
    static constexpr std::array<std::string_view, 3> kDerivation = {
        "No derivation of TS", "1st derivative of TS", "2nd derivative of TS"};
    // The clamp keeps the index within the three texts.
    if (ok()) PITX01(20, View1{kDerivation}(std::clamp(s_.ideriv, 0, 2) + 1), "D", lpu_, st);
    if (ok() && s_.ifilt == 1) {
      PITX01(21, Line().a("Cut off ").f(s_.cutper, 6, 2).a(" (T)").str(), "D", lpu_, st);
      if (ok()) PITX01(22, Line().a("Range   ").f(s_.cutran, 6, 2).a(" (T)").str(), "D", lpu_, st);
    }
    if (ok() && s_.sel.ltrans) {
      PITX01(14, "Transformation to :", "D", lpu_, st);
      if (ok()) {
        const View1<const float> p(s_.sel.point);
        PITX01(15,
               Line().f(p(1), 6, 1).a(",").f(p(2), 6, 1).a(",").f(p(3), 6, 1).str(), "D",
               lpu_, st);
      }
    }
    if (ok()) PITX01(0, s_.sel.chatxt, "D", lpu_, st);
    if (ok()) PITX01(1, s_.sel.restxt, "D", lpu_, st);
    if (!ok()) return false;
    TXFILE(ints(sysdb::ipdms::kTexts), s_.lplot, test_, lpu_, st);
    if (st >= 0) TXDATE(3, ints(sysdb::ipdms::ISYS), s_.lplot, run_.sysid, run_.iniid, test_, lpu_, st);
    // A coupling is not a body, so the label lines take the place of TXBODY and its identifier
    // lookup.
    if (st >= 0 && s_.sel.iresp == group_number(ChannelGroup::kCouplingForce)) {
      PITX01(9, "Coupling  : ", "D", lpu_, st);
      if (st >= 0) PITX01(10, "Body1     : ", "D", lpu_, st);
      if (st >= 0) PITX01(11, "Body2     : ", "D", lpu_, st);
    } else if (st >= 0) {
      TXBODY(s_.sel.ibdy, s_.nbdy, s_.lplot, 9, test_, lpu_, st);
    }
    if (st >= 0) TXENV(ints(sysdb::ipdms::ISYS), s_.lplot, 10, test_, lpu_, st);
    return st >= 0;
  }

  // The explanation, unit and title of series i (the channel's own, or the point's motion).
  bool series_texts(I32 i, std::string& expl, std::string& unit, std::string& title) {
    const I32 iresp = s_.sel.iresp;
    // Series i of a transformed point takes its component code from the matching original series,
    // counted from the first.
    const I32 series_no = s_.sel.ltrans ? s_.sel.ich + i - 1 : s_.sel.ich;
    const I32 chcode = View1<const I32>(ints(dynarr::kComponentCodes)).get_or(series_no, 0);
    std::string txresp(40, ' ');
    expl = std::string(40, ' ');
    unit = std::string(12, ' ');
    const ChannelTables t = tables();
    I32 st = 0;
    CHANID(iresp, chcode, txresp, expl, unit, xy_, t.isys, t.nwbdy, t.kbdy, t.nwcpl, t.kcpl,
           s_.sel.ibdy, t.ndir, t.dirs, t.kdyn, lpu_, st);
    if (st < 0) return false;
    // A derivation asked for here changes the unit. Types below 29 get a general rate text, and
    // types 29 to 33 get degrees or length by idof; above 33 the unit from CHANID stays.
    if (s_.ideriv == 1 || s_.ideriv == 2) {
      const bool first = s_.ideriv == 1;
      std::string_view generic;
      if (iresp < 29) {
        generic = first ? "(#/s)" : "(#/s2)";
      } else if (iresp <= 33) {
        generic = s_.sel.idof > 3 ? (first ? "(deg/T)" : "(deg/T*T)")
                                  : (first ? "(L/T)" : "(L/T*T)");
      }
      if (!generic.empty()) unit = pad(UNITTX(generic), 12);
    }
    std::string id;
    // Object nbdy + 1 is the global origin; a number outside 1 to nbdy + 1 is a failure with label
    // 150.
    if (s_.sel.ibdy == s_.nbdy + 1) {
      id = "ORIGO";
    } else if (s_.sel.ibdy >= 1 && s_.sel.ibdy <= s_.nbdy) {
      FixedText name(8);
      GET_CHID(s_.sel.ibdy, name, kBodyNamespace, st);
      id = std::string(rtrim(name.str()));
    } else {
      label_ = 150;
      return false;
    }
    const std::string e(rtrim(expl)), u(rtrim(unit));
    // These wave series are titled without a body name; the others begin with it.
    if (iresp == group_number(ChannelGroup::kWaveParticleMotion) ||
        iresp == group_number(ChannelGroup::kElementWaveKinematics)) {
      title = e + " " + u;
    } else if (s_.sel.ltrans) {
      title = id + " Transformed " + e.substr(0, 3) + " " + u;
    } else {
      title = id + " " + e + " " + u;
    }
    title = pad(title, 50);
    // Kept for spectrum_title(), so this function must have run for the series before that one is
    // called.
    body_id_ = id;
    title_ = title;
    return true;
  }

  // The spectrum unit, the axis texts and the smoothing line of a spectrum; false on failure.
  bool spectrum_texts(const std::string& expl, const std::string& unit) {
    const I32 iresp = s_.sel.iresp;
    const bool angle = s_.sel.idof >= 4 && s_.sel.idof <= 6;
    // Held to 0, 1 or 2 because it picks one of three units and words below.
    const I32 nder = std::clamp(s_.nder, 0, 2);
    // The position groups have fixed spectrum units for each derivation count, in degrees for idof
    // 4 to 6 and in length otherwise. Other groups square the unit of the series.
    if (iresp >= group_number(ChannelGroup::kGlobalPosition) &&
        iresp <= group_number(ChannelGroup::kTotalPosition)) {
      static constexpr std::array<std::string_view, 3> kAngles = {"(deg*T)", "(deg/T)",
                                                                  "(deg/T**3)"};
      static constexpr std::array<std::string_view, 3> kLengths = {
          "(L**2*T/rad)", "(L**2/T*rad)", "(L**2/T**3*rad)"};
      s_.spectrum_unit = pad(UNITTX(angle ? View1{kAngles}(nder + 1) : View1{kLengths}(nder + 1)), 15);
    } else {
      s_.spectrum_unit = spectrum_unit_of(unit);
    }
    const std::string sunit(rtrim(s_.spectrum_unit));
    const std::string suffix = s_.ifilt == 1 ? " " + std::string(rtrim(s_.suffix)) : "";
    I32 st = 0;
    if (s_.lplot) {
      label_ = 762;
      std::string axis = "Y";
      if ((iresp >= 1 && iresp <= 4) || (iresp >= 7 && iresp <= 28)) {
        axis = "SPECTRUM - " + std::string(rtrim(expl)) + " " + sunit + suffix;
      } else if (iresp >= group_number(ChannelGroup::kGlobalPosition) &&
                 iresp <= group_number(ChannelGroup::kTotalPosition)) {
        static constexpr std::array<std::string_view, 3> kWords = {" spectrum", "vel. spectrum",
                                                                   "acc. spectrum"};
        // For the third motion, derived twice, the text starts "X3 - acc. spectrum".
        axis = "X" + std::to_string(std::clamp(s_.sel.idof, 1, 6)) + " - " +
               pad(View1{kWords}(nder + 1), 15) + sunit + suffix;
      }
      PITX01(29, "Angular frequency (RAD/T)", "D", lpu_, st);
      if (st >= 0) PITX01(30, axis, "D", lpu_, st);
      if (st < 0) return false;
    }
    // Called with or without a plot; the 1 or 0 tells it which.
    TXTS40(s_.msm, s_.lplot ? 1 : 0, 23, lpu_, st);
    if (st < 0) {
      label_ = 762;
      return false;
    }
    label_ = 760;
    return true;
  }

  // The title of a spectrum: the body and the explanation with the spectrum unit.
  std::string spectrum_title(const std::string& expl) const {
    const I32 iresp = s_.sel.iresp;
    const std::string tail = std::string(rtrim(expl)) + " " + std::string(rtrim(s_.spectrum_unit));
    // Types 1 to 4 are shown without a body name and 7 to 33 with it. The rest fall back on the
    // time series title, which carries the unit of the series instead of the spectrum's.
    if (iresp >= 1 && iresp <= 4) return pad(tail, 50);
    if (iresp >= 7 && iresp <= 33) return pad(body_id_ + " " + tail, 50);
    return title_;
  }

  // Uses the caller's plot target when one was given, and otherwise one that lives as long as this
  // object.
  PlotEditorTarget& plot() { return run_.plot != nullptr ? *run_.plot : own_plot_; }

  // The y-axis text of a time series.
  std::string y_axis(const std::string& expl, const std::string& unit) const {
    // The groups differ in whether the filter suffix is shown: the first group and the positions
    // name the filter, the second does not. Without a filter the positions put the unit after a
    // 40-character column. A type in none of the groups gets "Y".
    const I32 iresp = s_.sel.iresp;
    const std::string plain = std::string(rtrim(expl)) + " " + std::string(rtrim(unit));
    const std::string filtered =
        s_.ifilt == 1 ? plain + " " + std::string(rtrim(s_.suffix)) : plain;
    if (iresp == group_number(ChannelGroup::kWindVelocity) ||
        (iresp >= group_number(ChannelGroup::kTotalForce) &&
         iresp <= group_number(ChannelGroup::kWaveDriftDamping))) {
      return filtered;
    }
    if ((iresp >= group_number(ChannelGroup::kWaveElevation) &&
         iresp <= group_number(ChannelGroup::kElementWaveKinematics)) ||
        iresp == group_number(ChannelGroup::kGeneralLineForce)) {
      return plain;
    }
    if (iresp >= group_number(ChannelGroup::kGlobalPosition) &&
        iresp <= group_number(ChannelGroup::kTotalPosition)) {
      return s_.ifilt == 1 ? filtered : pad(expl, 40) + std::string(rtrim(unit));
    }
    return "Y";
  }

  // Reports the step named by label_ and returns -1 whatever ERRMES does with the status.
  I32 fail() {
    I32 st = -1;
    ERRMES("ANALYS", label_, lpu_, st);
    return -1;
  }

  const AnalysisRun& run_;
  bool& xy_;
  I32& ifile_;
  I32& iresu_;
  I32 iterm_;
  const TestPrintTable& test_;
  I32 lpu_;
  AnalysisSetup& s_;
  std::array<I32, 2> idword_ = {0, 0};
  bool second_ = false;
  I32 label_ = 0;
  // The results of the kernels are members because the second pass and the output routines read
  // what the first pass left.
  std::array<float, 5> stat_{};
  std::array<float, 8> stmin_{};
  std::array<float, 8> stmax_{};
  std::array<float, 7> resp_{};
  std::array<float, 5> smom_{};
  std::string body_id_;  // of the series analysed last
  std::string title_;
  PlotEditorTarget own_plot_;
};

}  // namespace

AnalysisSetup& analysis_setup() { return module_instance<AnalysisSetup>(&reset_analysis_setup); }

void ANALYS(const AnalysisRun& run, bool& XY, I32& IFILE, I32& IRESU, I32 ITERM,
            const TestPrintTable& test, I32 LPU, I32& ierr) {
  const TestPrintFrame trace = trace_frame("ANALYS", test, LPU);
  // The object refers to XY, IFILE and IRESU directly, so answers that change them are seen by the
  // caller even when the run ends in a failure.
  Analysis analysis(run, XY, IFILE, IRESU, ITERM, test, LPU);
  ierr = analysis.run();
}

}  // namespace orva
