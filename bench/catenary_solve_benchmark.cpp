// The shooting catenary solver on two mooring lines: one 700 m chain on a frictionless flat bed,
// and a chain-wire-chain line with a buoy at the lower junction, which rests on the bed, with
// bed friction. Each iteration is one whole solve from the same starting values.
#include <benchmark/benchmark.h>

#include "lines/catenary_solver.h"
#include "lines/catenary_test_line.h"

namespace {

using orva::test_support::CatenaryTestLine;

void solve(benchmark::State& state, CatenaryTestLine& t) {
  const orva::CatenaryLine line = t.line();
  for (auto _ : state) {
    std::int32_t ierr = 0;
    orva::CABFIX(line, 0, 6, ierr);
    if (ierr != 0) {
      state.SkipWithError("the solve failed");
      break;
    }
    benchmark::DoNotOptimize(t.ten.data());
  }
}

void BM_SevenHundredMetreLine(benchmark::State& state) {
  CatenaryTestLine t;
  const std::int32_t chain = t.cross_section(1.0f, 0.13f, 0.0f, 0.0f, 1.5708e6f);
  t.segment(chain, 50, 700.0f);
  t.ends(0.0f, -100.0f, 680.0f, 0.0f);
  t.shot_int[6] = 2;
  solve(state, t);
}
BENCHMARK(BM_SevenHundredMetreLine)->Unit(benchmark::kMicrosecond);

void BM_ChainWireChainWithBuoy(benchmark::State& state) {
  CatenaryTestLine t;
  const std::int32_t chain = t.cross_section(1.5f, 0.2f, 0.0f, 0.0f, 8.0e5f);
  const std::int32_t wire = t.cross_section(0.4f, 0.05f, 0.0f, 0.0f, 6.0e5f);
  const std::int32_t buoy = t.buoy({-1000.0f, 0.0f}, {-5.0f, -5.0f}, 0.0f, 0.0f);
  t.segment(chain, 20, 200.0f);
  t.segment(wire, 30, 600.0f, buoy);
  t.segment(chain, 10, 100.0f);
  t.ends(0.0f, -150.0f, 870.0f, 0.0f);
  t.shot_int[6] = 2;
  t.shot_real[5] = 0.5f;
  t.outer_real[1] = 600.0f;
  solve(state, t);
}
BENCHMARK(BM_ChainWireChainWithBuoy)->Unit(benchmark::kMicrosecond);

}  // namespace
