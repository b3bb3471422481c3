// Shared by the fuzz targets: each target's LLVMFuzzerTestOneInput hands one input to one reader
// of outside files, as a file in a scratch folder of its own, and checks what must hold after
// it. A broken invariant aborts, which the fuzzer keeps as a finding and the replay as a failure.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "base/module_state.h"
#include "base/units.h"

namespace orva::fuzz {

// Makes the current directory a new folder of this process (under $ORVA_TEST_TMP, else the
// system's temporary folder), once; the files an input turns into live there.
inline void enter_scratch_folder() {
  static const bool entered = [] {
    const char* base = std::getenv("ORVA_TEST_TMP");
    const std::filesystem::path root =
        base != nullptr ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(root);
    std::string folder = (root / "fuzz-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr || chdir(folder.c_str()) != 0) std::abort();
    static const std::string made = folder;
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(made, ec);
    });
    return true;
  }();
  (void)entered;
}

// One program run per input: every module reset, the console a pipe that has ended and a
// string that takes the messages, the scratch folder current. A target that hands the console
// streams of its own declares them before the session: the reset at its end flushes the console.
class Session {
 public:
  Session() {
    enter_scratch_folder();
    reset_all_module_state();
    units().set_console(&in_, &out_, false);
  }
  ~Session() { reset_all_module_state(); }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  std::string output() const { return out_.str(); }

 private:
  std::istringstream in_;
  std::ostringstream out_;
};

inline std::span<const char> chars(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

inline void write_file(const std::string& name, std::span<const char> bytes) {
  std::ofstream(name, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The bytes of file `name` (empty when it cannot be read).
inline std::string read_file(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The input's bytes as 32-bit words in storage order (a short tail is dropped).
inline std::vector<std::int32_t> words_of(const std::uint8_t* data, std::size_t size) {
  std::vector<std::int32_t> words(size / 4);
  if (!words.empty()) std::memcpy(words.data(), data, words.size() * 4);
  return words;
}

// A broken invariant: named on standard error, then abort.
[[noreturn]] inline void fail(const char* what) {
  std::fprintf(stderr, "*** FUZZ INVARIANT BROKEN: %s\n", what);
  std::abort();
}
inline void require(bool ok, const char* what) {
  if (!ok) fail(what);
}

}  // namespace orva::fuzz
