// One end of a fender or bumper: a body's motion as the force sums hand it over, or earth.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

struct ContactEnd {
  std::int32_t earth = 0;  // 1: the end is earth and nothing below is read
  // 12 state values (position, Euler angles, then the global translational velocity as 7-9),
  // the body-to-global matrix (9, column by column) and the six body-axis velocities (4-6
  // angular).
  std::span<const double> state;
  std::span<const double> gamma;
  std::span<const double> velloc;
};

}  // namespace orva
