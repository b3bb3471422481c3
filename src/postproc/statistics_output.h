// The report of the statistics analysis (TSPRI2): the statistics of all samples, of the maxima
// and of the minima, and the class tables of their densities and cumulative distributions.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "postproc/stored_series.h"

namespace orva {

// XMID, DENS, DENMIN, DENMAX, CUMS, CUMMIN, CUMMAX hold NCL classes; STAT is the record of all
// samples (count, mean, variance, skewness, excess), STMIN and STMAX those of the minima and
// maxima with the smallest and the largest value sixth. UNIT's first 8 characters head the
// tables. ierr 0, or the status of the continue prompt.
void TSPRI2(bool LPLOT, std::span<const float> XMID, std::span<const float> DENS,
            std::span<const float> DENMIN, std::span<const float> DENMAX,
            std::span<const float> CUMS, std::span<const float> CUMMIN,
            std::span<const float> CUMMAX, std::span<const float> STAT,
            std::span<const float> STMIN, std::span<const float> STMAX, std::int32_t NCL,
            std::string_view UNIT, std::int32_t& IFILE, std::int32_t& IRESU, std::int32_t ITERM,
            const TestPrintTable& test, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
