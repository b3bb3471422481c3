/*
 * Adds a station by opening a slot in the station table, building a section for it and then
 * fitting that section to the contours and knuckle lines. STATADD chooses the build: STATMAKE
 * between two stations, ADDSTEND next to an end station, or a plain two-point section outside the
 * lines. STATMAKE and ADDSTEND both resample neighbouring outlines to kResampled points, leave the
 * new section in stwork.fresh and let ERASWS thin it into the table. The shared work area means
 * one build must finish before the next starts. The slot must be cleared, and its NSPNT set,
 * before ERASWS runs, because ERASWS takes its target from NSPNT and writes no point codes.
 */
#include "tanks/station_insertion.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "base/views.h"
#include "tanks/section_polygon.h"
#include "tanks/station_points.h"
#include "tanks/tank_helpers.h"
#include "tanks/tank_model.h"

namespace orva {
namespace {

// The points of station i as a polyline at x = XSTAT(i); a point that fails to read repeats the
// one before it. With `extend`, a last point below `top` is continued straight up to it.
template <std::int32_t N>
void station_outline(std::int32_t i, PointList<N>& out, bool extend, float top) {
  // Points are appended without clearing out, which lets steep_section join an outline to a piece
  // of contour. y and z live outside the loop, so they carry the previous point over a failed
  // read.
  StationTable& st = tank_model().st();
  float y = 0.0f, z = 0.0f;
  std::int32_t code = 0, ierr = 0;
  for (std::int32_t j = 1; j <= st.NSPNT(i); ++j) {
    STATPT(i, j, y, z, code, ierr);
    out.append(st.XSTAT(i), y, z);
  }
  if (extend && st.NSPNT(i) >= 1 && z < top) out.append(st.XSTAT(i), y, top);
}

// Resamples the polyline `in` at kResampled points of equal arc length, in (y, z) or, with
// `use_x`, in three dimensions. An outline of zero length gives its one point in every place.
template <std::int32_t N>
void resample(PointList<N>& in, PointList<kResampled>& out, bool use_x) {
  out.clear();
  out.n = kResampled;
  if (in.n < 1) return;
  // Lengths are summed in double from single precision coordinates, which keeps rounding small
  // when m * step is compared with the running sum.
  const auto seg_length = [&](std::int32_t k) {
    const double dx = use_x ? static_cast<double>(in.x(k + 1)) - in.x(k) : 0.0;
    const double dy = static_cast<double>(in.y(k + 1)) - in.y(k);
    const double dz = static_cast<double>(in.z(k + 1)) - in.z(k);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
  };
  double total = 0.0;
  for (std::int32_t k = 1; k <= in.n - 1; ++k) total += seg_length(k);
  if (total <= 0.0) {
    for (std::int32_t m = 1; m <= kResampled; ++m) {
      out.x(m) = in.x(1);
      out.y(m) = in.y(1);
      out.z(m) = in.z(1);
    }
    return;
  }
  // Point m belongs at arc length (m - 1) * step. With a step of 2 and segments of length 3 and 5,
  // point 2 falls at t = 2/3 of the first and point 3 at t = (4 - 3) / 5 = 0.2 of the second.
  const double step = total / (kResampled - 1);
  out.x(1) = in.x(1);
  out.y(1) = in.y(1);
  out.z(1) = in.z(1);
  std::int32_t m = 2;
  std::int32_t last_seg = 1;
  double s0 = 0.0;
  for (std::int32_t k = 1; k <= in.n - 1 && m <= kResampled - 1; ++k) {
    const double len = seg_length(k);
    const double s1 = s0 + len;
    // A long segment can take several points and a short one none. A zero-length segment uses t =
    // 0, which avoids a division by zero.
    while (m <= kResampled - 1 && (m - 1) * step <= s1) {
      const double t = len > 0.0 ? ((m - 1) * step - s0) / len : 0.0;
      FPTLIN3(in.x(k), in.y(k), in.z(k), in.x(k + 1), in.y(k + 1), in.z(k + 1), t, out.x(m),
              out.y(m), out.z(m));
      last_seg = k;
      ++m;
    }
    s0 = s1;
  }
  for (; m <= kResampled - 1; ++m) {  // rounding at the very end only
    out.x(m) = in.x(in.n);
    out.y(m) = in.y(in.n);
    out.z(m) = in.z(in.n);
  }
  out.x(kResampled) = in.x(last_seg + 1);
  out.y(kResampled) = in.y(last_seg + 1);
  out.z(kResampled) = in.z(last_seg + 1);
}

// Moves stations from..NSTAT one place up (x, count and every point slot).
void shift_up(StationTable& st, std::int32_t from) {
  // Runs from the top down so that each station is copied before its slot is overwritten. It needs
  // NSTAT below kMaxStations and leaves NSTAT to the caller. Slot `from` keeps its old content
  // until it is cleared or rebuilt.
  for (std::int32_t k = st.NSTAT; k >= from; --k) {
    st.XSTAT(k + 1) = st.XSTAT(k);
    st.NSPNT(k + 1) = st.NSPNT(k);
    for (std::int32_t j = 1; j <= kMaxStationPoints; ++j) {
      st.SPVAL1(k + 1, j) = st.SPVAL1(k, j);
      st.SPVAL2(k + 1, j) = st.SPVAL2(k, j);
      st.SPCODE(k + 1, j) = st.SPCODE(k, j);
    }
  }
}

// Every point slot is cleared, not just the first NSPNT, because shift_up leaves the old station's
// codes behind and ERASWS stores only coordinates. Code 0 marks the new points as free.
void clear_station(StationTable& st, std::int32_t k) {
  st.XSTAT(k) = 0.0f;
  st.NSPNT(k) = 0;
  for (std::int32_t j = 1; j <= kMaxStationPoints; ++j) {
    st.SPVAL1(k, j) = 0.0f;
    st.SPVAL2(k, j) = 0.0f;
    st.SPCODE(k, j) = 0.0f;
  }
}

// The empty section of a station outside the lines: two centre-line points from the bottom to
// the top level.
void empty_section(std::int32_t k, float x) {
  // Both points get y = 0 and code 0 from clear_station, so only their levels are set here.
  TankModel& m = tank_model();
  StationTable& st = m.st();
  clear_station(st, k);
  st.XSTAT(k) = x;
  st.NSPNT(k) = 2;
  st.SPVAL2(k, 1) = m.hdr().LINZBS;
  st.SPVAL2(k, 2) = m.hdr().LINZBS + m.hdr().LINZAD;
}

// The steep-contour build of STATMAKE; false when it does not apply.
bool steep_section(std::int32_t k, float x, float xa, float xf, float za, float zf) {
  // Builds two polylines, one from each neighbouring station, and adds the contour piece between
  // the stations to the one whose first point is higher. Interpolating between them at x lets the
  // bottom follow the contour instead of a straight line between the two first points.
  TankModel& md = tank_model();
  ContourTable& ct = md.ct();
  StationWork& w = md.stwork;
  const std::int32_t n = ct.NCPNT(1);
  // zmin becomes the lowest level at which the contour crosses x; later no contour point is used
  // below it.
  float zmin = 999.99f;
  std::int32_t s = 0;
  for (std::int32_t j = 1; j <= n - 1; ++j) {
    float x1 = 0.0f, z1 = 0.0f, x2 = 0.0f, z2 = 0.0f;
    CONTPT(1, j, x1, z1, s);
    CONTPT(1, j + 1, x2, z2, s);
    if ((x1 - x) * (x2 - x) <= 0.0f) zmin = std::fmin(zmin, RLINT(x1, x, x2, z1, z2));
  }
  std::int32_t j1 = 0, j2 = 0;
  float xc = 0.0f, zc = 0.0f;
  // Finds the contour points j1..j2 between the two stations, scanning from the side with the
  // lower first point. Each scan stops at the first point beyond the far station, so it relies on
  // contour points running with rising x.
  if (za <= zf) {
    j1 = n + 1;
    j2 = n;
    for (std::int32_t j = 1; j <= n; ++j) {
      CONTPT(1, j, xc, zc, s);
      if (j1 > n && xc >= xa && zc >= za) j1 = j;
      if (xc > xf) {
        j2 = j - 1;
        break;
      }
    }
  } else {
    j2 = 0;
    j1 = 1;
    for (std::int32_t j = n; j >= 1; --j) {
      CONTPT(1, j, xc, zc, s);
      if (j2 == 0 && xc <= xf && zc >= zf) j2 = j;
      if (xc < xa) {
        j1 = j + 1;
        break;
      }
    }
  }
  // Fewer than two contour points in the gap give no usable piece, and STATMAKE falls back to the
  // plain build.
  if (j1 >= j2) return false;
  w.line_a.clear();
  w.line_b.clear();
  const float cy = ct.CONTY(1);
  if (za <= zf) {
    // Points aft of x are pulled to x, so line_b stays on the fore side and x lies between the two
    // lines. The piece runs upwards and then continues into the fore station's outline.
    for (std::int32_t j = j1; j <= j2; ++j) {
      CONTPT(1, j, xc, zc, s);
      w.line_b.append(std::fmax(xc, x), cy, std::fmax(zc, zmin));
    }
    station_outline(k + 1, w.line_b, false, 0.0f);
    station_outline(k - 1, w.line_a, false, 0.0f);
  } else {
    // The mirror case walks the contour backwards, so that its piece again starts at the low end
    // and leads into the aft station's outline.
    for (std::int32_t j = j2; j >= j1; --j) {
      CONTPT(1, j, xc, zc, s);
      w.line_a.append(std::fmin(xc, x), cy, std::fmax(zc, zmin));
    }
    station_outline(k - 1, w.line_a, false, 0.0f);
    station_outline(k + 1, w.line_b, false, 0.0f);
  }
  // Length is measured with x included, because the contour piece runs mainly along x and would be
  // too short in (y, z) alone.
  resample(w.line_a, w.aft, true);
  resample(w.line_b, w.fore, true);
  w.fresh.clear();
  w.fresh.n = kResampled;
  for (std::int32_t m = 1; m <= kResampled; ++m) {
    const float y = RLINT(w.aft.x(m), x, w.fore.x(m), w.aft.y(m), w.fore.y(m));
    w.fresh.y(m) = y < 0.0f ? 0.0f : y;
    w.fresh.z(m) = RLINT(w.aft.x(m), x, w.fore.x(m), w.aft.z(m), w.fore.z(m));
  }
  // All points before the one where the outline leaves the centre plane take that point's level.
  // Those also at y = 0 then coincide, so they measure 0 in ERASWS and are thinned early.
  for (std::int32_t f = 1; f <= kResampled - 1; ++f) {
    if (EQU4(w.fresh.y(f), 0.0f) && w.fresh.y(f + 1) > 0.0f) {
      for (std::int32_t m = 1; m <= f - 1; ++m) w.fresh.z(m) = w.fresh.z(f);
      break;
    }
  }
  return true;
}

}  // namespace

void STATADD2(float x, std::int32_t& ierr) {
  StationTable& st = tank_model().st();
  for (std::int32_t i = 1; i <= st.NSTAT; ++i) {
    // With a station at 10.0, a request for 10.0004 adds nothing, while 10.001 goes on to STATADD.
    if (std::fabs(x - st.XSTAT(i)) < 0.0005f) {
      ierr = 0;
      return;
    }
  }
  if (st.NSTAT >= kMaxStations) {
    ierr = 0;
    return;
  }
  ierr = -1;
  STATADD(x);
}

void STATADD(float x) {
  TankModel& m = tank_model();
  StationTable& st = m.st();
  const LinesHeader& h = m.hdr();
  // A full table has no room, and an empty one no neighbour to build from.
  if (st.NSTAT < 1 || st.NSTAT >= kMaxStations) return;
  std::int32_t i = 0;
  // The slot is opened and NSTAT raised before ADDSTEND runs, because it finds the new station and
  // its neighbour from NSTAT. shift_up must still see the old NSTAT.
  if (x < st.XSTAT(1)) {
    shift_up(st, 1);
    ++st.NSTAT;
    i = 1;
    if (x >= h.LINXAF) {
      clear_station(st, 1);
      ADDSTEND(x, 0);
    } else {
      empty_section(1, x);
    }
  } else if (x > st.XSTAT(st.NSTAT)) {
    ++st.NSTAT;
    i = st.NSTAT;
    clear_station(st, i);
    if (x <= h.LINXAF + h.LINXLN) {
      ADDSTEND(x, 1);
    } else {
      empty_section(i, x);
    }
  } else {
    // With stations at 0, 10 and 20, x = 12 gives i = 3: the station at 20 moves to slot 4 and the
    // new one is built between slots 2 and 4. An x equal to an existing station is not refused
    // here; STATADD2 filters that.
    for (std::int32_t k = 2; k <= st.NSTAT; ++k) {
      if (x <= st.XSTAT(k)) {
        i = k;
        break;
      }
    }
    if (i == 0) return;  // x on the only station
    shift_up(st, i);
    clear_station(st, i);
    ++st.NSTAT;
    STATMAKE(i, x);
  }
  // Centre-line points are settled before the knuckles go in, so the search below measures against
  // the corrected outline.
  CONTCTRL(i);
  std::int32_t s = 0;
  for (std::int32_t n = 1; n <= kMaxKnuckles; ++n) {
    float yk = 0.0f, zk = 0.0f;
    FINDKNPT(n, st.XSTAT(i), yk, zk, s);
    if (s != 0) continue;
    float best = 9999.9f;
    std::int32_t jwin = 0;
    for (std::int32_t j = 1; j <= st.NSPNT(i) - 1; ++j) {
      float y1 = 0.0f, z1 = 0.0f, y2 = 0.0f, z2 = 0.0f, yc = 0.0f, zc = 0.0f;
      std::int32_t code = 0, cross = 0;
      STATPT(i, j, y1, z1, code, s);
      STATPT(i, j + 1, y2, z2, code, s);
      // The line through the knuckle along (dz, -dy) is perpendicular to the segment, so its
      // crossing is the foot of the perpendicular. For the segment (0, 0) to (4, 0) and a knuckle
      // at (1, 3) the foot is (1, 0) and the distance 3. Where the foot falls outside, only the
      // distances to the two ends count.
      const float dy = y2 - y1, dz = z2 - z1;
      LINCROSS(y1, z1, y2, z2, yk, zk, yk + dz, zk - dy, yc, zc, cross);
      const float d1 = std::hypot(y1 - yk, z1 - zk);
      const float d2 = std::hypot(y2 - yk, z2 - zk);
      const float d3 = cross >= 0 && cross <= 2 ? std::hypot(yc - yk, zc - zk) : 999.99f;
      const float d = std::fmin(d1, std::fmin(d2, d3));
      // On a tie the earlier segment stays, so a knuckle nearest to a shared point is inserted
      // just before that point.
      if (d < best) {
        best = d;
        jwin = j;
      }
    }
    // A knuckle point stores its number n with code 10 instead of coordinates, which is why
    // outline points are read through STATPT here.
    if (jwin > 0) INSSTAPT(i, jwin + 1, static_cast<float>(n), 0.0f, 10.0f, s);
    // Free points on the knuckle point give way to it.
    bool deleted = true;
    // Each deletion moves the later points down, so the scan starts again. The first and last
    // points are left alone even when they lie on the knuckle.
    while (deleted) {
      deleted = false;
      for (std::int32_t j = 2; j <= st.NSPNT(i) - 1; ++j) {
        if (st.SPCODE(i, j) < 0.9f && std::fabs(st.SPVAL1(i, j) - yk) < 0.005f &&
            std::fabs(st.SPVAL2(i, j) - zk) < 0.005f) {
          DELSTAPT(i, j, s);
          deleted = true;
          break;
        }
      }
    }
  }
  ERSTAPTS(i, s);
  // An outline that starts off the centre line gets a free point at y = 0 on the level of its
  // first point.
  if (st.NSPNT(i) >= 1 && st.SPVAL1(i, 1) > 0.0f) INSSTAPT(i, 1, 0.0f, st.SPVAL2(i, 1), 0.0f, s);
}

// Slot k must already be open, with the neighbours complete in k - 1 and k + 1.
void STATMAKE(std::int32_t k, float x) {
  TankModel& md = tank_model();
  StationTable& st = md.st();
  StationWork& w = md.stwork;
  float ya = 0.0f, za = 0.0f, yf = 0.0f, zf = 0.0f;
  std::int32_t code = 0, s = 0;
  STATPT(k - 1, 1, ya, za, code, s);
  STATPT(k + 1, 1, yf, zf, code, s);
  const float xa = st.XSTAT(k - 1), xf = st.XSTAT(k + 1);
  bool built = false;
  // The steep build is tried when the first points differ more in level than the stations do in x,
  // for example stations 2 apart with first points 3 apart in z.
  if (std::fabs(xa - xf) < std::fabs(za - zf) && md.ct().NCONT == 1) {
    built = steep_section(k, x, xa, xf, za, zf);
  }
  if (!built) {
    // Outlines ending below the top are carried up to it, so that points with equal numbers match
    // at comparable heights.
    const float top = md.hdr().LINZBS + md.hdr().LINZAD;
    w.outline.clear();
    station_outline(k - 1, w.outline, true, top);
    resample(w.outline, w.aft, false);
    w.outline.clear();
    station_outline(k + 1, w.outline, true, top);
    resample(w.outline, w.fore, false);
    w.fresh.clear();
    w.fresh.n = kResampled;
    for (std::int32_t m = 1; m <= kResampled; ++m) {
      w.fresh.y(m) = RLINT(xa, x, xf, w.aft.y(m), w.fore.y(m));
      w.fresh.z(m) = RLINT(xa, x, xf, w.aft.z(m), w.fore.z(m));
    }
  }
  st.XSTAT(k) = x;
  // The new count is the mean of the neighbours' counts plus one, held within 10 to 90: 12 and 15
  // give 27 / 2 + 1 = 14, while 4 and 6 give 6 and so 10.
  std::int32_t n = (st.NSPNT(k - 1) + st.NSPNT(k + 1)) / 2 + 1;
  n = n < 10 ? 10 : (n > 90 ? 90 : n);
  st.NSPNT(k) = n;
  ERASWS(k, s);
}

void ERASWS(std::int32_t i, std::int32_t& ierr) {
  TankModel& md = tank_model();
  StationTable& st = md.st();
  PointList<kResampled>& p = md.stwork.fresh;
  const View1<float> a(md.stwork.measure);
  const std::int32_t target = st.NSPNT(i);
  if (p.n <= 2 || p.n <= target) {
    ierr = -1;
    return;
  }
  ierr = 0;
  // This is twice the area of the triangle a point forms with its neighbours, 0 when the three are
  // in line. For (0, 0), (1, 1), (2, 0) it is 2.
  const auto measure = [&](std::int32_t j) {
    return std::fabs((p.y(j - 1) - p.y(j)) * (p.z(j + 1) - p.z(j)) -
                     (p.z(j - 1) - p.z(j)) * (p.y(j + 1) - p.y(j)));
  };
  a(1) = 9999.9f;
  a(p.n) = 9999.9f;
  for (std::int32_t j = 2; j <= p.n - 1; ++j) a(j) = measure(j);
  // The search starts at point 3, so points 1, 2 and the last survive. At least four points are
  // needed for a candidate to exist, and on a tie the lower number goes.
  while (p.n > target && p.n >= 4) {
    std::int32_t q = 3;
    for (std::int32_t j = 4; j <= p.n - 1; ++j) {
      if (a(j) < a(q)) q = j;
    }
    for (std::int32_t j = q; j <= p.n - 1; ++j) {
      p.y(j) = p.y(j + 1);
      p.z(j) = p.z(j + 1);
      a(j) = a(j + 1);
    }
    --p.n;
    // Removing q changes only the triangles of the points now at q - 1 and q. If q is now the last
    // point, it keeps the large end value shifted into it.
    a(q - 1) = measure(q - 1);
    if (q <= p.n - 1) a(q) = measure(q);
  }
  for (std::int32_t j = 1; j <= target && j <= p.n; ++j) {
    st.SPVAL1(i, j) = p.y(j);
    st.SPVAL2(i, j) = p.z(j);
  }
}

void ADDSTEND(float x, std::int32_t end) {
  TankModel& md = tank_model();
  StationTable& st = md.st();
  ContourTable& ct = md.ct();
  StationWork& w = md.stwork;
  const std::int32_t inew = end == 0 ? 1 : st.NSTAT;
  const std::int32_t iadj = end == 0 ? 2 : st.NSTAT - 1;
  // With a single station there is no neighbour to build from, and the new station stays as it was
  // cleared.
  if (iadj < 1 || iadj > st.NSTAT) return;
  const bool aft = end == 0;
  const View1<PointList<kMaxTailPoints>> tails(w.tails);
  const View1<std::int32_t> tail_end(w.tail_end);
  // 1-2. The contour tails beyond x and their end points.
  std::int32_t crossing = 0;
  const std::int32_t ncont = ct.NCONT < kMaxContours ? ct.NCONT : kMaxContours;
  // The loop covers all contour slots, not just ncont, so tails left by an earlier call are
  // emptied.
  for (std::int32_t c = 1; c <= kMaxContours; ++c) {
    PointList<kMaxTailPoints>& tail = tails(c);
    std::int32_t& tend = tail_end(c);
    tail.clear();
    tend = 0;
    if (c > ncont) continue;
    const std::int32_t n = ct.NCPNT(c);
    const float cy = ct.CONTY(c);
    bool started = false;
    for (std::int32_t step = 1; step <= n - 1; ++step) {
      // Segments are walked outwards from the body. At the aft end with x = 10 and contour points
      // at 5, 8, 12 and 15, the segment 12 to 15 is skipped, 8 to 12 gives tail points at 10 and
      // 8, and the last gives 5.
      const std::int32_t k = aft ? n - step : step;
      const float x1 = ct.CONTX(c, k), x2 = ct.CONTX(c, k + 1);
      const float z1 = ct.CONTZ(c, k), z2 = ct.CONTZ(c, k + 1);
      const bool spans = (x1 - x) * (x2 - x) <= 0.0f;
      if (!started && !spans) continue;
      if (spans) tail.append(x, cy, RLINT(x1, x, x2, z1, z2));
      started = true;
      const float xfar = aft ? std::fmin(x1, x) : std::fmax(x2, x);
      tail.append(xfar, cy, aft ? z1 : z2);
    }
    while (tail.n >= 2 && EQU4(tail.x(tail.n), x) && EQU4(tail.x(tail.n - 1), x)) --tail.n;
    if (tail.n == 0) continue;
    ++crossing;
    // tend steps back from the last tail point to the last one reached by an outward move, so a
    // tail that turns back still reports a tip.
    tend = tail.n;
    while (tend > 1 && !(aft ? tail.x(tend) < tail.x(tend - 1) : tail.x(tend) > tail.x(tend - 1)))
      --tend;
  }
  // 3. Connectors between the end points of consecutive crossing contours.
  std::array<std::int32_t, kMaxContours> order{};
  const View1<std::int32_t> ord(order);
  std::int32_t norder = 0;
  for (std::int32_t c = 1; c <= kMaxContours; ++c) {
    if (tails(c).n > 0) ord(++norder) = c;
  }
  // 4. The adjacent station's outline, resampled.
  w.outline.clear();
  station_outline(iadj, w.outline, false, 0.0f);
  resample(w.outline, w.aft, false);
  const float xs = st.XSTAT(iadj);
  w.fresh.clear();
  w.fresh.n = kResampled;
  // 5. Each resampled point moves towards the nearest tail point or connector.
  for (std::int32_t m = 1; m <= kResampled; ++m) {
    const float ym = w.aft.y(m), zm = w.aft.z(m);
    float best = 999.0f;
    std::int32_t near_c = 0, near_t = 0, near_conn = 0;
    float conn_x = 0.0f, conn_z = 0.0f;
    for (std::int32_t o = 1; o <= norder; ++o) {
      const std::int32_t c = ord(o);
      PointList<kMaxTailPoints>& tail = tails(c);
      for (std::int32_t t = 1; t <= tail.n; ++t) {
        const float d = std::hypot(tail.y(t) - ym, tail.z(t) - zm);
        if (d < best) {
          best = d;
          near_c = c;
          near_t = t;
          near_conn = 0;
        }
      }
    }
    for (std::int32_t o = 1; o <= norder - 1; ++o) {
      const std::int32_t ca = ord(o);
      const std::int32_t cb = ord(o + 1);
      PointList<kMaxTailPoints>& ta = tails(ca);
      PointList<kMaxTailPoints>& tb = tails(cb);
      const std::int32_t ea = tail_end(ca);
      const std::int32_t eb = tail_end(cb);
      const float y1 = ta.y(ea), y2 = tb.y(eb);
      // Requiring ym strictly between y1 and y2 also keeps the interpolation from dividing by
      // zero.
      if (!((ym > y1 && ym < y2) || (ym > y2 && ym < y1))) continue;
      const float zc = RLINT(y1, ym, y2, ta.z(ea), tb.z(eb));
      if (std::fabs(zc - zm) < best) {
        best = std::fabs(zc - zm);
        near_conn = o;
        conn_x = RLINT(y1, ym, y2, ta.x(ea), tb.x(eb));
        conn_z = zc;
      }
    }
    float y = ym, z = zm;
    // With one crossing contour the topmost point heads for the contour's far end. With the
    // neighbour at 12, x at 10 and that end at 8, it moves half way.
    if (m == kResampled && crossing <= 1 && norder >= 1) {
      PointList<kMaxTailPoints>& first = tails(ord(1));
      y = RLINT(xs, x, first.x(first.n), ym, first.y(first.n));
      z = RLINT(xs, x, first.x(first.n), zm, first.z(first.n));
    } else if (near_conn > 0) {
      z = RLINT(xs, x, conn_x, zm, conn_z);
    } else if (near_c > 0) {
      PointList<kMaxTailPoints>& tail = tails(near_c);
      const std::int32_t t = near_t;
      // At a tail end both coordinates move. Tail point 1 lies at x itself, so a point nearest to
      // it lands exactly on the contour's crossing.
      if (t == 1 || t == tail.n) {
        y = RLINT(xs, x, tail.x(t), ym, tail.y(t));
        z = RLINT(xs, x, tail.x(t), zm, tail.z(t));
      } else {
        // Inside a tail the point keeps its level and only y moves. xh is where the contour
        // reaches level zm, interpolated towards the next tail point when zm is higher and the
        // previous one when it is lower.
        const float xh = tail.z(t) <= zm
                             ? RLINT(tail.z(t), zm, tail.z(t + 1), tail.x(t), tail.x(t + 1))
                             : RLINT(tail.z(t - 1), zm, tail.z(t), tail.x(t - 1), tail.x(t));
        y = RLINT(xs, x, xh, ym, tail.y(t));
      }
    }
    // No contour reaches x: the point stays where the adjacent station has it.
    w.fresh.y(m) = y;
    w.fresh.z(m) = z;
  }
  // 6. The new station, thinned.
  st.XSTAT(inew) = x;
  st.NSPNT(inew) = st.NSPNT(iadj) > 10 ? st.NSPNT(iadj) : 10;
  std::int32_t s = 0;
  ERASWS(inew, s);
}

void CONTCTRL(std::int32_t i) {
  TankModel& md = tank_model();
  StationTable& st = md.st();
  ContourTable& ct = md.ct();
  if (ct.NCONT != 1 || !EQU4(ct.CONTY(1), 0.0f)) return;
  const float xs = st.XSTAT(i);
  std::array<float, 10> levels{};
  const View1<float> lv(levels);
  std::int32_t nl = 0;
  const std::int32_t n = ct.NCPNT(1);
  for (std::int32_t k = 1; k <= n - 1; ++k) {
    float yc = 0.0f, zc = 0.0f;
    std::int32_t code = 0;
    // The contour is cut in the (x, z) plane by an upright line at xs, so zc is the level of the
    // crossing.
    LINCROSS(ct.CONTX(1, k), ct.CONTZ(1, k), ct.CONTX(1, k + 1), ct.CONTZ(1, k + 1), xs, -99.9f, xs,
             999.9f, yc, zc, code);
    if (code < 0 || code > 2) continue;
    // The first segment has no point before it for the `passes` test, so its crossing is taken
    // directly.
    if (k == 1) {
      lv(++nl) = zc;
      continue;
    }
    if (nl >= 10) continue;
    const bool passes = (ct.CONTX(1, k - 1) - xs) * (ct.CONTX(1, k + 1) - xs) <= 1.0e-10f;
    if (code == 1 && !passes) continue;
    // A contour point exactly at xs is found twice in a row, as the end of one segment and the
    // start of the next; it is held once.
    if (nl > 0 && EQU4(zc, lv(nl))) continue;
    lv(++nl) = zc;
  }
  SORTERM8(nl, levels);
  // Without a crossing, or with more than three, the station is left unchanged.
  if (nl < 1 || nl > 3) return;
  const float z1 = lv(1), z2 = lv(nl >= 2 ? 2 : 1), z3 = lv(nl);
  const float wide = 0.05f * md.hdr().LINBRF;
  const auto plain = [&](std::int32_t j) { return st.SPCODE(i, j) < 9.9f; };
  // Only the first point put on a level becomes fixed; later ones on the same level stay free. The
  // cleared flag also records that the level has been reached.
  const auto set = [&](std::int32_t j, float z, bool& first) {
    st.SPVAL1(i, j) = 0.0f;
    st.SPVAL2(i, j) = z;
    st.SPCODE(i, j) = first ? 1.0f : 0.0f;
    first = false;
  };
  // Deletes plain centre-line points for which `drop`(z) holds, one at a time.
  const auto delete_where = [&](auto drop) {
    std::int32_t s = 0;
    bool deleted = true;
    while (deleted) {
      deleted = false;
      for (std::int32_t j = 1; j <= st.NSPNT(i); ++j) {
        if (plain(j) && st.SPVAL1(i, j) < 1.0e-6f && drop(st.SPVAL2(i, j))) {
          DELSTAPT(i, j, s);
          deleted = true;
          break;
        }
      }
    }
  };
  // A first centre-line point above the lowest level is brought down to it here, so that the loop
  // below then counts level z1 as set.
  if (st.NSPNT(i) >= 1 && plain(1) && st.SPVAL1(i, 1) < 0.0005f && st.SPVAL2(i, 1) >= z1) {
    st.SPVAL1(i, 1) = 0.0f;
    st.SPVAL2(i, 1) = z1;
    st.SPCODE(i, 1) = 1.0f;
  }
  bool first1 = true, first2 = true, first3 = true;
  for (std::int32_t j = 1; j <= st.NSPNT(i); ++j) {
    if (!plain(j)) continue;
    const float y = st.SPVAL1(i, j), z = st.SPVAL2(i, j);
    if (y < 0.0005f && z <= z1) {
      set(j, z1, first1);
    } else if (nl == 2 && z >= z2 && y < wide) {
      set(j, z2, first2);
    } else if (nl == 3 && y < wide) {
      if (EQU4(z, z2)) {
        set(j, z2, first2);
      } else if (EQU4(z, z3)) {
        set(j, z3, first3);
      } else if (z > z2 && z < z3) {
        if (first2) {
          set(j, z2, first2);
        } else {
          set(j, z3, first3);
        }
      }
    }
  }
  const bool set1 = !first1, set2 = !first2, set3 = !first3;
  std::int32_t s = 0;
  if (nl == 1) {
    // The margin of 1.0e-6 keeps the points just placed on the level from being deleted with those
    // above it.
    if (set1) delete_where([&](float z) { return z > z1 + 1.0e-6f; });
    return;
  }
  if (nl == 2) {
    if (set1 && set2) {
      delete_where([&](float z) { return z > z1 + 1.0e-6f && z < z2 - 1.0e-6f; });
    }
    return;
  }
  // Three levels: a level no point was set to gets a fixed point of its own.
  for (const float level : {z2, z3}) {
    // The level is put on the first point already at that height, else inserted where the outline
    // rises through it, else added at the end.
    if ((level == z2 && set2) || (level == z3 && set3)) continue;
    std::int32_t placed = 0;
    float yp = 0.0f, zp = 0.0f;
    std::int32_t code = 0;
    for (std::int32_t j = 1; j <= st.NSPNT(i) && placed == 0; ++j) {
      STATPT(i, j, yp, zp, code, s);
      if (EQU4(zp, level)) {
        st.SPVAL1(i, j) = 0.0f;
        st.SPVAL2(i, j) = level;
        st.SPCODE(i, j) = 1.0f;
        placed = j;
      } else if (j >= 2) {
        float yq = 0.0f, zq = 0.0f;
        STATPT(i, j - 1, yq, zq, code, s);
        if (zq < level && zp > level) {
          INSSTAPT(i, j, 0.0f, level, 1.0f, s);
          placed = j;
        }
      }
    }
    if (placed == 0) INSSTAPT(i, st.NSPNT(i) + 1, 0.0f, level, 1.0f, s);
  }
  // set1, set2 and set3 still describe the first pass, so a level placed by the loop above does
  // not trigger a deletion here.
  delete_where([&](float z) {
    return (set1 && set2 && z > z1 + 1.0e-6f && z < z2 - 1.0e-6f) || (set3 && z > z3 + 1.0e-6f);
  });
}

// Sweeps of neighbour swaps repeat until one makes no change. Equal values are not swapped, so the
// loop ends; n must not exceed the size of a.
void SORTERM8(std::int32_t n, std::span<float> a) {
  if (n <= 1) return;
  const View1<float> v(a);
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (std::int32_t k = 1; k <= n - 1; ++k) {
      if (v(k) > v(k + 1)) {
        std::swap(v(k), v(k + 1));
        swapped = true;
      }
    }
  }
}

}  // namespace orva
