/*
 * Finds the shape of a line hung between two end points by shooting, with three nested levels. The
 * innermost walks the segments from the start node with a given tension and angle, the middle one
 * corrects the angle until the far end has the right height, and the outer one corrects the
 * tension until it has the right horizontal position. All levels share the node arrays and control
 * values reached through the line object, which are written although the reference is const, so
 * the nodes hold the latest shot. Statuses of -10 and below are soft failures, which the outer
 * level uses as a sign that the tension must change; other negative ones stop the search.
 */
#include "lines/catenary_solver.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/constants.h"
#include "base/format.h"
#include "lines/angles.h"
#include "lines/catenary_bottom.h"
#include "lines/catenary_segments.h"
#include "records/print_helpers.h"

namespace orva {

namespace {

// A buoy of the segment acting at its node IEL1 on the tension there and the running angle.
void apply_buoy(const CatenaryLine& line, const CatSegment& seg, float& angle, std::int32_t iunit,
                std::int32_t& ierr) {
  View1<const float> table;
  std::int32_t npoints = 0;
  cat_buoy_table(line, seg.buoy, table, npoints);
  // ADBUOY changes tension and angle in place. The tension goes back into the node, because the
  // segment walks take their starting tension from there, while the angle travels on in the
  // caller's variable.
  float T = line.nodes.TEN(seg.IEL1);
  ADBUOY(npoints, table, line.current_speeds, line.current_levels, line.NCUR,
         line.nodes.z(seg.IEL1), T, angle, iunit, ierr);
  line.nodes.TEN(seg.IEL1) = T;
}

}  // namespace

// Tension passes from one segment to the next through their common node, the direction through the
// running angle. The start node's tension, position and angle must therefore be set before the
// call.
void LINCON(const CatenaryLine& line, std::int32_t previous_geometry, std::int32_t report,
            std::int32_t& failing_element, std::int32_t& failing_segment, std::int32_t iunit,
            std::int32_t& ierr) {
  auto impossible = [&]() {
    ierr = -1;
    cat_print(iunit, "** Error in routine LINCON **");
    cat_print_value(iunit, "IMPOSSIBLE INPUT PARAMETER : NMLSEG =", line.NMLSEG);
  };
  if (line.NMLSEG < 1) return impossible();
  failing_element = 0;
  failing_segment = 0;
  ierr = 0;
  const std::int32_t IDIR = line.shot_int(CatShotInt::IDIR);
  const CatNodes& nodes = line.nodes;
  // NEL elements have NEL + 1 nodes, so a shot from end 2 starts at node NEL + 1.
  const std::int32_t start = IDIR == 1 ? 1 : line.NEL + 1;
  float angle = ANGNOR(nodes.ANG(start));
  nodes.ANG(start) = angle;
  float total = 0.0f;
  // A local copy, because CURSEG corrects NOINT and the tolerance in the settings it is given. The
  // control block keeps its values, and the corrected ones serve the following segments.
  CatWaterSettings water{line.shot_int(CatShotInt::NOINT), previous_geometry,
                         line.shot_int(CatShotInt::ELEMENT_FORM),
                         line.shot_int(CatShotInt::GRAVITY_CORRECTION),
                         line.shot_real(CatShotReal::ANGLE_TOLERANCE)};
  const float ZSURF = line.shot_real(CatShotReal::ZSURF);
  for (std::int32_t n = 1; n <= line.NMLSEG; ++n) {
    // Shooting from end 2 visits the segments in reverse: with three of them k runs 3, 2, 1.
    const std::int32_t k = IDIR == 1 ? n : line.NMLSEG + 1 - n;
    const std::int32_t iseg = line.main_line(k);
    CatSegment seg;
    std::int32_t status = 0;
    CABDAT(line, iseg, seg, iunit, status);
    if (status != 0) return impossible();
    // A buoy node keeps the tension on its end-1 side whichever way the line is shot: shooting
    // from end 1 the segment starts from the tension beyond the buoy, and the node gets its own
    // back once the segment is done.
    float below_buoy = 0.0f;
    if (IDIR == 1 && seg.buoy != 0) {
      below_buoy = nodes.TEN(seg.IEL1);
      apply_buoy(line, seg, angle, iunit, ierr);
      if (ierr != 0) return;
    }
    const CatNodes part = nodes.part(seg.IEL1, seg.NSEL + 1);
    float end_angle = angle;
    float stretched = 0.0f;
    const bool rigid = seg.IELTYP == 1;
    if (rigid) {
      // The running angle is the first guess for the bar. The bar's own angle may differ from the
      // line direction at its far end, and it is the latter that the next segment needs.
      float bar_angle = angle;
      std::int32_t iterations = 0;
      float last_step = 0.0f;
      RIGEL2(seg.SEGDAT, part, angle, seg.SLGTH, line.shot_real(CatShotReal::ALIM),
             line.shot_int(CatShotInt::MAXINT), line.NCUR, seg.NSEL, line.current_speeds,
             line.current_levels, IDIR, bar_angle, end_angle, iterations, last_step, report,
             iunit, status);
      // A rigid bar does not stretch, so it adds its nominal length to the total.
      stretched = seg.SLGTH;
    } else if (line.NCUR < 1 && seg.IEA < 2) {
      // The simple walk handles neither current nor a tension-strain table. A segment with a table
      // of two or more points goes to CURSEG even in still water.
      GRVSEG(seg.SEGDAT, seg.IEA, seg.tensions, seg.strains, seg.SLGTH, seg.NSEL, ZSURF, angle,
             IDIR, part, end_angle, stretched, iunit, status);
    } else {
      CURSEG(seg.SEGDAT, seg.IEA, seg.tensions, seg.strains, seg.SLGTH, seg.NSEL, ZSURF,
             line.NCUR, line.current_speeds, line.current_levels, angle, IDIR, water, 1, part,
             end_angle, stretched, failing_element, report, iunit, status);
    }
    // A positive status, such as RIGEL2 ending at its iteration limit with status 1, does not stop
    // the walk: the bar has been placed and the shot goes on.
    if (status < 0) {
      failing_segment = iseg;
      if (rigid) failing_element = seg.NSEL;
      ierr = status;
      // Soft failures are routine while the outer search probes low tensions, so they stay silent
      // unless a report is asked for.
      if (status <= -10 && report != 1) return;
      cat_print(iunit, "** Error in routine LINCON **");
      cat_print_value(iunit,
                      rigid ? "ERROR IN EQULIBRIUM CALCULATIONS FOR RIGID SEGMENT NO : "
                            : "ERROR IN CATENARY CALCULATIONS FOR SEGMENT NO : ",
                      iseg);
      return;
    }
    angle = end_angle;
    // This also protects repeated shots. CABLIN writes the start tension once before its loop, so
    // if the first segment has a buoy and the node kept the changed value, the next shot would add
    // the buoy's load a second time.
    if (IDIR == 1 && seg.buoy != 0) nodes.TEN(seg.IEL1) = below_buoy;
    // Walking from end 2, node IEL1 is the far end of the segment, so the tension the buoy acts on
    // is known only after the walk.
    if (IDIR == -1 && seg.buoy != 0) {
      apply_buoy(line, seg, angle, iunit, ierr);
      if (ierr != 0) return;
    }
    total += stretched;
  }
  // Written after a complete walk only; a failed shot leaves the earlier length in place.
  line.shot_real(CatShotReal::STRETCHED_LENGTH) = total;
  ierr = 0;
}

// Varies the start angle in stages: a rotation estimated from the geometry, secant steps while the
// height error keeps its sign, then bracketing steps once it has changed sign. On success ASTAR
// and the nodes belong to the same shot. Soft failures of a shot are passed on unchanged, and
// running out of shots gives -12.
void CABLIN(const CatenaryLine& line, std::int32_t report, float XSTART, float ZSTART,
            float TSTAR, float& ASTAR, std::int32_t angle_flag, float ZSTOP, std::int32_t IPRINT,
            float& XEND, std::int32_t& failing_element, std::int32_t& failing_segment,
            std::int32_t iunit, std::int32_t& ierr) {
  const float SMSLIN = line.SMSLIN;
  if (line.NMLSEG < 1 || SMSLIN <= 0.0f) {
    ierr = -1;
    cat_print(iunit, "** Error in routine CABLIN **");
    cat_print(iunit, "IMPOSSIBLE INPUT PARAMETERS :");
    cat_print(iunit,
              Line().a("NMLSEG =").i(line.NMLSEG, 8).a(" SMSLIN = ").g(SMSLIN, 14, 6).str());
    return;
  }
  // Besides refusing a line that cannot span the height, this keeps the argument of the acos below
  // within [-1, 1].
  if (std::fabs(ZSTART - ZSTOP) > SMSLIN) {
    ierr = -1;
    cat_print(iunit, "** Error in routine CABLIN **");
    cat_print(iunit, "TOO SHORT LINE");
    cat_print(iunit, Line()
                         .a("SMSLIN =")
                         .g(SMSLIN, 14, 6)
                         .a(" ZSTART-ZSTOP =")
                         .g(ZSTART - ZSTOP, 14, 6)
                         .str());
    return;
  }
  std::int32_t previous_geometry = 0;
  if (line.shot_int(CatShotInt::IBTANG) < 1) line.shot_int(CatShotInt::TOUCHDOWN_ELEMENT) = 0;
  const std::int32_t IDIR = line.shot_int(CatShotInt::IDIR);
  const std::int32_t start = IDIR == -1 ? line.NEL + 1 : 1;
  const std::int32_t stop = IDIR == -1 ? 1 : line.NEL + 1;
  // Without a given angle the line is taken as straight. Angles count from the upward vertical, so
  // a drop of 50 over a length of 100 gives acos(-0.5) = 120 degrees, or -120 when shooting from
  // end 2 towards smaller x.
  if (angle_flag != 1) {
    const float a = std::acos((ZSTOP - ZSTART) / SMSLIN);
    ASTAR = IDIR == -1 ? -a : a;
  }
  const CatNodes& nodes = line.nodes;
  nodes.TEN(start) = TSTAR;
  nodes.place(start, XSTART, ZSTART);
  const std::int32_t nshotz = line.shot_int(CatShotInt::NSHOTZ);
  const float ZERLIM = line.shot_real(CatShotReal::ZERLIM);
  // Height errors this small are accepted once they stop shrinking; for a length of 100 that is
  // 0.01.
  const float stagnation = SMSLIN / 10000.0f;
  float zerr = 0.0f;
  float previous_angle = 0.0f, previous_zerr = 0.0f;
  bool bracket = false;
  float a_kept = 0.0f, z_kept = 0.0f;
  bool accepted = false;
  std::int32_t itz = 1;
  // At least one shot is made, even for NSHOTZ of zero or less. NSHOTZ = 1 accepts that shot
  // without looking at the height error.
  for (; itz <= std::max(nshotz, 1); ++itz) {
    if (line.NCUR == 0) {
      // Without current the line starts towards the stop end.
      const std::int32_t quadrant = IQUAD(ASTAR);
      if (IDIR == 1 && quadrant == 3) ASTAR = kPiF - 0.001f;
      if (IDIR == 1 && quadrant == 4) ASTAR = 0.001f;
      if (IDIR == -1 && quadrant == 1) ASTAR = -0.001f;
      if (IDIR == -1 && quadrant == 2) ASTAR = kPiF + 0.001f;
    }
    nodes.ANG(start) = ASTAR;
    std::int32_t status = 0;
    LINCON(line, previous_geometry, report, failing_element, failing_segment, iunit, status);
    // Bottom contact is worked out on the nodes of a completed walk, so it must follow LINCON and
    // is skipped when that failed.
    if (status == 0 && line.shot_int(CatShotInt::IBTANG) > 0)
      BOTTAN(line, previous_geometry, report, IPRINT, failing_element, iunit, status);
    if (status <= -10) {
      ierr = status;
      return;
    }
    if (status != 0) {
      ierr = -1;
      cat_print(iunit, "** Error in routine CABLIN **");
      return;
    }
    if (nshotz == 1) {
      accepted = true;
      break;
    }
    zerr = nodes.z(stop) - ZSTOP;
    if (IPRINT > 0)
      cat_print(iunit, Line()
                           .a("ITZ = ")
                           .i(itz, 5)
                           .a(" Z = ")
                           .f(nodes.z(stop), 10, 4)
                           .a(" ZERR = ")
                           .f(zerr, 14, 6)
                           .a("  ASTAR = ")
                           .f(DEG(ASTAR), 10, 4)
                           .str());
    if (std::fabs(zerr) <= ZERLIM) {
      accepted = true;
      break;
    }
    // Saved before the correction overwrites ASTAR, because this angle must stay paired with zerr
    // when both become the previous shot.
    const float a = ASTAR;
    const float dx = nodes.x(stop) - nodes.x(start);
    const bool same_sign = (zerr < 0.0f) == (previous_zerr < 0.0f);
    // The regula falsi step through the kept point and this shot.
    auto falsi_step = [&]() {
      // ANGESI gets copies, so the kept angle itself is not shifted. With errors -4 at 1.0 and 4
      // at 1.2 the step gives (1.0 * 4 + 1.2 * 4) / 8 = 1.1.
      float ak = a_kept, ac = a;
      ANGESI(ak, ac);
      ASTAR = ANGNOR((ak * zerr - ac * z_kept) / (zerr - z_kept));
    };
    bool converged = true;
    if (itz == 1 || (itz == 2 && same_sign)) {
      // Turns the whole line about its start as if it were rigid. An end 5 too high at dx = 100
      // adds about 0.05 rad, which tilts the line down; the sign of dx makes this work in both
      // directions.
      ASTAR = ANGNOR(ASTAR + std::atan(zerr / dx));
    } else if (itz == 2) {
      // The first two shots lie on either side of the target. The next angle is their midpoint,
      // and interpolation takes over from the third shot.
      bracket = true;
      a_kept = previous_angle;
      z_kept = previous_zerr;
      float ak = a_kept, ac = a;
      ANGESI(ak, ac);
      ASTAR = ANGNOR((ak + ac) / 2.0f);
    } else {
      const bool no_progress = std::fabs(zerr) >= std::fabs(previous_zerr);
      // The error has stopped shrinking but is already negligible for this length, so the shot is
      // taken although it misses ZERLIM.
      if (no_progress && std::fabs(zerr) <= stagnation) {
        accepted = true;
        break;
      }
      // Equal errors would make the secant denominator zero. From shot 20 on, a shot without
      // progress also ends the search, and both cases lead to -12.
      if (zerr == previous_zerr || (no_progress && itz >= 20)) {
        converged = false;
      } else if (!bracket && same_sign) {
        float ac = a, ap = previous_angle;
        ANGESI(ac, ap);
        // Secant through the last two shots: errors 8 at 1.0 and 4 at 1.1 give (1.1 * 8 - 1.0 * 4)
        // / 4 = 1.2.
        ASTAR = ANGNOR((ac * previous_zerr - ap * zerr) / (previous_zerr - zerr));
      } else if (!bracket) {
        bracket = true;
        a_kept = previous_angle;
        z_kept = previous_zerr;
        falsi_step();
      } else {
        // Pegasus: scale the kept error while the new one keeps the last one's sign.
        if (z_kept * zerr < 0.0f) {
          // The kept point has not moved, so its error is reduced to pull the next step towards
          // it; otherwise one end could stay fixed and slow the convergence. Kept -4, previous 2
          // and new 1 give -4 * 2 / 3 = -2.67.
          z_kept *= previous_zerr / (previous_zerr + zerr);
        } else {
          a_kept = previous_angle;
          z_kept = previous_zerr;
        }
        falsi_step();
      }
    }
    if (!converged) break;
    // Later shots may start from the earlier geometry once the height is within twice the limit,
    // when successive shapes differ little. The setting then stays on for the rest of this call.
    if (itz > 1 && std::fabs(zerr) <= 2.0f * ZERLIM)
      previous_geometry = line.shot_int(CatShotInt::PREVIOUS_GEOMETRY);
    previous_angle = a;
    previous_zerr = zerr;
  }
  if (!accepted) {
    ierr = -12;
    if (report == 1) {
      cat_print(iunit, "NO LINE CONFIGURATION OBTAINED WITHIN SPECIFIED ERROR LIMIT");
      cat_print_value(iunit, "NSHOTZ = ", nshotz);
      cat_print_value(iunit, "ZERR   = ", zerr);
      cat_print_value(iunit, "ZERLIM = ", ZERLIM);
    }
    return;
  }
  XEND = nodes.x(stop);
  ierr = 0;
}

namespace {

using Shot = CatStopSolution;

// The outer iteration of one CABFIX call: its working values and its messages.
class OuterIteration {
 public:
  OuterIteration(const CatenaryLine& line, std::int32_t IPRINT, std::int32_t iunit)
      : line_(line), iprint_(IPRINT), iunit_(iunit) {}

  void run(std::int32_t& ierr);

 private:
  // kFinish ends with ierr as it stands and kReturn after an error already printed. kOrdering
  // means two stop solutions that must be sorted before the final iteration, while kFinal goes
  // there directly.
  enum class Next { kFinish, kIncreasing, kOrdering, kFinal, kReturn };

  // One shot with the present TSTAR and ASTAR: its status, XERR on success, the last error
  // on a soft failure.
  std::int32_t shoot();
  void print_shot(std::int32_t status) const;
  void print_x(std::int32_t itx) const;
  void warning_heading() const { cat_print(iunit_, "***** WARNING FROM ROUTINE CABFIX *****"); }
  void print_boundaries() const;
  void print_cause() const;
  Next decreasing(std::int32_t& ierr);
  Next increasing(std::int32_t& ierr);
  void order();
  void final_iteration(std::int32_t& ierr);
  void not_found(std::int32_t& ierr);
  float deg(float a) const { return a * kDegreesPerRadianF; }

  const CatenaryLine& line_;
  std::int32_t iprint_;
  std::int32_t iunit_;
  std::int32_t idir_ = 0;
  std::int32_t maxitx_ = 0;
  float x1_ = 0, z1_ = 0, x2_ = 0, z2_ = 0;
  float xstart_ = 0, zstart_ = 0, xstop_ = 0, zstop_ = 0;
  float xerlim_ = 0, tstar0_ = 0, astar0_ = 0;
  float tstar_ = 0, astar_ = 0, xend_ = 0, xerr_ = 0;
  std::int32_t angle_flag_ = 0;
  std::int32_t report_ = 0;
  // Latest tension at which the shot failed softly, 0 if none did. It serves as the lower end of
  // the bisection and as a floor for interpolated tensions.
  float tnosol_ = 0;
  // Stop solutions are shots that reached the stop height, each with its horizontal error, tension
  // and start angle. nsol_ tells how many of them count, and with one alone it is sol2_ that the
  // final iteration reads.
  Shot sol1_, sol2_, previous_;
  std::int32_t nsol_ = 0;
  Shot accepted_;
  // The last soft failure: status, element and segment.
  std::int32_t last_status_ = 0, last_element_ = 0, last_segment_ = 0;
  std::int32_t status_ = 0;
};

std::int32_t OuterIteration::shoot() {
  std::int32_t element = 0, segment = 0, status = 0;
  CABLIN(line_, report_, xstart_, zstart_, tstar_, astar_, angle_flag_, zstop_, iprint_, xend_,
         element, segment, iunit_, status);
  if (status == 0) {
    // Positive means the shot fell short, whichever way it went: from end 2 with xstop 0 and xend
    // 5 it is -1 * (0 - 5) = 5. A failed shot leaves the previous error in place.
    xerr_ = static_cast<float>(idir_) * (xstop_ - xend_);
  } else if (status <= -10) {
    last_status_ = status;
    last_element_ = element;
    last_segment_ = segment;
  }
  return status;
}

void OuterIteration::print_shot(std::int32_t status) const {
  if (iprint_ <= 0) return;
  cat_print(iunit_, Line()
                        .a("TSTAR  = ")
                        .f(tstar_, 14, 4)
                        .a("  ASTAR  = ")
                        .f(deg(astar_), 14, 4)
                        .a(" IERR = ")
                        .i(status, 5)
                        .str());
}

void OuterIteration::print_x(std::int32_t itx) const {
  if (iprint_ <= 0) return;
  cat_print(iunit_, Line()
                        .a("ITX = ")
                        .i(itx, 5)
                        .a(" X = ")
                        .f(xend_, 10, 4)
                        .a(" XERR = ")
                        .f(xerr_, 14, 6)
                        .str());
}

void OuterIteration::print_boundaries() const {
  cat_print(iunit_, Line()
                        .a("X1 = ")
                        .f(x1_, 10, 3)
                        .a(" Z1 = ")
                        .f(z1_, 10, 3)
                        .a(" X2 = ")
                        .f(x2_, 10, 3)
                        .a(" Z2 = ")
                        .f(z2_, 10, 3)
                        .str());
}

void OuterIteration::print_cause() const {
  auto numbers = [&]() {
    cat_print(iunit_, Line().a("SEGMENT NUMBER : ").i(last_segment_, 5).str());
    cat_print(iunit_, Line().a("ELEMENT NUMBER : ").i(last_element_, 5).str());
  };
  if (last_status_ == -10) {
    cat_print(iunit_, "LAST ERROR CAUSED BY TOO LOW TENSION");
    numbers();
  } else if (last_status_ == -11) {
    cat_print(iunit_, "LAST ERROR CAUSED BY EXEEDANCE OF ELEMENT DEFORMATION LIMIT ");
    numbers();
  } else if (last_status_ == -12) {
    cat_print(iunit_, "LAST ERROR CAUSED BY NO CONVERGENCE IN Z-ITERATION");
  }
}

void OuterIteration::run(std::int32_t& ierr) {
  maxitx_ = line_.outer_int(CatOuterInt::MAXITX);
  x1_ = line_.end_points(1);
  z1_ = line_.end_points(2);
  x2_ = line_.end_points(3);
  z2_ = line_.end_points(4);
  idir_ = line_.shot_int(CatShotInt::IDIR);
  const std::int32_t ibtang = line_.shot_int(CatShotInt::IBTANG);
  // With MAXITX of 1 or less the end points need not be in order, since no horizontal search
  // follows.
  if (maxitx_ > 1 && x2_ <= x1_) {
    ierr = -4;
    warning_heading();
    cat_print(iunit_, "ERROR IN HORIZONTAL BOUNDARY CODITIONS, X1 >= X2");
    cat_print(iunit_, Line().a("X1 = ").f(x1_, 10, 3).a(" X2 = ").f(x2_, 10, 3).str());
    return;
  }
  if (idir_ == 1 && ibtang > 0) {
    ierr = -5;
    warning_heading();
    cat_print(iunit_, "ERROR IN SPECIFICATION OF SHOOTING DIRECTION.");
    cat_print(iunit_, Line().a("WHEN BOTTOM CONTACT IS POSSIBLE, IBTANG= ").i(ibtang, 5).str());
    cat_print(iunit_, "SHOOTING MUST START AT END 2,IE. IDIR= -1 ");
    cat_print(iunit_, Line().a("SPECIFIED VALUE: IDIR= ").i(idir_, 5).str());
    return;
  }
  if (idir_ == 1) {
    xstart_ = x1_, zstart_ = z1_, xstop_ = x2_, zstop_ = z2_;
  } else {
    xstart_ = x2_, zstart_ = z2_, xstop_ = x1_, zstop_ = z1_;
  }
  ierr = 0;
  xerlim_ = std::fabs(line_.outer_real(CatOuterReal::XERLIM));
  tstar0_ = std::fabs(line_.outer_real(CatOuterReal::TSTAR0));
  astar0_ = line_.outer_real(CatOuterReal::ASTAR0);
  const std::int32_t iastar = line_.outer_int(CatOuterInt::IASTAR) != 0 ? 1 : 0;
  if (iprint_ > 0) {
    cat_print(iunit_, "KEY PARAMETERS FOR GENERATION OF INTIAL CONFIGURATION :");
    cat_print(iunit_, Line().a("XSTOP  = ").f(xstop_, 14, 4).a(" ZSTOP  = ").f(zstop_, 14, 4).str());
    cat_print(iunit_,
              Line().a("XSTART = ").f(xstart_, 14, 4).a(" ZSTART = ").f(zstart_, 14, 4).str());
    cat_print(iunit_, Line().a("XERLIM = ").f(xerlim_, 14, 4).a(" ZERLIM = ")
                          .f(line_.shot_real(CatShotReal::ZERLIM), 14, 4).str());
    cat_print(iunit_, Line()
                          .a("TSTAR0 = ")
                          .f(tstar0_, 14, 4)
                          .a(" ASTAR0 = ")
                          .f(deg(astar0_), 14, 4)
                          .a(" IASTAR = ")
                          .i(iastar, 5)
                          .str());
    cat_print(iunit_, " STOP SOLUTIONS ,DECREASING TENSION");
  }
  tstar_ = tstar0_;
  astar_ = astar0_;
  angle_flag_ = iastar;
  // Failures are expected while the tension range is explored, so the inner levels are told to
  // keep quiet.
  report_ = 0;
  tnosol_ = 0.0f;
  Next next = decreasing(ierr);
  if (next == Next::kIncreasing) next = increasing(ierr);
  if (next == Next::kOrdering) {
    order();
    next = Next::kFinal;
  }
  if (next == Next::kFinal) final_iteration(ierr);
  if (next == Next::kFinish && line_.NCUR < 1 && ierr == -1)
    cat_print(iunit_, "***** ERROR IN ROUTINE CABFIX *****");
}

// Looks for the tension where an overshooting line begins to fall short. It hands over a pair of
// shots around the target, a solution above a failing tension, or a request to raise the tension
// when the first shot fails or falls short.
OuterIteration::Next OuterIteration::decreasing(std::int32_t& ierr) {
  for (std::int32_t k = 1; k <= 20; ++k) {
    const std::int32_t status = shoot();
    print_shot(status);
    if (status == 0) print_x(k);
    // A single shot was asked for: its status is returned as it is, and the horizontal error is
    // not judged.
    if (maxitx_ == 1) {
      ierr = status;
      return Next::kFinish;
    }
    if (status != 0 && status > -10) {
      cat_print(iunit_, "***** ERROR IN ROUTINE CABFIX *****");
      ierr = -1;
      return Next::kReturn;
    }
    const Shot shot{xerr_, tstar_, astar_};
    if (status != 0) {
      tnosol_ = tstar_;
      if (k == 1) {
        nsol_ = 0;
        return Next::kIncreasing;
      }
      // The tension before this one overshot and this one is too low to hold the line, so the
      // answer is sought between them.
      sol2_ = previous_;
      nsol_ = 1;
      return Next::kFinal;
    }
    if (std::fabs(xerr_) <= xerlim_) return Next::kFinish;
    if (xerr_ <= 0.0f) {
      if (k == 20) {
        sol2_ = shot;
        nsol_ = 1;
        return Next::kFinal;
      }
      // The shot overshoots: lower the tension.
      previous_ = shot;
      // The tension falls to 0.75, 0.5 and 0.25 of TSTAR0 and is then halved, so it shrinks
      // without reaching zero.
      if (k + 1 <= 4)
        tstar_ -= 0.25f * tstar0_;
      else
        tstar_ /= 2.0f;
      // From here each shot starts at the angle the last one ended with, which is closer than the
      // straight-line estimate.
      angle_flag_ = 1;
      continue;
    }
    if (k == 1) {
      sol1_ = shot;
      nsol_ = 1;
      return Next::kIncreasing;
    }
    if (k <= 19) {
      sol1_ = previous_;
      sol2_ = shot;
      nsol_ = 2;
      return Next::kOrdering;
    }
    sol2_ = shot;
    nsol_ = 1;
    return Next::kFinal;
  }
  return Next::kFinal;
}

// Raises the tension from the value of the first shot. With no solution yet the tensions are 2, 3,
// 4 and 5 times TSTAR0, then double. Once a solution that falls short is known, its tension is the
// increment and the next success completes the pair.
OuterIteration::Next OuterIteration::increasing(std::int32_t& ierr) {
  if (iprint_ > 0) cat_print(iunit_, " STOP SOLUTIONS ,INCREASING TENSION");
  if (nsol_ > 0) {
    astar_ = sol1_.astar;
    angle_flag_ = 1;
  }
  for (std::int32_t k = 1; k <= 20; ++k) {
    const float increment = nsol_ == 0 ? tstar0_ : sol1_.tstar;
    if (k <= 4 || nsol_ > 0)
      tstar_ += increment;
    else
      tstar_ *= 2.0f;
    // A failed shot may have left a changed angle behind, so each new try starts from the given
    // one until some shot succeeds.
    if (nsol_ == 0) astar_ = astar0_;
    const std::int32_t status = shoot();
    print_shot(status);
    print_x(k);
    if (status != 0 && status > -10) {
      cat_print(iunit_, "***** ERROR IN ROUTINE CABFIX *****");
      ierr = -1;
      return Next::kReturn;
    }
    if (status != 0) {
      tnosol_ = tstar_;
      if (k < 20) continue;
      break;
    }
    if (std::fabs(xerr_) <= xerlim_) return Next::kFinish;
    const Shot shot{xerr_, tstar_, astar_};
    if (nsol_ == 0) {
      if (xerr_ <= 0.0f) {
        // The first success already overshoots, so the answer lies between it and the failing
        // tension below it. A success that falls short calls for still more tension instead.
        sol2_ = shot;
        nsol_ = 1;
        return Next::kFinal;
      }
      sol1_ = shot;
      nsol_ = 1;
      angle_flag_ = 1;
      continue;
    }
    sol2_ = shot;
    nsol_ = 2;
    return Next::kOrdering;
  }
  ierr = -2;
  warning_heading();
  cat_print(iunit_, "STOP SOLUTION NOT FOUND FOR GIVEN BOUNDARY CONDITIONS");
  print_boundaries();
  print_cause();
  return Next::kReturn;
}

// Puts the overshooting shot in sol1_ and the one that falls short in sol2_; if both fall short,
// sol2_ gets the smaller error. Errors 5 and -3 are swapped, and so are 3 and 5.
void OuterIteration::order() {
  const float e1 = sol1_.xerr;
  const float e2 = sol2_.xerr;
  if ((e1 > e2 && e1 * e2 < 0.0f) || (0.0f < e1 && e1 < e2)) std::swap(sol1_, sol2_);
}

// With one stop solution it halves the interval down to the failing tension until a shot falls
// short. From then on, or from the start with two solutions, it interpolates in tension and angle
// together.
void OuterIteration::final_iteration(std::int32_t& ierr) {
  const float stagnation = line_.SMSLIN / 10000.0f;
  angle_flag_ = 1;
  report_ = nsol_ == 2 ? 1 : 0;
  if (iprint_ > 0) {
    cat_print(iunit_, " FINAL ITERATION ");
    cat_print(iunit_, "STOP SOLUTIONS :");
    if (nsol_ == 2)
      cat_print(iunit_, Line()
                            .a("XERR1 = ")
                            .f(sol1_.xerr, 14, 4)
                            .a(" TSTAR1 = ")
                            .f(sol1_.tstar, 14, 4)
                            .a(" ASTAR1 = ")
                            .f(deg(sol1_.astar), 14, 4)
                            .str());
    else
      cat_print(iunit_, Line().a("TNOSOL = ").f(tnosol_, 14, 4).str());
    cat_print(iunit_, Line()
                          .a("XERR2 = ")
                          .f(sol2_.xerr, 14, 4)
                          .a(" TSTAR2 = ")
                          .f(sol2_.tstar, 14, 4)
                          .a(" ASTAR2 = ")
                          .f(deg(sol2_.astar), 14, 4)
                          .str());
  }
  float previous_abs = std::fabs(sol2_.xerr);
  // Gives not_found a solution to print even if no further shot succeeds.
  accepted_ = sol2_;
  for (std::int32_t j = 1; j <= maxitx_; ++j) {
    if (nsol_ == 1) {
      // With a failure at 100 and a solution at 200 the next tension is 150, started at the angle
      // of the solution.
      tstar_ = (tnosol_ + sol2_.tstar) / 2.0f;
      astar_ = sol2_.astar;
      if (iprint_ > 0) {
        cat_print(iunit_, Line().a("NSOL = ").i(1, 5).str());
        cat_print(iunit_, Line()
                              .a("TNOSOL= ")
                              .f(tnosol_, 14, 4)
                              .a("  TSTAR2 = ")
                              .f(sol2_.tstar, 14, 4)
                              .a(" TSTAR = ")
                              .f(tstar_, 14, 4)
                              .str());
      }
    } else {
      cat_stop_solution_step(sol1_, sol2_, tstar_, astar_);
      if (iprint_ > 0) {
        cat_print(iunit_, Line().a("NSOL = ").i(2, 5).str());
        cat_print(iunit_, Line()
                              .a("TSTAR1 = ")
                              .f(sol1_.tstar, 14, 4)
                              .a("  ASTAR1 = ")
                              .f(deg(sol1_.astar), 14, 4)
                              .str());
        cat_print(iunit_, Line()
                              .a("TSTAR2 = ")
                              .f(sol2_.tstar, 14, 4)
                              .a("  ASTAR2 = ")
                              .f(deg(sol2_.astar), 14, 4)
                              .str());
      }
      // The trace shows the angles the step used; the remembered ones return into [-pi, pi].
      if (sol1_.astar > kPiF) sol1_.astar -= kTwoPiF;
      if (sol2_.astar > kPiF) sol2_.astar -= kTwoPiF;
      // The step can extrapolate when both errors have the same sign. A tension at or below one
      // that has already failed is not tried.
      if (tstar_ <= tnosol_) return not_found(ierr);
    }
    const std::int32_t status = shoot();
    // With one solution a soft failure only raises the lower bound, but with two it ends the
    // search.
    if (status != 0 && (status > -10 || nsol_ == 2)) return not_found(ierr);
    if (status == 0) {
      print_x(j);
      const Shot shot{xerr_, tstar_, astar_};
      accepted_ = shot;
      const float abs_err = std::fabs(xerr_);
      if (abs_err <= xerlim_ || (abs_err >= previous_abs && abs_err <= stagnation)) return;
      if (j == maxitx_) {
        // The limit was missed but a usable shape exists: status 1 is a warning, and the nodes
        // hold this last shot.
        ierr = 1;
        warning_heading();
        cat_print(iunit_, "SPECIFIED ACCURACY LIMIT IS NOT OBTAINED ");
        cat_print(iunit_, "FOR X-COORDINATE AT UPPER RISER END");
        cat_print(iunit_, Line().a("SPECIFIED ERROR LIMIT : ").f(xerlim_, 14, 4).str());
        cat_print(iunit_, Line().a("ERROR                 : ").f(abs_err, 14, 4).str());
        cat_print(iunit_, Line().a("NO OF ITERATIONS      : ").i(maxitx_, 5).str());
        return;
      }
      if (nsol_ == 2) {
        // Pegasus: scale stop solution 1 while the new error keeps stop solution 2's sign.
        if (sol1_.xerr * sol2_.xerr >= 0.0f || sol1_.xerr * xerr_ >= 0.0f)
          sol1_ = sol2_;
        else
          sol1_.xerr *= sol2_.xerr / (sol2_.xerr + xerr_);
        sol2_ = shot;
        previous_abs = abs_err;
        continue;
      }
      if (xerr_ > 0.0f) {
        // The shot falls short while sol2_ overshoots, so the target is enclosed and interpolation
        // replaces bisection. Failures are no longer expected, and reporting is switched on.
        sol1_ = shot;
        nsol_ = 2;
        report_ = 1;
        previous_abs = abs_err;
        continue;
      }
      sol2_ = shot;
    } else {
      tnosol_ = tstar_;
    }
    // One stop solution: the bisection interval must not vanish.
    if (sol2_.tstar - tnosol_ <= 1.0e-7f * (tnosol_ + sol2_.tstar) || j == maxitx_)
      return not_found(ierr);
    // After a failed shot xerr_ still belongs to the last success, so the comparison value stays
    // meaningful.
    previous_abs = std::fabs(xerr_);
  }
  // Reached only when MAXITX is below 1 and the loop did not run.
  not_found(ierr);
}

void OuterIteration::not_found(std::int32_t& ierr) {
  ierr = -3;
  warning_heading();
  cat_print(iunit_, "INITIAL CONFIGURATION NOT FOUND FOR GIVEN BOUNDARY CONDITIONS");
  print_boundaries();
  cat_print(iunit_, "LAST ACCEPTED SOLUTION :");
  cat_print(iunit_, Line().a("TENSION AT UPPER END  : ").f(accepted_.tstar, 14, 4).str());
  cat_print(iunit_, Line().a("ANGLE   AT UPPER END  : ").f(deg(accepted_.astar), 14, 4).str());
  // Inverts the error formula of shoot(): from end 2 with xstop 0 and error 5 the end lay at 0 + 5
  // = 5.
  cat_print(iunit_, Line()
                        .a("X-COORD OF LOWER END  : ")
                        .f(xstop_ - static_cast<float>(idir_) * accepted_.xerr, 14, 4)
                        .str());
  print_cause();
}

}  // namespace

// Linear interpolation to zero horizontal error, with the same weights for tension and angle.
// Tensions 200 and 100 with errors -2 and 6 give (100 * -2 - 200 * 6) / -8 = 175. The errors must
// differ, or the division is by zero.
void cat_stop_solution_step(CatStopSolution& s1, CatStopSolution& s2, float& tstar,
                            float& astar) {
  // Works on the caller's solutions, so their angles may come back shifted by a full turn; the
  // final iteration folds them back after printing.
  ANGESI(s1.astar, s2.astar);
  const float e1 = s1.xerr;
  const float e2 = s2.xerr;
  tstar = (s2.tstar * e1 - s1.tstar * e2) / (e1 - e2);
  astar = ANGNOR((s2.astar * e1 - s1.astar * e2) / (e1 - e2));
}

void CABFIX(const CatenaryLine& line, std::int32_t IPRINT, std::int32_t iunit,
            std::int32_t& ierr) {
  OuterIteration(line, IPRINT, iunit).run(ierr);
}

}  // namespace orva
