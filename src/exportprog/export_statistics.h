// Statistics of one series for the export program: sample moments, extremes and the two
// formats of the statistics table line.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orva {

// The export program's sample moments, apart from the spectral moments of the signal library.
namespace hulvet_stats {
// Mean and the central moments m2, m3, m4 (divided by N), summed in double precision; all 0
// when N < 1.
void SAMOM4(std::span<const float> X, std::int32_t N, float& XMEAN, float& M2, float& M3,
            float& M4);
// Standard deviation sqrt(m2), skewness m3 / sd^3 and kurtosis m4 / m2^2 (not reduced by 3);
// all 0 when m2 < 1.0E-38.
void CMPAR(float M2, float M3, float M4, float& SD, float& SKEW, float& KURT);
// SAMOM4, then CMPAR.
void MOMENT(std::span<const float> X, std::int32_t N, float& XMEAN, float& SD, float& SKEW,
            float& KURT);
}  // namespace hulvet_stats

// Mean and standard deviation (n - 1), maximum and minimum with the positions of their first
// occurrence (the mean summed in double precision). N < 2: mean X(1), standard deviation 0,
// both extremes X(1) at position 1 (N < 1: all 0).
void TSTAT(std::int32_t N, std::span<const float> X, float& XMEAN, float& SD, float& XMAX,
           float& XMIN, std::int32_t& IMAX, std::int32_t& IMIN);
// Minimum and maximum of X(1..N) (0 and 0 for N < 1).
void FMIMA3(std::span<const float> X, std::int32_t N, float& XMIN, float& XMAX);

// The statistics of one series as the table prints them.
struct SeriesStatistics {
  float minimum = 0, maximum = 0, mean = 0, sd = 0, skewness = 0, kurtosis = 0;
  std::int32_t imin = 0, imax = 0;
};
// MOMENT and TSTAT over X(1..N): TSTAT's mean and standard deviation replace MOMENT's.
SeriesStatistics series_statistics(std::span<const float> X, std::int32_t N);
// One line of the statistics table in FORMAT 1 or 2 for series ISER named NAME.
std::string statistics_line(std::int32_t FORMAT, std::int32_t ISER, const SeriesStatistics& s,
                            std::string_view NAME);

}  // namespace orva
