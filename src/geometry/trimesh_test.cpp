#include "geometry/trimesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

#include "base/test_support.h"
#include "base/units.h"
#include "geometry/panel_integration.h"
#include "geometry/test_meshes.h"

namespace orva::trimesh_test {
namespace {

namespace tm = testing_meshes;
constexpr double kPi = std::numbers::pi;
using Force = std::array<double, 6>;

class TriMesh : public test_support::FolderConsoleTest {
 protected:
  std::string write(const std::string& name, const std::string& bytes) {
    const std::string path = (dir_ / name).string();
    tm::write_file(path, bytes);
    return path;
  }
  // Reads `bytes` as a mesh placed by `local`; the status must be 0.
  KVORLIN_GEOMETRY_TRIMESH read(const std::string& bytes, const Pose& local = {}) {
    KVORLIN_GEOMETRY_TRIMESH mesh;
    mesh.DEFAULT_INITFROMSINGLE();
    std::int32_t ierr = 99;
    mesh.BUILDFROMSTLFILE(STRING::INIT(write("mesh.stl", bytes) + "   "), local, ierr);
    EXPECT_EQ(ierr, 0);
    return mesh;
  }
};

void expect_near(std::span<const double> got, std::initializer_list<double> want, double tol,
                 const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  std::size_t i = 0;
  for (double w : want) {
    EXPECT_NEAR(got[i], w, tol) << what << " [" << i << "]";
    ++i;
  }
}

// The unit cube 0 <= x, y <= 1, -0.5 <= z <= 0.5.
std::string cube_stl() { return tm::stl_bytes(tm::box(0, 1, 0, 1, -0.5, 0.5)); }

TEST_F(TriMesh, ReadsTheFileAndItsStatistics) {
  // The attribute word is skipped whatever it holds.
  const KVORLIN_GEOMETRY_TRIMESH mesh =
      read(tm::stl_bytes(tm::box(0, 1, 0, 1, -0.5, 0.5), tm::Normals::Computed, 0xBEEF),
           {10.0, 0.0, 0.0, 0.0, 0.0, kPi / 2});
  EXPECT_EQ(mesh.nTriangles(), 12);
  EXPECT_EQ(mesh.vertices().extent(1), 3);
  EXPECT_EQ(mesh.vertices().extent(2), 36);
  EXPECT_EQ(mesh.normals().extent(2), 12);
  EXPECT_DOUBLE_EQ(mesh.minEdgeLength(), 1.0);
  EXPECT_DOUBLE_EQ(mesh.maxEdgeLength(), std::sqrt(2.0));
  EXPECT_NEAR(mesh.minAngle(), kPi / 4, 1e-12);
  // The local pose (yaw 90 degrees, then x + 10) places corner (1, 0, -0.5) of the bottom face
  // at (10, 1, -0.5) and turns the bottom normal with it.
  EXPECT_NEAR(mesh.vertices()(1, 1), 10.0, 1e-12);
  EXPECT_NEAR(mesh.vertices()(1, 6), 10.0, 1e-12);
  EXPECT_NEAR(mesh.vertices()(2, 6), 1.0, 1e-12);
  EXPECT_NEAR(mesh.vertices()(3, 6), -0.5, 1e-12);
  EXPECT_NEAR(mesh.normals()(3, 1), -1.0, 1e-12);
  const KVORLIN_GEOMETRY_TRIMESH side = read(cube_stl());
  // The +x face (triangles 11 and 12) keeps its normal along x in the identity pose.
  EXPECT_DOUBLE_EQ(side.normals()(1, 11), 1.0);
}

TEST_F(TriMesh, CubeQueries) {
  const KVORLIN_GEOMETRY_TRIMESH cube = read(cube_stl());
  const Pose upright{};
  double volume = -1;
  double area = -1;
  cube.GETSUBMERGEDVOLUMEANDWATERPLANEAREA(upright, volume, area);
  EXPECT_NEAR(volume, 0.5, 1e-12);
  EXPECT_NEAR(area, 1.0, 1e-12);
  Vec3 centre;
  cube.GETVOLUMECENTER(upright, volume, centre);
  expect_near(centre, {0.5, 0.5, -0.25}, 1e-12, "centre");
  Force force;
  cube.GETHYDROSTATICFORCE(upright, force);
  expect_near(force, {0, 0, 0.5, 0.25, -0.25, 0}, 1e-12, "force");

  // Top face exactly at z = 0: wholly submerged, no water plane.
  cube.GETSUBMERGEDVOLUMEANDWATERPLANEAREA({0, 0, -0.5, 0, 0, 0}, volume, area);
  EXPECT_NEAR(volume, 1.0, 1e-12);
  EXPECT_EQ(area, 0.0);
  // Wholly above the water.
  cube.GETSUBMERGEDVOLUMEANDWATERPLANEAREA({0, 0, 1.0, 0, 0, 0}, volume, area);
  EXPECT_EQ(volume, 0.0);
  EXPECT_EQ(area, 0.0);
  cube.GETHYDROSTATICFORCE({0, 0, 1.0, 0, 0, 0}, force);
  expect_near(force, {0, 0, 0, 0, 0, 0}, 0.0, "dry force");

  // Rolled 90 degrees the body y axis points up and carries the buoyancy.
  cube.GETHYDROSTATICFORCE({0, 0, -0.5, kPi / 2, 0, 0}, force);
  EXPECT_NEAR(force[0], 0.0, 1e-12);
  EXPECT_NEAR(force[1], 0.5, 1e-12);
  EXPECT_NEAR(force[2], 0.0, 1e-12);

  double zmin = 0;
  double zmax = 0;
  cube.FINDZRANGE({0, 0, 2.0, kPi / 2, 0, 0}, zmin, zmax);
  EXPECT_NEAR(zmin, 2.0, 1e-12);
  EXPECT_NEAR(zmax, 3.0, 1e-12);
}

TEST_F(TriMesh, InertiaOfTheSubmergedVolume) {
  const KVORLIN_GEOMETRY_TRIMESH cube = read(cube_stl());
  // The submerged box [0, 1] x [0, 1] x [-0.5, 0], per unit volume about the body origin.
  const Mat3 expected = {5.0 / 12, -0.25, 0.125, -0.25, 5.0 / 12, 0.125, 0.125, 0.125, 2.0 / 3};
  // A yaw and a horizontal shift leave the submerged part of the body the same.
  for (const Pose& pose : {Pose{}, Pose{3.0, -2.0, 0.0, 0.0, 0.0, kPi / 6}}) {
    double volume = 0;
    Vec3 centre;
    Mat3 inertia;
    cube.GETVOLUMEMOMENTS(pose, volume, centre, inertia);
    EXPECT_NEAR(volume, 0.5, 1e-12);
    expect_near(centre, {0.5, 0.5, -0.25}, 1e-12, "centre");
    for (std::size_t i = 0; i < 9; ++i) EXPECT_NEAR(inertia[i], expected[i], 1e-12) << i;
  }
  {
    // Rolled 90 degrees with the centre at the water: the part y < 0.5 of the body is submerged,
    // and centre and inertia come back in body axes.
    double volume = 0;
    Vec3 centre;
    Mat3 inertia;
    cube.GETVOLUMEMOMENTS({0, 0, -0.5, kPi / 2, 0, 0}, volume, centre, inertia);
    EXPECT_NEAR(volume, 0.5, 1e-12);
    expect_near(centre, {0.5, 0.25, 0.0}, 1e-12, "rolled centre");
    const Mat3 rolled = {1.0 / 6, -0.125, 0.0, -0.125, 5.0 / 12, 0.0, 0.0, 0.0, 5.0 / 12};
    for (std::size_t i = 0; i < 9; ++i) EXPECT_NEAR(inertia[i], rolled[i], 1e-12) << i;
  }
  double volume = -1;
  Vec3 centre = {1, 1, 1};
  Mat3 inertia;
  inertia.fill(1.0);
  cube.GETVOLUMEMOMENTS({0, 0, 5.0, 0, 0, 0}, volume, centre, inertia);
  EXPECT_EQ(volume, 0.0);
  expect_near(centre, {0, 0, 0}, 0.0, "dry centre");
  for (double v : inertia) EXPECT_EQ(v, 0.0);
}

TEST_F(TriMesh, BoxBargeAgainstTextbookHydrostatics) {
  // 100 x 20 x 10 m with its origin at the centre of the waterplane at a draught of 5 m.
  const KVORLIN_GEOMETRY_TRIMESH barge = read(tm::stl_bytes(tm::box(-50, 50, -10, 10, -5, 5)));
  constexpr double rho = 1.025;
  constexpr double g = 9.81;
  Force force;
  barge.GETHYDROSTATICFORCE({}, force);
  EXPECT_NEAR(force[2], 10000.0, 1e-8);
  EXPECT_NEAR(rho * g * force[2], rho * g * 10000.0, 1e-6);
  double volume = 0;
  double area = 0;
  barge.GETSUBMERGEDVOLUMEANDWATERPLANEAREA({}, volume, area);
  EXPECT_NEAR(area, 2000.0, 1e-9);

  // Heeled 10 degrees: the wall-sided formula, exact for a box while deck and bottom stay out of
  // and in the water. The centre moves to the immersed (-y) side and up.
  const double phi = 10.0 * kPi / 180.0;
  const double B = 20.0;
  const double T = 5.0;
  const double bm = B * B / (12.0 * T);
  Vec3 centre;
  barge.GETVOLUMECENTER({0, 0, 0, phi, 0, 0}, volume, centre);
  EXPECT_NEAR(volume, 10000.0, 1e-8);
  EXPECT_NEAR(centre[0], 0.0, 1e-10);
  EXPECT_NEAR(centre[1], -bm * std::tan(phi), 1e-10);
  EXPECT_NEAR(centre[2], -T / 2 + bm * std::tan(phi) * std::tan(phi) / 2, 1e-10);
  // The buoyancy in body axes and its moment about the origin.
  barge.GETHYDROSTATICFORCE({0, 0, 0, phi, 0, 0}, force);
  EXPECT_NEAR(force[1], 10000.0 * std::sin(phi), 1e-8);
  EXPECT_NEAR(force[2], 10000.0 * std::cos(phi), 1e-8);
  EXPECT_NEAR(force[3], centre[1] * force[2] - centre[2] * force[1], 1e-6);
}

// Volume of a mesh at a draught, and its error against the exact value.
double volume_error(const tm::Mesh& mesh, double exact, KVORLIN_GEOMETRY_TRIMESH& holder,
                    const std::function<std::string(const std::string&)>& write_fn) {
  std::int32_t ierr = 0;
  holder.BUILDFROMSTLFILE(STRING::INIT(write_fn(tm::stl_bytes(mesh))), {}, ierr);
  EXPECT_EQ(ierr, 0);
  double volume = 0;
  holder.GETSUBMERGEDVOLUME({}, volume);
  return std::fabs(volume - exact) / exact;
}

TEST_F(TriMesh, CurvedHullsConvergeAtSecondOrder) {
  auto write_fn = [this](const std::string& bytes) { return write("curved.stl", bytes); };
  KVORLIN_GEOMETRY_TRIMESH mesh;
  // Vertical cylinder R = 3, draught 4 (the mesh runs from -4 to +2).
  const double R = 3.0;
  const double T = 4.0;
  double previous = 0;
  for (int n : {16, 32, 64, 128}) {
    const double err = volume_error(tm::cylinder(R, -T, 2.0, n), kPi * R * R * T, mesh, write_fn);
    EXPECT_LT(err, 2.0 * kPi * kPi / (3.0 * n * n));
    if (previous > 0) {
      EXPECT_NEAR(previous / err, 4.0, 0.1) << n;
    }
    previous = err;
  }
  // Sphere R = 2 with its centre 0.7 below the water: a cap of height h = R + 0.7.
  const double r = 2.0;
  const double h = r + 0.7;
  const double cap = kPi * h * h * (3 * r - h) / 3;
  previous = 0;
  for (int n : {12, 24, 48, 96}) {
    const double err =
        volume_error(tm::sphere(r, {0.1, -0.2, -0.7}, n, 2 * n), cap, mesh, write_fn);
    if (previous > 0) {
      EXPECT_NEAR(previous / err, 4.0, 0.4) << n;
    }
    previous = err;
  }
  EXPECT_LT(previous, 1e-3);
}

TEST_F(TriMesh, EmptyAndDestroyedMeshesAnswerZero) {
  KVORLIN_GEOMETRY_TRIMESH empty = read(tm::stl_bytes({}));
  KVORLIN_GEOMETRY_TRIMESH destroyed = read(cube_stl());
  destroyed.DESTROY();
  EXPECT_FALSE(destroyed.ISVALID());
  EXPECT_EQ(destroyed.nTriangles(), 0);
  for (const KVORLIN_GEOMETRY_TRIMESH* mesh : {&empty, &destroyed}) {
    const Pose pose{0, 0, -0.2, 0.1, 0.2, 0.3};
    double volume = -1;
    double area = -1;
    mesh->GETSUBMERGEDVOLUMEANDWATERPLANEAREA(pose, volume, area);
    EXPECT_EQ(volume, 0.0);
    EXPECT_EQ(area, 0.0);
    mesh->GETSUBMERGEDVOLUME(pose, volume);
    EXPECT_EQ(volume, 0.0);
    Force force;
    mesh->GETHYDROSTATICFORCE(pose, force);
    for (double f : force) EXPECT_EQ(f, 0.0);
    double zmin = -1;
    double zmax = 1;
    mesh->FINDZRANGE(pose, zmin, zmax);
    EXPECT_EQ(zmin, 0.0);
    EXPECT_EQ(zmax, 0.0);
  }
  // A destroyed mesh can be read again.
  std::int32_t ierr = 0;
  destroyed.BUILDFROMSTLFILE(STRING::INIT(write("again.stl", cube_stl())), {}, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(destroyed.nTriangles(), 12);
}

TEST_F(TriMesh, ProtocolCopyAndNames) {
  KVORLIN_GEOMETRY_TRIMESH mesh = read(cube_stl());
  EXPECT_EQ(mesh.name().TOCHARS(), "trimesh");
  mesh.SET_DESCRIPTIONFROMCHAR("  unit cube ");
  KVORLIN_GEOMETRY_TRIMESH copy;
  copy.DEFAULT_INITFROMSINGLEWINAME("tank_1");
  EXPECT_EQ(copy.name().TOCHARS(), "tank_1");
  copy.SETEQUALTO(mesh);
  mesh.DESTROY();
  EXPECT_EQ(copy.name().TOCHARS(), "trimesh");
  EXPECT_EQ(copy.description().TOCHARS(), "unit cube");
  EXPECT_EQ(copy.nTriangles(), 12);
  double volume = 0;
  copy.GETSUBMERGEDVOLUME({}, volume);
  EXPECT_NEAR(volume, 0.5, 1e-12);
  copy.SET_NAMEFROMCHAR("   ");
  EXPECT_TRUE(copy.ISVALID());
  copy.RESIZE_VERTICES(3, -4);
  EXPECT_EQ(copy.vertices().extent(2), 0);
  copy.RESIZE_NORMALS(3, 5);
  EXPECT_EQ(copy.normals().extent(2), 5);
  // Arrays that no longer match the count are not read past.
  clear_output();
  copy.GETSUBMERGEDVOLUME({}, volume);
  EXPECT_EQ(volume, 0.0);
}

TEST_F(TriMesh, ClockwiseMeshGivesNegativeVolumes) {
  const KVORLIN_GEOMETRY_TRIMESH inverted =
      read(tm::stl_bytes(tm::reversed(tm::box(0, 1, 0, 1, -0.5, 0.5))));
  double volume = 0;
  double area = 0;
  inverted.GETSUBMERGEDVOLUMEANDWATERPLANEAREA({}, volume, area);
  EXPECT_NEAR(volume, -0.5, 1e-12);
  EXPECT_NEAR(area, -1.0, 1e-12);
}

TEST_F(TriMesh, BadFilesFailWithAStatusNamingTheFile) {
  const std::string good = cube_stl();
  tm::Mesh with_nan = tm::box(0, 1, 0, 1, 0, 1);
  with_nan[4].b[2] = std::nan("");
  struct Case {
    const char* name;
    std::string bytes;
    std::int32_t status;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"truncated.stl", good.substr(0, good.size() - 7), kStlSizeMismatch, "needs 684 bytes"},
      {"overcounted.stl",
       tm::stl_bytes(tm::box(0, 1, 0, 1, 0, 1), tm::Normals::Computed, 0, 2000000000),
       kStlSizeMismatch, "2000000000 triangles"},
      {"longer.stl", good + "xx", kStlSizeMismatch, "686 bytes"},
      {"header.stl", good.substr(0, 60), kStlNotBinary, "too short"},
      {"ascii.stl",
       "solid cube\n facet normal 0 0 -1\n  outer loop\n   vertex 0 0 0\n   vertex 0 1 0\n"
       "   vertex 1 1 0\n  endloop\n endfacet\nendsolid cube\n",
       kStlNotBinary, "ASCII"},
      {"nan.stl", tm::stl_bytes(with_nan), kStlBadNumber, "not a finite number in triangle 5"},
  };
  for (const Case& c : cases) {
    KVORLIN_GEOMETRY_TRIMESH mesh = read(good);
    clear_output();
    std::int32_t ierr = 0;
    const std::string path = write(c.name, c.bytes);
    mesh.BUILDFROMSTLFILE(STRING::INIT(path), {}, ierr);
    EXPECT_EQ(ierr, c.status) << c.name;
    EXPECT_NE(output().find("Error in BUILDFROMSTLFILE"), std::string::npos) << c.name;
    EXPECT_NE(output().find(path), std::string::npos) << c.name;
    EXPECT_NE(output().find(c.says), std::string::npos) << output();
    // A failed read leaves the mesh as it was, and the unit free for the next file.
    EXPECT_EQ(mesh.nTriangles(), 12) << c.name;
    EXPECT_FALSE(units().connected(kStlUnit));
  }
  // A binary file whose header happens to begin with "solid" is still read.
  read(tm::stl_bytes(tm::box(0, 1, 0, 1, 0, 1), tm::Normals::Computed, 0, -1, "solid but binary"));

  KVORLIN_GEOMETRY_TRIMESH mesh;
  clear_output();
  std::int32_t ierr = 0;
  mesh.BUILDFROMSTLFILE(STRING::INIT((dir_ / "missing.stl").string()), {}, ierr);
  EXPECT_EQ(ierr, kStlCannotOpen);
  EXPECT_NE(output().find("missing.stl"), std::string::npos);
  mesh.BUILDFROMSTLFILE(STRING(), {}, ierr);
  EXPECT_EQ(ierr, kStlCannotOpen);
}

TEST_F(TriMesh, SliverTriangleDoesNotSnapTheMesh) {
  // The box [0, 2] x [0, 1] x [-1, 1] with its -y face fanned from a point 1e-7 above the middle
  // of its bottom edge: one triangle has two angles of 1e-7 rad and one near pi.
  tm::Mesh m;
  for (const tm::Tri& t : tm::box(0, 2, 0, 1, -1, 1)) {
    if (t.a[1] == 0 && t.b[1] == 0 && t.c[1] == 0) continue;
    m.push_back(t);
  }
  const Vec3 A = {0, 0, -1}, B = {2, 0, -1}, C = {2, 0, 1}, D = {0, 0, 1};
  const Vec3 P = {1, 0, -1 + 1e-7};
  m.push_back({A, B, P});
  m.push_back({B, C, P});
  m.push_back({C, D, P});
  m.push_back({D, A, P});
  const KVORLIN_GEOMETRY_TRIMESH mesh = read(tm::stl_bytes(m));
  EXPECT_LT(mesh.minAngle(), 2e-7);
  EXPECT_LE(snapping_tolerance(mesh.maxEdgeLength(), mesh.minEdgeLength(), mesh.minAngle(),
                               static_cast<double>(1.0e-6f)),
            10.0 * 1e-6 * mesh.maxEdgeLength());
  // Draughts that put the top corners 1e-4 above the water, the bottom corners and the sliver
  // 1e-4 below it, and one in between.
  for (double draught : {2.0 - 1e-4, 1e-4, 1.0}) {
    double volume = 0;
    mesh.GETSUBMERGEDVOLUME({0, 0, 1.0 - draught, 0, 0, 0}, volume);
    const double exact = 2.0 * std::min(draught, 2.0);
    EXPECT_NEAR(volume / exact, 1.0, 1e-6) << draught;
  }
}

TEST_F(TriMesh, CornersNearTheWaterAreSnappedWithFileNormalsOrWithout) {
  // Top corners eps/2 above the water snap onto it; eps/2 below they stay, the mesh being wholly
  // submerged. Files without normals keep their triangles near the water plane.
  for (tm::Normals normals : {tm::Normals::Computed, tm::Normals::Zero}) {
    const KVORLIN_GEOMETRY_TRIMESH cube = read(tm::stl_bytes(tm::box(0, 1, 0, 1, -1, 0), normals));
    const double eps = snapping_tolerance(cube.maxEdgeLength(), cube.minEdgeLength(),
                                          cube.minAngle(), static_cast<double>(1.0e-6f));
    ASSERT_GT(eps, 1e-7);
    double volume = 0;
    double area = 0;
    cube.GETSUBMERGEDVOLUMEANDWATERPLANEAREA({0, 0, eps / 2, 0, 0, 0}, volume, area);
    EXPECT_NEAR(volume, 1.0 - eps / 2, 1e-14);
    EXPECT_EQ(area, 0.0);
    cube.GETSUBMERGEDVOLUMEANDWATERPLANEAREA({0, 0, -eps / 2, 0, 0, 0}, volume, area);
    EXPECT_NEAR(volume, 1.0, 1e-14);
    // Half submerged, the side faces cross the water.
    cube.GETSUBMERGEDVOLUMEANDWATERPLANEAREA({0, 0, 0.5, 0, 0, 0}, volume, area);
    EXPECT_NEAR(volume, 0.5, 1e-14);
    EXPECT_NEAR(area, 1.0, 1e-14);
  }
}

}  // namespace
}  // namespace orva::trimesh_test
