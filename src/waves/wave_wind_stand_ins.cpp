/*
 * Supplies a callable WAVQTF with its full argument list, so callers compile and link against it,
 * while a run that reaches it gets an error status instead of forces.
 */
#include "waves/wave_wind_stand_ins.h"

#include "base/errmes.h"

namespace orva {

// The casts to void keep the unused arguments from raising compiler warnings. No span is read or
// written here, so OUT keeps whatever the caller had in it.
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
            std::span<float> RWORK, std::int32_t LPU, std::int32_t& ierr) {
  (void)NT, (void)GRAV, (void)RHOW, (void)DEPTH, (void)X, (void)Y, (void)HEADING, (void)K;
  (void)NBINS, (void)NWASP, (void)NDIR, (void)DIR, (void)A, (void)FREQ, (void)NCH, (void)CODES;
  (void)KIND, (void)NFR, (void)NFR2, (void)NQDIR, (void)NQDIR2, (void)MODE, (void)BLOCKS;
  (void)QTF, (void)CYL, (void)NCYL, (void)UNUSED, (void)EVAL, (void)NQ, (void)G, (void)OUT;
  (void)FWORK, (void)KWORK, (void)RWORK;
  // ierr must be tested after the call, since an unchanged OUT looks the same as a zero force.
  option_not_yet_implemented("WAVQTF", LPU, ierr);
}


}  // namespace orva
