#include "waves/spreading.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "base/constants.h"
#include "base/views.h"
#include "numerics/special_functions.h"

namespace orva {
namespace {

constexpr float kSqrtPi = 1.7724539f;
// Entries closer than this are one direction.
constexpr float kDuplicate = 0.05f;
// Marks a dropped entry; sorting moves it to the end.
constexpr float kDropped = 9999.0f;

}  // namespace

void DIR_ZOZ_LIMITS(std::int32_t& M, std::span<const float> DIRPAR, float HW,
                    std::span<float> LIM) {
  const float theta0 = View1<const float>(DIRPAR)(1);
  const Matrix1<float> lim(LIM, kSectorIntervals, 2);
  std::int32_t c;
  if (theta0 - HW < 0.0f) {
    lim(1, 1) = 0.0f;
    lim(1, 2) = theta0;
    lim(2, 1) = theta0 - HW + kTwoPiF;
    lim(2, 2) = kTwoPiF;
    c = 2;
  } else {
    lim(1, 1) = theta0 - HW;
    lim(1, 2) = theta0;
    c = 1;
  }
  if (theta0 + HW >= kTwoPiF) {
    lim(c + 1, 1) = theta0;
    lim(c + 1, 2) = kTwoPiF;
    lim(c + 2, 1) = 0.0f;
    lim(c + 2, 2) = theta0 + HW - kTwoPiF;
    M = c + 2;
  } else {
    lim(c + 1, 1) = theta0;
    lim(c + 1, 2) = theta0 + HW;
    M = c + 1;
  }
}

float spreading_constant(float n) {
  return SGAMMA(n / 2.0f + 1.0f) / (kSqrtPi * SGAMMA(n / 2.0f + 0.5f));
}

float spreading_weight(float theta, std::span<const float> DIRPAR, float CN, std::int32_t M,
                       std::span<const float> LIM) {
  const View1<const float> par(DIRPAR);
  const Matrix1<const float> lim(LIM, kSectorIntervals, 2);
  bool inside = false;
  for (std::int32_t m = 1; m <= M && !inside; ++m) {
    inside = lim(m, 1) <= theta && theta <= lim(m, 2);
  }
  if (!inside) return 0.0f;
  // At the edge the float cosine may come out just below 0, where a non-integer power has no
  // value.
  const float c = std::max(std::cos(theta - par(1)), 0.0f);
  return std::max(CN * std::pow(c, par(2)), 0.0f);
}

void DIRFFT(std::int32_t NTF, std::span<const float> TFDIR, float HEAD, float HW, float WDIR,
            std::int32_t& NSEL, std::span<float> SEL) {
  NSEL = 0;
  if (NTF < 1) return;
  const View1<const float> tf = View1<const float>(TFDIR).part(1, NTF);
  std::vector<float> list;
  list.reserve(3 * static_cast<std::size_t>(NTF) + 2);
  bool has_low = false, has_high = false;
  float low = 0.0f, high = 0.0f;

  float c0 = WDIR - HEAD;
  if (c0 < 0.0f && c0 < tf(1)) c0 += kTwoPiF;
  float lo = c0 - HW, hi = c0 + HW;
  for (std::int32_t j = 1; j <= NTF; ++j) {
    const float d = tf(j);
    if ((lo < d && d < hi) || (lo < d + kTwoPiF && d + kTwoPiF < hi)) {
      list.push_back(d);
    } else if (d <= lo && std::fabs(d - lo) < kHalfPiF) {
      low = d;
      has_low = true;
    }
  }
  for (std::int32_t j = NTF; j >= 1; --j) {
    const float d = tf(j);
    if (d >= hi && std::fabs(d - hi) < kHalfPiF) {
      high = d;
      has_high = true;
    }
  }
  if (lo < 0.0f) {
    lo += kTwoPiF;
    for (std::int32_t j = NTF; j >= 1; --j) {
      const float d = tf(j);
      if (d > lo) {
        list.push_back(d - kTwoPiF);
      } else if (!has_low && std::fabs(d - lo) < kHalfPiF) {
        low = d - kTwoPiF;
        has_low = true;
      }
    }
  }
  if (hi > kTwoPiF) {
    hi -= kTwoPiF;
    for (std::int32_t j = 1; j <= NTF; ++j) {
      const float d = tf(j);
      if (d < hi) {
        list.push_back(d + kTwoPiF);
      } else if (!has_high && std::fabs(d - hi) < kHalfPiF) {
        high = d + kTwoPiF;
        has_high = true;
      }
    }
  }
  if (has_low) list.push_back(low);
  if (has_high) list.push_back(high);
  if (list.empty()) return;

  // Each entry becomes the body heading at which the wave meets the body from that table
  // direction, taken in the turn around the body's own heading. Joining neighbours by their
  // gap instead would tear a table of quarter-turn steps (two neighbours a quarter turn apart
  // in exact numbers lie just over it in single precision) and any coarser table apart, and
  // the time domain would then interpolate across the tear or find no interval at all.
  const double centre = std::fabs(HEAD) <= kTwoPiF ? HEAD : std::remainder(HEAD, kTwoPi);
  for (float& e : list) {
    const double psi = static_cast<double>(WDIR) - static_cast<double>(e);
    // Whole turns of the single-precision 2 pi, which undo those added above exactly.
    const double turns = std::floor((psi - centre + kPi) / kTwoPi);
    e = static_cast<float>(psi - turns * static_cast<double>(kTwoPiF));
  }
  std::sort(list.begin(), list.end());
  std::size_t k = 0;
  for (std::size_t i = 1; i < list.size(); ++i) {
    if (std::fabs(list[i] - list[k]) < kDuplicate) {
      list[i] = kDropped;
    } else {
      k = i;
    }
  }
  std::sort(list.begin(), list.end());
  list.erase(std::find(list.begin(), list.end(), kDropped), list.end());
  // A sector wide enough to reach round behind the body needs the first heading once more, a
  // turn on, so that the time domain can interpolate across the back; it is taken as a
  // neighbour is, within a quarter turn beyond the sector's edge.
  if (list.size() >= 2 && list.back() - list.front() < kTwoPiF - kDuplicate) {
    const float top = static_cast<float>(centre) + HW, bottom = static_cast<float>(centre) - HW;
    const float after = list.front() + kTwoPiF, before = list.back() - kTwoPiF;
    if (list.back() < top && after - top < kHalfPiF) {
      list.push_back(after);
    } else if (list.front() > bottom && bottom - before < kHalfPiF) {
      list.insert(list.begin(), before);
    }
  }
  const float limit = list.front() + kTwoPiF + 0.00001f;
  std::int32_t count = 0;
  for (float e : list) {
    if (e > limit) break;
    ++count;
  }
  NSEL = count;
  const std::size_t copied = std::min(static_cast<std::size_t>(count), SEL.size());
  std::copy_n(list.begin(), copied, SEL.begin());
}

}  // namespace orva
