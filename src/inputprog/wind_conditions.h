// Wind conditions of the environment editor: the condition held between menu actions, the edit
// cycle on the work file, and the dialogue that edits one condition.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace orva {

// The wind condition held by INPWIN (module state). On each entry to INPWIN all but the
// identifier take their entry values.
struct WindCondition {
  std::string CHWIND = std::string(8, ' ');
  std::int32_t IWITYP = 1;  // 1 Davenport, 2 Harris, 3 Wills, 4 Sletringen, 5 NPD, 6 API
  float WIDIR = 0.0f, ZREF = 10.0f, ALPHWI = 0.11f, WINREF = 20.0f, LEN = 1200.0f, GAMMA = 10.0f,
        FREPA = 0.025f, THICK = 20.0f, FRIC = 0.002f;
};
WindCondition& held_wind();

// The edit cycle of the wind conditions of the work file on LUNENV. ierr -1 on failure (under
// INPWIN).
void INPWIN(std::int32_t LUNENV, std::span<const std::string> KEYS, std::int32_t NKEYS,
            std::int32_t& IFILE, std::int32_t& IRESU, std::int32_t ITERM, std::int32_t NRPRI,
            std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
            std::int32_t IUNIT, std::int32_t& ierr);

// Edits one wind condition by dialogue: identifier, spectrum, the spectrum's parameters. ierr -1
// on failure (under MODWIN).
void MODWIN(std::string& CHWIND, std::int32_t& IWITYP, float& WIDIR, float& ZREF, float& ALPHWI,
            float& WINREF, float& GAMMA, float& LEN, float& THICK, float& FRIC, float& FREPA,
            std::int32_t& IFILE, std::int32_t& IRESU, std::int32_t NRPRI,
            std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
            std::int32_t IUNIT, std::int32_t& ierr);

}  // namespace orva
