// The two thruster force models, one time step of one thruster each: model 1 moves the present
// thrust and direction towards the command with a dead band, a thrust rate limit, a turning-speed
// limit and a direction-dependent efficiency; model 2 simulates the propeller shaft driven by a
// speed-controlled motor, with the thrust from thrust and torque coefficients at the advance
// ratio of the inflow (body motion, current, waves) and optional surface-proximity loss.
// Records from their first words; single precision.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Model 1: CMD the commanded thrust and direction (RTHR words 16-17). Updates RTHR words 5 and 6.
// A failed efficiency table: ierr -1, ERRMES "THRROT" at 1100 and "THRDYN" at 1000.
void THRDYN(std::span<std::int32_t> KTHR, std::span<float> RTHR, std::span<const float> CMD,
            float DT, std::int32_t LPU, std::int32_t& ierr);
// Turns the thruster towards DIRECTION (the short way, at most the turning speed times DT, not
// by less than the smallest direction change) and gives the efficiency E of the new direction.
void THRROT(std::span<const std::int32_t> KTHR, std::span<float> RTHR, float DIRECTION, float DT,
            float& E, std::int32_t LPU, std::int32_t& ierr);
// Moves the thrust towards COMMAND inside the limits of set S scaled by E.
void THRFOR(std::span<float> RTHR, float COMMAND, std::int32_t S, float DT, float E);
// Model 1 in the static program: the state the dynamics settle at under a constant command,
// reached at once and taken without the dead band: a turning thruster points at the commanded
// direction (RTHR word 17), and the thrust is the command (word 16) within the limits of its set
// scaled by the efficiency of that direction. Updates RTHR words 5 (turning kinds) and 6.
// A failed efficiency table: ierr -1, ERRMES "THRROT" at 1100 and "THRDYN" at 1000.
void thruster_at_command(std::span<std::int32_t> KTHR, std::span<float> RTHR,
                         std::span<const float> CMD, std::int32_t LPU, std::int32_t& ierr);

// Whether the thrust demanded of a thruster of MODEL (1 or 2) lies beyond what it may give: 1
// above its largest thrust, -1 below its least (the first model's limits scaled by the
// efficiency of its present direction), 0 within them, also for a thruster that is not working.
// COMMAND receives the demanded thrust, LIMIT the limit it passes (0 when within). A failed
// efficiency table: ierr -1 after ERRMES "THRROT" at 1100, and 0.
std::int32_t thrust_beyond_limit(std::span<const std::int32_t> KTHR, std::span<const float> RTHR,
                                 std::int32_t MODEL, float& COMMAND, float& LIMIT,
                                 std::int32_t LPU, std::int32_t& ierr);

// Where model 2 finds the wave kinematics of the step: the result-buffer arguments of IOBUFF.
struct WaveKinematicsSlot {
  std::int32_t ISLOT = 0;
  std::int32_t NBLK = 0;
  std::span<const std::int32_t> ICHAN;
  std::span<const std::int32_t> ICOMP;
  std::int32_t NGRP = 0;
  std::span<float> BUFFER;
};

// Model 2: thruster J of body IBODY. POS the body origin (global), GAMMA its rotation matrix
// (body to global), VEL its six body-axis velocities; T_NOW the time, RHO the water density;
// MODE 2 the static program (the thrust is the command within its limits, no shaft dynamics);
// ISYS the system counters (word 92: a current is present); IWAVE nonzero: the wave kinematics
// at the thruster lie in channel group 35 of SLOT. Updates RTHR words 5, 6 and 22.
// A failure of the turn or the thrust: ierr -1 and ERRMES "THRDYN" at 1.
void THRDYN2(std::span<std::int32_t> KTHR, std::span<float> RTHR, std::span<const float> POS,
             std::span<const float> GAMMA, std::span<const float> VEL, float T_NOW, float DT,
             float RHO, std::int32_t J, std::int32_t IBODY, std::int32_t MODE,
             std::span<const std::int32_t> ISYS, std::int32_t IWAVE,
             const WaveKinematicsSlot& SLOT, std::int32_t LPU, std::int32_t& ierr);
// The turn of model 2: the short way, with the azimuth time constant and the turning speed;
// the direction stays in (-pi, pi].
void THRROT2(std::span<const std::int32_t> KTHR, std::span<float> RTHR, float DT,
             std::int32_t MODE);
// Propeller speed and thrust of model 2. Failures (ierr -1, ERRMES "THRFOR", the records
// unchanged): 1 the current field or the surface-loss table, 10 the propeller polynomials,
// 20 a tunnel thruster with the polynomial model, 30 bollard coefficients or limits that give
// no positive thrust per squared speed or no shaft inertia, 40 a force time constant or rising
// time at or below 0, 50 the direction-efficiency table.
void THRFOR2(std::span<std::int32_t> KTHR, std::span<float> RTHR, std::span<const float> POS,
             std::span<const float> GAMMA, std::span<const float> VEL, float T_NOW, float DT,
             float RHO, std::int32_t J, std::int32_t IBODY, std::int32_t MODE,
             std::span<const std::int32_t> ISYS, std::int32_t IWAVE,
             const WaveKinematicsSlot& SLOT, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
