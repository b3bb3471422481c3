// The momentum force of a body's velocities and the low-pass filter of the velocities that its
// added-mass part uses: a second-order Butterworth filter per body and degree of freedom.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Sets up the filter of method METHOD for NBDY bodies: 0 none (the output is the input), 1 the
// filter of period PERIOD at the sample interval H, 2 blocked (the added-mass part sees zero
// filtered velocities). All states start at zero, the last sample time 0.
void INIT_LPFILT(std::int32_t METHOD, std::int32_t NBDY, float PERIOD, float H, std::int32_t LPU,
                 std::int32_t& ierr);
// One filter step of body IBODY, degree of freedom J, at time T: Y from X. Only the first
// evaluation at a later time moves the history; an earlier time gives the last output.
void D_LP2BW(double T, std::int32_t IBODY, std::int32_t J, double X, double& Y);
// Releases the filter states.
void LPFILT_TERM(std::int32_t LPU, std::int32_t& ierr);

// What KINFOR is handed of one body.
struct MomentumInput {
  std::int32_t kbdy101 = 0;            // KBDY word 101
  std::int32_t current_level = 0;      // 1: the current is taken at z = 0
  std::int32_t current_switch = 0;     // at least 1 when the system has a current
  std::int32_t added_mass_code = 0;    // KBDY word 10
  std::span<const float> mass;         // the body's mass array, words 1-72 read
  std::span<const float> added_mass;   // the body's added-mass matrix (36 values)
  std::span<const double> gamma;       // body to global (9 values)
  std::span<const double> statew;      // position x, y, z first
  std::span<const double> velloc;      // six velocities, body axes
  std::span<const float> element_added_mass;  // of the slender elements (36 values)
  std::span<const double> gamini;      // 18 values; the second matrix is the reference rotation
};

// The velocity-dependent inertia force F (6 doubles, body axes) of body IBODY at TIME: the
// rigid-body Coriolis and centripetal terms, plus those of the added mass with filtered
// velocities relative to the current. A failed current query: the field's texts on LPU,
// ierr -1, ERRMES "KINFOR" label 2000.
void KINFOR(const MomentumInput& in, double TIME, std::span<double> F, std::int32_t IBODY,
            std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
