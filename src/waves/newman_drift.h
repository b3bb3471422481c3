// Slowly varying second-order wave force of one body by Newman's approximation, from its mean
// drift (or drift damping) coefficients: the directional sea reduced to one complex amplitude
// and one equivalent coefficient per frequency, and the force series built by two inverse FFTs
// per sign of the coefficient.
#pragma once

#include <complex>
#include <cstdint>
#include <span>

namespace orva {

// The force series of the NWASP components C (complex, placed from bin K of the NBINS = NT/2 + 1
// bins) with the coefficients D: positive and negative coefficients each give one sum whose
// squared envelope, 1/2 (p^2 + q^2), is added (positive) or subtracted (negative); pairs of
// opposite sign add nothing. A regular wave of amplitude A with coefficient D gives D A^2.
// OUT (NT + 2 reals): the series in its first NT reals, its mean removed when IMEAN is 1;
// B (NT + 2 reals): the series before that; WORK: one slot of NT + 2 reals.
// Errors (ierr -1, ERRMES "NEWMAN"): NWASP < 1 (8010); IMEAN not 0 or 1, NT or NBINS < 1, or
// components that do not fit the bins or arrays (100); a failing shift or FFT (210 to 245).
void NEWMAN(std::int32_t IMEAN, std::int32_t NT, std::int32_t K, std::int32_t NBINS,
            std::int32_t NWASP, std::span<const std::complex<float>> C, std::span<const float> D,
            std::span<float> OUT, std::span<float> B, std::span<float> WORK, std::int32_t LPU,
            std::int32_t& ierr);

// Drift force of one body and one sea by METHOD 2 (Newman's approximation): NCH2F series
// (codes CODES, last digit 1..6 the degree of freedom, others a zero series) into the slots of
// OUT (NT + 2 reals each). The sea: NWASP frequencies from FREQ(2) in steps FREQ(1) placed from
// bin K, NDIR global directions DIR and amplitudes A (direction fastest), shifted to (X, Y) and
// turned by HEADING during the call and restored on success. The coefficients: NTFDIR
// body-relative directions CDIR, NTFF frequencies CFREQ, real blocks (direction fastest) at the
// word positions BLOCKS(1..6) of TABLE, held at the last frequency above it. S1, S2, S5: NWASP
// complex work each; CWORK one slot (NBINS complex), RWORK NT + 2 reals.
// METHOD other than 1 and 2: zero series, ierr 0. NCH2F < 1: warning (ierr 1, label 100).
// Errors (ierr -1, ERRMES "WAVF2"): NWASP < 1 (8010); NDIR < 1, NT or NBINS < 1, arrays that do
// not hold the counts (100); the phase shift or a direction outside CDIR (110); METHOD 1 or the
// amplitude sum (200); the energy sum (250); the coefficient sum (450); NEWMAN (500); the shift
// back (600).
void WAVF2(std::int32_t METHOD, std::int32_t NT, float GRAV, float DEPTH, float X, float Y,
           float HEADING, std::int32_t K, std::int32_t NBINS, std::int32_t NWASP,
           std::int32_t NDIR, std::span<float> DIR, std::span<std::complex<float>> A,
           std::span<const float> FREQ, std::int32_t NCH2F, std::span<const std::int32_t> CODES,
           std::int32_t NTFDIR, std::int32_t NTFF, std::span<const std::int32_t> BLOCKS,
           std::span<const float> CDIR, std::span<const float> CFREQ,
           std::span<const float> TABLE, std::span<float> OUT, std::span<std::complex<float>> S1,
           std::span<std::complex<float>> S2, std::span<std::complex<float>> S5,
           std::span<std::complex<float>> CWORK, std::span<float> RWORK, std::int32_t LPU,
           std::int32_t& ierr);

// The same for the drift damping coefficients: NCHWD series, codes ending in 1..9 picking the
// nine blocks BLOCKS(1..9); always Newman's approximation. Errors under "WAVDF".
void WAVDF(std::int32_t NT, float GRAV, float DEPTH, float X, float Y, float HEADING,
           std::int32_t K, std::int32_t NBINS, std::int32_t NWASP, std::int32_t NDIR,
           std::span<float> DIR, std::span<std::complex<float>> A, std::span<const float> FREQ,
           std::int32_t NCHWD, std::span<const std::int32_t> CODES, std::int32_t NTFDIR,
           std::int32_t NTFF, std::span<const std::int32_t> BLOCKS, std::span<const float> CDIR,
           std::span<const float> CFREQ, std::span<const float> TABLE, std::span<float> OUT,
           std::span<std::complex<float>> S1, std::span<std::complex<float>> S2,
           std::span<std::complex<float>> S5, std::span<std::complex<float>> CWORK,
           std::span<float> RWORK, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
