// Regular and irregular wave conditions of the environment editor: the conditions held between
// menu actions, their edit cycles on the work file, the regular wave edited in a shell and the
// irregular wave by dialogue.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace orva {

// The regular wave condition held by INPREW (module state; entry values on each entry).
struct RegularWaveCondition {
  static constexpr std::int32_t kComponents = 1000;
  std::string CHREWA = std::string(8, ' ');
  std::int32_t NREGWA = 1;
  std::array<float, kComponents> WAVAMP{1.0f};
  std::array<float, kComponents> WAVPER{10.0f};
  std::array<float, kComponents> PHASE{};
  std::array<float, kComponents> DIR{};
};
RegularWaveCondition& held_regular_wave();

// The irregular wave condition held by INPIRW (module state). On each entry to INPIRW all but
// the identifier and the two parameter sets take their entry values.
struct IrregularWaveCondition {
  std::string CHIRWA = std::string(8, ' ');
  std::int32_t IWASP1 = 11, IWADR1 = 0, IWASP2 = 0, IWADR2 = 0;
  std::array<float, 6> WAVSP1{};  // wind-sea parameters
  std::array<float, 6> WAVSP2{};  // swell parameters
  float WADIR1 = 0.0f, EXPO1 = 2.0f;
  std::int32_t NDIR1 = 11;
  float WADIR2 = 0.0f, EXPO2 = 2.0f;
  std::int32_t NDIR2 = 11;
};
IrregularWaveCondition& held_irregular_wave();

// The edit cycles of the regular and the irregular wave conditions of the work file on LUNENV.
// ierr -1 on failure (under INPREW, INPIRW).
void INPREW(std::int32_t LUNENV, std::span<const std::string> KEYS, std::int32_t NKEYS,
            std::int32_t& IFILE, std::int32_t& IRESU, std::int32_t ITERM, std::int32_t NRPRI,
            std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
            std::int32_t IUNIT, std::int32_t& ierr);
void INPIRW(std::int32_t LUNENV, std::span<const std::string> KEYS, std::int32_t NKEYS,
            std::int32_t& IFILE, std::int32_t& IRESU, std::int32_t ITERM, std::int32_t NRPRI,
            std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
            std::int32_t IUNIT, std::int32_t& ierr);

// Edits one regular wave condition through the file "REGW.TMP" and the user's shell. ierr 0;
// 1 when the file came back with more than 99 components (refused with a message, the condition
// as it was); -1 on failure (under MODREW).
void MODREW(std::string& CHREWA, std::int32_t& NREGWA, std::span<float> WAVAMP,
            std::span<float> WAVPER, std::span<float> PHASE, std::span<float> DIR,
            std::int32_t& IFILE, std::int32_t& IRESU, std::int32_t ITERM, std::int32_t NRPRI,
            std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
            std::int32_t IUNIT, std::int32_t& ierr);

// Edits one irregular wave condition by dialogue (the swell direction is not asked). ierr -1 on
// failure (under MODIRW).
void MODIRW(std::string& CHIRWA, std::int32_t& IWASP1, std::int32_t& IWADR1, std::int32_t& IWASP2,
            std::int32_t& IWADR2, std::span<float, 6> WAVSP1, std::span<float, 6> WAVSP2,
            float& WADIR1, float& EXPO1, std::int32_t& NDIR1, float& EXPO2, std::int32_t& NDIR2,
            std::int32_t& IFILE, std::int32_t& IRESU, std::int32_t ITERM, std::int32_t NRPRI,
            std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
            std::int32_t IUNIT, std::int32_t& ierr);

}  // namespace orva
