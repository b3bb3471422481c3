// A time-series library file: opened, its series listed and every version read, then a new
// series written and an old version rewritten in place. Every version that read before reads
// the same after reopening the file, and the written ones read back as written.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <numeric>
#include <utility>
#include <vector>

#include "base/views.h"
#include "fuzz_support.h"
#include "signal/gulmorant.h"
#include "store/direct_records.h"

namespace {

using namespace orva;

constexpr std::int32_t kUnit = 30;
constexpr std::int32_t kOut = 6;
constexpr std::int32_t kOld = 2;
// Versions longer than this are not read (a damaged size may be anything).
constexpr std::int64_t kMostWords = 1 << 16;

using Key = std::pair<std::int32_t, std::int32_t>;  // series, version
using Contents = std::map<Key, std::vector<std::int32_t>>;

// The words of a version's four blocks, each read from a record boundary; false when a size is
// out of range or a record cannot be read.
bool read_version(std::int32_t iver, std::vector<std::int32_t>& words) {
  auto& s = tsf_state();
  std::int32_t adr = s.entry_word(iver, tsf::kStart);
  words.clear();
  for (std::int32_t b = 0; b < tsf::kBlocks; ++b) {
    const std::int32_t n = s.entry_word(iver, tsf::kFirstBlockSize, b);
    if (n < 0 || n > kMostWords) return false;
    std::vector<std::int32_t> block(static_cast<std::size_t>(n));
    std::int32_t status = 0;
    GETREC(kUnit, adr, block.data(), n, status);
    if (status != 0) return false;
    words.insert(words.end(), block.begin(), block.end());
  }
  return true;
}

// Every readable version of the file on kUnit; false when it does not list.
bool read_all(Contents& contents, std::vector<std::int32_t>& series) {
  std::vector<std::int32_t> list(tsf::kMaxSeries);
  std::int32_t nser = 0;
  std::int32_t ierr = 0;
  GTSNO(kUnit, nser, list, kOut, ierr);
  if (ierr != 0) return false;
  series.assign(list.begin(), list.begin() + nser);
  for (const std::int32_t k : series) {
    TSFKEY(kUnit, k, kOut, ierr);
    if (ierr != 0) continue;
    for (std::int32_t v = 1; v <= tsf::kMaxVersions; ++v) {
      if (tsf_state().entry_word(v, tsf::kStart) == 0) continue;
      std::vector<std::int32_t> words;
      if (read_version(v, words)) contents[{k, v}] = std::move(words);
    }
  }
  return true;
}

bool open_file() {
  std::int32_t ierr = 0;
  OPNTSF(kUnit, "series.tsf", kOld, kOut, ierr);
  return ierr == 0;
}

// Writes version v of series k: parameter ipar, then n1 counting words and n2 reals; what the
// version then reads back as.
std::vector<std::int32_t> write(std::int32_t k, std::int32_t v, std::int32_t n1, std::int32_t n2,
                                std::int32_t ipar, std::int32_t& ierr) {
  std::vector<std::int32_t> texts(static_cast<std::size_t>(n1));
  std::iota(texts.begin(), texts.end(), ipar);
  std::vector<float> samples(static_cast<std::size_t>(n2), 0.25f);
  WTS(kUnit, k, v, n1, n2, ipar, std::span<const std::int32_t>(texts),
      std::span<const float>(samples), kOut, ierr);
  std::vector<std::int32_t> expected = {ipar, 0};
  expected.insert(expected.end(), texts.begin(), texts.end());
  for (const float x : samples) expected.push_back(std::bit_cast<std::int32_t>(x));
  return expected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Session session;
  fuzz::write_file("series.tsf", fuzz::chars(data, size));
  if (!open_file()) return 0;
  Contents before;
  std::vector<std::int32_t> series;
  if (!read_all(before, series)) return 0;

  // A new series after the last one listed, then version 1 of the first one again, shorter.
  Contents written;
  std::int32_t ierr = 0;
  const std::int32_t fresh = series.empty() ? 1 : series.back() + 1;
  if (fresh <= tsf::kMaxSeries) {
    const auto words = write(fresh, 1, 130, 3, 7, ierr);
    if (ierr == 0) written[{fresh, 1}] = words;
  }
  if (!series.empty() && before.count({series.front(), 1}) != 0) {
    const auto words = write(series.front(), 1, 0, 1, 8, ierr);
    if (ierr == 0) written[{series.front(), 1}] = words;
  }
  CLSTSF(kUnit, 1, kOut, ierr);

  fuzz::require(open_file(), "the file opens again");
  Contents after;
  std::vector<std::int32_t> listed;
  fuzz::require(read_all(after, listed), "the file lists again");
  for (const auto& [key, words] : before) {
    if (written.count(key) != 0) continue;
    fuzz::require(after.count(key) != 0 && after[key] == words, "a version reads as before");
  }
  for (const auto& [key, words] : written) {
    fuzz::require(after.count(key) != 0 && after[key] == words, "a written version reads back");
  }
  CLSTSF(kUnit, 1, kOut, ierr);
  return 0;
}
