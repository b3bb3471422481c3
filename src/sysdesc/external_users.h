// Users of external-function libraries that are handed the current velocity at a number of
// points: external forces of kind 1, external DP references and controllers, external couplings.
// They share one count (ISYS word 24, 0 at the start of each scan) and one table of
// current-velocity points (array DRLF, one word more than there are users): word 1 holds 0 and
// word k + 1 = word k + NPCUR of user k, so user k owns the points after word k up to word k + 1.
#pragma once

#include <cstdint>

#include "base/views.h"

namespace orva {

struct ReaderContext;

// Registers the next user with `npcur` points: raises `nusers` to k and, when `table` is not
// empty (the reading scan), sets its word k + 1 (and word 1 to 0 for the first user). Returns k.
// A table without word k + 1, or a point total beyond 32 bits, leaves the table as it was and
// lowers ierr by one (the count is still raised, so both scans number the users alike).
std::int32_t register_external_user(std::int32_t& nusers, View1<std::int32_t> table,
                                    std::int32_t npcur, std::int32_t& ierr);

// The same for a reader of the system description file: the count and table of its data base,
// the table only in the reading scan, errors into its error count.
std::int32_t register_external_user(ReaderContext& ctx, std::int32_t npcur);

}  // namespace orva
