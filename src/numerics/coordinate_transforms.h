// Transformations of vectors between body and global axes.
//
// T is a body's rotation matrix (TRAMAT), 3 x 3 column by column: a vector with body-axis
// components vb has global components vg = T vb.
#pragma once

#include <span>

namespace orva {

// VG = T VB, single precision; each component summed over the columns in order.
void TRGLOB(std::span<const float> T, std::span<const float> VB, std::span<float> VG);
// VB = T-transposed VG: global components back into body axes.
void TRLOC(std::span<const float> T, std::span<const float> VG, std::span<float> VB);

}  // namespace orva
