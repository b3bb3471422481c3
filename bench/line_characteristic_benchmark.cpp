// Anchor-line characteristics: the whole table (20 distances at 3 fairlead levels) of the 700 m
// chain on a flat bed and of a chain-wire-chain line with a buoy and bed friction; and the line
// profile of a fairlead position, interpolated from the saved profiles, which must allocate
// nothing (the counter "allocations" reports the allocations per call).
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "base/allocation_probe_new.h"
#include "lines/catenary_test_records.h"
#include "lines/line_characteristic.h"
#include "lines/line_profile.h"

namespace {

using orva::test_support::CatTestRecords;
using orva::test_support::CatTestSpec;

CatTestSpec seven_hundred_metres() {
  CatTestSpec spec;
  spec.nptv = 3;
  spec.vmin = -5.0f;
  spec.vmax = 5.0f;
  return spec;
}

struct Work {
  explicit Work(const CatTestSpec& spec) : line(spec), zlev(3), xcopy(20), rwork(6), iwork(8) {}
  bool characteristic() {
    std::int32_t ierr = 0;
    orva::CHARLI(line.k, line.r, line.profiles, pos, zlev, xcopy, 1.025f, env, iwork, rwork, 5, 6,
                 ierr);
    return ierr == 0;
  }
  CatTestRecords line;
  std::array<float, 6> pos{};
  std::array<float, 6> env{9.81f, 1.025f};
  std::vector<float> zlev, xcopy, rwork;
  std::vector<std::int32_t> iwork;
};

void characteristic(benchmark::State& state, const CatTestSpec& spec) {
  for (auto _ : state) {
    Work w(spec);
    if (!w.characteristic()) {
      state.SkipWithError("the characteristic failed");
      break;
    }
    benchmark::DoNotOptimize(w.line.r.data());
  }
}

void BM_SevenHundredMetreLine(benchmark::State& state) { characteristic(state, seven_hundred_metres()); }
BENCHMARK(BM_SevenHundredMetreLine)->Unit(benchmark::kMillisecond);

void BM_ChainWireChainWithBuoy(benchmark::State& state) { CatTestSpec spec = orva::test_support::chain_wire_chain_with_buoy();
  spec.nptv = 3;
  spec.vmin = -5.0f;
  spec.vmax = 5.0f;
  characteristic(state, spec); }
BENCHMARK(BM_ChainWireChainWithBuoy)->Unit(benchmark::kMillisecond);

void BM_LineProfile(benchmark::State& state) {
  CatTestSpec spec = seven_hundred_metres();
  spec.save = 1;
  Work w(spec);
  orva::View1{w.line.k}(w.line.rec.profile_start()) = 1;
  if (!w.characteristic()) {
    state.SkipWithError("the characteristic failed");
    return;
  }
  const std::int32_t n = w.line.rec.NNEL + 1;
  std::vector<float> w1(n), w2(n), w3(n);
  std::vector<double> xyz(3 * static_cast<std::size_t>(n)), tens(n);
  const std::array<float, 3> fairlead{560.0f, 400.0f, 1.5f};
  std::int64_t allocations = 0;
  for (auto _ : state) {
    std::int32_t nnode = 0, ierr = 0;
    allocations += orva::allocation_probe::count([&] {
      orva::CALPRO(w.line.k, w.line.r, fairlead, w.line.profiles, w1, w2, w3, xyz, tens, nnode,
                   1000.0f, 6, ierr);
    });
    if (ierr != 0) {
      state.SkipWithError("the profile failed");
      break;
    }
    benchmark::DoNotOptimize(xyz.data());
  }
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LineProfile)->Unit(benchmark::kMicrosecond);

}  // namespace
