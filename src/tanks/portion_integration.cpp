/*
 * Computes volume and centroid of one tank portion by slicing it at stations along x. PORINT takes
 * the limits from FINDPLIM, sets up stations and builds one polygon per station in the model's
 * shared section, m.sec. Each polygon is stored before the waterline cuts it, so later calls load
 * it and repeat only the cut and the integration. INCAREA turns a polygon into area and moments,
 * and SACINT integrates these between the end points. The station table is shared with the lines,
 * so PORINT puts it back before returning.
 */
#include "tanks/portion_integration.h"

#include <array>
#include <cmath>

#include "base/views.h"
#include "tanks/area_curve.h"
#include "tanks/cone_sections.h"
#include "tanks/portion_limits.h"
#include "tanks/section_polygon.h"
#include "tanks/station_insertion.h"
#include "tanks/station_sections.h"
#include "tanks/tank_helpers.h"
#include "tanks/tank_model.h"

namespace orva {
namespace {

// Section cache of one portion kind: flag, station count, station x, point count, points.
struct Cache {
  TankArray<std::int32_t, 2>& done;
  TankArray<float, 5>& pts;
  TankArray<float, 3>& xs;
  TankArray<std::int32_t, 3>& npts;
};

// Stations of a cone across or upright: cosine spacing over XMIN..XMAX, within TKWRK2..TKWRK1.
void cone_stations_across(TankModel& m, std::int32_t t, float& xmin, float& xmax) {
  StationTable& st = m.st();
  // The spacing rests on the range as passed in, so it is copied before xmin is moved below.
  const float x0 = xmin, len = xmax - xmin;
  const auto at = [&](std::int32_t k) {
    // The angle step is pi / 47: k = 1 gives x0, k = 48 gives x0 + len, and stations crowd towards
    // both ends.
    return x0 + (1.0f - std::cos(static_cast<float>(k - 1) * 0.0668424f)) / 2.0f * len;
  };
  std::int32_t n = 1;
  if (m.TKWRK2(t) > at(1)) {
    st.XSTAT(1) = m.TKWRK2(t);
    xmin = m.TKWRK2(t) - 0.001f;
  } else {
    st.XSTAT(1) = at(1);
    xmin = at(1);
  }
  for (std::int32_t k = 2; k <= kMaxStations; ++k) {
    if (at(k) > st.XSTAT(n) && n < kMaxStations) st.XSTAT(++n) = at(k);
  }
  if (at(kMaxStations) > m.TKWRK1(t)) {
    if (n < kMaxStations) ++n;
    st.XSTAT(n) = m.TKWRK1(t);
    xmax = m.TKWRK1(t) + 0.001f;
  } else {
    xmax = st.XSTAT(n);
  }
  st.NSTAT = n;
}

// Stations of a cone along x: its defining sections, then evenly spaced ones between them.
void cone_stations_along(TankModel& m, std::int32_t c, std::int32_t t, float xmin, float xmax) {
  StationTable& st = m.st();
  const std::int32_t ns = m.CNNSEC(c, t);
  st.NSTAT = ns;
  for (std::int32_t i = 1; i <= ns; ++i) st.XSTAT(i) = m.CNAPOS(c, i, t);
  // With two defining sections the range is cut into 47 steps, whose 46 inner points bring the
  // table to 48 stations.
  const float dx = (xmax - xmin) / static_cast<float>(49 - st.NSTAT);
  if (EQU4(dx, 0.0f)) return;
  const auto k_max = static_cast<std::int32_t>(((xmax - dx + 0.00001f) - (xmin + dx) + dx) / dx);
  for (std::int32_t k = 1; k <= k_max && st.NSTAT < kMaxStations; ++k) {
    const float x = xmin + static_cast<float>(k) * dx;
    // Starting at 2 keeps the first defining section as station 1; the shift below runs from the
    // top down so that no station is overwritten.
    std::int32_t j = 2;
    while (j <= st.NSTAT && x > st.XSTAT(j)) ++j;
    for (std::int32_t i = st.NSTAT; i >= j; --i) st.XSTAT(i + 1) = st.XSTAT(i);
    st.XSTAT(j) = x;
    ++st.NSTAT;
  }
}

// Thins SECPTS to the points a stored section may hold.
void reduce(SectionPolygon& s) {
  for (std::int32_t target = s.NSECP - 1; target >= kMaxSectionPoints; --target) {
    bool short_list = false;
    std::int32_t ierr = 0;
    ERSECPTS(target, 1, short_list, ierr);
  }
}

void store(Cache& cache, SectionPolygon& s, std::int32_t p, std::int32_t ist, std::int32_t t,
           float x) {
  // A section whose points all span large triangles may stay longer: keep what fits, closed.
  std::int32_t n = s.NSECP < kMaxSectionPoints ? s.NSECP : kMaxSectionPoints;
  if (s.NSECP > kMaxSectionPoints) {
    s.YSECP(n) = s.YSECP(1);
    s.ZSECP(n) = s.ZSECP(1);
    // The caller integrates this same shortened polygon, so the first call and the cached ones
    // agree.
    s.NSECP = n;
  }
  for (std::int32_t i = 1; i <= n; ++i) {
    cache.pts.at(Where::current(), p, ist, i, 1, t) = s.YSECP(i);
    cache.pts.at(Where::current(), p, ist, i, 2, t) = s.ZSECP(i);
  }
  cache.npts.at(Where::current(), p, ist, t) = n;
  cache.xs.at(Where::current(), p, ist, t) = x;
}

void load(Cache& cache, SectionPolygon& s, std::int32_t p, std::int32_t ist, std::int32_t t,
          float& x) {
  const std::int32_t n = cache.npts.at(Where::current(), p, ist, t);
  s.NSECP = n;
  for (std::int32_t i = 1; i <= n; ++i) {
    s.YSECP(i) = cache.pts.at(Where::current(), p, ist, i, 1, t);
    s.ZSECP(i) = cache.pts.at(Where::current(), p, ist, i, 2, t);
  }
  x = cache.xs.at(Where::current(), p, ist, t);
}

// The x where the square root of the area, or the parabola through three stations, reaches 0
// beyond the end station `e` (neighbours e + d, e + 2d).
void refine_end(View1<float> area, StationTable& st, std::int32_t e, std::int32_t d, bool three,
                float xe, float& lim) {
  const bool aft = d > 0;
  const auto inside = [&](float x) { return aft ? x < xe : x > xe; };
  const auto tighter = [&](float x) { return aft ? std::fmax(x, lim) : std::fmin(x, lim); };
  if (area(e + d) > area(e)) {
    // Near a pointed end the area grows with the square of the distance, so its root runs nearly
    // straight. Areas 1 at x = 2 and 4 at x = 3 have roots 1 and 2, which reach 0 at x = 1.
    const float x0 =
        RLINT(std::sqrt(area(e)), 0.0f, std::sqrt(area(e + d)), st.XSTAT(e), st.XSTAT(e + d));
    if (inside(x0)) lim = tighter(x0);
  }
  if (three && !EQU4(area(e), area(e + 2 * d))) {
    // Through the three stations in ascending order.
    const std::int32_t i1 = aft ? e : e + 2 * d, i3 = aft ? e + 2 * d : e;
    const float v =
        AKIP(st.XSTAT(i1), st.XSTAT(e + d), st.XSTAT(i3), area(i1), area(e + d), area(i3), lim);
    // A negative value at the limit means that the area runs out before it. The crossing is taken
    // on the chord to the end station: lim = 0, v = -1 and area 3 at x = 1 give 0.25.
    if (v < 0.0f) {
      const float x1 = lim + (st.XSTAT(e) - lim) * std::fabs(v) / (area(e) - v);
      if (inside(x1)) lim = tighter(x1);
    }
  }
}

}  // namespace

void PORINT(std::int32_t ITANK, std::int32_t IPORT, float& VOL, float& XG, float& YG, float& ZG,
            std::span<float> EXT, std::int32_t MODE, bool LCONE, std::int32_t IORIENT) {
  TankModel& m = tank_model();
  StationTable& st = m.st();
  SectionPolygon& s = m.sec;
  const std::int32_t t = ITANK, p = IPORT;
  const View1<float> ext(EXT);
  Cache cache = LCONE ? Cache{m.CNCDON_, m.CSCC01_, m.CSCC02_, m.CSCC03_}
                      : Cache{m.PPCDON_, m.PSCC01_, m.PSCC02_, m.PSCC03_};
  std::int32_t& flag = cache.done.at(Where::current(), p, t);
  const bool cached = flag != 0;
  // Minima start high and maxima low, so the first point replaces them. With MODE 2 EXT comes back
  // holding these values.
  const std::array<float, 6> start = {999.999f,  -999.999f, 999.999f,
                                      -999.999f, -999.999f, 999.999f};
  for (std::int32_t k = 1; k <= 6; ++k) ext(k) = View1<const float>(start)(k);

  float xmin = 0.0f, xmax = 0.0f, za = 0.0f, zf = 0.0f, ya = 0.0f, yf = 0.0f, xfl = 0.0f,
        xal = 0.0f;
  bool opena = false, openf = false;
  std::array<std::int32_t, 6> lim{};
  FINDPLIM(t, LCONE ? 1 : 2, xmin, xmax, lim, za, zf, opena, openf, xfl, xal, p, ya, yf, cached);
  // Stations skipped in the loop below never write an area, so the zeros set here are what marks
  // them as empty.
  m.secprp = SectionProperties{};
  const View1<float> area(m.secprp.SECARE), secy(m.secprp.SECCY), secz(m.secprp.SECCZ);

  if (!cached) {
    if (LCONE) {
      if (m.CNAXIS(p, t) == 1) {
        cone_stations_along(m, p, t, xmin, xmax);
      } else {
        cone_stations_across(m, t, xmin, xmax);
      }
    } else if (st.NSTAT < 40) {
      // Fewer than 40 stations keep the divisor at 7 or more. Six stations give 40 steps and 39
      // inner points, at most 45 stations in all.
      const float dx = (xmax - xmin) / static_cast<float>(46 - st.NSTAT);
      if (!EQU4(dx, 0.0f)) {
        const auto k_max =
            static_cast<std::int32_t>(((xmax - dx + 0.00001f) - (xmin + dx) + dx) / dx);
        for (std::int32_t k = 1; k <= k_max; ++k) {
          std::int32_t ierr = 0;
          STATADD2(xmin + static_cast<float>(k) * dx, ierr);
        }
      }
    }
  }
  std::int32_t& stored_count = LCONE ? m.CNWRK2(p, t) : m.PSCC04(p, t);
  // The cache follows the station numbering of the first call, so that count is kept with it; on
  // later calls st.NSTAT belongs to the lines.
  if (!cached) stored_count = st.NSTAT;
  const std::int32_t nstpor = stored_count;
  const std::array<double, 4>& fs = m.FSPLAN;
  const bool upright = IORIENT == 1 || IORIENT == 3;

  for (std::int32_t ist = 1; ist <= nstpor; ++ist) {
    if (cached) {
      load(cache, s, p, ist, t, st.XSTAT(ist));
    } else if (LCONE) {
      ABSSNITT(t, ist, lim, p);
      if (s.NSECP > kMaxSectionPoints) reduce(s);
      store(cache, s, p, ist, t, st.XSTAT(ist));
    } else if (st.XSTAT(ist) < xmin || st.XSTAT(ist) > xmax) {
      // The table also holds stations of the lines outside the portion. They are stored empty so
      // that station numbers and cache stay in step.
      s.NSECP = 0;
      store(cache, s, p, ist, t, st.XSTAT(ist));
      continue;
    } else {
      std::int32_t imode = -1;
      PREPSECT(ist, imode);
      for (std::int32_t side = 1; side <= 4; ++side) PORSECT(p, side, lim);
      if (s.NSECP > kMaxSectionPoints) reduce(s);
      store(cache, s, p, ist, t, st.XSTAT(ist));
    }
    double a = 0.0, my = 0.0, mz = 0.0;
    if (MODE == 0) {
      if (s.NSECP >= 3) {
        for (std::int32_t i = 1; i <= s.NSECP; ++i) {
          ext(3) = std::fmin(ext(3), s.ZSECP(i));
          ext(4) = std::fmax(ext(4), s.YSECP(i));
          ext(5) = std::fmax(ext(5), s.ZSECP(i));
          ext(6) = std::fmin(ext(6), s.YSECP(i));
        }
      }
      if (s.NSECP >= 1) INCAREA(s.NSECP, a, my, mz);
    } else if (MODE == 2 && s.NSECP >= 1) {
      // The waterline in the station plane, by two of its points.
      const double x = st.XSTAT(ist);
      float y1 = 0.0f, z1 = 0.0f, y2 = 0.0f, z2 = 0.0f;
      if (upright) {
        y2 = 10.0f;
        // The plane is fs[0] x + fs[1] y + fs[2] z = fs[3]. For (0, -50, 50, 100) the two points
        // (y, z) are (0, 2) and (10, 12).
        z1 = static_cast<float>((fs[3] - fs[0] * x) / fs[2]);
        z2 = static_cast<float>((fs[3] - fs[0] * x - 10.0 * fs[1]) / fs[2]);
      } else {
        z2 = 10.0f;
        // At a heel of exactly 90 degrees either way the surface stands upright and fs[2] cannot
        // be the divisor, so y is solved at z = 0 and z = 10.
        y1 = static_cast<float>((fs[3] - fs[0] * x) / fs[1]);
        y2 = static_cast<float>((fs[3] - fs[0] * x - 10.0 * fs[2]) / fs[1]);
      }
      std::int32_t ierr = 0;
      CUTSEC(y1, z1, y2, z2, IORIENT, ierr);
      INCAREA(s.NSECP, a, my, mz);
    }
    area(ist) = static_cast<float>(a);
    if (!EQU4(area(ist), 0.0f)) {
      secy(ist) = static_cast<float>(my / a);
      secz(ist) = static_cast<float>(mz / a);
    }
  }

  std::int32_t first = 0, last = 0;
  for (std::int32_t i = 1; i <= nstpor; ++i) {
    if (area(i) > 0.0f) {
      if (first == 0) first = i;
      last = i;
    }
  }
  if (first == 0) {
    // With no wetted station first lies past last, so the difference below is negative and neither
    // end is refined.
    first = kMaxStations;
    last = 1;
  }
  if (!LCONE) {
    if (last - first >= 1) {
      if (opena || MODE > 0)
        refine_end(area, st, first, 1, last - first > 1, st.XSTAT(first), xmin);
      if (openf || MODE > 0) refine_end(area, st, last, -1, last - first > 1, st.XSTAT(last), xmax);
    }
    if (MODE == 2 && upright) {
      // The end points have to lie on the surface at the refined limits, so this must follow
      // refine_end.
      za = static_cast<float>((fs[3] - fs[0] * xmin - fs[1] * ya) / fs[2]);
      zf = static_cast<float>((fs[3] - fs[0] * xmax - fs[1] * yf) / fs[2]);
    }
  } else if (m.CNAXIS(p, t) == 3 && MODE == 2 && upright) {
    // Where the free surface meets the outline of an upright cone beyond the wetted stations.
    const float lrf = m.hdr().LINLRF;
    // The surface is passed to LINCROSS as a line in the plane y = 0. That second line is
    // unlimited, so a code of 0 or more only says that the crossing lies on the outline segment.
    const auto z0 = static_cast<float>(fs[3] / fs[2]);
    const auto z1 = static_cast<float>((fs[3] - fs[0] * lrf) / fs[2]);
    const float xf_wet = st.XSTAT(first), xl_wet = st.XSTAT(last);
    for (std::int32_t k = 1; k <= m.CNPRFN(t) - 1; ++k) {
      float x = 0.0f, z = 0.0f;
      std::int32_t code = 0;
      LINCROSS(m.CPRF04(k, 1, t), m.CPRF04(k, 3, t), m.CPRF04(k + 1, 1, t), m.CPRF04(k + 1, 3, t),
               0.0f, z0, lrf, z1, x, z, code);
      if (code >= 0 && x < xf_wet) xmin = std::fmax(x, m.TKWRK2(t));
      LINCROSS(m.CPRF03(k, 1, t), m.CPRF03(k, 3, t), m.CPRF03(k + 1, 1, t), m.CPRF03(k + 1, 3, t),
               0.0f, z0, lrf, z1, x, z, code);
      if (code >= 0 && x > xl_wet) xmax = std::fmin(x, m.TKWRK1(t));
    }
  }

  if (MODE == 0) {
    ext(1) = xmin;
    ext(2) = xmax;
  }
  const std::int32_t nstat = st.NSTAT;
  // The sum must run over the portion's own stations, whose number can differ from that of the
  // lines on a cached call.
  st.NSTAT = nstpor;
  SACINT(xmin, xmax, ya, yf, za, zf, VOL, XG, YG, ZG, m.sacint_middle, 0, 0, 0);
  st.NSTAT = nstat;
  if (cached) {
    // Loading stored sections moved only station positions.
    restore_station_positions();
  } else {
    // Raised only now that every station is stored. While it stays set, changed planes or cone
    // sections do not reach the cached polygons.
    flag = 1;
    // The first call may have added stations, so more than their positions has to be put back.
    RLINBUF();
  }
}

}  // namespace orva
