#include "bodysystem/body_system.h"

#include <string>

#include "base/module_state.h"
#include "base/process.h"

namespace orva {

void KVORLIN_NEWORVA_BODYSYSTEM::DESTROY() {
  for (KVORLIN_ENTITY_BODY& b : bodyArray_.all()) b.DESTROY();
  bodyArray_.release();
  KvorlinObject::DESTROY();
}

void KVORLIN_NEWORVA_BODYSYSTEM::DEFAULT_INITFROMSINGLE() { SET_NAMEFROMCHAR("bodySystem"); }

void KVORLIN_NEWORVA_BODYSYSTEM::INIT_KVORLIN_NEWORVA_BODYSYSTEM(std::int32_t n) {
  init_container(*this, bodyArray_, n, "bodyArray",
                 "Error in init_kvorlin_newOrva_bodySystem, allocation error : ");
}

KVORLIN_ENTITY_BODY& KVORLIN_NEWORVA_BODYSYSTEM::body(std::int32_t i) {
  check_body_number(i);
  return bodyArray_(i);
}

const KVORLIN_ENTITY_BODY& KVORLIN_NEWORVA_BODYSYSTEM::body(std::int32_t i) const {
  check_body_number(i);
  return bodyArray_(i);
}

void KVORLIN_NEWORVA_BODYSYSTEM::check_body_number(std::int32_t i) const {
  const std::int32_t n = bodyArray_.count();
  if (i < 1 || i > n) {
    throw ProgramStop(1, "Error in the body system: body number " + std::to_string(i) +
                             " does not exist (the body system holds " + std::to_string(n) +
                             (n == 1 ? " body)" : " bodies)"));
  }
}

namespace KVORLIN_NEWORVA_MODULE {
KVORLIN_NEWORVA_BODYSYSTEM& bodySystem() {
  return module_instance<KVORLIN_NEWORVA_BODYSYSTEM>(
      [] { bodySystem() = KVORLIN_NEWORVA_BODYSYSTEM{}; });
}
}  // namespace KVORLIN_NEWORVA_MODULE

}  // namespace orva
