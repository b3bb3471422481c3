/*
 * Turns a station's points into a closed polygon in the model's shared section area, trims it to a
 * portion's limits and measures it. SECTAREA drives the sequence: it picks a station, has PREPSECT
 * rebuild the polygon, applies PORSECT for the four sides and integrates what remains. PREPSECT
 * must come first, since the cuts work on the polygon it leaves behind. STATDEL is independent of
 * this and closes the gap in the station table.
 */
#include "tanks/station_sections.h"

#include <cmath>

#include "base/views.h"
#include "tanks/section_polygon.h"
#include "tanks/station_points.h"
#include "tanks/tank_helpers.h"
#include "tanks/tank_model.h"

namespace orva {

void PREPSECT(std::int32_t IST, std::int32_t& IMODE) {
  TankModel& m = tank_model();
  StationTable& st = m.st();
  SectionPolygon& s = m.sec;
  // The station number is tested before its last point is read.
  if (IST < 1 || IST > st.NSTAT || st.NSPNT(IST) < 2) {
    s.NSECP = 0;
    IMODE = 1;
    return;
  }
  // Uses the last point's stored second value, not its resolved z as STATPT would give it.
  const float ztop = st.SPVAL2(IST, st.NSPNT(IST)) + 99.0f;
  s.NSECP = 0;
  float zmin = 999.9f;
  float ylast = 0.0f;
  const auto put = [&s](float y, float z, std::int32_t code) {
    ++s.NSECP;
    s.YSECP(s.NSECP) = y;
    s.ZSECP(s.NSECP) = z;
    s.KSECP(s.NSECP) = code;
  };
  for (std::int32_t ipt = 1; ipt <= st.NSPNT(IST); ++ipt) {
    float y = 0.0f, z = 0.0f;
    std::int32_t code = 0, ierr = 0;
    STATPT(IST, ipt, y, z, code, ierr);
    // An unresolved reference is left out and the outline joins its neighbours directly.
    if (ierr != 0) continue;
    zmin = std::fmin(zmin, z);
    ylast = y;
    put(y, z, code);
  }
  put(ylast, ztop, 1);
  if (s.NSECP < 2 || ztop <= zmin) {
    s.NSECP = 0;
    IMODE = 1;
    return;
  }
  IMODE = 0;
  // The offset shows only near zero: y 0 becomes -1e-11, while y 1 rounds back to 1 in single
  // precision.
  const float ycl = static_cast<float>(static_cast<double>(s.YSECP(1)) - 1.0e-11);
  const float z1 = s.ZSECP(1);
  put(ycl, ztop, 1);
  put(ycl, z1, 1);
  if (!EQU4(s.YSECP(1), 0.0f)) put(s.YSECP(1), s.ZSECP(1), 1);
}

void PORSECT(std::int32_t IPORT, std::int32_t ISIDE, std::span<const std::int32_t> LIM) {
  TankModel& m = tank_model();
  PlaneTable& p = m.planes;
  const View1<const std::int32_t> lim(LIM);
  if (ISIDE < 1 || ISIDE > 4) return;
  // Sides 1 to 4 use limits 3 to 6; the first two limits are the x planes, which do not cut a
  // section.
  const std::string& name = p.PLNAM(IPORT, ISIDE + 2);
  std::int32_t ierr = 0;
  // A cut that cannot be made leaves the section as it was.
  if (ISIDE == 1 || ISIDE == 3) {
    if (!TXTEQU(name, 1, "Z", 1, 1)) return;
    const float z = p.ZPL(lim(ISIDE + 2));
    CUTSEC(0.0f, z, 10.0f, z, ISIDE, ierr);
  } else if (TXTEQU(name, 1, "Y", 1, 1)) {
    const float y = p.YPL(lim(ISIDE + 2));
    CUTSEC(y, 0.0f, y, 10.0f, ISIDE, ierr);
  }
  // An inner limit "cl": the half section already ends at the centre plane.
}

void SECTAREA(float X, float& AREA, float& YC, float& ZC, std::span<const std::int32_t> LIM,
              std::int32_t IPORT) {
  TankModel& m = tank_model();
  StationTable& st = m.st();
  std::int32_t ist = 0;
  for (std::int32_t i = 1; i <= st.NSTAT; ++i) {
    if (EQU4(st.XSTAT(i), X)) ist = i;
  }
  // Without a matching station the nearest one is used whole, with no interpolation: x 0.9 takes
  // the section at 1.0. Of two equally near, the lower number wins.
  if (ist == 0) {
    float best = 999.99f;
    for (std::int32_t i = 1; i <= st.NSTAT; ++i) {
      const float d = std::fabs(X - st.XSTAT(i));
      if (d < best) {
        best = d;
        ist = i;
      }
    }
  }
  AREA = 0.0f;
  YC = 0.0f;
  ZC = 0.0f;
  if (ist == 0) {
    m.sec.NSECP = 0;
    return;
  }
  std::int32_t imode = -1;
  PREPSECT(ist, imode);
  for (std::int32_t side = 1; side <= 4; ++side) PORSECT(IPORT, side, LIM);
  double a = 0.0, my = 0.0, mz = 0.0;
  INCAREA(m.sec.NSECP, a, my, mz);
  AREA = static_cast<float>(a);
  // The centroid is a moment over the area, so a zero area must skip the division and leaves it at
  // 0.
  if (std::fabs(AREA) > 0.0f) {
    YC = static_cast<float>(my / a);
    ZC = static_cast<float>(mz / a);
  }
}

void STATDEL(std::int32_t IST, std::int32_t& ierr) {
  StationTable& st = tank_model().st();
  if (st.NSTAT <= 0) {
    ierr = -1;
    return;
  }
  // An IST below 1 deletes the first station; at or above NSTAT the loop does nothing and the last
  // one is cleared below.
  for (std::int32_t k = IST < 1 ? 1 : IST; k <= st.NSTAT - 1; ++k) {
    st.XSTAT(k) = st.XSTAT(k + 1);
    st.NSPNT(k) = st.NSPNT(k + 1);
    // All places are copied, not just NSPNT of them, so a longer station leaves no remains behind
    // a shorter one.
    for (std::int32_t j = 1; j <= kMaxStationPoints; ++j) {
      st.SPVAL1(k, j) = st.SPVAL1(k + 1, j);
      st.SPVAL2(k, j) = st.SPVAL2(k + 1, j);
      st.SPCODE(k, j) = st.SPCODE(k + 1, j);
    }
  }
  const std::int32_t n = st.NSTAT;
  st.XSTAT(n) = 0.0f;
  st.NSPNT(n) = 0;
  for (std::int32_t j = 1; j <= kMaxStationPoints; ++j) {
    st.SPVAL1(n, j) = 0.0f;
    st.SPVAL2(n, j) = 0.0f;
    st.SPCODE(n, j) = 0.0f;
  }
  --st.NSTAT;
  ierr = 0;
}

}  // namespace orva
