// The force-distance characteristic of an anchor line computed with the finite-element cable
// model (characteristic type 6): the line becomes a chain of cable elements from the anchor to
// the fairlead, with buoys and clump weights as bodies and springs at segment starts and an
// inclined sea bed, and is solved by ORVA_CASANA at every point of the table. The first level
// holds the fairlead by a horizontal force swept from its minimum up to the force that gives
// the maximum tension; the further levels hold it fixed at the distances the first one found.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace orva {

// Passes of the force iteration that brings the last point of the first level to TMAX.
inline constexpr std::int32_t kCableForcePasses = 1000;

// Limits of the sweep kept as module state, so that a test can lower them; with record_shares
// set, every cable analysis of the sweep appends its point and load share to shares.
struct CableCharacteristicLimits {
  std::int32_t force_passes = kCableForcePasses;
  bool record_shares = false;
  std::vector<std::pair<std::int32_t, float>> shares;
};
CableCharacteristicLimits& cable_characteristic_limits();

// The characteristic of the line in the element records K (integer) and R (real; layout in
// lines/catenary_record.h) for the body at POS (x, y, z, then the three Euler angles): the
// horizontal and vertical distances, fairlead tensions and angles into R and, when the line
// saves profiles, the profile of every point into PROFIL. RHOW is the water density; progress
// lines go to lscr unless IQUIET is not 0, messages to lpu. ierr 0; 1 when the force iteration
// stopped at its pass limit short of TMAX (the table is complete); -1 after ERRMES "CHARL2" with
// the reason (input, a record too short for the line, a line too short for its fairlead level,
// the minimum tension at TMAX, a point that does not converge, an allocation).
void CHARL2(std::span<std::int32_t> K, std::span<float> R, std::span<float> PROFIL,
            std::span<const float> POS, float RHOW, std::int32_t lscr, std::int32_t IQUIET,
            std::int32_t lpu, std::int32_t& ierr);

}  // namespace orva
