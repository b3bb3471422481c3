// The eigenvalue analysis of the static program: natural periods and mode shapes of the moored
// system linearised about its present static positions. The user picks the degrees of freedom per
// body; the mass matrix holds rigid-body and added mass (EIMASS), the stiffness matrix the secant
// derivatives of the full static force sum (EISTIF), and K v = lambda M v is solved by LAPACK.
//
// Matrices are n x n single precision, column by column, n the number of selected degrees of
// freedom numbered body by body in the order surge, sway, heave, roll, pitch, yaw.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "statics/static_solver.h"

namespace orva {

// The analysis over the six pieces of the static scratch area (EIMA, EIST, the eigenvalues, the
// eigenvectors, the excursions, each sized for 6 NBDY freedoms, and the six selection flags ICAL
// of each body). The flags come from the dialogue, or in a batch-command run from CALC_EIG's
// table, where the old result file of the identifiers is removed first. No freedom selected:
// nothing more, ierr 0. A solved system goes to the report EIPRT. ierr 0, or -1 after ERRMES
// "EIGVAL" (label 1000) when a question is cancelled, an identifier is missing or unsafe for a
// file name, the stiffness fails, or the eigensolver fails (its lines on the screen and the print
// file).
void EIGVAL(std::span<std::int32_t> IWA, std::int32_t NBDY, std::span<float> EIMA,
            std::span<float> EIST, std::span<float> EIGV, std::span<float> EIVEC,
            std::span<float> EXCUR, std::span<std::int32_t> ICAL, const StaticDialogue& DIA,
            std::string_view SYSID, std::string_view INIID, std::string_view RUNDAT,
            const TestPrint& TP, std::int32_t ITERM, std::int32_t LPU, std::int32_t& ierr);

// The NDOF x NDOF mass matrix EIMA of the selected freedoms: rigid-body plus added mass from the
// mass records BODMAS (108 values per body), no terms between bodies.
void EIMASS(std::span<const float> BODMAS, std::span<const std::int32_t> KBDY,
            std::int32_t NIKBDY, std::int32_t NBDY, std::int32_t NDOF,
            std::span<const std::int32_t> ICAL, std::span<float> EIMA, const TestPrint& TP,
            std::int32_t LPU);

// The NDOF x NDOF stiffness matrix EIST: for every selected freedom a central difference over
// the excursion for a translation (+-S/2 along the body axis), a forward difference for a
// rotation (+S on the Euler angle), of the static forces of all bodies (FORESS through the hook
// table, with the general lines solved first), symmetrised. The excursions (radians for
// rotations) go to EXCUR. The body state is restored exactly after each excursion. ierr 0, or
// -1 after ERRMES "EISTIF" with the label of the last step reached (950 the default question,
// 2000 an excursion, 2001 a force evaluation); a missing identifier fails likewise.
void EISTIF(std::span<std::int32_t> IWA, std::span<const std::int32_t> KBDY, std::int32_t NIKBDY,
            std::int32_t NBDY, std::int32_t NDOF, std::span<const std::int32_t> ICAL,
            std::span<float> EIST, std::span<float> EXCUR, const StaticDialogue& DIA,
            const TestPrint& TP, std::int32_t ITERM, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
