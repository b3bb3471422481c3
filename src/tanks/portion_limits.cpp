/*
 * Finds how far a portion reaches along x and the point at which each end closes. For a cone
 * FINDPLIM searches the outlines set by APORPROF; for a plane-bounded portion it measures the
 * section at both x planes and calls LONGLIMS where one is empty. The first call stores the
 * results per portion and tank for cached calls to read. For planes it also leaves stations at the
 * limits in the shared table, where PORINT uses them.
 */
#include "tanks/portion_limits.h"

#include <array>
#include <string>
#include <string_view>

#include "base/views.h"
#include "tanks/station_insertion.h"
#include "tanks/station_sections.h"
#include "tanks/tank_helpers.h"
#include "tanks/tank_model.h"

namespace orva {

// The sections fill points 2 to n + 1 of each outline, between the cone's two end points, so all
// four outlines meet at both ends.
void APORPROF(std::int32_t ITANK, std::int32_t IPORT) {
  TankModel& m = tank_model();
  const std::int32_t t = ITANK, c = IPORT;
  const std::int32_t n = m.CNNSEC(c, t);
  m.CNPRFN(t) = n + 2;
  const auto set = [&](std::int32_t i, float x, float y, float z) {
    for (auto* prf : {&m.CPRF01_, &m.CPRF02_, &m.CPRF03_, &m.CPRF04_}) {
      prf->at(Where::current(), i, 1, t) = x;
      prf->at(Where::current(), i, 2, t) = y;
      prf->at(Where::current(), i, 3, t) = z;
    }
  };
  set(1, m.CNX1(c, t), m.CNY1(c, t), m.CNZ1(c, t));
  set(n + 2, m.CNX2(c, t), m.CNY2(c, t), m.CNZ2(c, t));
  const std::int32_t axis = m.CNAXIS(c, t);
  for (std::int32_t k = 1; k <= n; ++k) {
    if (m.CNSFLG(c, k, t) != 1 || axis < 1 || axis > 3) continue;
    const float a = m.CNAPOS(c, k, t);
    const float c1 = m.CNCENT(c, k, 1, t), c2 = m.CNCENT(c, k, 2, t);
    const float s1 = m.CNSAXS(c, k, 1, t), s2 = m.CNSAXS(c, k, 2, t);
    // Points (x, y, z) of outlines 1..4.
    using Point = std::array<float, 3>;
    std::array<Point, 4> pts{};
    if (axis == 1) {
      pts = {Point{a, c1 + s1, c2}, Point{a, c1 - s1, c2}, Point{a, c1, c2 - s2},
             Point{a, c1, c2 + s2}};
    } else if (axis == 2) {
      // Across and upright cones both put the high x side in outline 3 and the low one in outline
      // 4, which FINDPLIM and PORINT rely on. Centre x 5 and half axis 2 give 7 and 3.
      pts = {Point{c1, a, c2 - s2}, Point{c1, a, c2 + s2}, Point{c1 + s1, a, c2},
             Point{c1 - s1, a, c2}};
    } else {
      pts = {Point{c1, c2 + s2, a}, Point{c1, c2 - s2, a}, Point{c1 + s1, c2, a},
             Point{c1 - s1, c2, a}};
    }
    const View1<Point> outline(pts);
    std::int32_t o = 0;
    for (auto* prf : {&m.CPRF01_, &m.CPRF02_, &m.CPRF03_, &m.CPRF04_}) {
      ++o;
      const View1<float> q(outline(o));
      for (std::int32_t j = 1; j <= 3; ++j) prf->at(Where::current(), k + 1, j, t) = q(j);
    }
  }
}

// Probes X until the area lies between 0.0005 and 0.001, first in fixed steps, then inside a
// bracket. Probe 99 ends the search with X as it stands. Either way the last probe's station stays
// in the table.
void LONGLIMS(std::int32_t IEND, float& X, float& YC, float& ZC, std::span<const std::int32_t> LIM,
              std::int32_t IPORT) {
  TankModel& m = tank_model();
  const float h = m.hdr().LINLRF / 100.0f;
  const float fore_end = m.hdr().LINXAF + m.hdr().LINXLN;
  bool have_aft = false, have_fore = false;
  float xa = 0.0f, aa = 0.0f, xf = 0.0f, af = 0.0f;
  for (std::int32_t probe = 1;; ++probe) {
    std::int32_t s = 0;
    float area = 0.0f;
    STATADD2(X, s);
    SECTAREA(X, area, YC, ZC, LIM, IPORT);
    if ((area >= 0.0005f && area <= 0.001f) || probe == 99) return;
    if (s == -1) {
      // The probes leave no stations behind.
      StationTable& st = m.st();
      for (std::int32_t i = st.NSTAT; i >= 1; --i) {
        std::int32_t ierr = 0;
        if (EQU4(st.XSTAT(i), X)) STATDEL(i, ierr);
      }
    }
    // True when the limit lies fore of X: the section is still empty at the aft end, or still too
    // large at the fore end.
    const bool aft_side = IEND == 1 ? area < 0.0005f : area >= 0.0005f;
    if (aft_side) {
      have_aft = true;
      xa = X;
      aa = area;
    } else {
      have_fore = true;
      xf = X;
      af = area;
    }
    if (have_aft && have_fore) {
      // Aims at the middle of the accepted band: areas 0.0003 at x = 2 and 0.0021 at x = 2.4 give
      // 2.1. A zero area tells no distance, so the bracket is halved instead.
      X = aa > 0.0f && af > 0.0f ? RLINT(aa, 0.00075f, af, xa, xf) : (xa + xf) / 2.0f;
    } else if (have_aft) {
      const float next = xa + (IEND == 1 ? h : 2.0f * h);
      X = next < fore_end ? next : fore_end;
    } else {
      const float next = xf - h;
      X = next > m.hdr().LINXAF ? next : m.hdr().LINXAF;
    }
  }
}

void FINDPLIM(std::int32_t ITANK, std::int32_t KIND, float& XMIN, float& XMAX,
              std::span<std::int32_t> LIM, float& ZA, float& ZF, bool& OPENA, bool& OPENF,
              float& XFL, float& XAL, std::int32_t IPORT, float& YA, float& YF, bool CACHED) {
  TankModel& m = tank_model();
  const std::int32_t t = ITANK, p = IPORT;
  const View1<std::int32_t> lim(LIM);
  if (KIND == 1) {
    OPENA = OPENF = false;
    // Outlines are kept per tank, not per portion, so another cone may have replaced them; they
    // are set anew even for a cached call.
    APORPROF(t, p);
    if (CACHED) {
      XMIN = m.CLMC08(p, t);
      XMAX = m.CLMC07(p, t);
      YA = m.CLMC04(p, t);
      YF = m.CLMC03(p, t);
      ZA = m.CLMC06(p, t);
      ZF = m.CLMC05(p, t);
      m.TKWRK2(t) = m.CLMC02(p, t);
      m.TKWRK1(t) = m.CLMC01(p, t);
      for (std::int32_t k = 1; k <= 6; ++k) lim(k) = m.CLMC09(p, k, t);
      return;
    }
    m.TKWRK2(t) = -99.999f;
    m.TKWRK1(t) = 999.999f;
    XMIN = 999.999f;
    XMAX = -99.999f;
    for (std::int32_t i = 1; i <= m.CNPRFN(t); ++i) {
      if (m.CPRF04(i, 1, t) < XMIN) {
        XMIN = m.CPRF04(i, 1, t);
        YA = m.CPRF04(i, 2, t);
        ZA = m.CPRF04(i, 3, t);
      }
      if (m.CPRF03(i, 1, t) > XMAX) {
        XMAX = m.CPRF03(i, 1, t);
        YF = m.CPRF03(i, 2, t);
        ZF = m.CPRF03(i, 3, t);
      }
    }
    for (std::int32_t k = 1; k <= 6; ++k) lim(k) = 0;
    const float lo = m.TKWRK2(t) - 0.001f, hi = m.TKWRK1(t) + 0.001f;
    // The range is kept clipped to the bounds widened by 0.001, the ends cone_stations_across also
    // sets. An XMIN of -120 is returned now but kept as -100.
    m.CLMC08(p, t) = XMIN > lo ? XMIN : lo;
    m.CLMC07(p, t) = XMAX < hi ? XMAX : hi;
    m.CLMC04(p, t) = YA;
    m.CLMC06(p, t) = ZA;
    m.CLMC03(p, t) = YF;
    m.CLMC05(p, t) = ZF;
    m.CLMC02(p, t) = m.TKWRK2(t);
    m.CLMC01(p, t) = m.TKWRK1(t);
    for (std::int32_t k = 1; k <= 6; ++k) m.CLMC09(p, k, t) = 0;
    return;
  }
  if (CACHED) {
    XMIN = m.PLMC07(p, t);
    XMAX = m.PLMC06(p, t);
    YA = m.PLMC03(p, t);
    YF = m.PLMC02(p, t);
    ZA = m.PLMC05(p, t);
    ZF = m.PLMC04(p, t);
    XAL = m.PLMC01(p, t);
    XFL = m.PLMC08(p, t);
    OPENA = m.PSCC10(p, t) != 0;
    OPENF = m.PSCC09(p, t) != 0;
    for (std::int32_t k = 1; k <= 6; ++k) lim(k) = m.PLMC09(p, k, t);
    return;
  }
  PlaneTable& pl = m.planes;
  for (std::int32_t k = 1; k <= 6; ++k) {
    // The name padded to 25 characters, read as a number.
    std::array<char, 25> name{};
    name.fill(' ');
    const std::string& word = pl.PLNAM(p, k);
    for (std::size_t i = 0; i < word.size() && i < name.size(); ++i) name[i] = word[i];
    float v = 0.0f;
    CHREAL(std::string_view(name.data(), name.size()), v);
    // The number in the name picks the plane: "x2" gives 2, while "cl", without a number, gives 0.
    lim(k) = static_cast<std::int32_t>(v);
  }
  std::int32_t s = 0;
  float area = 0.0f;
  XAL = pl.XPL(lim(1));
  STATADD2(XAL, s);
  SECTAREA(XAL, area, YA, ZA, LIM, p);
  if (area <= 0.0f) LONGLIMS(1, XAL, YA, ZA, LIM, p);
  OPENA = false;
  XFL = pl.XPL(lim(2));
  STATADD2(XFL, s);
  SECTAREA(XFL, area, YF, ZF, LIM, p);
  if (area <= 0.0f) LONGLIMS(2, XFL, YF, ZF, LIM, p);
  OPENF = false;
  const float xa0 = pl.XPL(lim(1)), xf0 = pl.XPL(lim(2));
  // A search that ran past the opposite plane found no section within the portion, so the limit
  // returns to its own plane. With planes at 2 and 7, an XAL of 7.5 goes back to 2.
  if (xf0 <= XAL) XAL = xa0;
  // The margin keeps the limit station inside the range, since PORINT empties stations outside
  // XMIN..XMAX; 2 becomes 1.9989.
  XMIN = XAL - 0.0011f;
  if (XFL <= xa0) XFL = xf0;
  XMAX = XFL + 0.0011f;
  m.PLMC01(p, t) = XAL;
  m.PLMC08(p, t) = XFL;
  m.PLMC07(p, t) = XMIN;
  m.PLMC06(p, t) = XMAX;
  m.PLMC03(p, t) = YA;
  m.PLMC05(p, t) = ZA;
  m.PLMC02(p, t) = YF;
  m.PLMC04(p, t) = ZF;
  for (std::int32_t k = 1; k <= 6; ++k) m.PLMC09(p, k, t) = lim(k);
  m.PSCC05(p, t) = m.PSCC06(p, t) = m.PSCC07(p, t) = m.PSCC08(p, t) = 0;
  m.PSCC10(p, t) = OPENA ? 1 : 0;
  m.PSCC09(p, t) = OPENF ? 1 : 0;
}

}  // namespace orva
