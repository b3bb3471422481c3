/*
 * Blends two vertical current profiles into one velocity at a given depth. The depth is first made
 * relative to the weighted bottom of both profiles, then each profile is sampled at that same
 * relative depth and its weighted share is summed into the result.
 */
#include "fields/current_interpolation.h"

#include <algorithm>
#include <cmath>

#include "base/views.h"

namespace orva {
namespace {

// One profile: its levels, directions and speeds, with the usable number of levels.
struct Profile {
  View1<const float> level, dir, vel;
  std::int32_t n;
  std::int32_t ioff;

  Profile(std::span<const float> z, std::span<const float> d, std::span<const float> v,
          std::int32_t count, std::int32_t off)
      : level(z), dir(d), vel(v), ioff(off) {
    // The count is cut to the shortest of the three spans, so the level loops cannot index past
    // them; a negative count becomes an empty profile.
    const std::int64_t given = std::min({z.size(), d.size(), v.size()});
    n = static_cast<std::int32_t>(std::clamp<std::int64_t>(count, 0, given));
  }
  double deepest() const { return n > 0 ? level(n) : 0.0; }

  // Adds weight x (the level blend at relative depth s) to vel.
  void add(double weight, double s, bool above, bool below, std::span<double, 3> out) const {
    if (n < 1) return;
    std::int32_t a = n;
    double m = 1.0;
    if (n == 1 || above) {
      a = 1;
    } else if (!below) {
      // Levels must run from the top down, since the search stops at the first one at or below the
      // target.
      const double target = deepest() * s;
      a = 2;
      while (a <= n && static_cast<double>(level(a)) > target) ++a;
      if (a > n) {
        a = n;
      } else {
        const double upper = level(a - 1), lower = level(a);
        // Share of the lower level: between 0 and -10, a target of -2.5 gives 0.25.
        m = lower != upper ? (target - upper) / (lower - upper) : 0.0;
      }
    }
    const std::int32_t b = a > 1 ? a - 1 : a;
    const auto horizontal = [&](std::int32_t k, float (*f)(float)) {
      return static_cast<double>(vel(k)) * static_cast<double>(f(dir(k)));
    };
    const auto cosf = [](float x) { return std::cos(x); };
    const auto sinf = [](float x) { return std::sin(x); };
    // Vertical speeds sit in the speed span, ioff places after the horizontal ones; places past
    // its end count as zero.
    const auto vertical = [&](std::int32_t k) {
      return static_cast<double>(vel.get_or(static_cast<std::int64_t>(ioff) + k, 0.0f));
    };
    out[0] += weight * (m * horizontal(a, cosf) + (1.0 - m) * horizontal(b, cosf));
    out[1] += weight * (m * horizontal(a, sinf) + (1.0 - m) * horizontal(b, sinf));
    out[2] += weight * (m * vertical(a) + (1.0 - m) * vertical(b));
  }
};

}  // namespace

void INTCUR(std::span<const float> ZLEV1, std::span<const float> DIR1,
            std::span<const float> VEL1, std::int32_t N1, std::span<const float> ZLEV2,
            std::span<const float> DIR2, std::span<const float> VEL2, std::int32_t N2,
            std::int32_t IOFF, double W1, double W2, double Z, std::span<double, 3> VEL) {
  const Profile p1(ZLEV1, DIR1, VEL1, N1, IOFF), p2(ZLEV2, DIR2, VEL2, N2, IOFF);
  // Bottoms at -10 and -20 with weights of 0.5 give -15, so Z = -7.5 samples them at -5 and -10.
  const double h = W1 * p1.deepest() + W2 * p2.deepest();
  // With the blended bottom at the surface every depth lies above or below it.
  const double s = h != 0.0 ? Z / h : (Z >= 0.0 ? -1.0 : 2.0);
  const bool above = s < 0.0, below = s > 1.0;
  VEL[0] = VEL[1] = VEL[2] = 0.0;
  p1.add(W1, s, above, below, VEL);
  p2.add(W2, s, above, below, VEL);
}

}  // namespace orva
