// The first reading stage of a TORKA interface file: the scale factor, the body to read and its
// mass data, position and restoring coefficients, the counts of wave directions and frequencies,
// the added-mass elements worth storing, and which result kinds the file holds and the user wants.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace orva {

// The result kinds of a TORKA interface file (set: present and to be read).
struct TifKinds {
  bool added_mass = false;        // frequency-dependent added mass and damping
  bool excitation = false;        // first-order wave excitation
  bool motion = false;            // motion transfer functions
  bool momentum_drift = false;    // drift forces by momentum conservation (3 components)
  bool drift_damping = false;     // frequency-dependent wave drift damping
  bool pressure_drift = false;    // drift forces by pressure integration (6 components)
  bool external_damping = false;  // a damping matrix of the body (asked by the driver)
  bool difference = false;        // difference-frequency quadratic forces
  bool sum = false;               // sum-frequency forces
};

// The program's density over the file's, rounded to 0.001, 1.0 or 1000.0 when within ten
// percent of one of them.
float tif_scale_factor(float program_density, float file_density);

// PHI, THETA, PSI (degrees) of the orientation matrix fields 17, 18, 19 and 23 of a body record.
void tif_angles(float f17, float f18, float f19, float f23, float& phi, float& theta, float& psi);

// The added-mass elements worth storing, from the ranges RANGE(e) of the 36 elements (column
// order) over the frequencies and the mass scales M(1..6): IPOS(e) the start word of element e
// in the added mass and damping array (0: not stored), NELEM their number. FIRST: the first
// matrix read, taken when no range is positive (its non-zero elements); NMATRIX: matrices seen.
void tif_select_elements(std::span<const float, 36> RANGE, std::span<const float, 36> FIRST,
                         std::int32_t NMATRIX, std::span<const float, 6> M, std::int32_t NFREQ,
                         std::span<std::int32_t, 36> IPOS, std::int32_t& NELEM);

// TIF1. LUN: the open file. FAC, NFREQ, NDIR out; NDIR2 printed; KINDS out (after the
// questions); NELEM out; NBODY, IBODY out; ICONTR, ITEXT, CONST: input control array, text
// store and constants (word 4 out: the water depth, 100.0 without finite depth; LFINITE out:
// the file gives a finite depth); IPOS out; RHO the program's density; G in: the program's
// gravity, out: the file's; BMASS (mass, RIXX, -RIYX, RIYY, -RIZX, -RIZY, RIZZ), RCOEF (C33, C34,
// C35, C44, C45, C46, C55, C56), POS (X, Y, Z, PHI, THETA, PSI in degrees) and COG out, scaled;
// LASC out: frequencies rise with their index; ISYM out (0). ierr 0, or -1 after a report.
void TIF1(std::int32_t LUN, float& FAC, std::int32_t& NFREQ, std::int32_t& NDIR,
          std::int32_t NDIR2, TifKinds& KINDS, std::int32_t& NELEM, std::int32_t& NBODY,
          std::int32_t& IBODY, std::span<const std::int32_t> ICONTR, std::span<std::int32_t> ITEXT,
          std::span<float> CONST, bool& LFINITE, std::span<std::int32_t, 36> IPOS, float RHO,
          float& G, std::span<float, 7> BMASS, std::span<float, 8> RCOEF, std::span<float, 6> POS,
          std::span<float, 3> COG, bool& LASC, std::int32_t& ISYM, std::int32_t& IFILE,
          std::int32_t& IRESU, std::int32_t ITERM, std::int32_t NRPRI,
          std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
          std::int32_t IUNIT, std::int32_t& ierr);

}  // namespace orva
