// A force library that knows the co-simulation: gfexfo_ keeps the mode word, the body and the
// input strings of every call and answers the status the test chose for that mode; hlainit_
// marks it as such.
#include "force_library.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "extlink/user_libraries.h"

namespace {
orva::force_library::Log log_book;
}  // namespace

extern "C" {

orva::force_library::Log* orva_force_library_log() { return &log_book; }

void hlainit_() {}

void gfexfo_(std::int32_t*, float*, double*, std::int32_t*, std::int32_t* ISTATE, float*,
             std::int32_t*, float*, float*, std::int32_t*, float*, void*, void*, void*, void*,
             void*, void*, void*, void* A19, char* ATTRIBUTES, void*, void*, void*, float* FORCE,
             std::int32_t* ierr, std::size_t ATTRIBUTES_LENGTH) {
  const std::int32_t mode = ISTATE[0];
  if (log_book.count < orva::force_library::kMaxCalls) {
    orva::force_library::Call& c = log_book.calls[log_book.count];
    std::memset(&c, 0, sizeof c);
    c.mode = mode;
    c.body = ISTATE[2];
    std::memcpy(&c.strings, A19, sizeof c.strings);
    for (std::int32_t s = 0; s < std::min<std::int32_t>(c.strings, 2); ++s) {
      std::memcpy(c.text[s], ATTRIBUTES + ATTRIBUTES_LENGTH * static_cast<std::size_t>(s),
                  std::min<std::size_t>(ATTRIBUTES_LENGTH, 120));
    }
  }
  ++log_book.count;
  for (int k = 0; k < 6; ++k) FORCE[k] = 99.0F;
  *ierr = mode >= 0 && mode <= 4 ? log_book.status[mode] : 0;
}

}  // extern "C"

static_assert(std::is_same_v<decltype(&gfexfo_), orva::GFEXFO>);
