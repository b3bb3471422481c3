// Linear and quadratic damping of a body: a 6 x 6 matrix (column by column, element (i, k)
// couples force component i to velocity component k) against the six body-axis velocities.
// The sign makes a positive matrix oppose the motion.
#pragma once

#include <span>

namespace orva {

// F(i) = -sum_k D(i, k) V(k).
void FODMPL(std::span<const float> D, std::span<const double> V, std::span<double> F);
// F(i) = -sum_k Q(i, k) V(k) |V(k)|.
void FODMPQ(std::span<const float> Q, std::span<const double> V, std::span<double> F);

}  // namespace orva
