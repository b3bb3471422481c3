// Test helper: captures what the code under test writes on standard output (unit 6).
#pragma once

#include <sstream>
#include <string>

#include "base/units.h"

namespace orva {

class ConsoleCapture {
 public:
  ConsoleCapture() { units().set_console(nullptr, &out_); }
  ~ConsoleCapture() { units().set_console(nullptr, nullptr); }
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;
  std::string text() const { return out_.str(); }

 private:
  std::ostringstream out_;
};

}  // namespace orva
