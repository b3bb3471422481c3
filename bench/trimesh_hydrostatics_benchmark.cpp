// Times the hydrostatic force of a triangle-mesh hull of about 20,000 triangles at a new
// attitude on every call, as the dynamic program asks it every time step for a nonlinear body.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "geometry/test_meshes.h"
#include "geometry/trimesh.h"

namespace {

namespace tm = orva::testing_meshes;

// An ellipsoidal hull 100 m long, 20 m wide and 16 m deep from a sphere of 100 x 100 facets
// (19,800 triangles), read from a binary STL file as the programs read it.
orva::KVORLIN_GEOMETRY_TRIMESH make_hull(int nlat, int nlon) {
  tm::Mesh mesh = tm::sphere(1.0, {0.0, 0.0, 0.0}, nlat, nlon);
  for (tm::Tri& t : mesh) {
    for (orva::Vec3* p : {&t.a, &t.b, &t.c}) *p = {50.0 * (*p)[0], 10.0 * (*p)[1], 8.0 * (*p)[2]};
  }
  const auto path = std::filesystem::temp_directory_path() / "orva_bench_hull.stl";
  tm::write_file(path.string(), tm::stl_bytes(mesh));
  orva::KVORLIN_GEOMETRY_TRIMESH hull;
  hull.DEFAULT_INITFROMSINGLE();
  std::int32_t ierr = 0;
  hull.BUILDFROMSTLFILE(orva::STRING::INIT(path.string()), {}, ierr);
  std::filesystem::remove(path);
  return hull;
}

void BM_TriMeshHydrostaticForce(benchmark::State& state) {
  const orva::KVORLIN_GEOMETRY_TRIMESH hull =
      make_hull(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)));
  if (hull.nTriangles() == 0) {
    state.SkipWithError("the hull mesh could not be read");
    return;
  }
  std::array<double, 6> force{};
  std::int64_t step = 0;
  for (auto _ : state) {
    const double t = 0.05 * static_cast<double>(step++);
    const orva::Pose pose = {
        0.0, 0.0, 0.5 * std::sin(0.7 * t), 0.15 * std::sin(t), 0.05 * std::cos(0.9 * t), 0.01 * t};
    hull.GETHYDROSTATICFORCE(pose, force);
    benchmark::DoNotOptimize(force.data());
  }
  state.counters["triangles"] = hull.nTriangles();
  state.SetItemsProcessed(state.iterations() * hull.nTriangles());
}
BENCHMARK(BM_TriMeshHydrostaticForce)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
