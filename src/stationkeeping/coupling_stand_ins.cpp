/*
 * Passes the entry point's own name to a shared helper that clears the whole result span before
 * the error is reported.
 */
#include "stationkeeping/coupling_stand_ins.h"

#include <algorithm>
#include <string_view>

#include "base/errmes.h"

namespace orva {

namespace {
void not_built(std::string_view name, const CouplingModel& m, std::int32_t& ierr) {
  std::fill(m.result.begin(), m.result.end(), 0.0);
  option_not_yet_implemented(name, m.lpu, ierr);
}
}  // namespace

void FOCPL4(const CouplingModel& m, std::int32_t& ierr) { not_built("FOCPL4", m, ierr); }

}  // namespace orva
