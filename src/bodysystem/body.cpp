#include "bodysystem/body.h"

namespace orva {

void KVORLIN_ENTITY_BODY::DESTROY() {
  hydrostaticForceModel_.DESTROY();
  windForceModel_.DESTROY();
  currentForceModel_.DESTROY();
  tdmForceModel_.DESTROY();
  KvorlinObject::DESTROY();
}

void KVORLIN_ENTITY_BODY::DEFAULT_INITFROMSINGLE() {
  SET_NAMEFROMCHAR("body");
  hydrostaticForceModel_.DEFAULT_INITFROMSINGLEWINAME("hydrostaticForceModel");
  windForceModel_.DEFAULT_INITFROMSINGLEWINAME("windForceModel");
  currentForceModel_.DEFAULT_INITFROMSINGLEWINAME("currentForceModel");
  tdmForceModel_.DEFAULT_INITFROMSINGLEWINAME("tdmForceModel");
}

void KVORLIN_ENTITY_BODY::GET_HYDROSTATICFORCE_STATIC(Force6& force) const {
  force.fill(0.0);
  hydrostaticForceModel_.GETSTATICFORCE(position_, force);
}

void KVORLIN_ENTITY_BODY::GET_WINDFORCE_STATIC(double direction, double speed,
                                              Force6& force) const {
  force.fill(0.0);
  windForceModel_.GETSTATICFORCE(position_, direction, speed, force);
}

void KVORLIN_ENTITY_BODY::GET_CURRENTFORCE_STATIC(double direction, double speed,
                                                 Force6& force) const {
  force.fill(0.0);
  currentForceModel_.GETSTATICFORCE(position_, direction, speed, force);
}

void KVORLIN_ENTITY_BODY::GET_TDMFORCE_STATIC(Force6& force) const {
  force.fill(0.0);
  tdmForceModel_.GETSTATICFORCE(position_, force);
}

void KVORLIN_ENTITY_BODY::GET_TDMFORCE_MASSPROPERTIES(Matrix6& massMatrix, Vector3& cog) const {
  tdmForceModel_.GETMASSMATRIX(massMatrix);
  tdmForceModel_.GETCOG(cog);
}

void KVORLIN_ENTITY_BODY::COMPUTE_TDMFORCE_PROPERTIES(std::int32_t option) {
  tdmForceModel_.COMPUTEPROPERTIES(position_, option);
}

}  // namespace orva
