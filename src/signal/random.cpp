#include "signal/random.h"

#include <array>

#include "base/module_state.h"

namespace orva {
namespace {

constexpr std::int64_t kModulus = 714025;
constexpr std::int64_t kMultiplier = 1366;
constexpr std::int64_t kIncrement = 150889;
constexpr std::size_t kTableSize = 97;

class Ran2State {
 public:
  bool initialized = false;
  std::array<std::int32_t, kTableSize> table{};
  std::int32_t last = 0;
  void reset() { *this = Ran2State(); }
};

Ran2State& ran2_state() { return module_instance<Ran2State>(reset_ran2); }

// Remainder in 0..kModulus-1 whatever the sign of v.
inline std::int64_t wrap(std::int64_t v) {
  const std::int64_t r = v % kModulus;
  return r < 0 ? r + kModulus : r;
}

inline std::int64_t advance(std::int64_t v) { return wrap(kMultiplier * v + kIncrement); }

// One draw; `rebuild` refills the shuffle table from IDUM first.
float draw(std::int32_t& IDUM, bool rebuild) {
  Ran2State& s = ran2_state();
  std::int64_t idum = IDUM;
  if (rebuild || !s.initialized) {
    s.initialized = true;
    idum = wrap(kIncrement - idum);
    for (std::int32_t& entry : s.table) {
      idum = advance(idum);
      entry = static_cast<std::int32_t>(idum);
    }
    idum = advance(idum);
    s.last = static_cast<std::int32_t>(idum);
  }
  const std::size_t j = static_cast<std::size_t>((static_cast<std::int64_t>(kTableSize) * s.last) /
                                                 kModulus);  // 0-based
  s.last = s.table[j];
  const float result = static_cast<float>(s.last) * (1.0f / static_cast<float>(kModulus));
  idum = advance(idum);
  s.table[j] = static_cast<std::int32_t>(idum);
  IDUM = static_cast<std::int32_t>(idum);
  return result;
}

}  // namespace

float RAN2(std::int32_t& IDUM) { return draw(IDUM, IDUM < 0); }

float RANDOM(float A, float B, std::int32_t INIT, std::int32_t& ISEED) {
  float r;
  if (INIT <= 0) {
    // A restart rebuilds the table for every seed, so that the same seed always gives the same
    // sequence (RAN2 itself rebuilds only for a negative argument).
    std::int32_t seed = ISEED == INT32_MIN ? INT32_MAX : -ISEED;
    r = draw(seed, true);
  } else {
    r = RAN2(ISEED);
  }
  return A + (B - A) * r;
}

void reset_ran2() { ran2_state().reset(); }

}  // namespace orva
