// Sea-state spectra on frequency grids: the mapping of an input spectrum code to an internal
// spectrum, its ordinates on a grid chosen from the spectrum's own band and the caller's limits,
// single ordinates, and a tabulated spectrum interpolated onto a grid.
//
// Angular frequencies in rad per time unit, ordinates in length^2 time per rad; everything is
// single precision, as the grids (counts and first frequencies) depend on float truncation.
// The forms' constants 5.061, 3.11 and 3.86 hold for g = 9.81, whatever G is handed in.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Internal spectrum codes (ISPEC) that WAMSPC produces.
inline constexpr std::int32_t kSpectrumPmTwoParameter = 1;  // PAR = (Hs, T)
inline constexpr std::int32_t kSpectrumPmOneParameter = 2;  // PAR = (Hs)
inline constexpr std::int32_t kSpectrumJonswap = 3;     // PAR = (wp, alpha, beta, gamma, sa, sb)
inline constexpr std::int32_t kSpectrumDoublePeak = 9;  // PAR = (Hs, Tp)
// Length of the internal parameter block PAR.
inline constexpr std::int32_t kSpectrumParameters = 7;

// Maps the input spectrum code IWASP (11, 12, 13 Pierson-Moskowitz; 21, 22, 23 JONSWAP; 24
// double peak) and its input parameters WAPAR to the internal code ISPEC and the block PAR
// (seven reals; the places a code does not use are 0). IOPT = 1 also evaluates the spectrum
// with SISPEC on the grid N, DW, WMIN, WMAX (all in/out as there) into S. Any other code
// (numeric spectra included) gives ierr = -1, a report line and ERRMES "WAMSPC" at label 100; a
// failing SISPEC gives ierr = -1 at label 210. ierr = 0 otherwise. G is the gravity of the
// system's units: the constants of the forms from Hs (JONSWAP's alpha, its peak-enhancement rule,
// the one-parameter Pierson-Moskowitz form) hold 9.81 m/s^2 and are taken to it, so that a sea
// written in feet is the same sea as in metres.
void WAMSPC(std::int32_t IWASP, std::int32_t& N, std::span<const float> WAPAR, std::int32_t IOPT,
            std::int32_t& ISPEC, float G, std::span<float> S, float& DW, float& WMIN, float& WMAX,
            std::span<float> PAR, std::int32_t LUNIT, std::int32_t& ierr);

// The band SISPEC evaluates the internal spectrum ISPEC with parameters PAR on: from WLO to
// WHI (angular frequencies). Parameters that fail the positivity test give false.
bool spectrum_band_edges(std::int32_t ISPEC, std::span<const float> PAR, float G, float& WLO,
                         float& WHI);

// Ordinates S(1..N) of the internal spectrum ISPEC on a grid of step DW, N0 = N on entry:
//  - N0 = 1: one ordinate at WMIN; DW becomes WMIN.
//  - WMIN and WMAX both non-negative (the band case): from the lower of the spectrum's band
//    edge and WMIN snapped down to the grid (never below DW) up to the higher of its upper band
//    edge and WMAX snapped down, at most N0 points; WMIN and WMAX return the grid's ends. A
//    grid shorter than the band gives a warning on LUNIT (ierr stays 0). WMIN 100, WMAX 0 asks
//    for the spectrum's own band.
//  - both negative: the fixed grid |WMIN| + (i - 1) DW, i = 1..N0; WMIN, WMAX become absolute.
//  - one negative and not the other: ierr = -1 with ERRORM "SISPEC" at label 7000.
// Parameters that fail the positivity test (or an unknown code) give one zero ordinate, N = 1.
// PI is the constant pi; NTAB is not used by these codes. The double-peak form (ISPEC 9) fills
// the grid in one call of SPTH1. ierr = 0 otherwise.
void SISPEC(std::span<float> S, std::int32_t& N, float& WMIN, float& WMAX, float& DW,
            std::span<const float> PAR, float G, std::int32_t ISPEC, std::int32_t NTAB, float PI,
            std::int32_t LUNIT, std::int32_t& ierr);

// The ordinate S of the internal spectrum ISPEC at W (the double-peak form by SPTH1 at one
// frequency). Parameters that are not positive (and an unknown code) give S = 0. ierr = 0.
void SPECVI(float& S, float W, std::span<const float> PAR, float G, std::int32_t ISPEC,
            std::int32_t NTAB, std::int32_t LUNIT, std::int32_t& ierr);

// The tabulated spectrum (NW ascending frequencies WTAB, NDIR columns of NW ordinates in STAB)
// on the grid of step DW: from WMIN = max(1, int(WTAB(1)/DW)) DW up to WMAX = K1 DW, K1 the
// grid index at or above WTAB(NW), at most the entry value of N (which bounds the last index,
// not the count). N returns the count (zero or less: nothing is written); S((i - 1) NDIR + j)
// the ordinate of frequency i and column j, interpolated and extrapolated linearly, clipped at
// 0. An empty table gives ierr = -1 with ERRMES "WANSPC" at label 300; ierr = 0 otherwise.
void WANSPC(std::int32_t NW, std::int32_t NDIR, std::span<const float> WTAB,
            std::span<const float> STAB, std::int32_t& N, std::span<float> S, float DW, float& WMIN,
            float& WMAX, std::int32_t LUNIT, std::int32_t& ierr);

}  // namespace orva
