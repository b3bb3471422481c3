// A GULMORANT file that the post-processing program's export appends an analysed series to:
// the series goes after the highest one listed, or the export reports why it could not. When
// it reports the series written, the file lists it under the number reported and every series
// listed before is still listed; when it does not, the file is byte for byte what it was.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/units.h"
#include "fuzz_support.h"
#include "postproc/series_output.h"
#include "signal/gulmorant.h"

namespace {

using namespace orva;
using I32 = std::int32_t;

constexpr I32 kUnit = 30;
constexpr I32 kOut = 6;

// The series the file on kUnit lists; false when it does not open or list.
bool listed(std::vector<I32>& series) {
  I32 ierr = 0;
  OPNTSF(kUnit, "export.tsf", 2, 0, ierr);
  if (ierr != 0) return false;
  std::vector<I32> list(tsf::kMaxSeries, 0);
  I32 nser = 0;
  GTSNO(kUnit, nser, list, 0, ierr);
  CLSTSF(kUnit, 1, 0, ierr);
  if (nser < 0 || nser > tsf::kMaxSeries) return false;
  series.assign(list.begin(), list.begin() + nser);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Session session;
  fuzz::write_file("export.tsf", fuzz::chars(data, size));
  std::vector<I32> before;
  const bool listed_before = listed(before);

  const std::vector<float> values = {0.5f, 1.5f, 2.5f};
  const std::array<I32, 1> columns = {1};
  const std::array<std::string, 1> titles = {"BARGE1 ZG translation (m)"};
  const std::array<std::string, 1> unit_texts = {"(m)"};
  WRITS("export.tsf", 2, values, 3, 1, 3, kUnit, columns, 1, "", titles, unit_texts,
        std::string(20, ' '), 0.5f, kOut, kOut);
  units().close(kUnit);

  const std::string said = session.output();
  const std::string tag = " Identification number : ";
  const std::size_t at = said.find(tag);
  if (at == std::string::npos) {
    const std::span<const char> earlier = fuzz::chars(data, size);
    fuzz::require(fuzz::read_file("export.tsf") == std::string(earlier.begin(), earlier.end()),
                  "an export not written leaves the earlier file as it was");
    return 0;
  }
  fuzz::require(listed_before, "a series is written only to a file that lists its series");
  const I32 number = std::stoi(said.substr(at + tag.size(), 4));
  const I32 highest = before.empty() ? 0 : *std::max_element(before.begin(), before.end());
  fuzz::require(number == highest + 1, "the series goes after the highest one listed");
  std::vector<I32> after;
  fuzz::require(listed(after), "the file lists its series after the export");
  fuzz::require(std::find(after.begin(), after.end(), number) != after.end(),
                "the series written is listed");
  for (const I32 k : before) {
    fuzz::require(std::find(after.begin(), after.end(), k) != after.end(),
                  "a series listed before is still listed");
  }
  return 0;
}
