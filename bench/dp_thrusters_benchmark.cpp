// One DP step of one body as the DP driver and the thruster forces run it: the set-point
// (REFDP with line-of-sight guidance along a long leg), the PID controller and the dynamics of
// eight second-model thrusters, which share the demand. The "allocations" counter must read 0.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "base/allocation_probe_new.h"
#include "base/views.h"
#include "records/keyed_records.h"
#include "stationkeeping/dp_controllers.h"
#include "stationkeeping/dp_reference.h"
#include "stationkeeping/thruster_models.h"

namespace {

using I32 = std::int32_t;
using orva::View1;
namespace probe = orva::allocation_probe;
// Lays out the word arrays that REFDP, PIDSIM and THRDYN2 read, then runs the three in that order
// once per step. Each stage feeds the next: vref goes from the reference to the controller, and
// the controller's demand is shared out among the thruster records. DpBody keeps all of this
// between calls, and the benchmark passes it a step number that rises by one each time. Storage is
// sized in the constructor, so step itself only hands out spans and views.
constexpr I32 kThrusters = 8;
constexpr float kDt = 0.1f;

// The vector members are built with parentheses because braces would list elements:
// std::vector<I32>{40} is one word holding 40, not 40 zeros.
struct DpBody {
  std::vector<I32> kdyn = std::vector<I32>(40);
  std::vector<float> rdyn = std::vector<float>(40);
  // 146 words fit exactly: step gives words 27 to 59 to REFDP, and the 87-word controller block
  // follows, 59 + 87 = 146.
  std::vector<float> work = std::vector<float>(146);
  std::vector<I32> kgui = std::vector<I32>(9);
  std::vector<float> rway = std::vector<float>(20);
  std::array<float, 12> state{};
  std::array<float, 9> tbody{1, 0, 0, 0, 1, 0, 0, 0, 1};
  std::array<float, 6> ref_body{};
  std::array<float, 3> vref{}, demand{};
  std::vector<std::vector<I32>> kthr;
  std::vector<std::vector<float>> rthr;
  std::vector<I32> isys = std::vector<I32>(100);

  DpBody() {
    orva::CHAHOL("GUIDANCE", std::span(kdyn).subspan(7, 2), 8);
    View1{kdyn}(1) = 1;
    const View1<I32> g(kgui);
    g(1) = 2;  // line of sight
    g(2) = 2;
    g(3) = 2;
    g(4) = 1;
    g(5) = 1;
    const View1<float> w(rway);
    w(11) = 1.0e5f;  // a leg longer than any run of the benchmark
    // The way-points are ten-word records, so this sets words 4 and 8 of the first and 14 and 18
    // of the second.
    for (I32 j : {0, 10}) {
      w(j + 4) = 3.0f;
      w(j + 8) = 20.0f;
    }
    View1{rdyn}(34) = 0.05f;
    // Controller block from work word 60: diagonal gains, observers giving position and rate.
    const View1<float> c{std::span<float>{work}.subspan(59)};
    // The 3 x 3 gain blocks start at words 1 and 10, which puts their diagonals at 1, 5, 9 and 10,
    // 14, 18. The third block, from word 19, stays zero.
    for (I32 i : {1, 5, 9}) {
      c(i) = 1.0e3f;
      c(9 + i) = 1.0e4f;
    }
    // Each group is four words followed by two, matching the span pairs step passes to PIDSIM.
    // With kDt = 0.1, a = 40 gives c(41) = -10, c(44) = 1 and c(45) = 10.
    for (I32 a : {40, 46, 52}) {
      c(a + 1) = -1.0f / kDt;
      c(a + 4) = 1.0f;
      c(a + 5) = 1.0f / kDt;
    }
    for (I32 t = 0; t < kThrusters; ++t) {
      std::vector<I32> k(14);
      std::vector<float> r(40);
      View1{k}(1) = t % 2 == 0 ? 4 : 2;
      View1{k}(3) = 1;
      View1{k}(6) = 1;
      View1{k}(11) = 2;
      View1{k}(13) = 22;
      // Words 2 and 3 run from 30 and 6 at t = 0 to -26 and -6 at t = 7. Words 20 and 21 are left
      // out because step writes them before each THRDYN2 call.
      for (auto [wd, v] : std::initializer_list<std::pair<I32, float>>{
               {2, 30.0f - 8.0f * static_cast<float>(t)}, {3, t % 2 == 0 ? 6.0f : -6.0f},
               {4, -5.0f}, {7, 5}, {8, 2}, {9, 1}, {10, 0.2f}, {12, 500}, {14, 2.5f},
               {15, 1}, {16, 1}, {17, 1}, {18, 0.8f}, {19, 0.8f}, {23, 0}, {24, 1},
               {25, 0.5f}, {26, 0.1f}, {27, 0.05f}, {28, 0.02f}}) {
        View1{r}(wd) = v;
      }
      kthr.push_back(std::move(k));
      rthr.push_back(std::move(r));
    }
  }

  // Returns 0 or the first error code, and on an error the body is not moved. The final drift
  // closes 5 % of the surge gap: with the set-point at 2 and the body at 0, it moves 0.5 * 2 * 0.1
  // = 0.1.
  I32 step(I32 istep) {
    I32 ierr = 0;
    const std::span<float> wk(work);
    orva::REFDP({}, wk.subspan(26, 9), wk.subspan(35, 9), wk.subspan(44, 9), wk.subspan(53, 6), 1,
                istep, 0, kdyn, rdyn, std::span(state).first(3), kgui, rway, state, tbody,
                ref_body, tbody, kDt, vref, 0, ierr);
    if (ierr != 0) return ierr;
    const std::array<float, 3> xm = {state[0], state[1], state[5]};
    const View1<float> c(wk.subspan(59));
    orva::PIDSIM(xm, std::span(rdyn).first(3), std::span(rdyn).subspan(3, 2), c.span(1, 9),
                 c.span(10, 9), c.span(19, 9), c.span(28, 4), c.span(32, 2), c.span(34, 4),
                 c.span(38, 2), c.span(40, 4), c.span(44, 2), c.span(46, 4), c.span(50, 2),
                 c.span(52, 4), c.span(56, 2), c.span(58, 3), c.span(61, 6), c.span(67, 3),
                 c.span(70, 6), c.span(76, 3), c.span(79, 3), c.span(82, 3), c.span(85, 3), kDt,
                 vref, demand);
    const std::array<float, 6> vel = {state[6], state[7], 0, 0, 0, state[11]};
    for (std::size_t t = 0; t < kThrusters; ++t) {
      const View1<float> r(rthr[t]);
      r(20) = demand[0] / kThrusters;
      r(21) = 0.1f * static_cast<float>(t);
      orva::THRDYN2(kthr[t], rthr[t], std::span(state).first(3), tbody, vel,
                    static_cast<float>(istep) * kDt, kDt, 1.025f, static_cast<I32>(t) + 1, 1, 3,
                    isys, 0, orva::WaveKinematicsSlot{}, 0, ierr);
      if (ierr != 0) return ierr;
    }
    // The body drifts behind the set-point.
    state[0] += 0.5f * (View1{rdyn}(1) - state[0]) * kDt;
    return 0;
  }
};

void BM_DpStepWithThrusters(benchmark::State& state) {
  DpBody body;
  I32 istep = 1;
  // Step 1 stays outside both counts, so one-time setup in the first call is not charged to the
  // later steps.
  if (body.step(istep++) != 0) {
    state.SkipWithError("the DP step failed");
    return;
  }
  // A hundred steps: nothing allocates in any of them.
  const std::int64_t in_100 = probe::count([&] {
    for (int i = 0; i < 100; ++i) body.step(istep++);
  });
  const std::int64_t before = probe::allocations;
  I32 ierr = 0;
  for (auto _ : state) {
    ierr = body.step(istep++);
    benchmark::DoNotOptimize(body.demand.data());
  }
  // The hundred steps are added so that the counter covers them however few iterations the library
  // picks. Since C++17 the right side is evaluated first, so creating the map entry is not
  // counted.
  state.counters["allocations"] = static_cast<double>(probe::allocations - before + in_100);
  if (ierr != 0) state.SkipWithError("the DP step failed");
}
BENCHMARK(BM_DpStepWithThrusters)->Unit(benchmark::kMicrosecond);

}  // namespace
