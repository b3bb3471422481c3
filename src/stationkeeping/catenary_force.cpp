/*
 * Turns the tension and angle tabulated for one anchor line into a force and moment on its body.
 * The fairlead is moved to global axes, its distances to the anchor are looked up in the line's
 * tables, and the resulting pull is turned back to body axes, optionally with the tension
 * corrected by line dynamics. For MODULE 3 the line's geometry and tensions are also gathered in
 * shared buffers. The places in those buffers live in module state between calls, so a body's
 * lines must come consecutively, from KCAT 1 up to NCAT, before another body's lines start.
 */
#include "stationkeeping/catenary_force.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/errmes.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "extlink/hla_objects.h"
#include "lines/line_profile.h"
#include "numerics/matrix_products.h"
#include "records/array_helpers.h"
#include "runadmin/sysdb_positioning.h"
#include "signal/interpolation.h"
#include "stationkeeping/line_dynamics.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace ke = sysdb::kelm;
namespace re = sysdb::relm;
constexpr std::string_view kName = "FOCAT";

// Next free places in the shared point and value buffers of the body's catenary object, and the
// work vectors of the profile.
struct CatenaryState {
  // Both places count from 1. A point takes three doubles in the buffer and a tension takes one,
  // hence the separate counters.
  I32 point = 1;
  I32 tension = 1;
  std::vector<float> w1, w2, w3;
};
// Declared ahead because the accessor and the reset refer to each other.
void reset_catenary_state();
CatenaryState& catenary_state() { return module_instance<CatenaryState>(reset_catenary_state); }
void reset_catenary_state() { catenary_state() = {}; }

void element_line(I32 IBODY, I32 IELM, I32 LPU) {
  if (LPU <= 0) return;
  write_line(LPU, Line().a("   Body:").i(IBODY, 3).a("   Positioning element ").i(IELM, 3).str());
}

// The advice on TMAX and THMIN is skipped for a line given directly by its characteristic, where
// widening the table itself is the remedy.
void extrapolation_lines(I32 type, I32 IELM, I32 IBODY, float x, float x1, float xn, I32 LPU) {
  if (LPU <= 0) return;
  write_line(LPU, " * Attempt to extrapolate on line characteristics.");
  write_line(LPU, Line().a(" * Positioning element ").i(IELM, 3).a("  Body number").i(IBODY, 3).str());
  write_line(LPU, Line().a(" * Specified horisontal distance : ").f(x, 5, 0).a(" m").str());
  write_line(LPU, Line().a(" * Lower limit in characteristics: ").f(x1, 5, 0).a(" m").str());
  write_line(LPU, Line().a(" * Upper limit in characteristics: ").f(xn, 5, 0).a(" m").str());
  if (type == ke::kCatenaryCharacteristic) {
    write_line(LPU, " * Solution: Increase horiontal range of line characteristics");
    return;
  }
  for (const std::string_view l :
       {" * Try to increase the horisontal range of the line characteristics.",
        " * The upper limit is increased by increasing the parameter",
        " * TMAX in the LINE CHARacteristics DATA.",
        " * The lower limit may be altered by changing the parameter",
        " * THMIN. Both increasing and decreasing this parameter",
        " * may decrease the lower boundary.",
        " * The range of the calulated line characteristics may be",
        " * inspected in BALDIX under \"Positioning system\" in ",
        " * \"Modify system description\" in the main menu."}) {
    write_line(LPU, l);
  }
}

}  // namespace

// ierr is written only on failure, so the caller sets it to 0 beforehand. KELM and RELM are
// outputs too: a break and the latest tension, direction and angle are stored in them.
void FOCAT(float TIME, I32 IELM, std::span<I32> KELM, std::span<float> RELM,
           std::span<const double> POS, std::span<const double> GAMMA, std::span<double> F,
           double& TENS, float DTSUB, std::span<float> LSTATE, I32 LINOPT, I32 ISTEP, I32 ITER,
           I32 MODULE, I32 IBODY, I32 NOBJ, I32 NCAT, I32 KCAT, I32 IHLA, I32 IVIS,
           std::span<const float> PROFIL, I32 LPU, I32& ierr) {
  const auto k = layout::record_view(ke::kLayout, View1<I32>(KELM));
  const auto r = layout::record_view(re::kLayout, View1<float>(RELM));
  const View1<const double> pos(POS);
  const Matrix1<const double> g(GAMMA, 3, 3);
  std::fill(F.begin(), F.end(), 0.0);
  TENS = 0.0;
  CatenaryState& cs = catenary_state();
  // Starting over at the first line discards places left by a sequence that a failure cut short.
  if (KCAT <= 1) cs.point = cs.tension = 1;
  I32 label = 100;
  // Captures label by reference, so the message carries the stage reached at the time of the call.
  // A failure in the export part also wipes a force already computed.
  const auto fail = [&] {
    std::fill(F.begin(), F.end(), 0.0);
    TENS = 0.0;
    ierr = -1;
    ERRMES(kName, label, LPU, ierr);
    if (label == 100 || label == 110) element_line(IBODY, IELM, LPU);
  };
  const I32 type = k(ke::ITYELM);
  if (type < ke::kCatenaryCharacteristic || type > ke::kLastCatenaryLine) return fail();

  // The fairlead in global axes.
  // The fairlead's body coordinates widened once, not once per row.
  const double a1 = r(re::kFairlead), a2 = r.at(re::kFairlead, 1), a3 = r.at(re::kFairlead, 2);
  std::array<double, 3> f{};
  for (I32 i = 1; i <= 3; ++i) {
    double s = pos(i);
    s += g(i, 1) * a1;
    s += g(i, 2) * a2;
    s += g(i, 3) * a3;
    View1{f}(i) = s;
  }
  // A line that parted in an earlier call gives zero force, but still passes through the export
  // bookkeeping below.
  const bool broken = k(ke::kFailureMode) == 1 && k(ke::kActiveAtStart) == 0;
  float T = 0.0f;
  if (!broken) {
    label = 500;
    const float dx = static_cast<float>(r(re::kAnchor) - f[0]);
    const float dy = static_cast<float>(r.at(re::kAnchor, 1) - f[1]);
    const float X = std::sqrt(dx * dx + dy * dy);
    // Only the size of the vertical distance enters the tables, not whether the anchor lies above
    // or below.
    const float Z = static_cast<float>(std::abs(r.at(re::kAnchor, 2) - f[2]));
    const I32 n = k(ke::NPTH), m = k(ke::NPTV);
    const std::span<const float> xh = r.span(re::kDistH, n);
    const std::span<const float> zv = r.span(re::distv_word(n), m);
    if (X < xh.front() || X > xh.back()) {
      // Label 109 keeps fail from printing the element line, since the extrapolation text names
      // the element itself.
      label = 109;
      fail();
      return extrapolation_lines(type, IELM, IBODY, X, xh.front(), xh.back(), LPU);
    }
    label = 110;
    const auto table = [&](re::word first) { return r.span(first, n * m); };
    // Every table lies on the same grid and is read at the same point: one search for all.
    Lint2Search search;
    // Tries the quick lookup first and falls back on LINT2, which gets LPU and a status. The
    // slopes it returns are not used.
    const auto at = [&](re::word first, float& v) {
      if (lint2_value(xh, zv, table(first), n, n, m, X, Z, v, search)) return true;
      float sx = 0.0f, sz = 0.0f;
      I32 status = 0;
      LINT2(xh, zv, table(first), n, n, m, X, Z, v, sx, sz, LPU, status, search);
      return status >= 0;
    };
    float phi = 0.0f, k1 = 0.0f, k3 = 0.0f;
    // The tension and the angle in one pass; a point that pass does not take goes table by table.
    const std::array<std::span<const float>, 2> tension_angle = {table(re::force_word(n, m)),
                                                                 table(re::ang_word(n, m))};
    std::array<float, 2> values{};
    if (lint2_values(xh, zv, tension_angle, n, n, m, X, Z, values, search)) {
      T = values[0];
      phi = values[1];
    } else if (!at(re::force_word(n, m), T) || !at(re::ang_word(n, m), phi)) {
      return fail();
    }
    if (LINOPT == 2) {
      if (!at(re::damp_word(n, m), k1) || !at(re::stiffness_word(n, m), k3)) return fail();
      const View1<float> s(LSTATE);
      // The first step stores the starting distances and tension and keeps the tabulated T. Later
      // steps advance the state only at ITER 0, so repeated iterations do not integrate the same
      // time interval twice.
      if (ISTEP == 1) {
        if (ITER == 0) {
          std::fill(s.begin(), s.end(), 0.0f);
          s(3) = k1;
          s(4) = k3;
          s(7) = X;
          s(8) = Z;
          s(10) = T;
        }
      } else {
        if (ITER == 0) {
          // Fairlead movement since the stored start, projected on the line's direction. With phi
          // 0, X going from 100 to 102 gives ds = 2 and Z has no effect.
          const float ds = std::cos(phi) * (X - s(7)) + std::sin(phi) * (Z - s(8));
          const float c = r(re::axial_stiffness_word(n, m));
          I32 status = 0;
          SINDYN(DTSUB, c, LSTATE, ds, k1, k3, LPU, status);
          if (status < 0) return fail();
        }
        T = s(10) + s(6);
      }
    }
    // phi is in radians. T = 100 at 30 degrees gives th = 86.6 and tv = -50.
    const float th = T * std::cos(phi), tv = -T * std::sin(phi);
    // Both conditions are needed: the failure time reached and the strength exceeded. F keeps its
    // initial zeros, and the cleared flag in KELM makes the break last in later calls.
    if (k(ke::kFailureMode) == 1 && TIME >= r(re::kFailureTime) && T > r(re::kBreakingStrength)) {
      T = 0.0f;
      k(ke::kActiveAtStart) = 0;
    } else {
      r(re::kPretension) = T;
      r(re::kDirection) = ARCTAN(dy, dx);
      r(re::kVerticalAngle) = phi;
      // Splits th along dx and dy: 3 and 4 with X = 5 and th = 100 give 60 and 80. Below a
      // distance of 1 the horizontal part is dropped, which also avoids dividing by zero.
      const std::array<float, 3> fg =
          X >= 1.0f ? std::array<float, 3>{dx * th / X, dy * th / X, tv}
                    : std::array<float, 3>{0.0f, 0.0f, tv};
      std::array<float, 3> fb{}, mb{};
      const double f1 = fg[0], f2 = fg[1], f3 = fg[2];
      // Sums down the columns of GAMMA, its transpose, to go from global to body axes; the
      // fairlead above used the rows.
      for (I32 i = 1; i <= 3; ++i) {
        // Started from 0.0 as ever: a lone -0.0 term sums to +0.0.
        double s = 0.0;
        s += g(1, i) * f1;
        s += g(2, i) * f2;
        s += g(3, i) * f3;
        View1{fb}(i) = static_cast<float>(s);
      }
      CRSPRD(r.span(re::kFairlead, 3), fb, mb);
      const View1<double> out(F);
      for (I32 i = 1; i <= 3; ++i) {
        out(i) = View1{fb}(i);
        out(i + 3) = View1{mb}(i);
      }
    }
  }
  TENS = T;

  // The line's points and tensions in the body's shared buffers; published after the last line.
  if (MODULE != 3) return;
  const bool exported = (IHLA == 1 && k(sysdb::kelm_catenary::kHlaExport) == 1) || IVIS == 1;
  HlaObjects& o = hla_objects();
  const I32 nsegm = k(ke::NSEGM), nbuoy = k(ke::NBUOY);
  const bool chord = type == ke::kCatenaryCharacteristic ||
                     k(ke::icpro_word(nsegm, nbuoy)) == 0;
  const I32 segments =
      chord ? 1 : k(ke::neltot_word(nsegm, nbuoy));
  const std::size_t room_points = o.points.size() / 3, room_values = o.values.size();
  // A line of 4 segments starting at 1 and 1 fills points 1 to 5 and tensions 1 to 4; the next
  // line then starts at 6 and 5.
  const bool fits = cs.point + segments <= static_cast<I32>(room_points) &&
                    cs.tension + segments - 1 <= static_cast<I32>(room_values);
  label = 110;
  if (exported && !fits) return fail();
  if (exported && !broken) {
    const std::span<double> pts = std::span(o.points).subspan(3 * static_cast<std::size_t>(cs.point - 1));
    const std::span<double> vals = std::span(o.values).subspan(static_cast<std::size_t>(cs.tension - 1));
    if (chord) {
      for (I32 i = 1; i <= 3; ++i) {
        View1{pts}(i) = View1{f}(i);
        View1{pts}(i + 3) = r.at(re::kAnchor, i - 1);
      }
      vals[0] = static_cast<double>(r(re::kPretension)) * o.HLA_FORCE_FACTOR;
    } else {
      const std::size_t nodes = static_cast<std::size_t>(segments) + 1;
      for (std::vector<float>* w : {&cs.w1, &cs.w2, &cs.w3}) {
        if (w->size() < nodes) w->resize(nodes);
      }
      const std::array<float, 3> xf{static_cast<float>(f[0]), static_cast<float>(f[1]),
                                    static_cast<float>(f[2])};
      I32 nnode = 0, status = 0;
      CALPRO(KELM, RELM, xf, PROFIL, cs.w1, cs.w2, cs.w3, pts, vals, nnode, o.HLA_FORCE_FACTOR,
             LPU, status);
      if (status < 0) return fail();
    }
  }
  // The places advance even for a broken line, so the layout of the body's lines does not shift
  // when one parts.
  cs.point += segments + 1;
  cs.tension += segments;
  if (KCAT < NCAT) return;
  // The totals are taken before the places are reset, and the reset precedes publishing so that a
  // failure there leaves no old places behind.
  const I32 npoints = cs.point - 1, nvalues = cs.tension - 1;
  cs.point = cs.tension = 1;
  if (!exported) return;
  const I32 object = o.positioning.at(IBODY, NOBJ);
  if (object < 0) return fail();
  I32 status = 0;
  hla_publish_slender(object, std::span(o.points).first(3 * static_cast<std::size_t>(npoints)),
                      std::span(o.values).first(static_cast<std::size_t>(nvalues)), status);
  if (status != 0) return fail();
}

}  // namespace orva
