// Frequency-domain bookkeeping shared by the wave loads: directional sums of complex wave
// amplitudes, plain or weighted by an interpolated transfer function or coefficient table, and
// the shift of the amplitudes from the global origin to a horizontal position.
//
// Amplitudes C hold NDIR directions (fastest) by NFREQ frequencies, single-precision complex;
// frequency j is FREQ(2) + (j - 1) FREQ(1). Directions in radians.
#pragma once

#include <complex>
#include <cstdint>
#include <span>

namespace orva {

// OUT(j), j = 1..NFREQ, from the amplitudes of directions DIR by computation code ICODE:
//  1 sum over directions of c; 2 sum of |c|^2; 3 sum of H(beta, w) c; 4 sum of |H c|^2;
//  5 sum of D(beta, w^) |c|^2 with w^ the frequency held at the last table frequency;
//  6 sqrt|D| c summed into OUT(j) where D >= 0 and into OUT(NFREQ + j) where D < 0;
//  7 sum of sqrt(D) c, the complex principal root.
// H (complex) and D (real) are tables of NTFDIR ascending directions TFDIR (fastest) by NTFF
// ascending frequencies TFFREQ; codes 1 and 2 read no table, 3 and 4 H, 5 to 7 D. With one
// table direction every wave direction must lie within 0.01 rad of it. Errors (ierr -1, ERRMES
// "UNDIRC"): a code outside 1..7 (label 10, a line naming it), no table direction (50), a wave
// direction away from a single table direction (305), a failing interpolation (315/340,
// 412/440, 510/530, 610/630, 715/740: one table direction / several). Values already written
// stay.
void UNDIRC(std::int32_t ICODE, std::int32_t NDIR, std::span<const float> DIR,
            std::int32_t NFREQ, std::span<const float> FREQ,
            std::span<const std::complex<float>> C, std::int32_t NTFDIR,
            std::span<const float> TFDIR, std::int32_t NTFF, std::span<const float> TFFREQ,
            std::span<const std::complex<float>> H, std::span<const float> D,
            std::span<std::complex<float>> OUT, std::int32_t LPU, std::int32_t& ierr);

// Moves the amplitudes C (changed in place) to the point (X, Y): c(i, j) times
// exp(-i k_j (X cos beta_i + Y sin beta_i)), k_j the wave number of frequency j in depth DEPTH.
// A zero frequency is left as it is. A wave number that does not converge (or none at all for a
// positive frequency) gives ierr -1 after WAVNUM's report; the amplitudes before it are shifted.
// ierr is left as it came otherwise. PHAPOS at (-X, -Y) undoes the shift.
void PHAPOS(float GRAV, float DEPTH, float X, float Y, std::int32_t NFREQ, std::int32_t NDIR,
            std::span<const float> DIR, std::span<std::complex<float>> C,
            std::span<const float> FREQ, std::int32_t LPU, std::int32_t& ierr);

// The same with the wave numbers WK(1..NFREQ) given and the direction table T of NDIR rows in
// three columns (direction, sine, cosine): c(i, j) times exp(-i k_j (A T(i, 3) + B T(i, 2))).
void PHAPO2(float A, float B, std::int32_t NFREQ, std::int32_t NDIR, std::span<const float> T,
            std::span<std::complex<float>> C, std::span<const float> WK);

}  // namespace orva
