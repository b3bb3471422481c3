// Looking up a tabulated anchor-line characteristic backwards: the horizontal distance at which
// the line reaches a given tension, or a given horizontal tension.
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

// Horizontal distance HDIST at which the characteristic of the element (records as for HDINT,
// and the fairlead angle table two tables behind the tensions) reaches the horizontal tension
// HTENS at the vertical distance VDIST: the horizontal tension T cos(A) is sampled bilinearly
// (extrapolating, also beyond the levels) at 50 distances from the first to the last tabulated
// one and interpolated backwards (parabolic, linear beyond the samples). Fewer than two
// distances, tables that do not fit the record or a sample curve that gives no finite distance:
// ierr -1, ERRMES "HDISTE" label 100, 200 (the bilinear interpolation) or 300, and HDIST
// unchanged; a failing backwards interpolation is reported by PARINT. Success leaves ierr as it
// was.
void HDISTE(std::span<const std::int32_t> K, std::span<const float> R, float HTENS, float VDIST,
            float& HDIST, std::int32_t lpu, std::int32_t& ierr);

}  // namespace orva
