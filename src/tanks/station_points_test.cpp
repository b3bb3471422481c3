#include "tanks/station_points.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "base/test_support.h"
#include "tanks/tank_envelope_fixture.h"
#include "tanks/tank_model.h"

namespace orva::station_points_test {
namespace {

class StationPoints : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    tanks_test::build_envelope();
  }
  static void set_station(std::int32_t i, const std::vector<std::vector<float>>& pts) {
    StationTable& st = tank_model().st();
    st.NSPNT(i) = 0;
    for (const auto& p : pts) {
      const std::int32_t j = ++st.NSPNT(i);
      st.SPVAL1(i, j) = p.at(0);
      st.SPVAL2(i, j) = p.at(1);
      st.SPCODE(i, j) = p.at(2);
    }
  }
  static std::vector<std::vector<float>> station(std::int32_t i) {
    StationTable& st = tank_model().st();
    std::vector<std::vector<float>> pts;
    for (std::int32_t j = 1; j <= st.NSPNT(i); ++j)
      pts.push_back({st.SPVAL1(i, j), st.SPVAL2(i, j), st.SPCODE(i, j)});
    return pts;
  }
};

TEST_F(StationPoints, PointsAndTheirReferences) {
  TankModel& m = tank_model();
  m.kn().KNCODE(1) = 4;
  StationTable& st = m.st();
  struct Case {
    float code;
    float value1;
    float y, z;
    std::int32_t k, ierr;
  };
  const std::vector<Case> cases = {
      {10.4f, 1, 100, -100, 4, 0},  // a knuckle reference, reporting the line's code
      {10.6f, 1, 0, -100, 1, 0},    // a contour reference
      {3.2f, 7, 7, 5, 3, 0},        // a plain point with its own code
      {12, 1, -9, -9, -9, -1},      // no such code: outputs untouched
      {10, 2, 0, 0, 0, -1},         // knuckle line 2 is empty: its code 0
      {10, 19, 0, 0, -9, -1},       // no line 19 in the table: the code untouched
      {11, 3, 0, 0, 1, -1},         // no contour 3
  };
  for (const Case& c : cases) {
    st.SPCODE(1, 2) = c.code;
    st.SPVAL1(1, 2) = c.value1;
    st.SPVAL2(1, 2) = 5;
    float y = -9, z = -9;
    std::int32_t k = -9, ierr = 9;
    STATPT(1, 2, y, z, k, ierr);
    EXPECT_EQ(ierr, c.ierr) << c.code;
    EXPECT_FLOAT_EQ(y, c.y) << c.code;
    EXPECT_FLOAT_EQ(z, c.z) << c.code;
    EXPECT_EQ(k, c.k) << c.code;
  }
  float y = -9, z = -9;
  std::int32_t k = -9, ierr = 9;
  for (const auto& [i, j] :
       std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 1}, {3, 1}, {1, 0}, {1, 4}}) {
    STATPT(i, j, y, z, k, ierr);
    EXPECT_EQ(ierr, -1);
  }
  // A knuckle line that does not reach the station.
  m.kn().KNX(1, 1) = 0;
  st.SPCODE(1, 2) = 10;
  st.SPVAL1(1, 2) = 1;
  STATPT(1, 2, y, z, k, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(y, 0.0f);
  EXPECT_EQ(z, 0.0f);
  // A knuckle line of three points is a table in x.
  KnuckleTable& kn = m.kn();
  kn.NKPNT(1) = 3;
  const float line[3][3] = {{0, 10, 0}, {10, 20, -10}, {30, 20, -30}};
  std::int32_t n = 0;
  for (const auto& p : line) {
    ++n;
    kn.KNX(1, n) = p[0];
    kn.KNY(1, n) = p[1];
    kn.KNZ(1, n) = p[2];
  }
  FINDKNPT(1, 20, y, z, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_FLOAT_EQ(y, 20);
  EXPECT_FLOAT_EQ(z, -20);
}

TEST_F(StationPoints, ContourCrossingsAndPlaneCrossings) {
  ContourTable& ct = tank_model().ct();
  ct.NCONT = 3;
  ct.CONTY(2) = 5;
  ct.NCPNT(2) = 3;
  // A bottom line and an end rising back over it: crossed twice at x = 0.
  const float pts[3][2] = {{-10, -100}, {10, -100}, {-10, 50}};
  std::int32_t k = 0;
  for (const auto& p : pts) {
    ++k;
    ct.CONTX(2, k) = p[0];
    ct.CONTZ(2, k) = p[1];
  }
  ct.CONTY(3) = 1;
  ct.NCPNT(3) = 1;
  float y = -9, z = -9;
  std::int32_t ierr = 9;
  FINDCOPT(2, 0, 0, y, z, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_FLOAT_EQ(y, 5);
  EXPECT_FLOAT_EQ(z, -25);
  FINDCOPT(2, 0, -90, y, z, ierr);
  EXPECT_FLOAT_EQ(z, -100);
  FINDCOPT(2, 10, 0, y, z, ierr);  // at the vertex both segments give it
  EXPECT_EQ(ierr, 0);
  EXPECT_FLOAT_EQ(z, -100);
  FINDCOPT(2, 20, 0, y, z, ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(y, 0.0f);
  FINDCOPT(3, 0, 0, y, z, ierr);
  EXPECT_EQ(ierr, 1);
  FINDCOPT(4, 0, 0, y, z, ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(z, 0.0f);

  struct Case {
    float x1, y1, z1, x2, y2, z2;
    float xp, yp, zp;
    std::int32_t code;
  };
  const std::vector<Case> cases = {
      {0, 0, 0, 4, 4, 8, 2, 2, 4, 0},  {2, 1, 1, 4, 4, 8, 2, 1, 1, 1},
      {0, 0, 0, 2, 3, 4, 2, 3, 4, 2},  {3, 0, 0, 4, 4, 8, 2, -4, -8, -1},
      {2, 0, 0, 2, 1, 0, 0, 0, 0, -2}, {3, 0, 0, 3, 1, 0, 0, 0, 0, -3},
  };
  for (const Case& c : cases) {
    float xp = -9, yp = -9, zp = -9;
    std::int32_t code = 9;
    LSP3D(1, 0, 0, 2, c.x1, c.y1, c.z1, c.x2, c.y2, c.z2, xp, yp, zp, code);
    EXPECT_EQ(code, c.code) << c.x1 << " " << c.x2;
    EXPECT_FLOAT_EQ(xp, c.xp);
    EXPECT_FLOAT_EQ(yp, c.yp);
    EXPECT_FLOAT_EQ(zp, c.zp);
  }

  float x = 0;
  ierr = -1;
  CONTPT(1, 2, x, z, ierr);
  EXPECT_EQ(ierr, -1);  // a status the caller set stays
  EXPECT_FLOAT_EQ(x, -300);
  EXPECT_FLOAT_EQ(z, -100);
  ierr = 0;
  CONTPT(1, 5, x, z, ierr);
  EXPECT_EQ(ierr, -1);
}

TEST_F(StationPoints, InsertingDeletingAndThinningPoints) {
  const auto original = station(2);
  std::int32_t ierr = 9;
  INSSTAPT(2, 4, 50, 50, 0, ierr);
  EXPECT_EQ(ierr, 0);
  auto expected = original;
  expected.push_back({50, 50, 0});
  EXPECT_EQ(station(2), expected);
  INSSTAPT(2, 1, 0, -100, 1, ierr);
  expected.insert(expected.begin(), {0, -100, 1});
  EXPECT_EQ(station(2), expected);
  for (const auto& [i, j] :
       std::vector<std::pair<std::int32_t, std::int32_t>>{{2, 0}, {2, 7}, {0, 1}, {3, 1}}) {
    INSSTAPT(i, j, 1, 1, 0, ierr);
    EXPECT_EQ(ierr, -1);
  }
  EXPECT_EQ(station(2), expected);
  DELSTAPT(2, 1, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(station(2), (std::vector<std::vector<float>>(expected.begin() + 1, expected.end())));
  EXPECT_EQ(tank_model().st().SPVAL1(2, 5), 0.0f);  // the vacated place
  DELSTAPT(2, 5, ierr);
  EXPECT_EQ(ierr, -1);

  // A full station takes no point.
  std::vector<std::vector<float>> full;
  for (int j = 1; j <= 100; ++j) full.push_back({static_cast<float>(j), 0, 0});
  set_station(2, full);
  INSSTAPT(2, 101, 1, 1, 0, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(station(2), full);

  // Collinear free points go, and a free point next to a neighbour closer than 0.002 (the
  // middle one of the triple); fixed points and the ends stay.
  set_station(2,
              {{0, 0, 0}, {1, 0, 0}, {2, 0, 1}, {3, 0, 0}, {3, 5, 0}, {3.001f, 5, 0}, {3, 10, 0}});
  ERSTAPTS(2, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(station(2), (std::vector<std::vector<float>>{
                            {0, 0, 0}, {2, 0, 1}, {3, 0, 0}, {3.001f, 5, 0}, {3, 10, 0}}));
  set_station(2, {{0, 0, 0}, {1, 0, 0}});
  ERSTAPTS(2, ierr);
  EXPECT_EQ(ierr, -1);
}

}  // namespace
}  // namespace orva::station_points_test
