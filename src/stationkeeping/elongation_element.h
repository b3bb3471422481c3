// The force-elongation positioning element: a line from a point on the body to a point fixed in
// space whose tension is a tabulated function of its elongation plus a damping term. It may
// break, wait for its activation, or (initialisation method 5) hold its tension between the
// table's ends by paying out or hauling in.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// The element of records KELM, RELM (from their first words) on the body with motion record
// STATE (global position in words 1-3, global velocity in 7-9), transformation matrix GAMMA and
// body-axis velocities VELLOC, at TIME: F (6 doubles, body axes, moment about the body origin)
// and its tension TENS. ITER 0 lets a method-5 element keep its new zero-elongation length. In
// the dynamic program (MODULE 3), with IHLA 1 and the element's export flag 1, or with IVIS 1,
// the element's two points and tension go to its object (body IBODY, object number NOBJ). A
// failure: ierr -1 and ERRMES "FOELM1" with the stage label; the force so far stays.
void FOELM1(double TIME, std::span<std::int32_t> KELM, std::span<float> RELM,
            std::span<const double> STATE, std::span<const double> GAMMA,
            std::span<const double> VELLOC, std::span<double> F, double& TENS, std::int32_t ITER,
            std::int32_t IHLA, std::int32_t IVIS, std::int32_t MODULE, std::int32_t IBODY,
            std::int32_t NOBJ, std::int32_t LPU, std::int32_t& ierr);

// Extrapolation warnings of the force-elongation elements printed so far in this run.
std::int32_t elongation_warnings();

}  // namespace orva
