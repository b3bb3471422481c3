// Book-keeping access shared by the store's primary and secondary storage routines.
#pragma once

#include <cstdint>
#include <limits>
#include <span>

#include "base/views.h"
#include "store/dms.h"

namespace orva::dms {

// Named access to the MCM of a work array. Build it, then call valid(): every other member
// assumes a sound MCM, whose words 1..L, element accesses k = 1..n and the words up to NWIWA
// then all lie inside the span.
class Mcm {
 public:
  explicit Mcm(std::span<std::int32_t> iwa) : w_(iwa) {}

  // True when the header, the system-array starts, the work-array size and the free pointer
  // agree with each other and with the span.
  bool valid() const;

  std::int32_t& word(std::int64_t k) const { return View1<std::int32_t, std::int64_t>(w_)(k); }
  std::int32_t& word(layout::word_t<dms::kHeaderLayout> w) const { return word(w.position()); }
  std::int32_t n() const { return word(kSystemArray8Offset) / 2; }
  std::int32_t length() const { return word(kMcmLength); }
  bool secondary() const { return length() == 5 * n(); }
  std::int32_t lpu() const { return word(kPrintUnit); }
  bool zero_on() const { return word(kZeroFlag) == kZeroFlagOn; }

  // Element k of system arrays 6..10.
  std::int32_t& count(std::int32_t k) const { return word(k); }
  std::int32_t& wpe(std::int32_t k) const { return word(static_cast<std::int64_t>(n()) + k); }
  std::int32_t& ptr(std::int32_t k) const { return word(2 * static_cast<std::int64_t>(n()) + k); }
  std::int32_t& ptr(layout::word_t<dms::kPointerLayout> e) const { return ptr(e.position()); }
  std::int32_t& unit(std::int32_t k) const { return word(3 * static_cast<std::int64_t>(n()) + k); }
  std::int32_t& addr(std::int32_t k) const { return word(4 * static_cast<std::int64_t>(n()) + k); }

  std::int32_t& free_pointer() const { return ptr(kFreePointer); }
  std::int32_t& work_size() const { return ptr(kWorkSize); }
  std::int32_t& high_water() const { return ptr(kHighWater); }
  std::int32_t& name_table() const { return ptr(kNameTable); }

  // Words of array k: element count times words per element, in 64 bits.
  std::int64_t words_of(std::int32_t k) const {
    return static_cast<std::int64_t>(count(k)) * wpe(k);
  }

  // Error protocol: message, error counter and status lowered by one.
  void error(std::int32_t code, std::int32_t n1, std::int32_t n2, std::int32_t n3,
             std::int32_t label, std::int32_t& ierr) const;
  void warning(std::int32_t code, std::int32_t n1, std::int32_t label) const;
  // Code 13 for a book-keeping that is not sound; reaches only the words that exist.
  void corrupt(std::int32_t label, std::int32_t& ierr) const;

  std::span<std::int32_t> span() const { return w_; }

 private:
  std::span<std::int32_t> w_;
};

// Lowers an error counter or status by one; an image read from a file may hold the lowest
// value already, and the count then stays there.
constexpr void count_down(std::int32_t& counter) {
  if (counter > std::numeric_limits<std::int32_t>::min()) --counter;
}

// Clamps a 64-bit count for a message field.
std::int32_t clamp32(std::int64_t v);

// The MCM header at the head of a work array (or of a copy of it), by its words' names; a word
// past the span's end fails the view's check as with the span itself.
template <class T>
layout::RecordOf<kHeaderLayout, T> header_of(std::span<T> iwa) {
  return layout::record_view(kHeaderLayout,
                             View1<T>(iwa.data(), clamp32(static_cast<std::int64_t>(iwa.size()))));
}

}  // namespace orva::dms
