// Wave elevation and water-particle kinematics of the whole simulation at one point, pre-generated
// by one inverse FFT per channel from the Fourier components of the wind sea and the swell.
#pragma once

#include <complex>
#include <cstdint>
#include <span>

namespace orva {

// The seas as drawn by the wave set-up: NW1 wind-sea frequencies x NDIR1 directions (A1, direction
// fastest, going-to directions DIR1 in radians) and NW2 swell frequencies x NDIR2 directions.
// FREC = (dw, first and last wind-sea frequency, first and last swell frequency).
struct WaveSeas {
  std::int32_t NW1 = 0, NW2 = 0, NDIR1 = 0, NDIR2 = 0;
  std::int32_t IOFF1 = 0, IOFF2 = 0;  // wind-sea (swell) frequency i lands on line i + IOFF
  std::span<const float> DIR1, DIR2;
  std::span<const std::complex<float>> A1, A2;
  std::span<const float> FREC;
};

// Fills NCHEL elevation channels (codes ICHEL: 0 total, j direction j, negative none) and NCHVA
// velocity/acceleration channels (codes ICHVA: 10 j + c, c = 1..3 velocity x, y, z, 4..6
// acceleration; j = 0 the total; ICHVA(1) >= 10001 the fixed layout of the six totals) at
// (X, Y, Z) in depth D. Each column of OUTEL and OUTVA holds NF complex lines (line m at
// (m - 1) dw), room for NT + 2 reals, and leaves with the NT real samples of its series.
// ierr 0; 1 after a warning (Z above the surface is taken as 0; no channels); -1 on error, with
// ERRMES "WAVEVA" at the current label, including a wave number that does not converge.
void WAVEVA(std::int32_t NT, float G, float D, float X, float Y, float Z, std::int32_t NF,
            const WaveSeas& seas, std::int32_t NCHEL, std::int32_t NCHVA,
            std::span<const std::int32_t> ICHEL, std::span<const std::int32_t> ICHVA,
            std::span<std::complex<float>> OUTEL, std::span<std::complex<float>> OUTVA,
            std::int32_t LUNIT, std::int32_t& ierr);

}  // namespace orva
