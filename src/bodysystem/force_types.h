// The value types of the body-system force queries: a force is the force in body axes followed
// by the moment in body axes; a 6 x 6 matrix is stored column by column, rows and columns 1-3
// translational and 4-6 rotational.
#pragma once

#include <array>

namespace orva {

using Force6 = std::array<double, 6>;
using Matrix6 = std::array<double, 36>;  // column by column
using Vector3 = std::array<double, 3>;

}  // namespace orva
