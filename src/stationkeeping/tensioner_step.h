// Passive tensioners whose pretension changes during a simulation, and the distance of a point
// from a line.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace orva {

// For every coupling point with a tensioner (KCPT word 18) and a coupling (word 11): ramps the
// current pretension towards its target at the rate PT_FDT from the time of its last update to
// TIME, without passing the target, and when it moved rebuilds the coupling's tensioner
// characteristic (PTCHA1, stiffness PT_K0 scaled with the pretension) unless the coupling is a
// simple wire. The tensioner's reals lie at IP + 3n + 12 (n = KCPT word 9): the pretension F0
// as read, PT_FDT, PT_K0, STROKE, the target, the current pretension, the time of the last
// update. A failing PTCHA1, or a read pretension F0 of 0 that cannot scale the stiffness:
// ierr -1 and ERRMES "PT_F" label 1000 + k, k counting the tensioners handled in this call.
void PT_F(double TIME, std::int32_t NCPT, std::int32_t NIKCPT, std::span<const std::int32_t> KCPT,
          std::span<float> RCPT, std::int32_t NIKCPL, std::span<const std::int32_t> KCPL,
          std::span<double> RCPL, std::int32_t NRPRI, std::span<const std::string> PRINAM,
          std::span<const std::int32_t> IPRAMT, std::int32_t LPU, std::int32_t& ierr);

// PT_F on the data base in IWA, as the body evaluation calls it (no test print).
void advance_tensioners(std::span<std::int32_t> IWA, double TIME, std::int32_t LPU,
                        std::int32_t& ierr);

// The distance DIST of point P from the line through O with unit direction D, and the
// projection T = (P − O)·D; returns T². A negative rounding remainder under the root counts
// as 0.
float PTL(std::span<const float, 3> P, std::span<const float, 3> O, std::span<const float, 3> D,
          float& DIST, float& T);

}  // namespace orva
