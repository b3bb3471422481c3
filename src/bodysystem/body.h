// One body of the body system: its hydrostatic, wind, current and tank-liquid models and the
// last position it was given. The force routines first give the body its position and then ask
// for a force, which the body hands on to the model with that position; the tank queries answer
// for the position of the last tank computation instead.
//
// Positions are x, y, z of the body origin in global axes and roll, pitch, yaw in radians;
// forces are the force and the moment about the body origin, both in body axes.
#pragma once

#include <cstdint>

#include "bodysystem/drag_force.h"
#include "bodysystem/force_types.h"
#include "bodysystem/hydrostatic.h"
#include "bodysystem/tdm_force_model.h"
#include "geometry/class_protocol.h"

namespace orva {

class KVORLIN_ENTITY_BODY : public KvorlinClass<KVORLIN_ENTITY_BODY> {
 public:
  // The four models, the name and the description; the position stays.
  void DESTROY() override;
  // Name "body"; the models named "hydrostaticForceModel", "windForceModel",
  // "currentForceModel" and "tdmForceModel". The position and the description stay.
  void DEFAULT_INITFROMSINGLE() override;

  // Each query clears `force` and asks its model at the stored position.
  void GET_HYDROSTATICFORCE_STATIC(Force6& force) const;
  // `direction` (radians, in body axes) and `speed` of the relative wind or current.
  void GET_WINDFORCE_STATIC(double direction, double speed, Force6& force) const;
  void GET_CURRENTFORCE_STATIC(double direction, double speed, Force6& force) const;
  // The tank liquid's force of the last COMPUTE_TDMFORCE_PROPERTIES.
  void GET_TDMFORCE_STATIC(Force6& force) const;
  // The tank liquid's mass matrix and centre of the last COMPUTE_TDMFORCE_PROPERTIES.
  void GET_TDMFORCE_MASSPROPERTIES(Matrix6& massMatrix, Vector3& cog) const;
  // Recomputes the tank liquid at the stored position (option 2 with mass matrix and centre,
  // 1 the force alone).
  void COMPUTE_TDMFORCE_PROPERTIES(std::int32_t option);
  void SETPOSITION(const Pose& position) { position_ = position; }

  const Pose& position() const { return position_; }
  // The readers fill the models directly.
  KVORLIN_FORCEMODEL_HYDROSTATIC& hydrostaticForceModel() { return hydrostaticForceModel_; }
  const KVORLIN_FORCEMODEL_HYDROSTATIC& hydrostaticForceModel() const {
    return hydrostaticForceModel_;
  }
  KVORLIN_FORCEMODEL_DRAGFORCE& windForceModel() { return windForceModel_; }
  const KVORLIN_FORCEMODEL_DRAGFORCE& windForceModel() const { return windForceModel_; }
  KVORLIN_FORCEMODEL_DRAGFORCE& currentForceModel() { return currentForceModel_; }
  const KVORLIN_FORCEMODEL_DRAGFORCE& currentForceModel() const { return currentForceModel_; }
  KVORLIN_FORCEMODEL_TDM& tdmForceModel() { return tdmForceModel_; }
  const KVORLIN_FORCEMODEL_TDM& tdmForceModel() const { return tdmForceModel_; }

 private:
  Pose position_{};
  KVORLIN_FORCEMODEL_HYDROSTATIC hydrostaticForceModel_;
  KVORLIN_FORCEMODEL_DRAGFORCE windForceModel_;
  KVORLIN_FORCEMODEL_DRAGFORCE currentForceModel_;
  KVORLIN_FORCEMODEL_TDM tdmForceModel_;
};

}  // namespace orva
