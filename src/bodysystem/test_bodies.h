// Test helper: the models of a body filled the way the readers fill them, from test meshes
// written as binary STL files in the current folder.
#pragma once

#include <array>
#include <string>

#include "bodysystem/body.h"
#include "bodysystem/hull.h"
#include "bodysystem/test_tanks.h"
#include "geometry/test_meshes.h"

namespace orva::testing_bodies {

// Hull integration over two 20 x 8 x 6 m boxes side by side (files hull_a.stl and hull_b.stl),
// each placed 3 m down, at density 1.025, with a global stiffness.
inline void set_box_hulls(KVORLIN_FORCEMODEL_HYDROSTATIC& model) {
  const testing_meshes::Mesh box = testing_meshes::box(-10, 10, -4, 4, -3, 3);
  KVORLIN_FORCEMODEL_HULLSYSTEM hulls;
  hulls.INIT_KVORLIN_FORCEMODEL_HULLSYSTEM(2);
  const std::array<std::string, 2> files = {"hull_a.stl", "hull_b.stl"};
  const std::array<Pose, 2> placements = {Pose{0, -6, -3, 0, 0, 0}, Pose{0, 6, -3, 0, 0, 0}};
  for (int j = 1; j <= 2; ++j) {
    const auto at = static_cast<std::size_t>(j - 1);
    testing_meshes::write_file(files.at(at), testing_meshes::stl_bytes(box));
    std::int32_t ierr = 0;
    hulls.hullArray()(j).geometry().INIT_CHAR("triangularMesh", files.at(at), placements.at(at),
                                              ierr);
  }
  model.SETMODEL_HULLINTEGRATION(hulls);
  model.SET_WATERDENSITY(1.025);
  model.ADDGLOBALSTIFFNESS({100, 200, 3000}, {1, 2, 0.5});
}

// One box tank "ballast 1" (file tank.stl) at (1, 2, 3) in the body holding 300 m3.
inline void set_box_tank(KVORLIN_FORCEMODEL_TDM& model) {
  KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM tanks;
  tanks.INIT_KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM(1);
  KVORLIN_FORCEMODEL_COMPARTMENT& tank = tanks.compartmentArray()(1);
  tank.SET_NAMEFROMCHAR("ballast 1");
  testing_tanks::TankSpec spec;
  spec.position = {1, 2, 3};
  testing_tanks::init_tank(tank, testing_tanks::box_tank(), "tank.stl", spec);
  model.SETMODEL_COMPARTMENTSYSTEM(tanks);
}

// A table over two directions (0 and 180 degrees) at one height, roll and pitch: the
// coefficients 1 .. 6 from ahead and -1 .. -6 from behind.
inline void set_wind_table(KVORLIN_FORCEMODEL_DRAGFORCE& model) {
  // The direction runs fastest, the component slowest.
  const std::array<double, 12> data = {1, -1, 2, -2, 3, -3, 4, -4, 5, -5, 6, -6};
  const std::array<double, 2> head = {0, 180};
  const std::array<double, 1> z = {10};
  const std::array<double, 1> zero = {0};
  model.INITFROMDATA(head, z, zero, zero, data);
}

}  // namespace orva::testing_bodies
