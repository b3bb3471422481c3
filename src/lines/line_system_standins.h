// Stand-in for the finite-element cable characteristic, which is not built yet. Called for work
// it refuses: "*** ERROR ***  OPTION NOT YET IMPLEMENTED :" with its name on the print unit and
// status -1, so that a system with cable lines is refused under its caller's label. Tests may preset an answer and
// read the arguments a stand-in received through its module state (line_standins), which the
// module reset clears; no program presets anything.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace orva {

struct LineStandins {
  // CHARL2: the status to give instead of refusing; how often it was called.
  std::optional<std::int32_t> charl2_status;
  std::int32_t charl2_calls = 0;
};
LineStandins& line_standins();

// Force-distance characteristic of a finite-element cable line (type 6) into its records and
// its profile array PROFIL, for the body at POS.
void CHARL2(std::span<std::int32_t> K, std::span<float> R, std::span<float> PROFIL,
            std::span<const float> POS, float RHOW, std::int32_t lscr, std::int32_t IQUIET,
            std::int32_t lpu, std::int32_t& ierr);

}  // namespace orva
