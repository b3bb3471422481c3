#include "waves/normal_random.h"

#include <cmath>

#include "base/constants.h"
#include "base/module_state.h"
#include "signal/random.h"

namespace orva {
namespace {

struct RandnState {
  bool saved = false;
  float value = 0.0f;
  void reset() { *this = RandnState(); }
};

RandnState& randn_state() { return module_instance<RandnState>(reset_randn); }

}  // namespace

float RANDN(std::int32_t& ISEED) {
  RandnState& s = randn_state();
  if (s.saved) {
    s.saved = false;
    return s.value;
  }
  float u1 = 0.0f;
  float u2 = 0.0f;
  // ln 0 would give an infinite number that a filter driven by it keeps for ever.
  do {
    u1 = RANDOM(0.0f, 1.0f, 1, ISEED);
    u2 = RANDOM(0.0f, 1.0f, 1, ISEED);
  } while (u1 <= 0.0f);
  const float r = std::sqrt(-2.0f * std::log(u1));
  s.value = r * std::sin(kTwoPiF * u2);
  s.saved = true;
  return r * std::cos(kTwoPiF * u2);
}

void reset_randn() { randn_state().reset(); }

}  // namespace orva
