// For the tests: renders a PostScript file with ghostscript, where it is installed, and gives
// back what it printed (empty for a clean file).
#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace orva {

inline bool ghostscript_installed() {
  return std::system("command -v gs > /dev/null 2>&1") == 0;
}

// Renders every page of `file` on ghostscript's null device; `status` is its exit status. The
// file name must be a plain relative or absolute path (no quotes).
inline std::string ghostscript_render(const std::string& file, int& status) {
  const std::string command =
      "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage '" + file + "' 2>&1 < /dev/null";
  std::string out;
  status = -1;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "cannot start gs";
  std::array<char, 512> buf{};
  for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0;) out.append(buf.data(), n);
  status = pclose(pipe);
  return out;
}

}  // namespace orva
