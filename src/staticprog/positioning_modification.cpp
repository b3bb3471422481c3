// MODPOS, the positioning-system entry of the modify menu, and its element dialogs MODEL1,
// MODEL3 and MODEL4. A dialog writes an element's records only once every step succeeded, so a
// failure leaves the element as it was.
#include "staticprog/positioning_modification.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "dialogue/value_questions.h"
#include "lines/anchor_line_lookup.h"
#include "lines/winch_work_area.h"
#include "numerics/coordinate_transforms.h"
#include "numerics/rotations.h"
#include "numerics/table_interpolation.h"
#include "records/array_helpers.h"
#include "runadmin/defaults_file.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_positioning.h"
#include "staticprog/characteristics_presentation.h"
#include "staticprog/modify_system.h"
#include "store/dms.h"
#include "sysdesc/system_echo.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;
namespace kb = sysdb::kbdy;
namespace kelm = sysdb::kelm;
namespace env = sysdb::env;

// One body's share of the position array: x, y, z in words 1 to 3 and the three Euler angles in
// words 4 to 6, the split that line_geometry relies on.
constexpr I32 kPositionWords = 6;
constexpr float kForceLimit = 1.0e12f;

// Sets ierr before ERRMES is called and returns void, so a dialog can report and leave in one
// statement, as in return failed(...). The label tells the failing steps of a routine apart in the
// message, though some steps share one.
void failed(std::string_view name, I32 label, I32 lpu, I32& ierr) {
  ierr = -1;
  ERRMES(name, label, lpu, ierr);
}

// Grows a short text with blanks but never cuts a long one, so a prompt wider than the width keeps
// its full wording.
std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// One real answer of an INPUT question; false when the dialogue failed.
bool ask_real(I32& ifile, I32& iresu, std::string_view title, const std::string& prompt,
              float lower, float upper, float& value) {
  // The caller's present value goes into the question through rval and is overwritten only after a
  // successful answer. A failed dialogue therefore leaves value untouched. A positive status
  // counts as success; only a negative one is a failure.
  std::array<I32, 2> idword{};
  const std::array<std::string, 1> prompts = {padded(prompt, 36)};
  const std::array<float, 2> limits = {lower, upper};
  std::array<float, 1> rval = {value};
  std::array<I32, 1> ival{};
  std::array<std::string, 1> cval{};
  I32 st = 0;
  INPUT(ifile, iresu, idword, title, 1, "R", prompts, limits, rval, ival, cval, st);
  if (st < 0) return false;
  value = rval[0];
  return true;
}

// The element menu; 0 after a failed dialogue.
I32 element_menu(I32& ifile, I32& iresu, I32 ielm, const std::string& third, bool winch) {
  // The answers are 1 for no change, 2 for the winch or the dummy entry and 3 for the text in
  // third. That leaves 0 free as the failure mark, which callers must test before they compare
  // with the other numbers.
  std::array<I32, 2> idword{};
  std::string title = Line().a("Modification of line ").i(ielm, 3).str();
  const std::vector<std::string> texts = {"No modification", winch ? "Run winch" : "Dummy", third};
  I32 choice = 1, st = 0;
  MENU(ifile, iresu, idword, title, 3, texts, 0, choice, st);
  return st < 0 ? 0 : choice;
}

// The fairlead P in global axes and the line from it to the end point, D = end - P.
struct LineGeometry {
  std::array<float, 3> p{};
  std::array<float, 3> d{};
  float beta = 0.0f;  // azimuth of D
};

// Turns the fairlead from body axes to global axes with the matrix of the three Euler angles, adds
// the body position and subtracts the result from the anchor. With a body at the origin without
// rotation, fairlead (10, 0, 0) and anchor (60, 0, 0) give P = (10, 0, 0), D = (50, 0, 0) and
// azimuth 0.
LineGeometry line_geometry(std::span<const float> pos, View1<const float> r) {
  std::array<float, 9> t{};
  TRAMAT(pos.subspan(3, 3), t);
  std::array<float, 3> fair{};
  const auto line = layout::record_view(sysdb::relm::kLayout, r);
  TRGLOB(t, line.span(sysdb::relm::kFairlead, 3), fair);
  LineGeometry g;
  const View1<const float> body{pos};
  for (I32 j = 1; j <= 3; ++j) {
    View1{std::span(g.p)}(j) = body(j) + View1{std::span(fair)}(j);
    // Uses the component of P stored just above, so these two statements must keep their order.
    // The anchor is addressed by a zero-based offset, hence j - 1, while the views count from 1.
    View1{std::span(g.d)}(j) = line.at(sysdb::relm::kAnchor, j - 1) - View1{std::span(g.p)}(j);
  }
  g.beta = ARCTAN(g.d[1], g.d[0]);
  return g;
}

// Both cause texts passed in are 55 characters long, which is the length of the dashed line below
// them. The motion is the old distance minus the new one, so a shorter line prints a positive
// number.
void tension_report(I32 ielm, std::string_view cause, std::string_view text, float tension,
                    float motion, I32 lpu) {
  PRILFD(2, lpu);
  PRITEX(Line().a("New initial tension for positioning element number ").i(ielm, 3).str(), lpu);
  PRITEX(cause, lpu);
  PRITEX(std::string(55, '-'), lpu);
  PRIREA(text, "TENINI", tension, 0, "(F)", lpu);
  PRIREA("Anchor motion (pos = towards fairl)", "DIFDIS", motion, 0, "(L)", lpu);
}

// A new initial tension of a catenary line (MODEL3, MODEL4): the anchor moves horizontally
// along the line to where the characteristic gives the tension.
void move_anchor(std::string_view name, I32 ielm, std::span<const I32> k, std::span<float> r,
                 std::span<const float> pos, float upper, I32 label, bool check_levels,
                 I32& ifile, I32& iresu, I32 iterm, I32 lpu, I32& ierr) {
  // This view writes straight into the caller's record. Nothing may be assigned through it before
  // the last step that can fail, which is HDINT.
  const auto rec = layout::record_view(sysdb::relm::kLayout, View1<float>{r});
  float tension = rec(sysdb::relm::kPretension);
  if (!ask_real(ifile, iresu, "Initial tension", "Initial tension (F)", 0.0f, upper, tension)) {
    return failed(name, label, lpu, ierr);
  }
  // MODEL3 asks for this check because its table must have exactly one vertical level. MODEL4 goes
  // without it, since its tables may hold several. The check follows the question, so the typed
  // answer has been consumed either way.
  if (check_levels && layout::record_view(kelm::kLayout, View1{k})(kelm::NPTV) != 1) {
    return failed(name, 200, lpu, ierr);
  }
  const LineGeometry g = line_geometry(pos, View1<const float>(r));
  const float h0 = std::sqrt(g.d[0] * g.d[0] + g.d[1] * g.d[1]);
  // The characteristic is entered with the vertical distance as a magnitude, so an anchor above
  // the fairlead is treated like one below it.
  const float z = std::abs(g.d[2]);
  float h = 0.0f;
  I32 st = 0;
  // Looks the table up backwards: the tension and the vertical distance go in, the horizontal
  // distance h comes out. With tensions 100, 200, 400 at distances 100, 110, 120, a tension of 200
  // gives h = 110.
  HDINT(k, r, tension, z, h, lpu, st);
  if (st < 0) {
    const std::string line =
        Line().a(" *** ERROR in re-initialization of positioning element no. :").i(ielm, 3).str();
    write_line(lpu, "");
    write_line(lpu, line);
    // In batch mode the message goes to the print file alone; otherwise the terminal gets it as
    // well.
    if (!run_flags().DEFAULTS_BATCH) {
      write_line(iterm, "");
      write_line(iterm, line);
    }
    return failed(name, 500, lpu, ierr);
  }
  rec(sysdb::relm::kPretension) = tension;
  // The anchor is placed at distance h from the fairlead along the old azimuth. Its z is left
  // alone, which keeps the vertical distance that h was looked up for. An anchor at 115 that goes
  // to 110 is reported as a motion of 5.
  rec(sysdb::relm::kAnchor) = g.p[0] + h * std::cos(g.beta);
  rec.at(sysdb::relm::kAnchor, 1) = g.p[1] + h * std::sin(g.beta);
  tension_report(ielm, "caused by horizontal motion of anchor in line direction",
                 "Initial tension", tension, h0 - h, lpu);
}

// Whether words 1..n lie in the record.
bool holds(std::span<const float> r, std::int64_t n) {
  // The count is 64 bits wide so that callers can pass sums and products of record counts without
  // first narrowing them to 32 bits. Zero and negative counts are refused.
  return n >= 1 && n <= static_cast<std::int64_t>(r.size());
}

}  // namespace

// Reads the force-distance table backwards to get the distance d for the new force, then puts the
// end point at d from the fairlead along the present line, in all three coordinates. MODEL3 by
// contrast keeps the anchor's height.
void MODEL1(std::int32_t IELM, std::span<const std::int32_t> K, std::span<float> R,
            std::span<const float> POS, std::int32_t& IFILE, std::int32_t& IRESU,
            std::int32_t LPU, std::int32_t& ierr) {
  const I32 choice =
      element_menu(IFILE, IRESU, IELM, "Change force (change global end point)", false);
  if (choice == 0) return failed("MODEL1", 100, LPU, ierr);
  // No modification and the dummy entry both end here, with ierr as the caller set it.
  if (choice != 3) return;
  const auto rec = layout::record_view(sysdb::relm::kLayout, View1<float>{R});
  const auto elm = layout::record_view(kelm::kLayout, View1{K});
  float force = rec(sysdb::relm::kPretension);
  if (!ask_real(IFILE, IRESU, "Initial tension", "Initial force (F)", -kForceLimit, kForceLimit,
                force)) {
    return failed("MODEL1", 1200, LPU, ierr);
  }
  if (elm(kelm::NPTV) != 1) return failed("MODEL1", 200, LPU, ierr);
  // With n = 3 the distances fill words 16 to 18, word 19 is spare and the forces fill words 20 to
  // 22, so the record must have at least 16 + 2n = 22 words. The size check has to come before the
  // subspans below, which do not check their range.
  const I32 n = elm(kelm::NPTH);
  // Distances from word 16, one spare word, then the forces.
  if (n < 2 || !holds(R, 16 + 2 * static_cast<std::int64_t>(n))) {
    return failed("MODEL1", 500, LPU, ierr);
  }
  const LineGeometry g = line_geometry(POS, View1<const float>(R));
  const float length = std::sqrt(g.d[0] * g.d[0] + g.d[1] * g.d[1] + g.d[2] * g.d[2]);
  // An end point at the fairlead gives the line no direction to move along.
  if (length == 0.0f) {
    PRITEX("*** ERROR: end point and fairlead coincide, the line has no direction", LPU);
    return failed("MODEL1", 300, LPU, ierr);
  }
  // The angle of the line below the horizontal, positive when the end point lies lower than the
  // fairlead. The division relies on the zero-length check above.
  const float alpha = std::asin(-g.d[2] / length);
  // Spans count from 0: word 16 is index 15, and the forces, from word 17 + n, start at index 16 +
  // n.
  const std::span<const float> distances = R.subspan(15, static_cast<std::size_t>(n));
  const std::span<const float> forces = R.subspan(16 + static_cast<std::size_t>(n),
                                                  static_cast<std::size_t>(n));
  float d = 0.0f;
  I32 st = 0;
  // The forces serve as the argument column and the distances as the values. A force beyond the
  // table is extrapolated: from the points (1000, 10) and (2000, 20), a force of 3000 gives d =
  // 30.
  PARINT(force, n, forces, distances, d, LPU, st);
  if (st < 0) return failed("MODEL1", 500, LPU, ierr);
  rec(sysdb::relm::kPretension) = force;
  // The horizontal share d cos(alpha) is split by the azimuth and the vertical share is d
  // sin(alpha) downwards. From a fairlead at x = 10 on a level line, d = 30 puts the end point at
  // x = 40.
  rec(sysdb::relm::kAnchor) = g.p[0] + std::cos(g.beta) * d * std::cos(alpha);
  rec.at(sysdb::relm::kAnchor, 1) = g.p[1] + std::sin(g.beta) * d * std::cos(alpha);
  rec.at(sysdb::relm::kAnchor, 2) = g.p[2] - d * std::sin(alpha);
  tension_report(IELM, "caused by tangential motion of anchor in line direction", "Initial force",
                 force, length - d, LPU);
}

void MODEL3(std::int32_t IELM, std::span<const std::int32_t> K, std::span<float> R,
            std::span<const float> POS, std::int32_t& IFILE, std::int32_t& IRESU,
            std::int32_t ITERM, std::int32_t LPU, std::int32_t& ierr) {
  const I32 choice = element_menu(IFILE, IRESU, IELM, "Change initial tension (move anchor)", false);
  if (choice == 0) return failed("MODEL3", 100, LPU, ierr);
  if (choice != 3) return;
  // The dialogue limit is deliberately wide here; a tension outside the characteristic is turned
  // down by the lookup in move_anchor.
  move_anchor("MODEL3", IELM, K, R, POS, kForceLimit, 1200, true, IFILE, IRESU, ITERM, LPU, ierr);
}

void MODEL4(std::int32_t IELM, std::span<std::int32_t> K, std::span<float> R,
            std::span<const std::int32_t> IKEY, std::span<const float> RKEY,
            std::span<const float> POS, std::span<std::int32_t> IWA, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t IBATCH, std::int32_t ITERM, std::int32_t LPU,
            std::int32_t& ierr) {
  const I32 choice = element_menu(IFILE, IRESU, IELM, "Change initial tension (move anchor)", true);
  if (choice == 0) return failed("MODEL4", 100, LPU, ierr);
  if (choice == 1) return;
  const auto k = layout::record_view(kelm::kLayout, View1<I32>{K});
  const View1<float> rec{R};
  const auto rkey = layout::record_view(env::kLayout, View1<const float>{RKEY});
  const std::int64_t n = k(kelm::NPTH);
  const std::int64_t m = k(kelm::NPTV);
  const std::int64_t w = k(kelm::NSEGM);
  // The words taken by the characteristic's axes and tables. For n = 3, m = 1 and w = 2 this is 3
  // + 1 + 12 = 16, which puts the maximum tension in word 32 and the winch segment in word 38.
  const std::int64_t a = n + m + 4 * n * m;
  // The maximum tension, and the winch segment: the last of the segment lengths.
  const std::int64_t tmax_word = 16 + a;
  const std::int64_t winch_word = 20 + a + w;
  // With w at least 1 the winch word lies beyond the maximum-tension word, so this one size check
  // covers both reads.
  if (n < 1 || m < 1 || w < 1 || !holds(R, winch_word)) return failed("MODEL4", 100, LPU, ierr);
  if (choice == 3) {
    // The record's own maximum tension is the upper limit of the question.
    return move_anchor("MODEL4", IELM, K, R, POS, rec(static_cast<I32>(tmax_word)), 4200, false,
                       IFILE, IRESU, ITERM, LPU, ierr);
  }
  const float s = rec(static_cast<I32>(winch_word));
  // The largest pull-in leaves exactly one length unit: a segment of 100 gives a lower limit of
  // -99. The largest pay-out is the water depth.
  const float lower = 1.0f - s;
  const float upper = rkey(env::DEPTH);
  float run = 0.0f;
  if (!ask_real(IFILE, IRESU, "Winch run length, positive = pay out",
                "Winch run length, positive = pay out", lower, upper, run)) {
    return failed("MODEL4", 1000, LPU, ierr);
  }
  // A run of zero returns before the copies and the work arrays are made, so the characteristic is
  // not recomputed and nothing is printed.
  if (run == 0.0f) return;
  // The segment keeps at least one length unit, also when the dialogue's range check is off.
  if (!(run >= lower && run <= upper)) return failed("MODEL4", 1000, LPU, ierr);

  // The characteristic computation rewrites both records: a failure puts them back.
  const std::vector<I32> k_before(K.begin(), K.end());
  const std::vector<float> r_before(R.begin(), R.end());
  const auto restore = [&] {
    std::copy(k_before.begin(), k_before.end(), K.begin());
    std::copy(r_before.begin(), r_before.end(), R.begin());
  };
  I32 st = 0;
  {
    // The work area receives ierr itself, so the return on failure adds no message, and the
    // segment length has not been changed yet. The enclosing block ends the work area's life
    // before the records are restored or the result is printed.
    WinchWorkArea work(IWA, IKEY, K, "MODEL4", LPU, ierr);
    if (!work.ok()) return;
    // The new length must be in the record before the run, because the recomputation takes the
    // line's data from there.
    rec(static_cast<I32>(winch_word)) = s + run;
    work.run(IELM, K, R, POS, RKEY, ITERM, IBATCH, LPU, st);
  }
  if (st < 0) {
    // Brings back the old segment length along with the tables.
    restore();
    return failed("MODEL4", 1150, LPU, ierr);
  }
  PRILFD(2, LPU);
  PRITEX(Line().a("Winch has been run for element number ").i(IELM, 3).str(), LPU);
  PRITEX(std::string(50, '-'), LPU);
  PRIREA("Winch run length (pos. = pay-out)", "WINRUN", run, 0, "(L)", LPU);
}

void MODPOS(std::span<std::int32_t> IWA, PlotDevices& PLOT, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t IBATCH, std::int32_t ITERM, std::int32_t LPU,
            std::int32_t& ierr) {
  std::array<I32, 2> idword{};
  const std::vector<std::string> texts = {"Modify positioning system",
                                          "Print positioning element locations",
                                          "Present characteristics"};
  for (;;) {
    std::string title = "Positioning system modification";
    I32 entry = 0, st = 0;
    MENU(IFILE, IRESU, idword, title, 3, texts, 1, entry, st);
    if (st < 0) return failed("MODPOS", 100, LPU, ierr);
    // Any answer outside the three entries leaves the menu normally, with ierr unchanged.
    if (entry < 1 || entry > 3) return;
    const auto key = layout::record_view(sy::kLayout, dms::array_view<I32>(IWA, ip::ISYS));
    const View1<I32> kbdy_all = dms::array_view<I32>(IWA, ip::KBDY);
    const View1<I32> kelm_all = dms::array_view<I32>(IWA, ip::KELM);
    const View1<float> relm_all = dms::array_view<float>(IWA, ip::RELM);
    if (entry == 2) {
      PRTELM(key(sy::NBDY), key(sy::NIKBDY), kbdy_all.all(), key(sy::NFIXBD), key(sy::MAXELM),
             kelm_all.all(), relm_all.all(), ITERM, st);
      if (st < 0) return failed("MODPOS", 2100, LPU, ierr);
      // When terminal and print file are the same unit the table has already been printed there,
      // so the question is skipped.
      if (ITERM == LPU) continue;
      I32 idef = 0, answer = 0;
      YESNO(IFILE, IRESU, idword, "Write positioning element locations to print file?", idef,
            answer, st);
      if (st < 0) return failed("MODPOS", 2100, LPU, ierr);
      if (answer == 1) {
        PRTELM(key(sy::NBDY), key(sy::NIKBDY), kbdy_all.all(), key(sy::NFIXBD), key(sy::MAXELM),
               kelm_all.all(), relm_all.all(), LPU, st);
        if (st < 0) return failed("MODPOS", 2100, LPU, ierr);
      }
      continue;
    }
    if (entry == 3) {
      CHAPLT(IWA, PLOT, IFILE, IRESU, ITERM, LPU, st);
      if (st < 0) return failed("MODPOS", 3000, LPU, ierr);
      continue;
    }
    const View1<float> posini = dms::array_view<float>(IWA, ip::POSINI);
    const View1<const float> rsys = dms::array_view<float>(IWA, ip::kEnvironment);
    // Records are as long as their element needs: the last one may end before NIKELM or NIRELM
    // words, at the end of its array.
    const auto record = [&st](auto all, I32 start, I32 words) {
      // With 100 words in the array, a start at 91 and 20 words asked for, room is 10 and the view
      // gets 10 words. A start beyond the end gives a length of 0.
      const I32 room = all.size() - start + 1;
      return all.subview(start, std::max(0, std::min(words, room)), st);
    };
    for (I32 ib = 1; ib <= key(sy::NBDY); ++ib) {
      const auto kbdy = sysdb::record(sysdb::kbdy::kLayout, kbdy_all, ib, key(sy::NIKBDY));
      const I32 nelm = kbdy(kb::NELM);
      // Bodies without positioning elements are passed over without a question.
      if (nelm < 1) continue;
      FixedText id(8);
      GET_CHID(ib, id, ORVA_NAMESPACE::kBodies, st);
      if (st != 0) return failed("MODPOS", 900, LPU, ierr);
      I32 idef = 0, answer = 0;
      YESNO(IFILE, IRESU, idword, "Modify positioning system for " + id.str() + " ?", idef,
            answer, st);
      if (st < 0) return failed("MODPOS", 900, LPU, ierr);
      if (answer == 0) continue;
      PRILFD(2, LPU);
      PRITEX("Modification of positioning system for " + id.str(), LPU);
      PRITEX(std::string(47, '-'), LPU);
      const std::span<const float> pos =
          sysdb::record(posini, ib, kPositionWords).all();
      for (I32 i = 1; i <= nelm; ++i) {
        // The element dialogs set their status on failure but do not clear it on success, so it
        // must be 0 on entry. This also drops any status left by the question above.
        st = 0;
        const View1<I32> k =
            record(kelm_all, kbdy(kb::element_int_word(key(sy::NFIXBD), i)),
                   key(sy::NIKELM));
        const View1<float> r = record(
            relm_all,
            kbdy(kb::element_real_word(key(sy::NFIXBD), key(sy::MAXELM), i)),
            key(sy::NIRELM));
        // A shortened record must still reach the level count and the first distance word, since
        // the type and the line geometry are read without further size checks.
        if (st < 0 || k.size() < kelm::NPTV.position() ||
            r.size() < sysdb::relm::kDistH.position()) {
          return failed("MODPOS", 900, LPU, ierr);
        }
        switch (layout::record_view(kelm::kLayout, k)(kelm::ITYELM)) {
          case kelm::kForceElongation:
            // The records handed over are views into the store, so a change takes effect at once.
            MODEL1(i, k.all(), r.all(), pos, IFILE, IRESU, LPU, st);
            break;
          case kelm::kCatenaryCharacteristic:
            MODEL3(i, k.all(), r.all(), pos, IFILE, IRESU, ITERM, LPU, st);
            break;
          case kelm::kFirstCatenaryLine:
          case kelm::kFirstCatenaryLine + 1:
            MODEL4(i, k.all(), r.all(), key.words().all(), rsys.all(), pos, IWA, IFILE, IRESU,
                   IBATCH, ITERM, LPU, st);
            break;
          default:  // fenders, finite-element cables and bumpers have nothing to modify
            break;
        }
        // The dialog has already reported its own label and this adds the caller's. Elements
        // changed earlier in the session keep their new values.
        if (st < 0) return failed("MODPOS", 900, LPU, ierr);
      }
    }
  }
}

}  // namespace orva
