/*
 * Reports one analysed spectrum in a fixed order: print file, screen, plot record, then an
 * interactive plot if the user agrees. IFILE sets how much goes to the print unit and IRESU how
 * much to the screen, and both are handed on to the dialogue calls. One threshold, a thousandth of
 * the peak, applied by last_above, decides how far the tables, the stored curve and the plot
 * extend. The editor's arrays are taken from the store behind IWA as late as possible. A failing
 * plot step goes through fail and ends the routine.
 */
#include "postproc/spectrum_output.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "records/plot_file.h"
#include "records/plot_text.h"
#include "records/scratch_arrays.h"
#include "records/store_shorthands.h"
#include "runadmin/print_pages.h"
#include "runadmin/test_print_frame.h"
#include "store/dms.h"

namespace orva {

namespace {

using I32 = std::int32_t;

using namespace plot_arrays;
constexpr I32 kPrintPageRows = 55;
constexpr I32 kScreenPageRows = 19;
// Pages advance by 18 rows, so ten of them reach row 1 + 18 * 9 + 18 = 181 at most; the print file
// has no such limit.
constexpr I32 kScreenPages = 10;

// Positions in the spectrum parameters.
constexpr I32 kStdDev = 1;
constexpr I32 kBandWidth = 2;
constexpr I32 kAveragePeriod = 3;
constexpr I32 kZeroCrossing = 4;
constexpr I32 kAverageMaxima = 5;
constexpr I32 kLargest1 = 6;
constexpr I32 kLargest2 = 7;

// The last index (1..n) whose ordinate exceeds `fraction` of the largest (taken as at least 0);
// 0 when none does.
I32 last_above(const View1<const float>& spec, I32 n, float fraction) {
  // Starting at 0 and comparing with > makes an all-zero spectrum return 0. With a peak of 4 and
  // fraction 0.001 the level is 0.004: trailing ordinates of 0.002 are passed over and 0.25 is
  // found.
  float largest = 0.0f;
  for (I32 i = 1; i <= n; ++i) largest = std::max(largest, spec(i));
  const float level = fraction * largest;
  for (I32 i = n; i >= 1; --i) {
    if (spec(i) > level) return i;
  }
  return 0;
}

void table_heading(I32 u, std::string_view sunit) {
  write_line(u, "");
  write_line(u, "");
  write_line(u, Line().x(5).a("      FREQUENCY         SPECTRUM").str());
  write_line(u, Line().x(5).a("        (RAD/T)  (").a(sunit).a(")").str());
  write_line(u, Line().x(5).a("--------------------------------").str());
}

void table_row(I32 u, float f, float s) {
  write_line(u, Line().x(5).pe(f, 15, 4).pe(s, 17, 4).str());
}

}  // namespace

void TSPRI3(std::span<I32> IWA, std::span<I32> IPDMS, bool LPLOT, std::span<const float> FRQ,
            std::span<const float> SPEC, std::span<const float> RESP,
            std::span<const float> SMOM, I32 LINE, I32 NF, std::span<const float, 2> DUR,
            std::string_view UNIT, std::string_view SUNIT, std::string_view TITLE,
            PlotEditorTarget& plot, I32& IFILE, I32& IRESU, I32 ITERM, const TestPrintTable& test,
            I32 LPU, I32& ierr) {
  const TestPrintFrame trace("TSPRI3", std::max(test.nrpri, 0), test.names, test.amounts, LPU);
  ierr = 0;
  const auto fail = [&](I32 label) {
    ierr = -1;
    ERRMES("TSPRI3", label, LPU, ierr);
  };
  // Bounds NF by 0 and by the shorter of the two spans, which the indexing below and first(n) in
  // the plot record rely on.
  const I32 nf = std::clamp<I32>(NF, 0, static_cast<I32>(std::min(FRQ.size(), SPEC.size())));
  const View1<const float> frq(FRQ), spec(SPEC), resp(RESP), smom(SMOM);
  const auto r = [&](I32 k) { return resp.get_or(k, 0.0f); };
  const auto m = [&](I32 k) { return smom.get_or(k, 0.0f); };
  const I32 nlast = last_above(spec, nf, 0.001f);
  // Keeps one row past the last significant one: 16 values with the last at 5 give 6. Without
  // energy one row remains, and with nf = 0 none.
  const I32 nprint = std::min(nf, nlast == 0 ? 1 : nlast + 1);
  const std::string unit(rtrim(UNIT));
  std::array<I32, 2> idword = {0, 0};
  I32 st = 0;

  const auto largest_line = [&](I32 u, I32 k, float duration, float value) {
    write_line(u, Line()
                      .x(5)
                      .a("EST. LARGEST FOR DUR. ")
                      .f(duration, 10, 2)
                      .a("(T) - ZLARG")
                      .i(k, 1)
                      .a(" = ")
                      .g(value, 11, 4)
                      .a("  ")
                      .a(unit)
                      .str());
  };
  // The moments and parameters; on the screen the moments are named by their text only.
  const auto block = [&](I32 u, bool screen) {
    PRILFD(1, u);
    PRITEX("Spectral moments :", u);
    PRITEX(std::string(17, '-'), u);
    static constexpr std::array<std::string_view, 4> kMoments = {
        "Zero order moment", "First order moment", "Second order moment", "Fourth order moment"};
    static constexpr std::array<std::string_view, 4> kNames = {"M0", "M1", "M2", "M4"};
    // Places in SMOM, where order k sits at k + 1; place 4, the third moment, is skipped.
    static constexpr std::array<I32, 4> kOrders = {1, 2, 3, 5};
    for (I32 k = 1; k <= 4; ++k) {
      const std::string_view name = View1{kNames}(k);
      PRIREA(screen ? name : View1{kMoments}(k), screen ? " " : name, m(View1{kOrders}(k)), 0,
             "", u);
    }
    PRILFD(1, u);
    PRITEX("Spectrum parameters :", u);
    PRITEX(std::string(21, '-'), u);
    PRIREA("Standard deviation", "STADEV", r(kStdDev), 0, unit, u);
    PRIREA("Band width", "EPS", r(kBandWidth), 0, "", u);
    PRIREA("Average period", "TAVER", r(kAveragePeriod), 0, "(T)", u);
    PRIREA("Zero crossing period", "TZ", r(kZeroCrossing), 0, "(T)", u);
    PRIREA("Estimated average of maxima", "ZAVMAX", r(kAverageMaxima), 0, unit, u);
    largest_line(u, 1, DUR[0], r(kLargest1));
    largest_line(u, 2, DUR[1], r(kLargest2));
  };

  // Amount 1 prints three parameters, 2 the full block instead, and 3 adds the table.
  if (IFILE == 1) {
    PRILFD(1, LPU);
    PRITEX("Spectrum parameters :", LPU);
    PRIREA("Standard deviation", "STADEV", r(kStdDev), 0, unit, LPU);
    PRIREA("Average period", "TAVER", r(kAveragePeriod), 0, "(T)", LPU);
    PRIREA("Zero crossing period", "TZ", r(kZeroCrossing), 0, "(T)", LPU);
  }
  if (IFILE > 1) block(LPU, false);
  if (IFILE > 2) {
    for (I32 i = 1; i <= nprint; ++i) {
      // Headings come before rows 1, 56, 111 and so on.
      if (i == 1 || (i - 1) % kPrintPageRows == 0) table_heading(LPU, SUNIT);
      table_row(LPU, frq(i), spec(i));
    }
  }
  if (IRESU >= 1) block(ITERM, true);
  if (IRESU > 3) {
    for (I32 j = 1; j <= kScreenPages; ++j) {
      // Neighbouring pages share a row: 60 rows come out as 1-19, 19-37, 37-55 and 55-60.
      const I32 first = 1 + (kScreenPageRows - 1) * (j - 1);
      const I32 last = std::min(nprint, first + kScreenPageRows - 1);
      // A later page of fewer than three rows ends the table.
      if (first > nprint || (j > 1 && last - first + 1 < 3)) break;
      table_heading(ITERM, SUNIT);
      for (I32 i = first; i <= last; ++i) table_row(ITERM, frq(i), spec(i));
      RETCON(IFILE, IRESU, idword, 1, st);
    }
  }

  if (LPLOT) {
    PITX03(LINE, "Std dev :", r(kStdDev), "", "G11.5", "D", LPU, st);
    if (st < 0) return fail(200);
    PITX03(LINE + 1, "Band wi.:", r(kBandWidth), "", "G11.5", "D", LPU, st);
    if (st < 0) return fail(201);
    PITX03(LINE + 2, "Tz      :", r(kZeroCrossing), "", "G11.5", "D", LPU, st);
    if (st < 0) return fail(202);
    // The second duration is the one shown, paired with its length on the next line.
    PITX03(LINE + 3, "Est.lrgst:", r(kLargest2), "", "G9.3", "D", LPU, st);
    if (st < 0) return fail(203);
    PITX03(LINE + 4, "duration :", DUR[1], "", "G9.3", "D", LPU, st);
    if (st < 0) return fail(204);
    PISIPC(4, nprint, LPU, st);
    if (st < 0) return fail(205);
    PISIPC(7, nprint, LPU, st);
    if (st < 0) return fail(207);
    // With IFILE 0 the five texts and the counts are still set, but no curve is stored.
    if (IFILE >= 1) {
      const auto n = static_cast<std::size_t>(nprint);
      PISTPL(FRQ.first(n), SPEC.first(n), {}, {}, {}, {}, {}, LPU, st);
      if (st < 0) return fail(210);
    }
  }

  I32 yes = 1, idef = 1;
  st = 0;
  YESNO(IFILE, IRESU, idword, "Plot ?", idef, yes, st);
  if (st < 0) return fail(220);
  // Declining is a normal end; ierr stays 0.
  if (yes != 1) return;
  const I32 j = last_above(spec, nf, 0.001f);
  if (j == 0) {
    // A spectrum without energy has no point to show: the editor is not started.
    write_line(ITERM, "");
    write_line(ITERM, Line().x(5).a("Nothing to plot: the spectrum is zero").str());
    return;
  }
  // Thins the curve to at most kMostPlotted points. If that limit were 100, j = 250 would give
  // nskip 3 and np 83 + 1 = 84, whose last index 1 + 83 * 3 = 250 still lies within j.
  const I32 nskip = j / kMostPlotted + 1;
  const I32 np = j / nskip + (j % nskip != 0 ? 1 : 0);
  // Set up before the first allocation so that the failure return inside the loop passes through
  // it too.
  ScratchArrays guard(IWA, IPDMS, kPlotX);
  I32 iptr = 0;
  for (const auto& [array, label] :
       {std::pair<I32, I32>{kPlotX, 200}, {kPlotY, 300}, {kPlotW1, 201}, {kPlotW2, 301}}) {
    DEFAL1(IWA, array, np, 1, iptr, label, st);
    if (st != 0) return fail(label);
  }
  const auto reals = [&](I32 a) { return dms::array_view<float>(IWA, a); };
  const View1<float> x = reals(kPlotX), y = reals(kPlotY);
  for (I32 k = 0; k < np; ++k) {
    x(k + 1) = frq(1 + k * nskip);
    y(k + 1) = spec(1 + k * nskip);
  }
  show_in_plot_editor(np, x.all(), y.all(), reals(kPlotW1).all(), reals(kPlotW2).all(), TITLE,
                      "Frequency (rad/s)", "Spectrum " + std::string(rtrim(SUNIT)), plot, ITERM);
  // x and y look into the store, so the arrays can go back once the editor has returned and not
  // earlier.
  guard.release();
}

}  // namespace orva
