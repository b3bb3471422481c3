// Connection points that an HLA federation moves during a co-simulation. The model is not built
// yet: silent with status 0 while the system takes no part in a co-simulation, otherwise the
// report "*** ERROR ***  OPTION NOT YET IMPLEMENTED :" with the routine's name and ierr -1.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Moves the NCONN HLA-controlled connection points (of NCPT coupling points) for sub-step ISUB
// at time TIME. IWA is the work array holding the data base.
void HLA_CTRLCON_STEP(std::int32_t NCONN, std::int32_t NCPT, std::span<const std::int32_t> IWA,
                      double TIME, std::int32_t ISUB, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
