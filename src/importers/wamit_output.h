// The WAMIT output file (".out" listing): WAMIT1 scans it (header echo, body data, result
// sections, counts, the read questions), DIRECT counts the wave headings of one section, and
// WAMIT2 reads the values of the sections chosen into the body data arrays, dimensional.
//
// Both work on the file already open on `file`'s unit; neither closes it. Periods of zero or
// infinite frequency (a period of zero or below, or a word) are passed over whole by every pass.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "base/views.h"
#include "importers/outside_text_file.h"

namespace orva {

// The dialogue switches, terminal, test-print arguments and print unit the readers use.
struct WamitDialog {
  std::int32_t& IFILE;
  std::int32_t& IRESU;
  std::int32_t ITERM;
  std::int32_t NRPRI;
  std::span<const std::string> PRINAM;
  std::span<const std::int32_t> IPRAMT;
  std::int32_t IUNIT;
};

// What the scan returns (and the value reader takes).
struct WamitScan {
  float FAC = 1.0f;  // preset by the caller; unchanged without a water density in the file
  std::int32_t NFREQ1 = 0, NFREQ2 = 1, NDIR1 = 0, NDIR2 = 1, NELEM = 0;
  bool added_mass = false, haskind = false, diffraction = false, rao = false;
  bool momentum = false, pressure = false, bi_momentum = false, bi_pressure = false;
  bool external_damping = false;
  // Element (i, j) of the file's matrix times FAC, column by column: word 6(j - 1) + i.
  std::array<float, 36> damping{};
  std::int32_t NBODY = 0, IBODY = 0;
  float length = 0.0f;
  float depth = 0.0f;
  std::array<float, 7> mass{};       // mass, RIXX, RIYX, RIYY, RIZX, RIZY, RIZZ
  std::array<float, 8> restoring{};  // C33, C34, C35, C44, C45, C46, C55, C56
  std::array<float, 6> position{};   // X, Y, Z, 0, 0, heading (degrees)
  std::array<float, 3> cog{};
  std::string text = std::string(60, ' ');  // identifying text
  bool rising = false;                      // period order flag: period 2 above period 1
  std::int32_t symmetry = 0;
  // The listing's added mass at infinite frequency (its period-zero block), when it has one.
  bool infinite_found = false;
  std::array<float, 36> infinite_added{};  // column by column, dimensional
};

// Scans the file from its first line to its last and puts the read questions. `s` holds the
// caller's presets (FAC, position, text) on entry. ierr 0, or -1 after a reported error.
void WAMIT1(OutsideTextFile& file, WamitScan& s, float density, float gravity,
            const WamitDialog& d, std::int32_t& ierr);

// Counts the wave headings of the section whose keyword is the current line (mode 0 exciting
// forces and drift, 1 response amplitudes); returns with the line that ended the section current.
// ierr is untouched (the section ends at the end of the file).
void DIRECT(OutsideTextFile& file, std::int32_t mode, std::int32_t& NDIR1, std::int32_t& NDIR2,
            bool& bidirectional);

// The arrays WAMIT2 fills; a kind not chosen gets an empty view.
struct WamitArrays {
  View1<std::int32_t> elements;  // added-mass element list
  View1<float> added;            // added mass and damping
  View1<float> excitation;
  View1<float> motion;
  View1<float> drift;
  View1<float> qtf;
  View1<std::int32_t> status;  // body group status table
};

// Reads the chosen sections. s.NELEM comes out as the largest element count of one period.
// ierr 0, or -1 after a reported error (also when the file ends before the F periods).
void WAMIT2(OutsideTextFile& file, WamitScan& s, const WamitArrays& a, float density,
            float gravity, const WamitDialog& d, std::int32_t& ierr);

}  // namespace orva
