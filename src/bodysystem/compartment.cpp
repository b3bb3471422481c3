/*
 * Keeps the liquid of one tank in step with the body's placement and turns it into weight, moment
 * and mass matrix. INIT has to come first, because it measures the mesh volume on which the fill
 * rules and the level search rest. A gravity query then runs COMPUTEVOLUMEANDZ, which searches the
 * level of an intact tank or refills a damaged one, and evaluates the mesh at the resulting
 * offset. Fill volume, tolerance and damage type are shared by these steps, and a query on a
 * damaged tank overwrites the fill volume.
 */
#include "bodysystem/compartment.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "base/constants.h"
#include "base/fixed_text.h"
#include "base/views.h"
#include "geometry/interpolation.h"
#include "geometry/list_output.h"
#include "geometry/matrix_operations.h"
#include "geometry/panel_integration.h"

namespace orva {
namespace {

// Constants the library holds in single precision.
constexpr double kClearanceFactor = static_cast<double>(1.2f);
// A smaller mesh volume makes INIT report the tank, but the fill volume is still set afterwards.
constexpr double kSmallestVolume = static_cast<double>(1.0e-6f);

constexpr std::string_view kInit = "Error in init (kvorlin_forceModel_compartment) : ";
// The fill-volume messages spell the module "compartement".
constexpr std::string_view kFill = "Error in init (kvorlin_forceModel_compartement) : ";
constexpr std::string_view kSetDamage =
    "Error in setDamageType (kvorlin_forceModel_compartment) : ";
constexpr std::string_view kGetVolume =
    "Error in getFluidVolume (kvorlin_forceModel_compartment) : ";
constexpr std::string_view kComputeZ = "Error in computeZ (kvorlin_forceModel_compartment) : ";

void report(const ListOut& line, const Where& at = Where::current()) {
  write_stdout_error({line.str()}, at);
}

std::string joined(std::string_view a, std::string_view b) {
  std::string s(a);
  s += b;
  return s;
}

}  // namespace

double next_level_offset(const LevelBracket& b, double target, double waterPlaneArea) {
  bool spoke = false;
  return next_level_offset(b, target, waterPlaneArea, false, spoke);
}

// Raising the mesh lowers the volume below the plane, so the wanted offset lies between the full
// end and the empty end. `spoke` is set here but never cleared, so the caller has to start it at
// false.
double next_level_offset(const LevelBracket& b, double target, double waterPlaneArea, bool quiet,
                         bool& spoke) {
  const double middle = 0.5 * (b.zFull + b.zEmpty);
  if (b.updatedLast == LevelBracket::End::None) {
    // Equal volumes at both ends would make the division below a division by zero.
    if (b.vFull == b.vEmpty) return middle;
    // With zFull = -3, vFull = 8, zEmpty = 1, vEmpty = 0 and target 2 this gives 1 - 4 * 2 / 8 =
    // 0.
    return b.zEmpty - (b.zEmpty - b.zFull) * (target - b.vEmpty) / (b.vFull - b.vEmpty);
  }
  // Suffix l marks the end moved last, o the other one. The area belongs to the last trial offset,
  // so the slope condition holds at l and nowhere else.
  const bool fullLast = b.updatedLast == LevelBracket::End::Full;
  const double zl = fullLast ? b.zFull : b.zEmpty;
  const double vl = fullLast ? b.vFull : b.vEmpty;
  const double zo = fullLast ? b.zEmpty : b.zFull;
  const double vo = fullLast ? b.vEmpty : b.vFull;
  std::int32_t ierr = 0;
  // Volume falls by the water plane area per unit of offset, hence the minus sign. Ends (0, 3)
  // moved last and (1, 0) with area 2 give v = 3 - 2z - z^2.
  std::array<double, 3> p = POLYNOME2(zo, zl, vo, vl, -waterPlaneArea, ierr);
  if (ierr != 0) return middle;
  // With the target taken off the constant term, the roots are the offsets where the parabola
  // reaches the target. In the example above, target 1.75 gives the roots 0.5 and -2.5, and the
  // bracket [0, 1] keeps 0.5.
  p[2] -= target;
  std::int32_t code = 0;
  std::array<double, 2> roots{};
  REALROOTSOFPOLYNOME2(p, code, roots);
  if (code != 1) {
    spoke = true;
    if (!quiet) {
      report(
          ListOut()
              .a("Error in computeZ : this error should never happen: code has an illegal value :")
              .i(code));
    }
    return middle;
  }
  for (const double root : roots) {
    if (root >= b.zFull && root <= b.zEmpty) return root;
  }
  spoke = true;
  if (!quiet) {
    write_stdout_error(
        "Error in computeZ : this error should never happen: the roots of the parabolla are both "
        "outside the interval [zz(1) zz(2)] ");
  }
  return middle;
}

// The diagonal terms of the coupling block are not written but are mirrored, so both callers hand
// in a matrix whose off-diagonal blocks are zero. For m = 2 at (1, 0, 3): M(1,5) = 6, M(2,4) = -6,
// M(2,6) = 2, M(3,5) = -2.
void set_point_mass_coupling(Matrix6& massMatrix, double m, const Vector3& centre) {
  const Matrix1<double> M(massMatrix.data(), 6, 6);
  const double x = centre[0];
  const double y = centre[1];
  const double z = centre[2];
  M(1, 5) = m * z;
  M(1, 6) = -m * y;
  M(2, 4) = -m * z;
  M(2, 6) = m * x;
  M(3, 4) = m * y;
  M(3, 5) = -m * x;
  for (int i = 1; i <= 3; ++i) {
    for (int j = 4; j <= 6; ++j) M(j, i) = M(i, j);
  }
}

void KVORLIN_FORCEMODEL_COMPARTMENT::SET_TAGFROMCHAR(std::string_view text) {
  tag_ = STRING::INIT(trim(text));
}

void KVORLIN_FORCEMODEL_COMPARTMENT::SET_TAGFROMSTRING(const STRING& text) {
  tag_ = text.STRIPSTRING();
}

void KVORLIN_FORCEMODEL_COMPARTMENT::DESTROY() {
  tag_.DESTROY();
  geometry_.DESTROY();
  volumeFunction_.reset();
  volumeFunctionPhi_.release();
  volumeFunctionTheta_.release();
  volumeFunctionZ_.release();
  KvorlinObject::DESTROY();
}

void KVORLIN_FORCEMODEL_COMPARTMENT::DEFAULT_INITFROMSINGLE() {
  SET_NAMEFROMCHAR("compartment");
  geometry_.DEFAULT_INITFROMSINGLEWINAME("geometry");
}

// The order matters: tolerance, permeability and mesh volume must be stored before the closing
// call, which derives the fill volume from all three. A percentage in `fluidVolume` comes back to
// the caller as a volume.
void KVORLIN_FORCEMODEL_COMPARTMENT::INIT(const Vector3& position, std::int32_t damageType,
                                          double fluidDensity, std::int32_t volumeType,
                                          double& fluidVolume, double volumeTolerance,
                                          double permeabilityFactor, const STRING& geometryType,
                                          const STRING& geometryFileName,
                                          const Pose& geometryPlacement) {
  if (!ISVALID()) DEFAULT_INITFROMSINGLE();
  // A compartment set up again may report a failed level search once more.
  levelSearchReported_ = false;
  if (damageType != kIntactTank && damageType != kDamagedTank) {
    report(ListOut().a(joined(kInit, "damageType has an illegal value: ")).i(damageType));
  }
  if (volumeTolerance <= 0.0)
    write_stdout_error(joined(kInit, "volumeTolerance  value should be >0"));
  volumeTolerance_ = volumeTolerance;
  hasVolumeFunction_ = false;
  fluidDensity_ = fluidDensity;
  position_ = position;
  volumeType_ = volumeType;
  damageType_ = damageType;
  // The test is written for the accepted range, so a NaN also ends in the else branch and becomes
  // 1.
  if (permeabilityFactor >= 0.0 && permeabilityFactor <= 1.0) {
    permeabilityFactor_ = permeabilityFactor;
  } else {
    report(ListOut()
               .a(joined(kInit, "permeabilityFactor has an illegal value : "))
               .r(permeabilityFactor));
    permeabilityFactor_ = 1.0;
  }
  if (!geometryType.EQUALSCHARS("triangularMesh")) {
    write_stdout_error({ListOut().a("Error for tank:").a(name().TOCHARS()).str(),
                        ListOut()
                            .a(joined(kInit,
                                      "the only geometry type available for modelling a "
                                      "compartment is triangularMesh"))
                            .str()});
  }
  // The geometry reports its own failures (a mesh file that cannot be read).
  std::int32_t ierr = 0;
  geometry_.INIT(geometryType, geometryFileName, geometryPlacement, ierr);

  // The whole mesh volume: the mesh lowered clear below the plane.
  double zMin = 0.0;
  double zMax = 0.0;
  geometry_.FINDZRANGE(Pose{}, zMin, zMax);
  Pose below{};
  // A mesh reaching up to zMax = 5 is lowered by about 6, which leaves its top about 1 below the
  // plane. A mesh with zMax at or below 0 needs no shift.
  if (zMax > 0.0) below[2] = -kClearanceFactor * zMax;
  double volume = 0.0;
  geometry_.GETSUBMERGEDVOLUME(below, volume);
  fluidVolumeMax_ = volume;
  if (fluidVolumeMax_ < kSmallestVolume) {
    write_stdout_error(joined(kInit, "the compartment has no volume (or too small)"));
  }
  SETFLUIDTYPEANDVOLUME(fluidVolume, volumeType);
}

void KVORLIN_FORCEMODEL_COMPARTMENT::INITFROMCHAR(const Vector3& position, std::int32_t damageType,
                                                  double fluidDensity, std::int32_t volumeType,
                                                  double& fluidVolume, double volumeTolerance,
                                                  double permeabilityFactor,
                                                  std::string_view geometryType,
                                                  std::string_view geometryFileName,
                                                  const Pose& geometryPlacement) {
  STRING type;
  STRING file;
  ASSIGNSTRINGFROMCHARS(type, geometryType);
  ASSIGNSTRINGFROMCHARS(file, geometryFileName);
  INIT(position, damageType, fluidDensity, volumeType, fluidVolume, volumeTolerance,
       permeabilityFactor, type, file, geometryPlacement);
}

// Narrows a bracket of offsets until the mesh volume below the plane matches the fill volume
// within the tolerance. Although const, it may set levelSearchReported_, which silences later
// searches.
void KVORLIN_FORCEMODEL_COMPARTMENT::COMPUTEZ_ITER(double roll, double pitch, double& z,
                                                   std::int32_t& counter) const {
  z = 0.0;
  counter = 0;
  Pose trial = {0.0, 0.0, 0.0, roll, pitch, 0.0};
  double zMin = 0.0;
  double zMax = 0.0;
  geometry_.FINDZRANGE(trial, zMin, zMax);
  const double target = fluidVolume_;
  const double t = volumeTolerance_;
  // The range is taken at offset 0 with the tank already rotated. With zMin = -1 and zMax = 3,
  // offset -3 puts the highest point on the plane (full) and offset 1 the lowest (empty).
  LevelBracket bracket{-zMax, fluidVolumeMax_, -zMin, 0.0, LevelBracket::End::None};
  // This also catches a negative fill volume, which SETFLUIDVOLUMEONLY can store.
  if (t > target) {
    z = bracket.zEmpty;
    return;
  }
  // Full means the whole mesh volume, not the capacity. With a permeability of 0.8 even a tank
  // filled to capacity normally goes through the search.
  if (t > std::fabs(fluidVolumeMax_ - target)) {
    z = bracket.zFull;
    return;
  }
  // The first pass does not use this area, since no end has moved yet and the step is linear.
  double area = 0.0;
  double err = 0.0;
  // Read once before the loop, so that several stray steps within the first reporting search are
  // all written.
  const bool quiet = levelSearchReported_;
  bool spoke = false;
  while (counter < kLevelSearchPasses) {
    ++counter;
    bool stray = false;
    trial[2] = next_level_offset(bracket, target, area, quiet, stray);
    spoke = spoke || stray;
    double volume = 0.0;
    geometry_.GETSUBMERGEDVOLUMEANDWATERPLANEAREA(trial, volume, area);
    err = target - volume;
    if (std::fabs(err) <= t) {
      z = trial[2];
      // A search that converges after a stray step has reported too, so it counts as the one
      // reporting search.
      if (spoke) levelSearchReported_ = true;
      return;
    }
    // The sign of the error selects the end that the trial replaces. This keeps vEmpty below the
    // target and vFull at or above it, so the wanted level stays enclosed.
    if (err > 0.0) {
      // Too little below the free surface: the tank sits too high.
      bracket.zEmpty = trial[2];
      bracket.vEmpty = volume;
      bracket.updatedLast = LevelBracket::End::Empty;
    } else {
      bracket.zFull = trial[2];
      bracket.vFull = volume;
      bracket.updatedLast = LevelBracket::End::Full;
    }
  }
  // z still holds the 0 set at the start; the last trial offset goes into the report alone.
  if (!quiet) report_level_failure(err, trial[2], roll, pitch, zMin, zMax, counter);
  levelSearchReported_ = true;
}

void KVORLIN_FORCEMODEL_COMPARTMENT::report_level_failure(double err, double zt, double roll,
                                                          double pitch, double zMin, double zMax,
                                                          std::int32_t counter) const {
  const std::string rule(75, '-');
  const auto line = [](std::string_view text) { return ListOut().a(joined(kComputeZ, text)); };
  // Serves the printed attitude; the search itself works in radians.
  const auto degrees = [](double angle) { return angle * 180.0 / kPiFourDecimals; };
  const std::string lines[] = {
      line("we did not manage to find a correct z for the specified volume. Please increase the "
           "volumeTolerance value. Err=")
          .r(err)
          .str(),
      line("tank name: ").a(name().TOCHARS()).str(),
      line("tank position in {o}: ").r(0.0).r(0.0).r(zt).a("[m]").str(),
      line("tank attitude in {o}: ").r(degrees(roll)).r(degrees(pitch)).r(0.0).a("[deg]").str(),
      line("ZMAX / ZMIN: ").r(zMax).a("/").r(zMin).str(),
      line("Vmax").r(fluidVolumeMax_).str(),
      line("V_target").r(fluidVolume_).str(),
      line("counter").i(counter).str(),
      line("tolerance").r(volumeTolerance_).str(),
  };
  write_stdout_error({rule, rule, lines[0], lines[1], lines[2], lines[3], lines[4], lines[5],
                      lines[6], lines[7], lines[8], rule, rule});
}

void KVORLIN_FORCEMODEL_COMPARTMENT::COMPUTEZ_NOITER(double roll, double pitch, double& z) const {
  z = 0.0;
  std::int32_t counter = 0;
  COMPUTEZ_ITER(roll, pitch, z, counter);
}

// Not const, because a damaged tank has its fill volume and volume type replaced on each call. An
// intact tank keeps its fill volume, and its level does not depend on where the body is.
void KVORLIN_FORCEMODEL_COMPARTMENT::COMPUTEVOLUMEANDZ(const Pose& bodyPlacement, double& z) {
  z = 0.0;
  const View1<const double> p(bodyPlacement);
  if (damageType_ == kIntactTank) {
    if (fluidVolume_ >= volumeTolerance_) COMPUTEZ_NOITER(p(4), p(5), z);
  } else if (damageType_ == kDamagedTank) {
    Mat3 T;
    // T turns tank axes into global axes, so body origin plus T times `position` is the global
    // place of the tank origin. The loop adds this into the first three entries of `tank` through
    // the view.
    TRAMATD({p(4), p(5), p(6)}, T);
    const View1<const double> r(position_);
    Pose tank = {p(1), p(2), p(3), p(4), p(5), p(6)};
    const View1 origin(tank);
    for (int i = 1; i <= 3; ++i) {
      for (int j = 1; j <= 3; ++j) origin(i) += m3(T, i, j) * r(j);
    }
    z = origin(3);
    double volume = 0.0;
    geometry_.GETSUBMERGEDVOLUME(tank, volume);
    // Capping before the call avoids the report for a volume above capacity: with capacity 80 and
    // 95 submerged, 80 is stored silently.
    volume = std::min(capacity(), volume);
    SETFLUIDTYPEANDVOLUME(volume, kVolumeAsVolume);
  } else {
    report(ListOut()
               .a("Error in computeVolumeAndZ (kvorlin_forceModel_compartment) : the value of "
                  "damageType is invalid:")
               .i(damageType_));
  }
}

// The weight follows from the volume the geometry returns at the level found, not from
// fluidVolume_, which serves here as the test for an empty tank.
void KVORLIN_FORCEMODEL_COMPARTMENT::GETGRAVITYFORCEANDMASSMATRIX(const Pose& bodyPlacement,
                                                                  Force6& force,
                                                                  Matrix6& massMatrix,
                                                                  Vector3& centre,
                                                                  std::int32_t mode) {
  force.fill(0.0);
  massMatrix.fill(0.0);
  centre.fill(0.0);
  double zL = 0.0;
  COMPUTEVOLUMEANDZ(bodyPlacement, zL);
  // Must follow COMPUTEVOLUMEANDZ, since a damaged tank gets its current fill volume there. The
  // outputs are already zero at this point.
  if (fluidVolume_ < volumeTolerance_) return;
  const View1<const double> p(bodyPlacement);
  const Pose liquid = {0.0, 0.0, zL, p(4), p(5), 0.0};
  double volume = 0.0;
  Mat3 J{};
  // An intact tank queried with a mode other than these two takes neither branch, so its volume
  // stays 0 and no weight results.
  if (damageType_ == kDamagedTank || mode == kForceAndCentre) {
    // A damaged tank never yields a mass matrix.
    geometry_.GETVOLUMECENTER(liquid, volume, centre);
    mode = kForceAndCentre;
  } else if (mode == kWithMassMatrix) {
    geometry_.GETVOLUMEMOMENTS(liquid, volume, centre, J);
  }
  // Negative because global z points up: 2 m3 at 1000 kg/m3 gives -19620 N.
  const double weight = -volume * fluidDensity_ * GLOBALVARIABLES::gravityAcceleration;
  Mat3 R;
  // Yaw is left at 0 as in the `liquid` pose; turning about the vertical does not change the
  // vertical's direction in tank axes.
  TRAMATD({p(4), p(5), 0.0}, R);
  // The global vertical in tank axes: the third row of R.
  const Vec3 F = {m3(R, 3, 1) * weight, m3(R, 3, 2) * weight, m3(R, 3, 3) * weight};
  Vec3 moment;
  CROSS_V3DIM(centre, F, moment);
  std::copy(F.begin(), F.end(), force.begin());
  std::copy(moment.begin(), moment.end(), force.begin() + 3);
  if (mode != kWithMassMatrix) return;

  const double m = volume * fluidDensity_;
  const Matrix1<double> M(massMatrix.data(), 6, 6);
  for (int i = 1; i <= 3; ++i) M(i, i) = m;
  set_point_mass_coupling(massMatrix, m, centre);
  for (int i = 1; i <= 3; ++i) {
    // J is scaled by the mass here, so GETVOLUMEMOMENTS has to deliver it per unit mass and about
    // the tank origin.
    for (int j = 1; j <= 3; ++j) M(i + 3, j + 3) = m * m3(J, i, j);
  }
}

// The fill volume is not touched: a tank switched from damaged to intact keeps what the last query
// stored.
void KVORLIN_FORCEMODEL_COMPARTMENT::SETDAMAGETYPE(std::int32_t damageType,
                                                   std::optional<double> fluidDensity) {
  if (damageType == kIntactTank) {
    damageType_ = kIntactTank;
    if (fluidDensity) {
      fluidDensity_ = *fluidDensity;
    } else {
      write_stdout_error(
          joined(kSetDamage, "for damageType=0, the fluidDensity should be specified"));
    }
  } else if (damageType == kDamagedTank) {
    damageType_ = kDamagedTank;
    fluidDensity_ = fluidDensity.value_or(GLOBALVARIABLES::seaWaterDensity);
  } else {
    report(ListOut().a(joined(kSetDamage, "damageType has an illegal value: ")).i(damageType));
  }
}

void KVORLIN_FORCEMODEL_COMPARTMENT::SETFLUIDVOLUMEONLY(double& volume) {
  const double C = capacity();
  const double t = volumeTolerance_;
  // 50 percent of a capacity of 80 writes 40 back to the caller. Handing the same variable in
  // again would read it as 40 percent, so it must be refilled before another call.
  if (volumeType_ == kVolumeAsPercentage) volume = volume * C / 100.0;
  if (std::fabs(volume - C) < t) {
    fluidVolume_ = C;
  } else if (volume > C) {
    fluidVolume_ = C;
    write_stdout_error(
        joined(kFill, "the specified volume of fluid is greater than the compartment capacity"));
  } else if (std::fabs(volume) < t) {
    fluidVolume_ = 0.0;
  } else {
    // A negative volume is kept: it lies below the tolerance, so the tank counts as empty.
    fluidVolume_ = volume;
    if (volume < 0.0) {
      write_stdout_error(joined(kFill, "the specified volume of fluid should be positive"));
    }
  }
}

void KVORLIN_FORCEMODEL_COMPARTMENT::SETFLUIDTYPEANDVOLUME(double& volume,
                                                           std::int32_t volumeType) {
  if (volumeType != kVolumeAsVolume && volumeType != kVolumeAsPercentage) {
    report(ListOut()
               .a("Error in setFluidTypeAndVolume (kvorlin_forceModel_compartmentSystem) : the "
                  "value of volumeTYpe is illegal : ")
               .i(volumeType));
    return;
  }
  // Stored first, because SETFLUIDVOLUMEONLY reads the stored type to interpret `volume`.
  volumeType_ = volumeType;
  SETFLUIDVOLUMEONLY(volume);
}

void KVORLIN_FORCEMODEL_COMPARTMENT::GETFLUIDVOLUME(double& volume, std::int32_t volumeType) const {
  volume = 0.0;
  if (volumeType == kVolumeAsVolume) {
    volume = fluidVolume_;
  } else if (volumeType == kVolumeAsPercentage) {
    if (fluidVolumeMax_ <= 0.0) {
      report(ListOut()
                 .a(joined(kGetVolume, "illegal value of fluidVolumeMax (>0):"))
                 .r(fluidVolumeMax_));
      return;
    }
    // For a mesh volume of 100 and permeability 0.8, a tank set to 50 percent holds 40 and reads
    // back as 40 percent.
    volume = fluidVolume_ / fluidVolumeMax_ * 100.0;
  } else {
    report(ListOut().a(joined(kGetVolume, "illegal value of volumeType (1 or 2):")).i(volumeType));
  }
}

}  // namespace orva
