// COUSYS, the coupling list and characteristics presentation, with DATCOU (the plot arrays of
// one coupling) and COUPRI (its table).
#include "staticprog/coupling_presentation.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "dialogue/text_helpers.h"
#include "dialogue/value_questions.h"
#include "records/array_helpers.h"
#include "records/store_shorthands.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/program_start.h"
#include "runadmin/sysdb_couplings.h"
#include "runadmin/sysdb_positioning.h"
#include "runadmin/unit_texts.h"
#include "plotting/plot_editor.h"
#include "plotting/plot_work_arrays.h"
#include "store/dms.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;
namespace kc = sysdb::kcpl;

// Force and damping. They share one set of distances, but the plot arrays hold a copy of it for
// each curve.
constexpr I32 kCurves = 2;

constexpr std::size_t kTitleLength = 99;
constexpr std::size_t kTextLength = 50;
constexpr I32 kScreenLines = 20;
// The last integer word a presentation reads of a coupling record.
constexpr auto kLastWordRead = kc::cone::kStations;

// Type text of a listed coupling; kinds 9 and 10 (and unknown ones) are not listed.
std::string_view type_text(I32 type) {
  // The texts are all 16 characters wide, which keeps the name columns of the list aligned.
  static constexpr std::array<std::string_view, 8> kTexts = {
      "Force-Elongation", "Simple wire     ", "Multiple wire   ", "External coupl. ",
      "   Fender       ", "   Bumper       ", "Lift line coupl.", "Force-Elongation"};
  return type >= 1 && type <= 8 ? View1{std::span(kTexts)}(type) : std::string_view{};
}

// Narrower than the list: a simple wire, for example, is listed but cannot be chosen for
// presentation.
bool presentable(I32 type) {
  return type == kc::kFixedElongation || type == kc::kFender || type == kc::kBumper ||
         type == kc::kDockCone;
}

// The three identifiers of a coupling. An unconnected end, and the first end of a multiple
// wire (whose word names its branch, not a body), have a blank body identifier.
struct Names {
  FixedText coupling{8}, body1{8}, body2{8};
};
// Returns false as soon as one identifier look-up fails. Body number 0 is not a failure: its
// look-up is skipped and the name stays blank.
bool coupling_names(I32 k, const layout::RecordOf<kc::kLayout, I32>& rec, Names& names) {
  I32 st = 0;
  GET_CHID(k, names.coupling, ORVA_NAMESPACE::kCouplings, st);
  if (st != 0) return false;
  const auto body = [&](I32 number, FixedText& name) {
    if (number == 0) return true;
    GET_CHID(number, name, ORVA_NAMESPACE::kBodies, st);
    return st == 0;
  };
  return (rec(kc::kType) == kc::kMultipleWire || body(rec(kc::kBody1), names.body1)) &&
         body(rec(kc::kBody2), names.body2);
}

void screen(I32 iterm, I32 ibatch, std::string_view line) {
  if (ibatch == 0) write_line(iterm, line);
}

}  // namespace

// The result describes the real record as BASE words to skip, P distances, E words to skip, P
// forces and P damping values. A fixed elongation with NPOINTS 7 gives P 10 and BASE 35: distances
// in words 36-45, forces in 46-55 and damping in 56-65. For a docking cone the E station words lie
// between distances and forces. DATCOU and the size check in COUSYS both rely on this order, so a
// change here must suit both.
CouplingCharacteristic coupling_characteristic(std::int32_t TYPE, std::int32_t NPOINTS,
                                               std::int32_t ESTATIONS) {
  switch (TYPE) {
    case kc::kFixedElongation: {
      // The table with the three extra points of the extended characteristic.
      const I32 p = NPOINTS + 3;
      return {p, 3 * p + 5, 0};
    }
    case kc::kFender:
      return {NPOINTS, 22, 0};
    case kc::kBumper:
      return {NPOINTS, 28, 0};
    case kc::kDockCone:
      return {NPOINTS, 14, ESTATIONS};
    default:
      return {};
  }
}

// The caller provides NC * P words in X, 2 * P in Y and 3 * NC in ICURVE. RCPL is read without a
// length check here; COUSYS makes that check before the call.
void DATCOU(std::int32_t NC, const CouplingCharacteristic& C, std::span<const double> RCPL,
            std::int32_t ISTART, std::string_view CPLID, std::string_view BODY1,
            std::string_view BODY2, std::span<float> X, std::span<float> Y,
            std::span<std::int32_t> ICURVE, std::span<std::string> XTEXT,
            std::span<std::string> NAMES, std::string& TITLE) {
  const View1<const double> rcpl{RCPL};
  const View1<float> x{X};
  const View1<float> y{Y};
  const View1<I32> table{ICURVE};
  const View1<std::string> xtext{XTEXT};
  const View1<std::string> names{NAMES};
  const I32 p = C.P;
  const auto real = [&](I32 word) { return static_cast<float>(rcpl(ISTART + word - 1)); };
  for (I32 k = 1; k <= NC; ++k) {
    // Each curve has three table words, of which only the first, its point count, is set here:
    // words 1 and 4 for two curves. The distances are repeated per curve, so with p 10 the second
    // copy fills x(11) to x(20).
    table(3 * k - 2) = p;
    for (I32 i = 1; i <= p; ++i) x((k - 1) * p + i) = real(C.BASE + i);
    xtext(k) = pad("Hor. Dist. between Coupling Points " + std::string(rtrim(UNITTX("(L)"))),
                   kTextLength);
  }
  for (I32 i = 1; i <= p; ++i) {
    // Forces fill the first p words of y and damping the next p, the order that names below and
    // the columns of COUPRI depend on.
    y(i) = real(C.BASE + p + C.E + i);
    y(p + i) = real(C.BASE + 2 * p + C.E + i);
  }
  // A curve's name is the Y-axis title when it is plotted alone: it carries the unit.
  names(1) = pad("Force " + std::string(rtrim(UNITTX("(F)"))), kTextLength);
  names(2) = pad("Damping " + std::string(rtrim(UNITTX("(FT/L)"))), kTextLength);
  TITLE =
      pad(Line().a("Char. for ").a(CPLID, 8).a(" between ").a(BODY1, 8).a("and ").a(BODY2, 8).str(),
          kTitleLength);
  I32 limit = static_cast<I32>(kTitleLength);
  I32 length = 0;
  KRYMP(TITLE, limit, length);
}

// The print unit comes first, so its table is complete before a pause on the screen can end the
// dialogue. ierr is set only through RETCON and must be 0 on entry, for COUSYS takes 0 afterwards
// as success.
void COUPRI(std::int32_t P, std::span<const float> X, std::span<const float> Y,
            std::string_view TITLE, std::int32_t& IFILE, std::int32_t& IRESU, std::int32_t ITERM,
            std::int32_t LPU, std::int32_t& ierr) {
  const View1<const float> x{X};
  const View1<const float> y{Y};
  for (const I32 unit : {LPU, ITERM}) {
    const bool pauses = unit == ITERM;
    PRILFD(2, unit);
    PRITEX(std::string(47, '='), unit);
    PRITEX(TITLE, unit);
    PRITEX(std::string(47, '='), unit);
    PRILFD(1, unit);
    PRITEX("Hor. Dist.        Force            Damping", unit);
    PRITEX(std::string(47, '-'), unit);
    // The count starts at 7 to allow for the heading, so the first pause comes after 13 rows and
    // later ones after 20 more: before rows 14, 34 and so on. A table of 13 points or fewer has no
    // pause.
    I32 count = 7;
    for (I32 i = 1; i <= P; ++i) {
      if (pauses && count >= kScreenLines) {
        std::array<I32, 2> idword{};
        RETCON(IFILE, IRESU, idword, 1, ierr);
        if (ierr < 0) return;
        count = 0;
      }
      ++count;
      write_line(unit,
                 Line().x(1).f(x(i), 11, 3).x(1).g(y(i), 15, 7).x(1).g(y(P + i), 15, 7).str());
    }
  }
}

// Each round shows the list, asks for a coupling, plots it and offers its table, then starts
// again; the answer 0 is the normal way out. ierr is written only on failure, always as -1.
void COUSYS(std::span<std::int32_t> IWA, PlotDevices& PLOT, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t IBATCH, std::int32_t ITERM, const TestPrint& TP,
            std::int32_t LPU, std::int32_t& ierr) {
  I32 st = 0;
  const bool trace = IPRINT(TP.nrpri, TP.names, TP.amounts, "COUSYS", LPU, st) > 0;
  if (trace) ENTMES("COUSYS", LPU);
  // The leave lambda captures label by reference, so the value it holds after a failed allocation
  // reaches the error message. Other failures met before an allocation report label 0.
  I32 label = 0;
  const auto leave = [&](I32 status) {
    if (status < 0) {
      ierr = -1;
      ERRMES("COUSYS", label, LPU, ierr);
    }
    if (trace) LEAMES("COUSYS", LPU);
  };
  const auto key = layout::record_view(sy::kLayout, dms::array_view<I32>(IWA, ip::ISYS));
  const I32 ncpl = key(sy::NCPL);
  const I32 nikcpl = key(sy::NIKCPL);
  const View1<I32> kcpl = dms::array_view<I32>(IWA, ip::KCPL);
  const View1<double> rcpl = dms::array_view<double>(IWA, ip::RCPL);
  // The integer record of coupling k; empty when the store does not hold it whole.
  const auto record = [&](I32 k) -> layout::RecordOf<kc::kLayout, I32> {
    const std::int64_t first = static_cast<std::int64_t>(k - 1) * nikcpl + 1;
    // A record shorter than the last word read below, or one running past the end of KCPL, comes
    // back empty. The listing loop tests for that before it reads a word of the record.
    if (k < 1 || nikcpl < kLastWordRead.position() || first + nikcpl - 1 > kcpl.size()) return {};
    return sysdb::record(kc::kLayout, kcpl, k, nikcpl);
  };
  std::array<I32, 2> idword{};
  I32 previous = 0;
  for (;;) {
    // The list, shown again before every question after a presentation.
    if (ncpl < 1) {
      screen(ITERM, IBATCH, "      No Coupling Elements Found !");
      return leave(0);
    }
    screen(ITERM, IBATCH, "");
    screen(ITERM, IBATCH, "                  Coupling Elements");
    screen(ITERM, IBATCH, "      " + std::string(50, '-'));
    screen(ITERM, IBATCH, "      No.     Type             Name     Body1    Body2");
    screen(ITERM, IBATCH, "      " + std::string(50, '-'));
    I32 listed = 0;
    I32 offered = 0;
    for (I32 k = 1; k <= ncpl; ++k) {
      const auto rec = record(k);
      Names names;
      // One unreadable record or failed look-up ends the whole presentation, even if the coupling
      // is of a kind that would not be listed.
      if (rec.size() == 0 || !coupling_names(k, rec, names)) return leave(-1);
      const I32 type = rec(kc::kType);
      if (type_text(type).empty()) continue;
      ++listed;
      if (presentable(type)) ++offered;
      screen(ITERM, IBATCH,
             Line()
                 .x(4)
                 .i(k, 3)
                 .x(3)
                 .a(type_text(type))
                 .x(2)
                 .a(names.coupling.str(), 8)
                 .x(4)
                 .a(names.body1.str(), 8)
                 .x(1)
                 .a(names.body2.str(), 8)
                 .str());
    }
    if (listed == 0) {
      screen(ITERM, IBATCH, "      No Force-Elongation Coupling Elements Found !");
      return leave(0);
    }
    // Without this exit the question below could only be answered with 0, since it refuses the
    // other kinds.
    if (offered == 0) return leave(0);

    // The coupling to present: one of the presentable kinds, or 0 to end. The answer is
    // checked here too, for the dialogue's range check may be off.
    I32 chosen = 0;
    for (;;) {
      const std::array<std::string, 1> prompts = {"Specify Element No.  (0:END)"};
      const std::array<float, 2> limits = {0.0f, static_cast<float>(ncpl)};
      std::array<float, 1> rval{};
      // The suggested answer is the number after the last one given, and 0 once the couplings are
      // used up. With five couplings it is 1 at first, 4 after an answer of 3, and 0 after 5.
      std::array<I32, 1> ival = {previous + 1 > ncpl ? 0 : previous + 1};
      std::array<std::string, 1> cval{};
      st = 0;
      INPUT(IFILE, IRESU, idword, std::string(kTextLength, ' '), 1, "I", prompts, limits, rval,
            ival, cval, st);
      if (st < 0) return leave(-1);
      const I32 answer = ival[0];
      if (answer == 0) return leave(0);
      if (answer < 1 || answer > ncpl) continue;
      // Stored before the kind is tested, so that after a refused coupling the repeated question
      // suggests the next number and not the same one again.
      previous = answer;
      // The record cannot be empty here: the listing loop has just checked the records of 1 to
      // ncpl and would have left on a bad one.
      if (presentable(record(answer)(kc::kType))) {
        chosen = answer;
        break;
      }
    }

    // The presentation of the chosen coupling.
    const auto rec = record(chosen);
    Names names;
    if (!coupling_names(chosen, rec, names)) return leave(-1);
    // The station count is read only for a docking cone; for other types 0 is passed and the word
    // is not interpreted.
    const CouplingCharacteristic c = coupling_characteristic(
        rec(kc::kType), rec(kc::kPoints), rec(kc::kType) == kc::kDockCone ? rec(kLastWordRead) : 0);
    const I32 s = rec(kc::kRealStart);
    // Its real record must hold the whole table.
    if (c.P < 1 || c.E < 0 || s < 1 ||
        static_cast<std::int64_t>(s) + c.BASE + 3 * static_cast<std::int64_t>(c.P) + c.E - 1 >
            rcpl.size()) {
      return leave(-1);
    }
    // The words the presentation used are cleared and its arrays released on every path.
    PlotWorkArrays work(IWA, kStaticPlotArrays);
    if (!work.allocate(kCurves, kCurves * c.P, c.P, {100, 200, 300, 300, 300}, label)) {
      work.release();
      return leave(-1);
    }
    const View1<I32> table = work.table();
    const View1<float> x = work.x();
    const View1<float> y = work.y();
    std::array<std::string, kCurves> xtext{};
    std::array<std::string, kCurves> pnames{};
    std::string title;
    DATCOU(kCurves, c, rcpl.all(), s, names.coupling.str(), names.body1.str(), names.body2.str(),
           x.all(), y.all(), table.all(), xtext, pnames, title);
    // The table prints the coupling's own values: the editor leaves its scaled or logarithmic
    // axes in the arrays it is given.
    const std::vector<float> xs(x.begin(), x.end());
    const std::vector<float> ys(y.begin(), y.end());
    PLOADM(c.P, kCurves, table.all(), x.all(), y.all(), work.work1().all(), work.work2().all(),
           title, xtext, pnames, 0, PLOT, ITERM, st);
    if (st != 0) {
      work.release();
      return leave(-1);
    }
    I32 idef = 0, answer = 0;
    YESNO(IFILE, IRESU, idword, "Print Coupling data ?", idef, answer, st);
    // A failed question skips the table but still passes through the release below. The note about
    // the file appears only if the screen table was also shown to its end.
    if (st == 0 && answer == 1) {
      COUPRI(c.P, xs, ys, title, IFILE, IRESU, ITERM, LPU, st);
      if (st == 0) {
        screen(ITERM, IBATCH, "");
        screen(ITERM, IBATCH, " Coupling Caracteristics written to file.");
        screen(ITERM, IBATCH, "");
        screen(ITERM, IBATCH, "");
      }
    }
    // Released before the status is tested, so that both the error exit and the next round of the
    // loop start with the arrays returned.
    work.release();
    if (st != 0) return leave(-1);
  }
}

}  // namespace orva
