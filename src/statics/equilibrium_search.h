// The equilibrium search of the static program: damped pseudo-time stepping of all bodies with
// the static force sum (EULMOD, program 2) until every body rests within the tolerances, then a
// zero-velocity acceleration check that confirms the candidate.
#pragma once

#include <cstdint>
#include <span>

#include "statics/static_solver.h"

namespace orva {

// The velocity and acceleration tolerances of a search: translational and angular velocity,
// translational and angular acceleration.
struct EquilibriumTolerances {
  float velocity = 0.0f;
  float angular_velocity = 0.0f;
  float acceleration = 0.0f;
  float angular_acceleration = 0.0f;
};

// Period, tolerances and time increment, as asked or given with CALC_EQ; the tolerances derived
// from them with w = 2 pi / PERIOD.
EquilibriumTolerances equilibrium_tolerances(float PERIOD, float POSTOL, float DIRTOL_DEG);

// Whether step STEP of MAX_STEPS checks its candidate: the residuals ET (translations) and ER
// (rotations) within the tolerances (ET <= 1, ER < 1) and SINCE_CHECK at least 1000 steps after the
// last check, or the last step.
bool equilibrium_check_due(float ET, float ER, std::int32_t STEP, std::int32_t MAX_STEPS,
                           std::int32_t SINCE_CHECK);

// Runs the search from the body state (the static positions copied in, velocities 0). Asks the
// five values and "Add critical damping ?", or in a batch run takes them from
// STATIC_BATCH_ARGUMENTS (refusing a period, tolerance or time increment not above 0 and a step
// count below 1) and reports the outcome in BATCH_EQUILIBRIUM_FOUND. Not finding equilibrium is
// no error. ierr 0, or -1 after ERRMES "EQUINT" (100 the values, 900 the damping question, 1000 ..
// 1006 an allocation, 2000 a failed step or check).
void EQUINT(std::span<std::int32_t> IWA, const StaticDialogue& DIA, const TestPrint& TP,
            std::int32_t ITERM, std::int32_t LPU, std::int32_t& ierr);

// DAMPING(k, b) = 2 OMEGA (M_kk + A_kk) from the rigid-body and added-mass diagonals of the
// 108-word mass records BODMAS; nothing for N < 1.
void CALCRT(std::int32_t N, std::span<const float> BODMAS, float OMEGA, std::span<float> DAMPING);

// The four save areas of ACCEPT_EQ: static positions (6 N reals), body state (12 N doubles),
// accelerations and body-axis velocities (6 N doubles each).
struct EquilibriumSaves {
  std::span<float> posini;
  std::span<double> state;
  std::span<double> accelerations;
  std::span<double> velocities;
};

// Confirms a candidate: the accelerations of all bodies at the current positions with every
// velocity 0 (GLBACC, program 2, time 0, time increment DT) must lie within the acceleration
// tolerances in every freedom that NDOF (per body: 6, 3 or 0) and the eliminated flags ELIM
// (6 per body) leave free. The static positions, body state, accelerations and velocities are
// restored afterwards. ierr -1 after ERRMES "ACCEPT_EQ" 1000 when the evaluation fails.
void ACCEPT_EQ(std::span<std::int32_t> IWA, double DT, const EquilibriumSaves& SAVES,
               const EquilibriumTolerances& TOL, std::span<const std::int32_t> NDOF,
               std::span<const std::int32_t> ELIM, bool& ACCEPTED, const TestPrint& TP,
               std::int32_t ITERM, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
