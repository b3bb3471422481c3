/*
 * Checks area integration, cutting, thinning and line crossings against values worked out by hand.
 * The polygon routines take no polygon argument but work on the section held in tank_model(), so a
 * test loads it with set_polygon, calls the routine and reads the result back with polygon(). A
 * successful cut or thinning replaces that shared section, so independent cases load it again
 * first. LINCROSS and LINSHE are checked through their arguments alone.
 */
#include "tanks/section_polygon.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "base/test_support.h"
#include "tanks/tank_model.h"

namespace orva::section_polygon_test {
namespace {

using Points = std::vector<std::pair<float, float>>;

class SectionPolygonTest : public test_support::FolderConsoleTest {
 protected:
  // The count goes up before each write because YSECP and ZSECP are indexed from 1 to NSECP.
  // Entries beyond the new NSECP are not cleared here.
  static void set_polygon(const Points& pts) {
    SectionPolygon& s = tank_model().sec;
    s.NSECP = 0;
    for (const auto& [y, z] : pts) {
      ++s.NSECP;
      s.YSECP(s.NSECP) = y;
      s.ZSECP(s.NSECP) = z;
    }
  }
  static Points polygon() {
    SectionPolygon& s = tank_model().sec;
    Points pts;
    for (std::int32_t i = 1; i <= s.NSECP; ++i) pts.emplace_back(s.YSECP(i), s.ZSECP(i));
    return pts;
  }
};

const Points kSquare = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}};

TEST_F(SectionPolygonTest, IntegratesAreaAndFirstMomentsWithOrientation) {
  // The start value 9 differs from every expected result, so an output left unwritten would fail
  // the checks.
  double a = 9, my = 9, mz = 9;
  set_polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
  INCAREA(5, a, my, mz);
  EXPECT_DOUBLE_EQ(a, 1.0);
  EXPECT_DOUBLE_EQ(my, 0.5);
  EXPECT_DOUBLE_EQ(mz, 0.5);
  set_polygon({{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}});
  INCAREA(5, a, my, mz);
  EXPECT_DOUBLE_EQ(a, -1.0);
  EXPECT_DOUBLE_EQ(my, -0.5);
  EXPECT_DOUBLE_EQ(mz, -0.5);
  // A triangle off the origin: area 6, centroid (1 + 3, 2 + 4/3) by hand.
  set_polygon({{1, 2}, {4, 2}, {1, 6}, {1, 2}});
  INCAREA(4, a, my, mz);
  EXPECT_NEAR(a, 6.0, 1e-12);
  EXPECT_NEAR(my / a, 2.0, 1e-12);
  EXPECT_NEAR(mz / a, 2.0 + 4.0 / 3.0, 1e-12);
  // The outputs still hold the triangle's values when n is 0, so the zeros show that a count below
  // 2 overwrites all three.
  for (std::int32_t n : {0, 1}) {
    INCAREA(n, a, my, mz);
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(my, 0.0);
    EXPECT_EQ(mz, 0.0);
  }
}

TEST_F(SectionPolygonTest, CutsTheSquareByLines) {
  struct Case {
    float y1, z1, y2, z2;
    std::int32_t side;
    std::int32_t ierr;
    Points result;
  };
  // In the first row the line z = 2 meets the right edge at (4, 2) and the left edge at (0, 2).
  // Keeping the part below drops the two corners at z = 4, and the crossings take their place in
  // the point order.
  const std::vector<Case> cases = {
      {0, 2, 10, 2, 3, 0, {{0, 0}, {4, 0}, {4, 2}, {0, 2}, {0, 0}}},
      {0, 2, 10, 2, 1, 0, {{0, 2}, {4, 2}, {4, 4}, {0, 4}, {0, 2}}},
      {2, 0, 2, 5, 4, 0, {{2, 4}, {2, 0}, {4, 0}, {4, 4}, {2, 4}}},
      {2, 0, 2, 5, 2, 0, {{0, 0}, {2, 0}, {2, 4}, {0, 4}, {0, 0}}},
      // Through two vertices: each held once, no crossing added.
      {0, 4, 4, 0, 3, 0, {{0, 0}, {4, 0}, {0, 4}, {0, 0}}},
      // Everything removed: the one point (0, 0).
      {0, 10, 10, 10, 1, 0, {{0, 0}}},
      // Refusals leave the square.
      {2, 0, 2, 5, 1, -1, kSquare},
      {0, 2, 10, 2, 4, -1, kSquare},
      {3, 3, 3, 3, 1, -2, kSquare},
      {0, 2, 10, 2, 5, -3, kSquare},
      {0, 2, 10, 2, 0, -3, kSquare},
  };
  for (const Case& c : cases) {
    set_polygon(kSquare);
    std::int32_t ierr = 99;
    CUTSEC(c.y1, c.z1, c.y2, c.z2, c.side, ierr);
    EXPECT_EQ(ierr, c.ierr) << c.y1 << "," << c.z1 << " side " << c.side;
    EXPECT_EQ(polygon(), c.result) << c.y1 << "," << c.z1 << " side " << c.side;
  }
  // The first polygon is empty; the second is open, because its last point (4, 4) does not repeat
  // (0, 0).
  for (const Points& bad : {Points{}, Points{{0, 0}, {4, 0}, {4, 4}}}) {
    set_polygon(bad);
    std::int32_t ierr = 0;
    CUTSEC(0, 2, 10, 2, 3, ierr);
    EXPECT_EQ(ierr, -4);
    EXPECT_EQ(polygon(), bad);
  }
}

// A zigzag whose every edge crosses the line would need some 375 points after the cut: refused.
TEST_F(SectionPolygonTest, ACutPastThreeHundredPointsIsRefused) {
  // Odd points lie at z = 1 and even ones at z = -1. Keeping the part above z = 0 would hold 125
  // odd points, the closing point and 248 crossings, 374 in all. Point 249 is odd like point 1, so
  // the closing edge adds no crossing.
  Points zigzag;
  for (int i = 1; i <= 249; ++i)
    zigzag.emplace_back(static_cast<float>(i), i % 2 == 1 ? 1.0f : -1.0f);
  zigzag.push_back(zigzag.front());
  set_polygon(zigzag);
  std::int32_t ierr = 0;
  CUTSEC(0, 0, 10, 0, 1, ierr);
  EXPECT_EQ(ierr, -5);
  EXPECT_EQ(polygon(), zigzag);
  // Half as many teeth fit.
  Points small(zigzag.begin(), zigzag.begin() + 121);
  small.push_back(small.front());
  set_polygon(small);
  CUTSEC(0, 0, 10, 0, 1, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(tank_model().sec.NSECP, 62 + 120);  // 61 teeth and the closing point kept
}

TEST_F(SectionPolygonTest, SegmentAndLineCrossings) {
  struct Case {
    float y3, z3, y4, z4;
    float y, z;
    std::int32_t code;
  };
  // The segment runs from (1, 1) to (3, 1). The lines y = 2, 3, 5 and 1 meet it midway, at P2,
  // past P2 and at P1; z = 1 contains it and z = 2 is parallel.
  const std::vector<Case> cases = {
      {2, 0, 2, 10, 2, 1, 0}, {3, 0, 3, 10, 3, 1, 2}, {5, 0, 5, 10, 5, 1, -1},
      {0, 1, 9, 1, 1, 1, 3},  {0, 2, 9, 2, 0, 0, -2}, {1, 0, 1, 10, 1, 1, 1},
  };
  for (const Case& c : cases) {
    float y = -7, z = -7;
    std::int32_t code = 99;
    LINCROSS(1, 1, 3, 1, c.y3, c.z3, c.y4, c.z4, y, z, code);
    EXPECT_EQ(code, c.code) << c.y3 << "," << c.z3;
    EXPECT_FLOAT_EQ(y, c.y);
    EXPECT_FLOAT_EQ(z, c.z);
  }
  float y = 0, z = 0;
  std::int32_t code = 0;
  LINSHE(0, 0, 4, 4, 0, 2, 10, 2, y, z, code);  // on L beyond nothing: t = 0.5
  EXPECT_EQ(code, 0);
  EXPECT_FLOAT_EQ(y, 2);
  EXPECT_FLOAT_EQ(z, 2);
  LINSHE(0, 0, 4, 0, 0, 1, 9, 1, y, z, code);
  EXPECT_EQ(code, -3);
  LINSHE(0, 1, 4, 1, 0, 1, 9, 1, y, z, code);
  EXPECT_EQ(code, -2);
}

// 25 points on z = y^2 (unit steps), closed; the points at the vector positions `flat` (from 0)
// are moved onto their neighbours' chord.
Points parabola(const std::vector<std::size_t>& flat) {
  // Inside the parabola every second difference of z is 2. Moving k = 16 from 256 to (225 + 289) /
  // 2 = 257 makes its own 0 and raises its neighbours' to 3, so a flattened point is the clear
  // minimum.
  Points p;
  for (int k = 0; k <= 24; ++k) p.emplace_back(static_cast<float>(k), static_cast<float>(k * k));
  for (std::size_t j : flat) {
    const auto& a = p.at(j - 1);
    const auto& b = p.at(j + 1);
    p.at(j) = {(a.first + b.first) / 2, (a.second + b.second) / 2};
  }
  p.push_back(p.front());
  return p;
}

TEST_F(SectionPolygonTest, ThinningRemovesTheLeastSignificantPointFromTheThirdOn) {
  // Point 2 is as flat as point 17 but never a candidate.
  Points p = parabola({1, 16});
  set_polygon(p);
  bool lshort = true;
  std::int32_t ierr = 9;
  ERSECPTS(25, 1, lshort, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_FALSE(lshort);
  p.erase(p.begin() + 16);
  EXPECT_EQ(polygon(), p);

  // Of two flat points the lower-numbered goes first, then the other.
  p = parabola({4, 8});
  set_polygon(p);
  ERSECPTS(25, 1, lshort, ierr);
  ERSECPTS(24, 1, lshort, ierr);
  // Position 8 is erased before 4, since erasing 4 first would move that point to position 7.
  p.erase(p.begin() + 8);
  p.erase(p.begin() + 4);
  EXPECT_EQ(polygon(), p);

  set_polygon({{0, 0}, {1, 0}, {0, 0}});
  ERSECPTS(3, 1, lshort, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_FALSE(lshort);
  // With three points nothing may be removed, so a target of 2 is accepted with ierr 0 and LSHORT
  // reports the shortfall.
  ERSECPTS(2, 1, lshort, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_TRUE(lshort);
  EXPECT_EQ(tank_model().sec.NSECP, 3);
}

}  // namespace
}  // namespace orva::section_polygon_test
