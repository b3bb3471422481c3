/*
 * Answers a coupling call with a zeroed result record and an error report, so the caller receives
 * no force and a failure in ierr.
 */
#include "stationkeeping/body_force_stand_ins.h"

#include <algorithm>

#include "base/errmes.h"

namespace orva {

namespace {
using I32 = std::int32_t;
}  // namespace

void FOCPL(std::span<I32> IWA, I32 ITER, I32 IBODY, I32 ICPL, std::span<const double> STATE,
           std::span<const double> VELLOC, std::span<const double> GAMMA, double TIME, double DT,
           std::span<double> RESULT, I32 NSLOT, std::span<double> FTAB, I32 IPRI, std::string& CHID,
           I32 MODULE, I32 LPU, I32& ierr) {
  (void)IWA, (void)ITER, (void)IBODY, (void)ICPL, (void)STATE, (void)VELLOC, (void)GAMMA;
  (void)TIME, (void)DT, (void)NSLOT, (void)FTAB, (void)IPRI, (void)CHID, (void)MODULE;
  // Called only for a coupling the body has.
  std::fill(RESULT.begin(), RESULT.end(), 0.0);
  // RESULT is cleared before this report, so a caller that reads it despite the failure finds
  // zeros.
  option_not_yet_implemented("FOCPL", LPU, ierr);
}

}  // namespace orva
