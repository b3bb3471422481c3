// The time-domain wind (wind method 2): per wind-loaded body a small linear filter driven by
// white noise whose output follows the gust spectrum (Davenport, Harris, NPD), built once before
// the time loop and stepped once per time step.
//
// Room per body (NW = 3, word 28 of store array 650): store array 716 holds 4 NW^2 reals per
// body, the discrete transition matrix A (n x n, column by column) from word 1 and the input
// vector B from word 2 NW^2 + 1; store array 717 holds 2 NW + 2 reals per body, the state
// x(1..n) (x(1) the total longitudinal wind velocity), the mean velocity U_b in x(n + 1) and the
// second stored value in word NW + 2 (0: no transverse component).
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Order of the gust model of wind spectrum type ITYPE: 2 for Davenport (1) and Harris (2), 3 for
// NPD (5), 0 for every other type (no gust model).
std::int32_t gust_model_order(std::int32_t ITYPE);

// The continuous model of order N for spectrum type ITYPE (mean velocity UB at the body, U the
// reference velocity, L the turbulence length, FRIC the surface drag coefficient), discretised
// with the time step DT into A (N x N) and B (N). Errors: ierr -1 with ERRMES "INITIALIZE_WIND"
// at label 1000 (N 2 with a type other than 1 and 2), 500 (N not 2 or 3, or N 3 with a type
// other than 5), 3000 (the eigen-decomposition failed), 3100 (singular eigenvector matrix).
void INITIALIZE_WIND(std::int32_t ITYPE, std::int32_t N, float UB, float U, float L, float FRIC,
                     float DT, std::span<float> A, std::span<float> B, std::int32_t LPU,
                     std::int32_t& ierr);

// One step of one body: X(1..N) advances with one standard normal number drawn with ISEED;
// X(N + 1) is the mean velocity.
void GET_WIND(std::int32_t N, std::span<const float> A, std::span<const float> B,
              std::span<float> X, std::int32_t& ISEED);

// One step of every body whose wind group (group 1 of the channel tables) has storage option 2:
// GET_WIND on its model, and the two values (x(1), word NW + 2, which is cleared first for a
// one-dimensional wind) stored at slot KSTEP into the body's wind channels with codes 1 and 2.
// KINDS, METHODS, ICHAN and ICOMP are store arrays 653 to 656 with NGRP groups per object; A716
// and X717 the models and states of the NBDY bodies. A status handed in other than 0 gives
// ierr -1 with ERRMES "WINTD" label 8000.
void WINTD(std::int32_t KSTEP, std::int32_t NBLK, std::int32_t NGRP,
           std::span<const std::int32_t> KINDS, std::span<const std::int32_t> METHODS,
           std::span<const std::int32_t> ICHAN, std::span<const std::int32_t> ICOMP,
           std::int32_t& ISEED, std::int32_t NBDY, std::int32_t NW, std::int32_t N,
           std::span<const float> A716, std::span<float> X717, std::span<float> BUFFER,
           std::int32_t LPU, std::int32_t& ierr);

// The preparation's set-up of the gust models of order N of every body with time-domain wind,
// from the selected wind state and the body's wind height, with the time step DT: the state
// starts at the body's mean velocity with the other words cleared. The running seed (word 11 of
// store array 650) is the caller's. ierr as INITIALIZE_WIND's.
void set_up_gust_models(std::span<std::int32_t> IWA, std::int32_t N, float DT, std::int32_t LPU,
                        std::int32_t& ierr);

// WINTD on the arrays of the work array at slot KSTEP, with the running seed ISEED.
void step_gust_models(std::span<std::int32_t> IWA, std::int32_t KSTEP, std::int32_t N,
                      std::int32_t& ISEED, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
