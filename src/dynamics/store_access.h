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
  // The stamp while no scope is open: nothing kept holds it, so nothing kept serves.
  static constexpr std::uint64_t kClosed = UINT64_MAX;

  struct Entry {
    std::uint64_t stamp = 0;  // the scope it was looked up in; 0: never
    std::int32_t* first = nullptr;
    std::int64_t nwords = 0;
  };

  const std::int32_t* iwa = nullptr;  // the work array of the open scope
  std::size_t iwa_size = 0;
  std::uint64_t stamp = kClosed;  // the open scope's number, from 1 (64 bits: never wraps)
  std::uint64_t last_stamp = 0;
  std::array<Entry, kKept> entries{};

  // Whether a scope is open on iwa.
  bool open_on(std::span<const std::int32_t> w) const {
    return stamp != kClosed && iwa == w.data() && iwa_size == w.size();
  }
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

// An array's words: first..first + nwords - 1 of the work array.
struct ArrayWords {
  std::int32_t* first;
  std::int64_t nwords;
};
// The words of array `number` when no kept extent serves: looked up, and kept when a scope is
// open on iwa.
ArrayWords look_up_extent(std::span<std::int32_t> iwa, std::int32_t number);
// Checked builds: stops when a kept extent is no longer the array's own.
void check_kept_extent(std::span<std::int32_t> iwa, std::int32_t number,
                       const ArrayMemo::Entry& entry);

// Data array `number` as a view of T: dms::array_view, through the kept extents. Inlined where
// it is called, so that a kept extent costs a few loads and compares.
template <class T>
[[gnu::always_inline]] inline View1<T> arr(std::span<std::int32_t> iwa, std::int32_t number) {
  static_assert(sizeof(T) % sizeof(std::int32_t) == 0);
  constexpr std::uint64_t kWordsPerT = sizeof(T) / sizeof(std::int32_t);
  const ArrayMemo& memo = array_memo();
  ArrayWords words{};
  // An entry of the open scope's stamp was looked up in that scope, on the scope's work array.
  if (number >= 1 && number <= ArrayMemo::kKept &&
      View1<const ArrayMemo::Entry>(memo.entries)(number).stamp == memo.stamp &&
      memo.iwa == iwa.data() && memo.iwa_size == iwa.size()) {
    const ArrayMemo::Entry& entry = View1<const ArrayMemo::Entry>(memo.entries)(number);
#ifdef ORVA_CHECKED_VIEWS
    check_kept_extent(iwa, number, entry);
#endif
    words = {entry.first, entry.nwords};
  } else {
    words = look_up_extent(iwa, number);
  }
  // As dms::array_view: empty without an extent or when the array does not start on a whole T.
  // An extent's words are never negative.
  if (words.nwords == 0 || reinterpret_cast<std::uintptr_t>(words.first) % alignof(T) != 0) {
    return {};
  }
  return View1<T>(reinterpret_cast<T*>(words.first),
                  static_cast<std::int32_t>(static_cast<std::uint64_t>(words.nwords) / kWordsPerT));
}

// The views a routine makes of the store's arrays at every call, kept like the extents: `Make`
// looks them up (through arr, reading nothing else of the store, so that they depend on the
// extents alone) at the routine's first call in a KeptArrays scope, and later calls in the scope
// take them as they are. Outside a scope they are made at every call. Checked builds make them
// at every call, so that each look-up compares its kept extent with the store. The views stay
// valid until the routine's next call.
template <class Views>
struct KeptViews {
  std::uint64_t stamp = 0;  // the scope they were made in; 0: none
  Views views{};
};
template <class Views>
KeptViews<Views>& kept_views_of() {
  return module_instance<KeptViews<Views>>([] { kept_views_of<Views>() = KeptViews<Views>{}; });
}
template <class Views, Views (*Make)(std::span<std::int32_t>)>
[[gnu::always_inline]] inline const Views& kept_views(std::span<std::int32_t> iwa) {
  KeptViews<Views>& kept = kept_views_of<Views>();
  const ArrayMemo& memo = array_memo();
#ifndef ORVA_CHECKED_VIEWS
  if (kept.stamp == memo.stamp && memo.iwa == iwa.data() && memo.iwa_size == iwa.size()) {
    return kept.views;
  }
#endif
  kept.views = Make(iwa);
  kept.stamp = memo.open_on(iwa) ? memo.stamp : 0;
  return kept.views;
}

inline void say(std::int32_t unit, const std::string& line) {
  if (unit > 0) write_line(unit, line);
}

}  // namespace orva::dyn
