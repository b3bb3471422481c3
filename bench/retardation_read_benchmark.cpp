// Times both scans of one RETA FUNC group of 36 elements of 2,000 values each, as the body
// reader reads it: the first scan sizes it, the second reads the values straight from the file.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/units.h"
#include "cards/card_reader.h"
#include "sysdesc/retardation.h"

namespace {

constexpr std::int32_t kIn = 31;
constexpr std::int32_t kPrint = 32;
constexpr int kValues = 2000;

const std::filesystem::path& directory() {
  static const std::filesystem::path dir = [] {
    const std::filesystem::path d = std::filesystem::temp_directory_path() / "orva_reta_bench";
    std::filesystem::create_directories(d);
    std::ofstream out(d / "reta.dat");
    out << "first line\nsecond line\n0.05\n";
    for (int j = 1; j <= 6; ++j) {
      for (int i = 1; i <= 6; ++i) {
        out << "RETA ELEM DATA\n" << kValues << " " << i << " " << j << "\n";
        for (int k = 1; k <= kValues; ++k) {
          out << 1.0e3 / (k + i + j) << (k % 5 == 0 ? "\n" : " ");
        }
      }
    }
    out << "NEXT GROUP\n";
    return d;
  }();
  return dir;
}

void open_input() {
  orva::units().close(kIn);
  orva::units().open(kIn, (directory() / "reta.dat").string(), {});
  orva::FRINIT();
  orva::FRSETW(orva::frctrl::kInputUnit, kIn);
  orva::FRSETW(orva::frctrl::kMessageUnit, kPrint);
}

void BM_RetardationGroupBothScans(benchmark::State& state) {
  orva::units().close(kPrint);
  orva::units().open(kPrint, (directory() / "print.lis").string(), {});
  std::vector<std::int32_t> kretf, text(30);
  std::vector<float> retf;
  for (auto _ : state) {
    std::int32_t flag = 0, largest = 0, reals = 0, ints = 0, elements = 0, irret = 0, nwarn = 0;
    std::int32_t ierr = 0;
    float timsys = 0.0f;
    for (const std::int32_t pass : {1, 2}) {
      open_input();
      orva::RERETF(orva::retardation_mode::kBody, "BENCH", "", kretf, 0, retf, text, flag, largest,
                   reals, ints, elements, timsys, irret, pass, false, 0, nwarn, kPrint, ierr);
      if (pass == 1) {
        kretf.assign(static_cast<std::size_t>(ints), 0);
        retf.assign(static_cast<std::size_t>(reals), 0.0f);
      }
    }
    if (ierr != 0 || flag != 1) state.SkipWithError("the group was not read");
    benchmark::DoNotOptimize(retf.data());
  }
  state.counters["values"] = 36.0 * kValues;
}
BENCHMARK(BM_RetardationGroupBothScans)->Unit(benchmark::kMillisecond);

}  // namespace

