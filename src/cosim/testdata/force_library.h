// What the co-simulation tests' force library keeps of its calls, read through the exported
// orva_force_library_log().
#pragma once

#include <dlfcn.h>

#include <cstdint>
#include <cstring>

namespace orva::force_library {

inline constexpr int kMaxCalls = 8;

struct Call {
  std::int32_t mode;     // word 1 of the integer state block
  std::int32_t body;     // word 3
  std::int32_t strings;  // input strings received (its eighth count argument)
  char text[2][121];     // the first two, each 120 characters
};

struct Log {
  int count;  // calls so far
  Call calls[kMaxCalls];
  // The status gfexfo_ answers in each mode word (index 0-4).
  std::int32_t status[5];
};

// The log of the library at `path`, already loaded by the code under test, through its exported
// entry.
inline Log& loaded_log(const char* path) {
  void* library = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
  void* entry = library != nullptr ? dlsym(library, "orva_force_library_log") : nullptr;
  if (library != nullptr) dlclose(library);
  Log* (*log)() = nullptr;
  std::memcpy(&log, &entry, sizeof log);
  return *log();
}

}  // namespace orva::force_library
