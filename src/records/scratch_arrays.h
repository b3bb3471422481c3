// The scratch arrays of one item of the post-processing and export programs: the item defines
// its work arrays from a given data-management number upward and must leave the store as it
// found it, on every path, error paths included.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Notes the store's first free word when made. release() (and the destructor) releases every
// array numbered `first` or above whose storage lies at or beyond that word, together with
// whatever the store placed after it, zeroes the freed words (whatever the store's zero flag
// says) and the start-index entries IPDMS(k) of the released arrays. The arrays stay defined,
// so that the next item can define them again with other sizes.
class ScratchArrays {
 public:
  ScratchArrays(std::span<std::int32_t> iwa, std::span<std::int32_t> ipdms, std::int32_t first);
  ~ScratchArrays() { release(); }
  ScratchArrays(const ScratchArrays&) = delete;
  ScratchArrays& operator=(const ScratchArrays&) = delete;

  void release();
  // The first free word noted when the guard was made.
  std::int32_t noted() const { return noted_; }

 private:
  std::span<std::int32_t> iwa_;
  std::span<std::int32_t> ipdms_;
  std::int32_t first_;
  std::int32_t noted_;
};

}  // namespace orva
