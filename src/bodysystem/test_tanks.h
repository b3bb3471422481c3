// Test and benchmark helper: tanks built from test meshes written as binary STL files.
#pragma once

#include <cstdint>
#include <string>

#include "bodysystem/compartment.h"
#include "geometry/test_meshes.h"

namespace orva::testing_tanks {

// What a tank is given, with the values of most tests as defaults.
struct TankSpec {
  Vector3 position{};
  std::int32_t damageType = kIntactTank;
  double density = 1.025;
  std::int32_t volumeType = kVolumeAsVolume;
  double volume = 300.0;
  double tolerance = 0.001;
  double permeability = 1.0;
  std::string type = "triangularMesh";
};

// The 10 x 10 x 10 m box with its origin at the centre of its bottom.
inline testing_meshes::Mesh box_tank() { return testing_meshes::box(-5, 5, -5, 5, 0, 10); }

// Writes `mesh` to `file` and initialises `tank` from it (its name, when set, is kept).
inline void init_tank(KVORLIN_FORCEMODEL_COMPARTMENT& tank, const testing_meshes::Mesh& mesh,
                      const std::string& file, TankSpec spec = {}) {
  testing_meshes::write_file(file, testing_meshes::stl_bytes(mesh));
  tank.INITFROMCHAR(spec.position, spec.damageType, spec.density, spec.volumeType, spec.volume,
                    spec.tolerance, spec.permeability, spec.type, file, Pose{});
}

}  // namespace orva::testing_tanks
