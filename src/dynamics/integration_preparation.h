// Preparation of a time integration: the store arrays of the run defined and cleared, the mass
// matrices built, every body put at its initial position at rest, the retardation functions of
// the bodies and of the hydrodynamic couplings resampled to the time step, the positioning
// controllers' initial states, and the nonlinear panel correction started for the run.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// The whole preparation on the store in IWA (records 657 and 658 and the data base in place).
// A failed definition or stage: ierr -1 and ERRMES "PREINT" with the array number or the stage
// (300, 400, 500, 550, 600, 650); a retardation term that cannot be resampled leaves ierr 1.
void PREINT(std::span<std::int32_t> IWA, std::int32_t LPU, std::int32_t& ierr);

// One retardation function: the NIN values of Y at spacing DTAU into the NOUT values of OUT at
// spacing DT through the cubic spline (the first value doubled for the fit), then the first
// value set to minus the sum of the others. SPLIN3's status (OUT untouched on failure).
std::int32_t resample_retardation(std::span<const float> Y, std::int32_t NIN, float DTAU, float DT,
                                  std::span<float> OUT, std::int32_t NOUT, std::int32_t LPU);

// The bodies' retardation functions resampled into array 690 (descriptors into array 689, the
// velocity histories' places into IHIST, 2 per body), KBDY words 115 and 116 updated. HISTORY
// is the number of values the velocity histories may take. A write past an array's end:
// ierr -1 and ERRMES "PREINT" with the array's number; a term SPLIN3 refuses keeps zeros, is
// reported as a warning and leaves ierr 1. A term whose zero-sum correction changes its
// integral by more than 5 % of the integral of its absolute value (not a radiation kernel: the
// memory force may then damp negatively) is kept as corrected and named in a warning on LPU
// and the screen; the status stays as it is.
void INIRET(std::span<std::int32_t> IHIST, std::int32_t NIKBDY, std::span<std::int32_t> KBDY,
            std::int32_t NBDY, std::span<const std::int32_t> KRETF, std::span<const float> RETF,
            std::span<std::int32_t> KRRET, std::span<float> RRET, float DT, std::int32_t HISTORY,
            std::int32_t LPU, std::int32_t& ierr);

// The hydrodynamic couplings' retardation functions: the NCPL records of NIKHCP words copied
// into KOUT with the resampled lengths and places, the functions into ROUT. A term SPLIN3
// refuses: ierr -1 and ERRMES "INRETH" label 100; a write past ROUT's end: ERRMES "PREINT" 713.
// The same warning as INIRET's for a term whose zero-sum correction changes its integral.
void INRETH(std::int32_t NIKHCP, std::int32_t NCPL, std::span<const std::int32_t> KHCPL,
            std::span<const float> RHCPL, std::span<std::int32_t> KOUT, std::span<float> ROUT,
            float DT, std::int32_t LPU, std::int32_t& ierr);

// Word 22 of every simple wire, multiple wire and lift-line coupling cleared, so that their
// models start their damping state afresh.
void INIT_DMP(std::int32_t NIKCPL, std::span<std::int32_t> KCPL, std::int32_t NCPL);

}  // namespace orva
