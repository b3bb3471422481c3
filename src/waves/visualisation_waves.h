// The irregular sea of the visualisation wave method: wave components on the wave-number grids
// of a large and a small square patch, wind sea and swell added into one amplitude per grid
// point, the strongest kept and ordered by frequency for the per-step summation.
#pragma once

#include <complex>
#include <cstdint>
#include <span>

namespace orva {

// The K x K grid (K = NX + NY, column by column; entry (j, k) the wave-number vector (KX(j),
// KY(k))) of the two patches: the large one (NX points over LX) in the block j, k <= NX, the
// small one (NY points over LY) in the block j, k > NX. Wave numbers of patch p: (i - 1 - h) dk,
// h = half its point count, dk = 2 pi / its length, the zero replaced by 1e-6. Each entry gets
// the angular frequency W, direction THETA (atan2, in (-pi, pi]), modulus KAPPA and the complex
// amplitude A = sqrt(2 S D V dk^2) e^(i phi) of the wind sea (IWASP1, parameters PAR1,
// direction pair DIR1 = (main direction, cos exponent)) plus the swell (IWASP2 >= 1), energy
// below the band split P going to the large patch and from P on to the small one. Phases from
// RANDOM with seed ISEED: K^2 for the wind sea, then K^2 for the swell when IWASP2 >= 0. NACT
// returns the entries whose modulus exceeds the largest over ICUT; INDX the permutation of the
// K^2 grid indices ordering the moduli increasing. A, W, THETA, KAPPA (K^2), KX, KY (K) and INDX
// (K^2) are provided by the caller. ierr -1 after ERRMES "WAPIRR": a spectrum code WAMSPC
// refuses (120 wind sea, 310 swell), no memory for the phases (100).
void WAPIRR(std::int32_t IWASP1, std::int32_t IWASP2, std::span<const float> PAR1,
            std::span<const float> PAR2, std::span<const float> DIR1,
            std::span<const float> DIR2, float G, float DEPTH, std::int32_t ICUT,
            std::int32_t NX, std::int32_t NY, std::int32_t& NACT, float LX, float LY,
            std::int32_t& ISEED, std::span<std::complex<float>> A, std::span<float> W,
            std::span<float> THETA, std::span<float> KX, std::span<float> KY,
            std::span<float> KAPPA, std::span<std::int32_t> INDX, std::int32_t LUNIT,
            std::int32_t& ierr);

// Once per simulation initialisation of wave method 4: the grid of the chosen sea state (IIRW)
// into store array 785, the NACT active components in increasing frequency into 770 (amplitude,
// large-patch components referred to the patch centre), 780 (w), 781 (directions, cosines,
// sines), 782, 783 (KX, KY), 784 (modulus), and the empty work tables 771, 773, 774, 779, 786;
// array 650 word 25 = NACT, 658 word 11 = 2 pi / (1.41 w*) of the largest amplitude; the
// "Wave Component Data:" table on LPU. ierr -1 after the report: no sea state chosen, no
// component above the cut (a cut factor of 1 or 0 keeps none), a failing definition or
// WAPIRR.
void INIWAV(std::span<std::int32_t> IWA, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
