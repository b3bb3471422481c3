// CHAPLT, the characteristics presentation of the positioning menu, with DATCHA (the curves of
// one element) and CHAPRI (its table).
#include "staticprog/characteristics_presentation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "dialogue/value_questions.h"
#include "records/array_helpers.h"
#include "records/store_shorthands.h"
#include "runadmin/defaults_file.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_positioning.h"
#include "runadmin/unit_texts.h"
#include "plotting/plot_editor.h"
#include "plotting/plot_work_arrays.h"
#include "store/dms.h"

namespace orva {

namespace {

using I32 = std::int32_t;
using I64 = std::int64_t;
namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;
namespace kb = sysdb::kbdy;
namespace kelm = sysdb::kelm;

constexpr std::size_t kTitleLength = 70;
constexpr std::size_t kXTextLength = 75;
constexpr std::size_t kYTextLength = 70;
// A computed line whose first tabulated distance lies below this is plotted from point 2.
constexpr float kLeastPlottedDistance = 0.01f;
// The end point's global z, to which the vertical distances of the curves are added: word 2 (from
// 0) of the end point.
constexpr I32 kAnchorZOffset = 2;

const std::string kFrame(53, '=');

bool catenary(I32 type) {
  return type >= kelm::kCatenaryCharacteristic && type <= kelm::kLastCatenaryLine;
}
bool contact(I32 type) { return type == kelm::kBerthingFender || type == kelm::kBumper; }

// Word positions of a characteristic in the element's real record, each the word before the
// first value: distances; vertical distances (0: none); the first curve's forces; the first
// curve's line angles (0: none). The curves' tables follow one another N words apart.
struct Table {
  I64 dist = 0, level = 0, force = 0, angle = 0;
  I64 words = 0;  // the last word read, the end point's z included
};

Table table_of(I32 type, I64 n, I64 m) {
  Table t;
  if (type == kelm::kForceElongation) {
    // A docking cone holds N points at each of M axial stations; the first is shown. A plain
    // element is the case of one station, its spare word the station.
    const sysdb::cone::Layout l{n, std::max<I64>(m, 1), sysdb::cone::kElementBase};
    t.dist = l.radial(1, 1) - 1;
    t.level = l.station(1) - 1;
    t.force = l.force(1, 1) - 1;
    t.words = std::max({l.force(1, n), l.station(1),
                        layout::word_index(1, sysdb::relm::kAnchor, kAnchorZOffset)});
  } else if (type == kelm::kBerthingFender || type == kelm::kBumper) {
    const I64 base =
        type == kelm::kBumper ? sysdb::relm::bumper::kTableBase : sysdb::relm::fender::kTableBase;
    t.dist = base;
    t.force = base + n;
    t.words = base + 2 * n;
  } else if (catenary(type)) {
    // Indexed from 0, a table's first word gives the position of the word before it.
    t.dist = layout::word_index(0, sysdb::relm::kDistH);
    t.level = layout::word_index(0, sysdb::relm::distv_word(n));
    t.force = layout::word_index(0, sysdb::relm::force_word(n, m));
    t.angle = layout::word_index(0, sysdb::relm::ang_word(n, m));
    t.words = t.dist + sysdb::relm::through_angles(n, m);  // 64 bits: counts not yet checked
  }
  return t;
}

// Curves per group: the vertical positions of a catenary line, one for the other kinds.
I32 curves_per_group(I32 type, I32 m) { return catenary(type) ? m : 1; }

// The label of an element type in titles, 16 characters.
std::string_view type_label(I32 type) {
  static constexpr std::array<std::string_view, 7> kLabels = {
      " (Force-elong.) ", " (Fender)       ", " (Spes. charc.) ", " (Catenary line)",
      " (Caten. l-dyn.)", " (FEM model)    ", " (Bumper)       "};
  return View1{std::span(kLabels)}(type);
}

std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// The vertical position of curve c: the end point's z plus the curve's vertical distance.
float vertical_position(View1<const float> r, const Table& t, I32 c) {
  return layout::record_view(sysdb::relm::kLayout, r).at(sysdb::relm::kAnchor, kAnchorZOffset) +
         r(static_cast<I32>(t.level + c));
}

void failed(I32 label, I32 lpu, I32& ierr) {
  ierr = -1;
  ERRMES("CHAPLT", label, lpu, ierr);
}

// Shows element e of a body: its curves in the plot editor and, on request, its table.
// false after a failure, reported under `label`.
bool show_element(std::span<I32> iwa, PlotDevices& plot, I32 e,
                  layout::RecordOf<kelm::kLayout, const I32> k, View1<const float> r,
                  std::string_view body, I32& ifile, I32& iresu, I32 iterm, I32 lpu, I32& label,
                  I32& ierr) {
  const I32 type = k(kelm::ITYELM);
  const I32 n = k(kelm::NPTH);
  const I32 m = k(kelm::NPTV);
  const I32 nc = characteristic_curves(type, m);
  std::string title =
      padded(Line().a("Char. of elem.").i(e, 3).a(".").a(type_label(type)).str(), kTitleLength);

  // One word more than the curves need: the curves of a line plotted from its second point
  // are handed on from word 2 and must still span NC curves of N words.
  PlotWorkArrays work(iwa, kStaticPlotArrays);
  if (!work.allocate(nc, nc * n + 1, n, {100, 200, 300, 300, 300}, label)) {
    failed(label, lpu, ierr);
    return false;
  }
  const View1<I32> icurve = work.table();
  const View1<float> x = work.x();
  const View1<float> y = work.y();

  // A computed line tabulated from (almost) zero distance is plotted without its first point.
  const bool skip_first =
      type == kelm::kFirstCatenaryLine && n >= 1 &&
      r(static_cast<I32>(table_of(type, n, m).dist + 1)) < kLeastPlottedDistance;
  const I32 np = skip_first ? n - 1 : n;
  std::vector<std::string> xtext(static_cast<std::size_t>(nc));
  std::vector<std::string> ytext(static_cast<std::size_t>(nc));
  DATCHA(type, n, m, np, r.all(), icurve.all(), x.all(), y.all(), xtext, ytext);

  const std::size_t from = skip_first ? 1 : 0;
  const std::size_t values = static_cast<std::size_t>(nc) * static_cast<std::size_t>(n);
  I32 st = 0;
  PLOADM(n, nc, icurve.all(), x.all().subspan(from, values), y.all().subspan(from, values),
         work.work1().all(), work.work2().all(), title, xtext, ytext, 0, plot, iterm, st);
  // What the editor answered does not stop the presentation.

  std::array<I32, 2> idword{};
  I32 idef = 0, answer = 0;
  st = 0;
  YESNO(ifile, iresu, idword, "Print characteristics  ?", idef, answer, st);
  if (st >= 0 && answer == 1) {
    CHAPRI(type, n, m, nc, e, type_label(type), body, r.all(), x.part(1, nc * n).all(),
           y.part(1, nc * n).all(), ifile, iresu, iterm, lpu, st);
  }
  work.release();
  if (st < 0) {
    failed(label, lpu, ierr);
    return false;
  }
  return true;
}

}  // namespace

std::int32_t characteristic_curves(std::int32_t ITYPE, std::int32_t M) {
  return catenary(ITYPE) ? 4 * M : 1;
}

std::int64_t characteristic_words(std::int32_t ITYPE, std::int32_t N, std::int32_t M) {
  return table_of(ITYPE, N, M).words;
}

void DATCHA(std::int32_t ITYPE, std::int32_t N, std::int32_t M, std::int32_t NP,
            std::span<const float> R, std::span<std::int32_t> ICURVE, std::span<float> X,
            std::span<float> Y, std::span<std::string> XTEXT, std::span<std::string> YTEXT) {
  const View1<const float> r{R};
  const View1<I32> icurve{ICURVE};
  const View1<float> x{X};
  const View1<float> y{Y};
  const View1<std::string> xtext{XTEXT};
  const View1<std::string> ytext{YTEXT};
  const Table t = table_of(ITYPE, N, M);
  const I32 nc = characteristic_curves(ITYPE, M);
  // Point i of curve k in the X and Y arrays.
  const auto at = [N](I32 k, I32 i) { return (k - 1) * N + i; };
  const auto word = [](I64 w) { return static_cast<I32>(w); };
  // A curve's name is the Y-axis title when it is plotted alone: it carries the unit.
  const std::string force_unit(rtrim(UNITTX("(F)")));

  if (contact(ITYPE)) {
    for (I32 i = 1; i <= N; ++i) {
      x(i) = r(word(t.dist + i));
      y(i) = r(word(t.force + i));
    }
    ytext(1) = padded(std::string(ITYPE == kelm::kBumper ? "Bumper force " : "Fender force ") +
                          force_unit,
                      kYTextLength);
    xtext(1) = "Distance (m)";
  } else {
    const I32 mc = curves_per_group(ITYPE, M);
    for (I32 c = 1; c <= mc; ++c) {
      for (I32 i = 1; i <= N; ++i) {
        const float distance = r(word(t.dist + i));
        const float tension = r(word(t.force + at(c, i)));
        for (I32 g = 0; g * mc < nc; ++g) x(at(g * mc + c, i)) = distance;
        y(at(c, i)) = tension;
        if (catenary(ITYPE)) {
          const float angle = r(word(t.angle + at(c, i)));
          y(at(mc + c, i)) = tension * std::cos(angle);
          y(at(2 * mc + c, i)) = tension * std::sin(angle);
          y(at(3 * mc + c, i)) = angle * 180.0f / kPiF;
        }
      }
      const float z = vertical_position(r, t, c);
      const auto curve = [&](std::string_view what) {
        return padded(Line().a(what).a(", Z =").f(z, 8, 2).str(), kYTextLength);
      };
      ytext(c) = curve("Total force " + force_unit);
      if (catenary(ITYPE)) {
        ytext(mc + c) = curve("Horizontal force " + force_unit);
        ytext(2 * mc + c) = curve("Vertical force " + force_unit);
        ytext(3 * mc + c) = curve("Line angle (deg)");
      }
    }
  }
  for (I32 k = 1; k <= nc; ++k) {
    icurve(3 * k - 2) = NP;
    if (ITYPE == kelm::kForceElongation || ITYPE == kelm::kBerthingFender) {
      xtext(k) = "Distance from anchor (m)";
    } else if (catenary(ITYPE)) {
      xtext(k) = "Horizontal distance from anchor (m)";
    }
    xtext(k) = padded(xtext(k), kXTextLength);
  }
}

void CHAPRI(std::int32_t ITYPE, std::int32_t N, std::int32_t M, std::int32_t NC, std::int32_t IELM,
            std::string_view LABEL, std::string_view BODY, std::span<const float> R,
            std::span<const float> X, std::span<const float> Y, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t ITERM, std::int32_t LPU, std::int32_t& ierr) {
  const View1<const float> r{R};
  const View1<const float> x{X};
  const View1<const float> y{Y};
  const Table t = table_of(ITYPE, N, M);
  const I32 mc = curves_per_group(ITYPE, M);
  const auto at = [N](I32 k, I32 i) { return (k - 1) * N + i; };
  std::array<I32, 2> idword{};
  // The print file first, then the screen with its pauses.
  for (const bool screen : {false, true}) {
    const I32 unit = screen ? ITERM : LPU;
    I32 count = 5;
    // A pause on the screen once `count` lines are shown; false when the dialogue ended.
    const auto pause_at = [&](I32 limit) {
      if (!screen || count < limit) return true;
      I32 st = 0;
      RETCON(IFILE, IRESU, idword, 1, st);
      count = 0;
      if (st < 0) ierr = st;
      return st >= 0;
    };
    PRILFD(2, unit);
    PRITEX(kFrame, unit);
    PRITEX("  Characteristics for " + std::string(BODY), unit);
    PRITEX(Line().a("  Element no.").i(IELM, 3).a(".").a(LABEL, 16).str(), unit);
    PRITEX(kFrame, unit);
    for (I32 c = 1; c <= mc; ++c) {
      if (!pause_at(20 - 7)) return;
      count += 7;
      PRILFD(1, unit);
      if (contact(ITYPE)) {
        PRITEX(kFrame, unit);
      } else {
        PRITEX(Line().a("Vertical position Z =").f(vertical_position(r, t, c), 8, 2).str(), unit);
      }
      PRILFD(1, unit);
      PRITEX("Distance   Tot.Force   Hor.Force   Ver.Force   Angle", unit);
      PRITEX("  (L)         (F)         (F)         (F)      (DEG)", unit);
      PRITEX("--------- ----------- ----------- ----------- ------", unit);
      PRILFD(1, unit);
      for (I32 i = 1; i <= N; ++i) {
        if (!pause_at(20)) return;
        count += 1;
        Line line;
        line.x(1).f(x(at(c, i)), 11, 2).x(1);
        if (NC > 1) {
          line.f(y(at(c, i)), 11, 1).x(1).f(y(at(mc + c, i)), 11, 1).x(1);
          line.f(y(at(2 * mc + c, i)), 11, 1).x(1).f(y(at(3 * mc + c, i)), 9, 1);
        } else {
          line.f(y(i), 11, 1);
        }
        write_line(unit, line.str());
      }
    }
  }
  if (!run_flags().DEFAULTS_BATCH) {
    write_line(ITERM, "");
    write_line(ITERM, Line().a("  Element no.").i(IELM, 3).a(" written to file.").str());
  }
}

void CHAPLT(std::span<std::int32_t> IWA, PlotDevices& PLOT, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t ITERM, std::int32_t LPU, std::int32_t& ierr) {
  const auto key = layout::record_view(sy::kLayout, dms::array_view<const I32>(IWA, ip::ISYS));
  const I32 nfixbd = key(sy::NFIXBD);
  const I32 maxelm = key(sy::MAXELM);
  if (maxelm == 0) return;
  const View1<const I32> kbdy_all = dms::array_view<I32>(IWA, ip::KBDY);
  std::array<I32, 2> idword{};
  I32 label = 0;
  for (I32 b = 1; b <= key(sy::NBDY); ++b) {
    const auto kbdy = sysdb::record(sysdb::kbdy::kLayout, kbdy_all, b, key(sy::NIKBDY));
    const I32 nelm = kbdy(kb::NELM);
    if (nelm == 0) continue;
    label = 4000;
    FixedText id(8);
    I32 st = 0;
    GET_CHID(b, id, ORVA_NAMESPACE::kBodies, st);
    if (st != 0) return failed(label, LPU, ierr);
    I32 idef = 0, answer = 0;
    YESNO(IFILE, IRESU, idword, "Plot characteristics of " + id.str() + " ?", idef, answer, st);
    if (st < 0) return failed(label, LPU, ierr);
    if (answer == 0) continue;
    I32 previous = 0;
    for (;;) {
      // The default steps through the elements and ends with 0, which leaves the body.
      const I32 next = previous + 1 > nelm ? 0 : previous + 1;
      const std::array<std::string, 1> prompts = {"Specify element no."};
      const std::array<float, 2> limits = {0.0f, static_cast<float>(nelm)};
      std::array<float, 1> rval{};
      std::array<I32, 1> ival = {next};
      std::array<std::string, 1> cval = {std::string(16, ' ')};
      INPUT(IFILE, IRESU, idword, std::string(50, ' '), 1, "I", prompts, limits, rval, ival, cval,
            st);
      if (st < 0) return failed(label, LPU, ierr);
      st = 0;
      const I32 e = ival[0];
      // Also with the dialogue's range check off, only the body's own elements are shown.
      if (e < 0 || e > nelm) return failed(label, LPU, ierr);
      if (e == 0) break;
      previous = e;
      // The element's records, and a characteristic that lies inside them.
      const View1<const I32> kelm_all = dms::array_view<I32>(IWA, ip::KELM);
      const View1<const float> relm_all = dms::array_view<float>(IWA, ip::RELM);
      const I64 kstart = kbdy.get_or(kb::element_int_word(nfixbd, e), 0);
      const I64 rstart = kbdy.get_or(kb::element_real_word(nfixbd, maxelm, e), 0);
      if (kstart < 1 || layout::word_index(kstart, kelm::NPTV) > kelm_all.size() || rstart < 1 ||
          rstart > relm_all.size()) {
        return failed(label, LPU, ierr);
      }
      const auto k = layout::record_view(kelm::kLayout, kelm_all.from(static_cast<I32>(kstart)));
      const View1<const float> r = relm_all.from(static_cast<I32>(rstart));
      const I32 type = k(kelm::ITYELM);
      const I32 n = k(kelm::NPTH);
      const I32 m = k(kelm::NPTV);
      const I64 words = characteristic_words(type, n, m);
      if (type < kelm::kForceElongation || type > kelm::kBumper || n < 1 ||
          (!contact(type) && m < 1) || words < 1 || words > r.size()) {
        return failed(label, LPU, ierr);
      }
      if (!show_element(IWA, PLOT, e, k, r, id.str(), IFILE, IRESU, ITERM, LPU, label, ierr)) {
        return;
      }
    }
  }
}

}  // namespace orva
