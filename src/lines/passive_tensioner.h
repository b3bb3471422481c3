// The characteristic of a coupling wire running over a passive tensioner.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orva {

// Turns the wire's characteristic of n points (distances dist0, forces force0 ascending,
// dampings damp0) into the characteristic with a tensioner of pretension PT_F, stiffness PT_K
// and stroke STROKE: four tables of ntab = n + 3 values (distance, force, damping, stroke).
// Test print through the IPRINT table (NRPRI, PRINAM, IPRAMT) on unit lpu.
//
// Not built yet: a call prints "*** ERROR ***  OPTION NOT YET IMPLEMENTED : PTCHA1" on lpu and
// returns ierr -1, so a system with a tensioner point is refused; the tables are not written.
void PTCHA1(std::int32_t n, std::span<const double> dist0, std::span<const double> force0,
            std::span<const double> damp0, float& PT_F, float& PT_K, float& STROKE,
            std::int32_t ntab, std::span<double> dist, std::span<double> force,
            std::span<double> damp, std::span<double> stroke, std::int32_t NRPRI,
            std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
            std::int32_t lpu, std::int32_t& ierr);

// What the stand-in keeps between calls, for tests only (no program presets it): an answer
// preset by a test and the arguments of every call. Reset with the other module state.
struct Ptcha1StandIn {
  struct Call {
    std::int32_t n;
    std::span<const double> dist0, force0, damp0;
    float pt_f, pt_k, stroke;
    std::int32_t ntab;
    std::span<double> dist, force, damp, stroke_table;
    std::int32_t lpu;
  };
  // When set, the call returns this status without its message and copies `tables` (distance,
  // force, damping, stroke) into the output tables as far as both reach.
  std::optional<std::int32_t> answer;
  std::vector<double> tables[4];
  std::vector<Call> calls;
};
Ptcha1StandIn& ptcha1_stand_in();

}  // namespace orva
