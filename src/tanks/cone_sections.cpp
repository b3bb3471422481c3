/*
 * Cuts a cone portion at a station's x and leaves the closed outline in the shared polygon m.sec.
 * ABSSNITT picks ellipse or band by the cone's axis; both empty the polygon and append points
 * through put, and restart then rotates the result and removes repeats. The band case also reads
 * the outlines CPRF03_ and CPRF04_, so these must be set before a cone that does not run along x
 * is cut.
 */
#include "tanks/cone_sections.h"

#include <array>
#include <cmath>

#include "base/views.h"
#include "tanks/section_polygon.h"
#include "tanks/tank_helpers.h"
#include "tanks/tank_model.h"

namespace orva {
namespace {

// Crossings beyond this count are skipped, as are levels beyond the next one. With rising section
// positions band makes about 145 levels plus at most one per section, well below 300.
constexpr std::int32_t kMaxCrossings = 32;
constexpr std::int32_t kMaxLevels = 300;

// A level of the cone: position along the axis, semi-axes, centre.
struct Level {
  // In band, a1 and c1 lie along x, and a2 and c2 along the other cross direction: y for an
  // upright cone, z for one across.
  float u = 0.0f, a1 = 0.0f, a2 = 0.0f, c1 = 0.0f, c2 = 0.0f;
};

void put(SectionPolygon& s, float y, float z) {
  // A full polygon drops further points without notice.
  if (s.NSECP >= kMaxPolygon) return;
  ++s.NSECP;
  s.YSECP(s.NSECP) = y;
  s.ZSECP(s.NSECP) = z;
}

// Cone along x: the ellipse at xs, from its lowest point up the side of larger y.
void ellipse(TankModel& m, std::int32_t c, std::int32_t t, float xs) {
  // The work arrays hold 12 sections; later ones are left out.
  const std::int32_t n = m.CNNSEC(c, t) < 12 ? m.CNNSEC(c, t) : 12;
  std::array<float, 12> pos{}, yc{}, zc{}, ay{}, az{};
  const View1<float> vp(pos), vy(yc), vz(zc), va(ay), vb(az);
  for (std::int32_t k = 1; k <= n; ++k) {
    vp(k) = m.CNAPOS(c, k, t);
    vy(k) = m.CNCENT(c, k, 1, t);
    vz(k) = m.CNCENT(c, k, 2, t);
    va(k) = m.CNSAXS(c, k, 1, t);
    vb(k) = m.CNSAXS(c, k, 2, t);
  }
  float y0 = 0.0f, z0 = 0.0f, a = 0.0f, b = 0.0f;
  LO_LIN(n, pos, yc, xs, y0);
  LO_LIN(n, pos, zc, xs, z0);
  LO_LIN(n, pos, ay, xs, a);
  LO_LIN(n, pos, az, xs, b);
  const float zb = z0 - b, h = 2.0f * b;
  SectionPolygon& s = m.sec;
  s.NSECP = 0;
  put(s, y0, zb);
  for (std::int32_t k = 1; k <= 143; ++k) {
    // The factor is 2.5 degrees in radians, so 144 steps go round once and k = 72 is the top,
    // where the side changes. Heights follow the cosine, which crowds points near the bottom and
    // top, where the outline turns fastest. At k = 36 the angle is 90 degrees, z equals z0 and w
    // equals a.
    const float theta = static_cast<float>(k) * 0.0436332f;
    const float z = zb + h * (1.0f - std::cos(theta)) / 2.0f;
    const float q = (z - z0) / b;
    // fmax also turns the 0/0 of a section of no height into the floor.
    const float w = a * std::sqrt(std::fmax(1.0e-8f, 1.0f - q * q));
    put(s, k <= 72 ? y0 + w : y0 - w, z);
  }
  put(s, y0, zb);
}

// Cone across (axis 2) or upright (axis 3): between the crossings of x = xs with its outlines.
void band(TankModel& m, std::int32_t c, std::int32_t t, float xs, std::int32_t axis) {
  SectionPolygon& s = m.sec;
  s.NSECP = 0;
  std::array<float, kMaxCrossings> cy{}, cz{};
  const View1<float> ycr(cy), zcr(cz);
  std::int32_t nc = 0;
  for (std::int32_t i = 1; i <= m.CNPRFN(t) - 1; ++i) {
    // Crossings are stored segment by segment in the order found, and the path built further down
    // visits them in that order.
    for (auto* prf : {&m.CPRF04_, &m.CPRF03_}) {
      const auto at = [&](std::int32_t p, std::int32_t j) -> float {
        return prf->at(Where::current(), p, j, t);
      };
      // First the plane of the level coordinate, then the other coordinate at the crossing.
      const std::int32_t first = axis == 3 ? 3 : 2, second = axis == 3 ? 2 : 3;
      float xc = 0.0f, u = 0.0f, v = 0.0f;
      std::int32_t code = 0;
      // The points (xs, 0) and (xs, 10) fix a line of constant x. A negative code skips the
      // segment before its second coordinate is sought.
      LINCROSS(at(i, 1), at(i, first), at(i + 1, 1), at(i + 1, first), xs, 0.0f, xs, 10.0f, xc, u,
               code);
      if (code < 0) continue;
      LINCROSS(at(i, 1), at(i, second), at(i + 1, 1), at(i + 1, second), xs, 0.0f, xs, 10.0f, xc, v,
               code);
      if (nc >= kMaxCrossings) continue;
      ++nc;
      ycr(nc) = axis == 3 ? v : u;
      zcr(nc) = axis == 3 ? u : v;
    }
  }
  const std::int32_t n = m.CNNSEC(c, t);
  const float height = n >= 1 ? m.CNAPOS(c, n, t) - m.CNAPOS(c, 1, t) : 0.0f;
  // A single point stands for a station that misses the cone, (0, 0) if nothing was crossed.
  // Leaving here also keeps step below from being zero.
  if (nc < 2 || height < 0.001f) {
    put(s, nc >= 1 ? ycr(1) : 0.0f, nc >= 1 ? zcr(1) : 0.0f);
    return;
  }
  std::array<Level, kMaxLevels> lv{};
  const View1<Level> levels(lv);
  std::int32_t nl = 0;
  const auto section = [&](std::int32_t k) {
    return Level{m.CNAPOS(c, k, t), m.CNSAXS(c, k, 1, t), m.CNSAXS(c, k, 2, t),
                 m.CNCENT(c, k, 1, t), m.CNCENT(c, k, 2, t)};
  };
  const auto add = [&](const Level& l) {
    if (nl < kMaxLevels) levels(++nl) = l;
  };
  const float step = height / 145.0f;
  add(section(1));
  for (std::int32_t k = 2; k <= n; ++k) {
    const Level p = section(k - 1), q = section(k);
    const float d = q.u - p.u;
    // Sections at 0, 1 and 4 give a step of about 0.0276, hence 36 and 108 parts. Sections closer
    // than a step still count as one part, so q itself is always offered to the list.
    const auto cnt = static_cast<std::int32_t>(d / step);
    const std::int32_t parts = cnt > 1 ? cnt : 1;
    for (std::int32_t j = 1; j <= parts - 1; ++j) {
      const float u = p.u + static_cast<float>(j) * d / static_cast<float>(parts);
      add(Level{u, RLINT(p.u, u, q.u, p.a1, q.a1), RLINT(p.u, u, q.u, p.a2, q.a2),
                RLINT(p.u, u, q.u, p.c1, q.c1), RLINT(p.u, u, q.u, p.c2, q.c2)});
    }
    add(q);
  }
  const auto half_width = [&](const Level& l) {
    // Half the chord of the level's ellipse at xs: semi-axes 1.5, centre 5 and xs 5.9 give r = 0.6
    // and a half width of 1.2. A level that xs misses falls to the floor, 0.0001 of a2.
    const float r = (xs - l.c1) / l.a1;
    return l.a2 * std::sqrt(std::fmax(1.0e-8f, 1.0f - r * r));
  };
  const auto level_of = [&](std::int32_t j) { return axis == 3 ? zcr(j) : ycr(j); };
  // A level point on the side `sign` of the centre.
  const auto level_point = [&](const Level& l, float sign) {
    const float w = half_width(l);
    if (axis == 3) {
      put(s, l.c2 + sign * w, l.u);
    } else {
      // The sign is reversed against the upright case so that both paths turn the same way: out
      // along the lower z, back along the higher.
      put(s, l.u, l.c2 - sign * w);
    }
  };
  put(s, ycr(1), zcr(1));
  for (std::int32_t j = 1; j <= nc - 1; ++j) {
    const float lo = level_of(j), hi = level_of(j + 1);
    for (std::int32_t i = 1; i <= nl; ++i) {
      // This pass takes the upper end of each interval and the return pass the lower end. A level
      // lying exactly on a middle crossing is therefore put once on each side.
      if (levels(i).u > lo && levels(i).u <= hi) level_point(levels(i), 1.0f);
    }
    put(s, ycr(j + 1), zcr(j + 1));
  }
  for (std::int32_t j = nc; j >= 2; --j) {
    const float lo = level_of(j - 1), hi = level_of(j);
    for (std::int32_t i = nl; i >= 1; --i) {
      if (levels(i).u >= lo && levels(i).u < hi) level_point(levels(i), -1.0f);
    }
    put(s, ycr(j - 1), zcr(j - 1));
  }
}

// Restarts the closed polygon at its point of least y (of equal ones the lowest) and drops
// every point equal to the one before it.
void restart(TankModel& m) {
  SectionPolygon& s = m.sec;
  const std::int32_t n = s.NSECP;
  if (n < 1) return;
  // The points are copied first because put overwrites the same polygon.
  std::array<float, kMaxPolygon> wy{}, wz{};
  const View1<float> ys(wy), zs(wz);
  std::int32_t start = 1;
  float best = 999.99f, bestz = 0.0f;
  for (std::int32_t i = 1; i <= n; ++i) {
    ys(i) = s.YSECP(i);
    zs(i) = s.ZSECP(i);
    if (EQU4(ys(i), best)) {
      if (zs(i) < bestz) {
        start = i;
        bestz = zs(i);
      }
    } else if (ys(i) < best) {
      start = i;
      best = ys(i);
      bestz = zs(i);
    }
  }
  s.NSECP = 0;
  const auto keep = [&](std::int32_t i) {
    if (s.NSECP >= 1 && EQU4(ys(i), s.YSECP(s.NSECP)) && EQU4(zs(i), s.ZSECP(s.NSECP))) return;
    put(s, ys(i), zs(i));
  };
  for (std::int32_t i = start; i <= n; ++i) keep(i);
  // Running up to start inclusive closes the polygon again. Closed points A B C A with start 2
  // give B C A, then the second A is dropped as a repeat, then B.
  for (std::int32_t i = 1; i <= start; ++i) keep(i);
}

}  // namespace

void ABSSNITT(std::int32_t ITANK, std::int32_t IST, std::span<const std::int32_t> LIM,
              std::int32_t ICONE) {
  (void)LIM;
  TankModel& m = tank_model();
  const float xs = m.st().XSTAT(IST);
  const std::int32_t axis = m.CNAXIS(ICONE, ITANK);
  // Any axis other than 1 goes to band, which treats all but 3 as lying across the tank.
  if (axis == 1) {
    ellipse(m, ICONE, ITANK, xs);
  } else {
    band(m, ICONE, ITANK, xs, axis);
  }
  restart(m);
}

}  // namespace orva
