#include "base/work_array.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <new>

namespace orva {

void view_index_fault(std::int64_t index, std::int64_t size) {
  std::fprintf(stderr, " *** WORK ARRAY INDEX %lld OUTSIDE 1..%lld\n",
               static_cast<long long>(index), static_cast<long long>(size));
  std::abort();
}

WorkArray::WorkArray(std::int32_t nwords) : nwords_(nwords < 0 ? 0 : nwords) {
  const std::size_t n64 = (static_cast<std::size_t>(nwords_) + 1) / 2;
  buffer_.reset(new std::uint64_t[n64 == 0 ? 1 : n64]());
}

std::unique_ptr<WorkArray> WorkArray::try_create(std::int64_t nwords) {
  if (nwords < 0 || nwords > std::numeric_limits<std::int32_t>::max()) return nullptr;
  try {
    return std::make_unique<WorkArray>(static_cast<std::int32_t>(nwords));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace orva
