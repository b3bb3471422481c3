// The program's one work array of 32-bit words and its 1-based typed views.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace orva {

[[noreturn]] void view_index_fault(std::int64_t index, std::int64_t size);

// 1-based view of `size` elements of type T starting at `base`. Accesses are checked when
// ORVA_CHECKED_VIEWS is defined (debug and sanitizer builds).
template <class T>
class WordView {
 public:
  WordView() = default;
  WordView(T* base, std::int32_t size) : base_(base), size_(size) {}

  T& operator()(std::int32_t i) const {
    check(i);
    return base_[i - 1];
  }
  T& operator[](std::int32_t i) const { return (*this)(i); }
  // Pointer to element i (1-based); i may be size() + 1 (one past the end).
  T* ptr(std::int32_t i) const {
#ifdef ORVA_CHECKED_VIEWS
    if (i < 1 || i > size_ + 1) view_index_fault(i, size_);
#endif
    return base_ + (i - 1);
  }
  // The n elements from element `start` (1-based).
  std::span<T> span(std::int32_t start, std::int32_t n) const {
#ifdef ORVA_CHECKED_VIEWS
    if (n < 0 || start < 1 || static_cast<std::int64_t>(start) - 1 + n > size_)
      view_index_fault(static_cast<std::int64_t>(start) + n - 1, size_);
#endif
    return std::span<T>(base_ + (start - 1), static_cast<std::size_t>(n));
  }
  std::int32_t size() const { return size_; }
  T* data() const { return base_; }

 private:
  void check([[maybe_unused]] std::int32_t i) const {
#ifdef ORVA_CHECKED_VIEWS
    if (i < 1 || i > size_) view_index_fault(i, size_);
#endif
  }
  T* base_ = nullptr;
  std::int32_t size_ = 0;
};

using IntView = WordView<std::int32_t>;
using RealView = WordView<float>;
using DoubleView = WordView<double>;

// Start index conversions between the integer (word) view and the double view: double element
// d occupies words 2d-1 and 2d, so only odd word indexes start a double.
constexpr std::int32_t double_index_of_word(std::int32_t word_index) {
  return (word_index - 1) / 2 + 1;
}
constexpr std::int32_t word_index_of_double(std::int32_t double_index) {
  return 2 * double_index - 1;
}

// One owning, 8-byte-aligned buffer of 32-bit words, read as integers, reals and doubles at once
// (the build uses -fno-strict-aliasing for exactly this).
class WorkArray {
 public:
  // Throws std::bad_alloc when the memory cannot be had.
  explicit WorkArray(std::int32_t nwords);
  // nullptr instead of throwing when the allocation fails or nwords is out of range.
  static std::unique_ptr<WorkArray> try_create(std::int64_t nwords);

  std::int32_t nwords() const { return nwords_; }
  std::int32_t* words() { return reinterpret_cast<std::int32_t*>(buffer_.get()); }
  const std::int32_t* words() const { return reinterpret_cast<const std::int32_t*>(buffer_.get()); }

  IntView iv() { return IntView(words(), nwords_); }
  RealView rv() { return RealView(reinterpret_cast<float*>(buffer_.get()), nwords_); }
  DoubleView dv() { return DoubleView(reinterpret_cast<double*>(buffer_.get()), nwords_ / 2); }
  std::span<std::int32_t> all() { return {words(), static_cast<std::size_t>(nwords_)}; }

 private:
  std::unique_ptr<std::uint64_t[]> buffer_;
  std::int32_t nwords_ = 0;
};

}  // namespace orva
