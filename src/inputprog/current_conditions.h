// Current conditions of the environment editor: the condition held between menu actions, the
// edit cycle on the work file, and the editing of one condition in a shell.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace orva {

// The current condition held by INPCUR (module state; entry values on each entry to INPCUR).
struct CurrentCondition {
  static constexpr std::int32_t kLevels = 100;
  std::string CHCURR = std::string(8, ' ');
  std::int32_t NCUR = 1;
  std::array<float, kLevels> CURVEL{1.0f};
  std::array<float, kLevels> CURDIR{};
  std::array<float, kLevels> CURLEV{};
};
CurrentCondition& held_current();

// List, modify, add and delete the current conditions of the work file on LUNENV. ierr -1 on
// failure (under INPCUR).
void INPCUR(std::int32_t LUNENV, std::span<const std::string> KEYS, std::int32_t NKEYS,
            std::int32_t& IFILE, std::int32_t& IRESU, std::int32_t ITERM, std::int32_t NRPRI,
            std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
            std::int32_t IUNIT, std::int32_t& ierr);

// Edits one condition through the file "CURR.TMP" and the user's shell. ierr 0; 1 when the file
// came back with more than 99 levels (refused with a message, the condition as it was); -1 on
// failure (under MODCUR).
void MODCUR(std::string& CHCURR, std::int32_t& NCUR, std::span<float> CURVEL,
            std::span<float> CURDIR, std::span<float> CURLEV, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t ITERM, std::int32_t NRPRI,
            std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
            std::int32_t IUNIT, std::int32_t& ierr);

}  // namespace orva
