// The wind query of a streamed full-field file: a query answered from the window, and a query
// that refills a window of 800 planes of 31 x 31 points and three components.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fields/lutrava.h"

namespace {

namespace fs = std::filesystem;

constexpr int kN = 31;
constexpr int kPlanes = 1600;
constexpr int kWindow = 800;

// A file pair of kPlanes planes at 1 m spacing, 10 m/s, 0.1 s between planes.
void write_files(const fs::path& dir) {
  std::ofstream wnd(dir / "bench.wnd", std::ios::binary);
  const auto i16 = [&](int v) {
    const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
    const char b[2] = {static_cast<char>(u & 0xff), static_cast<char>(u >> 8)};
    wnd.write(b, 2);
  };
  for (int v : {-3, 1000, 1000, 1000, kPlanes / 2, 100, 0, 0, 0, 0, 0, kN * 1000, kN * 1000})
    i16(v);
  for (int i = 0; i < 6; ++i) i16(0);
  for (long i = 0; i < static_cast<long>(kPlanes) * kN * kN * 3; ++i)
    i16(static_cast<int>(i % 2001) - 1000);
  std::ofstream(dir / "bench.sum") << "F clockwise\n90 hub height\nUBar = 10\nTI(u) = 10 %\n"
                                      "TI(v) = 8 %\nTI(w) = 5 %\nheight offset = 0\n";
}

class WindField {
 public:
  WindField() {
    dir_ = fs::temp_directory_path() / "orva-wind-bench";
    fs::create_directories(dir_);
    write_files(dir_);
    std::int32_t st = 0;
    orva::LUTRAVA_SET_FILEUNITS(0, 58, 59, 0, st);
    orva::LUTRAVA_INIT_WIND_M11(0.0f, (dir_ / "bench.wnd").string(), (dir_ / "bench.sum").string(),
                                kWindow, st);
    ok_ = st == 0;
  }
  ~WindField() {
    std::int32_t st = 0;
    orva::LUTRAVA_TERMINATE_WIND(st);
    fs::remove_all(dir_);
  }
  bool ok() const { return ok_; }

 private:
  fs::path dir_;
  bool ok_ = false;
};

void BM_QueryInWindow(benchmark::State& state) {
  WindField field;
  if (!field.ok()) {
    state.SkipWithError("set-up failed");
    return;
  }
  std::array<float, 3> vel{};
  std::int32_t st = 0;
  double t = 10.0;
  for (auto _ : state) {
    orva::LUTRAVA_GET_WIND(t, std::array<double, 3>{0.3, 2.7, 91.2}, vel, st);
    benchmark::DoNotOptimize(vel);
    t = t < 40.0 ? t + 0.01 : 10.0;
  }
  if (st != 0) state.SkipWithError("query failed");
}
BENCHMARK(BM_QueryInWindow);

void BM_QueryRefillingTheWindow(benchmark::State& state) {
  WindField field;
  if (!field.ok()) {
    state.SkipWithError("set-up failed");
    return;
  }
  std::array<float, 3> vel{};
  std::int32_t st = 0;
  bool second_half = false;
  for (auto _ : state) {
    // Plane 400, then plane 1200: each query lies outside the window the last one read.
    orva::LUTRAVA_GET_WIND(second_half ? 121.5 : 41.5, std::array<double, 3>{0.0, 0.0, 90.0}, vel,
                           st);
    benchmark::DoNotOptimize(vel);
    second_half = !second_half;
  }
  if (st != 0) state.SkipWithError("query failed");
  state.SetBytesProcessed(state.iterations() * int64_t{kWindow} * kN * kN * 3 * 2);
}
BENCHMARK(BM_QueryRefillingTheWindow)->Unit(benchmark::kMillisecond);

}  // namespace
