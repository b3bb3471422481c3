// The floating-point discipline of the Java link: every entry of the link saves the caller's
// floating-point environment (rounding, trap mask and exception flags), runs with no exception
// trapped, and gives the caller's environment back on every return. Java code and the
// simulation's numerics never see each other's settings.
#pragma once

#include <cfenv>

namespace orva {

class FloatingPointGuard {
 public:
  FloatingPointGuard() {
    std::fegetenv(&saved_);
    fedisableexcept(FE_ALL_EXCEPT);
  }
  ~FloatingPointGuard() { std::fesetenv(&saved_); }
  FloatingPointGuard(const FloatingPointGuard&) = delete;
  FloatingPointGuard& operator=(const FloatingPointGuard&) = delete;

 private:
  std::fenv_t saved_;
};

}  // namespace orva
