// Articulated structures: a member body carried by its master through a joint of one freedom (a
// translation along, or a rotation about, one axis of the master), fixed at its initial value or
// driven through motion sequences with smooth ramps.
//
// Data (data-base arrays 164 and 165, NART members): six integer blocks of NART words (record
// start in 165, member name in identifier namespace 25, master name in namespace 26, mode 1..6
// for X, Y, Z, PHI, THETA, PSI, motion-control word in namespace 25, number of sequences), and
// per member the reals: local attachment point, master attachment point, initial position,
// four limits, then seven words per sequence (start t_s, stop t_e, velocity v, a spare word,
// end of the ramp-up t1, start of the ramp-down t2, ramp duration T_r).
#pragma once

#include <cstdint>
#include <span>

#include "base/record_layout.h"

namespace orva {

#define ORVA_ARTICULATED_BLOCKS(X) X(kControlWord, 5) X(kSequences, 6)
#define ORVA_ARTICULATED_REALS(X)                                                       \
  X(kLocalPoint, 1) X(kMasterPoint, 4) X(kInitialPosition, 7) X(kFirstSequence, 12)
namespace articulated {
ORVA_RECORD_LAYOUT(kBlockLayout, ORVA_ARTICULATED_BLOCKS)
ORVA_RECORD_LAYOUT(kRealLayout, ORVA_ARTICULATED_REALS)
inline constexpr std::int32_t kSequenceWords = 7;
inline constexpr std::int32_t kBlocks = 6;
}  // namespace articulated

// Joint position and rate at time T of a member whose reals start at REALS(1): the initial
// position plus the displacement of every sequence when DRIVEN, else the initial position at
// rest. Single precision; the ramps' trigonometric functions in double.
void articulated_joint(std::span<const float> REALS, std::int32_t NSEQ, bool DRIVEN, float T,
                       float& POSITION, float& RATE);

// MODE 1: every member placed on its master (STATE position, angles and velocities, BODTRA,
// VELLOC) at time T; only members whose control word begins with NRU move along their
// sequences. MODE 2: every member's element matrix and vector (one body per element) carried
// into the element of its root master, the first master up the chain that is not itself a
// member. A name that is not a body: ierr -1 and ERRMES "ARTSTR" with label 100 or 300 (master)
// or 200 or 400 (member); an element of more than one body, label 500. Without members both
// modes return at once.
void ARTSTR(std::int32_t MODE, double T, std::span<std::int32_t> IWA, std::int32_t LPU,
            std::int32_t& ierr);

}  // namespace orva
