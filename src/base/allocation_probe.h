// Test and benchmark helper: a replacement of the global operator new that counts allocations
// and can make one of them fail. Exactly one source file of a program includes
// "base/allocation_probe_new.h", which puts the replacement there.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <new>

namespace orva::allocation_probe {

inline std::int64_t allocations = 0;
// When positive, the allocation that brings it to zero throws std::bad_alloc.
inline std::int64_t fail_in = 0;

// Allocations made by `body`.
template <class Body>
std::int64_t count(Body&& body) {
  const std::int64_t before = allocations;
  body();
  return allocations - before;
}

}  // namespace orva::allocation_probe
