// Inserting a station at any x: between two stations by resampling and interpolating their
// outlines (or along a steep single contour), just beyond an end station by pulling the end
// station's outline towards the contours that reach past it, or outside the lines as an empty
// section; then the centre-line points follow the centre-plane contour, knuckle lines passing
// the station add their points, and free points that add nothing are removed.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Adds a station at x through STATADD unless one lies within 0.0005 of x or the table is full.
// ierr 0 when nothing was added, -1 when x was handed to STATADD.
void STATADD2(float x, std::int32_t& ierr);
// Inserts a station at x and builds its section.
void STATADD(float x);
// Builds the section of the new interior station k at x from its neighbours k - 1 and k + 1.
void STATMAKE(std::int32_t k, float x);
// Thins the new section of the station work area to NSPNT(i) points and stores it in station i.
// ierr -1 (station unchanged) when the section has 2 points or fewer, or no more than NSPNT(i).
void ERASWS(std::int32_t i, std::int32_t& ierr);
// Builds the section of the new end station at x: station 1 for end 0 (aft), NSTAT for end 1.
void ADDSTEND(float x, std::int32_t end);
// Sets the centre-line points of station i to the levels at which the single centre-plane
// contour crosses it (one to three crossings).
void CONTCTRL(std::int32_t i);
// Sorts a(1..n) ascending in place.
void SORTERM8(std::int32_t n, std::span<float> a);

}  // namespace orva
