// The one family of 1-based views (a vector and a column-major matrix over memory the caller
// owns: the work array, a span, a vector or a string) and the two checks that guard them:
//  - assert_index: a per-element index assertion, compiled in only when ORVA_CHECKED_VIEWS is
//    defined (debug and sanitizer builds), that stops the program;
//  - check_input_range: an always-on check of a range that comes from input (a record whose
//    start or count was read from a file), made once per record, that stops the program or lets
//    the caller refuse with a status.
// Both end in index_fault, which names the file and line of the access and the index with its
// bounds. Index arithmetic on 1-based positions lives here and nowhere else.
//
// Name a view before indexing it in a statement of its own: `View1(x)(i) = v;` would declare
// a variable x, so write `const View1 words(x); words(i) = v;`.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <source_location>
#include <span>
#include <type_traits>
#include <utility>

namespace orva {

#ifdef __cpp_lib_source_location
using Where = std::source_location;
#else
// A standard library without std::source_location (clang 14 over libstdc++ 12, the fuzzing
// compiler): the members the checks use, from the compiler's builtins.
class Where {
 public:
  static constexpr Where current(const char* file = __builtin_FILE(),
                                 std::uint_least32_t line = __builtin_LINE(),
                                 const char* function = __builtin_FUNCTION()) noexcept {
    Where w;
    w.file_ = file;
    w.line_ = line;
    w.function_ = function;
    return w;
  }
  constexpr const char* file_name() const noexcept { return file_; }
  constexpr std::uint_least32_t line() const noexcept { return line_; }
  constexpr std::uint_least32_t column() const noexcept { return 0; }
  constexpr const char* function_name() const noexcept { return function_; }

 private:
  const char* file_ = "";
  std::uint_least32_t line_ = 0;
  const char* function_ = "";
};
#endif

// What a failed check does after its report.
enum class OnFault {
  kStop,    // std::abort: a program error
  kRefuse,  // return: the caller refuses the input with its status
};

// Indexes first..last (one index when equal) found outside lo..hi; dim counts the dimensions
// of a multi-index from 1 (0 for a vector).
struct IndexFault {
  std::int64_t first;
  std::int64_t last;
  std::int64_t lo;
  std::int64_t hi;
  int dim = 0;
};

// The one report of every failed index check, on standard error, e.g.
//   " *** INDEX 7 OUTSIDE 1..6 AT src/store/dms.cpp:120"
//   " *** INDEX RANGE 5..9 OUTSIDE 1..6 AT src/fields/current_setup.cpp:44"
// then std::abort for kStop; for kRefuse it returns.
void index_fault(const IndexFault& fault, Where where, OnFault action);

// The debug-only check: indexes first..last must lie in lo..hi (an empty range, last ==
// first - 1, may start at hi + 1).
constexpr void assert_index([[maybe_unused]] std::int64_t first, [[maybe_unused]] std::int64_t last,
                            [[maybe_unused]] std::int64_t lo, [[maybe_unused]] std::int64_t hi,
                            [[maybe_unused]] Where where, [[maybe_unused]] int dim = 0) {
#ifdef ORVA_CHECKED_VIEWS
  if (first < lo || last > hi || last < first - 1)
    index_fault({first, last, lo, hi, dim}, where, OnFault::kStop);
#endif
}

// The always-on check: true when the n elements from `start` lie in 1..size. Otherwise the
// fault is reported and the program stops, or, with kRefuse, the result is false.
inline bool check_input_range(std::int64_t start, std::int64_t n, std::int64_t size, Where where,
                              OnFault action) {
  if (n >= 0 && start >= 1 && n <= size && start - 1 <= size - n) return true;
  // Counts from a damaged file may be anything: the reported end saturates.
  std::int64_t last = 0;
  if (__builtin_add_overflow(start, n, &last) || __builtin_sub_overflow(last, 1, &last))
    last = n > 0 ? INT64_MAX : INT64_MIN;
  index_fault({start, last, 1, size}, where, action);
  return false;
}

// A status for a refused range: -1, or one lower when it is already negative.
constexpr void refuse_status(std::int32_t& ierr) { ierr = (ierr < 0 ? ierr : 0) - 1; }

// An index that remembers where it was written: the first index of a multi-index accessor,
// whose location argument cannot follow a parameter pack.
template <class I>
struct LocatedIndex {
  template <std::integral J>
  constexpr LocatedIndex(J v, Where w = Where::current()) : value(static_cast<I>(v)), where(w) {}
  I value;
  Where where;
};

// A 1-based view of `size` elements of T from `data`, indexed by I (std::int32_t for the work
// array, std::int64_t for the solvers' long arrays).
template <class T, class I = std::int32_t>
class View1 {
 public:
  using element_type = T;
  using index_type = I;

  constexpr View1() = default;
  constexpr View1(T* data, I size) : p_(data), n_(size) {}
  // A span, vector, string, array or other view whose elements T can refer to.
  template <class U, std::size_t E>
  requires std::is_convertible_v<U (*)[], T (*)[]>
  constexpr View1(std::span<U, E> s) : p_(s.data()), n_(static_cast<I>(s.size())) {}
  // A read-only view of a writable one, or one with the other index type.
  template <class U, class J>
  requires std::is_convertible_v<U (*)[], T (*)[]>
  constexpr View1(const View1<U, J>& v) : p_(v.data()), n_(static_cast<I>(v.size())) {}
  template <class C>
  requires requires(C& c) {
    { c.data() } -> std::convertible_to<T*>;
    requires std::is_convertible_v < std::remove_pointer_t<decltype(c.data())>(*)
    [], T(*)[] > ;
    c.size();
  }
  constexpr View1(C& c) : p_(c.data()), n_(static_cast<I>(c.size())) {}

  constexpr T& operator()(I i, Where where = Where::current()) const {
    assert_index(i, i, 1, n_, where);
    return p_[i - 1];
  }
  // Pointer to element i; i may be size() + 1 (one past the end).
  constexpr T* ptr(I i, Where where = Where::current()) const {
    assert_index(i, i, 1, static_cast<std::int64_t>(n_) + 1, where);
    return p_ + (i - 1);
  }
  // The view from element `start` to the end; start may be size() + 1 (an empty view).
  constexpr View1 from(I start, Where where = Where::current()) const {
    assert_index(start, start, 1, static_cast<std::int64_t>(n_) + 1, where);
    return View1(p_ + (start - 1), n_ - (start - 1));
  }
  // Elements start..start+n-1, a range the program itself placed (checked in debug builds).
  constexpr View1 part(I start, I n, Where where = Where::current()) const {
    assert_index(start, static_cast<std::int64_t>(start) + n - 1, 1, n_, where);
    return View1(p_ + (start - 1), n);
  }
  constexpr std::span<T> span(I start, I n, Where where = Where::current()) const {
    return part(start, n, where).all();
  }
  // A record of n elements from `start` whose start or count came from input: checked in every
  // build, and the program stops on a range outside the view.
  View1 subview(I start, I n, Where where = Where::current()) const {
    check_input_range(start, n, n_, where, OnFault::kStop);
    return View1(p_ + (start - 1), n);
  }
  // The same for a routine with a status: a range outside the view is reported, ierr is
  // refused (refuse_status) and the view is empty.
  View1 subview(I start, I n, std::int32_t& ierr, Where where = Where::current()) const {
    if (!check_input_range(start, n, n_, where, OnFault::kRefuse)) {
      refuse_status(ierr);
      return {};
    }
    return View1(p_ + (start - 1), n);
  }
  // Element i, or `fallback` when i lies outside the view: for words a record may not have.
  constexpr std::remove_const_t<T> get_or(std::int64_t i, std::remove_const_t<T> fallback) const {
    return i >= 1 && i <= n_ ? p_[i - 1] : fallback;
  }
  // The elements of start..start+n-1 that lie inside the view (none when start lies outside):
  // for a report that prints what there is.
  constexpr std::span<T> clip(std::int64_t start, std::int64_t n) const {
    if (start < 1 || start > n_ || n <= 0) return {};
    const std::int64_t count = n < n_ - start + 1 ? n : n_ - start + 1;
    return {p_ + (start - 1), static_cast<std::size_t>(count)};
  }

  constexpr I size() const { return n_; }
  constexpr bool empty() const { return n_ <= 0; }
  constexpr T* data() const { return p_; }
  constexpr std::span<T> all() const { return {p_, static_cast<std::size_t>(n_ > 0 ? n_ : 0)}; }
  constexpr T* begin() const { return p_; }
  constexpr T* end() const { return p_ + (n_ > 0 ? n_ : 0); }

 private:
  T* p_ = nullptr;
  I n_ = 0;
};

template <class U, std::size_t E>
View1(std::span<U, E>) -> View1<U>;
template <class C>
View1(C&) -> View1<std::remove_pointer_t<decltype(std::declval<C&>().data())>>;

// A column-major matrix over memory the caller owns: element (i, j), i in 1..rows and j in
// 1..cols, sits at (i-1) + ld (j-1).
template <class T, class I = std::int32_t>
class Matrix1 {
 public:
  constexpr Matrix1() = default;
  // Negative extents count as 0.
  constexpr Matrix1(T* data, I rows, I cols, I ld)
      : p_(data), rows_(rows > 0 ? rows : 0), cols_(cols > 0 ? cols : 0), ld_(ld) {}
  constexpr Matrix1(T* data, I rows, I cols) : Matrix1(data, rows, cols, rows) {}
  // Over a view, span or container that must hold every element (checked in debug builds).
  template <class S>
    requires std::is_constructible_v<View1<T, I>, S&>
  constexpr Matrix1(S&& s, I rows, I cols, I ld, Where where = Where::current())
      : Matrix1(View1<T, I>(s).data(), rows, cols, ld) {
    assert_index(rows_, rows_, 0, ld, where, 1);
    assert_index(1, extent(), 1, View1<T, I>(s).size(), where);
  }
  template <class S>
    requires std::is_constructible_v<View1<T, I>, S&>
  constexpr Matrix1(S&& s, I rows, I cols, Where where = Where::current())
      : Matrix1(std::forward<S>(s), rows, cols, rows, where) {}

  constexpr T& operator()(I i, I j, Where where = Where::current()) const {
    assert_index(i, i, 1, rows_, where, 1);
    assert_index(j, j, 1, cols_, where, 2);
    return p_[static_cast<std::ptrdiff_t>(i - 1) + static_cast<std::ptrdiff_t>(ld_) * (j - 1)];
  }
  // Column j as a vector view.
  constexpr View1<T, I> column(I j, Where where = Where::current()) const {
    assert_index(j, j, 1, cols_, where, 2);
    return View1<T, I>(p_ + static_cast<std::ptrdiff_t>(ld_) * (j - 1), rows_);
  }

  constexpr I rows() const { return rows_; }
  constexpr I cols() const { return cols_; }
  constexpr I ld() const { return ld_; }
  constexpr T* data() const { return p_; }

 private:
  // Elements from the first to the last one the matrix reaches.
  constexpr std::int64_t extent() const {
    return rows_ <= 0 || cols_ <= 0 ? 0 : static_cast<std::int64_t>(ld_) * (cols_ - 1) + rows_;
  }
  T* p_ = nullptr;
  I rows_ = 0;
  I cols_ = 0;
  I ld_ = 0;
};

// The element types the work array and the arrays of texts are read as.
using IntView = View1<std::int32_t>;
using RealView = View1<float>;
using DoubleView = View1<double>;
using CharView = View1<char>;

}  // namespace orva
