// Winches and user-library heave compensators at the coupling points, advanced to the current
// time at every evaluation of the dynamic program.
//
// A coupling point's winch data (KCPT/RCPT, offsets from IP = KCPT word 1): IP+3 maximum run
// acceleration a, IP+4 maximum run velocity vmax, IP+5 wire that may be added to the drum C,
// IP+6 wire on the drum D, IP+7 run length F (positive = pay-out), IP+8 time of the last
// update, IP+9 run velocity v, IP+10 the user compensator's result, IP+11 reference height,
// then n run intervals (KCPT word 9): n starts, n stops, n run velocities.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Advances every coupling point's heave compensator (KCPT word 10 = 2, a user library) and
// winch (KCPT word 7: 1 predefined running, 2 co-simulation controlled, 3 external controller)
// to TIME:
//  - IWA is the work array: its integer, real, double and text views go to the user routine;
//  - HCOMP_SLOT: the slot of the first coupling point in the user-routine handle table
//    (point w uses slot HCOMP_SLOT + w - 1);
//  - the user routine runs only while ISUB is at most 1 and ITER is not positive;
//  - STATE (12 per body) and TRANS (body-to-global matrices, 9 per body, column by column);
//  - HLA: the co-simulation is active, so a type 2 winch reads its command from its object's
//    "value" and sends (run velocity, run length) as its "feedback".
// The run length stays inside [-C, D] for every type; a winch reaching a limit stops there.
// A failing co-simulation read or write: ierr -1 and ERRMES "RUNWI" label 100. A failing send
// or a negative status of the user routine ends the routine with that status.
void RUNWI(std::span<std::int32_t> IWA, std::int32_t HCOMP_SLOT, double TIME, std::int32_t ISUB,
           std::int32_t ITER, std::int32_t NIKCPT, std::int32_t NCPT,
           std::span<std::int32_t> KCPT, std::span<float> RCPT, std::span<const double> STATE,
           std::span<const double> TRANS, bool HLA, std::int32_t LPU, std::int32_t& ierr);

// RUNWI on the data base in IWA, as the body evaluation calls it.
void advance_winches(std::span<std::int32_t> IWA, double TIME, std::int32_t ISUB,
                     std::int32_t ITER, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
