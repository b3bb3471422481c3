/*
 * Borrows five consecutively numbered arrays from the store for one presentation and then puts the
 * store's book-keeping back. The notes are taken at construction, so an object has to be made
 * before its arrays are allocated. allocate() then defines the arrays in ascending order, the
 * accessors lay typed views over them, and release() works strictly in the order clear, release,
 * restore.
 */
#include "plotting/plot_work_arrays.h"

#include <algorithm>

#include "base/machine_constants.h"
#include "records/array_helpers.h"
#include "records/store_shorthands.h"
#include "store/dms.h"

namespace orva {

namespace {

using I32 = std::int32_t;

// The arrays' places after the first (the curve table).
constexpr I32 kXValues = 1;
constexpr I32 kYValues = 2;
constexpr I32 kWork1 = 3;
constexpr I32 kWork2 = 4;

I32 free_word(std::span<const I32> iwa) { return DMSGET(iwa, dms::kPointers, dms::kFreePointer); }
// The number of arrays the store's book-keeping holds (the element count of its counts array).
I32 array_count(std::span<const I32> iwa) { return DMSGET(iwa, dms::kCounts, dms::kCounts); }

}  // namespace

PlotWorkArrays::PlotWorkArrays(std::span<I32> iwa, I32 first)
    : iwa_(iwa), first_(first), noted_(free_word(iwa)) {
  const I32 n = array_count(iwa);
  // A negative count is taken as 0 here, since converting it to an unsigned size would ask for an
  // enormous reserve.
  definitions_.reserve(2 * static_cast<std::size_t>(std::max(n, 0)));
  for (I32 k = 1; k <= n; ++k) {
    definitions_.push_back(DMSGET(iwa, dms::kCounts, k));
    definitions_.push_back(DMSGET(iwa, dms::kWordsPerElement, k));
  }
}

bool PlotWorkArrays::allocate(I32 nc, I32 nxy, I32 n, const std::array<I32, 5>& labels,
                              I32& label) {
  // Set before the first DEFAL1, so that a failure at, say, the third array still lets release()
  // give back the first two.
  held_ = true;
  const I32 ni = ISETMC(mc::kWordsPerInteger);
  const I32 nr = ISETMC(mc::kWordsPerReal);
  const std::array<std::array<I32, 3>, 5> arrays = {{{first_, 3 * nc, ni},
                                                     {first_ + kXValues, nxy, nr},
                                                     {first_ + kYValues, nxy, nr},
                                                     {first_ + kWork1, n, nr},
                                                     {first_ + kWork2, n, nr}}};
  for (std::size_t i = 0; i < arrays.size(); ++i) {
    const auto& [array, count, words] = arrays.at(i);
    label = labels.at(i);
    I32 st = 0, ptr = 0;
    DEFAL1(iwa_, array, count, words, ptr, label, st);
    if (st != 0) return false;
  }
  return true;
}

void PlotWorkArrays::release() {
  if (!held_) return;
  held_ = false;
  const I32 now = free_word(iwa_);
  // The free word is the first one not in use: noted at 501 and now 801, the 300 words 501..800
  // are cleared. Nothing is cleared when no storage was added or the pointer lies beyond the span.
  if (noted_ >= 1 && now > noted_ && now - 1 <= static_cast<I32>(iwa_.size())) {
    IZERO(View1{iwa_}.part(noted_, now - noted_).all(), now - noted_);
  }
  DMSREL(iwa_, first_);
  // The arrays defined here (and any that an evaluation defined behind them) are released but
  // still defined; the definitions go back to what they were.
  const I32 n = std::min(array_count(iwa_), static_cast<I32>(definitions_.size() / 2));
  // Array k has its count at 2k - 1 and its words per element at 2k; n stops at the shorter of the
  // two lists, so no pair is read that was not noted.
  const View1<const I32> noted(definitions_);
  for (I32 k = dms::kFirstDataArray; k <= n; ++k) {
    // An array that still has storage keeps its present definition.
    if (DMSINF(iwa_, k, 3) != 0) continue;
    DMSPUT(iwa_, dms::kCounts, k, noted(2 * k - 1));
    DMSPUT(iwa_, dms::kWordsPerElement, k, noted(2 * k));
  }
}

View1<I32> PlotWorkArrays::table() const { return dms::array_view<I32>(iwa_, first_); }
View1<float> PlotWorkArrays::x() const { return dms::array_view<float>(iwa_, first_ + kXValues); }
View1<float> PlotWorkArrays::y() const { return dms::array_view<float>(iwa_, first_ + kYValues); }
View1<float> PlotWorkArrays::work1() const { return dms::array_view<float>(iwa_, first_ + kWork1); }
View1<float> PlotWorkArrays::work2() const { return dms::array_view<float>(iwa_, first_ + kWork2); }

}  // namespace orva
