// What the dynamic core's routines share to reach the store: typed views of its numbered arrays
// in the work array, and a report line on a unit (none when the unit is 0).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "store/dms.h"

namespace orva::dyn {

// The extents of the store's arrays, kept while the time loop runs. A time step looks up the
// same few dozen arrays a few hundred times, and nothing in the loop defines, releases, shrinks
// or loads an array: a KeptArrays scope opens that stretch, and inside it each array's extent is
// looked up at its first use and kept. The views made from a kept extent are those
// dms::array_view gives (bounded by the array's own extent). Checked builds compare every kept
// extent with a fresh look-up, so a change of the store inside the scope stops the program.
struct ArrayMemo {
  static constexpr std::int32_t kKept = 1024;  // array numbers 1..kKept are kept

  struct Entry {
    std::uint32_t stamp = 0;  // the scope it was looked up in; 0: never
    std::int32_t* first = nullptr;
    std::int64_t nwords = 0;
  };

  const std::int32_t* iwa = nullptr;  // the work array of the open scope
  std::size_t iwa_size = 0;
  std::uint32_t stamp = 0;  // the open scope's number; 0 when none is open
  std::uint32_t last_stamp = 0;
  std::array<Entry, kKept> entries{};
};
inline ArrayMemo& array_memo() {
  return module_instance<ArrayMemo>([] { array_memo() = ArrayMemo{}; });
}

// Keeps extents from its construction to its end (scopes do not nest: an inner one is a no-op).
class KeptArrays {
 public:
  explicit KeptArrays(std::span<std::int32_t> iwa);
  ~KeptArrays();
  KeptArrays(const KeptArrays&) = delete;
  KeptArrays& operator=(const KeptArrays&) = delete;

 private:
  bool opened_ = false;
};

// The extent of array `number` (words first..first + nwords - 1 of iwa) when no kept one
// serves: looked up, and kept when a scope is open on iwa.
std::int32_t* look_up_extent(std::span<std::int32_t> iwa, std::int32_t number,
                             std::int64_t& nwords);
// Checked builds: stops when a kept extent is no longer the array's own.
void check_kept_extent(std::span<std::int32_t> iwa, std::int32_t number,
                       const ArrayMemo::Entry& entry);

// Data array `number` as a view of T: dms::array_view, through the kept extents. Inlined where
// it is called, so that a kept extent costs a few loads and compares.
template <class T>
[[gnu::always_inline]] inline View1<T> arr(std::span<std::int32_t> iwa, std::int32_t number) {
  static_assert(sizeof(T) % sizeof(std::int32_t) == 0);
  constexpr std::int64_t kWordsPerT = sizeof(T) / sizeof(std::int32_t);
  static const ArrayMemo& memo = array_memo();
  std::int32_t* first = nullptr;
  std::int64_t nwords = 0;
  if (memo.stamp != 0 && memo.iwa == iwa.data() && memo.iwa_size == iwa.size() && number >= 1 &&
      number <= ArrayMemo::kKept &&
      View1<const ArrayMemo::Entry>(memo.entries)(number).stamp == memo.stamp) {
    const ArrayMemo::Entry& entry = View1<const ArrayMemo::Entry>(memo.entries)(number);
#ifdef ORVA_CHECKED_VIEWS
    check_kept_extent(iwa, number, entry);
#endif
    first = entry.first;
    nwords = entry.nwords;
  } else {
    first = look_up_extent(iwa, number, nwords);
  }
  // As dms::array_view: empty without an extent or when the array does not start on a whole T.
  if (nwords == 0 || reinterpret_cast<std::uintptr_t>(first) % alignof(T) != 0) return {};
  return View1<T>(reinterpret_cast<T*>(first), static_cast<std::int32_t>(nwords / kWordsPerT));
}

inline void say(std::int32_t unit, const std::string& line) {
  if (unit > 0) write_line(unit, line);
}

}  // namespace orva::dyn
