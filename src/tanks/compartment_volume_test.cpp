#include "tanks/compartment_volume.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "base/test_support.h"
#include "tanks/tank_model.h"

namespace orva::compartment_volume_test {
namespace {

using Test = test_support::FolderConsoleTest;

// A portion's full-volume results: extents (x min, x max, z min, y max, z max, y min), volume
// and centroid. Plane-bounded portions lie on the positive side of the centre plane.
struct Portion {
  std::array<float, 6> ext;
  float vol;
  std::array<float, 3> cg;
};
// A box from x0..x1, y0..y1 (y0 >= 0), z0..z1.
Portion box(float x0, float x1, float y0, float y1, float z0, float z1) {
  return {{x0, x1, z0, y1, z1, y0},
          (x1 - x0) * (y1 - y0) * (z1 - z0),
          {(x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2}};
}

// One compartment of tank 1 made of list entries (signed portion number, kind); plane-bounded
// portions first, then cones.
struct Entry {
  std::int32_t entry, kind;
};
void compartment(const std::vector<Portion>& planes, const std::vector<Portion>& cones,
                 const std::vector<Entry>& list) {
  TDM_DEF(1, 5);
  TankModel& m = tank_model();
  m.cmphdr.NCOMP = 1;
  m.porres = PortionResults{};
  for (std::int32_t j = 1; j <= m.MAXCPE; ++j) m.CMPLST(1, j, 1) = m.CMPKND(1, j, 1) = 0;
  PortionResults& r = m.porres;
  for (std::size_t i = 0; i < planes.size(); ++i) {
    const Portion& p = planes[i];
    r.PPXMIN[i] = p.ext[0], r.PPXMAX[i] = p.ext[1], r.PPZMIN[i] = p.ext[2];
    r.PPYMAX[i] = p.ext[3], r.PPZMAX[i] = p.ext[4], r.PPYMIN[i] = p.ext[5];
    m.PPVOL(static_cast<std::int32_t>(i) + 1, 1) = p.vol;
    r.PPXG[i] = p.cg[0], r.PPYG[i] = p.cg[1], r.PPZG[i] = p.cg[2];
  }
  for (std::size_t i = 0; i < cones.size(); ++i) {
    const Portion& p = cones[i];
    r.CPXMIN[i] = p.ext[0], r.CPXMAX[i] = p.ext[1], r.CPZMIN[i] = p.ext[2];
    r.CPYMAX[i] = p.ext[3], r.CPZMAX[i] = p.ext[4], r.CPYMIN[i] = p.ext[5];
    r.CPVOL[i] = p.vol;
    r.CPXG[i] = p.cg[0], r.CPYG[i] = p.cg[1], r.CPZG[i] = p.cg[2];
  }
  for (std::size_t j = 0; j < list.size(); ++j) {
    m.CMPLST(1, static_cast<std::int32_t>(j) + 1, 1) = list[j].entry;
    m.CMPKND(1, static_cast<std::int32_t>(j) + 1, 1) = list[j].kind;
  }
}

TEST_F(Test, CompartmentVolumeAndCentroidFromThePortionList) {
  // A frustum of radii 1 and 2 and length 3 along x from 0: volume 7 pi, centroid 51/28 from
  // its small end.
  const float pi = 3.14159265f;
  const Portion frustum = {{0, 3, -2, 2, 2, -2}, 7 * pi, {3.0f * 17 / 28, 0, 0}};
  struct Case {
    const char* what;
    std::vector<Portion> planes, cones;
    std::vector<Entry> list;
    float vol;
    std::array<float, 3> cg;
  };
  const std::vector<Case> cases = {
      {"box of 2 x 3 x 4", {box(0, 2, 0, 3, 0, 4)}, {}, {{1, 1}}, 24, {1, 1.5f, 2}},
      // y from -2 to 3: the mirrored part (y 0..2 as entered) and the part on the positive side.
      {"box across the centre plane", {box(0, 2, 0, 2, 0, 4), box(0, 2, 0, 3, 0, 4)}, {},
       {{1, -1}, {2, 1}}, 40, {1, 0.5f, 2}},
      {"both sides", {box(0, 2, 0, 3, 0, 4)}, {}, {{1, 2}}, 48, {1, 0, 2}},
      {"a subtracted box inside", {box(0, 4, 0, 4, 0, 4), box(1, 2, 1, 2, 1, 2)}, {},
       {{1, 1}, {-2, 1}}, 63, {126.5f / 63, 126.5f / 63, 126.5f / 63}},
      {"a box and a frustum", {box(0, 2, 0, 3, 0, 4)}, {frustum}, {{1, 1}, {1, 3}}, 24 + 7 * pi,
       {(24 + 7 * pi * 51 / 28) / (24 + 7 * pi), 36 / (24 + 7 * pi), 48 / (24 + 7 * pi)}},
      {"a kind that names nothing", {box(0, 2, 0, 3, 0, 4)}, {}, {{1, 4}}, 0, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    compartment(c.planes, c.cones, c.list);
    COMPOR(1);
    TankModel& m = tank_model();
    EXPECT_NEAR(m.CMVOL(1, 1), c.vol, 1e-5f * (1 + c.vol)) << c.what;
    EXPECT_NEAR(m.CMXCG(1, 1), c.cg[0], 1e-5f) << c.what;
    EXPECT_NEAR(m.CMYCG(1, 1), c.cg[1], 1e-5f) << c.what;
    EXPECT_NEAR(m.CMZCG(1, 1), c.cg[2], 1e-5f) << c.what;
  }
  // A portion of negative volume marks the compartment -10 and leaves its centroid.
  compartment({box(0, 2, 0, 3, 0, 4), {{0, 1, 0, 1, 1, 0}, -1, {5, 5, 5}}}, {}, {{1, 1}, {2, 1}});
  TankModel& m = tank_model();
  m.CMXCG(1, 1) = m.CMYCG(1, 1) = m.CMZCG(1, 1) = 7;
  COMPOR(1);
  EXPECT_EQ(m.CMVOL(1, 1), -10.0f);
  EXPECT_EQ(m.CMXCG(1, 1), 7.0f);
  EXPECT_EQ(m.CMZCG(1, 1), 7.0f);
}

TEST_F(Test, CompartmentExtentsAndTheirLengths) {
  const Portion cone = {{-1, 2, -3, 0.5f, 1, -0.5f}, 1, {0, 0, 0}};
  struct Case {
    const char* what;
    std::vector<Portion> planes, cones;
    std::vector<Entry> list;
    std::array<float, 6> ext;  // x min, x max, y min, y max, z min, z max
    std::array<float, 3> lengths;
  };
  const std::vector<Case> cases = {
      {"box across the centre plane", {box(0, 2, 0, 2, 0, 4), box(0, 2, 0, 3, 0, 4)}, {},
       {{1, -1}, {2, 1}}, {0, 2, -2, 3, 0, 4}, {2, 5, 4}},
      {"a mirrored box off the centre plane", {box(0, 2, 1, 3, 0, 4)}, {}, {{1, -1}},
       {0, 2, -3, -1, 0, 4}, {2, 2, 4}},
      {"both sides", {box(0, 2, 1, 3, 0, 4)}, {}, {{1, 2}}, {0, 2, -3, 3, 0, 4}, {2, 6, 4}},
      // Subtracted portions widen the extents as added ones do.
      {"a subtracted box beyond", {box(0, 4, 0, 4, 0, 4), box(3, 6, 1, 2, 1, 2)}, {},
       {{1, 1}, {-2, 1}}, {0, 6, 0, 4, 0, 4}, {6, 4, 4}},
      {"a box and a cone", {box(0, 2, 0, 3, 0, 4)}, {cone}, {{1, 1}, {1, 3}},
       {-1, 2, -0.5f, 3, -3, 4}, {3, 3.5f, 7}},
      {"longer than 999", {box(-300, 800, 0, 3, 0, 4)}, {}, {{1, 1}}, {-300, 800, 0, 3, 0, 4},
       {999.99f, 3, 4}},
      {"no portion", {}, {}, {}, {10000, -10000, 10000, -10000, 10000, -10000},
       {999.99f, 999.99f, 999.99f}},
  };
  for (const Case& c : cases) {
    compartment(c.planes, c.cones, c.list);
    COMPLIM(1, 0);
    TankModel& m = tank_model();
    const std::array<float, 6> ext = {m.CMXMIN(1, 1), m.CMXMAX(1, 1), m.CMYMIN(1, 1),
                                      m.CMYMAX(1, 1), m.CMZMIN(1, 1), m.CMZMAX(1, 1)};
    EXPECT_EQ(ext, c.ext) << c.what;
    EXPECT_EQ((std::array<float, 3>{m.CMLEN(1, 1), m.CMBRE(1, 1), m.CMHEI(1, 1)}), c.lengths)
        << c.what;
  }
}

}  // namespace
}  // namespace orva::compartment_volume_test
