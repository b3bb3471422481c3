/*
 * Adds up the liquid loads of a body's tanks about the body origin and changes the fill of a tank
 * found by name. The gravity query asks each tank in turn, shifts its results from the tank origin
 * to the body origin and accumulates them. The volume change counts new entries in the global
 * exception list to turn a tank's report into an error code.
 */
#include "bodysystem/compartment_system.h"

#include "base/views.h"
#include "geometry/exception_list.h"
#include "geometry/list_output.h"
#include "geometry/matrix_operations.h"

namespace orva {
namespace {

// A tank of this mass or less has no share in the mass matrix or the centre of gravity.
constexpr double kSmallestMass = 1.0e-6;
constexpr Mat3 kIdentity = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0};

}  // namespace

void KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM::DESTROY() {
  for (KVORLIN_FORCEMODEL_COMPARTMENT& compartment : compartmentArray_.all()) {
    compartment.DESTROY();
  }
  compartmentArray_.release();
  KvorlinObject::DESTROY();
}

void KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM::DEFAULT_INITFROMSINGLE() {
  SET_NAMEFROMCHAR("compartmentSystem");
}

// Not a pure query: damaged tanks update their fill volume on the way. `cog` is formed with the
// mass matrix, so it stays zero for kForceAndCentre.
void KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM::GETTOTALGRAVITYFORCEANDMASSMATRIXINB(
    const Pose& position, Force6& force, Matrix6& massMatrix, Vector3& cog, std::int32_t option) {
  force.fill(0.0);
  massMatrix.fill(0.0);
  cog.fill(0.0);
  const Matrix1<double> M(massMatrix.data(), 6, 6);
  Force6 fi;
  Matrix6 Mi;
  Vector3 ci;
  for (KVORLIN_FORCEMODEL_COMPARTMENT& compartment : compartmentArray_.all()) {
    compartment.GETGRAVITYFORCEANDMASSMATRIX(position, fi, Mi, ci, option);
    const Vector3& r = compartment.position();
    const Vec3 F = {fi[0], fi[1], fi[2]};
    Vec3 rxF;
    // Moves the moment to the body origin: r = (0, 2, 0) and F = (0, 0, -10) add (-20, 0, 0).
    CROSS_V3DIM(r, F, rxF);
    for (std::size_t k = 0; k < 3; ++k) {
      force[k] += F[k];
      force[k + 3] += fi[k + 3] + rxF[k];
    }
    const Matrix1<const double> tank(Mi.data(), 6, 6);
    const double mi = tank(1, 1);
    // Damaged and empty tanks return a zero matrix and stop here, after their force has been
    // counted. The test also keeps m + mi above zero in the division below.
    if (option != kWithMassMatrix || !(mi > kSmallestMass)) continue;

    // The inertia about the tank origin, reduced to the liquid's centre and carried to the body
    // origin, axes unchanged.
    Mat3 J;
    for (int i = 1; i <= 3; ++i) {
      for (int j = 1; j <= 3; ++j) m3(J, i, j) = tank(i + 3, j + 3);
    }
    const Vec3 toBodyOrigin = {-r[0], -r[1], -r[2]};
    Mat3 I;
    TRANSFORMINERTIAMOMENTS(mi, J, toBodyOrigin, kIdentity, ci, I);

    // The mass so far has to be read before this tank is added below. With 2 at x = 0 and 6 at x =
    // 4, the centre becomes 24 / 8 = 3.
    const double m = M(1, 1);
    for (std::size_t k = 0; k < 3; ++k) cog[k] = (m * cog[k] + mi * (r[k] + ci[k])) / (m + mi);
    for (int i = 1; i <= 3; ++i) {
      for (int j = 1; j <= 3; ++j) {
        M(i, j) += tank(i, j);
        M(i + 3, j + 3) += m3(I, i, j);
      }
    }
  }
  // The off-diagonal blocks are still zero here; they depend on the final mass and centre, so they
  // are written once after the loop.
  if (option != kWithMassMatrix) return;
  // The coupling of the total mass at the total centre.
  set_point_mass_coupling(massMatrix, M(1, 1), cog);
}

void KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM::INIT_KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM(
    std::int32_t n) {
  init_container(*this, compartmentArray_, n, "compartmentArray",
                 "Error in init_kvorlin_forceModel_compartmentSYstem, allocation error : ");
}

void KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM::MODIFYFLUIDVOLUMEFROMSTRING(const STRING& name,
                                                                       std::int32_t volumeType,
                                                                       double& volume,
                                                                       std::int32_t& ierr) {
  ierr = 0;
  const std::int32_t before = EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL();
  KVORLIN_FORCEMODEL_COMPARTMENT* match = nullptr;
  for (KVORLIN_FORCEMODEL_COMPARTMENT& compartment : compartmentArray_.all()) {
    // The loop does not stop at a match, so among tanks of the same name the last one is changed.
    if (name.EQUALSSTRINGS(compartment.name())) match = &compartment;
  }
  if (match == nullptr) {
    write_stdout_error({ListOut()
                            .a("Error in modifyFluidVolumeFromString "
                               "(kvorlin_forceModel_compartmentSystem) : tank not found :")
                            .a(name.TOCHARS())
                            .str()});
    ierr = kTankNotFound;
  } else {
    match->SETFLUIDTYPEANDVOLUME(volume, volumeType);
  }
  // The new exceptions are taken first, so this happens for an unknown tank too, whose code is
  // kept. A volume above capacity yields kTankRefusedVolume although the tank has been filled to
  // capacity.
  if (EXCEPTION_MOD::take_new_exceptions(before) > 0 && ierr == 0) ierr = kTankRefusedVolume;
}

void KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM::MODIFYFLUIDVOLUMEFROMCHAR(std::string_view name,
                                                                     std::int32_t volumeType,
                                                                     double& volume,
                                                                     std::int32_t& ierr) {
  STRING text;
  ASSIGNSTRINGFROMCHARS(text, name);
  MODIFYFLUIDVOLUMEFROMSTRING(text, volumeType, volume, ierr);
}

}  // namespace orva
