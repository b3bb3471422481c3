#include "waves/wave_wind_stand_ins.h"

#include "base/errmes.h"
#include "dialogue/menus.h"

namespace orva {

void IMPWIN(std::string_view BODY, std::int32_t IDIM, std::span<const float> RWIN,
            std::span<float> LONG, std::span<float> TRANS, std::int32_t NT, float DT,
            std::int32_t& NCOVER, std::int32_t LPU, std::int32_t& ierr) {
  (void)BODY, (void)IDIM, (void)RWIN, (void)LONG, (void)TRANS, (void)NT, (void)DT;
  NCOVER = 0;
  option_not_yet_implemented("IMPWIN", LPU, ierr);
}

void IMPWAV(float G, float DEPTH, std::span<const float> DIRPAIR, std::span<std::int32_t> IIRWAV,
            std::int32_t& IFLAG, std::span<float> FOURIER, std::int32_t NT, float DT,
            std::int32_t& NCOMP, std::int32_t& NFIRST, std::span<float> FREQ,
            std::int32_t& NSTEPS, std::int32_t& IFILE, std::int32_t& IRESU,
            std::span<std::int32_t, 2> IDWORD, std::int32_t LPU, std::int32_t& ierr) {
  (void)G, (void)DEPTH, (void)DIRPAIR, (void)IIRWAV, (void)FOURIER, (void)NT, (void)DT;
  (void)NCOMP, (void)NFIRST, (void)FREQ, (void)NSTEPS;
  // The question is asked as the import will ask it, so command streams keep their order.
  std::int32_t idef = IFLAG, yes = 0, status = 0;
  YESNO(IFILE, IRESU, IDWORD, "Should wave time series be read from file ?", idef, yes, status);
  if (status < 0) {
    ierr = -1;
    return;
  }
  IFLAG = yes == 1 ? 1 : 0;
  if (IFLAG == 1) option_not_yet_implemented("IMPWAV", LPU, ierr);
}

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
  option_not_yet_implemented("WAVQTF", LPU, ierr);
}


}  // namespace orva
