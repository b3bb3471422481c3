// Advancing the bodies in time: one step of NEXTRA sub-steps with the semi-implicit Euler, the
// two-evaluation Runge-Kutta or the Newmark predictor-corrector method, the change to an
// auxiliary Euler system for steep pitch, the state copies around every update, the static
// positions, and the prescribed motion of bodies whose motion is input.
//
// State arrays (store arrays, body after body; dynarr numbers): STATE and STATEW (12 doubles:
// x, y, z, roll, pitch, yaw and their rates; STATEW as the integrators see them, angles relative
// to the body's integration system), ACCGLB (6), BODTRA and TRAINT (9, column by column),
// VELLOC (6), IAUXSY (1 integer), STASAV (12), ACCSAV (6). IWA is the work array holding them
// and the data base; nothing is allocated.
#pragma once

#include <cstdint>
#include <span>

#include "dynamics/force_sum_hooks.h"

namespace orva {

struct RunViews;

// One time step N (1 for the first of the run) whose results go to slot KSTEP of the result
// buffers: NEXTRA sub-steps of the method INTMET from records 657 and 658, each after
// ORVA_PRE_TIMESTEP; V is the run's views, handed to every evaluation. A failure: ierr -1 and
// ERRMES "STEP" (1000 a method outside 1..3, 900 the pre-step, 1100, 1200, 1300 a failed Euler,
// Runge-Kutta or Newmark sub-step).
void STEP(const RunViews& V, std::int32_t N, std::int32_t KSTEP, std::int32_t ITERM,
          std::int32_t LPU, std::int32_t& ierr);

// The three methods over one sub-step: CTX is the step's context at the sub-step (its start
// t0, end t1 and end_time(), its length dtsub; the store flag GLBACC reads and clears); each
// evaluation's time and number are set in it. A failed evaluation: ierr -1 and ERRMES with the
// method's name and the evaluation's label.
void EULMOD(EvaluationContext& CTX, std::int32_t& ierr);
void RK2MOD(EvaluationContext& CTX, std::int32_t& ierr);
void NWMKPC(EvaluationContext& CTX, std::int32_t NITER, float BETA, float GAMMA,
            std::int32_t& ierr);

// Before the first update of a sub-step: per body the integration system (auxiliary for
// 45 < |pitch| <= 135 degrees) and STATEW, TRAINT, IAUXSY from STATE, BODTRA, VELLOC.
void CHEULSYS(std::int32_t NBDY, std::span<const double> STATE, std::span<const double> VELLOC,
              std::span<const double> BODTRA, std::span<std::int32_t> IAUXSY,
              std::span<double> STATEW, std::span<double> TRAINT);
// After every update: STATE, BODTRA and VELLOC from STATEW and TRAINT (a body of type 4 only
// refreshes BODTRA and VELLOC from STATE).
void POSTINT(std::int32_t NBDY, std::int32_t NIKBDY, std::span<const std::int32_t> KBDY,
             std::span<double> STATE, std::span<double> VELLOC, std::span<double> BODTRA,
             std::span<const std::int32_t> IAUXSY, std::span<const double> STATEW,
             std::span<double> TRAINT);

// MODE 1: positions of both state arrays (12 values per body) from the static positions POSINI
// (6 per body), velocities 0; MODE 2: STATE1's positions back into POSINI. Another mode: ierr -1
// and ERRMES "STAPOS" label 1050.
void STAPOS(std::int32_t NBDY, std::span<float> POSINI, std::span<double> STATE1,
            std::span<double> STATE2, std::int32_t MODE, std::int32_t LPU, std::int32_t& ierr);

// Prescribed motion of the bodies of type 4 whose motion comes from the stored series: STATE
// from the quadratic through three stored samples of the positions (group 29) around slot
// KSTEP, at sub-step M of length H. N is the step, NLAST the run's last step.
void UPD_STATE(const RunViews& V, float DT, double H, std::int32_t M, std::int32_t N,
               std::int32_t NLAST, std::int32_t KSTEP);

}  // namespace orva
