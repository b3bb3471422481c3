// One shot of the catenary solver carried through a segment: given the tension and direction
// at the segment's starting node, the tension, direction and position of every following node.
//
// Element end forces: (H, V1) acts on the element at its end 1, (H2, V2) at its end 2. A walk
// from a node with tension T and angle A starts with (H, V1) = T (sin(A + pi), cos(A + pi)); the
// direction at the far node is atan2(H2, V2) and the next element starts with (-H2, -V2).
//
// Segment routines take the segment's nodes (index 1 = node IEL1, NSEL+1 nodes) and walk them
// from index 1 with IDIR = 1, from NSEL+1 with IDIR = -1. The elasticity is EA alone
// (IEA = 1: tensions(1)) or a tension-strain table of IEA points. Status -10 (too low tension)
// and -11 (element deformation limit) are soft failures whose messages print only with the
// report flag 1.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "base/views.h"
#include "lines/catenary_data.h"

namespace orva {

// Elastic catenary element of unstretched length S, weight W per unit length (negative for a
// buoyant element: the point reflection of the heavy one through end 1) and axial stiffness
// EA. X, Z is end 2 relative to end 1, SE the stretched length.
void MLOCAB(float& T1, float H, float V1, float W, float S, float EA, float& T2, float& H2,
            float& V2, float& X, float& Z, float& SE);

// Part of an element of length SEL whose starting node lies at z, pointing along theta, that
// lies below the surface ZSURF (a node at the surface counts as above it).
float cat_submerged_fraction(float z, float theta, float SEL, float ZSURF);

// Strain at tension T: T/EA, or from the tension-strain table (below its first point the line
// through the origin when the first tension is positive, else 0; beyond the last linear).
float cat_strain(std::int32_t IEA, View1<const float> tensions, View1<const float> strains,
                 float T);

// Segment in still water with one EA value, element by element by MLOCAB. SLGTH <= 0,
// NSEL < 1, EA <= 0 or a starting tension <= 0: ierr -1 with its message.
void GRVSEG(std::span<const float, 4> SEGDAT, std::int32_t IEA, View1<const float> tensions,
            View1<const float> strains, float SLGTH, std::int32_t NSEL, float ZSURF,
            float start_angle, std::int32_t IDIR, const CatNodes& nodes, float& end_angle,
            float& stretched, std::int32_t iunit, std::int32_t& ierr);

// Settings of an element walk in water, from the shot's control block.
struct CatWaterSettings {
  std::int32_t NOINT = 1;
  std::int32_t previous_geometry = 0;
  std::int32_t element_form = 0;
  std::int32_t gravity_correction = 0;
  float angle_tolerance = 0.0f;
};

// Segment loaded by current, element by element with iteration on the element direction
// (CABEL1 or CABEL2); elements out of water by MLOCAB. NOINT below 1 is set to 1 and the angle
// tolerance to its absolute value, in `water`. With angle_store 1 node angles are written.
// A failure gives the index within the segment of the failing element's starting node;
// SSEG <= 0, NSEL < 1 or EA <= 0 give ierr -2, a failed element -10, -11 or -1.
void CURSEG(std::span<const float, 4> SEGDAT, std::int32_t IEA, View1<const float> tensions,
            View1<const float> strains, float SSEG, std::int32_t NSEL, float ZSURF,
            std::int32_t NCUR, View1<const float> speeds, View1<const float> levels,
            float start_angle, std::int32_t IDIR, CatWaterSettings& water,
            std::int32_t angle_store, const CatNodes& nodes, float& end_angle, float& stretched,
            std::int32_t& failing_element, std::int32_t report, std::int32_t iunit,
            std::int32_t& ierr);

// Deflected element with the tangential load QT and normal loads QNW (weight) and QND (drag)
// per unit length: chord, chord angle, far angle A2, far tension T2 and stretched length.
void CABEL1(float A1, float T1, float S, float QT, float QNW, float QND, float EA,
            std::int32_t element_form, float& chord, float& chord_angle, float& A2, float& T2,
            float& SE, std::int32_t report, std::int32_t iunit, std::int32_t& ierr);
// Element as a catenary in the direction of its total load (QT along, QN normal to the
// element angle).
void CABEL2(float A1, float T1, float S, float QT, float QN, float element_angle, float EA,
            float& chord, float& chord_angle, float& A2, float& T2, float& SE);
// (X2, Z2) = (X1, Z1) + chord (sin angle, cos angle).
void ELCOOR(float X1, float Z1, float angle, float chord, float& X2, float& Z2);

// Rigid segment: a straight bar pinned at both ends, found by stepping the bar angle in 10
// degree steps to a sign change of the moment, then regula falsi. Status 1 when the iteration
// limit ends the regula falsi (the bar is placed at the last angle), -10 for no equilibrium.
void RIGEL2(std::span<const float, 4> SEGDAT, const CatNodes& nodes, float start_angle,
            float SLGTH, float ALIM, std::int32_t MAXINT, std::int32_t NCUR, std::int32_t NSEL,
            View1<const float> speeds, View1<const float> levels, std::int32_t IDIR,
            float& bar_angle, float& end_angle, std::int32_t& iterations, float& last_step,
            std::int32_t report, std::int32_t iunit, std::int32_t& ierr);

// Buoy or clump weight at a node at level Z: the node carries its net load and current drag,
// and T and the angle become those of the line beyond it. table: npoints levels, npoints net
// loads, CH, CV.
void ADBUOY(std::int32_t npoints, View1<const float> table, View1<const float> speeds,
            View1<const float> levels, std::int32_t NCUR, float Z, float& T, float& angle,
            std::int32_t iunit, std::int32_t& ierr);

}  // namespace orva
