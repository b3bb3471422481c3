// Times the tank liquid of a body as the force sums ask for it at every evaluation: four
// ellipsoidal tanks of 5,000 triangles each, filled to 20, 45, 70 and 90 %, at a new heel and
// trim each time, each tank searching its free surface from scratch, with the mass matrix.
// Counters: "allocations" must read 0; "passes_per_tank" is the mean number of level-search
// passes over the same attitudes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "base/allocation_probe_new.h"
#include "base/views.h"
#include "bodysystem/compartment_system.h"
#include "bodysystem/test_tanks.h"

namespace {

namespace tm = orva::testing_meshes;
namespace probe = orva::allocation_probe;

// An ellipsoid 12 x 8 x 6 m of 51 x 50 facets (5,000 triangles).
tm::Mesh ellipsoid() {
  tm::Mesh mesh = tm::sphere(1.0, {0.0, 0.0, 0.0}, 51, 50);
  for (tm::Tri& t : mesh) {
    for (orva::Vec3* p : {&t.a, &t.b, &t.c}) *p = {6.0 * (*p)[0], 4.0 * (*p)[1], 3.0 * (*p)[2]};
  }
  return mesh;
}

// The attitude of evaluation `step`: heel within 15 degrees, trim within 5.
orva::Pose attitude(std::int64_t step) {
  const double t = 0.05 * static_cast<double>(step);
  return {0.0, 0.0, 0.3 * std::sin(0.4 * t), 0.26 * std::sin(t), 0.09 * std::cos(0.8 * t), 0.0};
}

void BM_FourTankLiquid(benchmark::State& state) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "orva_bench_tank.stl").string();
  orva::KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM tanks;
  tanks.INIT_KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM(4);
  const std::array<double, 4> fills = {20.0, 45.0, 70.0, 90.0};
  const std::array<orva::Vector3, 4> places = {orva::Vector3{20, 6, 2}, orva::Vector3{20, -6, 2},
                                               orva::Vector3{-20, 6, 2}, orva::Vector3{-20, -6, 2}};
  for (std::int32_t i = 1; i <= 4; ++i) {
    orva::testing_tanks::TankSpec spec;
    spec.position = orva::View1(places)(i);
    spec.volumeType = orva::kVolumeAsPercentage;
    spec.volume = orva::View1(fills)(i);
    spec.tolerance = 0.01;
    orva::testing_tanks::init_tank(tanks.compartmentArray()(i), ellipsoid(), path, spec);
  }
  std::filesystem::remove(path);
  if (tanks.compartmentArray()(1).fluidVolumeMax() <= 0.0) {
    state.SkipWithError("the tank mesh could not be read");
    return;
  }
  orva::Force6 force{};
  orva::Matrix6 mass{};
  orva::Vector3 cog{};
  std::int64_t step = 0;
  const std::int64_t before = probe::allocations;
  for (auto _ : state) {
    tanks.GETTOTALGRAVITYFORCEANDMASSMATRIXINB(attitude(step++), force, mass, cog,
                                               orva::kWithMassMatrix);
    benchmark::DoNotOptimize(force.data());
    benchmark::DoNotOptimize(mass.data());
  }
  state.counters["allocations"] = static_cast<double>(probe::allocations - before);

  // The passes the first (up to 500) of the same attitudes take, tank by tank.
  const std::int64_t sampled = std::min<std::int64_t>(step, 500);
  std::int64_t passes = 0;
  for (std::int64_t s = 0; s < sampled; ++s) {
    const orva::Pose at = attitude(s);
    for (const orva::KVORLIN_FORCEMODEL_COMPARTMENT& tank : tanks.compartmentArray().all()) {
      double z = 0.0;
      std::int32_t counter = 0;
      tank.COMPUTEZ_ITER(at[3], at[4], z, counter);
      passes += counter;
    }
  }
  state.counters["passes_per_tank"] =
      sampled > 0 ? static_cast<double>(passes) / static_cast<double>(4 * sampled) : 0.0;
  state.counters["triangles_per_tank"] = tanks.compartmentArray()(1).geometry().mesh().nTriangles();
}
BENCHMARK(BM_FourTankLiquid)->Unit(benchmark::kMicrosecond);

}  // namespace
