// The coupling dispatcher as the dynamic force sum calls it for a body. Its models are not built
// yet: it reports "*** ERROR ***  OPTION NOT YET IMPLEMENTED :" with its name and sets ierr -1.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace orva {

// The force of coupling ICPL on body IBODY at TIME: the result record RESULT (12 doubles: the
// magnitude, the force in global axes, in body axes and its moment), its six components added to
// group 18 of the body's row of the force-component table FTAB (6 x NSLOT per body) and, when
// IPRI is positive, the coupling's identifier in CHID. STATE, VELLOC and GAMMA hold every body's
// state, body-axis velocities and transformation matrix; the coupling records are reached
// through the work array IWA. ITER 0 commits state; MODULE 2 static, 3 dynamic.
void FOCPL(std::span<std::int32_t> IWA, std::int32_t ITER, std::int32_t IBODY, std::int32_t ICPL,
           std::span<const double> STATE, std::span<const double> VELLOC,
           std::span<const double> GAMMA, double TIME, double DT, std::span<double> RESULT,
           std::int32_t NSLOT, std::span<double> FTAB, std::int32_t IPRI, std::string& CHID,
           std::int32_t MODULE, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
