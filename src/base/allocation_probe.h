// Test and benchmark helper: a replacement of the global operator new that counts allocations
// and can make one of them fail. Exactly one source file of a program defines
// ORVA_DEFINE_ALLOCATION_PROBE before including it, which puts the replacement there.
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

#ifdef ORVA_DEFINE_ALLOCATION_PROBE
void* operator new(std::size_t n) {
  ++orva::allocation_probe::allocations;
  if (orva::allocation_probe::fail_in > 0 && --orva::allocation_probe::fail_in == 0) {
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
// The non-throwing form counts and fails alike; without it a library's new (std::nothrow) would
// take memory the replaced delete does not own.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  ++orva::allocation_probe::allocations;
  if (orva::allocation_probe::fail_in > 0 && --orva::allocation_probe::fail_in == 0) return nullptr;
  return std::malloc(n == 0 ? 1 : n);
}
// The replaced operator new takes its memory from malloc, so free is the matching release; the
// compiler cannot see that pairing once these are inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop
#endif
