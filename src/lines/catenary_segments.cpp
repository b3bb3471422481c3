/*
 * Carries the line's tension, direction and position along one segment, node by node, from the end
 * where the shot enters it. GRVSEG does this for weight and buoyancy alone, CURSEG adds current,
 * RIGEL2 treats the segment as one stiff bar, and ADBUOY changes the force at a node that carries
 * a buoy. MLOCAB solves one elastic catenary element and serves GRVSEG, the dry elements of CURSEG
 * and, in a turned frame, CABEL2. The caller must have set the tension and coordinates of the
 * starting node; the walks fill in the nodes after it, and the end angle is handed back to start
 * the next piece.
 */
#include "lines/catenary_segments.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "lines/angles.h"
#include "lines/interpolation.h"
#include "records/array_helpers.h"
#include "records/print_helpers.h"

namespace orva {

namespace {

constexpr float kTwoDegrees = 0.034906585f;
constexpr float kTenDegrees = 0.17453294f;
constexpr float kTwentyDegrees = 0.34906587f;

// Start force (H, V1) of an element walked from a node with tension T and angle A.
void start_force(float T, float A, float& H, float& V1) {
  // Adding pi turns the line direction round: this is the pull on the element at its near node,
  // against the walk. T = 100 at A = pi/2 gives H = -100 and V1 close to 0.
  H = T * std::sin(A + kPiF);
  V1 = T * std::cos(A + kPiF);
}

// Current speed at level z from the profile (0 outside it); false when the profile is refused.
bool current_at(std::int32_t NCUR, View1<const float> speeds, View1<const float> levels,
                float z, float& U, std::int32_t iunit) {
  std::int32_t ierr = 0;
  LINEEX(levels.all(), speeds.all(), NCUR, z, 0.0f, 0.0f, 3, 3, U, iunit, ierr);
  return ierr == 0;
}

}  // namespace

// Solves one element from the force (H, V1) acting on it at its near end. Equilibrium gives the
// far force directly: H2 = -H and V2 = W S - V1. X and Z are the offsets of the far end and SE is
// the stretched length. T1 is an output, recomputed from H and V1.
void MLOCAB(float& T1, float H, float V1, float W, float S, float EA, float& T2, float& H2,
            float& V2, float& X, float& Z, float& SE) {
  // An element lighter than water hangs like a heavy one turned upside down. All force and load
  // signs are flipped here, and the far force and offsets are flipped back at the end; tensions
  // and SE have no sign to restore.
  const bool buoyant = W < 0.0f;
  if (buoyant) {
    H = -H;
    V1 = -V1;
    W = -W;
  }
  T1 = std::sqrt(H * H + V1 * V1);
  V2 = W * S - V1;
  T2 = std::sqrt(V2 * V2 + H * H);
  H2 = -H;
  const float r = W * S / (T1 + T2);
  // When the load is tiny against the tension, the element is taken as nearly straight. (c, d) is
  // the sum of the unit directions at the two ends, so (c, d)/n is the mean direction, and the
  // chord is shortened by the small sag. A weightless element under tension has r = 0 and lands
  // here, which keeps it from the divisions by W in the other branch.
  if (r < 1.0e-4f) {
    const float c = -H / T1 - H / T2;
    const float d = V2 / T2 - V1 / T1;
    const float n = std::sqrt(c * c + d * d);
    SE = S * (1.0f + (T1 + T2) / (2.0f * EA));
    const float a = r * c / n;
    const float chord = SE * (1.0f - a * a / 6.0f);
    X = chord * c / n;
    Z = chord * d / n;
  } else {
    // The Part's logarithm ln(num/den) and height (T2 - T1)(...) in forms free of cancellation:
    // num - den = WS (num + den)/(T1 + T2) and T2 - T1 = WS (WS - 2 V1)/(T1 + T2), the same
    // values without losing digits to nearly equal terms when r is small. The steep form keeps
    // den away from T1 - V1 when the element hangs nearly vertical.
    const bool steep = V1 / T1 >= 0.9f && V2 / T2 <= -0.9f;
    // Both choices give the same ratio num/den, since (T1 - V1)(T1 + V1) and (T2 - V2)(T2 + V2)
    // both equal H * H. The floor on den keeps the division finite when V1 is all but equal to T1.
    const float num = steep ? V1 + T1 : V2 + T2;
    const float den = steep ? T2 - V2 : std::max(T1 - V1, 1.0e-8f * T1);
    const float ws = W * S;
    const float tsum = T1 + T2;
    const float L = std::log1p(ws * (num + den) / (tsum * den));
    // Example: H = -30, V1 = 40, W = 1, S = 80 give V2 = 40 and T1 = T2 = 50. Then num = 90, den =
    // 10 and L = log1p(8) = ln 9 = 2.197, so X is about 65.9 plus stretch, and Z = 0 because the
    // sag is symmetric.
    X = -H * (S / EA + L / W);
    Z = S * (ws - 2.0f * V1) / tsum * (1.0f + tsum / (2.0f * EA));
    SE = S + (T2 * V2 + T1 * V1 + H * H * L) / (2.0f * W * EA);
  }
  if (buoyant) {
    H2 = -H2;
    V2 = -V2;
    X = -X;
    Z = -Z;
  }
}

// Returns the share of a straight element of length SEL, starting at height z in direction theta,
// that lies below the surface. With the surface at 0, a start at z = 2 heading straight down over
// 10 gives 1 - 2/10 = 0.8; a start at z = -4 heading straight up gives 4/10 = 0.4. The tests on dz
// keep a level element from dividing by zero.
float cat_submerged_fraction(float z, float theta, float SEL, float ZSURF) {
  const float dz = SEL * std::cos(theta);
  if (ZSURF <= z) {
    if (z - SEL < ZSURF && (theta >= kHalfPiF || theta <= -kHalfPiF))
      return z + dz <= ZSURF && dz != 0.0f ? 1.0f - (ZSURF - z) / dz : 0.0f;
    return 0.0f;
  }
  if (ZSURF < z + SEL && theta >= -kHalfPiF && theta <= kHalfPiF)
    return ZSURF < z + dz && dz != 0.0f ? (ZSURF - z) / dz : 1.0f;
  return 1.0f;
}

float cat_strain(std::int32_t IEA, View1<const float> tensions, View1<const float> strains,
                 float T) {
  // A single table word is the stiffness EA itself, so T = 500 with EA = 100000 gives 0.005;
  // otherwise the strain is interpolated at T.
  if (IEA == 1) return T / tensions(1);
  float eps = 0.0f;
  LINI1(tensions.all(), strains.all(), IEA, T, 0.0f, 0.0f, 4, 1, eps);
  return eps;
}

// Walks the segment without current. The force at one element's far end, reversed, is the near
// force of the next, so no iteration is needed. IDIR = 1 runs from node 1 up, IDIR = -1 from node
// NSEL + 1 down. On refused input no node is written.
void GRVSEG(std::span<const float, 4> SEGDAT, std::int32_t IEA, View1<const float> tensions,
            View1<const float> strains, float SLGTH, std::int32_t NSEL, float ZSURF,
            float start_angle, std::int32_t IDIR, const CatNodes& nodes, float& end_angle,
            float& stretched, std::int32_t iunit, std::int32_t& ierr) {
  stretched = 0.0f;
  const std::int32_t first = IDIR == 1 ? 1 : NSEL + 1;
  const float ea = tensions.get_or(1, 0.0f);
  const float t1 = NSEL >= 1 ? nodes.TEN(first) : 0.0f;
  if (SLGTH <= 0.0f || NSEL < 1 || (IEA == 1 && ea <= 0.0f) || t1 <= 0.0f) {
    ierr = -1;
    cat_print(iunit, "** Error in routine GRVSEG **");
    cat_print(iunit, "IMPOSSIBLE INPUT DATA :");
    cat_print_value(iunit, "SSEG = ", SLGTH);
    cat_print_value(iunit, "NSEL = ", NSEL);
    cat_print_value(iunit, "NEA  = ", IEA);
    cat_print_value(iunit, "EA   = ", ea);
    cat_print_value(iunit, "T1   = ", t1);
    return;
  }
  const float Wa = SEGDAT[0];
  const float B = SEGDAT[1];
  const float SEL = SLGTH / static_cast<float>(NSEL);
  nodes.ANG(first) = start_angle;
  float angle = start_angle;
  end_angle = start_angle;
  float T = t1;
  float H = 0.0f, V1 = 0.0f;
  start_force(T, start_angle, H, V1);
  // One stiffness for the whole segment: the secant stiffness at the starting tension.
  const float EA = IEA == 1 ? ea : T / cat_strain(IEA, tensions, strains, T);
  std::int32_t k = first;
  for (std::int32_t e = 1; e <= NSEL; ++e, k += IDIR) {
    // The wet share is judged with the direction at the element's near node, not its chord. Half
    // submerged with Wa = 100 and B = 13, the element weighs 93.5 per unit length.
    const float f = cat_submerged_fraction(nodes.z(k), angle, SEL, ZSURF);
    const float W = Wa - f * B;
    float t1e = 0.0f, T2 = 0.0f, H2 = 0.0f, V2 = 0.0f, X = 0.0f, Z = 0.0f, SE = 0.0f;
    MLOCAB(t1e, H, V1, W, SEL, EA, T2, H2, V2, X, Z, SE);
    // (H2, V2) is the pull at the far end and points along the walk, so its angle from the upward
    // vertical is the line angle there.
    angle = std::atan2(H2, V2);
    nodes.TEN(k + IDIR) = T2;
    nodes.ANG(k + IDIR) = angle;
    nodes.place(k + IDIR, nodes.x(k) + X, nodes.z(k) + Z);
    stretched += SE;
    T = T2;
    // Action and reaction: what pulls this element forward pulls the next one back.
    H = -H2;
    V1 = -V2;
  }
  end_angle = angle;
  ierr = 0;
}

// Walks the segment with current. Drag depends on an element's direction and the direction on
// drag, so each wet element is solved by repeated passes, while dry ones go to MLOCAB. Unlike
// GRVSEG, it takes a new secant stiffness from the curve at each node. end_angle is set on success
// alone.
void CURSEG(std::span<const float, 4> SEGDAT, std::int32_t IEA, View1<const float> tensions,
            View1<const float> strains, float SSEG, std::int32_t NSEL, float ZSURF,
            std::int32_t NCUR, View1<const float> speeds, View1<const float> levels,
            float start_angle, std::int32_t IDIR, CatWaterSettings& water,
            std::int32_t angle_store, const CatNodes& nodes, float& end_angle, float& stretched,
            std::int32_t& failing_element, std::int32_t report, std::int32_t iunit,
            std::int32_t& ierr) {
  stretched = 0.0f;
  ierr = 0;
  const float ea = tensions.get_or(1, 0.0f);
  if (SSEG <= 0.0f || NSEL < 1 || (IEA == 1 && ea <= 0.0f)) {
    ierr = -2;
    cat_print(iunit, "** Error in routine CURSEG **");
    cat_print(iunit, "IMPOSSIBLE INPUT DATA :");
    cat_print_value(iunit, "SSEG = ", SSEG);
    cat_print_value(iunit, "NSEL = ", NSEL);
    cat_print_value(iunit, "NEA  = ", IEA);
    cat_print_value(iunit, "EA   = ", ea);
    return;
  }
  // These two corrections are written back into the caller's settings.
  if (water.NOINT < 1) water.NOINT = 1;
  water.angle_tolerance = std::fabs(water.angle_tolerance);
  const float Wa = SEGDAT[0];
  const float B = SEGDAT[1];
  const float Cn = SEGDAT[2];
  const float Ct = SEGDAT[3];
  const float SEL = SSEG / static_cast<float>(NSEL);
  const std::int32_t first = IDIR == 1 ? 1 : NSEL + 1;
  float U = NCUR == 1 ? speeds(1) : 0.0f;
  float angle = start_angle;
  if (angle_store == 1) nodes.ANG(first) = start_angle;
  // xprev and zprev hold the near node as the previous shot left it, since nodes.x(k) already has
  // its new position once the walk is under way. The first element has just the current start node
  // to use.
  float xprev = nodes.x(first);
  float zprev = nodes.z(first);
  float T = nodes.TEN(first);
  float eps = cat_strain(IEA, tensions, strains, T);
  float EA = IEA == 1 ? ea : T / eps;
  const float zstart = nodes.z(first);
  std::int32_t k = first;
  std::int32_t status = 0;
  for (std::int32_t e = 1; e <= NSEL; ++e, k += IDIR) {
    const float x = nodes.x(k);
    const float z = nodes.z(k);
    T = nodes.TEN(k);
    if (IEA != 1) {
      eps = cat_strain(IEA, tensions, strains, T);
      EA = T / eps;
    }
    // The segment's full stretched length, estimated from the strain at this node. If the start is
    // at least this far above the surface, no element can reach water: zstart = 50 with reach 30.3
    // is dry. The same distance below the surface lets f be 1 without a computation.
    const float reach = SSEG * (1.0f + eps);
    float xfar = 0.0f, zfar = 0.0f, afar = 0.0f, tfar = 0.0f, SE = 0.0f;
    bool dry = zstart - reach >= ZSURF;
    if (!dry) {
      float theta = angle;
      if (water.previous_geometry == 1) {
        // The far node must be read here, before place() overwrites the previous shot's
        // coordinates with the new ones.
        const float xo = nodes.x(k + IDIR);
        const float zo = nodes.z(k + IDIR);
        theta = std::atan2(xo - xprev, zo - zprev);
        xprev = xo;
        zprev = zo;
      }
      // Weight turns the line along the element, so the near direction is moved on by half an
      // element's turn. A net weight of 10, SEL = 20, T = 1000 and theta = pi/2 lower theta by
      // 0.1.
      if (water.gravity_correction == 1) theta -= (Wa - B) * 0.5f * SEL * std::sin(theta) / T;
      // The speed is taken once, at the estimated middle of the element, and stays fixed through
      // the passes below.
      if (NCUR >= 2 && !current_at(NCUR, speeds, levels, z + 0.5f * SEL * std::cos(theta), U,
                                   iunit)) {
        status = -1;
        break;
      }
      float previous_delta = 0.0f;
      for (std::int32_t it = 1; it <= water.NOINT; ++it) {
        const float f = ZSURF >= zstart + reach ? 1.0f
                                                : cat_submerged_fraction(z, theta, SEL, ZSURF);
        if (f <= 1.0e-4f) {
          dry = true;
          break;
        }
        const float weff = Wa - f * B;
        // Loads are split along the walk and along the normal (cos theta, -sin theta). The fabs
        // products keep the sign of the flow in the drag. Weight and drag on the normal stay apart
        // because CABEL1 treats them differently under stretch.
        const float un = U * std::cos(theta);
        const float ut = U * std::sin(theta);
        const float QT = -weff * std::cos(theta) + f * Ct * ut * std::fabs(ut);
        const float QNW = weff * std::sin(theta);
        const float QND = f * Cn * un * std::fabs(un);
        float chord = 0.0f, chord_angle = 0.0f;
        if (water.element_form == 2) {
          CABEL2(angle, T, SEL, QT, QNW + QND, theta, EA, chord, chord_angle, afar, tfar, SE);
        } else {
          CABEL1(angle, T, SEL, QT, QNW, QND, EA, water.element_form, chord, chord_angle, afar,
                 tfar, SE, report, iunit, status);
          if (status < 0) break;
        }
        const float delta = std::fabs(ANGDIF(theta, chord_angle));
        // A pass is accepted when the angle has settled, when the change has stopped shrinking but
        // is within two degrees, or when it is the last one allowed. That last case means an
        // unsettled angle is used without a message, and also that xfar and zfar are set before
        // the loop runs out.
        const bool done = delta <= water.angle_tolerance ||
                          (it > 1 && delta >= previous_delta && delta <= kTwoDegrees) ||
                          it == water.NOINT;
        previous_delta = delta;
        if (done) {
          ELCOOR(x, z, chord_angle, chord, xfar, zfar);
          break;
        }
        theta = chord_angle;
      }
      if (status < 0) break;
    }
    // Reached for segments clear of the water and for elements whose wet share came out
    // negligible. Full air weight applies, and tfar, afar and SE replace whatever a pass had left.
    if (dry) {
      float H = 0.0f, V1 = 0.0f, t1 = 0.0f, H2 = 0.0f, V2 = 0.0f, X = 0.0f, Z = 0.0f;
      start_force(T, angle, H, V1);
      MLOCAB(t1, H, V1, Wa, SEL, EA, tfar, H2, V2, X, Z, SE);
      xfar = x + X;
      zfar = z + Z;
      afar = std::atan2(H2, V2);
    }
    angle = afar;
    nodes.TEN(k + IDIR) = tfar;
    nodes.place(k + IDIR, xfar, zfar);
    if (angle_store == 1) nodes.ANG(k + IDIR) = afar;
    stretched += SE;
  }
  if (status == 0) {
    end_angle = angle;
    return;
  }
  failing_element = k;
  ierr = status;
  // Codes -10 and -11 from CABEL1 go back unchanged, and silently unless report is 1. Other
  // failures are printed regardless and returned as -1.
  if (status <= -10 && report != 1) return;
  cat_print(iunit, "** Error in routine CURSEG **");
  cat_print_value(iunit, "ERROR IN CATENARY CALCULATIONS FOR LOCAL ELEMENT NO : ", k);
  cat_print(iunit, " CURSEG PARAMETERS BY ERROR RETURN FROM ROUTINE CABEL1");
  cat_print_value(iunit, "NCUR  = ", NCUR);
  cat_print_value(iunit, "NOINT = ", water.NOINT);
  cat_print_value(iunit, "IDIR  = ", IDIR);
  cat_print_value(iunit, "SSEG  = ", SSEG);
  cat_print_value(iunit, "ESSEG = ", SSEG * (1.0f + eps));
  cat_print_value(iunit, "Z1SEG = ", zstart);
  cat_print_value(iunit, "VCUR  = ", U);
  cat_print_value(iunit, "ZSURF = ", ZSURF);
  if (status > -10) ierr = -1;
}

// Solves a wet element from the mean of its end tensions. A positive QT acts along the walk and
// lowers the tension, so T1 = 1000, QT = -5 and S = 10 give T2 = 1050. On an error the angles are
// left unset.
void CABEL1(float A1, float T1, float S, float QT, float QNW, float QND, float EA,
            std::int32_t element_form, float& chord, float& chord_angle, float& A2, float& T2,
            float& SE, std::int32_t report, std::int32_t iunit, std::int32_t& ierr) {
  ierr = 0;
  T2 = T1 - QT * S;
  if (T1 <= 0.0f || T2 <= 0.0f) {
    ierr = -10;
    if (report == 1) {
      cat_print(iunit, "** Error in routine CABEL1 **");
      cat_print(iunit, "TOO LOW TENSION ");
      cat_print_value(iunit, "T1 = ", T1);
      cat_print_value(iunit, "T2 = ", T2);
      cat_print_value(iunit, "S  = ", S);
      cat_print_value(iunit, "QT = ", QT);
    }
    return;
  }
  const float tm = (T1 + T2) / 2.0f;
  const float eps = tm / EA;
  SE = S * (1.0f + eps);
  // Stretching spreads the same weight over more length, so QNW is divided by 1 + eps; drag acts
  // on the stretched length, so QND is not.
  const float qn = QNW / (1.0f + eps) + QND;
  const float FN = QND * S * (1.0f + eps) + QNW * S;
  const float h = FN / (2.0f * tm);
  chord = element_form == 1 && h > 0.001f ? (T1 + T2) / qn * std::log(h + std::sqrt(h * h + 1.0f))
                                          : SE * (1.0f - h * h / 6.0f);
  // Each end carries half the normal load, so s1 and s2 are the sines of the angles between chord
  // and end directions. FN = 200 at T1 = 1000 gives 0.1, a turn of about 5.7 degrees. Beyond 1 the
  // tension cannot carry the load and asin has no value.
  const float s1 = FN / (2.0f * T1);
  const float s2 = FN / (2.0f * T2);
  if (std::fabs(s1) > 1.0f || std::fabs(s2) > 1.0f) {
    ierr = -11;
    if (report == 1) {
      cat_print(iunit, "** Error in routine CABEL1 **");
      cat_print(iunit, "ELEMENT DEFORMATION LIMIT EXEEDED");
      cat_print_value(iunit, "T1     = ", T1);
      cat_print_value(iunit, "T2     = ", T2);
      cat_print_value(iunit, "S      = ", S);
      cat_print_value(iunit, "EPS    = ", eps);
      cat_print_value(iunit, "QNW    = ", QNW);
      cat_print_value(iunit, "QND    = ", QND);
      cat_print_value(iunit, "QN     = ", qn);
      cat_print_value(iunit, "FN     = ", FN);
      cat_print_value(iunit, "SINALF = ", std::fabs(s1) > 1.0f ? s1 : s2);
    }
    return;
  }
  chord_angle = ANGDIF(A1, std::asin(s1));
  A2 = ANGDIF(chord_angle, std::asin(s2));
}

void CABEL2(float A1, float T1, float S, float QT, float QN, float element_angle, float EA,
            float& chord, float& chord_angle, float& A2, float& T2, float& SE) {
  // phi is the direction at right angles to the total load, and MLOCAB works in a frame with its X
  // axis along phi and the load pointing down. For weight alone phi is pi/2, the horizontal, and
  // the frame is the usual one. Afterwards the local angles are turned back by phi.
  const float beta = std::atan2(QT, QN);
  const float phi = ANGDIF(element_angle, beta);
  const float b = ANGDIF(A1, phi);
  float t1 = 0.0f, H2 = 0.0f, V2 = 0.0f, X = 0.0f, Z = 0.0f;
  MLOCAB(t1, -T1 * std::cos(b), T1 * std::sin(b), std::sqrt(QT * QT + QN * QN), S, EA, T2, H2,
         V2, X, Z, SE);
  chord = std::sqrt(X * X + Z * Z);
  chord_angle = ANGDIF(phi, std::atan2(Z, X));
  A2 = ANGDIF(phi, std::atan2(V2, H2));
}

void ELCOOR(float X1, float Z1, float angle, float chord, float& X2, float& Z2) {
  X2 = X1 + chord * std::sin(angle);
  Z2 = Z1 + chord * std::cos(angle);
}

// Finds the bar direction at which the moment about the far end vanishes, then sets the nodes
// along that straight line. bar_angle is both the first guess and the result. The search steps by
// ten degrees until the moment changes sign, then closes in by false position; MAXINT counts the
// passes of both stages.
void RIGEL2(std::span<const float, 4> SEGDAT, const CatNodes& nodes, float start_angle,
            float SLGTH, float ALIM, std::int32_t MAXINT, std::int32_t NCUR, std::int32_t NSEL,
            View1<const float> speeds, View1<const float> levels, std::int32_t IDIR,
            float& bar_angle, float& end_angle, std::int32_t& iterations, float& last_step,
            std::int32_t report, std::int32_t iunit, std::int32_t& ierr) {
  ierr = 0;
  iterations = 0;
  if (SLGTH <= 0.0f || NSEL < 1) {
    ierr = -1;
    cat_print(iunit, "** Error in routine RIGEL2 **");
    cat_print(iunit, "IMPOSSIBLE INPUT DATA :");
    cat_print_value(iunit, "SSEG = ", SLGTH);
    cat_print_value(iunit, "NSEL = ", NSEL);
    return;
  }
  const float L = SLGTH;
  const float SEL = L / static_cast<float>(NSEL);
  const float Wa = SEGDAT[0];
  const float B = SEGDAT[1];
  const float Cn = SEGDAT[2];
  const float Ct = SEGDAT[3];
  const float weff = Wa - B;
  float U = NCUR == 1 ? speeds(1) : 0.0f;
  const std::int32_t first = IDIR == 1 ? 1 : NSEL + 1;
  const float T = nodes.TEN(first);
  const float A = start_angle;
  const float z0 = nodes.z(first);
  auto low_tension = [&](bool no_position, float t2) {
    ierr = -10;
    if (report != 1) return;
    cat_print(iunit, "** Error in routine RIGEL2 **");
    if (no_position) {
      cat_print(iunit, " TOO LOW TENSION IN STIFF ELEMENT,NO EQULIBRIUM");
      cat_print(iunit, " POSITION FOUND");
      cat_print_value(iunit, "T1   = ", T);
      cat_print_value(iunit, "AT1  = ", DEG(A));
      cat_print_value(iunit, "SSEG = ", SLGTH);
      cat_print_value(iunit, "W    = ", Wa);
      cat_print_value(iunit, "B    = ", B);
      cat_print_value(iunit, "VCUR = ", U);
    } else {
      cat_print(iunit, " TOO LOW TENSION IN STIFF ELEMENT");
      cat_print_value(iunit, "T1   = ", T);
      cat_print_value(iunit, "T2   = ", t2);
      cat_print_value(iunit, "AT1  = ", DEG(A));
    }
  };
  // Moment about the far end of the start force, the weight and the normal current drag.
  auto moment = [&](float alpha, float& M) {
    if (NCUR > 1 && !current_at(NCUR, speeds, levels, z0 + 0.5f * L * std::cos(alpha), U, iunit))
      return false;
    const float ca = std::cos(alpha);
    M = L * (T * std::sin(A) * ca - 0.5f * Cn * L * U * std::fabs(U) * ca * std::fabs(ca) -
             (T * std::cos(A) + 0.5f * L * weff) * std::sin(alpha));
    return true;
  };
  float alpha = bar_angle;
  float direction = 1.0f;
  std::int32_t steps = 0;
  bool falsi = false;
  bool limit_reached = true;
  float m_prev = 0.0f, a_prev = 0.0f;
  float a_kept = 0.0f, m_kept = 0.0f, a_last = 0.0f, m_last = 0.0f;
  float previous_step = kTwentyDegrees;
  std::int32_t falsi_iterations = 0;
  for (std::int32_t it = 1; it <= MAXINT; ++it) {
    iterations = it;
    float M = 0.0f;
    if (!moment(alpha, M)) {
      ierr = -1;
      cat_print(iunit, "** Error in routine RIGEL2 **");
      return;
    }
    if (M == 0.0f) {
      limit_reached = false;
      break;
    }
    if (!falsi) {
      // Without loads M is L T sin(A - alpha), so a positive moment asks for a larger alpha. The
      // sense is chosen once, at the first guess, and kept for the whole scan.
      if (it == 1 && M < 0.0f) direction = -1.0f;
      if (it >= 2 && (M < 0.0f) != (m_prev < 0.0f)) {
        // Bracketed: the next iteration evaluates the moment at this angle again.
        falsi = true;
        a_kept = a_prev;
        m_kept = m_prev;
        a_last = alpha;
        m_last = M;
        continue;
      }
      m_prev = M;
      a_prev = alpha;
      // 36 steps of ten degrees are a full turn; without a sign change by then there is no
      // equilibrium.
      if (++steps > 36) return low_tension(true, 0.0f);
      alpha += direction * kTenDegrees;
      continue;
    }
    if (falsi_iterations++ > 0) {
      // If the new moment has the sign of the last one, the kept end of the bracket would stay put
      // and convergence would crawl. Scaling its moment down, as in the Pegasus method, moves the
      // next estimate towards it: m_last = 6 and M = 2 scale it by 0.75. Otherwise the last point
      // becomes the kept end, and the root stays bracketed.
      if ((M < 0.0f) == (m_last < 0.0f)) {
        m_kept *= m_last / (m_last + M);
      } else {
        a_kept = a_last;
        m_kept = m_last;
      }
      a_last = alpha;
      m_last = M;
    }
    // Equal moments would make the divisor in the next formula zero.
    if (M == m_kept) {
      limit_reached = false;
      break;
    }
    // Zero of the straight line through both ends: a_kept = 0.2 with moment 4 and a_last = 0.4
    // with moment -2 give 0.333.
    const float a_new = (a_kept * m_last - a_last * m_kept) / (m_last - m_kept);
    const float step = std::fabs(a_new - a_last);
    last_step = step;
    alpha = a_new;
    // previous_step starts at twenty degrees, wider than the ten-degree bracket, so the first step
    // cannot count as one that failed to shrink.
    if (step >= previous_step || step <= std::fabs(ALIM)) {
      limit_reached = false;
      break;
    }
    previous_step = step;
  }
  // A warning, not a failure: with ierr = 1 the bar is still placed at the last angle.
  if (falsi && limit_reached) {
    ierr = 1;
    cat_print(iunit, "** Warning from routine RIGEL2 **");
    cat_print(iunit, "NO EQULIBRIUM POSITION FOUND WITHIN SPECIFIED");
    cat_print(iunit, "ITERATION LIMITS FOR STIFF ELEMENT ");
    cat_print_value(iunit, "MAXINT = ", MAXINT);
    cat_print_value(iunit, "ALFCO  = ", DEG(alpha));
    cat_print_value(iunit, "ALIM   = ", DEG(ALIM));
  }
  // Loads on the bar and the force it hands on at its far end.
  const float sa = std::sin(alpha);
  const float ca = std::cos(alpha);
  const float uu = U * std::fabs(U);
  const float Fn = (weff * sa + Cn * uu * ca * std::fabs(ca)) * L;
  const float Ft = (-weff * ca + Ct * uu * sa * std::fabs(sa)) * L;
  const float r = Fn / (2.0f * T);
  // Written as a negation so that a NaN from a zero tension is refused too.
  if (!(std::fabs(r) <= 1.0f)) return low_tension(true, 0.0f);
  const float delta = std::asin(r);
  bar_angle = ANGNOR(alpha);
  const float axial = T * std::cos(delta) - Ft;
  const float T2 = std::sqrt((Fn / 2.0f) * (Fn / 2.0f) + axial * axial);
  if (T2 == 0.0f) return low_tension(false, T2);
  end_angle = ANGNOR(bar_angle - std::atan2(Fn / 2.0f, axial));
  const std::int32_t last = IDIR == 1 ? NSEL + 1 : 1;
  nodes.TEN(last) = T2;
  std::int32_t k = first;
  for (std::int32_t e = 1; e <= NSEL; ++e) {
    const float xk = nodes.x(k);
    const float zk = nodes.z(k);
    k += IDIR;
    nodes.place(k, xk + SEL * sa, zk + SEL * ca);
    nodes.ANG(k) = bar_angle;
    // Interior nodes get the axial force, falling evenly by Ft / NSEL per element. The far node is
    // skipped because it already holds T2, which includes the transverse half of the load.
    if (e < NSEL) nodes.TEN(k) = T * std::cos(delta) - static_cast<float>(e) * Ft / NSEL;
  }
}

// Adds the buoy's load and drag to the line's force and returns the new tension and angle through
// T and angle. For 3 points the table holds levels in words 1..3, loads in 4..6, CH in 7 and CV in
// 8. Zero tension is accepted, negative is not.
void ADBUOY(std::int32_t npoints, View1<const float> table, View1<const float> speeds,
            View1<const float> levels, std::int32_t NCUR, float Z, float& T, float& angle,
            std::int32_t iunit, std::int32_t& ierr) {
  ierr = 0;
  auto heading = [&](std::int32_t label) {
    cat_print(iunit, Line().a("ERROR IN ROUTINE ADBUOY, AT  LABEL = ").i(label, 5).str());
  };
  if (T < 0.0f) {
    ierr = -10;
    heading(10);
    cat_print_value(iunit, "TOO LOW TENSION , T= ", T);
    return;
  }
  float Fb = 0.0f;
  LINEEX(table.span(1, npoints), table.span(npoints + 1, npoints), npoints, Z, 0.0f, 0.0f, 2, 2,
         Fb, iunit, ierr);
  if (ierr != 0) {
    ierr = -1;
    return heading(100);
  }
  const float CH = table(2 * npoints + 1);
  const float CV = table(2 * npoints + 2);
  float U = 0.0f;
  if (NCUR == 1 && Z <= 0.0f) {
    U = speeds(1);
  } else if (NCUR > 1 && Z <= 0.0f && !current_at(NCUR, speeds, levels, Z, U, iunit)) {
    ierr = -1;
    return heading(200);
  }
  const float FH = CH * U * std::fabs(U);
  const float FV = CV * U * U;
  // A net weight must be carried by the line beyond the node, so Fb adds to the upward part. T =
  // 30 at pi/2 with Fb = 40 and no current gives l = 30, m = 40 and T = 50. FV uses U * U, so its
  // sign does not depend on which way the current runs.
  const float l = T * std::sin(angle) - FH;
  const float m = T * std::cos(angle) - FV + Fb;
  T = std::sqrt(l * l + m * m);
  angle = ARCTAN(l, m);
}

}  // namespace orva
