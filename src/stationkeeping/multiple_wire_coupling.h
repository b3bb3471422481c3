// The multiple wire coupling (type 3): elastic wires from a massless branch point to bodies (a
// bridle or sling). The branch point sits where the wires' pull balances a small weight of one
// force unit; it is found once per evaluation, in the call for the branch's solver wire (KCPL
// word 20), and the other wires of the branch take its results.
#pragma once

#include <cstdint>
#include <span>

#include "stationkeeping/coupling_model.h"

namespace orva {

// The wire's result record for its body. The solver wire's call (which the checks give to the
// wire on the lowest-numbered body, so that it comes first in an evaluation) places the branch
// (RBRA), writes every wire's tension and force (RCPL 6-9) and damping state (RCPL 15-17, KCPL
// 22), breaks wires (failure mode 1) and drops a branch whose intact wires no longer reach two
// bodies (KBRA word 6). A branch that finds no balance in 500 iterations warns (the first 1000
// times in a run) and goes on with its last estimate. Failures (ierr -1, "FOCPL3" label 100):
// not type 3, a wire with neither length nor flexibility left, a singular Newton step, a failed
// publication.
void FOCPL3(const CouplingModel& m, std::int32_t& ierr);

// Half a Newton step of the branch position X towards the balance of the NW wires' pull R
// (without the weight): the stiffness sum of k U Uᵀ plus T / S on the diagonal over the wires
// not skipped, inverted with M3INV. A singular matrix leaves X, prints its lines on LPU and
// gives ierr -1.
void BPPOS(std::span<float> X, std::int32_t NW, std::span<const std::int32_t> SKIP,
           std::span<const float> K, std::span<const float> U, std::span<const float> T,
           std::span<const float> S, std::span<const float> R, std::int32_t LPU,
           std::int32_t& ierr);

}  // namespace orva
