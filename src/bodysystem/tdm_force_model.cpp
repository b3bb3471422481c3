/*
 * Holds a compartment system of its own and the force, mass matrix and centre of gravity last
 * computed from it. SETMODEL_COMPARTMENTSYSTEM must come first, since it sets the flag the other
 * operations test. COMPUTEPROPERTIES then fills the three results together, and the GET methods
 * copy them out without computing anything.
 */
#include "bodysystem/tdm_force_model.h"

#include "geometry/list_output.h"

namespace orva {

void KVORLIN_FORCEMODEL_TDM::DESTROY() {
  compartmentSystem_.DESTROY();
  KvorlinObject::DESTROY();
}

void KVORLIN_FORCEMODEL_TDM::DEFAULT_INITFROMSINGLE() {
  SET_NAMEFROMCHAR("tdm");
  compartmentSystem_.DEFAULT_INITFROMSINGLEWINAME("compartmentSystem");
}

void KVORLIN_FORCEMODEL_TDM::SETMODEL_COMPARTMENTSYSTEM(
    const KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM& compartmentSystem) {
  compartmentSystem_.DESTROY();
  // The compartment system's default name lasts only until SETEQUALTO below brings the name of the
  // source.
  DEFAULT_INITFROMSINGLE();
  staticForce_.fill(0.0);
  massMatrixB_.fill(0.0);
  cog_.fill(0.0);
  compartmentSystem_.SETEQUALTO(compartmentSystem);
  isInitialized_ = true;
}

void KVORLIN_FORCEMODEL_TDM::GETSTATICFORCE(const Pose& /*position*/, Force6& force) const {
  // Comes before the flag test, so the early return hands back zeros too; the other two queries
  // write nothing before their test.
  force.fill(0.0);
  if (!isInitialized_) {
    write_stdout_error(
        "Error in getStaticForce (kvorlin_forceModel_tdm) : the force model has not been "
        "initialized");
    return;
  }
  force = staticForce_;
}

void KVORLIN_FORCEMODEL_TDM::GETMASSMATRIX(Matrix6& massMatrix) const {
  if (!isInitialized_) {
    write_stdout_error(
        "Error in getMassMatrixB (kvorlin_forceModel_tdm) : the force model has not been "
        "initialized");
    return;
  }
  massMatrix = massMatrixB_;
}

void KVORLIN_FORCEMODEL_TDM::GETCOG(Vector3& cog) const {
  if (!isInitialized_) {
    write_stdout_error(
        "Error in getCog (kvorlin_forceModel_tdm) : the force model has not been initialized");
    return;
  }
  cog = cog_;
}

void KVORLIN_FORCEMODEL_TDM::COMPUTEPROPERTIES(const Pose& position, std::int32_t option) {
  if (!isInitialized_) {
    write_stdout_error(
        "Error in computeProperties (kvorlin_forceModel_tdm) : the force model has not been "
        "initialized");
    return;
  }
  // The members themselves are the output arguments, so the three results belong to the same
  // position and option.
  compartmentSystem_.GETTOTALGRAVITYFORCEANDMASSMATRIXINB(position, staticForce_, massMatrixB_,
                                                          cog_, option);
}

}  // namespace orva
