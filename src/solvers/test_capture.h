// Captures what the solver routines print on the console unit during a test.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "base/units.h"

namespace orva::test_capture {

inline constexpr std::int32_t kLpu = kConsoleOutput;

class Capture {
 public:
  Capture() { units().set_console(nullptr, &out_); }
  ~Capture() { units().set_console(nullptr, nullptr); }
  std::vector<std::string> lines() const {
    std::vector<std::string> v;
    std::istringstream in(out_.str());
    for (std::string s; std::getline(in, s);) v.push_back(s);
    return v;
  }
  std::string text() const { return out_.str(); }
  bool contains(const std::string& s) const { return out_.str().find(s) != std::string::npos; }

 private:
  std::ostringstream out_;
};

}  // namespace orva::test_capture
