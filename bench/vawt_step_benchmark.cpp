// One load evaluation of a spinning three-bladed vertical-axis rotor of 10 elements per blade on
// 24 and on 48 azimuth stations. No evaluation may allocate, and twice the stations may cost at
// most 2.2 times the time of the same run's smaller rotor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/views.h"
#include "rotor_step_bench.h"
#include "turbines/rotor_models.h"
#include "turbines/turbine_control.h"
#include "turbines/vawt_bem_state.h"
#include "turbines/vawt_description.h"

namespace {

using I32 = std::int32_t;
constexpr I32 kElements = 10, kBlades = 3, kPrint = 6;

// A rotor of 3 blades bowed out from radius 3 at the ends to 6 at mid-height over 12 of height,
// chord 0.4, spinning at 2 rad/s in a wind of 10, on one airfoil of two Reynolds blocks of 73
// rows with its stall parameters. Each rotor keeps its own description and state and lends them
// to the program's modules for its evaluations.
class Rotor {
 public:
  explicit Rotor(I32 stations) {
    I32 status = 0;
    orva::DEALLOC_VAWTBEM_VARIABLES(kPrint, status);
    const std::vector<float> rrec = {-1.0f};
    orva::INIT_ORVA2VAWTBEM_VARIABLES(kBlades, kElements, stations, rrec, kPrint, status);
    orva::VAWTBEMVARIABLES_INIT(kElements, stations, 7 * kElements * stations, 2, 73, kPrint,
                                status);
    orva::Orva2VawtBemVariables& v = orva::ORVA2VAWTBEM_VARIABLES();
    orva::VawtBemState& s = orva::vawt_bem_state();
    v.RHO = 1.225;
    v.VISCOSITY = 1.8e-5;
    const orva::Matrix1<double> nodes(v.NODECOORD, 3, kElements + 1);
    for (I32 n = 1; n <= kElements + 1; ++n) {
      const double z = -6.0 + 12.0 * (n - 1) / kElements;
      nodes(1, n) = 6.0 - 3.0 * (z / 6.0) * (z / 6.0);
      nodes(2, n) = z;
    }
    std::fill(v.CHORD.begin(), v.CHORD.end(), 0.4);
    const orva::AirfoilTables t = s.tables();
    for (I32 k = 1; k <= kElements; ++k) {
      orva::View1<I32>(s.NREBLOCKS)(k) = 2;
      orva::View1<I32>(s.STALLPARAMFLAG)(k) = 1;
      t.blocks(s.RENUMBERS, k)(2) = 1e9;
      for (I32 j = 1; j <= 2; ++j) {
        t.block_counts(k)(j) = 73;
        for (I32 m = 1; m <= 73; ++m) {
          const double a = -180.0 + 5.0 * (m - 1);
          t.rows(s.AOATABLE, k)(m, j) = a;
          t.rows(s.CLTABLE, k)(m, j) = std::abs(a) <= 15 ? 0.11 * a : 1.2 * std::sin(2 * a / 57.3);
          t.rows(s.CDTABLE, k)(m, j) = 0.01 + 1.2 * std::pow(std::sin(a / 57.3), 2);
          t.rows(s.CMTABLE, k)(m, j) = -0.02;
        }
        t.blocks(s.SLOPETABLE, k, 1)(j) = 0.11;
        t.blocks(s.SLOPETABLE, k, 2)(j) = 0.11;
        t.blocks(s.STALLLIMITTABLE, k, 1)(j) = 14;
        t.blocks(s.STALLLIMITTABLE, k, 2)(j) = -14;
      }
    }
    orva::build_vawt_geometry(true, status);
    orva::VawtControl& c = orva::VAWT_CONTROL();
    c.SWNUMBER = 1;
    c.WSROTTABLE.view()(1, 1) = 10.0;
    c.WSROTTABLE.view()(2, 1) = 2.0;
    ok_ = status == 0;
    description_ = std::move(v);
    state_ = std::move(s);
    v = {};
    s = {};
    // The first evaluation sets the stall parameters (and prints); the timed ones follow it.
    step();
  }
  bool step() {
    std::swap(orva::ORVA2VAWTBEM_VARIABLES(), description_);
    std::swap(orva::vawt_bem_state(), state_);
    time_ += 0.01;
    const double a = 2.0 * time_, c = std::cos(a), s = std::sin(a);
    const std::array<double, 9> rotor = {c, s, 0, -s, c, 0, 0, 0, 1};
    I32 status = 0;
    orva::ORVA2VAWTBEM(wind_, rotor, kIdentity, 0.01, vel_, loads_, time_, 0, kPrint, status);
    std::swap(orva::ORVA2VAWTBEM_VARIABLES(), description_);
    std::swap(orva::vawt_bem_state(), state_);
    ok_ = ok_ && status == 0;
    return ok_;
  }
  const std::array<double, 6>& loads() const { return loads_; }

 private:
  static constexpr std::array<double, 9> kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  orva::Orva2VawtBemVariables description_;
  orva::VawtBemState state_;
  std::array<double, 3> wind_ = {10, 0, 0};
  std::array<double, 6> vel_ = {0, 0, 0, 0, 0, 2.0};
  std::array<double, 6> loads_{};
  double time_ = 0.0;
  bool ok_ = false;
};

void BM_VawtEvaluation(benchmark::State& state) {
  Rotor rotor(static_cast<I32>(state.range(0)));
  orva::rotor_bench::time_steps(state, rotor);
}
BENCHMARK(BM_VawtEvaluation)->Arg(24)->Arg(48);

void BM_TwiceTheStations(benchmark::State& state) {
  double ratio = 0.0;
  for (auto _ : state) {
    Rotor small(24), large(48);
    ratio = orva::rotor_bench::best_time_ratio(small, large, 300);
  }
  state.counters["time_ratio"] = ratio;
  if (ratio > 2.2) state.SkipWithError("twice the stations cost more than 2.2 times the time");
}
BENCHMARK(BM_TwiceTheStations)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
