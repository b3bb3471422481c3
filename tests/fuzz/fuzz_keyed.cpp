// A keyed record file: the control record, keys and entry table are read in each mode and every
// entry as integers, reals and doubles; then one entry is appended, one rewritten in place and
// the table stored. Read again from the file, every other entry reads as before and the two
// written ones as written.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/units.h"
#include "fuzz_support.h"
#include "records/keyed_records.h"
#include "store/file_opener.h"

namespace {

using namespace orva;

constexpr std::int32_t kUnit = 20;
constexpr std::int32_t kMsg = 6;
constexpr std::int32_t kTableEntries = 1000;
// Entries longer than this are not read (a damaged length may be anything).
constexpr std::int32_t kMostWords = 1 << 16;

struct File {
  std::array<std::int32_t, keyed::kKeyWords> key{};
  std::vector<std::string> keys = std::vector<std::string>(keyed::kMaxKeys, std::string(6, ' '));
  std::vector<std::int32_t> mfp = std::vector<std::int32_t>(2 * kTableEntries);

  std::int32_t maxe() const { return std::min(key[1], kTableEntries); }
  std::int32_t start(std::int32_t i) const { return mfp[2 * static_cast<std::size_t>(i) - 2]; }
  std::int32_t length(std::int32_t i) const { return mfp[2 * static_cast<std::size_t>(i) - 1]; }
};

bool open_file() {
  std::int32_t ierr = 0;
  FILOPN("records.dat", kUnit, 0, 30, 0, 0, 0, 0, 0, ierr);
  return ierr == 0;
}

// Reads the control record and the entry table (mode 1, then 3); true on success.
bool read_tables(File& f) {
  std::int32_t ierr = 0;
  GETKAR(kUnit, f.key, f.keys, f.mfp, 1, ierr);
  if (ierr != 0) return false;
  GETKAR(kUnit, f.key, f.keys, f.mfp, 3, ierr);
  return ierr == 0;
}

// Every entry that reads as integers.
std::map<std::int32_t, std::vector<std::int32_t>> read_entries(const File& f) {
  std::map<std::int32_t, std::vector<std::int32_t>> entries;
  for (std::int32_t i = 1; i <= f.maxe(); ++i) {
    if (f.start(i) <= 0 || f.length(i) < 0 || f.length(i) > kMostWords) continue;
    std::vector<std::int32_t> words(static_cast<std::size_t>(f.length(i)));
    std::int32_t ierr = 0;
    GETIAR(kUnit, f.mfp, words, i, kMsg, ierr);
    if (ierr == 0) entries[i] = std::move(words);
  }
  return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Session session;
  fuzz::write_file("records.dat", fuzz::chars(data, size));
  if (!open_file()) return 0;
  File f;
  std::int32_t ierr = 0;
  for (const std::int32_t mode : {2, 0}) GETKAR(kUnit, f.key, f.keys, f.mfp, mode, ierr);
  if (!read_tables(f)) return 0;
  const auto before = read_entries(f);
  for (const auto& [i, words] : before) {
    std::vector<float> reals(words.size());
    std::vector<double> doubles(words.size() / 2);
    GETRAR(kUnit, f.mfp, reals, i, 1, kMsg, ierr);
    GETRAR(kUnit, f.mfp, doubles, i, 2, kMsg, ierr);
  }

  // Append a new entry in the first free slot; rewrite the first stored one in place, reversed.
  std::map<std::int32_t, std::vector<std::int32_t>> written;
  std::int32_t free_entry = 0;
  for (std::int32_t i = 1; i <= f.maxe() && free_entry == 0; ++i) {
    if (f.start(i) <= 0) free_entry = i;
  }
  if (free_entry != 0) {
    const std::vector<std::int32_t> words = {11, 22, 33, 44, 55};
    PUTIAR(f.key, f.mfp, words, free_entry, static_cast<std::int32_t>(words.size()), kMsg, ierr);
    if (ierr == 0) written[free_entry] = words;
  }
  if (!before.empty() && written.count(before.begin()->first) == 0) {
    std::vector<std::int32_t> words = before.begin()->second;
    std::reverse(words.begin(), words.end());
    PUTIAR(f.key, f.mfp, words, before.begin()->first, 0, kMsg, ierr);
    if (ierr == 0) written[before.begin()->first] = words;
  }
  PUTKAR(kUnit, f.key, f.keys, f.mfp, 3, ierr);
  const bool stored = ierr == 0;
  units().close(kUnit);

  fuzz::require(open_file(), "the file opens again");
  File g;
  if (!read_tables(g)) {
    fuzz::require(!stored, "the stored tables read again");
    return 0;
  }
  const auto after = read_entries(g);
  for (const auto& [i, words] : before) {
    if (written.count(i) != 0) continue;
    fuzz::require(after.count(i) != 0 && after.at(i) == words, "an entry reads as before");
  }
  if (stored) {
    for (const auto& [i, words] : written) {
      fuzz::require(after.count(i) != 0 && after.at(i) == words, "a written entry reads back");
    }
  }
  return 0;
}
