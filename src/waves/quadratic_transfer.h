// Second-order wave loads from quadratic transfer functions (QTFs): how a QTF table is read and
// evaluated at a pair of wave directions, how it converts to and from a mean drift table, and
// how an evaluated QTF and the complex wave amplitudes give a force series.
//
// A QTF table is one real array: NFR frequencies (ascending, rad/s), NQDIR directions
// (ascending, radians, body-relative), then per degree of freedom a block of complex values
// (real, imaginary) at a word position BLOCKS(d), present when FLAGS(d) is 1. A block keeps each
// pair of frequencies (i <= j) and of directions (k <= l) once, in the order of
// QTF_PACKED_INDEX::IPRQTF with the directions as its first pair: NFR2 is 1 when only the
// diagonal (one value per frequency) is kept, else NFR; NQDIR2 is 1 when each direction is kept
// only with itself (read as the pair (k, 1)), else NQDIR. MODE 1 is a difference-frequency QTF,
// any larger value a sum-frequency one.
//
// Wave amplitudes and the frequency grid are those of the FFT pre-generation: NT samples,
// NBINS = NT/2 + 1 complex bins, bin m at m DW, NWASP components from bin K (component j at
// (K + j - 1) DW), NDIR directions, amplitudes A(i, j) direction fastest.
#pragma once

#include <complex>
#include <cstdint>
#include <span>

namespace orva {

// The QTF of one degree of freedom (its block BLOCK) at wave directions BETA1 and BETA2 for
// every frequency pair (i, d): OUT((i - 1) g + d), i = 1..NFR, d = 1..g, g = NFR for kinds 11
// and 21 and NFR2 for kinds 12 and 22.
//  11: the mean of the real diagonal values at i and d, interpolated linearly at BETA1;
//  12: the complex value (i, d) at BETA1 (conjugated for d < i in mode 1);
//  21: the mean of the complex diagonal values at (BETA1, BETA2);
//  22: the complex value (i, d) at (BETA1, BETA2).
// A direction on the last table direction uses the last interval. Errors (ierr -1): a kind other
// than 11, 12, 21, 22 (label 10, a line naming it); kinds 21 and 22 on a table of one direction,
// kinds 12 and 22 on a table without all frequency pairs (NFR2 != NFR), a value outside BLOCK,
// or a failing interpolation: ERRMES "QTFDEF" at the kind's label, 100 (11), 200 (12), 300 (21),
// 400 (22). Values before the failure stay written.
void QTFDEF(float BETA1, float BETA2, std::int32_t KIND, std::int32_t MODE, std::int32_t NFR,
            std::int32_t NFR2, std::int32_t NQDIR, std::int32_t NQDIR2,
            std::span<const float> QDIR, std::span<const float> BLOCK,
            std::span<std::complex<float>> OUT, std::int32_t LPU, std::int32_t& ierr);

// Conversion between a QTF and a mean drift table (NDIR directions by NFR frequencies, real
// blocks direction fastest, the same head as the QTF). IDIR 1: the drift table from the QTF's
// diagonal (real parts); IDIR 2: a diagonal QTF (NQDIR2 = NFR2 = 1) from the drift table. The
// target's counts, six block positions and six flags are written, and its head copied. The drift
// blocks of a diagonal QTF keep the QTF's packing (h + (q - h - 1)/2 + 1, h the head's words), so
// that IDIR 2 then 1 returns the table as it was; those of a full QTF lie one after another from
// word h + 1, NDIR NFR words per degree of freedom, within h + 6 NDIR NFR words. Cannot fail:
// values whose positions fall outside the arrays given are left out (read as 0).
void QTFDRI(std::int32_t IDIR, std::int32_t& NDIR, std::int32_t& NFRD,
            std::span<std::int32_t> DBLOCKS, std::span<std::int32_t> DFLAGS,
            std::span<float> DRIFT, std::int32_t& NQDIR, std::int32_t& NQDIR2,
            std::int32_t& NFR, std::int32_t& NFR2, std::span<std::int32_t> QBLOCKS,
            std::span<std::int32_t> QFLAGS, std::span<float> QTF);

// The force series of the evaluated QTF EVAL (NFR x NFR, the second frequency fastest, over the
// frequencies QFREQ) for the wave directions S and V of the amplitudes A: the QTF is resampled
// once on NQ x NQ regular nodes (G, row fastest, node r at (r - 1) QFREQ(NFR)/(NQ - 1)) and read
// at each component's nearest node. Components are those of bins FIRST .. LAST (1-based: FIRST =
// K + 1); in the sum modes LAST is lowered to NBINS/2 + 1 when it lies above (the caller's value
// changes). OUT (NBINS complex, cleared first) returns NT = 2 NBINS - 2 real samples in its first
// NT reals; a diagonal value D on a regular wave of amplitude a gives D a^2. Allocates nothing.
// Errors (ierr -1): NQ < 2, NFR < 1, or tables that do not hold the counts (label 100); a failing
// interpolation (label 200); a failing FFT (label 610); all under ERRMES "QTFFOR".
void QTFFOR(std::span<const std::complex<float>> A, std::int32_t NDIR, std::int32_t S,
            std::int32_t V, std::int32_t K, std::int32_t NBINS,
            std::span<const std::complex<float>> EVAL, std::span<const float> QFREQ,
            std::int32_t NFR, std::int32_t FIRST, std::int32_t& LAST, std::int32_t MODE, float DW,
            std::span<std::complex<float>> OUT, std::int32_t NQ,
            std::span<std::complex<float>> G, std::int32_t LPU, std::int32_t& ierr);

// Second-order force series of one body from its QTF (kind KIND, sizes NFR, NFR2, NQDIR, NQDIR2,
// mode MODE, blocks at BLOCKS(1..6) of QTF), added into the NCH slots of OUT (NT + 2 reals
// each): a channel whose code ends in 1..6 receives that degree of freedom, summed over the wave
// directions (kinds 11, 12: each direction with itself, and only one direction allowed; 21, 22:
// every pair of directions). Sum-frequency QTFs also add the ringing load of the NCYL cylinders
// of CYL (four reals each). The sea (amplitudes A, directions DIR, frequency pair FREQ) is moved
// to (X, Y) and turned by HEADING during the call and restored on success. EVAL: NFR^2 complex;
// G: NQ^2 complex; FWORK: NT/2 + 1 complex; KWORK: NT/2 + 1 complex and RWORK 13 NT reals for
// the ringing. UNUSED is not read. Errors (ierr -1, ERRMES "WAVQTF"): the phase shifts (110);
// a wave direction outside the QTF's, a short-crested sea with kind 11 or 12 ("*** ERROR,
// Linear superposition of QTF forces in" / "short crested seas is not allowed"), or a failing
// QTFDEF, QTFFOR or RING3 (112).
void WAVQTF(std::int32_t NT, float GRAV, float RHOW, float DEPTH, float X, float Y, float HEADING,
            std::int32_t K, std::int32_t NBINS, std::int32_t NWASP, std::int32_t NDIR,
            std::span<float> DIR, std::span<std::complex<float>> A, std::span<const float> FREQ,
            std::int32_t NCH, std::span<const std::int32_t> CODES, std::int32_t KIND,
            std::int32_t NFR, std::int32_t NFR2, std::int32_t NQDIR, std::int32_t NQDIR2,
            std::int32_t MODE, std::span<const std::int32_t> BLOCKS, std::span<const float> QTF,
            std::span<const float> CYL, std::int32_t NCYL, std::int32_t UNUSED,
            std::span<std::complex<float>> EVAL, std::int32_t NQ,
            std::span<std::complex<float>> G, std::span<float> OUT,
            std::span<std::complex<float>> FWORK, std::span<std::complex<float>> KWORK,
            std::span<float> RWORK, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
