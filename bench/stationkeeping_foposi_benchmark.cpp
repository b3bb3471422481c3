// The positioning system of one body as the force sum calls it: 8 catenary lines of type 3 with
// characteristics of 30 horizontal distances by 5 levels, and 4 thrusters, two of them turned;
// one storing and one trial evaluation. The "allocations" counter must read 0.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "base/allocation_probe_new.h"
#include "stationkeeping/positioning_forces.h"
#include "stationkeeping/positioning_test_system.h"

namespace {

using I32 = std::int32_t;
using orva::View1;
using orva::force_test::Channels;
using orva::positioning_test::catenary_line;
using orva::positioning_test::PositioningSystem;
namespace probe = orva::allocation_probe;

// Fills body 1 with its lines and thrusters and moves it off its origin. Returns false when the
// layout reports an error, before any line is added.
bool build(PositioningSystem& sys) {
  std::vector<I32> elements = {1, 2, 3, 4, 5, 6}, thrusters = {1, 2, 3, 4, 5, 6};
  for (I32 i = 1; i <= 8; ++i) {
    for (I32 c = 0; c <= 3; ++c) elements.push_back(10 * i + c);
  }
  for (I32 t = 1; t <= 4; ++t) {
    thrusters.push_back(10 * t + 1);
    thrusters.push_back(10 * t + 2);
  }
  I32 ierr = 0;
  sys.lay_out(1, {Channels{{20, elements}, {26, thrusters}}}, ierr);
  if (ierr != 0) return false;
  std::vector<float> xs, zs;
  for (I32 i = 0; i < 30; ++i) xs.push_back(500.0f + 10.0f * static_cast<float>(i));
  for (I32 j = 0; j < 5; ++j) zs.push_back(80.0f + 10.0f * static_cast<float>(j));
  // Grows with the square of the distance past 500: at distance 640 and level 100 it is 1000 +
  // 19600 + 100 = 20700.
  const auto tension = [](float x, float z) { return 1.0e3f + (x - 500.0f) * (x - 500.0f) + z; };
  const auto angle = [](float x, float z) { return 0.3f + 1.0e-4f * (800.0f - x) + 1.0e-3f * z; };
  for (I32 i = 0; i < 8; ++i) {
    // Steps of 45 degrees; the 0.3 rad offset keeps the lines off the body axes.
    const float a = 0.7853982f * static_cast<float>(i) + 0.3f;
    const std::array<float, 3> fairlead{40.0f * std::cos(a), 20.0f * std::sin(a), -10.0f};
    // The anchor lies 640 out from the fairlead and 100 below it, near the middle of the
    // characteristics (500 to 790 by 80 to 120). The offset and yaw set below change the
    // horizontal distance by less than 6, so it stays inside the table.
    const std::array<float, 3> anchor{fairlead[0] + 640.0f * std::cos(a),
                                      fairlead[1] + 640.0f * std::sin(a), -110.0f};
    const auto [k, r] = catenary_line(fairlead, anchor, xs, zs, tension, angle);
    sys.add_element(1, k, r);
  }
  // Must equal the number of lines the loop above adds.
  orva::layout::record_view(orva::sysdb::kbdy::kLayout, sys.kbdy(1))(
      orva::sysdb::kbdy::kCatenaryLines) = 8;
  for (I32 t = 1; t <= 4; ++t) {
    std::vector<I32> k(14);
    std::vector<float> r(30);
    // View1 counts from 1, so (1) is k[0]. Thrusters 1 and 2 get another value than 3 and 4, so
    // one evaluation meets both.
    View1{k}(1) = t <= 2 ? 4 : 1;
    View1{k}(3) = 1;
    View1{r}(2) = t <= 2 ? -80.0f : 70.0f;
    View1{r}(3) = t % 2 == 0 ? 5.0f : -5.0f;
    View1{r}(4) = -8.0f;
    View1{r}(5) = 0.5f * static_cast<float>(t);
    View1{r}(6) = 300.0f * static_cast<float>(t);
    sys.add_thruster(1, k, r);
  }
  sys.switch_of(1, 20) = 2;
  sys.switch_of(1, 26) = 2;
  sys.state(1)(orva::body_state::kX) = 3.0;
  sys.state(1)(orva::body_state::kY) = -2.0;
  sys.state(1)(orva::body_state::kYaw) = 0.05;
  return true;
}

void BM_Foposi(benchmark::State& state) {
  const bool storing = state.range(0) == 1;
  PositioningSystem sys;
  if (!build(sys)) {
    state.SkipWithError("the body could not be laid out");
    return;
  }
  const std::span<const I32> row =
      sys.array<I32>(orva::dynarr::kChannelKinds).span(1, PositioningSystem::kNgrp);
  std::array<double, 9> f{};
  std::array<float, 6> thr{};
  I32 ierr = 0;
  // The two flags made from storing are opposites, so a run is either all storing or all trial
  // evaluations.
  const auto call = [&] {
    orva::FOPOSI(sys.iwa(), 1, sys.array<double>(orva::dynarr::BODTRA).span(1, 9),
                 sys.state(1).words().all(), sys.velloc(1).all(), 1.0, 0.5, 0.5, row, storing ? 1 : 0,
                 storing ? 0 : 1, 3, 1, 1, f, thr, 0, ierr);
  };
  call();  // the first call sizes the line states kept between calls
  // A zero force or thrust would mean that the timed work is not being done, so it counts as a
  // failure too.
  if (ierr != 0 || f[0] == 0.0 || thr[0] == 0.0f) {
    state.SkipWithError("the positioning system failed");
    return;
  }
  // Read after the first call, so that its sizing of the line states is not counted.
  const std::int64_t before = probe::allocations;
  for (auto _ : state) {
    call();
    benchmark::DoNotOptimize(f.data());
  }
  state.counters["allocations"] = static_cast<double>(probe::allocations - before);
  if (ierr != 0) state.SkipWithError("the positioning system failed");
}
BENCHMARK(BM_Foposi)->Arg(1)->ArgName("storing")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Foposi)->Arg(0)->ArgName("storing")->Unit(benchmark::kMicrosecond);

}  // namespace
