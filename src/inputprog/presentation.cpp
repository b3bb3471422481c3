/*
 * Lets the user pick a table of the body from a menu and has it plotted. present_body_data gathers
 * the plotting settings from the shared KorvelState and finds the body's index and status tables;
 * PRESNT then loops over the menu, checks that the chosen data exist, writes a heading to the
 * print file and passes spans of the store to PLTRAN, PLRETA or PLCOEF. PLCOEF draws the wind and
 * current coefficients from curves that DACOEF prepares. The flags for opened screen and plot
 * devices go back into KorvelState at the end, so a later call continues with them.
 */
#include "inputprog/presentation.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "inputprog/body_menu.h"
#include "inputprog/korvel_driver.h"
#include "inputprog/retardation_plots.h"
#include "inputprog/transfer_plots.h"
#include "records/print_helpers.h"
#include "runadmin/print_pages.h"
#include "runadmin/test_print_frame.h"
#include "plotting/plot_editor.h"
#include "plotting/plot_work_arrays.h"
#include "store/dms.h"
#include "syswriter/body_storage.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace arr = body_store::array;
namespace idx = body_store::BodyIdx;
namespace st = body_store::BodyStat;

constexpr I32 kComponents = 6;

// An entry of the presentation menu: its text, the heading on the print file, the length of the
// heading's dash line (0: the heading's) and the label of its errors.
struct Entry {
  std::string_view text;
  std::string_view heading;
  std::size_t dashes;
  I32 label;
};

// The position in this list is the menu number that available and the switch in PRESNT work with,
// so a new or moved entry has to be changed in all three places.
constexpr std::array<Entry, 9> kEntries = {{
    {"First order wave excitation forces",
     "Plotting of first order wave excitation forces is selected", 0, 1000},
    {"Motion transfer functions (RAO)", "Plotting of RAO is selected", 0, 2000},
    {"Drift force coefficients ", "Plotting of drift coefficients is selected", 0, 2000},
    {"QTF, frequency diagonal", "QTF - frequency diagonal is selected", 0, 2000},
    {"Added mass, damping, retardation functions",
     "Plotting of added mass, damping and retardation functions is selected", 0, 4000},
    {"Wind force coefficients", "Plotting of wind force coefficients is selected", 0, 5000},
    {"Linear current drag coefficients", "Plotting of linear current drag coefficients is selected",
     0, 6000},
    {"Quadr. current drag coefficients", "Plotting of quadr. current drag coefficients is selected",
     0, 4000},
    // This heading's dash line stops five short of it.
    {"Wave drift damping force coefficients", "Plotting of wave drift damping coeff. is selected",
     44, 7500},
}};

// Entries 1 to 4 accept a status of 1 or more, entries 6 to 8 exactly 1, and entry 9 exactly 2, so
// a drift damping status of 1 counts as not defined. Entry 5 needs the retardation functions or
// the frequency-dependent table; a status set for kAddedMass alone does not offer it.
bool available(I32 entry, layout::RecordOf<st::kLayout, const I32> s) {
  switch (entry) {
    case 1:
      return s(st::kWaveTrf) >= 1;
    case 2:
      return s(st::kMotionTrf) >= 1;
    case 3:
      return s(st::kDriftForces) >= 1;
    case 4:
      return s(st::kQtf) >= 1;
    case 5:
      return s(st::kRetardation) == 1 || s(st::kFrequencyAddedMass) == 1;
    case 6:
      return s(st::kWindCoefficients) == 1;
    case 7:
      return s(st::kLinearCurrent) == 1;
    case 8:
      return s(st::kQuadraticCurrent) == 1;
    case 9:
      return s(st::kDriftDamping) == 2;
    default:
      return false;
  }
}

template <class T>
std::span<const T> data_of(std::span<I32> iwa, I32 array) {
  // The store is narrowed to const before the lookup, so the plotting routines get read-only
  // tables. The span owns nothing and is valid only as long as the store's words stay in place.
  return dms::array_view<const T>(std::span<const I32>(iwa), array).all();
}

// Words first..first+n-1 of a table.

const std::array<std::string_view, 3> kCoefficientTitles = {"Wind force coefficients",
                                                            "Linear current force coefficients",
                                                            "Quadratic current force coefficients"};
// The order follows columns 2 to 7 of the coefficient table.
const std::array<std::string_view, 6> kCoefficientNames = {
    "X-force coefficient",  "Y-force coefficient",  "Z-force coefficient",
    "X-moment coefficient", "Y-moment coefficient", "Z-moment coefficient"};

}  // namespace

// COEF is a table by columns with N rows: the directions, then one column for each of the six
// components. Each component becomes a curve of its own over the same directions. Input that is
// out of range or too short gives ierr -1 before any output is written; on success ierr is left as
// it was, so the caller starts it at 0.
void DACOEF(std::int32_t N, std::span<const float> COEF, std::int32_t KIND,
            std::span<std::int32_t> ICURVE, std::span<float> X, std::span<float> Y,
            std::string& TITLE, std::span<std::string> XTEXT, std::span<std::string> YTEXT,
            std::int32_t IPRI, std::int32_t IUNIT, std::int32_t& ierr) {
  // A negative N would become a huge unsigned size, so n is held at 0 and N itself is tested first
  // in the condition below.
  const auto n = static_cast<std::size_t>(N > 0 ? N : 0);
  if (N < 1 || KIND < 1 || KIND > 3 || COEF.size() < 7 * n || ICURVE.size() < 3 * kComponents ||
      X.size() < kComponents * n || Y.size() < kComponents * n || XTEXT.size() < kComponents ||
      YTEXT.size() < kComponents) {
    ierr = -1;
    return;
  }
  const View1<const float> coef(COEF.first(7 * n));
  const Matrix1<float> x(X.data(), N, kComponents);
  const Matrix1<float> y(Y.data(), N, kComponents);
  const View1<I32> icurve(ICURVE);
  TITLE = pad(View1{kCoefficientTitles}(KIND), kPlotTextLength);
  if (IPRI > 4) RARCON("COEF  ", 7 * N, coef.all(), IUNIT);
  for (I32 k = 1; k <= kComponents; ++k) {
    View1{YTEXT}(k) = pad(View1{kCoefficientNames}(k), kPlotTextLength);
    View1{XTEXT}(k) = pad("Direction (deg)", kPlotTextLength);
    // A curve has three words in ICURVE, the first being its number of points; curve 2 uses words
    // 4 to 6.
    icurve(3 * k - 2) = N;
    icurve(3 * k - 1) = 0;
    icurve(3 * k) = 0;
    for (I32 i = 1; i <= N; ++i) {
      // Directions are stored in radians and drawn in degrees, so pi / 2 becomes 90.
      x(i, k) = coef(i) * 180.0f / kPiF;
      // Column 1 is the directions, hence the offset of k whole columns: with N = 3, component 1
      // is words 4 to 6 and component 6 is words 19 to 21.
      y(i, k) = coef(k * N + i);
    }
    if (IPRI > 3) {
      RARCON("XARR  ", N, X.subspan(static_cast<std::size_t>(k - 1) * n, n), IUNIT);
      RARCON("YARR  ", N, Y.subspan(static_cast<std::size_t>(k - 1) * n, n), IUNIT);
    }
  }
}

// Reserves work arrays in the store, fills them through DACOEF, draws with PLOADM and releases
// them. The six curves of N points need 6 * N words each for x and y. ierr takes the plotting
// result; a failure of PLOADM is not reported here but by PRESNT, under the label of the menu
// entry.
void PLCOEF(std::span<std::int32_t> IWA, std::int32_t N, std::span<const float> COEF,
            std::int32_t KIND, PlotDevices& PLOT, std::int32_t& /*IFILE*/, std::int32_t& /*IRESU*/,
            std::int32_t ITERM, const TestPrint& TP, std::int32_t IUNIT, std::int32_t& ierr) {
  const TestPrintFrame frame("PLCOEF", TP.nrpri, TP.names, TP.amounts, IUNIT);
  I32 label = 100;
  PlotWorkArrays work(IWA, kBodyPlotArrays);
  if (!work.allocate(kComponents, kComponents * N, N, {100, 200, 300, 300, 300}, label)) {
    ierr = -1;
    ERRMES("PLCOEF", label, IUNIT, ierr);
    return;
  }
  std::string title;
  std::vector<std::string> xtext(kComponents), ytext(kComponents);
  I32 rc = 0;
  DACOEF(N, COEF, KIND, work.table().all(), work.x().all(), work.y().all(), title, xtext, ytext,
         frame.amount(), IUNIT, rc);
  // DACOEF writes no message itself, so its refusal is reported here.
  if (rc < 0) {
    // The table is shorter than its count says.
    ierr = -1;
    ERRMES("PLCOEF", 300, IUNIT, ierr);
    return;
  }
  PLOADM(N, kComponents, work.table().all(), work.x().all(), work.y().all(), work.work1().all(),
         work.work2().all(), title, xtext, ytext, 0, PLOT, ITERM, rc);
  // The arrays can go only now, since PLOADM reads its curves from them.
  work.release();
  ierr = rc;
}

// Returns when the user leaves the menu or when a step fails. ierr is set only on failure, so the
// caller's value stands after a normal end. Data that are not defined are no error: the screen
// says so and the menu is offered again.
void PRESNT(std::span<std::int32_t> IWA, std::span<const std::int32_t> IDX,
            std::span<const std::int32_t> ISTAT, PlotDevices& PLOT, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t ITERM, const TestPrint& TP, std::int32_t IUNIT,
            std::int32_t& ierr) {
  const TestPrintFrame frame("PRESNT", TP.nrpri, TP.names, TP.amounts, IUNIT);
  const auto k = body_store::body_index(View1<const I32>(IDX));
  const auto s = body_store::body_status(View1<const I32>(ISTAT));
  I32 label = 500;
  // label is captured by reference, so the message carries the label in force at the time of the
  // failure: 500 for the menu, otherwise that of the chosen entry.
  const auto fail = [&] {
    ierr = -1;
    ERRMES("PRESNT", label, IUNIT, ierr);
  };
  // The padded menu texts are built on the first call and kept for later ones.
  static const std::vector<std::string> kAlts = [] {
    std::vector<std::string> a;
    for (const Entry& e : kEntries) a.push_back(pad(e.text, kPlotTextLength));
    return a;
  }();
  std::array<I32, 2> idword{};
  for (;;) {
    // The previous pass left the label of its entry here, which would be wrong for a menu error.
    label = 500;
    std::string title = "Select data to be presented";
    I32 choice = -1, rc = 0;
    MENU(IFILE, IRESU, idword, title, static_cast<I32>(kAlts.size()), kAlts, 1, choice, rc);
    if (rc < 0) return fail();
    // This test comes before the range check, which would send any value outside 1 to 9 back to
    // the menu. The range check in turn protects the one-based lookup in kEntries.
    if (choice == kMenuReturn) return;
    if (choice < 1 || choice > static_cast<I32>(kEntries.size())) continue;
    const Entry& e = View1{kEntries}(choice);
    if (!available(choice, s)) {
      write_line(ITERM, "");
      write_line(ITERM, Line().x(5).a(View1{kAlts}(choice)).str());
      write_line(ITERM, Line().x(5).a("has not been defined").str());
      continue;
    }
    label = e.label;
    // The 4 matches what follows: the 2 given to PRILFD, the heading and its dash line.
    PGCHCK(4);
    PRILFD(2, IUNIT);
    PRITEX(e.heading, IUNIT);
    PRITEX(std::string(e.dashes > 0 ? e.dashes : e.heading.size(), '-'), IUNIT);

    // The store's start of each array used, so that a missing one is reported.
    const auto present = [&](I32 array) {
      I32 p = 0;
      DMSPNT(IWA, array, p, label, rc);
      return rc >= 0;
    };
    rc = 0;
    switch (choice) {
      case 1:
      case 2:
      case 3: {
        // The table's directions word (its frequencies follow), block starts and dof flags.
        struct TableWords {
          I32 kind, array;
          body_store::IndexWord dirs, starts;
          body_store::StatusWord flags;
        };
        static constexpr std::array<TableWords, 3> kWords = {{
            {1, arr::kWaveForceTrf, idx::kWaveTrfDirections, idx::kWaveTrfDofs,
             st::kWaveTrfDofFlags},
            {2, arr::kMotionTrf, idx::kMotionTrfDirections, idx::kMotionTrfDofs,
             st::kMotionTrfDofFlags},
            {3, arr::kDrift, idx::kDriftDirections, idx::kDriftDofs, st::kDriftForceDofs},
        }};
        // The lookup is one-based by menu number, so the rows must keep the order of entries 1 to
        // 3.
        const auto& [kind, array, dirs, starts, flags] = View1{kWords}(choice);
        if (!present(array)) return fail();
        TransferTable t;
        t.kind = kind;
        t.ndir = k(dirs);
        t.nfreq = k.at(dirs, 1);
        t.data = data_of<float>(IWA, array);
        PLTRAN(IWA, t, k.span(starts, 6), s.span(flags, 6), PLOT, IFILE, IRESU, ITERM, IUNIT, rc);
        break;
      }
      case 4: {
        if (!present(arr::kQtf)) return fail();
        TransferTable t;
        t.kind = 4;
        t.nfreq = k(idx::kQtfFrequencies);
        t.nfreq2 = k(idx::kQtfFrequencies2);
        t.ndir = k(idx::kQtfDirections);
        t.ndirx = k(idx::kQtfDirections2);
        t.mode = k(idx::kQtfMode);
        t.data = data_of<float>(IWA, arr::kQtf);
        PLTRAN(IWA, t, k.span(idx::kQtfDofs, 6), s.span(st::kQtfDofFlags, 6), PLOT, IFILE, IRESU,
               ITERM, IUNIT, rc);
        break;
      }
      case 9: {
        if (!present(arr::kNewmanDamping)) return fail();
        TransferTable t;
        t.kind = 9;
        t.ndir = k(idx::kNewerDampingDirections);
        t.nfreq = k(idx::kNewerDampingFrequencies);
        t.data = data_of<float>(IWA, arr::kNewmanDamping);
        // This table has nine start words instead of six, and they are passed a second time in
        // place of the dof flags.
        const std::span<const I32> starts = k.span(idx::kNewerDampingWords, 9);
        PLTRAN(IWA, t, starts, starts, PLOT, IFILE, IRESU, ITERM, IUNIT, rc);
        break;
      }
      case 5: {
        // Only the groups present are looked up; the others stay empty and unused.
        RetardationTables t;
        t.nf = k(idx::kAddedMassFrequencies);
        t.ne = k(idx::kAddedMassTerms);
        t.nr = k(idx::NRET);
        // The status itself is handed over, so that PLRETA can tell whether a26 was filled.
        t.iainf = s(st::kAddedMass);
        if (s(st::kAddedMass) == 1) {
          if (!present(arr::kAddedMass)) return fail();
          t.a26 = data_of<float>(IWA, arr::kAddedMass);
        }
        if (s(st::kRetardation) == 1) {
          if (!present(arr::kRetardationRecords) || !present(arr::kRetardationValues)) {
            return fail();
          }
          t.k27 = data_of<I32>(IWA, arr::kRetardationRecords);
          t.r28 = data_of<float>(IWA, arr::kRetardationValues);
        } else {
          // The index may still hold a count although the status says the functions are not
          // defined. Zeroing it keeps the count in step with the empty spans; nf and ne are
          // treated the same way below.
          t.nr = 0;
        }
        if (s(st::kFrequencyAddedMass) == 1) {
          if (!present(arr::kAddedMassEntries) || !present(arr::kAddedMassValues)) return fail();
          t.k73 = data_of<I32>(IWA, arr::kAddedMassEntries);
          t.r74 = data_of<float>(IWA, arr::kAddedMassValues);
        } else {
          t.nf = 0;
          t.ne = 0;
        }
        PLRETA(IWA, t, PLOT, IFILE, IRESU, ITERM, TP, IUNIT, rc);
        break;
      }
      case 6:
      case 7:
      case 8: {
        // The coefficient table's first word in each array.
        struct TableWords {
          I32 array;
          body_store::IndexWord dirs;
          I32 first;
        };
        static constexpr std::array<TableWords, 3> kWords = {{
            {arr::kWindCoefficients, idx::kWindDirections, 3},
            {arr::kLinearCurrent, idx::kLinearCurrentDirections, 1},
            {arr::kQuadraticCurrent, idx::kQuadraticCurrentDirections, 4},
        }};
        // For entries 6, 7 and 8, choice - 5 gives 1, 2 and 3, which selects the row here and is
        // also the KIND that picks the title in DACOEF.
        const auto& [array, dirs, first] = View1{kWords}(choice - 5);
        if (!present(array)) return fail();
        const std::span<const float> all = data_of<float>(IWA, array);
        // The table begins at word first, so for wind the first two words are skipped, and four
        // directions need 2 + 7 * 4 = 30 words. An array too short even for the skip gives an
        // empty span, because subspan past the end is undefined; DACOEF then refuses it.
        const std::span<const float> table = all.size() >= static_cast<std::size_t>(first)
                                                 ? all.subspan(first - 1)
                                                 : std::span<const float>();
        PLCOEF(IWA, k(dirs), table, choice - 5, PLOT, IFILE, IRESU, ITERM, TP, IUNIT, rc);
        break;
      }
      default:
        break;
    }
    // A warning above zero is not passed on; the loop simply returns to the menu.
    if (rc < 0) return fail();
  }
}

// Works on copies of the plotting settings: PRESNT and the routines below it see only PlotDevices,
// and of its members just the two opened flags are written back.
void present_body_data(std::span<std::int32_t> iwa, const InputProgramRun& run,
                       std::int32_t& ierr) {
  // This has to be a reference, or the flags written back at the end would be lost with a local
  // copy.
  KorvelState& k = korvel_state();
  PlotDevices plot;
  plot.screen_device = k.screen_device;
  plot.plot_device = k.plot_device;
  plot.plot_file = k.plot_file;
  plot.screen_opened = k.screen_opened;
  plot.plot_opened = k.plot_opened;
  plot.plot_unit = ISETMC(mc::kDialogueUnit);
  // A title supplied with the run takes precedence over the one in the shared state.
  plot.user = run.plot_title != nullptr ? *run.plot_title : k.plot_title;
  plot.ident = "ORVA";
  plot.program = "ORVA-KORVEL";
  const std::span<const I32> ciwa(iwa);
  const View1<const I32> idx_table = dms::array_view<const I32>(ciwa, arr::kBodyIdx);
  const View1<const I32> stat_table = dms::array_view<const I32>(ciwa, arr::kBodyStat);
  const TestPrint tp{run.nrpri, run.prinam, run.ipramt};
  PRESNT(iwa, idx_table.all(), stat_table.all(), plot, run.ifile, run.iresu, run.iterm, tp,
         run.iunit, ierr);
  // Copied back whether or not PRESNT failed, since a plot may have been opened before the
  // failure. The closing lines of the program name the plot file when plot_opened is set.
  k.screen_opened = plot.screen_opened;
  k.plot_opened = plot.plot_opened;
}

}  // namespace orva
