// The words of a computed catenary line's element records (characteristic types 4 to 6): the
// segment, buoy and profile words of the integer record and the characteristic table, segment
// data, elongation curves and buoy tables of the real record. Their positions move with the
// counts the reader stored (points of the table, segments, buoys), so they are computed here
// once, from the integer record, and checked against the lengths of both records; every routine
// that reads such a line takes its positions from here.
#pragma once

#include <cstdint>

#include "base/views.h"

namespace orva {

// The nine blocks of segment data in the real record, in their order.
enum class CatSegmentData : std::int32_t {
  SLENG = 0,   // unstretched length
  FRIC = 1,    // seabed friction coefficient
  DIA = 2,     // diameter
  EMOD = 3,    // elasticity modulus
  EMFACT = 4,  // elasticity factor
  UWIA = 5,    // weight in air per unit length
  WATFAC = 6,  // weight in water over weight in air
  CDN = 7,     // normal drag coefficient
  CDL = 8,     // longitudinal drag coefficient
};

// The ordinate blocks of the characteristic table.
enum class CatOrdinate : std::int32_t {
  TENSION = 1,
  DAMPING = 2,  // line dynamics only
  ANGLE = 3,    // below the horizontal, radians
  STIFFNESS = 4,  // line dynamics only
};

struct CatenaryRecord {
  std::int32_t NPTH = 0;
  std::int32_t NPTV = 0;
  std::int32_t NSEGM = 0;
  std::int32_t NBUOY = 0;
  std::int32_t NNEL = 0;          // elements of the line: the sum of NEL
  std::int32_t curve_words = 0;   // the sum of 2 NEA
  std::int32_t buoy_words = 0;    // the sum of 2 NFZ
  std::int32_t largest_nfz = 0;   // points of the longest buoy table (0 without buoys)

  // Integer record.
  std::int32_t isegty(std::int32_t j) const { return 12 + j; }
  std::int32_t nel(std::int32_t j) const { return 12 + NSEGM + j; }
  std::int32_t nea(std::int32_t j) const { return 12 + 2 * NSEGM + j; }
  std::int32_t ibuoy(std::int32_t j) const { return 12 + 3 * NSEGM + j; }
  std::int32_t nfz(std::int32_t b) const { return 12 + 4 * NSEGM + b; }
  std::int32_t profile_start() const { return NBUOY + 4 * NSEGM + 14; }
  std::int32_t element_count() const { return NBUOY + 4 * NSEGM + 15; }
  std::int32_t profile_flag() const { return NBUOY + 4 * NSEGM + 16; }
  std::int32_t int_words() const { return profile_flag(); }

  // Real record.
  static constexpr std::int32_t kZglb = 14;
  std::int32_t dist_h(std::int32_t i) const { return 14 + i; }
  std::int32_t dist_v(std::int32_t k) const { return 14 + NPTH + k; }
  // VMIN and VMAX as read, before the vertical distances replace them.
  std::int32_t vmin() const { return 15 + NPTH; }
  std::int32_t vmax() const { return 16 + NPTH; }
  std::int32_t ordinate(CatOrdinate block, std::int32_t iv, std::int32_t ih) const {
    return 14 + NPTH + NPTV + (static_cast<std::int32_t>(block) - 1) * NPTV * NPTH +
           (iv - 1) * NPTH + ih;
  }
  // The word before TMAX: the line's axial elastic stiffness (line dynamics). The cable line's
  // own characteristic counts its T0 from TMAX, one word later.
  std::int32_t T0() const { return NPTH + NPTV + 4 * NPTH * NPTV + 15; }
  std::int32_t tmax() const { return T0() + 1; }
  std::int32_t thmin() const { return T0() + 2; }
  std::int32_t slope() const { return T0() + 5; }
  std::int32_t segment(CatSegmentData k, std::int32_t j) const {
    return T0() + 5 + static_cast<std::int32_t>(k) * NSEGM + j;
  }
  // First word of the elongation curves (per segment with NEA > 1: NEA tensions, NEA strains)
  // and of the buoy tables (per buoy: NFZ levels ZBUOY, NFZ forces FBUOY).
  std::int32_t curves() const { return T0() + 9 * NSEGM + 6; }
  std::int32_t buoys() const { return curves() + curve_words; }
  std::int32_t real_words() const { return buoys() - 1 + buoy_words; }

  // Profile array: per level iv and point ih four vectors of NNEL + 1 values (horizontal
  // coordinate from the anchor node, second coordinate, global z, element tension).
  std::int32_t profile_words() const { return 4 * (NNEL + 1); }
  std::int32_t profile(std::int32_t iv, std::int32_t ih) const {
    return ((iv - 1) * NPTH + ih - 1) * profile_words() + 1;
  }
  std::int64_t profile_store_words() const {
    return static_cast<std::int64_t>(NPTV) * NPTH * profile_words();
  }
};

// Lays out the records of a catenary line from the counts in its integer record K and checks
// them: NPTH at least 2, NPTV 1..9, at least one segment, NEL at least 1, NEA 0 or at least 2
// with word 11 their sum of 2 NEA, segment buoys among the line's buoys, NFZ at least 1, the
// element count word equal to the sum of NEL when profiles are saved, and both records (K and a
// real record of rwords words) long enough for every word. False when any check fails (rec is
// then incomplete).
bool catenary_record(View1<const std::int32_t> K, std::int32_t rwords, CatenaryRecord& rec);

}  // namespace orva
