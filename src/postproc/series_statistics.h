// Statistics of a time series: moments, class densities and local peaks (MOMCUM, HISTO, MAXIMA)
// and the accumulating statistics kernel over one or more series (TSSTAT). Single precision.
//
// Statistics record (5 reals): number of values, mean, variance, skewness, excess (kurtosis
// minus 3). Peak record (8 reals): fields 1-5 as the statistics record of the peaks, 6 the
// extreme of the series just processed, 7 the extreme over all series, 8 the mean of the
// series' extremes; finalisation puts the overall extreme in 6 and the mean extreme in 7.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Moments of X(1..N) about REF into STAT(1..5); zeros for no values, fields 3-5 zero when the
// variance is at most 1.0E-8.
void MOMCUM(std::int32_t N, std::span<const float> X, std::span<float> STAT, float REF);

// Probability densities of X(1..N) in NCL classes from XCMIN * SIGMA to XCMAX * SIGMA: class i
// holds lower <= x < lower + dx; values outside every class are counted nowhere. XMID gets the
// class midpoints, DENS the densities (count / (N dx)).
void HISTO(std::span<const float> X, std::int32_t N, float SIGMA, std::int32_t NCL, float XCMIN,
           float XCMAX, std::span<float> XMID, std::span<float> DENS);

// Local maxima (ISIGN +1) or minima (ISIGN -1) of X(1..N) in order into PEAKS, their number in
// NP: X(j) rises or stays from X(j-1) and falls to X(j+1), so a flat top counts once, at its
// last sample. XEXT is the largest (smallest) of X(1) and the peaks; 0 for no values.
void MAXIMA(std::int32_t ISIGN, std::span<const float> X, std::int32_t N, std::span<float> PEAKS,
            std::int32_t& NP, float& XEXT);

// Statistics kernel. ICOUNT is the call counter; IHIST 0 no densities, 1 densities of this
// series, 2 also accumulated over the series with cumulative distributions at finalisation;
// IMOM > 0 computes the moments. XCMIN, XCMAX (standard deviations about the mean) are shifted
// by mean/sigma of the first series into the kernel state, not in the caller's variables.
// DENS, DENMIN, DENMAX and STAT, STMIN, STMAX are the series' own densities and records;
// the AC.. arrays accumulate; CUMS, CUMMIN, CUMMAX get the cumulative distributions. WORK holds
// the peaks (N/2 values). ierr is set 0.
void TSSTAT(std::int32_t& ICOUNT, std::int32_t IHIST, std::int32_t IMOM, std::int32_t N,
            std::span<const float> X, std::int32_t NCL, float XCMIN, float XCMAX,
            std::span<float> XMID, std::span<float> DENS, std::span<float> DENMIN,
            std::span<float> DENMAX, std::span<float> ACDENS, std::span<float> ACDMIN,
            std::span<float> ACDMAX, std::span<float> STAT, std::span<float> STMIN,
            std::span<float> STMAX, std::span<float> ACSTAT, std::span<float> ACSMIN,
            std::span<float> ACSMAX, std::span<float> CUMS, std::span<float> CUMMIN,
            std::span<float> CUMMAX, std::span<float> WORK, std::int32_t LUNPRI,
            std::int32_t& ierr);

}  // namespace orva
