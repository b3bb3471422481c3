// One tank of a body: a closed triangle mesh with liquid in it. An intact tank holds a set fill
// volume of its own liquid, whose free surface stays level at any heel and trim; a damaged tank
// is open to the sea and holds the sea water inside it below the sea surface, up to its
// capacity. Given the body's placement the tank answers its liquid's weight and moment, centre
// and 6 x 6 mass matrix in tank axes about the tank origin.
//
// Frames: global axes have z up and the sea surface (and an intact tank's free surface) at
// z = 0; tank axes are parallel to the body axes with their origin at `position`, and the mesh
// vertices are in tank axes. The level offset z of an intact tank places the mesh at
// (0, 0, z, roll, pitch, 0) so that exactly the fill volume lies below z = 0: the free surface
// stands -z above the tank origin along the global vertical.
//
// Capacity is the geometric volume times the permeability factor; the permeability bounds the
// fill volume only, and level, centre and weight come from the mesh volume below the level.
// Every volume comparison uses the absolute tolerance `volumeTolerance`.
//
// The tank can also tabulate its submerged volume over level offset, roll and pitch, invert the
// table for the level, and keep the table in the text file "<name>_vf.dat" (unit 7).
//
// No operation returns a status: each error is one "Error in" report on standard output and one
// record in the global exception list, and the operation goes on as stated.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "bodysystem/force_types.h"
#include "bodysystem/owned_array.h"
#include "geometry/class_protocol.h"
#include "geometry/farray.h"
#include "geometry/geometry_model.h"
#include "geometry/string_class.h"
#include "geometry/trimesh.h"

namespace orva {

// Damage types.
inline constexpr std::int32_t kIntactTank = 0;
inline constexpr std::int32_t kDamagedTank = 1;
// Volume types: a volume argument given as a volume, or as a percentage of the capacity.
inline constexpr std::int32_t kVolumeAsVolume = 1;
inline constexpr std::int32_t kVolumeAsPercentage = 2;
// Modes of the gravity-force query: force and centre, or the mass matrix as well.
inline constexpr std::int32_t kForceAndCentre = 1;
inline constexpr std::int32_t kWithMassMatrix = 2;
// Passes of the level search before it gives up.
inline constexpr std::int32_t kLevelSearchPasses = 101;
// The unit the volume-function file is written and read on.
inline constexpr std::int32_t kVolumeFunctionUnit = 7;

// The bracket of the level search: the full end (zFull, vFull), where more of the tank lies
// below the free surface, and the empty end (zEmpty, vEmpty), with zFull <= zEmpty; and the end
// that the last pass moved.
struct LevelBracket {
  enum class End { None, Full, Empty };
  double zFull = 0.0;
  double vFull = 0.0;
  double zEmpty = 0.0;
  double vEmpty = 0.0;
  End updatedLast = End::None;
};

// The next trial level offset for the volume `target`. Before any end has moved: the straight
// line between the ends. Then: the parabola through the end not moved last and the end moved
// last, with slope -waterPlaneArea (the area found there) at the end moved last, solved for
// `target`; its first root within the bracket (ends included), else its second. A parabola
// that cannot be fitted (ends at one offset), whose roots both leave the bracket (reported) or
// that has no real root (reported) gives the midpoint of the bracket, so the search goes on
// narrowing instead of repeating the same offset.
double next_level_offset(const LevelBracket& bracket, double target, double waterPlaneArea);
// The same for a search whose reports may be silenced: nothing is written when `quiet`, and
// `spoke` becomes true when a report was (or would have been) written.
double next_level_offset(const LevelBracket& bracket, double target, double waterPlaneArea,
                         bool quiet, bool& spoke);

// The coupling of a point mass m at `centre` in a 6 x 6 mass matrix about the origin: the six
// off-diagonal terms of the upper-right block (M(1,5) = m z, M(1,6) = -m y, M(2,4) = -m z,
// M(2,6) = m x, M(3,4) = m y, M(3,5) = -m x), then that whole block mirrored into the
// lower-left one. The other blocks are not touched.
void set_point_mass_coupling(Matrix6& massMatrix, double m, const Vector3& centre);

using VolumeFunctionTable = std::optional<FArray<double, 3>>;

class KVORLIN_FORCEMODEL_COMPARTMENT : public KvorlinClass<KVORLIN_FORCEMODEL_COMPARTMENT> {
 public:
  // The tag becomes the text without leading and trailing blanks.
  void SET_TAGFROMCHAR(std::string_view text);
  void SET_TAGFROMSTRING(const STRING& text);

  // The tag, the geometry, the four table arrays (absent afterwards), the name and the
  // description; numbers and flags stay.
  void DESTROY() override;
  // Name "compartment"; the geometry default-initialised as "geometry". Nothing else.
  void DEFAULT_INITFROMSINGLE() override;

  // Set up once after naming: a compartment without a name is default-initialised first.
  // Reports an illegal damage type, a tolerance not above 0, a permeability outside [0, 1]
  // (1 is stored), a geometry type other than "triangularMesh" and a mesh of no volume, and goes
  // on. The geometry reads its mesh with the placement (x, y, z and rotations about x, y, z in
  // radians, in tank axes); `fluidVolumeMax` is the whole mesh volume; then the fill volume is
  // set by SETFLUIDTYPEANDVOLUME, which may rewrite `fluidVolume`.
  void INIT(const Vector3& position, std::int32_t damageType, double fluidDensity,
            std::int32_t volumeType, double& fluidVolume, double volumeTolerance,
            double permeabilityFactor, const STRING& geometryType, const STRING& geometryFileName,
            const Pose& geometryPlacement);
  // INIT with the two texts taken whole, trailing blanks included.
  void INITFROMCHAR(const Vector3& position, std::int32_t damageType, double fluidDensity,
                    std::int32_t volumeType, double& fluidVolume, double volumeTolerance,
                    double permeabilityFactor, std::string_view geometryType,
                    std::string_view geometryFileName, const Pose& geometryPlacement);

  // The level offset z of an intact tank holding `fluidVolume` at the roll and pitch, and the
  // passes made (0 for an empty or full tank, which need none). A search that fails within
  // kLevelSearchPasses passes writes its report and gives z = 0. Allocates nothing unless it
  // reports. Only the first search of a compartment that reports writes anything (a tolerance
  // the search cannot meet, for one, would report at every force query).
  void COMPUTEZ_ITER(double roll, double pitch, double& z, std::int32_t& counter) const;
  void COMPUTEZ_NOITER(double roll, double pitch, double& z) const;
  // Brings the liquid up to date for the body placement and gives the level offset: an intact
  // tank holding at least the tolerance searches its level (roll and pitch only); a damaged tank
  // takes the sea water below the sea surface up to the capacity as its fill volume (volume
  // type 1) and gives the global height of its origin. Otherwise z = 0.
  void COMPUTEVOLUMEANDZ(const Pose& bodyPlacement, double& z);
  // The liquid's weight as force and moment about the tank origin in tank axes, its centre of
  // gravity in tank axes and, for mode 2 and an intact tank, its mass matrix about the tank
  // origin (zero otherwise). Gravity 9.81. A tank holding less than the tolerance gives zeros.
  void GETGRAVITYFORCEANDMASSMATRIX(const Pose& bodyPlacement, Force6& force, Matrix6& massMatrix,
                                    Vector3& centre, std::int32_t mode);

  // Damage type 0 takes the density given (reported and kept when none is); 1 takes the density
  // given or sea water 1025.0; any other type is reported and nothing changes.
  void SETDAMAGETYPE(std::int32_t damageType, std::optional<double> fluidDensity = std::nullopt);
  // The fill volume from `volume` read by the stored volume type; a percentage is rewritten in
  // place as the volume it stands for. Within the tolerance of the capacity: the capacity;
  // above it: the capacity, reported; within the tolerance of 0: 0; else the volume (a negative
  // one reported and stored).
  void SETFLUIDVOLUMEONLY(double& volume);
  // Volume type 1 or 2 is stored and the volume set; another type is reported, nothing changes.
  void SETFLUIDTYPEANDVOLUME(double& volume, std::int32_t volumeType);
  // The fill volume (type 1) or the fill volume as a percentage of the whole geometric volume,
  // not of the capacity (type 2). Another type, or a tank of no volume for type 2, is reported
  // and gives 0.
  void GETFLUIDVOLUME(double& volume, std::int32_t volumeType) const;

  // --- the volume-function table (compartment_volume_function.cpp)
  // Each makes its array anew with the extents given (a negative count counts as 0), zeros;
  // `hasVolumeFunction` stays as it is. The caller keeps the extents of the table equal to the
  // sizes of the grids.
  void RESIZE_VOLUMEFUNCTION(std::int32_t nz, std::int32_t nphi, std::int32_t ntheta);
  void RESIZE_VOLUMEFUNCTIONPHI(std::int32_t n);
  void RESIZE_VOLUMEFUNCTIONTHETA(std::int32_t n);
  void RESIZE_VOLUMEFUNCTIONZ(std::int32_t n);
  // Fills the table on the regular grids z0 + (k - 1) dz, phi0 + (j - 1) dphi and
  // theta0 + (i - 1) dtheta (each value the previous plus the increment) from the mesh. A count
  // below 1 is reported and the table stays as it was.
  void COMPUTEVOLUMEFUNCTIONFROMINCREMENT(double z0, double dz, std::int32_t nz, double phi0,
                                          double dphi, std::int32_t nphi, double theta0,
                                          double dtheta, std::int32_t ntheta);
  // The level offset at which `volume` stands at the roll and pitch, from the table, and its
  // derivative with respect to the volume. Without a table, or a table that gives no level (its
  // volumes do not vary with the offset, or not one way), reported, and z = dzdV = 0.
  void GETZANDDZFROMVOLUMEFUNCTION(double roll, double pitch, double volume, double& z,
                                   double& dzdV) const;
  void GETONLYZFROMVOLUMEFUNCTION(double roll, double pitch, double volume, double& z) const;
  // Writes the table to "<name>_vf.dat" on unit 7 through a temporary file renamed over the old
  // one, and gives that name. Without a table, or with a name that holds a path separator, ".."
  // or a character that is not printable, reported: nothing is written and fileName is left
  // empty. A file that cannot be written stops the run (ProgramStop) with a message naming it.
  void SAVEVOLUMEFUNCTIONTOFILE(STRING& fileName) const;
  // Reads the table from the file named (trailing blanks not counted), opened read-only on
  // unit 7. A file that cannot be opened, ends before its counts are backed or holds something
  // other than a number where one is due stops the run (ProgramStop) with a message naming it.
  void LOADVOLUMEFUNCTIONFROMFILE(const STRING& fileName);

  const STRING& tag() const { return tag_; }
  const KVORLIN_GEOMETRY_MODEL& geometry() const { return geometry_; }
  std::int32_t damageType() const { return damageType_; }
  const Vector3& position() const { return position_; }
  double fluidDensity() const { return fluidDensity_; }
  double fluidVolume() const { return fluidVolume_; }
  double fluidVolumeMax() const { return fluidVolumeMax_; }
  std::int32_t volumeType() const { return volumeType_; }
  double permeabilityFactor() const { return permeabilityFactor_; }
  bool hasVolumeFunction() const { return hasVolumeFunction_; }
  const VolumeFunctionTable& volumeFunction() const { return volumeFunction_; }
  const OwnedArray<double>& volumeFunctionPhi() const { return volumeFunctionPhi_; }
  const OwnedArray<double>& volumeFunctionTheta() const { return volumeFunctionTheta_; }
  const OwnedArray<double>& volumeFunctionZ() const { return volumeFunctionZ_; }
  double volumeTolerance() const { return volumeTolerance_; }

 private:
  double capacity() const { return fluidVolumeMax_ * permeabilityFactor_; }
  // The report of a level search that ran out of passes.
  void report_level_failure(double err, double zt, double roll, double pitch, double zMin,
                            double zMax, std::int32_t counter) const;
  // Whether the table's extents equal the sizes of its grids (reported when not, naming the
  // operation).
  bool table_matches_grids(std::string_view routine) const;

  STRING tag_;
  KVORLIN_GEOMETRY_MODEL geometry_;
  std::int32_t damageType_ = 0;
  Vector3 position_{};
  double fluidDensity_ = 0.0;
  double fluidVolume_ = 0.0;
  double fluidVolumeMax_ = 0.0;
  std::int32_t volumeType_ = 0;
  double permeabilityFactor_ = 0.0;
  bool hasVolumeFunction_ = false;
  VolumeFunctionTable volumeFunction_;
  OwnedArray<double> volumeFunctionPhi_;
  OwnedArray<double> volumeFunctionTheta_;
  OwnedArray<double> volumeFunctionZ_;
  double volumeTolerance_ = 0.0;
  // A level search of this compartment has reported: later ones stay silent.
  mutable bool levelSearchReported_ = false;
};

}  // namespace orva
