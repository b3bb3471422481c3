// The PERVAK export file: a five-line heading ("Pervak" and "ORVA" on line 1, the identifying
// text on line 2, the numbers of wave directions and frequencies in columns 33-40 of lines 4 and
// 5) followed by blocks of one body, each opened by a keyword line. PERV1 checks the heading and
// takes the counts, the kinds present, the mass and stiffness matrices and the selection of the
// added-mass elements worth storing; PERV2 reads the kinds chosen into the body storage arrays.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace orva {

// What the first pass found besides the counts.
struct PervakContents {
  bool added_mass_damping = false;  // both "ADDED MASS" and "ADDED DAMPING"
  bool excitation = false;          // "WAVE EXCITATION"
  bool motion = false;              // "MOTION TRANSF"
  bool drift = false;               // "MEAN DRIFT"
  bool mass_matrix = false;         // "MASS MATRIX"
  bool stiffness = false;           // "STIFFNESS MATRIX"
};

// First pass over the open file on LUN. NFREQ, NDIR: from heading lines 5 and 4. NELEM: the
// added-mass elements marked in ISEL (6 x 6, column by column; the caller clears it) by the
// first matrix of the "ADDED MASS" block. RMASS: mass, M(4,4), M(5,4), M(5,5), M(6,4), M(6,5),
// M(6,6) of the "MASS MATRIX" block; COG its centre of gravity; STIFF the "STIFFNESS MATRIX"
// values column by column (each left as it was when its block is absent). TEXT: heading line 2
// (120 characters). LDESC: the "ADDED MASS" frequencies descend. ISYM: 0. The heading and the
// keyword lines acted upon are echoed to ITERM and IUNIT. ierr -1 after a message when the file
// is no PERVAK export file, a block kind occurs twice, a count is out of range, or the file ends
// or holds no number where the heading or a block needs one.
void PERV1(std::int32_t LUN, std::int32_t& NFREQ, std::int32_t& NDIR, PervakContents& found,
           std::int32_t& NELEM, std::span<float, 7> RMASS, std::span<float, 36> STIFF,
           std::span<float, 3> COG, std::string& TEXT, std::span<std::int32_t, 36> ISEL,
           bool& LDESC, std::int32_t& ISYM, std::int32_t ITERM, std::int32_t NRPRI,
           std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
           std::int32_t IUNIT, std::int32_t& ierr);

// Second pass: rewinds and reads the kinds of `chosen` (mass_matrix and stiffness unused) into
// the arrays, scaled by SCALE (added mass, damping, excitation, drift; excitation and motion
// values times the imaginary unit). NFREQ, NDIR, NELEM and ISEL as PERV1 returned them; the
// array of a kind chosen must hold its size (IADDM 3 NELEM + 2, ADDM (2 NELEM + 1) NFREQ,
// EXCF and RAO NDIR + NFREQ + 12 NDIR NFREQ, DRIFT NDIR + NFREQ + 6 NDIR NFREQ). ierr -1 after
// a message on the failures of PERV1, or when the heading's counts changed.
void PERV2(std::int32_t LUN, std::int32_t NFREQ, std::int32_t NDIR, const PervakContents& chosen,
           bool LDESC, float SCALE, std::int32_t NELEM, std::span<const std::int32_t, 36> ISEL,
           std::span<std::int32_t> IADDM, std::span<float> ADDM, std::span<float> EXCF,
           std::span<float> RAO, std::span<float> DRIFT, std::int32_t ITERM, std::int32_t NRPRI,
           std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
           std::int32_t IUNIT, std::int32_t& ierr);

}  // namespace orva
