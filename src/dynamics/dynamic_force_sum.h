// The dynamic program's force sum as the equations of motion call it through the force-sum hook
// table: FORES with the evaluation's context, and the run's test-print table it reads.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "dynamics/force_sum_hooks.h"

namespace orva {

// FORES of body IBODY for the evaluation CTX.
void dynamic_force_sum(const EvaluationContext& CTX, std::int32_t IBODY, std::span<double> PARTS,
                       std::span<float> MATRIX, std::int32_t& ierr);

// Puts dynamic_force_sum into the force-sum hook (code 3) and the run's test-print table into
// fores_print() (kept by reference: the table must outlive the run).
void install_dynamic_force_sum(std::int32_t NRPRI = 0, std::span<const std::string> PRINAM = {},
                               std::span<const std::int32_t> IPRAMT = {});

}  // namespace orva
