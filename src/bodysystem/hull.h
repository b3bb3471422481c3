// Hulls and the hull system of a body: the closed geometries whose submerged parts give the
// body its buoyancy, and their sum. A hull scales what its geometry answers per unit weight of
// water by gravity and water density; the hull system adds its hulls up.
#pragma once

#include <array>
#include <cstdint>

#include "bodysystem/force_types.h"
#include "bodysystem/owned_array.h"
#include "geometry/class_protocol.h"
#include "geometry/geometry_model.h"
#include "geometry/trimesh.h"

namespace orva {

class KVORLIN_FORCEMODEL_HULL : public KvorlinClass<KVORLIN_FORCEMODEL_HULL> {
 public:
  // The geometry, then the name and the description.
  void DESTROY() override;
  // Name "hull"; the geometry named "geometry" (its mesh "trimesh").
  void DEFAULT_INITFROMSINGLE() override;

  // Force in body axes and moment about the body origin in body axes at the body position
  // `position`: the geometry's answer times gravity, then times the density.
  void GETHYDROSTATICFORCE(const Pose& position, double gravity, double waterDensity,
                           Force6& force) const;

  KVORLIN_GEOMETRY_MODEL& geometry() { return geometry_; }
  const KVORLIN_GEOMETRY_MODEL& geometry() const { return geometry_; }

 private:
  KVORLIN_GEOMETRY_MODEL geometry_;
};

class KVORLIN_FORCEMODEL_HULLSYSTEM : public KvorlinClass<KVORLIN_FORCEMODEL_HULLSYSTEM> {
 public:
  // Every hull, then the array (absent afterwards), the name and the description.
  void DESTROY() override;
  // Name "hullSystem"; the hulls and the description are not touched.
  void DEFAULT_INITFROMSINGLE() override;

  // The sum over the hulls, in index order; zero without hulls.
  void GETHYDROSTATICFORCE(const Pose& position, double gravity, double waterDensity,
                           Force6& force) const;

  // n fresh hulls named hullArray_1 .. hullArray_n (none for n <= 0, the array present and
  // empty); everything held before is gone.
  void INIT_KVORLIN_FORCEMODEL_HULLSYSTEM(std::int32_t n);
  // A new array of max(n, 0) fresh hulls; hull 1 (for n = 1) or hulls 1 .. n - 1 are copied
  // into their places from the old array where they exist there. The new array is complete
  // before the old one goes, so a failed allocation changes nothing. Names no hull.
  void RESIZE(std::int32_t n);

  OwnedArray<KVORLIN_FORCEMODEL_HULL>& hullArray() { return hullArray_; }
  const OwnedArray<KVORLIN_FORCEMODEL_HULL>& hullArray() const { return hullArray_; }

 private:
  OwnedArray<KVORLIN_FORCEMODEL_HULL> hullArray_;
};

}  // namespace orva
