/*
 * Draws one element of the hydrodynamic matrices at a time: its retardation function, the added
 * mass and damping that function gives back, and the values tabulated for it. PLRETA checks the
 * body's tables, sizes the work arrays for the longest curve that can occur, then asks for
 * elements until 0 0. For each answer it collects spans into the tables, has DARETA lay out the
 * curves in columns of equal length and passes them to the plot editor. A module-wide record of
 * printed elements outlives a call of PLRETA, so that an element's table is printed once in a run.
 */
#include "inputprog/retardation_plots.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "dialogue/value_questions.h"
#include "inputprog/presentation.h"
#include "inputprog/retardation.h"
#include "records/print_helpers.h"
#include "runadmin/print_pages.h"
#include "runadmin/test_print_frame.h"
#include "plotting/plot_editor.h"
#include "plotting/plot_work_arrays.h"

namespace orva {

namespace {

using I32 = std::int32_t;

constexpr I32 kCurves = 5;
// The grid's ends without table frequencies (rad/s).
constexpr float kGridLow = 0.06f;
constexpr float kGridHigh = 2.5f;

const std::array<std::string, 3> kAxes = {"Angular frequency (rad/s)", "Frequency (Hz)",
                                          "Period (s)"};

// The elements whose table the print file has got in this run.
struct RetardationPlotState {
  std::array<bool, 36> printed{};
};
// Declared ahead because plot_state passes its address to module_instance, while its own body
// needs plot_state.
void reset_retardation_plot_state();
RetardationPlotState& plot_state() {
  return module_instance<RetardationPlotState>(&reset_retardation_plot_state);
}
void reset_retardation_plot_state() { plot_state() = RetardationPlotState{}; }

std::string text(std::string_view s) { return pad(s, kPlotTextLength); }

// Element (i, j) of a 6 x 6 matrix stored by columns.
I32 element(I32 i, I32 j) { return i + 6 * (j - 1); }

// The frequency w on the chosen axis.
float on_axis(float w, I32 axis) { return axis == 1 ? w : (axis == 2 ? w / kTwoPiF : kTwoPiF / w); }

// The next element after (i, j) (from (1, 1) when both are 0) that either matrix holds, the
// first index varying fastest; (0, 0) when there is none.
std::array<I32, 2> next_element(const std::array<bool, 36>& table,
                                const std::array<bool, 36>& functions, I32 i, I32 j) {
  const View1<const bool> t{std::span(table)}, f{std::span(functions)};
  // Numbers run by columns: (3, 2) is 3 + 6 = 9, so the search starts at 10, and a hit there is
  // turned back into (4, 2). After (6, 6) it would start at 37, so nothing is found.
  const I32 from = i == 0 && j == 0 ? 1 : element(i, j) + 1;
  for (I32 e = std::max(from, 1); e <= 36; ++e) {
    if (t(e) || f(e)) return {(e - 1) % 6 + 1, (e - 1) / 6 + 1};
  }
  return {0, 0};
}

}  // namespace

// Column c of X and Y starts at word (c - 1) * NPMAX + 1. Curves take the columns in the order
// they are added, so the table's curves are 4 and 5 beside a function but 1 and 2 without one.
// ierr is written on failure alone, so the caller sets it beforehand.
void DARETA(std::int32_t NPMAX, const RetardationElement& E, std::span<const float> GRID,
            std::int32_t NG, std::span<float> CMASS, std::span<float> CDAMP, std::int32_t IXAX,
            std::int32_t& NCURV, std::span<std::int32_t> ICURVE, std::span<float> X,
            std::span<float> Y, std::span<std::string> XTEXT, std::span<std::string> YTEXT,
            std::int32_t IPRI, std::int32_t IUNIT, std::int32_t& ierr) {
  // Cleared before the checks, so that a refused call reports no curves.
  NCURV = 0;
  const auto fits = [](std::size_t size, std::int64_t need) {
    return need >= 0 && static_cast<std::int64_t>(size) >= need;
  };
  // Formed in 64 bits, because five times a large NPMAX can exceed 32.
  const std::int64_t points = std::int64_t{NPMAX} * kCurves;
  // A column must hold the longest of the three kinds of curve: W points of the function, NG of
  // the grid, NF of the table. A function of 500 points with NPMAX 400 is refused here, before
  // anything is written to the arrays.
  if (NPMAX < std::max({E.w, NG, E.nf}) || E.w < 0 || E.nf < 0 || NG < 1 ||
      !fits(ICURVE.size(), 3 * kCurves) || !fits(X.size(), points) || !fits(Y.size(), points) ||
      !fits(XTEXT.size(), kCurves) || !fits(YTEXT.size(), kCurves) || !fits(GRID.size(), NG) ||
      !fits(CMASS.size(), NG) || !fits(CDAMP.size(), NG) || !fits(E.r.size(), E.w) ||
      !fits(E.omega.size(), E.nf) || !fits(E.a.size(), E.nf) || !fits(E.b.size(), E.nf) ||
      IXAX < 1 || IXAX > 3) {
    ierr = -1;
    return;
  }
  const Matrix1<float> x(X.data(), NPMAX, kCurves);
  const Matrix1<float> y(Y.data(), NPMAX, kCurves);
  const View1<I32> icurve(ICURVE);
  const View1<std::string> xtext(XTEXT), ytext(YTEXT);
  const View1<const float> grid(GRID), r(E.r), omega(E.omega), a(E.a), b(E.b);
  const View1<float> cmass(CMASS), cdamp(CDAMP);
  // Opens the next column and returns its number. The first of a curve's three words in ICURVE is
  // its point count, which a reader needs because the column is not filled beyond it.
  const auto curve = [&](std::string_view name, std::string_view axis, I32 n) {
    ++NCURV;
    ytext(NCURV) = text(name);
    xtext(NCURV) = text(axis);
    icurve(3 * NCURV - 2) = n;
    icurve(3 * NCURV - 1) = 0;
    icurve(3 * NCURV) = 0;
    return NCURV;
  };
  // Frequency point k of n, reversed on the period axis so that the periods ascend.
  const auto point = [IXAX](I32 k, I32 n) { return IXAX == 3 ? n - k + 1 : k; };
  const std::string& axis = View1{kAxes}(IXAX);

  if (E.w >= 1) {
    I32 st = 0;
    // BACK takes the stored values as they are, with the first one halved; the doubling below
    // serves the drawn curve alone.
    BACK(E.dt, E.r.first(static_cast<std::size_t>(E.w)), E.w, NG, GRID, CMASS, CDAMP, IUNIT, st);
    if (st < 0) {
      ierr = -1;
      return;
    }
    // The stored first value is half the kernel at time zero.
    const I32 c1 = curve("Retardation function", "Time delay (sec)", E.w);
    for (I32 k = 1; k <= E.w; ++k) {
      x(k, c1) = static_cast<float>(k - 1) * E.dt;
      y(k, c1) = k == 1 ? 2.0f * r(1) : r(k);
    }
    // Without a defined A-infinity both offsets are zero, and the added mass curve then shows the
    // difference from the value at infinite frequency.
    const float ainf = E.iainf == 1 ? E.ainf : 0.0f;
    const float addd = E.iainf == 1 ? E.addd : 0.0f;
    const I32 c2 = curve("Added mass (from retardation function)", axis, NG);
    const I32 c3 = curve("Damping (from retardation function)", axis, NG);
    for (I32 k = 1; k <= NG; ++k) {
      // On the period axis grid point 1 of 200, the lowest frequency and so the longest period,
      // goes to place 200. X and Y share p, which keeps each pair together.
      const I32 p = point(k, NG);
      x(p, c2) = on_axis(grid(k), IXAX);
      x(p, c3) = x(p, c2);
      y(p, c2) = cmass(k) + ainf;
      y(p, c3) = cdamp(k) + addd;
    }
  }
  // The table's values are copied unchanged. Its frequencies must ascend for the reversed periods
  // to ascend too.
  if (E.nf >= 1) {
    const I32 c4 = curve("Added mass, diffraction analysis", axis, E.nf);
    const I32 c5 = curve("Damping, diffraction analysis", axis, E.nf);
    for (I32 k = 1; k <= E.nf; ++k) {
      const I32 p = point(k, E.nf);
      x(p, c4) = on_axis(omega(k), IXAX);
      x(p, c5) = x(p, c4);
      y(p, c4) = a(k);
      y(p, c5) = b(k);
    }
  }
  if (IPRI > 4) {
    RARCON("RET   ", E.w, r.all(), IUNIT);
    RARCON("AMAS  ", E.nf, a.all(), IUNIT);
    RARCON("DAMP  ", E.nf, b.all(), IUNIT);
    RARCON("CMASS ", NG, cmass.all(), IUNIT);
    RARCON("CDAMP ", NG, cdamp.all(), IUNIT);
  }
}

void PLRETA(std::span<std::int32_t> IWA, const RetardationTables& T, PlotDevices& PLOT,
            std::int32_t& IFILE, std::int32_t& IRESU, std::int32_t ITERM, const TestPrint& TP,
            std::int32_t IUNIT, std::int32_t& ierr) {
  const TestPrintFrame frame("PLRETA", TP.nrpri, TP.names, TP.amounts, IUNIT);
  // fail reads label at the moment it is called, so label moves on ahead of each step: 1000 for
  // the axis menu, 2000 for the element question and the table lookup, 2210 for the curves, 2400
  // for the plot editor.
  I32 label = 100;
  const auto fail = [&] {
    ierr = -1;
    ERRMES("PLRETA", label, IUNIT, ierr);
  };
  const View1<const I32> k73(T.k73), k27(T.k27);
  const View1<const float> r74(T.r74), r28(T.r28), a26(T.a26);
  // Negative counts become 0, which the tests and loops below treat as an absent table. Once there
  // is a function, r28 needs at least its first word, the time step.
  const I32 nf = std::max(T.nf, 0), ne = std::max(T.ne, 0), nr = std::max(T.nr, 0);
  // The directories' counts come from the body's file: they must lie inside their arrays.
  if (k73.size() < 3 * ne || k27.size() < 4 * nr || (nf > 0 && r74.size() < nf) ||
      (nr > 0 && r28.size() < 1)) {
    return fail();
  }
  if (frame.amount() > 4) {
    IARCON("KAMADA", 3 * ne, k73.all(), IUNIT);
    // The table is nf frequencies and then 2 * nf values per element: 2 frequencies and 3 elements
    // make 2 + 12 = 14 words.
    const std::span<const float> ramada = r74.clip(1, nf + 2 * std::int64_t{ne} * nf);
    RARCON("RAMADA", static_cast<I32>(ramada.size()), ramada, IUNIT);
    IARCON("KRETF ", 4 * nr, k27.all(), IUNIT);
    // Records give their own starts, in no assumed order, so the length printed is the furthest
    // last word: start 2 with 500 points ends at 501.
    std::int64_t last = 1;
    for (I32 f = 1; f <= nr; ++f)
      last = std::max<std::int64_t>(last, k27(4 * f) + k27(4 * f - 1) - 1);
    const std::span<const float> rretf = r28.clip(1, last);
    RARCON("RRETF ", static_cast<I32>(rretf.size()), rretf, IUNIT);
  }

  // The grid, the elements each table holds and the point capacity.
  const float wa = nf > 0 ? 0.9f * r74(1) : kGridLow;
  // The table's first and last frequencies are taken as its lowest and highest, so they have to be
  // in ascending order.
  const float wb = nf > 0 ? 1.1f * r74(nf) : kGridHigh;
  std::vector<float> grid(kRetardationGrid), cmass(kRetardationGrid), cdamp(kRetardationGrid);
  // Point k lies k steps above wa, so the last point is wb and wa itself is left out. Without a
  // table the first is 0.06 + 2.44 / 200 = 0.0722 rad/s.
  for (I32 k = 1; k <= kRetardationGrid; ++k) {
    View1{grid}(k) = wa + static_cast<float>(k) * (wb - wa) / static_cast<float>(kRetardationGrid);
  }
  const auto inside = [](I32 i, I32 j) { return i >= 1 && i <= 6 && j >= 1 && j <= 6; };
  std::array<bool, 36> in_table{}, in_functions{};
  I32 npmax = kRetardationGrid;
  // Entries with an index outside 1 to 6 are passed over, because element() would give them
  // another element's number: (7, 1) would become 7, which is (1, 2).
  for (I32 e = 1; e <= ne; ++e) {
    if (inside(k73(3 * e - 2), k73(3 * e - 1))) {
      View1{std::span(in_table)}(element(k73(3 * e - 2), k73(3 * e - 1))) = true;
    }
  }
  for (I32 f = 1; f <= nr; ++f) {
    if (inside(k27(4 * f - 3), k27(4 * f - 2))) {
      View1{std::span(in_functions)}(element(k27(4 * f - 3), k27(4 * f - 2))) = true;
    }
    // Taken over all functions, since the columns are sized once, before an element has been
    // chosen.
    npmax = std::max(npmax, k27(4 * f - 1));
  }
  npmax = std::max(npmax, nf);

  PlotWorkArrays work(IWA, kBodyPlotArrays);
  if (!work.allocate(kCurves, kCurves * npmax, npmax, {100, 200, 300, 300, 300}, label)) {
    return fail();
  }
  label = 1000;
  std::array<I32, 2> idword{};
  std::string title = "Select X-axis for added mass and damping";
  I32 axis = 1, rc = 0;
  MENU(IFILE, IRESU, idword, title, 3, kAxes, 0, axis, rc);
  if (rc != 0) return fail();

  std::vector<std::string> xtext(kCurves), ytext(kCurves);
  std::array<I32, 2> shown = next_element(in_table, in_functions, 0, 0);
  for (;;) {
    label = 2000;
    static const std::array<std::string, 2> kPrompts = {"1st index", "2nd index"};
    static constexpr std::array<float, 4> kLimits = {0.0f, 6.0f, 0.0f, 6.0f};
    std::array<float, 2> rval{};
    // The offered element is the preset answer. If neither table holds an element it is 0 0 from
    // the start, and accepting it ends the dialogue.
    std::array<I32, 2> ival = shown;
    std::array<std::string, 2> cval{};
    INPUT(IFILE, IRESU, idword, "Element, 1. and 2. index, end by 0 0 ", 2, "II", kPrompts, kLimits,
          rval, ival, cval, rc);
    if (rc < 0) return fail();
    const I32 i = ival[0], j = ival[1];
    if (i == 0 && j == 0) break;

    // Both counts start at 0 in each round. They stay 0 for an element held nowhere and for a
    // mixed answer such as 0 3, and DARETA then gives no curves.
    RetardationElement e;
    if (inside(i, j)) {
      // The first record with points wins; one with 0 points leaves e.w at 0 and the search goes
      // on. The time step is shared by all functions.
      for (I32 f = 1; f <= nr && e.w == 0; ++f) {
        if (k27(4 * f - 3) != i || k27(4 * f - 2) != j) continue;
        I32 st = 0;
        const View1<const float> values = r28.subview(k27(4 * f), k27(4 * f - 1), st);
        if (st < 0) return fail();
        e.w = values.size();
        e.r = values.all();
        e.dt = r28(1);
      }
      for (I32 t = 1; t <= ne && e.nf == 0; ++t) {
        if (k73(3 * t - 2) != i || k73(3 * t - 1) != j || nf == 0) continue;
        I32 st = 0;
        e.omega = r74.subview(1, nf, st).all();
        // An element's dampings follow its masses directly: with 2 frequencies and start 7 the
        // masses are words 7 and 8, the dampings 9 and 10.
        e.a = r74.subview(k73(3 * t), nf, st).all();
        e.b = r74.subview(k73(3 * t) + nf, nf, st).all();
        if (st < 0) return fail();
        e.nf = nf;
      }
      e.iainf = T.iainf;
      e.ainf = a26.get_or(element(i, j), 0.0f);
      // The additional damping lies 36 words behind A-infinity, so element (1, 1) uses words 1 and
      // 37.
      e.addd = a26.get_or(36 + element(i, j), 0.0f);
    }

    // The test of e.nf must come first: a table was found only for indexes inside 1 to 6, so
    // element() then gives a valid place in printed.
    if (e.nf >= 1 && IFILE >= 5 && !View1{std::span(plot_state().printed)}(element(i, j))) {
      View1{std::span(plot_state().printed)}(element(i, j)) = true;
      // Three empty lines, the title and the column heading make 5, plus one line per frequency.
      // The count must follow any change to the lines below.
      PGCHCK(5 + e.nf);
      write_line(IUNIT, "");
      write_line(IUNIT, Line()
                            .x(9)
                            .a("Hydrodynamic properties, element (")
                            .i(i, 2)
                            .a(" ,")
                            .i(j, 2)
                            .a(" )")
                            .str());
      write_line(IUNIT, "");
      write_line(IUNIT, Line().x(9).a("Frequency (Hz)     Added mass        Damping").str());
      write_line(IUNIT, "");
      const View1<const float> w(e.omega), a(e.a), b(e.b);
      for (I32 k = 1; k <= e.nf; ++k) {
        // Frequencies are printed in Hz whichever axis was chosen for the plot.
        write_line(IUNIT,
                   Line().x(8).f(w(k) / kTwoPiF, 12, 5).x(4).g(a(k), 17, 8).g(b(k), 17, 8).str());
      }
    }

    I32 ncurv = 0;
    label = 2210;
    DARETA(npmax, e, grid, kRetardationGrid, cmass, cdamp, axis, ncurv, work.table().all(),
           work.x().all(), work.y().all(), xtext, ytext, frame.amount(), IUNIT, rc);
    if (rc < 0) return fail();
    // The next element offered is the one after the element asked for.
    shown = next_element(in_table, in_functions, inside(i, j) ? i : 0, inside(i, j) ? j : 0);
    if (ncurv == 0) {
      write_line(ITERM, "");
      write_line(ITERM, Line()
                            .x(1)
                            .a("** WARNING ** - Element ")
                            .i(i, 2)
                            .a(" and ")
                            .i(j, 2)
                            .a(" does not excist.")
                            .str());
      write_line(ITERM, "");
      continue;
    }
    if (frame.amount() > 3) {
      for (I32 c = 1; c <= kCurves; ++c) {
        RARCON("XARR  ", npmax, work.x().part((c - 1) * npmax + 1, npmax).all(), IUNIT);
        RARCON("YARR  ", npmax, work.y().part((c - 1) * npmax + 1, npmax).all(), IUNIT);
      }
    }
    std::string plot_title =
        text(Line().a("Hydrodynamic properties, element (").i(i, 1).a(",").i(j, 1).a(")").str());
    label = 2400;
    PLOADM(npmax, ncurv, work.table().all(), work.x().all(), work.y().all(), work.work1().all(),
           work.work2().all(), plot_title, xtext, ytext, 0, PLOT, ITERM, rc);
    if (rc < 0) return fail();
  }
  work.release();
}

}  // namespace orva
