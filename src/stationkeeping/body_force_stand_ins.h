// The coupling and positioning-element dispatchers as the dynamic force sum calls them for a
// body. Their models are not built yet: each is silent with zero results while the body has
// nothing for it, and otherwise reports "*** ERROR ***  OPTION NOT YET IMPLEMENTED :" with its
// name and sets ierr -1.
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

// The positioning elements and thrusters of body IBODY: F (9 doubles, the first six the body's
// positioning total in body axes, the last three 0) and FTHR (6 singles, the thrusters' share).
// GAMMA the body's transformation matrix, STATE its motion record, VELLOC its body-axis
// velocities; SWITCHES its force-component switch row; ISTORE bit 0 stores results; ITER 0 lets
// element and thruster states advance.
void FOPOSI(std::span<std::int32_t> IWA, std::int32_t IBODY, std::span<const double> GAMMA,
            std::span<const double> STATE, std::span<const double> VELLOC, double TIME, double DT,
            double DTSUB, std::span<const std::int32_t> SWITCHES, std::int32_t ISTORE,
            std::int32_t ITER, std::int32_t ISTEP, std::int32_t ISUB, std::span<double> F,
            std::span<float> FTHR, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
