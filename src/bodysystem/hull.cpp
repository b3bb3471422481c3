/*
 * Adds up the hydrostatic force of a body's hulls and manages the array that holds them. A query
 * goes from the hull system to its hulls and on to their geometries; the answer per unit weight of
 * water is scaled on the way back and summed. Queries are const and write only to the caller's
 * force, while the array changes through initialisation, resizing and destruction.
 */
#include "bodysystem/hull.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

namespace orva {

void KVORLIN_FORCEMODEL_HULL::DESTROY() {
  geometry_.DESTROY();
  KvorlinObject::DESTROY();
}

void KVORLIN_FORCEMODEL_HULL::DEFAULT_INITFROMSINGLE() {
  SET_NAMEFROMCHAR("hull");
  geometry_.DEFAULT_INITFROMSINGLEWINAME("geometry");
}

void KVORLIN_FORCEMODEL_HULL::GETHYDROSTATICFORCE(const Pose& position, double gravity,
                                                  double waterDensity, Force6& force) const {
  // Zeroed first, so a geometry that writes no answer contributes no force.
  Force6 perWeight{};
  geometry_.GETHYDROSTATICFORCE(position, perWeight);
  // Gravity first, then the density: the order fixes the rounding.
  for (std::size_t k = 0; k < force.size(); ++k) force[k] = (perWeight[k] * gravity) * waterDensity;
}

void KVORLIN_FORCEMODEL_HULLSYSTEM::DESTROY() {
  for (KVORLIN_FORCEMODEL_HULL& hull : hullArray_.all()) hull.DESTROY();
  hullArray_.release();
  KvorlinObject::DESTROY();
}

void KVORLIN_FORCEMODEL_HULLSYSTEM::DEFAULT_INITFROMSINGLE() { SET_NAMEFROMCHAR("hullSystem"); }

void KVORLIN_FORCEMODEL_HULLSYSTEM::GETHYDROSTATICFORCE(const Pose& position, double gravity,
                                                        double waterDensity, Force6& force) const {
  force.fill(0.0);
  // A hull assigns its result instead of adding to it; handing it `force` directly would leave
  // only the last hull's share.
  Force6 hullForce;
  for (const KVORLIN_FORCEMODEL_HULL& hull : hullArray_.all()) {
    hullForce.fill(0.0);
    hull.GETHYDROSTATICFORCE(position, gravity, waterDensity, hullForce);
    for (std::size_t k = 0; k < force.size(); ++k) force[k] += hullForce[k];
  }
}

void KVORLIN_FORCEMODEL_HULLSYSTEM::INIT_KVORLIN_FORCEMODEL_HULLSYSTEM(std::int32_t n) {
  init_container(*this, hullArray_, n, "hullArray",
                 "Error in init_kvorlin_forceModel_hullSystem, allocation error : ");
}

void KVORLIN_FORCEMODEL_HULLSYSTEM::RESIZE(std::int32_t n) {
  if (!hullArray_.present()) {
    if (const std::int32_t status = hullArray_.create(n); status != 0) {
      report_allocation_error(
          "Error in kvorlin_forceModel_HullSYstem_resize, allocation error (hullArray) : ", status);
    }
    return;
  }
  std::vector<KVORLIN_FORCEMODEL_HULL> fresh;
  try {
    // The clamp comes before the cast, since a negative n would turn into a huge unsigned size.
    fresh.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  } catch (const std::bad_alloc&) {
    report_allocation_error("Error in resize, allocation error : ", kAllocationFailed);
    return;
  }
  // Hull 1 when one hull is asked for, else all but the last; only hulls the old array has.
  const std::int32_t keep = std::min(n == 1 ? 1 : n - 1, hullArray_.count());
  try {
    const View1 target(fresh);
    // Going from 2 hulls to 3, keep = min(2, 2) = 2 and hull 3 stays fresh; for n = 0, keep is -1
    // and the loop does not run. Assigning a hull copies its contents and can itself run out of
    // memory, hence the second handler.
    for (std::int32_t i = 1; i <= keep; ++i) target(i) = hullArray_(i);
  } catch (const std::bad_alloc&) {
    report_allocation_error(
        "Error in kvorlin_forceModel_HullSYstem_resize, allocation error (hullArray2) : ",
        kAllocationFailed);
    return;
  }
  // The old hulls are given up only here, after both steps that can fail.
  hullArray_.adopt(std::move(fresh));
}

}  // namespace orva
