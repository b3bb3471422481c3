#include "statics/static_stand_ins.h"

#include "base/errmes.h"

namespace orva {

void ADMOPT(std::span<std::int32_t>, const StaticDialogue&, const TestPrint&, std::int32_t,
            std::int32_t LPU, std::int32_t& ierr) {
  option_not_yet_implemented("ADMOPT", LPU, ierr);
}

}  // namespace orva
