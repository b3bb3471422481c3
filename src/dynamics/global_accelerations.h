// One evaluation of the accelerations of all bodies: the time-dependent parts of the system
// brought to the current state, the coupled equations of motion assembled and solved, the
// step's motions stored on its first evaluation, and a guard against accelerations that signal
// a numerical blow-up.
#pragma once

#include <cstdint>
#include <span>

#include "dynamics/force_sum_hooks.h"

namespace orva {

// ACCGLB and ACCLOC at the state of the arrays and the time of CTX. CTX.store_flag is read and
// cleared. An acceleration out of range is reported by CHECK_ACC and evaluated once more as a
// diagnostic pass (forces only); the call then fails. A failure: ierr -1 and ERRMES "GLBACC"
// with the stage (2000 the body update or the guard, 2500 the solution).
void GLBACC(EvaluationContext& CTX, std::int32_t& ierr);

// The body update: with CTX.repeat_flag 0 the prescribed motions, tensioners, articulated
// members, predicted motions, compensators, external states, HLA connections, winches and
// general lines (the dynamic-only ones for MODULE 3); then always SYMATR. A failure of the
// general lines or SYMATR: ierr -1 and ERRMES "ORVA_BODY"; the others return their status.
void ORVA_BODY(EvaluationContext& CTX, std::int32_t MATFLG, std::int32_t& ierr);

// REPEAT := 1 when a body-axis acceleration of ACCLOC (6 per body) exceeds 1000 GRAV
// (translations) or 0.7 / H^2 (rotations), with the report on LPU; else 0.
void CHECK_ACC(std::span<const double> ACCLOC, float H, float GRAV, std::int32_t NBDY,
               std::int32_t& REPEAT, std::int32_t LPU);

// The motions of every body into slot KSTEP of the result buffers: positions (group 29),
// global accelerations (30), body-axis velocities (32) and the total state (33), from the run's
// views V.
void STORE_MOTIONS(const RunViews& V, std::int32_t KSTEP);

}  // namespace orva
