// The DUNSTE listing's order of degrees of freedom (surge, heave, sway, roll, yaw, pitch) and its
// axes, turned into the suite's (surge, sway, heave, roll, pitch, yaw). Matrices are 6 x 6 reals
// column by column.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Copies `source` (n rows, m columns: 6 x 6 for a matrix, 1 x 6 for a vector of six components)
// into `result` with columns 2/3 and 5/6 exchanged, and for six rows also rows 2/3 and 5/6.
// `work` (n * m reals) holds nothing of use afterwards.
void DUNORVA(std::int32_t n, std::int32_t m, std::span<const float> source,
             std::span<float> result, std::span<float> work);
// Changes the sign of every term coupling sway or pitch with one of surge, heave, roll, yaw.
void DUNSIGN(std::span<float> matrix);
// Replaces each pair of mirror terms by their mean.
void DUNSYM(std::span<float> matrix);

}  // namespace orva
