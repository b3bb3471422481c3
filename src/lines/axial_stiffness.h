// The axial stiffness EA of a line segment of circular cross-section: the elasticity modulus
// times its factor times the area of diameter d. Every reader and line model that forms EA from
// EMOD, EMFACT and DIA calls this one routine, so that they all round alike.
#pragma once

#include "base/constants.h"

namespace orva {

// Area of the circular cross-section of diameter d.
constexpr float cable_area(float d) { return kQuarterPiF * d * d; }

// EA = EMOD * EMFACT * (pi / 4) d^2, evaluated in that order.
constexpr float axial_stiffness(float emod, float emfact, float d) {
  return emod * emfact * cable_area(d);
}

}  // namespace orva
