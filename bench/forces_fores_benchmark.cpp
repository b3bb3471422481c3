// The dynamic force sum of one FPSO-like body: 36 retardation terms of 200 lags, first-order and
// QTF wave series, the heading-corrected drift series, wind from a 37-direction table and current
// with the strip model, with restoring and both dampings; one committing (storing, first sub-step)
// and one trial evaluation. The "allocations" counter must read 0.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "base/allocation_probe_new.h"
#include "body_tables.h"
#include "base/views.h"
#include "forces/force_sum.h"
#include "forces/force_sum_test_system.h"

namespace {

using orva::ChannelGroup;
using orva::View1;
using orva::force_test::Channels;
using orva::force_test::ForceSumSystem;
using I32 = std::int32_t;
namespace ip = orva::sysdb::ipdms;
namespace kb = orva::sysdb::kbdy;
namespace probe = orva::allocation_probe;

constexpr I32 kLags = 200, kDirections = 37;

bool build(ForceSumSystem& sys) {
  const std::vector<I32> six = {1, 2, 3, 4, 5, 6};
  Channels ch;
  for (const I32 g : {7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18}) ch.push_back({g, six});
  I32 ierr = 0;
  sys.build(1, {ch}, ierr);
  if (ierr != 0) return false;
  const auto k = orva::layout::record_view(kb::kLayout, sys.kbdy(1));
  const View1<I32> r = sys.irbdy(1);
  for (const I32 g : {8, 9, 10, 11, 12, 13, 14, 15, 17, 18}) sys.switch_of(1, g) = 2;
  sys.methods(1, 12, 1, 1);
  sys.methods(1, 18, 1, 1);
  sys.methods(1, 17, 2, 2);
  sys.methods(1, 13, 1, 1);
  sys.methods(1, 14, 2, 1);
  sys.methods(1, 15, 2, 1);
  k(kb::kGravity) = 1;
  sys.array<float>(ip::RMAS)(1) = 2.0e5f;
  // Retardation: every pair of freedoms, 200 lags each, over a history of 200 steps.
  k(kb::kRetardationUse) = 36;
  k(kb::kFirstRetardationTerm) = 1;
  k(kb::kRetardationBlock) = 1;
  k(kb::kHistoryLength) = kLags;
  const View1<I32> hist = sys.array<I32>(orva::dynarr::kVelocityHistory);
  hist(1) = 1;
  hist(2) = kLags;
  const View1<I32> terms = sys.array<I32>(orva::dynarr::kRetardationTerms);
  const View1<float> values = sys.array<float>(orva::dynarr::kRetardationFunctions);
  for (I32 t = 1; t <= 36; ++t) {
    const I32 n = 1 + (t - 1) * (kLags + 1);
    terms(4 * t - 3) = (t - 1) / 6 + 1;
    terms(4 * t - 2) = (t - 1) % 6 + 1;
    terms(4 * t - 1) = kLags;
    terms(4 * t) = n;
    for (I32 l = 0; l < kLags; ++l)
      values(n + l) = 1.0e3f * std::exp(-0.05f * static_cast<float>(l));
  }
  // Restoring and damping.
  const View1<float> stif = sys.array<float>(ip::STIF);
  stif(6 + 6 * 2 + 3) = 3.0e4f;
  stif(6 + 6 * 3 + 4) = 2.0e6f;
  stif(6 + 6 * 4 + 5) = 5.0e7f;
  for (I32 i = 1; i <= 6; ++i) {
    sys.array<float>(ip::DMPL)(7 * i - 6) = 100.0f;
    sys.array<float>(ip::DMPQ)(7 * i - 6) = 10.0f;
  }
  // Drift: heading derivative on surge, sway and yaw.
  for (I32 w = 28; w <= 33; ++w) r(w) = 1;
  // Wind: a constant wind of 20 along y at 10 m over a 37-direction table.
  orva::bench_tables::constant_wind(sys, k.words(), r, kDirections);
  // Current with the body moving: linear table and quadratic table with the strip model.
  orva::bench_tables::current_tables(sys, k.words(), kDirections);
  sys.state(1)(orva::body_state::kZ) = -0.5;
  sys.state(1)(orva::body_state::kRoll) = 0.02;
  sys.state(1)(orva::body_state::kYaw) = 0.05;
  sys.state(1)(orva::body_state::kXDot) = 0.5;
  sys.velloc(1)(1) = 0.5;
  sys.velloc(1)(2) = 0.1;
  sys.velloc(1)(6) = 0.001;
  for (const ChannelGroup g : {ChannelGroup::kFirstOrderWaveForce, ChannelGroup::kWaveDriftForce,
                               ChannelGroup::kQtfForce}) {
    for (I32 slot = 1; slot <= ForceSumSystem::kNblk; ++slot) {
      for (I32 c = 1; c <= 6; ++c) sys.set_channel(1, g, c, slot, 1.0e3f * static_cast<float>(c));
    }
  }
  return true;
}

void BM_ForceSum(benchmark::State& state) {
  const bool committing = state.range(0) == 1;
  ForceSumSystem sys;
  if (!build(sys)) {
    state.SkipWithError("the body could not be laid out");
    return;
  }
  std::array<float, 18> drift{};
  for (I32 c = 7; c <= 12; ++c) View1{std::span(drift)}(c) = 10.0f;
  ForceSumSystem::Call call = sys.call(2, 2, committing ? 1 : 2, committing ? 1 : 0);
  call.sub_steps(2);
  call.ctx.evaluation = committing ? 0 : 1;
  call.views.drift = View1<float>(drift);
  call.ctx.lpu = 0;
  std::array<double, 18> force{};
  std::array<float, 36> amdhf{};
  I32 ierr = 0;
  // The first call sizes what is kept between calls.
  orva::FORES(call.context(), 1, force, amdhf, ierr);
  if (ierr != 0) {
    state.SkipWithError("the force sum failed");
    return;
  }
  // Every component the body is given acts: gravity, retardation, restoring, both dampings, wave,
  // QTF, wind, both currents and drift.
  for (const I32 g : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15}) {
    const View1<double> f = sys.table(1, g);
    if (std::all_of(f.begin(), f.end(), [](double v) { return v == 0.0; })) {
      state.SkipWithError(
          ("a force component of the body is zero: group " + std::to_string(g)).c_str());
      return;
    }
  }
  const std::int64_t before = probe::allocations;
  for (auto _ : state) {
    orva::FORES(call.context(), 1, force, amdhf, ierr);
    benchmark::DoNotOptimize(force.data());
  }
  state.counters["allocations"] = static_cast<double>(probe::allocations - before);
  if (ierr != 0) state.SkipWithError("the force sum failed");
}
BENCHMARK(BM_ForceSum)->Arg(1)->ArgName("committing")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ForceSum)->Arg(0)->ArgName("committing")->Unit(benchmark::kMicrosecond);

}  // namespace
