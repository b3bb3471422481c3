/*
 * Prints the system description as a series of text tables, from the counters and the arrays of
 * the data base in the store. PRTSYS drives it: it looks the arrays up by number and hands them to
 * the table printers, which find names by body or coupling number and read records through fixed
 * layouts. The printers only read the data. Their status is gathered so that a failing table does
 * not hold back those after it. Columns line up because text is cut or padded to fixed widths.
 */
#include "sysdesc/system_echo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "records/keyed_records.h"
#include "records/print_helpers.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"
#include "runadmin/sysdb_positioning.h"
#include "store/dms.h"

namespace orva {

namespace {

namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;
namespace kb = sysdb::kbdy;
namespace rb = sysdb::irbdy;
namespace ns = ORVA_NAMESPACE;

// The 8-character identifier `id` of namespace `ins`; status as GET_CHID leaves it.
std::string identifier(std::int32_t id, std::int32_t ins, std::int32_t& status) {
  // Eight characters is the name width the tables below reserve. The status is set to 0 first, so
  // a good lookup wipes out an earlier failure, and a caller that must stop on one has to test it
  // before the next call.
  FixedText name(8);
  status = 0;
  GET_CHID(id, name, ins, status);
  return name.str();
}

void title(std::string_view text, std::string_view underline, std::int32_t unit) {
  PRILFD(2, unit);
  PRITEX(text, unit);
  PRITEX(underline, unit);
}

// A text field: left-aligned, cut or blank-padded to w characters.
std::string field(std::string_view text, std::size_t w) {
  std::string t(text.substr(0, std::min(text.size(), w)));
  t.resize(w, ' ');
  return t;
}

// The record of `table`'s kind from word `start` of `array`; empty, so that every word reads
// the fallback, when `start` lies outside the array.
template <class Kind, std::size_t N, class T>
layout::Record<Kind, T> record_or_none(const layout::Table<Kind, N>& table, View1<T> array,
                                       std::int64_t start) {
  // start counts from 1 and record_at from 0, hence the - 1. A start of 0, the value a cleared
  // list word holds, lies outside and gives the empty record.
  if (start < 1 || start > array.size()) return {};
  return layout::record_at(table, array, start - 1);
}

// The first failure stays.
void keep_first(std::int32_t& first, std::int32_t status) {
  if (first == 0 && status != 0) first = status;
}

}  // namespace

void PRTKEY(std::span<const std::int32_t> ISYS, std::int32_t IUNIT) {
  const auto s = layout::record_view(sy::kLayout, View1<const std::int32_t>(ISYS));
  PRILFD(2, IUNIT);
  PRIINT("NUMBER OF BODIES", "NBDY", s(sy::NBDY), 0, " ", IUNIT);
  PRIINT("NUMBER OF COUPLINGS", "NCPL", s(sy::NCPL), 0, " ", IUNIT);
  PRIINT("NUMBER OF IRREGULAR SEA STATES", "NIRW", s(sy::NIRW), 0, " ", IUNIT);
  PRIINT("NUMBER OF REGULAR SEA STATES", "NREW", s(sy::NREW), 0, " ", IUNIT);
  PRIINT("NUMBER OF CURRENT STATES", "NCUSTA", s(sy::NCUSTA), 0, " ", IUNIT);
  PRIINT("NUMBER OF WIND STATES", "NWISTA", s(sy::NWISTA), 0, " ", IUNIT);
}

// Stops at the first body whose identifier lookup fails, after the bodies before it are printed.
// ierr is written only inside the loop, so for NBDY = 0 it keeps the value passed in; PRTSYS
// passes 0.
void PRTBDY(std::int32_t NBDY, std::int32_t NIKBDY, std::span<const std::int32_t> KBDY,
            std::span<const float> RMAS, std::int32_t IUNIT, std::int32_t IUNIT2,
            std::int32_t& ierr) {
  title("KEY DATA FOR EACH BODY", "----------------------", IUNIT);
  for (std::int32_t i = 1; i <= NBDY; ++i) {
    PRILFD(1, IUNIT);
    const std::string name = identifier(i, ns::kBodies, ierr);
    if (ierr != 0) {
      ierr = -1;
      ERRMES("PRTBDY", 2000, IUNIT2, ierr);
      return;
    }
    const std::int32_t type =
        sysdb::record(sysdb::kbdy::kLayout, View1<const std::int32_t>(KBDY), i, NIKBDY)(kb::IBDTYP);
    PRICHA("BODY IDENTIFIER", "CHBDY", name, 0, IUNIT);
    // RMAS holds seven words a body with the mass first, so body 2 has its mass in word 8.
    PRIREA("BODY MASS", "RM", sysdb::record(View1<const float>(RMAS), i, 7)(1), 0, "(M)", IUNIT);
    PRIINT("BODY TYPE CODE", "IBDTYP", type, 0,
           type == 3 ? "SMALL VOLUME, 3 DOF" : "LARGE VOLUME, 6 DOF", IUNIT2);
  }
}

void PRTINI(std::int32_t NBDY, std::span<const float> POSINI, std::int32_t IUNIT,
            std::int32_t& ierr) {
  title("Initial position for all bodies", "-------------------------------", IUNIT);
  PRILFD(1, IUNIT);
  PRITEX("BODY         XGLOB       YGLOB       ZGLOB       PHI        THETA        PSI", IUNIT);
  PRITEX("IDENT.       (L)         (L)         (L)         (DEG)      (DEG)        (DEG)", IUNIT);
  PRITEX("---------   ----------  ----------  ----------  ----------  ----------  ----------",
         IUNIT);
  for (std::int32_t i = 1; i <= NBDY; ++i) {
    const View1<const float> p = sysdb::record(View1<const float>(POSINI), i, 6);
    Line line;
    line.x(5).a(field(identifier(i, ns::kBodies, ierr), 8)).x(2);
    // Words 1-3 are lengths and print as stored; words 4-6 are angles and go through DEG for the
    // columns headed (DEG). A value takes one blank and 11 places.
    for (std::int32_t k = 1; k <= 6; ++k) line.x(1).g(k <= 3 ? p(k) : DEG(p(k)), 11, 4);
    write_line(IUNIT, line.str());
  }
}

// Builds a table with one row a force model and one column a body, five bodies to a block. The row
// list gives label and flag word, cell turns a body's flag into text, and write_row pads both into
// a line; the whole set of rows is repeated for each block.
void PRTMOD(std::int32_t NBDY, std::int32_t NIKBDY, std::span<const std::int32_t> KHCMAT,
            std::span<const std::int32_t> KBDY, std::int32_t NIRBDY,
            std::span<const std::int32_t> RBDY, std::int32_t IUNIT, std::int32_t& ierr) {
  title("FORCE MODELS READ FOR EACH BODY", "-------------------------------", IUNIT);
  const View1<const std::int32_t> kbdy(KBDY), rbdy(RBDY), khcmat(KHCMAT);
  constexpr std::string_view kYes = "  YES   ";
  // A flag row: the cell says YES when `yes` holds for the body's flags.
  struct Row {
    std::string_view label;
    std::optional<rb::Word> word;  // a word of the body's read flags; none for the coupling matrix
    bool at_least;  // >= 1 rather than = 1
  };
  // The rows stand in print order. With false as the last value only a flag of exactly 1 gives
  // YES, so a 2 leaves the cell blank; with true a 2 counts as well.
  const Row rows[] = {{"ADDED MASS", rb::kAddedMass, false},
                      {"RETARDATION FUNCTION", rb::kRetardation, false},
                      {"STIFFNESS MODEL", rb::kStiffnessGiven, false},
                      {"LINEAR DAMPING", rb::kLinearDamping, false},
                      {"QUADRATIC DAMPING", rb::kQuadraticDamping, false},
                      {"1. ORDER WAVE FORCE", rb::kWaveTrf, true},
                      {"1. ORDER MOTION", rb::kMotionTrf, true},
                      {"WIND FORCE", rb::kWindCoefficients, false},
                      {"LINEAR CURRENT DRAG", rb::kLinearCurrent, false},
                      {"QUADRATIC CURRENT DRAG", rb::kQuadraticCurrent, false},
                      {"BODY COMPONENTS", rb::kCouplingPoints, false},
                      {"WAVE DRIFT FORCE", rb::kDriftForces, true},
                      {"WAVE DRIFT DAMPING", rb::kDriftDamping, true},
                      {"FULL QUADRATIC WAVE FORCES", rb::kQtf, true},
                      {"DISTRIBUTED ELEM. FORCE", rb::kSlenderElements, false},
                      {"SMALL BODY HYDRODYNAMICS", rb::kSmallBody, false},
                      {"POSITIONING ELEMENTS", rb::kPositioningElements, false},
                      {"THRUSTERS", rb::kThrusters, false},
                      {"DYNAMIC POSITIONING", rb::kDpGroup, false},
                      {"COUPLINGS", rb::kCouplingAttached, false},
                      {"HYDRODYNAMIC COUPLING", std::nullopt, false},
                      {"SPECIFIED FORCES", rb::kSpecifiedForces, false},
                      {"EXTERNAL FORCES", rb::kExternalForceGroup, true}};
  const auto is = [](const Row& row, rb::Word w) {
    return row.word && row.word->position() == w.position();
  };
  const auto cell = [&](const Row& row, std::int32_t i) -> std::string {
    if (!row.word) {
      for (std::int32_t j = 1; j <= NBDY; ++j) {
        // KHCMAT has NBDY words a body. With three bodies, body 2 owns words 4-6, and one positive
        // entry there is enough. The product is formed in 64 bits before the index is narrowed.
        if (khcmat(static_cast<std::int32_t>((static_cast<std::int64_t>(i) - 1) * NBDY + j)) > 0) {
          return std::string(kYes);
        }
      }
      return "";
    }
    const std::int32_t flag = sysdb::record(sysdb::irbdy::kLayout, rbdy, i, NIRBDY)(*row.word);
    // Drift damping shows its model instead of YES: a positive model word in the body record gives
    // Simpl., any other value Newman.
    if (is(row, rb::kDriftDamping)) {
      if (flag < 1) return "";
      return sysdb::record(sysdb::kbdy::kLayout, kbdy, i, NIKBDY)(kb::kDriftDampingModel) > 0
                 ? " Simpl."
                 : " Newman";
    }
    return (row.at_least ? flag >= 1 : flag == 1) ? std::string(kYes) : std::string();
  };
  // Rounds up to full blocks: 5 bodies give 1 and 7 give 2, the second with bodies 6 and 7 and
  // three blank cells. With NBDY = 0 the division yields 0, so one block with blank columns is
  // still printed.
  const std::int32_t ngroups = (NBDY - 1) / 5 + 1;
  for (std::int32_t g = 1; g <= ngroups; ++g) {
    const std::int32_t first = 5 * g - 4, last = std::min(5 * g, NBDY);
    const auto write_row = [&](std::string_view label, auto&& text_of) {
      Line line;
      line.x(5).a(field(label, 30));
      for (std::int32_t i = first; i < first + 5; ++i) {
        // text_of is called only up to last, so no record beyond the last body is read.
        line.a(field(i <= last ? text_of(i) : std::string(), 8)).x(1);
      }
      // The record runs to its last cell's blank, as a fixed-format record does.
      std::string text = line.str();
      text.resize(5 + 30 + 5 * 9, ' ');
      write_line(IUNIT, text);
    };
    PRILFD(1, IUNIT);
    write_row("", [&](std::int32_t i) { return identifier(i, ns::kBodies, ierr); });
    write_row("", [](std::int32_t) { return std::string("--------"); });
    for (const Row& row : rows) {
      // The external-force row appears only in blocks where a body has it; the other rows are
      // printed even when blank.
      if (is(row, rb::kExternalForceGroup)) {
        bool any = false;
        for (std::int32_t i = first; i <= last; ++i) any = any || !cell(row, i).empty();
        if (!any) continue;
      }
      write_row(row.label, [&](std::int32_t i) { return cell(row, i); });
    }
  }
}

// Writes one line a coupling, plus a second line for the other end where the type has one. A
// failed identifier lookup ends the table with ierr = -1, while an unknown type code only marks
// its line and the loop goes on. Without couplings it returns before touching ierr.
void PRTCPL(std::int32_t NCPL, std::int32_t NIKCPL, std::span<const std::int32_t> KCPL,
            std::span<const double> RCPL, std::int32_t IUNIT, std::int32_t IUNIT2,
            std::int32_t& ierr) {
  if (NCPL == 0) return;
  namespace kc = sysdb::kcpl;
  title("COUPLING SYSTEM", "---------------", IUNIT);
  PRILFD(1, IUNIT);
  PRITEX("COUPLING  COUPLING       BRANCH   CHBDY    XBDY         YBDY         ZBDY", IUNIT);
  PRITEX("NAME      TYPE           ID.               (L)          (L)          (L)", IUNIT);
  PRITEX("-------- -------------- -------- -------- ------------ ------------ ------------", IUNIT);
  const View1<const double> rcpl(RCPL);
  // An unconnected end (body 0) shows a blank name.
  const auto body = [&](std::int32_t number, std::string& name) {
    if (number == 0) {
      name.assign(8, ' ');
      return true;
    }
    name = identifier(number, ns::kBodies, ierr);
    return ierr == 0;
  };
  const auto values = [&](Line& line, std::int64_t s) {
    for (std::int64_t k = 0; k < 3; ++k) {
      // A word outside RCPL prints as 0 instead of ending the table.
      line.x(1).g(rcpl.get_or(s + k, 0.0), 11, 4);
    }
  };
  struct Kind {
    std::string_view text;
    std::int32_t first;   // offset of the main line's values from P
    std::int32_t second;  // of the continuation line's values; 0: no continuation line
  };
  // Row k belongs to type code k. The offsets count from the coupling's start word P in RCPL: with
  // P = 1 a force-elongation coupling shows words 4-6 on the main line and 7-9 below, a simple
  // wire words 3-5 and 6-8.
  static const std::array<Kind, 9> kinds = {{{"FORCE-ELONG.", 3, 6},
                                             {"SIMPLE WIRE", 2, 5},
                                             {"MULTIPLE WIRE", 2, 0},
                                             {"EXTERNAL", 2, 5},
                                             {"FENDER", 3, 0},
                                             {"BUMPER ELEMENT", 3, 0},
                                             {"LIFT LINE", 2, 5},
                                             {"DOCKING CONE", 3, 6},
                                             {"RATCHET", 2, 5}}};
  for (std::int32_t c = 1; c <= NCPL; ++c) {
    const auto rec =
        sysdb::record(sysdb::kcpl::kLayout, View1<const std::int32_t>(KCPL), c, NIKCPL);
    const std::string name = identifier(c, ns::kCouplings, ierr);
    std::string body1, body2;
    const std::int32_t type = rec(kc::kType);
    const std::int64_t p = rec(kc::kRealStart);
    // The order matters, because identifier resets ierr to 0 on each call: a failure must stop the
    // chain before a later good lookup hides it. A multiple wire skips its first body, since its
    // line shows a branch name instead.
    const bool found = ierr == 0 && (type == kc::kMultipleWire || body(rec(kc::kBody1), body1)) &&
                       body(rec(kc::kBody2), body2);
    if (!found) {
      ierr = -1;
      ERRMES("PRTCPL", 2000, IUNIT2, ierr);
      return;
    }
    Line line;
    line.x(5).a(field(name, 8)).x(1);
    // Handled before the range test, as kinds has no row for it, and printed without coordinates.
    // The first body starts after 5 + 8 + 1 + 15 + 9 = 38 places, and the second line indents by
    // the same 38.
    if (type == kc::kMoment) {
      write_line(IUNIT, line.a(field("MOMENT COUPLING", 15)).x(9).a(field(body1, 8)).str());
      write_line(IUNIT, Line().x(38).a(field(body2, 8)).str());
      continue;
    }
    if (type < 1 || type > 9) {
      write_line(IUNIT, line.a(field("*** ERROR", 14)).str());
      continue;
    }
    const Kind& kind = View1{kinds}(type);
    line.a(field(kind.text, 14)).x(1);
    if (type == kc::kMultipleWire) {
      std::string branch(8, ' ');
      HOLCHA(branch, rec.span(kc::kEnd1Name, 2), 2);
      line.a(field(branch, 8)).x(1).a(field(body2, 8));
    } else if (type == kc::kFender || type == kc::kBumper) {
      // Both ends share one line here: the first body stands in the branch column, and these types
      // have no continuation line.
      line.a(field(body1, 8)).x(1).a(field(body2, 8));
    } else {
      line.x(8).x(1).a(field(body1, 8));
    }
    values(line, p + kind.first);
    write_line(IUNIT, line.str());
    if (kind.second != 0) {
      Line more;
      more.x(38).a(field(body2, 8));
      values(more, p + kind.second);
      write_line(IUNIT, more.str());
    }
  }
}

// For each body with positioning elements, follows the element lists in the body's KBDY record to
// the start words of its KELM and RELM records. NFIXBD and MAXELM place those lists inside the
// record, so they must be the values KBDY was built with. Bodies without elements get no heading.
void PRTELM(std::int32_t NBDY, std::int32_t NIKBDY, std::span<const std::int32_t> KBDY,
            std::int32_t NFIXBD, std::int32_t MAXELM, std::span<const std::int32_t> KELM,
            std::span<const float> RELM, std::int32_t IUNIT, std::int32_t& ierr) {
  if (MAXELM == 0) return;
  const View1<const std::int32_t> kelm(KELM);
  const View1<const float> relm(RELM);
  for (std::int32_t i = 1; i <= NBDY; ++i) {
    const auto rec =
        sysdb::record(sysdb::kbdy::kLayout, View1<const std::int32_t>(KBDY), i, NIKBDY);
    const std::int32_t nelm = rec(kb::NELM);
    if (nelm == 0) continue;
    PRILFD(2, IUNIT);
    PRITEX("Positioning element locations for " + identifier(i, ns::kBodies, ierr), IUNIT);
    PRITEX(std::string(42, '-'), IUNIT);
    PRILFD(1, IUNIT);
    PRITEX("Elem. Element           XBDY     YBDY     ZBDY      XGLB      YGLB      ZGLB", IUNIT);
    PRITEX("no.   type               (L)      (L)      (L)       (L)       (L)       (L)", IUNIT);
    PRITEX("----- -------------- -------- -------- -------- --------- --------- ---------", IUNIT);
    for (std::int32_t j = 1; j <= nelm; ++j) {
      const std::int32_t ki = rec(kb::element_int_word(NFIXBD, j));
      const std::int32_t ri = rec(kb::element_real_word(NFIXBD, MAXELM, j));
      // The type code is the first word of the element's KELM record, or 0 when the start word
      // lies outside the array. A code that matches none of the tests below keeps the text
      // Catenary line.
      const std::int32_t type = kelm.get_or(ki, 0);
      std::string_view text = "Catenary line";
      if (type == sysdb::kelm::kForceElongation) {
        text = record_or_none(sysdb::kelm::kLayout, kelm, ki).get_or(sysdb::kelm::IMODE, 0) == 4
                   ? "Docking cone"
                   : "Force-elong.";
      } else if (type == sysdb::kelm::kBerthingFender) {
        text = "Fender";
      } else if (type == sysdb::kelm::kBumper) {
        text = "Bumper";
      }
      const bool bumper = type == sysdb::kelm::kBumper;
      std::array<float, 6> v{};
      for (std::int32_t k = 0; k < 6; ++k) {
        // Record words of the two points, body-fixed first, then global. A bumper has them at 4-6
        // and 11-13, the others at 9-14; with ri = 101 that is words 104-106 and 111-113, or
        // 109-114.
        const std::int32_t word = bumper ? (k < 3 ? 4 + k : 8 + k) : 9 + k;
        v[static_cast<std::size_t>(k)] =
            relm.get_or(static_cast<std::int64_t>(ri) + word - 1, 0.0f);
      }
      // A value such as 123456.789 needs ten places and does not fit the nine of a body column, so
      // one large value turns the whole row to exponent form. Bumper rows keep the fixed form.
      const bool wide = !bumper && std::any_of(v.begin(), v.end(),
                                               [](float x) { return std::fabs(x) > 99999.0f; });
      Line line;
      line.x(5).i(j, 3).x(3).a(field(text, 14));
      for (std::size_t k = 0; k < 6; ++k) {
        const int w = k < 3 ? 9 : 10;
        if (wide) {
          line.e(v[k], w, 3);
        } else {
          line.f(v[k], w, 3);
        }
      }
      write_line(IUNIT, line.str());
    }
  }
}

// Takes the same path as PRTELM: the body record lists start words into KTHR and RTHR, and bodies
// without thrusters are passed over. A start outside its array prints defaults instead of ending
// the table.
void PRTTHR(std::int32_t NBDY, std::int32_t NIKBDY, std::span<const std::int32_t> KBDY,
            std::int32_t NFIXBD, std::int32_t MAXELM, std::int32_t MAXTHR,
            std::span<const std::int32_t> KTHR, std::span<const float> RTHR, std::int32_t IUNIT,
            std::int32_t& ierr) {
  if (MAXTHR == 0) return;
  const View1<const std::int32_t> kthr(KTHR);
  const View1<const float> rthr(RTHR);
  const kb::Lists lists{NFIXBD, MAXELM, MAXTHR, 0, 0, 0, 0};
  for (std::int32_t i = 1; i <= NBDY; ++i) {
    const auto rec =
        sysdb::record(sysdb::kbdy::kLayout, View1<const std::int32_t>(KBDY), i, NIKBDY);
    const std::int32_t nthr = rec(kb::kThrusterCount);
    if (nthr == 0) continue;
    PRILFD(2, IUNIT);
    PRITEX("INITIAL THRUSTER CONFIGURATION FOR " + identifier(i, ns::kBodies, ierr), IUNIT);
    PRITEX(std::string(43, '-'), IUNIT);
    PRILFD(1, IUNIT);
    PRITEX("THR.  THRUSTER TYPE  DIRECTION  FORCE      XBDY      YBDY      ZBDY", IUNIT);
    PRITEX("NO.                  (DEG)      (F)        (L)       (L)       (L)", IUNIT);
    PRITEX("----- -------------- ---------- ---------- --------- --------- ---------", IUNIT);
    for (std::int32_t j = 1; j <= nthr; ++j) {
      const std::int64_t ki = rec(lists.thruster_int(j));
      const std::int64_t ri = rec(lists.thruster_real(j));
      // The records' words, 0 outside the arrays.
      const std::int32_t type =
          record_or_none(sysdb::kthr::kLayout, kthr, ki).get_or(sysdb::kthr::kType, 0);
      // Word k on from w (the record read k words further on).
      const auto real = [&](layout::word_t<sysdb::rthr::kLayout> w, std::int32_t k = 0) {
        // Moving the record start on by k reads the word k places after w, so kPosition with k =
        // 0, 1, 2 gives the three coordinates. The shifted start is range-checked each time.
        return record_or_none(sysdb::rthr::kLayout, rthr, ri + k).get_or(w, 0.0f);
      };
      namespace rt = sysdb::rthr;
      Line line;
      // Codes 4 and 5 read ROTATABLE; anything else, the 0 of a missing record included, reads
      // FIXED.
      line.x(5).i(j, 3).x(3).a(field(type == 4 || type == 5 ? "ROTATABLE" : "FIXED", 14));
      for (const float v :
           {real(rt::kDirection) * kNearestDegreesPerRadianF, real(rt::kThrust), real(rt::kPosition, 0),
            real(rt::kPosition, 1), real(rt::kPosition, 2)}) {
        line.x(1).g(v, 9, 3);
      }
      write_line(IUNIT, line.str());
    }
  }
}

// The name is cut or padded to 6 characters so that the colons line up, and the value is printed
// with ten decimals in 19 places.
void VARD1(std::string_view NAME, double VALUE, std::int32_t IUNIT) {
  write_line(IUNIT, Line().x(7).a(field(NAME, 6)).a(" : ").pe(VALUE, 19, 10).str());
}

// Prints the whole summary in a fixed order. ierr ends as the first nonzero status of the six
// calls after PRTKEY, and the remaining tables are still printed. The arrays must already be laid
// out in the store held by IWA.
void PRTSYS(std::span<std::int32_t> IWA, std::span<const std::int32_t> ISYS, std::int32_t IFILE,
            std::int32_t IUNIT, std::int32_t& ierr) {
  const auto s = layout::record_view(sy::kLayout, View1<const std::int32_t>(ISYS));
  ierr = 0;
  // IFILE decides only about the framed title; the tables are printed either way.
  if (IFILE > 0) {
    const std::string frame =
        "     +----------------------------------"
        "----------------------------------+";
    PRILFD(2, IUNIT);
    write_line(IUNIT, frame);
    write_line(IUNIT, "     !    SYSTEM DESCRIPTION SUMMARY    " + std::string(34, ' ') + "!");
    write_line(IUNIT, frame);
  }
  const auto ints = [&](std::int32_t a) { return dms::array_view<std::int32_t>(IWA, a).all(); };
  const auto reals = [&](std::int32_t a) { return dms::array_view<float>(IWA, a).all(); };
  const std::int32_t nbdy = s(sy::NBDY), nikbdy = s(sy::NIKBDY);
  PRTKEY(ISYS, IUNIT);
  // Set to 0 before each call, because a printer can return without writing it, as PRTCPL does
  // with no couplings; an old value would then pass for its own.
  std::int32_t status = 0;
  PRTBDY(nbdy, nikbdy, ints(ip::KBDY), reals(ip::RMAS), IUNIT, IUNIT, status);
  keep_first(ierr, status);
  status = 0;
  PRTINI(nbdy, reals(ip::POSINI), IUNIT, status);
  keep_first(ierr, status);
  status = 0;
  PRTMOD(nbdy, nikbdy, ints(ip::KHCMAT), ints(ip::KBDY), s(sy::NIRBDY), ints(ip::IRBDY), IUNIT,
         status);
  keep_first(ierr, status);
  status = 0;
  PRTCPL(s(sy::NCPL), s(sy::NIKCPL), ints(ip::KCPL), dms::array_view<double>(IWA, ip::RCPL).all(),
         IUNIT, IUNIT, status);
  keep_first(ierr, status);
  status = 0;
  PRTELM(nbdy, nikbdy, ints(ip::KBDY), s(sy::NFIXBD), s(sy::MAXELM), ints(ip::KELM),
         reals(ip::RELM), IUNIT, status);
  keep_first(ierr, status);
  status = 0;
  PRTTHR(nbdy, nikbdy, ints(ip::KBDY), s(sy::NFIXBD), s(sy::MAXELM), s(sy::MAXTHR), ints(ip::KTHR),
         reals(ip::RTHR), IUNIT, status);
  keep_first(ierr, status);
}

}  // namespace orva
