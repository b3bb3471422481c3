// The force-distance characteristic of a catenary anchor line: the table of fairlead tension and
// angle (and, for a line with line dynamics, damping and stiffness) over horizontal distance
// from the anchor at every fairlead level, computed from the line's segment, buoy and seabed
// data into its element records (layout in lines/catenary_record.h), with the line's profile at
// every grid point when the line saves profiles.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// The characteristic of positioning element IELM (integer record K, real record R) of a body
// at POS (x, y, z, then the three Euler angles): types 4 and 5 by CHARLI, type 6 by the
// finite-element characteristic CHARL2. PROFIL is the line's profile array; ZLEV and XCOPY
// receive the fairlead levels' global z and a copy of the horizontal distances; RWORK's first
// six words the sines and cosines of the Euler angles. ENV is the environment record (first
// word gravity), IWORK and NBUOYW (the largest number of points of a buoy table) the integer
// work area and buoy sizing of the line statics; lscr and IQUIET are handed to CHARL2. A
// computation that fails gives ierr -1, ERRMES "CONADM" and the element's message; another
// type gives -1 and ERRMES only; a warning of the computation comes back unchanged.
void CONADM(std::int32_t IELM, std::span<std::int32_t> K, std::span<float> R,
            std::span<float> PROFIL, std::span<const float> POS, std::span<float> ZLEV,
            std::span<float> XCOPY, float RHOW, std::span<const float> ENV,
            std::span<std::int32_t> IWORK, std::span<float> RWORK, std::int32_t NBUOYW,
            std::int32_t lscr, std::int32_t IQUIET, std::int32_t lpu, std::int32_t& ierr);

// The global height of the fairlead of a line (real record R) on a body at POS: the only way
// the body's placement and the fairlead enter CHARLI's table (beside the sines and cosines of
// the angles it leaves in its work area).
float line_fairlead_height(std::span<const float> R, std::span<const float> POS);

// The characteristic of a catenary line of type 4 (shooting method) or 5 (with line dynamics):
// the tension sweep from the tension whose horizontal part is THMIN (or from the slack point
// with THMIN 0) up to TMAX at the reference level, then the other levels at the same
// distances, the reference level moving up when another level cannot be solved. ierr 0, or -1
// after ERRMES "CHARLI" (label 500, 3600 once the distances were sorted) and the reason: the
// estimated minimum tension at or above TMAX, the restart limits, a point whose tension cannot
// be lowered into a solution within 50 tries, a record or array that does not hold the line.
void CHARLI(std::span<std::int32_t> K, std::span<float> R, std::span<float> PROFIL,
            std::span<const float> POS, std::span<float> ZLEV, std::span<float> XCOPY,
            float RHOW, std::span<const float> ENV, std::span<std::int32_t> IWORK,
            std::span<float> RWORK, std::int32_t NBUOYW, std::int32_t lpu, std::int32_t& ierr);

}  // namespace orva
