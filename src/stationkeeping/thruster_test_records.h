// Test helper (header only; not part of any program): first-model thruster records of one body
// laid one after another, with the lists that locate them.
#pragma once

#include <cstdint>
#include <vector>

#include "base/views.h"

namespace orva::thruster_test {

using I32 = std::int32_t;

// Limit set 2: minimum thrust word 23, maximum word 24 (also the allocation's weight factor);
// weight word 7; a main screw with rudder keeps its sectors and rudder coefficient from word 27.
struct Thrusters {
  static constexpr I32 kIntWords = 14, kRealWords = 40;
  std::vector<I32> kthr, ithr, irthr;
  std::vector<float> rthr;
  I32 n = 0;

  void add(I32 type, float x, float y, float direction = 0, float weight = 1, float tmax = 100,
           float tmin = -1e30f) {
    ++n;
    ithr.push_back(static_cast<I32>(kthr.size()) + 1);
    irthr.push_back(static_cast<I32>(rthr.size()) + 1);
    kthr.resize(kthr.size() + kIntWords);
    rthr.resize(rthr.size() + kRealWords);
    integer(n, 1) = type;
    integer(n, 6) = 2;
    real(n, 2) = x, real(n, 3) = y, real(n, 5) = direction, real(n, 7) = weight;
    real(n, 23) = tmin < -1e29f ? -tmax : tmin;
    real(n, 24) = tmax;
  }
  I32& integer(I32 i, I32 w) { return View1{kthr}(View1{ithr}(i) + w - 1); }
  float& real(I32 i, I32 w) { return View1{rthr}(View1{irthr}(i) + w - 1); }
};

}  // namespace orva::thruster_test
