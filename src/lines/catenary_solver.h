// The shooting catenary solver of one mooring line between two end points.
//
//  CABFIX  the outer iteration on the tension at the starting end, matching x at the far end;
//  CABLIN  one shot: the inner iteration on the starting angle, matching z at the far end;
//  LINCON  one pass through every segment for a given starting tension and angle.
//
// Statuses: 0 success, 1 warning, below 0 errors. -10 (too low tension), -11 (element
// deformation limit) and -12 (no vertical convergence) are soft failures that bound the search;
// the inner routines print them only while the report flag is 1.
//
// The solver's working values live in the call of CABFIX; nothing is allocated and nothing is
// kept between calls.
#pragma once

#include <cstdint>

#include "lines/catenary_data.h"

namespace orva {

// Finds the static configuration of the line between the end points X1, Z1 and X2, Z2 (see
// CatenaryLine): node coordinates, tensions and angles, the touchdown element, the bottom
// length and the total stretched length. IPRINT > 0 traces the iterations on iunit, > 2 also the
// touchdown search. ierr: 0 solved; 1 final iteration exhausted (the last shot is returned);
// -1 hard failure of a shot; -2 no bracketing solution; -3 final iteration failed; -4 X2 <= X1;
// -5 bottom contact shooting from end 1; with one X iteration the status of the single shot.
void CABFIX(const CatenaryLine& line, std::int32_t IPRINT, std::int32_t iunit,
            std::int32_t& ierr);

// One shot from the starting end with tension TSTAR and angle ASTAR (computed from the ends
// unless angle_flag is 1; the final angle returned), iterating the angle until z of the stop
// node is ZSTOP within ZERLIM. XEND is the stop node's x; a failure gives the element and
// segment numbers where it happened.
void CABLIN(const CatenaryLine& line, std::int32_t report, float XSTART, float ZSTART,
            float TSTAR, float& ASTAR, std::int32_t angle_flag, float ZSTOP, std::int32_t IPRINT,
            float& XEND, std::int32_t& failing_element, std::int32_t& failing_segment,
            std::int32_t iunit, std::int32_t& ierr);

// One pass through the main line from the starting node, whose coordinates, tension and angle
// are set; fills every node and the total stretched length. A buoy's node holds the tension on
// its end-1 side, whichever end the pass starts from. previous_geometry is the shot's present
// previous-geometry switch.
void LINCON(const CatenaryLine& line, std::int32_t previous_geometry, std::int32_t report,
            std::int32_t& failing_element, std::int32_t& failing_segment, std::int32_t iunit,
            std::int32_t& ierr);

// A stop solution of the outer iteration: a shot's x error, starting tension and angle.
struct CatStopSolution {
  float xerr = 0.0f;
  float tstar = 0.0f;
  float astar = 0.0f;
};
// The regula falsi step between two stop solutions of opposite x errors: the tension and angle
// where the error vanishes. Angles of opposite signs are first taken the short way round (2 pi
// added to the negative one, in the stop solutions themselves); the new angle lies in
// [-pi, pi].
void cat_stop_solution_step(CatStopSolution& s1, CatStopSolution& s2, float& tstar,
                            float& astar);

}  // namespace orva
