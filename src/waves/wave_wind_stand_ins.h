// Wave and wind generation of the dynamic program. Not built yet: each call reports "*** ERROR
// ***  OPTION NOT YET IMPLEMENTED :" with the routine's name on LPU and sets ierr -1; the
// dynamic program calls each only for the wave or wind method, or the body, that needs it.
#pragma once

#include <complex>
#include <cstdint>
#include <span>
#include <string_view>

namespace orva {

// Second-order force series of one body from its quadratic transfer function (kind KIND, sizes
// NFR, NFR2, NQDIR, NQDIR2, mode MODE, six blocks at BLOCKS in QTF), with ringing loads from the
// NCYL cylinders of CYL; EVAL the evaluated function, G the NQ x NQ grid; added into OUT.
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
