/*
 * Tests how a station's stored points become a section polygon, how limit planes cut it, and how
 * stations are found by x and deleted. Each test starts from a newly built envelope of two
 * stations, then overwrites station 2 or the planes as it needs. PREPSECT leaves its polygon in
 * the model's `sec`, PORSECT cuts it there and the fixture's helpers read it back, so the calls
 * must come in that order.
 */
#include "tanks/station_sections.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "base/test_support.h"
#include "tanks/section_polygon.h"
#include "tanks/tank_envelope_fixture.h"
#include "tanks/tank_model.h"

namespace orva::station_sections_test {
namespace {

using Points = std::vector<std::pair<float, float>>;

class StationSections : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    tanks_test::build_envelope();
  }
  static Points polygon() {
    SectionPolygon& s = tank_model().sec;
    Points pts;
    for (std::int32_t i = 1; i <= s.NSECP; ++i) pts.emplace_back(s.YSECP(i), s.ZSECP(i));
    return pts;
  }
  // Divides INCAREA's first moments by the area; a polygon of zero area gets the centroid (0, 0).
  static void area(double& a, double& yc, double& zc) {
    double my = 0, mz = 0;
    INCAREA(tank_model().sec.NSECP, a, my, mz);
    yc = a != 0 ? my / a : 0;
    zc = a != 0 ? mz / a : 0;
  }
  // Station i holds the plain points `pts`.
  static void set_station(std::int32_t i, const Points& pts) {
    StationTable& st = tank_model().st();
    // The count rises before each write, so the first point lands at index 1. XSTAT and NSTAT stay
    // untouched, so `i` must be a station the envelope already has.
    st.NSPNT(i) = 0;
    for (const auto& [y, z] : pts) {
      ++st.NSPNT(i);
      st.SPVAL1(i, st.NSPNT(i)) = y;
      st.SPVAL2(i, st.NSPNT(i)) = z;
      st.SPCODE(i, st.NSPNT(i)) = 0;
    }
  }
};

// The polygon's centre line lies a hair below y = 0. Points are compared exactly, so a plain 0
// here would not match.
const float kYcl = static_cast<float>(0.0 - 1.0e-11);

TEST_F(StationSections, HalfSectionOfAnEnvelopeStation) {
  std::int32_t imode = -1;
  PREPSECT(1, imode);
  EXPECT_EQ(imode, 0);
  // Contour point, knuckle point, top corner, then up 99, across and down to the first point.
  const Points expected = {{0, -100},  {100, -100}, {100, 100},
                           {100, 199}, {kYcl, 199}, {kYcl, -100}};
  EXPECT_EQ(polygon(), expected);
  SectionPolygon& s = tank_model().sec;
  std::vector<std::int32_t> codes;
  for (std::int32_t i = 1; i <= s.NSECP; ++i) codes.push_back(s.KSECP(i));
  EXPECT_EQ(codes, (std::vector<std::int32_t>{1, 1, 0, 1, 1, 1}));
  double a = 0, yc = 0, zc = 0;
  area(a, yc, zc);
  // The half section is 100 wide and 299 high (z -100 to 199): area 29900, centroid y 50 and z
  // (199 - 100) / 2 = 49.5.
  EXPECT_NEAR(a, 29900.0, 1e-6);
  EXPECT_NEAR(yc, 50.0, 1e-9);
  EXPECT_NEAR(zc, 49.5, 1e-9);
}

TEST_F(StationSections, AContourOffTheCentrePlaneIsClosedByACopyOfItsFirstPoint) {
  // The last point (50, 20) is carried up 99 to z 119 and across to the first point's y of 2, not
  // to the centre line. The descent ends on (2, -50), so the closing copy makes that point appear
  // twice.
  set_station(2, {{2, -50}, {50, -50}, {50, 20}});
  std::int32_t imode = -1;
  PREPSECT(2, imode);
  EXPECT_EQ(imode, 0);
  const Points expected = {{2, -50}, {50, -50}, {50, 20}, {50, 119}, {2, 119}, {2, -50}, {2, -50}};
  EXPECT_EQ(polygon(), expected);
}

TEST_F(StationSections, StationsWithoutASectionGiveAnEmptyPolygon) {
  StationTable& st = tank_model().st();
  std::int32_t imode = -1;
  // Station numbers outside the table are refused before anything of them is read.
  for (std::int32_t ist : {0, 3, -5}) {
    // A stale count of 7 shows that the refused call itself empties the polygon.
    tank_model().sec.NSECP = 7;
    imode = -1;
    PREPSECT(ist, imode);
    EXPECT_EQ(imode, 1) << ist;
    EXPECT_EQ(tank_model().sec.NSECP, 0);
  }
  set_station(2, {{5, 5}});
  PREPSECT(2, imode);
  EXPECT_EQ(imode, 1);
  // No point can be read: only the top point would be held.
  set_station(2, {{5, 5}, {6, 6}});
  st.SPCODE(2, 1) = 12;
  st.SPCODE(2, 2) = 12;
  PREPSECT(2, imode);
  EXPECT_EQ(imode, 1);
  EXPECT_EQ(tank_model().sec.NSECP, 0);
}

TEST_F(StationSections, LimitPlanesCutTheHalfSection) {
  TankModel& m = tank_model();
  PlaneTable& p = m.planes;
  p.ZPL(1) = -2;
  p.YPL(1) = 7;
  p.ZPL(2) = 5;
  p.YPL(2) = 3;
  p.ZPL(3) = 500;
  p.PLNAM(1, 3) = "z1  ";
  p.PLNAM(1, 4) = "y1  ";
  p.PLNAM(1, 5) = "z2  ";
  p.PLNAM(1, 6) = "cl  ";
  // Entries 3 to 6 pick the planes for lower z, outer y, upper z and inner y: z from ZPL(1) = -2
  // to ZPL(2) = 5 and y from 0 to YPL(1) = 7, hence 7 x 7 = 49. The sixth has no effect while its
  // name is "cl".
  const std::array<std::int32_t, 6> lim = {1, 2, 1, 1, 2, 2};
  // PORSECT changes the polygon in place, so each cut starts again from a new PREPSECT.
  const auto cut = [&](const std::array<std::int32_t, 6>& l) {
    std::int32_t imode = -1;
    PREPSECT(1, imode);
    for (std::int32_t side = 1; side <= 4; ++side) PORSECT(1, side, l);
  };
  double a = 0, yc = 0, zc = 0;
  cut(lim);
  area(a, yc, zc);
  EXPECT_NEAR(a, 49.0, 1e-6);
  EXPECT_NEAR(yc, 3.5, 1e-6);
  EXPECT_NEAR(zc, 1.5, 1e-6);
  for (const auto& [y, z] : polygon()) {
    EXPECT_TRUE(y >= -1e-6f && y <= 7.0f && z >= -2.0f && z <= 5.0f) << y << "," << z;
  }
  // An inner y plane instead of the centre line; names are read without regard to case.
  p.PLNAM(1, 6) = "Y2  ";
  cut(lim);
  area(a, yc, zc);
  EXPECT_NEAR(a, 28.0, 1e-6);
  EXPECT_NEAR(yc, 5.0, 1e-6);
  EXPECT_NEAR(zc, 1.5, 1e-6);
  // A lower plane above the section, or an upper one below the lower: the point (0, 0).
  for (const auto& l : {std::array<std::int32_t, 6>{1, 2, 3, 1, 2, 2},
                        std::array<std::int32_t, 6>{1, 2, 2, 1, 1, 2}}) {
    cut(l);
    EXPECT_EQ(polygon(), (Points{{0, 0}}));
  }
}

TEST_F(StationSections, SectionAreaAtAnyX) {
  TankModel& m = tank_model();
  PlaneTable& p = m.planes;
  p.ZPL(1) = 0;
  p.YPL(1) = 3;
  p.ZPL(2) = 4;
  p.PLNAM(1, 3) = "z1  ";
  p.PLNAM(1, 4) = "y1  ";
  p.PLNAM(1, 5) = "z2  ";
  p.PLNAM(1, 6) = "cl  ";
  const std::array<std::int32_t, 6> lim = {1, 2, 1, 1, 2, 0};
  // Station 2 is narrower: which station is used shows in the area.
  set_station(2, {{0, -100}, {2, -100}, {2, 100}});
  struct Case {
    float x, area, yc;
  };
  // The limits y 0..3 and z 0..4 give 12 at station 1, but station 2 is only 2 wide and gives 8.
  // The nearer station is used, the midpoint 150 going to the earlier one; 1000 beyond either end
  // the results are zero.
  for (const Case& c : std::vector<Case>{{-300, 12, 1.5f},
                                         {100, 12, 1.5f},
                                         {150, 12, 1.5f},
                                         {151, 8, 1.0f},
                                         {600, 8, 1.0f},
                                         {1598.9f, 8, 1.0f},
                                         {1600, 0, 0},
                                         {-1300, 0, 0}}) {
    float ar = -1, yc = -1, zc = -1;
    SECTAREA(c.x, ar, yc, zc, lim, 1);
    EXPECT_NEAR(ar, c.area, 1e-4) << c.x;
    EXPECT_NEAR(yc, c.yc, 1e-5) << c.x;
    EXPECT_NEAR(zc, c.area > 0 ? 2.0f : 0.0f, 1e-5) << c.x;
  }
  // Two stations at the same x: the later one.
  m.st().XSTAT(1) = 600;
  float ar = 0, yc = 0, zc = 0;
  SECTAREA(600, ar, yc, zc, lim, 1);
  EXPECT_NEAR(ar, 8, 1e-4);
}

TEST_F(StationSections, DeletingStations) {
  StationTable& st = tank_model().st();
  set_station(2, {{0, -100}, {7, -100}, {7, 10}, {0, 10}});
  // `st` refers to the live table, so a copy is needed to compare with and to restore from.
  StationTable before = st;
  std::int32_t ierr = 9;
  STATDEL(1, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(st.NSTAT, 1);
  EXPECT_EQ(st.XSTAT(1), 600.0f);
  EXPECT_EQ(st.NSPNT(1), 4);
  for (std::int32_t j = 1; j <= kMaxStationPoints; ++j) {
    EXPECT_EQ(st.SPVAL1(1, j), before.SPVAL1(2, j));
    EXPECT_EQ(st.SPVAL2(1, j), before.SPVAL2(2, j));
    EXPECT_EQ(st.SPCODE(1, j), before.SPCODE(2, j));
  }
  EXPECT_EQ(st.XSTAT(2), 0.0f);
  EXPECT_EQ(st.NSPNT(2), 0);
  EXPECT_EQ(st.SPVAL1(2, 1), 0.0f);

  st = before;
  STATDEL(2, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(st.NSTAT, 1);
  EXPECT_EQ(st.XSTAT(1), -300.0f);
  EXPECT_EQ(st.SPCODE(1, 1), 11.0f);
  EXPECT_EQ(st.NSPNT(2), 0);
  EXPECT_EQ(st.SPVAL2(2, 4), 0.0f);

  // The first call removes the last station; the second finds none, reports -1 and leaves the
  // count at 0.
  STATDEL(1, ierr);
  STATDEL(1, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(st.NSTAT, 0);
}

}  // namespace
}  // namespace orva::station_sections_test
