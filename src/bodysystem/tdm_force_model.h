// The liquid in a body's tanks as one time-dependent mass: for a body position the compartment
// system gives the liquid's weight (force and moment), its 6 x 6 mass matrix and its centre of
// gravity, and the model keeps the three results until the next computation. The queries answer
// what the last computation gave, whatever position they are handed.
//
// A model that was never installed computes nothing: each of its four operations writes its
// "has not been initialized" report (one "Error in" line and one exception-list record).
#pragma once

#include <cstdint>

#include "bodysystem/compartment_system.h"
#include "bodysystem/force_types.h"
#include "geometry/class_protocol.h"

namespace orva {

class KVORLIN_FORCEMODEL_TDM : public KvorlinClass<KVORLIN_FORCEMODEL_TDM> {
 public:
  // The compartment system, the name and the description; the flag and the results stay, so a
  // destroyed model still answers its last results.
  void DESTROY() override;
  // Name "tdm"; the compartment system named "compartmentSystem". Nothing else.
  void DEFAULT_INITFROMSINGLE() override;

  // Installs a deep copy of `compartmentSystem` (its name and description too): the model is
  // renamed "tdm", its results are zero until the next computation, and it is initialized.
  void SETMODEL_COMPARTMENTSYSTEM(const KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM& compartmentSystem);
  // The force of the last computation (zeros, reported, when not initialized). The position is
  // not used.
  void GETSTATICFORCE(const Pose& position, Force6& force) const;
  // The mass matrix and the centre of the last computation; not initialized: reported, and the
  // argument keeps what it held.
  void GETMASSMATRIX(Matrix6& massMatrix) const;
  void GETCOG(Vector3& cog) const;
  // Recomputes the three results at `position`: option 2 force, mass matrix and centre, option 1
  // the force with a zero matrix and centre. Not initialized: reported, the results stay.
  void COMPUTEPROPERTIES(const Pose& position, std::int32_t option);

  bool isInitialized() const { return isInitialized_; }
  KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM& compartmentSystem() { return compartmentSystem_; }
  const KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM& compartmentSystem() const {
    return compartmentSystem_;
  }
  const Force6& staticForce() const { return staticForce_; }
  const Matrix6& massMatrixB() const { return massMatrixB_; }
  const Vector3& cog() const { return cog_; }

 private:
  bool isInitialized_ = false;
  KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM compartmentSystem_;
  Force6 staticForce_{};
  Matrix6 massMatrixB_{};
  Vector3 cog_{};
};

}  // namespace orva
