// The force sums of the coupled equations of motion: one hook table, filled for both programs by
// the one installer of their force routines (statics/force_routines.h) with the dynamic force sum
// (code 3) and the static one (code 2), which lives above this folder. Until a program installs
// them, each entry reports its routine as not yet built.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

struct RunViews;

// Program codes handed down the evaluation chain.
namespace program_module {
inline constexpr std::int32_t kStatic = 2;
inline constexpr std::int32_t kDynamic = 3;
}  // namespace program_module

// One evaluation of the accelerations: the state it works on and where it stands in time.
struct EvaluationContext {
  std::span<std::int32_t> iwa;  // the work array holding the data base and its arrays
  // The run's views of the arrays of iwa, made when the time loop starts; none outside it (each
  // routine then makes its own).
  const RunViews* views = nullptr;
  std::int32_t module = program_module::kDynamic;
  std::int32_t store_flag = 0;   // 1 on the evaluation that stores the step's results
  std::int32_t repeat_flag = 0;  // 1: the diagnostic pass after an acceleration out of range
  std::int32_t new_time = 0;     // 1 on the first evaluation at a new time
  double time = 0.0;
  float h = 0.0f;               // sub-step length
  float dt = 0.0f;              // the time step of the run (dynamic program)
  std::int32_t step = 0;        // global step number
  std::int32_t block_index = 0; // slot of the step in the result buffers
  std::int32_t substep = 0;
  std::int32_t evaluation = 0;
  std::int32_t nextra = 0;
  std::int32_t iterm = 0;       // screen unit
  std::int32_t lpu = 0;         // print unit
};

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
