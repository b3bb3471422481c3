// Wave spectra, wind-sea hindcast, spectral moments, the gamma function and the wave number.
//
// Frequencies are angular frequencies (rad/s); heights and depths in the system's length unit;
// every value is single precision. Each spectrum function returns its ordinate at W; ordinates
// below 1e-10 (1e-9 for OCSPEC) come back as exactly 0, and exponent arguments beyond 160 give
// 0 instead of an overflow. Parameters that a routine replaces by its default are written back
// into the caller's variable.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Bretschneider: S = HS^2/(4 T^4) W^-5 exp(-1/(T W)^4).
float BRSPEC(float HS, float T, float W);

// Pierson-Moskowitz: two-parameter (MODE != 2, from HS and T) or one-parameter (MODE = 2, from
// HS and G, the gravity of the system's units, so that HS in feet gives the same sea; T unused).
// A W that is not positive is replaced by 1e-4 and written back.
float PMSPEC(float HS, float T, float& W, std::int32_t MODE, float G);

// JONSWAP with peak frequency WP. Defaults for parameters that are not positive, written back:
// ALPHA 0.008, BETA 1.25, GAMMA 3.3, SIGA 0.07, SIGB 0.09.
float JOSPEC(float WP, float& ALPHA, float& BETA, float& GAMMA, float& SIGA, float& SIGB,
             float W, float G);

// Scott spectrum (Darbyshire form) around WP. Defaults for parameters that are not positive,
// written back: P1 0.214, P2 0.065, P3 0.26, P6 -0.26, P7 1.65. Parameters with P3 + P6 < 0
// would take a root of a negative number inside the band: they are refused with a report on
// LUNPRI, ierr = -1 and an ordinate of 0. ierr is left as it was otherwise.
float DSSPEC(float& P1, float& P2, float& P3, float HS, float WP, float& P6, float& P7, float W,
             std::int32_t LUNPRI, std::int32_t& ierr);

// Ochi-Hubble double-peak spectrum from two components (HS, WM, LAMBDA). The ordinate at a
// frequency that is not positive is 0. A LAMBDA that makes the gamma function meet a pole
// stops the program (GAMMF prints the reason).
float OCSPEC(std::span<const float> HS, std::span<const float> WM,
             std::span<const float> LAMBDA, float W);

// Tabulated spectrum: FS holds N ascending frequencies followed by their N ordinates. 0 outside
// the table; linear interpolation inside. IPOS is the interval to start the search at (1 for a
// first call) and returns the interval used, so a caller stepping upward keeps it; a W below
// that interval's start searches from the first interval again.
float MESPEC(std::span<const float> FS, float W, std::int32_t& IPOS, std::int32_t N);

// Significant wave height and period of a wind sea from wind speed U and fetch F (deep-water
// hindcast relations; gravity fixed at 32.16, so foot and second units). No wind gives 0.
float SIGH(float U, float F);
float SIGT(float U, float F);

// Spectral moments m0..m4 of a tabulated spectrum S by the trapezoidal rule, and the bandwidth
// parameter EPS2. IOPT 1: frequencies F1 + (i-1) DF; IOPT 2: frequencies F(1..N); any other
// value continues the equidistant grid where the previous call's grid ended. ierr = 0.
void MOMENT(std::span<const float> S, std::span<const float> F, float F1, std::int32_t N,
            float DF, std::int32_t IOPT, float& M0, float& M1, float& M2, float& M3, float& M4,
            float& EPS2, std::int32_t LUNPRI, std::int32_t& ierr);
// Forgets where the last MOMENT grid ended (a fresh program's state).
void reset_moment();

// Gamma(X + 1). At a pole (X a negative integer) prints the reason on the terminal, sets
// ierr = -1 and returns 0: the caller stops the run. ierr is left as it was otherwise.
float GAMMF(float X, std::int32_t& ierr);

// Wave number k of angular frequency W in depth H: k tanh(k H) = W^2 / G, by Newton's method
// from the deep-water value (returned at once when the deep-water wave length is below 0.3 H).
// ierr = 0 on success; 1 (warning, reported on LUNPRI with the last values) when 25 steps do not
// converge, returning the last iterate; -1 when H or G is not positive (k is then 0).
float WAVNUM(float PI, float W, float G, float H, std::int32_t LUNPRI, std::int32_t& ierr);

}  // namespace orva
