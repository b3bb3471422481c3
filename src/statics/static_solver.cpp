#include "statics/static_solver.h"

#include "base/errmes.h"

namespace orva {

void EQUILI(std::span<std::int32_t>, std::int32_t, const StaticDialogue&, std::string_view,
            std::string_view, std::string_view, const TestPrint&, std::int32_t, std::int32_t LPU,
            std::int32_t& ierr) {
  option_not_yet_implemented("EQUILI", LPU, ierr);
}

void CALCFOR(std::span<std::int32_t>, const TestPrint&, std::int32_t, std::int32_t LPU,
             std::int32_t& ierr) {
  option_not_yet_implemented("CALCFOR", LPU, ierr);
}

void PRPFOCAL(std::span<std::int32_t>, const TestPrint&, std::int32_t, std::int32_t LPU,
              std::int32_t& ierr) {
  option_not_yet_implemented("PRPFOCAL", LPU, ierr);
}

void close_static_libraries(std::span<std::int32_t>, std::int32_t, std::int32_t,
                            std::int32_t&) {}

}  // namespace orva
