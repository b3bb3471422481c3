// External forces in the co-simulation: the QAV.ExternalForce objects of the specified forces,
// thrusters and exported library or input-file forces (the force models send their values at
// every evaluation), the manual-DP objects another federate commands, the forces other
// federates compute (found at discovery), and the set-up calls of user force libraries that
// know the co-simulation.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// The set-up blocks over the system data base in IWA. Each takes the set-up's failure exit on a
// refused call or a library's negative status (ierr -1, the bridge's two texts printed on LPU).

// Registers the specified forces, thrusters and exported forces of kinds 1 and 2 (body by body,
// then ordinal, in that order), then makes the first library call (mode word 1).
// VISUALISATION: every specified force and thruster and every force of kind 1 or 2, named
// "SpecifiedForce_" j "_" body, "Thruster_" j "_" body and "ExtFor_" j "_" body.
void hla_register_forces(std::span<std::int32_t> IWA, std::int32_t LPU, std::int32_t& ierr,
                         bool VISUALISATION = false);
// Their first values at TSTART (each sent once; the thrusters' scale pairs summed per body for
// the manual-DP objects), then the second library call (mode word 2).
// VISUALISATION: cInfo the body's identifier, every registered force.
void hla_first_values_forces(std::span<std::int32_t> IWA, float TSTART, std::int32_t LPU,
                             std::int32_t& ierr, bool VISUALISATION = false);
// One manual-DP object per body whose DP system may be run by hand (IMADP 1 or 2).
void hla_register_manual_dp(std::span<std::int32_t> IWA, std::int32_t LPU, std::int32_t& ierr);
// Their first values (attackPoint (IMADP, 0, 0), dInfo the body's thruster pairs, force zeros),
// then dInfo, attackPoint and force given up.
void hla_first_values_manual_dp(std::span<std::int32_t> IWA, std::int32_t LPU, std::int32_t& ierr);
// Finds every force of kinds 3 and 4 by its co-simulation name and reads its force (kind 4 also
// its attack point, which replaces the one in its real record).
void hla_discover_forces(std::span<std::int32_t> IWA, std::int32_t LPU, std::int32_t& ierr);
// The library call of phase MODE (1 registration, 2 first values, 3 discovery) for every kind-1
// force whose library holds hlainit_: the mode word set, the body selected, the input strings
// gathered, gfexfo_ called as the force model calls it; the force it returns is not used.
// VISUALISATION: a negative result or status prints "EXTERNAL FORCE DLL FAILED" (a status of
// -901, the bridge's, its two texts).
void hla_force_library_phase(std::span<std::int32_t> IWA, std::int32_t MODE, std::int32_t LPU,
                             std::int32_t& ierr, bool VISUALISATION = false);

}  // namespace orva
