// Test-only helpers shared by the folders' unit tests (header only; not part of any program).
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orva::test_support {

// A new, empty folder for one test under $ORVA_TEST_TMP (set by CTest to the build folder),
// or under the system's temporary folder.
inline std::filesystem::path make_test_dir(std::string_view prefix) {
  const char* base = std::getenv("ORVA_TEST_TMP");
  const std::filesystem::path root =
      base != nullptr ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
  std::filesystem::create_directories(root);
  std::string templ = (root / (std::string(prefix) + "-XXXXXX")).string();
  if (mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed: " + templ);
  return templ;
}

}  // namespace orva::test_support
