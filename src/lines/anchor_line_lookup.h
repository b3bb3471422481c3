// Looking up a tabulated anchor-line characteristic backwards: the horizontal distance at which
// the line reaches a given tension.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Horizontal distance HDIST at which the characteristic of the element (integer record K: word
// 4 horizontal points NPTH, word 5 vertical levels NPTV; real record R: from word 15 the
// distances, the levels and the tension table, distance fastest) reaches the line tension TENS
// at the vertical distance VDIST; between levels linearly. A tension outside its column or a
// vertical distance outside [V(1), V(NPTV)) gives ierr -1 with the report of the failing step
// and leaves HDIST unchanged; success leaves ierr as it was.
void HDINT(std::span<const std::int32_t> K, std::span<const float> R, float TENS, float VDIST,
           float& HDIST, std::int32_t lpu, std::int32_t& ierr);

}  // namespace orva
