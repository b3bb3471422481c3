/*
 * Adjusts positioning elements so that each pulls with a wanted horizontal tension at a given body
 * position. ADJELM walks the element list, cuts each element's words out of KELM and RELM and
 * picks a routine by type: ADJEL1 and ADJEL3 place the anchor at the distance that gives the
 * tension, while ADJEL4 keeps the anchor and changes the length of a line segment until the
 * recomputed line statics give it. The records are changed in place, and the distance moved or run
 * comes back for the printed line.
 */
#include "statics/element_adjustment.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "lines/anchor_line_lookup.h"
#include "lines/catenary_record.h"
#include "lines/interpolation.h"
#include "lines/winch_work_area.h"
#include "numerics/coordinate_transforms.h"
#include "numerics/rotations.h"
#include "numerics/table_interpolation.h"
#include "records/print_helpers.h"
#include "runadmin/sysdb_positioning.h"
#include "signal/interpolation.h"
#include "statics/trace_frame.h"
#include "store/dms.h"

namespace orva {
namespace {

using I32 = std::int32_t;
using V3 = std::array<float, 3>;
namespace ke = sysdb::kelm;
namespace re = sysdb::relm;

// Each evaluation is a complete run of the line statics. Reaching this count without convergence
// gives a warning, not an error.
constexpr I32 kMaxEvaluations = 5;

// Returns void, so a routine can set its status, report and leave in one return statement.
void fail(std::string_view name, I32 label, I32 lpu, I32& ierr) {
  ierr = -1;
  ERRMES(name, label, lpu, ierr);
}

// The fairlead in global axes: the body position plus the rotated body-axis point.
V3 fairlead(layout::RecordOf<re::kLayout, const float> r, std::span<const float> pos) {
  std::array<float, 9> t{};
  // Words 4 to 6 of pos are the rotation angles, so pos must hold all six values.
  TRAMAT(pos.subspan(3, 3), t);
  V3 turned{};
  TRGLOB(t, r.span(re::kFairlead, 3), turned);
  V3 p{};
  for (I32 i = 1; i <= 3; ++i) View1{p}(i) = View1{pos}(i) + View1{turned}(i);
  return p;
}

}  // namespace

// The element is treated as a straight pull from the fairlead along the direction and vertical
// angle stored in its record. Those two are kept; only the anchor point is rewritten.
void ADJEL1(std::span<const std::int32_t> KELM, std::span<float> RELM, std::span<const float> POS,
            float TENH, float& DIST, std::int32_t LPU, std::int32_t& ierr) {
  const auto k = layout::record_view(ke::kLayout, View1<const I32>(KELM));
  const auto r = layout::record_view(re::kLayout, View1<float>(RELM));
  // The table words below are laid out for a single level, so a characteristic with more is
  // refused.
  if (k(ke::NPTV) != 1) return fail("ADJEL1", 200, LPU, ierr);
  const V3 p = fairlead(r, POS);
  float m2 = 0.0f;
  for (I32 i = 1; i <= 3; ++i) {
    const float d = r.at(re::kAnchor, i - 1) - View1{p}(i);
    m2 += d * d;
  }
  // Has to be taken before the anchor is overwritten, because DIST compares the old distance with
  // the new one.
  const float m = std::sqrt(m2);
  const float angle = r(re::kVerticalAngle);
  const float dir = r(re::kDirection);
  const float c = std::cos(angle);
  // The characteristic is in terms of the force along the element: a horizontal 100 at 60 degrees
  // needs 200. For a cosine of exactly zero the division is avoided and TENH is used as it is.
  const float tension = c == 0.0f ? TENH : TENH / c;
  // The characteristic's elongations and forces, and the zero-elongation length behind them.
  const I32 n = k(ke::NPTH);
  const re::ConeWords t = re::cone_words(n, 1);
  // Checked before the spans are taken, so that the table lies wholly within the record.
  if (n < 1 || t.table.zero_length() > r.size()) return fail("ADJEL1", 500, LPU, ierr);
  const std::span<const float> elong = r.span(t.radial(1, 1), n);
  const std::span<const float> force = r.span(t.force(1, 1), n);
  const I32 method = k(ke::elongation::kInterpolation);
  float e = 0.0f, slope = 0.0f;
  I32 status = 0;
  // The table is read in reverse, with force as the argument and elongation as the result; every
  // method other than 1 and 2 goes to PARINT.
  if (method == 1 || method == 2) {
    LINT1(force, elong, n, n, tension, e, slope, LPU, status);
  } else {
    PARINT(tension, n, force, elong, e, LPU, status);
  }
  if (status < 0) return fail("ADJEL1", 500, LPU, ierr);
  // The element pulls by its elongation beyond its zero-elongation length (0 unless the element
  // pays out or hauls in).
  const float length = r(t.zero_length()) + e;
  const V3 along = {c * std::cos(dir), c * std::sin(dir), -std::sin(angle)};
  // A positive angle puts the anchor on the negative side of the third axis: length 10, angle 30
  // degrees and direction 0 give an offset of (8.66, 0, -5).
  for (I32 i = 1; i <= 3; ++i) r.at(re::kAnchor, i - 1) = View1{p}(i) + length * View1{along}(i);
  // Positive when the new distance is shorter: from 100 to 95 gives 5.
  DIST = m - length;
}

// Moves the anchor horizontally only. Its third coordinate stays, so the vertical distance used in
// the lookup still holds afterwards.
void ADJEL3(std::span<const std::int32_t> KELM, std::span<float> RELM, std::span<const float> POS,
            float TENH, float& DIST, std::int32_t LPU, std::int32_t& ierr) {
  const auto r = layout::record_view(re::kLayout, View1<float>(RELM));
  const V3 p = fairlead(r, POS);
  const float h0 = std::hypot(r(re::kAnchor) - p[0], r.at(re::kAnchor, 1) - p[1]);
  const float vd = std::abs(r.at(re::kAnchor, 2) - p[2]);
  float hd = 0.0f;
  I32 status = 0;
  // Gives the horizontal distance at which the line has the tension TENH for this vertical
  // distance.
  HDISTE(KELM, RELM, TENH, vd, hd, LPU, status);
  if (status < 0) return fail("ADJEL3", 500, LPU, ierr);
  const float dir = r(re::kDirection);
  // The new point is set out from the fairlead along the stored direction, not along the line to
  // the old anchor.
  r(re::kAnchor) = p[0] + hd * std::cos(dir);
  r.at(re::kAnchor, 1) = p[1] + hd * std::sin(dir);
  DIST = h0 - hd;
}

// The anchor stays where it is and the length of segment nseg is the unknown. Each trial length
// needs new line statics, after which the tension is looked up at the unchanged distances h0 and
// vd.
void ADJEL4(std::int32_t IELM, std::span<std::int32_t> KELM, std::span<float> RELM, float& TENH,
            std::span<const std::int32_t> ISYS, std::span<const float> RSYS,
            std::span<const float> POS, std::span<std::int32_t> IWA, float& DIST, bool SCROFF,
            std::int32_t ITERM, const TestPrint& TP, std::int32_t LPU, std::int32_t& ierr) {
  const TraceFrame frame(TP, "ADJEL4", LPU);
  // A thousandth of the requested tension, taken before TENH is limited below: 500 gives 0.5.
  const float tol = std::abs(TENH) / 1000.0f;
  I32 iter = 0;
  const View1<I32> k(KELM);
  // The catenary layout places most of the words this routine reads.
  const View1<float> r(RELM);
  CatenaryRecord rec;
  if (!catenary_record(View1<const I32>(k), r.size(), rec)) return fail("ADJEL4", 100, LPU, ierr);
  const I32 npth = rec.NPTH, nptv = rec.NPTV, nseg = rec.NSEGM;

  // Work storage of the line statics, cleared and released on every path.
  WinchWorkArea work(IWA, ISYS, KELM, "ADJEL4", LPU, ierr);
  if (!work.ok()) return;
  const auto failed = [&](I32 label) { fail("ADJEL4", label, LPU, ierr); };
  I32 st = 0;

  const auto line = layout::record_view(re::kLayout, r);
  const V3 p = fairlead(layout::record_view(re::kLayout, View1<const float>(r)), POS);
  const float h0 = std::hypot(line(re::kAnchor) - p[0], line.at(re::kAnchor, 1) - p[1]);
  const float vd = std::abs(line.at(re::kAnchor, 2) - p[2]);
  // A reference into RELM: assigning to it changes the record that the line statics work on, and
  // copying r_before back resets it as well.
  float& winch = r(rec.segment(CatSegmentData::SLENG, nseg));
  const float l0 = winch;
  const float h_now = line(re::kPretension) * std::cos(line(re::kVerticalAngle));

  // The level of the vertical distance and the horizontal tensions the characteristic holds
  // there.
  const std::span<const float> hs = r.span(rec.dist_h(1), npth);
  const std::span<const float> vs = r.span(rec.dist_v(1), nptv);
  const std::span<const float> tens = r.span(rec.ordinate(CatOrdinate::TENSION, 1, 1), npth * nptv);
  const std::span<const float> angs = r.span(rec.ordinate(CatOrdinate::ANGLE, 1, 1), npth * nptv);
  // Level 1 with weight 0 serves a table with one level and a distance below the first level, so
  // nothing is extrapolated downwards.
  I32 level = 1;
  float w = 0.0f;
  if (nptv > 1 && vd >= View1{vs}(1)) {
    LOCATE(vs, nptv, vd, level);
    if (level >= nptv) {
      write_line(LPU, " *** ERROR in mooring line initialization :");
      write_line(LPU, " *** Vertical distance, VDIST, out of range");
      write_line(LPU, " *** Increase vertical range of line characteristics");
      return failed(150);
    }
    // Levels of 80, 100 and 120 with vd = 105 give level 2 and w = 5 / 20 = 0.25.
    w = (vd - View1{vs}(level)) / (View1{vs}(level + 1) - View1{vs}(level));
  }
  const auto horizontal = [&](I32 iv, I32 ih) {
    return r(rec.ordinate(CatOrdinate::TENSION, iv, ih)) *
           std::cos(r(rec.ordinate(CatOrdinate::ANGLE, iv, ih)));
  };
  float hmin = horizontal(level, 1), hmax = horizontal(level, npth);
  // With a weight of zero the next level is not read; in a table with one level it does not exist.
  if (w >= 0.00001f) {
    hmin += w * (horizontal(level + 1, 1) - hmin);
    hmax += w * (horizontal(level + 1, npth) - hmax);
  }
  // The target is limited to what the table covers, in the caller's variable. The inner max keeps
  // the upper bound from falling below the lower one, which std::clamp requires.
  TENH = std::clamp(TENH, hmin, std::max(hmin, hmax));

  float hdt = 0.0f;
  HDISTE(KELM, RELM, TENH, vd, hdt, LPU, st);
  if (st < 0) return failed(600);

  // Secant search on the winch run from the present state (run 0, tension h_now).
  const std::vector<I32> k_before(KELM.begin(), KELM.end());
  const std::vector<float> r_before(RELM.begin(), RELM.end());
  // The first trial pays out the difference in distance: with h0 = 950 and the tension found at
  // 940, the run is +10. Together with run 0 and tension h_now this gives the secant its two
  // starting points.
  float run = h0 - hdt, run_prev = 0.0f, h_prev = h_now, reached = h_now;
  bool converged = false;
  while (!converged && iter < kMaxEvaluations) {
    ++iter;
    // The segment is never made shorter than 1. The run is corrected as well, so the secant step
    // uses what was really applied: l0 = 5 and a run of -8 become length 1 and run -4.
    if (l0 + run < 1.0f) {
      winch = 1.0f;
      run = 1.0f - l0;
    } else {
      winch = l0 + run;
    }
    st = 0;
    work.run(IELM, KELM, RELM, POS, RSYS, ITERM, SCROFF ? 1 : 0, LPU, st);
    if (st < 0) {
      // The failed run may have left changed words behind, so both records go back to their state
      // before the search.
      std::copy(k_before.begin(), k_before.end(), KELM.begin());
      std::copy(r_before.begin(), r_before.end(), RELM.begin());
      return failed(1150);
    }
    float t = 0.0f, a = 0.0f, dx = 0.0f, dy = 0.0f;
    // The spans look into RELM, so these lookups read the tables as work.run left them. Tension
    // and angle are interpolated separately and combined afterwards.
    LINT2(hs, vs, tens, npth, npth, nptv, h0, vd, t, dx, dy, LPU, st);
    if (st >= 0) LINT2(hs, vs, angs, npth, npth, nptv, h0, vd, a, dx, dy, LPU, st);
    if (st < 0) return failed(1200);
    reached = t * std::cos(a);
    // An unchanged tension ends the search too, because the step below would divide by zero.
    if (std::abs(TENH - reached) < tol || reached == h_prev) {
      converged = true;
      break;
    }
    // Runs 0 and 10 with tensions 400 and 380 and a target of 385 give 0 + 10 * (-15) / (-20) =
    // 7.5.
    const float next = run_prev + (run - run_prev) * (TENH - h_prev) / (reached - h_prev);
    run_prev = run;
    h_prev = reached;
    run = next;
  }
  if (!converged) {
    const std::string text = Line().a("No convergence for positioning elment").i(IELM, 3).str();
    // Unit 0 stands for no output, which keeps the warning off the screen when SCROFF is set.
    for (const I32 unit : {LPU, SCROFF ? 0 : ITERM}) {
      if (unit <= 0) continue;
      write_line(unit, "");
      write_line(unit, "");
      write_line(unit, "**** WARNING ***");
      write_line(unit, text);
    }
  }
  DIST = run;
  // The caller gets the tension the line really has, not the one it asked for.
  TENH = reached;
  work.release();
  if (frame.amount() > 0) VARI1("ITER  ", iter, LPU);
}

void ADJELM(std::span<const std::int32_t> IOPT, std::span<std::int32_t> KELM, std::span<float> RELM,
            std::span<const std::int32_t> IPK, std::span<const std::int32_t> IPR,
            std::span<float> TENH, std::int32_t N, std::span<const double> STATE,
            std::span<std::int32_t> IWA, bool SCROFF, std::int32_t ITERM, const TestPrint& TP,
            std::int32_t LPU, std::int32_t& ierr) {
  const TraceFrame frame(TP, "ADJELM", LPU);
  if (frame.amount() > 1) RARCON("TENH  ", N, TENH, LPU);
  std::array<float, 6> pos{};
  // Only the first six words of STATE are used, reduced to single precision for the element
  // routines.
  for (I32 i = 1; i <= 6; ++i) View1{pos}(i) = static_cast<float>(View1{STATE}(i));
  const View1<I32> kelm(KELM);
  const View1<float> relm(RELM);
  const auto isys = layout::record_view(
      sysdb::isys::kLayout, View1<const I32>(dms::array_view<I32>(IWA, sysdb::ipdms::ISYS)));
  const View1<const float> rsys = dms::array_view<float>(IWA, sysdb::ipdms::kEnvironment);
  const View1<float> tenh(TENH);
  for (I32 i = 1; i <= N; ++i) {
    // A zero in IOPT leaves the element untouched and prints no line for it.
    if (View1{IOPT}(i) == 0) continue;
    const I32 ki = View1{IPK}(i), ri = View1{IPR}(i);
    if (ki < 1 || ki > kelm.size() || ri < 1 || ri > relm.size()) {
      return fail("ADJELM", 100, LPU, ierr);
    }
    // The slices start at the element's first word and have no end of their own, so the size
    // checks in the routines called guard the whole array, not the single element.
    const std::span<I32> k = kelm.from(ki).all();
    const std::span<float> r = relm.from(ri).all();
    const I32 type = layout::record_view(ke::kLayout, View1{k})(ke::ITYELM);
    if (type == ke::kBerthingFender || type == ke::kBumper) continue;
    float dist = 0.0f;
    I32 status = 0;
    std::string_view action = "Anchor moved";
    // Label 100 also serves ADJEL1, the routine for every type not named below.
    I32 label = 100;
    if (type == ke::kCatenaryCharacteristic) {
      label = 300;
      ADJEL3(k, r, pos, tenh(i), dist, LPU, status);
    } else if (type >= ke::kFirstCatenaryLine && type <= ke::kLastCatenaryLine) {
      label = 400;
      action = "Winch is run";
      ADJEL4(i, k, r, tenh(i), isys.words().all(), rsys.all(), pos, IWA, dist, SCROFF, ITERM, TP,
             LPU, status);
    } else {
      ADJEL1(k, r, pos, tenh(i), dist, LPU, status);
    }
    // The first failure ends the loop; elements handled before it keep their new anchors and
    // lengths.
    if (status < 0) return fail("ADJELM", label, LPU, ierr);
    // After a winch run tenh(i) is the tension reached; for a moved anchor it is still the
    // requested one.
    const std::string line =
        Line().x(7).i(i, 3).x(8).a(action, 12).x(2).f(dist, 8, 1).x(6).g(tenh(i), 11, 5).str();
    if (!SCROFF && ITERM > 0) write_line(ITERM, line);
    write_line(LPU, line);
  }
}

}  // namespace orva
