// The replacement of the global operator new that allocation_probe.h counts with. Exactly one
// source file of a program includes this header. It has no include guard on purpose: a unity
// batch that saw allocation_probe.h first must still get the replacement here.
#include <cstdlib>
#include <new>

#include "base/allocation_probe.h"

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
