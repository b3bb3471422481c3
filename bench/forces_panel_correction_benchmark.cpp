// The panel correction of one body per force evaluation: 2,000 panels and 100 water-line
// elements moved to the body's pose, then the correction force for a wave elevation at those
// points, through the adapters the restoring force calls. The "allocations" counter must read 0.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/allocation_probe_new.h"
#include "forces/nmrwf_adapters.h"
#include "forces/nmrwf_test_panels.h"

namespace {

using I32 = std::int32_t;
namespace probe = orva::allocation_probe;

// A barge 50 m x 20 m, 10 m high, draught 5 m: its water line crosses 2 x (30 + 20) = 100 side
// panels; 60 x 20 bottom and top panels and 8 rows of side panels make 2,000 panels.
bool make_body(I32& np, I32& nw) {
  const std::string file = (std::filesystem::temp_directory_path() / "orva_barge.pnl").string();
  orva::write_panel_file(file, 0, 0, orva::box_panels({-25, -10, -5}, {25, 10, 5}, 30, 20, 8, true));
  std::string msg;
  I32 ierr = 0;
  const std::array<float, 6> bte{}, gtb{};
  const std::array<float, 2> band{-100, 100};
  orva::INITIATE_NMRWF_ORVA(1, 1.025f, 9.81f, bte, 44, file, gtb, band, 1, ierr, msg);
  std::filesystem::remove(file);
  if (ierr != 0) return false;
  orva::GET_NOPANEL_NMRWF_ORVA(1, np, ierr, msg);
  orva::GET_NOWLE_NMRWF_ORVA(1, nw, ierr, msg);
  return ierr == 0;
}

void BM_PanelCorrection(benchmark::State& state) {
  I32 np = 0, nw = 0;
  if (!make_body(np, nw)) {
    state.SkipWithError("the barge could not be set up");
    return;
  }
  std::vector<float> gpp(3 * static_cast<std::size_t>(np)), gwp(3 * static_cast<std::size_t>(nw));
  std::vector<float> zp(static_cast<std::size_t>(np)), zw(static_cast<std::size_t>(nw));
  std::string msg(256, ' ');
  std::array<float, 6> f{};
  I32 ierr = 0;
  std::int64_t step = 0;
  const std::int64_t before = probe::allocations;
  for (auto _ : state) {
    const float t = 0.05f * static_cast<float>(step++);
    const std::array<float, 6> pose{0, 0, 0.3f * std::sin(t), 0.05f * std::sin(0.8f * t),
                                    0.02f * std::cos(t), 0.01f * t};
    orva::PANEL_POSITION_NMRWF_ORVA(1, np, pose, gpp, ierr, msg);
    orva::WLE_POSITION_NMRWF_ORVA(1, nw, pose, gwp, ierr, msg);
    for (I32 i = 0; i < np; ++i)
      zp[static_cast<std::size_t>(i)] = 0.5f * std::sin(0.1f * gpp[3 * static_cast<std::size_t>(i)] - t);
    for (I32 i = 0; i < nw; ++i)
      zw[static_cast<std::size_t>(i)] = 0.5f * std::sin(0.1f * gwp[3 * static_cast<std::size_t>(i)] - t);
    orva::NMFORCE_NMRWF_ORVA(1, np, nw, gpp, zp, gwp, zw, f, ierr, msg);
    benchmark::DoNotOptimize(f.data());
  }
  state.counters["allocations"] = static_cast<double>(probe::allocations - before);
  state.counters["panels"] = np;
  state.counters["water_line_elements"] = nw;
  if (ierr != 0) state.SkipWithError("an evaluation failed");
  orva::FREE_NMRWF_MEM_ORVA(ierr, msg);
}
BENCHMARK(BM_PanelCorrection)->Unit(benchmark::kMicrosecond);

}  // namespace
