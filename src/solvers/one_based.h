// 1-based views over the caller's arrays, as the solver routines index them.
//
// The solvers work only in arrays that their callers supply; these views give them the
// system's 1-based indexing and, in checked builds, catch any access outside the array.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

#include "base/work_array.h"

namespace orva::solvers_detail {

template <class T>
class Vec1 {
 public:
  Vec1() = default;
  Vec1(T* data, std::int64_t size) : p_(data), n_(size) {}
  template <class U>
  Vec1(std::span<U> s) : p_(s.data()), n_(static_cast<std::int64_t>(s.size())) {}
  // A read-only view of a writable one.
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Vec1(const Vec1<U>& o) : p_(o.data()), n_(o.size()) {}

  T& operator()(std::int64_t i) const {
#ifdef ORVA_CHECKED_VIEWS
    if (i < 1 || i > n_) view_index_fault(i, n_);
#endif
    return p_[i - 1];
  }
  // The view that starts at element `start` (1-based) and runs to the end.
  Vec1 from(std::int64_t start) const {
#ifdef ORVA_CHECKED_VIEWS
    if (start < 1 || start > n_ + 1) view_index_fault(start, n_);
#endif
    return Vec1(p_ + (start - 1), n_ - (start - 1));
  }
  // Pointer to element i; i may be one past the end.
  T* ptr(std::int64_t i) const {
#ifdef ORVA_CHECKED_VIEWS
    if (i < 1 || i > n_ + 1) view_index_fault(i, n_);
#endif
    return p_ + (i - 1);
  }
  std::int64_t size() const { return n_; }
  T* data() const { return p_; }

 private:
  T* p_ = nullptr;
  std::int64_t n_ = 0;
};

using IVec = Vec1<std::int32_t>;
using CIVec = Vec1<const std::int32_t>;
using DVec = Vec1<double>;
using CDVec = Vec1<const double>;

}  // namespace orva::solvers_detail
