/*
 * Works out where a DP-controlled body should be held in the current step and how fast that target
 * moves. REFDP decodes the keyword in KDYN, returns at once for GLOBAL, applies a relative,
 * filtered reference when asked, and then branches to the external routine, the co-simulation,
 * waypoint guidance or the circle. Guidance hands the step to TURNINGARC or LOS, which load the
 * records into a Path, limit the speed through GETREFVEL, move the point and store it back. The
 * same RDYN words change meaning with the reference kind, and filter histories and path progress
 * carry over between steps, so steps must run in order.
 */
#include "stationkeeping/dp_reference.h"

#include <array>
#include <cmath>
#include <string>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/machine_constants.h"
#include "base/units.h"
#include "base/views.h"
#include "extlink/hla_objects.h"
#include "numerics/coordinate_transforms.h"
#include "numerics/lowpass_filter.h"
#include "numerics/rotations.h"
#include "records/array_helpers.h"
#include "records/keyed_records.h"
#include "runadmin/dp_records.h"
#include "runadmin/sysdb_positioning.h"
#include "stationkeeping/external_dp.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace kd = sysdb::kdyn;
namespace rd = sysdb::rdyn;
namespace kg = sysdb::kgui;
namespace rw = sysdb::rway;

// Word w of waypoint j (from 1).
float wp(std::span<const float> RWAY, I32 j, layout::word_t<rw::kLayout> w, I32 k = 0) {
  // Waypoint j starts (j - 1) * kWords words into RWAY; k steps on from the word w, so kPosition
  // with k = 1 is the waypoint's y.
  return layout::record_at(rw::kLayout, View1{RWAY}, (j - 1) * rw::kWords).at(w, k);
}

// What the two path generators share for one call.
struct Path {
  layout::RecordOf<kg::kLayout, I32> kgui;
  std::span<const float> rway;
  rd::Record<float> rdyn;
  // n, k, x, y and u are working copies loaded by the constructor. Changes to k, x, y and u reach
  // the records through store(), whereas writes through kgui and rdyn take effect at once; a
  // generator that returns early leaves the stored point, speed and leg as they were.
  I32 n = 0, k = 0;
  bool fixed_heading = false;  // heading type 2
  float x = 0.0f, y = 0.0f, u = 0.0f;

  Path(std::span<I32> KGUI, std::span<const float> RWAY, std::span<float> RDYN)
      : kgui(layout::record_view(kg::kLayout, View1<I32>(KGUI))),
        rway(RWAY), rdyn(layout::record_view(rd::kLayout, View1<float>(RDYN))) {
    n = kgui(kg::kWaypoints);
    k = kgui(kg::kLeg);
    fixed_heading = kgui(kg::kHeadingType) == 2;
    x = rdyn(rd::kSetPoint);
    y = rdyn.at(rd::kSetPoint, 1);
    u = rdyn(rd::kHeadingOffset);
  }
  float px(I32 j) const { return wp(rway, j, rw::kPosition); }
  float py(I32 j) const { return wp(rway, j, rw::kPosition, 1); }
  // Usable acceleration towards the course at angle theta from the heading reference.
  float acceleration(float theta) const {
    const float ax = rdyn(rd::kGuidanceAcceleration);
    const float ay = rdyn.at(rd::kGuidanceAcceleration, 1);
    if (!fixed_heading) return ax;
    // With a held heading the two limits are weighted by direction: for ax = 3 and ay = 4, a
    // course along the heading (theta 0) gets 3 and one across it (90 degrees) gets 4.
    const float cx = ax * std::cos(theta), cy = ay * std::sin(theta);
    return std::sqrt(cx * cx + cy * cy);
  }
  // Velocity reference of motion along the course chi: along and across the heading reference.
  void velocity(float chi, float psi_k) const {
    if (fixed_heading) {
      // Resolves the speed in the axes of the held heading; the minus sign below turns beta back
      // into course minus heading. Heading 0, course 45 degrees and u = 1 give 0.707 along and
      // 0.707 across.
      const float beta = psi_k - chi;
      rdyn(rd::kPathHeading) = psi_k;
      rdyn(rd::kPathVelocity) = u * std::cos(beta);
      rdyn.at(rd::kPathVelocity, 1) = -u * std::sin(beta);
    } else {
      rdyn(rd::kPathHeading) = chi;
      rdyn(rd::kPathVelocity) = u;
    }
  }
  // At waypoint j, at rest: the velocity words, the thrusters' total and the yaw rate cleared.
  void arrive(I32 j) {
    x = px(j);
    y = py(j);
    // Latches the end of the path: later calls of either generator return at once, so the words
    // cleared below keep yielding a zero velocity reference.
    kgui(kg::kArrived) = 1;
    for (I32 w = 0; w < 2; ++w) rdyn.at(rd::kPathVelocity, w) = 0.0f;
    for (I32 w = 0; w < 3; ++w) rdyn.at(rd::kThrusterTotal, w) = 0.0f;
    rdyn(rd::kYawRateReference) = 0.0f;
  }
  void store() const {
    // Call this last in a step, because the reference heading is copied from kPathHeading, which
    // the step may just have rewritten. The point goes both to the reference and to the set-point
    // from which the next step starts, and the speed is kept in kHeadingOffset, where the
    // constructor reads it.
    rdyn(rd::kReference) = x;
    rdyn.at(rd::kReference, 1) = y;
    rdyn.at(rd::kReference, 2) = rdyn(rd::kPathHeading);
    rdyn(rd::kHeadingOffset) = u;
    rdyn(rd::kSetPoint) = x;
    rdyn.at(rd::kSetPoint, 1) = y;
    kgui(kg::kLeg) = k;
  }
};

// Filter q (1 x, 2 y, 3 heading) of the reference: its input, one step, its newest output.
// A cut-off period not above 2 DT at the first step is refused by LP2BW (ierr -1).
float filter(std::span<float> XF, std::span<float> YF, std::span<float> AF, std::span<float> BF,
             I32 q, float input, float DT, float TC, I32 ISTEP, I32 IPRI, I32& ierr) {
  // Histories lie three words apart and coefficients two: filter 3 has its histories from word 6
  // and its coefficients from word 4, counted from 0.
  const std::size_t h = static_cast<std::size_t>(3 * (q - 1));
  const std::size_t c = static_cast<std::size_t>(2 * (q - 1));
  const std::span<float> x = XF.subspan(h, 3), y = YF.subspan(h, 3);
  x[0] = input;
  // LP2BW gets the step number counted from 0, hence ISTEP - 1.
  LP2BW(DT, TC, ISTEP - 1, x, y, AF.subspan(c, 3), BF.subspan(c, 2), IPRI, ierr);
  return y[0];
}

// The decoded keyword is padded with blanks to 8 characters, so trailing blanks are cut before
// comparing: "EXTREF  " matches "EXTREF". An entirely blank key becomes the empty string.
bool keyword_is(const std::string& key, std::string_view word) {
  std::size_t end = key.find_last_not_of(' ');
  return key.substr(0, end == std::string::npos ? 0 : end + 1) == word;
}

}  // namespace

float GETREFVEL(float TARGET, float& V, float A, float DT) {
  // This exit also keeps a zero A out of the division below.
  if (A == 0.0f) return 0.0f;
  const float old = V;
  const float d = TARGET - old;
  // With TARGET 10, V 0, A 2 and DT 0.5 the target is 5 time units away, so V rises by 1 and the
  // result is 10. When the target lies within one step, V takes it exactly and cannot overshoot.
  if (DT < std::fabs(d) / A) {
    const float step = std::fabs(A * DT);
    V = old + (d >= 0.0f ? step : -step);
  } else {
    V = TARGET;
  }
  return d;
}

void LOS(std::span<I32> KGUI, std::span<const float> RWAY, std::span<float> RDYN, float DT,
         I32 IPRI, I32& ierr) {
  Path p(KGUI, RWAY, RDYN);
  if (p.kgui(kg::kArrived) == 1) {
    ierr = 0;
    return;
  }
  // Every waypoint value of this call is that of the leg at its start.
  const I32 k = p.k;
  const float dx = p.px(k + 1) - p.px(k), dy = p.py(k + 1) - p.py(k);
  const float len = std::sqrt(dx * dx + dy * dy);
  // The length is a divisor below, so coinciding waypoints have to be refused before that.
  if (len == 0.0f) {
    ierr = -1;
    ERRMES("LOS       ", 1000, IPRI, ierr);
    return;
  }
  const float ex = p.x - p.px(k), ey = p.y - p.py(k);
  const float s = std::sqrt(ex * ex + ey * ey);
  const float ddx = p.px(k + 1) - p.x, ddy = p.py(k + 1) - p.y;
  const float dist = std::sqrt(ddx * ddx + ddy * ddy);
  const float dot = ex * dx + ey * dy;
  // s * c is the distance covered along the leg. When the point sits exactly on waypoint k, s and
  // dot are both 0, and the test avoids 0 / 0.
  const float c = dot == 0.0f ? 0.0f : dot / (s * len);
  const float ahead = s * c + wp(RWAY, k, rw::kLookAhead);
  // The steering point is the projection on the leg plus the look-ahead. For a leg from (0, 0) to
  // (100, 0), the point at (30, 4) and a look-ahead of 10, it is (40, 0), and the course atan2(-4,
  // 10) is about -0.38 rad, back towards the leg.
  const float tx = p.px(k) + dx / len * ahead, ty = p.py(k) + dy / len * ahead;
  float chi = std::atan2(ty - p.y, tx - p.x);
  if (wp(RWAY, k + 1, rw::kAcceptance) > dist) {
    if (p.k < p.n - 1) {
      ++p.k;
    } else {
      chi = std::atan2(ddy, ddx);
    }
  }
  const float psi_k = wp(RWAY, k, rw::kHeading);
  const float a = p.acceleration(chi - p.rdyn(rd::kPathHeading));
  const bool last = p.k == p.n - 1;
  float target = wp(RWAY, k, rw::kSpeed);
  if (last && std::fabs(p.u * p.u / (2.0f * a)) > dist) target = 0.0f;
  // Has to be computed before GETREFVEL changes p.u. With u = 2, a = 0.5 and DT = 0.1 the step
  // covers 0.2025, and the tenth added as margin makes it about 0.223.
  const float reach = 1.1f * (p.u * DT + 0.5f * a * DT * DT);
  GETREFVEL(target, p.u, a, DT);
  if (last && reach > dist) {
    p.arrive(k + 1);
    // arrive() does not touch the heading, so it is set here, before store() copies it to the
    // reference.
    p.rdyn(rd::kPathHeading) = p.fixed_heading ? psi_k : std::atan2(dy, dx);
  } else {
    p.x += std::cos(chi) * p.u * DT;
    p.y += std::sin(chi) * p.u * DT;
    p.velocity(chi, psi_k);
  }
  p.store();
}

void TURNINGARC(std::span<I32> KGUI, std::span<const float> RWAY, std::span<float> RDYN, float DT,
                I32 IPRI, I32& ierr) {
  ierr = 0;
  Path p(KGUI, RWAY, RDYN);
  if (p.kgui(kg::kArrived) == 1) return;
  const I32 k = p.k;
  const bool on_arc = p.kgui(kg::kInTurn) == 1;
  // Angle turned since the arc began, carried between steps in the second kOffset word; it is 0 on
  // a straight.
  float phi = p.rdyn.at(rd::kOffset, 1);
  // On an arc the set-point has left the leg, so the course is the leg's own direction, to which
  // phi is added. On a straight it aims from the present point at the waypoint, which absorbs any
  // small offset left by the previous arc.
  const float chi = on_arc ? std::atan2(p.py(k + 1) - p.py(k), p.px(k + 1) - p.px(k))
                           : std::atan2(p.py(k + 1) - p.y, p.px(k + 1) - p.x);
  const float a = p.acceleration(phi + chi - p.rdyn(rd::kPathHeading));
  const float ddx = p.px(k + 1) - p.x, ddy = p.py(k + 1) - p.y;
  const float dist = std::sqrt(ddx * ddx + ddy * ddy);
  const bool last = k == p.n - 1;
  float target = wp(RWAY, k, rw::kSpeed);
  // u * u / (2 a) is the braking distance: at u = 2 and a = 0.5 it is 4, so the target speed
  // becomes 0 once less than 4 is left.
  if (last && std::fabs(p.u * p.u / (2.0f * a)) > dist) target = 0.0f;
  GETREFVEL(target, p.u, a, DT);

  float turn = 0.0f;
  if (!last) {
    // Signed change of course at waypoint k + 1, brought into -pi to pi so that the shorter way
    // round is taken: from 170 to -170 degrees the difference of -340 becomes +20. The last leg
    // has no waypoint k + 2, so its turn stays 0.
    turn = std::atan2(p.py(k + 2) - p.py(k + 1), p.px(k + 2) - p.px(k + 1)) - chi;
    if (std::fabs(turn) > kPiF) turn += turn < 0.0f ? 2.0f * kPiF : -2.0f * kPiF;
  }
  // The arc touches both legs at the distance radius / |t| from the waypoint. A 90 degree turn
  // gives t = 1, so a radius of 20 starts the arc 20 before the waypoint; a turn of -90 degrees
  // gives t = -1, and the radius takes that sign so that the yaw rate turns the right way.
  const float t = std::tan((kPiF - turn) / 2.0f);
  const float radius = std::copysign(std::fabs(wp(RWAY, k + 1, rw::kTurnRadius)), t);
  const float start = std::fabs(radius / t);
  const float psi_k = wp(RWAY, k, rw::kHeading);

  // The order of the branches matters: arrival first, then the straight, and the zero radius at a
  // corner before the arc that divides by it. The factor 1.1 ends the path when the waypoint is
  // within a step plus a tenth.
  if (last && 1.1f * p.u * DT >= dist) {
    p.arrive(k + 1);
  } else if (!on_arc && dist > std::max(1.1f * p.u * DT, start)) {
    p.x += std::cos(chi) * p.u * DT;
    p.y += std::sin(chi) * p.u * DT;
    p.velocity(chi, psi_k);
  } else if (radius == 0.0f && turn != 0.0f) {
    // The yaw rate U / R of a sharp corner is infinite.
    write_line(IPRI, " *** ERROR, TURNING RADIUS 0 AT WAYPOINT " + std::to_string(k + 1) +
                         " WHERE THE PATH TURNS");
    ierr = -1;
    ERRMES("TURNINGARC", 1000, IPRI, ierr);
    return;
  } else {
    p.kgui(kg::kInTurn) = 1;
    // A zero radius where the path goes straight on ends the (empty) arc at once.
    const float omega = radius == 0.0f ? 0.0f : p.u / radius;
    const float dphi = omega * DT;
    phi += dphi;
    // The step that passes the end of the arc moves no further: it resets phi and switches to the
    // next leg, and the following step continues from the present point.
    if (radius == 0.0f || std::fabs(phi) > std::fabs(turn)) {
      phi = 0.0f;
      if (k < p.n - 1) ++p.k;
      p.kgui(kg::kInTurn) = 0;
    } else {
      const float theta = chi + phi;
      // phi already includes this step's turn, so dphi is taken off again to move along the course
      // held at the start of the step.
      p.x += p.u * DT * std::cos(theta - dphi);
      p.y += p.u * DT * std::sin(theta - dphi);
      p.velocity(theta, psi_k);
      p.rdyn(rd::kYawRateReference) = p.fixed_heading ? -omega : omega;
    }
  }
  p.rdyn.at(rd::kOffset, 1) = phi;
  p.store();
}

void REFDP(std::span<I32> IWA, std::span<float> XF, std::span<float> YF, std::span<float> AF,
           std::span<float> BF, I32 IBDY, I32 ISTEP, I32 IHLA, std::span<I32> KDYN,
           std::span<float> RDYN, std::span<const float> XB, std::span<I32> KGUI,
           std::span<float> RWAY, std::span<const float> STATE, std::span<const float> TBODY,
           std::span<const float> XREFB, std::span<const float> TREF, float DT,
           std::span<float> VREF, I32 IPRI, I32& ierr) {
  constexpr std::string_view kName = "REFDP";
  const auto kdyn = layout::record_view(kd::kLayout, View1<I32>(KDYN));
  const auto rdyn = layout::record_view(rd::kLayout, View1<float>(RDYN));
  const View1<float> vref(VREF);
  const View1<const float> ref_body(XREFB);
  std::string key(8, ' ');
  // The keyword is held as 8 characters packed into integers; ISETMC(1) converts that length to a
  // number of words.
  HOLCHA(key, kdyn.span(kd::kReference, 8 / ISETMC(1)), 8 / ISETMC(1));
  if (keyword_is(key, "GLOBAL")) return;

  const bool relative = kdyn(kd::kState) == 2;
  const float period = rdyn(rd::kFilterPeriod);
  if (relative && kdyn(kd::kRelativePosition) == 2) {
    // The offset is given in the axes of the reference body. An offset of 10 ahead of a body at
    // (100, 50) yawed 90 degrees leads to the filter input (100, 60).
    const std::array<float, 3> offset = {rdyn(rd::kOffset), rdyn.at(rd::kOffset, 1), 0.0f};
    std::array<float, 3> g{};
    TRGLOB(TREF, offset, g);
    for (I32 q = 1; q <= 2; ++q) {
      const float v = filter(XF, YF, AF, BF, q, View1{g}(q) + ref_body(q), DT, period, ISTEP,
                             IPRI, ierr);
      if (ierr < 0) return ERRMES(kName, 2000, IPRI, ierr);
      rdyn.at(rd::kReference, q - 1) = v;
      // The newest minus the previous output.
      if (ISTEP > 1) vref(q) = (v - View1{YF}(3 * q)) / DT;
    }
  }
  if (relative && kdyn(kd::kRelativeHeading) == 2) {
    // Word 6 is the reference body's heading. The filter result sets only the reference heading;
    // the yaw-rate word of VREF stays as passed.
    rdyn.at(rd::kReference, 2) = filter(XF, YF, AF, BF, 3, rdyn(rd::kHeadingOffset) + ref_body(6),
                                        DT, period, ISTEP, IPRI, ierr);
    if (ierr < 0) return ERRMES(kName, 3000, IPRI, ierr);
  }

  if (keyword_is(key, "EXTREF")) {
    // The routine works on local copies that start from the present values, including a relative
    // reference set above; they are written back whatever ierr says.
    std::array<float, 2> point = {rdyn(rd::kReferencePoint), rdyn.at(rd::kReferencePoint, 1)};
    std::array<float, 3> ref = {rdyn(rd::kReference), rdyn.at(rd::kReference, 1),
                                rdyn.at(rd::kReference, 2)};
    EXDPR(IWA, kdyn(kd::user_word(kd::users::kReferenceUser)), IBDY, XB, point, ref, VREF, IPRI,
          ierr);
    for (I32 i = 1; i <= 2; ++i) rdyn.at(rd::kReferencePoint, i - 1) = View1{point}(i);
    for (I32 i = 1; i <= 3; ++i) rdyn.at(rd::kReference, i - 1) = View1{ref}(i);
    return;
  }

  if (keyword_is(key, "HLAREF")) {
    if (IHLA != 1) return;
    const HlaObjects& o = hla_objects();
    const I32 object = o.reference_points.at(IBDY);
    std::array<double, 6> v{};
    I32 status = 0;
    hla_get(object, o.attributes.reference_position, v, status);
    if (status == 0) {
      for (I32 i = 1; i <= 3; ++i) {
        rdyn.at(rd::kReference, i - 1) = static_cast<float>(View1{v}(i == 3 ? 6 : i));
      }
      // The velocity is read only after a good position, and one status covers both reads. If this
      // second read fails, RDYN already holds the new position while VREF is unchanged. Of the six
      // values, 1, 2 and 6 are used.
      hla_get(object, o.attributes.reference_velocity, v, status);
    }
    if (status != 0) {
      ierr = -1;
      return ERRMES(kName, 4000, IPRI, ierr);
    }
    for (I32 i = 1; i <= 3; ++i) vref(i) = static_cast<float>(View1{v}(i == 3 ? 6 : i));
    return;
  }

  if (keyword_is(key, "GUIDANCE")) {
    const auto kgui = layout::record_view(kg::kLayout, View1<I32>(KGUI));
    const I32 type = kgui(kg::kType);
    const I32 label = type == 2 ? 5200 : 5100;
    // The size check below multiplies in 64 bits, so a huge waypoint count cannot overflow and
    // slip through.
    const I32 n = kgui(kg::kWaypoints);
    // Fewer than two waypoints make no leg; the body's waypoints must all be there.
    if (n < 2 || static_cast<std::int64_t>(n) * rw::kWords > static_cast<std::int64_t>(RWAY.size())) {
      ierr = -1;
      return ERRMES(kName, label, IPRI, ierr);
    }
    // Until the start time the call returns with the reference and VREF untouched. kStarted then
    // makes the conversion below run once; a second pass would rotate and shift waypoints that are
    // already global.
    if (kgui(kg::kStarted) == 0) {
      if (static_cast<float>(ISTEP) * DT < rdyn(rd::kOffset)) return;
      kgui(kg::kStarted) = 1;
      if (kgui(kg::kWaypointType) == 1) {
        for (I32 j = 1; j <= n; ++j) {
          const std::span<float> at =
              layout::record_at(rw::kLayout, View1{RWAY}, (j - 1) * rw::kWords).span(rw::kPosition, 3);
          // A copy is needed because TRGLOB writes its result over the same three words.
          const std::array<float, 3> local = {at[0], at[1], at[2]};
          TRGLOB(TBODY, local, at);
          for (std::size_t c = 0; c < 3; ++c) at[c] += STATE[c];
        }
      }
    }
    // Must begin at 0: LOS does not set it on an ordinary moving step, and a type other than 1 or
    // 2 calls neither generator.
    I32 status = 0;
    if (type == 1) TURNINGARC(KGUI, RWAY, RDYN, DT, IPRI, status);
    if (type == 2) LOS(KGUI, RWAY, RDYN, DT, IPRI, status);
    if (status != 0) {
      ierr = -1;
      return ERRMES(kName, label, IPRI, ierr);
    }
    const std::array<float, 3> v = {rdyn(rd::kPathVelocity), rdyn.at(rd::kPathVelocity, 1), 0.0f};
    std::array<float, 3> g{};
    TRGLOB(TBODY, v, g);
    vref(1) = g[0];
    vref(2) = g[1];
    vref(3) = rdyn(rd::kYawRateReference);
    return;
  }

  if (keyword_is(key, "GBCIRCLE")) {
    const float cx = rdyn(rd::kOffset), cy = rdyn.at(rd::kOffset, 1);
    const float r = std::fabs(rdyn(rd::kHeadingOffset));
    const View1<const float> xb(XB);
    // The direction from the centre to the body picks the nearest point of the circle, and theta -
    // pi faces the centre. For centre (10, 20), radius 5 and a body at (10, 30) the result is (10,
    // 25) with heading -90 degrees. VREF is left as passed.
    const float theta = ARCTAN(xb(2) - cy, xb(1) - cx);
    rdyn(rd::kReference) = cx + r * std::cos(theta);
    rdyn.at(rd::kReference, 1) = cy + r * std::sin(theta);
    rdyn.at(rd::kReference, 2) = PIPI(theta - kPiF);
  }
}

}  // namespace orva
