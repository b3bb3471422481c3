// What runs before every sub-step of the dynamic program: with generic control systems, the
// motions predicted to the sub-step and the controllers stepped (defined with the time loop).
#pragma once

#include <cstdint>
#include <span>

namespace orva {

struct RunViews;

// Before sub-step M (of NEXTRA, length H) of step N (slot KSTEP) at time T. Nothing without
// control systems; a failure: ierr -1 and ERRMES "ORVA_PRE_TIME_STEP" with the stage (100 the
// prediction, 200 the controllers). V: the run's views.
void ORVA_PRE_TIMESTEP(double T, const RunViews& V, std::int32_t N,
                       std::int32_t KSTEP, float DT, std::int32_t M, double H, std::int32_t NEXTRA,
                       std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
