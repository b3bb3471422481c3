// The parameters of the separation-lag stall model of one vertical-axis blade element at one
// Reynolds number: zero-lift angle, lift slopes above and below it and the deep-stall angles
// where the lift curve meets the fully separated flat-plate line Cl = s (alpha - alpha0) / 4.
// Angles in degrees, slopes per degree.
#pragma once

#include <cstdint>

#include "base/views.h"
#include "turbines/airfoil_tables.h"

namespace orva::vawt_bem {

// With STALLTABLEMODE nonzero the parameters are interpolated in RE from the file's per-block
// values (RE outside the blocks or a single block: ierr -2, nothing counted); otherwise they
// are found on the element's lift curve: a failed look-up counts error 49 and returns its
// status, a zero-lift angle beyond 20 degrees counts 50, a deep-stall angle beyond 180 counts
// 53 (both ierr -1). A side whose slope is at most 0.001 gets deep-stall angle 0. SLOPES and
// LIMITS: (above, below) and (upper, lower). ierr is not set on success.
void INITIALIZEDYNAMICSTALL(double RE, const ElementTables& t, double& ALPHA0,
                            View1<double> SLOPES, View1<double> LIMITS,
                            std::int32_t STALLTABLEMODE, std::int32_t& ierr);

}  // namespace orva::vawt_bem
