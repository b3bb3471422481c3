// The hydrostatic restoring force of a body, by one of two methods named by a text:
// "restoringMatrix" (a constant 6 x 6 matrix times the displacement from a reference position)
// or "hullIntegration" (the body's hulls integrated at the position), with an optional
// horizontal spring towards a global point and heading added on top.
//
// Positions are x, y, z of the body origin in global axes and roll, pitch, yaw in radians;
// forces are the force in body axes and the moment about the body origin in body axes (the
// restoring-matrix method gives K (p - r) as it stands, in no particular axes).
#pragma once

#include <array>

#include "bodysystem/force_types.h"
#include "bodysystem/hull.h"
#include "geometry/class_protocol.h"
#include "geometry/string_class.h"

namespace orva {

class KVORLIN_FORCEMODEL_HYDROSTATIC : public KvorlinClass<KVORLIN_FORCEMODEL_HYDROSTATIC> {
 public:
  // The method becomes the text without leading and trailing blanks.
  void SET_METHODFROMCHAR(std::string_view text);
  void SET_METHODFROMSTRING(const STRING& text);

  // The method text, the hull system, the name and the description; numbers and flags stay.
  void DESTROY() override;
  // Name "hydrostatic"; the hull system default-initialised as "hullSystem". Nothing else.
  void DEFAULT_INITFROMSINGLE() override;

  // The force at `position` by the method (zero for a method of neither name, compared
  // case-sensitively), plus the global spring when one was added.
  void GETSTATICFORCE(const Pose& position, Force6& force) const;
  void SET_WATERDENSITY(double density);
  void SETMODEL_RESTORINGMATRIX(const Matrix6& matrix, const Pose& referencePosition);
  // Hull integration with a deep copy of `hullSystem`: the model is renamed "hydrostatic", and
  // the density becomes 1025.0 unless set before.
  void SETMODEL_HULLINTEGRATION(const KVORLIN_FORCEMODEL_HULLSYSTEM& hullSystem);
  // Spring constants kx, ky (along global x and y) and kpsi (about the vertical) towards global
  // x, y and yaw; a second call replaces the values.
  void ADDGLOBALSTIFFNESS(const Vector3& stiffness, const Vector3& reference);
  // The spring force and moment turned into body axes (the yaw difference is not wrapped).
  void GETGLOBALSTIFFNESSFORCE(const Pose& position, Force6& force) const;

  const STRING& method() const { return method_; }
  const Matrix6& restoringMatrix() const { return restoringMatrix_; }
  const Pose& referencePosition() const { return referencePosition_; }
  const KVORLIN_FORCEMODEL_HULLSYSTEM& hullSystem() const { return hullSystem_; }
  const Vector3& globalStiffness() const { return globalStiffness_; }
  const Vector3& globalStiffnessReference() const { return globalStiffnessReference_; }
  bool modelIsSet() const { return modelIsSet_; }
  bool globalStiffnessIsAdded() const { return globalStiffnessIsAdded_; }
  double waterDensity() const { return waterDensity_; }
  bool waterDensityIsSet() const { return waterDensityIsSet_; }

 private:
  STRING method_;
  Matrix6 restoringMatrix_{};
  Pose referencePosition_{};
  KVORLIN_FORCEMODEL_HULLSYSTEM hullSystem_;
  Vector3 globalStiffness_{};
  Vector3 globalStiffnessReference_{};
  bool modelIsSet_ = false;
  bool globalStiffnessIsAdded_ = false;
  double waterDensity_ = 0.0;
  bool waterDensityIsSet_ = false;
};

}  // namespace orva
