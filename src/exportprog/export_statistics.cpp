/*
 * Computes moments and extremes over the first N samples of a series and formats them as a table
 * line. The sample loops run over a clamped view, so the count in use is the view's size and not N
 * itself. series_statistics fills one record from two separate calculations, and statistics_line
 * only prints that record.
 */
#include "exportprog/export_statistics.h"

#include <algorithm>
#include <cmath>

#include "base/fixed_text.h"
#include "base/format.h"
#include "base/views.h"

namespace orva {
namespace {
using I32 = std::int32_t;

// Clamps the count to the data: 12 asked of 10 samples gives 10, and a negative count gives an
// empty view.
View1<const float> first_n(std::span<const float> x, I32 n) {
  return View1<const float>(
      x.first(static_cast<std::size_t>(std::clamp<I32>(n, 0, static_cast<I32>(x.size())))));
}
}  // namespace

namespace hulvet_stats {

void SAMOM4(std::span<const float> X, I32 N, float& XMEAN, float& M2, float& M3, float& M4) {
  XMEAN = M2 = M3 = M4 = 0.0f;
  const View1<const float> x = first_n(X, N);
  const I32 n = x.size();
  if (n < 1) return;
  double sum = 0.0;
  for (I32 k = 1; k <= n; ++k) sum += x(k);
  const double mean = sum / n;
  // A second pass is needed because the deviations are taken from the finished mean.
  double s2 = 0.0, s3 = 0.0, s4 = 0.0;
  for (I32 k = 1; k <= n; ++k) {
    const double d = x(k) - mean;
    s2 += d * d;
    s3 += d * d * d;
    s4 += d * d * d * d;
  }
  XMEAN = static_cast<float>(mean);
  M2 = static_cast<float>(s2 / n);
  M3 = static_cast<float>(s3 / n);
  M4 = static_cast<float>(s4 / n);
}

void CMPAR(float M2, float M3, float M4, float& SD, float& SKEW, float& KURT) {
  SD = SKEW = KURT = 0.0f;
  // A constant series has m2 = 0 and would divide by zero below.
  if (M2 < 1.0e-38f) return;
  SD = std::sqrt(M2);
  // With m2 = 3, m3 = 6 and m4 = 21 the skewness is 6 / 5.196 = 1.155 and the kurtosis 21 / 9 =
  // 2.333.
  SKEW = M3 / (SD * SD * SD);
  KURT = M4 / (M2 * M2);
}

void MOMENT(std::span<const float> X, I32 N, float& XMEAN, float& SD, float& SKEW, float& KURT) {
  float m2 = 0, m3 = 0, m4 = 0;
  SAMOM4(X, N, XMEAN, m2, m3, m4);
  CMPAR(m2, m3, m4, SD, SKEW, KURT);
}

}  // namespace hulvet_stats

void TSTAT(I32 N, std::span<const float> X, float& XMEAN, float& SD, float& XMAX, float& XMIN,
           I32& IMAX, I32& IMIN) {
  XMEAN = SD = XMAX = XMIN = 0.0f;
  IMAX = IMIN = 0;
  const View1<const float> x = first_n(X, N);
  const I32 n = x.size();
  if (n < 1) return;
  XMAX = XMIN = x(1);
  IMAX = IMIN = 1;
  if (n < 2) {
    XMEAN = x(1);
    return;
  }
  // Summed in double precision: a constant series then has its value as mean exactly and a
  // standard deviation of 0, which a single-precision sum misses by rounding.
  double sum = 0.0;
  for (I32 k = 1; k <= n; ++k) {
    sum += x(k);
    // The strict comparison keeps the first position among equals: 3, 5, 5 gives IMAX = 2.
    if (x(k) > XMAX) {
      XMAX = x(k);
      IMAX = k;
    }
    if (x(k) < XMIN) {
      XMIN = x(k);
      IMIN = k;
    }
  }
  XMEAN = static_cast<float>(sum / n);
  float ss = 0.0f;
  for (I32 k = 1; k <= n; ++k) ss += (x(k) - XMEAN) * (x(k) - XMEAN);
  // The return for n < 2 above keeps this divisor from being zero.
  SD = ss > 0.0f ? std::sqrt(ss / static_cast<float>(n - 1)) : 0.0f;
}

void FMIMA3(std::span<const float> X, I32 N, float& XMIN, float& XMAX) {
  XMIN = XMAX = 0.0f;
  const View1<const float> x = first_n(X, N);
  if (x.size() < 1) return;
  XMIN = XMAX = x(1);
  for (I32 k = 2; k <= x.size(); ++k) {
    XMIN = std::min(XMIN, x(k));
    XMAX = std::max(XMAX, x(k));
  }
}

SeriesStatistics series_statistics(std::span<const float> X, I32 N) {
  SeriesStatistics s;
  hulvet_stats::MOMENT(X, N, s.mean, s.sd, s.skewness, s.kurtosis);
  // Must follow MOMENT, as both write mean and sd. The printed sd thus divides by n - 1, while
  // skewness and kurtosis rest on moments divided by n.
  TSTAT(N, X, s.mean, s.sd, s.maximum, s.minimum, s.imax, s.imin);
  return s;
}

std::string statistics_line(I32 FORMAT, I32 ISER, const SeriesStatistics& s,
                            std::string_view NAME) {
  Line line;
  line.i(ISER, 5);
  // Any format other than 2 gives the short line, which puts a blank before each value.
  if (FORMAT == 2) {
    for (const float v : {s.minimum, s.maximum, s.mean, s.sd, s.skewness, s.kurtosis}) {
      line.g(v, 11, 4);
    }
  } else {
    for (const float v : {s.minimum, s.maximum, s.mean, s.sd}) line.x(1).g(v, 11, 4);
  }
  return line.x(1).a(pad(NAME, 20).substr(0, 20)).str();
}

}  // namespace orva
