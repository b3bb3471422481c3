// Word positions of the dynamic program's simulation parameters that the wave generation reads
// and writes: the integer parameters (store array 650) and the real ones (store array 658).
#pragma once

#include <cstdint>

#include "base/record_layout.h"

namespace orva::simpar {

// --- Integer simulation parameters ---------------------------------------------------------
#define ORVA_SIMPAR_INTEGERS(X)                                                             \
  X(METWAV, 2)           /* wave method: 1 FFT, 2 FFT and cosine series, 3 cosine series */ \
  X(kSeed, 3)            /* seed of the random phases */                                    \
  X(kHalfLength, 4)      /* NT / 2 + 1, the bins of a real series */                        \
  X(kAmplitudeOption, 5) /* 2: random amplitudes, else fixed */                             \
  X(NWT1, 6)             /* cosine-series frequencies of the wind sea (method 3) */         \
  X(NWT2, 7)             /* cosine-series frequencies of the swell (method 3) */            \
  X(NT, 16)              /* FFT length, a power of two */                                   \
  X(kWindFftFirst, 17)   /* first FFT bin of the wind sea */                                \
  X(kSwellFftFirst, 18)  /* first FFT bin of the swell */                                   \
  X(kWindFftCount, 19)   /* FFT frequencies of the wind sea */                              \
  X(kSwellFftCount, 20)  /* FFT frequencies of the swell */                                 \
  X(kWindCosFirst, 21)   /* first cosine-series index of the wind sea */                    \
  X(kSwellCosFirst, 22)  /* first cosine-series index of the swell */                       \
  X(kWindCosCount, 23)   /* cosine-series frequencies of the wind sea */                    \
  X(kSwellCosCount, 24)  /* cosine-series frequencies of the swell */
namespace integers {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SIMPAR_INTEGERS)
}  // namespace integers

// Wave methods (METWAV).
inline constexpr std::int32_t kFftOnly = 1;
inline constexpr std::int32_t kFftAndCosine = 2;
inline constexpr std::int32_t kCosineOnly = 3;

// --- Real simulation parameters ------------------------------------------------------------
#define ORVA_SIMPAR_REALS(X)     \
  X(DT, 1)       /* time step */ \
  X(kFftStep, 8) /* frequency step of the FFT grid */
namespace reals {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SIMPAR_REALS)
}  // namespace reals

}  // namespace orva::simpar
