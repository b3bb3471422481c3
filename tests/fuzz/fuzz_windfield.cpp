// Wind field files: a wind input file, a summary file and a binary file, joined in one input by
// two separator lines "@@". The binary part stands for the three turbulence-box component files
// and for the full-field file. An input whose cards begin with a keyword is read as a wind input
// file; any other as the cards of the full-field read-in. A field that sets up answers its
// queries at a few points and times.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/process.h"
#include "fields/lutrava.h"
#include "fuzz_support.h"

using namespace orva;

namespace {

// The part `k` (0, 1, 2) of the input, split at "\n@@\n".
std::string_view part(std::string_view all, int k) {
  constexpr std::string_view kSeparator = "\n@@\n";
  for (int i = 0; i < k; ++i) {
    const std::size_t at = all.find(kSeparator);
    if (at == std::string_view::npos) return {};
    all.remove_prefix(at + kSeparator.size());
  }
  return all.substr(0, all.find(kSeparator));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Session session;
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const std::string_view cards = part(all, 0);
  fuzz::write_file("wind.inp", cards);
  fuzz::write_file("f.sum", part(all, 1));
  const std::string_view binary = part(all, 2);
  for (const char* name : {"u.bin", "v.bin", "w.bin", "f.wnd"}) fuzz::write_file(name, binary);
  std::int32_t st = 0;
  LUTRAVA_SET_FILEUNITS(6, 58, 59, 60, st);
  st = 0;
  try {
    const bool keyword = !cards.empty() && cards.front() >= 'A' && cards.front() <= 'Z';
    if (keyword) {
      LUTRAVA_INIT_WIND("wind.inp", st);
    } else {
      init_wind_from_input_as(11, "wind.inp", st);
    }
    if (st == 0) {
      for (const double t : {0.0, 0.37, 55.0, 1.0e7}) {
        for (const std::array<double, 3> p :
             {std::array<double, 3>{0.0, 0.0, -10.0}, std::array<double, 3>{-20.0, 1.5, -1.0},
              std::array<double, 3>{1.0e5, -1.0e5, 100.0}}) {
          std::array<float, 3> vel{};
          std::int32_t status = 0;
          LUTRAVA_GET_WIND(t, p, vel, status);
        }
      }
    }
  } catch (const ProgramStop&) {
    // The card reader's stop after repeated ends of file.
  }
  LUTRAVA_TERMINATE_WIND(st);
  return 0;
}
