/*
 * Evaluates a current given on vertical lines at one point, through tables that the caller keeps
 * in a LineCurrentWork. A query turns each velocity into speed and angle, groups the points into
 * lines, and derives normals at the vertices of the polyline they form. The signs of the point's
 * offsets from those normal lines pick one or two lines, and distances to foot points give their
 * weights. INTCUR then blends the chosen profiles. Each step reads what the earlier ones wrote, so
 * their order matters.
 */
#include "fields/line_current.h"

#include <algorithm>
#include <cmath>

#include "base/constants.h"
#include "fields/current_interpolation.h"

namespace orva {
namespace {


// A 2-vector among the columns of a 2 x m table.
struct Planar {
  float x, y;
};
// Columns count from 1. The shape comes from the table's own size, so a table sized for more
// points still addresses column k correctly.
Planar at(const std::vector<float>& table, std::int32_t k) {
  const Matrix1<const float> m(table, 2, static_cast<std::int32_t>(table.size() / 2));
  return {m(1, k), m(2, k)};
}
void put(std::vector<float>& table, std::int32_t k, Planar p) {
  const Matrix1<float> m(table, 2, static_cast<std::int32_t>(table.size() / 2));
  m(1, k) = p.x;
  m(2, k) = p.y;
}
float length(Planar p) { return std::sqrt(p.x * p.x + p.y * p.y); }

}  // namespace

void LineCurrentWork::size(std::int32_t n) {
  const auto un = static_cast<std::size_t>(std::max(n, 1));
  speed_table.assign(2 * un, 0.0f);
  direction.assign(un, 0.0f);
  level.assign(un, 0.0f);
  // One entry more than there can be lines, for the end mark after the last.
  line_start.assign(un + 1, 0);
  vertex.assign(2 * un, 0.0f);
  normal.assign(2 * un, 0.0f);
  bisector.assign(2 * un, 0.0f);
}

float FLOWANGLE_GORVAL(float ux, float uy) {
  const double x = ux, y = uy;
  const double eps = static_cast<double>(1e-6f);
  // atan yields only angles between -pi/2 and pi/2, so the callers below add the turn for the
  // quadrant: (-1, 1) gives -pi/4 + pi = 3 pi/4, and (1, -1) gives -pi/4 + 2 pi = 7 pi/4.
  const auto arctan = [&] { return std::atan(static_cast<float>(y / x)); };
  if (std::fabs(x) < eps) {
    if (y > eps) return kHalfPiF;
    if (y < -eps) return kThreeHalfPiF;
    return 0.0f;
  }
  if (std::fabs(y) < eps) {
    if (x > eps) return 0.0f;
    if (x < -eps) return kPiF;
    return 0.0f;
  }
  if (x > eps && y > eps) return arctan();
  if (x < -eps && (y > eps || y < -eps)) return arctan() + kPiF;
  if (x > eps && y < -eps) return arctan() + kTwoPiF;
  return 0.0f;  // a component of magnitude exactly 1e-6
}

void STAT_SPAT_LINECURR(std::int32_t npoints, Matrix1<const float> points,
                        Matrix1<const float> velo, float x, float y, float z,
                        std::span<float, 3> result, LineCurrentWork& work, std::int32_t& ierr) {
  ierr = 0;
  const std::int32_t n = std::min({npoints, points.rows(), velo.rows()});
  work.query = {x, y, z};
  if (n < 1) {
    work.result = {0.0, 0.0, 0.0};
    std::fill(result.begin(), result.end(), 0.0f);
    return;
  }
  // Tables only grow. Entries left from a larger field do no harm, as the steps below rewrite what
  // they read.
  if (work.level.size() < static_cast<std::size_t>(n)) work.size(n);

  // 1. Speed, direction, vertical speed and level of every point.
  const View1<float> table(work.speed_table), direction(work.direction), level(work.level);
  for (std::int32_t i = 1; i <= n; ++i) {
    const float ux = velo(i, 1), uy = velo(i, 2);
    table(i) = std::sqrt(ux * ux + uy * uy);
    // The second column starts at this query's n, not at the sized length; INTCUR is given the
    // same n.
    table(n + i) = velo(i, 3);
    direction(i) = FLOWANGLE_GORVAL(ux, uy);
    level(i) = points(i, 3);
  }
  // 2. The vertical lines: a point off the previous one's x or y starts the next.
  const View1<std::int32_t> start(work.line_start);
  std::int32_t m = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    // The comparison is exact and looks only one point back, so a position that returns later
    // starts a new line.
    if (i == 1 || points(i, 1) != points(i - 1, 1) || points(i, 2) != points(i - 1, 2)) {
      ++m;
      start(m) = i;
      put(work.vertex, m, {points(i, 1), points(i, 2)});
    }
  }
  // End mark that gives the last line its count: with starts 1 and 3 and n = 5 it is 6, so the
  // lines have 2 and 3 levels.
  start(m + 1) = n + 1;
  // 3. Unit left normals of the segments and of the polyline at its vertices.
  for (std::int32_t k = 1; k <= m; ++k) {
    Planar nk{0.0f, 0.0f};
    if (k < m) {
      Planar d{at(work.vertex, k + 1).x - at(work.vertex, k).x,
               at(work.vertex, k + 1).y - at(work.vertex, k).y};
      const float len = length(d);
      if (len > 0.0f) d = {d.x / len, d.y / len};
      nk = {-d.y, d.x};
    }
    put(work.normal, k, nk);
  }
  for (std::int32_t k = 1; k <= m; ++k) {
    // An end vertex has one segment and takes its normal; inner vertices add both neighbours.
    // Opposite normals cancel to zero, which makes side 0 there and ends the search at that
    // vertex.
    Planar mk = k == 1 ? at(work.normal, 1) : at(work.normal, k - 1);
    if (k > 1 && k < m) {
      const Planar nk = at(work.normal, k);
      mk = {mk.x + nk.x, mk.y + nk.y};
      const float len = length(mk);
      if (len > 0.0f) mk = {mk.x / len, mk.y / len};
    }
    put(work.bisector, k, mk);
  }
  // 4. The two neighbouring lines: the first vertex whose normal line the point has not passed.
  const auto side = [&](std::int32_t k) {
    const Planar p = at(work.vertex, k), mk = at(work.bisector, k);
    // Positive once the point is past the normal line in the direction of travel, 0 on it.
    return (static_cast<double>(x) - p.x) * mk.y - (static_cast<double>(y) - p.y) * mk.x;
  };
  std::int32_t a = 1, b = 1;
  if (m > 1 && side(1) > 0.0) {
    // Stands if every normal line is passed. With vertices at x = 0, 10 and 20, x = 17.5 passes
    // the second but not the third, so a = 2 and b = 3.
    a = b = m;
    for (std::int32_t k = 2; k <= m; ++k) {
      if (side(k) <= 0.0) {
        a = k - 1;
        b = k;
        break;
      }
    }
  }
  // 5. Weights from the distances to the foot points on the two normal lines.
  double wa = 1.0, wb = 0.0;
  if (a != b) {
    const Planar pa = at(work.vertex, a), pb = at(work.vertex, b), na = at(work.normal, a);
    const Planar d{pb.x - pa.x, pb.y - pa.y};
    const double cross = static_cast<double>(d.x) * (static_cast<double>(y) - pa.y) -
                         static_cast<double>(d.y) * (static_cast<double>(x) - pa.x);
    // Signed height of the point over the segment's line, positive to the left.
    const float h = static_cast<float>(cross / length(d));
    const auto distance = [&](Planar p, Planar mj) {
      const float c = na.x * mj.y - na.y * mj.x;
      // c is the sine between the two unit normals; rounding can lift c * c above 1, and the root
      // would then be NaN. Dividing h by the cosine puts the foot at the point's own height over
      // the segment.
      const float cosine = std::sqrt(std::max(0.0f, 1.0f - c * c));
      // Where the polyline turns back the normal line has no direction: the vertex itself.
      const Planar foot = cosine > 0.0f
                              ? Planar{p.x + mj.x * h / cosine, p.y + mj.y * h / cosine}
                              : p;
      const double dx = static_cast<double>(x) - foot.x, dy = static_cast<double>(y) - foot.y;
      return std::sqrt(dx * dx + dy * dy);
    };
    const double da = distance(pa, at(work.bisector, a));
    const double db = distance(pb, at(work.bisector, b));
    const float sum = static_cast<float>(da + db);
    if (sum > 0.0f) {
      // Each weight takes the other line's distance, so the nearer line counts more: distances 7.5
      // and 2.5 give 0.25 and 0.75.
      wa = db / sum;
      wb = da / sum;
    } else {
      wa = wb = 0.5;
    }
  }
  // 6. Both profiles sampled at the same fraction of their own depth.
  std::array<double, 3> blend{};
  const auto count = [&](std::int32_t k) { return start(k + 1) - start(k); };
  INTCUR(level.from(start(a)).all(), direction.from(start(a)).all(), table.from(start(a)).all(),
         count(a), level.from(start(b)).all(), direction.from(start(b)).all(),
         table.from(start(b)).all(), count(b), n, wa, wb, z, blend);
  work.result = blend;
  for (std::size_t c = 0; c < 3; ++c) result[c] = static_cast<float>(blend[c]);
}

}  // namespace orva
