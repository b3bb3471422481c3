// A small system data base laid out in a work array, for tests of the routines that read it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/fixed_text.h"
#include "base/work_array.h"
#include "runadmin/sysdb_layout.h"

namespace orva::testing {

// Arrays are placed one after another from word 1 of the work array; IPDMS holds their typed
// start indexes and ISYS lies in the work array like the other arrays.
class SysDbFixture {
 public:
  static constexpr std::int32_t kIsysWords = 250;

  explicit SysDbFixture(std::int32_t nwords = 6000) : wa_(nwords), ipdms_(100, 0) {
    isys_start_ = place_int(sysdb::ipdms::ISYS, kIsysWords);
  }

  IntView iv() { return wa_.iv(); }
  RealView rv() { return wa_.rv(); }
  DoubleView dv() { return wa_.dv(); }
  std::span<std::int32_t> ipdms() { return ipdms_; }
  std::span<std::int32_t> isys() { return wa_.iv().span(isys_start_, kIsysWords); }
  std::int32_t& sys(std::int32_t w) { return wa_.iv()(isys_start_ + w - 1); }

  // Gives array `entry` n integer (or real) elements; returns its start index.
  std::int32_t place_int(std::int32_t entry, std::int32_t n) {
    const std::int32_t start = next_;
    next_ += n;
    ipdms_[static_cast<std::size_t>(entry - 1)] = start;
    return start;
  }
  std::int32_t place_real(std::int32_t entry, std::int32_t n) { return place_int(entry, n); }
  // n doubles from the next odd word; returns the start index in the double view.
  std::int32_t place_double(std::int32_t entry, std::int32_t n) {
    if (next_ % 2 == 0) ++next_;
    const std::int32_t start = double_index_of_word(next_);
    next_ += 2 * n;
    ipdms_[static_cast<std::size_t>(entry - 1)] = start;
    return start;
  }

  // Array `entry` in its view.
  std::span<std::int32_t> ints(std::int32_t entry, std::int32_t n) {
    return wa_.iv().span(ipdms_[static_cast<std::size_t>(entry - 1)], n);
  }
  std::span<float> reals(std::int32_t entry, std::int32_t n) {
    return wa_.rv().span(ipdms_[static_cast<std::size_t>(entry - 1)], n);
  }
  std::span<double> doubles(std::int32_t entry, std::int32_t n) {
    return wa_.dv().span(ipdms_[static_cast<std::size_t>(entry - 1)], n);
  }

  // Packs `text` into nwords words from integer index `start`.
  void put_text(std::int32_t start, std::int32_t nwords, std::string_view text) {
    pack_text(text, wa_.iv().span(start, nwords));
  }

 private:
  WorkArray wa_;
  std::vector<std::int32_t> ipdms_;
  std::int32_t next_ = 1;
  std::int32_t isys_start_ = 0;
};

}  // namespace orva::testing
