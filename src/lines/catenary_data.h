// The description of one catenary mooring line that the catenary solver works on, and CABDAT,
// which reads one segment's data out of it.
//
// Geometry: the line lies in the x-z plane, z up, the water surface at ZSURF. An angle A
// (radians) is measured from the upward vertical towards +x: its unit direction is
// (sin A, cos A). A node's angle is the line direction at that node pointing in the direction
// of shooting. End 1 is node 1, end 2 node NEL+1; element j joins nodes j and j+1. A segment is
// the run of elements IEL1..IEL2 of one cross-section (nodes IEL1..IEL2+1), all of length
// SLGTH/NSEL. The main line lists the segments from end 1 to end 2; SMSLIN is its unstretched
// length.
//
// Every table is a view over the caller's memory; the solver allocates nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "base/views.h"

namespace orva {

// Words of the integer control block of the outer iteration.
enum class CatOuterInt : std::int32_t {
  IASTAR = 1,  // non-zero: ASTAR0 is the first starting angle
  MAXITX = 2,  // maximum number of X iterations (1 = a single shot)
};
// Words of the real control block of the outer iteration.
enum class CatOuterReal : std::int32_t {
  XERLIM = 1,  // accepted error in x at the far end (absolute value used)
  TSTAR0 = 2,  // first tension at the starting end (absolute value used)
  ASTAR0 = 3,  // first starting angle
};
// Words of the integer control block of a shot.
enum class CatShotInt : std::int32_t {
  GRAVITY_CORRECTION = 1,  // 1: element directions in water corrected for weight
  MAXINT = 2,              // iteration limit of rigid segments
  NOINT = 3,               // iteration limit per element in water (below 1 acts as 1)
  PREVIOUS_GEOMETRY = 4,   // 1: directions from the previous shot once z is nearly met
  ELEMENT_FORM = 5,        // 2: catenary along the total load; else deflected (1: exact chord)
  NSHOTZ = 6,              // iteration limit of the vertical (angle) iteration
  IBTANG = 7,              // 0 no bottom, 1 bottom without friction, 2 with friction
  IDIR = 8,                // 1 shoot from end 1, -1 from end 2
  TOUCHDOWN_ELEMENT = 9,   // output: element holding the touchdown point (0 = none)
};
// Words of the real control block of a shot.
enum class CatShotReal : std::int32_t {
  ALIM = 1,             // angle error limit of rigid segments
  ZSURF = 2,            // z of the water surface
  ZERLIM = 3,           // accepted error in z at the far end
  ANGLE_TOLERANCE = 4,  // angle tolerance of elements in water (absolute value used)
  ALFL = 5,             // bottom direction (pi/2 = horizontal)
  FRICTION = 6,         // bottom friction coefficient
  BOTTOM_LENGTH = 7,    // output: stretched length on the bottom
  STRETCHED_LENGTH = 8, // output: total stretched length of the main line
};

inline constexpr std::int32_t kCatOuterIntWords = 2;
inline constexpr std::int32_t kCatOuterRealWords = 3;
inline constexpr std::int32_t kCatShotIntWords = 9;
inline constexpr std::int32_t kCatShotRealWords = 8;
// Rows of a column of the segment definition and cross-section tables.
inline constexpr std::int32_t kCatSegmentRows = 5;
inline constexpr std::int32_t kCatCrossSectionRows = 4;

// A control block: a view with its words named.
template <class T, class Word>
struct CatBlock {
  View1<T> words;
  T& operator()(Word w, Where where = Where::current()) const {
    return words(static_cast<std::int32_t>(w), where);
  }
};

// Node coordinates (x, y, z by node), tensions and angles: the whole line's, or a segment's
// nodes with index 1 at its first node.
struct CatNodes {
  Matrix1<float> COOR;
  RealView TEN;
  RealView ANG;
  std::int32_t count() const { return TEN.size(); }
  float& x(std::int32_t k, Where where = Where::current()) const { return COOR(1, k, where); }
  float& z(std::int32_t k, Where where = Where::current()) const { return COOR(3, k, where); }
  // Places node k at (x, 0, z).
  void place(std::int32_t k, float xk, float zk, Where where = Where::current()) const;
  // Nodes first..first+n-1 (checked in debug builds: the caller has checked the range).
  CatNodes part(std::int32_t first, std::int32_t n, Where where = Where::current()) const;
};

// The line as the solver sees it, in the order the solver's interface lists it.
struct CatenaryLine {
  // Per segment: IELTYP (1 rigid, else flexible), IEL1, IEL2, ICRSMT, buoy number (0 none).
  Matrix1<const std::int32_t> segments;
  // Per cross-section: weight in air and buoyancy per unit length, normal and tangential drag
  // coefficients (half the water density and the diameter included).
  Matrix1<const float> cross_sections;
  std::int32_t NEL = 0;
  std::int32_t NSEG = 0;
  CatBlock<std::int32_t, CatOuterInt> outer_int;
  CatBlock<float, CatOuterReal> outer_real;
  CatBlock<std::int32_t, CatShotInt> shot_int;
  CatBlock<float, CatShotReal> shot_real;
  std::int32_t NCRSMT = 0;
  // Buoys and clump weights: column b of the integer table starts with its number of points N;
  // column b of the real table holds N levels z, N net vertical loads (weight minus buoyancy,
  // downwards positive), the horizontal and the vertical drag coefficient.
  Matrix1<const std::int32_t> buoy_int;
  Matrix1<const float> buoy_real;
  View1<const std::int32_t> main_line;
  std::int32_t NMLSEG = 0;
  // Current speed along +x at the given levels: NCUR 0 none, 1 uniform.
  View1<const float> current_speeds;
  View1<const float> current_levels;
  std::int32_t NCUR = 0;
  float SMSLIN = 0.0f;
  // Node arrays of NEL+1 nodes; y is always written 0.
  CatNodes nodes;
  // Per cross-section (IPEAF, IEA): IEA tensions from IPEAF, then IEA strains; IEA = 1: EA alone.
  View1<const float> elasticity;
  Matrix1<const std::int32_t> elasticity_pointers;
  // X1, Z1, X2, Z2.
  View1<const float> end_points;
  View1<const float> segment_lengths;
};

// One segment's data as CABDAT reads it.
struct CatSegment {
  std::int32_t IEL1 = 0;
  std::int32_t IEL2 = 0;
  std::int32_t IEA = 0;
  std::int32_t NSEL = 0;
  float SLGTH = 0.0f;
  std::array<float, 4> SEGDAT{};  // Wa, B, Cn, Ct
  std::int32_t IELTYP = 0;
  std::int32_t IPEAF = 0;
  std::int32_t IPELO = 0;
  std::int32_t buoy = 0;
  // The tension column (EA alone when IEA = 1) and the strain column of the elasticity table.
  View1<const float> tensions;
  View1<const float> strains;
};

// Reads segment ISEG of the line and checks it. ISEG outside 1..NSEG, a cross-section outside
// 1..NCRSMT, or impossible data (a length not above 0, element or elasticity numbers below 1,
// elements beyond the line's NEL, an elasticity table outside its array, a buoy number outside
// the buoy tables) give ierr -1 with "** Error in routine CABDAT **" and the message on iunit.
void CABDAT(const CatenaryLine& line, std::int32_t ISEG, CatSegment& seg, std::int32_t iunit,
            std::int32_t& ierr);

// The buoy table of buoy b (levels, loads, CH, CV) and its number of points; false (nothing
// read) when b or its table lies outside the buoy tables.
bool cat_buoy_table(const CatenaryLine& line, std::int32_t b, View1<const float>& table,
                    std::int32_t& npoints);

// Report lines of the catenary routines on iunit: a text, and a name followed by its value.
void cat_print(std::int32_t iunit, std::string_view text);
void cat_print_value(std::int32_t iunit, std::string_view name, float value);
void cat_print_value(std::int32_t iunit, std::string_view name, std::int32_t value);

}  // namespace orva
