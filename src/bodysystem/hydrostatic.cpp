/*
 * Computes a body's restoring force by the method its text names and adds an optional horizontal
 * and yaw spring. The SETMODEL functions store the text together with the data that method needs,
 * and GETSTATICFORCE chooses by the text at query time. The spring has its own flag and acts
 * whatever the method, even with none.
 */
#include "bodysystem/hydrostatic.h"

#include "base/fixed_text.h"
#include "base/views.h"
#include "geometry/matrix_operations.h"
#include "geometry/panel_integration.h"

namespace orva {

void KVORLIN_FORCEMODEL_HYDROSTATIC::SET_METHODFROMCHAR(std::string_view text) {
  // Blanks are trimmed because the dispatch in GETSTATICFORCE compares the whole text.
  method_ = STRING::INIT(trim(text));
}

void KVORLIN_FORCEMODEL_HYDROSTATIC::SET_METHODFROMSTRING(const STRING& text) {
  method_ = text.STRIPSTRING();
}

void KVORLIN_FORCEMODEL_HYDROSTATIC::DESTROY() {
  // With the text gone GETSTATICFORCE matches neither method, but a spring added earlier still
  // acts, since its flag is not reset.
  method_.DESTROY();
  hullSystem_.DESTROY();
  KvorlinObject::DESTROY();
}

void KVORLIN_FORCEMODEL_HYDROSTATIC::DEFAULT_INITFROMSINGLE() {
  SET_NAMEFROMCHAR("hydrostatic");
  hullSystem_.DEFAULT_INITFROMSINGLEWINAME("hullSystem");
}

void KVORLIN_FORCEMODEL_HYDROSTATIC::GETSTATICFORCE(const Pose& position, Force6& force) const {
  force.fill(0.0);
  if (method_.EQUALSCHARS("restoringMatrix")) {
    // Column by column, K(2, 6) is element 1 + 6 * 5 = 31 of the array.
    const Matrix1<const double> K(restoringMatrix_.data(), 6, 6);
    const View1<const double> p(position);
    const View1<const double> r(referencePosition_);
    const View1 f(force);
    for (std::int32_t j = 1; j <= 6; ++j) {
      // No sign is put in: with K(2, 6) = -2 and a yaw 1 rad past the reference, f(2) is -2.
      const double d = p(j) - r(j);
      for (std::int32_t i = 1; i <= 6; ++i) f(i) += K(i, j) * d;
    }
  } else if (method_.EQUALSCHARS("hullIntegration")) {
    hullSystem_.GETHYDROSTATICFORCE(position, GLOBALVARIABLES::gravityAcceleration, waterDensity_,
                                    force);
  }
  if (globalStiffnessIsAdded_) {
    // The spring function assigns its result, so it needs a place of its own to avoid wiping out
    // the method's force.
    Force6 spring;
    GETGLOBALSTIFFNESSFORCE(position, spring);
    for (std::size_t k = 0; k < force.size(); ++k) force[k] += spring[k];
  }
}

void KVORLIN_FORCEMODEL_HYDROSTATIC::SET_WATERDENSITY(double density) {
  waterDensity_ = density;
  waterDensityIsSet_ = true;
}

void KVORLIN_FORCEMODEL_HYDROSTATIC::SETMODEL_RESTORINGMATRIX(const Matrix6& matrix,
                                                              const Pose& referencePosition) {
  method_ = STRING::INIT("restoringMatrix");
  restoringMatrix_ = matrix;
  referencePosition_ = referencePosition;
  modelIsSet_ = true;
}

void KVORLIN_FORCEMODEL_HYDROSTATIC::SETMODEL_HULLINTEGRATION(
    const KVORLIN_FORCEMODEL_HULLSYSTEM& hullSystem) {
  DEFAULT_INITFROMSINGLE();
  method_ = STRING::INIT("hullIntegration");
  // `waterDensityIsSet_` stays false here, so it tells an explicit density from this default.
  if (!waterDensityIsSet_) waterDensity_ = GLOBALVARIABLES::seaWaterDensity;
  hullSystem_.DESTROY();
  hullSystem_.SETEQUALTO(hullSystem);
  modelIsSet_ = true;
}

void KVORLIN_FORCEMODEL_HYDROSTATIC::ADDGLOBALSTIFFNESS(const Vector3& stiffness,
                                                        const Vector3& reference) {
  globalStiffness_ = stiffness;
  globalStiffnessReference_ = reference;
  globalStiffnessIsAdded_ = true;
}

void KVORLIN_FORCEMODEL_HYDROSTATIC::GETGLOBALSTIFFNESSFORCE(const Pose& position,
                                                             Force6& force) const {
  const View1<const double> p(position);
  const View1<const double> k(globalStiffness_);
  const View1<const double> ref(globalStiffnessReference_);
  // The vertical force and the moments about x and y are zero, so the spring does not act on
  // heave. With k = {1, 2, 3}, reference {10, 20, 0} and the body at the origin, the force is {10,
  // 40, 0}.
  const Vec3 globalForce = {k(1) * (ref(1) - p(1)), k(2) * (ref(2) - p(2)), 0.0};
  const Vec3 globalMoment = {0.0, 0.0, k(3) * (ref(3) - p(6))};
  Mat3 T;
  TRAMATD({p(4), p(5), p(6)}, T);
  // Global to body axes with the transpose of T.
  const View1<const double> F(globalForce);
  const View1<const double> M(globalMoment);
  const View1 f(force);
  for (int i = 1; i <= 3; ++i) {
    f(i) = 0.0;
    f(i + 3) = 0.0;
    for (int j = 1; j <= 3; ++j) {
      // The swapped indices j, i give the transpose. At a yaw of 90 degrees the global force {10,
      // 40, 0} becomes {40, -10, 0} in body axes.
      f(i) += m3(T, j, i) * F(j);
      f(i + 3) += m3(T, j, i) * M(j);
    }
  }
}

}  // namespace orva
