// The dynamic program's force sum as the equations of motion call it through the force-sum hook
// table: the evaluation's context turned into one call of FORES, with the run's test-print table
// and the arrays of the wave pre-generation.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "dynamics/force_sum_hooks.h"

namespace orva {

// FORES of body IBODY for one evaluation: time, step, sub-step and the time step from the
// context; the mean drift records (store array 677), the older drift damping coefficients (893),
// the heading sectors of the pre-generated series (685, 686) and the general lines' body forces
// of the evaluation (76) from the store.
void dynamic_force_sum(const EvaluationContext& ctx, std::int32_t IBODY, std::span<double> PARTS,
                       std::span<float> MATRIX, std::int32_t& ierr);

// Puts dynamic_force_sum into the force-sum hook (code 3) with the run's test-print table (kept
// by reference: the table must outlive the run).
void install_dynamic_force_sum(std::int32_t NRPRI = 0, std::span<const std::string> PRINAM = {},
                               std::span<const std::int32_t> IPRAMT = {});

}  // namespace orva
