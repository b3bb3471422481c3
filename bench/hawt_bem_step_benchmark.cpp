// One blade-element-momentum evaluation of a spinning three-bladed rotor of 17 and of 34
// elements per blade. No evaluation may allocate, and twice the elements may cost at most 2.2
// times the time of the same run's smaller rotor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/constants.h"
#include "base/views.h"
#include "rotor_step_bench.h"
#include "turbines/hawt_bem.h"
#include "turbines/hawt_bem_state.h"

namespace {

using I32 = std::int32_t;
namespace bem = orva::hawt_bem;

// A rotor of tip radius 63 with `stations` equal elements per blade from radius 1.5, spinning
// at 1.2 rad/s in a wind of 11 along its axis, on one airfoil of two Reynolds blocks of 73 rows.
class Rotor {
 public:
  explicit Rotor(I32 stations) : ns_(stations), ne_(3 * stations) {
    I32 status = 0;
    orva::BEMBEMVARIABLES_INIT(ne_, ns_, 2, 73, 0, status);
    ok_ = status == 0;
    // A state of its own, so that two rotors can be timed side by side.
    state_ = std::move(orva::hawt_bem_state());
    orva::HawtBemState& s = state_;
    const orva::AirfoilTables t = s.tables();
    for (I32 k = 1; k <= ne_; ++k) {
      const orva::View1<I32> nblocks(s.NREBLOCKS), flags(s.STALLPARAMFLAG);
      nblocks(k) = 2;
      flags(k) = 1;
      t.blocks(s.RENUMBERS, k)(2) = 1e9;
      for (I32 j = 1; j <= 2; ++j) {
        t.block_counts(k)(j) = 73;
        for (I32 m = 1; m <= 73; ++m) {
          const double a = -180.0 + 5.0 * (m - 1);
          t.rows(s.AOATABLE, k)(m, j) = a;
          t.rows(s.CLTABLE, k)(m, j) = std::abs(a) <= 15 ? 0.11 * (a + 2) : 1.2 * std::sin(2 * a / 57.3);
          t.rows(s.CDTABLE, k)(m, j) = 0.01 + 1.2 * std::pow(std::sin(a / 57.3), 2);
          t.rows(s.CMTABLE, k)(m, j) = -0.05;
        }
        t.blocks(s.ALPHA0TABLE, k)(j) = -2;
        t.blocks(s.SLOPETABLE, k, 1)(j) = 0.11;
        t.blocks(s.SLOPETABLE, k, 2)(j) = 0.11;
        t.blocks(s.STALLLIMITTABLE, k, 1)(j) = 14;
        t.blocks(s.STALLLIMITTABLE, k, 2)(j) = -14;
      }
    }
    const double rhub = 1.5, rtip = 63.0, dr = (rtip - rhub) / ns_;
    for (auto* v : {&chord_, &radius_, &length_}) v->assign(ne_, 0.0);
    area_.assign(ns_, 0.0);
    for (auto* v : {&position_, &wind_, &elemvel_}) v->assign(3 * ne_, 0.0);
    for (auto* v : {&tsection_, &trotor_}) v->assign(9 * ne_, 0.0);
    elements_.assign(6 * ne_, 0.0);
    const orva::View1<double> chord(chord_), radius(radius_), length(length_), area(area_);
    const orva::Matrix1<double> pos(position_, 3, ne_), wind(wind_, 3, ne_);
    for (I32 b = 1; b <= 3; ++b) {
      const double psi = (b - 1) * 6.283185307179586 / 3;
      const double cp = std::cos(psi), sp = std::sin(psi);
      for (I32 j = 1; j <= ns_; ++j) {
        const I32 k = j + (b - 1) * ns_;
        const double r = rhub + (j - 0.5) * dr;
        radius(k) = r;
        length(k) = dr;
        chord(k) = 4.0 - 2.5 * (r - rhub) / (rtip - rhub);
        const double theta = (13.0 * (1.0 - (r - rhub) / (rtip - rhub))) / 57.3;
        const double ct = std::cos(theta), st = std::sin(theta);
        const std::array<double, 9> rows = {sp * ct, -cp * ct, st, -sp * st, cp * st, ct,
                                            -cp, -sp, 0};
        const orva::Matrix1<double> ts(orva::View1<double>(tsection_).part(9 * (k - 1) + 1, 9), 3, 3);
        const orva::Matrix1<double> tr(orva::View1<double>(trotor_).part(9 * (k - 1) + 1, 9), 3, 3);
        for (I32 i = 1; i <= 3; ++i) {
          for (I32 c = 1; c <= 3; ++c) {
            ts(i, c) = orva::View1<const double>(rows)(3 * (i - 1) + c);
            tr(c, i) = ts(i, c);
          }
        }
        pos(1, k) = r * cp;
        pos(2, k) = r * sp;
        wind(3, k) = 11.0;
        if (b == 1)
          area(j) = orva::kPiSingle * ((r + dr / 2) * (r + dr / 2) - (r - dr / 2) * (r - dr / 2));
      }
    }
    in_ = {ne_, 3, ns_, 0.05, 1.225, 1.8e-5, rtip, rhub, chord_, radius_, length_, area_, 1.2,
           tsection_, trotor_, position_, wind_, elemvel_, 0};
  }
  bool step() {
    I32 status = 0;
    bem::BEMTIMESTEP(in_, state_, first_inflow_, first_step_, rotor_, elements_, status);
    return ok_ && status == 0;
  }
  const std::array<double, 6>& loads() const { return rotor_; }

 private:
  I32 ns_, ne_;
  bool ok_ = false;
  orva::HawtBemState state_;
  std::vector<double> chord_, radius_, length_, area_, position_, wind_, elemvel_, tsection_,
      trotor_, elements_;
  std::array<double, 6> rotor_{};
  bool first_inflow_ = true, first_step_ = true;
  bem::RotorInput in_;
};

void BM_BemTimeStep(benchmark::State& state) {
  Rotor rotor(static_cast<I32>(state.range(0)));
  orva::rotor_bench::time_steps(state, rotor);
}
BENCHMARK(BM_BemTimeStep)->Arg(17)->Arg(34);

void BM_TwiceTheElements(benchmark::State& state) {
  double ratio = 0.0;
  for (auto _ : state) {
    Rotor small(17), large(34);
    small.step();
    large.step();
    ratio = orva::rotor_bench::best_time_ratio(small, large, 400);
  }
  state.counters["time_ratio"] = ratio;
  if (ratio > 2.2) state.SkipWithError("twice the elements cost more than 2.2 times the time");
}
BENCHMARK(BM_TwiceTheElements)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
