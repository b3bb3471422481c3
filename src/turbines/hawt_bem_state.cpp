/*
 * Holds the one rotor state record and manages its life: reached through an accessor, sized by an
 * init routine, emptied by a release routine. Init first puts the record back to its defaults,
 * then stores the counts and creates the arrays in a fixed order, so it must run before an
 * evaluation uses them. A failed allocation is written on LPU and returned as a negative status
 * instead of an exception.
 */
#include "turbines/hawt_bem_state.h"

#include <algorithm>
#include <cstddef>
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

// Declared ahead because the accessor passes it on and its own body calls the accessor.
void reset_state();

void allocation_failure(I32 label, I32 LPU) {
  write_line(LPU, "");
  write_line(LPU, "");
  write_line(LPU, "       *** Error in dynamic allocation ***");
  write_line(LPU, "       status = " + fmt_i(-1, 6));
  write_line(LPU, "       near label " + fmt_i(label, 6));
  write_line(LPU, "       Error return from routine BEMBEMVariables_INIT");
}

}  // namespace

HawtBemState& hawt_bem_state() { return module_instance<HawtBemState>(reset_state); }

namespace {
void reset_state() { hawt_bem_state() = HawtBemState{}; }
}  // namespace

// ierr is written only on failure, so the caller must set it beforehand.
void BEMBEMVARIABLES_INIT(I32 NELEMENTS, I32 NELEMBLADE, I32 NREMAX, I32 NAOAMAX, I32 LPU,
                          I32& ierr) {
  HawtBemState& s = hawt_bem_state();
  s = HawtBemState{};
  // Negative counts are stored as 0, e.g. -3 becomes 0.
  s.NELEMENTS = std::max(NELEMENTS, 0);
  s.NELEMBLADE = std::max(NELEMBLADE, 0);
  s.NREMAX = std::max(NREMAX, 0);
  s.NAOAMAX = std::max(NAOAMAX, 0);
  // Mind the short names: nb comes from NREMAX and nr from NAOAMAX.
  const std::size_t ne = table_extent(NELEMENTS), ns = table_extent(NELEMBLADE),
                    nb = table_extent(NREMAX), nr = table_extent(NAOAMAX);
  I32 label = 99;
  // Creates one array; a vector's elements start at zero, so the tables the file fills and
  // the zeroed arrays come out the same.
  auto make = [&](auto& array, I32 at, std::initializer_list<std::size_t> shape) {
    // Set before the allocation, so that the handlers below report the array that failed.
    label = at;
    array.assign(table_size(shape), {});
  };
  try {
    make(s.NREBLOCKS, 99, {ne});
    make(s.NAOAPOINTS, 100, {nb, ne});
    make(s.STALLPARAMFLAG, 101, {ne});
    make(s.RENUMBERS, 102, {nb, ne});
    make(s.AOATABLE, 103, {nr, nb, ne});
    make(s.CLTABLE, 104, {nr, nb, ne});
    make(s.CDTABLE, 105, {nr, nb, ne});
    make(s.CMTABLE, 106, {nr, nb, ne});
    make(s.INDUCEDVEL, 113, {3, ne});
    make(s.REDYNSTALL, 115, {ne});
    make(s.ALPHA0, 116, {ne});
    make(s.STALLLIMITS, 117, {2, ne});
    make(s.LIFTSLOPES, 118, {2, ne});
    make(s.SEPARATION, 119, {ne});
    // Arrays sized with ns hold one entry per blade station, shared by the blades: 3 blades of 10
    // stations need ne = 30 but ns = 10.
    make(s.INFLOWFILTER, 120, {6, ns});
    make(s.AXIALINDUCED, 121, {ns});
    make(s.TANGINDUCED, 122, {ns});
    make(s.SKEWANGLE, 123, {ns});
    make(s.TIPLOSS, 124, {ns});
    make(s.MEANAOA, 125, {ns});
    make(s.MEANSTALL, 126, {ns});
    make(s.AZIMUTH, 127, {ne});
    make(s.LIFT, 128, {ne});
    make(s.DRAG, 129, {ne});
    make(s.PITCHMOMENT, 130, {ne});
    make(s.AOA, 131, {ne});
    make(s.MEANFREESTREAM, 132, {3, ns});
    make(s.FREESTREAM, 133, {3, ne});
    make(s.FREESTREAMLOCAL, 134, {3, ne});
    make(s.INDUCEDVELLOCAL, 135, {3, ne});
    make(s.RELVELOCITY, 136, {3, ne});
    make(s.INDUCEDVELQS, 137, {3, ne});
    make(s.ROTATIONVEL, 138, {3, ne});
    make(s.ROTATIONVELLOCAL, 139, {3, ne});
    make(s.ALPHA0TABLE, 150, {nb, ne});
    make(s.SLOPETABLE, 151, {nb, ne, 2});
    make(s.STALLLIMITTABLE, 152, {nb, ne, 2});
  } catch (const std::bad_alloc&) {
    // Arrays made before the failing one keep their new sizes and the counts are already stored,
    // so ierr must be checked before the record is used.
    allocation_failure(label, LPU);
    ierr = -1;
  } catch (const std::length_error&) {
    allocation_failure(label, LPU);
    ierr = -1;
  }
}

// The record is overwritten in place: references to it stay valid, but views into its arrays do
// not.
void release_bembem_variables() { hawt_bem_state() = HawtBemState{}; }

}  // namespace orva
