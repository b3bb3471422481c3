#include "tanks/portion_limits.h"

#include <gtest/gtest.h>

#include <array>

#include "base/test_support.h"
#include "tanks/station_sections.h"
#include "tanks/tank_envelope_fixture.h"
#include "tanks/tank_model.h"

namespace orva::portion_limits_test {
namespace {

class PortionLimits : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    TDM_DEF(1, 1);
    tanks_test::build_envelope();
  }
  // Plane-bounded portion 1 from x xa to xf, y 0 to 3, z 0 to 4.
  static void box(float xa, float xf) {
    PlaneTable& p = tank_model().planes;
    p.XPL(1) = xa;
    p.XPL(2) = xf;
    p.YPL(1) = 3.0f;
    p.ZPL(1) = 0.0f;
    p.ZPL(2) = 4.0f;
    const std::array<const char*, 6> names = {"x1  ", "x2  ", "z1  ", "y1  ", "z2  ", "cl  "};
    for (std::int32_t k = 1; k <= 6; ++k) p.PLNAM(1, k) = View1(names)(k);
  }
  struct Limits {
    float xmin = 0, xmax = 0, za = 0, zf = 0, xfl = 0, xal = 0, ya = 0, yf = 0;
    bool opena = true, openf = true;
    std::array<std::int32_t, 6> lim{};
  };
  static Limits find(std::int32_t kind, bool cached) {
    Limits l;
    FINDPLIM(1, kind, l.xmin, l.xmax, l.lim, l.za, l.zf, l.opena, l.openf, l.xfl, l.xal, 1, l.ya,
             l.yf, cached);
    return l;
  }
};

TEST_F(PortionLimits, BoxLimitsFromItsPlanesThenFromTheCache) {
  box(2.0f, 7.0f);
  const Limits l = find(2, false);
  EXPECT_EQ(l.lim, (std::array<std::int32_t, 6>{1, 2, 1, 1, 2, 0}));
  EXPECT_EQ(l.xmin, 2.0f - 0.0011f);
  EXPECT_EQ(l.xmax, 7.0f + 0.0011f);
  EXPECT_FALSE(l.opena);
  EXPECT_FALSE(l.openf);
  // The end points are the centroids of the 3 x 4 section.
  EXPECT_NEAR(l.ya, 1.5f, 1e-4f);
  EXPECT_NEAR(l.za, 2.0f, 1e-4f);
  EXPECT_NEAR(l.yf, 1.5f, 1e-4f);
  EXPECT_NEAR(l.zf, 2.0f, 1e-4f);
  StationTable& st = tank_model().st();
  ASSERT_EQ(st.NSTAT, 4);
  EXPECT_EQ(st.XSTAT(2), 2.0f);
  EXPECT_EQ(st.XSTAT(3), 7.0f);
  // Cached: the same values, the stations and planes not consulted.
  const StationTable before = st;
  box(-50.0f, 50.0f);
  const Limits c = find(2, true);
  EXPECT_EQ(c.lim, l.lim);
  EXPECT_EQ((std::array<float, 8>{c.xmin, c.xmax, c.za, c.zf, c.xfl, c.xal, c.ya, c.yf}),
            (std::array<float, 8>{l.xmin, l.xmax, l.za, l.zf, l.xfl, l.xal, l.ya, l.yf}));
  EXPECT_TRUE(st == before);
}

TEST_F(PortionLimits, AnAftPlaneWithoutSectionIsMovedToWhereTheSectionBegins) {
  // Outside the lines the station at x = -310 is empty; sections fore of it are interpolated
  // towards the one at -300, so the portion begins just fore of -310.
  box(-310.0f, 0.0f);
  const Limits l = find(2, false);
  EXPECT_GT(l.xal, -310.0f);
  EXPECT_LT(l.xal, -307.0f);  // within the first step of LINLRF / 100
  EXPECT_EQ(l.xmin, l.xal - 0.0011f);
  // The station at the limit found stays and holds a section of the target area.
  float area = 0, yc = 0, zc = 0;
  SECTAREA(l.xal, area, yc, zc, l.lim, 1);
  EXPECT_GE(area, 0.0005f);
  EXPECT_LE(area, 0.001f);
  // The probes left no other station: -310, the limit found, -300, 0, 600.
  EXPECT_EQ(tank_model().st().NSTAT, 5);
}

TEST_F(PortionLimits, ConeAlongXFromItsOutlinesWithinTheBoundsOnLaterCalls) {
  TankModel& m = tank_model();
  m.CNAXIS(1, 1) = 1;
  m.CNNSEC(1, 1) = 2;
  const float x0 = -120.0f, len = 30.0f;
  for (std::int32_t k = 1; k <= 2; ++k) {
    m.CNSFLG(1, k, 1) = 1;
    m.CNAPOS(1, k, 1) = k == 1 ? x0 : x0 + len;
    m.CNSAXS(1, k, 1, 1) = m.CNSAXS(1, k, 2, 1) = k == 1 ? 1.0f : 2.0f;
  }
  m.CNX1(1, 1) = x0 - 0.001f;
  m.CNX2(1, 1) = x0 + len + 0.001f;
  const Limits l = find(1, false);
  EXPECT_EQ(m.CNPRFN(1), 4);
  EXPECT_EQ(l.lim, (std::array<std::int32_t, 6>{}));
  EXPECT_EQ(l.xmin, x0 - 0.001f);
  EXPECT_EQ(l.xmax, x0 + len + 0.001f);
  EXPECT_EQ(find(1, true).xmin, -100.0f);
}

}  // namespace
}  // namespace orva::portion_limits_test
