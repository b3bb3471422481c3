/*
 * Turns a description of box and cone portions into a tank compartment in the shared tank_model(),
 * and finds the liquid's centre of gravity for a given mass. CALCCOG5 checks the call and passes
 * it to CALCCOG, which on a building call lays out the envelope, planes and cones and has XVOLADM
 * compute the volume; LEVWGT then searches the level. A call with IBUILT 1 goes straight to that
 * search, so it depends on what an earlier build left in the model for the same tank. The two
 * tank_portion functions convert a portion to POSDIM values and apply the same region test ahead
 * of a call.
 */
#include "tanks/tank_entry.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "base/constants.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "tanks/compartment_volume.h"
#include "tanks/level_search.h"
#include "tanks/tank_helpers.h"
#include "tanks/tank_model.h"

namespace orva {
namespace {

// The region the envelope's sections cover, and the x range a cone may reach.
constexpr float kEnvXMin = -300.0f, kEnvXMax = 600.0f, kEnvY = 100.0f;
// Sections reach 99 above the envelope's top, so a box may extend up to z = 100 + 99 = 199.
constexpr float kEnvZMin = -100.0f, kEnvZTop = 100.0f, kEnvZMax = kEnvZTop + 99.0f;
constexpr float kConeXMin = -99.999f, kConeXMax = 999.999f;
constexpr std::string_view kCompartmentName = "Compartment              ";  // 25 characters

// The message of a refused call, then the error-return lines of CALCCOG5.
void refuse(std::int32_t LUPRI, std::string_view text, const std::string& value, std::int32_t label,
            std::int32_t& IERR, const std::string& more = "") {
  write_line(LUPRI, "");
  write_line(LUPRI, Line().x(9).a(text).a(value).str());
  if (!more.empty()) write_line(LUPRI, more);
  // Set before the closing lines, because the last of them prints IERR.
  IERR = -1;
  write_line(LUPRI, "");
  write_line(LUPRI, " *** ERROR RETURN FROM ROUTINE - CALCCOG5");
  write_line(
      LUPRI,
      Line().a(" *** AT OR NEAR LABEL ").i(label, 4).a(", IERR =").i(IERR, 4).a("   ***").str());
}

// Both limits count as inside. A NaN fails the comparisons and so counts as outside.
bool inside(float v, float lo, float hi) { return v >= lo && v <= hi; }

// A value that leaves the region the model covers: its place (1..7), the value and the region.
struct Outside {
  std::int32_t k = 0;  // 0: inside
  float value = 0.0f, low = 0.0f, high = 0.0f;
};
Outside first_outside(std::span<const float> values, std::span<const float> low,
                      std::span<const float> high, std::span<const std::int32_t> place) {
  for (std::size_t n = 0; n < values.size(); ++n) {
    if (!inside(values[n], low[n], high[n])) return {place[n], values[n], low[n], high[n]};
  }
  return {};
}

// The first value of portion i that leaves the region the model covers.
Outside outside_value(Matrix1<const float> pos, std::int32_t i, std::int32_t type) {
  if (type == 2) {
    static constexpr std::array<float, 6> kLow = {kEnvXMin, kEnvXMin, kEnvZMin,
                                                  -kEnvY,   kEnvZMin, -kEnvY};
    static constexpr std::array<float, 6> kHigh = {kEnvXMax, kEnvXMax, kEnvZMax,
                                                   kEnvY,    kEnvZMax, kEnvY};
    static constexpr std::array<std::int32_t, 6> kPlace = {1, 2, 3, 4, 5, 6};
    const std::array<float, 6> v = {pos(1, i), pos(2, i), pos(3, i),
                                    pos(4, i), pos(5, i), pos(6, i)};
    return first_outside(v, kLow, kHigh, kPlace);
  }
  const float x = pos(1, i);
  const std::int32_t k = pos(6, i) >= pos(7, i) ? 6 : 7;
  const float r = pos(k, i);
  const std::array<float, 3> low = {kConeXMin, kConeXMin, kConeXMin},
                             high = {kConeXMax, kConeXMax, kConeXMax};
  // A cone along x reaches from x to x + length; one along y or z reaches the larger radius to
  // either side of x. The place names the POSDIM value to report: x = -99.5 lies within the
  // limits, but with a radius of 1 it reaches -100.5, so the radius is named, not x.
  if (nearest_code(pos(4, i)) == 1) {
    const std::array<float, 2> v = {x, x + pos(5, i)};
    const std::array<std::int32_t, 2> place = {1, 5};
    return first_outside(v, std::span(low).first(2), std::span(high).first(2), place);
  }
  const std::array<float, 3> v = {x, x - r, x + r};
  const std::array<std::int32_t, 3> place = {1, k, k};
  return first_outside(v, low, high, place);
}

// The envelope "Compartment": two stations at x -300 and 600 whose sections reach from z -100
// up to 99 above ztop, one centre-plane contour, one knuckle line along the bottom side edge.
void build_envelope(TankModel& m, float ztop) {
  // Starting from empty tables keeps entries of an earlier build from surviving beside those set
  // here.
  m.lines = Lines{};
  LinesHeader& h = m.hdr();
  h.LINLRF = 300.0f;
  h.LINBRF = 200.0f;
  StationTable& st = m.st();
  st.NSTAT = 2;
  for (std::int32_t i = 1; i <= 2; ++i) {
    st.XSTAT(i) = i == 1 ? -300.0f : 600.0f;
    st.NSPNT(i) = 3;
    // The contour's point, the knuckle line's point, the top corner.
    const std::array<float, 3> v1 = {1.0f, 1.0f, 100.0f}, v2 = {0.0f, 0.0f, ztop},
                               code = {11.0f, 10.0f, 0.0f};
    for (std::int32_t j = 1; j <= 3; ++j) {
      st.SPVAL1(i, j) = View1<const float>(v1)(j);
      st.SPVAL2(i, j) = View1<const float>(v2)(j);
      st.SPCODE(i, j) = View1<const float>(code)(j);
    }
  }
  ContourTable& ct = m.ct();
  ct.NCONT = 1;
  ct.CONTY(1) = 0.0f;
  ct.NCPNT(1) = 4;
  // The end points lie 0.001 beyond the stations, so at x -300 and 600 the contour is already down
  // at z -100 and its rise to ztop falls outside them.
  const std::array<float, 4> cx = {-300.001f, -300.0f, 600.0f, 600.001f},
                             cz = {ztop, -100.0f, -100.0f, ztop};
  for (std::int32_t k = 1; k <= 4; ++k) {
    ct.CONTX(1, k) = View1<const float>(cx)(k);
    ct.CONTZ(1, k) = View1<const float>(cz)(k);
    ct.CONTW(1, k) = 1.0f;
  }
  KnuckleTable& kn = m.kn();
  kn.NKNUCK = 1;
  kn.KNCODE(1) = 1;
  kn.NKPNT(1) = 2;
  kn.KNX(1, 1) = -300.001f;
  kn.KNX(1, 2) = 600.01f;
  for (std::int32_t k = 1; k <= 2; ++k) {
    kn.KNY(1, k) = 100.0f;
    kn.KNZ(1, k) = -100.0f;
    kn.KNW(1, k) = 1.0f;
  }
  h.LINXAF = -300.001f;
  h.LINXLN = 900.002f;
  h.LINDEP = 200.0f;
  h.LINZBS = -100.0f;
  h.LINZAD = 0.0f;
}

// A limit name: the letter word with the plane number from its second character.
std::string plane_name(std::string_view word, std::int32_t number) {
  // The number replaces the blanks after the letter: "x   " becomes "x3  " for 3 and "x10 " for
  // 10.
  std::string name(word);
  INTPUT(number, name, 2, number <= 9 ? 1 : 2);
  return name;
}

}  // namespace

std::array<float, 7> tank_portion_posdim(std::int32_t TYPE, float X, float Y, float Z,
                                         std::int32_t AXIS, float D1, float D2, float D3) {
  // Mirroring a cone that lies along y swaps its ends, so the start moves to the far end and the
  // radii change places. With Y 1, D1 3, D2 2 and D3 4 it spans y 1..4, mirrored -4..-1: start -4,
  // radii 2 then 1. For the other axes only the centre's y changes sign.
  if (TYPE == 1 && AXIS == 2) return {X, -(Y + D1), Z, 2.0f, D1, D3 / 2.0f, D2 / 2.0f};
  if (TYPE == 1) return {X, -Y, Z, static_cast<float>(AXIS), D1, D2 / 2.0f, D3 / 2.0f};
  // The fourth value is the larger y of the mirror image and the sixth the smaller: Y 1 with D2 4
  // spans -1..3, which becomes 1 and -3.
  return {X - D1 / 2.0f, X + D1 / 2.0f, Z, D2 / 2.0f - Y, Z + D3, -(Y + D2 / 2.0f), 0.0f};
}

TankRegionFault tank_portion_region(std::int32_t TYPE, float X, float Y, float Z,
                                    std::int32_t AXIS, float D1, float D2, float D3) {
  const std::array<float, 7> posdim = tank_portion_posdim(TYPE, X, Y, Z, AXIS, D1, D2, D3);
  const Outside o = outside_value(Matrix1<const float>(posdim.data(), 7, 1), 1, TYPE == 1 ? 1 : 2);
  if (o.k == 0) return {};
  // The region tests of a cone are all on x, so a fault blamed on its length or radius is still
  // one of the X axis.
  if (TYPE == 1) return {'X', o.value, o.low, o.high};
  // The box's y values are those of the mirror image, whose region is symmetric.
  if (o.k == 4 || o.k == 6) return {'Y', -o.value, -o.high, -o.low};
  return {o.k == 3 || o.k == 5 ? 'Z' : 'X', o.value, o.low, o.high};
}

void CALCCOG(std::int32_t ITANK, std::int32_t MAXPOR, std::int32_t NTANK, std::int32_t IBUILT,
             std::int32_t MXPORT, std::int32_t NPORT, std::span<const std::int32_t> ITYPE,
             std::span<const std::int32_t> IADD, std::span<const float> POSDIM, float RMASS,
             float RHO, float TRIM, float HEEL, std::span<float> COG, float& TOTVOL,
             std::int32_t& ierr) {
  (void)MXPORT;
  TankModel& m = tank_model();
  const std::int32_t t = ITANK;
  const bool build = IBUILT != 1;
  if (build) {
    // Sized for this tank's portions too, so that its lists fit.
    TDM_DEF(NTANK, MAXPOR > NPORT ? MAXPOR : NPORT);
    // Every plane-bounded cache flag: a box may become two portions.
    for (std::int32_t p = 1; p <= m.MAXPLP; ++p) m.PPCDON(p, t) = 0;
    for (std::int32_t c = 1; c <= m.MAXPOR; ++c) m.CNCDON(c, t) = 0;
    // Without this, a rebuild with fewer portions would keep the surplus entries of the previous
    // build in the compartment's list.
    for (std::int32_t j = 1; j <= m.MAXCPE; ++j) m.CMPLST(1, j, t) = m.CMPKND(1, j, t) = 0;
  }
  m.CMPERM(1, t) = 1;
  // These counts also number the portions added below. A search resets them too but adds nothing,
  // so do not read them afterwards as the tank's portion counts.
  m.TKNPLP(t) = 0;
  m.TKNCON(t) = 0;
  // Assigned into the name's own room: a search call allocates nothing.
  m.cmphdr.CMNAME.assign(kCompartmentName);
  m.cmphdr.CMPRHO = 1.0f;
  m.cmphdr.CMPR2 = 1.0f;
  m.cmphdr.NCOMP = 1;
  PlaneTable& pl = m.planes;
  // The plane tables have no tank index: each build numbers its planes from 1 again, over those of
  // the tank built before.
  pl.NXPL = pl.NYPL = pl.NZPL = 0;
  m.hdr().LINLRF = 300.0f;
  m.hdr().LINBRF = 200.0f;
  // Turns the trim angle into a rise over the length 300 that LINLRF holds: 10 degrees gives 300 x
  // 0.1763 = 52.9.
  const float incl = 300.0f * std::tan(TRIM * kPiF / 180.0f);
  if (!build) {
    m.hdr().LINZAD = 100.0f;
  } else {
    // One top for every tank: sections reach z = 199 whatever was built before.
    build_envelope(m, kEnvZTop);
    // Must follow build_envelope, so that the line buffer receives the finished lines.
    WLINBUF();
    const Matrix1<const float> pos(POSDIM.data(), 7, NPORT);
    const View1<const std::int32_t> type(ITYPE), add(IADD);
    for (std::int32_t j = 1; j <= NPORT; ++j) {
      const std::int32_t g = m.TKNPLP(t), f = m.TKNCON(t);
      // Boxes and cones share one list but are numbered separately. After a box split in two, g is
      // 2 and f is 0, so a following cone is cone 1 at entry 3.
      const std::int32_t entry = g + f + 1;
      if (type(j) == 2) {
        const float ymax = pos(4, j), ymin = pos(6, j);
        const std::int32_t nx = pl.NXPL, ny = pl.NYPL, nz = pl.NZPL;
        // Names the six limits of a portion: both x, lower z, outer y, upper z, inner y. `outer`
        // and `inner` choose between this box's two y planes, 1 for |ymin| and 2 for |ymax|; an
        // inner of 0 means the centre line.
        const auto name = [&](std::int32_t portion, std::int32_t outer, std::int32_t inner) {
          pl.PLNAM(portion, 1) = plane_name("x   ", nx + 1);
          pl.PLNAM(portion, 2) = plane_name("x   ", nx + 2);
          pl.PLNAM(portion, 3) = plane_name("z   ", nz + 1);
          pl.PLNAM(portion, 4) = plane_name("y   ", ny + outer);
          pl.PLNAM(portion, 5) = plane_name("z   ", nz + 2);
          pl.PLNAM(portion, 6) = inner == 0 ? std::string("cl  ") : plane_name("y   ", ny + inner);
        };
        // A box across the centre plane becomes two portions that share its planes. With y from -2
        // to 3, the first runs from the centre line to 2 on the negative side (kind -1), the
        // second from the centre line to 3 on the positive side (kind 1). A box that only touches
        // y = 0 has product 0 and stays one portion.
        if (ymax * ymin < 0.0f) {
          name(g + 1, 1, 0);
          // The sign of the entry tells whether the portion is added or subtracted; numbers start
          // at 1, so the sign is never lost on a zero.
          m.CMPLST(1, entry, t) = (g + 1) * add(j);
          m.CMPKND(1, entry, t) = -1;
          name(g + 2, 2, 0);
          m.CMPLST(1, entry + 1, t) = (g + 2) * add(j);
          m.CMPKND(1, entry + 1, t) = 1;
          m.TKNPLP(t) = g + 2;
        } else if (ymax > 0.0f) {
          name(g + 1, 2, 1);
          m.CMPLST(1, entry, t) = (g + 1) * add(j);
          m.CMPKND(1, entry, t) = 1;
          m.TKNPLP(t) = g + 1;
        } else {
          // On the negative side |ymin| is the larger distance, so the planes change roles: y from
          // -5 to -2 has its outer plane at 5 and its inner one at 2.
          name(g + 1, 1, 2);
          m.CMPLST(1, entry, t) = (g + 1) * add(j);
          m.CMPKND(1, entry, t) = -1;
          m.TKNPLP(t) = g + 1;
        }
        pl.XPL(nx + 1) = pos(1, j);
        pl.XPL(nx + 2) = pos(2, j);
        pl.YPL(ny + 1) = std::fabs(ymin);
        pl.YPL(ny + 2) = std::fabs(ymax);
        pl.ZPL(nz + 1) = pos(3, j);
        pl.ZPL(nz + 2) = pos(5, j);
        // A box uses two planes of each table even when it is split, which is why CALCCOG5 limits
        // NPORT to kMaxPlanes / 2.
        pl.NXPL += 2;
        pl.NYPL += 2;
        pl.NZPL += 2;
        // The reference point is the middle of the box's floor. Each portion overwrites it, so the
        // last one in the list decides what LEVWGT receives.
        m.TKXREF(t) = (pos(1, j) + pos(2, j)) / 2.0f;
        m.TKYREF(t) = (ymax + ymin) / 2.0f;
        m.TKZREF(t) = pos(3, j);
      } else if (type(j) == 1) {
        const std::int32_t c = f + 1;
        const float x = pos(1, j), y = pos(2, j), z = pos(3, j), len = pos(5, j);
        const float r1 = pos(6, j), r2 = pos(7, j), rmax = r1 > r2 ? r1 : r2;
        const std::int32_t axis = nearest_code(pos(4, j));
        m.CNAXIS(c, t) = axis;
        m.CNNSEC(c, t) = 2;
        m.CNSFLG(c, 1, t) = m.CNSFLG(c, 2, t) = 1;
        // Equal half axes make each end section a circle, of radius r1 at the start and r2 at the
        // far end.
        m.CNSAXS(c, 1, 1, t) = m.CNSAXS(c, 1, 2, t) = r1;
        m.CNSAXS(c, 2, 1, t) = m.CNSAXS(c, 2, 2, t) = r2;
        // Axis position, transverse centre (two coordinates), reference point, axis end points.
        float a0 = 0.0f, c1 = 0.0f, c2 = 0.0f;
        float ref[3] = {x, y, z}, e1[3] = {x, y, z}, e2[3] = {x, y, z};
        // Each case sets the position along the axis, the two coordinates across it, and end
        // points 0.001 beyond the cone. For a lying cone the reference point is at mid-length and
        // at the lowest z, the larger radius below the axis; for an upright one it stays at the
        // centre of the first end.
        if (axis == 1) {
          a0 = x, c1 = y, c2 = z;
          ref[0] = x + len / 2.0f, ref[2] = z - rmax;
          e1[0] = x - 0.001f, e2[0] = x + len + 0.001f;
        } else if (axis == 2) {
          a0 = y, c1 = x, c2 = z;
          ref[1] = y + len / 2.0f, ref[2] = z - rmax;
          e1[1] = y - 0.001f, e2[1] = y + len + 0.001f;
        } else {
          a0 = z, c1 = x, c2 = y;
          e1[2] = z - 0.001f, e2[2] = z + len + 0.001f;
        }
        m.CNAPOS(c, 1, t) = a0;
        m.CNAPOS(c, 2, t) = a0 + len;
        for (std::int32_t k = 1; k <= 2; ++k) {
          m.CNCENT(c, k, 1, t) = c1;
          m.CNCENT(c, k, 2, t) = c2;
        }
        m.TKXREF(t) = ref[0];
        m.TKYREF(t) = ref[1];
        m.TKZREF(t) = ref[2];
        m.CNX1(c, t) = e1[0], m.CNY1(c, t) = e1[1], m.CNZ1(c, t) = e1[2];
        m.CNX2(c, t) = e2[0], m.CNY2(c, t) = e2[1], m.CNZ2(c, t) = e2[2];
        // Kind 3 marks a cone, so that its number is not taken for that of a plane-bounded
        // portion.
        m.CMPLST(1, entry, t) = c * add(j);
        m.CMPKND(1, entry, t) = 3;
        m.TKNCON(t) = c;
      }
    }
    XVOLADM(t);
    const float vol = m.CMVOL(1, t);
    // Written as a negation so that a NaN volume is refused as well. TOTVOL is assigned only after
    // this test, so a refused build leaves it alone.
    if (!(vol > 0.0f) || EQU4(vol, 0.0f)) {
      // Nothing to fill: no level would hold the mass.
      ierr = -1;
      return;
    }
    TOTVOL = vol;
  }
  // Both paths end here. A search takes the reference point that the tank's own build stored.
  LEVWGT(t, incl, HEEL, 1, RHO, RMASS, m.level, COG, m.TKXREF(t), m.TKYREF(t), m.TKZREF(t), 1, 1);
}

// Checks run from the tank number down to the single portions, and the first failure returns
// before CALCCOG changes the model. The tank number comes first because the next check reads CMVOL
// at ITANK.
void CALCCOG5(std::int32_t ITANK, std::int32_t NTANK, std::int32_t IBUILT, std::int32_t MXPORT,
              std::int32_t NPORT, float RMASS, float RHO, std::int32_t MAXPOR, float TRIM,
              float HEEL, std::span<const std::int32_t> ITYPE, std::span<const std::int32_t> IADD,
              std::span<const float> POSDIM, std::span<float> COG, float& TOTVOL,
              std::int32_t LUPRI, std::int32_t& IERR) {
  static constexpr std::string_view kIllegal = "*** ERROR ***. Illegal value of ";
  TankModel& m = tank_model();
  // A tank outside the arrays would be read or written past their ends.
  const bool tank_known =
      ITANK >= 1 && ITANK <= NTANK && (IBUILT != 1 || (m.allocated && ITANK <= m.NTANK));
  if (!tank_known) {
    return refuse(LUPRI, std::string(kIllegal) + "ITANK =", fmt_i(ITANK, 6), 90, IERR);
  }
  // A search needs the tank's compartment: a tank never built (or whose build was refused)
  // holds no volume to search in.
  if (IBUILT == 1 && !(m.CMVOL(1, ITANK) > 0.0f)) {
    return refuse(LUPRI, std::string(kIllegal) + "IBUILT =", fmt_i(IBUILT, 6), 95, IERR);
  }
  if (IBUILT != 1) {
    // Each box takes two planes of each table: more portions than that would not fit.
    if (NPORT < 1 || NPORT > MXPORT || NPORT > kMaxPlanes / 2) {
      return refuse(LUPRI, std::string(kIllegal) + "NPORT =", fmt_i(NPORT, 6), 100, IERR);
    }
    // The negated comparison also refuses a NaN. A mass of 0 is accepted, while the density below
    // must be above 0.
    if (!(RMASS >= 0.0f)) {
      return refuse(LUPRI, std::string(kIllegal) + "RMASS =", fmt_g(RMASS, 14, 6), 110, IERR);
    }
    if (!(RHO > 0.0f)) {
      return refuse(LUPRI, std::string(kIllegal) + "RHO =", fmt_g(RHO, 14, 6), 120, IERR);
    }
    const Matrix1<const float> pos(POSDIM.data(), 7, NPORT);
    const View1<const std::int32_t> type(ITYPE), add(IADD);
    for (std::int32_t i = 1; i <= NPORT; ++i) {
      // One label serves all checks of a portion: 201 for the first, then 203, 206, 210 and 215
      // for the fifth.
      const std::int32_t label = 200 + i * (i + 1) / 2;
      if (type(i) != 1 && type(i) != 2) {
        return refuse(LUPRI, std::string(kIllegal) + "ITYPE =", fmt_i(type(i), 6), label, IERR);
      }
      if (add(i) != 1 && add(i) != -1) {
        return refuse(LUPRI, std::string(kIllegal) + "IADD =", fmt_i(add(i), 6), label, IERR);
      }
      if (type(i) == 1) {
        // Checked truncated and used rounded: both must name an axis.
        const float code = pos(4, i);
        // 3.5 passes the range test but rounds to 4 and is refused; 2.9 counts as axis 3. The
        // range test comes first, so a NaN never reaches nearest_code.
        const bool axis = code >= 1.0f && code < 4.0f && nearest_code(code) <= 3;
        if (!axis) {
          return refuse(LUPRI, std::string(kIllegal) + "POSDIM(4,i) =", fmt_g(code, 14, 6), label,
                        IERR);
        }
      }
      if (const Outside o = outside_value(pos, i, type(i)); o.k != 0) {
        const std::string name = "POSDIM(" + std::to_string(o.k) + "," + std::to_string(i) + ")";
        const std::string region = Line()
                                       .x(9)
                                       .a("The portion reaches")
                                       .a(fmt_f(o.value, 12, 3))
                                       .a(", outside the region of the tank model,")
                                       .a(fmt_f(o.low, 12, 3))
                                       .a(" to")
                                       .a(fmt_f(o.high, 12, 3))
                                       .str();
        // Prints the value as given, while the region line shows the coordinate reached: a cone
        // along x from 998 with length 5 reports POSDIM(5,i) = 5 and reaches 1003.
        return refuse(LUPRI, std::string(kIllegal) + name + " =", fmt_g(pos(o.k, i), 14, 6), label,
                      IERR, region);
      }
    }
  }
  // A separate status leaves the caller's IERR untouched when the call succeeds.
  std::int32_t status = 0;
  // CALCCOG takes its integers in another order than this function, with MAXPOR and NTANK right
  // after ITANK; they share one type, so the compiler would not notice a swap.
  CALCCOG(ITANK, MAXPOR, NTANK, IBUILT, MXPORT, NPORT, ITYPE, IADD, POSDIM, RMASS, RHO, TRIM, HEEL,
          COG, TOTVOL, status);
  if (status < 0) {
    refuse(LUPRI, std::string(kIllegal) + "TOTVOL =", fmt_g(m.CMVOL(1, ITANK), 14, 6), 300, IERR);
  }
}

}  // namespace orva
