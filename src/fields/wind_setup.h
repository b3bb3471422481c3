// The wind-field set-up of both computing programs: the wind condition selected in the system
// data base, when it is one of the wind-field models read from files or a profile (codes 10 to
// 13), is handed to the wind-field library with its print and file units and the names of its
// files.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace orva {

// Condition ICOND of model MODEL, from the 16-word integer condition records KWIND and the real
// records of NIRWIN words each (RWIND). Other models return at once with ierr unchanged. ierr:
// -1 after ERRMES "INIWIN" label 0 on LPU when a file name is not in the file-name namespace,
// the units are refused, or the library's initialiser reports any failure (a non-zero status).
void INIWIND(std::int32_t ICOND, std::int32_t MODEL, std::span<const std::int32_t> KWIND,
             std::int32_t NIRWIN, std::span<const float> RWIND, std::int32_t LPU,
             std::int32_t& ierr);

// What INIWIND handed the library last (module state): the record words, the file names and
// units of its call, which the library may keep referring to for the run.
struct WindSetupCopies {
  std::array<float, 3> first{};    // the model's first 3-vector
  std::array<float, 3> second{};
  std::array<float, 3> third{};
  std::array<std::int32_t, 3> counts{};
  std::array<std::string, 3> files{};
  std::array<std::int32_t, 3> units{};
  std::vector<float> profile;      // the real record from word 17 on
};
WindSetupCopies& wind_setup_copies();
void reset_wind_setup();

}  // namespace orva
