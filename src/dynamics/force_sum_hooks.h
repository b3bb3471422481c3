// The force sums of the coupled equations of motion: one hook table, filled for both programs by
// the one installer of their force routines (statics/force_routines.h) with the dynamic force sum
// (code 3) and the static one (code 2), which lives above this folder. Until a program installs
// them, each entry reports its routine as not yet built.
#pragma once

#include <cstdint>
#include <span>

#include "forces/evaluation_context.h"

namespace orva {

// The force sum of body IBODY: its three six-component force parts into PARTS (18 values, body
// axes) and a 6 x 6 matrix (column by column) into MATRIX, cleared by the caller. A negative
// ierr fails the evaluation.
using ForceSum = void (*)(const EvaluationContext& ctx, std::int32_t IBODY, std::span<double> PARTS,
                          std::span<float> MATRIX, std::int32_t& ierr);

struct ForceSumHooks {
  ForceSum FORES;   // the dynamic program's force sum
  ForceSum FORESS;  // the static program's force sum
};
// The program's one table; its reset puts the not-yet-built entries back.
ForceSumHooks& force_sum_hooks();

}  // namespace orva
