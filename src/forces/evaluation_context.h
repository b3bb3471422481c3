// One evaluation of the accelerations as the integrators hand it down the evaluation chain to
// the force sums: where it stands in time, its flags and the run's views of the store.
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

// One evaluation of the accelerations: the state it works on and where it stands in time. The
// time step makes one per step and sets the sub-step's and the evaluation's words as it goes.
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
  // The sub-step: its length in double precision (h is its single-precision value), its start
  // and end, and TFULL = n DT, the end time of the step's last sub-step.
  double dtsub = 0.0;
  double t0 = 0.0, t1 = 0.0, tfull = 0.0;
  // The time of the evaluations at the sub-step's end.
  double end_time() const { return substep == nextra ? tfull : t1; }
};

}  // namespace orva
