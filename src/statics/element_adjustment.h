// Adjusting the positioning elements of a body to new horizontal tensions with the body where it
// is: a force-elongation element or a catenary line given by its characteristic gets a new
// anchor along the line, a catenary line computed from its line data a new winch line length.
// The element records change for good.
//
// Element records: KELM/RELM words 1 type, 4 and 5 the table counts, 7 the interpolation
// method of a force-elongation element; RELM 4 tension, 5 horizontal direction (global), 6 line
// angle from the horizontal, as the last force evaluation left them, 9-11 the fairlead in body
// axes, 12-14 the anchor in global axes. POS is the body's x, y, z, roll, pitch, yaw.
#pragma once

#include <cstdint>
#include <span>

#include "statics/static_solver.h"

namespace orva {

// Force-elongation element: the anchor moves along the line's direction and angle to where the
// element's tension is TENH / cos(angle) (TENH when the cosine is 0): at the zero-elongation
// length plus the table's elongation from the fairlead. DIST is the anchor's motion towards the
// fairlead. A table offset (KELM word 5) other than 1: ierr -1, ERRMES "ADJEL1" 200; a table
// that does not fit the record or fails to interpolate: 500.
void ADJEL1(std::span<const std::int32_t> KELM, std::span<float> RELM, std::span<const float> POS,
            float TENH, float& DIST, std::int32_t LPU, std::int32_t& ierr);

// Catenary line given by its characteristic: the anchor moves horizontally along the line's
// direction to the distance at which the characteristic holds the horizontal tension TENH at the
// present vertical distance (HDISTE); its depth stays. DIST is the anchor's horizontal motion
// towards the fairlead. A failing lookup: ierr -1, ERRMES "ADJEL3" 500.
void ADJEL3(std::span<const std::int32_t> KELM, std::span<float> RELM, std::span<const float> POS,
            float TENH, float& DIST, std::int32_t LPU, std::int32_t& ierr);

// Catenary line computed from its line data (element IELM of its body): TENH is clamped into
// the horizontal tensions the characteristic holds at the present vertical distance, then the
// winch line (the last segment, never shorter than 1.0) is run and the characteristic recomputed
// (CONADM) by a secant search, at most five evaluations, until the horizontal tension at the
// present anchor is within |TENH| / 1000 of the target. TENH becomes the tension reached; DIST is
// the winch run (positive paying out). ISYS is the system control array (words 95 and 96 size
// the line statics' work arrays 104 and 105 in IWA), RSYS the environment record. Failures:
// ierr -1 and ERRMES "ADJEL4" with 100 (records that do not hold the line), 104/105 (work
// arrays), 150 (a vertical distance at or above the highest level, after the level lines), 600
// (HDISTE), 1150 (CONADM: the element's records are put back), 1200 (the reached tension).
void ADJEL4(std::int32_t IELM, std::span<std::int32_t> KELM, std::span<float> RELM, float& TENH,
            std::span<const std::int32_t> ISYS, std::span<const float> RSYS,
            std::span<const float> POS, std::span<std::int32_t> IWA, float& DIST, bool SCROFF,
            std::int32_t ITERM, const TestPrint& TP, std::int32_t LPU, std::int32_t& ierr);

// The N elements of a body (records at KELM(IPK(i)) and RELM(IPR(i))) whose IOPT(i) is not 0,
// adjusted to TENH(i) by their type (fenders and bumpers are left alone) at the body's STATE
// (x, y, z, three angles; used in single precision), with one report line each on the print
// file and, unless SCROFF, on the screen ITERM. A failing element ends the adjustment: ierr -1
// and ERRMES "ADJELM" 100 (records outside their arrays), 300 (type 3), 400 (types 4-6) or 100
// (the others).
void ADJELM(std::span<const std::int32_t> IOPT, std::span<std::int32_t> KELM, std::span<float> RELM,
            std::span<const std::int32_t> IPK, std::span<const std::int32_t> IPR,
            std::span<float> TENH, std::int32_t N, std::span<const double> STATE,
            std::span<std::int32_t> IWA, bool SCROFF, std::int32_t ITERM, const TestPrint& TP,
            std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
