#include "dynamics/dynamic_force_sum.h"

#include <algorithm>

#include "base/module_state.h"
#include "base/views.h"
#include "forces/force_sum.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/run_views.h"
#include "runadmin/sysdb_layout.h"
#include "store/dms.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace da = dynarr;

// The run's test-print table, which the force sum asks for its print amount.
ForceSumPrint& dynamic_force_sum_print() {
  return module_instance<ForceSumPrint>([] { dynamic_force_sum_print() = {}; });
}

}  // namespace

void dynamic_force_sum(const EvaluationContext& ctx, I32 IBODY, std::span<double> PARTS,
                       std::span<float> MATRIX, I32& ierr) {
  ForceSumCall call;
  call.iwa = ctx.iwa;
  call.time = ctx.time;
  call.dt = ctx.dt;
  call.nsub = std::max(ctx.nextra, 1);
  call.k = ctx.substep;
  call.istep = ctx.step;
  call.it = ctx.block_index;
  call.iter = ctx.evaluation;
  const RunViewsOf views(ctx.views, ctx.iwa);
  const RunViews& v = *views;
  call.nclutch = v.ipar(da::intint::NTCL);
  call.store = ctx.store_flag;
  call.force_print = ctx.repeat_flag;
  call.lpu = ctx.lpu;
  call.print = dynamic_force_sum_print();
  call.drift = v.drift.all();
  call.drift_damping = v.drift_damping.all();
  // GELIFO solved the general lines for this evaluation before the force sums.
  call.line_forces = v.line_forces.all();
  const View1<const I32> counts = v.direction_counts;
  const View1<const float> headings = v.direction_lists;
  const I32 nbdy = v.isys(sysdb::isys::NBDY);
  if (nbdy > 0 && counts.size() >= 7 * nbdy) {
    call.sectors = {counts.all(), headings.all(), headings.size() / (7 * nbdy)};
  }
  FORES(call, IBODY, PARTS, MATRIX, ierr);
}

void install_dynamic_force_sum(I32 NRPRI, std::span<const std::string> PRINAM,
                               std::span<const I32> IPRAMT) {
  dynamic_force_sum_print() = {NRPRI, PRINAM, IPRAMT};
  force_sum_hooks().FORES = dynamic_force_sum;
}

}  // namespace orva
