// The dynamic-positioning loop of one time step, run before the integrator step: every body
// whose DP channels are stored and whose controller is the program's own runs its DP
// (DYNPOS/DYNPOS2), and its controller channels go into channel group 23.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// The arrays ORVADP reads and writes, in its argument order.
struct DpStepArrays {
  std::span<std::int32_t> iwa;             // the work array, handed on to the DP routines
  std::span<const std::int32_t> counters;  // the system counters
  std::span<std::int32_t> kdyn;
  std::span<float> rdyn;
  std::span<const double> statew;       // 12 per body
  std::span<const double> orientation;  // body-to-global matrices, 9 per body
  std::span<std::int32_t> kgui;         // 9 per body
  std::span<float> rway;                // 10 per waypoint
  std::span<const double> forces;       // force-component table: H vectors of 6 per body
  std::span<float> dpwork;
  std::span<std::int32_t> kthr;
  std::span<float> rthr;
  std::span<const std::int32_t> kbdy;
  std::span<float> alloc;  // allocation work areas: 8 MAXTHR words per body
  std::span<const std::int32_t> group_channels, components;  // the result-buffer tables
  std::span<float> buffers;
  std::span<const std::int32_t> groups;  // E channel-group flags per body
  std::span<const std::int32_t> idpwrk;  // per body the first word of its block in dpwork
};

// One step: ISTEP the step of the run (1 at the first), IBLK its slot in the result block of NB
// steps; E words per body of the channel-group table, H force vectors per body. A body's DP
// failure: ierr -1 and ERRMES "ORVADP" at 0, the later bodies not run this step.
void ORVADP(double DT, std::int32_t ISTEP, std::int32_t IBLK, std::int32_t NB,
            const DpStepArrays& arrays, std::int32_t E, std::int32_t NBDY, std::int32_t H,
            std::int32_t IPRI, std::int32_t& ierr);

// ORVADP on the data base, the run's arrays and result buffers in IWA. The allocation work areas
// are kept by the module between steps (sized at the first step).
void ORVADP(std::span<std::int32_t> IWA, double DT, std::int32_t ISTEP, std::int32_t IBLK,
            std::int32_t IPRI, std::int32_t& ierr);

}  // namespace orva
