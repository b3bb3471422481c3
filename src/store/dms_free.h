// Freeing the primary storage of data arrays while keeping their definitions, so that the words
// can serve other arrays and the freed arrays can be loaded again from their files (DMSIN).
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Frees array iarr: it shrinks to no elements (DMSSHR: the arrays behind it move down and the
// freed words are cleared), then gets its element count back with storage pointer 0. A failure
// of the shrink is reported by DMSSHR, lowers ierr by one and leaves the array as the shrink
// left it.
void DMSFRE(std::span<std::int32_t> iwa, std::int32_t iarr, std::int32_t label,
            std::int32_t& ierr);

// DMSFRE for up to five specifications: 0 is skipped, m > 0 (or a negative first entry -m)
// frees array m, a later negative entry -m frees the arrays |previous entry| + 1 .. m from m
// down. A range that ends below its start reports error 15 and frees nothing of it. The call
// returns at the first error; arrays freed before it stay freed.
void DMSFR5(std::span<std::int32_t> iwa, std::int32_t ia1, std::int32_t ia2, std::int32_t ia3,
            std::int32_t ia4, std::int32_t ia5, std::int32_t label, std::int32_t& ierr);

}  // namespace orva
