// The accumulator both force sums share: a body's force as three six-component partial sums
// (whose sum is the body's total) and the body's row of the force-component table, 6 doubles
// per slot.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "base/views.h"

namespace orva {

class ForceAccumulator {
 public:
  ForceAccumulator() = default;
  // FORCE: 18 doubles; ROW: the body's row of the table (6 per slot).
  ForceAccumulator(std::span<double> force, View1<double> row) : force_(force), row_(row) {}

  // Partial sum C (1..3).
  std::span<double> column(std::int32_t c) const {
    return force_.subspan(6 * static_cast<std::size_t>(c - 1), 6);
  }
  // Adds the first N values of F to partial sum C.
  template <class T>
  void add(std::int32_t c, std::span<const T> f, std::int32_t n = 6) const {
    const std::span<double> to = column(c);
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) to[i] += f[i];
  }
  // Slot G of the table row.
  View1<double> slot(std::int32_t g) const { return row_.part(6 * (g - 1) + 1, 6); }
  // The first N values of F into slot G.
  template <class T>
  void put(std::int32_t g, std::span<const T> f, std::int32_t n = 6) const {
    std::copy_n(f.begin(), n, slot(g).begin());
  }
  // Sum of the three partial sums, component I (1..6).
  double total(std::int32_t i) const {
    const View1<const double> f(force_);
    return f(i) + f(6 + i) + f(12 + i);
  }
  void clear() const { std::fill(force_.begin(), force_.end(), 0.0); }

 private:
  std::span<double> force_;
  View1<double> row_;
};

}  // namespace orva
