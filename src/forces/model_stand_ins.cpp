/*
 * Answers five model calls of the force sum alike, whatever their inputs: the outputs are set to
 * zero, then the routine's name, LPU and ierr go to option_not_yet_implemented.
 */
#include "forces/model_stand_ins.h"

#include <algorithm>

#include "base/errmes.h"

namespace orva {

namespace {
using I32 = std::int32_t;

// Fills each span with zeros of its own element type, so FOEXT can pass doubles and singles in one
// call. The spans are copied but refer to the caller's storage; an empty one is left alone.
template <class... Spans>
void clear(Spans... s) {
  (std::fill(s.begin(), s.end(), typename decltype(s)::value_type{}), ...);
}
}  // namespace

void FOEXT(std::span<I32> IWA, I32 IBODY, I32 J, double DT, double DTSUB, I32 IT, I32 ISUB,
           I32 ISTEP, std::span<double> F, std::span<float> X, I32 LPU, I32& ierr) {
  (void)IWA, (void)IBODY, (void)J, (void)DT, (void)DTSUB, (void)IT, (void)ISUB, (void)ISTEP;
  // F and X are zeroed before the report, so a caller that adds them before it looks at ierr adds
  // nothing left over from an earlier call.
  clear(F, X);
  option_not_yet_implemented("FOEXT", LPU, ierr);
}

void GETWIND_WT(double TIME, std::span<const double> STATEW, std::span<const double> GAMMA,
                I32 MODEL, std::span<float> VEL, I32 LPU, I32& ierr) {
  (void)TIME, (void)STATEW, (void)GAMMA, (void)MODEL;
  clear(VEL);
  option_not_yet_implemented("GETWIND_WT", LPU, ierr);
}

void GETWIND_VWT(double TIME, std::span<const double> STATEW, std::span<const double> GAMMA,
                 std::span<const double> GAMMA2, I32 MODEL, std::span<float> VEL, I32 LPU,
                 I32& ierr) {
  (void)TIME, (void)STATEW, (void)GAMMA, (void)GAMMA2, (void)MODEL;
  clear(VEL);
  option_not_yet_implemented("GETWIND_VWT", LPU, ierr);
}

void ORVA2_SENKIL(I32 IPROG, I32 IENTER, double TIME, std::span<const float> VEL, double DTSUB,
                  I32 IBODY, std::span<double> W, I32 ISTORE, I32 LPU, I32& ierr) {
  (void)IPROG, (void)IENTER, (void)TIME, (void)VEL, (void)DTSUB, (void)IBODY, (void)ISTORE;
  clear(W);
  option_not_yet_implemented("ORVA2_SENKIL", LPU, ierr);
}

void ORVA2_VTURB(I32 IPROG, I32 IENTER, double TIME, std::span<const float> VEL, double DTSUB,
                 I32 IBODY, I32 IOTHER, std::span<double> W, I32 ISTORE, I32 LPU, I32& ierr) {
  (void)IPROG, (void)IENTER, (void)TIME, (void)VEL, (void)DTSUB, (void)IBODY, (void)IOTHER;
  (void)ISTORE;
  clear(W);
  option_not_yet_implemented("ORVA2_VTURB", LPU, ierr);
}

}  // namespace orva
