/*
 * Both routines discard the arguments they have no use for and hand their own name, the output
 * unit and ierr to option_not_yet_implemented, leaving the spans untouched.
 */
#include "stationkeeping/positioning_stand_ins.h"

#include "base/errmes.h"

namespace orva {

void ORVADP(std::span<std::int32_t> IWA, double TIME, std::int32_t KSLOT, std::int32_t LPU,
            std::int32_t& ierr) {
  (void)IWA, (void)TIME, (void)KSLOT;
  option_not_yet_implemented("ORVADP", LPU, ierr);
}

void EXDPR(std::span<std::int32_t> IWA, std::int32_t ENTRY, std::int32_t IBDY,
           std::span<const float> XB, std::span<float> XREF, std::span<float> REF,
           std::span<float> VREF, std::int32_t IPRI, std::int32_t& ierr) {
  (void)IWA, (void)ENTRY, (void)IBDY, (void)XB, (void)XREF, (void)REF, (void)VREF;
  // IPRI takes the place LPU has in ORVADP.
  option_not_yet_implemented("EXDPR", IPRI, ierr);
}

}  // namespace orva
