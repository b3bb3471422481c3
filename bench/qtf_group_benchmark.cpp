// Times both passes of a quadratic transfer-function group as the body reader reads it: 8 wave
// directions and 40 frequencies with full second counts, six degrees of freedom, every unordered
// pair of directions and of frequencies on its own card (177 120 value cards). The "cards"
// counter gives the cards read per second over both passes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/units.h"
#include "cards/card_reader.h"
#include "sysdesc/transfer_functions.h"

namespace {

constexpr std::int32_t kIn = 31;
constexpr std::int32_t kDirections = 8;
constexpr std::int32_t kFrequencies = 40;

// Writes the group and returns the number of its cards.
std::int64_t write_group(const std::string& path) {
  std::ofstream out(path);
  std::int64_t cards = 3;
  out << "QTF bench\nfull second counts\n" << kDirections << " " << kDirections << " "
      << kFrequencies << " " << kFrequencies << " 1 0 1\n";
  out << "WAVE DIRE QTF\n";
  for (std::int32_t j = 1; j <= kDirections; ++j) out << j << " " << 45 * (j - 1) << "\n";
  out << "WAVE FREQ QTF\n";
  for (std::int32_t i = 1; i <= kFrequencies; ++i) out << i << " " << 0.05 * i << "\n";
  cards += 2 + kDirections + kFrequencies;
  const char* dofs[] = {"SURG", "SWAY", "HEAV", "ROLL", "PITC", "YAW"};
  for (const char* dof : dofs) {
    out << dof << " QUAD TRAN\n";
    ++cards;
    for (std::int32_t c = 1; c <= kDirections; ++c) {
      for (std::int32_t d = c; d <= kDirections; ++d) {
        for (std::int32_t a = 1; a <= kFrequencies; ++a) {
          for (std::int32_t b = a; b <= kFrequencies; ++b) {
            out << c << " " << d << " " << b << " " << a << " " << 0.001 * (a + b) << " "
                << 0.002 * (c + d) << "\n";
            ++cards;
          }
        }
      }
    }
  }
  out << "NEXT GROUP\n";
  return cards;
}

void open_cards(const std::string& path) {
  orva::units().close(kIn);
  orva::units().open(kIn, path, {});
  orva::FRINIT();
  orva::FRSETW(orva::frctrl::kInputUnit, kIn);
  orva::FRSETW(orva::frctrl::kMessageUnit, 6);
}

void BM_QtfGroupBothPasses(benchmark::State& state) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "orva_qtf_group_bench.dat").string();
  const std::int64_t cards = write_group(path);
  std::vector<float> rec;
  std::vector<std::int32_t> marks;
  std::vector<float> dirs, cols(4);
  std::vector<std::int32_t> text(30);
  for (auto _ : state) {
    std::int32_t ndir = 0, ndir2 = 0, nfre = 0, nfre2 = 0, mode = 0, intdif = 0, nwords = 0;
    std::int32_t npairs = 0, ndirs = 0, ncol = 0, isym = 0, ierr = 0;
    std::int32_t istart[6] = {}, iflag[7] = {};
    open_cards(path);
    orva::RETRAN({}, text, ndir, ndir2, nfre, nfre2, mode, istart, intdif, nwords, iflag, 4, {},
                 npairs, {}, ndirs, cols, ncol, 1, 2, isym, false, 0, 0, 6, 6, ierr);
    rec.assign(static_cast<std::size_t>(nwords), 0.0f);
    marks.assign(static_cast<std::size_t>(npairs), 0);
    dirs.assign(static_cast<std::size_t>(ndirs), 0.0f);
    nwords = 0;
    open_cards(path);
    orva::RETRAN(rec, text, ndir, ndir2, nfre, nfre2, mode, istart, intdif, nwords, iflag, 4,
                 marks, npairs, dirs, ndirs, cols, ncol, 2, 2, isym, false, 0, 0, 6, 6, ierr);
    if (ierr != 0 || iflag[0] != 6) state.SkipWithError("the group was not read whole");
    benchmark::DoNotOptimize(rec.data());
  }
  orva::units().close(kIn);
  std::filesystem::remove(path);
  state.counters["cards"] = benchmark::Counter(static_cast<double>(2 * cards * state.iterations()),
                                               benchmark::Counter::kIsRate);
}
BENCHMARK(BM_QtfGroupBothPasses)->Unit(benchmark::kMillisecond);

}  // namespace

