#include "postproc/series_statistics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "base/views.h"
#include "postproc/analysis_kernels.h"

namespace orva {

namespace {

using I32 = std::int32_t;

// Classes up to which HISTO keeps its bounds in a table.
constexpr I32 kTableClasses = 64;

// The largest class i in lo..hi (lo - 1 when none) with bound(i) <= x, for bounds that do not
// decrease with i, walked from a guess: one or two steps for a sound class width, and still
// exact where rounding makes neighbouring bounds equal or overlap.
template <class Bound>
I32 last_at_or_below(Bound bound, float x, I32 guess, I32 lo, I32 hi) {
  I32 i = std::clamp(guess, lo - 1, hi);
  while (i < hi && bound(i + 1) <= x) ++i;
  while (i >= lo && !(bound(i) <= x)) --i;
  return i;
}

}  // namespace

void MOMCUM(I32 N, std::span<const float> X, std::span<float> STAT, float REF) {
  const View1 stat(STAT);
  for (I32 k = 1; k <= 5; ++k) stat(k) = 0.0f;
  if (N <= 0) return;
  const View1 x(X);
  float s1 = 0.0f, s2 = 0.0f, s3 = 0.0f, s4 = 0.0f;
  for (I32 i = 1; i <= N; ++i) {
    const float d = x(i) - REF;
    const float d2 = d * d;
    s1 += d;
    s2 += d2;
    s3 += d2 * d;
    s4 += d2 * d2;
  }
  const float n = static_cast<float>(N);
  const float a1 = s1 / n, a2 = s2 / n, a3 = s3 / n, a4 = s4 / n;
  stat(1) = n;
  stat(2) = REF + a1;
  const float v = a2 - a1 * a1;
  if (v <= 1.0e-8f) return;  // fields 3-5 stay zero
  stat(3) = v;
  stat(4) = (a3 - 3.0f * a1 * a2 + 2.0f * a1 * a1 * a1) / std::sqrt(v * v * v);
  stat(5) = (a4 - 3.0f * a2 * a2 - 4.0f * a1 * a3 + 12.0f * a1 * a1 * a2 -
             6.0f * a1 * a1 * a1 * a1) /
            (v * v);
}

void HISTO(std::span<const float> X, I32 N, float SIGMA, I32 NCL, float XCMIN, float XCMAX,
           std::span<float> XMID, std::span<float> DENS) {
  if (NCL < 1) return;
  const View1 xmid(XMID);
  const View1 dens(DENS);
  const float dx = (XCMAX - XCMIN) * SIGMA / static_cast<float>(NCL);
  const float base = XCMIN * SIGMA;
  const auto lower = [&](I32 i) { return base + static_cast<float>(i - 1) * dx; };
  const auto upper = [&](I32 i) { return lower(i) + dx; };
  for (I32 i = 1; i <= NCL; ++i) {
    xmid(i) = lower(i) + dx / 2.0f;
    dens(i) = 0.0f;  // the count first
  }
  // A class holds lower(i) <= x < upper(i); both bounds grow with i, so the classes of a value
  // are one run b..a (none when the value falls between rounded bounds, two when they overlap).
  // The class from the value's position is a guess that the bounds confirm or correct.
  const View1 x(X);
  const float ncl = static_cast<float>(NCL);
  const float inv = 1.0f / dx;
  const auto guess = [&](float v) {
    float q = (v - base) * inv;
    if (!(q >= 0.0f)) q = 0.0f;  // also NaN
    if (q > ncl) q = ncl;
    return std::clamp(static_cast<I32>(q) + 1, I32{1}, NCL);
  };
  const auto count_walked = [&](float v, I32 g, auto&& add) {
    const I32 a = last_at_or_below(lower, v, g, 1, NCL);
    const I32 b = last_at_or_below(upper, v, g, 1, NCL) + 1;
    for (I32 i = b; i <= a; ++i) add(i);
  };
  if (!(dx > 0.0f && std::isfinite(dx))) {
    // No class has room for a value.
  } else if (NCL <= kTableClasses) {
    // The bounds from a table, with sentinels beyond both ends, and four interleaved counters
    // per class, so that a run of values in one class does not wait on its own count.
    std::array<float, kTableClasses + 2> lo{}, up{};
    for (I32 i = 1; i <= NCL; ++i) {
      lo[i] = lower(i);
      up[i] = upper(i);
    }
    up[0] = -std::numeric_limits<float>::infinity();
    lo[NCL + 1] = std::numeric_limits<float>::infinity();
    std::array<std::array<std::int32_t, kTableClasses + 1>, 4> counts{};
    for (I32 j = 1; j <= N; ++j) {
      const float v = x(j);
      const I32 g = guess(v);
      auto& c = counts[static_cast<std::size_t>(j & 3)];
      if (lo[g] <= v && v < up[g] && lo[g + 1] > v && up[g - 1] <= v) {
        ++c[g];
      } else {
        count_walked(v, g, [&](I32 i) { ++c[i]; });
      }
    }
    for (I32 i = 1; i <= NCL; ++i) {
      dens(i) = static_cast<float>(counts[0][i] + counts[1][i] + counts[2][i] + counts[3][i]);
    }
  } else {
    for (I32 j = 1; j <= N; ++j) {
      const float v = x(j);
      count_walked(v, guess(v), [&](I32 i) { dens(i) += 1.0f; });
    }
  }
  const float norm = std::max(1.0e-8f, static_cast<float>(N) * dx);
  for (I32 i = 1; i <= NCL; ++i) dens(i) = dens(i) / norm;
}

void MAXIMA(I32 ISIGN, std::span<const float> X, I32 N, std::span<float> PEAKS, I32& NP,
            float& XEXT) {
  NP = 0;
  if (N < 1) {
    XEXT = 0.0f;
    return;
  }
  // Minima are the maxima of the negated series; negation is exact, so the differences are
  // taken with the sign instead of negating the values in place.
  const float s = ISIGN < 0 ? -1.0f : 1.0f;
  const View1 x(X);
  const View1 peaks(PEAKS);
  float ext = s * x(1);
  // There are at most N/2 peaks (no two neighbours are both peaks). With room for one more,
  // every candidate is written and only a peak advances the count, which spares the branch
  // that random data mispredicts.
  const bool room = static_cast<std::int64_t>(PEAKS.size()) > N / 2;
  I32 np = 0;
  float rise = N >= 2 ? s * (x(2) - x(1)) : 0.0f;  // s (X(j) - X(j-1)), carried along
  for (I32 j = 2; j <= N - 1; ++j) {
    const float xj = x(j);
    const float fall = s * (x(j + 1) - xj);
    const bool peak = (rise >= 0.0f) & (fall < 0.0f);
    if (room) {
      peaks(np + 1) = xj;
      np += static_cast<I32>(peak);
    } else if (peak) {
      peaks(++np) = xj;
    }
    rise = fall;
  }
  NP = np;
  for (I32 k = 1; k <= np; ++k) ext = std::max(ext, s * peaks(k));
  XEXT = s * ext;
}

void TSSTAT(I32& ICOUNT, I32 IHIST, I32 IMOM, I32 N, std::span<const float> X, I32 NCL,
            float XCMIN, float XCMAX, std::span<float> XMID, std::span<float> DENS,
            std::span<float> DENMIN, std::span<float> DENMAX, std::span<float> ACDENS,
            std::span<float> ACDMIN, std::span<float> ACDMAX, std::span<float> STAT,
            std::span<float> STMIN, std::span<float> STMAX, std::span<float> ACSTAT,
            std::span<float> ACSMIN, std::span<float> ACSMAX, std::span<float> CUMS,
            std::span<float> CUMMIN, std::span<float> CUMMAX, std::span<float> WORK,
            I32 /*LUNPRI*/, I32& ierr) {
  ierr = 0;
  AnalysisKernelState& st = analysis_kernel_state();
  const View1 acstat(ACSTAT), acsmin(ACSMIN), acsmax(ACSMAX);
  const View1 acdens(ACDENS), acdmin(ACDMIN), acdmax(ACDMAX);

  if (ICOUNT < 0) {
    const float f = 1.0f / static_cast<float>(-ICOUNT);
    if (IHIST >= 2 && NCL >= 1) {
      const View1 xmid(XMID);
      // Class width from the midpoints; a single class has no neighbour to measure against.
      const float w = NCL >= 2 ? xmid(2) - xmid(1)
                               : (st.xcmax - st.xcmin) * st.class_scale / static_cast<float>(NCL);
      const auto finish = [&](const View1<float>& d, std::span<float> cum, float n) {
        const View1 c(cum);
        const float g = f * n / (n + 1.0f);
        for (I32 i = 1; i <= NCL; ++i) {
          d(i) = d(i) * g;
          c(i) = (i == 1 ? 0.0f : c(i - 1)) + w * d(i);
        }
      };
      finish(acdens, CUMS, st.total_values);
      finish(acdmin, CUMMIN, st.total_minima);
      finish(acdmax, CUMMAX, st.total_maxima);
    }
    for (I32 k = 1; k <= 5; ++k) {
      acstat(k) = acstat(k) * f;
      acsmin(k) = acsmin(k) * f;
      acsmax(k) = acsmax(k) * f;
    }
    acsmax(6) = st.largest_maximum;
    acsmax(7) = st.sum_largest_maxima * f;
    acsmin(6) = st.smallest_minimum;
    acsmin(7) = st.sum_smallest_minima * f;
    return;
  }

  if (ICOUNT == 0) {
    for (I32 i = 1; i <= NCL; ++i) {
      acdens(i) = 0.0f;
      acdmin(i) = 0.0f;
      acdmax(i) = 0.0f;
    }
    for (I32 k = 1; k <= 5; ++k) {
      acstat(k) = 0.0f;
      acsmin(k) = 0.0f;
      acsmax(k) = 0.0f;
    }
    st.sum_largest_maxima = 0.0f;
    st.sum_smallest_minima = 0.0f;
    st.total_values = 0.0f;
    st.total_maxima = 0.0f;
    st.total_minima = 0.0f;
    st.bounds_shifted = false;
  }
  ++ICOUNT;

  const View1 x(X);
  float sum = 0.0f;
  for (I32 i = 1; i <= N; ++i) sum += x(i);
  const float mean = N > 0 ? sum / static_cast<float>(N) : 0.0f;
  const View1 stat(STAT);
  if (IMOM > 0) MOMCUM(N, X, STAT, mean);

  // The caller's bounds stay as given: the shifted ones are the kernel's own, so a new analysis
  // with the same bounds gives the same classes.
  const float sigma = std::sqrt(std::max(1.0e-16f, stat(3)));
  if (!st.bounds_shifted) {
    st.xcmin = XCMIN + mean / sigma;
    st.xcmax = XCMAX + mean / sigma;
    st.class_scale = sigma;
  }
  const bool hist = IHIST >= 1;
  if (hist) {
    HISTO(X, N, st.class_scale, NCL, st.xcmin, st.xcmax, XMID, DENS);
    st.bounds_shifted = true;
  }

  I32 nmax = 0, nmin = 0;
  float xmax = 0.0f, xmin = 0.0f;
  MAXIMA(1, X, N, WORK, nmax, xmax);
  if (IMOM > 0) MOMCUM(nmax, WORK, STMAX, mean);
  if (hist) HISTO(WORK, nmax, st.class_scale, NCL, st.xcmin, st.xcmax, XMID, DENMAX);
  MAXIMA(-1, X, N, WORK, nmin, xmin);
  if (IMOM > 0) MOMCUM(nmin, WORK, STMIN, mean);
  if (hist) HISTO(WORK, nmin, st.class_scale, NCL, st.xcmin, st.xcmax, XMID, DENMIN);

  if (IHIST >= 2) {
    st.total_values += static_cast<float>(N);
    st.total_maxima += static_cast<float>(nmax);
    st.total_minima += static_cast<float>(nmin);
    const View1 dens(DENS), denmin(DENMIN), denmax(DENMAX);
    for (I32 i = 1; i <= NCL; ++i) {
      acdens(i) += dens(i);
      acdmin(i) += denmin(i);
      acdmax(i) += denmax(i);
    }
  }

  const View1 stmin(STMIN), stmax(STMAX);
  for (I32 k = 1; k <= 5; ++k) {
    acstat(k) += stat(k);
    acsmin(k) += stmin(k);
    acsmax(k) += stmax(k);
  }
  st.sum_largest_maxima += xmax;
  st.sum_smallest_minima += xmin;
  if (ICOUNT == 1) {
    st.largest_maximum = xmax;
    st.smallest_minimum = xmin;
  } else {
    st.largest_maximum = std::max(st.largest_maximum, xmax);
    st.smallest_minimum = std::min(st.smallest_minimum, xmin);
  }
  const float count = static_cast<float>(ICOUNT);
  acsmax(6) = xmax;
  acsmax(7) = st.largest_maximum;
  acsmax(8) = st.sum_largest_maxima / count;
  acsmin(6) = xmin;
  acsmin(7) = st.smallest_minimum;
  acsmin(8) = st.sum_smallest_minima / count;
}

}  // namespace orva
