// Readers of measured series files: a one-column ASCII series (a wave elevation, or the speed of
// a one-dimensional wind) and a wind file of speed and direction pairs. Both are called first in
// count mode (MODE 1) to size the caller's arrays, then in read mode (MODE 2). Both read on the
// ASCII unit of the machine-constant table, open the file read-only and close it before they
// return; every failure is reported to the print unit LPU and the screen unit LSCR and gives
// ierr 1, so that the caller can ask for another name.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace orva {

// The most samples a measured series holds: 2^24, up to which every sample's position in the
// resampling (a real, its index times the ratio of the steps) is exact.
inline constexpr std::int32_t kMostSeriesSamples = 16777216;

// ASCII series file: line 1 NDAT (below 1 taken as 1), line 2 SAMP (seconds), lines 3 and 4
// free text, then the NDAT samples in free format. MODE 1 returns NDAT only (a file of more
// than kMostSeriesSamples values is refused there, before any room is made). MODE 2 returns
// SAMP and the samples into SAMPLES (at most NDAT of them, NDAT as the count mode gave it); a
// file that ends early is no error: NDAT becomes the number of values read and the sample after
// them is set to 0. FILNAM is the name field as the caller holds it, NAMLEN the name's length.
void RASCII(std::int32_t MODE, std::string_view FILNAM, std::span<float> SAMPLES, float& SAMP,
            std::int32_t& NDAT, std::int32_t LPU, std::int32_t LSCR, std::int32_t& ierr,
            std::int32_t NAMLEN);

// Wind time-series file: comment lines (an apostrophe in column 1) and blank lines, then three
// header lines NDAT, SAMP and the format type (2), then NDAT records of speed and direction
// (degrees), the first on a line of its own. Each pair becomes the longitudinal and transverse
// velocity relative to the wind direction RWIN(1) (radians) into VLONG and VTRANS. MODE 1
// checks the header and returns NDAT and SAMP; MODE 2 reads the records too (at most as many as
// VLONG and VTRANS hold).
void REWITI(std::int32_t MODE, std::string_view FILNAM, std::span<const float> RWIN,
            std::span<float> VLONG, std::span<float> VTRANS, float& SAMP, std::int32_t& NDAT,
            std::int32_t LPU, std::int32_t LSCR, std::int32_t& ierr, std::int32_t NAMLEN);

}  // namespace orva
