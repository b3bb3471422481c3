// Distributed hydrodynamic forces of a body's slender elements and fixed body elements, strip by
// strip, with their publication to the co-simulation.
#pragma once

#include <cstdint>
#include <span>

#include "forces/wind_force.h"

namespace orva {

// What one evaluation hands the element forces besides the body's data in the data base.
struct SlenderCall {
  std::span<std::int32_t> iwa;    // the work array holding the data base
  std::int32_t iprog = 3;         // 3 dynamic, 2 static program
  std::int32_t kinematics = 0;    // above 0: pre-generated wave particle motions are used
  std::int32_t icur = 0;          // the current flag
  float rho = 1025.0f;
  float g = 9.81f;
  std::int32_t wind_model = 0;    // 0: no wind on the elements
  std::int32_t wind_method = 1;
  WindChannels wind;              // the body's wind channels (only read here)
  std::span<const float> wstate;  // the wind station's reals
  // Result buffers: the slot of the evaluation and the run's channel tables.
  std::int32_t store = 0;         // bit 0: a storing evaluation
  std::int32_t slot = 1;
  std::int32_t nblk = 0;
  std::int32_t ngrp = 0;
  std::span<const std::int32_t> ichan, icomp;
  std::span<float> buffer;
  std::int32_t cosim = 0;         // co-simulation export switch
  std::int32_t visual = 0;        // visualisation switch
  double time = 0.0;
  float fact = 1.0f;              // load ramp factor
  std::int32_t lpu = 0;
};

// The element forces of body IBODY, all single precision in body axes and cleared first: wind,
// slamming, wave and volume parts and their total FTOT (6 each), the added mass AMDHF (36),
// which is also added to the body's added-mass matrix BODYAM. STATE, GAMMA and VELLOC are the
// state set the caller chose. Any failing stage: ierr -1, ERRMES "FODHF" label 0; the outputs
// summed so far stay.
void FODHF(const SlenderCall& C, std::int32_t IBODY, std::span<float> FWIND,
           std::span<float> FSLAM, std::span<float> AMDHF, std::span<float> FWAVE,
           std::span<float> FVOL, std::span<float> BODYAM, std::span<const double> STATE,
           std::span<const double> GAMMA, std::span<float> FTOT, std::span<const double> VELLOC,
           std::int32_t& ierr);

}  // namespace orva
