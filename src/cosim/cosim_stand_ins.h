// The dynamic program's HLA federate and visualisation link. Not built yet: INIT_HLA_COM and
// INIT_VIS_COM report "*** ERROR ***  OPTION NOT YET IMPLEMENTED :" with their names and set
// ierr -1 (they are called only with co-simulation or visualisation on); ORVA_HLA_UPDATES
// does the same only when either is on, and is silent with status 0 otherwise.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

void INIT_HLA_COM(std::span<std::int32_t> IWA, std::int32_t LPU, std::int32_t& ierr);
void INIT_VIS_COM(std::span<std::int32_t> IWA, std::int32_t LPU, std::int32_t& ierr);
// MODE 1 receives the federation's updates before a step, MODE 2 sends the step's and asks for
// the time advance. COSIM and VISUAL are the co-simulation and visualisation flags of the run.
void ORVA_HLA_UPDATES(std::int32_t MODE, std::int32_t COSIM, std::int32_t VISUAL, double TIME,
                      std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
