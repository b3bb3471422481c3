#include "tanks/cone_sections.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "base/test_support.h"
#include "tanks/portion_limits.h"
#include "tanks/section_polygon.h"
#include "tanks/tank_model.h"

namespace orva::cone_sections_test {
namespace {

class ConeSections : public test_support::FolderConsoleTest {
 protected:
  // Cone 1 of tank 1 with two defining sections of radius r at positions a0 and a0 + len
  // along `axis`, its centre (c1, c2) across the axis, and its outlines.
  static void cone(std::int32_t axis, float a0, float len, float c1, float c2, float r) {
    TDM_DEF(1, 1);
    TankModel& m = tank_model();
    m.CNAXIS(1, 1) = axis;
    m.CNNSEC(1, 1) = 2;
    for (std::int32_t k = 1; k <= 2; ++k) {
      m.CNSFLG(1, k, 1) = 1;
      m.CNAPOS(1, k, 1) = k == 1 ? a0 : a0 + len;
      m.CNCENT(1, k, 1, 1) = c1;
      m.CNCENT(1, k, 2, 1) = c2;
      m.CNSAXS(1, k, 1, 1) = m.CNSAXS(1, k, 2, 1) = r;
    }
    // Upright: the axis end points 0.001 beyond both ends.
    m.CNX1(1, 1) = m.CNX2(1, 1) = c1;
    m.CNY1(1, 1) = m.CNY2(1, 1) = c2;
    m.CNZ1(1, 1) = a0 - 0.001f;
    m.CNZ2(1, 1) = a0 + len + 0.001f;
    APORPROF(1, 1);
  }
  static void section_at(float x) {
    tank_model().st().XSTAT(1) = x;
    ABSSNITT(1, 1, std::array<std::int32_t, 6>{}, 1);
  }
  static double area() {
    double a = 0, my = 0, mz = 0;
    INCAREA(tank_model().sec.NSECP, a, my, mz);
    return a;
  }
};

TEST_F(ConeSections, CircleOfAConeAlongX) {
  cone(1, 0.0f, 3.0f, 0.0f, 0.0f, 1.0f);
  section_at(1.0f);
  SectionPolygon& s = tank_model().sec;
  ASSERT_EQ(s.NSECP, 145);
  EXPECT_NEAR(s.YSECP(1), -1.0f, 1e-6f);  // restarted at the point of least y
  EXPECT_NEAR(s.ZSECP(1), 0.0f, 1e-5f);
  EXPECT_EQ(s.YSECP(145), s.YSECP(1));
  EXPECT_EQ(s.ZSECP(145), s.ZSECP(1));
  EXPECT_NEAR(area(), M_PI, M_PI * 1e-3);
  // The top point keeps 1e-4 of the semi-axis (the square root's floor 1e-8).
  bool top = false;
  for (std::int32_t i = 1; i <= s.NSECP; ++i) {
    if (s.ZSECP(i) == 1.0f) top = std::fabs(s.YSECP(i) - 1.0e-4f) < 1e-7f;
  }
  EXPECT_TRUE(top);
}

TEST_F(ConeSections, UprightCylinderBetweenItsOutlines) {
  const float xc = 5.0f, yc = 1.0f, z0 = 2.0f, len = 4.0f, r = 1.5f;
  cone(3, z0, len, xc, yc, r);
  section_at(xc);
  SectionPolygon& s = tank_model().sec;
  EXPECT_EQ(s.YSECP(1), yc - r);
  EXPECT_EQ(s.ZSECP(1), z0);
  EXPECT_EQ(s.YSECP(s.NSECP), yc - r);
  EXPECT_EQ(s.ZSECP(s.NSECP), z0);
  EXPECT_NEAR(area(), 2.0 * r * len + 0.002 * r, 1e-4);
  // No point repeats the one before it.
  for (std::int32_t i = 2; i <= s.NSECP; ++i)
    EXPECT_FALSE(s.YSECP(i) == s.YSECP(i - 1) && s.ZSECP(i) == s.ZSECP(i - 1)) << i;
  section_at(xc + r + 0.5f);
  EXPECT_EQ(s.NSECP, 1);
  EXPECT_EQ(area(), 0.0);
}

}  // namespace
}  // namespace orva::cone_sections_test
