#include "tanks/area_curve.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "base/test_support.h"
#include "tanks/tank_model.h"

namespace orva::area_curve_test {
namespace {

using AreaCurve = test_support::FolderConsoleTest;

struct Station {
  float x, area, y, z;
};

void set_stations(const std::vector<Station>& s) {
  TankModel& m = tank_model();
  m.st().NSTAT = static_cast<std::int32_t>(s.size());
  m.hdr().LINLRF = 300.0f;
  std::int32_t k = 0;
  for (const Station& p : s) {
    ++k;
    m.st().XSTAT(k) = p.x;
    View1<float>(m.secprp.SECARE)(k) = p.area;
    View1<float>(m.secprp.SECCY)(k) = p.y;
    View1<float>(m.secprp.SECCZ)(k) = p.z;
  }
}

struct Result {
  float v = 0, x = 0, y = 0, z = 0;
  std::int32_t mid = 0;
};

Result integrate(float x1, float x2, std::int32_t trap, float y1 = 0, float z1 = 0) {
  Result r;
  SACINT(x1, x2, y1, 0.0f, z1, 0.0f, r.v, r.x, r.y, r.z, r.mid, trap, 0, 0);
  return r;
}

TEST_F(AreaCurve, ParabolaThroughThreePoints) {
  const std::array<double, 3> x = {0, 1, 2}, y = {1, 2, 5};
  std::array<double, 3> c{};
  PARACOEF(x, y, c);  // y = 1 + x^2
  EXPECT_NEAR(c[0], 1.0, 1e-12);
  EXPECT_NEAR(c[1], 0.0, 1e-12);
  EXPECT_NEAR(c[2], 1.0, 1e-12);
}

TEST_F(AreaCurve, ConstantAndLinearAreas) {
  // Constant area 3 at stations 10 apart, limits 0.001 outside: no end points are added.
  set_stations({{0, 3, 1, 2}, {10, 3, 1, 2}});
  for (std::int32_t trap : {0, 1}) {
    const Result r = integrate(-0.001f, 10.001f, trap);
    EXPECT_NEAR(r.v, 30.0f, 1e-5f);
    EXPECT_NEAR(r.x, 5.0f, 1e-5f);
    EXPECT_NEAR(r.y, 1.0f, 1e-6f);
    EXPECT_NEAR(r.z, 2.0f, 1e-6f);
    EXPECT_EQ(r.mid, 1);
  }
  // From area 0 at a limit that lies on a station (which is then left out) to 2 at x = 4: a
  // triangle of area 4 with its centroid at two thirds, section centroid interpolated there.
  set_stations({{0, 5, 9, 9}, {4, 2, 3, 6}});
  const Result r = integrate(0.0f, 4.001f, 0);
  EXPECT_NEAR(r.v, 4.0f, 1e-5f);
  EXPECT_NEAR(r.x, 8.0f / 3.0f, 1e-5f);
  EXPECT_NEAR(r.y, 2.0f, 1e-5f);
  EXPECT_NEAR(r.z, 4.0f, 1e-5f);
  // Areas below the thresholds: nothing.
  set_stations({{0, 0.000005f, 1, 1}, {4, 0.000009f, 1, 1}});
  const Result e = integrate(-1.0f, 5.0f, 0);
  EXPECT_EQ((std::array<float, 4>{e.v, e.x, e.y, e.z}), (std::array<float, 4>{}));
}

TEST_F(AreaCurve, ParabolasInsideTrapezoidsAtTheEnds) {
  // A = 4 + 0.1 x^2 at x = 0..4: exact 18.1333. The two end intervals average the exact
  // parabola with the trapezoid (each 1/60 too large); trapezoids alone overshoot by 4/60.
  std::vector<Station> s;
  for (int i = 0; i <= 4; ++i) s.push_back({float(i), 4.0f + 0.1f * float(i * i), 0, 0});
  set_stations(s);
  const float exact = 16.0f + 6.4f / 3.0f;
  EXPECT_NEAR(integrate(-0.001f, 4.001f, 0).v, exact + 1.0f / 60.0f, 1e-4f);
  EXPECT_NEAR(integrate(-0.001f, 4.001f, 1).v, exact + 4.0f / 60.0f, 1e-4f);
  // Stations 0.05 apart: the trapezoid alone there, and from the side of the close pair in
  // the next interval, which averages it with the forward parabola.
  set_stations({{0, 4, 0, 0}, {0.05f, 4.00025f, 0, 0}, {1, 4.1f, 0, 0}, {2, 4.4f, 0, 0}});
  const auto ex = [](double a, double b) {
    return 4 * (b - a) + 0.1 * (b * b * b - a * a * a) / 3;
  };
  const double sum = 0.05 * (4 + 4.00025) / 2 + (ex(0.05, 1) + 0.95 * (4.00025 + 4.1) / 2) / 2 +
                     (ex(1, 2) + (4.1 + 4.4) / 2) / 2;
  EXPECT_NEAR(integrate(-0.001f, 2.001f, 0).v, sum, 1e-4);
}

}  // namespace
}  // namespace orva::area_curve_test
