// The wave components that the FFT and cosine-series wave methods evaluate: regular waves moved
// onto the FFT grid or kept as they are, and irregular seas drawn from their spectra with random
// phases (and on request random amplitudes).
//
// Amplitudes are complex (real, imaginary); a table of several directions runs direction
// fastest. The FFT amplitudes are scaled for the suite's inverse FOUR2 (1/sqrt(NT) each way):
// a bin value C gives the series 2 |C| / sqrt(NT) cos(w t + arg C). The simulation parameters
// are the integer and real records 650 and 658 (runadmin/dynamic_arrays.h).
#pragma once

#include <complex>
#include <cstdint>
#include <span>
#include <string_view>

namespace orva {

// Sorts X(1..N) ascending by bubble sort (equal values keep their order); IX returns the
// permutation, from 1..N. N < 1 gives ierr = -1 with a report and ERRMES "BOBL2 ".
void BOBL2(std::int32_t N, std::span<float> X, std::span<std::int32_t> IX, std::int32_t LUNIT,
           std::int32_t& ierr);

// The NREW regular components (amplitude A, period T, phase PHI, global direction DIR) as the
// wave method of ISIMPA takes them:
//  - FFT method: the directions sorted and merged into NDIRG groups (closer than 0.0001 to the
//    group's first direction), each period moved to the nearest grid frequency n dw,
//    dw = 2 pi / (DT NT), and listed on LUNIT; CFFT (NDIRG x the frequencies used, group
//    fastest) sums A sqrt(NT/4) exp(i (PHI - pi/2)) from the first index t. DIRW holds the group
//    directions with their sines and cosines (three blocks of NREW, the places after NDIRG
//    keeping the other sorted directions); FREQ = (dw, t dw, last used frequency); ISIMPA and
//    RSIMPA receive the grid (half length, first index, counts; dw). IWORK: NREW integers.
//  - cosine-series methods: DIRW the directions, sines and cosines, CCOS(k) = A exp(i (PHI -
//    pi/2)), NDIRG = NREW.
// FREQC(2) = 2 pi / T(1). Errors (ierr = -1, ERRMES "WAVFCH"): a failing sort or too few
// components (100), a period longer than 2 DT NT (500, with its two lines), a frequency beyond
// the table's room (500).
void WAVFCH(std::int32_t NREW, std::span<const float> A, std::span<const float> T,
            std::span<const float> PHI, std::span<const float> DIR, std::span<std::int32_t> IWORK,
            std::span<std::int32_t> ISIMPA, std::span<float> RSIMPA, std::int32_t& NDIRG,
            std::span<float> DIRW, std::span<std::complex<float>> CFFT, std::span<float> FREQ,
            std::span<std::complex<float>> CCOS, std::span<float> FREQC, std::int32_t LUNIT,
            std::int32_t& ierr);

// Draws the irregular sea IIRWAV (spectra WAVSP1 and WAVSP2, main direction and spreading
// exponent WADRP1 and WADRP2) for the wave method of ISIMPA; ENV(1) is gravity.
// Per component c (1 wind sea, 2 swell): DIRc the spreading directions with their sines and
// cosines (3 NDIRc), FACc the square roots of their weights, SFc the spectral amplitudes
// sqrt(S wN) on the FFT grid (wN = dw NT / 2; a numeric wind sea NW1 x NDIR1 of them), Cc the
// FFT amplitudes, SCc the cosine-series amplitudes sqrt(2 S dwc) and CSc the cosine-series
// amplitudes (method 2: Cc 2 / sqrt(NT)). The random generator restarts from the seed of ISIMPA
// at every call; draws follow in the order wind-sea phases, wind-sea amplitude factors (option
// 2), swell phases, swell amplitude factors. FREQ = (dw, wind sea's first and last frequency,
// swell's), FREQC = (dw1, wind sea's first and last, swell's, dw2); ISIMPA receives the first
// bins (rounded to the nearest), counts and the half length. IIRWAV's direction counts become
// the ones drawn (a unidirectional sea has one).
// Errors (ierr = -1, ERRMES "WAVFCI" with the label): spectrum 110 or 120 (FFT grid, wind sea
// or swell) and 120 or 320 (cosine-series grid), spreading 210 or 310, numeric spectrum 400, a
// swell below one frequency step 500 (with its two lines), an output too small for its sea at
// the component's label.
void WAVFCI(std::span<std::int32_t> IIRWAV, std::span<const float> WAVSP1,
            std::span<const float> WAVSP2, std::span<const float> WADRP1,
            std::span<const float> WADRP2, std::span<std::int32_t> ISIMPA, std::span<float> RSIMPA,
            std::span<const float> ENV, std::span<float> DIR1, std::span<float> DIR2,
            std::span<std::complex<float>> C1, std::span<std::complex<float>> C2,
            std::span<float> SF1, std::span<float> SF2, std::span<float> FREQ,
            std::span<float> FAC1, std::span<float> FAC2, std::span<std::complex<float>> CS1,
            std::span<std::complex<float>> CS2, std::span<float> SC1, std::span<float> SC2,
            std::span<float> FREQC, std::int32_t LUNIT, std::int32_t& ierr);

// Whether the FFT grid of NT steps of DT (frequency step 2 pi / (NT DT), highest frequency
// pi / DT) holds frequencies of the sea IWASP with parameters WAPAR: its band (the spectrum's own,
// or the first and last of the NF tabulated frequencies of a numerically given sea, code 100)
// must start below pi / DT and end at two grid steps or more. SEA names the sea in the refusal,
// which says the step, its limit and why, on LPU and on ITERM (when positive and not LPU). A
// sea with no waves (a zero height) always fits.
bool fft_step_fits_sea(std::int32_t IWASP, std::span<const float> WAPAR, std::int32_t NF, float G,
                       float DT, std::int32_t NT, std::string_view SEA, std::int32_t LPU,
                       std::int32_t ITERM);

}  // namespace orva
