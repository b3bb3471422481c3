// The built-in heave compensator of a coupling point: a valve-controlled cylinder that pays line
// out and in against the measured heave of the point, with feedback of the motion error and
// feed-forward of its rates. The lifting line reads the wire-side displacement and acceleration
// it leaves in the point's compensator block (layout rcpt::compensator, from B = IP + 3M).
#pragma once

#include <cstdint>
#include <span>

#include "base/views.h"

namespace orva {

// One step of the compensator whose block starts at B in RCPT (offsets as rcpt::compensator),
// with the measured height already in its block: TIME (at 0 the state is reset to the measured
// height), controller step H, time step DT of the wire-side rates, TYPE (KCPT word 22: 1 and 2
// scale the error by a gain below 1, 2 and 3 clip it at the motion limit), NA and NB the wire
// parts on the hook and around the cylinder. Writes the piston position and velocity, the
// wire-side displacement, rate and acceleration (clipped to 1) and the scaled error. H, DT, NA,
// NB or the cylinder area that cannot divide: ierr -1 and ERRMES "HCOMP1" label 100.
void HCOMP1(View1<float> RCPT, std::int32_t B, double TIME, float H, float DT, std::int32_t TYPE,
            std::int32_t NA, std::int32_t NB, std::int32_t LPU, std::int32_t& ierr);

// Every coupling point with a built-in compensator (KCPT word 21): its measured global height
// from the body's STATE (12 per body) and TRANS (9 per body, column by column), then HCOMP1. A
// failing compensator: ierr -1 and ERRMES "HC_T" label 1000 + the point's number.
void HC_T(std::span<const double> TRANS, std::span<const double> STATE, double TIME, float H,
          float DT, std::int32_t NCPT, std::int32_t NIKCPT, std::span<const std::int32_t> KCPT,
          std::span<float> RCPT, std::int32_t LPU, std::int32_t& ierr);

// HC_T on the data base in IWA, as the body evaluation calls it (time step from the integration
// parameters).
void advance_compensators(std::span<std::int32_t> IWA, double TIME, float H, std::int32_t LPU,
                          std::int32_t& ierr);

}  // namespace orva
