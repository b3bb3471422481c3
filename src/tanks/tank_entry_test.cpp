#include "tanks/tank_entry.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/allocation_probe.h"
#include "base/test_support.h"
#include "tanks/cone_sections.h"
#include "tanks/portion_integration.h"
#include "tanks/section_polygon.h"
#include "tanks/tank_model.h"

namespace orva::tank_entry_test {
namespace {

using Portion = std::array<float, 7>;

// A tank description: types, signs and the seven values of each portion.
struct Tank {
  std::vector<std::int32_t> type, add;
  std::vector<float> posdim;
  Tank& box(Portion p, std::int32_t sign = 1) {
    type.push_back(2);
    add.push_back(sign);
    posdim.insert(posdim.end(), p.begin(), p.end());
    return *this;
  }
  Tank& cone(Portion p, std::int32_t sign = 1) {
    type.push_back(1);
    add.push_back(sign);
    posdim.insert(posdim.end(), p.begin(), p.end());
    return *this;
  }
  std::int32_t n() const { return static_cast<std::int32_t>(type.size()); }
};

class TankEntry : public test_support::FolderConsoleTest {
 protected:
  std::array<float, 3> cog{-7.0f, -7.0f, -7.0f};
  float totvol = -7.0f;
  std::int32_t mxport = 5;
  // One call of CALCCOG5; its IERR (0 when untouched).
  std::int32_t call(const Tank& t, std::int32_t itank, std::int32_t ibuilt, float mass, float rho,
                    float trim = 0.0f, float heel = 0.0f, std::int32_t ntank = 2) {
    std::int32_t ierr = 0;
    CALCCOG5(itank, ntank, ibuilt, mxport, t.n(), mass, rho, 5, trim, heel, t.type, t.add, t.posdim, cog,
             totvol, 6, ierr);
    return ierr;
  }
};

// The five lines of a refused call.
std::string refusal(const std::string& message, const std::string& label,
                    const std::string& more = "") {
  return "\n         *** ERROR ***. Illegal value of " + message + "\n" +
         (more.empty() ? "" : "         " + more + "\n") + "\n *** ERROR RETURN FROM ROUTINE - CALCCOG5\n *** AT OR NEAR LABEL " + label +
         ", IERR =  -1   ***\n";
}

TEST_F(TankEntry, RefusedDescriptionsLeaveResultsAndWorkAreasAlone) {
  const Portion b = {0, 2, 0, 3, 4, 0, 0};
  const Portion c = {0, 0, 0, 1, 3, 1, 2};
  Tank five;
  for (int i = 0; i < 5; ++i) five.box(b);
  Tank six = five;
  six.box(b);
  Tank bad3 = five, bad5 = five;
  bad3.type[2] = 7;
  bad5.type[4] = 0;
  Tank badadd = five;
  badadd.add[1] = 0;
  Tank axis35 = Tank().cone({0, 0, 0, 3.5f, 3, 1, 2});
  Tank wide = Tank().box({0, 2, 0, 120, 4, 0, 0});
  Tank aft = Tank().cone({-150, 0, 0, 1, 3, 1, 2});
  struct Case {
    Tank tank;
    float mass, rho;
    std::int32_t itank;
    std::string lines;
  };
  const std::vector<Case> cases = {
      {six, 1, 1, 1, refusal("NPORT =     6", " 100")},
      {Tank(), 1, 1, 1, refusal("NPORT =     0", " 100")},
      {five, -1.5f, 1, 1, refusal("RMASS =  -1.50000    ", " 110")},
      {five, 1, 0, 1, refusal("RHO =   0.00000    ", " 120")},
      {bad3, 1, 1, 1, refusal("ITYPE =     7", " 206")},
      {bad5, 1, 1, 1, refusal("ITYPE =     0", " 215")},
      {badadd, 1, 1, 1, refusal("IADD =     0", " 203")},
      {axis35, 1, 1, 1, refusal("POSDIM(4,i) =   3.50000    ", " 201")},
      {wide, 1, 1, 1,
       refusal("POSDIM(4,1) =   120.000    ", " 201",
               "The portion reaches     120.000, outside the region of the tank model,"
               "    -100.000 to     100.000")},
      {aft, 1, 1, 1,
       refusal("POSDIM(1,1) =  -150.000    ", " 201",
               "The portion reaches    -150.000, outside the region of the tank model,"
               "     -99.999 to     999.999")},
      {five, std::nanf(""), 1, 1, refusal("RMASS =           NaN", " 110")},
      {five, 1, std::nanf(""), 1, refusal("RHO =           NaN", " 120")},
      {Tank().box(b).cone(c), 1, 1, 3, refusal("ITANK =     3", "  90")},
  };
  for (const Case& k : cases) {
    take_output();
    EXPECT_EQ(call(k.tank, k.itank, 0, k.mass, k.rho), -1) << k.lines;
    EXPECT_EQ(take_output(), k.lines);
    EXPECT_EQ(cog, (std::array<float, 3>{-7, -7, -7}));
    EXPECT_EQ(totvol, -7.0f);
    EXPECT_FALSE(tank_model().allocated);
  }
  // A built tank is not checked again, even with an impossible portion count.
  ASSERT_EQ(call(Tank().box(b), 1, 0, 12, 1), 0);
  EXPECT_EQ(call(six, 1, 1, 12, 1), 0);
  EXPECT_EQ(output(), "");
  // Nor may a built call name a tank the arrays do not hold, or one that was never built:
  // there is no compartment to search in.
  EXPECT_EQ(call(Tank().box(b), 3, 1, 12, 1, 0, 0, 3), -1);
  EXPECT_TRUE(shown("ITANK =     3"));
  take_output();
  const std::array<float, 3> before = cog;
  EXPECT_EQ(call(Tank().box(b), 2, 1, 12, 1), -1);
  EXPECT_EQ(take_output(), refusal("IBUILT =     1", "  95"));
  EXPECT_EQ(cog, before);
}

TEST_F(TankEntry, NoMorePortionsThanThePlaneTablesHold) {
  // Five boxes that straddle the centre plane fill the ten planes of every table; a caller
  // that allows more portions still gets no sixth.
  const Portion straddling = {0, 2, 0, 3, 4, -1, 0};
  Tank five;
  for (int i = 0; i < 5; ++i) five.box(straddling);
  Tank six = five;
  six.box(straddling);
  mxport = 8;
  EXPECT_EQ(call(six, 1, 0, 1, 1), -1);
  EXPECT_EQ(take_output(), refusal("NPORT =     6", " 100"));
  // The five boxes on top of each other: 5 x (2 x 4 x 4) = 160 of volume.
  ASSERT_EQ(call(five, 1, 0, 0, 1), 0);
  EXPECT_NEAR(totvol, 5 * 32.0f, 5 * 32e-5f);
  EXPECT_EQ(tank_model().planes.NYPL, 10);
}

TEST_F(TankEntry, FullVolumesOfBoxesAddedAndSubtracted) {
  TankModel& m = tank_model();
  ASSERT_EQ(call(Tank().box({0, 2, 0, 3, 4, 0, 0}), 1, 0, 0, 1), 0);
  EXPECT_NEAR(totvol, 24.0f, 24e-5f);
  EXPECT_NEAR(m.CMXCG(1, 1), 1.0f, 4e-5f);
  EXPECT_NEAR(m.CMYCG(1, 1), 1.5f, 4e-5f);
  EXPECT_NEAR(m.CMZCG(1, 1), 2.0f, 4e-5f);
  // The x range keeps the margin of 0.0011 the limit search adds.
  const std::array<float, 6> ext = {m.CMXMIN(1, 1), m.CMXMAX(1, 1), m.CMYMIN(1, 1),
                                    m.CMYMAX(1, 1), m.CMZMIN(1, 1), m.CMZMAX(1, 1)};
  const std::array<float, 6> box = {0, 2, 0, 3, 0, 4};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(ext[i], box[i], 0.0012f) << i;

  ASSERT_EQ(call(Tank().box({0, 2, 0, 3, 4, -2, 0}), 1, 0, 0, 1), 0);
  EXPECT_EQ(m.CMPKND(1, 1, 1), -1);
  EXPECT_EQ(m.CMPKND(1, 2, 1), 1);
  for (std::int32_t p = 1; p <= 2; ++p) {
    EXPECT_EQ(m.planes.PLNAM(p, 6), "cl  ");
    EXPECT_EQ(m.planes.YPL(m.PLMC09(p, 4, 1)), p == 1 ? 2.0f : 3.0f);
  }
  EXPECT_NEAR(totvol, 40.0f, 40e-5f);
  EXPECT_NEAR(m.CMXCG(1, 1), 1.0f, 5e-5f);
  EXPECT_NEAR(m.CMYCG(1, 1), 0.5f, 5e-5f);
  EXPECT_NEAR(m.CMZCG(1, 1), 2.0f, 5e-5f);
  EXPECT_NEAR(m.CMYMIN(1, 1), -2.0f, 1e-5f);

  ASSERT_EQ(call(Tank().box({0, 4, 0, 4, 4, 0, 0}).box({1, 2, 1, 2, 2, 1, 0}, -1), 1, 0, 0, 1), 0);
  const float xg = (64.0f * 2.0f - 1.5f) / 63.0f;  // 2.00794
  EXPECT_NEAR(totvol, 63.0f, 63e-5f);
  EXPECT_NEAR(m.CMXCG(1, 1), xg, 4e-5f);
  EXPECT_NEAR(m.CMYCG(1, 1), xg, 4e-5f);
  EXPECT_NEAR(m.CMZCG(1, 1), xg, 4e-5f);
  EXPECT_NEAR(m.CMYMAX(1, 1), 4.0f, 1e-5f);
  EXPECT_NEAR(m.CMZMAX(1, 1), 4.0f, 1e-5f);
}

// Area of the unit circle's section as the model stores it: the section of a cone of radius 1
// (cone 1 of tank 2) built at a station and thinned from 145 points to 25.
double stored_unit_circle() {
  TankModel& m = tank_model();
  m.st().XSTAT(1) = 1.5f;
  ABSSNITT(2, 1, std::array<std::int32_t, 6>{}, 1);
  RLINBUF();
  SectionPolygon& s = m.sec;
  EXPECT_EQ(s.NSECP, 145);
  for (std::int32_t n = s.NSECP - 1; n >= 25; --n) {
    bool lshort = false;
    std::int32_t ierr = 0;
    ERSECPTS(n, 1, lshort, ierr);
  }
  double a = 0, my = 0, mz = 0;
  INCAREA(s.NSECP, a, my, mz);
  return a;
}

TEST_F(TankEntry, ConeAlongXHasTheFrustumCentroid) {
  TankModel& m = tank_model();
  ASSERT_EQ(call(Tank().cone({0, 0, 0, 1, 3, 1, 1}), 2, 0, 0, 1), 0);
  const double a25 = stored_unit_circle();
  ASSERT_EQ(call(Tank().cone({0, 0, 0, 1, 3, 1, 2}), 1, 0, 0, 1), 0);
  EXPECT_NEAR(a25, 3.096, 0.003);
  // The frustum integrates sections of radius 1 to 2, whose thinning keeps 3.0943 to 3.0992
  // times r squared (ties fall differently with the radius): 7 a25 within 0.15 %.
  EXPECT_NEAR(totvol, 7.0 * a25, 7.0 * a25 * 1.5e-3);
  EXPECT_NEAR(m.CMXCG(1, 1), 3.0 * 17.0 / 28.0, 0.002);
  EXPECT_NEAR(m.CMYCG(1, 1), 0.0, 0.01);
  EXPECT_NEAR(m.CMZCG(1, 1), 0.0, 0.01);

  ASSERT_EQ(call(Tank().cone({0, 0, 0, 2.9f, 3, 1, 1}), 1, 0, 0, 1), 0);
  EXPECT_EQ(m.CNAXIS(1, 1), 3);
}

// Wall-sided closed forms for the box 0..L x -B/2..B/2 from z = 0: the surface
// z = c + y tan(heel) - x tan(trim) / cos(heel) holding volume v.
std::array<double, 3> wall_sided(double L, double B, double v, double heel, double trim) {
  const double d = M_PI / 180.0;
  const double a = std::tan(heel * d), b = std::tan(trim * d) / std::cos(heel * d);
  const double d0 = v / (L * B);
  return {L / 2 - b * B * L * L * L / 12 / v, a * L * B * B * B / 12 / v,
          (d0 * d0 * L * B + a * a * L * B * B * B / 12 + b * b * B * L * L * L / 12) / (2 * v)};
}

TEST_F(TankEntry, LevelSearchMatchesWallSidedClosedForms) {
  const Tank t = Tank().box({0, 10, 0, 5, 10, -5, 0});
  ASSERT_EQ(call(t, 1, 0, 0, 1), 0);
  struct Row {
    float heel, trim, mass, rho;
    std::array<double, 3> expected;
  };
  const std::vector<Row> rows = {
      {0, 0, 500, 1, wall_sided(10, 10, 500, 0, 0)},
      {10, 0, 300, 1, wall_sided(10, 10, 300, 10, 0)},
      {0, 10, 300, 1, wall_sided(10, 10, 300, 0, 10)},
      {10, 5, 300, 1, wall_sided(10, 10, 300, 10, 5)},
      {10, 0, 15, 0.05f, wall_sided(10, 10, 300, 10, 0)},  // weights at 1.025, volume 300
      {0, 0, 0, 1, {5, 0, 0}},                             // empty: centroid x, y and the floor
      {0, 0, 1200, 1, {5, 0, 5}},                          // over capacity: the full tank
  };
  EXPECT_NEAR(rows[1].expected[1], 0.48980, 1e-5);  // the figures of the closed forms
  EXPECT_NEAR(rows[3].expected[0], 4.75323, 1e-5);
  for (const Row& r : rows) {
    ASSERT_EQ(call(t, 1, 1, r.mass, r.rho, r.trim, r.heel), 0);
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_NEAR(cog[i], r.expected[i], 0.001)
          << r.heel << " " << r.trim << " " << r.mass << " " << i;
  }
}

TEST_F(TankEntry, HorizontalCylinderHoldsACircularSegment) {
  const Tank t = Tank().cone({0, 0, 0, 1, 4, 1, 1});
  ASSERT_EQ(call(t, 1, 0, 0, 1), 0);
  // Depth 0.5 in a unit circle: half angle 60 degrees.
  const double th = 2.0 * M_PI / 3.0;
  const double area = (th - std::sin(th)) / 2.0;
  const double zc = -4.0 * std::pow(std::sin(th / 2), 3) / (3.0 * (th - std::sin(th)));
  EXPECT_NEAR(4.0 * area, 2.45674, 1e-5);
  ASSERT_EQ(call(t, 1, 1, static_cast<float>(4.0 * area), 1), 0);
  EXPECT_NEAR(cog[0], 2.0, 0.015);
  EXPECT_NEAR(cog[1], 0.0, 0.015);
  EXPECT_NEAR(cog[2], zc, 0.015);
}

TEST_F(TankEntry, SearchesWorkOnStoredSectionsAndLeaveTheLinesAsBuilt) {
  TankModel& m = tank_model();
  const Tank t1 = Tank().box({0, 10, 0, 5, 10, -5, 0}).cone({2, 0, 10, 3, 4, 1, 2});
  ASSERT_EQ(call(t1, 1, 0, 0, 1), 0);
  const StationTable built = m.st();
  // A search call allocates nothing.
  std::int32_t ierr = 0;
  EXPECT_EQ(allocation_probe::count([&] { ierr = call(t1, 1, 1, 300, 1, 3, 10); }), 0);
  ASSERT_EQ(ierr, 0);
  const std::array<float, 3> first = cog;
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(call(t1, 1, 1, 300, 1, 3, 10), 0);
    EXPECT_EQ(cog, first);
    EXPECT_EQ(m.st().NSTAT, built.NSTAT);
    EXPECT_EQ(m.st().xstat, built.xstat);
    EXPECT_TRUE(m.lines == m.linbuf);
  }
  // A second integration of a portion uses its stored sections: lines that would give other
  // sections change nothing, and no station is added.
  std::array<float, 6> ext{};
  float v1 = 0, x1 = 0, y1 = 0, z1 = 0, v2 = 0, x2 = 0, y2 = 0, z2 = 0;
  PORINT(1, 1, v1, x1, y1, z1, ext, 0, false, 3);
  m.linbuf.st.NSPNT(1) = m.linbuf.st.NSPNT(2) = 0;
  RLINBUF();
  PORINT(1, 1, v2, x2, y2, z2, ext, 0, false, 3);
  EXPECT_EQ((std::array<float, 4>{v1, x1, y1, z1}), (std::array<float, 4>{v2, x2, y2, z2}));
  EXPECT_EQ(m.st().NSTAT, 2);
  m.linbuf.st = built;
  RLINBUF();

  // Another tank built in between leaves tank 1's answer bit for bit.
  const Tank t2 = Tank().box({-5, 5, -3, 2, 6, -2, 0}).cone({0, 0, 0, 1, 3, 1, 1});
  ASSERT_EQ(call(t2, 2, 0, 20, 1), 0);
  ASSERT_EQ(call(t1, 1, 1, 300, 1, 3, 10), 0);
  EXPECT_EQ(cog, first);
}

TEST_F(TankEntry, EveryTankHasTheSameEnvelopeTop) {
  ASSERT_EQ(call(Tank().box({0, 2, 0, 3, 4, 0, 0}), 1, 0, 6, 1), 0);
  TankModel& m = tank_model();
  ASSERT_EQ(call(Tank().box({0, 2, 100, 3, 150, 0, 0}), 2, 0, 0, 1), 0);
  EXPECT_NEAR(totvol, 300.0f, 300e-5f);
  EXPECT_NEAR(m.CMXCG(1, 2), 1.0f, 1e-4f);
  EXPECT_NEAR(m.CMYCG(1, 2), 1.5f, 1e-4f);
  EXPECT_NEAR(m.CMZCG(1, 2), 125.0f, 1e-3f);
}

TEST_F(TankEntry, ACompartmentWithoutVolumeIsRefused) {
  const Portion b = {0, 2, 0, 3, 4, 0, 0};
  EXPECT_EQ(call(Tank().box(b).box(b, -1), 1, 0, 5, 1), -1);
  EXPECT_EQ(output(), refusal("TOTVOL =   0.00000    ", " 300"));
  EXPECT_EQ(cog, (std::array<float, 3>{-7, -7, -7}));
  EXPECT_EQ(totvol, -7.0f);
}

}  // namespace
}  // namespace orva::tank_entry_test
