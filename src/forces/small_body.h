// Hydrodynamic force on a small body (three degrees of freedom) and its penetration into the sea
// floor.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Force F (3 doubles: the two horizontal components in the body's heading frame, then vertical)
// and buoyancy BUOY of a small body from the ramped elevation ZETA, particle velocity VP and
// acceleration AP (earth axes, ramped). RSML is the body's record (its soil suction states are
// written back), NDEPTH, IDREF the depth table and its reference option, ISOIL the soil model
// (0, 1, 2 with suction, 11 with friction) with NF soil force and NC capacity depths. MASS holds
// the body's mass blocks (structural words 1-9, added 37-45, 3 x 3 column by column): the three
// added masses are written into the added block's diagonal. OTHER is the sum of the body's other
// forces so far. The soil model may zero the velocities STATE(7..9). Failures: ierr -1 and ERRMES
// "FOSMLB" (current query label 100, interpolation 200, soil model 2 under a sub-stepping
// integration 300).
void FOSMLB(std::int32_t ICUR, float ZETA, std::int32_t NDEPTH, std::int32_t IDREF,
            std::int32_t ISOIL, std::int32_t NF, std::int32_t NC, std::span<double> STATE,
            std::span<const float> VP, std::span<const float> AP, std::span<float> RSML, float G,
            float RHO, double DT, double TIME, std::int32_t ITER, std::span<float> MASS,
            std::span<double> F, double& BUOY, std::span<const double> OTHER, std::int32_t LPU,
            std::int32_t& ierr);

// The plug pressure the suction model keeps between evaluations.
void reset_small_body_state();

}  // namespace orva
