/*
 * Prints the statistics of a series: moments of the sampling points, of the maxima and of the
 * minima, and class tables of their densities and cumulative distributions. TSPRI2 wraps the input
 * spans in one Report and two Tables, then sends them first to the print unit by IFILE and next to
 * the screen by IRESU. The same block and table code serves both, with a pause callback that does
 * nothing for the print file. The numbers arrive ready made, apart from square roots and rounded
 * counts.
 */
#include "postproc/statistics_output.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "runadmin/print_pages.h"
#include "runadmin/program_start.h"

namespace orva {

namespace {

using I32 = std::int32_t;

// Positions in the statistics records.
constexpr I32 kCount = 1;
constexpr I32 kMean = 2;
constexpr I32 kVariance = 3;
constexpr I32 kSkewness = 4;
constexpr I32 kExcess = 5;
// One place with two meanings: the largest value in the record of maxima, the smallest in that of
// minima.
constexpr I32 kExtreme = 6;
// Step between screen pages; a full page shows one row more, which returns at the top of the next.
constexpr I32 kRowsPerPage = 15;

struct Tables {
  std::span<const float> xmid, a, b, c;
};

// Holds views of the three records, which must outlive it, and its own copy of the unit, cut to 20
// characters and stripped of trailing blanks.
class Report {
 public:
  Report(std::span<const float> stat, std::span<const float> stmin, std::span<const float> stmax,
         std::string_view unit)
      : stat_(stat), stmin_(stmin), stmax_(stmax), unit_(rtrim(unit.substr(0, std::min<std::size_t>(unit.size(), 20)))) {}

  void summary(I32 u) const {
    PRILFD(1, u);
    PRITEX("Statistics of samplings points :", u);
    PRIREA("Mean value", "AVERAG", stat_.get_or(kMean, 0.0f), 0, unit_, u);
    PRIREA("Standard deviation", "STADEV", root(stat_.get_or(kVariance, 0.0f)), 0, unit_, u);
    // The extremes come from the records of maxima and minima, not from that of the sampling
    // points.
    PRIREA("Max value", "RMAX", stmax_.get_or(kExtreme, 0.0f), 0, unit_, u);
    PRIREA("Min value", "RMIN", stmin_.get_or(kExtreme, 0.0f), 0, unit_, u);
  }

  // The full block; `pause` runs after the "Max value" and "Min value" lines.
  template <class Pause>
  void block(I32 u, std::string_view heading, Pause pause) const {
    PRILFD(1, u);
    PRITEX(heading, u);
    PRITEX(std::string(31, '-'), u);
    PRIINT("No of sampling points", "NP", count(stat_), 0, "", u);
    PRIREA("Mean value", "AVERAG", stat_.get_or(kMean, 0.0f), 0, unit_, u);
    PRIREA("Standard deviation", "STADEV", root(stat_.get_or(kVariance, 0.0f)), 0, unit_, u);
    PRIREA("Skewness coefficient", "SKEWNS", stat_.get_or(kSkewness, 0.0f), 0, "", u);
    PRIREA("Excess coefficient", "EXCESS", stat_.get_or(kExcess, 0.0f), 0, "", u);
    PRILFD(1, u);
    PRITEX("Statistic of maxima :", u);
    PRITEX(std::string(21, '-'), u);
    PRIINT("No of maxima points", "NPMAX", count(stmax_), 0, "", u);
    PRIREA("Mean value of maxima", "AVMAX ", stmax_.get_or(kMean, 0.0f), 0, unit_, u);
    PRIREA("Standard dev. of maxima", "STDMAX", root(stmax_.get_or(kVariance, 0.0f)), 0, unit_,
           u);
    PRIREA("Skewness coef. of maxima", "SKWMAX", stmax_.get_or(kSkewness, 0.0f), 0, "", u);
    PRIREA("Excess coef. of maxima", "EXCMAX", stmax_.get_or(kExcess, 0.0f), 0, "", u);
    PRIREA("Max value", "RMAX", stmax_.get_or(kExtreme, 0.0f), 0, unit_, u);
    pause();
    PRILFD(1, u);
    PRITEX("Statistic of minima :", u);
    PRITEX(std::string(21, '-'), u);
    PRIINT("No of minima points", "NPMIN", count(stmin_), 0, "", u);
    PRIREA("Mean value of minima", "AVMIN ", stmin_.get_or(kMean, 0.0f), 0, unit_, u);
    PRIREA("Standard dev. of minima", "STDMIN", root(stmin_.get_or(kVariance, 0.0f)), 0, unit_,
           u);
    PRIREA("Skewness coef. of minima", "SKWMIN", stmin_.get_or(kSkewness, 0.0f), 0, "", u);
    PRIREA("Excess coef. of minima", "EXCMIN", stmin_.get_or(kExcess, 0.0f), 0, "", u);
    PRIREA("Min value", "RMIN", stmin_.get_or(kExtreme, 0.0f), 0, unit_, u);
    pause();
    PRILFD(1, u);
  }

 private:
  // A variance slightly below 0, as rounding can leave, prints as 0 instead of NaN; 2.25 prints as
  // 1.5.
  static float root(float v) { return std::sqrt(std::max(v, 0.0f)); }
  static I32 count(const View1<const float>& r) {
    // Counts are stored as floats, so 99.9999 has to become 100 and not be cut to 99.
    return static_cast<I32>(std::lround(r.get_or(kCount, 0.0f)));
  }
  View1<const float> stat_, stmin_, stmax_;
  std::string unit_;
};

// The heading of a class table and its rows FIRST..LAST (4 decimals for densities, 5 for
// cumulative distributions).
void table(I32 u, bool cumulative, std::string_view unit8, const Tables& t, I32 first, I32 last) {
  write_line(u, "");
  write_line(u, "");
  write_line(u, Line()
                    .x(5)
                    .a(cumulative ? "CUMULATIVE DISTRIBUTION OF SAMPLING POINTS, MAXIMA AND"
                                  : "DISTRIBUTION DENSITY OF SAMPLING POINTS, MAXIMA AND")
                    .a(" MINIMA :")
                    .str());
  write_line(u, Line().x(5).a(std::string(60, '-')).str());
  write_line(u, Line()
                    .x(5)
                    .a("INTERVAL CENTER       SAMPLING         MINIMA")
                    .a("         MAXIMA")
                    .str());
  write_line(u, Line().x(5).a("     (").a(unit8).a(")").a("         POINTS").str());
  write_line(u, Line().x(5).a(std::string(60, '-')).str());
  const I32 d = cumulative ? 5 : 4;
  const View1<const float> x(t.xmid), a(t.a), b(t.b), c(t.c);
  // A place beyond the end of a span prints as 0, so columns of unequal length still give full
  // rows.
  for (I32 k = first; k <= last; ++k) {
    write_line(u, Line()
                      .x(5)
                      .f(x.get_or(k, 0.0f), 15, d)
                      .f(a.get_or(k, 0.0f), 15, d)
                      .f(b.get_or(k, 0.0f), 15, d)
                      .f(c.get_or(k, 0.0f), 15, d)
                      .str());
  }
}

}  // namespace

void TSPRI2(bool LPLOT, std::span<const float> XMID, std::span<const float> DENS,
            std::span<const float> DENMIN, std::span<const float> DENMAX,
            std::span<const float> CUMS, std::span<const float> CUMMIN,
            std::span<const float> CUMMAX, std::span<const float> STAT,
            std::span<const float> STMIN, std::span<const float> STMAX, I32 NCL,
            std::string_view UNIT, I32& IFILE, I32& IRESU, I32 ITERM, const TestPrintTable& test,
            I32 LPU, I32& ierr) {
  I32 st = 0;
  // Decided once, so entry and exit messages come in pairs. With nrpri 0 IPRINT is not called.
  const bool trace =
      test.nrpri > 0 && IPRINT(test.nrpri, test.names, test.amounts, "TSPRI2", LPU, st) > 0;
  if (trace) ENTMES("TSPRI2", LPU);
  ierr = 0;
  const Report report(STAT, STMIN, STMAX, UNIT);
  const std::string unit8 = pad(UNIT, 8);
  const Tables density{XMID, DENS, DENMIN, DENMAX};
  const Tables cumulative{XMID, CUMS, CUMMIN, CUMMAX};
  std::array<I32, 2> idword = {0, 0};
  const auto pause = [&] {
    I32 s = 0;
    RETCON(IFILE, IRESU, idword, 1, s);
    // Keeps the first negative status and lets the report run on to its end.
    if (s < 0 && ierr == 0) ierr = s;
  };
  if (IFILE == 1) report.summary(LPU);
  // Amounts 1 and 2 exclude each other, since the block contains the summary's values. Amount 3
  // adds both tables in one piece, without pages.
  if (IFILE > 1) report.block(LPU, "Statistics of samplings points :", [] {});
  if (IFILE > 2) {
    table(LPU, false, unit8, density, 1, NCL);
    table(LPU, true, unit8, cumulative, 1, NCL);
  }
  // The screen needs a higher amount than the print file: 3 for the block and 4 for the tables.
  if (IRESU > 2) report.block(ITERM, "Statistic of samplings points :", pause);
  if (IRESU > 3) {
    for (const bool cum : {false, true}) {
      for (I32 k = 1; k <= 3; ++k) {
        // For NCL = 20 the pages are 1-16 and 16-20; the third would start at 31 and is skipped.
        // Three pages reach class 46 at most.
        const I32 first = kRowsPerPage * k - 14;
        const I32 last = std::min(NCL, kRowsPerPage * k + 1);
        // A page of fewer than three rows is left out.
        if (last - first + 1 < 3) continue;
        table(ITERM, cum, unit8, cum ? cumulative : density, first, last);
        pause();
      }
    }
  }
  // A request for a plot is answered with a note on the screen, whatever IRESU is, and ierr keeps
  // its value.
  if (LPLOT) {
    write_line(ITERM, "");
    write_line(ITERM,
               Line().x(5).a("(PLOT GENERATION NOT AVAILABLE FOR TIME SERIES STATISTICS)").str());
  }
  if (trace) LEAMES("TSPRI2", LPU);
}

}  // namespace orva
