// Loads on one strip of a slender element (or on one fixed body element): wetted volumes and load
// centres, buoyancy and weight, Morison drag and inertia, slamming and wind drag. All single
// precision; forces in body axes with moments about the body origin.
//
// T is the body's rotation (body to earth, 3 x 3 column by column), E an element's frame:
// TRGLOB(E, v) takes a body-axis vector to element axes.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace orva {

// What HYDPRP finds for a strip. Centres are global points for a slender strip; a fixed element
// leaves them zero (its arms are the element position).
struct StripProperties {
  std::array<float, 3> ca{}, ca2{};  // added mass (Ca at z1, Ca' at z2)
  float vi = 0.0f, vb = 0.0f;        // inertia and buoyancy volumes
  std::array<float, 3> cz{};         // wave-zone centre
  std::array<float, 3> cq{}, cl{};   // quadratic and linear drag of the strip
  std::array<float, 3> cb{}, cd{}, cw{};  // buoyancy, drag and wetted-zone centres
  float v2 = 0.0f;                   // signed wave-zone volume
  float v3 = 0.0f;                   // volume below the surface elevation
  std::int32_t wet = 0;              // -1 wet, 0 dry
  std::int32_t strip_class = 0;      // 0..4: how the strip lies against z = 0 and the surface
};

// A depth-dependent coefficient set of an element: N depths, the reference word and the real
// table (reference value, N depths, then ten curves RVOL, RAM1-3, RCLX-Z, RCQX-Z). N < 0 or an
// empty table: no set.
struct DepthSet {
  std::int32_t n = 0;
  std::int32_t iref = 0;
  std::span<const float> table;
  bool given() const { return !table.empty(); }
};

// Wetted volumes, coefficients and centres of strip IELEM at the elevation ZETA. KDHF and RDHF
// are the element's records, XC, XE1, XE2 the strip's global centre and ends, DS its length (1
// for a fixed element, NSTRIP 0). A failed depth interpolation passes GETDDC's status.
void HYDPRP(std::int32_t NSTRIP, float ZETA, std::span<const std::int32_t> KDHF,
            std::span<const float> RDHF, const DepthSet& SET, std::span<const float> XC,
            std::span<const float> XE1, std::span<const float> XE2, std::int32_t IELEM, float DS,
            StripProperties& P, std::int32_t LPU, std::int32_t& ierr);

// F (6) := buoyancy RHO G VOL upwards at ARMB plus weight -G AMASS ALEN at ARMW (arms in body
// axes).
void CALBFC(std::span<float> F, std::span<const float> T, float RHO, float G, float VOL,
            std::span<const float> ARMB, std::span<const float> ARMW, float AMASS, float ALEN);

// Morison drag (at ARMD) and, in the dynamic program for particle models 2 and 4, inertia (at
// ARMI) of a strip from the relative flow of strip, current and wave particles. VREL (6) gets the
// relative velocity in earth and element axes. A failing current query: ierr -1, ERRMES "CALWFC"
// label 100.
void CALWFC(std::span<float> F, double TIME, std::span<const float> AW, std::span<const float> UW,
            std::span<const float> OMEGA, std::int32_t IWDHF, float FACT,
            std::span<const float> ARMI, std::span<const float> ARMD, std::int32_t IFOADD, float V3,
            std::span<const float> T, float RHO, float VI, std::span<const float> CA,
            std::span<const float> CA2, std::span<const float> CQ, std::span<const float> CL,
            std::int32_t ICUR, std::span<float> VREL, std::span<const float> E,
            std::span<const double> STATE, std::span<const float> OFFSET, std::int32_t IPROG,
            std::int32_t LPU, std::int32_t& ierr);

// Slamming of a strip sinking relative to the water: the depth gradient of the added mass CADS
// (Ca ds, 3) of the depth set, at the strip centre XC relative to the surface ZETA. Moment about
// ARM (the wave-zone centre). An unordered table: AMGRAD's status.
void CALSFC(std::span<float> F, const DepthSet& SET, std::span<const float> CADS,
            std::span<const float> VREL, std::span<const float> XC, float ZETA,
            std::span<const float> E, std::span<const float> ARM, std::int32_t LPU,
            std::int32_t& ierr);

// Wind drag on the part of a strip above ZETA, from the wind W (earth axes). ZLOW, ZUP are the
// heights of the lower and upper ends XLOW, XUP (global); ISLEND 0 marks a fixed element.
void WF_DEF(float ZETA, std::span<const float> W, std::span<const float> E, float ZLOW, float ZUP,
            std::int32_t ISLEND, std::span<const double> STATE, std::span<const float> XLOW,
            std::span<const float> XUP, std::span<const float> T, std::span<const float> OMEGA,
            float DS, std::span<const float> OFFSET, std::span<const float> CW, std::span<float> F);

// SLOPE of the curve Y over the increasing positions X (N) at XP: 0 at or below X(1) and above
// X(N). Positions that do not increase: ierr -1, ERRMES "AMGRAD" label 200.
void AMGRAD(std::span<const float> Y, std::span<const float> X, float XP, std::int32_t N,
            float& SLOPE, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
