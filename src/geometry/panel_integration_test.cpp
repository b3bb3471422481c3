#include "geometry/panel_integration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "geometry/test_meshes.h"
#include "numerics/rotations.h"

namespace orva::panel_integration_test {
namespace {

using HydrostaticProperties = test_support::FolderConsoleTest;

namespace tm = testing_meshes;
constexpr double kPi = std::numbers::pi;
constexpr double kTol = static_cast<double>(1.0e-6f);

struct Results {
  Vec3 pressureForce, pressureMoment;
  std::array<double, 2> area, areaFirst;
  std::array<double, 3> areaSecond;
  Vec3 volume, volumeFirst;
  Mat3 volumeSecond;
};

struct Flat {
  std::vector<double> corners;
  std::vector<double> normals;
  std::int32_t n = 0;
};

Flat flatten(const tm::Mesh& mesh) {
  Flat f;
  for (const tm::Tri& t : mesh) {
    for (const Vec3* p : {&t.a, &t.b, &t.c})
      f.corners.insert(f.corners.end(), p->begin(), p->end());
    const Vec3 n = tm::unit_normal(t);
    f.normals.insert(f.normals.end(), n.begin(), n.end());
  }
  f.n = static_cast<std::int32_t>(mesh.size());
  return f;
}

const INTEGRATION_CONTROL kAllMoments{0, {1, 1, 1}, {1, 1, 1}};
const INTEGRATION_CONTROL kPressure{1, {1, 1, 1}, {1, 1, 1}};
const Mat3 kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// Integrals of the mesh placed at R v + t (the pair R^T, -R^T t).
Results integrate(const tm::Mesh& mesh, const INTEGRATION_CONTROL& request,
                  const Mat3& R = kIdentity, const Vec3& t = {0, 0, 0}, double maxEdge = 1.0,
                  double minEdge = 1.0, double minAngle = kPi / 4) {
  const Flat f = flatten(mesh);
  Mat3 M;
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) m3(M, i, j) = m3(R, j, i);
  }
  Vec3 s;
  const View1 shift(s);
  for (int i = 1; i <= 3; ++i) shift(i) = -(m3(R, 1, i) * t[0] + m3(R, 2, i) * t[1] + m3(R, 3, i) * t[2]);
  Results r;
  HYDROSTATICPROPERTIES(f.corners, f.normals, f.n, s, M, maxEdge, minEdge, minAngle, kTol,
                        r.pressureForce, r.pressureMoment, r.area, r.areaFirst, r.areaSecond,
                        r.volume, r.volumeFirst, r.volumeSecond, request);
  return r;
}

void expect_all_near(std::span<const double> got, std::span<const double> want, double tol,
                     const char* what) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], tol) << what << i;
}

TEST_F(HydrostaticProperties, BoxCutByTheWaterPlane) {
  const Results r = integrate(tm::box(0, 2, 0, 1, -1, 1), kAllMoments);
  expect_all_near(r.volume, std::array{2.0, 2.0, 2.0}, 1e-13, "volume");
  expect_all_near(r.volumeFirst, std::array{2.0, 1.0, -1.0}, 1e-13, "first");
  expect_all_near(r.volumeSecond,
                  std::array{8.0 / 3, 1.0, -1.0, 1.0, 2.0 / 3, -0.5, -1.0, -0.5, 2.0 / 3}, 1e-13,
                  "second");
  expect_all_near(r.area, std::array{2.0, 2.0}, 1e-13, "area");
  expect_all_near(r.areaFirst, std::array{2.0, 1.0}, 1e-13, "area first");
  expect_all_near(r.areaSecond, std::array{2.0 / 3, 8.0 / 3, 1.0}, 1e-13, "area second");
  for (double v : r.pressureForce) EXPECT_EQ(v, 0.0);
}

TEST_F(HydrostaticProperties, BoxWithItsTopOnTheWaterIsIntegratedWhole) {
  // Moved down by 1 (top face at z = 0): no corner is dry, and the submerged volume is the whole
  // 2 x 1 x 2 box, twice the half that lies below the water in the identity pose.
  const Results r = integrate(tm::box(0, 2, 0, 1, -1, 1), kAllMoments, kIdentity, {0, 0, -1});
  expect_all_near(r.volume, std::array{4.0, 4.0, 4.0}, 1e-13, "volume");
  expect_all_near(r.volumeFirst, std::array{4.0, 2.0, -4.0}, 1e-13, "first");
  expect_all_near(r.area, std::array{0.0, 0.0}, 0.0, "area");
  expect_all_near(r.areaFirst, std::array{0.0, 0.0}, 0.0, "area first");
  expect_all_near(r.areaSecond, std::array{0.0, 0.0, 0.0}, 0.0, "area second");
}

TEST_F(HydrostaticProperties, PressureIntegrationGivesTheBuoyancy) {
  // Wholly submerged: (0, 0, V) with the moment of that force applied at the centre.
  Results r = integrate(tm::box(1, 3, -1, 0, -5, -3), kPressure);
  expect_all_near(r.pressureForce, std::array{0.0, 0.0, 4.0}, 1e-12, "force");
  expect_all_near(r.pressureMoment, std::array{4.0 * -0.5, -4.0 * 2.0, 0.0}, 1e-12, "moment");
  // Cut by the water at odd attitudes (clipped polygons of three and four corners): the same
  // buoyancy the volume integrals give.
  const tm::Mesh sphere = tm::sphere(1.5, {0.3, -0.2, 0.1}, 10, 14);
  for (const Vec3& angles : {Vec3{0.3, -0.2, 0.1}, Vec3{1.2, 0.4, -2.0}}) {
    Mat3 R;
    TRAMATD(angles, R);
    const Vec3 t = {0.5, 0.25, -0.4};
    const Results p = integrate(sphere, kPressure, R, t, 1.0, 0.1, 0.5);
    const Results v = integrate(sphere, kAllMoments, R, t, 1.0, 0.1, 0.5);
    ASSERT_GT(v.volume[0], 1.0);
    expect_all_near(p.pressureForce, std::array{0.0, 0.0, v.volume[2]}, 1e-12, "force");
    expect_all_near(p.pressureMoment, std::array{v.volumeFirst[1], -v.volumeFirst[0], 0.0}, 1e-12,
                    "moment");
  }
}

TEST_F(HydrostaticProperties, IntegralsAgreeAtAnyAttitude) {
  const tm::Mesh sphere = tm::sphere(2.0, {0, 0, 0}, 12, 18);
  for (const Vec3& angles : {Vec3{0, 0, 0}, Vec3{0.7, -0.3, 2.5}, Vec3{-1.4, 1.1, 0.2}}) {
    Mat3 R;
    TRAMATD(angles, R);
    const Results r = integrate(sphere, kAllMoments, R, {1.0, -2.0, 0.6}, 1.0, 0.1, 0.5);
    // The three volume estimates, the two area estimates and the two halves of the second
    // moments agree for a closed mesh.
    EXPECT_NEAR(r.volume[1], r.volume[0], 1e-12);
    EXPECT_NEAR(r.volume[2], r.volume[0], 1e-12);
    EXPECT_NEAR(r.area[1], r.area[0], 1e-12);
    EXPECT_GT(r.area[0], 0.0);
    for (int i = 1; i <= 3; ++i) {
      for (int j = 1; j <= 3; ++j) {
        EXPECT_NEAR(m3(r.volumeSecond, i, j), m3(r.volumeSecond, j, i), 1e-12);
      }
    }
    // A sphere's submerged part lies under its centre: the centroid is on the vertical through
    // the centre (1, -2), to within the facetting.
    EXPECT_NEAR(r.volumeFirst[0] / r.volume[0], 1.0, 0.02);
    EXPECT_NEAR(r.volumeFirst[1] / r.volume[0], -2.0, 0.02);
    // The water-plane centroid too.
    EXPECT_NEAR(r.areaFirst[0] / r.area[0], 1.0, 0.02);
  }
}

TEST_F(HydrostaticProperties, SingleTrianglesAndTheirWaterlineSegments) {
  // One corner under, one on, one above: the wet triangle (0,0,-1), (1,0,0), (0,0.5,0) and the
  // segment from (0, 0.5) to (1, 0).
  const Results a = integrate({tm::Tri{{0, 0, -1}, {1, 0, 0}, {0, 1, 1}}}, kAllMoments);
  std::array<double, 2> area;
  std::array<double, 2> first;
  std::array<double, 3> second;
  AREAMOMENTS({0.0, 1.0}, {0.5, 0.0}, area, first, second, {1, 1, 1});
  expect_all_near(a.area, area, 1e-15, "segment");
  expect_all_near(a.areaSecond, second, 1e-15, "segment second");
  // Two corners on the plane and one above: only the plane edge, reversed (B = first on).
  const Results b = integrate({tm::Tri{{1, 1, 0}, {3, 2, 0}, {1, 2, 1}}}, kAllMoments);
  AREAMOMENTS({1.0, 3.0}, {1.0, 2.0}, area, first, second, {1, 1, 1});
  EXPECT_NE(area[0], 0.0);
  expect_all_near(b.area, area, 1e-15, "plane edge");
  expect_all_near(b.volume, std::array{0.0, 0.0, 0.0}, 0.0, "dry volume");
  // Two on and one below: wholly wet, no segment. One on and two above, or all on: nothing.
  for (const tm::Tri& t :
       {tm::Tri{{0, 0, 0}, {1, 0, 0}, {0, 1, -1}}, tm::Tri{{0, 0, 0}, {1, 0, 1}, {0, 1, 1}},
        tm::Tri{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}) {
    const Results r = integrate({t, tm::Tri{{5, 5, 1}, {6, 5, 1}, {5, 6, 1}}}, kAllMoments);
    expect_all_near(r.area, std::array{0.0, 0.0}, 0.0, "no segment");
  }
}

TEST(WettedFacet, Cases) {
  struct Case {
    Triangle3 tri;
    std::int32_t k;
    bool waterline;
    Polygon4 polygon;
  };
  const std::vector<Case> cases = {
      {{{{0, 0, 1}, {1, 0, 2}, {0, 1, 3}}}, 0, false, {}},
      {{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}, 0, false, {}},
      {{{{0, 0, -1}, {1, 0, 0}, {0, 1, -2}}}, 3, false, {{{0, 0, -1}, {1, 0, 0}, {0, 1, -2}, {}}}},
      // Two on, one above: the plane edge from the second on corner to the first.
      {{{{0, 0, 0}, {1, 0, 1}, {0, 1, 0}}}, 2, true, {{{0, 0, 0}, {0, 1, 0}, {}, {}}}},
      {{{{0, 0, 0}, {1, 0, 0}, {0, 1, 1}}}, 2, true, {{{1, 0, 0}, {0, 0, 0}, {}, {}}}},
      {{{{0, 0, 0}, {1, 0, 1}, {0, 1, 1}}}, 0, true, {}},
      // Below, on, above.
      {{{{0, 0, -1}, {1, 0, 0}, {0, 1, 1}}}, 3, true, {{{0, 0, -1}, {1, 0, 0}, {0, 0.5, 0}, {}}}},
      {{{{0, 0, -1}, {1, 0, 1}, {0, 1, 0}}}, 3, true, {{{0, 0, -1}, {0.5, 0, 0}, {0, 1, 0}, {}}}},
      // One below, two above.
      {{{{0, 0, -1}, {1, 0, 1}, {0, 1, 1}}}, 3, true, {{{0, 0, -1}, {0.5, 0, 0}, {0, 0.5, 0}, {}}}},
      {{{{1, 0, 1}, {0, 1, 3}, {0, 0, -1}}},
       3,
       true,
       {{{0, 0, -1}, {0.5, 0, 0}, {0, 0.25, 0}, {}}}},
      // Two below, one above: four corners, the second below first after the first cyclically.
      {{{{0, 0, 1}, {1, 0, -1}, {0, 1, -1}}},
       4,
       true,
       {{{1, 0, -1}, {0, 1, -1}, {0, 0.5, 0}, {0.5, 0, 0}}}},
      {{{{0, 0, -1}, {1, 0, 1}, {0, 1, -3}}},
       4,
       true,
       {{{0, 1, -3}, {0, 0, -1}, {0.5, 0, 0}, {0.75, 0.25, 0}}}},
      // A corner that is not a number: no wetted part.
      {{{{0, 0, -1}, {1, 0, std::nan("")}, {0, 1, 1}}}, 0, false, {}},
      {{{{0, 0, -1}, {1, 0, std::nan("")}, {0, 1, -1}}}, 0, false, {}},
  };
  for (std::size_t c = 0; c < cases.size(); ++c) {
    Polygon4 q;
    q[0] = {9, 9, 9};
    std::int32_t k = -1;
    bool waterline = !cases[c].waterline;
    WETTEDFACET(cases[c].tri, q, k, waterline);
    EXPECT_EQ(k, cases[c].k) << c;
    EXPECT_EQ(waterline, cases[c].waterline) << c;
    for (std::size_t p = 0; p < 4; ++p) {
      for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(q[p][i], cases[c].polygon[p][i], 1e-15) << "case " << c << " point " << p;
      }
    }
  }
}

TEST(PanelHelpers, FindIn1DArray) {
  struct Case {
    std::array<std::int32_t, 3> flags;
    std::array<std::int32_t, 2> indices;
  };
  for (const Case& c : {Case{{1, 1, 0}, {1, 2}}, Case{{0, 1, 1}, {2, 3}}, Case{{1, 0, 1}, {3, 1}},
                        Case{{1, 1, 1}, {1, 2}}, Case{{0, 1, 0}, {2, 0}}, Case{{0, 0, 0}, {7, 8}},
                        Case{{2, 1, 0}, {2, 0}}}) {
    std::array<std::int32_t, 2> ix = {7, 8};
    FINDIN1DARRAY(c.flags, ix);
    EXPECT_EQ(ix, c.indices);
  }
}

TEST(PanelHelpers, MomentFlagsSelectTheResults) {
  const Triangle3 t = {{{1, 2, -1}, {3, 1, -2}, {2, 4, -3}}};
  Vec3 v;
  Vec3 first;
  Mat3 second;
  VOLUMEMOMENTS(t, v, first, second, {0, 1, 0});
  EXPECT_EQ(v, (Vec3{0, 0, 0}));
  EXPECT_NE(first, (Vec3{0, 0, 0}));
  for (double s : second) EXPECT_EQ(s, 0.0);
  std::array<double, 2> area;
  std::array<double, 2> afirst;
  std::array<double, 3> asecond;
  AREAMOMENTS({1.0, 2.0}, {3.0, 5.0}, area, afirst, asecond, {1, 0, 0});
  expect_all_near(area, std::array{(1.0 - 2.0) * 8.0 / 2, 3.0 * 2.0 / 2}, 0.0, "area");
  EXPECT_EQ(afirst, (std::array<double, 2>{0, 0}));
}

TEST(PanelHelpers, Tramatd) {
  Mat3 T;
  TRAMATD({0, 0, 0}, T);
  EXPECT_EQ(T, kIdentity);
  TRAMATD({0, 0, kPi / 2}, T);
  EXPECT_NEAR(m3(T, 1, 1), 0.0, 1e-16);
  EXPECT_NEAR(m3(T, 2, 1), 1.0, 1e-16);
  // T = Rz Ry Rx: rolling first, then pitching, then yawing.
  const double f = 0.3, th = -0.7, p = 1.9;
  TRAMATD({f, th, p}, T);
  const Mat3 Rx = {1, 0, 0, 0, std::cos(f), std::sin(f), 0, -std::sin(f), std::cos(f)};
  const Mat3 Ry = {std::cos(th), 0, -std::sin(th), 0, 1, 0, std::sin(th), 0, std::cos(th)};
  const Mat3 Rz = {std::cos(p), std::sin(p), 0, -std::sin(p), std::cos(p), 0, 0, 0, 1};
  auto mul = [](const Mat3& A, const Mat3& B) {
    Mat3 C{};
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j)
        for (int k = 1; k <= 3; ++k) m3(C, i, j) += m3(A, i, k) * m3(B, k, j);
    return C;
  };
  const Mat3 expected = mul(Rz, mul(Ry, Rx));
  for (std::size_t i = 0; i < 9; ++i) EXPECT_NEAR(T[i], expected[i], 1e-15) << i;
  // The numerics' double-precision rotation, to the bit.
  for (const Vec3& angles : {Vec3{f, th, p}, Vec3{-2.9, 1.4, 0.2}, Vec3{1e-9, -kPi / 2, 7.5}}) {
    Mat3 numerics{};
    D_TRAMAT(angles, numerics);
    TRAMATD(angles, T);
    EXPECT_EQ(T, numerics);
  }
}

TEST(PanelHelpers, DbleLocatf) {
  const std::vector<double> up = {1, 2, 3};
  const std::vector<double> down = {3, 2, 1};
  const std::vector<double> flat = {1, 1, 1};
  struct Case {
    const std::vector<double>* table;
    double v;
    std::int32_t where;
  };
  for (const Case& c :
       {Case{&up, 0.5, 0}, Case{&up, 1, 1}, Case{&up, 2, 2}, Case{&up, 2.5, 2}, Case{&up, 3, 3},
        Case{&up, 5, 3}, Case{&down, 3.5, 0}, Case{&down, 2, 2}, Case{&down, 1, 3},
        Case{&down, 0, 3}, Case{&down, 2.5, 1}, Case{&flat, 1, 3}, Case{&flat, 2, 0}}) {
    EXPECT_EQ(DBLE_LOCATF(*c.table, 3, c.v), c.where) << c.v;
  }
  EXPECT_EQ(DBLE_LOCATF(up, 0, 2.0), 0);
  // A count beyond the table is held to the table.
  EXPECT_EQ(DBLE_LOCATF(up, 10, 9.0), 3);
}

TEST(PanelHelpers, SnappingTolerance) {
  // The angle term for an ordinary mesh, the floor tol * maxEdge, and the cap for slivers.
  EXPECT_DOUBLE_EQ(snapping_tolerance(1.0, 1.0, 0.1, kTol),
                   0.5 * kTol * std::tan((static_cast<double>(3.14159265358979323846f) - 0.1) / 2));
  EXPECT_DOUBLE_EQ(snapping_tolerance(10.0, 0.01, 0.5, kTol), kTol * 10.0);
  EXPECT_DOUBLE_EQ(snapping_tolerance(2.0, 1.0, 1e-7, kTol), 10.0 * kTol * 2.0);
  EXPECT_DOUBLE_EQ(snapping_tolerance(2.0, 1.0, 0.0, kTol), kTol * 2.0);
}

TEST_F(HydrostaticProperties, ShortArraysAreRefused) {
  const Flat f = flatten(tm::box(0, 1, 0, 1, -1, 1));
  Results r;
  r.volume = {5, 5, 5};
  clear_output();
  HYDROSTATICPROPERTIES(std::span(f.corners).first(f.corners.size() - 1), f.normals, f.n, {},
                        kIdentity, 1, 1, 1, kTol, r.pressureForce, r.pressureMoment, r.area,
                        r.areaFirst, r.areaSecond, r.volume, r.volumeFirst, r.volumeSecond,
                        kAllMoments);
  EXPECT_NE(output().find("Error in HYDROSTATICPROPERTIES"), std::string::npos);
  EXPECT_EQ(r.volume, (Vec3{0, 0, 0}));
}

}  // namespace
}  // namespace orva::panel_integration_test
