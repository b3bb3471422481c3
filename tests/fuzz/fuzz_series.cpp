// Measured series files: the one-column wave or wind series (RASCII), the wind speed and
// direction series (REWITI) and the table of series (RASCIIN), each in its count mode and then
// its read mode with arrays of the size the count gave (bounded).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/units.h"
#include "fuzz_support.h"
#include "runadmin/ascii_time_series.h"
#include "waves/series_files.h"

using namespace orva;

namespace {

constexpr std::int32_t kPrint = 6;
constexpr std::int32_t kUnit = 45;
// Samples a read mode is given room for at most (a count read from the file may be anything).
constexpr std::int32_t kMostSamples = 1 << 16;

std::vector<float> room(std::int32_t n) {
  return std::vector<float>(static_cast<std::size_t>(std::clamp(n, 1, kMostSamples)), 0.0f);
}

// The room a count mode asks for is what the file holds: without a repeat ("r*c") a value, even
// an absent one, takes a character at least, and one word more is asked for after the last.
// (`bytes` is 0 for a file with a repeat: nothing is required then.)
void require_room_of_the_file(std::int32_t ndat, std::size_t bytes) {
  fuzz::require(bytes == 0 || ndat <= static_cast<std::int64_t>(bytes) + 1,
                "the count mode asks for no more room than the file's values take");
}

void rascii(const std::string& name, std::size_t bytes) {
  std::vector<float> samples(1);
  float samp = 0.0f;
  std::int32_t ndat = 0;
  std::int32_t ierr = 0;
  RASCII(1, name, samples, samp, ndat, kPrint, kPrint, ierr, static_cast<std::int32_t>(name.size()));
  if (ierr == 0) require_room_of_the_file(ndat, bytes);
  fuzz::require(ierr != 0 || ndat <= kMostSeriesSamples + 1,
                "the count mode asks for no more room than a series holds");
  if (ierr != 0 || ndat > kMostSamples) return;
  samples = room(ndat);
  RASCII(2, name, samples, samp, ndat, kPrint, kPrint, ierr, static_cast<std::int32_t>(name.size()));
  fuzz::require(ierr != 0 || (ndat >= 0 && ndat <= static_cast<std::int32_t>(samples.size())),
                "RASCII reads no more samples than it has room for");
}

void rewiti(const std::string& name, std::size_t bytes) {
  const std::vector<float> rwin = {0.3f, 10.0f};
  std::vector<float> vlong(1), vtrans(1);
  float samp = 0.0f;
  std::int32_t ndat = 0;
  std::int32_t ierr = 0;
  const auto n = static_cast<std::int32_t>(name.size());
  REWITI(1, name, rwin, vlong, vtrans, samp, ndat, kPrint, kPrint, ierr, n);
  if (ierr == 0) require_room_of_the_file(ndat, bytes);
  if (ierr != 0 || ndat > kMostSamples) return;
  vlong = room(ndat);
  vtrans = room(ndat);
  REWITI(2, name, rwin, vlong, vtrans, samp, ndat, kPrint, kPrint, ierr, n);
}

void rasciin() {
  std::int32_t nser = 0, nsamp = 0, nhead = 0, ncol = 0, nrow = 0, ierr = 0;
  float samp = 0.0f;
  std::vector<float> one(1);
  RASCIIN(-1, 1, kUnit, "series.txt", 1, 1, nser, nsamp, nhead, one, ncol, nrow, samp, 1, 2,
          kPrint, kPrint, ierr);
  fuzz::require(!units().connected(kUnit), "RASCIIN closes what it opened");
  if (ierr < 0) return;
  const std::int32_t nd1 = std::clamp(nrow, 1, kMostSamples);
  const std::int32_t nd2 = std::clamp(ncol, 1, 8);
  for (const std::int32_t want : {nd2, 1, -nd2}) {
    std::vector<float> arr(static_cast<std::size_t>(nd1) * static_cast<std::size_t>(nd2), 0.0f);
    nser = want;
    nsamp = nd1;
    ierr = 0;
    RASCIIN(1, 1, kUnit, "series.txt", nd1, nd2, nser, nsamp, nhead, arr, ncol, nrow, samp, 1, 2,
            kPrint, kPrint, ierr);
    fuzz::require(ierr < 0 || (nsamp >= 0 && nsamp <= nd1 && nser <= nd2),
                  "RASCIIN fills no more than its table");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Session session;
  fuzz::write_file("series.txt", fuzz::chars(data, size));
  const std::span<const char> text = fuzz::chars(data, size);
  const bool repeats = std::find(text.begin(), text.end(), '*') != text.end();
  rascii("series.txt", repeats ? 0 : size);
  rewiti("series.txt", repeats ? 0 : size);
  rasciin();
  return 0;
}
