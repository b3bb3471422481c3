#include "tanks/station_insertion.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "base/allocation_probe_new.h"
#include "base/test_support.h"
#include "tanks/station_sections.h"
#include "tanks/tank_envelope_fixture.h"
#include "tanks/tank_model.h"

namespace orva::station_insertion_test {
namespace {

using Points = std::vector<std::vector<float>>;

class StationInsertion : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    tanks_test::build_envelope();
  }
  static void set_station(std::int32_t i, float x, const Points& pts) {
    StationTable& st = tank_model().st();
    st.XSTAT(i) = x;
    st.NSPNT(i) = 0;
    for (const auto& p : pts) {
      const std::int32_t j = ++st.NSPNT(i);
      st.SPVAL1(i, j) = p.at(0);
      st.SPVAL2(i, j) = p.at(1);
      st.SPCODE(i, j) = p.at(2);
    }
  }
  static Points station(std::int32_t i) {
    StationTable& st = tank_model().st();
    Points pts;
    for (std::int32_t j = 1; j <= st.NSPNT(i); ++j)
      pts.push_back({st.SPVAL1(i, j), st.SPVAL2(i, j), st.SPCODE(i, j)});
    return pts;
  }
  // The box x 0..2, y 0..3, z 0..4 as portion 1 with the limits x1, x2, z1, y1, z2, "cl".
  static std::array<std::int32_t, 6> box_portion() {
    PlaneTable& p = tank_model().planes;
    p.XPL(1) = 0;
    p.XPL(2) = 2;
    p.ZPL(1) = 0;
    p.ZPL(2) = 4;
    p.YPL(1) = 3;
    const std::array<const char*, 6> names = {"x1  ", "x2  ", "z1  ", "y1  ", "z2  ", "cl  "};
    std::int32_t k = 0;
    for (const char* n : names) p.PLNAM(1, ++k) = n;
    return {1, 2, 1, 1, 2, 0};
  }
};

TEST_F(StationInsertion, AnInteriorStationIsInterpolatedThinnedAndGetsItsReferences) {
  TankModel& m = tank_model();
  StationTable& st = m.st();
  WLINBUF();
  const Lines saved = m.lines;
  std::int32_t ierr = 9;
  STATADD2(1.0f, ierr);
  EXPECT_EQ(ierr, -1);
  ASSERT_EQ(st.NSTAT, 3);
  EXPECT_EQ(st.XSTAT(2), 1.0f);
  // The bottom centre point fixed at the contour's level, the knuckle line's point in the
  // corner, the top corner; every free point between them was collinear and went.
  EXPECT_EQ(station(2), (Points{{0, -100, 1}, {1, 0, 10}, {100, 100, 0}}));
  EXPECT_EQ(station(3), (Points{{1, 0, 11}, {1, 0, 10}, {100, 100, 0}}));

  const auto lim = box_portion();
  for (float x : {1.0f, 0.9f}) {
    float area = 0, yc = 0, zc = 0;
    SECTAREA(x, area, yc, zc, lim, 1);
    EXPECT_NEAR(area, 12.0f, 1e-5) << x;
    EXPECT_NEAR(yc, 1.5f, 1e-5) << x;
    EXPECT_NEAR(zc, 2.0f, 1e-5) << x;
  }

  STATADD2(1.0003f, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(st.NSTAT, 3);

  // Aft of the lines: an empty section on the centre line from the bottom to the top level.
  STATADD2(-301.0f, ierr);
  EXPECT_EQ(ierr, -1);
  ASSERT_EQ(st.NSTAT, 4);
  EXPECT_EQ(st.XSTAT(1), -301.0f);
  EXPECT_EQ(station(1), (Points{{0, -100, 0}, {0, -100 + m.hdr().LINZAD, 0}}));
  EXPECT_EQ(st.XSTAT(2), -300.0f);
  EXPECT_EQ(st.XSTAT(3), 1.0f);

  RLINBUF();
  EXPECT_TRUE(m.lines == saved);
  EXPECT_TRUE(m.lines.hdr == saved.hdr);
  EXPECT_TRUE(m.lines.st == saved.st);
}

TEST_F(StationInsertion, AFullTableTakesNoFurtherStation) {
  StationTable& st = tank_model().st();
  std::int32_t ierr = 0;
  for (int k = 1; st.NSTAT < 48; ++k) STATADD2(static_cast<float>(10 * k), ierr);
  EXPECT_EQ(st.NSTAT, 48);
  const StationTable before = st;
  STATADD2(5.0f, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_TRUE(st == before);
  // Positions stay ascending and every station has a section.
  for (std::int32_t i = 2; i <= 48; ++i) EXPECT_LT(st.XSTAT(i - 1), st.XSTAT(i));
  const auto lim = box_portion();
  float area = 0, yc = 0, zc = 0;
  SECTAREA(230.0f, area, yc, zc, lim, 1);
  EXPECT_NEAR(area, 12.0f, 1e-5);
}

// Inserting stations and cutting sections works in the model's own areas.
TEST_F(StationInsertion, NothingIsAllocatedPerCall) {
  const auto lim = box_portion();
  std::int32_t ierr = 0;
  float area = 0, yc = 0, zc = 0;
  STATADD2(2.0f, ierr);
  SECTAREA(2.0f, area, yc, zc, lim, 1);
  const std::int64_t n = allocation_probe::count([&] {
    STATADD2(3.0f, ierr);
    STATADD2(-310.0f, ierr);
    SECTAREA(3.0f, area, yc, zc, lim, 1);
  });
  EXPECT_EQ(n, 0);
  EXPECT_NEAR(area, 12.0f, 1e-5);
}

// Lines of a bow rising aft: one centre-plane contour (0, 10), (10, 0), (100, 0) and stations
// at x 10 and 100 with the points (0, 0), (5, 0), (5, 10).
class EndStation : public StationInsertion {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    TankModel& m = tank_model();
    m.lines = Lines{};
    m.hdr().LINBRF = 200;
    m.hdr().LINXAF = 0;
    m.hdr().LINXLN = 100;
    m.hdr().LINZBS = 0;
    m.hdr().LINZAD = 10;
    m.st().NSTAT = 2;
    set_station(1, 10, {{0, 0, 0}, {5, 0, 0}, {5, 10, 0}});
    set_station(2, 100, {{0, 0, 0}, {5, 0, 0}, {5, 10, 0}});
    ContourTable& ct = m.ct();
    ct.NCONT = 1;
    ct.NCPNT(1) = 3;
    const float pts[3][2] = {{0, 10}, {10, 0}, {100, 0}};
    std::int32_t k = 0;
    for (const auto& p : pts) {
      ++k;
      ct.CONTX(1, k) = p[0];
      ct.CONTZ(1, k) = p[1];
    }
  }
};

// The tail of the contour aft of x = 5 runs from (5, z 5) to (0, z 10). A point of the station
// at x 10 nearer the tail's first point moves onto it (it lies at x); one nearer the last point
// moves half way there (x 5 of 10 to 0): (5, z) becomes (2.5, (z + 10) / 2).
TEST_F(EndStation, ANewEndStationIsPulledTowardsTheContourBeyondIt) {
  std::int32_t ierr = 0;
  STATADD2(5.0f, ierr);
  EXPECT_EQ(ierr, -1);
  ASSERT_EQ(tank_model().st().NSTAT, 3);
  EXPECT_EQ(tank_model().st().XSTAT(1), 5.0f);
  const Points p = station(1);
  ASSERT_EQ(p.size(), 3u);
  // The station's points collapse onto the contour's crossing, fixed there by the contour.
  EXPECT_EQ(p.at(0), (std::vector<float>{0, 5, 1}));
  // First resampled point above z 7.5: arc length 250 x 15 / 299 less the bottom's 5.
  const float z = 250.0f * 15.0f / 299.0f - 5.0f;
  EXPECT_NEAR(p.at(1).at(0), 2.5f, 1e-5);
  EXPECT_NEAR(p.at(1).at(1), (z + 10.0f) / 2.0f, 1e-4);
  EXPECT_EQ(p.at(2), (std::vector<float>{2.5f, 10, 0}));
}

TEST_F(EndStation, WithoutAContourBeyondItTheEndStationKeepsTheAdjacentOutline) {
  ContourTable& ct = tank_model().ct();
  ct.CONTX(1, 1) = 20;  // the contour now starts fore of the new station
  ct.CONTX(1, 2) = 30;
  std::int32_t ierr = 0;
  STATADD2(5.0f, ierr);
  ASSERT_EQ(tank_model().st().NSTAT, 3);
  // The resampled corner: the last point on the bottom (arc length 99 x 15 / 299) and the
  // first one up the side (100 x 15 / 299 - 5); the collinear points between went.
  const Points p = station(1);
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p.at(0), (std::vector<float>{0, 0, 0}));
  EXPECT_NEAR(p.at(1).at(0), 99.0f * 15.0f / 299.0f, 1e-4);
  EXPECT_EQ(p.at(1).at(1), 0.0f);
  EXPECT_EQ(p.at(2).at(0), 5.0f);
  EXPECT_NEAR(p.at(2).at(1), 100.0f * 15.0f / 299.0f - 5.0f, 1e-4);
  EXPECT_EQ(p.at(3), (std::vector<float>{5, 10, 0}));
}

// Two stations 1 apart whose bottoms lie 40 apart: the new section follows the steep contour
// between them, starting where the contour crosses x and ending at the common top corner.
TEST_F(EndStation, AStationBetweenStationsOnASteepContourFollowsTheContour) {
  TankModel& m = tank_model();
  m.hdr().LINZAD = 60;
  set_station(1, 0, {{0, 40, 0}, {5, 40, 0}, {5, 60, 0}});
  set_station(2, 1, {{0, 0, 0}, {5, 0, 0}, {5, 60, 0}});
  ContourTable& ct = m.ct();
  const float pts[3][2] = {{0, 40}, {1, 0}, {10, 0}};
  std::int32_t k = 0;
  for (const auto& p : pts) {
    ++k;
    ct.CONTX(1, k) = p[0];
    ct.CONTZ(1, k) = p[1];
  }
  std::int32_t ierr = 0;
  STATADD2(0.5f, ierr);
  ASSERT_EQ(m.st().NSTAT, 3);
  const Points p = station(2);
  ASSERT_GE(p.size(), 3u);
  EXPECT_EQ(p.front(), (std::vector<float>{0, 20, 1}));  // the contour at x 0.5
  EXPECT_EQ(p.back(), (std::vector<float>{5, 60, 0}));
  for (const auto& q : p) {
    EXPECT_TRUE(q.at(0) >= 0 && q.at(0) <= 5 && q.at(1) >= 20 && q.at(1) <= 60)
        << q.at(0) << "," << q.at(1);
  }
}

TEST_F(StationInsertion, ThinningIntoAStationKeepsItsSecondPoint) {
  TankModel& m = tank_model();
  PointList<kResampled>& f = m.stwork.fresh;
  f.clear();
  // Twelve points; the second lies on its neighbours' line, the others on a bent line.
  const float pts[12][2] = {{0, 0},  {1, 0},  {2, 0},  {3, 1},  {4, 3},   {5, 6},
                            {6, 10}, {7, 15}, {8, 21}, {9, 28}, {10, 36}, {11, 45}};
  for (const auto& p : pts) f.append(0, p[0], p[1]);
  m.st().NSPNT(2) = 10;
  std::int32_t ierr = 9;
  ERASWS(2, ierr);
  EXPECT_EQ(ierr, 0);
  // Measures: point 2 none, points 3 to 11 one each. Point 3 goes first (lowest of the equal
  // ones), then point 5, whose measure stays 1 while point 4's grows to 3 across the gap.
  const float kept[10][2] = {{0, 0},  {1, 0},  {3, 1},  {5, 6},   {6, 10},
                             {7, 15}, {8, 21}, {9, 28}, {10, 36}, {11, 45}};
  std::int32_t j = 0;
  for (const auto& p : kept) {
    ++j;
    EXPECT_EQ(m.st().SPVAL1(2, j), p[0]) << j;
    EXPECT_EQ(m.st().SPVAL2(2, j), p[1]) << j;
  }
  // Too short a section leaves the station alone.
  f.n = 10;
  m.st().SPVAL1(2, 1) = 7;
  ERASWS(2, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(m.st().SPVAL1(2, 1), 7.0f);
}

TEST_F(StationInsertion, CentreLinePointsFollowTheCentrePlaneContour) {
  TankModel& m = tank_model();
  const Points plain = {{0, -90, 0}, {0, -40, 0}, {50, -100, 0}, {100, 100, 0}};
  set_station(1, 0, plain);
  CONTCTRL(1);
  EXPECT_EQ(station(1), (Points{{0, -100, 1}, {50, -100, 0}, {100, 100, 0}}));

  set_station(1, 0, plain);
  m.ct().NCONT = 2;
  CONTCTRL(1);
  EXPECT_EQ(station(1), plain);
  m.ct().NCONT = 1;
  m.ct().CONTY(1) = 2;
  CONTCTRL(1);
  EXPECT_EQ(station(1), plain);

  // A contour around the section crosses the station at the bottom (-100) and the deck (50):
  // the lowest centre point goes to the bottom, the points near the centre above the deck onto
  // it, and the centre point between the levels goes.
  ContourTable& ct = m.ct();
  ct.CONTY(1) = 0;
  ct.NCPNT(1) = 4;
  const float pts[4][2] = {{-10, -100}, {10, -100}, {10, 50}, {-10, 50}};
  std::int32_t k = 0;
  for (const auto& p : pts) {
    ++k;
    ct.CONTX(1, k) = p[0];
    ct.CONTZ(1, k) = p[1];
  }
  set_station(1, 0, {{0, -90, 0}, {0, -40, 0}, {20, -100, 0}, {5, 60, 0}, {0, 70, 0}});
  CONTCTRL(1);
  EXPECT_EQ(station(1), (Points{{0, -100, 1}, {20, -100, 0}, {0, 50, 1}, {0, 50, 0}}));

  std::array<float, 3> a = {3, 1, 2};
  SORTERM8(3, a);
  EXPECT_EQ(a, (std::array<float, 3>{1, 2, 3}));
  std::array<float, 2> b = {5, 4};
  SORTERM8(1, b);
  EXPECT_EQ(b, (std::array<float, 2>{5, 4}));
}

}  // namespace
}  // namespace orva::station_insertion_test
