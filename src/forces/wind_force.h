// Wind velocity at a point of a body and the wind force of a body.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Where GETWIND_RG finds a body's wind channels (channel group 1; code 1 along the mean wind,
// code 2 across it) in the result buffers.
struct WindChannels {
  std::int32_t n = 0;                    // channels asked for
  std::span<const std::int32_t> codes;   // their component codes
  std::int32_t slot = 0;                 // the current step's slot
  std::int32_t nblk = 0;
  std::span<const std::int32_t> ichan;
  std::span<const std::int32_t> icomp;
  std::int32_t ngrp = 0;
  std::span<float> buffer;
};

// The wind velocity VEL (3 global components) at POINT of body IBODY at TIME. Wind model 10 and
// up: the wind field, stored in the body's wind channels when bit 0 of ISTORE is set. Below 10:
// the mean wind of WSTATE (direction, reference height, exponent, speed) with the power-law
// profile at height Z (METHOD 1), or the stored gust channels times the profile (METHOD 2, 3).
// A failing wind field: ierr -1, ERRMES "GETWIND_RG" label 100.
void GETWIND_RG(std::int32_t IBODY, double TIME, std::span<const double> POINT,
                std::int32_t MODEL, std::int32_t METHOD, const WindChannels& CH,
                std::int32_t ISTORE, float Z, std::span<const float> WSTATE, std::span<float> VEL,
                std::int32_t LPU, std::int32_t& ierr);

// The wind force F (6 singles, body axes) of body IBODY from the wind VEL at the body: IFORM 0
// the coefficient table (NDIR directions and six columns) interpolated by METHOD(2), IFORM 1 the
// wind drag model of the body system. METHOD(1) 3 takes the wind relative to the body's
// horizontal velocity (STATEW 7, 8). Failures: ierr -1, ERRMES "FOWIFO" label 500.
void FOWIFO(std::int32_t IBODY, std::span<const float> VEL, std::int32_t NDIR,
            std::span<const float> TABLE, std::int32_t IFORM, std::span<const double> STATEW,
            std::span<const std::int32_t> METHOD, std::span<float> WORK, std::int32_t NWORK,
            std::span<float> F, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
