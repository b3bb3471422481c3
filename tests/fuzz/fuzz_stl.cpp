// A binary STL file: the mesh is built and answers every hydrostatic query at three attitudes.
#include <array>
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "geometry/trimesh.h"

using namespace orva;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Session session;
  fuzz::write_file("hull.stl", fuzz::chars(data, size));
  KVORLIN_GEOMETRY_TRIMESH mesh;
  mesh.DEFAULT_INITFROMSINGLE();
  std::int32_t ierr = 0;
  mesh.BUILDFROMSTLFILE(STRING::INIT("hull.stl"), {0.5, -0.25, 0.1, 0.0, 0.02, 0.3}, ierr);
  // A file the builder refuses is an ordinary outcome, not a finding; the queries need a mesh that
  // was built.
  if (ierr != 0) return 0;
  // The first pose is all zeros, while the other two have every component non-zero, with mixed
  // signs.
  const std::array<Pose, 3> poses = {{{0, 0, 0, 0, 0, 0},
                                      {1.0, 2.0, -0.5, 0.3, -0.1, 1.2},
                                      {-3.0, 0.5, 0.25, -1.4, 0.7, -2.5}}};
  for (const Pose& pose : poses) {
    // The results start from zero for each pose and none is compared with an expected value: a
    // finding here is a query that crashes or aborts. The four volume queries share `volume`, each
    // handed what the one before left in it.
    std::array<double, 6> force{};
    double volume = 0, area = 0, z_min = 0, z_max = 0;
    Vec3 centre{};
    Mat3 inertia{};
    mesh.GETHYDROSTATICFORCE(pose, force);
    mesh.GETSUBMERGEDVOLUME(pose, volume);
    mesh.GETSUBMERGEDVOLUMEANDWATERPLANEAREA(pose, volume, area);
    mesh.GETVOLUMECENTER(pose, volume, centre);
    mesh.GETVOLUMEMOMENTS(pose, volume, centre, inertia);
    mesh.FINDZRANGE(pose, z_min, z_max);
  }
  mesh.DESTROY();
  return 0;
}
