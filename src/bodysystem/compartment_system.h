// The tanks of one body: the sum of their liquids' weights in body axes about the body origin,
// the liquids' rigid-body mass matrix about the body origin and their common centre of
// gravity, and the change of one tank's fill volume by its name.
//
// Positions are x, y, z of the body origin in global axes and roll, pitch, yaw in radians, and
// are handed to every tank unchanged. Each tank's origin (`position`) is given in body axes and
// its axes are parallel to the body axes.
#pragma once

#include <cstdint>
#include <string_view>

#include "bodysystem/compartment.h"
#include "bodysystem/force_types.h"
#include "bodysystem/owned_array.h"
#include "geometry/class_protocol.h"
#include "geometry/string_class.h"
#include "geometry/trimesh.h"

namespace orva {

// MODIFYFLUIDVOLUMEFROMSTRING statuses: no tank of that name; the tank refused the change.
inline constexpr std::int32_t kTankNotFound = -1;
inline constexpr std::int32_t kTankRefusedVolume = -2;

class KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM
    : public KvorlinClass<KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM> {
 public:
  // Every compartment, then the array (absent afterwards), the name and the description.
  void DESTROY() override;
  // Name "compartmentSystem"; nothing else.
  void DEFAULT_INITFROMSINGLE() override;

  // The liquids of all tanks at `position`. Every tank adds its weight to the force (moments
  // carried to the body origin). Option 2 also gives the mass matrix (the summed translational
  // masses and inertias moved to the body origin, the coupling blocks of the total mass at the
  // total centre) and the centre of gravity, both from the tanks whose mass exceeds 1e-6;
  // option 1 gives them as zeros. The option reaches every tank as its mode. Nothing is kept
  // between calls; allocates nothing unless a tank reports.
  void GETTOTALGRAVITYFORCEANDMASSMATRIXINB(const Pose& position, Force6& force,
                                            Matrix6& massMatrix, Vector3& cog, std::int32_t option);

  // n fresh compartments named compartmentArray_1 .. compartmentArray_n (none for n <= 0, the
  // array present and empty); everything held before is gone.
  void INIT_KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM(std::int32_t n);

  // Sets the fill volume of the tank named `name` (trailing blanks do not count, leading blanks
  // and letter case do; the last of equal names) through its SETFLUIDTYPEANDVOLUME; a
  // percentage comes back as the volume it stands for. ierr: 0; kTankNotFound with "tank not
  // found" printed when no tank bears the name; kTankRefusedVolume when the tank reported an
  // error (an illegal volume type, a volume above the capacity or below zero). The records of
  // the exception list that the call raised are taken out: the status carries them.
  void MODIFYFLUIDVOLUMEFROMSTRING(const STRING& name, std::int32_t volumeType, double& volume,
                                   std::int32_t& ierr);
  // The same with the name's characters taken whole.
  void MODIFYFLUIDVOLUMEFROMCHAR(std::string_view name, std::int32_t volumeType, double& volume,
                                 std::int32_t& ierr);

  OwnedArray<KVORLIN_FORCEMODEL_COMPARTMENT>& compartmentArray() { return compartmentArray_; }
  const OwnedArray<KVORLIN_FORCEMODEL_COMPARTMENT>& compartmentArray() const {
    return compartmentArray_;
  }

 private:
  OwnedArray<KVORLIN_FORCEMODEL_COMPARTMENT> compartmentArray_;
};

}  // namespace orva
