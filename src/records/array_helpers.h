// Small array, angle, date and run-log helpers that the whole suite calls.
#pragma once

#include <complex>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orva {

void IZERO(std::span<std::int32_t> ia, std::int32_t n);
void RZERO(std::span<float> ra, std::int32_t n);
// Shifts the first n complex elements of a by ish places (ish > 0; nothing moves otherwise)
// and clears elements ish + n + 1 .. ntot; a must hold max(ntot, ish + n) elements. ierr is
// always 0.
void SHIFT(std::int32_t ntot, std::int32_t n, std::int32_t ish, std::span<std::complex<float>> a,
           std::int32_t lunpri, std::int32_t& ierr);
// Angle of (x, y) in (-pi, pi]; 0 at the origin.
float ARCTAN(float y, float x);
// Current date yy-mm-dd and time hh:mm:ss, one character and three blanks per word.
void DATTXT(std::span<std::int32_t, 8> t);
void TIMTXT(std::span<std::int32_t, 8> t);

// Run log of the input and post-processing programs' processing routines.
void INILOG(std::int32_t& i1, std::int32_t& i2);
void ENDLOG(std::string_view name, std::int32_t& i1, std::int32_t& i2);

class RunLog {
 public:
  static RunLog& instance();
  const std::string& last_routine() const { return last_; }
  void record(std::string_view name);
  void reset() { last_.assign(6, ' '); }

 private:
  std::string last_ = std::string(6, ' ');
};

}  // namespace orva
