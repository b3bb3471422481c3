#include "lines/catenary_bottom.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/format.h"
#include "lines/angles.h"
#include "lines/catenary_segments.h"
#include "records/print_helpers.h"

namespace orva {

namespace {

constexpr float kTangentEps = 1.0e-4f;

// Normal component of direction A against a bottom of direction ALFL: > 0 points away from it.
float normal_component(float A, float ALFL) {
  std::array<float, 2> u{}, v{};
  ANGUV2(A, u);
  ANGUV2(ALFL - kHalfPiF, v);
  return DOTPR2(u, v);
}

// Scratch nodes of a single element walked from its node 2 to its node 1.
struct ElementScratch {
  std::array<float, 6> coor{};
  std::array<float, 2> ten{};
  std::array<float, 2> ang{};
  CatNodes nodes() { return {Matrix1<float>(coor.data(), 3, 2), RealView(ten), RealView(ang)}; }
};

void heading(std::int32_t iunit, std::int32_t label) {
  cat_print(iunit, Line().a("** Error in routine BOTTAN **, LABEL = ").i(label, 5).str());
}

}  // namespace

void BOTTAN(const CatenaryLine& line, std::int32_t previous_geometry, std::int32_t report,
            std::int32_t IPRINT, std::int32_t& failing_element, std::int32_t iunit,
            std::int32_t& ierr) {
  if (line.NMLSEG < 1) {
    ierr = -1;
    heading(iunit, 7010);
    cat_print(iunit, "IMPOSSIBLE INPUT PARAMETERS :");
    cat_print_value(iunit, "NMLSEG =", line.NMLSEG);
    return;
  }
  ierr = 0;
  line.shot_real(CatShotReal::BOTTOM_LENGTH) = 0.0f;
  line.shot_int(CatShotInt::TOUCHDOWN_ELEMENT) = 0;
  const float alfl = ANGNOR(line.shot_real(CatShotReal::ALFL));
  line.shot_real(CatShotReal::ALFL) = alfl;
  const CatNodes& nodes = line.nodes;
  // Only the way the line arrives at the bed counts, not which side of the fairlead the anchor
  // lies: a line laid towards +x rests on the bed as its mirror image towards -x does.
  if (normal_component(nodes.ANG(1), alfl) <= 0.0f) return;

  // A soft element failure (-10 or below: the tension ran out on a wild shot) is passed on, so
  // the outer iteration can try another tension instead of giving up the search.
  std::int32_t inner_status = 0;
  auto inner_failure = [&]() {
    ierr = inner_status <= -10 ? inner_status : -1;
    if (ierr > -10 || report == 1) heading(iunit, 7000);
  };
  CatWaterSettings water{line.shot_int(CatShotInt::NOINT), previous_geometry,
                         line.shot_int(CatShotInt::ELEMENT_FORM),
                         line.shot_int(CatShotInt::GRAVITY_CORRECTION),
                         line.shot_real(CatShotReal::ANGLE_TOLERANCE)};
  const float ZSURF = line.shot_real(CatShotReal::ZSURF);
  // CURSEG from the top node of `part` (its last) towards its first, node angles not stored.
  auto walk_down = [&](const CatSegment& seg, float length, std::int32_t nsel,
                       const CatNodes& part, float start_angle, float& end_angle,
                       float& stretched) {
    inner_status = 0;
    CURSEG(seg.SEGDAT, seg.IEA, seg.tensions, seg.strains, length, nsel, ZSURF, line.NCUR,
           line.current_speeds, line.current_levels, start_angle, -1, water, 0, part, end_angle,
           stretched, failing_element, report, iunit, inner_status);
    return inner_status == 0;
  };

  // The touchdown segment: the first from end 1 whose last node points into the bottom.
  CatSegment seg;
  std::int32_t position = 0;
  for (std::int32_t k = 1; k <= line.NMLSEG; ++k) {
    CABDAT(line, line.main_line(k), seg, iunit, ierr);
    if (ierr != 0) return inner_failure();
    if (normal_component(nodes.ANG(seg.IEL2 + 1), alfl) < 0.0f) {
      position = k;
      break;
    }
  }
  if (position == 0) return;
  const std::int32_t touchdown_segment = line.main_line(position);
  std::int32_t i = seg.IEL1 + 1;
  while (i <= seg.IEL2 + 1 && normal_component(nodes.ANG(i), alfl) >= 0.0f) ++i;
  if (seg.IELTYP == 1) {
    ierr = -2;
    if (report == 1) {
      heading(iunit, 7020);
      cat_print(iunit, "BOTTOM NODE WITHIN A STIFF SEGMENT");
      cat_print_value(iunit, "GLOBAL SEGMENT NO: ", touchdown_segment);
    }
    return;
  }
  line.shot_int(CatShotInt::TOUCHDOWN_ELEMENT) = i - 1;
  const float SEL = seg.SLGTH / static_cast<float>(seg.NSEL);
  const float dp1 = normal_component(nodes.ANG(i - 1), alfl);
  const float dp2 = normal_component(nodes.ANG(i), alfl);

  // One element of length s integrated down from node i into scratch nodes: the candidate
  // touchdown point.
  ElementScratch scratch;
  const CatNodes piece = scratch.nodes();
  float piece_angle = 0.0f, piece_stretched = 0.0f;
  auto integrate_piece = [&](float s) {
    piece.TEN(2) = nodes.TEN(i);
    piece.place(2, nodes.x(i), nodes.z(i));
    return walk_down(seg, s, 1, piece, nodes.ANG(i), piece_angle, piece_stretched);
  };
  float s = SEL;
  bool found = false;
  std::int32_t itt = 0;
  if (seg.buoy != 0 && i - 1 == seg.IEL1) {
    if (!integrate_piece(SEL)) return inner_failure();
    found = normal_component(piece_angle, alfl) <= 0.0f;
  }
  float dp = 0.0f;
  float x0 = SEL, y0 = dp1, x1 = 0.0f, y1 = dp2;
  if (!found) {
    if (IPRINT > 2) cat_print(iunit, "");
    s = SEL * dp2 / (dp2 - dp1);
    float previous_ratio = 0.0f, previous_change = 0.0f, previous_dp = dp1;
    for (itt = 1; itt <= 30; ++itt) {
      if (s <= 0.0f || s > SEL) break;
      if (!integrate_piece(s)) return inner_failure();
      dp = normal_component(piece_angle, alfl);
      const float ratio = std::fabs(s / SEL);
      const float change = ratio - previous_ratio;
      if (IPRINT > 2)
        cat_print(iunit, Line()
                             .a("  ITT  = ")
                             .i(itt, 5)
                             .a(" DP = ")
                             .e(dp, 14, 6)
                             .a("   SET/SEL = ")
                             .f(ratio, 10, 6)
                             .str());
      if ((itt > 2 && std::fabs(previous_change) <= std::fabs(change) &&
           std::fabs(change) <= 0.001f) ||
          std::fabs(dp) <= kTangentEps ||
          (std::fabs(previous_dp) <= std::fabs(dp) && std::fabs(dp) <= 0.001f)) {
        found = true;
        break;
      }
      if (itt == 30) break;
      if (y0 * dp <= 0.0f) {
        y0 *= y1 / (y1 + dp);
      } else {
        x0 = x1;
        y0 = y1;
      }
      x1 = s;
      y1 = dp;
      s = (x0 * dp - s * y0) / (dp - y0);
      previous_ratio = ratio;
      previous_change = change;
      previous_dp = dp;
    }
  }
  if (!found) {
    ierr = -1;
    heading(iunit, 7050);
    cat_print(iunit, "THE TANGENT POINT IS CALCULATED TO BE IN GLOBAL");
    cat_print(iunit, Line()
                         .a("ELEMENT NO : ")
                         .i(i - 1, 5)
                         .a(" IN GLOBAL SEGMENT NO : ")
                         .i(touchdown_segment, 5)
                         .a(" , ")
                         .str());
    cat_print(iunit, "BUT NO TANGENT POINT OBTAINED IN THE ITERATION WITHIN");
    cat_print(iunit, "SPECIFIED ERROR LIMIT");
    cat_print_value(iunit, "ISHOTT = ", std::min(itt, 30));
    cat_print(iunit, Line().a("DP  = ").e(dp, 14, 6).e(s, 14, 6).str());
    cat_print(iunit, Line().a("DP2 = ").e(y1, 14, 6).e(x1, 14, 6).str());
    cat_print(iunit, Line().a("DP1 = ").e(y0, 14, 6).e(x0, 14, 6).str());
    cat_print_value(iunit, "ALFL   = ", DEG(alfl));
    cat_print_value(iunit, "EPS1   = ", kTangentEps);
    if (i - 1 == seg.IEL1 && seg.buoy != 0) {
      cat_print(iunit, "ERROR IS MOST PROBABLY CAUSED BY NODE COMPONENT");
      cat_print(iunit, " AT 1. SEGMENT END");
    }
    return;
  }
  const float xt = piece.x(1);
  const float zt = piece.z(1);
  const float tt = piece.TEN(1);
  const float at = piece_angle;

  // Stretched length of the hanging part beyond the touchdown point, as the pass left it.
  float hanging = 0.0f;
  for (std::int32_t k = position; k >= 1; --k) {
    CABDAT(line, line.main_line(k), seg, iunit, ierr);
    if (ierr != 0) return inner_failure();
    if (seg.IELTYP == 1) {
      hanging += seg.SLGTH;
      continue;
    }
    const std::int32_t top = k == position ? i : seg.IEL2 + 1;
    const std::int32_t nsel = top - seg.IEL1;
    if (nsel < 1) continue;
    const float length = k == position ? static_cast<float>(nsel) * SEL : seg.SLGTH;
    const float kept_tension = nodes.TEN(seg.IEL1);
    float end_angle = 0.0f, stretched = 0.0f;
    if (!walk_down(seg, length, nsel, nodes.part(seg.IEL1, nsel + 1), nodes.ANG(top - 1),
                   end_angle, stretched))
      return inner_failure();
    nodes.TEN(seg.IEL1) = kept_tension;
    hanging += stretched;
  }
  const float LSUSP = hanging - piece_stretched;

  // Layout along the bottom from the touchdown point to end 1.
  const bool reversed = std::fabs(ANGDIF(alfl, at)) > kHalfPiF;
  const float bottom = reversed ? alfl - kPiF : alfl;
  const float sb = std::sin(bottom);
  const float cb = std::cos(bottom);
  // Rise of the bottom per unit length walked towards end 1 and its normal factor, from the
  // slope angle itself so that a level bottom has exactly no slope term. Walking from the
  // touchdown point towards the anchor, the weight along the slope adds w * rise per length
  // (the tension falls where the bottom rises towards the fairlead) and friction takes
  // mu * w * normal whichever way the line runs along x.
  const float slope = kHalfPiF - alfl;
  const float rise = reversed ? -std::sin(slope) : std::sin(slope);
  const float normal = std::fabs(std::cos(slope));
  const bool friction = line.shot_int(CatShotInt::IBTANG) == 2;
  const float mu = line.shot_real(CatShotReal::FRICTION);
  float T = tt;
  float x = xt;
  float z = zt;
  float on_bottom = 0.0f;
  for (std::int32_t k = position; k >= 1; --k) {
    CABDAT(line, line.main_line(k), seg, iunit, ierr);
    if (ierr != 0) return inner_failure();
    const float sel = seg.SLGTH / static_cast<float>(seg.NSEL);
    const float weight = seg.SEGDAT[0] - seg.SEGDAT[1];  // in water, per unit length
    const float eps_segment = cat_strain(seg.IEA, seg.tensions, seg.strains, T);
    const std::int32_t top = k == position ? i - 1 : seg.IEL2;
    for (std::int32_t node = top; node >= seg.IEL1; --node) {
      const float piece_length = k == position && node == top ? sel - s : sel;
      float t_new = T;
      float eps = eps_segment;
      const float resisting = friction ? mu * std::max(0.0f, normal * weight) : 0.0f;
      const float change = rise * weight - resisting;
      if (change != 0.0f) {
        t_new = std::max(0.0f, T + piece_length * change);
        eps = cat_strain(seg.IEA, seg.tensions, seg.strains, (T + t_new) / 2.0f);
      }
      const float stretched_piece = piece_length * (1.0f + eps);
      x += stretched_piece * sb;
      z += stretched_piece * cb;
      nodes.place(node, x, z);
      nodes.ANG(node) = bottom;
      nodes.TEN(node) = t_new;
      on_bottom += stretched_piece;
      T = t_new;
    }
    if (seg.buoy != 0 && (friction || rise != 0.0f)) {
      View1<const float> table;
      std::int32_t npoints = 0;
      cat_buoy_table(line, seg.buoy, table, npoints);
      float fb = 0.0f, angle = 0.0f;
      ADBUOY(npoints, table, line.current_speeds, line.current_levels, 0, nodes.z(seg.IEL1), fb,
             angle, iunit, ierr);
      if (ierr != 0) return inner_failure();
      // A clump weight resting on the bottom: a downward point load of magnitude |Fb|.
      const float load = std::fabs(fb);
      T = std::max(0.0f, T + rise * load - (friction ? mu * normal * load : 0.0f));
      // The node holds the tension on its anchor side, as a pass leaves a buoy node.
      nodes.TEN(seg.IEL1) = T;
    }
  }
  line.shot_real(CatShotReal::BOTTOM_LENGTH) = on_bottom;
  line.shot_real(CatShotReal::STRETCHED_LENGTH) += on_bottom - LSUSP;
  if (IPRINT > 2 && itt > 1) cat_print(iunit, "");
}

}  // namespace orva
