// The characteristic of a coupling wire running over a passive tensioner.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace orva {

// Turns the wire's characteristic of n points (distances dist0, forces force0 ascending,
// dampings damp0) into the characteristic with a tensioner of pretension PT_F, stiffness PT_K
// and stroke STROKE: four tables of ntab = n + 3 values (distance, force, damping, stroke),
// ascending in force and distance. PT_K below 1 becomes 1 and PT_F below 0 becomes 0, both
// written back. Test print through the IPRINT table (NRPRI, PRINAM, IPRAMT) on unit lpu.
// A failing interpolation (or output tables shorter than ntab, ntab below n + 3): ierr -1 and
// ERRMES "PTCHA1" label 100; the tables are then incomplete.
void PTCHA1(std::int32_t n, std::span<const double> dist0, std::span<const double> force0,
            std::span<const double> damp0, float& PT_F, float& PT_K, float& STROKE,
            std::int32_t ntab, std::span<double> dist, std::span<double> force,
            std::span<double> damp, std::span<double> stroke, std::int32_t NRPRI,
            std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
            std::int32_t lpu, std::int32_t& ierr);

}  // namespace orva
