// One static configuration of a catenary anchor line between its anchor and its fairlead, from
// the line's element records: CONFLI turns the segment, elasticity and buoy data into the
// catenary solver's tables, solves, retries once shooting from the anchor where the line may
// not touch the seabed, and returns what a characteristic needs; GENCOF adds the coefficients
// of the line's own dynamics from a second solution with the fairlead moved along the line.
//
// The line lies in its vertical plane: the anchor at horizontal coordinate 0 and height ZGLB,
// the fairlead at horizontal distance X and height zF. Angles are radians from the upward
// vertical towards +x; the fairlead angle a is the line's direction at the fairlead pointing
// down the line, so -(a + pi/2) is the angle of the line below the horizontal.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "lines/catenary_record.h"

namespace orva {

// The leading arguments of CONFLI and GENCOF, in their order: everything that describes the
// line and the solver's tables CONFLI fills (caller's memory, sized by ConfliArrays).
struct ConfliInput {
  float ZGLB = 0.0f;             // global z of the anchor
  float ZF = 0.0f;               // global z of the fairlead
  std::int32_t NSEGM = 0;
  std::int32_t IONEEL = 0;       // 1: one element per segment; 0: NEL elements
  std::span<const std::int32_t> KELM;
  std::span<float> RELM;         // GENCOF writes the elastic stiffness at word T0
  std::int32_t T0 = 0;           // the word before TMAX (CatenaryRecord::T0)
  std::int32_t NBUOY = 0;
  std::int32_t NBUOYS = 0;       // stride of one buoy's reals: at least 2 NFZ + 2
  std::span<float> RBUOY;        // per buoy: NFZ levels, NFZ net loads, two drag coefficients
  std::span<std::int32_t> IBUOY; // per buoy: NFZ, 0
  std::span<const float> CURSPD; // current handed to the solver: speeds, levels, count
  std::span<const float> CURLEV;
  std::int32_t NCUR = 0;
  float RHOW = 0.0f;             // water density
  std::span<std::int32_t> ISEGDF;  // per segment: type, first and last element, section, buoy
  std::span<float> SEGDAT;         // per segment: weight in air, buoyancy, two drag factors
  std::span<float> EADATA;         // EA, or the NEA tensions and NEA strains, per segment
  std::span<float> SLGTH;          // segment lengths
  std::span<std::int32_t> MLSEG;   // the segments from the anchor up
  std::span<std::int32_t> IEAPNT;  // per segment: start in EADATA and its count
};

// Storage for the solver's tables and one configuration's node arrays of a line laid out by
// `rec`, with buoy_stride reals per buoy.
struct ConfliArrays {
  ConfliArrays(const CatenaryRecord& rec, std::int32_t buoy_stride);
  // The input for the line with these tables (the caller sets the rest).
  ConfliInput input(std::span<const std::int32_t> K, std::span<float> R,
                    const CatenaryRecord& rec);
  std::int32_t buoy_stride;
  std::vector<std::int32_t> ISEGDF, MLSEG, IEAPNT, IBUOY;
  std::vector<float> SEGDAT, EADATA, SLGTH, RBUOY;
  std::vector<float> COOR, TEN, ANG;
};

// Solves the line. INILIN 1: the fairlead tension TENS given (one shot from the fairlead at the
// previous distance XHOR); 2: the horizontal distance XHOR given, TENS the starting tension.
// IDEFA 1 starts from the angle ANGF. Returns XHOR, TENS, the horizontal tension THOR = TENS
// |sin a|, the suspended and the bottom lengths (stretched), the anchor tension TANCH, the
// fairlead angle ANGF and the touchdown element ITOUCH (0 none); the nodes in COOR (x, 0, z),
// TEN and ANG, anchor first. ierr: 0, or 1 (the solver's accuracy warning); a soft failure of
// the solver (-10 or below) comes back unchanged and silent; an input error (mode, flag, no
// segment, a record or array that does not hold the line) or any other solver failure gives -1
// with ERRMES "CONFLI".
void CONFLI(std::int32_t INILIN, const ConfliInput& in, std::span<float> COOR,
            std::span<float> TEN, std::span<float> ANG, float& XHOR, float& TENS, float& THOR,
            float& SUSP, float& BOTLEN, float& TANCH, std::int32_t IDEFA, float& ANGF,
            std::int32_t& ITOUCH, std::int32_t lpu, std::int32_t& ierr);

// CONFLI as asked (its results returned as CONFLI returns them; the nodes in COOR1, TEN1,
// ANG1), then a second solution with the fairlead moved one length unit along the line's top
// tangent (COOR2, TEN2, ANG2; both with the elements by NEL). Stores the line's axial elastic
// stiffness ke at word T0 and returns the total stiffness K = kt ke/(ke - kt) + ke along the
// tangent (kt the tension change) and the quadratic damping coefficient C of the line's
// transverse motion, summed over the elements from IFIRST (the touchdown element of the first
// solution on return; 0 counts as 1). SPARE returns the length taken as lying on the bottom.
// A negative status of either solution is returned unchanged; ke = kt, a line without elastic
// stiffness or a zero lever arm gives -1 with a message and ERRMES "GENCOF", C and K 0.
void GENCOF(std::int32_t INILIN, const ConfliInput& in, std::span<float> COOR1,
            std::span<float> TEN1, std::span<float> ANG1, std::span<float> COOR2,
            std::span<float> TEN2, std::span<float> ANG2, float& XHOR, float& TENS,
            float& THOR, float& SPARE, std::int32_t IDEFA, float& ANGF, std::int32_t& IFIRST,
            float& C, float& K, std::int32_t NNEL, std::int32_t lpu, std::int32_t& ierr);

}  // namespace orva
