// General-line forces: the quasi-static solution of every general line system for the bodies'
// present positions, and the storage of the line-end and body forces it gives.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Solves the general line systems of the data base in IWA for the body states of array STATE
// (MODULE 3 the dynamic program, 2 the static program; IDYN 1 the dynamic analysis, 0 the
// static one) at TIME; H divides the node displacement since the previous solution. ISUB and
// ITER open the co-simulation export of the line systems (sub-step 1 of a committing
// evaluation); NEWTIM 1 makes the present node coordinates the previous ones. The line forces
// stay in the data base (six per body, ten results per line end) for the force sums. In the
// dynamic program, when bit 0 of ISTORE is set, every body whose channel group 6 has storage
// option 2 gets the first seven results of its j-th line end in component codes 10j..10j+6 and
// its six totals in codes 1..6 of group 6, at slot IT of the result buffers. ierr 0, or -1 after
// ERRMES "GELIFO" (1000 the solver, 2000 and 2100 the storage of a body's ends and totals).
void GELIFO(std::int32_t MODULE, std::int32_t IDYN, std::span<std::int32_t> IWA, double TIME,
            float H, std::int32_t ISUB, std::int32_t ITER, std::int32_t NEWTIM,
            std::int32_t ISTORE, std::int32_t IT, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
