// The restoring coefficients an importer offers, put into a 6 x 6 hydrostatic stiffness matrix.
#pragma once

#include <span>

namespace orva {

// Sets the heave, roll and pitch terms of `matrix` (36 reals, column by column) from `c`
// (C33, C34, C35, C44, C45, C46, C55, C56), each coupling in both mirror places. Every other
// term, C36 and C66 and rows and columns 1 and 2 among them, keeps its contents.
void PUSTIF(std::span<float> matrix, std::span<const float> c);

}  // namespace orva
