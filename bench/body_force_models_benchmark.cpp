// Times the static force queries of a body that the force sums make at every evaluation: the
// hydrostatic force of two triangle-mesh hulls of 10,000 triangles each at a new attitude, and
// the wind force from a coefficient table of 37 directions, 3 heights, 5 rolls and 5 pitches.
// Neither may allocate: the "allocations" counter must read 0.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/allocation_probe_new.h"
#include "bodysystem/drag_force.h"
#include "bodysystem/hydrostatic.h"
#include "geometry/test_meshes.h"

namespace {

namespace tm = orva::testing_meshes;
namespace probe = orva::allocation_probe;

// An ellipsoidal hull 100 m long, 20 m wide and 16 m deep of 100 x 51 facets (10,000
// triangles), written as a binary STL file and read as the programs read it.
std::string write_hull() {
  tm::Mesh mesh = tm::sphere(1.0, {0.0, 0.0, 0.0}, 51, 100);
  for (tm::Tri& t : mesh) {
    for (orva::Vec3* p : {&t.a, &t.b, &t.c}) *p = {50.0 * (*p)[0], 10.0 * (*p)[1], 8.0 * (*p)[2]};
  }
  const auto path = std::filesystem::temp_directory_path() / "orva_bench_two_hulls.stl";
  tm::write_file(path.string(), tm::stl_bytes(mesh));
  return path.string();
}

void BM_TwoHullHydrostaticForce(benchmark::State& state) {
  const std::string path = write_hull();
  orva::KVORLIN_FORCEMODEL_HULLSYSTEM hulls;
  hulls.INIT_KVORLIN_FORCEMODEL_HULLSYSTEM(2);
  std::int32_t ierr = 0;
  hulls.hullArray()(1).geometry().INIT_CHAR("triangularMesh", path, {0, -15, 0, 0, 0, 0}, ierr);
  hulls.hullArray()(2).geometry().INIT_CHAR("triangularMesh", path, {0, 15, 0, 0, 0, 0}, ierr);
  std::filesystem::remove(path);
  if (ierr != 0) {
    state.SkipWithError("the hull mesh could not be read");
    return;
  }
  orva::KVORLIN_FORCEMODEL_HYDROSTATIC model;
  model.SETMODEL_HULLINTEGRATION(hulls);
  model.SET_WATERDENSITY(1.025);
  orva::Force6 force{};
  std::int64_t step = 0;
  const std::int64_t before = probe::allocations;
  for (auto _ : state) {
    const double t = 0.05 * static_cast<double>(step++);
    const orva::Pose pose = {
        0.0, 0.0, 0.5 * std::sin(0.7 * t), 0.15 * std::sin(t), 0.05 * std::cos(0.9 * t), 0.01 * t};
    model.GETSTATICFORCE(pose, force);
    benchmark::DoNotOptimize(force.data());
  }
  state.counters["allocations"] = static_cast<double>(probe::allocations - before);
  state.counters["triangles"] = 2.0 * hulls.hullArray()(1).geometry().mesh().nTriangles();
}
BENCHMARK(BM_TwoHullHydrostaticForce)->Unit(benchmark::kMicrosecond);

void BM_WindCoefficientLookup(benchmark::State& state) {
  std::vector<double> head;
  for (int i = 0; i <= 36; ++i) head.push_back(10.0 * i);
  const std::vector<double> z{-10, 0, 10};
  const std::vector<double> roll{-20, -10, 0, 10, 20};
  const std::vector<double> pitch{-10, -5, 0, 5, 10};
  std::vector<double> data(head.size() * z.size() * roll.size() * pitch.size() * 6);
  for (std::size_t n = 0; n < data.size(); ++n) data[n] = std::sin(0.001 * static_cast<double>(n));
  orva::KVORLIN_FORCEMODEL_DRAGFORCE model;
  model.INITFROMDATA(head, z, roll, pitch, data);
  orva::Force6 force{};
  model.GETSTATICFORCE({}, 0.0, 1.0, force);  // the look-up's result array is made once
  std::int64_t step = 0;
  const std::int64_t before = probe::allocations;
  for (auto _ : state) {
    const double t = 0.05 * static_cast<double>(step++);
    const double direction = std::fmod(0.3 * t, 2.0 * 3.14159265359);
    model.GETSTATICFORCE({0, 0, 5 * std::sin(t), 0.2 * std::sin(0.7 * t), 0.1 * std::cos(t), 0},
                         direction, 12.0, force);
    benchmark::DoNotOptimize(force.data());
  }
  state.counters["allocations"] = static_cast<double>(probe::allocations - before);
}
BENCHMARK(BM_WindCoefficientLookup);

}  // namespace
