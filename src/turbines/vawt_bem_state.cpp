/*
 * Creates and holds the one state of the vertical-axis rotor model. VAWTBEMVARIABLES_INIT stores
 * the sizes, then creates the arrays one after another, each with a label that a failure report
 * prints. The counter created links the steps: it rises with each array, and a value above 0 makes
 * a later call refuse. The state becomes empty again through reset_state or the assignment of a
 * fresh VawtBemState.
 */
#include "turbines/vawt_bem_state.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>

#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"

namespace orva {

namespace {

using I32 = std::int32_t;

void reset_state();

void message_head(I32 unit) {
  write_line(unit, "");
  write_line(unit, "");
}

void already_allocated(I32 label, I32 unit) {
  message_head(unit);
  write_line(unit, "       *** Error: VAWT variable already allocated ***");
  write_line(unit, "       near label " + fmt_i(label, 6));
  write_line(unit, "       Error return from routine VAWTVariables_init");
}

void allocation_failure(I32 label, I32 unit) {
  message_head(unit);
  write_line(unit, "       *** Error in dynamic allocation ***");
  write_line(unit, "       status = " + fmt_i(-1, 6));
  write_line(unit, "       near label " + fmt_i(label, 6));
  write_line(unit, "       Error return from routine VAWTVariables_init");
}

}  // namespace

VawtBemState& vawt_bem_state() { return module_instance<VawtBemState>(reset_state); }

namespace {
void reset_state() { vawt_bem_state() = VawtBemState{}; }
}  // namespace

void VAWTBEMVARIABLES_INIT(I32 NELEMBLADE, I32 NGHOST, I32 NSTATES, I32 NREMAX, I32 NAOAMAX,
                           I32 PRINTUNIT, I32& ierr) {
  VawtBemState& s = vawt_bem_state();
  s.NREMAX = NREMAX;
  s.NAOAMAX = NAOAMAX;
  s.DSINITDONE = 0;
  // The arrays are created in one sequence, so any of them existing means the first does.
  if (s.created > 0) {
    already_allocated(100, PRINTUNIT);
    ierr = -1;
    return;
  }
  // Clamped like the extents below, so that tables() is not handed a negative element count.
  s.NELEMBLADE = std::max(NELEMBLADE, 0);
  s.NGHOST = std::max(NGHOST, 0);
  s.NSTATES = std::max(NSTATES, 0);
  const std::size_t ne = table_extent(NELEMBLADE), ng = table_extent(NGHOST),
                    nst = table_extent(NSTATES), nb = table_extent(NREMAX),
                    nr = table_extent(NAOAMAX);
  I32 label = 100;
  // Creates one array; a vector's elements start at zero, so the arrays the Part leaves
  // undefined until first written read 0 as the zeroed ones do.
  auto make = [&](auto& array, I32 at, std::initializer_list<std::size_t> shape) {
    // Set before the allocation, so that a throw leaves label at the array that failed; created
    // rises only afterwards and so counts finished arrays.
    label = at;
    array.assign(table_size(shape), {});
    ++s.created;
  };
  try {
    make(s.NREBLOCKS, 100, {ne});
    make(s.NAOAPOINTS, 101, {nb, ne});
    // Shares label 101 with the array before it, so a report near 101 can mean either.
    make(s.STALLPARAMFLAG, 101, {ne});
    make(s.RENUMBERS, 102, {nb, ne});
    make(s.AOATABLE, 103, {nr, nb, ne});
    make(s.CLTABLE, 104, {nr, nb, ne});
    make(s.CDTABLE, 105, {nr, nb, ne});
    make(s.CMTABLE, 106, {nr, nb, ne});
    make(s.ALPHA0, 107, {ne, ng});
    make(s.STALLLIMITS, 108, {2, ne, ng});
    make(s.LIFTSLOPES, 109, {2, ne, ng});
    make(s.STALLSIDE, 110, {ne, ng});
    make(s.VAWTSTATES, 111, {nst});
    make(s.INDUCEDVELQSRATE, 112, {3, ne, ng});
    make(s.STATIONNORMAL, 113, {3, ne, ng});
    make(s.STATERATES, 119, {nst});
    make(s.STALLSIDENEW, 120, {ne, ng});
    make(s.INDUCEDVELQS, 121, {3, ne, ng});
    make(s.AOA, 123, {ne, ng});
    make(s.SEPARATIONQS, 124, {ne, ng});
    make(s.INDUCEDVELQSOLD, 125, {3, ne, ng});
    make(s.ALPHA0TABLE, 130, {nb, ne});
    make(s.STALLLIMITTABLE, 131, {nb, ne, 2});
    make(s.SLOPETABLE, 132, {nb, ne, 2});
    make(s.WROTOR, 133, {3, ne, ng});
    make(s.FSTATION, 134, {3, ne, ng});
  } catch (const std::bad_alloc&) {
    // The arrays finished so far stay, so once one exists a retry is refused until the state is
    // replaced.
    allocation_failure(label, PRINTUNIT);
    ierr = -1;
  } catch (const std::length_error&) {
    // A vector throws length_error, not bad_alloc, for a count above its max_size; both are
    // reported as a failed creation.
    allocation_failure(label, PRINTUNIT);
    ierr = -1;
  }
}

}  // namespace orva
