// The store's five work arrays of one plot-editor presentation: 111-115 in the static program
// (element characteristics, coupling characteristics, restoring forces), 101-105 in the input
// program (its body data).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "base/views.h"

namespace orva {

// The static program's first plot work array.
inline constexpr std::int32_t kStaticPlotArrays = 111;

// The curve table (3 NC integers), the X and Y values (NXY reals each) and the editor's two work
// arrays (N reals each). The object notes the store's free word and the definitions (element
// count and words per element) of every data array when it is made; release() clears the words
// used from there up to the last word in use, releases the arrays and gives every array without
// storage its noted definition back, so that the store's book-keeping (which the initial-condition
// file records) is what it was before the presentation. The destructor releases too, so that no
// path leaves them behind: a later presentation could not set its first array up again.
class PlotWorkArrays {
 public:
  // first: the number of the curve table; the other four follow it.
  PlotWorkArrays(std::span<std::int32_t> iwa, std::int32_t first);
  ~PlotWorkArrays() { release(); }
  PlotWorkArrays(const PlotWorkArrays&) = delete;
  PlotWorkArrays& operator=(const PlotWorkArrays&) = delete;

  // Sets the five arrays up in order, each under its own label (handed to the store's
  // allocation); false with `label` the failing array's label.
  bool allocate(std::int32_t nc, std::int32_t nxy, std::int32_t n,
                const std::array<std::int32_t, 5>& labels, std::int32_t& label);
  void release();

  View1<std::int32_t> table() const;
  View1<float> x() const;
  View1<float> y() const;
  View1<float> work1() const;
  View1<float> work2() const;

 private:
  std::span<std::int32_t> iwa_;
  std::int32_t first_;
  std::int32_t noted_;
  // Element count and words per element of data arrays 1..n, in that order per array.
  std::vector<std::int32_t> definitions_;
  bool held_ = false;
};

}  // namespace orva
