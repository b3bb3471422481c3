/*
 * Both functions ignore the element and body data, clear the result span and then report failure
 * through one shared helper, so a caller sees an error status together with zero forces.
 */
#include "stationkeeping/positioning_model_stand_ins.h"

#include <algorithm>

#include "base/errmes.h"

namespace orva {

using I32 = std::int32_t;

// KELM and RELM are writable but stay untouched, whatever ITER says.
void FOELM2(double TIME, std::span<I32> KELM, std::span<float> RELM, std::span<const double> STATE,
            std::span<const double> GAMMA, std::span<const double> VELLOC,
            std::span<double> RESULT, I32 ITER, I32 IHLA, I32 IVIS, I32 MODULE, I32 IBODY,
            I32 NOBJ, I32 LPU, I32& ierr) {
  (void)TIME, (void)KELM, (void)RELM, (void)STATE, (void)GAMMA, (void)VELLOC, (void)ITER;
  (void)IHLA, (void)IVIS, (void)MODULE, (void)IBODY, (void)NOBJ;
  // Clears the span's full length, so no values from an earlier element remain.
  std::fill(RESULT.begin(), RESULT.end(), 0.0);
  option_not_yet_implemented("FOELM2", LPU, ierr);
}

void FOELM3(double TIME, std::span<I32> KELM, std::span<float> RELM, std::span<const double> STATE,
            std::span<const double> GAMMA, std::span<const double> VELLOC,
            std::span<double> RESULT, I32 ITER, I32 IHLA, I32 IVIS, I32 MODULE, I32 IBODY,
            I32 NOBJ, I32 LPU, I32& ierr) {
  (void)TIME, (void)KELM, (void)RELM, (void)STATE, (void)GAMMA, (void)VELLOC, (void)ITER;
  (void)IHLA, (void)IVIS, (void)MODULE, (void)IBODY, (void)NOBJ;
  std::fill(RESULT.begin(), RESULT.end(), 0.0);
  // The status reaches the caller only through ierr; nothing is thrown or returned here.
  option_not_yet_implemented("FOELM3", LPU, ierr);
}

}  // namespace orva
