// The time loop's one entry to the co-simulation during the run: before a step (MODE 1) the
// values other federates changed are taken in; after it (MODE 2) the step's state is sent and
// federation time advanced to the end of the step.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// N: the step (1 for the first), DT the time step, IWA the system data base and run arrays, K
// the step's slot in the current result block. MODE 1 runs with the co-simulation on; MODE 2
// with it or the visualisation file on: the diffracted waves, then, unless the run is an
// external-control one (ISYS word 223 not 0), the bodies and the time-advance request to
// N x NINT(DT x 10000) / 10000. Any other MODE returns at once. ierr: 0, or -1 after the report
// (ERRMES with the failed call's label, the federation time, the bridge's two texts).
void ORVA_HLA_UPDATES(std::int32_t N, double DT, std::span<std::int32_t> IWA, std::int32_t K,
                      std::int32_t MODE, std::int32_t LPU, std::int32_t& ierr);

// The simulation manager's stop request after a step: `stop` its stopRequested. ierr: 0, or
// the read's status.
void hla_stop_requested(std::int32_t& stop, std::int32_t& ierr);

}  // namespace orva
