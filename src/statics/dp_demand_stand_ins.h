// The static dynamic-positioning demand is not built yet. The stand-ins are reached only for a
// body whose positioning is active in the static analysis: they report
// "*** ERROR ***  OPTION NOT YET IMPLEMENTED :" with their name and set ierr -1.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// What both demand routines are handed of one body (forces: six components in body axes).
struct DpDemandInput {
  std::span<std::int32_t> kdyn;
  std::span<float> rdyn;
  std::span<const double> statew;
  std::span<const double> gamma;
  float surge_mass = 0.0f;
  float yaw_inertia = 0.0f;
  std::span<const float> wind, drift, current, elements, couplings;
  std::span<std::int32_t> kthr;
  std::span<float> rthr;
  std::span<const std::int32_t> thruster_ints, thruster_reals;  // the body's lists 3 and 4
  std::int32_t nthr = 0;
  std::int32_t maxthr2 = 0;  // 2 MAXTHR
  std::span<float> scratch;
};

void STADP(const DpDemandInput& in, std::int32_t LPU, std::int32_t& ierr);
void STADP2(const DpDemandInput& in, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
