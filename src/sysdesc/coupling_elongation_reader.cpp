// RECOP1: the force-elongation coupling, a table of force and damping against the distance
// between the ends, stored as read and extended by two points below the table and one above.
#include <algorithm>
#include <string>

#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "cards/card_reader.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_couplings.h"
#include "sysdesc/coupling_card_forms.h"
#include "sysdesc/coupling_reader.h"

namespace orva {

namespace {

namespace kc = sysdb::kcpl;
namespace rw = sysdb::rcpl::words::elongation;

// Slope of one end of a column; 0 where two distances coincide (reported already).
float slope(float v2, float v1, float d2, float d1) {
  const float dd = d2 - d1;
  return dd != 0.0f ? (v2 - v1) / dd : 0.0f;
}

void table_heading(std::int32_t lpu) {
  PRILFD(2, lpu);
  PRITEX("FORCE-ELONGATION CHARACTERISTIC", lpu);
  PRITEX("-------------------------------", lpu);
  PRILFD(1, lpu);
  PRITEX("DISTANCE      FORCE         DAMPING COEFF", lpu);
  PRITEX("(L)           (F)           (F(T/L)**EXP)", lpu);
  PRILFD(1, lpu);
}

// Walks the same cards as RECOP1 without keeping values: two end cards, then the card with NPT,
// IMETH, EXP, INTPOC, VEMIC and EHLA. Its result is the record lengths g.ni and g.nr, so a card
// added to RECOP1 ahead of the table has to be stepped over here as well.
void size_only(CouplingSubgroup& g) {
  FRCARD();
  FRCARD();
  FRCARD();
  std::int32_t npt = 0, imeth = 0, intpoc = 1, ehla = 0;
  float exp = 1.0f, vemic = 0.0f;
  FRINT2(npt, imeth);
  FRREA1(exp);
  FRINT1(intpoc);
  FRREA1(vemic);
  FRINT1(ehla);
  // EHLA = 1 puts a name card after the header card; RECOP1 reads it with read_hla_name.
  if (ehla == 1) FRCARD();
  if (imeth == 4) {
    std::int32_t unused = 0;
    FRCARD();
    FRINT1(unused);
  }
  g.ni = kc::kRecordWords;
  // Fewer than two points would size a record too short for its fixed words.
  if (npt < 2) {
    g.ctx.count_error();
    g.nr = 0;
  } else {
    // Must stay the same expression as at the end of RECOP1, because the table written there fills
    // the room sized here.
    g.nr = rw::record_words(npt);
  }
  FRSKIP(0);
}

}  // namespace

void RECOP1(CouplingSubgroup& g) {
  constexpr std::string_view kRoutine = "RECOP1";
  if (!start_subgroup(g, {"== COUPLING ELEMENT - FORCE ELONGATION CHAR. ==", kAlreadyRead, kRoutine,
                          size_only}))
    return;
  ReaderContext& ctx = g.ctx;
  const std::int32_t lpu = ctx.lpu;

  // Stays below 1 until the last statements of this function, so an early return leaves the
  // sub-group marked as not completely read.
  g.read_before = -1;
  CouplingEnd end1, end2;
  if (!read_coupling_ends(ctx, kRoutine, false, end1, end2)) return;

  // These presets stand for items left off the card: EXP 1, INTPOC 1, VEMIC 0, EHLA 0. A missing
  // NPT stays 0 and is refused as too few points.
  std::int32_t npt = 0, imeth = 0, intpoc = 1, ehla = 0;
  float exp = 1.0f, vemic = 0.0f;
  FRCARD();
  FRINT2(npt, imeth);
  if (FRSTAT() != 0) {
    give_up(ctx);
    return;
  }
  // Two points are the least that give an end slope, and the extrapolation after the loop relies
  // on that. A bad count is printed even when echo is off.
  const bool few = npt < 2;
  if (g.echo() || few) PRILFD(1, lpu);
  echo_int(ctx, "Number of points", "NPT", npt, few, "");
  if (few) {
    ctx.count_error();
    give_up(ctx);
    return;
  }
  // A method other than 3, 4 or 5 counts one error and reading goes on, so faults further down are
  // reported in the same run. Method 4 has its own message and ends the reading.
  const bool known_method = imeth == 3 || imeth == 5;
  echo_int(ctx, "Initialization method", "IMETH", imeth, !known_method,
           imeth == 3   ? "COORDINATES OF ENDS"
           : imeth == 5 ? "MAX. AND MIN. TENSION"
                        : "");
  if (imeth == 4) {
    coupling_message("*** ERROR, FIXED ELONGATION COUPLING with", lpu);
    PRITEX("IMETH = 4 (Docking cone) has been specified.", lpu);
    PRILFD(1, lpu);
    PRITEX("It must now be given as:", lpu);
    write_line(lpu, "      DOCKing CONE COUPling");
    PRILFD(1, lpu);
    give_up(ctx);
    return;
  }
  if (!known_method) ctx.count_error();

  FRREA1(exp);
  if (FRSTAT() != 0) {
    give_up(ctx);
    return;
  }
  echo_real(ctx, "Exponent in damping term", "EXP", exp, false, "");
  FRINT1(intpoc);
  if (FRSTAT() != 0) {
    give_up(ctx);
    return;
  }
  const bool bad_interpolation = intpoc < 1 || intpoc > 4;
  echo_int(ctx, "Interpolation method", "INTPOC", intpoc, bad_interpolation, "");
  if (bad_interpolation) {
    ctx.count_error();
    give_up(ctx);
    return;
  }
  FRREA1(vemic);
  if (FRSTAT() != 0) {
    give_up(ctx);
    return;
  }
  echo_real(ctx, "Minimum velocity when EXP < 1.", "VEMIC", vemic, vemic < 0.0f, "(L/T)");
  if (vemic < 0.0f) {
    ctx.count_error();
    give_up(ctx);
    return;
  }
  if (!read_coupling_ehla(g, "HLA export flag for coupling", 1, ehla)) return;

  const auto k = g.kcpl;
  const auto r = g.reals();
  k(kc::kType) = kc::kFixedElongation;
  store_end_name(k, 1, end1);
  store_end_name(k, 2, end2);
  k(kc::kPoints) = npt;
  k(kc::elongation::kInterpolation) = intpoc;
  // Holds 0 while the table is incomplete and becomes 1 after the failure card has been read.
  k(kc::kTensionerBuilt) = 0;
  k(kc::kHlaExport) = ehla;
  k(kc::kHlaControl1) = 0;
  k(kc::kHlaControl2) = 0;
  k(kc::kConnection1) = 0;
  k(kc::kConnection2) = 0;
  r(rw::kDampingExponent) = exp;
  store_end_point(r, rw::kEnd1, end1);
  store_end_point(r, rw::kEnd2, end2);
  r(rw::kMinimumVelocity) = vemic;
  if (ehla == 1 && !read_hla_name(ctx, kRoutine, 100, "HLA COUPLING NAME - CHCHLA:", g.chchla)) {
    return;
  }

  // The table as read, and in the middle of the three extended columns of n + 3 values.
  const std::int32_t n = npt;
  // Column 1 is distance, 2 force and 3 damping; i runs from 1 to n. The record words are double
  // although the cards are read in single precision.
  const auto raw = [&](std::int32_t column, std::int32_t i) -> double& {
    return r(rw::table_word(n, column, i));
  };
  const auto extended = [&](std::int32_t column, std::int32_t j) -> double& {
    return r(rw::extended_word(n, column, j));
  };
  if (g.echo()) table_heading(lpu);
  float d1 = 0.0f, d2 = 0.0f, f1 = 0.0f, f2 = 0.0f, c1 = 0.0f, c2 = 0.0f;  // points 1 and 2
  float dm = 0.0f, fm = 0.0f, cm = 0.0f;                                   // point n - 1
  float d = 0.0f, f = 0.0f, c = 0.0f;
  for (std::int32_t i = 1; i <= n; ++i) {
    // Keeps the previous row before d, f and c are overwritten. After the loop dm, fm and cm hold
    // point n - 1, which the upper end slope needs.
    dm = d;
    fm = f;
    cm = c;
    // Clears the row first, so an item left off a card is taken as 0 and not as the value of the
    // row above.
    d = f = c = 0.0f;
    FRCARD();
    FRREA3(d, f, c);
    if (FRSTAT() != 0) {
      give_up(ctx);
      return;
    }
    const bool negative = d < 0.0f;
    // Equal distances are refused too. A bad row is still stored and becomes the base of the next
    // comparison: for 0, 5, 3, 4 the 3 is reported, and the 4 passes because it is compared with
    // 3.
    const bool not_increasing = i >= 2 && d <= dm;
    if (g.echo() || negative || not_increasing) {
      write_line(lpu, Line().x(4).g(d, 11, 4).x(3).g(f, 11, 4).x(3).g(c, 11, 4).str());
    }
    if (negative) {
      coupling_message("*** ERROR, Distances can NOT be NEGATIVE", lpu);
      ctx.count_error();
    }
    if (not_increasing) {
      coupling_message("*** ERROR, Distances must be INCREASING", lpu);
      ctx.count_error();
    }
    raw(1, i) = d;
    raw(2, i) = f;
    raw(3, i) = c;
    // The shift by 2 leaves places 1 and 2 free for the points below the table, and place n + 3
    // for the one above. With n = 2 the points read land in places 3 and 4, and place 5 is
    // extrapolated.
    extended(1, i + 2) = d;
    extended(2, i + 2) = f;
    extended(3, i + 2) = c;
    if (i == 1) {
      d1 = d;
      f1 = f;
      c1 = c;
    } else if (i == 2) {
      d2 = d;
      f2 = f;
      c2 = c;
    }
  }
  // Linear extrapolation with the end slopes, in single precision; damping never below 0.
  const float s1 = slope(f2, f1, d2, d1), sn = slope(f, fm, d, dm);
  const float k1 = slope(c2, c1, d2, d1), kn = slope(c, cm, d, dm);
  // The added points lie 1 and 2 length units outside the table, so their distances may be
  // negative although read ones may not. For points (0, 10) and (2, 14) the slope is 2, which
  // gives force 6 at -2 and 8 at -1.
  extended(1, 1) = d1 - 2.0f;
  extended(1, 2) = d1 - 1.0f;
  extended(1, n + 3) = d + 1.0f;
  extended(2, 1) = f1 - 2.0f * s1;
  extended(2, 2) = f1 - s1;
  extended(2, n + 3) = f + sn;
  // The second step down starts from the limited value. With c1 = 3 and k1 = 2 the damping is 1
  // one unit below the table and max(0, 1 - 2) = 0 two units below.
  const float below = std::max(0.0f, c1 - k1);
  extended(3, 1) = std::max(0.0f, below - k1);
  extended(3, 2) = below;
  extended(3, n + 3) = std::max(0.0f, c + kn);

  if (!read_coupling_failure_card(g, {"Failure mode flag", true})) return;
  k(kc::elongation::kInitialisation) = imeth;
  k(kc::kTensionerBuilt) = 1;
  k(kc::kRestoring) = 0;
  g.ni = kc::kRecordWords;
  g.nr = rw::record_words(n);
  g.read_before = 1;
  // Moves on to the card after the sub-group, so the next reader starts on a fresh card.
  FRCARD();
}

}  // namespace orva
